// The Office XP ribbon painters: split buttons with the part under the cursor emphasised
// and the other lightened, checked buttons, edits, frames (the unset pressed-frame colour
// replaced by the item border), recent-files items, category scroll buttons and the
// status-bar slider.
#include "chain_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManagerXP.h"
#include "canvas.h"

namespace
{
// Magenta has equal red and blue, so this 32-bit pixel value and the COLORREF below name the same
// colour whichever way the bytes are ordered. A sample that still equals kBlankColor was left
// unpainted.
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

// Gives a test its own Office XP painter on top of the base fixture. The painter is built after
// the base set-up and deleted before the base tear-down, so it lives entirely inside the
// environment that ChainTest prepares.
class OfficeXPRibbon : public ChainTest
{
protected:
    void SetUp() override
    {
        // The base comes first: m_xp must not be constructed before the fixture underneath it is
        // ready.
        ChainTest::SetUp();
        m_xp = new CQVTPVisualManagerXP(TRUE);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the painter goes while the base fixture still stands.
        delete m_xp;
        ChainTest::TearDown();
    }
    // BrightenRect at -1: each channel (2 x channel + the button highlight) / 3.
    static COLORREF Lightened(COLORREF c)
    {
        // Read at the time of the call, so a test that changes the global colours gets
        // expectations that follow them. With a highlight channel of 255, a channel of 185 gives
        // (370 + 255) / 3 = 208, the remainder being cut off.
        const COLORREF h = qvtpGlobalData.ColorBtnHilite;
        return RGB((2 * GetRValue(c) + GetRValue(h)) / 3, (2 * GetGValue(c) + GetGValue(h)) / 3,
                   (2 * GetBValue(c) + GetBValue(h)) / 3);
    }
    // Owned by the fixture: created in SetUp, deleted in TearDown. Tests only borrow it.
    CQVTPVisualManagerXP* m_xp = nullptr;
};

// Compares channel by channel, because expected values from Lightened are truncated and the
// painted ones may round differently by one step. The BYTE channels are promoted to int before the
// subtraction, so a negative difference reaches abs intact.
bool Near(COLORREF a, COLORREF b, int tol = 1)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tol && abs(GetGValue(a) - GetGValue(b)) <= tol &&
           abs(GetBValue(a) - GetBValue(b)) <= tol;
}
} // namespace

// Drives OnFillRibbonButton through a table of states, reading one pixel in the command part and
// one in the menu part. The part away from the cursor gets the lightened hot colour even while the
// command is pressed, and a checked button under the cursor takes the pressed colour instead of
// the checked one.
TEST_F(OfficeXPRibbon, ButtonFillsByState)
{
    // A split button (0, 0, 40, 20) with its menu part (30, 0, 40, 20) at the right.
    const COLORREF hot = m_xp->ColorHighlight, pressed = m_xp->ColorHighlightPressed,
                   checked = m_xp->ColorHighlightChecked;
    // One row per state. For rows that are not split, the two samples fall in the same undivided
    // button, so both expect the same colour. kBlankColor means that the part must stay unpainted.
    struct
    {
        const char* name;
        BOOL split, hot, pressed, commandHot, menuHot;
        int check;
        COLORREF command, menu; // at (10, 10) and (35, 10)
    } cases[] = {
        {"split, cursor on the command", TRUE, TRUE, FALSE, TRUE, FALSE, 0, hot, Lightened(hot)},
        {"split, cursor on the menu", TRUE, TRUE, FALSE, FALSE, TRUE, 0, Lightened(hot), hot},
        {"split, pressed on the command", TRUE, TRUE, TRUE, TRUE, FALSE, 0, pressed, Lightened(hot)},
        {"checked, not active: the command part only", TRUE, FALSE, FALSE, FALSE, FALSE, 1, checked, kBlankColor},
        {"checked and hot", FALSE, TRUE, FALSE, FALSE, FALSE, 1, pressed, pressed},
        {"pressed", FALSE, TRUE, TRUE, FALSE, FALSE, 0, pressed, pressed},
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, 0, kBlankColor, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 20);
        // Without a split the menu rectangle stays as the constructor left it, which is how the
        // painter is given a plain button.
        if (c.split)
            button.m_rectMenu = CRect(30, 0, 40, 20);
        button.m_bIsHighlighted = c.hot;
        button.m_bIsPressed = c.pressed;
        button.m_bIsCommandHighlighted = c.commandHot;
        button.m_bIsMenuHighlighted = c.menuHot;
        button.m_nChecked = c.check;
        Canvas canvas(50, 30, kBlank);
        // The return value is the text colour to use, with -1 meaning that the painter asks for no
        // special one. No state here asks for one; a quiet status-bar element does, in a later
        // test.
        EXPECT_EQ(m_xp->OnFillRibbonButton(canvas.pdc(), &button), (COLORREF)-1) << c.name;
        // Near instead of equality, since some expected colours come out of the integer division
        // in Lightened. On failure the sampled colour is printed in hexadecimal.
        EXPECT_TRUE(Near(canvas.Color(10, 10), c.command)) << c.name << std::hex << " " << canvas.Color(10, 10);
        EXPECT_TRUE(Near(canvas.Color(35, 10), c.menu)) << c.name << std::hex << " " << canvas.Color(35, 10);
    }

    // A checked row of a menu-style panel without the cursor: nothing.
    CQVTPRibbonButton row;
    // Same checked, inactive state as the table row that gets the checked fill, so the flag for
    // the menu-style panel is what turns the fill off here.
    row.m_rect = CRect(0, 0, 40, 20);
    row.m_nChecked = 1;
    row.m_bIsInMenuStylePanel = TRUE;
    Canvas canvas(50, 30, kBlank);
    m_xp->OnFillRibbonButton(canvas.pdc(), &row);
    EXPECT_EQ(canvas.Color(10, 10), kBlankColor);
}

