// The VS2012 look: its statics, the style switch and the colour refresh that recolours the
// global bar colours and, through the role members, every layer below it.
#include "QVTPVisualManagerVS2012.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPaintSupport.h"

// Turns a class-wide style and accent into the colours, brushes and pens this look draws with. A
// refresh runs in a fixed order: the VS2010 layer goes first, UpdateAccentColors derives the role
// colours from the global bar colours and the accent, and RebuildBrushes makes GDI objects from
// those roles. The constructor runs that refresh once, and SetStyle runs it again on a live theme.
// Without full colour it stops after the VS2010 layer, so the answer methods test IsFullColor()
// before they use a role member.
#define G qvtpGlobalData

// Shared by every instance: 1 is the dark style, 2 the blue one, and any other value falls into
// the light branches. Assigning it directly recolours nothing; SetStyle also refreshes the running
// theme.
int CQVTPVisualManagerVS2012::Style = 0;
int CQVTPVisualManagerVS2012::AccentChoice = 0;
// The constructor overwrites this from AccentChoice unless that is -1. The soft, hot and strong
// accents are computed copies, so a new value shows in them only after the next refresh.
COLORREF CQVTPVisualManagerVS2012::AccentColor = RGB(0, 122, 204);
COLORREF CQVTPVisualManagerVS2012::FrameAccentColor = (COLORREF)-1;
COLORREF CQVTPVisualManagerVS2012::FrameTextColor = (COLORREF)-1;
COLORREF CQVTPVisualManagerVS2012::InactiveFrameTextColor = (COLORREF)-1;
BOOL CQVTPVisualManagerVS2012::AutoGrayscaleImages = TRUE;

typedef CQVTPDrawManager DM;

// The zeros give the role colours a defined value without full colour, where the refresh returns
// before assigning them.
CQVTPVisualManagerVS2012::CQVTPVisualManagerVS2012()
    : SoftAccentColor(0), HotAccentColor(0), StrongAccentColor(0), DisabledTextColor(0), GripperBackColor(0),
      SeparatorLineColor(0), BarFaceCopy(0), PressedTextColor(0), FrameCheckedRibbonButtons(TRUE),
      RibbonCategoryColor(0), ControlBackColor(0), PanelBackColor(0), PromptTextColor(0), AreaColor(0),
      CaptionTextColor(0), InactiveCaptionTextColor(0), InactiveBorderColor(0), GridCaptionColor(0),
      DropButtonHotColor(0), AutoHideButtonColor(0), ActiveAutoHideButtonColor(0), CaptionButtonHotColor(0)
{
    // The accent is chosen before the first refresh, so a non-default choice shows at once.
    if (AccentChoice != -1)
        AccentColor = AccentColorFromChoice(AccentChoice);

    CQVTPVisualManagerVS2012::OnUpdateSystemColors();

    ConnectMenuToParent = TRUE;
    FrameCheckedRibbonButtons = TRUE;
    GradientTabs = FALSE;

    TasksPaneVertMargin = 1;
    TasksPaneHorzMargin = 0;
    TasksGroupSpacing = 0;
    TasksGroupCaptionHeight = 25;
    TasksGroupCaptionHorzOffset = 13;
    TasksGroupCaptionVertOffset = 0;
    TasksSpacingA = 20;
    TasksSpacingB = 2;
    TasksSpacingC = 3;
    TasksIconTextGap = 9;
    TasksLastA = 0;
}

CQVTPVisualManagerVS2012::~CQVTPVisualManagerVS2012()
{
    // These are the four glyph states that UpdateAccentColors colours. A state added there must be
    // added here, or its colour stays set after the theme is gone.
    static const int states[4] = {3, 0, 1, 5};
    RestoreGlyphColors(states, 4);
}

