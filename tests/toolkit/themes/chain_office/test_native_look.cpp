// The native Windows look with a fake visual-style binding: the part and state each painter
// asks for, the spin size rule, flipped bottom tabs and the global bar colours the refresh
// takes from the theme.
#include "chain_fixture.h"

#include "QVTPBaseControlBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCalculator.h"
#include "QVTPColorBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGridColors.h"
#include "QVTPItemList.h"
#include "QVTPTasksPane.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWinXPVisualManager.h"
#include "QVTPWorkspace.h"
#include "canvas.h"
#include "fake_uxtheme.h"

#include <functional>

namespace
{
// Fill value of a fresh canvas, as a 32-bit pixel with the top byte set. The constant below is the
// same colour as a COLORREF, which keeps red in the low byte, so the two numbers differ: compare
// kBlank with what At() returns and kBlankColor with what Color() returns.
const DWORD kBlank = 0xFF123456;
const COLORREF kBlankColor = RGB(0x12, 0x34, 0x56);

// Gives each test a manager whose theme handles come from the fake binding. Everything the
// painters send to the style lands in fakeux::S().draws, which is shared by the whole process, so
// the tests clear it before each paint they want to count.
class NativeLook : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        // Has to run before the manager is built. A fake handle is the 1-based position in
        // S().opened, and Install() replaces the whole state, so a handle opened earlier would
        // index a list that has been emptied.
        fakeux::Install();
        m_native = new CQVTPWinXPVisualManager(TRUE);
        // Whatever the constructor drew is dropped, so a test that paints once can expect exactly
        // its own draws.
        fakeux::S().draws.clear();
    }
    void TearDown() override
    {
        // The manager goes while the fake is still installed, so calls made during its destruction
        // reach the same binding that opened its handles.
        delete m_native;
        // ThemedTabs is a static member, so a test that turns it on would otherwise change the tab
        // drawing of the tests that run after it.
        CQVTPWinXPVisualManager::ThemedTabs = FALSE;
        fakeux::Remove();
        ChainTest::TearDown();
    }
    CQVTPWinXPVisualManager* m_native = nullptr;
};

// One row of the table: a painter call and the single recorded draw it must lead to.
struct PartCase
{
    const char* name;
    // Called with the manager and the canvas DC. The lambdas in the table capture the test's
    // locals by reference, so the table must not outlive them.
    std::function<void(CQVTPWinXPVisualManager*, CDC*)> paint;
    const wchar_t* cls;
    int part, state;
};
} // namespace

// Runs each painter once on a new canvas and compares the one recorded draw with the table. The
// rows also fix which condition wins when several are given: a disabled combo stays at state 4
// although it is hot, and a pressed header gives 3 although it is highlighted too.
TEST_F(NativeLook, PartAndStatePerOperation)
{
    const CRect r(0, 0, 20, 20);
    CQVTPToolbarButton checked;
    // This style combines with the state passed to the painter: the checked button gives TOOLBAR
    // state 5 with state 0 and 6 with state 2.
    checked.m_nStyle = 0x10000;
    CQVTPToolbarButton disabled;
    // Disabled wins over the passed state: the row asks with state 2, which gives 6 for the
    // checked button, and still expects 4.
    disabled.m_nStyle = 0x40000;
    CQVTPToolBar toolbar;
    CQVTPStatusBar statusBar;
    CQVTPPopupMenuBar menuBar;
    // The 19 is the button's constructor argument and is not simply handed on as the theme part: a
    // button built the same way draws EXPLORERBAR part 2 when IsVistaPlus is off and the button is
    // not compact.
    CQVTPCaptionButton hotCaption, pushedCaption, closeCaption(19);
    hotCaption.SetRect(r);
    hotCaption.m_bFocused = TRUE;
    pushedCaption.SetRect(r);
    // Pushed alone is expected to give TOOLBAR state 1, not the 3 that a pressed header or browse
    // button takes.
    pushedCaption.m_bPushed = TRUE;
    closeCaption.SetRect(r);
    // Set by hand so that the close button's expectation does not depend on the Windows the test
    // runs on. With FALSE the class changes from WINDOW to EXPLORERBAR.
    qvtpGlobalData.IsVistaPlus = TRUE;
    CQVTPTask separatorTask;
    separatorTask.m_bIsSeparator = TRUE;
    separatorTask.m_rect = r;
    // Each row is a label for failure messages, the call, and the expected class, part and state.
    // Rows that hand over a local copy of the rectangle do so because r is const and shared by all
    // the rows.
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
        {"checked menu item", [&](auto* t, CDC* dc) { t->OnFillMenuButtonInterior(dc, &checked, r, 2); }, L"MENU", 12,
         2},
        {"caption button hot", [&](auto* t, CDC* dc) { t->OnDrawCaptionButton(dc, &hotCaption, TRUE, TRUE, FALSE, FALSE); },
         L"TOOLBAR", 1, 2},
        {"caption button pushed",
         [&](auto* t, CDC* dc) { t->OnDrawCaptionButton(dc, &pushedCaption, TRUE, TRUE, FALSE, FALSE); }, L"TOOLBAR", 1,
         1},
        {"caption close, Vista", [&](auto* t, CDC* dc) { t->OnDrawCaptionButton(dc, &closeCaption, TRUE, TRUE, FALSE, FALSE); },
         L"WINDOW", 19, 1},
        {"tab strip button hot",
         [&](auto* t, CDC* dc) {
             // A copy for each run: whatever the painter does to it, the next rows still start
             // from the 20 x 20 square.
             CRect rr = r;
             t->OnDrawTabsButtonBorder(dc, rr, NULL, 2, NULL);
         },
         L"TOOLBAR", 1, 2},
        {"tab strip button checked",
         [&](auto* t, CDC* dc) {
             CRect rr = r;
             // State 4 leads to theme state 3 here, whereas a checked toolbar button is drawn with
             // 5 or 6. The two painters translate their states separately.
             t->OnDrawTabsButtonBorder(dc, rr, NULL, 4, NULL);
         },
         L"TOOLBAR", 1, 3},
        {"separator task", [&](auto* t, CDC* dc) { t->OnDrawTask(dc, &separatorTask, NULL, FALSE, FALSE); },
         L"EXPLORERBAR", 8, 0},
        {"item list command selected",
         [&](auto* t, CDC* dc) {
             CRect rr = r;
             // Works with neither a DC owner nor a list passed in, and selects with the same MENU
             // part 14, state 2 as the combo box item above.
             t->OnFillItemListCommandsArea(dc, NULL, NULL, rr, TRUE);
         },
         L"MENU", 14, 2},
    };
    for (const PartCase& c : cases)
    {
        // The recorder only appends, so without this the second row would already see two draws.
        fakeux::S().draws.clear();
        Canvas canvas(20, 20, kBlank);
        c.paint(m_native, canvas.pdc());
        // Fatal on purpose: the lines below read element 0, which does not exist if the painter
        // drew nothing. The size of exactly one also catches a painter that draws its part twice.
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.name;
        // The recorded class is a std::wstring, so this compares the text and not the pointers.
        EXPECT_EQ(fakeux::S().draws[0].cls, c.cls) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.part) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].state, c.state) << c.name;
    }
}

