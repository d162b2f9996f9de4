// Dock bars: growing with their rows, swapping rows, docking next to a bar, rows that a
// linked bar spans alone, row recalculation and groups; control bar sizes; showing a
// floating bar; a dock bar leaving its manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"
#include "qvtp_test_frame.h"

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

namespace
{
// A top dock bar that starts 0 pixels thick, and bars it owns for the test.
struct DockBarTest : testing::Test
{
    // The 400 and 0 are the dock bar's length and starting thickness, which is why a row measures
    // 0 .. 400 in the tests below. A failed ASSERT here keeps the test body from running on a
    // frame that does not exist.
    void SetUp() override { ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0)); }
    // Takes each bar out of its row while the bar, the row and the dock bar are all still alive. A
    // bar in no row is passed over, so a test may call this itself and let it run again at the
    // end.
    void TearDown() override
    {
        for (auto& p : owned)
            if (CQVTPDockBarRow* pRow = p->GetDockBarRow())
                pRow->RemoveBar(p.get());
    }
    // Makes the bar a child window of the dock bar but puts it in no row; docking is left to the
    // test. Each call in a test needs its own nID. A failure is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    TestBar* NewBar(CSize size, UINT nID)
    {
        owned.push_back(std::make_unique<TestBar>(size));
        // Points at the heap object, so it stays valid when the vector grows with later bars.
        TestBar* pBar = owned.back().get();
        pBar->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        EXPECT_TRUE(pBar->CreateIn(&frame.m_dockTop, nID));
        return pBar;
    }
    // The height is the thickness only because this dock bar is horizontal. Screen coordinates do
    // no harm, as only a difference is used.
    int Thickness() const
    {
        CRect rect;
        frame.m_dockTop.GetWindowRect(&rect);
        return rect.Height();
    }
    // Declared before the bars so that it is destroyed after them: the bars go while their parent
    // window still exists.
    TestFrame frame;
    std::vector<std::unique_ptr<TestBar>> owned;
};
} // namespace

TEST_F(DockBarTest, GrowsAndShrinksWithItsRows)
{
    EXPECT_EQ(Thickness(), 0);
    TestBar* pFirst = NewBar(CSize(100, 26), 1);
    // With 0 and no rectangle the bar gets a row of its own behind the others. The calls that pass
    // 4 and a screen rectangle let the rectangle choose the row and the place along it.
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pFirst, 0));
    EXPECT_EQ(Thickness(), 26);
    TestBar* pSecond = NewBar(CSize(100, 30), 2);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pSecond, 0)); // a new row at the end
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 2);
    EXPECT_EQ(Thickness(), 56);
    // A row starts where the one before it ends, so the second bar is at 26 and the total is 26 +
    // 30 = 56. When the first row goes, this one moves back to 0.
    EXPECT_EQ(pSecond->Place().top, 26);
    // The last bar of a row leaves: the row goes, the dock bar loses its thickness.
    pFirst->GetDockBarRow()->RemoveBar(pFirst);
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 1);
    EXPECT_EQ(Thickness(), 30);
    EXPECT_EQ(pSecond->Place().top, 0);
    // A hidden row gives its thickness back until a bar shows again.
    pSecond->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_EQ(Thickness(), 0);
    pSecond->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(Thickness(), 30);
}

// The edge that lies on the frame's border stays put and the opposite one moves: the bottom dock
// bar at 300 grows to 290 .. 300. Growing by -10 must bring back exactly the starting rectangle,
// which holds only if both directions move the same edge.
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
        dock.GrowDockBar(10, FALSE);
        CRect rect;
        dock.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        EXPECT_EQ(rect, c.grown) << std::hex << c.alignment;
        dock.GrowDockBar(-10, FALSE);
        dock.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        EXPECT_EQ(rect, c.start) << std::hex << c.alignment;
        // Each case uses the same parent and window ID, so the window goes before the next dock
        // bar is created.
        dock.DestroyWindow();
    }
}

// The rows start at 0, 26 and 56 with thicknesses 26, 30 and 20. Swapping the first two gives B
// the offset 0 and A the offset 30. Their sum is still 56, so row C and the total of 76 do not
// change.
TEST_F(DockBarTest, SwapsOnlyNeighbouringRows)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(100, 30), 2);
    TestBar* pC = NewBar(CSize(100, 20), 3);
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
    EXPECT_EQ(pRowB->GetOffset(), 0);
    EXPECT_EQ(pRowA->GetOffset(), 30);
    EXPECT_EQ(pB->Place().top, 0);
    EXPECT_EQ(pA->Place().top, 30);
    // The stored rectangle has to move with the window; otherwise the two would disagree about
    // where the bar is after a swap.
    EXPECT_EQ(pA->GetStoredRect().top, 30);
    EXPECT_EQ(pC->Place().top, 56); // the row behind stays
    EXPECT_EQ(Thickness(), 76);

    // A hidden row between two rows makes them neighbours.
    pA->ShowControlBar(FALSE, FALSE, FALSE);
    // With A hidden, B covers 0 .. 30 and C covers 30 .. 50. After the swap C takes 0 .. 20 and B
    // starts at 20, although A's row still exists between them.
    EXPECT_TRUE(frame.m_dockTop.SwapRows(pRowB, pRowC));
    EXPECT_EQ(pC->Place().top, 0);
    EXPECT_EQ(pB->Place().top, 20);
    pA->ShowControlBar(TRUE, FALSE, FALSE);
}

