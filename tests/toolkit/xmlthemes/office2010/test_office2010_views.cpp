// The Office 2010 look outside the ribbon, part two: the outlook bar's toolbar buttons in the page
// button's pictures, the selection mark of a backstage page's navigator list, planner captions
// and header areas, and the grid's selected rows and colour record.
#include "styles_fixture.h"

#include "QVTPGridColors.h"
#include "QVTPGridCtrl.h"
#include "QVTPListBox.h"
#include "QVTPOutlookBar.h"
#include "QVTPPlannerView.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarButton.h"

namespace {

const COLORREF kBack = RGB(1, 2, 3);
const COLORREF kNone = (COLORREF)-1;

// A list box on a backstage page (the page's dialog sets the flag through its message).
class BackstageListBox : public CQVTPListBox
{
public:
    void SetBackstage(BOOL bSet) { m_bBackstageMode = bSet; }
};

} // namespace

class Office2010ViewsTest : public StylesTest
{
protected:
    static int Code(const wchar_t* name) { return CodeOf(kStyleCodes_office2010, name); }
};

// ---- the outlook bar's toolbar ---------------------------------------------------------------------

// A button of the outlook bar's toolbar: the page button's picture 1 when hot, 4 when hot and
// pressed, 3 when checked (hot or not), in the rectangle less 2 pixels at top and bottom; a
// resting or pressed (not hot) button that is not checked gets nothing.
TEST_F(Office2010ViewsTest, OutlookToolbarButtonsTakeThePageButtonPictures)
{
    CQVTPVisualManager2010* p = Install2010(0);
    ASSERT_GE(p->CtrlOutlookPageButton.GetStateCount(), 5);
    CQVTPOutlookBarToolBar bar;
    const UINT checked = CQVTPToolbarButton::StyleChecked, pressed = CQVTPToolbarButton::StylePressed;
    typedef CQVTPVisualManager V;
    const struct
    {
        const char* name;
        int state;
        UINT style;
        int picture; // -1: nothing
    } rows[] = {
        {"hot", V::ButtonsIsHighlighted, 0, 1},
        {"hot and pressed", V::ButtonsIsHighlighted, pressed, 4},
        {"hot and checked", V::ButtonsIsHighlighted, checked, 3},
        {"hot, checked and pressed", V::ButtonsIsHighlighted, checked | pressed, 3},
        {"checked", V::ButtonsIsRegular, checked, 3},
        {"checked, pressed state", V::ButtonsIsPressed, checked, 3},
        {"resting", V::ButtonsIsRegular, 0, -1},
        {"pressed state, not checked", V::ButtonsIsPressed, pressed, -1},
    };
    const int page = Code(L"OUTLOOK_BTN_PAGE");
    for (const auto& r : rows)
    {
        CQVTPToolbarButton button;
        button.m_pWndParent = &bar;
        button.m_nStyle = r.style;
        Surface s(40, 30);
        p->OnFillButtonInterior(s.DC(), &button, CRect(0, 0, 40, 30), r.state);
        if (r.picture < 0)
        {
            EXPECT_TRUE(s.Bytes() == Surface(40, 30).Bytes()) << r.name;
            continue;
        }
        EXPECT_EQ(CodeIn(s.At(20, 15)), page) << r.name;
        EXPECT_EQ(StateIn(s.At(20, 15)), r.picture) << r.name;
        EXPECT_EQ(s.At(20, 1), kBack) << r.name;
        EXPECT_NE(s.At(20, 2), kBack) << r.name;
        EXPECT_NE(s.At(20, 27), kBack) << r.name;
        EXPECT_EQ(s.At(20, 28), kBack) << r.name;
    }
}

