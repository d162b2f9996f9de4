// The Office 2003 look: gradients whose colours come from the Windows colour scheme when
// one of the three standard schemes is active (blue, olive, silver) and from the bar face
// otherwise. Base of the Visual Studio themes.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER2003_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER2003_H

#include "QVTPVisualManagerXP.h"

// Paints bars, menus, tabs, panes, planner, grid and ribbon elements in a gradient look, from a
// set of colours, pens and brushes that each theme object keeps for itself. The constructor fills
// that set through the non-virtual Update2003Colors, and OnUpdateSystemColors is the refresh that
// a derived theme can override. The Get and Is operations answer questions about colours and
// metrics, while the On operations draw on the device context they are given. Results travel back
// as return values, as reference parameters, or both. Three static switches sit outside the
// objects and are shared by the whole family of themes.
class CCustomizeButton;

// Most operations here replace ones of the base look without the override keyword, so the compiler
// does not check the match. If a parameter type or a trailing const differs from the base
// declaration, the line becomes a new virtual that base callers do not reach. Change such a
// signature in the whole chain at once.
class CQVTPVisualManager2003 : public CQVTPVisualManagerXP
{
    // Lets MFC create the theme from its CRuntimeClass alone. CreateObject passes no arguments, so
    // the class must stay constructible without any, and one source file has to hold the matching
    // IMPLEMENT_DYNCREATE.
    DECLARE_DYNCREATE(CQVTPVisualManager2003)
public:
    // The default argument makes this the default constructor that dynamic creation needs, so a
    // theme made that way has bIsPrivate FALSE. Virtual calls made while it runs stop at this
    // class, because the derived part does not exist yet; a derived theme must therefore fill its
    // own colours in its own constructor.
    explicit CQVTPVisualManager2003(BOOL bIsPrivate = FALSE);
    // The CPen and CBrush members delete their GDI objects in their own destructors. None of them
    // may still be selected into a device context when the theme goes away.
    virtual ~CQVTPVisualManager2003();

    // Class-wide options (all on; the Visual Studio 2005 refresh turns the third off for
    // the duration of its refresh).
    static BOOL UseGlobalTheme;
    // Static, so one value serves every theme object, derived themes included. Code that changes
    // such a switch for a while has to put the old value back, or the next refresh of any other
    // theme sees the change.
    static BOOL StatusBarThemed;
    // Not to be confused with the member UseSchemeColors, which belongs to one object. This one is
    // class-wide, so it must be set before the refresh that is meant to see it.
    static BOOL UseStandardSchemes;

