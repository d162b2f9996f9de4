// The display page of the device dialog: the screens of vrx_disp and the two channels
// each one shows.
#pragma once

#include "devices/LinkPage.h"

class CDlgLight : public CLinkPage
{
public:
    explicit CDlgLight(CWnd* pParent = nullptr);
};
