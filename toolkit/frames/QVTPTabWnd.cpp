// The tab window: layout of the strip in nine looks, painting through the theme, activation.
#include "QVTPBaseTabWnd.h"
#include "QVTPToolTipCtrl.h"

#include <commctrl.h>

#include <afxframe.h>

#include "QVTPContextMenuManager.h"
#include "QVTPDragFrameImpl.h"

#include "QVTPGlobalData.h"
#include "QVTPMainClientAreaWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Lays out, paints and drives a strip of tabs above or below the windows it switches between.
// RecalcLayout divides the client area, then AdjustTabs gives the tabs their rectangles and
// AdjustTabsScroll keeps the scroll offset in range. Painting and hit testing read those stored
// rectangles, so a change of height, font or tabs needs a layout before it shows. SetActiveTab
// swaps the windows and notifies the owner. The mouse handlers run one drag at a time, for the
// splitter, the resize edge or a tab, and button up or a cancelled mode ends it.
IMPLEMENT_DYNCREATE(CQVTPTabWnd, CQVTPBaseTabWnd)

namespace
{
const int kTextMargin = 4;
const int kImageMargin = 4;
// Timer of the sliding marker in style 8; OnTimer hands other timer ids to the base class.
const UINT_PTR kMarkerTimer = 1;

// The MDI client whose children a tab strip in MDI tabs mode shows: a tab group's parent, or,
// for the frame's own strip (a sibling of the client), the frame's client.
CWnd* MDIClientOf(const CWnd* pTabWnd)
{
    // MFC's GetParent asserts on an object without a window, so the handle is tested first.
    CWnd* pParent = pTabWnd->GetSafeHwnd() != NULL ? pTabWnd->GetParent() : NULL;
    if (pParent == NULL)
        return NULL;
    if (pParent->IsKindOf(RUNTIME_CLASS(CQVTPMainClientAreaWnd)))
        return pParent;
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParent);
    // FromHandle may return a temporary object, so callers use the pointer at once and do not keep
    // it.
    return pFrame != NULL && pFrame->m_hWndMDIClient != NULL ? CWnd::FromHandle(pFrame->m_hWndMDIClient) : NULL;
}

// Whether the window's system menu leaves Close enabled (a window without one can close).
BOOL CanCloseBySystemMenu(CWnd* pWnd)
{
    HMENU hSysMenu = ::GetSystemMenu(pWnd->GetSafeHwnd(), FALSE);
    if (hSysMenu == NULL)
        return TRUE;
    const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState gives -1 when the menu has no Close item, which counts as closable. This must
    // be tested first: -1 has all bits set, the grayed bit among them.
    return nState == static_cast<UINT>(-1) || (nState & (MF_GRAYED | MF_DISABLED)) == 0;
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPTabWnd, CQVTPBaseTabWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_HSCROLL()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SETFOCUS()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

CQVTPTabWnd::CQVTPTabWnd()
{
    m_bAutoDestroyWindow = TRUE;
    // Makes SetActiveTab hide the window of the tab being left.
    m_bHideInactiveWnd = TRUE;
}

CQVTPTabWnd::~CQVTPTabWnd() {}

// Shared by Create and ModifyTabStyle. Style 4 turns m_bHighLightTabs on, but changing to another
// style does not turn it off.
void CQVTPTabWnd::SetStyleFlags(int nStyleCode)
{
    m_nStyleCode = nStyleCode;
    m_bFlat = nStyleCode == 1 || nStyleCode == 2;
    if (nStyleCode == 4)
        m_bHighLightTabs = TRUE;
}

// The flags must be in place before CWnd::Create, because OnCreate runs inside that call and reads
// them to choose the tooltips and buttons.
BOOL CQVTPTabWnd::Create(int nStyleCode, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL bCloseBtn)
{
    SetStyleFlags(nStyleCode);
    m_bSharedScroll = nStyleCode == 2;
    // Styles 0 and 6 do not scroll; AdjustTabs shrinks their tabs to share the strip instead.
    m_bScroll = nStyleCode != 0 && nStyleCode != 6;
    m_location = location;
    m_bCloseBtn = bCloseBtn;
    return CWnd::Create(EnsureWindowClass(_T("QVTPTabWnd")), _T(""), 0x56000000, rect, pParentWnd, nID);
}

// Only the style flags and the strip height change here. The scroll flags and the buttons keep
// what Create gave them, and the tabs move at the next RecalcLayout.
void CQVTPTabWnd::ModifyTabStyle(int nStyleCode)
{
    SetStyleFlags(nStyleCode);
    SetTabsHeight();
}

int CQVTPTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CQVTPBaseTabWnd::OnCreate(lpcs) == -1)
        return -1;
    // The flat looks get no tooltip for labels, so m_pToolTip may be NULL and its users must check
    // for that.
    if (!m_bFlat && CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_TAB))
        m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CQVTPTooltipManager::MakeTooltipControl(m_pToolTipClose, this, QVTP_TOOLTIP_TYPE_TAB);
    // The buttons are created without a size; RecalcLayout places them later.
    CreateButtons();
    SetTabsHeight();
    return 0;
}

// The order in which handles enter m_lstButtons is the order in which RepositionButtons sets them
// out from left to right.
void CQVTPTabWnd::CreateButtons()
{
    m_lstButtons.clear();
    if (m_bScroll)
    {
        // Styles 4 and 5 step one tab per click; the others repeat while held.
        const UINT nRepeat = (m_nStyleCode == 4 || m_nStyleCode == 5) ? 0 : 50;
        if (m_bFlat && m_btnScrollFirst.Create(this, 18))
            m_lstButtons.push_back(m_btnScrollFirst.m_hWnd);
        if (m_btnScrollLeft.Create(this, m_bFlat ? 17 : 21, m_bFlat ? -1 : 23, nRepeat))
            m_lstButtons.push_back(m_btnScrollLeft.m_hWnd);
        if (m_btnScrollRight.Create(this, m_bFlat ? 14 : 20, m_bFlat ? -1 : 22, nRepeat))
            m_lstButtons.push_back(m_btnScrollRight.m_hWnd);
        if (m_bFlat && m_btnScrollLast.Create(this, 19))
            m_lstButtons.push_back(m_btnScrollLast.m_hWnd);
    }
    // Created even when no close button is wanted; RepositionButtons then keeps it hidden.
    if (m_btnClose.Create(this, 5))
        m_lstButtons.push_back(m_btnClose.m_hWnd);
    // The scroll bar stays out of m_lstButtons because UpdateScrollButtons places it, not
    // RepositionButtons.
    if (m_bSharedScroll)
        m_wndScrollWnd.Create(0x50000000 | SBS_HORZ, CRect(0, 0, 0, 0), this, 0xFFFE);
}

// Takes the room for the shared scroll bar off the right end of rectTabs, which the caller then
// stores as the strip. It must therefore run before m_rectTabs is set and before the buttons are
// placed.
void CQVTPTabWnd::UpdateScrollButtons(CRect& rectTabs)
{
    // An empty splitter means there is nothing to drag; the mouse and cursor handlers test for
    // that. It stays empty without a shared bar, with hidden tabs or when the bar is too narrow.
    m_rectTabSplitter.SetRectEmpty();
    if (!m_bSharedScroll || m_wndScrollWnd.GetSafeHwnd() == NULL)
        return;
    CRect rectScroll;
    if (m_bTabsHidden)
    {
        // Without tabs the bar has the strip to itself.
        rectScroll = rectTabs;
        // RecalcLayout passes a rectangle without height when the tabs are hidden, so the bar gets
        // the strip height back, measured from the outer edge.
        if (m_location == LOCATION_TOP)
            rectScroll.bottom = rectScroll.top + m_nTabsHeight;
        else
            rectScroll.top = rectScroll.bottom - m_nTabsHeight;
        rectScroll.right -= 2;
    }
    else if (m_nScrollBarWidth < 2 * ::GetSystemMetrics(SM_CXHSCROLL))
        rectScroll.SetRectEmpty();
    else
    {
        // With the strip ending at 400, a system scroll bar width of 17 and a bar width of 150,
        // the bar runs from 233 to 383, the splitter from 228 to 233, and the tabs end at 228.
        rectScroll.right = rectTabs.right - ::GetSystemMetrics(SM_CXVSCROLL);
        rectScroll.left = rectScroll.right - m_nScrollBarWidth;
        rectScroll.top = rectTabs.top + 1;
        rectScroll.bottom = rectTabs.bottom - 2;
        m_rectTabSplitter.SetRect(rectScroll.left - 5, rectTabs.top, rectScroll.left, rectTabs.bottom);
        rectTabs.right = m_rectTabSplitter.left;
    }
    m_wndScrollWnd.SetWindowPos(NULL, rectScroll.left, rectScroll.top, rectScroll.Width(), rectScroll.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// True for a strip that is a direct child of the main client area; the frame's own strip, a
// sibling of the client, gives FALSE.
BOOL CQVTPTabWnd::IsMDITabGroup() const
{
    const CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPMainClientAreaWnd));
}

void CQVTPTabWnd::SetGroupMarked(BOOL bMarked)
{
    m_bMDIFocused = bMarked;
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// An index of -1 means the active tab. The MDI client is asked to activate the tab's window and
// the focus follows; m_nActiveTab is not changed here.
void CQVTPTabWnd::ActivateMDITab(int iTab)
{
    if (iTab == -1)
        iTab = m_nActiveTab;
    CWnd* pClient = MDIClientOf(this);
    if (!Valid(iTab) || pClient == NULL || m_tabs[iTab].pWnd == NULL || m_tabs[iTab].pWnd->GetSafeHwnd() == NULL)
        return;
    pClient->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_tabs[iTab].pWnd->m_hWnd));
    m_tabs[iTab].pWnd->SetFocus();
}

// Needs the base class's tab tracking and the mouse capture, so call it before either is given up.
// With a threshold of 4, a move of 4 pixels is not yet a drag and one of 5 is.
BOOL CQVTPTabWnd::IsGroupDragPastThreshold(CPoint ptClient) const
{
    // The drag start is kept in screen coordinates.
    CPoint pt = ptClient;
    ClientToScreen(&pt);
    const int nDrag = qvtpDragThresholds.cx; // both axes against the width
    return m_bTracking && GetCapture() == this &&
           (abs(pt.x - m_ptDragStart.x) > nDrag || abs(pt.y - m_ptDragStart.y) > nDrag);
}

void CQVTPTabWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // A tab group keeps its place among the client's children.
    if (IsMDITabGroup())
        lpwndpos->flags |= SWP_NOZORDER;
    CQVTPBaseTabWnd::OnWindowPosChanging(lpwndpos);
}

void CQVTPTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    CQVTPBaseTabWnd::OnSetFocus(pOldWnd);
    // The focus belongs to the active tab's window.
    CWnd* pActive = GetActiveWnd();
    // Without an active window the strip keeps the focus itself.
    if (pActive != NULL && pActive->GetSafeHwnd() != NULL)
        pActive->SetFocus();
}

LRESULT CQVTPTabWnd::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    // wParam is a set of tooltip type bits; a message that leaves out the tab type is ignored.
    if ((static_cast<UINT>(wParam) & QVTP_TOOLTIP_TYPE_TAB) == 0)
        return 0;
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTipClose);
    if (!m_bFlat && CQVTPTooltipManager::MakeTooltipControl(m_pToolTip, this, QVTP_TOOLTIP_TYPE_TAB))
        m_pToolTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CQVTPTooltipManager::MakeTooltipControl(m_pToolTipClose, this, QVTP_TOOLTIP_TYPE_TAB);
    // The new tooltip controls know no tools, so each tab is registered again under its uiTabID.
    // The rectangles start empty and are filled in by the RecalcLayout at the end, through
    // AdjustTabs.
    const CRect rectEmpty(0, 0, 0, 0);
    for (int i = 0; i < m_tabs.size(); ++i)
    {
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->AddTool(this, m_bCustomToolTips ? LPSTR_TEXTCALLBACK : static_cast<LPCTSTR>(m_tabs[i].label),
                                rectEmpty, m_tabs[i].uiTabID);
        if (m_pToolTipClose != NULL && m_pToolTipClose->GetSafeHwnd() != NULL)
            m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACK, rectEmpty, m_tabs[i].uiTabID);
    }
    RecalcLayout();
    return 0;
}

void CQVTPTabWnd::SetScrollBarWidth(int nWidth)
{
    // A negative width becomes 0. A width below two scroll arrows makes UpdateScrollButtons leave
    // the bar out.
    m_nScrollBarWidth = std::max(nWidth, 0);
    RecalcLayout();
}

// The shared bar scrolls this window, so its own horizontal bar is hidden and the style removed,
// with the frame recalculated to give the space back.
void CQVTPTabWnd::HideOwnHorzScrollBar(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    ::ShowScrollBar(pWnd->m_hWnd, SB_HORZ, FALSE);
    if (pWnd->GetStyle() & WS_HSCROLL)
        pWnd->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
}

// Copies the active window's horizontal range, page and position to the shared bar. Call it after
// anything that changes the active window or its range.
void CQVTPTabWnd::SyncScrollBar()
{
    if (!m_bSharedScroll || m_wndScrollWnd.GetSafeHwnd() == NULL)
        return;
    CWnd* pWnd = GetActiveWnd();
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    // With no window, or one without scroll data, the bar gets an empty range instead of the
    // previous window's values.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::GetScrollInfo(pWnd->m_hWnd, SB_HORZ, &si))
    {
        si.nMin = si.nMax = si.nPos = 0;
        si.nPage = 0;
    }
    // SIF_DISABLENOSCROLL keeps the bar in place but disabled when there is nothing to scroll;
    // otherwise Windows would hide it.
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    m_wndScrollWnd.SetScrollInfo(&si, TRUE);
    // Nothing to scroll: the bar is disabled.
    const BOOL bScroll = si.nMax > si.nMin && static_cast<int>(si.nPage) <= si.nMax - si.nMin;
    // The range includes both ends: from 0 to 99, a page of 100 shows everything and disables the
    // bar, while a page of 99 leaves one step.
    m_wndScrollWnd.EnableWindow(bScroll);
}

// Passes the shared bar's scrolling on to the active window, then reads the result back into the
// bar. While this runs m_bInHScroll is set, and a scroll message that arrives meanwhile goes to
// the base class instead of being passed on again.
void CQVTPTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_wndScrollWnd.GetSafeHwnd() || m_bInHScroll)
    {
        CQVTPBaseTabWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CWnd* pWnd = GetActiveWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    m_bInHScroll = TRUE;
    TCHAR szClass[32] = {0};
    ::GetClassName(pWnd->m_hWnd, szClass, 32);
    const BOOL bThumb = nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION;
    // A list view is scrolled by a distance, not to a position: with the thumb at 120 and the list
    // at 100, it is sent 20.
    if (bThumb && lstrcmpi(szClass, WC_LISTVIEW) == 0)
        pWnd->SendMessage(LVM_SCROLL, static_cast<WPARAM>(static_cast<int>(nPos) - pWnd->GetScrollPos(SB_HORZ)), 0);
    else
        pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    // The window may have stopped short of the requested position, so the bar takes the position
    // it really reached.
    m_wndScrollWnd.SetScrollPos(pWnd->GetScrollPos(SB_HORZ));
    // Scrolling can bring the window's own bar back, so it is hidden again each time.
    HideOwnHorzScrollBar(pWnd);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(QVTM_ON_HSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(m_hWnd));
    m_bInHScroll = FALSE;
}

BOOL CQVTPTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_rectTabSplitter.IsRectEmpty())
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // Returning TRUE ends the cursor handling, so the default processing does not put the
        // arrow back.
        if (m_rectTabSplitter.PtInRect(pt))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
            return TRUE;
        }
    }
    return CQVTPBaseTabWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Walks m_lstButtons and sets the buttons side by side from x. It reads m_rectTabs, m_nButtonWidth
// and the strip flags, so it must run after RecalcLayout has settled them.
void CQVTPTabWnd::RepositionButtons(const CRect& rectClient)
{
    const BOOL bAllHidden = m_bTabsHidden || !m_bButtonsVisible || m_nButtonWidth <= 0;
    // The buttons are centred in the strip. A strip from 10 to 34 with buttons 17 wide gives
    // height 17 and y = 10 + 7 / 2 = 13.
    const int nHeight = std::min(m_nButtonWidth, std::max(m_rectTabs.Height(), 0));
    const int y = m_rectTabs.top + (m_rectTabs.Height() - nHeight) / 2;
    // The flat looks put the buttons left of the strip, the others right of it.
    int x = m_bFlat ? rectClient.left + m_nBorderSize + 1 : m_rectTabs.right + 1;
    for (HWND hButton : m_lstButtons)
    {
        BOOL bHide = bAllHidden;
        // The strip's close button gives way when the tabs carry close buttons of their own.
        if (hButton == m_btnClose.m_hWnd && (!m_bCloseBtn || HasTabCloseButton()))
            bHide = TRUE;
        // In tabs list mode the right button opens the list, and there is no scrolling to the
        // left.
        if (hButton == m_btnScrollLeft.m_hWnd && m_bTabDocumentsMenu)
            bHide = TRUE;
        if (bHide)
        {
            ::ShowWindow(hButton, SW_HIDE);
            // x does not advance for a hidden button, so the next one closes up without a gap.
            continue;
        }
        int xButton = x;
        // In the tab-by-tab looks the scroll-left button stands left of the strip.
        if (!m_bFlat && hButton == m_btnScrollLeft.m_hWnd && IsTabByTabScroll() && !m_bTabDocumentsMenu)
            xButton = m_rectTabs.left - m_nButtonWidth;
        else
            x += m_nButtonWidth + 3;
        ::SetWindowPos(hButton, NULL, xButton, y, m_nButtonWidth, nHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::InvalidateRect(hButton, NULL, TRUE);
    }
}

// Call it after each change of the offset or its maximum. Disabling a button that is held down
// also ends its press and its repeat timer, so scrolling stops at the end of the strip.
void CQVTPTabWnd::UpdateScrollButtonsState()
{
    if (!m_bScroll)
        return;
    // The tab-by-tab looks also count tabs, so the left button stays enabled while the first
    // visible tab is not tab 0.
    const BOOL bLeft = m_nTabsHorzOffset > 0 || (IsTabByTabScroll() && m_nFirstVisibleTab > 0);
    const BOOL bRight = m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
    for (CQVTTabButton* pButton : {&m_btnScrollLeft, &m_btnScrollFirst})
        if (pButton->GetSafeHwnd() != NULL)
            pButton->EnableWindow(bLeft);
    // In tabs list mode the right button opens the list.
    for (CQVTTabButton* pButton : {&m_btnScrollRight, &m_btnScrollLast})
        if (pButton->GetSafeHwnd() != NULL)
            pButton->EnableWindow(pButton == &m_btnScrollRight && m_bTabDocumentsMenu ? TRUE : bRight);
}

BOOL CQVTPTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // Handled before the tip appears and still passed to the base class below.
    if (pHdr != NULL && pHdr->code == TTN_SHOW)
    {
        // A tab tooltip must not open behind a floating frame or another top-level window.
        for (CToolTipCtrl* pTip : {m_pToolTip, m_pToolTipClose})
            if (pTip != NULL && pTip->GetSafeHwnd() != NULL)
                pTip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    else if (pHdr != NULL && pHdr->code == TTN_NEEDTEXTW && m_pToolTipClose != NULL &&
             pHdr->hwndFrom == m_pToolTipClose->GetSafeHwnd())
    {
        // A tab's close button says what it does.
        static CString s_strClose;
        if (s_strClose.IsEmpty())
            s_strClose.LoadString(16032);
        // The tooltip reads the text through this pointer after the handler has returned. The
        // static string, loaded once at the first request, lives long enough; a local one would
        // not.
        reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strClose));
        *pResult = 0;
        return TRUE;
    }
    else if (pHdr != NULL && (pHdr->code == HDN_ITEMCHANGEDW || pHdr->code == HDN_ITEMCHANGEDA))
        // A list's columns changed width: its horizontal range changed with them.
        SyncScrollBar();
    // Tooltip display and header changes come here too, so the base class sees every notification
    // except the close button's text request.
    return CQVTPBaseTabWnd::OnNotify(wParam, lParam, pResult);
}

void CQVTPTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CQVTPBaseTabWnd::OnSettingChange(uFlags, lpszSection);
    // The flat looks size their strip from the system's scroll bar height.
    if (m_bFlat)
    {
        // The order matters: the height and fonts come first, the layout measures the tabs with
        // them, and the scroll bar is brought up to date last.
        SetTabsHeight();
        RecalcLayout();
        SyncScrollBar();
    }
}

