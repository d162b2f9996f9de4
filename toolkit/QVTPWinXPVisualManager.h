// The native Windows look: every painter draws through the visual-style wrapper of the
// base when the theme class it needs is open, and falls back to the Office XP look (in a
// few cases the root's) when it is not. Without visual styles the look is Office XP.
#ifndef VORNA_TOOLKIT_QVTPWINXPVISUALMANAGER_H
#define VORNA_TOOLKIT_QVTPWINXPVISUALMANAGER_H

#include "QVTPVisualManagerXP.h"

// Paints bars, menus, tabs, grids, captions and task panes from Windows theme parts, and answers
// the metric, colour and flag queries that go with them. The theme handles tested here come from
// the base class, while this class adds a menu switch, two calendar colours and protected helpers.
// Those helpers turn flags into a state number, draw a part or read a theme colour, and their BOOL
// results tell a painter when no theme answer came. UseOfficeXPMenus is shared by several inline
// menu queries, so changing it shifts them together. No declaration says override, so a signature
// that drifts from the base silently becomes a separate virtual.
class CQVTPWinXPVisualManager : public CQVTPVisualManagerXP
{
    // Creation through the runtime class needs a constructor callable without arguments; the
    // default value of bIsPrivate supplies it.
    DECLARE_DYNCREATE(CQVTPWinXPVisualManager)
public:
    // The explicit keyword stops a plain BOOL from converting into a manager. A descendant's
    // overrides cannot run from here, because its part of the object does not exist yet.
    explicit CQVTPWinXPVisualManager(BOOL bIsPrivate = FALSE);
    virtual ~CQVTPWinXPVisualManager();

    // Tab areas, tabs, tab buttons and the active tab's colour area drawn through the
    // Windows theme; theme number 0 turns it on and nothing turns it off.
    static BOOL ThemedTabs;

    // ---- added operation ------------------------------------------------------------------
    virtual void OnFillNativeMenuBackground(CDC* pDC, CRect rect);

