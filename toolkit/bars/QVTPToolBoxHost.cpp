// The docking toolbox: tool pages as the tabs of an outlook bar inside a docking pane.
#include "QVTPToolBox.h"

IMPLEMENT_DYNCREATE(CQVTPToolBoxBar, CQVTPOutlookBar)
IMPLEMENT_DYNCREATE(CQVTPToolBox, CQVTPDockingControlBar)

namespace
{
// Left alignment; the bar style the member bar keeps.
const DWORD kBarAlignLeft = 0x1000;
// Includes the bit of kBarAlignLeft, so setting this style after creation does not lose the
// alignment.
const DWORD kBarStyle = 0x1034;
} // namespace

// The base class switches the tab first; then the toolbox sets the scroll buttons for the page
// that is now shown.
void CQVTPToolBoxBar::OnActivateTab(int nTab)
{
    CQVTPOutlookBar::OnActivateTab(nTab);
    if (m_pToolBox != NULL)
        m_pToolBox->OnActivatePage(nTab);
}

// Replaces the base class's scrolling with scrolling by tool rows. Direction 1 means down and any
// other value means up.
void CQVTPToolBoxBar::OnScroll(int nDirection)
{
    if (m_pToolBox != NULL)
        m_pToolBox->OnScroll(nDirection == 1);
}

CQVTPToolBox::CQVTPToolBox()
{
    // Linked before any window exists, so the bar can already forward tab and scroll events during
    // creation.
    m_wndToolBox.m_pToolBox = this;
}

CQVTPToolBox::~CQVTPToolBox()
{
    // The member bar goes before the pane part.
    if (m_wndToolBox.GetSafeHwnd() != NULL)
        m_wndToolBox.DestroyWindow();
}

LRESULT CQVTPToolBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        if (CQVTPDockingControlBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // The bar starts empty in size and gets its real one from AdjustLayout. Returning -1 here
        // makes the creation of the whole toolbox fail.
        if (!m_wndToolBox.Create(_T(""), this, CRect(0, 0, 0, 0), 0, WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0))
            return -1;
        m_wndToolBox.SetBarStyle(kBarStyle);
        m_wndToolBox.SetTabbedOption(FALSE);
        return 0;
    }
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        AdjustLayout();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        return lResult;
    }
    case WM_CONTEXTMENU:
    {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        CRect rectClient;
        m_wndToolBox.GetClientRect(rectClient);
        m_wndToolBox.ClientToScreen(rectClient);
        // The message holds screen coordinates, so the bar's client area is converted to match. A
        // click outside it, such as on the pane's frame, goes to the base class.
        if (rectClient.PtInRect(pt) && OnShowToolboxMenu(pt, NULL, -1))
            return 0;
        break;
    }
    default:
        break;
    }
    return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
}

// Makes the inner bar fill the pane. It does nothing until both windows exist, as a size message
// may come before the bar is created.
void CQVTPToolBox::AdjustLayout()
{
    if (GetSafeHwnd() == NULL || m_wndToolBox.GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_wndToolBox.SetWindowPos(NULL, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    // A changed height alters how many rows fit, so the scroll buttons of the active page are set
    // again.
    const int nActive = GetActivePage();
    if (nActive >= 0)
        OnActivatePage(nActive);
}

int CQVTPToolBox::AddToolsPage(LPCTSTR lpszTitle, UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels,
                               CQVTPToolBoxPage::ToolBoxPageMode mode)
{
    if (m_wndToolBox.GetSafeHwnd() == NULL)
        return -1;
    CQVTPToolBoxPage* pPage = new CQVTPToolBoxPage;
    // The page frees itself with its window; one that was never made is deleted here.
    if (!pPage->Create(lpszTitle, &m_wndToolBox, CRect(0, 0, 0, 0), (UINT)-1, mode))
    {
        delete pPage;
        return -1;
    }
    // Filled before the page is linked to this toolbox, so the layout run for each added tool does
    // not yet touch the scroll buttons.
    if (!pPage->InitPage(uiBmpResID, nImageWidth, lstLabels))
    {
        pPage->DestroyWindow();
        return -1;
    }
    return AddPageWindow(lpszTitle, pPage);
}

// Adds an existing page window as a tab and returns its index, or -1 if either window is missing.
int CQVTPToolBox::AddPageWindow(LPCTSTR lpszTitle, CQVTPToolBoxPage* pPage)
{
    if (pPage == NULL || pPage->GetSafeHwnd() == NULL || m_wndToolBox.GetOutlookWnd() == NULL)
        return -1;
    pPage->m_pToolBox = this;
    pPage->SetWindowText(lpszTitle);
    // The page count is read before the tab is added, so this argument is TRUE for the first page
    // only.
    m_wndToolBox.AddTab(pPage, TRUE, GetPageCount() == 0, FALSE);
    AdjustLayout();
    return FindPage(pPage);
}

// Returns NULL before the bar has its outlook window, and for a tab whose window is not a toolbox
// page.
CQVTPToolBoxPage* CQVTPToolBox::GetPage(int nPage) const
{
    const CQVTPOutlookWnd* pOutlook = m_wndToolBox.GetOutlookWnd();
    return pOutlook != NULL ? DYNAMIC_DOWNCAST(CQVTPToolBoxPage, pOutlook->GetTabWnd(nPage)) : NULL;
}

// Counts the tabs, whatever windows they hold, so a caller that loops up to this count must still
// expect NULL from GetPage.
int CQVTPToolBox::GetPageCount() const
{
    const CQVTPOutlookWnd* pOutlook = m_wndToolBox.GetOutlookWnd();
    return pOutlook != NULL ? pOutlook->GetTabsNum() : 0;
}

int CQVTPToolBox::FindPage(CQVTPToolBoxPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); i++)
        if (GetPage(i) == pPage)
            return i;
    return -1;
}

