// The Office 2007 look: every colour, image and nine-grid renderer comes from a style, a
// "STYLE_XML" document with PNG images beside it in the application's resources (or a style
// module handed over with SetResourceHandle). Without a style it draws like Office 2003.
// The Office 2010 and Carbon looks derive from it and share its style statics.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER2007_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER2007_H

#include "QVTPVisualManager2003.h"
#include "QVTPBitmapCache.h"
#include "QVTPControlRenderer.h"
#include "QVTPGridColors.h"
#include "QVTPTooltipSettings.h"

class CQVTPStyleReader;

class CQVTPTagManager;

// Two adjacent 1-pixel lines across the middle of a rectangle, the first in pen 1, the second
// one pixel below (horizontal) or to the right in pen 2. Shared by the XML-styled themes.
void QVTPDrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz);
// A frame's caption text split into the title and the document part the frame added to it,
// and whether the document part comes first.
void QVTPSplitCaptionText(CWnd* pWnd, CString& strTitle, CString& strDocument, BOOL& bPrefix);
// The frame's visible toolkit or ribbon status bar (the child with the status bar's id), or NULL.
CWnd* QVTPFindFrameStatusBar(CWnd* pWnd);
// The extended area a toolkit or ribbon status bar reports, in its client coordinates; FALSE
// and an empty rectangle when it has none or the window is neither kind of status bar.
BOOL QVTPGetStatusBarExtendedArea(CWnd* pBar, CRect& rect);
// A recent-files item in a styled look: the small normal button image over the whole item while
// its command part is hot or it has the focus, over its pin alone while only the pin is hot.
// Asks the caller to frame the item; returns -1 (the caller's text colour).
COLORREF QVTPFillRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, CQVTPControlRenderer& ctrlNormal,
                                 BOOL& bDrawFrame);

class CQVTPVisualManager2007 : public CQVTPVisualManager2003
{
    DECLARE_DYNCREATE(CQVTPVisualManager2007)
public:
    CQVTPVisualManager2007();
    virtual ~CQVTPVisualManager2007();

    // ---- style selection (process-wide statics shared by the Office 2007 family) -----------
    // Styles: 0 blue, 1 black, 2 aqua, 3 silver; another number names the bare document.
    static BOOL SetStyle(int nStyle, LPCTSTR lpszPath = NULL);
    static int GetStyle() { return s_nStyle; }
    static void SetResourceHandle(HINSTANCE hinstRes);
    static void CleanStyle();
    static CString GetStyleResourceName(int nStyle);
    static CString MakeResourceID(LPCTSTR lpszKey);
    static HINSTANCE GetStyleModule() { return s_hinstRes; }
    static const CString& GetIdPrefix() { return s_strIdPrefix; }

    static COLORREF StyleBaseColor;
    static COLORREF StyleCustomColor;

    // ---- colour tweaks of the planner and grid painters ------------------------------------
    static COLORREF AdjustColorLightness(COLORREF clr, BOOL bA, BOOL bB);
    static COLORREF AdjustColorLightness(COLORREF clr, BOOL bFlag);
    static COLORREF MakeLightColor(COLORREF clr);
    static COLORREF MakeMediumColor(COLORREF clr);
    static COLORREF GetTextColorWhite(COLORREF clr);

    // ---- refresh ---------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    virtual BOOL DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                   BOOL bPressed);

