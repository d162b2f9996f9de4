// The Office 2013 look: its bar colours, accent table and derived colours, and the painters
// that replace the VS2012 ones (flat grey lines, accent-tinted fills, no 3-D edges).
#include "QVTPVisualManager2013.h"
#include "QVTPPaintSupport.h"

#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPCaptionButton.h"
#include "QVTPControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPReBar.h"
#include "QVTPScrollBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

#include <algorithm>
#include "QVTPTooltipSettings.h"
#include "QVTPWnd.h"

// This is a plain text macro, so the preprocessor replaces every standalone G below it. It comes
// after the includes so that the headers are not touched, and no parameter or local variable in
// this file can be called G.
#define G qvtpGlobalData

typedef CQVTPDrawManager DM;

// One value shared by all instances, separate from the VS2012 member of the same name, which the
// constructor sets to 0. The code tells 0, 1 and 2 apart. Any other value gets the bar colours of
// 2 through the default case, but leaves the line colour as the inherited pass set it.
int CQVTPVisualManager2013::Style = 0;

namespace
{
// Bit masks tested against m_nStyle of toolbar buttons. They are combined with &, because a button
// can be checked and disabled at once.
const UINT kChecked = 0x10000, kDisabled = 0x40000;

// A filled and framed rectangle: the alpha-safe pixel pass on glass only; elsewhere plain
// fills give the same picture at a fraction of the cost (no work bitmap, no flush).
void FillAndFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame)
{
    if (G.IsDrawOnGlass)
    {
        // kNone is passed on as it is for the fill or the frame, so callers use the same arguments
        // on both paths.
        CQVTPDrawManager(*pDC).DrawRectPixels(rect, clrFill, clrFrame);
        return;
    }
    // Normalising comes before the empty test, because IsRectEmpty also reports a rectangle with
    // swapped sides as empty. The rectangle is a copy, so the caller's stays as it was.
    rect.NormalizeRect();
    if (rect.IsRectEmpty() || (clrFill == kNone && clrFrame == kNone))
        return;
    // FillSolidRect and Draw3dRect paint by way of the DC's background colour, so the keeper has
    // to be alive before the first of them runs and until the last one ends.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (clrFill != kNone)
        pDC->FillSolidRect(rect, clrFill);
    // A frame in the fill colour would repaint pixels that the fill has already covered. Callers
    // such as FillBlendedArea pass one colour twice, which costs a single fill here.
    if (clrFrame != kNone && clrFrame != clrFill)
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// A tab window of its own look (painted over its parent) keeps the lower layers' tabs; the
// tab windows have no switch yet that brings such a window back to this look.
BOOL HasSeparateLook(const CQVTPBaseTabWnd* pTabWnd)
{
    // NULL counts as having no separate look. Callers that go on to use the pointer therefore need
    // a NULL test of their own, as OnDrawTabContent and OnDrawTabGlyphButton have.
    return pTabWnd != NULL && pTabWnd->IsTransparent();
}

} // namespace

// The body only sets choices and computes no colours. Those come from SetupBarGradientColors,
// which fills the shared bar colours, and then from UpdateAccentColors, which reads them.
CQVTPVisualManager2013::CQVTPVisualManager2013()
{
    // The inherited light/dark choices take the light column.
    CQVTPVisualManagerVS2012::Style = 0;
    DrawGripperShadow = FALSE;
    FrameCheckedRibbonButtons = FALSE;
}

CQVTPVisualManager2013::~CQVTPVisualManager2013()
{
    // These are the two glyph states that UpdateAccentColors recolours. The glyph colours are set
    // through static calls and are not held by this object, so they have to be put back when the
    // theme goes. A further SetColor call there needs its state added here, and the count of 2
    // raised.
    static const int states[2] = {0, 5};
    RestoreGlyphColors(states, 2);
}

// Stores the choice first and recalculates second, because the colour methods read Style. If no
// theme or a theme of another class is current, only the value is stored, and it counts the next
// time this theme computes its colours. The number is not range-checked.
void CQVTPVisualManager2013::SetStyle(int nStyle)
{
    Style = nStyle;
    CQVTPVisualManager* pTheme = GetInstance();
    // IsKindOf also accepts classes derived from this one, so a theme built on it is refreshed as
    // well.
    if (pTheme != NULL && pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2013)))
        pTheme->OnUpdateSystemColors();
}

// Maps a choice from 0 to 9 to its fixed colour and answers kNone for anything else. Choice 2
// gives RGB(33, 115, 70), while -1 and 10 give kNone, which UpdateAccentColors takes as leaving
// AccentColor alone.
COLORREF CQVTPVisualManager2013::AccentColorFromChoice2013(int nChoice)
{
    static const COLORREF table[10] = {RGB(43, 87, 154),  RGB(164, 55, 58), RGB(33, 115, 70), RGB(137, 164, 48),
                                       RGB(216, 0, 115),  RGB(210, 71, 38), RGB(230, 113, 184), RGB(128, 57, 123),
                                       RGB(229, 20, 0),   RGB(7, 117, 104)};
    // The bound 9 belongs to the ten table entries, so the two have to change together.
    return nChoice >= 0 && nChoice <= 9 ? table[nChoice] : kNone;
}

// ---- colours ------------------------------------------------------------------------------------

