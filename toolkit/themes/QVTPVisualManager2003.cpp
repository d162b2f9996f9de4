// The Office 2003 theme: the colour scheme read from the Windows colour scheme, the
// operations the class adds and its colour answers.
#include "QVTPVisualManager2003.h"

#include <algorithm>

#include "QVTPAutoHideButton.h"
#include "QVTPBaseControlBar.h"
#include "QVTPCalculator.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPStatusBar.h"
#include "QVTPCaptionBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPCalendar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPEdit.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPButton.h"
#include "QVTPPaintSupport.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPTasksPane.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPDrawManager.h"
#include "QVTPItemList.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBar.h"
#include <afxframe.h>
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTooltipSettings.h"
#include "QVTPWorkspace.h"

using std::max;
using std::min;

// G is process-wide state. The colour refresh below writes the bar colours into it, and the
// painters read colours, brushes, fonts and switches such as IsDrawOnGlass back from it, so a
// value changed here reaches whatever else uses those colours.
#define G qvtpGlobalData

// When FALSE, a recognised Windows scheme counts only if the main window has a theme handle of its
// own. Like UseStandardSchemes it is read in Update2003Colors, so a change shows after the next
// colour refresh.
BOOL CQVTPVisualManager2003::UseGlobalTheme = TRUE;
// Read at paint time. It decides whether a CQVTPStatusBar and its pane borders are drawn with the
// visual style; the background of a CQVTPRibbonStatusBar takes the visual style whatever this flag
// says.
BOOL CQVTPVisualManager2003::StatusBarThemed = TRUE;
// When FALSE, any recognised scheme is turned into 0. That lies outside 1 to 3, so UseSchemeColors
// goes off and the default branches of the colour switches apply.
BOOL CQVTPVisualManager2003::UseStandardSchemes = TRUE;

// The colours start at 0 and are filled by Update2003Colors at the end of the body.
// ColorHighlightMenuItem starts at (COLORREF)-1 instead, the mark for "no colour" that several
// painters test before they fall back to ColorHighlight.
CQVTPVisualManager2003::CQVTPVisualManager2003(BOOL bIsPrivate)
    : CQVTPVisualManagerXP(bIsPrivate), WindowsScheme(-1), ColorBarGradientDark(0), ColorBarGradientLight(0),
      ColorToolBarGradientDark(0), ColorToolBarGradientLight(0), ColorToolbarDisabled(0), ColorToolBarGradientVertLight(0),
      ColorToolBarGradientVertDark(0), ColorCustomizeButtonGradientDark(0), ColorCustomizeButtonGradientLight(0),
      ColorToolBarBottomLine(0), ColorHighlightMenuItem((COLORREF)-1), ColorHighlightGradientLight(0),
      ColorHighlightGradientDark(0), ColorHighlightDnGradientLight(0), ColorHighlightDnGradientDark(0),
      ColorHighlightCheckedGradientLight(0), ColorHighlightCheckedGradientDark(0), ColorGripperDot(0),
      ColorCaptionBarGradientLight(0), ColorCaptionBarGradientDark(0), ColorTaskPaneGradientDark(0),
      ColorTaskPaneGradientLight(0), ColorTaskPaneGroupCaptionRight(0), ColorTaskPaneGroupCaptionLeft(0),
      ColorTaskPaneGroupCaptionSpecLeft(0), ColorTaskPaneGroupCaptionSpecRight(0), ColorTaskPaneGroupAreaTop(0),
      ColorTaskPaneGroupAreaBottom(0), ColorTaskPaneGroupBorder(0), ColorSortArrowPressed(0), ColorPlannerTodayFill(0),
      ColorPlannerTodayLine(0), UseSchemeColors(FALSE), DrawGripperShadow(TRUE),
      GradientTabs(TRUE)
{
    MenuShadowDepth = 3;
    ImageShadows = FALSE;
    FadeInactiveImages = FALSE;
    TasksPaneVertMargin = 8;
    TasksPaneHorzMargin = 8;
    TasksGroupSpacing = 8;
    TasksGroupCaptionHeight = 18;
    TasksGroupCaptionHorzOffset = 3;
    TasksGroupCaptionVertOffset = 3;
    TasksSpacingC = 8;
    TasksIconTextGap = 5;
    TasksLastA = 4;
    TasksLastB = 1;
    // A private instance (a preview, a test) leaves the process-wide colours alone.
    if (!IsPrivate)
        G.ReloadSysColors();
    // Comes after the reload, because the refresh derives its own colours, pens and brushes from
    // the system colours held in G.
    Update2003Colors();
}

CQVTPVisualManager2003::~CQVTPVisualManager2003()
{
}

// The XP class's refresh is not called here, because Update2003Colors calls it in the middle of
// its own work: after the bar colours in G are set and before the colours that build on the XP
// highlight colours.
void CQVTPVisualManager2003::OnUpdateSystemColors()
{
    Update2003Colors();
}

// Reads one colour of a visual style. On any failure (no handle, no entry point, property not
// defined) it answers FALSE and leaves clr as it was, so a caller presets clr with its fallback.
// The local variable keeps a failed call from writing into the caller's colour.
BOOL CQVTPVisualManager2003::ThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const
{
    if (hTheme == NULL || m_api.pfnGetThemeColor == NULL)
        return FALSE;
    COLORREF c = 0;
    if (FAILED(m_api.pfnGetThemeColor(hTheme, nPart, nState, nProp, &c)))
        return FALSE;
    clr = c;
    return TRUE;
}

// Asks the visual style for the system colour when the button theme is open, and Windows itself
// otherwise. The result follows m_hThemeButton, so the theme handles have to be reopened before
// colours are recomputed, which Update2003Colors does first.
COLORREF CQVTPVisualManager2003::GetWindowsThemeSysColor(int nIndex)
{
    if (m_hThemeButton != NULL && m_api.pfnGetThemeSysColor != NULL)
        return m_api.pfnGetThemeSysColor(m_hThemeButton, nIndex);
    return ::GetSysColor(nIndex);
}

// Answers whether the theme library or its drawing entry point was obtained. It looks at no theme
// handle, so TRUE does not promise that a particular control class has a theme open; the painters
// test their own handle for that.
BOOL CQVTPVisualManager2003::IsWindowsThemingActive() const
{
    return m_hThemeDll != NULL || m_api.pfnDrawThemeBackground != NULL;
}

// The flag picks the lower percentage, 85 against 95. GetPlannerHourLineColor passes its
// hour-start flag here, so the line at a full hour stands out more from the fill than the lines
// between.
COLORREF CQVTPVisualManager2003::ScalePlannerColor(COLORREF clr, BOOL bFlag)
{
    return CQVTPDrawManager::ScaleColor(clr, bFlag ? 85 : 95);
}

// The XP class has to fill the array first, because the entries replaced below are derived from
// colors[2]. In low colour its answer stands unchanged.
void CQVTPVisualManager2003::GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase)
{
    CQVTPVisualManagerXP::GetGridPreviewColorSet(pCtrl, colors, clrBase);
    if (!IsFullColorMode())
        return;
    // Entries counted from 1: the seventh and eighth from the third, the ninth, eleventh and
    // twelfth from the system colours.
    colors[6] = ScalePlannerColor(colors[2], TRUE);
    colors[7] = ScalePlannerColor(colors[2], FALSE);
    colors[10] = colors[11] = G.ColorHilite;
    colors[8] = G.ColorWindowFrame;
}

// With a standard scheme the base is the visual style's menu highlight. Otherwise it is
// G.ColorBarFace, which SetupBarGradientColors rewrites, so the value depends on whether the call
// comes before or after that step of the refresh.
COLORREF CQVTPVisualManager2003::GetThemeBaseColor()
{
    if (UseSchemeColors && m_hThemeWindow != NULL)
        return GetWindowsThemeSysColor(COLOR_MENUHILIGHT);
    return G.ColorBarFace;
}

// Paints the chevron button that ends a toolbar: a bevelled clip, a gradient in the highlight or
// customize colours, then up to two marks. PaintChevronInFrame calls it for the non-client pass
// and OnFillButtonInterior for the client pass, so both passes give the same picture. bHorz is the
// direction of the bar, not of the button.
void CQVTPVisualManager2003::FillGradientBar(CDC* pDC, CRect rect, BOOL bHorz, BOOL bIsHighlighted,
                                             BOOL bHasHiddenButtons, BOOL bCustomize)
{
    // The chevron: its corner at the start of the bar bevelled, so it reads as the bar's end.
    POINT pts[6];
    if (bHorz)
    {
        // The first three points cut the top left corner. With rect at (0, 0) they are (0, 3), (2,
        // 1) and (3, 0), so the corner pixels stay as the bar painted them.
        const POINT shape[6] = {{rect.left, rect.top + 3}, {rect.left + 2, rect.top + 1}, {rect.left + 3, rect.top},
                                {rect.right, rect.top},    {rect.right, rect.bottom},    {rect.left, rect.bottom}};
        memcpy(pts, shape, sizeof(pts));
    }
    else
    {
        // The same bevel for a vertical bar, walked the other way round. The direction does not
        // matter, as WINDING fills a simple outline either way.
        const POINT shape[6] = {{rect.left + 3, rect.top}, {rect.left + 1, rect.top + 2}, {rect.left, rect.top + 3},
                                {rect.left, rect.bottom},  {rect.right, rect.bottom},     {rect.right, rect.top}};
        memcpy(pts, shape, sizeof(pts));
    }
    // The region is combined with the clip already in the DC, and RestoreDC at the end takes it
    // away again. A return added in between would leave the caller's DC clipped to the button.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 6, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);

    const COLORREF clrDark = bIsHighlighted ? ColorHighlightGradientDark : ColorCustomizeButtonGradientDark;
    const COLORREF clrLight = bIsHighlighted ? ColorHighlightGradientLight : ColorCustomizeButtonGradientLight;
    CQVTPDrawManager dm(*pDC);
    // Horizontal bars: light at the top; vertical bars: dark at the left.
    dm.FillLinearGradient(rect, clrDark, clrLight, bHorz);

    // From here rect only places the marks: it loses 2 pixels at each end of its length and moves
    // 2 pixels along the bar, away from the bevelled corner. The gradient is already painted with
    // the full rectangle.
    if (bHorz)
    {
        rect.DeflateRect(0, 2);
        rect.OffsetRect(2, 0);
    }
    else
    {
        rect.DeflateRect(2, 0);
        rect.OffsetRect(0, 2);
    }
    // The marks are centred in squares as wide as the button. For a horizontal bar and a button of
    // 12 by 26 at the origin, rect is now (2, 2, 14, 24) and nSide 12, so the hidden-buttons mark
    // gets y 12 to 24 and the customize mark y 2 to 14.
    const int nSide = bHorz ? rect.Width() : rect.Height();
    // The hidden-buttons mark at the end of the button, the customize mark at the other end;
    // each with a white shadow one pixel right and down.
    auto drawMark = [&](int nGlyph, CRect rectMark) {
        // The white copy goes first, so that the black glyph covers it where the two overlap.
        CRect rectShadow = rectMark;
        rectShadow.OffsetRect(1, 1);
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectShadow, CQVTPMenuGlyphs::ImageWhite);
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectMark, CQVTPMenuGlyphs::ImageBlack);
    };
    if (bHasHiddenButtons)
    {
        const CRect rectEnd = bHorz ? CRect(rect.left, rect.bottom - nSide, rect.right, rect.bottom)
                                    : CRect(rect.right - nSide, rect.top, rect.right, rect.bottom);
        drawMark(bHorz ? 29 : 30, rectEnd);
    }
    if (bCustomize)
    {
        const CRect rectStart = bHorz ? CRect(rect.left, rect.top, rect.right, rect.top + nSide)
                                      : CRect(rect.left, rect.top, rect.left + nSide, rect.bottom);
        drawMark(bHorz ? 31 : 32, rectStart);
    }
    pDC->RestoreDC(nSaved);
}

// Derives a slightly different shade of a planner colour. White becomes the button face and skips
// the calculation. A fully saturated colour keeps most of its luminance (factor 0.95) and shifts
// its hue by 0.84; others keep the hue and take 0.84 of the luminance, for example 0.50 becomes
// 0.42.
COLORREF CQVTPVisualManager2003::GetAdjustedPlannerColor(COLORREF clr)
{
    if (clr == RGB(255, 255, 255))
        return G.ColorBtnFace;
    double h, s, l;
    // The argument orders differ: RgbToHls hands back hue, saturation, luminance, while HlsToRgb
    // takes hue, luminance, saturation. Swapping them compiles without complaint and gives wrong
    // colours.
    CQVTPDrawManager::RgbToHls(clr, &h, &s, &l);
    if (s == 1.0)
        return CQVTPDrawManager::HlsToRgb(h * 0.84, l * 0.95, s);
    return CQVTPDrawManager::HlsToRgb(h, l * 0.84, s);
}

COLORREF CQVTPVisualManager2003::GetPlannerViewColor(CQVTPPlannerView* pView)
{
    // The planner's own background colour wins over the theme's light menu colour.
    const CQVTPPlannerManagerCtrl* pPlanner = pView != NULL ? pView->GetPlanner() : NULL;
    // 0xFF000000 marks a planner with no background colour of its own. A NULL view or a view
    // without a planner takes the same fallback, the light menu colour.
    if (pPlanner != NULL && pPlanner->GetBackgroundColor() != 0xFF000000)
        return pPlanner->GetBackgroundColor();
    return ColorMenuLight;
}

COLORREF CQVTPVisualManager2003::GetPlannerViewColorEx(CQVTPPlannerView* pView)
{
    return GetPlannerViewColor(pView);
}

// The line colour is derived from the view colour, so a planner with its own background gets
// matching lines: GetPlannerViewColorEx gives the fill and GetAdjustedPlannerColor shades it.
COLORREF CQVTPVisualManager2003::GetPlannerHourLineColorEx(CQVTPPlannerView* pView)
{
    return GetAdjustedPlannerColor(GetPlannerViewColorEx(pView));
}

void CQVTPVisualManager2003::SetupBarGradientColors()
{
    if (IsFullColorMode() && UseSchemeColors)
    {
        const COLORREF B = GetThemeBaseColor();
        const COLORREF W = GetWindowsThemeSysColor(COLOR_WINDOW);
        switch (WindowsScheme)
        {
        case 1:
            G.ColorBarFace = Mix(GetWindowsThemeSysColor(COLOR_MENUHILIGHT), W, 1.0, 1, 1);
            break;
        case 2:
            G.ColorBarFace = Mix(Scale(B, 120), Mix(B, W, 1.0, 2, 1), 1.0, 2, 1);
            break;
        // UseSchemeColors holds only for schemes 1 to 3, and 1 and 2 are handled above, so this
        // branch serves scheme 3.
        default:
            G.ColorBarFace = Scale(Mix(Mix(B, GetWindowsThemeSysColor(COLOR_BTNFACE), 0.75, 2, 1), Mix(B, W, 1.03, 1, 1),
                                       1.0, 1, 1),
                                   95);
            break;
        }
        // The other four follow from the face just computed, by percentage. A face channel of 200
        // gives 140 for the shadow, 100 for the dark shadow and 220 for the light colour, so
        // changing the face moves the whole family.
        G.ColorBarShadow = Scale(G.ColorBarFace, 70);
        G.ColorBarHilite = Scale(G.ColorBarFace, 130);
        G.ColorBarDkShadow = Scale(G.ColorBarFace, 50);
        G.ColorBarLight = Scale(G.ColorBarFace, 110);
    }
    else
    {
        // Without a scheme or in low colour, the five bar colours are plain system colours and
        // nothing is mixed.
        G.ColorBarFace = GetWindowsThemeSysColor(COLOR_BTNFACE);
        G.ColorBarShadow = GetWindowsThemeSysColor(COLOR_BTNSHADOW);
        G.ColorBarHilite = GetWindowsThemeSysColor(COLOR_BTNHIGHLIGHT);
        G.ColorBarDkShadow = GetWindowsThemeSysColor(COLOR_3DDKSHADOW);
        G.ColorBarLight = GetWindowsThemeSysColor(COLOR_3DLIGHT);
    }
    // The old brush is deleted first, because a CBrush that still holds a handle must not be given
    // another one. The object itself stays in place, so painters that use &G.BrushBarFace pick up
    // the new colour.
    G.BrushBarFace.DeleteObject();
    G.BrushBarFace.CreateSolidBrush(G.ColorBarFace);
}

