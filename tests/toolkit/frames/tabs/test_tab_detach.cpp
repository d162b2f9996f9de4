// Detaching a tab's pane out of a tabbed pane (the checks before, the float request with its
// method and hide flag, what becomes of an emptied tabbed pane), and the tab drags of an MDI
// tab group.
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMainClientAreaWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTabbedControlBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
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
    BOOL OnBeforeFloat(const CRect&, int) override { return !m_bRefuseFloat; }
    BOOL m_bRefuseFloat = FALSE;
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
    BOOL FloatTab(CWnd* pWnd, int nTab, int nMethod, BOOL bHide) override
    {
        calls.push_back({pWnd, nTab, nMethod, bHide});
        pWnd->SetParent(GetParent()); // the pane leaves the strip alive
        tabs.RemoveTab(nTab);
        return TRUE;
    }
    BOOL CanDetachTabs() const override { return m_bCanDetach; }
    void ReplaceByPane(CQVTPBaseControlBar* pPane) override { replacedBy = pPane; }
    CQVTPBaseControlBar* replacedBy = NULL;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_DESTROY)
            destroyed = TRUE;
        return CQVTPTabbedControlBar::WindowProc(msg, wp, lp);
    }
    CQVTPTabWnd tabs;
    std::vector<Call> calls;
    BOOL m_bCanDetach = TRUE;
    BOOL destroyed = FALSE;
};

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
        saved = CQVTPBaseTabWnd::GetCursorPosFn;
        CQVTPBaseTabWnd::GetCursorPosFn = FakeCursor;
        tabbed.tabs.m_ptDragStart = CPoint(100, 100);
    }
    void TearDown() override { CQVTPBaseTabWnd::GetCursorPosFn = saved; }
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
    // Not detachable, a pane that refuses to float, a bad index: nothing happens.
    tabbed.tabs.SetTabDetachable(0, FALSE);
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 0, FALSE));
    panes[1].m_bRefuseFloat = TRUE;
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
    g_cursor = CPoint(100, 100 + ::GetSystemMetrics(SM_CYDRAG));
    struct Case
    {
        int mode;
        BOOL hide;
    } cases[] = {{2, TRUE}, {1, FALSE}};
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

TEST_F(Detach, TheLastPaneTakesTheTabbedPanesPlace)
{
    tabbed.tabs.HideSingleTab(TRUE);
    tabbed.SetWindowPos(NULL, 20, 30, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(tabbed.tabs.DetachTab(2, 2, FALSE));
    EXPECT_EQ(tabbed.replacedBy, nullptr); // two tabs left
    ASSERT_TRUE(tabbed.tabs.DetachTab(2, 1, FALSE));
    EXPECT_EQ(tabbed.replacedBy, &panes[0]);
    EXPECT_EQ(tabbed.tabs.GetTabsNum(), 0);
    EXPECT_EQ(panes[0].GetParent(), &frame);
    CRect rect;
    panes[0].GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 320, 230));
    EXPECT_TRUE(panes[0].GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(tabbed.GetStyle() & WS_VISIBLE);
}

