// Screen-reader answers of a tab strip: the strip is a page-tab list, each visible tab that
// has a place in the strip a page tab (child ids 1, 2, ... in strip order).
#include "QVTPBaseTabWnd.h"

#include "QVTPGlobalData.h"

namespace
{
// Answers accessibility queries about the strip by turning child ids into tab indexes and back.
// The role, state and value queries for a child clear the shared m_AccData, refill it through
// FillItemAccData and copy one field out. Ids are recounted on each call from the tabs' current
// visibility and rectangles, so an id is good only until a tab is hidden, moved or left without a
// rectangle by the layout. CHILDID_SELF stands for the strip itself and is answered separately.
void SetI4(VARIANT* pv, LONG n)
{
    pv->vt = VT_I4;
    pv->lVal = n;
}
} // namespace

// The tab's rectangle is kept in client coordinates; it is turned into screen coordinates only
// when there is a window to convert with.
BOOL CQVTPBaseTabWnd::GetTabAccData(const CQVTPTabInfo& tab, CQVTPAccessibilityData& data, BOOL bActive) const
{
    data.Clear();
    data.m_strName = tab.label;
    data.m_strDefaultAction = _T("Switch");
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    data.m_nState = bActive ? STATE_SYSTEM_SELECTED : 0;
    data.m_rectLocation = tab.rect;
    if (GetSafeHwnd() != NULL)
        ClientToScreen(data.m_rectLocation);
    data.m_nFilled = TRUE;
    return TRUE;
}

// Counts just the visible tabs that have a rectangle until the count reaches nChild. With tabs A,
// hidden B and C, child 2 gives index 2. The count is at least 1 when compared, so 0 and negative
// ids end at -1.
int CQVTPBaseTabWnd::AccChildToTab(long nChild) const
{
    long n = 0;
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible && !m_tabs[i].rect.IsRectEmpty() && ++n == nChild)
            return i;
    return -1;
}

// On FALSE m_AccData is left as it was, which is why the callers clear it first.
BOOL CQVTPBaseTabWnd::FillItemAccData(LPARAM lItem)
{
    const int iTab = AccChildToTab((long)lItem);
    if (iTab < 0)
        return FALSE;
    return GetTabAccData(m_tabs[iTab], m_AccData, iTab == m_nActiveTab);
}

// The test must stay the same as in AccChildToTab, or some ids from 1 to the count would find no
// tab.
HRESULT CQVTPBaseTabWnd::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    long n = 0;
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible && !m_tabs[i].rect.IsRectEmpty())
            n++;
    *pcountChildren = n;
    return S_OK;
}

HRESULT CQVTPBaseTabWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // Tabs are simple children: they have no accessible object of their own.
    return varChild.lVal > 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT CQVTPBaseTabWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *pszValue = NULL;
    CString strValue;
    if (varChild.lVal == CHILDID_SELF)
    {
        // The strip's own value is the active tab's label; without an active tab the answer is
        // S_FALSE and a NULL string.
        if (m_nActiveTab < 0 || m_nActiveTab >= m_tabs.size())
            return S_FALSE;
        strValue = m_tabs[m_nActiveTab].label;
    }
    else
    {
        m_AccData.Clear();
        if (!FillItemAccData(varChild.lVal))
            return E_INVALIDARG;
        strValue = m_AccData.m_strName;
    }
    *pszValue = QVTPAcc::AllocText(strValue);
    return *pszValue != NULL ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQVTPBaseTabWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    if (varChild.lVal == CHILDID_SELF)
    {
        SetI4(pvarRole, ROLE_SYSTEM_PAGETABLIST);
        return S_OK;
    }
    m_AccData.Clear();
    if (!FillItemAccData(varChild.lVal))
        return E_INVALIDARG;
    SetI4(pvarRole, m_AccData.m_nRole);
    return S_OK;
}

HRESULT CQVTPBaseTabWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL || varChild.vt != VT_I4)
        return E_INVALIDARG;
    // The strip's own state comes from the base window; the code below handles tabs only.
    if (varChild.lVal == CHILDID_SELF)
        return CQVTPWnd::get_accState(varChild, pvarState);
    ::VariantInit(pvarState);
    m_AccData.Clear();
    if (!FillItemAccData(varChild.lVal))
        return E_INVALIDARG;
    SetI4(pvarState, m_AccData.m_nState);
    return S_OK;
}

HRESULT CQVTPBaseTabWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL || varStart.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    long nCount = 0;
    get_accChildCount(&nCount);
    // 0 means there is nowhere to go. With 3 tabs, next from 3 gives 4, which is out of range and
    // ends as S_FALSE with an empty variant.
    long nTarget = 0;
    switch (navDir)
    {
    case NAVDIR_FIRSTCHILD:
        nTarget = varStart.lVal == CHILDID_SELF ? 1 : 0;
        break;
    case NAVDIR_LASTCHILD:
        // In an empty strip this is 0, so the range test below turns it into S_FALSE.
        nTarget = varStart.lVal == CHILDID_SELF ? nCount : 0;
        break;
    case NAVDIR_NEXT:
    case NAVDIR_RIGHT:
    case NAVDIR_DOWN:
        nTarget = varStart.lVal > 0 ? varStart.lVal + 1 : 0;
        break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_LEFT:
    case NAVDIR_UP:
        nTarget = varStart.lVal > 0 ? varStart.lVal - 1 : 0;
        break;
    default:
        return E_INVALIDARG;
    }
    if (nTarget < 1 || nTarget > nCount)
        return S_FALSE;
    SetI4(pvarEndUpAt, nTarget);
    return S_OK;
}

HRESULT CQVTPBaseTabWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    CPoint pt(xLeft, yTop);
    if (GetSafeHwnd() != NULL)
        ScreenToClient(&pt);
    const int iTab = GetTabFromPoint(pt);
    SetI4(pvarChild, iTab >= 0 ? iTab + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT CQVTPBaseTabWnd::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    // The strip itself has no default action; only its tabs can be switched to.
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    const int iTab = AccChildToTab(varChild.lVal);
    if (iTab < 0)
        return E_INVALIDARG;
    SetActiveTab(iTab);
    FireChangeActiveTab(m_nActiveTab);
    return S_OK;
}
