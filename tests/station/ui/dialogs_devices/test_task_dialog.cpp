// The task dialog, driven hidden.
#include "dialog_test_support.h"

#include "tasks/DlgTask.h"
#include "tasks/TaskIds.h"

namespace
{
// Created modeless, so the test keeps control and sends the clicks itself. The choices and the
// list are filled during creation, so the seeding has to come first.
class HiddenTask : public CDlgTask
{
public:
    HiddenTask() { EXPECT_TRUE(Create(IDD_TASK, nullptr)); }
    ~HiddenTask() override
    {
        // The handle is null if creation failed; otherwise the window goes while the overrides of
        // the derived class can still be reached.
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
    }
};

class TaskDialogTest : public DialogTest
{
protected:
    // The probes, operators and materials that tasks refer to by id. The ids have gaps and differ
    // from the positions in the combo boxes, so storing a position in place of an id shows up.
    void SeedPartners()
    {
        Db().Exec("insert into vrx_probe (cp_id, cp_name, cp_type) values (3, 'gamma 1', 0), (5, 'xray 2', 1);"
                  "insert into vrx_user (cu_id, cu_name, cu_pwd) values (2, 'op', 'x'), (7, '张三', 'y');"
                  "insert into vrx_material (cm_id, cm_code, cm_name) values (11, 'Q235', '钢'), (12, 'AL', '铝');");
    }
    // Tasks 20 and 21 are complete and should be listed. A material id of -1 matches no material
    // row and is shown as 标准; task 21 has a null serial number to show as an empty field.
    void SeedTasks()
    {
        // Task 30 names a probe that is gone, task 31 an operator that is gone.
        Db().Exec("insert into vrx_task (ct_id, ct_status, ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_dest_length,"
                  " ct_length_threshold, ct_sn, ct_offset_min, ct_offset_max, ct_dream_distance) values"
                  " (20, 0, 0, 3, 2, -1, 2.5, 0.05, 'A-1', -0.02, 0.03, 2.4),"
                  " (21, 2, 5, 5, 7, 12, 1.25, 0.1, null, -0.1, 0.1, 1.2),"
                  " (30, 1, 1, 99, 2, -1, 0, 0, null, 0, 0, 0),"
                  " (31, 1, 2, 3, 98, -1, 0, 0, null, 0, 0, 0)");
    }
    // The condition should match a single row. The serial number and the dream distance may be
    // null and get a marker, since one null would turn the whole joined text into null.
    std::string StoredTask(const std::string& where)
    {
        return Db().Text("select ct_cp_id||'|'||ct_cu_id||'|'||ct_dest_length||'|'||ct_length_threshold||'|'||"
                         "coalesce(ct_sn,'<null>')||'|'||ct_offset_min||'|'||ct_offset_max||'|'||ct_status||'|'||"
                         "ct_channel||'|'||ct_cm_id||'|'||coalesce(ct_dream_distance,'<null>') from vrx_task where " +
                         where);
    }
    // Fills every input with values that differ from those of task 21. The chosen texts must exist
    // in the combo boxes, so SeedPartners has to run before the dialog is created. Once stored,
    // the choices become probe 5, operator 7, status 1, channel 5 and material 12.
    void TypeTask(CDlgTask& dlg)
    {
        SelectComboText(dlg.m_cbProbe, _T("xray 2"));
        SetText(dlg, IDC_TASK_TARGET, _T("3.5"));
        SetText(dlg, IDC_TASK_THRESHOLD, _T("0.05"));
        SelectComboText(dlg.m_cbOperator, _T("张三"));
        SetText(dlg, IDC_TASK_SERIAL, _T("SN-'7'"));
        SetText(dlg, IDC_TASK_OFFSET_MIN, _T("-0.05"));
        SetText(dlg, IDC_TASK_OFFSET_MAX, _T("0.25"));
        SelectComboText(dlg.m_cbStatus, _T("暂停中"));
        SelectComboText(dlg.m_cbChannel, _T("通道六"));
        SelectComboText(dlg.m_cbMaterial, _T("AL"));
    }
};
}

