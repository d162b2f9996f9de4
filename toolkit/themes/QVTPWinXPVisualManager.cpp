// The native Windows look: construction, the colour refresh that takes the visual style's
// colours into the global bar set, and the painters that draw through the theme wrapper.
#include "QVTPWinXPVisualManager.h"

#include <algorithm>

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPButton.h"
#include "QVTPTasksPane.h"
#include "QVTPPopupMenu.h"
#include "QVTPPaintSupport.h"
#include "QVTPGridColors.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionBar.h"
#include "QVTPStatusBar.h"
#include "QVTPDrawManager.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPItemList.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolbarMenuButton.h"

using std::max;
using std::min;

// The macro stands after the includes, so the headers are not touched by it. From here to the end
// of the file the token G is replaced by qvtpGlobalData, so no variable, parameter or template
// argument below may be called G. Writes through it reach the shared global set, not a copy.
#define G qvtpGlobalData

// Both calendar colours start as (COLORREF)-1, which GetCalendarColors takes as "no theme colour".
// The constructor ends in UpdateNativeColors, so the theme handles have been requested and the
// colours taken before the object is first used.
CQVTPWinXPVisualManager::CQVTPWinXPVisualManager(BOOL bIsPrivate)
    : CQVTPVisualManagerXP(bIsPrivate), UseOfficeXPMenus(FALSE), CalendarFillColor((COLORREF)-1),
      CalendarTextColor((COLORREF)-1)
{
    ImageShadows = FALSE;
    TasksPaneVertMargin = 12;
    TasksPaneHorzMargin = 12;
    TasksGroupSpacing = 15;
    TasksGroupCaptionHeight = 25;
    // This offset and the vertical one below are fallbacks: OnDrawTasksGroupCaption uses them when
    // the group has no pane or the pane's own offset is -1. The horizontal one is also passed over
    // when the group shows an icon.
    TasksGroupCaptionHorzOffset = 13;
    TasksGroupCaptionVertOffset = 7;
    TasksSpacingC = 12;
    TasksIconTextGap = 5;
    TasksLastA = 4;
    TasksLastB = 1;
    // A private instance (a preview, a test) leaves the process-wide colours alone.
    if (!IsPrivate)
        G.ReloadSysColors();
    // This comes after the reload of the system colours, so that the colours the theme supplies
    // are written last and are the ones that stay in the global set.
    UpdateNativeColors();
}

CQVTPWinXPVisualManager::~CQVTPWinXPVisualManager()
{
}

BOOL CQVTPWinXPVisualManager::IsWindowsThemingActive() const
{
    return m_hThemeDll != NULL || m_api.pfnDrawThemeBackground != NULL;
}

// The whole reaction to a colour or theme change is in UpdateNativeColors, which calls the base
// version itself. Calling the base here as well would run it twice.
void CQVTPWinXPVisualManager::OnUpdateSystemColors()
{
    UpdateNativeColors();
}

// Reads one colour property of a theme part. It writes clr only on success, and callers rely on
// that: they preload clr with a default, call this, and use clr whatever the result. A NULL theme
// handle or an unresolved theme function is an ordinary failure, so callers need not test for
// either first.
BOOL CQVTPWinXPVisualManager::ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const
{
    if (hTheme == NULL || m_api.pfnGetThemeColor == NULL)
        return FALSE;
    // The theme function writes to a local, so a call that fails halfway cannot damage the
    // caller's default in clr.
    COLORREF c = 0;
    if (FAILED(m_api.pfnGetThemeColor(hTheme, nPart, nState, nProp, &c)))
        return FALSE;
    clr = c;
    return TRUE;
}

// Draws a theme part, or does nothing and returns FALSE when the theme class is not open. Painters
// use this in two ways: some take FALSE as the signal to fall back to a base painter, others have
// tested the handle beforehand and ignore the result.
BOOL CQVTPWinXPVisualManager::DrawPart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect)
{
    if (hTheme == NULL)
        return FALSE;
    return DrawBackground(hTheme, pDC, nPart, nState, rect);
}

// Brings the manager in line with the current theme in a fixed order: base colours, reopened theme
// handles, then theme colours over the base ones. Running it again is allowed, because the handles
// are closed before they are opened and the calendar colours are reset before they are read.
void CQVTPWinXPVisualManager::UpdateNativeColors()
{
    // The class name in the call matters. OnUpdateSystemColors is virtual and this class's
    // override calls UpdateNativeColors, so an unqualified call would recurse without end.
    CQVTPVisualManagerXP::OnUpdateSystemColors();
    ImageShadows = TRUE;
    // Handles opened under the earlier theme are released before new ones are requested. The tests
    // below must therefore come after OpenThemes, since a class that was open before may now be
    // NULL.
    CloseThemes();
    OpenThemes();
    if (m_hThemeWindow != NULL)
        ImageShadows = FALSE;
    // Resetting both to -1 keeps a previous theme's colours from surviving when the new theme has
    // no explorer bar class or does not supply these properties.
    CalendarFillColor = CalendarTextColor = (COLORREF)-1;
    if (m_api.pfnGetThemeColor == NULL)
        return;
    BOOL bBarChanged = FALSE;
    if (m_hThemeToolBar != NULL)
    {
        // The results are gathered with |=, which does not short-circuit, so all six colours are
        // requested even after one succeeds. Writing this with || would stop at the first success
        // and leave the others at their base values.
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3803, G.ColorBarText);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3802, G.ColorBarFace);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 1623, G.ColorBarLight);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3805, G.ColorBarHilite);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3806, G.ColorBarShadow);
        bBarChanged |= ThemeColor(m_hThemeToolBar, 1, 0, 3807, G.ColorBarDkShadow);
    }
    if (m_hThemeButton != NULL)
    {
        // Button colours go straight into the global set, and a property the theme lacks leaves
        // the base colour in place. The results are not gathered here, because bBarChanged
        // concerns the bar colours alone.
        ThemeColor(m_hThemeButton, 1, 0, 3803, G.ColorBtnText);
        ThemeColor(m_hThemeButton, 1, 0, 3802, G.ColorBtnFace);
        ThemeColor(m_hThemeButton, 1, 0, 3804, G.ColorBtnLight);
        ThemeColor(m_hThemeButton, 1, 0, 3805, G.ColorBtnHilite);
        ThemeColor(m_hThemeButton, 1, 0, 3806, G.ColorBtnShadow);
        ThemeColor(m_hThemeButton, 1, 0, 3807, G.ColorBtnDkShadow);
    }
    if (m_hThemeExplorerBar != NULL)
    {
        // Part 5 is the same part OnFillTasksGroupInterior draws for an ordinary group. The two
        // colours can succeed or fail separately; GetCalendarColors uses them only when both are
        // there.
        ThemeColor(m_hThemeExplorerBar, 5, 0, 3802, CalendarFillColor);
        ThemeColor(m_hThemeExplorerBar, 5, 0, 3803, CalendarTextColor);
    }
    if (bBarChanged)
    {
        // Every control painting with the global bar colours follows the theme.
        G.BrushBarFace.DeleteObject();
        // The old brush has to be deleted first, because an MFC brush object that still holds a
        // handle must not be given a second one. The new brush takes ColorBarFace after the theme
        // had its chance to change it.
        G.BrushBarFace.CreateSolidBrush(G.ColorBarFace);
    }
}

// Gives the state number for the drop button parts. The order of the tests is the priority:
// disabled beats pressed, and pressed beats highlighted. For example, a button both pressed and
// highlighted gives 3, and the same button when disabled gives 4.
int CQVTPWinXPVisualManager::StateByPress(BOOL bDisabled, BOOL bPressed, BOOL bHighlighted)
{
    return bDisabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
}

// True only for a menu button whose parent window is a popup menu bar; other button classes give
// FALSE even when they sit in a menu. A NULL button is accepted, since DYNAMIC_DOWNCAST yields
// NULL for it, and OnDrawButtonBorder depends on this because it does not test its button.
BOOL CQVTPWinXPVisualManager::IsInMenu(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    return pMenuButton != NULL && pMenuButton->m_pWndParent != NULL &&
           pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
}

void CQVTPWinXPVisualManager::OnFillNativeMenuBackground(CDC* pDC, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), rect, ::GetSysColorBrush(COLOR_MENU));
}

// The result goes out twice, through the reference and as the return value, so the caller's
// variable is overwritten even if the return value is ignored.
CSize CQVTPWinXPVisualManager::GetButtonExtraBorder(CSize& size) const
{
    size = m_hThemeWindow != NULL ? CSize(2, 2) : CSize(0, 0);
    return size;
}