TEST_F(Detach, TabsOfATabbedPaneKnowTheirPlace)
{
    HWND hWndTab = NULL;
    EXPECT_TRUE(panes[1].IsTabbed());
    EXPECT_EQ(panes[1].GetParentTabWnd(hWndTab), &tabbed.tabs);
    EXPECT_EQ(hWndTab, panes[1].m_hWnd);
    EXPECT_EQ(panes[1].GetParentTabbedBar(), &tabbed);
    EXPECT_EQ(panes[1].GetTabIndex(), 1);
    // A tab floats when its tab may be detached, whatever its own flags say.
    tabbed.tabs.SetTabDetachable(2, FALSE);
    EXPECT_FALSE(panes[2].CanFloat());
    panes[0].SetControlBarStyle(0);
    EXPECT_TRUE(panes[0].CanFloat());
    // Visible as its tab.
    tabbed.tabs.ShowTab(1, FALSE);
    EXPECT_FALSE(panes[1].IsBarVisible());
    EXPECT_TRUE(panes[0].IsBarVisible());
    // Hiding every tab hides the tabbed pane; showing one brings it back.
    panes[0].ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_TRUE(tabbed.GetStyle() & WS_VISIBLE);
    panes[2].ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(tabbed.tabs.IsTabVisible(2));
    EXPECT_FALSE(tabbed.GetStyle() & WS_VISIBLE);
    panes[2].ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(tabbed.tabs.IsTabVisible(2));
    EXPECT_FALSE(tabbed.tabs.IsTabVisible(0)); // only this tab came back
    // A window outside any tab window is no tab.
    Pane loose;
    ASSERT_TRUE(loose.Make(&frame, 210));
    EXPECT_FALSE(loose.IsTabbed());
    EXPECT_EQ(loose.GetParentTabWnd(hWndTab), nullptr);
}

TEST_F(Detach, ATabbedPaneThatMayNotFloatKeepsItsLastVisibleTab)
{
    tabbed.SetControlBarStyle(0);
    tabbed.tabs.ShowTab(0, FALSE);
    tabbed.tabs.ShowTab(1, FALSE);
    EXPECT_FALSE(tabbed.tabs.DetachTab(2, 2, FALSE));
    EXPECT_TRUE(tabbed.calls.empty());
}

TEST_F(Detach, AnEmptiedTabbedPaneGoesOrHidesItsStrip)
{
    tabbed.m_bCanDetach = FALSE;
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
    ASSERT_TRUE(tabbed.tabs.DetachTab(2, 0, FALSE));
    EXPECT_TRUE(tabbed.destroyed);
}

