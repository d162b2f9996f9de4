// Global utilities of the toolkit and the scope held while it loads its own resources.
#ifndef VORNA_TOOLKIT_QVTPGLOBALUTILS_H
#define VORNA_TOOLKIT_QVTPGLOBALUTILS_H

#include <afx.h>

// In this build the toolkit's resources are part of the program itself, so the scope
// switches nothing; it marks where the resource module would change.
class CQVTPLocalResource
{
public:
    CQVTPLocalResource() {}
    virtual ~CQVTPLocalResource() {}
};

class CObList;
class CWnd;
class CQVTPBarContainerManager;
class CQVTPBaseControlBar;
class CQVTPDockManager;

class CQVTPGlobalUtils
{
public:
    CQVTPGlobalUtils();
    virtual ~CQVTPGlobalUtils();

    void KeepRectOnMonitor(CRect& rect, const CRect* pMargins = NULL);
    CQVTPDockManager* FindDockManager(CWnd* pWnd);
    BOOL CalcDockAlignment(CPoint pt, CQVTPBaseControlBar* pBar, int nSensitivity, CQVTPDockManager* pDockManager,
                           BOOL& bOuterEdge, DWORD& dwAlignment, DWORD dwEnabledAlign = 0xF000,
                           LPCRECT lpRectBar = NULL);
    BOOL CanBeDockedAtPoint(CQVTPBarContainerManager* pContainer, CPoint pt, CQVTPBaseControlBar*& pTargetBar,
                            DWORD& dwAlignment, BOOL& bCaption, BOOL& bTabArea);
    // pDragged is the dragged bar or the mini frame that carries it.
    void GetDockTargetAtPoint(CQVTPBarContainerManager* pContainer, CWnd* pDragged, CPoint pt, CRect& rectExpected,
                              BOOL& bDockAsTab, CQVTPBaseControlBar*& pTargetBar);
    void RelayoutDockHost(CQVTPDockManager* pDockManager, BOOL bForce = FALSE, BOOL bEvenHidden = FALSE,
                          BOOL bFrameChanged = FALSE);
    void ReparentBars(const CObList& bars, CWnd* pNewParent, BOOL bOnlyVisible = FALSE);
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

#endif  // VORNA_TOOLKIT_QVTPGLOBALUTILS_H