// Paints the same gripper with and without a title and tells the two apart by counting pixels in
// the text colour, since text does not pass through the recorded background draws.
TEST_F(NativeLook, PaneGripperLiesAcrossWithTheTitle)
{
    CQVTPDockingControlBar pane;
    // A real window is needed because the title is set through SetWindowText. It is never shown;
    // WS_POPUP without a border keeps the window free of a caption.
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 120, 20), NULL, 0));
    // Asked for a vertical gripper, a pane gets the lying one: 2 pixels in from the top and
    // bottom, moved 2 right, 6 wide; its title follows in the button text colour.
    auto inked = [&](LPCTSTR title) {
        pane.SetWindowText(title);
        fakeux::S().draws.clear();
        Canvas canvas(120, 20, kBlank);
        // FALSE asks for the vertical gripper. In the 120 x 20 rectangle the expected box is left
        // 0 + 2 = 2, top 0 + 2 = 2, right 2 + 6 = 8 and bottom 20 - 2 = 18.
        m_native->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 120, 20), FALSE, &pane);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns an int. That is why the element access below is guarded by its own test for an
        // empty list.
        EXPECT_EQ(fakeux::S().draws.size(), 1u);
        if (!fakeux::S().draws.empty())
        {
            const fakeux::DrawCall& d = fakeux::S().draws.back();
            EXPECT_EQ(d.cls, L"REBAR");
            EXPECT_EQ(d.part, 1);
            EXPECT_EQ(CRect(d.rect), CRect(2, 2, 8, 18));
        }
        // Counts the pixels that match the button text colour exactly; the comparison adds 1 for
        // each hit.
        int n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 120; x++)
                n += canvas.Color(x, y) == qvtpGlobalData.ColorBtnText;
        return n;
    };
    // The empty title is the control: zero here shows that neither the background nor the gripper
    // uses the text colour, so the pixels counted for the next title come from its letters. The
    // limit of 10 is kept low so that it does not depend on the font.
    EXPECT_EQ(inked(_T("")), 0);
    EXPECT_GT(inked(_T("Output")), 10);
    pane.DestroyWindow();
}

// Compares the rectangle handed to the style with the one passed in, for a menu and for toolbars.
// Only the menu case depends on the size of a window, so only the menu is really opened.
TEST_F(NativeLook, SeparatorsOfMenusAndToolbars)
{
    // A menu 200 pixels wide, a separator row (2, 10, 198, 30): the style's menu separator
    // from the image column's end (2 + margin 3 + 16-pixel image + 1 = 22) to the menu's
    // right edge, from the middle - 3 (17) to (17 + 30) / 2 + 3 = 26.
    ASSERT_EQ(m_native->GetMenuImageMargin(), 3);
    // The expected left edge of 22 is worked out from this image width and the margin checked
    // above. If either changes, the test stops here instead of failing later on a rectangle.
    ASSERT_EQ(CQVTPToolBar::GetMenuImageSize().cx, 16);
    DroppedMenuButton dropped;
    // Opens a real menu, so that the menu bar has a window whose width the separator can reach.
    ASSERT_TRUE(dropped.Open());
    CQVTPPopupMenuBar* pMenuBar = dropped.menu.GetMenuBar();
    ASSERT_TRUE(pMenuBar->GetSafeHwnd() != NULL);
    // The width of 200 is where the expected right edge comes from: the row itself ends at 198,
    // and the separator still has to run to 200.
    pMenuBar->SetWindowPos(NULL, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    CQVTPToolBar toolbar;
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        // horz is passed straight to OnDrawSeparator. For the toolbar TRUE selects part 5 and
        // FALSE part 6.
        BOOL officeXPMenus, horz;
        CRect row;
        const wchar_t* cls; // nothing drawn through the style: null
        int part;
        // The rectangle the style must receive. The upright toolbar separator grows from 5..6 to
        // 5..7, while the lying one keeps its single pixel of height, 5..6.
        CRect drawn;
    } cases[] = {
        {"menu", pMenuBar, FALSE, FALSE, CRect(2, 10, 198, 30), L"MENU", 15, CRect(22, 17, 200, 26)},
        {"menu kept in the Office XP look", pMenuBar, TRUE, FALSE, CRect(2, 10, 198, 30), nullptr, 0, CRect()},
        {"toolbar: a one-pixel separator widened", &toolbar, FALSE, TRUE, CRect(5, 0, 6, 20), L"TOOLBAR", 5,
         CRect(5, 0, 7, 20)},
        {"toolbar, lying", &toolbar, FALSE, FALSE, CRect(0, 5, 20, 6), L"TOOLBAR", 6, CRect(0, 5, 20, 6)},
    };
    for (const auto& c : cases)
    {
        // A switch on the manager, set for each row because the second row turns it on and the
        // toolbar rows expect it off.
        m_native->UseOfficeXPMenus = c.officeXPMenus;
        fakeux::S().draws.clear();
        Canvas canvas(220, 40, kBlank);
        m_native->OnDrawSeparator(canvas.pdc(), c.bar, c.row, c.horz);
        if (c.cls == nullptr)
        {
            // With the Office XP menus kept, the same bar and row must not reach the style at all.
            // The loop goes on to the next row because there is no draw to look at.
            EXPECT_TRUE(fakeux::S().draws.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.name;
        const fakeux::DrawCall& d = fakeux::S().draws.back();
        EXPECT_EQ(d.cls, c.cls) << c.name;
        EXPECT_EQ(d.part, c.part) << c.name;
        EXPECT_EQ(CRect(d.rect), c.drawn) << c.name;
    }
    m_native->UseOfficeXPMenus = FALSE;
}

// Checks two ways a bar background can go. The picker bars are compared with a second manager of
// the Office XP look painting the same bar, and the ribbon status bar by its recorded draw.
TEST_F(NativeLook, BarBackgroundsOfThePickersAndTheRibbonStatusBar)
{
    // The pickers' bars keep the Office XP look: the same pixels as that theme's, nothing
    // through the style. The ribbon's status bar is the style's status bar.
    CQVTPVisualManagerXP xp(TRUE);
    CList<COLORREF, COLORREF> noDocColors;
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(255, 0, 0));
    CQVTPColorBar colorPopup(colors, RGB(255, 0, 0), _T("Automatic"), _T("More colours..."), NULL, noDocColors, 5, 0,
                             0, (COLORREF)-1, 1, NULL);
    CQVTPCalculator calculator;
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
    } pickers[] = {{"colour picker", &colorPopup}, {"calculator", &calculator}};
    const CRect r(0, 0, 60, 30);
    for (const auto& c : pickers)
    {
        fakeux::S().draws.clear();
        // Two canvases with the same blank fill, one for each manager, so a difference between
        // them can only come from the painting.
        Canvas native(60, 30, kBlank), office(60, 30, kBlank);
        m_native->OnFillBarBackground(native.pdc(), c.bar, r, r);
        xp.OnFillBarBackground(office.pdc(), c.bar, r, r);
        EXPECT_TRUE(fakeux::S().draws.empty()) << c.name;
        // Sampled near the left and the right end at half height, so a fill that changes across
        // the bar has to agree at both ends.
        EXPECT_EQ(native.Color(5, 15), office.Color(5, 15)) << c.name;
        EXPECT_EQ(native.Color(50, 15), office.Color(50, 15)) << c.name;
    }
    CQVTPRibbonStatusBar ribbonStatus;
    // The recorder is cleared again because the single draw expected below belongs to the status
    // bar alone.
    fakeux::S().draws.clear();
    Canvas canvas(60, 30, kBlank);
    m_native->OnFillBarBackground(canvas.pdc(), &ribbonStatus, r, r);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"STATUS");
    EXPECT_EQ(fakeux::S().draws[0].part, 0);
}

