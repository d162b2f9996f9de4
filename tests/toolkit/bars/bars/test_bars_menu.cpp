// The dock manager's menu of bars: contents, toggling, update requests.
#include <gtest/gtest.h>

#include <vector>

#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"
#include "qvtp_test_frame.h"

using qvtp_test::TestBar;
using qvtp_test::TestFrame;

namespace
{
class TestToolBar : public CQVTPToolBar
{
public:
    TestToolBar() { SetControlBarStyle(BarCanFloat | BarCanClose); }
    // Destroying the window here means its last messages still reach a complete toolbar object; in
    // the CWnd destructor the derived parts would already be gone.
    ~TestToolBar() override { DestroyWindow(); }
};

// Whether the bar can be closed is answered by the override, from a flag chosen per object. The
// menu tests use it to get a bar that must not be listed.
class FixedBar : public TestBar
{
public:
    explicit FixedBar(BOOL bClosable = TRUE) : m_bClosable(bClosable) {}
    BOOL CanBeClosed() const override { return m_bClosable; }
    BOOL m_bClosable;
};

// The window text becomes the item text in the bars menu, and the control id becomes the item's
// command id. For a child window, Windows takes that id through the menu handle parameter.
template <class T>
bool CreateNamed(T& bar, CWnd& parent, UINT nID, LPCTSTR lpszName)
{
    return bar.CreateEx(0, qvtp_test::PlainWindowClass(), lpszName, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                        parent.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))) != FALSE;
}

// The menu as text: item texts, "-" for separators.
std::vector<CString> Items(CMenu& menu)
{
    // A normal item becomes "text=id", for example "Standard=20", so one comparison checks order,
    // text and command id together.
    std::vector<CString> items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
    {
        TCHAR sz[64] = {0};
        MENUITEMINFO mii = {sizeof(mii)};
        mii.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID;
        mii.dwTypeData = sz;
        // GetMenuItemInfo overwrites cch with the length of the text, so the structure is set up
        // anew for each item.
        mii.cch = 64;
        ::GetMenuItemInfo(menu.m_hMenu, i, TRUE, &mii);
        CString str = (mii.fType & MFT_SEPARATOR) ? CString(_T("-")) : CString(sz);
        if (!(mii.fType & MFT_SEPARATOR))
            str.AppendFormat(_T("=%u"), mii.wID);
        items.push_back(str);
    }
    return items;
}

// Records the check state instead of changing a menu item. A value of -1 means that SetCheck was
// not called.
class CheckRecorder : public CCmdUI
{
public:
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    int m_nCheck = -1;
};

// Six bars are registered but only three may appear in the menu. "Same id" repeats id 10 of Pane
// A, "Not closable" refuses closing, and noWindow is never created.
struct BarsMenu : testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateHidden(400, 200, 400));
        ASSERT_TRUE(CreateNamed(paneA, frame, 10, _T("Pane A")));
        ASSERT_TRUE(CreateNamed(standard, frame, 20, _T("Standard")));
        ASSERT_TRUE(CreateNamed(sameId, frame, 10, _T("Same id")));
        ASSERT_TRUE(CreateNamed(fixed, frame, 40, _T("Not closable")));
        ASSERT_TRUE(CreateNamed(paneC, frame, 30, _T("Pane C")));
        // The order of registration matters: the expected menus list the panes in this order, and
        // Pane A keeps id 10 because it comes before "Same id".
        for (CQVTPBaseControlBar* p : std::vector<CQVTPBaseControlBar*>{&paneA, &standard, &sameId, &fixed, &paneC,
                                                                         &noWindow})
            manager.AddControlBar(p);
        manager.EnableBarsMenu(TRUE);
    }
    // Building also fills the manager's map from command ids to bars, so tests call this before
    // OnBarsMenuCommand even when they ignore the returned texts.
    std::vector<CString> Build(BOOL bToolbarsOnly)
    {
        CMenu menu;
        menu.CreatePopupMenu();
        manager.BuildBarsMenu(menu, bToolbarsOnly);
        return Items(menu);
    }
    TestFrame frame;
    // Members are destroyed in reverse order: the manager, declared last, goes while the bars it
    // points to still exist, and the frame goes after its child bars.
    FixedBar paneA, sameId, paneC, noWindow, fixed{FALSE};
    TestToolBar standard;
    CQVTPDockManager manager;
};
} // namespace

