// Docking pane in a frame: docking at an edge through a new default slider, next to another
// pane, showing a hidden pane again, and the pin button sending panes to the strip.
#include <gtest/gtest.h>

#include "QVTPAutoHideToolBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPAutoHideButton.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPSlider.h"
#include "QVTPMiniFrameWnd.h"
#include "docking_pane_fixture.h"
#include "scene_input.h"

namespace {

class DockTest : public qvtp_panes_test::PaneTest
{
protected:
    // A pane that is not docked yet: a child of the frame with a caption.
    BOOL MakePane(CQVTPDockingControlBar& pane, UINT nID, const CSize& size = CSize(150, 200))
    {
        return CreatePane(pane, CRect(CPoint(300, 100), size), 0xF, nID);
    }
    int IndexInBars(CObject* pObj)
    {
        int i = 0;
        for (POSITION pos = frame.m_dockManager.GetBars().GetHeadPosition(); pos != NULL; i++)
            if (frame.m_dockManager.GetBars().GetNext(pos) == pObj)
                return i;
        return -1;
    }
};

TEST_F(DockTest, FrameEdgeGetsANewDefaultSliderAndThePaneItsMinimumSize)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(MakePane(pane, 201));
    pane.SetMinSize(CSize(180, 50));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));

    CQVTPSlider* pSlider = pane.GetDefaultSlider();
    ASSERT_TRUE(pSlider != NULL);
    EXPECT_TRUE(pSlider->IsDefault());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pSlider->GetCurrentAlignment());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pane.GetCurrentAlignment());
    EXPECT_EQ(static_cast<DWORD>(CQVTPSlider::StyleVertical), pSlider->GetSliderStyle() & 3);
    // The pane, then its slider, at the tail of the dock manager's list.
    EXPECT_EQ(0, IndexInBars(&pane));
    EXPECT_EQ(1, IndexInBars(pSlider));
    // Grown to its minimum width before docking.
    EXPECT_EQ(180, ClientPlace(pane).Width());
    EXPECT_GT(pane.GetCaptionHeight(), 0);
    EXPECT_TRUE(pane.IsDocked());
}

