// The outlook bar's tab window: page buttons stacked around the active page (classic look)
// or, in toolbar mode, caption, page, splitter, page buttons and the page toolbar.
#include "QVTPOutlookBar.h"

#include "QVTPBarsSupport.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <afxframe.h>

#include <algorithm>
#include <cmath>

// Lays out, paints and runs a stack of page buttons with one page showing. RecalcLayout is the
// centre: it gives each tab its rectangle, places the page, and leaves an empty rectangle for a
// button without room, which RebuildToolBar reads as a page for the toolbar. Painting, hit tests
// and the splitter drag work from those stored rectangles, so a change of mode, count or active
// tab must be followed by a new layout. SetActiveTab switches pages, animated when a mouse press
// caused it. The mode is asked of the parent bar and is not kept here.
IMPLEMENT_DYNCREATE(CQVTPOutlookSrcrollButton, CQVTPButton)
IMPLEMENT_DYNCREATE(CQVTPOutlookWnd, CQVTPBaseTabWnd)

BOOL CQVTPOutlookWnd::AnimationEnabled = FALSE;

namespace
{
// Pixels the buttons and the old page move or shrink in one frame of AnimatePageSwitch; it also
// sets the number of frames.
const int kAnimationStep = 30;
// What the page toolbar keeps of a toolbar's style: no gripper, no borders.
const DWORD kBarStyleMask = 0xFFBFF0FF;
} // namespace

// ---- scroll buttons -----------------------------------------------------------------------------

void CQVTPOutlookSrcrollButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CRect rect = rectClient;
    COLORREF clrText = qvtpGlobalData.ColorBarText;
    CQVTPVisualManager::GetInstance()->OnFillOutlookPageButton(pDC, rect, IsHighlighted(), IsPressed(), clrText);
}

void CQVTPOutlookSrcrollButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT /*uiState*/)
{
    CQVTPVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(pDC, rectClient, IsHighlighted(), IsPressed());
}

// ---- the window ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPOutlookWnd, CQVTPBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPOutlookWnd::OnPrintClient)
    ON_COMMAND(CQVTPOutlookWnd::CmdShowMore, &CQVTPOutlookWnd::OnShowMore)
    ON_COMMAND(CQVTPOutlookWnd::CmdShowFewer, &CQVTPOutlookWnd::OnShowFewer)
    ON_COMMAND(CQVTPOutlookWnd::CmdOptions, &CQVTPOutlookWnd::OnShowOptions)
    ON_UPDATE_COMMAND_UI(CQVTPOutlookWnd::CmdShowMore, &CQVTPOutlookWnd::OnUpdateShowMore)
    ON_UPDATE_COMMAND_UI(CQVTPOutlookWnd::CmdShowFewer, &CQVTPOutlookWnd::OnUpdateShowFewer)
END_MESSAGE_MAP()

CQVTPOutlookWnd::CQVTPOutlookWnd()
{
    // Base tab window's setting, turned off for the page buttons.
    m_bEnableTabSwap = FALSE;
    // Zero means no image size is known yet; RecalcLayout and RebuildToolBar then fall back to 16
    // pixels.
    m_sizeImage = CSize(0, 0);
}

CQVTPOutlookWnd::~CQVTPOutlookWnd() {}

// OnCreate runs inside CWnd::Create, so the scroll buttons and the page toolbar already exist when
// the tab height is set. A size message that arrives while the height is still 0 is ignored by
// RecalcLayout.
BOOL CQVTPOutlookWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(NULL, _T(""), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    SetTabsHeight();
    m_bHighLightTabs = TRUE;
    return TRUE;
}

int CQVTPOutlookWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CQVTPBaseTabWnd::OnCreate(lpcs) == -1)
        return -1;
    // Both scroll buttons start with an empty rectangle; RecalcLayout places them and
    // ShowScrollButtons shows or hides them. They share the id -1, so OnCommand tells them apart
    // by window handle.
    for (CQVTPOutlookSrcrollButton* pButton : {&m_btnUp, &m_btnDown})
    {
        if (!pButton->Create(_T(""), WS_CHILD, CRect(0, 0, 0, 0), this, (UINT)-1))
            return -1;
        pButton->SetStdImage(pButton == &m_btnUp ? kGlyphUp : kGlyphDown);
        pButton->SetAutoRepeatDelay(100);
    }
    // Created in either mode but left hidden. RecalcLayout shows it once the parent bar is in
    // toolbar mode, and a failure here makes the whole window's creation fail.
    if (!m_wndToolBar.CreateToolBarEx(this, TBSTYLE_FLAT, 0x50402808, CRect(0, 0, 0, 0), ToolBarID))
        return -1;
    // The toolbar needs its way back to this window before RebuildToolBar first fills it.
    m_wndToolBar.m_pOutlookWnd = this;
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & kBarStyleMask);
    m_wndToolBar.ShowWindow(SW_HIDE);
    return 0;
}

