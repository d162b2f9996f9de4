// A themed dialog in the VS2012 look with its owner-drawn caption, and inside it docking-pane
// captions, auto-hide buttons, a popup menu, a menu bar, a toolbar and two tab strips, for
// looking at. vs2012_frames_showcase.exe [seconds] [style]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPDialog.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
// Shows a VS2012-styled dialog for a fixed number of seconds so its painting can be judged by eye.
// main chooses the style and installs the theme before it creates the dialog, and the drawing code
// then fetches that one theme through the shared manager. CCanvasWnd calls the theme's painters
// directly, handing them short-lived button and bar objects that never get a window, so hot,
// pressed and checked looks are staged by setting fields. The two tab strips are real child
// windows with CPageWnd pages. The windows are destroyed before the theme.
CQVTPVisualManagerVS2012* Theme()
{
    // The cast is unchecked, so it holds only while main's SetDefaultManager choice is the VS2012
    // class or one derived from it.
    return static_cast<CQVTPVisualManagerVS2012*>(CQVTPVisualManager::GetInstance());
}

void Text(CDC* pDC, CRect rect, LPCTSTR psz, COLORREF clr, UINT nFormat = DT_SINGLELINE | DT_VCENTER)
{
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clr);
    pDC->DrawText(psz, -1, rect, nFormat);
}

// The painted part of the showcase.
class CCanvasWnd : public CWnd
{
public:
    afx_msg void OnPaint();
    // Reports the background as erased without touching it, because OnPaint fills the whole client
    // area itself; a separate erase would only add flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void DrawPane(CDC* pDC, CRect rect, LPCTSTR pszTitle, BOOL bActive);
    void DrawMenu(CDC* pDC, CRect rect);
    void DrawToolBar(CDC* pDC, CRect rect);
};

BEGIN_MESSAGE_MAP(CCanvasWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CCanvasWnd::DrawPane(CDC* pDC, CRect rect, LPCTSTR pszTitle, BOOL bActive)
{
    CQVTPVisualManagerVS2012* pTheme = Theme();
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    // The caption takes the top 20 rows. For the pane at 40..110 that is 40..60, and the body fill
    // starts at 61, so row 60 between them is left out of the body fill.
    CRect rectCaption(rect.left, rect.top, rect.right, rect.top + 20);
    // The fill also returns the text colour that goes with it, so it has to run before the title
    // is drawn.
    const COLORREF clrText = pTheme->OnFillDockingCaption(pDC, NULL, bActive, rectCaption, CRect());
    CRect rectText = rectCaption;
    // Keeps the title clear of the buttons: with a right edge of 560 the text ends at 516, the pin
    // covers 520..538 and the close button 540..558.
    rectText.DeflateRect(4, 0, 44, 0);
    pDC->SetTextColor(clrText);
    pTheme->OnDrawDockingCaptionText(pDC, NULL, bActive, pszTitle, rectText);
    // Pin (hot) and close buttons.
    CQVTPCaptionButton pin(0), close(0);
    pin.SetRect(CRect(rectCaption.right - 40, rectCaption.top + 2, rectCaption.right - 22, rectCaption.bottom - 2));
    // The pin is drawn hot in the active pane only; in the inactive pane both buttons are plain.
    pin.m_bFocused = bActive;
    close.SetRect(CRect(rectCaption.right - 20, rectCaption.top + 2, rectCaption.right - 2, rectCaption.bottom - 2));
    pTheme->OnDrawCaptionButton(pDC, &pin, bActive, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdPinHorz);
    pTheme->OnDrawCaptionButton(pDC, &close, bActive, TRUE, FALSE, FALSE, CQVTPMenuGlyphs::IdClose);
    CRect rectBody(rect.left, rectCaption.bottom + 1, rect.right, rect.bottom);
    pDC->FillRect(rectBody, &pTheme->ControlBackBrush);
    Text(pDC, rectBody + CPoint(6, 0), _T("Pane contents"), qvtpGlobalData.ColorBarText,
         DT_SINGLELINE | DT_TOP);
    // The font belongs to the shared global data, so it must not stay selected in the device
    // context after the method returns.
    pDC->SelectObject(pOldFont);
}

void CCanvasWnd::DrawMenu(CDC* pDC, CRect rect)
{
    CQVTPVisualManagerVS2012* pTheme = Theme();
    CQVTPPopupMenuBar menuBar;
    pTheme->OnFillBarBackground(pDC, &menuBar, rect, CRect(0, 0, 0, 0));
    pTheme->OnDrawMenuImageRectBorder(pDC, CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2));
    // Drawn after the background and the image gutter so that the one-pixel border ends up on top
    // of both.
    pDC->Draw3dRect(rect, pTheme->ColorMenuBorder, pTheme->ColorMenuBorder);

    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    const LPCTSTR items[] = {_T("New"), _T("Open..."), _T("Save"), _T("Auto save"), _T("Exit")};
    // Five rows of 22 pixels from y + 3 end at y + 113, which fits the 115-pixel rectangle OnPaint
    // passes and leaves two rows at the bottom.
    int y = rect.top + 3;
    for (int i = 0; i < 5; i++, y += 22)
    {
        CRect rectItem(rect.left + 2, y, rect.right - 2, y + 22);
        CQVTPToolbarMenuButton item;
        item.m_pWndParent = NULL;
        // 0x10000 marks the item checked (Auto save) and 0x40000 disabled (Save); the others carry
        // no style bits.
        item.m_nStyle = i == 3 ? 0x10000 : (i == 2 ? 0x40000 : 0);
        if (i == 1)
        {
            pDC->FillSolidRect(rectItem, pTheme->MenuSelectionColor);
            pDC->Draw3dRect(rectItem, pTheme->MenuSelectionColor, pTheme->MenuSelectionColor);
        }
        CRect rectImage(rectItem.left, rectItem.top, rectItem.left + 24, rectItem.bottom);
        if (i == 3)
        {
            // The box goes first because the check mark is drawn over it in the same image
            // rectangle.
            pTheme->OnDrawMenuItemButtonBorder(pDC, &item, rectImage, 0);
            pTheme->OnDrawMenuCheck(pDC, &item, rectImage, FALSE, FALSE);
        }
        const COLORREF clr = i == 1 ? pTheme->MenuSelectionTextColor
                                    : pTheme->GetMenuItemTextColor(&item, FALSE, i == 2);
        Text(pDC, CRect(rectItem.left + 32, rectItem.top, rectItem.right, rectItem.bottom), items[i], clr);
    }
    pDC->SelectObject(pOldFont);
}