// Without a window theme there is no extra border. With one, the margin depends on the system: 5
// pixels each way from Windows 8 on, 1 pixel before it. As above, size is both output and return
// value.
CSize CQVTPWinXPVisualManager::GetCaptionButtonExtraBorder(CSize& size) const
{
    if (m_hThemeWindow == NULL)
        size = CSize(0, 0);
    else
        size = G.IsWin8Plus ? CSize(5, 5) : CSize(1, 1);
    return size;
}

int CQVTPWinXPVisualManager::GetDockingCaptionExtraHeight() const
{
    return G.IsVistaPlus ? 0 : 3;
}

BOOL CQVTPWinXPVisualManager::IsDockingCaptionThemed(CWnd* /*pBar*/)
{
    // The pane's themed-caption flags are not part of this build's docking pane.
    return FALSE;
}

// Calls CQVTPVisualManager by name and so steps over the Office XP layer in between. Many painters
// below choose between the two bases in this way, and swapping one for the other changes the look
// of the fallback.
COLORREF CQVTPWinXPVisualManager::GetElementTextColor(CObject* pElement)
{
    return CQVTPVisualManager::GetElementTextColor(pElement);
}

// Three sources are tried in turn: the menu theme's text colour, the general base colour when a
// window theme is open, and the Office XP colour. If the theme has no colour for the part, the
// condition is false and the search goes on to the next source.
COLORREF CQVTPWinXPVisualManager::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    COLORREF clr = G.ColorTextHilite;
    if (m_hThemeMenu != NULL && !UseOfficeXPMenus && ThemeColor(m_hThemeMenu, 14, 0, 3803, clr))
        return clr;
    if (m_hThemeWindow != NULL)
        return CQVTPVisualManager::GetHighlightedMenuItemTextColor(pButton);
    return CQVTPVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
}

// The theme colour is used above 8 bits per pixel only; palette displays keep the Office XP
// colour. Background and text (the next method) are tested in the same way, so that normally both
// come from the same source and stay readable together.
COLORREF CQVTPWinXPVisualManager::GetItemListGroupColor(CQVTPItemList* pList)
{
    COLORREF clr = 0;
    if (m_hThemeToolBar != NULL && G.BitsPerPixel > 8 && ThemeColor(m_hThemeToolBar, 1, 0, 3802, clr))
        return clr;
    return CQVTPVisualManagerXP::GetItemListGroupColor(pList);
}

COLORREF CQVTPWinXPVisualManager::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    COLORREF clr = 0;
    if (m_hThemeToolBar != NULL && G.BitsPerPixel > 8 && ThemeColor(m_hThemeToolBar, 1, 0, 3803, clr))
        return clr;
    return CQVTPVisualManagerXP::GetItemListGroupTextColor(pList);
}

COLORREF CQVTPWinXPVisualManager::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    if (m_hThemeToolBar != NULL)
        return CQVTPVisualManager::GetToolbarButtonTextColor(pButton, state);
    return CQVTPVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
}

// The base call comes first because the two theme entries are written over its result. The array
// must reach at least index 6. Both theme colours have to be known, so a themed background is not
// paired with a text colour from elsewhere.
void CQVTPWinXPVisualManager::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    CQVTPVisualManagerXP::GetCalendarColors(pCalendar, pColors);
    if (pColors == NULL || !IsFullColorMode() || CalendarFillColor == (COLORREF)-1 ||
        CalendarTextColor == (COLORREF)-1)
        return;
    pColors[5] = CalendarFillColor; // clrBackground
    // A calendar without a window counts as enabled: IsWindowEnabled is reached only after the
    // pointer and its handle have been checked.
    const BOOL bDisabled = pCalendar != NULL && pCalendar->GetSafeHwnd() != NULL && !pCalendar->IsWindowEnabled();
    pColors[6] = bDisabled ? G.ColorGrayText : CalendarTextColor; // clrText
}

// With a window theme open nothing is painted here and only the text colour is returned; the
// rectangle, frame and active flag matter just to the fallback.
COLORREF CQVTPWinXPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                         BOOL bActive)
{
    if (m_hThemeWindow != NULL)
        return G.ColorCaptionText;
    return CQVTPVisualManager::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}

// FALSE tells the caller that no colour area was filled. It is returned on the same two
// conditions, ThemedTabs and an open tab theme, that OnDrawTab needs before it draws a tab by
// theme.
BOOL CQVTPWinXPVisualManager::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (ThemedTabs && m_hThemeTab != NULL)
        return FALSE;
    return CQVTPVisualManager::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

// Returns TRUE without drawing a frame when the toolbar theme is open, because
// OnDrawTabsButtonBorder then draws the whole button face, edge included.
BOOL CQVTPWinXPVisualManager::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState)
{
    if (m_hThemeToolBar != NULL)
        return TRUE;
    return CQVTPVisualManager::OnDrawTabsButtonFrame(pDC, rect, pButton, uiState);
}

// OnFillOutlookPageButton has already drawn a complete themed push button under the same
// condition, so a border here would be a second one on top of it.
void CQVTPWinXPVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                            BOOL bIsPressed)
{
    if (m_hThemeButton != NULL)
        return;
    CQVTPVisualManager::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}

// clrText is set before the theme is tried, so the caller gets the button text colour even when
// the result is FALSE. OnDrawPushButton makes the same theme call but leaves clrText as it was.
BOOL CQVTPWinXPVisualManager::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    clrText = G.ColorBtnText;
    return DrawThemePushButton(pDC, rect, (CWnd*)pButton, 0);
}

BOOL CQVTPWinXPVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    return DrawThemePushButton(pDC, rect, (CWnd*)pButton, 0);
}

BOOL CQVTPWinXPVisualManager::OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                         BOOL bIsHighlighted)
{
    return DrawThemeComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CQVTPWinXPVisualManager::OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner, BOOL bHighlighted,
                                                  BOOL bPressed)
{
    return DrawThemeHotFrame(pDC, rect, pOwner, bHighlighted, bPressed);
}

// The theme helper takes its flags in another order than this method: highlighted, on, enabled,
// pressed. All of them are BOOL, so the compiler would not notice a mix-up.
void CQVTPWinXPVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                                BOOL bEnabled)
{
    if (!DrawThemeRadioButton(pDC, rect, bHighlighted, bOn, bEnabled, bPressed))
        CQVTPVisualManager::OnDrawRadioButton(pDC, rect, bOn, bHighlighted, bPressed, bEnabled);
}

// As with the radio button, the argument order changes between the two calls. nState is passed on
// as a number and not reduced to a BOOL, so a value beyond 0 and 1 reaches both painters intact.
void CQVTPWinXPVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                               BOOL bEnabled)
{
    if (!DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed))
        CQVTPVisualManager::OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}

// The state is 2 for an opened box and 1 for a closed one. colorBox matters only to the fallback,
// since the theme brings its own colours.
void CQVTPWinXPVisualManager::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (DrawPart(m_hThemeTree, pDC, 2, bIsOpened ? 2 : 1, rect))
        return;
    CQVTPVisualManager::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

// The version test comes first, so on systems before Windows 7 the theme part is not tried at all
// and the base arrow is drawn. An upward arrow is state 1, a downward one state 2.
void CQVTPWinXPVisualManager::OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    if (G.IsWin7Plus && DrawPart(m_hThemeHeader, pDC, 4, bIsUp ? 1 : 2, rect))
        return;
    CQVTPVisualManager::OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
}

void CQVTPWinXPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress,
                                                      long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                      COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                      BOOL bProgressText)
{
    if (DrawThemeProgressWithText(pDC, (CWnd*)pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                  clrProgressBarDest, clrProgressText, bProgressText))
        return;
    CQVTPVisualManager::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                                clrProgressBarDest, clrProgressText, bProgressText);
}

