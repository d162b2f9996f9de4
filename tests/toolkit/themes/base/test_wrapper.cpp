// The Windows theme wrapper with a fake visual-style binding: handles are handed out,
// colours and theme names answered, and every background draw recorded.
#include "theme_fixture.h"

#include "canvas.h"

#include <string>
#include <vector>

namespace
{
// One recorded draw. The class is kept as its name rather than its handle, so a test can compare
// it without knowing which number the handle had.
struct DrawCall
{
    std::wstring cls;
    int part, state;
    RECT rect;
};

// State shared by the callbacks below. They are plain function pointers with no context argument,
// so what they record and what they answer has to live in one global, which SetUp replaces with a
// fresh copy for each test.
struct Fake
{
    // The order is part of the handle scheme: handle n stands for opened[n - 1], so entries must
    // stay in place while a theme still holds handles.
    std::vector<std::wstring> opened;
    std::vector<DrawCall> draws;
    std::wstring file, color;
    COLORREF accent = 0x123456;
    HRESULT accentResult = S_OK;
    bool nameFails = false;
    std::wstring refuse; // a class that does not open
} g_fake;

HTHEME WINAPI FakeOpen(HWND, LPCWSTR cls)
{
    // A refused class gets NULL and is not recorded, so it uses up no handle number.
    if (g_fake.refuse == cls)
        return NULL;
    g_fake.opened.push_back(cls);
    // The size after the push makes handles start at 1, so an opened class never gets NULL. The
    // third class opened gets handle 3.
    return (HTHEME)(INT_PTR)g_fake.opened.size();
}
HRESULT WINAPI FakeClose(HTHEME) { return S_OK; }
HRESULT WINAPI FakeDraw(HTHEME h, HDC, int part, int state, const RECT* r, const RECT*)
{
    // The handle must be one that FakeOpen returned: 3 looks up opened[2]. The rectangle is copied
    // because the pointer belongs to the caller and may be gone when the test looks.
    g_fake.draws.push_back({g_fake.opened[(INT_PTR)h - 1], part, state, *r});
    return S_OK;
}
HRESULT WINAPI FakeColor(HTHEME, int, int, int prop, COLORREF* pclr)
{
    // A single property is answered, whatever the class, part or state; a request for another one
    // fails and leaves the output untouched.
    if (prop != 3823)
        return E_FAIL;
    *pclr = g_fake.accent;
    return g_fake.accentResult;
}
HRESULT WINAPI FakeName(LPWSTR file, int cf, LPWSTR color, int cc, LPWSTR, int)
{
    if (g_fake.nameFails)
        return E_FAIL;
    // lstrcpynW cuts the text to the buffer length, terminator included, so a long path is
    // shortened instead of running past the caller's array.
    lstrcpynW(file, g_fake.file.c_str(), cf);
    lstrcpynW(color, g_fake.color.c_str(), cc);
    return S_OK;
}

// The entries are positional and must follow the field order of the struct. NULL marks the
// functions this fake does not supply.
const CQVTPUxThemeBinding kFakeBinding = {FakeOpen, FakeClose, FakeDraw, FakeColor, NULL, FakeName, NULL, NULL};

class ThemeWrapper : public ThemeTest
{
protected:
    void SetUp() override
    {
        // The base SetUp makes the running theme before the fake is installed and reset, so
        // nothing that theme opens ends up in the list a test compares.
        ThemeTest::SetUp();
        g_fake = Fake();
        CQVTPWinXPThemeManager::SetBindingOverride(&kFakeBinding);
    }
    void TearDown() override
    {
        // Runs after the test body, so a theme local to the test has already been destroyed with
        // the fake still in place. The override goes before the base class destroys the running
        // theme.
        CQVTPWinXPThemeManager::SetBindingOverride(NULL);
        ThemeTest::TearDown();
    }
    // Returns copies in drawing order, so the result survives a later clear of g_fake.draws and
    // index 0 is the first draw of that class even if other classes were drawn in between.
    std::vector<DrawCall> DrawsOf(const wchar_t* cls)
    {
        std::vector<DrawCall> out;
        for (const DrawCall& d : g_fake.draws)
            if (d.cls == cls)
                out.push_back(d);
        return out;
    }
};
} // namespace

