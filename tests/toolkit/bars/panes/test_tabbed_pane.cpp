// Tabbed panes: the first tab made from two docked panes, tabs moving between tabbed panes,
// hidden tabs, floating and closing tabs, the tab list's archive, wrappers around plain
// windows, theme re-styling, and who frees a tabbed pane.
#include <gtest/gtest.h>

#include "QVTPAutoHideToolBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingCBWrapper.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOutlookBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPWinApp.h"
#include "docking_pane_fixture.h"
#include "panes_tree_support.h"
#include "scene_input.h"

namespace {

using panes_test::Load;
using panes_test::Put;
using panes_test::Store;

// A tabbed pane that counts its live objects.
class CountedTabbed : public CQVTPTabbedControlBar
{
    DECLARE_DYNCREATE(CountedTabbed)
public:
    CountedTabbed() { ++s_nLive; }
    ~CountedTabbed() override { --s_nLive; }
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(CountedTabbed, CQVTPTabbedControlBar)
int CountedTabbed::s_nLive = 0;

// A docking pane that makes counted tabbed panes.
class TabPane : public CQVTPDockingControlBar
{
public:
    ~TabPane() override { DestroyWindow(); }
    void UseTabbedClass(CRuntimeClass* pClass) { m_pTabbedPaneRTC = pClass; }
};

// A tab window class that is no CQVTPTabWnd: the tabbed pane refuses to be created.
class NotATabWnd : public CQVTPBaseTabWnd
{
    DECLARE_DYNCREATE(NotATabWnd)
};
IMPLEMENT_DYNCREATE(NotATabWnd, CQVTPBaseTabWnd)

class TabbedTest : public qvtp_panes_test::PaneTest
{
protected:
    void SetUp() override
    {
        qvtp_panes_test::PaneTest::SetUp();
        CountedTabbed::s_nLive = 0;
    }
    void TearDown() override
    {
        CQVTPTabbedControlBar::TabWndClass = RUNTIME_CLASS(CQVTPTabWnd);
        qvtp_panes_test::PaneTest::TearDown();
        // Every tabbed pane went with the frame and freed itself.
        EXPECT_EQ(0, CountedTabbed::s_nLive);
    }
    BOOL MakePane(TabPane& pane, UINT nID, LPCTSTR lpszCaption)
    {
        if (!pane.CreateWithRect(lpszCaption, &frame, CRect(300, 100, 450, 300), TRUE, nID,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed,
                                 0xF))
            return FALSE;
        pane.UseTabbedClass(RUNTIME_CLASS(CountedTabbed));
        return TRUE;
    }
    int IndexInBars(CObject* pObj)
    {
        int i = 0;
        for (POSITION pos = frame.m_dockManager.GetBars().GetHeadPosition(); pos != NULL; i++)
            if (frame.m_dockManager.GetBars().GetNext(pos) == pObj)
                return i;
        return -1;
    }
    // Two panes: the first docked left, the second made a tab of it.
    CountedTabbed* MakeTabbedPair(TabPane& first, TabPane& second)
    {
        if (!MakePane(first, 201, _T("First")) || !MakePane(second, 202, _T("Second")))
            return NULL;
        if (!first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE))
            return NULL;
        CQVTPDockingControlBar* pTabbed = NULL;
        if (second.AttachToTabWnd(&first, 0, TRUE, &pTabbed) != &second)
            return NULL;
        return dynamic_cast<CountedTabbed*>(pTabbed);
    }
};

TEST_F(TabbedTest, FirstTabMakesATabbedPaneInTheTargetsPlace)
{
    TabPane first, second;
    ASSERT_TRUE(MakePane(first, 201, _T("First")));
    ASSERT_TRUE(MakePane(second, 202, _T("Second")));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    CQVTPSlider* pSlider = first.GetDefaultSlider();
    ASSERT_TRUE(pSlider != NULL);
    const CRect rectBefore = ClientPlace(first);

    CQVTPDockingControlBar* pMade = NULL;
    EXPECT_EQ(&second, second.AttachToTabWnd(&first, 0, TRUE, &pMade));
    CountedTabbed* pTabbed = dynamic_cast<CountedTabbed*>(pMade);
    ASSERT_TRUE(pTabbed != NULL);
    EXPECT_EQ(1, CountedTabbed::s_nLive);
    EXPECT_TRUE(pTabbed->IsAutoDestroy());

    // In the target's place: same rectangle, same slider's tree, the target's list slot.
    EXPECT_EQ(rectBefore, ClientPlace(*pTabbed));
    EXPECT_EQ(pSlider, pTabbed->GetDefaultSlider());
    BOOL bLeft = FALSE;
    EXPECT_TRUE(pSlider->FindContainerOfBar(pTabbed, bLeft) != NULL);
    EXPECT_EQ(0, IndexInBars(pTabbed));
    EXPECT_EQ(-1, IndexInBars(&first));
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pTabbed->GetCurrentAlignment());

    // The target is the first tab, the attached pane the second and active one; neither
    // shows its own caption; the pane's caption follows the active tab.
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_TRUE(pTabs != NULL);
    ASSERT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(&first, pTabbed->GetTabBar(0));
    EXPECT_EQ(&second, pTabbed->GetTabBar(1));
    EXPECT_EQ(1, pTabs->GetActiveTab());
    EXPECT_EQ(pTabs, first.GetParent());
    EXPECT_EQ(pTabs, second.GetParent());
    EXPECT_EQ(0, first.GetCaptionHeight());
    EXPECT_EQ(0, second.GetCaptionHeight());
    EXPECT_EQ(pTabbed, first.GetParentTabbedBar());
    EXPECT_EQ(NULL, first.GetDefaultSlider());
    CString strText;
    pTabbed->GetWindowText(strText);
    EXPECT_EQ(CString(_T("Second")), strText);

    // A third pane attached to a tab joins the same tabbed pane.
    TabPane third;
    ASSERT_TRUE(MakePane(third, 203, _T("Third")));
    CQVTPDockingControlBar* pJoined = NULL;
    EXPECT_EQ(&third, third.AttachToTabWnd(&first, 0, FALSE, &pJoined));
    EXPECT_EQ(pTabbed, pJoined);
    EXPECT_EQ(3, pTabbed->GetTabsNum());
    EXPECT_EQ(1, pTabs->GetActiveTab());
    EXPECT_EQ(1, CountedTabbed::s_nLive);
}

// A pane whose floating frame rolls up lends that behaviour to the tabbed pane when its tab
// becomes the active one; a pane without it takes nothing away.
TEST_F(TabbedTest, ARollUpPaneLendsItsBehaviourToTheTabbedPane)
{
    TabPane first, second;
    CountedTabbed* pTabbed = MakeTabbedPair(first, second);
    ASSERT_TRUE(pTabbed != NULL);
    const DWORD dwRollUp = CQVTPMiniFrameWnd::BarRollUp;
    ASSERT_EQ(0u, pTabbed->GetControlBarStyle() & dwRollUp);
    first.SetControlBarStyle(first.GetControlBarStyle() | dwRollUp);
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_TRUE(pTabs != NULL);
    ASSERT_TRUE(pTabs->SetActiveTab(0));
    EXPECT_EQ(dwRollUp, pTabbed->GetControlBarStyle() & dwRollUp);
    ASSERT_TRUE(pTabs->SetActiveTab(1));
    EXPECT_EQ(dwRollUp, pTabbed->GetControlBarStyle() & dwRollUp);
}