// Rebuilds everything the theme paints with. The order matters: theme handles, then the scheme,
// the bar colours in G, the XP class's colours, and last the colours and GDI objects of this
// class, which mix from all of these. Low colour leaves half way through with its own smaller set.
// The method can run any number of times, since old pens and brushes are deleted before new ones
// are made.
void CQVTPVisualManager2003::Update2003Colors()
{
    // Visual-style property ids read here.
    enum
    {
        TmtBorderColor = 3801, TmtFillColor = 3802, TmtGradient1 = 3810, TmtGradient2 = 3811,
        TmtFillColorHint = 3821, TmtBorderColorHint = 3822, TmtAccentColorHint = 3823
    };

    // Handles opened under the previous visual style are given up and opened again, so that the
    // colours read below belong to the style now in force.
    CloseThemes();
    OpenThemes();
    WindowsScheme = GetStandardWindowsTheme();
    // With UseGlobalTheme off, the scheme is kept only when the main window exists and has a theme
    // attached. No main window yet, no window handle or no entry point each count as no theme and
    // give -1.
    if (!UseGlobalTheme && WindowsScheme != -1)
    {
        CWnd* pMain = AfxGetMainWnd();
        const BOOL bWindowTheme = pMain != NULL && pMain->GetSafeHwnd() != NULL && m_api.pfnGetWindowTheme != NULL &&
                                  m_api.pfnGetWindowTheme(pMain->GetSafeHwnd()) != NULL;
        if (!bWindowTheme)
            WindowsScheme = -1;
    }
    if (!UseStandardSchemes && WindowsScheme != -1)
        WindowsScheme = 0;
    // From here on, 1 to 3 stand for a scheme with its own mixes. Both -1 and 0 end up in the
    // default branches.
    UseSchemeColors = WindowsScheme >= 1 && WindowsScheme <= 3;

    // The bar colours go before the XP refresh, and the XP refresh before the rest, because the
    // branch without a scheme reads ColorHighlight, ColorHighlightPressed and ColorMenuItemBorder.
    SetupBarGradientColors();
    CQVTPVisualManagerXP::OnUpdateSystemColors();

    // These pens and brushes are dropped together, before the colour depth is tested, because low
    // colour recreates only some of them. There PenToolBarBottomLine, BrushTearOffCaption,
    // BrushGridCaptionRow and PenPlannerTodayLine stay without a handle; GetGridCaptionRowBrush
    // tests for that, and the painters using the others hand low colour to the XP class.
    PenToolBarBottomLine.DeleteObject();
    PenSeparatorLight.DeleteObject();
    PenSeparator2.DeleteObject();
    BrushTearOffCaption.DeleteObject();
    BrushGridCaptionRow.DeleteObject();
    PenTaskPaneGroupBorder.DeleteObject();
    PenGridExpandBoxLight.DeleteObject();
    PenGridExpandBoxDark.DeleteObject();
    PenPlannerTodayLine.DeleteObject();

    if (!IsFullColorMode())
    {
        // In low colour the two ends of the pane gradient are equal, and so are the ends of the
        // caption and area gradients, which makes the fills flat.
        ColorTaskPaneGradientDark = ColorTaskPaneGradientLight = G.ColorBarWindow;
        ColorTaskPaneGroupCaptionRight = ColorTaskPaneGroupCaptionLeft = ColorTaskPaneGroupCaptionSpecLeft =
            ColorTaskPaneGroupCaptionSpecRight = G.ColorBarFace;
        ColorTaskPaneGroupAreaTop = ColorTaskPaneGroupAreaBottom = G.ColorBarWindow;
        ColorTaskPaneGroupBorder = G.ColorBtnShadow;
        // Low colour has no gradients: both ends of every bar gradient take the bar's light
        // colour, so nothing keeps a value from an earlier full-colour refresh.
        ColorToolBarGradientLight = ColorBarGradientLight = G.ColorBarLight;
        ColorToolBarGradientDark = ColorBarGradientDark = G.ColorBarLight;
        ColorToolBarGradientVertLight = ColorToolBarGradientVertDark = G.ColorBarLight;
        // This pen is needed in low colour too: OnDrawTasksGroupAreaBorder selects it without
        // asking for the colour mode.
        PenTaskPaneGroupBorder.CreatePen(PS_SOLID, 1, ColorTaskPaneGroupBorder);
        PenGridExpandBoxLight.CreatePen(PS_SOLID, 1, G.ColorBtnLight);
        PenGridExpandBoxDark.CreatePen(PS_SOLID, 1, G.ColorBtnShadow);
        ColorToolbarDisabled = G.ColorBtnHilite;
        // No window shadow colour in low colour, whatever a full-colour refresh left.
        ShadowWindowColor = (COLORREF)-1;
        // The role member keeps what the separators draw.
        PenSeparatorLight.CreatePen(PS_SOLID, 1, G.ColorBarHilite);
        PenSeparator2.CreatePen(PS_SOLID, 1, G.ColorBarHilite);
        return;
    }

    const COLORREF B = GetThemeBaseColor();
    const COLORREF sysFace = GetWindowsThemeSysColor(COLOR_BTNFACE);
    const COLORREF sysWindow = GetWindowsThemeSysColor(COLOR_WINDOW);
    // Each scheme mixes its bar and toolbar gradients from the base colour and system colours of
    // the visual style. Toolbar colours paint single toolbars; bar colours paint dock bars, menu
    // bars and panes, and also serve as a tint for tabs and captions.
    switch (WindowsScheme)
    {
    case 2: // olive
        ColorToolBarGradientDark = Scale(B, 120);
        ColorBarGradientDark = Mix(B, sysFace, 0.87, 1, 3);
        ColorToolBarGradientLight = Mix(B, sysWindow, 1.0, 2, 1);
        ColorBarGradientLight = Mix(B, sysWindow, 1.03, 1, 1);
        break;
    case 3: // silver
        ColorToolBarGradientDark = Mix(B, sysFace, 0.75, 2, 1);
        ColorBarGradientDark = Scale(B, 120);
        ColorToolBarGradientLight = Mix(B, GetWindowsThemeSysColor(COLOR_BTNHIGHLIGHT), 0.98, 1, 1);
        ColorBarGradientLight = Mix(B, sysWindow, 1.03, 1, 1);
        break;
    case 1: // blue
        ColorToolBarGradientDark = Mix(B, sysFace, 0.93, 2, 1);
        ColorBarGradientDark = Mix(B, GetWindowsThemeSysColor(COLOR_3DLIGHT), 0.99, 2, 1);
        ColorToolBarGradientLight = Mix(B, sysWindow, 1.03, 1, 1);
        ColorBarGradientLight = ColorToolBarGradientLight;
        break;
    // Reached with WindowsScheme 0, -1 or any value outside 1 to 3. It matches the blue scheme
    // except for the light end, where the window colour weighs 4 to 1 instead of 1 to 1, because
    // the base here is the bar face and not the menu highlight.
    default:
        ColorToolBarGradientDark = Mix(B, sysFace, 0.93, 2, 1);
        ColorBarGradientDark = Mix(B, GetWindowsThemeSysColor(COLOR_3DLIGHT), 0.99, 2, 1);
        ColorToolBarGradientLight = Mix(B, sysWindow, 1.0, 1, 4);
        ColorBarGradientLight = ColorToolBarGradientLight;
        break;
    }
    // Vertical toolbars share the light end; their dark end is taken at 98 percent. The gripper
    // dot and separator colours below are scaled from the vertical dark end, so it has to be ready
    // before them.
    ColorToolBarGradientVertLight = ColorToolBarGradientLight;
    ColorToolBarGradientVertDark = Scale(ColorToolBarGradientDark, 98);

    COLORREF clrLine;
    if (UseSchemeColors)
    {
        // Zero is the fallback: where the visual style does not define a hint, ThemeColor leaves
        // the variable alone and the mixes below go on with black.
        COLORREF A1 = 0, A2 = 0, F = 0;
        // Scheme 1 on Vista and later takes fixed accent and fill colours and does not ask the
        // visual style for its hints.
        if (WindowsScheme == 1 && G.IsVistaPlus)
        {
            A1 = A2 = RGB(250, 196, 88);
            F = RGB(228, 93, 61);
        }
        else
        {
            ThemeColor(m_hThemeButton, 1, 0, TmtAccentColorHint, A1);
            ThemeColor(m_hThemeButton, 2, 0, TmtAccentColorHint, A2);
            ThemeColor(m_hThemeWindow, 18, 0, TmtFillColorHint, F);
        }
        // The orange-like family for hot, pressed and menu items comes from two accent colours and
        // one fill hint. Setting ColorHighlightMenuItem to a real colour also switches painters
        // such as FillBlendedArea from their fallback to the scheme's look.
        ColorHighlightMenuItem = Mix(A1, A2, 1.3, 1, 1);
        ColorHighlightGradientLight = Mix(A1, F, 1.55, 2, 1);
        ColorHighlightGradientDark = Mix(A1, A2, 1.03, 2, 1);
        ColorHighlightDnGradientLight = Mix(A1, F, 1.03, 1, 2);

        COLORREF clrBorderHint = 0;
        ThemeColor(m_hThemeButton, 2, 0, TmtBorderColorHint, clrBorderHint);
        BrushFloatingBorder.DeleteObject();
        BrushFloatingBorder.CreateSolidBrush(Mix(clrBorderHint, B, 0.84, 1, 4));

        COLORREF H = 0;
        // H, the accent of the push button's state 5, is read in both branches because the bar
        // shadow below needs it. Only scheme 2 also uses it for the light end of the customize
        // gradient; the others mix that end from D.
        if (WindowsScheme == 2)
        {
            ColorCustomizeButtonGradientDark = Mix(clrBorderHint, B, 0.63, 1, 3);
            ThemeColor(m_hThemeButton, 1, 5, TmtAccentColorHint, H);
            ColorCustomizeButtonGradientLight = Mix(H, B, 1.2, 1, 3);
        }
        else
        {
            const COLORREF D = G.IsVistaPlus ? RGB(7, 57, 142) : Scale(G.ColorActiveCaption, 60);
            ColorCustomizeButtonGradientDark = D;
            ColorCustomizeButtonGradientLight = Mix(D, B, WindowsScheme == 1 ? 1.61 : 1.0, 3, 1);
            ThemeColor(m_hThemeButton, 1, 5, TmtAccentColorHint, H);
        }
        // Replaces the dark shadow and, except for scheme 3, the shadow that
        // SetupBarGradientColors scaled from the face. Code that wants the final values has to run
        // after this point.
        G.ColorBarDkShadow = ColorCustomizeButtonGradientDark;
        if (WindowsScheme != 3)
            G.ColorBarShadow = Mix(H, B, 1.4, 1, 3);

        // Scheme 3 keeps the line under its toolbars lighter, at 80 percent of the dark end
        // against 50 for the others.
        ColorToolBarBottomLine = Scale(ColorToolBarGradientDark, WindowsScheme == 3 ? 80 : 50);
        ColorGripperDot = Scale(ColorToolBarGradientVertDark, 40);
        ColorSeparator = Scale(ColorToolBarGradientVertDark, 81);
        ColorMenuItemBorder = ColorGripperDot;
        ColorMenuBorder = Scale(B, 80);
        ColorCaptionBarGradientDark = ColorCustomizeButtonGradientDark;
        ColorCaptionBarGradientLight = ColorCustomizeButtonGradientLight;
        ColorPlannerTodayFill = RGB(249, 203, 95);
        clrLine = RGB(187, 85, 3);
        // The menu background is the bar window colour with its channels at 0.96, so a white
        // window gives a menu just off white. The brush is rebuilt along with it, since some
        // painters use the colour and others the brush.
        ColorMenuLight = CQVTPDrawManager::ScaleChannels(G.ColorBarWindow, 0.96, 0.96, 0.96);
        BrushMenuLight.DeleteObject();
        BrushMenuLight.CreateSolidBrush(ColorMenuLight);
        PenMenuItemBorder.DeleteObject();
        PenMenuItemBorder.CreatePen(PS_SOLID, 1, ColorMenuItemBorder);
    }
    else
    {
        // Without a scheme there is no separate menu colour. The mark -1 sends OnDrawScrollButtons
        // and OnFillCheckedButtonBackground to ColorHighlight, and FillBlendedArea to the XP
        // painter unless an open menu button gives it colours.
        ColorHighlightMenuItem = (COLORREF)-1;
        // The gradients are built from the plain XP highlight colours, which the XP refresh above
        // has just set.
        ColorHighlightGradientLight = ColorHighlight;
        ColorHighlightGradientDark = ColorHighlightPressed;
        ColorHighlightDnGradientLight = Scale(ColorHighlight, 120);
        ColorCustomizeButtonGradientDark = G.ColorBarShadow;
        ColorCustomizeButtonGradientLight = Mix(G.ColorBarShadow, G.ColorBarFace, 1.0, 1, 1);
        ColorToolBarBottomLine = Scale(ColorToolBarGradientDark, 75);
        ColorGripperDot = ColorSeparator = ColorCaptionBarGradientLight = G.ColorBarShadow;
        ColorCaptionBarGradientDark = G.ColorBarDkShadow;
        ColorPlannerTodayFill = ColorHighlight;
        clrLine = ColorMenuItemBorder;
    }

    // The assignment runs from right to left, so three members share one value: the dark end of
    // the hot gradient is also the dark end of the pressed gradient and the light end of the
    // checked one.
    ColorHighlightDnGradientDark = ColorHighlightCheckedGradientLight = ColorHighlightGradientDark;
    ColorHighlightCheckedGradientDark = Scale(ColorHighlightDnGradientLight, 120);
    BrushTabBackground.DeleteObject();
    BrushTabBackground.CreateSolidBrush(ColorToolBarGradientLight);
    // These can be created directly, as their old handles went in the batch near the top.
    // BrushTabBackground and PenSeparator are not in that batch and are deleted right here, next
    // to their creation.
    PenSeparatorLight.CreatePen(PS_SOLID, 1, G.ColorBarHilite);
    PenSeparator2.CreatePen(PS_SOLID, 1, G.ColorBarHilite);
    BrushTearOffCaption.CreateSolidBrush(G.ColorBarFace);
    BrushGridCaptionRow.CreateSolidBrush(ColorToolBarGradientLight);
    PenSeparator.DeleteObject();
    PenSeparator.CreatePen(PS_SOLID, 1, ColorSeparator);
    ShadowWindowColor = G.ColorBarFace;
    ColorToolbarDisabled = Mix(ColorToolBarGradientDark, ColorToolBarGradientLight, 0.92, 1, 1);
    PenToolBarBottomLine.CreatePen(PS_SOLID, 1, ColorToolBarBottomLine);

    // The tasks pane colours come from the explorer bar theme when a scheme is active. ThemeColor
    // does not touch its target on failure, so a property the style lacks leaves the colour of the
    // previous refresh.
    if (UseSchemeColors && m_hThemeExplorerBar != NULL)
    {
        ThemeColor(m_hThemeExplorerBar, 0, 0, TmtGradient1, ColorTaskPaneGradientLight);
        ThemeColor(m_hThemeExplorerBar, 0, 0, TmtGradient2, ColorTaskPaneGradientDark);
        ThemeColor(m_hThemeExplorerBar, 5, 0, TmtFillColor, ColorTaskPaneGroupCaptionRight);
        ThemeColor(m_hThemeExplorerBar, 12, 0, TmtFillColor, ColorTaskPaneGroupCaptionSpecLeft);
        // Copies a colour read two lines earlier, as ColorTaskPaneGroupCaptionLeft below copies
        // the border colour; the reads have to stay ahead of the copies.
        ColorTaskPaneGroupCaptionSpecRight = ColorTaskPaneGroupCaptionRight;
        ThemeColor(m_hThemeExplorerBar, 5, 0, TmtFillColor, ColorTaskPaneGroupAreaTop);
        ColorTaskPaneGroupAreaBottom = ColorTaskPaneGroupAreaTop;
        ThemeColor(m_hThemeExplorerBar, 5, 0, TmtBorderColor, ColorTaskPaneGroupBorder);
        ColorTaskPaneGroupCaptionLeft = ColorTaskPaneGroupBorder;
        // On Vista and later scheme 1 swaps the pane background and the special captions for the
        // bar and toolbar gradients. The captions and areas of ordinary groups keep what the
        // explorer bar theme gave.
        if (WindowsScheme == 1 && G.IsVistaPlus)
        {
            ColorTaskPaneGradientDark = ColorBarGradientDark;
            ColorTaskPaneGradientLight = ColorBarGradientLight;
            ColorTaskPaneGroupCaptionSpecLeft = ColorToolBarGradientDark;
            ColorTaskPaneGroupCaptionSpecRight = ColorToolBarGradientLight;
        }
    }
    else
    {
        // Without a scheme or an explorer bar theme, the pane is drawn in the toolbar and bar
        // gradients. Area top, area bottom and border share one colour, so a group's body looks
        // flat and its outline merges with it.
        ColorTaskPaneGradientDark = ColorBarGradientDark;
        ColorTaskPaneGradientLight = ColorToolBarGradientLight;
        ColorTaskPaneGroupCaptionRight = ColorBarGradientDark;
        ColorTaskPaneGroupCaptionLeft = ColorToolBarGradientLight;
        ColorTaskPaneGroupCaptionSpecLeft = Mix(ColorCustomizeButtonGradientDark, Scale(G.ColorBarShadow, 125), 1.0, 1, 1);
        ColorTaskPaneGroupCaptionSpecRight = ColorCustomizeButtonGradientLight;
        ColorTaskPaneGroupAreaTop = ColorTaskPaneGroupAreaBottom = ColorTaskPaneGroupBorder = ColorToolBarGradientLight;
    }

    // The pens come after both branches, so they take whichever colours were settled last.
    PenTaskPaneGroupBorder.CreatePen(PS_SOLID, 1, ColorTaskPaneGroupBorder);
    ColorTaskHotText = G.ColorHilite;
    // The expand box gets a light and a dark pen from one colour, the toolbar's bottom line at 210
    // and at 75 percent, so its edges keep their contrast in any scheme.
    PenGridExpandBoxLight.CreatePen(PS_SOLID, 1, Scale(ColorToolBarBottomLine, 210));
    PenGridExpandBoxDark.CreatePen(PS_SOLID, 1, Scale(ColorToolBarBottomLine, 75));
    PlannerWorkingColor = RGB(255, 255, 213);
    ColorPlannerTodayLine = clrLine;
    PenPlannerTodayLine.CreatePen(PS_SOLID, 1, ColorPlannerTodayLine);
    ColorScrollButtonFace = ColorBarGradientDark;
    ColorSortArrowPressed = ColorHighlightPressed;
}