// Gives -1 while there is no outlook window; AdjustLayout tests for that.
int CQVTPToolBox::GetActivePage() const
{
    const CQVTPOutlookWnd* pOutlook = m_wndToolBox.GetOutlookWnd();
    return pOutlook != NULL ? pOutlook->GetActiveTab() : -1;
}

// Posts a command with the toolbox's control ID to the owner, or to the parent if there is no
// owner. The page and tool are not passed on. Check marks in other pages stay, so each page keeps
// its own selection.
void CQVTPToolBox::OnClickTool(int /*nPage*/, int /*nIndex*/)
{
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pTarget != NULL)
        pTarget->PostMessage(WM_COMMAND, (WPARAM)GetDlgCtrlID(), (LPARAM)GetSafeHwnd());
}

void CQVTPToolBox::OnActivatePage(int nPage)
{
    CQVTPOutlookWnd* pOutlook = m_wndToolBox.GetOutlookWnd();
    CQVTPToolBoxPage* pPage = GetPage(nPage);
    if (pOutlook == NULL || pPage == NULL)
        return;
    // The up button is enabled when rows are hidden above and the down button when rows remain
    // below. The page must have been laid out before this, because its layout works out the rows
    // below.
    pOutlook->ShowScrollButtons(TRUE, pPage->GetScrollRow() > 0, pPage->GetRowsBelow() > 0);
}

// Scrolls the active page by one row. The scroll buttons and touch panning both come through here.
void CQVTPToolBox::OnScroll(BOOL bDown)
{
    const int nActive = GetActivePage();
    CQVTPToolBoxPage* pPage = GetPage(nActive);
    // The lower limit is enforced here because SetScrollRow stops only at row 0.
    if (pPage == NULL || (bDown ? pPage->GetRowsBelow() <= 0 : pPage->GetScrollRow() <= 0))
        return;
    pPage->SetScrollRow(pPage->GetScrollRow() + (bDown ? 1 : -1));
    // The new position may have reached an end or left one, so the buttons are updated.
    OnActivatePage(nActive);
}

// ---- accessibility: the pages ----

HRESULT CQVTPToolBox::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetPageCount();
    return S_OK;
}

HRESULT CQVTPToolBox::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    // Child 1 is the first tab, as in the tasks-pane toolbox.
    CQVTPToolBoxPage* pPage = varChild.vt == VT_I4 ? GetPage(static_cast<int>(varChild.lVal) - 1) : NULL;
    return CQVTPToolBoxPage::AccessibleOfPage(pPage, ppdispChild);
}

// Answers with the toolbox itself when its own window is under the point, and otherwise with the
// accessible object of the window found there, usually a page or the bar.
HRESULT CQVTPToolBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    const HWND hWnd = ::WindowFromPoint(CPoint(xLeft, yTop));
    if (hWnd == m_hWnd)
    {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    IDispatch* pDisp = NULL;
    const HRESULT hr = CQVTPToolBoxPage::AccessibleOfWindow(hWnd, &pDisp);
    // A window without an accessible object gives S_FALSE, and the result stays an empty variant.
    if (hr != S_OK)
        return hr;
    pvarChild->vt = VT_DISPATCH;
    // The reference passes to the caller, who releases it by clearing the variant.
    pvarChild->pdispVal = pDisp;
    return S_OK;
}
