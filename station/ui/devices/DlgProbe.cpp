/*
 * Edits the records of vrx_probe through a list and a set of fields. The list is filled once, with
 * each row tied to its cp_id; selecting a row reads the whole record again by that id and shows
 * it. Adding and modifying go the other way: UpdateData brings the fields into the members,
 * WriteFields copies them to a recordset, and the list row is brought up to date only after the
 * database step has succeeded.
 */
#include "devices/DlgProbe.h"

#include "devices/DeviceIds.h"
#include "devices/RecordList.h"

#include "config/ConfigCombo.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"

BEGIN_MESSAGE_MAP(CDlgProbe, CQVTPDialog)
    ON_BN_CLICKED(IDC_PROBE_ADD, &CDlgProbe::OnAdd)
    ON_BN_CLICKED(IDC_PROBE_MODIFY, &CDlgProbe::OnModify)
    ON_BN_CLICKED(IDC_PROBE_DELETE, &CDlgProbe::OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROBE_LIST, &CDlgProbe::OnItemChanged)
END_MESSAGE_MAP()

CDlgProbe::CDlgProbe(CWnd* pParent)
    : CDevicePage(IDD_PROBE, pParent),
      m_nPoints(0),
      m_dPeriod(0.0),
      m_dZeroThreshold(0.0),
      m_dZeroPeriod(0.0),
      m_dXRayVoltage(0.0),
      m_dXRayCurrent(0.0)
{
}

void CDlgProbe::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROBE_LIST, m_list);
    DDX_Text(pDX, IDC_PROBE_NAME, m_strName);
    // Has to come straight after the DDX_Text of its field, because a failed check returns the
    // focus to the control exchanged last.
    DDV_MaxChars(pDX, m_strName, 20);
    DDX_Text(pDX, IDC_PROBE_POINTS, m_nPoints);
    DDX_Text(pDX, IDC_PROBE_POSITION, m_strPosition);
    DDV_MaxChars(pDX, m_strPosition, 20);
    DDX_Text(pDX, IDC_PROBE_PERIOD, m_dPeriod);
    // Only the control is attached, so UpdateData does not carry the selected type. ShowRow sets
    // it and WriteFields reads it directly.
    DDX_Control(pDX, IDC_PROBE_TYPE, m_cbType);
    DDX_Text(pDX, IDC_PROBE_ZERO_THRESHOLD, m_dZeroThreshold);
    DDX_Text(pDX, IDC_PROBE_COM, m_strCom);
    DDX_Text(pDX, IDC_PROBE_ZERO_PERIOD, m_dZeroPeriod);
    DDX_Text(pDX, IDC_PROBE_XRAY_VOLTAGE, m_dXRayVoltage);
    DDX_Text(pDX, IDC_PROBE_XRAY_CURRENT, m_dXRayCurrent);
    DDX_Text(pDX, IDC_PROBE_XRAY_COM, m_strXRayCom);
}

BOOL CDlgProbe::OnInitDialog()
{
    // Must run first: it attaches m_list and m_cbType through DoDataExchange, and both are used
    // right after.
    CQVTPDialog::OnInitDialog();
    InitRecordList(m_list, {{_T("名称"), 100}, {_T("类型"), 100}, {_T("参数"), 300}});

    AddIndexedItems(m_cbType, {_T("伽玛射线"), _T("X射线")});
    m_cbType.SetCurSel(0);

    CADORecordset recordset;
    // Reads just what the list shows and the id; ShowRow fetches the other columns. If the query
    // fails, the page still opens, with an empty list.
    if (UDataBase::GetInstance()->Query(&recordset, _T("select cp_id, cp_name, cp_type, cp_com from vrx_probe")))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0, type = 0;
            CString name, com;
            recordset.GetFieldValue(_T("cp_id"), id);
            recordset.GetFieldValue(_T("cp_name"), name);
            recordset.GetFieldValue(_T("cp_type"), type);
            recordset.GetFieldValue(_T("cp_com"), com);
            AppendRecordRow(m_list, id, {name, GetProbeTypeName(type), com});
        }
    }
    recordset.Close();
    return TRUE;
}

void CDlgProbe::OnItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    // The notification also comes when a row loses its selection. With no row selected the result
    // is negative and the fields keep what they show.
    const int row = FirstSelectedRow(m_list);
    if (row >= 0)
        ShowRow(row);
}