TEST_F(TabbedTest, AttachRefusalsMakeNothing)
{
    TabPane pane, loose;
    ASSERT_TRUE(MakePane(pane, 201, _T("Pane")));
    ASSERT_TRUE(MakePane(loose, 202, _T("Loose")));
    // No target; the pane itself.
    EXPECT_EQ(NULL, pane.AttachToTabWnd(NULL, 0));
    EXPECT_EQ(NULL, pane.AttachToTabWnd(&pane, 0));
    EXPECT_EQ(0, CountedTabbed::s_nLive);

    // A target with no container place: the new tabbed pane cannot take its place and goes
    // again, freed exactly once.
    CQVTPDockingControlBar* pMade = reinterpret_cast<CQVTPDockingControlBar*>(1);
    EXPECT_EQ(NULL, pane.AttachToTabWnd(&loose, 0, TRUE, &pMade));
    EXPECT_EQ(NULL, pMade);
    EXPECT_EQ(0, CountedTabbed::s_nLive);
    EXPECT_EQ(&frame, pane.GetParent());
    EXPECT_EQ(&frame, loose.GetParent());
}

TEST_F(TabbedTest, AFailedTabbedPaneWindowIsDeletedOnceByItsCreator)
{
    // WM_CREATE answers -1 when the tab window class is no CQVTPTabWnd: the window ends at
    // once, and the creator, not the window, deletes the object.
    TabPane pane;
    ASSERT_TRUE(MakePane(pane, 201, _T("Pane")));
    CQVTPTabbedControlBar::TabWndClass = RUNTIME_CLASS(NotATabWnd);
    EXPECT_EQ(NULL, pane.CreateTabbedPane());
    EXPECT_EQ(0, CountedTabbed::s_nLive);

    // A good one frees itself with its window; a member one without auto-destroy does not.
    CQVTPTabbedControlBar::TabWndClass = RUNTIME_CLASS(CQVTPTabWnd);
    CQVTPDockingControlBar* pTabbed = pane.CreateTabbedPane();
    ASSERT_TRUE(pTabbed != NULL);
    EXPECT_EQ(1, CountedTabbed::s_nLive);
    pTabbed->DestroyWindow();
    EXPECT_EQ(0, CountedTabbed::s_nLive);

    {
        CountedTabbed member;
        ASSERT_TRUE(member.CreateWithRect(_T(""), &frame, CRect(0, 0, 100, 100), TRUE, 300,
                                          WS_CHILD | CBRS_ALIGN_LEFT));
        member.DestroyWindow();
        EXPECT_EQ(1, CountedTabbed::s_nLive);
    }
    EXPECT_EQ(0, CountedTabbed::s_nLive);
    // One deleted by its owner with its window still there: the window goes with it and
    // the live list forgets it.
    {
        CountedTabbed member;
        ASSERT_TRUE(member.CreateWithRect(_T(""), &frame, CRect(0, 0, 100, 100), TRUE, 301,
                                          WS_CHILD | CBRS_ALIGN_LEFT));
        EXPECT_EQ(1u, CQVTPTabbedControlBar::LivePanes.size());
    }
    EXPECT_EQ(0, CountedTabbed::s_nLive);
    EXPECT_TRUE(CQVTPTabbedControlBar::LivePanes.empty());
}