void CQVTPVisualManager2013::SetupBarGradientColors()
{
    // Most methods here open with this test. Without full colour the inherited look answers, and
    // the colours set below must not be relied on.
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::SetupBarGradientColors();
        return;
    }
    // Face, text, two shadows and the light tone are set as a group for each style.
    // UpdateAccentColors derives the menu border, gripper, panel and other colours from them, so a
    // changed value here spreads well beyond the bars.
    switch (Style)
    {
    case 0:
        G.ColorBarFace = RGB(255, 255, 255);
        G.ColorBarText = RGB(59, 59, 59);
        G.ColorBarShadow = RGB(238, 238, 238);
        G.ColorBarDkShadow = RGB(162, 162, 162);
        G.ColorBarLight = RGB(255, 255, 255);
        break;
    case 1:
        G.ColorBarFace = RGB(241, 241, 241);
        G.ColorBarText = RGB(30, 30, 30);
        G.ColorBarShadow = RGB(230, 230, 230);
        G.ColorBarDkShadow = RGB(198, 198, 198);
        G.ColorBarLight = RGB(250, 250, 250);
        break;
    // Takes style 2 and every unknown value, so the bar colours are set whatever number SetStyle
    // was given.
    default:
        G.ColorBarFace = RGB(229, 229, 229);
        G.ColorBarText = RGB(30, 30, 30);
        G.ColorBarShadow = RGB(224, 224, 224);
        G.ColorBarDkShadow = RGB(171, 171, 171);
        G.ColorBarLight = RGB(243, 243, 243);
        break;
    }
    G.ColorBarHilite = RGB(255, 255, 255);
    // The old GDI brush has to be released first, because a CBrush that still holds a handle
    // cannot take a new one. Captions, mini frames and grid groups are filled with this brush, so
    // it must be rebuilt whenever ColorBarFace changes.
    G.BrushBarFace.DeleteObject();
    G.BrushBarFace.CreateSolidBrush(G.ColorBarFace);
}

// Works in three steps whose order matters: pick the accent, let VS2012 derive its colours, then
// overwrite those that differ in this look. Assignments placed before the inherited call could be
// overwritten by it.
void CQVTPVisualManager2013::UpdateAccentColors()
{
    // A choice outside the table gives kNone, and the AccentColor already held stays in use, which
    // lets a custom accent survive this call.
    const COLORREF clrTable = AccentColorFromChoice2013(AccentChoice);
    if (clrTable != kNone)
        AccentColor = clrTable;

    CQVTPVisualManagerVS2012::UpdateAccentColors();

    // Read after the inherited call, so the copies hold the bar colours as they stand when that
    // pass is finished.
    const COLORREF face = G.ColorBarFace, text = G.ColorBarText, dkShadow = G.ColorBarDkShadow,
                   light = G.ColorBarLight, hilite = G.ColorBarHilite;
    const COLORREF A = AccentColor;

    ColorMenuLight = RGB(255, 255, 255);
    // The three highlight colours share one very light tint of the accent, so hot buttons, hot
    // menu items and the soft accent look the same.
    SoftAccentColor = ColorHighlight = ColorHighlightMenuItem = DM::SetColorLightness(A, 0.9);
    // Derived from ColorHighlight, so it has to follow the line that sets it. Pressed is darkened
    // by 0.14 and checked by only 0.05, which keeps the states apart in the order hot, checked,
    // pressed.
    ColorHighlightPressed = DM::DarkenColor(ColorHighlight, 0.14);
    ColorHighlightChecked = DM::DarkenColor(SoftAccentColor, 0.05);
    // Both ends of each gradient get the same colour, so any painter that still draws a gradient
    // with them produces a flat fill.
    ColorHighlightGradientLight = ColorHighlightGradientDark = SoftAccentColor;
    ColorHighlightDnGradientLight = ColorHighlightDnGradientDark = ColorHighlightPressed;
    ColorComboBorder = RGB(171, 171, 171);
    // For styles 1 and 2 the line grey equals ColorBarDkShadow, 198 and 171. Style 0 uses 212,
    // which is lighter than its dark shadow of 162. Another value keeps the inherited line
    // colours.
    switch (Style)
    {
    case 0: ColorLine = ColorMenuImageFrame = RGB(212, 212, 212); break;
    case 1: ColorLine = ColorMenuImageFrame = RGB(198, 198, 198); break;
    case 2: ColorLine = ColorMenuImageFrame = RGB(171, 171, 171); break;
    default: break;
    }
    CQVTPMenuGlyphs::SetColor(0, RGB(119, 119, 119));
    // StrongAccentColor is not assigned in this method, so the glyph state takes the value left by
    // the inherited pass and must be set after it. The destructor undoes this call and the one for
    // state 0.
    CQVTPMenuGlyphs::SetColor(5, StrongAccentColor);
    // GetToolTipInfo also uses this grey as the tooltip text colour, so changing it affects more
    // than separators.
    SeparatorLineColor = RGB(102, 102, 102);
    // Besides menus, this colour frames inactive mini frames and, in styles 1 and 2, the scroll
    // bar parts that are not hot.
    ColorMenuBorder = DM::LightenColor(dkShadow, 0.1);
    MenuSelectionColor = DM::SetColorLightness(A, 0.85);
    MenuSelectionColorLight = DM::SetColorLightness(A, 0.95);
    BarFaceCopy = face;
    ColorGripperDot = dkShadow;
    ReportRowHighlightColor = PressedTextColor = text;
    // PanelBackColor has to be set before AreaColor and GridCaptionColor, which are darkened from
    // it a few lines further down.
    RibbonCategoryColor = PanelBackColor = light;
    ColorEditBackground = ControlBackColor = hilite;
    // ColorLine is final only after the switch above, so this copy cannot move in front of it.
    PlannerNonWorkingColor = ColorLine;
    ColorPlannerTodayLine = ColorPlannerTodayFill;
    CaptionTextColor = RGB(68, 68, 68);
    // Style 2 has the darkest bar face, 229, so its inactive caption text is a darker grey, 128
    // instead of 177, to stay readable on it.
    InactiveCaptionTextColor = Style == 2 ? RGB(128, 128, 128) : RGB(177, 177, 177);
    InactiveBorderColor = RGB(131, 131, 131);
    AreaColor = GridCaptionColor = DM::DarkenColor(PanelBackColor, 0.02);
    CaptionButtonHotColor = ColorHighlight;
}

