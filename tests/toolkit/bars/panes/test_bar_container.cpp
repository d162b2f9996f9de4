// The container tree: proportional layout, percents, insertion beside a pane, slider ids,
// drag limits and the release of emptied nodes.
#include <gtest/gtest.h>

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPFrameWnd.h"
#include "panes_tree_support.h"

namespace {

using namespace panes_test;

// A site with a manager of plain nodes (no default slider).
class TreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateSite(site));
        manager.Create(&site, NULL);
        CQVTPBarContainerManager::NextSliderId = 1;
    }
    void TearDown() override
    {
        if (site.GetSafeHwnd() != NULL)
            site.DestroyWindow();
    }
    // Left pane, vertical slider, right pane in the root: the split at x = split.
    void SplitRoot(Pane& left, Pane& right, int split, int width, int height = 100)
    {
        ASSERT_TRUE(left.CreateIn(&site, 101, CRect(0, 0, split, height)));
        ASSERT_TRUE(right.CreateIn(&site, 102, CRect(split + 4, 0, width, height)));
        CQVTPSlider* pSlider = manager.CreateSlider(CRect(split, 0, split + 4, height), CQVTPSlider::StyleVertical);
        ASSERT_NE(pSlider, (CQVTPSlider*)NULL);
        manager.GetRoot()->SetBar(&left, TRUE);
        manager.GetRoot()->SetBar(&right, FALSE);
        manager.GetRoot()->SetSlider(pSlider);
        manager.m_lstBars.AddTail(&left);
        manager.m_lstBars.AddTail(&right);
    }
    CWnd site;
    CQVTPBarContainerManager manager;
};

TEST_F(TreeTest, LayoutKeepsTheLeftShareWhenTheNodeGrowsOrShrinks)
{
    // The left part is 120 of 400 pixels (r = 30).
    struct Case
    {
        int newWidth;
        int leftWidth;
    } cases[] = {{500, 190}, {300, 90}, {400, 120}};
    for (const Case& c : cases)
    {
        Pane left, right;
        SplitRoot(left, right, 120, 400);
        HDWP hdwp = NULL;
        manager.LayOutInRect(CRect(0, 0, c.newWidth, 100), hdwp);
        EXPECT_EQ(left.Place(), CRect(0, 0, c.leftWidth, 100)) << c.newWidth;
        EXPECT_EQ(WindowPlace(manager.GetRoot()->GetSlider()), CRect(c.leftWidth, 0, c.leftWidth + 4, 100));
        EXPECT_EQ(right.Place(), CRect(c.leftWidth + 4, 0, c.newWidth, 100)) << c.newWidth;
        EXPECT_EQ(left.m_nLastPercent, 30);
        EXPECT_EQ(right.m_nLastPercent, 70);
        // Start over for the next case.
        CQVTPSlider* pSlider = manager.GetRoot()->GetSlider();
        manager.RemoveSlider(pSlider);
        pSlider->DestroyWindow();
        manager.GetRoot()->SetBar(NULL, TRUE);
        manager.GetRoot()->SetBar(NULL, FALSE);
        manager.m_lstBars.RemoveAll();
    }
}

TEST_F(TreeTest, ARightPaneAloneTakesTheWholeRectangleAndAllOfThePercent)
{
    Pane right;
    ASSERT_TRUE(right.CreateIn(&site, 102, CRect(50, 0, 150, 100)));
    right.m_nLastPercent = 40;
    manager.GetRoot()->SetBar(&right, FALSE);
    HDWP hdwp = NULL;
    manager.LayOutInRect(CRect(0, 0, 300, 200), hdwp);
    EXPECT_EQ(right.Place(), CRect(0, 0, 300, 200));
    manager.GetRoot()->UpdatePercents();
    EXPECT_EQ(right.m_nLastPercent, 100);
}