// TRUE when neither the hot nor the pressed gradient has two different ends, so that a gradient
// fill would come out as one solid colour.
BOOL CQVTPVisualManager2003::IsFlatGradientLook() const
{
    return ColorHighlightGradientLight == ColorHighlightGradientDark &&
           ColorHighlightDnGradientLight == ColorHighlightDnGradientDark;
}

// Only real toolbars get the rounded frame; a menu bar runs on flush with its dock bar.
BOOL CQVTPVisualManager2003::IsToolbarRoundShape(CQVTPToolBar* pToolBar)
{
    return !IsMenuBarWindow(pToolBar);
}

COLORREF CQVTPVisualManager2003::GetCaptionGradientColor(BOOL bActive)
{
    return bActive ? ColorHighlightDnGradientDark : ColorHighlightGradientDark;
}

// The XP class fills all the values first, so the early return leaves a complete set and the two
// brushes keep its choice. What follows replaces only colours, and only for a scheme in full
// colour and a tab window that is not of style 4.
void CQVTPVisualManager2003::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                               COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                               COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CQVTPVisualManagerXP::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                            pbrFace, pbrBlack);
    if (!IsFullColorMode() || !UseSchemeColors || pTabWnd == NULL || pTabWnd->IsStyleCode4())
        return;
    // The page face changes only when the active tab has no colour of its own; a coloured tab
    // keeps the face that the XP class matched to it.
    if (pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab()) == (COLORREF)-1)
        clrFace = G.ColorBarWindow;
    clrDark = G.ColorBarShadow;
    clrBlack = G.ColorBarDkShadow;
    clrHighlight = pTabWnd->IsStyleCode5() ? G.ColorBarShadow : G.ColorBarLight;
    clrDarkShadow = G.ColorBarShadow;
    clrLight = G.ColorBarFace;
}

// Goes straight to CQVTPVisualManager, past the XP class, so an override added in the XP class has
// no effect under this theme. The text colour below does the same, which keeps the pair
// consistent.
COLORREF CQVTPVisualManager2003::GetItemListGroupColor(CQVTPItemList* pList)
{
    return CQVTPVisualManager::GetItemListGroupColor(pList);
}

COLORREF CQVTPVisualManager2003::GetItemListGroupTextColor(CQVTPItemList* pList)
{
    return CQVTPVisualManager::GetItemListGroupTextColor(pList);
}

// pColors points to an array with at least nine entries, as indexes up to 8 are written. The XP
// class fills it first and this method replaces some entries; a NULL array is passed on to the XP
// class untouched.
void CQVTPVisualManager2003::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    if (!IsFullColorMode() || pColors == NULL)
    {
        CQVTPVisualManagerXP::GetCalendarColors(pCalendar, pColors);
        return;
    }
    CQVTPVisualManagerXP::GetCalendarColors(pCalendar, pColors);
    pColors[0] = ColorBarGradientDark;
    pColors[1] = G.ColorBarText;
    // Three steps: the fixed scheme colour, else the menu highlight if there is one, else the
    // plain highlight.
    pColors[2] = UseSchemeColors                            ? RGB(251, 230, 148)
                 : ColorHighlightMenuItem != (COLORREF)-1 ? ColorHighlightMenuItem
                                                          : ColorHighlight;
    pColors[3] = G.ColorBarText;
    pColors[4] = RGB(187, 85, 3);
    // A calendar in the theme's look takes the bar face behind its days and week numbers,
    // the bar text for the week numbers and the separator colour for its lines; any other
    // calendar keeps the window colours.
    const CQVTPCalendar* pThemed = DYNAMIC_DOWNCAST(CQVTPCalendar, pCalendar);
    if (pThemed != NULL && pThemed->m_bVisualManagerStyle)
    {
        pColors[5] = G.ColorBarFace;
        pColors[7] = G.ColorBarText;
        pColors[8] = ColorSeparator;
    }
    // The disabled look comes last so that it wins over the bar colours set for a themed calendar
    // just above. The texts turn grey and the lines light, while the backgrounds stay.
    if (pCalendar != NULL && pCalendar->GetSafeHwnd() != NULL && !pCalendar->IsWindowEnabled())
    {
        pColors[1] = pColors[3] = pColors[7] = G.ColorGrayText;
        pColors[8] = G.ColorBtnLight;
    }
}

// In full colour the two greys are fixed and do not follow the scheme; in low colour they are
// replaced by bar colours that the palette is sure to offer as part of the system set.
void CQVTPVisualManager2003::GetSmartDockingColors(COLORREF& clrBaseGroupBackground, COLORREF& clrBaseGroupBorder)
{
    if (!IsFullColorMode())
    {
        clrBaseGroupBackground = G.ColorBarFace;
        clrBaseGroupBorder = G.ColorBarShadow;
        return;
    }
    clrBaseGroupBackground = RGB(228, 228, 228);
    clrBaseGroupBorder = RGB(181, 181, 181);
}

COLORREF CQVTPVisualManager2003::GetSmartDockingHighlightColor()
{
    if (IsFullColorMode())
    {
        // A scheme outside 1 to 3 matches no case and drops through to the XP class's colour, the
        // same as low colour.
        switch (WindowsScheme)
        {
        case 1: return RGB(61, 123, 241);
        case 2: return RGB(190, 146, 109);
        case 3: return RGB(134, 130, 169);
        }
    }
    return CQVTPVisualManagerXP::GetSmartDockingHighlightColor();
}

COLORREF CQVTPVisualManager2003::GetElementTextColor(CObject* pElement)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::GetElementTextColor(pElement);
    return G.ColorBarText;
}

// The counterpart of OnFillPlannerBackground. There working hours are filled with the view colour
// and the rest with its shaded form; here the two are exchanged before scaling, so a line differs
// from the fill beneath it in both areas.
COLORREF CQVTPVisualManager2003::GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours, BOOL bHourStart)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::GetPlannerHourLineColor(pView, bWorkingHours, bHourStart);
    COLORREF clr = bWorkingHours ? GetPlannerHourLineColorEx(pView) : GetPlannerViewColorEx(pView);
    // 0xFF000000 again stands for no colour; the view's own colour is used then, so the value that
    // gets scaled is a real one.
    if (clr == 0xFF000000)
        clr = GetPlannerViewColor(pView);
    return ScalePlannerColor(clr, bHourStart);
}

// BrushGridCaptionRow has no handle in low colour, because Update2003Colors deletes it and returns
// before creating it again. The bar background brush stands in, so the caller gets a brush it can
// paint with.
CBrush& CQVTPVisualManager2003::GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl)
{
    return BrushGridCaptionRow.GetSafeHandle() != NULL ? BrushGridCaptionRow : BrushBarBackground;
}

void CQVTPVisualManager2003::GetGridPreviewColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors, COLORREF clrBase)
{
    CQVTPVisualManagerXP::GetGridPreviewColors(pCtrl, colors, clrBase);
}

// Applies its own colours only in full colour with the header theme open, the same condition under
// which OnDrawGridHeaderItemBorder draws themed headers; otherwise headers and rows both follow
// the XP class.
BOOL CQVTPVisualManager2003::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    if (!IsFullColorMode() || m_hThemeHeader == NULL)
        return CQVTPVisualManagerXP::GetGridColors(pCtrl, colors);
    colors.m_clrHorzLine = ColorToolBarGradientDark;
    colors.m_clrVertLine = ColorToolBarBottomLine;
    colors.m_EvenColors.m_clrBackground = ColorToolBarGradientLight;
    colors.m_EvenColors.m_clrText = G.ColorBarText;
    colors.m_OddColors.m_clrBackground = ColorToolBarGradientDark;
    colors.m_OddColors.m_clrText = G.ColorBarText;
    // The text of a selected row is chosen by ContrastText against its background and not taken
    // from the system, so it follows the highlight colour of the scheme.
    colors.m_SelColors.m_clrBackground = ColorHighlightMenuItem;
    colors.m_SelColors.m_clrText = ContrastText(ColorHighlightMenuItem, 100);
    colors.m_GroupColors.m_clrBackground = ColorToolBarGradientDark;
    colors.m_GroupColors.m_clrGradient = ColorToolBarGradientLight;
    colors.m_GroupColors.m_clrText = G.ColorBarText;
    colors.m_GroupSelColors.m_clrBackground = ColorHighlightGradientDark;
    colors.m_GroupSelColors.m_clrGradient = ColorHighlightGradientLight;
    colors.m_GroupSelColors.m_clrText = G.ColorBarText;
    colors.m_LeftOffsetColors.m_clrBackground = ColorToolBarGradientDark;
    colors.m_LeftOffsetColors.m_clrBorder = ColorToolBarGradientDark;
    return TRUE;
}

void CQVTPVisualManager2003::GetRibbonSliderColors(CQVTPRibbonSlider* pSlider, BOOL bIsHighlighted, BOOL bIsPressed,
                                                   BOOL bIsDisabled, COLORREF& clrLine, COLORREF& clrFill)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
        return;
    }
    // The line has one darker colour for hot and pressed alike; the fill tells them apart, and
    // pressed is tested first, so a slider that is both shows as pressed.
    clrLine = (bIsHighlighted || bIsPressed) ? G.ColorBarDkShadow : G.ColorBtnDkShadow;
    clrFill = bIsPressed ? ColorHighlightDnGradientLight : bIsHighlighted ? ColorHighlightDnGradientDark : G.ColorBarFace;
}

// Answers TRUE once the settings are filled in. The fill runs from the bar's highlight colour to
// its face, so tooltips change with the scheme like the bars do.
BOOL CQVTPVisualManager2003::GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::GetToolTipInfo(params, nType);
    params.m_bDrawIcon = params.m_bDrawDescription = params.m_bRoundedCorners = params.m_bBoldLabel = TRUE;
    params.m_bDrawSeparator = FALSE;
    params.m_clrFill = G.ColorBarHilite;
    params.m_clrFillGradient = G.ColorBarFace;
    params.m_clrText = G.ColorBarText;
    params.m_clrBorder = G.ColorBarShadow;
    return TRUE;
}

COLORREF CQVTPVisualManager2003::GetMenuBaseColor()
{
    return GetWindowsThemeSysColor(COLOR_WINDOW);
}

int CQVTPVisualManager2003::GetShowAllMenuItemsButtonHeight(int nFurther)
{
    return CQVTPVisualManagerXP::GetShowAllMenuItemsButtonHeight(nFurther) + 4;
}

