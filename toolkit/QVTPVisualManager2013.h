// The Office 2013 look: a flat, bright variant of the VS2012 look with one accent colour;
// white, light-grey or dark-grey bars, thin grey lines, accent-tinted hot and pressed fills.
// It keeps the VS2012 refresh, members and most painters, and replaces the bar colours, the
// accent table and the colour derivation.
//
// Low colour or high contrast (8 bits per pixel or fewer, or a high-contrast scheme): every
// override hands the call to the look named for that case (mostly VS2012).
#ifndef VORNA_TOOLKIT_QVTPVISUALMANAGER2013_H
#define VORNA_TOOLKIT_QVTPVISUALMANAGER2013_H

#include "QVTPVisualManagerVS2012.h"

// Answers colour queries and paints bars, tabs, controls, grid and planner parts through virtual
// overrides, so callers that hold a pointer to a base look reach this one without knowing it. The
// queries return a colour or fill reference arguments, while the painters draw into the device
// context the caller passes. The chosen style is a static member, so every instance shares it, and
// writing it directly skips the refresh that the setter performs. The overrides carry no compiler
// check against the base class: a changed parameter type, order or const makes a new virtual
// function, and base-pointer calls then run the VS2012 body.
class CQVTPVisualManager2013 : public CQVTPVisualManagerVS2012
{
    // Gives the class run-time type information and a CreateObject function, so the look can be
    // created from its CRuntimeClass. It needs a matching IMPLEMENT_DYNCREATE in one source file.
    DECLARE_DYNCREATE(CQVTPVisualManager2013)
public:
    // Must stay callable without arguments, because CreateObject constructs the look this way.
    CQVTPVisualManager2013();
    virtual ~CQVTPVisualManager2013();

    // 0 white, 1 light grey, 2 dark grey (any other value: dark grey bars).
    static int Style;
    // Stores the style and refreshes the running theme when it is this look (no repaint).
    static void SetStyle(int nStyle);
    // The look's own accent table (0 blue ... 9 teal); -1 for any other choice.
    static COLORREF AccentColorFromChoice2013(int nChoice);

    // ---- colours ----------------------------------------------------------------------------
    virtual void SetupBarGradientColors();
    // AccentColorFromChoice2013 can yield -1, which as a COLORREF is 0xFFFFFFFF. Its red, green
    // and blue bytes all read as 255, so it has to be tested as a whole value before shades are
    // derived from it, or it passes for white.
    virtual void UpdateAccentColors();

