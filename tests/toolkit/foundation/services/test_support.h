// Small helpers of the window-base tests.
#ifndef VORNA_TESTS_TOOLKIT_FOUNDATION_SERVICES_TEST_SUPPORT_H
#define VORNA_TESTS_TOOLKIT_FOUNDATION_SERVICES_TEST_SUPPORT_H

#include <windows.h>
#include <oleacc.h>

#include "QVTPGlobalData.h"

namespace qvtp_test
{
inline VARIANT I4(LONG n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// A variant of another type whose 32-bit payload reads n.
inline VARIANT Other(VARTYPE vt, LONG n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = vt;
    v.lVal = n;
    return v;
}

// Takes a BSTR out of a call and frees it.
class Bstr
{
public:
    Bstr() = default;
    ~Bstr() { ::SysFreeString(m_b); }
    BSTR* operator&() { return &m_b; }
    bool IsNull() const { return m_b == NULL; }
    CString Text() const { return m_b != NULL ? CString(m_b) : CString(_T("<null>")); }

private:
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR m_b = NULL;
};

// COM for the thread of one test.
class ComScope
{
public:
    ComScope() { ::CoInitialize(NULL); }
    ~ComScope() { ::CoUninitialize(); }
};

// A window class with a solid background of the colour given, for windows that only
// need to show something.
inline CString SolidClass(COLORREF clr)
{
    CString strName;
    strName.Format(_T("QVTPTestSolid%06X"), (unsigned)clr);
    WNDCLASS wc = {};
    if (!::GetClassInfo(::GetModuleHandle(NULL), strName, &wc))
    {
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = ::GetModuleHandle(NULL);
        wc.hbrBackground = ::CreateSolidBrush(clr);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = strName;
        ::RegisterClass(&wc);
    }
    return strName;
}
}

#endif  // VORNA_TESTS_TOOLKIT_FOUNDATION_SERVICES_TEST_SUPPORT_H