TEST_F(TabbedTest, ATabbedPaneAddedHandsOverItsTabsAndGoes)
{
    TabPane a, b, c, d;
    CountedTabbed* pTarget = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTarget != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(MakePane(d, 204, _T("D")));

    CountedTabbed* pSource = new CountedTabbed;
    pSource->SetAutoDestroy(TRUE);
    ASSERT_TRUE(pSource->CreateWithRect(_T(""), &frame, CRect(0, 0, 200, 200), TRUE, static_cast<UINT>(-1),
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    ASSERT_TRUE(pSource->AddTab(&c, TRUE, TRUE, TRUE));
    ASSERT_TRUE(pSource->AddTab(&d, FALSE, FALSE, FALSE));
    EXPECT_EQ(2, CountedTabbed::s_nLive);

    // Not added itself (0); its tabs follow with their visibility and detachable flags.
    EXPECT_FALSE(pTarget->AddTab(pSource, TRUE, TRUE, TRUE));
    EXPECT_EQ(1, CountedTabbed::s_nLive);
    CQVTPBaseTabWnd* pTabs = pTarget->GetTabWnd();
    ASSERT_EQ(4, pTarget->GetTabsNum());
    EXPECT_EQ(&c, pTarget->GetTabBar(2));
    EXPECT_EQ(&d, pTarget->GetTabBar(3));
    EXPECT_TRUE(pTabs->IsTabVisible(2));
    EXPECT_FALSE(pTabs->IsTabVisible(3));
    EXPECT_TRUE(pTabs->IsTabDetachable(2));
    EXPECT_FALSE(pTabs->IsTabDetachable(3));
    // The last visible moved tab is the active one; the hidden one never is.
    EXPECT_EQ(2, pTabs->GetActiveTab());
    EXPECT_EQ(3, pTarget->GetVisibleTabsNum());
}

TEST_F(TabbedTest, TabsOfBarsAreFoundShownAndRemoved)
{
    TabPane a, b, c;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(pTabbed->AddTab(&c, FALSE, TRUE, TRUE));
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    EXPECT_EQ(1, pTabs->GetActiveTab()); // hidden: never made active

    EXPECT_EQ(&b, pTabbed->FindBarByID(202));
    EXPECT_EQ(NULL, pTabbed->FindBarByID(999));
    EXPECT_EQ(NULL, pTabbed->GetTabBar(3));
    EXPECT_EQ(NULL, pTabbed->GetTabBar(-1));
    CObList lst;
    EXPECT_EQ(3, pTabbed->CollectTabbedPanes(lst, RUNTIME_CLASS(CQVTPDockingCBWrapper)));
    EXPECT_EQ(0, lst.GetCount()); // no tab is a wrapper
    EXPECT_EQ(3, pTabbed->CollectTabbedPanes(lst, RUNTIME_CLASS(CQVTPDockingControlBar)));
    ASSERT_EQ(3, lst.GetCount());
    EXPECT_EQ(&a, lst.GetHead());
    EXPECT_EQ(&c, lst.GetTail());

    // Showing the hidden tab of a bar; a bar without a tab changes nothing.
    EXPECT_TRUE(pTabbed->SetTabOfBar(&c, TRUE, FALSE, FALSE));
    EXPECT_TRUE(pTabs->IsTabVisible(2));
    TabPane stranger;
    ASSERT_TRUE(MakePane(stranger, 209, _T("S")));
    EXPECT_FALSE(pTabbed->RemoveTabOfBar(&stranger));
    EXPECT_FALSE(pTabbed->DetachTabOfBar(&stranger, FALSE));
    EXPECT_EQ(3, pTabbed->GetTabsNum());

    // Removing tabs; the last one takes the pane with it (freed once).
    EXPECT_TRUE(pTabbed->RemoveTabOfBar(&c));
    EXPECT_TRUE(pTabbed->RemoveTabOfBar(&b));
    EXPECT_EQ(1, CountedTabbed::s_nLive);
    EXPECT_FALSE(pTabbed->RemoveTabOfBar(&a));
    EXPECT_EQ(0, CountedTabbed::s_nLive);
    EXPECT_EQ(-1, IndexInBars(pTabbed));
}

// A pane the tab window refuses (its control id is -1) is no tab: the pane stays where it was,
// and the tabs already there keep their visibility, their detachable flag and the active tab.
TEST_F(TabbedTest, APaneTheTabWindowRefusesIsNoTabAndChangesNoOtherTab)
{
    TabPane a, b, refused;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(refused, static_cast<UINT>(-1), _T("No id")));
    ASSERT_EQ(-1, refused.GetDlgCtrlID());
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_EQ(2, pTabs->GetTabsNum());
    ASSERT_TRUE(pTabs->IsTabVisible(1));
    ASSERT_TRUE(pTabs->IsTabDetachable(1));
    const int iActive = pTabs->GetActiveTab();

    EXPECT_FALSE(pTabbed->AddTab(&refused, FALSE, FALSE, FALSE));
    EXPECT_FALSE(pTabbed->AddTab(&refused, TRUE, TRUE, TRUE));
    EXPECT_EQ(2, pTabs->GetTabsNum());
    EXPECT_TRUE(pTabs->IsTabVisible(1));
    EXPECT_TRUE(pTabs->IsTabDetachable(1));
    EXPECT_EQ(iActive, pTabs->GetActiveTab());
    EXPECT_EQ(&frame, refused.GetParent());
    EXPECT_EQ(&b, pTabbed->GetTabBar(1));
}

TEST_F(TabbedTest, FloatingTheOnlyTabIsRefused)
{
    TabPane a, b;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(pTabbed->RemoveTabOfBar(&b));
    ASSERT_EQ(1, pTabbed->GetTabsNum());
    EXPECT_FALSE(pTabbed->FloatTab(&a, 0, 0, FALSE));
    EXPECT_EQ(1, pTabbed->GetTabsNum());
    EXPECT_EQ(pTabbed->GetTabWnd(), a.GetParent());
}

TEST_F(TabbedTest, CloseButtonHidesTheActiveTabOrClosesTheLastOne)
{
    TabPane a, b, c;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(pTabbed->AddTab(&c, TRUE, TRUE, TRUE));
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    ASSERT_EQ(2, pTabs->GetActiveTab());

    // Three visible tabs: only the active one hides.
    pTabbed->OnPressCloseButton();
    EXPECT_EQ(2, pTabs->GetVisibleTabsNum());
    EXPECT_FALSE(pTabs->IsTabVisible(2));
    EXPECT_TRUE(pTabbed->GetStyle() & WS_VISIBLE);

    pTabbed->OnPressCloseButton();
    ASSERT_EQ(1, pTabs->GetVisibleTabsNum());
    // One visible tab: the whole pane closes.
    pTabbed->OnPressCloseButton();
    EXPECT_FALSE(pTabbed->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(3, pTabbed->GetTabsNum());
}

TEST_F(TabbedTest, TabListArchiveAlwaysHoldsACount)
{
    TabPane a, b;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    std::vector<BYTE> two;
    Put(two, {2, 201, 202});
    EXPECT_EQ(two, Store([&](CArchive& ar) { pTabbed->SerializeOnStore(ar); }));

    // A pane without tabs (or without a tab window) still writes its count, which the
    // reader needs.
    CQVTPTabbedControlBar empty;
    std::vector<BYTE> zero;
    Put(zero, {0});
    EXPECT_EQ(zero, Store([&](CArchive& ar) { empty.SerializeOnStore(ar); }));
    CList<UINT, UINT> ids;
    EXPECT_EQ(-1, Load(zero, [&](CArchive& ar) { CQVTPBaseTabbedBar::ReadTabIDs(ar, ids); }));
    EXPECT_EQ(0, ids.GetCount());
    EXPECT_EQ(-1, Load(two, [&](CArchive& ar) { CQVTPBaseTabbedBar::ReadTabIDs(ar, ids); }));
    ASSERT_EQ(2, ids.GetCount());
    EXPECT_EQ(201u, ids.GetHead());
    EXPECT_EQ(202u, ids.GetTail());

    struct Case
    {
        const char* what;
        std::vector<int> values;
        int cause;
    } cases[] = {
        {"negative count", {-1}, CArchiveException::genericException},
        {"more ids than bytes", {3, 201, 202}, CArchiveException::endOfFile},
        {"no count", {}, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes;
        for (int v : c.values)
            Put(bytes, {v});
        CList<UINT, UINT> lst;
        EXPECT_EQ(c.cause, Load(bytes, [&](CArchive& ar) { CQVTPBaseTabbedBar::ReadTabIDs(ar, lst); })) << c.what;
    }
}

TEST_F(TabbedTest, ALoadedTabbedPaneAlwaysFreesItself)
{
    // Stored without auto-destroy, the flag is the last 32-bit value of the pane's record.
    CQVTPTabbedControlBar stored(FALSE);
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { stored.Serialize(ar); });
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<BYTE>(4, 0), std::vector<BYTE>(bytes.end() - 4, bytes.end()));

    CQVTPTabbedControlBar* pLoaded = new CQVTPTabbedControlBar(FALSE);
    EXPECT_EQ(-1, Load(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); }));
    EXPECT_TRUE(pLoaded->IsAutoDestroy());
    delete pLoaded; // no window yet: still its creator's
}

TEST_F(TabbedTest, PlainWindowsBecomeWrappedTabs)
{
    TabPane a, b;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    EXPECT_TRUE(pTabs->m_bEnableWrapping);

    CEdit edit, fixedEdit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &frame, 501));
    ASSERT_TRUE(fixedEdit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &frame, 502));
    edit.SetWindowText(_T("Notes"));
    ASSERT_TRUE(pTabbed->AddTab(&edit, TRUE, FALSE, TRUE));
    ASSERT_TRUE(pTabbed->AddTab(&fixedEdit, TRUE, FALSE, FALSE));

    // The detachable one sits in a docking wrapper carrying its id and label.
    CQVTPDockingCBWrapper* pWrapper = dynamic_cast<CQVTPDockingCBWrapper*>(pTabbed->GetTabBar(2));
    ASSERT_TRUE(pWrapper != NULL);
    EXPECT_EQ(&edit, pWrapper->GetWrappedWnd());
    EXPECT_EQ(pWrapper, edit.GetParent());
    EXPECT_EQ(501, pWrapper->GetDlgCtrlID());
    EXPECT_EQ(&edit, pTabbed->GetTabBar(2, TRUE));
    EXPECT_EQ(&edit, pTabs->GetTabWndNoWrapper(2));
    EXPECT_EQ(2, pTabs->GetTabFromHwnd(edit.GetSafeHwnd()));
    EXPECT_EQ(2, pTabs->GetTabFromHwnd(pWrapper->GetSafeHwnd()));
    // The fixed one stays as it is.
    EXPECT_EQ(&fixedEdit, pTabbed->GetTabBar(3));
    EXPECT_EQ(&fixedEdit, pTabs->GetTabWndNoWrapper(3));

    // A tab window in a frame without dock manager wraps nothing.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_OVERLAPPED, CRect(0, 0, 200, 200), NULL, 0));
    CQVTPTabWnd lone;
    lone.m_bEnableWrapping = TRUE;
    ASSERT_TRUE(lone.Create(0, CRect(0, 0, 200, 200), &host, 1));
    EXPECT_FALSE(lone.m_bEnableWrapping);
    lone.DestroyWindow();
    host.DestroyWindow();

    pTabbed->RemoveTabOfBar(&fixedEdit);
    fixedEdit.DestroyWindow();
}

