// The dock manager driven with fake bars: list rules, the layout of docked bars (outermost
// first, right to left, the percentage clip, auto-hide corners), point queries, docking
// status and the docking delay of a dragged mini frame.
#include <gtest/gtest.h>

#include "fake_bars.h"

#include "QVTPDockManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSmartDockingManager.h"

#include <vector>

namespace {

CRect WindowRect(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

class DockManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
        manager.SetFrame(&frame);
    }
    CFrameWnd frame;
    CQVTPDockManager manager;
};

TEST_F(DockManagerTest, ListRulesDuplicatesOuterEdgeAndReplacement)
{
    FakeBar fixed1(CSize(0, 0), FALSE), fixed2(CSize(0, 0), FALSE), movable(CSize(0, 0), TRUE), outer, added;
    ASSERT_TRUE(manager.AddControlBar(&fixed1));
    ASSERT_TRUE(manager.AddControlBar(&fixed2));
    // No movable bar yet: inserting for the outer edge appends.
    ASSERT_TRUE(manager.AddControlBar(&movable, FALSE, FALSE, TRUE));
    EXPECT_EQ(&movable, manager.GetBars().GetTail());
    // Now it goes before the first movable bar.
    ASSERT_TRUE(manager.AddControlBar(&outer, FALSE, FALSE, TRUE));
    EXPECT_FALSE(manager.AddControlBar(&outer));
    EXPECT_EQ(4, manager.GetBars().GetCount());
    std::vector<CObject*> order;
    for (POSITION pos = manager.GetBars().GetHeadPosition(); pos != NULL;)
        order.push_back(manager.GetBars().GetNext(pos));
    EXPECT_EQ((std::vector<CObject*>{&fixed1, &fixed2, &outer, &movable}), order);
    EXPECT_EQ(&frame, outer.GetDockSite());

    // Head insertion, and the auto-hide list is separate.
    ASSERT_TRUE(manager.AddControlBar(&added, FALSE));
    EXPECT_EQ(&added, manager.GetBars().GetHead());
    EXPECT_TRUE(manager.AddControlBar(&added, TRUE, TRUE));

    EXPECT_FALSE(manager.InsertControlBar(&added, &fixed1));
    FakeBar extra, notListed;
    EXPECT_FALSE(manager.InsertControlBar(&extra, &notListed));
    ASSERT_TRUE(manager.InsertControlBar(&extra, &fixed1, FALSE));
    EXPECT_EQ(&extra, manager.GetBars().GetAt(manager.GetBars().FindIndex(1)));

    // A replacement takes the removed bar's place.
    FakeBar replacement;
    manager.RemoveControlBar(&outer, FALSE, FALSE, FALSE, &replacement);
    EXPECT_EQ(NULL, manager.GetBars().Find(&outer));
    EXPECT_EQ(&replacement, manager.GetBars().GetAt(manager.GetBars().FindIndex(4)));
}

