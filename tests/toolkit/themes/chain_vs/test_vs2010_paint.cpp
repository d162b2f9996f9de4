// What the VS2010 look paints into 32-bit memory bitmaps: document tabs and their text
// colours, docking captions, combo frames, tab strips over the main-window background,
// expand boxes and the blended highlight fills.
#include "theme_fixture.h"

#include <afxframe.h>

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2010.h"
#include "canvas.h"
#include "contrast.h"

#include <cstdlib>

namespace
{
// Both constants are the same magenta: this one is the raw 32-bit pixel that canvas.At is compared
// with, top byte included. A pixel still equal to it counts as unpainted, so many tests below
// prove that a painter stayed off a pixel as well as what it painted.
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

// The theme with the label painter replaced by a recorder of the text colour it is given.
class RecordingVS2010 : public CQVTPVisualManagerVS2010
{
public:
    // Paints nothing, so the pixel checks on a tab see its fill and outline without any letters
    // over them. The text colour is the last argument, already chosen by OnDrawTab when it gets
    // here.
    void OnDrawTabContent(CDC*, CRect, int, BOOL, const CQVTPBaseTabWnd*, COLORREF clrText) override
    {
        m_clrText = clrText;
        m_nLabels++;
    }
    // The start value has a non-zero top byte, which no RGB() value has, so a check cannot pass
    // unless a label was really drawn. It is not reset between draws: it holds the colour of the
    // latest one.
    COLORREF m_clrText = (COLORREF)-2;
    int m_nLabels = 0;
};

// GoogleTest makes a new fixture object for each test, so changes to m_tabs or to the theme's
// members do not reach the next test. Changes to qvtpGlobalData and to static members do not go
// away with the fixture object.
class VS2010Paint : public ThemeTest
{
protected:
    // The theme is built after the base fixture is set up and, in TearDown, deleted before the
    // base is torn down, so its whole life lies inside the base's.
    void SetUp() override
    {
        ThemeTest::SetUp();
        m_theme = new RecordingVS2010;
        // Tab 0 is the active one, tab 1 serves the inactive and hot cases, and tab 2 is the one
        // given its own text colour.
        m_tabs.m_tabs.resize(3);
        m_tabs.m_nActiveTab = 0;
    }
    void TearDown() override
    {
        delete m_theme;
        ThemeTest::TearDown();
    }
    RecordingVS2010* m_theme = nullptr;
    CQVTPBaseTabWnd m_tabs;
};

// Compares channel by channel, for gradients whose exact value on a row depends on rounding. The
// byte values are promoted to int before the subtraction, so a negative difference is handled by
// abs. With tol 4, an expected red of 125 accepts 121 to 129.
bool Near(COLORREF a, COLORREF b, int tol = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

const COLORREF kHot = RGB(255, 239, 187);     // hot highlight
const COLORREF kPressed = RGB(255, 232, 166); // pressed and checked highlight
const COLORREF kMenuLight = RGB(208, 215, 236);
// Right and bottom are exclusive, as in every Win32 rectangle: the tab covers columns 10 to 59 and
// rows 10 to 29. Its middle column is about 35, its halves meet at about row 20, and row 30 is the
// first one below it.
const CRect kTab(10, 10, 60, 30);

// Answers NULL for every theme class, so a theme built under this binding ends up without theme
// handles and has to draw its classic look.
HTHEME WINAPI OpenNothing(HWND, LPCWSTR) { return NULL; }
HRESULT WINAPI CloseNothing(HTHEME) { return S_OK; }
HRESULT WINAPI DrawNothing(HTHEME, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }
// The entries are matched to the members of CQVTPUxThemeBinding by position, so a change in the
// order of that struct must be repeated here.
const CQVTPUxThemeBinding kNoThemes = {OpenNothing, CloseNothing, DrawNothing, NULL, NULL, NULL, NULL, NULL};
} // namespace

// No refresh is called here: the values are those the theme has straight after its construction in
// SetUp.
TEST_F(VS2010Paint, RefreshFixesTheLowerLayersColours)
{
    // Nearly all rows pin a literal colour. The last two compare one member with another, so they
    // hold the link between the two even if the shared colour is changed later.
    struct
    {
        const char* name;
        COLORREF actual, expected;
    } cases[] = {
        {"highlight", m_theme->ColorHighlight, kHot},
        {"highlight pressed", m_theme->ColorHighlightPressed, kPressed},
        {"highlight checked", m_theme->ColorHighlightChecked, kPressed},
        {"menu item highlight", m_theme->ColorHighlightMenuItem, kPressed},
        {"highlight gradient light", m_theme->ColorHighlightGradientLight, RGB(255, 250, 235)},
        {"highlight gradient dark", m_theme->ColorHighlightGradientDark, RGB(255, 236, 181)},
        {"pressed gradient dark", m_theme->ColorHighlightDnGradientDark, RGB(255, 250, 235)},
        {"pressed gradient light", m_theme->ColorHighlightDnGradientLight, RGB(255, 250, 235)},
        {"menu light", m_theme->ColorMenuLight, kMenuLight},
        {"menu item border", m_theme->ColorMenuItemBorder, RGB(229, 195, 101)},
        {"alternative button border", m_theme->ColorAltButtonBorder, RGB(229, 195, 101)},
        {"toolbar gradient light", m_theme->ColorToolBarGradientLight, RGB(188, 199, 216)},
        {"toolbar gradient dark", m_theme->ColorToolBarGradientDark, RGB(188, 199, 216)},
        {"toolbar vertical dark", m_theme->ColorToolBarGradientVertDark, RGB(188, 199, 216)},
        {"bar gradient light", m_theme->ColorBarGradientLight, RGB(156, 170, 193)},
        {"bar gradient dark", m_theme->ColorBarGradientDark, RGB(156, 170, 193)},
        {"toolbar bottom line", m_theme->ColorToolBarBottomLine, RGB(213, 220, 232)},
        {"customize button dark", m_theme->ColorCustomizeButtonGradientDark, RGB(213, 220, 232)},
        {"separator", m_theme->ColorSeparator, RGB(133, 145, 162)},
        {"menu border", m_theme->ColorMenuBorder, RGB(149, 149, 149)},
        {"gripper dot", m_theme->ColorGripperDot, RGB(96, 114, 140)},
        {"menu separator", m_theme->ColorMenuSeparator, RGB(190, 195, 203)},
        {"caption bar dark", m_theme->ColorCaptionBarGradientDark, RGB(62, 83, 120)},
        {"caption bar light", m_theme->ColorCaptionBarGradientLight, RGB(77, 96, 130)},
        {"combo border = separator", m_theme->ColorComboBorder, m_theme->ColorSeparator},
        {"active caption lower = highlight gradient dark", m_theme->ColorDockingCaptionActiveLower,
         m_theme->ColorHighlightGradientDark},
    };
    // EXPECT_EQ does not stop the test, so one run reports each colour that is off, by its row
    // name.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    // A brush does not hand out its colour as a member does, so each one is painted on a small
    // canvas and a pixel is read back.
    Canvas canvas(4, 4, kBlank);
    canvas.pdc()->FillRect(CRect(0, 0, 4, 4), &m_theme->BrushMenuItemCheckedVS2005);
    EXPECT_EQ(canvas.Color(1, 1), RGB(255, 252, 244)) << "checked menu item";
    canvas.pdc()->FillRect(CRect(0, 0, 4, 4), &m_theme->BrushTabBackground);
    EXPECT_EQ(canvas.Color(1, 1), RGB(188, 199, 216)) << "tab background";
}

TEST_F(VS2010Paint, RefreshOverwritesTheGlobalBarColoursAndSetDefaultManagerReloads)
{
    // A classic scheme's bar face: the refresh replaces it with the look's constant.
    qvtpGlobalData.ColorBarFace = pinned::BarFace;
    // The refresh writes to qvtpGlobalData, which all themes share, and not just to the theme's
    // own members. That is why switching to another manager has to load these values again, as the
    // second half checks.
    m_theme->OnUpdateSystemColors();
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, RGB(240, 240, 240));
    EXPECT_EQ(qvtpGlobalData.ColorBarDkShadow, RGB(120, 120, 120));
    // The next theme starts from the system colours again.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    // Compared with the live system colour instead of a constant, since the value depends on the
    // colour scheme of the machine running the test.
    EXPECT_EQ(qvtpGlobalData.ColorBarFace, ::GetSysColor(COLOR_BTNFACE));
}

