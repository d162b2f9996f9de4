// Whether a floating bar dragged near a dock bar docks: a bar of no size has no share of
// the allowed distance, so it docks only with the cursor inside the dock bar. Docked bars
// dragged by the mouse: along their row (immediate mode) or behind an outline (standard
// mode), cancelled by Esc, and the frame a bar was dragged out of.
#include <gtest/gtest.h>

#include <vector>

#include "QVTPDragFrameImpl.h"
#include "QVTPFrameWnd.h"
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

std::vector<CRect> s_outlines;
void RecordOutline(LPCRECT lpRect, SIZE, LPCRECT, SIZE)
{
    s_outlines.push_back(lpRect != NULL ? CRect(*lpRect) : CRect(0, 0, 0, 0));
}

// A 600-pixel top dock bar with one 100 x 26 bar docked at its left end.
class BarDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_outlines.clear();
        m_oldDraw = CQVTPDragFrameImpl::DrawOutline;
        CQVTPDragFrameImpl::DrawOutline = &RecordOutline;
        ASSERT_TRUE(frame.CreateHidden(700, 200, 600));
        ASSERT_TRUE(bar.CreateIn(&frame.m_dockTop, 9));
        frame.m_dockTop.DockControlBar(&bar, 0);
        ASSERT_EQ(bar.GetParentDockBar(), &frame.m_dockTop);
    }
    void TearDown() override { CQVTPDragFrameImpl::DrawOutline = m_oldDraw; }
    // A button message at a screen point, the cursor there too.
    void Send(UINT message, CPoint ptScreen, WPARAM wParam = MK_LBUTTON)
    {
        input.m_pt = ptScreen;
        CPoint pt = ptScreen;
        bar.ScreenToClient(&pt);
        bar.SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
    }
    CRect Screen() const
    {
        CRect rect;
        bar.GetWindowRect(rect);
        return rect;
    }

    qvtp_test::ScriptedInput input;
    TestFrame frame;
    TestBar bar;
    void (*m_oldDraw)(LPCRECT, SIZE, LPCRECT, SIZE) = NULL;
};

TEST_F(BarDragTest, ImmediateDragMovesTheBarAlongItsRowUntilEsc)
{
    bar.SetDockingMode(1);
    const CRect rectStart = Screen();
    const CPoint ptGrip = rectStart.TopLeft() + CSize(10, 10);
    Send(WM_LBUTTONDOWN, ptGrip);
    EXPECT_TRUE(bar.IsDragging());
    EXPECT_TRUE(bar.IsDragMode());
    EXPECT_EQ(bar.m_ptClientHotSpot, CPoint(10, 10));
    EXPECT_EQ(::GetCapture(), bar.m_hWnd);
    Send(WM_MOUSEMOVE, ptGrip + CSize(30, 0));
    EXPECT_EQ(Screen(), rectStart + CPoint(30, 0));
    EXPECT_EQ(bar.m_rectDragStart, rectStart + CPoint(30, 0));
    bar.SendMessage(WM_CHAR, VK_ESCAPE);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_FALSE(bar.IsDragMode());
    EXPECT_NE(::GetCapture(), bar.m_hWnd);
    // Moves after the drag ended leave the bar alone.
    Send(WM_MOUSEMOVE, ptGrip + CSize(80, 0), 0);
    EXPECT_EQ(Screen(), rectStart + CPoint(30, 0));
}

TEST_F(BarDragTest, ImmediateDragEndsWhenAnotherWindowTakesTheMouse)
{
    bar.SetDockingMode(1);
    const CRect rectStart = Screen();
    const CPoint ptGrip = rectStart.TopLeft() + CSize(10, 10);
    Send(WM_LBUTTONDOWN, ptGrip);
    Send(WM_MOUSEMOVE, ptGrip + CSize(30, 0));
    ASSERT_EQ(Screen(), rectStart + CPoint(30, 0));

    // The frame captures the mouse (as a popup or another drag would): the drag is over.
    frame.SetCapture();
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_FALSE(bar.IsDragMode());
    ::ReleaseCapture();
    // The bar no longer follows a cursor whose button is up, and a new press drags again.
    Send(WM_MOUSEMOVE, ptGrip + CSize(80, 0), 0);
    EXPECT_EQ(Screen(), rectStart + CPoint(30, 0));
    Send(WM_LBUTTONDOWN, ptGrip + CSize(30, 0));
    EXPECT_TRUE(bar.IsDragging());
    bar.SendMessage(WM_CHAR, VK_ESCAPE);
}

