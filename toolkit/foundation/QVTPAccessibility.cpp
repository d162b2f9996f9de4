// The accessible base of toolkit objects that are not windows.
#include "QVTPAccessibility.h"

void CQVTPAccessibilityData::Clear()
{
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

BSTR QVTPAcc::AllocText(const CString& str) { return ::SysAllocStringLen(str.GetString(), (UINT)str.GetLength()); }

namespace
{
// The IAccessible clients hold. It may outlive its object when clients keep references;
// every call then answers that the object is gone.
class CObjectAccessible final : public IAccessible
{
public:
    explicit CObjectAccessible(CQVTPBaseAccessibleObject* pOwner) : m_pOwner(pOwner) {}

    void Disconnect() { m_pOwner = NULL; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible))
        {
            *ppv = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&m_nRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }

    // No type library stands behind these objects: clients use the vtable.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        if (pctinfo == NULL)
            return E_INVALIDARG;
        *pctinfo = 0;
        return m_pOwner != NULL ? S_OK : RPC_E_DISCONNECTED;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo != NULL)
            *ppTInfo = NULL;
        return DISP_E_BADINDEX;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    STDMETHODIMP get_accParent(IDispatch** pp) override { return Call([&](O* p) { return p->get_accParent(pp); }); }
    STDMETHODIMP get_accChildCount(long* pc) override { return Call([&](O* p) { return p->get_accChildCount(pc); }); }
    STDMETHODIMP get_accChild(VARIANT v, IDispatch** pp) override { return Call([&](O* p) { return p->get_accChild(v, pp); }); }
    STDMETHODIMP get_accName(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accName(v, ps); }); }
    STDMETHODIMP get_accValue(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accValue(v, ps); }); }
    STDMETHODIMP get_accDescription(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accDescription(v, ps); }); }
    STDMETHODIMP get_accRole(VARIANT v, VARIANT* pr) override { return Call([&](O* p) { return p->get_accRole(v, pr); }); }
    STDMETHODIMP get_accState(VARIANT v, VARIANT* ps) override { return Call([&](O* p) { return p->get_accState(v, ps); }); }
    STDMETHODIMP get_accHelp(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accHelp(v, ps); }); }
    STDMETHODIMP get_accHelpTopic(BSTR* ps, VARIANT v, long* pid) override
    {
        return Call([&](O* p) { return p->get_accHelpTopic(ps, v, pid); });
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accKeyboardShortcut(v, ps); }); }
    STDMETHODIMP get_accFocus(VARIANT* pv) override { return Call([&](O* p) { return p->get_accFocus(pv); }); }
    STDMETHODIMP get_accSelection(VARIANT* pv) override { return Call([&](O* p) { return p->get_accSelection(pv); }); }
    STDMETHODIMP get_accDefaultAction(VARIANT v, BSTR* ps) override { return Call([&](O* p) { return p->get_accDefaultAction(v, ps); }); }
    STDMETHODIMP accSelect(long f, VARIANT v) override { return Call([&](O* p) { return p->accSelect(f, v); }); }
    STDMETHODIMP accLocation(long* px, long* py, long* pcx, long* pcy, VARIANT v) override
    {
        return Call([&](O* p) { return p->accLocation(px, py, pcx, pcy, v); });
    }
    STDMETHODIMP accNavigate(long n, VARIANT v, VARIANT* pv) override { return Call([&](O* p) { return p->accNavigate(n, v, pv); }); }
    STDMETHODIMP accHitTest(long x, long y, VARIANT* pv) override { return Call([&](O* p) { return p->accHitTest(x, y, pv); }); }
    STDMETHODIMP accDoDefaultAction(VARIANT v) override { return Call([&](O* p) { return p->accDoDefaultAction(v); }); }
    STDMETHODIMP put_accName(VARIANT v, BSTR s) override { return Call([&](O* p) { return p->put_accName(v, s); }); }
    STDMETHODIMP put_accValue(VARIANT v, BSTR s) override { return Call([&](O* p) { return p->put_accValue(v, s); }); }

private:
    typedef CQVTPBaseAccessibleObject O;

    // A COM call is a boundary: nothing unwinds into the caller.
    template <typename F> HRESULT Call(F f)
    {
        if (m_pOwner == NULL)
            return RPC_E_DISCONNECTED;
        try
        {
            return f(m_pOwner);
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
        return E_UNEXPECTED;
    }

    LONG m_nRef = 1;
    CQVTPBaseAccessibleObject* m_pOwner;
};

HRESULT ReturnText(const CString& str, BSTR* psz, BOOL bFalseWhenEmpty)
{
    if (bFalseWhenEmpty && str.IsEmpty())
        return S_FALSE;
    *psz = QVTPAcc::AllocText(str);
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}

void SetI4(VARIANT* pv, LONG n)
{
    pv->vt = VT_I4;
    pv->lVal = n;
}
}

IMPLEMENT_DYNAMIC(CQVTPBaseAccessibleObject, CCmdTarget)

CQVTPBaseAccessibleObject::CQVTPBaseAccessibleObject() : m_pAccessible(NULL) {}

