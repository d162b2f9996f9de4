// Docking the panes of a multi-pane floating frame: what it may dock into, refusals, docking
// all its panes to a frame edge or beside a docked pane (the frame then frees itself once),
// back to their recent places, merging another multi-pane frame, a loaded layout whose
// tabbed pane lost its tabs, a loaded frame taking an auto-hidden pane back, and a pane leaving
// a shared frame by the user's drag or menu.
#include <gtest/gtest.h>

#include "QVTPAutoHideToolBar.h"
#include "QVTPBarContainer.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockManager.h"
#include "QVTPDockBar.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPVisualManager.h"
#include "QVTPWinApp.h"
#include "QVTPWinXPVisualManager.h"
#include "docking_pane_fixture.h"
#include "scene_input.h"

#include <string>
#include <vector>

// Rectangles print as their edges in failures.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// The test bar (a bar that takes no panes) counts its objects.
int qvtp_test::TestBar::s_nLive = 0;

namespace {

using qvtp_panes_test::PaneTest;
using qvtp_test::ScriptedInput;

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

// Counts the frames alive and the deletions.
class CountedMulti : public CQVTPMultiMiniFrameWnd
{
public:
    CountedMulti() { ++s_nLive; }
    ~CountedMulti() override
    {
        --s_nLive;
        ++s_nDeleted;
    }
    static int s_nLive;
    static int s_nDeleted;
};
int CountedMulti::s_nLive = 0;
int CountedMulti::s_nDeleted = 0;

class MultiDockTest : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        CountedMulti::s_nLive = CountedMulti::s_nDeleted = 0;
    }
    void TearDown() override
    {
        for (HWND hMulti : {hFirst, hSecond})
            if (::IsWindow(hMulti))
                ::DestroyWindow(hMulti);
        Pump();
        PaneTest::TearDown();
    }
    // A multi-pane frame at a screen rectangle right of the main frame, with the panes given
    // stacked top to bottom (each 180 x 100), made with the window style added.
    CountedMulti* MakeMulti(const CRect& rect, std::initializer_list<std::pair<CQVTPDockingControlBar*, UINT>> panes,
                            HWND& hMulti, DWORD dwPaneStyle = 0)
    {
        CountedMulti* pMulti = new CountedMulti;
        if (!pMulti->CreateEx(0, _T(""), WS_POPUP, rect, &frame))
        {
            delete pMulti;
            return NULL;
        }
        hMulti = pMulti->GetSafeHwnd();
        CQVTPDockingControlBar* pPrevious = NULL;
        int y = 0;
        for (const auto& p : panes)
        {
            CString strName;
            strName.Format(_T("Pane %u"), p.second);
            if (!p.first->CreateWithRect(strName, pMulti, CRect(0, y, 180, y + 100), TRUE, p.second,
                                         WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | dwPaneStyle))
                return NULL;
            p.first->EnableDocking(CBRS_ALIGN_ANY);
            p.first->SetDockSite(&frame);
            y += 104;
            if (pPrevious == NULL)
                pMulti->AddControlBar(p.first);
            else if (!pMulti->GetContainerManager().InsertControlBar(p.first, pPrevious, CBRS_ALIGN_BOTTOM))
                return NULL;
            pMulti->AttachPane(p.first);
            pPrevious = p.first;
        }
        pMulti->RecalcLayout();
        return pMulti;
    }
    CPoint ClientToScreenPoint(CPoint pt)
    {
        frame.ClientToScreen(&pt);
        return pt;
    }
    HWND hFirst = NULL, hSecond = NULL;
};

TEST_F(MultiDockTest, PanesSideBySideKeepTheirCaptionsAPaneAloneGivesItToTheFrame)
{
    CQVTPDockingControlBar trend, alarms, docked;
    ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 150, 300), 0xF, 110));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    const int nDockedCaption = docked.GetCaptionHeight();
    ASSERT_GT(nDockedCaption, 0);
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    pMulti->OnShowControlBar(&trend, TRUE); // shows the frame and refreshes the captions
    EXPECT_EQ(trend.GetCaptionHeight(), nDockedCaption);
    EXPECT_EQ(alarms.GetCaptionHeight(), nDockedCaption);
    alarms.ShowWindow(SW_HIDE);
    pMulti->OnShowControlBar(&alarms, FALSE);
    EXPECT_EQ(trend.GetCaptionHeight(), 0);
}

TEST_F(MultiDockTest, DocksIntoPanesThatTakeItsPanes)
{
    CQVTPDockingControlBar trend, alarms, docked, single;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 150, 300), 0xF, 110));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    qvtp_test::TestBar plain;
    ASSERT_TRUE(plain.CreateIn(&frame, 111));
    struct
    {
        const char* name;
        CQVTPBaseControlBar* target;
        BOOL expected;
    } cases[] = {
        {"a docked pane", &docked, TRUE},
        {"a pane of the same frame", &alarms, TRUE},
        {"a bar that takes no panes", &plain, FALSE},
        {"no target", NULL, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pMulti->CanBeDockedInto(c.target), c.expected);
    }
}

TEST_F(MultiDockTest, RefusedDockRequestsLeaveThePanesInTheFrame)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms, docked;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 150, 300), 0xF, 110));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    qvtp_test::TestBar plain;
    ASSERT_TRUE(plain.CreateIn(&frame, 111));
    const CPoint ptMiddle = ClientToScreenPoint(CPoint(400, 200)); // far from every edge and pane
    struct
    {
        const char* name;
        int method;
        CQVTPBaseControlBar* target;
        CPoint pt;
    } cases[] = {
        {"method 0", 0, &docked, ptMiddle},
        {"a tab of a bar that is no pane", 2, &plain, ptMiddle},
        {"a tab of nothing", 2, NULL, ptMiddle},
        {"beside a bar that is no pane", 1, &plain, ptMiddle},
        {"beside a pane, cursor far from it", 1, &docked, ptMiddle},
        {"no target, cursor far from the frame edges", 1, NULL, ptMiddle},
        {"no target, no edge open to panes", 1, NULL, ClientToScreenPoint(CPoint(4, 200))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        input.m_pt = c.pt;
        EXPECT_EQ(pMulti->DockBarsByMethod(c.method, c.target, 5), 1);
        ASSERT_TRUE(::IsWindow(hFirst));
        EXPECT_EQ(trend.GetParentMiniFrame(), pMulti);
        EXPECT_EQ(alarms.GetParentMiniFrame(), pMulti);
        EXPECT_EQ(pMulti->GetControlBarCount(), 2);
    }
}

