// The dock manager's targets other than frame edges: a docked pane whose slider's tree
// decides where a dragged window goes, multi-pane floating frames asked first, the docking
// status over floating panes and frame captions, and stacking into a multi-pane frame
// after a rest; a refresh of the bar frames reaching the panes of a multi-pane frame.
#include <gtest/gtest.h>

#include "fake_bars.h"

#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSlider.h"
#include "qvtp_test_frame.h"

#include <algorithm>
#include <vector>

namespace {

CRect WindowRectOf(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    return rect;
}

// A hidden toolkit frame whose layout is its dock manager's.
class PaneFrame : public CQVTPFrameWnd
{
public:
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

protected:
    void PostNcDestroy() override {}
};

class PaneTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(NULL, _T("Targets"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)));
        frame.m_dockManager.SetFrame(&frame);
        frame.m_dockManager.LayoutDockedBars(NULL);
        ASSERT_TRUE(MakePane(target, 301, CRect(300, 50, 450, 350)));
        ASSERT_TRUE(MakePane(dragged, 302, CRect(400, 250, 500, 310))); // 100 x 60
        ASSERT_TRUE(target.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        frame.m_dockManager.LayoutDockedBars(NULL);
    }
    void TearDown() override
    {
        target.DestroyWindow();
        dragged.DestroyWindow();
        frame.DestroyWindow();
    }
    BOOL MakePane(CQVTPDockingControlBar& pane, UINT nID, const CRect& rect)
    {
        if (!pane.CreateWithRect(_T("Pane"), &frame, rect, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                 CQVTPDockingControlBar::TabStyleTabbed, 0xF))
            return FALSE;
        pane.EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    PaneFrame frame;
    CQVTPDockingControlBar target, dragged;
};

// Over a docked pane the pane's slider tree decides: beside it along the side the cursor
// is near (the dragged pane's height, at most half the target), as a tab over its caption,
// and nothing for a floating frame whose bar the pane does not take.
TEST_F(PaneTargetTest, ADockedPaneDecidesThroughItsSlidersTree)
{
    ASSERT_TRUE(target.GetDefaultSlider() != NULL);
    const CRect rectTarget = WindowRectOf(target);
    ASSERT_GT(rectTarget.Height(), 120);
    CQVTPDockManager& dm = frame.m_dockManager;
    CRect rect;
    BOOL bTab = TRUE;
    CQVTPBaseControlBar* pTarget = NULL;

    dm.CalcFrameDockRect(&dragged, CPoint(rectTarget.CenterPoint().x, rectTarget.bottom - 3), rect, bTab, pTarget);
    EXPECT_EQ(pTarget, &target);
    EXPECT_FALSE(bTab);
    EXPECT_EQ(rect, CRect(rectTarget.left, rectTarget.bottom - 60, rectTarget.right, rectTarget.bottom));

    ASSERT_GT(target.GetCaptionHeight(), 4);
    dm.CalcFrameDockRect(&dragged, CPoint(rectTarget.CenterPoint().x, rectTarget.top + target.GetCaptionHeight() / 2),
                         rect, bTab, pTarget);
    EXPECT_EQ(pTarget, &target);
    EXPECT_TRUE(bTab);
    EXPECT_TRUE(rect.IsRectEmpty());

    // A floating toolbar-like bar over the pane: the pane refuses it.
    CQVTPMiniFrameWnd mini;
    ASSERT_TRUE(mini.Create(_T(""), WS_POPUP, CRect(0, 0, 120, 60), &frame));
    FakeBar bar(CSize(100, 26));
    ASSERT_TRUE(CreateBar(bar, mini, CBRS_ALIGN_TOP, 303));
    bar.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    mini.AddControlBar(&bar);
    dm.CalcFrameDockRect(&mini, CPoint(rectTarget.CenterPoint().x, rectTarget.bottom - 3), rect, bTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_EQ(pTarget, nullptr);
    mini.RemoveControlBar(&bar, FALSE);
    bar.DestroyWindow();
    mini.DestroyWindow();
}

// A multi-pane floating frame whose answers are scripted.
class ScriptedMultiFrame : public CQVTPMultiMiniFrameWnd
{
public:
    BOOL FindDockPlace(CWnd* pDragged, CPoint, CRect& rectExpected, BOOL& bTab,
                       CQVTPBaseControlBar*& pTarget) override
    {
        askedBy.push_back(pDragged);
        rectExpected = place;
        bTab = tab;
        pTarget = placeTarget;
        return !place.IsRectEmpty();
    }
    int DockPane(CQVTPMiniFrameWnd* pFrame, int nMethod) override
    {
        stacked.push_back({pFrame, nMethod});
        return 0;
    }
    CQVTPBaseControlBar* BarFromPoint(CPoint, int, BOOL) override { return pointBar; }
    LRESULT HitTest(CPoint, BOOL) override { return hit; }
    int GetVisibleBarCount() const override { return visible; }
    CQVTPBaseControlBar* GetSingleVisibleBar() const override { return single; }

    CRect place;
    BOOL tab = FALSE;
    CQVTPBaseControlBar* placeTarget = NULL;
    CQVTPBaseControlBar* pointBar = NULL;
    LRESULT hit = HTCLIENT;
    int visible = 0;
    CQVTPBaseControlBar* single = NULL;
    std::vector<CWnd*> askedBy;
    std::vector<std::pair<CQVTPMiniFrameWnd*, int>> stacked;
};

class MultiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateFrame(frame, CRect(10, 10, 610, 410)));
        manager.SetFrame(&frame);
        manager.LayoutDockedBars();
        // Visible (the dock manager passes over hidden frames), at (700, 100, 900, 300).
        ASSERT_TRUE(multi.CWnd::CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP | WS_VISIBLE,
                                         700, 100, 200, 200, frame.GetSafeHwnd(), NULL));
        multi.m_hDockSite = frame.GetSafeHwnd();
        manager.AddMiniFrame(&multi);
        // A pane floating in it, filling its client area.
        ASSERT_TRUE(CreateBar(pane, multi, CBRS_ALIGN_LEFT, 401));
        pane.MoveWindow(0, 0, 200, 200);
    }
    void TearDown() override
    {
        manager.RemoveMiniFrame(&multi);
        pane.DestroyWindow();
        multi.DestroyWindow();
        frame.DestroyWindow();
    }
    CFrameWnd frame;
    CQVTPDockManager manager;
    ScriptedMultiFrame multi;
    FakePane pane;
};