TEST_F(BarsMenu, ToolbarsFirstThenTheOtherBars)
{
    using V = std::vector<CString>;
    // Standard comes first although it was registered after Pane A, because toolbars form a group
    // of their own ahead of the separator.
    EXPECT_EQ(Build(FALSE), (V{_T("Standard=20"), _T("-"), _T("Pane A=10"), _T("Pane C=30")}));
    EXPECT_EQ(Build(TRUE), (V{_T("Standard=20")}));
    manager.EnableBarsMenu(TRUE, 500, _T("Customize..."));
    EXPECT_EQ(Build(FALSE), (V{_T("Standard=20"), _T("-"), _T("Pane A=10"), _T("Pane C=30"), _T("-"),
                               _T("Customize...=500")}));
    // Without toolbars no separator opens the list.
    standard.DestroyWindow();
    // Enabling again without an id and text also drops the "Customize..." item and its separator.
    manager.EnableBarsMenu(TRUE);
    EXPECT_EQ(Build(FALSE), (V{_T("Pane A=10"), _T("Pane C=30")}));
}

// A code of 0 is a choice from the menu, and a return of 1 means the manager handled it. A choice
// uses up the map, so the menu has to be built again before the next one.
TEST_F(BarsMenu, ChoosingToggleAndForgetsTheMap)
{
    Build(FALSE);
    EXPECT_EQ(manager.OnBarsMenuCommand(10, 0, NULL), 1);
    EXPECT_FALSE(paneA.IsWindowVisible() || (paneA.GetStyle() & WS_VISIBLE));
    // The map is gone: the same id again is not the menu's.
    EXPECT_EQ(manager.OnBarsMenuCommand(10, 0, NULL), 0);
    EXPECT_FALSE(paneA.GetStyle() & WS_VISIBLE);
    Build(FALSE);
    EXPECT_EQ(manager.OnBarsMenuCommand(10, 0, NULL), 1);
    EXPECT_TRUE(paneA.GetStyle() & WS_VISIBLE);
    // Unlisted ids and other notifications.
    Build(FALSE);
    // Id 40 belongs to the bar that cannot be closed. It never entered the map, so the command is
    // left for others to handle.
    EXPECT_EQ(manager.OnBarsMenuCommand(40, 0, NULL), 0);
    // The high word of the code carries the message. With WM_NOTIFY there, the id is still claimed
    // as the menu's, but the bar is not toggled, as the next line checks.
    EXPECT_EQ(manager.OnBarsMenuCommand(30, MAKELONG(0, WM_NOTIFY), NULL), 1);
    EXPECT_TRUE(paneC.GetStyle() & WS_VISIBLE);
    manager.EnableBarsMenu(FALSE);
    EXPECT_EQ(manager.OnBarsMenuCommand(30, 0, NULL), 0);
}

// A code of -1 asks for an update of the item's state through the CCmdUI. It is answered only
// while the menu is marked as shown; otherwise the return is 0 and the check state stays
// untouched.
TEST_F(BarsMenu, UpdateRequestsOnlyWhileShown)
{
    Build(FALSE);
    CheckRecorder ui;
    EXPECT_EQ(manager.OnBarsMenuCommand(10, -1, &ui), 0);
    EXPECT_EQ(ui.m_nCheck, -1);
    manager.SetBarsMenuShown(TRUE);
    // Pane C is hidden after the menu was built, so the 0 expected below shows that the check
    // follows the window's present state and not the state at build time.
    paneC.ShowWindow(SW_HIDE);
    EXPECT_EQ(manager.OnBarsMenuCommand(10, -1, &ui), 1);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_EQ(manager.OnBarsMenuCommand(30, -1, &ui), 1);
    EXPECT_EQ(ui.m_nCheck, 0);
    manager.ClearBarsMenuShown();
    EXPECT_EQ(manager.OnBarsMenuCommand(10, -1, &ui), 0);
}

namespace
{
// Reports its tabs from a plain vector, so a test can choose them without building a real tab
// window. The pointers are not owned, and the tabs must outlive their use here.
class Tabbed : public CQVTPTabbedControlBar
{
public:
    Tabbed() { SetControlBarStyle(BarCanFloat | BarCanClose); }
    void CollectTabbedPanes(CObList& lst) const override
    {
        for (CObject* p : m_tabs)
            lst.AddTail(p);
    }
    std::vector<CObject*> m_tabs;
};
} // namespace