TEST_F(MultiDockTest, AtAFrameEdgeThePanesTakeANewSliderAndTheFrameGoesOnce)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    frame.m_dockManager.m_dwPaneDockAlignment = CBRS_ALIGN_ANY; // panes may dock at every edge
    input.m_pt = ClientToScreenPoint(CPoint(4, 200));           // at the left edge of the client area
    EXPECT_EQ(pMulti->DockBarsByMethod(1, NULL, 5), 0);
    Pump();
    // The emptied frame freed itself, exactly once, and nothing touched it afterwards.
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(CountedMulti::s_nLive, 0);
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
    // Both panes sit in the frame under one new left slider, in the dock manager's list.
    EXPECT_EQ(trend.GetParent(), &frame);
    EXPECT_EQ(alarms.GetParent(), &frame);
    CQVTPSlider* pSlider = trend.GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(alarms.GetDefaultSlider(), pSlider);
    EXPECT_EQ(pSlider->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(pSlider->GetContainerManager()->GetBars().GetCount(), 2);
    EXPECT_NE(frame.m_dockManager.GetBars().Find(&trend), nullptr);
    EXPECT_NE(frame.m_dockManager.GetBars().Find(pSlider), nullptr);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(301), nullptr);
}

TEST_F(MultiDockTest, OutlineDropAtAFrameEdgeDocksEveryPaneAndTheFrameGoesOnce)
{
    ScriptedInput input;
    void (*oldDraw)(LPCRECT, SIZE, LPCRECT, SIZE) = CQVTPDragFrameImpl::DrawOutline;
    CQVTPDragFrameImpl::DrawOutline = [](LPCRECT, SIZE, LPCRECT, SIZE) {};
    frame.m_dockManager.m_dwPaneDockAlignment = CBRS_ALIGN_ANY;
    CQVTPDockingControlBar trend, alarms;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    trend.SetDockingMode(2);
    alarms.SetDockingMode(2);
    input.m_pt = CPoint(800, 108);
    pMulti->BeginMove();
    input.m_pt = ClientToScreenPoint(CPoint(4, 200));
    pMulti->SendMessage(WM_MOUSEMOVE);
    pMulti->SendMessage(WM_LBUTTONUP);
    Pump();
    CQVTPDragFrameImpl::DrawOutline = oldDraw;
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(CountedMulti::s_nLive, 0);
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
    CQVTPSlider* pSlider = trend.GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(alarms.GetDefaultSlider(), pSlider);
    EXPECT_EQ(pSlider->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(trend.GetParent(), &frame);
}

TEST_F(MultiDockTest, BesideADockedPaneThePanesJoinItsSlider)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms, docked;
    ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 150, 300), 0xF, 110));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    frame.m_dockManager.RecalcLayout();
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    // Just inside the docked pane's bottom edge.
    const CRect rectDocked = WindowRect(docked);
    input.m_pt = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 3);
    EXPECT_EQ(pMulti->DockBarsByMethod(1, &docked, 5), 0);
    Pump();
    EXPECT_EQ(CountedMulti::s_nLive, 0);
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
    CQVTPSlider* pSlider = docked.GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(trend.GetDefaultSlider(), pSlider);
    EXPECT_EQ(alarms.GetDefaultSlider(), pSlider);
    EXPECT_EQ(trend.GetParent(), &frame);
    EXPECT_EQ(pSlider->GetContainerManager()->GetBars().GetCount(), 3);
    // The panes follow the docked pane in the dock manager's list.
    const CObList& bars = frame.m_dockManager.GetBars();
    POSITION posDocked = bars.Find(&docked);
    ASSERT_NE(posDocked, nullptr);
    bars.GetNext(posDocked);
    ASSERT_NE(posDocked, nullptr);
    EXPECT_EQ(bars.GetAt(posDocked), &trend);
}

// Dropped beside a docked pane, the frame's panes join the pane's tree on the side they went
// to, in the frame's own order: before the pane at its left edge, after it at its right edge.
struct SideCase
{
    const char* name;
    bool leftEdge;
    std::vector<UINT> order; // control ids along the tree's bar list
};

class MultiDockSideTest : public MultiDockTest, public ::testing::WithParamInterface<SideCase>
{
};

TEST_P(MultiDockSideTest, PanesDroppedBesideADockedPaneAreListedOnThatSideInTheirOwnOrder)
{
    const SideCase& c = GetParam();
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms, docked;
    ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 300, 300), 0xF, 110));
    ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    frame.m_dockManager.RecalcLayout();
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    const CRect rectDocked = WindowRect(docked);
    input.m_pt = CPoint(c.leftEdge ? rectDocked.left + 3 : rectDocked.right - 3, rectDocked.CenterPoint().y);
    EXPECT_EQ(pMulti->DockBarsByMethod(1, &docked, 5), 0);
    Pump();
    CQVTPSlider* pSlider = docked.GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    std::vector<UINT> order;
    const CObList& bars = pSlider->GetContainerManager()->GetBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
        order.push_back(static_cast<CWnd*>(bars.GetNext(pos))->GetDlgCtrlID());
    EXPECT_EQ(order, c.order);
    // And they stand on that side of it.
    if (c.leftEdge)
        EXPECT_LE(WindowRect(alarms).right, WindowRect(docked).left);
    else
        EXPECT_GE(WindowRect(trend).left, WindowRect(docked).right);
}