// Recognises the strip's buttons by handle, since they share one control id.
BOOL CQVTPTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND hButton = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands carry no handle. They must leave here, because a button that
    // was not created also has a NULL handle and would match in the tests below.
    if (hButton == NULL || HIWORD(wParam) != BN_CLICKED)
        return CQVTPBaseTabWnd::OnCommand(wParam, lParam);
    if (hButton == m_btnScrollLeft.GetSafeHwnd())
        ScrollLeft();
    else if (hButton == m_btnScrollRight.GetSafeHwnd())
    {
        if (m_bTabDocumentsMenu)
        {
            // The list opens on the press; held, the button would open it again and again.
            m_btnScrollRight.Release();
            CRect rect;
            m_btnScrollRight.GetWindowRect(&rect);
            const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            ShowTabsListMenu(bRTL ? rect.left : rect.right, rect.bottom);
        }
        else
            ScrollRight();
    }
    else if (hButton == m_btnScrollFirst.GetSafeHwnd())
    {
        // The two ends of the range need no clamping, so AdjustTabs alone is enough here and in
        // the branch for the last tab.
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        AdjustTabs();
        Invalidate();
    }
    else if (hButton == m_btnScrollLast.GetSafeHwnd())
    {
        m_nTabsHorzOffset = m_nTabsHorzOffsetMax;
        AdjustTabs();
        Invalidate();
    }
    else if (hButton == m_btnClose.GetSafeHwnd())
    {
        CWnd* pActive = GetActiveWnd();
        if (pActive != NULL)
            CloseTabWnd(pActive);
    }
    else
        return CQVTPBaseTabWnd::OnCommand(wParam, lParam);
    // A scroll step or a closed tab can change which directions are still open.
    UpdateScrollButtonsState();
    return TRUE;
}

// The user's font comes first, then the fitted font of the flat looks, then the large or regular
// one. Measuring in AdjustTabs and painting both use this choice, so the widths agree with the
// text.
CFont* CQVTPTabWnd::GetTabFont()
{
    // GetObjectType gives 0 for a handle that is no longer valid, so a user font that has been
    // deleted is passed over.
    if (m_hUserFont != NULL && ::GetObjectType(m_hUserFont) == OBJ_FONT)
        return CFont::FromHandle(m_hUserFont);
    if (m_bFlat && m_fntTabs.GetSafeHandle() != NULL)
        return &m_fntTabs;
    return m_bLargeFont ? &qvtpGlobalData.FontLarge : &qvtpGlobalData.FontRegular;
}

// Sets m_nTabsHeight and, for the flat looks, the two tab fonts. RecalcLayout depends on both, so
// this must run before it.
void CQVTPTabWnd::SetTabsHeight()
{
    const int nExtra = CQVTPVisualManager::GetInstance()->GetTabExtraHeight(this);
    const BOOL bUserFont = m_hUserFont != NULL && ::GetObjectType(m_hUserFont) == OBJ_FONT;
    if (m_bFlat && !bUserFont)
    {
        // With no extra height and a system scroll bar 17 high, the strip is 19 high and the font
        // may be at most 17.
        m_nTabsHeight = nExtra + ::GetSystemMetrics(SM_CYHSCROLL) + 2;
        LOGFONT lf = {};
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
        lstrcpy(lf.lfFaceName, _T("Arial"));
        lf.lfQuality = 5;
        // Shrink the font until its text fits in the strip.
        for (;;)
        {
            // The CFont must give up its old font before a new one can be attached to it.
            m_fntTabs.DeleteObject();
            m_fntTabs.CreateFontIndirect(&lf);
            HDC hdc = ::GetDC(NULL);
            HGDIOBJ hOld = ::SelectObject(hdc, m_fntTabs.GetSafeHandle());
            TEXTMETRIC tm = {};
            ::GetTextMetrics(hdc, &tm);
            ::SelectObject(hdc, hOld);
            ::ReleaseDC(NULL, hdc);
            // Stops when the text height and 2 more pixels fit, or when the font size has come
            // down to 1, so the loop ends in an extremely low strip too.
            if (m_nTabsHeight >= tm.tmHeight + 2 || abs(lf.lfHeight) <= 1)
                break;
            // lfHeight may have either sign, and each step moves it towards zero: -12 becomes -11,
            // 12 becomes 11.
            lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
        }
        // The bold font takes the size the regular font ended with; it is not measured itself.
        lf.lfWeight = FW_BOLD;
        m_fntTabsBold.DeleteObject();
        m_fntTabsBold.CreateFontIndirect(&lf);
        return;
    }
    if (m_nStyleCode == 5 || m_nStyleCode == 8)
    {
        int nMargin = 0;
        const int nText = GetTabTextHeight(nMargin);
        // The taller of image and text decides. An image of 16 asks for 23; text of 20 with a
        // margin of 4 and no extra asks for 22, so the strip is 23 high.
        m_nTabsHeight = std::max<int>(m_sizeImage.cy + 7, nExtra + nText - nMargin + 6);
        return;
    }
    CQVTPBaseTabWnd::SetTabsHeight();
    m_nTabsHeight += nExtra;
}

int CQVTPTabWnd::GetTabsMargin()
{
    // -1 means the visual manager has no margin of its own, and the style decides.
    const int n = CQVTPVisualManager::GetInstance()->GetTabsMargin(this, FALSE);
    if (n != -1)
        return n;
    return m_nStyleCode >= 4 && m_nStyleCode <= 8 ? 0 : 4;
}