TEST_F(TabbedTest, ThemeSwitchRestylesEveryLiveTabbedPane)
{
    TabPane a, b, c, d;
    CountedTabbed* pFirst = MakeTabbedPair(a, b);
    ASSERT_TRUE(pFirst != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(MakePane(d, 204, _T("D")));
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    CQVTPDockingControlBar* pMade = NULL;
    ASSERT_EQ(&d, d.AttachToTabWnd(&c, 0, TRUE, &pMade));
    CountedTabbed* pSecond = dynamic_cast<CountedTabbed*>(pMade);
    ASSERT_TRUE(pSecond != NULL);
    ASSERT_EQ(2u, CQVTPTabbedControlBar::LivePanes.size());
    EXPECT_EQ(2, pSecond->GetTabWnd()->m_nBorderSize);
    EXPECT_TRUE(static_cast<CQVTPTabWnd*>(pSecond->GetTabWnd())->IsDrawFrame());

    // The first pane goes (its last tab leaves); the list forgets it, the other restyles.
    pFirst->RemoveTabOfBar(&b);
    pFirst->RemoveTabOfBar(&a);
    EXPECT_EQ(1u, CQVTPTabbedControlBar::LivePanes.size());
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2005));
    EXPECT_EQ(3, pSecond->GetTabWnd()->m_nBorderSize);
    EXPECT_FALSE(static_cast<CQVTPTabWnd*>(pSecond->GetTabWnd())->IsDrawFrame());
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    EXPECT_EQ(2, pSecond->GetTabWnd()->m_nBorderSize);
}

TEST_F(TabbedTest, AFormerTabGoesBackIntoItsTabbedPane)
{
    TabPane a, b, c;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(pTabbed->AddTab(&c, TRUE, TRUE, TRUE));
    // Floated out of the tab window it remembers the tabbed pane ...
    ASSERT_TRUE(pTabbed->FloatTab(&c, 2, 0, FALSE));
    EXPECT_EQ(2, pTabbed->GetTabsNum());
    EXPECT_EQ(pTabbed->GetSafeHwnd(), c.GetRecentTabbedPane());
    EXPECT_TRUE(c.IsFloating());
    // ... and docking it to its recent place makes it a tab there again.
    EXPECT_TRUE(c.RedockToRecent());
    EXPECT_EQ(3, pTabbed->GetTabsNum());
    EXPECT_EQ(pTabbed->GetTabWnd(), c.GetParent());
}

// A tab whose pane may not float is refused and stays a tab exactly as it was: in its place,
// with its label, shown only while it is the active tab. The other tab still floats.
TEST_F(TabbedTest, ATabThatCannotFloatStaysATabAndTheOtherStillFloats)
{
    enum Reason { OwnFlagOff, TabNotDetachable };
    enum Way { ByFloatTab, ByDetachTab, ByDoubleClick };
    struct Case
    {
        const char* name;
        Reason reason;
        int nActive; // 0: the floatable pane in front, 1: the one that cannot float
        Way way;
    };
    const Case cases[] = {
        {"pane without the float flag, in front, asked directly", OwnFlagOff, 1, ByFloatTab},
        {"pane without the float flag, behind, asked directly", OwnFlagOff, 0, ByFloatTab},
        {"pane without the float flag, behind, detached by its tab window", OwnFlagOff, 0, ByDetachTab},
        {"pane without the float flag, in front, its tab double-clicked", OwnFlagOff, 1, ByDoubleClick},
        {"tab not detachable, in front, asked directly", TabNotDetachable, 1, ByFloatTab},
    };
    // The frame stays hidden: a window's own visible style is what its tab window set.
    const auto shown = [](CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TabPane a, b;
        CountedTabbed* pTabbed = MakeTabbedPair(a, b);
        ASSERT_TRUE(pTabbed != NULL);
        CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
        ASSERT_EQ(&b, pTabs->GetTabWnd(1));
        if (c.reason == OwnFlagOff)
            b.SetControlBarStyle(0xF & ~CQVTPBaseControlBar::BarCanFloat);
        else
            pTabs->SetTabDetachable(1, FALSE);
        pTabs->SetActiveTab(c.nActive);
        CQVTPDockingControlBar& front = c.nActive == 1 ? static_cast<CQVTPDockingControlBar&>(b) : a;
        CQVTPDockingControlBar& behind = c.nActive == 1 ? static_cast<CQVTPDockingControlBar&>(a) : b;
        ASSERT_TRUE(shown(front));
        ASSERT_FALSE(shown(behind));

        switch (c.way)
        {
        case ByFloatTab:
            EXPECT_FALSE(pTabbed->FloatTab(&b, 1, 0, FALSE));
            break;
        case ByDetachTab:
            EXPECT_FALSE(pTabs->DetachTab(0, 1, FALSE));
            break;
        case ByDoubleClick:
        {
            CRect rectTab;
            ASSERT_TRUE(pTabs->GetTabRect(1, rectTab));
            pTabs->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                               MAKELPARAM(rectTab.CenterPoint().x, rectTab.CenterPoint().y));
            break;
        }
        }

        // Both tabs in their places, the refused pane still in the tab window, not floating.
        ASSERT_EQ(2, pTabbed->GetTabsNum());
        EXPECT_EQ(&a, pTabs->GetTabWnd(0));
        EXPECT_EQ(&b, pTabs->GetTabWnd(1));
        EXPECT_EQ(pTabs, b.GetParent());
        EXPECT_FALSE(b.IsFloating()) << "the tab window is inside no floating frame";
        CString strLabel;
        EXPECT_TRUE(pTabs->GetTabLabel(1, strLabel));
        EXPECT_EQ(CString(_T("Second")), strLabel);
        EXPECT_TRUE(pTabs->IsTabVisible(1));
        EXPECT_EQ(c.nActive, pTabs->GetActiveTab());
        EXPECT_TRUE(shown(front));
        EXPECT_FALSE(shown(behind));
        EXPECT_TRUE(shown(*pTabbed));

        // The pane that may float still does, out of the same tabbed pane.
        ASSERT_TRUE(pTabbed->FloatTab(&a, 0, 0, FALSE));
        EXPECT_TRUE(a.IsFloating());
        EXPECT_TRUE(shown(a));
        ASSERT_NE(nullptr, a.GetParentMiniFrame());
        EXPECT_TRUE(a.GetParentMiniFrame()->IsWindowVisible());
        EXPECT_EQ(1, pTabbed->GetTabsNum());
        EXPECT_EQ(&b, pTabs->GetTabWnd(0));
    }
}

