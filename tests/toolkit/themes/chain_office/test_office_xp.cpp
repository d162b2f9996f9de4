// The Office XP theme: its colour refresh for pinned system colours, and what its painters
// put into 32-bit memory bitmaps.
#include "chain_fixture.h"

#include "QVTPCustomizeButton.h"
#include "QVTPBaseControlBar.h"
#include "QVTPButton.h"
#include "QVTPCalculator.h"
#include "QVTPCalendarBar.h"
#include "QVTPCaptionBar.h"
#include "QVTPColorBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOutlookBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManagerXP.h"
#include "canvas.h"

namespace
{
// A raw 32-bit pixel with a zero top byte, while kBlankColor is the same colour as a COLORREF,
// whose bytes run the other way (0x00563412). Canvases are filled with the first and read through
// Color() against the second, so the two must change together.
const DWORD kBlank = 0x00123456;
const COLORREF kBlankColor = RGB(0x12, 0x34, 0x56);

// Owns one Office XP theme per test. The theme is created after the base set-up and deleted before
// the base tear-down, so its whole life falls inside the base fixture's. Painting tests call
// OnUpdateSystemColors themselves, after any change to qvtpGlobalData that the refresh has to see.
class OfficeXP : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        m_xp = new CQVTPVisualManagerXP(TRUE);
    }
    void TearDown() override
    {
        delete m_xp;
        ChainTest::TearDown();
    }
    CQVTPVisualManagerXP* m_xp = nullptr;
};

// One row of the refresh table: hilite, bpp and black are written into qvtpGlobalData, and the
// rest are the colours the refresh must derive from them. The initialisers are positional, so a
// new field has to be added to each row at the same place.
struct RefreshCase
{
    const char* name;
    COLORREF hilite;
    int bpp;
    BOOL black;
    COLORREF menuLight, barBackground, highlight, pressed, checked, itemBorder;
};

// Hand-computed: grey 192 face, white window, hilite (10, 36, 106):
// menu light (219*255 + 36*192)/255 = 246; bar background (215*192 + 40*255)/255 = 201;
// highlight base D = (178*246 + 77*H)/255 = (174, 182, 203), lightness of H below 0.8:
// highlight 102 % of D = (177, 185, 207), pressed 87 % of that = (153, 160, 180);
// checked (H + 5*246)/6 = (206, 211, 222).
// Light hilite (200, 220, 255), lightness 0.89: D = (232, 238, 248), highlight 91 % =
// (211, 216, 225), pressed 98 % = (227, 233, 243), border 84 % of H = (168, 184, 214);
// checked (H + 5*246)/6 = (238, 241, 247).
const RefreshCase kRefresh[] = {
    {"classic grey", RGB(10, 36, 106), 32, FALSE, RGB(246, 246, 246), RGB(201, 201, 201), RGB(177, 185, 207),
     RGB(153, 160, 180), RGB(206, 211, 222), RGB(10, 36, 106)},
    {"light selection", RGB(200, 220, 255), 32, FALSE, RGB(246, 246, 246), RGB(201, 201, 201), RGB(211, 216, 225),
     RGB(227, 233, 243), RGB(238, 241, 247), RGB(168, 184, 214)},
    {"basic 8 bits", RGB(10, 36, 106), 8, FALSE, chain::White, pinned::BtnFace, pinned::BtnFace, pinned::BtnFace,
     chain::White, RGB(10, 36, 106)},
    {"black high contrast", RGB(10, 36, 106), 32, TRUE, chain::White, pinned::BtnFace, RGB(10, 36, 106),
     RGB(10, 36, 106), RGB(10, 36, 106), chain::DkShadow},
};
} // namespace

// The rows share one theme object, so each refresh must also replace whatever the row before left.
// The 8-bit row, for instance, has to bring the menu light from 246 grey back to white. All three
// inputs are written for each row, which keeps a row independent of its place in the table.
TEST_F(OfficeXP, RefreshTable)
{
    for (const RefreshCase& c : kRefresh)
    {
        qvtpGlobalData.ColorHilite = c.hilite;
        qvtpGlobalData.BitsPerPixel = c.bpp;
        qvtpGlobalData.IsBlackHighContrast = c.black;
        // The refresh works from the globals, so it comes after the three assignments. Called
        // earlier, it would check a row against the inputs of the previous one.
        m_xp->OnUpdateSystemColors();
        EXPECT_EQ(m_xp->ColorMenuLight, c.menuLight) << c.name;
        EXPECT_EQ(m_xp->ColorBarBackground, c.barBackground) << c.name;
        EXPECT_EQ(m_xp->ColorHighlight, c.highlight) << c.name;
        EXPECT_EQ(m_xp->ColorHighlightPressed, c.pressed) << c.name;
        EXPECT_EQ(m_xp->ColorHighlightChecked, c.checked) << c.name;
        EXPECT_EQ(m_xp->ColorMenuItemBorder, c.itemBorder) << c.name;
        // (COLORREF)-1 marks a colour the theme leaves unset, and this holds in all four rows.
        // MenuSeparatorEnds relies on the same marker when it falls back from ColorMenuSeparator
        // to ColorSeparator.
        EXPECT_EQ(m_xp->ColorAltButtonBorder, (COLORREF)-1) << c.name;
        EXPECT_EQ(m_xp->ColorMenuSeparator, (COLORREF)-1) << c.name;
    }
}

// The derived shades are cut down to whole numbers, not rounded: 105.6 gives 105, 188.9 gives 188
// and 174.7 gives 174. A change to rounding would move these three by one while 165.1 stayed at
// 165.
TEST_F(OfficeXP, FullColourDerivedColours)
{
    m_xp->OnUpdateSystemColors();
    // 86 % of 192 = 165.1; 55 % = 105.6; 94 % of 201 = 188.9; 91 % of 192 = 174.7.
    EXPECT_EQ(m_xp->ColorSeparator, RGB(165, 165, 165));
    EXPECT_EQ(m_xp->ColorMenuBorder, RGB(105, 105, 105));
    EXPECT_EQ(m_xp->ColorInactiveTabText, RGB(105, 105, 105));
    EXPECT_EQ(m_xp->ColorBarBackgroundDark, RGB(188, 188, 188));
    EXPECT_EQ(m_xp->ColorScrollButtonFace, RGB(174, 174, 174));
    // Gripper 110 % of the bar shadow (120, 120, 110).
    EXPECT_EQ(m_xp->ColorGripper, RGB(132, 132, 121));
    EXPECT_EQ(m_xp->ColorPaneBorder, pinned::BarShadow);
    // The grey face has no saturation: the tab background stays grey, halfway to white.
    LOGBRUSH lb;
    // The tab background is held as a brush, not as a colour member, so its colour is read back
    // from the GDI object.
    m_xp->BrushTabBackground.GetLogBrush(&lb);
    EXPECT_EQ(GetRValue(lb.lbColor), GetGValue(lb.lbColor));
    EXPECT_EQ(GetGValue(lb.lbColor), GetBValue(lb.lbColor));
    // Halfway from 192 to 255 is 223.5, which no channel can hold. The tolerance accepts 223 or
    // 224, so the test does not depend on how the half is resolved.
    EXPECT_NEAR(GetRValue(lb.lbColor), 223.5, 1.0);
    // The role members carry this theme's own colours.
    EXPECT_EQ(m_xp->ColorMenuImageFrame, m_xp->ColorMenuItemBorder);
    EXPECT_EQ(m_xp->ColorLightCopy, RGB(246, 246, 246));
    EXPECT_EQ(m_xp->ColorLine, RGB(165, 165, 165));
}

