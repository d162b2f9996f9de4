// The Office 2003 theme: the scheme detection through the fake visual-style binding and the
// colours each scheme derives.
#include "chain_fixture.h"

#include <algorithm>

#include "QVTPDrawManager.h"
#include "QVTPGridColors.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPPopupMenu.h"
#include "canvas.h"
#include "fake_uxtheme.h"

namespace
{
// Installs the fake visual-style binding around each test. Freshly installed it answers as the
// blue scheme: VistaBlueUsesTheFixedColours sets neither file nor colour and still asserts scheme
// 1. Tests that need another scheme must change the fake before they construct a theme.
class Office2003 : public ChainTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the fake binding exists only
        // inside the base fixture's lifetime. Keep the two methods mirrored when adding steps.
        ChainTest::SetUp();
        fakeux::Install();
    }
    void TearDown() override
    {
        fakeux::Remove();
        ChainTest::TearDown();
    }
};

// One pair of answers from the fake binding and the WindowsScheme value a theme built under them
// must report.
struct SchemeCase
{
    const wchar_t* file;
    const wchar_t* color;
    int scheme;
};
} // namespace

TEST_F(Office2003, SchemeDetection)
{
    // File and colour name count together: normalcolor gives 1 with luna but 0 with royale. A
    // style that matches no known pair gives 0, which differs from the -1 reported below when
    // there is no style.
    const SchemeCase cases[] = {
        {L"luna.msstyles", L"normalcolor", 1},
        {L"luna.msstyles", L"homestead", 2},
        {L"luna.msstyles", L"metallic", 3},
        {L"royale.msstyles", L"normalcolor", 0},
        {L"luna.msstyles", L"other", 0},
    };
    for (const SchemeCase& c : cases)
    {
        // The theme reads the binding while it is constructed, so both fields must be set first.
        // The fake's state is shared between passes, which is why each pass writes both fields.
        fakeux::S().file = c.file;
        fakeux::S().color = c.color;
        CQVTPVisualManager2003 theme(TRUE);
        EXPECT_EQ(theme.WindowsScheme, c.scheme) << (const char*)CStringA(c.color);
        // Scheme 0 is the boundary: a visual style is active, yet the theme does not use scheme
        // colours.
        EXPECT_EQ(theme.UseSchemeColors, c.scheme >= 1) << (const char*)CStringA(c.color);
    }
    fakeux::InstallClassic();
    CQVTPVisualManager2003 classic(TRUE);
    EXPECT_EQ(classic.WindowsScheme, -1) << "no visual style";
    EXPECT_FALSE(classic.UseSchemeColors);
    // As a COLORREF, -1 is 0xFFFFFFFF. RGB() leaves the high byte zero, so this marker cannot be
    // mistaken for a real colour.
    EXPECT_EQ(classic.ColorHighlightMenuItem, (COLORREF)-1);
}

TEST_F(Office2003, VistaBlueUsesTheFixedColours)
{
    // The platform flag and the system colours are inputs to the constructor; setting them after
    // the theme exists would need a call to OnUpdateSystemColors to take effect.
    qvtpGlobalData.IsVistaPlus = TRUE;
    fakeux::S().sysColors[COLOR_MENUHILIGHT] = RGB(100, 100, 100);
    fakeux::S().sysColors[COLOR_WINDOW] = RGB(200, 200, 200);
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_EQ(theme.WindowsScheme, 1);
    EXPECT_EQ(theme.ColorCustomizeButtonGradientDark, RGB(7, 57, 142));
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, RGB(7, 57, 142)) << "the global dark shadow follows";
    EXPECT_EQ(theme.ColorPlannerTodayFill, RGB(249, 203, 95));
    EXPECT_EQ(theme.ColorPlannerTodayLine, RGB(187, 85, 3));
    // Grey base and window: the mix keeps the window's value, 200 per channel.
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(200, 200, 200));
    // 200 x 130 / 100 = 260, which is over a channel's limit of 255.
    EXPECT_EQ(qvtpGlobalData.ColorBarHilite, RGB(255, 255, 255)) << "130 % capped";
    // The theme's accent hints play no part on the Vista blue scheme.
    const COLORREF before = theme.ColorHighlightMenuItem;
    // The hint is added after construction and followed by an explicit refresh, so the theme gets
    // a chance to pick it up. An unchanged highlight then shows that this scheme ignores it.
    fakeux::S().colors[std::make_tuple(std::wstring(L"BUTTON"), 1, 0, 3823)] = RGB(1, 200, 3);
    theme.OnUpdateSystemColors();
    EXPECT_EQ(theme.ColorHighlightMenuItem, before);
    EXPECT_EQ(theme.ColorHighlightDnGradientDark, theme.ColorHighlightGradientDark);
    EXPECT_EQ(theme.ColorHighlightCheckedGradientLight, theme.ColorHighlightGradientDark);
}

