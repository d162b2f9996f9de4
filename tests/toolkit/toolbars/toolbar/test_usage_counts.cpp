// Command usage counts: what is counted, the frequent share, the archive, and the
// rarely-used test of menu items.
#include <gtest/gtest.h>

#include <afxarch.h>
#include <afxfile.h>

#include <vector>

#include "QVTPCmdUsageCount.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"

namespace
{
// Checks which commands are counted, when a command's share makes it frequent, how counts are
// archived, and how the toolbar picks rarely used menu items from them. Even a local
// CCmdUsageCount depends on shared state: the basic commands, the customize flag and the options
// of SetOptions. The fixture therefore resets the statics before and after each test, and puts the
// flag and options back at the end.
struct UsageCounts : testing::Test
{
    void SetUp() override { CQVTPToolBar::Statics().Reset(); }
    void TearDown() override
    {
        CQVTPToolBar::s_bCustomizeMode = FALSE;
        CQVTPToolBar::Statics().Reset();
        // Start count 0 and 5 percent, which the share tests rely on without setting them first.
        CCmdUsageCount::SetOptions(0, 5);
    }
    static void Use(CCmdUsageCount& u, UINT cmd, int times)
    {
        for (int i = 0; i < times; i++)
            u.AddCommand(cmd);
    }
};
} // namespace

TEST_F(UsageCounts, CountsOnlyOrdinaryCommands)
{
    CCmdUsageCount u;
    CQVTPToolBar::Statics().BasicCommands.AddTail(500);
    CQVTPUserToolsManager tools(700, 701, 710);
    // Ranges are probed at their edges: 0xE110 and 0xE11F are refused here, while their neighbours
    // 0xE10F and 0xE120 are counted below.
    for (UINT cmd : {0u, 0xFFFFFFFFu, 500u, 0xE110u, 0xE11Fu, 0xE210u, 0xF000u, 0xF1EFu, 0xFF00u, 700u})
        u.AddCommand(cmd);
    EXPECT_EQ(u.GetTotal(), 0);
    for (UINT cmd : {0xE10Fu, 0xE120u, 0xF1F0u, 0xFEFFu, 701u, 100u})
        u.AddCommand(cmd);
    EXPECT_EQ(u.GetTotal(), 6);
    EXPECT_EQ(u.GetCount(0xF1F0), 1u);
    // Nothing while customizing.
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    u.AddCommand(100);
    EXPECT_EQ(u.GetCount(100), 1u);
    EXPECT_EQ(u.GetTotal(), 6);
}

TEST_F(UsageCounts, FrequentShare)
{
    CCmdUsageCount u;
    EXPECT_FALSE(u.IsFrequentlyUsed(1)); // no uses at all
    Use(u, 1, 2);
    Use(u, 2, 38);
    // 2 x 100 / 40 = 5, not above 5.
    EXPECT_FALSE(u.IsFrequentlyUsed(1));
    u.AddCommand(1);
    // 3 x 100 / 41 = 7.
    EXPECT_TRUE(u.IsFrequentlyUsed(1));
    EXPECT_FALSE(u.IsFrequentlyUsed(3));
    // A percent of 0: any use is frequent.
    ASSERT_TRUE(CCmdUsageCount::SetOptions(0, 0));
    // Command 3 now has 1 x 100 / 42 = 2, which is above 0; command 4 has no uses, and 0 is not
    // above 0.
    Use(u, 3, 1);
    EXPECT_TRUE(u.IsFrequentlyUsed(3));
    EXPECT_FALSE(u.IsFrequentlyUsed(4));
    // The start count gates the whole test.
    CCmdUsageCount::SetOptions(100, 5);
    // The total of 42 is below the start count of 100.
    EXPECT_FALSE(u.HasEnoughData());
    u.ClearCounts();
    EXPECT_EQ(u.GetTotal(), 0);
    EXPECT_EQ(u.GetCount(1), 0u);
}

TEST_F(UsageCounts, ArchiveReplacesTotalAndCounts)
{
    CCmdUsageCount u;
    Use(u, 0x101, 3);
    CMemFile file;
    {
        // The inner scope closes the archive, which flushes its buffer into the file before the
        // bytes are read.
        CArchive ar(&file, CArchive::store);
        u.Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    // Low byte first: the total 3 in four bytes, the number of entries 1 in two, then the id 0x101
    // and its count 3 in four each.
    EXPECT_EQ(bytes, (std::vector<BYTE>{3, 0, 0, 0, 1, 0, 0x01, 1, 0, 0, 3, 0, 0, 0}));

    CCmdUsageCount v;
    // Filled beforehand to show that loading replaces the old counts instead of adding to them.
    Use(v, 0x222, 9);
    {
        CMemFile in(bytes.data(), (UINT)bytes.size());
        CArchive ar(&in, CArchive::load);
        v.Serialize(ar);
    }
    EXPECT_EQ(v.GetTotal(), 3);
    EXPECT_EQ(v.GetCount(0x101), 3u);
    EXPECT_EQ(v.GetCount(0x222), 0u);

    // Cut short: an archive error, and the counts stay as they were.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
    // Only the last count is short by two bytes, so the total and the id can still be read before
    // the error.
    CMemFile in(cut.data(), (UINT)cut.size());
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(v.Serialize(ar), CArchiveException*);
    EXPECT_EQ(v.GetCount(0x101), 3u);
}

TEST_F(UsageCounts, RarelyUsedMenuItems)
{
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    Use(s.CommandUsage, 10, 1);
    Use(s.CommandUsage, 11, 39);
    // No basic commands: nothing is hidden.
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(10));
    s.BasicCommands.AddTail(99);
    // One use in 40 is 2 percent, not above 5; command 11 has 97 percent.
    EXPECT_TRUE(CQVTPToolBar::IsCommandRarelyUsed(10));
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(11));
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(99));    // basic
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(0xF100)); // standard
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(17021));  // the task pane's
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(0));
    s.RecentlyUsedMenus = FALSE;
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(10));
    s.RecentlyUsedMenus = TRUE;
    CQVTPToolBar::s_bCustomizeMode = TRUE;
    EXPECT_FALSE(CQVTPToolBar::IsCommandRarelyUsed(10));
    // Must be off again before the calls below, as nothing is counted while customizing.
    CQVTPToolBar::s_bCustomizeMode = FALSE;
    // The toolbar's own count goes through the same rules.
    CQVTPToolBar::AddCommandUsage(10);
    CQVTPToolBar::AddCommandUsage(0xE110);
    // One use from the start of the test and one from AddCommandUsage.
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(10), 2u);
    EXPECT_EQ(CQVTPToolBar::GetCommandUsage(0xE110), 0u);
}
