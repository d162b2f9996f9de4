// The VS2012 look of menu-bar buttons joined to their menu, popup-menu items, the tear-off
// strip, the message bar, more bar backgrounds and the tasks pane, in 32-bit memory bitmaps.
#include "vs2012_dark_fixture.h"

#include "QVTPCaptionBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPColorBar.h"
#include "QVTPToolBox.h"
#include "QVTPDockBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"
#include "canvas.h"

namespace
{
using namespace vs2012_dark;

// The override is the only difference from a plain toolbar, so a result that changes when a button
// moves from this bar to a CQVTPToolBar comes from the menu-bar answer alone. No window is created
// for it; the tests only need an object to point at.
class CTestMenuBar : public CQVTPToolBar
{
public:
    BOOL IsMenuBar() const override { return TRUE; }
};

using VS2012Menus = DarkThemeTest;
} // namespace

// The theme is asked to paint the same button under four menu directions and then under a
// different parent. The button's parent, the menu's parent button and the active-menu pointer are
// all wired by hand, because no real menu tracking runs here.
TEST_F(VS2012Menus, MenuBarButtonJoinsItsOpenMenu)
{
    // The open menu: a shown popup that names the button as its parent.
    CQVTPToolbarMenuButton button;
    CTestMenuBar menuBar;
    button.m_pWndParent = &menuBar;
    CQVTPPopupMenu menu;
    // ASSERT rather than EXPECT: on failure the test returns here, before the static pointer below
    // has been set to a local object.
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), NULL,
                              0));
    menu.m_pParentBtn = &button;
    // This is a static member pointing at a local, so it has to be cleared again before the menu
    // goes out of scope.
    CQVTPPopupMenu::m_pActivePopupMenu = &menu;

    const COLORREF border = m_theme->ColorMenuBorder, inside = m_theme->ColorMenuLight;
    // In each row one side has the inside colour and the other three have the border colour. The
    // side without a border is the one where the menu is attached.
    struct
    {
        const char* name;
        int direction;
        COLORREF top, bottom, left, right;
    } cases[] = {
        {"menu below: bottom open", 1, border, inside, border, border},
        {"menu above: top open", 2, inside, border, border, border},
        {"menu right: right open", 3, border, border, border, inside},
        {"menu left: left open", 4, border, border, inside, border},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        menu.m_nDropDirection = t.direction;
        Canvas c(20, 20, kBlank);
        m_theme->OnFillButtonInterior(c.pdc(), &button, CRect(0, 0, 20, 20), 1);
        // The samples sit at the middle of each edge, away from the corners where two sides meet.
        // The rectangle's right and bottom are exclusive, so the last row and column of a 20-pixel
        // area are 19.
        EXPECT_EQ(c.Color(10, 0), t.top);
        EXPECT_EQ(c.Color(10, 19), t.bottom);
        EXPECT_EQ(c.Color(0, 10), t.left);
        EXPECT_EQ(c.Color(19, 10), t.right);
        EXPECT_EQ(c.Color(10, 10), inside);
    }
    // The menu-bar button keeps the bar text while its menu is open (other buttons do not).
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 1), kText);

    // On an ordinary toolbar: the pressed fill, one pixel in at the sides.
    CQVTPToolBar toolbar;
    // Only the parent changes; the menu is still open and still names this button. The different
    // fill therefore comes from the kind of bar.
    button.m_pWndParent = &toolbar;
    Canvas p(20, 20, kBlank);
    m_theme->OnFillButtonInterior(p.pdc(), &button, CRect(0, 0, 20, 20), 1);
    EXPECT_EQ(p.Color(0, 10), kBlankColor);
    // The two samples are opposite corners of the fill: columns 1 to 18, but rows 0 to 19, so it
    // is narrowed at the sides and not at the top or bottom.
    EXPECT_EQ(p.Color(1, 0), kAccent);
    EXPECT_EQ(p.Color(18, 19), kAccent);

    // The checks above are EXPECTs, which do not leave the test, so a failed colour still reaches
    // this cleanup. The window is destroyed while its menu object still exists.
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    menu.DestroyWindow();
}

