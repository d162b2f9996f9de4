// The tasks-pane toolbox: toolbox pages as the embedded windows of a tasks pane's groups.
#include "QVTPToolBox.h"

#include "QVTPVisualManager.h"

IMPLEMENT_DYNCREATE(CQVTPToolBoxEx, CQVTPTasksPane)

CQVTPToolBoxEx::CQVTPToolBoxEx()
{
    m_nVertMargin = 0;
    m_nHorzMargin = 0;
    m_nGroupVertOffset = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_bUseMetricsForWindows = FALSE;
    m_bToolBoxLook = TRUE;
}

// Puts an existing page window into a new group and returns the group's index, or -1 if the page
// has no window yet. The page becomes the group's first task, which is where GetToolsPage and
// FindPage look for it.
int CQVTPToolBoxEx::AddPageWindow(LPCTSTR lpszTitle, CQVTPToolBoxPage* pPage)
{
    if (pPage == NULL || pPage->GetSafeHwnd() == NULL)
        return -1;
    // Set before the page is added, so that its clicks and its accessible parent lead to this
    // pane.
    pPage->m_pToolBoxEx = this;
    pPage->SetWindowText(lpszTitle); // screen readers name the page by it
    const int nGroup = AddGroup(0, lpszTitle);
    AddWindow(nGroup, pPage->GetSafeHwnd(), pPage->GetRequiredHeight());
    // The height passed above was measured at the page's present width. This measures all pages
    // again and lays out the pane.
    AdjustLayout();
    return nGroup;
}

int CQVTPToolBoxEx::AddToolsPage(LPCTSTR lpszTitle, UINT uiBmpResID, int nImageWidth, const CStringList& lstLabels,
                                 CQVTPToolBoxPage::ToolBoxPageMode mode)
{
    if (GetSafeHwnd() == NULL)
        return -1;
    CQVTPToolBoxPage* pPage = new CQVTPToolBoxPage;
    CRect rectClient;
    // The page starts with the pane's width because the number of icon columns, and so the
    // required height, depends on it. The height can be zero, as the group sets it later.
    GetClientRect(rectClient);
    // The page frees itself with its window; one that was never made is deleted here.
    if (!pPage->Create(lpszTitle, this, CRect(0, 0, rectClient.Width(), 0), (UINT)-1, mode))
    {
        delete pPage;
        return -1;
    }
    if (!pPage->InitPage(uiBmpResID, nImageWidth, lstLabels))
    {
        // Destroying the window also deletes the page through PostNcDestroy, so a delete here
        // would free it twice.
        pPage->DestroyWindow();
        return -1;
    }
    return AddPageWindow(lpszTitle, pPage);
}

// Returns NULL when the group has no first task, or when that task's window is not a toolbox page.
// FromHandlePermanent makes no temporary wrapper object for a foreign window.
CQVTPToolBoxPage* CQVTPToolBoxEx::GetToolsPage(int nPage) const
{
    CQVTPTask* pTask = GetTask(nPage, 0);
    if (pTask == NULL || pTask->m_hwndTask == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPToolBoxPage, CWnd::FromHandlePermanent(pTask->m_hwndTask));
}

int CQVTPToolBoxEx::FindPage(CQVTPToolBoxPage* pPage) const
{
    for (int i = 0; pPage != NULL && i < GetGroupCount(); ++i)
    {
        CQVTPTask* pTask = GetTask(i, 0);
        if (pTask != NULL && pTask->m_hwndTask == pPage->GetSafeHwnd())
            return i;
    }
    return -1;
}

void CQVTPToolBoxEx::OnClickTool(int nPage, int)
{
    CWnd* pTarget = GetOwner() != NULL ? GetOwner() : GetParent();
    // The message is posted, not sent, so its handler runs after the loop below has cleared the
    // other pages. It carries the pane's control ID but not the tool, which the receiver has to
    // look up.
    if (pTarget != NULL)
        pTarget->PostMessage(WM_COMMAND, GetDlgCtrlID(), reinterpret_cast<LPARAM>(GetSafeHwnd()));
    for (int i = 0; i < GetGroupCount(); ++i)
    {
        CQVTPToolBoxPage* pPage = GetToolsPage(i);
        if (i == nPage || pPage == NULL)
            continue;
        // Keeps a single checked tool across the pane: a click in one page clears the check mark
        // and highlight in the others.
        pPage->SelectTool(-1);
        pPage->ClearHotTool();
    }
}

void CQVTPToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CQVTPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectFill, rectFill, FALSE);
}

// The pane reports how many pixels of a task window are scrolled off. A page shifts its tools by
// that amount; windows of other classes are ignored.
void CQVTPToolBoxEx::OnSetWindowOffset(HWND hwnd, int nOffset)
{
    CQVTPToolBoxPage* pPage = DYNAMIC_DOWNCAST(CQVTPToolBoxPage, CWnd::FromHandlePermanent(hwnd));
    if (pPage != NULL)
        pPage->SetPixelOffset(nOffset);
}

// Refreshes each page's height before the pane recalculates, since RecalcLayout works with the
// stored task heights. Groups without a toolbox page keep theirs.
void CQVTPToolBoxEx::AdjustLayout()
{
    for (int i = 0; i < GetGroupCount(); ++i)
    {
        CQVTPToolBoxPage* pPage = GetToolsPage(i);
        if (pPage != NULL)
            GetTask(i, 0)->m_nWindowHeight = pPage->GetRequiredHeight();
    }
    RecalcLayout(TRUE);
}

int CQVTPToolBoxEx::GetDockingMode() const
{
    // Names the base bar explicitly, so a version in a class between the two is not used.
    return CQVTPBaseControlBar::GetDockingMode();
}

LRESULT CQVTPToolBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPTasksPane::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            EnableScrollButtons(FALSE);
        return lResult;
    }
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPTasksPane::WindowProc(message, wParam, lParam);
        // A new width can change the number of icon columns and so the page heights. For ten
        // 32-pixel icons, going from 200 to 100 pixels wide turns 3 rows into 5.
        AdjustLayout();
        return lResult;
    }
    case WM_CONTEXTMENU:
    {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CPoint ptClient = pt;
        ScreenToClient(&ptClient);
        CRect rectClient;
        GetClientRect(rectClient);
        // The pane's own menu is offered only for points inside the client area. Other points, or
        // a call that returns FALSE, go on to the base class.
        if (rectClient.PtInRect(ptClient) && OnShowToolboxMenu(pt, NULL, -1))
            return 0;
        break;
    }
    default:
        break;
    }
    return CQVTPTasksPane::WindowProc(message, wParam, lParam);
}

// ---- accessibility: the pages ----

HRESULT CQVTPToolBoxEx::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetToolsPageCount();
    return S_OK;
}

HRESULT CQVTPToolBoxEx::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    // Child IDs start at 1, so child 1 is the first group. Anything but a VT_I4 value yields no
    // page and ends in E_INVALIDARG.
    CQVTPToolBoxPage* pPage = varChild.vt == VT_I4 ? GetToolsPage(static_cast<int>(varChild.lVal) - 1) : NULL;
    return CQVTPToolBoxPage::AccessibleOfPage(pPage, ppdispChild);
}
