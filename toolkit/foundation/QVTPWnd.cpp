// The toolkit window base: accessibility answers for the items of a window, the theme
// switches handed down by dialogs, touch gestures and the right-to-left notification.
#include "QVTPWnd.h"

#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPFoundationSupport.h"

#ifndef WM_TABLET_QUERYSYSTEMGESTURESTATUS
// The guards keep the values from the platform headers when they exist and supply them only when
// the headers in use leave them undefined.
#define WM_TABLET_QUERYSYSTEMGESTURESTATUS 0x02CC
#endif
#ifndef TABLET_DISABLE_PRESSANDHOLD
#define TABLET_DISABLE_PRESSANDHOLD 0x00000001
#endif

// Item queries share one record, m_AccData: FillItem clears and refills it for each query, so an
// answer must be copied out before the next query overwrites it.
IMPLEMENT_DYNCREATE(CQVTPWnd, CWnd)

BEGIN_MESSAGE_MAP(CQVTPWnd, CWnd)
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_GETOBJECT, &CQVTPWnd::OnGetObject)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPWnd::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, &CQVTPWnd::OnSetControlAero)
    ON_MESSAGE(WM_GESTURE, &CQVTPWnd::OnGesture)
    ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, &CQVTPWnd::OnTabletQuerySystemGestureStatus)
END_MESSAGE_MAP()

CQVTPWnd::CQVTPWnd() : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE) { EnableActiveAccessibility(); }

CQVTPWnd::~CQVTPWnd()
{
    // Clients may still hold the window's accessible object: cut it off before the
    // record it answers from goes away.
    ReleaseAccessibility();
}

// ---- Messages ----------------------------------------------------------------------------------
void CQVTPWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    // The XOR keeps only the bits that changed, so OnRTLChanged runs when the layout bit flips and
    // not on other extended style changes. The test of nStyleType matters because the same bit has
    // another meaning in the ordinary style.
    if (nStyleType == GWL_EXSTYLE && lpStyleStruct != NULL &&
        ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_EX_LAYOUTRTL) != 0)
        OnRTLChanged((lpStyleStruct->styleNew & WS_EX_LAYOUTRTL) != 0);
}

LRESULT CQVTPWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Both conditions must hold before the base class hands out an accessible object. The 0
    // returned otherwise tells the system that the window offers none of its own.
    if (qvtpGlobalData.IsAccessibilityOn && IsAccessibleRoot())
        return CWnd::OnGetObject(wParam, lParam);
    return 0;
}

LRESULT CQVTPWnd::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // The flag is only stored here; nothing is redrawn, so the sender has to repaint if the look
    // should change at once.
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

LRESULT CQVTPWnd::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

LRESULT CQVTPWnd::OnGesture(WPARAM wParam, LPARAM lParam)
{
    // TRUE from DispatchGesture means the gesture still needs default handling. Default() passes
    // the current message on to the window procedure of the system, which also closes the gesture
    // handle; on the other path no default processing takes place.
    if (DispatchGesture(this, wParam, lParam))
        return Default();
    return 0;
}

// With press-and-hold disabled the system does not wait to see whether a touch becomes a right
// click, so a press reaches the window without that delay.
LRESULT CQVTPWnd::OnTabletQuerySystemGestureStatus(WPARAM, LPARAM) { return TABLET_DISABLE_PRESSANDHOLD; }

// ---- Accessibility -----------------------------------------------------------------------------
// "Self" is a VT_I4 id of 0; "child" a VT_I4 id above 0 (an index, or a point packed by
// a hit test).
namespace
{
BOOL IsSelfItem(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }
// The type is tested before lVal is compared, so a variant of another type is neither self nor
// child and falls through to the last branch of the calling method.
BOOL IsChildItem(const VARIANT& v) { return v.vt == VT_I4 && v.lVal > 0; }
// A variant that is no VT_I4 but reads 0, or a VT_I4 below 0.
BOOL IsOddZeroOrNegative(const VARIANT& v) { return v.vt == VT_I4 ? v.lVal < 0 : v.lVal == 0; }

// Callers set *psz to NULL first, because the S_FALSE path leaves it alone. An empty item name
// with bFalseWhenEmpty set gives S_FALSE and NULL, while an empty window title without it gives
// S_OK and an empty string. The caller owns the string.
HRESULT Text(const CString& str, BSTR* psz, BOOL bFalseWhenEmpty)
{
    if (bFalseWhenEmpty && str.IsEmpty())
        return S_FALSE;
    *psz = QVTPAcc::AllocText(str);
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}
}

BOOL CQVTPWnd::FillItem(LPARAM lItem)
{
    // Clearing first keeps the fields of the previous item out of this answer. Apart from
    // accHitTest, the callers ignore the result and answer from the cleared record when nothing
    // was filled in.
    m_AccData.Clear();
    FillItemAccData(lItem);
    return m_AccData.m_nFilled != 0;
}

HRESULT CQVTPWnd::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    // For a popup window this yields the owner, so the accessible parent may be a window that does
    // not contain this one.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == NULL)
        return E_INVALIDARG;
    // The call returns a reference that already belongs to the receiver, so it is passed on
    // without a further AddRef. Failure is S_FALSE with a NULL pointer.
    IAccessible* pParent = NULL;
    if (FAILED(::AccessibleObjectFromWindow(hParent, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&pParent))) ||
        pParent == NULL)
        return S_FALSE;
    *ppdispParent = pParent;
    return S_OK;
}

HRESULT CQVTPWnd::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = 0;
    // The count is zero even when the window has items: a client reaches them by id, such as one
    // obtained from accHitTest.
    return S_OK;
}

