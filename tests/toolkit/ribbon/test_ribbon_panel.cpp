// Ribbon panels: width ladders, column and row layouts, the collapsed state, the launch
// button, the collapsed-panel command ids, hover, keys and the accessible object. Elements of
// fixed sizes make every width and rectangle computable by hand.
#include "ribbon_fixture.h"

#include "QVTPRibbonBar.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"

#include <memory>
#include <string>

// A rectangle's four edges, for failure messages.
static std::string Edges(const CRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

namespace
{
// An element whose three mode sizes and images are given.
class FixedElement : public CQVTPBaseRibbonElement
{
public:
    FixedElement(CSize large, CSize inter, CSize compact, BOOL bLargeImage, BOOL bSmallImage)
        : m_large(large), m_inter(inter), m_compact(compact), m_bLargeImage(bLargeImage), m_bSmallImage(bSmallImage)
    {
    }
    // A small element that is intermediate and cannot shrink further.
    static FixedElement* Small(int cx, int cy = 20) { return new FixedElement(CSize(cx, cy), CSize(cx, cy), CSize(cx, cy), FALSE, FALSE); }
    CSize GetLargeModeSize(CDC*) override { return m_large; }
    CSize GetIntermediateSize(CDC*) override { return m_inter; }
    CSize GetCompactSize(CDC*) override { return m_compact; }
    BOOL HasLargeImage() const override { return m_bLargeImage; }
    BOOL HasSmallImage() const override { return m_bSmallImage; }
    BOOL CanAlignByColumn() const override { return m_bAlign; }
    void Draw(CDC*) override {}
    void OnMouseMove(CPoint) override { moves++; }
    void OnMouseDown(CPoint) override { downs++; }

    int moves = 0, downs = 0;

    CSize m_large, m_inter, m_compact;
    BOOL m_bLargeImage, m_bSmallImage;
    BOOL m_bAlign = TRUE;
};

FixedElement* RowOnly(int cx, int cy = 20)
{
    FixedElement* p = FixedElement::Small(cx, cy);
    p->m_bAlign = FALSE;
    return p;
}

std::vector<int> Ladder(const CQVTPRibbonPanel& panel)
{
    std::vector<int> v;
    for (int i = 0; i < panel.GetWidths().GetSize(); i++)
        v.push_back(panel.GetWidths()[i]);
    return v;
}
} // namespace

class RibbonPanelTest : public RibbonTest
{
protected:
    // The caption row: text height + y margin 2 + 1.
    int CaptionHeight() { return TextHeight() + 3; }
    // The collapsed width comes from the collapsed-panel button (tested with the buttons).
    int CollapsedWidth(CQVTPRibbonPanel& panel)
    {
        panel.GetDefaultButton().CalcTextLayout(&m_dc);
        return panel.GetDefaultButton().GetLargeModeSize(&m_dc).cx;
    }
    // A panel rectangle whose element area is nAvail pixels high.
    CRect Area(int nWidth, int nAvail) { return CRect(0, 0, nWidth, nAvail + CaptionHeight() + 2); }
};

// ---- width ladders -------------------------------------------------------------------------------

TEST_F(RibbonPanelTest, EmptyPanelLadderIsCaptionOrCollapsedWidthThenCollapsed)
{
    CQVTPRibbonPanel panel;
    const int c = CollapsedWidth(panel);
    const int wCap = Extent(_T(" ")).cx;
    panel.RecalcWidths(&m_dc, 80);
    const int f = std::max(wCap, c) + 4;
    EXPECT_EQ(Ladder(panel), (std::vector<int>{f, c}));
    EXPECT_FALSE(panel.IsCollapsed());
}

TEST_F(RibbonPanelTest, ColumnLadderShrinksLargeRunsThenIntermediateRunsThenCollapses)
{
    // Three large 40 x 60 elements in 79 pixels of height take three columns (120); shrunk
    // together to intermediate 70 x 20 they share one column (70); compact 24 x 20 is no
    // wider than the collapsed button, so the search ends with the collapsed step.
    CQVTPRibbonPanel panel;
    for (int i = 0; i < 3; i++)
        panel.AddElement(new FixedElement(CSize(40, 60), CSize(70, 20), CSize(24, 20), TRUE, TRUE));
    const int c = CollapsedWidth(panel);
    ASSERT_GE(c, 24) << "the compact column must not beat the collapsed button";
    panel.RecalcWidths(&m_dc, Area(0, 79).Height());
    EXPECT_EQ(Ladder(panel), (std::vector<int>{120, 70, c}));

    // Laid out at the middle step: one column of intermediate elements.
    panel.Reposition(&m_dc, CRect(CPoint(10, 5), CSize(74, Area(0, 79).Height())));
    const CRect expected[3] = {CRect(14, 7, 84, 27), CRect(14, 27, 84, 47), CRect(14, 47, 84, 67)};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(panel.GetElement(i)->m_rect, expected[i]) << i;
        EXPECT_TRUE(panel.GetElement(i)->IsIntermediateMode()) << i;
    }
    // Content 84 - 2 - 10 - 1 = 71, plus two x margins.
    EXPECT_EQ(panel.GetRect(), CRect(10, 5, 10 + 71 + 8, 5 + Area(0, 79).Height()));
    EXPECT_EQ(panel.GetCaptionRect(), CRect(10, panel.GetRect().bottom - CaptionHeight() - 1, 89, panel.GetRect().bottom));
}

