// The Office 2013 look: bar colours per style, its accent table and derived colours against
// the figures they are built from, the style switch and the VS2012 style it resets, the
// rows that ask IsDarkTheme, low colour, and a few painters (toolbar border, scroll bar,
// combo border, tabs, list items).
#include "theme_fixture.h"

#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonElements.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTooltipSettings.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace
{
typedef CQVTPVisualManagerVS2012 VS2012;
typedef CQVTPVisualManager2013 Office2013;
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

class Probe : public Office2013
{
public:
    using Office2013::ColorGripperDot;
    using Office2013::ColorHighlightDnGradientDark;
    using Office2013::ColorHighlightGradientLight;
    using Office2013::ColorHighlightMenuItem;
    using Office2013::ColorPlannerTodayFill;
    using Office2013::ColorPlannerTodayLine;
    using Office2013::DrawGripperShadow;
};

BOOL Near(COLORREF a, COLORREF b, int tol = 2)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
}

class Office2013Test : public ThemeTest
{
protected:
    Probe* Make(int nStyle)
    {
        delete m_theme;
        Office2013::Style = nStyle;
        m_theme = new Probe;
        m_theme->OnUpdateSystemColors();
        return m_theme;
    }
    void TearDown() override
    {
        delete m_theme;
        m_theme = nullptr;
        Office2013::Style = 0;
        VS2012::Style = 0;
        VS2012::AccentChoice = 0;
        VS2012::AccentColor = RGB(0, 122, 204);
        ThemeTest::TearDown();
    }
    Probe* m_theme = nullptr;
};

class TestButton : public CQVTPToolbarMenuButton
{
public:
    explicit TestButton(UINT nStyle) { m_nStyle = nStyle; }
};

// The first pixel of a glyph drawn in a state: the glyph's colour in that state.
COLORREF GlyphColour(int nState)
{
    Canvas c(9, 9, kBlank);
    CQVTPMenuGlyphs::Draw(c.pdc(), CQVTPMenuGlyphs::IdCheck, CPoint(0, 0), nState);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 9; x++)
            if (c.Color(x, y) != kBlankColor)
                return c.Color(x, y);
    return kBlankColor;
}
} // namespace

TEST_F(Office2013Test, BarColoursPerStyle)
{
    struct
    {
        int style;
        COLORREF face, text, shadow, dkShadow, light;
    } cases[] = {
        {0, 0xFFFFFF, 0x3B3B3B, 0xEEEEEE, 0xA2A2A2, 0xFFFFFF},
        {1, 0xF1F1F1, 0x1E1E1E, 0xE6E6E6, 0xC6C6C6, 0xFAFAFA},
        {2, 0xE5E5E5, 0x1E1E1E, 0xE0E0E0, 0xABABAB, 0xF3F3F3},
        {7, 0xE5E5E5, 0x1E1E1E, 0xE0E0E0, 0xABABAB, 0xF3F3F3}, // any other value: dark grey
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.style);
        Make(t.style);
        const CQVTPGlobalData& g = qvtpGlobalData;
        EXPECT_EQ(g.ColorBarFace, t.face);
        EXPECT_EQ(g.ColorBarText, t.text);
        EXPECT_EQ(g.ColorBarShadow, t.shadow);
        EXPECT_EQ(g.ColorBarDkShadow, t.dkShadow);
        EXPECT_EQ(g.ColorBarLight, t.light);
        EXPECT_EQ(g.ColorBarHilite, (COLORREF)0xFFFFFF);
        LOGBRUSH lb = {};
        qvtpGlobalData.BrushBarFace.GetLogBrush(&lb);
        EXPECT_EQ(lb.lbColor, t.face);
    }
}

TEST_F(Office2013Test, AccentTableAndDerivedColoursForTheDefaultChoice)
{
    Probe* p = Make(0);
    EXPECT_EQ(VS2012::AccentColor, (COLORREF)0x9A572B);
    // SetColorLightness(43, 87, 154 -> lightness 0.9): hue 216.2 degrees, saturation 0.5635,
    // which gives about 215, 226, 244.
    EXPECT_TRUE(Near(p->SoftAccentColor, RGB(215, 226, 244))) << std::hex << p->SoftAccentColor;
    EXPECT_EQ(p->ColorHighlight, p->SoftAccentColor);
    EXPECT_EQ(p->ColorHighlightMenuItem, p->SoftAccentColor);
    EXPECT_EQ(p->ColorHighlightGradientLight, p->SoftAccentColor);
    EXPECT_EQ(p->CaptionButtonHotColor, p->SoftAccentColor);
    // DarkenColor by 0.14 (lightness and saturation times 0.86): about 169, 192, 225.
    EXPECT_TRUE(Near(p->ColorHighlightPressed, RGB(169, 192, 225))) << std::hex << p->ColorHighlightPressed;
    EXPECT_EQ(p->ColorHighlightDnGradientDark, p->ColorHighlightPressed);
    // DarkenColor by 0.05: about 198, 214, 238.
    EXPECT_TRUE(Near(p->ColorHighlightChecked, RGB(198, 214, 238))) << std::hex << p->ColorHighlightChecked;
    // SetColorLightness 0.85: about 195, 212, 238.
    EXPECT_TRUE(Near(p->MenuSelectionColor, RGB(195, 212, 238))) << std::hex << p->MenuSelectionColor;

    struct
    {
        const char* name;
        COLORREF actual, expected;
    } fixed[] = {
        {"menu background", p->ColorMenuLight, 0xFFFFFF},
        {"combo border", p->ColorComboBorder, 0xABABAB},
        {"line", p->ColorLine, 0xD4D4D4},
        {"menu image frame", p->ColorMenuImageFrame, 0xD4D4D4},
        {"separator line", p->SeparatorLineColor, 0x666666},
        {"caption text", p->CaptionTextColor, 0x444444},
        {"inactive caption text", p->InactiveCaptionTextColor, 0xB1B1B1},
        {"inactive border", p->InactiveBorderColor, 0x838383},
        {"panel", p->PanelBackColor, 0xFFFFFF},
        {"ribbon category", p->RibbonCategoryColor, 0xFFFFFF},
        {"control back", p->ControlBackColor, 0xFFFFFF},
        {"edit background", p->ColorEditBackground, 0xFFFFFF},
        {"pressed text", p->PressedTextColor, 0x3B3B3B},
        {"report row", p->ReportRowHighlightColor, 0x3B3B3B},
        {"planner non-working", p->PlannerNonWorkingColor, 0xD4D4D4},
        {"planner today", p->ColorPlannerTodayFill, 0x9A572B},
        {"planner frame", p->ColorPlannerTodayLine, 0x9A572B},
        {"gripper dots", p->ColorGripperDot, 0xA2A2A2},
        {"bar face copy", p->BarFaceCopy, 0xFFFFFF},
    };
    for (const auto& f : fixed)
        EXPECT_EQ(f.actual, f.expected) << f.name;
    // LightenColor(0xA2A2A2, 0.1): lightness 0.635 x 1.1 = 0.699, grey 178.
    EXPECT_TRUE(Near(p->ColorMenuBorder, RGB(178, 178, 178), 1)) << std::hex << p->ColorMenuBorder;
    // DarkenColor(white, 0.02): grey 250.
    EXPECT_TRUE(Near(p->AreaColor, RGB(250, 250, 250), 1));
    EXPECT_EQ(p->GridCaptionColor, p->AreaColor);
}

