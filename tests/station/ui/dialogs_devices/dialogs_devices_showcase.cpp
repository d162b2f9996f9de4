// The device dialog (probe or gauge-control page) or the task dialog in the station's dark
// VS2012 look, filled from a small database, for looking at:
// dialogs_devices_showcase.exe device|agc|task [seconds]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "DbFixture.h"
#include "QVTPButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "database/AdoDatabase.h"
#include "devices/DeviceIds.h"
#include "devices/DlgAGC.h"
#include "devices/DlgDevice.h"
#include "devices/DlgProbe.h"
#include "tasks/DlgTask.h"
#include "tasks/TaskIds.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The tasks come last because they refer to the probes, users and materials by number. No ids are
// given for those rows, so the references count on new tables numbering from 1 in the order of
// insertion: task 'A-001' uses probe 1, user 1 and material 1. The second task carries material
// -1, which matches no row inserted here.
const char kRows[] =
    "insert into vrx_probe (cp_name, cp_type, cp_com, cp_points, cp_period, cp_desc, cp_zero_threshold,"
    " cp_zero_period, cp_xray_vol, cp_xray_current, cp_xray_com) values"
    " ('1#探头', 0, 'COM1,9600', 20, 0.5, '1#机架入口', 0.05, 600, 0, 0, null),"
    " ('2#探头', 1, 'COM2,9600', 20, 0.5, '1#机架出口', 0.05, 600, 60, 80, 'COM11,9600'),"
    " ('3#探头', 1, 'COM3,9600', 10, 0.2, '2#机架出口', 0.02, 300, 45, 120, 'COM13,9600');"
    "insert into vrx_agc (ca_name, ca_status, ca_desc, ca_refresh, ca_com, ca_channel1, ca_channel2) values"
    " ('AGC', 1, '主控室', 200, 'COM22,19200', 0, 1);"
    "insert into vrx_user (cu_name, cu_pwd, cu_tel) values ('admin', 'x', '0571-88001234'), ('张工', 'y', null);"
    "insert into vrx_material (cm_code, cm_name) values ('Q235', '碳钢'), ('AL1060', '铝');"
    "insert into vrx_task (ct_status, ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_dest_length,"
    " ct_length_threshold, ct_sn, ct_offset_min, ct_offset_max) values"
    " (0, 0, 1, 1, 1, 2.5, 0.05, 'A-001', -0.02, 0.02),"
    " (1, 1, 2, 2, -1, 1.25, 0.03, 'A-002', -0.01, 0.01),"
    " (2, 2, 3, 1, 2, 0.8, 0.02, 'B-107', -0.01, 0.02);";

// Keeps the modeless dialog alive for the given time: waiting messages are drained, then the
// thread sleeps 20 ms so that it does not spin. The default of 20 seconds gives a deadline 20000
// ms ahead.
void Pump(int seconds)
{
    const DWORD end = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < end)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
}

// A row of the list selected, so the fields below show its record.
void SelectSecondRow(CListCtrl& list)
{
    // Rows count from 0, so 1 is the second; kRows puts three rows into both the probe and the
    // task table.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
}

int main(int argc, char** argv)
{
    // Any other word, or none, shows the device dialog on its probe page.
    const bool task = argc > 1 && std::strcmp(argv[1], "task") == 0;
    const bool agc = argc > 1 && std::strcmp(argv[1], "agc") == 0;
    // atoi turns a word that is no number into 0, which closes the window at once.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;

    // The rows must be stored before a dialog is created, since the lists are filled during
    // creation.
    const std::wstring path = dbfixture::CreateDatabase(L"ui-showcase");
    dbfixture::Exec(path, kRows);
    if (!UDataBase::GetInstance()->Open(dbfixture::ConnectionString(path).c_str()))
        return 1;

    // The look is set up before the first window exists, so the dialog is drawn in it from the
    // start.
    QVTPLinkThemedControls();
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    if (task)
    {
        CDlgTask dlg;
        if (!dlg.Create(IDD_TASK, NULL))
            return 1;
        SelectSecondRow(dlg.m_list);
        // SWP_NOSIZE makes the two zeros for width and height ignored. The window is placed and
        // its row selected before it is shown, so neither step is seen.
        dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
        dlg.ShowWindow(SW_SHOW);
        Pump(seconds);
        dlg.DestroyWindow();
    }
    else
    {
        CDlgDevice dlg;
        if (!dlg.Create(IDD_DEVICE, NULL))
            return 1;
        SelectSecondRow(dlg.m_pProbePage->m_list);
        if (agc)
        {
            // SetCurSel does not send TCN_SELCHANGE, so the dialog does not swap its pages and the
            // next two lines do it by hand.
            dlg.m_tab.SetCurSel(1);
            dlg.m_pProbePage->ShowWindow(SW_HIDE);
            dlg.m_pAgcPage->ShowWindow(SW_SHOW);
        }
        dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
        dlg.ShowWindow(SW_SHOW);
        Pump(seconds);
        dlg.DestroyWindow();
    }
    // Runs after the dialog is destroyed, as its windows draw through the manager.
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
