// Detaching a tab's pane out of a tabbed pane: the checks before, the float request with
// its method and hide flag, and what becomes of an emptied tabbed pane.
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPTabbedControlBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Stands in for the mouse: the drag tests set it relative to the drag start at (100, 100). It is a
// global that SetUp does not reset, so a test that depends on the distance must set it first.
CPoint g_cursor;
CPoint FakeCursor()
{
    return g_cursor;
}

// A pane that may float.
class Pane : public CQVTPDockingControlBar
{
public:
    Pane() { SetControlBarStyle(BarCanFloat); }
    ~Pane() override { DestroyWindow(); }
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return CWnd::CreateEx(0, EnsureWindowClass(_T("QVTPDetachTestPane")), _T(""), WS_CHILD, 0, 0, 10, 10,
                              pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
    }
};

// A tabbed pane whose floating takes the tab out of its strip and records the request.
class Tabbed : public CQVTPTabbedControlBar
{
public:
    struct Call
    {
        CWnd* pWnd;
        int nTab;
        int nMethod;
        BOOL bHide;
    };
    ~Tabbed() override
    {
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
    }
    // Nothing really floats here. The call is recorded with the index the tab has before its
    // removal, and TRUE tells DetachTab that the float succeeded.
    BOOL FloatTab(CWnd* pWnd, int nTab, int nMethod, BOOL bHide) override
    {
        calls.push_back({pWnd, nTab, nMethod, bHide});
        pWnd->SetParent(GetParent()); // the pane leaves the strip alive
        tabs.RemoveTab(nTab);
        return TRUE;
    }
    // Decides what happens once the last tab is gone: with FALSE the tabbed pane stays and its
    // strip is hidden, with TRUE its window is destroyed.
    BOOL CanDetachTabs() const override { return m_bCanDetach; }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // The flag lives in the C++ object, so a test can still read it when the window is gone.
        if (msg == WM_DESTROY)
            destroyed = TRUE;
        return CQVTPTabbedControlBar::WindowProc(msg, wp, lp);
    }
    CQVTPTabWnd tabs;
    std::vector<Call> calls;
    BOOL m_bCanDetach = TRUE;
    BOOL destroyed = FALSE;
};

// The windows nest as frame, tabbed pane, tab strip, then three panes whose index in the array
// equals their tab index at the start.
struct Detach : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, EnsureWindowClass(_T("QVTPDetachTestFrame")), _T(""), WS_POPUP, 0, 0, 400, 300,
                                   NULL, NULL));
        tabbed.SetControlBarStyle(CQVTPBaseControlBar::BarCanFloat);
        ASSERT_TRUE(tabbed.CWnd::CreateEx(0, EnsureWindowClass(_T("QVTPDetachTestPane")), _T(""),
                                          WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame.m_hWnd, NULL));
        ASSERT_TRUE(tabbed.tabs.Create(0, CRect(0, 0, 300, 200), &tabbed, 1, CQVTPBaseTabWnd::LOCATION_BOTTOM));
        tabbed.tabs.m_bAutoDestroyWindow = FALSE;
        for (int i = 0; i < 3; i++)
        {
            ASSERT_TRUE(panes[i].Make(&tabbed.tabs, 201 + i));
            tabbed.tabs.AddTab(&panes[i], i == 0 ? _T("One") : i == 1 ? _T("Two") : _T("Three"), -1, TRUE);
        }
        // The cursor hook is static and outlives the fixture, so the earlier function is kept for
        // TearDown to put back.
        saved = CQVTPBaseTabWnd::GetCursorPosFn;
        CQVTPBaseTabWnd::GetCursorPosFn = FakeCursor;
        tabbed.tabs.m_ptDragStart = CPoint(100, 100);
    }
    void TearDown() override { CQVTPBaseTabWnd::GetCursorPosFn = saved; }
    // Runs before the members' destructors, so the frame takes its remaining child windows down
    // first.
    ~Detach() override { frame.DestroyWindow(); }
    CWnd frame;
    Tabbed tabbed;
    Pane panes[3];
    CPoint (*saved)() = nullptr;
};
} // namespace