TEST_F(Office2013Test, LineColourAndInactiveCaptionPerStyle)
{
    struct
    {
        int style;
        COLORREF line, inactiveText;
    } cases[] = {{0, 0xD4D4D4, 0xB1B1B1}, {1, 0xC6C6C6, 0xB1B1B1}, {2, 0xABABAB, 0x808080}};
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.style);
        Probe* p = Make(t.style);
        EXPECT_EQ(p->ColorLine, t.line);
        EXPECT_EQ(p->PlannerNonWorkingColor, t.line);
        EXPECT_EQ(p->InactiveCaptionTextColor, t.inactiveText);
    }
}

TEST_F(Office2013Test, OtherAccentChoices)
{
    struct
    {
        int choice;
        COLORREF accent;
    } cases[] = {{1, 0x3A37A4}, {2, 0x467321}, {8, 0x0014E5}, {9, 0x687507}};
    for (const auto& t : cases)
    {
        VS2012::AccentChoice = t.choice;
        Make(0);
        EXPECT_EQ(VS2012::AccentColor, t.accent) << t.choice;
    }
    // -1 keeps whatever accent is set.
    VS2012::AccentChoice = -1;
    VS2012::AccentColor = RGB(1, 2, 3);
    Make(0);
    EXPECT_EQ(VS2012::AccentColor, RGB(1, 2, 3));
}

TEST_F(Office2013Test, InstallingResetsTheVS2012StyleAndTheDarkRowsTakeTheLightColumn)
{
    VS2012::Style = 1;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2013));
    Probe* p = static_cast<Probe*>(CQVTPVisualManager::GetInstance());
    ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CQVTPVisualManager2013)));
    EXPECT_EQ(VS2012::Style, 0);
    EXPECT_FALSE(p->IsDarkTheme());
    EXPECT_FALSE(p->DrawGripperShadow);
    EXPECT_FALSE(p->FrameCheckedRibbonButtons);
    // Glyph state 1 is the light column's 0x717171; state 0 the theme's 0x777777, state 5 the
    // strong accent (ScaleColor(0x9A572B, 75) = 0x734120).
    EXPECT_EQ(GlyphColour(1), RGB(113, 113, 113));
    EXPECT_EQ(GlyphColour(0), RGB(119, 119, 119));
    EXPECT_EQ(GlyphColour(5), (COLORREF)0x734120);
    // On the installed theme the style switch refreshes at once.
    Office2013::SetStyle(2);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, (COLORREF)0xE5E5E5);
    // A later VS2012 theme starts light.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr) << "none made inside the switch";
    CQVTPVisualManager::GetInstance();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(239, 239, 242));
}

TEST_F(Office2013Test, SetStyleWithAnotherThemeChangesOnlyTheStatic)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    const COLORREF face = qvtpGlobalData.ColorBarFace;
    Office2013::SetStyle(1);
    EXPECT_EQ(Office2013::Style, 1);
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, face);
    // The next Office 2013 theme takes light-grey bars.
    Probe next;
    next.OnUpdateSystemColors();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, (COLORREF)0xF1F1F1);
}

TEST_F(Office2013Test, DestroyingTheInstalledThemeLeavesNoThemeBehind)
{
    // Restoring the glyph colours reloads the glyph strips, which ask the running theme.
    struct
    {
        CRuntimeClass* theme;
    } cases[] = {{RUNTIME_CLASS(CQVTPVisualManager2013)}, {RUNTIME_CLASS(CQVTPVisualManagerVS2012)}};
    for (const auto& t : cases)
    {
        CQVTPVisualManager::SetDefaultManager(t.theme);
        CQVTPVisualManager::GetInstance();
        CQVTPVisualManager::DestroyInstance(FALSE);
        EXPECT_EQ(CQVTPVisualManager::qvtpVisualManager, nullptr) << t.theme->m_lpszClassName;
    }
}