// Mode 0 gives no close buttons and mode 1 one on the active tab. Modes 2 and 3 add one on the hot
// tab, with mode 3 reserving its room on every tab, and mode 4 gives every tab one. AdjustTabs
// treats 2 and 3 as 1 in the flat looks.
void CQVTPTabWnd::SetTabCloseButtonMode(int nMode)
{
    m_nTabCloseButtonMode = nMode;
    m_bTabCloseButton = nMode != 0;
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

void CQVTPTabWnd::SetActiveTabBoldFont(BOOL bBold)
{
    // The flat looks ignore the request and keep the flag as it is.
    if (!m_bFlat)
        m_bIsActiveTabBold = bBold;
}

// Works inwards from the client area: resize edge, button room, strip, shared scroll bar, buttons,
// window area and finally the tabs. Each step uses the rectangles the earlier ones left, so the
// order must hold. Without a window it does nothing, which lets the setters call it early.
void CQVTPTabWnd::RecalcLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    const int nVisible = GetVisibleTabsNum();
    // The strip hides when it has fewer than two visible tabs or none at all, each only if its
    // flag asks for it. All heights below then count as 0.
    m_bTabsHidden = (m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0);

    CRect rectClient;
    GetClientRect(rectClient);

    m_rectResize.SetRectEmpty();
    // The resize edge is 5 pixels wide with 1 pixel of gap. A client 200 wide has the edge from
    // 195 to 200 and leaves 194 for the rest.
    if (m_nResizeSide == 1)
    {
        m_rectResize = CRect(rectClient.right - 5, rectClient.top, rectClient.right, rectClient.bottom);
        rectClient.right -= 6;
    }
    else if (m_nResizeSide == 2)
    {
        m_rectResize = CRect(rectClient.left, rectClient.bottom - 5, rectClient.right, rectClient.bottom);
        rectClient.bottom -= 6;
    }

    CRect rectTabs = rectClient;
    const int nHorzMargin = CQVTPVisualManager::GetInstance()->GetTabHorzMargin(this);
    rectTabs.DeflateRect(nHorzMargin, 0);

    // The strip buttons: scroll left and right, the strip's own close button.
    int nReserved = 0;
    // Staying 0 tells RepositionButtons to hide all the buttons, as it does for looks that do not
    // scroll.
    m_nButtonWidth = 0;
    if (m_bScroll && !m_bTabsHidden && m_bButtonsVisible)
    {
        // 17 pixels, less in a low strip: the looks that are not flat stay 4 pixels below the
        // strip height, so a strip of 19 gives 15.
        m_nButtonWidth = 4 + 9 + 4;
        if (!m_bFlat)
            m_nButtonWidth = std::min(m_nButtonWidth, m_nTabsHeight - 4);
        // Scroll left and right (one in tabs list mode), and first and last in the flat looks.
        int nButtons = (m_bTabDocumentsMenu ? 1 : 2) + (m_bFlat ? 2 : 0);
        if (m_bCloseBtn && !HasTabCloseButton())
            nButtons++;
        // The gap of 3 must match the step in RepositionButtons. Two scroll buttons and a close
        // button of 17 reserve 3 * 20 = 60 pixels.
        nReserved = nButtons * (m_nButtonWidth + 3);
    }

    if (m_location == LOCATION_TOP)
        rectTabs.bottom = rectTabs.top + (m_bTabsHidden ? 0 : m_nTabsHeight);
    else
        rectTabs.top = rectTabs.bottom - (m_bTabsHidden ? 0 : m_nTabsHeight);

    if (m_bFlat)
    {
        // Moves the flat strip over the border towards the windows, except for one pixel: a border
        // of 3 shifts it by 2.
        const int nOffset = m_nBorderSize > 1 ? m_nBorderSize - 1 : 0;
        rectTabs.OffsetRect(0, m_location == LOCATION_TOP ? nOffset : -nOffset);
        rectTabs.left += nReserved + 1;
        // When the buttons leave no room, the strip takes the full width between the borders.
        if (rectTabs.Width() <= 0)
        {
            rectTabs.left = rectClient.left + m_nBorderSize;
            rectTabs.right = rectClient.right - m_nBorderSize;
        }
        // In a client area too low for the strip the rectangle is emptied, so hit tests find no
        // tab.
        if (rectClient.Height() < m_nTabsHeight + m_nBorderSize)
            rectTabs.SetRectEmpty();
    }
    else if (nReserved > 0)
    {
        rectTabs.right -= nReserved;
        // The strip moves right by one button without changing its width, which opens the place on
        // its left where RepositionButtons puts the scroll-left button.
        if (IsTabByTabScroll())
        {
            // The scroll-left button stands left of the strip.
            rectTabs.left += m_nButtonWidth;
            rectTabs.right += m_nButtonWidth;
        }
    }
    // The shared bar shortens the strip before it is stored, and the buttons are then placed
    // relative to the stored strip.
    UpdateScrollButtons(rectTabs);
    m_rectTabs = rectTabs;
    RepositionButtons(rectClient);

    // A client of 300 by 200 with a strip 24 high on top and a border of 3 leaves the windows the
    // area from (3, 27) to (297, 197).
    m_rectWndArea = rectClient;
    if (m_location == LOCATION_TOP)
        m_rectWndArea.top += m_bTabsHidden ? 0 : m_nTabsHeight;
    else
        m_rectWndArea.bottom -= m_bTabsHidden ? 0 : m_nTabsHeight;
    m_rectWndArea.DeflateRect(m_nBorderSize, m_nBorderSize);
    // The windows of inactive tabs are sized as well, so they already fit when they are switched
    // to.
    if (m_bAutoSizeWindow)
        for (int i = 0; i < m_tabs.size(); i++)
        {
            CWnd* pWnd = m_tabs[i].pWnd;
            if (m_tabs[i].bVisible && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->SetWindowPos(NULL, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                   m_rectWndArea.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        }

    AdjustTabs();
    // A display order that covers all tabs is kept only in MDI tabs mode. Elsewhere it is dropped
    // and the tabs are laid out again in index order.
    if (!m_arDisplayOrder.empty() && (int)m_arDisplayOrder.size() == m_tabs.size() && !m_bMDITabsMode)
    {
        m_arDisplayOrder.clear();
        AdjustTabs();
    }
    // AdjustTabs has just set the new maximum offset, so only now can the old offset be checked
    // against it.
    AdjustTabsScroll();
    Invalidate();
}

// Gives each tab its rectangle, natural width and close button, and the strip its total width and
// maximum offset. The first pass sets the tabs out at their natural widths from the scroll offset.
// If they do not fit in a look that cannot scroll, a second pass shrinks them to share the strip.
void CQVTPTabWnd::AdjustTabs()
{
    m_bSomeTabsHidden = FALSE;
    const int nVisible = GetVisibleTabsNum();
    // Without visible tabs there is nothing to set out, and the return also keeps the shares below
    // from dividing by zero. A height of 0 means SetTabsHeight has not run.
    if (nVisible == 0 || m_nTabsHeight == 0)
        return;
    // Empty rectangles keep a hidden strip's tabs out of hit tests and out of the accessible
    // children.
    if (m_bTabsHidden)
    {
        for (int i = 0; i < m_tabs.size(); i++)
            m_tabs[i].rect.SetRectEmpty();
        return;
    }

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetTabFont());
    CFont* pBold = m_bFlat ? &m_fntTabsBold : &qvtpGlobalData.FontBold;
    const BOOL bUserFont = m_hUserFont != NULL && ::GetObjectType(m_hUserFont) == OBJ_FONT;

    const int nStripH = m_rectTabs.Height();
    const int nStripW = m_rectTabs.Width();
    // The new tab button is narrower than the strip is high: a height of 24 gives 16.
    const int nNewTabWidth = GetNewTabObject() != NULL ? nStripH - 2 * kTextMargin : 0;
    int nCloseMode = m_nTabCloseButtonMode;
    // The flat looks have no close button on the hot tab, as UpdateCloseButton skips them, so
    // these modes shrink to the active tab.
    if (m_bFlat && (nCloseMode == 2 || nCloseMode == 3))
        nCloseMode = 1;

    // Scrolling shifts the starting point: tabs scrolled out get rectangles left of the strip, and
    // the clipping cuts them off.
    int x = m_rectTabs.left - m_nTabsHorzOffset;
    // The overlap of neighbouring slanted tabs: the next tab starts s - 1 pixels before this one
    // ends. It stays 0 in looks without slanted edges.
    int s = 0;
    m_nTabsTotalWidth = 0;
    for (int i = 0; i < m_tabs.size(); i++)
    {
        CQVTPTabInfo& tab = m_tabs[i];
        tab.rectClose.SetRectEmpty();
        // A tab that has been hidden must lose its old rectangle, or it would still answer to
        // clicks.
        if (!tab.bVisible)
        {
            tab.rect.SetRectEmpty();
            tab.nFullWidth = 0;
            continue;
        }
        const int nImageWidth = (tab.hIcon != NULL || tab.nImage >= 0) ? m_sizeImage.cx : 0;
        // Styles 4 and 5 measure each label in bold, so label widths do not change when another
        // tab becomes active. A user font or the large font is never swapped for the bold one.
        const BOOL bBold = m_bIsActiveTabBold && !bUserFont && !m_bLargeFont &&
                           (i == m_nActiveTab || m_nStyleCode == 4 || m_nStyleCode == 5);
        if (bBold)
            dc.SelectObject(pBold);

        int nWidth = 0;
        s = 0;
        if (tab.bNewTabItem)
            nWidth = nNewTabWidth;
        else
        {
            CString strText = tab.bIconOnly ? CString() : tab.label;
            if (IsLabelUpperCase())
                strText.MakeUpper();
            const int nText = strText.IsEmpty() ? 0 : dc.GetTextExtent(strText).cx;
            // A label of 50 with an image of 16 takes 50 + 8 + 4 + 16 = 78; the image margin
            // counts even without an image.
            nWidth = nText + 2 * kTextMargin + kImageMargin + nImageWidth;
            if (IsStyleCode6or7())
            {
                nWidth += m_nTabsHeight;
                s = m_nTabsHeight - 2 * kTextMargin - 1;
            }
            else if (m_nStyleCode == 4)
            {
                // In a strip 24 high a style 4 tab gets 32 extra pixels for its slants and an
                // overlap of 19.
                nWidth += nStripH + 2 * kTextMargin;
                s = nStripH - 4 - 1;
            }
            else if (m_nStyleCode == 5)
            {
                nWidth += nStripH;
                s = nStripH - 4 - 1;
            }
            // Room for a close button. Modes 3 and 4 reserve it on every tab, so in mode 3 a tab
            // does not grow when the mouse makes it hot.
            if (nCloseMode == 3 || nCloseMode == 4 || ((nCloseMode == 1 || nCloseMode == 2) && i == m_nActiveTab))
                nWidth += nStripH - 2;
        }
        if (bBold)
            dc.SelectObject(GetTabFont());
        // Stored before any limit is applied, so that the tooltip test at the end can see that a
        // label was cut.
        tab.nFullWidth = nWidth;
        if (m_bScroll && m_nTabMaxWidth > 0)
            nWidth = std::min(nWidth, m_nTabMaxWidth);

        // Two pixels of the strip stay free on the side away from the windows. In a strip from 0
        // to 24 the tab runs from 0 to 22, or from 2 to 24 once shifted for a strip on top.
        tab.rect = CRect(x, m_rectTabs.top, x + nWidth, m_rectTabs.bottom - 2);
        if (m_location == LOCATION_TOP)
            tab.rect.OffsetRect(0, 2);

        if (m_bTabDocumentsMenu && !tab.bNewTabItem && tab.rect.right > m_rectTabs.right - nNewTabWidth)
        {
            const int nRight = m_rectTabs.right - nNewTabWidth;
            // In tabs list mode a tab that passes the right end is left out and reached through
            // the list. The active tab in first place is cut to fit instead, if at least its
            // overlap and both text margins remain.
            if (i == m_nActiveTab && IsFirstInTabOrder(i) && nRight - tab.rect.left >= s + 2 * kTextMargin)
                tab.rect.right = nRight;
            else
            {
                tab.rect.SetRectEmpty();
                m_bSomeTabsHidden = TRUE;
            }
        }

        x += nWidth + 1 - s;
        // The first tab overlaps nothing and counts in full. Two style 4 tabs 80 wide with an
        // overlap of 19 make 81 + 62 = 143.
        m_nTabsTotalWidth += nWidth + 1 - (IsFirstInTabOrder(i) ? 0 : s);
        // Widened only after x has moved on, so each flat tab reaches half a strip height over the
        // next one.
        if (m_bFlat)
            tab.rect.right += m_nTabsHeight / 2;
    }

    // The tabs scroll or fit as they are. Half a strip height is added to the total, which leaves
    // room after the last tab when scrolled to the end.
    if (m_bScroll || x <= m_rectTabs.right)
        m_nTabsTotalWidth += m_nTabsHeight / 2;
    else
    {
        // Looks 0 and 6: the tabs share the strip instead of scrolling.
        int nImageWidth = m_sizeImage.cx;
        // Each tab's equal share, with 1 pixel of gap: 300 pixels for 3 tabs give 99. Tabs that
        // need less pass their surplus on to the others.
        int nShare = (nStripW - nNewTabWidth) / nVisible - 1;
        // Styles 6 and 7 keep at least half the strip height plus an image for each tab, even if
        // the row then runs past the strip.
        if (IsStyleCode6or7())
            nShare = std::max(m_nTabsHeight / 2 + nImageWidth, (nStripW - nNewTabWidth - m_nTabsHeight / 3) / nVisible);
        int nSurplus = 0;
        int nRest = nVisible;
        for (int i = 0; i < m_tabs.size(); i++)
            if (m_tabs[i].bVisible && m_tabs[i].nFullWidth < nShare)
            {
                nSurplus += nShare - m_tabs[i].nFullWidth;
                nRest--;
            }
        // With shares of 99 and natural widths of 50, 120 and 200, the first tab leaves 49 over.
        // The other two may take 99 + 24 = 123, so the widths become 50, 120 and 123.
        const int nBigShare = nRest > 0 ? nShare + nSurplus / nRest : nShare;
        x = m_rectTabs.left;
        for (int i = 0; i < m_tabs.size(); i++)
        {
            CQVTPTabInfo& tab = m_tabs[i];
            if (!tab.bVisible)
                continue;
            const int nTabImage = (tab.hIcon != NULL || tab.nImage >= 0) ? m_sizeImage.cx : 0;
            int nWidth = tab.nFullWidth < nShare ? tab.nFullWidth : std::min(tab.nFullWidth, nBigShare);
            if (!tab.bNewTabItem)
            {
                // Without a visible label the image and its margins set the width, whatever the
                // share.
                if (tab.label.IsEmpty() || tab.bIconOnly)
                    nWidth = nTabImage + 2 * kTextMargin;
                // When even an image does not fit the share, all such tabs get an equal part of
                // the strip.
                if (nBigShare < nTabImage + 4)
                    nWidth = (2 * m_nBorderSize + nStripW) / nVisible;
            }
            else
                nWidth = nNewTabWidth;
            // Styles 6 and 7 overlap by half a strip height. At height 24 a tab of 80 becomes 91
            // wide and the next one starts 79 pixels further on.
            if (IsStyleCode6or7())
                nWidth += m_nTabsHeight / 2 - 1;
            tab.rect = CRect(x, m_rectTabs.top, x + nWidth, m_rectTabs.bottom - 2);
            if (m_location == LOCATION_TOP)
                tab.rect.OffsetRect(0, 2);
            if (IsStyleCode6or7())
                x += nWidth - m_nTabsHeight / 2;
            else
                x += nWidth + (nSurplus > 0 ? 1 : 0);
        }
    }
    // The tab font must leave the DC before the DC is released at the end of the method.
    dc.SelectObject(pOldFont);

    // A total of 420 in a strip of 300 can scroll by 120; tabs that all fit give 0.
    m_nTabsHorzOffsetMax = std::max(0, m_nTabsTotalWidth - nStripW);
    // Placed only now, because the second pass may have moved the right ends the buttons sit at.
    // The new tab item gets none.
    if (HasTabCloseButton())
        for (int i = 0; i < m_tabs.size(); i++)
            if (m_tabs[i].bVisible && !m_tabs[i].bNewTabItem &&
                (nCloseMode == 4 || (i == m_nActiveTab && nCloseMode >= 1)))
                CalcCloseButtonRect(m_tabs[i]);

    // The label's tooltip only where the label does not show whole.
    for (int i = 0; i < m_tabs.size(); i++)
    {
        const CQVTPTabInfo& tab = m_tabs[i];
        const BOOL bCut = tab.bAlwaysTooltip || m_bCustomToolTips || tab.rect.left < m_rectTabs.left ||
                          tab.rect.right > m_rectTabs.right || tab.rect.Width() < tab.nFullWidth;
        // An empty rectangle switches a tab's tip off without removing the tool.
        SetTabToolRect(i, bCut && tab.bVisible ? tab.rect : CRect(0, 0, 0, 0), tab.rectClose);
    }
}

// Puts the close button in a square at the right end of the tab, so the tab's rectangle must be
// final.
void CQVTPTabWnd::CalcCloseButtonRect(CQVTPTabInfo& tab)
{
    const CRect& r = tab.rect;
    // A tab narrower than one and a half times its height gets no close button: at 22 high it
    // needs 33, so part of it stays free to click.
    if (r.Width() * 2 < r.Height() * 3)
    {
        tab.rectClose.SetRectEmpty();
        return;
    }
    tab.rectClose = CRect(r.right - r.Height(), r.top, r.right, r.bottom);
    const int i = (int)(&tab - &m_tabs[0]);
    (void)i;
}

// Brings the offset back into the range AdjustTabs has set. If the strip grew and the maximum fell
// from 120 to 40, an offset of 120 becomes 40 and the tabs are set out again.
void CQVTPTabWnd::AdjustTabsScroll()
{
    const int nOld = m_nTabsHorzOffset;
    m_nTabsHorzOffset = std::max(0, std::min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax));
    if (m_nTabsHorzOffset != nOld && m_bScroll)
    {
        AdjustTabs();
        if (GetSafeHwnd() != NULL)
            InvalidateRect(m_rectTabs);
    }
    // Needed even when the offset did not move, since the maximum may have changed.
    UpdateScrollButtonsState();
}