TEST_F(Office2003, SilverKeepsTheSeventyPercentShadow)
{
    fakeux::S().color = L"metallic";
    fakeux::S().sysColors[COLOR_WINDOW] = RGB(200, 200, 200);
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_EQ(theme.WindowsScheme, 3);
    // Read after the theme is built, because construction rewrites the bar colours in
    // qvtpGlobalData. Taking the face from there keeps the check independent of how the face
    // itself is mixed.
    const COLORREF face = qvtpGlobalData.ColorBarFace;
    // Integer arithmetic that multiplies before dividing, so each channel is cut down to a whole
    // number: 201 x 70 / 100 = 140. Dividing first would give 0.
    EXPECT_EQ(qvtpGlobalData.ColorBarShadow,
              RGB(GetRValue(face) * 70 / 100, GetGValue(face) * 70 / 100, GetBValue(face) * 70 / 100));
}

TEST_F(Office2003, BasicModeTakesPlainColours)
{
    fakeux::InstallClassic();
    // The colour depth has to be lowered before the constructor runs, as the theme chooses between
    // its full-colour and plain sets there.
    qvtpGlobalData.BitsPerPixel = 8;
    CQVTPVisualManager2003 theme(TRUE);
    EXPECT_EQ(theme.ColorToolbarDisabled, qvtpGlobalData.ColorBtnHilite);
    EXPECT_EQ(theme.ColorTaskPaneGradientDark, qvtpGlobalData.ColorBarWindow);
    EXPECT_EQ(theme.ColorTaskPaneGroupBorder, qvtpGlobalData.ColorBtnShadow);
    // The bar set is the system's button colours again.
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(qvtpGlobalData.ColorBarShadow, ::GetSysColor(COLOR_BTNSHADOW));
}

// Low colour has no bar gradients: both ends are the system's 3-D light colour, in a fresh
// theme and in one whose last refresh was in full colour.
TEST_F(Office2003, BasicModeFlattensBarGradients)
{
    fakeux::InstallClassic();
    // Built before the depth is lowered, so it has been through a different refresh from the fresh
    // theme. Four of its gradient fields then get RGB(1, 2, 3), which would survive if
    // OnUpdateSystemColors skipped one of them.
    CQVTPVisualManager2003 refreshed(TRUE);
    // What a full-colour refresh may leave (a style's colours in a derived look).
    refreshed.ColorToolBarGradientDark = refreshed.ColorBarGradientDark = RGB(1, 2, 3);
    refreshed.ColorToolBarGradientVertDark = refreshed.ColorToolBarGradientVertLight = RGB(1, 2, 3);
    qvtpGlobalData.BitsPerPixel = 8;
    // This refresh must come after the change of depth; it is what moves an existing theme to the
    // flat colours.
    refreshed.OnUpdateSystemColors();
    CQVTPVisualManager2003 fresh(TRUE);
    // Both themes are held to the same six values, so the result may not depend on what the fields
    // held before.
    for (const CQVTPVisualManager2003* theme : {&refreshed, &fresh})
    {
        const char* name = theme == &fresh ? "fresh" : "refreshed";
        EXPECT_EQ(theme->ColorToolBarGradientDark, ::GetSysColor(COLOR_3DLIGHT)) << name;
        EXPECT_EQ(theme->ColorToolBarGradientLight, ::GetSysColor(COLOR_3DLIGHT)) << name;
        EXPECT_EQ(theme->ColorBarGradientDark, ::GetSysColor(COLOR_3DLIGHT)) << name;
        EXPECT_EQ(theme->ColorBarGradientLight, ::GetSysColor(COLOR_3DLIGHT)) << name;
        EXPECT_EQ(theme->ColorToolBarGradientVertDark, ::GetSysColor(COLOR_3DLIGHT)) << name;
        EXPECT_EQ(theme->ColorToolBarGradientVertLight, ::GetSysColor(COLOR_3DLIGHT)) << name;
    }
}

