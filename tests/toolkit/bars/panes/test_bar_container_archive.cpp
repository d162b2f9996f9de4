// The container tree's archive: golden bytes of a small tree, loading it back against the
// frame's panes, inline tabbed panes, and archives that must be refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPTabbedControlBar.h"
#include "panes_tree_support.h"

namespace {

using namespace panes_test;

// A tabbed pane as the archive sees it: a tab list and a serializable object.
class ArchivedTabbed : public CQVTPBaseTabbedBar
{
    DECLARE_SERIAL(ArchivedTabbed)
public:
    ArchivedTabbed() { ++s_nLive; }
    ~ArchivedTabbed() override
    {
        DestroyWindow();
        --s_nLive;
    }
    int GetTabsNum() const override { return static_cast<int>(m_tabIds.size()); }
    void SerializeOnStore(CArchive& ar) override
    {
        ar << static_cast<int>(m_tabIds.size());
        for (int id : m_tabIds)
            ar << id;
    }
    std::vector<int> m_tabIds;
    static int s_nLive;
};
IMPLEMENT_SERIAL(ArchivedTabbed, CQVTPBaseTabbedBar, 1)
int ArchivedTabbed::s_nLive = 0;

// Left pane 101, right pane 102, inner slider 1 at x = 120 (site client coordinates).
const int kSliderRecord[] = {0, 1, 1, -1, 120, 0, 124, 100, 1, 2, 4, 0, 0, 0};

std::vector<BYTE> SmallTreeBytes()
{
    std::vector<BYTE> bytes;
    Put(bytes, {101, 102, 1});
    for (int v : kSliderRecord)
        Put(bytes, {v});
    Put(bytes, {0, 0});       // no sub-containers
    Put(bytes, {2, 101, 102}); // the bars list
    return bytes;
}

TEST(TreeArchive, SmallTreeStoresGoldenBytes)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    {
        CQVTPBarContainerManager manager;
        manager.Create(&site, NULL);
        Pane left, right;
        ASSERT_TRUE(left.CreateIn(&site, 101, CRect(0, 0, 120, 100)));
        ASSERT_TRUE(right.CreateIn(&site, 102, CRect(124, 0, 400, 100)));
        CQVTPSlider* pSlider = manager.CreateSlider(CRect(120, 0, 124, 100), CQVTPSlider::StyleVertical, 1);
        ASSERT_NE(pSlider, (CQVTPSlider*)NULL);
        manager.GetRoot()->SetBar(&left, TRUE);
        manager.GetRoot()->SetBar(&right, FALSE);
        manager.GetRoot()->SetSlider(pSlider);
        manager.m_lstBars.AddTail(&left);
        manager.m_lstBars.AddTail(&right);
        EXPECT_EQ(Store([&](CArchive& ar) { manager.Serialize(ar); }), SmallTreeBytes());
    }
    site.DestroyWindow();
}

// A tree deeper than a load accepts is refused by the save (the load would refuse it); one
// at the limit is stored and loads back. The deepest node holds two panes: a node left with
// one pane is folded into its parent before the save, which would make the chain shorter.
TEST(TreeArchive, ATreeTooDeepToLoadIsNotStored)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    {
        std::vector<std::unique_ptr<Pane>> panes;
        auto addPane = [&]() -> Pane* {
            panes.emplace_back(new Pane);
            return panes.back()->CreateIn(&site, 200 + static_cast<UINT>(panes.size()), CRect(0, 0, 50, 50))
                       ? panes.back().get()
                       : NULL;
        };
        for (int nDepth : {int(CQVTPBarContainer::MaxArchiveDepth), CQVTPBarContainer::MaxArchiveDepth + 1})
        {
            CQVTPBarContainerManager manager;
            manager.Create(&site, NULL);
            // A chain: each node holds a pane and the next node on its right; the last node
            // holds two panes.
            CQVTPBarContainer* pNode = manager.GetRoot();
            for (int i = 0; i < nDepth; ++i)
            {
                Pane* pPane = addPane();
                ASSERT_NE(pPane, (Pane*)NULL);
                pNode->SetBar(pPane, TRUE);
                CQVTPBarContainer* pChild = new CQVTPBarContainer(&manager);
                pChild->m_pParentContainer = pNode;
                pNode->m_pRightContainer = pChild;
                pNode = pChild;
            }
            Pane* pLeft = addPane();
            Pane* pRight = addPane();
            ASSERT_TRUE(pLeft != NULL && pRight != NULL);
            pNode->SetBar(pLeft, TRUE);
            pNode->SetBar(pRight, FALSE);
            std::vector<BYTE> bytes;
            int nCause = -1;
            try
            {
                bytes = Store([&](CArchive& ar) { manager.Serialize(ar); });
            }
            catch (CArchiveException* e)
            {
                nCause = e->m_cause;
                e->Delete();
            }
            const BOOL bTooDeep = nDepth > CQVTPBarContainer::MaxArchiveDepth;
            EXPECT_EQ(nCause, bTooDeep ? int(CArchiveException::genericException) : -1) << "depth " << nDepth;
            if (bTooDeep)
                continue;
            // Per node: two bar ids, a slider id of 0 and the two sub-node flags; then an empty
            // bars list.
            EXPECT_EQ(bytes.size(), static_cast<size_t>((nDepth + 1) * 5 * 4 + 4)) << "depth " << nDepth;
            CQVTPBarContainerManager loader;
            loader.Create(&site, NULL);
            EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loader.GetRoot()->Serialize(ar); }), -1) << "depth " << nDepth;
        }
    }
    site.DestroyWindow();
}