TEST_F(DockBarTest, DocksNextToABarTenPixelsBeforeIt)
{
    TestBar* pExisting = NewBar(CSize(100, 26), 1);
    CRect rect(200, 0, 300, 26);
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pExisting, 4, &rect));
    ASSERT_EQ(pExisting->Place().left, 200);

    TestBar* pNew = NewBar(CSize(80, 26), 2);
    pNew->ShowWindow(SW_HIDE); // hidden bars take their place too
    ASSERT_TRUE(frame.m_dockTop.DockBarNextTo(pNew, pExisting));
    EXPECT_EQ(pNew->GetDockBarRow(), pExisting->GetDockBarRow());
    EXPECT_EQ(pNew->Place(), CRect(110, 0, 190, 26)); // 200 - 80 - 10 .. 200 - 10
    EXPECT_EQ(pNew->GetParentDockBar(), &frame.m_dockTop);
    // Comparing with the whole mask demands all four bits; a test for non-zero would pass with one
    // of them.
    EXPECT_EQ(pNew->GetBarStyle() & 0x0F00u, 0x0F00u);

    TestBar* pLoose = NewBar(CSize(80, 26), 3);
    TestBar* pUndocked = NewBar(CSize(80, 26), 4);
    // A bar that is itself in no row gives no place to dock next to. The call fails and leaves the
    // new bar without a row.
    EXPECT_FALSE(frame.m_dockTop.DockBarNextTo(pLoose, pUndocked));
    EXPECT_EQ(pLoose->GetDockBarRow(), nullptr);
}

TEST_F(DockBarTest, ALinkedBarKeepsItsRowToItself)
{
    TestBar* pPlain = NewBar(CSize(100, 26), 1);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pPlain, 0));
    // Static because its address is handed to a bar that the fixture destroys only after this
    // function has returned; a plain local would leave the bar with a dangling pointer.
    static int nLink = 0;
    TestBar* pMenu = NewBar(CSize(100, 20), 2);
    pMenu->SetRowLink(&nLink);
    CRect rect(150, 0, 250, 20);
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pMenu, 4, &rect)); // aimed at the plain bar's row
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 2);
    EXPECT_NE(pMenu->GetDockBarRow(), pPlain->GetDockBarRow());
    EXPECT_TRUE(pMenu->GetDockBarRow()->HasLinkedBar());
    // Nor does a plain bar join the linked bar's row.
    TestBar* pOther = NewBar(CSize(60, 26), 3);
    CRect rectMenuRow;
    // Already in screen coordinates, so it goes to DockControlBar as it is, unlike the client
    // rectangle above that had to be converted.
    pMenu->GetWindowRect(&rectMenuRow);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pOther, 4, &rectMenuRow));
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 3);
    EXPECT_EQ(pMenu->GetDockBarRow()->GetBarCount(), 1);
}