    // ---- bars, toolbar buttons and status bar ----------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual COLORREF GetDisabledTextColor();
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);

    // ---- pane captions, mini frames, caption bar and outlook bar -------------------------------
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual BOOL IsFrameCaptionFlat();
    virtual COLORREF GetCaptionBarTextColor(CQVTPCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual CSize GetPinSize(CSize& size, BOOL bIsPinned);
    virtual void OnDrawPin(CDC* pDC, CRect& rect, BOOL bIsPinned, BOOL bIsHighlighted, BOOL bFurther1,
                           BOOL bFurther2, BOOL bIsDarkBackground);

    // ---- tabs (the 3-D and flat shapes) ---------------------------------------------------------
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual COLORREF GetTabTextColor(const CQVTPBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive);
    virtual int GetTabButtonsOffset(const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);

    // ---- headers, lists, task pane buttons, calendar, calculator, spin and edit buttons --------
    virtual COLORREF GetHeaderCtrlTextColor(CQVTPHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    virtual HBRUSH GetListControlFillBrush(CWnd* pListCtrl);
    virtual COLORREF GetListControlTextColor(CWnd* pListCtrl);
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                          CWnd* pCtrl);
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual CSize GetCheckRadioDefaultSize(CSize& size);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CQVTPSpinButtonCtrl* pSpinCtrl);
    virtual void FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    virtual int GetSmartDockingTheme();
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);
    virtual void OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet* pPropSheet, CRect rect,
                                           BOOL bFlag = FALSE);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual void OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect);
    virtual void OnFillElementArea(CDC* pDC, CRect rect);
    virtual COLORREF GetElementTextColor(CObject* pElement = NULL);
    virtual COLORREF OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual COLORREF GetPlannerViewColor(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerViewColorEx(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerHourLineColorEx(CQVTPPlannerView* pView);

    // ---- planner views ---------------------------------------------------------------------
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect, const CString& strText,
                                     COLORREF clrText, int nAlign, BOOL bHighlightBox);
    virtual COLORREF GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView, const CQVTPAppointment* pApp,
                                                        int nFurther1 = 0, int nFurther2 = 0);
    virtual COLORREF GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours, BOOL bHourStart);
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect, COLORREF& clrLine);
    virtual void OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual DWORD GetPlannerDrawFlags();
    virtual int GetPlannerSeparatorWidth();
    virtual void OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag = FALSE);
    virtual void OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual COLORREF GetPlannerSelectionColor(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerSeparatorColor(CQVTPPlannerView* pView);
    // The month view's cell flags: PlannerCellToday (1) frames the cell's background,
    // PlannerCellInSelection (2) fills it in the working-hours line colour.
    enum { PlannerCellToday = 1, PlannerCellInSelection = 2 };
    virtual void PreparePlannerColors(CQVTPPlannerView* pView, BOOL bFlag = FALSE);
    virtual void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea);
    virtual void OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                            BOOL bSelected);

    // ---- grid headers, groups and selection ----------------------------------------------------
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnDrawGridGroupUnderline(CDC* pDC, CRect rect);
    virtual COLORREF GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl);
    virtual void OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnDrawGridSelectAllMarker(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, int nPadding,
                                           BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp,
                                     BOOL bPressed = FALSE);
    virtual void OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag);
    virtual CBrush& GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl);
    virtual void GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase);
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    virtual COLORREF GetHotLightColor(BOOL bFlag);

    // ---- ribbon caption, tabs and panels ------------------------------------------------------
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual void OnDrawRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton, CQVTPRibbonPanel* pPanel);
    virtual void OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect,
                                                        BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual COLORREF OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton);
    virtual COLORREF OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonMenuButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton* pButton, CRect rectBorder);
    virtual int GetRibbonQATButtonHeight();
    // The quick access toolbar's background image on the caption, whose right side margin is
    // the room left for the chevron; null outside the style or without that image.
    virtual CQVTPToolBarImages* GetRibbonQATChevronImage();
    virtual void OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText);
    virtual CFont& GetNcCaptionFont();
    virtual COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bTitle = FALSE);
    virtual BOOL IsRibbonBlackStyle();

    // ---- ribbon buttons, galleries and the recent-files list ------------------------------------
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton);
    virtual COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame);
    virtual void OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem);

    // ---- ribbon edits, check marks and zoom buttons ---------------------------------------------
    virtual COLORREF GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditDisabledTextColor(BOOL bDisabled);
    virtual COLORREF GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled);
    virtual void OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect);
    virtual void OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);

    // ---- ribbon text colours, area lines, list marks, the indicator dot and the menu frame ------
    virtual COLORREF GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag = FALSE);
    virtual COLORREF GetRibbonButtonTextColor(CQVTPRibbonButton* pButton);
    virtual COLORREF GetRibbonMainPanelTextColor(CObject* pOwner = NULL);
    virtual CBrush& GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine);
    virtual COLORREF OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag = FALSE);
    virtual void OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1 = FALSE,
                                    BOOL bFurther2 = FALSE);
    virtual void OnDrawRibbonCheckBoxOnList(CDC* pDC, CQVTPRibbonCheckBox* pCheckBox, CRect rect,
                                            BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual void OnDrawRibbonRadioButtonOnList(CDC* pDC, CQVTPRibbonRadioButton* pRadio, CRect rect,
                                               BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual void OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu* pMenu, CRect rect);

    // ---- ribbon status bar panes, slider, progress bar, key tips and popup borders -----------
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                         BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect, CString str);
    virtual int GetRibbonPopupBorderSize(const CQVTPRibbonPanelMenu* pPopup) const;

    // ---- window frames and dialog background ----------------------------------------------------
    virtual BOOL IsOwnerDrawNonClientArea();
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight);
    virtual void OnActivateApp(CWnd* pWnd, BOOL bActive);
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    virtual CSize GetNcBtnSize(CSize& size, BOOL bSmall);
    virtual BOOL OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual CBrush& GetDlgBackBrush(CWnd* pDlg);
    virtual void OnDrawDlgSizeBox(CDC* pDC, CWnd* pDlg, CRect rectSizeBox);

    // ---- popup menus and menu bar ------------------------------------------------------------
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                        int nFurther = 0);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    virtual COLORREF GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                                 BOOL bIsRadio);
    virtual void OnDrawMenuItemSeparatorLine(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bLong,
                                             int nFurther = 0);
    virtual int GetShowAllMenuItemsButtonHeight(int nFurther = 0);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state);

    // ---- caption pieces and controls -----------------------------------------------------------
    virtual BOOL DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                      BOOL bPressed);
    virtual BOOL OnFillMDIClientArea(CDC* pDC, CRect rectClient);
    virtual BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType = (UINT)-1);
    virtual BOOL IsOwnerDrawScrollBar() const;
    virtual BOOL IsOwnerDrawListBoxFrame(CWnd* pWnd);
    virtual BOOL IsTabHotTracking() const;
    virtual BOOL IsRibbonKeyTipsThemed();
    virtual void OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual void OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                       BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual void OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                      BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual void OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName);
    virtual void OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag = FALSE);
    virtual void OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                         BOOL bDrawOnGlass);
    virtual void OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                       BOOL bRightBottom, BOOL bDrawOnGlass);

    // ---- operations added by this class (overridable, in this order) -----------------------
    virtual void ReleaseStyleResources();
    virtual BOOL IsStyle2010Look() const { return FALSE; }
    virtual void DrawFramedRect(CDC* pDC, const CRect& rect, CPen& pen1, CPen& pen2, BOOL bHorz);
    // The menu separator pair: the menu's first separator pen, then its second.
    virtual void DrawFramedRectDefault(CDC* pDC, const CRect& rect, BOOL bHorz);
    // One caption button (state 0 normal, 1 pressed, 2 highlighted); the MDI flag marks an MDI
    // child's button shown in the ribbon caption.
    virtual void DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL bSmall, BOOL bActive,
                           BOOL bMDI, BOOL bEnabled);
    // The caption text: title and document part, either first, centred on request.
    virtual void DrawNcText(CDC* pDC, CRect rect, const CString& strTitle, const CString& strDocument,
                            BOOL bDocumentFirst, BOOL bActive, BOOL bIsRTL, BOOL bCentered, BOOL bOnGlass,
                            int nGlowSize, COLORREF clrGlow);
    // The whole caption: background, icon, caption buttons (CQVTPCaptionButton) and text.
    virtual void DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx, const CString& strTitle,
                               const CString& strDocument, HICON hIcon, BOOL bDocumentFirst, BOOL bActive,
                               BOOL bCentered, const CObList& lstSysButtons);
    virtual BOOL LoadStyleSections(CQVTPTagManager& tm);
    virtual BOOL ReadVersionSection(const CString& strSection);
    virtual BOOL ReadGlobalsSection(const CString& strSection);
    virtual BOOL ReadMainWndSection(const CString& strSection);
    virtual BOOL ReadMenuSection(const CString& strSection);
    virtual BOOL ReadBarsSection(const CString& strSection);
    virtual BOOL ReadEditSection(const CString& strSection);
    virtual BOOL ReadComboSection(const CString& strSection);
    virtual BOOL ReadTaskSection(const CString& strSection);
    virtual BOOL ReadTabsSection(const CString& strSection);
    virtual BOOL ReadHeaderSection(const CString& strSection);
    virtual BOOL ReadRibbonSection(const CString& strSection);
    virtual BOOL ReadPlannerSection(const CString& strSection);
    virtual BOOL ReadGridSection(const CString& strSection);
    virtual BOOL ReadOutlookSection(const CString& strSection);
    virtual BOOL ReadPopupSection(const CString& strSection);
    virtual BOOL ReadSliderSection(const CString& strSection);
    virtual BOOL ReadCalculatorSection(const CString& strSection);

    // One ribbon context colour's renderers, colours and caches.
    struct RibbonContextColorSet
    {
        CQVTPControlRenderer CtrlCaption, CtrlBack, CtrlTab, CtrlBtnDefault;
        COLORREF ColorCaption = 0, ColorTab = 0, ColorTabHighlighted = 0, ColorTabActive = 0;
        CQVTPBitmapCache CacheBack, CacheBtnDefault;
        void CleanUp();
    };

    // ---- members (declaration order is the theme's data model) -----------------------------
    BOOL StyleLoaded;
    CSize CaptionButtonSize[2];
    BOOL CaptionTextCenter;
    CQVTPToolBarImages ImagesGripper, ImagesTear;
    CQVTPControlRenderer CtrlStatusBarBack, CtrlStatusBarBackExt;
    CQVTPToolBarImages ImagesStatusBarPaneBorder, ImagesStatusBarSizeBox;
    CQVTPControlRenderer CtrlSysBtnBack[2], CtrlSysBtnBackClose[2];
    CQVTPToolBarImages ImagesSysBtnClose[2], ImagesSysBtnRestore[2], ImagesSysBtnMaximize[2],
        ImagesSysBtnMinimize[2], ImagesSysBtnHelp[2];
    CFont FontCaption;
    COLORREF ColorCaptionActiveStart, ColorCaptionActiveFinish;
    COLORREF ColorCaptionInactiveStart, ColorCaptionInactiveFinish, ColorCaptionActiveText,
        ColorCaptionInactiveText, ColorCaptionActiveTitleText, ColorCaptionInactiveTitleText;
    COLORREF ColorMainClientArea;
    CBrush BrushMainClientArea;
    COLORREF ColorMenuBarGradientLight, ColorMenuBarGradientDark, ColorMenuBarGradientVertLight,
        ColorMenuBarGradientVertDark;
    COLORREF ColorMenuBarText, ColorMenuBarTextHighlighted, ColorMenuBarTextDisabled;
    COLORREF ColorToolBarText, ColorToolBarTextHighlighted, ColorToolBarTextDisabled;
    COLORREF ColorMenuText, ColorMenuTextHighlighted, ColorMenuTextDisabled;
    COLORREF ColorStatusBarText, ColorStatusBarTextDisabled, ColorStatusBarTextExtendedDisabled;
    COLORREF ColorEditBorder, ColorEditBorderDisabled, ColorEditBorderHighlighted, ColorEditSelection;
    COLORREF ColorComboBorder, ColorComboBorderDisabled, ColorComboBorderPressed, ColorComboBorderHighlighted,
        ColorComboBtnStart, ColorComboBtnFinish, ColorComboBtnBorder, ColorComboBtnStartDisabled,
        ColorComboBtnFinishDisabled, ColorComboBtnBorderDisabled, ColorComboBtnStartPressed,
        ColorComboBtnFinishPressed, ColorComboBtnBorderPressed, ColorComboBtnStartHighlighted,
        ColorComboBtnFinishHighlighted, ColorComboBtnBorderHighlighted, ColorComboSelection;
    CQVTPControlRenderer CtrlComboBoxBtn;
    COLORREF ColorHeaderNormalStart, ColorHeaderNormalFinish, ColorHeaderNormalBorder, ColorHeaderText,
        ColorHeaderHighlightedStart, ColorHeaderHighlightedFinish, ColorHeaderHighlightedBorder,
        ColorHeaderTextHighlighted, ColorHeaderPressedStart, ColorHeaderPressedFinish, ColorHeaderPressedBorder,
        ColorHeaderTextPressed;
    COLORREF ColorMenuSeparator1, ColorMenuSeparator2;
    CPen PenMenuSeparator2;
    CPen PenToolBarBottomLineLight;
    COLORREF ColorMenuGroupText;
    CBrush BrushMenuGroupBackground;
    COLORREF ColorCaptionBarText, ColorCaptionBarTextMessage;
    CQVTPControlRenderer CtrlMainBorder, CtrlMDIChildBorder, CtrlDialogBorder, CtrlMainBorderCaption,
        CtrlMainBorderAppCaption;
    CQVTPControlRenderer CtrlPopupBorder, CtrlPopupResizeBar;
    CQVTPToolBarImages ImagesPopupResizeBarIcon[3];
    CQVTPControlRenderer CtrlMenuBarBtn, CtrlMenuItemBack;
    CQVTPToolBarImages ImagesMenuItemMarker[3];
    CQVTPControlRenderer CtrlMenuItemShowAll, CtrlMenuHighlighted[2], CtrlMenuButtonBorder, CtrlMenuScrollBtn[2];
    CQVTPControlRenderer CtrlToolBarBtn;
    COLORREF ColorTaskCaptionDarkHighlighted, ColorTaskCaptionLightHighlighted,
        ColorTaskSpecialCaptionDarkHighlighted, ColorTaskSpecialCaptionLightHighlighted,
        ColorTaskSpecialCaptionText, ColorTaskSpecialCaptionTextHighlighted, ColorTaskCaptionText,
        ColorTaskCaptionTextHighlighted;
    CQVTPControlRenderer CtrlTaskScrollBtn;
    COLORREF ColorTabTextActive, ColorTabTextInactive, ColorTabTextHighlighted;
    CQVTPControlRenderer CtrlTab3D[2];
    COLORREF ColorTab3D[6];
    COLORREF ColorTab3DTextActive, ColorTab3DTextInactive, ColorTab3DTextHighlighted;
    CQVTPControlRenderer CtrlTabFlat[2];
    COLORREF ColorTabFlat[6];
    CPen PenTabFlatInner[2], PenTabFlatOuter[2];
    COLORREF ColorTabFlatTextActive, ColorTabFlatTextInactive, ColorTabFlatTextHighlighted;
    CQVTPControlRenderer CtrlOutlookBarBack, CtrlOutlookPageButton;
    COLORREF ColorOutlookPageText, ColorOutlookPageTextHighlighted, ColorOutlookPageTextPressed,
        ColorOutlookCaptionText;
    CQVTPControlRenderer CtrlOutlookSplitter;
    CQVTPControlRenderer CtrlScrollBarBack[4], CtrlScrollBarItem[4], CtrlScrollBarThumbBack[4],
        CtrlScrollBarThumbIcon[4];
    CQVTPControlRenderer CtrlSliderThumb[6];
    COLORREF ColorRibbonBtnText, ColorRibbonBtnTextHighlighted, ColorRibbonBtnTextDisabled;
    // ribbon renderers, images and colours
    CQVTPControlRenderer CtrlRibbonCaptionQA, CtrlRibbonCaptionQAGlass;
    COLORREF ColorRibbonCategoryText, ColorRibbonCategoryTextHighlighted, ColorRibbonCategoryTextActive,
        ColorRibbonCategoryTextDisabled;
    CQVTPControlRenderer CtrlRibbonCategoryBack, CtrlRibbonCategoryTab, CtrlRibbonCategoryTabSep;
    CQVTPControlRenderer CtrlRibbonBtnPage[2];
    COLORREF ColorRibbonPanelText, ColorRibbonPanelTextHighlighted;
    COLORREF ColorRibbonPanelCaptionText, ColorRibbonPanelCaptionTextHighlighted;
    CQVTPControlRenderer CtrlRibbonPanelBackTop, CtrlRibbonPanelBackBottom;
    CQVTPToolBarImages ImagesRibbonPanelSeparator;
    CQVTPControlRenderer CtrlRibbonPanelQAT;
    CQVTPControlRenderer CtrlRibbonMainBack, CtrlRibbonMainBorder, CtrlRibbonMainBtn;
    COLORREF ColorRibbonMainBkgnd;
    CBrush BrushRibbonMainBkgnd;
    CQVTPControlRenderer CtrlRibbonBtnGroupS, CtrlRibbonBtnGroupF, CtrlRibbonBtnGroupM, CtrlRibbonBtnGroupL;
    CQVTPControlRenderer CtrlRibbonBtnGroupMenuF[2], CtrlRibbonBtnGroupMenuM[2], CtrlRibbonBtnGroupMenuL[2];
    CQVTPControlRenderer CtrlRibbonBtnNormal[2];
    CQVTPControlRenderer CtrlRibbonBtnMenuH[2], CtrlRibbonBtnMenuV[2];
    CQVTPControlRenderer CtrlRibbonBtnLaunch;
    CQVTPToolBarImages ImagesRibbonBtnLaunch;
    CQVTPControlRenderer CtrlRibbonBtnMain;
    CQVTPControlRenderer CtrlRibbonBtnDefault, CtrlRibbonBtnDefaultIcon;
    CQVTPToolBarImages ImagesRibbonBtnDefaultImage;
    CQVTPControlRenderer CtrlRibbonBtnDefaultQATIcon, CtrlRibbonBtnDefaultQAT;
    CQVTPControlRenderer CtrlRibbonBtnCheck, CtrlRibbonBtnRadio, CtrlRibbonBtnPush, CtrlRibbonBtnGroup;
    CQVTPControlRenderer CtrlRibbonBtnPalette[3];
    CQVTPControlRenderer CtrlRibbonBtnStatusPane;
    CQVTPControlRenderer CtrlRibbonSliderThumb, CtrlRibbonSliderThumbA[5];
    CQVTPControlRenderer CtrlRibbonSliderBtnPlus, CtrlRibbonSliderBtnMinus;
    CQVTPControlRenderer CtrlRibbonProgressBack, CtrlRibbonProgressNormal, CtrlRibbonProgressNormalExt,
        CtrlRibbonProgressInfinity;
    CQVTPControlRenderer CtrlRibbonProgressBackV, CtrlRibbonProgressNormalV, CtrlRibbonProgressNormalExtV,
        CtrlRibbonProgressInfinityV;
    CQVTPControlRenderer CtrlRibbonBorderQAT, CtrlRibbonBorderFloaty, CtrlRibbonBorderPanel;
    CQVTPControlRenderer CtrlRibbonKeyTip;
    COLORREF ColorRibbonKeyTipText, ColorRibbonKeyTipTextDisabled;
    COLORREF ColorRibbonEdit, ColorRibbonEditDisabled, ColorRibbonEditHighlighted, ColorRibbonEditPressed;
    COLORREF ColorRibbonEditBorder, ColorRibbonEditBorderDisabled, ColorRibbonEditBorderHighlighted,
        ColorRibbonEditBorderPressed, ColorRibbonEditSelection;
    COLORREF ColorRibbonEditBtnStart, ColorRibbonEditBtnFinish, ColorRibbonEditBtnBorder,
        ColorRibbonEditBtnStartDisabled, ColorRibbonEditBtnFinishDisabled, ColorRibbonEditBtnBorderDisabled,
        ColorRibbonEditBtnStartPressed, ColorRibbonEditBtnFinishPressed, ColorRibbonEditBtnBorderPressed,
        ColorRibbonEditBtnStartHighlighted, ColorRibbonEditBtnFinishHighlighted,
        ColorRibbonEditBtnBorderHighlighted;
    CQVTPControlRenderer CtrlRibbonComboBoxBtn;
    CQVTPControlRenderer CtrlRibbonContextPanelBackTop, CtrlRibbonContextPanelBackBottom;
    COLORREF ColorRibbonContextPanelText, ColorRibbonContextPanelTextHighlighted,
        ColorRibbonContextPanelCaptionText, ColorRibbonContextPanelCaptionTextHighlighted;
    CQVTPBitmapCache CacheRibbonContextPanelBack[2];
    CQVTPControlRenderer CtrlRibbonContextSeparator;
    RibbonContextColorSet RibbonContextSet[7];
    CQVTPBitmapCache CacheRibbonCategoryBack, CacheRibbonPanelBackTop, CacheRibbonPanelBackBottom,
        CacheRibbonBtnDefault, CacheRibbonBtnGroupS, CacheRibbonBtnGroupF, CacheRibbonBtnGroupM,
        CacheRibbonBtnGroupL, CacheRibbonBtnGroupMenuF[2], CacheRibbonBtnGroupMenuM[2],
        CacheRibbonBtnGroupMenuL[2];
    int StyleType;
    COLORREF ColorPlannerTodayCaption1Start, ColorPlannerTodayCaption1Finish, ColorPlannerTodayCaption2Start,
        ColorPlannerTodayCaption2Finish, ColorPlannerTodayBorder, ColorPlannerNcArea, ColorPlannerNcLine,
        ColorPlannerNcText;
    COLORREF ColorGridHeader[6], ColorGridHeaderAllArea[12];
    // Whether the style gave the select-all sign colours (GRID/HEADER/ALL_AREA), which the sort
    // arrow takes too; without them they are the header's own fill.
    BOOL GridSignFromStyle;
    CPen PenGridHeaderSeparator;
    COLORREF ColorGridLeftOffset, ColorGridGroupLine, ColorGridGroupSubLine;
    COLORREF ColorPopupGradientLight, ColorPopupGradientDark;
    CQVTPTooltipSettings ToolTipSettings;
    BOOL HasToolTipSettings;
    COLORREF ColorHyperlinkInactive, ColorHyperlinkActive, ColorHyperlinkStatusBarInactive,
        ColorHyperlinkStatusBarActive;
    COLORREF ColorDlgBack;
    CBrush BrushDlgBack;
    COLORREF ColorDlgButtonsArea;
    CQVTPControlRenderer CtrlCalculatorBtn;
    COLORREF ColorCalculatorTextNumber, ColorCalculatorTextExtended, ColorCalculatorTextUser;
    CBrush BrushBarLight;
    CQVTPGridColors GridColors;
    BOOL RibbonCollapsedPanelText;

    // Values a style writes for which the inherited looks keep no member of their own: the menu
    // shadow colour, the pressed button border, the toolbar gradient's middle, the planner's working-hours brush, the dialog
    // button area brush and the special task group area gradient.
    COLORREF ColorMenuShadow;
    COLORREF ColorPressedButtonBorder;
    COLORREF ColorToolBarGradientMiddle;
    CBrush BrushPlannerWork;
    CBrush BrushDlgButtonsArea;
    COLORREF ColorTaskGroupAreaSpecialLight, ColorTaskGroupAreaSpecialDark;

