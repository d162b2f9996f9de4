// Base of the device dialog's pages: child dialogs inside its tab control.
#ifndef VORNA_STATION_UI_DEVICES_DEVICEPAGE_H
#define VORNA_STATION_UI_DEVICES_DEVICEPAGE_H

#include "QVTPDialog.h"

class CDevicePage : public CQVTPDialog
{
public:
    CDevicePage(UINT nIDTemplate, CWnd* pParent);

protected:
    // A page is a modeless child: ending it would only hide it and leave its tab empty.
    // Enter in a field does nothing; Esc closes the device dialog, and only it.
    void OnOK() override;
    void OnCancel() override;
};

#endif  // VORNA_STATION_UI_DEVICES_DEVICEPAGE_H