TEST_F(BarsMenu, ListsDockedFloatingAndTabbedBars)
{
    using V = std::vector<CString>;
    // A toolbar in a row of the top dock bar, a floating one, and a tabbed pane whose tabs
    // are listed in its place (a tab with an id already listed only once).
    TestToolBar docked, floating;
    FixedBar tab1, tab2;
    Tabbed tabbed;
    ASSERT_TRUE(CreateNamed(docked, frame.m_dockTop, 60, _T("Docked")));
    ASSERT_TRUE(CreateNamed(floating, frame, 70, _T("Floating")));
    ASSERT_TRUE(CreateNamed(tab1, frame, 80, _T("Tab one")));
    ASSERT_TRUE(CreateNamed(tab2, frame, 30, _T("Tab with C's id")));
    ASSERT_TRUE(CreateNamed(tabbed, frame, 90, _T("Tabbed")));
    // tab2 has id 30, which Pane C already holds, so only "Tab one" is expected in the menu. The
    // tabbed pane's own id 90 is not listed either.
    tabbed.m_tabs = {&tab1, &tab2};
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(&docked, 0));
    CQVTPMiniFrameWnd mini;
    // The mini frame gets no window of its own; the handle of its embedded bar is enough for the
    // manager to find the floating toolbar.
    mini.m_hEmbeddedBar = floating.GetSafeHwnd();
    manager.AddControlBar(&frame.m_dockTop, FALSE);
    manager.AddControlBar(&tabbed);
    manager.AddMiniFrame(&mini);
    EXPECT_EQ(Build(FALSE), (V{_T("Docked=60"), _T("Standard=20"), _T("Floating=70"), _T("-"), _T("Pane A=10"),
                               _T("Pane C=30"), _T("Tab one=80")}));
    // The frame belongs to the fixture and outlives this local toolbar, so the row must let go of
    // it before it is destroyed.
    docked.GetDockBarRow()->RemoveBar(&docked);
}

TEST_F(BarsMenu, RebarBandsAndClosedPanesAreListed)
{
    using V = std::vector<CString>;
    // The rebar window class comes from the common controls library and must be registered before
    // a window of that class can be created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    CQVTPReBar rebar;
    rebar.SetControlBarStyle(CQVTPBaseControlBar::BarCanClose);
    ASSERT_TRUE(rebar.CWnd::CreateEx(0, REBARCLASSNAME, _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, frame.m_hWnd,
                                     reinterpret_cast<HMENU>(50)));
    FixedBar band, second;
    ASSERT_TRUE(CreateNamed(band, rebar, 51, _T("Band bar")));
    ASSERT_TRUE(CreateNamed(second, rebar, 52, _T("Second band")));
    for (FixedBar* p : {&band, &second})
    {
        REBARBANDINFO info = {};
        // The structure has grown over versions of the common controls, and a size the loaded
        // library does not know makes the insertion fail.
        info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
        info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
        info.hwndChild = p->m_hWnd;
        info.cxMinChild = 50;
        info.cyMinChild = 20;
        // An index of -1 appends the band at the end, so the bands keep the order in which they
        // are listed later.
        ASSERT_TRUE(rebar.SendMessage(RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)));
    }
    manager.AddControlBar(&rebar);
    FixedBar closed;
    ASSERT_TRUE(CreateNamed(closed, frame, 60, _T("Closed pane")));
    closed.ShowWindow(SW_HIDE);
    manager.AddHiddenPane(&closed);
    manager.AddHiddenPane(&closed); // listed once

    // The rebar stands aside for its bands; closed panes come last.
    EXPECT_EQ(Build(FALSE), (V{_T("Standard=20"), _T("-"), _T("Pane A=10"), _T("Pane C=30"), _T("Band bar=51"),
                               _T("Second band=52"), _T("Closed pane=60")}));
    EXPECT_EQ(Build(TRUE), (V{_T("Standard=20")}));
    // Choosing a closed pane shows it.
    Build(FALSE);
    EXPECT_EQ(manager.OnBarsMenuCommand(60, 0, NULL), 1);
    EXPECT_TRUE(closed.GetStyle() & WS_VISIBLE);

    manager.RemoveHiddenPane(&closed);
    EXPECT_EQ(Build(FALSE), (V{_T("Standard=20"), _T("-"), _T("Pane A=10"), _T("Pane C=30"), _T("Band bar=51"),
                               _T("Second band=52")}));

    // The bar list holds the bars of the bands only when asked to; the menu stays the same.
    CObList lst;
    manager.GetControlBarList(lst, FALSE, NULL, FALSE);
    EXPECT_EQ(lst.Find(&band), nullptr);
    EXPECT_NE(lst.Find(&rebar), nullptr);
    // The last argument turns on the bands for the bar list. The rebar itself stays in the list
    // beside them.
    manager.EnableBarsMenu(TRUE, 0, NULL, FALSE, TRUE);
    lst.RemoveAll();
    manager.GetControlBarList(lst, FALSE, NULL, FALSE);
    EXPECT_NE(lst.Find(&band), nullptr);
    EXPECT_NE(lst.Find(&second), nullptr);
    EXPECT_NE(lst.Find(&rebar), nullptr);
    lst.RemoveAll();
    // With a class given, only bars of that class are returned, so the bands drop out and the
    // rebar alone remains.
    manager.GetControlBarList(lst, FALSE, RUNTIME_CLASS(CQVTPReBar), FALSE);
    EXPECT_EQ(lst.GetCount(), 1);
    EXPECT_EQ(Build(FALSE), (V{_T("Standard=20"), _T("-"), _T("Pane A=10"), _T("Pane C=30"), _T("Band bar=51"),
                               _T("Second band=52")}));
    // The fixture's manager outlives these locals, so the rebar is taken out of it before its
    // window and object go away.
    manager.RemoveControlBar(&rebar);
    band.DestroyWindow();
    second.DestroyWindow();
    rebar.DestroyWindow();
}