void CQVTPVisualManagerVS2012::RestoreGlyphColors(const int* pStates, int nCount)
{
    // Stand in as the running theme while the strips reload, when the slot is empty, for the
    // rest of the destruction (the lower layers reload glyphs too); the base destructor
    // empties the slot again.
    if (qvtpVisualManager == NULL && !IsPrivate)
        qvtpVisualManager = this;
    for (int i = 0; i < nCount; i++)
        CQVTPMenuGlyphs::SetColor(pStates[i], (COLORREF)-1);
}

// Maps choices 1 to 9 to fixed colours; 0 and any index outside that range give the blue that
// AccentColor also starts with.
COLORREF CQVTPVisualManagerVS2012::AccentColorFromChoice(int nChoice)
{
    switch (nChoice)
    {
    case 1:
        return RGB(160, 80, 0);
    case 2:
        return RGB(51, 153, 51);
    case 3:
        return RGB(137, 164, 48);
    case 4:
        return RGB(216, 0, 115);
    case 5:
        return RGB(240, 150, 9);
    case 6:
        return RGB(230, 113, 184);
    case 7:
        return RGB(162, 0, 255);
    case 8:
        return RGB(229, 20, 0);
    case 9:
        return RGB(0, 171, 169);
    default:
        return RGB(0, 122, 204);
    }
}

// Stores the style first so that the refresh sees it. With no running theme, or one of another
// family, only the static changes, and the next VS2012 theme picks it up in its constructor.
void CQVTPVisualManagerVS2012::SetStyle(int nStyle)
{
    Style = nStyle;
    CQVTPVisualManager* pTheme = GetInstance();
    if (pTheme != NULL && pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012)))
        pTheme->OnUpdateSystemColors();
}

// ---- refresh ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::SetupBarGradientColors()
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::SetupBarGradientColors();
        return;
    }
    // UpdateAccentColors reads these six globals, so they must be in place before it runs. A style
    // value without a case of its own gets the light set.
    switch (Style)
    {
    case 1:
        G.ColorBarFace = RGB(45, 45, 48);
        G.ColorBarText = RGB(241, 241, 241);
        G.ColorBarShadow = RGB(120, 120, 120);
        G.ColorBarHilite = RGB(104, 104, 104);
        G.ColorBarDkShadow = RGB(190, 190, 190);
        G.ColorBarLight = RGB(90, 90, 90);
        break;
    case 2:
        G.ColorBarFace = RGB(214, 219, 233);
        G.ColorBarText = RGB(27, 41, 62);
        G.ColorBarShadow = RGB(190, 195, 203);
        G.ColorBarHilite = RGB(255, 255, 255);
        G.ColorBarDkShadow = RGB(133, 145, 162);
        G.ColorBarLight = RGB(241, 243, 248);
        break;
    default:
        G.ColorBarFace = RGB(239, 239, 242);
        G.ColorBarText = RGB(30, 30, 30);
        G.ColorBarShadow = RGB(204, 206, 219);
        G.ColorBarHilite = RGB(255, 255, 255);
        G.ColorBarDkShadow = RGB(162, 164, 165);
        G.ColorBarLight = RGB(254, 254, 254);
        break;
    }
    // Some bars are filled with this brush and others with the plain face colour, so the two must
    // change together.
    Rebuild(G.BrushBarFace, G.ColorBarFace);
}

void CQVTPVisualManagerVS2012::OnUpdateSystemColors()
{
    // The inherited layer goes first, because UpdateAccentColors overwrites its values and also
    // reads some that it does not assign, such as the caption gradient colours.
    CQVTPVisualManagerVS2010::OnUpdateSystemColors();
    if (!IsFullColor())
        return;

    UpdateAccentColors();
    ShadowImageFactor = Style == 1 ? 1.1 : 0.8;
    RebuildBrushes();
}