// After a theme change the panes inside a multi-pane floating frame work out their borders
// again, as the docked bars and the frame itself do.
TEST_F(MultiFrameTest, RefreshingTheBarFramesReachesThePanesOfAMultiPaneFrame)
{
    struct CountingPane : FakePane
    {
        int nFrameSizes = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_NCCALCSIZE)
                ++nFrameSizes;
            return FakePane::WindowProc(message, wParam, lParam);
        }
    } inner;
    ASSERT_TRUE(CreateBar(inner, multi, CBRS_ALIGN_LEFT, 402));
    multi.AddControlBar(&inner);
    inner.nFrameSizes = 0;
    manager.RefreshBarFrames();
    EXPECT_GT(inner.nFrameSizes, 0);
    multi.RemoveControlBar(&inner, FALSE, FALSE);
    inner.DestroyWindow();
}

TEST_F(MultiFrameTest, AMultiPaneFrameUnderTheCursorIsAskedFirst)
{
    CWnd dragged;
    ASSERT_TRUE(dragged.CreateEx(0, EnsureWindowClass(_T("QVTPDockMgrTest")), _T(""), WS_POPUP, 0, 0, 100, 50, NULL,
                                 NULL));
    CRect rect;
    BOOL bTab = FALSE;
    CQVTPBaseControlBar* pTarget = NULL;
    multi.place = CRect(700, 200, 900, 300);
    multi.tab = TRUE;
    multi.placeTarget = &pane;
    manager.CalcFrameDockRect(&dragged, CPoint(800, 250), rect, bTab, pTarget);
    EXPECT_EQ(rect, CRect(700, 200, 900, 300));
    EXPECT_TRUE(bTab);
    EXPECT_EQ(pTarget, &pane);
    EXPECT_EQ(multi.askedBy, std::vector<CWnd*>({&dragged}));

    // No place inside it: nothing there, and no target left behind.
    multi.place.SetRectEmpty();
    manager.CalcFrameDockRect(&dragged, CPoint(800, 250), rect, bTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_FALSE(bTab);
    EXPECT_EQ(pTarget, nullptr);

    // Away from it, or when it is the frame being dragged, it is not asked.
    multi.askedBy.clear();
    multi.place = CRect(700, 200, 900, 300);
    manager.CalcFrameDockRect(&dragged, CPoint(650, 250), rect, bTab, pTarget);
    manager.CalcFrameDockRect(&multi, CPoint(800, 250), rect, bTab, pTarget);
    EXPECT_TRUE(multi.askedBy.empty());
    EXPECT_TRUE(rect.IsRectEmpty());
    dragged.DestroyWindow();
}

TEST_F(MultiFrameTest, PanesOfAMultiPaneFrameAsTargets)
{
    const DWORD dwMulti = CQVTPDockingControlBar::StyleFloatMulti;
    FakePane draggedPane;
    draggedPane.m_dwBarStyle = CBRS_ALIGN_LEFT | dwMulti;
    pane.m_dwBarStyle |= dwMulti;
    multi.pointBar = &pane;

    // The point query reports the frame's pane there, unless it is the one to pass over.
    EXPECT_EQ(manager.ControlBarFromPoint(CPoint(800, 200), 5, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar)), &pane);
    EXPECT_EQ(manager.ControlBarFromPoint(CPoint(800, 200), 5, TRUE, NULL, FALSE, &pane), nullptr);
    EXPECT_EQ(manager.ControlBarFromPoint(CPoint(800, 200), 5, TRUE, RUNTIME_CLASS(CQVTPDockBar)), nullptr);

    // The floating pane answers the status itself when both take several bars per frame:
    // beside it within 5 pixels of its edge, nothing in its middle; otherwise it is no target.
    const CRect rectPane = WindowRectOf(pane);
    const CPoint ptNearLeft(rectPane.left + 2, rectPane.CenterPoint().y);
    struct
    {
        const char* name;
        CPoint pt;
        BOOL bothMulti;
        int status;
        bool target;
    } cases[] = {
        {"near its left edge", ptNearLeft, TRUE, 2, true},
        {"in its middle", rectPane.CenterPoint(), TRUE, 0, true},
        {"dragged pane of one bar per frame", ptNearLeft, FALSE, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        draggedPane.m_dwBarStyle = CBRS_ALIGN_LEFT | (c.bothMulti ? dwMulti : 0);
        CQVTPBaseControlBar* pTarget = NULL;
        EXPECT_EQ(manager.GetDockingStatus(c.pt, 5, CBRS_ALIGN_ANY, pTarget, NULL, &draggedPane), c.status);
        EXPECT_EQ(pTarget, c.target ? static_cast<CQVTPBaseControlBar*>(&pane) : nullptr);
    }

    // Over the caption of a frame that shows one pane: as a tab of that pane; with two
    // panes showing, no docking.
    multi.pointBar = NULL;
    multi.hit = HTCAPTION;
    multi.single = &pane;
    multi.visible = 1;
    CQVTPBaseControlBar* pTarget = NULL;
    EXPECT_EQ(manager.GetDockingStatus(CPoint(800, 105), 5, CBRS_ALIGN_ANY, pTarget, NULL, &draggedPane), 3);
    EXPECT_EQ(pTarget, &pane);
    multi.visible = 2;
    EXPECT_EQ(manager.GetDockingStatus(CPoint(800, 105), 5, CBRS_ALIGN_ANY, pTarget, NULL, &draggedPane), 0);
    EXPECT_EQ(pTarget, nullptr);
}

clock_t g_now = 0;
clock_t Now()
{
    return g_now;
}

// A dragged frame of several-per-frame panes stacks into the multi-pane frame it rests over
// for longer than the pane delay (220 ms) — only one of its own frame window.
TEST_F(MultiFrameTest, ADraggedFrameStacksIntoAMultiPaneFrameAfterTheRest)
{
    CQVTPMiniFrameWnd dragged;
    ASSERT_TRUE(dragged.Create(_T(""), WS_POPUP, CRect(100, 100, 220, 160), &frame));
    FakePane draggedPane;
    ASSERT_TRUE(CreateBar(draggedPane, dragged, CBRS_ALIGN_LEFT | CQVTPDockingControlBar::StyleFloatMulti, 402));
    draggedPane.m_dwEnabledAlignment = CBRS_ALIGN_ANY;
    dragged.m_hEmbeddedBar = draggedPane.GetSafeHwnd();
    qvtp_test::ScriptedInput input;
    clock_t (*oldClock)() = CQVTPDockManager::Clock;
    CQVTPDockManager::Clock = &Now;
    auto ms = [](int n) { return static_cast<clock_t>(n) * CLOCKS_PER_SEC / 1000; };

    struct
    {
        int t;
        CPoint pt;
        int answer;
        size_t stacked;
    } steps[] = {
        {1000, CPoint(800, 200), 1, 0},
        {1220, CPoint(800, 200), 1, 0}, // 220 ms is not more than the delay
        {1221, CPoint(800, 200), 0, 1}, // stacked; the frame's answer ends the move
        {1300, CPoint(650, 200), 1, 1}, // away: the rest starts again
        {1400, CPoint(800, 200), 1, 1},
        {1500, CPoint(800, 200), 1, 1},
        {1621, CPoint(800, 200), 0, 2},
    };
    for (const auto& s : steps)
    {
        g_now = ms(s.t);
        input.m_pt = s.pt;
        EXPECT_EQ(manager.TrackMiniFrameDocking(&dragged), s.answer) << s.t;
        EXPECT_EQ(multi.stacked.size(), s.stacked) << s.t;
    }
    ASSERT_FALSE(multi.stacked.empty());
    EXPECT_EQ(multi.stacked[0].first, &dragged);
    EXPECT_EQ(multi.stacked[0].second, 1);

    // A multi-pane frame of another frame window never takes it.
    multi.m_hDockSite = NULL;
    for (int t : {3000, 3500, 4000})
    {
        g_now = ms(t);
        EXPECT_EQ(manager.TrackMiniFrameDocking(&dragged), 1);
    }
    EXPECT_EQ(multi.stacked.size(), 2u);

    CQVTPDockManager::Clock = oldClock;
    dragged.m_hEmbeddedBar = NULL;
    draggedPane.DestroyWindow();
    dragged.DestroyWindow();
}

} // namespace