INSTANTIATE_TEST_SUITE_P(Sides, MultiDockSideTest,
                         ::testing::Values(SideCase{"left", true, {301, 302, 110}},
                                           SideCase{"right", false, {110, 301, 302}}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(MultiDockTest, CaptionDoubleClickDocksEveryPaneBackAndTheFrameGoes)
{
    CQVTPDockingControlBar trend, alarms;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    trend.m_dwRecentAlignment = CBRS_ALIGN_LEFT;
    alarms.m_dwRecentAlignment = CBRS_ALIGN_RIGHT;
    CRect rectCaption;
    pMulti->CalcCaptionRect(rectCaption);
    CPoint pt = WindowRect(*pMulti).TopLeft() + CSize(20, rectCaption.CenterPoint().y);
    pMulti->ScreenToClient(&pt);
    pMulti->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(pt.x, static_cast<WORD>(pt.y)));
    Pump();
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
    ASSERT_NE(trend.GetDefaultSlider(), nullptr);
    ASSERT_NE(alarms.GetDefaultSlider(), nullptr);
    EXPECT_EQ(trend.GetDefaultSlider()->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(alarms.GetDefaultSlider()->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(trend.GetParent(), &frame);
}

TEST_F(MultiDockTest, AnotherMultiFrameMergesBesideThePaneAtTheCursor)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms, events;
    CountedMulti* pFirst = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pFirst, nullptr);
    CountedMulti* pSecond = MakeMulti(CRect(700, 500, 900, 630), {{&events, 303}}, hSecond);
    ASSERT_NE(pSecond, nullptr);
    // Refused: no pane of this frame at the cursor.
    input.m_pt = CPoint(100, 900);
    EXPECT_EQ(pFirst->DockPane(pSecond, 5), 1);
    EXPECT_EQ(events.GetParentMiniFrame(), pSecond);

    // Just inside the bottom edge of "Pane 302".
    const CRect rectAlarms = WindowRect(alarms);
    input.m_pt = CPoint(rectAlarms.CenterPoint().x, rectAlarms.bottom - 3);
    EXPECT_EQ(pFirst->DockPane(pSecond, 5), 0);
    Pump();
    EXPECT_EQ(events.GetParent(), pFirst);
    EXPECT_EQ(pFirst->GetControlBarCount(), 3);
    EXPECT_EQ(CQVTPMiniFrameWnd::LookupFloatingBar(303), &events);
    // The emptied frame went, once; the merged one stays.
    EXPECT_FALSE(::IsWindow(hSecond));
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_EQ(CountedMulti::s_nLive, 1);
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
    // "Pane 303" went below "Pane 302".
    EXPECT_GE(WindowRect(events).top, WindowRect(alarms).bottom);
}

// Let go over a pane's caption in another multi-pane frame, every pane of the dragged frame
// becomes a tab of that pane; the emptied frame goes once.
TEST_F(MultiDockTest, AMultiFrameDroppedOnAPaneCaptionMakesAllItsPanesTabsOfThatPane)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms, events, logs;
    CountedMulti* pFirst = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pFirst, nullptr);
    CountedMulti* pSecond = MakeMulti(CRect(700, 500, 900, 730), {{&events, 303}, {&logs, 304}}, hSecond);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_GT(trend.GetCaptionHeight(), 0) << "a pane beside another shows its caption";

    const CRect rectTrend = WindowRect(trend);
    input.m_pt = CPoint(rectTrend.CenterPoint().x, rectTrend.top + trend.GetCaptionHeight() / 2);
    EXPECT_EQ(pFirst->DockPane(pSecond, 5), 0);
    Pump();

    CQVTPBaseTabbedBar* pTabbed = trend.GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr) << "no tabs were made";
    EXPECT_EQ(events.GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(logs.GetParentTabbedBar(), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 3);
    EXPECT_EQ(pTabbed->GetParentMiniFrame(), pFirst);
    EXPECT_EQ(alarms.GetParentTabbedBar(), nullptr) << "the pane beside the target stays as it was";
    EXPECT_FALSE(::IsWindow(hSecond));
    EXPECT_EQ(CountedMulti::s_nLive, 1);
    EXPECT_EQ(CountedMulti::s_nDeleted, 1);
}

// Counts the drags the pane is asked to go on with.
class DragCountingPane : public CQVTPDockingControlBar
{
public:
    void EnterDragMode(BOOL bWithPoint) override
    {
        ++m_nDrags;
        CQVTPDockingControlBar::EnterDragMode(bWithPoint);
    }
    int m_nDrags = 0;
};

// Merged by the mouse, the drag goes on with the pane the user sees: the active tab when the
// dragged frame shows a tabbed pane, not its first tab.
TEST_F(MultiDockTest, AfterAMergeByTheMouseTheDragGoesOnWithTheActiveTab)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms;
    DragCountingPane events, logs;
    CountedMulti* pFirst = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pFirst, nullptr);
    CountedMulti* pSecond = MakeMulti(CRect(700, 500, 900, 630), {{&events, 303}}, hSecond);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_TRUE(logs.CreateWithRect(_T("Pane 304"), pSecond, CRect(0, 0, 180, 100), TRUE, 304,
                                    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    logs.EnableDocking(CBRS_ALIGN_ANY);
    logs.SetDockSite(&frame);
    CQVTPDockingControlBar* pMade = NULL;
    ASSERT_EQ(logs.AttachToTabWnd(&events, 0, TRUE, &pMade), &logs);
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pMade);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_EQ(pTabbed->GetParentMiniFrame(), pSecond);
    ASSERT_EQ(pTabbed->GetTabWnd(0), &events);
    ASSERT_EQ(pTabbed->GetTabWnd(pTabbed->GetTabWnd()->GetActiveTab()), &logs) << "the second tab is shown";

    // Just inside the bottom edge of "Pane 302".
    const CRect rectAlarms = WindowRect(alarms);
    input.m_pt = CPoint(rectAlarms.CenterPoint().x, rectAlarms.bottom - 3);
    events.m_nDrags = logs.m_nDrags = 0;
    EXPECT_EQ(pFirst->DockPane(pSecond, 1), 0);
    Pump();
    EXPECT_EQ(pTabbed->GetParentMiniFrame(), pFirst);
    EXPECT_EQ(logs.m_nDrags, 1);
    EXPECT_EQ(events.m_nDrags, 0);
}

TEST_F(MultiDockTest, RolledUpFrameOffersNoDockPlace)
{
    ScriptedInput input;
    CQVTPDockingControlBar trend, alarms;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    const CPoint ptAlarms(WindowRect(alarms).CenterPoint().x, WindowRect(alarms).bottom - 3);
    CRect rect;
    BOOL bTab = TRUE;
    CQVTPBaseControlBar* pTarget = NULL;
    pMulti->FindDockPlace(&trend, ptAlarms, rect, bTab, pTarget);
    EXPECT_EQ(pTarget, &alarms);
    EXPECT_FALSE(bTab);

    // The cursor away: the frame rolls up to its caption and offers nothing.
    input.m_pt = CPoint(100, 900);
    pMulti->UpdateRollState();
    ASSERT_TRUE(pMulti->IsRolledUp());
    pMulti->FindDockPlace(&trend, ptAlarms, rect, bTab, pTarget);
    EXPECT_TRUE(rect.IsRectEmpty());
    EXPECT_EQ(pTarget, nullptr);
}

// A tabbed pane that frees itself with its window and counts it.
class CountedTabbed : public CQVTPBaseTabbedBar
{
public:
    CountedTabbed() { ++s_nLive; }
    ~CountedTabbed() override { --s_nLive; }
    static int s_nLive;

protected:
    void PostNcDestroy() override { delete this; }
};
int CountedTabbed::s_nLive = 0;