void CQVTPVisualManagerVS2012::UpdateAccentColors()
{
    const COLORREF face = G.ColorBarFace, text = G.ColorBarText, shadow = G.ColorBarShadow,
                   hilite = G.ColorBarHilite, dkShadow = G.ColorBarDkShadow, light = G.ColorBarLight;
    const COLORREF A = AccentColor;
    const BOOL bDark = Style == 1;
    const BOOL bBlue = Style == 2;
    // Asked apart from Style == 1: the menu selection, glyph state 1 and AreaColor follow this
    // answer, while other shades follow bDark.
    const BOOL bDarkTheme = IsDarkTheme();

    // Soft and strong trade factors with the style: 75 and 140 on dark, 140 and 75 elsewhere, so
    // one role name serves dark and light bars alike.
    SoftAccentColor = DM::ScaleColor(A, bDark ? 75 : 140);
    HotAccentColor = DM::ScaleColor(A, bDark ? 85 : 115);
    StrongAccentColor = DM::ScaleColor(A, bDark ? 140 : 75);

    // With an IsDarkTheme() answer of 0 or 1, this holds for style 0 on a light theme and style 1
    // on a dark one. Style 2 matches neither value and takes 70, 70, 74.
    ColorGripperDot = Style == (int)bDarkTheme ? RGB(90, 91, 93) : RGB(70, 70, 74);
    DisabledTextColor = bDark ? shadow : dkShadow;
    PromptTextColor = bDark ? DM::DarkenColor(text, 0.35) : DM::LightenColor(G.ColorWindowText, 0.45);
    ColorMenuImageFrame = bDark ? face : shadow;
    ColorLightCopy = light;
    GripperBackColor = face;
    ActiveAutoHideButtonColor = StrongAccentColor;

    // Must be assigned before the menu item border, the bar gradients and the caption button
    // colour further down, which are copied or derived from it.
    ColorHighlight = bBlue ? RGB(255, 240, 208) : bDark ? DM::DarkenColor(light, 0.1) : light;
    ColorHighlightPressed = bBlue ? RGB(255, 232, 166) : A;
    ColorHighlightChecked = bBlue ? RGB(255, 232, 166) : face;
    ColorHighlightMenuItem = bBlue ? RGB(255, 240, 208) : bDark ? RGB(51, 51, 52) : RGB(248, 249, 250);
    ColorHighlightGradientLight = ColorHighlightGradientDark = bBlue ? RGB(255, 240, 208) : hilite;
    ColorHighlightDnGradientLight = ColorHighlightDnGradientDark = bBlue ? RGB(255, 232, 166) : A;
    ColorMenuLight = bBlue ? RGB(208, 215, 236) : bDark ? RGB(27, 27, 27) : RGB(231, 232, 236);
    ColorPopupMenuGradientLight = bBlue ? RGB(233, 236, 238) : light;
    ColorLightFace = bBlue ? RGB(233, 236, 238) : light;
    ColorAltButtonBorder = bBlue ? RGB(229, 195, 101) : A;
    // Outside the blue style only the lower caption colour changes; the other two keep what the
    // lower layers' refresh left in them.
    if (bBlue)
        ColorDockingCaptionActiveDark = ColorDockingCaptionActiveLight = ColorDockingCaptionActiveLower =
            RGB(255, 240, 208);
    else
        ColorDockingCaptionActiveLower = A;
    ColorMenuItemBorder = bBlue ? RGB(229, 195, 101) : ColorHighlight;
    ColorComboBorder = bBlue ? dkShadow : bDark ? DM::LightenColor(face, 0.5) : DM::DarkenColor(face, 0.09);
    ColorMenuBorder = bBlue   ? RGB(155, 167, 183)
                      : bDark ? DM::LightenColor(ColorMenuImageFrame, 0.2)
                              : ColorMenuImageFrame;
    // Popup menu separators in the menu border's colour: the inherited light grey line glares on
    // the dark menus.
    if (bDark)
        ColorMenuSeparator = ColorMenuBorder;
    ControlBackColor = bBlue ? RGB(255, 255, 255) : DM::LightenColor(face, 0.028);
    PanelBackColor = bBlue ? DM::LightenColor(face, 0.06) : bDark ? DM::LightenColor(face, 0.2) : face;
    AutoHideButtonColor = bBlue ? ColorCaptionGradientLight : bDark ? light : shadow;
    if (bBlue)
    {
        ColorBarGradientDark = ColorCaptionGradientLight;
        ColorBarGradientLight = ColorCaptionGradientDark;
    }
    else
        ColorBarGradientDark = ColorBarGradientLight = ColorHighlight;
    // Both ends equal the bar face, so the gradient is flat, and OnFillBarBackground can compare
    // it with the face to choose the shared brush.
    ColorToolBarGradientDark = ColorToolBarGradientLight = face;
    ColorToolBarGradientVertDark = ColorToolBarGradientVertLight = face;
    ColorToolbarDisabled = hilite;
    ColorLine = shadow;
    ColorEditBackground = bDark ? DM::LightenColor(face, 0.15) : light;
    ColorEditDisabled = face;

    if (bDarkTheme)
    {
        MenuSelectionColor = SoftAccentColor;
        MenuSelectionTextColor = RGB(218, 218, 218);
        MenuSelectionColorLight = light;
        MenuSelectionTextColorLight = text;
    }
    else
    {
        // The accent is set to a lightness of 0.87 for the focused selection and 0.95 for the
        // other. Text switches to the highlight shade if the result still counts as dark.
        MenuSelectionColor = DM::SetColorLightness(A, 0.87);
        MenuSelectionTextColor = DM::IsColorDark(MenuSelectionColor) ? hilite : text;
        MenuSelectionColorLight = DM::SetColorLightness(A, 0.95);
        MenuSelectionTextColorLight = DM::IsColorDark(MenuSelectionColorLight) ? hilite : text;
    }
    ReportRowHighlightColor = ColorCaptionGradientDark;
    PlannerWorkingColor = face;
    PlannerNonWorkingColor = shadow;
    ColorPlannerTodayFill = A;
    ColorPlannerTodayLine = StrongAccentColor;
    SeparatorLineColor = text;
    BarFaceCopy = face;

    CQVTPMenuGlyphs::SetColor(0, RGB(113, 113, 113));
    CQVTPMenuGlyphs::SetColor(1, bDarkTheme ? RGB(153, 153, 153) : RGB(113, 113, 113));
    CQVTPMenuGlyphs::SetColor(5, A);
    CQVTPMenuGlyphs::SetColor(3, RGB(255, 255, 255));

    PressedTextColor = bDark ? text : HasDarkChannel(ColorHighlightPressed) ? hilite : text;
    RibbonCategoryColor = face;
    CaptionTextColor = text;
    InactiveCaptionTextColor = dkShadow;
    InactiveBorderColor = ColorMenuBorder;
    // The blue style's GridCaptionColor copies this on the next line, hence the order. Blue
    // darkens the face by 0.1, light by 0.05.
    AreaColor = bDarkTheme ? light : DM::DarkenColor(face, bBlue ? 0.1 : 0.05);
    GridCaptionColor = bBlue ? AreaColor : face;
    DropButtonHotColor = face;
    CaptionButtonHotColor = bBlue ? DM::SetColorLightness(ColorHighlight, 0.97) : ColorHighlight;
}