void CQVTPTabWnd::ScrollLeft()
{
    int nStep = 20;
    if (IsTabByTabScroll() && m_nFirstVisibleTab > 0)
    {
        m_nFirstVisibleTab--;
        // The step is the width of the tab coming back into view, so the index goes down first.
        // Other looks move by 20 pixels.
        nStep = m_tabs[m_nFirstVisibleTab].rect.Width();
    }
    const int nOld = m_nTabsHorzOffset;
    m_nTabsHorzOffset = std::max(0, m_nTabsHorzOffset - nStep);
    if (nOld != m_nTabsHorzOffset)
    {
        AdjustTabs();
        InvalidateRect(m_rectTabs);
    }
    UpdateScrollButtonsState();
}

void CQVTPTabWnd::ScrollRight()
{
    int nStep = 20;
    if (IsTabByTabScroll() && m_nFirstVisibleTab < m_tabs.size() - 1)
    {
        // The step is the width of the tab that leaves on the left, so it is read before the index
        // goes up. Scrolling left then undoes the same step.
        nStep = m_tabs[m_nFirstVisibleTab].rect.Width();
        m_nFirstVisibleTab++;
    }
    const int nOld = m_nTabsHorzOffset;
    // The last step may be shorter, as the offset stops at its maximum.
    m_nTabsHorzOffset = std::min(m_nTabsHorzOffsetMax, m_nTabsHorzOffset + nStep);
    if (nOld != m_nTabsHorzOffset)
    {
        AdjustTabs();
        InvalidateRect(m_rectTabs);
    }
    UpdateScrollButtonsState();
}

// Returns FALSE for an invalid index and in looks that do not scroll. It relies on rectangles from
// the last layout.
BOOL CQVTPTabWnd::EnsureTabVisible(int iTab)
{
    if (!Valid(iTab))
        return FALSE;
    if (m_bTabDocumentsMenu)
    {
        // A tab that does not fit comes to the front (in MDI tabs, of the display order);
        // one already there stays, however narrow the strip.
        const CRect r = m_tabs[iTab].rect;
        // MoveTab calls this method again for the active tab; the test for the first place keeps a
        // tab already in front from being moved once more.
        if (!IsFirstInTabOrder(iTab) && (r.IsRectEmpty() || r.right > m_rectTabs.right))
            MoveTab(iTab, 0);
        return TRUE;
    }
    if (!m_bScroll)
        return FALSE;
    // Scrolls just far enough. In a strip from 0 to 300, a tab from 280 to 340 adds 40 to the
    // offset and one that starts at -30 takes 30 off. The left end is tested first, so a tab cut
    // at both ends shows its start.
    const CRect r = m_tabs[iTab].rect;
    if (r.left < m_rectTabs.left)
        m_nTabsHorzOffset -= m_rectTabs.left - r.left;
    else if (r.right > m_rectTabs.right)
        m_nTabsHorzOffset += r.right - m_rectTabs.right;
    else
        return TRUE;
    AdjustTabs();
    AdjustTabsScroll();
    if (GetSafeHwnd() != NULL)
        InvalidateRect(m_rectTabs);
    return TRUE;
}

// Returns the tab under a point in client coordinates, or -1.
int CQVTPTabWnd::GetTabFromPoint(CPoint pt) const
{
    // Tabs scrolled out keep rectangles beyond the strip; this test stops them from answering for
    // the buttons beside it.
    if (!m_rectTabs.PtInRect(pt))
        return -1;
    // The active tab is painted last and lies on top, so it is tested before its neighbours.
    if (m_nStyleCode >= 4 && m_nStyleCode <= 7 && Valid(m_nActiveTab) && m_tabs[m_nActiveTab].bVisible)
    {
        // The active tab overlaps its left neighbour with its slanted left edge.
        const CRect r = m_tabs[m_nActiveTab].rect;
        if (r.PtInRect(pt))
        {
            const int h = m_rectTabs.Height();
            const int dx = pt.x - r.left, dy = pt.y - r.top;
            // Near the top left corner the point belongs to the left neighbour, within a radius
            // whose square is half the squared strip height. At height 24 the limit is 288: (5, 5)
            // gives 50, the neighbour, and (15, 10) gives 325, the active tab.
            if (IsFirstInTabOrder(m_nActiveTab) || pt.x > r.left + h || dx * dx + dy * dy >= h * h / 2)
                return m_nActiveTab;
            for (int i = m_nActiveTab - 1; i >= 0; i--)
                if (m_tabs[i].bVisible)
                    return i;
            return m_nActiveTab;
        }
    }
    // The display order counts only if it covers all tabs; a list of another size is ignored and
    // the base class searches.
    if ((int)m_arDisplayOrder.size() == m_tabs.size() && !m_arDisplayOrder.empty())
    {
        for (int k : m_arDisplayOrder)
            if (Valid(k) && m_tabs[k].bVisible && m_tabs[k].rect.PtInRect(pt))
                return k;
        return -1;
    }
    return CQVTPBaseTabWnd::GetTabFromPoint(pt);
}

void CQVTPTabWnd::SwapTabs(int nFirst, int nSecond)
{
    CQVTPBaseTabWnd::SwapTabs(nFirst, nSecond);
    // The first visible tab is an index, and after the swap it may name another tab.
    m_nFirstVisibleTab = 0;
}

void CQVTPTabWnd::MoveTab(int nSource, int nDest)
{
    CQVTPBaseTabWnd::MoveTab(nSource, nDest);
    m_nFirstVisibleTab = 0;
    // The active tab may have ended up outside the strip, so it is brought back into view.
    EnsureTabVisible(m_nActiveTab);
}

