// The Office 2003 painters the VS looks inherit: the chevron gradient bar, themed status and
// header parts, browse buttons, tab-strip button frames, separator tasks, element frames,
// the colour scale, ribbon panel captions and separators. Colours are the theme's fields as
// the look names them; themed parts are checked by the class, part and state they ask for.
#include "chain_fixture.h"

#include "QVTPAutoHideButton.h"
#include "QVTPBaseControlBar.h"
#include "QVTPCalculator.h"
#include "QVTPCalendar.h"
#include "QVTPCaptionBar.h"
#include "QVTPDockBar.h"
#include "QVTPStatusBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPTasksPane.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPCustomizeButton.h"
#include "QVTPPopupMenu.h"
#include "QVTPEdit.h"
#include "QVTPHeaderCtrl.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPDrawManager.h"
#include "QVTPVisualManager2003.h"
#include "canvas.h"
#include "fake_uxtheme.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
const DWORD kBlank = 0xFFFF00FF;
const COLORREF kBlankColor = RGB(255, 0, 255);

bool Near(COLORREF a, COLORREF b, int tol)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

class Office2003Parts : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        fakeux::Install();
        fakeux::S().draws.clear();
    }
    void TearDown() override
    {
        fakeux::Remove();
        ChainTest::TearDown();
    }
};
} // namespace

TEST_F(Office2003Parts, ThemedStatusAndHeaderParts)
{
    CQVTPVisualManager2003 theme(TRUE);
    struct
    {
        const char* name;
        std::function<void(CDC*)> paint;
        const wchar_t* cls;
        int part, state;
    } cases[] = {
        {"size box", [&](CDC* dc) { theme.OnDrawStatusBarSizeBox(dc, NULL, CRect(0, 0, 12, 12)); }, L"SCROLLBAR", 10,
         1},
        {"size box, right to left",
         [&](CDC* dc) {
             qvtpGlobalData.IsRightToLeft = TRUE;
             theme.OnDrawStatusBarSizeBox(dc, NULL, CRect(0, 0, 12, 12));
             qvtpGlobalData.IsRightToLeft = FALSE;
         },
         L"SCROLLBAR", 10, 2},
        {"header, normal",
         [&](CDC* dc) {
             CRect r(0, 0, 30, 12);
             theme.OnDrawHeaderCtrlBorder(NULL, dc, r, FALSE, FALSE);
         },
         L"HEADER", 1, 1},
        {"header, hot",
         [&](CDC* dc) {
             CRect r(0, 0, 30, 12);
             theme.OnDrawHeaderCtrlBorder(NULL, dc, r, FALSE, TRUE);
         },
         L"HEADER", 1, 2},
        {"header, pressed",
         [&](CDC* dc) {
             CRect r(0, 0, 30, 12);
             theme.OnDrawHeaderCtrlBorder(NULL, dc, r, TRUE, TRUE);
         },
         L"HEADER", 1, 3},
    };
    for (const auto& c : cases)
    {
        fakeux::S().draws.clear();
        Canvas canvas(40, 20, kBlank);
        c.paint(canvas.pdc());
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].cls, c.cls) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].part, c.part) << c.name;
        EXPECT_EQ(fakeux::S().draws[0].state, c.state) << c.name;
    }

    // Without the HEADER class a header-less border takes the Office look.
    fakeux::S().refuse = L"HEADER";
    CQVTPVisualManager2003 plain(TRUE);
    Canvas canvas(40, 20, kBlank);
    CRect r(0, 0, 30, 12);
    plain.OnDrawHeaderCtrlBorder(NULL, canvas.pdc(), r, FALSE, FALSE);
    EXPECT_EQ(canvas.Color(10, 5), plain.ColorBarBackground);
    EXPECT_EQ(canvas.Color(0, 5), qvtpGlobalData.ColorBarShadow);
    plain.OnDrawHeaderCtrlBorder(NULL, canvas.pdc(), r, FALSE, TRUE);
    EXPECT_EQ(canvas.Color(0, 5), plain.ColorMenuItemBorder) << "hot: framed in the item border";
}

TEST_F(Office2003Parts, ChevronGradientBar)
{
    CQVTPVisualManager2003 theme(TRUE);
    // A horizontal bar's chevron: light at the top, dark at the bottom, the corner at the
    // start of the bar bevelled.
    Canvas canvas(14, 40, kBlank);
    theme.FillGradientBar(canvas.pdc(), CRect(0, 0, 14, 40), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.Color(0, 0), kBlankColor) << "bevelled corner";
    EXPECT_EQ(canvas.Color(1, 1), kBlankColor);
    EXPECT_TRUE(Near(canvas.Color(10, 0), theme.ColorCustomizeButtonGradientLight, 3));
    EXPECT_TRUE(Near(canvas.Color(10, 39), theme.ColorCustomizeButtonGradientDark, 3));

    // A vertical bar's chevron: dark at the left, light at the right; hot in the highlight.
    Canvas vert(40, 14, kBlank);
    theme.FillGradientBar(vert.pdc(), CRect(0, 0, 40, 14), FALSE, TRUE, FALSE, FALSE);
    EXPECT_EQ(vert.Color(0, 0), kBlankColor);
    EXPECT_TRUE(Near(vert.Color(0, 10), theme.ColorHighlightGradientDark, 3));
    EXPECT_TRUE(Near(vert.Color(39, 10), theme.ColorHighlightGradientLight, 3));

    // The hidden-buttons and customize marks: black glyphs with a white shadow.
    Canvas marks(14, 40, kBlank);
    theme.FillGradientBar(marks.pdc(), CRect(0, 0, 14, 40), TRUE, FALSE, TRUE, TRUE);
    int nBlack = 0, nWhite = 0;
    for (int x = 0; x < 14; x++)
        for (int y = 0; y < 40; y++)
        {
            nBlack += marks.Color(x, y) == RGB(0, 0, 0);
            nWhite += marks.Color(x, y) == RGB(255, 255, 255);
        }
    EXPECT_GT(nBlack, 4);
    EXPECT_GT(nWhite, 4);
}

TEST_F(Office2003Parts, BrowseButtonByState)
{
    CQVTPVisualManager2003 theme(TRUE);
    // The button grows one pixel right and down and one up: (0, -1, 21, 13) of (0, 0, 20, 12).
    struct
    {
        const char* name;
        int state;
        COLORREF fill, frame;
    } cases[] = {
        {"pressed", 1, (COLORREF)-1, theme.ColorMenuItemBorder},
        {"hot", 2, (COLORREF)-1, theme.ColorMenuItemBorder},
        {"normal", 0, (COLORREF)-1, (COLORREF)-1},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(30, 20, kBlank);
        COLORREF text = 0;
        CRect rect(0, 2, 20, 14);
        EXPECT_TRUE(theme.OnDrawBrowseButton(canvas.pdc(), rect, NULL, c.state, text)) << c.name;
        EXPECT_NE(canvas.Color(20, 8), kBlankColor) << c.name << ": one pixel wider";
        EXPECT_NE(canvas.Color(10, 1), kBlankColor) << c.name << ": one pixel higher";
        EXPECT_EQ(canvas.Color(21, 8), kBlankColor) << c.name;
        if (c.frame != (COLORREF)-1)
            EXPECT_EQ(canvas.Color(0, 8), c.frame) << c.name;
        else
            EXPECT_TRUE(Near(canvas.Color(10, 14), theme.ColorToolBarGradientDark, 8)) << c.name;
    }
}