// No refresh is called here, so these values must already stand when the constructor returns.
TEST_F(OfficeXP, ConstructorSettings)
{
    EXPECT_TRUE(m_xp->IsLook2000());
    EXPECT_EQ(m_xp->MenuShadowDepth, 4);
    EXPECT_TRUE(m_xp->IsMenuShadowOn());
    EXPECT_EQ(m_xp->GetPopupMenuBorderSize(), 1);
    EXPECT_FALSE(m_xp->IsEmbossDisabledImage());
    EXPECT_EQ(m_xp->TasksPaneVertMargin, 4);
    EXPECT_EQ(m_xp->TasksGroupCaptionHeight, 0);
    EXPECT_EQ(m_xp->TasksLastB, 0) << "no active captions";
    // MenuSeparatorEnds builds on this margin: with it the image column of a row at x 2 ends at x
    // 22.
    EXPECT_EQ(m_xp->GetMenuImageMargin(), 3);
    EXPECT_TRUE(m_xp->SeparatorAfterLastTab);
}

// Fill and border are painted one after the other, as for a real button, and three pixels tell
// them apart: (0, 0) belongs to the frame, (1, 1) is the first pixel inside it and (6, 6) is the
// middle. The first row, with no style and state 0, must leave all three untouched.
TEST_F(OfficeXP, ToolbarButtonFaceAndBorderByState)
{
    m_xp->OnUpdateSystemColors();
    struct Case
    {
        // Style and state decide the face together: 0x10000 gives the checked colour in state 1
        // but the pressed colour in state 2, while 0x20000 gives the pressed colour already in
        // state 1.
        UINT style;
        int state;
        COLORREF centre;  // kBlankColor: nothing painted
        COLORREF corner;  // the frame pixel
        COLORREF inside;  // (1, 1)
    } cases[] = {
        {0, 0, kBlankColor, kBlankColor, kBlankColor},
        {0, 2, m_xp->ColorHighlight, m_xp->ColorMenuItemBorder, m_xp->ColorHighlight},
        {0x20000, 1, m_xp->ColorHighlightPressed, m_xp->ColorMenuItemBorder, m_xp->ColorHighlightPressed},
        {0x10000, 1, m_xp->ColorHighlightChecked, m_xp->ColorMenuItemBorder, m_xp->ColorHighlightChecked},
        {0x10000, 2, m_xp->ColorHighlightPressed, m_xp->ColorMenuItemBorder, m_xp->ColorHighlightPressed},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh canvas, so a blank pixel proves that neither painter touched it
        // and is not a leftover from another case.
        Canvas canvas(12, 12, kBlank);
        CQVTPToolbarButton button;
        button.m_nStyle = c.style;
        m_xp->OnFillButtonInterior(canvas.pdc(), &button, CRect(0, 0, 12, 12), c.state);
        // The border comes second because both painters get the same full rectangle. A fill
        // painted afterwards could cover the frame that the corner pixel checks.
        m_xp->OnDrawButtonBorder(canvas.pdc(), &button, CRect(0, 0, 12, 12), c.state);
        EXPECT_EQ(canvas.Color(6, 6), c.centre) << c.style << "/" << c.state;
        EXPECT_EQ(canvas.Color(0, 0), c.corner) << c.style << "/" << c.state;
        EXPECT_EQ(canvas.Color(1, 1), c.inside) << c.style << "/" << c.state;
    }
}

// With no bar given, the gripper has the same look as a toolbar's: lines on the bar background.
// The rectangle is 20 high and the strip keeps 5 pixels off either end, which leaves the ten rows
// checked here.
TEST_F(OfficeXP, GripperIsAStripOfAlternateLines)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(10, 20, kBlank);
    m_xp->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 10, 20), TRUE, NULL);
    // Centre x = 5: the strip covers x 4, 5, 6; rows 5..14.
    int nLines = 0, nBack = 0;
    for (int y = 5; y < 15; y++)
    {
        const COLORREF c = canvas.Color(5, y);
        // The comparison adds 1 or 0. Five hits for each colour over ten rows mean that half the
        // rows are lines and that no row has a third colour.
        nLines += c == m_xp->ColorGripper;
        nBack += c == m_xp->ColorBarBackground;
        EXPECT_EQ(canvas.Color(4, y), c) << "a full row across the strip";
        EXPECT_EQ(canvas.Color(6, y), c);
    }
    EXPECT_EQ(nLines, 5);
    EXPECT_EQ(nBack, 5);
    // The four pixels just outside the strip, one on each side, pin its extent to x 4 to 6 and y 5
    // to 14.
    EXPECT_EQ(canvas.Color(3, 10), kBlankColor);
    EXPECT_EQ(canvas.Color(7, 10), kBlankColor);
    EXPECT_EQ(canvas.Color(5, 4), kBlankColor);
    EXPECT_EQ(canvas.Color(5, 15), kBlankColor);
}

// The bar passed in decides both the shape of the gripper and the colour between its lines. The
// same area check serves all three kinds, with the expected area and background as its arguments.
TEST_F(OfficeXP, GripperByKindOfBar)
{
    m_xp->OnUpdateSystemColors();
    // Grey 192 face, white window: the bar background is 201 (hand-computed above).
    const COLORREF barBackground = RGB(201, 201, 201), face = chain::Grey192;
    CQVTPToolBar toolbar;
    CQVTPMenuBar menuBar;
    CQVTPDockingControlBar pane;
    // Every row of the gripper area, left to right: each pixel a line or the background,
    // both present.
    auto strip = [&](Canvas& canvas, const CRect& area, COLORREF back, const char* name) {
        int nLines = 0, nBack = 0;
        for (int y = area.top; y < area.bottom; y++)
            for (int x = area.left; x < area.right; x++)
            {
                const COLORREF c = canvas.Color(x, y);
                nLines += c == m_xp->ColorGripper;
                nBack += c == back;
            }
        // The two counts can only add up to the area if no pixel has another colour. For the
        // toolbar that is 3 x 30 = 90 pixels, for the docking pane 52 x 16 = 832. It works because
        // the line colour differs from both backgrounds.
        EXPECT_EQ(nLines + nBack, area.Width() * area.Height()) << name;
        EXPECT_GT(nLines, 0) << name;
        EXPECT_GT(nBack, 0) << name;
    };
    {
        // A toolbar's gripper: a 3-pixel strip at the centre, 5 pixels short at both ends.
        Canvas canvas(10, 40, kBlank);
        m_xp->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 10, 40), TRUE, &toolbar);
        strip(canvas, CRect(4, 5, 7, 35), barBackground, "toolbar");
        EXPECT_EQ(canvas.Color(3, 20), kBlankColor);
    }
    {
        // The menu bar's lines lie on the plain bar face, as the bar does.
        Canvas canvas(10, 40, kBlank);
        m_xp->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 10, 40), TRUE, &menuBar);
        strip(canvas, CRect(4, 5, 7, 35), face, "menu bar");
    }
    {
        // A docking pane's gripper is a caption: asked for a vertical one, it lies across
        // the whole rectangle less 4 pixels at either side, on the plain face, each row
        // all one colour (lines along the caption).
        Canvas canvas(60, 16, kBlank);
        m_xp->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 60, 16), FALSE, &pane);
        strip(canvas, CRect(4, 0, 56, 16), face, "docking pane");
        // Columns 4 and 55 are the first and last of the painted area, since the right edge 56 is
        // exclusive. Equal colours at both ends show lines running along the caption and not
        // across it.
        for (int y = 0; y < 16; y++)
            EXPECT_EQ(canvas.Color(4, y), canvas.Color(55, y)) << "row " << y;
        EXPECT_NE(canvas.Color(10, 0), canvas.Color(10, 1)) << "alternate rows";
        EXPECT_EQ(canvas.Color(3, 8), kBlankColor);
        EXPECT_EQ(canvas.Color(56, 8), kBlankColor);
    }
}