// Close, minimize and restore have a part in the table test; SC_MAXIMIZE has none, so neither the
// recorder nor the middle pixel may change.
TEST_F(NativeLook, OtherSystemCommandsDrawNothing)
{
    Canvas canvas(20, 20, kBlank);
    m_native->OnDrawMenuSystemButton(canvas.pdc(), CRect(0, 0, 20, 20), SC_MAXIMIZE, 0, TRUE);
    EXPECT_TRUE(fakeux::S().draws.empty());
    EXPECT_EQ(canvas.Color(10, 10), kBlankColor);
}

// Calls the border painter with state 2, for which the interior painter does draw through the
// style. The border call must add nothing: no draw and an untouched corner pixel.
TEST_F(NativeLook, ToolbarButtonGetsNoSeparateBorder)
{
    Canvas canvas(12, 12, kBlank);
    CQVTPToolbarButton button;
    m_native->OnDrawButtonBorder(canvas.pdc(), &button, CRect(0, 0, 12, 12), 2);
    EXPECT_TRUE(fakeux::S().draws.empty());
    EXPECT_EQ(canvas.Color(0, 0), kBlankColor);
}

// The rule looks at the longer side, whichever direction it runs: 16 x 16 is refused, 16 x 17 is
// accepted upright and 17 x 10 is accepted lying.
TEST_F(NativeLook, SpinNeedsSeventeenPixelsOnItsLongSide)
{
    // One row taller than the first rectangle, so the same canvas also holds the 17-pixel case.
    Canvas canvas(16, 17, kBlank);
    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 16), 1 | 8, FALSE, NULL);
    EXPECT_TRUE(fakeux::S().draws.empty()) << "16 pixels: the Office XP spin";
    // An empty recorder alone could also mean that nothing was painted. The pressed colour just
    // inside the upper button shows that the Office XP painter did the work.
    EXPECT_EQ(canvas.Color(1, 1), m_native->ColorHighlightPressed);

    // One more pixel of height and the same flags now give two themed draws, first the up button
    // and then the down button. No clear is needed before this call, as the recorder was just
    // found empty.
    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 17), 1 | 8, FALSE, NULL);
    ASSERT_EQ(fakeux::S().draws.size(), 2u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"SPIN");
    EXPECT_EQ(fakeux::S().draws[0].part, 1);
    EXPECT_EQ(fakeux::S().draws[0].state, 3) << "up pressed";
    EXPECT_EQ(fakeux::S().draws[1].part, 2);
    EXPECT_EQ(fakeux::S().draws[1].state, 2) << "down hot";

    fakeux::S().draws.clear();
    // Lying, the width is the long side. The up button takes the right half, which starts at 17 /
    // 2 = 8 in whole pixels, and 0x10 gives the disabled state.
    m_native->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 17, 10), 0x10, TRUE, NULL);
    ASSERT_EQ(fakeux::S().draws.size(), 2u);
    EXPECT_EQ(fakeux::S().draws[0].part, 3) << "horizontal up: the right half";
    EXPECT_EQ(fakeux::S().draws[0].rect.left, 8);
    EXPECT_EQ(fakeux::S().draws[0].state, 4) << "disabled";
    // The down button is still the second draw, now with the horizontal part 4 in place of 2.
    EXPECT_EQ(fakeux::S().draws[1].part, 4);
}

