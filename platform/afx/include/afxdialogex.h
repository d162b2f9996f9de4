// CDialogEx: a dialog with its own background colour or image.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXDIALOGEX_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXDIALOGEX_H

#include "afxwin.h"

// Holds a brush and a bitmap as the dialog's background state, which the setters take in and the
// erase, control-colour and destroy message handlers work with.
class CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)
public:
    enum BackgroundLocation
    {
        BACKGR_TILE,
        BACKGR_TOPLEFT,
        BACKGR_TOPRIGHT,
        BACKGR_BOTTOMLEFT,
        BACKGR_BOTTOMRIGHT,
    };

    // Names no template, so one must be supplied later through Create or InitModalIndirect.
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = NULL) : CDialog(nIDTemplate, pParent) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL) : CDialog(lpszTemplateName, pParentWnd) {}
    ~CDialogEx() override;

    // (COLORREF)-1 returns to the system colour.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    void SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location = BACKGR_TILE, BOOL bAutoDestroy = TRUE,
                            BOOL bRepaint = TRUE);
    // Has no bAutoDestroy choice, as the caller passes an id and holds no bitmap handle to delete.
    BOOL SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location = BACKGR_TILE, BOOL bRepaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Windows does not free a brush returned for WM_CTLCOLOR messages, so it must outlive the
    // call.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();

    HBRUSH m_hBkgrBrush = NULL;
    HBITMAP m_hBkgrBitmap = NULL;
    CSize m_sizeBkgrBitmap;
    BackgroundLocation m_BkgrLocation = BACKGR_TILE;
    BOOL m_bAutoDestroyBmp = FALSE;

    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXDIALOGEX_H
