// What the ribbon bar tells a screen reader: the bar's children (application button, quick
// access toolbar, tab row, shown category), the tab row and its tabs, and the category with
// its panels.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

// Answers the accessibility calls by which a screen reader walks the ribbon tree, from the bar
// down to the tab row and its tabs, or to the shown category and its panels. Bar and tab row
// rebuild their child lists on each call from what currently has a rectangle, and counting, lookup
// and sideways moves share those lists, so they agree while the layout stands still. Child numbers
// start at 1, with CHILDID_SELF (0) for the object itself. Rectangles are kept in client
// coordinates and converted to screen coordinates on the way out.
IMPLEMENT_DYNAMIC(CQVTPRibbonTabArea, CQVTPBaseAccessibleObject)

namespace
{
typedef CArray<CQVTPBaseAccessibleObject*, CQVTPBaseAccessibleObject*> AccArray;

// Answers a navigation or hit test with an object. On NULL the VARIANT is left untouched, so
// callers run VariantInit first and S_FALSE then comes with an empty result. Clearing a
// VT_DISPATCH variant releases its pointer, so the receiver must get a reference of its own.
HRESULT PutDispatch(CQVTPBaseAccessibleObject* pObject, VARIANT* pvar)
{
    if (pObject == NULL)
        return S_FALSE;
    pvar->vt = VT_DISPATCH;
    pvar->pdispVal = pObject->GetAccessible(TRUE);
    return S_OK;
}

// Answers with a child number, which the client resolves against the object it asked, unlike
// PutDispatch, which hands over another object directly.
HRESULT PutChild(long nChild, VARIANT* pvar)
{
    pvar->vt = VT_I4;
    pvar->lVal = nChild;
    return S_OK;
}

// A rectangle of a window's client area on the screen.
CRect OnScreen(CWnd* pWnd, CRect rect)
{
    // The rectangle is a by-value copy, so the caller's stays in client coordinates. With the
    // client origin at (100, 50) on screen, (10, 5, 60, 25) becomes (110, 55, 160, 75). Without a
    // window the rectangle comes back unconverted, so callers that need screen coordinates check
    // the window first.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ClientToScreen(rect);
    return rect;
}
} // namespace

// ---- the bar ------------------------------------------------------------------------------------

IDispatch* CQVTPRibbonBar::GetBarDispatch()
{
    IDispatch* pDispatch = NULL;
    // Asks the system for the window's client object. The reference obtained belongs to the
    // caller, who must release it; NULL means there is no window or the request failed.
    if (GetSafeHwnd() == NULL ||
        FAILED(::AccessibleObjectFromWindow(GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IDispatch, (void**)&pDispatch)))
        return NULL;
    return pDispatch;
}

// Builds the one ordered list behind the bar's child numbers and the tab row's sideways moves, so
// a change of order here changes both. The pointers are borrowed, not owned. Numbers shift with
// what is shown: the tab row is child 3 after a visible button and toolbar, but child 1 when both
// are missing.
void CQVTPRibbonBar::GetAccChildren(AccArray& arChildren)
{
    arChildren.RemoveAll();
    if (m_pMainButton != NULL && !m_pMainButton->GetRect().IsRectEmpty())
        arChildren.Add(m_pMainButton);
    if (m_QAToolbar.GetCount() > 0 && !m_QAToolbar.GetRect().IsRectEmpty())
        arChildren.Add(&m_QAToolbar);
    // Added without a condition, so the list is never empty and the tab row can find itself in it.
    arChildren.Add(&m_TabArea);
    // A minimized bar shows no category, so the tab row is then the last child.
    if (m_pActiveCategory != NULL && !IsMinimized() && !m_pActiveCategory->GetRect().IsRectEmpty())
        arChildren.Add(m_pActiveCategory);
}

HRESULT CQVTPRibbonBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    AccArray arChildren;
    GetAccChildren(arChildren);
    *pcountChildren = (long)arChildren.GetSize();
    return S_OK;
}

HRESULT CQVTPRibbonBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    AccArray arChildren;
    GetAccChildren(arChildren);
    // CHILDID_SELF is refused here too, as 0 lies below the first child. The list is fresh, so a
    // number obtained before a layout change may now mean another child or be out of range.
    if (varChild.lVal < 1 || varChild.lVal > arChildren.GetSize())
        return E_INVALIDARG;
    *ppdispChild = arChildren[varChild.lVal - 1]->GetAccessible(TRUE);
    return S_OK;
}

// ---- the tab row --------------------------------------------------------------------------------

