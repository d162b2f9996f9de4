// Active accessibility of windows: an IAccessible that forwards to CWnd's virtual
// operations, handed out for WM_GETOBJECT.
#include "winstate.h"

#include <exception>

namespace
{
// The COM object clients hold. It outlives the window when clients keep references:
// then every call answers that the object is gone.
class CAccessibleProxy final : public IAccessible
{
public:
    // The proxy only borrows the window and does not keep it alive. The window cuts the link
    // itself, through Disconnect, when its accessibility is released.
    explicit CAccessibleProxy(CWnd* pWnd) : m_pWnd(pWnd) {}

    // From here on Call turns each request away before the window pointer is used, while the
    // object itself stays until its last reference is dropped.
    void Disconnect() { m_pWnd = NULL; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // With no place to store a result, not even the NULL of a failed query can be written.
        if (ppv == NULL)
            return E_POINTER;
        // The three interfaces form one inheritance chain, so a single pointer serves them all. A
        // query for IUnknown gives the same address whichever interface the client asks through,
        // as COM's identity rule requires.
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible))
        {
            *ppv = static_cast<IAccessible*>(this);
            // The pointer handed out carries a reference of its own, which the client gives back
            // with Release.
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    // Interlocked, so that references taken and dropped on different threads do not lose a count.
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)InterlockedIncrement(&m_nRef); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The new count is kept in a local because m_nRef no longer exists once the object has
        // deleted itself. Deleting this also means that a proxy must come from new.
        LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }

    // IDispatch: the system's standard object knows the type information.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        // The four IDispatch methods go straight to the standard object and do not pass through
        // CWnd's accessibility operations. Asking Std twice is cheap, since the window keeps the
        // object after creating it. A window that has none answers E_NOTIMPL.
        return Call([&](CWnd* p) { return Std(p) ? Std(p)->GetTypeInfoCount(pctinfo) : E_NOTIMPL; });
    }
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override
    {
        return Call([&](CWnd* p) { return Std(p) ? Std(p)->GetTypeInfo(iTInfo, lcid, ppTInfo) : E_NOTIMPL; });
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override
    {
        return Call([&](CWnd* p) { return Std(p) ? Std(p)->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId) : E_NOTIMPL; });
    }
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override
    {
        // Capturing the parameters by reference works because Call runs the lambda before it
        // returns, while they are still alive.
        return Call([&](CWnd* p) {
            return Std(p) ? Std(p)->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr)
                          : E_NOTIMPL;
        });
    }

    // IAccessible: the window's virtual operations.
    STDMETHODIMP get_accParent(IDispatch** ppdispParent) override { return Call([&](CWnd* p) { return p->get_accParent(ppdispParent); }); }
    // Like its neighbours, this wraps one CWnd operation in Call. A window class that overrides
    // the operation answers the client itself; otherwise the CWnd default passes the request on to
    // the standard object.
    STDMETHODIMP get_accChildCount(long* pcountChildren) override { return Call([&](CWnd* p) { return p->get_accChildCount(pcountChildren); }); }
    STDMETHODIMP get_accChild(VARIANT varChild, IDispatch** ppdispChild) override { return Call([&](CWnd* p) { return p->get_accChild(varChild, ppdispChild); }); }
    STDMETHODIMP get_accName(VARIANT varChild, BSTR* pszName) override { return Call([&](CWnd* p) { return p->get_accName(varChild, pszName); }); }
    STDMETHODIMP get_accValue(VARIANT varChild, BSTR* pszValue) override { return Call([&](CWnd* p) { return p->get_accValue(varChild, pszValue); }); }
    STDMETHODIMP get_accDescription(VARIANT varChild, BSTR* psz) override { return Call([&](CWnd* p) { return p->get_accDescription(varChild, psz); }); }
    STDMETHODIMP get_accRole(VARIANT varChild, VARIANT* pvarRole) override { return Call([&](CWnd* p) { return p->get_accRole(varChild, pvarRole); }); }
    STDMETHODIMP get_accState(VARIANT varChild, VARIANT* pvarState) override { return Call([&](CWnd* p) { return p->get_accState(varChild, pvarState); }); }
    STDMETHODIMP get_accHelp(VARIANT varChild, BSTR* pszHelp) override { return Call([&](CWnd* p) { return p->get_accHelp(varChild, pszHelp); }); }
    STDMETHODIMP get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override
    {
        return Call([&](CWnd* p) { return p->get_accHelpTopic(pszHelpFile, varChild, pidTopic); });
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT varChild, BSTR* psz) override { return Call([&](CWnd* p) { return p->get_accKeyboardShortcut(varChild, psz); }); }
    STDMETHODIMP get_accFocus(VARIANT* pvarChild) override { return Call([&](CWnd* p) { return p->get_accFocus(pvarChild); }); }
    STDMETHODIMP get_accSelection(VARIANT* pvarChildren) override { return Call([&](CWnd* p) { return p->get_accSelection(pvarChildren); }); }
    STDMETHODIMP get_accDefaultAction(VARIANT varChild, BSTR* psz) override { return Call([&](CWnd* p) { return p->get_accDefaultAction(varChild, psz); }); }
    STDMETHODIMP accSelect(long flagsSelect, VARIANT varChild) override { return Call([&](CWnd* p) { return p->accSelect(flagsSelect, varChild); }); }
    STDMETHODIMP accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override
    {
        return Call([&](CWnd* p) { return p->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild); });
    }
    STDMETHODIMP accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override
    {
        return Call([&](CWnd* p) { return p->accNavigate(navDir, varStart, pvarEndUpAt); });
    }
    STDMETHODIMP accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override { return Call([&](CWnd* p) { return p->accHitTest(xLeft, yTop, pvarChild); }); }
    STDMETHODIMP accDoDefaultAction(VARIANT varChild) override { return Call([&](CWnd* p) { return p->accDoDefaultAction(varChild); }); }
    STDMETHODIMP put_accName(VARIANT varChild, BSTR szName) override { return Call([&](CWnd* p) { return p->put_accName(varChild, szName); }); }
    STDMETHODIMP put_accValue(VARIANT varChild, BSTR szValue) override { return Call([&](CWnd* p) { return p->put_accValue(varChild, szValue); }); }