// A tab of a tabbed pane that floats itself leaves in a floating frame of its own, asked
// directly or through its tab window; the tabbed pane keeps the other tabs in the old frame.
TEST_F(TabbedTest, ATabOfAFloatingTabbedPaneFloatsInANewFrame)
{
    enum Way { ByFloatTab, ByDetachTab };
    const struct
    {
        const char* name;
        Way way;
        int nActive;
    } cases[] = {
        {"asked directly, the tab in front", ByFloatTab, 2},
        {"asked directly, the tab behind", ByFloatTab, 0},
        {"detached by its tab window", ByDetachTab, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TabPane a, b, x;
        CountedTabbed* pTabbed = MakeTabbedPair(a, b);
        ASSERT_TRUE(pTabbed != NULL);
        ASSERT_TRUE(MakePane(x, 203, _T("Third")));
        ASSERT_TRUE(pTabbed->AddTab(&x, TRUE, TRUE, TRUE));
        ASSERT_TRUE(pTabbed->FloatControlBar(CRect(500, 200, 700, 400), 0, TRUE));
        CQVTPMiniFrameWnd* pOldFrame = pTabbed->GetParentMiniFrame();
        ASSERT_NE(nullptr, pOldFrame);
        CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
        ASSERT_EQ(&x, pTabs->GetTabWnd(2));
        pTabs->SetActiveTab(c.nActive);
        x.m_rectRecentFloat = CRect(120, 140, 320, 360);

        if (c.way == ByFloatTab)
            ASSERT_TRUE(pTabbed->FloatTab(&x, 2, 0, FALSE));
        else
            ASSERT_TRUE(pTabs->DetachTab(0, 2, FALSE));

        // The pane floats alone in a new, shown frame at its recent floating place.
        CQVTPMiniFrameWnd* pNewFrame = x.GetParentMiniFrame();
        ASSERT_NE(nullptr, pNewFrame);
        EXPECT_NE(pOldFrame, pNewFrame);
        EXPECT_EQ(pNewFrame, x.GetParent());
        EXPECT_TRUE(pNewFrame->IsWindowVisible());
        EXPECT_TRUE(x.IsWindowVisible());
        CRect rectNew;
        pNewFrame->GetWindowRect(rectNew);
        EXPECT_EQ(CPoint(120, 140), rectNew.TopLeft());
        // The rest stays a floating tabbed pane in the old frame.
        EXPECT_TRUE(::IsWindow(pOldFrame->GetSafeHwnd()));
        EXPECT_EQ(pOldFrame, pTabbed->GetParentMiniFrame());
        EXPECT_TRUE(pOldFrame->IsWindowVisible());
        ASSERT_EQ(2, pTabs->GetTabsNum());
        EXPECT_EQ(&a, pTabs->GetTabWnd(0));
        EXPECT_EQ(&b, pTabs->GetTabWnd(1));
        EXPECT_EQ(pTabs, a.GetParent());
        EXPECT_TRUE(pTabs->GetActiveWnd() != NULL && pTabs->GetActiveWnd()->IsWindowVisible());
        // Both frames are known to the dock manager.
        EXPECT_TRUE(frame.m_dockManager.GetMiniFrames().Find(pNewFrame) != NULL);
        EXPECT_TRUE(frame.m_dockManager.GetMiniFrames().Find(pOldFrame) != NULL);
    }
}

} // namespace

namespace {

// A pane with its own window-position texts.
class WordyPane : public TabPane
{
public:
    BOOL LoadPaneMenuString(UINT nID, CString& strText) override
    {
        strText.Format(_T("%s %u"), m_strWho.GetString(), nID);
        return TRUE;
    }
    CString m_strWho;
};

// The tabbed pane's window-position menu speaks for the pane in its active tab.
TEST_F(TabbedTest, TheMenuTextsComeFromTheActiveTab)
{
    WordyPane first, second;
    first.m_strWho = _T("first");
    second.m_strWho = _T("second");
    CountedTabbed* pTabbed = MakeTabbedPair(first, second);
    ASSERT_TRUE(pTabbed != NULL);
    CString strText;
    pTabbed->GetTabWnd()->SetActiveTab(0);
    EXPECT_TRUE(pTabbed->LoadPaneMenuString(17039, strText));
    EXPECT_EQ(CString(_T("first 17039")), strText);
    pTabbed->GetTabWnd()->SetActiveTab(1);
    EXPECT_TRUE(pTabbed->LoadPaneMenuString(17042, strText));
    EXPECT_EQ(CString(_T("second 17042")), strText);
}

// Floating all tabs floats them one by one from the last, as a double click on each would;
// the last pane left takes the tabbed pane's place (a strip of one tab is not kept).
TEST_F(TabbedTest, FloatingAllTabsFloatsThemFromTheLast)
{
    TabPane a, b, c;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(pTabbed->AddTab(&c, TRUE, TRUE, TRUE));
    ASSERT_EQ(3, pTabbed->GetTabsNum());
    const HWND hTabbed = pTabbed->GetSafeHwnd();
    EXPECT_TRUE(pTabbed->FloatAllTabs(FALSE));
    EXPECT_TRUE(c.IsFloating());
    EXPECT_TRUE(b.IsFloating());
    // The first pane is no tab any more: back in the column where the tabbed pane was.
    EXPECT_EQ(NULL, a.GetParentTabbedBar());
    EXPECT_FALSE(a.IsFloating());
    EXPECT_TRUE(!::IsWindow(hTabbed) || !::IsWindowVisible(hTabbed));
}

TEST_F(TabbedTest, AnotherTreesPanesBecomeTabsOfTheTarget)
{
    TabPane a, c, d, outsider;
    ASSERT_TRUE(MakePane(a, 201, _T("A")));
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(MakePane(d, 204, _T("D")));
    ASSERT_TRUE(MakePane(outsider, 205, _T("Outsider")));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(d.InsertNextToPane(&c, CBRS_ALIGN_BOTTOM));
    CQVTPBarContainerManager* pLeft = a.GetDefaultSlider()->GetContainerManager();
    CQVTPBarContainerManager* pRight = c.GetDefaultSlider()->GetContainerManager();
    ASSERT_TRUE(pLeft != NULL && pRight != NULL);

    // A target outside this tree takes nothing.
    EXPECT_FALSE(pLeft->AttachManagerAsTabs(&outsider, *pRight));
    EXPECT_EQ(0, CountedTabbed::s_nLive);

    EXPECT_TRUE(pLeft->AttachManagerAsTabs(&a, *pRight));
    EXPECT_EQ(1, CountedTabbed::s_nLive);
    CQVTPBaseTabbedBar* pTabbed = a.GetParentTabbedBar();
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_EQ(3, pTabbed->GetTabsNum());
    EXPECT_EQ(&a, pTabbed->GetTabBar(0));
    EXPECT_EQ(&c, pTabbed->GetTabBar(1));
    EXPECT_EQ(&d, pTabbed->GetTabBar(2));
    EXPECT_EQ(2, pTabbed->GetTabWnd()->GetActiveTab());
    // The other tree gave up its panes.
    EXPECT_EQ(NULL, c.GetDefaultSlider());
    EXPECT_EQ(NULL, d.GetDefaultSlider());
    EXPECT_EQ(pTabbed, d.GetParentTabbedBar());
}

TEST_F(TabbedTest, AutoHideGivesEveryTabAStripOfOneGroup)
{
    CQVTPAutoHideDockBar autoHideLeft;
    ASSERT_TRUE(autoHideLeft.Create(CBRS_ALIGN_LEFT, CRect(0, 0, 24, 300), &frame, 0xE900));
    frame.m_dockManager.AddControlBar(&autoHideLeft);
    {
        TabPane a, b;
        CountedTabbed* pTabbed = MakeTabbedPair(a, b);
        ASSERT_TRUE(pTabbed != NULL);
        pTabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, NULL, FALSE);

        // Both former tabs are auto-hide panes of the frame, in tab order, the active one
        // (b) marked; the emptied tabbed pane stays hidden.
        EXPECT_TRUE(a.IsAutoHideMode());
        EXPECT_TRUE(b.IsAutoHideMode());
        EXPECT_FALSE(a.IsTabbed());
        EXPECT_FALSE(b.IsTabbed());
        EXPECT_EQ(0, pTabbed->GetTabsNum());
        EXPECT_FALSE(pTabbed->GetStyle() & WS_VISIBLE);
        CQVTPAutoHideToolBar* pStripA = a.GetAutoHideToolBar();
        CQVTPAutoHideToolBar* pStripB = b.GetAutoHideToolBar();
        ASSERT_TRUE(pStripA != NULL && pStripB != NULL);
        EXPECT_TRUE(pStripA->m_bGroupStart);
        EXPECT_FALSE(pStripA->m_bGroupEnd);
        EXPECT_FALSE(pStripB->m_bGroupStart);
        EXPECT_TRUE(pStripB->m_bGroupEnd);
        EXPECT_EQ(0u, pStripA->GetRowOwnerData());
        EXPECT_EQ(1u, pStripB->GetRowOwnerData());

        // Unpinning the group: the first strip's pane docks back, the others become its tabs
        // again, b (the active strip's pane) the active tab.
        autoHideLeft.UnpinGroup(pStripA);
        EXPECT_FALSE(a.IsAutoHideMode());
        EXPECT_FALSE(b.IsAutoHideMode());
        CQVTPBaseTabbedBar* pTabbedNow = a.GetParentTabbedBar();
        ASSERT_TRUE(pTabbedNow != NULL);
        EXPECT_EQ(pTabbedNow, b.GetParentTabbedBar());
        EXPECT_EQ(2, pTabbedNow->GetTabsNum());
        EXPECT_EQ(1, pTabbedNow->GetTabWnd()->GetActiveTab());
        a.DestroyWindow();
        b.DestroyWindow();
    }
    frame.m_dockManager.RemoveControlBar(&autoHideLeft);
    autoHideLeft.DestroyWindow();
}

} // namespace