// The title is taken from the pane's window text, so the pane has to be a real window here, unlike
// the windowless bars that GripperByKindOfBar passes to the same painter.
TEST_F(OfficeXP, PaneGripperCarriesThePaneTitle)
{
    m_xp->OnUpdateSystemColors();
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 120, 20), NULL, 0));
    // The title is written in the bar text colour over the lines; an empty title writes
    // nothing (its two spaces show no ink).
    auto inked = [&](LPCTSTR title) {
        // Paints the gripper afresh with the given title and counts the pixels in exactly the bar
        // text colour. Glyph edges blended with the lines behind them are not counted, which is
        // why the caller asks for a modest minimum and not an exact number.
        pane.SetWindowText(title);
        Canvas canvas(120, 20, kBlank);
        m_xp->OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 120, 20), FALSE, &pane);
        int n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 120; x++)
                n += canvas.Color(x, y) == pinned::BarText;
        return n;
    };
    EXPECT_EQ(inked(_T("")), 0);
    EXPECT_GT(inked(_T("Output")), 10);
    // Destroyed by hand while the object is still whole. If it were left to the CWnd destructor,
    // the overrides of the derived class would no longer run.
    pane.DestroyWindow();
}

TEST_F(OfficeXP, MenuSeparatorEnds)
{
    // A menu 200 pixels wide; a separator row from x 2. The image column: margin 3 (Office
    // XP) + 16-pixel image + 1 = starts at 2 + 20 = 22; the add-or-remove list has two
    // columns: 2 + 3 x 3 + 2 x 16 + 2 = 45. A row ending within 50 pixels of the right edge
    // stops 5 pixels short of it (x 195); one ending further in keeps its end.
    ASSERT_EQ(CQVTPToolBar::GetMenuImageSize().cx, 16);
    // Supplies an open popup menu with a live menu bar window, which the separator painter needs
    // for its width and for the kind of menu it belongs to.
    DroppedMenuButton dropped;
    ASSERT_TRUE(dropped.Open());
    CQVTPPopupMenuBar* pMenuBar = dropped.menu.GetMenuBar();
    ASSERT_TRUE(pMenuBar->GetSafeHwnd() != NULL);
    // Fixes the width at 200, the figure behind the expected ends. A row ending at 198 lies within
    // 50 pixels of that edge and is cut at 195, so its last pixel is 194. A row ending at 100 is
    // too far away and keeps 99 as its last pixel.
    pMenuBar->SetWindowPos(NULL, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    CList<COLORREF, COLORREF> noDocColors;
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(255, 0, 0));
    // The colour picker is a popup without an image column, so its row runs from end to end: from
    // x 5 to the last pixel before 198, with neither the indent nor the 5-pixel cut.
    CQVTPColorBar colorPopup(colors, RGB(255, 0, 0), _T("Automatic"), _T("More colours..."), NULL, noDocColors, 5, 0,
                             0, (COLORREF)-1, 1, NULL);
    // This theme shares the separator painter's rules with the XP theme, which the common pointer
    // type below allows. It is a separate object and needs its own refresh before it can paint.
    CQVTPVisualManager2003 office2003(TRUE);
    office2003.OnUpdateSystemColors();
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        // Written into the menu's m_iMenuKind before painting: 2 gives one image column (line from
        // x 22), 0 gives two (line from x 45).
        int kind;
        CRect row;
        int first, last; // the line's first and last pixel
    } cases[] = {
        {"menu row", pMenuBar, 2, CRect(2, 10, 198, 20), 22, 194},
        {"add-or-remove list", pMenuBar, 0, CRect(2, 10, 198, 20), 45, 194},
        {"row ending far from the edge", pMenuBar, 2, CRect(2, 10, 100, 20), 22, 99},
        {"colour picker: no image column", &colorPopup, 2, CRect(5, 10, 198, 20), 5, 197},
    };
    CQVTPVisualManagerXP* themes[] = {m_xp, &office2003};
    for (CQVTPVisualManagerXP* pTheme : themes)
    {
        ASSERT_EQ(pTheme->GetMenuImageMargin(), 3);
        // A theme may have a colour of its own for menu separators. While that is unset, as in the
        // XP theme, the general separator colour is the one to expect.
        const COLORREF line =
            pTheme->ColorMenuSeparator != (COLORREF)-1 ? pTheme->ColorMenuSeparator : pTheme->ColorSeparator;
        for (const auto& c : cases)
        {
            dropped.menu.m_iMenuKind = c.kind;
            Canvas canvas(220, 30, kBlank);
            pTheme->OnDrawSeparator(canvas.pdc(), c.bar, c.row, FALSE);
            // Four pixels bracket the line at y 15, the middle of the row: blank just before it,
            // line at both ends, blank just after. A shift of one pixel at either end fails one of
            // them.
            EXPECT_EQ(canvas.Color(c.first - 1, 15), kBlankColor) << c.name;
            EXPECT_EQ(canvas.Color(c.first, 15), line) << c.name;
            EXPECT_EQ(canvas.Color(c.last, 15), line) << c.name;
            EXPECT_EQ(canvas.Color(c.last + 1, 15), kBlankColor) << c.name;
        }
    }
    dropped.menu.m_iMenuKind = 2;
}