TEST_F(RibbonPanelTest, ColumnLadderPromotesALargeElementThenCompactsTheSmallOnes)
{
    // S: 50 x 20, intermediate for good (no small image). L: large 40 x 60, intermediate
    // 70 x 20, compact 24 x 20. I: 50 x 20 intermediate, compact 24 x 20. Height 79.
    CQVTPRibbonPanel panel;
    ASSERT_EQ(CollapsedWidth(panel), 40);
    panel.AddElement(FixedElement::Small(50));
    panel.AddElement(new FixedElement(CSize(40, 60), CSize(70, 20), CSize(24, 20), TRUE, TRUE));
    panel.AddElement(new FixedElement(CSize(50, 20), CSize(50, 20), CSize(24, 20), FALSE, TRUE));
    // Three columns: 50 + 40 + 50 = 140. Narrower: no run of three large or intermediate
    // elements, so L (whose next element has room in its column) turns intermediate and
    // all three share a column 70 wide. Narrower still: L and I go compact, S keeps the
    // column at 50. Below that nothing shrinks: collapsed.
    panel.RecalcWidths(&m_dc, Area(0, 79).Height());
    EXPECT_EQ(Ladder(panel), (std::vector<int>{140, 70, 50, 40}));
    EXPECT_TRUE(panel.GetElement(1)->IsCompactMode());
}

TEST_F(RibbonPanelTest, UnshrinkableColumnCollapsesWhenNarrowed)
{
    CQVTPRibbonPanel panel;
    for (int i = 0; i < 3; i++)
        panel.AddElement(FixedElement::Small(80));
    const int c = CollapsedWidth(panel);
    ASSERT_LT(c, 80);
    const int nHeight = Area(0, 60).Height();
    panel.RecalcWidths(&m_dc, nHeight);
    EXPECT_EQ(Ladder(panel), (std::vector<int>{80, c}));

    struct Case
    {
        int width;
        BOOL expanded;
    } cases[] = {{84, TRUE}, {83, FALSE}, {40, FALSE}};
    for (const Case& k : cases)
    {
        panel.Reposition(&m_dc, CRect(0, 0, k.width, nHeight));
        EXPECT_EQ(panel.IsExpanded(), k.expanded) << k.width;
        EXPECT_EQ(panel.IsVisible(), !k.expanded) << "shown collapsed " << k.width;
        if (k.expanded)
            EXPECT_EQ(panel.GetElement(2)->m_rect, CRect(4, 42, 84, 62));
        else
        {
            EXPECT_EQ(panel.GetRect(), CRect(0, 0, c, nHeight));
            EXPECT_EQ(panel.GetDefaultButton().GetRect(), panel.GetRect());
            for (int i = 0; i < 3; i++)
                EXPECT_TRUE(panel.GetElement(i)->m_rect.IsRectEmpty()) << i;
        }
    }
}

TEST_F(RibbonPanelTest, ElementAsNarrowAsTheCollapsedButtonNeverCollapses)
{
    CQVTPRibbonPanel panel;
    const int c = CollapsedWidth(panel);
    // One element up to 1.5 times the collapsed width keeps a single entry.
    panel.AddElement(FixedElement::Small(c * 3 / 2));
    panel.RecalcWidths(&m_dc, Area(0, 60).Height());
    EXPECT_EQ(Ladder(panel), (std::vector<int>{c * 3 / 2}));
}

// ---- rows ------------------------------------------------------------------------------------

TEST_F(RibbonPanelTest, SecondRowOnlyElementSwitchesToRows)
{
    CQVTPRibbonPanel panel;
    EXPECT_TRUE(panel.InsertElement(RowOnly(10), 0));
    EXPECT_TRUE(panel.m_bAlignByColumn) << "one such element still fits a column";
    EXPECT_TRUE(panel.InsertElement(RowOnly(10), -1));
    EXPECT_FALSE(panel.m_bAlignByColumn);
    FixedElement* pStray = FixedElement::Small(10);
    EXPECT_FALSE(panel.InsertElement(pStray, 3)) << "index past the end";
    EXPECT_FALSE(panel.InsertElement(pStray, -2));
    EXPECT_EQ(panel.GetElementCount(), 2);
    delete pStray;
    panel.RemoveAll();
    EXPECT_TRUE(panel.m_bAlignByColumn);
}

