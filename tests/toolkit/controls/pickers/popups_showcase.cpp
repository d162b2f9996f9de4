// The calendar popup of a calendar menu button, the calculator popup of an edit and an
// edit's auto-complete list, in the dark VS2012 look, for looking at:
// popups_showcase.exe [seconds] [what: 0 calendar, 1 calculator, 2 drop-down list, 3 month picker]
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPCalendarMenuButton.h"
#include "QVTPDropDownList.h"
#include "QVTPEdit.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Parent and owner window of the demo. Its one job beyond CFrameWnd is to answer the edits'
// request for auto-complete strings; other messages go on to the base.
class Frame : public CFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_EDIT_ON_FILL_AUTOCOMPLETE_LIST)
        {
            // The list arrives as a pointer in lParam and is filled in place. The message ends
            // here with 0 and does not reach the base class.
            auto* pList = reinterpret_cast<CStringList*>(lParam);
            for (LPCTSTR s : {_T("Strip 1042 (cold)"), _T("Strip 1043 (cold)"), _T("Strip 1044 (hot)"),
                              _T("Strip 1045 (hot)")})
                pList->AddTail(s);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The using-declaration gives the member public access, so that main can set it from outside the
// toolbar.
class Bar : public CQVTPToolBar
{
public:
    using CQVTPToolBar::m_bRouteToFrame;
};
} // namespace

// The bar and both edits are built whatever is asked for; the second argument only picks what is
// opened on them. A value other than 0, 1 or 3 ends in the drop-down list branch.
int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int what = argc > 2 ? atoi(argv[2]) : 0;
    CQVTPVisualManagerVS2012::SetStyle(1);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);

    // Must come from new: a CFrameWnd deletes itself when its window is destroyed, so main never
    // deletes it.
    Frame* pFrame = new Frame;
    if (!pFrame->CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("Popups"),
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, CRect(20, 20, 620, 460), NULL, 0))
        return 1;

    Bar bar;
    bar.m_bRouteToFrame = FALSE;
    if (!bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 101))
        return 1;
    bar.SetOwner(pFrame);
    bar.SetWindowPos(NULL, 0, 0, 600, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    CQVTPCalendarMenuButton proto;
    proto.m_nID = 32870;
    proto.m_strText = _T("Shift date");
    proto.m_bText = TRUE;
    proto.m_Date = COleDateTime(2024, 3, 14, 0, 0, 0);
    bar.InsertButtonCopy(proto);
    bar.AdjustLayout();

    CQVTPEdit calcEdit, listEdit;
    if (!calcEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(200, 60, 360, 82), pFrame, 102) ||
        !listEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(380, 60, 560, 82), pFrame, 103))
        return 1;
    for (CQVTPEdit* pEdit : {&calcEdit, &listEdit})
    {
        pEdit->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), TRUE);
        pEdit->SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    }
    calcEdit.EnableCalculatorButton();
    calcEdit.SetWindowText(_T("12,5"));

    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    // The cast holds because the calendar button is the only one inserted, so it sits at index 0.
    CQVTPCalendarMenuButton* pButton = static_cast<CQVTPCalendarMenuButton*>(bar.GetButton(0));
    // Declared outside its branch so that it outlives the message loop; a CWnd going out of scope
    // destroys its window.
    CQVTPCalendar plainCalendar;
    if (what == 0)
        pButton->OpenPopupMenu();
    else if (what == 3)
    {
        // A calendar on the frame, its month picker open as while choosing.
        plainCalendar.m_nFirstYear = 2024;
        plainCalendar.m_nFirstMonth = 3;
        if (!plainCalendar.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(40, 140, 400, 330), pFrame, 104))
            return 1;
        plainCalendar.SetDate(COleDateTime(2024, 3, 14, 0, 0, 0));
        CRect rect;
        plainCalendar.GetMonthRect(1, rect);
        // Half a row below the top of block 1, the second month shown, which puts the press in the
        // middle of that block's caption.
        const CPoint pt(rect.CenterPoint().x, rect.top + plainCalendar.m_nRowHeight / 2 + 1);
        // SendMessage returns after the press is handled, so the picker's handle can be read next.
        // No button-up follows, which keeps the picker open.
        plainCalendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        // The pointer on the row below the middle.
        if (CWnd* pPicker = CWnd::FromHandlePermanent(plainCalendar.m_hWndMonthPicker))
        {
            CRect rectPicker;
            pPicker->GetClientRect(rectPicker);
            // With seven equal rows the fifth is centred at 4.5/7, that is 9/14 of the height: in
            // a picker 140 high y is 90, inside the row from 80 to 100.
            const CPoint ptRow(rectPicker.CenterPoint().x, rectPicker.Height() * 9 / 14);
            CPoint ptScreen = ptRow;
            // Both forms of the point are needed: SetCursorPos takes screen coordinates,
            // WM_MOUSEMOVE client ones.
            pPicker->ClientToScreen(&ptScreen);
            ::SetCursorPos(ptScreen.x, ptScreen.y);
            pPicker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptRow.x, ptRow.y));
        }
    }
    else if (what == 1)
    {
        // As the edit's calculator button does, without moving the focus: under Xvfb without a
        // window manager a popup that takes the focus deactivates the program and closes.
        CRect rectEdit;
        calcEdit.GetWindowRect(rectEdit);
        CQVTPCalculatorPopup* pPopup = new CQVTPCalculatorPopup(12.5, 0, &calcEdit);
        // The edit learns of its popup before the window is created, and the pointer is taken back
        // if creation fails.
        calcEdit.m_pCalcPopup = pPopup;
        if (!pPopup->CreateMenuWindow(&calcEdit, rectEdit.left, rectEdit.bottom, NULL))
            calcEdit.m_pCalcPopup = NULL;
    }
    else
    {
        listEdit.SetFocus();
        // All four strings the frame supplies begin with this text. The list pointer is tested
        // afterwards because a list need not have opened.
        listEdit.SetWindowText(_T("Strip"));
        if (CQVTPPopupMenu* pList = listEdit.m_pDropDownPopup)
        {
            pList->SendMessage(WM_KEYDOWN, VK_DOWN);
        }
    }

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        // PeekMessage returns when the queue is empty, whereas GetMessage would wait and could
        // hold the loop past its end time.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    return 0;
}