TEST(BarDrag, OutlineDragReleasedOverTheBarsOwnPlaceMovesNothing)
{
    // The outline needs a frame of the toolkit (its dock manager places it).
    s_outlines.clear();
    void (*oldDraw)(LPCRECT, SIZE, LPCRECT, SIZE) = CQVTPDragFrameImpl::DrawOutline;
    CQVTPDragFrameImpl::DrawOutline = &RecordOutline;
    CQVTPFrameWnd* pSite = new CQVTPFrameWnd; // frees itself with its window
    ASSERT_TRUE(pSite->Create(NULL, _T("Site"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CQVTPDockBar dock;
    ASSERT_TRUE(dock.Create(CBRS_ALIGN_TOP, CRect(0, 0, 300, 0), pSite, 0xE81B));
    pSite->GetDockManager()->AddControlBar(&dock);
    TestBar bar;
    bar.SetDockSite(pSite);
    ASSERT_TRUE(bar.CreateIn(&dock, 9));
    dock.DockControlBar(&bar, 0);
    bar.SetDockingMode(2);
    qvtp_test::ScriptedInput input;

    CRect rectStart;
    bar.GetWindowRect(rectStart);
    const CPoint ptGrip = rectStart.TopLeft() + CSize(10, 10);
    auto Send = [&](UINT message, CPoint ptScreen, WPARAM wParam) {
        input.m_pt = ptScreen;
        CPoint pt = ptScreen;
        bar.ScreenToClient(&pt);
        bar.SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
    };
    Send(WM_LBUTTONDOWN, ptGrip, MK_LBUTTON);
    ASSERT_TRUE(bar.IsDragging());
    // Far from the frame: a floating outline of the bar's size, centred under the cursor
    // and 5 pixels above it.
    const CPoint ptFar = ptGrip + CSize(400, 300);
    Send(WM_MOUSEMOVE, ptFar, MK_LBUTTON);
    CRect rectNow;
    bar.GetWindowRect(rectNow);
    EXPECT_EQ(rectNow, rectStart); // only the outline moves
    ASSERT_EQ(s_outlines.size(), 1u);
    EXPECT_EQ(s_outlines.back(), CRect(ptFar.x - 50, ptFar.y - 5, ptFar.x + 50, ptFar.y + 21));
    Send(WM_LBUTTONUP, ptFar, 0);
    EXPECT_FALSE(bar.IsDragging());
    EXPECT_EQ(s_outlines.size(), 2u); // erased
    bar.GetWindowRect(rectNow);
    EXPECT_EQ(rectNow, rectStart);
    EXPECT_EQ(bar.GetParentDockBar(), &dock);
    EXPECT_FALSE(bar.IsFloating());

    CQVTPDragFrameImpl::DrawOutline = oldDraw;
    bar.DestroyWindow();
    dock.DestroyWindow();
    pSite->DestroyWindow();
}

TEST_F(BarDragTest, OnlyTheReleaseAFloatSendsItselfKeepsTheLeftBehindFrame)
{
    bar.SetDockingMode(1);
    struct
    {
        const char* name;
        WPARAM wParam;
        BOOL kept;
    } cases[] = {{"float's own release", 0xffff, TRUE}, {"user's release", 0, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWnd left;
        ASSERT_TRUE(left.CreateEx(0, qvtp_test::PlainWindowClass(), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        bar.m_hLeftBehindFrame = left.m_hWnd;
        input.m_pt = Screen().TopLeft() + CSize(5, 5);
        bar.EnterDragMode(TRUE);
        ASSERT_TRUE(bar.IsDragging());
        bar.SendMessage(WM_LBUTTONUP, c.wParam, 0);
        EXPECT_FALSE(bar.IsDragging());
        EXPECT_EQ(::IsWindow(left.m_hWnd) != FALSE, c.kept);
        bar.m_hLeftBehindFrame = NULL;
        if (left.m_hWnd != NULL && ::IsWindow(left.m_hWnd))
            left.DestroyWindow();
        else
            left.Detach();
    }
}

} // namespace