// A toolkit frame listing panes 101 and 102, and a default slider docked left whose
// manager loads the archives.
class TreeLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPBarContainerManager::NextSliderId = 1;
        pFrame = new CQVTPFrameWnd;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Panes"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(left.CreateIn(pFrame, 101, CRect(0, 0, 120, 100)));
        ASSERT_TRUE(right.CreateIn(pFrame, 102, CRect(124, 0, 400, 100)));
        pFrame->GetDockManager()->AddControlBar(&left);
        pFrame->GetDockManager()->AddControlBar(&right);
        pSlider = new CQVTPSlider(TRUE, pFrame);
        ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(400, 0, 404, 100), pFrame, 90));
        pManager = pSlider->GetContainerManager();
        ASSERT_NE(pManager, (CQVTPBarContainerManager*)NULL);
    }
    void TearDown() override
    {
        pFrame->GetDockManager()->RemoveControlBar(&left);
        pFrame->GetDockManager()->RemoveControlBar(&right);
        left.DestroyWindow();
        right.DestroyWindow();
        pFrame->DestroyWindow();
    }
    int LoadInto(const std::vector<BYTE>& bytes)
    {
        return Load(bytes, [&](CArchive& ar) { pManager->Serialize(ar); });
    }
    CQVTPFrameWnd* pFrame = NULL;
    Pane left, right;
    CQVTPSlider* pSlider = NULL;
    CQVTPBarContainerManager* pManager = NULL;
};

TEST_F(TreeLoad, SmallTreeComesBackWithItsPanesAndSlider)
{
    ASSERT_EQ(LoadInto(SmallTreeBytes()), -1);
    ASSERT_EQ(pManager->GetBars().GetCount(), 2);
    EXPECT_EQ(pManager->GetBars().GetHead(), static_cast<CObject*>(&left));
    EXPECT_EQ(pManager->GetBars().GetTail(), static_cast<CObject*>(&right));
    CQVTPBarContainer* pRoot = pManager->GetRoot();
    EXPECT_EQ(pRoot->GetLeftBar(), &left);
    EXPECT_EQ(pRoot->GetRightBar(), &right);
    ASSERT_NE(pRoot->GetSlider(), (CQVTPSlider*)NULL);
    EXPECT_EQ(pRoot->GetSlider()->GetDlgCtrlID(), 1);
    EXPECT_EQ(WindowPlace(pRoot->GetSlider()), CRect(120, 0, 124, 100));
    EXPECT_EQ(pManager->GetSliders().GetCount(), 1);
}