TEST_F(ThemeWrapper, OpensTheTwentyClassesInOrder)
{
    CQVTPVisualManager theme(TRUE);
    const std::vector<std::wstring> expected = {L"WINDOW", L"TOOLBAR", L"BUTTON", L"STATUS", L"REBAR",
                                                L"COMBOBOX", L"PROGRESS", L"HEADER", L"SCROLLBAR", L"EXPLORERBAR",
                                                L"TREEVIEW", L"STARTPANEL", L"TASKBAND", L"TASKBAR", L"SPIN",
                                                L"TAB", L"TOOLTIP", L"TRACKBAR", L"MENU", L"NAVIGATION"};
    // The whole list is compared, so a missing, extra or moved class fails. Here BUTTON gets
    // handle 3 and NAVIGATION handle 20.
    EXPECT_EQ(g_fake.opened, expected);
    EXPECT_NE(theme.m_hThemeButton, (HTHEME)NULL);
    EXPECT_NE(theme.m_hThemeNavigation, (HTHEME)NULL);
}

// The states form groups of four starting at 1, 5 and 9 for check values 0, 1 and 2, plus 0
// normal, 1 hot, 2 pressed or 3 disabled. Pressed wins over hot (9 + 2 = 11) and disabled over
// pressed (9 + 3 = 12). Check values out of range are clamped: 5 acts as 2 and -3 as 0.
TEST_F(ThemeWrapper, CheckBoxStates)
{
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(20, 20);
    struct Case
    {
        BOOL highlighted;
        int check;
        BOOL enabled, pressed;
        int state;
    } cases[] = {
        {FALSE, 0, TRUE, FALSE, 1},  {FALSE, 1, TRUE, FALSE, 5},  {FALSE, 2, TRUE, FALSE, 9},
        {FALSE, 1, FALSE, FALSE, 8}, {TRUE, 0, TRUE, FALSE, 2},   {FALSE, 0, TRUE, TRUE, 3},
        {TRUE, 2, TRUE, TRUE, 11},   {FALSE, 2, FALSE, TRUE, 12}, {FALSE, 5, TRUE, FALSE, 9},
        {FALSE, -3, TRUE, FALSE, 1},
    };
    for (const Case& c : cases)
    {
        g_fake.draws.clear();
        EXPECT_TRUE(theme.DrawThemeCheckBox(canvas.pdc(), CRect(0, 0, 13, 13), c.highlighted, c.check, c.enabled,
                                            c.pressed));
        // ASSERT rather than EXPECT, because the lines below index the first draw and must not run
        // on an empty list.
        ASSERT_EQ(g_fake.draws.size(), 1u);
        EXPECT_EQ(g_fake.draws[0].cls, L"BUTTON");
        EXPECT_EQ(g_fake.draws[0].part, 3);
        EXPECT_EQ(g_fake.draws[0].state, c.state) << c.check << c.highlighted << c.enabled << c.pressed;
    }
}

// Same scheme with two groups: 1 to 4 unchecked, 5 to 8 checked. The last row is hot, pressed and
// disabled at once and gives 5 + 3 = 8, so disabled wins.
TEST_F(ThemeWrapper, RadioStates)
{
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(20, 20);
    struct Case
    {
        BOOL highlighted, checked, enabled, pressed;
        int state;
    } cases[] = {
        {FALSE, FALSE, TRUE, FALSE, 1}, {TRUE, FALSE, TRUE, FALSE, 2}, {FALSE, FALSE, TRUE, TRUE, 3},
        {FALSE, FALSE, FALSE, FALSE, 4}, {FALSE, TRUE, TRUE, FALSE, 5}, {TRUE, TRUE, TRUE, FALSE, 6},
        {FALSE, TRUE, TRUE, TRUE, 7},   {TRUE, TRUE, FALSE, TRUE, 8},
    };
    for (const Case& c : cases)
    {
        g_fake.draws.clear();
        EXPECT_TRUE(theme.DrawThemeRadioButton(canvas.pdc(), CRect(0, 0, 13, 13), c.highlighted, c.checked,
                                               c.enabled, c.pressed));
        ASSERT_EQ(g_fake.draws.size(), 1u);
        EXPECT_EQ(g_fake.draws[0].part, 2);
        EXPECT_EQ(g_fake.draws[0].state, c.state);
    }
}