TEST_F(DockTest, NextToAPaneSharesItsSliderAndFollowsItInTheList)
{
    CQVTPDockingControlBar first, second;
    ASSERT_TRUE(MakePane(first, 201));
    ASSERT_TRUE(MakePane(second, 202));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(second.InsertNextToPane(&first, CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(first.GetDefaultSlider(), second.GetDefaultSlider());
    EXPECT_EQ(IndexInBars(&first) + 1, IndexInBars(&second));
    // Below the first one in the same column.
    const CRect r1 = ClientPlace(first), r2 = ClientPlace(second);
    EXPECT_EQ(r1.left, r2.left);
    EXPECT_GE(r2.top, r1.bottom);

    // A target without a slider takes nobody.
    CQVTPDockingControlBar loose, third;
    ASSERT_TRUE(MakePane(loose, 203));
    ASSERT_TRUE(MakePane(third, 204));
    EXPECT_FALSE(third.InsertNextToPane(&loose, CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(NULL, third.GetDefaultSlider());
}

TEST_F(DockTest, HiddenPaneComesBackWithHalfOrALittleMore)
{
    CQVTPDockingControlBar pane;
    ASSERT_TRUE(MakePane(pane, 201));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    struct
    {
        int before, after;
    } cases[] = {{100, 50}, {50, 50}, {20, 21}, {49, 50}};
    for (const auto& c : cases)
    {
        pane.ShowControlBar(FALSE, FALSE, FALSE);
        EXPECT_FALSE((pane.GetStyle() & WS_VISIBLE) != 0);
        pane.m_nLastPercent = c.before;
        pane.ShowControlBar(TRUE, FALSE, FALSE);
        EXPECT_TRUE((pane.GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(c.after, pane.m_nLastPercent) << c.before;
    }
}

// A docked pane dragged out by its caption while the station is busy: the press, the moves and
// the release wait in the queue (the drag stays over the station's window, so the station gets
// all of it), and the user has moved the pointer far on before any of it is read. The pane
// floats where the button went up, held by the same point of its caption (40 pixels in), not
// where the pointer went afterwards.
TEST_F(DockTest, APaneDraggedOutWhileTheStationIsBusyFloatsWhereTheButtonWentUp)
{
    using scene::Input;
    // An outline that jumps off the pointer goes to it; a frame dragged itself keeps its grip.
    const struct
    {
        const char* name;
        int nMode;
        BOOL bKeepsGrip;
    } modes[] = {{"outline", 2, FALSE}, {"immediate", 1, TRUE}, {"smart", 0x80, TRUE}};
    frame.SetWindowPos(NULL, 0, 0, 1100, 800, SWP_NOZORDER | SWP_NOACTIVATE);
    frame.ShowWindow(SW_SHOW);
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.name);
        qvtp_panes_test::DockingModeScope docking(mode.nMode);
        Input::Park();
        CQVTPDockingControlBar pane;
        ASSERT_TRUE(MakePane(pane, 201));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        frame.RecalcLayout();
        scene::Activate(&frame);
        ASSERT_GT(pane.GetCaptionHeight(), 0);

        const CRect rectPane = WindowRect(pane);
        const CPoint ptGrip(rectPane.left + 40, rectPane.top + pane.GetCaptionHeight() / 2);
        // Out of the pane to the right, then down: over the window, clear of its edges, of its
        // middle and of the pane (no dock place there).
        const CPoint ptOut(rectPane.right + 250, ptGrip.y + 100);
        const CPoint ptDrop(rectPane.right + 200, 600);
        // Off the window, far from the drop.
        const CPoint ptAway(1200, 120);
        Input::DragAheadThenAway(ptGrip, {ptOut, ptDrop}, ptAway);
        const BOOL bFloated = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = pane.GetParentMiniFrame();
            return pNow != NULL && pNow->IsWindowVisible() && !pNow->IsMoving();
        });

        CQVTPMiniFrameWnd* pOwn = pane.GetParentMiniFrame();
        EXPECT_TRUE(bFloated) << "the pane did not float";
        if (bFloated)
        {
            const CRect rectOwn = WindowRect(*pOwn);
            EXPECT_TRUE(rectOwn.PtInRect(ptDrop)) << "the pane's frame is not where the button went up: "
                                                  << rectOwn.left << "," << rectOwn.top;
            EXPECT_FALSE(rectOwn.PtInRect(ptAway)) << "the pane's frame followed the pointer after the release";
            if (mode.bKeepsGrip)
                EXPECT_EQ(WindowRect(pane).left + 40, ptDrop.x) << "the pane moved off the point it was held by";
        }
        if (pOwn != NULL && pOwn->GetSafeHwnd() != NULL)
            pOwn->DestroyWindow();
        else if (pane.GetSafeHwnd() != NULL)
            pane.DestroyWindow();
        Input::WaitIdle();
    }
}

TEST_F(DockTest, DockByPlacementNeedsThePlacement)
{
    CQVTPDockingControlBar first, second;
    ASSERT_TRUE(MakePane(first, 201));
    ASSERT_TRUE(MakePane(second, 202));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    EXPECT_FALSE(second.Dock(&first, NULL, 4));
    EXPECT_EQ(NULL, second.GetDefaultSlider());
    EXPECT_EQ(-1, IndexInBars(&second));
}

// Two panes in one left column with an auto-hide dock bar on the left edge.
class PinTest : public DockTest
{
protected:
    void SetUp() override
    {
        DockTest::SetUp();
        ASSERT_TRUE(autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900));
        frame.m_dockManager.AddControlBar(&autoHideLeft);
        ASSERT_TRUE(MakePane(first, 201));
        ASSERT_TRUE(MakePane(second, 202));
        ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        ASSERT_TRUE(second.InsertNextToPane(&first, CBRS_ALIGN_BOTTOM));
    }
    void TearDown() override
    {
        first.DestroyWindow();
        second.DestroyWindow();
        DockTest::TearDown();
    }
    void ClickPin(CQVTPDockingControlBar& pane) { ClickCaptionButton(pane, CQVTPDockingControlBar::HitPin); }
    void ClickCaptionButton(CQVTPDockingControlBar& pane, int nHit)
    {
        CQVTPCaptionButton* pButton = pane.FindButtonByHit(nHit);
        ASSERT_TRUE(pButton != NULL);
        ASSERT_FALSE(pButton->m_bHidden);
        pane.HighlightCaptionButton((pButton->GetRect() + WindowRect(pane).TopLeft()).CenterPoint());
        pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        pane.SendMessage(WM_LBUTTONUP, 0, 0);
    }
    CQVTPAutoHideDockBar autoHideLeft;
    CQVTPDockingControlBar first, second;
};

TEST_F(PinTest, PinSendsOnePaneToTheStrip)
{
    EXPECT_TRUE(first.CanAutoHide());
    ClickPin(first);
    EXPECT_TRUE(first.IsAutoHideMode());
    EXPECT_FALSE(second.IsAutoHideMode());
    ASSERT_TRUE(first.GetAutoHideToolBar() != NULL);
    EXPECT_EQ(&autoHideLeft, first.GetAutoHideToolBar()->GetParent());
    // Its own auto-hide slider, not the column's.
    ASSERT_TRUE(first.GetDefaultSlider() != NULL);
    EXPECT_TRUE(first.GetDefaultSlider()->IsAutoHideMode());
    EXPECT_NE(first.GetDefaultSlider(), second.GetDefaultSlider());
    // An animated entry slides the pane in on timer 1.
    EXPECT_TRUE(first.m_bSliding);
    EXPECT_NE(0u, first.m_nSlideTimerID);
}

TEST_F(PinTest, CtrlPinSendsEveryVisiblePaneOfTheColumnAtOnce)
{
    qvtp_test::ScriptedInput input;
    input.m_nDownKey = VK_CONTROL;
    ClickPin(first);
    for (CQVTPDockingControlBar* p : {&first, &second})
    {
        EXPECT_TRUE(p->IsAutoHideMode());
        // Without animation: hidden at once, no slide running.
        EXPECT_FALSE((p->GetStyle() & WS_VISIBLE) != 0);
        EXPECT_FALSE(p->m_bSliding);
        EXPECT_TRUE(p->GetAutoHideToolBar() != NULL);
    }

    // The pin of an auto-hidden pane takes it out again: back at the left edge.
    input.m_nDownKey = 0;
    first.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
    EXPECT_FALSE(first.IsAutoHideMode());
    ASSERT_TRUE(first.GetDefaultSlider() != NULL);
    EXPECT_FALSE(first.GetDefaultSlider()->IsAutoHideMode());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), first.GetCurrentAlignment());
    EXPECT_TRUE((first.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_EQ(NULL, first.GetAutoHideToolBar());
}

TEST_F(PinTest, WithoutAnAutoHideDockBarThePinIsHidden)
{
    CQVTPDockingControlBar right;
    ASSERT_TRUE(MakePane(right, 205));
    ASSERT_TRUE(right.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    EXPECT_FALSE(right.CanAutoHide());
    EXPECT_TRUE(right.FindButtonByHit(CQVTPDockingControlBar::HitPin)->m_bHidden);
    right.UpdatePinState();
    EXPECT_FALSE(right.IsAutoHideMode());
}

} // namespace

namespace qvtp_panes_test
{
// A strip that counts live objects: a strip with a window frees itself when the window goes.
class CountedStrip : public CQVTPAutoHideToolBar
{
    DECLARE_DYNCREATE(CountedStrip)
public:
    CountedStrip() { ++s_nLive; }
    ~CountedStrip() override { --s_nLive; }
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(CountedStrip, CQVTPAutoHideToolBar)
int CountedStrip::s_nLive = 0;
} // namespace qvtp_panes_test

namespace {

using qvtp_panes_test::CountedStrip;

class StripTest : public PinTest
{
protected:
    void SetUp() override
    {
        CountedStrip::s_nLive = 0;
        CQVTPDockManager::AutoHideStripClass = RUNTIME_CLASS(CountedStrip);
        PinTest::SetUp();
    }
    void TearDown() override
    {
        PinTest::TearDown();
        CQVTPDockManager::AutoHideStripClass = RUNTIME_CLASS(CQVTPAutoHideToolBar);
    }
};

TEST_F(StripTest, EachPaneGetsAStripWithItsButton)
{
    qvtp_test::ScriptedInput input;
    input.m_nDownKey = VK_CONTROL;
    ClickPin(first);
    EXPECT_EQ(2, CountedStrip::s_nLive);
    for (CQVTPDockingControlBar* p : {&first, &second})
    {
        CQVTPAutoHideToolBar* pStrip = p->GetAutoHideToolBar();
        ASSERT_TRUE(pStrip != NULL);
        ASSERT_TRUE(p->GetAutoHideButton() != NULL);
        EXPECT_EQ(p->GetAutoHideButton(), pStrip->FindButton(p));
        EXPECT_EQ(p, pStrip->GetFirstPane());
        EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), p->GetAutoHideButton()->GetAlignment());
        EXPECT_FALSE(p->GetAutoHideButton()->IsHorizontal());
        EXPECT_EQ(1, pStrip->GetVisibleCount());
    }
    EXPECT_NE(first.GetAutoHideToolBar(), second.GetAutoHideToolBar());
}

// The auto-hide dock bar keeps every strip in its one row, two pixels off the frame edge:
// the first strip 4 pixels after the start offset (0: no strips on the neighbouring edges),
// each further group 14 pixels after the one before. It takes nothing but strips.
TEST_F(StripTest, StripsShareOneRowOfTheAutoHideDockBar)
{
    qvtp_test::ScriptedInput input;
    input.m_nDownKey = VK_CONTROL;
    ClickPin(first);
    ASSERT_EQ(2, CountedStrip::s_nLive);
    ASSERT_EQ(1, autoHideLeft.GetRowCount());
    CQVTPDockBarRow* pRow = autoHideLeft.GetRow(0);
    ASSERT_EQ(2, pRow->GetBarCount());
    EXPECT_EQ(2, pRow->GetOffset());
    CRect rectFirst = WindowRect(*first.GetAutoHideToolBar());
    CRect rectSecond = WindowRect(*second.GetAutoHideToolBar());
    autoHideLeft.ScreenToClient(rectFirst);
    autoHideLeft.ScreenToClient(rectSecond);
    EXPECT_EQ(2, rectFirst.left);
    EXPECT_EQ(2, rectSecond.left);
    EXPECT_EQ(0, autoHideLeft.m_nOffsetStart);
    EXPECT_EQ(0 + 4, rectFirst.top);
    EXPECT_EQ(rectFirst.bottom + 14, rectSecond.top);
    // Only strips dock here.
    EXPECT_TRUE(autoHideLeft.CanAcceptBar(first.GetAutoHideToolBar()));
    EXPECT_FALSE(autoHideLeft.CanAcceptBar(&first));
}

TEST_F(StripTest, LastButtonRemovedTakesTheStripAndThePaneForgetsIt)
{
    ClickPin(first);
    ASSERT_EQ(1, CountedStrip::s_nLive);
    CQVTPAutoHideToolBar* pStrip = first.GetAutoHideToolBar();
    EXPECT_TRUE(pStrip->RemoveAutoHideButton(&first));
    EXPECT_EQ(0, CountedStrip::s_nLive);
    EXPECT_EQ(NULL, first.GetAutoHideToolBar());
    EXPECT_EQ(NULL, first.GetAutoHideButton());
}

TEST_F(StripTest, UnpinningAGroupDocksEveryPaneBackAndFreesEveryStrip)
{
    qvtp_test::ScriptedInput input;
    input.m_nDownKey = VK_CONTROL;
    ClickPin(first);
    ASSERT_EQ(2, CountedStrip::s_nLive);
    // Without a strip: every group of the dock bar, each strip going inside the walk.
    autoHideLeft.UnpinGroup(NULL);
    EXPECT_EQ(0, CountedStrip::s_nLive);
    for (CQVTPDockingControlBar* p : {&first, &second})
    {
        EXPECT_FALSE(p->IsAutoHideMode());
        EXPECT_EQ(NULL, p->GetAutoHideToolBar());
        EXPECT_TRUE(p->GetDefaultSlider() != NULL);
        EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), p->GetCurrentAlignment());
    }
}