// A button of any other toolbar, or an outlook toolbar button while the style has no page button
// picture, is the Office 2007 look's.
TEST_F(Office2010ViewsTest, OtherToolbarButtonsKeepTheOffice2007Look)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPToolBar plainBar;
    CQVTPOutlookBarToolBar outlookBar;
    for (int pass = 0; pass < 2; pass++)
    {
        CQVTPToolbarButton button;
        button.m_pWndParent = pass == 0 ? (CWnd*)&plainBar : (CWnd*)&outlookBar;
        button.m_nStyle = CQVTPToolbarButton::StyleChecked;
        if (pass == 1)
            p->CtrlOutlookPageButton.CleanUp();
        Surface a(40, 30), b(40, 30);
        p->OnFillButtonInterior(a.DC(), &button, CRect(0, 0, 40, 30), CQVTPVisualManager::ButtonsIsHighlighted);
        p->CQVTPVisualManager2007::OnFillButtonInterior(b.DC(), &button, CRect(0, 0, 40, 30),
                                                        CQVTPVisualManager::ButtonsIsHighlighted);
        EXPECT_TRUE(a.Bytes() == b.Bytes()) << pass;
        EXPECT_NE(CodeIn(a.At(20, 15)), Code(L"OUTLOOK_BTN_PAGE")) << pass;
    }
}

// ---- the backstage page's navigator list -------------------------------------------------------------

// The Office 2007 fill of a selected row, then, only for a selected row of a navigator list on a
// backstage page, the 8 x 16 list icon at the right end, centred in the row less a pixel at top
// and bottom. The text colour is the Office 2007 one.
TEST_F(Office2010ViewsTest, BackstageNavigatorListMarksItsSelectedRow)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const int icon = Code(L"RB_BS_BTN_LIST_ICON");
    const struct
    {
        const char* name;
        BOOL backstage, navigator, selected;
        bool mark;
    } rows[] = {
        {"selected navigator row on a backstage page", TRUE, TRUE, TRUE, true},
        {"not selected", TRUE, TRUE, FALSE, false},
        {"not on a backstage page", FALSE, TRUE, TRUE, false},
        {"no navigator", TRUE, FALSE, TRUE, false},
    };
    // The row (0, 0, 60, 24) less a pixel each end: rows 1-22; the icon at columns 52-59 and rows
    // 4-19, its middle (the code pixel) at (55, 11).
    const CRect rect(0, 0, 60, 24);
    for (const auto& r : rows)
    {
        BackstageListBox list;
        list.SetBackstage(r.backstage);
        list.SetPropertySheetNavigator(r.navigator);
        Surface a(64, 28), b(64, 28);
        const COLORREF clr = p->OnFillSelectedListBoxItem(a.DC(), &list, 0, rect, TRUE, r.selected);
        EXPECT_EQ(clr, p->CQVTPVisualManager2007::OnFillSelectedListBoxItem(b.DC(), &list, 0, rect, TRUE, r.selected))
            << r.name;
        if (r.mark)
        {
            EXPECT_EQ(CodeIn(a.At(55, 11)), icon) << r.name;
            // Left of the icon the Office 2007 fill is untouched.
            for (int y = 0; y < 28; y++)
                for (int x = 0; x < 52; x++)
                    ASSERT_EQ(a.At(x, y), b.At(x, y)) << r.name << " at " << x << ", " << y;
        }
        else
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << r.name;
    }
    // A window that is no list box of the toolkit: the Office 2007 fill only.
    CWnd other;
    Surface a(64, 28), b(64, 28);
    p->OnFillSelectedListBoxItem(a.DC(), &other, 0, rect, TRUE, TRUE);
    p->CQVTPVisualManager2007::OnFillSelectedListBoxItem(b.DC(), &other, 0, rect, TRUE, TRUE);
    EXPECT_TRUE(a.Bytes() == b.Bytes());
}

// ---- planner -------------------------------------------------------------------------------------

