/*
 * Maintains the table of materials and lets a channel pick one of them. The editor keeps its list
 * in step with vrx_material: a row enters or leaves it only after the database has accepted the
 * change, and its item data holds the cm_id that a deletion needs. The choice dialog takes the
 * material id from a combo box and puts it into the channel's entry of the shared CConfig object.
 * Its caller sets m_nChannel before OK can take effect and reads m_strMaterial afterwards.
 */
#include "materials/DlgMaterial.h"

#include "config/Config.h"
#include "config/ConfigCombo.h"
#include "database/AdoDatabase.h"
#include "materials/MaterialDialogsRes.h"

// ---- CDlgMaterialSet -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgMaterialSet, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgMaterialSet, CDialogEx)
    ON_BN_CLICKED(IDC_MATERIAL_SET_ADD, &CDlgMaterialSet::OnAdd)
    ON_BN_CLICKED(IDC_MATERIAL_SET_DELETE, &CDlgMaterialSet::OnDelete)
END_MESSAGE_MAP()

CDlgMaterialSet::CDlgMaterialSet(CWnd* pParent) : CDialogEx(IDD_MATERIAL_SET, pParent)
{
}

void CDlgMaterialSet::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MATERIAL_SET_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 20);
    DDX_Text(pDX, IDC_MATERIAL_SET_CODE, m_strCode);
    DDV_MaxChars(pDX, m_strCode, 20);
    DDX_Control(pDX, IDC_MATERIAL_SET_LIST, m_list);
}

BOOL CDlgMaterialSet::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, L"合金名称", LVCFMT_LEFT, 200);
    m_list.InsertColumn(1, L"合金编号", LVCFMT_LEFT, 200);

    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, L"select * from vrx_material"))
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            CString name, code;
            int id = 0;
            recordset.GetFieldValue(L"cm_name", name);
            recordset.GetFieldValue(L"cm_code", code);
            recordset.GetFieldValue(L"cm_id", id);
            AppendRow(name, code, id);
        }
    }
    recordset.Close();
    return TRUE;
}

// Serves both the first loading and a later addition, so each row carries its cm_id whichever way
// it came in.
void CDlgMaterialSet::AppendRow(const CString& name, const CString& code, int id)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    m_list.SetItemText(row, 1, code);
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
}

void CDlgMaterialSet::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    CString statement;
    // One match is enough to refuse the entry: a new name with a code already in use counts as the
    // same material. The texts are escaped because a quote inside one would otherwise end the SQL
    // literal early.
    statement.Format(L"select * from vrx_material where cm_name='%s' or cm_code='%s'",
                     SqlEscape(m_strName).GetString(), SqlEscape(m_strCode).GetString());
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement))
        return;
    if (recordset.GetRecordCount() != 0)
    {
        recordset.Close();
        AfxMessageBox(L"已存在相同材料！", MB_OK);
        return;
    }
    int id = 0;
    // The empty result of the duplicate check is reused for adding, as it already has the table's
    // columns. The chain stops at the first step that fails, and cm_id is read only after Update
    // because it is not set here but comes from the database.
    const bool added = recordset.AddNew() && recordset.SetFieldValue(L"cm_name", m_strName) &&
                       recordset.SetFieldValue(L"cm_code", m_strCode) && recordset.Update() &&
                       recordset.GetFieldValue(L"cm_id", id);
    recordset.Close();
    // A record that could not be written is no success: as with a failing statement,
    // nothing is shown.
    if (!added)
        return;
    AppendRow(m_strName, m_strCode, id);
    AfxMessageBox(L"添加材料成功！", MB_OK);
}

void CDlgMaterialSet::OnDelete()
{
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == NULL)
    {
        AfxMessageBox(L"请在列表中选择一条记录", MB_OK);
        return;
    }
    // With several rows selected, only the first is deleted.
    const int row = m_list.GetNextSelectedItem(position);
    CString statement;
    // Item data is pointer-sized, wider than %d expects in a 64-bit build, hence the cast.
    statement.Format(L"delete from vrx_material where cm_id=%d", static_cast<int>(m_list.GetItemData(row)));
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, statement))
        return;
    m_list.DeleteItem(row);
    AfxMessageBox(L"删除成功！", MB_OK);
}

// ---- CDlgSetMaterial -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDlgSetMaterial, CDialogEx)

CDlgSetMaterial::CDlgSetMaterial(CWnd* pParent) : CDialogEx(IDD_MATERIAL_CHOICE, pParent), m_nChannel(0)
{
}

void CDlgSetMaterial::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MATERIAL_CHOICE_COMBO, m_cbMaterial);
}

BOOL CDlgSetMaterial::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    FillMaterialCombo(m_cbMaterial);
    return TRUE;
}

void CDlgSetMaterial::OnOK()
{
    const int item = m_cbMaterial.GetCurSel();
    // Without a chosen material or with a channel out of range the dialog simply stays open,
    // because only the base OnOK ends it. The range check also guards the array index below.
    if (item == CB_ERR || m_nChannel < 0 || m_nChannel >= kChannelCount)
        return;
    m_cbMaterial.GetLBText(item, m_strMaterial);
    // The id comes from the item data, so the order of the entries does not matter.
    CConfig::GetInstance()->m_channels[m_nChannel].m_nMaterialId =
        static_cast<int>(static_cast<INT_PTR>(m_cbMaterial.GetItemData(item)));
    // Comes last, so the text and the configuration are already set when the caller gets IDOK.
    CDialogEx::OnOK();
}
