// Test support of the ready-made panes: screen-reader objects need COM and the toolkit's
// screen-reader support switched on.
#ifndef VORNA_TESTS_TOOLKIT_BARS_READYPANES_READYPANES_SUPPORT_H
#define VORNA_TESTS_TOOLKIT_BARS_READYPANES_READYPANES_SUPPORT_H

#include <afxwin.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "QVTPGlobalData.h"

class ScreenReaderScope
{
public:
    ScreenReaderScope() : m_bSaved(qvtpGlobalData.IsAccessibilityOn)
    {
        ::CoInitialize(NULL);
        qvtpGlobalData.IsAccessibilityOn = TRUE;
    }
    ~ScreenReaderScope()
    {
        qvtpGlobalData.IsAccessibilityOn = m_bSaved;
        ::CoUninitialize();
    }

private:
    BOOL m_bSaved;
};

// An accessibility child id.
inline VARIANT AccChild(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Role and name of an accessible object itself (-1 and empty when it answers nothing);
// the object is released.
inline std::pair<long, std::wstring> RoleAndName(IDispatch* pDisp)
{
    std::pair<long, std::wstring> answer(-1, L"");
    IAccessible* pAcc = NULL;
    if (pDisp == NULL || FAILED(pDisp->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&pAcc))))
    {
        if (pDisp != NULL)
            pDisp->Release();
        return answer;
    }
    VARIANT role;
    if (pAcc->get_accRole(AccChild(CHILDID_SELF), &role) == S_OK)
        answer.first = role.lVal;
    BSTR name = NULL;
    if (pAcc->get_accName(AccChild(CHILDID_SELF), &name) == S_OK && name != NULL)
        answer.second = name;
    ::SysFreeString(name);
    pAcc->Release();
    pDisp->Release();
    return answer;
}

// What screen readers find under a host: for every child id from 1 up to one past the
// count, the answer of get_accChild and its object's role and name.
struct AccChildAnswer
{
    HRESULT hr;
    long nRole;
    std::wstring strName;
    bool operator==(const AccChildAnswer& o) const { return hr == o.hr && nRole == o.nRole && strName == o.strName; }
};

inline std::vector<AccChildAnswer> AccChildren(CWnd& host)
{
    std::vector<AccChildAnswer> answers;
    long nCount = 0;
    if (host.get_accChildCount(&nCount) != S_OK)
        return answers;
    for (long n = 1; n <= nCount + 1; ++n)
    {
        IDispatch* pDisp = NULL;
        const HRESULT hr = host.get_accChild(AccChild(n), &pDisp);
        const std::pair<long, std::wstring> roleAndName = RoleAndName(pDisp);
        answers.push_back({hr, roleAndName.first, roleAndName.second});
    }
    return answers;
}

// A window's client area as it paints itself into a memory bitmap (WM_PRINTCLIENT).
class ClientPicture
{
public:
    explicit ClientPicture(CWnd& wnd)
    {
        CRect rect;
        wnd.GetClientRect(rect);
        CClientDC dcScreen(NULL);
        m_dc.CreateCompatibleDC(&dcScreen);
        m_bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
        m_pOld = m_dc.SelectObject(&m_bmp);
        wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc.GetSafeHdc()), PRF_CLIENT);
    }
    ~ClientPicture() { m_dc.SelectObject(m_pOld); }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld = NULL;
};

#endif  // VORNA_TESTS_TOOLKIT_BARS_READYPANES_READYPANES_SUPPORT_H