// Each row draws the border and then the interior on the same canvas, so the centre pixel shows
// whether either call filled the item.
TEST_F(VS2012Menus, CheckedMenuItemBorders)
{
    struct
    {
        const char* name;
        // The number is handed to Restyle: 0 is the light style, 1 the dark one and 2 the blue
        // one.
        int style;
        // 0x10000 marks the button checked and 0x40000 disabled, so 0x50000 is both together.
        UINT bits;
        // An image of -1 means the button has none. State 0 is normal and 2 highlighted.
        int image, state;
        COLORREF outer, inner; // the frame and the pixel one inside it
    } cases[] = {
        {"unchecked: none", 1, 0, -1, 0, kBlankColor, kBlankColor},
        {"checked, disabled: shadow", 1, 0x50000, -1, 0, kShadow, kBlankColor},
        {"no image: double grey frame", 1, 0x10000, -1, 0, RGB(153, 153, 153), RGB(153, 153, 153)},
        {"no image, highlighted", 1, 0x10000, -1, 2, RGB(241, 241, 241), RGB(241, 241, 241)},
        {"light, no image", 0, 0x10000, -1, 0, RGB(113, 113, 113), RGB(113, 113, 113)},
        {"light, no image, highlighted", 0, 0x10000, -1, 2, RGB(30, 30, 30), RGB(30, 30, 30)},
        {"with an image: the pressed fill colour", 1, 0x10000, 3, 0, kAccent, kBlankColor},
        {"customize button with an image: double frame", 1, 0x10000, 3, 0, RGB(153, 153, 153), RGB(153, 153, 153)},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Restyle(t.style);
        CQVTPToolbarButton plain;
        CQVTPCustomizeMenuButton customize;
        // The row's name selects the class: the first nine characters must be exactly "customize".
        // The last row has the same bits, image and state as the one before it, so renaming it
        // would test a plain button and get the accent frame instead of the double grey one.
        CQVTPToolbarButton& button = strncmp(t.name, "customize", 9) == 0 ? customize : plain;
        button.m_nStyle = t.bits;
        button.m_iImage = t.image;
        Canvas c(20, 20, kBlank);
        m_theme->OnDrawMenuItemButtonBorder(c.pdc(), &button, CRect(0, 0, 20, 20), t.state);
        EXPECT_EQ(c.Color(0, 5), t.outer);
        EXPECT_EQ(c.Color(1, 5), t.inner);
        // A double frame covers columns 0 and 1, so column 2 has to stay blank in every row.
        EXPECT_EQ(c.Color(2, 5), kBlankColor);
        // Items are never filled outside the blue style.
        m_theme->OnFillMenuButtonInterior(c.pdc(), &button, CRect(0, 0, 20, 20), t.state);
        EXPECT_EQ(c.Color(10, 10), kBlankColor);
    }
}