TEST_F(OfficeXPRibbon, EditBoxes)
{
    CQVTPRibbonEdit edit;
    // The edit box covers columns 20 to 57 of an element 60 wide. Hence (40, 10) samples the box,
    // (10, 10) the label area left of it and (0, 10) the outer left edge.
    edit.m_rect = CRect(0, 0, 60, 20);
    edit.m_rectEdit = CRect(20, 2, 58, 18);
    Canvas active(70, 30, kBlank);
    // Highlighted, the box shows the plain window colour; idle, further down, it shows the bar
    // face lightened.
    edit.m_bIsHighlighted = TRUE;
    m_xp->OnFillRibbonButton(active.pdc(), &edit);
    EXPECT_EQ(active.Color(40, 10), qvtpGlobalData.ColorWindow);
    EXPECT_EQ(active.Color(0, 10), qvtpGlobalData.ColorBarShadow) << "the whole element framed";
    EXPECT_EQ(active.Color(10, 10), kBlankColor) << "the label area is not filled";

    // The same element is reused in its idle state on a new canvas, so no pixel of the highlighted
    // pass can satisfy the idle check.
    edit.m_bIsHighlighted = FALSE;
    Canvas idle(70, 30, kBlank);
    m_xp->OnFillRibbonButton(idle.pdc(), &edit);
    EXPECT_TRUE(Near(idle.Color(40, 10), Lightened(qvtpGlobalData.ColorBarFace)));

    Canvas border(70, 30, kBlank);
    // The highlight matters: an idle button gets no frame either, so a blank edge would prove
    // nothing about edits unless the state is one in which an ordinary button is framed.
    edit.m_bIsHighlighted = TRUE;
    m_xp->OnDrawRibbonButtonBorder(border.pdc(), &edit);
    EXPECT_EQ(border.Color(0, 10), kBlankColor) << "edits get no button frame";
}

