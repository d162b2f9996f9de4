// Rows of a dock bar: fitting bars when the frame narrows and widens, dragging a bar
// along its row, removing bars, hidden rows, restoring into a stored row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QVTPDockManager.h"
#include "qvtp_test_frame.h"

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

namespace
{
struct RowSetup
{
    // A top dock bar of the given width with one row of bars placed at the given starts.
    void Build(int nWidth, std::vector<std::pair<int, CSize>> bars)
    {
        if (!frame.CreateHidden(nWidth + 50, 200, nWidth))
        {
            ADD_FAILURE() << "no test frame";
            return;
        }
        pRow = frame.m_dockTop.AddRow(0, 26);
        UINT nID = 1;
        for (const auto& b : bars)
        {
            auto pBar = std::make_unique<TestBar>(b.second);
            EXPECT_TRUE(pBar->CreateIn(&frame.m_dockTop, nID++));
            CRect rect(b.first, 0, b.first + b.second.cx, b.second.cy);
            frame.m_dockTop.ClientToScreen(&rect);
            pRow->AddBar(pBar.get(), &rect);
            owned.push_back(std::move(pBar));
        }
    }
    void Resize(int nWidth)
    {
        frame.m_dockTop.SetWindowPos(NULL, 0, 0, nWidth, 60, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        frame.m_dockTop.OnDockBarResized(nWidth, 60);
    }
    CRect Span(int i) const
    {
        const CRect rect = owned[static_cast<size_t>(i)]->Place();
        return CRect(rect.left, 0, rect.right, 0);
    }
    TestFrame frame;
    CQVTPDockBarRow* pRow = nullptr;
    std::vector<std::unique_ptr<TestBar>> owned;
};

struct Row : testing::Test, RowSetup
{
};

CRect Along(int a, int b)
{
    return CRect(a, 0, b, 0);
}
} // namespace

TEST_F(Row, NarrowAndWidenWithTheFrame)
{
    Build(250, {{0, CSize(100, 26)}, {100, CSize(100, 26)}});
    struct Step
    {
        int width;
        CRect first, second;
    } steps[] = {
        {250, Along(0, 100), Along(100, 200)},
        {150, Along(0, 100), Along(100, 150)}, // the second gives 50 pixels
        {100, Along(0, 60), Along(60, 100)},   // the second at its 40-pixel minimum, the first gives the rest
        {250, Along(0, 100), Along(100, 200)}, // both grow back
    };
    for (const Step& s : steps)
    {
        Resize(s.width);
        EXPECT_EQ(Span(0), s.first) << s.width;
        EXPECT_EQ(Span(1), s.second) << s.width;
    }
}

TEST_F(Row, BarsBelowTheirMinimumMoveBackTogetherAndReturn)
{
    // Four bars of 25 pixels, each below its 40-pixel minimum: none can give length.
    Build(100, {{0, CSize(25, 26)}, {25, CSize(25, 26)}, {50, CSize(25, 26)}, {75, CSize(25, 26)}});
    struct Step
    {
        int width;
        int starts[4];
    } steps[] = {
        {90, {-10, 15, 40, 65}}, // all move back by the 10 pixels, the first partly before the row
        {80, {-20, 5, 30, 55}},
        {90, {-10, 15, 40, 65}}, // the first comes forward by the 10 free pixels and pushes the others
        {100, {0, 25, 50, 75}},  // back where they started
    };
    for (const Step& s : steps)
    {
        Resize(s.width);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Span(i), Along(s.starts[i], s.starts[i] + 25)) << s.width << " px, bar " << i;
    }
}