void CQVTPWinXPVisualManager::OnFillGridHeaderBackground(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

void CQVTPWinXPVisualManager::OnFillGridRowHeaderBackground(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

// Goes through the virtual header painter instead of repeating its fill, so a derived manager that
// overrides the header background gets a matching corner as well. The pressed flag has no effect.
void CQVTPWinXPVisualManager::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                BOOL /*bPressed*/)
{
    OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

void CQVTPWinXPVisualManager::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    if (DrawPart(m_hThemeHeader, pDC, 1, 1, rect))
        return;
    CQVTPVisualManager::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
}

// The bar is passed as vertical only if it is vertical and not a menu copy. Without a bar object
// the call still goes out, as horizontal and with a position and range of zero. When the theme
// helper returns FALSE, the base painter receives the original arguments.
void CQVTPWinXPVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
                                                      CRect rectChunk, BOOL bInfiniteMode)
{
    // The theme draws no chunk at the range's minimum: it is told the bar's own position.
    const BOOL bThemed = pProgress != NULL
                             ? DrawThemeProgressBar(pDC, rectProgress, rectChunk, bInfiniteMode,
                                                    pProgress->IsVertical() && !pProgress->IsMenuCopy(), pProgress->GetPos(),
                                                    pProgress->GetRangeMin(), pProgress->GetRangeMax())
                             : DrawThemeProgressBar(pDC, rectProgress, rectChunk, bInfiniteMode, FALSE, 0, 0, 0);
    if (bThemed)
        return;
    CQVTPVisualManager::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
}

void CQVTPWinXPVisualManager::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    CQVTPVisualManager::OnDrawBarBorder(pDC, pBar, rect);
}

void CQVTPWinXPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    CQVTPVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
}

// The three steps overlap, so their order decides the picture: background first, then the gripper
// on top of it, and last the frame, which would otherwise be painted over along the edges.
void CQVTPWinXPVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    FillBlendedArea(pDC, rect, &BrushBarBackground);
    CQVTPVisualManager::OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, G.ColorBarDkShadow);
    FrameRectSafe(pDC, rect, ColorMenuLight);
}

void CQVTPWinXPVisualManager::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage,
                                                  BOOL bHilited)
{
    CQVTPVisualManager::OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
}

// Picks one of several backgrounds, and the order of the tests is part of the rule: glass, status
// bars, bars that keep the Office XP look, popup menus, and at last the theme's parent background.
// The status bar test stands before the rebar test, so a status bar is themed even when the rebar
// class is not open.
void CQVTPWinXPVisualManager::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                  CRect rectClip, BOOL bNCArea)
{
    // FillSolidRect leaves the DC with a changed background colour. The keeper is created before
    // the first branch and lives through all the returns below.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        // On a glass surface, black painted by GDI has zero alpha, so the desktop composition
        // shows the glass through it. Another colour would appear as an opaque or tinted block.
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    if (pBar != NULL && m_hThemeStatusBar != NULL &&
        (pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)) || IsKindOfNamed(pBar, "CQVTPRibbonStatusBar")))
    {
        DrawPart(m_hThemeStatusBar, pDC, 0, 0, rectClient);
        return;
    }
    // The message bar and the pickers' bars keep the Office XP look.
    const BOOL bPlainDialog = pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
    // The pBar == NULL test has to stay ahead of the IsKindOf call. It also guarantees a valid bar
    // for the popup menu and parent background branches that follow.
    if (m_hThemeRebar == NULL || pBar == NULL || bPlainDialog || pBar->IsKindOf(RUNTIME_CLASS(CQVTPCaptionBar)) ||
        IsKindOfNamed(pBar, "CQVTPCalculator") || IsKindOfNamed(pBar, "CQVTPColorBar"))
    {
        CQVTPVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (CQVTPPopupMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pBar))
    {
        if (UseOfficeXPMenus)
        {
            CQVTPVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
            return;
        }
        // The base of the menu is filled over the whole client area before the gutter, which
        // covers only a strip at the left.
        if (pMenuBar->m_bWindowBackground)
            pDC->FillRect(rectClient, &BrushMenuLight);
        else
            OnFillNativeMenuBackground(pDC, rectClient);
        if (m_hThemeMenu != NULL && pMenuBar->GetGutterWidth() > 0)
        {
            CRect rectGutter = rectClient;
            // The gutter strip is 2 pixels wider than the menu reports. With a gutter width of 24
            // and a left edge of 0, the strip ends at 26. Unless the menu asks for a full-height
            // gutter, one row stays free at the top and one at the bottom.
            rectGutter.right = rectGutter.left + pMenuBar->GetGutterWidth() + 2;
            if (!pMenuBar->m_bFullHeightGutter)
                rectGutter.DeflateRect(0, 1);
            DrawPart(m_hThemeMenu, pDC, 13, 0, rectGutter);
        }
        return;
    }
    // The bar shows its parent's background instead of one of its own, so neighbouring bars join
    // without a seam.
    FillThemeParentBackground(pDC, pBar, rectClient);
}