void CQVTPOutlookWnd::OnSize(UINT nType, int cx, int cy)
{
    CQVTPWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Returns NULL when the parent is not an outlook bar, so callers must test the result.
// IsToolbarMode then answers FALSE and the window behaves in the classic way.
CQVTPOutlookBar* CQVTPOutlookWnd::GetOutlookBar() const
{
    return DYNAMIC_DOWNCAST(CQVTPOutlookBar, GetParent());
}

BOOL CQVTPOutlookWnd::IsToolbarMode() const
{
    const CQVTPOutlookBar* pBar = GetOutlookBar();
    return pBar != NULL && pBar->IsToolbarMode();
}

// ---- layout -------------------------------------------------------------------------------------

void CQVTPOutlookWnd::RecalcExplicit()
{
    m_bExplicitChange = TRUE;
    RecalcLayout();
    m_bExplicitChange = FALSE;
}

// The count may go past the limit here; RecalcLayout cuts it back to the visible pages and to the
// room there is.
void CQVTPOutlookWnd::ShowMoreButtons()
{
    m_nVisibleButtons++;
    RecalcExplicit();
}

// Expects a count above 0, since RecalcLayout takes -1 to mean that as many pages as fit get a
// button.
void CQVTPOutlookWnd::ShowFewerButtons()
{
    m_nVisibleButtons--;
    RecalcExplicit();
}

// Works out the rectangles in order: toolbar height, caption and splitter, tab buttons with the
// page between or above them, then scroll buttons. Only after that are the page windows moved and
// the toolbar rebuilt, because both read the results. It is safe to call early: without a window
// or a tab height it does nothing.
void CQVTPOutlookWnd::RecalcLayout()
{
    const int h = m_nTabsHeight;
    // The height is a divisor further down, so 0 must leave here.
    if (GetSafeHwnd() == NULL || h == 0)
        return;
    const BOOL bToolbarMode = IsToolbarMode();
    int t = 0;
    if (bToolbarMode)
    {
        int cyIcon = 0;
        int cx = 0;
        if (m_imagesPages.GetSafeHandle() != NULL && m_imagesPages.GetImageCount() > 0)
            ::ImageList_GetIconSize(m_imagesPages.GetSafeHandle(), &cx, &cyIcon);
        else
            cyIcon = m_sizeImage.cy;
        if (cyIcon == 0)
            cyIcon = 16;
        // The toolbar strip is the icon height plus padding, and only the padding is scaled here.
        // A 16 pixel icon gives 16 + 12 = 28; with a scale factor of 1.5 it gives 16 + 18 = 34.
        int nExtra = 12;
        if (qvtpGlobalData.IsImageScalingOn)
            nExtra = (int)std::lround(12 * qvtpGlobalData.GetImageScaleFactor());
        t = cyIcon + nExtra;
    }
    // A scroll button held down would keep its mouse capture while it is moved or hidden, so any
    // such mode is ended first.
    for (CWnd* pButton : {(CWnd*)&m_btnUp, (CWnd*)&m_btnDown})
        if (pButton->GetSafeHwnd() != NULL)
            pButton->SendMessage(WM_CANCELMODE);

    CRect rectClient;
    GetClientRect(rectClient);
    // One pixel more than the border is kept free, which leaves room for the rectangles below that
    // run one pixel past this one.
    rectClient.DeflateRect(m_nOutlookBorder + 1, m_nOutlookBorder + 1);
    m_rectPage = rectClient;
    const int n = GetVisibleTabsNum();
    // Empty rectangles are how painting, the cursor and the mouse code know there is no caption or
    // splitter, so they are cleared before either mode fills them.
    m_rectCaption.SetRectEmpty();
    m_rectSplitter.SetRectEmpty();

    if (!bToolbarMode)
    {
        if (n > 1 || !m_bHideSingleTab)
            m_rectPage.DeflateRect(0, 1);
    }
    else
    {
        // -1 stands for a count not chosen yet and starts with all visible pages; a count left too
        // high by hidden or removed pages is cut the same way.
        if (m_nVisibleButtons == -1 || m_nVisibleButtons > n)
            m_nVisibleButtons = n;
        // Dividing by twice the button height lets the buttons take at most about half the height,
        // so the page keeps the rest. With a height of 400, buttons of 24 and a strip of 28: (400
        // - 24 - 28) / 48 = 7. In a very small window the result can be negative, which is why the
        // shown count is also held at 0 or above.
        m_nMaxVisibleButtons = std::min(n, (int)((rectClient.bottom - h - rectClient.top - t) / (2 * h)));
        // The count keeps what is shown: no more buttons than there is room for.
        m_nVisibleButtons = std::max(0, std::min(m_nVisibleButtons, m_nMaxVisibleButtons));
        const int nShown = m_nVisibleButtons;
        if (m_bCaption)
        {
            CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
            const int nText = pTheme->UseFlatCaptionMetrics() ? qvtpGlobalData.LargeTextHeight : qvtpGlobalData.TextHeight;
            m_rectCaption = rectClient;
            m_rectCaption.bottom = m_rectCaption.top + nText + 2 * qvtpGlobalData.TextMargin;
            // The caption's bottom is fixed first, so these 3 pixels come off its own height and
            // form a gap above it. Without a caption the page starts after the same gap.
            m_rectCaption.top += 3;
        }
        m_rectSplitter = rectClient;
        // Counted up from the bottom: with a bottom of 400, three buttons of 24 and a strip of 28,
        // the splitter ends at 400 - (72 + 28) = 300. The page ends where the splitter begins.
        m_rectSplitter.bottom = rectClient.bottom - (h * nShown + t);
        m_rectSplitter.top = m_rectSplitter.bottom - CQVTPVisualManager::GetInstance()->GetOutlookBarSplitterHeight();
        m_rectPage.top = m_bCaption ? m_rectCaption.bottom : rectClient.top + 3;
        m_rectPage.bottom = m_rectSplitter.top;
    }

    // A single page whose button is hidden takes the whole client: no room is kept for it.
    const BOOL bButtonsShown = bToolbarMode || n > 1 || !m_bHideSingleTab;
    // In toolbar mode the buttons follow the splitter; in classic mode they start at the top and
    // the page is fitted in after the active one.
    int y = bToolbarMode ? m_rectSplitter.bottom : m_rectPage.top;
    CRect rectUp, rectDown;
    for (int i = 0; i < m_tabs.size(); i++)
    {
        CQVTPTabInfo& tab = m_tabs[i];
        // Cleared first so that hidden pages keep no stale rectangle that a hit test could find.
        tab.rect.SetRectEmpty();
        if (!tab.bVisible || !bButtonsShown)
            continue;
        CRect rect(rectClient.left, y, rectClient.right + 1, y + h);
        if (bToolbarMode)
        {
            // A button that starts in the toolbar's strip has no room: its page goes there.
            if (y >= rectClient.bottom - t)
                rect.SetRectEmpty();
            tab.rect = rect;
            y += h;
            continue;
        }
        tab.rect = rect;
        if (m_bScrollButtons)
        {
            // The up button is a square at the right end of the active page's button, and the down
            // button sits on the first visible button after it. The test for an empty rectangle
            // keeps later buttons from taking it over.
            if (i == m_nActiveTab)
                rectUp.SetRect(rect.right - h, rect.top, rect.right, rect.bottom);
            else if (m_nActiveTab >= 0 && rectDown.IsRectEmpty() && i > m_nActiveTab)
                rectDown.SetRect(rect.right - h, rect.top, rect.right, rect.bottom);
        }
        if (i == m_nActiveTab)
        {
            // The page fills what the buttons below leave. With a client from 0 to 400, buttons of
            // 24 and the second of four pages active, the buttons start at 1 and 25, the page runs
            // from 49 to 400 - 48 = 352, and the other two start at 353 and 377.
            m_rectPage.top = y + h;
            int nBelow = 0;
            for (int k = i + 1; k < m_tabs.size(); k++)
                if (m_tabs[k].bVisible)
                    nBelow++;
            m_rectPage.bottom = rectClient.bottom - h * nBelow;
            y = m_rectPage.bottom + 1;
        }
        else
            y += h;
    }
    int iLast = -1;
    GetLastVisibleTab(iLast);
    // With the last page active there is no button below to carry the down button, so the page
    // gives up one button height and the down button goes to the bottom right corner. DoPaint
    // fills the rest of that strip.
    if (!bToolbarMode && bButtonsShown && m_bScrollButtons && iLast >= 0 && iLast == m_nActiveTab)
    {
        m_rectPage.bottom -= h;
        rectDown.SetRect(rectClient.right - h, rectClient.bottom - h, rectClient.right, rectClient.bottom);
    }
    if (m_btnUp.GetSafeHwnd() != NULL && m_bScrollButtons && !bToolbarMode)
    {
        // A rectangle that was never set is empty, so its button shrinks to nothing.
        m_btnUp.SetWindowPos(NULL, rectUp.left, rectUp.top, rectUp.Width(), rectUp.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        m_btnDown.SetWindowPos(NULL, rectDown.left, rectDown.top, rectDown.Width(), rectDown.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Must come after the last change to the page rectangle and before the redraw, so that the
    // pages are painted in their new place.
    MovePages();

    if (n == 0 && !bToolbarMode)
    {
        if (m_wndToolBar.GetSafeHwnd() != NULL)
            m_wndToolBar.ShowWindow(SW_HIDE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return;
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    if (bToolbarMode)
    {
        m_wndToolBar.SetWindowPos(NULL, rectClient.left, rectClient.bottom - t, rectClient.Width(), t,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The rebuild depends on the tab rectangles from this pass, as it takes the pages whose
        // rectangle is empty.
        RebuildToolBar();
        return;
    }
    m_wndToolBar.ShowWindow(SW_HIDE);
    m_btnUp.RedrawWindow();
    m_btnDown.RedrawWindow();
    if (GetParent() != NULL)
        GetParent()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME);
}

// Gives each visible page the same rectangle, also the inactive ones, so a later switch finds them
// at the right size. Showing and hiding is left to SetActiveTab.
void CQVTPOutlookWnd::MovePages()
{
    for (int i = 0; i < m_tabs.size(); i++)
    {
        CQVTPTabInfo& tab = m_tabs[i];
        if (!tab.bVisible || tab.pWnd == NULL || tab.pWnd->GetSafeHwnd() == NULL)
            continue;
        // A page, bare or wrapped, takes the size from here without laying itself out as a bar.
        CQVTPOutlookBarPane* pPage = DYNAMIC_DOWNCAST(CQVTPOutlookBarPane, GetTabWndNoWrapper(i));
        // The old flag is put back afterwards and not simply cleared, so a caller that had already
        // set it keeps its setting.
        const BOOL bOld = pPage != NULL ? pPage->m_bDontAdjustLayout : FALSE;
        if (pPage != NULL)
        {
            pPage->m_bDontAdjustLayout = TRUE;
            pPage->m_hRecentOutlookWnd = GetSafeHwnd();
        }
        tab.pWnd->SetWindowPos(NULL, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        if (pPage != NULL)
            pPage->m_bDontAdjustLayout = bOld;
    }
}

// Toolbar mode has no scroll buttons, so a request to show them is turned into hiding. The wish is
// stored even before the buttons exist, and the layout is redone only if the shown state changed;
// a mere change of the enabled states just redraws the buttons.
void CQVTPOutlookWnd::ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown)
{
    if (IsToolbarMode())
        bShow = FALSE;
    // Both sides are reduced to 0 or 1, since two BOOL values can both be true and still differ as
    // numbers.
    const BOOL bChanged = !!bShow != !!m_bScrollButtons;
    m_bScrollButtons = bShow;
    if (m_btnUp.GetSafeHwnd() == NULL)
        return;
    if (bShow)
    {
        // Glyph state 1 is the grey look of a disabled glyph.
        m_btnUp.EnableWindow(bEnableUp);
        m_btnUp.SetStdImage(kGlyphUp, bEnableUp ? CQVTPMenuGlyphs::ImageBlack : CQVTPMenuGlyphs::ImageGray);
        m_btnDown.EnableWindow(bEnableDown);
        m_btnDown.SetStdImage(kGlyphDown, bEnableDown ? CQVTPMenuGlyphs::ImageBlack : CQVTPMenuGlyphs::ImageGray);
        m_btnUp.ShowWindow(SW_SHOWNOACTIVATE);
        m_btnDown.ShowWindow(SW_SHOWNOACTIVATE);
    }
    else
    {
        m_btnUp.ShowWindow(SW_HIDE);
        m_btnDown.ShowWindow(SW_HIDE);
    }
    m_btnUp.RedrawWindow();
    m_btnDown.RedrawWindow();
    if (bChanged)
        RecalcLayout();
}

// Fills the toolbar afresh with the visible pages that got no button in the last layout. With five
// pages and three buttons shown, pages 3 and 4 become toolbar buttons 0 and 1, and the map holds 0
// to 3 and 1 to 4. Old buttons and map entries go first, as the indexes start again.
void CQVTPOutlookWnd::RebuildToolBar()
{
    if (!IsToolbarMode() || m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    m_wndToolBar.RemoveAllButtons();
    m_wndToolBar.m_PageMap.clear();

    CSize sizeImage = m_sizeImage;
    const BOOL bPageIcons = m_imagesPages.GetSafeHandle() != NULL && m_imagesPages.GetImageCount() > 0;
    if (bPageIcons)
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_imagesPages.GetSafeHandle(), &cx, &cy);
        sizeImage = CSize(cx, cy);
    }
    // One missing dimension is enough to replace both, so the image strip never gets a zero size.
    if (sizeImage.cx == 0 || sizeImage.cy == 0)
        sizeImage = CSize(16, 16);
    // Each button is 6 wider and 14 higher than its image: 16 x 16 gives 22 x 30.
    m_wndToolBar.SetLockedSizes(sizeImage + CSize(6, 14), sizeImage);
    CQVTPToolBarImages* pImages = m_wndToolBar.GetLockedImages();
    pImages->ResetStrip();
    pImages->SetImageSize(sizeImage);

    CQVTPOutlookCustomizeButton* pChevron = new CQVTPOutlookCustomizeButton;
    // The chevron goes in first, and each page button is then inserted at the count less one, just
    // in front of it. It therefore stays last and the page buttons keep the order of the tabs.
    m_wndToolBar.InsertButton(pChevron);
    m_wndToolBar.m_pCustomizeBtn = pChevron;

    int k = 0;
    for (int i = 0; i < m_tabs.size(); i++)
    {
        const CQVTPTabInfo& tab = m_tabs[i];
        // A tab that has a rectangle already shows as a full button and must not appear twice.
        if (!tab.bVisible || !tab.rect.IsRectEmpty())
            continue;
        HICON hIcon = NULL;
        BOOL bDestroy = FALSE;
        // The bar's own page images win over the tab's icon, and that over the tab image list.
        // Icons extracted from an image list are new handles and are destroyed below; the tab's
        // display icon is not created here and is left alone.
        if (bPageIcons && tab.nImage >= 0)
        {
            hIcon = m_imagesPages.ExtractIcon(tab.nImage);
            bDestroy = TRUE;
        }
        else if (tab.hIcon != NULL)
            hIcon = GetTabDisplayIcon(i);
        else if (m_hImageList != NULL && tab.nImage >= 0)
        {
            hIcon = ::ImageList_GetIcon(m_hImageList, tab.nImage, ILD_NORMAL);
            bDestroy = TRUE;
        }
        int iImage = -1;
        if (hIcon != NULL)
            iImage = pImages->AppendIcon(hIcon, m_bIconsAlpha);
        if (bDestroy && hIcon != NULL)
            ::DestroyIcon(hIcon);
        // Commands run on from FirstPageCmd by position among the overflow pages, not by tab
        // index; the map leads back to the tab.
        CQVTPToolbarButton* pButton =
            new CQVTPToolbarButton(CQVTPOutlookBarToolBar::FirstPageCmd + k, iImage >= 0 ? iImage : k, tab.label);
        const int iIndex = m_wndToolBar.InsertButton(pButton, m_wndToolBar.GetCount() - 1);
        m_wndToolBar.m_PageMap[iIndex] = i;
        k++;
    }
    // The chevron ends the bar: the map counts the buttons in front of it.
    m_wndToolBar.ArrangeButtons();
    m_wndToolBar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- the tab window's queries ---------------------------------------------------------------------

void CQVTPOutlookWnd::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_tabs.size(); i++)
    {
        const CRect& rect = m_tabs[i].rect;
        if (!m_tabs[i].bVisible || rect.IsRectEmpty())
            continue;
        if (bFirst)
        {
            rectTop = rect;
            bFirst = FALSE;
        }
        else if (rect.top == rectTop.bottom && rectBottom.IsRectEmpty())
            rectTop.bottom = rect.bottom;
        else if (rectBottom.IsRectEmpty())
            rectBottom = rect;
        else
            rectBottom.UnionRect(rectBottom, rect);
    }
    if (!rectTop.IsRectEmpty())
        ClientToScreen(rectTop);
    if (!rectBottom.IsRectEmpty())
        ClientToScreen(rectBottom);
}

// Takes a client point and converts it, because GetTabArea answers in screen coordinates.
BOOL CQVTPOutlookWnd::IsPtInTabArea(CPoint pt) const
{
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    ClientToScreen(&pt);
    return rectTop.PtInRect(pt) || rectBottom.PtInRect(pt);
}

// NULL means that the point is on a page button; anywhere else the parent window is returned.
CWnd* CQVTPOutlookWnd::HitTestTabButton(CPoint point)
{
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible && m_tabs[i].rect.PtInRect(point))
            return NULL;
    return GetParent();
}

BOOL CQVTPOutlookWnd::DetachTab(int nMethod, int iTab, BOOL bHide)
{
    // Pages of the toolbar mode stay where they are.
    if (IsToolbarMode())
        return FALSE;
    // Pulling one page out never takes the others: the page left behind stays a page of the
    // bar instead of standing in the bar's place as a tab window hiding its only tab would.
    const HWND hSelf = m_hWnd;
    const BOOL bHideSingleTab = m_bHideSingleTab;
    m_bHideSingleTab = FALSE;
    const BOOL bDetached = CQVTPBaseTabWnd::DetachTab(nMethod, iTab, bHide);
    if (::IsWindow(hSelf) && CWnd::FromHandlePermanent(hSelf) == this)
    {
        m_bHideSingleTab = bHideSingleTab;
        if (bDetached)
            RecalcLayout();
    }
    return bDetached;
}

// The button is built from the drag data only to learn its type and is deleted at once. While an
// outlook button is dragged over another page's button, that page becomes active, so the drop can
// go on to it.
DROPEFFECT CQVTPOutlookWnd::OnToolbarButtonCommand(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CQVTPToolbarButton* pButton = pDataObject != NULL ? CQVTPToolbarButton::CreateFromDataObject(pDataObject) : NULL;
    if (pButton == NULL)
        return DROPEFFECT_NONE;
    const BOOL bOutlook = pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton));
    delete pButton;
    if (!bOutlook)
        return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    if (iTab >= 0 && iTab != m_nActiveTab)
        SetActiveTab(iTab);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---- switching pages ------------------------------------------------------------------------------

BOOL CQVTPOutlookWnd::SetActiveTab(int iTab)
{
    if (!Valid(iTab) || iTab == m_nActiveTab || FireChangingActiveTab(iTab))
        return FALSE;
    const int iOld = m_nActiveTab;
    CWnd* pOld = GetActiveWnd();
    CQVTPOutlookBar* pBar = GetOutlookBar();
    // Highlighted and pressed agree only during the base call in OnLButtonDown, which sets the
    // pressed tab just for that time. Switches made by code or by dragging are therefore not
    // animated.
    const BOOL bAnimate = AnimationEnabled && m_iHighlighted == m_iPressed && m_iHighlighted != -1 &&
                          !IsToolbarMode() && pBar != NULL && pBar->CanAnimatePage(iTab) && iOld >= 0 &&
                          GetSafeHwnd() != NULL && IsWindowVisible();

    m_nActiveTab = iTab;
    CWnd* pNew = GetActiveWnd();
    if (bAnimate && AnimatePageSwitch(iOld, iTab))
    {
        if (pOld != NULL && pOld->GetSafeHwnd() != NULL)
            pOld->ShowWindow(SW_HIDE);
        // The animation has shifted the stored button rectangles, and this layout puts them right
        // before the new page is shown.
        RecalcLayout();
        if (pBar != NULL)
            pBar->OnAfterAnimation(iTab);
        if (pNew != NULL && pNew->GetSafeHwnd() != NULL)
        {
            pNew->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            pNew->BringWindowToTop();
            pNew->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
    }
    else
    {
        if (pOld != NULL && pOld->GetSafeHwnd() != NULL)
            pOld->ShowWindow(SW_HIDE);
        RecalcLayout();
        if (pNew != NULL && pNew->GetSafeHwnd() != NULL)
        {
            pNew->ShowWindow(SW_SHOW);
            pNew->BringWindowToTop();
            // One pixel wider and back: the page lays itself out again, the dock manager
            // takes no notice.
            const BOOL bRestoring = CQVTPDockManager::RestoringLayout;
            CQVTPDockManager::RestoringLayout = TRUE;
            CRect rect;
            pNew->GetWindowRect(rect);
            const UINT uFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
            pNew->SetWindowPos(NULL, 0, 0, rect.Width() + 1, rect.Height(), uFlags);
            pNew->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), uFlags);
            CQVTPDockManager::RestoringLayout = bRestoring;
        }
    }

    if (pBar != NULL && pBar->GetTabbedOption())
    {
        pBar->SetWindowText(m_tabs[iTab].label);
        CWnd* pFrameToRedraw = pBar->IsFloating() ? (CWnd*)pBar->GetParentMiniFrame() : (CWnd*)pBar;
        if (pFrameToRedraw != NULL && pFrameToRedraw->GetSafeHwnd() != NULL)
            pFrameToRedraw->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
    // The first activation, with no page before it, does not take the focus. A view is activated
    // through its frame, so that the frame knows its active view; other windows get the focus
    // directly.
    if (iOld >= 0 && pNew != NULL && pNew->GetSafeHwnd() != NULL)
    {
        CView* pView = DYNAMIC_DOWNCAST(CView, pNew);
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, QVTPFindOwnerFrame(this));
        if (pView != NULL)
        {
            if (pFrame != NULL)
                pFrame->SetActiveView(pView);
        }
        else
            pNew->SetFocus();
    }
    return TRUE;
}

// Slides the buttons between the two pages while the old page shrinks, and blocks the thread until
// done. FALSE means there was no old page window and the caller must switch the plain way. The tab
// rectangles are changed for good, so a RecalcLayout must follow.
BOOL CQVTPOutlookWnd::AnimatePageSwitch(int iOld, int iNew)
{
    CWnd* pOld = GetTabWnd(iOld);
    if (pOld == NULL || pOld->GetSafeHwnd() == NULL)
        return FALSE;
    const BOOL bUp = iNew < iOld;
    CRect rectOld;
    pOld->GetWindowRect(rectOld);
    ScreenToClient(rectOld);
    // Whole steps only: a page 310 high gives 10 frames, about 100 ms of sleeping, and one under
    // 30 gives none but still counts as done.
    const int nSteps = std::abs(rectOld.Height() / kAnimationStep);
    const BOOL bScroll = m_bScrollButtons;
    if (bScroll)
    {
        m_btnUp.ShowWindow(SW_HIDE);
        m_btnDown.ShowWindow(SW_HIDE);
    }
    // The range leaves out the upper page's button, which keeps its place. Between pages 1 and 3,
    // buttons 2 and 3 move in either direction.
    const int iFirst = std::min(iOld, iNew) + 1;
    const int iLast = std::max(iOld, iNew);
    // The buttons are drawn straight over the page windows, which clipping of children would
    // prevent. The style is put back after the last frame.
    ModifyStyle(WS_CLIPCHILDREN, 0);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);
    for (int nStep = 0; nStep < nSteps; nStep++)
    {
        // The buttons between the pages travel towards the old page's side.
        const int dy = bUp ? kAnimationStep : -kAnimationStep;
        for (int i = iFirst; i <= iLast; i++)
            if (m_tabs[i].bVisible && !m_tabs[i].rect.IsRectEmpty())
            {
                CRect rectBefore = m_tabs[i].rect;
                m_tabs[i].rect.OffsetRect(0, dy);
                // Wipes the button's old place before it is drawn at the new one.
                dc.FillRect(rectBefore, &qvtpGlobalData.BrushBarFace);
                DrawPageButton(&dc, i, FALSE);
            }
        rectOld.bottom -= kAnimationStep;
        if (!bUp)
            rectOld.OffsetRect(0, kAnimationStep);
        if (rectOld.Height() > 0)
            pOld->SetWindowPos(NULL, rectOld.left, rectOld.top, rectOld.Width(), rectOld.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        ::Sleep(10);
    }
    dc.SelectObject(pOldFont);
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (bScroll)
    {
        m_btnUp.ShowWindow(SW_SHOWNOACTIVATE);
        m_btnDown.ShowWindow(SW_SHOWNOACTIVATE);
    }
    return TRUE;
}

// ---- mouse --------------------------------------------------------------------------------------

void CQVTPOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsToolbarMode() && m_rectSplitter.PtInRect(point))
    {
        m_bDraggingSplitter = TRUE;
        SetCapture();
        return;
    }
    m_iPressed = GetTabFromPoint(point);
    CQVTPBaseTabWnd::OnLButtonDown(nFlags, point);
    m_iPressed = -1;
}

void CQVTPOutlookWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDraggingSplitter)
    {
        CQVTPBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int h = m_nTabsHeight;
    if (h <= 0)
        return;
    // Counts whole button heights from the splitter's top, upwards positive. With the splitter at
    // 297, the mouse at 240 and buttons of 24, 57 / 24 adds 2 buttons; less than one height in
    // either direction changes nothing.
    const int nDelta = (m_rectSplitter.top - point.y) / h;
    if (nDelta == 0 || m_nVisibleButtons == -1)
        return;
    const int nNew = std::max(0, std::min(m_nVisibleButtons + nDelta, GetVisibleTabsNum()));
    if (nNew == m_nVisibleButtons)
        return;
    m_nVisibleButtons = nNew;
    RecalcExplicit();
    // The cursor rides on the splitter.
    CPoint ptCursor(point.x, m_rectSplitter.CenterPoint().y);
    ClientToScreen(&ptCursor);
    ::SetCursorPos(ptCursor.x, ptCursor.y);
}

void CQVTPOutlookWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDraggingSplitter)
    {
        // Cleared before the capture is released, so that messages sent by the release find no
        // drag running.
        m_bDraggingSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }
    CQVTPBaseTabWnd::OnLButtonUp(nFlags, point);
}

// Ends a drag when the system or another window cancels it. The button count reached so far stays.
void CQVTPOutlookWnd::OnCancelMode()
{
    CQVTPBaseTabWnd::OnCancelMode();
    if (m_bDraggingSplitter)
    {
        m_bDraggingSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
    }
}