TEST_F(Row, DragPushesThenJumps)
{
    Build(400, {{100, CSize(50, 26)}, {150, CSize(50, 26)}});
    // Drag A forwards in 10-pixel steps.
    struct Step
    {
        int n;
        CRect a, b;
        bool bFirst; // B is listed first
    } steps[] = {
        {1, Along(110, 160), Along(160, 210), false},
        {6, Along(160, 210), Along(210, 260), false},
        {7, Along(170, 220), Along(80, 130), true},  // jumped to 120 .. 170, then back by 50 - 10
        {8, Along(180, 230), Along(90, 140), true},  // drifts 10 towards its stored place
        {9, Along(190, 240), Along(100, 150), true},
    };
    int nDone = 0;
    for (const Step& s : steps)
    {
        for (; nDone < s.n; ++nDone)
            pRow->MoveBarInRow(owned[0].get(), 10, 3, TRUE); // the cross component does not count
        EXPECT_EQ(Span(0), s.a) << "step " << s.n;
        EXPECT_EQ(Span(1), s.b) << "step " << s.n;
        EXPECT_EQ(pRow->GetBar(0) == owned[1].get(), s.bFirst) << "step " << s.n;
        EXPECT_EQ(owned[0]->Place().top, 0);
    }
}

TEST_F(Row, DragAgainstAFullRowEndMovesNothing)
{
    Build(200, {{0, CSize(100, 26)}, {100, CSize(100, 26)}});
    pRow->MoveBarInRow(owned[0].get(), 10, 0, TRUE);
    EXPECT_EQ(Span(0), Along(0, 100));
    EXPECT_EQ(Span(1), Along(100, 200));
    // Backwards from the row start: no room either.
    pRow->MoveBarInRow(owned[0].get(), -10, 0, TRUE);
    EXPECT_EQ(Span(0), Along(0, 100));
}

TEST_F(Row, RemovingABarGivesTheOtherItsLengthAndThickness)
{
    Build(150, {{0, CSize(100, 30)}, {100, CSize(100, 26)}});
    EXPECT_EQ(pRow->GetRowHeight(), 30);
    EXPECT_EQ(Span(1), Along(100, 150));
    pRow->RemoveBar(owned[0].get());
    EXPECT_EQ(owned[1]->Place().Width(), 100);
    EXPECT_EQ(Span(1), Along(50, 150));
    EXPECT_EQ(pRow->GetRowHeight(), 26);
    EXPECT_EQ(owned[0]->GetDockBarRow(), nullptr);
    EXPECT_EQ(pRow->GetBarCount(), 1);
    // The last bar leaving deletes the row.
    pRow->RemoveBar(owned[1].get());
    EXPECT_EQ(frame.m_dockTop.GetRowCount(), 0);
}

TEST_F(Row, HiddenRowSize)
{
    Build(300, {{0, CSize(100, 26)}, {100, CSize(80, 22)}});
    EXPECT_EQ(pRow->CalcRowSize(TRUE), CSize(180, 26));
    EXPECT_EQ(pRow->CalcRowSize(FALSE), CSize(100, 48));
    for (auto& p : owned)
        p->ShowWindow(SW_HIDE);
    pRow->UpdateVisibility();
    EXPECT_FALSE(pRow->IsVisible());
    EXPECT_EQ(pRow->CalcRowSize(TRUE), CSize(0x7fff, 0));
    EXPECT_EQ(pRow->CalcRowSize(FALSE), CSize(0, 0x7fff));
}

TEST_F(Row, StoredRowIndexAddsAtMostOneRow)
{
    Build(300, {{0, CSize(100, 26)}});
    struct Case
    {
        int index;
        int wantRow, wantCount;
    } cases[] = {
        {0, 0, 1},
        {3, 1, 2},       // restoring to row 3 of a one-row dock bar
        {1, 1, 2},       // that row exists now
        {1000000, 2, 3}, // a hostile index still costs one row
    };
    for (const Case& c : cases)
    {
        CQVTPDockBarRow* pGot = frame.m_dockTop.RowForRecentIndex(c.index, 26);
        EXPECT_EQ(frame.m_dockTop.FindRowIndex(pGot), c.wantRow) << c.index;
        EXPECT_EQ(frame.m_dockTop.GetRowCount(), c.wantCount) << c.index;
    }
    // New rows go behind the visible ones.
    EXPECT_EQ(frame.m_dockTop.GetRow(1)->GetOffset(), 26);
    EXPECT_EQ(frame.m_dockTop.GetRow(2)->GetOffset(), 52);
}

