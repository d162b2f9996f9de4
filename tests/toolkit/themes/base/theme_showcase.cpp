// A window whose client area is painted only through the base theme: a toolbar with
// button states, a popup menu, check boxes, radio buttons, spin, combo, date-time and
// status bar parts; on the right the parts that read their component: planner, grid,
// header, pane splitter, progress bar, a labelled part and a tab image. Closes itself after the given number of seconds (default 20).
#include "QVTPBaseControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPSlider.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"

#include <cstdlib>

namespace
{
// Paints everything afresh on each WM_PAINT. The components are local objects filled in by hand,
// mostly without a window, and the theme is the running instance, so the same picture can be shown
// under another theme by setting the default manager first.
void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    // The handle belongs to BeginPaint. The CDC only borrows it, so it has to be detached before
    // the CDC is destroyed, or its destructor would delete the DC.
    dc.Attach(hdc);
    CQVTPVisualManager* t = CQVTPVisualManager::GetInstance();
    RECT rc;
    GetClientRect(hWnd, &rc);
    CRect client(rc);
    dc.FillSolidRect(client, qvtpGlobalData.ColorWindow);
    // Without this, each text would paint a background box over what the theme has filled.
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);

    // Toolbar: background, gripper, buttons in every state, separators.
    // Docked with borders on all sides; it cannot float, so a groove sets it off at the top.
    CQVTPBaseControlBar bar;
    bar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_BORDER_ANY;
    const CRect rectBar(0, 0, client.right, 30);
    CRect rectInside = rectBar;
    t->OnDrawBarBorder(&dc, &bar, rectInside);
    t->OnFillBarBackground(&dc, &bar, rectInside, rectInside);
    t->OnDrawBarGripper(&dc, CRect(2, 2, 10, 28), TRUE, &bar);
    CQVTPToolbarButton buttons[8];
    const int states[8] = {0, 2, 1, 0, 0, 2, 0, 1};
    // The buttons at indexes 3 and 4, labelled 4 and 5, differ by style bits while their state
    // stays 0. The second bit is also set on the menu item labelled Disabled.
    buttons[3].m_nStyle = 0x10000;
    buttons[4].m_nStyle = 0x40000;
    for (int i = 0; i < 8; i++)
    {
        // Buttons are 26 wide at a pitch of 30, which leaves gaps of 4. The one at index 3 ends at
        // 130 and the next starts at 134, so the separator fills exactly that gap.
        CRect r(14 + i * 30, 4, 14 + i * 30 + 26, 26);
        // Interior, border, then text: a later fill would cover the label.
        t->OnFillButtonInterior(&dc, &buttons[i], r, states[i]);
        t->OnDrawButtonBorder(&dc, &buttons[i], r, states[i]);
        dc.SetTextColor(t->GetToolbarButtonTextColor(&buttons[i], states[i]));
        CString s;
        s.Format(_T("%d"), i + 1);
        dc.DrawText(s, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i == 3)
            t->OnDrawSeparator(&dc, &bar, CRect(r.right, 4, r.right + 4, 26), TRUE);
    }

    // Popup menu with a highlighted item, checks, a radio and a separator.
    const CRect rectMenu(20, 50, 220, 50 + 6 * 22 + 4);
    dc.FillRect(rectMenu, &qvtpGlobalData.BrushBarFace);
    t->OnDrawMenuBorder(&dc, NULL, rectMenu);
    const TCHAR* labels[6] = {_T("Open"), _T("Save"), _T("Checked item"), _T("Radio item"), _T("Disabled"),
                              _T("Exit")};
    CQVTPToolbarMenuButton items[6];
    items[4].m_nStyle = 0x40000;
    for (int i = 0; i < 6; i++)
    {
        CRect r(rectMenu.left + 2, rectMenu.top + 2 + i * 22, rectMenu.right - 2, rectMenu.top + 2 + (i + 1) * 22);
        const BOOL bHot = i == 1;
        if (bHot)
            dc.FillRect(r, &qvtpGlobalData.BrushHilite);
        if (i == 2 || i == 3)
        {
            // A 22 x 22 square at the left of the row for the mark. The label starts at 28, so it
            // stays clear of it.
            CRect rc2(r.left, r.top, r.left + 22, r.bottom);
            t->OnDrawMenuImageRectBorder(&dc, rc2);
            // The last argument picks the radio mark for row 3 and the check mark for row 2.
            t->OnDrawMenuCheck(&dc, &items[i], rc2, bHot, i == 3);
        }
        dc.SetTextColor(t->GetMenuItemTextColor(&items[i], bHot, i == 4));
        CRect rt = r;
        rt.left += 28;
        dc.DrawText(labels[i], rt, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // Row 4 ends at 162, so the line lies at 163, just inside the top of the last row. It
        // starts where the labels start and stops 4 pixels before the right end of the row.
        if (i == 4)
            dc.FillSolidRect(r.left + 28, r.bottom + 1, r.Width() - 32, 1, qvtpGlobalData.ColorBarShadow);
    }
    t->OnDrawMenuArrow(&dc, CRect(rectMenu.right - 24, rectMenu.top + 2, rectMenu.right - 4, rectMenu.top + 24), FALSE);

    // Controls column.
    int y = 50;
    const int x = 260;
    t->OnDrawCheckBoxEx(&dc, CRect(x, y, x + 13, y + 13), 0, FALSE, FALSE, TRUE);
    t->OnDrawCheckBoxEx(&dc, CRect(x + 20, y, x + 33, y + 13), 1, FALSE, FALSE, TRUE);
    t->OnDrawCheckBoxEx(&dc, CRect(x + 40, y, x + 53, y + 13), 2, FALSE, FALSE, TRUE);
    // Repeats value 1 with the last flag off, to show the disabled look beside the enabled one.
    t->OnDrawCheckBoxEx(&dc, CRect(x + 60, y, x + 73, y + 13), 1, FALSE, FALSE, FALSE);
    y += 24;
    t->OnDrawRadioButton(&dc, CRect(x, y, x + 14, y + 14), FALSE, FALSE, FALSE, TRUE);
    t->OnDrawRadioButton(&dc, CRect(x + 20, y, x + 34, y + 14), TRUE, FALSE, FALSE, TRUE);
    t->OnDrawRadioButton(&dc, CRect(x + 40, y, x + 54, y + 14), TRUE, TRUE, FALSE, TRUE);
    y += 24;
    t->OnDrawSpinButtons(&dc, CRect(x, y, x + 16, y + 22), 1, FALSE, NULL);
    t->OnDrawSpinButtons(&dc, CRect(x + 24, y, x + 56, y + 16), 0, TRUE, NULL);
    y += 30;
    // The field is filled first, so the border and the 16 x 16 drop button, set 2 pixels in, are
    // drawn over the window colour.
    dc.FillRect(CRect(x, y, x + 120, y + 20), &qvtpGlobalData.BrushWindow);
    t->OnDrawComboBorder(&dc, CRect(x, y, x + 120, y + 20), FALSE, FALSE, TRUE, NULL);
    t->OnDrawComboDropButton(&dc, CRect(x + 102, y + 2, x + 118, y + 18), FALSE, FALSE, TRUE, NULL);
    y += 30;
    t->OnDrawDateTimeDropButton(&dc, CRect(x, y, x + 18, y + 18), FALSE, TRUE, FALSE, NULL);
    t->OnDrawIndicatorDot(&dc, CRect(x + 30, y, x + 48, y + 18), FALSE);
    t->OnDrawIndicatorDot(&dc, CRect(x + 50, y, x + 68, y + 18), TRUE);
    y += 30;
    t->OnDrawCalculatorButton(&dc, CRect(x, y, x + 30, y + 24), NULL, 0, 1, NULL);
    t->OnDrawCalculatorButton(&dc, CRect(x + 34, y, x + 64, y + 24), NULL, 0, 2, NULL);
    t->OnDrawExpandingBox(&dc, CRect(x + 74, y + 6, x + 83, y + 15), FALSE, qvtpGlobalData.ColorBarShadow);
    t->OnDrawExpandingBox(&dc, CRect(x + 90, y + 6, x + 99, y + 15), TRUE, qvtpGlobalData.ColorBarShadow);

    // Docking caption with a caption button, tear-off caption, resize gripper.
    CRect rectCaption(20, 210, 220, 230);
    // The theme fills the caption and returns the text colour that suits it. The colour has to be
    // set before the title is drawn; the planner and grid captions below work the same way.
    dc.SetTextColor(t->OnFillDockingCaption(&dc, NULL, TRUE, rectCaption, CRect()));
    CRect rectTitle = rectCaption;
    rectTitle.left += 4;
    t->OnDrawDockingCaptionText(&dc, NULL, TRUE, _T("Docking pane"), rectTitle);
    CQVTPCaptionButton close(0);
    close.SetRect(CRect(rectCaption.right - 18, rectCaption.top + 2, rectCaption.right - 2, rectCaption.bottom - 2));
    t->OnDrawCaptionButton(&dc, &close, TRUE, TRUE, FALSE, FALSE, 5);
    t->OnDrawTearOffCaption(&dc, CRect(20, 236, 220, 244), FALSE);
    t->OnDrawMenuResizeBar(&dc, CRect(20, 250, 220, 262), 1);

    // Tab strips: classic tabs with the second active, one-note tabs, colour-strip tabs.
    const int styles[3] = {0, 4, 8};
    for (int row = 0; row < 3; row++)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_nStyleCode = styles[row];
        // The tabs must exist before their labels and colours can be set by index.
        tabs.m_tabs.resize(3);
        tabs.m_tabs[0].label = _T("Channel");
        tabs.m_tabs[1].label = _T("Chart");
        tabs.m_tabs[2].label = _T("Log");
        if (row == 2)
        {
            // Only the first and last tab get a colour of their own; the active middle one keeps
            // its default.
            tabs.m_tabs[0].clrBack = RGB(0, 150, 0);
            tabs.m_tabs[2].clrBack = RGB(200, 120, 0);
        }
        // With y at 188 the strips start at 224, 250 and 276; each is 22 high, which leaves 4
        // pixels between them.
        const int top = y + 36 + row * 26; // below the calculator buttons and expand boxes
        // There is no real tab window to work out a layout, so the height, the strip and the
        // active tab are set by hand.
        tabs.m_nTabsHeight = 22;
        tabs.m_rectTabs = CRect(250, top, 440, top + 22);
        tabs.m_nActiveTab = 1;
        t->OnEraseTabsArea(&dc, tabs.m_rectTabs, &tabs);
        dc.SetTextColor(qvtpGlobalData.ColorBarText);
        for (int i = 0; i < 3; i++)
            if (i != 1)
                t->OnDrawTab(&dc, CRect(252 + i * 60, top, 252 + i * 60 + 62, top + 22), i, FALSE, &tabs);
        // The active tab goes last because neighbours overlap by 2 pixels: tab 0 spans 252 to 314
        // and tab 1 starts at 312. Drawn earlier, its edges would be covered.
        t->OnDrawTab(&dc, CRect(252 + 60, top, 252 + 60 + 62, top + 22), 1, TRUE, &tabs);
    }

    // Component parts, right column.
    const int cx = 460;
    // Declared before the day view that is given its address, so it is destroyed after it.
    CQVTPPlannerManagerCtrl planner;
    CQVTPPlannerViewDay day(&planner);
    t->OnFillPlannerBackground(&dc, &day, CRect(cx, 50, cx + 110, 80), TRUE);
    t->OnFillPlannerBackground(&dc, &day, CRect(cx + 110, 50, cx + 220, 80), FALSE);
    dc.SetTextColor(t->OnFillPlannerCaption(&dc, &day, CRect(cx, 82, cx + 110, 100), TRUE, FALSE));
    dc.DrawText(_T("Today"), CRect(cx, 82, cx + 110, 100), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(t->OnFillPlannerCaption(&dc, &day, CRect(cx + 110, 82, cx + 220, 100), FALSE, TRUE));
    dc.DrawText(_T("Selected"), CRect(cx + 110, 82, cx + 220, 100), DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    CQVTPGridCtrl grid;
    grid.m_clrCaptionHorzLine = qvtpGlobalData.ColorBarShadow;
    dc.SetTextColor(t->OnFillGridCaptionRowBackground(&grid, &dc, CRect(cx, 106, cx + 220, 124)));
    dc.DrawText(_T("Group: coils"), CRect(cx + 4, 106, cx + 220, 124), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(t->OnFillGridItem(&grid, &dc, CRect(cx, 124, cx + 110, 142), TRUE));
    // Changed only after the item above has been drawn, so the row beside it shows the look of a
    // grid without focus.
    grid.m_bFocused = FALSE;
    t->OnFillReportRow(&grid, &dc, CRect(cx + 110, 124, cx + 220, 142), TRUE, FALSE);

    CQVTPHeaderCtrl header;
    header.m_bVisualManagerStyle = TRUE;
    t->OnFillHeaderCtrlBackground(&header, &dc, CRect(cx, 148, cx + 220, 166));
    CRect rectHeader(cx, 148, cx + 110, 166);
    t->OnDrawHeaderCtrlBorder(&header, &dc, rectHeader, FALSE, FALSE);
    CRect rectPressed(cx + 110, 148, cx + 220, 166);
    t->OnDrawHeaderCtrlBorder(&header, &dc, rectPressed, TRUE, FALSE);

    CQVTPSlider slider;
    // One splitter serves for both directions: aligned left it is a strip 8 wide and 40 high,
    // aligned top one 200 wide and 8 high.
    slider.SetAlignment(CBRS_ALIGN_LEFT);
    t->OnDrawSplitterBorder(&dc, &slider, CRect(cx, 172, cx + 8, 212), TRUE);
    slider.SetAlignment(CBRS_ALIGN_TOP);
    t->OnDrawSplitterBorder(&dc, &slider, CRect(cx + 20, 190, cx + 220, 198), TRUE);
    // A bar at 60 of 100: a visual style draws the chunk from the bar's position.
    CQVTPRibbonProgressBar progress;
    progress.SetPos(60, FALSE);
    const CRect rectProgress(cx + 20, 174, cx + 220, 186);
    CRect rectChunk;
    // Works out the filled part from the position set above; the theme receives both the whole bar
    // and this chunk.
    progress.GetProgressRect(rectProgress, rectChunk);
    t->OnDrawRibbonProgressBar(&dc, &progress, rectProgress, rectChunk, FALSE);

    CQVTPChildWindowPart part;
    part.m_rect = CRect(cx, 216, cx + 220, 236);
    // The clip equals the part itself, so the label is not cut any further.
    part.m_rectClip = part.m_rect;
    part.m_uiFormat = DT_LEFT | DT_SINGLELINE;
    t->OnDrawChildWindowPart(NULL, &dc, &part, _T("Hot-light label"), TRUE);

    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    ImageList_AddIcon(images, LoadIcon(NULL, IDI_INFORMATION));
    CQVTPBaseTabWnd imageTabs;
    imageTabs.m_tabs.resize(1);
    imageTabs.m_tabs[0].label = _T("Log");
    // Index of the icon just added, the first image in the list.
    imageTabs.m_tabs[0].nImage = 0;
    imageTabs.m_hImageList = images;
    imageTabs.m_sizeImage = CSize(16, 16);
    imageTabs.m_nTabsHeight = 22;
    imageTabs.m_rectTabs = CRect(cx, 242, cx + 220, 264);
    t->OnEraseTabsArea(&dc, imageTabs.m_rectTabs, &imageTabs);
    dc.SetTextColor(qvtpGlobalData.ColorBarText);
    t->OnDrawTab(&dc, CRect(cx + 2, 242, cx + 92, 264), 0, TRUE, &imageTabs);
    // The tab object lives until the end of the function, so it gives up the handle before the
    // list is destroyed.
    imageTabs.m_hImageList = NULL;
    ImageList_Destroy(images);

    // Status bar: panes, progress with text, size box.
    const CRect rectStatus(0, client.bottom - 22, client.right, client.bottom);
    dc.FillRect(rectStatus, &qvtpGlobalData.BrushBarFace);
    t->OnDrawStatusBarPaneBorder(&dc, NULL, CRect(2, rectStatus.top + 2, 150, rectStatus.bottom - 1), 0, 0);
    // 40,000,000 of 60,000,000 is two thirds. Times 100 it is 4,000,000,000, too large for a
    // signed 32-bit number, so the bar also shows that big totals work.
    t->OnDrawStatusBarProgress(&dc, NULL, CRect(156, rectStatus.top + 3, 356, rectStatus.bottom - 2), 60000000,
                               40000000, qvtpGlobalData.ColorHilite, (COLORREF)-1, (COLORREF)-1, TRUE);
    t->OnDrawStatusBarPaneBorder(&dc, NULL, CRect(360, rectStatus.top + 2, 420, rectStatus.bottom - 1), 0, 0x200);
    t->OnDrawStatusBarSizeBox(&dc, NULL, CRect(rectStatus.right - 16, rectStatus.top, rectStatus.right,
                                              rectStatus.bottom));
    // The shared font must not stay selected in a DC that is going away. Then the handle is
    // detached, and only after that does EndPaint release it.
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
    // The timer and the close button end the same way: DestroyWindow sends WM_DESTROY, which posts
    // the quit message that stops the loop in main.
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

// The chain showcase includes this source with main renamed and calls it with its own two-element
// argument array, so an argument may be read only after checking argc.
int main(int argc, char** argv)
{
    // Text that is not a number becomes 0, and the window then closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPThemeShowcase");
    RegisterClass(&wc);
    // The right column ends at x = 680, so a much narrower window would cut it off.
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("Base theme"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 700,
                             400, NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    // GetMessage returns 0 for the quit message and -1 on an error; the comparison ends the loop
    // for both.
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Done once the window is gone, because Paint asks for the instance and would make a new one.
    CQVTPVisualManager::DestroyInstance(TRUE);
    return 0;
}