// A caption that is not today's: a flat fill in the view's hour-line colour, one pixel off the
// bottom in a month view, off the left in a day view, off the left and top in a multi view; no
// frame; the result 0.
TEST_F(Office2010ViewsTest, PlannerCaptionNotTodayIsFlat)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMulti multi;
    CQVTPPlannerViewMonth month;
    CQVTPPlannerViewWeek week;
    const struct
    {
        const char* name;
        CQVTPPlannerView* view;
        CRect filled; // of the caption (10, 10, 50, 30)
    } rows[] = {
        {"day view", &day, CRect(11, 10, 50, 30)},
        {"multi view", &multi, CRect(11, 11, 50, 30)},
        {"month view", &month, CRect(10, 10, 50, 29)},
        {"week view", &week, CRect(10, 10, 50, 30)},
    };
    for (const auto& r : rows)
    {
        const COLORREF clrLine = p->GetPlannerHourLineColor(r.view, FALSE, TRUE);
        ASSERT_NE(clrLine, kBack) << r.name;
        Surface s(60, 40);
        EXPECT_EQ(p->OnFillPlannerCaption(s.DC(), r.view, CRect(10, 10, 50, 30), FALSE, FALSE), RGB(0, 0, 0))
            << r.name;
        for (int y = 8; y < 32; y++)
            for (int x = 8; x < 52; x++)
                ASSERT_EQ(s.At(x, y), r.filled.PtInRect(CPoint(x, y)) ? clrLine : kBack)
                    << r.name << " at " << x << ", " << y;
    }
    // A month view while the planner shows another kind of view: nothing, the non-client text.
    p->SetPlannerViewType(1);
    Surface s(60, 40);
    EXPECT_EQ(p->OnFillPlannerCaption(s.DC(), &month, CRect(10, 10, 50, 30), TRUE, FALSE), p->ColorPlannerNcText);
    EXPECT_TRUE(s.Bytes() == Surface(60, 40).Bytes());
    p->SetPlannerViewType(0);
}

// Today's caption: the first colour pair above (horizontal) or left of the second; a frame in the
// border colour on the caption in a day view and one pixel further out left and right in a month
// view; none with the no-border flag or a border colour of none.
TEST_F(Office2010ViewsTest, PlannerCaptionTodayWithItsFrame)
{
    CQVTPVisualManager2010* p = Install2010(0);
    const COLORREF first = RGB(0, 100, 0), second = RGB(0, 0, 100), border = RGB(200, 0, 0);
    p->ColorPlannerTodayCaption1Start = p->ColorPlannerTodayCaption1Finish = first;
    p->ColorPlannerTodayCaption2Start = p->ColorPlannerTodayCaption2Finish = second;
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMonth month;
    const struct
    {
        const char* name;
        CQVTPPlannerView* view;
        BOOL horizontal, noBorder;
        COLORREF borderColour;
        int frameLeft, frameRight; // -1: no frame
    } rows[] = {
        {"day view", &day, TRUE, FALSE, border, 10, 49},
        {"month view", &month, TRUE, FALSE, border, 9, 50},
        {"day view, vertical split", &day, FALSE, FALSE, border, 10, 49},
        {"no border flag", &day, TRUE, TRUE, border, -1, -1},
        {"border colour none", &month, TRUE, FALSE, 0xFF000000, -1, -1},
    };
    for (const auto& r : rows)
    {
        p->ColorPlannerTodayBorder = r.borderColour;
        Surface s(60, 40);
        EXPECT_EQ(p->OnFillPlannerCaption(s.DC(), r.view, CRect(10, 10, 50, 30), TRUE, FALSE, r.noBorder, r.horizontal),
                  RGB(0, 0, 0))
            << r.name;
        if (r.horizontal)
        {
            EXPECT_EQ(s.At(30, 13), first) << r.name;
            EXPECT_EQ(s.At(30, 26), second) << r.name;
        }
        else
        {
            EXPECT_EQ(s.At(15, 20), first) << r.name;
            EXPECT_EQ(s.At(45, 20), second) << r.name;
        }
        if (r.frameLeft < 0)
        {
            EXPECT_NE(s.At(10, 20), border) << r.name;
            EXPECT_NE(s.At(30, 10), border) << r.name;
            EXPECT_EQ(s.At(9, 20), kBack) << r.name;
            continue;
        }
        EXPECT_EQ(s.At(r.frameLeft, 20), border) << r.name;
        EXPECT_EQ(s.At(r.frameRight, 20), border) << r.name;
        EXPECT_EQ(s.At(30, 10), border) << r.name;
        EXPECT_EQ(s.At(30, 29), border) << r.name;
        EXPECT_EQ(s.At(r.frameLeft - 1, 20), kBack) << r.name;
        EXPECT_EQ(s.At(r.frameRight + 1, 20), kBack) << r.name;
        EXPECT_NE(s.At(r.frameLeft + 1, 20), border) << r.name;
    }
}

