// Map entries the compiler must refuse. Built with -fsyntax-only once per AFX_CASE
// (see CMakeLists.txt); case 0 is the same code with every entry right.
#include <afxwin.h>

class CGood : public CCmdTarget
{
public:
    long Add(long a, long b) { return a + b; }
    void Login() {}
    BEGIN_INTERFACE_PART(Persist, IPersist)
        STDMETHOD(GetClassID)(CLSID*) override;
    END_INTERFACE_PART(Persist)
    BEGIN_INTERFACE_PART(Window, IOleWindow)
        STDMETHOD(GetWindow)(HWND*) override;
        STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    END_INTERFACE_PART(Window)
    struct XNotCom
    {
        int n;
    } m_xNotCom;
    DECLARE_INTERFACE_MAP()
    DECLARE_DISPATCH_MAP()
};

class COther : public CCmdTarget
{
public:
    void Login() {}
};

IMPLEMENT_IUNKNOWN(CGood, Persist)
IMPLEMENT_IUNKNOWN(CGood, Window)

STDMETHODIMP CGood::XPersist::GetClassID(CLSID*)
{
#if AFX_CASE == 7
    METHOD_PROLOGUE(CGood, Window) // the wrong part
#else
    METHOD_PROLOGUE(CGood, Persist)
#endif
    return S_OK;
}

STDMETHODIMP CGood::XWindow::GetWindow(HWND*) { return E_NOTIMPL; }

BEGIN_INTERFACE_MAP(CGood, CCmdTarget)
    INTERFACE_PART(CGood, IID_IPersist, Persist)
#if AFX_CASE == 1
    INTERFACE_PART(CGood, IID_IOleWindow, NotCom)
#elif AFX_CASE == 2
    INTERFACE_PART(COther, IID_IOleWindow, Window)
#else
    INTERFACE_PART(CGood, IID_IOleWindow, Window)
#endif
END_INTERFACE_MAP()

BEGIN_DISPATCH_MAP(CGood, CCmdTarget)
#if AFX_CASE == 3
    DISP_FUNCTION(CGood, "Add", Add, VT_I4, VTS_I2 VTS_I4)  // a parameter of another type
#elif AFX_CASE == 4
    DISP_FUNCTION(CGood, "Login", Login, VT_EMPTY, VTS_I4)  // a parameter too many
#elif AFX_CASE == 5
    DISP_FUNCTION(CGood, "Add", Add, VT_EMPTY, VTS_I4 VTS_I4) // the result forgotten
#elif AFX_CASE == 6
    DISP_FUNCTION(COther, "Login", Login, VT_EMPTY, VTS_NONE) // another class
#else
    DISP_FUNCTION(CGood, "Add", Add, VT_I4, VTS_I4 VTS_I4)
    DISP_FUNCTION(CGood, "Login", Login, VT_EMPTY, VTS_NONE)
#endif
END_DISPATCH_MAP()

// A class without maps of its own between: naming it or the class with the maps is right.
class CGoodChild : public CGood
{
};

class CGrandChild : public CGoodChild
{
public:
    void Logout() {}
    DECLARE_INTERFACE_MAP()
    DECLARE_DISPATCH_MAP()
};

#if AFX_CASE == 8
BEGIN_INTERFACE_MAP(CGrandChild, CCmdTarget) // chained past CGood's map
#elif AFX_CASE == 10
BEGIN_INTERFACE_MAP(CGrandChild, COther) // no base at all
#else
BEGIN_INTERFACE_MAP(CGrandChild, CGoodChild)
#endif
END_INTERFACE_MAP()

#if AFX_CASE == 9
BEGIN_DISPATCH_MAP(CGrandChild, CCmdTarget) // chained past CGood's map
#else
BEGIN_DISPATCH_MAP(CGrandChild, CGood)
#endif
    DISP_FUNCTION(CGrandChild, "Logout", Logout, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()
