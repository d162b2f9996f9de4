// The native Windows look: construction, the colour refresh that takes the visual style's
// colours into the global bar set, and the painters that draw through the theme wrapper.
#include "QVTPWinXPVisualManager.h"

#include <algorithm>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

using std::max;
using std::min;

// The preprocessor swaps the bare token G for the global data object from here to the end of the
// file, so no local, parameter or type below can be named G.
#define G qvtpGlobalData

// Both calendar colours start as (COLORREF)-1, which is 0xFFFFFFFF and means that no theme colour
// is known. RGB() leaves the top byte zero, so a colour built by it cannot be mistaken for this
// marker. The privacy flag goes straight to the base constructor.
CQVTPWinXPVisualManager::CQVTPWinXPVisualManager(BOOL bIsPrivate)
    : CQVTPVisualManagerXP(bIsPrivate), UseOfficeXPMenus(FALSE), CalendarFillColor((COLORREF)-1),
      CalendarTextColor((COLORREF)-1)
{
    // This value is provisional: UpdateNativeColors, called at the end of this constructor, sets
    // the flag again according to whether a window theme opens. Until then the base class refresh
    // runs with FALSE.
    ImageShadows = FALSE;
    // The task pane metrics are assigned in the body, which runs after the base constructor, so
    // they replace anything set there. The refresh code in this class does not assign them again.
    TasksPaneVertMargin = 12;
    TasksPaneHorzMargin = 12;
    TasksGroupSpacing = 15;
    TasksGroupCaptionHeight = 25;
    TasksGroupCaptionHorzOffset = 13;
    TasksGroupCaptionVertOffset = 7;
    TasksSpacingC = 12;
    TasksIconTextGap = 5;
    TasksLastA = 4;
    TasksLastB = 1;
    // The system colours are reloaded before the theme is read, because both steps work on the
    // same global object and the theme's values have to be the last ones written.
    G.ReloadSysColors();
    // A virtual call made during construction reaches no further than this class, so a derived
    // class that overrides the refresh does not get its own version run here and must do that work
    // in its own constructor.
    UpdateNativeColors();
}

// The body puts nothing back: colours and the bar brush that UpdateNativeColors stored in the
// global object outlive this manager until other code writes them again.
CQVTPWinXPVisualManager::~CQVTPWinXPVisualManager()
{
}

BOOL CQVTPWinXPVisualManager::IsWindowsThemingActive() const
{
    // Either a loaded library handle or a resolved drawing function is enough for TRUE. The
    // per-class handles such as m_hThemeWindow are not consulted, so this does not tell whether a
    // particular theme class could be opened.
    return m_hThemeDll != NULL || m_api.pfnDrawThemeBackground != NULL;
}

void CQVTPWinXPVisualManager::OnUpdateSystemColors()
{
    // The base handler is not called here because UpdateNativeColors calls it as its first step;
    // adding a call would run the base refresh twice.
    UpdateNativeColors();
}

// Looks up one theme colour and writes clr on success alone. A caller can therefore pass a live
// setting directly: if the lookup fails, the setting keeps its earlier value as the fallback. TRUE
// means that a colour was read, not that it differs from the old one.
BOOL CQVTPWinXPVisualManager::ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const
{
    // A class that the current style does not provide leaves a null handle, and the function
    // pointer is null when the theme library offers no such entry, so both are checked before the
    // call through the pointer.
    if (hTheme == NULL || m_api.pfnGetThemeColor == NULL)
        return FALSE;
    // The result lands in a local first, so a failed call cannot disturb the caller's colour.
    COLORREF c = 0;
    // FAILED is true for negative HRESULT values. S_OK, which is 0, passes through to the
    // assignment, while an error such as E_FAIL (0x80004005) leaves clr alone.
    if (FAILED(m_api.pfnGetThemeColor(hTheme, nPart, nState, nProp, &c)))
        return FALSE;
    clr = c;
    return TRUE;
}

// Draws one theme part if its class is open. FALSE for a null handle means nothing was painted,
// which lets the caller choose another way to draw; otherwise the result is that of
// DrawBackground.
BOOL CQVTPWinXPVisualManager::DrawPart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect)
{
    if (hTheme == NULL)
        return FALSE;
    return DrawBackground(hTheme, pDC, nPart, nState, rect);
}