BOOL CQVTPOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt = CQVTPBaseTabWnd::GetCursorPosFn();
    ScreenToClient(&pt);
    // The splitter comes before the buttons. The hand is shown over page buttons, except when a
    // single inert page has nothing to switch to.
    if (!m_rectSplitter.IsRectEmpty() && m_rectSplitter.PtInRect(pt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
        return TRUE;
    }
    if (GetTabFromPoint(pt) >= 0 && !(m_tabs.size() <= 1 && m_bSingleTabInert))
    {
        ::SetCursor(qvtpGlobalData.LoadHandCursor());
        return TRUE;
    }
    return CQVTPWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CQVTPOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
    // Menu commands carry no window handle and go on to the base class, which leads to the message
    // map. The scroll buttons share an id, so only the handle identifies them.
    if (hwndFrom != NULL && (hwndFrom == m_btnUp.GetSafeHwnd() || hwndFrom == m_btnDown.GetSafeHwnd()))
    {
        CQVTPOutlookSrcrollButton& button = hwndFrom == m_btnUp.GetSafeHwnd() ? m_btnUp : m_btnDown;
        if (CQVTPOutlookBar* pBar = GetOutlookBar())
            pBar->OnScroll(hwndFrom == m_btnUp.GetSafeHwnd() ? 0 : 1);
        // Scrolling may have reached the end and disabled the button. A disabled window that keeps
        // the focus would swallow the keyboard input, so this window takes it.
        if (!button.IsWindowEnabled())
            SetFocus();
        return TRUE;
    }
    return CQVTPWnd::OnCommand(wParam, lParam);
}