TEST_F(DockManagerTest, LayoutOutermostFirstAndClientArea)
{
    FakeBar top(CSize(0, 30)), left(CSize(50, 0)), bottom(CSize(0, 20)), hidden(CSize(0, 77)), innerTop(CSize(0, 10));
    FakeDockBar right(CSize(40, 0));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 101));
    ASSERT_TRUE(CreateBar(left, frame, CBRS_ALIGN_LEFT, 102));
    ASSERT_TRUE(CreateBar(hidden, frame, CBRS_ALIGN_TOP, 103, FALSE));
    ASSERT_TRUE(CreateBar(bottom, frame, CBRS_ALIGN_BOTTOM, 104));
    ASSERT_TRUE(CreateBar(right, frame, CBRS_ALIGN_RIGHT, 105));
    ASSERT_TRUE(CreateBar(innerTop, frame, CBRS_ALIGN_TOP, 106));
    for (CQVTPBaseControlBar* p : std::vector<CQVTPBaseControlBar*>{&top, &left, &hidden, &bottom, &right, &innerTop})
        manager.AddControlBar(p);

    manager.LayoutDockedBars();

    // Frame client (600 x 400) at screen (10, 10); the invisible bar takes no room.
    EXPECT_EQ(CRect(10, 10, 610, 40), WindowRect(top));
    EXPECT_EQ(CRect(10, 40, 60, 410), WindowRect(left));
    EXPECT_EQ(CRect(60, 390, 610, 410), WindowRect(bottom));
    EXPECT_EQ(CRect(570, 40, 610, 390), WindowRect(right));
    EXPECT_EQ(CRect(60, 40, 570, 50), WindowRect(innerTop));
    EXPECT_EQ(1, right.m_nRows);
    EXPECT_EQ(350, right.m_rowsRect.Height());
    // Frame client coordinates: all bars off, and what is left after the innermost dock bar.
    EXPECT_EQ(CRect(50, 40, 560, 380), manager.m_rectDockBarBounds);
    EXPECT_EQ(CRect(50, 30, 560, 380), manager.m_rectClientAreaBounds);

    // The restoring flag and a disabled layout leave the bars alone.
    top.m_size.cy = 60;
    CQVTPDockManager::LayoutSuspended = TRUE;
    manager.LayoutDockedBars();
    CQVTPDockManager::LayoutSuspended = FALSE;
    EXPECT_EQ(CRect(10, 10, 610, 40), WindowRect(top));
    manager.m_bEnableAdjustLayout = FALSE;
    manager.RecalcLayout();
    EXPECT_EQ(0, top.m_nAdjustLayout);
    manager.m_bEnableAdjustLayout = TRUE;
    manager.RecalcLayout();
    EXPECT_EQ(1, top.m_nAdjustLayout);
    EXPECT_EQ(CRect(10, 10, 610, 70), WindowRect(top));
}

TEST(DockManagerRtl, LeftBarBuiltFromRightEdgeAndClipMovesLeftEdge)
{
    CFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410), WS_EX_LAYOUTRTL));
    CQVTPDockManager manager;
    manager.SetFrame(&frame);
    FakeBar left(CSize(50, 0)), top(CSize(0, 30));
    ASSERT_TRUE(CreateBar(left, frame, CBRS_ALIGN_LEFT, 101));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 102));
    manager.AddControlBar(&left);
    manager.AddControlBar(&top);
    manager.LayoutDockedBars();
    EXPECT_EQ(CRect(560, 10, 610, 410), WindowRect(left));
    EXPECT_EQ(CRect(10, 10, 560, 40), WindowRect(top));

    manager.m_rectDockBarBounds = CRect(0, 0, 600, 400);
    CRect rect(0, 0, 400, 100);
    EXPECT_TRUE(manager.AdjustRectToClientArea(rect, CBRS_ALIGN_LEFT));
    EXPECT_EQ(CRect(100, 0, 400, 100), rect);
}

TEST_F(DockManagerTest, PercentClip)
{
    struct Case
    {
        DWORD align;
        CRect in;
        BOOL changed;
        CRect out;
    };
    // Bounds 401 x 301: limits 200 (height) and 150 (width).
    const Case cases[] = {
        {CBRS_ALIGN_TOP, CRect(0, 0, 100, 250), TRUE, CRect(0, 0, 100, 200)},
        {CBRS_ALIGN_TOP, CRect(0, 0, 100, 196), FALSE, CRect(0, 0, 100, 196)},
        {CBRS_ALIGN_BOTTOM, CRect(0, 50, 100, 301), TRUE, CRect(0, 101, 100, 301)},
        {CBRS_ALIGN_LEFT, CRect(0, 0, 160, 10), TRUE, CRect(0, 0, 150, 10)},
        {CBRS_ALIGN_RIGHT, CRect(200, 0, 401, 10), TRUE, CRect(251, 0, 401, 10)},
        {CBRS_ALIGN_RIGHT, CRect(300, 0, 401, 10), FALSE, CRect(300, 0, 401, 10)},
    };
    manager.m_rectDockBarBounds = CRect(0, 0, 301, 401);
    for (const Case& c : cases)
    {
        CRect rect = c.in;
        EXPECT_EQ(c.changed, manager.AdjustRectToClientArea(rect, c.align)) << c.align;
        EXPECT_EQ(c.out, rect) << c.align;
    }
}

