// Where a dragged floating pane lands when it is dropped (beside a docked pane, as its tab,
// nowhere with Ctrl or in a pane's middle), and the remembered places in container trees:
// a pane docked back into the node it left, among its former neighbours, and a pane put
// back into its place in a multi-pane floating frame.
#include <gtest/gtest.h>

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "docking_pane_fixture.h"

namespace {

using qvtp_panes_test::PaneTest;
using qvtp_test::ScriptedInput;

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

class DropTest : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        ASSERT_TRUE(CreatePane(target, CRect(0, 0, 200, 300), 0xF, 301));
        ASSERT_TRUE(CreatePane(dragged, CRect(0, 0, 120, 80), 0xF, 302));
        target.EnableDocking(CBRS_ALIGN_ANY);
        dragged.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(target.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
        frame.m_dockManager.LayoutDockedBars(NULL);
        // Floating right of the frame, away from every place it could dock.
        ASSERT_TRUE(dragged.FloatControlBar(CRect(800, 500, 920, 580), 0, TRUE));
        ASSERT_TRUE(dragged.IsFloating());
    }
    void TearDown() override
    {
        dragged.DestroyWindow();
        target.DestroyWindow();
        Pump();
        PaneTest::TearDown();
    }
    CQVTPDockingControlBar target, dragged;
};

