/*
 * Lets the user list, add, change and delete rows of vrx_task through a list, combos and edit
 * fields. Opening the dialog fills the combos and loads the list; selecting a list row rereads
 * that record into the fields; the buttons work on the table first and touch the list after that.
 * The record id kept with each list row links it to its table row. UpdateData(TRUE) has to run
 * before a store, because WriteFields takes the number and serial members as they stand.
 */
#include "tasks/DlgTask.h"

#include "tasks/TaskIds.h"

#include "devices/RecordList.h"

#include "config/ConfigCombo.h"
#include "database/AdoDatabase.h"

namespace
{
// ct_status is used as a position in this list, 0 being the first text, so reordering the entries
// would relabel the rows already stored. The channel list below works the same way with
// ct_channel.
const std::initializer_list<LPCTSTR> kTaskStatusTexts = {_T("启动中"), _T("暂停中"), _T("完成")};
const std::initializer_list<LPCTSTR> kTaskChannelTexts = {_T("通道一"), _T("通道二"), _T("通道三"),
                                                      _T("通道四"), _T("通道五"), _T("通道六")};
// Ends inside its where clause so that callers can append a condition: for record 7 the statement
// closes with "and ct_id=7". As an inner join it returns only tasks whose probe and user rows both
// exist.
const TCHAR kJoinedTasks[] =
    _T("select * from vrx_task, vrx_probe,vrx_user where ct_cp_id = cp_id and ct_cu_id = cu_id");

// Adds one item per record: the text column's value, the id column as item data.
void FillComboFromTable(CComboBox& combo, LPCTSTR statement, LPCTSTR idColumn, LPCTSTR textColumn)
{
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, statement))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0;
            CString text;
            recordset.GetFieldValue(idColumn, id);
            recordset.GetFieldValue(textColumn, text);
            const int index = combo.AddString(text);
            // AddString returns the position the item really got, which in a sorted combo need not
            // be the last, so the id is attached there. A negative result means the item was not
            // added and there is nothing to tag.
            if (index >= 0)
                combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
        }
    }
    recordset.Close();
}
}

BEGIN_MESSAGE_MAP(CDlgTask, CQVTPDialog)
    ON_BN_CLICKED(IDC_TASK_ADD, &CDlgTask::OnAdd)
    ON_BN_CLICKED(IDC_TASK_MODIFY, &CDlgTask::OnModify)
    ON_BN_CLICKED(IDC_TASK_DELETE, &CDlgTask::OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TASK_LIST, &CDlgTask::OnItemChanged)
END_MESSAGE_MAP()

CDlgTask::CDlgTask(CWnd* pParent)
    : CQVTPDialog(IDD_TASK, pParent),
      m_dTarget(0.0),
      m_dThreshold(0.0),
      m_dOffsetMin(0.0),
      m_dOffsetMax(0.0)
{
    EnableThemePainting(TRUE, FALSE, NULL);
}

// The combos are bound as controls only: their selection is read and set directly, while
// UpdateData moves just the numbers and the serial. Text that is no number makes UpdateData(TRUE)
// return FALSE, which stops OnAdd and OnModify.
void CDlgTask::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TASK_LIST, m_list);
    DDX_Control(pDX, IDC_TASK_PROBE, m_cbProbe);
    DDX_Text(pDX, IDC_TASK_TARGET, m_dTarget);
    DDX_Text(pDX, IDC_TASK_THRESHOLD, m_dThreshold);
    DDX_Control(pDX, IDC_TASK_OPERATOR, m_cbOperator);
    DDX_Text(pDX, IDC_TASK_SERIAL, m_strSerial);
    // MFC expects a DDV check right after the DDX call of the same field, so that a failure puts
    // the focus back on that field.
    DDV_MaxChars(pDX, m_strSerial, 20);
    DDX_Text(pDX, IDC_TASK_OFFSET_MIN, m_dOffsetMin);
    DDX_Text(pDX, IDC_TASK_OFFSET_MAX, m_dOffsetMax);
    DDX_Control(pDX, IDC_TASK_STATUS, m_cbStatus);
    DDX_Control(pDX, IDC_TASK_CHANNEL, m_cbChannel);
    DDX_Control(pDX, IDC_TASK_MATERIAL, m_cbMaterial);
}

