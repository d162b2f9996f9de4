// The command manager: one image per command, menu image choices, and the two archives in
// the settings store.
#include <gtest/gtest.h>

#include <vector>

#include "QVTPCommandManager.h"

namespace
{
const TCHAR kPath[] = _T("Software\\VornaToolbarsTest\\");
const TCHAR kKey[] = _T("Software\\VornaToolbarsTest\\QVTCommandManager");

struct CommandManager : testing::Test
{
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
        m.ClearAllCmdImages();
    }
    void TearDown() override
    {
        m.ClearAllCmdImages();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VornaToolbarsTest");
    }
    static std::vector<BYTE> Value(LPCTSTR name)
    {
        BYTE buf[256];
        DWORD cb = sizeof(buf);
        if (::RegGetValue(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_BINARY, NULL, buf, &cb) != ERROR_SUCCESS)
            return {};
        return std::vector<BYTE>(buf, buf + cb);
    }
    static void Put(LPCTSTR name, std::vector<BYTE> bytes)
    {
        ASSERT_EQ(::RegSetKeyValue(HKEY_CURRENT_USER, kKey, name, REG_BINARY, bytes.data(), (DWORD)bytes.size()),
                  ERROR_SUCCESS);
    }
    CQVTPCommandManager& m = *CQVTPCommandManager::GetInstance();
};
} // namespace

TEST_F(CommandManager, ACommandKeepsTheImageRecordedFirst)
{
    m.SetCmdImage(100, 7, TRUE);
    m.SetCmdImage(100, 5, FALSE); // refused: 100 has a user image
    EXPECT_EQ(m.GetCmdImage(100, TRUE), 7);
    EXPECT_EQ(m.GetCmdImage(100, FALSE), -1);
    m.SetCmdImage(101, 3, FALSE);
    m.SetCmdImage(101, 9, TRUE); // refused: 101 has a standard image
    EXPECT_EQ(m.GetCmdImage(101, FALSE), 3);
    EXPECT_EQ(m.GetCmdImage(101, TRUE), -1);
    m.SetCmdImage(101, 4, FALSE); // the same kind is replaced
    EXPECT_EQ(CQVTPCommandManager::GetCmdImageStatic(101, FALSE), 4);
    // Ids 0 and -1 are no commands.
    m.SetCmdImage(0, 1, FALSE);
    m.SetCmdImage((UINT)-1, 1, TRUE);
    EXPECT_EQ(m.GetCmdImage(0, FALSE), -1);
    EXPECT_EQ(m.GetCmdImage((UINT)-1, TRUE), -1);
    // Clearing forgets only the user image.
    m.ClearCmdImage(100);
    m.ClearCmdImage(101);
    EXPECT_EQ(m.GetCmdImage(100, TRUE), -1);
    EXPECT_EQ(m.GetCmdImage(101, FALSE), 4);
}

TEST_F(CommandManager, MenuImagesOnAndOff)
{
    m.EnableMenuItemImage(200, FALSE, 3);
    m.EnableMenuItemImage(200, FALSE, 3);
    EXPECT_TRUE(m.IsMenuItemWithoutImage(200));
    m.EnableMenuItemImage(200, TRUE, 6);
    EXPECT_FALSE(m.IsMenuItemWithoutImage(200)); // listed once: one removal is enough
    EXPECT_EQ(m.GetMenuUserImage(200), 6);
    m.EnableMenuItemImage(200, TRUE, -1);
    EXPECT_EQ(m.GetMenuUserImage(200), -1);
    m.EnableMenuItemImage(201, TRUE, 2);
    m.EnableMenuItemImage(201, FALSE);
    EXPECT_EQ(m.GetMenuUserImage(201), -1);
    EXPECT_TRUE(m.IsMenuItemWithoutImage(201));
}

TEST_F(CommandManager, SavesTwoArchivesAndReadsThemBack)
{
    m.EnableMenuItemImage(200, FALSE);
    m.EnableMenuItemImage(300, FALSE);
    m.EnableMenuItemImage(400, TRUE, 5);
    ASSERT_TRUE(m.SaveState(kPath));
    // Compact count, then each id as 32 bits; the map: count, then id and index.
    EXPECT_EQ(Value(_T("CommandsWithoutImages")),
              (std::vector<BYTE>{2, 0, 0xC8, 0, 0, 0, 0x2C, 1, 0, 0}));
    EXPECT_EQ(Value(_T("MenuUserImages")), (std::vector<BYTE>{1, 0, 0x90, 1, 0, 0, 5, 0, 0, 0}));

    m.ClearAllCmdImages();
    m.EnableMenuItemImage(999, FALSE);
    ASSERT_TRUE(m.LoadState(kPath));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(200));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(300));
    EXPECT_FALSE(m.IsMenuItemWithoutImage(999));
    EXPECT_EQ(m.GetMenuUserImage(400), 5);
}

TEST_F(CommandManager, MissingOrDamagedValues)
{
    // No key: nothing changes.
    m.EnableMenuItemImage(999, FALSE);
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(999));

    // The list but no map: the list is replaced, the answer is FALSE.
    Put(_T("CommandsWithoutImages"), {1, 0, 0x0A, 0, 0, 0});
    m.EnableMenuItemImage(50, TRUE, 8);
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(10));
    EXPECT_FALSE(m.IsMenuItemWithoutImage(999));
    EXPECT_EQ(m.GetMenuUserImage(50), 8);

    // A count larger than the bytes: FALSE, and nothing of it is taken.
    Put(_T("CommandsWithoutImages"), {3, 0, 0x0B, 0, 0, 0});
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_FALSE(m.IsMenuItemWithoutImage(11));

    // A truncated map keeps the old map.
    Put(_T("CommandsWithoutImages"), {0, 0});
    Put(_T("MenuUserImages"), {2, 0, 0x0C, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_EQ(m.GetMenuUserImage(12), -1);
    EXPECT_EQ(m.GetMenuUserImage(50), 8);
}
