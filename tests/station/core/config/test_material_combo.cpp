// The dialogs' material list and item-data selection, on a real combo box.
#include "config/ConfigCombo.h"
#include "fixture_database.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts with a cleared fixture database and an empty drop-down list, then calls the
// functions under test on m_combo and reads text, item data and selection back from the control
// itself.
class MaterialComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FixtureDatabase::Get().IsOpen());
        FixtureDatabase::Get().Clear();
        // A box that keeps the order it is given, as in the dialogs.
        HWND box = CreateWindowExW(0, L"COMBOBOX", L"", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 200, 200,
                                   NULL, NULL, GetModuleHandleW(NULL), NULL);
        ASSERT_NE(box, (HWND)NULL);
        ASSERT_TRUE(m_combo.Attach(box));
    }
    void TearDown() override
    {
        // Detach comes first so that m_combo no longer holds the handle when the window is
        // destroyed. It returns NULL if SetUp stopped before attaching, and then there is nothing
        // to destroy.
        if (HWND box = m_combo.Detach())
            DestroyWindow(box);
    }
    CString Text(int index)
    {
        CString text;
        m_combo.GetLBText(index, text);
        return text;
    }
    CComboBox m_combo;
};

TEST_F(MaterialComboTest, EmptyTableGivesTheStandardMaterialSelected)
{
    FillMaterialCombo(m_combo);
    ASSERT_EQ(m_combo.GetCount(), 1);
    EXPECT_EQ(Text(0), CString(L"标准"));
    // Item data is an unsigned, pointer-sized value, so the cast to int is needed to compare it
    // with -1.
    EXPECT_EQ(static_cast<int>(m_combo.GetItemData(0)), -1);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
}

TEST_F(MaterialComboTest, MaterialsInTableOrderThenTheStandardOne)
{
    // The rows go in as 7 then 3 but are expected as 3 then 7, so the list must not follow the
    // order of insertion.
    FixtureDatabase::Get().Exec("insert into vrx_material (cm_id, cm_code, cm_name) values "
                                "(7, 'SUS304', 'steel'), (3, 'AL5', 'alu')");
    FillMaterialCombo(m_combo);
    ASSERT_EQ(m_combo.GetCount(), 3);
    const struct
    {
        const wchar_t* text;
        int data;
    } expected[] = {{L"AL5", 3}, {L"SUS304", 7}, {L"标准", -1}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Text(i), CString(expected[i].text)) << i;
        EXPECT_EQ(static_cast<int>(m_combo.GetItemData(i)), expected[i].data) << i;
    }
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    SelectComboItemByData(m_combo, -1);
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    // No item carries 99, so index 2 from the previous call must survive.
    SelectComboItemByData(m_combo, 99);
    EXPECT_EQ(m_combo.GetCurSel(), 2) << "no match keeps the selection";
}
}