TEST_F(TaskDialogTest, ListsTasksWhoseProbeAndOperatorExistAndFillsTheChoices)
{
    SeedPartners();
    SeedTasks();
    HiddenTask dlg;
    // Four tasks are in the table, but only the two with both partners present are listed.
    ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
    EXPECT_EQ(RowText(dlg.m_list, 0), CString(_T("gamma 1 | 启动中 | 通道一 | op")));
    // Status and channel count from 0, so the stored 2 reads 完成 and the stored 5 reads 通道六.
    EXPECT_EQ(RowText(dlg.m_list, 1), CString(_T("xray 2 | 完成 | 通道六 | 张三")));
    EXPECT_EQ(dlg.m_list.GetItemData(0), 20u);
    EXPECT_EQ(dlg.m_list.GetItemData(1), 21u);

    EXPECT_EQ(ComboItems(dlg.m_cbProbe), (std::vector<CString>{_T("gamma 1"), _T("xray 2")}));
    EXPECT_EQ(ComboItems(dlg.m_cbOperator), (std::vector<CString>{_T("op"), _T("张三")}));
    EXPECT_EQ(ComboItems(dlg.m_cbStatus), (std::vector<CString>{_T("启动中"), _T("暂停中"), _T("完成")}));
    EXPECT_EQ(ComboItems(dlg.m_cbChannel).size(), 6u);
    // The table holds two materials; 标准 is an extra entry after them, standing for the id -1.
    EXPECT_EQ(ComboItems(dlg.m_cbMaterial), (std::vector<CString>{_T("Q235"), _T("AL"), _T("标准")}));
    for (CComboBox* combo : {&dlg.m_cbProbe, &dlg.m_cbOperator, &dlg.m_cbStatus, &dlg.m_cbChannel, &dlg.m_cbMaterial})
        EXPECT_EQ(combo->GetCurSel(), 0);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T(" ")));
}

TEST_F(TaskDialogTest, SelectingATaskShowsItsChoicesAndFigures)
{
    SeedPartners();
    SeedTasks();
    HiddenTask dlg;
    SelectRow(dlg.m_list, 1);
    EXPECT_EQ(ComboText(dlg.m_cbProbe), CString(_T("xray 2")));
    EXPECT_EQ(ComboText(dlg.m_cbOperator), CString(_T("张三")));
    EXPECT_EQ(ComboText(dlg.m_cbStatus), CString(_T("完成")));
    EXPECT_EQ(ComboText(dlg.m_cbChannel), CString(_T("通道六")));
    EXPECT_EQ(ComboText(dlg.m_cbMaterial), CString(_T("AL")));
    EXPECT_EQ(GetText(dlg, IDC_TASK_TARGET), CString(_T("1.25")));
    EXPECT_EQ(GetText(dlg, IDC_TASK_THRESHOLD), CString(_T("0.1")));
    // The null serial number of task 21 gives an empty field.
    EXPECT_EQ(GetText(dlg, IDC_TASK_SERIAL), CString());
    EXPECT_EQ(GetText(dlg, IDC_TASK_OFFSET_MIN), CString(_T("-0.1")));
    EXPECT_EQ(GetText(dlg, IDC_TASK_OFFSET_MAX), CString(_T("0.1")));

    // Going on to another row shows that the fields are replaced: the empty serial number becomes
    // A-1 and the material changes from AL to 标准.
    SelectRow(dlg.m_list, 0);
    EXPECT_EQ(ComboText(dlg.m_cbMaterial), CString(_T("标准")));
    EXPECT_EQ(GetText(dlg, IDC_TASK_SERIAL), CString(_T("A-1")));
}

TEST_F(TaskDialogTest, AddingStoresTheTypedFiguresAndChosenItems)
{
    SeedPartners();
    SeedTasks();
    HiddenTask dlg;
    TypeTask(dlg);
    Click(dlg, IDC_TASK_ADD);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("添加成功!")});
    // Four seeded and one added. The list grows only from two rows to three, because tasks 30 and
    // 31 stay out of it.
    EXPECT_EQ(Db().Integer("select count(*) from vrx_task"), 5);
    // The live target column is not this dialog's.
    EXPECT_EQ(StoredTask("ct_id > 31"), "5|7|3.5|0.05|SN-'7'|-0.05|0.25|1|5|12|<null>");
    ASSERT_EQ(dlg.m_list.GetItemCount(), 3);
    EXPECT_EQ(RowText(dlg.m_list, 2), CString(_T("xray 2 | 暂停中 | 通道六 | 张三")));
    // The new list row must carry the id given by the database, as modifying and deleting work on
    // it later.
    EXPECT_EQ((long long)dlg.m_list.GetItemData(2), Db().Integer("select max(ct_id) from vrx_task"));
}