TEST_F(MultiDockTest, LoadedTabbedPaneWithoutTabsIsLeftOut)
{
    CQVTPDockingControlBar trend;
    CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}}, hFirst);
    ASSERT_NE(pMulti, nullptr);
    // A tabbed pane that lost its tabs stands beside "Pane 301" as a load would leave it.
    CountedTabbed::s_nLive = 0;
    CountedTabbed* pTabbed = new CountedTabbed;
    ASSERT_TRUE(pTabbed->CreateWithRect(_T(""), pMulti, CRect(0, 104, 180, 204), TRUE, static_cast<UINT>(-1),
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pMulti->GetContainerManager().InsertControlBar(pTabbed, &trend, CBRS_ALIGN_BOTTOM));
    ASSERT_EQ(CountedTabbed::s_nLive, 1);
    trend.m_bRecentVisibleState = TRUE;

    pMulti->RestoreDockState(&frame.m_dockManager);
    Pump();
    EXPECT_EQ(CountedTabbed::s_nLive, 0);
    EXPECT_EQ(pMulti->GetControlBarCount(), 1);
    EXPECT_EQ(pMulti->GetContainerManager().GetFirstBar(), &trend);
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_EQ(trend.GetParent(), pMulti);
    CString strTitle;
    pMulti->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, CString(_T("Pane 301")));
}

} // namespace

namespace {

// A frame as a layout load leaves it: it knows only the id of its bar.
class LoadedFrame : public CQVTPMiniFrameWnd
{
public:
    void SetHostedBarID(UINT nID) { m_nHostedBarID = nID; }
};

// Two panes in a left column, with an auto-hide dock bar on the left edge.
class RestoreTest : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        ASSERT_TRUE(autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900));
        frame.m_dockManager.AddControlBar(&autoHideLeft);
        ASSERT_TRUE(CreatePane(first, CRect(300, 100, 450, 300), 0xF, 201));
        ASSERT_TRUE(CreatePane(second, CRect(300, 100, 450, 300), 0xF, 202));
        ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        ASSERT_TRUE(second.InsertNextToPane(&first, CBRS_ALIGN_BOTTOM));
    }
    void TearDown() override
    {
        first.DestroyWindow();
        second.DestroyWindow();
        Pump();
        PaneTest::TearDown();
    }
    CQVTPAutoHideDockBar autoHideLeft;
    CQVTPDockingControlBar first, second;
};

TEST_F(RestoreTest, LoadedFrameTakesAnAutoHiddenPaneOutOfItsStrip)
{
    ASSERT_NE(first.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE), nullptr);
    ASSERT_TRUE(first.IsAutoHideMode());
    LoadedFrame* pLoaded = new LoadedFrame; // frees itself with its window
    ASSERT_TRUE(pLoaded->CreateEx(0, _T(""), WS_POPUP, CRect(700, 100, 900, 300), &frame));
    const HWND hLoaded = pLoaded->GetSafeHwnd();
    pLoaded->SetHostedBarID(201);
    first.m_bRecentVisibleState = TRUE;

    pLoaded->RestoreDockState(&frame.m_dockManager);
    Pump();
    EXPECT_FALSE(first.IsAutoHideMode());
    EXPECT_EQ(first.GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(first.GetParent(), pLoaded);
    EXPECT_EQ(pLoaded->GetControlBar(), &first);
    EXPECT_EQ(first.GetParentMiniFrame(), pLoaded);
    EXPECT_TRUE(first.GetStyle() & WS_VISIBLE);
    // The other pane stays docked.
    EXPECT_EQ(second.GetParent(), &frame);
    pLoaded->RemoveControlBar(&first, TRUE);
    EXPECT_FALSE(::IsWindow(hLoaded));
}


// A frame whose second pane the user closed: docking the frame takes only its shown pane out
// (to a frame edge, beside a docked pane, or into another multi-pane frame), and the frame
// stays with the closed pane. It answers that pane as its bar, not the one that left, and
// shows it when the user opens it again.
TEST_F(MultiDockTest, AFrameLeftWithAClosedPaneAnswersThatPaneNotTheOneThatDockedOut)
{
    enum class Way
    {
        FrameEdge,
        BesideDockedPane,
        IntoAnotherFrame
    };
    const struct
    {
        const char* name;
        Way way;
    } cases[] = {{"to the frame's left edge", Way::FrameEdge},
                 {"beside a docked pane", Way::BesideDockedPane},
                 {"into another multi-pane frame", Way::IntoAnotherFrame}};
    frame.m_dockManager.m_dwPaneDockAlignment = CBRS_ALIGN_ANY;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedInput input;
        CQVTPDockingControlBar trend, alarms, docked, other1, other2;
        CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst);
        ASSERT_NE(pMulti, nullptr);
        pMulti->ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_EQ(pMulti->GetControlBar(), &trend);
        alarms.ShowControlBar(FALSE, FALSE, FALSE); // its close button

        switch (c.way)
        {
        case Way::FrameEdge:
            input.m_pt = ClientToScreenPoint(CPoint(4, 200));
            ASSERT_EQ(pMulti->DockBarsByMethod(1, NULL, 5), 0);
            break;
        case Way::BesideDockedPane:
        {
            ASSERT_TRUE(CreatePane(docked, CRect(0, 0, 150, 300), 0xF, 110));
            ASSERT_TRUE(docked.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
            frame.m_dockManager.RecalcLayout();
            const CRect rectDocked = WindowRect(docked);
            input.m_pt = CPoint(rectDocked.CenterPoint().x, rectDocked.bottom - 3);
            ASSERT_EQ(pMulti->DockBarsByMethod(1, &docked, 5), 0);
            break;
        }
        case Way::IntoAnotherFrame:
        {
            CountedMulti* pOther = MakeMulti(CRect(400, 450, 600, 680), {{&other1, 401}, {&other2, 402}}, hSecond);
            ASSERT_NE(pOther, nullptr);
            pOther->ShowWindow(SW_SHOWNOACTIVATE);
            const CRect rectOther = WindowRect(other1);
            input.m_pt = CPoint(rectOther.CenterPoint().x, rectOther.bottom - 3);
            ASSERT_EQ(pOther->DockPane(pMulti, 5), 0);
            break;
        }
        }
        Pump();
        EXPECT_NE(trend.GetParentMiniFrame(), pMulti) << "Trend did not leave the frame";
        ASSERT_TRUE(::IsWindow(hFirst)) << "the frame with the closed pane went";
        EXPECT_EQ(pMulti->GetControlBarCount(), 1);
        EXPECT_EQ(pMulti->GetControlBar(), &alarms);

        alarms.ShowControlBar(TRUE, FALSE, FALSE);
        EXPECT_TRUE(pMulti->IsWindowVisible());
        EXPECT_EQ(pMulti->GetControlBar(), &alarms);
        CString strTitle;
        pMulti->GetTitleText(strTitle);
        EXPECT_EQ(strTitle, CString(_T("Pane 302")));

        pMulti->DestroyWindow();
        if (::IsWindow(hSecond))
            ::DestroyWindow(hSecond);
        Pump();
        for (CQVTPDockingControlBar* pPane : {&trend, &alarms, &docked, &other1, &other2})
            pPane->DestroyWindow();
        Pump();
    }
}

