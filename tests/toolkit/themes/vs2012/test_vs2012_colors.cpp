// The VS2012 look's colour table per style for the default accent, the low-colour stop, the
// accent choice and the station's start-up order (style first, then the default theme).
#include "theme_fixture.h"

#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;

COLORREF BrushColor(CBrush& br)
{
    LOGBRUSH lb = {};
    if (br.GetSafeHandle() == NULL || !br.GetLogBrush(&lb))
        return (COLORREF)-2;
    return lb.lbColor;
}

// The statics are process-wide: every test leaves them as the program started.
class VS2012Colors : public ThemeTest
{
protected:
    void TearDown() override
    {
        VS2012::Style = 0;
        VS2012::AccentChoice = 0;
        VS2012::AccentColor = RGB(0, 122, 204);
        ThemeTest::TearDown();
    }
};
} // namespace

TEST_F(VS2012Colors, BarColoursPerStyle)
{
    struct
    {
        int style;
        COLORREF face, text, shadow, hilite, dkShadow, light;
    } cases[] = {
        {0, 0xF2EFEF, 0x1E1E1E, 0xDBCECC, 0xFFFFFF, 0xA5A4A2, 0xFEFEFE},
        {1, 0x302D2D, 0xF1F1F1, 0x787878, 0x686868, 0xBEBEBE, 0x5A5A5A},
        {2, 0xE9DBD6, 0x3E291B, 0xCBC3BE, 0xFFFFFF, 0xA29185, 0xF8F3F1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        VS2012::Style = c.style;
        VS2012 theme;
        const CQVTPGlobalData& g = qvtpGlobalData;
        EXPECT_EQ(g.ColorBarFace, c.face);
        EXPECT_EQ(g.ColorBarText, c.text);
        EXPECT_EQ(g.ColorBarShadow, c.shadow);
        EXPECT_EQ(g.ColorBarHilite, c.hilite);
        EXPECT_EQ(g.ColorBarDkShadow, c.dkShadow);
        EXPECT_EQ(g.ColorBarLight, c.light);
        EXPECT_EQ(BrushColor(qvtpGlobalData.BrushBarFace), c.face);
    }
}

// Rows of the accent computation whose values follow from the bar colours and the accent
// 0xCC7A00 by hand (ScaleColor truncates per channel and caps at 255).
TEST_F(VS2012Colors, AccentRowsPerStyle)
{
    const COLORREF A = 0xCC7A00;
    struct Row
    {
        const char* name;
        COLORREF VS2012::*member; // or null for a lower-layer value read below
        COLORREF light, dark, blue;
    };
    const Row rows[] = {
        {"soft accent", &VS2012::SoftAccentColor, 0xFFAA00, 0x995B00, 0xFFAA00},
        {"hot accent", &VS2012::HotAccentColor, 0xEA8C00, 0xAD6700, 0xEA8C00},
        {"strong accent", &VS2012::StrongAccentColor, 0x995B00, 0xFFAA00, 0x995B00},
        {"disabled text", &VS2012::DisabledTextColor, 0xA5A4A2, 0x787878, 0xA29185},
        {"gripper back", &VS2012::GripperBackColor, 0xF2EFEF, 0x302D2D, 0xE9DBD6},
        {"active auto-hide", &VS2012::ActiveAutoHideButtonColor, 0x995B00, 0xFFAA00, 0x995B00},
        {"auto-hide", &VS2012::AutoHideButtonColor, 0xDBCECC, 0x5A5A5A, (COLORREF)-3},
        {"separator line", &VS2012::SeparatorLineColor, 0x1E1E1E, 0xF1F1F1, 0x3E291B},
        {"bar face copy", &VS2012::BarFaceCopy, 0xF2EFEF, 0x302D2D, 0xE9DBD6},
        // Light: the accent has a channel at 0x80 or less, so the pressed text is the highlight.
        {"pressed text", &VS2012::PressedTextColor, 0xFFFFFF, 0xF1F1F1, 0x3E291B},
        {"ribbon category", &VS2012::RibbonCategoryColor, 0xF2EFEF, 0x302D2D, 0xE9DBD6},
        {"control back (blue)", &VS2012::ControlBackColor, (COLORREF)-3, (COLORREF)-3, 0xFFFFFF},
        {"panel back (light)", &VS2012::PanelBackColor, 0xF2EFEF, (COLORREF)-3, (COLORREF)-3},
        {"caption text", &VS2012::CaptionTextColor, 0x1E1E1E, 0xF1F1F1, 0x3E291B},
        {"inactive caption text", &VS2012::InactiveCaptionTextColor, 0xA5A4A2, 0xBEBEBE, 0xA29185},
        {"area (dark: light)", &VS2012::AreaColor, (COLORREF)-3, 0x5A5A5A, (COLORREF)-3},
        {"grid caption", &VS2012::GridCaptionColor, 0xF2EFEF, 0x302D2D, (COLORREF)-3},
        {"drop button hot", &VS2012::DropButtonHotColor, 0xF2EFEF, 0x302D2D, 0xE9DBD6},
    };
    for (int style = 0; style < 3; style++)
    {
        SCOPED_TRACE(style);
        VS2012::Style = style;
        VS2012 theme;
        for (const Row& r : rows)
        {
            const COLORREF want = style == 0 ? r.light : style == 1 ? r.dark : r.blue;
            if (want != (COLORREF)-3)
            {
                EXPECT_EQ(theme.*r.member, want) << r.name;
            }
        }

        // Lower layers' members by role.
        struct
        {
            const char* name;
            COLORREF actual, light, dark, blue;
        } roles[] = {
            {"hot fill", theme.ColorHighlight, 0xFEFEFE, (COLORREF)-3, 0xD0F0FF},
            {"pressed fill", theme.ColorHighlightPressed, A, A, 0xA6E8FF},
            {"checked fill", theme.ColorHighlightChecked, 0xF2EFEF, 0x302D2D, 0xA6E8FF},
            {"popup hot fill", theme.GetBarGradientLightColor(), 0xFAF9F8, 0x343333, 0xD0F0FF},
            {"first gradient pair", theme.ColorHighlightGradientLight, 0xFFFFFF, 0x686868, 0xD0F0FF},
            {"second gradient pair", theme.ColorHighlightDnGradientDark, A, A, 0xA6E8FF},
            {"menu background", theme.ColorMenuLight, 0xECE8E7, 0x1B1B1B, 0xECD7D0},
            {"menu face", theme.ColorPopupMenuGradientLight, 0xFEFEFE, 0x5A5A5A, 0xEEECE9},
            {"light face", theme.ColorLightFace, 0xFEFEFE, 0x5A5A5A, 0xEEECE9},
            {"pressed border", theme.ColorAltButtonBorder, A, A, 0x65C3E5},
            {"accent pair, third", theme.ColorDockingCaptionActiveLower, A, A, 0xD0F0FF},
            {"hot border", theme.ColorMenuItemBorder, 0xFEFEFE, (COLORREF)-3, 0x65C3E5},
            {"menu border", theme.ColorMenuBorder, 0xDBCECC, (COLORREF)-3, 0xB7A79B},
            {"gripper dot", theme.ColorGripperDot, 0x5D5B5A, 0x5D5B5A, 0x4A4646},
            {"menu image frame", theme.ColorMenuImageFrame, 0xDBCECC, 0x302D2D, 0xCBC3BE},
            {"line colour", theme.ColorLine, 0xDBCECC, 0x787878, 0xCBC3BE},
            {"toolbar colour", theme.ColorToolBarGradientVertDark, 0xF2EFEF, 0x302D2D, 0xE9DBD6},
            {"disabled image", theme.GetToolbarDisabledColor(), 0xFFFFFF, 0x686868, 0xFFFFFF},
            {"planner today", theme.ColorPlannerTodayFill, A, A, A},
            {"planner frame", theme.ColorPlannerTodayLine, 0x995B00, 0xFFAA00, 0x995B00},
            {"dark menu selection", theme.MenuSelectionColor, (COLORREF)-3, 0x995B00, (COLORREF)-3},
            {"dark menu selection text", theme.MenuSelectionTextColor, (COLORREF)-3, 0xDADADA, (COLORREF)-3},
            {"dark menu selection light", theme.MenuSelectionColorLight, (COLORREF)-3, 0x5A5A5A, (COLORREF)-3},
            {"shadow colour (active)", theme.GetShadowColor(TRUE), A, A, A},
            {"planner working", theme.GetPlannerWorkingHoursColor(), 0xF2EFEF, 0x302D2D, 0xE9DBD6},
        };
        for (const auto& r : roles)
        {
            const COLORREF want = style == 0 ? r.light : style == 1 ? r.dark : r.blue;
            if (want != (COLORREF)-3)
            {
                EXPECT_EQ(r.actual, want) << r.name;
            }
        }
        EXPECT_TRUE(theme.IsFlatGradientLook());
        EXPECT_DOUBLE_EQ(theme.GetSpareMetric(), style == 1 ? 1.1 : 0.8);
        EXPECT_EQ(theme.IsDarkTheme(), style == 1);

        // Brushes rebuilt from those colours.
        struct
        {
            const char* name;
            CBrush& brush;
            COLORREF want;
        } brushes[] = {
            {"accent", theme.AccentBrush, A},
            {"soft accent", theme.SoftAccentBrush, theme.SoftAccentColor},
            {"hot accent", theme.HotAccentBrush, theme.HotAccentColor},
            {"control back", theme.ControlBackBrush, theme.ControlBackColor},
            {"status bar", theme.BrushStatusBar, A},
            {"pressed", theme.BrushHighlightPressed, style == 2 ? (COLORREF)0xA6E8FF : A},
            {"menu", theme.BrushMenuLight, style == 0 ? (COLORREF)0xECE8E7 : style == 1 ? (COLORREF)0x1B1B1B : (COLORREF)0xEEECE9},
            {"Office XP face", theme.BrushBarBackground, style == 0 ? (COLORREF)0xF2EFEF : style == 1 ? (COLORREF)0x302D2D : (COLORREF)0xE9DBD6},
            {"main background", theme.BrushMainBackground, style == 2 ? (COLORREF)0x563A29 : theme.AutoHideButtonColor},
            {"area", theme.BarShadowBrush, theme.AreaColor},
            {"dialog", theme.GetDlgBackBrush(NULL), style == 0 ? (COLORREF)0xF2EFEF : style == 1 ? (COLORREF)0x302D2D : (COLORREF)0xE9DBD6},
        };
        for (const auto& b : brushes)
            EXPECT_EQ(BrushColor(b.brush), b.want) << b.name;
        // No frame accent set: the border brush has no handle.
        EXPECT_EQ(theme.BorderBrush.GetSafeHandle(), (HGDIOBJ)NULL);
    }
}

// Light menu selection comes from the accent's lightness; IsColorDark picks its text.
TEST_F(VS2012Colors, LightMenuSelectionTextFollowsItsFill)
{
    VS2012::Style = 0;
    VS2012 theme;
    // Lightness 0.87 and 0.95 of a blue are pale: the bar text reads on them.
    EXPECT_EQ(theme.MenuSelectionTextColor, (COLORREF)0x1E1E1E);
    EXPECT_EQ(theme.MenuSelectionTextColorLight, (COLORREF)0x1E1E1E);
    EXPECT_GT(GetBValue(theme.MenuSelectionColor), 200);
}

// A low-colour display stops the refresh after the VS2010 one: the dark face is not written
// and none of the own colours is computed.
TEST_F(VS2012Colors, EightBitsStopAfterTheInheritedRefresh)
{
    VS2012::Style = 0;
    VS2012 theme; // the constructor reads the screen depth again: lower it afterwards
    const COLORREF controlBack = BrushColor(theme.ControlBackBrush);

    qvtpGlobalData.BitsPerPixel = 8;
    VS2012::Style = 1;
    theme.OnUpdateSystemColors();
    // The VS2010 low-colour bar colours: the plain system colours.
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW));
    // The light values stay: nothing of the dark column was computed.
    EXPECT_EQ(theme.SoftAccentColor, (COLORREF)0xFFAA00);
    EXPECT_EQ(theme.PressedTextColor, (COLORREF)0xFFFFFF);
    EXPECT_EQ(BrushColor(theme.ControlBackBrush), controlBack);
    EXPECT_DOUBLE_EQ(theme.GetSpareMetric(), 0.8);
    EXPECT_EQ(theme.GetDisabledTextColor(), theme.CQVTPVisualManager::GetDisabledTextColor());
}

