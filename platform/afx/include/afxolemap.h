// COM on command targets: interface maps (the COM interfaces a CCmdTarget hands out,
// each a nested class) and dispatch maps (the methods its IDispatch offers to scripts).
// Included by afxwin.h; do not include it alone.
//
// Like message maps, every entry is checked by the compiler: an interface part must be
// a member of the map's own class deriving from IUnknown, and a dispatch function's
// parameters and result must be exactly the types its VT_/VTS_ codes stand for.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXOLEMAP_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXOLEMAP_H

#include <cstddef>
#include <type_traits>
#include <utility>

class CCmdTarget;

// ---- Interface maps -----------------------------------------------------------------
struct AFX_INTERFACEMAP_ENTRY
{
    const IID* piid;                            // NULL ends the table
    LPUNKNOWN (*pfnGetInterface)(CCmdTarget*);  // the part inside the object
};

struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// As with message maps, the base a map names must be the class's base, with no class
// that has a map of its own in between (its entries would be skipped). The Base member
// is declared before the Owner one, so its type is the owner seen in the bases; both
// serve only in unevaluated operands. CCmdTarget declares the first owners.
#define DECLARE_INTERFACE_MAP()                                                     \
public:                                                                             \
    auto AfxInterfaceMapBase() -> decltype(this->AfxInterfaceMapOwner());           \
    auto AfxInterfaceMapOwner() -> decltype(this);                                  \
                                                                                    \
protected:                                                                          \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();                    \
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;                        \
                                                                                    \
private:

template <class TheClass, class TheBase>
constexpr bool AfxIsInterfaceMapBase() noexcept
{
    return std::is_base_of<TheBase, TheClass>::value &&
           std::is_same<decltype(std::declval<TheClass&>().AfxInterfaceMapBase()),
                        decltype(std::declval<TheBase&>().AfxInterfaceMapOwner())>::value;
}

#define BEGIN_INTERFACE_MAP(theClass, theBase)                                          \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap()                      \
    {                                                                                   \
        typedef theClass ThisClass;                                                     \
        typedef theBase TheBaseClass;                                                   \
        static_assert(AfxIsInterfaceMapBase<ThisClass, TheBaseClass>(),                \
                      "BEGIN_INTERFACE_MAP must name the class's base; no class with an " \
                      "interface map may lie between them");                            \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

// The part m_x<localClass> (declared by BEGIN_/END_INTERFACE_PART) answers for iid.
#define INTERFACE_PART(theClass, iid, localClass)                                        \
    {&(iid), [](CCmdTarget* pTarget_) -> LPUNKNOWN {                                     \
         static_assert(std::is_same<theClass, ThisClass>::value,                         \
                       "INTERFACE_PART: the class is not the class of the map");         \
         static_assert(std::is_base_of<IUnknown, decltype(ThisClass::m_x##localClass)>::value, \
                       "INTERFACE_PART: the part is not a COM interface");               \
         return static_cast<IUnknown*>(&static_cast<ThisClass*>(pTarget_)->m_x##localClass); \
     }},

#define END_INTERFACE_MAP()                                                              \
        {nullptr, nullptr}};                                                             \
        static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap,   \
                                                      &_interfaceEntries[0]};           \
        return &interfaceMap;                                                            \
    }

// A nested interface class X<localClass> and its member m_x<localClass>. The class
// declares IUnknown's three methods; implement them (usually by delegating to the outer
// object's External* functions, see IMPLEMENT_IUNKNOWN) and the interface's own ones.
#define BEGIN_INTERFACE_PART(localClass, baseClass)                      \
    class X##localClass : public baseClass                               \
    {                                                                    \
    public:                                                              \
        STDMETHOD_(ULONG, AddRef)() override;                            \
        STDMETHOD_(ULONG, Release)() override;                           \
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;

#define INIT_INTERFACE_PART(theClass, localClass)

#define END_INTERFACE_PART(localClass) \
    } m_x##localClass;                 \
    friend class X##localClass;