// Rebuilds the theme-dependent state in layers: the base refresh first, then fresh theme handles,
// then the theme colours laid over the global ones. It runs at construction and again on each
// system colour change, so it must start from a clean state and not rely on values from the
// previous run.
void CQVTPWinXPVisualManager::UpdateNativeColors()
{
    // The class qualifier is essential. An unqualified call would dispatch to this class's
    // OnUpdateSystemColors, which calls back into this function, and the two would recurse without
    // end. Running it first also lets the theme colours below override what the base class sets.
    CQVTPVisualManagerXP::OnUpdateSystemColors();
    // Shadows are assumed on and switched off below if a window theme opens, so the flag ends as
    // TRUE without a window theme and FALSE with one, whatever it was before.
    ImageShadows = TRUE;
    // Theme handles belong to the visual style that was active when they were opened. After a
    // style change the old ones must be released before new ones are requested, or the lookups
    // below would still read from the former style.
    CloseThemes();
    OpenThemes();
    if (m_hThemeWindow != NULL)
        ImageShadows = FALSE;
    // Resetting before the early return and the lookups keeps a previous style's calendar colours
    // from surviving when the new style has none.
    CalendarFillColor = CalendarTextColor = (COLORREF)-1;
    // Without the lookup function no theme colour can be read, so the global colours stay as the
    // base refresh left them and the bar brush is not rebuilt. The shadow flag and the calendar
    // markers are already settled by this point.
    if (m_api.pfnGetThemeColor == NULL)
        return;
    BOOL bBarChanged = FALSE;
    if (m_hThemeToolBar != NULL)
    {
        // The |= operator does not short-circuit, so the later lookups run even after one has
        // succeeded. Rewriting this as a chain of || would stop at the first success and leave the
        // remaining bar colours unthemed. One success among the six is enough to set the flag: 0 |
        // 1 gives 1, and later failures leave it at 1.
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3803, G.ColorBarText);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3802, G.ColorBarFace);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 1623, G.ColorBarLight);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3805, G.ColorBarHilite);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3806, G.ColorBarShadow);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3807, G.ColorBarDkShadow);
    }
    if (m_hThemeButton != NULL)
    {
        // The results are dropped on purpose of the flow: no brush in this function is built from
        // the button colours, and a failed lookup simply leaves the colour that was there. Success
        // here does not trigger the bar brush rebuild.
        ThemeColor(m_hThemeButton, 1, 0, 3803, G.ColorBtnText);
        ThemeColor(m_hThemeButton, 1, 0, 3802, G.ColorBtnFace);
        ThemeColor(m_hThemeButton, 1, 0, 3804, G.ColorBtnLight);
        ThemeColor(m_hThemeButton, 1, 0, 3805, G.ColorBtnHilite);
        ThemeColor(m_hThemeButton, 1, 0, 3806, G.ColorBtnShadow);
        ThemeColor(m_hThemeButton, 1, 0, 3807, G.ColorBtnDkShadow);
    }
    if (m_hThemeExplorerBar != NULL)
    {
        // The two calendar lookups are independent, so one colour can be set while the other still
        // holds (COLORREF)-1. Code that reads them has to test them separately.
        ThemeColor(m_hThemeExplorerBar, 5, 0, 3802, CalendarFillColor);
        ThemeColor(m_hThemeExplorerBar, 5, 0, 3803, CalendarTextColor);
    }
    // The flag says that at least one bar colour was read from the theme, not that the face colour
    // is new. If the text colour alone was found, the brush is rebuilt with the same face colour
    // as before.
    if (bBarChanged)
    {
        // Every control painting with the global bar colours follows the theme.
        G.BrushBarFace.DeleteObject();
        // A GDI brush keeps the colour it was created with, so changing ColorBarFace does not
        // affect the existing brush. The old handle has to be deleted first, since an MFC brush
        // object can hold one handle at a time, and the face lookup must already be done.
        G.BrushBarFace.CreateSolidBrush(G.ColorBarFace);
    }
}