// The accent choice is applied before the first refresh, so the new theme paints the
// chosen accent at once (choice 2 is green, RGB 51, 153, 51).
TEST_F(VS2012Colors, AccentChoiceShowsAtOnce)
{
    VS2012::AccentChoice = 2;
    VS2012 theme;
    EXPECT_EQ(VS2012::AccentColor, RGB(51, 153, 51));
    EXPECT_EQ(BrushColor(theme.AccentBrush), RGB(51, 153, 51));
    EXPECT_EQ(theme.SoftAccentColor, RGB(71, 214, 71));
    EXPECT_EQ(theme.ColorHighlightPressed, RGB(51, 153, 51));

    // -1 keeps whatever accent is set.
    VS2012::AccentChoice = -1;
    VS2012::AccentColor = RGB(10, 20, 30);
    VS2012 kept;
    EXPECT_EQ(BrushColor(kept.AccentBrush), RGB(10, 20, 30));

    struct
    {
        int choice;
        COLORREF clr;
    } table[] = {{1, RGB(160, 80, 0)},   {3, RGB(137, 164, 48)}, {4, RGB(216, 0, 115)},
                 {5, RGB(240, 150, 9)},  {6, RGB(230, 113, 184)}, {7, RGB(162, 0, 255)},
                 {8, RGB(229, 20, 0)},   {9, RGB(0, 171, 169)},  {0, RGB(0, 122, 204)},
                 {10, RGB(0, 122, 204)}, {-5, RGB(0, 122, 204)}};
    for (const auto& t : table)
        EXPECT_EQ(VS2012::AccentColorFromChoice(t.choice), t.clr) << t.choice;
}

