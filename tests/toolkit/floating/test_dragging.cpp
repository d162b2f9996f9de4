// Whether a floating bar dragged near a dock bar docks: a bar of no size has no share of
// the allowed distance, so it docks only with the cursor inside the dock bar.
#include <gtest/gtest.h>

#include "qvtp_test_frame.h"

namespace {

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

TEST(DragToDock, ZeroSizeBarHasNoShareOfTheTolerance)
{
    TestFrame frame;
    ASSERT_TRUE(frame.CreateHidden(700, 200, 400));
    frame.m_dockTop.MoveWindow(200, 0, 400, 60);
    CRect rectDock;
    frame.m_dockTop.GetWindowRect(&rectDock);
    TestBar bar(CSize(100, 26));
    ASSERT_TRUE(bar.CreateIn(&frame, 9));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    bar.m_pFound = &frame.m_dockTop;
    qvtp_test::ScriptedInput input;
    struct
    {
        const char* name;
        CSize size;
        CPoint offset; // from the dock bar's top-left corner
        BOOL docks;
    } cases[] = {
        // 100 wide from 50 left of the dock bar: share (250 - 199) / 100, 15 * 0.51 >= 1.
        {"sized bar 1 pixel away", CSize(100, 26), CPoint(-1, 20), TRUE},
        {"zero-size bar 1 pixel away", CSize(0, 0), CPoint(-1, 20), FALSE},
        {"zero-size bar 1 pixel above", CSize(0, 0), CPoint(30, -1), FALSE},
        {"zero-size bar inside", CSize(0, 0), CPoint(5, 20), TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bar.MoveWindow(150, 10, c.size.cx, c.size.cy);
        input.m_pt = rectDock.TopLeft() + c.offset;
        CQVTPBaseControlBar* pTarget = NULL;
        EXPECT_EQ(bar.HitTestDockTarget(15, pTarget), c.docks);
        EXPECT_EQ(pTarget, &frame.m_dockTop);
    }
}

} // namespace
