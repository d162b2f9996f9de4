// The toolbar's accessible object: the bar is the parent, the buttons shown on it are the
// children, numbered from 1 in bar order.
#include "QVTPToolBar.h"

#include "QVTPAccessibility.h"
#include "QVTPGlobalData.h"
#include "QVTPToolbarsSupport.h"

#include <oleacc.h>

// Counts just the buttons shown on the bar, so the result is also the highest child number that
// accNavigate, accHitTest and the focus events hand out. A button hidden from the bar takes no
// number, and the ones after it move down by one.
HRESULT CQVTPToolBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = CountVisibleButtons();
    return S_OK;
}

// S_FALSE with a NULL pointer is the normal answer: it tells the client that the child is a simple
// element, whose properties are asked of the bar with the child number.
HRESULT CQVTPToolBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    if (varChild.vt == VT_I4)
    {
        CQVTPToolbarButton* pButton = GetVisibleButton(varChild.lVal);
        // An open menu of the button is the child's own object.
        if (pButton != NULL && pButton->IsDroppedDown())
            if (CWnd* pPopup = CWnd::GetActiveWindow())
                if (SUCCEEDED(::AccessibleObjectFromWindow(pPopup->m_hWnd, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                                           reinterpret_cast<void**>(ppdispChild))))
                    return S_OK;
    }
    return S_FALSE;
}

HRESULT CQVTPToolBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    // The bar answers for itself here; a request about a button goes on to the base class.
    if (IsSelf(varChild))
    {
        ::VariantInit(pvarRole);
        SetI4(pvarRole, ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    return CQVTPControlBar::get_accRole(varChild, pvarRole);
}

HRESULT CQVTPToolBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (IsSelf(varChild))
    {
        ::VariantInit(pvarState);
        SetI4(pvarState, 0);
        return S_OK;
    }
    return CQVTPControlBar::get_accState(varChild, pvarState);
}

// Moves by plain arithmetic on child numbers and doesn't wrap: with 5 buttons shown, next from 5
// gives 6, which the range check turns into S_FALSE with an empty result.
HRESULT CQVTPToolBar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    const long nCount = CountVisibleButtons();
    long nTarget = 0;
    switch (navDir)
    {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        nTarget = varStart.lVal - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        nTarget = varStart.lVal + 1;
        break;
    case NAVDIR_FIRSTCHILD:
        // Buttons have no children of their own, so first and last child are answered for the bar
        // alone.
        if (varStart.lVal != CHILDID_SELF)
            return S_FALSE;
        nTarget = 1;
        break;
    case NAVDIR_LASTCHILD:
        if (varStart.lVal != CHILDID_SELF)
            return S_FALSE;
        nTarget = nCount;
        break;
    default: // up and down lead nowhere on a bar
        return S_FALSE;
    }
    // Also covers a bar with no shown buttons, where the first child would be 1 and the last 0,
    // both outside the range.
    if (nTarget < 1 || nTarget > nCount)
        return S_FALSE;
    SetI4(pvarEndUpAt, nTarget);
    return S_OK;
}

HRESULT CQVTPToolBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    // Accessibility clients pass screen coordinates, while the button rectangles are in client
    // coordinates.
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    int nOrdinal = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->IsShownOnBar())
            continue;
        // Counted only after the shown test, to agree with the other methods: the third button in
        // the list is child 2 when the second is hidden.
        nOrdinal++;
        if (pButton->m_rect.PtInRect(pt))
        {
            m_AccData.Clear();
            pButton->FillAccData(this, m_AccData);
            SetI4(pvarChild, nOrdinal);
            return S_OK;
        }
    }
    SetI4(pvarChild, CHILDID_SELF);
    return S_OK;
}

HRESULT CQVTPToolBar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    CQVTPToolbarButton* pButton = GetVisibleButton(varChild.lVal);
    if (pButton == NULL)
        return E_INVALIDARG;
    // IDs 0 and -1 stand for no command, so such a button is clicked directly. Any other button
    // may handle the click itself in OnClickUp; only when it declines does the owner get the
    // command.
    if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        pButton->OnClick(this, FALSE);
    else if (!pButton->OnClickUp())
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_COMMAND, pButton->m_nID);
    return S_OK;
}

BOOL CQVTPToolBar::FillItemAccData(LPARAM lItem)
{
    // Cleared first, so that a failed lookup can't leave the data of an earlier button behind.
    m_AccData.Clear();
    CQVTPToolbarButton* pButton = GetVisibleButton((int)lItem);
    return pButton != NULL && pButton->FillAccData(this, m_AccData);
}

void CQVTPToolBar::NotifyAccFocus(int nIndex)
{
    if (!qvtpGlobalData.IsAccessibilityOn || GetSafeHwnd() == NULL)
        return;
    CQVTPToolbarButton* pButton = GetButton(nIndex);
    // The event needs the child number, not the list index; 0 means the button isn't shown, and
    // then no event is sent.
    const int nOrdinal = GetVisibleOrdinal(nIndex);
    if (pButton == NULL || nOrdinal == 0)
        return;
    m_AccData.Clear();
    pButton->FillAccData(this, m_AccData);
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, nOrdinal);
}

void CQVTPToolBar::NotifyAccessibilityFocus()
{
    if (!qvtpGlobalData.IsAccessibilityOn || GetSafeHwnd() == NULL)
        return;
    const int iButton = GetHighlightedIndex();
    if (iButton < 0 || iButton >= GetCount())
        return;
    // Turns the list index into a child number: with index 3 highlighted and the button at index 1
    // hidden, two shown buttons come before it, so the child is 3.
    int nChild = 1;
    for (int i = 0; i < iButton; i++)
        if (GetButton(i)->IsShownOnBar())
            nChild++;
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, nChild);
}
