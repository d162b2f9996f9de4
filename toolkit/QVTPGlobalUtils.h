// Global utilities of the toolkit and the scope held while it loads its own resources.
#pragma once

#include <afx.h>

// In this build the toolkit's resources are part of the program itself, so the scope
// switches nothing; it marks where the resource module would change.
class CQVTPLocalResource
{
public:
    CQVTPLocalResource() {}
    virtual ~CQVTPLocalResource() {}
};

class CQVTPGlobalUtils
{
public:
    CQVTPGlobalUtils();
    virtual ~CQVTPGlobalUtils();

    void KeepRectOnMonitor(CRect& rect, const CRect* pMargins = NULL);
    CSize GetFrameBorderSize(CSize& size, DWORD dwStyle);
    CSize GetWindowBorderSize(CSize& size, HWND hWnd);
    HICON CopyWindowIcon(HWND hWnd, BOOL& bCopied, BOOL bNoDefault = FALSE);
    HICON MakeDisabledIcon(HICON hIcon);
    BOOL ForwardMouseWheel(WPARAM wParam, LPARAM lParam);
    void SetDropShadow(HWND hWnd, BOOL bOn);
    static void RotateRect(CRect& rect, int nAngle);
    BOOL StringToCurrency(CURRENCY& value, LPCTSTR lpszText);
    BOOL StringToDecimal(DECIMAL& value, LPCTSTR lpszText);
    BOOL CurrencyToString(CString& strText, const CURRENCY& value);
    BOOL DecimalToString(CString& strText, const DECIMAL& value);

    BOOL m_bDialogMainWindow;
    BOOL m_bUseCursorPosition;
    BOOL m_bSearchOwner;
    BOOL m_bMaximizedFrame;
};

extern CQVTPGlobalUtils qvtpGlobalUtils;
// The band width used when a point is tested against a bar.
extern int qvtpDockSensitivity;

CRuntimeClass* QVTPRuntimeClassFromName(LPCSTR lpszClassName);
