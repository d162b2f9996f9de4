// Dock bars: growing with their rows, swapping rows, docking next to a bar, rows that a
// linked bar spans alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qvtp_test_frame.h"

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

namespace
{
// A top dock bar that starts 0 pixels thick, and bars it owns for the test.
struct DockBarTest : testing::Test
{
    // The top dock bar is 400 pixels long in a frame 450 x 300, so two or three bars of 100 pixels
    // always find room in one row.
    void SetUp() override { ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0)); }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the owned bars go before the frame and its
        // dock bar. Each bar must leave its row first, or the row would keep a pointer to a
        // destroyed bar. The row is looked up per bar because it goes with its last bar; bars that
        // never docked have none and are skipped.
        for (auto& p : owned)
            if (CQVTPDockBarRow* pRow = p->GetDockBarRow())
                pRow->RemoveBar(p.get());
    }
    TestBar* NewBar(CSize size, UINT nID)
    {
        owned.push_back(std::make_unique<TestBar>(size));
        // The vector may move its unique_ptrs as it grows, but not the bars themselves, so earlier
        // pointers stay valid until the fixture goes.
        TestBar* pBar = owned.back().get();
        pBar->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        EXPECT_TRUE(pBar->CreateIn(&frame.m_dockTop, nID));
        return pBar;
    }
    // Measured from the real window, so the tests see what the dock bar did to its size and not
    // just a stored figure.
    int Thickness() const
    {
        CRect rect;
        frame.m_dockTop.GetWindowRect(&rect);
        return rect.Height();
    }
    TestFrame frame;
    std::vector<std::unique_ptr<TestBar>> owned;
};
} // namespace

TEST_F(DockBarTest, GrowsAndShrinksWithItsRows)
{
    EXPECT_EQ(Thickness(), 0);
    TestBar* pFirst = NewBar(CSize(100, 26), 1);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pFirst, 0));
    EXPECT_EQ(Thickness(), 26);
    TestBar* pSecond = NewBar(CSize(100, 30), 2);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pSecond, 0)); // a new row at the end
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 2);
    // 26 of the first row plus 30 of the second; the second row therefore starts at 26.
    EXPECT_EQ(Thickness(), 56);
    EXPECT_EQ(pSecond->Place().top, 26);
    // The last bar of a row leaves: the row goes, the dock bar loses its thickness.
    pFirst->GetDockBarRow()->RemoveBar(pFirst);
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 1);
    EXPECT_EQ(Thickness(), 30);
    // The row behind moves up by the 26 pixels that were freed.
    EXPECT_EQ(pSecond->Place().top, 0);
    // A hidden row gives its thickness back until a bar shows again.
    pSecond->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(Thickness(), 0);
    pSecond->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(Thickness(), 30);
}

TEST(DockBarEdges, GrowOnTheInnerSide)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400, 0));
    struct Case
    {
        DWORD alignment;
        CRect start, grown; // parent client coordinates
    } cases[] = {
        {CBRS_ALIGN_TOP, CRect(0, 0, 400, 0), CRect(0, 0, 400, 10)},
        {CBRS_ALIGN_BOTTOM, CRect(0, 300, 400, 300), CRect(0, 290, 400, 300)},
        {CBRS_ALIGN_LEFT, CRect(0, 0, 0, 300), CRect(0, 0, 10, 300)},
        {CBRS_ALIGN_RIGHT, CRect(400, 0, 400, 300), CRect(390, 0, 400, 300)},
    };
    for (const Case& c : cases)
    {
        CQVTPDockBar dock;
        ASSERT_TRUE(dock.Create(c.alignment, c.start, &frame, 0xE81E));
        // Growing keeps the edge that lies on the frame's border and moves the opposite one: at
        // the bottom 300 stays and the top goes from 300 to 290.
        dock.GrowDockBar(10, FALSE);
        CRect rect;
        dock.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        EXPECT_EQ(rect, c.grown) << std::hex << c.alignment;
        // A negative amount takes the same edge back, so the start rectangle must return exactly.
        dock.GrowDockBar(-10, FALSE);
        dock.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        EXPECT_EQ(rect, c.start) << std::hex << c.alignment;
        // The window goes before its object leaves scope, and the next round can use the same id
        // again.
        dock.DestroyWindow();
    }
}