// ---- theme-wide answers ---------------------------------------------------------------------------

COLORREF CQVTPVisualManager2013::GetTabBackColor(const CQVTPBaseTabWnd* pTabWnd) const
{
    // kNone means that this theme has no colour to offer. A NULL window does not count as a
    // separate look and gets the bar face.
    if (!IsFullColor() || HasSeparateLook(pTabWnd))
        return kNone;
    return G.ColorBarFace;
}

COLORREF CQVTPVisualManager2013::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    // Falls back to the XP method by name, which passes over any override in the classes between.
    // OnDrawMenuLabel and OnDrawMenuResizeBar do the same.
    if (!IsFullColor())
        return CQVTPVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::GetTabTextColorEx(CQVTPBaseTabWnd* pTab)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::GetTabTextColorEx(pTab);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::GetGridGroupLineColor()
{
    return IsFullColor() ? G.ColorBarShadow : CQVTPVisualManager::GetGridGroupLineColor();
}

COLORREF CQVTPVisualManager2013::GetGridTreeLineColor()
{
    return IsFullColor() ? G.ColorBarDkShadow : CQVTPVisualManager::GetGridTreeLineColor();
}

COLORREF CQVTPVisualManager2013::GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl)
{
    // Calls the root class directly at every colour depth, so no override in the classes between
    // takes part.
    return CQVTPVisualManager::GetGridLeftOffsetColor(pCtrl);
}

COLORREF CQVTPVisualManager2013::GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                         BOOL bDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::GetTreeControlFillColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // The tests run from weakest to strongest claim: an unselected row gets the control
    // background, a disabled one the light tone whether focused or not, and only then does focus
    // decide. A selected, enabled row without focus in style 0 gets ColorBarShadow, RGB(238, 238,
    // 238).
    if (!bSelected)
        return ControlBackColor;
    if (bDisabled)
        return G.ColorBarLight;
    return bFocused ? SoftAccentColor : G.ColorBarShadow;
}

COLORREF CQVTPVisualManager2013::GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                         BOOL bDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::GetTreeControlTextColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // A selected and focused row is the one case that can lie on the accent tint, so its text
    // colour is worked out from that tint. The other rows have grey or white fills and take the
    // bar text.
    return bSelected && bFocused ? TextOn(SoftAccentColor) : G.ColorBarText;
}

int CQVTPVisualManager2013::GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::GetMenuItemImageState(pButton, bHighlighted);
    // A menu inside a toolkit window that keeps its own image states asks the base.
    if (pButton != NULL && pButton->m_pWndParent != NULL)
    {
        CQVTPWnd* pOwner = DYNAMIC_DOWNCAST(CQVTPWnd, pButton->m_pWndParent);
        // DYNAMIC_DOWNCAST gives NULL for a parent of another class, so only a toolkit window with
        // this flag set leaves the path below.
        if (pOwner != NULL && pOwner->m_bOwnImageStates)
            return CQVTPVisualManager::GetMenuItemImageState(pButton, bHighlighted);
    }
    // Highlighting does not change the image here, because the highlight tint is light enough for
    // black glyphs. A NULL button also gets the black image.
    return pButton != NULL && (pButton->m_nStyle & kDisabled) ? CQVTPMenuGlyphs::ImageLtGray
                                                               : CQVTPMenuGlyphs::ImageBlack;
}

COLORREF CQVTPVisualManager2013::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    // The NULL test belongs in this first condition, since the lines below read the button's
    // parent and style.
    if (!IsFullColor() || pButton == NULL)
        return CQVTPVisualManagerVS2012::GetToolbarButtonTextColor(pButton, state);
    // Every kind of button asks its bar, not only menu buttons.
    CWnd* pBar = pButton->m_pWndParent;
    // Matches a bar that is itself a rebar or is a direct child of one, and only in the regular
    // state; hot and pressed buttons there go on to the rules below. The handle is checked first
    // because GetParent needs an existing window.
    if (state == ButtonsIsRegular && pBar != NULL &&
        (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)) ||
         (pBar->GetSafeHwnd() != NULL && pBar->GetParent() != NULL &&
          pBar->GetParent()->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))))
        return CQVTPVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);

    // In customize mode a button that cannot be edited is shown as disabled even when its style
    // bit is clear.
    const BOOL bDisabled = (pButton->m_nStyle & kDisabled) != 0 ||
                           (CQVTPToolBar::IsCustomizeMode() && !pButton->IsEditable());
    CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar);
    // A bar used as a dialog control that has not taken on the visual manager's style keeps the
    // system button colours, so that it matches the controls around it.
    if (pControlBar != NULL && pControlBar->m_bIsDlgControl && !pControlBar->m_bVisualManagerStyle)
        return bDisabled ? G.ColorGrayText : G.ColorBtnText;
    return bDisabled ? DisabledTextColor : G.ColorBarText;
}