namespace
{
// A span along the row with no height, so that comparisons look at left and right only and ignore
// the position across the row.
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

// When the bars do not fit, room is taken from the last bar down to its minimum and only then from
// the one before. At length 100 the two bars want 200, so 100 must go: B gives 60 and stops at 40,
// and A gives the other 40 and ends at 60.
TEST(DockBarRow, RecalcWorksOutTheRowThenMovesEachWindow)
{
    // Two bars of full length 100 (least 40) whose windows were left as given; the row
    // gives room back, resolves overlaps and shrinks from the end as a crowded row does.
    struct Case
    {
        // The dock bar's length, which is what the row has to share out. It differs from case to
        // case, so each case builds its own frame, 50 pixels wider than the dock bar.
        int length;
        CRect windowA, windowB;
        CRect wantA, wantB;
    } cases[] = {
        {250, Along(0, 60), Along(60, 100), Along(0, 100), Along(100, 200)},  // both grow back
        {150, Along(0, 100), Along(100, 200), Along(0, 100), Along(100, 150)}, // the last gives 50
        {100, Along(0, 100), Along(100, 200), Along(0, 60), Along(60, 100)},   // the last at 40, the first gives 40
        {300, Along(20, 70), Along(200, 300), Along(20, 120), Along(200, 300)}, // gaps stay
    };
    for (const Case& c : cases)
    {
        TestFrame frame;
        ASSERT_TRUE(frame.CreateHidden(c.length + 50, 300, c.length, 0));
        CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
        TestBar a(CSize(100, 26)), b(CSize(100, 26));
        ASSERT_TRUE(a.CreateIn(&frame.m_dockTop, 1));
        ASSERT_TRUE(b.CreateIn(&frame.m_dockTop, 2));
        pRow->AddBar(&a);
        // TRUE appends b behind a. The order in the row matters here, since it decides which bar
        // shrinks first.
        pRow->AddBar(&b, NULL, TRUE);
        // Moves the window behind the row's back, so RecalcRow finds these spans and not the ones
        // AddBar gave. The bar's full length of 100 is not lost by this: in the first case a
        // 60-pixel window grows back to it.
        a.SetWindowPos(NULL, c.windowA.left, 0, c.windowA.Width(), 26, SWP_NOZORDER | SWP_NOACTIVATE);
        b.SetWindowPos(NULL, c.windowB.left, 0, c.windowB.Width(), 26, SWP_NOZORDER | SWP_NOACTIVATE);
        pRow->RecalcRow();
        EXPECT_EQ(SpanOf(a), c.wantA) << c.length;
        EXPECT_EQ(SpanOf(b), c.wantB) << c.length;
        // The recalculated rectangle and the real window must agree once the row has moved its
        // bars.
        EXPECT_EQ(a.m_rectVirtual, a.Place()) << c.length;
        // Both bars are locals that die before the frame does, so they leave the row first. The
        // row is not used after the last bar has left, because it goes with that bar.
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
    // The rectangle is the dock bar's own client area, so nothing about its size changes. The rows
    // must be recalculated all the same: the windows squeezed to 60 and 40 return to 100 each,
    // which a shortcut for equal sizes would prevent.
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
        // Appending each bar keeps the row order first, second, third, which the group flags and
        // the expected lists rely on.
        pRow->AddBar(p, NULL, TRUE);
    }
    // The first two form a group; the third stands alone.
    first.m_bGroupEnd = FALSE;
    // A group runs from a bar that starts one to the next bar that ends one, so joining two
    // neighbours takes both flags: the end cleared on the left bar and the start cleared on the
    // right one.
    second.m_bGroupStart = FALSE;
    // Places the groups from 5 on with a gap of 2. The first bar gets 5 .. 55, the second 54 ..
    // 114, and the third, in a new group, starts at 114 + 2 = 116.
    pRow->ArrangeGroups(5, 2);
    EXPECT_EQ(SpanOf(first), Along(5, 55));
    EXPECT_EQ(SpanOf(second), Along(54, 114)); // 55 + 2 - 3: one pixel inside the first
    EXPECT_EQ(SpanOf(third), Along(116, 186)); // after a gap of 2

    struct Case
    {
        TestBar* from;
        std::vector<CObject*> group;
    } cases[] = {
        {&first, {&first, &second}},
        {&second, {&first, &second}},
        {&third, {&third}},
    };
    for (const Case& c : cases)
    {
        CObList lst;
        // The whole group is collected whichever member the search starts from, and in row order:
        // starting at the second bar still lists the first one before it. The list holds plain
        // pointers and owns no bar.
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

// Every case starts from a window at 100 .. 200 by 50 .. 76. If the asked size is too small, the
// edge it shares with that window decides which side gives way: 180 .. 200 shares the right edge
// 200, so the left moves out to 160 to make 40. The change is the new size less the old, here 40 -
// 100 = -60.
TEST(ControlBarSize, ClampKeepsTheSharedEdgeAtTheMinimumSize)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0));
    TestBar bar(CSize(100, 26)); // least 40 x 16
    ASSERT_TRUE(bar.CreateIn(&frame, 1));
    struct Case
    {
        CRect asked, placed;
        CSize change;
        BOOL noClamp;
    } cases[] = {
        {CRect(100, 50, 120, 76), CRect(100, 50, 140, 76), CSize(-60, 0), FALSE}, // left edge kept
        {CRect(160, 50, 200, 76), CRect(160, 50, 200, 76), CSize(-60, 0), FALSE}, // wide enough
        {CRect(180, 50, 200, 76), CRect(160, 50, 200, 76), CSize(-60, 0), FALSE}, // right edge kept
        {CRect(130, 50, 140, 76), CRect(100, 50, 140, 76), CSize(-60, 0), FALSE}, // neither: at the left
        {CRect(100, 66, 200, 76), CRect(100, 60, 200, 76), CSize(0, -10), FALSE}, // bottom edge kept
        {CRect(100, 60, 200, 70), CRect(100, 50, 200, 66), CSize(0, -10), FALSE}, // neither: at the top
        {CRect(100, 50, 110, 56), CRect(100, 50, 110, 56), CSize(-90, -20), TRUE}, // not clamped
    };
    for (const Case& c : cases)
    {
        // Puts the window back before each case, because both the edge comparison and the reported
        // change depend on where it stands.
        bar.SetWindowPos(NULL, 100, 50, 100, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        CSize change;
        bar.ClampRectToMinSize(change, c.asked, c.noClamp);
        EXPECT_EQ(bar.Place(), c.placed) << c.asked.left << "," << c.asked.top;
        EXPECT_EQ(change, c.change) << c.asked.left << "," << c.asked.top;
    }
    // Brought up to the minimum by the right and bottom edges.
    bar.SetWindowPos(NULL, 0, 0, 100, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    CSize change;
    // The change is again measured from the current 100 x 26 window: the asked 10 x 5 is first
    // raised to 40 x 16, giving -60 and -10.
    bar.CalcDockedSize(change, CRect(0, 0, 10, 5));
    EXPECT_EQ(change, CSize(40 - 100, 16 - 26));
}

TEST_F(DockBarTest, UpdateSizeToLayoutRefitsTheRow)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(100, 26), 2);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    CRect rect(100, 0, 200, 26);
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pB, 4, &rect));
    // A grows its content: its window and full size follow and B is pushed along.
    pA->m_sizeWanted = CSize(150, 26);
    // Setting the wanted size alone moves nothing; this call applies it and has the row settle its
    // bars. A then ends at 150, so B, which stood at 100, has to start there.
    pA->UpdateSizeToLayout(TRUE);
    EXPECT_EQ(pA->Place(), CRect(0, 0, 150, 26));
    EXPECT_EQ(pA->GetStoredRect().Width(), 150);
    EXPECT_EQ(pB->Place().left, 150);
}

