// The toolkit's themed push button, check box and radio button: an owner-drawn button
// that paints every state itself (through the current theme in visual-manager mode).
#ifndef VORNA_TOOLKIT_QVTPBUTTON_H
#define VORNA_TOOLKIT_QVTPBUTTON_H

#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPToolBarImages.h"

class CQVTPButton : public CButton
{
    DECLARE_DYNCREATE(CQVTPButton)
public:
    CQVTPButton();
    ~CQVTPButton() override;

    // Border look.
    enum FlatStyle
    {
        BUTTONSTYLE_3D = 0,
        BUTTONSTYLE_FLAT = 1,
        BUTTONSTYLE_SEMIFLAT = 2,
        BUTTONSTYLE_NOBORDERS = 3
    };
    enum AlignStyle
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_CENTER = 2
    };

    void SetTooltip(LPCTSTR lpszToolTipText);
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatTimeDelay = nDelay; }
    void SetDrawText(BOOL bUseWindowText = TRUE, BOOL bRedraw = TRUE);
    void SetMouseCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
    void SetMouseCursorHand();
    void SetStdImage(int nGlyph, int nState = 0, int nDisabledGlyph = -1, int nDisabledState = 0);
    // Images from resources (PNG, else bitmap), owned by the button; a zero normal id only
    // clears the normal set.
    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
    // One set of three images (normal, hot, disabled), or the set shown while checked.
    void SetImageFromBitmaps(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot = NULL, BOOL bMap3dColors = TRUE,
                             BOOL bChecked = FALSE, HBITMAP hBitmapDisabled = NULL);
    void SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot = NULL, BOOL bChecked = FALSE,
                           HICON hIconDisabled = NULL, BOOL bAlphaBlend = FALSE);
    void ClearImages(BOOL bChecked);
    static void EnableWinXPTheme(BOOL bEnable = TRUE);
    static BOOL IsWinXPThemeEnabled() { return m_bWinXPTheme; }

    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsCheckBox() const { return m_bCheckButton; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    BOOL IsDefaultButton() const { return m_bDefaultButton; }

    // Selects the previous or next radio button of the dialog group (arrow keys).
    BOOL CheckNextRadioInGroup(BOOL bNext);

    // Slot order of the operations below is the toolkit's.
    virtual void CleanUpImages();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    virtual void DrawParentBackground(CDC* pDC, LPRECT lpRect);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawCaption(CDC* pDC, CRect rect, const CString& strText, UINT uiDTFlags, UINT uiState);
    virtual CFont* SelectFont(CDC* pDC);
    virtual int GetImageHorzMargin() const { return 10; }
    virtual int GetImageVertMargin() const { return 5; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    int m_nFlatStyle;
    int m_nAlignStyle;
    BOOL m_bRightImage;
    BOOL m_bTopImage;
    BOOL m_bTransparent;
    BOOL m_bDrawFocus;
    BOOL m_bHighlightChecked;
    BOOL m_bGrayDisabled;
    BOOL m_bResponseOnButtonDown;
    BOOL m_bDontUseWinXPTheme;
    // Visual-manager mode: set by QVTM_ONSETCONTROLVMMODE, and directly by the dialog
    // the button sits on when theme painting is switched on or off.
    BOOL m_bThemedInDialog;
    BOOL m_bOnGlass;
    BOOL m_bBackstageMode;
    BOOL m_bDontAutoGrayscale;
    BOOL m_bWasDblClk;
    BOOL m_bPushed;
    BOOL m_bClickiedInside;
    BOOL m_bHighlighted;
    BOOL m_bCaptured;
    BOOL m_bHover;
    BOOL m_bChecked;
    BOOL m_bIndeterminate;
    BOOL m_bCheckButton;
    BOOL m_b3State;
    BOOL m_bRadioButton;
    BOOL m_bAutoCheck;
    BOOL m_bDefaultButton;
    BOOL m_bIsLeftText;
    BOOL m_bUseWindowText;
    int m_nImageWidth;
    int m_nImageHeight;
    CQVTPToolBarImages m_Image;
    CQVTPToolBarImages m_ImageHot;
    CQVTPToolBarImages m_ImageDisabled;
    CQVTPToolBarImages m_ImageChecked;
    CQVTPToolBarImages m_ImageCheckedHot;
    CQVTPToolBarImages m_ImageCheckedDisabled;
    BOOL m_bAutoTooltip;
    BOOL m_bAutoTooltipPending;
    int m_nStdImageId;
    int m_nStdImageDisabledId;
    int m_nStdImageState;
    int m_nStdImageDisabledState;
    CToolTipCtrl* m_pToolTip;
    HCURSOR m_hCursor;
    CSize m_sizePushOffset;
    COLORREF m_clrRegular;
    COLORREF m_clrHover;
    COLORREF m_clrFace;
    COLORREF m_clrText; // the theme's caption colour for the current paint
    HFONT m_hFont;
    int m_nAutoRepeatTimeDelay;

    static BOOL m_bWinXPTheme;
    static BOOL m_bWinXPThemeWasChecked;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void InitStyle(DWORD dwStyle);
    void UncheckRadioButtonsInGroup();
    // The toggle of an auto button: 3-state cycles, check box toggles, radio checks.
    void ToggleAuto();
    void Redraw();
    // The strip of a set to draw: disabled, hot or normal by the button's state.
    CQVTPToolBarImages* ChooseImages(BOOL bChecked, BOOL bDisabled);
    BOOL IsCheckOrRadio() const { return (m_bCheckButton || m_bRadioButton) && (GetStyle() & BS_PUSHLIKE) == 0; }

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetFont(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetCheck(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetCheck(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnGetImage(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetImage(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetVMMode(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetAero(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetBackstageMode(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

// A button image from the resources: a "PNG" resource, else a bitmap (3-D colours mapped);
// null for a zero id or when neither exists.
HBITMAP QVTPLoadButtonBitmap(UINT uiBmpResId);

// Links and registers every themed control class of the toolkit (button, group box, static
// text, edit, combo box) and returns their number. A program whose dialogs should get
// them calls it once; a program that uses a class directly links that class anyway.
int QVTPLinkThemedControls();

#endif  // VORNA_TOOLKIT_QVTPBUTTON_H
