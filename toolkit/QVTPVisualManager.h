// The theme interface of the toolkit and its base implementation, the classic raised and
// sunken look drawn from the system colours of the global UI data. Every toolkit window
// paints through the one process-wide instance; the other themes derive from the class.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER_H

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>
#include <uxtheme.h>

// Only pointers to these classes appear in this header, so a declaration is enough here. A source
// file that calls their methods or deletes one of them needs the full definition, because deleting
// through a pointer to an incomplete type skips the destructor.
class CQVTPControlRenderer;
class CImageList;

// Entry points of the visual-style library the wrapper calls. The constructor binds them
// from "UxTheme.dll"; tests hand in their own set so that both the themed and the classic
// branches run on a system without visual styles.
struct CQVTPUxThemeBinding
{
    // The second argument is a wide string in both ANSI and Unicode builds, so callers pass an L""
    // literal and not _T(). NULL comes back when the current visual style has no data for that
    // class, and the classic drawing applies then.
    HTHEME(WINAPI* pfnOpenThemeData)(HWND, LPCWSTR);
    // Pairs with pfnOpenThemeData: each handle that was opened has to come through here once.
    HRESULT(WINAPI* pfnCloseThemeData)(HTHEME);
    // After the handle and the DC come the part, the state, the target rectangle and an optional
    // clip rectangle. NULL for the last one means the whole target is painted.
    HRESULT(WINAPI* pfnDrawThemeBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    // The three integers are part, state and property, in that order. The colour arrives through
    // the pointer and is meaningful only when the HRESULT reports success.
    HRESULT(WINAPI* pfnGetThemeColor)(HTHEME, int, int, int, COLORREF*);
    // Returns the colour itself, with no HRESULT to test, unlike pfnGetThemeColor above.
    COLORREF(WINAPI* pfnGetThemeSysColor)(HTHEME, int);
    // Takes three buffers, each followed by its length in characters and not in bytes: the theme
    // file name, the colour scheme and the size name.
    HRESULT(WINAPI* pfnGetCurrentThemeName)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    // Reports the handle already associated with a window and opens nothing, so its result must
    // not be passed to pfnCloseThemeData.
    HTHEME(WINAPI* pfnGetWindowTheme)(HWND);
    // The THEMESIZE argument selects whether the minimum, the true or the drawing size of the part
    // is returned through the SIZE pointer.
    HRESULT(WINAPI* pfnGetThemePartSize)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);
};

// Wraps the visual-style library behind a set of drawing methods. The handles are opened and
// closed as a group, and each drawing method works on one of them through the bound functions. A
// BOOL result tells the caller whether it still has to paint the classic look, so a system without
// visual styles needs no separate code path in the callers. Themes inherit all of this, which lets
// them use the handles directly.
class CQVTPWinXPThemeManager : public CObject
{
public:
    CQVTPWinXPThemeManager();
    // Has to stay virtual: the installed theme is held and deleted through a base pointer, and
    // without it the cleanup of a derived theme would not run.
    virtual ~CQVTPWinXPThemeManager();

    // Wrapper operations: each answers TRUE when it drew, FALSE to let the caller draw.
    virtual BOOL DrawThemeWindowStateImage(CDC* pDC, CRect rect, BOOL bFirst, BOOL bSecond, BOOL bThird,
                                           BOOL bEnabled);
    // CRect is passed by value here, so an implementation may deflate its copy without the caller
    // noticing. Methods further down that take CRect& differ in exactly this point.
    virtual BOOL DrawThemePushButton(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState);
    virtual BOOL DrawThemeProgressWithText(CDC* pDC, CWnd* pStatusBar, CRect rect, long nTotal, long nValue,
                                           COLORREF clrBar, COLORREF clrBarEnd, COLORREF clrText, BOOL bShowText);
    virtual BOOL DrawThemeComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                          BOOL bIsHighlighted);
    virtual BOOL DrawThemeHotFrame(CDC* pDC, CRect rect, CObject* pOwner, BOOL bHighlighted, BOOL bPressed);
    virtual BOOL FillThemeParentBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    // The check state is an int while the radio button below takes a BOOL, which leaves room for a
    // third, indeterminate state. Note the order of highlighted, state, enabled, pressed:
    // OnDrawCheckBoxEx takes the same values in another order, and since BOOL is an int, a swapped
    // call still compiles.
    virtual BOOL DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                   BOOL bPressed);
    // The flags run highlighted, checked, enabled, pressed, whereas OnDrawRadioButton expects on,
    // highlighted, pressed, enabled. Forwarding from one to the other needs the arguments
    // rearranged by hand, as the compiler accepts either order.
    virtual BOOL DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                      BOOL bPressed);
    // The geometry arrives ready made: rectBar is the entire bar and rectFilled the part to show
    // as done. The position and its range are passed in addition to it.
    virtual BOOL DrawThemeProgressBar(CDC* pDC, CRect rectBar, CRect rectFilled, BOOL bInfinite, BOOL bVertical,
                                      int nPos, int nMin, int nMax);
    virtual int GetStandardWindowsTheme();

    // Theme handles belong to the visual style that was active when they were opened. After a
    // style change they have to be closed and opened again, in that order, because opening over
    // live handles would lose the old ones without releasing them.
    void OpenThemes();
    void CloseThemes();
    // Returns nothing, unlike the wrapper operations above, so a caller cannot learn from it
    // whether an arrow appeared. It is also not virtual: a theme that declares its own version
    // only hides it, and calls through a base pointer still arrive here.
    void DrawThemeSortArrow(CDC* pDC, CRect rect, BOOL bAscending, BOOL bUnused = FALSE);

    // Test hook: a binding used instead of "UxTheme.dll" by wrappers constructed while set.
    static void SetBindingOverride(const CQVTPUxThemeBinding* pBinding) { s_pBindingOverride = pBinding; }
    // Hands out a reference into this object, so it must not be kept beyond the life of the
    // manager.
    const CQVTPUxThemeBinding& GetBinding() const { return m_api; }

    // One handle for each visual-style class, public so that painters outside the class can test
    // and use them. A NULL entry means that this one class is not available, even while others
    // are, so each handle is tested on its own and not as a group.
    HTHEME m_hThemeWindow, m_hThemeToolBar, m_hThemeRebar, m_hThemeButton, m_hThemeStatusBar,
        m_hThemeComboBox, m_hThemeProgress, m_hThemeHeader, m_hThemeScrollBar, m_hThemeExplorerBar,
        m_hThemeTree, m_hThemeStartPanel, m_hThemeTaskBand, m_hThemeTaskBar, m_hThemeSpin, m_hThemeTab,
        m_hThemeToolTip, m_hThemeTrack, m_hThemeMenu, m_hThemeNavigation;

protected:
    // Common path for the drawing methods to the bound background function. The clip rectangle is
    // optional, and NULL leaves the painting unclipped.
    BOOL DrawBackground(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                        const CRect* pClip = NULL);

    // The function pointers taken from this module are valid only while it stays loaded, so it may
    // be released only after the last call through m_api, including the calls that close the theme
    // handles.
    HMODULE m_hThemeDll;
    // Held by value, so each wrapper has its own set of pointers. An entry may be called only once
    // it is known to be bound.
    CQVTPUxThemeBinding m_api;
    // The type is only declared in this header, so code that creates or deletes the renderer
    // belongs in a source file that sees its definition.
    CQVTPControlRenderer* m_pWinStateRenderer;

    // SetBindingOverride stores just the address, so the structure passed to it has to outlive
    // each wrapper construction that may read it. Passing NULL removes the override.
    static const CQVTPUxThemeBinding* s_pBindingOverride;