TEST_F(TreeTest, OverlappingPartsKeepTheRatioBesideAVerticalSliderAndHalveBesideAHorizontalOne)
{
    struct Case
    {
        DWORD style;
        int leftPercent;
    } cases[] = {{CQVTPSlider::StyleVertical, 62}, {CQVTPSlider::StyleHorizontal, 50}};
    for (const Case& c : cases)
    {
        Pane left, right;
        const BOOL bHorz = c.style == CQVTPSlider::StyleHorizontal;
        // Along the split the node is 400 long; the parts are 250 and 200 (they overlap).
        ASSERT_TRUE(left.CreateIn(&site, 101, bHorz ? CRect(0, 0, 100, 250) : CRect(0, 0, 250, 100)));
        ASSERT_TRUE(right.CreateIn(&site, 102, bHorz ? CRect(0, 200, 100, 400) : CRect(200, 0, 400, 100)));
        CQVTPSlider* pSlider = manager.CreateSlider(bHorz ? CRect(0, 250, 100, 254) : CRect(250, 0, 254, 100), c.style);
        CQVTPBarContainer node(&manager, &left, &right, pSlider);
        node.UpdatePercents();
        EXPECT_EQ(left.m_nLastPercent, c.leftPercent) << c.style;
        EXPECT_EQ(right.m_nLastPercent, 100 - c.leftPercent) << c.style;
    }
}

TEST_F(TreeTest, APaneInsertedBesideAnotherTakesAtMostHalfOfIt)
{
    struct Case
    {
        DWORD alignment;
        CRect bar, slider, target;
        bool before;
    } cases[] = {
        // A 300-pixel pane beside a 200-pixel target: 100 for it, a 4-pixel slider, 96 left.
        {CBRS_ALIGN_LEFT, CRect(50, 20, 150, 120), CRect(150, 20, 154, 120), CRect(154, 20, 250, 120), true},
        {CBRS_ALIGN_RIGHT, CRect(150, 20, 250, 120), CRect(146, 20, 150, 120), CRect(50, 20, 146, 120), false},
        {CBRS_ALIGN_TOP, CRect(50, 20, 250, 70), CRect(50, 70, 250, 74), CRect(50, 74, 250, 120), true},
        {CBRS_ALIGN_BOTTOM, CRect(50, 70, 250, 120), CRect(50, 66, 250, 70), CRect(50, 20, 250, 66), false},
    };
    for (const Case& c : cases)
    {
        CQVTPBarContainerManager tree;
        tree.Create(&site, NULL);
        Pane target, bar;
        ASSERT_TRUE(target.CreateIn(&site, 201, CRect(50, 20, 250, 120)));
        ASSERT_TRUE(bar.CreateIn(&site, 202, CRect(300, 200, 600, 300)));
        tree.AddControlBar(&target);
        ASSERT_TRUE(tree.InsertControlBar(&bar, &target, c.alignment)) << std::hex << c.alignment;
        EXPECT_EQ(bar.Place(), c.bar) << std::hex << c.alignment;
        EXPECT_EQ(target.Place(), c.target) << std::hex << c.alignment;
        ASSERT_EQ(tree.GetSliders().GetCount(), 1);
        CQVTPSlider* pSlider = static_cast<CQVTPSlider*>(tree.GetSliders().GetHead());
        EXPECT_EQ(WindowPlace(pSlider), c.slider) << std::hex << c.alignment;
        EXPECT_EQ(tree.GetBars().GetHead(), c.before ? static_cast<CObject*>(&bar) : &target);
        // The target moved down into a new node of the two.
        BOOL bLeft = FALSE;
        CQVTPBarContainer* pNode = tree.FindContainerOfBar(&bar, bLeft);
        ASSERT_NE(pNode, (CQVTPBarContainer*)NULL);
        EXPECT_EQ(bLeft, c.before ? TRUE : FALSE);
        EXPECT_EQ(pNode->GetParentContainer(), tree.GetRoot());
        EXPECT_EQ(pNode->GetSlider(), pSlider);
    }
    // Not listed, or not an edge: nothing happens.
    Pane lone, other;
    ASSERT_TRUE(lone.CreateIn(&site, 203, CRect(0, 0, 50, 50)));
    ASSERT_TRUE(other.CreateIn(&site, 204, CRect(0, 0, 50, 50)));
    EXPECT_FALSE(manager.InsertControlBar(&other, &lone, CBRS_ALIGN_LEFT));
    manager.AddControlBar(&lone);
    EXPECT_FALSE(manager.InsertControlBar(&other, &lone, 0));
    EXPECT_EQ(manager.GetBars().GetCount(), 1);
    EXPECT_EQ(manager.GetSliders().GetCount(), 0);
}