TEST_F(DockBarTest, SwapsOnlyNeighbouringRows)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(100, 30), 2);
    TestBar* pC = NewBar(CSize(100, 20), 3);
    // Three separate rows result, at offsets 0, 26 and 56, 76 pixels in all.
    for (TestBar* p : {pA, pB, pC})
        ASSERT_TRUE(frame.m_dockTop.DockControlBar(p, 0));
    CQVTPDockBarRow* pRowA = pA->GetDockBarRow();
    CQVTPDockBarRow* pRowB = pB->GetDockBarRow();
    CQVTPDockBarRow* pRowC = pC->GetDockBarRow();
    EXPECT_FALSE(frame.m_dockTop.SwapRows(pRowA, pRowC)); // not neighbours
    EXPECT_EQ(frame.m_dockTop.GetRow(0), pRowA);
    EXPECT_EQ(pC->Place().top, 56);

    EXPECT_TRUE(frame.m_dockTop.SwapRows(pRowB, pRowA)); // either order names the pair
    EXPECT_EQ(frame.m_dockTop.GetRow(0), pRowB);
    EXPECT_EQ(frame.m_dockTop.GetRow(1), pRowA);
    // The row's offset, the bar's window and the bar's stored rectangle must all agree after a
    // swap. Row A now starts at 30, the thickness of B, while C still starts at 26 + 30 = 56.
    EXPECT_EQ(pRowB->GetOffset(), 0);
    EXPECT_EQ(pRowA->GetOffset(), 30);
    EXPECT_EQ(pB->Place().top, 0);
    EXPECT_EQ(pA->Place().top, 30);
    EXPECT_EQ(pA->GetStoredRect().top, 30);
    EXPECT_EQ(pC->Place().top, 56); // the row behind stays
    EXPECT_EQ(Thickness(), 76);

    // A hidden row between two rows makes them neighbours.
    pA->ShowControlBar(FALSE, FALSE, FALSE);
    // With A hidden its 26 pixels do not count: C, 20 thick, takes offset 0 and B follows at 20.
    EXPECT_TRUE(frame.m_dockTop.SwapRows(pRowB, pRowC));
    EXPECT_EQ(pC->Place().top, 0);
    EXPECT_EQ(pB->Place().top, 20);
    pA->ShowControlBar(TRUE, FALSE, FALSE);
}

TEST_F(DockBarTest, DocksNextToABarTenPixelsBeforeIt)
{
    TestBar* pExisting = NewBar(CSize(100, 26), 1);
    CRect rect(200, 0, 300, 26);
    // DockControlBar is given its target in screen coordinates, so the client rectangle is
    // converted first.
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pExisting, 4, &rect));
    // The expected place of the new bar is counted from this 200, so the test stops here if it is
    // wrong.
    ASSERT_EQ(pExisting->Place().left, 200);

    TestBar* pNew = NewBar(CSize(80, 26), 2);
    pNew->ShowWindow(SW_HIDE); // hidden bars take their place too
    ASSERT_TRUE(frame.m_dockTop.DockBarNextTo(pNew, pExisting));
    EXPECT_EQ(pNew->GetDockBarRow(), pExisting->GetDockBarRow());
    EXPECT_EQ(pNew->Place(), CRect(110, 0, 190, 26)); // 200 - 80 - 10 .. 200 - 10
    EXPECT_EQ(pNew->GetParentDockBar(), &frame.m_dockTop);
    // Every bit of the mask must be set, not just one of them.
    EXPECT_EQ(pNew->GetBarStyle() & 0x0F00u, 0x0F00u);

    TestBar* pLoose = NewBar(CSize(80, 26), 3);
    TestBar* pUndocked = NewBar(CSize(80, 26), 4);
    // The reference bar has no row to join, so the call is refused and the loose bar stays
    // undocked.
    EXPECT_FALSE(frame.m_dockTop.DockBarNextTo(pLoose, pUndocked));
    EXPECT_EQ(pLoose->GetDockBarRow(), nullptr);
}

TEST_F(DockBarTest, ALinkedBarKeepsItsRowToItself)
{
    TestBar* pPlain = NewBar(CSize(100, 26), 1);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pPlain, 0));
    // Static, because TearDown still works with the linked bar after this body has ended.
    static int nLink = 0;
    TestBar* pMenu = NewBar(CSize(100, 20), 2);
    // The link is set before docking, when the row is chosen.
    pMenu->SetRowLink(&nLink);
    // The 400-pixel row holds a single bar of 100, so lack of room cannot be the reason for the
    // new row.
    CRect rect(150, 0, 250, 20);
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pMenu, 4, &rect)); // aimed at the plain bar's row
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 2);
    EXPECT_NE(pMenu->GetDockBarRow(), pPlain->GetDockBarRow());
    EXPECT_TRUE(pMenu->GetDockBarRow()->HasLinkedBar());
    // Nor does a plain bar join the linked bar's row.
    TestBar* pOther = NewBar(CSize(60, 26), 3);
    CRect rectMenuRow;
    pMenu->GetWindowRect(&rectMenuRow);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pOther, 4, &rectMenuRow));
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 3);
    EXPECT_EQ(pMenu->GetDockBarRow()->GetBarCount(), 1);
}

namespace
{
// Top and bottom are left at 0, so comparisons look at the position along the row only.
CRect Along(int a, int b)
{
    return CRect(a, 0, b, 0);
}

CRect SpanOf(const TestBar& bar)
{
    const CRect rect = bar.Place();
    return Along(rect.left, rect.right);
}
} // namespace

