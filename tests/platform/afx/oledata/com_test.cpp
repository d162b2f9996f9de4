// Interface maps, reference counts, disconnection and the dispatch map's IDispatch.
#include <afxole.h>

#include <gtest/gtest.h>
#include <ocidl.h>

#include <string>

namespace
{
// {5B1D6A40-0C55-4A8E-9B7A-3E1F2D4C6A01}: any class id the part can report.
const CLSID CLSID_TestShape = {0x5b1d6a40, 0x0c55, 0x4a8e, {0x9b, 0x7a, 0x3e, 0x1f, 0x2d, 0x4c, 0x6a, 0x01}};

// Two parts; a derived class adds a third.
class CShape : public CCmdTarget
{
public:
    // The flag is optional. The destructor writes to it, so it must outlive the object; it lets a
    // test see the deletion without touching freed memory.
    explicit CShape(bool* pbDeleted = nullptr) : m_pbDeleted(pbDeleted) {}
    ~CShape() override
    {
        if (m_pbDeleted != nullptr)
            *m_pbDeleted = true;
    }
    // Added to the class id that GetClassID reports, so a part that worked out the wrong object
    // would give another id.
    int m_nId = 7;
    // Borrowed: SetSite takes no reference, so the counts in the tests don't include it.
    IUnknown* m_pSite = nullptr;

    // The macro declares a nested class XPersist and a member m_xPersist. It also declares the
    // IUnknown methods, whose bodies come from IMPLEMENT_IUNKNOWN below.
    BEGIN_INTERFACE_PART(Persist, IPersist)
        STDMETHOD(GetClassID)(CLSID* pClassID) override;
    END_INTERFACE_PART(Persist)

    BEGIN_INTERFACE_PART(Site, IObjectWithSite)
        STDMETHOD(SetSite)(IUnknown* pUnkSite) override;
        STDMETHOD(GetSite)(REFIID riid, void** ppvSite) override;
    END_INTERFACE_PART(Site)

    DECLARE_INTERFACE_MAP()

private:
    bool* m_pbDeleted;
};

// Each entry ties an interface id to a part inside the object. The parts pass AddRef, Release and
// QueryInterface on to the object, so they share one count, m_dwRef. The order matters, because
// the first part serves as the object's IUnknown.
BEGIN_INTERFACE_MAP(CShape, CCmdTarget)
    INTERFACE_PART(CShape, IID_IPersist, Persist)
    INTERFACE_PART(CShape, IID_IObjectWithSite, Site)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN(CShape, Persist)
IMPLEMENT_IUNKNOWN(CShape, Site)

STDMETHODIMP CShape::XPersist::GetClassID(CLSID* pClassID)
{
    // A part is called with its own address. The macro subtracts the part's offset within the
    // class to get pThis, so the class and part named here must match the method's.
    METHOD_PROLOGUE(CShape, Persist)
    // The id proves the part found its own object.
    *pClassID = CLSID_TestShape;
    pClassID->Data1 += (DWORD)pThis->m_nId;
    return S_OK;
}

STDMETHODIMP CShape::XSite::SetSite(IUnknown* pUnkSite)
{
    METHOD_PROLOGUE(CShape, Site)
    pThis->m_pSite = pUnkSite;
    return S_OK;
}

STDMETHODIMP CShape::XSite::GetSite(REFIID, void** ppvSite)
{
    *ppvSite = nullptr;
    return E_FAIL;
}

// The map here lists only the added interface; requests for the two inherited ones are answered
// through the chain to CShape.
class CWindowShape : public CShape
{
public:
    using CShape::CShape;
    // Only compared in the tests and not used as a window.
    HWND m_hWndReported = (HWND)0x1234;