void CCanvasWnd::DrawToolBar(CDC* pDC, CRect rect)
{
    CQVTPVisualManagerVS2012* pTheme = Theme();
    CQVTPToolBar bar;
    pTheme->OnFillBarBackground(pDC, &bar, rect, CRect(0, 0, 0, 0));
    pTheme->OnDrawBarGripper(pDC, CRect(rect.left, rect.top, rect.left + 8, rect.bottom), TRUE, &bar);
    // Normal, hot, pressed, checked, checked and hot.
    const int states[] = {0, 2, 1, 0, 2};
    // Read together with states by index: the third button pairs state 1 with the pressed bit
    // 0x20000, while the last two share the checked bit 0x10000 and differ only in state 0 or 2.
    const UINT bits[] = {0, 0, 0x20000, 0x10000, 0x10000};
    const int glyphs[] = {CQVTPMenuGlyphs::IdArrowLeft, CQVTPMenuGlyphs::IdArrowRight, CQVTPMenuGlyphs::IdClose,
                          CQVTPMenuGlyphs::IdCheck, CQVTPMenuGlyphs::IdPinVert};
    // Starts four pixels past the 8-pixel gripper. With a left edge of 280 the buttons begin at
    // 292, 318, 344, 370 and 396, and the loop leaves x at 422 for the separator.
    int x = rect.left + 12;
    for (int i = 0; i < 5; i++, x += 26)
    {
        CQVTPToolbarButton button;
        button.m_nStyle = bits[i];
        const CRect rectButton(x, rect.top + 2, x + 24, rect.bottom - 2);
        // A checked button needs its fill even in state 0, so the state alone is not enough; only
        // the first button skips the fill.
        if (states[i] != 0 || (bits[i] & 0x10000))
            pTheme->OnFillButtonInterior(pDC, &button, rectButton, states[i]);
        pTheme->OnDrawButtonBorder(pDC, &button, rectButton, states[i]);
        // The pressed button gets a white glyph; for the others the theme names the glyph state.
        CQVTPMenuGlyphs::DrawCentered(pDC, glyphs[i], rectButton,
                                      states[i] == 1 ? CQVTPMenuGlyphs::ImageWhite
                                                     : pTheme->GetMenuItemImageState(NULL, FALSE));
    }
    pTheme->OnDrawSeparator(pDC, &bar, CRect(x, rect.top + 3, x + 6, rect.bottom - 3), TRUE);
}