private:
    // A memberwise copy would leave two objects holding the same theme handles and module handle,
    // and both would then release them. Copying is therefore rejected at compile time.
    CQVTPWinXPThemeManager(const CQVTPWinXPThemeManager&) = delete;
    CQVTPWinXPThemeManager& operator=(const CQVTPWinXPThemeManager&) = delete;
};

// Component classes the painters receive; their own headers declare them.
class CQVTPBaseControlBar;
class CQVTPControlBar;
class CQVTPPopupMenu;
class CQVTPToolbarButton;
class CQVTPToolbarMenuButton;
class CQVTPToolBar;
class CQVTPBaseToolBar;
class CQVTPMiniFrameWnd;
class CQVTPCaptionButton;
class CQVTPStatusBar;
class CQVTPToolbarComboBoxButton;
class CQVTPToolbarEditBoxButton;
class CQVTPCaptionBar;
class CQVTPTabWnd;
class CQVTPBaseTabWnd;
class CQVTPHeaderCtrl;
class CQVTPTasksPane;
class CQVTPTasksGroup;
class CQVTPTask;
class CQVTPPropertySheet;
class CQVTPSlider;
class CQVTPItemList;
class CQVTPItemListCommand;
class CQVTPButton;
class CQVTPAutoHideButton;
class CQVTPCalculator;
class CQVTPEdit;
class CQVTPSpinButtonCtrl;
class CQVTPAppBarWnd;
class CQVTPPlannerView;
class CQVTPAppointment;
class CQVTPGridCtrl;
class CQVTPGridItem;
// Declared with struct and not class on purpose of matching: the Microsoft compiler encodes the
// keyword in decorated names, so it has to agree with the definition or the methods that take this
// type may fail to link.
struct CQVTPGridColors;
class CQVTPRibbonButton;
class CQVTPRibbonCategory;
class CQVTPRibbonCategoryScroll;
class CQVTPRibbonTab;
class CQVTPRibbonPanel;
class CQVTPRibbonLaunchButton;
class CQVTPRibbonPanelMenu;
class CQVTPRibbonPanelMenuBar;
class CQVTPRibbonRecentFilesItem;
class CQVTPRibbonEditCtrl;
class CQVTPRibbonCaptionButton;
class CQVTPRibbonButtonsGroup;
class CQVTPRibbonMainPanel;
class CQVTPRibbonLabel;
class CQVTPRibbonPaletteButton;
class CQVTPRibbonPaletteIcon;
class CQVTPRibbonContextCaption;
class CQVTPRibbonSlider;
class CQVTPRibbonProgressBar;
class CQVTPRibbonSeparator;
class CQVTPRibbonCheckBox;
class CQVTPRibbonRadioButton;
class CQVTPRibbonColorButton;
class CQVTPRibbonMinimizeButton;
class CQVTPBaseRibbonElement;
class CQVTPRibbonBar;
class CQVTPRibbonStatusBar;
class CQVTPRibbonCaptionBar;
class CQVTPToolTipCtrl;
class CQVTPScrollBar;
class CQVTPGroup;
class CQVTPSliderCtrl;
class CQVTPToolBarImages;
struct CQVTPTooltipSettings;
// Defined at the end of this header. The class uses it only by reference, so the declaration is
// sufficient up to there.
struct CQVTPMenuImageSize;

// Each group of virtual methods serves one family of components, which ask the installed instance
// for colours and sizes and call it to paint. Filling, bordering and text colour are mostly
// separate hooks that receive the same state flags, so a theme that changes one of them for some
// state has to look at its partners too. A method whose signature differs from the one here does
// not override it but hides it, and components keep calling the base version; marking overrides
// with the override keyword turns that into a compile error.
class CQVTPVisualManager : public CQVTPWinXPThemeManager
{
    // Creation through a CRuntimeClass needs a constructor callable without arguments, which the
    // default value of the constructor below provides. A derived theme needs its own
    // DECLARE_DYNCREATE and IMPLEMENT_DYNCREATE pair before it can be created that way.
    DECLARE_DYNCREATE(CQVTPVisualManager)

public:
    // Marked explicit because BOOL is an int: without it any integer would convert silently into a
    // temporary theme. Creation through the runtime class always uses the default, FALSE.
    explicit CQVTPVisualManager(BOOL bIsPrivate = FALSE);
    virtual ~CQVTPVisualManager();

    // ---- the instance ---------------------------------------------------------------------
    // The installed theme; created from the default class (or the base) on first use.
    static CQVTPVisualManager* GetInstance();
    // Takes a class and not an object. The class has to derive from CQVTPVisualManager and support
    // dynamic creation, since GetInstance builds the theme from it.
    static void SetDefaultManager(CRuntimeClass* pThemeClass);
    // Deletes the installed theme (with the flag only one GetInstance created).
    static void DestroyInstance(BOOL bOnlyIfAutoCreated = FALSE);
    static void BroadcastChange();
    static void ResetToolbars();
    static void RedrawAll();
    // Only reads the static member. Unlike GetInstance it never creates a theme, so it can be
    // called just to look at the setting.
    static CRuntimeClass* GetDefaultClass() { return qvtpVisualManagerClass; }

    // Called without an argument it switches the look on; switching it off needs an explicit
    // FALSE.
    void SetLook2000(BOOL bLook2000 = TRUE);
    BOOL IsLook2000() const { return Look2000; }
    BOOL IsWindowActive(CWnd* pWnd) const;
    CQVTPRibbonBar* GetFrameRibbonBar(CWnd* pWnd) const;

    // ---- theme-wide queries and refresh ---------------------------------------------------
    virtual BOOL IsWindowsThemingActive() const { return FALSE; }
    // Colours derived from the system colours are recomputed here, so a theme overrides this to
    // refresh its own. While the base constructor runs, a virtual call does not reach a derived
    // override, which is why the constructor uses UpdateBaseColors. A derived theme therefore has
    // to run its own refresh from its own constructor.
    virtual void OnUpdateSystemColors();
    virtual BOOL IsDarkTheme() const { return FALSE; }
    virtual BOOL IsFlatGradientLook() const { return TRUE; }
    virtual BOOL IsDwmCaptionEnabled();
    virtual BOOL IsOwnerDrawCaption() { return FALSE; }

