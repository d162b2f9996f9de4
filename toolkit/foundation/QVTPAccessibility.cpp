// The accessible base of toolkit objects that are not windows.
#include "QVTPAccessibility.h"
#include "QVTPFoundationSupport.h"

// Answers IAccessible queries for objects that own no window. A COM call lands in the nested
// XAccessible part, which finds the outer object and, for the accessibility methods, runs the
// method of the same name inside GuardedCall. That method sorts the child id, has FillAccData or
// FillChildAccData describe the element in one record, and hands out a single field of it. The
// record is shared by all queries and refilled for each one that reads it, so between calls it
// holds only the last element described. The outer methods can also be called directly, but then
// exceptions reach the caller.
void CQVTPAccessibilityData::Clear()
{
    // Every field is reset because one record serves the object and all its children in turn. A
    // field the next fill leaves alone must read as empty, not as the text of the element asked
    // about before.
    m_strName.Empty();
    m_strValue.Empty();
    m_strDescription.Empty();
    m_strShortcut.Empty();
    m_strHelp.Empty();
    m_strDefaultAction.Empty();
    m_nFilled = m_nRole = m_nState = 0;
    m_rectLocation.SetRectEmpty();
    m_nExtra1 = m_nExtra2 = 0;
}

// The length is passed explicitly, so embedded null characters survive. An empty string still
// yields a real zero-length BSTR; NULL comes back only when memory runs out. The receiver frees
// the result with SysFreeString.
BSTR QVTPAcc::AllocText(const CString& str) { return ::SysAllocStringLen(str.GetString(), (UINT)str.GetLength()); }

namespace
{
// Expects psz to be checked and already set to NULL by the caller, since the S_FALSE path leaves
// it untouched. The flag decides what an empty text means: TRUE gives S_FALSE and no string, FALSE
// gives S_OK and a zero-length BSTR.
HRESULT ReturnText(const CString& str, BSTR* psz, BOOL bFalseWhenEmpty)
{
    if (bFalseWhenEmpty && str.IsEmpty())
        return S_FALSE;
    *psz = QVTPAcc::AllocText(str);
    // NULL can only mean a failed allocation here, because empty text also allocates.
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}
}

IMPLEMENT_DYNAMIC(CQVTPBaseAccessibleObject, CCmdTarget)

BEGIN_INTERFACE_MAP(CQVTPBaseAccessibleObject, CCmdTarget)
    INTERFACE_PART(CQVTPBaseAccessibleObject, __uuidof(IAccessible), Accessible)
END_INTERFACE_MAP()

CQVTPBaseAccessibleObject::CQVTPBaseAccessibleObject() { EnableAutomation(); }

CQVTPBaseAccessibleObject::~CQVTPBaseAccessibleObject()
{
    // Screen readers in other processes hold the object through COM stubs: cut them
    // off before the record they are answered from goes away.
    ExternalDisconnect();
}

// GetInterface searches the interface map without counting a reference. With bAddRef FALSE the
// pointer is therefore borrowed and must not be released; with TRUE the caller owns one reference
// and has to release it.
IAccessible* CQVTPBaseAccessibleObject::GetAccessible(BOOL bAddRef)
{
    IAccessible* pAcc = static_cast<IAccessible*>(GetInterface(&__uuidof(IAccessible)));
    if (pAcc != NULL && bAddRef)
        ExternalAddRef();
    return pAcc;
}

// Creates the record on first use, so an object no client ever asks about carries none. Code that
// may run before the first query can call this without a null test.
CQVTPAccessibilityData& CQVTPBaseAccessibleObject::AccData()
{
    if (!m_pAccData)
        m_pAccData = std::make_unique<CQVTPAccessibilityData>();
    return *m_pAccData;
}

// A const reader cannot create the record, so before the first query it gets one static empty
// record shared by all objects. Afterwards it sees whatever the last query left behind.
const CQVTPAccessibilityData& CQVTPBaseAccessibleObject::GetAccData() const
{
    static const CQVTPAccessibilityData s_empty;
    return m_pAccData ? *m_pAccData : s_empty;
}

// Tests the window handle rather than the CWnd pointer, so a parent object whose window is not
// created yet, or is already destroyed, counts as no host.
BOOL CQVTPBaseAccessibleObject::HasHost()
{
    CWnd* pParent = GetParentWnd();
    return AfxHwndOf(pParent) != NULL;
}

// The answers below follow one pattern: self (VT_I4 0) is described by FillAccData when a
// host window exists, a child (VT_I4 > 0) by FillChildAccData; other ids are refused.
// Without a host nothing describes the object: the answer is S_FALSE with an empty result.