BOOL CDlgTask::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the list and combos to their windows;
    // filling them earlier would have no window to work on.
    CQVTPDialog::OnInitDialog();
    InitRecordList(m_list, {{_T("探头"), 150}, {_T("状态"), 150}, {_T("通道"), 150}, {_T("操作员"), 150}});

    FillComboFromTable(m_cbProbe, _T("select cp_id, cp_name from vrx_probe"), _T("cp_id"), _T("cp_name"));
    FillComboFromTable(m_cbOperator, _T("select cu_id, cu_name from vrx_user"), _T("cu_id"), _T("cu_name"));
    AddIndexedItems(m_cbChannel, kTaskChannelTexts);
    AddIndexedItems(m_cbStatus, kTaskStatusTexts);
    // On an empty combo this selects nothing, and HasProbeAndOperator later catches that for the
    // probe and the operator.
    m_cbProbe.SetCurSel(0);
    m_cbStatus.SetCurSel(0);
    m_cbOperator.SetCurSel(0);
    m_cbChannel.SetCurSel(0);

    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, kJoinedTasks))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0, status = 0, channel = 0;
            CString probe, user;
            recordset.GetFieldValue(_T("ct_id"), id);
            recordset.GetFieldValue(_T("cp_name"), probe);
            recordset.GetFieldValue(_T("ct_status"), status);
            recordset.GetFieldValue(_T("ct_channel"), channel);
            recordset.GetFieldValue(_T("cu_name"), user);
            // The cells follow the column order set up above: probe, status, channel, operator.
            AppendRecordRow(m_list, id,
                            {probe, TextAtIndex(kTaskStatusTexts, status), TextAtIndex(kTaskChannelTexts, channel), user});
        }
    }
    recordset.Close();

    FillMaterialCombo(m_cbMaterial);
    return TRUE;
}

void CDlgTask::OnItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    // The notification also arrives when a row loses its selection; with no row selected the
    // fields keep their contents.
    const int row = FirstSelectedRow(m_list);
    if (row >= 0)
        ShowRow(row);
}

// Reads the record again by its id, since the list holds only four of its values as text. If the
// query fails or the record is gone, the fields stay as they were.
void CDlgTask::ShowRow(int row)
{
    CString statement;
    statement.Format(_T("%s and ct_id=%d"), kJoinedTasks, RecordIdOf(m_list, row));
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement) || recordset.IsEOF())
        return;
    int probe = 0, user = 0, channel = 0, status = 0, material = 0;
    recordset.GetFieldValue(_T("ct_cp_id"), probe);
    recordset.GetFieldValue(_T("ct_cu_id"), user);
    recordset.GetFieldValue(_T("ct_channel"), channel);
    recordset.GetFieldValue(_T("ct_status"), status);
    recordset.GetFieldValue(_T("ct_cm_id"), material);
    recordset.GetFieldValue(_T("ct_dest_length"), m_dTarget);
    recordset.GetFieldValue(_T("ct_length_threshold"), m_dThreshold);
    recordset.GetFieldValue(_T("ct_sn"), m_strSerial);
    recordset.GetFieldValue(_T("ct_offset_min"), m_dOffsetMin);
    recordset.GetFieldValue(_T("ct_offset_max"), m_dOffsetMax);
    recordset.Close();
    // Combos are matched by item data, not by position, because the stored probe, operator and
    // material are ids.
    SelectComboItemByData(m_cbProbe, probe);
    SelectComboItemByData(m_cbOperator, user);
    SelectComboItemByData(m_cbChannel, channel);
    SelectComboItemByData(m_cbStatus, status);
    SelectComboItemByData(m_cbMaterial, material);
    // Needed for the number and serial members only; the combos were already set directly.
    UpdateData(FALSE);
}