TEST_F(OfficeXPRibbon, ButtonFramesAndTheSplitLine)
{
    // Precondition of the table: only while this colour is -1 does the pressed row exercise the
    // fall-back to the item border. If a look sets it, the test stops here.
    ASSERT_EQ(m_xp->ColorAltButtonBorder, (COLORREF)-1);
    // The frame column is the colour expected at (0, 10), the left edge; kBlankColor stands for no
    // frame. Disabled wins over hot, and a checked button is framed even without the cursor.
    struct
    {
        const char* name;
        BOOL hot, pressed, disabled, focused, menuBottom;
        int check;
        COLORREF frame;
    } cases[] = {
        // The pressed frame colour is unset in this look: the item border instead of -1.
        {"pressed", TRUE, TRUE, FALSE, FALSE, FALSE, 0, m_xp->ColorMenuItemBorder},
        {"hot", TRUE, FALSE, FALSE, FALSE, FALSE, 0, m_xp->ColorMenuItemBorder},
        {"checked", FALSE, FALSE, FALSE, FALSE, TRUE, 1, m_xp->ColorMenuItemBorder},
        {"disabled and hot", TRUE, FALSE, TRUE, FALSE, FALSE, 0, kBlankColor},
        {"idle", FALSE, FALSE, FALSE, FALSE, FALSE, 0, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 20);
        button.m_bIsHighlighted = c.hot;
        button.m_bIsPressed = c.pressed;
        button.m_bIsDisabled = c.disabled;
        button.m_nChecked = c.check;
        button.m_bMenuOnBottom = c.menuBottom;
        // Places the menu part along the bottom (from row 12) or at the right (from column 30).
        // The split line is expected on the first row or column of that part, hence the samples at
        // (20, 12) and (30, 10), both clear of the outer frame.
        button.m_rectMenu = c.menuBottom ? CRect(0, 12, 40, 20) : CRect(30, 0, 40, 20);
        Canvas canvas(50, 30, kBlank);
        m_xp->OnDrawRibbonButtonBorder(canvas.pdc(), &button);
        EXPECT_EQ(canvas.Color(0, 10), c.frame) << c.name;
        // Rows without a frame have no split line to look for.
        if (c.frame == kBlankColor)
            continue;
        if (c.menuBottom)
            EXPECT_EQ(canvas.Color(20, 12), m_xp->ColorMenuItemBorder) << c.name << ": line over the menu part";
        else
            EXPECT_EQ(canvas.Color(30, 10), m_xp->ColorMenuItemBorder) << c.name << ": line left of the menu part";
    }
}