// Lets the bar work out its own chunk rectangle and hands that to the painter, so the case at the
// minimum follows from the bar's range and not from a rectangle made up by the test.
TEST_F(NativeLook, ProgressChunkDrawnAtTheBarsPosition)
{
    // Bar part and chunk part: Vista 11/5 (vertical 12/6), earlier styles 1/3 (vertical 1/4).
    struct Case
    {
        const char* name;
        BOOL bVista, bVertical;
        int nPos;
        int barPart, chunkPart; // chunkPart 0: no chunk
    };
    const Case cases[] = {
        {"Vista, 40 of 100", TRUE, FALSE, 40, 11, 5},
        {"Vista vertical, 40 of 100", TRUE, TRUE, 40, 12, 6},
        {"XP, 40 of 100", FALSE, FALSE, 40, 1, 3},
        {"at the range's minimum", TRUE, FALSE, 10, 11, 0},
    };
    for (const Case& c : cases)
    {
        // Chooses the set of parts. It is set for each case because the third one switches it off
        // and the fourth needs it on again.
        qvtpGlobalData.IsVistaPlus = c.bVista;
        fakeux::S().draws.clear();
        CQVTPRibbonProgressBar bar(0, 0, 0, c.bVertical);
        // The range starts at 10 and not at 0, so position 10 is an empty bar and position 40 lies
        // 30 of 100 steps along it.
        bar.SetRange(10, 110);
        bar.SetPos(c.nPos, FALSE);
        const CRect rectBar(0, 0, 100, 100);
        CRect rectChunk;
        bar.GetProgressRect(rectBar, rectChunk);
        Canvas canvas(100, 100, kBlank);
        m_native->OnDrawRibbonProgressBar(canvas.pdc(), &bar, rectBar, rectChunk, FALSE);
        // At the minimum there is no chunk to draw, so only the bar part is recorded. In the other
        // cases the bar comes first and the chunk second, which the indices below rely on.
        const size_t expected = c.chunkPart != 0 ? 2u : 1u;
        ASSERT_EQ(fakeux::S().draws.size(), expected) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].cls, L"PROGRESS") << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.barPart) << c.name;
        if (c.chunkPart != 0)
        {
            EXPECT_EQ(fakeux::S().draws[1].part, c.chunkPart) << c.name;
        }
    }
}

// The fake paints the top row of each draw red, so the position of that row tells whether the
// image was turned over. The same canvas size is used for both locations, with the row expected at
// y = 0 and then at y = 11.
TEST_F(NativeLook, BottomTabsAreFlipped)
{
    // Needed for the style to be used for tabs; TearDown switches it off again.
    CQVTPWinXPVisualManager::ThemedTabs = TRUE;
    CQVTPBaseTabWnd tabs;
    // Two tabs with the first one active give one index for each state: tab 1 is drawn normal (1),
    // tab 0 selected (3).
    tabs.m_tabs.resize(2);
    tabs.m_nActiveTab = 0;
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    // One pixel wider than the 29-pixel tab, because the rectangle passed to the style is expected
    // to grow to 30.
    Canvas top(30, 12, kBlank);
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
    m_native->OnDrawTab(bottom.pdc(), CRect(0, 0, 29, 12), 0, TRUE, &tabs);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].state, 3) << "active tab selected";
    // In a canvas 12 pixels high the image's row 0 lands on row 12 - 1 = 11. The check after it
    // makes sure that the red row was moved and not drawn twice.
    EXPECT_EQ(bottom.Color(5, 11), RGB(255, 0, 0)) << "flipped: the image's top row at the bottom";
    EXPECT_NE(bottom.Color(5, 0), RGB(255, 0, 0));
}

// Puts theme colours into the fake's table, runs the refresh and follows them into the global bar
// colours, a brush and the manager's calendar colours.
TEST_F(NativeLook, RefreshWritesTheThemeColoursIntoTheGlobalBarSet)
{
    // A reference into the live state, so entries added here are seen by the next colour query.
    // Calling Install() again would empty the table.
    auto& colors = fakeux::S().colors;
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3802)] = RGB(11, 12, 13);   // fill
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3803)] = RGB(21, 22, 23);   // text
    colors[std::make_tuple(std::wstring(L"TOOLBAR"), 1, 0, 3806)] = RGB(31, 32, 33);   // shadow
    colors[std::make_tuple(std::wstring(L"BUTTON"), 1, 0, 3802)] = RGB(41, 42, 43);    // button face
    colors[std::make_tuple(std::wstring(L"EXPLORERBAR"), 5, 0, 3802)] = RGB(51, 52, 53);
    colors[std::make_tuple(std::wstring(L"EXPLORERBAR"), 5, 0, 3803)] = RGB(61, 62, 63);
    // The manager was built before the colours were entered, so only this call can bring them in.
    m_native->OnUpdateSystemColors();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(11, 12, 13));
    EXPECT_EQ(qvtpGlobalData.ColorBarText, RGB(21, 22, 23));
    EXPECT_EQ(qvtpGlobalData.ColorBarShadow, RGB(31, 32, 33));
    // No entry was made for this property, so the fake answers E_FAIL, and a failed query must
    // leave the old colour standing.
    EXPECT_EQ(qvtpGlobalData.ColorBarHilite, pinned::BarHilite) << "undefined property: unchanged";
    EXPECT_EQ(qvtpGlobalData.ColorBtnFace, RGB(41, 42, 43));
    // The brush is a separate GDI object with its own colour, so changing the colour value alone
    // would leave it behind.
    LOGBRUSH lb;
    qvtpGlobalData.BrushBarFace.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, RGB(11, 12, 13)) << "the bar-face brush follows";
    EXPECT_EQ(m_native->CalendarFillColor, RGB(51, 52, 53));
    EXPECT_EQ(m_native->CalendarTextColor, RGB(61, 62, 63));
    // The Office XP colours came from the system colours before the overwrite: 201 per channel.
    EXPECT_EQ(m_native->ColorBarBackground, RGB(201, 201, 201));
}

