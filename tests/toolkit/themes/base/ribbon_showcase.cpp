// A window whose client area shows the base theme's ribbon pieces: application button,
// category tabs (active, hot, context, separators), a category with a panel, its caption
// and launch button, buttons in each state, a split button, caption buttons, a context
// caption, recent-file items and the status-bar slider. Closes itself after the given
// number of seconds (default 20). A second argument installs a flat theme instead of the
// base one: vs2012, vs2013 or office2013, with its style as the third.
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2013.h"

#include <cstdlib>

namespace
{
// Builds every element on the stack and hands it to the current theme's painters with rectangles
// and state flags set by hand, so the picture depends on nothing kept between two paints. WndProc
// calls it for WM_PAINT; BeginPaint and EndPaint must both run, or the window stays invalid and
// WM_PAINT comes back at once.
void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    // Only borrows the handle from BeginPaint. It has to be detached before dc goes out of scope,
    // because the CDC destructor deletes a handle it still holds.
    dc.Attach(hdc);
    CQVTPVisualManager* t = CQVTPVisualManager::GetInstance();
    RECT rc;
    GetClientRect(hWnd, &rc);
    CRect client(rc);
    dc.FillSolidRect(client, qvtpGlobalData.ColorBarFace);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    CQVTPRibbonBar bar;
    bar.m_nTabSeparator = 100;

    // Application button, round.
    CQVTPRibbonButton app;
    app.m_rect = CRect(4, 2, 40, 38);
    app.m_bIsHighlighted = TRUE;
    t->OnDrawRibbonApplicationButton(&dc, &app);