HRESULT CQVTPBaseAccessibleObject::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    // Success with a NULL parent: a client has to test the pointer as well as the result code.
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = 0;
    // The count is zero, yet the queries below do not compare ids with it: a positive id still
    // goes to FillChildAccData.
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    // Only the type of the id is checked. Its value plays no part, because the answer is the same
    // for each id.
    if (ppdispChild == NULL || !QVTPAcc::IsI4(varChild))
        return E_INVALIDARG;
    *ppdispChild = NULL;
    // In MSAA this tells the client that the child has no accessible object of its own, so it goes
    // on asking this object with the child's id.
    return S_FALSE;
}

namespace
{
// The three kinds of child id a query can carry; each query switches on them.
enum class Who
{
    Bad,
    Self,
    Child
};
// Sorts an id by sign: 0 is the object itself, 3 is a child, -1 is refused. There is no upper
// bound, so FillChildAccData must cope with ids for which no child exists.
Who Classify(const VARIANT& v)
{
    // The type test has to come first: lVal is one member of a union and means nothing unless the
    // variant holds a VT_I4.
    if (!QVTPAcc::IsI4(v) || v.lVal < 0)
        return Who::Bad;
    return v.lVal == CHILDID_SELF ? Who::Self : Who::Child;
}
}

// One text field: self with host answers it (S_OK even when empty); self without host
// answers S_FALSE; a child answers it, S_FALSE when empty.
#define QVTP_ACC_TEXT(field, psz)                                         \
    if (psz == NULL)                                                      \
        return E_INVALIDARG;                                              \
    *psz = NULL;                                                          \
    switch (Classify(varChild))                                           \
    {                                                                     \
    case Who::Self:                                                       \
        if (!HasHost())                                                   \
            return S_FALSE;                                               \
        AccData().Clear();                                                \
        FillAccData(GetParentWnd(), &AccData());                          \
        return ReturnText(AccData().field, psz, FALSE);                   \
    case Who::Child:                                                      \
        AccData().Clear();                                                \
        FillChildAccData(varChild.lVal);                                  \
        return ReturnText(AccData().field, psz, TRUE);                    \
    default:                                                              \
        return E_INVALIDARG;                                              \
    }

// The macro is the whole body and returns on each path. It reads the id through the name varChild,
// so that parameter must keep its name. The output is set to NULL before the id is judged, so a
// refused id also leaves a defined result.
HRESULT CQVTPBaseAccessibleObject::get_accName(VARIANT varChild, BSTR* pszName) { QVTP_ACC_TEXT(m_strName, pszName) }
HRESULT CQVTPBaseAccessibleObject::get_accValue(VARIANT varChild, BSTR* pszValue) { QVTP_ACC_TEXT(m_strValue, pszValue) }
HRESULT CQVTPBaseAccessibleObject::get_accDescription(VARIANT varChild, BSTR* psz)
{
    QVTP_ACC_TEXT(m_strDescription, psz)
}
// Written out because a child's empty shortcut is answered differently from the macro's texts:
// S_OK with a zero-length string instead of S_FALSE.
HRESULT CQVTPBaseAccessibleObject::get_accKeyboardShortcut(VARIANT varChild, BSTR* psz)
{
    if (psz == NULL)
        return E_INVALIDARG;
    *psz = NULL;
    switch (Classify(varChild))
    {
    case Who::Self:
        if (!HasHost())
            return S_FALSE;
        AccData().Clear();
        FillAccData(GetParentWnd(), &AccData());
        return ReturnText(AccData().m_strShortcut, psz, FALSE);
    case Who::Child:
        AccData().Clear();
        // Only the id is passed in. The answer is read back from AccData(), so that is where
        // FillChildAccData has to leave it.
        FillChildAccData(varChild.lVal);
        return ReturnText(AccData().m_strShortcut, psz, FALSE);
    default:
        return E_INVALIDARG;
    }
}
#undef QVTP_ACC_TEXT