BOOL CQVTPVisualManager2013::GetToolTipInfo(CQVTPTooltipSettings& params, UINT nType)
{
    if (!IsFullColor())
        return CQVTPVisualManager2003::GetToolTipInfo(params, nType);
    // The inherited call fills the structure first, and the lines below replace single fields.
    // Fields not named here keep the inherited values, so the call has to stay in front.
    CQVTPVisualManager2003::GetToolTipInfo(params, nType);
    params.m_bRoundedCorners = FALSE;
    params.m_clrFill = G.ColorBarHilite;
    params.m_clrFillGradient = kNone;
    params.m_clrText = SeparatorLineColor;
    params.m_clrBorder = G.ColorBarShadow;
    params.m_nExtraMarginX = params.m_nExtraMarginY = 4;
    return TRUE;
}

BOOL CQVTPVisualManager2013::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // Runs at every colour depth, because the code below changes only some of the colours and
    // relies on the rest being filled in.
    const BOOL bResult = CQVTPVisualManagerVS2012::GetGridColors(pCtrl, colors);
    if (!IsFullColor())
        return bResult;
    // In style 0 ColorBarLight is white, RGB(255, 255, 255), so odd rows keep the inherited
    // background there. The other styles use their light grey to set the rows apart.
    if (Style != 0)
        colors.m_OddColors.m_clrBackground = G.ColorBarLight;
    colors.m_HeaderColors.m_clrBorder = colors.m_HeaderSelColors.m_clrBorder =
        colors.m_LeftOffsetColors.m_clrBorder = RGB(171, 171, 171);
    colors.m_clrHorzLine = colors.m_clrVertLine = ColorLine;
    colors.m_HeaderColors.m_clrBackground = kNone;
    return TRUE;
}

COLORREF CQVTPVisualManager2013::GetPlannerViewColorEx(CQVTPPlannerView* pView)
{
    // Only a view that still has the standard working colour is turned white. A view with a colour
    // of its own goes to the inherited method and keeps its shade.
    if (IsFullColor() && GetPlannerViewColor(pView) == PlannerWorkingColor)
        return G.ColorBarHilite;
    return CQVTPVisualManagerVS2012::GetPlannerViewColorEx(pView);
}

COLORREF CQVTPVisualManager2013::GetPlannerHourLineColorEx(CQVTPPlannerView* pView)
{
    // Uses the same test as GetPlannerViewColorEx, so this light grey line appears just where that
    // method gives the white background. The two conditions should stay the same.
    if (IsFullColor() && GetPlannerViewColor(pView) == PlannerWorkingColor)
        return RGB(240, 240, 240);
    return CQVTPVisualManagerVS2012::GetPlannerHourLineColorEx(pView);
}

// ---- bars, menus, captions ------------------------------------------------------------------------

void CQVTPVisualManager2013::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    CQVTPVisualManager2003::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
}

COLORREF CQVTPVisualManager2013::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManagerXP::OnDrawMenuLabel(pDC, rect);
    FillSolid(pDC, rect, G.ColorBarShadow);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::OnFillDockingCaption(CDC* pDC, CWnd* pBar, BOOL bActive, CRect rectCaption,
                                                      CRect rectButtons)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillDockingCaption(pDC, pBar, bActive, rectCaption, rectButtons);
    // Paints one more row of pixels below the caption. The rectangle is a copy, so the caller's
    // layout does not move.
    rectCaption.bottom++;
    pDC->FillRect(rectCaption, &G.BrushBarFace);
    // The background is the same for active and inactive bars, and the returned text colour alone
    // shows which one is active.
    return bActive ? StrongAccentColor : G.ColorBarText;
}

void CQVTPVisualManager2013::OnDrawDockingCaptionText(CDC* pDC, CWnd* pBar, BOOL bActive, const CString& strTitle,
                                                      CRect& rectCaption)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawDockingCaptionText(pDC, pBar, bActive, strTitle, rectCaption);
        return;
    }
    // No colour, font or background mode is set here, so the caller has to select them in the DC
    // first. DT_NOPREFIX keeps an ampersand in a title as a visible character.
    pDC->DrawText(strTitle, rectCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CQVTPVisualManager2013::OnDrawCaptionButton(CDC* pDC, CQVTPCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                                 BOOL bMaximized, BOOL bDisabled, int nImageID)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2012::OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bHot = pButton->m_bFocused;
    // Pushed and hot together give the pressed fill, and either one alone gives the highlight, as
    // when the mouse is dragged off a button that is held down. With neither, nothing is filled
    // and the caption shows through.
    if (pButton->m_bPushed && bHot)
        pDC->FillRect(rect, &BrushHighlightPressed);
    else if (bHot || pButton->m_bPushed)
        pDC->FillRect(rect, &BrushHighlight);
    // An explicit image number wins over the button's own icon. If both are -1, the fill is all
    // that is drawn.
    const int nGlyph = nImageID != -1 ? nImageID : pButton->GetIconID();
    if (nGlyph == -1)
        return;
    const CSize size = CQVTPMenuGlyphs::Size();
    // Centres the glyph with integer division. In a button 20 wide, a glyph 9 wide starts (20 - 9)
    // / 2 = 5 pixels from the left, and the odd pixel goes to the right.
    const CPoint pt(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
    DrawCaptionButtonGlyph(pDC, pButton, nGlyph, pButton->m_bPushed, bDisabled || !pButton->m_bEnabled,
                           CRect(pt, size));
}

void CQVTPVisualManager2013::DrawCaptionButtonGlyph(CDC* pDC, CQVTPCaptionButton* pButton, int nImage,
                                                    BOOL bPushed, BOOL bDisabled, CRect rectGlyph)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::DrawCaptionButtonGlyph(pDC, pButton, nImage, bPushed, bDisabled, rectGlyph);
        return;
    }
    int nState = CQVTPMenuGlyphs::ImageBlack;
    // Disabled is tested first, so a disabled button never shows the hot or pushed glyph. The
    // state passed in and the button's own flags both count, and the button may be NULL.
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageGray;
    else if (bPushed || (pButton != NULL && (pButton->m_bPushed || pButton->m_bFocused)))
        nState = CQVTPMenuGlyphs::ImageBlack2;
    CQVTPMenuGlyphs::Draw(pDC, nImage, rectGlyph.TopLeft(), nState);
}