// Two panes share a shown multi-pane frame; the user holds the lower pane by its own caption
// (not the frame's) and drags it well away: that pane leaves the frame and floats in a frame
// of its own where the button went up, and the other pane stays in the frame it had.
TEST_F(MultiDockTest, APaneDraggedOutByItsCaptionFloatsInAFrameOfItsOwn)
{
    using scene::Input;
    const struct
    {
        const char* name;
        int nMode;
    } modes[] = {{"outline", 2}, {"immediate", 1}, {"smart", 0x80}};
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.name);
        qvtp_panes_test::DockingModeScope docking(mode.nMode);
        Input::Park();
        CQVTPDockingControlBar trend, alarms;
        // Panes of this kind float in multi-pane frames.
        CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst, 0x40);
        ASSERT_NE(pMulti, nullptr);
        pMulti->OnShowControlBar(&trend, TRUE); // shows the frame and both pane captions
        pMulti->RecalcLayout();
        scene::Activate(pMulti);
        ASSERT_GT(alarms.GetCaptionHeight(), 0);

        const CRect rectAlarms = WindowRect(alarms);
        const CRect rectMulti = WindowRect(*pMulti);
        const CPoint ptGrip(rectAlarms.left + 40, rectAlarms.top + alarms.GetCaptionHeight() / 2);
        // Out of the frame sideways at once, then down and left, clear of both frames.
        const CPoint ptOut(rectMulti.left - 30, ptGrip.y);
        const CPoint ptDrop(rectMulti.left - 150, rectMulti.bottom + 120);
        Input::Drag(ptGrip, {ptOut, ptDrop});
        const BOOL bLeft = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = alarms.GetParentMiniFrame();
            return pNow != NULL && pNow != pMulti && pNow->IsWindowVisible();
        });

        CQVTPMiniFrameWnd* pOwn = alarms.GetParentMiniFrame();
        hSecond = pOwn != NULL && pOwn != pMulti ? pOwn->GetSafeHwnd() : NULL;
        EXPECT_TRUE(bLeft) << "the pane did not leave the frame";
        if (bLeft)
        {
            EXPECT_EQ(pOwn->GetControlBarCount(), 1);
            EXPECT_TRUE(WindowRect(*pOwn).PtInRect(ptDrop)) << "the pane's frame is not under the pointer";
            CRect rectShared;
            EXPECT_FALSE(rectShared.IntersectRect(WindowRect(*pOwn), rectMulti)) << "the pane's frame lies on the first";
        }
        ASSERT_TRUE(::IsWindow(hFirst)) << "the frame with the other pane went";
        EXPECT_EQ(trend.GetParentMiniFrame(), pMulti);
        EXPECT_EQ(pMulti->GetControlBarCount(), bLeft ? 1 : 2);
        EXPECT_TRUE(pMulti->IsWindowVisible());
        EXPECT_EQ(WindowRect(*pMulti), rectMulti) << "the frame the pane left moved";

        for (HWND hMulti : {hFirst, hSecond})
            if (::IsWindow(hMulti))
                ::DestroyWindow(hMulti);
        hFirst = hSecond = NULL;
        Pump();
    }
}

// The same drag made while the station is busy: the press, the moves and the release wait in
// the queue (the drag stays over the station's main window, so the station gets all of it), and
// the user has moved the pointer far on before any of it is read. The pane still leaves the
// frame, and its frame lands where the button went up, held by the point it was grabbed at (40
// pixels into its caption) under the drop point.
TEST_F(MultiDockTest, APaneDraggedOutWhileTheStationIsBusyLandsWhereTheButtonWentUp)
{
    using scene::Input;
    // An outline that jumps off the pointer goes to it; a frame dragged itself keeps its grip.
    const struct
    {
        const char* name;
        int nMode;
        BOOL bKeepsGrip;
    } modes[] = {{"outline", 2, FALSE}, {"immediate", 1, TRUE}, {"smart", 0x80, TRUE}};
    // The main window lies under both frames and the whole path of the drag.
    frame.SetWindowPos(NULL, 0, 0, 1100, 800, SWP_NOZORDER | SWP_NOACTIVATE);
    frame.ShowWindow(SW_SHOWNA);
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(mode.name);
        qvtp_panes_test::DockingModeScope docking(mode.nMode);
        Input::Park();
        CQVTPDockingControlBar trend, alarms;
        CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst, 0x40);
        ASSERT_NE(pMulti, nullptr);
        pMulti->OnShowControlBar(&trend, TRUE);
        pMulti->RecalcLayout();
        scene::Activate(pMulti);
        ASSERT_GT(alarms.GetCaptionHeight(), 0);

        const CRect rectAlarms = WindowRect(alarms);
        const CRect rectMulti = WindowRect(*pMulti);
        const CPoint ptGrip(rectAlarms.left + 40, rectAlarms.top + alarms.GetCaptionHeight() / 2);
        const CPoint ptOut(rectMulti.left - 30, ptGrip.y);
        // Over the main window, clear of its edges and of its middle (no dock place there).
        const CPoint ptDrop(300, 600);
        // Off the main window, far from the drop.
        const CPoint ptAway(1200, 900);
        Input::DragAheadThenAway(ptGrip, {ptOut, ptDrop}, ptAway);
        const BOOL bLeft = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = alarms.GetParentMiniFrame();
            return pNow != NULL && pNow != pMulti && pNow->IsWindowVisible() && !pNow->IsMoving();
        });

        CQVTPMiniFrameWnd* pOwn = alarms.GetParentMiniFrame();
        hSecond = pOwn != NULL && pOwn != pMulti ? pOwn->GetSafeHwnd() : NULL;
        EXPECT_TRUE(bLeft) << "the pane did not leave the frame";
        if (bLeft)
        {
            const CRect rectOwn = WindowRect(*pOwn);
            EXPECT_TRUE(rectOwn.PtInRect(ptDrop)) << "the pane's frame is not where the button went up: "
                                                  << rectOwn.left << "," << rectOwn.top;
            EXPECT_FALSE(rectOwn.PtInRect(ptAway)) << "the pane's frame followed the pointer after the release";
            if (mode.bKeepsGrip)
                EXPECT_EQ(WindowRect(alarms).left + 40, ptDrop.x) << "the pane moved off the point it was held by";
        }
        ASSERT_TRUE(::IsWindow(hFirst)) << "the frame with the other pane went";
        EXPECT_EQ(trend.GetParentMiniFrame(), pMulti);
        EXPECT_EQ(WindowRect(*pMulti), rectMulti) << "the frame the pane left moved";

        for (HWND hMulti : {hFirst, hSecond})
            if (::IsWindow(hMulti))
                ::DestroyWindow(hMulti);
        hFirst = hSecond = NULL;
        Pump();
    }
}

