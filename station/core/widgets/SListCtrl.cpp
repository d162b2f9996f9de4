/*
 * Turns a double-click into an in-place editor and the editor's loss of focus into new cell text.
 * EditCell notes the target in m_nEditRow and m_nEditColumn, reads the cell's record to choose a
 * control, and fills, places and focuses it; the matching kill-focus handler writes to the noted
 * cell and hides the control. The three controls are created at first use and then reused. A row's
 * record hangs on its item data, so InsertItem, OnDeleteItem and OnDestroy together decide its
 * lifetime.
 */
#include "widgets/SListCtrl.h"

#include <memory>

std::atomic<int> CellEditRow::s_nLive{0};

IMPLEMENT_DYNAMIC(SListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(SListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &SListCtrl::OnDblClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &SListCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &SListCtrl::OnDeleteItem)
    ON_WM_VSCROLL()
    ON_EN_KILLFOCUS(IDC_CELL_EDIT, &SListCtrl::OnEditKillFocus)
    ON_CBN_KILLFOCUS(IDC_CELL_COMBO, &SListCtrl::OnComboKillFocus)
    ON_NOTIFY(NM_KILLFOCUS, IDC_CELL_DATE, &SListCtrl::OnDateKillFocus)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

SListCtrl::SListCtrl()
    : m_pEdit(nullptr), m_pCombo(nullptr), m_pDate(nullptr), m_pListener(nullptr),
      m_crEvenRow(RGB(199, 211, 235)), m_nEditRow(-1), m_nEditColumn(-1)
{
}

SListCtrl::~SListCtrl()
{
    // An editor that was never opened is still null here, which delete accepts.
    delete m_pEdit;
    delete m_pCombo;
    delete m_pDate;
}

// The record is sized from the header as it stands now, so the columns must exist before the rows:
// a column added later has no entry in older rows, and EditCell opens nothing there. The item data
// belongs to this class; a caller that overwrites it loses the record and breaks the casts below.
int SListCtrl::InsertItem(int row, LPCTSTR text)
{
    const int index = CListCtrl::InsertItem(row, text);
    if (index < 0)
        return index;
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header != nullptr ? header->GetItemCount() : 1;
    SetItemData(index, reinterpret_cast<DWORD_PTR>(new CellEditRow(columns)));
    return index;
}

CellEditRow* SListCtrl::GetRowEdits(int row) const
{
    return reinterpret_cast<CellEditRow*>(GetItemData(row));
}

void SListCtrl::ReleaseRow(int row)
{
    delete GetRowEdits(row);
    // Zeroing the item data matters: a later LVN_DELETEITEM carries the same value in lParam and
    // would otherwise delete the record a second time.
    SetItemData(row, 0);
}

// Frees the record of a row that goes while the window lives on; a row without one carries 0, and
// deleting null does nothing.
void SListCtrl::OnDeleteItem(NMHDR* pNotify, LRESULT* pResult)
{
    const NMLISTVIEW* item = reinterpret_cast<const NMLISTVIEW*>(pNotify);
    delete reinterpret_cast<CellEditRow*>(item->lParam);
    *pResult = 0;
}

void SListCtrl::OnDestroy()
{
    // The rows go with the window; their records must not outlive it.
    for (int row = 0; row < GetItemCount(); ++row)
        ReleaseRow(row);
    CListCtrl::OnDestroy();
}

void SListCtrl::OnDblClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNotify);
    // The hit test finds row and column from the click point. A click beside the rows gives row
    // -1, which EditCell turns away.
    LVHITTESTINFO hit = {};
    hit.pt = activate->ptAction;
    SubItemHitTest(&hit);
    EditCell(hit.iItem, hit.iSubItem);
}