TEST_F(RibbonPanelTest, RowBalancingAndVerticalGaps)
{
    // Width 144 (W = 140): A 50, B 50 and C share row 0, D wraps. Neighbours overlap by a
    // pixel: A at 4, B at 57, C at 110; row 0 is 139 or 135 wide, row 1 (D at 4) 23.
    // 55 pixels of height for two rows of 20: gap (55 - 40) / 3 = 5, row 0 down 5, row 1 down 9.
    struct Case
    {
        int c;
        BOOL noBalancing;
        CRect a, b, cc, d;
        int fullWidth;
    } cases[] = {
        // C (30) moves behind D; then A (50) no longer fits row 1 (57 + 50 >= 105). New width
        // 107 - 4 = 103 is 35 below 138: taken.
        {30, FALSE, CRect(4, 7, 54, 27), CRect(57, 7, 107, 27), CRect(28, 31, 58, 51), CRect(4, 31, 24, 51), 103},
        // C (26) moves, then A (53 + 50 < 105) too: B slides left by 54. New width 104 is
        // within 32 of 134: the old width stays.
        {26, FALSE, CRect(58, 31, 108, 51), CRect(3, 7, 53, 27), CRect(28, 31, 54, 51), CRect(4, 31, 24, 51), 134},
        // No balancing: the rows stay as placed.
        {30, TRUE, CRect(4, 7, 54, 27), CRect(57, 7, 107, 27), CRect(110, 7, 140, 27), CRect(4, 31, 24, 51), 138},
    };
    for (const Case& k : cases)
    {
        CQVTPRibbonPanel panel;
        panel.m_bNoBalancing = k.noBalancing;
        panel.AddElement(RowOnly(50));
        panel.AddElement(RowOnly(50));
        panel.AddElement(RowOnly(k.c));
        panel.AddElement(RowOnly(20));
        panel.Reposition(&m_dc, Area(144, 55));
        EXPECT_EQ(panel.m_nRows, 2) << k.c;
        const CRect* expected[4] = {&k.a, &k.b, &k.cc, &k.d};
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(panel.GetElement(i)->m_rect == *expected[i])
                << k.c << " " << k.noBalancing << " element " << i << ": " << panel.GetElement(i)->m_rect.left << ","
                << panel.GetElement(i)->m_rect.top << "," << panel.GetElement(i)->m_rect.right << ","
                << panel.GetElement(i)->m_rect.bottom;
        EXPECT_EQ(panel.m_nFullWidth, k.fullWidth) << k.c << " " << k.noBalancing;
    }
}

TEST_F(RibbonPanelTest, RowLadderSearchesGrowingTrialWidths)
{
    // The collapsed button of a nameless panel: 16-pixel image + 2 + 2 x 5, margins 2 x 5,
    // 2 more: 40.
    CQVTPRibbonPanel panel;
    ASSERT_EQ(CollapsedWidth(panel), 40);
    for (int i = 0; i < 4; i++)
        panel.AddElement(RowOnly(30));
    // Trials 41, 57, 73, ... (W' = trial - 4). A 30-pixel element needs x + 33 <= W'. Below 73
    // every element takes a row of its own: four rows of 20 do not fit 70, the panel collapses.
    // From 73, two a row (width 65); at 105 three and one, balanced to two and two; at 137
    // all four in one row (131). One row gives 131; two rows (maximum rows - 1) clear the
    // ladder and give 65; three rows never come. Then the collapsed step.
    panel.RecalcWidths(&m_dc, Area(0, 70).Height());
    EXPECT_EQ(Ladder(panel), (std::vector<int>{65, 40}));

    // Laid out at that step (65 + 2 x 4): two rows of two, gap (70 - 40) / 3 = 10.
    panel.Reposition(&m_dc, Area(73, 70));
    const CRect expected[4] = {CRect(4, 12, 34, 32), CRect(37, 12, 67, 32), CRect(4, 41, 34, 61),
                               CRect(37, 41, 67, 61)};
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(panel.GetElement(i)->m_rect == expected[i]) << i << ": " << Edges(panel.GetElement(i)->m_rect);
    EXPECT_EQ(panel.GetRect().right, 64 + 8);
}

TEST_F(RibbonPanelTest, RowWiderThanThePanelCollapses)
{
    CQVTPRibbonPanel panel;
    // The wide element first: a wrapped element is placed without a second check.
    panel.AddElement(RowOnly(100));
    panel.AddElement(RowOnly(50));
    panel.Reposition(&m_dc, Area(140, 55));
    EXPECT_TRUE(panel.IsExpanded()) << "two rows";
    panel.Reposition(&m_dc, Area(100, 55));
    EXPECT_FALSE(panel.IsExpanded()) << "the 100-pixel element fits no row of 96";
    EXPECT_TRUE(panel.IsVisible());
}

// ---- caption, launch button, content height -------------------------------------------------

TEST_F(RibbonPanelTest, LaunchRectangleSitsInTheBottomRightCorner)
{
    const UINT kLaunch = 0xE200;
    struct Case
    {
        BOOL permitted;
    } cases[] = {{TRUE}, {FALSE}};
    for (const Case& k : cases)
    {
        CQVTPRibbonPanel panel(_T("Gauge"));
        panel.GetLaunchButton().SetCommandId(kLaunch);
        panel.AddElement(FixedElement::Small(120));
        if (!k.permitted)
            CQVTPToolBar::Statics().NonPermittedCommands.AddTail(kLaunch);
        const int h = CaptionHeight();
        EXPECT_EQ(panel.GetCaptionSize(&m_dc), CSize(Extent(_T("Gauge")).cx + h + 1, h));
        panel.Reposition(&m_dc, CRect(0, 0, 200, 90));
        // Content 124 - 2 - 1 = 121, panel 121 + 8 wide.
        ASSERT_EQ(panel.GetRect(), CRect(0, 0, 129, 90));
        if (k.permitted)
        {
            const CRect rect = panel.GetLaunchButton().GetRect();
            EXPECT_EQ(rect, CRect(128 - h, 89 - h + 1, 127, 88));
            EXPECT_EQ(rect.Width(), h - 1);
            EXPECT_EQ(rect.Height(), h - 2);
            // Its key tip (the box of "O" grown by 10 x 2) goes below it, flush with the
            // panel's right edge; the button's own rule would put it on the button.
            panel.GetLaunchButton().SetKeyTipKeys(_T("O"));
            CQVTPBaseRibbonElement& launch = panel.GetLaunchButton();
            const CSize sizeTip = Extent(_T("O")) + CSize(10, 2);
            EXPECT_EQ(launch.GetKeyTipRect(&m_dc, FALSE),
                      CRect(CPoint(129 - sizeTip.cx, 88), sizeTip));
        }
        else
        {
            EXPECT_TRUE(panel.GetLaunchButton().GetRect().IsRectEmpty());
            CQVTPToolBar::Statics().NonPermittedCommands.RemoveAll();
        }
    }
}