private:
    // The pointer is borrowed: the window holds the reference, so the callers here neither add one
    // nor release it.
    static IAccessible* Std(CWnd* p) { return p->GetStdAccessibleObject(); }

    // A COM call is a boundary: nothing unwinds into the caller.
    template <typename F> HRESULT Call(F f)
    {
        // Disconnect has run: the client still holds the proxy, but the window behind it must not
        // be touched.
        if (m_pWnd == NULL)
            return RPC_E_DISCONNECTED;
        try
        {
            return f(m_pWnd);
        }
        catch (CException* e)
        {
            // MFC exceptions are thrown by pointer and whoever catches one must free it through
            // Delete. This kind is not reported; the client just sees the E_UNEXPECTED below.
            e->Delete();
        }
        catch (const std::exception& e)
        {
            AfxReportUnknownException("accessibility call", e.what());
        }
        catch (...)
        {
            AfxReportUnknownException("accessibility call", "unknown exception");
        }
        // Reached only after one of the handlers above; a call that ends normally has already
        // returned the window's own result.
        return E_UNEXPECTED;
    }

    // Starts at one for the window that creates the proxy. With one client holding on the count is
    // 2; the Release in ReleaseAccessibility makes it 1, and the client's own Release then deletes
    // the object.
    LONG m_nRef = 1;
    // Not owned; NULL once the window has disconnected.
    CWnd* m_pWnd;
};
}

// Only sets the flag that OnGetObject tests. The objects themselves are created when a client
// first asks for them.
void CWnd::EnableActiveAccessibility() { m_bEnableActiveAccessibility = TRUE; }

// Creates the system's object for the client area on first demand and keeps it in m_pStdObject.
// The caller gets a borrowed pointer that stays valid until ReleaseAccessibility.
IAccessible* CWnd::GetStdAccessibleObject()
{
    // Without a window handle there is nothing to create the object for, and the result stays
    // NULL.
    if (m_pStdObject == NULL && m_hWnd != NULL)
        ::CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&m_pStdObject));
    return m_pStdObject;
}

// Answers a request for the client area with the window's single proxy, packed into the message
// result. FALSE leaves *pResult alone and tells the caller to use the default handling.
BOOL CWnd::CreateAccessibleProxy(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The object id is a 32-bit value, so lParam is cut to LONG before comparing:
    // 0x00000000FFFFFFFC and its sign-extended form both become -4, which is OBJID_CLIENT.
    if ((LONG)lParam != OBJID_CLIENT || GetStdAccessibleObject() == NULL)
        return FALSE;
    // Later requests share the first proxy. LresultFromObject takes the references it needs, so
    // the window's own one stays in place.
    if (m_pAccessibleProxy == NULL)
        m_pAccessibleProxy = new CAccessibleProxy(this);
    *pResult = ::LresultFromObject(__uuidof(IAccessible), wParam, m_pAccessibleProxy);
    return TRUE;
}