// Fills with the system menu colour and takes nothing from the theme or the global colour set. The
// brush from GetSysColorBrush is owned by the system, so it must not be deleted here.
void CQVTPWinXPVisualManager::OnFillNativeMenuBackground(CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_MENU));
}

// From here on the overrides hand their arguments to the base class and return its answer, which
// makes them the places to add behaviour specific to this look. The size is a non-const reference,
// so the caller's own object is passed along and an adjustment made by the base class would reach
// the caller.
CSize CQVTPWinXPVisualManager::GetButtonExtraBorder(CSize& size) const
{
    // The explicit base class name keeps this from calling itself; the same holds for the
    // forwarding calls below.
    return CQVTPVisualManagerXP::GetButtonExtraBorder(size);
}

CSize CQVTPWinXPVisualManager::GetCaptionButtonExtraBorder(CSize& size) const
{
    return CQVTPVisualManagerXP::GetCaptionButtonExtraBorder(size);
}

int CQVTPWinXPVisualManager::GetDockingCaptionExtraHeight() const
{
    return CQVTPVisualManagerXP::GetDockingCaptionExtraHeight();
}

// This query and OnFillDockingCaption both defer to the base class, so the answer and the painting
// come from the same place. Changing one calls for a check of the other.
BOOL CQVTPWinXPVisualManager::IsDockingCaptionThemed(CWnd* pBar)
{
    return CQVTPVisualManagerXP::IsDockingCaptionThemed(pBar);
}

COLORREF CQVTPWinXPVisualManager::GetElementTextColor(CObject* pElement)
{
    return CQVTPVisualManagerXP::GetElementTextColor(pElement);
}

COLORREF CQVTPWinXPVisualManager::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    return CQVTPVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
}

COLORREF CQVTPWinXPVisualManager::GetItemListGroupColor(CQVTPItemList* pList)
{
    return CQVTPVisualManagerXP::GetItemListGroupColor(pList);
}

COLORREF CQVTPWinXPVisualManager::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    return CQVTPVisualManagerXP::GetItemListGroupTextColor(pList);
}

COLORREF CQVTPWinXPVisualManager::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    return CQVTPVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
}

// The colour array arrives as a bare pointer with no length, so its size is a matter between the
// caller and the base class; nothing is checked or filled in here.
void CQVTPWinXPVisualManager::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    CQVTPVisualManagerXP::GetCalendarColors(pCalendar, pColors);
}

// The painter also returns a colour, so an implementation that draws the caption itself must still
// supply one to the caller.
COLORREF CQVTPWinXPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return CQVTPVisualManagerXP::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}

BOOL CQVTPWinXPVisualManager::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    return CQVTPVisualManagerXP::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

// The rectangle is passed by reference, unlike in OnFillActiveTabColorArea, so a change made to it
// by the base class is seen by the caller.
BOOL CQVTPWinXPVisualManager::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState)
{
    return CQVTPVisualManagerXP::OnDrawTabsButtonFrame(pDC, rect, pButton, uiState);
}

void CQVTPWinXPVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed)
{
    CQVTPVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    return CQVTPVisualManagerXP::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
}

// There are two results, the BOOL and the text colour written through clrText. Code that returns
// early here has to leave clrText in a state the caller can use.
BOOL CQVTPWinXPVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    return CQVTPVisualManagerXP::OnDrawPushButton(pDC, rect, pButton, clrText);
}

// This variant reports through its BOOL and receives no button, whereas OnDrawComboDropButton
// returns nothing and is given the toolbar button. They are separate entry points, so a change of
// look may be needed in both.
BOOL CQVTPWinXPVisualManager::OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return CQVTPVisualManagerXP::OnDrawComboDropButtonTheme(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CQVTPWinXPVisualManager::OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner, BOOL bHighlighted, BOOL bPressed)
{
    return CQVTPVisualManagerXP::OnDrawHotFrameTheme(pDC, rect, pOwner, bHighlighted, bPressed);
}

void CQVTPWinXPVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    CQVTPVisualManagerXP::OnDrawRadioButton(pDC, rect, bOn, bHighlighted, bPressed, bEnabled);
}