// Asks the owner, swaps the windows, scrolls the tab into view, passes the focus on and reports
// the change, in that order. FALSE means nothing was switched: an invalid index, a refusal, or a
// new tab item that stands alone.
BOOL CQVTPTabWnd::SetActiveTab(int iTab)
{
    if (!Valid(iTab))
        return FALSE;
    // Choosing the active tab again sends no change notifications; in an MDI group it still brings
    // the document forward.
    if (iTab == m_nActiveTab)
    {
        if (IsMDITabGroup())
            ActivateMDITab(iTab);
        return TRUE;
    }
    // Stops a marker still sliding from an earlier switch, whose offsets no longer fit.
    if (GetSafeHwnd() != NULL)
        KillTimer(kMarkerTimer);
    if (GetNewTabObject() != NULL && m_tabs[iTab].bNewTabItem)
    {
        if (m_tabs.size() < 2)
            return FALSE;
        // The new tab item has no page of its own, so the tab before it is chosen: the item at
        // index 3 gives tab 2.
        iTab--;
    }
    // A nonzero answer refuses the switch. It must be asked before anything is hidden or changed,
    // because nothing here is rolled back.
    if (FireChangingActiveTab(iTab))
        return FALSE;

    // MDI tabs: the client area does not paint while one child hides and the other shows.
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    const BOOL bFreezeParent = m_bMDITabsMode && pParent != NULL && pParent->GetSafeHwnd() != NULL &&
                               pParent->IsWindowVisible() && m_tabs.size() > 1;
    // SetRedraw(TRUE) further down must pair with this; an early return in between would leave the
    // parent unpainted.
    if (bFreezeParent)
        pParent->SetRedraw(FALSE);

    CWnd* pOldWnd = GetActiveWnd();
    // The old index is needed later for the marker's path and to tell a switch from the first
    // activation.
    const int iOld = m_nActiveTab;
    if (m_bHideInactiveWnd && pOldWnd != NULL && pOldWnd->GetSafeHwnd() != NULL)
        pOldWnd->ShowWindow(SW_HIDE);
    m_nActiveTab = iTab;

    CWnd* pWnd = m_tabs[iTab].pWnd;
    if (m_bSharedScroll)
        HideOwnHorzScrollBar(pWnd);
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        pWnd->ShowWindow(SW_SHOW);
        // The area is empty until the first layout; the window is then sized by RecalcLayout
        // instead.
        if (m_bAutoSizeWindow && !m_rectWndArea.IsRectEmpty())
        {
            // One pixel wider first, so the window lays itself out again.
            pWnd->SetWindowPos(NULL, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() + 1,
                               m_rectWndArea.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
            pWnd->SetWindowPos(NULL, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                               m_rectWndArea.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }

    EnsureTabVisible(iTab);
    // The shared bar still shows the range of the window that was left.
    SyncScrollBar();
    // Bold text and close buttons make tab widths depend on which tab is active, so the whole
    // strip is laid out again.
    if (m_bIsActiveTabBold || m_nTabCloseButtonMode != 0)
        RecalcLayout();

    if (m_nStyleCode == 8 && m_bAnimateMarker && !m_bMDITabsMode && Valid(iOld))
    {
        const int nDistance = m_tabs[iTab].rect.left - m_tabs[iOld].rect.left;
        // From a tab at 10 to one at 130 the distance is 120 and the first step 40. A distance
        // under 3 gives step 0 and no animation.
        m_nMarkerStep = nDistance / 3;
        if (m_nMarkerStep != 0)
        {
            // The marker is drawn at the new tab plus this offset, so it starts at the old tab and
            // slides to 0.
            m_nMarkerOffset = -nDistance;
            if (GetSafeHwnd() != NULL)
                SetTimer(kMarkerTimer, 50, NULL);
        }
    }
    if (GetSafeHwnd() != NULL)
        InvalidateRect(m_rectTabs);
    if (bFreezeParent)
    {
        // The windows shown while painting was off repaint with the strip. Painting comes back
        // before the activation: a hidden client area would not pass the focus on.
        pParent->SetRedraw(TRUE);
        pParent->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // A tab chosen over another one brings its window forward as the user's: a view becomes
    // its frame's active view, an MDI child the active document with the focus.
    if (Valid(iOld) && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
    {
        // Reached only if another tab was active before, so the first tab to become active does
        // not pull the focus to itself.
        CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
        CFrameWnd* pViewFrame = pView != NULL ? pView->GetParentFrame() : NULL;
        if (pViewFrame != NULL)
            pViewFrame->SetActiveView(pView);
        else if (m_bMDITabsMode)
        {
            // A child the client activated itself (the strip following it) is left alone.
            CWnd* pClient = MDIClientOf(this);
            if (pClient != NULL && reinterpret_cast<HWND>(pClient->SendMessage(WM_MDIGETACTIVE)) != pWnd->GetSafeHwnd())
                ActivateMDITab(iTab);
        }
    }
    // The strip's close button closes what the window's system menu lets close.
    if (m_btnClose.GetSafeHwnd() != NULL && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        m_btnClose.EnableWindow(CanCloseBySystemMenu(pWnd));
    // Sent when the windows, the layout and the focus are settled, so a handler already finds the
    // new state.
    FireChangeActiveTab(m_nActiveTab);
    // A pane that rolls its floating frame up lends the behaviour to the tabbed pane holding
    // it, and so to that pane's floating frame.
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd);
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pParent);
    if (pBar != NULL && pTabbed != NULL && (pBar->GetControlBarStyle() & CQVTPMiniFrameWnd::BarRollUp) != 0)
    {
        // The bit is added to the tabbed pane's style; nothing here takes it out again when
        // another pane is chosen.
        pTabbed->SetControlBarStyle(pTabbed->GetControlBarStyle() | CQVTPMiniFrameWnd::BarRollUp);
        if (CQVTPMiniFrameWnd* pMini = pTabbed->GetParentMiniFrame())
            pMini->SetRollUpTimer();
    }
    return TRUE;
}

void CQVTPTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kMarkerTimer)
    {
        CQVTPBaseTabWnd::OnTimer(nIDEvent);
        return;
    }
    const int nOld = m_nMarkerOffset;
    m_nMarkerOffset += m_nMarkerStep;
    // Done when the offset reaches 0 or changes sign. From -120 with step 40 it goes -80, -41, -3,
    // and the next step would pass 0, so the marker snaps to its tab. The step shrinks by 1 each
    // time but stays at least 1.
    if (m_nMarkerOffset == 0 || (nOld < 0) != (m_nMarkerOffset < 0))
    {
        KillTimer(kMarkerTimer);
        m_nMarkerOffset = m_nMarkerStep = 0;
    }
    else if (abs(m_nMarkerStep) > 1)
        m_nMarkerStep += m_nMarkerStep > 0 ? -1 : 1;
    InvalidateRect(m_rectTabs);
}

int CQVTPTabWnd::GetFirstVisibleTabNum() const
{
    // A display order that covers all tabs decides; otherwise the lowest visible index does. -1
    // means no tab is visible.
    if (!m_arDisplayOrder.empty() && (int)m_arDisplayOrder.size() == m_tabs.size())
        return m_arDisplayOrder[0];
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible)
            return i;
    return -1;
}

void CQVTPTabWnd::GetTabsListOrder(std::vector<int>& order) const
{
    order.clear();
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible && !m_tabs[i].bNewTabItem)
            order.push_back(i);
    // Sorted by label without regard to case. The sort is stable, so tabs with the same label keep
    // their order in the strip.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_tabs[a].label.CompareNoCase(m_tabs[b].label) < 0;
    });
}

CString CQVTPTabWnd::MenuTextOf(const CString& strLabel)
{
    CString s = strLabel;
    // A single & in a menu text marks the shortcut letter; doubled it shows as itself, so R&D is
    // passed as R&&D.
    s.Replace(_T("&"), _T("&&"));
    return s;
}

// One map shared by all strips, created at first use. It holds entries only while a tabs list menu
// is being built or shown.
std::map<UINT, HICON>& CQVTPTabWnd::TabsListIcons()
{
    static std::map<UINT, HICON> icons;
    return icons;
}

HICON CQVTPTabWnd::GetTabsListIcon(UINT nCmd)
{
    const auto it = TabsListIcons().find(nCmd);
    return it != TabsListIcons().end() ? it->second : NULL;
}