TEST_F(Office2013Test, DestroyingRestoresGlyphStatesZeroAndFive)
{
    const COLORREF before0 = GlyphColour(0), before5 = GlyphColour(5);
    Make(0);
    EXPECT_EQ(GlyphColour(0), RGB(119, 119, 119));
    delete m_theme;
    m_theme = nullptr;
    EXPECT_EQ(GlyphColour(0), before0);
    EXPECT_EQ(GlyphColour(5), before5);
}

TEST_F(Office2013Test, LowColourFallsBack)
{
    Probe* p = Make(0);
    // The constructor reads the screen depth again: lower it afterwards.
    qvtpGlobalData.BitsPerPixel = 8;
    p->OnUpdateSystemColors();
    EXPECT_FALSE(p->IsOwnerDrawNonClientArea());
    EXPECT_FALSE(p->UseFlatCaptionMetrics());
    EXPECT_FALSE(p->IsOwnerDrawScrollBar());
    EXPECT_TRUE(p->IsGridGroupUnderline());
    EXPECT_NE(qvtpGlobalData.ColorBarFace, (COLORREF)0xFFFFFF) << "the VS2010 bar colours";
    Canvas c(20, 20, kBlank);
    p->OnScrollBarFillBackground(c.pdc(), NULL, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, FALSE, FALSE);
    p->OnScrollBarDrawThumb(c.pdc(), NULL, CRect(0, 0, 20, 20), FALSE, TRUE, FALSE, FALSE);
    p->OnScrollBarDrawButton(c.pdc(), NULL, CRect(0, 0, 20, 20), FALSE, TRUE, FALSE, TRUE, FALSE);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(c.Color(i, i), kBlankColor);
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.IsBlackHighContrast = TRUE;
    EXPECT_FALSE(p->IsOwnerDrawNonClientArea());
}

TEST_F(Office2013Test, CheckedToolbarButtonGetsACheckedFillFrameUncheckedNone)
{
    Probe* p = Make(0);
    struct
    {
        UINT style;
        COLORREF frame;
    } cases[] = {
        {0x10000, 0},                         // checked: the checked fill (below)
        {0, kBlankColor},                     // no border at all
        {0x10000 | 0x40000, 0xEEEEEE},        // checked and disabled: shadow
    };
    cases[0].frame = p->ColorHighlightChecked;
    for (const auto& t : cases)
    {
        TestButton button(t.style);
        Canvas c(24, 24, kBlank);
        p->OnDrawButtonBorder(c.pdc(), &button, CRect(0, 0, 24, 24), 0);
        EXPECT_EQ(c.Color(0, 0), kBlankColor);
        EXPECT_EQ(c.Color(1, 12), t.frame) << std::hex << t.style;
        EXPECT_EQ(c.Color(22, 12), t.frame);
        EXPECT_EQ(c.Color(12, 12), kBlankColor);
    }
}

// Toolbar button fills: hot, pressed and checked cover the button (a checked one inside a
// one-pixel margin), the same pixels on glass and off it, where the glass pass writes the
// alpha byte too.
TEST_F(Office2013Test, ToolbarButtonFillsOnAndOffGlass)
{
    Probe* p = Make(0);
    struct
    {
        const char* name;
        UINT style;
        CBrush* brush;
        COLORREF fill;
        int margin;
    } cases[] = {
        {"hot", 0, &p->BrushHighlight, p->ColorHighlight, 0},
        {"pressed", 0, &p->BrushHighlightPressed, p->ColorHighlightPressed, 0},
        {"checked", 0x10000, &p->BrushHighlightChecked, p->ColorHighlightChecked, 1},
        {"another brush: nothing", 0, &p->BrushBarBackground, kBlankColor, 0},
    };
    for (BOOL glass : {FALSE, TRUE})
        for (const auto& t : cases)
        {
            SCOPED_TRACE(testing::Message() << t.name << (glass ? " on glass" : ""));
            qvtpGlobalData.IsDrawOnGlass = glass;
            TestButton button(t.style);
            Canvas c(12, 10, kBlank);
            p->FillBlendedArea(c.pdc(), CRect(1, 1, 11, 9), t.brush, &button);
            EXPECT_EQ(c.Color(0, 0), kBlankColor);
            EXPECT_EQ(c.Color(11, 9), kBlankColor);
            EXPECT_EQ(c.Color(1, 1), t.margin ? kBlankColor : t.fill);
            EXPECT_EQ(c.Color(10, 8), t.margin ? kBlankColor : t.fill);
            EXPECT_EQ(c.Color(2, 2), t.fill);
            EXPECT_EQ(c.Color(9, 7), t.fill);
            EXPECT_EQ(c.Color(6, 5), t.fill);
            if (glass && t.fill != kBlankColor)
            {
                EXPECT_EQ(c.At(6, 5) >> 24, 0xFFu);
            }
        }
    qvtpGlobalData.IsDrawOnGlass = FALSE;
}