// The header area: the non-client area colour in a month view, the separator colour in the
// others; a day view's header that starts at the view's left edge begins with a column in the
// hour-line colour (from one row lower in a multi view).
TEST_F(Office2010ViewsTest, PlannerHeaderArea)
{
    CQVTPVisualManager2010* p = Install2010(0);
    p->ColorPlannerNcArea = RGB(3, 4, 5);
    CQVTPPlannerViewDay day;
    CQVTPPlannerViewMulti multi;
    CQVTPPlannerViewMonth month;
    CQVTPPlannerViewWeek week;
    for (CQVTPPlannerView* v : {(CQVTPPlannerView*)&day, (CQVTPPlannerView*)&multi, (CQVTPPlannerView*)&month,
                                (CQVTPPlannerView*)&week})
        v->m_rectView = CRect(10, 0, 200, 100);
    const struct
    {
        const char* name;
        CQVTPPlannerView* view;
        int left;
        bool monthColour;
        int columnTop; // -1: no column
    } rows[] = {
        {"day view at its left edge", &day, 10, false, 5},
        {"multi view at its left edge", &multi, 10, false, 6},
        {"day view further right", &day, 12, false, -1},
        {"week view at its left edge", &week, 10, false, -1},
        {"month view at its left edge", &month, 10, true, -1},
    };
    for (const auto& r : rows)
    {
        const COLORREF clrFill = r.monthColour ? RGB(3, 4, 5) : p->GetPlannerSeparatorColor(r.view);
        const COLORREF clrLine = p->GetPlannerHourLineColor(r.view, FALSE, TRUE);
        ASSERT_NE(clrFill, clrLine) << r.name;
        Surface s(60, 30);
        const CRect rect(r.left, 5, 50, 25);
        p->OnFillPlannerHeaderArea(s.DC(), r.view, rect);
        EXPECT_EQ(s.At(30, 15), clrFill) << r.name;
        EXPECT_EQ(s.At(r.left + 1, 15), clrFill) << r.name;
        EXPECT_EQ(s.At(r.left - 1, 15), kBack) << r.name;
        if (r.columnTop < 0)
        {
            EXPECT_EQ(s.At(r.left, 15), clrFill) << r.name;
            EXPECT_EQ(s.At(r.left, 5), clrFill) << r.name;
            continue;
        }
        EXPECT_EQ(s.At(r.left, 15), clrLine) << r.name;
        EXPECT_EQ(s.At(r.left, 24), clrLine) << r.name;
        EXPECT_EQ(s.At(r.left, r.columnTop), clrLine) << r.name;
        if (r.columnTop > 5)
        {
            EXPECT_EQ(s.At(r.left, 5), clrFill) << r.name;
        }
    }
}

// ---- grid ------------------------------------------------------------------------------------------

