// The Carbon look: the Office 2007 look in its Black style with a "STYLE_XML" document of its
// own ("CARBON_IDX_QVT_STYLE") read over it. What the Carbon document gives is kept twice: as
// the document gives it (the style copy) and as painting uses it (the live value). The link
// tables tie each style copy to its live value, so one pass (ApplyColorLinks) retints the whole
// look by a hue and a saturation shift while the document's values stay untouched.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H

#include "QVTPVisualManager2007.h"

class CQVTPVisualManagerCarbon : public CQVTPVisualManager2007
{
    DECLARE_DYNCREATE(CQVTPVisualManagerCarbon)
public:
    CQVTPVisualManagerCarbon();
    virtual ~CQVTPVisualManagerCarbon();

    // ---- style selection -------------------------------------------------------------------
    // Hands the current resource module to the Office 2007 family when it holds the Carbon
    // document; FALSE, changing nothing, when it does not. The argument is not read.
    static BOOL SetStyle(int nStyle = 0);
    static CString GetStyleResourceName();

    // ---- refresh ---------------------------------------------------------------------------
    // The Black style first, then the Carbon document over it, then the links.
    virtual void OnUpdateSystemColors();
    virtual void ReleaseStyleResources();

    // The Carbon document in the reader (its STYLE element and what it holds) read over the
    // current values: VERSION, then the sections. FALSE, with no section read, when no style
    // stands (a VERSION other than 2007 and no Black style loaded before).
    BOOL ReadCarbonDocument(CQVTPTagManager& tm);