void CQVTPRibbonTabArea::GetTabs(CArray<CQVTPRibbonTab*, CQVTPRibbonTab*>& arTabs) const
{
    arTabs.RemoveAll();
    // The bar is tested in the loop condition, so a tab row without a bar gives an empty list.
    for (int i = 0; m_pBar != NULL && i < m_pBar->GetCategoryCount(); i++)
    {
        CQVTPRibbonTab& tab = m_pBar->GetCategory(i)->GetTab();
        // Tabs without a rectangle are skipped, so a child number is not a category index. If the
        // second of three categories has an empty tab, child 2 is the third category's tab.
        if (!tab.GetRect().IsRectEmpty())
            arTabs.Add(&tab);
    }
}

CWnd* CQVTPRibbonTabArea::GetParentWnd() { return m_pBar; }

BOOL CQVTPRibbonTabArea::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    // Both checks come before Clear, so a failed call leaves the caller's data as it was.
    if (pData == NULL || m_pBar == NULL)
        return FALSE;
    pData->Clear();
    pData->m_strName = _T("Ribbon Tabs");
    pData->m_nRole = ROLE_SYSTEM_PAGETABLIST;
    pData->m_rectLocation = OnScreen(pParent, m_pBar->GetTabsRect());
    return TRUE;
}

HRESULT CQVTPRibbonTabArea::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = m_pBar != NULL ? m_pBar->GetBarDispatch() : NULL;
    // The parent is the bar's window object. S_FALSE with a NULL pointer reports that there is
    // none to give.
    return *ppdispParent != NULL ? S_OK : S_FALSE;
}

HRESULT CQVTPRibbonTabArea::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    CArray<CQVTPRibbonTab*, CQVTPRibbonTab*> arTabs;
    GetTabs(arTabs);
    *pcountChildren = (long)arTabs.GetSize();
    return S_OK;
}

HRESULT CQVTPRibbonTabArea::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    CArray<CQVTPRibbonTab*, CQVTPRibbonTab*> arTabs;
    GetTabs(arTabs);
    if (varChild.lVal < 1 || varChild.lVal > arTabs.GetSize())
        return E_INVALIDARG;
    *ppdispChild = arTabs[varChild.lVal - 1]->GetAccessible(TRUE);
    return S_OK;
}

HRESULT CQVTPRibbonTabArea::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    // Without a window OnScreen would return client coordinates, which would be reported as a
    // screen position.
    if (m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return S_FALSE;
    return QVTPAcc::PutLocation(OnScreen(m_pBar, m_pBar->GetTabsRect()), pxLeft, pyTop, pcxWidth, pcyHeight);
}

// Moves down into the tabs by number and sideways to the bar's other children by object. With
// button, toolbar, tab row and category all shown, the row is at index 2: left gives the toolbar,
// right the category. On a minimized bar, right gives S_FALSE.
HRESULT CQVTPRibbonTabArea::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    if (varStart.vt != VT_I4 || varStart.lVal != CHILDID_SELF || m_pBar == NULL)
        return S_FALSE;
    CArray<CQVTPRibbonTab*, CQVTPRibbonTab*> arTabs;
    GetTabs(arTabs);
    AccArray arSiblings;
    m_pBar->GetAccChildren(arSiblings);
    // Stays -1 if the row is not found. The right-hand case therefore tests nSelf >= 0, since -1 +
    // 1 would otherwise pick the first sibling.
    INT_PTR nSelf = -1;
    for (INT_PTR i = 0; i < arSiblings.GetSize(); i++)
        if (arSiblings[i] == this)
            nSelf = i;
    switch (navDir)
    {
    case NAVDIR_FIRSTCHILD:
        return arTabs.GetSize() > 0 ? PutChild(1, pvarEndUpAt) : S_FALSE;
    case NAVDIR_LASTCHILD:
        return arTabs.GetSize() > 0 ? PutChild((long)arTabs.GetSize(), pvarEndUpAt) : S_FALSE;
    // Left and previous mean the same because the children form a single sequence; up and down
    // fall through to S_FALSE.
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        return nSelf > 0 ? PutDispatch(arSiblings[nSelf - 1], pvarEndUpAt) : S_FALSE;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        return nSelf >= 0 && nSelf + 1 < arSiblings.GetSize() ? PutDispatch(arSiblings[nSelf + 1], pvarEndUpAt) : S_FALSE;
    }
    return S_FALSE;
}

// ---- the tabs ------------------------------------------------------------------------------------

HRESULT CQVTPRibbonTab::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    if (varStart.vt != VT_I4 || varStart.lVal != CHILDID_SELF || pBar == NULL)
        return S_FALSE;
    CArray<CQVTPRibbonTab*, CQVTPRibbonTab*> arTabs;
    // Uses the tab row's own list, so moving between tabs skips the same hidden ones as counting
    // them does.
    pBar->GetTabArea().GetTabs(arTabs);
    INT_PTR nSelf = -1;
    for (INT_PTR i = 0; i < arTabs.GetSize(); i++)
        if (arTabs[i] == this)
            nSelf = i;
    // A tab with an empty rectangle is not in the list and has no neighbours. Leaving here lets
    // the cases below use nSelf + 1 without a further check.
    if (nSelf < 0)
        return S_FALSE;
    switch (navDir)
    {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        return nSelf > 0 ? PutDispatch(arTabs[nSelf - 1], pvarEndUpAt) : S_FALSE;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        return nSelf + 1 < arTabs.GetSize() ? PutDispatch(arTabs[nSelf + 1], pvarEndUpAt) : S_FALSE;
    }
    return S_FALSE;
}