TEST_F(StripTest, HoverRestingOnTheButtonSlidesThePaneOut)
{
    ClickPin(first);
    // Let the slide in finish.
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideIn);
    ASSERT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
    CQVTPAutoHideToolBar* pStrip = first.GetAutoHideToolBar();
    const CPoint pt = first.GetAutoHideButton()->GetRect().CenterPoint();
    pStrip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pStrip->m_bHoverPending);
    EXPECT_TRUE(first.GetAutoHideButton()->IsHighlighted());
    // The timer fires with the cursor still over the button.
    qvtp_test::ScriptedInput input;
    input.m_pt = pt;
    pStrip->ClientToScreen(&input.m_pt);
    pStrip->SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(pStrip->m_bHoverPending);
    EXPECT_TRUE((first.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_TRUE(first.m_bSliding);
    EXPECT_NE(0u, first.m_nSlideTimerID);
    EXPECT_TRUE(first.GetAutoHideButton()->IsActive());

    // A cursor that left before the timer fired slides nothing.
    first.Slide(FALSE, FALSE);
    pStrip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    input.m_pt = CPoint(-500, -500);
    pStrip->SendMessage(WM_TIMER, 1);
    EXPECT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
}

TEST_F(StripTest, ClosingASlidOutPaneTakesItOutOfAutoHideFirst)
{
    ClickPin(first);
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideIn);
    first.Slide(TRUE, TRUE);
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideOut);
    ASSERT_TRUE((first.GetStyle() & WS_VISIBLE) != 0) << "slid out";
    ASSERT_TRUE(first.IsAutoHideMode());

    ClickCaptionButton(first, CQVTPDockingControlBar::HitClose);

    // Docked back (and hidden there), its strip gone: showing it again brings it to its column.
    EXPECT_FALSE(first.IsAutoHideMode());
    EXPECT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_EQ(0, CountedStrip::s_nLive);
    EXPECT_EQ(NULL, first.GetAutoHideToolBar());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), first.GetCurrentAlignment());
}