// Focus picks the fill and GradientTabs changes it only for the focused group's shade: pressed
// with gradients, hot with solid tabs. The unfocused group gets the light menu colour. The text is
// black in all three cases.
TEST_F(VS2010Paint, ActiveDocumentTabFillsByFocus)
{
    m_tabs.m_bMDITabsMode = TRUE;
    struct
    {
        const char* name;
        BOOL focused, gradient;
        COLORREF lowerHalf;
    } cases[] = {
        {"focused group, gradient tabs", TRUE, TRUE, kPressed},
        {"focused group, solid tabs", TRUE, FALSE, kHot},
        {"unfocused group", FALSE, TRUE, kMenuLight},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(80, 40, kBlank);
        // Both flags are set together: the cases cover a group that has the focus and is the
        // active one, and a group that is neither.
        m_tabs.m_bMDIFocused = m_tabs.m_bIsActiveInMDITabGroup = c.focused;
        m_theme->GradientTabs = c.gradient;
        m_theme->OnDrawTab(canvas.pdc(), kTab, 0, TRUE, &m_tabs);
        // Row 27 lies well inside the lower half, where the fill is one flat colour, so an exact
        // comparison works even with gradient tabs.
        EXPECT_EQ(canvas.Color(35, 27), c.lowerHalf) << c.name;
        EXPECT_EQ(canvas.Color(35, 30), c.lowerHalf) << c.name << ": strip under the tab";
        // The strip joins the active tab to its page in the same colour. It begins at the tab's
        // exclusive bottom, row 30, and takes rows 30, 31 and 32; row 33 must be untouched.
        EXPECT_EQ(canvas.Color(35, 32), c.lowerHalf) << c.name << ": strip is 3 rows";
        EXPECT_EQ(canvas.At(35, 33), kBlank) << c.name;
        EXPECT_EQ(canvas.At(10, 10), kBlank) << c.name << ": bevelled corner stays clear";
        EXPECT_EQ(m_theme->m_clrText, RGB(0, 0, 0)) << c.name;
    }
    // With gradient tabs the upper half runs from white at the top to 115 % of the fill.
    Canvas canvas(80, 40, kBlank);
    m_tabs.m_bMDIFocused = m_tabs.m_bIsActiveInMDITabGroup = TRUE;
    m_theme->GradientTabs = TRUE;
    m_theme->OnDrawTab(canvas.pdc(), kTab, 0, TRUE, &m_tabs);
    EXPECT_TRUE(Near(canvas.Color(35, 11), RGB(255, 255, 255), 20)) << "near white at the top";
    // The fill here is kPressed, 255, 232, 166. At 115 % red and green pass 255 and are capped
    // there, while blue becomes 166 x 1.15 = 190. Row 18 is still a little above the split, so
    // blue is somewhat lighter than 190, hence the wide tolerance.
    EXPECT_TRUE(Near(canvas.Color(35, 18), RGB(255, 255, 190), 20)) << "115 % of the fill at the split";
}

