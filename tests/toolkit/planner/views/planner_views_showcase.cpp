// The planner control with overlapping, long and all-day appointments, for looking at (not run
// by CTest): planner_views_showcase.exe [seconds] [type 0 day | 1 work week | 2 week | 3 month |
// 4 multi-resource] [busy: that many more appointments spread over eight weeks, as the planner
// bench spreads them] [2003: under the Office 2003 look] [rrggbb: the planner's own background]
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPVisualManager2003.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Shows a planner control filling a plain window, with a fixed set of appointments and optional
// filler ones. The look and the pinned clock are set before the control is constructed;
// appointments are then added, and only afterwards are the type and date chosen, the appointments
// queried and the layout made. This variable is state shared by main and Add: it stays 0 unless
// the multi-resource type is chosen, and main sets it to 1 once the resources exist. A message
// loop then keeps the window alive until the time is up or the window is closed.
UINT g_nResource = 0;

void Add(CQVTPPlannerManagerCtrl& ctrl, const COleDateTime& start, const COleDateTime& finish, LPCTSTR lpszText,
         COLORREF clr, BOOL bAllDay = FALSE)
{
    auto* pApp = new CQVTPAppointment;
    // The multi-resource showcase deals the appointments out over its three resources.
    if (g_nResource != 0)
    {
        pApp->SetResourceId(g_nResource);
        // Cycles 1, 2, 3, 1: from 1 it gives 1 % 3 + 1 = 2, and from 3 it gives 3 % 3 + 1 = 1.
        g_nResource = g_nResource % 3 + 1;
    }
    pApp->SetInterval(start, finish);
    pApp->SetDescription(lpszText);
    pApp->SetBackgroundColor(clr);
    pApp->SetDurationColor(RGB(70, 110, 170));
    pApp->SetAllDay(bAllDay);
    ctrl.AddAppointment(pApp, TRUE, FALSE);
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int nType = argc > 2 ? std::atoi(argv[2]) : 0;
    const int nBusy = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc > 4 && std::strcmp(argv[4], "2003") == 0)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2003));
    CQVTPPlannerManagerCtrl::SetClock([] { return COleDateTime(2026, 3, 11, 10, 40, 0); });

    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                   _T("Planner"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20, 820, 620, NULL, NULL);
    CRect rectClient;
    frame.GetClientRect(rectClient);
    // The storage class is chosen at construction; the cast of GetStorage() further down relies on
    // this same test for type 4.
    CQVTPPlannerManagerCtrl ctrl(nType == 4 ? RUNTIME_CLASS(CQVTPAppointmentMultiStorage) : NULL);
    ctrl.SetDrawFlags(nType == 3 ? 0x200 : 0, FALSE);
    ctrl.Create(WS_CHILD | WS_VISIBLE, rectClient, &frame, 1);
    ctrl.SetTimeScaleIndex(1, FALSE);
    if (argc > 5)
    {
        const unsigned long rgb = std::strtoul(argv[5], NULL, 16);
        // The argument has red in its high byte, while a COLORREF has it in the low one, so the
        // parts are taken out singly: FFF0C8 becomes RGB(255, 240, 200).
        ctrl.SetBackgroundColor(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    if (nType == 4)
    {
        auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(ctrl.GetStorage());
        const LPCTSTR names[] = {_T("Mill"), _T("Saw"), _T("Press line operators")};
        for (UINT nId = 1; nId <= 3; nId++)
        {
            // The saw works 10:00 to 16:00; the others keep the control's hours.
            const COleDateTime start = nId == 2 ? COleDateTime(2026, 3, 11, 10, 0, 0) : COleDateTime();
            const COleDateTime finish = nId == 2 ? COleDateTime(2026, 3, 11, 16, 0, 0) : COleDateTime();
            pMulti->AddResource(nId, new CQVTPAppointmentStorage,
                                new CQVTPPlannerResourceInfo(names[nId - 1], start, finish), TRUE);
        }
        g_nResource = 1;
    }

    const COleDateTime d(2026, 3, 11, 0, 0, 0);
    // Day offsets count from 11 March, so at(-2, 22, 0) is 9 March 22:00.
    auto at = [&d](int nDay, int h, int m) { return d + COleDateTimeSpan(nDay, h, m, 0); };
    Add(ctrl, at(0, 9, 0), at(0, 10, 0), _T("Stand-up"), RGB(198, 222, 246));
    Add(ctrl, at(0, 9, 30), at(0, 11, 0), _T("Roll gap calibration"), RGB(210, 240, 200));
    Add(ctrl, at(0, 10, 0), at(0, 12, 0), _T("Sensor check on stand 3"), RGB(250, 225, 190));
    Add(ctrl, at(0, 13, 10), at(0, 13, 40), _T("Call"), RGB(240, 210, 230));
    // Start and finish are equal: an appointment of zero length.
    Add(ctrl, at(0, 15, 0), at(0, 15, 0), _T("Reminder"), RGB(255, 255, 200));
    Add(ctrl, at(0, 0, 0), at(0, 0, 0), _T("Maintenance day"), RGB(220, 220, 250), TRUE);
    Add(ctrl, at(-1, 14, 0), at(1, 16, 0), _T("Trial run"), RGB(200, 235, 235));
    Add(ctrl, at(1, 8, 0), at(1, 9, 30), _T("Shift handover"), RGB(198, 222, 246));
    Add(ctrl, at(-2, 22, 0), at(-1, 1, 0), _T("Night shift"), RGB(230, 230, 230));
    Add(ctrl, at(5, 0, 0), at(11, 0, 0), _T("Roll change week"), RGB(250, 225, 190), TRUE);
    // Six 45-minute slots on 19 March, from 08:00 to 13:45, with 15 minutes between them.
    for (int i = 0; i < 6; i++)
        Add(ctrl, at(8, 8 + i, 0), at(8, 8 + i, 45), _T("Inspection"), RGB(210, 240, 200));
    for (int i = 0; i < nBusy; i++)
    {
        auto* pApp = new CQVTPAppointment;
        // The day moves on with each step and runs from 14 days before d to 41 after; the hour
        // goes up by one after every 56 appointments, from 7 to 18, then starts over. For i = 57
        // the offset is 1 - 14 = -13 days, the hour 7 + 1 = 8 and the minute 399 % 60 = 39: 26
        // February, 08:39.
        const COleDateTime begin = d + COleDateTimeSpan(i % 56 - 14, 7 + (i / 56) % 12, (i * 7) % 60, 0);
        pApp->SetInterval(begin, begin + COleDateTimeSpan(0, 0, 45, 0));
        pApp->SetDescription(_T("Busy"));
        ctrl.AddAppointment(pApp, FALSE, FALSE);
    }
    if (nType >= 1 && nType <= 4)
        ctrl.SetType(nType, FALSE);
    ctrl.SetDate(d, FALSE);
    ctrl.QueryAppointments();
    ctrl.AdjustLayout(FALSE);
    // Index 1 is the second queried appointment, so the count must exceed 1, and the query above
    // has to come first.
    if (nType == 0 && ctrl.GetQueryAppointmentsCount() > 1)
        ctrl.SelectAppointment(ctrl.GetQueryedAppointments()[1], TRUE, FALSE);
    ctrl.EnsureVisible(ctrl.GetFirstSelected(), FALSE);
    ctrl.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    while (::GetTickCount() < dwEnd && ::IsWindow(frame.GetSafeHwnd()))
    {
        MSG msg;
        // The message is only peeked at, since AfxPumpMessage fetches it itself and would block on
        // an empty queue, overrunning the deadline. It returns FALSE on WM_QUIT, which ends the
        // program.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!AfxPumpMessage())
                return 0;
        }
        ::Sleep(20);
    }
    ctrl.DestroyWindow();
    frame.DestroyWindow();
    return 0;
}