// The drop decision at the cursor, case by case: the target's caption makes a tab, its
// border (within 15 pixels) docks beside it, its middle and anything with Ctrl held does
// nothing.
TEST_F(DropTest, TheDropDecidesBetweenTabBesideAndNothing)
{
    const CRect rectTarget = WindowRect(target);
    const int nCaption = target.GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    ASSERT_GT(rectTarget.Height(), 100);
    enum Outcome
    {
        Nothing,
        Tab,
        Beside
    };
    struct Case
    {
        const char* name;
        CPoint pt;
        int nKey;
        Outcome outcome;
    } cases[] = {
        {"caption", CPoint(rectTarget.CenterPoint().x, rectTarget.top + nCaption / 2), 0, Tab},
        {"caption with Ctrl", CPoint(rectTarget.CenterPoint().x, rectTarget.top + nCaption / 2), VK_CONTROL, Nothing},
        {"middle", rectTarget.CenterPoint(), 0, Nothing},
        {"bottom border", CPoint(rectTarget.CenterPoint().x, rectTarget.bottom - 5), 0, Beside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedInput input;
        input.m_pt = c.pt;
        input.m_nDownKey = c.nKey;
        int nDocked = -1;
        CQVTPBaseControlBar* pAnswer = dragged.GetDockTarget(nDocked);
        switch (c.outcome)
        {
        case Nothing:
            EXPECT_EQ(0, nDocked);
            EXPECT_EQ(nullptr, pAnswer);
            EXPECT_TRUE(dragged.IsFloating());
            break;
        case Tab:
        {
            // The dragged pane answers: it is the second tab of a new tabbed pane that took
            // the target's place in its slider.
            EXPECT_EQ(1, nDocked);
            EXPECT_EQ(&dragged, pAnswer);
            CQVTPBaseTabbedBar* pTabbed = dragged.GetParentTabbedBar();
            ASSERT_NE(nullptr, pTabbed);
            EXPECT_EQ(pTabbed, target.GetParentTabbedBar());
            EXPECT_EQ(2, pTabbed->GetTabsNum());
            // Back to floating for the next case.
            ASSERT_TRUE(pTabbed->FloatTab(&dragged, 1, 0, FALSE));
            ASSERT_TRUE(dragged.IsFloating());
            dragged.GetParentMiniFrame()->SetWindowPos(NULL, 800, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            break;
        }
        case Beside:
        {
            // Beside the target in its slider's tree, below it (the bottom border was hit).
            EXPECT_EQ(1, nDocked);
            EXPECT_EQ(nullptr, pAnswer);
            EXPECT_FALSE(dragged.IsFloating());
            CQVTPDockingControlBar* pTargetNow =
                target.GetParentTabbedBar() != NULL ? static_cast<CQVTPDockingControlBar*>(target.GetParentTabbedBar())
                                                    : &target;
            EXPECT_EQ(pTargetNow->GetDefaultSlider(), dragged.GetDefaultSlider());
            EXPECT_GE(WindowRect(dragged).top, WindowRect(*pTargetNow).bottom);
            break;
        }
        }
    }
}

// The floating frame's drop (standard mode) goes through the same decision: released over
// the target's caption, the pane becomes its tab and the frame is left empty.
TEST_F(DropTest, TheFramesDropOverACaptionMakesATab)
{
    const CRect rectTarget = WindowRect(target);
    ScriptedInput input;
    input.m_pt = CPoint(rectTarget.CenterPoint().x, rectTarget.top + target.GetCaptionHeight() / 2);
    CQVTPMiniFrameWnd* pMini = dragged.GetParentMiniFrame();
    ASSERT_NE(nullptr, pMini);
    const HWND hMini = pMini->GetSafeHwnd();
    BOOL bDocked = FALSE;
    EXPECT_EQ(&dragged, pMini->DockHostedPane(bDocked));
    EXPECT_TRUE(bDocked);
    CQVTPBaseTabbedBar* pTabbed = dragged.GetParentTabbedBar();
    ASSERT_NE(nullptr, pTabbed);
    EXPECT_EQ(pTabbed, target.GetParentTabbedBar());
    EXPECT_FALSE(pTabbed->IsFloating());
    Pump();
    // The emptied frame went (or at least holds nothing).
    EXPECT_TRUE(!::IsWindow(hMini) || pMini->GetControlBar() == NULL);
}

// While the smart-docking markers show, the pane under the point is the target wherever
// the point lies in it, and the centre marker (8) makes the drop a tab; without markers the
// middle of a pane is no target.
TEST_F(DropTest, ShownMarkersMakeThePaneUnderThePointTheTarget)
{
    CQVTPBarContainerManager* pManager = target.GetDefaultSlider()->GetContainerManager();
    const CPoint ptMiddle = WindowRect(target).CenterPoint();
    BOOL bTabArea = TRUE, bCaption = TRUE;
    EXPECT_EQ(nullptr, pManager->BarFromPoint(ptMiddle, 15, TRUE, bTabArea, bCaption));

    CQVTPSmartDockingManager* pSD = new CQVTPSmartDockingManager;
    frame.m_dockManager.m_pSDManager = pSD; // the dock manager deletes it
    pSD->m_bStarted = pSD->m_bShown = TRUE;
    target.SetDockingMode(0x80 | 2);
    struct Case
    {
        int nMarker;
        BOOL bCaption;
        int nStatus;
    } cases[] = {{-1, FALSE, CQVTPDockingControlBar::DockStatusBeside},
                 {5, FALSE, CQVTPDockingControlBar::DockStatusBeside},
                 {8, TRUE, CQVTPDockingControlBar::DockStatusTab}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMarker);
        pSD->m_nHighlightedMarker = c.nMarker;
        bCaption = !c.bCaption;
        EXPECT_EQ(&target, pManager->BarFromPoint(ptMiddle, 15, TRUE, bTabArea, bCaption));
        EXPECT_EQ(c.bCaption, bCaption);
        EXPECT_FALSE(bTabArea);
        // The pane's own answer with the smart tolerance (-1): beside it, or a tab at 8.
        EXPECT_EQ(c.nStatus, target.GetDockingStatus(ptMiddle, -1));
    }
    target.SetDockingMode(0);
}

class RecentPlaceTest : public PaneTest
{
protected:
    void TearDown() override
    {
        for (CQVTPDockingControlBar* p : {&a, &b, &c})
            p->DestroyWindow();
        Pump();
        PaneTest::TearDown();
    }
    CQVTPDockingControlBar a, b, c;
};

// A pane floated out of a column of two comes back into the node it left, below the pane
// that stayed, with its remembered share of the column (the 4-pixel slider taken from it),
// and returns to its place in the list behind that pane.
TEST_F(RecentPlaceTest, AFloatedPaneDocksBackIntoTheNodeItLeft)
{
    ASSERT_TRUE(CreatePane(a, CRect(0, 0, 200, 300), 0xF, 401));
    ASSERT_TRUE(CreatePane(b, CRect(0, 0, 200, 150), 0xF, 402));
    ASSERT_TRUE(a.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_TRUE(b.InsertNextToPane(&a, CBRS_ALIGN_BOTTOM));
    frame.m_dockManager.LayoutDockedBars(NULL);
    CQVTPSlider* pSlider = a.GetDefaultSlider();
    ASSERT_NE(nullptr, pSlider);
    CQVTPBarContainerManager* pManager = pSlider->GetContainerManager();
    BOOL bLeft = TRUE;
    CQVTPBarContainer* pNode = pManager->FindContainerOfBar(&b, bLeft);
    ASSERT_NE(nullptr, pNode);
    EXPECT_FALSE(bLeft);

    // Leaving remembers the node (one reference), B's share of a quarter and the bars' order.
    b.m_nLastPercent = 25;
    b.StoreRecentDockSiteInfo();
    EXPECT_EQ(pNode, b.GetRecentDockInfo().GetRecentContainer(TRUE));
    EXPECT_EQ(1u, pNode->GetRefCount());
    EXPECT_FALSE(b.GetRecentDockInfo().GetRecentLeftBar(TRUE));
    ASSERT_TRUE(b.FloatControlBar(CRect(800, 400, 1000, 550), 0, TRUE));
    ASSERT_TRUE(b.IsFloating());
    EXPECT_EQ(1, pManager->GetBars().GetCount());
    // The column is A's alone now.
    const CRect rectColumn = ClientPlace(a);

    ASSERT_TRUE(b.RedockToRecent());
    frame.m_dockManager.LayoutDockedBars(NULL);
    EXPECT_FALSE(b.IsFloating());
    EXPECT_EQ(pSlider, b.GetDefaultSlider());
    EXPECT_EQ(pNode, pManager->FindContainerOfBar(&b, bLeft));
    EXPECT_FALSE(bLeft);
    // B takes its quarter at the column's bottom, less the slider above it; A the rest.
    const CRect rectA = ClientPlace(a), rectB = ClientPlace(b);
    EXPECT_EQ(rectColumn.top, rectA.top);
    EXPECT_EQ(rectColumn.top + rectColumn.Height() * 75 / 100, rectA.bottom);
    EXPECT_EQ(rectA.bottom + CQVTPSlider::DefaultWidth, rectB.top);
    EXPECT_EQ(rectColumn.bottom, rectB.bottom);
    EXPECT_EQ(rectColumn.left, rectB.left);
    EXPECT_EQ(rectColumn.right, rectB.right);
    // Listed behind A again.
    ASSERT_EQ(2, pManager->GetBars().GetCount());
    EXPECT_EQ(&a, pManager->GetBars().GetHead());
    EXPECT_EQ(&b, pManager->GetBars().GetTail());
}

// A remembered node that went with its tree is forgotten, not released: a new record or
// the pane's end must not touch it.
TEST_F(RecentPlaceTest, ARememberedNodeOfADeletedTreeIsOnlyForgotten)
{
    CQVTPBarContainer* pNode = new CQVTPBarContainer;
    ASSERT_TRUE(CQVTPBarContainer::IsLiveNode(pNode));
    CQVTPRecentContainerInfo info, copy;
    info.StoreDockInfo(pNode, NULL);
    EXPECT_EQ(1u, pNode->GetRefCount());
    delete pNode;
    EXPECT_FALSE(CQVTPBarContainer::IsLiveNode(pNode));
    // A counted copy of a dead node takes nothing; releasing forgets it.
    copy.SetInfo(info);
    EXPECT_EQ(nullptr, copy.m_pRecentBarContainer);
    info.ReleaseContainers();
    EXPECT_EQ(nullptr, info.m_pRecentBarContainer);
}

class RestoreMultiTest : public PaneTest
{
protected:
    void TearDown() override
    {
        for (CQVTPDockingControlBar* p : {&a, &b, &c})
            p->DestroyWindow();
        if (::IsWindow(hMulti))
            ::DestroyWindow(hMulti);
        Pump();
        PaneTest::TearDown();
    }
    // A multi-pane frame right of the main frame holding A above B (each 180 x 100).
    CQVTPMultiMiniFrameWnd* MakeMulti()
    {
        CQVTPMultiMiniFrameWnd* pMulti = new CQVTPMultiMiniFrameWnd;
        if (!pMulti->CreateEx(0, _T(""), WS_POPUP, CRect(700, 100, 900, 330), &frame))
        {
            delete pMulti;
            return NULL;
        }
        hMulti = pMulti->GetSafeHwnd();
        int y = 0;
        for (CQVTPDockingControlBar* p : {&a, &b})
        {
            if (!p->CreateWithRect(p == &a ? _T("A") : _T("B"), pMulti, CRect(0, y, 180, y + 100), TRUE,
                                   p == &a ? 501 : 502, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
                return NULL;
            p->EnableDocking(CBRS_ALIGN_ANY);
            p->SetDockSite(&frame);
            y += 104;
        }
        pMulti->AddControlBar(&a);
        if (!pMulti->GetContainerManager().InsertControlBar(&b, &a, CBRS_ALIGN_BOTTOM))
            return NULL;
        pMulti->AttachPane(&a);
        pMulti->AttachPane(&b);
        pMulti->RecalcLayout();
        return pMulti;
    }
    HWND hMulti = NULL;
    CQVTPDockingControlBar a, b, c;
};

// A pane that docked out of a multi-pane frame returns to its node there: below A again,
// with the frame's tree listing both.
TEST_F(RestoreMultiTest, APaneReturnsToItsNodeInTheFloatingFrame)
{
    CQVTPMultiMiniFrameWnd* pMulti = MakeMulti();
    ASSERT_NE(nullptr, pMulti);
    CQVTPBarContainerManager& manager = pMulti->GetContainerManager();
    BOOL bLeft = TRUE;
    CQVTPBarContainer* pNode = manager.FindContainerOfBar(&b, bLeft);
    ASSERT_NE(nullptr, pNode);
    ASSERT_FALSE(bLeft);

    // The frame remembers B's node in B's floating record.
    pMulti->StoreRecentContainer(&b);
    EXPECT_EQ(pNode, b.GetRecentDockInfo().GetRecentContainer(FALSE));
    EXPECT_EQ(hMulti, b.GetRecentDockInfo().m_hRecentMiniFrame);
    EXPECT_EQ(nullptr, b.GetRecentDockInfo().GetRecentContainer(TRUE));

    // B docks at the main frame's left edge; A stays alone in the floating frame.
    ASSERT_TRUE(b.DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE));
    ASSERT_EQ(1, manager.GetBars().GetCount());
    EXPECT_EQ(&frame, b.GetParent());

    b.UndockControlBar(FALSE);
    ASSERT_TRUE(pMulti->RestorePaneToRecent(&b));
    EXPECT_EQ(pMulti, b.GetParent());
    EXPECT_EQ(pNode, manager.FindContainerOfBar(&b, bLeft));
    EXPECT_FALSE(bLeft);
    ASSERT_EQ(2, manager.GetBars().GetCount());
    EXPECT_EQ(&a, manager.GetBars().GetHead());
    EXPECT_EQ(&b, manager.GetBars().GetTail());
    // Below A in the frame.
    EXPECT_GT(WindowRect(b).top, WindowRect(a).top);

    // A pane that remembers no place there is refused.
    ASSERT_TRUE(CreatePane(c, CRect(0, 0, 100, 100), 0xF, 503));
    EXPECT_FALSE(pMulti->RestorePaneToRecent(&c));
    EXPECT_EQ(&frame, c.GetParent());
}

// A tab of a floating tabbed pane remembers the tabbed pane's node as its tabbed place and
// comes back as a tab of the pane on the remembered side.
TEST_F(RestoreMultiTest, ATabComesBackAsATabOfItsRememberedNeighbour)
{
    CQVTPMultiMiniFrameWnd* pMulti = MakeMulti();
    ASSERT_NE(nullptr, pMulti);
    ASSERT_TRUE(c.CreateWithRect(_T("C"), pMulti, CRect(0, 0, 180, 100), TRUE, 503,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    c.EnableDocking(CBRS_ALIGN_ANY);
    c.SetDockSite(&frame);
    CQVTPDockingControlBar* pTabbedPane = NULL;
    ASSERT_EQ(&c, c.AttachToTabWnd(&b, 0, TRUE, &pTabbedPane));
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pTabbedPane);
    ASSERT_NE(nullptr, pTabbed);
    BOOL bLeft = TRUE;
    CQVTPBarContainer* pNode = pMulti->GetContainerManager().FindContainerOfBar(pTabbed, bLeft);
    ASSERT_NE(nullptr, pNode);
    ASSERT_FALSE(bLeft);

    // Leaving the tab window records the tabbed pane's node and its side.
    c.StoreRecentDockSiteInfo();
    CQVTPRecentDockInfo& info = c.GetRecentDockInfo();
    EXPECT_EQ(pNode, info.GetRecentTabContainer(FALSE));
    EXPECT_EQ(nullptr, info.GetRecentContainer(FALSE));
    EXPECT_FALSE(info.GetRecentLeftBar(FALSE));
    ASSERT_TRUE(pTabbed->RemoveTabOfBar(&c));
    c.SetParent(&frame);
    EXPECT_EQ(1, pTabbed->GetTabsNum());

    ASSERT_TRUE(pMulti->RestorePaneToRecent(&c));
    EXPECT_EQ(pTabbed, c.GetParentTabbedBar());
    EXPECT_EQ(2, pTabbed->GetTabsNum());
}

} // namespace