void CCanvasWnd::OnPaint()
{
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CQVTPVisualManagerVS2012* pTheme = Theme();
    CRect client;
    GetClientRect(client);
    dc.FillRect(client, &qvtpGlobalData.BrushBarFace);

    // A menu bar with "View" open, a toolbar under it.
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    const LPCTSTR menus[] = {_T("File"), _T("Edit"), _T("View"), _T("Help")};
    for (int i = 0; i < 4; i++)
    {
        CRect rectItem(8 + i * 52, 4, 8 + i * 52 + 48, 26);
        if (i == 2)
        {
            dc.Draw3dRect(rectItem, pTheme->ColorMenuBorder, pTheme->ColorMenuBorder);
            CRect inner = rectItem;
            // The bottom edge is not deflated, so the light fill also covers the lower border line
            // just drawn around the open item.
            inner.DeflateRect(1, 1, 1, 0);
            dc.FillRect(inner, &pTheme->BrushMenuLight);
        }
        else if (i == 1)
            dc.FillSolidRect(rectItem, pTheme->ColorHighlight);
        Text(&dc, rectItem, menus[i], qvtpGlobalData.ColorBarText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    dc.SelectObject(pOldFont);
    // Left edge 112 is that of "View" (8 + 2 * 52), and top 25 shares the last row of the menu
    // items, which span 4..26.
    DrawMenu(&dc, CRect(112, 25, 262, 140));
    DrawToolBar(&dc, CRect(280, 4, 460, 30));

    DrawPane(&dc, CRect(280, 40, 560, 110), _T("Solution Explorer"), TRUE);
    DrawPane(&dc, CRect(280, 120, 560, 190), _T("Output"), FALSE);

    // Auto-hide buttons docked at the bottom: one active.
    for (int i = 0; i < 2; i++)
    {
        CQVTPAutoHideButton button;
        button.m_dwAlignment = 0x8000;
        button.m_bActive = i == 0;
        const CRect rect(12 + i * 90, 150, 96 + i * 90, 172);
        pTheme->OnDrawAutoHideButtonBorder(&dc, rect.left, rect.top, rect.right, rect.bottom, 1, 0, 1, 1, &button);
        CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
        // The label rectangle stops six rows short of the button's bottom, so the text is centred
        // above the docked edge.
        Text(&dc, CRect(rect.left, rect.top, rect.right, rect.bottom - 6), i == 0 ? _T("Toolbox") : _T("Errors"),
             pTheme->GetAutoHideButtonTextColor(&button), DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        dc.SelectObject(pOld);
    }
}

// A tab page: the control background.
class CPageWnd : public CWnd
{
public:
    // The page's only painting. Its window class is registered without a background brush, so
    // without this handler nothing would fill the page.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rect;
        GetClientRect(rect);
        pDC->FillRect(rect, &Theme()->ControlBackBrush);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPageWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CShowcaseDlg : public CQVTPDialog
{
public:
    CCanvasWnd m_canvas;
    CQVTPTabWnd m_docTabs, m_paneTabs;
    // Pages 0 to 2 belong to the document tabs and 3 to 5 to the pane tabs.
    CPageWnd m_pages[6];
};

// A dialog template built in memory. Windows reads the menu, class and title directly after
// DLGTEMPLATE, so the order of the fields must not change. Zero in menu and cls means no menu and
// the standard dialog class.
struct DialogTemplate
{
    DLGTEMPLATE dlg;
    WORD menu, cls;
    WCHAR title[32];
};
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 2 ? atoi(argv[2]) : 1;
    CQVTPVisualManagerVS2012::SetStyle(style);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    static DialogTemplate tmpl = {};
    // WS_VISIBLE is left out so the dialog stays hidden until its children are in place and
    // ShowWindow is called.
    tmpl.dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CONTEXTHELP;
    // Sizes here are dialog units, not pixels, which is why the client rectangle is read back
    // before the children are laid out.
    tmpl.dlg.cx = 390;
    tmpl.dlg.cy = 240;
    wcscpy(tmpl.title, L"VS2012 - Station");

    CShowcaseDlg dlg;
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.CreateIndirect(&tmpl.dlg, NULL))
        return 1;
    CRect client;
    dlg.GetClientRect(client);
    dlg.m_canvas.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, client.right, 200), &dlg,
                        100);

    // Document tabs of the focused group (tabs on top) and pane tabs at the bottom.
    dlg.m_docTabs.Create(0, CRect(8, 205, 330, client.bottom - 8), &dlg, 101, CQVTPBaseTabWnd::LOCATION_TOP);
    // No MDI frame exists here to set these flags, so the focused-group look is set by hand.
    dlg.m_docTabs.m_bMDITabsMode = TRUE;
    dlg.m_docTabs.m_bIsActiveInMDITabGroup = dlg.m_docTabs.m_bMDIFocused = TRUE;
    dlg.m_paneTabs.Create(0, CRect(340, 205, client.right - 8, client.bottom - 8), &dlg, 102,
                          CQVTPBaseTabWnd::LOCATION_BOTTOM);
    const LPCTSTR docs[] = {_T("Channel 1"), _T("Channel 2"), _T("Report")};
    const LPCTSTR panes[] = {_T("Output"), _T("Errors"), _T("Find")};
    for (int i = 0; i < 3; i++)
    {
        // Each page must exist before AddTab receives it, and is a child of the tab window that
        // will show it.
        dlg.m_pages[i].Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 10, 10), &dlg.m_docTabs, 200 + i);
        dlg.m_docTabs.AddTab(&dlg.m_pages[i], docs[i]);
        dlg.m_pages[3 + i].Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 10, 10), &dlg.m_paneTabs,
                                  210 + i);
        dlg.m_paneTabs.AddTab(&dlg.m_pages[3 + i], panes[i]);
    }
    dlg.m_docTabs.SetActiveTab(0);
    // Stages a hovered second tab next to the active first one, without a mouse.
    dlg.m_docTabs.m_iHighlighted = 1;
    dlg.m_paneTabs.SetActiveTab(0);

    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();
    // Without a window manager the dialog may not be told it is active: show the active frame.
    Theme()->OnNcActivate(&dlg, TRUE);

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        // PeekMessage returns when the queue is empty; GetMessage would block there and the
        // deadline would not be checked.
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    // Windows go before the theme, since their painting asks for it.
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