TEST_F(Detach, DoubleClickFloatsTheTabsPane)
{
    ASSERT_TRUE(tabbed.tabs.SetActiveTab(1));
    // Index -1 means the active tab, so the request arrives with index 1 and the second pane.
    ASSERT_TRUE(tabbed.tabs.DetachTab(2, -1, FALSE));
    ASSERT_EQ(tabbed.calls.size(), 1u);
    EXPECT_EQ(tabbed.calls[0].pWnd, &panes[1]);
    EXPECT_EQ(tabbed.calls[0].nTab, 1);
    EXPECT_EQ(tabbed.calls[0].nMethod, 2);
    EXPECT_FALSE(tabbed.calls[0].bHide);
    EXPECT_EQ(tabbed.tabs.GetTabsNum(), 2);
    EXPECT_FALSE(tabbed.tabs.IsTracking());
}

TEST_F(Detach, ChecksBeforeFloating)
{
    // Not detachable, a pane that may not float, a bad index: nothing happens.
    tabbed.tabs.SetTabDetachable(0, FALSE);
    // Each refusal uses a different index, so an earlier block cannot hide a later one: tab 0 is
    // locked, pane 1 loses its float style, 7 is out of range, and tab 2 is left untouched for the
    // drag check.
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 0, FALSE));
    panes[1].SetControlBarStyle(0);
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 1, FALSE));
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 7, FALSE));
    // A drag shorter than the system drag distance.
    g_cursor = CPoint(100 + ::GetSystemMetrics(SM_CXDRAG) - 1, 100);
    EXPECT_FALSE(tabbed.tabs.DetachTab(1, 2, FALSE));
    EXPECT_TRUE(tabbed.calls.empty());
    EXPECT_EQ(tabbed.tabs.GetTabsNum(), 3);
}

TEST_F(Detach, OutlineDragsFloatTheirPaneHidden)
{
    // Exactly the drag height on y alone is already enough to detach.
    g_cursor = CPoint(100, 100 + ::GetSystemMetrics(SM_CYDRAG));
    struct Case
    {
        int mode;
        BOOL hide;
    } cases[] = {{2, TRUE}, {1, FALSE}};
    // Goes from the last tab down, because each float removes a tab and would shift the indexes
    // above it away from their panes.
    int nTab = 2;
    for (const Case& c : cases)
    {
        panes[nTab].SetDockingMode(c.mode);
        ASSERT_TRUE(tabbed.tabs.DetachTab(1, nTab, FALSE)) << c.mode;
        EXPECT_EQ(tabbed.calls.back().bHide, c.hide) << c.mode;
        EXPECT_EQ(tabbed.calls.back().nMethod, 1);
        nTab--;
    }
}

TEST_F(Detach, ATabbedPaneThatMayNotFloatKeepsItsLastVisibleTab)
{
    tabbed.SetControlBarStyle(0);
    // Hidden tabs still count as tabs, but tab 2 is now the only visible one.
    tabbed.tabs.ShowTab(0, FALSE);
    tabbed.tabs.ShowTab(1, FALSE);
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 2, FALSE));
    EXPECT_TRUE(tabbed.calls.empty());
}

TEST_F(Detach, AnEmptiedTabbedPaneGoesOrHidesItsStrip)
{
    tabbed.m_bCanDetach = FALSE;
    // Last to first, so that each index is still valid after the removals before it.
    for (int i = 2; i >= 0; i--)
        ASSERT_TRUE(tabbed.tabs.DetachTab(2, i, FALSE)) << i;
    EXPECT_EQ(tabbed.tabs.GetTabsNum(), 0);
    EXPECT_FALSE(tabbed.destroyed);
    EXPECT_FALSE(tabbed.tabs.GetStyle() & WS_VISIBLE);

    // Allowed to go, the tabbed pane is destroyed with its last tab.
    tabbed.m_bCanDetach = TRUE;
    Pane extra;
    ASSERT_TRUE(extra.Make(&tabbed.tabs, 209));
    tabbed.tabs.AddTab(&extra, _T("Extra"), -1, TRUE);
    // The strip was empty, so the extra pane is tab 0. FloatTab moves it to the frame first, which
    // keeps it out of the tabbed pane's destruction.
    ASSERT_TRUE(tabbed.tabs.DetachTab(2, 0, FALSE));
    EXPECT_TRUE(tabbed.destroyed);
}
