// The caption bar: a thin full-width bar along an edge of a frame with an image, a text
// that may hold hyperlink and bold pieces, and a push button; in message mode an
// information bar with a close button. Also the outlook bar's pane declaration.
#ifndef VORNA_TOOLKIT_QVTPCAPTIONBAR_H
#define VORNA_TOOLKIT_QVTPCAPTIONBAR_H

#include "QVTPControlBar.h"
#include "QVTPToolBarImages.h"

#include <afxcoll.h>

class CToolTipCtrl;

// Text markup: parts are separated by the character of code 8; a part written as
// "<a>text</a>" is a hyperlink, one written as "<b>text</b>" is bold. The stored text
// keeps the separators and drops the tags.
class CQVTPCaptionBar : public CQVTPControlBar
{
    DECLARE_DYNCREATE(CQVTPCaptionBar)

public:
    enum BarElementAlignment
    {
        ALIGN_LEFT = 1,
        ALIGN_RIGHT = 2,
        ALIGN_CENTER = 3
    };
    enum PartKind
    {
        PartPlain = 0,
        PartHyperlink = 1,
        PartBold = 2
    };
    // Tooltip tool ids.
    enum
    {
        ToolClose = 1,
        ToolText = 2,
        ToolImage = 3,
        ToolButton = 4
    };

    CQVTPCaptionBar();
    ~CQVTPCaptionBar() override;

