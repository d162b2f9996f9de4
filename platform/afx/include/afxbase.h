// Common ground of the class library: platform headers, debugging macros, the
// AfxThrow* helpers and the application-wide state that non-window code needs.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXBASE_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXBASE_H

#ifndef UNICODE
#error "The class library is built for wide text: define UNICODE and _UNICODE."
#endif

#include <windows.h>
#include <tchar.h>
#include <oleauto.h>

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

// Pointer types the class library adds to the platform's.
typedef const VARIANT* LPCVARIANT;

#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_INLINE
#define AFX_INLINE inline
#endif
#ifndef AFX_NOVTABLE
#define AFX_NOVTABLE
#endif
#ifndef PASCAL
#define PASCAL __stdcall
#endif

// ---- Debugging helpers: active in debug builds (_DEBUG), empty in release -----------
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...);

#ifdef _DEBUG
#define ASSERT(f) ((void)((f) || (AfxAssertFailedLine(__FILE__, __LINE__), 0)))
#define VERIFY(f) ASSERT(f)
#define TRACE(...) AfxTrace(__VA_ARGS__)
#define ASSERT_VALID(pOb) ASSERT((pOb) != NULL)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define ASSERT_VALID(pOb) ((void)0)
#endif
#define TRACE0(sz) TRACE(_T("%s"), _T(sz))
#define TRACE1(sz, p1) TRACE(_T(sz), p1)
#define TRACE2(sz, p1, p2) TRACE(_T(sz), p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(_T(sz), p1, p2, p3)
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))
#define DEBUG_NEW new

// ---- Throwing the class library's exceptions (declared in afxexcept.h) -------------
// All throw a heap-allocated exception (`throw new C...Exception`); the catcher
// calls Delete() on it.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1,
                                               LPCTSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);

// ---- Application-wide state ------------------------------------------------------
// The module resources are loaded from (strings, dialogs, bitmaps). Defaults to the
// instance handle; the toolkit switches it temporarily around its own resources.
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module of the running program (the .exe unless set otherwise).
HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);

// The one application object. CWinApp's constructor registers itself through
// AfxSetApp and its destructor clears the pointer again.
class CWinApp;
CWinApp* AFXAPI AfxGetApp();
void AFXAPI AfxSetApp(CWinApp* pApp);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXBASE_H
