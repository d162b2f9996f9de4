/*
 * Gathers the steps a record dialog repeats: filling a report list, reading a selection, and
 * storing or deleting one database row. StoreRecordRow does the editing of a recordset;
 * ModifyRecord puts the search for the row before it, while a dialog adding a row can pass its own
 * recordset and read the new id from it afterwards. Database failures come back as false, and no
 * message is shown for them here.
 */
#include "devices/RecordList.h"

#include "database/AdoDatabase.h"

const TCHAR kRecordAdded[] = _T("添加成功!");
const TCHAR kRecordModified[] = _T("修改成功!");
const TCHAR kRecordDeleted[] = _T("删除用户成功!");

void InitRecordList(CListCtrl& list, std::initializer_list<RecordColumn> columns)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    int index = 0;
    for (const RecordColumn& column : columns)
        list.InsertColumn(index++, column.title, LVCFMT_LEFT, column.width);
}

int AppendRecordRow(CListCtrl& list, int id, std::initializer_list<CString> texts)
{
    const CString* first = texts.begin();
    // Column 0 is the item itself, so it must be inserted before the other texts can be set. The
    // returned index is used from here on, since a sorted list may place the row elsewhere.
    const int row = list.InsertItem(list.GetItemCount(), first != texts.end() ? first->GetString() : _T(""));
    if (row < 0)
        return row;
    // The cast through INT_PTR keeps the sign, so a negative id comes back unchanged from
    // RecordIdOf in a 64-bit build too.
    list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
    int column = 0;
    for (const CString& text : texts)
    {
        if (column > 0)
            list.SetItemText(row, column, text);
        ++column;
    }
    return row;
}

void SetRecordRowTexts(CListCtrl& list, int row, std::initializer_list<CString> texts)
{
    int column = 0;
    for (const CString& text : texts)
        list.SetItemText(row, column++, text);
}

int FirstSelectedRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_SELECTED);
}

int RecordIdOf(const CListCtrl& list, int row)
{
    return static_cast<int>(static_cast<INT_PTR>(list.GetItemData(row)));
}

int SelectedItemData(const CComboBox& combo)
{
    const int index = combo.GetCurSel();
    if (index == CB_ERR)
        return -1;
    return static_cast<int>(static_cast<INT_PTR>(combo.GetItemData(index)));
}

CString SelectedItemText(const CComboBox& combo)
{
    CString text;
    const int index = combo.GetCurSel();
    if (index != CB_ERR)
        combo.GetLBText(index, text);
    return text;
}

void AddIndexedItems(CComboBox& combo, std::initializer_list<LPCTSTR> texts)
{
    // Counts the texts, not the combo positions: in a sorted combo box the two differ, and the
    // item data still tells which text an entry is.
    int data = 0;
    for (LPCTSTR text : texts)
    {
        const int index = combo.AddString(text);
        if (index >= 0)
            combo.SetItemData(index, static_cast<DWORD_PTR>(data));
        ++data;
    }
}

CString TextAtIndex(std::initializer_list<LPCTSTR> texts, int index)
{
    // With two texts, 0 and 1 are valid; -1 and 2 give an empty string.
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return CString();
    return texts.begin()[index];
}

void ShowRecordMessage(CWnd& owner, LPCTSTR text)
{
    owner.MessageBox(text, NULL, MB_OK);
}

BOOL ConfirmRecordDelete(CWnd& owner)
{
    return owner.MessageBox(_T("删除不可恢复，是否确定删除?"), _T("提示"), MB_OKCANCEL) == IDOK;
}

int SelectedRowOrTell(CWnd& owner, const CListCtrl& list, LPCTSTR noSelection)
{
    const int row = FirstSelectedRow(list);
    if (row < 0)
        ShowRecordMessage(owner, noSelection);
    return row;
}

bool StoreRecordRow(CADORecordset& recordset, bool newRow, const RecordWriter& write)
{
    if (!newRow)
        recordset.Edit();
    else if (!recordset.AddNew())
        return false;
    // Update runs only after the writer has agreed. Whichever of the two fails, CancelUpdate drops
    // the pending row so that it does not linger in the recordset.
    if (!write(recordset) || !recordset.Update())
    {
        recordset.CancelUpdate();
        return false;
    }
    return true;
}

bool ModifyRecord(const CString& select, const RecordWriter& write)
{
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, select) || recordset.IsEOF())
        return false;
    const bool stored = StoreRecordRow(recordset, false, write);
    recordset.Close();
    return stored;
}

bool DeleteRecordRow(CWnd& owner, CListCtrl& list, int row, const CString& deleteStatement)
{
    if (!ConfirmRecordDelete(owner))
        return false;
    CADORecordset recordset;
    if (!UDataBase::GetInstance()->Query(&recordset, deleteStatement))
        return false;
    // Rows below move up by one, so after this the caller's index no longer names the deleted
    // record.
    list.DeleteItem(row);
    ShowRecordMessage(owner, kRecordDeleted);
    return true;
}