    // A bar docked along the top of the parent frame (CBRS_TOP in dwStyle picks the
    // edge); nHeight -1 computes the height from the font, image and margins.
    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1, BOOL bIsMessageBarMode = FALSE);

    // ---- elements; every setter lays the bar out again ----
    void SetText(const CString& strText, BarElementAlignment alignment = ALIGN_LEFT);
    void RemoveText();
    CString GetText() const { return m_strText; }

    // An icon (not owned) or the first image of a bitmap as the bar's image.
    void SetIcon(HICON hIcon, BarElementAlignment alignment = ALIGN_LEFT);
    void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   BarElementAlignment alignment = ALIGN_LEFT);
    void SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch = FALSE,
                   BarElementAlignment alignment = ALIGN_LEFT);
    void RemoveIcon();
    void RemoveBitmap();
    void SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = NULL);

    // A button exists while its text is not empty; command 0 makes it inert.
    void SetButton(LPCTSTR lpszLabel, UINT uiCmdUI, BarElementAlignment alignment = ALIGN_LEFT,
                   BOOL bHasDropDownArrow = TRUE);
    void SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = NULL);
    void EnableButton(BOOL bEnable = TRUE);
    void SetButtonPressed(BOOL bPressed = TRUE);
    void SetButtonText(LPCTSTR lpszLabel);
    void RemoveButton();

    void SetBorderSize(int nSize);
    void SetMargin(int nMargin);
    void SetElementOffset(int nOffset);
    void SetFixedHeight(int nHeight);
    void SetFlatBorder(BOOL bFlat = TRUE);
    void SetTextColor(COLORREF clr);
    void SetBackgroundColor(COLORREF clr);
    void SetBorderColor(COLORREF clr);
    void SetMessageBarMode(BOOL bMessageBarMode);

    BOOL IsMessageBarMode() const { return m_bIsMessageBarMode; }
    BOOL IsImagePresent() const { return m_hIcon != NULL || m_Bitmap.GetCount() > 0; }
    // The strip's image size when it holds images, else the icon's, else 0 x 0.
    CSize GetImageSize() const;
    // The hyperlink part under a client point (counted among hyperlink parts), or -1.
    int HitTestHyperlink(CPoint point) const;

    // ---- layout results (client coordinates) ----
    CRect GetImageRect() const { return m_rectImage; }
    CRect GetButtonRect() const { return m_rectButton; }
    CRect GetTextRect() const { return m_rectText; }
    CRect GetTextDrawRect() const { return m_rectDrawText; }
    CRect GetCloseRect() const { return m_rectClose; }
    BOOL IsTextTruncated() const { return m_bTextIsTruncated; }
    int GetBarHeight() const { return m_nCurrentHeight; }
    int GetPartCount() const { return static_cast<int>(m_arTextParts.GetSize()); }
    CString GetPart(int i) const { return m_arTextParts[i]; }
    int GetPartKind(int i) const { return m_arPartKinds[i]; }
    const CArray<CRect, CRect>& GetHyperlinkRects() const { return m_arHyperlinkRects; }
    int GetHotHyperlink() const { return m_nHotHyperlink; }
    int GetClickedHyperlink() const { return m_nClickedHyperlink; }
    BOOL IsButtonPushed() const { return m_bBtnPressed; }
    BOOL IsButtonHighlighted() const { return m_bBtnHilite; }
    BOOL IsCloseHighlighted() const { return m_bCloseTracked; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // The label a tooltip tool asks for ("" when it has none).
    CString GetToolLabel(UINT nTool, CString* pDescription = NULL) const;

    // ---- painting hooks ----
    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);
    virtual CSize GetTextSize(CDC* pDC, const CString& strText);
    // The close button of a message bar hides the bar when this answers TRUE.
    virtual BOOL CanCloseMessageBar() { return TRUE; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsMovable() const override { return FALSE; }
    void AdjustLayout() override;
    void RecalcLayout() override;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void DrawCaption(CDC* pDC, CRect rect) override;
    BOOL ShowPaneMenu(CPoint /*ptScreen*/) override { return FALSE; }

    // Read directly by the themes.
    BOOL m_bIsMessageBarMode = FALSE;
    COLORREF m_clrBarText = (COLORREF)-1;
    // The bar's own background colour, -1 for none.
    COLORREF m_clrBarBackground = (COLORREF)-1;
    COLORREF m_clrBarBorder = (COLORREF)-1;
    // The frame of a pressed message button, -1 for none.
    COLORREF m_clrButtonPressedBorder = (COLORREF)-1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnBarMouseMove(CPoint point);
    void OnBarMouseLeave();
    void OnBarLButtonDown(CPoint point);
    void OnBarLButtonUp(CPoint point);
    BOOL OnNeedToolText(NMHDR* pHdr);
    void MakeTooltip();
    void UpdateTooltips();
    void ParseText(const CString& strText);
    // Stale hyperlink indices would point past a new text's rectangles.
    void ResetHyperlinkState();
    void SendToOwner(UINT message, WPARAM wParam);
    void RepaintRect(const CRect& rect);
    void ClampRect(CRect& rect, const CRect& rectBounds, BOOL bPreserveSize) const;
    void TrimRect(CRect& rect, CRect rectObstacle, BOOL bKeepLeft) const;
    void DrawDropDownArrow(CDC* pDC, const CRect& rectButton, int nTextRight);

    CToolTipCtrl* m_pToolTip = NULL;
    HICON m_hIcon = NULL;
    CQVTPToolBarImages m_Bitmap;
    BOOL m_bStretchImage = FALSE;
    int m_nImageAlignment = ALIGN_LEFT;
    CRect m_rectImage;
    CString m_strImageToolTip;
    CString m_strImageDescription;
    HFONT m_hFont = NULL;
    CString m_strText;
    CStringArray m_arTextParts;
    CArray<int, int> m_arPartKinds;
    CArray<CRect, CRect> m_arHyperlinkRects;
    int m_nTextAlignment = ALIGN_LEFT;
    CRect m_rectText;
    CRect m_rectDrawText;
    BOOL m_bTextIsTruncated = FALSE;
    int m_nHotHyperlink = -1;
    int m_nClickedHyperlink = -1;
    CString m_strBtnText;
    CString m_strButtonToolTip;
    CString m_strButtonDescription;
    UINT m_uiBtnID = 0;
    int m_nButtonAlignment = ALIGN_LEFT;
    CRect m_rectButton;
    BOOL m_bBtnPressed = FALSE;
    BOOL m_bBtnHilite = FALSE;
    BOOL m_bIsBtnForcePressed = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bBtnEnabled = TRUE;
    BOOL m_bBtnHasDropDownArrow = TRUE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;
    int m_nDefaultHeight = -1;
    int m_nCurrentHeight = 0;
    BOOL m_bFlatBorder = FALSE;
    BOOL m_bIsCloseBtnPressed = FALSE;
    BOOL m_bCloseTracked = FALSE;
    CRect m_rectClose;
    // The key flags of the mouse message being handled.
    WPARAM m_wParamMouse = 0;
};

#endif  // VORNA_TOOLKIT_QVTPCAPTIONBAR_H