TEST_F(RibbonPanelTest, ContentHeight)
{
    CQVTPRibbonPanel panel;
    panel.AddElement(FixedElement::Small(30, 120));
    // Without category the rows count nothing: 2 x 2 + 120 + 3.
    EXPECT_EQ(panel.CalcContentHeight(&m_dc), 127);

    CQVTPRibbonCategory category;
    panel.m_pParent = &category;
    panel.m_nMaxRows = 8;
    panel.m_nExtraRowHeight = 2;
    // A row is the text height (no small images) + 2 + 6.
    EXPECT_EQ(panel.CalcContentHeight(&m_dc), 4 + 8 * (TextHeight() + 8) + 3);
}

// ---- collapsed-panel ids ---------------------------------------------------------------------

TEST_F(RibbonPanelTest, CollapsedPanelIdsSkipReservedRanges)
{
    CQVTPRibbonPanel::ResetCollapsedPanelIds();
    CQVTPRibbonPanel first;
    EXPECT_EQ((int)first.GetDefaultButton().GetID(), -10);
    std::vector<int> ids;
    for (int i = 0; i < 10000; i++)
        ids.push_back((int)CQVTPRibbonPanel::TakeCollapsedPanelId());
    // ids[k] is the (k + 2)-th panel: -11, ..., -101, then -109.
    struct Case
    {
        int index, id;
    } cases[] = {{0, -11}, {90, -101}, {91, -109}, {92, -110}, {9982, -10000}, {9983, -10001},
                 {9984, -10006}, {9985, -10007}};
    for (const Case& k : cases)
        EXPECT_EQ(ids[k.index], k.id) << k.index;
}

// ---- copies and user tools -------------------------------------------------------------------

TEST_F(RibbonPanelTest, CopyLinksEveryElementToItsSource)
{
    CQVTPRibbonPanel panel(_T("Rolls\nR"));
    EXPECT_EQ(panel.m_strName, _T("Rolls"));
    EXPECT_EQ(panel.GetDefaultButton().m_strKeys, _T("R"));
    panel.AddElement(new CQVTPRibbonButton(301, _T("Open")));
    panel.AddSeparator();
    panel.GetLaunchButton().SetCommandId(302);
    panel.m_nMaxRows = 2;

    CQVTPRibbonPanel copy;
    copy.CopyFrom(panel);
    ASSERT_EQ(copy.GetElementCount(), 2);
    EXPECT_TRUE(copy.GetElement(0)->IsKindOf(RUNTIME_CLASS(CQVTPRibbonButton)));
    EXPECT_TRUE(copy.GetElement(1)->IsKindOf(RUNTIME_CLASS(CQVTPRibbonSeparator)));
    EXPECT_EQ(copy.GetElement(0)->GetOriginal(), panel.GetElement(0));
    EXPECT_EQ(copy.GetElement(0)->GetID(), 301u);
    EXPECT_EQ(copy.GetLaunchButton().GetOriginal(), &panel.GetLaunchButton());
    EXPECT_EQ(copy.m_strName, _T("Rolls"));
    EXPECT_EQ(copy.m_nMaxRows, 2);
}

TEST_F(RibbonPanelTest, UserToolButtonsSurviveRecalcWhileTheToolsStay)
{
    CQVTPUserToolsManager tools(900, 910, 919);
    CQVTPUserTool* pFirst = tools.CreateNewTool();
    pFirst->m_strLabel = _T("Notepad");
    CQVTPUserTool* pSecond = tools.CreateNewTool();
    pSecond->m_strLabel = _T("Calc");

    CQVTPRibbonPanel panel;
    panel.AddElement(new CQVTPRibbonButton(900, _T("Tools")));
    panel.AddElement(new CQVTPRibbonButton(500, _T("After")));
    panel.RecalcWidths(&m_dc, 80);
    ASSERT_EQ(panel.GetElementCount(), 4);
    EXPECT_EQ(panel.GetElement(1)->GetID(), 910u);
    EXPECT_EQ(panel.GetElement(1)->GetText(), _T("Notepad"));
    EXPECT_EQ(panel.GetElement(2)->GetID(), 911u);
    EXPECT_EQ(panel.GetElement(3)->GetID(), 500u);
    CQVTPBaseRibbonElement* pKept = panel.GetElement(1);

    // A quick-access copy keeps the tool button as its original: it must stay alive.
    panel.RecalcWidths(&m_dc, 80);
    EXPECT_EQ(panel.GetElement(1), pKept);
    EXPECT_EQ(panel.GetElementCount(), 4);

    // A changed tool list builds the buttons anew.
    tools.RemoveTool(pFirst);
    panel.RecalcWidths(&m_dc, 80);
    ASSERT_EQ(panel.GetElementCount(), 3);
    EXPECT_EQ(panel.GetElement(1)->GetID(), 911u);
    EXPECT_EQ(panel.GetElement(1)->GetText(), _T("Calc"));
}