// Inside a method of a nested part: pThis is the object that holds the part.
#define METHOD_PROLOGUE(theClass, localClass)                                                   \
    static_assert(std::is_same<std::remove_cv_t<std::remove_pointer_t<decltype(this)>>,         \
                               theClass::X##localClass>::value,                                 \
                  "METHOD_PROLOGUE: not inside the part's own methods");                       \
    theClass* pThis = reinterpret_cast<theClass*>(reinterpret_cast<BYTE*>(this) -               \
                                                  offsetof(theClass, m_x##localClass));         \
    (void)pThis;
// There is one module state here: the variants only find the object.
#define METHOD_PROLOGUE_EX(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)
#define METHOD_PROLOGUE_EX_(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)

// Ours: IUnknown of a part, delegated to the object's external reference count.
#define IMPLEMENT_IUNKNOWN(theClass, localClass)                                       \
    STDMETHODIMP_(ULONG) theClass::X##localClass::AddRef()                             \
    {                                                                                  \
        METHOD_PROLOGUE(theClass, localClass)                                          \
        return pThis->ExternalAddRef();                                                \
    }                                                                                  \
    STDMETHODIMP_(ULONG) theClass::X##localClass::Release()                            \
    {                                                                                  \
        METHOD_PROLOGUE(theClass, localClass)                                          \
        return pThis->ExternalRelease();                                               \
    }                                                                                  \
    STDMETHODIMP theClass::X##localClass::QueryInterface(REFIID iid, LPVOID* ppvObj)   \
    {                                                                                  \
        METHOD_PROLOGUE(theClass, localClass)                                          \
        return (HRESULT)pThis->ExternalQueryInterface(&iid, ppvObj);                   \
    }

// ---- Dispatch maps (methods only) ---------------------------------------------------
// Parameter type strings: one VT_ code per parameter, in order.
#define VTS_NONE ""
#define VTS_I2 "\x02"       // short
#define VTS_I4 "\x03"       // long
#define VTS_R4 "\x04"       // float
#define VTS_R8 "\x05"       // double
#define VTS_DATE "\x07"     // DATE
#define VTS_BSTR "\x08"     // LPCTSTR (the call's string, valid during the call)
#define VTS_DISPATCH "\x09" // LPDISPATCH (not AddRef'd for the method)
#define VTS_SCODE "\x0A"    // SCODE
#define VTS_BOOL "\x0B"     // BOOL
#define VTS_VARIANT "\x0C"  // const VARIANT&
#define VTS_UNKNOWN "\x0D"  // LPUNKNOWN (not AddRef'd for the method)
#define VTS_UI1 "\x11"      // BYTE

// One call as the thunk sees it: the arguments in declaration order.
struct AFX_DISPCALL
{
    VARIANT** ppArgs;      // nArgs pointers, first parameter first
    UINT nArgs;
    const char* pbParams;  // the entry's VTS_ string
    VARTYPE vtReturn;
    VARIANT* pResult;      // NULL when the caller wants no result
    UINT* puArgErr;        // index (in the caller's reversed order) of a bad argument
};

typedef HRESULT (*AFX_PDISP)(CCmdTarget* pTarget, AFX_DISPCALL& call);

struct AFX_DISPMAP_ENTRY
{
    LPCTSTR lpszName;     // the external name, compared without case
    long lDispID;         // DISPID_UNKNOWN: numbered by position (see GetIDsOfNames)
    const char* pbParams;
    VARTYPE vtReturn;
    AFX_PDISP pfn;        // NULL ends the table
};

struct AFX_DISPMAP
{
    const AFX_DISPMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

#define DECLARE_DISPATCH_MAP()                                                      \
public:                                                                             \
    auto AfxDispatchMapBase() -> decltype(this->AfxDispatchMapOwner());             \
    auto AfxDispatchMapOwner() -> decltype(this);                                   \
                                                                                    \
protected:                                                                          \
    static const AFX_DISPMAP* PASCAL GetThisDispatchMap();                          \
    virtual const AFX_DISPMAP* GetDispatchMap() const;                              \
                                                                                    \
private:

template <class TheClass, class TheBase>
constexpr bool AfxIsDispatchMapBase() noexcept
{
    return std::is_base_of<TheBase, TheClass>::value &&
           std::is_same<decltype(std::declval<TheClass&>().AfxDispatchMapBase()),
                        decltype(std::declval<TheBase&>().AfxDispatchMapOwner())>::value;
}

#define BEGIN_DISPATCH_MAP(theClass, baseClass)                                        \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); } \
    const AFX_DISPMAP* PASCAL theClass::GetThisDispatchMap()                           \
    {                                                                                  \
        typedef theClass ThisClass;                                                    \
        typedef baseClass TheBaseClass;                                                \
        static_assert(AfxIsDispatchMapBase<ThisClass, TheBaseClass>(),                \
                      "BEGIN_DISPATCH_MAP must name the class's base; no class with a "  \
                      "dispatch map may lie between them");                             \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

#define END_DISPATCH_MAP()                                                              \
        {nullptr, 0, nullptr, VT_EMPTY, nullptr}};                                      \
        static const AFX_DISPMAP dispatchMap = {&TheBaseClass::GetThisDispatchMap,      \
                                                &_dispatchEntries[0]};                  \
        return &dispatchMap;                                                            \
    }

// A method: vtRetVal is VT_EMPTY for none, vtsParams a VTS_ string.
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams)        \
    {_T(szExternalName), (long)(dispid), vtsParams, (VARTYPE)(vtRetVal),                         \
     [](CCmdTarget* pTarget_, AFX_DISPCALL& call) -> HRESULT {                                   \
         static_assert(std::is_same<theClass, ThisClass>::value,                                 \
                       "DISP_FUNCTION: the class is not the class of the map");                  \
         static_assert(AfxDispSignatureMatches(&ThisClass::pfnMember, (VARTYPE)(vtRetVal), vtsParams), \
                       "DISP_FUNCTION: the function's parameters or result are not the types given"); \
         return AfxDispInvoke(static_cast<ThisClass*>(pTarget_), &ThisClass::pfnMember, call);   \
     }},
#define DISP_FUNCTION(theClass, szExternalName, pfnMember, vtRetVal, vtsParams) \
    DISP_FUNCTION_ID(theClass, szExternalName, DISPID_UNKNOWN, pfnMember, vtRetVal, vtsParams)

// ---- Type checks and the call itself (used by the macros above) ----------------------
template <class T>
constexpr bool AfxDispParamIs(unsigned char vt)
{
    switch (vt)
    {
    case VT_I2: return std::is_same<T, short>::value;
    case VT_I4: return std::is_same<T, long>::value;
    case VT_R4: return std::is_same<T, float>::value;
    case VT_R8:
    case VT_DATE: return std::is_same<T, double>::value;
    case VT_BSTR: return std::is_same<T, LPCTSTR>::value;
    case VT_DISPATCH: return std::is_same<T, LPDISPATCH>::value;
    case VT_ERROR: return std::is_same<T, SCODE>::value;
    case VT_BOOL: return std::is_same<T, BOOL>::value;
    case VT_VARIANT: return std::is_same<T, const VARIANT&>::value;
    case VT_UNKNOWN: return std::is_same<T, LPUNKNOWN>::value;
    case VT_UI1: return std::is_same<T, BYTE>::value;
    default: return false;
    }
}

template <class R>
constexpr bool AfxDispResultIs(VARTYPE vt)
{
    switch (vt)
    {
    case VT_EMPTY: return std::is_void<R>::value;
    case VT_I2: return std::is_same<R, short>::value;
    case VT_I4: return std::is_same<R, long>::value;
    case VT_R4: return std::is_same<R, float>::value;
    case VT_R8:
    case VT_DATE: return std::is_same<R, double>::value;
    case VT_BSTR: return std::is_same<R, BSTR>::value;       // the caller frees it
    case VT_DISPATCH: return std::is_same<R, LPDISPATCH>::value; // AddRef'd for the caller
    case VT_ERROR: return std::is_same<R, SCODE>::value;
    case VT_BOOL: return std::is_same<R, BOOL>::value;
    case VT_VARIANT: return std::is_same<R, VARIANT>::value; // the caller clears it
    case VT_UNKNOWN: return std::is_same<R, LPUNKNOWN>::value;
    case VT_UI1: return std::is_same<R, BYTE>::value;
    default: return false;
    }
}

constexpr size_t AfxDispParamCount(const char* pb)
{
    size_t n = 0;
    while (pb[n] != 0)
        ++n;
    return n;
}

template <class R, class... A, size_t... I>
constexpr bool AfxDispSignatureMatchesImpl(VARTYPE vtRet, const char* pb, std::index_sequence<I...>)
{
    return AfxDispResultIs<R>(vtRet) && AfxDispParamCount(pb) == sizeof...(A) &&
           (true && ... && AfxDispParamIs<A>((unsigned char)pb[I]));
}

template <class T, class R, class... A>
constexpr bool AfxDispSignatureMatches(R (T::*)(A...), VARTYPE vtRet, const char* pb)
{
    return AfxDispSignatureMatchesImpl<R, A...>(vtRet, pb, std::index_sequence_for<A...>{});
}
template <class T, class R, class... A>
constexpr bool AfxDispSignatureMatches(R (T::*)(A...) const, VARTYPE vtRet, const char* pb)
{
    return AfxDispSignatureMatchesImpl<R, A...>(vtRet, pb, std::index_sequence_for<A...>{});
}

// One argument converted to its parameter's type; cleared when the call is over.
class CAfxDispArg
{
public:
    CAfxDispArg() { ::VariantInit(&m_var); }
    ~CAfxDispArg() { ::VariantClear(&m_var); }
    CAfxDispArg(const CAfxDispArg&) = delete;
    CAfxDispArg& operator=(const CAfxDispArg&) = delete;

    // S_OK, or the coercion's error (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW...).
    HRESULT Convert(VARIANT* pSrc, VARTYPE vt);

    template <class T>
    T Get() const
    {
        if constexpr (std::is_same<T, short>::value) return m_pVar->iVal;
        else if constexpr (std::is_same<T, long>::value) return m_pVar->vt == VT_ERROR ? m_pVar->scode : m_pVar->lVal;
        else if constexpr (std::is_same<T, float>::value) return m_pVar->fltVal;
        else if constexpr (std::is_same<T, double>::value) return m_pVar->vt == VT_DATE ? m_pVar->date : m_pVar->dblVal;
        else if constexpr (std::is_same<T, LPCTSTR>::value) return m_pVar->bstrVal != NULL ? m_pVar->bstrVal : L"";
        else if constexpr (std::is_same<T, LPDISPATCH>::value) return m_pVar->pdispVal;
        else if constexpr (std::is_same<T, BOOL>::value) return m_pVar->boolVal != VARIANT_FALSE;
        else if constexpr (std::is_same<T, const VARIANT&>::value) return *m_pVar;
        else if constexpr (std::is_same<T, LPUNKNOWN>::value) return m_pVar->punkVal;
        else if constexpr (std::is_same<T, BYTE>::value) return m_pVar->bVal;
    }

private:
    VARIANT m_var;
    const VARIANT* m_pVar = &m_var; // a VT_VARIANT parameter points at the caller's value
};

// Stores a method's result into the caller's VARIANT (or frees it when none is wanted).
template <class R>
void AfxDispStoreResult(R result, VARTYPE vt, VARIANT* pResult)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = vt;
    if constexpr (std::is_same<R, short>::value) var.iVal = result;
    else if constexpr (std::is_same<R, long>::value) { if (vt == VT_ERROR) var.scode = result; else var.lVal = result; }
    else if constexpr (std::is_same<R, float>::value) var.fltVal = result;
    else if constexpr (std::is_same<R, double>::value) { if (vt == VT_DATE) var.date = result; else var.dblVal = result; }
    else if constexpr (std::is_same<R, BSTR>::value) var.bstrVal = result;
    else if constexpr (std::is_same<R, LPDISPATCH>::value) var.pdispVal = result;
    else if constexpr (std::is_same<R, BOOL>::value) var.boolVal = result ? VARIANT_TRUE : VARIANT_FALSE;
    else if constexpr (std::is_same<R, VARIANT>::value) var = result;
    else if constexpr (std::is_same<R, LPUNKNOWN>::value) var.punkVal = result;
    else if constexpr (std::is_same<R, BYTE>::value) var.bVal = result;
    if (pResult != NULL)
        *pResult = var;
    else
        ::VariantClear(&var);
}

