// The native Windows look with a fake visual-style binding: the part and state each painter
// asks for, the spin size rule, flipped bottom tabs and the global bar colours the refresh
// takes from the theme.
#include "chain_fixture.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPWinXPVisualManager.h"
#include "canvas.h"
#include "fake_uxtheme.h"

#include <functional>

namespace
{
// The same colour in two byte orders: a 32-bit pixel with alpha in its top byte to fill the
// canvas, and a COLORREF, which keeps red in the low byte, to compare with what Canvas::Color
// returns. A pixel still equal to kBlankColor was not painted.
const DWORD kBlank = 0xFF123456;
const COLORREF kBlankColor = RGB(0x12, 0x34, 0x56);

// Builds the manager under test while the fake binding is in place, so every theme draw lands in
// the fake's record, which the tests read through fakeux::S().
class NativeLook : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        fakeux::Install();
        m_native = new CQVTPWinXPVisualManager(TRUE);
        // Drops whatever construction may have recorded, so that a test's draw counts start at
        // zero.
        fakeux::S().draws.clear();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the manager goes first, while the fake binding it was built
        // against is still installed.
        delete m_native;
        // ThemedTabs is static and would outlive the manager; BottomTabsAreFlipped turns it on, so
        // it is reset here for the tests that follow.
        CQVTPWinXPVisualManager::ThemedTabs = FALSE;
        fakeux::Remove();
        ChainTest::TearDown();
    }
    CQVTPWinXPVisualManager* m_native = nullptr;
};

// One table row: a painter call and the class, part and state of the single theme draw it must
// cause.
struct PartCase
{
    const char* name;
    // The lambdas capture the test's locals by reference, so the rows must not outlive the test
    // body that declares those locals.
    std::function<void(CQVTPWinXPVisualManager*, CDC*)> paint;
    const wchar_t* cls;
    int part, state;
};
} // namespace