void CQVTPVisualManager2013::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    // The fills below are plain GDI fills that do not handle alpha, so on glass the inherited
    // painter does the work, as it does for disabled buttons.
    if (bDisabled || !IsFullColor() || G.IsDrawOnGlass)
    {
        CQVTPVisualManagerVS2012::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // Records the colour of whichever fill is painted, so that the arrow can be chosen to contrast
    // with it. Each branch has to change its brush and this colour together.
    COLORREF clrFill;
    if (bIsDropped)
    {
        pDC->FillRect(rect, &BrushHighlightPressed);
        clrFill = ColorHighlightPressed;
    }
    else if (bIsHighlighted)
    {
        pDC->FillRect(rect, &SoftAccentBrush);
        clrFill = SoftAccentColor;
    }
    else
    {
        FillSolid(pDC, rect, ColorEditBackground);
        clrFill = ColorEditBackground;
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect,
                                  CQVTPMenuGlyphs::GetStateForBackground(clrFill, TRUE));
}

void CQVTPVisualManager2013::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The frame is drawn one pixel inside the given rectangle: one of 100 by 22 gets a frame of 98
    // by 20. Dropped and highlighted states leave the border as it is.
    rect.DeflateRect(1, 1);
    FrameRectSafe(pDC, rect, bDisabled ? ColorComboBorderDisabled : ColorComboBorder);
}

void CQVTPVisualManager2013::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                              CQVTPToolbarEditBoxButton* pButton)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    rect.DeflateRect(1, 1);
    FrameRectSafe(pDC, rect, bDisabled ? ColorComboBorderDisabled : ColorComboBorder);
}

void CQVTPVisualManager2013::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
        return;
    }
    FillSolid(pDC, rect, G.ColorBarShadow);
    // The gripper is drawn over the fill, so it has to come second.
    OnDrawMenuResizeGripper(pDC, rect, nResizeFlags, AccentColor);
}

void CQVTPVisualManager2013::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPControlBar* pBar = pButton != NULL ? DYNAMIC_DOWNCAST(CQVTPControlBar, pButton->m_pWndParent) : NULL;
    // Dialog bars outside the visual manager's style keep the inherited border, matching the
    // exception in GetToolbarButtonTextColor.
    if (!IsFullColor() || (pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle))
    {
        CQVTPVisualManagerVS2012::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // Only checked buttons have a border in this look. Hot and pressed ones are shown by their
    // fill alone.
    if (pButton == NULL || (pButton->m_nStyle & kChecked) == 0)
        return;
    // FillBlendedArea shrinks checked buttons by the same one pixel, so for the same button
    // rectangle the frame lies on the outer edge of the fill. Change both together.
    rect.DeflateRect(1, 1);
    // In customize mode a disabled button gets the normal border, since it can still be selected
    // and moved there.
    const BOOL bDisabled = (pButton->m_nStyle & kDisabled) != 0 && !CQVTPToolBar::IsCustomizeMode();
    FrameRectSafe(pDC, rect, bDisabled ? G.ColorBarShadow : ColorHighlightChecked);
}

void CQVTPVisualManager2013::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2008::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    // The image gutter, as wide as the menus' images are.
    rect.left--;
    // The right edge passed in is discarded and the width is computed from the shifted left edge.
    // With a margin of 3 and images 16 wide, the gutter is 2 * 3 + 16 + 2 = 24 pixels.
    rect.right = rect.left + 2 * GetMenuImageMargin() + CQVTPToolBar::GetMenuImageSize().cx + 2;
    FillSolid(pDC, rect, G.ColorBarShadow);
}

void CQVTPVisualManager2013::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillMenuButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // Needs an image as well as the check, because this fill marks the image of a checked item.
    // OnDrawMenuItemButtonBorder tests the same two things, so fill and border appear together.
    if (pButton != NULL && (pButton->m_nStyle & kChecked) && pButton->GetImage() >= 0)
        pDC->FillRect(rect, &BrushHighlight);
}

void CQVTPVisualManager2013::OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                        int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawMenuItemButtonBorder(pDC, pButton, rect, state);
        return;
    }
    if (pButton == NULL || (pButton->m_nStyle & kChecked) == 0 || pButton->GetImage() < 0)
        return;
    const BOOL bDisabled = (pButton->m_nStyle & kDisabled) != 0 && !CQVTPToolBar::IsCustomizeMode();
    FrameRectSafe(pDC, rect, bDisabled ? G.ColorBarShadow : ColorHighlightPressed);
}