TEST_F(DockBarTest, ReplacingABarKeepsItsPlaceInTheRow)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(100, 26), 2);
    TestBar* pNew = NewBar(CSize(100, 26), 3);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    CRect rect(100, 0, 200, 26);
    frame.m_dockTop.ClientToScreen(&rect);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pB, 4, &rect));
    CQVTPDockBarRow* pRow = pA->GetDockBarRow();
    // The first argument is the bar that leaves and the second the one that takes over. With them
    // reversed the call finds no such bar in the row, returns FALSE and leaves the row as it was
    // for the next call.
    EXPECT_FALSE(pRow->ReplaceBar(pNew, pA)); // not in the row
    ASSERT_TRUE(pRow->ReplaceBar(pA, pNew));
    ASSERT_EQ(pRow->GetBarCount(), 2);
    EXPECT_EQ(pRow->GetBar(0), pNew);
    EXPECT_EQ(pRow->GetBar(1), pB);
    EXPECT_EQ(pNew->GetDockBarRow(), pRow);
    // The replaced bar must lose its link to the row, or it would still claim a place that now
    // belongs to pNew.
    EXPECT_EQ(pA->GetDockBarRow(), nullptr);
    pB->ShowWindow(SW_HIDE);
    // A hidden bar stays a member, so the row has two bars but only one visible.
    EXPECT_EQ(pRow->GetVisibleBarCount(), 1);
}

// The mini frame's visibility follows its bar both ways: showing the bar shows the frame, and
// hiding it hides the frame as well as the bar.
TEST(FloatingShow, ABarInAMiniFrameTakesItsFrameAlong)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0));
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(NULL, WS_POPUP, CRect(100, 100, 200, 150), &frame));
    TestBar bar(CSize(100, 26));
    ASSERT_TRUE(bar.CreateIn(pMini, 1));
    pMini->AddControlBar(&bar);
    bar.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pMini->GetStyle() & WS_VISIBLE);
    MSG msg;
    // The check for an empty frame is posted, not sent, so it waits in the queue. The filter picks
    // out this one message and PM_REMOVE takes it away, which keeps it from being handled later in
    // the test.
    EXPECT_TRUE(::PeekMessage(&msg, pMini->m_hWnd, QVTPMSG_CHECKEMPTYMINIFRAME, QVTPMSG_CHECKEMPTYMINIFRAME, PM_REMOVE));
    bar.ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pMini->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    // The bar is a child window of the mini frame, so it is destroyed first, while its parent is
    // intact. The mini frame's object outlives its window and is deleted by hand.
    bar.DestroyWindow();
    pMini->DestroyWindow();
    delete pMini;
}

TEST(DockBarLife, ADestroyedDockBarLeavesItsManager)
{
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd;
    ASSERT_TRUE(pSite->Create(NULL, _T("Dock bar site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CQVTPDockBar dock;
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 200), pSite, 0xE81C));
    pSite->GetDockManager()->AddControlBar(&dock);
    ASSERT_EQ(pSite->GetDockManager()->GetBars().GetCount(), 1);
    // Destroying the window has to take the dock bar off the manager's list; otherwise the manager
    // would keep a pointer to a local object that is about to go.
    dock.DestroyWindow();
    EXPECT_EQ(pSite->GetDockManager()->GetBars().GetCount(), 0);
    pSite->DestroyWindow();
}

TEST(DockBarCreation, AZeroStripAlongTheEdgeThatGrowsWithItsFirstBar)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400, 0));
    struct Case
    {
        DWORD alignment;
        UINT id;
        CRect strip; // parent client coordinates (the frame's client is 400 x 300)
    } cases[] = {
        {CBRS_ALIGN_TOP, 59419, CRect(0, 0, 400, 0)},
        {CBRS_ALIGN_LEFT, 59420, CRect(0, 0, 0, 300)},
        {CBRS_ALIGN_RIGHT, 59421, CRect(400, 0, 400, 300)},
        {CBRS_ALIGN_BOTTOM, 59422, CRect(0, 300, 400, 300)},
    };
    for (const Case& c : cases)
    {
        CQVTPDockBar dock;
        // No rectangle is passed. The calls differ only in the alignment, so the distinct IDs and
        // the strip along the matching edge both follow from it.
        ASSERT_TRUE(dock.CreateEx(0, c.alignment, &frame, 0));
        EXPECT_EQ(dock.GetDockBarID(), c.id);
        EXPECT_EQ(dock.GetCurrentAlignment(), c.alignment);
        EXPECT_EQ(dock.GetStyle() & CBRS_ALIGN_ANY, c.alignment);
        CRect rect;
        dock.GetWindowRect(&rect);
        frame.ScreenToClient(&rect);
        EXPECT_EQ(rect, c.strip) << c.id;
        // Only the top dock bar is tried with a bar, since the rectangle's height is the thickness
        // for a horizontal one. The bar is local to this block and leaves its row before it is
        // destroyed.
        if (c.alignment == CBRS_ALIGN_TOP)
        {
            TestBar bar(CSize(100, 26));
            bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
            ASSERT_TRUE(bar.CreateIn(&dock, 1));
            ASSERT_TRUE(bar.Dock(&dock, NULL, 0));
            dock.GetWindowRect(&rect);
            EXPECT_EQ(rect.Height(), 26);
            bar.GetDockBarRow()->RemoveBar(&bar);
            dock.GetWindowRect(&rect);
            EXPECT_EQ(rect.Height(), 0);
        }
        dock.DestroyWindow();
    }
}