// The painters tell frames apart in two ways: a tasks pane frame by its own class, a toolbar frame
// by the window embedded in it. A plain mini frame with neither gets the base look.
TEST_F(OfficeXP, FloatingFramesByWhatTheyHost)
{
    m_xp->OnUpdateSystemColors();
    LOGBRUSH lb = {};
    m_xp->BrushFloatingBorder.GetLogBrush(&lb);
    const COLORREF floating = lb.lbColor, light = RGB(230, 231, 232); // the pinned light brush
    CQVTPTaskPaneMiniFrameWnd taskFrame;
    CQVTPMiniFrameWnd paneFrame, toolbarFrame;
    CQVTPBaseToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 50, 20), NULL, 0));
    // The frame knows its bar only by window handle, so the toolbar must exist as a window
    // although it is never shown.
    toolbarFrame.m_hEmbeddedBar = toolbar.GetSafeHwnd();

    // Border: a 4-pixel frame; a tasks pane's is two floating-border bands outside and the
    // light colour inside (the inner side bands one pixel short at the ends); another
    // frame's is the base's 3-D frame (bar face top-left outside).
    {
        Canvas canvas(60, 60, kBlank);
        // The last rectangle is not a position: it carries the border thickness of each side, 4
        // pixels all round.
        m_xp->OnDrawMiniFrameBorder(canvas.pdc(), &taskFrame, CRect(0, 0, 60, 60), CRect(4, 4, 4, 4));
        EXPECT_EQ(canvas.Color(0, 30), floating);
        EXPECT_EQ(canvas.Color(1, 30), floating);
        EXPECT_EQ(canvas.Color(2, 30), light);
        EXPECT_EQ(canvas.Color(3, 30), light);
        // On a 60-pixel frame the bands mirror: columns 58 and 59 are the outer pair on the right,
        // as 0 and 1 are on the left.
        EXPECT_EQ(canvas.Color(58, 30), floating);
        EXPECT_EQ(canvas.Color(30, 3), light);
        EXPECT_EQ(canvas.Color(2, 2), floating) << "inner bands stop short of the corner";
        // The middle stays blank: the border painter must not touch the client area.
        EXPECT_EQ(canvas.Color(30, 30), kBlankColor);
    }
    {
        Canvas canvas(60, 60, kBlank);
        m_xp->OnDrawMiniFrameBorder(canvas.pdc(), &paneFrame, CRect(0, 0, 60, 60), CRect(4, 4, 4, 4));
        EXPECT_EQ(canvas.Color(0, 30), chain::Grey192);
    }

    // Caption: a toolbar's continues its border and writes in the bar highlight; a tasks
    // pane's is the bar face with the bar text; others the system caption colours.
    struct
    {
        const char* name;
        CQVTPMiniFrameWnd* frame;
        BOOL active;
        // The fill is read from the canvas, the text colour is what the caption painter returns
        // for its caller to write the title with.
        COLORREF fill, text;
    } cases[] = {
        {"toolbar", &toolbarFrame, TRUE, floating, pinned::BarHilite},
        {"tasks pane", &taskFrame, TRUE, chain::Grey192, pinned::BarText},
        {"pane, active", &paneFrame, TRUE, pinned::ActiveCaption, qvtpGlobalData.ColorCaptionText},
        {"pane, inactive", &paneFrame, FALSE, pinned::InactiveCaption, qvtpGlobalData.ColorInactiveCaptionText},
    };
    // The caption brushes are set to the pinned colours, so the two plain-pane rows can expect
    // fixed values whatever the desktop's caption colours are.
    Rebrush(qvtpGlobalData.BrushActiveCaption, pinned::ActiveCaption);
    Rebrush(qvtpGlobalData.BrushInactiveCaption, pinned::InactiveCaption);
    for (const auto& c : cases)
    {
        Canvas canvas(60, 20, kBlank);
        EXPECT_EQ(m_xp->OnFillMiniFrameCaption(canvas.pdc(), CRect(0, 0, 60, 20), c.frame, c.active), c.text) << c.name;
        EXPECT_EQ(canvas.Color(30, 10), c.fill) << c.name;
    }
    // The handle is cleared before its window goes, so the frame's destructor does not find a
    // handle to a destroyed window.
    toolbarFrame.m_hEmbeddedBar = NULL;
    toolbar.DestroyWindow();
}

// The shadow beside a dropped button continues the menu's own, so it has to vanish whenever the
// menu casts none on that side. Each row after the first switches exactly one condition from the
// first row's setting.
TEST_F(OfficeXP, DroppedButtonShadowOnlyWithTheMenusShadow)
{
    m_xp->OnUpdateSystemColors();
    DroppedMenuButton dropped;
    ASSERT_TRUE(dropped.Open());
    // A precondition: the opened menu must have a shadow to begin with.
    ASSERT_GT(dropped.menu.GetShadowDepth(), 0);
    CQVTPToolBarStatics& statics = CQVTPToolBar::Statics();
    struct
    {
        const char* name;
        BOOL menuShadows, customizing;
        int menuShadow;
        BOOL rtl;
        bool shadow;
    } cases[] = {
        {"menu casting its shadow", TRUE, FALSE, 4, FALSE, true},
        {"menu shadows switched off", FALSE, FALSE, 4, FALSE, false},
        {"toolbars being customized", TRUE, TRUE, 4, FALSE, false},
        {"menu drawn without a shadow", TRUE, FALSE, 0, FALSE, false},
        {"right-to-left menu", TRUE, FALSE, 4, TRUE, false},
    };
    // The first two switches are static and shared by all toolbars, so they are saved here and put
    // back at the end. The loop uses EXPECT and not ASSERT, which would return early and skip the
    // restoring.
    const BOOL savedShadows = statics.MenuShadows, savedCustomizing = statics.CustomizeMode;
    const int savedDepth = dropped.menu.m_iShadowSize;
    for (const auto& c : cases)
    {
        statics.MenuShadows = c.menuShadows;
        statics.CustomizeMode = c.customizing;
        dropped.menu.m_iShadowSize = c.menuShadow;
        dropped.menu.m_bRTL = c.rtl;
        // White and opaque, because a shadow works by darkening what is there: any change from
        // white counts as shadow.
        Canvas canvas(40, 40, 0xFFFFFFFF);
        m_xp->OnDrawButtonBorder(canvas.pdc(), &dropped.button, CRect(0, 0, 20, 20), 2);
        EXPECT_EQ(canvas.Color(0, 10), m_xp->ColorMenuBorder) << c.name << ": framed like the menu";
        // The button ends at x 20, so (21, 12) lies just to its right, where the shadow falls. The
        // frame pixel above is checked in every row, since the menu-like frame does not depend on
        // the shadow.
        EXPECT_EQ(canvas.Color(21, 12) != RGB(255, 255, 255), c.shadow) << c.name;
    }
    statics.MenuShadows = savedShadows;
    statics.CustomizeMode = savedCustomizing;
    dropped.menu.m_iShadowSize = savedDepth;
    dropped.menu.m_bRTL = FALSE;
}

// The 20 rows split into halves of 10. The pixels are taken from the upper half's frame (y 0 and
// 9), its first inner pixel, and then the face and bottom row of the lower half, which must keep
// its normal look while the other one is pressed.
TEST_F(OfficeXP, SpinUpperHalfPressedAndHot)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(16, 20, kBlank);
    m_xp->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 20), 1 | 4, FALSE, NULL);
    EXPECT_EQ(canvas.Color(1, 1), m_xp->ColorHighlightPressed) << "upper half pressed";
    EXPECT_EQ(canvas.Color(0, 0), m_xp->ColorMenuItemBorder) << "frame of the hot half";
    EXPECT_EQ(canvas.Color(0, 9), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(canvas.Color(1, 11), chain::Grey192) << "lower half: the bar face";
    EXPECT_EQ(canvas.Color(0, 19), pinned::BarHilite) << "lower half framed in the bar highlight";
}