// Chooses a bar's background by a ladder of tests, each with its own return: glass, rebar, XP
// cases, themed status bar, caption bar, popup menu. What is left (toolbars, menu bars, dock bars,
// panes) gets a gradient below. The order counts, since a bar on glass or in a rebar must not
// reach the later tests. bNCArea marks the pass that paints the frame of the window.
void CQVTPVisualManager2003::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // Black is what glass needs: GDI writes it with zero alpha, and the composited frame shows
    // through there.
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    // GetParent needs a window, so a bar that has not been created yet counts as having no parent.
    CWnd* pParent = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    if (pBar != NULL && (pBar->IsKindOf(RUNTIME_CLASS(CReBar)) || (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CReBar)))))
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    // A NULL bar leaves here at the latest, so the code below can use pBar without further tests.
    if (!IsFullColorMode() || pBar == NULL || QVTPPaint::IsDialogControlBar(pBar) ||
        IsKindOfNamed(pBar, "CQVTPColorBar") || IsKindOfNamed(pBar, "CQVTPCalculator") ||
        IsKindOfNamed(pBar, "CQVTPCalendarBar"))
    {
        CQVTPVisualManagerXP::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (m_hThemeStatusBar != NULL && ((StatusBarThemed && pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar))) ||
                                      IsKindOfNamed(pBar, "CQVTPRibbonStatusBar")))
    {
        DrawBackground(m_hThemeStatusBar, pDC, 0, 0, rectClient);
        return;
    }
    // An empty clip rectangle means that the caller wants the whole client area painted.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    CQVTPDrawManager dm(*pDC);

    if (CQVTPCaptionBar* pCaption = DYNAMIC_DOWNCAST(CQVTPCaptionBar, pBar))
    {
        // Three looks for a caption bar: the plain bar gradient across for a message bar, the
        // theme's caption gradient when no colour is set, and otherwise the bar's own colour
        // running to 150 percent of itself.
        if (pCaption->IsMessageBarMode())
            dm.FillLinearGradient(rectClient, ColorBarGradientDark, ColorBarGradientLight, FALSE);
        else if (pCaption->m_clrBarBackground == (COLORREF)-1)
            dm.FillLinearGradient(rectClient, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
        else
            dm.FillLinearGradient(rectClient, pCaption->m_clrBarBackground, Scale(pCaption->m_clrBarBackground, 150),
                                  TRUE);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        // The menu's light colour goes over the clip rectangle first, then the gutter for the
        // images on top of it. A menu without a gutter is finished after the first step.
        pDC->FillRect(rectClip, &BrushMenuLight);
        const CQVTPPopupMenuBar* pMenuBar = static_cast<CQVTPPopupMenuBar*>(pBar);
        const int nGutter = pMenuBar->GetGutterWidth();
        if (nGutter <= 0)
            return;
        CRect rectGutter = rectClient;
        rectGutter.right = rectGutter.left + nGutter;
        // Unless the gutter takes the full height, one pixel stays free above and below it, where
        // the menu colour shows.
        if (!pMenuBar->m_bFullHeightGutter)
            rectGutter.DeflateRect(0, 1);
        dm.FillLinearGradient(rectGutter, ColorToolBarGradientLight, ColorToolBarGradientDark, FALSE, 35);
        return;
    }

    // The bar counts as horizontal by its docking style, top or bottom. A floating toolbar or one
    // docked left or right has neither bit and takes the vertical colours further down.
    const BOOL bHorzBar = (pBar->m_dwBarStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const BOOL bToolBar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)) && !IsMenuBarWindow(pBar);
    const BOOL bToolBox = IsKindOfNamed(pBar, "CQVTPToolBoxPage") || IsKindOfNamed(pBar, "CQVTPToolBox") ||
                          IsKindOfNamed(pBar, "CQVTPToolBoxEx");
    // First colour at the bottom (horizontal gradient) or at the left.
    COLORREF clr1, clr2;
    BOOL bVertical = FALSE;
    if (bToolBox)
    {
        clr1 = ColorBarGradientLight;
        clr2 = ColorBarGradientDark;
    }
    else if (bHorzBar)
    {
        clr1 = ColorToolBarGradientDark;
        clr2 = ColorToolBarGradientLight;
        bVertical = TRUE;
    }
    else
    {
        clr1 = ColorToolBarGradientVertLight;
        clr2 = ColorToolBarGradientVertDark;
    }
    CRect rectFill = rectClient;
    if (!bToolBar && !bToolBox)
    {
        // Menu bars, dock bars and panes: one gradient across the screen, so neighbours
        // continue it.
        clr1 = ColorBarGradientDark;
        // These bars all start from the bar gradient and span the virtual screen plus 10 pixels:
        // on a desktop 1920 wide the gradient is 1930 wide whatever the bar's own width, so two
        // bars with the same left edge show the same colour at the same x.
        clr2 = ColorBarGradientLight;
        bVertical = FALSE;
        rectFill.right = rectFill.left + G.VirtualScreenRect.Width() + 10;
    }
    // A right-docked strip starts its gradient at the frame's client origin like the others.
    if ((pBar->m_dwBarStyle & CBRS_ALIGN_RIGHT) != 0 && clr1 != clr2 &&
        (IsKindOfNamed(pBar, "CQVTPDockBar") || IsKindOfNamed(pBar, "CQVTPAutoHideToolBar")) &&
        pBar->GetSafeHwnd() != NULL)
    {
        CFrameWnd* pFrame = QVTPTopFrameOf(pBar);
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
        {
            CRect rectFrame;
            pFrame->GetClientRect(rectFrame);
            // The frame's client rectangle is expressed in the bar's coordinates. For a strip 1000
            // pixels right of the frame's origin, left becomes -1000, so the strip shows the part
            // of the gradient that belongs at its position instead of beginning again.
            pFrame->MapWindowPoints(pBar, rectFrame);
            rectFill.left = rectFrame.left;
            rectFill.top = rectFrame.top;
            rectFill.right = rectFill.left + G.VirtualScreenRect.Width() + 10;
        }
    }
    // The chevron ending a toolbar takes its own part of the non-client pass.
    CQVTPToolBar* pToolBar = bToolBar ? static_cast<CQVTPToolBar*>(pBar) : NULL;
    // Looked up only in the frame pass; in the client pass the chevron is painted as a button
    // through OnFillButtonInterior. NULL here also gives a zero size below, and the line under the
    // buttons then runs to the bar's end.
    CCustomizeButton* pChevron =
        pToolBar != NULL && bNCArea ? DYNAMIC_DOWNCAST(CCustomizeButton, pToolBar->m_pCustomizeBtn) : NULL;
    const CSize sizeChevron = pChevron != NULL ? pChevron->m_rect.Size() : CSize(0, 0);

    // A docked toolbar's frame: rounded against its dock bar's background, with the bottom line.
    if (bNCArea && bToolBar && pBar->GetParentDockBar() != NULL && !pBar->IsFloating())
    {
        FillRoundedToolbar(pDC, pBar, rectClient, clr1, clr2, bVertical, bHorzBar, sizeChevron);
    }
    else
    {
        // A docked toolbar's buttons sit inside its border widths; the gradient covers them.
        if (bToolBar && pBar->GetParentDockBar() != NULL)
        {
            // In the client pass the rectangle grows by the border widths, so the colours inside
            // line up with those the frame pass spread over the whole window. The clip set below
            // keeps the drawing within the asked area.
            const CRect borders = pToolBar->GetBorders();
            rectFill.left -= borders.left;
            rectFill.right += borders.right;
            rectFill.top -= borders.top;
            rectFill.bottom += borders.bottom;
        }
        // rectFill can be far larger than the bar, so the drawing is cut to rectClip and the
        // caller's clip is put back afterwards.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectClip);
        dm.FillLinearGradient(rectFill, clr1, clr2, bVertical, bToolBar ? 25 : 0);
        pDC->RestoreDC(nSaved);
    }
    // Comes last, because the gradient just painted covers the area where the chevron goes.
    if (pChevron != NULL)
        PaintChevronInFrame(pDC, pToolBar, pChevron, rectClient);
}

// The shared test for whether the chevron takes part in painting. It accepts NULL, so the result
// of a DYNAMIC_DOWNCAST can be passed in directly. OnFillButtonInterior and OnDrawButtonBorder use
// the same test, so fill and border always agree.
BOOL CQVTPVisualManager2003::IsChevronShown(const CCustomizeButton* pChevron)
{
    return pChevron != NULL && pChevron->IsVisible() && !pChevron->m_bIsHidden && !pChevron->m_rect.IsRectEmpty();
}

// Paints the part of the chevron that reaches over the toolbar's border, in window coordinates. It
// also stores the border widths in the button with SetExtraSize, which OnFillButtonInterior reads
// back when it paints the client part.
void CQVTPVisualManager2003::PaintChevronInFrame(CDC* pDC, CQVTPToolBar* pToolBar, CCustomizeButton* pChevron,
                                                 CRect rectWindow)
{
    if (!IsChevronShown(pChevron))
        return;
    const BOOL bHorz = pToolBar->IsHorizontal();
    // The button sits in the client area; the window DC starts at the border.
    CRect rect = pChevron->m_rect;
    if (pToolBar->GetSafeHwnd() != NULL)
    {
        // Both rectangles are brought to screen coordinates, so their differences are border
        // widths. A window starting at x 100 whose client area starts at 102 moves the button
        // rectangle 2 pixels to the right.
        CRect rectBarWindow, rectBarClient;
        pToolBar->GetWindowRect(rectBarWindow);
        pToolBar->GetClientRect(rectBarClient);
        pToolBar->ClientToScreen(rectBarClient);
        // Widths, so a right-to-left layout (mirrored client origin) gives the same border.
        if (bHorz)
            pChevron->SetExtraSize(rectBarWindow.Width() - rectBarClient.Width(), 0);
        else
            pChevron->SetExtraSize(0, rectBarWindow.Height() - rectBarClient.Height());
        rect.OffsetRect(rectBarClient.left - rectBarWindow.left, rectBarClient.top - rectBarWindow.top);
    }
    // The chevron runs on to the window's far end, over the border.
    if (bHorz)
        rect.right = rectWindow.right;
    else
        rect.bottom = rectWindow.bottom;

    // The chevron stays lit while its menu is open, even when the mouse has moved on to the menu
    // and the toolbar no longer reports it as highlighted.
    const BOOL bHot = pToolBar->GetHighlightedButton() == pChevron || GetDroppedMenu(pChevron) != NULL ||
                      (pChevron->m_nStyle & 0x30000) != 0; // pressed or checked
    FillGradientBar(pDC, rect, bHorz, bHot, !pChevron->GetInvisibleButtons().IsEmpty(),
                    pChevron->GetCustomizeCmdId() > 0);
}

// Paints a docked toolbar's frame in three steps: the dock bar's background as a base, the toolbar
// gradient over all but the corner, and the line at the bottom or right edge. sizeChevron tells
// how much of that line the chevron will cover; it is zero without one.
void CQVTPVisualManager2003::FillRoundedToolbar(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, COLORREF clr1,
                                                COLORREF clr2, BOOL bVertical, BOOL bHorzBar, CSize sizeChevron)
{
    // The dock bar's own background first, drawn in its coordinates under the toolbar.
    CQVTPBaseControlBar* pParentBar =
        pBar->GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pBar->GetParent()) : NULL;
    if (pParentBar != NULL)
    {
        CRect rectParent;
        pParentBar->GetClientRect(rectParent);
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        pParentBar->ScreenToClient(rectBar);
        const CPoint ptOrg = pDC->GetWindowOrg();
        // Moves the origin so that drawing in the dock bar's coordinates lands in the toolbar. For
        // a toolbar at (40, 2) in its dock bar, the dock bar's point (40, 2) falls on the
        // toolbar's corner, and the gradient passes on without a seam.
        pDC->SetWindowOrg(ptOrg.x + rectBar.left, ptOrg.y + rectBar.top);
        // A call back into the method that called this one. It ends there, because the dock bar is
        // no toolbar and bNCArea is FALSE, so the rounded frame is not entered a second time.
        OnFillBarBackground(pDC, pParentBar, rectParent, rectParent, FALSE);
        pDC->SetWindowOrg(ptOrg);
    }
    CQVTPDrawManager dm(*pDC);
    // The middle leaves out one column at each side. The left column is then filled from one pixel
    // further down, so the dock bar painted before shows in the top left corner pixel, which gives
    // the rounding.
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 0);
    dm.FillLinearGradient(rectInner, clr1, clr2, bVertical, 25);
    dm.FillLinearGradient(CRect(rect.left, rect.top + 1, rect.left + 1, rect.bottom), clr1, clr2, bVertical, 25);
    dm.FillLinearGradient(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), clr1, clr2, bVertical, 25);

    // The line under the buttons, up to the chevron.
    CPen* pOldPen = pDC->SelectObject(&PenToolBarBottomLine);
    // The line starts 2 pixels in and ends where the chevron begins. The pen was made in the
    // full-colour part of Update2003Colors, and only the full-colour path leads here.
    if (bHorzBar)
    {
        pDC->MoveTo(rect.left + 2, rect.bottom - 1);
        pDC->LineTo(rect.right - sizeChevron.cx, rect.bottom - 1);
    }
    else
    {
        pDC->MoveTo(rect.right - 1, rect.top + 2);
        pDC->LineTo(rect.right - 1, rect.bottom - 2 - sizeChevron.cy);
    }
    pDC->SelectObject(pOldPen);
}

void CQVTPVisualManager2003::OnDrawBarBorder(CDC* pDC, CQVTPBaseControlBar* pBar, CRect& rect)
{
    // The gradients carry the bar's edges; only dialog-hosted bars keep a border.
    if (!IsFullColorMode() || QVTPPaint::IsDialogControlBar(pBar))
        CQVTPVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

void CQVTPVisualManager2003::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    // The chevron's menu opens off the bar's end, not under a button face: no joint.
    const BOOL bConnect = ConnectMenuToParent;
    if (pMenu != NULL && pMenu->GetParentButton() != NULL &&
        pMenu->GetParentButton()->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
        ConnectMenuToParent = FALSE;
    // ConnectMenuToParent is a member that lasts beyond this call. It is switched off for the one
    // base call and put back right after, so the next menu is drawn with the setting it had.
    CQVTPVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    ConnectMenuToParent = bConnect;
}

// pBar may be NULL: the tear-off caption and pressed element buttons ask for a row of dots without
// a bar. bHorz is the bar's direction, so FALSE gives dots lying side by side.
void CQVTPVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    if (!IsFullColorMode() || (pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle))
    {
        CQVTPVisualManagerXP::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The strip: the last 4 pixels of the rectangle; dots every 4 pixels along it. A
    // horizontal bar has a standing gripper (a column of dots), a vertical bar and the
    // tear-off caption a lying one.
    CRect rect = CentreOnButtons(pBar, rectGripper, bHorz);
    const BOOL bRow = !bHorz;
    if (bRow)
        rect.top = rect.bottom - 4;
    else
        rect.left = rect.right - 4;
    // Works out how many dots fit and splits the rest between the ends. A length of 22 gives (22 -
    // 4) / 4 = 4 dots and nFirst = (2 + 4) / 2 = 3, so the dots start at 3, 7, 11 and 15. A length
    // below 8 gives no dot and nothing is drawn.
    const int nLength = bRow ? rect.Width() : rect.Height();
    const int nDots = (nLength - 4) / 4;
    if (nDots <= 0)
        return;
    const int nFirst = ((nLength - 4) % 4 + 4) / 2;
    for (int i = 0; i < nDots; i++)
    {
        const int along = nFirst + 4 * i;
        const CPoint pt = bRow ? CPoint(rect.left + along, rect.top + 1) : CPoint(rect.left + 1, rect.top + along);
        // The light square lies one pixel right and down and goes first, so the dark dot takes the
        // pixel they share and the light one looks like its shadow.
        if (DrawGripperShadow)
            FillRectSafe(pDC, CRect(pt.x + 1, pt.y + 1, pt.x + 3, pt.y + 3), G.ColorBtnHilite);
        FillRectSafe(pDC, CRect(pt.x, pt.y, pt.x + 2, pt.y + 2), ColorGripperDot);
    }
}

void CQVTPVisualManager2003::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    // The ribbon's status bar separates its panes with the visual style's pane border.
    if (IsFullColorMode() && pBar != NULL && !QVTPPaint::IsDialogControlBar(pBar) && m_hThemeStatusBar != NULL &&
        IsKindOfNamed(pBar, "CQVTPRibbonStatusBar"))
    {
        // The theme part is drawn in a larger rectangle, 1 pixel wider at each side and 5 pixels
        // taller above and below, which lets its border line fill more of the bar's height.
        rect.InflateRect(1, 5);
        DrawBackground(m_hThemeStatusBar, pDC, 1, 0, rect);
        return;
    }
    // Popup menu bars are excluded by name because they pass the toolbar test; their separators
    // stay with the XP class, as do those of other bars and of dialog-hosted ones.
    if (!IsFullColorMode() || pBar == NULL || (pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle) ||
        !pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    // Two lines: the separator colour and the light one beside it, over the buttons' extent.
    rect = CentreOnButtons(pBar, rect, bIsHoriz);
    const CPoint c = rect.CenterPoint();
    // On glass the lines go through LineSafe and not through a pen, since plain GDI lines do not
    // set the alpha that a composited surface uses. Both branches draw the same pixels.
    if (G.IsDrawOnGlass)
    {
        if (bIsHoriz)
        {
            LineSafe(pDC, c.x - 1, rect.top, c.x - 1, rect.bottom - 1, ColorSeparator);
            LineSafe(pDC, c.x, rect.top + 1, c.x, rect.bottom, G.ColorBarHilite);
        }
        else
        {
            LineSafe(pDC, rect.left, c.y - 1, rect.right - 1, c.y - 1, ColorSeparator);
            LineSafe(pDC, rect.left + 1, c.y, rect.right, c.y, G.ColorBarHilite);
        }
        return;
    }
    // LineTo leaves out its end point. With rect.top 0 and rect.bottom 20, the separator line
    // covers 0 to 18 and the light line beside it 1 to 19, so the light one sits one pixel lower
    // as a highlight.
    CPen* pOld = pDC->SelectObject(&PenSeparator);
    if (bIsHoriz)
    {
        pDC->MoveTo(c.x - 1, rect.top);
        pDC->LineTo(c.x - 1, rect.bottom - 1);
        pDC->SelectObject(&PenSeparatorLight);
        pDC->MoveTo(c.x, rect.top + 1);
        pDC->LineTo(c.x, rect.bottom);
    }
    else
    {
        pDC->MoveTo(rect.left, c.y - 1);
        pDC->LineTo(rect.right - 1, c.y - 1);
        pDC->SelectObject(&PenSeparatorLight);
        pDC->MoveTo(rect.left + 1, c.y);
        pDC->LineTo(rect.right, c.y);
    }
    pDC->SelectObject(pOld);
}

// The return value is the text colour the caller should use on the caption. DrawCaptionButtonGlyph
// works out its glyph colour from the same two pairs of colours, so a change to the gradients here
// has to be made there as well.
COLORREF CQVTPVisualManager2003::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                      CRect rectButtons)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    CQVTPDrawManager dm(*pDC);
    if (bActive)
        dm.FillLinearGradient(rectCaption, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
    else
        dm.FillLinearGradient(rectCaption, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
    return G.ColorBarText;
}

void CQVTPVisualManager2003::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage,
                                                    BOOL bPushed, BOOL bDisabled, CRect rectGlyph)
{
    // Only a button at rest, with no colour of its own, shows the bare caption gradient behind its
    // glyph. Pushed, disabled, focused or coloured buttons go to the XP class.
    const BOOL bResting = pButton != NULL && !bDisabled && !bPushed && !pButton->m_bFocused &&
                          pButton->m_clrForeground == (COLORREF)-1;
    if (!IsFullColorMode() || !bResting)
    {
        CQVTPVisualManagerXP::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
        return;
    }
    // The glyph sits half way down the caption's vertical gradient.
    const COLORREF clrDark = CaptionActive ? ColorHighlightGradientDark : ColorToolBarGradientDark;
    const COLORREF clrLight = CaptionActive ? ColorHighlightGradientLight : ColorToolBarGradientLight;
    // The mean of each channel stands for the gradient at the glyph's height: 200 and 250 give
    // 225. GetStateForBackground then picks the glyph image for that colour. CaptionActive has to
    // describe the caption that is being painted.
    const COLORREF clrMiddle = RGB((GetRValue(clrDark) + GetRValue(clrLight)) / 2,
                                   (GetGValue(clrDark) + GetGValue(clrLight)) / 2,
                                   (GetBValue(clrDark) + GetBValue(clrLight)) / 2);
    CQVTPMenuGlyphs::DrawCentered(pDC, nImage, rectGlyph, CQVTPMenuGlyphs::GetStateForBackground(clrMiddle, TRUE));
}

void CQVTPVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (StatusBarThemed && m_hThemeStatusBar != NULL)
    {
        // A pane with style bit 0x100 gets no border, yet the method still returns here, so the XP
        // class does not draw one either.
        if (!(nStyle & 0x100))
            DrawBackground(m_hThemeStatusBar, pDC, 1, 0, rectPane);
        return;
    }
    CQVTPVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

void CQVTPVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CQVTPStatusBar* pStatusBar, CRect rectProgress,
                                                     long nProgressTotal, long nProgressCurr, COLORREF clrBar,
                                                     COLORREF clrProgressBarDest, COLORREF clrProgressText,
                                                     BOOL bProgressText)
{
    // The visual style is tried first. If it draws nothing, the work goes to CQVTPVisualManager
    // directly, past the XP class, with the same arguments.
    if (DrawThemeProgressWithText(pDC, (CWnd*)pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                  clrProgressBarDest, clrProgressText, bProgressText))
        return;
    CQVTPVisualManager::OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr, clrBar,
                                                clrProgressBarDest, clrProgressText, bProgressText);
}

void CQVTPVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox)
{
    // State 1 or 2 of the size box follows the reading direction, so the grip sits in the corner
    // where the window is resized. A failed theme drawing falls through to the base class.
    if (m_hThemeScrollBar != NULL &&
        DrawBackground(m_hThemeScrollBar, pDC, 10, G.IsRightToLeft ? 2 : 1, rectSizeBox))
        return;
    CQVTPVisualManager::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
}

// Disabled is tested first, then dropped or hot, then the resting gradient, so a disabled combo
// ignores the mouse. The arrow is drawn over each of these fills. The text colour is read at the
// start and put back at the end, so the fills and the glyph cannot change it for the caller.
void CQVTPVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // A flat combo's face is framed by its border painter: its drop button adds no frame
    // and no joint line of its own.
    const BOOL bFlat = pButton != NULL && pButton->IsFlatMode();
    const COLORREF clrText = pDC->GetTextColor();
    if (bDisabled)
        pDC->FillRect(rect, &G.BrushBtnFace);
    else if (bIsDropped || bIsHighlighted)
    {
        FillBlendedArea(pDC, rect, bIsDropped ? &BrushHighlightPressed : &BrushHighlight);
        if (!bFlat)
            LineSafe(pDC, rect.left, rect.top, rect.left, rect.bottom, ColorMenuItemBorder);
    }
    else
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
        if (!bFlat)
            FrameRectSafe(pDC, rect, G.ColorBarWindow);
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
    pDC->SetTextColor(clrText);
}

void CQVTPVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // A combo at rest has no border at all in this theme; the frame appears with the mouse, with
    // the open list, or in the grey of the disabled state.
    if (!bIsHighlighted && !bIsDropped && !bDisabled)
        return;
    rect.DeflateRect(1, 1);
    FrameRectSafe(pDC, rect, bDisabled ? G.ColorBtnShadow : ColorMenuItemBorder);
}

void CQVTPVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    pDC->FillRect(rect, &BrushMenuLight);
    rect.DeflateRect(1, 1);
    if (bIsActive)
        FillBlendedArea(pDC, rect, &BrushHighlight);
    else
        pDC->FillRect(rect, &BrushTearOffCaption);
    // FALSE and NULL ask for a row of dots with no bar to centre on. The dots go over the fill,
    // and the frame of the active caption is drawn last.
    OnDrawBarGripper(pDC, rect, FALSE, NULL);
    if (bIsActive)
        FrameRectSafe(pDC, rect, ColorMenuBorder);
}

// Handles only the chevron itself; all other buttons go to the XP class. It repaints in client
// coordinates what PaintChevronInFrame paints in window coordinates, with the same FillGradientBar
// call, so the button does not change when only one pass runs.
void CQVTPVisualManager2003::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pButton);
    if (!IsFullColorMode() || !IsChevronShown(pChevron))
    {
        CQVTPVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // The chevron's face runs on to the bar's far window edge, over the border.
    CWnd* pParent = pChevron->m_pWndParent;
    CQVTPBaseControlBar* pParentBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pParent);
    const BOOL bHorz = pParentBar != NULL ? pParentBar->IsHorizontal() : TRUE;
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
    {
        CRect rectWindow;
        // The parent's window rectangle in its own client coordinates ends beyond the client area
        // by the width of the border. Taking that edge stretches the face over the border, and the
        // gradient then has the same length as in the frame pass.
        pParent->GetWindowRect(rectWindow);
        pParent->ScreenToClient(rectWindow);
        if (bHorz)
            rect.right = rectWindow.right;
        else
            rect.bottom = rectWindow.bottom;
    }
    // The widths stored by PaintChevronInFrame. InflateRect grows both sides, and what falls
    // outside the client area is cut off by the DC.
    const CSize sizeExtra = pChevron->GetExtraSize();
    rect.InflateRect(sizeExtra.cx, sizeExtra.cy);
    FillGradientBar(pDC, rect, bHorz, state != ButtonsIsRegular, !pChevron->GetInvisibleButtons().IsEmpty(),
                    pChevron->GetCustomizeCmdId() > 0);
    pChevron->m_bIsPipeStyle = FALSE;
}

void CQVTPVisualManager2003::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // The chevron's gradient is its border.
    if (IsFullColorMode() && IsChevronShown(DYNAMIC_DOWNCAST(CCustomizeButton, pButton)))
        return;
    CQVTPVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPVisualManager2003::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    // The old left edge is kept, because rect.left changes before the right edge is computed from
    // it. With images 16 wide and a margin of 2, the column runs from left - 1 to left + 22, which
    // is 23 pixels.
    const int left = rect.left;
    rect.left = left - 1;
    rect.right = left + MenuImageWidth() + 2 * GetMenuImageMargin() + 2;
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorBarBackgroundDark, ColorToolBarGradientDark, FALSE);
}

void CQVTPVisualManager2003::OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* /*pBar*/, CRect rect,
                                                    COLORREF clrBarBorder, BOOL bFlatBorder)
{
    // (COLORREF)-1 means that the bar has no border colour of its own and takes the bar face. The
    // raised edge is added on top unless the caller asks for a flat border.
    if (clrBarBorder == (COLORREF)-1)
        pDC->FillRect(rect, &G.BrushBarFace);
    else
        FillRectSafe(pDC, rect, clrBarBorder);
    if (!bFlatBorder)
        Frame3D(pDC, rect, ColorBarGradientLight, ColorToolBarBottomLine);
}

// Fills the background of a checked menu button and returns the text colour that reads on it.
// Highlighted, it paints a framed bar in one colour; otherwise it repeats the look of a menu,
// light background and gradient gutter, so the button blends in.
COLORREF CQVTPVisualManager2003::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
    if (bHighlighted)
    {
        // The highlight starts at x 0 whatever rectangle came in, so it covers the gutter as well.
        rect.left = 0;
        const COLORREF clr = ColorHighlightMenuItem != (COLORREF)-1 ? ColorHighlightMenuItem : ColorHighlight;
        FillRectSafe(pDC, rect, clr);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return ContrastText(clr, 100);
    }
    pDC->FillRect(rect, &BrushMenuLight);
    CRect rectGutter = rect;
    rectGutter.right = rectGutter.left + MenuImageWidth() + GetMenuImageMargin() + 2;
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectGutter, ColorToolBarGradientLight, ColorToolBarGradientDark, FALSE);
    return G.ColorBarText;
}

// Tries the visual style first, with state 3 for pressed, 2 for hot and 1 for neither; pressed
// wins when both are set. Only when that draws nothing do the tests below decide between the XP
// look and this theme's own.
void CQVTPVisualManager2003::OnDrawHeaderCtrlBorder(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                    BOOL bIsHighlighted)
{
    if (m_hThemeHeader != NULL &&
        DrawBackground(m_hThemeHeader, pDC, 1, bIsPressed ? 3 : (bIsHighlighted ? 2 : 1), rect))
        return;
    // Without a header, or for a header asking for the owner-drawn look, the Office look.
    if ((pCtrl != NULL && !pCtrl->m_bOwnerDrawLook) || !IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    // Reached in full colour, for a header that asks for the owner-drawn look or for no header at
    // all.
    if (bIsHighlighted || bIsPressed)
    {
        FillBlendedArea(pDC, rect, bIsPressed ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return;
    }
    pDC->FillRect(rect, &BrushBarBackground);
    FrameRectSafe(pDC, rect, G.ColorBarShadow);
}

void CQVTPVisualManager2003::OnDrawHeaderCtrlSortArrow(CQVTPHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    // The themed sort arrow is used from Windows 7 on; before that, or if the theme drawing fails,
    // the base class draws its own arrow.
    if (G.IsWin7Plus && m_hThemeHeader != NULL && DrawBackground(m_hThemeHeader, pDC, 4, bIsUp ? 1 : 2, rect))
        return;
    CQVTPVisualManager::OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
}

void CQVTPVisualManager2003::OnDrawScrollButtons(CDC* pDC, CRect& rect, const int nBorderSize, int iImage,
                                                 BOOL bHilited)
{
    CRect rectFill = rect;
    // Only the fill is extended upwards by the border size; the frame and the glyph stay in rect.
    // A rect.top of 10 with a border of 2 is filled from 8, so nothing of the old contents shows
    // above the button.
    rectFill.top -= nBorderSize;
    pDC->FillRect(rectFill, &G.BrushBarFace);
    if (bHilited)
    {
        // Low colour takes the bar window colour; full colour takes the menu highlight, or the
        // plain highlight when no scheme has set one.
        COLORREF clr = !IsFullColorMode()                         ? G.ColorBarWindow
                       : ColorHighlightMenuItem != (COLORREF)-1 ? ColorHighlightMenuItem
                                                                : ColorHighlight;
        FillRectSafe(pDC, rect, clr);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
    }
    else
        FrameRectSafe(pDC, rect, G.ColorBarShadow);
    CQVTPMenuGlyphs::DrawCentered(pDC, iImage, rect, CQVTPMenuGlyphs::ImageBlack);
}

// State 2 stands for an open node and 1 for a closed one. OnDrawGridExpandingBox and the toolbox
// captions also come through here, so they get the same themed box where the tree theme is open.
void CQVTPVisualManager2003::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (m_hThemeTree != NULL && DrawBackground(m_hThemeTree, pDC, 2, bIsOpened ? 2 : 1, rect))
        return;
    CQVTPVisualManager::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CQVTPVisualManager2003::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                              BOOL bEnabled)
{
    // The theme helper answers whether it drew the box. Only on FALSE does the base class paint,
    // so the box is not drawn twice. Radio buttons below follow the same rule, and note that the
    // helpers take the state arguments in another order.
    if (!DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed))
        CQVTPVisualManager::OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}

void CQVTPVisualManager2003::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                               BOOL bEnabled)
{
    if (!DrawThemeRadioButton(pDC, rect, bHighlighted, bOn, bEnabled, bPressed))
        CQVTPVisualManager::OnDrawRadioButton(pDC, rect, bOn, bHighlighted, bPressed, bEnabled);
}

void CQVTPVisualManager2003::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    COLORREF clrBorder = 0;
    // The combo box theme supplies the border colour for other controls too. ThemeColor also fails
    // on a NULL handle, so this one test covers a closed theme and an undefined property.
    if (ThemeColor(m_hThemeComboBox, 5, 0, 3801, clrBorder))
    {
        // FrameRectSafe has no glass argument; the flag travels through G for the two frames and
        // is put back before the return, as other painters read the same switch.
        const BOOL bOldGlass = G.IsDrawOnGlass;
        G.IsDrawOnGlass = bDrawOnGlass;
        FrameRectSafe(pDC, rect, clrBorder);
        rect.DeflateRect(1, 1);
        FrameRectSafe(pDC, rect, G.ColorBarWindow);
        G.IsDrawOnGlass = bOldGlass;
        return;
    }
    CQVTPVisualManager::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
}

BOOL CQVTPVisualManager2003::OnDrawPushButton(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& /*clrText*/)
{
    // The answer says whether the button was drawn. clrText is left as the caller set it.
    return DrawThemePushButton(pDC, rect, (CWnd*)pButton, 0);
}

BOOL CQVTPVisualManager2003::OnDrawComboDropButtonTheme(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                        BOOL bIsHighlighted)
{
    return DrawThemeComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CQVTPVisualManager2003::OnDrawHotFrameTheme(CDC* pDC, CRect rect, CObject* pOwner, BOOL bHighlighted,
                                                 BOOL bPressed)
{
    return DrawThemeHotFrame(pDC, rect, pOwner, bHighlighted, bPressed);
}

BOOL CQVTPVisualManager2003::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton, COLORREF& clrText)
{
    return CQVTPVisualManagerXP::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
}

void CQVTPVisualManager2003::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillAutoHideButtonBackground(pDC, rect, pButton);
        return;
    }
    // The button of the slid-out pane in the highlight; the gradient runs across the strip.
    const BOOL bActive = pButton != NULL && pButton->IsActive();
    const BOOL bHorz = pButton == NULL || pButton->IsHorizontal();
    CQVTPDrawManager dm(*pDC);
    if (bActive)
        dm.FillLinearGradient(rect, ColorHighlightGradientLight, ColorHighlightGradientDark, bHorz);
    else
        dm.FillLinearGradient(rect, ColorBarGradientLight, ColorBarGradientDark, bHorz);
}

void CQVTPVisualManager2003::OnDrawAutoHideButtonBorder(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nBorderLeft, int nBorderTop, int nBorderRight, int nBorderBottom, CQVTPAutoHideButton* pButton)
{
    CQVTPVisualManagerXP::OnDrawAutoHideButtonBorder(pDC, nLeft, nTop, nRight, nBottom, nBorderLeft, nBorderTop, nBorderRight, nBorderBottom, pButton);
}

BOOL CQVTPVisualManager2003::OnDrawCalculatorButton(CDC* pDC, CRect rect, CQVTPToolBarImages* pImages, int nBtnType,
                                                    int state, CQVTPCalculator* pCalculator)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawCalculatorButton(pDC, rect, pImages, nBtnType, state, pCalculator);
    // State 1 is painted as pressed and state 2 as hot; any other value gets a resting look below.
    // The test for a dialog-hosted calculator comes after it, so pressed and hot keys look the
    // same in dialogs and in bars.
    if (state == 1 || state == 2)
    {
        FillBlendedArea(pDC, rect, state == 1 ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorToolBarGradientDark);
        return TRUE;
    }
    CQVTPDrawManager dm(*pDC);
    // A calculator in a dialog keeps the dialog's button colours.
    if (QVTPPaint::IsDialogControlBar(pCalculator))
    {
        dm.FillLinearGradient(rect, G.ColorBtnFace, G.ColorBtnHilite, TRUE);
        FrameRectSafe(pDC, rect, G.ColorBtnShadow);
        return TRUE;
    }
    dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
    FrameRectSafe(pDC, rect, ColorToolBarGradientDark);
    return TRUE;
}

BOOL CQVTPVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                     CQVTPCalculator* pCalculator)
{
    // In full colour only the display's window and frame are drawn; the text and the memory mark
    // are not touched, although the method answers TRUE.
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    pDC->FillRect(rect, &G.BrushWindow);
    FrameRectSafe(pDC, rect, ColorToolBarGradientDark);
    return TRUE;
}