TEST_F(VS2012Menus, ImageAreaAndGutter)
{
    CQVTPToolbarButton disabled;
    disabled.m_nStyle = 0x40000;
    Canvas d(20, 20, kBlank);
    m_theme->OnFillMenuImageRect(d.pdc(), &disabled, CRect(0, 0, 20, 20), 0);
    // Dark: the image frame colour is the face.
    EXPECT_EQ(d.Color(1, 5), kFace);
    // Column 0 untouched, column 1 painted and column 5 blank together show a frame set one pixel
    // in, not a fill.
    EXPECT_EQ(d.Color(0, 5), kBlankColor);
    EXPECT_EQ(d.Color(5, 5), kBlankColor);

    CQVTPToolbarButton enabled;
    Canvas e(20, 20, kBlank);
    m_theme->OnFillMenuImageRect(e.pdc(), &enabled, CRect(0, 0, 20, 20), 0);
    EXPECT_EQ(e.Color(1, 5), kBlankColor);
    // An enabled item gets a solid area two pixels in on each side: 20 - 2 = 18 is the exclusive
    // edge, so 17 is the last painted pixel and 18 is blank.
    EXPECT_EQ(e.Color(2, 2), m_theme->ColorHighlight);
    EXPECT_EQ(e.Color(17, 17), m_theme->ColorHighlight);
    EXPECT_EQ(e.Color(18, 17), kBlankColor);

    // Gutter from left - 1, 16 + 2 x 3 + 2 = 24 wide: x 4 .. 27.
    Canvas g(40, 10, kBlank);
    m_theme->OnDrawMenuImageRectBorder(g.pdc(), CRect(5, 0, 40, 10));
    EXPECT_EQ(g.Color(3, 5), kBlankColor);
    EXPECT_EQ(g.Color(4, 5), m_theme->ColorHighlight);
    EXPECT_EQ(g.Color(27, 5), m_theme->ColorHighlight);
    // The rectangle passed in runs on to x 40, but the gutter stops by its own width: 4 + 24 = 28
    // is the first column after it.
    EXPECT_EQ(g.Color(28, 5), kBlankColor);
}

TEST_F(VS2012Menus, TearOffStripDots)
{
    // 70 x 12: seven cells of 10 pixels, each dot 6 x 6 from (2, 3).
    Canvas c(70, 12, kBlank);
    m_theme->OnDrawTearOffCaption(c.pdc(), CRect(0, 0, 70, 12), TRUE);
    // This is a lower bound, more than four pixels per cell on average, and not the 36 of a full 6
    // x 6 square, so the exact shape of the dots is left open.
    EXPECT_GT(Count(c, kAccent), 7 * 4);
    EXPECT_EQ(Count(c, kAccent, CRect(0, 0, 70, 3)), 0);
    LOGBRUSH lb = {};
    ::GetObject(m_theme->BrushTearOffCaption.GetSafeHandle(), sizeof(lb), &lb);
    // This pixel lies above and left of the first dot, so it shows the background brush alone.
    EXPECT_EQ(c.Color(1, 1), lb.lbColor);
    Canvas n(70, 12, kBlank);
    m_theme->OnDrawTearOffCaption(n.pdc(), CRect(0, 0, 70, 12), FALSE);
    EXPECT_EQ(Count(n, kAccent), 0);
    EXPECT_GT(Count(n, kText), 7 * 4);
}

