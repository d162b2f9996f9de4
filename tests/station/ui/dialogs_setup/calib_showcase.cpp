// The calibration dialog with a plotted curve in the station's dark VS2012 look, on a
// throw-away config.mdb, for looking at: calib_showcase.exe [seconds]
#include <afxwin.h>

#include "DbFixture.h"
#include "QVTPButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "calibration/CalibrationRes.h"
#include "calibration/DlgCalib.h"
#include "config/Config.h"
#include "database/AdoDatabase.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // A text that is not a number gives 0, and the window then closes at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const std::wstring path = dbfixture::CreateDatabase(L"calib-showcase");
    // The material and the calibration are referred to as 1, which relies on a new database
    // numbering its first rows from 1. The eight points start at 8.2 for thickness 0, the same
    // value as the zero reading.
    dbfixture::Exec(path, "insert into vrx_material (cm_name, cm_code) values ('钢', 'Q235'), ('铝', 'AL');"
                          "insert into vrx_calibration (cc_channel, cc_cm_id, cc_zero, cc_times, cc_mf)"
                          "  values (0, 1, 8.2, 20, 1.0);"
                          "insert into vrx_calibration_test values (1, 0.0, 8.2), (1, 0.5, 7.1), (1, 1.0, 6.15),"
                          "  (1, 1.5, 5.35), (1, 2.0, 4.66), (1, 3.0, 3.55), (1, 4.0, 2.72), (1, 5.0, 2.1);");
    // The shared connection has to be open before the configuration object is first requested.
    UDataBase::GetInstance()->Open(dbfixture::ConnectionString(path).c_str());
    CConfig::GetInstance();

    QVTPLinkThemedControls();
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    CDlgCalib dialog;
    if (!dialog.Create(IDD_CALIB, NULL))
        return 1;
    dialog.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();

    const DWORD end = GetTickCount() + seconds * 1000;
    MSG msg;
    // PeekMessage does not wait, so the end time is checked about every 20 ms even when no
    // messages arrive. The pause keeps the loop from using a whole processor core.
    while (GetTickCount() < end)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    // The window goes first, while the visual manager that paints it still exists.
    dialog.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