TEST_F(TaskDialogTest, ATaskWithoutProbeOrOperatorIsRefused)
{
    // Each seed leaves out at least one of the two partners a task needs; "select 1" is a
    // statement that changes nothing.
    struct Case
    {
        const char* name;
        const char* seed;
    } cases[] = {
        {"no probes", "insert into vrx_user (cu_id, cu_name) values (2, 'op')"},
        {"no operators", "insert into vrx_probe (cp_id, cp_name) values (3, 'gamma 1')"},
        {"neither", "select 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Takes away the partner seeded by the case before. Otherwise the second case would find
        // both an operator and a probe, and the task would be accepted.
        Db().Clear();
        Db().Exec(c.seed);
        m_boxes.Clear();
        // A new dialog for each case, since the combo boxes are filled when it opens.
        HiddenTask dlg;
        SetText(dlg, IDC_TASK_TARGET, _T("2"));
        Click(dlg, IDC_TASK_ADD);
        EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择探头和操作员!")});
        EXPECT_EQ(Db().Integer("select count(*) from vrx_task"), 0);
        EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
    }
}

TEST_F(TaskDialogTest, ModifyingOnlyTheStatusUpdatesItsColumnAndRow)
{
    SeedPartners();
    SeedTasks();
    HiddenTask dlg;
    Click(dlg, IDC_TASK_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录！")});

    m_boxes.Clear();
    SelectRow(dlg.m_list, 0);
    // The other fields stay as the selection loaded them, so this also checks that loading and
    // saving lose nothing, such as the -1 behind 标准 or the offset -0.02.
    SelectComboText(dlg.m_cbStatus, _T("完成"));
    Click(dlg, IDC_TASK_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    // Only the eighth value has changed, from 0 to 2. The dream distance keeps its 2.4, as the
    // dialog does not write that column.
    EXPECT_EQ(StoredTask("ct_id = 20"), "3|2|2.5|0.05|A-1|-0.02|0.03|2|0|-1|2.4");
    EXPECT_EQ(RowText(dlg.m_list, 0), CString(_T("gamma 1 | 完成 | 通道一 | op")));

    m_boxes.Clear();
    SelectRow(dlg.m_list, 1);
    TypeTask(dlg);
    // Replaces the probe chosen by TypeTask, so that the stored probe id changes as well, from 5
    // to 3.
    SelectComboText(dlg.m_cbProbe, _T("gamma 1"));
    Click(dlg, IDC_TASK_MODIFY);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("修改成功!")});
    EXPECT_EQ(StoredTask("ct_id = 21"), "3|7|3.5|0.05|SN-'7'|-0.05|0.25|1|5|12|1.2");
    EXPECT_EQ(RowText(dlg.m_list, 1), CString(_T("gamma 1 | 暂停中 | 通道六 | 张三")));
}

TEST_F(TaskDialogTest, DeletingAsksAndRemovesTheTask)
{
    SeedPartners();
    SeedTasks();
    HiddenTask dlg;
    Click(dlg, IDC_TASK_DELETE);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("请选择一条记录！")});

    m_boxes.Clear();
    // Cancelling must stop after the question: no second box, and all four tasks still in the
    // table.
    m_boxes.Answer(IDCANCEL);
    SelectRow(dlg.m_list, 1);
    Click(dlg, IDC_TASK_DELETE);
    EXPECT_EQ(m_boxes.Texts(), std::vector<CString>{_T("删除不可恢复，是否确定删除?")});
    EXPECT_EQ(Db().Integer("select count(*) from vrx_task"), 4);

    m_boxes.Clear();
    m_boxes.Answer(IDOK);
    // The row is not selected again, so the selection has to survive the cancelled attempt.
    Click(dlg, IDC_TASK_DELETE);
    EXPECT_EQ(m_boxes.Texts(), (std::vector<CString>{_T("删除不可恢复，是否确定删除?"), _T("删除用户成功!")}));
    EXPECT_EQ(Db().Integer("select count(*) from vrx_task where ct_id = 21"), 0);
    // Three tasks remain in the table, but one in the list, since the two without a partner are
    // still not shown.
    EXPECT_EQ(Db().Integer("select count(*) from vrx_task"), 3);
    ASSERT_EQ(dlg.m_list.GetItemCount(), 1);
    EXPECT_EQ(dlg.m_list.GetItemData(0), 20u);
}