// A GDI brush does not follow a changed COLORREF, so each is made anew from its role colour. Call
// this only after UpdateAccentColors, and keep no raw brush handle across it.
void CQVTPVisualManagerVS2012::RebuildBrushes()
{
    const BOOL bBlue = Style == 2;

    Rebuild(AccentBrush, AccentColor);
    // Deleted without condition, so that going back to -1 also drops the old brush. With -1
    // BorderBrush is left without a GDI object.
    BorderBrush.DeleteObject();
    if (FrameAccentColor != (COLORREF)-1)
        BorderBrush.CreateSolidBrush(FrameAccentColor);
    Rebuild(SoftAccentBrush, SoftAccentColor);
    Rebuild(HotAccentBrush, HotAccentColor);
    Rebuild(RibbonCategoryBrush, RibbonCategoryColor);
    Rebuild(ControlBackBrush, ControlBackColor);
    Rebuild(CaptionButtonHotBrush, CaptionButtonHotColor);

    // Office XP layer.
    Rebuild(BrushEdit, ColorEditBackground);
    Rebuild(BrushHighlight, ColorHighlight);
    Rebuild(BrushHighlightPressed, ColorHighlightPressed);
    Rebuild(BrushHighlightChecked, ColorHighlightChecked);
    // Blue takes the popup colour 233, 236, 238 here instead of ColorMenuLight's 208, 215, 236.
    // The connector shares the value, so it meets the menu without a seam.
    const COLORREF clrMenu = bBlue ? ColorPopupMenuGradientLight : ColorMenuLight;
    Rebuild(BrushMenuLight, clrMenu);
    Rebuild(BrushMenuConnector, clrMenu);
    ColorBarBackground = BarFaceCopy;
    Rebuild(BrushBarBackground, BarFaceCopy);
    RebuildPen(PenLine, ColorLine);
    RebuildPen(PenMenuItemBorder, ColorMenuItemBorder);

    // Office 2003 layer; its outline pen keeps its own colour.
    Rebuild(BrushGridCaptionRow, GridCaptionColor);
    RebuildPen(PenTaskPaneGroupBorder, ColorTaskPaneGroupBorder);
    RebuildPen(PenPlannerTodayLine, ColorPlannerTodayLine);

    // VS2005 layer.
    Rebuild(BrushMenuButtonDroppedVS2005, ColorLightCopy);
    Rebuild(BrushMenuItemCheckedVS2005, G.ColorBarLight);

    // VS2010 layer.
    Rebuild(BrushMainBackground, bBlue ? RGB(41, 58, 86) : AutoHideButtonColor);
    Rebuild(BrushMenuFace, ColorPopupMenuGradientLight);
    // Status bars take the pure accent, which is why GetStatusBarPaneTextColor picks its text by
    // the accent's channels.
    Rebuild(BrushStatusBar, AccentColor);
    Rebuild(BrushPanel, PanelBackColor);
    Rebuild(BrushGridSelectionFocused, MenuSelectionColor);
    Rebuild(BrushGridSelection, MenuSelectionColorLight);
    Rebuild(BrushFace, G.ColorBarFace);
    // The dialog brush follows the toolbar colour, as in the VS2010 refresh; left at the VS2010
    // blue-grey, the dark style's light text would sit on a light dialog.
    Rebuild(BrushDialogBackground, ColorToolBarGradientLight);

    // Base.
    Rebuild(BarShadowBrush, AreaColor);
    ShadowColorActive = AccentColor;

    // Two dots per 4 x 4 cell: the 0-bits at (0, 0) and (2, 2) take the DC's text colour.
    static const WORD pattern[4] = {0x70, 0xF0, 0xD0, 0xF0};
    // A monochrome pattern brush takes its two colours from the DC at drawing time, so
    // OnDrawBarGripper has to set the text and background colours. The bitmap may go out of scope
    // here, since deleting it does not affect the brushes made from it.
    CBitmap bmp;
    bmp.CreateBitmap(4, 4, 1, 1, pattern);
    BrushGripperHorz.DeleteObject();
    BrushGripperHorz.CreatePatternBrush(&bmp);
    BrushGripperVert.DeleteObject();
    BrushGripperVert.CreatePatternBrush(&bmp);
}

// ---- answers ------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetDisabledTextColor()
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetDisabledTextColor();
    return DisabledTextColor;
}

// Gives the same colour twice, as clrLine for lines and as a brush for fills. The reference is to
// a theme member, so the caller must not delete the brush.
CBrush& CQVTPVisualManagerVS2012::GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetAreaLineColors(pWnd, clrLine);
    clrLine = AreaColor;
    return BarShadowBrush;
}