// The blocks share m_tabs and build on each other: the highlight is set back to -1 after each use,
// while the colour given to tab 1 stays on for the solid block.
TEST_F(VS2010Paint, InactiveDocumentTabsAndTheirTextColours)
{
    m_tabs.m_bMDITabsMode = TRUE;
    m_theme->GradientTabs = TRUE;
    const COLORREF own = RGB(100, 60, 40);

    // Neither hot nor coloured: no fill, white text.
    {
        Canvas canvas(80, 40, kBlank);
        m_theme->OnDrawTab(canvas.pdc(), kTab, 1, FALSE, &m_tabs);
        EXPECT_EQ(canvas.At(35, 20), kBlank);
        EXPECT_EQ(m_theme->m_clrText, RGB(255, 255, 255));
    }
    // Hot without a colour: the hot gradient, dark at the top (away from the pages).
    {
        Canvas canvas(80, 40, kBlank);
        // A tab is hot when its index equals m_iHighlighted; -1 matches no tab.
        m_tabs.m_iHighlighted = 1;
        m_theme->OnDrawTab(canvas.pdc(), kTab, 1, FALSE, &m_tabs);
        EXPECT_TRUE(Near(canvas.Color(35, 11), RGB(76, 92, 116), 4)) << "outer end";
        EXPECT_TRUE(Near(canvas.Color(35, 29), RGB(107, 117, 121), 4)) << "pages side";
        // Column 59 is the last one inside the tab, so this is its right-hand outline.
        EXPECT_EQ(canvas.Color(59, 20), qvtpGlobalData.ColorBarShadow) << "outline";
        EXPECT_EQ(m_theme->m_clrText, RGB(255, 255, 255));
        m_tabs.m_iHighlighted = -1;
    }
    // Own colour: 125 % of it at the outer edge down to the colour, grey text; hot: dark grey.
    {
        Canvas canvas(80, 40, kBlank);
        m_tabs.m_tabs[1].clrBack = own;
        m_theme->OnDrawTab(canvas.pdc(), kTab, 1, FALSE, &m_tabs);
        // 125 % of 100, 60, 40 is 125, 75, 50. Rows 11 and 29 lie close to the two ends of the
        // gradient but may not hit them exactly, so a tolerance of 4 is allowed.
        EXPECT_TRUE(Near(canvas.Color(35, 11), RGB(125, 75, 50), 4));
        EXPECT_TRUE(Near(canvas.Color(35, 29), own, 4));
        EXPECT_EQ(m_theme->m_clrText, RGB(128, 128, 128));
        m_tabs.m_iHighlighted = 1;
        // Drawn over the previous result on purpose: just the recorded text colour is looked at,
        // and being hot changes it from 128 to 50 grey while the tab keeps its own colour.
        m_theme->OnDrawTab(canvas.pdc(), kTab, 1, FALSE, &m_tabs);
        EXPECT_EQ(m_theme->m_clrText, RGB(50, 50, 50));
        m_tabs.m_iHighlighted = -1;
    }
    // Solid tabs: the inner colour and no outline.
    {
        Canvas canvas(80, 40, kBlank);
        m_theme->GradientTabs = FALSE;
        m_theme->OnDrawTab(canvas.pdc(), kTab, 1, FALSE, &m_tabs);
        // A flat fill has no rounding, so row 11 must equal the tab's colour exactly, where the
        // gradient had the lighter 125 % shade.
        EXPECT_EQ(canvas.Color(35, 11), own);
        EXPECT_EQ(canvas.Color(58, 20), own);
        // The fill ends at column 58. Column 59, which carries the outline on a gradient tab, is
        // left as it was.
        EXPECT_EQ(canvas.At(59, 20), kBlank) << "no outline";
    }
    // A tab's own text colour wins.
    m_tabs.m_tabs[2].clrText = RGB(1, 2, 3);
    Canvas canvas(80, 40, kBlank);
    m_theme->OnDrawTab(canvas.pdc(), kTab, 2, FALSE, &m_tabs);
    EXPECT_EQ(m_theme->m_clrText, RGB(1, 2, 3));
}

TEST_F(VS2010Paint, DockingCaptions)
{
    // The canvas is one row taller than the rectangle passed in, so that row 20, the first below
    // the rectangle, can show whether the caption is painted one row further down.
    Canvas canvas(60, 21, kBlank);
    const COLORREF clrActive =
        m_theme->OnFillDockingCaption(canvas.pdc(), NULL, TRUE, CRect(0, 0, 60, 20), CRect());
    EXPECT_EQ(clrActive, qvtpGlobalData.ColorBarText);
    EXPECT_EQ(canvas.Color(30, 15), RGB(255, 236, 181)) << "lower half";
    EXPECT_EQ(canvas.Color(30, 20), RGB(255, 236, 181)) << "one row taller";
    EXPECT_TRUE(Near(canvas.Color(30, 0), RGB(255, 251, 240), 3)) << "top";

    // Painted over the active caption without clearing, so the inactive fill has to cover it from
    // the first row to the extra one. Its ends are the light and dark caption bar colours pinned
    // in the refresh test.
    const COLORREF clrInactive =
        m_theme->OnFillDockingCaption(canvas.pdc(), NULL, FALSE, CRect(0, 0, 60, 20), CRect());
    EXPECT_EQ(clrInactive, RGB(255, 255, 255));
    EXPECT_TRUE(Near(canvas.Color(30, 0), RGB(77, 96, 130), 3)) << "top light";
    EXPECT_TRUE(Near(canvas.Color(30, 20), RGB(62, 83, 120), 3)) << "bottom dark";
}

