// The display page of the device dialog: the screens of vrx_disp and the two channels
// each one shows.
#ifndef VORNA_STATION_UI_DEVICES_DLGLIGHT_H
#define VORNA_STATION_UI_DEVICES_DLGLIGHT_H

#include "devices/LinkPage.h"

class CDlgLight : public CLinkPage
{
public:
    explicit CDlgLight(CWnd* pParent = nullptr);
};

#endif  // VORNA_STATION_UI_DEVICES_DLGLIGHT_H