// The arrows stand out of the fill they lie on: black on the light bar face of both halves.
TEST_F(OfficeXP, SpinArrowsAreBlackOnTheLightFace)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(16, 20, kBlank);
    m_xp->OnDrawSpinButtons(canvas.pdc(), CRect(0, 0, 16, 20), 0, FALSE, NULL);
    for (const CRect& half : {CRect(0, 0, 16, 10), CRect(0, 10, 16, 20)})
    {
        // The exact shape of the arrow is left open: one pure black pixel anywhere in the half is
        // enough, and both loops stop at the first one.
        bool bBlack = false;
        for (int y = half.top; y < half.bottom && !bBlack; y++)
            for (int x = half.left; x < half.right && !bBlack; x++)
                bBlack = canvas.Color(x, y) == RGB(0, 0, 0);
        EXPECT_TRUE(bBlack) << "half from y " << half.top;
    }
}

// The same brush fills the left half off glass and the right half on glass. The colours must
// agree, and only the top byte of the raw pixel tells the two ways of filling apart.
TEST_F(OfficeXP, FillBlendedAreaOnAndOffGlass)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(8, 8, kBlank);
    m_xp->FillBlendedArea(canvas.pdc(), CRect(0, 0, 4, 8), &m_xp->BrushHighlight);
    // The glass flag is global and changes how painters write their pixels, so it is on for this
    // one call only.
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    m_xp->FillBlendedArea(canvas.pdc(), CRect(4, 0, 8, 8), &m_xp->BrushHighlight);
    qvtpGlobalData.IsDrawOnGlass = FALSE;
    EXPECT_EQ(canvas.Color(1, 4), m_xp->ColorHighlight);
    EXPECT_EQ(canvas.Color(6, 4), m_xp->ColorHighlight);
    // On glass the top byte is used as alpha, and a fill that left it at zero would show as
    // transparent. Off glass the byte does not matter: the canvas starts with zero there and plain
    // GDI does not make it 0xFF.
    EXPECT_EQ(canvas.At(6, 4) >> 24, 0xFFu) << "opaque on glass";
    EXPECT_NE(canvas.At(1, 4) >> 24, 0xFFu) << "plain GDI off glass";
}

TEST_F(OfficeXP, DisabledPushButtonOnDarkFaceReportsWhiteText)
{
    // A plain Win32 button, created disabled and then attached to the wrapper, so the painter can
    // ask a real window for its state.
    HWND hwnd = ::CreateWindowW(L"BUTTON", L"x", WS_POPUP | WS_DISABLED | BS_PUSHBUTTON, 0, 0, 40, 20, NULL, NULL,
                                NULL, NULL);
    ASSERT_TRUE(hwnd != NULL);
    CQVTPButton button;
    button.Attach(hwnd);
    // The face colour and its brush are separate globals, and changing one does not change the
    // other. Both are set, followed by a refresh, so every source the painter may use agrees on
    // the dark face.
    qvtpGlobalData.ColorBarFace = RGB(60, 60, 70);
    Rebrush(qvtpGlobalData.BrushBarFace, RGB(60, 60, 70));
    m_xp->OnUpdateSystemColors();
    Canvas canvas(40, 20, kBlank);
    // An odd colour nobody paints with, so it is plain whether the call replaced the text colour
    // or left it alone.
    COLORREF clrText = RGB(1, 2, 3);
    // Despite its name this call does more than a focus rectangle: it fills the face, draws the
    // frame and may replace the caller's text colour through the last argument.
    EXPECT_TRUE(m_xp->OnDrawPushButtonFocusRect(canvas.pdc(), CRect(0, 0, 40, 20), &button, clrText));
    EXPECT_EQ(clrText, RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(20, 10), RGB(60, 60, 70));
    EXPECT_EQ(canvas.Color(0, 10), pinned::BarShadow) << "disabled frame";
    // The second half covers the ordinary case, an enabled button on the light grey face. The
    // shared colour and brush go back to grey together.
    button.EnableWindow(TRUE);
    qvtpGlobalData.ColorBarFace = chain::Grey192;
    Rebrush(qvtpGlobalData.BrushBarFace, chain::Grey192);
    // The first call turned this white, so it is set again before the second call.
    clrText = RGB(1, 2, 3);
    m_xp->OnDrawPushButtonFocusRect(canvas.pdc(), CRect(0, 0, 40, 20), &button, clrText);
    EXPECT_EQ(clrText, RGB(1, 2, 3)) << "a light face keeps the caller's text colour";
    EXPECT_EQ(canvas.Color(0, 10), pinned::BarDkShadow) << "normal frame";
    // Detached first, since the wrapper's destructor would otherwise destroy the window as well.
    button.Detach();
    ::DestroyWindow(hwnd);
}

// The first two flags say whether the box is in the first and the last row of its group, and they
// decide which horizontal edges are drawn. Boxes stacked in a column thus share one outer frame
// without lines between the rows.
TEST_F(OfficeXP, PaletteBoxFrames)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(12, 12, kBlank);
    // Single row: first and last at once, a full 0xC5C5C5 frame around the box.
    m_xp->OnDrawRibbonColorPaletteBox(canvas.pdc(), NULL, NULL, RGB(255, 0, 0), CRect(0, 0, 12, 12), TRUE, TRUE,
                                      FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.Color(1, 0), RGB(197, 197, 197));
    EXPECT_EQ(canvas.Color(1, 11), RGB(197, 197, 197));
    EXPECT_EQ(canvas.Color(6, 6), RGB(255, 0, 0));
    // A middle row: only the side edges.
    canvas.Fill(kBlank);
    m_xp->OnDrawRibbonColorPaletteBox(canvas.pdc(), NULL, NULL, RGB(255, 0, 0), CRect(0, 0, 12, 12), FALSE, FALSE,
                                      FALSE, FALSE, FALSE);
    // The side edge lies at x 1, one pixel inside the box, so the probes for the grey frame are
    // taken in that column.
    EXPECT_EQ(canvas.Color(1, 6), RGB(197, 197, 197));
    // With neither the first nor the last flag set, the colour itself reaches the top row, where
    // the single-row box had its edge.
    EXPECT_EQ(canvas.Color(6, 0), RGB(255, 0, 0));
    // Checked and highlighted: the alternate border is unset here, the item border frames it.
    canvas.Fill(kBlank);
    m_xp->OnDrawRibbonColorPaletteBox(canvas.pdc(), NULL, NULL, RGB(255, 0, 0), CRect(0, 0, 12, 12), TRUE, TRUE,
                                      TRUE, TRUE, FALSE);
    EXPECT_EQ(canvas.Color(0, 6), m_xp->ColorMenuItemBorder);
    // The highlight lies between the item border on the outside and the colour, so (1, 1) shows it
    // and not red.
    EXPECT_EQ(canvas.Color(1, 1), m_xp->ColorHighlight);
}