// ---- on screen: hit testing, hover, keys, accessibility -------------------------------------

// A panel shown in a hidden popup window standing for the panel menu bar.
class PanelOnScreenTest : public RibbonPanelTest
{
protected:
    void SetUp() override
    {
        RibbonPanelTest::SetUp();
        ASSERT_TRUE(m_target.CreateHidden());
        ASSERT_TRUE(m_host.CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("panel host"), WS_POPUP,
                                           CRect(100, 200, 400, 500), NULL, 0));
        m_category.m_pParentRibbonBar = &m_bar;
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        m_target.DestroyWindow();
        RibbonPanelTest::TearDown();
    }
    // The host's client origin on the screen.
    CPoint Origin()
    {
        CPoint pt(0, 0);
        ::ClientToScreen(m_host.GetSafeHwnd(), &pt);
        return pt;
    }
    CQVTPRibbonButton* Button(UINT nID, LPCTSTR label)
    {
        CQVTPRibbonButton* p = new CQVTPRibbonButton(nID, label);
        p->m_pCommandTarget = &m_target;
        return p;
    }

    CommandRecorder m_target;
    CQVTPRibbonPanelMenuBar m_host;
    CQVTPRibbonBar m_bar;
    CQVTPRibbonCategory m_category;
};

TEST_F(PanelOnScreenTest, HoverFollowsTheMouseButNotWhileAnotherElementIsHeld)
{
    CQVTPRibbonPanel panel;
    FixedElement* a = FixedElement::Small(60);
    FixedElement* b = FixedElement::Small(60);
    panel.AddElement(a);
    panel.AddElement(b);
    panel.Reposition(&m_dc, Area(100, 60));
    ASSERT_EQ(a->m_rect, CRect(4, 2, 64, 22));
    ASSERT_EQ(b->m_rect, CRect(4, 22, 64, 42));

    struct Step
    {
        const char* what;
        int action; // 0 move in, 1 move out, 2 press
        CPoint pt;
        CQVTPBaseRibbonElement* hot;
        BOOL aLit, bLit, panelLit;
    } steps[] = {
        {"over a", 0, CPoint(10, 10), a, TRUE, FALSE, TRUE},
        {"over b", 0, CPoint(10, 30), b, FALSE, TRUE, TRUE},
        {"press on b", 2, CPoint(10, 30), b, FALSE, TRUE, TRUE},
        {"held, over a: a does not light up", 0, CPoint(10, 10), NULL, FALSE, FALSE, TRUE},
        {"leaving", 1, CPoint(10, 10), NULL, FALSE, FALSE, FALSE},
        {"over a again, the button is up", 0, CPoint(10, 10), a, TRUE, FALSE, TRUE},
    };
    for (const Step& k : steps)
    {
        if (k.action == 2)
            panel.OnLButtonDown(k.pt);
        else
            panel.OnMouseMove(k.action == 0, k.pt);
        EXPECT_EQ(panel.GetHighlightedElement(), k.hot) << k.what;
        EXPECT_EQ(a->IsHighlighted(), k.aLit) << k.what;
        EXPECT_EQ(b->IsHighlighted(), k.bLit) << k.what;
        EXPECT_EQ(panel.IsHighlighted(), k.panelLit) << k.what;
    }
    EXPECT_EQ(b->downs, 1);
    EXPECT_EQ(a->moves, 2) << "no move reached a while b was held";
}

TEST_F(PanelOnScreenTest, CaptionHitsTheCollapsedButtonOnlyWhenAsked)
{
    CQVTPRibbonPanel panel(_T("Rolls"));
    panel.AddElement(FixedElement::Small(60));
    panel.Reposition(&m_dc, Area(100, 60));
    const CPoint inCaption(20, panel.GetRect().bottom - 3);
    ASSERT_TRUE(panel.GetCaptionRect().PtInRect(inCaption));
    EXPECT_EQ(panel.HitTest(inCaption), nullptr);
    EXPECT_EQ(panel.HitTest(inCaption, TRUE), &panel.GetDefaultButton());
    EXPECT_EQ(panel.HitTest(CPoint(10, 10)), panel.GetElement(0));
    EXPECT_EQ(panel.HitTestIndex(CPoint(10, 10)), 0);
    EXPECT_EQ(panel.HitTestIndex(CPoint(90, 10)), -1);
}