// The process's theme as it was when made, again when it goes.
class ThemeKept
{
public:
    ThemeKept() = default;
    ThemeKept(const ThemeKept&) = delete;
    ThemeKept& operator=(const ThemeKept&) = delete;
    ~ThemeKept()
    {
        CQVTPWinXPVisualManager::ThemedTabs = m_bThemedTabs;
        CQVTPVisualManager::SetDefaultManager(m_pClass);
    }

private:
    CRuntimeClass* m_pClass = CQVTPVisualManager::GetDefaultClass();
    BOOL m_bThemedTabs = CQVTPWinXPVisualManager::ThemedTabs;
};

// Two panes share a shown multi-pane frame; the user opens the window-position menu of one of
// them (or of a tabbed pane of two tabs in its place) with a right click on its caption and
// chooses "Floating" by its key: that pane (of the tabbed pane, only the tab in front) leaves
// the frame for a floating frame of its own, shown, and the rest stays in the frame it had,
// which stays where it was: the other pane, and the tab left behind in its tabbed pane's place.
TEST_F(MultiDockTest, FloatingChosenFromAPanesMenuTakesItOutIntoAFrameOfItsOwn)
{
    using scene::Input;
    // The application picks its theme for the whole process: the tests after this one find
    // the theme they had.
    ThemeKept theme;
    // The application with its context menus, as the station's start makes them (the menu
    // runs its loop on the application's thread).
    CQVTPWinApp app(_T("VornaPanes"));
    ASSERT_TRUE(app.InitContextMenuManager());
    for (BOOL bTabbed : {FALSE, TRUE})
    {
        SCOPED_TRACE(bTabbed ? "a tabbed pane" : "a pane");
        Input::Park();
        CQVTPDockingControlBar trend, alarms, events;
        CountedMulti* pMulti = MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst, 0x40);
        ASSERT_NE(pMulti, nullptr);
        CQVTPDockingControlBar* pChosen = &alarms;
        CQVTPDockingControlBar* pLeaving = &alarms;
        CQVTPDockingControlBar* pLeft = NULL; // the tab left behind
        if (bTabbed)
        {
            ASSERT_TRUE(events.CreateWithRect(_T("Pane 303"), pMulti, CRect(0, 104, 180, 204), TRUE, 303,
                                              WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | 0x40));
            events.EnableDocking(CBRS_ALIGN_ANY);
            events.SetDockSite(&frame);
            ASSERT_EQ(events.AttachToTabWnd(&alarms, 0, TRUE, &pChosen), &events);
            CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pChosen);
            ASSERT_NE(pTabbed, nullptr);
            ASSERT_EQ(pChosen->GetParentMiniFrame(), pMulti);
            pLeaving = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTabbed->GetTabWnd()->GetActiveWnd());
            ASSERT_NE(pLeaving, nullptr);
            pLeft = pLeaving == &alarms ? &events : &alarms;
        }
        pMulti->OnShowControlBar(&trend, TRUE); // shows the frame and both captions
        pMulti->RecalcLayout();
        scene::Activate(pMulti);
        ASSERT_EQ(pMulti->GetControlBarCount(), 2);
        ASSERT_GT(pChosen->GetCaptionHeight(), 0);

        const CRect rectMulti = WindowRect(*pMulti);
        const CRect rectChosen = WindowRect(*pChosen);
        const CPoint ptCaption(rectChosen.left + 40, rectChosen.top + pChosen->GetCaptionHeight() / 2);
        // The click goes where the display shows the caption: wait until it is painted there
        // (a light face on the display's black) on a display that answers late.
        const CRect rectCaption(rectChosen.left, rectChosen.top, rectChosen.right,
                                rectChosen.top + pChosen->GetCaptionHeight());
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectCaption, RGB(0, 0, 0)) > rectCaption.Width(); }))
            << "the caption is not on the screen";
        Input::RightClickMenu(ptCaption, [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'F'}});
        const BOOL bLeft = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = pLeaving->GetParentMiniFrame();
            return pNow != NULL && pNow != pMulti && pNow->IsWindowVisible();
        });

        CQVTPMiniFrameWnd* pOwn = pLeaving->GetParentMiniFrame();
        hSecond = pOwn != NULL && pOwn != pMulti ? pOwn->GetSafeHwnd() : NULL;
        EXPECT_TRUE(bLeft) << "the pane did not leave the frame";
        if (bLeft)
        {
            EXPECT_EQ(pOwn->GetControlBarCount(), 1);
            EXPECT_EQ(pLeaving->GetParent(), pOwn);
            EXPECT_TRUE(pLeaving->IsWindowVisible());
        }
        ASSERT_TRUE(::IsWindow(hFirst)) << "the frame with the other pane went";
        EXPECT_EQ(trend.GetParentMiniFrame(), pMulti);
        EXPECT_EQ(pMulti->GetControlBarCount(), bLeft && !bTabbed ? 1 : 2);
        EXPECT_TRUE(pMulti->IsWindowVisible());
        EXPECT_TRUE(trend.IsWindowVisible());
        if (bTabbed)
        {
            EXPECT_EQ(pLeft->GetParentMiniFrame(), pMulti) << "the tab left behind went along";
            EXPECT_TRUE(pLeft->IsWindowVisible());
            // It stands in the tabbed pane's place as a pane of the frame: two panes beside
            // each other keep their captions.
            EXPECT_GT(pLeft->GetCaptionHeight(), 0);
            EXPECT_GT(trend.GetCaptionHeight(), 0);
        }
        EXPECT_EQ(WindowRect(*pMulti), rectMulti) << "the frame the pane left moved";

        for (HWND hMulti : {hFirst, hSecond})
            if (::IsWindow(hMulti))
                ::DestroyWindow(hMulti);
        hFirst = hSecond = NULL;
        Pump();
    }
}

