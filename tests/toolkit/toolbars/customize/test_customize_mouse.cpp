// The mouse manager: view kinds, double-click bindings and their stored form.
#include "QVTPMouseManager.h"
#include "QVTPRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
const TCHAR kPath[] = _T("Software\\VornaCustomizeTest\\Mouse\\");

std::vector<BYTE> StoredBytes()
{
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(kPath))
        return {};
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    std::vector<BYTE> v;
    if (reg.ReadBinary(_T("Mouse"), &pData, &nBytes))
        v.assign(pData, pData + nBytes);
    delete[] pData;
    return v;
}

void Store(const std::vector<BYTE>& bytes)
{
    CQVTPRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(kPath));
    ASSERT_TRUE(reg.WriteBinary(_T("Mouse"), bytes.data(), (UINT)bytes.size()));
}

class MouseManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CQVTPRegistry reg(FALSE, FALSE);
        reg.DeleteKey(kPath);
    }
};
} // namespace

TEST_F(MouseManagerTest, ViewsAndBindings)
{
    CQVTPMouseManager m;
    EXPECT_EQ(g_pQVTPMouseManager, &m);
    m.AddView(7, _T("Strip profile"), 300);
    m.AddView(9, _T("Gauge"));
    EXPECT_EQ(m.FindViewId(_T("Strip profile")), 7);
    EXPECT_EQ(m.FindViewId(_T("Gauge")), 9);
    EXPECT_EQ(m.FindViewId(_T("Unknown")), -1);
    EXPECT_EQ(m.GetViewIcon(7), 300u);
    EXPECT_EQ(m.GetViewIcon(9), 0u);

    CStringList names;
    names.AddTail(_T("stale"));
    m.ListViewNames(names);
    std::set<CString> got;
    for (POSITION pos = names.GetHeadPosition(); pos != NULL;)
        got.insert(names.GetNext(pos));
    EXPECT_EQ(got, (std::set<CString>{_T("Strip profile"), _T("Gauge")}));

    EXPECT_EQ(m.GetDoubleClickCommand(7), 0u);
    m.SetDoubleClickCommand(7, 32771);
    EXPECT_EQ(m.GetDoubleClickCommand(7), 32771u);
    // Command 0 removes the binding.
    m.SetDoubleClickCommand(7, 0);
    EXPECT_EQ(m.GetDoubleClickCommand(7), 0u);
}

TEST_F(MouseManagerTest, OnlyBindingsAreStoredAsCountAndPairs)
{
    struct Case
    {
        std::vector<std::pair<int, UINT>> bindings;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        // No binding: the single int 0.
        {{}, {0, 0, 0, 0}},
        // View 7 -> command 300 (0x12C), also for a view that was never registered.
        {{{7, 300}}, {1, 0, 0, 0, 7, 0, 0, 0, 0x2C, 1, 0, 0}},
        // A binding set and removed again writes one entry less.
        {{{5, 0x8001}, {6, 44}, {6, 0}}, {1, 0, 0, 0, 5, 0, 0, 0, 1, 0x80, 0, 0}},
    };
    for (const Case& c : cases)
    {
        CQVTPMouseManager m;
        for (auto& b : c.bindings)
            m.SetDoubleClickCommand(b.first, b.second);
        ASSERT_TRUE(m.SaveState(kPath));
        EXPECT_EQ(StoredBytes(), c.bytes);
    }

    // Read back into a manager that knows no views.
    CQVTPMouseManager m;
    m.SetDoubleClickCommand(3, 99);
    ASSERT_TRUE(m.LoadState(kPath));
    EXPECT_EQ(m.GetDoubleClickCommand(5), 0x8001u);
    EXPECT_EQ(m.GetDoubleClickCommand(3), 0u);
}

TEST_F(MouseManagerTest, LoadingKeepsTheBindingsWhenTheValueIsMissingOrDamaged)
{
    CQVTPMouseManager m;
    m.SetDoubleClickCommand(1, 100);
    m.SetDoubleClickCommand(2, 200);

    // No value: FALSE, nothing changes.
    EXPECT_FALSE(m.LoadState(_T("Software\\VornaCustomizeTest\\Nothing\\")));
    EXPECT_EQ(m.GetDoubleClickCommand(1), 100u);

    // Two bindings announced, one and a half stored: the archive ends early. The first pair
    // was readable, yet the old bindings stay whole and none of the new ones appears.
    Store({2, 0, 0, 0, 1, 0, 0, 0, 11, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_FALSE(m.LoadState(kPath));
    EXPECT_EQ(m.GetDoubleClickCommand(1), 100u);
    EXPECT_EQ(m.GetDoubleClickCommand(2), 200u);

    // A count of 0 or less loads nothing and empties the bindings.
    Store({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(m.LoadState(kPath));
    EXPECT_EQ(m.GetDoubleClickCommand(1), 0u);
    EXPECT_EQ(m.GetDoubleClickCommand(2), 0u);
}