// The plain frame has the separator colour, a dropped or highlighted combo the menu item border
// colour. The last row sets disabled and highlighted together to show that disabled wins.
TEST_F(VS2010Paint, ComboBorderByState)
{
    struct
    {
        BOOL disabled, dropped, highlighted;
        COLORREF frame;
    } cases[] = {
        {FALSE, FALSE, FALSE, RGB(133, 145, 162)},
        {FALSE, TRUE, FALSE, RGB(229, 195, 101)},
        {FALSE, FALSE, TRUE, RGB(229, 195, 101)},
        {TRUE, FALSE, TRUE, RGB(164, 173, 186)},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(20, 20, kBlank);
        m_theme->OnDrawComboBorder(canvas.pdc(), CRect(0, 0, 20, 20), c.disabled, c.dropped, c.highlighted, NULL);
        EXPECT_EQ(canvas.At(0, 10), kBlank) << "deflated by one";
        EXPECT_EQ(canvas.Color(1, 10), c.frame);
        // On a canvas 20 wide, a frame deflated by one has its sides in columns 1 and 18. The
        // centre must stay blank because the border painter does not fill.
        EXPECT_EQ(canvas.Color(18, 10), c.frame);
        EXPECT_EQ(canvas.At(10, 10), kBlank);
    }
    Canvas canvas(10, 10, kBlank);
    m_theme->OnFillComboBoxItemArea(canvas.pdc(), CRect(0, 0, 10, 10), FALSE, FALSE, FALSE, NULL);
    EXPECT_EQ(canvas.Color(5, 5), RGB(241, 243, 248));
    // The two calls differ in the last flag alone, and the second fill must replace the first over
    // the whole area.
    m_theme->OnFillComboBoxItemArea(canvas.pdc(), CRect(0, 0, 10, 10), FALSE, FALSE, TRUE, NULL);
    EXPECT_EQ(canvas.Color(5, 5), RGB(213, 220, 232));
}

// The background is anchored to the bottom of the span: the lowest row has the light end, 73, 100,
// 143, and the top row the dark end, 32, 44, 66. The canvas is cleared before each call, so a
// painter that does nothing cannot pass on the pixels of the one before.
TEST_F(VS2010Paint, TabStripsAndSplittersShowTheMainBackground)
{
    // With no window the span is the rectangle: its bottom row is band 0.
    Canvas canvas(8, 64, kBlank);
    m_theme->OnEraseTabsArea(canvas.pdc(), CRect(0, 0, 8, 64), &m_tabs);
    EXPECT_EQ(canvas.Color(1, 63), RGB(73, 100, 143));
    canvas.Fill(kBlank);
    m_theme->OnDrawSplitterBorder(canvas.pdc(), NULL, CRect(0, 0, 8, 64), TRUE);
    EXPECT_EQ(canvas.Color(1, 63), RGB(73, 100, 143));
    canvas.Fill(kBlank);
    m_theme->OnEraseTabsFrame(canvas.pdc(), &m_tabs, FALSE, CRect(0, 0, 8, 64), NULL, NULL);
    EXPECT_EQ(canvas.Color(1, 0), RGB(32, 44, 66));

    m_tabs.m_bFlat = TRUE;
    canvas.Fill(kBlank);
    m_theme->OnEraseTabsArea(canvas.pdc(), CRect(0, 0, 8, 64), &m_tabs);
    EXPECT_NE(canvas.Color(1, 63), RGB(73, 100, 143)) << "flat tabs keep the lower layers' fill";
}

// The deflated box covers columns and rows 1 to 8. An odd height gives the collapsed triangle a
// true middle row: with height 7 it spans rows 1 to 7, and its tip sits on row 4.
TEST_F(VS2010Paint, ExpandBoxAt10x10)
{
    const COLORREF clr = RGB(20, 120, 20);
    // Collapsed: the box is (1,1)-(9,9), its height made 7 and its width 7 x 5 / 7 = 5: the
    // triangle's left edge is column 1 and its tip column 6 at row 4.
    Canvas canvas(10, 10, kBlank);
    m_theme->OnDrawExpandingBox(canvas.pdc(), CRect(0, 0, 10, 10), FALSE, clr);
    // Column 1 is tested for being painted at all, not for an exact colour. The expanded shape
    // below is compared exactly at a point inside its filled half.
    EXPECT_NE(canvas.At(1, 4), kBlank) << "left edge";
    EXPECT_EQ(canvas.At(8, 4), kBlank) << "nothing past the tip";
    EXPECT_EQ(canvas.At(1, 9), kBlank) << "nothing below the odd height";
    EXPECT_EQ(canvas.At(4, 4), kBlank) << "outlined, not filled";

    // Expanded: the lower-right half of the box.
    canvas.Fill(kBlank);
    m_theme->OnDrawExpandingBox(canvas.pdc(), CRect(0, 0, 10, 10), TRUE, clr);
    EXPECT_EQ(canvas.Color(7, 7), clr);
    EXPECT_EQ(canvas.At(2, 2), kBlank);
    EXPECT_EQ(canvas.At(9, 9), kBlank) << "inside the deflated box";

    // The bar text colour is drawn in the bar's dark shadow.
    canvas.Fill(kBlank);
    m_theme->OnDrawExpandingBox(canvas.pdc(), CRect(0, 0, 10, 10), TRUE, qvtpGlobalData.ColorBarText);
    // The bar text colour acts as a request for the default look, so it is replaced; a colour such
    // as the green above is used as given.
    EXPECT_EQ(canvas.Color(7, 7), qvtpGlobalData.ColorBarDkShadow);
}