void CQVTPVisualManager2013::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    const BOOL bInPopupMenu = pMenuButton != NULL && pMenuButton->m_pWndParent != NULL &&
                              pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
    // Menu items inside a popup menu keep the inherited fill, while the same button class on a bar
    // takes the flat fill below.
    if (!IsFullColor() || pButton == NULL || bInPopupMenu)
    {
        CQVTPVisualManagerVS2012::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // Leaves a pixel free around checked buttons, in step with the rectangle that
    // OnDrawButtonBorder frames.
    if (pButton->m_nStyle & kChecked)
        rect.DeflateRect(1, 1);
    COLORREF clr;
    // The brush is recognised by its address, not its colour, and turned into the COLORREF that
    // FillAndFrame needs. Any other brush, even one of equal colour, paints nothing, so a new
    // highlight brush needs its own branch here.
    if (pBrush == &BrushHighlight)
        clr = ColorHighlight;
    else if (pBrush == &BrushHighlightPressed)
        clr = ColorHighlightPressed;
    else if (pBrush == &BrushHighlightChecked)
        clr = ColorHighlightChecked;
    else
        return;
    FillAndFrame(pDC, rect, clr, clr);
}

COLORREF CQVTPVisualManager2013::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                         BOOL bIsPressed, COLORREF& clrText)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    clrText = G.ColorBarText;
    // Highlighted wins over pressed, so a pressed button under the mouse shows the hot tint.
    const COLORREF clr = bIsHighlighted ? ColorHighlight : bIsPressed ? ColorHighlightChecked : G.ColorBarLight;
    FillAndFrame(pDC, rect, clr, clr);
    return clrText;
}

void CQVTPVisualManager2013::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                           BOOL bIsPressed)
{
    // In full colour no border is drawn, since OnFillOutlookPageButton already fills the whole
    // rectangle in one colour.
    if (!IsFullColor())
        CQVTPVisualManagerVS2012::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}

void CQVTPVisualManager2013::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    pDC->FillRect(rectCaption, &G.BrushBarFace);
    clrText = G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CQVTPMiniFrameWnd* pFrameWnd,
                                                        BOOL bActive)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
    pDC->FillRect(rectCaption, &G.BrushBarFace);
    const BOOL bToolBar = pFrameWnd != NULL && pFrameWnd->GetControlBar() != NULL &&
                          pFrameWnd->GetControlBar()->IsKindOf(RUNTIME_CLASS(CQVTPToolBar));
    // A floating toolbar keeps the plain text colour even when active. Other mini frames show
    // activity through the accent.
    return bToolBar || !bActive ? G.ColorBarText : StrongAccentColor;
}

void CQVTPVisualManager2013::OnFillAutoHideButtonFace(CDC* pDC, CRect rect, CQVTPAutoHideButton* pButton)
{
    // Declared before the colour test so that it covers both the inherited painter and the solid
    // fill below.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillAutoHideButtonFace(pDC, rect, pButton);
        return;
    }
    pDC->FillSolidRect(rect, pButton != NULL && pButton->IsActive() ? ColorHighlightPressed : ColorLine);
}

void CQVTPVisualManager2013::OnDrawMiniFrameBorder(CDC* pDC, CQVTPMiniFrameWnd* pFrameWnd, CRect rectBorder,
                                                   CRect rectBorderSize)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
        return;
    }
    // Fills the whole border rectangle, so the one-pixel frame has to be drawn after it.
    pDC->FillRect(rectBorder, &G.BrushBarFace);
    // The handle is checked before the activity test, so a frame whose window does not exist
    // counts as inactive.
    const BOOL bActive = pFrameWnd != NULL && pFrameWnd->GetSafeHwnd() != NULL && IsWindowActive(pFrameWnd);
    const COLORREF clr = bActive ? AccentColor : ColorMenuBorder;
    pDC->Draw3dRect(rectBorder, clr, clr);
    // Passing NULL removes the DC's clip region altogether and does not bring back an earlier one,
    // so later drawing by the caller is unclipped.
    pDC->SelectClipRgn(NULL);
}

// ---- tabs -------------------------------------------------------------------------------------------