// Builds both managers on a binding without functions and compares whole canvases, so the two must
// agree in each of the 400 pixels.
TEST_F(NativeLook, WithoutVisualStylesEveryPainterIsOfficeXP)
{
    // Has to come before the managers below are built. The fixture's own manager was made with the
    // fake binding and takes no part in the comparison.
    fakeux::InstallClassic();
    CQVTPWinXPVisualManager plain(TRUE);
    CQVTPVisualManagerXP xp(TRUE);
    // Both are refreshed, so they start from the same colours and a difference would come from the
    // painters.
    plain.OnUpdateSystemColors();
    xp.OnUpdateSystemColors();
    Canvas a(20, 20, kBlank), b(20, 20, kBlank);
    plain.OnDrawSpinButtons(a.pdc(), CRect(0, 0, 20, 20), 2 | 4, FALSE, NULL);
    xp.OnDrawSpinButtons(b.pdc(), CRect(0, 0, 20, 20), 2 | 4, FALSE, NULL);
    // Drawn over the top left quarter of the spin. The final picture shows the combo button there
    // and the spin in the rest, so one comparison covers both painters.
    plain.OnDrawComboDropButton(a.pdc(), CRect(0, 0, 10, 10), FALSE, TRUE, TRUE, NULL);
    xp.OnDrawComboDropButton(b.pdc(), CRect(0, 0, 10, 10), FALSE, TRUE, TRUE, NULL);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(a.Color(x, y), b.Color(x, y)) << x << "," << y;
    // With nothing bound no theme can be opened. The null handle shows that the Office XP look
    // comes from a missing style and not from a setting.
    EXPECT_EQ(plain.m_hThemeSpin, (HTHEME)NULL);
}

// A caption is two draws, the header first and the expand button second. Whether the group is
// special picks the pair of parts, whether it is collapsed picks the button, and hot only raises
// the button's state from 1 to 2.
TEST_F(NativeLook, TaskGroupCaptionsThroughTheExplorerBar)
{
    CQVTPTasksGroup group;
    group.m_strName = _T("Tasks");
    // Smaller than the 130 x 30 canvases used below, so the caption fits with room to spare.
    group.m_rect = CRect(0, 0, 120, 24);
    struct
    {
        const char* name;
        BOOL special, collapsed, hot;
        int captionPart, buttonPart, buttonState;
    } cases[] = {
        {"normal, expanded", FALSE, FALSE, FALSE, 8, 6, 1},
        {"normal, collapsed, hot", FALSE, TRUE, TRUE, 8, 7, 2},
        {"special, expanded", TRUE, FALSE, FALSE, 12, 10, 1},
        {"special, collapsed", TRUE, TRUE, FALSE, 12, 11, 1},
    };
    for (const auto& c : cases)
    {
        group.m_bIsSpecial = c.special;
        group.m_bIsCollapsed = c.collapsed;
        fakeux::S().draws.clear();
        Canvas canvas(130, 30, kBlank);
        m_native->OnDrawTasksGroupCaption(canvas.pdc(), &group, c.hot, FALSE, TRUE);
        // Stops the test before the indices 0 and 1 are used if one of the two draws is missing.
        ASSERT_EQ(fakeux::S().draws.size(), 2u) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.captionPart) << c.name;
        EXPECT_EQ(fakeux::S().draws[1].part, c.buttonPart) << c.name;
        EXPECT_EQ(fakeux::S().draws[1].state, c.buttonState) << c.name;
    }
    // The group still holds the flags of the last table row here, special and collapsed, and even
    // so an empty name must suppress both the header and the button.
    group.m_strName.Empty();
    fakeux::S().draws.clear();
    Canvas canvas(130, 30, kBlank);
    m_native->OnDrawTasksGroupCaption(canvas.pdc(), &group, FALSE, FALSE, TRUE);
    EXPECT_TRUE(fakeux::S().draws.empty()) << "an empty caption draws nothing";

    // A toolbox keeps the Office XP caption: no explorer-bar parts.
    CQVTPTasksPane toolbox;
    toolbox.m_bToolBoxLook = TRUE;
    // The group reaches the toolbox setting through its pane. The rows above ran without setting a
    // pane, which is why they took the explorer-bar parts.
    group.m_pPane = &toolbox;
    group.m_strName = _T("Tools");
    fakeux::S().draws.clear();
    Canvas xp(130, 30, kBlank);
    m_native->OnDrawTasksGroupCaption(xp.pdc(), &group, FALSE, FALSE, TRUE);
    EXPECT_TRUE(fakeux::S().draws.empty());
    // The recorder must stay empty here too, so counting the changed pixels is what separates this
    // case from the empty caption: something was painted, only not through the style.
    int nPainted = 0;
    for (int x = 0; x < 130; x++)
        for (int y = 0; y < 30; y++)
            nPainted += xp.Color(x, y) != kBlankColor;
    EXPECT_GT(nPainted, 10) << "the Office XP caption";
}