// The fill call does two jobs, painting the button and returning the colour for its text, and each
// row checks both. The first row is also hot, which shows that disabled wins over hot.
TEST_F(VS2012Menus, MessageBarButtons)
{
    CQVTPCaptionBar bar;
    struct
    {
        const char* name;
        int style;
        BOOL pressed, hot, disabled;
        COLORREF fill, text; // -2: the theme's hot fill; -3: its menu background
    } cases[] = {
        {"disabled: nothing, -1", 1, FALSE, TRUE, TRUE, kBlankColor, (COLORREF)-1},
        {"pressed: the accent, white text", 1, TRUE, FALSE, FALSE, kAccent, kWhite},
        {"hot (dark fill): white text", 1, FALSE, TRUE, FALSE, (COLORREF)-2, kWhite},
        {"hot in the light style (light fill): black text", 0, FALSE, TRUE, FALSE, (COLORREF)-2, RGB(0, 0, 0)},
        {"normal: the menu background, bar text", 1, FALSE, FALSE, FALSE, (COLORREF)-3, kText},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Restyle(t.style);
        Canvas c(20, 20, kBlank);
        const COLORREF text =
            m_theme->OnFillCaptionBarButton(c.pdc(), &bar, CRect(0, 0, 20, 20), t.pressed, t.hot, t.disabled, FALSE,
                                            FALSE);
        // The markers are resolved here and not in the table, because the table is built before
        // Restyle and these theme colours depend on the style.
        const COLORREF fill = t.fill == (COLORREF)-2   ? m_theme->ColorHighlight
                              : t.fill == (COLORREF)-3 ? m_theme->ColorMenuLight
                                                       : t.fill;
        const COLORREF want = t.text == kText ? qvtpGlobalData.ColorBarText : t.text;
        EXPECT_EQ(text, want);
        EXPECT_EQ(c.Color(10, 10), fill);
    }

    // Borders: a message button neither hot nor pressed has none; others the dark shadow.
    Restyle(1);
    // The three border checks share one canvas. The first must leave it blank; the later ones
    // expect a colour different from what the pixel already holds, so a call that drew nothing
    // would fail.
    bar.m_bIsMessageBarMode = TRUE;
    Canvas m(20, 20, kBlank);
    m_theme->OnDrawCaptionBarButtonBorder(m.pdc(), &bar, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(m.Color(0, 0), kBlankColor);
    // A colour set on the bar itself is used for the pressed border in place of the theme's.
    bar.m_clrButtonPressedBorder = RGB(1, 2, 3);
    m_theme->OnDrawCaptionBarButtonBorder(m.pdc(), &bar, CRect(0, 0, 20, 20), TRUE, TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(m.Color(0, 0), RGB(1, 2, 3));
    bar.m_bIsMessageBarMode = FALSE;
    m_theme->OnDrawCaptionBarButtonBorder(m.pdc(), &bar, CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, FALSE, FALSE);
    EXPECT_EQ(m.Color(0, 0), (COLORREF)0xBEBEBE);
}

TEST_F(VS2012Menus, MessageBarAndOtherBarBackgrounds)
{
    CQVTPCaptionBar own;
    // This bar and the next have the same colour of their own and differ only in message mode, so
    // the second row shows that the mode overrides the bar's colour.
    own.m_clrBarBackground = RGB(10, 200, 30);
    CQVTPCaptionBar message;
    message.m_clrBarBackground = RGB(10, 200, 30);
    message.m_bIsMessageBarMode = TRUE;
    CQVTPOutlookBarPane pane;
    CQVTPToolBar dialogHosted;
    dialogHosted.m_bIsDlgControl = TRUE;
    CTestMenuBar menuBar;
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        // Here -2 stands for the colour of the button-face brush; the markers have a separate
        // meaning in each test's table.
        COLORREF fill;
    } cases[] = {
        {"message bar with its own colour", &own, RGB(10, 200, 30)},
        {"message-mode bar: the face", &message, kFace},
        {"outlook pane (dark): the light colour", &pane, kLight},
        {"bar hosted in a dialog: button face", &dialogHosted, (COLORREF)-2},
        {"menu bar: the face", &menuBar, kFace},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Canvas c(20, 20, kBlank);
        m_theme->OnFillBarBackground(c.pdc(), t.bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
        LOGBRUSH lb = {};
        ::GetObject(qvtpGlobalData.BrushBtnFace.GetSafeHandle(), sizeof(lb), &lb);
        EXPECT_EQ(c.Color(3, 3), t.fill == (COLORREF)-2 ? lb.lbColor : t.fill);
    }

    // A menu bar in the first top row, painted with the non-client area: a shadow line on top.
    CQVTPDockBarRow first(NULL, 0, 24, CBRS_ALIGN_TOP), second(NULL, 24, 24, CBRS_ALIGN_TOP);
    menuBar.SetAlignment(CBRS_ALIGN_TOP);
    // The line needs both conditions. The second row takes away the non-client flag and the third
    // the first-row position, and either is enough to lose it.
    struct
    {
        const char* name;
        CQVTPDockBarRow* row;
        BOOL nonClient;
        COLORREF top;
    } rows[] = {
        {"first row", &first, TRUE, kShadow},
        {"client area only", &first, FALSE, kFace},
        {"second row", &second, TRUE, kFace},
    };
    for (const auto& t : rows)
    {
        SCOPED_TRACE(t.name);
        menuBar.SetDockBarRow(t.row);
        Canvas c(20, 20, kBlank);
        m_theme->OnFillBarBackground(c.pdc(), &menuBar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0), t.nonClient);
        EXPECT_EQ(c.Color(10, 0), t.top);
        // The line is one pixel thick, so the face starts again at row 1.
        EXPECT_EQ(c.Color(10, 1), kFace);
    }
    // The rows are declared after the menu bar and so are destroyed before it; detaching them
    // keeps the bar from holding a dead pointer.
    menuBar.SetDockBarRow(NULL);

    // The message bar's own background: the menu colour framed in the menu border.
    Canvas b(20, 20, kBlank);
    CQVTPCaptionBar plain;
    m_theme->OnFillCaptionBarBackground(b.pdc(), &plain, CRect(0, 0, 20, 20));
    EXPECT_EQ(b.Color(0, 0), m_theme->ColorMenuBorder);
    EXPECT_EQ(b.Color(5, 5), m_theme->ColorMenuLight);
    // Painted over the same canvas, this call changes a pixel well inside the rectangle, so for a
    // bar with its own colour it fills the inside too.
    m_theme->OnDrawCaptionBarBorder(b.pdc(), &own, CRect(0, 0, 20, 20), (COLORREF)-1, FALSE);
    EXPECT_EQ(b.Color(5, 5), RGB(10, 200, 30));
    EXPECT_EQ(m_theme->GetCaptionBarTextColor(&plain), kText);

    // A toolbar hosted in a dialog writes in the system colours.
    CQVTPToolbarMenuButton button;
    // The button's colours follow from its parent bar, here the one marked as a dialog control.
    button.m_pWndParent = &dialogHosted;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 0), qvtpGlobalData.ColorBtnText);
    button.m_nStyle = 0x40000;
    EXPECT_EQ(m_theme->GetToolbarButtonTextColor(&button, 0), qvtpGlobalData.ColorGrayText);
}

