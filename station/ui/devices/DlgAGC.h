// The gauge-control page of the device dialog: the links of vrx_agc. Its template also
// holds a test group (difference outputs, target input, start) with no code behind it.
#ifndef VORNA_STATION_UI_DEVICES_DLGAGC_H
#define VORNA_STATION_UI_DEVICES_DLGAGC_H

#include "devices/LinkPage.h"

class CDlgAGC : public CLinkPage
{
public:
    explicit CDlgAGC(CWnd* pParent = nullptr);
};

#endif  // VORNA_STATION_UI_DEVICES_DLGAGC_H
