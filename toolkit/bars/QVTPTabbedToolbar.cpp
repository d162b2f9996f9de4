// The tabbed toolbar: other bars as the tabs of a tab strip inside a toolbar.
#include "QVTPTabbedToolbar.h"

#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"

// Holds other control bars as tabs in a tab window that it creates during its own WM_CREATE.
// AddTab moves a bar into that window and calls RecalcLayout, which resizes the tab window first
// and then has the surrounding mini frame or frame window lay itself out. CalcBarSize answers with
// the tab window's present size, so that order matters. The tab window may be missing before
// creation or after destruction, hence the checks on m_pTabWnd and its handle.
IMPLEMENT_DYNCREATE(CQVTPTabbedToolbar, CQVTPToolBar)

namespace
{
// The side alignments and borders: the bar docks at the top or bottom only.
const DWORD kSideBits = 0x5500;
} // namespace

CQVTPTabbedToolbar::CQVTPTabbedToolbar()
{
    SetBorders(0, 0, 0, 0);
}

CQVTPTabbedToolbar::~CQVTPTabbedToolbar()
{
    delete m_pTabWnd;
}

BOOL CQVTPTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwControlBarStyle)
{
    if ((dwControlBarStyle & BarCanFloat) != 0)
        dwStyle |= GripperBit;
    // The side bits go before the alignment is read, so a caller's left or right alignment reaches
    // neither SetAlignment nor the window style.
    dwStyle &= ~kSideBits;
    SetAlignment(dwStyle & CBRS_ALIGN_ANY);
    return CQVTPControlBar::Create(EnsureWindowClass(_T("QVTPTabbedToolBar")), dwStyle, CRect(0, 0, 0, 0), pParentWnd,
                                   nID, dwControlBarStyle);
}

LRESULT CQVTPTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Zero is WM_NULL, so an ID of zero must not match; otherwise the message is answered here and
    // goes no further.
    if (message == QVTM_ONCHANGE_ACTIVE_TAB && message != 0)
        return 0;
    switch (message)
    {
    case WM_CREATE:
    {
        if (CQVTPToolBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        CRect rectClient;
        GetClientRect(rectClient);
        m_pTabWnd = new CQVTPTabWnd;
        if (!m_pTabWnd->Create(0, CRect(0, 0, rectClient.Width(), rectClient.Height()), this, TabWndID,
                               CQVTPBaseTabWnd::LOCATION_TOP))
        {
            // Returning -1 makes the creation of the toolbar fail too; the cleared pointer keeps
            // the destructor from deleting the tab window twice.
            delete m_pTabWnd;
            m_pTabWnd = NULL;
            return -1;
        }
        m_pTabWnd->m_bAutoDestroyWindow = FALSE;
        m_pTabWnd->HideSingleTab(FALSE);
        m_pTabWnd->m_bEnableWrapping = FALSE;
        m_pTabWnd->m_bEnableTabSwap = FALSE;
        return 0;
    }
    // Child windows are already destroyed when this message arrives, so just the C++ object is
    // left to delete.
    case WM_NCDESTROY:
        delete m_pTabWnd;
        m_pTabWnd = NULL;
        break;
    default:
        break;
    }
    return CQVTPToolBar::WindowProc(message, wParam, lParam);
}

BOOL CQVTPTabbedToolbar::AddTab(CQVTPControlBar* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == NULL || m_pTabWnd->GetSafeHwnd() == NULL || pNewBar == NULL || pNewBar->GetSafeHwnd() == NULL)
        return FALSE;
    pNewBar->SetParent(m_pTabWnd);
    // The parent is now the tab window, so the owner is set separately to the frame found from
    // this toolbar.
    pNewBar->SetOwner(QVTPFindOwnerFrame(this));
    pNewBar->SetBarStyle(pNewBar->GetBarStyle() & ~GripperBit);
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    const int nTab = m_pTabWnd->AddTab(pNewBar, strLabel, -1, bDetachable);
    if (bSetActive)
        m_pTabWnd->SetActiveTab(nTab);
    m_pTabWnd->ShowTab(nTab, bVisible, TRUE, FALSE);
    RecalcLayout();
    return TRUE;
}

void CQVTPTabbedToolbar::RecalcLayout()
{
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
    {
        CSize sizeMin(0, 0);
        m_pTabWnd->GetMaxWindowSize(sizeMin);
        // With a largest size of 200 x 26, a border of 1 and tabs 22 high, the tab window becomes
        // 202 wide and 26 + 2 + 22 + 2 = 52 high.
        const int b = m_pTabWnd->GetTabBorderSize();
        const int t = m_pTabWnd->GetTabsHeight();
        CRect rectOld;
        m_pTabWnd->GetWindowRect(rectOld);
        const int cxNew = sizeMin.cx + 2 * b;
        m_pTabWnd->SetWindowPos(NULL, 0, 0, cxNew, sizeMin.cy + 2 * b + t + 2, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pTabWnd->RecalcLayout();
        // StretchBar gets the change in width, not the width: going from 180 to 202 passes 22.
        // That is why the old rectangle is read before SetWindowPos.
        StretchBar(cxNew - rectOld.Width());
        UpdateStoredRect();
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->SizeToBar();
        else if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, QVTPFindOwnerFrame(this)))
            pFrame->RecalcLayout(TRUE);
    }
    CQVTPControlBar::RecalcLayout();
}

CSize CQVTPTabbedToolbar::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rectTabs(0, 0, 0, 0);
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        m_pTabWnd->GetWindowRect(rectTabs);
    // Plus what the bar's frame takes around its client area.
    CSize sizeNc(0, 0);
    // A bar 300 wide with a client area of 296 adds 4 to the tab window's width.
    if (GetSafeHwnd() != NULL)
    {
        CRect rectWindow, rectClient;
        GetWindowRect(rectWindow);
        GetClientRect(rectClient);
        sizeNc = rectWindow.Size() - rectClient.Size();
    }
    return CSize(rectTabs.Width() + sizeNc.cx, rectTabs.Height() + sizeNc.cy);
}