// The checked brush is the one that depends on glass: off glass it paints the hot colour instead
// of its own, on glass the checked one. The pressed brush gives the same result both ways.
TEST_F(VS2010Paint, BlendedFillsOnAndOffGlass)
{
    struct
    {
        const char* name;
        CBrush* brush;
        BOOL glass;
        COLORREF expected;
    } cases[] = {
        {"checked, off glass: the hot colour", &m_theme->BrushHighlightChecked, FALSE, kHot},
        {"checked, on glass: the checked colour", &m_theme->BrushHighlightChecked, TRUE, kPressed},
        {"pressed, off glass", &m_theme->BrushHighlightPressed, FALSE, kPressed},
        {"pressed, on glass", &m_theme->BrushHighlightPressed, TRUE, kPressed},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(10, 10, kBlank);
        // A global switch read during painting, so it must be set before the fill. It is put back
        // to FALSE after the loop; otherwise the gradient check below, and later drawing, would
        // run in glass mode.
        qvtpGlobalData.IsDrawOnGlass = c.glass;
        m_theme->FillBlendedArea(canvas.pdc(), CRect(0, 0, 10, 10), c.brush, NULL);
        EXPECT_EQ(canvas.Color(5, 5), c.expected) << c.name;
    }
    qvtpGlobalData.IsDrawOnGlass = FALSE;
    // The hot brush: the split gradient, light above and dark below.
    Canvas canvas(10, 20, kBlank);
    m_theme->FillBlendedArea(canvas.pdc(), CRect(0, 0, 10, 20), &m_theme->BrushHighlight, NULL);
    // The area is 20 rows high, so row 2 is in the upper half and row 17 in the lower. The two
    // colours are the light and dark highlight gradient colours from the refresh test.
    EXPECT_EQ(canvas.Color(5, 2), RGB(255, 250, 235));
    EXPECT_EQ(canvas.Color(5, 17), RGB(255, 236, 181));
}

TEST_F(VS2010Paint, DialogsAndSeparators)
{
    Canvas canvas(10, 10, kBlank);
    EXPECT_TRUE(m_theme->OnFillDialog(canvas.pdc(), NULL, CRect(0, 0, 10, 10)));
    EXPECT_EQ(canvas.Color(5, 5), RGB(188, 199, 216));
    canvas.Fill(kBlank);
    // This look has no separator line: the return value is not a valid RGB colour, and row 5 must
    // stay blank over its full width.
    EXPECT_EQ(m_theme->OnDrawSeparatorLine(canvas.pdc(), NULL, 0, 5, 10), (COLORREF)-1);
    for (int x = 0; x < 10; x++)
        EXPECT_EQ(canvas.At(x, 5), kBlank);
}

TEST_F(VS2010Paint, ToolbarSliderAndDockingAnswers)
{
    CQVTPToolbarButton button;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 0), qvtpGlobalData.ColorBtnText);
    button.m_nStyle = 0x40000;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 0), qvtpGlobalData.ColorGrayText) << "disabled";

    // Both are passed by reference and keep what the last call left in them. The odd start values
    // let the first call show that it sets the line and leaves the fill; the disabled case
    // therefore has to come first.
    COLORREF line = 1, fill = 2;
    m_theme->GetRibbonSliderColors(NULL, FALSE, FALSE, TRUE, line, fill);
    EXPECT_EQ(line, qvtpGlobalData.ColorBarShadow);
    EXPECT_EQ(fill, 2u) << "disabled: the fill is left alone";
    // Hot and pressed are both on, and pressed wins. The next call drops pressed and gets the hot
    // fill.
    m_theme->GetRibbonSliderColors(NULL, TRUE, TRUE, FALSE, line, fill);
    EXPECT_EQ(fill, kPressed);
    EXPECT_EQ(line, RGB(149, 149, 149));
    m_theme->GetRibbonSliderColors(NULL, TRUE, FALSE, FALSE, line, fill);
    EXPECT_EQ(fill, kHot);
    m_theme->GetRibbonSliderColors(NULL, FALSE, FALSE, FALSE, line, fill);
    EXPECT_EQ(fill, qvtpGlobalData.ColorBarFace);
    EXPECT_EQ(line, qvtpGlobalData.ColorBarText);
    CQVTPRibbonSlider onStatusBar;
    onStatusBar.m_bIsOnStatusBar = TRUE;
    m_theme->GetRibbonSliderColors(&onStatusBar, FALSE, FALSE, FALSE, line, fill);
    EXPECT_EQ(line, RGB(255, 255, 255)) << "a white frame on the dark ribbon status bar";
    EXPECT_EQ(fill, qvtpGlobalData.ColorBarFace);

    // The answer depends on whether the layered-window function was found on the running system: 3
    // with it, 1 without. The test works out the expected value the same way, so it passes on
    // either kind of system.
    const int expected = qvtpGlobalData.pfnSetLayeredWindowAttributes != NULL ? 3 : 1;
    EXPECT_EQ(m_theme->GetSmartDockingTheme(), expected);
}

namespace
{
class FixedCommandButton : public CQVTPToolbarButton
{
public:
    // The customize-mode check asks this question, so a button that says FALSE is the one that
    // turns grey while customizing.
    BOOL IsCustomizableCommand() const override { return FALSE; }
};
} // namespace

