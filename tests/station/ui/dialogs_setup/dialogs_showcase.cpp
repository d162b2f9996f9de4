// The set-up dialogs in the station's dark VS2012 look, on a throw-away config.mdb,
// for looking at: dialogs_showcase.exe [seconds] [calib|system|materials|count|voltage]
// (the calibration dialog, with a plotted curve, by default).
#include <afxwin.h>

#include "DbFixture.h"
#include "QVTPButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "calibration/CalibrationRes.h"
#include "calibration/DlgCalib.h"
#include "channels/ChannelDialogsRes.h"
#include "channels/DlgChannel.h"
#include "config/Config.h"
#include "database/AdoDatabase.h"
#include "materials/DlgMaterial.h"
#include "materials/MaterialDialogsRes.h"
#include "system/DlgSysSetup.h"
#include "system/SystemDialogsRes.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// The dialog named on the command line, created hidden.
std::unique_ptr<CDialog> Create(const char* name)
{
    // Owns the dialog from before its window is created, so a failed creation still frees the
    // object.
    std::unique_ptr<CDialog> dialog;
    BOOL created = FALSE;
    if (strcmp(name, "system") == 0)
    {
        CDlgSysSetup* system = new CDlgSysSetup;
        dialog.reset(system);
        created = system->Create(IDD_SYSTEM, NULL);
    }
    else if (strcmp(name, "materials") == 0)
    {
        CDlgMaterialSet* materials = new CDlgMaterialSet;
        dialog.reset(materials);
        created = materials->Create(IDD_MATERIAL_SET, NULL);
    }
    else if (strcmp(name, "count") == 0)
    {
        CDlgChannel* count = new CDlgChannel;
        // Set before creation, because MFC copies the members into the controls while the dialog
        // initialises.
        count->m_nCount = 3;
        dialog.reset(count);
        created = count->Create(IDD_CHANNEL_COUNT, NULL);
    }
    else if (strcmp(name, "voltage") == 0)
    {
        CDlgSetVoltage* voltage = new CDlgSetVoltage;
        // Has to precede creation for the same reason as the count above.
        voltage->m_nVoltage = 60;
        dialog.reset(voltage);
        created = voltage->Create(IDD_CHANNEL_SET_VOLTAGE, NULL);
    }
    else
    {
        // Any name not matched above, a misspelt one included, ends up here.
        CDlgCalib* calib = new CDlgCalib;
        dialog.reset(calib);
        created = calib->Create(IDD_CALIB, NULL);
    }
    // An empty pointer tells main that there is no window, and it exits with 1.
    if (!created)
        dialog.reset();
    return dialog;
}
}

int main(int argc, char** argv)
{
    // Seconds come first, so a dialog can only be named after them. Text that is not a number
    // gives 0, and the window closes at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const std::wstring path = dbfixture::CreateDatabase(L"calib-showcase");
    // The same rows serve every dialog. The literal ids of 1 rely on a new database numbering its
    // first material and calibration from 1.
    dbfixture::Exec(path, "insert into vrx_material (cm_name, cm_code) values ('钢', 'Q235'), ('铝', 'AL');"
                          "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_times, cc_mf)"
                          "  values (0, 1, 8.2, 20, 1.0);"
                          "insert into vrx_calibration_test values (1, 0.0, 8.2), (1, 0.5, 7.1), (1, 1.0, 6.15),"
                          "  (1, 1.5, 5.35), (1, 2.0, 4.66), (1, 3.0, 3.55), (1, 4.0, 2.72), (1, 5.0, 2.1);");
    // Opened before the configuration object and the dialogs, which work on this shared
    // connection.
    UDataBase::GetInstance()->Open(dbfixture::ConnectionString(path).c_str());
    CConfig::GetInstance();

    QVTPLinkThemedControls();
    CQVTPVisualManagerVS2012::SetStyle(1);
    // Chosen before the dialog is created, so that it is drawn in this style from the start.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    std::unique_ptr<CDialog> dialog = Create(argc > 2 ? argv[2] : "calib");
    if (!dialog)
        return 1;
    dialog->SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dialog->ShowWindow(SW_SHOW);
    dialog->UpdateWindow();

    // Tick counts are in milliseconds, so the default 20 seconds become 20000.
    const DWORD end = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < end)
    {
        // Empties the queue without waiting, so that the end time is looked at again after each
        // pause, even when nothing happens.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    // Ends the window while the visual manager still exists. The dialog object itself lives until
    // the pointer goes at the end of main.
    dialog->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
