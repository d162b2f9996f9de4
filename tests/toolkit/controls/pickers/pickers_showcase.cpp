// The pickers in the station's dark VS2012 look, for looking at:
// pickers_showcase.exe [seconds] [dark 0|1] [drop the date-time calendar 0|1]
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPCalendar.h"
#include "QVTPDateTimeCtrl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const BOOL bDark = argc > 2 ? atoi(argv[2]) != 0 : TRUE;
    if (bDark)
    {
        CQVTPVisualManagerVS2012::SetStyle(1);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    }
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("Pickers"),
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CRect(20, 20, 620, 420), NULL, 0))
        return 1;

    // Two months side by side with week numbers, a marked day, a dragged week and Today.
    CQVTPCalendar calendar;
    calendar.m_nFirstYear = 2024;
    calendar.m_nFirstMonth = 3;
    calendar.SetVisualManagerMode(TRUE);
    if (!calendar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 210), &frame, 100))
        return 1;
    calendar.EnableWeekNumbers(TRUE);
    calendar.EnableTodayButton(TRUE);
    calendar.EnableMultipleSelection(TRUE, -1, TRUE);
    CList<COleDateTime, const COleDateTime&> days;
    for (int d = 10; d <= 16; d++)
        days.AddTail(COleDateTime(2024, 3, d, 0, 0, 0));
    calendar.SetSelectedDays(days, FALSE, TRUE);
    CArray<COleDateTime, const COleDateTime&> marked;
    marked.Add(COleDateTime(2024, 3, 21, 0, 0, 0));
    marked.Add(COleDateTime(2024, 4, 2, 0, 0, 0));
    calendar.SetMarkedDays(marked, TRUE);

    // One month stretched to its window (fit mode), in the base of the theme.
    CQVTPCalendar fitted;
    fitted.m_bFitMode = TRUE;
    fitted.m_nFirstYear = 2024;
    fitted.m_nFirstMonth = 2;
    if (!fitted.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(340, 10, 580, 230), &frame, 101))
        return 1;
    fitted.SetDate(COleDateTime(2024, 2, 29, 0, 0, 0));

    // A date-time field with check box, drop button and spin; its calendar drops down.
    CQVTPDateTimeCtrl field;
    field.SetState(0x5E | 0x01, 0x1FF);
    if (!field.Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(10, 240, 300, 262), &frame, 102))
        return 1;
    field.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
    field.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    field.SetDate((DATE)COleDateTime(2024, 5, 4, 14, 30, 0));

    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    field.SetFocus();
    if (argc > 3 && atoi(argv[3]) != 0)
        field.ToggleDropDown();
    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    frame.DestroyWindow();
    return 0;
}