TEST_F(Office2003, AdjustedPlannerColour)
{
    CQVTPVisualManager2003 theme(TRUE);
    // White comes back as the button face colour rather than as white darkened to 95 %.
    EXPECT_EQ(theme.GetAdjustedPlannerColor(RGB(255, 255, 255)), qvtpGlobalData.ColorBtnFace);
    // Pure red (saturation 1): hue 0 stays 0, lightness 0.5 * 0.95 -> (242, 0, 0).
    EXPECT_EQ(theme.GetAdjustedPlannerColor(RGB(255, 0, 0)), RGB(242, 0, 0));
    // TRUE scales to 85 % and FALSE to 95 %. The channels 200, 100 and 20 give whole numbers in
    // both cases (170, 85, 17 and 190, 95, 19), so rounding cannot blur the check.
    EXPECT_EQ(CQVTPVisualManager2003::ScalePlannerColor(RGB(200, 100, 20), TRUE), RGB(170, 85, 17));
    EXPECT_EQ(CQVTPVisualManager2003::ScalePlannerColor(RGB(200, 100, 20), FALSE), RGB(190, 95, 19));
}

TEST_F(Office2003, MenuImageColumnFollowsTheMenuImageSize)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_TRUE(theme.IsFullColorMode());
    // The margin enters the widths worked out below, so the test stops here if it is not 3.
    ASSERT_EQ(theme.GetMenuImageMargin(), 3);
    // The sizes are set on the class, not on one toolbar, so they would carry over into later
    // tests. Both drawings are made before the sizes are reset, and no fatal assertion stands in
    // between that could skip the reset.
    CQVTPToolBar::SetMenuSizes(CSize(31, 30), CSize(24, 24));
    // A menu item's image column from x 5: 4 .. 5 + 24 + 2 x 3 + 2 = 37 (exclusive).
    Canvas column(60, 10, 0x00123456);
    theme.OnDrawMenuImageRectBorder(column.pdc(), CRect(5, 0, 60, 10));
    // A command-list row: its image column 0 .. 24 + 3 + 2 = 29 (exclusive), the rest light.
    Canvas row(60, 10, 0x00123456);
    theme.OnFillCheckedButtonBackground(row.pdc(), CRect(0, 0, 60, 10), FALSE);
    CQVTPToolBar::SetMenuSizes(CSize(-1, -1), CSize(-1, -1));
    const COLORREF blank = RGB(0x12, 0x34, 0x56);
    // The edges are tested in pairs: 3 and 4 on the left, 36 and 37 on the right. A column one
    // pixel too wide or too narrow fails one of them.
    EXPECT_EQ(column.Color(3, 5), blank);
    EXPECT_NE(column.Color(4, 5), blank);
    EXPECT_NE(column.Color(36, 5), blank);
    EXPECT_EQ(column.Color(37, 5), blank);
    // Column 28 is the last of the image column and 29 the first of the light area, from 24 + 3 +
    // 2 = 29.
    EXPECT_NE(row.Color(28, 5), theme.ColorMenuLight);
    EXPECT_EQ(row.Color(29, 5), theme.ColorMenuLight);
}

TEST_F(Office2003, DroppedMenuButtonTakesADarkerToolbarGradient)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_TRUE(theme.IsFullColorMode());
    // The darker gradient belongs to a button whose menu is down, so the button has to stay open
    // through the fill and is closed only once the canvas is painted.
    DroppedMenuButton dropped;
    ASSERT_TRUE(dropped.Open());
    Canvas canvas(40, 40, 0x00123456);
    theme.OnFillButtonInterior(canvas.pdc(), &dropped.button, CRect(0, 0, 20, 20), 2);
    dropped.Close();

    // 101 % (with a visual style's scheme colours) or 120 % of the toolbar's dark end at the
    // bottom, 110 % of its light end at the top; the face runs 4 pixels on towards the menu
    // (rows 1 .. 22).
    const COLORREF bottom =
        CQVTPDrawManager::ScaleColor(theme.ColorToolBarGradientDark, theme.UseSchemeColors ? 101 : 120);
    const COLORREF top = CQVTPDrawManager::ScaleColor(theme.ColorToolBarGradientLight, 110);
    ASSERT_NE(bottom, top);
    // The first and last rows lie within one step of the 22-row gradient of their end colour.
    const int step = (std::max({abs(GetRValue(top) - GetRValue(bottom)), abs(GetGValue(top) - GetGValue(bottom)),
                                abs(GetBValue(top) - GetBValue(bottom))}) + 21) / 22 + 1;
    // The allowed step is the largest channel difference divided by 22 and rounded up, plus one
    // for rounding in the gradient. With a difference of 100: (100 + 21) / 22 = 5, plus 1 gives 6.
    auto alike = [step](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) <= step && abs(GetGValue(a) - GetGValue(b)) <= step &&
               abs(GetBValue(a) - GetBValue(b)) <= step;
    };
    EXPECT_LT(step, 8) << "the two ends differ enough to tell the direction";
    // Without this, both end colours could lie within the tolerance of each other, and a gradient
    // running the wrong way would pass the two checks below.
    EXPECT_FALSE(alike(top, bottom));
    EXPECT_TRUE(alike(canvas.Color(10, 1), top)) << std::hex << canvas.Color(10, 1) << " " << top;
    // Row 22 lies below the rectangle's bottom of 20, so this also proves that the face is
    // extended downwards.
    EXPECT_TRUE(alike(canvas.Color(10, 22), bottom)) << std::hex << canvas.Color(10, 22) << " " << bottom;
}

