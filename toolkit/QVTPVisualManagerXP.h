// The Office XP look: light menus, a flat bar background mixed from the window and
// button-face colours, and one family of highlight colours derived from the selection
// colour. Base of the native Windows look and of the Office 2003 chain.
//
// Every override tests the display mode first: the theme's own look needs more than
// 8 bits per pixel and no high-contrast scheme ("full-colour mode"); otherwise most
// painters fall back to the base and the colour refresh takes plain system colours.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERXP_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERXP_H

#include "QVTPVisualManager.h"
#include <functional>

class CQVTPPopupMenuBar;

class CQVTPVisualManagerXP : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CQVTPVisualManagerXP)
public:
    explicit CQVTPVisualManagerXP(BOOL bIsPrivate = FALSE);
    virtual ~CQVTPVisualManagerXP();

    // Full-colour mode: more than 8 bits per pixel and neither high-contrast scheme.
    static BOOL IsFullColorMode();

    // ---- operations added by this class (overridable, in this order) ---------------------
    virtual void OnFillHighlightBrushArea(CDC* pDC, CRect rect);
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual void FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled);
    virtual void CreateGripperBrush();
    virtual void CalcButtonHighlightArea(CQVTPToolbarMenuButton* pButton, CRect& rect);
    virtual COLORREF GetMenuBaseColor();
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);

    // ---- colour refresh, colours, flags and metrics ---------------------------------------
    virtual void OnUpdateSystemColors();
    virtual COLORREF GetImageEditorGridColor();
    virtual COLORREF GetImageShadowBaseColor() const;
    virtual COLORREF GetTabFrameColor(const CQVTPBaseTabWnd* pTabWnd);
    virtual COLORREF GetCaptionGradientColor(BOOL bActive);
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    // A disabled row is not lit in this look: its text stays the grey text on the menu face,
    // where the base look's colour for text on a selection would not read.
    COLORREF GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled) override;
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual BOOL IsButtonStyleDefault(CQVTPToolbarButton* pButton, int state);
    virtual COLORREF GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton);
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual void GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual CBrush& GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl);
    virtual CBrush& GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine);
    virtual void GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual BOOL IsHighlightWholeMenuItem() { return TRUE; }
    virtual BOOL IsGridHeaderFlat() const { return TRUE; }
    virtual BOOL IsDefaultButtonBold(CQVTPButton* pButton) { return FALSE; }
    virtual BOOL IsShowMenuImagesFrame() { return FALSE; }
    virtual BOOL IsToolbarCustomizeDialogFlat() { return FALSE; }
    virtual int GetMenuImageMargin() const { return 3; }
    virtual BOOL IsMenuFlatLook() const { return TRUE; }
    virtual BOOL IsEmbossDisabledImage() const { return FALSE; }
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE)
    {
    }

    // ---- bars -----------------------------------------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawAppBarBorder(CDC* pDC, CQVTPAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void OnDrawDockingScrollButton(CDC* pDC, CQVTPCaptionButton* pButton);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);

    // ---- menus ----------------------------------------------------------------------------
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual void OnDrawMenuShadow(CDC* pDC, CRect& rectClient, CRect& rectExclude, int nDepth, int nMinBrightness,
                                  int nMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnDrawMenuArrow(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);

    // ---- buttons and toolbar edit fields --------------------------------------------------
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                        int nFurther = 0);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);

    // ---- tabs -----------------------------------------------------------------------------
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);

    // ---- message bar and tasks pane -------------------------------------------------------
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);

    // ---- controls -------------------------------------------------------------------------
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                          CWnd* pCtrl);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CQVTPSpinButtonCtrl* pSpinCtrl);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual void OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual void OnDrawDoubleFrame(CDC* pDC, CObject* pOwner, CRect rect);
    virtual void OnDrawSingleFrame(CDC* pDC, CObject* pOwner, CRect& rect);

    // ---- ribbon ---------------------------------------------------------------------------
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame);
    virtual void OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem);
    virtual void OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect);
    virtual void OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect);
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* pSeparator, CRect rect);
    virtual void OnDrawRibbonColorPaletteBox(CDC* pDC, CQVTPRibbonColorButton* pColorButton,
                                             CQVTPRibbonPaletteIcon* pIcon, COLORREF color, CRect rect,
                                             BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                             BOOL bIsChecked, BOOL bIsDisabled);

    // ---- planner and grid -----------------------------------------------------------------
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual COLORREF OnDrawGridItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag = FALSE);
    virtual BOOL OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1,
                                   int nFurther2);
    virtual BOOL OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp, BOOL bPressed = FALSE);
    // A triangle pointing up (ascending) or down in the arrow's rectangle, in one colour or
    // filled by the painter given (clipped to the triangle).
    void FillSortTriangle(CDC* pDC, CRect rectArrow, BOOL bAscending, COLORREF clr);
    void FillSortTriangle(CDC* pDC, CRect rectArrow, BOOL bAscending,
                          const std::function<void(CDC*, const CRect&)>& fill);

    // ---- generic element and state-code painters ------------------------------------------
    virtual void OnFillElementArea(CDC* pDC, CRect rect);
    virtual void OnDrawElementDoubleFrame(CDC* pDC, CRect rect);
    virtual void OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize);
    virtual COLORREF OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual void OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual void OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual int OnDrawStateFrame(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateText(CDC* pDC, CObject* pItem, const CString& strText, CRect rect, int nState,
                                 COLORREF clr);
    virtual int OnDrawStateBorder(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateArrow(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nDirection,
                                  COLORREF clr);
    virtual int OnFillStateArea(CDC* pDC, CObject* pItem, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateGlyph(CDC* pDC, CObject* pItem, CRect rect, int nDirection, COLORREF clr);

    // ---- members (declaration order is the theme's data model) ----------------------------
    CBrush BrushGripperHorz;
    CBrush BrushGripperVert;
    COLORREF ColorBarBackground;
    CBrush BrushBarBackground;
    COLORREF ColorBarBackgroundDark;
    CBrush BrushBarBackgroundDark;
    COLORREF ColorMenuLight;
    CBrush BrushMenuLight;
    CBrush BrushMenuConnector;
    COLORREF ColorInactiveTabText;
    CBrush BrushTabBackground;
    COLORREF ColorHighlight;
    CBrush BrushHighlight;
    COLORREF ColorHighlightPressed;
    CBrush BrushHighlightPressed;
    COLORREF ColorHighlightChecked;
    CBrush BrushHighlightChecked;
    COLORREF ColorAltButtonBorder;
    COLORREF ColorGripper;
    COLORREF ColorSeparator;
    CPen PenSeparator;
    COLORREF ColorPaneBorder;
    COLORREF ColorMenuBorder;
    COLORREF ColorMenuItemBorder;
    CPen PenMenuItemBorder;
    CBrush BrushFloatingBorder;
    BOOL ConnectMenuToParent;
    BOOL MenuButtonShadow;
    BOOL SeparatorAfterLastTab;
    COLORREF ColorTaskHotText;
    COLORREF ColorMenuSeparator;
    COLORREF ColorScrollButtonFace;
    COLORREF ColorScrollButtonBorder;

    // Members that a later theme sets by role; this chain gives them values that leave its
    // own look unchanged (each refresh writes them again).
    //
    //   role (set by the VS2012 theme)      member                      value in this chain
    //   menu image frame colour             ColorMenuImageFrame         ColorMenuItemBorder
    //   light colour copy                   ColorLightCopy              ColorMenuLight
    //   line colour                         ColorLine                   ColorSeparator
    //   line pen                            PenLine                     pen of ColorLine
    //   edit brush                          BrushEdit                   the window colour
    COLORREF ColorMenuImageFrame;
    COLORREF ColorLightCopy;
    COLORREF ColorLine;
    CPen PenLine;
    CBrush BrushEdit;

    // Base settings the Office XP constructor gives other values than the root.
    BOOL FadeInactiveImages;

protected:
    // Whether the caption being painted is active (the glyph colour depends on it).
    BOOL CaptionActive = FALSE;
    // The refresh of this class alone (the constructor runs it, never a descendant's).
    void UpdateXPColors();
    // The open popup menu that the button dropped down, or null.
    static CQVTPPopupMenu* GetDroppedMenu(CQVTPToolbarMenuButton* pButton);
    // Where the button's open menu lies against it: 1 below, 2 above, 3 right, 4 left; 0 when
    // the button has no open menu.
    static int GetDropDirection(CQVTPToolbarMenuButton* pButton);
    // A menu button that sits on a menu bar, or inside a popup menu.
    static CQVTPToolbarMenuButton* MenuBarButton(CQVTPToolbarButton* pButton);
    // The frame's menu bar: a toolbar that says so, or the toolbars component's menu bar class.
    static BOOL IsMenuBarWindow(CWnd* pWnd);
    static BOOL IsPopupMenuItem(CQVTPToolbarButton* pButton);
    // A toolbar's gripper or separator across a horizontal (bHorzBar) or vertical bar,
    // shortened at both ends to the buttons' extent when the row (column) is taller (wider).
    static CRect CentreOnButtons(CQVTPBaseControlBar* pBar, CRect rect, BOOL bHorzBar);
    // A docking pane's title written over its gripper lines, across (bHorz) or down, with a
    // space either side, in the menu bar's fonts.
    // A popup menu bar with menu rows (not a picker's or a ribbon panel's bar).
    static BOOL IsMenuWithImageColumn(CQVTPBaseControlBar* pBar);
    // Where a menu separator line runs: from after the image column(s) to the row's end,
    // kept 5 pixels off the menu's right edge when it ends near it.
    void MenuSeparatorEnds(CQVTPPopupMenuBar* pMenuBar, const CRect& rect, int& x1, int& x2);
    static void DrawPaneGripperTitle(CDC* pDC, CRect rect, BOOL bHorz, CWnd* pPane, COLORREF clrText);
    // The joint of a sub-menu opened beside its row of a quick-customize menu, over the
    // border's inner rectangle.
    void DrawSubMenuJoint(CDC* pDC, CQVTPPopupMenu* pMenu, const CRect& rectInner);

public:
    // The width of a menu item's image (the toolbars' menu image size).
    static int MenuImageWidth();
    // Classes of the libraries that build on this one (controls, bars, frames, ribbon) are
    // told by their run-time class name.
    static BOOL IsKindOfNamed(const CObject* pObject, const char* pszClassName);

protected:
    // A one-pixel frame, drawn pixel by pixel while painting on glass.
    void FrameRectSafe(CDC* pDC, const CRect& rect, COLORREF clr);
    void LineSafe(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr);
    // White when any channel of the colour is at most nLimit, else black.
    static COLORREF ContrastText(COLORREF clr, int nLimit);
    // The area-colour fill of the native look, shared by the Office 2003 look: the upper part
    // lightened towards white, the lower part darkened towards black (full-colour mode).
    void FillAreaColorNative(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag);
    // The gradient look of the state codes 1, 64 and 2048.
    void DrawStateCodeLook(CDC* pDC, CRect rect, int nState);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERXP_H