TEST_F(Office2003Parts, FramesOfTabButtonsElementsAndColourScales)
{
    CQVTPVisualManager2003 theme(TRUE);
    const COLORREF item = theme.ColorMenuItemBorder;
    struct
    {
        const char* name;
        UINT state;
        COLORREF frame;
    } tabButtons[] = {{"pushed", 1, item}, {"hot", 2, item}, {"quiet", 0, kBlankColor}};
    for (const auto& c : tabButtons)
    {
        Canvas canvas(20, 20, kBlank);
        CRect rect(2, 2, 18, 18);
        EXPECT_TRUE(theme.OnDrawTabsButtonFrame(canvas.pdc(), rect, NULL, c.state)) << c.name;
        EXPECT_EQ(canvas.Color(2, 10), c.frame) << c.name;
        Canvas border(20, 20, kBlank);
        CRect rect2(2, 2, 18, 18);
        theme.OnDrawTabsButtonBorder(border.pdc(), rect2, NULL, c.state, NULL);
        EXPECT_EQ(border.Color(17, 10), c.frame) << c.name;
    }

    Canvas frames(20, 20, kBlank);
    theme.OnDrawElementDoubleFrame(frames.pdc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(frames.Color(0, 10), item) << "one frame only";
    EXPECT_EQ(frames.Color(1, 10), kBlankColor);

    Canvas scale(20, 20, kBlank);
    EXPECT_TRUE(theme.OnDrawGridColorScale(NULL, scale.pdc(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(scale.Color(0, 10), theme.ColorHighlightGradientDark);
    EXPECT_EQ(scale.Color(1, 10), theme.ColorHighlightGradientDark) << "two nested frames";
    EXPECT_EQ(scale.Color(2, 10), kBlankColor);

    // Without a button the element is neither hot nor pressed: the toolbar gradient.
    Canvas element(20, 30, kBlank);
    EXPECT_EQ(theme.OnFillElementByState(element.pdc(), CRect(0, 0, 20, 30), NULL), qvtpGlobalData.ColorBarText);
    EXPECT_TRUE(Near(element.Color(10, 0), theme.ColorToolBarGradientLight, 3));
    EXPECT_TRUE(Near(element.Color(10, 29), theme.ColorToolBarGradientDark, 3));
}

TEST_F(Office2003Parts, SeparatorTasksRibbonCaptionsAndSeparators)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPTask task;
    task.m_bIsSeparator = TRUE;
    task.m_rect = CRect(0, 0, 30, 10);
    Canvas canvas(30, 10, kBlank);
    theme.OnDrawTask(canvas.pdc(), &task, NULL, FALSE, FALSE);
    EXPECT_EQ(canvas.Color(15, 5), theme.ColorSeparator) << "the separator line at the middle";
    EXPECT_EQ(canvas.Color(15, 4), kBlankColor);

    struct
    {
        const char* name;
        BOOL hot;
        int percent;
    } captions[] = {{"normal", FALSE, 100}, {"hot", TRUE, 108}};
    for (const auto& c : captions)
    {
        CQVTPRibbonPanel panel;
        panel.m_bIsHighlighted = c.hot;
        Canvas caption(20, 10, kBlank);
        EXPECT_EQ(theme.OnFillRibbonPanelCaption(caption.pdc(), &panel, CRect(0, 0, 20, 10)),
                  qvtpGlobalData.ColorBarText);
        EXPECT_EQ(caption.Color(10, 5), CQVTPDrawManager::ScaleColor(theme.ColorBarGradientDark, c.percent)) << c.name;
    }

    // The ribbon separator: the dark line at the centre, the light one right of it, one
    // pixel lower at both ends.
    Canvas sep(10, 20, kBlank);
    theme.OnDrawRibbonSeparator(sep.pdc(), NULL, CRect(0, 0, 10, 20));
    EXPECT_EQ(sep.Color(5, 0), theme.ColorSeparator);
    EXPECT_EQ(sep.Color(5, 19), kBlankColor);
    EXPECT_EQ(sep.Color(6, 0), kBlankColor);
    EXPECT_EQ(sep.Color(6, 19), qvtpGlobalData.ColorBarHilite);
}

TEST_F(Office2003Parts, BarBordersOnlyInBasicMode)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPBaseControlBar bar;
    bar.m_dwBarStyle |= 0xF00; // borders on all four sides
    Canvas canvas(30, 20, kBlank);
    CRect rect(0, 0, 30, 20);
    theme.OnDrawBarBorder(canvas.pdc(), &bar, rect);
    EXPECT_EQ(canvas.Color(0, 10), kBlankColor) << "a themed bar's gradient carries its edges";
    EXPECT_EQ(rect, CRect(0, 0, 30, 20));
    qvtpGlobalData.BitsPerPixel = 8;
    theme.OnDrawBarBorder(canvas.pdc(), &bar, rect);
    EXPECT_EQ(canvas.Color(0, 10), qvtpGlobalData.ColorBarFace) << "basic mode: the Office XP border lines";
    EXPECT_EQ(rect, CRect(1, 1, 29, 19));
}

TEST_F(Office2003Parts, TaskGroupCaptions)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPTasksGroup group;
    group.m_rect = CRect(0, 0, 100, 22);
    struct
    {
        const char* name;
        BOOL special;
        COLORREF left, right;
    } cases[] = {
        {"normal", FALSE, theme.ColorTaskPaneGroupCaptionLeft, theme.ColorTaskPaneGroupCaptionRight},
        {"special", TRUE, theme.ColorTaskPaneGroupCaptionSpecLeft, theme.ColorTaskPaneGroupCaptionSpecRight},
    };
    for (const auto& c : cases)
    {
        group.m_bIsSpecial = c.special;
        Canvas canvas(110, 30, kBlank);
        theme.OnDrawTasksGroupCaption(canvas.pdc(), &group, FALSE, FALSE, FALSE);
        EXPECT_EQ(canvas.Color(0, 0), kBlankColor) << c.name << ": the rounded corner";
        EXPECT_EQ(canvas.Color(1, 1), kBlankColor) << c.name;
        EXPECT_TRUE(Near(canvas.Color(0, 15), c.left, 3)) << c.name;
        EXPECT_TRUE(Near(canvas.Color(99, 15), c.right, 3)) << c.name;
    }

    // A collapsible group under the mouse: the button framed light at the top-left.
    group.m_strName = _T("Group");
    group.m_bIsSpecial = FALSE;
    Canvas hot(110, 30, kBlank);
    theme.OnDrawTasksGroupCaption(hot.pdc(), &group, TRUE, FALSE, TRUE);
    const CSize glyph = CQVTPMenuGlyphs::Size();
    const int nHorz = theme.TasksGroupCaptionHorzOffset;
    const int left = 100 - glyph.cx - nHorz - 1, top = (22 - glyph.cy) / 2 - 1;
    EXPECT_EQ(hot.Color(left, top + 2), qvtpGlobalData.ColorBarWindow);
    EXPECT_EQ(hot.Color(left + glyph.cx + 1, top + 2), qvtpGlobalData.ColorBarShadow);
}

TEST_F(Office2003Parts, RibbonCategoryTabs)
{
    CQVTPVisualManager2003 theme(TRUE);
    const COLORREF face = qvtpGlobalData.ColorBarFace;
    struct
    {
        const char* name;
        BOOL active, hot;
        COLORREF bottom, top; // kBlankColor: nothing painted
    } cases[] = {
        {"active", TRUE, FALSE, face, CQVTPDrawManager::ScaleColor(face, 120)},
        {"active and hot", TRUE, TRUE, face, theme.ColorHighlightGradientLight},
        {"hot", FALSE, TRUE, theme.ColorHighlightGradientDark, theme.ColorHighlightGradientLight},
        {"neither", FALSE, FALSE, kBlankColor, kBlankColor},
    };
    for (const auto& c : cases)
    {
        CQVTPRibbonTab tab;
        tab.m_rect = CRect(0, 0, 60, 40);
        tab.m_bIsHighlighted = c.hot;
        Canvas canvas(70, 45, kBlank);
        EXPECT_EQ(theme.OnDrawRibbonCategoryTab(canvas.pdc(), &tab, c.active), qvtpGlobalData.ColorBarText);
        if (c.bottom == kBlankColor)
        {
            EXPECT_EQ(canvas.Color(30, 20), kBlankColor) << c.name;
            continue;
        }
        // The outline: the tab's top moved down by 3, the corners bevelled by a pixel.
        EXPECT_EQ(canvas.Color(30, 3), qvtpGlobalData.ColorBarShadow) << c.name;
        EXPECT_EQ(canvas.Color(1, 3), kBlankColor) << c.name << ": bevelled corner";
        EXPECT_EQ(canvas.Color(30, 2), kBlankColor) << c.name;
        EXPECT_TRUE(Near(canvas.Color(30, 38), c.bottom, 10)) << c.name;
        EXPECT_TRUE(Near(canvas.Color(30, 5), c.top, 10)) << c.name;
        if (c.active && c.hot)
        {
            EXPECT_EQ(canvas.Color(30, 4), theme.ColorHighlightGradientDark) << c.name << ": the inner outline";
        }
    }

    // A context category's caption: its colour at the bottom to the bar face at the top.
    CQVTPRibbonCategory category;
    category.m_nColorIndex = 1;
    category.m_Caption.m_rect = CRect(0, 0, 40, 30);
    Canvas caption(45, 35, kBlank);
    EXPECT_EQ(theme.OnDrawRibbonContextCategory(caption.pdc(), &category), qvtpGlobalData.ColorBarText);
    EXPECT_TRUE(Near(caption.Color(20, 29), theme.GetRibbonContextCategoryColor(1), 6));
    EXPECT_TRUE(Near(caption.Color(20, 0), face, 6));
    category.m_nColorIndex = 0;
    Canvas none(45, 35, kBlank);
    theme.OnDrawRibbonContextCategory(none.pdc(), &category);
    EXPECT_EQ(none.Color(20, 15), kBlankColor) << "no context colour, nothing";
}

// A toolbar with the row height and button size its layout would give.
struct SizedToolBar : public CQVTPToolBar
{
    int m_nRowHeight = 0;
    CSize m_sizeButton = CSize(0, 0);
    int GetRowHeight() const override { return m_nRowHeight; }
    CSize GetButtonSize() const override { return m_sizeButton; }
};

TEST_F(Office2003Parts, ToolbarGripperSpansTheButtons)
{
    CQVTPVisualManager2003 theme(TRUE);
    theme.DrawGripperShadow = FALSE;
    // A horizontal toolbar's gripper strip (the last 4 columns of (0, 0, 8, 40)): 40 pixels
    // give 9 dots from row 4; in a 40-pixel row of 24-pixel buttons the strip is 24 long:
    // 5 dots from row 8 + 2.
    SizedToolBar toolbar;
    toolbar.m_sizeButton = CSize(24, 24);
    struct
    {
        const char* name;
        int rowHeight, dots, firstRow;
    } cases[] = {{"row of the buttons' height", 24, 9, 2}, {"taller row", 40, 5, 10}};
    for (const auto& c : cases)
    {
        toolbar.m_nRowHeight = c.rowHeight;
        Canvas canvas(8, 40, kBlank);
        theme.OnDrawBarGripper(canvas.pdc(), CRect(0, 0, 8, 40), TRUE, &toolbar);
        int nDots = 0, nFirst = -1;
        for (int y = 0; y < 40; y++)
            if (canvas.Color(5, y) == theme.ColorGripperDot && (y == 0 || canvas.Color(5, y - 1) != theme.ColorGripperDot))
            {
                nDots++;
                if (nFirst < 0)
                    nFirst = y;
            }
        EXPECT_EQ(nDots, c.dots) << c.name;
        EXPECT_EQ(nFirst, c.firstRow) << c.name;
    }
}

TEST_F(Office2003Parts, BarBackgroundsByKind)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPCaptionBar caption, coloured, message;
    coloured.m_clrBarBackground = RGB(100, 60, 20);
    message.m_bIsMessageBarMode = TRUE;
    CQVTPToolBar horizontal, vertical;
    horizontal.m_dwBarStyle = CBRS_ALIGN_TOP;
    vertical.m_dwBarStyle = CBRS_ALIGN_LEFT;
    CQVTPBaseControlBar pane;
    struct
    {
        const char* name;
        CQVTPBaseControlBar* bar;
        POINT a, b;
        COLORREF atA, atB;
        int tol;
    } cases[] = {
        {"caption bar", &caption, {20, 0}, {20, 39}, theme.ColorCaptionBarGradientLight, theme.ColorCaptionBarGradientDark, 6},
        {"caption bar, own colour", &coloured, {20, 0}, {20, 39}, CQVTPDrawManager::ScaleColor(RGB(100, 60, 20), 150),
         RGB(100, 60, 20), 6},
        {"message bar", &message, {0, 20}, {39, 20}, theme.ColorBarGradientDark, theme.ColorBarGradientLight, 6},
        {"horizontal toolbar", &horizontal, {20, 0}, {20, 39}, theme.ColorToolBarGradientLight, theme.ColorToolBarGradientDark, 6},
        {"vertical toolbar", &vertical, {0, 20}, {39, 20}, theme.ColorToolBarGradientVertLight, theme.ColorToolBarGradientVertDark, 6},
        // Panes stretch their gradient over the virtual screen: a 40-pixel piece stays dark.
        {"pane", &pane, {0, 20}, {39, 20}, theme.ColorBarGradientDark, theme.ColorBarGradientDark, 6},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(40, 40, kBlank);
        theme.OnFillBarBackground(canvas.pdc(), c.bar, CRect(0, 0, 40, 40), CRect(0, 0, 0, 0));
        EXPECT_TRUE(Near(canvas.Color(c.a.x, c.a.y), c.atA, c.tol)) << c.name << std::hex << " " << canvas.Color(c.a.x, c.a.y);
        EXPECT_TRUE(Near(canvas.Color(c.b.x, c.b.y), c.atB, c.tol)) << c.name << std::hex << " " << canvas.Color(c.b.x, c.b.y);
    }

    // A status bar with the STATUS class: the theme's part 0.
    CQVTPStatusBar status;
    fakeux::S().draws.clear();
    Canvas canvas(40, 40, kBlank);
    theme.OnFillBarBackground(canvas.pdc(), &status, CRect(0, 0, 40, 20), CRect(0, 0, 0, 0));
    ASSERT_EQ(fakeux::S().draws.size(), 1u);
    EXPECT_EQ(fakeux::S().draws[0].cls, L"STATUS");
    EXPECT_EQ(fakeux::S().draws[0].part, 0);

    // The caller's clip region survives the fill.
    Canvas clipped(40, 40, kBlank);
    clipped.pdc()->IntersectClipRect(0, 0, 20, 40);
    theme.OnFillBarBackground(clipped.pdc(), &pane, CRect(0, 0, 40, 40), CRect(0, 0, 40, 40));
    EXPECT_EQ(clipped.Color(30, 20), kBlankColor);
    clipped.pdc()->FillSolidRect(CRect(0, 0, 40, 40), RGB(1, 2, 3));
    EXPECT_EQ(clipped.Color(30, 20), kBlankColor) << "still clipped after the call";
}