    BEGIN_INTERFACE_PART(Window, IOleWindow)
        STDMETHOD(GetWindow)(HWND* phwnd) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    END_INTERFACE_PART(Window)

    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(CWindowShape, CShape)
    INTERFACE_PART(CWindowShape, IID_IOleWindow, Window)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN(CWindowShape, Window)

STDMETHODIMP CWindowShape::XWindow::GetWindow(HWND* phwnd)
{
    METHOD_PROLOGUE(CWindowShape, Window)
    *phwnd = pThis->m_hWndReported;
    return S_OK;
}

template <class I>
I* Query(IUnknown* p, REFIID iid)
{
    void* pv = reinterpret_cast<void*>(1);
    HRESULT hr = p->QueryInterface(iid, &pv);
    EXPECT_EQ(hr == S_OK, pv != nullptr);
    return static_cast<I*>(pv);
}
}

TEST(InterfaceMap, PartsAnswerForTheirObjectAndShareOneIdentity)
{
    CShape shape;
    // GetInterface adds no reference, so the count stays at the 1 the object is created with.
    IUnknown* pUnk = shape.GetInterface(&IID_IUnknown);
    ASSERT_NE(pUnk, nullptr);
    EXPECT_EQ(shape.m_dwRef, 1);

    IPersist* pPersist = Query<IPersist>(pUnk, IID_IPersist);
    ASSERT_NE(pPersist, nullptr);
    CLSID clsid{};
    EXPECT_EQ(pPersist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid.Data1, 0x5b1d6a40u + 7);

    // Asked of the IPersist part rather than the identity: each interface must lead to the others.
    IObjectWithSite* pSite = Query<IObjectWithSite>(pPersist, IID_IObjectWithSite);
    ASSERT_NE(pSite, nullptr);
    pSite->SetSite(pUnk);
    EXPECT_EQ(shape.m_pSite, pUnk);

    // Every part gives the same IUnknown.
    IUnknown* pFromPersist = Query<IUnknown>(pPersist, IID_IUnknown);
    IUnknown* pFromSite = Query<IUnknown>(pSite, IID_IUnknown);
    EXPECT_EQ(pFromPersist, pUnk);
    EXPECT_EQ(pFromSite, pUnk);
    // The object's own reference plus the four successful queries: 1 + 4 = 5.
    EXPECT_EQ(shape.m_dwRef, 5);
    // The object is on the stack, so these releases must stop at 1; at 0 the default final release
    // would delete it.
    pFromPersist->Release();
    pFromSite->Release();
    pSite->Release();
    pPersist->Release();
    EXPECT_EQ(shape.m_dwRef, 1);

    // An interface the map does not have: nothing, and no reference taken.
    void* pv = reinterpret_cast<void*>(1);
    // The pointer is set to 1 first, so the null seen afterwards was written by the failing call.
    EXPECT_EQ(pUnk->QueryInterface(IID_IStream, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(pUnk->QueryInterface(IID_IDispatch, &pv), E_NOINTERFACE) << "automation not enabled";
    EXPECT_EQ(shape.m_dwRef, 1);
}

TEST(InterfaceMap, DerivedMapChainsToTheBase)
{
    CWindowShape shape;
    IUnknown* pUnk = shape.GetInterface(&IID_IUnknown);
    // The identity is the most derived class's first part.
    EXPECT_EQ(pUnk, static_cast<IUnknown*>(shape.GetInterface(&IID_IOleWindow)));
    IPersist* pPersist = Query<IPersist>(pUnk, IID_IPersist);
    ASSERT_NE(pPersist, nullptr);
    CLSID clsid{};
    pPersist->GetClassID(&clsid);
    EXPECT_EQ(clsid.Data1, 0x5b1d6a40u + 7);
    IOleWindow* pWindow = Query<IOleWindow>(pPersist, IID_IOleWindow);
    ASSERT_NE(pWindow, nullptr);
    HWND hWnd = NULL;
    EXPECT_EQ(pWindow->GetWindow(&hWnd), S_OK);
    EXPECT_EQ(hWnd, (HWND)0x1234);
    // This query takes a reference that is released through pUnk below, as both are the same
    // pointer. pUnk itself came without one.
    EXPECT_EQ(Query<IUnknown>(pWindow, IID_IUnknown), pUnk);
    pUnk->Release();
    pWindow->Release();
    pPersist->Release();
    EXPECT_EQ(shape.m_dwRef, 1);
}

TEST(InterfaceMap, LastReleaseRunsTheFinalReleaseOnce)
{
    bool bDeleted = false;
    CShape* pShape = new CShape(&bDeleted);
    // GetInterface took no reference, so AddRef goes from 1 to 2, one for the owner and one for
    // the client.
    IPersist* pPersist = static_cast<IPersist*>(pShape->GetInterface(&IID_IPersist));
    EXPECT_EQ(pPersist->AddRef(), 2u);
    // The owner lets go; the client's reference keeps the object.
    EXPECT_EQ(pShape->InternalRelease(), 1u);
    EXPECT_FALSE(bDeleted);
    // This release deletes the object, so neither pShape nor pPersist may be used after it.
    EXPECT_EQ(pPersist->Release(), 0u);
    EXPECT_TRUE(bDeleted);

    // A release too many on an object whose final release keeps it does nothing more.
    struct CKept : CShape
    {
        int nFinal = 0;
        // Counts instead of deleting, as the object is on the stack and must survive its final
        // release.
        void OnFinalRelease() override { ++nFinal; }
    } kept;
    EXPECT_EQ(kept.InternalRelease(), 0u);
    // The count is already 0 and must stay there; going below would wrap or run the final release
    // again.
    EXPECT_EQ(kept.InternalRelease(), 0u);
    EXPECT_EQ(kept.nFinal, 1);
}

TEST(InterfaceMap, DisconnectDropsTheReferencesOfMarshalledInterfaces)
{
    // COM has to be set up on this thread before an interface can be marshalled.
    ASSERT_TRUE(AfxOleInit());
    CShape shape;
    IPersist* pPersist = static_cast<IPersist*>(shape.GetInterface(&IID_IPersist));
    IStream* pStream = nullptr;
    ASSERT_EQ(::CoMarshalInterThreadInterfaceInStream(IID_IPersist, pPersist, &pStream), S_OK);
    // How many references the stub takes is up to COM, so the test asks only for more than the
    // owner's one.
    EXPECT_GT(shape.m_dwRef, 1) << "the stub holds the object";
    shape.ExternalDisconnect();
    EXPECT_EQ(shape.m_dwRef, 1);
    pStream->Release();

    // An object kept alive only by its stub goes with the disconnection.
    bool bDeleted = false;
    CShape* pHeld = new CShape(&bDeleted);
    ASSERT_EQ(::CoMarshalInterThreadInterfaceInStream(IID_IPersist, pHeld->GetInterface(&IID_IPersist), &pStream), S_OK);
    // Gives up the owner's reference, leaving only those of the stub.
    pHeld->InternalRelease();
    EXPECT_FALSE(bDeleted);
    // The object is deleted during this call, so pHeld is dangling afterwards and only the flag is
    // read.
    pHeld->ExternalDisconnect();
    EXPECT_TRUE(bDeleted);
    pStream->Release();
}

// ---- Dispatch maps -----------------------------------------------------------------------------
namespace
{
class CScript : public CCmdTarget
{
public:
    // Without this call GetIDispatch returns null, as the plain CCmdTarget in the last test shows.
    CScript() { EnableAutomation(); }
    int m_nLogins = 0;
    CString m_strLastVariantText;

    void Login() { ++m_nLogins; }
    long Add(long a, long b) { return a + b; }
    // Returns a new BSTR that the caller must free. Through Invoke it ends up in the result
    // variant, which frees it.
    BSTR Greet(LPCTSTR pszName) { return ::SysAllocString(CString(_T("你好, ")) + pszName); }
    BOOL IsPositive(double d) { return d > 0; }
    double Half(short n) { return n / 2.0; }
    void Show(const VARIANT& v)
    {
        // The argument is const and belongs to the caller, so a copy is converted.
        COleVariant var(v);
        var.ChangeType(VT_BSTR);
        m_strLastVariantText = var.bstrVal;
    }
    // Invoke must catch this exception and report it in EXCEPINFO, as C++ exceptions may not cross
    // a COM call.
    void Fail() { AfxThrowOleException(E_ACCESSDENIED); }

    DECLARE_DISPATCH_MAP()
};

// Ids are positions counted from 1, so Login is 1 and Show is 6. Fail sits seventh but has the
// explicit id 100, which leaves 7 unknown. Moving an entry changes the ids the tests use. The VTS
// list and result type must match the method's signature.
BEGIN_DISPATCH_MAP(CScript, CCmdTarget)
    DISP_FUNCTION(CScript, "Login", Login, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION(CScript, "Add", Add, VT_I4, VTS_I4 VTS_I4)
    DISP_FUNCTION(CScript, "Greet", Greet, VT_BSTR, VTS_BSTR)
    DISP_FUNCTION(CScript, "IsPositive", IsPositive, VT_BOOL, VTS_R8)
    DISP_FUNCTION(CScript, "Half", Half, VT_R8, VTS_I2)
    DISP_FUNCTION(CScript, "Show", Show, VT_EMPTY, VTS_VARIANT)
    DISP_FUNCTION_ID(CScript, "Fail", 100, Fail, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

class CMoreScript : public CScript
{
public:
    int m_nLogouts = 0;
    void Logout() { ++m_nLogouts; }
    DECLARE_DISPATCH_MAP()
};

// Logout is 1 in this map. The base's entries stay reachable under ids that carry the level in the
// high word.
BEGIN_DISPATCH_MAP(CMoreScript, CScript)
    DISP_FUNCTION(CMoreScript, "Logout", Logout, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

DISPID IdOf(IDispatch* pDisp, LPCWSTR pszName, HRESULT* phr = nullptr)
{
    // An id no map here uses, so a lookup that failed to write its result would be noticed.
    DISPID id = 12345;
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    HRESULT hr = pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (phr != nullptr)
        *phr = hr;
    return id;
}

struct Call
{
    HRESULT hr;
    COleVariant result;
    // 99 is no index these calls could report, so it still stands when Invoke doesn't name an
    // argument.
    UINT uArgErr = 99;
    EXCEPINFO excep{};
};

// Arguments in declaration order; the call reverses them as COM wants.
Call InvokeWith(IDispatch* pDisp, DISPID id, std::vector<COleVariant> args, WORD wFlags = DISPATCH_METHOD)
{
    Call c;
    // For the arguments 2 and 40, rgvarg[0] is 40 and rgvarg[1] is 2. These are plain copies of
    // the VARIANT structs, so the strings still belong to args, which lives until the call is
    // over.
    std::vector<VARIANT> rgvarg(args.rbegin(), args.rend());
    DISPPARAMS params{rgvarg.empty() ? nullptr : rgvarg.data(), nullptr, (UINT)rgvarg.size(), 0};
    VARIANT result;
    ::VariantInit(&result);
    c.hr = pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, &result, &c.excep, &c.uArgErr);
    // Takes over what Invoke returned, so a BSTR result is freed with the Call and not here.
    c.result.Attach(result);
    return c;
}
}

TEST(DispatchMap, NamesGiveIdsByPositionWithoutCase)
{
    CScript script;
    IDispatch* pDisp = script.GetIDispatch(FALSE);
    ASSERT_NE(pDisp, nullptr);
    struct
    {
        LPCWSTR name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {L"Login", S_OK, 1},
        {L"LOGIN", S_OK, 1},
        {L"Add", S_OK, 2},
        {L"show", S_OK, 6},
        {L"Fail", S_OK, 100},
        {L"Logout", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {L"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const auto& c : cases)
    {
        HRESULT hr = E_FAIL;
        EXPECT_EQ(IdOf(pDisp, c.name, &hr), c.id) << CStringA(c.name).GetString();
        EXPECT_EQ(hr, c.hr) << CStringA(c.name).GetString();
    }
    // Named parameters are not known.
    LPOLESTR names[2] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"a")};
    DISPID ids[2] = {0, 0};
    // One unknown name fails the whole call, yet each slot is filled: the method with 2, the
    // parameter with DISPID_UNKNOWN.
    EXPECT_EQ(pDisp->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(pDisp->GetIDsOfNames(IID_IPersist, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);

    // The derived class's own map first; the base's entries one level up.
    CMoreScript more;
    IDispatch* pMore = more.GetIDispatch(FALSE);
    EXPECT_EQ(IdOf(pMore, L"Logout"), 1);
    // 0x10001 is one level up in the high word and position 1 in the low word, which is Login in
    // CScript's map. Plain 1 means Logout.
    EXPECT_EQ(IdOf(pMore, L"Login"), 0x10001);
    EXPECT_EQ(InvokeWith(pMore, 0x10001, {}).hr, S_OK);
    EXPECT_EQ(InvokeWith(pMore, 1, {}).hr, S_OK);
    EXPECT_EQ(more.m_nLogins, 1);
    EXPECT_EQ(more.m_nLogouts, 1);
}

TEST(DispatchMap, InvokeChecksCountsAndTypes)
{
    CScript script;
    IDispatch* pDisp = script.GetIDispatch(FALSE);
    // An argument error gives the index in the reversed array: a bad first argument of two is 1, a
    // bad second one is 0. A wrong count names no argument. Arguments are converted to the
    // declared types, so the texts "2" and "-40" add up to -38, while 70000 doesn't fit the short
    // that Half takes.
    struct
    {
        const char* what;
        DISPID id;
        std::vector<COleVariant> args;
        HRESULT hr;
        VARTYPE vtResult;
        const wchar_t* resultText; // the result as text, when it has one
        UINT uArgErr;              // 99: not set
    } cases[] = {
        {"Login, no arguments", 1, {}, S_OK, VT_EMPTY, nullptr, 99},
        {"Login with one argument", 1, {COleVariant(1L)}, DISP_E_BADPARAMCOUNT, VT_EMPTY, nullptr, 99},
        {"Add 2 + 40", 2, {COleVariant(2L), COleVariant(40L)}, S_OK, VT_I4, L"42", 99},
        {"Add coerces texts", 2, {COleVariant(_T("2")), COleVariant(_T("-40"))}, S_OK, VT_I4, L"-38", 99},
        {"Add, first argument no number", 2, {COleVariant(_T("abc")), COleVariant(1L)}, DISP_E_TYPEMISMATCH, VT_EMPTY, nullptr, 1},
        {"Add, second argument no number", 2, {COleVariant(1L), COleVariant(_T("x"))}, DISP_E_TYPEMISMATCH, VT_EMPTY, nullptr, 0},
        {"Add, too big for long", 2, {COleVariant(1e20), COleVariant(1L)}, DISP_E_OVERFLOW, VT_EMPTY, nullptr, 1},
        {"Add with one argument", 2, {COleVariant(1L)}, DISP_E_BADPARAMCOUNT, VT_EMPTY, nullptr, 99},
        {"Greet", 3, {COleVariant(_T("王工"))}, S_OK, VT_BSTR, L"你好, 王工", 99},
        {"Greet a number", 3, {COleVariant(5L)}, S_OK, VT_BSTR, L"你好, 5", 99},
        {"IsPositive 2.5", 4, {COleVariant(2.5)}, S_OK, VT_BOOL, L"-1", 99},
        {"IsPositive -1", 4, {COleVariant(-1.0)}, S_OK, VT_BOOL, L"0", 99},
        {"Half 5", 5, {COleVariant((short)5)}, S_OK, VT_R8, L"2.5", 99},
        {"Half 70000", 5, {COleVariant(70000L)}, DISP_E_OVERFLOW, VT_EMPTY, nullptr, 0},
        {"Show a date-less text", 6, {COleVariant(_T("abc"))}, S_OK, VT_EMPTY, nullptr, 99},
        {"unknown id", 7, {}, DISP_E_MEMBERNOTFOUND, VT_EMPTY, nullptr, 99},
        {"Fail throws", 100, {}, DISP_E_EXCEPTION, VT_EMPTY, nullptr, 99},
    };
    for (const auto& c : cases)
    {
        Call r = InvokeWith(pDisp, c.id, c.args);
        EXPECT_EQ(r.hr, c.hr) << c.what;
        EXPECT_EQ(r.result.vt, c.vtResult) << c.what;
        if (c.resultText != nullptr)
        {
            // The conversion works on a copy. A true bool is VARIANT_TRUE, so its text is "-1".
            COleVariant text(r.result);
            text.ChangeType(VT_BSTR);
            EXPECT_STREQ(text.bstrVal, c.resultText) << c.what;
        }
        EXPECT_EQ(r.uArgErr, c.uArgErr) << c.what;
        // The caller owns the strings in EXCEPINFO, so they are freed after the check.
        if (c.hr == DISP_E_EXCEPTION)
        {
            EXPECT_EQ(r.excep.scode, E_ACCESSDENIED) << c.what;
            ::SysFreeString(r.excep.bstrSource);
            ::SysFreeString(r.excep.bstrDescription);
        }
    }
    // All rows share one object. Login was called twice but counted once, so the call with a
    // surplus argument was refused before reaching the method.
    EXPECT_EQ(script.m_nLogins, 1);
    EXPECT_EQ(script.m_strLastVariantText, _T("abc"));
    EXPECT_EQ(script.m_dwRef, 1);
}

TEST(DispatchMap, CallsThatCannotReachAMethod)
{
    CScript script;
    IDispatch* pDisp = script.GetIDispatch(FALSE);
    // A property put, named arguments, another interface id.
    EXPECT_EQ(InvokeWith(pDisp, 1, {}, DISPATCH_PROPERTYPUT).hr, DISP_E_MEMBERNOTFOUND);
    // Some clients can't tell a method call from a property read and send both flags, so the pair
    // must still reach the method.
    EXPECT_EQ(InvokeWith(pDisp, 1, {}, DISPATCH_METHOD | DISPATCH_PROPERTYGET).hr, S_OK);
    VARIANT arg;
    ::VariantInit(&arg);
    arg.vt = VT_I4;
    DISPID named = 0;
    // The single argument is also a named one. Show, id 6, takes one argument, so the count is
    // right and only the naming can be refused.
    DISPPARAMS params{&arg, &named, 1, 1};
    EXPECT_EQ(pDisp->Invoke(6, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), DISP_E_NONAMEDARGS);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(pDisp->Invoke(1, IID_IPersist, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_UNKNOWNINTERFACE);
    // Only the call with both flags got through to Login.
    EXPECT_EQ(script.m_nLogins, 1);
    UINT n = 5;
    EXPECT_EQ(pDisp->GetTypeInfoCount(&n), S_OK);
    // The 5 is overwritten with 0, as the object offers no type information.
    EXPECT_EQ(n, 0u);
}

TEST(DispatchMap, IDispatchBelongsToTheObject)
{
    CCmdTarget plain;
    // Asking for a reference changes nothing when there is no IDispatch to return, so the count
    // stays at 1.
    EXPECT_EQ(plain.GetIDispatch(TRUE), nullptr);
    EXPECT_EQ(plain.m_dwRef, 1);

    CScript script;
    // TRUE adds a reference that the caller must release; the tests above pass FALSE and only
    // borrow the pointer.
    IDispatch* pDisp = script.GetIDispatch(TRUE);
    EXPECT_EQ(script.m_dwRef, 2);
    EXPECT_EQ(CCmdTarget::FromIDispatch(pDisp), &script);
    EXPECT_EQ(CCmdTarget::FromIDispatch(nullptr), nullptr);
    // Without parts in an interface map, IDispatch is the identity.
    EXPECT_EQ(script.GetInterface(&IID_IUnknown), static_cast<IUnknown*>(pDisp));
    IDispatch* pAgain = Query<IDispatch>(pDisp, IID_IDispatch);
    EXPECT_EQ(pAgain, pDisp);
    pAgain->Release();
    pDisp->Release();
    // Back at 1 after two releases, one for GetIDispatch and one for the query. FromIDispatch and
    // GetInterface therefore added none.
    EXPECT_EQ(script.m_dwRef, 1);

    // Another implementation of IDispatch is not ours.
    CShape shape;
    // The cast only changes the pointer's type. IPersist has fewer methods than IDispatch, so the
    // check must not call an IDispatch method through it.
    EXPECT_EQ(CCmdTarget::FromIDispatch(reinterpret_cast<IDispatch*>(shape.GetInterface(&IID_IPersist))), nullptr);
}