// SetUp has enabled the menu, so the missing frame is what keeps it from opening here.
TEST_F(BarsMenu, ShowingNeedsAnEnabledMenuAndAFrame)
{
    // No frame attached: nothing opens and nothing is marked shown.
    manager.ShowBarsMenu(CPoint(10, 10));
    EXPECT_FALSE(manager.IsBarsMenuShown());
}

// Each bar is reachable by a different route, and most are not registered with the manager
// themselves: it knows only the dock bar, rebar, tabbed pane or mini frame that holds them.
TEST_F(BarsMenu, FindBarByIdSearchesRowsBandsTabsAutoHideAndMiniFrames)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    // A bar in a row of the top dock bar.
    FixedBar docked;
    ASSERT_TRUE(CreateNamed(docked, frame.m_dockTop, 11, _T("Docked")));
    ASSERT_TRUE(frame.m_dockTop.DockControlBar(&docked, 0));
    manager.AddControlBar(&frame.m_dockTop, FALSE);
    // A band of a rebar.
    CQVTPReBar rebar;
    ASSERT_TRUE(rebar.CWnd::CreateEx(0, REBARCLASSNAME, _T(""), WS_CHILD, 0, 0, 300, 30, frame.m_hWnd,
                                     reinterpret_cast<HMENU>(50)));
    FixedBar band;
    // The bar is only a child window of the rebar, with no RB_INSERTBAND call, and is still
    // expected to be found.
    ASSERT_TRUE(CreateNamed(band, rebar, 21, _T("Band")));
    manager.AddControlBar(&rebar);
    // A tab of a tabbed pane.
    FixedBar tab;
    Tabbed tabbed;
    ASSERT_TRUE(CreateNamed(tab, frame, 31, _T("Tab")));
    ASSERT_TRUE(CreateNamed(tabbed, frame, 90, _T("Tabbed")));
    tabbed.m_tabs = {&tab};
    manager.AddControlBar(&tabbed);
    // A floating bar.
    FixedBar floating;
    ASSERT_TRUE(CreateNamed(floating, frame, 51, _T("Floating")));
    CQVTPMiniFrameWnd mini;
    mini.m_hEmbeddedBar = floating.GetSafeHwnd();
    manager.AddMiniFrame(&mini);

    // Id 51 is asked for twice because the floating bar may be found only when mini frames are
    // included. Id 99 belongs to no bar and must give null even then.
    struct Case
    {
        UINT id;
        BOOL miniFrames;
        CQVTPBaseControlBar* want;
    } cases[] = {
        {20, FALSE, &standard}, {11, FALSE, &docked}, {21, FALSE, &band}, {31, FALSE, &tab},
        {51, FALSE, nullptr},   {51, TRUE, &floating}, {99, TRUE, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.FindBarByID(c.id, c.miniFrames), c.want) << c.id;

    // The containers leave the manager and the docked bar leaves its row before the locals are
    // destroyed, so that neither the manager nor the frame's dock bar keeps a pointer to a dead
    // bar.
    manager.RemoveControlBar(&rebar);
    manager.RemoveControlBar(&frame.m_dockTop);
    docked.GetDockBarRow()->RemoveBar(&docked);
    band.DestroyWindow();
    rebar.DestroyWindow();
}