TEST_F(Office2003Parts, DockedToolbarFrameOverItsDockBar)
{
    CQVTPVisualManager2003 theme(TRUE);
    // A dock bar window with a toolbar docked at (10, 5) in it; neither is shown.
    CQVTPBaseControlBar dock;
    ASSERT_TRUE(dock.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 200, 40), NULL, 0));
    CQVTPToolBar toolbar;
    toolbar.m_dwBarStyle = CBRS_ALIGN_TOP;
    ASSERT_TRUE(toolbar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(10, 5, 110, 35), &dock, 1));
    CQVTPDockBar dockBar;
    toolbar.SetParentDockBar(&dockBar);

    Canvas canvas(100, 30, kBlank);
    theme.OnFillBarBackground(canvas.pdc(), &toolbar, CRect(0, 0, 100, 30), CRect(0, 0, 0, 0), TRUE);
    // The top-left corner shows the dock bar (a pane's gradient, dark at this end of the screen).
    ASSERT_FALSE(Near(theme.ColorBarGradientDark, theme.ColorToolBarGradientLight, 8)) << "colours to tell apart";
    EXPECT_TRUE(Near(canvas.Color(0, 0), theme.ColorBarGradientDark, 4)) << std::hex << canvas.Color(0, 0);
    EXPECT_TRUE(Near(canvas.Color(50, 2), theme.ColorToolBarGradientLight, 8)) << "the toolbar's own gradient";
    EXPECT_EQ(canvas.Color(50, 29), theme.ColorToolBarBottomLine) << "the bottom line";
    EXPECT_NE(canvas.Color(1, 29), theme.ColorToolBarBottomLine) << "the line starts 2 pixels in";

    // Outside the non-client pass (or undocked) the plain toolbar gradient, no line.
    Canvas plain(100, 30, kBlank);
    theme.OnFillBarBackground(plain.pdc(), &toolbar, CRect(0, 0, 100, 30), CRect(0, 0, 0, 0), FALSE);
    EXPECT_NE(plain.Color(50, 29), theme.ColorToolBarBottomLine);
    EXPECT_TRUE(Near(plain.Color(0, 2), theme.ColorToolBarGradientLight, 8));

    toolbar.SetParentDockBar(NULL);
    toolbar.DestroyWindow();
    dock.DestroyWindow();
}