    // ---- refresh, flags and metrics -------------------------------------------------------
    virtual void OnUpdateSystemColors();
    virtual BOOL IsWindowsThemingActive() const;
    // Follows the tab theme handle alone and does not read ThemedTabs: with the handle open it
    // answers TRUE even while ThemedTabs is FALSE.
    virtual BOOL IsTabHotTracking() const { return m_hThemeTab != NULL; }
    // The size has two ways out, the return value and the reference, so the caller must pass a
    // variable it can afford to see changed.
    virtual CSize GetButtonExtraBorder(CSize& size) const;
    virtual CSize GetCaptionButtonExtraBorder(CSize& size) const;
    virtual int GetDockingCaptionExtraHeight() const;
    virtual BOOL IsDockingCaptionThemed(CWnd* pBar);
    // The opposite of the menu switch: UseOfficeXPMenus TRUE gives FALSE here, while
    // IsHighlightWholeMenuItem and IsMenuShadowOn then both give TRUE.
    virtual BOOL IsShowMenuImagesFrame() { return !UseOfficeXPMenus; }
    // FALSE needs both conditions to fail: the switch is off and the menu theme handle is null.
    // With the switch off and the handle open, the whole item is still highlighted although
    // IsMenuShadowOn answers FALSE.
    virtual BOOL IsHighlightWholeMenuItem() { return UseOfficeXPMenus || m_hThemeMenu != NULL; }
    // Depends on the switch alone; opening or closing the menu theme does not change the answer.
    // The trailing const belongs to the signature and must stay the same in overrides.
    virtual BOOL IsMenuShadowOn() const { return UseOfficeXPMenus; }
    virtual BOOL IsGridHeaderFlat() const { return FALSE; }
    // The button is not looked at, so the answer is TRUE whatever pButton is, null included.
    virtual BOOL IsDefaultButtonBold(CQVTPButton* pButton) { return TRUE; }
    // A call without an argument passes null, so an override has to cope with having no element to
    // ask.
    virtual COLORREF GetElementTextColor(CObject* pElement = NULL);
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    // The array comes without a length. Caller and override must agree on its size, and writing
    // one entry too many would overrun the caller's memory.
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    // The rectangle is a reference, so a change made while drawing the frame reaches the caller
    // and affects whatever it places inside afterwards.
    virtual BOOL OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    // clrText is passed by reference so that the painter can choose the text colour to suit the
    // face it drew; the rectangle is a copy and stays unchanged for the caller.
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    // The flags stand in the order StateByPress takes them, with dropped in the place of pressed.
    virtual BOOL OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled = FALSE, BOOL bIsDropped = FALSE,
                                            BOOL bIsHighlighted = FALSE);
    virtual BOOL OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner = NULL, BOOL bHighlighted = FALSE,
                                     BOOL bPressed = FALSE);
    // The flags differ from the order of StateByPress: highlighted comes before pressed, and
    // bEnabled has the opposite sense of bDisabled. An enabled, highlighted, unpressed button
    // therefore corresponds to StateByPress(FALSE, FALSE, TRUE), which is state 2; passing the
    // flags straight through would pick a wrong state.
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled);
    // The check state is an int where the radio button has a BOOL, which leaves room for a value
    // besides off and on. The last three flags have the same order and sense as in
    // OnDrawRadioButton.
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
    virtual void OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal,
                                         long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                         COLORREF clrProgressText, BOOL bProgressText);
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    // dwFurther is as wide as a pointer and can carry a number or an address. Nothing checks
    // which, so caller and override must agree.
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    // The caller works out the filled part and passes it as rectChunk, so no total and current
    // values are needed, unlike in OnDrawStatusBarProgress.
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    // The const on nBorderSize is not part of the function's type; an override may drop it and
    // still match.
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);

    // ---- theme painters -------------------------------------------------------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    // Takes the same kind of state value as OnDrawButtonBorder. Give both the same one for a
    // button, or its interior and border will show different states.
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                        int nFurther = 0);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList,
                                                CRect& rect, BOOL bHighlighted);
    virtual void OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    // Here too highlighted precedes pressed, so the two must be swapped before they go to
    // StateByPress.
    virtual void OnDrawTabCloseButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bIsActive,
                                      BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    // The three flags already have the order and sense that StateByPress expects.
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                          CWnd* pCtrl);
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    // Hands back up to three things: the returned colour, a changed rectangle and the text colour
    // in clrText. The caller should give clrText a usable value first, since the signature does
    // not promise that it is written.
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    // No state comes in, so it has to be found through pElement, whose real class must be
    // established at run time because the parameter is a plain CObject.
    virtual void OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual void OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox);
    virtual void OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    // Default arguments follow the static type of the pointer used for the call, not the override
    // that runs, so keep this default equal to the one in the base.
    virtual BOOL OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp, BOOL bPressed = FALSE);
    virtual BOOL OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1,
                                   int nFurther2);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CQVTPSpinButtonCtrl* pSpinCtrl);
    // The tab window is const: the painter may query it through this pointer but cannot change its
    // tabs or selection while drawing.
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    // Unlike OnEraseTabsButton, which gets a copy, this takes the rectangle by reference, so
    // shrinking it for the border also changes the caller's rectangle.
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);
    virtual BOOL OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton);
    virtual void OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag = FALSE);
    // The colours go out through the reference and the BOOL is a separate answer, so the caller
    // should check it before relying on them.
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);

    // ---- members ----------------------------------------------------------------------
    BOOL UseOfficeXPMenus;
    // A plain public value: assigning it neither notifies nor repaints a calendar.
    COLORREF CalendarFillColor;
    COLORREF CalendarTextColor;

protected:
    // The refresh of this class alone (the constructor runs it, never a descendant's).
    void UpdateNativeColors();
    // Normal 1, hot 2, pressed 3, disabled 4: the common numbering of the theme classes.
    static int StateByPress(BOOL bDisabled, BOOL bPressed, BOOL bHighlighted);
    // A menu item: a menu button whose parent is a popup menu bar.
    static BOOL IsInMenu(CQVTPToolbarButton* pButton);
    // Where a popup menu's separator picture goes for the row's rectangle.
    CRect MenuSeparatorRect(CQVTPBaseControlBar* pBar, const CRect& rect);
    // DrawThemeBackground through the wrapper's binding; FALSE when the handle is null.
    BOOL DrawPart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect);
    // GetThemeColor through the binding; FALSE (colour unchanged) when unavailable.
    BOOL ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const;
};

#endif  // VORNA_TOOLKIT_QVTPWINXPVISUALMANAGER_H