// These painters do not leave their result in the recorder, so the test reads single pixels: the
// edges of a border, the columns on both sides of the darkened strip, and the inside and edge of a
// checked row.
TEST_F(NativeLook, MenusWithTheWindowLook)
{
    // The root's double border, the image column darkened to 94 percent and the checked
    // row in the system highlight.
    Canvas border(30, 30, kBlank);
    // In the 30-pixel square the outer line is light on the left (x = 0) and dark on the right (x
    // = 29), with the highlight line one pixel further in at x = 1.
    m_native->OnDrawMenuBorder(border.pdc(), NULL, CRect(0, 0, 30, 30));
    EXPECT_EQ(border.Color(0, 10), qvtpGlobalData.ColorBarLight);
    EXPECT_EQ(border.Color(29, 10), qvtpGlobalData.ColorBarDkShadow);
    EXPECT_EQ(border.Color(1, 10), qvtpGlobalData.ColorBarHilite);

    // Grey 200 in each channel, chosen so the darkening comes out whole: 200 x 94 / 100 = 188.
    Canvas column(40, 10, 0xFFC8C8C8);
    // The rectangle starts at x = 5, yet the strip already begins at x = 4. The check of column 3
    // further down shows that it begins no earlier.
    m_native->OnDrawMenuImageRectBorder(column.pdc(), CRect(5, 0, 40, 10));
    EXPECT_EQ(column.Color(4, 5), RGB(188, 188, 188)) << "200 at 94 percent";
    // The column ends at left + 2 x margin + the 16-pixel image + 1.
    const int right = 5 + 2 * m_native->GetMenuImageMargin() + 16 + 1;
    // right is exclusive: with a margin of 3 it is 5 + 6 + 16 + 1 = 28, so column 27 is the last
    // dark one and column 28 keeps the 200.
    EXPECT_EQ(column.Color(right - 1, 5), RGB(188, 188, 188));
    EXPECT_EQ(column.Color(right, 5), RGB(200, 200, 200));
    EXPECT_EQ(column.Color(3, 5), RGB(200, 200, 200));

    Canvas checked(20, 10, kBlank);
    // The return value is the colour for the text that goes on this background, so it has to
    // change together with the fill: highlighted text on the highlight, menu text on the plain
    // menu colour.
    EXPECT_EQ(m_native->OnFillCheckedButtonBackground(checked.pdc(), CRect(0, 0, 20, 10), TRUE),
              qvtpGlobalData.ColorTextHilite);
    EXPECT_EQ(checked.Color(10, 5), pinned::Hilite);
    EXPECT_EQ(checked.Color(0, 5), qvtpGlobalData.ColorMenuText);
    // Painted over the highlighted row on the same canvas. The middle pixel must come out in the
    // menu colour, so the fill has to cover the earlier one completely.
    EXPECT_EQ(m_native->OnFillCheckedButtonBackground(checked.pdc(), CRect(0, 0, 20, 10), FALSE),
              qvtpGlobalData.ColorMenuText);
    EXPECT_EQ(checked.Color(10, 5), ::GetSysColor(COLOR_MENU));

    // With the Office XP menus kept the Office XP border is drawn: dark outline, light inside.
    m_native->UseOfficeXPMenus = TRUE;
    Canvas xp(30, 30, kBlank);
    m_native->OnDrawMenuBorder(xp.pdc(), NULL, CRect(0, 0, 30, 30));
    EXPECT_EQ(xp.Color(0, 10), m_native->ColorMenuBorder);
    EXPECT_EQ(xp.Color(29, 10), m_native->ColorMenuBorder);
}

TEST_F(NativeLook, GridSelectionsInTheMenuColours)
{
    // Entered after the manager was built and without a refresh afterwards, so GetGridColors has
    // to ask the theme for this colour at the time of the call.
    fakeux::S().colors[std::make_tuple(std::wstring(L"MENU"), 14, 2, 3803)] = RGB(1, 2, 3);
    CQVTPGridColors colors;
    EXPECT_TRUE(m_native->GetGridColors(NULL, colors));
    // The selected rows and the selected group rows must get the same four colours, so both sets
    // go through one loop.
    const CQVTPGridColorData* sets[] = {&colors.m_SelColors, &colors.m_GroupSelColors};
    for (const CQVTPGridColorData* pSet : sets)
    {
        EXPECT_EQ(pSet->m_clrBackground, m_native->ColorHighlight);
        EXPECT_EQ(pSet->m_clrGradient, m_native->ColorMenuLight);
        EXPECT_EQ(pSet->m_clrBorder, m_native->ColorHighlightPressed);
        EXPECT_EQ(pSet->m_clrText, RGB(1, 2, 3));
    }
}

// Tells the three looks apart with four pixels of each button. Disabled has to win over
// highlighted: the third case has both flags and must look like the quiet one.
TEST_F(NativeLook, GalleryButtonsFramedOnlyWhenActive)
{
    // The face first (the ribbon button fill), then a bar-shadow line at the left edge of a
    // quiet or disabled button, a bar-shadow frame around an active one.
    const COLORREF shadow = qvtpGlobalData.ColorBarShadow;
    struct
    {
        const char* name;
        BOOL hot, disabled;
        // Expected colours of the left edge, the top edge and the middle. A blank value means that
        // the painter must leave that place alone.
        COLORREF left, top, face;
    } cases[] = {
        {"quiet", FALSE, FALSE, shadow, kBlankColor, kBlankColor},
        {"hot", TRUE, FALSE, shadow, shadow, m_native->ColorHighlight},
        {"hot but disabled", TRUE, TRUE, shadow, kBlankColor, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonPaletteButton button;
        button.m_rect = CRect(0, 0, 16, 30);
        button.m_bIsHighlighted = c.hot;
        button.m_bIsDisabled = c.disabled;
        // Four pixels larger than the button each way, so painting beyond its edge would land on
        // the canvas and be seen.
        Canvas canvas(20, 34, kBlank);
        m_native->OnDrawRibbonPaletteButton(canvas.pdc(), &button);
        // The points are the middle of the left edge, the middle of the top edge, the centre, and
        // the first column outside, x = 16.
        EXPECT_EQ(canvas.Color(0, 15), c.left) << c.name;
        EXPECT_EQ(canvas.Color(8, 0), c.top) << c.name;
        EXPECT_EQ(canvas.Color(8, 15), c.face) << c.name;
        EXPECT_EQ(canvas.Color(16, 15), kBlankColor) << c.name;
    }
}

// Two tables: the first follows the rectangle and part of caption buttons with and without the
// compact flag, the second the state taken from a tab window's hot and pressed indices.
TEST_F(NativeLook, CompactCaptionButtonsAndTabButtonStates)
{
    // Compact buttons are 2 pixels narrower and 3 lower and never deflated; a compact close
    // button takes the small close part even before Vista.
    qvtpGlobalData.IsVistaPlus = FALSE;
    CQVTPCaptionButton closeButton(19), pinButton(0);
    closeButton.SetRect(CRect(0, 0, 20, 20));
    pinButton.SetRect(CRect(0, 0, 20, 20));
    struct
    {
        const char* name;
        CQVTPCaptionButton* button;
        BOOL compact;
        const wchar_t* cls;
        int part;
        // From a 20 x 20 button: compact gives 20 - 2 = 18 by 20 - 3 = 17, and the normal pin
        // button is deflated by 1 and 2 to (1, 2, 19, 18). The normal close button keeps the full
        // square.
        CRect rect;
    } cases[] = {
        {"close", &closeButton, FALSE, L"EXPLORERBAR", 2, CRect(0, 0, 20, 20)},
        {"compact close", &closeButton, TRUE, L"WINDOW", 19, CRect(0, 0, 18, 17)},
        {"button", &pinButton, FALSE, L"TOOLBAR", 1, CRect(1, 2, 19, 18)},
        {"compact button", &pinButton, TRUE, L"TOOLBAR", 1, CRect(0, 0, 18, 17)},
    };
    for (const auto& c : cases)
    {
        // The buttons are shared between rows, so the flag is written each time and not only where
        // it is on.
        c.button->m_bCompact = c.compact;
        fakeux::S().draws.clear();
        Canvas canvas(20, 20, kBlank);
        m_native->OnDrawCaptionButton(canvas.pdc(), c.button, TRUE, TRUE, FALSE, FALSE);
        // Asks for at least one draw and not for exactly one; only the first, the button's
        // background, is compared.
        ASSERT_FALSE(fakeux::S().draws.empty()) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].cls, c.cls) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.part) << c.name;
        EXPECT_EQ(CRect(fakeux::S().draws[0].rect), c.rect) << c.name;
    }

    // The tab window's hot and pressed tabs give the toolbar button state; neither: nothing.
    struct
    {
        // -1 stands for no tab. Hot alone gives 2, pressed alone 5 and both together 6; the 0 in
        // the last row marks that no draw is expected.
        int hot, pressed, state;
    } tabCases[] = {{0, -1, 2}, {-1, 1, 5}, {0, 0, 6}, {-1, -1, 0}};
    for (const auto& t : tabCases)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_iHighlighted = t.hot;
        tabs.m_iPressed = t.pressed;
        fakeux::S().draws.clear();
        Canvas canvas(20, 20, kBlank);
        // TRUE is expected even in the row without a hot or pressed tab, so the result does not
        // tell whether something was drawn.
        EXPECT_TRUE(m_native->OnDrawTabBorderTheme(canvas.pdc(), CRect(0, 0, 20, 20), &tabs));
        if (t.state == 0)
        {
            EXPECT_TRUE(fakeux::S().draws.empty());
            continue;
        }
        ASSERT_EQ(fakeux::S().draws.size(), 1u);
        EXPECT_EQ(fakeux::S().draws[0].cls, std::wstring(L"TOOLBAR"));
        EXPECT_EQ(fakeux::S().draws[0].state, t.state) << t.hot << "," << t.pressed;
    }
}