BOOL CDlgTask::HasProbeAndOperator()
{
    if (m_cbProbe.GetCurSel() != CB_ERR && m_cbOperator.GetCurSel() != CB_ERR)
        return TRUE;
    ShowRecordMessage(*this, _T("请选择探头和操作员!"));
    return FALSE;
}

// Shared by OnAdd and OnModify. It leaves ct_id alone: OnAdd reads that column back after the
// store.
void CDlgTask::WriteFields(CADORecordset& recordset)
{
    recordset.SetFieldValue(_T("ct_cp_id"), SelectedItemData(m_cbProbe));
    recordset.SetFieldValue(_T("ct_cu_id"), SelectedItemData(m_cbOperator));
    recordset.SetFieldValue(_T("ct_dest_length"), m_dTarget);
    recordset.SetFieldValue(_T("ct_length_threshold"), m_dThreshold);
    recordset.SetFieldValue(_T("ct_sn"), m_strSerial);
    recordset.SetFieldValue(_T("ct_offset_min"), m_dOffsetMin);
    recordset.SetFieldValue(_T("ct_offset_max"), m_dOffsetMax);
    recordset.SetFieldValue(_T("ct_status"), SelectedItemData(m_cbStatus));
    recordset.SetFieldValue(_T("ct_channel"), SelectedItemData(m_cbChannel));
    recordset.SetFieldValue(_T("ct_cm_id"), SelectedItemData(m_cbMaterial));
}

void CDlgTask::SetRowTexts(int row)
{
    SetRecordRowTexts(m_list, row,
                      {SelectedItemText(m_cbProbe), TextAtIndex(kTaskStatusTexts, SelectedItemData(m_cbStatus)),
                       TextAtIndex(kTaskChannelTexts, SelectedItemData(m_cbChannel)), SelectedItemText(m_cbOperator)});
}

void CDlgTask::OnAdd()
{
    if (!UpdateData(TRUE) || !HasProbeAndOperator())
        return;

    CADORecordset recordset;
    // The query supplies a recordset with the columns of vrx_task for the store; the values of the
    // row it may return are not used.
    if (!UDataBase::GetInstance()->Query(&recordset, _T("select top 1 * from vrx_task")) ||
        !StoreRecordRow(recordset, true, [this](CADORecordset& row) { WriteFields(row); return true; }))
        return;
    int id = 0;
    // The id is read after the store and goes into the new list row, where ShowRow, OnModify and
    // OnDelete look it up.
    recordset.GetFieldValue(_T("ct_id"), id);
    recordset.Close();
    AppendRecordRow(m_list, id, {SelectedItemText(m_cbProbe), SelectedItemText(m_cbStatus),
                                 SelectedItemText(m_cbChannel), SelectedItemText(m_cbOperator)});
    ShowRecordMessage(*this, kRecordAdded);
}

void CDlgTask::OnModify()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录！"));
    // The selection is tested first, so without one the user gets that message before the fields
    // are validated.
    if (row < 0 || !UpdateData(TRUE) || !HasProbeAndOperator())
        return;

    CString statement;
    // The statement joins three tables, but WriteFields sets ct_ columns only, so the probe and
    // user records are not altered.
    statement.Format(_T("%s and ct_id=%d"), kJoinedTasks, RecordIdOf(m_list, row));
    if (!ModifyRecord(statement, [this](CADORecordset& record) { WriteFields(record); return true; }))
        return;
    SetRowTexts(row);
    ShowRecordMessage(*this, kRecordModified);
}

void CDlgTask::OnDelete()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录！"));
    if (row < 0)
        return;
    CString statement;
    statement.Format(_T("delete  from vrx_task where ct_id=%d"), RecordIdOf(m_list, row));
    DeleteRecordRow(*this, m_list, row, statement);
}