namespace
{
// A bordered toolbar docked at (10, 5) in a dock bar window (neither shown): window 100 x 30,
// client 98 x 28 one pixel in; the chevron ends the client area, 14 pixels wide.
// A toolbar whose hot button the test names.
struct HotButtonToolBar : CQVTPToolBar
{
    CQVTPToolbarButton* hot = NULL;
    CQVTPToolbarButton* GetHighlightedButton() const override { return hot; }
};

struct DockedToolbarWithChevron
{
    CQVTPBaseControlBar dock;
    HotButtonToolBar toolbar;
    CQVTPDockBar dockBar;
    CCustomizeButton chevron;
    explicit DockedToolbarWithChevron(int iCustomizeCmd = 0) : chevron(iCustomizeCmd, _T("Customize")) {}
    bool Create()
    {
        if (!dock.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 200, 40), NULL, 0))
            return false;
        toolbar.m_dwBarStyle = CBRS_ALIGN_TOP | CBRS_ORIENT_HORZ;
        toolbar.SetBorders(0, 0, 0, 0); // only the window border around the client area
        if (!toolbar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_BORDER, CRect(10, 5, 110, 35), &dock, 1))
            return false;
        toolbar.SetParentDockBar(&dockBar);
        chevron.m_pWndParent = &toolbar;
        chevron.m_rect = CRect(84, 0, 98, 28);
        toolbar.m_pCustomizeBtn = &chevron;
        return true;
    }
    ~DockedToolbarWithChevron()
    {
        toolbar.SetParentDockBar(NULL);
        toolbar.DestroyWindow();
        dock.DestroyWindow();
    }
};

int CountColour(Canvas& c, CRect r, COLORREF clr)
{
    int n = 0;
    for (int x = r.left; x < r.right; x++)
        for (int y = r.top; y < r.bottom; y++)
            n += c.Color(x, y) == clr;
    return n;
}
} // namespace

TEST_F(Office2003Parts, ChevronInTheDockedToolbarsFrame)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_FALSE(Near(theme.ColorCustomizeButtonGradientDark, theme.ColorHighlightGradientDark, 12));
    ASSERT_FALSE(Near(theme.ColorCustomizeButtonGradientLight, theme.ColorToolBarGradientLight, 12));
    DockedToolbarWithChevron bar;
    ASSERT_TRUE(bar.Create());
    CQVTPToolbarButton other;

    // The window DC: the chevron's client (84, 0, 98, 28) lies at (85, 1, 99, 29) and runs on
    // to the window's right edge; its gradient is light at the top, dark at the bottom.
    struct
    {
        const char* name;
        CQVTPToolbarButton* hot;
        UINT style;
        BOOL hidden;
        bool painted, highlighted;
    } cases[] = {
        {"plain", NULL, 0, FALSE, true, false},
        {"hot", &bar.chevron, 0, FALSE, true, true},
        {"another button hot", &other, 0, FALSE, true, false},
        {"pressed", NULL, 0x20000, FALSE, true, true},
        {"checked", NULL, 0x10000, FALSE, true, true},
        {"pushed off the bar", NULL, 0, TRUE, false, false},
    };
    for (const auto& c : cases)
    {
        bar.toolbar.hot = c.hot;
        bar.chevron.m_nStyle = c.style;
        bar.chevron.m_bIsHidden = c.hidden;
        bar.chevron.SetExtraSize(0, 0);
        Canvas canvas(100, 30, kBlank);
        theme.OnFillBarBackground(canvas.pdc(), &bar.toolbar, CRect(0, 0, 100, 30), CRect(0, 0, 0, 0), TRUE);
        // The bottom line stops where the chevron starts (100 - 14).
        EXPECT_EQ(canvas.Color(50, 29), theme.ColorToolBarBottomLine) << c.name;
        EXPECT_EQ(canvas.Color(85, 29), theme.ColorToolBarBottomLine) << c.name;
        EXPECT_NE(canvas.Color(86, 29), theme.ColorToolBarBottomLine) << c.name;
        const COLORREF top = canvas.Color(97, 1), bottom = canvas.Color(97, 28);
        if (!c.painted)
        {
            EXPECT_TRUE(Near(top, theme.ColorToolBarGradientLight, 12)) << c.name << " the bar's own gradient";
            EXPECT_EQ(bar.chevron.GetExtraSize(), CSize(0, 0)) << c.name;
            continue;
        }
        EXPECT_EQ(bar.chevron.GetExtraSize(), CSize(2, 0)) << c.name << ": the border across the bar";
        const COLORREF light = c.highlighted ? theme.ColorHighlightGradientLight : theme.ColorCustomizeButtonGradientLight;
        const COLORREF dark = c.highlighted ? theme.ColorHighlightGradientDark : theme.ColorCustomizeButtonGradientDark;
        EXPECT_TRUE(Near(top, light, 10)) << c.name << std::hex << " " << top;
        EXPECT_TRUE(Near(bottom, dark, 10)) << c.name << std::hex << " " << bottom << " " << dark;
        EXPECT_TRUE(Near(canvas.Color(99, 15), canvas.Color(97, 15), 0)) << c.name << ": on to the window edge";
        EXPECT_EQ(CountColour(canvas, CRect(85, 1, 100, 29), RGB(0, 0, 0)), 0) << c.name << ": no marks";
    }

    // Hidden buttons put their mark at the chevron's bottom, the customize command at its top.
    CQVTPToolbarButton hiddenButton;
    for (int withHidden = 0; withHidden < 2; withHidden++)
        for (int customizeCmd : {0, 100})
        {
            DockedToolbarWithChevron marked(customizeCmd);
            ASSERT_TRUE(marked.Create());
            if (withHidden)
                marked.chevron.GetInvisibleButtons().AddTail(&hiddenButton);
            Canvas marks(100, 30, kBlank);
            theme.OnFillBarBackground(marks.pdc(), &marked.toolbar, CRect(0, 0, 100, 30), CRect(0, 0, 0, 0), TRUE);
            EXPECT_EQ(CountColour(marks, CRect(85, 15, 100, 29), RGB(0, 0, 0)) > 0, withHidden == 1) << customizeCmd;
            EXPECT_EQ(CountColour(marks, CRect(85, 1, 100, 15), RGB(0, 0, 0)) > 0, customizeCmd != 0) << withHidden;
            marked.chevron.GetInvisibleButtons().RemoveAll();
        }
    bar.chevron.m_bIsHidden = FALSE;

    // Outside the non-client pass the chevron is the button's own to paint.
    Canvas client(100, 30, kBlank);
    theme.OnFillBarBackground(client.pdc(), &bar.toolbar, CRect(0, 0, 98, 28), CRect(0, 0, 0, 0), FALSE);
    EXPECT_TRUE(Near(client.Color(95, 2), theme.ColorToolBarGradientLight, 12));
}

