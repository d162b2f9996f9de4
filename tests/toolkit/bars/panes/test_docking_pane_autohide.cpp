// Docking pane in auto-hide mode: slide steps and their end at the strip, the one-step
// slide, and when a slid-out pane slides back by itself.
#include <gtest/gtest.h>

#include "QVTPAutoHideToolBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "docking_pane_fixture.h"

namespace {

// A left strip 24 wide at the frame's client edge and an auto-hide pane beside it.
class AutoHideTest : public qvtp_panes_test::PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 24, 330), &frame, 1));
        frame.m_dockManager.m_rectClientAreaBounds = CRect(24, 30, 600, 330);
    }
    void TearDown() override
    {
        pane.DestroyWindow();
        strip.DestroyWindow();
        PaneTest::TearDown();
    }
    void MakePane(const CRect& rect)
    {
        ASSERT_TRUE(CreatePane(pane, rect));
        pane.m_bAutoHideMode = TRUE;
        pane.SetAutoHideParents(&strip, NULL);
    }
    // Sends the slide timer until the slide ends; the ticks it took (at most 50).
    int RunSlide(BOOL bShow)
    {
        int n = 0;
        while (pane.m_bSliding && n < 50)
        {
            pane.SendMessage(WM_TIMER, bShow ? CQVTPDockingControlBar::TimerSlideOut : CQVTPDockingControlBar::TimerSlideIn);
            n++;
        }
        return n;
    }
    BOOL Shown() const { return (pane.GetStyle() & WS_VISIBLE) != 0; }

    CQVTPAutoHideToolBar strip;
    CQVTPDockingControlBar pane;
};

TEST_F(AutoHideTest, SlideInTakesStepsOfATwelfthUntilBehindTheStrip)
{
    MakePane(CRect(24, 30, 224, 330));
    pane.Slide(FALSE, TRUE);
    EXPECT_EQ(16, pane.m_nSlideStep); // 200 / 12
    EXPECT_TRUE(pane.m_bSliding);
    EXPECT_NE(0u, pane.m_nSlideTimerID);

    pane.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideIn);
    EXPECT_EQ(CRect(8, 30, 208, 330), ClientPlace(pane));
    EXPECT_TRUE(pane.m_bSlidIn);
    EXPECT_FALSE(pane.IsNotLocked()); // a slide in is under way
    // 224 - 24 = 200 to go: 13 steps of 16 in all.
    EXPECT_EQ(12, RunSlide(FALSE));
    EXPECT_EQ(CRect(24 - 208, 30, 224 - 208, 330), ClientPlace(pane));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(0u, pane.m_nSlideTimerID);
    EXPECT_EQ(0, pane.m_nSlideStepCount);
    EXPECT_TRUE(pane.IsNotLocked());
}

TEST_F(AutoHideTest, SlideOutStopsAtTheStripEdge)
{
    // Hidden just behind the strip: 200 wide, right edge at the strip's.
    MakePane(CRect(-176, 30, 24, 330));
    pane.ShowWindow(SW_HIDE);
    pane.Slide(TRUE, TRUE);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(16, pane.m_nSlideStep);
    // Twelve steps bring the left edge to 16, the thirteenth is cut at 24.
    EXPECT_EQ(13, RunSlide(TRUE));
    EXPECT_EQ(CRect(24, 30, 224, 330), ClientPlace(pane));
    EXPECT_FALSE(pane.m_bSlidIn);
    // Shown: the slide-back check runs.
    EXPECT_NE(0u, pane.m_nCheckTimerID);
}

TEST_F(AutoHideTest, NarrowPaneStepsOnePixel)
{
    MakePane(CRect(24, 30, 32, 330));
    pane.Slide(FALSE, TRUE);
    EXPECT_EQ(1, pane.m_nSlideStep);
    EXPECT_EQ(8, RunSlide(FALSE));
}

TEST_F(AutoHideTest, WithoutAnimationOrInARemoteSessionOneTickSlides)
{
    for (int nCase = 0; nCase < 2; nCase++)
    {
        SCOPED_TRACE(nCase);
        (nCase == 0 ? CQVTPDockingControlBar::NoAnimation : qvtpGlobalData.IsRemoteSession) = TRUE;
        MakePane(CRect(24, 30, 224, 330));
        pane.Slide(FALSE, TRUE);
        EXPECT_EQ(200, pane.m_nSlideStep);
        EXPECT_EQ(1, RunSlide(FALSE));
        EXPECT_FALSE(Shown());
        pane.DestroyWindow();
        CQVTPDockingControlBar::NoAnimation = FALSE;
        qvtpGlobalData.IsRemoteSession = FALSE;
    }
    // Without animate the pane goes at once, no timer.
    MakePane(CRect(24, 30, 224, 330));
    pane.Slide(FALSE, FALSE);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(CRect(-176, 30, 24, 330), ClientPlace(pane));
    EXPECT_EQ(0u, pane.m_nSlideTimerID);
    EXPECT_EQ(CRect(24, 30, 224, 330), pane.GetRestoredRect());
}

TEST_F(AutoHideTest, RollModeGrowsAndShrinksTheWidth)
{
    MakePane(CRect(24, 30, 224, 330));
    pane.m_nAnimationMode = 2;
    pane.Slide(FALSE, TRUE);
    EXPECT_EQ(CRect(24, 30, 224, 330), pane.GetRestoredRect());
    EXPECT_EQ(13, RunSlide(FALSE));
    EXPECT_EQ(CRect(24, 30, 24, 330), ClientPlace(pane));
    pane.Slide(TRUE, TRUE);
    EXPECT_EQ(13, RunSlide(TRUE));
    EXPECT_EQ(CRect(24, 30, 224, 330), ClientPlace(pane));
}

TEST_F(AutoHideTest, SlidOutPaneStaysWhileFocusedBlockedOrUnderTheCursor)
{
    MakePane(CRect(24, 30, 224, 330));
    qvtp_test::ScriptedInput input;
    CRect rw = WindowRect(pane);
    struct
    {
        BOOL bActive, bBlocked, bAutoHide;
        CPoint pt;
        BOOL want;
    } cases[] = {
        {FALSE, FALSE, TRUE, CPoint(rw.right + 100, rw.top + 10), TRUE},
        {TRUE, FALSE, TRUE, CPoint(rw.right + 100, rw.top + 10), FALSE},
        {FALSE, TRUE, TRUE, CPoint(rw.right + 100, rw.top + 10), FALSE},
        {FALSE, FALSE, FALSE, CPoint(rw.right + 100, rw.top + 10), FALSE},
        {FALSE, FALSE, TRUE, rw.CenterPoint(), FALSE},
    };
    for (const auto& c : cases)
    {
        pane.m_bActive = c.bActive;
        pane.m_bAutoHideCheckBlocked = c.bBlocked;
        pane.m_bAutoHideMode = c.bAutoHide;
        input.m_pt = c.pt;
        pane.m_bSliding = FALSE;
        EXPECT_EQ(c.want, pane.CheckAutoHideCondition()) << c.bActive << c.bBlocked << c.bAutoHide;
        // Sliding back starts a slide in.
        EXPECT_EQ(c.want, pane.m_bSliding);
    }
}

} // namespace