// The flag is the sort direction: ascending points up, descending down.
TEST_F(OfficeXP, GridSortArrowPointsTheSortDirection)
{
    // The middle column is painted from y 1 to y 8 in both directions and proves only that an
    // arrow is there. The corners give the direction: they stay blank beside the tip, at the top
    // for ascending and at the bottom for descending.
    m_xp->OnUpdateSystemColors();
    Canvas up(10, 10, kBlank);
    m_xp->OnDrawGridSortArrow(NULL, up.pdc(), CRect(0, 0, 10, 10), TRUE);
    EXPECT_EQ(up.Color(5, 8), pinned::BarShadow);
    EXPECT_EQ(up.Color(5, 1), pinned::BarShadow);
    EXPECT_EQ(up.Color(1, 1), kBlankColor);
    EXPECT_EQ(up.Color(8, 2), kBlankColor);
    Canvas down(10, 10, kBlank);
    m_xp->OnDrawGridSortArrow(NULL, down.pdc(), CRect(0, 0, 10, 10), FALSE);
    EXPECT_EQ(down.Color(5, 1), pinned::BarShadow);
    EXPECT_EQ(down.Color(5, 8), pinned::BarShadow);
    EXPECT_EQ(down.Color(1, 8), kBlankColor);
    EXPECT_EQ(down.Color(8, 8), kBlankColor);
}

TEST_F(OfficeXP, BasicModeElementFillsFallBackToTheBase)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(8, 8, kBlank);
    m_xp->OnFillElementArea(canvas.pdc(), CRect(0, 0, 8, 8));
    EXPECT_EQ(canvas.Color(4, 4), RGB(246, 246, 246)) << "full colour: the menu light";
    // The depth changes without another refresh, so the painter must look at it when it paints,
    // and not only when the colours are derived.
    qvtpGlobalData.BitsPerPixel = 8;
    // The base theme paints the expected picture itself, so the test holds whatever colour the
    // base uses for element areas.
    CQVTPVisualManager root(TRUE);
    Canvas expected(8, 8, kBlank);
    root.OnFillElementArea(expected.pdc(), CRect(0, 0, 8, 8));
    // The canvas still holds the menu light from the first fill, so the fallback really has to
    // repaint it to match the base.
    m_xp->OnFillElementArea(canvas.pdc(), CRect(0, 0, 8, 8));
    EXPECT_EQ(canvas.Color(4, 4), expected.Color(4, 4));
}

// The fill and the edge follow the bar's own colour if it has one. Without it the fill is the
// system's tooltip background and the edge is the bar shadow.
TEST_F(OfficeXP, MessageBarBackground)
{
    m_xp->OnUpdateSystemColors();
    CQVTPCaptionBar bar;
    Canvas canvas(20, 10, kBlank);
    m_xp->OnFillCaptionBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10));
    // This value is asked from the system at run time and is not one of the pinned colours.
    EXPECT_EQ(canvas.Color(10, 5), ::GetSysColor(COLOR_INFOBK)) << "no colour of its own: the tooltip background";
    EXPECT_EQ(canvas.Color(0, 5), pinned::BarShadow);
    bar.m_clrBarBackground = RGB(200, 100, 50);
    m_xp->OnFillCaptionBarBackground(canvas.pdc(), &bar, CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.Color(10, 5), RGB(200, 100, 50));
    // Each channel is scaled separately: 200, 100 and 50 at 80 % give 160, 80 and 40.
    EXPECT_EQ(canvas.Color(0, 5), RGB(160, 80, 40)) << "its own colour at 80 %";
}

TEST_F(OfficeXP, TasksAsLinksAndSeparators)
{
    // Blue for hot and green for normal text, set before the refresh: two pure colours that cannot
    // be mistaken for each other when pixels are counted.
    qvtpGlobalData.ColorHotLight = RGB(0, 0, 255);
    qvtpGlobalData.ColorWindowText = RGB(0, 128, 0);
    m_xp->OnUpdateSystemColors();
    CQVTPTask task;
    // Wide letters with many strokes, so that some pixels come out in the pure text colour and not
    // merely in blended edge shades.
    task.m_strName = _T("WWWW");
    task.m_uiCommandID = 100;
    task.m_rect = CRect(0, 0, 60, 20);
    // Counts the pixels of exactly one colour over the whole canvas, so the checks do not depend
    // on where the text is placed.
    auto count = [](const Canvas& c, COLORREF clr) {
        int n = 0;
        for (int y = 0; y < c.height(); y++)
            for (int x = 0; x < c.width(); x++)
                n += c.Color(x, y) == clr;
        return n;
    };
    Canvas hot(60, 20, kBlank);
    m_xp->OnDrawTask(hot.pdc(), &task, NULL, TRUE);
    EXPECT_GT(count(hot, RGB(0, 0, 255)), 0) << "hot link in the hot text colour";
    Canvas normal(60, 20, kBlank);
    m_xp->OnDrawTask(normal.pdc(), &task, NULL, FALSE);
    EXPECT_EQ(count(normal, RGB(0, 0, 255)), 0);
    EXPECT_GT(count(normal, RGB(0, 128, 0)), 0) << "not hot: the window text colour";
    task.m_bEnabled = FALSE;
    Canvas disabled(60, 20, kBlank);
    // Still painted with the hot flag on: being disabled has to win over being hot.
    m_xp->OnDrawTask(disabled.pdc(), &task, NULL, TRUE);
    EXPECT_GT(count(disabled, pinned::GrayText), 0);
    EXPECT_EQ(count(disabled, RGB(0, 0, 255)), 0) << "disabled links are not hot";

    // The task keeps its name and stays disabled. The separator flag alone turns it into a line,
    // and the pixel at y 5 shows that nothing but the line is painted there.
    task.m_bIsSeparator = TRUE;
    Canvas sep(60, 20, kBlank);
    m_xp->OnDrawTask(sep.pdc(), &task, NULL, FALSE);
    LOGPEN lp;
    // The expected colour is read back from the pen itself, so the check follows whatever the pen
    // holds.
    qvtpGlobalData.PenBarShadow.GetLogPen(&lp);
    EXPECT_EQ(sep.Color(30, 10), lp.lopnColor) << "the separator across the middle, in the bar-shadow pen";
    EXPECT_EQ(sep.Color(30, 5), kBlankColor);
}