TEST_F(Office2003, APlannersOwnBackgroundColourComesBeforeTheTheme)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_TRUE(theme.IsFullColorMode());
    CQVTPPlannerManagerCtrl planner;
    CQVTPPlannerViewDay view(&planner);
    // Pure red: the adjusted colour of the hours outside work is (242, 0, 0) (see above); hour
    // lines are 85 % of the colour at a full hour: (216, 0, 0) and (205, 0, 0).
    const COLORREF red = RGB(255, 0, 0);
    // The first row's expectations are computed from the theme, so the table has to come after the
    // theme's construction. The red row uses literal values and so checks the arithmetic
    // independently.
    struct
    {
        const char* name;
        COLORREF own;
        COLORREF working, other, lineOther, lineWorking;
    } cases[] = {
        {"no colour of its own: the light menu colour", 0xFF000000, theme.ColorMenuLight,
         theme.GetAdjustedPlannerColor(theme.ColorMenuLight), CQVTPDrawManager::ScaleColor(theme.ColorMenuLight, 85),
         CQVTPDrawManager::ScaleColor(theme.GetAdjustedPlannerColor(theme.ColorMenuLight), 85)},
        {"its own red", red, red, RGB(242, 0, 0), RGB(216, 0, 0), RGB(205, 0, 0)},
    };
    for (const auto& c : cases)
    {
        // The view is created once and the planner's colour changes under it, so the second pass
        // also shows that the theme uses the planner's current colour.
        planner.SetBackgroundColor(c.own);
        EXPECT_EQ(theme.GetPlannerViewColor(&view), c.working) << c.name;
        Canvas canvas(20, 10, 0x00123456);
        // The two kinds of hours share one canvas: working hours on columns 0 to 9, the others on
        // 10 to 19, each sampled at its middle.
        theme.OnFillPlannerBackground(canvas.pdc(), &view, CRect(0, 0, 10, 10), TRUE);
        theme.OnFillPlannerBackground(canvas.pdc(), &view, CRect(10, 0, 20, 10), FALSE);
        EXPECT_EQ(canvas.Color(5, 5), c.working) << c.name;
        EXPECT_EQ(canvas.Color(15, 5), c.other) << c.name;
        // The line shades are crossed with the fills. FALSE takes 85 % of the working colour, 255
        // -> 216, and TRUE takes 85 % of the adjusted one, 242 -> 205, so a line stands out less
        // from the other hours' fill than a plain reading suggests.
        EXPECT_EQ(theme.GetPlannerHourLineColor(&view, FALSE, TRUE), c.lineOther) << c.name;
        EXPECT_EQ(theme.GetPlannerHourLineColor(&view, TRUE, TRUE), c.lineWorking) << c.name;
    }
}

namespace
{
// The same colour in two byte orders: the canvas fill has red above green and blue, while a
// COLORREF keeps red in the lowest byte. Pixels read through Color() are compared with the second
// constant.
const DWORD kBlank2003 = 0xFF123456;
const COLORREF kBlankColor2003 = RGB(0x12, 0x34, 0x56);
} // namespace

