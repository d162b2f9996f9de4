// COM on command targets: interface look-up through the maps, reference counts,
// disconnection and the IDispatch of the dispatch map.
#include <afxwin.h>

#include <string>
#include <vector>

// ---- Roots of the map chains ----------------------------------------------------------------
const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap()
{
    // The null entry ends the table and the null first field of the map ends the chain. The walk
    // in GetInterface relies on both to stop.
    static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP interfaceMap = {nullptr, &_interfaceEntries[0]};
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const { return GetThisInterfaceMap(); }

const AFX_DISPMAP* PASCAL CCmdTarget::GetThisDispatchMap()
{
    // A null function pointer marks the end of a dispatch table, which is what FindDispEntry
    // tests.
    static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {{nullptr, 0, nullptr, VT_EMPTY, nullptr}};
    static const AFX_DISPMAP dispatchMap = {nullptr, &_dispatchEntries[0]};
    return &dispatchMap;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const { return GetThisDispatchMap(); }

LPUNKNOWN CCmdTarget::GetInterfaceHook(const void*) { return NULL; }

// ---- Interfaces and reference counts ------------------------------------------------------
LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    // The hook comes before the maps, so an override can supply or replace an interface. Like the
    // rest of this function it returns a pointer without adding a reference.
    if (LPUNKNOWN lpUnk = GetInterfaceHook(iid))
        return lpUnk;
    // The identity must never change: the first part of the most derived map that has
    // one, else the automation interface.
    const bool bIdentity = ::IsEqualIID(riid, IID_IUnknown) != FALSE;
    // Walks from the object's own class towards the base, so a derived entry wins over a base
    // entry for the same interface.
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_INTERFACEMAP_ENTRY* pEntry = pMap->pEntry; pEntry->piid != NULL; ++pEntry)
        {
            if (bIdentity || ::IsEqualIID(riid, *pEntry->piid))
                return pEntry->pfnGetInterface(this);
        }
    }
    // Reached only when the maps gave nothing, so a map entry for IID_IDispatch takes precedence
    // over the built-in one.
    if (m_bAutomation && (bIdentity || ::IsEqualIID(riid, IID_IDispatch)))
        return &m_xDispatch;
    return NULL;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (ppvObj == NULL)
        return (DWORD)E_POINTER;
    LPUNKNOWN lpUnk = GetInterface(iid);
    *ppvObj = lpUnk;
    if (lpUnk == NULL)
        return (DWORD)E_NOINTERFACE;
    // The reference handed to the caller is added here, because GetInterface does not count.
    ExternalAddRef();
    return S_OK;
}

ULONG CCmdTarget::InternalAddRef() { return (ULONG)::InterlockedIncrement(&m_dwRef); }

ULONG CCmdTarget::InternalRelease()
{
    // A release too many must not run the final release twice.
    if (m_dwRef <= 0)
        return 0;
    // The result is kept in a local because OnFinalRelease may delete the object. Going from 1 to
    // 0 runs the final release, and the return below then reads no member.
    long lResult = ::InterlockedDecrement(&m_dwRef);
    if (lResult == 0)
        OnFinalRelease();
    return (ULONG)lResult;
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj) { return InternalQueryInterface(iid, ppvObj); }
ULONG CCmdTarget::ExternalAddRef() { return InternalAddRef(); }
ULONG CCmdTarget::ExternalRelease() { return InternalRelease(); }

// Assumes the object was made with new; a class whose objects live elsewhere must override this.
void CCmdTarget::OnFinalRelease() { delete this; }

void CCmdTarget::ExternalDisconnect()
{
    if (m_dwRef <= 0) // inside the final release already
        return;
    LPUNKNOWN lpUnknown = GetInterface(&IID_IUnknown);
    if (lpUnknown == NULL)
        return;
    // Hold the object while COM lets go of its references; when those were the last
    // ones, the final release runs here.
    InternalAddRef();
    ::CoDisconnectObject(lpUnknown, 0);
    // With COM holding the only reference the count goes 1, 2, back to 1 on disconnection, and 0
    // here, which runs the final release. The object must not be used after this line.
    InternalRelease();
}

// ---- Automation ----------------------------------------------------------------------------------
void CCmdTarget::EnableAutomation() { m_bAutomation = TRUE; }

