// Global utilities: monitors, border sizes, icons, drop shadows, currency texts.
#include "QVTPGlobalUtils.h"

#include "QVTPCalendar.h"
#include "QVTPGlobalData.h"
#include "QVTPImageEffects.h"
#include "QVTPToolBarImages.h"

#include <afxwin.h>
#include <afxdlg.h>
#include <afxdlgs.h>
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CQVTPCalendar, CWnd)

CQVTPGlobalUtils qvtpGlobalUtils;
int qvtpDockSensitivity = 15;

CQVTPGlobalUtils::CQVTPGlobalUtils()
    : m_bDialogMainWindow(FALSE), m_bUseCursorPosition(FALSE), m_bSearchOwner(FALSE), m_bMaximizedFrame(FALSE)
{
}

CQVTPGlobalUtils::~CQVTPGlobalUtils()
{
}

void CQVTPGlobalUtils::KeepRectOnMonitor(CRect& rect, const CRect* pMargins)
{
    POINT pt = rect.TopLeft();
    if (m_bUseCursorPosition)
        ::GetCursorPos(&pt);
    CRect work;
    MONITORINFO mi = {40};
    if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const CRect m = pMargins != NULL ? *pMargins : CRect(0, 0, 0, 0);
    if (rect.right <= work.left + m.left)
        rect.OffsetRect(work.left + m.left - rect.right, 0);
    if (rect.left >= work.right - m.right)
        rect.OffsetRect(work.right - m.right - rect.left, 0);
    if (rect.top >= work.bottom - m.bottom)
        rect.OffsetRect(0, work.bottom - m.bottom - rect.top);
    if (rect.bottom < work.top + m.top)
        rect.OffsetRect(0, work.top + m.top - rect.bottom);
}

CSize CQVTPGlobalUtils::GetFrameBorderSize(CSize& size, DWORD dwStyle)
{
    const bool childMinimized = (dwStyle & WS_CHILD) && (dwStyle & WS_MINIMIZE);
    if ((dwStyle & WS_THICKFRAME) && !childMinimized)
    {
        size = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        if ((dwStyle & WS_CAPTION) == 0)
            size -= CSize(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
        const int padded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
        if (size.cx != 0 && size.cy != 0)
            size += CSize(padded, padded);
    }
    else if ((dwStyle & (WS_CAPTION | WS_BORDER | DS_MODALFRAME)) || (childMinimized && (dwStyle & WS_THICKFRAME)))
        size = CSize(::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME));
    else
        size = CSize(0, 0);
    return size;
}

CSize CQVTPGlobalUtils::GetWindowBorderSize(CSize& size, HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
    {
        size = CSize(0, 0);
        return size;
    }
    return GetFrameBorderSize(size, (DWORD)::GetWindowLong(hWnd, GWL_STYLE));
}

HICON CQVTPGlobalUtils::CopyWindowIcon(HWND hWnd, BOOL& bCopied, BOOL bNoDefault)
{
    bCopied = FALSE;
    if (hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    HICON hIcon = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_SMALL, 0);
    if (hIcon != NULL)
        return hIcon;
    HICON hBig = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_BIG, 0);
    if (hBig != NULL)
    {
        HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0);
        if (hList != NULL)
        {
            ImageList_AddIcon(hList, hBig);
            hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
            ImageList_Destroy(hList);
            if (hIcon != NULL)
            {
                bCopied = TRUE;
                return hIcon;
            }
        }
    }
    hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICONSM);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICON);
    if (hIcon != NULL || bNoDefault)
        return hIcon;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
        return NULL;
    return qvtpGlobalData.DefaultAppIcon;
}

BOOL CQVTPGlobalUtils::ForwardMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    ::GetCursorPos(&pt);
    CWnd* pUnder = CWnd::FromHandlePermanent(::WindowFromPoint(pt));
    if (pUnder == NULL || pUnder->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hFocus = ::GetFocus();
    TCHAR szClass[32] = {};
    if (hFocus != NULL)
        ::GetClassName(hFocus, szClass, 32);
    // A dropped combo box list or an open calendar drop-down keeps the wheel for itself.
    const bool combo = _tcsicmp(szClass, _T("COMBOBOX")) == 0 || _tcsicmp(szClass, _T("ComboBoxEx32")) == 0;
    CWnd* pFocus = hFocus != NULL ? CWnd::FromHandlePermanent(hFocus) : NULL;
    const bool calendar = pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CQVTPCalendar)) &&
                          static_cast<CQVTPCalendar*>(pFocus)->m_hWndMonthPicker != NULL;
    if ((combo && ::SendMessage(hFocus, CB_GETDROPPEDSTATE, 0, 0)) || calendar)
        ::SendMessage(hFocus, WM_MOUSEWHEEL, wParam, lParam);
    else
        ::SendMessage(pUnder->GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
    return TRUE;
}