TEST_F(DockManagerTest, AutoHideStripsLeaveCornersFree)
{
    struct Case
    {
        bool bottomFirst;
        int bottomStart, bottomEnd, rightStart, rightEnd;
    };
    const Case cases[] = {
        // The bottom strip spans the width: it leaves the right strip's thickness at its end.
        {true, 0, 25, 0, 0},
        // The right strip spans the height: it leaves the bottom strip's thickness at its end.
        {false, 0, 0, 0, 20},
    };
    for (const Case& c : cases)
    {
        CFrameWnd f;
        ASSERT_TRUE(CreateFrame(f, CRect(10, 10, 610, 410)));
        CQVTPDockManager m;
        m.SetFrame(&f);
        FakeAutoHideDockBar bottom(CSize(0, 20)), right(CSize(25, 0));
        ASSERT_TRUE(CreateBar(bottom, f, CBRS_ALIGN_BOTTOM, 1));
        ASSERT_TRUE(CreateBar(right, f, CBRS_ALIGN_RIGHT, 2));
        bottom.m_nOffsetStart = right.m_nOffsetStart = 99;
        m.AddControlBar(c.bottomFirst ? static_cast<CQVTPBaseControlBar*>(&bottom) : &right);
        m.AddControlBar(c.bottomFirst ? static_cast<CQVTPBaseControlBar*>(&right) : &bottom);
        m.LayoutDockedBars();
        EXPECT_EQ(c.bottomStart, bottom.m_nOffsetStart);
        EXPECT_EQ(c.bottomEnd, bottom.m_nOffsetEnd);
        EXPECT_EQ(c.rightStart, right.m_nOffsetStart);
        EXPECT_EQ(c.rightEnd, right.m_nOffsetEnd);
    }
}

TEST_F(DockManagerTest, PointQueries)
{
    FakeBar top(CSize(0, 30));
    FakePane left(CSize(50, 0));
    FakeBar hidden(CSize(0, 0));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 101));
    ASSERT_TRUE(CreateBar(left, frame, CBRS_ALIGN_LEFT, 102));
    ASSERT_TRUE(CreateBar(hidden, frame, CBRS_ALIGN_TOP, 103, FALSE));
    manager.AddControlBar(&top);
    manager.AddControlBar(&left);
    manager.AddControlBar(&hidden);
    manager.LayoutDockedBars();
    hidden.MoveWindow(0, 0, 600, 400); // under everything, but not visible

    // Top (10, 10, 610, 40), left (10, 40, 60, 410) on the screen.
    EXPECT_EQ(&top, manager.ControlBarFromPoint(CPoint(300, 20), 0, TRUE, NULL));
    EXPECT_EQ(NULL, manager.ControlBarFromPoint(CPoint(300, 7), 5, TRUE, NULL));
    EXPECT_EQ(&top, manager.ControlBarFromPoint(CPoint(300, 7), 5, FALSE, NULL));
    EXPECT_EQ(&left, manager.ControlBarFromPoint(CPoint(30, 200), 0, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar)));
    EXPECT_EQ(NULL, manager.ControlBarFromPoint(CPoint(300, 20), 0, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar)));
    EXPECT_EQ(NULL, manager.ControlBarFromPoint(CPoint(300, 20), 0, TRUE, NULL, TRUE, &top));
    EXPECT_EQ(NULL, manager.ControlBarFromPoint(CPoint(300, 200), 0, TRUE, NULL, TRUE));
    EXPECT_EQ(&hidden, manager.ControlBarFromPoint(CPoint(300, 200), 0, TRUE, NULL, FALSE));

    // The edge of a bar the point is near.
    DWORD dwAlign = 0xFFFF;
    EXPECT_EQ(&left, manager.ControlBarAtPointWithAlignment(CPoint(30, 42), 5, dwAlign));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP), dwAlign);
    EXPECT_EQ(&left, manager.ControlBarAtPointWithAlignment(CPoint(57, 200), 5, dwAlign));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), dwAlign);
    EXPECT_EQ(NULL, manager.ControlBarAtPointWithAlignment(CPoint(30, 200), 5, dwAlign));
    EXPECT_EQ(0u, dwAlign);

    // Over a frame-edge marker of smart docking no bar is reported; over a central one it is.
    manager.m_pSDManager = new CQVTPSmartDockingManager;
    manager.m_pSDManager->m_bStarted = manager.m_pSDManager->m_bShown = TRUE;
    manager.m_pSDManager->m_nHighlightedMarker = 2;
    EXPECT_EQ(NULL, manager.ControlBarFromPoint(CPoint(300, 20), 0, TRUE, NULL));
    manager.m_pSDManager->m_nHighlightedMarker = 5;
    EXPECT_EQ(&top, manager.ControlBarFromPoint(CPoint(300, 20), 0, TRUE, NULL));
}