template <class T, class F, class R, class... A, size_t... I>
HRESULT AfxDispInvokeImpl(T* pThis, F pfn, AFX_DISPCALL& call, std::index_sequence<I...>)
{
    CAfxDispArg args[sizeof...(A) + 1];
    for (UINT i = 0; i < call.nArgs; ++i)
    {
        HRESULT hr = args[i].Convert(call.ppArgs[i], (VARTYPE)(unsigned char)call.pbParams[i]);
        if (FAILED(hr))
        {
            if (call.puArgErr != NULL)
                *call.puArgErr = call.nArgs - 1 - i;
            return hr;
        }
    }
    if constexpr (std::is_void<R>::value)
        (pThis->*pfn)(args[I].template Get<A>()...);
    else
        AfxDispStoreResult<R>((pThis->*pfn)(args[I].template Get<A>()...), call.vtReturn, call.pResult);
    return S_OK;
}

template <class T, class C, class R, class... A>
HRESULT AfxDispInvoke(T* pThis, R (C::*pfn)(A...), AFX_DISPCALL& call)
{
    return AfxDispInvokeImpl<T, R (C::*)(A...), R, A...>(pThis, pfn, call, std::index_sequence_for<A...>{});
}
template <class T, class C, class R, class... A>
HRESULT AfxDispInvoke(T* pThis, R (C::*pfn)(A...) const, AFX_DISPCALL& call)
{
    return AfxDispInvokeImpl<T, R (C::*)(A...) const, R, A...>(pThis, pfn, call, std::index_sequence_for<A...>{});
}

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXOLEMAP_H