HICON CQVTPGlobalUtils::MakeDisabledIcon(HICON hIcon)
{
    if (hIcon == NULL)
        return NULL;
    HBITMAP hbm = QVTPIconToDib32(hIcon);
    if (hbm == NULL)
        return NULL;
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    strip.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);
    strip.GrayScale(1.0);
    return strip.MakeIcon(0);
}

void CQVTPGlobalUtils::SetDropShadow(HWND hWnd, BOOL bOn)
{
    if (!qvtpGlobalData.IsVistaPlus || hWnd == NULL || !::IsWindow(hWnd))
        return;
    const ULONG_PTR style = ::GetClassLongPtr(hWnd, GCL_STYLE);
    const ULONG_PTR newStyle = bOn ? (style | CS_DROPSHADOW) : (style & ~(ULONG_PTR)CS_DROPSHADOW);
    if (newStyle == style)
        return;
    ::SetClassLongPtr(hWnd, GCL_STYLE, newStyle);
    if (::IsWindowVisible(hWnd))
    {
        ::ShowWindow(hWnd, SW_HIDE);
        ::ShowWindow(hWnd, ::IsZoomed(hWnd) ? SW_SHOWMAXIMIZED : ::IsIconic(hWnd) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->GetSafeHwnd() == hWnd)
            ::BringWindowToTop(hWnd);
    }
}

void CQVTPGlobalUtils::RotateRect(CRect& rect, int nAngle)
{
    const CRect r = rect;
    switch (nAngle)
    {
    case 90: rect.SetRect(r.bottom, r.left, r.top, r.right); break;
    case 180: rect.SetRect(r.left, r.bottom, r.right, r.top); break;
    case 270:
    case -90: rect.SetRect(r.top, r.right, r.bottom, r.left); break;
    default: break;
    }
}

namespace {

BOOL TextToVariant(LPCTSTR lpszText, VARTYPE vt, VARIANT& out)
{
    VARIANT in;
    ::VariantInit(&in);
    in.vt = VT_BSTR;
    in.bstrVal = ::SysAllocString(lpszText != NULL ? lpszText : L"");
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, vt);
    ::VariantClear(&in);
    return SUCCEEDED(hr);
}

BOOL VariantToText(VARIANT& in, CString& strText)
{
    VARIANT out;
    ::VariantInit(&out);
    const HRESULT hr = ::VariantChangeType(&out, &in, 0, VT_BSTR);
    if (SUCCEEDED(hr))
        strText = out.bstrVal;
    ::VariantClear(&out);
    return SUCCEEDED(hr);
}

} // namespace

BOOL CQVTPGlobalUtils::StringToCurrency(CURRENCY& value, LPCTSTR lpszText)
{
    VARIANT v;
    if (!TextToVariant(lpszText, VT_CY, v))
        return FALSE;
    value = v.cyVal;
    return TRUE;
}

BOOL CQVTPGlobalUtils::StringToDecimal(DECIMAL& value, LPCTSTR lpszText)
{
    VARIANT v;
    if (!TextToVariant(lpszText, VT_DECIMAL, v))
        return FALSE;
    value = v.decVal;
    return TRUE;
}

BOOL CQVTPGlobalUtils::CurrencyToString(CString& strText, const CURRENCY& value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_CY;
    v.cyVal = value;
    return VariantToText(v, strText);
}

BOOL CQVTPGlobalUtils::DecimalToString(CString& strText, const DECIMAL& value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.decVal = value;
    v.vt = VT_DECIMAL;
    return VariantToText(v, strText);
}

CRuntimeClass* QVTPRuntimeClassFromName(LPCSTR lpszClassName)
{
    return CRuntimeClass::FromName(lpszClassName);
}