TEST_F(NativeLook, PartAndStatePerOperation)
{
    const CRect r(0, 0, 20, 20);
    CQVTPToolbarButton checked;
    checked.m_nStyle = 0x10000;
    CQVTPToolbarButton disabled;
    disabled.m_nStyle = 0x40000;
    CQVTPToolBar toolbar;
    CQVTPStatusBar statusBar;
    CQVTPPopupMenuBar menuBar;
    // Several rows set two conditions at once to pin which one wins. The disabled combo is also
    // passed as hot and must give state 4, not 2; the pressed header is also highlighted and must
    // give 3; the disabled toolbar button is drawn with highlight 2 and still gives 4. A checked
    // button has its own pair, 5 at rest and 6 when hot. The highlight argument is not the theme
    // state: 1 gives state 3 for the browse button, while 2 gives state 2 for the calculator
    // button.
    const PartCase cases[] = {
        {"expand box open", [&](auto* t, CDC* dc) { t->OnDrawExpandingBox(dc, r, TRUE, 0); }, L"TREEVIEW", 2, 2},
        {"expand box closed", [&](auto* t, CDC* dc) { t->OnDrawExpandingBox(dc, r, FALSE, 0); }, L"TREEVIEW", 2, 1},
        {"combo dropped", [&](auto* t, CDC* dc) { t->OnDrawComboDropButton(dc, r, FALSE, TRUE, FALSE, NULL); },
         L"COMBOBOX", 1, 3},
        {"combo disabled", [&](auto* t, CDC* dc) { t->OnDrawComboDropButton(dc, r, TRUE, FALSE, TRUE, NULL); },
         L"COMBOBOX", 1, 4},
        {"combo hot", [&](auto* t, CDC* dc) { t->OnDrawComboDropButton(dc, r, FALSE, FALSE, TRUE, NULL); },
         L"COMBOBOX", 1, 2},
        {"status pane", [&](auto* t, CDC* dc) { t->OnDrawStatusBarPaneBorder(dc, NULL, r, 0, 0); }, L"STATUS", 1, 0},
        {"size box", [&](auto* t, CDC* dc) { t->OnDrawStatusBarSizeBox(dc, NULL, r); }, L"STATUS", 3, 0},
        {"header pressed", [&](auto* t, CDC* dc) { CRect rr = r; t->OnDrawHeaderCtrlBorder(NULL, dc, rr, TRUE, TRUE); },
         L"HEADER", 1, 3},
        {"header hot", [&](auto* t, CDC* dc) { CRect rr = r; t->OnDrawHeaderCtrlBorder(NULL, dc, rr, FALSE, TRUE); },
         L"HEADER", 1, 2},
        {"grid row header", [&](auto* t, CDC* dc) { t->OnDrawGridRowHeaderItemBorder(NULL, dc, r, FALSE); },
         L"HEADER", 2, 1},
        {"toolbar checked hot", [&](auto* t, CDC* dc) { t->OnFillButtonInterior(dc, &checked, r, 2); }, L"TOOLBAR", 1,
         6},
        {"toolbar checked", [&](auto* t, CDC* dc) { t->OnFillButtonInterior(dc, &checked, r, 0); }, L"TOOLBAR", 1, 5},
        {"toolbar disabled", [&](auto* t, CDC* dc) { t->OnFillButtonInterior(dc, &disabled, r, 2); }, L"TOOLBAR", 1,
         4},
        {"browse pressed", [&](auto* t, CDC* dc) { COLORREF c; t->OnDrawBrowseButton(dc, r, NULL, 1, c); }, L"BUTTON",
         1, 3},
        {"calculator hot", [&](auto* t, CDC* dc) { t->OnDrawCalculatorButton(dc, r, NULL, 0, 2, NULL); }, L"BUTTON", 1,
         2},
        {"tasks pane", [&](auto* t, CDC* dc) { t->OnFillTasksPaneBackground(dc, r); }, L"EXPLORERBAR", 1, 0},
        {"special group", [&](auto* t, CDC* dc) { t->OnFillTasksGroupInterior(dc, r, TRUE); }, L"EXPLORERBAR", 9, 0},
        {"frame area", [&](auto* t, CDC* dc) { CRect rr = r; t->OnFillFrameArea(NULL, dc, rr, 0); }, L"HEADER", 1, 1},
        {"toolbar separator", [&](auto* t, CDC* dc) { t->OnDrawSeparator(dc, &toolbar, r, TRUE); }, L"TOOLBAR", 5, 0},
        {"toolbar separator vertical", [&](auto* t, CDC* dc) { t->OnDrawSeparator(dc, &toolbar, r, FALSE); },
         L"TOOLBAR", 6, 0},
        {"MDI close pressed", [&](auto* t, CDC* dc) { t->OnDrawMenuSystemButton(dc, r, SC_CLOSE, 0x20000, TRUE); },
         L"WINDOW", 20, 3},
        {"MDI minimize disabled", [&](auto* t, CDC* dc) { t->OnDrawMenuSystemButton(dc, r, SC_MINIMIZE, 0x40000, TRUE); },
         L"WINDOW", 16, 4},
        {"MDI restore hot", [&](auto* t, CDC* dc) { t->OnDrawMenuSystemButton(dc, r, SC_RESTORE, 0, TRUE); }, L"WINDOW",
         22, 2},
        {"tab close hot", [&](auto* t, CDC* dc) { t->OnDrawTabCloseButton(dc, NULL, r, TRUE, TRUE, FALSE); }, L"WINDOW",
         19, 2},
        {"status bar background", [&](auto* t, CDC* dc) { t->OnFillBarBackground(dc, &statusBar, r, r); }, L"STATUS", 0,
         0},
        {"menu gutter", [&](auto* t, CDC* dc) { t->OnFillBarBackground(dc, &menuBar, r, r); }, L"MENU", 13, 0},
        {"combo item selected", [&](auto* t, CDC* dc) { t->OnFillComboBoxItem(dc, NULL, 0, r, FALSE, TRUE); }, L"MENU",
         14, 2},
    };
    for (const PartCase& c : cases)
    {
        // Each row starts with an empty record and a fresh canvas, so the count below covers this
        // row's call alone.
        fakeux::S().draws.clear();
        Canvas canvas(20, 20, kBlank);
        c.paint(m_native, canvas.pdc());
        // Must be an ASSERT: the lines below index draws[0], which does not exist if the painter
        // drew nothing. It also ends the whole test at the first row with a wrong count.
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].cls, c.cls) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.part) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].state, c.state) << c.name;
    }
}

