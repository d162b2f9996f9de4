// A window painted in the VS2010 look: the main-window background behind a docking caption
// pair, document tabs, a menu bar with a hot button, auto-hide buttons, grid rows, a group
// box, a flat edit box and a ribbon page. Closes itself after the given number of seconds
// (default 20).
#include "QVTPCustomizeButton.h"
#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPStatic.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2010.h"

#include <cstdlib>

namespace
{
CQVTPVisualManagerVS2010* g_pTheme = NULL;

class MenuBar : public CQVTPToolBar
{
public:
    BOOL IsMenuBar() const override { return TRUE; }
};

// The parts this look inherits from the lower layers, below the captions.
void PaintParts(CDC& dc, CQVTPVisualManagerVS2010* t)
{
    // A menu bar with a hot "View" button.
    MenuBar bar;
    CRect rectBar(350, 160, 740, 182);
    t->OnFillBarBackground(&dc, &bar, rectBar, rectBar);
    CQVTPToolbarMenuButton button;
    button.m_pWndParent = &bar;
    const TCHAR* names[] = {_T("File"), _T("View"), _T("Tools")};
    for (int i = 0; i < 3; i++)
    {
        CRect rect(352 + i * 50, 160, 352 + i * 50 + 46, 182);
        if (i == 1)
        {
            t->OnFillButtonInterior(&dc, &button, rect, 2);
            t->OnDrawButtonBorder(&dc, &button, rect, 2);
        }
        dc.SetTextColor(qvtpGlobalData.ColorBarText);
        dc.DrawText(names[i], rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // Auto-hide buttons on a strip at the left edge: one shown, one hidden.
    CQVTPAutoHideButton shown, hidden;
    shown.m_dwAlignment = hidden.m_dwAlignment = CBRS_ALIGN_LEFT;
    shown.m_bActive = TRUE;
    t->OnDrawAutoHideButtonBorder(&dc, 0, 210, 22, 290, 0, 0, 0, 0, &shown);
    t->OnDrawAutoHideButtonBorder(&dc, 0, 294, 22, 374, 0, 0, 0, 0, &hidden);

    // Grid rows: a header, a selected row with the focus, one without.
    CQVTPGridCtrl focused, unfocused;
    focused.m_bFocused = TRUE;
    unfocused.m_bFocused = FALSE;
    t->OnFillGridHeaderBackground(&focused, &dc, CRect(40, 210, 330, 230));
    t->OnDrawGridHeaderItemBorder(&focused, &dc, CRect(40, 210, 180, 230), FALSE);
    t->OnDrawGridHeaderItemBorder(&focused, &dc, CRect(180, 210, 330, 230), TRUE);
    dc.SetTextColor(t->OnFillReportRow(&focused, &dc, CRect(40, 230, 330, 250), TRUE, FALSE));
    dc.TextOut(46, 233, _T("Selected, focused"));
    dc.SetTextColor(t->OnFillReportRow(&unfocused, &dc, CRect(40, 250, 330, 270), TRUE, FALSE));
    dc.TextOut(46, 253, _T("Selected, not focused"));

    // A group box with a flat edit box inside.
    dc.SetTextColor(RGB(255, 255, 255));
    t->OnDrawGroup(&dc, NULL, CRect(40, 280, 330, 370), _T("Acquisition"));
    CQVTPToolbarEditBoxButton::SetFlatMode(TRUE);
    dc.FillSolidRect(CRect(60, 310, 200, 330), RGB(255, 255, 255));
    t->OnDrawEditBorder(&dc, CRect(60, 310, 200, 330), FALSE, FALSE, NULL);
    dc.FillSolidRect(CRect(60, 338, 200, 358), RGB(255, 255, 255));
    t->OnDrawEditBorder(&dc, CRect(60, 338, 200, 358), FALSE, TRUE, NULL);

    // A ribbon page opening under its tab.
    CQVTPRibbonCategory category;
    category.m_Tab.m_rect = CRect(380, 196, 440, 210);
    t->OnDrawRibbonCategory(&dc, &category, CRect(350, 210, 740, 300));
    dc.SetTextColor(qvtpGlobalData.ColorBarText);
    dc.TextOut(384, 197, _T("Home"));

    // A toolbar ending in its chevron (the lower layers' gradient bar, hot).
    CQVTPToolBar toolbar;
    toolbar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ;
    const CRect rectToolbar(350, 310, 740, 336);
    t->OnFillBarBackground(&dc, &toolbar, rectToolbar, rectToolbar);
    CCustomizeButton chevron(100, _T("Customize"));
    chevron.m_pWndParent = &toolbar;
    chevron.m_rect = CRect(rectToolbar.right - 13, rectToolbar.top, rectToolbar.right, rectToolbar.bottom);
    chevron.GetInvisibleButtons().AddTail(&toolbar); // stands for a hidden button
    t->OnFillButtonInterior(&dc, &chevron, chevron.m_rect, CQVTPVisualManager::ButtonsIsHighlighted);
    chevron.GetInvisibleButtons().RemoveAll();
    dc.SetTextColor(qvtpGlobalData.ColorBarText);
    dc.TextOut(356, 316, _T("Toolbar"));

    // A ribbon status bar with a quiet and a hot element's text.
    CQVTPRibbonStatusBar statusBar;
    const CRect rectStatus(350, 346, 740, 370);
    t->OnFillBarBackground(&dc, &statusBar, rectStatus, rectStatus);
    CQVTPRibbonButton quiet, hot;
    quiet.m_bIsOnStatusBar = hot.m_bIsOnStatusBar = TRUE;
    hot.m_bIsHighlighted = TRUE;
    hot.m_rect = CRect(450, 348, 540, 368);
    t->OnFillRibbonButton(&dc, &hot);
    t->OnDrawRibbonButtonBorder(&dc, &hot);
    dc.SetTextColor(t->GetRibbonButtonTextColor(&quiet));
    dc.TextOut(356, 351, _T("Ready"));
    dc.SetTextColor(t->GetRibbonButtonTextColor(&hot));
    dc.TextOut(460, 351, _T("Zoom 100%"));
}

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    CQVTPVisualManagerVS2010* t = g_pTheme;
    RECT rc;
    GetClientRect(hWnd, &rc);
    CRect client(rc);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);

    // The whole client area as the frame's background, in two strips painted separately
    // over the same span: the bands must meet without a seam.
    CRect upper(client.left, client.top, client.right, client.top + client.Height() / 3);
    CRect lower(client.left, upper.bottom, client.right, client.bottom);
    for (const CRect& strip : {upper, lower})
    {
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(strip);
        t->OnFillMainWindowBackground(&dc, client, NULL);
        dc.RestoreDC(nSaved);
    }

    // Document tabs.
    CQVTPBaseTabWnd tabs;
    tabs.m_bMDITabsMode = TRUE;
    tabs.m_tabs.resize(3);
    tabs.m_tabs[0].label = _T("Channel 1");
    tabs.m_tabs[1].label = _T("Channel 2");
    tabs.m_tabs[2].label = _T("Trend");
    tabs.m_nActiveTab = 0;
    tabs.m_iHighlighted = 1;
    tabs.m_bMDIFocused = tabs.m_bIsActiveInMDITabGroup = TRUE;
    for (int i = 0; i < 3; i++)
        t->OnDrawTab(&dc, CRect(10 + i * 100, 10, 10 + i * 100 + 96, 32), i, i == 0, &tabs);
    CRect page(10, 32, 330, 200);
    dc.FillSolidRect(page, RGB(255, 255, 255));

    // Docking captions, active and inactive.
    COLORREF clr = t->OnFillDockingCaption(&dc, NULL, TRUE, CRect(350, 10, 600, 30), CRect());
    dc.SetTextColor(clr);
    dc.TextOut(356, 12, _T("Active pane"));
    clr = t->OnFillDockingCaption(&dc, NULL, FALSE, CRect(350, 120, 600, 140), CRect());
    dc.SetTextColor(clr);
    dc.TextOut(356, 122, _T("Inactive pane"));

    PaintParts(dc, t);

    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT:
        Paint(hWnd);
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
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    g_pTheme = new CQVTPVisualManagerVS2010;
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPVS2010Showcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("VS2010 theme"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 780,
                             440, NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    delete g_pTheme;
    return 0;
}