HRESULT CQVTPWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // The window is not its own child. Every other id receives the same standard object of this
    // window, not one object per item.
    if (IsSelfItem(varChild))
        return E_INVALIDARG;
    // The caller releases what it gets: hand out a reference of its own.
    IAccessible* pStd = GetStdAccessibleObject();
    if (pStd == NULL)
        return S_FALSE;
    pStd->AddRef();
    *ppdispChild = pStd;
    return S_OK;
}

HRESULT CQVTPWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    *pszName = NULL;
    if (IsSelfItem(varChild))
    {
        CString strText;
        GetWindowText(strText);
        return Text(strText, pszName, FALSE);
    }
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strName, pszName, TRUE);
    }
    return E_INVALIDARG;
}

HRESULT CQVTPWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    *pszValue = NULL;
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strValue, pszValue, TRUE);
    }
    // The window itself has no value, so self ends here along with ids that are neither self nor
    // child.
    return S_FALSE;
}

HRESULT CQVTPWnd::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == NULL)
        return E_INVALIDARG;
    *pszDescription = NULL;
    if (IsSelfItem(varChild))
    {
        CString strText;
        GetWindowText(strText);
        return Text(strText, pszDescription, FALSE);
    }
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strDescription, pszDescription, TRUE);
    }
    return S_FALSE;
}

// An id that is no child can still get a role: a VT_I4 of -1 reads as a push button, while a
// non-VT_I4 variant with a nonzero lVal is refused.
HRESULT CQVTPWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    if (IsSelfItem(varChild))
        SetI4(pvarRole, ROLE_SYSTEM_TOOLBAR);
    else if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        SetI4(pvarRole, m_AccData.m_nRole);
    }
    else if (IsOddZeroOrNegative(varChild))
        SetI4(pvarRole, ROLE_SYSTEM_PUSHBUTTON);
    else
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CQVTPWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    if (IsSelfItem(varChild))
        SetI4(pvarState, STATE_SYSTEM_DEFAULT);
    else if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        SetI4(pvarState, m_AccData.m_nState);
    }
    else
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CQVTPWnd::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == NULL)
        return E_INVALIDARG;
    *pszHelp = NULL;
    if (IsSelfItem(varChild))
        return Text(_T("ControlPane"), pszHelp, FALSE);
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strHelp, pszHelp, TRUE);
    }
    // A VT_I4 of -1, or another type whose lVal reads 0, means no help text; another type with a
    // nonzero lVal is an argument error.
    return IsOddZeroOrNegative(varChild) ? S_FALSE : E_INVALIDARG;
}

HRESULT CQVTPWnd::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic)
{
    if (pszHelpFile != NULL)
        *pszHelpFile = NULL;
    if (pidTopic != NULL)
        *pidTopic = 0;
    // Both outputs are optional here, and those supplied are cleared so that the caller never
    // reads leftovers.
    return S_FALSE;
}

HRESULT CQVTPWnd::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (pszKeyboardShortcut == NULL)
        return E_INVALIDARG;
    *pszKeyboardShortcut = NULL;
    if (IsSelfItem(varChild))
        return Text(CString(), pszKeyboardShortcut, FALSE);
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strShortcut, pszKeyboardShortcut, TRUE);
    }
    return IsOddZeroOrNegative(varChild) ? S_FALSE : E_INVALIDARG;
}

HRESULT CQVTPWnd::get_accFocus(VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    // The output is already VT_EMPTY, and this code tells the client that the window does not
    // support the property at all.
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CQVTPWnd::get_accSelection(VARIANT* pvarChildren)
{
    if (pvarChildren == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChildren);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CQVTPWnd::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    *pszDefaultAction = NULL;
    if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        return Text(m_AccData.m_strDefaultAction, pszDefaultAction, TRUE);
    }
    // Self and negative VT_I4 ids pass this test and get S_FALSE, meaning no default action; only
    // another type with a nonzero lVal is an error.
    if (varChild.vt != VT_I4 && varChild.lVal != 0)
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CQVTPWnd::accSelect(long, VARIANT) { return E_FAIL; }

HRESULT CQVTPWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    CRect rect;
    // GetWindowRect gives screen coordinates, which accessibility clients expect. The item
    // rectangle is copied without conversion, so FillItemAccData must supply screen coordinates
    // too.
    if (IsSelfItem(varChild))
        GetWindowRect(rect);
    else if (IsChildItem(varChild))
    {
        FillItem(varChild.lVal);
        rect = m_AccData.m_rectLocation;
    }
    else
        return E_INVALIDARG;
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CQVTPWnd::accNavigate(long, VARIANT, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt != NULL)
        ::VariantInit(pvarEndUpAt);
    return S_FALSE;
}

HRESULT CQVTPWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    // The packed point becomes the id of the follow-up queries.
    LPARAM lPoint = MAKELPARAM(xLeft, yTop);
    // The point (100, 50) packs to 50 * 65536 + 100 = 3276900, which is above 0, so IsChildItem
    // accepts it when the client sends it back. If FillItem finds nothing at the point, the answer
    // is the window itself, still with S_OK.
    SetI4(pvarChild, FillItem(lPoint) ? (LONG)lPoint : CHILDID_SELF);
    return S_OK;
}

// These three change nothing and answer S_FALSE, which is a success code: a client testing with
// SUCCEEDED sees no failure.
HRESULT CQVTPWnd::accDoDefaultAction(VARIANT) { return S_FALSE; }
HRESULT CQVTPWnd::put_accName(VARIANT, BSTR) { return S_FALSE; }
HRESULT CQVTPWnd::put_accValue(VARIANT, BSTR) { return S_FALSE; }