// Builds the menu from the sorted tabs, waits for a choice and activates the chosen tab. x and y
// are screen coordinates.
void CQVTPTabWnd::ShowTabsListMenu(int x, int y)
{
    std::vector<int> order;
    GetTabsListOrder(order);
    HMENU hMenu = ::CreatePopupMenu();
    TabsListIcons().clear();
    for (int i : order)
    {
        // The command carries the tab index: tab 3 becomes -103, and after the menu -(-103 + 100)
        // gives 3 again. Both formulas must change together.
        const UINT nCmd = (UINT)(-i - 100);
        ::AppendMenu(hMenu, MF_STRING, (UINT_PTR)nCmd, MenuTextOf(m_tabs[i].label));
        // The menu painter shows each window's small icon beside its item.
        HWND hWndTab = m_tabs[i].pWnd != NULL ? m_tabs[i].pWnd->GetSafeHwnd() : NULL;
        HICON hIcon = NULL;
        if (hWndTab != NULL)
        {
            // The icon belongs to the window or its class and is only borrowed, so it must not be
            // destroyed here. The class icon is used when the window gives none.
            hIcon = (HICON)::SendMessage(hWndTab, WM_GETICON, ICON_SMALL, 0);
            if (hIcon == NULL)
                hIcon = (HICON)::GetClassLongPtr(hWndTab, GCLP_HICONSM);
        }
        if (hIcon != NULL)
            TabsListIcons()[nCmd] = hIcon;
    }
    int nCmd = 0;
    if (g_pQVTPContextMenuManager != NULL)
        nCmd = (int)g_pQVTPContextMenuManager->TrackPopupMenu(hMenu, x, y, this,
                                                              (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    else
        nCmd = (int)::TrackPopupMenuEx(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, GetSafeHwnd(), NULL);
    ::DestroyMenu(hMenu);
    // Cleared before the switch, so no icon handle is kept beyond the menu.
    TabsListIcons().clear();
    const int iTab = -(nCmd + 100);
    // 0 means the menu was closed without a choice.
    if (nCmd != 0 && Valid(iTab) && SetActiveTab(iTab))
        m_bChangeHandled = TRUE;
}

BOOL CQVTPTabWnd::ActivateNextTab(BOOL bNext)
{
    if (!Valid(m_nActiveTab))
        return FALSE;
    const int n = m_tabs.size();
    for (int k = 1; k < n; k++)
    {
        // Goes round the strip once from the active tab. With 5 tabs and tab 1 active, forward
        // tries 2, 3, 4, 0 and backward 0, 4, 3, 2.
        const int i = (m_nActiveTab + (bNext ? k : n - k)) % n;
        if (m_tabs[i].bVisible && !m_tabs[i].bNewTabItem)
        {
            // A refused switch ends the search; the tabs after it are not tried.
            if (!SetActiveTab(i))
                return FALSE;
            CWnd* pWnd = GetActiveWnd();
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->SetFocus();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CQVTPTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        IsKeyDownFn(VK_CONTROL) && m_nActiveTab >= 0)
    {
        ActivateNextTab(pMsg->wParam == VK_NEXT);
        // Ctrl+Page Up and Ctrl+Page Down are used up here even if there is no other tab to go to,
        // so the focused window does not see them.
        return TRUE;
    }
    // The tooltips learn where the mouse is and when a key or button ends a tip.
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);
    QVTPRelayTooltipEvent(m_pToolTipClose, pMsg);
    // The close button acts on the press: the second click of a double click would close the
    // next window too.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd != NULL && pMsg->hwnd == m_btnClose.GetSafeHwnd())
        return TRUE;
    return CQVTPBaseTabWnd::PreTranslateMessage(pMsg);
}

// Paints in two stages: first the background, border and separator with the windows' area clipped
// out, then the tabs clipped to the strip. Both OnPaint and OnPrintClient use it.
void CQVTPTabWnd::DrawTabArea(CDC* pDC)
{
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = NULL;
    CBrush* pbrBlack = NULL;
    pVM->GetTabFrameColors(this, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                           pbrBlack);
    // The visual manager may leave the brush unset; the bar face then fills in.
    if (pbrFace == NULL)
        pbrFace = &qvtpGlobalData.BrushBarFace;
    CPen penDark(PS_SOLID, 1, clrDark);
    CPen penBlack(PS_SOLID, 1, clrBlack);
    CPen penHighlight(PS_SOLID, 1, clrHighlight);

    CFont* pOldFont = pDC->SelectObject(GetTabFont());
    // The tab font is selected before the save, so RestoreDC later undoes the clipping but leaves
    // the font in place for the tabs.
    const int nSavedDC = pDC->SaveDC();
    // The tab windows paint themselves.
    pDC->ExcludeClipRect(m_rectWndArea);
    CRect rectClient;
    GetClientRect(rectClient);
    // The tracker, the margins and the gaps between the buttons show the bar face.
    pDC->FillRect(rectClient, &qvtpGlobalData.BrushBarFace);
    // The 6 pixels RecalcLayout sets aside for the resize edge keep the bar face.
    if (m_nResizeSide == 1)
        rectClient.right -= 6;
    else if (m_nResizeSide == 2)
        rectClient.bottom -= 6;

    // TRUE means the visual manager has painted the background itself, so the plain fills are
    // skipped.
    const BOOL bActiveFill = pVM->OnFillActiveTabColorArea(pDC, rectClient, this);
    if (!bActiveFill && (!m_bTabHasBorder || m_nStyleCode == 8))
        pDC->FillRect(rectClient, pbrFace);
    if (!m_bTabsHidden)
        pVM->OnEraseTabsArea(pDC, m_rectTabs, this);

    const int nBorder = GetTabBorderSize();
    if (m_nStyleCode == 8)
    {
        if (!m_bTabsHidden && Valid(m_nActiveTab) && m_tabs[m_nActiveTab].bVisible)
        {
            CRect rectMarker = m_tabs[m_nActiveTab].rect;
            // Moves a copy by the animation offset; the tab's own rectangle stays where the layout
            // put it.
            rectMarker.OffsetRect(m_nMarkerOffset, 0);
            pVM->OnDrawTabsBorder(pDC, this, rectMarker);
        }
    }
    else if (nBorder > 0)
    {
        // The frame around the windows' area, the border size wide; the strip-facing edge
        // is where documents show their group's band.
        CRect rectFrame = m_rectWndArea;
        rectFrame.InflateRect(nBorder, nBorder);
        const BOOL bTop = m_location == LOCATION_TOP;
        // The bottom of a rectangle lies just outside it, so the last row is one above.
        const int yStripEdge = bTop ? rectFrame.top : rectFrame.bottom - 1;
        if (m_bDrawFrame)
        {
            if (m_bTabHasBorder && !bActiveFill)
            {
                // Four bands, one along each side, cover just the border.
                CBrush* pOldBrush = pDC->SelectObject(pbrFace);
                pDC->PatBlt(rectFrame.left, rectFrame.top, nBorder, rectFrame.Height(), PATCOPY);
                pDC->PatBlt(rectFrame.right - nBorder, rectFrame.top, nBorder, rectFrame.Height(), PATCOPY);
                pDC->PatBlt(rectFrame.left, rectFrame.top, rectFrame.Width(), nBorder, PATCOPY);
                pDC->PatBlt(rectFrame.left, rectFrame.bottom - nBorder, rectFrame.Width(), nBorder, PATCOPY);
                pDC->SelectObject(pOldBrush);
            }
            if (m_bFlat)
            {
                CPen* pOldPen = pDC->SelectObject(&penBlack);
                pDC->MoveTo(rectFrame.left, yStripEdge);
                pDC->LineTo(rectFrame.right, yStripEdge);
                pDC->SelectObject(pOldPen);
            }
            if (!m_bTabsHidden)
                pVM->OnDrawTabsFrameBorder(pDC, this, rectFrame, clrDark, bTop ? &penHighlight : &penBlack);
            else
                pDC->Draw3dRect(rectFrame, clrFace, clrFace);
        }
        else if (m_bTabHasBorder)
        {
            CRect rect = rectFrame;
            pDC->Draw3dRect(rect, clrDark, clrHighlight);
            rect.DeflateRect(1, 1);
            pDC->Draw3dRect(rect, clrDarkShadow, clrLight);
            rect.DeflateRect(1, 1);
            // The two 3D edges take 2 pixels; a border of 5 leaves 3 to fill.
            if (nBorder > 2)
            {
                CBrush* pOldBrush = pDC->SelectObject(pbrFace);
                const int n = nBorder - 2;
                pDC->PatBlt(rect.left, rect.top, n, rect.Height(), PATCOPY);
                pDC->PatBlt(rect.right - n, rect.top, n, rect.Height(), PATCOPY);
                pDC->PatBlt(rect.left, rect.top, rect.Width(), n, PATCOPY);
                pDC->PatBlt(rect.left, rect.bottom - n, rect.Width(), n, PATCOPY);
                pDC->SelectObject(pOldBrush);
            }
            if (m_bFlat)
            {
                CPen* pOldPen = pDC->SelectObject(&penDark);
                pDC->MoveTo(rectFrame.left, yStripEdge);
                pDC->LineTo(rectFrame.right, yStripEdge);
                pDC->SelectObject(pOldPen);
            }
        }
    }
    else
        pDC->FrameRect(rectClient, pbrFace);

    if (m_bMDITabsMode && m_location == LOCATION_TOP && m_bSeparatorLine && !m_bTabsHidden &&
        pVM->IsMDITabsSeparatorVisible())
    {
        CPen* pOldPen = pDC->SelectObject(&penDark);
        // The line runs along the last row of the strip and is drawn before the tabs, so they can
        // cover it.
        pDC->MoveTo(rectClient.left, m_rectTabs.bottom - 1);
        pDC->LineTo(rectClient.right, m_rectTabs.bottom - 1);
        pDC->SelectObject(pOldPen);
    }
    pDC->RestoreDC(nSavedDC);
    if (m_bTabsHidden)
    {
        pDC->SelectObject(pOldFont);
        return;
    }

    pDC->SetBkMode(TRANSPARENT);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(m_rectTabs);
    // Keeps tabs that are partly scrolled out from painting over the buttons and the shared scroll
    // bar.
    pDC->SelectClipRgn(&rgn);
    // Right to left, so that overlapping left edges lie on top; the active tab last.
    for (int i = m_tabs.size() - 1; i >= 0; i--)
        if (i != m_nActiveTab)
            m_bFlat ? DrawTabButton(pDC, i, FALSE) : DrawTab(pDC, i, FALSE);
    if (Valid(m_nActiveTab))
        m_bFlat ? DrawTabButton(pDC, m_nActiveTab, TRUE) : DrawTab(pDC, m_nActiveTab, TRUE);
    // The clipping and the font are put back because the DC may belong to the caller, as in
    // OnPrintClient.
    pDC->SelectClipRgn(NULL);
    pDC->SelectObject(pOldFont);
}

void CQVTPTabWnd::DrawTab(CDC* pDC, int iTab, BOOL bActive)
{
    if (!Valid(iTab) || !m_tabs[iTab].bVisible || m_tabs[iTab].rect.IsRectEmpty())
        return;
    const CRect& rectTab = m_tabs[iTab].rect;
    // Tabs scrolled out to the left in the tab-by-tab looks are not drawn at all.
    if (IsTabByTabScroll() && rectTab.left < m_rectTabs.left)
        return;
    CRect rectClip, rectMeet;
    // Tabs outside the area being repainted are skipped.
    if (pDC->GetClipBox(rectClip) != NULLREGION && !rectMeet.IntersectRect(rectClip, rectTab))
        return;
    CQVTPVisualManager::GetInstance()->OnDrawTab(pDC, rectTab, iTab, bActive, this);
}

// Leaves out the scroll and clip tests of DrawTab; the clip region set by DrawTabArea cuts flat
// tabs at the strip's ends.
void CQVTPTabWnd::DrawTabButton(CDC* pDC, int iTab, BOOL bActive)
{
    if (Valid(iTab) && m_tabs[iTab].bVisible && !m_tabs[iTab].rect.IsRectEmpty())
        CQVTPVisualManager::GetInstance()->OnDrawTab(pDC, m_tabs[iTab].rect, iTab, bActive, this);
}

void CQVTPTabWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawTabArea(&dc);
}

LRESULT CQVTPTabWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        DrawTabArea(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

BOOL CQVTPTabWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // DrawTabArea paints the background itself, so an extra erase would only flicker.
    return TRUE;
}

void CQVTPTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CQVTPBaseTabWnd::OnSize(nType, cx, cy);
    if (m_bSharedScroll)
    {
        // Half of what the four arrows and the borders leave, while that is wider than two arrows.
        const int nRest = cx - 4 * ::GetSystemMetrics(SM_CXVSCROLL) - 2 * ::GetSystemMetrics(SM_CXBORDER);
        // At a width of 600, with 17 for an arrow and 1 for a border, 530 remain and the bar gets
        // 265. At 120 only 50 remain; half of that is not more than two arrows, so the bar gets
        // all 50. A width set by dragging the splitter is replaced here.
        const int nHalf = nRest / 2;
        m_nScrollBarWidth = nHalf > 2 * ::GetSystemMetrics(SM_CXHSCROLL) ? nHalf : std::max(nRest, 0);
    }
    if (IsTabByTabScroll())
    {
        // The tab-by-tab looks start again at the first tab, so that the offset and the first
        // visible index agree.
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
    }
    // The layout uses the bar width just worked out, so it must follow it.
    RecalcLayout();
    SyncScrollBar();
}