// Needs the rebar theme and a bar with a window; otherwise the Office XP gripper is drawn. The
// gripper is reduced to a strip 6 pixels thick, and a docking pane gets its title painted after
// it.
void CQVTPWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    if (m_hThemeRebar == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
    {
        CQVTPVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // A docking pane's gripper runs the other way, with the pane's title beside it.
    const BOOL bPane = IsKindOfNamed(pBar, "CQVTPDockingControlBar");
    // bHorz is turned round before the strip is computed, so the strip's shape, the part number
    // and the title's direction below all follow the reversed value.
    if (bPane)
        bHorz = !bHorz;
    CRect rect = rectGripper;
    if (bHorz)
    {
        // Cuts a strip out of the gripper area. For bHorz and an area of (0, 0, 10, 30), shrinking
        // gives (0, 2, 10, 28), moving gives (2, 2, 12, 28), and the last step sets right to 8: 6
        // pixels wide, 2 from the left. The other branch does the same with the axes exchanged.
        rect.DeflateRect(0, 2);
        rect.OffsetRect(2, 0);
        rect.right = rect.left + 6;
    }
    else
    {
        rect.DeflateRect(2, 0);
        rect.OffsetRect(0, 2);
        rect.bottom = rect.top + 6;
    }
    QVTPPaint::CDCColors keep(pDC);
    // Text and background colour are set for the part drawn next; keep was created before the
    // change, and its scope covers the title as well.
    pDC->SetTextColor(G.ColorBtnShadow);
    pDC->SetBkColor(G.ColorBtnFace);
    DrawPart(m_hThemeRebar, pDC, bHorz ? 1 : 2, 0, rect);
    if (bPane)
    {
        // The title starts from the full gripper area and not from the 6-pixel strip, with 4
        // pixels free at either side.
        CRect rectTitle = rectGripper;
        rectTitle.DeflateRect(4, 0);
        DrawPaneGripperTitle(pDC, rectTitle, bHorz, pBar, G.ColorBtnText);
    }
}

// Menus are dealt with first, as their separators come from the menu theme and must not fall into
// the toolbar branch. Controls in a dialog without the visual manager style count as plain and go
// to the Office XP painter, popup menu bars included.
void CQVTPWinXPVisualManager::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    const BOOL bPlainDialog = pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
    if (pBar != NULL && !bPlainDialog && pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        if (UseOfficeXPMenus || m_hThemeMenu == NULL)
            CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        else
            DrawPart(m_hThemeMenu, pDC, 15, 0, MenuSeparatorRect(pBar, rect));
        return;
    }
    if (m_hThemeToolBar == NULL || bPlainDialog || pBar == NULL)
    {
        CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    // The ribbon's status bar separates its panes over its whole height.
    if (IsKindOfNamed(pBar, "CQVTPRibbonStatusBar") && pBar->GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        rect.top = rectClient.top;
        rect.bottom = rectClient.bottom;
    }
    // Makes sure the part has at least 2 pixels to draw in: a rectangle one pixel wide grows to 2,
    // and one of 2 or more stays as it is. rect is a copy, so the caller's layout does not move.
    if (bIsHoriz && rect.Width() < 2)
        rect.right++;
    // The separator's direction chooses the part, 5 or 6. OnDrawMenuButtonBorder uses the same
    // pair for its two states.
    DrawPart(m_hThemeToolBar, pDC, bIsHoriz ? 5 : 6, 0, rect);
}

// Returns the area for a menu separator, either the given rectangle unchanged or a band beside the
// image column. Its caller has already checked that the bar is a popup menu bar, which the
// static_cast below depends on.
CRect CQVTPWinXPVisualManager::MenuSeparatorRect(CQVTPBaseControlBar* pBar, const CRect& rect)
{
    // A ribbon panel's menu separates its elements over the element's own rectangle.
    if (!IsMenuWithImageColumn(pBar))
        return rect;
    // From the end of the image column to the menu's right edge; a band of about 7 pixels
    // below the row's middle, the height of the style's separator picture.
    int x1 = rect.left, x2 = rect.right;
    MenuSeparatorEnds(static_cast<CQVTPPopupMenuBar*>(pBar), rect, x1, x2);
    CRect rectClient = rect;
    // The right edge comes from the menu's client area when it has a window; without one,
    // rectClient remains the given rectangle.
    if (pBar->GetSafeHwnd() != NULL)
        pBar->GetClientRect(rectClient);
    // For a row from 100 to 110 the middle is 105, so the band starts at 102 and ends at (102 +
    // 110) / 2 + 3 = 109, which is 7 pixels. The lower edge depends on the row's height, so in
    // other rows the band may be a little taller or shorter.
    const int yTop = (rect.top + rect.bottom) / 2 - 3;
    return CRect(x1, yTop, rectClient.right, (yTop + rect.bottom) / 2 + 3);
}

// Turns the button's style bits and the highlight into a theme state. The Office XP painter takes
// over when the toolbar theme or the button is missing, or when a menu button is to look like
// Office XP.
void CQVTPWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (m_hThemeToolBar == NULL || pButton == NULL)
    {
        CQVTPVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const BOOL bInMenu = IsInMenu(pButton);
    if (UseOfficeXPMenus && bInMenu)
    {
        CQVTPVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // A menu item that is neither highlighted nor pressed draws nothing, so the background laid
    // down by OnFillBarBackground, gutter included, stays visible.
    if (bInMenu && state != ButtonsIsHighlighted && state != ButtonsIsPressed)
        return;
    const UINT nStyle = pButton->m_nStyle;
    const BOOL bHot = state == ButtonsIsHighlighted;
    int nState;
    // The first bit that matches wins. With nStyle 0x30000 a highlighted button gets state 3, but
    // without the highlight the second test fails and the third gives 5. With 0x20000 alone and no
    // highlight, the result is the normal state 1.
    if (nStyle & 0x40000)
        nState = 4;
    else if ((nStyle & 0x20000) && bHot)
        nState = 3;
    else if (nStyle & 0x10000)
        nState = bHot ? 6 : 5;
    else if (!bHot)
        nState = 1;
    else
        nState = 2;
    DrawPart(m_hThemeToolBar, pDC, 1, nState, rect);
}

// The condition mirrors OnFillButtonInterior: where that method hands a menu button to the Office
// XP painter, the border has to come from there too, or the button would have a face without an
// edge.
void CQVTPWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // The theme's button image includes its border.
    if (m_hThemeToolBar != NULL && !(UseOfficeXPMenus && IsInMenu(pButton)))
        return;
    CQVTPVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPWinXPVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect, int state,
                                                     int nFurther)
{
    if (m_hThemeToolBar == NULL)
    {
        CQVTPVisualManagerXP::OnDrawMenuButtonBorder(pDC, pButton, rect, state, nFurther);
        return;
    }
    // rect is a copy, so growing it by 2 pixels on all sides makes the drawn part larger than the
    // button without affecting the caller's rectangle.
    rect.InflateRect(2, 2);
    DrawPart(m_hThemeToolBar, pDC, state ? 5 : 6, 0, rect);
}

void CQVTPWinXPVisualManager::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    if (m_hThemeWindow != NULL && !UseOfficeXPMenus)
    {
        CQVTPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // The Office XP border joins the menu to its button when the window look is missing or
    // the menu drops from the menu bar; for this call only.
    CQVTPToolbarMenuButton* pParentButton = pMenu != NULL ? pMenu->GetParentButton() : NULL;
    // A menu opened from the menu bar counts as joined to its button except while toolbars are
    // being customized. A NULL menu leads to a NULL parent button, which goes to MenuBarButton
    // like any other.
    const BOOL bFromMenuBar = MenuBarButton(pParentButton) != NULL && !CQVTPToolBar::IsCustomizeMode();
    const BOOL bSaved = ConnectMenuToParent;
    // The flag is a member that the Office XP painter is meant to see during the next call. It is
    // put back straight afterwards; a return inserted between these lines would leave the changed
    // setting in force for later menus.
    ConnectMenuToParent = m_hThemeWindow == NULL || bFromMenuBar;
    CQVTPVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    ConnectMenuToParent = bSaved;
}

// Three looks are possible: Office XP without a window theme or on request, the general base look
// when only the menu class is missing, and the menu theme's highlighted item. The last is the same
// part and state that the list and combo painters use for a selection.
void CQVTPWinXPVisualManager::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (m_hThemeWindow == NULL || UseOfficeXPMenus)
    {
        CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    if (m_hThemeMenu == NULL)
    {
        CQVTPVisualManager::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    DrawPart(m_hThemeMenu, pDC, 14, 2, rect);
}

// Works on the image column, not on the rectangle as given: only its left, top and bottom edges
// are used. For a left edge of 2, a margin of 2 and an image width of 16, the column runs from 1
// to 2 + 4 + 16 + 1 = 23.
void CQVTPWinXPVisualManager::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (m_hThemeWindow == NULL || UseOfficeXPMenus)
    {
        CQVTPVisualManagerXP::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    CRect rectColumn(rect.left - 1, rect.top, rect.left + 2 * GetMenuImageMargin() + MenuImageWidth() + 1,
                     rect.bottom);
    CQVTPDrawManager dm(*pDC);
    // This changes pixels that are already on the DC, so the column's background must have been
    // painted before the call.
    dm.BrightenRect(rectColumn, 94);
}

// Without the menu theme, the fill goes to OnFillButtonInterior, which has its own rules for menu
// buttons. With it, only a button carrying style bit 0x10000 is given a picture; for the rest
// nothing is drawn, whatever the state.
void CQVTPWinXPVisualManager::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (m_hThemeMenu == NULL || UseOfficeXPMenus)
    {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (pButton != NULL && (pButton->m_nStyle & 0x10000))
        DrawPart(m_hThemeMenu, pDC, 12, 2, rect);
}

// Fills the background and returns the text colour that suits it, so the caller should draw its
// text with the returned value. The highlighted case covers the menu colour with the highlight
// brush and frames it, and its text colour changes accordingly.
COLORREF CQVTPWinXPVisualManager::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    if (m_hThemeWindow == NULL || UseOfficeXPMenus)
        return CQVTPVisualManagerXP::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
    pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_MENU)));
    if (!bHighlighted)
        return G.ColorMenuText;
    pDC->FillRect(rect, &G.BrushHilite);
    FrameRectSafe(pDC, rect, G.ColorMenuText);
    return G.ColorTextHilite;
}

// Returns the text colour for the item just filled. Focused and selected items look alike here.
// Displays of 8 bits per pixel or less, and systems without the menu theme, take the Office XP
// path.
COLORREF CQVTPWinXPVisualManager::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect, BOOL bFocused,
                                                     BOOL bSelected)
{
    if (m_hThemeMenu == NULL || G.BitsPerPixel <= 8)
        return CQVTPVisualManagerXP::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    if (bFocused || bSelected)
    {
        DrawPart(m_hThemeMenu, pDC, 14, 2, rect);
        // The window text colour is preloaded, so it remains in force if the theme has no text
        // colour for this part.
        COLORREF clr = G.ColorWindowText;
        ThemeColor(m_hThemeMenu, 14, 2, 3803, clr);
        return clr;
    }
    pDC->FillRect(rect, &G.BrushWindow);
    return G.ColorWindowText;
}

// Differs from the combo box version in two ways: an item neither focused nor selected is not
// filled, so the list's own background has to be there already, and the default text colour is
// that of the bars.
COLORREF CQVTPWinXPVisualManager::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                            BOOL bFocused, BOOL bSelected)
{
    if (m_hThemeMenu == NULL || G.BitsPerPixel <= 8)
        return CQVTPVisualManagerXP::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    if (bFocused || bSelected)
    {
        DrawPart(m_hThemeMenu, pDC, 14, 2, rect);
        COLORREF clr = G.ColorBarText;
        ThemeColor(m_hThemeMenu, 14, 2, 3803, clr);
        return clr;
    }
    return G.ColorBarText;
}

// An area that is not highlighted is left to the general base, past the Office XP layer. For a
// highlighted one the theme part is drawn first, and a disabled list then changes just the
// returned text colour to grey.
COLORREF CQVTPWinXPVisualManager::OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand,
                                                             CQVTPItemList* pList, CRect& rect, BOOL bHighlighted)
{
    if (m_hThemeMenu == NULL)
        return CQVTPVisualManagerXP::OnFillItemListCommandsArea(pDC, pCommand, pList, rect, bHighlighted);
    if (!bHighlighted)
        return CQVTPVisualManager::OnFillItemListCommandsArea(pDC, pCommand, pList, rect, bHighlighted);
    DrawPart(m_hThemeMenu, pDC, 14, 2, rect);
    if (pList != NULL && pList->IsDisabled())
        return G.ColorGrayText;
    COLORREF clrText = G.ColorMenuText;
    ThemeColor(m_hThemeMenu, 14, 2, 3803, clrText);
    return clrText;
}