    // Category tabs: active, hot, context (active), idle.
    CQVTPRibbonCategory categories[4];
    const TCHAR* names[4] = {_T("Home"), _T("View"), _T("Gauge"), _T("Help")};
    for (int i = 0; i < 4; i++)
    {
        // The tab painter receives only the tab, so these back pointers are its way to the
        // category and from there to the bar. Tabs are 68 wide at a pitch of 70: tab 2 spans x 190
        // to 258.
        CQVTPRibbonCategory& c = categories[i];
        c.m_pParentRibbonBar = &bar;
        c.m_Tab.m_pParentCategory = &c;
        c.m_Tab.m_rect = CRect(50 + i * 70, 18, 50 + i * 70 + 68, 40);
    }
    categories[1].m_Tab.m_bIsHighlighted = TRUE;
    categories[2].m_nColorIndex = 2;
    // Spans the same x range as tab 2 and ends at y 18, where the tabs begin, so the context
    // caption sits right on top of its tab.
    categories[2].m_Caption.m_rect = CRect(190, 2, 258, 18);
    dc.SetTextColor(t->OnDrawRibbonContextCategory(&dc, &categories[2]));
    t->OnDrawRibbonContextCategoryTab(&dc, &categories[2], _T("Tools"), categories[2].m_Caption.m_rect, FALSE, FALSE);
    for (int i = 0; i < 4; i++)
    {
        // Tabs 0 and 2 are both passed as active, to show the plain and the context form at once.
        // The painter returns the text colour, which must be set before the label is drawn.
        dc.SetTextColor(t->OnDrawRibbonCategoryTab(&dc, &categories[i].m_Tab, i == 0 || i == 2));
        dc.DrawText(names[i], categories[i].m_Tab.m_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // The active category with one panel.
    const CRect rectCategory(4, 40, 440, 150);
    t->OnDrawRibbonCategory(&dc, &categories[0], rectCategory);
    CQVTPRibbonPanel panel;
    panel.m_strName = _T("Thickness");
    panel.m_bIsHighlighted = TRUE;
    const CRect rectPanel(10, 46, 390, 140);
    const CRect rectCaption(10, 122, 390, 140);
    // Lies inside the caption strip: x 372 to 387 within 10 to 390, y 124 to 139 within 122 to
    // 140.
    panel.m_btnLaunch.m_rect = CRect(372, 124, 387, 139);
    dc.SetTextColor(t->OnDrawRibbonPanel(&dc, &panel, rectPanel, rectCaption));
    t->OnDrawRibbonPanelCaption(&dc, &panel, rectCaption);
    t->OnDrawRibbonLaunchButton(&dc, &panel.m_btnLaunch, &panel);

    // Buttons: idle, hot, pressed, checked, split (menu part below), menu-style hot.
    CQVTPRibbonButton buttons[6];
    const TCHAR* labels[6] = {_T("Idle"), _T("Hot"), _T("Pressed"), _T("Checked"), _T("Split"), _T("Menu")};
    buttons[1].m_bIsHighlighted = TRUE;
    // Both flags are set because a button held down is normally under the mouse as well.
    buttons[2].m_bIsHighlighted = buttons[2].m_bIsPressed = TRUE;
    buttons[3].m_nChecked = 1;
    buttons[4].m_bIsHighlighted = TRUE;
    buttons[4].m_bMenuOnBottom = TRUE;
    buttons[5].m_bIsInMenuStylePanel = TRUE;
    buttons[5].m_bIsHighlighted = TRUE;
    // Each button is filled first, then labelled, then framed; filling later would wipe out the
    // label.
    for (int i = 0; i < 6; i++)
    {
        CQVTPRibbonButton& b = buttons[i];
        // Wide enough for the longest label ("Pressed", "Checked") to be seen whole.
        b.m_rect = CRect(16 + i * 60, 52, 16 + i * 60 + 56, 112);
        // Only the split button has a menu part: the lower rows 86 to 112 of its 52 to 112.
        if (i == 4)
            b.m_rectMenu = CRect(b.m_rect.left, 86, b.m_rect.right, b.m_rect.bottom);
        const COLORREF clr = t->OnFillRibbonButton(&dc, &b);
        // The value -1 means the painter has no text colour of its own to offer, so the bar text
        // colour is used.
        dc.SetTextColor(clr != (COLORREF)-1 ? clr : qvtpGlobalData.ColorBarText);
        dc.DrawText(labels[i], b.m_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        t->OnDrawRibbonButtonBorder(&dc, &b);
    }

    // Caption buttons (hot close) and the status-bar slider.
    CQVTPRibbonCaptionButton caps[3];
    const UINT ids[3] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (int i = 0; i < 3; i++)
    {
        // The painter gets no other hint of which of the three buttons it draws than this system
        // command.
        caps[i].m_nID = ids[i];
        caps[i].m_rect = CRect(350 + i * 26, 2, 350 + i * 26 + 24, 20);
    }
    caps[2].m_bIsHighlighted = TRUE;
    for (CQVTPRibbonCaptionButton& b : caps)
        t->OnDrawRibbonCaptionButton(&dc, &b);

    // Recent files: menu part hot, command part hot.
    CQVTPRibbonRecentFilesItem files[2];
    for (int i = 0; i < 2; i++)
    {
        // Rows are 22 high at a pitch of 24, giving y 160 to 182 and 184 to 206; the last 30
        // pixels of each are the menu part.
        files[i].m_rect = CRect(10, 160 + i * 24, 250, 182 + i * 24);
        files[i].m_rectMenu = CRect(220, files[i].m_rect.top, 250, files[i].m_rect.bottom);
    }
    files[0].m_bIsHighlighted = files[1].m_bIsHighlighted = TRUE;
    files[0].m_bIsMenuHighlighted = TRUE;
    files[1].m_bIsCommandHighlighted = TRUE;
    for (CQVTPRibbonRecentFilesItem& f : files)
    {
        BOOL bFrame = TRUE;
        const COLORREF clr = t->OnFillRibbonRecentFilesItem(&dc, &f, bFrame);
        dc.SetTextColor(clr != (COLORREF)-1 ? clr : qvtpGlobalData.ColorBarText);
        dc.DrawText(_T("  stand2_profile.qvt"), f.m_rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The separator follows only if bFrame is still set after the fill.
        if (bFrame)
            t->OnDrawRibbonRecentFilesSeparator(&dc, &f);
    }

    CQVTPRibbonSlider slider;
    slider.m_rect = CRect(280, 170, 420, 190);
    slider.m_bIsHighlighted = TRUE;
    t->OnDrawRibbonStatusBarSlider(&dc, &panel, &slider);
    // The two zoom buttons are 16-pixel squares set 4 pixels in from either end of the slider's
    // 280 to 420.
    t->OnDrawRibbonSliderZoomButton(&dc, &slider, CRect(284, 172, 300, 188), TRUE, TRUE, FALSE, FALSE);
    t->OnDrawRibbonSliderZoomButton(&dc, &slider, CRect(400, 172, 416, 188), FALSE, TRUE, TRUE, FALSE);

    // The old font goes back in before the handle is given up, so that the DC is returned as it
    // came.
    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

// The timer and the close box take the same way out: DestroyWindow sends WM_DESTROY, which posts
// the quit message that ends the loop in main.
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

// Installs the theme before the window exists, so the first paint already uses it. With no theme
// argument, or a name it doesn't know, the default manager is left alone.
int main(int argc, char** argv)
{
    // atoi yields 0 for text that is not a number; SetTimer then raises the period to its minimum
    // and the window closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 3 ? atoi(argv[3]) : 0;
    const CString theme = argc > 2 ? CString(argv[2]) : CString();
    if (theme == _T("office2013"))
    {
        CQVTPVisualManager2013::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2013));
    }
    else if (theme == _T("vs2012") || theme == _T("vs2013"))
    {
        // The style is set through the VS2012 class for vs2013 too; the theme name only decides
        // which runtime class is installed.
        CQVTPVisualManagerVS2012::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(theme == _T("vs2013") ? RUNTIME_CLASS(CQVTPVisualManagerVS2013)
                                                                    : RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    }
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPRibbonShowcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Base theme: ribbon"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                             460, 260, NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    // Stops on 0, which is WM_QUIT, and also on -1, which GetMessage returns for an error and
    // which a plain truth test would take for a message.
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Comes after the loop, when the window is gone and no paint can ask for the manager again.
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