// "Docking" chosen from the menu of a floating pane that was docked at the left edge before.
// A pane alone in its floating frame (a plain one, or a multi-pane one) that the saved layout
// brought back floating: its frame docks it back at the left edge where it was, and no
// floating frame is left. A pane that shares a multi-pane frame with another (dropped onto it
// as the user drops it) counts as docked there: it stays, and so do the other pane and the
// frame.
TEST_F(MultiDockTest, DockingChosenFromAPanesMenuDocksAPaneAloneInItsFrameBackToItsPlace)
{
    using scene::Input;
    const TCHAR kProfile[] = _T("Software\\VornaPaneMenuDocking\\");
    struct KeysGo
    {
        KeysGo() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaPaneMenuDocking"); }
        ~KeysGo() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaPaneMenuDocking"); }
    } keysGo;
    CQVTPWinApp app(_T("VornaPanes"));
    ASSERT_TRUE(app.InitContextMenuManager());
    CQVTPDockManager& dm = frame.m_dockManager;
    // The frame's dock bar along its left edge, where toolbars dock.
    CQVTPDockBar dockLeft;
    ASSERT_TRUE(dockLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 0, 300), &frame, 0xE81C));
    dm.AddControlBar(&dockLeft, FALSE);
    struct DockBarGoes
    {
        CQVTPDockManager& dm;
        CQVTPDockBar& bar;
        ~DockBarGoes()
        {
            dm.RemoveControlBar(&bar);
            bar.DestroyWindow();
        }
    } dockBarGoes{dm, dockLeft};
    frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    const struct
    {
        const char* name;
        DWORD dwPaneStyle;
        BOOL bShared;
    } cases[] = {
        {"alone in a frame of its own", 0, FALSE},
        {"alone in a multi-pane frame", 0x40, FALSE},
        {"sharing a multi-pane frame", 0x40, TRUE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::Park();
        CQVTPDockingControlBar trend, alarms;
        for (auto* p : {&trend, &alarms})
        {
            ASSERT_TRUE(p->CreateWithRect(p == &trend ? _T("Trend") : _T("Alarms"), &frame, CRect(0, 0, 180, 200),
                                          TRUE, p == &trend ? 301 : 302,
                                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | c.dwPaneStyle,
                                          CQVTPDockingControlBar::TabStyleTabbed, 0xF));
            p->EnableDocking(CBRS_ALIGN_ANY);
        }
        alarms.ShowWindow(SW_HIDE);
        ASSERT_TRUE(trend.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        frame.RecalcLayout();
        const CRect rectDocked = ClientPlace(trend);
        ASSERT_TRUE(trend.FloatControlBar(CRect(700, 100, 900, 300), 0, TRUE));
        ASSERT_NE(trend.GetParentMiniFrame(), nullptr);
        CQVTPMiniFrameWnd* pFloating = NULL;
        if (c.bShared)
        {
            // The second pane floats too, and its frame is dropped just inside the lower edge
            // of the first pane: both share the first pane's frame.
            ASSERT_TRUE(alarms.FloatControlBar(CRect(700, 400, 900, 600), 0, TRUE));
            CQVTPMultiMiniFrameWnd* pShared = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, trend.GetParentMiniFrame());
            CQVTPMultiMiniFrameWnd* pDropped = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, alarms.GetParentMiniFrame());
            ASSERT_TRUE(pShared != NULL && pDropped != NULL && pShared != pDropped);
            {
                ScriptedInput input;
                const CRect rectTrend = WindowRect(trend);
                input.m_pt = CPoint(rectTrend.CenterPoint().x, rectTrend.bottom - 3);
                ASSERT_EQ(pShared->DockPane(pDropped, 5), 0);
            }
            Pump();
            ASSERT_EQ(alarms.GetParentMiniFrame(), pShared);
            ASSERT_EQ(pShared->GetControlBarCount(), 2);
            pFloating = pShared;
        }
        else
        {
            // The station saves its layout and loads it again: the pane floats as it was.
            ASSERT_TRUE(dm.SaveState(kProfile, 0));
            ASSERT_TRUE(dm.LoadState(kProfile, 0));
            dm.ApplyLoadedState();
            Pump();
            pFloating = trend.GetParentMiniFrame();
            ASSERT_NE(pFloating, nullptr) << "the loaded layout left the pane docked";
            ASSERT_EQ(pFloating->GetControlBarCount(), 1);
        }
        hFirst = pFloating->GetSafeHwnd();
        scene::Activate(pFloating);
        const CRect rectFloating = WindowRect(*pFloating);

        // The caption the user right-clicks: the frame's own, or the pane's among others.
        CRect rectCaption;
        if (c.bShared)
        {
            ASSERT_GT(trend.GetCaptionHeight(), 0);
            rectCaption = WindowRect(trend);
            rectCaption.bottom = rectCaption.top + trend.GetCaptionHeight();
        }
        else
        {
            pFloating->CalcCaptionRect(rectCaption);
            rectCaption.OffsetRect(rectFloating.TopLeft());
        }
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectCaption, RGB(0, 0, 0)) > rectCaption.Width(); }))
            << "the caption is not on the screen";
        Input::RightClickMenu(CPoint(rectCaption.left + 40, rectCaption.CenterPoint().y),
                              [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'D'}});

        if (c.bShared)
        {
            // The menu has closed and the command has run.
            EXPECT_TRUE(Input::WaitFor([] { return CQVTPPopupMenu::GetActiveMenu() == NULL; }));
            Input::WaitIdle();
            Pump();
            ASSERT_TRUE(::IsWindow(hFirst)) << "the shared frame went";
            EXPECT_EQ(trend.GetParent(), pFloating) << "the pane left the frame it shares";
            EXPECT_EQ(alarms.GetParent(), pFloating);
            EXPECT_EQ(pFloating->GetControlBarCount(), 2);
            EXPECT_TRUE(pFloating->IsWindowVisible());
            EXPECT_EQ(WindowRect(*pFloating), rectFloating);
        }
        else
        {
            const BOOL bDocked = Input::WaitFor([&] { return trend.GetParentMiniFrame() == NULL; });
            EXPECT_TRUE(bDocked) << "the pane did not dock";
            Pump();
            EXPECT_EQ(trend.GetParent(), &frame);
            EXPECT_TRUE(trend.IsWindowVisible());
            EXPECT_EQ(trend.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
            // Where it was docked: the same corner of the frame's client area, the same size
            // (180 wide as created).
            const CRect rectNow = ClientPlace(trend);
            EXPECT_EQ(rectNow.TopLeft(), rectDocked.TopLeft()) << "the pane docked elsewhere";
            EXPECT_EQ(rectNow.Height(), rectDocked.Height());
            EXPECT_EQ(rectNow.Width(), 180) << "the pane came back at another width";
            EXPECT_FALSE(::IsWindow(hFirst)) << "the floating frame stayed";
            EXPECT_EQ(dm.GetMiniFrames().GetCount(), 0) << "a floating frame is left";
        }

        trend.DestroyWindow();
        alarms.DestroyWindow();
        if (::IsWindow(hFirst))
            ::DestroyWindow(hFirst);
        hFirst = NULL;
        Pump();
    }
}

