/*
 * Runs a record page over whichever table a LinkTable describes: opening fills the list from the
 * database, selecting a row loads its record into the fields, and the buttons write the fields
 * back or delete the record. Table and column names are put together at run time, so the same
 * statements serve each such table. The item data of a list row carries the record id into the
 * later select, update and delete statements. The database is changed first, and the list follows
 * only when that succeeded.
 */
#include "devices/LinkPage.h"

#include "devices/DeviceIds.h"
#include "devices/RecordList.h"

#include "config/ConfigCombo.h"
#include "database/AdoDatabase.h"

namespace
{
// The position of a text is the number kept in the status column, 0 for the first and 1 for the
// second. Reordering them would change the meaning of stored rows.
const std::initializer_list<LPCTSTR> kStatusTexts = {_T("停用中"), _T("启用中")};
const std::initializer_list<LPCTSTR> kChannelTexts = {_T("通道一"), _T("通道二"), _T("通道三"),
                                                      _T("通道四"), _T("通道五"), _T("通道六")};
}

BEGIN_MESSAGE_MAP(CLinkPage, CQVTPDialog)
    ON_BN_CLICKED(IDC_LINK_ADD, &CLinkPage::OnAdd)
    ON_BN_CLICKED(IDC_LINK_MODIFY, &CLinkPage::OnModify)
    ON_BN_CLICKED(IDC_LINK_DELETE, &CLinkPage::OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LINK_LIST, &CLinkPage::OnItemChanged)
END_MESSAGE_MAP()

CLinkPage::CLinkPage(UINT nIDTemplate, const LinkTable& table, CWnd* pParent)
    : CDevicePage(nIDTemplate, pParent), m_nRefresh(200), m_table(table)
{
}

CString CLinkPage::Column(LPCTSTR field) const
{
    return CString(m_table.prefix) + field;
}

void CLinkPage::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LINK_LIST, m_list);
    DDX_Text(pDX, IDC_LINK_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 20);
    DDX_Text(pDX, IDC_LINK_POSITION, m_strPosition);
    DDV_MaxChars(pDX, m_strPosition, 20);
    DDX_Control(pDX, IDC_LINK_STATUS, m_cbStatus);
    DDX_Text(pDX, IDC_LINK_REFRESH, m_nRefresh);
    // Each DDV check must directly follow the DDX call of its control, because a failed check
    // returns the focus to the control exchanged last. UpdateData(TRUE) then answers FALSE, and
    // OnAdd and OnModify stop there.
    DDV_MinMaxInt(pDX, m_nRefresh, 1, 100000);
    DDX_Text(pDX, IDC_LINK_COM, m_strCom);
    DDV_MaxChars(pDX, m_strCom, 60);
    DDX_Control(pDX, IDC_LINK_CHANNEL1, m_cbChannel1);
    DDX_Control(pDX, IDC_LINK_CHANNEL2, m_cbChannel2);
}

BOOL CLinkPage::OnInitDialog()
{
    // Has to come first: its data exchange attaches m_list and the combo boxes to their windows,
    // which the rest of this method fills.
    CQVTPDialog::OnInitDialog();
    InitRecordList(m_list, {{m_table.nameColumn, 150}, {_T("状态"), 100}, {_T("位置"), 200}});

    CString statement;
    statement.Format(_T("select * from %s"), m_table.table);
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, statement))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0, status = 0;
            CString name, position;
            recordset.GetFieldValue(Column(_T("id")), id);
            recordset.GetFieldValue(Column(_T("name")), name);
            recordset.GetFieldValue(Column(_T("status")), status);
            recordset.GetFieldValue(Column(_T("desc")), position);
            // Status 1 shows the second text; a number other than 0 or 1 gives an empty cell.
            AppendRecordRow(m_list, id, {name, TextAtIndex(kStatusTexts, status), position});
        }
    }
    recordset.Close();

    AddIndexedItems(m_cbStatus, kStatusTexts);
    AddIndexedItems(m_cbChannel1, kChannelTexts);
    AddIndexedItems(m_cbChannel2, kChannelTexts);
    m_cbStatus.SetCurSel(0);
    m_cbChannel1.SetCurSel(0);
    m_cbChannel2.SetCurSel(0);
    return TRUE;
}