HRESULT CQVTPRibbonTab::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    // A tab is owned by its category but reports the tab row as its parent, matching the row's
    // get_accChild.
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    *ppdispParent = pBar != NULL ? pBar->GetTabArea().GetAccessible(TRUE) : NULL;
    return *ppdispParent != NULL ? S_OK : S_FALSE;
}

// ---- the category ---------------------------------------------------------------------------------

HRESULT CQVTPRibbonCategory::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = m_pParentRibbonBar != NULL ? m_pParentRibbonBar->GetBarDispatch() : NULL;
    return *ppdispParent != NULL ? S_OK : S_FALSE;
}

HRESULT CQVTPRibbonCategory::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetPanelCount();
    return S_OK;
}

HRESULT CQVTPRibbonCategory::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // Panels are not filtered by rectangle as tabs are, so child 1 is panel index 0 and so on. The
    // range check rests on GetPanel returning NULL.
    CQVTPRibbonPanel* pPanel = GetPanel(varChild.lVal - 1);
    if (pPanel == NULL)
        return E_INVALIDARG;
    *ppdispChild = pPanel->GetAccessible(TRUE);
    return S_OK;
}

HRESULT CQVTPRibbonCategory::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return S_FALSE;
    CRect rect = m_rect;
    // CHILDID_SELF keeps the category's own rectangle; another number picks a panel, or fails if
    // there is none.
    if (varChild.lVal != CHILDID_SELF)
    {
        CQVTPRibbonPanel* pPanel = GetPanel(varChild.lVal - 1);
        if (pPanel == NULL)
            return E_INVALIDARG;
        rect = pPanel->GetRect();
    }
    return QVTPAcc::PutLocation(OnScreen(pWnd, rect), pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPRibbonCategory::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return S_FALSE;
    CPoint point(xLeft, yTop);
    // The hit point arrives in screen coordinates, while panels and m_rect are in client
    // coordinates.
    pWnd->ScreenToClient(&point);
    if (CQVTPRibbonPanel* pPanel = GetPanelAt(point))
    {
        pPanel->FillAccData(pWnd, &AccData());
        return PutDispatch(pPanel, pvarChild);
    }
    // Reached only when no panel is hit: a gap between panels belongs to the category itself, and
    // a point outside it gives S_FALSE.
    return m_rect.PtInRect(point) ? PutChild(CHILDID_SELF, pvarChild) : S_FALSE;
}

HRESULT CQVTPRibbonCategory::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    if (varStart.vt != VT_I4)
        return S_FALSE;
    const long nCount = GetPanelCount();
    const long n = varStart.lVal;
    // Starting from a panel number, the answer is the neighbouring number. With three panels,
    // previous from 3 gives 2, next from 3 gives S_FALSE, and a start of 5 or -1 gives S_FALSE
    // either way.
    if (n != CHILDID_SELF)
    {
        switch (navDir)
        {
        case NAVDIR_LEFT:
        case NAVDIR_PREVIOUS:
            return n >= 2 && n <= nCount ? PutChild(n - 1, pvarEndUpAt) : S_FALSE;
        case NAVDIR_RIGHT:
        case NAVDIR_NEXT:
            return n >= 1 && n < nCount ? PutChild(n + 1, pvarEndUpAt) : S_FALSE;
        }
        return S_FALSE;
    }
    switch (navDir)
    {
    case NAVDIR_FIRSTCHILD:
        return nCount > 0 ? PutChild(1, pvarEndUpAt) : S_FALSE;
    case NAVDIR_LASTCHILD:
        return nCount > 0 ? PutChild(nCount, pvarEndUpAt) : S_FALSE;
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
    {
        // The category before the bar's active one, or the tab row before the first.
        CQVTPRibbonBar* pBar = m_pParentRibbonBar;
        if (pBar == NULL)
            return S_FALSE;
        CQVTPRibbonCategory* pBefore = NULL;
        for (int i = 0; i < pBar->GetCategoryCount(); i++)
        {
            if (pBar->GetCategory(i) == pBar->GetActiveCategory())
                break;
            pBefore = pBar->GetCategory(i);
        }
        // The cast gives both branches of the conditional the common base type that PutDispatch
        // takes.
        return PutDispatch(pBefore != NULL ? (CQVTPBaseAccessibleObject*)pBefore : &pBar->GetTabArea(), pvarEndUpAt);
    }
    }
    return S_FALSE;
}