TEST_F(VS2010Paint, ToolbarTextWhileCustomizingAndQuietFlatCombos)
{
    // While customizing, the commands that cannot be customized are grey, the disabled bit
    // no longer counts.
    CQVTPToolbarButton open;
    open.m_nStyle = 0x40000;
    FixedCommandButton fixed;
    // A static flag shared by all toolbars. In this mode the two buttons swap colours: the
    // disabled but customizable one gets normal text, the enabled but fixed one grey. Clearing the
    // flag checks the opposite answers and also restores the state for the tests that follow.
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&open, 0), qvtpGlobalData.ColorBtnText);
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&fixed, 0), qvtpGlobalData.ColorGrayText);
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&open, 0), qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&fixed, 0), qvtpGlobalData.ColorBtnText);

    // A quiet combo shows only its arrow; a flat toolbar combo keeps the Office 2003 face.
    CQVTPToolbarComboBoxButton combo;
    Canvas quiet(20, 20, kBlank);
    m_theme->OnDrawComboDropButton(quiet.pdc(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, &combo);
    EXPECT_EQ(quiet.At(1, 1), kBlank);
    combo.m_bFlat = TRUE;
    // A fresh canvas, so that a painted pixel at 1, 1 can come from nothing but the flat combo's
    // face.
    Canvas flat(20, 20, kBlank);
    m_theme->OnDrawComboDropButton(flat.pdc(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, &combo);
    EXPECT_NE(flat.At(1, 1), kBlank);
}

TEST_F(VS2010Paint, RibbonButtonTextOnTheStatusBar)
{
    // Light blue on the dark ribbon status bar, the bar's text on the light hot fill; elsewhere
    // the hot-light colours of the base.
    qvtpGlobalData.ColorHotLight2 = RGB(1, 2, 3);
    struct
    {
        const char* name;
        BOOL onStatusBar, hot;
        COLORREF clr;
    } cases[] = {
        {"hot on the status bar", TRUE, TRUE, qvtpGlobalData.ColorBarText}, // black in this look
        {"quiet on the status bar", TRUE, FALSE, RGB(135, 206, 235)},
        {"hot elsewhere", FALSE, TRUE, RGB(1, 2, 3)},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton button;
        button.m_bIsOnStatusBar = c.onStatusBar;
        button.m_bIsHighlighted = c.hot;
        EXPECT_EQ(m_theme->GetRibbonButtonTextColor(&button), c.clr) << c.name;
    }
    // Readable: at least 4.5 : 1 against the hot fill it is written on (and the quiet one
    // against the dark bar, 41, 57, 85).
    CQVTPRibbonButton hot;
    hot.m_bIsOnStatusBar = hot.m_bIsHighlighted = TRUE;
    EXPECT_GE(contrast::Ratio(m_theme->GetRibbonButtonTextColor(&hot), kHot), 4.5);
    CQVTPRibbonButton quiet;
    quiet.m_bIsOnStatusBar = TRUE;
    // The colour 41, 57, 85 is the one OnFillBarBackground paints for a status bar, as the bar
    // background test checks. Changing that fill means checking this ratio again.
    EXPECT_GE(contrast::Ratio(m_theme->GetRibbonButtonTextColor(&quiet), RGB(41, 57, 85)), 4.5);
    CQVTPRibbonButton disabled;
    disabled.m_bIsOnStatusBar = disabled.m_bIsDisabled = TRUE;
    // Disabled is looked at before the status bar's light blue is chosen. The test states just
    // what the colour must not be, leaving the exact shade to the base theme.
    const COLORREF clr = m_theme->GetRibbonButtonTextColor(&disabled);
    EXPECT_NE(clr, RGB(174, 222, 241));
    EXPECT_NE(clr, RGB(135, 206, 235)) << "a disabled element keeps the base's disabled text";
}

TEST_F(VS2010Paint, MenuImageRectAndCaptionBar)
{
    Canvas canvas(30, 24, kBlank);
    CQVTPToolbarButton button;
    // Narrowing by 2 on each side moves the frame from column 0 to column 2. Row 18 of 24 is in
    // the lower half, where the split gradient has its dark colour.
    m_theme->OnFillMenuImageRect(canvas.pdc(), &button, CRect(0, 0, 30, 24), 0);
    EXPECT_EQ(canvas.At(1, 12), kBlank) << "narrowed by 2 on each side";
    EXPECT_EQ(canvas.Color(2, 12), RGB(229, 195, 101)) << "rounded frame";
    EXPECT_EQ(canvas.Color(15, 18), RGB(255, 236, 181)) << "lower half of the split gradient";

    // The check items of the chevron's menu keep the full width; in both layers.
    CQVTPCustomizeMenuButton item;
    Canvas full(30, 24, kBlank);
    m_theme->OnFillMenuImageRect(full.pdc(), &item, CRect(0, 0, 30, 24), 0);
    EXPECT_EQ(full.Color(0, 12), RGB(229, 195, 101)) << "framed at the rectangle's own edge";
    EXPECT_EQ(full.Color(29, 12), RGB(229, 195, 101));
    Canvas full2008(30, 24, kBlank);
    // The qualified name skips virtual dispatch and runs the VS2008 version on the same object.
    // Both layers make the exception for this button type, so a change to the rule must be made in
    // both.
    m_theme->CQVTPVisualManagerVS2008::OnFillMenuImageRect(full2008.pdc(), &item, CRect(0, 0, 30, 24), 0);
    EXPECT_NE(full2008.At(0, 12), kBlank);
    Canvas narrow2008(30, 24, kBlank);
    m_theme->CQVTPVisualManagerVS2008::OnFillMenuImageRect(narrow2008.pdc(), &button, CRect(0, 0, 30, 24), 0);
    EXPECT_EQ(narrow2008.At(1, 12), kBlank);

    Canvas bar(40, 20, kBlank);
    m_theme->OnDrawCaptionBarBorder(bar.pdc(), NULL, CRect(0, 0, 40, 20), (COLORREF)-1, FALSE);
    EXPECT_EQ(bar.Color(0, 10), RGB(156, 170, 193)) << "light edge";
    EXPECT_EQ(bar.Color(39, 10), RGB(213, 220, 232)) << "dark edge";
    EXPECT_TRUE(Near(bar.Color(20, 18), RGB(62, 83, 120), 4)) << "gradient bottom";
}

// The clip rectangle is treated in three ways: a status bar fills just the clip, the menu bar
// given an empty clip is filled entirely, and on glass the clip does not limit the black fill.
TEST_F(VS2010Paint, BarBackgroundsByKindOfBar)
{
    CQVTPStatusBar status;
    Canvas canvas(40, 20, kBlank);
    m_theme->OnFillBarBackground(canvas.pdc(), &status, CRect(0, 0, 40, 20), CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.Color(5, 5), RGB(41, 57, 85));
    EXPECT_EQ(canvas.At(30, 5), kBlank) << "only the clip rectangle";

    CQVTPPopupMenuBar menu;
    canvas.Fill(kBlank);
    m_theme->OnFillBarBackground(canvas.pdc(), &menu, CRect(0, 0, 40, 20), CRect());
    EXPECT_EQ(canvas.Color(2, 10), RGB(233, 236, 238)) << "gutter";
    EXPECT_TRUE(Near(canvas.Color(38, 19), kMenuLight, 3)) << "menu gradient bottom";
    EXPECT_TRUE(Near(canvas.Color(38, 0), RGB(233, 236, 238), 3)) << "menu gradient top";

    status.m_bOnGlass = TRUE;
    m_theme->OnFillBarBackground(canvas.pdc(), &status, CRect(0, 0, 40, 20), CRect(0, 0, 5, 5));
    // Column 30 lies outside the 5 x 5 clip, so black there shows that the whole client area was
    // painted. The menu's light gradient was still on the canvas before the call.
    EXPECT_EQ(canvas.Color(30, 15), RGB(0, 0, 0)) << "on glass: black over the client";
}

// Pane 0 is plain and gets white for the dark bar, pane 1 has a style bit that makes its text
// grey, and pane 2 brings its own colour. For pane 2 the expected value comes from calling the
// VS2008 layer directly, so no literal ties this test to that layer's choice.
TEST_F(VS2010Paint, StatusBarPaneTextColours)
{
    CQVTPStatusBar status;
    status.m_panes.resize(3);
    status.m_panes[1].nStyle = 0x4000000;
    status.m_panes[2].clrText = RGB(1, 2, 3);
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&status, 0), RGB(255, 255, 255));
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&status, 1), qvtpGlobalData.ColorGrayText);
    EXPECT_EQ(m_theme->GetStatusBarPaneTextColor(&status, 2),
              m_theme->CQVTPVisualManagerVS2008::GetStatusBarPaneTextColor(&status, 2))
        << "a pane with its own colour: the lower layers' answer";
}