// The output is prepared with VariantInit, not VariantClear: an out parameter may arrive
// uninitialised, and clearing it could release a garbage pointer.
HRESULT CQVTPBaseAccessibleObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    switch (Classify(varChild))
    {
    case Who::Self:
        if (!HasHost())
            return S_FALSE;
        AccData().Clear();
        FillAccData(GetParentWnd(), &AccData());
        break;
    case Who::Child:
        AccData().Clear();
        FillChildAccData(varChild.lVal);
        break;
    default:
        return E_INVALIDARG;
    }
    // Self and child meet here. If the fill set no role, the 0 from Clear is returned, still with
    // S_OK.
    SetI4(pvarRole, AccData().m_nRole);
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    switch (Classify(varChild))
    {
    case Who::Self:
        // A missing host is reported here as E_INVALIDARG, where the role and the texts return
        // S_FALSE. The variant is already empty by then.
        if (!HasHost())
            return E_INVALIDARG;
        AccData().Clear();
        FillAccData(GetParentWnd(), &AccData());
        break;
    case Who::Child:
        AccData().Clear();
        FillChildAccData(varChild.lVal);
        break;
    default:
        return E_INVALIDARG;
    }
    // A state of 0 is STATE_SYSTEM_NORMAL in MSAA, so an element whose fill sets no state reads as
    // normal.
    SetI4(pvarState, AccData().m_nState);
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (pszHelp == NULL)
        return E_INVALIDARG;
    *pszHelp = NULL;
    switch (Classify(varChild))
    {
    case Who::Self:
        // The object itself offers no help text, so neither the host nor the record is consulted.
        // Only children can have one, and an empty one comes back as S_OK with a zero-length
        // string.
        return S_FALSE;
    case Who::Child:
        AccData().Clear();
        FillChildAccData(varChild.lVal);
        return ReturnText(AccData().m_strHelp, pszHelp, FALSE);
    default:
        return E_INVALIDARG;
    }
}

// Either output may be NULL, since the call ends in E_NOTIMPL anyway. Those that are given are
// still reset, so the caller never reads leftovers.
HRESULT CQVTPBaseAccessibleObject::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic)
{
    if (pszHelpFile != NULL)
        *pszHelpFile = NULL;
    if (pidTopic != NULL)
        *pidTopic = 0;
    return E_NOTIMPL;
}

HRESULT CQVTPBaseAccessibleObject::get_accFocus(VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    // Differs on purpose from S_OK with an empty variant, which would tell the client that nothing
    // in this object has the focus.
    return E_NOTIMPL;
}

HRESULT CQVTPBaseAccessibleObject::get_accSelection(VARIANT* pvarChildren)
{
    if (pvarChildren == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChildren);
    return E_NOTIMPL;
}

// Empty text has two outcomes here: an object with a host returns S_OK and a zero-length string,
// while one without a host, or a child, returns S_FALSE and no string.
HRESULT CQVTPBaseAccessibleObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    *pszDefaultAction = NULL;
    switch (Classify(varChild))
    {
    case Who::Self:
        // Cleared ahead of the host test because both branches below fill the record.
        AccData().Clear();
        if (HasHost())
        {
            FillAccData(GetParentWnd(), &AccData());
            return ReturnText(AccData().m_strDefaultAction, pszDefaultAction, FALSE);
        }
        // Without a host the object may still describe itself as child 0.
        FillChildAccData(0);
        return ReturnText(AccData().m_strDefaultAction, pszDefaultAction, TRUE);
    case Who::Child:
        AccData().Clear();
        FillChildAccData(varChild.lVal);
        return ReturnText(AccData().m_strDefaultAction, pszDefaultAction, TRUE);
    default:
        return E_INVALIDARG;
    }
}

HRESULT CQVTPBaseAccessibleObject::accSelect(long, VARIANT) { return S_FALSE; }

// Each output pointer is optional and is zeroed when given. The record's m_rectLocation is not
// consulted, so filling it does not change this answer.
HRESULT CQVTPBaseAccessibleObject::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT)
{
    for (long* p : {pxLeft, pyTop, pcxWidth, pcyHeight})
        if (p != NULL)
            *p = 0;
    return S_FALSE;
}

HRESULT CQVTPBaseAccessibleObject::accNavigate(long, VARIANT, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt != NULL)
        ::VariantInit(pvarEndUpAt);
    // With the empty variant this means that no element lies in the requested direction.
    return S_FALSE;
}

HRESULT CQVTPBaseAccessibleObject::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild != NULL)
        ::VariantInit(pvarChild);
    // With the empty variant this means that the point hits neither the object nor a child.
    return S_FALSE;
}

// This method and the two setters below accept any id, change nothing and say so with S_FALSE.
// Strings passed to the setters stay the caller's.
HRESULT CQVTPBaseAccessibleObject::accDoDefaultAction(VARIANT) { return S_FALSE; }
HRESULT CQVTPBaseAccessibleObject::put_accName(VARIANT, BSTR) { return S_FALSE; }
HRESULT CQVTPBaseAccessibleObject::put_accValue(VARIANT, BSTR) { return S_FALSE; }

// ---- The interface part ------------------------------------------------------------------------
IMPLEMENT_IUNKNOWN(CQVTPBaseAccessibleObject, Accessible)