TEST(DockBar, DraggedAcrossTwoThirdsOfItsThicknessStartsANewRow)
{
    struct Case
    {
        int dy;
        int wantRows, wantRowOfFirst, wantTop;
    } cases[] = {
        {17, 1, 0, 0},  // 17 is two thirds of 26: stays
        {18, 2, 1, 26}, // down: a new row after its row
        {-18, 2, 0, 0}, // up: a new row before it
    };
    for (const Case& c : cases)
    {
        RowSetup setup;
        auto& frame = setup.frame;
        auto& owned = setup.owned;
        setup.Build(400, {{0, CSize(100, 26)}, {150, CSize(100, 26)}});
        qvtp_test::ScriptedInput input;
        CRect rectDock;
        frame.m_dockTop.GetWindowRect(&rectDock);
        input.m_pt = rectDock.TopLeft() + CPoint(50, 13); // inside the dock bar
        EXPECT_EQ(frame.m_dockTop.MoveControlBar(owned[0].get(), 0, c.dy), 0);
        EXPECT_EQ(frame.m_dockTop.GetRowCount(), c.wantRows) << c.dy;
        EXPECT_EQ(frame.m_dockTop.FindRowIndex(owned[0]->GetDockBarRow()), c.wantRowOfFirst) << c.dy;
        EXPECT_EQ(owned[0]->Place().top, c.wantTop) << c.dy;
        EXPECT_EQ(owned[0]->Place().left, 0) << c.dy;
        if (c.wantRows == 2)
        {
            // The other bar's row moved behind the new one, or stayed first.
            EXPECT_EQ(owned[1]->Place().top, c.dy < 0 ? 26 : 0);
            EXPECT_EQ(owned[1]->GetDockBarRow()->GetBarCount(), 1);
        }
    }
}

TEST_F(Row, DockedBarLeavesPastTwiceTheTolerance)
{
    Build(400, {{0, CSize(100, 26)}});
    qvtp_test::ScriptedInput input;
    CRect rectDock;
    frame.m_dockTop.GetWindowRect(&rectDock);
    struct Case
    {
        int stickOut;
        bool cursorInside;
        BOOL leaves;
    } cases[] = {
        {30, false, FALSE}, {31, false, TRUE}, {31, true, FALSE}, {30, true, FALSE}, {500, false, TRUE},
    };
    for (const Case& c : cases)
    {
        // The stored rectangle sticks out past the left end (dock bar client coordinates).
        owned[0]->SetStoredRect(CRect(-c.stickOut, 0, -c.stickOut + 100, 26));
        input.m_pt = c.cursorInside ? rectDock.TopLeft() + CPoint(5, 5) : rectDock.TopLeft() + CPoint(-5, 5);
        CQVTPBaseControlBar* pTarget = owned[0].get();
        EXPECT_EQ(owned[0]->HitTestDockTarget(15, pTarget), c.leaves) << c.stickOut << " " << c.cursorInside;
        EXPECT_EQ(pTarget, nullptr); // no dock manager here: nothing found
    }
}

TEST(FloatingBar, DocksWhenTheCursorIsNearEnoughForItsShare)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(700, 200, 400));
    frame.m_dockTop.MoveWindow(200, 0, 400, 60);
    CRect rectDock;
    frame.m_dockTop.GetWindowRect(&rectDock);
    TestBar bar(CSize(100, 26));
    ASSERT_TRUE(bar.CreateIn(&frame, 9));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    bar.MoveWindow(150, 10, 100, 26); // screen x 150 .. 250 with the frame at the origin
    bar.m_pFound = &frame.m_dockTop;
    qvtp_test::ScriptedInput input;
    struct Case
    {
        int x;
        BOOL docks;
    } cases[] = {
        {190, FALSE}, // share (250 - 190) / 100 = 0.6: 15 * 0.6 = 9 < 10 pixels away
        {192, TRUE},  // share 0.58: 8.7 >= 8
        {205, TRUE},  // inside the dock bar
    };
    for (const Case& c : cases)
    {
        input.m_pt = CPoint(rectDock.left - 200 + c.x, rectDock.top + 20);
        CQVTPBaseControlBar* pTarget = NULL;
        EXPECT_EQ(bar.HitTestDockTarget(15, pTarget), c.docks) << c.x;
        EXPECT_EQ(pTarget, &frame.m_dockTop);
    }
    // A dock bar on an edge the bar may not use is refused.
    bar.m_dwEnabledAlignment = CBRS_ALIGN_LEFT;
    input.m_pt = CPoint(rectDock.left + 5, rectDock.top + 20);
    CQVTPBaseControlBar* pTarget = NULL;
    EXPECT_FALSE(bar.HitTestDockTarget(15, pTarget));
}