TEST_F(DockBarTest, ExtraThicknessAndInsetBars)
{
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    // Set before any bar is added, so that the first bar is already placed inset: it starts at 4
    // and the row becomes 26 + 4 = 30 thick.
    pRow->SetExtraThickness(4, TRUE);
    TestBar* pA = NewBar(CSize(100, 26), 1);
    pRow->AddBar(pA);
    EXPECT_EQ(pA->Place().top, 4); // inset by the extra thickness
    EXPECT_EQ(pRow->GetRowHeight(), 30);
    EXPECT_EQ(Thickness(), 30);
    EXPECT_EQ(pRow->CalcRowSize(TRUE), CSize(100, 30));
    // The thinner bar left alone: the row keeps its extra over it.
    TestBar* pB = NewBar(CSize(100, 20), 2);
    pRow->AddBar(pB, NULL, TRUE);
    pRow->RemoveBar(pA);
    // The height is worked out anew from the bar that remains, 20 + 4 = 24, and does not stay at
    // the 30 of the thicker bar.
    EXPECT_EQ(pRow->GetRowHeight(), 24);
    EXPECT_EQ(Thickness(), 24);
}

namespace
{
// Keeps its tabs in a plain vector and notes each removal, so a test can see which index a dying
// bar asked to have removed.
class RecordingTabbed : public CQVTPTabbedControlBar
{
public:
    // The window is destroyed here, while the derived part still exists. Once the base destructor
    // runs, virtual calls no longer reach the overrides below.
    ~RecordingTabbed() override { DestroyWindow(); }
    CWnd* GetTabWnd(int nTab) const override
    {
        return nTab >= 0 && nTab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(nTab)] : NULL;
    }
    BOOL RemoveTab(int nTab) override
    {
        removed.push_back(nTab);
        // Later tabs move down by one, so an index noted earlier refers to the list as it was
        // before that removal.
        tabs.erase(tabs.begin() + nTab);
        return TRUE;
    }
    std::vector<CWnd*> tabs;
    std::vector<int> removed;
};
} // namespace

TEST(ControlBarLife, ADestroyedBarLeavesItsTabbedPaneAndItsMiniFrame)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400, 0));
    RecordingTabbed tabbed;
    // The qualified call makes a plain window from the test's window class and bypasses any
    // CreateEx of the tabbed bar's own.
    ASSERT_TRUE(tabbed.CWnd::CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_CHILD, 0, 0, 200, 100, frame.m_hWnd,
                                      NULL));
    CWnd strip; // stands for the tabbed pane's tab window
    ASSERT_TRUE(strip.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_CHILD, 0, 0, 200, 100, tabbed.m_hWnd, NULL));
    TestBar first(CSize(50, 20)), second(CSize(50, 20));
    ASSERT_TRUE(first.CreateIn(&strip, 1));
    ASSERT_TRUE(second.CreateIn(&strip, 2));
    tabbed.tabs = {&first, &second};
    // The bar is two levels below the tabbed pane, with the tab window between them. The second
    // bar goes first so that the expected index is 1 and cannot be mistaken for a default of 0.
    second.DestroyWindow();
    EXPECT_EQ(tabbed.removed, std::vector<int>({1}));
    EXPECT_EQ(tabbed.tabs, std::vector<CWnd*>({&first}));
    first.DestroyWindow();
    strip.DestroyWindow();

    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(NULL, WS_POPUP, CRect(0, 0, 100, 50), &frame));
    TestBar floating(CSize(50, 20));
    ASSERT_TRUE(floating.CreateIn(pMini, 3));
    pMini->AddControlBar(&floating);
    floating.DestroyWindow();
    // The mini frame must forget the handle when the bar's window dies, or it would go on
    // referring to a destroyed window.
    EXPECT_EQ(pMini->m_hEmbeddedBar, static_cast<HWND>(NULL));
    pMini->DestroyWindow();
    delete pMini;
}

// Neither bar has a window, so the copy has to work on the stored state alone. The four rectangle
// values differ from each other and between the two rectangles, so a mixed-up field would show.
TEST(ControlBarState, CopiedFromAnotherBar)
{
    TestBar from(CSize(100, 26)), to(CSize(100, 26));
    from.m_dwEnabledAlignment = CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP;
    from.m_dwBarStyle = CBRS_ALIGN_LEFT | 0x0F00;
    from.m_bGroupStart = FALSE;
    from.m_bGroupEnd = FALSE;
    from.SetMinSize(CSize(33, 11));
    from.m_rectRecentFloat = CRect(1, 2, 3, 4);
    from.m_rectRecentDocked = CRect(5, 6, 7, 8);
    from.m_dwRecentAlignment = CBRS_ALIGN_LEFT;
    from.m_nRecentRowIndex = 2;
    from.m_bRecentFloating = TRUE;
    to.CopyControlBarState(&from);
    EXPECT_EQ(to.GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP));
    EXPECT_EQ(to.GetBarStyle(), static_cast<DWORD>(CBRS_ALIGN_LEFT | 0x0F00));
    EXPECT_FALSE(to.m_bGroupStart);
    EXPECT_FALSE(to.m_bGroupEnd);
    CSize sizeMin;
    to.GetMinSize(sizeMin);
    EXPECT_EQ(sizeMin, CSize(33, 11));
    EXPECT_EQ(to.m_rectRecentFloat, CRect(1, 2, 3, 4));
    EXPECT_EQ(to.m_rectRecentDocked, CRect(5, 6, 7, 8));
    EXPECT_EQ(to.m_dwRecentAlignment, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(to.m_nRecentRowIndex, 2);
    EXPECT_TRUE(to.m_bRecentFloating);
}