TEST_F(PanelOnScreenTest, MenuListRowsTakeTheWholeWidth)
{
    CQVTPRibbonPanel panel;
    panel.m_bMenuMode = TRUE;
    panel.AddElement(FixedElement::Small(40, 22));
    panel.AddElement(FixedElement::Small(90, 18));
    panel.AddElement(FixedElement::Small(30, 24));
    struct Case
    {
        int scroll;
        CRect rect;
        CRect rows[3];
        CRect panelRect;
        BOOL needsScroll;
    } cases[] = {
        {0, CRect(10, 20, 130, 200), {CRect(10, 20, 130, 42), CRect(10, 42, 130, 60), CRect(10, 60, 130, 84)},
         CRect(10, 20, 130, 84), FALSE},
        // Scrolled by one row: everything moves up 22; the rectangle ends above the last row.
        {1, CRect(10, 20, 130, 50), {CRect(10, -2, 130, 20), CRect(10, 20, 130, 38), CRect(10, 38, 130, 62)},
         CRect(10, 20, 130, 84), TRUE},
        // Measuring (empty rectangle): every row as wide as the widest, 90.
        {0, CRect(0, 0, 0, 0), {CRect(0, 0, 90, 22), CRect(0, 22, 90, 40), CRect(0, 40, 90, 64)},
         CRect(0, 0, 90, 64), TRUE},
    };
    for (const Case& k : cases)
    {
        panel.m_nScrollOffset = k.scroll;
        panel.Reposition(&m_dc, k.rect);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(panel.GetElement(i)->m_rect, k.rows[i]) << k.scroll << " row " << i;
        EXPECT_EQ(panel.GetRect(), k.panelRect) << k.scroll;
        EXPECT_EQ(panel.m_bNeedsScroll, k.needsScroll) << k.scroll;
    }
}

TEST_F(PanelOnScreenTest, MenuKeysNavigateWrapAndRunMnemonics)
{
    CQVTPRibbonPanel panel;
    panel.m_bMenuMode = TRUE;
    panel.m_pParentMenuBar = &m_host;
    CQVTPRibbonButton* open = Button(701, _T("&Open"));
    CQVTPRibbonButton* save = Button(702, _T("&Save"));
    CQVTPRibbonButton* exit = Button(703, _T("E&xit"));
    exit->m_bIsDisabled = TRUE;
    panel.AddElement(open);
    panel.AddElement(save);
    panel.AddElement(exit);
    panel.Reposition(&m_dc, CRect(0, 0, 150, 300));

    struct Step
    {
        UINT key;
        BOOL handled;
        CQVTPBaseRibbonElement* hot;
    } steps[] = {
        {VK_DOWN, TRUE, open}, {VK_DOWN, TRUE, save}, {VK_DOWN, TRUE, exit},
        {VK_DOWN, TRUE, open}, // wraps to the first
        {VK_UP, TRUE, exit},   // and back to the last
        {VK_HOME, TRUE, open}, {VK_END, TRUE, exit},
        {'X', TRUE, exit},     // disabled: nothing runs
        {'Q', FALSE, exit},    // no such mnemonic
        {'s', TRUE, save},     // lower case matches too, and runs the command (which clears its states)
    };
    for (const Step& k : steps)
    {
        EXPECT_EQ(panel.ProcessKey(k.key), k.handled) << k.key;
        EXPECT_EQ(panel.GetHighlightedElement(), k.hot) << k.key;
        EXPECT_EQ(k.hot->IsFocused(), k.key != 's') << k.key;
    }
    m_target.Pump();
    EXPECT_EQ(m_target.commands, (std::vector<UINT>{702}));

    // With the navigation filter the last element does not wrap.
    panel.m_bNavigationFilter = TRUE;
    EXPECT_TRUE(panel.ProcessKey(VK_END));
    EXPECT_FALSE(panel.ProcessKey(VK_DOWN));
    EXPECT_EQ(panel.GetHighlightedElement(), exit);

    // Outside a menu a letter is not a mnemonic.
    panel.m_bMenuMode = FALSE;
    EXPECT_FALSE(panel.ProcessKey('S'));
    panel.m_pParentMenuBar = NULL;
}