// The frame takes panes at the edges it has dock bars for: near the left edge a pane may
// dock, near the right edge (only an auto-hide strip there) it may not.
TEST_F(DockManagerTest, PanesDockAtTheEdgesWithDockBars)
{
    FakeDockBar top(CSize(0, 30)), left(CSize(50, 0));
    FakeAutoHideDockBar strip(CSize(20, 0));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 101));
    ASSERT_TRUE(CreateBar(left, frame, CBRS_ALIGN_LEFT, 102));
    ASSERT_TRUE(CreateBar(strip, frame, CBRS_ALIGN_RIGHT, 103, FALSE));
    EXPECT_EQ(0u, manager.m_dwPaneDockAlignment);
    manager.AddControlBar(&top);
    manager.AddControlBar(&left);
    manager.AddControlBar(&strip);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT), manager.m_dwPaneDockAlignment);
    manager.LayoutDockedBars();
    // The dock bars leave the client area at screen (60, 40, 610, 410): up to 15 pixels left of it
    // (over the left dock bar) a pane docks at the left edge; within 15 pixels of its right
    // edge it docks nowhere.
    DWORD dwAlign = 0;
    BOOL bOuter = FALSE;
    EXPECT_TRUE(manager.IsPointNearDockSite(CPoint(50, 200), dwAlign, bOuter));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), dwAlign);
    EXPECT_TRUE(bOuter);
    EXPECT_FALSE(manager.IsPointNearDockSite(CPoint(605, 200), dwAlign, bOuter));
}

TEST_F(DockManagerTest, DockingStatus)
{
    FakePane left(CSize(50, 0));
    FakeDockBar top(CSize(0, 30));
    ASSERT_TRUE(CreateBar(top, frame, CBRS_ALIGN_TOP, 101));
    ASSERT_TRUE(CreateBar(left, frame, CBRS_ALIGN_LEFT, 102));
    manager.AddControlBar(&top);
    manager.AddControlBar(&left);
    manager.m_dwPaneDockAlignment = CBRS_ALIGN_ANY;
    manager.LayoutDockedBars();
    // Client area after the top dock bar: screen (10, 40, 610, 410); the pane (10, 40, 60, 410).
    struct Case
    {
        CPoint pt;
        DWORD enabled;
        int status;
        bool pane;
    };
    const Case cases[] = {
        // The pane answers: beside it within 5 pixels of its edge, nothing in its middle.
        {CPoint(12, 200), CBRS_ALIGN_ANY, 2, true},
        {CPoint(30, 200), CBRS_ALIGN_ANY, 0, true},
        // A docked pane on an edge the dragged bar may not take: no docking.
        {CPoint(12, 200), CBRS_ALIGN_TOP, 0, true},
        {CPoint(30, 200), CBRS_ALIGN_TOP, 0, true},
        // Near the bottom edge of the frame, outside any bar.
        {CPoint(300, 400), CBRS_ALIGN_BOTTOM, 2, false},
        {CPoint(300, 400), CBRS_ALIGN_LEFT, 0, false},
        {CPoint(300, 200), CBRS_ALIGN_ANY, 0, false},
    };
    for (const Case& c : cases)
    {
        CQVTPBaseControlBar* pTarget = NULL;
        EXPECT_EQ(c.status, manager.GetDockingStatus(c.pt, 5, c.enabled, pTarget)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.pane ? static_cast<CQVTPBaseControlBar*>(&left) : NULL, pTarget);
    }
}