// A pane docked at the left edge, floated from its own menu and docked back by the user takes
// again the place and the size it had docked: a floating frame's size is no docked size. The
// frame is one of its own or a multi-pane frame (the pane alone in it); the way back is a
// double click on the frame's caption or "Docking" from the pane's menu there.
TEST_F(MultiDockTest, APaneDockedBackFromItsFloatingFrameTakesItsDockedPlaceAndSize)
{
    using scene::Input;
    CQVTPWinApp app(_T("VornaPanes"));
    ASSERT_TRUE(app.InitContextMenuManager());
    frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    CRect rectClient;
    frame.GetClientRect(rectClient);
    // 180 wide as created, along the whole left edge of the client area.
    const CRect rectDockedLeft(0, 0, 180, rectClient.bottom);
    const struct
    {
        const char* name;
        DWORD dwPaneStyle;
        BOOL bByDoubleClick;
    } cases[] = {
        {"a frame of its own, caption double-clicked", 0, TRUE},
        {"a frame of its own, Docking chosen", 0, FALSE},
        {"a multi-pane frame, caption double-clicked", 0x40, TRUE},
        {"a multi-pane frame, Docking chosen", 0x40, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::Park();
        CQVTPDockingControlBar trend;
        ASSERT_TRUE(trend.CreateWithRect(_T("Trend"), &frame, CRect(0, 0, 180, 200), TRUE, 301,
                                         WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | c.dwPaneStyle,
                                         CQVTPDockingControlBar::TabStyleTabbed, 0xF));
        trend.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(trend.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        frame.RecalcLayout();
        ASSERT_EQ(ClientPlace(trend), rectDockedLeft);

        // The user floats it from the menu of its caption.
        scene::Activate(&frame);
        CRect rectCaption = WindowRect(trend);
        rectCaption.bottom = rectCaption.top + trend.GetCaptionHeight();
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectCaption, RGB(0, 0, 0)) > rectCaption.Width(); }))
            << "the docked caption is not on the screen";
        Input::RightClickMenu(CPoint(rectCaption.left + 40, rectCaption.CenterPoint().y),
                              [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'F'}});
        ASSERT_TRUE(Input::WaitFor([&] { return trend.GetParentMiniFrame() != NULL; })) << "the pane did not float";
        Input::WaitIdle();
        Pump();
        CQVTPMiniFrameWnd* pFloating = trend.GetParentMiniFrame();
        ASSERT_NE(pFloating, nullptr);
        EXPECT_EQ(pFloating->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)), c.dwPaneStyle != 0);
        hFirst = pFloating->GetSafeHwnd();
        scene::Activate(pFloating);

        // The floating frame's own caption, where the user double-clicks or right-clicks.
        pFloating->CalcCaptionRect(rectCaption);
        rectCaption.OffsetRect(WindowRect(*pFloating).TopLeft());
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectCaption, RGB(0, 0, 0)) > rectCaption.Width(); }))
            << "the floating caption is not on the screen";
        const CPoint ptCaption(rectCaption.left + 40, rectCaption.CenterPoint().y);
        if (c.bByDoubleClick)
            Input::DoubleClick(ptCaption);
        else
            Input::RightClickMenu(ptCaption, [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'D'}});

        EXPECT_TRUE(Input::WaitFor([&] { return trend.GetParentMiniFrame() == NULL; })) << "the pane did not dock";
        Input::WaitIdle();
        Pump();
        EXPECT_EQ(trend.GetParent(), &frame);
        EXPECT_EQ(trend.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
        EXPECT_EQ(ClientPlace(trend), rectDockedLeft) << "the pane docked elsewhere or at another size";
        EXPECT_FALSE(::IsWindow(hFirst)) << "the floating frame stayed";

        trend.DestroyWindow();
        if (::IsWindow(hFirst))
            ::DestroyWindow(hFirst);
        hFirst = NULL;
        Pump();
    }
}

// A pane whose menu notes its items' states ("-" grey, "v" checked) instead of showing.
class MenuNotingPane : public CQVTPDockingControlBar
{
public:
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override
    {
        m_states.clear();
        for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); i++)
        {
            const UINT nState = menu.GetMenuState(i, MF_BYPOSITION);
            std::string s = (nState & MF_GRAYED) ? "-" : "+";
            s += (nState & MF_CHECKED) ? "v" : " ";
            m_states.push_back(s);
        }
        return FALSE;
    }
    std::vector<std::string> m_states;
};

// The menu of a pane in a multi-pane frame (Floating, Docking, Tabbed Document, Auto Hide,
// Hide): alone there it floats; beside another pane it is docked in that frame. Auto Hide is
// grey in any floating frame, Tabbed Document without an MDI frame.
TEST_F(MultiDockTest, APaneSharingAFrameIsOfferedAsDockedThere)
{
    CQVTPContextMenuManager menus;
    MenuNotingPane trend, alarms, events;
    ASSERT_NE(MakeMulti(CRect(700, 100, 900, 330), {{&trend, 301}, {&alarms, 302}}, hFirst, 0x40), nullptr);
    ASSERT_NE(MakeMulti(CRect(700, 400, 900, 520), {{&events, 303}}, hSecond, 0x40), nullptr);
    using States = std::vector<std::string>;
    EXPECT_TRUE(trend.ShowPaneMenu(CPoint(710, 110)));
    EXPECT_EQ(trend.m_states, (States{"+ ", "+v", "- ", "- ", "+ "})) << "sharing a frame";
    EXPECT_TRUE(events.ShowPaneMenu(CPoint(710, 410)));
    EXPECT_EQ(events.m_states, (States{"+v", "+ ", "- ", "- ", "+ "})) << "alone in its frame";
    for (HWND* phMulti : {&hFirst, &hSecond})
    {
        ::DestroyWindow(*phMulti);
        *phMulti = NULL;
    }
    Pump();
}

} // namespace