TEST_F(PanelOnScreenTest, AccessibleChildrenNavigateAndRun)
{
    CQVTPRibbonPanel panel(_T("Rolls"));
    panel.m_pParentMenuBar = &m_host;
    panel.m_pParent = &m_category;
    for (UINT id = 801; id <= 803; id++)
    {
        FixedElement* p = FixedElement::Small(60);
        p->SetCommandId(id);
        p->m_pCommandTarget = &m_target;
        panel.AddElement(p);
    }
    panel.Reposition(&m_dc, Area(100, 60));
    IAccessible* pAcc = panel.GetAccessible(TRUE);
    ASSERT_NE(pAcc, nullptr);

    long nCount = 0;
    EXPECT_EQ(pAcc->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);

    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = NULL;
    ASSERT_EQ(pAcc->get_accName(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Rolls");
    ::SysFreeString(bstr);
    ASSERT_EQ(pAcc->get_accValue(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Group");
    ::SysFreeString(bstr);
    VARIANT role;
    ASSERT_EQ(pAcc->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, 22);

    struct Nav
    {
        long dir, from;
        HRESULT hr;
        long to; // 0: VT_EMPTY
    } navs[] = {
        {NAVDIR_NEXT, 1, S_OK, 2},      {NAVDIR_RIGHT, 2, S_OK, 3},     {NAVDIR_NEXT, 3, S_FALSE, 0},
        {NAVDIR_PREVIOUS, 3, S_OK, 2},  {NAVDIR_LEFT, 1, S_FALSE, 0},   {NAVDIR_FIRSTCHILD, 0, S_OK, 1},
        {NAVDIR_LASTCHILD, 0, S_OK, 3}, {NAVDIR_FIRSTCHILD, 2, S_FALSE, 0}, {NAVDIR_UP, 2, S_FALSE, 0},
        {0, 1, S_FALSE, 0},             {NAVDIR_LASTCHILD + 1, 0, S_FALSE, 0},
    };
    for (const Nav& k : navs)
    {
        VARIANT start, end;
        start.vt = VT_I4;
        start.lVal = k.from;
        EXPECT_EQ(pAcc->accNavigate(k.dir, start, &end), k.hr) << k.dir << " from " << k.from;
        if (k.to != 0)
        {
            EXPECT_EQ(end.vt, VT_I4) << k.dir << " from " << k.from;
            EXPECT_EQ(end.lVal, k.to) << k.dir << " from " << k.from;
        }
        else
            EXPECT_EQ(end.vt, VT_EMPTY) << k.dir << " from " << k.from;
    }
    VARIANT bad;
    bad.vt = VT_BSTR;
    bad.bstrVal = NULL;
    VARIANT end;
    EXPECT_EQ(pAcc->accNavigate(NAVDIR_NEXT, bad, &end), E_INVALIDARG);

    // Child 2 sits at client (4, 22, 64, 42) of the host.
    const CPoint o = Origin();
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 2;
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, child), S_OK);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), CRect(4, 22, 64, 42) + o) << Edges(CRect(x, y, x + cx, y + cy));
    VARIANT hit;
    EXPECT_EQ(pAcc->accHitTest(o.x + 10, o.y + 45, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, 3);

    EXPECT_EQ(pAcc->accDoDefaultAction(child), S_OK);
    EXPECT_EQ(pAcc->accDoDefaultAction(self), S_FALSE);
    child.lVal = 4;
    EXPECT_EQ(pAcc->accDoDefaultAction(child), E_INVALIDARG);
    m_target.Pump();
    EXPECT_EQ(m_target.commands, (std::vector<UINT>{802}));
    pAcc->Release();
}

TEST_F(PanelOnScreenTest, CollapsedButtonAccessibilityAndTooltip)
{
    CQVTPRibbonPanel panel(_T("Rolls"));
    panel.m_pParentMenuBar = &m_host;
    CQVTPRibbonDefaultPanelButton& button = panel.GetDefaultButton();
    CQVTPAccessibilityData data;
    // Without an area the button speaks for the panel as a group.
    panel.m_rect = CRect(10, 20, 70, 90);
    ASSERT_TRUE(button.FillAccData(&m_host, &data));
    EXPECT_EQ(data.m_nRole, 22);
    EXPECT_EQ(data.m_strValue, _T("group"));
    EXPECT_EQ(data.m_rectLocation, CRect(10, 20, 70, 90) + Origin()) << Edges(data.m_rectLocation);
    EXPECT_EQ(button.GetToolTipWithShortcut(), _T(""));

    struct Case
    {
        BOOL open;
        int state;
        LPCTSTR action;
    } cases[] = {{FALSE, STATE_SYSTEM_HASPOPUP, _T("Open")},
                 {TRUE, STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_PRESSED, _T("Close")}};
    button.m_rect = CRect(10, 20, 70, 90);
    for (const Case& k : cases)
    {
        button.m_bIsDroppedDown = k.open;
        data.Clear();
        ASSERT_TRUE(button.FillAccData(&m_host, &data));
        EXPECT_EQ(data.m_nRole, ROLE_SYSTEM_BUTTONDROPDOWNGRID);
        EXPECT_EQ(data.m_nState & (STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_PRESSED), k.state);
        EXPECT_EQ(data.m_strDefaultAction, k.action);
    }
    button.m_bIsDroppedDown = FALSE;
    EXPECT_EQ(button.GetToolTipWithShortcut(), _T("Rolls"));
}

// ---- painting ---------------------------------------------------------------------------------

// A theme that hides or shows the separators between buttons groups and keeps where it drew them.
class SeparatorTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(SeparatorTheme)
public:
    BOOL IsRibbonPanelSeparatorHidden() override { return s_bHidden; }
    int GetRibbonButtonsGroupMargin() override { return 3; }
    void OnDrawRibbonPanelSeparator(CDC*, CRect rect) override { s_drawn.push_back(rect); }

    static BOOL s_bHidden;
    static std::vector<CRect> s_drawn;
};
IMPLEMENT_DYNCREATE(SeparatorTheme, CQVTPVisualManager)
BOOL SeparatorTheme::s_bHidden = FALSE;
std::vector<CRect> SeparatorTheme::s_drawn;