void CQVTPVisualManager2013::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                       const CQVTPBaseTabWnd* pTabWnd)
{
    // Only the classic tab style is drawn here. All other styles, and a NULL window, go to the
    // VS2012 painter.
    if (!IsFullColor() || pTabWnd == NULL || !pTabWnd->IsClassicStyle())
    {
        CQVTPVisualManagerVS2012::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    // The location flag: the pages lie below the tabs; the active tab grows towards them.
    const BOOL bPagesBelow = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
    if (bIsActive)
    {
        // The active tab gains one pixel on the side of its pages, so it joins them without a gap.
        // The change stays in rectTab and also affects the band, outline and text below.
        if (bPagesBelow)
            rectTab.bottom++;
        else
            rectTab.top--;
        FillSolid(pDC, rectTab, G.ColorBarHilite);
    }
    else if (bHot)
    {
        CRect rectHot = rectTab;
        rectHot.DeflateRect(0, 1);
        pDC->FillRect(rectHot, &BrushHighlight);
    }

    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    if (clrTab != kNone)
    {
        // The colour band takes a sixth of the tab's height but never less than 3 pixels: a height
        // of 24 gives 4, and 15 gives 15 / 6 = 2, raised to 3.
        const int nBand = std::max(3, rectTab.Height() / 6);
        CRect rectBand = rectTab;
        rectBand.DeflateRect(bIsActive ? 1 : 2, 0);
        if (bPagesBelow)
        {
            // The band lies along the edge away from the pages, and rectTab is cut by the same
            // amount. The outline and the text therefore begin where the band ends.
            rectBand.bottom = rectBand.top + nBand;
            rectTab.top += nBand;
        }
        else
        {
            rectBand.top = rectBand.bottom - nBand;
            rectTab.bottom -= nBand;
        }
        FillSolid(pDC, rectBand, clrTab);
    }

    if (bIsActive)
    {
        // Up the left side, across the far edge, down the right side; open towards the pages.
        CPen pen(PS_SOLID, 1, G.ColorBarDkShadow);
        // The earlier pen has to be selected back before this one goes out of scope, because GDI
        // does not delete a pen that is still selected in a DC.
        CPen* pOld = pDC->SelectObject(&pen);
        if (bPagesBelow)
        {
            pDC->MoveTo(rectTab.left, rectTab.bottom - 1);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.right - 1, rectTab.top);
            // LineTo leaves out its end point, so the line runs to bottom to include the pixel at
            // bottom - 1. With top 10 and bottom 30, both sides end at row 29. The other branch
            // ends at top - 1 for the same reason.
            pDC->LineTo(rectTab.right - 1, rectTab.bottom);
        }
        else
        {
            pDC->MoveTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom - 1);
            pDC->LineTo(rectTab.right - 1, rectTab.bottom - 1);
            pDC->LineTo(rectTab.right - 1, rectTab.top - 1);
        }
        pDC->SelectObject(pOld);
    }

    // A text colour set on the tab itself wins. Only kNone lets the theme choose between accent
    // and bar text.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == kNone)
        clrText = bIsActive || bHot ? StrongAccentColor : G.ColorBarText;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManager2013::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                              const CQVTPBaseTabWnd* pTabWnd, COLORREF clrText)
{
    // The colour passed in is replaced only when the tab has no text colour of its own, its window
    // has no separate look, and it either has no background colour or is in the classic style,
    // where that colour is just a band. In all other cases the caller's colour is used.
    if (IsFullColor() && pTabWnd != NULL && !HasSeparateLook(pTabWnd) && pTabWnd->GetTabTextColor(iTab) == kNone &&
        (pTabWnd->GetTabBkColor(iTab) == kNone || pTabWnd->IsClassicStyle()))
    {
        const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
        clrText = bIsActive || (pTabWnd->IsStyleCode8() && bHot) ? StrongAccentColor : G.ColorBarText;
    }
    CQVTPVisualManager::OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManager2013::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack)
{
    // Has to come first, because it fills every reference argument. The assignment below flattens
    // only the five edge colours, while the face colour and both brushes stay as the inherited
    // method set them.
    CQVTPVisualManagerVS2012::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    if (!IsFullColor() || HasSeparateLook(pTabWnd))
        return;
    clrDark = clrBlack = clrHighlight = clrDarkShadow = clrLight = G.ColorBarDkShadow;
}

void CQVTPVisualManager2013::OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect,
                                                   COLORREF clr, CPen* pPen)
{
    CQVTPVisualManager::OnDrawTabsFrameBorder(pDC, pTabWnd, rect, clr, pPen);
}

BOOL CQVTPVisualManager2013::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // The two styles named here get the flat fill, and a NULL window also goes to the inherited
    // method before the pointer is used.
    if (!IsFullColor() || pTabWnd == NULL || (!pTabWnd->IsClassicStyle() && !pTabWnd->IsStyleCode5()))
        return CQVTPVisualManagerVS2012::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
    const COLORREF clrTab = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    // The area takes the active tab's own colour if it has one, else the same white that OnDrawTab
    // gives the active tab.
    FillSolid(pDC, rect, clrTab != kNone ? clrTab : G.ColorBarHilite);
    return TRUE;
}

void CQVTPVisualManager2013::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton,
                                                  int nGlyph, int nState, BOOL bIsActive)
{
    if (!IsFullColor() || pTabWnd == NULL || HasSeparateLook(pTabWnd))
    {
        CQVTPVisualManagerXP::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
        return;
    }
    // Bit 1 of the state means pressed and bit 2 highlighted. A value of 3 is both, which leads to
    // the pressed fills below.
    const BOOL bPressed = (nState & 1) != 0, bHighlighted = (nState & 2) != 0;
    // The tab being drawn (remembered while its buttons are painted) against the hot one.
    const int iHot = pTabWnd->GetHighlightedTab();
    const BOOL bOnActiveTab = DrawingTabIndex == pTabWnd->GetActiveTab();
    CRect rectFill = rectButton;
    rectFill.DeflateRect(1, 1);
    // A button that is pressed but not highlighted gets no fill, only the stronger glyph chosen
    // further down.
    if (bHighlighted)
    {
        CBrush* pBrush;
        // A hot tab that is not active already has the highlight tint behind it in OnDrawTab, so
        // its button needs another shade: pressed colour when hot, checked colour when pushed. On
        // any other tab the button uses the usual highlight and pressed brushes.
        if (bPressed)
            pBrush = iHot == DrawingTabIndex && !bOnActiveTab ? &BrushHighlightChecked : &BrushHighlightPressed;
        else
            pBrush = iHot != DrawingTabIndex || bOnActiveTab ? &BrushHighlight : &BrushHighlightPressed;
        pDC->FillRect(rectFill, pBrush);
    }
    const int nGlyphState = bHighlighted || bPressed ? CQVTPMenuGlyphs::ImageBlack2 : CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton, nGlyphState);
}