TEST_F(Office2003Parts, ChevronAsAButtonRunsOnOverTheBorder)
{
    CQVTPVisualManager2003 theme(TRUE);
    DockedToolbarWithChevron bar;
    ASSERT_TRUE(bar.Create());
    bar.chevron.SetExtraSize(2, 0);
    // Client coordinates: the window's right edge is at 99; the extra size widens by 2 more
    // on both sides: (82, -2 .. 101, 28).
    Canvas canvas(110, 30, kBlank);
    theme.OnFillButtonInterior(canvas.pdc(), &bar.chevron, bar.chevron.m_rect, CQVTPVisualManager::ButtonsIsRegular);
    EXPECT_EQ(canvas.Color(81, 15), kBlankColor);
    EXPECT_NE(canvas.Color(82, 15), kBlankColor);
    EXPECT_NE(canvas.Color(100, 15), kBlankColor);
    EXPECT_EQ(canvas.Color(101, 15), kBlankColor);
    EXPECT_TRUE(Near(canvas.Color(95, 27), theme.ColorCustomizeButtonGradientDark, 10));
    EXPECT_FALSE(bar.chevron.m_bIsPipeStyle) << "painted by the theme";

    Canvas hot(110, 30, kBlank);
    theme.OnFillButtonInterior(hot.pdc(), &bar.chevron, bar.chevron.m_rect, CQVTPVisualManager::ButtonsIsHighlighted);
    EXPECT_TRUE(Near(hot.Color(95, 27), theme.ColorHighlightGradientDark, 10));

    // No border of its own; a chevron pushed off the bar is an ordinary button again.
    Canvas border(110, 30, kBlank);
    theme.OnDrawButtonBorder(border.pdc(), &bar.chevron, bar.chevron.m_rect, CQVTPVisualManager::ButtonsIsHighlighted);
    EXPECT_EQ(CountColour(border, CRect(0, 0, 110, 30), kBlankColor), 110 * 30);
    bar.chevron.m_bIsHidden = TRUE;
    theme.OnDrawButtonBorder(border.pdc(), &bar.chevron, bar.chevron.m_rect, CQVTPVisualManager::ButtonsIsHighlighted);
    EXPECT_LT(CountColour(border, CRect(0, 0, 110, 30), kBlankColor), 110 * 30);
}

TEST_F(Office2003Parts, ChevronMenuHasNoJoint)
{
    CQVTPVisualManager2003 theme(TRUE);
    // A bar at (100, 100) with the button at its client (0, 0, 20, 20); the menu opens below.
    CWnd toolbar;
    ASSERT_TRUE(toolbar.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 100, 200, 120),
                                 NULL, 0));
    CQVTPPopupMenu menu;
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP | WS_VISIBLE, CRect(100, 120, 200, 220),
                              NULL, 0));
    // A popup sizes itself to its items when it is made: put it back below the button.
    menu.SetWindowPos(NULL, 100, 120, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CQVTPToolbarMenuButton plain;
    CCustomizeButton chevron;
    for (CQVTPToolbarMenuButton* p : {(CQVTPToolbarMenuButton*)&plain, (CQVTPToolbarMenuButton*)&chevron})
    {
        p->m_pWndParent = &toolbar;
        p->m_rect = CRect(0, 0, 20, 20);
    }
    CQVTPPopupMenu::m_pActivePopupMenu = &menu;
    struct
    {
        CQVTPToolbarMenuButton* button;
        bool joint;
    } cases[] = {{&plain, true}, {&chevron, false}};
    for (const auto& c : cases)
    {
        menu.m_pParentBtn = c.button;
        Canvas border(100, 100, 0xFFFFFFFF);
        theme.OnDrawMenuBorder(border.pdc(), &menu, CRect(0, 0, 100, 100));
        EXPECT_EQ(border.Color(10, 0) != theme.ColorMenuBorder, c.joint) << c.joint;
        EXPECT_EQ(border.Color(50, 0), theme.ColorMenuBorder);
        EXPECT_TRUE(theme.ConnectMenuToParent) << "the option comes back";
    }
    CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    menu.m_pParentBtn = NULL;
    menu.DestroyWindow();
    toolbar.DestroyWindow();
}

TEST_F(Office2003Parts, RibbonButtonsGroupFramedWhenItsButtonsAre)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPRibbonButton bordered, plain;
    bordered.m_bHasBorder = TRUE;
    CQVTPRibbonButtonsGroup group;
    CQVTPRibbonQuickAccessToolbar quickAccess;
    struct
    {
        const char* name;
        CQVTPRibbonButtonsGroup* group;
        CQVTPRibbonButton* first;
        bool framed;
    } cases[] = {
        {"bordered buttons", &group, &bordered, true},
        {"plain buttons", &group, &plain, false},
        {"no buttons", &group, NULL, false},
        {"quick access toolbar", &quickAccess, &bordered, false},
    };
    for (const auto& c : cases)
    {
        c.group->m_rect = CRect(0, 0, 40, 20);
        c.group->m_arButtons.RemoveAll();
        if (c.first != NULL)
            c.group->m_arButtons.Add(c.first);
        Canvas canvas(50, 30, kBlank);
        EXPECT_EQ(theme.GetRibbonButtonsGroupTextColor(canvas.pdc(), c.group), (COLORREF)-1) << c.name;
        // A rounded frame around (1, 1, 39, 19): its sides at x = 1 and y = 1, corners cut.
        EXPECT_EQ(canvas.Color(1, 10) == theme.ColorToolBarGradientDark, c.framed) << c.name;
        EXPECT_EQ(canvas.Color(20, 1) == theme.ColorToolBarGradientDark, c.framed) << c.name;
        EXPECT_EQ(canvas.Color(20, 10), kBlankColor) << c.name << ": hollow";
        EXPECT_EQ(canvas.Color(0, 10), kBlankColor) << c.name;
    }
    group.m_arButtons.RemoveAll();
    quickAccess.m_arButtons.RemoveAll();
}

TEST_F(Office2003Parts, DockedToolbarGradientGrowsByItsBorderWidths)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_FALSE(Near(theme.ColorToolBarGradientDark, theme.ColorToolBarGradientLight, 40));
    CQVTPToolBar toolbar;
    toolbar.m_dwBarStyle = CBRS_ALIGN_TOP;
    CQVTPDockBar dockBar;
    toolbar.SetParentDockBar(&dockBar);
    // Top to bottom light to dark over the client rectangle; with 20-pixel borders above and
    // below, the client's last row sits a third of the way before the dark end.
    toolbar.SetBorders(0, 0, 0, 0);
    Canvas plain(40, 30, kBlank);
    theme.OnFillBarBackground(plain.pdc(), &toolbar, CRect(0, 0, 40, 30), CRect(0, 0, 0, 0), FALSE);
    EXPECT_TRUE(Near(plain.Color(20, 29), theme.ColorToolBarGradientDark, 8));
    toolbar.SetBorders(0, 20, 0, 20);
    Canvas grown(40, 30, kBlank);
    theme.OnFillBarBackground(grown.pdc(), &toolbar, CRect(0, 0, 40, 30), CRect(0, 0, 0, 0), FALSE);
    EXPECT_FALSE(Near(grown.Color(20, 29), theme.ColorToolBarGradientDark, 8)) << std::hex << grown.Color(20, 29);
    EXPECT_NE(grown.Color(20, 29), kBlankColor) << "still filled only inside the clip";
    // Undocked: no growth.
    toolbar.SetParentDockBar(NULL);
    Canvas floating(40, 30, kBlank);
    theme.OnFillBarBackground(floating.pdc(), &toolbar, CRect(0, 0, 40, 30), CRect(0, 0, 0, 0), FALSE);
    EXPECT_TRUE(Near(floating.Color(20, 29), theme.ColorToolBarGradientDark, 8));
}

