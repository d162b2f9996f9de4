/*
 * Manages the accounts in vrx_user: it lists names and phone numbers, shows the selected account,
 * and adds, changes or deletes accounts. Each list row carries its cu_id, which the later
 * statements use to find the record. Changes go to the database first, and the list follows only
 * after a store succeeded. The password travels one way, from the field through SetPasswordField
 * into the record.
 */
#include "users/DlgUserManage.h"

#include "users/UserIds.h"

#include "devices/RecordList.h"

#include "account/Account.h"
#include "database/AdoDatabase.h"

BEGIN_MESSAGE_MAP(CDlgUserManage, CQVTPDialog)
    ON_BN_CLICKED(IDC_USER_ADD, &CDlgUserManage::OnAdd)
    ON_BN_CLICKED(IDC_USER_MODIFY, &CDlgUserManage::OnModify)
    ON_BN_CLICKED(IDC_USER_DELETE, &CDlgUserManage::OnDelete)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_USER_LIST, &CDlgUserManage::OnItemChanged)
END_MESSAGE_MAP()

CDlgUserManage::CDlgUserManage(CWnd* pParent) : CQVTPDialog(IDD_USER_MANAGE, pParent)
{
    EnableThemePainting(TRUE, FALSE, NULL);
}

void CDlgUserManage::DoDataExchange(CDataExchange* pDX)
{
    // Each length check follows the exchange of its own field, as MFC requires; a text over 20
    // characters makes UpdateData(TRUE) return FALSE and ends the add or change.
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USER_LIST, m_list);
    DDX_Text(pDX, IDC_USER_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 20);
    DDX_Text(pDX, IDC_USER_PWD, m_strPwd);
    DDV_MaxChars(pDX, m_strPwd, 20);
    DDX_Text(pDX, IDC_USER_TEL, m_strTel);
    DDV_MaxChars(pDX, m_strTel, 20);
}

BOOL CDlgUserManage::OnInitDialog()
{
    // Attaches m_list to its window, so it must come before the columns and rows are added.
    CQVTPDialog::OnInitDialog();
    InitRecordList(m_list, {{_T("用户名"), 200}, {_T("联系电话"), 200}});

    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, _T("select cu_id, cu_name, cu_tel from vrx_user")))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            int id = 0;
            CString name, tel;
            recordset.GetFieldValue(_T("cu_id"), id);
            recordset.GetFieldValue(_T("cu_name"), name);
            recordset.GetFieldValue(_T("cu_tel"), tel);
            AppendRecordRow(m_list, id, {name, tel});
        }
    }
    recordset.Close();
    return TRUE;
}

void CDlgUserManage::OnItemChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    // Losing a selection raises this notification too; then no row is found and the fields are
    // left alone.
    const int row = FirstSelectedRow(m_list);
    if (row >= 0)
        ShowRow(row);
}

void CDlgUserManage::ShowRow(int row)
{
    // The stored password (a hash) is not read: the field stays empty.
    CString statement;
    statement.Format(_T("select cu_name, cu_tel from vrx_user where cu_id=%d"), RecordIdOf(m_list, row));
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement) || recordset.IsEOF())
        return;
    recordset.GetFieldValue(_T("cu_name"), m_strName);
    recordset.GetFieldValue(_T("cu_tel"), m_strTel);
    recordset.Close();
    m_strPwd.Empty();
    UpdateData(FALSE);
}

void CDlgUserManage::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    // Trimming comes before the empty test and the duplicate query, so a name of blanks counts as
    // empty and " Ann " is looked up and stored as "Ann".
    m_strName.Trim();
    m_strTel.Trim();
    if (m_strName.IsEmpty())
    {
        ShowRecordMessage(*this, _T("用户名不能为空!"));
        return;
    }

    CString statement;
    // The name is typed text inside a quoted literal, so it is escaped; a quote in it would
    // otherwise end the literal. The selected columns are the ones the store below writes or reads
    // back.
    statement.Format(_T("select top 1 cu_id, cu_name,cu_pwd, cu_tel from vrx_user where cu_name='%s'"),
                     SqlEscape(m_strName).GetString());
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement))
        return;
    if (!recordset.IsEOF())
    {
        recordset.Close();
        ShowRecordMessage(*this, _T("用户已存在,不可重复添加!"));
        return;
    }
    // The empty recordset left by the duplicate check is reused to add the account. The callback's
    // result decides: false from SetPasswordField means no store, no list row and no message from
    // here.
    const bool stored = StoreRecordRow(recordset, true, [this](CADORecordset& row) {
        row.SetFieldValue(_T("cu_name"), m_strName);
        row.SetFieldValue(_T("cu_tel"), m_strTel);
        // Without a hash nothing is stored: never the password itself.
        return SetPasswordField(row, m_strPwd) != FALSE;
    });
    if (!stored)
        return;
    int id = 0;
    recordset.GetFieldValue(_T("cu_id"), id);
    AppendRecordRow(m_list, id, {m_strName, m_strTel});
    recordset.Close();
    ShowRecordMessage(*this, kRecordAdded);
}

void CDlgUserManage::OnModify()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录"));
    if (row < 0 || !UpdateData(TRUE))
        return;

    CString statement;
    // cu_name is neither selected nor written, so a change affects the phone number and password
    // only, whatever the name field holds.
    statement.Format(_T("select top 1 cu_id, cu_pwd, cu_tel from vrx_user where cu_id=%d"), RecordIdOf(m_list, row));
    const bool stored = ModifyRecord(statement, [this](CADORecordset& record) {
        record.SetFieldValue(_T("cu_tel"), m_strTel);
        // An empty field keeps the stored password.
        return m_strPwd.IsEmpty() || SetPasswordField(record, m_strPwd) != FALSE;
    });
    if (!stored)
        return;
    // Column 1 is the phone number, the only listed value a change can alter.
    m_list.SetItemText(row, 1, m_strTel);
    ShowRecordMessage(*this, kRecordModified);
}

// The count starts at -1 so that a failed query differs from an empty table; OnDelete gives up on
// a negative count rather than delete on an unknown one.
long CDlgUserManage::CountUsers()
{
    CADORecordset recordset;
    long count = -1;
    if (UDataBase::GetInstance()->Query(&recordset, _T("select cu_id from vrx_user")))
        count = recordset.GetRecordCount();
    recordset.Close();
    return count;
}

void CDlgUserManage::OnDelete()
{
    const int row = SelectedRowOrTell(*this, m_list, _T("请选择一条记录"));
    if (row < 0)
        return;
    // Without any account nobody could log in again.
    const long users = CountUsers();
    if (users < 0)
        return;
    // With two accounts the delete goes ahead and one remains; with one it is refused.
    if (users <= 1)
    {
        ShowRecordMessage(*this, _T("至少保留一个用户,不可删除!"));
        return;
    }
    CString statement;
    statement.Format(_T("delete  from vrx_user where cu_id=%d"), RecordIdOf(m_list, row));
    DeleteRecordRow(*this, m_list, row, statement);
}