BOOL CQVTPVisualManager2013::OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnDrawTabBorderTheme(pDC, rect, pTab);
    // The interface hands the tab window: its pushed tab, else its hot one, decides (as in VS2012).
    if (pTab != NULL && pTab->m_iPressed >= 0)
        FillAndFrame(pDC, rect, ColorHighlightChecked, kNone);
    else if (pTab != NULL && pTab->GetHighlightedTab() >= 0)
        FillAndFrame(pDC, rect, ColorHighlight, kNone);
    // TRUE is returned even when no tab is pushed or hot and nothing has been painted.
    return TRUE;
}

BOOL CQVTPVisualManager2013::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnDrawTabsButtonFrame(pDC, rect, pButton, uiState);
    if (pButton != NULL && pButton->IsPushed())
    {
        // kNone as the fill leaves the button's face untouched, so only the outline marks the
        // pushed state.
        FillAndFrame(pDC, rect, kNone, ColorHighlightPressed);
    }
    return TRUE;
}

// ---- controls ---------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2013::OnFillListBoxItem(CDC* pDC, CWnd* pListBox, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillListBoxItem(pDC, pListBox, rect);
    pDC->FillRect(rect, &ControlBackBrush);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                           BOOL bFocused, BOOL bSelected)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    // The combined case has to be tested first, or the focused branch would catch it. An item with
    // neither flag is not painted here.
    if (bFocused && bSelected)
        pDC->FillRect(rect, &BrushHighlightChecked);
    else if (bFocused)
        pDC->FillRect(rect, &BrushHighlight);
    else if (bSelected)
        pDC->FillRect(rect, &BrushHighlightPressed);
    return kNone;
}

COLORREF CQVTPVisualManager2013::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect,
                                                    BOOL bFocused, BOOL bSelected)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // Focus is tested first, so an item that is both focused and selected gets the highlight fill.
    // The list box version has a separate colour for that case.
    if (bFocused)
    {
        pDC->FillRect(rect, &BrushHighlight);
        return kNone;
    }
    if (bSelected)
    {
        pDC->FillRect(rect, &BrushHighlightPressed);
        return kNone;
    }
    pDC->FillRect(rect, &ControlBackBrush);
    return G.ColorBarText;
}

void CQVTPVisualManager2013::ScrollBarPartColors(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                                                 COLORREF& clrFill, COLORREF& clrFrame) const
{
    // Fill and frame are chosen independently: pressed or disabled sets the fill, hovering sets
    // the frame. In style 0 a pressed part without hover has fill 238 and frame 212; in style 1 a
    // hovered part has fill 250 and frame 198.
    clrFill = bPressed || bDisabled ? G.ColorBarShadow : G.ColorBarLight;
    if (bHighlighted)
        clrFrame = G.ColorBarDkShadow;
    else
        clrFrame = Style == 1 || Style == 2 ? ColorMenuBorder : ColorLine;
}

void CQVTPVisualManager2013::OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar*, CRect rect, BOOL, BOOL, BOOL,
                                                       BOOL, BOOL)
{
    if (!IsFullColor())
        return;
    // The track has one colour in every state, and with frame and fill equal it shows no edge.
    FillAndFrame(pDC, rect, G.ColorBarShadow, G.ColorBarShadow);
}

void CQVTPVisualManager2013::OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar*, CRect rect, BOOL, BOOL bHighlighted,
                                                  BOOL bPressed, BOOL bDisabled)
{
    if (!IsFullColor())
        return;
    COLORREF clrFill, clrFrame;
    ScrollBarPartColors(bHighlighted, bPressed, bDisabled, clrFill, clrFrame);
    FillAndFrame(pDC, rect, clrFill, clrFrame);
}

void CQVTPVisualManager2013::OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                   BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (!IsFullColor())
        return;
    COLORREF clrFill, clrFrame;
    ScrollBarPartColors(bHighlighted, bPressed, bDisabled, clrFill, clrFrame);
    // A disabled button passes its fill as the frame and so loses its outline, whereas a disabled
    // thumb keeps its frame.
    FillAndFrame(pDC, rect, clrFill, bDisabled ? clrFill : clrFrame);

    int nGlyph;
    if (bHorz)
    {
        BOOL bLeft = bFirst;
        // In a right-to-left window the first button is the right-hand one, so the arrow is
        // swapped: bFirst then gives the right arrow. The handle is checked because GetExStyle
        // needs an existing window.
        if (pScrollBar != NULL && pScrollBar->GetSafeHwnd() != NULL && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL))
            bLeft = !bLeft;
        nGlyph = bLeft ? CQVTPMenuGlyphs::IdArrowLeftTab3d : CQVTPMenuGlyphs::IdArrowRightTab3d;
    }
    else
        nGlyph = bFirst ? CQVTPMenuGlyphs::IdArrowUpLarge : CQVTPMenuGlyphs::IdArrowDownLarge;
    // Disabled buttons get a fixed light grey arrow. For the others it is chosen to suit the fill
    // just painted, which changes when the button is pressed.
    const int nState =
        bDisabled ? CQVTPMenuGlyphs::ImageLtGray : CQVTPMenuGlyphs::GetStateForBackground(clrFill, TRUE);
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nState);
}

// ---- grid fills -------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2013::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManager::OnFillGridGroupBackground(pDC, rect);
    pDC->FillRect(rect, &G.BrushBarFace);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManager2013::OnDrawGridGroupUnderline(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManager::OnDrawGridGroupUnderline(pDC, rect);
    // No line is drawn in full colour. The strip is filled with the same brush as the group
    // background, so the underline blends into it.
    pDC->FillRect(rect, &G.BrushBarFace);
    return G.ColorBarText;
}