TEST_F(Office2003, GripperDots)
{
    CQVTPVisualManager2003 theme(TRUE);
    Canvas canvas(24, 10, kBlank2003);
    // Length 24: (24 - 4) / 4 = 5 dots, the first at (0 + 4) / 2 = 2, then every 4 pixels,
    // on the last 4 rows (6..9), one row in: the lying gripper of a vertical bar.
    theme.OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 24, 10), FALSE, NULL);
    // Counts runs of dot colour by their left edges, so a dot on columns 2 and 3 counts once. The
    // x > 0 test keeps the read inside the canvas and still counts a run that starts at column 0.
    int nDots = 0;
    for (int x = 0; x < 24; x++)
    {
        const BOOL bDot = canvas.Color(x, 7) == theme.ColorGripperDot;
        const BOOL bPrev = x > 0 && canvas.Color(x - 1, 7) == theme.ColorGripperDot;
        nDots += bDot && !bPrev;
    }
    EXPECT_EQ(nDots, 5);
    EXPECT_EQ(canvas.Color(2, 7), theme.ColorGripperDot);
    // The fifth dot starts at 2 + 4 x 4 = 18, and row 8 is the second row of that two-pixel dot.
    EXPECT_EQ(canvas.Color(18, 8), theme.ColorGripperDot);
    EXPECT_EQ(canvas.Color(4, 8), qvtpGlobalData.ColorBtnHilite) << "the shadow dot one pixel right and down";
    EXPECT_EQ(canvas.Color(2, 5), kBlankColor2003);
    // Too short for a dot.
    Canvas small(7, 10, kBlank2003);
    // (7 - 4) / 4 = 0 dots; a length of 8 would be the first to give one.
    theme.OnDrawBarGripper(small.pdc(), CRect(0, 0, 7, 10), FALSE, NULL);
    for (int x = 0; x < 7; x++)
        EXPECT_EQ(small.Color(x, 7), kBlankColor2003);
    // A horizontal bar: a column of dots in the last 4 columns; height 26 -> 5 dots from y 3.
    Canvas column(8, 26, kBlank2003);
    theme.OnDrawBarGripper(column.pdc(), CRect(0, 0, 8, 26), TRUE, NULL);
    // (26 - 4) / 4 = 5 dots with 2 pixels left over, so the first is at (2 + 4) / 2 = 3 and the
    // last at 3 + 4 x 4 = 19. A sixth would be at 23, which must stay blank, as must column 2
    // outside the strip.
    EXPECT_EQ(column.Color(5, 3), theme.ColorGripperDot);
    EXPECT_EQ(column.Color(5, 19), theme.ColorGripperDot);
    EXPECT_EQ(column.Color(5, 23), kBlankColor2003);
    EXPECT_EQ(column.Color(2, 3), kBlankColor2003);
}

// The outlook splitter: ten square dots of side (h - 3) / 2, h - 3 apart, centred, each a
// dot over its highlight shadow one pixel right and down, whatever the width.
TEST_F(Office2003, OutlookSplitterShowsTenDots)
{
    CQVTPVisualManager2003 theme(TRUE);
    struct Case
    {
        int width, height;
        int firstX, side;
    } cases[] = {
        // h 9: side 3, step 6, ten steps 60 wide from 100 - 30 = 70.
        {200, 9, 70, 3},
        // h 11: side 4, step 8, ten steps 80 wide from 150 - 40 = 110.
        {300, 11, 110, 4},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(c.width, c.height, kBlank2003);
        theme.OnDrawOutlookBarSplitter(canvas.pdc(), CRect(0, 0, c.width, c.height));
        const int step = c.height - 3;
        int nDots = 0;
        for (int x = 0; x < c.width; x++)
        {
            // Row 2 is the top row of the dots at both heights. The highlights start one row
            // lower, so they cannot break or lengthen a run here.
            const BOOL bDot = canvas.Color(x, 2) == theme.ColorGripperDot;
            const BOOL bPrev = x > 0 && canvas.Color(x - 1, 2) == theme.ColorGripperDot;
            nDots += bDot && !bPrev;
        }
        EXPECT_EQ(nDots, 10) << "height " << c.height;
        const int lastX = c.firstX + 9 * step;
        EXPECT_EQ(canvas.Color(c.firstX, 2), theme.ColorGripperDot) << "height " << c.height;
        EXPECT_NE(canvas.Color(c.firstX - 1, 2), theme.ColorGripperDot) << "height " << c.height;
        // The bottom right pixel of the last dot. At height 9: lastX = 70 + 9 x 6 = 124, so the
        // dot ends at (126, 4) and its highlight shows at (127, 5). At height 11 the pair is (185,
        // 5) and (186, 6).
        EXPECT_EQ(canvas.Color(lastX + c.side - 1, 2 + c.side - 1), theme.ColorGripperDot) << "height " << c.height;
        EXPECT_EQ(canvas.Color(lastX + c.side, 2 + c.side), qvtpGlobalData.ColorBtnHilite)
            << "the highlight one pixel right and down, height " << c.height;
    }
}