TEST_F(OfficeXP, MenuShadowLeavesTheOpeningButtonUncovered)
{
    m_xp->OnUpdateSystemColors();
    Canvas canvas(60, 60, 0xFFFFFFFF);
    CRect rectMenu(10, 10, 40, 40);
    // With the menu ending at x 40 and a depth of 4, the right shadow covers x 40 to 43. The
    // button spans y 20 to 30, so (41, 25) lies under both, while (41, 35) is shadow below the
    // button.
    CRect rectButton(38, 20, 50, 30); // the button beside the menu, inside the right shadow
    m_xp->OnDrawMenuShadow(canvas.pdc(), rectMenu, rectButton, 4, 100, 50, NULL, NULL, FALSE);
    EXPECT_EQ(canvas.Color(41, 25), RGB(255, 255, 255)) << "the button area is restored";
    const COLORREF shadow = canvas.Color(41, 35);
    EXPECT_LT(GetRValue(shadow), 255) << "the shadow elsewhere on the right side";
    // An empty rectangle stands for no button. The same pixel (41, 25) must then be shaded, which
    // shows that the white above came from the button and not from a gap in the shadow.
    CRect rectNone(0, 0, 0, 0);
    Canvas plain(60, 60, 0xFFFFFFFF);
    m_xp->OnDrawMenuShadow(plain.pdc(), rectMenu, rectNone, 4, 100, 50, NULL, NULL, FALSE);
    EXPECT_LT(GetRValue(plain.Color(41, 25)), 255) << "without a button the whole side is shaded";
}

// Follows one button through its whole cycle with the same rectangle and state 2 throughout: open
// and joined to its menu, the menu's side of the joint, the two switches that suppress the joint,
// and closed again.
TEST_F(OfficeXP, DroppedMenuButtonJoinsItsMenu)
{
    m_xp->OnUpdateSystemColors();
    DroppedMenuButton dropped;
    ASSERT_TRUE(dropped.Open());
    CQVTPToolbarMenuButton& button = dropped.button;
    CQVTPPopupMenu& menu = dropped.menu;

    // Twice the size of the button, so the part that grows out of its 20-pixel rectangle can be
    // seen. Four pixels down from 20 make row 23 the last, and there the frame closes.
    Canvas canvas(40, 40, 0xFFFFFFFF);
    m_xp->OnFillButtonInterior(canvas.pdc(), &button, CRect(0, 0, 20, 20), 2);
    m_xp->OnDrawButtonBorder(canvas.pdc(), &button, CRect(0, 0, 20, 20), 2);
    EXPECT_EQ(canvas.Color(10, 10), m_xp->ColorBarBackground) << "the face of the open menu's bar";
    EXPECT_EQ(canvas.Color(0, 10), m_xp->ColorMenuBorder) << "framed like the menu";
    EXPECT_EQ(canvas.Color(10, 23), m_xp->ColorMenuBorder) << "extended 4 pixels towards the menu";
    EXPECT_EQ(canvas.Color(0, 22), m_xp->ColorMenuBorder);
    EXPECT_LT(GetRValue(canvas.Color(21, 12)), 255) << "the menu shadow beside the button";

    // The menu's top border is overpainted where the button joins it.
    Canvas border(100, 100, 0xFFFFFFFF);
    m_xp->OnDrawMenuBorder(border.pdc(), &menu, CRect(0, 0, 100, 100));
    EXPECT_EQ(border.Color(10, 0), m_xp->ColorBarBackground) << "the joint under the button";
    EXPECT_EQ(border.Color(1, 0), m_xp->ColorBarBackground);
    // The button covers x 0 to 19, so the joint runs from 1 to 18. The pixels left at both ends
    // let the side lines of the button's frame meet the menu's border.
    EXPECT_EQ(border.Color(19, 0), m_xp->ColorMenuBorder) << "the joint stops one pixel inside the button";
    EXPECT_EQ(border.Color(50, 0), m_xp->ColorMenuBorder);
    // A static shared by all toolbars, so it is on for this one call only.
    CQVTPToolBar::Statics().CustomizeMode = TRUE;
    // Painted over the same canvas: the border has to cover the joint of the previous call for the
    // check to pass.
    m_xp->OnDrawMenuBorder(border.pdc(), &menu, CRect(0, 0, 100, 100));
    CQVTPToolBar::Statics().CustomizeMode = FALSE;
    EXPECT_EQ(border.Color(10, 0), m_xp->ColorMenuBorder) << "no joint while the toolbars are customized";
    // A member of this theme object, which is deleted at the end of the test, so it is not
    // switched back.
    m_xp->ConnectMenuToParent = FALSE;
    m_xp->OnDrawMenuBorder(border.pdc(), &menu, CRect(0, 0, 100, 100));
    EXPECT_EQ(border.Color(10, 0), m_xp->ColorMenuBorder) << "no joint when switched off";

    // Closing the menu is the only change before the next drawing: same button, same state, yet
    // the ordinary item border and no extension.
    dropped.Close();
    // Closed again: an ordinary hot button.
    Canvas closed(40, 40, 0xFFFFFFFF);
    m_xp->OnDrawButtonBorder(closed.pdc(), &button, CRect(0, 0, 20, 20), 2);
    EXPECT_EQ(closed.Color(0, 10), m_xp->ColorMenuItemBorder);
    EXPECT_EQ(closed.Color(10, 23), RGB(255, 255, 255));
}

// The gutter width is the menu bar's own and depends on the running theme, not on the theme that
// paints. With the XP margin of 3 the same sum would be 16 + 2 x 3 + 2 = 24, so a width of 22 here
// shows which theme was asked.
TEST_F(OfficeXP, MenuGutterByTheMenusFlags)
{
    m_xp->OnUpdateSystemColors();
    // The running theme here is the base look (image margin 2): a 16-pixel image column is
    // 16 + 2 x 2 + 2 = 22 pixels wide.
    ASSERT_EQ(CQVTPVisualManager::GetInstance()->GetMenuImageMargin(), 2);
    struct
    {
        const char* name;
        BOOL noGutter, fullHeight;
        int width;
        bool topRow;
    } cases[] = {
        {"gutter", FALSE, FALSE, 22, false},
        {"full-height gutter", FALSE, TRUE, 22, true},
        {"no gutter", TRUE, FALSE, 0, false},
    };
    for (const auto& c : cases)
    {
        CQVTPPopupMenuBar bar;
        bar.m_bNoImageGutter = c.noGutter;
        // Normally the column leaves the top row light, and with this flag it reaches row 0 as
        // well.
        bar.m_bFullHeightGutter = c.fullHeight;
        EXPECT_EQ(bar.GetGutterWidth(), c.width) << c.name;
        Canvas canvas(60, 30, kBlank);
        m_xp->OnFillBarBackground(canvas.pdc(), &bar, CRect(0, 0, 60, 30), CRect(0, 0, 0, 0), FALSE);
        const COLORREF column = m_xp->ColorBarBackground, light = m_xp->ColorMenuLight;
        EXPECT_EQ(canvas.Color(5, 15), c.width > 0 ? column : light) << c.name;
        if (c.width > 0)
        {
            // The last column pixel and the first one after it pin the painted width to the value
            // GetGutterWidth reports.
            EXPECT_EQ(canvas.Color(c.width - 1, 15), column) << c.name;
            EXPECT_EQ(canvas.Color(c.width, 15), light) << c.name;
            EXPECT_EQ(canvas.Color(5, 0), c.topRow ? column : light) << c.name;
        }
    }
}