TEST_F(VS2010Paint, GridPartsAndControlBorder)
{
    const COLORREF sep = RGB(133, 145, 162);
    Canvas canvas(30, 20, kBlank);
    EXPECT_EQ(m_theme->OnFillGridGroupBackground(canvas.pdc(), CRect(0, 0, 30, 20)), qvtpGlobalData.ColorBarText);
    EXPECT_EQ(canvas.Color(15, 10), RGB(188, 199, 216));

    m_theme->OnFillGridRowHeaderBackground(NULL, canvas.pdc(), CRect(0, 0, 30, 20));
    EXPECT_EQ(canvas.Color(15, 10), kMenuLight);

    canvas.Fill(kBlank);
    // The return value differs from the header item's below: TRUE here and FALSE there, although
    // both paint. The open bottom keeps neighbouring row headers from showing a double line.
    EXPECT_TRUE(m_theme->OnDrawGridRowHeaderItemBorder(NULL, canvas.pdc(), CRect(0, 0, 30, 20), FALSE));
    EXPECT_EQ(canvas.Color(0, 10), sep) << "left edge";
    EXPECT_EQ(canvas.Color(29, 10), sep) << "right edge";
    EXPECT_EQ(canvas.Color(15, 0), sep) << "top edge";
    EXPECT_EQ(canvas.At(15, 19), kBlank) << "no bottom edge";

    canvas.Fill(kBlank);
    EXPECT_FALSE(m_theme->OnDrawGridHeaderItemBorder(NULL, canvas.pdc(), CRect(0, 0, 30, 20), TRUE));
    EXPECT_EQ(canvas.Color(29, 10), sep);
    EXPECT_EQ(canvas.Color(15, 19), sep) << "bottom line";
    // Row 18 is the last one above the bottom line, so it shows the end of the gradient, close to
    // its dark colour but not exactly on it.
    EXPECT_TRUE(Near(canvas.Color(15, 18), RGB(255, 236, 181), 10)) << "pressed: the hot gradient";

    canvas.Fill(kBlank);
    m_theme->OnDrawGridHeaderItemSeparator(NULL, canvas.pdc(), CRect(0, 0, 2, 20));
    EXPECT_EQ(canvas.Color(1, 10), RGB(62, 83, 120)) << "the report-row text colour";

    canvas.Fill(kBlank);
    EXPECT_TRUE(m_theme->OnDrawGridColorScale(NULL, canvas.pdc(), CRect(0, 0, 30, 20)));
    EXPECT_EQ(canvas.Color(0, 10), sep);
    EXPECT_EQ(canvas.Color(1, 10), sep) << "second frame";
    EXPECT_EQ(canvas.At(2, 10), kBlank);

    // Without the COMBOBOX class (a binding that opens no class): a separator frame with the
    // bar window colour inside.
    CQVTPWinXPThemeManager::SetBindingOverride(&kNoThemes);
    CQVTPVisualManagerVS2010 classic;
    CQVTPWinXPThemeManager::SetBindingOverride(NULL);
    // The checks below hold just for the classic drawing path, so the test stops here if a theme
    // handle was opened after all.
    ASSERT_EQ(classic.m_hThemeComboBox, (HTHEME)NULL);
    canvas.Fill(kBlank);
    classic.OnDrawControlBorder(canvas.pdc(), CRect(0, 0, 30, 20), NULL, FALSE);
    EXPECT_EQ(canvas.Color(0, 10), sep);
    // Two nested one-pixel frames: separator outside, bar window colour inside. Column 2 must stay
    // blank, as the control draws its own content there.
    EXPECT_EQ(canvas.Color(1, 10), qvtpGlobalData.ColorBarWindow);
    EXPECT_EQ(canvas.At(2, 10), kBlank);
}