namespace
{
// Counts the layout requests that reach the bar. RecalcLayout is also passed on to the base class,
// while AdjustLayout stops here.
class CountingBar : public TestBar
{
public:
    CountingBar() : TestBar(CSize(100, 26)) {}
    void RecalcLayout() override
    {
        ++recalcs;
        TestBar::RecalcLayout();
    }
    void AdjustLayout() override { ++adjusts; }
    int recalcs = 0;
    int adjusts = 0;
};
} // namespace

TEST_F(DockBarTest, RowsAndDockBarsPassLayoutRequestsToTheirBars)
{
    CountingBar bar;
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(bar.CreateIn(&frame.m_dockTop, 1));
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(&bar, 0));
    // Docking may have caused recalculations of its own; from here on only the resize counts. It
    // must reach the bar exactly once and takes the row from 26 to 30.
    bar.recalcs = 0;
    frame.m_dockTop.ResizeRowBy(bar.GetDockBarRow(), 4);
    EXPECT_EQ(bar.recalcs, 1);
    EXPECT_EQ(Thickness(), 30);
    frame.m_dockTop.AdjustLayout();
    EXPECT_EQ(bar.adjusts, 1);
    // The fixture only knows the bars it owns, so this local one is taken out by hand before it is
    // destroyed.
    bar.GetDockBarRow()->RemoveBar(&bar);
}

TEST(ControlBarPin, DockingFromAMiniFrameTakesItsPinState)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(400, 300, 400, 0));
    CQVTPMiniFrameWnd* pMini = new CQVTPMiniFrameWnd;
    ASSERT_TRUE(pMini->Create(NULL, WS_POPUP, CRect(0, 0, 100, 50), &frame));
    // Set before docking, as Dock reads it from the mini frame the bar is leaving. Docking also
    // makes that frame let go of the bar.
    pMini->m_nPinState = 1;
    TestBar bar(CSize(100, 26));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    ASSERT_TRUE(bar.CreateIn(pMini, 3));
    pMini->AddControlBar(&bar);
    ASSERT_TRUE(bar.Dock(&frame.m_dockTop, NULL, 0));
    EXPECT_EQ(bar.m_nPinState, 1);
    EXPECT_EQ(pMini->m_hEmbeddedBar, static_cast<HWND>(NULL));
    bar.GetDockBarRow()->RemoveBar(&bar);
    pMini->DestroyWindow();
    delete pMini;
}

TEST_F(DockBarTest, AppendedBarsStandTheGroupGapApart)
{
    struct Case
    {
        BOOL bAppend;
        BOOL bRowHasBar;
        int nStart; // of the new 60-pixel bar; the first bar spans 0 .. 50
    } cases[] = {
        {TRUE, TRUE, 64},   // 50 + the 14-pixel gap
        {TRUE, FALSE, 0},   // nothing to append to: the row start
        {FALSE, TRUE, 50},  // at the row start, then pushed off the first bar
    };
    UINT nID = 1;
    for (const Case& c : cases)
    {
        CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
        TestBar* pFirst = c.bRowHasBar ? NewBar(CSize(50, 26), nID++) : NULL;
        if (pFirst != NULL)
            pRow->AddBar(pFirst, NULL, FALSE);
        TestBar* pNew = NewBar(CSize(60, 26), nID++);
        // Without appending, the new bar is aimed at 0, overlaps the first bar's 0 .. 50 and is
        // pushed to 50 with no gap. Appending puts it at 50 + 14 = 64 instead.
        pRow->AddBar(pNew, NULL, c.bAppend);
        EXPECT_EQ(pNew->Place().left, c.nStart) << c.bAppend << c.bRowHasBar;
        EXPECT_EQ(pNew->Place().Width(), 60);
        // The bars leave their rows before clear() destroys them, so each case starts without bars
        // or rows from the last one. The fixture's own TearDown later finds an empty list.
        TearDown();
        owned.clear();
    }
}