namespace {

// A tab that counts the state calls it gets.
class StatePane : public TabPane
{
public:
    BOOL LoadState(LPCTSTR lpszSection, int nID, int nIndex) override
    {
        ++loads;
        return TabPane::LoadState(lpszSection, nID, nIndex);
    }
    BOOL SaveState(LPCTSTR lpszSection, int nID, int nIndex) override
    {
        ++saves;
        return TabPane::SaveState(lpszSection, nID, nIndex);
    }
    int loads = 0;
    int saves = 0;
};

// A tabbed pane whose tabs keep no state of their own.
class StatelessTabbed : public CQVTPTabbedControlBar
{
public:
    BOOL ShouldSaveTabsState() const override { return FALSE; }
};

TEST_F(TabbedTest, TabStatesAreSavedAlwaysAndLoadedOnlyWhenWanted)
{
    StatePane a, b;
    ASSERT_TRUE(MakePane(a, 201, _T("A")));
    ASSERT_TRUE(MakePane(b, 202, _T("B")));
    for (BOOL bWanted : {TRUE, FALSE})
    {
        CQVTPTabbedControlBar wanted;
        StatelessTabbed unwanted;
        CQVTPBaseTabbedBar& tabbed = bWanted ? static_cast<CQVTPBaseTabbedBar&>(wanted) : unwanted;
        ASSERT_TRUE(tabbed.CreateWithRect(_T(""), &frame, CRect(0, 0, 200, 200), TRUE, 310,
                                          WS_CHILD | CBRS_ALIGN_LEFT));
        ASSERT_TRUE(tabbed.AddTab(&a));
        ASSERT_TRUE(tabbed.AddTab(&b));
        a.loads = a.saves = b.loads = b.saves = 0;
        EXPECT_TRUE(tabbed.SaveState(_T("TabbedTest"), 310, -1));
        EXPECT_TRUE(tabbed.LoadState(_T("TabbedTest"), 310, -1));
        EXPECT_EQ(1, a.saves) << bWanted;
        EXPECT_EQ(1, b.saves) << bWanted;
        EXPECT_EQ(bWanted ? 1 : 0, a.loads) << bWanted;
        EXPECT_EQ(bWanted ? 1 : 0, b.loads) << bWanted;
        // The tab order from before the load is kept for resetting it.
        ASSERT_EQ(2, tabbed.GetDefaultTabsOrder().GetSize());
        EXPECT_EQ(static_cast<int>(tabbed.GetTabWnd()->GetTabID(0)), tabbed.GetDefaultTabsOrder()[0]);
        EXPECT_EQ(static_cast<int>(tabbed.GetTabWnd()->GetTabID(1)), tabbed.GetDefaultTabsOrder()[1]);
        ASSERT_TRUE(tabbed.RemoveTabOfBar(&a));
        a.SetParent(&frame);
        tabbed.RemoveTab(0);
        b.SetParent(&frame);
    }
}

TEST_F(TabbedTest, TheTabStripIsADropPlaceForTabs)
{
    TabPane a, b;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(pTabbed->IsTabLocationBottom());
    CRect rectTop, rectBottom;
    pTabbed->GetTabArea(rectTop, rectBottom);
    EXPECT_TRUE(rectTop.IsRectEmpty());
    ASSERT_FALSE(rectBottom.IsRectEmpty());
    // The strip lies along the pane's bottom edge, in screen coordinates.
    CRect rectPane;
    pTabbed->GetWindowRect(rectPane);
    EXPECT_LE(rectBottom.bottom, rectPane.bottom);
    EXPECT_GT(rectBottom.top, rectPane.CenterPoint().y);
    // On the strip: a tab; in the middle of the pane: nothing.
    EXPECT_EQ(CQVTPDockingControlBar::DockStatusTab, pTabbed->GetDockingStatus(rectBottom.CenterPoint(), 15));
    EXPECT_EQ(CQVTPDockingControlBar::DockStatusNone, pTabbed->GetDockingStatus(rectPane.CenterPoint(), 15));
}

// The frame's answer to the close button of a tabbed pane.
LRESULT g_closeAnswer = 0;
LPARAM g_closeWindow = 0;
WNDPROC g_frameProc = NULL;
LRESULT CALLBACK CloseAnsweringProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QVTM_ON_PRESS_CLOSE_BUTTON && message != 0)
    {
        g_closeWindow = lParam;
        return g_closeAnswer;
    }
    return ::CallWindowProc(g_frameProc, hWnd, message, wParam, lParam);
}