TEST_F(ThemeWrapper, ProgressPartsBeforeAndAfterVista)
{
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(120, 20);
    struct Case
    {
        BOOL vista, vertical;
        int barPart, barState, fillPart, fillState;
    } cases[] = {
        {TRUE, FALSE, 11, 1, 5, 1}, {TRUE, TRUE, 12, 1, 6, 1}, {FALSE, FALSE, 1, 0, 3, 0}, {FALSE, TRUE, 1, 0, 4, 0}};
    for (const Case& c : cases)
    {
        // The theme was built before the loop, so the expected numbers hold only if this flag is
        // read at each draw and not remembered from construction.
        qvtpGlobalData.IsVistaPlus = c.vista;
        g_fake.draws.clear();
        EXPECT_TRUE(theme.DrawThemeProgressBar(canvas.pdc(), CRect(0, 0, 100, 20), CRect(0, 0, 40, 20), FALSE,
                                               c.vertical, 40, 0, 100));
        // The bar comes first and the fill on top of it; the indexes below rely on that order.
        ASSERT_EQ(g_fake.draws.size(), 2u);
        EXPECT_EQ(g_fake.draws[0].part, c.barPart);
        EXPECT_EQ(g_fake.draws[0].state, c.barState);
        EXPECT_EQ(g_fake.draws[1].part, c.fillPart);
        EXPECT_EQ(g_fake.draws[1].state, c.fillState);
        // The fill loses one pixel at the left (horizontal) or the bottom (vertical).
        EXPECT_EQ(g_fake.draws[1].rect.left, c.vertical ? 0 : 1);
        EXPECT_EQ(g_fake.draws[1].rect.bottom, c.vertical ? 19 : 20);
    }
    // Position at the minimum: the bar only.
    g_fake.draws.clear();
    theme.DrawThemeProgressBar(canvas.pdc(), CRect(0, 0, 100, 20), CRect(0, 0, 40, 20), FALSE, FALSE, 0, 0, 100);
    EXPECT_EQ(g_fake.draws.size(), 1u);
}

TEST_F(ThemeWrapper, ProgressWithTextFillsByValueIn64Bits)
{
    qvtpGlobalData.IsVistaPlus = TRUE;
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(120, 20);
    // 30,000,000 of 60,000,000: x 100 overflows 32 bits; half the bar, "50%".
    EXPECT_TRUE(theme.DrawThemeProgressWithText(canvas.pdc(), NULL, CRect(0, 0, 100, 20), 60000000, 30000000,
                                                0, (COLORREF)-1, 0, TRUE));
    ASSERT_EQ(g_fake.draws.size(), 2u);
    // 100 pixels x 30,000,000 / 60,000,000 = 50. The product 3,000,000,000 is above the signed
    // 32-bit limit of 2,147,483,647.
    EXPECT_EQ(g_fake.draws[1].rect.right, 50);
    // Total 0: the empty bar only.
    g_fake.draws.clear();
    EXPECT_TRUE(theme.DrawThemeProgressWithText(canvas.pdc(), NULL, CRect(0, 0, 100, 20), 0, 5, 0, (COLORREF)-1, 0,
                                                TRUE));
    EXPECT_EQ(g_fake.draws.size(), 1u);
}

TEST_F(ThemeWrapper, ComboAndHotFrame)
{
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(20, 20, 0xFFFFFFFF);
    // The first three numbers are the flags in call order, the last is the expected state. Each
    // flag is tried alone; rows with two flags set are not covered.
    const int states[][4] = {{1, 0, 0, 4}, {0, 1, 0, 3}, {0, 0, 1, 2}, {0, 0, 0, 1}};
    for (const auto& s : states)
    {
        g_fake.draws.clear();
        EXPECT_TRUE(theme.DrawThemeComboDropButton(canvas.pdc(), CRect(0, 0, 16, 16), s[0], s[1], s[2]));
        EXPECT_EQ(g_fake.draws.at(0).cls, L"COMBOBOX");
        EXPECT_EQ(g_fake.draws[0].state, s[3]);
    }
    EXPECT_TRUE(theme.DrawThemeHotFrame(canvas.pdc(), CRect(0, 0, 10, 10), NULL, TRUE, FALSE));
    EXPECT_EQ(canvas.Color(1, 1), pinned::Hilite);
    // The corner keeps the white of the canvas while the pixel one step in has the highlight
    // colour, so the frame starts inside the rectangle.
    EXPECT_EQ(canvas.Color(0, 0), RGB(255, 255, 255));
}

// The answer is 1, 2 or 3 for the three colour schemes, 0 for another theme and -1 when the names
// cannot be read. The file name alone is not enough: the fourth row has Luna.msstyles in a
// different folder and gives 0.
TEST_F(ThemeWrapper, StandardWindowsTheme)
{
    CQVTPVisualManager theme(TRUE);
    struct Case
    {
        const wchar_t* file;
        const wchar_t* color;
        int expected;
    } cases[] = {
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"HomeStead", 2},
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\WINDOWS\\Resources\\Themes\\Royale\\Luna.msstyles", L"Metallic", 0},
        {L"C:\\WINDOWS\\Resources\\Themes\\Aero\\Aero.msstyles", L"Blue", 0},
        {L"C:\\Themes\\Zune.msstyles", L"NormalColor", 0},
    };
    for (const Case& c : cases)
    {
        // One theme object answers for all rows, so the names must be asked for again on each
        // call.
        g_fake.file = c.file;
        g_fake.color = c.color;
        EXPECT_EQ(theme.GetStandardWindowsTheme(), c.expected) << c.file << L" " << c.color;
    }
    // Back to the row that gave 1, so that the accent colour is the only thing that differs.
    g_fake.file = cases[0].file;
    g_fake.color = cases[0].color;
    g_fake.accent = 1;
    EXPECT_EQ(theme.GetStandardWindowsTheme(), 0) << "accent colour 1";
    g_fake.nameFails = true;
    // The accent is still 1, which alone gives 0, so the failed name query takes precedence.
    EXPECT_EQ(theme.GetStandardWindowsTheme(), -1);
}