// A selected row of a grid without the focus keeps the base look's fill and takes the menu bar's
// text colour on the bar colours, the button text otherwise; every other row is the base look's.
TEST_F(Office2010ViewsTest, GridSelectedRowsOfAnUnfocusedGrid)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPGlobalData& G = qvtpGlobalData;
    p->ColorMenuBarText = RGB(3, 0, 1);
    G.ColorBtnText = RGB(3, 0, 2);
    p->ReportRowHighlightColor = RGB(3, 0, 3);
    const struct
    {
        const char* name;
        bool grid;
        BOOL focused, barColours, selected, active;
        COLORREF caption, report; // kBack: the base look's result
    } rows[] = {
        {"unfocused, bar colours", true, FALSE, TRUE, TRUE, FALSE, RGB(3, 0, 1), RGB(3, 0, 1)},
        {"unfocused, button colours", true, FALSE, FALSE, TRUE, FALSE, RGB(3, 0, 2), RGB(3, 0, 2)},
        {"focused", true, TRUE, TRUE, TRUE, FALSE, kBack, kBack},
        {"unfocused, the current row", true, FALSE, TRUE, TRUE, TRUE, kBack, RGB(3, 0, 1)},
        {"unfocused, not selected", true, FALSE, TRUE, FALSE, FALSE, kBack, kBack},
        {"no grid", false, FALSE, TRUE, TRUE, FALSE, kBack, kBack},
    };
    for (const auto& r : rows)
    {
        CQVTPGridCtrl grid;
        grid.m_bFocused = r.focused;
        grid.m_bControlBarColors = r.barColours;
        CQVTPGridCtrl* pGrid = r.grid ? &grid : NULL;
        const CRect rect(0, 0, 30, 12);
        {
            Surface a(30, 12), b(30, 12);
            const COLORREF clr = p->OnFillGridCaptionRow(pGrid, a.DC(), rect, r.selected, r.active);
            const COLORREF base =
                p->CQVTPVisualManager::OnFillGridCaptionRow(pGrid, b.DC(), rect, r.selected, r.active);
            EXPECT_EQ(clr, r.caption == kBack ? base : r.caption) << r.name;
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << r.name;
        }
        {
            Surface a(30, 12), b(30, 12);
            const COLORREF clr = p->OnFillReportRow(pGrid, a.DC(), rect, r.selected, FALSE);
            const COLORREF base = p->CQVTPVisualManager::OnFillReportRow(pGrid, b.DC(), rect, r.selected, FALSE);
            EXPECT_EQ(clr, r.report == kBack ? base : r.report) << r.name;
            EXPECT_TRUE(a.Bytes() == b.Bytes()) << r.name;
        }
    }
    // The base look's own answer for the unfocused row on button colours is the row highlight
    // colour: this look's button text is its own choice, not the base's.
    CQVTPGridCtrl grid;
    grid.m_bFocused = FALSE;
    Surface s(30, 12);
    EXPECT_EQ(p->CQVTPVisualManager::OnFillReportRow(&grid, s.DC(), CRect(0, 0, 30, 12), TRUE, FALSE), RGB(3, 0, 3));
}

// The grid colour record: the style's, with the selected rows' fill, text, gradient and border
// taken from the selected group rows; the selected rows keep their own gradient angle.
TEST_F(Office2010ViewsTest, GridColoursSelectedRowsLikeSelectedGroups)
{
    CQVTPVisualManager2010* p = Install2010(0);
    CQVTPGridColorData& group = p->GridColors.m_GroupSelColors;
    group.m_clrBackground = RGB(4, 0, 1);
    group.m_clrText = RGB(4, 0, 2);
    group.m_clrGradient = RGB(4, 0, 3);
    group.m_nGradientAngle = 45;
    group.m_clrBorder = RGB(4, 0, 4);
    CQVTPGridColorData& sel = p->GridColors.m_SelColors;
    sel.m_clrBackground = RGB(5, 0, 1);
    sel.m_clrText = RGB(5, 0, 2);
    sel.m_clrGradient = RGB(5, 0, 3);
    sel.m_nGradientAngle = 30;
    sel.m_clrBorder = RGB(5, 0, 4);
    p->GridColors.m_EvenColors.m_clrBackground = RGB(6, 0, 1);

    CQVTPGridColors colors;
    EXPECT_TRUE(p->GetGridColors(NULL, colors));
    EXPECT_EQ(colors.m_SelColors.m_clrBackground, RGB(4, 0, 1));
    EXPECT_EQ(colors.m_SelColors.m_clrText, RGB(4, 0, 2));
    EXPECT_EQ(colors.m_SelColors.m_clrGradient, RGB(4, 0, 3));
    EXPECT_EQ(colors.m_SelColors.m_clrBorder, RGB(4, 0, 4));
    EXPECT_EQ(colors.m_SelColors.m_nGradientAngle, 30);
    EXPECT_EQ(colors.m_GroupSelColors.m_nGradientAngle, 45);
    EXPECT_EQ(colors.m_GroupSelColors.m_clrBackground, RGB(4, 0, 1));
    EXPECT_EQ(colors.m_EvenColors.m_clrBackground, RGB(6, 0, 1));
    // The theme's own record is left as the style set it.
    EXPECT_EQ(p->GridColors.m_SelColors.m_clrBackground, RGB(5, 0, 1));
}