// Has three paths in full colour: the system push button for an edit outside the theme's look,
// pixel drawing on glass, and the theme's fills. TRUE in each of them tells the caller that the
// button is painted.
BOOL CQVTPVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CQVTPEdit* pEdit, int state, COLORREF& clrText)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // An edit outside the theme's look keeps the system's push button.
    if (pEdit != NULL && !pEdit->m_bVisualManagerStyle && m_hThemeButton != NULL)
    {
        pDC->FillRect(rect, &G.BrushWindow);
        // Maps to the push button states of the visual style: 1 normal, 2 hot, 3 pressed, 4
        // disabled. Disabled is tested first, so a disabled edit does not react to the mouse.
        int nState = 1;
        if (pEdit->GetSafeHwnd() != NULL && !pEdit->IsWindowEnabled())
            nState = 4;
        else if (state == ButtonsIsPressed)
            nState = 3;
        else if (state == ButtonsIsHighlighted)
            nState = 2;
        DrawBackground(m_hThemeButton, pDC, 1, nState, rect);
        return TRUE;
    }
    // The button grows by one pixel at the right, the bottom and the top, so that its face and
    // frame cover the edit's border there.
    rect.right++;
    rect.bottom++;
    rect.top--;
    // On glass the rectangle is drawn pixel by pixel with DrawRectPixels, because brushes and pens
    // do not set the alpha that a composited surface uses.
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
            dm.DrawRectPixels(rect, state == ButtonsIsPressed ? ColorHighlightDnGradientDark : ColorHighlightGradientDark,
                              ColorToolBarGradientDark);
        else
            dm.DrawRectPixels(rect, ColorToolBarGradientDark, G.ColorBarHilite);
        return TRUE;
    }
    if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
    {
        FillBlendedArea(pDC, rect, state == ButtonsIsPressed ? &BrushHighlightPressed : &BrushHighlight);
        FrameRectSafe(pDC, rect, ColorMenuItemBorder);
        return TRUE;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
    return TRUE;
}

void CQVTPVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state)
{
    if (IsFullColorMode())
    {
        // A circle as wide as the row is high, centred in it. In a row of 100 by 16 it spans x 42
        // to 58, and 43 to 57 after the deflate. It goes first, so the marks of the base class lie
        // on top.
        const int nSide = rect.Height();
        CRect rectCircle(rect.CenterPoint().x - nSide / 2, rect.top, rect.CenterPoint().x - nSide / 2 + nSide,
                         rect.bottom);
        rectCircle.DeflateRect(1, 1);
        CQVTPDrawManager dm(*pDC);
        dm.DrawEllipsePixels(rectCircle, ColorMenuLight, ColorToolBarGradientDark, 0);
    }
    CQVTPVisualManager::OnDrawShowAllMenuItems(pDC, rect, state);
}

void CQVTPVisualManager2003::OnFillHighlightBrushArea(CDC* pDC, CRect rect)
{
    // High contrast keeps to the bar background brush and does not introduce the toolbar gradient
    // colour.
    if (G.InHighContrast())
        pDC->FillRect(rect, &BrushBarBackground);
    else
        FillRectSafe(pDC, rect, ColorToolBarGradientLight);
    FrameRectSafe(pDC, rect, ColorMenuBorder);
}

// The common fill for hot, pressed and checked areas; most painters here call it. pBrush serves as
// a key: it is compared by address with BrushHighlight, BrushHighlightPressed and
// BrushHighlightChecked, so callers must pass the members themselves, and a copy with the same
// colour would not match. Where no gradient applies, the XP class fills with the brush.
void CQVTPVisualManager2003::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    if (!IsFullColorMode() || pBrush == NULL)
    {
        CQVTPVisualManagerXP::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // DYNAMIC_DOWNCAST gives NULL for no button as well as for another kind of button, so both
    // count as not being in a menu.
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    const BOOL bInMenu = pMenuButton != NULL && pMenuButton->m_pWndParent != NULL &&
                         pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
    if (bInMenu && pBrush == &BrushHighlight && ColorHighlightMenuItem != (COLORREF)-1)
    {
        FillRectSafe(pDC, rect, ColorHighlightMenuItem);
        return;
    }
    // -1 in either colour means that no gradient was chosen; the test further down then falls back
    // to the XP class.
    COLORREF clr1 = (COLORREF)-1, clr2 = (COLORREF)-1;
    // A menu button on a bar whose menu is open: a toolbar gradient, a shade darker, so that it
    // reads as part of the open menu.
    if (!bInMenu && pMenuButton != NULL && pMenuButton->IsDroppedDown())
    {
        clr1 = Scale(ColorToolBarGradientDark, UseSchemeColors ? 101 : 120);
        clr2 = Scale(ColorToolBarGradientLight, 110);
    }
    // With a scheme, one of the three known brushes decides the colours, also over those set for
    // an open menu button. Inside a menu both ends get the same colour, so menu items are filled
    // flat, while buttons on a bar keep a gradient.
    if (UseSchemeColors)
    {
        if (pBrush == &BrushHighlight)
        {
            clr1 = ColorHighlightGradientDark;
            clr2 = bInMenu ? ColorHighlightGradientDark : ColorHighlightGradientLight;
        }
        else if (pBrush == &BrushHighlightPressed)
        {
            clr1 = bInMenu ? ColorHighlightDnGradientLight : ColorHighlightDnGradientDark;
            clr2 = ColorHighlightDnGradientLight;
        }
        else if (pBrush == &BrushHighlightChecked)
        {
            clr1 = bInMenu ? ColorHighlightCheckedGradientLight : ColorHighlightCheckedGradientDark;
            clr2 = ColorHighlightCheckedGradientLight;
        }
    }
    if (clr1 == (COLORREF)-1 || clr2 == (COLORREF)-1)
    {
        CQVTPVisualManagerXP::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // Without a button the gradient runs vertically, as for a horizontal bar.
    dm.FillLinearGradient(rect, clr1, clr2, pButton != NULL ? pButton->IsHorizontal() : TRUE);
}

COLORREF CQVTPVisualManager2003::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                                         COLORREF& clrText)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    COLORREF c1, c2;
    // Pressed under the mouse and pressed alone use the same two colours in reverse order, so the
    // selected page button still reacts when the mouse moves over it.
    if (bIsPressed && bIsHighlighted)
        c1 = ColorHighlightDnGradientDark, c2 = ColorHighlightDnGradientLight;
    else if (bIsPressed)
        c1 = ColorHighlightDnGradientLight, c2 = ColorHighlightDnGradientDark;
    else if (bIsHighlighted)
        c1 = ColorHighlightGradientDark, c2 = ColorHighlightGradientLight;
    else
        c1 = ColorBarGradientDark, c2 = ColorBarGradientLight;
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, c1, c2, TRUE);
    // The text colour goes out twice, through clrText and as the return value; the two have to
    // stay equal.
    clrText = G.ColorBtnText;
    return G.ColorBtnText;
}

void CQVTPVisualManager2003::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    Frame3D(pDC, rectBtn, G.ColorBtnHilite, ColorGripperDot);
}

void CQVTPVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawOutlookBarSplitter(pDC, rectSplitter);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectSplitter, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
    const int h = rectSplitter.Height();
    // Dot size and spacing follow the splitter's height. A height of 7 gives dots of 2 pixels
    // every 4, so ten of them take 40 pixels and begin 20 left of the centre. A height of 4 or
    // less gives no dot and only the gradient is seen.
    const int nSize = (h - 3) / 2, nStep = h - 3;
    if (nSize <= 0 || nStep <= 0)
        return;
    const int nTotal = 10 * nStep;
    int x = rectSplitter.CenterPoint().x - nTotal / 2;
    for (int i = 0; i < 10; i++, x += nStep)
    {
        // The light square goes first, one pixel right and down, so the dark dot lies over it as
        // in the bar gripper.
        FillRectSafe(pDC, CRect(x + 1, rectSplitter.top + 3, x + 1 + nSize, rectSplitter.top + 3 + nSize),
                     G.ColorBtnHilite);
        FillRectSafe(pDC, CRect(x, rectSplitter.top + 2, x + nSize, rectSplitter.top + 2 + nSize), ColorGripperDot);
    }
}

void CQVTPVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectCaption, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
    clrText = G.ColorBarHilite;
}

void CQVTPVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // A strip painted over its parent, and style 8, show the dialog or the plain face.
    if (pTabWnd != NULL && (pTabWnd->IsTransparent() || pTabWnd->IsStyleCode8()))
    {
        // A tab window hosted in a dialog asks for the dialog's background through its parent, so
        // a themed or coloured dialog shows through; otherwise a plain face brush is used.
        CWnd* pParent = pTabWnd->GetParent();
        if (pTabWnd->m_bIsDlgControl && pParent != NULL)
            OnFillDialog(pDC, pParent, rect);
        else
            pDC->FillRect(rect, pTabWnd->IsBarFaceStrip() ? &G.BrushBarFace : &G.BrushBtnFace);
        return;
    }
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || !IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // The first colour is at the bottom. With tabs on top that is the light one, so the strip is
    // lightest next to the page, and the order is reversed for tabs below.
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        dm.FillLinearGradient(rect, ColorToolBarGradientLight, ColorToolBarGradientDark, TRUE);
    else
        dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
}

// Draws the slanted tabs of style 4; all other styles go to the XP class. The steps are: outline
// points, a fill clipped to that outline, the outline itself with an optional inner light line, a
// strip joining the active tab to its page, and the label. h, the tab's height, is also the width
// of the slant.
void CQVTPVisualManager2003::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, const CQVTPBaseTabWnd* pTabWnd)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pTabWnd == NULL || !pTabWnd->IsStyleCode4() || !IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    CRect rectStrip;
    pTabWnd->GetTabsRect(rectStrip);
    const int h = rectTab.Height();
    // An inactive tab that is not first in order has its slant under its neighbour, so its visible
    // part begins one height further right. A tab showing fewer than 10 pixels inside the strip is
    // not drawn at all.
    const int nVisibleLeft = (!bIsActive && !pTabWnd->IsFirstInTabOrder(iTab)) ? rectTab.left + h : rectTab.left;
    if (rectStrip.right < nVisibleLeft + 10 || rectStrip.left >= rectTab.right - 10)
        return;
    const BOOL bTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    if (!bTop)
        rectTab.OffsetRect(0, -1);
    const int yBase = bTop ? rectTab.bottom : rectTab.top;
    const int yFar = bTop ? rectTab.top : rectTab.bottom;
    // The outline from the foot of the slant round to the right foot. A tab on top at (100, 0,
    // 180, 20) gives (100, 20), (120, 0), (178, 0), (180, 2) and (180, 20): a slant of 45 degrees
    // and a small bevel at the far right corner.
    POINT pts[5] = {{rectTab.left, yBase},
                    {rectTab.left + h, yFar},
                    {rectTab.right - 2, yFar},
                    {rectTab.right, yFar + (bTop ? 2 : -2)},
                    {rectTab.right, yBase}};
    BOOL bClipped = FALSE;
    // Points beyond the strip are pulled back to its right edge, so a tab that is cut off ends
    // there. bClipped remembers it, and a vertical line closes the cut later.
    for (POINT& pt : pts)
    {
        if (pt.x > rectStrip.right)
        {
            pt.x = rectStrip.right;
            bClipped = TRUE;
        }
    }

    // The fill inside the outline, kept off the strip's left of S.left - 1.
    CRgn rgnTab;
    rgnTab.CreatePolygonRgn(pts, 5, WINDING);
    CRgn rgnLeft;
    rgnLeft.CreateRectRgn(-32767, -32767, rectStrip.left - 1, 32767);
    rgnTab.CombineRgn(&rgnTab, &rgnLeft, RGN_DIFF);
    // The clip applies to the fill only. It is lifted before the outline is drawn, because the
    // border pixels lie on the edge of the region and would be partly cut away.
    const int nSavedClip = pDC->SaveDC();
    pDC->SelectClipRgn(&rgnTab, RGN_AND);

    // The hot tab lights up in the menu highlight; the others show their own colour.
    COLORREF D = iTab == pTabWnd->GetHighlightedTab() ? ColorHighlightMenuItem : pTabWnd->GetTabBkColor(iTab);
    // An active tab always ends up with a real colour, in the last resort the bar window. An
    // inactive one may keep -1, which selects the toolbar gradient below.
    if (bIsActive && D == (COLORREF)-1)
    {
        D = GetTabBackColor(pTabWnd);
        if (D == (COLORREF)-1)
            D = G.ColorBarWindow;
    }
    // U fills the half away from the page and L the half next to it. Without gradient tabs a
    // coloured tab gets the same value for both, so the three fills below give one flat area.
    COLORREF U, L;
    if (D == (COLORREF)-1)
    {
        U = GradientTabs ? ColorToolBarGradientLight : ColorToolBarGradientDark;
        L = ColorToolBarGradientDark;
    }
    else if (GradientTabs)
    {
        U = CQVTPDrawManager::ScaleChannels(D, 1.22, 1.22, 1.22);
        L = D;
    }
    else
        U = L = CQVTPDrawManager::ScaleChannels(D, 1.1, 1.1, 1.1);
    CRect rectFill = rectTab;
    rectFill.bottom++;
    // The two halves meet in a gradient band of 3 pixels. For a top tab from 0 to 20, yMid is 9: U
    // fills 0 to 9, the band 9 to 12, and L the rest down to 21.
    const int yMid = rectTab.CenterPoint().y - 1;
    CRect rectFar = rectFill, rectBand = rectFill, rectNear = rectFill;
    if (bTop)
    {
        rectFar.bottom = yMid;
        rectBand.top = yMid;
        rectBand.bottom = yMid + 3;
        rectNear.top = yMid + 3;
    }
    else
    {
        rectNear.bottom = yMid;
        rectBand.top = yMid;
        rectBand.bottom = yMid + 3;
        rectFar.top = yMid + 3;
    }
    pDC->FillSolidRect(rectFar, U);
    CQVTPDrawManager dm(*pDC);
    if (bTop)
        dm.FillLinearGradient(rectBand, L, U, TRUE);
    else
        dm.FillLinearGradient(rectBand, U, L, TRUE);
    pDC->FillSolidRect(rectNear, L);
    pDC->RestoreDC(nSavedClip);

    // A dark theme exchanges the two line colours, so the outline is light and the inner line dark
    // and both remain visible.
    const COLORREF clrOutline = IsDarkTheme() ? G.ColorBarHilite : G.ColorBarDkShadow;
    CPen pen(PS_SOLID, 1, clrOutline);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polyline(pts, 5);
    if (bClipped)
    {
        pDC->MoveTo(rectStrip.right, rectTab.top);
        pDC->LineTo(rectStrip.right, rectTab.bottom);
    }
    if (GradientTabs && bTop)
    {
        CPen penHilite(PS_SOLID, 1, IsDarkTheme() ? G.ColorBarDkShadow : G.ColorBarHilite);
        pDC->SelectObject(&penHilite);
        // The inner line follows the slant and the top edge one pixel inside the outline. Its ends
        // are limited to the strip's right edge in the same way as the outline's points.
        pDC->MoveTo(rectTab.left + 1, rectTab.bottom);
        pDC->LineTo(min((int)rectStrip.right, (int)(rectTab.left + h)), rectTab.top + 1);
        pDC->LineTo(min((int)rectStrip.right, (int)(rectTab.right - 1)), rectTab.top + 1);
    }
    pDC->SelectObject(pOldPen);
    if (bIsActive)
    {
        // One row in the colour next to the page covers the base of the active tab, so tab and
        // page read as one surface. max keeps the width at 0 when the strip ends before the tab's
        // start.
        const int x2 = min((int)rectTab.right + 1, (int)rectStrip.right);
        if (bTop)
            pDC->FillSolidRect(rectTab.left + 2, rectTab.bottom, max(0, x2 - (int)rectTab.left - 2), 1, L);
        else
            pDC->FillSolidRect(rectTab.left + 1, rectTab.top + 1, max(0, x2 - (int)rectTab.left - 2), 1, L);
    }

    // The label starts after the slant and keeps the tab windows' margin: before the right edge
    // for tabs on top, after the slant for tabs below.
    const int nMargin = CQVTPBaseTabWnd::TabImageMargin;
    CRect rectText = rectTab;
    rectText.left += h;
    if (bTop)
        rectText.right -= nMargin;
    else
        rectText.left += nMargin;
    // The label also ends 2 pixels before the strip does, so the text of a cut-off tab does not
    // run over the closing line.
    rectText.right = min((int)rectText.right, (int)rectStrip.right - 2);
    OnDrawTabContent(pDC, rectText, iTab, bIsActive, pTabWnd, pTabWnd->GetTabTextColor(iTab));
}