void CQVTPTabWnd::UpdateCloseButton(int iTab)
{
    // Modes 2 and 3 give the hot tab a close button too, while it is hot.
    if (!Valid(iTab) || (m_nTabCloseButtonMode != 2 && m_nTabCloseButtonMode != 3) || m_bFlat)
        return;
    // A tab that is neither hot nor active loses its button, so this must be called for the tab
    // the mouse leaves as well as for the one it enters.
    if (iTab == m_iHighlighted || iTab == m_nActiveTab)
        CalcCloseButtonRect(m_tabs[iTab]);
    else
        m_tabs[iTab].rectClose.SetRectEmpty();
    InvalidateTab(iTab);
}

CWnd* CQVTPTabWnd::FindTargetWnd(CPoint pt)
{
    // NULL for any point at the strip's height, the buttons beside the tabs included; elsewhere
    // the parent is the target.
    if (pt.y >= m_rectTabs.top && pt.y < m_rectTabs.top + m_nTabsHeight)
        return NULL;
    if (GetTabFromPoint(pt) >= 0)
        return NULL;
    return GetParent();
}

void CQVTPTabWnd::SetResizeMode(int nSide)
{
    // Side 1 is the right edge and 2 the bottom; any other value turns resizing off.
    m_nResizeSide = nSide >= 0 && nSide <= 2 ? nSide : 0;
    RecalcLayout();
}

// The splitter and the resize edge are tried before the tabs. Each starts a drag with the mouse
// captured and keeps the press from the base class.
void CQVTPTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(point))
    {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    if (!m_rectResize.IsRectEmpty() && m_rectResize.PtInRect(point) && GetParent() != NULL)
    {
        CRect rectBounds;
        rectBounds.SetRectEmpty();
        // The parent states how far the edge may travel, in screen coordinates. If it gives no
        // bounds there is no drag, yet the press is still used up.
        if (GetParent()->SendMessage(QVTM_GETDRAGBOUNDS, (WPARAM)this, (LPARAM)(LPRECT)&rectBounds) != 0 &&
            !rectBounds.IsRectEmpty())
        {
            m_rectResizeBounds = rectBounds;
            m_rectResizeDrag = m_rectResize;
            // The tracker is kept in screen coordinates from here on, to match the bounds and the
            // cursor position in OnMouseMove.
            ClientToScreen(m_rectResizeDrag);
            m_bResizing = TRUE;
            SetCapture();
            DrawResizeTracker(m_rectResizeDrag, CRect(0, 0, 0, 0));
        }
        return;
    }
    // A press on the active tab switches nothing, so the document is brought forward here.
    if (IsMDITabGroup() && Valid(m_nActiveTab) && GetTabFromPoint(point) == m_nActiveTab)
        ActivateMDITab(m_nActiveTab);
    CQVTPBaseTabWnd::OnLButtonDown(nFlags, point);
}

void CQVTPTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTrackSplitter)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        const int nArrows = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        const int nLimit = rectClient.Width() - 2 * nArrows;
        // In a client 600 wide with a scroll bar size of 17, the cursor at 400 gives a width of
        // 183 and at 560 only 23.
        const int nWidth = std::min<int>(nLimit, rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL) - point.x);
        // Raises that 23 to 34. Below two arrows UpdateScrollButtons would remove the bar and its
        // splitter, and the drag could not be undone.
        m_nScrollBarWidth = std::max(nWidth, nArrows);
        RecalcLayout();
        AdjustTabsScroll();
        return;
    }
    if (m_bResizing)
    {
        // The tracker follows the cursor, centred on it, inside the parent's bounds.
        CPoint pt = point;
        ClientToScreen(&pt);
        CRect r = m_rectResizeDrag;
        if (m_nResizeSide == 1)
        {
            const int w = r.Width();
            int left = pt.x - w / 2;
            // A tracker 5 wide with the cursor at 500 starts at 498, and is then held inside the
            // bounds. The branch for the bottom edge does the same downwards.
            left = std::max<int>(m_rectResizeBounds.left, std::min<int>(left, m_rectResizeBounds.right - w));
            r.OffsetRect(left - r.left, 0);
        }
        else
        {
            const int h = r.Height();
            int top = pt.y - h / 2;
            top = std::max<int>(m_rectResizeBounds.top, std::min<int>(top, m_rectResizeBounds.bottom - h));
            r.OffsetRect(0, top - r.top);
        }
        // Redrawn only if it moved; the old rectangle goes along so that its outline is removed.
        if (r != m_rectResizeDrag)
            DrawResizeTracker(r, m_rectResizeDrag);
        m_rectResizeDrag = r;
        return;
    }
    // A tab dragged out of its group: the client shows where it would go.
    if (IsMDITabGroup() && IsGroupDragPastThreshold(point) && GetParent() != NULL &&
        GetParent()->SendMessage(QVTM_ON_TABGROUPMOUSEMOVE, nFlags,
                                 MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))) != 0)
        return;
    CQVTPBaseTabWnd::OnMouseMove(nFlags, point);
}

// Ends the drag and, unless cancelled, offers the new size to the parent. Does nothing without a
// drag, so it can be called at any time.
void CQVTPTabWnd::StopResizeDrag(BOOL bCancel)
{
    if (!m_bResizing)
        return;
    m_bResizing = FALSE;
    // The last outline is removed before the parent moves anything beneath it.
    DrawResizeTracker(CRect(0, 0, 0, 0), m_rectResizeDrag);
    if (GetCapture() == this)
        ReleaseCapture();
    if (bCancel || GetParent() == NULL)
        return;
    // Only the dragged edge changes. The result is converted to the parent's client coordinates,
    // and the parent decides on the resizing; this window does not size itself.
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (m_nResizeSide == 1)
        rectWnd.right = m_rectResizeDrag.right;
    else
        rectWnd.bottom = m_rectResizeDrag.bottom;
    GetParent()->ScreenToClient(rectWnd);
    GetParent()->SendMessage(QVTM_ON_DRAGCOMPLETE, (WPARAM)this, (LPARAM)(LPRECT)&rectWnd);
}

void CQVTPTabWnd::DrawResizeTracker(const CRect& rectNew, const CRect& rectOld)
{
    // Half the edge plus 1: an edge 5 wide gives an outline 3 thick. An empty rectangle is passed
    // on as NULL, for nothing to draw or nothing to remove.
    const int nThickness = (m_nResizeSide == 2 ? m_rectResize.Height() : m_rectResize.Width()) / 2 + 1;
    const CSize size(nThickness, nThickness);
    CQVTPDragFrameImpl::DrawOutline(rectNew.IsRectEmpty() ? NULL : &rectNew, size,
                                    rectOld.IsRectEmpty() ? NULL : &rectOld, size);
}

// Adds the new tab item when an object is set and removes it when it is taken away. The item is
// kept as the last tab, which is where it is looked for.
void CQVTPTabWnd::SetNewTabObject(void* pObject)
{
    if (pObject == m_pNewTabObject)
        return;
    const BOOL bHasItem = !m_tabs.empty() && m_tabs[m_tabs.size() - 1].bNewTabItem;
    m_pNewTabObject = pObject;
    if (pObject != NULL && !bHasItem)
    {
        // m_tabs holds the item from here on; Detach hands it back below, where it is deleted.
        CQVTPTabInfo* pItem = new CQVTPTabInfo(CString(), -1, NULL, m_nNextTabID++, FALSE);
        pItem->bNewTabItem = TRUE;
        m_tabs.InsertAt(m_tabs.size(), pItem);
    }
    else if (pObject == NULL && bHasItem)
    {
        const int iItem = m_tabs.size() - 1;
        // The active index must not point at the item about to go.
        if (m_nActiveTab == iItem)
            m_nActiveTab = -1;
        delete m_tabs.Detach(iItem);
    }
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

DROPEFFECT CQVTPTabWnd::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CQVTPTabWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Looked up by name, so the lookup gives NULL when no such class is registered. Only a strip
    // inside a tabbed toolbar accepts buttons.
    CRuntimeClass* pTabbedToolbar = CRuntimeClass::FromName("CQVTPTabbedToolbar");
    CWnd* pParent = GetParent();
    if (pTabbedToolbar == NULL || pParent == NULL || !pParent->IsKindOf(pTabbedToolbar) || pDataObject == NULL)
        return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    // Dragging over a tab opens it, so the button can be taken on to that tab's page.
    if (iTab >= 0 && iTab != m_nActiveTab)
        SetActiveTab(iTab);
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQVTPTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The bar already followed the mouse during the drag, so only the capture is left to give up.
    if (m_bTrackSplitter)
    {
        m_bTrackSplitter = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        return;
    }
    if (m_bResizing)
    {
        StopResizeDrag(FALSE);
        return;
    }
    // Must be tested before ReleaseCapture, because the threshold test requires the capture and
    // m_bTracking.
    if (IsMDITabGroup() && IsGroupDragPastThreshold(point))
    {
        ReleaseCapture();
        // Ends the tracking here, so the base class call below does not find a tab drag still
        // running.
        m_bTracking = FALSE;
        // Dropped outside the strip, the tab is handed to the client area at that point; inside
        // it, its document is just brought forward.
        if (!m_rectTabs.PtInRect(point) && GetParent() != NULL)
            GetParent()->SendMessage(QVTM_ON_MOVETABCOMPLETE, reinterpret_cast<WPARAM>(m_hWnd),
                                     MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        else
            ActivateMDITab(m_nActiveTab);
    }
    CQVTPBaseTabWnd::OnLButtonUp(nFlags, point);
}

void CQVTPTabWnd::OnCancelMode()
{
    CQVTPBaseTabWnd::OnCancelMode();
    m_bTrackSplitter = FALSE;
    // A cancelled drag removes its outline and sends the parent no new size.
    StopResizeDrag(TRUE);
}

BOOL CQVTPTabWnd::SetImageList(HIMAGELIST hImageList)
{
    // The flat looks draw no images.
    return m_bFlat ? FALSE : CQVTPBaseTabWnd::SetImageList(hImageList);
}

BOOL CQVTPTabWnd::SetImageListFromBitmap(UINT uiBmpResID, int cx, COLORREF clrTransp)
{
    // Refused in the flat looks, as for SetImageList.
    return m_bFlat ? FALSE : CQVTPBaseTabWnd::SetImageListFromBitmap(uiBmpResID, cx, clrTransp);
}