namespace
{
// The MDI client area as a tab group sees it: records activations and the drag reports.
class ClientArea : public CQVTPMainClientAreaWnd
{
public:
    ~ClientArea() override { DestroyWindow(); }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_MDIACTIVATE)
            activated.push_back(reinterpret_cast<HWND>(wp));
        if (msg == QVTM_ON_TABGROUPMOUSEMOVE)
        {
            moves.push_back(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
            return 1;
        }
        if (msg == QVTM_ON_MOVETABCOMPLETE)
        {
            completeFrom = reinterpret_cast<HWND>(wp);
            complete.push_back(CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
            return 0;
        }
        return CQVTPMainClientAreaWnd::WindowProc(msg, wp, lp);
    }
    std::vector<HWND> activated;
    std::vector<CPoint> moves;
    std::vector<CPoint> complete;
    HWND completeFrom = NULL;
};

struct Page : CWnd
{
    BOOL Make(CWnd* pParent, UINT nID)
    {
        return Create(EnsureWindowClass(_T("QVTPDetachTestPane")), _T(""), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }
};

CPoint TabCentre(CQVTPTabWnd& w, int iTab)
{
    CRect r;
    w.GetTabRect(iTab, r);
    return r.CenterPoint();
}

void Mouse(CWnd& w, UINT msg, CPoint pt)
{
    g_cursor = pt; // the window sits at the screen origin
    w.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
} // namespace

TEST(MDITabGroup, DragsGoToTheClientAndPressesActivateTheChild)
{
    ClientArea client;
    ASSERT_TRUE(client.CreateEx(0, EnsureWindowClass(_T("QVTPDetachTestFrame")), _T(""), WS_POPUP, 0, 0, 400, 300,
                                NULL, NULL));
    CQVTPTabWnd group;
    ASSERT_TRUE(group.Create(3, CRect(0, 0, 400, 200), &client, 1, CQVTPBaseTabWnd::LOCATION_TOP));
    Page pages[3];
    for (int i = 0; i < 3; i++)
    {
        ASSERT_TRUE(pages[i].Make(&group, 301 + i));
        group.AddTab(&pages[i], i == 0 ? _T("Doc1") : i == 1 ? _T("Doc2") : _T("Doc3"), -1, FALSE);
    }
    EXPECT_TRUE(group.IsMDITabGroup());
    CQVTPTabWnd plain;
    ASSERT_TRUE(plain.Create(3, CRect(0, 0, 100, 50), &pages[0], 2));
    EXPECT_FALSE(plain.IsMDITabGroup());

    // Activating the active tab again activates its MDI child.
    client.activated.clear();
    ASSERT_TRUE(group.SetActiveTab(0));
    ASSERT_EQ(client.activated.size(), 1u);
    EXPECT_EQ(client.activated[0], pages[0].m_hWnd);

    auto saved = CQVTPBaseTabWnd::GetCursorPosFn;
    CQVTPBaseTabWnd::GetCursorPosFn = FakeCursor;
    const CPoint ptTab = TabCentre(group, 0);
    client.activated.clear();
    Mouse(group, WM_LBUTTONDOWN, ptTab);
    EXPECT_EQ(client.activated.size(), 1u); // a press on the active tab
    ASSERT_TRUE(group.IsTracking());
    // Within the drag width nothing is reported; past it the client hears of every move.
    const int nDrag = ::GetSystemMetrics(SM_CXDRAG);
    Mouse(group, WM_MOUSEMOVE, ptTab + CPoint(0, nDrag));
    EXPECT_TRUE(client.moves.empty());
    const CPoint ptOut = ptTab + CPoint(0, 120);
    Mouse(group, WM_MOUSEMOVE, ptOut);
    ASSERT_EQ(client.moves.size(), 1u);
    EXPECT_EQ(client.moves[0], ptOut);
    EXPECT_EQ(group.GetTabWnd(0), &pages[0]); // the client took it: no swap, no detach
    Mouse(group, WM_LBUTTONUP, ptOut);
    ASSERT_EQ(client.complete.size(), 1u);
    EXPECT_EQ(client.complete[0], ptOut);
    EXPECT_EQ(client.completeFrom, group.m_hWnd);
    EXPECT_FALSE(group.IsTracking());
    EXPECT_NE(::GetCapture(), group.m_hWnd);

    // Released back on the strip: no move, the child is active again.
    Mouse(group, WM_LBUTTONDOWN, ptTab);
    client.activated.clear();
    Mouse(group, WM_MOUSEMOVE, ptTab + CPoint(nDrag + 3, 0));
    Mouse(group, WM_LBUTTONUP, ptTab + CPoint(nDrag + 3, 0));
    EXPECT_EQ(client.complete.size(), 1u);
    EXPECT_FALSE(client.activated.empty());
    CQVTPBaseTabWnd::GetCursorPosFn = saved;

    // A group keeps its Z order.
    WINDOWPOS wp = {group.m_hWnd, HWND_TOP, 0, 0, 10, 10, SWP_NOMOVE};
    group.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    EXPECT_TRUE(wp.flags & SWP_NOZORDER);
    plain.DestroyWindow();
    group.DestroyWindow();
}

TEST_F(Detach, ABarsNewSmallIconShowsOnItsTab)
{
    const int nImagesBefore = tabbed.tabs.GetImageSize().cx;
    ASSERT_EQ(nImagesBefore, 0);
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    // A big icon is not the tab's.
    panes[1].SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    EXPECT_EQ(tabbed.tabs.GetTabHicon(1), nullptr);
    panes[1].SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    HICON hTab = tabbed.tabs.GetTabHicon(1);
    ASSERT_NE(hTab, nullptr);
    EXPECT_NE(hTab, hIcon); // the tab keeps its own copy
    EXPECT_EQ(tabbed.tabs.GetTabHicon(0), nullptr);
    EXPECT_EQ(tabbed.tabs.GetImageSize(),
              CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    // No icon clears the tab's.
    panes[1].SendMessage(WM_SETICON, ICON_SMALL, 0);
    EXPECT_EQ(tabbed.tabs.GetTabHicon(1), nullptr);
}