// Picks one base colour for the tab and paints it flat or as a gradient to 120 percent of itself.
// The light end lies at the top for tabs on top and at the bottom for tabs below, away from the
// page in both cases.
void CQVTPVisualManager2003::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || !IsFullColorMode() || pTabWnd->IsTransparent() ||
        pTabWnd->IsStyleCode8())
    {
        CQVTPVisualManagerXP::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    COLORREF C = pTabWnd->GetTabBkColor(iTab);
    // A tab without its own colour: with FillTabs, or in styles 5, 6 and 7, the active tab takes
    // the window brush and an inactive one the tint below. In the other styles it is the reverse:
    // an inactive tab is left unpainted and the active one takes the tint.
    if (C == (COLORREF)-1)
    {
        if (FillTabs)
        {
            if (bIsActive)
            {
                pDC->FillRect(rectFill, &G.BrushWindow);
                return;
            }
        }
        else if (pTabWnd->IsStyleCode5() || pTabWnd->IsStyleCode6or7())
        {
            if (bIsActive)
            {
                pDC->FillRect(rectFill, &G.BrushWindow);
                return;
            }
        }
        else if (!bIsActive)
            return;
        C = Scale(ColorBarGradientDark, 105);
    }
    else if (C == G.ColorBarWindow && bIsActive)
    {
        pDC->FillRect(rectFill, &G.BrushWindow);
        return;
    }
    if (!GradientTabs)
    {
        FillRectSafe(pDC, rectFill, Scale(C, 110));
        return;
    }
    CQVTPDrawManager dm(*pDC);
    const COLORREF clrLight = Scale(C, 120);
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        dm.FillLinearGradient(rectFill, C, clrLight, TRUE);
    else
        dm.FillLinearGradient(rectFill, clrLight, C, TRUE);
}

// Paints what lies behind a button in the tab strip. Transparent tab windows show the dialog;
// styles 4 and 5 show a gradient while the button is hot or pressed; in all other cases the strip
// itself is painted into the button.
void CQVTPVisualManager2003::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    if (!IsFullColorMode() || pWndTab == NULL || pWndTab->IsFlatTabs() || !IsKindOfNamed(pWndTab, "CQVTPTabWnd"))
    {
        CQVTPVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    if (pWndTab->IsTransparent())
    {
        CWnd* pParent = pWndTab->GetSafeHwnd() != NULL ? pWndTab->GetParent() : NULL;
        if (pWndTab->IsDialogControl() && pParent != NULL)
            OnFillDialog(pDC, pParent, rect);
        else
            CQVTPVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // Without a button window the state is 0, which means neither pressed nor hot.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    const BOOL bPressed = (nState & BST_PUSHED) != 0, bHot = (nState & BST_HOT) != 0;
    if ((pWndTab->IsStyleCode4() || pWndTab->IsStyleCode5()) && (bPressed || bHot))
    {
        CQVTPDrawManager dm(*pDC);
        if (bPressed)
            dm.FillLinearGradient(rect, ColorHighlightDnGradientDark, ColorHighlightDnGradientLight, TRUE);
        else
            dm.FillLinearGradient(rect, ColorHighlightGradientDark, ColorHighlightGradientLight, TRUE);
        return;
    }
    // The button shows the tab area behind it: the strip mapped into the button.
    CRect rectTabs;
    pWndTab->GetTabsRect(rectTabs);
    // The rectangle may be taller than one row of tabs; it is cut to the height of the strip, so
    // the gradient has the same length as the one OnEraseTabsArea paints on the tab window.
    if (rectTabs.Height() > pWndTab->GetTabsHeight() && pWndTab->GetTabsHeight() > 0)
        rectTabs.bottom = rectTabs.top + pWndTab->GetTabsHeight();
    if (pButton != NULL && pButton->GetSafeHwnd() != NULL && pWndTab->GetSafeHwnd() != NULL)
        pWndTab->MapWindowPoints(pButton, rectTabs);
    // The mapped strip is much larger than the button and usually starts at negative coordinates.
    // Clipping to the button shows just the piece of the strip behind it.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    OnEraseTabsArea(pDC, rectTabs, pWndTab);
    pDC->RestoreDC(nSaved);
}

void CQVTPVisualManager2003::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                    CQVTPBaseTabWnd* pWndTab)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
        return;
    }
    // States: 1 pushed, 2 highlighted.
    if (uiState & 3)
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
}

BOOL CQVTPVisualManager2003::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs() || !IsFullColorMode() || pTabWnd->IsTransparent())
        return CQVTPVisualManagerXP::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
    COLORREF C = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    // In styles 4 and 5 an active tab without a colour belongs to a page in the window colour, so
    // the area is filled plainly. Otherwise the tab's colour, or the dark bar colour for want of
    // one, runs to 130 percent of itself at 45 degrees.
    if (C == (COLORREF)-1 && (pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode5()))
    {
        pDC->FillRect(rect, &G.BrushWindow);
        return TRUE;
    }
    if (C == (COLORREF)-1)
        C = ColorBarGradientDark;
    const COLORREF clrLight = Scale(C, 130);
    CQVTPDrawManager dm(*pDC);
    if (pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP)
        dm.FillAngleGradient(rect, C, clrLight, 45);
    else
        dm.FillAngleGradient(rect, clrLight, C, 45);
    return TRUE;
}

BOOL CQVTPVisualManager2003::OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab)
{
    // Answers TRUE in full colour even when no tab is hot or pressed and nothing is drawn, so the
    // caller does not paint a border of its own.
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawTabBorderTheme(pDC, rect, pTab);
    // The tab window's hot and pressed tabs give the state; pressed wins.
    if (pTab != NULL && pTab->m_iPressed >= 0)
        FillBlendedArea(pDC, rect, &BrushHighlightChecked);
    else if (pTab != NULL && pTab->GetHighlightedTab() >= 0)
        FillBlendedArea(pDC, rect, &BrushHighlight);
    return TRUE;
}

BOOL CQVTPVisualManager2003::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawTabsButtonFrame(pDC, rect, pButton, uiState);
    if (uiState & 3)
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
    return TRUE;
}

void CQVTPVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillTasksPaneBackground(pDC, rectWorkArea);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rectWorkArea, ColorTaskPaneGradientDark, ColorTaskPaneGradientLight, TRUE);
}

// Draws the caption of a tasks group from back to front: gradient in a rounded clip, icon, text,
// collapse button. The text rectangle is narrowed step by step as icon and button take their room,
// so the parts have to be measured in this order. A pane with the toolbox look is handed to
// DrawToolBoxGroupCaption.
void CQVTPVisualManager2003::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse)
{
    if (!IsFullColorMode() || pGroup == NULL)
    {
        CQVTPVisualManagerXP::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    if (pGroup->m_pPane != NULL && pGroup->m_pPane->m_bToolBoxLook)
    {
        DrawToolBoxGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    const CRect rect = pGroup->m_rect;
    // The caption's top-left corner rounded over 4 pixels.
    const POINT pts[7] = {{rect.left, rect.bottom},   {rect.left, rect.top + 4}, {rect.left + 1, rect.top + 2},
                          {rect.left + 2, rect.top + 1}, {rect.left + 4, rect.top}, {rect.right, rect.top},
                          {rect.right, rect.bottom}};
    // Restored straight after the gradient, so that only the background has the rounded corner and
    // the icon and text are drawn unclipped.
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreatePolygonRgn(const_cast<POINT*>(pts), 7, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    CQVTPDrawManager dm(*pDC);
    if (pGroup->m_bIsSpecial)
        dm.FillLinearGradient(rect, ColorTaskPaneGroupCaptionSpecLeft, ColorTaskPaneGroupCaptionSpecRight, FALSE);
    else
        dm.FillLinearGradient(rect, ColorTaskPaneGroupCaptionLeft, ColorTaskPaneGroupCaptionRight, FALSE);
    pDC->RestoreDC(nSaved);

    CQVTPTasksPane* pPane = pGroup->m_pPane;
    // -1 in the pane means that no offset was set, and the theme's own value counts. A group
    // without a pane takes the theme's value too.
    const int nHorz = (pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1) ? pPane->m_nGroupCaptionHorzOffset
                                                                                : TasksGroupCaptionHorzOffset;
    const int nVert = (pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1) ? pPane->m_nGroupCaptionVertOffset
                                                                                : TasksGroupCaptionVertOffset;
    CRect rectText = rect;
    // An icon taller than the caption is left out, and the text then starts at the normal offset.
    const BOOL bIcon = pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy <= rect.Height();
    if (bIcon)
    {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        rectText.left += pGroup->m_sizeIcon.cx + 5;
    }
    else
        rectText.left += nHorz;
    rectText.top += nVert;
    rectText.right -= nHorz;

    // The hot colour applies only to a group that can collapse, because only then does the caption
    // react to a click. If the chosen colour is -1, a special group takes the group border colour
    // and any other the hot task colour.
    COLORREF clrText = (bIsHighlighted && bCanCollapse) ? pGroup->m_clrTextHot : pGroup->m_clrText;
    if (clrText == (COLORREF)-1)
        clrText = pGroup->m_bIsSpecial ? ColorTaskPaneGroupBorder : ColorTaskHotText;

    const CSize sizeGlyph = CQVTPMenuGlyphs::Size();
    const BOOL bButton = bCanCollapse && !pGroup->m_strName.IsEmpty();
    // The collapse button has the size of a menu glyph and is centred in height: a glyph of 9 in a
    // caption of 18 starts 4 pixels below the top. A group without a name gets no button.
    CRect rectButton(rect.right - sizeGlyph.cx - nHorz, rect.top + (rect.Height() - sizeGlyph.cy) / 2,
                     rect.right - nHorz, rect.top + (rect.Height() - sizeGlyph.cy) / 2 + sizeGlyph.cy);
    if (bButton)
        rectText.right = rectButton.left;

    {
        // The guard puts the text and background settings back at the end of this block, before
        // the button is drawn. It does not cover the font, which is therefore selected back by
        // hand.
        QVTPPaint::CDCColors keep(pDC);
        CFont* pOldFont = pDC->SelectObject(&G.FontBold);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrText);
        pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pDC->SelectObject(pOldFont);
    }

    if (bButton)
    {
        if (bIsHighlighted)
        {
            CRect rectFrame = rectButton;
            rectFrame.InflateRect(1, 1);
            Frame3D(pDC, rectFrame, G.ColorBarWindow, G.ColorBarShadow);
        }
        CQVTPMenuGlyphs::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                                      rectButton, CQVTPMenuGlyphs::ImageBlack);
    }
}

// The toolbox form of the caption. It uses pGroup->m_pPane without a test, so it may be called
// only for a group with a pane, which OnDrawTasksGroupCaption has checked.
void CQVTPVisualManager2003::DrawToolBoxGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse)
{
    // A toolbox tab: a short vertical gradient with a light line under it.
    CRect rect = pGroup->m_rect;
    rect.DeflateRect(1, 1);
    rect.bottom--;
    const COLORREF clrLight = Scale(ColorToolBarGradientDark, 120);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, Scale(ColorToolBarGradientDark, 105), clrLight, TRUE);
    LineSafe(pDC, rect.left + 1, rect.bottom, rect.right - 1, rect.bottom, clrLight);

    CQVTPTasksPane* pPane = pGroup->m_pPane;
    const int nHorz = pPane->m_nGroupCaptionHorzOffset != -1 ? pPane->m_nGroupCaptionHorzOffset
                                                              : TasksGroupCaptionHorzOffset;
    const int nVert = pPane->m_nGroupCaptionVertOffset != -1 ? pPane->m_nGroupCaptionVertOffset
                                                              : TasksGroupCaptionVertOffset;
    CRect rectText = rect;
    rectText.left += nHorz;
    if (bCanCollapse)
    {
        // The expand box stands for the arrow of the tasks pane look.
        int nBox = 9;
        // Adding 0.5 rounds to the nearest pixel: 9 at a scale of 1.25 is 11.25 and gives 11, at
        // 1.5 it is 13.5 and gives 14.
        if (G.IsImageScalingOn)
            nBox = (int)(nBox * G.ImageScale + 0.5);
        // The box stands 6 pixels in from the left and the text 6 pixels after it, so in a
        // collapsible group the text no longer depends on the horizontal offset at the left side.
        const CRect rectBox(CPoint(rect.left + 6, rect.top + (rect.Height() - nBox) / 2), CSize(nBox, nBox));
        OnDrawExpandingBox(pDC, rectBox, !pGroup->m_bIsCollapsed, G.ColorBarText);
        rectText.left = rectBox.right + 6;
    }
    if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy <= rect.Height())
    {
        OnDrawTasksGroupIcon(pDC, pGroup, 5, bIsHighlighted, bIsSelected, bCanCollapse);
        rectText.left += pGroup->m_sizeIcon.cx + 5;
    }
    rectText.top += nVert;
    rectText.right -= nHorz;
    QVTPPaint::CDCColors keep(pDC);
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(G.ColorBarText);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
}

void CQVTPVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // A special group's interior repeats its caption colours, turned from across to downwards; an
    // ordinary one runs between the two area colours, which are often equal.
    if (bSpecial)
        dm.FillLinearGradient(rect, ColorTaskPaneGroupCaptionSpecLeft, ColorTaskPaneGroupCaptionSpecRight, TRUE);
    else
        dm.FillLinearGradient(rect, ColorTaskPaneGroupAreaBottom, ColorTaskPaneGroupAreaTop, TRUE);
}

// Draws in any colour mode. The right and bottom lines lie one pixel inside rect, since its right
// and bottom edges are exclusive.
void CQVTPVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL /*bSpecial*/, BOOL /*bNoTitle*/)
{
    CPen* pOld = pDC->SelectObject(&PenTaskPaneGroupBorder);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2003::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                        BOOL bIsSelected)
{
    // Only a separator is drawn here, as one line through the middle of its rectangle; ordinary
    // tasks go to the XP class with their icons and texts.
    if (!IsFullColorMode() || pTask == NULL || !pTask->m_bIsSeparator)
    {
        CQVTPVisualManagerXP::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    const int y = pTask->m_rect.CenterPoint().y;
    CPen* pOld = pDC->SelectObject(&PenSeparator);
    pDC->MoveTo(pTask->m_rect.left, y);
    pDC->LineTo(pTask->m_rect.right, y);
    pDC->SelectObject(pOld);
}

COLORREF CQVTPVisualManager2003::OnFillItemListCommandsArea(CDC* pDC, CQVTPItemListCommand* pCommand,
                                                            CQVTPItemList* pList, CRect& rect, BOOL bHighlighted)
{
    if (!IsFullColorMode() || pList == NULL || !pList->HasThemeLook())
        return CQVTPVisualManagerXP::OnFillItemListCommandsArea(pDC, pCommand, pList, rect, bHighlighted);
    const BOOL bEnabled = pCommand == NULL || pCommand->m_bEnabled;
    if (bHighlighted)
    {
        FillBlendedArea(pDC, rect, &BrushHighlight);
        if (!bEnabled)
            return G.ColorGrayText;
        // A temporary menu button is enough to ask the theme for the text colour of a highlighted
        // menu item, so commands in the list read like menu items.
        CQVTPToolbarMenuButton button;
        return GetHighlightedMenuItemTextColor(&button);
    }
    pDC->FillRect(rect, &G.BrushBarFace);
    return bEnabled ? G.ColorBarText : G.ColorGrayText;
}

void CQVTPVisualManager2003::OnFillElementArea(CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillElementArea(pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorBarGradientDark, ColorBarGradientLight, TRUE);
}

void CQVTPVisualManager2003::OnDrawElementDoubleFrame(CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
        CQVTPVisualManagerXP::OnDrawElementDoubleFrame(pDC, rect);
    else
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
}

void CQVTPVisualManager2003::OnDrawElementRoundFrame(CDC* pDC, CRect rect, CObject* pOwner, int nCornerSize)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawElementRoundFrame(pDC, rect, pOwner, nCornerSize);
        return;
    }
    CPen pen(PS_SOLID, 1, ColorMenuItemBorder);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The hollow brush keeps RoundRect from painting over what is already inside the frame.
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rect, CPoint(nCornerSize + 1, nCornerSize + 1));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