// ---- painting -----------------------------------------------------------------------------------

void CQVTPOutlookWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CQVTPMemDC memDC(dcPaint, this);
    DoPaint(&memDC.GetDC());
}

// Draws into a device context supplied by the caller, and only if the client area was asked for.
LRESULT CQVTPOutlookWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        DoPaint(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// Paints from back to front using the rectangles of the last layout, and changes none of them.
// OnPaint and OnPrintClient share it, so it must not rely on a paint context.
void CQVTPOutlookWnd::DoPaint(CDC* pDC)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPOutlookBar* pBar = GetOutlookBar();
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pTheme->OnFillBarBackground(pDC, pBar, rectClient, rectClient);
    else
        pDC->FillRect(rectClient, &qvtpGlobalData.BrushBarFace);

    if (m_nOutlookBorder > 0)
    {
        CBrush* pOld = pDC->SelectObject(&qvtpGlobalData.BrushBtnFace);
        const int b = m_nOutlookBorder;
        pDC->PatBlt(rectClient.left, rectClient.top, rectClient.Width(), b, PATCOPY);
        pDC->PatBlt(rectClient.left, rectClient.bottom - b, rectClient.Width(), b, PATCOPY);
        pDC->PatBlt(rectClient.left, rectClient.top, b, rectClient.Height(), PATCOPY);
        pDC->PatBlt(rectClient.right - b, rectClient.top, b, rectClient.Height(), PATCOPY);
        pDC->SelectObject(pOld);
        rectClient.DeflateRect(b, b);
    }
    if (m_rectSplitter.IsRectEmpty() && m_bSeparator && !m_rectPage.IsRectEmpty())
    {
        CPen pen(PS_SOLID, 1, qvtpGlobalData.ColorBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(m_rectPage.left - 1, m_rectPage.bottom);
        pDC->LineTo(m_rectPage.right + 1, m_rectPage.bottom);
        // The pen must be out of the device context before it goes out of scope and is deleted.
        pDC->SelectObject(pOldPen);
    }

    CFont* pFont = pBar != NULL && pBar->GetButtonsFont() != NULL ? pBar->GetButtonsFont() : &qvtpGlobalData.FontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetBkMode(TRANSPARENT);
    if (GetVisibleTabsNum() > 1 || !m_bHideSingleTab)
        for (int i = 0; i < m_tabs.size(); i++)
            DrawPageButton(pDC, i, TRUE);

    if (!m_rectCaption.IsRectEmpty())
    {
        pDC->FillRect(m_rectCaption, &qvtpGlobalData.BrushBarFace);
        COLORREF clrText = qvtpGlobalData.ColorBarText;
        pTheme->OnFillOutlookBarCaption(pDC, m_rectCaption, clrText);
        CString strLabel;
        if (Valid(m_nActiveTab))
            strLabel = m_tabs[m_nActiveTab].label;
        CRect rectText = m_rectCaption;
        rectText.DeflateRect(qvtpGlobalData.TextMargin, 0);
        // Replaces the buttons' font for the caption. The font saved before the buttons were drawn
        // is still the one restored at the end.
        pDC->SelectObject(pTheme->UseFlatCaptionMetrics() ? &qvtpGlobalData.FontLarge : &qvtpGlobalData.FontRegular);
        pDC->SetTextColor(clrText);
        pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (m_bDrawFrame)
        pTheme->OnDrawOutlookBarFrame(pDC, rectClient);
    if (!m_rectSplitter.IsRectEmpty())
        pTheme->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
    int iLast = -1;
    GetLastVisibleTab(iLast);
    // Same case as in RecalcLayout: the last page is active and has given up one button height.
    // The strip is filled up to the square at the right, where the down button sits.
    if (!IsToolbarMode() && m_bScrollButtons && iLast >= 0 && iLast == m_nActiveTab && !m_tabs[iLast].rect.IsRectEmpty())
    {
        CRect rectStrip = rectClient;
        rectStrip.top = m_rectPage.bottom;
        rectStrip.right -= m_nTabsHeight;
        pDC->FillRect(rectStrip, &qvtpGlobalData.BrushBarFace);
    }
    pDC->SelectObject(pOldFont);
}

// Draws one button from its stored rectangle; an empty one, for a hidden page or one in the
// toolbar, draws nothing. The animation passes FALSE so that the clicked button does not look
// pressed while it slides. In toolbar mode the active page's button always looks pressed.
void CQVTPOutlookWnd::DrawPageButton(CDC* pDC, int iTab, BOOL bDrawPressed)
{
    CQVTPTabInfo& tab = m_tabs[iTab];
    CRect rect = tab.rect;
    if (rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const BOOL bToolbarMode = IsToolbarMode();
    const BOOL bHighlighted = iTab == m_iHighlighted;
    const BOOL bPressed = (bDrawPressed && iTab == m_iPressed) || (bToolbarMode && iTab == m_nActiveTab);
    COLORREF clrText = qvtpGlobalData.ColorBarText;
    if (!(m_tabs.size() == 1 && m_bSingleTabInert))
    {
        pTheme->OnFillOutlookPageButton(pDC, rect, bHighlighted, bPressed, clrText);
        pTheme->OnDrawOutlookPageButtonBorder(pDC, rect, bHighlighted, bPressed);
    }

    CSize sizeIcon(0, 0);
    if (tab.hIcon != NULL)
        sizeIcon = CSize(qvtpGlobalData.SmallIconWidth, qvtpGlobalData.SmallIconHeight);
    else if (m_hImageList != NULL && tab.nImage >= 0)
        sizeIcon = m_sizeImage;
    // Too narrow a button drops the icon, but the text still starts behind the space it would
    // take.
    if (sizeIcon.cx > 0 && rect.Width() >= sizeIcon.cx + TabImageMargin)
    {
        const int x = rect.left + 4;
        const int y = rect.top + (rect.Height() - sizeIcon.cy) / 2;
        if (tab.hIcon != NULL)
            pDC->DrawState(CPoint(x, y), sizeIcon, GetTabDisplayIcon(iTab), DSS_NORMAL);
        else
            ::ImageList_Draw(m_hImageList, tab.nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
    }

    const BOOL bDetachable = !bToolbarMode && tab.bDetachable;
    CRect rectText = rect;
    // For a button from 0 to 200 with a 16 pixel icon, the text runs from 24 to 192, or to 189 if
    // the page can be detached. The gripper then takes 193 to 196 of what is left.
    rectText.left += sizeIcon.cx + 8;
    rectText.right -= bDetachable ? 11 : 8;
    UINT uFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (!bToolbarMode)
    {
        if (m_nPageButtonTextAlign == TA_RIGHT)
            uFormat |= DT_RIGHT;
        else if (m_nPageButtonTextAlign != TA_LEFT)
            uFormat |= DT_CENTER;
    }
    pDC->SetTextColor(clrText);
    pDC->DrawText(tab.label, rectText, uFormat);

    if (bDetachable)
    {
        CRect rectGripper = rect;
        rectGripper.left = rectText.right;
        rectGripper.DeflateRect(4, 2);
        if (rectGripper.Width() > 0)
            pTheme->OnDrawBarGripper(pDC, rectGripper, TRUE, NULL);
    }
}

// ---- the options dialog -------------------------------------------------------------------------

void CQVTPOutlookWnd::ShowOptionsDialog()
{
    CQVTPOutlookOptionsDlg dlg(*this);
    if (dlg.DoModal() == IDOK)
        RecalcExplicit();
}