TEST_F(RibbonPanelTest, SeparatorsBetweenButtonsGroupsOnlyWhereTheThemeHidesTheirOwn)
{
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(SeparatorTheme));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&m_dc, 200, 100);
    CBitmap* pOld = m_dc.SelectObject(&bitmap);

    // Two groups and two buttons placed by hand: group, button in row 0; group, then a
    // button of row 1 (no separator across rows).
    CQVTPRibbonPanel panel;
    CQVTPRibbonCategory category;
    panel.m_pParent = &category;
    panel.m_rect = CRect(0, 0, 200, 100);
    const struct
    {
        BOOL group;
        CRect rect;
        int row;
    } placed[] = {{TRUE, CRect(4, 2, 40, 22), 0}, {FALSE, CRect(43, 2, 80, 22), 0},
                  {TRUE, CRect(80, 2, 100, 22), 0}, {FALSE, CRect(4, 30, 40, 50), 1}};
    for (const auto& p : placed)
    {
        // A group ends a row only with a member.
        CQVTPRibbonButtonsGroup* pGroup = p.group ? new CQVTPRibbonButtonsGroup : NULL;
        if (pGroup != NULL)
            pGroup->AddButton(FixedElement::Small(10));
        CQVTPBaseRibbonElement* pElement =
            pGroup != NULL ? (CQVTPBaseRibbonElement*)pGroup : (CQVTPBaseRibbonElement*)FixedElement::Small(10);
        panel.AddElement(pElement);
        pElement->m_rect = p.rect;
        pElement->m_nRow = p.row;
    }
    struct Case
    {
        BOOL hidden;
        std::vector<CRect> drawn;
    } cases[] = {{TRUE, {CRect(40, 2, 43, 22)}}, {FALSE, {}}};
    for (const Case& k : cases)
    {
        SeparatorTheme::s_bHidden = k.hidden;
        SeparatorTheme::s_drawn.clear();
        panel.Draw(&m_dc);
        EXPECT_EQ(SeparatorTheme::s_drawn, k.drawn) << k.hidden;
    }
    m_dc.SelectObject(pOld);
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// A theme that keeps where it drew indicator dots.
class DotTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(DotTheme)
public:
    void OnDrawIndicatorDot(CDC*, CRect rect, BOOL, BOOL, BOOL) override { s_dots.push_back(rect); }
    static std::vector<CRect> s_dots;
};
IMPLEMENT_DYNCREATE(DotTheme, CQVTPVisualManager)
std::vector<CRect> DotTheme::s_dots;

// The collapsed-panel button shows the panel's icon, or the icon of the button it copies
// (a popup's copy); with neither it shows a dot.
TEST_F(RibbonPanelTest, TheCollapsedButtonShowsItsIconOrItsSourcesElseADot)
{
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(DotTheme));
    // A colour bitmap (the memory DC's own is monochrome).
    CClientDC screen(NULL);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 40, 40);
    CBitmap* pOld = m_dc.SelectObject(&bitmap);

    CQVTPRibbonPanel plain(_T("Rolls"));
    CQVTPRibbonPanel iconic(_T("Gauge"), m_hIcon, FALSE);
    CQVTPRibbonDefaultPanelButton copyOfIconic, copyOfPlain;
    copyOfIconic.SetOriginal(&iconic.GetDefaultButton());
    copyOfPlain.SetOriginal(&plain.GetDefaultButton());
    const CRect rect(4, 4, 36, 36);
    struct Case
    {
        const char* name;
        CQVTPRibbonDefaultPanelButton* button;
        bool dot;
    } cases[] = {{"no icon", &plain.GetDefaultButton(), true},
                 {"icon", &iconic.GetDefaultButton(), false},
                 {"copy of a button with an icon", &copyOfIconic, false},
                 {"copy of a button without", &copyOfPlain, true}};
    for (const Case& k : cases)
    {
        m_dc.FillSolidRect(0, 0, 40, 40, RGB(1, 2, 3));
        const COLORREF back = m_dc.GetPixel(0, 0);
        DotTheme::s_dots.clear();
        k.button->DrawImage(&m_dc, TRUE, rect);
        int changed = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                changed += m_dc.GetPixel(x, y) != back;
        if (k.dot)
        {
            EXPECT_EQ(DotTheme::s_dots, std::vector<CRect>{rect}) << k.name;
            EXPECT_EQ(changed, 0) << k.name << ": the recording theme paints nothing";
        }
        else
        {
            EXPECT_TRUE(DotTheme::s_dots.empty()) << k.name;
            EXPECT_GT(changed, 16) << k.name << ": the icon";
        }
    }
    m_dc.SelectObject(pOld);
    CQVTPVisualManager::DestroyInstance(FALSE);
    CQVTPVisualManager::SetDefaultManager(NULL);
}

// ---- launch button ------------------------------------------------------------------------------

TEST_F(PanelOnScreenTest, LaunchButtonRunsItsCommandAndCopiesAsAPlainButton)
{
    CQVTPRibbonPanel panel(_T("Gauge"));
    CQVTPRibbonLaunchButton& launch = panel.GetLaunchButton();
    launch.SetCommandId(0x6500);
    launch.m_pCommandTarget = &m_target;
    launch.SetToolTipText(_T("Gauge settings"));
    launch.OnClick(CPoint(0, 0));
    m_target.Pump();
    EXPECT_EQ(m_target.commands, (std::vector<UINT>{0x6500}));

    std::unique_ptr<CQVTPBaseRibbonElement> copy(launch.CreateQuickAccessCopy());
    EXPECT_STREQ(copy->GetRuntimeClass()->m_lpszClassName, "CQVTPRibbonButton");
    EXPECT_EQ(copy->GetText(), _T("Gauge settings")) << "an empty label takes the tooltip";
    EXPECT_EQ(copy->GetID(), 0x6500u);

    // Inside a panel it takes no room of its own; alone it measures as a button.
    launch.m_pPanel = &panel;
    EXPECT_EQ(launch.GetLargeModeSize(&m_dc), CSize(0, 0));
}
