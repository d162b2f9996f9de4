// The material list editor and the per-channel material choice against the table.
#include "dialog_support.h"

#include "config/Config.h"
#include "materials/DlgMaterial.h"
#include "materials/MaterialDialogsRes.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts with two materials that get the ids 1 and 2, and opens its own dialog over
// them. The tests compare the dialog's list, the table and, for the choice by channel, the
// configuration.
class MaterialDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::Get().Clear();
        TestDatabase::Get().Exec("insert into vrx_material (cm_name, cm_code) values ('钢', 'Q235'), ('铝', 'AL')");
    }

    // The list's rows as "name|code|id" lines.
    static CString Rows(CListCtrl& list)
    {
        CString rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
        {
            // The item data holds the material's cm_id, so the text shows whether each row still
            // belongs to its record.
            CString row;
            row.Format(L"%s|%s|%d;", list.GetItemText(i, 0).GetString(), list.GetItemText(i, 1).GetString(),
                       static_cast<int>(list.GetItemData(i)));
            rows += row;
        }
        return rows;
    }
};
} // namespace

TEST_F(MaterialDialogs, ListEditorAddsRefusesDuplicatesAndDeletes)
{
    CDlgMaterialSet dialog;
    ASSERT_TRUE(dialog.Create(IDD_MATERIAL_SET, NULL));
    EXPECT_EQ(L"钢|Q235|1;铝|AL|2;", Rows(dialog.m_list));
    EXPECT_EQ(LVS_EX_FULLROWSELECT, dialog.m_list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);

    // A material is refused when either its name or its code is already there; the second and
    // third entries repeat just one of the two.
    const struct
    {
        const wchar_t* name;
        const wchar_t* code;
        const wchar_t* message;
    } adds[] = {
        {L"铜", L"CU", L"添加材料成功！"},
        {L"钢", L"NEW", L"已存在相同材料！"},  // same name
        {L"新", L"al", L"已存在相同材料！"},   // same code (codes compare without case)
        // Typed apostrophes stay part of the text: stored as typed, never run.
        {L"O'Brien' or 1=1 --", L"X' or '1'='1", L"添加材料成功！"},
    };
    for (const auto& add : adds)
    {
        MessageBoxes boxes;
        dialog.SetDlgItemText(IDC_MATERIAL_SET_NAME, add.name);
        dialog.SetDlgItemText(IDC_MATERIAL_SET_CODE, add.code);
        Click(dialog, IDC_MATERIAL_SET_ADD);
        EXPECT_EQ(std::vector<CString>{add.message}, boxes.texts) << CStringA(add.name).GetString();
    }
    // The refused entries use up no id: the two accepted ones get 3 and 4.
    EXPECT_EQ(L"钢|Q235|1;铝|AL|2;铜|CU|3;O'Brien' or 1=1 --|X' or '1'='1|4;", Rows(dialog.m_list));
    EXPECT_EQ(4, TestDatabase::Get().Count("vrx_material"));
    // Read back from the table as well, since the list alone would not show what was stored.
    EXPECT_EQ("O'Brien' or 1=1 --",
              TestDatabase::Get().Scalar("select cm_name from vrx_material where cm_id = 4"));
    EXPECT_EQ("X' or '1'='1", TestDatabase::Get().Scalar("select cm_code from vrx_material where cm_id = 4"));
    {
        // The injected code matches only itself.
        MessageBoxes boxes;
        dialog.SetDlgItemText(IDC_MATERIAL_SET_NAME, L"另一个");
        dialog.SetDlgItemText(IDC_MATERIAL_SET_CODE, L"X' or '1'='1");
        Click(dialog, IDC_MATERIAL_SET_ADD);
        EXPECT_EQ(std::vector<CString>{L"已存在相同材料！"}, boxes.texts);
    }

    {
        // No row is selected yet, so deleting only asks for a selection and removes nothing.
        MessageBoxes boxes;
        Click(dialog, IDC_MATERIAL_SET_DELETE);
        EXPECT_EQ(std::vector<CString>{L"请在列表中选择一条记录"}, boxes.texts);
        EXPECT_EQ(4, TestDatabase::Get().Count("vrx_material"));
    }
    {
        MessageBoxes boxes;
        // Selects list row 1, which is the material with id 2. The record is found by its id, not
        // by its position in the list.
        dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Click(dialog, IDC_MATERIAL_SET_DELETE);
        EXPECT_EQ(std::vector<CString>{L"删除成功！"}, boxes.texts);
    }
    // The remaining rows keep their ids; the gap at 2 is not closed.
    EXPECT_EQ(L"钢|Q235|1;铜|CU|3;O'Brien' or 1=1 --|X' or '1'='1|4;", Rows(dialog.m_list));
    EXPECT_EQ(0, TestDatabase::Get().Count("vrx_material", "cm_id = 2"));
    EXPECT_EQ(3, TestDatabase::Get().Count("vrx_material"));
    dialog.DestroyWindow();
}