// The regular state has no fill, so its colour entry is not used. Hot and pressed buttons get the
// same frame and differ in the fill.
TEST_F(VS2010Paint, TabGlyphButtonByState)
{
    struct
    {
        const char* name;
        int state;
        bool filled;
        COLORREF fill;
    } cases[] = {
        {"regular", CQVTPVisualManager::ButtonsIsRegular, false, 0},
        {"highlighted", CQVTPVisualManager::ButtonsIsHighlighted, true, RGB(255, 252, 244)},
        {"pressed", CQVTPVisualManager::ButtonsIsPressed, true, kHot},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(20, 16, kBlank);
        m_theme->OnDrawTabGlyphButton(canvas.pdc(), &m_tabs, CRect(0, 0, 20, 16), CQVTPMenuGlyphs::IdClose, c.state);
        EXPECT_EQ(canvas.At(0, 8), kBlank) << c.name << ": narrowed by one";
        if (c.filled)
        {
            EXPECT_EQ(canvas.Color(1, 8), RGB(229, 195, 101)) << c.name << ": frame";
            // Pixel 2, 2 is just inside the frame's corner and away from the close glyph in the
            // middle, so it shows the fill alone.
            EXPECT_EQ(canvas.Color(2, 2), c.fill) << c.name;
        }
        else
        {
            EXPECT_EQ(canvas.At(2, 2), kBlank) << c.name;
        }
    }
}

TEST_F(VS2010Paint, PushButtonFaceByButtonState)
{
    // The painter takes its state from a real button window, which needs a parent. A CFrameWnd
    // deletes itself when its window is destroyed, so it is made with new, and DestroyWindow below
    // also frees it; deleting it as well would free it twice.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("buttons"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    CQVTPButton button;
    ASSERT_TRUE(button.Create(_T("OK"), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(0, 0, 40, 20),
                              pFrame, 1));
    struct
    {
        const char* name;
        BOOL enabled, checked;
        COLORREF face, frame;
    } cases[] = {
        {"idle", TRUE, FALSE, RGB(240, 240, 240), qvtpGlobalData.ColorBarShadow},
        {"checked", TRUE, TRUE, kPressed, RGB(229, 195, 101)},
        {"checked but disabled", FALSE, TRUE, RGB(240, 240, 240), qvtpGlobalData.ColorBarShadow},
    };
    for (const auto& c : cases)
    {
        // One button serves all rows, so both its enabled and its checked state are set on every
        // pass. The last row shows that a disabled button gets the idle face and frame even when
        // checked.
        button.EnableWindow(c.enabled);
        button.SetCheck(c.checked ? BST_CHECKED : BST_UNCHECKED);
        Canvas canvas(40, 20, kBlank);
        // A start value other than the expected one, so the check below proves that the call
        // filled in the text colour.
        COLORREF clrText = 1;
        EXPECT_TRUE(m_theme->OnDrawPushButtonFocusRect(canvas.pdc(), CRect(0, 0, 40, 20), &button, clrText));
        EXPECT_EQ(clrText, qvtpGlobalData.ColorBarText) << c.name;
        EXPECT_EQ(canvas.Color(20, 10), c.face) << c.name;
        EXPECT_EQ(canvas.Color(0, 10), c.frame) << c.name << ": left edge";
    }
    // The button goes before its parent. Its C++ object lives on the stack, so unlike the frame it
    // is not freed by destroying the window.
    button.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(VS2010Paint, ToolbarEditColoursAndDescriptionArea)
{
    CQVTPToolbarButton edit;
    COLORREF text = 1, back = 2;
    HBRUSH hbr = m_theme->GetToolbarEditColors(&edit, text, back);
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(back, RGB(255, 255, 255));
    // The handle belongs to the theme's own brush member, not to a brush made for the call, so the
    // caller must not delete it.
    EXPECT_EQ(hbr, (HBRUSH)m_theme->BrushWhite.GetSafeHandle());
    edit.m_nStyle = 0x40000;
    hbr = m_theme->GetToolbarEditColors(&edit, text, back);
    EXPECT_EQ(text, qvtpGlobalData.ColorBtnDkShadow);
    EXPECT_EQ(back, RGB(213, 220, 232));
    EXPECT_EQ(hbr, (HBRUSH)m_theme->BrushEditDisabled.GetSafeHandle());

    Canvas canvas(10, 10, kBlank);
    CRect rect(0, 0, 10, 10);
    m_theme->OnFillItemListDescriptionArea(canvas.pdc(), NULL, rect);
    EXPECT_EQ(canvas.Color(5, 5), RGB(188, 199, 216)) << "the caption-row brush";
}

// One fill shows both ends of the background, light in the bottom row and dark in the top row, the
// same colours the tab strip test expects. A button therefore blends into the strip behind it.
TEST_F(VS2010Paint, TabStripButtonsOverTheBackground)
{
    // A button that is neither hot nor pressed shows the main-window background.
    Canvas canvas(8, 64, kBlank);
    m_theme->OnEraseTabsButton(canvas.pdc(), CRect(0, 0, 8, 64), NULL, &m_tabs);
    EXPECT_EQ(canvas.Color(1, 63), RGB(73, 100, 143));
    EXPECT_EQ(canvas.Color(1, 0), RGB(32, 44, 66));
    // Style 8 keeps the lower layers' look for such a button.
    m_tabs.m_nStyleCode = 8;
    canvas.Fill(kBlank);
    m_theme->OnEraseTabsButton(canvas.pdc(), CRect(0, 0, 8, 64), NULL, &m_tabs);
    EXPECT_NE(canvas.Color(1, 63), RGB(73, 100, 143));
}