TEST_F(TreeLoad, InlineTabbedPaneComesBackByItsTabIdsAsAChildBar)
{
    // Left: an inline tabbed pane holding tab 305, stored with a popup style; right: pane 102.
    ArchivedTabbed stored;
    stored.m_tabIds = {305};
    std::vector<BYTE> bytes = Store([&](CArchive& ar) {
        ar << -1;
        stored.SerializeOnStore(ar);
        ar.WriteObject(&stored);
        ar << static_cast<int>(WS_POPUP | WS_VISIBLE | WS_CAPTION);
        ar << 102 << 0 << 0 << 0;
        // Entries: the tabbed pane by its first tab, an unknown tab id, pane 102.
        ar << 3 << -1 << 305 << -1 << 999 << 102;
    });
    const int nLiveBefore = ArchivedTabbed::s_nLive;
    ASSERT_EQ(LoadInto(bytes), -1);
    CQVTPBarContainer* pRoot = pManager->GetRoot();
    ArchivedTabbed* pTabbed = dynamic_cast<ArchivedTabbed*>(pRoot->GetLeftBar());
    ASSERT_NE(pTabbed, (ArchivedTabbed*)NULL);
    EXPECT_EQ(ArchivedTabbed::s_nLive, nLiveBefore + 1);
    ASSERT_NE(pTabbed->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(pTabbed->GetStyle() & (WS_POPUP | WS_CAPTION), 0u);
    EXPECT_TRUE(pTabbed->GetStyle() & WS_CHILD);
    EXPECT_EQ(pTabbed->GetParent(), pFrame);
    EXPECT_EQ(pRoot->FindBarById(305), pTabbed);
    ASSERT_EQ(pManager->GetBars().GetCount(), 2);
    EXPECT_EQ(pManager->GetBars().GetHead(), static_cast<CObject*>(pTabbed));
    EXPECT_EQ(pManager->GetBars().GetTail(), static_cast<CObject*>(&right));
    // A pane the loader made frees itself with its window, whatever its archive said.
    pTabbed->DestroyWindow();
    EXPECT_EQ(ArchivedTabbed::s_nLive, nLiveBefore);
}

TEST_F(TreeLoad, RefusesBadArchivesAndStaysWhole)
{
    auto nested = [](int nDepth) {
        std::vector<BYTE> bytes;
        for (int i = 0; i < nDepth; ++i)
            Put(bytes, {0, 0, 0, 1});
        Put(bytes, {0, 0, 0, 0, 0});
        for (int i = 0; i < nDepth; ++i)
            Put(bytes, {0});
        Put(bytes, {0});
        return bytes;
    };
    std::vector<BYTE> shortRect;
    Put(shortRect, {101, 102, 1, 0, 1, 1, -1, 120, 0});
    std::vector<BYTE> badStyle;
    Put(badStyle, {101, 102, 1, 0, 1, 1, -1, 120, 0, 124, 100, 1, 3, 4, 0, 0, 0, 0, 0, 0});
    CStringList notAPane;
    notAPane.AddTail(_T("x"));
    const std::vector<BYTE> wrongClass = Store([&](CArchive& ar) {
        ar << -1 << 1 << 305;
        ar.WriteObject(&notAPane);
        ar << 0 << 0 << 0 << 0 << 0 << 0;
    });
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    } cases[] = {
        {"rectangle cut short", shortRect, CArchiveException::endOfFile},
        {"bad slider style", badStyle, CArchiveException::genericException},
        {"nesting too deep", nested(CQVTPBarContainer::MaxArchiveDepth + 1), CArchiveException::genericException},
        {"not a tabbed pane", wrongClass, CArchiveException::badClass},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LoadInto(c.bytes), c.cause) << c.what;
        // Nothing half-read is listed.
        EXPECT_EQ(pManager->GetSliders().GetCount(), 0) << c.what;
        EXPECT_EQ(pManager->GetBars().GetCount(), 0) << c.what;
    }
    // Nesting up to the limit is fine.
    pSlider->DestroyWindow();
    pSlider = new CQVTPSlider(TRUE, pFrame);
    ASSERT_TRUE(pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(400, 0, 404, 100), pFrame, 90));
    pManager = pSlider->GetContainerManager();
    EXPECT_EQ(LoadInto(nested(CQVTPBarContainer::MaxArchiveDepth)), -1);
    EXPECT_EQ(pManager->CountNodes(), CQVTPBarContainer::MaxArchiveDepth + 1);
}

TEST_F(TreeLoad, APaneListedTwiceIsListedOnce)
{
    std::vector<BYTE> bytes;
    Put(bytes, {101, 0, 0, 0, 0});
    Put(bytes, {3, 101, 101, 102});
    ASSERT_EQ(LoadInto(bytes), -1);
    ASSERT_EQ(pManager->GetBars().GetCount(), 2);
    EXPECT_EQ(pManager->GetBars().GetHead(), static_cast<CObject*>(&left));
    EXPECT_EQ(pManager->GetRoot()->GetLeftBar(), &left);
}

TEST(TreeArchiveNoFrame, LoadingWithoutADockManagerIsRefused)
{
    CWnd site;
    ASSERT_TRUE(CreateSite(site));
    {
        CQVTPBarContainerManager manager;
        manager.Create(&site, NULL);
        std::vector<BYTE> bytes;
        Put(bytes, {0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { manager.Serialize(ar); }), CArchiveException::genericException);
    }
    site.DestroyWindow();
}

} // namespace