    // ---- window frames and captions ---------------------------------------------------------
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);
    virtual void DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx, const CString& strTitle,
                               const CString& strDocument, HICON hIcon, BOOL bDocumentFirst, BOOL bActive,
                               BOOL bCentered, const CObList& lstSysButtons);
    virtual void DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL bSmall, BOOL bActive,
                           BOOL bMDI, BOOL bEnabled);
    virtual BOOL OnUpdateNcButtons(CWnd* pWnd, const CObList& lstSysButtons, CRect rectCaption);
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight);
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);

    // ---- bars, toolbar buttons, menus and tabs ----------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect, BOOL bFlag = FALSE);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual int GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state);
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    // The tab strip's margin around a button: 3, or -1 for a highlighted one.
    virtual int GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bHighlighted);
    virtual COLORREF GetTabTextColor(const CQVTPBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive);
    virtual COLORREF GetTabTextColorEx(CQVTPBaseTabWnd* pTab);

    // ---- item lists, grid, controls and ribbon ----------------------------------------------
    virtual COLORREF OnFillItemListBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect, COLORREF& clrBack);
    virtual COLORREF OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListDisabledTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListCommandTextColor(CQVTPItemList* pList);
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActive,
                                          BOOL bFlag = FALSE);
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot);
    virtual void OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void GetGridConditionalColors(CQVTPGridCtrl* pCtrl, COLORREF& clrDataBar, COLORREF& clrScaleLow,
                                          COLORREF& clrScaleHigh);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual void GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase);
    virtual COLORREF GetListControlMarkedColor(CWnd* pListCtrl);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual void FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled);
    virtual HBRUSH GetEditCtrlBackgroundBrush(CWnd* pEdit);
    // Link colours for a themed static (CQVTPStatic) outside a backstage page.
    virtual COLORREF GetStaticTextColor(CWnd* pWnd, BOOL bFlag);
    virtual COLORREF GetElementHotTextColor(CObject* pElement = NULL, BOOL bFlag = FALSE);
    virtual COLORREF GetHotLightColor(BOOL bFlag);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual void OnDrawSliderTics(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bFurther, BOOL bVert,
                                  BOOL bLeftFlag, BOOL bDrawOnGlass);
    virtual void OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet* pPropSheet, CRect rect,
                                           BOOL bFlag = FALSE);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual COLORREF OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton);

    // ---- operations added by this class (overridable, in this order) -----------------------
    // Stores the shifts (hue in degrees, saturation on 0..1) and reapplies the links; the same
    // shifts again, or a shift that is not a finite number, change nothing.
    virtual void OnStyleColorsChanged(double dHueShift, double dSaturationShift);
    // Recomputes every live value from its style copy with the stored shifts.
    virtual void ApplyColorLinks();

    // A style copy and the live value it sets.
    struct XLinkImages
    {
        CQVTPToolBarImages* Source;
        CQVTPToolBarImages* Target;
    };
    struct XLinkColors
    {
        COLORREF* Source;
        COLORREF* Target;
    };

    // ---- members (declaration order is the theme's data model) -----------------------------
    CQVTPControlRenderer StyleCtrlMainBorderCaption, StyleCtrlMainBorderLeft, StyleCtrlMainBorderRight,
        StyleCtrlMainBorderTopBottom, StyleCtrlMainBorder, StyleCtrlMDIChildBorder, StyleCtrlMiniBorderCaption,
        StyleCtrlMiniBorderTopBottom, StyleCtrlMiniBorder, StyleCtrlDialogBorder;
    CQVTPControlRenderer StyleCtrlSysBtnBack[2], StyleCtrlSysBtnBackClose[2];
    CQVTPControlRenderer StyleCtrlStatusBarBack, StyleCtrlStatusBarBackExt, StyleCtrlMenuBarBtn, StyleCtrlPopupBorder;
    CQVTPToolBarImages StyleImagesGripper, StyleImagesTear, StyleImagesStatusBarPaneBorder,
        StyleImagesStatusBarSizeBox;
    CQVTPControlRenderer StyleCtrlToolBarBtn, StyleCtrlMenuItemBack;
    CQVTPToolBarImages StyleImagesMenuItemCheck, StyleImagesMenuItemRadio;
    CQVTPControlRenderer StyleCtrlRibbonBtnPush;
    COLORREF StyleColorBarFace, StyleColorActiveCaption, StyleColorInactiveCaption, StyleColorBarShadow,
        StyleColorBarDkShadow, StyleColorBarLight, StyleColorFloatToolBarBorder, StyleColorHighlightGradientDark,
        StyleColorHighlightGradientLight, StyleColorHighlightDnGradientDark, StyleColorHighlightDnGradientLight,
        StyleColorHighlightCheckedGradientDark, StyleColorHighlightCheckedGradientLight,
        StyleColorPressedButtonBorder, StyleColorDlgBack, StyleColorDlgButtonsArea, StyleColorMainClientArea,
        StyleColorMenuLight, StyleColorMenuBorder, StyleColorMenuRarely, StyleColorMenuItemBorder,
        StyleColorMenuGutterLight, StyleColorMenuGutterDark, StyleColorMenuSeparator1, StyleColorMenuSeparator2,
        StyleColorToolBarSeparatorLight, StyleColorToolBarSeparatorDark, StyleColorBarBkgnd,
        StyleColorBarGradientLight, StyleColorBarGradientDark, StyleColorToolBarGradientLight,
        StyleColorToolBarGradientDark, StyleColorToolBarGradientMiddle, StyleColorToolBarGradientVertLight,
        StyleColorToolBarGradientVertDark, StyleColorCustomizeButtonGradientLight,
        StyleColorCustomizeButtonGradientDark, StyleColorToolBarBottomLine, StyleColorMenuBarGradientLight,
        StyleColorMenuBarGradientDark, StyleColorMenuBarGradientVertLight, StyleColorMenuBarGradientVertDark,
        StyleColorCaptionBarGradientLight, StyleColorCaptionBarGradientDark;
    COLORREF StyleColorTab3D[6], StyleColorTabFlat[6];
    COLORREF StyleColorPopupGradientLight, StyleColorPopupGradientDark;
    CQVTPTooltipSettings StyleToolTipSettings;
    // live frame borders of the main window and of floating mini frames
    CQVTPControlRenderer CtrlMainBorderLeft, CtrlMainBorderRight, CtrlMainBorderTopBottom;
    CQVTPControlRenderer CtrlMiniBorderCaption, CtrlMiniBorderTopBottom, CtrlMiniBorder;
    CQVTPControlRenderer CtrlSysBtnBackCloseLive[2];
    // hot caption-button backgrounds and the mini frame's buttons (not linked)
    CQVTPControlRenderer CtrlSysBtnBackHot[2], CtrlSysBtnBackCloseHot[2];
    CQVTPControlRenderer CtrlMiniSysBtn;
    COLORREF ColorMenuGutterLight, ColorMenuGutterDark;
    COLORREF ColorToolBarSeparatorLight, ColorToolBarSeparatorDark;
    COLORREF ColorFloatToolBarBorder;
    COLORREF ColorLinkText, ColorLinkHotText, ColorActionText;
    bool IsLoadingStyle;
    CArray<XLinkImages, const XLinkImages&> LinkImages;
    CArray<XLinkColors, const XLinkColors&> LinkColors;
    double HueShift;
    double SaturationShift;

    // One colour shifted as the links shift it: hue added (degrees), saturation added and
    // clamped to 0..1, lightness kept.
    static COLORREF ShiftColor(COLORREF clr, double dHueShift, double dSaturationShift);

protected:
    // The document's sections, read into the style copies (and a few live fields).
    void ReadCarbonGlobals(const CString& strSection);
    void ReadCarbonMainWnd(const CString& strSection);
    void ReadCarbonMiniWnd(const CString& strSection);
    void ReadCarbonMenu(const CString& strSection);
    void ReadCarbonBars(const CString& strSection);
    void ReadCarbonTabs(const CString& strSection);
    void ReadCarbonRibbon(const CString& strSection);
    void ReadCarbonOutlook(const CString& strSection);
    void ReadCarbonPopup(const CString& strSection);
    // The non-client area into a window DC (clipping changed, restored by the caller).
    void PaintCarbonNonClient(CDC* pDC, CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);
    // An item list painted in this look: the style in force and the list in a themed mode.
    BOOL IsCarbonItemList(const CQVTPItemList* pList) const;
    // A link colour, hot or not; -1 (unset) is the global second hot-light colour.
    COLORREF LinkColor(BOOL bHot) const;
    // The style colours' released state.
    void ReleaseStyleColors();
    void AddImageLink(CQVTPControlRenderer& source, CQVTPControlRenderer& target);
    void AddImageLink(CQVTPToolBarImages& source, CQVTPToolBarImages& target);
    void AddColorLink(COLORREF& source, COLORREF& target);
    // One image link's pixels; skipped when the two bitmaps are not alike 32-bit DIB sections.
    void ApplyImageLink(const XLinkImages& link) const;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERCARBON_H
