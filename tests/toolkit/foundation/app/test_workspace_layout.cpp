// The application's whole saved state with a frame whose panes float, sit as tabs in a
// floating frame and hide at an edge: saved by the workspace, the frame destroyed, a new
// frame made as the next start makes it, and the state loaded back.
#include "app_fixture.h"

#include "QVTPAutoHideToolBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPTabbedControlBar.h"

namespace {

// A hidden toolkit frame whose layout is its dock manager's.
class PaneFrame : public CQVTPFrameWnd
{
public:
    void RecalcLayout(BOOL bNotify = TRUE) override { m_dockManager.RecalcLayout(bNotify); }

protected:
    void PostNcDestroy() override {}
};

// What the application makes at every start: the frame, an auto-hide strip site at the left
// edge and five panes, A to E, docked at the left edge.
struct StationWindow
{
    StationWindow()
    {
        bMade = frame.Create(NULL, _T("Station"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 600, 400));
        if (!bMade)
            return;
        CQVTPDockManager& dm = frame.m_dockManager;
        dm.SetFrame(&frame);
        dm.m_bEnableAdjustLayout = TRUE;
        bMade = autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900);
        dm.AddControlBar(&autoHideLeft, FALSE);
        UINT nID = 201;
        for (CQVTPDockingControlBar* p : panes())
        {
            bMade = bMade && p->CreateWithRect(_T("Pane"), &frame, CRect(300, 100, 450, 300), TRUE, nID++,
                                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                               CQVTPDockingControlBar::TabStyleTabbed, 0xF);
            bMade = bMade && p->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        }
        dm.LayoutDockedBars(NULL);
    }
    ~StationWindow()
    {
        for (CQVTPDockingControlBar* p : panes())
            if (p->IsAutoHideMode())
                p->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE);
        for (CQVTPDockingControlBar* p : panes())
            p->DestroyWindow();
        frame.m_dockManager.RemoveControlBar(&autoHideLeft);
        autoHideLeft.DestroyWindow();
        frame.DestroyWindow();
    }
    std::vector<CQVTPDockingControlBar*> panes() { return {&a, &b, &c, &d, &e}; }
    BOOL bMade = FALSE;
    PaneFrame frame;
    CQVTPAutoHideDockBar autoHideLeft;
    CQVTPDockingControlBar a, b, c, d, e;
};

void PumpMessages()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

} // namespace

// The user's arrangement: A alone at the left edge, C and D tabbed in a floating frame at
// (650, 100), B floating alone at (650, 350), E hidden at the left edge. It comes back whole.
TEST_F(AppTest, AWorkspaceWithFloatingAndAutoHiddenPanesComesBack)
{
    CRect rectTabbedFrame, rectSingleFrame;
    {
        StationWindow before;
        ASSERT_TRUE(before.bMade);
        CQVTPDockingControlBar* pTabbed = NULL;
        ASSERT_EQ(&before.d, before.d.AttachToTabWnd(&before.c, 0, TRUE, &pTabbed));
        ASSERT_NE(pTabbed, nullptr);
        ASSERT_TRUE(pTabbed->FloatControlBar(CRect(650, 100, 850, 300), 0, TRUE));
        ASSERT_TRUE(before.e.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE) != NULL);
        ASSERT_TRUE(before.b.FloatControlBar(CRect(650, 350, 850, 550), 0, TRUE));
        before.frame.m_dockManager.LayoutDockedBars(NULL);
        ASSERT_NE(before.c.GetParentMiniFrame(), nullptr);
        ASSERT_NE(before.b.GetParentMiniFrame(), nullptr);
        before.c.GetParentMiniFrame()->GetWindowRect(rectTabbedFrame);
        before.b.GetParentMiniFrame()->GetWindowRect(rectSingleFrame);
        ASSERT_EQ(rectTabbedFrame.TopLeft(), CPoint(650, 100));
        ASSERT_EQ(rectSingleFrame.TopLeft(), CPoint(650, 350));
        ASSERT_TRUE(m_app->SaveState(NULL, &before.frame.m_Impl));
    }
    PumpMessages();

    StationWindow after;
    ASSERT_TRUE(after.bMade);
    ASSERT_FALSE(after.b.IsFloating());
    ASSERT_TRUE(m_app->LoadState(NULL, &after.frame.m_Impl));
    PumpMessages();

    EXPECT_FALSE(after.frame.m_dockManager.IsRestoreFailed());
    EXPECT_FALSE(after.a.IsFloating());
    EXPECT_FALSE(after.a.IsAutoHideMode());
    EXPECT_EQ(after.a.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    ASSERT_NE(after.c.GetParentTabbedBar(), nullptr);
    EXPECT_EQ(after.c.GetParentTabbedBar(), after.d.GetParentTabbedBar());
    ASSERT_NE(after.c.GetParentMiniFrame(), nullptr);
    ASSERT_NE(after.b.GetParentMiniFrame(), nullptr);
    EXPECT_NE(after.b.GetParentMiniFrame(), after.c.GetParentMiniFrame());
    CRect rect;
    after.c.GetParentMiniFrame()->GetWindowRect(rect);
    EXPECT_EQ(rect, rectTabbedFrame);
    after.b.GetParentMiniFrame()->GetWindowRect(rect);
    EXPECT_EQ(rect, rectSingleFrame);
    EXPECT_TRUE(after.b.IsWindowVisible());
    EXPECT_TRUE(after.c.GetParentMiniFrame()->IsWindowVisible());
    EXPECT_TRUE(after.e.IsAutoHideMode());
    ASSERT_NE(after.e.GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(after.e.GetAutoHideToolBar()->GetParent(), &after.autoHideLeft);
    EXPECT_EQ(after.frame.m_dockManager.GetMiniFrames().GetCount(), 2);
}
