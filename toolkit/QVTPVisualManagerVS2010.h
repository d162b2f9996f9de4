// The VS2010 look: a fixed palette that does not follow the Windows colour scheme. A dark
// blue, finely patterned main-window background behind bars, tab strips, splitters and the
// MDI client area; light blue-grey bars and menus; yellow hot, pressed and checked
// highlights; dark blue captions with white text. The VS2012 look derives from it and calls
// many of its operations directly as its fall-back.
//
// Roles the VS2012 look assigns, and the member of this class that carries each. Members
// marked (*) are not read by this look's own painting; their refresh values keep it as it
// is, so the VS2012 look only assigns them.
//
//   role                                  member
//   ------------------------------------  -------------------------------------------------
//   main background brush                 BrushMainBackground
//   accent pair (three colours)           ColorDockingCaptionActiveDark, ...ActiveLight,
//                                         ...ActiveLower
//   light face, its brush                 ColorLightFace, BrushLightFace
//   menu face, its brush                  ColorPopupMenuGradientLight, BrushMenuFace (*)
//   status bar brush                      BrushStatusBar
//   combo border                          ColorComboBorder
//   first / second tab-area colour        ColorCaptionGradientDark / ColorCaptionGradientLight
//   edit background                       ColorEditBackground (*)
//   disabled edit background, its brush   ColorEditDisabled, BrushEditDisabled
//   the two menu-selection brushes        BrushGridSelectionFocused, BrushGridSelection
//   window brush                          BrushWindowBackground (*)
//   panel brush                           BrushPanel (*)
//   face brush                            BrushFace (*)
//   backstage / toolbox brush             BrushWhite
//   blended fill                          FillBlendedArea (the operation)
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERVS2010_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERVS2010_H

#include "QVTPVisualManagerVS2008.h"

class CQVTPVisualManagerVS2010 : public CQVTPVisualManagerVS2008
{
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2010)
public:
    CQVTPVisualManagerVS2010();
    virtual ~CQVTPVisualManagerVS2010();

    // ---- refresh -----------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    // The global bar colours of this look (five constants) and the bar-face brush.
    virtual void SetupBarGradientColors();

    // ---- the operation this look adds --------------------------------------------------
    // A piece of the main-window background: 64 bands from RGB(73, 100, 143) at the bottom
    // to RGB(32, 44, 65) at the top under the pattern brush. With a window, the bands span
    // its frame's client top down one virtual-screen height, so every window of the frame
    // shows the same band at the same screen height.
    virtual void OnFillMainWindowBackground(CDC* pDC, CRect rect, CWnd* pWnd);

    // ---- colour and metric answers ------------------------------------------------------
    virtual COLORREF GetDisabledTextColor();
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkFace,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual int GetTabHorzMargin(const CQVTPBaseTabWnd* pTabWnd);
    // The extra height document tabs add to their tab height (8 or 2 by the text margin).
    virtual int GetTabExtraHeight(const CQVTPBaseTabWnd* pTabWnd);
    // 3 for a tab control that is not transparent nor of style code 8 and a button that is
    // not highlighted (bHighlighted), else -1.
    virtual int GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bHighlighted);
    virtual CSize GetButtonExtraBorder(CSize& size) const
    {
        size = CSize(0, 2);
        return size;
    }
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton);
    virtual COLORREF GetGridTreeLineColor();
    virtual COLORREF GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl);
    virtual CBrush& GetDlgBackBrush(CWnd* pDlg);
    virtual COLORREF GetRibbonMainPanelTextColor(CObject* pOwner = NULL);
    virtual BOOL IsOwnerDrawListBoxFrame(CWnd* pCtrl);

    // ---- painting --------------------------------------------------------------------------

    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual CBrush& GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl);
    virtual int GetSmartDockingTheme();
    virtual HBRUSH GetToolbarEditColors(CQVTPToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk);
    virtual void OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane);
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual COLORREF GetRibbonButtonTextColor(CQVTPRibbonButton* pButton);
    virtual void GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill);

    // ---- painting --------------------------------------------------------------------------
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    // A resting caption-button glyph contrasts with the caption's own fill (yellow active,
    // dark-blue inactive); hot, pushed and disabled glyphs follow the lower layer.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    virtual void OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                        BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    virtual void OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                  CBrush* pBrush, CPen* pPen);
    virtual void OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, COLORREF clr,
                                       CPen* pPen);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect, BOOL bFlag = FALSE);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual BOOL OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual COLORREF OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag = FALSE);
    virtual BOOL OnFillMDIClientArea(CDC* pDC, CRect rectClient);
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);

    // ---- grid painting that needs no grid state --------------------------------------------
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnDrawGridGroupUnderline(CDC* pDC, CRect rect);
    virtual void OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect);
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    // Selected grid items, caption rows and report rows in the two menu-selection brushes:
    // the first while the grid holds the focus.
    virtual COLORREF OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected);
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                          BOOL bActive, BOOL bFlag = FALSE);
    virtual COLORREF OnFillGridCaptionRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot);

    // ---- menu-bar buttons, edit boxes, auto-hide buttons -----------------------------------
    // A menu-bar button: a rounded yellow face when hot, the light face joined to its open
    // menu when dropped; its border is part of the face.
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonBorderColor(CQVTPAutoHideButton* pButton);

    // ---- ribbon, group boxes, list-box frames ---------------------------------------------
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName);
    virtual void OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag = FALSE);

    // Full-colour mode: more than 8 bits per pixel and no high-contrast scheme.
    static BOOL IsFullColor() { return IsFullColorMode(); }
    // The band colour of the main-window background, band 0 at the bottom.
    static COLORREF MainBackgroundBandColor(int iBand);

    // ---- members, in declaration order ----------------------------------------------------
    CBrush BrushMainBackground;
    COLORREF ColorDockingCaptionActiveDark;
    COLORREF ColorDockingCaptionActiveLight;
    COLORREF ColorDockingCaptionActiveLower;
    COLORREF ColorLightFace;
    CBrush BrushLightFace;
    CBrush BrushStatusBar;
    COLORREF ColorMenuBarGradientDark;
    COLORREF ColorMenuBarGradientLight;
    COLORREF ColorTabHotGradientDark;
    COLORREF ColorTabHotGradientLight;
    COLORREF ColorComboBorder;
    COLORREF ColorComboBorderDisabled;
    COLORREF ColorComboItemArea;
    COLORREF ColorEditDisabled;
    CBrush BrushEditDisabled;
    CBrush BrushWhite;
    COLORREF ColorCaptionGradientDark;
    COLORREF ColorCaptionGradientLight;
    CBrush BrushDialogBackground;
    CBrush BrushGridSelectionFocused;
    COLORREF ColorGridSelectionTextFocused;
    CBrush BrushGridSelection;
    COLORREF ColorGridSelectionText;
    CBrush BrushAutoHideButton;
    COLORREF ColorPopupMenuGradientLight;
    // Roles of the VS2012 look without a member above (see the table at the top).
    CBrush BrushWindowBackground;
    CBrush BrushPanel;
    CBrush BrushFace;
    COLORREF ColorEditBackground;
    CBrush BrushMenuFace;

protected:
    // The values of this look's own members (steps of the refresh that touch no lower layer).
    void UpdateOwnColors();
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERVS2010_H