TEST(DockBarRow, RecalcWorksOutTheRowThenMovesEachWindow)
{
    // Two bars of full length 100 (least 40) whose windows were left as given; the row
    // gives room back, resolves overlaps and shrinks from the end as a crowded row does.
    struct Case
    {
        int length;
        CRect windowA, windowB;
        CRect wantA, wantB;
    } cases[] = {
        {250, Along(0, 60), Along(60, 100), Along(0, 100), Along(100, 200)},  // both grow back
        {150, Along(0, 100), Along(100, 200), Along(0, 100), Along(100, 150)}, // the last gives 50
        {100, Along(0, 100), Along(100, 200), Along(0, 60), Along(60, 100)},   // the last at 40, the first gives 40
        {300, Along(20, 70), Along(200, 300), Along(20, 120), Along(200, 300)}, // gaps stay
    };
    // In the third case two bars of 100 must fit in 100: the last gives 60 and stops at its least
    // of 40, then the first gives the other 40 and ends at 60. In the first, A grows from 60 to
    // 100 and pushes B from 60 to 100, where it grows to 200.
    for (const Case& c : cases)
    {
        TestFrame frame;
        ASSERT_TRUE(frame.CreateHidden(c.length + 50, 300, c.length, 0));
        CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
        TestBar a(CSize(100, 26)), b(CSize(100, 26));
        ASSERT_TRUE(a.CreateIn(&frame.m_dockTop, 1));
        ASSERT_TRUE(b.CreateIn(&frame.m_dockTop, 2));
        pRow->AddBar(&a);
        pRow->AddBar(&b, NULL, TRUE);
        // The windows are moved directly, behind the row's back, so RecalcRow has to start from
        // where they really are.
        a.SetWindowPos(NULL, c.windowA.left, 0, c.windowA.Width(), 26, SWP_NOZORDER | SWP_NOACTIVATE);
        b.SetWindowPos(NULL, c.windowB.left, 0, c.windowB.Width(), 26, SWP_NOZORDER | SWP_NOACTIVATE);
        pRow->RecalcRow();
        EXPECT_EQ(SpanOf(a), c.wantA) << c.length;
        EXPECT_EQ(SpanOf(b), c.wantB) << c.length;
        // The virtual rectangle must follow the window, not keep the earlier span.
        EXPECT_EQ(a.m_rectVirtual, a.Place()) << c.length;
        // The bars are locals that die before the frame, so both leave the row first.
        pRow->RemoveBar(&a);
        b.GetDockBarRow()->RemoveBar(&b);
    }
}

TEST(DockBarRow, UnchangedDockBarSizeRecalculatesItsRows)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(300, 300, 250, 0));
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    TestBar a(CSize(100, 26)), b(CSize(100, 26));
    ASSERT_TRUE(a.CreateIn(&frame.m_dockTop, 1));
    ASSERT_TRUE(b.CreateIn(&frame.m_dockTop, 2));
    pRow->AddBar(&a);
    pRow->AddBar(&b, NULL, TRUE);
    a.SetWindowPos(NULL, 0, 0, 60, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    b.SetWindowPos(NULL, 60, 0, 40, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    frame.m_dockTop.GetClientRect(&rect);
    // The rectangle is the dock bar's present one, so nothing changes in size; the rows must be
    // recalculated all the same. In 250 pixels both bars get their full 100 back.
    frame.m_dockTop.AdjustRowsToRect(rect);
    EXPECT_EQ(SpanOf(a), Along(0, 100));
    EXPECT_EQ(SpanOf(b), Along(100, 200));
    pRow->RemoveBar(&a);
    b.GetDockBarRow()->RemoveBar(&b);
}

TEST(DockBarRow, GroupsOverlapByOnePixelAndCollectToTheirEnds)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0));
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    TestBar first(CSize(50, 26)), second(CSize(60, 26)), third(CSize(70, 26));
    int nID = 1;
    for (TestBar* p : {&first, &second, &third})
    {
        ASSERT_TRUE(p->CreateIn(&frame.m_dockTop, nID++));
        pRow->AddBar(p, NULL, TRUE);
    }
    // The first two form a group; the third stands alone.
    first.m_bGroupEnd = FALSE;
    second.m_bGroupStart = FALSE;
    // The first bar starts at 5 and groups lie 2 apart. Bars keep their lengths of 50, 60 and 70.
    pRow->ArrangeGroups(5, 2);
    EXPECT_EQ(SpanOf(first), Along(5, 55));
    EXPECT_EQ(SpanOf(second), Along(54, 114)); // 55 + 2 - 3: one pixel inside the first
    EXPECT_EQ(SpanOf(third), Along(116, 186)); // after a gap of 2

    struct Case
    {
        TestBar* from;
        // The whole group in row order, whichever of its bars is asked.
        std::vector<CObject*> group;
    } cases[] = {
        {&first, {&first, &second}},
        {&second, {&first, &second}},
        {&third, {&third}},
    };
    for (const Case& c : cases)
    {
        CObList lst;
        pRow->CollectGroup(c.from, lst);
        std::vector<CObject*> got;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            got.push_back(lst.GetNext(pos));
        EXPECT_EQ(got, c.group) << c.from->GetDlgCtrlID();
    }
    for (TestBar* p : {&first, &second, &third})
        if (p->GetDockBarRow() != nullptr)
            p->GetDockBarRow()->RemoveBar(p);
}
