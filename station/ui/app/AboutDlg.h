// The About box of the main window's system menu.
#ifndef VORNA_STATION_UI_APP_ABOUTDLG_H
#define VORNA_STATION_UI_APP_ABOUTDLG_H

#include "QVTPDialog.h"

class CAboutDlg : public CQVTPDialog
{
public:
    CAboutDlg();
};

#endif  // VORNA_STATION_UI_APP_ABOUTDLG_H