void CDlgProbe::ShowRow(int row)
{
    CString statement;
    statement.Format(_T("select * from vrx_probe where cp_id=%d"), RecordIdOf(m_list, row));
    CADORecordset recordset;
    // When the query fails or the record is gone, the function returns before any member changes,
    // so the fields keep their former content.
    if (!UDataBase::GetInstance()->Query(&recordset, statement) || recordset.IsEOF())
        return;
    int type = 0;
    recordset.GetFieldValue(_T("cp_name"), m_strName);
    recordset.GetFieldValue(_T("cp_points"), m_nPoints);
    recordset.GetFieldValue(_T("cp_desc"), m_strPosition);
    recordset.GetFieldValue(_T("cp_period"), m_dPeriod);
    recordset.GetFieldValue(_T("cp_type"), type);
    recordset.GetFieldValue(_T("cp_zero_threshold"), m_dZeroThreshold);
    recordset.GetFieldValue(_T("cp_com"), m_strCom);
    recordset.GetFieldValue(_T("cp_zero_period"), m_dZeroPeriod);
    recordset.GetFieldValue(_T("cp_xray_vol"), m_dXRayVoltage);
    recordset.GetFieldValue(_T("cp_xray_current"), m_dXRayCurrent);
    recordset.GetFieldValue(_T("cp_xray_com"), m_strXRayCom);
    recordset.Close();
    SelectComboItemByData(m_cbType, type);
    // Replaces whatever was typed and not yet saved with the values just read.
    UpdateData(FALSE);
}

// Takes the values from the members, so the caller must have run UpdateData(TRUE) before. It
// leaves cp_id alone and does not save the record itself; that is up to StoreRecordRow or
// ModifyRecord.
void CDlgProbe::WriteFields(CADORecordset& recordset)
{
    recordset.SetFieldValue(_T("cp_name"), m_strName);
    recordset.SetFieldValue(_T("cp_points"), m_nPoints);
    recordset.SetFieldValue(_T("cp_period"), m_dPeriod);
    recordset.SetFieldValue(_T("cp_desc"), m_strPosition);
    recordset.SetFieldValue(_T("cp_zero_threshold"), m_dZeroThreshold);
    recordset.SetFieldValue(_T("cp_zero_period"), m_dZeroPeriod);
    recordset.SetFieldValue(_T("cp_com"), m_strCom);
    recordset.SetFieldValue(_T("cp_type"), SelectedItemData(m_cbType));
    recordset.SetFieldValue(_T("cp_xray_vol"), m_dXRayVoltage);
    recordset.SetFieldValue(_T("cp_xray_current"), m_dXRayCurrent);
    recordset.SetFieldValue(_T("cp_xray_com"), m_strXRayCom);
}

void CDlgProbe::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before both the empty check and the search, so " P1 " is looked up and stored as
    // "P1", and a name of blanks counts as empty.
    m_strName.Trim();
    if (m_strName.IsEmpty())
    {
        ShowRecordMessage(*this, _T("探头名称不能为空!"));
        return;
    }

    CString statement;
    // Selects all columns because the recordset has two uses: it shows whether the name is taken
    // and, if it comes back empty, receives the new record.
    statement.Format(_T("select top 1 * from vrx_probe where cp_name='%s'"), SqlEscape(m_strName).GetString());
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement))
        return;
    if (!recordset.IsEOF())
    {
        recordset.Close();
        ShowRecordMessage(*this, _T("探头已存在,不可重复添加!"));
        return;
    }
    if (!StoreRecordRow(recordset, true, [this](CADORecordset& row) { WriteFields(row); return true; }))
        return;
    int id = 0;
    // Read back while the recordset is still open, as WriteFields does not set the id. The list
    // row needs it for later selection, modification and deletion.
    recordset.GetFieldValue(_T("cp_id"), id);
    AppendRecordRow(m_list, id, {m_strName, GetProbeTypeName(SelectedItemData(m_cbType)), m_strCom});
    recordset.Close();
    ShowRecordMessage(*this, kRecordAdded);
}

void CDlgProbe::OnModify()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录"));
    // The row is tested first, so without a selection the fields are not validated and no second
    // message appears.
    if (row < 0 || !UpdateData(TRUE))
        return;

    CString statement;
    // Finds the record by id, not by name, so the name itself can be changed.
    statement.Format(_T("select top 1 * from vrx_probe where cp_id=%d"), RecordIdOf(m_list, row));
    if (!ModifyRecord(statement, [this](CADORecordset& record) { WriteFields(record); return true; }))
        return;
    // Reached only after the record was stored; on failure the list keeps the old texts.
    SetRecordRowTexts(m_list, row, {m_strName, GetProbeTypeName(SelectedItemData(m_cbType)), m_strCom});
    ShowRecordMessage(*this, kRecordModified);
}

void CDlgProbe::OnDelete()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录"));
    if (row < 0)
        return;
    CString statement;
    // The id comes from the row while it is still in the list.
    statement.Format(_T("delete  from vrx_probe where cp_id=%d"), RecordIdOf(m_list, row));
    DeleteRecordRow(*this, m_list, row, statement);
}