TEST_F(TreeTest, MirroredSiteSwapsLeftAndRight)
{
    CWnd rtl;
    ASSERT_TRUE(rtl.CreateEx(WS_EX_LAYOUTRTL, PlainClass(), _T("RTL"), WS_POPUP, 0, 0, 600, 400, NULL, NULL));
    CQVTPBarContainerManager tree;
    tree.Create(&rtl, NULL);
    Pane target, bar;
    ASSERT_TRUE(target.CreateIn(&rtl, 201, CRect(50, 20, 250, 120)));
    ASSERT_TRUE(bar.CreateIn(&rtl, 202, CRect(300, 200, 400, 300)));
    tree.AddControlBar(&target);
    ASSERT_TRUE(tree.InsertControlBar(&bar, &target, CBRS_ALIGN_LEFT));
    // Placed on the right (larger client x) and listed after the target.
    EXPECT_EQ(bar.Place(), CRect(150, 20, 250, 120));
    EXPECT_EQ(tree.GetBars().GetTail(), static_cast<CObject*>(&bar));
    rtl.DestroyWindow();
}

TEST_F(TreeTest, SliderIdsFollowTheNextIdAndAvoidListedOnes)
{
    CQVTPSlider* p1 = manager.CreateSlider(CRect(0, 0, 4, 50), CQVTPSlider::StyleVertical);
    EXPECT_EQ(p1->GetDlgCtrlID(), 1);
    EXPECT_EQ(CQVTPBarContainerManager::NextSliderId, 2);
    CQVTPSlider* p7 = manager.CreateSlider(CRect(10, 0, 14, 50), CQVTPSlider::StyleVertical, 7);
    EXPECT_EQ(p7->GetDlgCtrlID(), 7);
    EXPECT_EQ(CQVTPBarContainerManager::NextSliderId, 8);
    // Id 1 is listed already: the next id stands in.
    CQVTPSlider* pAgain = manager.CreateSlider(CRect(20, 0, 24, 50), CQVTPSlider::StyleVertical, 1);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 8);
    EXPECT_EQ(CQVTPBarContainerManager::NextSliderId, 9);
    EXPECT_EQ(manager.GetSliders().GetCount(), 3);
    EXPECT_EQ(p1->GetContainerManager(), &manager);
}

TEST_F(TreeTest, InnerSliderLimitsLeaveBothPartsTheirMinimum)
{
    Pane left(CSize(30, 20)), right(CSize(50, 20));
    SplitRoot(left, right, 120, 400);
    CQVTPSlider* pSlider = manager.GetRoot()->GetSlider();
    int nMin = 0, nMax = 0, nIndex = 0;
    manager.GetTrackingLimits(pSlider, nMin, nMax, nIndex);
    // Node 0..400, slider 120..124: left keeps 30 (no + 1 across a vertical slider),
    // right keeps 50.
    EXPECT_EQ(nMin, 0 + 30 - 120);
    EXPECT_EQ(nMax, 400 - 50 - 124 - 1);
    EXPECT_EQ(nIndex, -1);

    // Dragging it moves the boundary: each part's inner edge by the delta.
    HDWP hdwp = NULL;
    manager.OnSliderMoved(pSlider, FALSE, 40, hdwp);
    EXPECT_EQ(left.Place(), CRect(0, 0, 160, 100));
    EXPECT_EQ(right.Place(), CRect(164, 0, 400, 100));
    // Not below the minimum.
    manager.OnSliderMoved(pSlider, FALSE, -500, hdwp);
    EXPECT_EQ(left.Place(), CRect(0, 0, 30, 100));
}