clock_t g_fakeNow = 0;
clock_t FakeClock()
{
    return g_fakeNow;
}
clock_t Ms(int ms)
{
    return static_cast<clock_t>(ms) * CLOCKS_PER_SEC / 1000;
}

TEST(DockManagerDelay, RestsOverTargetBeforeDocking)
{
    CQVTPDockManager manager;
    clock_t (*oldClock)() = CQVTPDockManager::Clock;
    CQVTPDockManager::Clock = &FakeClock;
    FakeDockBar dockBar(CSize(0, 0));
    FakePane pane;
    struct Step
    {
        int ms;
        CQVTPBaseControlBar* target;
        int status;
        BOOL docks;
    };
    const Step steps[] = {
        // 200 ms over a dock bar.
        {1000, &dockBar, 2, FALSE}, {1199, &dockBar, 2, FALSE}, {1200, &dockBar, 2, TRUE},
        // 220 ms over a pane; another target restarts the delay.
        {2000, &pane, 2, FALSE}, {2150, &dockBar, 2, FALSE}, {2300, &dockBar, 2, FALSE},
        {2350, &dockBar, 2, TRUE},
        {3000, &pane, 3, FALSE}, {3219, &pane, 3, FALSE}, {3220, &pane, 3, TRUE},
        // A changed status restarts it too.
        {4000, NULL, 2, FALSE}, {4100, NULL, 0, FALSE}, {4310, NULL, 0, FALSE}, {4320, NULL, 0, TRUE},
    };
    for (const Step& s : steps)
    {
        g_fakeNow = Ms(s.ms);
        EXPECT_EQ(s.docks, manager.DockingDelayElapsed(s.target, s.status)) << s.ms;
    }
    CQVTPDockManager::Clock = oldClock;
}

} // namespace

namespace {

class KeysHeld : public CQVTPInputSource
{
public:
    SHORT GetKeyState(int nKey) override { return nKey == VK_CONTROL && ctrl ? SHORT(0x8000) : SHORT(0); }
    bool ctrl = false;
};

TEST(DockManagerEdges, FrameEdgeDockRectAndCtrlSuppressesIt)
{
    CFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
    CQVTPDockManager manager;
    manager.SetFrame(&frame);
    manager.m_dwPaneDockAlignment = CBRS_ALIGN_ANY;
    manager.LayoutDockedBars(); // no bars: the bounds are the client area
    CWnd dragged;
    ASSERT_TRUE(dragged.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 0, 0, 100, 50, NULL,
                                 NULL));
    KeysHeld keys;
    CQVTPInputSource::Set(&keys);
    CRect rect;
    BOOL bTab = TRUE;
    CQVTPBaseControlBar* pTarget = NULL;
    // Near the bottom edge: the dragged window's height along the bottom of the client area.
    manager.CalcFrameDockRect(&dragged, CPoint(300, 405), rect, bTab, pTarget);
    EXPECT_EQ(CRect(10, 360, 610, 410), rect);
    EXPECT_FALSE(bTab);
    keys.ctrl = true;
    manager.CalcFrameDockRect(&dragged, CPoint(300, 405), rect, bTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty());
    keys.ctrl = false;
    manager.CalcFrameDockRect(&dragged, CPoint(300, 200), rect, bTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty());
    CQVTPInputSource::Set(NULL);
}

} // namespace