// Checks the one-pixel inset from both sides of the edge. CRect's right and bottom are exclusive,
// so (1, 1, 39, 19) covers columns 1 to 38 and rows 1 to 18: column 1 is painted and 0 is not,
// column 38 is and 39 is not, and likewise for rows 1, 18 and 0, 19.
TEST_F(OfficeXPRibbon, BorderedElementsDrawOnePixelInside)
{
    // A bordered split button (0, 0, 40, 20), menu part (30, 0, 40, 20): the fill and the frame
    // inside (1, 1, 39, 19); the command part (1, 1, 30, 19), the menu part (30, 1, 39, 19).
    CQVTPRibbonButton button;
    button.m_rect = CRect(0, 0, 40, 20);
    button.m_rectMenu = CRect(30, 0, 40, 20);
    button.m_bHasBorder = TRUE;
    // Command highlighted but not the menu: the two parts then get different fills, so the samples
    // also show which part a pixel belongs to.
    button.m_bIsHighlighted = button.m_bIsCommandHighlighted = TRUE;
    Canvas fill(50, 30, kBlank);
    m_xp->OnFillRibbonButton(fill.pdc(), &button);
    EXPECT_EQ(fill.Color(0, 10), kBlankColor);
    EXPECT_EQ(fill.Color(1, 10), m_xp->ColorHighlight);
    EXPECT_EQ(fill.Color(10, 0), kBlankColor);
    EXPECT_EQ(fill.Color(10, 1), m_xp->ColorHighlight);
    EXPECT_EQ(fill.Color(10, 18), m_xp->ColorHighlight);
    EXPECT_EQ(fill.Color(10, 19), kBlankColor);
    EXPECT_EQ(fill.Color(38, 10), Lightened(m_xp->ColorHighlight)) << "the menu part, lightened";
    EXPECT_EQ(fill.Color(39, 10), kBlankColor);
    EXPECT_EQ(fill.Color(35, 0), kBlankColor);

    // A fresh canvas, so that the frame is tested alone and not over the fill painted above.
    Canvas frame(50, 30, kBlank);
    m_xp->OnDrawRibbonButtonBorder(frame.pdc(), &button);
    EXPECT_EQ(frame.Color(0, 10), kBlankColor);
    EXPECT_EQ(frame.Color(1, 10), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(frame.Color(38, 10), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(frame.Color(10, 18), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(frame.Color(30, 10), m_xp->ColorMenuItemBorder) << "the split line";
    EXPECT_EQ(frame.Color(30, 0), kBlankColor) << "the split line starts at the frame's top";

    // A bordered edit: the edit box reaches one pixel further right, the frame stays outside.
    CQVTPRibbonEdit edit;
    edit.m_rect = CRect(0, 0, 40, 20);
    // The box's right edge is exclusive, so column 38 is the first one outside it. It gets painted
    // only if the box is widened for the border, while the frame sample at column 0 shows that the
    // outer frame is not inset as a button's is.
    edit.m_rectEdit = CRect(20, 2, 38, 18);
    edit.m_bHasBorder = TRUE;
    Canvas editCanvas(50, 30, kBlank);
    m_xp->OnFillRibbonButton(editCanvas.pdc(), &edit);
    EXPECT_EQ(editCanvas.Color(0, 10), qvtpGlobalData.ColorBarShadow);
    // Asks only that something was painted in the extra column; the colour of an idle box is
    // checked in the EditBoxes test.
    EXPECT_NE(editCanvas.Color(38, 10), kBlankColor);
}

// The fill call doubles as the source of the text colour. The three rows separate the two
// conditions: being on the status bar alone is not enough, the element must also be quiet.
TEST_F(OfficeXPRibbon, QuietElementOnTheStatusBarTakesTheBarsTextColour)
{
    // Declared outside the loop because the buttons keep a pointer to it; it has to outlive each
    // of them.
    CQVTPRibbonStatusBar bar;
    struct
    {
        const char* name;
        BOOL onStatusBar, hot;
        COLORREF answer;
    } cases[] = {
        {"quiet on the status bar", TRUE, FALSE, pinned::BarText},
        {"quiet elsewhere", FALSE, FALSE, (COLORREF)-1},
        {"hot on the status bar", TRUE, TRUE, (COLORREF)-1},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonButton button;
        button.m_rect = CRect(0, 0, 40, 20);
        button.m_bIsOnStatusBar = c.onStatusBar;
        button.m_pParentBar = c.onStatusBar ? &bar : NULL;
        button.m_bIsHighlighted = c.hot;
        Canvas canvas(50, 30, kBlank);
        EXPECT_EQ(m_xp->OnFillRibbonButton(canvas.pdc(), &button), c.answer) << c.name;
        // Compares two truth values: the pixel must be blank exactly when the button is not hot.
        // So the quiet element gets its text colour without a fill, and the hot one is filled and
        // returns -1.
        EXPECT_EQ(canvas.Color(10, 10) == kBlankColor, !c.hot) << c.name;
    }
}

// The button is highlighted in each row, a state in which an ordinary button gets a frame. Only
// the two copy flags therefore decide the outcome, and either one is enough.
TEST_F(OfficeXPRibbon, CollapsedPanelButtonIsFramedOnlyAsACopy)
{
    struct
    {
        const char* name;
        BOOL menuCopy, popupCopy;
        bool framed;
    } cases[] = {
        {"on its panel", FALSE, FALSE, false},
        {"copy in a menu", TRUE, FALSE, true},
        {"copy in the panel's popup", FALSE, TRUE, true},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonDefaultPanelButton button;
        button.m_rect = CRect(0, 0, 40, 20);
        button.m_bIsHighlighted = TRUE;
        button.m_bIsMenuCopy = c.menuCopy;
        button.m_bIsPanelPopupCopy = c.popupCopy;
        Canvas canvas(50, 30, kBlank);
        m_xp->OnDrawRibbonButtonBorder(canvas.pdc(), &button);
        // One expectation serves both outcomes: the edge has the item-border colour if and only if
        // the row says framed.
        EXPECT_EQ(canvas.Color(0, 10) == m_xp->ColorMenuItemBorder, c.framed) << c.name;
    }
}

TEST_F(OfficeXPRibbon, RecentFilesItems)
{
    // The item is split at column 40: (20, 10) reads the command part and (50, 10) the menu part.
    // A hot command or the focus highlights both parts, whereas a hot menu highlights only its
    // own.
    struct
    {
        const char* name;
        BOOL commandHot, menuHot, focused;
        COLORREF command, menu;
    } cases[] = {
        {"command part", TRUE, FALSE, FALSE, m_xp->ColorHighlight, m_xp->ColorHighlight},
        {"focused", FALSE, FALSE, TRUE, m_xp->ColorHighlight, m_xp->ColorHighlight},
        {"menu part", FALSE, TRUE, FALSE, kBlankColor, m_xp->ColorHighlight},
        {"neither", FALSE, FALSE, FALSE, kBlankColor, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonRecentFilesItem item;
        item.m_rect = CRect(0, 0, 60, 20);
        item.m_rectMenu = CRect(40, 0, 60, 20);
        // A part is hot only while the item itself is highlighted.
        item.m_bIsHighlighted = c.commandHot || c.menuHot;
        item.m_bIsCommandHighlighted = c.commandHot;
        item.m_bIsMenuHighlighted = c.menuHot;
        item.m_bIsFocused = c.focused;
        Canvas canvas(70, 30, kBlank);
        // Starts as FALSE so that the check below can pass only if the painter sets it. It is
        // expected to be TRUE even for the row where nothing is filled.
        BOOL bFrame = FALSE;
        EXPECT_EQ(m_xp->OnFillRibbonRecentFilesItem(canvas.pdc(), &item, bFrame), (COLORREF)-1);
        EXPECT_TRUE(bFrame);
        EXPECT_EQ(canvas.Color(20, 10), c.command) << c.name;
        EXPECT_EQ(canvas.Color(50, 10), c.menu) << c.name;
        Canvas frame(70, 30, kBlank);
        m_xp->OnDrawRibbonRecentFilesSeparator(frame.pdc(), &item);
        // Column 59 is the last one of the item, inside the menu part. The border is expected
        // there whenever the menu part was filled, which includes the rows where the command is
        // hot or focused.
        EXPECT_EQ(frame.Color(59, 10), c.menu == kBlankColor ? kBlankColor : m_xp->ColorMenuItemBorder) << c.name;
    }
}

TEST_F(OfficeXPRibbon, CategoryScrollButtonsAndSlider)
{
    CQVTPRibbonCategoryScroll scroll;
    // The rectangle has rows 0 to 20, but the button ends a row early: its bottom line is on row
    // 19 and row 20 stays blank.
    scroll.m_rect = CRect(0, 0, 16, 21);
    scroll.m_bIsHighlighted = TRUE;
    Canvas canvas(20, 25, kBlank);
    m_xp->OnDrawRibbonCategoryScroll(canvas.pdc(), &scroll);
    EXPECT_EQ(canvas.Color(0, 10), qvtpGlobalData.ColorBarShadow);
    EXPECT_EQ(canvas.Color(8, 19), qvtpGlobalData.ColorBarShadow) << "one row shorter at the bottom";
    EXPECT_EQ(canvas.Color(8, 20), kBlankColor);
    EXPECT_EQ(canvas.Color(2, 2), m_xp->ColorHighlight);
    scroll.m_bIsHighlighted = FALSE;
    // Painted over the highlighted picture on purpose: (2, 2) turns to the bar face only if the
    // idle state fills its background instead of leaving the old pixels.
    m_xp->OnDrawRibbonCategoryScroll(canvas.pdc(), &scroll);
    EXPECT_EQ(canvas.Color(2, 2), qvtpGlobalData.ColorBarFace);

    CQVTPRibbonSlider slider;
    slider.m_rect = CRect(0, 0, 20, 12);
    slider.m_bIsHighlighted = TRUE;
    // Highlighted and pressed together, to show that the pressed colour wins over the hot one.
    slider.m_bIsPressed = TRUE;
    Canvas thumb(24, 14, kBlank);
    EXPECT_EQ(m_xp->OnDrawRibbonStatusBarSlider(thumb.pdc(), NULL, &slider), (COLORREF)-1);
    EXPECT_EQ(thumb.Color(8, 6), m_xp->ColorHighlightPressed);
    EXPECT_EQ(thumb.Color(1, 6), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(thumb.Color(19, 6), qvtpGlobalData.ColorBarShadow) << "the column at the right edge";
    EXPECT_EQ(thumb.Color(19, 1), kBlankColor) << "two rows shorter at the top";
}

// A table of panel states over the original colours, then one dark highlight at the end to reach
// the white-text branch. The returned colour is checked along with the pixels because the caller
// is to write the text with it.
TEST_F(OfficeXPRibbon, PanelLightsUpWithItsCollapsedButton)
{
    // Grey 128 underneath. The etched frame is always drawn (light outside, shadow one pixel
    // up and left); inside: a collapsed panel under the mouse takes the highlight (pressed:
    // the pressed highlight) and writes white on the dark highlight (177, 185, 207 has no
    // channel at 100 or below: black); a hot panel is brightened to 105 % (128 -> 134);
    // an idle one is left alone.
    const CRect rect(0, 0, 30, 20);
    struct
    {
        const char* name;
        BOOL collapsed, buttonHot, buttonPressed, panelHot;
        bool highlight, pressed, brightened;
    } cases[] = {
        {"idle", FALSE, FALSE, FALSE, FALSE, false, false, false},
        {"collapsed, button hot", TRUE, TRUE, FALSE, FALSE, true, false, false},
        {"collapsed, button pressed", TRUE, TRUE, TRUE, FALSE, true, true, false},
        {"collapsed, button idle, panel hot", TRUE, FALSE, FALSE, TRUE, false, false, true},
        {"panel hot", FALSE, FALSE, FALSE, TRUE, false, false, true},
    };
    // Refreshes the painter's colours from the global ones before the expectations below read
    // ColorHighlight and ColorHighlightPressed.
    m_xp->OnUpdateSystemColors();
    for (const auto& c : cases)
    {
        CQVTPRibbonPanel panel;
        // A collapsed panel is imitated by giving its default button a rectangle. Rows that are
        // not collapsed leave that rectangle as constructed.
        if (c.collapsed)
            panel.m_btnDefault.m_rect = rect;
        panel.m_btnDefault.m_bIsHighlighted = c.buttonHot;
        panel.m_btnDefault.m_bIsPressed = c.buttonPressed;
        panel.m_bIsHighlighted = c.panelHot;
        Canvas canvas(30, 20, 0xFF808080);
        const COLORREF text = m_xp->OnDrawRibbonPanel(canvas.pdc(), &panel, rect, CRect());
        // Starts from the untouched background and is overridden in order of priority: the
        // button's highlight first, then the brightening of a hot panel. 105 % of 128 is 134.4,
        // cut to 134.
        COLORREF inside = RGB(128, 128, 128);
        if (c.highlight)
            inside = c.pressed ? m_xp->ColorHighlightPressed : m_xp->ColorHighlight;
        else if (c.brightened)
            inside = RGB(134, 134, 134);
        EXPECT_EQ(canvas.Color(15, 10), inside) << c.name;
        EXPECT_EQ(text, c.highlight ? RGB(0, 0, 0) : pinned::BarText) << c.name;
        // The canvas is exactly as wide as the panel, so column 29 is its last one: light on the
        // outside, with the shadow in column 28 beside it.
        EXPECT_EQ(canvas.Color(29, 10), pinned::BarHilite) << c.name;
        EXPECT_EQ(canvas.Color(28, 10), pinned::BarShadow) << c.name;
    }
    // A dark highlight writes white.
    qvtpGlobalData.ColorHilite = RGB(0, 0, 128);
    qvtpGlobalData.ColorBarWindow = RGB(60, 60, 60);
    m_xp->OnUpdateSystemColors();
    // Guards the premise: white text is expected only if the highlight has a channel at 100 or
    // below, and red is the one relied on here.
    ASSERT_LE(GetRValue(m_xp->ColorHighlight), 100);
    CQVTPRibbonPanel panel;
    panel.m_btnDefault.m_rect = rect;
    panel.m_btnDefault.m_bIsHighlighted = TRUE;
    Canvas canvas(30, 20, 0xFF808080);
    EXPECT_EQ(m_xp->OnDrawRibbonPanel(canvas.pdc(), &panel, rect, CRect()), RGB(255, 255, 255));
}