// The state stays an integer and is not reduced to on or off, so a value of 2 reaches the base
// class as 2. OnDrawRadioButton takes a plain flag instead.
void CQVTPWinXPVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    CQVTPVisualManagerXP::OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}

void CQVTPWinXPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    CQVTPVisualManagerXP::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CQVTPWinXPVisualManager::OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    CQVTPVisualManagerXP::OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
}

// The total and current values are passed on untouched and no ratio is computed here, so a total
// of 0 arrives at the base class as 0.
void CQVTPWinXPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress, long nProgressTotal, long nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest, COLORREF clrProgressText, BOOL bProgressText)
{
    CQVTPVisualManagerXP::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar, clrProgressBarDest, clrProgressText, bProgressText);
}

void CQVTPWinXPVisualManager::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    CQVTPVisualManagerXP::OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

void CQVTPWinXPVisualManager::OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    CQVTPVisualManagerXP::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
}

void CQVTPWinXPVisualManager::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    CQVTPVisualManagerXP::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
}

// DWORD_PTR is as wide as a pointer. Narrowing it to DWORD on the way through would cut off the
// upper half of a 64-bit value.
void CQVTPWinXPVisualManager::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    CQVTPVisualManagerXP::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
}

void CQVTPWinXPVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode)
{
    CQVTPVisualManagerXP::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
}

void CQVTPWinXPVisualManager::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    CQVTPVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

void CQVTPWinXPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    CQVTPVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
}

void CQVTPWinXPVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    CQVTPVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
}

void CQVTPWinXPVisualManager::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage, BOOL bHilited)
{
    CQVTPVisualManagerXP::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
}

// The client and clip rectangles have the same type, so the compiler would not notice if they were
// swapped; keep the order when editing this call.
void CQVTPWinXPVisualManager::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea)
{
    CQVTPVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

void CQVTPWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    CQVTPVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
}

void CQVTPWinXPVisualManager::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

void CQVTPWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CQVTPWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPWinXPVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state, int nFurther)
{
    CQVTPVisualManagerXP::OnDrawMenuButtonBorder(pDC, pButton, rect, state, nFurther);
}

void CQVTPWinXPVisualManager::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    CQVTPVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
}

// Menu image fill, image border and item interior are separate overrides, so replacing one of them
// leaves the others with the base class look.
void CQVTPWinXPVisualManager::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
}

void CQVTPWinXPVisualManager::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    CQVTPVisualManagerXP::OnDrawMenuImageRectBorder(pDC, rect);
}

void CQVTPWinXPVisualManager::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPVisualManagerXP::OnFillMenuButtonInterior(pDC, pButton, rect, state);
}

COLORREF CQVTPWinXPVisualManager::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    return CQVTPVisualManagerXP::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
}

COLORREF CQVTPWinXPVisualManager::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CQVTPVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
}

COLORREF CQVTPWinXPVisualManager::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    return CQVTPVisualManagerXP::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
}

// The caller can receive two things back, the returned colour and a modified rectangle, because
// rect is a reference here while the combo and list box item painters take a copy.
COLORREF CQVTPWinXPVisualManager::OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand, CQVTPItemList* pList, CRect& rect, BOOL bHighlighted)
{
    return CQVTPVisualManagerXP::OnFillItemListCommandsArea(pDC, pCommand, pList, rect, bHighlighted);
}

void CQVTPWinXPVisualManager::OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    CQVTPVisualManagerXP::OnFillItemListDescriptionArea(pDC, pList, rect);
}

// Four BOOL arguments follow one another, and a mix-up in their order would compile without
// complaint.
void CQVTPWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    CQVTPVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
}

void CQVTPWinXPVisualManager::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed, BOOL bDisabled, CRect rectGlyph)
{
    CQVTPVisualManagerXP::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
}

void CQVTPWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle, BOOL bHighlight)
{
    CQVTPVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
}

void CQVTPWinXPVisualManager::OnDrawTabCloseButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bIsActive, BOOL bIsHighlighted, BOOL bIsPressed)
{
    CQVTPVisualManagerXP::OnDrawTabCloseButton(pDC, pTabWnd, rect, bIsActive, bIsHighlighted, bIsPressed);
}

void CQVTPWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    CQVTPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

void CQVTPWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    CQVTPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

void CQVTPWinXPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted, CQVTPToolbarEditBoxButton* pButton)
{
    CQVTPVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}

void CQVTPWinXPVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    CQVTPVisualManagerXP::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
}

void CQVTPWinXPVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed, BOOL bHighlighted, CWnd* pCtrl)
{
    CQVTPVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
}

BOOL CQVTPWinXPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    return CQVTPVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
}

BOOL CQVTPWinXPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType, int state, CQVTPCalculator* pCalculator)
{
    return CQVTPVisualManagerXP::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
}

// Three channels lead back to the caller: the returned colour, clrText and the rectangle. A
// replacement has to consider all three.
COLORREF CQVTPWinXPVisualManager::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed, COLORREF& clrText)
{
    return CQVTPVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
}

void CQVTPWinXPVisualManager::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CQVTPVisualManagerXP::OnDrawElementBorderByState(pDC, rect, pElement);
}

void CQVTPWinXPVisualManager::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    CQVTPVisualManagerXP::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
}

void CQVTPWinXPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder, CRect rectBorderSize)
{
    CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
}

void CQVTPWinXPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder, CRect rectBorderSize)
{
    CQVTPVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}

COLORREF CQVTPWinXPVisualManager::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption, CRect rectButtons)
{
    return CQVTPVisualManagerXP::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
}

// The pane ID and style are both UINT, so their order matters and the compiler cannot check it.
void CQVTPWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID, UINT nStyle)
{
    CQVTPVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

void CQVTPWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox)
{
    CQVTPVisualManagerXP::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
}

void CQVTPWinXPVisualManager::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    CQVTPVisualManagerXP::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
}

// The grid border painters return a BOOL, unlike the grid background fills above, and the base
// class result must be passed back for the caller to act on.
BOOL CQVTPWinXPVisualManager::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CQVTPVisualManagerXP::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CQVTPVisualManagerXP::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return CQVTPVisualManagerXP::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp)
{
    return CQVTPVisualManagerXP::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder, int nFurther1, int nFurther2)
{
    return CQVTPVisualManagerXP::OnDrawGridDataBar(pItem, pDC, rect, bBorder, nFurther1, nFurther2);
}

void CQVTPWinXPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation, CQVTPSpinButtonCtrl* pSpinCtrl)
{
    CQVTPVisualManagerXP::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
}

// The tab window is const here, so drawing a tab cannot change it through this pointer without a
// cast; the tab button painters below receive a non-const one.
void CQVTPWinXPVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
}

void CQVTPWinXPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    CQVTPVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CQVTPWinXPVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    CQVTPVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}

void CQVTPWinXPVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState, CQVTPBaseTabWnd* pWndTab)
{
    CQVTPVisualManagerXP::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
}

BOOL CQVTPWinXPVisualManager::OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab)
{
    return CQVTPVisualManagerXP::OnDrawTabBorderTheme(pDC, rect, pTab);
}

// The task pane painters do not apply the metrics set in the constructor; they pass the given
// rectangles and objects on as they are.
void CQVTPWinXPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    CQVTPVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
}

void CQVTPWinXPVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    CQVTPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

void CQVTPWinXPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    CQVTPVisualManagerXP::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
}

void CQVTPWinXPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse)
{
    CQVTPVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
}

void CQVTPWinXPVisualManager::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted, BOOL bIsSelected)
{
    CQVTPVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
}

void CQVTPWinXPVisualManager::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    CQVTPVisualManagerXP::OnDrawRibbonPaletteButton(pDC, pButton);
}

// The colour is forwarded without a test, so a marker such as (COLORREF)-1 would reach the base
// class unchanged.
void CQVTPWinXPVisualManager::OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag)
{
    CQVTPVisualManagerXP::OnFillAreaColor(pDC, rect, clr, bFlag);
}

// The colour structure is filled in place and the BOOL is returned beside it. Nothing is preset
// here, so the base class starts from whatever the caller left in colors.
BOOL CQVTPWinXPVisualManager::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    return CQVTPVisualManagerXP::GetGridColors(pCtrl, colors);
}