TEST_F(TabbedTest, AFrameAnsweringTheCloseButtonKeepsEveryTab)
{
    TabPane a, b;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CloseAnsweringProc)));
    g_closeAnswer = 1;
    pTabbed->OnPressCloseButton();
    // Asked with the active tab's window; nothing hides.
    EXPECT_EQ(reinterpret_cast<LPARAM>(&b), g_closeWindow);
    EXPECT_EQ(2, pTabbed->GetVisibleTabsNum());
    g_closeAnswer = 0;
    pTabbed->OnPressCloseButton();
    EXPECT_EQ(1, pTabbed->GetVisibleTabsNum());
    ::SetWindowLongPtr(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
}

} // namespace

namespace {

TEST_F(TabbedTest, SavedTabsComeBackInOrderWithTheirPanes)
{
    TabPane a, b, c;
    CountedTabbed* pTabbed = MakeTabbedPair(a, b);
    ASSERT_TRUE(pTabbed != NULL);
    ASSERT_TRUE(MakePane(c, 203, _T("C")));
    ASSERT_TRUE(pTabbed->AddTab(&c, TRUE, FALSE, TRUE));
    CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
    pTabs->SetTabLabel(0, _T("Saved A"));
    const std::vector<BYTE> saved = Store([&](CArchive& ar) { pTabbed->SerializeTabWnd(ar); });

    // Afterwards: c docks on the right on its own, the other two swap places.
    ASSERT_TRUE(pTabbed->RemoveTabOfBar(&c));
    c.SetParent(&frame);
    ASSERT_TRUE(c.DockToFrameWindow(CBRS_ALIGN_RIGHT, NULL, 0, NULL, -1, FALSE));
    pTabs->SwapTabs(0, 1);
    pTabs->SetTabLabel(1, _T("Renamed A"));
    ASSERT_EQ(&b, pTabbed->GetTabBar(0));

    EXPECT_EQ(-1, Load(saved, [&](CArchive& ar) { pTabbed->SerializeTabWnd(ar); }));
    // Loading alone changes no tab.
    EXPECT_EQ(&b, pTabbed->GetTabBar(0));
    EXPECT_EQ(2, pTabbed->GetTabsNum());
    pTabbed->ApplySavedTabs(TRUE);
    ASSERT_EQ(3, pTabbed->GetTabsNum());
    EXPECT_EQ(&a, pTabbed->GetTabBar(0));
    EXPECT_EQ(&b, pTabbed->GetTabBar(1));
    EXPECT_EQ(&c, pTabbed->GetTabBar(2));
    EXPECT_EQ(NULL, c.GetDefaultSlider());
    CString strLabel;
    pTabs->GetTabLabel(0, strLabel);
    EXPECT_EQ(CString(_T("Saved A")), strLabel);
}

} // namespace

namespace {

// A tabbed pane of three, docked at the frame's left edge or floating alone in a frame of its
// own. The user right-clicks its caption and chooses "Floating" by its key: only the pane in
// front leaves, for a shown frame of its own at that pane's recent floating place; the other
// two stay tabs of the tabbed pane, which stays where it was.
TEST_F(TabbedTest, FloatingFromTheMenuTakesOutOnlyThePaneInFront)
{
    using scene::Input;
    // The application picks its theme; the tests after this one draw with the base look.
    struct BaseLookAfter
    {
        ~BaseLookAfter() { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager)); }
    } baseLookAfter;
    // The application with its context menus, as the station's start makes them.
    CQVTPWinApp app(_T("VornaTabbedPanes"));
    ASSERT_TRUE(app.InitContextMenuManager());
    frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    // The docked case last: its tabbed pane stays in the frame's layout until the frame goes.
    for (BOOL bFloating : {TRUE, FALSE})
    {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        Input::Park();
        TabPane a, b, x;
        CountedTabbed* pTabbed = MakeTabbedPair(a, b);
        ASSERT_TRUE(pTabbed != NULL);
        ASSERT_TRUE(MakePane(x, 203, _T("Third")));
        ASSERT_TRUE(pTabbed->AddTab(&x, TRUE, TRUE, TRUE));
        CQVTPBaseTabWnd* pTabs = pTabbed->GetTabWnd();
        ASSERT_EQ(&x, pTabs->GetActiveWnd());
        if (bFloating)
        {
            ASSERT_TRUE(pTabbed->FloatControlBar(CRect(250, 80, 450, 300), 0, TRUE));
        }
        x.m_rectRecentFloat = CRect(320, 150, 520, 350);
        CQVTPMiniFrameWnd* pOldFrame = pTabbed->GetParentMiniFrame();
        ASSERT_EQ(bFloating, pOldFrame != NULL);
        CWnd* pTop = bFloating ? static_cast<CWnd*>(pOldFrame) : &frame;
        frame.RecalcLayout();
        scene::Activate(pTop);

        // The caption: the floating frame's own, or the docked pane's.
        CRect rectCaption;
        if (bFloating)
        {
            pOldFrame->CalcCaptionRect(rectCaption);
            rectCaption.OffsetRect(WindowRect(*pOldFrame).TopLeft());
        }
        else
        {
            ASSERT_GT(pTabbed->GetCaptionHeight(), 0);
            rectCaption = WindowRect(*pTabbed);
            rectCaption.bottom = rectCaption.top + pTabbed->GetCaptionHeight();
        }
        const CRect rectTabbed = WindowRect(*pTabbed);
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectCaption, RGB(0, 0, 0)) > rectCaption.Width(); }))
            << "the caption is not on the screen";
        Input::RightClickMenu(CPoint(rectCaption.left + 30, rectCaption.CenterPoint().y),
                              [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'F'}});
        const BOOL bLeft = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = x.GetParentMiniFrame();
            return pNow != NULL && pNow != pOldFrame && pNow->IsWindowVisible();
        });

        EXPECT_TRUE(bLeft) << "the pane in front did not float out";
        if (bLeft)
        {
            CQVTPMiniFrameWnd* pOwn = x.GetParentMiniFrame();
            EXPECT_EQ(pOwn, x.GetParent());
            EXPECT_EQ(1, pOwn->GetControlBarCount());
            EXPECT_TRUE(x.IsWindowVisible());
            EXPECT_EQ(CPoint(320, 150), WindowRect(*pOwn).TopLeft());
        }
        // The other two stay tabs where they were.
        ASSERT_TRUE(::IsWindow(pTabbed->GetSafeHwnd()));
        ASSERT_EQ(2, pTabs->GetTabsNum());
        EXPECT_EQ(&a, pTabs->GetTabWnd(0));
        EXPECT_EQ(&b, pTabs->GetTabWnd(1));
        EXPECT_TRUE(pTabbed->IsWindowVisible());
        EXPECT_EQ(pOldFrame, pTabbed->GetParentMiniFrame());
        EXPECT_EQ(pTop, pTabbed->GetParent()) << "the tabbed pane left its place";
        EXPECT_EQ(rectTabbed, WindowRect(*pTabbed));

        CQVTPMiniFrameWnd* pXFrame = x.GetParentMiniFrame();
        if (pXFrame != NULL && pXFrame != pOldFrame)
            pXFrame->DestroyWindow();
        if (bFloating)
            pOldFrame->DestroyWindow();
        Input::WaitIdle();
    }
}

