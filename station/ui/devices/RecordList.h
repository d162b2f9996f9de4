// What the station's record dialogs share: a report list whose rows stand for database
// rows (item data = the row's id), and the operator messages of adding, modifying and
// deleting them.
#ifndef VORNA_STATION_UI_DEVICES_RECORDLIST_H
#define VORNA_STATION_UI_DEVICES_RECORDLIST_H

#include <afxwin.h>
#include <afxcmn.h>

#include <functional>
#include <initializer_list>

class CADORecordset;

struct RecordColumn
{
    LPCTSTR title;
    int width;
};

// Full-row selection and the columns, left to right.
void InitRecordList(CListCtrl& list, std::initializer_list<RecordColumn> columns);
// Appends a row with the texts (first column first) and the database id; its index.
int AppendRecordRow(CListCtrl& list, int id, std::initializer_list<CString> texts);
// Replaces the texts of a row, first column first.
void SetRecordRowTexts(CListCtrl& list, int row, std::initializer_list<CString> texts);
// The first selected row, -1 for none.
int FirstSelectedRow(const CListCtrl& list);
// The database id of a row.
int RecordIdOf(const CListCtrl& list, int row);

// Item data of the selected item of a combo box, -1 when none is selected.
int SelectedItemData(const CComboBox& combo);
// Text of the selected item, empty when none is selected.
CString SelectedItemText(const CComboBox& combo);
// Appends the texts with the item data 0, 1, 2...
void AddIndexedItems(CComboBox& combo, std::initializer_list<LPCTSTR> texts);
// The text at the index of a fixed table, empty outside it.
CString TextAtIndex(std::initializer_list<LPCTSTR> texts, int index);

// The first selected row; with none selected the operator is told so (in the dialog's own
// words) and -1 comes back.
int SelectedRowOrTell(CWnd& owner, const CListCtrl& list, LPCTSTR noSelection);

// Fills a row through `write` and stores it: a new row (AddNew) or the current one (Edit).
// A write that answers false, or a row the database refuses, is dropped: false.
using RecordWriter = std::function<bool(CADORecordset&)>;
bool StoreRecordRow(CADORecordset& recordset, bool newRow, const RecordWriter& write);
// Stores `write` into the one row `select` finds; false when it is gone or refused.
bool ModifyRecord(const CString& select, const RecordWriter& write);
// Asks, runs the delete statement and, when it went through, removes the list's row and
// says so. False when the operator declined or the database refused.
bool DeleteRecordRow(CWnd& owner, CListCtrl& list, int row, const CString& deleteStatement);

// An operator message with the OK button.
void ShowRecordMessage(CWnd& owner, LPCTSTR text);
// Asks whether a row may be deleted for good; TRUE only for OK.
BOOL ConfirmRecordDelete(CWnd& owner);

// The message texts every record dialog uses.
extern const TCHAR kRecordAdded[];    // "添加成功!"
extern const TCHAR kRecordModified[]; // "修改成功!"
extern const TCHAR kRecordDeleted[];  // "删除用户成功!"

#endif  // VORNA_STATION_UI_DEVICES_RECORDLIST_H
