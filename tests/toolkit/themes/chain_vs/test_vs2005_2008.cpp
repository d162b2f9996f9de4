// The VS2005 and VS2008 looks with a stand-in for the visual-style library: the scheme
// adjustments of the VS2005 refresh (blue, olive), the Vista look of VS2008 with the
// EXPLORERBAR colours, the tab outline, docking captions, caption buttons and the TAB-class
// tabs (part and state of every themed draw).
#include "theme_fixture.h"

#include "QVTPAutoHideButton.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPVisualManagerVS2008.h"
#include "canvas.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The tests put a table of fake visual-style functions under the themes, construct a VS2005 or
// VS2008 theme, let it paint into small memory bitmaps, and check its colour members, the painted
// pixels and the recorded themed draws. The global g_fake carries both directions of this: the
// answers the fake functions give, and the classes opened and draws made through them. It is reset
// before each test, so a test sets the scheme name or refuses a class before it constructs the
// theme that should see it. Bitmaps start out in the opaque magenta of kBlank, which marks pixels
// that nothing has painted.
const DWORD kBlank = 0xFFFF00FF;

// One themed draw as the theme asked for it. The class is kept by name because handles differ from
// one opening to the next, and the rectangle is copied because the caller's pointer need not
// outlive the call.
struct DrawCall
{
    std::wstring cls;
    int part, state;
    RECT rect;
};

// The default values describe the blue scheme with every class available. The colours are unusual
// ones, so a match in a test shows that the value came through the theme functions and not from a
// system colour.
struct Fake
{
    std::vector<std::wstring> opened;
    std::vector<DrawCall> draws;
    std::wstring color = L"normalcolor";
    COLORREF comboBorder = RGB(12, 34, 56);
    bool comboRefused = false;
    COLORREF explorerLight = RGB(200, 210, 220), explorerDark = RGB(100, 120, 140);
    COLORREF tabText = RGB(3, 4, 5);
} g_fake;

// A handle is the 1-based position of the class name in g_fake.opened. Starting at 1 keeps the
// first handle from being NULL, which is the answer for a refused class. The third successful
// opening returns 3, and ClassOf(3) reads opened[2]. A class opened twice gets two handles, and a
// refused one leaves no entry.
HTHEME WINAPI FakeOpen(HWND, LPCWSTR cls)
{
    if (g_fake.comboRefused && std::wstring(cls) == L"COMBOBOX")
        return NULL;
    g_fake.opened.push_back(cls);
    return (HTHEME)(INT_PTR)g_fake.opened.size();
}
// Closing removes nothing from g_fake.opened: erasing an entry would shift the later ones and make
// their handles name the wrong class.
HRESULT WINAPI FakeClose(HTHEME) { return S_OK; }
// Valid just for a non-NULL handle that FakeOpen returned since g_fake was last reset; there is no
// range check.
const std::wstring& ClassOf(HTHEME h) { return g_fake.opened[(INT_PTR)h - 1]; }
// Records the call and paints nothing, so themed parts are checked through g_fake.draws while the
// bitmap stays as it was. The clip rectangle is dropped.
HRESULT WINAPI FakeDraw(HTHEME h, HDC, int part, int state, const RECT* r, const RECT*)
{
    g_fake.draws.push_back({ClassOf(h), part, state, *r});
    return S_OK;
}
// Answers by class and property alone; part and state are ignored. For any other pair it fails and
// leaves *pclr untouched, so the caller has to go by the return value.
HRESULT WINAPI FakeColor(HTHEME h, int, int, int prop, COLORREF* pclr)
{
    const std::wstring& cls = ClassOf(h);
    if (cls == L"BUTTON" && prop == 3823)
        *pclr = RGB(0, 0, 200); // an accent hint: a standard scheme
    else if (cls == L"COMBOBOX" && prop == 3801)
        *pclr = g_fake.comboBorder;
    else if (cls == L"EXPLORERBAR" && prop == 3805)
        *pclr = g_fake.explorerLight;
    else if (cls == L"EXPLORERBAR" && prop == 3811)
        *pclr = g_fake.explorerDark;
    else if (cls == L"TAB" && prop == 3803)
        *pclr = g_fake.tabText;
    else
        return E_FAIL;
    return S_OK;
}
// The scheme name is what steers the themes here: "normalcolor" leads to WindowsSchemeVS2005 1 and
// "homestead" to 2. The file path is the same for every scheme.
HRESULT WINAPI FakeName(LPWSTR file, int cf, LPWSTR color, int cc, LPWSTR, int)
{
    lstrcpynW(file, L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", cf);
    lstrcpynW(color, g_fake.color.c_str(), cc);
    return S_OK;
}
// The entries are matched by position, so their order has to follow the members of the binding
// structure. NULL stands where the tests supply no function.
const CQVTPUxThemeBinding kFakeBinding = {FakeOpen, FakeClose, FakeDraw, FakeColor, NULL, FakeName, NULL, NULL};

// Percentage of a colour, channel by channel, in integer arithmetic: the fraction is cut off and
// the result capped at 255. 124 % of 106 is 13144 / 100 = 131, and 130 % of 200 would be 260 and
// becomes 255. Exact comparisons depend on this truncation.
COLORREF Scale(COLORREF c, int p)
{
    auto ch = [p](int v) { return v * p / 100 > 255 ? 255 : v * p / 100; };
    return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}
// The tolerance applies to each channel separately and is inclusive. It is meant for gradient
// pixels, where rounding moves a channel by a few steps.
bool Near(COLORREF a, COLORREF b, int tol)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}
// Reads a brush's colour by painting with it, so the comparison is about what the brush puts on
// screen and not about its handle.
COLORREF BrushColor(CBrush& br)
{
    Canvas canvas(2, 2, kBlank);
    canvas.pdc()->FillRect(CRect(0, 0, 2, 2), &br);
    return canvas.Color(0, 0);
}

class ChainTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        // The reset and the override come before any test body runs because the theme constructors
        // already open their classes and read colours. A theme constructed earlier would have
        // taken its values from the real library.
        g_fake = Fake();
        CQVTPWinXPThemeManager::SetBindingOverride(&kFakeBinding);
    }
    void TearDown() override
    {
        // The override is a global setting; left in place it would feed the fake answers to tests
        // of other fixtures.
        CQVTPWinXPThemeManager::SetBindingOverride(NULL);
        ThemeTest::TearDown();
    }
    // The system colours the refreshes read, pinned again after the constructors reloaded them.
    static void Pin()
    {
        qvtpGlobalData.ColorHilite = pinned::Hilite;
        qvtpGlobalData.ColorBarShadow = pinned::BarShadow;
        // 32 bits per pixel keeps the refresh out of basic mode, which a depth of 8 brings about.
        qvtpGlobalData.BitsPerPixel = 32;
    }
};
} // namespace

// The rectangle's right and bottom are exclusive, so the outline runs along x = 49 and y = 39. The
// two corners on the far side are cut by 2 pixels: with 0x2000 the line goes from (10, 37) to (12,
// 39) and from (47, 39) to (49, 37). The other side stays open.
TEST_F(ChainTest, TabShapePointsBySide)
{
    CQVTPVisualManagerVS2005 theme(TRUE);
    const CRect rect(10, 20, 50, 40);
    struct
    {
        UINT align;
        POINT pts[6];
    } cases[] = {
        {0x2000, {{10, 20}, {10, 37}, {12, 39}, {47, 39}, {49, 37}, {49, 20}}},
        {0x8000, {{10, 40}, {10, 22}, {12, 20}, {47, 20}, {49, 22}, {49, 40}}},
        {0x1000, {{10, 20}, {47, 20}, {49, 22}, {49, 37}, {47, 39}, {10, 39}}},
        {0x4000, {{50, 20}, {12, 20}, {10, 22}, {10, 37}, {12, 39}, {50, 39}}},
    };
    for (const auto& c : cases)
    {
        POINT* pts = NULL;
        // The extra low bits show that the side is picked out of a wider style value. The count is
        // asserted because the loop below indexes six points.
        ASSERT_EQ(theme.BuildTabShapePoints(rect, c.align | 0x3, &pts), 6);
        for (int i = 0; i < 6; i++)
        {
            EXPECT_EQ(pts[i].x, c.pts[i].x) << std::hex << c.align << " point " << i;
            EXPECT_EQ(pts[i].y, c.pts[i].y) << std::hex << c.align << " point " << i;
        }
        // The point array is allocated by the callee and belongs to the caller.
        delete[] pts;
    }
}