// An outlook bar of two pages, docked at the frame's left edge or floating alone in a frame
// of its own. The user right-clicks it (a page button of the docked bar, which has no caption;
// the floating frame's caption) and chooses "Floating" by its key. Only the page in front
// leaves, for a shown frame of its own at its recent floating place (an outlook page goes in
// the docking wrapper its outlook window gave it); the outlook bar stays where it was with the
// other page.
TEST_F(TabbedTest, FloatingFromAnOutlookBarsMenuTakesOutOnlyThePageInFront)
{
    using scene::Input;
    struct BaseLookAfter
    {
        ~BaseLookAfter() { CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager)); }
    } baseLookAfter;
    CQVTPWinApp app(_T("VornaOutlookMenu"));
    ASSERT_TRUE(app.InitContextMenuManager());
    frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    const struct
    {
        const char* name;
        BOOL bFloating;
        BOOL bPanePages; // docking panes as pages, else outlook pages
    } cases[] = {
        {"floating, pane pages", TRUE, TRUE},
        {"floating, outlook pages", TRUE, FALSE},
        {"docked, pane pages", FALSE, TRUE},
        {"docked, outlook pages", FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::Park();
        CQVTPOutlookBar bar;
        TabPane paneFirst, paneFront;
        CQVTPOutlookBarPane pageFirst, pageFront;
        ASSERT_TRUE(bar.Create(_T("Shortcuts"), &frame, CRect(0, 0, 200, 300), 510,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0xF));
        CWnd* pFirstPage = &pageFirst;
        CWnd* pFrontPage = &pageFront;
        if (c.bPanePages)
        {
            ASSERT_TRUE(MakePane(paneFirst, 201, _T("Mail")));
            ASSERT_TRUE(MakePane(paneFront, 202, _T("Notes")));
            pFirstPage = &paneFirst;
            pFrontPage = &paneFront;
        }
        else
        {
            ASSERT_TRUE(pageFirst.Create(&bar, 0x50402808, 601));
            pageFirst.SetWindowText(_T("Mail"));
            ASSERT_TRUE(pageFront.Create(&bar, 0x50402808, 602));
            pageFront.SetWindowText(_T("Notes"));
        }
        bar.AddTab(pFirstPage, TRUE, FALSE, TRUE);
        bar.AddTab(pFrontPage, TRUE, TRUE, TRUE);
        CQVTPOutlookWnd* pOutlook = bar.GetOutlookWnd();
        ASSERT_EQ(2, pOutlook->GetTabsNum());
        // The tabs' own windows: the panes, or the wrappers around the outlook pages.
        CWnd* pFirst = pOutlook->GetTabWnd(0);
        CQVTPControlBar* pFront = DYNAMIC_DOWNCAST(CQVTPControlBar, pOutlook->GetTabWnd(1));
        ASSERT_TRUE(pFront != NULL);
        ASSERT_EQ(pFront, pOutlook->GetActiveWnd());
        ASSERT_TRUE(pFront == pFrontPage || pFrontPage->GetParent() == pFront);
        pFront->m_rectRecentFloat = CRect(320, 150, 520, 350);
        if (c.bFloating)
        {
            ASSERT_TRUE(bar.FloatControlBar(CRect(250, 80, 450, 380), 0, TRUE));
        }
        else
        {
            ASSERT_TRUE(bar.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        }
        CQVTPMiniFrameWnd* pOldFrame = bar.GetParentMiniFrame();
        ASSERT_EQ(c.bFloating, pOldFrame != NULL);
        CWnd* pTop = c.bFloating ? static_cast<CWnd*>(pOldFrame) : &frame;
        frame.RecalcLayout();
        scene::Activate(pTop);

        // Where the user right-clicks: the floating frame's caption, or the front page's button.
        CRect rectClick;
        if (c.bFloating)
        {
            pOldFrame->CalcCaptionRect(rectClick);
            rectClick.OffsetRect(WindowRect(*pOldFrame).TopLeft());
        }
        else
        {
            ASSERT_TRUE(pOutlook->GetTabRect(1, rectClick));
            pOutlook->ClientToScreen(rectClick);
        }
        const CRect rectBar = WindowRect(bar);
        ASSERT_TRUE(Input::WaitFor(
            [&] { return scene::CountDifferentPixels(rectClick, RGB(0, 0, 0)) > rectClick.Width(); }))
            << "the place to click is not on the screen";
        Input::RightClickMenu(CPoint(rectClick.left + 30, rectClick.CenterPoint().y),
                              [] { return CQVTPPopupMenu::GetActiveMenu() != NULL; }, {{'F'}});
        const BOOL bLeft = Input::WaitFor([&] {
            CQVTPMiniFrameWnd* pNow = pFront->GetParentMiniFrame();
            return pNow != NULL && pNow != pOldFrame && pNow->IsWindowVisible();
        });
        EXPECT_TRUE(bLeft) << "the page in front did not float out";
        if (bLeft)
        {
            CQVTPMiniFrameWnd* pOwn = pFront->GetParentMiniFrame();
            EXPECT_EQ(pOwn, pFront->GetParent());
            EXPECT_EQ(1, pOwn->GetControlBarCount());
            EXPECT_TRUE(pFront->IsWindowVisible());
            EXPECT_TRUE(pFrontPage->IsWindowVisible());
            EXPECT_EQ(CPoint(320, 150), WindowRect(*pOwn).TopLeft());
        }
        // The outlook bar stays where it was, with the other page.
        ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
        EXPECT_EQ(pTop, bar.GetParent()) << "the outlook bar left its place";
        EXPECT_EQ(pOldFrame, bar.GetParentMiniFrame());
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_EQ(rectBar, WindowRect(bar));
        ASSERT_EQ(1, pOutlook->GetTabsNum());
        EXPECT_EQ(pFirst, pOutlook->GetTabWnd(0));
        EXPECT_EQ(pOutlook, pFirst->GetParent());
        EXPECT_TRUE(pFirstPage->IsWindowVisible());

        CQVTPMiniFrameWnd* pFrontFrame = pFront->GetParentMiniFrame();
        if (pFrontFrame != NULL && pFrontFrame != pOldFrame)
            pFrontFrame->DestroyWindow();
        bar.DestroyWindow();
        if (pOldFrame != NULL && ::IsWindow(pOldFrame->GetSafeHwnd()))
            pOldFrame->DestroyWindow();
        pageFront.DestroyWindow();
        pageFirst.DestroyWindow();
        Input::WaitIdle();
    }
}

} // namespace
