// The station's application: starts the graphics, the toolkit and its VS2012 look,
// opens config.mdb, shows the login page and, after a successful login, runs the main
// window. Its initialisation runs the whole program and answers FALSE, so the program
// ends when the main window (or the login page) closes.
#ifndef VORNA_STATION_UI_APP_VORNAAPP_H
#define VORNA_STATION_UI_APP_VORNAAPP_H

#include "QVTPWinApp.h"

class CVORNAApp : public CQVTPWinApp
{
public:
    CVORNAApp();

    BOOL InitInstance() override;

    // The connection text of config.mdb in the given folder.
    static CString ConnectionString(const CString& folder);

    ULONG_PTR m_gdiplusToken;

protected:
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_STATION_UI_APP_VORNAAPP_H