// With bAddRef FALSE the pointer is only borrowed, and the caller must not release it.
LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!m_bAutomation)
        return NULL;
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* PASCAL CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    if (lpDispatch == NULL)
        return NULL;
    // Ours when it has the vtable of our dispatch implementation.
    static CCmdTarget::XDispatch probe;
    // An object's vtable pointer is its first word, so comparing that word identifies the class
    // without calling into a foreign object. A proxy for an object elsewhere fails the test and
    // gives NULL.
    if (*reinterpret_cast<void**>(lpDispatch) != *reinterpret_cast<void**>(&probe))
        return NULL;
    return static_cast<XDispatch*>(lpDispatch)->Outer();
}

namespace
{
// Numbers for entries without their own DISPID: the position in the map (from 1) and,
// in the high word, how many maps up the chain it sits (0 for the object's own class).
long DispIdOf(const AFX_DISPMAP_ENTRY* pEntry, const AFX_DISPMAP_ENTRY* pFirst, int nLevel)
{
    if (pEntry->lDispID != DISPID_UNKNOWN)
        return pEntry->lDispID;
    // The third entry of the map one level up gets MAKELONG(3, 1), which is 0x10003. Inserting an
    // entry shifts the numbers of those after it, so such IDs hold only for the present table
    // layout.
    return MAKELONG((WORD)(pEntry - pFirst + 1), (WORD)nLevel);
}

// Returns the first entry the predicate accepts, nearest class first, so a derived method hides a
// base one of the same name. The predicate receives the computed ID because the entry may not hold
// one.
template <class Pred>
const AFX_DISPMAP_ENTRY* FindDispEntry(const AFX_DISPMAP* pMap, Pred pred)
{
    for (int nLevel = 0; pMap != NULL; ++nLevel, pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_DISPMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != NULL; ++pEntry)
        {
            if (pred(pEntry, DispIdOf(pEntry, pMap->lpEntries, nLevel)))
                return pEntry;
        }
    }
    return NULL;
}

void FillException(EXCEPINFO* pExcepInfo, SCODE sc, const CString& strDescription)
{
    // The caller may decline error details by passing NULL. Otherwise it receives the two strings
    // and has to free them.
    if (pExcepInfo == NULL)
        return;
    memset(pExcepInfo, 0, sizeof(*pExcepInfo));
    pExcepInfo->scode = sc;
    pExcepInfo->bstrSource = ::SysAllocString(L"VORNA");
    pExcepInfo->bstrDescription = ::SysAllocString(strDescription);
}
}

CCmdTarget* CCmdTarget::XDispatch::Outer()
{
    // Steps back from the embedded member to the object around it. This holds only for an
    // XDispatch that is the m_xDispatch of a CCmdTarget; the static probe in FromIDispatch has no
    // such object, and only its vtable pointer is read.
    return reinterpret_cast<CCmdTarget*>(reinterpret_cast<BYTE*>(this) - offsetof(CCmdTarget, m_xDispatch));
}

STDMETHODIMP_(ULONG) CCmdTarget::XDispatch::AddRef() { return Outer()->ExternalAddRef(); }
STDMETHODIMP_(ULONG) CCmdTarget::XDispatch::Release() { return Outer()->ExternalRelease(); }
STDMETHODIMP CCmdTarget::XDispatch::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    return (HRESULT)Outer()->ExternalQueryInterface(&iid, ppvObj);
}

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == NULL)
        return E_POINTER;
    *pctinfo = 0; // no type library
    return S_OK;
}