namespace {

class ScriptedBar : public CQVTPControlBar
{
public:
    BOOL HitTestDockTarget(int, CQVTPBaseControlBar*& pTarget) override
    {
        pTarget = target;
        return status;
    }
    CQVTPBaseControlBar* target = NULL;
    int status = 0;
};

class RecordingMiniFrame : public CQVTPMiniFrameWnd
{
public:
    int DockBarsByMethod(int nMethod, CQVTPBaseControlBar* pTarget, BOOL) override
    {
        calls.push_back({nMethod, pTarget});
        return answer;
    }
    void SetDockingDelayTimer(UINT nMs) override { timers.push_back(static_cast<int>(nMs)); }
    void KillDockingDelayTimer() override { ++kills; }
    std::vector<std::pair<int, CQVTPBaseControlBar*>> calls;
    std::vector<int> timers;
    int kills = 0;
    int answer = 0;
};

TEST(DockManagerTrack, MiniFrameDocksAfterRestAndNeverWithCtrl)
{
    CFrameWnd frame;
    ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
    CQVTPDockManager manager;
    manager.SetFrame(&frame);
    RecordingMiniFrame mini;
    ASSERT_TRUE(mini.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 100, 100, 100, 100,
                              frame.GetSafeHwnd(), NULL));
    ScriptedBar bar;
    ASSERT_TRUE(CreateBar(bar, mini, CBRS_ALIGN_TOP, 5));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    mini.m_hEmbeddedBar = bar.GetSafeHwnd();
    FakeDockBar dockBar(CSize(0, 30));
    clock_t (*oldClock)() = CQVTPDockManager::Clock;
    CQVTPDockManager::Clock = &FakeClock;
    KeysHeld keys;
    CQVTPInputSource::Set(&keys);

    bar.target = &dockBar;
    bar.status = 1;
    g_fakeNow = Ms(1000);
    EXPECT_EQ(1, manager.TrackMiniFrameDocking(&mini));
    EXPECT_EQ(std::vector<int>{200}, mini.timers);
    g_fakeNow = Ms(1150);
    EXPECT_EQ(1, manager.TrackMiniFrameDocking(&mini));
    EXPECT_EQ(1u, mini.timers.size());
    EXPECT_TRUE(mini.calls.empty());

    // Ctrl held: never docks, however long the rest.
    keys.ctrl = true;
    g_fakeNow = Ms(5000);
    EXPECT_EQ(1, manager.TrackMiniFrameDocking(&mini));
    EXPECT_TRUE(mini.calls.empty());
    keys.ctrl = false;

    // The rest is over: the frame is asked with no target, the bar tries to dock itself at
    // the target (a dock bar without a window refuses it), then the frame is offered the
    // target and its answer (here: stop the move) is returned.
    g_fakeNow = Ms(5001);
    EXPECT_EQ(0, manager.TrackMiniFrameDocking(&mini));
    const std::vector<std::pair<int, CQVTPBaseControlBar*>> expected{{0, nullptr}, {0, &dockBar}};
    EXPECT_EQ(expected, mini.calls);
    EXPECT_EQ(1, mini.kills);

    // Nothing under the cursor: no delay, the frame is asked with no target.
    bar.target = NULL;
    bar.status = 0;
    mini.answer = 1;
    EXPECT_EQ(1, manager.TrackMiniFrameDocking(&mini));
    EXPECT_EQ(nullptr, mini.calls.back().second);

    // A bar docked nowhere it may not: without enabled alignment the move just goes on.
    bar.m_dwEnabledAlignment = 0;
    const size_t n = mini.calls.size();
    EXPECT_EQ(1, manager.TrackMiniFrameDocking(&mini));
    EXPECT_EQ(n, mini.calls.size());

    CQVTPInputSource::Set(NULL);
    CQVTPDockManager::Clock = oldClock;
}

} // namespace