TEST_F(VS2012Menus, TasksPaneCaptionAndTasks)
{
    CQVTPTasksPane pane;
    CQVTPTasksGroup group;
    // Pane, group and task are linked only by these pointers, and their rectangles are set by hand
    // because no layout runs.
    group.m_pPane = &pane;
    group.m_rect = CRect(0, 0, 100, 20);
    group.m_strName = _T("Group");
    Canvas c(100, 20, kBlank);
    m_theme->OnDrawTasksGroupCaption(c.pdc(), &group, FALSE, FALSE, TRUE);
    // One pixel inside: the control background; the edge stays.
    EXPECT_EQ(c.Color(0, 0), kBlankColor);
    EXPECT_EQ(c.Color(90, 2), m_theme->ControlBackColor);
    // The expand box (9 x 9, 6 from the left; the VS2010 box shows the bar text as the dark
    // shadow) and the caption in the bar text colour.
    EXPECT_GT(Count(c, (COLORREF)0xBEBEBE, CRect(6, 5, 15, 15)), 4);
    // Counting starts at x 16, past the box that ends at 6 + 9 = 15, so only caption pixels count.
    // The small threshold avoids depending on how the font is drawn.
    EXPECT_GT(Count(c, kText, CRect(16, 0, 100, 20)), 4);

    CQVTPTask task;
    task.m_pGroup = &group;
    task.m_rect = CRect(0, 0, 100, 20);
    task.m_strName = _T("Task");
    Canvas t(100, 20, kBlank);
    m_theme->OnDrawTask(t.pdc(), &task, NULL, TRUE);
    // A hot task is framed in the bar highlight.
    EXPECT_EQ(t.Color(0, 0), (COLORREF)0x686868);
    EXPECT_EQ(t.Color(99, 19), (COLORREF)0x686868);
    task.m_bIsSeparator = TRUE;
    Canvas s(100, 20, kBlank);
    m_theme->OnDrawTask(s.pdc(), &task, NULL, FALSE);
    LOGPEN lp = {};
    ::GetObject(qvtpGlobalData.PenBarShadow.GetSafeHandle(), sizeof(lp), &lp);
    // The separator is a single line at half the height, 20 / 2 = 10, with the row above it blank.
    EXPECT_EQ(s.Color(50, 10), lp.lopnColor);
    EXPECT_EQ(s.Color(50, 9), kBlankColor);
}