// The command area is checked by the text colour it returns, the description area by the rectangle
// it sends to the style. The list gets a window only for the second part, where its place inside
// the owner matters.
TEST_F(NativeLook, ItemListAreas)
{
    // A disabled list's selected command takes the grey text.
    CQVTPItemList list;
    CRect r(0, 0, 20, 20);
    Canvas canvas(20, 20, kBlank);
    // The control for the next check: the same call on an enabled list must give another colour,
    // or the grey would prove nothing.
    EXPECT_NE(m_native->OnFillItemListCommandsArea(canvas.pdc(), NULL, &list, r, TRUE), qvtpGlobalData.ColorGrayText);
    list.m_bDisabled = TRUE;
    EXPECT_EQ(m_native->OnFillItemListCommandsArea(canvas.pdc(), NULL, &list, r, TRUE), qvtpGlobalData.ColorGrayText);

    // The description area of a list in bar colours continues the rebar over the list and its
    // owner: owner at screen (100, 100, 200, 200), the list at (10, 20) in it, so the owner's
    // rectangle in the list's client coordinates is (-10, -20, 90, 80).
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(100, 100, 200, 200), NULL, 0));
    // A child at (10, 20) of an owner without a border lies at screen (110, 120). The owner's
    // corner (100, 100) is therefore (-10, -20) from the list, and its far corner (200, 200) is
    // (90, 80).
    ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(10, 20, 60, 50), &owner, 1));
    CRect rectArea(0, 25, 50, 30);
    fakeux::S().draws.clear();
    m_native->OnFillItemListDescriptionArea(canvas.pdc(), &list, rectArea);
    EXPECT_TRUE(fakeux::S().draws.empty()) << "a list in its own colours: the Office XP area";
    // The only change between the two calls, so it alone decides whether the area goes through the
    // style.
    list.m_bControlBarColors = TRUE;
    fakeux::S().draws.clear();
    m_native->OnFillItemListDescriptionArea(canvas.pdc(), &list, rectArea);
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, std::wstring(L"REBAR"));
    // The recorded rectangle is the owner's and not rectArea, which is what lets the background
    // run on without a seam from the owner into the list.
    EXPECT_EQ(CRect(fakeux::S().draws[0].rect), CRect(-10, -20, 90, 80));
    // The child is destroyed before its owner, while both objects are still alive on the stack.
    list.DestroyWindow();
    owner.DestroyWindow();
}