namespace
{
// A COM call is a boundary: nothing unwinds into the caller.
template <typename F> HRESULT GuardedCall(F f)
{
    // MFC throws CException objects by pointer, so they need a handler of their own that deletes
    // them; the second handler takes all other types. Both then fall through to the common return.
    try
    {
        return f();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    // Reached only after an exception, as the try block itself returns. The client gets a failure
    // code and no details.
    return E_UNEXPECTED;
}
}

// METHOD_PROLOGUE derives pThis from the address of the nested part. Capturing by reference is
// sound because the lambda runs before the wrapper returns. The macro ends in a return statement,
// so nothing can follow it in a body.
#define QVTP_ACC_FORWARD(call)                                        \
    METHOD_PROLOGUE(CQVTPBaseAccessibleObject, Accessible)            \
    return GuardedCall([&]() { return pThis->call; })

STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    // The four IDispatch methods go to the dispatch object that EnableAutomation set up in the
    // constructor. FALSE asks for it without a reference, so there is nothing to release. They do
    // not pass through GuardedCall.
    METHOD_PROLOGUE(CQVTPBaseAccessibleObject, Accessible)
    LPDISPATCH pDisp = pThis->GetIDispatch(FALSE);
    return pDisp != NULL ? pDisp->GetTypeInfoCount(pctinfo) : E_NOTIMPL;
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    METHOD_PROLOGUE(CQVTPBaseAccessibleObject, Accessible)
    LPDISPATCH pDisp = pThis->GetIDispatch(FALSE);
    return pDisp != NULL ? pDisp->GetTypeInfo(iTInfo, lcid, ppTInfo) : E_NOTIMPL;
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                                                   LCID lcid, DISPID* rgDispId)
{
    METHOD_PROLOGUE(CQVTPBaseAccessibleObject, Accessible)
    LPDISPATCH pDisp = pThis->GetIDispatch(FALSE);
    return pDisp != NULL ? pDisp->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId) : E_NOTIMPL;
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                                            DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                                            EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    METHOD_PROLOGUE(CQVTPBaseAccessibleObject, Accessible)
    LPDISPATCH pDisp = pThis->GetIDispatch(FALSE);
    return pDisp != NULL ? pDisp->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr)
                         : E_NOTIMPL;
}

// From here on the wrappers pass their arguments unchanged. Null checks and id checks belong in
// the outer methods, whose HRESULT comes back as it is.
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accParent(IDispatch** pp) { QVTP_ACC_FORWARD(get_accParent(pp)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accChildCount(long* pc) { QVTP_ACC_FORWARD(get_accChildCount(pc)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accChild(VARIANT v, IDispatch** pp) { QVTP_ACC_FORWARD(get_accChild(v, pp)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accName(VARIANT v, BSTR* ps) { QVTP_ACC_FORWARD(get_accName(v, ps)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accValue(VARIANT v, BSTR* ps) { QVTP_ACC_FORWARD(get_accValue(v, ps)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accDescription(VARIANT v, BSTR* ps)
{
    QVTP_ACC_FORWARD(get_accDescription(v, ps));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accRole(VARIANT v, VARIANT* pr) { QVTP_ACC_FORWARD(get_accRole(v, pr)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accState(VARIANT v, VARIANT* ps) { QVTP_ACC_FORWARD(get_accState(v, ps)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accHelp(VARIANT v, BSTR* ps) { QVTP_ACC_FORWARD(get_accHelp(v, ps)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accHelpTopic(BSTR* ps, VARIANT v, long* pid)
{
    QVTP_ACC_FORWARD(get_accHelpTopic(ps, v, pid));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accKeyboardShortcut(VARIANT v, BSTR* ps)
{
    QVTP_ACC_FORWARD(get_accKeyboardShortcut(v, ps));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accFocus(VARIANT* pv) { QVTP_ACC_FORWARD(get_accFocus(pv)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accSelection(VARIANT* pv) { QVTP_ACC_FORWARD(get_accSelection(pv)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::get_accDefaultAction(VARIANT v, BSTR* ps)
{
    QVTP_ACC_FORWARD(get_accDefaultAction(v, ps));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::accSelect(long f, VARIANT v) { QVTP_ACC_FORWARD(accSelect(f, v)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::accLocation(long* px, long* py, long* pcx, long* pcy, VARIANT v)
{
    QVTP_ACC_FORWARD(accLocation(px, py, pcx, pcy, v));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::accNavigate(long n, VARIANT v, VARIANT* pv)
{
    QVTP_ACC_FORWARD(accNavigate(n, v, pv));
}
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::accHitTest(long x, long y, VARIANT* pv) { QVTP_ACC_FORWARD(accHitTest(x, y, pv)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::accDoDefaultAction(VARIANT v) { QVTP_ACC_FORWARD(accDoDefaultAction(v)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::put_accName(VARIANT v, BSTR s) { QVTP_ACC_FORWARD(put_accName(v, s)); }
STDMETHODIMP CQVTPBaseAccessibleObject::XAccessible::put_accValue(VARIANT v, BSTR s) { QVTP_ACC_FORWARD(put_accValue(v, s)); }

#undef QVTP_ACC_FORWARD