// The list reports each change of an item's state, so moving the selection can arrive here several
// times, once with nothing selected. The current selection is therefore asked for, and with none
// the fields keep their contents.
void CLinkPage::OnItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    const int row = FirstSelectedRow(m_list);
    if (row >= 0)
        ShowRow(row);
}

void CLinkPage::ShowRow(int row)
{
    CString statement;
    // The record is read again because the list holds only name, status and position. With the
    // prefix "ca_" and id 7 the condition becomes "where ca_id=7".
    statement.Format(_T("select * from %s where %sid=%d"), m_table.table, m_table.prefix, RecordIdOf(m_list, row));
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement) || recordset.IsEOF())
        return;
    int status = 0, channel1 = 0, channel2 = 0;
    recordset.GetFieldValue(Column(_T("name")), m_strName);
    recordset.GetFieldValue(Column(_T("desc")), m_strPosition);
    recordset.GetFieldValue(Column(_T("refresh")), m_nRefresh);
    recordset.GetFieldValue(Column(_T("com")), m_strCom);
    recordset.GetFieldValue(Column(_T("status")), status);
    recordset.GetFieldValue(Column(_T("channel1")), channel1);
    recordset.GetFieldValue(Column(_T("channel2")), channel2);
    recordset.Close();
    SelectComboItemByData(m_cbStatus, status);
    // Channels are stored as the combo position, 0 for the first text, while status is matched by
    // item data. The channel combos must therefore keep the order in which their texts were added.
    m_cbChannel1.SetCurSel(channel1);
    m_cbChannel2.SetCurSel(channel2);
    UpdateData(FALSE);
}

// The texts and the refresh period come from the members, so UpdateData(TRUE) must have run
// before; the combo boxes are read directly. The id is not written: OnAdd reads it back
// afterwards, and OnModify finds the row by it.
void CLinkPage::WriteFields(CADORecordset& recordset)
{
    recordset.SetFieldValue(Column(_T("name")), m_strName);
    recordset.SetFieldValue(Column(_T("desc")), m_strPosition);
    recordset.SetFieldValue(Column(_T("status")), SelectedItemData(m_cbStatus));
    recordset.SetFieldValue(Column(_T("refresh")), m_nRefresh);
    recordset.SetFieldValue(Column(_T("com")), m_strCom);
    recordset.SetFieldValue(Column(_T("channel1")), m_cbChannel1.GetCurSel());
    recordset.SetFieldValue(Column(_T("channel2")), m_cbChannel2.GetCurSel());
}

void CLinkPage::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    m_strName.Trim();
    if (m_strName.IsEmpty())
    {
        ShowRecordMessage(*this, m_table.emptyName);
        return;
    }

    CString statement;
    // The row found is not used; the query only opens a recordset with the table's columns, to
    // which AddNew can add. An empty table serves as well.
    statement.Format(_T("select top 1 * from %s"), m_table.table);
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement) ||
        !StoreRecordRow(recordset, true, [this](CADORecordset& row) { WriteFields(row); return true; }))
        return;
    int id = 0;
    // After the update the new row is the current one, so its id can be read and attached to the
    // list row.
    recordset.GetFieldValue(Column(_T("id")), id);
    AppendRecordRow(m_list, id, {m_strName, SelectedItemText(m_cbStatus), m_strPosition});
    recordset.Close();
    ShowRecordMessage(*this, kRecordAdded);
}

void CLinkPage::OnModify()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录！"));
    // The fields are read only once a row is chosen, so a missing selection brings no second
    // message about a field's limits.
    if (row < 0 || !UpdateData(TRUE))
        return;

    CString statement;
    statement.Format(_T("select * from %s where %sid=%d"), m_table.table, m_table.prefix, RecordIdOf(m_list, row));
    if (!ModifyRecord(statement, [this](CADORecordset& record) { WriteFields(record); return true; }))
        return;
    SetRecordRowTexts(m_list, row, {m_strName, SelectedItemText(m_cbStatus), m_strPosition});
    ShowRecordMessage(*this, kRecordModified);
}

void CLinkPage::OnDelete()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录！"));
    if (row < 0)
        return;
    CString statement;
    statement.Format(_T("delete  from %s where %sid=%d"), m_table.table, m_table.prefix, RecordIdOf(m_list, row));
    DeleteRecordRow(*this, m_list, row, statement);
}