    // ---- bars, menus, docking captions, status bar, toolbar controls ----------------------
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    // The clip rectangle is optional, so an override must test it for NULL before reading it. The
    // BOOL result lets the caller see whether the background was painted.
    virtual BOOL FillParentWindowBackground(CWnd* pWnd, CDC* pDC, LPRECT pRectClip = NULL);
    // The rectangle comes by reference: an implementation that deflates it also changes the
    // caller's variable. Work on a copy unless the caller is meant to see the smaller area.
    virtual void OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual void OnDrawMenuShadow(CDC* pDC, CRect& rectClient, CRect& rectExclude, int nDepth, int nMinBrightness,
                                  int nMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL);
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    virtual COLORREF GetImageEditorGridColor();
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    // Two rectangles because the buttons lie inside the caption. The colour is returned to the
    // caller, so an override has to supply one even if it paints the caption completely;
    // OnDrawDockingCaptionText has no colour parameter of its own.
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    virtual void OnDrawDockingCaptionText(CDC* pDC, CWnd* pBar, BOOL bActive, const CString& strTitle,
                                          CRect& rectCaption);
    virtual BOOL IsMiniFrameCaption3D(CQVTPMiniFrameWnd* pFrame) { return TRUE; }
    // The default of -1 stands for no particular image, as 0 could be a valid one. Default
    // arguments of virtual methods are taken from the static type of the pointer at the call, so a
    // different default in an override has no effect on calls made through this class.
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    virtual void OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                        BOOL bHighlight);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                           UINT nStyle);
    virtual COLORREF GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane);
    // Mirrors the parameter list of DrawThemeProgressWithText, with total before current in both.
    // Nothing in the signature rules out a total of 0, so an override that scales the bar has to
    // test it before dividing.
    virtual void OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal,
                                         long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                         COLORREF clrProgressText, BOOL bProgressText);
    virtual void OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox);
    virtual BOOL IsFrameCaptionFlat() { return FALSE; }
    // The drop button, the border, the item area and the text colour of a toolbar combo box are
    // four hooks that receive the same disabled, dropped and highlighted flags. They have to agree
    // on each combination, or for instance light text could end up on a light fill.
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                        BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton);
    virtual COLORREF GetComboboxTextColor(CQVTPToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bIsDropped,
                                          BOOL bIsHighlighted);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnDrawMenuResizeGripper(CDC* pDC, CRect rect, int nResizeFlags, COLORREF clr);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed, BOOL bIsDisabled);
    // Supplies a matching set in one call: a brush for the area, and through the references the
    // text colour and the colour behind the text. If clrBk and the brush differ, the text shows up
    // in a visible box. The brush is a raw handle, so it has to stay alive after the return.
    virtual HBRUSH GetToolbarEditColors(CQVTPToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk);
    virtual BOOL IsToolbarCtlColorThemed() { return FALSE; }

    // ---- buttons, menu items and images (state: 0 regular, 1 pressed, 2 highlighted) -----
    enum QVTP_BUTTON_STATE { ButtonsIsRegular = 0, ButtonsIsPressed = 1, ButtonsIsHighlighted = 2 };
    // The state is a plain int holding one of the enum values above. They are not bit flags:
    // pressed is 1 and highlighted is 2, so combining them gives 3, which no enum value covers.
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    // Takes the same state as OnFillButtonInterior, so fill and border can be chosen together; a
    // theme that draws its frame as part of the fill has to override this one as well to avoid a
    // second edge.
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                        int nFurther = 0);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    virtual BOOL IsHighlightWholeMenuItem() { return FALSE; }
    // Highlighted and disabled are independent flags and can both be TRUE, as when the selection
    // rests on a disabled item. An override has to decide which of them wins.
    virtual COLORREF GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual int GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                                 BOOL bIsRadio);
    virtual void OnDrawMenuItemSeparatorLine(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bLong,
                                             int nFurther = 0);
    // A query only: the base look answers FALSE, and a theme that draws flat menus has to override
    // this in addition to its painters.
    virtual BOOL IsMenuFlatLook() const { return FALSE; }
    // Menu-bar buttons show their text in capitals: by default wherever the look hides
    // menu prefixes.
    virtual BOOL IsMenuBarUpperCase() { return IsMenuTextPrefixHidden(); }
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual BOOL IsButtonStyleDefault(CQVTPToolbarButton* pButton, int state);
    // (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so this value can never be
    // mistaken for a real colour, not even for white, which is 0x00FFFFFF. A caller has to test
    // for it before handing the result to GDI.
    virtual COLORREF GetToolbarDisabledColor() const { return (COLORREF)-1; }
    virtual BOOL IsToolbarRoundShape(CQVTPToolBar* pToolBar) { return FALSE; }
    virtual BOOL IsAutoGrayscaleImages() { return FALSE; }
    // Returns the field ShadowImageFactor, so a theme can change the answer by setting the field
    // without overriding the method.
    virtual double GetSpareMetric() const { return ShadowImageFactor; }
    virtual COLORREF GetImageShadowBaseColor() const;

    // ---- secondary texts, message bar and outlook bar -------------------------------------
    virtual COLORREF GetDisabledTextColor();
    virtual COLORREF GetEditPromptColor();
    virtual int GetDockingCaptionExtraHeight() const { return 0; }
    virtual COLORREF GetCaptionGradientColor(BOOL bActive);
    virtual void OnDrawDockingScrollButton(CDC* pDC, CQVTPCaptionButton* pButton);
    virtual COLORREF GetCaptionBarTextColor(CQVTPCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    // The flags are the same, and in the same order, as those of OnDrawCaptionBarButtonBorder.
    // Changing the list in one of the two means changing it in the other and in the overrides of
    // both.
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    // clrBack is an input passed by value. Assigning to it inside an override has no effect on the
    // caller.
    virtual void OnDrawCaptionBarInfoArea(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bHighlighted,
                                          BOOL bPressed, COLORREF clrBack);
    virtual BOOL UseFlatCaptionMetrics() { return FALSE; }
    virtual int GetCaptionBarMargin() { return 4; }
    virtual BOOL IsMenuShadowAllowed() { return TRUE; }
    // Layout takes the height from here while OnDrawOutlookBarSplitter does the painting, so a
    // theme that wants a thicker splitter has to change both.
    virtual int GetOutlookBarSplitterHeight() { return 8; }
    // Two colours leave this method, one as the return value and one through clrText. An override
    // that sets only one of them leaves the caller with whatever clrText held before.
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter);
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame);

    // ---- tabs -----------------------------------------------------------------------------
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    // The tab window is passed as a pointer to const, so painters can read its state but not alter
    // it. The actual outlines come from the protected helpers at the end of the class:
    // DrawFlatTab, DrawRoundedTab and DrawClassicTab.
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                           const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd,
                                  COLORREF clrText);
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    virtual void OnDrawTabCloseButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bIsActive,
                                      BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawTabPinButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bPinned,
                                    BOOL bIsActive, BOOL bIsHighlighted, BOOL bIsPressed);
    // This hook and the next receive the tab window without const, unlike the tab painters around
    // them. An override has to repeat that exactly, as const on the pointed-to type is part of the
    // signature.
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    virtual void OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                        CQVTPBaseTabWnd* pWndTab);
    virtual void OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                  CBrush* pBrush, CPen* pPen);
    // The strip line, interrupted under the active tab by a small notch (strip rectangle and
    // height are the tab window's).
    virtual void OnDrawTabsBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectActiveTab);
    virtual COLORREF GetTabFrameColor(const CQVTPBaseTabWnd* pTabWnd);
    // The last two parameters are references to pointers, so the method redirects the caller's own
    // variables. The brushes they end up pointing at must live beyond the call; a brush local to
    // an override would already be destroyed when the caller uses it.
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual void OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, COLORREF clr,
                                       CPen* pPen);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual BOOL IsHighlightOneNoteTabs() const { return FALSE; }
    virtual BOOL IsTabHotTracking() const { return FALSE; }
    // The base look has no colour of its own for tab text, whichever tab is asked about, and says
    // so with the same marker as GetToolbarDisabledColor.
    virtual COLORREF GetTabTextColor(const CQVTPBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive)
    {
        return (COLORREF)-1;
    }
    virtual int GetTabButtonsOffset(const CQVTPBaseTabWnd* pTabWnd) { return 0; }
    virtual int GetTabHorzMargin(const CQVTPBaseTabWnd* pTabWnd) { return 2; }
    virtual COLORREF GetTabBackColor(const CQVTPBaseTabWnd* pTabWnd) const { return (COLORREF)-1; }
    // -1 cannot be a width, so it is distinguishable from 0, which is a valid request for no
    // border. A caller has to test for it before using the value in arithmetic, or the layout
    // would shift by one pixel the wrong way.
    virtual int GetMDITabsBordersSize() { return -1; }
    virtual BOOL IsMDITabsSeparatorVisible() { return TRUE; }
    virtual int GetDockingTabsBordersSize() { return -1; }
    virtual BOOL IsDockingTabHasBorder() { return TRUE; }
    virtual int GetDockingTabsStyle() { return 0; }
    virtual BOOL IsTabbedBarActiveHighlighted() { return FALSE; }
    // IsMenuBarUpperCase forwards here through a virtual call. A theme that returns TRUE therefore
    // also gets a menu bar in capitals, unless it overrides that method too.
    virtual BOOL IsMenuTextPrefixHidden() { return FALSE; }
    // NULL means there is no special font for the active tab, so callers must test the result. A
    // theme that does return one keeps the font object alive itself, as only a pointer is passed
    // on.
    virtual CFont* GetTabActiveTextFont(const CQVTPBaseTabWnd* pTabWnd) { return NULL; }
    // Height a tab strip adds to its tabs.
    virtual int GetTabExtraHeight(const CQVTPBaseTabWnd* pTabWnd) { return 0; }
    // -1 has the same role here as in GetMDITabsBordersSize: a marker to be tested for, not a
    // margin.
    virtual int GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bFlag) { return -1; }
    virtual BOOL IsTabColored(const CQVTPBaseTabWnd* pTabWnd, int iTab);

    // ---- frames, headers, lists, tasks pane and item lists --------------------------------
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    virtual void OnDrawMenuArrow(CDC* pDC, CRect rect, BOOL bHighlighted);
    // The size travels twice, through the reference and as the return value. Callers may read
    // either, so an override has to deliver the same numbers in both. GetPinSize, GetNcBtnSize and
    // the other queries that take a CSize& follow this pattern.
    virtual CSize GetButtonExtraBorder(CSize& size) const;
    virtual CSize GetCaptionButtonExtraBorder(CSize& size) const;
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                             CRect rectBorderSize);
    virtual COLORREF GetHeaderCtrlTextColor(CQVTPHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted)
    {
        return (COLORREF)-1;
    }
    // The header hooks take the control first and the DC second, while most painters in this class
    // start with the DC. An override copied from one of those with the usual order would be a new,
    // unrelated method that nobody calls.
    virtual void OnFillHeaderCtrlBackground(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp);
    virtual COLORREF OnFillListBoxItem(CDC* pDC, CWnd* pListBox, CRect rect);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    // Called without a DC as well, since pDC defaults to NULL. An override has to obtain and
    // release its own DC in that case. The base draws nothing and says so with FALSE.
    virtual BOOL OnDrawComboBoxFrame(CWnd* pComboBox, CDC* pDC = NULL) { return FALSE; }
    // Returns a raw brush handle that the caller can use after the method has returned, so it
    // should come from a brush the theme or the system keeps, not from a temporary CBrush.
    virtual HBRUSH GetListControlFillBrush(CWnd* pListCtrl);
    virtual COLORREF GetListControlTextColor(CWnd* pListCtrl);
    virtual COLORREF GetListControlMarkedColor(CWnd* pListCtrl);
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE)
    {
        return (COLORREF)-1;
    }
    // The answer here is 0xFF000000 while the two neighbouring tree queries answer 0xFFFFFFFF.
    // Both have a non-zero top byte and so are no RGB colours, but a comparison with (COLORREF)-1
    // does not recognise this one.
    virtual COLORREF GetTreeControlLineColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE)
    {
        return 0xFF000000;
    }
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE)
    {
        return (COLORREF)-1;
    }
    // The control may be NULL when the question is asked in general, so an override must not use
    // the pointer untested.
    virtual BOOL IsTreeControlOwnerDraw(CWnd* pTreeCtrl = NULL) { return FALSE; }
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void OnDrawTasksGroupIcon(CDC* pDC, CQVTPTasksGroup* pGroup, int nIconHOffset = 5,
                                      BOOL bIsHighlighted = FALSE, BOOL bIsSelected = FALSE,
                                      BOOL bCanCollapse = FALSE);
    // Empty in the base look: the interior of a group keeps whatever was painted underneath it, so
    // the pane background has to be filled before the groups are drawn.
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE) {}
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);
    // The const on nBorderSize concerns only the body of an implementation. It is not part of the
    // signature, so an override written without it still matches.
    virtual void OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited);
    virtual void OnDrawTasksPaneBorder(CDC* pDC, CRect& rect);
    virtual void OnDrawFocusRect(CDC* pDC, CRect& rect);
    virtual void OnFillPropSheetHeaderArea(CDC* pDC, CQVTPPropertySheet* pPropSheet, CRect rect,
                                           BOOL bFlag = FALSE);
    virtual void OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect, BOOL bFlag = FALSE);
    virtual void OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    // Reads the field, so a theme can adjust the button size simply by assigning
    // DockingCaptionButtonSize in its constructor.
    virtual int GetDockingCaptionButtonSize() { return DockingCaptionButtonSize; }
    // clrBack is a second result next to the return value. The caller's rectangle is passed by
    // reference too, so shrinking it here affects what the caller paints afterwards.
    virtual COLORREF OnFillItemListBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect, COLORREF& clrBack);
    virtual void OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList,
                                                CRect& rect, BOOL bHighlighted);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListDisabledTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListTextColor(CQVTPItemList* pList) { return (COLORREF)-1; }
    virtual COLORREF GetItemListCommandTextColor(CQVTPItemList* pList);
    // pOwner is only known as a CObject, and the two DWORD_PTR values have no type at all. An
    // override that needs the concrete control should test its runtime class, for example with
    // DYNAMIC_DOWNCAST, before using it.
    virtual int OnDrawItemListDropDownButton(CDC* pDC, CRect rect, CObject* pOwner, DWORD_PTR dwOwner1,
                                             DWORD_PTR dwOwner2, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted);
    virtual COLORREF OnDrawItemListPushButton(CDC* pDC, CRect rect, CObject* pOwner, BOOL bBarColors,
                                              DWORD_PTR dwOwner, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted);
    virtual COLORREF OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual void OnDrawDoubleFrame(CDC* pDC, CObject* pOwner, CRect rect);
    virtual void OnDrawSingleFrame(CDC* pDC, CObject* pOwner, CRect& rect);
    virtual void OnFillBarFaceArea(CDC* pDC, CObject* pOwner, CRect rect);
    virtual COLORREF OnFillInactiveCaptionArea(CDC* pDC, CRect rect);

    // ---- controls -------------------------------------------------------------------------
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                          CWnd* pCtrl);
    // pColors points to an array whose length is not passed. The implementation writes into the
    // caller's memory, so both sides have to agree on the number of entries; adding one means
    // enlarging the array in each caller first.
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual CSize GetCheckRadioDefaultSize(CSize& size);
    virtual void OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled);
    // Compared with OnDrawCheckBox this takes an int state in place of the checked flag and adds
    // the pressed flag. When passing the values on to DrawThemeCheckBox, mind that its order is
    // highlighted, state, enabled, pressed.
    virtual void OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                  BOOL bEnabled);
    // The order here is on, highlighted, pressed, enabled. The last argument is the enabled flag
    // and not a disabled one, unlike in many of the toolbar hooks above, so a flag taken over from
    // those has to be inverted.
    virtual void OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                   BOOL bEnabled);
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    // Receives only the window and no DC, so an implementation has to get a window DC itself and
    // release it again. A client DC would not do, as it is clipped to the client area and the
    // border lies outside that.
    virtual void OnDrawControlNCBorder(CWnd* pWndCtrl);
    virtual void OnDrawControlBorderNoTheme(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual void OnDrawControlNCBorderNoTheme(CWnd* pWndCtrl);
    // Asked with the pinned state because the two pin images may need different room. The result
    // has to fit what OnDrawPin paints for the same state.
    virtual CSize GetPinSize(CSize& size, BOOL bIsPinned);
    virtual void OnDrawPin(CDC* pDC, CRect& rect, BOOL bIsPinned, BOOL bIsHighlighted, BOOL bFurther1,
                           BOOL bFurther2, BOOL bIsDarkBackground);
    virtual BOOL IsAutoHideButtonsGrouped() { return FALSE; }
    virtual void OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton);
    // Position and border widths come as eight separate integers and not as rectangles: first the
    // four edges, then the four widths, both in the order left, top, right, bottom. A width of 0
    // allows one side to go without a line.
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton);
    virtual COLORREF GetAutoHideButtonBorderColor(CQVTPAutoHideButton* pButton);
    virtual int GetAutoHideButtonExtraSpace() { return 0; }
    virtual BOOL OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                        int state, CQVTPCalculator* pCalculator);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd);
    virtual COLORREF GetCalculatorDisplayTextColor() { return (COLORREF)-1; }
    // Returns a BOOL as well as a text colour through clrText, so an override that returns without
    // setting the colour leaves the caller's value in force.
    virtual BOOL OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText);
    virtual void OnDrawClearButton(CDC* pDC, CQVTPButton* pButton, CRect rect);
    virtual HBRUSH GetEditCtrlBackgroundBrush(CWnd* pEdit);
    virtual COLORREF GetEditCtrlTextColor(CWnd* pEdit);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CQVTPSpinButtonCtrl* pSpinCtrl);
    virtual void OnDrawAppBarBorder(CDC* pDC, CQVTPAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize);
    // The caption is a CString by value, while most painters take a const reference. An override
    // has to copy this form exactly to be called.
    virtual void OnDrawAppBarCaption(CDC* pDC, CQVTPAppBarWnd* pAppBarWnd, CRect rectCaption, CString strCaption);
    // The base answers FALSE and does not touch clrText, so the caller must have given it a usable
    // colour before the call and then draw the button itself.
    virtual BOOL OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText) { return FALSE; }
    // Answers FALSE even though the inherited DrawThemeComboDropButton could draw this with visual
    // styles. A theme that wants the native button overrides this and forwards to the wrapper,
    // returning its result so that the fallback still works.
    virtual BOOL OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled = FALSE, BOOL bIsDropped = FALSE,
                                            BOOL bIsHighlighted = FALSE)
    {
        return FALSE;
    }
    virtual BOOL OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner = NULL, BOOL bHighlighted = FALSE,
                                     BOOL bPressed = FALSE)
    {
        return FALSE;
    }
    virtual BOOL OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab);
    virtual BOOL OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState);
    virtual COLORREF GetTabTextColorEx(CQVTPBaseTabWnd* pTab);
    virtual void GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder);
    virtual COLORREF GetSmartDockingHighlightColor();
    virtual int GetSmartDockingTheme() { return 1; }

    // ---- spare element painters and window colours ----------------------------------------
    virtual void OnFillElementArea(CDC* pDC, CRect rect);
    virtual void OnDrawElementDoubleFrame(CDC* pDC, CRect rect);
    virtual void OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize);
    virtual COLORREF OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement);
    // The element is optional, and NULL asks for the general colour. An override must handle that
    // before looking at the object.
    virtual COLORREF GetElementTextColor(CObject* pElement = NULL);
    virtual COLORREF GetElementHotTextColor(CObject* pElement = NULL, BOOL bFlag = FALSE);
    virtual void OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual void OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual BOOL IsDockingCaptionThemed(CWnd* pBar) { return FALSE; }
    virtual COLORREF GetMenuSelectionColor(CObject* pOwner, BOOL bHighlighted);
    virtual COLORREF GetMenuSelectionBorderColor(CObject* pOwner, BOOL bHighlighted);
    virtual COLORREF GetStatusBarTextColor(CQVTPStatusBar* pStatusBar) { return (COLORREF)-1; }
    virtual HBRUSH GetWindowBackgroundBrush(CWnd* pWnd);
    virtual COLORREF GetWindowTextColor(CWnd* pWnd);
    virtual COLORREF GetHighlightedBackgroundColor(CWnd* pWnd) { return (COLORREF)-1; }
    virtual COLORREF GetHighlightedTextColor(CWnd* pWnd) { return (COLORREF)-1; }
    // A fixed mid grey with all three channels at 128, independent of the system colours. It
    // therefore does not change in OnUpdateSystemColors, and a dark theme has to override the
    // query if it needs more contrast.
    virtual COLORREF GetDividerColor(CWnd* pWnd) { return RGB(128, 128, 128); }
    virtual BOOL IsCaptionTextShadow(CWnd* pWnd) { return TRUE; }
    virtual void OnFillLightFaceArea(CDC* pDC, CObject* pOwner, CRect rect);

    // ---- planner --------------------------------------------------------------------------
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect, const CString& strText,
                                     COLORREF clrText, int nAlign, BOOL bHighlightBox);
    virtual void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea);
    // Delivers six colours at once, the return value and five references. An override should
    // assign all five on each path, because the caller's variables may be uninitialised.
    virtual COLORREF GetPlannerAppointmentColors(CQVTPPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                 DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrFrame1,
                                                 COLORREF& clrBorder1, COLORREF& clrBorder2, COLORREF& clrText);
    // 0xFF000000 marks the absence of a colour, so a caller has to test for it and not draw a
    // black bar: with the top byte dropped the value would be plain black.
    virtual COLORREF GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView, const CQVTPAppointment* pApp,
                                                        int nFurther1 = 0, int nFurther2 = 0)
    {
        return 0xFF000000;
    }
    virtual COLORREF GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours, BOOL bHourStart);
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect, COLORREF& clrLine);
    virtual void OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual DWORD GetPlannerDrawFlags() { return 0; }
    virtual int GetPlannerSeparatorWidth() { return 0; }
    // Reads a field, so assigning PlannerWorkingColor changes the answer without an override. The
    // counterpart PlannerNonWorkingColor has no such query in this class.
    virtual COLORREF GetPlannerWorkingHoursColor() { return PlannerWorkingColor; }
    virtual void OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag = FALSE);
    virtual void OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                            BOOL bSelected);
    virtual COLORREF GetPlannerSelectionColor(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerSeparatorColor(CQVTPPlannerView* pView);
    virtual void PreparePlannerColors(CQVTPPlannerView* pView, BOOL bFlag = FALSE);
    // Only stores the number. It neither repaints nor recomputes anything, so the caller sets it
    // before painting the view and again when the view changes.
    virtual void SetPlannerViewType(int nType) { PlannerViewType = nType; }

    // ---- grid -----------------------------------------------------------------------------
    virtual void OnFillGridBackground(CDC* pDC, CRect rect);
    virtual void OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox);
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnDrawGridSelectAllMarker(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, int nPadding,
                                           BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp, BOOL bPressed = FALSE);
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    virtual COLORREF OnDrawGridGroupUnderline(CDC* pDC, CRect rect);
    virtual COLORREF GetGridTreeLineColor();
    virtual void OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl);
    virtual COLORREF GetGridItemSortedColor(CQVTPGridCtrl* pCtrl);
    virtual void OnFillGridSelectionBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    // Tells whether group rows get a line; the drawing itself is in OnDrawGridGroupUnderline.
    // Answering FALSE here is the way to suppress it, so that caller and painter do not disagree.
    virtual BOOL IsGridGroupUnderline() const { return TRUE; }
    virtual void OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag);
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                          BOOL bActive, BOOL bFlag = FALSE);
    virtual BOOL OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1,
                                   int nFurther2);
    virtual BOOL OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridCaptionRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    // A reference cannot say that there is no brush, so an override must always have one to give.
    // It has to be a member or another long-lived object, because a reference to a local brush
    // would dangle.
    virtual CBrush& GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl);
    virtual void OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void GetGridConditionalColors(CQVTPGridCtrl* pCtrl, COLORREF& clrDataBar, COLORREF& clrScaleLow,
                                          COLORREF& clrScaleHigh);
    // Returns TRUE but writes nothing into the record, so the caller finds there what it had put
    // in before the call.
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors) { return TRUE; }
    virtual COLORREF OnDrawGridItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag = FALSE);
    virtual BOOL IsGridHeaderFlat() const { return FALSE; }
    virtual COLORREF GetGridGroupLineColor();
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot);
    // Fills a record, whereas GetGridPreviewColorSet fills an array. The 12 in the latter's
    // parameter is not enforced, since C++ treats it as a plain pointer; the caller has to provide
    // room for indices 0 to 11.
    virtual void GetGridPreviewColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors, COLORREF clrBase);
    // The twelve-colour preview set of a grid (the record above holds only its named part), from
    // the base colour (0xFF000000: none given, the window colour is taken).
    virtual void GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase);

    // ---- generic fills and state painters -------------------------------------------------
    virtual void OnFillSolidArea(CObject* pOwner, CDC* pDC, CRect& rect, COLORREF clr);
    virtual void OnFillSolidAreaByState(CObject* pOwner, CDC* pDC, DWORD_PTR dwFurther, CRect& rect,
                                        COLORREF clr1, COLORREF clr2, int nState);
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    // The item is typed as CObject, but the data needed to place the text is in a
    // CQVTPChildWindowPart, declared at the end of this header. Its runtime class information
    // allows a check before the cast.
    virtual void OnDrawChildWindowPart(CWnd* pWnd, CDC* pDC, CObject* pItem, const CString& strText, int nState);
    virtual COLORREF GetHotLightColor(BOOL bFlag);
    virtual void OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag = FALSE);
    virtual COLORREF OnFillWindowBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    virtual int OnDrawStateFrame(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateText(CDC* pDC, CObject* pItem, const CString& strText, CRect rect, int nState,
                                 COLORREF clr);
    // Returns an int, as do OnDrawStateFrame and OnFillStateArea, while the text, arrow and glyph
    // painters return nothing. An override has to supply a value on each path.
    virtual int OnDrawStateBorder(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateArrow(CDC* pDC, CObject* pItem, CObject* pOwner, CRect rect, int nDirection,
                                  COLORREF clr);
    virtual int OnFillStateArea(CDC* pDC, CObject* pItem, CRect rect, int nState, COLORREF clr);
    virtual void OnDrawStateGlyph(CDC* pDC, CObject* pItem, CRect rect, int nDirection, COLORREF clr);

    // ---- frames, dialogs and the non-client area ------------------------------------------
    virtual BOOL IsOwnerDrawNonClientArea() { return FALSE; }
    // An override that passes a region to SetWindowRgn gives up its ownership: after success the
    // system deletes the region, so the CRgn object has to be detached first.
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight);
    virtual void OnActivateApp(CWnd* pWnd, BOOL bActive) {}
    // FALSE leaves the non-client area to the caller's default handling. A theme that paints it
    // itself returns TRUE here, and should match that in IsOwnerDrawNonClientArea and
    // OnNcActivate, or the standard caption can flash through on activation.
    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw) { return FALSE; }
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive) { return FALSE; }
    virtual CSize GetNcBtnSize(CSize& size, BOOL bSmall);
    virtual BOOL OnUpdateNcButtons(CWnd* pWnd, const CObList& lstSysButtons, CRect rectCaption)
    {
        return FALSE;
    }
    virtual BOOL OnFillDialog(CDC* pDC, CWnd* pDlg, CRect rect);
    // As with the other queries returning CBrush&, the object has to outlive the call. Its colour
    // should match what OnFillDialog paints, because controls on the dialog may be backed with
    // this brush.
    virtual CBrush& GetDlgBackBrush(CWnd* pDlg);
    virtual void OnDrawDlgSizeBox(CDC* pDC, CWnd* pDlg, CRect rectSizeBox);
    virtual BOOL OnFillDlgBackstageBackground(CDC* pDC, CWnd* pDlg, CRect rect);
    virtual void OnFillAreaWithTopLine(CDC* pDC, CWnd* pWnd, CRect rect);
    // Gives the brush of the area as its result and the colour of the line through clrLine, the
    // two ingredients that OnFillAreaWithTopLine needs to paint in agreement with other users of
    // the query.
    virtual CBrush& GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine);
    virtual CFont& GetNcCaptionFont();
    virtual COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bFlag = FALSE);

    // ---- ribbon ---------------------------------------------------------------------------
    virtual BOOL GetRibbonStyleDefault() { return FALSE; }
    virtual BOOL IsRibbonCategoryOwnerDraw() { return FALSE; }
    // With two x values but a single y, the line is always horizontal.
    virtual COLORREF OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag = FALSE);
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual void OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    virtual void OnDrawRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton, CQVTPRibbonPanel* pPanel);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonContext(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect,
                                                        BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);
    // bDrawFrame is a reference and so a second result: an override can tell the caller whether a
    // frame is still wanted after the fill.
    virtual COLORREF OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem, BOOL& bDrawFrame);
    // Does nothing in the base look. Virtual methods occupy table slots in order of declaration,
    // so removing this one, or inserting another before it, means rebuilding all modules that
    // derive from or call this class.
    virtual void OnDrawRibbonSpare(DWORD_PTR v1, DWORD_PTR v2, DWORD_PTR v3, DWORD_PTR v4, DWORD_PTR v5,
                                   DWORD_PTR v6, DWORD_PTR v7, DWORD_PTR v8, DWORD_PTR v9, DWORD_PTR v10,
                                   DWORD_PTR v11, DWORD_PTR v12)
    {
    }
    virtual COLORREF GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditTextColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsDisabled);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem);
    virtual void OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect);
    virtual COLORREF OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonMenuButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText);
    virtual int GetRibbonQATButtonHeight() { return 0; }
    // NULL stands for no image of the theme's own, so the result has to be tested before drawing.
    // The same goes for the height of 0 given by GetRibbonQATButtonHeight, which is not a usable
    // size.
    virtual CQVTPToolBarImages* GetRibbonQATChevronImage() { return NULL; }
    virtual COLORREF GetRibbonEditDisabledTextColor(BOOL bDisabled);
    virtual COLORREF GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled);
    virtual COLORREF OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton);
    virtual COLORREF GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag = FALSE)
    {
        return (COLORREF)-1;
    }
    virtual void OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1 = FALSE,
                                    BOOL bFurther2 = FALSE);
    virtual void OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect);
    virtual void OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect);
    virtual void OnDrawRibbonLabel(CDC* pDC, CQVTPRibbonLabel* pLabel, CRect rect) {}
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton);
    virtual void OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect);
    virtual void OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton* pButton, CRect rectBorder);
    virtual COLORREF GetRibbonContextCategoryColor(int nColor);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    // Drawing on glass needs attention to alpha: ordinary GDI text leaves the alpha channel at
    // zero, so it blends into the frame. DrawTextOnGlass is the operation for that case.
    virtual void OnDrawRibbonContextCategoryTab(CDC* pDC, CQVTPRibbonCategory* pCategory, const CString& strLabel,
                                                CRect rect, BOOL bOnGlass, BOOL bLightText);
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                       BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill);
    virtual void OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                         BOOL bIsPressed, BOOL bIsDisabled);
    // In infinite mode there is no meaningful end position, so an override should not read
    // progress out of rectChunk while bInfiniteMode is TRUE.
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu* pMenu, CRect rect);
    virtual void OnFillRibbonMenuBarBackground(CDC* pDC, CQVTPRibbonPanelMenuBar* pMenuBar, CRect rect);
    // Ignores the popup and returns the same field as GetPopupMenuBorderSize. Assigning
    // PopupMenuBorderSize thus changes ordinary and ribbon popups alike; overriding only one of
    // the two queries separates them.
    virtual int GetRibbonPopupBorderSize(const CQVTPRibbonPanelMenu* pPopup) const { return PopupMenuBorderSize; }
    virtual void OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* pSeparator, CRect rect);
    virtual BOOL IsRibbonKeyTipsThemed() { return FALSE; }
    virtual void OnDrawRibbonKeyTip(CDC* pDC, CQVTPBaseRibbonElement* pElement, CRect rect, CString str);
    virtual void OnDrawRibbonCheckBoxOnList(CDC* pDC, CQVTPRibbonCheckBox* pCheckBox, CRect rect,
                                            BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual void OnDrawRibbonRadioButtonOnList(CDC* pDC, CQVTPRibbonRadioButton* pRadio, CRect rect,
                                               BOOL bIsSelected = FALSE, BOOL bHighlighted = FALSE);
    virtual COLORREF GetRibbonButtonTextColor(CQVTPRibbonButton* pButton);
    virtual COLORREF GetRibbonMainPanelTextColor(CObject* pOwner = NULL);
    // The separate flags for the top and bottom edge let a caller stack colour boxes in a column
    // without a line between them: the first draws its top, the last its bottom and those in the
    // middle neither.
    virtual void OnDrawRibbonColorPaletteBox(CDC* pDC, CQVTPRibbonColorButton* pColorButton,
                                             CQVTPRibbonPaletteIcon* pIcon, COLORREF color, CRect rect,
                                             BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                             BOOL bIsChecked, BOOL bIsDisabled);
    virtual int GetRibbonCategoryIndent(CQVTPRibbonCategory* pCategory);
    virtual int GetRibbonTabTopMargin() { return 3; }
    virtual BOOL IsRibbonPanelBorderFlat() { return FALSE; }
    virtual BOOL IsRibbonBlackStyle() { return FALSE; }
    virtual void OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton, BOOL bRibbonIsMinimized);
    virtual CSize GetRibbonMinimizeButtonSize(CSize& size);
    virtual int GetRibbonButtonsGroupMargin() { return 0; }
    virtual BOOL IsRibbonPanelSeparatorHidden() { return FALSE; }
    virtual void OnDrawRibbonPanelSeparator(CDC* pDC, CRect rect) {}
    // BOOL is a typedef of int, so an override declared with BOOL matches this signature as well.
    virtual int IsRibbonPanelCaptionTop() { return 1; }
    virtual void OnDrawRibbonQATSeparator(CDC* pDC, CRect rect);
    virtual BOOL IsRibbonSmallCaption() { return FALSE; }
    virtual COLORREF GetStaticTextDefaultColor();
    virtual BOOL IsRibbonBackstageFlat() { return TRUE; }
    virtual BOOL IsRibbonButtonSimplified() { return FALSE; }
    // Stores a colour, despite what the method name suggests, and triggers no repaint. The value
    // takes effect the next time something reads RibbonMainButtonColor.
    virtual void SetRibbonMainButtonMode(COLORREF clr) { RibbonMainButtonColor = clr; }
    virtual void OnDrawRibbonBackstageTopLine(CDC* pDC, CObject* pOwner, CRect rect) {}
    virtual void OnDrawRibbonDropDownArrow(CDC* pDC, CQVTPRibbonButton* pButton, int nGlyph, CRect& rect);
    virtual void OnDrawRibbonPinButton(CDC* pDC, CRect rect, BOOL bPinned = FALSE, BOOL bHighlighted = FALSE) {}
    // The colour defaults to the marker value that no RGB() can produce, so an implementation has
    // to replace it with a real text colour before drawing. The glow is off at its default size of
    // 0.
    virtual int DrawTextOnGlass(CDC* pDC, CString strText, CRect rect, DWORD dwFlags, int nGlowSize = 0,
                                COLORREF clrText = (COLORREF)-1);

    // ---- tooltips, scroll bar, push button, static, group box, list box, slider, menus ----
    virtual BOOL OnFillMDIClientArea(CDC* pDC, CRect rectClient) { return FALSE; }
    virtual BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType = (UINT)-1);
    // Text and line colour go back through references, as the tooltip draws its text after the
    // fill. An override sets both for the background it has just painted.
    virtual void OnFillToolTip(CDC* pDC, CQVTPToolTipCtrl* pToolTip, CRect rect, COLORREF& clrText,
                               COLORREF& clrLine);
    // One operation answers both: the extra size of a tooltip window; themes read it as
    // the tooltip border colour query too.
    virtual CSize GetToolTipExtraSize(CSize& size, CWnd* pToolTip);
    // Goes together with the three OnScrollBar painters below, which are empty here. A theme that
    // answers TRUE has to override them as well, or the thumb, the buttons and the track stay
    // unpainted.
    virtual BOOL IsOwnerDrawScrollBar() const { return FALSE; }
    virtual void OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                      BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
    {
    }
    virtual void OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                       BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
    {
    }
    virtual void OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
    {
    }
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
    {
        return FALSE;
    }
    virtual BOOL IsDefaultButtonBold(CQVTPButton* pButton) { return TRUE; }
    virtual COLORREF GetStaticTextColor(CWnd* pWnd, BOOL bFlag);
    virtual void OnDrawGroup(CDC* pDC, CQVTPGroup* pGroup, CRect rect, const CString& strName);
    // The same pairing as with the scroll bar: answering TRUE without overriding
    // OnDrawListBoxFrame, which is empty here, leaves the list box without a frame.
    virtual BOOL IsOwnerDrawListBoxFrame(CWnd* pWnd) { return FALSE; }
    virtual void OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag = FALSE) {}
    virtual void OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                         BOOL bDrawOnGlass);
    // The DC comes with a glass flag in all three slider painters. The thumb takes bLeftTop and
    // bRightBottom separately, so that both can be set or both be clear as well as just one.
    virtual void OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                       BOOL bRightBottom, BOOL bDrawOnGlass);
    virtual void OnDrawSliderTics(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bFurther, BOOL bVert,
                                  BOOL bLeftFlag, BOOL bDrawOnGlass);
    // The regular and the selected icon form pairs with consecutive identifiers: 17114 and 17115
    // for the large size, 17110 and 17111 for the small one. Replacing one of them calls for its
    // partner in GetPropertySheetListIconSelected too.
    virtual UINT GetPropertySheetListIcon(BOOL bLarge) { return bLarge ? 17114 : 17110; }
    virtual UINT GetPropertySheetListIconSelected(BOOL bLarge) { return bLarge ? 17115 : 17111; }
    virtual int GetMenuImageMargin() const { return 2; }
    virtual COLORREF GetShadowWindowColor() { return ShadowWindowColor; }
    // Chooses between two fields by the activation state, so a theme needs to set both colours; a
    // window switches from one to the other when it loses activation.
    virtual COLORREF GetShadowColor(BOOL bActive) { return bActive ? ShadowColorActive : ShadowColorInactive; }
    // Works on the record supplied by the caller, and the reference it returns allows the call to
    // be used directly in an expression. An override must not return a local record.
    virtual CQVTPMenuImageSize& GetMenuItemImageSize(CQVTPMenuImageSize& size);
    virtual BOOL IsShowMenuImagesFrame() { return TRUE; }
    virtual BOOL IsToolbarCustomizeDialogFlat() { return TRUE; }
    virtual int GetCustomizeButtonSize() { return 2; }
    virtual BOOL IsEmbossDisabledImage() const { return TRUE; }
    // Reads the switch MenuShadowOn, whereas IsMenuShadowAllowed is a fixed answer of the look.
    // They are separate questions, and changing the field does not affect the other one.
    virtual BOOL IsMenuShadowOn() const { return MenuShadowOn; }
    virtual int GetPopupMenuBorderSize() const { return PopupMenuBorderSize; }
    // Determines the room for the button that OnDrawShowAllMenuItems paints, so a theme that draws
    // a taller one has to override both.
    virtual int GetShowAllMenuItemsButtonHeight(int nFurther = 0);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state);
    virtual BOOL IsButtonFocusVisible() { return TRUE; }

    // ---- members ----------------------------------------------------------------------
    BOOL Look2000;
    // These settings are public so that themes and the application can assign them directly. The
    // base constructor has finished before the body of a derived constructor starts, so values a
    // theme assigns there replace the base defaults.
    int MenuShadowDepth;
    BOOL FlatBorderLook;
    BOOL ImageShadows;
    BOOL EmbossDisabledImages;
    BOOL ToolbarPaintFlag;
    BOOL FillCheckedOutsideMenus;
    // Checked items of popup menus carry the marked style bit, which the border painter reads.
    BOOL MarkCheckedMenuItems;
    BOOL MenuButtonFlag;
    BOOL IsPrivate;
    // Tasks pane defaults, used where the pane's own value is -1.
    int TasksPaneVertMargin, TasksPaneHorzMargin, TasksGroupSpacing, TasksGroupCaptionHeight,
        TasksGroupCaptionHorzOffset, TasksGroupCaptionVertOffset, TasksSpacingA, TasksSpacingB,
        TasksSpacingC, TasksIconTextGap, TasksLastA, TasksLastB;
    COLORREF ReportRowHighlightColor;
    BOOL MenuShadowOn;
    int PopupMenuBorderSize;
    BOOL FillTabs;
    BOOL Tab3DEdge;
    int DockingCaptionButtonSize;
    COLORREF ShadowWindowColor, ShadowColorActive, ShadowColorInactive;
    COLORREF PlannerWorkingColor;
    COLORREF PlannerNonWorkingColor;
    // A CBrush deletes its GDI brush when it is destroyed, but it cannot take a second one while
    // it holds a first. Code that rebuilds the pattern on a colour change has to call DeleteObject
    // before creating the new brush, or the old handle leaks.
    CBrush PlannerPatternBrush;
    CBrush BarShadowBrush;
    int PlannerColorStateA, PlannerColorStateB;
    int PlannerViewType;
    int RibbonValueA, RibbonValueB;
    COLORREF MenuSelectionColor, MenuSelectionTextColor, MenuSelectionColorLight, MenuSelectionTextColorLight;
    // Written by SetRibbonMainButtonMode.
    COLORREF RibbonMainButtonColor;
    // How far the ribbon moves the application button's image from the button's centre.
    CPoint MainButtonImageOffset = CPoint(0, 0);
    BOOL FlatRibbonTabs;
    int DrawingTabIndex;
    int ThemeValue;
    double ShadowImageFactor;
    // Keyed by window handle. Windows reuses handle values, so an entry left behind by a destroyed
    // window could later answer for an unrelated one. Use Lookup to read, since operator[] inserts
    // an entry for a handle that is missing.
    CMap<HWND, HWND, BOOL, BOOL> ActiveStates;
    // Created by GetInstance rather than by the application.
    BOOL IsAutoCreated;

    // The single installed theme. DestroyInstance deletes the object, so a pointer obtained
    // earlier from GetInstance must not be kept across a theme change; ask again for each use.
    static CQVTPVisualManager* qvtpVisualManager;
    // Points to static class information, which nobody owns or deletes. It decides what
    // GetInstance creates next and does not alter a theme already installed.
    static CRuntimeClass* qvtpVisualManagerClass;