TEST_F(TreeTest, RemovingAPaneGivesTheOtherTheNode)
{
    Pane left, right;
    SplitRoot(left, right, 120, 400);
    ASSERT_TRUE(manager.RemoveControlBar(&left));
    EXPECT_EQ(right.Place(), CRect(0, 0, 400, 100));
    EXPECT_EQ(manager.GetBars().GetCount(), 1);
    EXPECT_FALSE(manager.GetRoot()->GetSlider()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(manager.RemoveControlBar(&left));
}

// ---- releasing emptied nodes -----------------------------------------------------------------

class ReleaseTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        manager.m_pContainerClass = RUNTIME_CLASS(CountedNode);
    }
    // root -> A (slider SA) -> left: B (slider SB, panes p1 | p2), right: pane p3
    void BuildTree()
    {
        ASSERT_TRUE(p1.CreateIn(&site, 101, CRect(0, 0, 100, 100)));
        ASSERT_TRUE(p2.CreateIn(&site, 102, CRect(104, 0, 200, 100)));
        ASSERT_TRUE(p3.CreateIn(&site, 103, CRect(204, 0, 300, 100)));
        manager.AddControlBar(&p3);
        pA = static_cast<CQVTPBarContainer*>(RUNTIME_CLASS(CountedNode)->CreateObject());
        pB = static_cast<CQVTPBarContainer*>(RUNTIME_CLASS(CountedNode)->CreateObject());
        for (CQVTPBarContainer* p : {pA, pB})
            p->SetManager(&manager);
        pSA = new CountedSlider;
        pSA->Init(FALSE, &site);
        ASSERT_TRUE(pSA->CreateEx(0, CQVTPSlider::StyleVertical, CRect(200, 0, 204, 100), &site, 1));
        pSB = new CountedSlider;
        pSB->Init(FALSE, &site);
        ASSERT_TRUE(pSB->CreateEx(0, CQVTPSlider::StyleVertical, CRect(100, 0, 104, 100), &site, 2));
        for (CQVTPSlider* s : {pSA, pSB})
        {
            s->SetContainerManager(&manager);
            manager.m_lstSliders.AddTail(s);
        }
        pB->SetBar(&p1, TRUE);
        pB->SetBar(&p2, FALSE);
        pB->SetSlider(pSB);
        pA->SetContainer(pB, TRUE);
        pA->SetBar(&p3, FALSE);
        pA->SetSlider(pSA);
        manager.GetRoot()->SetBar(NULL, TRUE);
        manager.GetRoot()->SetContainer(pA, TRUE);
        manager.m_lstBars.AddHead(&p2);
        manager.m_lstBars.AddHead(&p1);
    }
    Pane p1, p2, p3;
    CQVTPBarContainer* pA = NULL;
    CQVTPBarContainer* pB = NULL;
    CountedSlider* pSA = NULL;
    CountedSlider* pSB = NULL;
};

TEST_F(ReleaseTest, AReleasedNodeHandsOverItsContentAndForgetsItBeforeItIsQueued)
{
    BuildTree();
    const int nNodes = CountedNode::s_nLive;
    ASSERT_EQ(manager.CountNodes(), 3);
    // p2 leaves B: B holds only p1 now and is released into A's left part.
    pB->SetBar(NULL, FALSE);
    pB->ReleaseIfEmpty();
    EXPECT_TRUE(pB->IsReleased());
    EXPECT_EQ(pA->GetLeftBar(), &p1);
    EXPECT_EQ(pA->GetLeftContainer(), (CQVTPBarContainer*)NULL);
    EXPECT_EQ(manager.CountNodes(), 2);
    // B's slider freed itself; the node points at nothing any more.
    EXPECT_EQ(CountedSlider::s_nLive, 1);
    EXPECT_EQ(pB->GetSlider(), (CQVTPSlider*)NULL);
    EXPECT_EQ(pB->GetLeftBar(), (CQVTPBaseControlBar*)NULL);
    ASSERT_NE(CQVTPBarContainer::ReleasedContainers().Find(pB), (POSITION)NULL);

    // The deferred deletion frees the node alone.
    CQVTPBarContainer::ReleasedContainers().RemoveAt(CQVTPBarContainer::ReleasedContainers().Find(pB));
    delete pB;
    EXPECT_EQ(CountedNode::s_nLive, nNodes - 1);
    EXPECT_EQ(CountedSlider::s_nLive, 1);
    EXPECT_TRUE(::IsWindow(p1.GetSafeHwnd()));
}