// The listener hears of a double-click on any valid row, even when the cell has no editor, because
// it is called before the record is looked up.
void SListCtrl::EditCell(int row, int column)
{
    if (row < 0 || row >= GetItemCount())
        return;
    m_nEditRow = row;
    m_nEditColumn = column;
    CRect cell;
    // LVIR_LABEL rather than the bounds, since the bounds of column 0 span the whole row.
    GetSubItemRect(row, column, LVIR_LABEL, cell);
    cell.DeflateRect(2, 2);
    if (m_pListener)
        m_pListener->OnCellDblClick(GetDlgCtrlID(), row, column);

    CellEditRow* edits = GetRowEdits(row);
    if (edits == nullptr || column < 0 || column >= edits->GetCount())
        return;
    const CellEditInfo& info = (*edits)[column];
    // The whole text of the cell, however long.
    const CString text = GetItemText(row, column);
    switch (info.m_nEditor)
    {
    case CellEditInfo::Text:
        if (m_pEdit == nullptr)
        {
            // The member is set only after Create succeeds. On failure the unique_ptr frees the
            // object and the next double-click tries again.
            std::unique_ptr<CEdit> edit(new CEdit);
            if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL, cell, this,
                              IDC_CELL_EDIT))
                return;
            edit->ShowWindow(SW_HIDE);
            m_pEdit = edit.release();
        }
        m_pEdit->SetWindowText(text);
        m_pEdit->MoveWindow(&cell);
        m_pEdit->ShowWindow(SW_SHOW);
        m_pEdit->SetFocus();
        // The edit control makes its own caret when it gains the focus, so this one must come
        // after SetFocus. A deflated cell 16 pixels high gets a caret of 11.
        m_pEdit->CreateSolidCaret(1, cell.Height() - 5);
        m_pEdit->ShowCaret();
        // An empty selection at the text's end puts the caret there; the scroll then brings it
        // into view in a text wider than the cell.
        m_pEdit->SendMessage(EM_SETSEL, text.GetLength(), text.GetLength());
        m_pEdit->SendMessage(EM_SCROLLCARET);
        break;
    case CellEditInfo::Choice:
    {
        if (m_pCombo == nullptr)
        {
            std::unique_ptr<CComboBox> combo(new CComboBox);
            if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, cell, this,
                               IDC_CELL_COMBO))
                return;
            combo->ShowWindow(SW_HIDE);
            m_pCombo = combo.release();
        }
        // The combo box still holds the choices of the cell edited before.
        m_pCombo->SendMessage(CB_RESETCONTENT);
        for (const CString& choice : info.m_choices)
            m_pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.GetString()));
        LRESULT index = m_pCombo->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text.GetString()));
        // A cell text that matches no choice is added, so there is an entry to select for it.
        if (index == CB_ERR)
            index = m_pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
        m_pCombo->SetCurSel(static_cast<int>(index));
        m_pCombo->MoveWindow(&cell);
        m_pCombo->ShowWindow(SW_SHOW);
        m_pCombo->SetFocus();
        break;
    }
    case CellEditInfo::Date:
        if (m_pDate == nullptr)
        {
            std::unique_ptr<CDateTimeCtrl> date(new CDateTimeCtrl);
            if (!date->Create(WS_CHILD | WS_VISIBLE, cell, this, IDC_CELL_DATE))
                return;
            date->ShowWindow(SW_HIDE);
            m_pDate = date.release();
        }
        m_pDate->MoveWindow(&cell);
        m_pDate->ShowWindow(SW_SHOW);
        m_pDate->SetFocus();
        break;
    default:
        break;
    }
}

void SListCtrl::OnEditKillFocus()
{
    // Only a visible editor has text to hand back; a focus notice from a hidden one must not touch
    // the noted cell.
    if (m_pEdit == nullptr || !m_pEdit->IsWindowVisible())
        return;
    CString text;
    m_pEdit->GetWindowText(text);
    SetItemText(m_nEditRow, m_nEditColumn, text);
    m_pEdit->ShowWindow(SW_HIDE);
    m_pEdit->SetWindowText(L"");
}

void SListCtrl::OnComboKillFocus()
{
    if (m_pCombo == nullptr || !m_pCombo->IsWindowVisible())
        return;
    CString text;
    m_pCombo->GetWindowText(text);
    SetItemText(m_nEditRow, m_nEditColumn, text);
    m_pCombo->ShowWindow(SW_HIDE);
}

void SListCtrl::OnDateKillFocus(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_pDate == nullptr || !m_pDate->IsWindowVisible())
        return;
    SYSTEMTIME time = {};
    CString text;
    // Zero padding keeps the width fixed: 7 March 2024 becomes 2024-03-07.
    if (m_pDate->GetTime(&time) == GDT_VALID)
        text.Format(L"%04d-%02d-%02d", time.wYear, time.wMonth, time.wDay);
    else
        text.Format(L"%04d-%02d-%02d", -1, -1, -1);
    SetItemText(m_nEditRow, m_nEditColumn, text);
    m_pDate->ShowWindow(SW_HIDE);
}

void SListCtrl::OnCustomDraw(NMHDR* pNotify, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNotify);
    *pResult = CDRF_DODEFAULT;
    // The control reports a finer stage only when the coarser one asks for it: prepaint requests
    // the items, each item requests its cells, and the cells get the colour. Dropping either
    // request ends the tinting.
    switch (draw->nmcd.dwDrawStage)
    {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        // dwItemSpec is the zero-based row, so the first, third and fifth rows are tinted.
        if (draw->nmcd.dwItemSpec % 2 == 0)
            draw->clrTextBk = m_crEvenRow;
        break;
    default:
        break;
    }
}

void SListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The base scrolls first, so the listener finds the list at its new position.
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
    if (m_pListener)
        m_pListener->OnListVScroll(GetDlgCtrlID(), nSBCode, nPos);
}