// Close, minimize and restore have rows in the table above; maximize stands for a command without
// a part, which must leave the canvas alone.
TEST_F(NativeLook, OtherSystemCommandsDrawNothing)
{
    Canvas canvas(20, 20, kBlank);
    m_native->OnDrawMenuSystemButton(canvas.pdc(), CRect(0, 0, 20, 20), SC_MAXIMIZE, 0, TRUE);
    EXPECT_TRUE(fakeux::S().draws.empty());
    // The record shows only theme draws, so a pixel is checked as well to catch painting done with
    // plain GDI.
    EXPECT_EQ(canvas.Color(10, 10), kBlankColor);
}

// The themed button image already comes from OnFillButtonInterior, as the TOOLBAR rows of the
// table show, so the border call must add nothing, even for a highlighted button.
TEST_F(NativeLook, ToolbarButtonGetsNoSeparateBorder)
{
    Canvas canvas(12, 12, kBlank);
    CQVTPToolbarButton button;
    m_native->OnDrawButtonBorder(canvas.pdc(), &button, CRect(0, 0, 12, 12), 2);
    EXPECT_TRUE(fakeux::S().draws.empty());
    EXPECT_EQ(canvas.Color(0, 0), kBlankColor);
}

// The long side decides: 16 x 16 falls back to the Office XP drawing, while 16 x 17 (vertical) and
// 17 x 10 (horizontal) use the theme.
TEST_F(NativeLook, SpinNeedsSeventeenPixelsOnItsLongSide)
{
    Canvas canvas(16, 17, kBlank);
    // Bit 1 presses the up half and bit 8 makes the down half hot, as the states expected for the
    // 16 x 17 call show. The same bits are used for both sizes, so only the height differs.
    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 16), 1 | 8, FALSE, NULL);
    EXPECT_TRUE(fakeux::S().draws.empty()) << "16 pixels: the Office XP spin";
    EXPECT_EQ(canvas.Color(1, 1), m_native->ColorHighlightPressed);

    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 17), 1 | 8, FALSE, NULL);
    // One draw per half, the up half first; the count is asserted before both entries are indexed.
    ASSERT_EQ(fakeux::S().draws.size(), 2u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"SPIN");
    EXPECT_EQ(fakeux::S().draws[0].part, 1);
    EXPECT_EQ(fakeux::S().draws[0].state, 3) << "up pressed";
    EXPECT_EQ(fakeux::S().draws[1].part, 2);
    EXPECT_EQ(fakeux::S().draws[1].state, 2) << "down hot";

    fakeux::S().draws.clear();
    // Bit 0x10 puts the halves side by side, and TRUE disables them, giving state 4.
    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 17, 10), 0x10, TRUE, NULL);
    ASSERT_EQ(fakeux::S().draws.size(), 2u);
    EXPECT_EQ(fakeux::S().draws[0].part, 3) << "horizontal up: the right half";
    // The split uses whole pixels: 17 / 2 = 8, so the right half starts at x = 8.
    EXPECT_EQ(fakeux::S().draws[0].rect.left, 8);
    EXPECT_EQ(fakeux::S().draws[0].state, 4) << "disabled";
    EXPECT_EQ(fakeux::S().draws[1].part, 4);
}

// Draws one tab at the top and one at the bottom, and uses the red top row of the fake's image to
// tell which way up it was painted.
TEST_F(NativeLook, BottomTabsAreFlipped)
{
    CQVTPWinXPVisualManager::ThemedTabs = TRUE;
    CQVTPBaseTabWnd tabs;
    tabs.m_tabs.resize(2);
    tabs.m_nActiveTab = 0;
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    Canvas top(30, 12, kBlank);
    // Tab 1 is not the active one, so state 1 is expected. The rectangle ends at 29 and the draw
    // at 30, which is why the canvas is 30 wide.
    m_native->OnDrawTab(top.pdc(), CRect(0, 0, 29, 12), 1, FALSE, &tabs);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"TAB");
    EXPECT_EQ(fakeux::S().draws[0].part, 1);
    EXPECT_EQ(fakeux::S().draws[0].state, 1);
    EXPECT_EQ(fakeux::S().draws[0].rect.right, 30) << "right grown by 1";
    EXPECT_EQ(top.Color(5, 0), RGB(255, 0, 0)) << "the theme image's top row stays on top";

    fakeux::S().draws.clear();
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_BOTTOM;
    Canvas bottom(30, 12, kBlank);
    // Tab 0 is the active tab, hence state 3 this time.
    m_native->OnDrawTab(bottom.pdc(), CRect(0, 0, 29, 12), 0, TRUE, &tabs);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].state, 3) << "active tab selected";
    EXPECT_EQ(bottom.Color(5, 11), RGB(255, 0, 0)) << "flipped: the image's top row at the bottom";
    // Rules out an image that is red at both ends, which would pass the check on row 11 without
    // being flipped.
    EXPECT_NE(bottom.Color(5, 0), RGB(255, 0, 0));
}