protected:
    // The refresh the constructor runs: this class's own, never a derived theme's.
    void UpdateBaseColors();
    // The tab shapes of OnDrawTab: flat trapezoid, rounded, and the classic and one-note ones.
    CRect DrawFlatTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    // Hands back a rectangle, as DrawFlatTab does, while DrawClassicTab below reports a BOOL and
    // can adjust its rectTab through the reference. OnDrawTab therefore cannot treat the three
    // helpers alike.
    CRect DrawRoundedTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    BOOL DrawClassicTab(CDC* pDC, CRect& rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    // Plain GDI or, while drawing on glass, the draw manager's alpha-safe rectangles.
    void Frame3D(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Plain GDI fills write zero into the alpha channel, which makes them look transparent on a
    // glass frame. Painters that may run there should go through this helper and not call
    // FillSolidRect or FillRect directly.
    void FillRectSafe(CDC* pDC, const CRect& rect, COLORREF clr);
};

// The record filled by GetMenuItemImageSize: margins around a menu item's image.
struct CQVTPMenuImageSize
{
    // The order is that of a RECT, but the values are widths and not coordinates. There is no
    // constructor, so a local record starts with undefined contents and all four have to be
    // written before use.
    int m_nLeft, m_nTop, m_nRight, m_nBottom;
};

// The part of a child window that OnDrawChildWindowPart labels: the part's rectangle, the
// rectangle being painted (nothing is drawn when the text does not reach it) and the
// caller's text format flags.
class CQVTPChildWindowPart : public CObject
{
    // Provides runtime type checks only, which is enough for a caller that builds the object
    // itself and passes it as a CObject pointer. It cannot be created through its runtime class.
    DECLARE_DYNAMIC(CQVTPChildWindowPart)
public:
    CRect m_rect;
    CRect m_rectClip;
    // Zero equals DT_LEFT combined with DT_TOP, so a part whose creator sets no flags is aligned
    // to the top left corner.
    UINT m_uiFormat = 0;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER_H