TEST_F(VS2012Menus, ColourBarAndChevron)
{
    CQVTPColorBar popup, hosted;
    hosted.m_bIsDlgControl = TRUE;
    CQVTPCalculator calculator;
    calculator.m_bIsDlgControl = TRUE;
    CQVTPCalendarBar calendar;
    CQVTPToolBoxPage toolPage;
    // The brush is read once, before the first Restyle, and its colour is copied into the table
    // rows for bars hosted in a dialog.
    LOGBRUSH lb = {};
    ::GetObject(qvtpGlobalData.BrushBtnFace.GetSafeHandle(), sizeof(lb), &lb);
    struct
    {
        const char* name;
        int style;
        CQVTPBaseControlBar* bar;
        // A marker of -3 is used as well, for the theme's control background. Both are looked up
        // after Restyle, once the row's style is in force.
        COLORREF fill; // -2: the panel colour
    } cases[] = {
        {"popup colour bar: the menu background", 1, &popup, (COLORREF)0x1B1B1B},
        {"hosted in a dialog: button face", 1, &hosted, lb.lbColor},
        {"blue style: the panel colour", 2, &popup, (COLORREF)-2},
        {"calculator hosted in a dialog: button face", 1, &calculator, lb.lbColor},
        {"calendar, a popup menu bar: the menu background", 1, &calendar, (COLORREF)0x1B1B1B},
        {"calendar, blue style: the panel colour", 2, &calendar, (COLORREF)-2},
        {"tool page: the control background", 1, &toolPage, (COLORREF)-3},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.name);
        Restyle(t.style);
        Canvas c(20, 20, kBlank);
        m_theme->OnFillBarBackground(c.pdc(), t.bar, CRect(0, 0, 20, 20), CRect(0, 0, 0, 0));
        const COLORREF fill = t.fill == (COLORREF)-2   ? m_theme->PanelBackColor
                              : t.fill == (COLORREF)-3 ? m_theme->ControlBackColor
                                                       : t.fill;
        EXPECT_EQ(c.Color(5, 5), fill);
    }

    // Blue style: the chevron is filled 0xECE0DC when normal and never framed; another
    // hot button is framed in the hot border.
    Restyle(2);
    CCustomizeButton chevron;
    Canvas c(20, 20, kBlank);
    m_theme->OnFillButtonInterior(c.pdc(), &chevron, CRect(0, 0, 20, 20), 0);
    // A COLORREF is stored as 0x00BBGGRR, so 0xECE0DC reads from the right as red 0xDC = 220,
    // green 0xE0 = 224 and blue 0xEC = 236.
    EXPECT_EQ(c.Color(10, 10), RGB(220, 224, 236));
    Canvas h(20, 20, kBlank);
    m_theme->OnDrawButtonBorder(h.pdc(), &chevron, CRect(0, 0, 20, 20), 2);
    EXPECT_EQ(h.Color(0, 10), kBlankColor);
    CQVTPToolbarButton other;
    // The canvas can be reused because the chevron left it blank, so a frame found now belongs to
    // this button.
    m_theme->OnDrawButtonBorder(h.pdc(), &other, CRect(0, 0, 20, 20), 2);
    EXPECT_EQ(h.Color(0, 10), m_theme->ColorMenuItemBorder);
    // Other styles leave the normal chevron alone.
    Restyle(1);
    Canvas d(20, 20, kBlank);
    m_theme->OnFillButtonInterior(d.pdc(), &chevron, CRect(0, 0, 20, 20), 0);
    EXPECT_EQ(d.Color(10, 10), kBlankColor);
}