COLORREF CQVTPVisualManager2003::OnFillElementByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnFillElementByState(pDC, rect, pElement);
    // Something other than a button, or a button without a window, has state 0 and gets the
    // resting gradient.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    const BOOL bPressed = (nState & BST_PUSHED) != 0, bHot = (nState & BST_HOT) != 0;
    CQVTPDrawManager dm(*pDC);
    // The mouse is tested first: a button held down while the mouse is outside looks like one at
    // rest. Pressed under the mouse it also gets gripper dots at its centre.
    if (!bHot)
    {
        dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
    }
    else if (bPressed)
    {
        dm.FillLinearGradient(rect, ColorCaptionBarGradientDark, ColorCaptionBarGradientLight, TRUE);
        const CPoint pt = rect.CenterPoint();
        OnDrawBarGripper(pDC, CRect(pt.x - 20, pt.y - 4, pt.x + 20, pt.y + 2), FALSE, NULL);
    }
    else
    {
        FillRectSafe(pDC, rect, ColorBarGradientLight);
    }
    return G.ColorBarText;
}

void CQVTPVisualManager2003::OnFillParentBackgroundOnGlass(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillParentBackgroundOnGlass(pDC, rect, pWnd);
        return;
    }
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pWnd);
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    const BOOL bPressed = (nState & BST_PUSHED) != 0, bHot = (nState & BST_HOT) != 0;
    // Pressed and hot together give the pressed colour, either one alone the hot colour. With
    // neither, the parent paints its background into rect, so the control looks transparent.
    if (bPressed && bHot)
        FillRectSafe(pDC, rect, ColorHighlightDnGradientLight != (COLORREF)-1 ? ColorHighlightDnGradientLight
                                                                              : ColorHighlightPressed);
    else if (bPressed || bHot)
        FillRectSafe(pDC, rect, ColorHighlightMenuItem != (COLORREF)-1 ? ColorHighlightMenuItem : ColorHighlight);
    else
        G.PaintParentBackground(pWnd, pDC, &rect);
}

void CQVTPVisualManager2003::OnDrawElementBorderByState(CDC* pDC, CRect rect, CObject* pElement)
{
    CButton* pButton = DYNAMIC_DOWNCAST(CButton, pElement);
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawElementBorderByState(pDC, rect, pElement);
        return;
    }
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    if (nState & (BST_PUSHED | BST_HOT))
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
}

COLORREF CQVTPVisualManager2003::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    // Only today's caption is special here; other days are left to the XP class. The rectangle
    // shrinks by one pixel, so the cell's border stays visible round the gradient.
    if (!IsFullColorMode() || !bIsToday)
        return CQVTPVisualManagerXP::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
    rect.DeflateRect(1, 1);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorPlannerTodayFill, G.ColorBtnFace, bHorz);
    CPen* pOld = pDC->SelectObject(&PenPlannerTodayLine);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
    return G.ColorBtnText;
}

void CQVTPVisualManager2003::OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
        return;
    }
    // Working hours take the view colour and the rest its shaded form. GetPlannerHourLineColor
    // chooses the other way round, and the two methods have to be changed together to keep the
    // lines visible.
    COLORREF clr = bWorkingArea ? GetPlannerViewColorEx(pView) : GetPlannerHourLineColorEx(pView);
    if (clr == 0xFF000000)
        clr = GetPlannerViewColor(pView);
    FillRectSafe(pDC, rect, clr);
}

void CQVTPVisualManager2003::OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawPlannerTimeLine(pDC, pView, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // Uses the colours and the pen of today's caption, so the current time and the current day are
    // marked alike.
    dm.FillLinearGradient(rect, ColorPlannerTodayFill, G.ColorBtnFace, TRUE);
    CPen* pOld = pDC->SelectObject(&PenPlannerTodayLine);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2003::OnDrawGridExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    if (!IsFullColorMode())
    {
        OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
        return;
    }
    // An odd size keeps the sign centred.
    if (rect.Width() % 2 == 0)
        rect.right++;
    if (rect.Height() % 2 == 0)
        rect.bottom++;
    // The fill starts one pixel in, and none of the lines below touches the top left pixel, so
    // that corner keeps the background.
    CRect rectFill(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    CQVTPDrawManager dm(*pDC);
    dm.FillAngleGradient(rectFill, RGB(255, 255, 255), ColorToolBarGradientDark, 45);
    CPen* pOld = pDC->SelectObject(&PenGridExpandBoxLight);
    pDC->MoveTo(rect.left + 1, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->MoveTo(rect.left, rect.top + 1);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->SelectObject(&PenGridExpandBoxDark);
    pDC->MoveTo(rect.left + 1, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    pDC->MoveTo(rect.right - 1, rect.top + 1);
    pDC->LineTo(rect.right - 1, rect.bottom);
    const CPoint c = rect.CenterPoint();
    // The arm of the sign leaves 3 pixels to the edge. In a box of 9 at the origin the centre is 4
    // and dx is 1, so the line covers 3 to 5; the extra 1 makes up for the end point that LineTo
    // leaves out.
    const int dx = rect.Width() / 2 - 3, dy = rect.Height() / 2 - 3;
    pDC->MoveTo(c.x - dx, c.y);
    pDC->LineTo(c.x + dx + 1, c.y);
    // The upright stroke turns the minus of an open node into the plus of a closed one.
    if (!bIsOpened)
    {
        pDC->MoveTo(c.x, c.y - dy);
        pDC->LineTo(c.x, c.y + dy + 1);
    }
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2003::OnFillGridHeaderBackground(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

void CQVTPVisualManager2003::OnFillGridRowHeaderBackground(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &G.BrushBtnFace);
}

void CQVTPVisualManager2003::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                               BOOL /*bPressed*/)
{
    // The select-all corner is painted by the header's own method, so it follows any change made
    // there; its border below is delegated in the same way.
    OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CQVTPVisualManager2003::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    // The themed border is drawn in the normal state whether the item is pressed or not. Without
    // the header theme or in low colour the XP class handles bPressed.
    if (IsFullColorMode() && m_hThemeHeader != NULL)
    {
        DrawBackground(m_hThemeHeader, pDC, 1, 1, rect);
        return TRUE;
    }
    return CQVTPVisualManagerXP::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPVisualManager2003::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CQVTPVisualManager2003::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                           BOOL /*bPressed*/)
{
    // Draws the left, top and right edges and leaves the bottom open. The pen belongs to G, so no
    // test of the colour mode is needed.
    CPen* pOld = pDC->SelectObject(&G.PenBarShadow);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->SelectObject(pOld);
    return TRUE;
}

BOOL CQVTPVisualManager2003::OnDrawGridSortArrow(CQVTPGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectArrow, BOOL bIsUp,
                                                 BOOL bPressed)
{
    FillSortTriangle(pDC, rectArrow, bIsUp, bPressed ? ColorSortArrowPressed : ColorSeparator);
    return TRUE;
}

BOOL CQVTPVisualManager2003::OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect)
{
    if (!IsFullColorMode())
        return CQVTPVisualManagerXP::OnDrawGridColorScale(pItem, pDC, rect);
    // Two frames, one inside the other, in a single colour give an even border 2 pixels wide
    // around the colour scale.
    Frame3D(pDC, rect, ColorHighlightGradientDark, ColorHighlightGradientDark);
    rect.DeflateRect(1, 1);
    Frame3D(pDC, rect, ColorHighlightGradientDark, ColorHighlightGradientDark);
    return TRUE;
}

void CQVTPVisualManager2003::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    // Uses the header's normal item as a general frame fill. When that theme is closed or the
    // drawing fails, CQVTPVisualManager paints, past the XP class.
    if (m_hThemeHeader != NULL && DrawBackground(m_hThemeHeader, pDC, 1, 1, rect))
        return;
    CQVTPVisualManager::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
}

void CQVTPVisualManager2003::OnFillAreaColor(CDC* pDC, CRect rect, COLORREF clr, BOOL bFlag)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManager::OnFillAreaColor(pDC, rect, clr, bFlag);
        return;
    }
    FillAreaColorNative(pDC, rect, clr, bFlag);
}

// Paints a ribbon tab and returns its text colour. Any fade towards the bar shadow is drawn first,
// for all tabs. A tab that is neither active nor hot ends there; others get a filled shape, an
// outline and, if hot and active without the focus, a second outline inside.
COLORREF CQVTPVisualManager2003::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    if (!IsFullColorMode() || pTab == NULL)
        return CQVTPVisualManager::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    CQVTPRibbonBar* pBar = pTab->GetParentRibbonBar();
    CQVTPRibbonCategory* pCategory = pTab->GetParentCategory();
    CRect rect = pTab->GetRect();
    CQVTPDrawManager dm(*pDC);

    // A fading tab strip first darkens the tab towards the bar shadow.
    const int nFade = pBar != NULL ? pBar->GetTabSeparatorValue() : 0;
    if (nFade > 0)
    {
        // The fade lowers the percentage by half its value and stops at 10: 100 gives 50 percent,
        // while 180 and everything above give 10.
        const COLORREF F = Scale(G.ColorBarShadow, nFade / 2 > 90 ? 10 : 100 - nFade / 2);
        CRect rectFade = rect;
        rectFade.bottom--;
        dm.FillLinearGradient(rectFade, F, Scale(F, 120), TRUE);
    }

    // In a minimized ribbon no category is on show, so the active tab looks active only while its
    // panel is dropped down.
    const BOOL bMinimized = pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideMinimized) != 0;
    const BOOL bActive = bIsActive && (!bMinimized || pTab->GetDroppedDownElement() != NULL);
    // The ribbon's keyboard navigation is its own component's; a focused tab counts as hot.
    const BOOL bFocused = pTab->IsFocused();
    const BOOL bHot = pTab->IsHighlighted() || bFocused;
    if (!bActive && !bHot)
        return G.ColorBarText;

    rect.top += 3;
    // A tab shape with its top corners cut by one pixel and its feet spread by one pixel at each
    // side, so that it widens into the panel below.
    const POINT pts[8] = {{rect.left, rect.bottom},          {rect.left + 1, rect.bottom - 1},
                          {rect.left + 1, rect.top + 1},     {rect.left + 2, rect.top},
                          {rect.right - 3, rect.top},        {rect.right - 2, rect.top + 1},
                          {rect.right - 2, rect.bottom - 1}, {rect.right - 1, rect.bottom}};
    // The focus colour takes the place of the category colour. Without a category, 0 is passed on;
    // -1 in the result means that the tab belongs to no coloured context.
    COLORREF clrContext = bFocused ? ColorHighlightGradientDark
                                   : GetRibbonContextCategoryColor(pCategory != NULL ? pCategory->GetTabColor() : 0);
    COLORREF clrBottom, clrTop;
    // The bottom of an active tab is always the bar face, so it joins the panel. A hot inactive
    // tab has no panel to join and is coloured throughout, in its context colour or in the
    // highlight.
    if (!bHot)
    {
        clrBottom = G.ColorBarFace;
        clrTop = clrContext != (COLORREF)-1 ? clrContext : Scale(G.ColorBarFace, 120);
    }
    else if (bActive)
    {
        clrBottom = G.ColorBarFace;
        clrTop = ColorHighlightGradientLight;
    }
    else if (clrContext == (COLORREF)-1)
    {
        clrBottom = ColorHighlightGradientDark;
        clrTop = ColorHighlightGradientLight;
    }
    else
    {
        clrBottom = clrContext;
        clrTop = Scale(clrContext, 120);
    }
    const int nSaved = pDC->SaveDC();
    CRgn rgn;
    rgn.CreatePolygonRgn(const_cast<POINT*>(pts), 8, WINDING);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    dm.FillLinearGradient(rect, clrBottom, clrTop, TRUE);
    pDC->RestoreDC(nSaved);

    CPen pen(PS_SOLID, 1, G.ColorBarShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polyline(pts, 8);
    if (bHot && bActive && !bFocused)
    {
        POINT inner[8];
        // Moves the outline one pixel inwards: the first four points go right, the last four left,
        // and the four upper ones, 2 to 5, also go down.
        for (int i = 0; i < 8; i++)
        {
            inner[i] = pts[i];
            inner[i].x += i < 4 ? 1 : -1;
            if (i >= 2 && i <= 5)
                inner[i].y++;
        }
        CPen penInner(PS_SOLID, 1, ColorHighlightGradientDark);
        pDC->SelectObject(&penInner);
        pDC->Polyline(inner, 8);
    }
    pDC->SelectObject(pOldPen);
    return G.ColorBarText;
}

// Hovering over the panel raises the caption from the dark bar colour to 108 percent of it; the
// text colour stays the same.
COLORREF CQVTPVisualManager2003::OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    if (!IsFullColorMode())
        return CQVTPVisualManager::OnFillRibbonPanelCaption(pDC, pPanel, rectCaption);
    const BOOL bHot = pPanel != NULL && pPanel->IsHighlighted();
    FillRectSafe(pDC, rectCaption, bHot ? Scale(ColorBarGradientDark, 108) : ColorBarGradientDark);
    return G.ColorBarText;
}

// Despite its name, the work done here is drawing the group's frame; the answer is (COLORREF)-1 on
// all paths. Only the first button is asked for a border, and it speaks for the whole group. The
// quick access toolbar and empty groups get no frame.
COLORREF CQVTPVisualManager2003::GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup, BOOL bFlag)
{
    // A group of bordered buttons gets one rounded frame around all of them.
    if (pGroup == NULL || pGroup->IsKindOf(RUNTIME_CLASS(CQVTPRibbonQuickAccessToolbar)) || pGroup->GetCount() == 0)
        return (COLORREF)-1;
    CQVTPRibbonButton* pFirst = DYNAMIC_DOWNCAST(CQVTPRibbonButton, pGroup->GetButton(0));
    if (pFirst == NULL || !pFirst->HasBorder())
        return (COLORREF)-1;
    CRect rect = pGroup->GetRect();
    rect.DeflateRect(1, 1);
    CPen pen(PS_SOLID, 1, ColorToolBarGradientDark);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->RoundRect(rect, CPoint(2, 2));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    return (COLORREF)-1;
}

COLORREF CQVTPVisualManager2003::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    if (!IsFullColorMode() || pCategory == NULL)
        return CQVTPVisualManager::OnDrawRibbonContextCategory(pDC, pCategory);
    const COLORREF clr = GetRibbonContextCategoryColor(pCategory->GetTabColor());
    // Without a context colour nothing is painted, and the caller still gets the normal text
    // colour.
    if (clr == (COLORREF)-1)
        return G.ColorBarText;
    CRect rect = pCategory->GetContextCaption().GetRect();
    // On glass one pixel stays free above and below the caption.
    if (G.IsDrawOnGlass)
        rect.DeflateRect(0, 1);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clr, G.ColorBarFace, TRUE);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2003::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    if (!IsFullColorMode() || m_hThemeStatusBar == NULL)
        return CQVTPVisualManagerXP::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
    // The slider's frame appears only under the mouse; pressed chooses the brush within that, so a
    // pressed slider that is not highlighted is left as it is.
    if (pSlider != NULL && pSlider->IsHighlighted())
    {
        CRect rect = pSlider->GetRect();
        rect.DeflateRect(1, 1);
        FillBlendedArea(pDC, rect, pSlider->IsPressed() ? &BrushHighlightPressed : &BrushHighlight);
        Frame3D(pDC, rect, ColorMenuItemBorder, ColorMenuItemBorder);
    }
    return (COLORREF)-1;
}

// A vertical progress bar is drawn upright except for its copy in a menu, which lies flat. Without
// a progress object, position and range are all passed as 0. If the theme draws nothing,
// CQVTPVisualManager does it.
void CQVTPVisualManager2003::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress, CRect rectProgress,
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

void CQVTPVisualManager2003::OnDrawRibbonSeparator(CDC* pDC, CQVTPRibbonSeparator* pSeparator, CRect rect)
{
    if (!IsFullColorMode())
    {
        CQVTPVisualManagerXP::OnDrawRibbonSeparator(pDC, pSeparator, rect);
        return;
    }
    const int x = rect.CenterPoint().x;
    // On glass the two lines are set pixel by pixel and take colours from G; elsewhere the theme's
    // separator pens are used. In both cases the second line lies one pixel to the right and one
    // pixel lower, as in toolbar separators.
    if (G.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawLinePixels(x, rect.top, x, rect.bottom - 1, G.ColorBarDkShadow, 0);
        dm.DrawLinePixels(x + 1, rect.top + 1, x + 1, rect.bottom, G.ColorBarLight, 0);
        return;
    }
    CPen* pOld = pDC->SelectObject(&PenSeparator);
    pDC->MoveTo(x, rect.top);
    pDC->LineTo(x, rect.bottom - 1);
    pDC->SelectObject(&PenSeparatorLight);
    pDC->MoveTo(x + 1, rect.top + 1);
    pDC->LineTo(x + 1, rect.bottom);
    pDC->SelectObject(pOld);
}