LRESULT CWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Windows that have not enabled accessibility, and requests for other parts such as the title
    // bar, fall through to Default.
    if (m_bEnableActiveAccessibility && CreateAccessibleProxy(wParam, lParam, &lResult))
        return lResult;
    return Default();
}

// Ends the window's part in accessibility; both members are NULL afterwards, so a repeated call
// does nothing.
void CWnd::ReleaseAccessibility()
{
    if (m_pAccessibleProxy != NULL)
    {
        // Must come before the references are dropped: a client may keep the proxy alive, and it
        // must no longer reach this window. The cast is needed because Disconnect is not part of
        // IAccessible.
        static_cast<CAccessibleProxy*>(m_pAccessibleProxy)->Disconnect();
        ::CoDisconnectObject(m_pAccessibleProxy, 0);
        // Gives back the reference the proxy was created with; the object goes now or with its
        // last client.
        m_pAccessibleProxy->Release();
        m_pAccessibleProxy = NULL;
    }
    if (m_pStdObject != NULL)
    {
        m_pStdObject->Release();
        m_pStdObject = NULL;
    }
}

// ---- Defaults: the system's standard object ----------------------------------------------
#define AFX_STD_ACC(call)                        \
    IAccessible* pStd = GetStdAccessibleObject(); \
    return pStd != NULL ? pStd->call : E_FAIL

// The macro supplies the whole body, a local and a return, so each default below consists of that
// alone. When no standard object can be had, the default returns E_FAIL and leaves the output
// parameters as they were.
HRESULT CWnd::get_accParent(IDispatch** ppdispParent) { AFX_STD_ACC(get_accParent(ppdispParent)); }
HRESULT CWnd::get_accChildCount(long* pcountChildren) { AFX_STD_ACC(get_accChildCount(pcountChildren)); }
HRESULT CWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild) { AFX_STD_ACC(get_accChild(varChild, ppdispChild)); }
HRESULT CWnd::get_accName(VARIANT varChild, BSTR* pszName) { AFX_STD_ACC(get_accName(varChild, pszName)); }
HRESULT CWnd::get_accValue(VARIANT varChild, BSTR* pszValue) { AFX_STD_ACC(get_accValue(varChild, pszValue)); }
HRESULT CWnd::get_accDescription(VARIANT varChild, BSTR* psz) { AFX_STD_ACC(get_accDescription(varChild, psz)); }
HRESULT CWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole) { AFX_STD_ACC(get_accRole(varChild, pvarRole)); }
HRESULT CWnd::get_accState(VARIANT varChild, VARIANT* pvarState) { AFX_STD_ACC(get_accState(varChild, pvarState)); }
HRESULT CWnd::get_accHelp(VARIANT varChild, BSTR* pszHelp) { AFX_STD_ACC(get_accHelp(varChild, pszHelp)); }
HRESULT CWnd::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) { AFX_STD_ACC(get_accHelpTopic(pszHelpFile, varChild, pidTopic)); }
HRESULT CWnd::get_accKeyboardShortcut(VARIANT varChild, BSTR* psz) { AFX_STD_ACC(get_accKeyboardShortcut(varChild, psz)); }
HRESULT CWnd::get_accFocus(VARIANT* pvarChild) { AFX_STD_ACC(get_accFocus(pvarChild)); }
HRESULT CWnd::get_accSelection(VARIANT* pvarChildren) { AFX_STD_ACC(get_accSelection(pvarChildren)); }
HRESULT CWnd::get_accDefaultAction(VARIANT varChild, BSTR* psz) { AFX_STD_ACC(get_accDefaultAction(varChild, psz)); }
HRESULT CWnd::accSelect(long flagsSelect, VARIANT varChild) { AFX_STD_ACC(accSelect(flagsSelect, varChild)); }
HRESULT CWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    AFX_STD_ACC(accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild));
}
HRESULT CWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) { AFX_STD_ACC(accNavigate(navDir, varStart, pvarEndUpAt)); }
HRESULT CWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild) { AFX_STD_ACC(accHitTest(xLeft, yTop, pvarChild)); }
HRESULT CWnd::accDoDefaultAction(VARIANT varChild) { AFX_STD_ACC(accDoDefaultAction(varChild)); }
HRESULT CWnd::put_accName(VARIANT varChild, BSTR szName) { AFX_STD_ACC(put_accName(varChild, szName)); }
HRESULT CWnd::put_accValue(VARIANT varChild, BSTR szValue) { AFX_STD_ACC(put_accValue(varChild, szValue)); }