// The station: SetStyle(1) first (the instance is then an auto-created base theme, only the
// style changes), then SetDefaultManager(VS2012), which deletes that base theme.
TEST_F(VS2012Colors, StartUpOrderAndStyleSwitch)
{
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager::SetDefaultManager(NULL);
    const COLORREF faceBefore = qvtpGlobalData.ColorBarFace;

    VS2012::SetStyle(1);
    EXPECT_EQ(VS2012::Style, 1);
    CQVTPVisualManager* pBase = CQVTPVisualManager::qvtpVisualManager;
    ASSERT_NE(pBase, nullptr);
    EXPECT_FALSE(pBase->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012)));
    EXPECT_TRUE(pBase->IsAutoCreated);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, faceBefore);

    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManagerVS2012)));
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, (COLORREF)0x302D2D);
    EXPECT_TRUE(pTheme->IsDarkTheme());

    // On an installed VS2012 the switch refreshes at once, on the same object.
    VS2012::SetStyle(2);
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, pTheme);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, (COLORREF)0xE9DBD6);
    EXPECT_EQ(BrushColor(qvtpGlobalData.BrushBarFace), (COLORREF)0xE9DBD6);
    EXPECT_FALSE(pTheme->IsDarkTheme());
}

// The refresh colours glyph state 5 with the accent (state 3 white); the destructor gives
// the states their own colours back.
TEST_F(VS2012Colors, DestructorRestoresTheGlyphColours)
{
    auto count = [](int nState, COLORREF clr) {
        Canvas c(16, 16, 0xFF123456);
        CQVTPMenuGlyphs::DrawCentered(c.pdc(), CQVTPMenuGlyphs::IdArrowDownLarge, CRect(0, 0, 16, 16), nState);
        int n = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                n += c.Color(x, y) == clr;
        return n;
    };
    {
        VS2012 theme;
        EXPECT_GT(count(5, 0xCC7A00), 0);
        EXPECT_GT(count(0, RGB(113, 113, 113)), 0);
    }
    EXPECT_EQ(count(5, 0xCC7A00), 0);
    EXPECT_EQ(count(0, RGB(113, 113, 113)), 0);
}