// Needs the rebar theme and a list that has a window and uses the control bar colours. The
// background is drawn for a much larger area than requested and cut down by clipping, so its
// gradient lines up with the surroundings.
void CQVTPWinXPVisualManager::OnFillItemListDescriptionArea(CDC* pDC, CQVTPItemList* pList, CRect& rect)
{
    if (m_hThemeRebar == NULL || pList == NULL || !pList->IsControlBarColors() || pList->GetSafeHwnd() == NULL)
    {
        CQVTPVisualManagerXP::OnFillItemListDescriptionArea(pDC, pList, rect);
        return;
    }
    // One rebar background from the frame's client top over the list and its owner, so the
    // area continues the frame's rebar; only the given rectangle is painted.
    CRect rectArea;
    // Everything is collected in screen coordinates, because list, owner and frame each have a
    // different client origin. One conversion to the list's client coordinates follows at the end,
    // when the rectangle is complete.
    pList->GetWindowRect(rectArea);
    CWnd* pOwner = pList->GetOwner() != NULL ? pList->GetOwner() : pList->GetParent();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
    {
        CRect rectOwner;
        pOwner->GetWindowRect(rectOwner);
        rectArea.UnionRect(rectArea, rectOwner);
    }
    CFrameWnd* pFrame = pList->GetTopLevelFrame();
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
    {
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        pFrame->ClientToScreen(rectFrame);
        // Only the top edge is taken from the frame; left, right and bottom still come from the
        // list and its owner.
        rectArea.top = rectFrame.top;
    }
    pList->ScreenToClient(rectArea);
    // The saved DC state brings back the old clipping region after drawing. Without the restore,
    // whatever the caller paints next would be confined to rect.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    DrawPart(m_hThemeRebar, pDC, 0, 0, rectArea);
    pDC->RestoreDC(nSaved);
}

// Settles the state first and then the picture. Pane buttons that the theme has a part for are
// drawn whole and return early; the others get a toolbar button face with a glyph on it.
void CQVTPWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                  BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (m_hThemeToolBar == NULL || pButton == NULL)
    {
        CQVTPVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const BOOL bEnabled = pButton->m_bEnabled && !bDisabled;
    const BOOL bHot = pButton->m_bFocused;
    int nState;
    // A pushed button from which the mouse has moved away goes back to the normal state 1, and it
    // becomes 3 again when the mouse returns. Disabled overrides both.
    if (!bEnabled)
        nState = 4;
    else if (pButton->m_bPushed)
        nState = bHot ? 3 : 1;
    else
        nState = bHot ? 2 : 1;

    // The pane buttons: 9 the pin, 19 and 20 the close buttons. A compact button is 2 pixels
    // narrower and 3 lower.
    CRect rect = pButton->GetRect();
    const BOOL bCompact = pButton->m_bCompact;
    if (bCompact)
    {
        rect.right -= 2;
        rect.bottom -= 3;
    }
    // An image ID of -1 means the button draws its own picture. With any other ID the special pane
    // parts are skipped and the glyph asked for goes onto the toolbar face.
    if (nImageID == -1)
    {
        const UINT nID = pButton->GetHit();
        if (nID == 9 && !G.IsVistaPlus)
        {
            // The part has two groups of three states, and a button that is not pushed uses the
            // second. Highlighted and not pushed gives 2 + 3 = 5; highlighted and pushed gives 3 +
            // 0 = 3.
            DrawPart(m_hThemeExplorerBar, pDC, 3, nState + (pButton->m_bPushed ? 0 : 3), rect);
            return;
        }
        if (nID == 19 || nID == 20)
        {
            // Close buttons come from the window theme when compact or from Vista on, and from the
            // explorer bar before that. A full-size one is trimmed only for the window part, by 1
            // pixel at the sides and 2 at top and bottom.
            if (bCompact || G.IsVistaPlus)
            {
                if (!bCompact)
                    rect.DeflateRect(1, 2);
                DrawPart(m_hThemeWindow, pDC, 19, nState, rect);
            }
            else
            {
                DrawPart(m_hThemeExplorerBar, pDC, 2, nState, rect);
            }
            return;
        }
    }
    if (!G.IsVistaPlus && !bCompact)
        rect.DeflateRect(1, 2);
    DrawPart(m_hThemeToolBar, pDC, 1, nState, rect);
    // The glyph is drawn after the face and into the same, possibly trimmed, rectangle, so it
    // stays centred on what is visible.
    const int nImage = nImageID != -1 ? nImageID : pButton->GetIconID();
    DrawCaptionButtonGlyph(pDC, pButton, nImage, pButton->m_bPushed, !bEnabled, rect);
}

// In the themed case the pushed and disabled flags do not alter the glyph; the button face drawn
// beneath it carries the state. Both the button and the toolbar theme must be open for this.
void CQVTPWinXPVisualManager::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage, BOOL bPushed,
                                                     BOOL bDisabled, CRect rectGlyph)
{
    // Over a theme-drawn button face the glyph is always the dark one.
    if (m_hThemeButton != NULL && m_hThemeToolBar != NULL)
    {
        CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, CQVTPMenuGlyphs::ImageBlack);
        return;
    }
    CQVTPVisualManagerXP::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
}

// Chooses the window part by system command. A command other than minimize, close or restore draws
// nothing, not even the fallback. Style bit 0x40000 outranks 0x20000, and the latter shows as
// pressed only together with the highlight.
void CQVTPWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                     BOOL bHighlight)
{
    if (m_hThemeWindow == NULL)
    {
        CQVTPVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    int nPart;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE: nPart = 16; break;
    case SC_CLOSE: nPart = 20; break;
    case SC_RESTORE: nPart = 22; break;
    default: return;
    }
    int nState;
    if (nStyle & 0x40000)
        nState = 4;
    else if (nStyle & 0x20000)
        nState = bHighlight ? 3 : 1;
    else
        nState = bHighlight ? 2 : 1;
    DrawPart(m_hThemeWindow, pDC, nPart, nState, rect);
}

void CQVTPWinXPVisualManager::OnDrawTabCloseButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect, BOOL bIsActive,
                                                   BOOL bIsHighlighted, BOOL bIsPressed)
{
    if (m_hThemeWindow == NULL)
    {
        CQVTPVisualManager::OnDrawTabCloseButton(pDC, pTabWnd, rect, bIsActive, bIsHighlighted, bIsPressed);
        return;
    }
    // The tab close button knows no disabled state.
    const int nState = (bIsPressed && bIsHighlighted) ? 3 : bIsPressed ? 1 : bIsHighlighted ? 2 : 1;
    DrawPart(m_hThemeWindow, pDC, 19, nState, rect);
}

// An open drop-down list stands in for "pressed", so the button stays down as long as the list is
// shown. High contrast mode avoids the theme and uses the Office XP painter, which gets all the
// arguments.
void CQVTPWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                    BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (m_hThemeComboBox != NULL && !G.InHighContrast())
    {
        DrawPart(m_hThemeComboBox, pDC, 1, StateByPress(bDisabled, bIsDropped, bIsHighlighted), rect);
        return;
    }
    CQVTPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}

// With the window theme, a combo box at rest has no border from here. A frame one pixel inside the
// edge appears on highlight or drop-down, and in high contrast mode regardless of either.
void CQVTPWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (m_hThemeWindow == NULL)
    {
        CQVTPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    if (bIsHighlighted || bIsDropped || G.InHighContrast())
    {
        rect.DeflateRect(1, 1);
        FrameRectSafe(pDC, rect, G.ColorHilite);
    }
}

void CQVTPWinXPVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                               CQVTPToolbarEditBoxButton* pButton)
{
    // Flat edit boxes are framed on highlight only and then return. In the other mode the theme's
    // border colour is tried, and if it is missing the code runs on to the Office XP border at the
    // end.
    if (m_hThemeComboBox != NULL)
    {
        if (CQVTPToolbarEditBoxButton::IsFlatMode())
        {
            if (bIsHighlighted)
                FrameRectSafe(pDC, rect, G.ColorBtnHilite);
            return;
        }
        COLORREF clrBorder = 0;
        if (ThemeColor(m_hThemeComboBox, 5, 0, 3801, clrBorder))
        {
            FrameRectSafe(pDC, rect, clrBorder);
            return;
        }
    }
    CQVTPVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}