TEST_F(DockBarTest, RowRectanglesInRowCoordinatesAndTheRoomLeft)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(70, 30), 2);
    TestBar* pHidden = NewBar(CSize(50, 30), 3);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pB, 0)); // second row, offset 26
    CQVTPDockBarRow* pRow = pB->GetDockBarRow();
    pRow->AddBar(pHidden, NULL, FALSE);
    pHidden->ShowWindow(SW_HIDE);
    ASSERT_EQ(pRow->GetRowRect(), CRect(0, 26, 400, 56));

    CRect rect;
    // Row coordinates start at the row's own corner: the row at 26 .. 56 in the dock bar becomes 0
    // .. 30.
    pRow->ScreenToRowCoords(rect);
    EXPECT_EQ(rect, CRect(0, 0, 400, 30));
    // 400 less the visible 70; the hidden bar takes nothing.
    pRow->GetAvailableRect(rect);
    EXPECT_EQ(rect, CRect(0, 26, 330, 56));
    pA->GetDockBarRow()->GetAvailableRect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 300, 26));

    // A vertical row runs down its dock bar.
    CQVTPDockBar left;
    ASSERT_TRUE(left.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 300), &frame, 0xE81C));
    left.GrowDockBar(10, FALSE);
    CQVTPDockBarRow* pColumn = left.AddRow(10, 24);
    // The rectangle is output only: it still holds the previous answer here, yet the result is the
    // whole column, 24 wide and 300 long.
    pColumn->ScreenToRowCoords(rect);
    EXPECT_EQ(rect, CRect(0, 0, 24, 300));
    pColumn->GetAvailableRect(rect);
    // The column starts at offset 10 and is 24 thick, so it covers 10 .. 34. It has no bars, so
    // its full length is free.
    EXPECT_EQ(rect, CRect(10, 0, 34, 300));
    left.DestroyWindow();
}

TEST_F(DockBarTest, TheFramePlacesTheDockBarAtOnce)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    CQVTPDockBar left;
    // A second child of the frame; without a sibling the dock bar would be last in the window
    // order whatever MoveDockBar did.
    ASSERT_TRUE(left.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 300), &frame, 0xE81C));
    frame.m_dockTop.MoveDockBar(&CWnd::wndBottom, CRect(5, 7, 305, 33), 0);
    CRect rect;
    frame.m_dockTop.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(5, 7, 305, 33));
    EXPECT_EQ(frame.GetWindow(GW_CHILD)->GetWindow(GW_HWNDLAST)->m_hWnd, frame.m_dockTop.m_hWnd);
    // The flags are the caller's: no size keeps the size.
    frame.m_dockTop.MoveDockBar(NULL, CRect(0, 0, 10, 10), SWP_NOSIZE | SWP_NOZORDER);
    frame.m_dockTop.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 300, 26));
    left.DestroyWindow();
}

TEST_F(DockBarTest, RedrawBarsInvalidatesEveryBar)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pB = NewBar(CSize(80, 26), 2);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    CQVTPDockBarRow* pRow = pA->GetDockBarRow();
    pRow->AddBar(pB, NULL, FALSE);
    // Only a shown window collects an update region.
    frame.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    for (TestBar* p : {pA, pB})
    {
        // Paints whatever showing the frame left pending. The region found after RedrawBars can
        // then only come from that call.
        p->UpdateWindow();
        EXPECT_FALSE(::GetUpdateRect(p->m_hWnd, NULL, FALSE));
    }
    pRow->RedrawBars();
    for (TestBar* p : {pA, pB})
    {
        CRect rect;
        EXPECT_TRUE(::GetUpdateRect(p->m_hWnd, &rect, FALSE)) << p->GetDlgCtrlID();
        // The update region has to cover the bar's whole window area, not just a part of it.
        EXPECT_EQ(rect, CRect(CPoint(0, 0), p->Place().Size())) << p->GetDlgCtrlID();
        p->UpdateWindow();
    }
    frame.ShowWindow(SW_HIDE);
}

// A row of a horizontal dock bar moves up and down, one of a vertical dock bar sideways, so the
// same shift of 30 goes to the top or to the left depending on the edge.
TEST_F(DockBarTest, BarsMoveAcrossWithTheirRowsByTheEdge)
{
    struct Case
    {
        DWORD dwAlignment;
        CRect place; // after a shift of 30 from (10, 4, 110, 30)
    } cases[] = {
        {CBRS_ALIGN_TOP, CRect(10, 34, 110, 60)},
        {CBRS_ALIGN_BOTTOM, CRect(10, 34, 110, 60)},
        {CBRS_ALIGN_LEFT, CRect(40, 4, 140, 30)},
        {CBRS_ALIGN_RIGHT, CRect(40, 4, 140, 30)},
    };
    UINT nID = 1;
    for (const Case& c : cases)
    {
        TestBar* pBar = NewBar(CSize(100, 26), nID++);
        pBar->SetWindowPos(NULL, 10, 4, 100, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        // SetWindowPos leaves the stored rectangle behind. It is brought in line first because
        // ShiftWithRow moves both the window and the stored rectangle, and both are compared with
        // the same place.
        pBar->UpdateStoredRect();
        pBar->ShiftWithRow(c.dwAlignment, 30);
        EXPECT_EQ(pBar->Place(), c.place) << c.dwAlignment;
        EXPECT_EQ(pBar->GetStoredRect(), c.place) << c.dwAlignment;
    }
}

TEST_F(DockBarTest, ShowingInRowsDragStateAndDockingUnderTheCursor)
{
    TestBar* pA = NewBar(CSize(100, 26), 1);
    TestBar* pLoose = NewBar(CSize(80, 26), 2);
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(pA, 0));
    CQVTPDockBarRow* pRow = pA->GetDockBarRow();

    // Only a bar in one of its rows is shown or hidden by the dock bar.
    EXPECT_EQ(frame.m_dockTop.ShowBarInRow(pLoose, FALSE, FALSE, FALSE), 0);
    EXPECT_TRUE(pLoose->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame.m_dockTop.ShowBarInRow(pA, FALSE, FALSE, FALSE), 1);
    EXPECT_FALSE(pA->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Thickness(), 0); // its row is hidden
    pA->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pA->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Thickness(), 26);

    EXPECT_FALSE(frame.m_dockTop.IsAnyBarInDragMode());
    pA->SetDragMode(TRUE);
    EXPECT_TRUE(frame.m_dockTop.IsAnyBarInDragMode());
    pA->SetDragMode(FALSE);

    EXPECT_EQ(frame.m_dockTop.GetRowIndex(pRow), 0);
    CQVTPDockBarRow* pSecond = frame.m_dockTop.AddRow(26, 26);
    EXPECT_EQ(frame.m_dockTop.GetRowIndex(pSecond), 1);
    CQVTPDockBarRow stranger(&frame.m_dockTop, 0, 10, CBRS_ALIGN_TOP);
    // A row that was never added also gives 0, the same as the first row, so the index alone does
    // not prove that a row belongs to the dock bar.
    EXPECT_EQ(frame.m_dockTop.GetRowIndex(&stranger), 0);
    frame.m_dockTop.RemoveRow(pSecond);

    // Docking at the target: only a dock bar takes the bar, into the row under its window.
    EXPECT_FALSE(pLoose->DockToTarget(pA));
    pLoose->SetWindowPos(NULL, 150, 0, 80, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    qvtp_test::ScriptedInput input;
    // The point lies within the loose bar's window, 150 .. 230, and within row 0's 0 .. 26. It is
    // converted to screen coordinates before docking. The bar then keeps its window's start at
    // 150, clear of the other bar's 0 .. 100.
    input.m_pt = CPoint(160, 10);
    frame.m_dockTop.ClientToScreen(&input.m_pt);
    EXPECT_TRUE(pLoose->DockToTarget(&frame.m_dockTop));
    EXPECT_EQ(pLoose->GetDockBarRow(), pRow);
    EXPECT_EQ(pLoose->Place(), CRect(150, 0, 230, 26));
}