TEST_F(Office2013Test, ScrollBarPartsPerState)
{
    struct
    {
        int style;
        BOOL hot, pressed, disabled;
        COLORREF fill, frame;
    } cases[] = {
        {0, FALSE, FALSE, FALSE, 0xFFFFFF, 0xD4D4D4}, // light fill, line colour
        {0, TRUE, FALSE, FALSE, 0xFFFFFF, 0xA2A2A2},  // hot: dark shadow frame
        {0, FALSE, TRUE, FALSE, 0xEEEEEE, 0xD4D4D4},  // pressed: shadow fill
        {2, FALSE, FALSE, TRUE, 0xE0E0E0, 0},         // style 2: the menu border (below)
    };
    for (auto& t : cases)
    {
        SCOPED_TRACE(testing::Message() << t.style << t.hot << t.pressed << t.disabled);
        Probe* p = Make(t.style);
        if (t.frame == 0)
            t.frame = p->ColorMenuBorder;
        Canvas c(16, 40, kBlank);
        p->OnScrollBarDrawThumb(c.pdc(), NULL, CRect(0, 0, 16, 40), FALSE, t.hot, t.pressed, t.disabled);
        EXPECT_EQ(c.Color(8, 20), t.fill);
        EXPECT_EQ(c.Color(0, 20), t.frame);
        EXPECT_EQ(c.Color(8, 39), t.frame);
    }
    // The background is the shadow; a disabled button has no frame.
    Probe* p = Make(0);
    Canvas c(16, 16, kBlank);
    p->OnScrollBarFillBackground(c.pdc(), NULL, CRect(0, 0, 16, 16), FALSE, FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(c.Color(0, 0), (COLORREF)0xEEEEEE);
    Canvas b(16, 16, kBlank);
    p->OnScrollBarDrawButton(b.pdc(), NULL, CRect(0, 0, 16, 16), FALSE, FALSE, FALSE, TRUE, TRUE);
    EXPECT_EQ(b.Color(0, 0), (COLORREF)0xEEEEEE);
}

TEST_F(Office2013Test, ComboAndEditBordersOneInside)
{
    Probe* p = Make(1);
    Canvas c(30, 20, kBlank);
    p->OnDrawComboBorder(c.pdc(), CRect(0, 0, 30, 20), FALSE, FALSE, TRUE, NULL);
    EXPECT_EQ(c.Color(0, 0), kBlankColor);
    EXPECT_EQ(c.Color(1, 10), (COLORREF)0xABABAB);
    EXPECT_EQ(c.Color(15, 18), (COLORREF)0xABABAB);
    Canvas e(30, 20, kBlank);
    p->OnDrawEditBorder(e.pdc(), CRect(0, 0, 30, 20), TRUE, FALSE, NULL);
    EXPECT_EQ(e.Color(1, 10), p->ColorComboBorderDisabled);
}

TEST_F(Office2013Test, AnswersTable)
{
    Probe* p = Make(0);
    EXPECT_TRUE(p->IsOwnerDrawNonClientArea());
    EXPECT_TRUE(p->UseFlatCaptionMetrics());
    EXPECT_TRUE(p->IsOwnerDrawScrollBar());
    EXPECT_FALSE(p->IsGridGroupUnderline());
    EXPECT_EQ(p->GetHighlightedMenuItemTextColor(NULL), (COLORREF)0x3B3B3B);
    EXPECT_EQ(p->GetGridGroupLineColor(), (COLORREF)0xEEEEEE);
    EXPECT_EQ(p->GetGridTreeLineColor(), (COLORREF)0xA2A2A2);
    // Trees: selected with the third flag light, focused the soft accent (no channel at 0x80
    // or less, so black text), selected otherwise shadow.
    EXPECT_EQ(p->GetTreeControlFillColor(NULL, FALSE, FALSE, FALSE), (COLORREF)0xFFFFFF);
    EXPECT_EQ(p->GetTreeControlFillColor(NULL, TRUE, FALSE, TRUE), (COLORREF)0xFFFFFF);
    EXPECT_EQ(p->GetTreeControlFillColor(NULL, TRUE, TRUE, FALSE), p->SoftAccentColor);
    EXPECT_EQ(p->GetTreeControlFillColor(NULL, TRUE, FALSE, FALSE), (COLORREF)0xEEEEEE);
    EXPECT_EQ(p->GetTreeControlTextColor(NULL, TRUE, TRUE), RGB(0, 0, 0));
    EXPECT_EQ(p->GetTreeControlTextColor(NULL, TRUE, FALSE), (COLORREF)0x3B3B3B);
    // Menu images: disabled grey (2), else 0.
    TestButton enabled(0), disabled(0x40000);
    EXPECT_EQ(p->GetMenuItemImageState(&enabled, TRUE), 0);
    EXPECT_EQ(p->GetMenuItemImageState(&disabled, FALSE), 2);
    EXPECT_EQ(p->GetToolbarButtonTextColor(&enabled, 0), (COLORREF)0x3B3B3B);
    EXPECT_EQ(p->GetToolbarButtonTextColor(&disabled, 0), p->DisabledTextColor);
    // Tooltips: flat (no rounded corners), white fill, no gradient, border shadow, margins 4.
    CQVTPTooltipSettings tip;
    EXPECT_TRUE(p->GetToolTipInfo(tip));
    EXPECT_FALSE(tip.m_bRoundedCorners);
    EXPECT_EQ(tip.m_clrFill, (COLORREF)0xFFFFFF);
    EXPECT_EQ(tip.m_clrFillGradient, (COLORREF)-1);
    EXPECT_EQ(tip.m_clrText, (COLORREF)0x666666);
    EXPECT_EQ(tip.m_clrBorder, (COLORREF)0xEEEEEE);
    EXPECT_EQ(tip.m_nExtraMarginX, 4);
    EXPECT_EQ(tip.m_nExtraMarginY, 4);
}

TEST_F(Office2013Test, ListAndComboItemFills)
{
    Probe* p = Make(0);
    struct
    {
        BOOL focused, selected;
        COLORREF fill, text;
        BOOL combo;
    } cases[] = {
        {TRUE, TRUE, 0, (COLORREF)-1, FALSE},    // list: checked fill
        {TRUE, FALSE, 1, (COLORREF)-1, FALSE},   // list: hot fill
        {FALSE, TRUE, 2, (COLORREF)-1, FALSE},   // list: pressed fill
        {TRUE, TRUE, 1, (COLORREF)-1, TRUE},     // combo: focused wins, hot fill
        {FALSE, TRUE, 2, (COLORREF)-1, TRUE},    // combo: selected, pressed fill
        {FALSE, FALSE, 3, 0x3B3B3B, TRUE},       // combo: neither, control background
    };
    const COLORREF fills[4] = {p->ColorHighlightChecked, p->ColorHighlight, p->ColorHighlightPressed,
                               p->ControlBackColor};
    for (const auto& t : cases)
    {
        Canvas c(20, 10, kBlank);
        const COLORREF text =
            t.combo ? p->OnFillComboBoxItem(c.pdc(), NULL, 0, CRect(0, 0, 20, 10), t.focused, t.selected)
                    : p->OnFillSelectedListBoxItem(c.pdc(), NULL, 0, CRect(0, 0, 20, 10), t.focused, t.selected);
        EXPECT_EQ(c.Color(10, 5), fills[t.fill]) << t.combo << t.focused << t.selected;
        EXPECT_EQ(text, t.text);
    }
}

TEST_F(Office2013Test, ClassicTabsActiveWhiteWithDarkShadowOutline)
{
    Probe* p = Make(1);
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 0;
    tabs.m_tabs.resize(2);
    tabs.m_nActiveTab = 0;
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    tabs.m_iHighlighted = 1;
    Canvas c(100, 26, kBlank);
    p->OnDrawTab(c.pdc(), CRect(0, 2, 50, 24), 0, TRUE, &tabs);
    EXPECT_EQ(c.Color(25, 24), (COLORREF)0xFFFFFF) << "extended one row towards the pages";
    EXPECT_EQ(c.Color(25, 12), (COLORREF)0xFFFFFF);
    EXPECT_EQ(c.Color(0, 12), (COLORREF)0xC6C6C6) << "dark shadow up the left side";
    EXPECT_EQ(c.Color(25, 2), (COLORREF)0xC6C6C6) << "across the far edge";
    EXPECT_EQ(c.Color(25, 1), kBlankColor);
    // Hot: shrunk by one row top and bottom, the hot brush.
    p->OnDrawTab(c.pdc(), CRect(50, 2, 100, 24), 1, FALSE, &tabs);
    EXPECT_EQ(c.Color(75, 12), p->ColorHighlight);
    EXPECT_EQ(c.Color(75, 2), kBlankColor);
    EXPECT_EQ(c.Color(50, 12), p->ColorHighlight) << "full width";
}

TEST_F(Office2013Test, GridPainters)
{
    Probe* p = Make(0);
    // A top-row header item: a gradient from the line colour (0xD4D4D4) to the face (white)
    // over the item less one column and two rows, and a 0xABABAB bottom row.
    Canvas c(60, 20, kBlank);
    p->OnDrawGridHeaderItemBorder(NULL, c.pdc(), CRect(0, 0, 60, 20), FALSE);
    EXPECT_EQ(c.Color(30, 19), (COLORREF)0xABABAB);
    EXPECT_EQ(c.Color(59, 5), kBlankColor) << "the last column stays";
    EXPECT_EQ(c.Color(30, 18), kBlankColor) << "the row above the bottom line stays";
    // Horizontal bands: one colour per row, the two ends near the line colour and the face.
    EXPECT_EQ(c.Color(0, 5), c.Color(58, 5));
    const BYTE top = GetRValue(c.Color(30, 0)), bottom = GetRValue(c.Color(30, 17));
    EXPECT_NEAR(std::min(top, bottom), 0xD4, 8);
    EXPECT_NEAR(std::max(top, bottom), 0xFF, 8);
    // A lower header row: a separator in the line colour one pixel inside the right edge.
    Canvas d(60, 60, kBlank);
    p->OnDrawGridHeaderItemBorder(NULL, d.pdc(), CRect(0, 40, 60, 60), FALSE);
    EXPECT_EQ(d.Color(59, 50), (COLORREF)0xD4D4D4);
    EXPECT_EQ(d.Color(30, 50), kBlankColor);
    EXPECT_EQ(d.Color(30, 59), (COLORREF)0xABABAB);

    // Selection background in the line colour; row background framed in dark shadow.
    Canvas s(20, 10, kBlank);
    p->OnFillGridSelectionBackground(NULL, s.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(s.Color(10, 5), (COLORREF)0xD4D4D4);
    p->OnFillGridRowBackground(NULL, s.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(s.Color(10, 5), (COLORREF)0xFFFFFF);
    EXPECT_EQ(s.Color(0, 5), (COLORREF)0xA2A2A2);
    // Select-all area: the face, and the line-coloured triangle in the lower right corner.
    Canvas a(30, 30, kBlank);
    p->OnFillGridSelectAllAreaBackground(NULL, a.pdc(), CRect(0, 0, 30, 30), FALSE);
    EXPECT_EQ(a.Color(22, 22), (COLORREF)0xD4D4D4);
    EXPECT_EQ(a.Color(7, 7), (COLORREF)0xFFFFFF);
    EXPECT_EQ(a.Color(27, 27), (COLORREF)0xFFFFFF) << "five pixels inside";

    // Items and report rows of a grid without focus.
    Canvas i(20, 10, kBlank);
    EXPECT_EQ(p->OnFillGridItem(NULL, i.pdc(), CRect(0, 0, 20, 10), FALSE), qvtpGlobalData.ColorWindowText);
    EXPECT_EQ(i.Color(10, 5), (COLORREF)0xEEEEEE);
    EXPECT_EQ(p->OnFillGridItem(NULL, i.pdc(), CRect(0, 0, 20, 10), TRUE), p->StrongAccentColor);
    EXPECT_EQ(p->OnFillReportRow(NULL, i.pdc(), CRect(0, 0, 20, 10), TRUE, FALSE), p->StrongAccentColor);
    EXPECT_EQ(p->OnFillReportRow(NULL, i.pdc(), CRect(0, 0, 20, 10), FALSE, TRUE), (COLORREF)0x3B3B3B);
    EXPECT_EQ(p->OnFillReportRow(NULL, i.pdc(), CRect(0, 0, 20, 10), FALSE, FALSE), (COLORREF)-1)
        << "a plain row keeps the grid's text colour, as in every other theme";

    // The grid record: VS2012's, with the grey header borders and the line colour.
    CQVTPGridColors colors;
    p->GetGridColors(NULL, colors);
    EXPECT_EQ(colors.m_HeaderColors.m_clrBorder, (COLORREF)0xABABAB);
    EXPECT_EQ(colors.m_LeftOffsetColors.m_clrBorder, (COLORREF)0xABABAB);
    EXPECT_EQ(colors.m_clrHorzLine, (COLORREF)0xD4D4D4);
    EXPECT_EQ(colors.m_HeaderColors.m_clrBackground, (COLORREF)-1);
    p = Make(1);
    p->GetGridColors(NULL, colors);
    EXPECT_EQ(colors.m_OddColors.m_clrBackground, (COLORREF)0xFAFAFA) << "light, outside style 0";
}

// What the grid's flags and row height change: the hot header item, the line on lower header
// rows, the triangle capped by the row height, the selection's first row, grey item text.
TEST_F(Office2013Test, GridPaintersFollowTheGridsFlagsAndRowHeight)
{
    Probe* p = Make(0);
    CQVTPGridCtrl grid;
    grid.m_bHeaderItemHot = TRUE;
    Canvas h(60, 20, kBlank);
    p->OnDrawGridHeaderItemBorder(&grid, h.pdc(), CRect(0, 0, 60, 20), FALSE);
    EXPECT_EQ(h.Color(59, 5), p->ColorHighlight) << "the hot fill where the gradient leaves off";
    Canvas hp(60, 20, kBlank);
    p->OnDrawGridHeaderItemBorder(&grid, hp.pdc(), CRect(0, 0, 60, 20), TRUE);
    EXPECT_EQ(hp.Color(59, 5), p->ColorHighlightPressed) << "pressed wins";

    for (BOOL bLines : {FALSE, TRUE})
    {
        CQVTPGridCtrl lower;
        lower.m_bHeaderRowLines = bLines;
        Canvas d(60, 60, kBlank);
        p->OnDrawGridHeaderItemBorder(&lower, d.pdc(), CRect(0, 40, 60, 60), FALSE);
        EXPECT_EQ(d.Color(30, 40), bLines ? (COLORREF)0xD4D4D4 : kBlankColor) << bLines;
        EXPECT_EQ(d.Color(30, 41), kBlankColor);
    }

    // Row height 10: the triangle's legs are 10 - 5 = 5 (the inner square alone allows 20).
    CQVTPGridCtrl rows;
    rows.m_nRowHeight = 10;
    Canvas a(30, 30, kBlank);
    p->OnFillGridSelectAllAreaBackground(&rows, a.pdc(), CRect(0, 0, 30, 30), FALSE);
    EXPECT_EQ(a.Color(24, 24), (COLORREF)0xD4D4D4);
    EXPECT_EQ(a.Color(22, 22), (COLORREF)0xFFFFFF);

    // Row height 4 in a selection 10 high: the first four rows the face, the rest the line colour.
    rows.m_nRowHeight = 4;
    Canvas s(20, 10, kBlank);
    p->OnFillGridSelectionBackground(&rows, s.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(s.Color(10, 3), (COLORREF)0xFFFFFF);
    EXPECT_EQ(s.Color(10, 4), (COLORREF)0xD4D4D4);
    rows.m_nRowHeight = 12; // a row taller than the selection: all line colour
    p->OnFillGridSelectionBackground(&rows, s.pdc(), CRect(0, 0, 20, 10));
    EXPECT_EQ(s.Color(10, 0), (COLORREF)0xD4D4D4);

    // Grey text: the shadow for a grid in the theme's look, else the button shadow.
    CQVTPGridCtrl grey;
    grey.m_bGrayText = TRUE;
    Canvas i(20, 10, kBlank);
    EXPECT_EQ(p->OnFillGridItem(&grey, i.pdc(), CRect(0, 0, 20, 10), TRUE), qvtpGlobalData.ColorBtnShadow);
    grey.m_bVisualManagerStyle = TRUE;
    EXPECT_EQ(p->OnFillGridItem(&grey, i.pdc(), CRect(0, 0, 20, 10), TRUE), (COLORREF)0xEEEEEE);
    EXPECT_NE(qvtpGlobalData.ColorBtnShadow, (COLORREF)0xEEEEEE);
}

TEST_F(Office2013Test, PlannerPainters)
{
    Probe* p = Make(0);
    CQVTPPlannerViewMonth month;
    CQVTPPlannerViewMulti multi;
    month.m_rectView = multi.m_rectView = CRect(0, 0, 100, 100);
    // A month caption neither today nor selected, planner view type 0: nothing, text.
    Canvas c(40, 20, kBlank);
    EXPECT_EQ(p->OnFillPlannerCaption(c.pdc(), &month, CRect(0, 0, 40, 20), FALSE, FALSE), (COLORREF)0x3B3B3B);
    EXPECT_EQ(c.Color(20, 10), kBlankColor);
    // Selected month caption: the selection colour (the accent), one row shorter, white text.
    EXPECT_EQ(p->OnFillPlannerCaption(c.pdc(), &month, CRect(0, 0, 40, 20), FALSE, TRUE), (COLORREF)0xFFFFFF);
    EXPECT_EQ(c.Color(20, 10), (COLORREF)0x9A572B);
    EXPECT_EQ(c.Color(20, 19), kBlankColor);
    // A multi-resource caption, not today: first row and column left, the soft accent.
    Canvas m(40, 20, kBlank);
    EXPECT_EQ(p->OnFillPlannerCaption(m.pdc(), &multi, CRect(0, 0, 40, 20), FALSE, FALSE), (COLORREF)0x3B3B3B);
    EXPECT_EQ(m.Color(0, 10), kBlankColor);
    EXPECT_EQ(m.Color(10, 0), kBlankColor);
    EXPECT_EQ(m.Color(10, 10), p->SoftAccentColor);
    // Header area of the multi-resource view at the view's left edge: a soft-accent strip from
    // the second row over the separator colour (the non-working colour, the line colour).
    Canvas h(40, 20, kBlank);
    p->OnFillPlannerHeaderArea(h.pdc(), &multi, CRect(0, 0, 40, 20));
    EXPECT_EQ(h.Color(0, 0), (COLORREF)0xD4D4D4);
    EXPECT_EQ(h.Color(0, 5), p->SoftAccentColor);
    EXPECT_EQ(h.Color(5, 5), (COLORREF)0xD4D4D4);
    // Time scale: white, the last row in the non-working colour.
    Canvas t(20, 30, kBlank);
    p->OnFillPlannerTimeScale(t.pdc(), &multi, CRect(0, 0, 20, 30));
    EXPECT_EQ(t.Color(10, 10), (COLORREF)0xFFFFFF);
    EXPECT_EQ(t.Color(10, 29), (COLORREF)0xD4D4D4);
    // A selected time-scale cell of a day-like view away from its left edge: one pixel in.
    Canvas l(20, 10, kBlank);
    p->OnDrawPlannerTimeScaleLine(l.pdc(), &multi, CRect(10, 0, 20, 10), FALSE, TRUE);
    EXPECT_EQ(l.Color(10, 5), kBlankColor);
    EXPECT_EQ(l.Color(11, 5), (COLORREF)0x9A572B);
    p->OnDrawPlannerTimeScaleLine(l.pdc(), &multi, CRect(0, 0, 10, 10), FALSE, FALSE);
    EXPECT_EQ(l.Color(5, 5), kBlankColor) << "nothing unless selected";
}

TEST_F(Office2013Test, RibbonGalleryButtonFrame)
{
    Probe* p = Make(0);
    CQVTPRibbonPaletteButton button;
    button.m_rect = CRect(0, 0, 30, 30);
    Canvas c(30, 30, kBlank);
    p->OnDrawRibbonPaletteButton(c.pdc(), &button);
    EXPECT_EQ(c.Color(0, 15), (COLORREF)0xEEEEEE) << "shadow";
    button.m_bIsHighlighted = TRUE;
    p->OnDrawRibbonPaletteButton(c.pdc(), &button);
    EXPECT_EQ(c.Color(0, 15), (COLORREF)0x9A572B) << "the accent";
    EXPECT_EQ(c.Color(15, 15), p->ColorHighlight) << "the hot fill of the button";
}

TEST_F(Office2013Test, TabGlyphButtonFills)
{
    Probe* p = Make(0);
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 0;
    tabs.m_tabs.resize(3);
    tabs.m_nActiveTab = 0;
    tabs.m_iHighlighted = 1;
    struct
    {
        int drawing, state;
        COLORREF fill;
    } cases[] = {
        {1, 3, 0},           // pressed on the hot, inactive tab: the checked fill
        {0, 3, 1},           // pressed on the active tab: the pressed fill
        {2, 2, 2},           // hot on another tab than the hot one: the hot fill
        {1, 2, 1},           // hot on the hot, inactive tab: the pressed fill
        {1, 0, 3},           // neither: no fill
    };
    const COLORREF fills[4] = {p->ColorHighlightChecked, p->ColorHighlightPressed, p->ColorHighlight, kBlankColor};
    for (const auto& t : cases)
    {
        p->DrawingTabIndex = t.drawing;
        Canvas c(16, 16, kBlank);
        p->OnDrawTabGlyphButton(c.pdc(), &tabs, CRect(0, 0, 16, 16), CQVTPMenuGlyphs::IdClose, t.state);
        EXPECT_EQ(c.Color(1, 1), fills[t.fill]) << t.drawing << " " << t.state;
        EXPECT_EQ(c.Color(0, 0), kBlankColor) << "one pixel inside";
    }
    p->DrawingTabIndex = -1;
}

TEST_F(Office2013Test, TabWindowOfItsOwnLookKeepsTheLowerLook)
{
    Probe* p = Make(0);
    CQVTPBaseTabWnd plain, own;
    own.m_bTransparent = TRUE;
    EXPECT_EQ(p->GetTabBackColor(&plain), (COLORREF)0xFFFFFF) << "face";
    EXPECT_EQ(p->GetTabBackColor(&own), (COLORREF)-1);
    COLORREF dark = 0, black = 0, hilite = 0, face = 0, dkShadow = 0, light = 0;
    CBrush *pFace = NULL, *pBlack = NULL;
    p->GetTabFrameColors(&plain, dark, black, hilite, face, dkShadow, light, pFace, pBlack);
    EXPECT_EQ(dark, (COLORREF)0xA2A2A2);
    EXPECT_EQ(light, (COLORREF)0xA2A2A2);
    p->GetTabFrameColors(&own, dark, black, hilite, face, dkShadow, light, pFace, pBlack);
    EXPECT_NE(light, (COLORREF)0xA2A2A2);
}

// Office 2013 white: the spin arrows were white on the white control background; they are
// the look's grey (state 0, 0x777777) on it, and grey on the light pressed fill.
TEST_F(Office2013Test, SpinArrowsVisibleOnWhite)
{
    Make(0);
    Canvas c(16, 20, kBlank);
    m_theme->OnDrawSpinButtons(c.pdc(), CRect(0, 0, 16, 20), 2, FALSE, NULL);
    EXPECT_EQ(c.Color(3, 3), (COLORREF)0xFFFFFF); // the white upper half
    for (int y0 : {0, 10})
    {
        int nGrey = 0;
        for (int y = y0 + 1; y < y0 + 9; y++)
            for (int x = 1; x < 15; x++)
                nGrey += c.Color(x, y) == RGB(119, 119, 119);
        EXPECT_GE(nGrey, 3) << y0;
    }
}

// The tab border: the pushed tab's checked fill, else the hot tab's hot fill, else nothing;
// the whole rectangle, no frame.
TEST_F(Office2013Test, TabBorderFillsByPushedAndHotTab)
{
    Probe* p = Make(0);
    struct
    {
        const char* name;
        int pressed, hot;
        COLORREF fill;
    } cases[] = {
        {"pushed", 1, -1, p->ColorHighlightChecked},
        {"pushed and hot: pushed wins", 0, 1, p->ColorHighlightChecked},
        {"hot", -1, 2, p->ColorHighlight},
        {"neither", -1, -1, kBlankColor},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        CQVTPBaseTabWnd tabs;
        tabs.m_tabs.resize(3);
        tabs.m_iPressed = t.pressed;
        tabs.m_iHighlighted = t.hot;
        Canvas c(20, 12, kBlank);
        EXPECT_TRUE(p->OnDrawTabBorderTheme(c.pdc(), CRect(0, 0, 20, 12), &tabs));
        EXPECT_EQ(c.Color(0, 0), t.fill);
        EXPECT_EQ(c.Color(10, 6), t.fill);
        EXPECT_EQ(c.Color(19, 11), t.fill);
    }
    EXPECT_NE(p->ColorHighlightChecked, p->ColorHighlight);
}

// Auto-hide buttons: a 6-pixel strip along the docked side in the line colour (0xD4D4D4 in
// white), the pressed fill while the button is active.
TEST_F(Office2013Test, AutoHideButtonFace)
{
    Probe* p = Make(0);
    for (BOOL bActive : {FALSE, TRUE})
    {
        SCOPED_TRACE(bActive);
        CQVTPAutoHideButton button;
        button.m_dwAlignment = 0x8000; // docked at the bottom
        button.m_bActive = bActive;
        Canvas c(40, 20, kBlank);
        p->OnDrawAutoHideButtonBorder(c.pdc(), 0, 0, 40, 20, 1, 0, 1, 1, &button);
        const COLORREF clr = bActive ? p->ColorHighlightPressed : RGB(212, 212, 212);
        EXPECT_EQ(c.Color(3, 14), clr);
        EXPECT_EQ(c.Color(36, 19), clr);
        EXPECT_EQ(c.Color(20, 13), kBlankColor);
    }
}

// A toolbar placed as a dialog control: every one of its buttons, a plain command button as a
// menu button, writes in the system colours.
TEST_F(Office2013Test, ButtonsOfABarInADialogWriteInSystemColours)
{
    Probe* p = Make(2);
    CQVTPToolBar bar;
    bar.m_bIsDlgControl = TRUE;
    CQVTPToolbarButton command;
    TestButton menu(0);
    struct
    {
        const char* name;
        CQVTPToolbarButton* button;
        UINT style;
        int index; // of the system colour
    } cases[] = {
        {"command", &command, 0, COLOR_BTNTEXT},
        {"command, disabled", &command, 0x40000, COLOR_GRAYTEXT},
        {"menu button", &menu, 0, COLOR_BTNTEXT},
        {"menu button, disabled", &menu, 0x40000, COLOR_GRAYTEXT},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        t.button->m_pWndParent = &bar;
        t.button->m_nStyle = t.style;
        EXPECT_EQ(p->GetToolbarButtonTextColor(t.button, 0), ::GetSysColor(t.index));
        t.button->m_pWndParent = NULL;
    }
}

// The menus' image gutter is as wide as their images and margins: 24-pixel images make it
// 3 + 24 + 3 + 2 = 32 pixels, from one pixel left of the rectangle.
TEST_F(Office2013Test, MenuImageGutterFollowsTheMenuImageSize)
{
    Probe* p = Make(0);
    ASSERT_EQ(p->GetMenuImageMargin(), 3);
    CQVTPToolBar::SetMenuSizes(CSize(31, 30), CSize(24, 24));
    Canvas c(60, 10, kBlank);
    p->OnDrawMenuImageRectBorder(c.pdc(), CRect(5, 0, 60, 10));
    CQVTPToolBar::SetMenuSizes(CSize(-1, -1), CSize(-1, -1));
    const COLORREF clrShadow = qvtpGlobalData.ColorBarShadow;
    EXPECT_EQ(c.Color(3, 5), kBlankColor);
    EXPECT_EQ(c.Color(4, 5), clrShadow);
    EXPECT_EQ(c.Color(35, 5), clrShadow);
    EXPECT_EQ(c.Color(36, 5), kBlankColor);
}
