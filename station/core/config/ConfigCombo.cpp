/*
 * Fills a combo box with the material codes and selects entries by the id stored as item data, so
 * callers work with ids and not with positions.
 */
#include "config/ConfigCombo.h"

#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"

namespace
{
void AddItem(CComboBox& combo, LPCTSTR text, int data)
{
    // The index the box gives the item, so the data stays with its text even in a
    // sorting box.
    const int index = combo.AddString(text);
    // AddString reports failure as a negative index. Widening through INT_PTR keeps the sign, so
    // -1 is still -1 when SelectComboItemByData casts it back to int.
    if (index >= 0)
        combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
}
}

void FillMaterialCombo(CComboBox& combo)
{
    CADORecordset recordset;
    if (UDataBase::GetInstance()->Query(&recordset, L"select * from vrx_material") &&
        recordset.GetRecordCount() != 0)
    {
        for (; !recordset.IsEOF(); recordset.MoveNext())
        {
            CString code;
            int id = 0;
            recordset.GetFieldValue(L"cm_code", code);
            recordset.GetFieldValue(L"cm_id", id);
            AddItem(combo, code, id);
        }
    }
    recordset.Close();
    // Added outside the query's branch, so the box has an entry to select even without any
    // material row.
    AddItem(combo, kStandardMaterialCode, -1);
    combo.SetCurSel(0);
}

void SelectComboItemByData(CComboBox& combo, int data)
{
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (static_cast<int>(combo.GetItemData(i)) == data)
        {
            combo.SetCurSel(i);
            return;
        }
    }
}
