// Screen-reader answers of a popup menu: the window is a menu popup whose one child is its
// item bar; the bar is a tool bar whose children are the rows.
#include "QVTPPopupMenu.h"

#include "QVTPAccessibility.h"
#include "QVTPRibbonElements.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"

#include <oleacc.h>

namespace
{
// The client object of a window (a reference of the caller's own), S_FALSE without one.
HRESULT ClientObject(HWND hwnd, IDispatch** ppdisp)
{
    *ppdisp = NULL;
    // The NULL stored above stays in place, so a missing or already destroyed window gives S_FALSE
    // with a null pointer, not an error code.
    if (hwnd == NULL || !::IsWindow(hwnd))
        return S_FALSE;
    // AccessibleObjectFromWindow hands back a pointer that already carries a reference. It passes
    // to the caller through ppdisp, so there is no Release here.
    IAccessible* pAcc = NULL;
    if (FAILED(::AccessibleObjectFromWindow(hwnd, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&pAcc))) ||
        pAcc == NULL)
        return S_FALSE;
    *ppdisp = pAcc;
    return S_OK;
}

// The text of the button or ribbon element that opened the menu, else the fallback.
CString OpenerText(const CQVTPToolbarMenuButton* pButton, const CQVTPBaseRibbonElement* pElement,
                   LPCTSTR lpszFallback)
{
    CString strName;
    // The button is asked before the ribbon element, and the fallback is used when both are null.
    // The text comes back raw, ampersands included, so the caller strips them.
    if (pButton != NULL)
        strName = pButton->m_strText;
    else if (pElement != NULL)
        strName = pElement->GetText();
    else
        strName = lpszFallback;
    return strName;
}

// Callers set *pszName to NULL first, because the empty-name path returns S_FALSE without writing
// to it. Otherwise the caller owns the allocated string.
HRESULT NameAnswer(const CString& strName, BSTR* pszName)
{
    if (strName.IsEmpty())
        return S_FALSE;
    *pszName = QVTPAcc::AllocText(strName);
    return *pszName != NULL ? S_OK : E_OUTOFMEMORY;
}
} // namespace

// ---- the popup window ----------------------------------------------------------------------------

HRESULT CQVTPPopupMenu::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = GetMenuBar()->GetSafeHwnd() != NULL ? 1 : 0;
    return S_OK;
}

// The number in varChild does not pick between children: each integer id other than the popup
// itself gets the client object of the one item bar.
HRESULT CQVTPPopupMenu::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    if (varChild.vt != VT_I4 || IsSelf(varChild))
        return E_INVALIDARG;
    return ClientObject(GetMenuBar()->GetSafeHwnd(), ppdispChild);
}

HRESULT CQVTPPopupMenu::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    *pszName = NULL;
    // A child id is handed to the bar unchanged, so rows can be named through the popup as well as
    // through the bar. Role and state below forward in the same way.
    if (!IsSelf(varChild))
        return GetMenuBar()->get_accName(varChild, pszName);
    CString strName = OpenerText(m_pParentBtn, m_pParentRibbonElement, _T("PopupMenu"));
    // Ampersands mark mnemonics and would be read aloud: "&File" is answered as "File".
    strName.Remove(_T('&'));
    return NameAnswer(strName, pszName);
}

HRESULT CQVTPPopupMenu::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return GetMenuBar()->get_accRole(varChild, pvarRole);
    SetI4(pvarRole, ROLE_SYSTEM_MENUPOPUP);
    return S_OK;
}

HRESULT CQVTPPopupMenu::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return GetMenuBar()->get_accState(varChild, pvarState);
    SetI4(pvarState, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    return S_OK;
}

HRESULT CQVTPPopupMenu::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    // The accessible parent is the owner window, not the result of GetParent. Without an owner
    // GetWindow gives NULL, and ClientObject turns that into S_FALSE.
    return ClientObject(::GetWindow(m_hWnd, GW_OWNER), ppdispParent);
}

// ---- the item bar ----------------------------------------------------------------------------------

HRESULT CQVTPPopupMenuBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    *pszName = NULL;
    if (!IsSelf(varChild))
        return CQVTPToolBar::get_accName(varChild, pszName);
    // GetPopupMenu is null while the bar has no window or sits in something other than a popup;
    // the name is then "Popup".
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    CString strName;
    if (pPopup != NULL && pPopup->GetParentButton() != NULL)
        strName = pPopup->GetParentButton()->GetDisplayText();
    else if (pPopup != NULL && pPopup->GetParentRibbonElement() != NULL)
        strName = pPopup->GetParentRibbonElement()->GetText();
    else
        strName = _T("Popup");
    strName.Remove(_T('&'));
    // Spaces become underscores after the ampersands are gone, so an opener text of "&Save As" is
    // answered as "Save_As". The popup window's own name keeps its spaces.
    strName.Replace(_T(' '), _T('_'));
    return NameAnswer(strName, pszName);
}

HRESULT CQVTPPopupMenuBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return CQVTPToolBar::get_accRole(varChild, pvarRole);
    SetI4(pvarRole, ROLE_SYSTEM_TOOLBAR);
    return S_OK;
}

HRESULT CQVTPPopupMenuBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return CQVTPToolBar::get_accState(varChild, pvarState);
    SetI4(pvarState, STATE_SYSTEM_DEFAULT);
    return S_OK;
}

HRESULT CQVTPPopupMenuBar::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    // A bar outside a popup passes a null window on, so the client hears S_FALSE and no parent.
    CQVTPPopupMenu* pPopup = GetPopupMenu();
    return ClientObject(pPopup != NULL ? pPopup->GetSafeHwnd() : NULL, ppdispParent);
}