// With the dock manager's click option hovering never slides; a click toggles the pane.
TEST_F(StripTest, WithTheClickOptionOnlyAClickSlidesThePane)
{
    ClickPin(first);
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideIn);
    ASSERT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
    CQVTPAutoHideToolBar* pStrip = first.GetAutoHideToolBar();
    const CPoint pt = first.GetAutoHideButton()->GetRect().CenterPoint();
    CQVTPAutoHideToolBar::SlideOnClick = TRUE;
    pStrip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(pStrip->m_bHoverPending);
    EXPECT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
    pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE((first.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_TRUE(first.GetAutoHideButton()->IsActive());
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideOut);
    // A second click slides it back in.
    pStrip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    for (int i = 0; i < 50 && first.m_bSliding; i++)
        first.SendMessage(WM_TIMER, CQVTPDockingControlBar::TimerSlideIn);
    EXPECT_FALSE((first.GetStyle() & WS_VISIBLE) != 0);
    CQVTPAutoHideToolBar::SlideOnClick = FALSE;
}

} // namespace

namespace {

TEST_F(StripTest, DestroyedAutoHidePaneTakesItsButtonAndStrip)
{
    ClickPin(first);
    ASSERT_EQ(1, CountedStrip::s_nLive);
    first.DestroyWindow();
    EXPECT_EQ(0, CountedStrip::s_nLive);
}

} // namespace
