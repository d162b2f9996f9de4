// The outlook bar's page: a toolbar of large image buttons with word-wrapped labels in one
// centred column that scrolls (scroll buttons, mouse wheel, pan), over a tiled background
// image or colour. All pages share one image strip.
#pragma once

#include "QVTPButton.h"
#include "QVTPToolBar.h"

class CQVTPOutlookBarPane;

// A page button: the image above a word-wrapped label.
class CQVTPOutlookButton : public CQVTPToolbarButton
{
    DECLARE_SERIAL(CQVTPOutlookButton)
public:
    CQVTPOutlookButton() {}

    // Only pages take outlook buttons.
    BOOL CanBeDroppedOn(CQVTPToolBar* pToolbar) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    // Vertical (the page's layout): the image over the label wrapped to the default width.
    // Horizontal (pages never ask): default width + 11 wide, the label beside the image.
    SIZE CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz) override;
    void SetParentBar(CWnd* pWndParent) override;
    // Stores the index only (the page strip is shared).
    void SetImage(int iImage) override { m_iImage = iImage; }

    BOOL LabelFits() const { return m_bLabelFits; }

    CQVTPOutlookBarPane* m_pWndParentBar = NULL; // null on other bars
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;

protected:
    BOOL m_bLabelFits = TRUE;
};

class CQVTPOutlookBarPane : public CQVTPToolBar
{
    DECLARE_DYNCREATE(CQVTPOutlookBarPane)

public:
    CQVTPOutlookBarPane();
    ~CQVTPOutlookBarPane() override;

    // A toolbar window; the behaviour flags are kept for the docking code.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0x50402808, UINT uiID = (UINT)-1, DWORD dwControlBarStyle = 0);

    // A button from an icon: with alpha the icon goes into the shared strip as it is; else
    // it is drawn on the transparent colour first. The icon's bitmaps are freed; the caller
    // still owns the icon.
    BOOL AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1, BOOL bAlphaBlend = FALSE);
    // Adds a bitmap to the shared strip (the first one fixes the image size); the new index.
    int AddImage(HBITMAP hBitmap);
    BOOL AddButtonWithImage(int iImage, LPCTSTR lpszLabel, UINT iIdCommand, int iInsertAt = -1);

    // A bitmap resource tiled over the client area (0: none).
    void SetBackImage(UINT uiImageID);
    void SetBackColor(COLORREF color) { m_clrBackColor = color; }
    void SetTextColor(COLORREF clrRegText) { m_clrRegText = clrRegText; }
    void SetTransparentColor(COLORREF color) { m_clrTransparentColor = color; }
    void EnablePageScrollMode(BOOL bPageScroll = TRUE) { m_bPageScrollMode = bPageScroll; }

    // Moves the column by delta pixels (positive: down, towards the top); what could not be
    // scrolled comes back in nOverPan.
    virtual void ScrollChildren(int nDelta, int& nOverPan);
    void ScrollUp();
    void ScrollDown();
    void ScrollPageUp();
    void ScrollPageDown();

    BOOL HasBackImage() const { return m_uiBackImageId != 0; }
    BOOL IsShadedHighlight() const { return m_bDrawShadedHighlight; }
    COLORREF GetTextColor() const { return m_clrRegText; }
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetFirstVisibleButton() const { return m_iFirstVisibleButton; }
    BOOL CanScrollDown() const { return m_bScrollDown; }
    CQVTPButton& ScrollUpButton() { return m_btnUp; }
    CQVTPButton& ScrollDownButton() { return m_btnDown; }

    // The strip is made on first use, not at program start (it reads the global data).
    static CQVTPToolBarImages& Images();
    static CSize GetImageSize() { return s_csImage; }
    // Empties the shared strip (the next image sets the size again).
    static void ClearAll();

    // ---- overrides -------------------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDockablePane() const override { return TRUE; }
    BOOL CanFloat() const override { return FALSE; }
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsRowResizable() const override { return FALSE; }
    void RemoveAllButtons() override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void ArrangeButtons() override;
    // The page's size belongs to its host (the outlook window): only the column is laid out.
    void AdjustLayout() override;
    BOOL IsListedInCustomize() const override { return FALSE; }

    // The button a drop creates; anything but an outlook button is refused (null).
    virtual CQVTPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // Empty drawing hook.
    virtual void OnEraseWorkArea(CDC* /*pDC*/, CRect /*rectWorkArea*/) {}

    int m_nExtraSpace = 0; // gap above the first button and between buttons
    BOOL m_bDontAdjustLayout = FALSE; // the outlook window is sizing the page
    HWND m_hRecentOutlookWnd = NULL;
    DWORD m_dwControlBarStyle = 0;

    // The pane paints its own background colour.
    BOOL m_bOwnBackground = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

    void RedrawScrollButtons();
    BOOL ClientFitsScrollButton(const CRect& rectClient, CSize sizeButton) const;

    CQVTPToolBarImages m_bmpBack;
    CQVTPButton m_btnUp;
    CQVTPButton m_btnDown;
    COLORREF m_clrRegText = (COLORREF)-1;
    COLORREF m_clrTransparentColor = RGB(255, 0, 255);
    COLORREF m_clrBackColor = (COLORREF)-1;
    UINT m_uiBackImageId = 0;
    BOOL m_bDrawShadedHighlight = FALSE;
    int m_iScrollOffset = 0;
    int m_iFirstVisibleButton = 0;
    BOOL m_bScrollDown = FALSE;
    BOOL m_bPageScrollMode = FALSE;

    static CSize s_csImage;
};