// Having an open menu is not enough for a joint: the menu must also lie across from the button.
// The chevron is known only in its bar's client coordinates, so the test needs real windows at
// known screen positions.
TEST_F(OfficeXP, DroppedChevronJoinsOnlyAMenuAcrossFromIt)
{
    m_xp->OnUpdateSystemColors();
    // A horizontal bar at screen (100, 100) with its chevron at client (180, 0, 200, 20),
    // i.e. screen x 280 to 300; its menu opens below.
    CQVTPBaseControlBar bar;
    bar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 120), NULL,
                             0));
    CCustomizeButton chevron;
    chevron.m_pWndParent = &bar;
    chevron.m_rect = CRect(180, 0, 200, 20);
    CQVTPPopupMenu menu;
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(150, 120, 300, 220), NULL,
                              0));
    // These two links make the chevron count as the button of an open menu: the menu names it as
    // its parent, and the static names the menu as the active one.
    menu.m_pParentBtn = &chevron;
    CQVTPPopupMenu::m_pActivePopupMenu = &menu;
    struct
    {
        const char* name;
        CRect menuRect;
        bool joined;
    } cases[] = {
        {"menu under the chevron", CRect(150, 120, 300, 220), true},
        {"menu off to the left", CRect(0, 120, 120, 220), false},
    };
    for (const auto& c : cases)
    {
        // The first place spans screen x 150 to 300 and covers the chevron's 280 to 300. The
        // second ends at 120 and has no column in common with it.
        menu.SetWindowPos(NULL, c.menuRect.left, c.menuRect.top, c.menuRect.Width(), c.menuRect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
        // The open menu's face, grown 4 pixels down towards the menu when joined.
        Canvas canvas(220, 40, 0xFFFFFFFF);
        m_xp->OnFillButtonInterior(canvas.pdc(), &chevron, chevron.m_rect, 2);
        EXPECT_EQ(canvas.Color(190, 10), m_xp->ColorBarBackground) << c.name;
        // The chevron ends at y 20, so row 21 is reached only by the extension. The face pixel
        // above it has the open look in both cases, since the menu is open either way.
        EXPECT_EQ(canvas.Color(190, 21) == m_xp->ColorBarBackground, c.joined) << c.name;
    }
    // Both links are undone before the windows are destroyed, so neither the static nor the menu
    // keeps pointing at this test's local objects.
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    menu.m_pParentBtn = NULL;
    menu.DestroyWindow();
    bar.DestroyWindow();
}

// Each kind of bar is probed at two places. Equal colours at x 5 and x 50 also prove that no image
// column was painted, which matters for the popups that share the menu light.
TEST_F(OfficeXP, BarBackgroundByKindOfBar)
{
    m_xp->OnUpdateSystemColors();
    // Grey 192 face, white window: bar background 201, menu light 246 (hand-computed above);
    // the plain bar face is the pinned grey 192.
    const COLORREF barBackground = RGB(201, 201, 201), menuLight = RGB(246, 246, 246);
    CQVTPToolBar toolbar;
    CQVTPMenuBar menuBar;
    CList<COLORREF, COLORREF> noDocColors;
    CArray<COLORREF, COLORREF> colors;
    colors.Add(RGB(255, 0, 0));
    CQVTPColorBar colorPopup(colors, RGB(255, 0, 0), _T("Automatic"), _T("More colours..."), NULL, noDocColors, 5, 0,
                             0, (COLORREF)-1, 1, NULL);
    // Built from the popup above, yet painted like a toolbar: a torn-off colour bar no longer
    // counts as a popup.
    CQVTPColorBar colorTearOff(colorPopup, 2);
    CQVTPCalculator calculator;
    CQVTPCalendarBar calendar;
    CQVTPOutlookBarPane outlookPage, ownOutlookPage;
    // The flag hands the page back to the base look, so the two otherwise equal pages come out in
    // different colours.
    ownOutlookPage.m_bOwnBackground = TRUE;
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        COLORREF colour; // at x 5 (inside a menu's image column) and x 50
    } cases[] = {
        {"toolbar", &toolbar, barBackground},
        {"menu bar: the plain bar face", &menuBar, qvtpGlobalData.ColorBarFace},
        {"colour picker popup: light, no image column", &colorPopup, menuLight},
        {"colour bar torn off: like a toolbar", &colorTearOff, barBackground},
        {"calculator: the plain bar face", &calculator, qvtpGlobalData.ColorBarFace},
        {"calendar popup: light, no image column", &calendar, menuLight},
        {"outlook page", &outlookPage, barBackground},
        {"outlook page painting its own: the base's page colour", &ownOutlookPage, pinned::BtnShadow},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(60, 30, kBlank);
        m_xp->OnFillBarBackground(canvas.pdc(), c.bar, CRect(0, 0, 60, 30), CRect(0, 0, 0, 0), FALSE);
        EXPECT_EQ(canvas.Color(5, 15), c.colour) << c.name;
        EXPECT_EQ(canvas.Color(50, 15), c.colour) << c.name;
    }

    // The auto-hide bar takes the tab background: a grey face 191 lightened half way to white
    // (191 + (255 - 191) / 2 = 223), still grey.
    qvtpGlobalData.ColorBarFace = RGB(191, 191, 191);
    // The tab background is derived during the refresh, so the new face has no effect on it before
    // this call.
    m_xp->OnUpdateSystemColors();
    CQVTPAutoHideDockBar autoHide;
    Canvas canvas(60, 30, kBlank);
    m_xp->OnFillBarBackground(canvas.pdc(), &autoHide, CRect(0, 0, 60, 30), CRect(0, 0, 0, 0), FALSE);
    EXPECT_EQ(canvas.Color(30, 15), RGB(223, 223, 223));
}

// On an outlook page a button keeps the bar text colour in every enabled state, whereas a command
// button that is checked and hot switches to the selection text. The last row is the counterpart
// that shows the difference comes from the kind of button.
TEST_F(OfficeXP, OutlookPageButtonsWriteInTheBarText)
{
    m_xp->OnUpdateSystemColors();
    CQVTPOutlookButton outlook;
    CQVTPToolbarButton command;
    struct
    {
        const char* name;
        CQVTPToolbarButton* button;
        UINT style;
        int state;
        COLORREF text;
    } cases[] = {
        {"outlook, checked and hot", &outlook, CQVTPToolbarButton::StyleChecked, 2, pinned::BarText},
        {"outlook, pressed and hot", &outlook, CQVTPToolbarButton::StylePressed, 2, pinned::BarText},
        {"outlook, hot", &outlook, 0, 2, pinned::BarText},
        {"outlook, disabled", &outlook, CQVTPToolbarButton::StyleDisabled, 0, pinned::GrayText},
        {"command, checked and hot: the selection text", &command, CQVTPToolbarButton::StyleChecked, 2, pinned::TextHilite},
    };
    for (const auto& c : cases)
    {
        // Several rows share one button object, so the whole style is assigned, not added to, and
        // no flag carries over from the row before.
        c.button->m_nStyle = c.style;
        EXPECT_EQ(m_xp->GetToolbarButtonTextColor(c.button, c.state), c.text) << c.name;
    }
}