namespace {

// Whether the system's one window-update lock is free: a probe window can take it (and gives
// it back at once).
bool UpdateLockIsFree(CWnd& probe)
{
    if (!::LockWindowUpdate(probe.GetSafeHwnd()))
        return false;
    ::LockWindowUpdate(NULL);
    return true;
}

bool HasPendingPaint(CWnd& wnd)
{
    return ::GetUpdateRect(wnd.GetSafeHwnd(), NULL, FALSE) != FALSE;
}

class UpdateLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
        frame.ShowWindow(SW_SHOWNA);
        manager.SetFrame(&frame);
        ASSERT_TRUE(CreateBar(bar, frame, CBRS_ALIGN_TOP, 5));
        manager.AddControlBar(&bar);
        ASSERT_TRUE(mini.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP | WS_VISIBLE, 650,
                                  100, 100, 100, frame.GetSafeHwnd(), NULL));
        manager.AddMiniFrame(&mini);
        ASSERT_TRUE(probe.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 0, 0, 10, 10, NULL,
                                   NULL));
        ASSERT_TRUE(UpdateLockIsFree(probe));
    }
    void TearDown() override
    {
        ::LockWindowUpdate(NULL);
        manager.RemoveMiniFrame(&mini);
        manager.RemoveControlBar(&bar);
    }
    CFrameWnd frame;
    CQVTPDockManager manager;
    FakeBar bar;
    CQVTPMiniFrameWnd mini;
    CWnd probe;
};

// A drag locks the frame's window updates: the frame holds the system's lock until the
// unlock, a second lock changes nothing, and what the floating frames and bars still had to
// paint is dropped at both ends (they are painted once the drag is over).
TEST_F(UpdateLockTest, LockHoldsTheFrameAndValidatesFloatingFramesAndBars)
{
    bar.Invalidate();
    mini.Invalidate();
    ASSERT_TRUE(HasPendingPaint(bar) && HasPendingPaint(mini));
    manager.LockUpdate(TRUE);
    EXPECT_TRUE(manager.IsUpdateLocked());
    EXPECT_FALSE(UpdateLockIsFree(probe)) << "the frame does not hold the update lock";
    EXPECT_FALSE(HasPendingPaint(bar));
    EXPECT_FALSE(HasPendingPaint(mini));

    manager.LockUpdate(TRUE);
    EXPECT_TRUE(manager.IsUpdateLocked());
    EXPECT_FALSE(UpdateLockIsFree(probe));

    bar.Invalidate();
    mini.Invalidate();
    manager.LockUpdate(FALSE);
    EXPECT_FALSE(manager.IsUpdateLocked());
    EXPECT_TRUE(UpdateLockIsFree(probe)) << "the unlock left the frame locked";
    EXPECT_FALSE(HasPendingPaint(bar));
    EXPECT_FALSE(HasPendingPaint(mini));
}

// No lock while the smart docking markers show (they must keep painting), and none when
// another window holds the system's lock: then the unlock must leave that window's lock alone.
TEST_F(UpdateLockTest, NoLockUnderTheMarkersOrWhileAnotherWindowHoldsIt)
{
    manager.StartSmartDocking(&mini);
    ASSERT_NE(manager.GetSmartDockingManager(), nullptr);
    ASSERT_TRUE(manager.GetSmartDockingManager()->IsShown());
    manager.LockUpdate(TRUE);
    EXPECT_FALSE(manager.IsUpdateLocked());
    EXPECT_TRUE(UpdateLockIsFree(probe));
    manager.GetSmartDockingManager()->Stop();

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 0, 0, 10, 10, NULL,
                               NULL));
    ASSERT_TRUE(::LockWindowUpdate(other.GetSafeHwnd()));
    manager.LockUpdate(TRUE);
    EXPECT_FALSE(manager.IsUpdateLocked());
    manager.LockUpdate(FALSE);
    EXPECT_FALSE(UpdateLockIsFree(probe)) << "the unlock released another window's lock";
    ::LockWindowUpdate(NULL);
    other.DestroyWindow();
}

} // namespace