TEST_F(Office2003, StyleFourTabIsClippedAtTheStrip)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 4;
    tabs.m_tabs.resize(2);
    tabs.m_nActiveTab = 0;
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    // The strip ends at 30 while the tab drawn below reaches to 40, so the tab must be cut. The
    // canvas is 44 wide to leave room for any drawing past the edge to show.
    tabs.m_rectTabs = CRect(0, 0, 30, 20);
    Canvas canvas(44, 22, kBlank2003);
    theme.OnDrawTab(canvas.pdc(), CRect(5, 0, 40, 20), 0, TRUE, &tabs);
    EXPECT_EQ(canvas.Color(35, 10), kBlankColor2003) << "nothing right of the strip";
    EXPECT_EQ(canvas.Color(30, 10), qvtpGlobalData.ColorBarDkShadow) << "the closing line at the strip's edge";
    EXPECT_NE(canvas.Color(25, 15), kBlankColor2003) << "the tab face inside";
    // The slant rises one column per row from (5, 20), so at row 2 it is near column 23 and column
    // 6 is still outside the tab. At row 15 it is near column 10, which puts (25, 15) well inside.
    EXPECT_EQ(canvas.Color(6, 2), kBlankColor2003) << "left of the 45-degree slant";
    EXPECT_EQ(canvas.Color(5, 20), qvtpGlobalData.ColorBarDkShadow) << "the slant starts at the base";
}

TEST_F(Office2003, BlendedFillIsAGradientWithSchemeColours)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_TRUE(theme.UseSchemeColors);
    Canvas canvas(10, 20, kBlank2003);
    theme.FillBlendedArea(canvas.pdc(), CRect(0, 0, 10, 20), &theme.BrushHighlight);
    // Dark at the bottom, light at the top (the end rows are one band step in).
    auto dist = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
    };
    const COLORREF dark = theme.ColorHighlightGradientDark, light = theme.ColorHighlightGradientLight;
    // The distance is the sum of the three channel differences. A minimum of 40 between the ends
    // keeps the comparison by a factor of four meaningful; with ends 100 apart, a pixel 10 from
    // one and 90 from the other passes, as 10 < 22.
    ASSERT_GT(dist(dark, light), 40);
    EXPECT_LT(dist(canvas.Color(5, 19), dark), dist(canvas.Color(5, 19), light) / 4);
    EXPECT_LT(dist(canvas.Color(5, 0), light), dist(canvas.Color(5, 0), dark) / 4);
    // Without scheme colours: the flat Office XP fill.
    fakeux::InstallClassic();
    CQVTPVisualManager2003 classic(TRUE);
    // Painted over the gradient on the same canvas, so equal colours at top and bottom show that
    // the flat fill covered the whole height.
    classic.FillBlendedArea(canvas.pdc(), CRect(0, 0, 10, 20), &classic.BrushHighlight);
    EXPECT_EQ(canvas.Color(5, 0), classic.ColorHighlight);
    EXPECT_EQ(canvas.Color(5, 19), classic.ColorHighlight);
}

TEST_F(Office2003, GridPreviewColourSet)
{
    CQVTPVisualManager2003 theme(TRUE);
    // Filled with an unlikely colour first, so an entry that the call leaves alone cannot match an
    // expected value by chance.
    COLORREF colors[12];
    for (COLORREF& c : colors)
        c = RGB(1, 2, 3);
    // Pure red: hue 0, saturation 1, lightness 0.5 -> L = 0.85; the third colour at
    // lightness 0.8: (255, 153, 153); 85 % and 95 % of it: (216, 130, 130), (242, 145, 145).
    theme.GetGridPreviewColorSet(NULL, colors, RGB(255, 0, 0));
    // One unit of tolerance allows for rounding on the way through hue, lightness and saturation.
    // Entries 6 and 7 are scaled from the actual entry 2, so they can be compared exactly.
    EXPECT_NEAR(GetRValue(colors[2]), 255, 1);
    EXPECT_NEAR(GetGValue(colors[2]), 153, 1);
    EXPECT_EQ(colors[6], CQVTPDrawManager::ScaleColor(colors[2], 85));
    EXPECT_EQ(colors[7], CQVTPDrawManager::ScaleColor(colors[2], 95));
    EXPECT_EQ(colors[8], qvtpGlobalData.ColorWindowFrame);
    EXPECT_EQ(colors[10], pinned::Hilite);
    EXPECT_EQ(colors[11], pinned::Hilite);
    // The base look's words stay: the window colour as background and text background.
    EXPECT_EQ(colors[0], qvtpGlobalData.ColorWindow);
    EXPECT_EQ(colors[4], qvtpGlobalData.ColorWindow);
    EXPECT_EQ(colors[3], RGB(0, 0, 255));
}