    // ---- operations added by this class (overridable, in this order) ---------------------
    virtual COLORREF GetThemeBaseColor();
    // The four flags are all BOOL and have no defaults, so swapped arguments compile without a
    // warning. Check each call against the order: direction, highlight, hidden buttons, customize.
    // The rectangle is a copy, so an implementation may shrink it without affecting the caller.
    virtual void FillGradientBar(CDC* pDC, CRect rect, BOOL bHorz, BOOL bIsHighlighted, BOOL bHasHiddenButtons,
                                 BOOL bCustomize);
    // Hands out ColorHighlightMenuItem, not ColorBarGradientLight. Changing ColorBarGradientLight
    // therefore has no effect on callers of this operation unless a derived theme overrides it.
    virtual COLORREF GetBarGradientLightColor() { return ColorHighlightMenuItem; }
    virtual COLORREF GetAdjustedPlannerColor(COLORREF clr);
    virtual COLORREF GetPlannerViewColor(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerViewColorEx(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerHourLineColorEx(CQVTPPlannerView* pView);
    // Takes nothing and returns nothing, so its results can only land in state such as the members
    // below. New virtuals of this group go after this line: the compiler lays out their table
    // slots in declaration order, and an insertion higher up shifts the later ones, so all code
    // using the class must be rebuilt.
    virtual void SetupBarGradientColors();

    // The planner helper: the colour at 85 % (flag set) or 95 %.
    static COLORREF ScalePlannerColor(COLORREF clr, BOOL bFlag);
    // The twelve-colour preview set of a grid (colours[0] is the first): the base look's set,
    // then in full colour this theme's seventh, eighth, ninth, eleventh and twelfth colours.
    void GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase);
    // A system colour as the BUTTON theme reports it, else GetSysColor.
    COLORREF GetWindowsThemeSysColor(int nIndex);

    // ---- refresh, colours, flags and metrics ----------------------------------------------
    virtual void OnUpdateSystemColors();
    // The trailing const is part of the signature. An override that drops it hides this operation
    // instead of replacing it.
    virtual BOOL IsWindowsThemingActive() const;
    virtual BOOL IsFlatGradientLook() const;
    // Reads the stored colour without computing anything, so it is only as fresh as the last
    // refresh of ColorToolbarDisabled.
    virtual COLORREF GetToolbarDisabledColor() const { return ColorToolbarDisabled; }
    virtual BOOL IsToolbarRoundShape(CQVTPToolBar* pToolBar);
    virtual COLORREF GetCaptionGradientColor(BOOL bActive);
    // Everything after the tab window is output. The two brushes are references to pointers, so an
    // implementation redirects the caller's pointers rather than filling a brush the caller made;
    // whatever they point to must outlive the call.
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual BOOL IsHighlightOneNoteTabs() const { return TRUE; }
    // Unlike its neighbour above, this one is not const, and overrides have to repeat that
    // difference.
    virtual BOOL IsDockingTabHasBorder() { return FALSE; }
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    // The array comes as a bare pointer with no length. Caller and implementation have to agree on
    // the number of entries, and a longer set on one side means changing both.
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual void GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual COLORREF GetSmartDockingHighlightColor();
    // The element is optional, so an override must cope with NULL and still return a usable text
    // colour.
    virtual COLORREF GetElementTextColor(CObject* pElement = NULL);
    virtual COLORREF GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours, BOOL bHourStart);
    // Returns a reference, so the brush must outlive the call. A member brush qualifies, a local
    // one does not.
    virtual CBrush& GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl);
    // Fills a CQVTPGridColors, whereas GetGridPreviewColorSet writes a plain array of twelve.
    // Counted from zero, the entries this theme replaces there in full colour are 6, 7, 8, 10 and
    // 11; entries 0 to 5 and 9 stay as the base look set them.
    virtual void GetGridPreviewColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors, COLORREF clrBase);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual void GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill);
    // The default type is -1 cast to UINT, which is the largest unsigned value, 0xFFFFFFFF.
    // Compare it with (UINT)-1 and not with a test for less than zero, which is false for any
    // unsigned number.
    virtual BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType = (UINT)-1);
    virtual COLORREF GetMenuBaseColor();
    virtual int GetShowAllMenuItemsButtonHeight(int nFurther = 0);
    virtual int GetCustomizeButtonSize() { return 1; }
    virtual BOOL IsEmbossDisabledImage() const { return FALSE; }

    // ---- bars, menus, buttons and captions ------------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    // The rectangle is passed by reference, unlike in OnDrawMenuBorder, so any change an
    // implementation makes to it reaches the caller. Work on a copy unless that is intended.
    virtual void OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    // A resting caption glyph takes the state that contrasts with the caption's gradient.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual void OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal,
                                         long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                         COLORREF clrProgressText, BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual void OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
    // The const on nBorderSize does not belong to the signature, so an override with a plain int
    // still matches.
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    // Through the visual-style wrapper's painters, as the native look does.
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual BOOL OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled = FALSE, BOOL bIsDropped = FALSE,
                                            BOOL bIsHighlighted = FALSE);
    // Default arguments are taken from the static type of the pointer used for the call, not from
    // the object. Keep them equal to those of the base class, or the same call gives different
    // values through different pointers.
    virtual BOOL OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner = NULL, BOOL bHighlighted = FALSE,
                                     BOOL bPressed = FALSE);
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state);
    virtual void OnFillHighlightBrushArea(CDC* pDC, CRect rect);
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);

    // ---- tabs, tasks pane, outlook bar ----------------------------------------------------
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual BOOL OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab);
    virtual BOOL OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);
    virtual COLORREF OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList,
                                                CRect& rect, BOOL bHighlighted);

    // ---- generic elements, planner, grid, ribbon ------------------------------------------
    virtual void OnFillElementArea(CDC* pDC, CRect rect);
    virtual void OnDrawElementDoubleFrame(CDC* pDC, CRect rect);
    virtual void OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize);
    virtual COLORREF OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual void OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual void OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea);
    virtual void OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp, BOOL bPressed = FALSE);
    virtual BOOL OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect);
    // dwFurther is as wide as a pointer, so it can carry one in both 32-bit and 64-bit builds. Do
    // not narrow it to DWORD on the way.
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    virtual void OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag = FALSE);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual COLORREF GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag = FALSE);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* pSeparator, CRect rect);

    // ---- members (declaration order is the theme's data model) ----------------------------
    int WindowsScheme;
    COLORREF ColorBarGradientDark;
    COLORREF ColorBarGradientLight;
    COLORREF ColorToolBarGradientDark;
    COLORREF ColorToolBarGradientLight;
    COLORREF ColorToolbarDisabled;
    COLORREF ColorToolBarGradientVertLight;
    COLORREF ColorToolBarGradientVertDark;
    COLORREF ColorCustomizeButtonGradientDark;
    COLORREF ColorCustomizeButtonGradientLight;
    COLORREF ColorToolBarBottomLine;
    // A GDI pen keeps the colour it was created with, so assigning ColorToolBarBottomLine alone
    // does not alter this pen. To rebuild it, call DeleteObject first: MFC expects an empty CPen
    // in CreatePen, and asserts in debug builds if a handle is still attached.
    CPen PenToolBarBottomLine;
    COLORREF ColorHighlightMenuItem;
    COLORREF ColorHighlightGradientLight;
    COLORREF ColorHighlightGradientDark;
    COLORREF ColorHighlightDnGradientLight;
    COLORREF ColorHighlightDnGradientDark;
    COLORREF ColorHighlightCheckedGradientLight;
    COLORREF ColorHighlightCheckedGradientDark;
    // PenSeparator2 draws the same line in this chain, so a refresh that rebuilds one has to
    // rebuild the other.
    CPen PenSeparatorLight;
    COLORREF ColorGripperDot;
    COLORREF ColorCaptionBarGradientLight;
    COLORREF ColorCaptionBarGradientDark;
    CBrush BrushTearOffCaption;
    CBrush BrushGridCaptionRow;
    COLORREF ColorTaskPaneGradientDark;
    COLORREF ColorTaskPaneGradientLight;
    COLORREF ColorTaskPaneGroupCaptionRight;
    COLORREF ColorTaskPaneGroupCaptionLeft;
    COLORREF ColorTaskPaneGroupCaptionSpecLeft;
    COLORREF ColorTaskPaneGroupCaptionSpecRight;
    COLORREF ColorTaskPaneGroupAreaTop;
    COLORREF ColorTaskPaneGroupAreaBottom;
    COLORREF ColorTaskPaneGroupBorder;
    CPen PenTaskPaneGroupBorder;
    CPen PenGridExpandBoxLight;
    CPen PenGridExpandBoxDark;
    COLORREF ColorSortArrowPressed;
    COLORREF ColorPlannerTodayFill;
    COLORREF ColorPlannerTodayLine;
    CPen PenPlannerTodayLine;
    // Held per object, unlike the static switches at the top, so two themes can differ in it.
    BOOL UseSchemeColors;
    BOOL DrawGripperShadow;
    BOOL GradientTabs;

    // Member that a later theme sets by role; this chain keeps the look unchanged with it.
    //
    //   role (set by the VS2012 theme)      member                      value in this chain
    //   second line pen                     PenSeparator2               pen of ColorBarHilite
    //                                                                   (same line as PenSeparatorLight)
    CPen PenSeparator2;

protected:
    // A docked toolbar's non-client background: its dock bar's background, the gradient with
    // a one-pixel corner left at the top-left, and the bottom line.
    void FillRoundedToolbar(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, COLORREF clr1, COLORREF clr2,
                            BOOL bVertical, BOOL bHorzBar, CSize sizeChevron);
    // The chevron ending a toolbar, in the bar's non-client pass: its extra size taken from the
    // bar's border and its gradient painted over the window's far end.
    void PaintChevronInFrame(CDC* pDC, CQVTPToolBar* pToolBar, CCustomizeButton* pChevron, CRect rectWindow);
    // The chevron when it is on its bar and has room (visible, not pushed off, not empty).
    static BOOL IsChevronShown(const CCustomizeButton* pChevron);
    // A group caption of a toolbox (a tasks pane in the toolbox look).
    void DrawToolBoxGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected,
                                 BOOL bCanCollapse);
    // The refresh of this class alone (the constructor runs it, never a descendant's).
    void Update2003Colors();
    // GetThemeColor through the wrapper's binding; leaves the colour unchanged on failure.
    BOOL ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER2003_H