// No handle test is needed, as ThemeColor fails for a NULL combo box theme and the base painter
// then takes over. The themed border has two rings: the theme's border colour outside and the bar
// window colour one pixel further in.
void CQVTPWinXPVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    COLORREF clrBorder = 0;
    if (ThemeColor(m_hThemeComboBox, 5, 0, 3801, clrBorder))
    {
        const BOOL bOldGlass = G.IsDrawOnGlass;
        // The glass flag is global and read outside this method, so it is set for the two frames
        // and then returned to its earlier value. It must be restored before the return.
        G.IsDrawOnGlass = bDrawOnGlass;
        FrameRectSafe(pDC, rect, clrBorder);
        rect.DeflateRect(1, 1);
        FrameRectSafe(pDC, rect, G.ColorBarWindow);
        G.IsDrawOnGlass = bOldGlass;
        return;
    }
    CQVTPVisualManager::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
}

void CQVTPWinXPVisualManager::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                       BOOL bHighlighted, CWnd* pCtrl)
{
    if (m_hThemeComboBox == NULL)
    {
        CQVTPVisualManagerXP::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pCtrl);
        return;
    }
    // The button gives up one pixel at the left, top and bottom but keeps its right edge. The
    // rectangle is a copy, and the fallback above receives it untrimmed.
    rect.left++;
    rect.top++;
    rect.bottom--;
    DrawPart(m_hThemeComboBox, pDC, 1, StateByPress(bDisabled, bPressed, bHighlighted), rect);
}

BOOL CQVTPWinXPVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    if (m_hThemeButton == NULL)
        return CQVTPVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // The fill reaches one pixel above and below the button, while the button itself is drawn in
    // the original rectangle. This clears the control's background around the theme part.
    CRect rectFill = rect;
    rectFill.InflateRect(0, 1);
    FillRectSafe(pDC, rectFill, G.ColorBarWindow);
    // The caller's numbering differs from the theme's: 1 becomes state 3, 2 stays 2, and anything
    // else becomes the normal state 1. OnDrawCalculatorButton maps its states in the same way.
    DrawPart(m_hThemeButton, pDC, 1, state == 1 ? 3 : state == 2 ? 2 : 1, rect);
    return TRUE;
}

BOOL CQVTPWinXPVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                                     int state, CQVTPCalculator* pCalculator)
{
    if (m_hThemeButton == NULL)
        return CQVTPVisualManagerXP::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
    DrawPart(m_hThemeButton, pDC, 1, state == 1 ? 3 : state == 2 ? 2 : 1, rect);
    return TRUE;
}

COLORREF CQVTPWinXPVisualManager::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                                          COLORREF& clrText)
{
    if (m_hThemeButton == NULL)
        return CQVTPVisualManager::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    // rect is a reference to the caller's rectangle, so the enlargement by one pixel is done on a
    // copy. The text colour in clrText is returned unchanged.
    CRect rectButton = rect;
    rectButton.InflateRect(1, 1);
    DrawPart(m_hThemeButton, pDC, 1, bIsPressed ? 3 : bIsHighlighted ? 2 : 1, rectButton);
    return clrText;
}

// Handles real button controls that have a window; other elements go to the Office XP painter. The
// state is read from the control itself: disabled first, then pressed under the mouse or checked,
// then hot.
void CQVTPWinXPVisualManager::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    if (m_hThemeButton == NULL || pButton == NULL || pButton->GetSafeHwnd() == NULL)
    {
        CQVTPVisualManagerXP::OnDrawElementBorderByState(pDC, rect, pElement);
        return;
    }
    const UINT nState = pButton->GetState();
    const BOOL bPressed = (nState & BST_PUSHED) != 0, bHot = (nState & BST_HOT) != 0;
    const BOOL bChecked = pButton->GetCheck() == BST_CHECKED;
    int nPartState = 1;
    if (!pButton->IsWindowEnabled())
        nPartState = 4;
    else if ((bPressed && bHot) || bChecked)
        nPartState = 3;
    else if (bHot)
        nPartState = 2;
    // The parent's background has to be painted before the part, because a themed button can have
    // transparent corners, which would otherwise show old pixels.
    G.PaintParentBackground(pButton, pDC, &rect);
    DrawPart(m_hThemeButton, pDC, 1, nPartState, rect);
}

void CQVTPWinXPVisualManager::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    CWnd* pParent = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd->GetParent() : NULL;
    if (m_hThemeButton == NULL || pParent == NULL)
    {
        CQVTPVisualManagerXP::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
        return;
    }
    // The parent's element area continues under the element.
    CRect rectParent;
    // The parent's client area is translated into the child's coordinates, so it usually starts at
    // negative values. Filling that whole area and clipping to rect makes a gradient run on from
    // the parent without a step.
    pParent->GetClientRect(rectParent);
    pParent->MapWindowPoints(pWnd, rectParent);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    OnFillElementArea(pDC, rectParent);
    pDC->RestoreDC(nSaved);
}

void CQVTPWinXPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                                          CRect rectBorderSize)
{
    if (m_hThemeWindow == NULL)
    {
        CQVTPVisualManager::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    DrawPart(m_hThemeWindow, pDC, 2, 0, rectBorder);
    // rectBorderSize is not a position; its four members are the border widths of the four sides.
    // A border of (0, 0, 100, 60) with widths of 4 gives an inner rectangle of (4, 4, 96, 56),
    // around which two nested 3D frames are drawn.
    CRect rectInner(rectBorder.left + rectBorderSize.left, rectBorder.top + rectBorderSize.top,
                    rectBorder.right - rectBorderSize.right, rectBorder.bottom - rectBorderSize.bottom);
    Frame3D(pDC, rectInner, G.ColorBarFace, G.ColorBarDkShadow);
    rectInner.DeflateRect(1, 1);
    Frame3D(pDC, rectInner, G.ColorBarHilite, G.ColorBarShadow);
}

void CQVTPWinXPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                    CRect rectBorderSize)
{
    if (m_hThemeWindow == NULL)
    {
        CQVTPVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    // The part is drawn over the full border rectangle first, and the two frames then go on top of
    // its inner edge. The inner rectangle is found as in OnDrawFloatingToolbarBorder, by treating
    // rectBorderSize as four widths.
    DrawPart(m_hThemeWindow, pDC, 2, 0, rectBorder);
    CRect rectInner(rectBorder.left + rectBorderSize.left, rectBorder.top + rectBorderSize.top,
                    rectBorder.right - rectBorderSize.right, rectBorder.bottom - rectBorderSize.bottom);
    Frame3D(pDC, rectInner, G.ColorBarFace, G.ColorBarDkShadow);
    rectInner.DeflateRect(1, 1);
    Frame3D(pDC, rectInner, G.ColorBarHilite, G.ColorBarShadow);
}

// Fills the caption and returns the colour for its title. From Vista on it uses a gradient of the
// system caption colours, and before that the explorer bar part, whose colour is adjusted when the
// pane is active.
COLORREF CQVTPWinXPVisualManager::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                       CRect rectButtons)
{
    if (m_hThemeExplorerBar == NULL || m_api.pfnGetThemeColor == NULL)
        return CQVTPVisualManagerXP::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    if (G.IsVistaPlus)
    {
        CQVTPDrawManager dm(*pDC);
        if (bActive)
            dm.FillLinearGradient(rectCaption, G.ColorActiveCaptionGradient, G.ColorActiveCaption, TRUE);
        else
            dm.FillLinearGradient(rectCaption, G.ColorInactiveCaptionGradient, G.ColorInactiveCaption, TRUE);
        return bActive ? G.ColorCaptionText : G.ColorInactiveCaptionText;
    }
    DrawPart(m_hThemeExplorerBar, pDC, 1, 0, rectCaption);
    COLORREF clrText = G.ColorInactiveCaptionText;
    ThemeColor(m_hThemeExplorerBar, 1, 0, 3803, clrText);
    if (bActive)
    {
        CQVTPDrawManager dm(*pDC);
        // One channel of 100 or less is enough for the text to count as dark. White (255, 255,
        // 255) passes 80 to BrightenRect, while (0, 0, 128) passes 110, so the background moves
        // away from the text colour.
        const BOOL bDarkText = GetRValue(clrText) <= 100 || GetGValue(clrText) <= 100 || GetBValue(clrText) <= 100;
        dm.BrightenRect(rectCaption, bDarkText ? 110 : 80);
    }
    return clrText;
}

void CQVTPWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                                        UINT nStyle)
{
    if (m_hThemeStatusBar == NULL)
    {
        CQVTPVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
        return;
    }
    // A pane with style bit 0x100 is left without a border. This holds for the themed path only;
    // the fallback receives nStyle and decides for itself.
    if (!(nStyle & 0x100))
        DrawPart(m_hThemeStatusBar, pDC, 1, 0, rectPane);
}

void CQVTPWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox)
{
    // A chain of attempts: the status bar's own grip, then the scroll bar's size box, mirrored by
    // state 2 for right-to-left layouts, then the base picture. DrawPart returns FALSE for a theme
    // class that is not open, which moves the chain on.
    if (DrawPart(m_hThemeStatusBar, pDC, 3, 0, rectSizeBox))
        return;
    if (DrawPart(m_hThemeScrollBar, pDC, 10, G.IsRightToLeft ? 2 : 1, rectSizeBox))
        return;
    CQVTPVisualManager::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
}

void CQVTPWinXPVisualManager::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                     BOOL bIsHighlighted)
{
    if (DrawPart(m_hThemeHeader, pDC, 1, bIsPressed ? 3 : bIsHighlighted ? 2 : 1, rect))
        return;
    CQVTPVisualManager::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
}

// The header is drawn by theme in its normal state even when pressed, and TRUE is returned
// whatever DrawPart reports. The pressed flag reaches the base painter only, in the case without
// full colour or without a header theme.
BOOL CQVTPWinXPVisualManager::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsFullColorMode() && m_hThemeHeader != NULL)
    {
        DrawPart(m_hThemeHeader, pDC, 1, 1, rect);
        return TRUE;
    }
    return CQVTPVisualManager::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (IsFullColorMode() && m_hThemeHeader != NULL)
    {
        DrawPart(m_hThemeHeader, pDC, 2, 1, rect);
        return TRUE;
    }
    return CQVTPVisualManager::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

// The corner is painted exactly like a column header. The call is virtual, so an override of the
// header painter applies here too.
BOOL CQVTPWinXPVisualManager::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPWinXPVisualManager::OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp,
                                                  BOOL bPressed)
{
    // The system theme has no part that shows the direction: the family's own triangle.
    return CQVTPVisualManagerXP::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp, bPressed);
}

// With the toolbar theme, the bar is drawn only if a border is asked for, using the highlighted
// button picture one pixel inside the cell. TRUE is returned in either case.
BOOL CQVTPWinXPVisualManager::OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder,
                                                int nFurther1, int nFurther2)
{
    if (m_hThemeToolBar == NULL)
        return CQVTPVisualManagerXP::OnDrawGridDataBar(pItem, pDC, rect, bBorder, nFurther1, nFurther2);
    rect.DeflateRect(1, 1);
    if (bBorder)
        DrawPart(m_hThemeToolBar, pDC, 1, 2, rect);
    return TRUE;
}

void CQVTPWinXPVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                                CQVTPSpinButtonCtrl* pSpinCtrl)
{
    // The length is measured along the axis on which the two buttons lie side by side. Below 17
    // pixels the halves are too small for the theme parts and the Office XP painter is used: 16
    // falls back, 17 is themed.
    const int nLong = bOrientation ? rectSpin.Width() : rectSpin.Height();
    if (m_hThemeSpin == NULL || nLong < 17)
    {
        CQVTPVisualManagerXP::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    const BOOL bDisabled = (nState & 0x10) != 0;
    CRect rectUp = rectSpin, rectDown = rectSpin;
    if (bOrientation)
    {
        // The right half counts up, the left half down.
        rectDown.right = rectUp.left = rectSpin.CenterPoint().x;
    }
    else
        rectUp.bottom = rectDown.top = rectSpin.CenterPoint().y;
    // Bits 1 and 4 are pressed and hot for the up button, 2 and 8 the same for the down button,
    // and 0x10 disables both. For nState 6 the up button gets 2 (hot) and the down button 3
    // (pressed).
    const int nUp = bDisabled ? 4 : (nState & 1) ? 3 : (nState & 4) ? 2 : 1;
    const int nDown = bDisabled ? 4 : (nState & 2) ? 3 : (nState & 8) ? 2 : 1;
    DrawPart(m_hThemeSpin, pDC, bOrientation ? 3 : 1, nUp, rectUp);
    DrawPart(m_hThemeSpin, pDC, bOrientation ? 4 : 2, nDown, rectDown);
}

void CQVTPWinXPVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    // Themed drawing is for the plain 3D style only. Flat tabs, other style codes and a missing
    // tab window or theme go to the Office XP painter. OnEraseTabsArea and OnEraseTabsButton
    // repeat these tests, so that tabs and background change look together.
    if (!ThemedTabs || m_hThemeTab == NULL || pTabWnd == NULL || pTabWnd->IsFlatTabs() || pTabWnd->m_nStyleCode != 0)
    {
        CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bBottom = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM;
    // The tab window keeps no hot tab in this build: inactive tabs are normal.
    const int nState = bIsActive ? 3 : 1;
    rectTab.right++;
    if (bBottom && !bIsActive)
        rectTab.bottom--;
    DrawPart(m_hThemeTab, pDC, 1, nState, rectTab);
    if (bBottom)
    {
        CQVTPDrawManager dm(*pDC);
        // The theme picture is made for tabs at the top, so for tabs at the bottom the drawn
        // pixels are mirrored. This must come before OnDrawTabContent, or the text and icon would
        // be turned upside down too.
        dm.FlipRect(rectTab, FALSE);
    }
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    // A colour set for the tab itself comes first, the theme's second and the window text colour
    // last. The theme is asked only when the tab's colour is -1.
    if (clrText == (COLORREF)-1 && !ThemeColor(m_hThemeTab, 1, nState, 3803, clrText))
        clrText = G.ColorWindowText;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPWinXPVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (!ThemedTabs || m_hThemeTab == NULL || pTabWnd == NULL || pTabWnd->IsFlatTabs() ||
        pTabWnd->m_nStyleCode != 0 || pTabWnd->m_bIsDlgControl)
    {
        CQVTPVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // The pane part is drawn 10 pixels past the right end, so its right edge falls outside the
    // strip. The caller's clipping decides whether those extra pixels show.
    rect.right += 10;
    if (pTabWnd->GetLocation() != CQVTPBaseTabWnd::LOCATION_BOTTOM)
    {
        rect.bottom += 2;
        DrawPart(m_hThemeTab, pDC, 9, 0, rect);
        return;
    }
    // For a bottom strip the area grows upwards by 3 pixels and the part is mirrored after
    // drawing, as in OnDrawTab. A top strip grows downwards by 2 and needs no mirroring.
    rect.top -= 3;
    DrawPart(m_hThemeTab, pDC, 9, 0, rect);
    CQVTPDrawManager dm(*pDC);
    dm.FlipRect(rect, FALSE);
}

void CQVTPWinXPVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    if (!ThemedTabs || m_hThemeTab == NULL || pWndTab == NULL || pWndTab->IsFlatTabs() || pWndTab->m_nStyleCode != 0 ||
        pButton == NULL || pButton->GetSafeHwnd() == NULL || pWndTab->GetSafeHwnd() == NULL)
    {
        CQVTPVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // The button shows the tab pane behind it: the tab window's area outside its strip.
    CRect rectArea;
    pWndTab->GetClientRect(rectArea);
    CRect rectTabs;
    pWndTab->GetTabsRect(rectTabs);
    if (pWndTab->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM)
        rectArea.top = rectTabs.top + 2;
    else
        rectArea.bottom = rectTabs.bottom;
    // The area is converted from the tab window's coordinates to the button's, because pDC belongs
    // to the button. OnEraseTabsArea then paints the same strip as for the window itself, and the
    // clipping keeps just the piece under the button.
    pWndTab->MapWindowPoints(pButton, rectArea);
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    OnEraseTabsArea(pDC, rectArea, pWndTab);
    pDC->RestoreDC(nSaved);
}

void CQVTPWinXPVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                     CQVTPBaseTabWnd* pWndTab)
{
    if (m_hThemeToolBar == NULL)
    {
        CQVTPVisualManagerXP::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
        return;
    }
    // States: 1 pushed, 2 highlighted, 4 checked.
    const BOOL bDisabled = pButton != NULL && pButton->GetSafeHwnd() != NULL && !pButton->IsWindowEnabled();
    int nState = 1;
    if (bDisabled)
        nState = 4;
    else if ((uiState & 3) == 3 || (uiState & 4))
        nState = 3;
    else if (uiState & 2)
        nState = 2;
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL)
        G.PaintParentBackground(pButton, pDC, &rect);
    DrawPart(m_hThemeToolBar, pDC, 1, nState, rect);
}