STDMETHODIMP CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** pptinfo)
{
    if (pptinfo == NULL)
        return E_POINTER;
    *pptinfo = NULL;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgdispid)
{
    if (!::IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (cNames == 0)
        return E_INVALIDARG;
    if (rgszNames == NULL || rgdispid == NULL)
        return E_POINTER;
    // Filled in before any look-up, so the slots hold a defined value even when the call fails.
    for (UINT i = 0; i < cNames; ++i)
        rgdispid[i] = DISPID_UNKNOWN;
    if (rgszNames[0] == NULL)
        return DISP_E_UNKNOWNNAME;
    LPCWSTR pszName = rgszNames[0];
    long lFound = DISPID_UNKNOWN;
    // The entry itself is not needed: the predicate leaves the ID in lFound. Names are compared
    // without regard to case.
    FindDispEntry(Outer()->GetDispatchMap(), [&](const AFX_DISPMAP_ENTRY* pEntry, long lDispID) {
        if (_wcsicmp(pEntry->lpszName, pszName) != 0)
            return false;
        lFound = lDispID;
        return true;
    });
    // Stored even when further names make the call fail, so the caller can still see that the
    // method itself was found.
    rgdispid[0] = lFound;
    // Named parameters are not supported: any further name is unknown.
    if (lFound == DISPID_UNKNOWN || cNames > 1)
        return DISP_E_UNKNOWNNAME;
    return S_OK;
}

STDMETHODIMP CCmdTarget::XDispatch::Invoke(DISPID dispid, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pdispparams,
                                           VARIANT* pvarResult, EXCEPINFO* pexcepinfo, UINT* puArgErr)
{
    if (!::IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (pdispparams == NULL)
        return E_POINTER;
    // Done before the checks that follow, so the result is a valid empty variant if one of them
    // returns early.
    if (pvarResult != NULL)
        ::VariantInit(pvarResult);
    CCmdTarget* pThis = Outer();
    // Uses the same numbering as GetIDsOfNames, so an ID obtained there leads back to the same
    // entry.
    const AFX_DISPMAP_ENTRY* pEntry = FindDispEntry(
        pThis->GetDispatchMap(), [&](const AFX_DISPMAP_ENTRY*, long lDispID) { return lDispID == dispid; });
    // Methods only: a property put has nothing to reach.
    if (pEntry == NULL || (wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (pdispparams->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    // pbParams holds one byte per parameter and ends with a zero, so its string length is the
    // parameter count. The count must match exactly; there are no optional arguments.
    UINT nParams = (UINT)strlen(pEntry->pbParams);
    if (pdispparams->cArgs != nParams)
        return DISP_E_BADPARAMCOUNT;
    if (nParams != 0 && pdispparams->rgvarg == NULL)
        return E_POINTER;

    // The caller passes the arguments last first.
    std::vector<VARIANT*> args(nParams + 1);
    for (UINT i = 0; i < nParams; ++i)
        args[i] = &pdispparams->rgvarg[nParams - 1 - i];
    AFX_DISPCALL call{args.data(), nParams, pEntry->pbParams, pEntry->vtReturn, pvarResult, puArgErr};

    // A COM call is a boundary: no exception leaves it.
    try
    {
        pThis->InternalAddRef(); // the method may release the last outside reference
        HRESULT hr = pEntry->pfn(pThis, call);
        pThis->InternalRelease();
        return hr;
    }
    catch (CException* e)
    {
        TCHAR szText[512] = {0};
        if (!e->GetErrorMessage(szText, 512))
            szText[0] = 0;
        // An OLE exception keeps its own code and a memory exception gets the standard one; other
        // library exceptions become E_FAIL.
        SCODE sc = E_FAIL;
        if (COleException* pOle = DYNAMIC_DOWNCAST(COleException, e))
            sc = pOle->m_sc;
        else if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
            sc = E_OUTOFMEMORY;
        // The text and code are taken out first, because the exception object is gone after this.
        e->Delete();
        FillException(pexcepinfo, sc, szText);
    }
    catch (const std::exception& e)
    {
        FillException(pexcepinfo, E_UNEXPECTED, CString(CA2W(e.what())));
    }
    catch (...)
    {
        FillException(pexcepinfo, E_UNEXPECTED, CString(_T("unknown exception")));
    }
    // Only the exception paths arrive here. This balances the InternalAddRef that the normal path
    // releases before it returns.
    pThis->InternalRelease();
    if (pvarResult != NULL)
        ::VariantClear(pvarResult);
    return DISP_E_EXCEPTION;
}

// ---- Argument coercion ----------------------------------------------------------------------------
HRESULT CAfxDispArg::Convert(VARIANT* pSrc, VARTYPE vt)
{
    if (pSrc == NULL)
        return E_POINTER;
    if (vt == VT_VARIANT)
    {
        // No conversion and no copy: m_pVar points at the caller's variant, or at the one it
        // refers to when passed by reference. The caller's data must therefore outlive this
        // object's use of it.
        m_pVar = pSrc->vt == (VT_BYREF | VT_VARIANT) && pSrc->pvarVal != NULL ? pSrc->pvarVal : pSrc;
        return S_OK;
    }
    // The converted value goes into this object's own variant, so the caller's argument stays as
    // it was. A value that cannot be converted is reported through the returned HRESULT.
    m_pVar = &m_var;
    return ::VariantChangeType(&m_var, pSrc, 0, vt);
}