TEST_F(ThemeWrapper, ThemedBasePaintersDrawThroughTheirClass)
{
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(60, 40);
    theme.OnDrawSliderThumbCtrl(canvas.pdc(), NULL, CRect(0, 0, 10, 20), FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE);
    theme.OnDrawSliderChannelCtrl(canvas.pdc(), NULL, FALSE, CRect(0, 0, 50, 2), FALSE);
    // Holds the draws of both calls above in call order: index 0 is the thumb, index 1 the
    // channel.
    auto track = DrawsOf(L"TRACKBAR");
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track[0].part, 7); // vertical, pointing left
    EXPECT_EQ(track[0].state, 3);
    EXPECT_EQ(track[1].part, 1);
    EXPECT_EQ(track[1].rect.bottom, 3) << "a channel thinner than 3 pixels grows by one";
    // In low colour the classic thumb is drawn instead.
    qvtpGlobalData.BitsPerPixel = 8;
    g_fake.draws.clear();
    theme.OnDrawSliderThumbCtrl(canvas.pdc(), NULL, CRect(0, 0, 10, 20), FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE);
    EXPECT_TRUE(DrawsOf(L"TRACKBAR").empty());
}

TEST_F(ThemeWrapper, WithoutVisualStylesNothingIsDrawn)
{
    // Must be set before the theme is made, because the classes are opened in its constructor.
    g_fake.refuse = L"BUTTON";
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(20, 20, 0xFF102030);
    EXPECT_FALSE(theme.DrawThemeCheckBox(canvas.pdc(), CRect(0, 0, 13, 13), FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(theme.DrawThemeRadioButton(canvas.pdc(), CRect(0, 0, 13, 13), FALSE, TRUE, TRUE, FALSE));
    EXPECT_EQ(canvas.At(5, 5), 0xFF102030u);
    EXPECT_TRUE(DrawsOf(L"BUTTON").empty());
}

// The tooltip background is the TOOLTIP class's when the theme opens, its text and border
// colours the class's own; without that class the info background, the caller's colours kept.
TEST_F(ThemeWrapper, TooltipBackgroundThroughItsClassOrTheInfoColour)
{
    const COLORREF text = RGB(1, 2, 3), line = RGB(4, 5, 6);
    {
        // The block ends the first theme before TOOLTIP is refused, so the second one meets the
        // refusal when it opens its classes.
        CQVTPVisualManager theme(TRUE);
        Canvas canvas(40, 20, 0xFF102030);
        COLORREF clrText = text, clrLine = line;
        theme.OnFillToolTip(canvas.pdc(), NULL, CRect(0, 0, 40, 20), clrText, clrLine);
        auto tips = DrawsOf(L"TOOLTIP");
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].part, 1);
        EXPECT_EQ(tips[0].state, 0);
        // The fake records a draw but paints no pixels, so an unchanged background means no info
        // colour was filled in.
        EXPECT_EQ(canvas.At(20, 10), 0xFF102030u) << "the class painted, not the info colour";
    }
    g_fake.refuse = L"TOOLTIP";
    // Only the draws are cleared. The opened list stays, so the second theme's handles go on from
    // 21 and still find their names.
    g_fake.draws.clear();
    CQVTPVisualManager theme(TRUE);
    Canvas canvas(40, 20, 0xFF102030);
    COLORREF clrText = text, clrLine = line;
    theme.OnFillToolTip(canvas.pdc(), NULL, CRect(0, 0, 40, 20), clrText, clrLine);
    EXPECT_TRUE(DrawsOf(L"TOOLTIP").empty());
    EXPECT_EQ(canvas.Color(20, 10), GetSysColor(COLOR_INFOBK));
    // The last pixel of the 40 x 20 area, to show that the fill reaches the right and bottom
    // edges.
    EXPECT_EQ(canvas.Color(39, 19), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(clrText, text);
    EXPECT_EQ(clrLine, line);
}