TEST_F(MaterialDialogs, NamesAndCodesLongerThan20CharactersAreRefused)
{
    CDlgMaterialSet dialog;
    ASSERT_TRUE(dialog.Create(IDD_MATERIAL_SET, NULL));
    MessageBoxes boxes;
    // The field takes no more than 20 characters by typing; a longer text put in
    // any other way is refused and nothing is added.
    dialog.GetDlgItem(IDC_MATERIAL_SET_NAME)->SendMessage(EM_LIMITTEXT, 0, 0);
    // 21 characters, one more than allowed.
    dialog.SetDlgItemText(IDC_MATERIAL_SET_NAME, L"123456789012345678901");
    // The code is short and new, so the name is the only reason to refuse.
    dialog.SetDlgItemText(IDC_MATERIAL_SET_CODE, L"LONG");
    Click(dialog, IDC_MATERIAL_SET_ADD);
    EXPECT_EQ(std::vector<CString>{L"请输入不超过 20 个字符。"}, boxes.texts);
    // Only the two materials from SetUp are there.
    EXPECT_EQ(2, TestDatabase::Get().Count("vrx_material"));
    dialog.DestroyWindow();
}

TEST_F(MaterialDialogs, ChannelChoiceOffersEveryMaterialAndTheStandard)
{
    CConfig::GetInstance()->m_channels[3].m_nMaterialId = -1;
    // The standard material comes last, at index 2 after the two from the table, and has the id
    // -1. The round ends with id 1, which the cancel check below relies on.
    const struct
    {
        int pick;
        const wchar_t* code;
        int id;
    } picks[] = {{1, L"AL", 2}, {2, L"标准", -1}, {0, L"Q235", 1}};
    for (const auto& pick : picks)
    {
        CDlgSetMaterial dialog;
        dialog.m_nChannel = 3;
        ASSERT_TRUE(dialog.Create(IDD_MATERIAL_CHOICE, NULL));
        ASSERT_EQ(3, dialog.m_cbMaterial.GetCount());
        // The list opens on its first item whatever the channel uses: the second pass starts with
        // material 2 configured and still shows item 0.
        EXPECT_EQ(0, dialog.m_cbMaterial.GetCurSel());
        EXPECT_EQ(L"", dialog.m_strMaterial);
        dialog.m_cbMaterial.SetCurSel(pick.pick);
        dialog.SendMessage(WM_COMMAND, IDOK);
        // OK gives the caller the code for display and writes the id straight into the channel's
        // configuration.
        EXPECT_EQ(pick.code, dialog.m_strMaterial);
        EXPECT_EQ(pick.id, CConfig::GetInstance()->m_channels[3].m_nMaterialId);
        dialog.DestroyWindow();
    }
    // Cancel leaves the channel's material alone.
    CDlgSetMaterial dialog;
    dialog.m_nChannel = 3;
    ASSERT_TRUE(dialog.Create(IDD_MATERIAL_CHOICE, NULL));
    dialog.m_cbMaterial.SetCurSel(1);
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    // AL with id 2 was selected, but the channel keeps the 1 from the last confirmed pick.
    EXPECT_EQ(1, CConfig::GetInstance()->m_channels[3].m_nMaterialId);
    // The code stays empty too, so the caller gets no text from a cancelled choice.
    EXPECT_EQ(L"", dialog.m_strMaterial);
    dialog.DestroyWindow();
}