protected:
    // The reload's two halves, shared with the Office 2010 look. The first releases the style
    // and refreshes the inherited colours; FALSE when the system allows no style (Windows 9x or
    // NT4, high contrast, 256 colours or fewer). The second loads one style document from the
    // style module, starting StyleType at the given value; FALSE when there is no such document.
    BOOL BeginStyleReload();
    BOOL LoadStyleDocument(const CString& strName, int nStyleType);
    // The VERSION section of a look whose documents carry the given NUMBER: TYPE (below 10
    // times ten) and ID_PREFIX; FALSE, reading nothing, for another number or none.
    BOOL ReadVersionOf(const CString& strSection, int nNumber);
    // Whether the style is in force for painting: a style loaded on a screen of more than
    // 256 colours without a high-contrast scheme.
    BOOL IsStyleInForce() const;
    // The select-all corner's mark and the sort arrow: the lower right half of the rectangle in
    // the style's sign gradient, pressed or normal.
    void FillGridSignTriangle(CDC* pDC, const CRect& rect, BOOL bPressed);
    // The ribbon caption's frame icon (when shown) and title, shared with the Office 2010 look:
    // the icon sits at half the application button's width + 2 and, when asked, 2 pixels lower
    // while the desktop composes the frame; the title starts right of the icon and is centred
    // when asked.
    void DrawRibbonCaptionIconAndTitle(CDC* pDC, CQVTPRibbonBar* pBar, CWnd* pFrame, const CRect& rectCaption,
                                       CRect rectText, BOOL bShowIcon, BOOL bIconDropsUnderComposition,
                                       BOOL bCentered, BOOL bActive, BOOL bRTL, BOOL bGlass);
    // The non-client area into a window DC (clipping changed, restored by the caller).
    void PaintNonClient(CDC* pDC, CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);
    // How every owner-drawn non-client paint of this family starts: the DC clipped to the
    // redraw rectangle (when there is one) with the client area cut out; the window and client
    // rectangles in window coordinates; the frame's ribbon bar when it holds the caption.
    struct NcPaintArea
    {
        CRect rectWindow, rectClient;
        CQVTPRibbonBar* pRibbonCaption;
    };
    NcPaintArea PrepareNcPaint(CDC* pDC, CWnd* pWnd, const CRect& rectRedraw) const;
    // A caption drawn off screen: starts as a copy of what the target shows under the caption,
    // is drawn with the caption at (0, 0), and goes back to the target in one copy when it ends.
    class NcCaptionBuffer
    {
    public:
        NcCaptionBuffer(CDC* pTarget, const CRect& rectCaption);
        ~NcCaptionBuffer();
        CDC* DC() { return &m_dc; }
        CRect Rect() const { return CRect(CPoint(0, 0), m_rectCaption.Size()); }

    private:
        NcCaptionBuffer(const NcCaptionBuffer&) = delete;
        NcCaptionBuffer& operator=(const NcCaptionBuffer&) = delete;
        CDC* m_pTarget;
        CRect m_rectCaption;
        CDC m_dc;
        CBitmap m_bmp;
        CBitmap* m_pOldBmp;
    };
    // The system command a caption button of a frame or themed dialog stands for, by its hit
    // code (the toolkit's own codes, not the system's HT values) and the window's style; 0 for
    // none.
    static UINT CaptionButtonCommand(UINT nHit, DWORD dwStyle);
    // One row of a strip whose states stand one below the other, centred in the rectangle.
    static void DrawStripRow(CDC* pDC, CQVTPToolBarImages& strip, const CRect& rect, int nRow);
    // The floating border: the float-border brush in the border bands, the bar face inside.
    void DrawTwoRingBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize);
    // The style's pin strip, resampled once to the screen's image scale; null without one.
    CQVTPToolBarImages* PinStrip();
    // A tab window of a shape this look paints (not a property sheet's, not the coloured,
    // OneNote-like or Visual Studio shapes).
    static BOOL IsTabSupported(const CQVTPBaseTabWnd* pTabWnd);
    // A hot or selected list or combo item: the button image, or a framed flat face when the
    // item is lower than the image.
    void FillListItemFace(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bSelected);
    // A category tab's renderer and its normal, highlighted and active text colours: those of
    // the tab's context colour set for a context category, the plain tab's otherwise.
    CQVTPControlRenderer& GetCategoryTabLook(CQVTPRibbonTab* pTab, COLORREF& clrText, COLORREF& clrHot,
                                             COLORREF& clrActive);
    // A renderer or strip key read through the ID prefix.
    static BOOL ReadRenderer(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPControlRenderer& ctrl, LPCTSTR lpszImage);
    static BOOL ReadStrip(CQVTPTagManager& tm, LPCTSTR lpszTag, CQVTPToolBarImages& images, LPCTSTR lpszImage);
    static BOOL HasImage(CQVTPControlRenderer& ctrl) { return ctrl.GetImages().GetImageWell() != NULL; }
    // The scroll bars' renderers from a BARS section's SCROLLBAR element, when it has one.
    void ReadScrollBarElement(CQVTPStyleReader& tm);
    // The RIBBON reader's places where the Office 2010 look reads other or more keys: after the
    // category's tab separator, the panel background, the tail of the panel buttons (their text
    // colours here), the context colour i's further renderers (from the GLOW, SEPARATOR and PANEL
    // parameter sets, under the colour's image stem), and after the MAIN element.
    virtual void ReadRibbonCategoryTail(CQVTPStyleReader& tm);
    virtual void ReadRibbonPanelBack(CQVTPStyleReader& tm);
    virtual void ReadRibbonPanelButtonsTail(CQVTPStyleReader& tm);
    virtual void CreateRibbonContextExtras(int i, const CString& strStem, const CQVTPControlRendererParams& paramsGlow,
                                           const CQVTPControlRendererParams& paramsSeparator,
                                           const CQVTPControlRendererParams& paramsPanel);
    virtual void ReadRibbonAfterMain(CQVTPStyleReader& tm);
    // A context renderer from its parameter set under an image name; a set without an image
    // rectangle leaves it empty.
    static void CreateContextRenderer(CQVTPControlRenderer& ctrl, const CQVTPControlRendererParams& params,
                                      const CString& strName);
    // Every own renderer, strip and cache, for the release.
    void ForEachRenderer(void (*fn)(CQVTPControlRenderer&));
    void ForEachStrip(void (*fn)(CQVTPToolBarImages&));
    void ForEachCache(void (*fn)(CQVTPBitmapCache&));

    // Chooses the style's module for the reload under way (SetStyle with the reload a new
    // module starts left out: the caller is that reload).
    template <class Choose>
    static void ChooseModuleForReload(Choose choose)
    {
        const BOOL bWas = s_bChoosingForReload;
        s_bChoosingForReload = TRUE;
        choose();
        s_bChoosingForReload = bWas;
    }

    static int s_nStyle;
    static BOOL s_bChoosingForReload;
    static HINSTANCE s_hinstRes;
    static BOOL s_bAutoFreeRes;
    static CString s_strIdPrefix;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER2007_H