TEST(DockBar, RestoringIntoAStoredRowIndexAddsAtMostOneRow)
{
    RowSetup setup;
    setup.Build(400, {{0, CSize(100, 26)}});
    CQVTPDockBar& dock = setup.frame.m_dockTop;
    struct Case
    {
        int storedRow;
        int wantRows, wantRow, wantTop;
    } cases[] = {
        {3, 2, 1, 26},       // restore to row 3 of a one-row dock bar: one new row
        {1, 2, 1, 26},       // that row exists now
        {0x7fffffff, 3, 2, 52},
        {0, 3, 0, 0},
    };
    std::vector<std::unique_ptr<TestBar>> bars;
    UINT nID = 50;
    CQVTPDockManager::LayoutSuspended = TRUE;
    for (const Case& c : cases)
    {
        auto pBar = std::make_unique<TestBar>(CSize(60, 26));
        ASSERT_TRUE(pBar->CreateIn(&dock, nID++));
        pBar->m_nRecentRowIndex = c.storedRow;
        pBar->m_rectRecentDocked.SetRect(200, 0, 260, 26);
        ASSERT_TRUE(dock.DockControlBar(pBar.get(), 2));
        EXPECT_EQ(dock.GetRowCount(), c.wantRows) << c.storedRow;
        EXPECT_EQ(dock.FindRowIndex(pBar->GetDockBarRow()), c.wantRow) << c.storedRow;
        EXPECT_EQ(pBar->Place().top, c.wantTop) << c.storedRow;
        EXPECT_EQ(pBar->Place().left, 200) << c.storedRow;
        // Docking it again changes nothing.
        EXPECT_TRUE(dock.DockControlBar(pBar.get(), 2));
        EXPECT_EQ(dock.GetRowCount(), c.wantRows);
        bars.push_back(std::move(pBar));
    }
    CQVTPDockManager::LayoutSuspended = FALSE;
    for (auto& p : bars)
        p->GetDockBarRow()->RemoveBar(p.get());
}

TEST(DockBar, BarsAndDockBarsMayGoInEitherOrder)
{
    const int nLiveBefore = TestBar::s_nLive;
    TestBar outliving(CSize(80, 26));
    {
        TestFrame frame;
        ASSERT_TRUE(frame.CreateHidden(400, 100, 400));
        CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
        auto pGone = std::make_unique<TestBar>(CSize(80, 26));
        ASSERT_TRUE(pGone->CreateIn(&frame.m_dockTop, 1));
        ASSERT_TRUE(outliving.CreateIn(&frame.m_dockTop, 2));
        pRow->AddBar(pGone.get());
        pRow->AddBar(&outliving, NULL, TRUE);
        EXPECT_EQ(TestBar::s_nLive, nLiveBefore + 2);
        // A bar destroyed first leaves its row listing only the others.
        pGone.reset();
        EXPECT_EQ(TestBar::s_nLive, nLiveBefore + 1);
        ASSERT_EQ(pRow->GetBarCount(), 1);
        EXPECT_EQ(pRow->GetBar(0), &outliving);
    }
    // The dock bar went first: the bar no longer points at its row.
    EXPECT_EQ(outliving.GetDockBarRow(), nullptr);
}