// Uses neither the fixture nor a theme: the colour data paints from its own fields.
TEST(GridColorData, DrawFillsAndFrames)
{
    Canvas canvas(10, 10, 0xFF123456);
    CQVTPGridColorData data;
    // A new object has no fill colour, so Draw returns FALSE and leaves the canvas untouched.
    EXPECT_FALSE(data.Draw(canvas.pdc(), CRect(0, 0, 10, 10))) << "no fill colour";
    EXPECT_EQ(canvas.Color(5, 5), RGB(0x12, 0x34, 0x56));
    data.m_clrBackground = RGB(10, 200, 30);
    data.m_clrBorder = RGB(200, 0, 0);
    EXPECT_TRUE(data.Draw(canvas.pdc(), CRect(0, 0, 10, 10)));
    EXPECT_EQ(canvas.Color(5, 5), RGB(10, 200, 30));
    EXPECT_EQ(canvas.Color(0, 5), RGB(200, 0, 0));
    // The third argument leaves the border out even though a border colour is still set. The fill
    // then has to reach column 0 and cover the red edge of the previous call.
    EXPECT_TRUE(data.Draw(canvas.pdc(), CRect(0, 0, 10, 10), TRUE));
    EXPECT_EQ(canvas.Color(0, 5), RGB(10, 200, 30)) << "no border asked";
}

TEST_F(Office2003, GridExpandBoxAtTenByTen)
{
    CQVTPVisualManager2003 theme(TRUE);
    const COLORREF dark = CQVTPDrawManager::ScaleColor(theme.ColorToolBarBottomLine, 75);
    const COLORREF light = CQVTPDrawManager::ScaleColor(theme.ColorToolBarBottomLine, 210);
    // 10 x 10 becomes 11 x 11 so the sign sits on the centre pixel (5, 5); the half length
    // of the sign is 11 / 2 - 3 = 2.
    Canvas open(14, 14, kBlank2003);
    // The canvas is larger than the grown box, so column 11 can show that the box grows by exactly
    // one pixel. The sign runs from 5 - 2 = 3 to 5 + 2 = 7.
    theme.OnDrawGridExpandingBox(open.pdc(), CRect(0, 0, 10, 10), TRUE, 0);
    EXPECT_EQ(open.Color(10, 5), dark) << "right edge at the grown column";
    EXPECT_EQ(open.Color(5, 10), dark) << "bottom edge at the grown row";
    EXPECT_EQ(open.Color(5, 0), light);
    EXPECT_EQ(open.Color(0, 5), light);
    EXPECT_EQ(open.Color(3, 5), dark);
    EXPECT_EQ(open.Color(7, 5), dark);
    EXPECT_NE(open.Color(2, 5), dark);
    EXPECT_NE(open.Color(5, 3), dark) << "expanded: minus only";
    EXPECT_EQ(open.Color(11, 5), kBlankColor2003);
    Canvas closed(14, 14, kBlank2003);
    theme.OnDrawGridExpandingBox(closed.pdc(), CRect(0, 0, 10, 10), FALSE, 0);
    // The vertical stroke has the same half length as the horizontal one, rows 3 to 7, so row 2
    // must not be dark.
    EXPECT_EQ(closed.Color(5, 3), dark) << "collapsed: plus";
    EXPECT_EQ(closed.Color(5, 7), dark);
    EXPECT_NE(closed.Color(5, 2), dark);
}

TEST_F(Office2003, ToolbarGradientWithAFlatTopBand)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPToolBar bar;
    bar.m_dwBarStyle = 0x2000; // docked at the top: a horizontal bar
    Canvas canvas(20, 40, kBlank2003);
    theme.OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 40), CRect(0, 0, 20, 40));
    EXPECT_EQ(canvas.Color(5, 2), theme.ColorToolBarGradientLight) << "the first quarter is flat";
    // Row 9 is the last of the flat quarter, 40 / 4 = 10 rows.
    EXPECT_EQ(canvas.Color(5, 9), theme.ColorToolBarGradientLight);
    // The last row may stop just short of the dark end, as a gradient is drawn in steps, hence the
    // tolerance of 3 per channel.
    const COLORREF bottom = canvas.Color(5, 39), dark = theme.ColorToolBarGradientDark;
    EXPECT_NEAR(GetRValue(bottom), GetRValue(dark), 3);
    EXPECT_NEAR(GetGValue(bottom), GetGValue(dark), 3);
    EXPECT_NEAR(GetBValue(bottom), GetBValue(dark), 3);
    // Basic mode: the Office XP bar background.
    qvtpGlobalData.BitsPerPixel = 8;
    // The change of depth reaches an existing theme through this refresh. The repaint is then
    // checked at row 39, which held the dark end of the gradient before.
    theme.OnUpdateSystemColors();
    theme.OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 40), CRect(0, 0, 20, 40));
    EXPECT_EQ(canvas.Color(5, 39), theme.ColorBarBackground);
}

