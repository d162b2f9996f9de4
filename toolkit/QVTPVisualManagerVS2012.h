// The VS2012 look: flat, in three styles (0 light, 1 dark, 2 blue). Each colour refresh
// first writes the six global bar colours, which every toolkit component reads, then
// derives its own colours, and those of the layers below it, from the bar colours and one
// accent colour. The VS2013 and Office 2013 looks derive from it.
//
// Low colour or high contrast: the refresh stops after the VS2010 one, whose bar colours
// then hold.
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGERVS2012_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGERVS2012_H

#include "QVTPVisualManagerVS2010.h"

// One theme object answers the toolkit's questions and paints its parts. Statics hold what the
// user chose, such as style, accent and frame colours, while the members at the end hold one
// instance's derived colours and brushes. Control runs from the statics through
// OnUpdateSystemColors into those members, and the painters and colour getters then serve whatever
// control asks. A changed static therefore shows nowhere in the derived members until a refresh
// has run. Answers that test IsFullColor step back together when it fails; the constant ones do
// not.
class CQVTPVisualManagerVS2012 : public CQVTPVisualManagerVS2010
{
    // MFC can create the object from its runtime class alone, which is how a look can be chosen by
    // class. The macro needs a default constructor and a matching IMPLEMENT_DYNCREATE in one
    // source file.
    DECLARE_DYNCREATE(CQVTPVisualManagerVS2012)
public:
    // It takes no style argument, because dynamic creation cannot pass one. The style is read from
    // the static Style instead, so that has to be set before the colours are worked out, or
    // changed later through SetStyle.
    CQVTPVisualManagerVS2012();
    // Virtual, so deleting the theme through a base pointer also runs this class's part. The
    // CBrush members free their GDI handles themselves once the destructor body has ended.
    virtual ~CQVTPVisualManagerVS2012();

    // ---- statics, shared by every instance and the derived looks -------------------------
    // 0 light, 1 dark, 2 blue; stored unchecked.
    static int Style;
    // Index into the accent table; -1 leaves AccentColor as it is.
    static int AccentChoice;
    // With AccentChoice at -1 this value is kept, so a custom accent needs both: the colour here
    // and -1 there. Assigning it is a plain store; the derived shades keep their old values until
    // the next refresh.
    static COLORREF AccentColor;
    // Optional frame border/caption colour and caption text colours; -1 = not set.
    static COLORREF FrameAccentColor;
    // The unset mark -1 becomes 0xFFFFFFFF as a COLORREF. RGB leaves the top byte at zero, so no
    // RGB colour can equal it. Test against -1 and not against 0, since 0 is black and a valid
    // choice.
    static COLORREF FrameTextColor;
    // Separate from FrameTextColor, so either text colour can be set while the other stays at -1.
    static COLORREF InactiveFrameTextColor;
    // Being static, it is shared by this look and those derived from it: setting it for one sets
    // it for them all.
    static BOOL AutoGrayscaleImages;

    // Stores the style and refreshes the running theme when it is this look (no repaint).
    static void SetStyle(int nStyle);
    // The accent table: 1 brown ... 9 teal; 0 and any other value blue.
    static COLORREF AccentColorFromChoice(int nChoice);