BOOL CQVTPWinXPVisualManager::OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab)
{
    if (m_hThemeToolBar == NULL)
        return CQVTPVisualManager::OnDrawTabBorderTheme(pDC, rect, pTab);
    // The tab window's hot and pressed tabs give the state.
    const BOOL bHot = pTab != NULL && pTab->GetHighlightedTab() >= 0;
    const BOOL bChecked = pTab != NULL && pTab->m_iPressed >= 0;
    if (bHot || bChecked)
        DrawPart(m_hThemeToolBar, pDC, 1, bHot && bChecked ? 6 : (bHot ? 2 : 5), rect);
    return TRUE;
}

void CQVTPWinXPVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    if (DrawPart(m_hThemeExplorerBar, pDC, 1, 0, rectWorkArea))
        return;
    CQVTPVisualManager::OnFillTasksPaneBackground(pDC, rectWorkArea);
}

void CQVTPWinXPVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (DrawPart(m_hThemeExplorerBar, pDC, bSpecial ? 9 : 5, 0, rect))
        return;
    CQVTPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

// Draws something only for a group without a title: a line one pixel high, one pixel below the top
// edge. For a top of 10 it covers row 11. It uses the parts of the group caption, 12 for special
// groups and 8 for the others.
void CQVTPWinXPVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    if (!bNoTitle)
        return;
    CRect rectStrip(rect.left, rect.top + 1, rect.right, rect.top + 2);
    DrawPart(m_hThemeExplorerBar, pDC, bSpecial ? 12 : 8, 0, rectStrip);
}

// Paints the caption in layers: background, icon, text and then the collapse button. The positions
// depend on one another, since the icon moves the text to the right and the button shortens it. A
// group with an empty name has no caption at all.
void CQVTPWinXPVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                      BOOL bIsSelected, BOOL bCanCollapse)
{
    // Toolbox groups keep the Office XP caption.
    if (m_hThemeExplorerBar == NULL || pGroup == NULL || (pGroup->m_pPane != NULL && pGroup->m_pPane->m_bToolBoxLook))
    {
        CQVTPVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    if (pGroup->m_strName.IsEmpty())
        return;
    const CRect rectCaption = pGroup->m_rect;
    DrawPart(m_hThemeExplorerBar, pDC, pGroup->m_bIsSpecial ? 12 : 8, 0, rectCaption);

    CQVTPTasksPane* pPane = pGroup->m_pPane;
    int nTextLeft = rectCaption.left;
    // An icon taller than the caption is left out, and the text then starts at the normal offset.
    // Otherwise the text begins 5 pixels after the icon's right edge, the same 5 that is passed to
    // the icon painter.
    const BOOL bIcon = pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy <= rectCaption.Height();
    if (bIcon)
    {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        nTextLeft += pGroup->m_sizeIcon.cx + 5;
    }
    else
        nTextLeft += (pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1) ? pPane->m_nGroupCaptionHorzOffset
                                                                               : TasksGroupCaptionHorzOffset;
    const int nTop = rectCaption.top + ((pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1)
                                            ? pPane->m_nGroupCaptionVertOffset
                                            : TasksGroupCaptionVertOffset);
    // The hot colour applies only when the group can be collapsed, since otherwise a click would
    // have no effect to announce. A colour of -1 means the group has none of its own and a default
    // is chosen.
    COLORREF clrText = (bIsHighlighted && bCanCollapse) ? pGroup->m_clrTextHot : pGroup->m_clrText;
    if (clrText == (COLORREF)-1)
        clrText = pGroup->m_bIsSpecial ? G.ColorBarWindow : ColorTaskHotText;

    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    CRect rectButton(rectCaption.right - sizeGlyph.cx - 1, rectCaption.bottom - sizeGlyph.cy - 1, rectCaption.right - 1,
                     rectCaption.bottom - 1);
    // The button is dropped when it would start at or before the text's left edge or stick out
    // above the caption. The text then has the full width, because its right limit below depends
    // on the same flag.
    const BOOL bButton = bCanCollapse && rectButton.left > nTextLeft && rectButton.top >= rectCaption.top;

    QVTPPaint::CDCColors keep(pDC);
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rectText(nTextLeft, nTop, bButton ? rectButton.left : rectCaption.right, rectCaption.bottom);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The old font is selected back before the method ends, so the shared bold font does not stay
    // selected in the caller's DC.
    pDC->SelectObject(pOldFont);

    if (bButton)
    {
        // The part follows from two flags: a special group uses 11 when collapsed and 10 when
        // open, an ordinary one 7 and 6.
        const int nPart = pGroup->m_bIsSpecial ? (pGroup->m_bIsCollapsed ? 11 : 10) : (pGroup->m_bIsCollapsed ? 7 : 6);
        DrawPart(m_hThemeExplorerBar, pDC, nPart, bIsHighlighted ? 2 : 1, rectButton);
    }
}

void CQVTPWinXPVisualManager::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                         BOOL bIsSelected)
{
    if (m_hThemeExplorerBar == NULL || pTask == NULL)
    {
        CQVTPVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    if (pTask->m_bIsSeparator)
    {
        // A separator is a line one pixel high through the middle of the task's rectangle, drawn
        // with the caption part. No text or icon follows.
        const int y = pTask->m_rect.CenterPoint().y;
        DrawPart(m_hThemeExplorerBar, pDC, 8, 0, CRect(pTask->m_rect.left, y, pTask->m_rect.right, y + 1));
        return;
    }
    // An enabled command task shows the hot link colour even when the mouse is elsewhere.
    const BOOL bLend = pTask->m_uiCommandID != 0 && pTask->m_bEnabled && pTask->m_clrText == (COLORREF)-1;
    // The base painter takes its text colour from the task, so the hot colour is lent to the task
    // for one call and -1 is put back afterwards. If it stayed, the task would look as if it had a
    // colour of its own. A task with its own colour is not touched.
    if (bLend)
        pTask->m_clrText = ColorTaskHotText;
    CQVTPVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
    if (bLend)
        pTask->m_clrText = (COLORREF)-1;
}

void CQVTPWinXPVisualManager::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    if (pButton == NULL)
        return;
    // The fill goes first, since the line or frame below lies on the button's edge and would be
    // covered by it.
    OnFillRibbonButton(pDC, pButton);
    // A quiet gallery button keeps only the line that parts it from the gallery.
    const CRect rect = pButton->GetRect();
    // Highlighted or dropped down counts only for an enabled button, while focus counts by itself.
    // The test below still gives a disabled button the single line at the left, focused or not.
    const BOOL bActive = ((pButton->IsHighlighted() || pButton->IsDroppedDown()) && !pButton->IsDisabled()) ||
                         pButton->IsFocused();
    if (pButton->IsDisabled() || !bActive)
        LineSafe(pDC, rect.left, rect.top, rect.left, rect.bottom, G.ColorBarShadow);
    else
        FrameRectSafe(pDC, rect, G.ColorBarShadow);
}

// The native fill is for full colour displays; with fewer colours the general base does the work,
// past the Office XP layer.
void CQVTPWinXPVisualManager::OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManager::OnFillAreaColor(pDC, rect, clr, bFlag);
        return;
    }
    FillAreaColorNative(pDC, rect, clr, bFlag);
}

// The base fills the colour set first, and with a menu theme the selection colours are then
// replaced. The returned value is the base's own in both cases.
BOOL CQVTPWinXPVisualManager::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    const BOOL bResult = CQVTPVisualManagerXP::GetGridColors(pCtrl, colors);
    if (m_hThemeMenu == NULL)
        return bResult;
    COLORREF clrText = 0;
    // The text colour is asked for once, before the loop. If the theme has none, the base's text
    // colours stay, while background, gradient and border are replaced all the same.
    const BOOL bText = ThemeColor(m_hThemeMenu, 14, 2, 3803, clrText);
    CQVTPGridColorData* sets[] = {&colors.m_SelColors, &colors.m_GroupSelColors};
    // Pointers are used so that the changes reach the caller's structure. Ordinary and group
    // selections get the same colours and cannot be told apart by them.
    for (CQVTPGridColorData* pSet : sets)
    {
        pSet->m_clrBackground = ColorHighlight;
        pSet->m_clrGradient = ColorMenuLight;
        pSet->m_clrBorder = ColorHighlightPressed;
        if (bText)
            pSet->m_clrText = clrText;
    }
    return bResult;
}