TEST_F(Office2003Parts, BrowseButtonOfAnEditOutsideTheThemeLook)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPEdit edit;
    struct
    {
        int state, themeState;
    } cases[] = {{1, 3}, {2, 2}, {0, 1}};
    for (const auto& c : cases)
    {
        edit.m_bVisualManagerStyle = FALSE;
        fakeux::S().draws.clear();
        Canvas canvas(30, 20, kBlank);
        COLORREF text = 0;
        EXPECT_TRUE(theme.OnDrawBrowseButton(canvas.pdc(), CRect(0, 2, 20, 14), &edit, c.state, text));
        ASSERT_EQ(fakeux::S().draws.size(), 1u) << c.state;
        EXPECT_EQ(fakeux::S().draws[0].cls, std::wstring(L"BUTTON"));
        EXPECT_EQ(fakeux::S().draws[0].part, 1);
        EXPECT_EQ(fakeux::S().draws[0].state, c.themeState);
        EXPECT_EQ(CRect(fakeux::S().draws[0].rect), CRect(0, 2, 20, 14)) << "not grown";
        // In the theme's look the edit keeps the Office button.
        edit.m_bVisualManagerStyle = TRUE;
        fakeux::S().draws.clear();
        theme.OnDrawBrowseButton(canvas.pdc(), CRect(0, 2, 20, 14), &edit, c.state, text);
        EXPECT_TRUE(fakeux::S().draws.empty());
    }
}

TEST_F(Office2003Parts, HeaderAndTabButtonLooksWithoutTheirThemes)
{
    fakeux::S().refuse = L"HEADER";
    CQVTPVisualManager2003 theme(TRUE);
    // A header asking for the owner-drawn look takes the Office look, another the base's.
    CQVTPHeaderCtrl header;
    CRect r(0, 0, 30, 12);
    Canvas base(40, 20, kBlank);
    theme.OnDrawHeaderCtrlBorder(&header, base.pdc(), r, FALSE, TRUE);
    EXPECT_NE(base.Color(0, 5), theme.ColorMenuItemBorder);
    header.m_bOwnerDrawLook = TRUE;
    Canvas office(40, 20, kBlank);
    theme.OnDrawHeaderCtrlBorder(&header, office.pdc(), r, FALSE, TRUE);
    EXPECT_EQ(office.Color(0, 5), theme.ColorMenuItemBorder);
    EXPECT_NE(office.Color(10, 5), kBlankColor);

    // Tab-window buttons: pressed takes the checked highlight (also when hot), hot alone the
    // highlight, neither nothing. The references are the blended fills of those brushes.
    Canvas hotRef(20, 20, kBlank), checkedRef(20, 20, kBlank);
    theme.FillBlendedArea(hotRef.pdc(), CRect(0, 0, 20, 20), &theme.BrushHighlight);
    theme.FillBlendedArea(checkedRef.pdc(), CRect(0, 0, 20, 20), &theme.BrushHighlightChecked);
    ASSERT_NE(hotRef.Color(10, 10), checkedRef.Color(10, 10));
    struct
    {
        int hot, pressed;
        COLORREF fill;
    } cases[] = {{0, -1, hotRef.Color(10, 10)},
                 {-1, 0, checkedRef.Color(10, 10)},
                 {0, 0, checkedRef.Color(10, 10)},
                 {-1, -1, kBlankColor}};
    for (const auto& c : cases)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_iHighlighted = c.hot;
        tabs.m_iPressed = c.pressed;
        Canvas canvas(20, 20, kBlank);
        EXPECT_TRUE(theme.OnDrawTabBorderTheme(canvas.pdc(), CRect(0, 0, 20, 20), &tabs));
        EXPECT_EQ(canvas.Color(10, 10), c.fill) << c.hot << "," << c.pressed;
    }
}

TEST_F(Office2003Parts, ToolBoxGroupCaption)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPTasksPane pane;
    pane.m_bToolBoxLook = TRUE;
    CQVTPTasksGroup group;
    group.m_pPane = &pane;
    group.m_rect = CRect(0, 0, 100, 20);
    // Deflated by 1 and one more off the bottom: (1, 1, 99, 18); the gradient from
    // Scale(dark, 120) at the top to Scale(dark, 105) at the bottom; the line under it at
    // y = 18 from 2 to 97 in Scale(dark, 120).
    const COLORREF top = CQVTPDrawManager::ScaleColor(theme.ColorToolBarGradientDark, 120);
    const COLORREF bottom = CQVTPDrawManager::ScaleColor(theme.ColorToolBarGradientDark, 105);
    Canvas canvas(110, 30, kBlank);
    theme.OnDrawTasksGroupCaption(canvas.pdc(), &group, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.Color(0, 10), kBlankColor);
    EXPECT_TRUE(Near(canvas.Color(90, 1), top, 3));
    EXPECT_TRUE(Near(canvas.Color(90, 17), bottom, 3));
    EXPECT_EQ(canvas.Color(50, 18), top) << "the line under it";
    EXPECT_EQ(canvas.Color(1, 18), kBlankColor);
    EXPECT_EQ(canvas.Color(50, 19), kBlankColor);

    // With the expand button: a 9-pixel box at x = 7 (left + 6 of the deflated caption).
    Canvas box(110, 30, kBlank);
    theme.OnDrawTasksGroupCaption(box.pdc(), &group, FALSE, FALSE, TRUE);
    int nBoxPixels = 0;
    for (int x = 7; x < 16; x++)
        for (int y = 1; y < 18; y++)
            nBoxPixels += !Near(box.Color(x, y), canvas.Color(x, y), 2);
    EXPECT_GT(nBoxPixels, 8);
}

namespace
{
// A month calendar with week numbers, painted by itself (WM_PRINTCLIENT) under the installed
// theme; March 2024, so no day of it is today's.
struct PaintedCalendar
{
    CWnd parent;
    CQVTPCalendar cal;
    Canvas canvas{300, 260, kBlank};

    bool Paint(BOOL bThemeLook, BOOL bEnabled)
    {
        if (!parent.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 0, 300, 260), NULL, 0))
            return false;
        cal.m_nFirstYear = 2024;
        cal.m_nFirstMonth = 3;
        cal.EnableWeekNumbers(TRUE);
        cal.SetVisualManagerMode(bThemeLook);
        if (!cal.Create(WS_CHILD, CRect(0, 0, 300, 260), &parent, 5))
            return false;
        cal.RecalcLayout(FALSE);
        cal.EnableWindow(bEnabled);
        cal.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.dc().GetSafeHdc(), PRF_CLIENT);
        return true;
    }
    // The week-number column beside the row of 13 March: from the block's left edge to the
    // first day cell of that row.
    CRect WeekCell()
    {
        CRect day, block;
        if (!cal.GetDayRect(COleDateTime(2024, 3, 13, 0, 0, 0), day) || !cal.GetMonthRect(0, block))
            return CRect();
        return CRect(block.left, day.top, block.left + cal.m_nWeekColumnWidth, day.bottom);
    }
    int Count(const CRect& r, COLORREF clr)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                n += canvas.Color(x, y) == clr;
        return n;
    }
    ~PaintedCalendar()
    {
        if (cal.GetSafeHwnd() != NULL)
            cal.DestroyWindow();
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
    }
};
} // namespace