TEST_F(Office2003, NextThemeStartsFromTheSystemColours)
{
    qvtpGlobalData.IsVistaPlus = TRUE;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2003));
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    ASSERT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2003)));
    // The theme writes its bar colours into the shared qvtpGlobalData, so they would outlast it
    // unless the switch to another theme reloads them.
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, RGB(7, 57, 142)) << "the blue scheme's bar colours";
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    // The returned theme is not needed; the call makes sure the new theme is in place before the
    // shared colours are read.
    CQVTPVisualManager::GetInstance();
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, ::GetSysColor(COLOR_3DDKSHADOW)) << "reloaded for the next theme";
}

TEST_F(Office2003, GridSortArrowAndRowHeaderBorder)
{
    fakeux::InstallClassic();
    CQVTPVisualManager2003 theme(TRUE);
    Canvas canvas(10, 10, kBlank2003);
    // The flag is the sort direction: ascending points up, descending down.
    theme.OnDrawGridSortArrow(NULL, canvas.pdc(), CRect(0, 0, 10, 10), TRUE);
    EXPECT_EQ(canvas.Color(5, 8), theme.ColorSeparator) << "ascending: wide at the bottom";
    EXPECT_EQ(canvas.Color(1, 1), kBlankColor2003) << "ascending: narrow at the top";
    EXPECT_EQ(canvas.Color(8, 2), kBlankColor2003);
    // A second canvas, so pixels from the ascending arrow cannot stand in for the descending one.
    Canvas down(10, 10, kBlank2003);
    theme.OnDrawGridSortArrow(NULL, down.pdc(), CRect(0, 0, 10, 10), FALSE);
    EXPECT_EQ(down.Color(5, 2), theme.ColorSeparator) << "descending: wide at the top";
    EXPECT_EQ(down.Color(1, 8), kBlankColor2003) << "descending: narrow at the bottom";
    EXPECT_EQ(down.Color(8, 8), kBlankColor2003);

    Canvas header(10, 10, kBlank2003);
    LOGPEN lp;
    // The expected colour is taken from the shared pen itself, so the check holds whatever shadow
    // colour the current scheme has put into it.
    qvtpGlobalData.PenBarShadow.GetLogPen(&lp);
    EXPECT_TRUE(theme.OnDrawGridRowHeaderItemBorder(NULL, header.pdc(), CRect(0, 0, 10, 10), FALSE));
    EXPECT_EQ(header.Color(0, 5), lp.lopnColor);
    EXPECT_EQ(header.Color(9, 5), lp.lopnColor);
    EXPECT_EQ(header.Color(5, 0), lp.lopnColor);
    EXPECT_EQ(header.Color(5, 9), kBlankColor2003) << "no bottom edge";
}

TEST_F(Office2003, ThemePaintersGoThroughTheVisualStyle)
{
    CQVTPVisualManager2003 theme(TRUE);
    const CRect r(0, 0, 20, 20);
    COLORREF clrText = 0;
    // The fake records each themed draw. Clearing the list first makes the count of one refer to
    // the next painter alone.
    fakeux::S().draws.clear();
    // The temporary canvas lives until the call has returned, which is enough here because the
    // record is checked and not the pixels.
    EXPECT_TRUE(theme.OnDrawPushButton(Canvas(20, 20, kBlank2003).pdc(), r, NULL, clrText));
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"BUTTON");
    EXPECT_EQ(fakeux::S().draws[0].state, 1) << "a plain push button";

    fakeux::S().draws.clear();
    EXPECT_TRUE(theme.OnDrawComboDropButtonTheme(Canvas(20, 20, kBlank2003).pdc(), r, FALSE, TRUE, FALSE));
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"COMBOBOX");
    EXPECT_EQ(fakeux::S().draws[0].state, 3) << "dropped";

    // This painter is checked by its pixels, so it needs a named canvas that outlives the call.
    Canvas hot(20, 20, kBlank2003);
    EXPECT_TRUE(theme.OnDrawHotFrameTheme(hot.pdc(), r, NULL, TRUE, FALSE));
    EXPECT_EQ(hot.Color(1, 10), qvtpGlobalData.ColorHilite) << "the hot frame one pixel inside";

    // Without a visual style each answers "not drawn" and the caller paints.
    fakeux::InstallClassic();
    // A new theme is built after the switch, so it starts out without a visual style. The FALSE
    // results matter to callers, which paint the control themselves only on that answer.
    CQVTPVisualManager2003 classic(TRUE);
    Canvas none(20, 20, kBlank2003);
    EXPECT_FALSE(classic.OnDrawPushButton(none.pdc(), r, NULL, clrText));
    EXPECT_FALSE(classic.OnDrawComboDropButtonTheme(none.pdc(), r, FALSE, TRUE, FALSE));
    EXPECT_FALSE(classic.OnDrawHotFrameTheme(none.pdc(), r, NULL, TRUE, FALSE));
}
