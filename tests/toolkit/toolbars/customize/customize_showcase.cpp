// The customization sheet over a frame with two toolbars, for looking at:
// customize_showcase.exe [seconds] [commands|toolbars|options|bar|menu]
// "bar" closes nothing: it selects the second button of the first toolbar in customization;
// "menu" opens that button's customization context menu.
#include "customize_test_support.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPVisualManager.h"

#include <afxole.h>

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 10;
    const char* pszPage = argc > 2 ? argv[2] : "commands";
    AfxOleInit();
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(NULL, _T("Customization showcase"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 760, 560));
    CMenu menu;
    menu.CreateMenu();
    // One row per popup. The ids match the buttons of the two toolbars below, and the View row's
    // texts are used again for the second bar.
    const struct
    {
        LPCTSTR name;
        UINT ids[3];
        LPCTSTR texts[3];
    } menus[] = {{_T("&File"), {200, 201, 202}, {_T("&New\tCtrl+N"), _T("&Open..."), _T("&Save")}},
                 {_T("&Edit"), {203, 204, 205}, {_T("Cu&t"), _T("&Copy"), _T("&Paste")}},
                 {_T("&View"), {206, 207, 208}, {_T("&Zoom"), _T("&Grid"), _T("&Ruler")}}};
    for (const auto& m : menus)
    {
        CMenu popup;
        popup.CreatePopupMenu();
        for (int i = 0; i < 3; i++)
            popup.AppendMenu(MF_STRING, m.ids[i], m.texts[i]);
        // Detach passes the popup to the menu bar; without it popup's destructor would destroy the
        // handle at the end of each pass.
        menu.AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), m.name);
    }
    pFrame->m_hMenuDefault = menu.GetSafeHmenu();

    CQVTPToolBar bar1, bar2;
    bar1.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800);
    bar2.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE801);
    // The 0 at index 3 is the separator. The texts array below has NULL at the same index, so its
    // loop skips that place and the other labels stay in line with their ids.
    const UINT ids1[] = {200, 201, 202, 0, 203, 204, 205};
    const UINT ids2[] = {206, 207, 208};
    bar1.SetButtons(ids1, 7, TRUE);
    bar2.SetButtons(ids2, 3, TRUE);
    const LPCTSTR texts[] = {_T("New"), _T("Open"), _T("Save"), NULL, _T("Cut"), _T("Copy"), _T("Paste")};
    for (int i = 0; i < 7; i++)
        if (texts[i] != NULL)
            bar1.SetButtonTextAndMode(i, texts[i], TRUE, FALSE);
    // Adding 1 skips the leading ampersand, so "&Zoom" becomes "Zoom". This works only because
    // each View text begins with one.
    for (int i = 0; i < 3; i++)
        bar2.SetButtonTextAndMode(i, menus[2].texts[i] + 1, TRUE, FALSE);
    bar1.SetWindowText(_T("Standard"));
    bar2.SetWindowText(_T("View"));
    bar1.SetWindowPos(NULL, 0, 0, 420, 30, SWP_NOZORDER);
    // The first bar is 30 high, so y = 34 leaves a gap of 4 pixels between the two.
    bar2.SetWindowPos(NULL, 0, 34, 200, 30, SWP_NOZORDER);
    // Comes after the labels and the sizes are set, since both affect the layout; the "bar" and
    // "menu" modes later read a button's rectangle.
    bar1.ArrangeButtons();
    bar2.ArrangeButtons();
    pFrame->ShowWindow(SW_SHOW);

    CQVTPToolbarCustomize* pSheet = new CQVTPToolbarCustomize(pFrame, TRUE, 0x02);
    pSheet->EnableUserDefinedToolbars();
    if (!pSheet->ShowModeless())
        return 1;
    // SWP_NOSIZE makes the zero width and height ignored, so the sheet only moves.
    pSheet->SetWindowPos(NULL, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (strcmp(pszPage, "toolbars") == 0)
        pSheet->SetActivePage(1);
    else if (strcmp(pszPage, "options") == 0)
        pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    else if (strcmp(pszPage, "bar") == 0 || strcmp(pszPage, "menu") == 0)
    {
        // Right of the bars, so that the selected button shows.
        pSheet->SetWindowPos(NULL, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Index 1 is the Open button (201). The point is in the bar's client coordinates, which
        // the mouse messages below expect.
        const CPoint pt = bar1.GetButton(1)->m_rect.CenterPoint();
        // A click without a drag selects the button (the drag loop ends at once).
        bar1.PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
        bar1.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        if (strcmp(pszPage, "menu") == 0)
        {
            // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages. It is posted
            // after them to the same window, so the click has selected the button by the time the
            // menu is asked for.
            CPoint ptScreen = pt;
            bar1.ClientToScreen(&ptScreen);
            bar1.PostMessage(WM_CONTEXTMENU, (WPARAM)bar1.GetSafeHwnd(), MAKELPARAM(ptScreen.x, ptScreen.y));
        }
    }
    // The posted messages wait in the queue until a message loop runs, so they are not handled at
    // the point where they are posted.
    RunSheetFor(pSheet, nSeconds);
    return 0;
}