// The rebar background behind a window spans its frame: in the window's client coordinates,
// from the frame's left edge to at least its right and bottom edges, and from the top of the
// main frame's client area (the forced top-level frame when one is set). A dock bar keeps the
// top of its own frame.
TEST_F(NativeLook, ParentBackgroundSpansTheFrame)
{
    // The frames are allocated with new because a CFrameWnd deletes itself once its window is
    // destroyed. The DestroyWindow calls at the end therefore also free them, and the pointers
    // must not be used after that.
    CFrameWnd* frame = new CFrameWnd;
    CFrameWnd* forced = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), _T("frame"), WS_POPUP, CRect(100, 100, 500, 400), NULL, 0));
    ASSERT_TRUE(forced->CreateEx(0, AfxRegisterWndClass(0), _T("main"), WS_POPUP, CRect(100, 60, 500, 400), NULL, 0));
    CWnd* child = new CWnd;
    // The child and the dock bar have the same place in the same frame, so the different top in
    // the last two cases can only come from the kind of window.
    ASSERT_TRUE(child->CreateEx(0, AfxRegisterWndClass(0), _T("child"), WS_CHILD, CRect(10, 40, 60, 60), frame, 1));
    CQVTPDockBar* dock = new CQVTPDockBar;
    ASSERT_TRUE(dock->Create(CBRS_ALIGN_TOP, CRect(10, 40, 60, 60), frame, 2));

    struct Case
    {
        const char* name;
        CWnd* wnd;
        // NULL means that no top-level frame is forced and the window's own frame supplies the
        // top.
        CFrameWnd* forcedFrame;
        CRect expected;
    };
    // The frame at (100, 100) seen from (110, 140): (-10, -40) to (390, 260); the forced
    // frame's client top at 60 lies at -80.
    const Case cases[] = {
        {"a child", child, NULL, CRect(-10, -40, 390, 260)},
        {"a child, forced frame", child, forced, CRect(-10, -80, 390, 260)},
        {"a dock bar, forced frame", dock, forced, CRect(-10, -40, 390, 260)},
    };
    for (const Case& c : cases)
    {
        g_pQVTPForcedTopFrame = c.forcedFrame;
        fakeux::S().draws.clear();
        Canvas canvas(10, 10, kBlank);
        // Only a 50 x 20 piece is asked for, but the rectangle given to the style must span the
        // frame, so that neighbouring windows show matching pieces of one background.
        m_native->FillThemeParentBackground(canvas.pdc(), c.wnd, CRect(0, 0, 50, 20));
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].cls, L"REBAR") << c.name;
        EXPECT_EQ(CRect(fakeux::S().draws[0].rect), c.expected) << c.name;
    }
    // Cleared before the frames are destroyed, as the global would otherwise keep pointing to an
    // object that has deleted itself.
    g_pQVTPForcedTopFrame = NULL;
    frame->DestroyWindow();
    forced->DestroyWindow();
}

namespace
{
// The native look on the real visual-style library (the theme the session runs with).
class NativeLookRealStyles : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        // No fake is installed here, so the manager uses its normal binding, and its handles stay
        // null when the session has no visual style. The tests check the handle they need first
        // and skip if it is null.
        m_native = new CQVTPWinXPVisualManager(TRUE);
    }
    void TearDown() override
    {
        delete m_native;
        ChainTest::TearDown();
    }
    CQVTPWinXPVisualManager* m_native = nullptr;
};
} // namespace

// The rebar background painted again at another place of the same size: each time the
// pixels the style library paints itself into the same rectangle.
TEST_F(NativeLookRealStyles, RebarBackgroundMatchesTheLibrarysOwnPainting)
{
    if (m_native->m_hThemeRebar == NULL)
        GTEST_SKIP() << "no visual style in this session";
    // The manager's own function table, so the direct call below uses the same library and the
    // same handle as the painter.
    const CQVTPUxThemeBinding& api = m_native->GetBinding();
    CQVTPBaseControlBar bar;
    // The first three rectangles are all 120 x 40, at two places with the second repeated, and the
    // last is 58 x 27. A picture carried over from an earlier place or size would show up as a
    // difference.
    for (const CRect& r : {CRect(0, 0, 120, 40), CRect(7, 3, 127, 43), CRect(7, 3, 127, 43), CRect(2, 2, 60, 30)})
    {
        Canvas painted(140, 50, kBlank), direct(140, 50, kBlank);
        m_native->FillThemeParentBackground(painted.pdc(), &bar, r);
        // Draws part 0, state 0 straight into the second canvas. A failing call has to stop the
        // test, or a blank canvas would be taken as the model.
        ASSERT_TRUE(SUCCEEDED(api.pfnDrawThemeBackground(m_native->m_hThemeRebar, direct.dc(), 0, 0, &r, NULL)));
        // Counts the differing pixels, and the count also limits the output: only the first one is
        // reported, not up to 7000 for a single rectangle.
        int nDiffer = 0;
        for (int y = 0; y < 50; y++)
            for (int x = 0; x < 140; x++)
                if (painted.At(x, y) != direct.At(x, y) && nDiffer++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << " in " << r.left << "," << r.top
                                  << " " << r.Width() << " x " << r.Height();
        // Right and bottom are exclusive, so this is the first pixel diagonally outside the
        // rectangle, and it must still be blank.
        EXPECT_EQ(painted.At(r.right, r.bottom), kBlank);
    }
}

// A check box blends its rounded edges into what is under it: checked and unchecked boxes,
// again and again at other places, on two backgrounds, are what the library paints itself.
TEST_F(NativeLookRealStyles, CheckBoxesMatchTheLibrarysOwnPainting)
{
    if (m_native->m_hThemeButton == NULL)
        GTEST_SKIP() << "no visual style in this session";
    const CQVTPUxThemeBinding& api = m_native->GetBinding();
    struct Case
    {
        // The painter's state and the theme state expected for it: 1 becomes 5 and 0 becomes 1.
        int nState, nThemeState;
        CRect rect;
        // The colour under the box. The edges are blended with it, so a box kept from one
        // background would show wrong edges on the other.
        DWORD back;
    } cases[] = {
        {1, 5, CRect(3, 3, 16, 16), kBlank}, {1, 5, CRect(20, 1, 33, 14), kBlank},
        {0, 1, CRect(3, 3, 16, 16), kBlank}, {1, 5, CRect(3, 3, 16, 16), 0xFFF0E0D0},
        {0, 1, CRect(20, 1, 33, 14), 0xFFF0E0D0},
    };
    for (const Case& c : cases)
    {
        // Both canvases start with the case's own background, since blended pixels can only match
        // over equal ground.
        Canvas painted(40, 20, c.back), direct(40, 20, c.back);
        m_native->OnDrawCheckBoxEx(painted.pdc(), c.rect, c.nState, FALSE, FALSE, TRUE);
        // The direct drawing uses part 3 with the state from the table, so it also confirms how
        // the painter translates its state.
        ASSERT_TRUE(SUCCEEDED(
            api.pfnDrawThemeBackground(m_native->m_hThemeButton, direct.dc(), 3, c.nThemeState, &c.rect, NULL)));
        int nDiffer = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 40; x++)
                if (painted.At(x, y) != direct.At(x, y) && nDiffer++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y << " for state " << c.nState;
        // The pixel just past the lower right corner must keep the case's background and not
        // kBlank, as two of the cases use another fill.
        EXPECT_EQ(painted.At(c.rect.right, c.rect.bottom), c.back);
    }
}