    // ---- frames, captions and docking panes ---------------------------------------------------
    // The theme owns the non-client area of toolkit frames and dialogs: a flat caption with its
    // own buttons and a one-pixel border, StrongAccentColor while the frame is active.
    // New operations (before UpdateAccentColors in the table): one caption button, the caption
    // text, the whole caption, and the face of an auto-hide button.
    virtual void DrawNcBtn(CDC* pDC, const CRect& rect, UINT nCommand, int nState, BOOL bSmall, BOOL bEnabled,
                           BOOL bMaximized, BOOL bActive);
    // The rectangle is a copy, so an override may trim or shift it for right-to-left text without
    // disturbing the caller's layout.
    virtual void DrawNcText(CDC* pDC, CRect rect, const CString& strText, BOOL bActive, BOOL bIsRTL);
    // Title, icon, style words, button list and border size all arrive as arguments, and the list
    // has the same type that OnNcPaint receives. It is const, so drawing must not add, remove or
    // reorder buttons.
    virtual void DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                               const CString& strTitle, HICON hIcon, BOOL bActive, const CObList& lstSysButtons,
                               CSize szBorder);
    // Only the face belongs here. The edge is OnDrawAutoHideButtonBorder's and the text colour
    // GetAutoHideButtonTextColor's, so a derived look that changes the face has to check that its
    // text still reads on it.
    virtual void OnFillAutoHideButtonFace(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton);

    // Tied to IsFullColor, as are IsOwnerDrawScrollBar and IsToolbarCtlColorThemed. When it fails
    // the theme gives up its claim to the frame, scroll bars and toolbar edit colours in one go,
    // which avoids a half-themed window.
    virtual BOOL IsOwnerDrawNonClientArea() { return IsFullColor(); }
    // Constant, unlike the answer above: it stays TRUE even when IsFullColor fails. Code that
    // needs to know whether the theme paints the frame must ask IsOwnerDrawNonClientArea as well.
    virtual BOOL IsOwnerDrawCaption() { return TRUE; }
    virtual BOOL IsFrameCaptionFlat() { return TRUE; }
    // The caption is the theme's own flat drawing, so a caption drawn by the desktop window
    // manager would compete with it for the same area.
    virtual BOOL IsDwmCaptionEnabled() { return FALSE; }
    // The frame is not looked at, so every mini frame gets the same flat answer. The parameter
    // name is commented out to avoid an unused-parameter warning.
    virtual BOOL IsMiniFrameCaption3D(CQVTPMiniFrameWnd* /*pFrame*/) { return FALSE; }
    virtual BOOL IsTabbedBarActiveHighlighted() { return TRUE; }
    // A CSize goes back both through the reference and as the result, the shape
    // GetButtonExtraBorder has too. Callers may use either one, so an override must give both the
    // same value.
    virtual CSize GetNcBtnSize(CSize& size, BOOL bSmall);
    // A reference cannot say that there is no font, so a valid CFont has to exist whenever this is
    // called. It must also outlive the call, which rules out a local object.
    virtual CFont& GetNcCaptionFont();
    // C++ takes a default argument from the static type of the call, not from the override that
    // runs. An override in a derived look should therefore repeat FALSE, or the same call would
    // mean different things through different pointers.
    virtual COLORREF GetNcCaptionTextColor(BOOL bActive, BOOL bFlag = FALSE);
    virtual int GetAutoHideButtonExtraSpace() { return 8; }
    virtual COLORREF GetAutoHideButtonTextColor(CQVTPAutoHideButton* pButton);
    virtual int GetSmartDockingTheme();

    virtual BOOL OnNcPaint(CWnd* pWnd, const CObList& lstSysButtons, CRect rectRedraw);
    // The border and caption colour depend on activity, as GetFrameColor shows, so a change of
    // activation has to reach the theme. Without it a frame would keep the colour of its former
    // state until something else repainted it.
    virtual BOOL OnNcActivate(CWnd* pWnd, BOOL bActive);
    // This concerns the whole application gaining or losing activation, while OnNcActivate
    // concerns one window. It has no result, so it cannot tell the caller to skip other handling.
    virtual void OnActivateApp(CWnd* pWnd, BOOL bActive);
    virtual BOOL OnSetWindowRegion(CWnd* pWnd, int nWidth, int nHeight);

    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    // The rectangle is passed by reference here, whereas OnFillDockingCaption takes copies. An
    // override that shrinks it to fit the text changes the caller's rectangle too.
    virtual void OnDrawDockingCaptionText(CDC* pDC, CWnd* pBar, BOOL bActive, const CString& strTitle,
                                          CRect& rectCaption);
    // The default -1 stands for a call that names no image. Zero would be a poor mark for that,
    // since image numbers can start there.
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    // The fourth argument is whether the pane is active.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bActive,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    virtual void OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                            int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom,
                                            CQVTPAutoHideButton* pButton);
    // The points leave through a pointer to a pointer, so the array is chosen inside the method,
    // and the int result is the only other thing that goes back. Any change to how the array is
    // obtained must be matched where it is released.
    virtual int BuildTabShapePoints(CRect rect, UINT nAlign, POINT** ppPoints);
    virtual void OnFillMainWindowBackground(CDC* pDC, CRect rect, CWnd* pWnd);
    virtual BOOL OnFillMDIClientArea(CDC* pDC, CRect rectClient);
    // The last argument is pointer-sized, so it can carry a pointer in a 64-bit build; storing it
    // in a DWORD would cut off the upper half. The rectangle is a reference, so changes to it
    // reach the caller.
    virtual void OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther);
    // The override keyword makes the compiler check this signature against the base. The other
    // declarations lack it: if a parameter type of one drifts from the base, it quietly becomes a
    // new virtual, and calls through a base pointer no longer reach it.
    virtual void OnDrawSplitterBorder(CDC* pDC, CQVTPSlider* pSplitterWnd, CRect rect,
                                      BOOL bFlag = FALSE) override;

    // The frame border and caption frame colour: StrongAccentColor while active.
    COLORREF GetFrameColor(BOOL bActive) const;

    // ---- refresh -------------------------------------------------------------------------
    virtual void OnUpdateSystemColors();
    // Bar colours have to be final before UpdateAccentColors runs, because that step derives from
    // them. In the opposite order, a switch from light to dark would mix dark bars with shades
    // taken from the light ones.
    virtual void SetupBarGradientColors();
    // The accent shades and every colour derived from the bar colours (a new virtual: the
    // VS2013 and Office 2013 looks replace it).
    virtual void UpdateAccentColors();

    // ---- answers ----------------------------------------------------------------------------
    virtual BOOL IsDarkTheme() const { return Style == 1; }
    // A virtual answer rather than direct use of a field, so a derived look can replace the colour
    // for callers that hold only a base pointer.
    virtual COLORREF GetDisabledTextColor();
    virtual COLORREF GetEditPromptColor();
    // Two results come from one call, the brush as the return value and the line colour through
    // clrLine. The brush is a reference, so it must belong to something that outlives the call,
    // and the caller must not delete it.
    virtual CBrush& GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine);
    virtual CSize GetButtonExtraBorder(CSize& size) const
    {
        // The incoming value is overwritten, not added to: a caller that passes (3, 3) gets (0, 0)
        // both in its variable and as the result. Flat buttons thus gain no extra margin.
        size = CSize(0, 0);
        return size;
    }
    virtual int GetMDITabsBordersSize() { return 4; }

    // ---- bars, menus and toolbars (in part) -------------------------------------------------
    virtual BOOL IsAutoGrayscaleImages();
    // This and the upper-case answer below do not depend on IsFullColor or on Style, so they hold
    // in all three styles.
    virtual BOOL IsMenuTextPrefixHidden() { return TRUE; }
    virtual BOOL IsMenuBarUpperCase() { return TRUE; }
    // The flags run disabled, dropped, highlighted, as in the three combo box painters further
    // down. All are BOOL, so swapping two still compiles and merely picks the wrong colour.
    virtual COLORREF GetComboboxTextColor(CQVTPToolbarComboBoxButton* pButton, BOOL bDisabled, BOOL bIsDropped,
                                          BOOL bIsHighlighted);
    // Here highlighted comes before disabled, the reverse of the combo box methods. Check the
    // order when copying a call from one to the other.
    virtual COLORREF GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted, BOOL bDisabled);
    virtual COLORREF GetStatusBarTextColor(CQVTPStatusBar* pStatusBar);
    virtual COLORREF GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane);
    virtual void OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle);
    // There is one y for both ends, so this draws horizontal lines only; a vertical separator
    // needs another method.
    virtual COLORREF OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag = FALSE);
    // The button may be left out, and pButton is then NULL. An implementation must test it before
    // reading any state from it.
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                        BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    // This returns the three things a control colour request needs: text colour, background colour
    // and brush. The background colour should match the brush, because Windows paints behind the
    // characters with the one and fills the rest with the other; a mismatch shows as boxes around
    // the text. The brush handle must stay valid after the return.
    virtual HBRUSH GetToolbarEditColors(CQVTPToolbarButton* pButton, COLORREF& clrText, COLORREF& clrBk);
    // The edit boxes and combo boxes of toolbars (and a combo box's dropped list) take the
    // look's edit colours, not the system's window colours.
    virtual BOOL IsToolbarCtlColorThemed() { return IsFullColor(); }
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    // Glass, status bars (plain and ribbon), the flat backstage, rebar, colour bar and
    // calculator, calendar, popup menu, message bar, toolbox, outlook pane, dialog-hosted bars,
    // menu bar, toolbar (framed when docked with a customize button in the blue style) and
    // other bars.
    virtual void OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                                     BOOL bNCArea = FALSE);
    // Border, interior and text of a toolbar button are three calls with the same state value:
    // this one, OnFillButtonInterior and GetToolbarButtonTextColor. If one of them treats a state
    // differently, the text can end up unreadable on its fill.
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    virtual int GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted);
    virtual COLORREF OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted);
    // One method serves both marks, with bIsRadio choosing between them, so a change to the
    // highlight colours has to suit both.
    virtual void OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, BOOL bHighlight,
                                 BOOL bIsRadio);
    virtual void OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                        BOOL bIsPressed, BOOL bIsDisabled);
    virtual void OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state);
    // The method returns void, so the text colour that suits the fill goes back through clrText.
    // An override must set it on each path, or the caller draws with whatever the variable held
    // before.
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    // Two colours go back, one as the result and one through clrText, and the rectangle is a
    // reference as well. An override has to settle all three.
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    virtual void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame);
    virtual void OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea);
    // bSpecial has to match the value given to OnDrawTasksGroupAreaBorder for the same group, or
    // the interior of one kind would sit inside the border of the other.
    virtual void OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial = FALSE);
    virtual void OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial = FALSE, BOOL bNoTitle = FALSE);

    // ---- bars, menus and toolbars (the rest) ----------------------------------------------------
    virtual void OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz);
    // The fill for the state that OnDrawButtonBorder and GetToolbarButtonTextColor also receive.
    // It covers the rectangle, so it has to come before the image and text.
    virtual void OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect);
    virtual void OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive);
    virtual int GetShowAllMenuItemsButtonHeight(int nFurther = 0);
    // An edit box has no dropped state, so the second flag here is highlighted, where
    // OnDrawComboBorder has dropped. A call copied between them shifts the meaning without a
    // compile error.
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual COLORREF GetCaptionBarTextColor(CQVTPCaptionBar* pBar);
    virtual void OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect);
    virtual void OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                        BOOL bFlatBorder);
    // -1 (and no fill) for a disabled button, else the text colour on the fill.
    virtual COLORREF OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                            BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                            BOOL bIsSysButton);
    // The flags are those of OnFillCaptionBarButton in the same order, so one set of values serves
    // both calls. That method leaves a disabled button unfilled, so a border drawn here for that
    // state would stand on the bar itself.
    virtual void OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                              BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                              BOOL bIsSysButton);
    virtual void OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted = FALSE,
                                         BOOL bIsSelected = FALSE, BOOL bCanCollapse = FALSE);
    virtual void OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted = FALSE,
                            BOOL bIsSelected = FALSE);

    // ---- tabs ---------------------------------------------------------------------------------
    virtual int GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bFlag);
    // The result is a pointer, unlike the reference from GetNcCaptionFont, so it is able to say
    // that there is no special font. Callers should be ready for NULL.
    virtual CFont* GetTabActiveTextFont(const CQVTPBaseTabWnd* pTabWnd);
    virtual BOOL IsTabColored(const CQVTPBaseTabWnd* pTabWnd, int iTab);
    // Eight results go back: six colours and two brush pointers. The pointers are themselves
    // references, so an override can aim them at other brushes. Those must outlive the drawing,
    // which a CBrush local to the override would not.
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual COLORREF GetTabTextColorEx(CQVTPBaseTabWnd* pTab);
    // The result is the value 0xFFFFFFFF, meaning that the theme names no colour. It is not a
    // colour to draw with, so callers have to test for it and fall back to another source.
    virtual COLORREF GetTabBackColor(const CQVTPBaseTabWnd* /*pTabWnd*/) const { return (COLORREF)-1; }
    virtual COLORREF GetTabTextColor(const CQVTPBaseTabWnd* /*pTabWnd*/, int /*iTab*/, BOOL /*bIsActive*/)
    {
        // The tab and its active state are ignored, so active and inactive tabs get the same
        // answer: no colour from here. OnDrawTabContent receives its text colour as an argument
        // instead.
        return (COLORREF)-1;
    }
    virtual void OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                  CBrush* pBrush, CPen* pPen);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, COLORREF clr,
                                       CPen* pPen);
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    // The text colour is already settled when this is called, so the content painter should use
    // clrText rather than choose again. Otherwise text and tab face could follow different rules.
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd,
                                  COLORREF clrText);
    // State 1 pressed (the cursor on the button), 2 hot.
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    virtual void OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab);
    // The rectangle is a reference: an override that insets it after drawing the frame changes the
    // area the caller goes on to use.
    virtual BOOL OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState);
    // The interface passes the tab window: its pressed tab, else its hot tab, chooses the fill.
    virtual BOOL OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab);

    // ---- controls of the dialogs ------------------------------------------------------------
    virtual BOOL IsButtonFocusVisible() { return FALSE; }
    // The method is const, so IsFullColor must be callable on a const object; making that one
    // non-const would break the build here. When it is TRUE, the three OnScrollBar painters below
    // have to cover the whole bar between them.
    virtual BOOL IsOwnerDrawScrollBar() const { return IsFullColor(); }
    // Goes with GetWindowTextColor, as GetEditCtrlBackgroundBrush goes with GetEditCtrlTextColor.
    // Change the two halves of a pair together, or dark text may land on a dark fill.
    virtual HBRUSH GetWindowBackgroundBrush(CWnd* pWnd);
    virtual COLORREF GetWindowTextColor(CWnd* pWnd);
    virtual HBRUSH GetEditCtrlBackgroundBrush(CWnd* pEdit);
    virtual COLORREF GetEditCtrlTextColor(CWnd* pEdit);
    virtual COLORREF GetStaticTextColor(CWnd* pWnd, BOOL bHot);
    virtual COLORREF GetStaticTextDefaultColor();
    // The state is an int, not a BOOL as for the radio button, because a check box can have a
    // third, indeterminate state. Code that treats it as true or false would draw that state as
    // checked.
    virtual BOOL DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                   BOOL bPressed);
    // The flag is bEnabled, while the spin, scroll bar and slider painters take bDisabled. A value
    // passed on between them has to be inverted.
    virtual BOOL DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                      BOOL bPressed);
    // The caller's text colour comes in by reference, so an override can replace it to suit what
    // it has drawn behind the caption.
    virtual BOOL OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    // GDI drawing leaves the alpha channel at zero, and on glass that shows as transparent. The
    // flag tells the painter that it needs a method that writes alpha there.
    virtual void OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass);
    virtual void OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                   CQVTPSpinButtonCtrl* pSpinCtrl);
    virtual void FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect, BOOL bDisabled);
    // bFirst tells the two ends of the bar apart and sits between pressed and disabled. The thumb
    // painter has no such flag, because there is only one thumb.
    virtual void OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    virtual void OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                       BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    // With bFirst gone, the last argument is still bDisabled but is now the seventh after the
    // device context, not the eighth. The compiler catches a copied call only by its argument
    // count.
    virtual void OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                      BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                         BOOL bDrawOnGlass);
    // bVert must be the value the channel was drawn with. SliderThumbRect takes the same choice,
    // and a thumb laid out for the other direction would not sit on its channel.
    virtual void OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect, BOOL bIsHighlighted,
                                       BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert, BOOL bLeftTop,
                                       BOOL bRightBottom, BOOL bDrawOnGlass);
    // Read together with GetHighlightedTextColor: the text colour has to stand out on this fill,
    // so neither should change alone.
    virtual COLORREF GetHighlightedBackgroundColor(CWnd* pWnd);
    virtual COLORREF GetHighlightedTextColor(CWnd* pWnd);
    virtual COLORREF GetDividerColor(CWnd* pWnd);
    virtual HBRUSH GetListControlFillBrush(CWnd* pListCtrl);
    virtual COLORREF GetListControlTextColor(CWnd* pListCtrl);
    virtual COLORREF GetListControlMarkedColor(CWnd* pListCtrl);
    // Calling it with the tree alone asks for a plain item, since all three states default to
    // FALSE. States can also overlap, for instance selected and disabled, so
    // GetTreeControlTextColor has to rank them in the same order as this method does.
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual COLORREF OnFillListBoxItem(CDC* pDC, CWnd* pListBox, CRect rect);
    // Unlike the method above, this one knows the item and its state. Focused and selected are
    // separate flags, so an item can have either without the other.
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    // Draws the selected item of an owner-drawn combo box itself.
    virtual BOOL OnDrawComboBoxFrame(CWnd* pComboBox, CDC* pDC = NULL);
    virtual BOOL OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                         CQVTPCalculator* pCalculator);
    virtual COLORREF GetCalculatorDisplayTextColor();
    // Digits in the bar text colour, operators and user keys in the accent, each moved towards
    // white or black until it reads on the key faces (contrast ratio 4.5 : 1 or more).
    virtual COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd);
    // pElement defaults to NULL, so an answer has to exist without any element to look at.
    virtual COLORREF GetElementHotTextColor(CObject* pElement = NULL, BOOL bFlag = FALSE);
    virtual void OnDrawElementDoubleFrame(CDC* pDC, CRect rect);
    virtual void OnFillElementArea(CDC* pDC, CRect rect);
    virtual void OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1 = FALSE,
                                    BOOL bFurther2 = FALSE);

    // ---- controls: headers, calendar, date-time, element frames, item lists ------------------
    virtual COLORREF GetHeaderCtrlTextColor(CQVTPHeaderCtrl* pCtrl, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                        BOOL bIsHighlighted);
    virtual COLORREF OnFillWindowBackground(CDC* pDC, CWnd* pWnd, CRect rect);
    // The array arrives without a length, so both sides must agree on the number of entries.
    // Writing one more than the caller reserved overwrites its memory, so a new entry has to be
    // added on both sides at once.
    virtual void GetCalendarColors(CWnd* pCalendar, COLORREF* pColors);
    virtual void OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted,
                                          CWnd* pCtrl);
    // No state flags are passed; the state has to come from pElement. OnFillElementByState has the
    // same source, so border and fill agree as long as the element does not change between the two
    // calls.
    virtual void OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual void OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize);
    virtual COLORREF OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement);
    virtual void OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd);
    // The list can receive two colours, one as the result and one through clrBack, and its
    // rectangle may be changed too. An override that leaves clrBack untouched hands the caller
    // back its own earlier value.
    virtual COLORREF OnFillItemListBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect, COLORREF& clrBack);
    virtual COLORREF OnFillItemListGroupBackground(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF OnFillItemListCategory(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual void OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect);
    virtual COLORREF OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList,
                                                CRect& rect, BOOL bHighlighted);
    virtual COLORREF GetItemListGroupColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListGroupTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListDisabledTextColor(CQVTPItemList* pList);
    virtual COLORREF GetItemListCommandTextColor(CQVTPItemList* pList);

    // ---- ribbon ---------------------------------------------------------------------------------
    virtual BOOL GetRibbonStyleDefault()
    {
        // The class name in front of the base call is essential: without it the virtual call would
        // come straight back here and recurse without end when IsFullColor fails.
        return IsFullColor() ? TRUE : CQVTPVisualManagerVS2010::GetRibbonStyleDefault();
    }
    virtual BOOL IsRibbonCategoryOwnerDraw()
    {
        // The base is asked only when IsFullColor fails, so this can turn a base FALSE into TRUE
        // but never a base TRUE into FALSE.
        return IsFullColor() || CQVTPVisualManagerVS2010::IsRibbonCategoryOwnerDraw();
    }
    virtual BOOL IsRibbonPanelBorderFlat()
    {
        // Full colour forces TRUE whatever the VS2010 look says. A change to the VS2010 answer is
        // therefore seen here only when IsFullColor fails.
        return IsFullColor() || CQVTPVisualManagerVS2010::IsRibbonPanelBorderFlat();
    }
    virtual BOOL IsRibbonPanelSeparatorHidden()
    {
        return IsFullColor() || CQVTPVisualManagerVS2010::IsRibbonPanelSeparatorHidden();
    }
    virtual BOOL IsRibbonSmallCaption() { return IsFullColor() || CQVTPVisualManagerVS2010::IsRibbonSmallCaption(); }
    virtual int GetRibbonButtonsGroupMargin()
    {
        // In full colour the margin is fixed at 1, and a different VS2010 margin has no effect on
        // it.
        return IsFullColor() ? 1 : CQVTPVisualManagerVS2010::GetRibbonButtonsGroupMargin();
    }
    virtual BOOL IsRibbonBackstageFlat()
    {
        // The opposite of its neighbours: full colour forces FALSE here. That is why it uses a
        // conditional and not the || form, which could only ever force TRUE.
        return IsFullColor() ? FALSE : CQVTPVisualManagerVS2010::IsRibbonBackstageFlat();
    }
    virtual COLORREF GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag = FALSE)
    {
        // Neither the group nor the device context is read; each group gets the unset value, so
        // its text colour has to come from elsewhere.
        return (COLORREF)-1;
    }
    // The pane highlight is a separate flag here, but GetRibbonEditTextColor has none. The text
    // colour must therefore read on both backgrounds.
    virtual COLORREF GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                  BOOL bIsPaneHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditTextColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsDisabled);
    virtual COLORREF GetRibbonEditDisabledTextColor(BOOL bDisabled);
    virtual COLORREF GetRibbonButtonTextColor(CQVTPRibbonButton* pButton);
    virtual COLORREF OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption);
    virtual void OnFillRibbonMenuBarBackground(CDC* pDC, CQVTPRibbonPanelMenuBar* pMenuBar, CRect rect);
    virtual void OnDrawRibbonPinButton(CDC* pDC, CRect rect, BOOL bPinned = FALSE, BOOL bHighlighted = FALSE);
    virtual void OnDrawRibbonPanelSeparator(CDC* pDC, CRect rect);
    virtual void OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory);
    virtual COLORREF OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory);
    virtual COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive);
    virtual void OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton, CQVTPRibbonPanel* pPanel);
    virtual void OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton);
    virtual void OnDrawRibbonDropDownArrow(CDC* pDC, CQVTPRibbonButton* pButton, int nGlyph, CRect& rect);
    virtual void OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton, BOOL bRibbonIsMinimized);
    virtual COLORREF OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption);
    // The chunk is the filled part inside rectProgress. In infinite mode there is no fraction to
    // show, so its size must not be taken as progress.
    virtual void OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                         CRect rectChunk, BOOL bInfiniteMode);
    virtual void OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect);
    virtual void OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                         BOOL bIsPressed, BOOL bIsDisabled);
    // One painter serves both ends of the slider, with bIsZoomOut choosing the sign, so the two
    // buttons stay alike in size and state colours.
    virtual void OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect, BOOL bIsZoomOut,
                                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled);
    virtual COLORREF OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider);
    virtual void OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton);
    // The state comes from the button, as it does for OnDrawRibbonButtonBorder and
    // GetRibbonButtonTextColor. All three should read it in the same way, or fill, border and text
    // will disagree.
    virtual COLORREF OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton);

    // ---- grid and planner answers -------------------------------------------------------------------
    virtual BOOL IsGridHeaderFlat() const { return Style != 0; }
    // This calls the root manager by name and so skips the looks in between, VS2010 included. A
    // change to their grid line colour does not show here; the same holds for the other grid
    // methods below that forward this way.
    virtual COLORREF GetGridGroupLineColor() { return CQVTPVisualManager::GetGridGroupLineColor(); }
    virtual COLORREF GetGridTreeLineColor();
    virtual COLORREF GetGridItemSortedColor(CQVTPGridCtrl* pCtrl)
    {
        // pCtrl is passed on, so the root's answer can still depend on the grid.
        return CQVTPVisualManager::GetGridItemSortedColor(pCtrl);
    }
    // The three colours belong to two painters: the data bar colour suits OnDrawGridDataBar, the
    // low and high ends OnDrawGridColorScale.
    virtual void GetGridConditionalColors(CQVTPGridCtrl* pCtrl, COLORREF& clrDataBar, COLORREF& clrScaleLow,
                                          COLORREF& clrScaleHigh);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    // The preview set from the accent and bar colours (entry 4 is left as it is); the blue
    // style, and a grid in bar colours without the theme's look, keep the Office 2003 set.
    virtual void GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase);
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    virtual void OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridBackground(CDC* pDC, CRect rect) { CQVTPVisualManager::OnFillGridBackground(pDC, rect); }
    virtual COLORREF OnDrawGridGroupUnderline(CDC* pDC, CRect rect)
    {
        return CQVTPVisualManager::OnDrawGridGroupUnderline(pDC, rect);
    }
    virtual COLORREF GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView, const CQVTPAppointment* pApp,
                                                        int nFurther1 = 0, int nFurther2 = 0);
    // When IsFullColor fails, the flags and the separator width both become 0, so the planner
    // drops the extra drawing and the space for it together. Keep the two conditions alike.
    virtual DWORD GetPlannerDrawFlags() { return IsFullColor() ? 0x6E0C : 0; }
    // Three pixels in full colour. Layout that depends on this width has to be redone when
    // IsFullColor changes, as the width then becomes 0.
    virtual int GetPlannerSeparatorWidth() { return IsFullColor() ? 3 : 0; }
    virtual COLORREF GetPlannerSelectionColor(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerSeparatorColor(CQVTPPlannerView* pView);
    // Two independent flags make four cases: inside or outside working hours, and on the hour or
    // between hours. An override should give a colour for each of them.
    virtual COLORREF GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours, BOOL bHourStart);
    virtual COLORREF GetPlannerViewColorEx(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerHourLineColorEx(CQVTPPlannerView* pView);

    // ---- grid and planner painters ------------------------------------------------------------------
    virtual COLORREF GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl);
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual BOOL OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1,
                                   int nFurther2);
    virtual void OnFillGridSelectionBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
    {
        CQVTPVisualManager::OnFillGridSelectionBackground(pCtrl, pDC, rect);
    }
    virtual void OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
    {
        CQVTPVisualManager::OnDrawGridHeaderItemSeparator(pCtrl, pDC, rect);
    }
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActive,
                                          BOOL bFlag = FALSE)
    {
        // bFlag is handed on explicitly. Leaving it out would still compile, but the base default
        // would replace the value the caller gave.
        return CQVTPVisualManager::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
    }
    virtual COLORREF OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
    {
        return CQVTPVisualManager::OnFillGridItem(pCtrl, pDC, rect, bFlag);
    }
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot)
    {
        return CQVTPVisualManager::OnFillReportRow(pCtrl, pDC, rect, bSelected, bHot);
    }
    virtual void OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect, const CString& strText,
                                     COLORREF clrText, int nAlign, BOOL bHighlightBox);
    virtual void OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag = FALSE);
    virtual void OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                            BOOL bSelected);
    // The planner's two colour-state values travel in the flag as bits: PlannerFrameBackground
    // (1) frames the background of views other than day views, PlannerAccentBackground (2)
    // fills it with the accent. The view is not read.
    enum { PlannerFrameBackground = 1, PlannerAccentBackground = 2 };
    // BOOL is an int, so it can hold both bits: 1 | 2 gives 3. Test each bit with &, never with ==
    // TRUE, which would match 1 alone and miss both 2 and 3. Converting the value to bool on the
    // way would also turn 2 into 1 and swap the accent for a frame. The default FALSE sets neither
    // bit.
    virtual void PreparePlannerColors(CQVTPPlannerView* pView, BOOL bFlag = FALSE);
    // It has no parameter for the frame and accent bits, so PreparePlannerColors has to come first
    // for them to count.
    virtual void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea);
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    // The line colour is a second result, through clrLine, beside the returned colour. Both have
    // to suit the fill drawn here.
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect, COLORREF& clrLine);
    virtual void OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect);

    // The argument keeps the interface's meaning (large images); the images are not delivered.
    virtual UINT GetPropertySheetListIcon(BOOL bLarge) { return bLarge ? 17286 : 17284; }
    // Each selected icon is the plain one plus 1: small 17284 becomes 17285, large 17286 becomes
    // 17287. Keep the four ids in step when renumbering.
    virtual UINT GetPropertySheetListIconSelected(BOOL bLarge) { return bLarge ? 17287 : 17285; }

    // The thumb of a slider inside its rectangle (vertical or horizontal).
    static CRect SliderThumbRect(CRect rect, BOOL bVert);

    // ---- own members, in declaration order -------------------------------------------------
    CBrush AccentBrush;
    // A solid brush copies its colour when it is created, so changing HotAccentColor alone leaves
    // this brush as it was. The old handle must be deleted before a new one is created in the same
    // CBrush, or MFC asserts and the handle leaks.
    CBrush HotAccentBrush;
    CBrush BorderBrush;
    // Kept beside SoftAccentBrush because some calls need a colour and others a brush. The two
    // must be set in the same refresh.
    COLORREF SoftAccentColor;
    COLORREF HotAccentColor;
    CBrush SoftAccentBrush;
    // A colour without a brush of its own; GetFrameColor hands it out while the frame is active.
    COLORREF StrongAccentColor;
    // The COLORREF members are plain integers with no starting value of their own, so they must be
    // set before the first painter reads them. The CBrush members, by contrast, start with a null
    // handle.
    COLORREF DisabledTextColor;
    COLORREF GripperBackColor;
    COLORREF SeparatorLineColor;
    // A separate value, so it does not follow a later change to the colour it was taken from.
    COLORREF BarFaceCopy;
    COLORREF PressedTextColor;
    // The one member here that is neither a colour nor a brush. It belongs to the instance, so a
    // derived look can set it without touching the others, which a static would not allow.
    BOOL FrameCheckedRibbonButtons;
    // Has its own brush just below; a look that replaces the colour in UpdateAccentColors must do
    // so before the brushes are rebuilt.
    COLORREF RibbonCategoryColor;
    CBrush RibbonCategoryBrush;
    // Paired with ControlBackBrush. Text backgrounds drawn with the colour and areas filled with
    // the brush meet in the same control, so a stale brush would show at once.
    COLORREF ControlBackColor;
    CBrush ControlBackBrush;
    COLORREF PanelBackColor;
    COLORREF PromptTextColor;
    COLORREF AreaColor;
    COLORREF CaptionTextColor;
    // Held apart from CaptionTextColor because a caption changes with activation: both must be
    // ready, as no refresh runs when a frame merely loses focus.
    COLORREF InactiveCaptionTextColor;
    COLORREF InactiveBorderColor;
    COLORREF GridCaptionColor;
    COLORREF DropButtonHotColor;
    // The resting face colour; ActiveAutoHideButtonColor is its counterpart. Text on these buttons
    // has to read on both.
    COLORREF AutoHideButtonColor;
    COLORREF ActiveAutoHideButtonColor;
    // Its brush follows as the last member, and both have to change together.
    COLORREF CaptionButtonHotColor;
    CBrush CaptionButtonHotBrush;

protected:
    // The brushes and pens of the refresh's last step.
    void RebuildBrushes();
    // Gives menu glyph states their loaded colours back, from a destructor: the glyph strips
    // ask the running theme as they reload, and while the installed theme is being deleted
    // there is none, so asking would create a new one inside the switch. The object stands
    // in until the base destructor empties the slot.
    void RestoreGlyphColors(const int* pStates, int nCount);
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGERVS2012_H