namespace
{
// A dock bar whose rows may refuse to start.
class PickyDockBar : public CQVTPDockBar
{
public:
    BOOL m_bRefuse = FALSE;
    // Returning NULL is how a row fails to start. The flag is off at first, so a test can build
    // normal rows and refuse later ones.
    CQVTPDockBarRow* CreateRow(CQVTPDockBar* pDockBar, int nOffset, int nHeight) override
    {
        return m_bRefuse ? NULL : CQVTPDockBar::CreateRow(pDockBar, nOffset, nHeight);
    }
};
} // namespace

TEST(DockBarRows, ShiftedByTheRowAtAPlaceAndSearchedForVisibleOnes)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(450, 300, 400, 0));
    PickyDockBar dock;
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 400, 0), &frame, 0xE81E));
    CQVTPDockBarRow* pA = dock.AddRow(0, 20);
    CQVTPDockBarRow* pB = dock.AddRow(20, 30);
    CQVTPDockBarRow* pC = dock.AddRow(50, 40);
    ASSERT_TRUE(pA && pB && pC);

    // The rows behind the given one move by its thickness: B goes from 20 to 40 and C from 50 to
    // 70. ShiftRowsInwards is the exact reverse.
    dock.ShiftRowsOutwards(0); // by row 0's 20
    EXPECT_EQ(pB->GetOffset(), 40);
    EXPECT_EQ(pC->GetOffset(), 70);
    dock.ShiftRowsInwards(0, FALSE);
    EXPECT_EQ(pB->GetOffset(), 20);
    EXPECT_EQ(pC->GetOffset(), 50);
    pB->SetVisible(FALSE, TRUE); // hides: row C moves in by 30
    EXPECT_EQ(pC->GetOffset(), 20);
    dock.ShiftRowsInwards(1, FALSE); // a hidden row moves nothing unless forced
    EXPECT_EQ(pC->GetOffset(), 20);

    struct Case
    {
        int nFrom;
        BOOL bForward;
        BOOL bFound;
        int nPos;
    } cases[] = {{0, TRUE, TRUE, 2}, {2, FALSE, TRUE, 0}, {2, TRUE, FALSE, 2}, {0, FALSE, FALSE, 0}};
    for (const Case& c : cases)
    {
        // Goes in as the starting position and comes out as the row found. With row 1 hidden, a
        // search from 0 forwards skips to 2; at either end nothing is found and the position stays
        // as it was.
        int nPos = c.nFrom;
        EXPECT_EQ(dock.FindNextVisibleRowPos(nPos, c.bForward), c.bFound) << c.nFrom << c.bForward;
        EXPECT_EQ(nPos, c.nPos) << c.nFrom << c.bForward;
    }

    // A row that does not start is not added, and the dock bar keeps its thickness.
    CRect before;
    dock.GetWindowRect(&before);
    dock.m_bRefuse = TRUE;
    EXPECT_EQ(dock.AddRow(60, 25), nullptr);
    // Inserting at the front would push every row outwards, so a refused row must leave the count
    // and the dock bar's rectangle as they were here too.
    EXPECT_EQ(dock.InsertRow(0, 25), nullptr);
    EXPECT_EQ(dock.GetRowCount(), 3);
    CRect after;
    dock.GetWindowRect(&after);
    EXPECT_EQ(after, before);
    dock.DestroyWindow();
}