TEST_F(ReleaseTest, AReleasedNodeWithASubtreeHandsTheSubtreeOverWhole)
{
    BuildTree();
    // Put B one level deeper: A.left = C, C.left = B; C then holds only B.
    CQVTPBarContainer* pC = static_cast<CQVTPBarContainer*>(RUNTIME_CLASS(CountedNode)->CreateObject());
    pC->SetManager(&manager);
    pA->SetContainer(pC, TRUE);
    pC->SetContainer(pB, TRUE);
    const int nNodes = CountedNode::s_nLive;
    pC->ReleaseIfEmpty();
    EXPECT_EQ(pA->GetLeftContainer(), pB);
    EXPECT_EQ(pB->GetParentContainer(), pA);
    CQVTPBarContainer::ReleasedContainers().RemoveAt(CQVTPBarContainer::ReleasedContainers().Find(pC));
    delete pC;
    // B and its slider survive C's deletion.
    EXPECT_EQ(CountedNode::s_nLive, nNodes - 1);
    EXPECT_EQ(CountedSlider::s_nLive, 2);
    EXPECT_EQ(manager.CountNodes(), 3);
}

TEST_F(ReleaseTest, ReferencedNodesAndNodesUnderTheRootStay)
{
    BuildTree();
    // A remembered place holds B: it stays while empty.
    pB->AddRef();
    pB->SetBar(NULL, TRUE);
    pB->SetBar(NULL, FALSE);
    pB->ReleaseIfEmpty();
    EXPECT_FALSE(pB->IsReleased());
    EXPECT_EQ(pA->GetLeftContainer(), pB);
    // The last reference going releases it.
    pB->Release();
    EXPECT_TRUE(pB->IsReleased());
    EXPECT_EQ(pA->GetLeftContainer(), (CQVTPBarContainer*)NULL);

    // A, directly under the root, is not unlinked.
    pA->SetBar(NULL, FALSE);
    pA->ReleaseIfEmpty();
    EXPECT_FALSE(pA->IsReleased());
    EXPECT_EQ(manager.GetRoot()->GetLeftContainer(), pA);
}

TEST(TreeLife, ADefaultSliderGoesWithItsLastPane)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    CountedSlider* pSlider = new CountedSlider;
    pSlider->Init(TRUE, &site);
    ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(100, 0, 104, 300), &site, 50));
    pSlider->SetAlignment(CBRS_ALIGN_LEFT);
    Pane pane;
    ASSERT_TRUE(pane.CreateIn(&site, 51, CRect(0, 0, 100, 300)));
    pSlider->AddControlBar(&pane);
    EXPECT_TRUE(pSlider->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pSlider->GetFirstBar(), &pane);
    pSlider->RemoveControlBar(&pane);
    EXPECT_EQ(CountedSlider::s_nLive, 0);
    site.DestroyWindow();
}

} // namespace

namespace {

using namespace panes_test;

TEST(DefaultSliderDrag, ALeftTreeGrowsUntilTheFreeAreaLessFourPixels)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400)));
    Pane pane(CSize(30, 30));
    ASSERT_TRUE(pane.CreateIn(pFrame, 61, CRect(0, 0, 200, 300)));
    CQVTPSlider* pSlider = new CQVTPSlider(TRUE, pFrame);
    ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(200, 0, 204, 300), pFrame, 60));
    pSlider->SetAlignment(CBRS_ALIGN_LEFT);
    pSlider->AddControlBar(&pane);
    // The free client area: x 204 .. 600 of the frame's client.
    pFrame->GetDockManager()->m_rectClientAreaBounds = CRect(204, 0, 600, 300);

    int nMin = 0, nMax = 0, nIndex = 0;
    pSlider->GetContainerManager()->GetTrackingLimits(pSlider, nMin, nMax, nIndex);
    // Right: up to the free area's right edge less 4 (and 1 more); left: the tree keeps its
    // minimum width on both sides (0 + 30 .. 200 - 30 shrunk: its left edge at 30).
    EXPECT_EQ(nMax, (600 - 4) - 204 - 1);
    EXPECT_EQ(nMin, 30 - 200 + 1);

    // A move of the default slider moves the tree's inner edge.
    HDWP hdwp = NULL;
    pSlider->GetContainerManager()->OnSliderMoved(pSlider, FALSE, 50, hdwp);
    EXPECT_EQ(pane.Place(), CRect(0, 0, 250, 300));
    // Not below the tree's minimum.
    pSlider->GetContainerManager()->OnSliderMoved(pSlider, FALSE, -500, hdwp);
    EXPECT_EQ(pane.Place(), CRect(0, 0, 30, 300));
    pSlider->DestroyWindow();
    pane.DestroyWindow();
    pFrame->DestroyWindow();
}

} // namespace