    // ---- theme-wide answers ------------------------------------------------------------------
    virtual BOOL UseFlatCaptionMetrics() { return IsFullColor(); }
    // The test runs on every call and nothing is cached here, so the answer follows a change of
    // colour depth or contrast scheme at the next query.
    virtual BOOL IsOwnerDrawNonClientArea() { return IsFullColor(); }
    // Const, unlike the two answers above. The qualifier is part of the signature and has to match
    // the base declaration.
    virtual BOOL IsOwnerDrawScrollBar() const { return IsFullColor(); }
    virtual COLORREF GetTabBackColor(const CQVTPBaseTabWnd* pTabWnd) const;
    // Takes the menu button itself rather than a state value, so anything the colour depends on
    // has to be read from pButton.
    virtual COLORREF GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton);
    virtual COLORREF GetTabTextColorEx(CQVTPBaseTabWnd* pTab);
    virtual COLORREF GetGridGroupLineColor();
    virtual COLORREF GetGridTreeLineColor();
    virtual COLORREF GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl);
    // The inverse of the other full-colour answers: at 32 bits per pixel without high contrast it
    // gives FALSE, at 8 bits per pixel TRUE.
    virtual BOOL IsGridGroupUnderline() const { return !IsFullColor(); }
    // All three flags default to FALSE, so a call with the window alone asks for the plain,
    // enabled, unselected item.
    virtual COLORREF GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    // Takes the same flags in the same order as the fill query. Change the two together, since the
    // text is read against that fill.
    virtual COLORREF GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected = FALSE, BOOL bFocused = FALSE,
                                             BOOL bDisabled = FALSE);
    virtual int GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted);
    virtual COLORREF GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state);
    // The settings go back through params. An omitted nType arrives as 0xFFFFFFFF, the unsigned
    // form of -1, so it can't be used as an index without a test.
    virtual BOOL GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType = (UINT)-1);
    virtual BOOL GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors);
    virtual COLORREF GetPlannerViewColorEx(CQVTPPlannerView* pView);
    virtual COLORREF GetPlannerHourLineColorEx(CQVTPPlannerView* pView);

    // ---- bars, menus, captions ----------------------------------------------------------------
    virtual void OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar);
    virtual COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect);
    virtual COLORREF OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                          CRect rectButtons);
    // rectCaption is a reference here but a copy in OnFillDockingCaption, so a change made to it
    // while placing the text reaches the caller.
    virtual void OnDrawDockingCaptionText(CDC* pDC, CWnd* pBar, BOOL bActive, const CString& strTitle,
                                          CRect& rectCaption);
    // Default arguments come from the static type of the pointer used in the call. A call through
    // a base pointer therefore supplies the base's nImageID, even though this body runs, and the
    // two defaults have to agree.
    virtual void OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                     BOOL bMaximized, BOOL bDisabled, int nImageID = -1);
    // Receives neither the active flag nor the orientation that OnDrawCaptionButton has, so what
    // depends on them must be settled in the image number or read from pButton.
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                        BOOL bDisabled, CRect rectGlyph);
    virtual void OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                       CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                   CQVTPToolbarComboBoxButton* pButton);
    virtual void OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                  CQVTPToolbarEditBoxButton* pButton);
    virtual void OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags);
    virtual void OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuImageRectBorder(CDC* pDC, CRect rect);
    virtual void OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    virtual void OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state);
    // pButton is NULL when the caller leaves it out, so the fill can't rely on having a button.
    virtual void FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton = NULL);
    // Hands back two colours, one as the result and one through clrText; rect is a reference too,
    // so adjusting it alters the caller's rectangle.
    virtual COLORREF OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                             COLORREF& clrText);
    virtual void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed);
    // With no return value, clrText is the only way to hand a text colour back to the caller.
    virtual void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText);
    virtual COLORREF OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                            BOOL bActive);
    virtual void OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                       CRect rectBorderSize);
    // Active: the pressed fill; else the line colour.
    virtual void OnFillAutoHideButtonFace(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton);

    // ---- tabs ---------------------------------------------------------------------------------
    virtual void OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd);
    virtual void OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd,
                                  COLORREF clrText);
    // Everything after pTabWnd is an output: six colours and two brush pointers. The caller uses
    // the brushes after the return, so they must point to brushes that outlive the call; the
    // address of a local CBrush would dangle.
    virtual void GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);
    virtual void OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, COLORREF clr,
                                       CPen* pPen);
    virtual BOOL OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd);
    // nState: bit 1 pressed, bit 2 highlighted.
    virtual void OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton, int nGlyph,
                                      int nState, BOOL bIsActive = FALSE);
    // pTab is not const here, unlike in most of the tab painters, and that difference is part of
    // the signature to keep.
    virtual BOOL OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab);
    // rect is passed by reference, so shrinking it for a drawn frame also changes the area the
    // caller goes on with.
    virtual BOOL OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState);

    // ---- controls -----------------------------------------------------------------------------
    virtual COLORREF OnFillListBoxItem(CDC* pDC, CWnd* pListBox, CRect rect);
    virtual COLORREF OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                               BOOL bSelected);
    virtual COLORREF OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                        BOOL bSelected);
    virtual void OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                           BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    // bFirst tells the two end buttons apart, but ScrollBarPartColors takes neither it nor bHorz,
    // so the same state gives the buttons at both ends the same fill and frame.
    virtual void OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                       BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled);
    // Has no bFirst, as a bar has one thumb. A change in ScrollBarPartColors shows here and on the
    // buttons alike.
    virtual void OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                      BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);

    // ---- grid fills that need no grid window ---------------------------------------------------
    virtual COLORREF OnFillGridGroupBackground(CDC* pDC, CRect rect);
    // Separate from IsGridGroupUnderline, which only answers whether the underline applies; a
    // change to one doesn't carry over to the other.
    virtual COLORREF OnDrawGridGroupUnderline(CDC* pDC, CRect rect);

    // ---- grid, planner and ribbon gallery ----------------------------------------------------------
    virtual void OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    // The grid hooks that take a control put pCtrl before pDC, whereas the planner hooks put pDC
    // first. Copying a declaration from one group to the other with the wrong order stops it from
    // overriding.
    virtual void OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual BOOL OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed);
    virtual void OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnFillGridSelectionBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual void OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect);
    virtual COLORREF OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag);
    virtual COLORREF OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActive,
                                          BOOL bFlag = FALSE);
    // Has no default arguments, unlike OnFillGridCaptionRow, so callers state both the selected
    // and the hot flag.
    virtual COLORREF OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bHot);
    // A call that stops at bIsSelected means a bordered, horizontal caption, since bNoBorder
    // defaults to FALSE and bHorz to TRUE.
    virtual COLORREF OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                          BOOL bIsSelected, BOOL bNoBorder = FALSE, BOOL bHorz = TRUE);
    virtual void OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea);
    // Supplies two colours, the result and clrLine, so the caller can draw the time bar's lines to
    // suit the fill just painted.
    virtual COLORREF OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect, COLORREF& clrLine);
    virtual void OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    virtual void OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag = FALSE);
    virtual void OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect);
    // The flag carries the cell states as VS2012 reads them; only the selected one shows here.
    virtual void OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                            BOOL bSelected);
    virtual void OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton);
    virtual void OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect);

    // The fill and frame of a scroll-bar part (thumb and buttons share them).
    void ScrollBarPartColors(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrFill,
                             COLORREF& clrFrame) const;
};

#endif  // VORNA_TOOLKIT_QVTPVISUALMANAGER2013_H