// A calendar in the theme's look: the bar face behind the days, week numbers in the bar text
// and the separator colour for the column's line; greyed week numbers when it is disabled; a
// calendar outside the theme look keeps the window colours.
TEST_F(Office2003Parts, CalendarWeekNumbersInTheThemeLook)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2003));
    CQVTPVisualManager2003* pTheme = DYNAMIC_DOWNCAST(CQVTPVisualManager2003, CQVTPVisualManager::GetInstance());
    ASSERT_NE(pTheme, nullptr);
    const CQVTPGlobalData& g = qvtpGlobalData;
    // The colours must tell the looks apart.
    ASSERT_NE(g.ColorBarFace, g.ColorWindow);
    ASSERT_NE(g.ColorBarText, g.ColorGrayText);
    ASSERT_NE(pTheme->ColorSeparator, g.ColorBtnShadow);

    struct
    {
        const char* name;
        BOOL themeLook, enabled;
        COLORREF fill, week, line;
    } cases[] = {
        {"theme look", TRUE, TRUE, g.ColorBarFace, g.ColorBarText, pTheme->ColorSeparator},
        {"theme look, disabled", TRUE, FALSE, g.ColorBarFace, g.ColorGrayText, g.ColorBtnLight},
        {"own look", FALSE, TRUE, g.ColorWindow, g.ColorGrayText, g.ColorBtnShadow},
    };
    for (const auto& c : cases)
    {
        PaintedCalendar p;
        ASSERT_TRUE(p.Paint(c.themeLook, c.enabled)) << c.name;
        const CRect week = p.WeekCell();
        ASSERT_FALSE(week.IsRectEmpty()) << c.name;
        EXPECT_GT(p.Count(week, c.fill), week.Width() * week.Height() / 3) << c.name << ": behind the number";
        EXPECT_GT(p.Count(week, c.week), 4) << c.name << ": the week number's strokes";
        // The line down the column's right edge, one pixel inside it, the height of the row.
        const CRect line(week.right - 1, week.top, week.right, week.bottom);
        EXPECT_GE(p.Count(line, c.line), week.Height() - 2) << c.name << ": the column's line";
    }
}

// A flat toolbar combo draws its own border around the whole face: its drop button is only a
// gradient (at rest) or a blended fill (hot, dropped), with no frame and no joint line; a combo
// that is not flat keeps both.
TEST_F(Office2003Parts, FlatComboDropButtonHasNoFrameOrJoint)
{
    CQVTPVisualManager2003 theme(TRUE);
    CQVTPToolbarComboBoxButton flat, framed;
    flat.m_bFlat = TRUE;
    framed.m_bFlat = FALSE;
    const CRect r(0, 0, 14, 20);
    struct
    {
        const char* name;
        BOOL dropped, hot;
        COLORREF edge; // the framed combo's left column
    } cases[] = {
        {"at rest", FALSE, FALSE, qvtpGlobalData.ColorBarWindow},
        {"hot", FALSE, TRUE, theme.ColorMenuItemBorder},
        {"dropped", TRUE, FALSE, theme.ColorMenuItemBorder},
    };
    for (const auto& c : cases)
    {
        Canvas withFrame(20, 24, kBlank), withoutFrame(20, 24, kBlank), reference(20, 24, kBlank);
        theme.OnDrawComboDropButton(withFrame.pdc(), r, FALSE, c.dropped, c.hot, &framed);
        theme.OnDrawComboDropButton(withoutFrame.pdc(), r, FALSE, c.dropped, c.hot, &flat);
        // The face alone, as the flat combo must show it.
        if (c.dropped || c.hot)
            theme.FillBlendedArea(reference.pdc(), r, c.dropped ? &theme.BrushHighlightPressed : &theme.BrushHighlight);
        else
            CQVTPDrawManager(reference.dc()).FillLinearGradient(r, theme.ColorToolBarGradientDark,
                                                                theme.ColorToolBarGradientLight, TRUE);
        EXPECT_EQ(withFrame.Color(0, 10), c.edge) << c.name;
        EXPECT_EQ(withoutFrame.Color(0, 10), reference.Color(0, 10)) << c.name << ": no line at the left";
        EXPECT_EQ(withoutFrame.Color(6, 1), reference.Color(6, 1)) << c.name << ": no frame at the top";
        EXPECT_EQ(withoutFrame.Color(13, 18), reference.Color(13, 18)) << c.name << ": no frame at the right";
        ASSERT_NE(reference.Color(0, 10), c.edge) << c.name << ": the face differs from the frame";
    }
}

// Auto-hide buttons: the slid-out pane's button in the highlight gradient, the others in the
// bar gradient; the first colour at the bottom of a button on a top or bottom strip, at the
// left of one on a side strip.
TEST_F(Office2003Parts, AutoHideButtonBackgroundByPaneAndSide)
{
    qvtpGlobalData.IsVistaPlus = TRUE; // the fixed blue accents: a highlight gradient with two ends
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_NE(theme.ColorHighlightGradientLight, theme.ColorHighlightGradientDark);
    ASSERT_NE(theme.ColorBarGradientLight, theme.ColorBarGradientDark);
    struct
    {
        const char* name;
        DWORD alignment;
        BOOL active;
        COLORREF first, second;
    } cases[] = {
        {"top strip, idle", 0x2000, FALSE, theme.ColorBarGradientLight, theme.ColorBarGradientDark},
        {"top strip, slid out", 0x2000, TRUE, theme.ColorHighlightGradientLight, theme.ColorHighlightGradientDark},
        {"left strip, idle", 0x1000, FALSE, theme.ColorBarGradientLight, theme.ColorBarGradientDark},
        {"right strip, slid out", 0x4000, TRUE, theme.ColorHighlightGradientLight,
         theme.ColorHighlightGradientDark},
    };
    for (const auto& c : cases)
    {
        CQVTPAutoHideButton button;
        button.m_dwAlignment = c.alignment;
        button.m_bActive = c.active;
        Canvas canvas(40, 40, kBlank);
        theme.OnFillAutoHideButtonBackground(canvas.pdc(), CRect(0, 0, 40, 40), &button);
        const bool horz = (c.alignment & 0xA000) != 0;
        const COLORREF atFirst = horz ? canvas.Color(20, 39) : canvas.Color(0, 20);
        const COLORREF atSecond = horz ? canvas.Color(20, 0) : canvas.Color(39, 20);
        EXPECT_TRUE(Near(atFirst, c.first, 4)) << c.name;
        EXPECT_TRUE(Near(atSecond, c.second, 4)) << c.name;
        // The gradient runs across the strip only.
        EXPECT_EQ(horz ? canvas.Color(0, 20) : canvas.Color(20, 0), horz ? canvas.Color(39, 20) : canvas.Color(20, 39))
            << c.name;
    }
}

// A calculator's resting keys: in a dialog the dialog's button colours (highlight over face,
// shadow frame), elsewhere the toolbar gradient framed in its dark end.
TEST_F(Office2003Parts, CalculatorKeysInADialogTakeTheButtonColours)
{
    CQVTPVisualManager2003 theme(TRUE);
    const CQVTPGlobalData& g = qvtpGlobalData;
    struct
    {
        const char* name;
        BOOL inDialog, themeLook;
        COLORREF top, bottom, frame;
    } cases[] = {
        {"in a dialog", TRUE, FALSE, g.ColorBtnHilite, g.ColorBtnFace, g.ColorBtnShadow},
        {"in a dialog, theme look", TRUE, TRUE, theme.ColorToolBarGradientLight, theme.ColorToolBarGradientDark,
         theme.ColorToolBarGradientDark},
        {"on a bar", FALSE, FALSE, theme.ColorToolBarGradientLight, theme.ColorToolBarGradientDark,
         theme.ColorToolBarGradientDark},
    };
    for (const auto& c : cases)
    {
        CQVTPCalculator calculator;
        calculator.m_bIsDlgControl = c.inDialog;
        calculator.m_bVisualManagerStyle = c.themeLook;
        Canvas canvas(30, 30, kBlank);
        EXPECT_TRUE(theme.OnDrawCalculatorButton(canvas.pdc(), CRect(0, 0, 24, 24), NULL, 0, 0, &calculator))
            << c.name;
        EXPECT_EQ(canvas.Color(0, 12), c.frame) << c.name;
        EXPECT_EQ(canvas.Color(23, 12), c.frame) << c.name;
        EXPECT_TRUE(Near(canvas.Color(12, 1), c.top, 8)) << c.name;
        EXPECT_TRUE(Near(canvas.Color(12, 22), c.bottom, 8)) << c.name;
        EXPECT_EQ(canvas.Color(24, 12), kBlankColor) << c.name;
    }
}