CQVTPBaseAccessibleObject::~CQVTPBaseAccessibleObject()
{
    if (m_pAccessible != NULL)
    {
        static_cast<CObjectAccessible*>(m_pAccessible)->Disconnect();
        ::CoDisconnectObject(m_pAccessible, 0);
        m_pAccessible->Release();
        m_pAccessible = NULL;
    }
}

IAccessible* CQVTPBaseAccessibleObject::GetAccessible(BOOL bAddRef)
{
    if (m_pAccessible == NULL)
        m_pAccessible = new CObjectAccessible(this);
    if (bAddRef)
        m_pAccessible->AddRef();
    return m_pAccessible;
}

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
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CQVTPBaseAccessibleObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL || !QVTPAcc::IsI4(varChild))
        return E_INVALIDARG;
    *ppdispChild = NULL;
    return S_FALSE;
}

namespace
{
enum class Who
{
    Bad,
    Self,
    Child
};
Who Classify(const VARIANT& v)
{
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
        m_AccData.Clear();                                                \
        FillAccData(GetParentWnd(), &m_AccData);                          \
        return ReturnText(m_AccData.field, psz, FALSE);                   \
    case Who::Child:                                                      \
        m_AccData.Clear();                                                \
        FillChildAccData(varChild.lVal);                                  \
        return ReturnText(m_AccData.field, psz, TRUE);                    \
    default:                                                              \
        return E_INVALIDARG;                                              \
    }

HRESULT CQVTPBaseAccessibleObject::get_accName(VARIANT varChild, BSTR* pszName) { QVTP_ACC_TEXT(m_strName, pszName) }
HRESULT CQVTPBaseAccessibleObject::get_accValue(VARIANT varChild, BSTR* pszValue) { QVTP_ACC_TEXT(m_strValue, pszValue) }
HRESULT CQVTPBaseAccessibleObject::get_accDescription(VARIANT varChild, BSTR* psz)
{
    QVTP_ACC_TEXT(m_strDescription, psz)
}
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
        m_AccData.Clear();
        FillAccData(GetParentWnd(), &m_AccData);
        return ReturnText(m_AccData.m_strShortcut, psz, FALSE);
    case Who::Child:
        m_AccData.Clear();
        FillChildAccData(varChild.lVal);
        return ReturnText(m_AccData.m_strShortcut, psz, FALSE);
    default:
        return E_INVALIDARG;
    }
}
#undef QVTP_ACC_TEXT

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
        m_AccData.Clear();
        FillAccData(GetParentWnd(), &m_AccData);
        break;
    case Who::Child:
        m_AccData.Clear();
        FillChildAccData(varChild.lVal);
        break;
    default:
        return E_INVALIDARG;
    }
    SetI4(pvarRole, m_AccData.m_nRole);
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
        if (!HasHost())
            return E_INVALIDARG;
        m_AccData.Clear();
        FillAccData(GetParentWnd(), &m_AccData);
        break;
    case Who::Child:
        m_AccData.Clear();
        FillChildAccData(varChild.lVal);
        break;
    default:
        return E_INVALIDARG;
    }
    SetI4(pvarState, m_AccData.m_nState);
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
        return S_FALSE;
    case Who::Child:
        m_AccData.Clear();
        FillChildAccData(varChild.lVal);
        return ReturnText(m_AccData.m_strHelp, pszHelp, FALSE);
    default:
        return E_INVALIDARG;
    }
}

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
    return E_NOTIMPL;
}

HRESULT CQVTPBaseAccessibleObject::get_accSelection(VARIANT* pvarChildren)
{
    if (pvarChildren == NULL)
        return E_INVALIDARG;
    ::VariantInit(pvarChildren);
    return E_NOTIMPL;
}

HRESULT CQVTPBaseAccessibleObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    *pszDefaultAction = NULL;
    switch (Classify(varChild))
    {
    case Who::Self:
        m_AccData.Clear();
        if (HasHost())
        {
            FillAccData(GetParentWnd(), &m_AccData);
            return ReturnText(m_AccData.m_strDefaultAction, pszDefaultAction, FALSE);
        }
        // Without a host the object may still describe itself as child 0.
        FillChildAccData(0);
        return ReturnText(m_AccData.m_strDefaultAction, pszDefaultAction, TRUE);
    case Who::Child:
        m_AccData.Clear();
        FillChildAccData(varChild.lVal);
        return ReturnText(m_AccData.m_strDefaultAction, pszDefaultAction, TRUE);
    default:
        return E_INVALIDARG;
    }
}

HRESULT CQVTPBaseAccessibleObject::accSelect(long, VARIANT) { return S_FALSE; }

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
    return S_FALSE;
}

HRESULT CQVTPBaseAccessibleObject::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild != NULL)
        ::VariantInit(pvarChild);
    return S_FALSE;
}

HRESULT CQVTPBaseAccessibleObject::accDoDefaultAction(VARIANT) { return S_FALSE; }
HRESULT CQVTPBaseAccessibleObject::put_accName(VARIANT, BSTR) { return S_FALSE; }
HRESULT CQVTPBaseAccessibleObject::put_accValue(VARIANT, BSTR) { return S_FALSE; }