TEST_F(ChainTest, VS2005BlueSchemeAdjustsTheOffice2003Colours)
{
    // Blue goes through the Office 2003 derivations as another scheme: the reference is
    // the Office 2003 refresh with the standard schemes off.
    CQVTPVisualManager2003 reference(TRUE);
    CQVTPVisualManagerVS2005 theme(TRUE);
    Pin();
    // The flag is static and shared by both themes. It is off just for the reference refresh and
    // on again before the theme under test runs, so that theme has to switch it off itself and put
    // it back.
    CQVTPVisualManager2003::UseStandardSchemes = FALSE;
    reference.OnUpdateSystemColors();
    CQVTPVisualManager2003::UseStandardSchemes = TRUE;
    const COLORREF tbDark = reference.ColorToolBarGradientDark, bottom = reference.ColorToolBarBottomLine,
                   barDark = reference.ColorBarGradientDark, barBack = reference.ColorBarBackground;
    // Pinned a second time so that both refreshes start from the same system colours.
    Pin();
    theme.OnUpdateSystemColors();

    // The two scheme numbers differ on purpose: the VS2005 layer knows the scheme as blue (1)
    // while the inherited member holds 0.
    EXPECT_EQ(theme.WindowsSchemeVS2005, 1);
    EXPECT_TRUE(CQVTPVisualManager2003::UseStandardSchemes) << "restored after the refresh";
    EXPECT_EQ(theme.WindowsScheme, 0) << "the Office 2003 part saw another scheme";
    EXPECT_EQ(theme.ColorToolBarGradientDark, Scale(tbDark, 83));
    EXPECT_EQ(theme.ColorToolBarBottomLine, Scale(bottom, 85));
    EXPECT_EQ(theme.ColorBarGradientDark, Scale(barDark, 97));
    EXPECT_EQ(BrushColor(theme.BrushMenuButtonDroppedVS2005), Scale(barBack, 107));
    EXPECT_EQ(BrushColor(theme.BrushMenuItemCheckedVS2005), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(theme.ColorTabHighlightVS2005, RGB(12, 34, 56)) << "COMBOBOX border";
    EXPECT_NE(theme.PenTabHighlightVS2005.GetSafeHandle(), (HGDIOBJ)NULL);
    EXPECT_EQ(theme.ColorInactiveTabText, qvtpGlobalData.ColorBtnDkShadow);
}

TEST_F(ChainTest, VS2005OliveSchemeTakesTheSelectionColours)
{
    // The scheme name has to change before the constructor asks for it.
    g_fake.color = L"homestead";
    CQVTPVisualManagerVS2005 theme(TRUE);
    Pin();
    theme.OnUpdateSystemColors();
    EXPECT_EQ(theme.WindowsSchemeVS2005, 2);
    EXPECT_EQ(theme.ColorHighlightPressed, pinned::Hilite);
    EXPECT_EQ(theme.ColorHighlight, RGB(12, 44, 131)) << "124 % of RGB(10, 36, 106)";
    // This system colour is not pinned, so the expectation is computed from the running system.
    // The light gradient end below scales the already truncated 98 % value: a channel of 101 gives
    // 98 and then 117, whereas 117.6 % in one step would give 118.
    const COLORREF checked = Scale(::GetSysColor(COLOR_GRADIENTACTIVECAPTION), 98);
    EXPECT_EQ(theme.ColorHighlightChecked, checked);
    EXPECT_EQ(theme.ColorHighlightGradientDark, checked);
    EXPECT_EQ(theme.ColorHighlightGradientLight, Scale(checked, 120));
    EXPECT_EQ(BrushColor(theme.BrushHighlight), RGB(12, 44, 131));
    EXPECT_EQ(theme.ColorCustomizeButtonGradientDark, theme.ColorToolBarBottomLine);
}

// No refresh is called here: the constructor alone reads the border colour. When the class cannot
// be opened the colour is -1, and no pen is created from it.
TEST_F(ChainTest, VS2005WithoutComboBoxThemeHasNoTabHighlight)
{
    g_fake.comboRefused = true;
    CQVTPVisualManagerVS2005 theme(TRUE);
    EXPECT_EQ(theme.ColorTabHighlightVS2005, (COLORREF)-1);
    EXPECT_EQ(theme.PenTabHighlightVS2005.GetSafeHandle(), (HGDIOBJ)NULL);
}

// The fill is 87 % of the dark bar colour: 200 gives 174, 220 gives 191 and 230 gives 200. The
// text turns black in the third case although its channel average, about 182, is below the 191 of
// the second, which still gets white. So a single bright channel can decide, not the average.
TEST_F(ChainTest, VS2005InactiveCaptionTextByFillBrightness)
{
    CQVTPVisualManagerVS2005 theme(TRUE);
    Pin();
    theme.OnUpdateSystemColors();
    struct
    {
        COLORREF barDark;
        COLORREF fill, text;
    } cases[] = {
        {RGB(200, 200, 200), RGB(174, 174, 174), RGB(255, 255, 255)},
        {RGB(220, 220, 220), RGB(191, 191, 191), RGB(255, 255, 255)},
        {RGB(230, 200, 200), RGB(200, 174, 174), RGB(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        // Written straight into the member, without a refresh, because the caption derives its
        // fill from it while painting.
        theme.ColorBarGradientDark = c.barDark;
        Canvas canvas(40, 20, kBlank);
        EXPECT_EQ(theme.OnFillDockingCaption(canvas.pdc(), NULL, FALSE, CRect(0, 0, 40, 18), CRect()), c.text);
        EXPECT_EQ(canvas.Color(20, 9), c.fill);
        EXPECT_EQ(canvas.Color(0, 9), qvtpGlobalData.ColorBarShadow) << "frame";
        // The rectangle ends at 18, so its last row would be 17; the caption paints row 18 as
        // well. The bitmap is 20 rows high to make room for that.
        EXPECT_EQ(canvas.Color(20, 18), qvtpGlobalData.ColorBarShadow) << "one row taller";
    }
    // Active: the selection colour at the bottom, 130 % of it at the top.
    Canvas canvas(40, 20, kBlank);
    EXPECT_EQ(theme.OnFillDockingCaption(canvas.pdc(), NULL, TRUE, CRect(0, 0, 40, 18), CRect()),
              qvtpGlobalData.ColorTextHilite);
    EXPECT_TRUE(Near(canvas.Color(20, 18), pinned::Hilite, 3));
    EXPECT_TRUE(Near(canvas.Color(20, 0), Scale(pinned::Hilite, 130), 3));
}

TEST_F(ChainTest, VS2005CaptionButtonOfAnInactiveCaption)
{
    CQVTPVisualManagerVS2005 theme(TRUE);
    CQVTPMenuGlyphs::Initialize();
    CQVTPCaptionButton button;
    // The button covers columns and rows 2 to 17. Pixel (2, 10) therefore lies on the left frame,
    // (3, 3) is the first pixel inside it and (1, 1) is just outside.
    button.SetRect(CRect(2, 2, 18, 18));
    struct
    {
        const char* name;
        BOOL hot, pushed, enabled;
        bool filled;
    } cases[] = {
        {"idle", FALSE, FALSE, TRUE, false},
        {"hot", TRUE, FALSE, TRUE, true},
        {"pushed", FALSE, TRUE, TRUE, true},
        {"hot but disabled", TRUE, FALSE, FALSE, false},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(20, 20, kBlank);
        button.m_bFocused = c.hot;
        button.m_bPushed = c.pushed;
        button.m_bEnabled = c.enabled;
        theme.OnDrawCaptionButton(canvas.pdc(), &button, FALSE, TRUE, FALSE, FALSE);
        if (c.filled)
        {
            EXPECT_EQ(canvas.Color(2, 10), qvtpGlobalData.ColorBarDkShadow) << c.name << ": frame";
            EXPECT_EQ(canvas.Color(3, 3), qvtpGlobalData.ColorBarFace) << c.name << ": face";
        }
        else
        {
            EXPECT_EQ(canvas.At(2, 10), kBlank) << c.name;
            EXPECT_EQ(canvas.At(3, 3), kBlank) << c.name;
        }
        EXPECT_EQ(canvas.At(1, 1), kBlank) << c.name << ": outside the button";
    }
}

TEST_F(ChainTest, VS2008VistaLookTakesTheExplorerBarColours)
{
    // Set before construction because the constructor already runs the colour refresh that chooses
    // the look.
    qvtpGlobalData.IsVistaPlus = TRUE;
    CQVTPVisualManagerVS2008 theme(TRUE);
    ASSERT_TRUE(theme.UseVistaLook);
    const COLORREF L = RGB(200, 210, 220), D = RGB(100, 120, 140);
    EXPECT_EQ(theme.ColorToolBarGradientLight, L);
    EXPECT_EQ(theme.ColorToolBarGradientDark, D);
    EXPECT_EQ(theme.ColorBarGradientLight, L);
    EXPECT_EQ(theme.ColorToolBarGradientVertLight, L);
    // 98 % of D, truncated: 117.6 becomes 117 and 137.2 becomes 137. The bottom line further down
    // is 85 % of D, which gives 85, 102 and 119 exactly.
    EXPECT_EQ(theme.ColorToolBarGradientVertDark, RGB(98, 117, 137));
    EXPECT_EQ(theme.ColorCustomizeButtonGradientLight, D);
    EXPECT_EQ(theme.ColorToolBarBottomLine, RGB(85, 102, 119));
    // Mix(D, L, 1, 2, 1): the hue of (133, 150, 166), the saturation (S(L) + 2 S(m)) / 3 and
    // the value of L, worked by hand: about RGB(184, 203, 220).
    EXPECT_TRUE(Near(theme.ColorBarGradientDark, RGB(184, 203, 220), 2));
    EXPECT_EQ(theme.ColorCustomizeButtonGradientDark, theme.ColorBarGradientDark);
    EXPECT_EQ(theme.ColorMenuLight, ::GetSysColor(COLOR_MENU));
    EXPECT_EQ(BrushColor(theme.BrushTabBackground), L);
    EXPECT_EQ(BrushColor(theme.BrushGridCaptionRow), L);

    COLORREF bottom, top, border;
    theme.GetVistaMenuColors(bottom, top, border);
    EXPECT_EQ(bottom, theme.ColorHighlight);
    EXPECT_EQ(top, RGB(255, 255, 255));
    EXPECT_EQ(border, theme.ColorHighlightPressed);
}

TEST_F(ChainTest, VS2008BeforeVistaKeepsTheVS2005Colours)
{
    qvtpGlobalData.IsVistaPlus = FALSE;
    CQVTPVisualManagerVS2008 theme(TRUE);
    EXPECT_FALSE(theme.UseVistaLook);
    EXPECT_NE(theme.ColorToolBarGradientLight, RGB(200, 210, 220));
    // Still the blue scheme's menu colours.
    COLORREF bottom, top, border;
    theme.GetVistaMenuColors(bottom, top, border);
    EXPECT_EQ(bottom, RGB(193, 210, 238));
    EXPECT_EQ(top, RGB(239, 243, 250));
    EXPECT_EQ(border, RGB(152, 181, 226));

    // Basic mode: no Vista look even on Vista.
    qvtpGlobalData.IsVistaPlus = TRUE;
    // With IsVistaPlus set, the colour depth of 8 is the one thing left that keeps the Vista look
    // off.
    qvtpGlobalData.BitsPerPixel = 8;
    theme.OnUpdateSystemColors();
    EXPECT_FALSE(theme.UseVistaLook);
}

TEST_F(ChainTest, VS2008VistaDockingCaptions)
{
    qvtpGlobalData.IsVistaPlus = TRUE;
    CQVTPVisualManagerVS2008 theme(TRUE);
    ASSERT_TRUE(theme.UseVistaLook);
    Canvas canvas(40, 20, kBlank);
    EXPECT_EQ(theme.OnFillDockingCaption(canvas.pdc(), NULL, TRUE, CRect(0, 0, 40, 18), CRect()),
              qvtpGlobalData.ColorCaptionText);
    EXPECT_TRUE(Near(canvas.Color(20, 0), qvtpGlobalData.ColorActiveCaption, 3));
    // The last of 19 gradient rows: within a step of the end colour.
    EXPECT_TRUE(Near(canvas.Color(20, 18), qvtpGlobalData.ColorActiveCaptionGradient, 8));
    // Painted over the active caption in the same bitmap, so the sampled rows also show that the
    // inactive fill covers what was there.
    EXPECT_EQ(theme.OnFillDockingCaption(canvas.pdc(), NULL, FALSE, CRect(0, 0, 40, 18), CRect()),
              qvtpGlobalData.ColorInactiveCaptionText);
    EXPECT_TRUE(Near(canvas.Color(20, 0), qvtpGlobalData.ColorInactiveCaption, 3));
    EXPECT_TRUE(Near(canvas.Color(20, 18), qvtpGlobalData.ColorInactiveCaptionGradient, 8));
}

// The state handed to the theme is 3 for the active tab, 2 for the highlighted one and 1 for the
// rest. The three tabs are set up so that each takes one of these.
TEST_F(ChainTest, VS2008TabsThroughTheTabClass)
{
    CQVTPVisualManagerVS2008 theme(TRUE);
    CQVTPBaseTabWnd tabs;
    tabs.m_tabs.resize(3);
    tabs.m_nActiveTab = 0;
    tabs.m_iHighlighted = 1;
    struct
    {
        int tab;
        BOOL active;
        int state;
    } cases[] = {{0, TRUE, 3}, {1, FALSE, 2}, {2, FALSE, 1}};
    for (const auto& c : cases)
    {
        // The record keeps growing across calls, so it is emptied before each draw that is to be
        // counted.
        g_fake.draws.clear();
        Canvas canvas(80, 40, kBlank);
        theme.OnDrawTab(canvas.pdc(), CRect(10, 10, 60, 30), c.tab, c.active, &tabs);
        ASSERT_EQ(g_fake.draws.size(), 1u) << "tab " << c.tab;
        EXPECT_EQ(g_fake.draws[0].cls, L"TAB");
        EXPECT_EQ(g_fake.draws[0].part, 1);
        EXPECT_EQ(g_fake.draws[0].state, c.state);
        EXPECT_EQ(g_fake.draws[0].rect.right, 62) << "widened by 2";
        EXPECT_EQ(g_fake.draws[0].rect.bottom, 29) << "one row shorter";
    }
    // 25 pixels wide after widening: only the label.
    g_fake.draws.clear();
    Canvas canvas(80, 40, kBlank);
    // The rectangle is 23 pixels wide, 25 with the widening of 2, and gets no themed draw; the
    // 50-pixel tabs above do.
    theme.OnDrawTab(canvas.pdc(), CRect(10, 10, 33, 30), 2, FALSE, &tabs);
    EXPECT_TRUE(g_fake.draws.empty());
    // Tabs below the pages: the active one a row taller on both sides.
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_BOTTOM;
    // The record is still empty after the narrow tab, so the one draw found here belongs to this
    // call.
    theme.OnDrawTab(canvas.pdc(), CRect(10, 10, 60, 30), 0, TRUE, &tabs);
    ASSERT_EQ(g_fake.draws.size(), 1u);
    EXPECT_EQ(g_fake.draws[0].rect.top, 9);
    EXPECT_EQ(g_fake.draws[0].rect.bottom, 32);
}

TEST_F(ChainTest, VS2008CheckedMenuButtonBackground)
{
    qvtpGlobalData.IsVistaPlus = FALSE; // no Vista look: the scheme decides
    // Blue scheme: a light grey gutter with a separator line at its right edge.
    {
        CQVTPVisualManagerVS2008 theme(TRUE);
        CQVTPMenuGlyphs::Initialize();
        // The image margin counts once here. With a margin of 3 the gutter would be 21 pixels
        // wide, with the line in column 20 and grey up to column 19.
        const int gutter = 16 + theme.GetMenuImageMargin() + 2; // the 16-pixel menu image
        Canvas canvas(60, 20, kBlank);
        EXPECT_EQ(theme.OnFillCheckedButtonBackground(canvas.pdc(), CRect(5, 0, 60, 20), FALSE),
                  qvtpGlobalData.ColorBarText);
        // Column 1 lies left of the rectangle passed in, which starts at 5: the fill reaches back
        // to the edge of the menu.
        EXPECT_EQ(canvas.Color(1, 10), RGB(241, 241, 241)) << "from the left edge 0";
        EXPECT_NE(canvas.Color(gutter - 1, 10), RGB(241, 241, 241)) << "the separator line";
        EXPECT_EQ(canvas.Color(gutter - 2, 10), RGB(241, 241, 241));
        EXPECT_EQ(canvas.Color(40, 10), theme.ColorMenuLight);

        // Highlighted: the blue scheme's menu colours and frame.
        EXPECT_EQ(theme.OnFillCheckedButtonBackground(canvas.pdc(), CRect(5, 0, 60, 20), TRUE),
                  theme.GetHighlightedMenuItemTextColor(NULL));
        EXPECT_EQ(canvas.Color(0, 10), RGB(152, 181, 226)) << "frame";
        EXPECT_TRUE(Near(canvas.Color(30, 18), RGB(193, 210, 238), 4)) << "bottom";
    }
    // Another scheme: the toolbar gradient from left to right in the gutter.
    g_fake.color = L"royale";
    CQVTPVisualManagerVS2008 theme(TRUE);
    Canvas canvas(60, 20, kBlank);
    theme.OnFillCheckedButtonBackground(canvas.pdc(), CRect(0, 0, 60, 20), FALSE);
    EXPECT_TRUE(Near(canvas.Color(0, 10), theme.ColorToolBarGradientLight, 6));
    EXPECT_NE(canvas.Color(1, 10), RGB(241, 241, 241));
}

TEST_F(ChainTest, VS2008BlueSchemePopupMenuAndTabFrame)
{
    qvtpGlobalData.IsVistaPlus = FALSE;
    CQVTPVisualManagerVS2008 theme(TRUE);
    CQVTPMenuGlyphs::Initialize();
    CQVTPPopupMenuBar menu;
    Canvas canvas(80, 40, kBlank);
    theme.OnFillBarBackground(canvas.pdc(), &menu, CRect(0, 0, 80, 40), CRect());
    // In the menu background the image margin counts on both sides, unlike the checked button's
    // gutter, where it counts once. A margin of 3 would give 24 pixels and put the line in column
    // 23.
    const int gutter = 16 + 2 * theme.GetMenuImageMargin() + 2; // the 16-pixel menu image
    EXPECT_EQ(canvas.Color(2, 20), RGB(241, 241, 241)) << "gutter";
    EXPECT_EQ(canvas.Color(2, 0), theme.ColorMenuLight) << "the gutter is a row shorter at the top";
    EXPECT_NE(canvas.Color(gutter - 1, 20), RGB(241, 241, 241)) << "separator line";
    EXPECT_EQ(canvas.Color(60, 20), theme.ColorMenuLight);

    // Another scheme: the Office 2003 menu background instead.
    g_fake.color = L"royale";
    CQVTPVisualManagerVS2008 other(TRUE);
    // Cleared first, as grey left over from the blue theme would otherwise be read as this theme's
    // gutter.
    canvas.Fill(kBlank);
    other.OnFillBarBackground(canvas.pdc(), &menu, CRect(0, 0, 80, 40), CRect());
    EXPECT_NE(canvas.Color(2, 20), RGB(241, 241, 241));

    // Tab frames take the bar gradient, dark at the left.
    CQVTPBaseTabWnd tabs;
    // Strongly different end colours are set directly so that the direction of the gradient can be
    // read from the first and last columns.
    theme.ColorBarGradientDark = RGB(0, 0, 100);
    theme.ColorBarGradientLight = RGB(200, 200, 255);
    canvas.Fill(kBlank);
    theme.OnEraseTabsFrame(canvas.pdc(), &tabs, FALSE, CRect(0, 0, 80, 40), NULL, NULL);
    EXPECT_TRUE(Near(canvas.Color(0, 20), RGB(0, 0, 100), 6));
    EXPECT_TRUE(Near(canvas.Color(79, 20), RGB(200, 200, 255), 6));
}

// State 2 marks an active button and 1 an inactive one. For the left and right sides the 20 x 40
// button reaches the theme as a 40 x 20 rectangle at the origin, because it is drawn into a bitmap
// of its own; top and bottom buttons keep their place in the window.
TEST_F(ChainTest, VS2008AutoHideButtonsThroughTheTabClass)
{
    CQVTPVisualManagerVS2008 theme(TRUE);
    Pin();
    struct
    {
        const char* name;
        DWORD align;
        BOOL active;
        CRect rect;
        int state;
        RECT drawn; // the tab item as handed to the theme
    } cases[] = {
        {"top, shown", CBRS_ALIGN_TOP, TRUE, CRect(5, 6, 45, 26), 2, {5, 6, 45, 26}},
        {"bottom, hidden", CBRS_ALIGN_BOTTOM, FALSE, CRect(5, 6, 45, 26), 1, {5, 6, 45, 26}},
        // Side buttons are drawn lying down in a bitmap of the turned size.
        {"left", CBRS_ALIGN_LEFT, FALSE, CRect(5, 6, 25, 46), 1, {0, 0, 40, 20}},
        {"right", CBRS_ALIGN_RIGHT, TRUE, CRect(5, 6, 25, 46), 2, {0, 0, 40, 20}},
    };
    for (const auto& c : cases)
    {
        CQVTPAutoHideButton button;
        button.m_dwAlignment = c.align;
        button.m_bActive = c.active;
        g_fake.draws.clear();
        Canvas canvas(60, 60, kBlank);
        theme.OnDrawAutoHideButtonBorder(canvas.pdc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0, 0, 0,
                                         0, &button);
        ASSERT_EQ(g_fake.draws.size(), 1u) << c.name;
        EXPECT_EQ(g_fake.draws[0].cls, L"TAB") << c.name;
        EXPECT_EQ(g_fake.draws[0].part, 1) << c.name;
        EXPECT_EQ(g_fake.draws[0].state, c.state) << c.name;
        EXPECT_TRUE(EqualRect(&g_fake.draws[0].rect, &c.drawn)) << c.name;
    }

    // Without a side the VS2005 outline is drawn instead, in the base border colour.
    CQVTPAutoHideButton loose;
    g_fake.draws.clear();
    Canvas canvas(60, 60, kBlank);
    theme.OnDrawAutoHideButtonBorder(canvas.pdc(), 5, 6, 45, 26, 0, 0, 0, 0, &loose);
    EXPECT_TRUE(g_fake.draws.empty());
    EXPECT_EQ(canvas.Color(5, 15), theme.GetAutoHideButtonBorderColor(&loose));
}