// The style-4 tab under the pointer lights up in the menu highlight (solid at the base, 22 %
// lighter channels at the far edge); its neighbour keeps the toolbar gradient.
TEST_F(Office2003Parts, HotStyleFourTabTakesTheMenuHighlight)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_TRUE(theme.UseSchemeColors);
    ASSERT_NE(theme.ColorHighlightMenuItem, theme.ColorToolBarGradientDark);
    CQVTPBaseTabWnd tabs;
    tabs.m_nStyleCode = 4;
    tabs.m_tabs.resize(3);
    tabs.m_nActiveTab = 0;
    tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
    tabs.m_rectTabs = CRect(0, 0, 120, 20);
    tabs.m_iHighlighted = 1;
    struct
    {
        const char* name;
        int tab;
        COLORREF near_, far_;
    } cases[] = {
        {"hot", 1, theme.ColorHighlightMenuItem, CQVTPDrawManager::ScaleChannels(theme.ColorHighlightMenuItem, 1.22, 1.22, 1.22)},
        {"not hot", 2, theme.ColorToolBarGradientDark, theme.ColorToolBarGradientLight},
    };
    for (const auto& c : cases)
    {
        Canvas canvas(130, 22, kBlank);
        theme.OnDrawTab(canvas.pdc(), CRect(10, 0, 80, 20), c.tab, FALSE, &tabs);
        EXPECT_EQ(canvas.Color(50, 17), c.near_) << c.name << ": the half toward the pages";
        EXPECT_EQ(canvas.Color(50, 4), c.far_) << c.name << ": the far half";
    }
}

// The label of a style-4 tab starts after the slant (the tab height) and keeps the tab
// windows' margin (4): off the right edge for tabs on top, after the slant for tabs below (a
// tab below is drawn one pixel higher). It is centred in what is left, 6 pixels in from its
// left. The truth: the same label drawn by the system centred in that hand-computed rectangle.
TEST_F(Office2003Parts, StyleFourTabLabelKeepsTheTabMargin)
{
    CQVTPVisualManager2003 theme(TRUE);
    ASSERT_EQ(CQVTPBaseTabWnd::TabImageMargin, 4);
    const COLORREF kInk = RGB(255, 0, 0);
    struct
    {
        const char* name;
        CQVTPBaseTabWnd::Location location;
        CRect rectLabel; // tab (10, 0, 100, 20): h = 20, strip right 200
    } cases[] = {
        {"on top", CQVTPBaseTabWnd::LOCATION_TOP, CRect(10 + 20 + 6, 0, 100 - 4, 20)},
        {"below", CQVTPBaseTabWnd::LOCATION_BOTTOM, CRect(10 + 20 + 4 + 6, -1, 100, 19)},
    };
    // The bounding box of the label's pixels, as "left,top,right,bottom".
    auto InkBox = [&](const Canvas& canvas) {
        CRect box(canvas.width(), canvas.height(), -1, -1);
        for (int y = 0; y < canvas.height(); y++)
            for (int x = 0; x < canvas.width(); x++)
                if (canvas.Color(x, y) == kInk)
                {
                    box.left = (std::min)(box.left, (LONG)x);
                    box.top = (std::min)(box.top, (LONG)y);
                    box.right = (std::max)(box.right, (LONG)x + 1);
                    box.bottom = (std::max)(box.bottom, (LONG)y + 1);
                }
        return std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
               std::to_string(box.bottom);
    };
    for (const auto& c : cases)
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_nStyleCode = 4;
        tabs.m_tabs.resize(1);
        tabs.m_tabs[0].label = _T("Wxyz");
        tabs.m_tabs[0].clrText = kInk;
        tabs.m_nActiveTab = 0;
        tabs.m_location = c.location;
        tabs.m_rectTabs = CRect(0, 0, 200, 20);
        Canvas canvas(210, 22, kBlank);
        theme.OnDrawTab(canvas.pdc(), CRect(10, 0, 100, 20), 0, TRUE, &tabs);

        Canvas truth(210, 22, kBlank);
        truth.dc().SetBkMode(TRANSPARENT);
        truth.dc().SetTextColor(kInk);
        CRect rectLabel = c.rectLabel;
        truth.dc().DrawText(_T("Wxyz"), rectLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const std::string expected = InkBox(truth);
        ASSERT_EQ(expected.find('-'), std::string::npos) << c.name << ": the system drew no label";
        EXPECT_EQ(InkBox(canvas), expected) << c.name;
    }
}

// A tab strip painted over its parent's background keeps the Office XP tab fills: a coloured
// tab solid in its colour, the active tab's colour area a plain fill; style 8 and the plain
// face for its area.
TEST_F(Office2003Parts, TransparentTabStripKeepsTheFlatFills)
{
    CQVTPVisualManager2003 theme(TRUE);
    const COLORREF C = RGB(60, 120, 180);
    for (BOOL transparent : {FALSE, TRUE})
    {
        CQVTPBaseTabWnd tabs;
        tabs.m_nStyleCode = 4;
        tabs.m_tabs.resize(2);
        tabs.m_tabs[1].clrBack = C;
        tabs.m_nActiveTab = 1;
        tabs.m_location = CQVTPBaseTabWnd::LOCATION_TOP;
        tabs.m_bTransparent = transparent;
        const char* name = transparent ? "transparent" : "opaque";

        Canvas tab(20, 20, kBlank);
        theme.OnFillTab(tab.pdc(), CRect(0, 0, 20, 20), NULL, 1, FALSE, &tabs);
        Canvas area(20, 20, kBlank);
        EXPECT_TRUE(theme.OnFillActiveTabColorArea(area.pdc(), CRect(0, 0, 20, 20), &tabs)) << name;
        Canvas strip(20, 20, kBlank);
        theme.OnEraseTabsArea(strip.pdc(), CRect(0, 0, 20, 20), &tabs);
        if (transparent)
        {
            EXPECT_EQ(tab.Color(10, 0), C) << name;
            EXPECT_EQ(tab.Color(10, 19), C) << name;
            EXPECT_EQ(area.Color(0, 0), C) << name;
            EXPECT_EQ(area.Color(19, 19), C) << name;
            EXPECT_EQ(strip.Color(10, 0), qvtpGlobalData.ColorBtnFace) << name;
            EXPECT_EQ(strip.Color(10, 19), qvtpGlobalData.ColorBtnFace) << name;
        }
        else
        {
            // The gradient to 120 % at the outer (top) edge; the area's 45-degree gradient.
            EXPECT_TRUE(Near(tab.Color(10, 0), CQVTPDrawManager::ScaleColor(C, 120), 4)) << name;
            EXPECT_TRUE(Near(tab.Color(10, 19), C, 4)) << name;
            EXPECT_NE(area.Color(0, 0), area.Color(19, 19)) << name;
            EXPECT_NE(strip.Color(10, 0), strip.Color(10, 19)) << name;
        }
    }
}

// A separator on the ribbon's status bar is the visual style's status pane border, over the
// separator's rectangle grown by 1 across and 5 along the bar; without the STATUS class it
// is the Office XP separator.
TEST_F(Office2003Parts, RibbonStatusBarSeparatorIsTheThemedPaneBorder)
{
    CQVTPRibbonStatusBar bar;
    {
        CQVTPVisualManager2003 theme(TRUE);
        fakeux::S().draws.clear();
        Canvas canvas(20, 40, kBlank);
        theme.OnDrawSeparator(canvas.pdc(), &bar, CRect(8, 10, 12, 30), TRUE);
        ASSERT_EQ(fakeux::S().draws.size(), 1u);
        const fakeux::DrawCall& call = fakeux::S().draws[0];
        EXPECT_EQ(call.cls, L"STATUS");
        EXPECT_EQ(call.part, 1);
        EXPECT_EQ(call.state, 0);
        EXPECT_EQ(CRect(call.rect), CRect(7, 5, 13, 35));
    }
    fakeux::S().refuse = L"STATUS";
    CQVTPVisualManager2003 plain(TRUE);
    fakeux::S().draws.clear();
    Canvas canvas(20, 40, kBlank);
    plain.OnDrawSeparator(canvas.pdc(), &bar, CRect(8, 10, 12, 30), TRUE);
    EXPECT_TRUE(fakeux::S().draws.empty());
}
