// The gauge-control page of the device dialog: the links of vrx_agc. Its template also
// holds a test group (difference outputs, target input, start) with no code behind it.
#pragma once

#include "devices/LinkPage.h"

class CDlgAGC : public CLinkPage
{
public:
    explicit CDlgAGC(CWnd* pParent = nullptr);
};