TEST_F(NativeLook, RefreshWritesTheThemeColoursIntoTheGlobalBarSet)
{
    // The key is class, part, state and property number. Only the colours entered here are
    // defined; a property without an entry must leave the global value as it was, which the
    // ColorBarHilite check relies on.
    auto& colors = fakeux::S().colors;
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3802)] = RGB(11, 12, 13);   // fill
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3803)] = RGB(21, 22, 23);   // text
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3806)] = RGB(31, 32, 33);   // shadow
    colors[std::make_tuple(std::wstring(L"BUTTON"), 1, 0, 3802)] = RGB(41, 42, 43);    // button face
    colors[std::make_tuple(std::wstring(L"EXPLORERBAR"), 5, 0, 3802)] = RGB(51, 52, 53);
    colors[std::make_tuple(std::wstring(L"EXPLORERBAR"), 5, 0, 3803)] = RGB(61, 62, 63);
    m_native->OnUpdateSystemColors();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(11, 12, 13));
    EXPECT_EQ(qvtpGlobalData.ColorBarText, RGB(21, 22, 23));
    EXPECT_EQ(qvtpGlobalData.ColorBarShadow, RGB(31, 32, 33));
    EXPECT_EQ(qvtpGlobalData.ColorBarHilite, pinned::BarHilite) << "undefined property: unchanged";
    EXPECT_EQ(qvtpGlobalData.ColorBtnFace, RGB(41, 42, 43));
    LOGBRUSH lb;
    // Reads the colour back from the GDI brush itself, since a brush keeps the colour it was
    // created with and must be rebuilt when ColorBarFace changes.
    qvtpGlobalData.BrushBarFace.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(11, 12, 13)) << "the bar-face brush follows";
    EXPECT_EQ(m_native->CalendarFillColor, RGB(51, 52, 53));
    EXPECT_EQ(m_native->CalendarTextColor, RGB(61, 62, 63));
    // The Office XP colours came from the system colours before the overwrite: 201 per channel.
    EXPECT_EQ(m_native->ColorBarBackground, RGB(201, 201, 201));
}

TEST_F(NativeLook, WithoutVisualStylesEveryPainterIsOfficeXP)
{
    // Replaces the binding from SetUp. The managers compared here are built afterwards, because
    // m_native was already constructed with the theme present.
    fakeux::InstallClassic();
    CQVTPWinXPVisualManager plain(TRUE);
    CQVTPVisualManagerXP xp(TRUE);
    plain.OnUpdateSystemColors();
    xp.OnUpdateSystemColors();
    // Both managers paint the same calls on equal canvases, so any differing pixel is a departure
    // from the Office XP look.
    Canvas a(20, 20, kBlank), b(20, 20, kBlank);
    plain.OnDrawSpinButtons(a.pdc(), CRect(0, 0, 20, 20), 2 | 4, FALSE, NULL);
    xp.OnDrawSpinButtons(b.pdc(), CRect(0, 0, 20, 20), 2 | 4, FALSE, NULL);
    // The combo button covers only the upper left 10 x 10 pixels of the spin, so the final picture
    // still holds parts of both painters.
    plain.OnDrawComboDropButton(a.pdc(), CRect(0, 0, 10, 10), FALSE, TRUE, TRUE, NULL);
    xp.OnDrawComboDropButton(b.pdc(), CRect(0, 0, 10, 10), FALSE, TRUE, TRUE, NULL);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(a.Color(x, y), b.Color(x, y)) << x << "," << y;
    // Equal pixels alone would not show whether a theme was opened; the empty handle does.
    EXPECT_EQ(plain.m_hThemeSpin, (HTHEME)NULL);
}
