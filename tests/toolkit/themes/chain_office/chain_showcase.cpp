// The base theme's showcase window painted under one of this chain's themes, or, with
// "parts", a window of the parts this chain paints itself (toolbar chevrons, menu gutters,
// ribbon groups, toolbox and tasks captions, tab-window buttons, grippers, menu separators,
// floating frames, ribbon panels, flat combo drop buttons, auto-hide buttons, calculator keys,
// hot style-4 tabs and a calendar in the theme look):
// chain_showcase.exe xp|native|2003|vs2005|vs2010 [seconds] [parts] (the last two: the looks
// that inherit these parts)
#include "QVTPCustomizeButton.h"
#include "QVTPAutoHideButton.h"
#include "QVTPCalculator.h"
#include "QVTPCalendar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCalendarBar.h"
#include "QVTPColorBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPTasksPane.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPVisualManagerVS2010.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWinXPVisualManager.h"

#define main showcase_main
#include "theme_showcase.cpp"
#undef main

namespace
{
// A hidden pane window whose title the pane gripper writes.
CQVTPDockingControlBar* g_pPane = NULL;

// Grippers of a toolbar, the menu bar and a docking pane (its caption with the title); menu
// separators after the image column; a floating toolbar's and a tasks pane's frame and
// caption; ribbon panels idle, hot and shown collapsed under the mouse.
void PaintMoreChainParts(CDC& dc, CQVTPVisualManager* t)
{
    CQVTPToolBar toolbar;
    CQVTPMenuBar menuBar;
    const CRect rectTool(10, 230, 24, 262), rectMenuGrip(30, 230, 44, 262);
    t->OnFillBarBackground(&dc, &toolbar, rectTool, rectTool);
    t->OnDrawBarGripper(&dc, rectTool, TRUE, &toolbar);
    t->OnFillBarBackground(&dc, &menuBar, rectMenuGrip, rectMenuGrip);
    t->OnDrawBarGripper(&dc, rectMenuGrip, TRUE, &menuBar);
    if (g_pPane != NULL)
        t->OnDrawBarGripper(&dc, CRect(50, 230, 250, 248), FALSE, g_pPane);

    CQVTPPopupMenuBar menu;
    const CRect rectMenu(10, 270, 180, 330);
    t->OnFillBarBackground(&dc, &menu, rectMenu, rectMenu);
    t->OnDrawSeparator(&dc, &menu, CRect(10, 285, 180, 295), FALSE);
    t->OnDrawSeparator(&dc, &menu, CRect(10, 305, 180, 315), FALSE);

    CQVTPMiniFrameWnd toolbarFrame;
    CQVTPTaskPaneMiniFrameWnd taskFrame;
    CQVTPBaseToolBar floatingBar;
    floatingBar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    toolbarFrame.m_hEmbeddedBar = floatingBar.GetSafeHwnd();
    CRect rectFloat(190, 260, 320, 330), rectTask(330, 260, 470, 330);
    dc.FillRect(rectFloat, &qvtpGlobalData.BrushBarFace);
    t->OnDrawFloatingToolbarBorder(&dc, &floatingBar, rectFloat, CRect(3, 3, 3, 3));
    CRect rectCaption(rectFloat.left + 3, rectFloat.top + 3, rectFloat.right - 3, rectFloat.top + 21);
    dc.SetTextColor(t->OnFillMiniFrameCaption(&dc, rectCaption, &toolbarFrame, TRUE));
    dc.DrawText(_T(" Floating toolbar"), rectCaption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    t->OnDrawMiniFrameBorder(&dc, &taskFrame, rectTask, CRect(4, 4, 4, 4));
    rectCaption.SetRect(rectTask.left + 4, rectTask.top + 4, rectTask.right - 4, rectTask.top + 22);
    dc.SetTextColor(t->OnFillMiniFrameCaption(&dc, rectCaption, &taskFrame, TRUE));
    dc.DrawText(_T(" Tasks pane"), rectCaption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    toolbarFrame.m_hEmbeddedBar = NULL;
    floatingBar.DestroyWindow();

    for (int i = 0; i < 3; i++)
    {
        CQVTPRibbonPanel panel;
        CRect rectPanel(10 + i * 90, 340, 90 + i * 90, 380);
        if (i == 2)
        {
            panel.m_btnDefault.m_rect = rectPanel;
            panel.m_btnDefault.m_bIsHighlighted = TRUE;
        }
        panel.m_bIsHighlighted = i == 1;
        dc.SetTextColor(t->OnDrawRibbonPanel(&dc, &panel, rectPanel, CRect()));
        dc.DrawText(i == 0 ? _T("Panel") : i == 1 ? _T("Panel hot") : _T("Collapsed hot"), rectPanel,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void PaintChainParts(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    CQVTPVisualManager* t = CQVTPVisualManager::GetInstance();
    RECT rc;
    GetClientRect(hWnd, &rc);
    dc.FillSolidRect(&rc, qvtpGlobalData.ColorWindow);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    // Two horizontal toolbars ending in their chevrons: quiet with both marks, hot with the
    // hidden-buttons mark only.
    for (int row = 0; row < 2; row++)
    {
        CQVTPToolBar bar;
        bar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ;
        const int y = 10 + row * 34;
        const CRect rectBar(10, y, 250, y + 26);
        t->OnFillBarBackground(&dc, &bar, rectBar, rectBar);
        CCustomizeButton chevron(row == 0 ? 100 : 0, _T("Customize"));
        chevron.m_pWndParent = &bar;
        chevron.GetInvisibleButtons().AddTail(&bar); // stands for a hidden button
        const CRect rectChevron(rectBar.right - 13, rectBar.top, rectBar.right, rectBar.bottom);
        chevron.m_rect = rectChevron;
        const int state = row == 0 ? CQVTPVisualManager::ButtonsIsRegular : CQVTPVisualManager::ButtonsIsHighlighted;
        t->OnFillButtonInterior(&dc, &chevron, rectChevron, state);
        t->OnDrawButtonBorder(&dc, &chevron, rectChevron, state);
        chevron.GetInvisibleButtons().RemoveAll();
        dc.SetTextColor(qvtpGlobalData.ColorBarText);
        dc.DrawText(row == 0 ? _T("Toolbar with chevron") : _T("Chevron hot"), CRect(20, y, 200, y + 26),
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

    // A menu's image gutter and one without.
    for (int i = 0; i < 2; i++)
    {
        CQVTPPopupMenuBar menu;
        menu.m_bNoImageGutter = i == 1;
        const CRect rectMenu(10 + i * 130, 90, 130 + i * 130, 170);
        t->OnFillBarBackground(&dc, &menu, rectMenu, rectMenu);
        dc.SetTextColor(qvtpGlobalData.ColorBarText);
        dc.DrawText(i == 0 ? _T("Gutter") : _T("No gutter"), CRect(rectMenu.left + 34, 94, rectMenu.right, 114),
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

    // A menu bar strip, and the colour picker's and the calendar's popup bars (no image column).
    {
        CQVTPMenuBar menuBar;
        const CRect rectMenuBar(10, 180, 250, 202);
        t->OnFillBarBackground(&dc, &menuBar, rectMenuBar, rectMenuBar);
        dc.SetTextColor(qvtpGlobalData.ColorBarText);
        dc.DrawText(_T("File  Edit  View (menu bar)"), CRect(16, 180, 250, 202), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        CArray<COLORREF, COLORREF> colors;
        CList<COLORREF, COLORREF> noDocColors;
        CQVTPColorBar colorPopup(colors, (COLORREF)-1, _T("Automatic"), NULL, NULL, noDocColors, 5, 0, 0,
                                 (COLORREF)-1, 1, NULL);
        const CRect rectColors(270, 150, 470, 180);
        t->OnFillBarBackground(&dc, &colorPopup, rectColors, rectColors);
        dc.DrawText(_T("Colour popup"), CRect(276, 150, 470, 180), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        CQVTPCalendarBar calendar;
        const CRect rectCalendar(270, 190, 470, 220);
        t->OnFillBarBackground(&dc, &calendar, rectCalendar, rectCalendar);
        dc.DrawText(_T("Calendar popup"), CRect(276, 190, 470, 220), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

    // A ribbon group of bordered buttons, one of them hot.
    CQVTPRibbonButton buttons[3];
    CQVTPRibbonButtonsGroup group;
    group.m_rect = CRect(270, 10, 366, 36);
    for (int i = 0; i < 3; i++)
    {
        buttons[i].m_rect = CRect(272 + i * 30, 12, 302 + i * 30, 34);
        buttons[i].m_bHasBorder = TRUE;
        group.m_arButtons.Add(&buttons[i]);
    }
    buttons[1].m_bIsHighlighted = TRUE;
    for (auto& b : buttons)
    {
        t->OnFillRibbonButton(&dc, &b);
        t->OnDrawRibbonButtonBorder(&dc, &b);
    }
    t->GetRibbonButtonsGroupTextColor(&dc, &group);
    group.m_arButtons.RemoveAll();

    // A toolbox tab and a tasks pane group caption.
    CQVTPTasksPane toolbox, tasks;
    toolbox.m_bToolBoxLook = TRUE;
    CQVTPTasksGroup toolGroup, taskGroup;
    toolGroup.m_pPane = &toolbox;
    toolGroup.m_strName = _T("Toolbox tab");
    toolGroup.m_rect = CRect(270, 50, 470, 72);
    t->OnDrawTasksGroupCaption(&dc, &toolGroup, FALSE, FALSE, TRUE);
    taskGroup.m_pPane = &tasks;
    taskGroup.m_strName = _T("Tasks group");
    taskGroup.m_rect = CRect(270, 80, 470, 102);
    t->OnDrawTasksGroupCaption(&dc, &taskGroup, FALSE, FALSE, TRUE);

    // Tab-window buttons: hot, pressed.
    for (int i = 0; i < 2; i++)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_iHighlighted = i == 0 ? 0 : -1;
        tabs.m_iPressed = i == 1 ? 0 : -1;
        t->OnDrawTabBorderTheme(&dc, CRect(270 + i * 30, 112, 294 + i * 30, 134), &tabs);
    }

    PaintMoreChainParts(dc, t);

    // Flat combo drop buttons (at rest, hot, dropped) and framed ones below them.
    for (int row = 0; row < 2; row++)
    {
        CQVTPToolbarComboBoxButton combo;
        combo.m_bFlat = row == 0;
        for (int i = 0; i < 3; i++)
        {
            const CRect rectDrop(10 + i * 24, 440 + row * 26, 26 + i * 24, 460 + row * 26);
            t->OnDrawComboDropButton(&dc, rectDrop, FALSE, i == 2, i == 1, &combo);
        }
    }
    dc.SetTextColor(qvtpGlobalData.ColorWindowText);
    dc.DrawText(_T("Combo drop buttons: flat, framed"), CRect(90, 440, 260, 486), DT_LEFT | DT_WORDBREAK);

    // Auto-hide buttons: idle and slid out, on a top strip and on a left strip.
    for (int i = 0; i < 2; i++)
    {
        CQVTPAutoHideButton top, left;
        top.m_dwAlignment = 0x2000;
        left.m_dwAlignment = 0x1000;
        top.m_bActive = left.m_bActive = i == 1;
        t->OnFillAutoHideButtonBackground(&dc, CRect(10 + i * 70, 500, 74 + i * 70, 522), &top);
        t->OnFillAutoHideButtonBackground(&dc, CRect(150 + i * 28, 500, 172 + i * 28, 560), &left);
    }

    // Calculator keys: in a dialog, on a bar.
    for (int i = 0; i < 2; i++)
    {
        CQVTPCalculator calculator;
        calculator.m_bIsDlgControl = i == 0;
        const CRect rectKey(10 + i * 40, 570, 44 + i * 40, 594);
        t->OnDrawCalculatorButton(&dc, rectKey, NULL, 0, 0, &calculator);
        dc.SetTextColor(qvtpGlobalData.ColorBtnText);
        dc.DrawText(_T("7"), const_cast<CRect&>(rectKey), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // Style-4 tabs: the active one, a hot one, a quiet one.
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_nStyleCode = 4;
        tabs.m_tabs.resize(3);
        LPCTSTR labels[] = {_T("Gauge"), _T("Strip"), _T("Probe")};
        for (int i = 0; i < 3; i++)
            tabs.m_tabs[i].label = labels[i];
        tabs.m_nActiveTab = 0;
        tabs.m_iHighlighted = 1;
        tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
        tabs.m_rectTabs = CRect(10, 610, 260, 632);
        const CRect rectArea(10, 610, 260, 632);
        t->OnEraseTabsArea(&dc, rectArea, &tabs);
        for (int i = 2; i >= 0; i--)
            t->OnDrawTab(&dc, CRect(10 + i * 70, 610, 100 + i * 70, 631), i, i == 0, &tabs);
    }

    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK PartsProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT:
        PaintChainParts(hWnd);
        return 0;
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}

int ShowChainParts(int seconds)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = PartsProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPChainParts");
    RegisterClass(&wc);
    CQVTPDockingControlBar pane;
    pane.CreateEx(0, AfxRegisterWndClass(0), _T("Output"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0);
    g_pPane = &pane;
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Chain parts"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500,
                             700, NULL, NULL, wc.hInstance, NULL);
    // A calendar with week numbers in the theme's look.
    CQVTPCalendar calendar;
    calendar.EnableWeekNumbers(TRUE);
    calendar.SetVisualManagerMode(TRUE);
    calendar.Create(WS_CHILD | WS_VISIBLE, CRect(270, 440, 480, 640), CWnd::FromHandle(hWnd), 1);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    g_pPane = NULL;
    pane.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(TRUE);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "xp";
    CRuntimeClass* pClass = RUNTIME_CLASS(CQVTPVisualManagerXP);
    if (strcmp(name, "native") == 0)
        pClass = RUNTIME_CLASS(CQVTPWinXPVisualManager);
    else if (strcmp(name, "2003") == 0)
        pClass = RUNTIME_CLASS(CQVTPVisualManager2003);
    else if (strcmp(name, "vs2005") == 0)
        pClass = RUNTIME_CLASS(CQVTPVisualManagerVS2005);
    else if (strcmp(name, "vs2010") == 0)
        pClass = RUNTIME_CLASS(CQVTPVisualManagerVS2010);
    CQVTPVisualManager::SetDefaultManager(pClass);
    if (argc > 3 && strcmp(argv[3], "parts") == 0)
        return ShowChainParts(atoi(argv[2]));
    char* args[2] = {argv[0], argc > 2 ? argv[2] : (char*)"20"};
    return showcase_main(2, args);
}
