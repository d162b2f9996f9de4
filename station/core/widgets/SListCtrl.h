// A report list whose cells are edited in place: a double-click opens a text box, a
// drop-down list of fixed choices or a date picker over the cell, as the owner chose
// for that column of that row; the editor writes back when it loses the focus. Even
// rows are tinted.
#ifndef VORNA_STATION_CORE_WIDGETS_SLISTCTRL_H
#define VORNA_STATION_CORE_WIDGETS_SLISTCTRL_H

#include <afxcmn.h>
#include <afxwin.h>

#include <atomic>
#include <vector>

// How one cell is edited.
struct CellEditInfo
{
    enum EEditor
    {
        None = 0,
        Text = 1,
        Choice = 2,
        Date = 3,
    };
    std::vector<CString> m_choices;
    int m_nEditor = None;
};

// One row's editing records, one per column; owned by the row (its item data).
class CellEditRow
{
public:
    explicit CellEditRow(int columns) : m_cells(static_cast<size_t>(columns > 0 ? columns : 0)) { ++s_nLive; }
    ~CellEditRow() { --s_nLive; }
    CellEditRow(const CellEditRow&) = delete;
    CellEditRow& operator=(const CellEditRow&) = delete;

    int GetCount() const { return static_cast<int>(m_cells.size()); }
    CellEditInfo& operator[](int column) { return m_cells[static_cast<size_t>(column)]; }

    // Rows alive in the process; the lists free them with their rows.
    static int GetLiveCount() { return s_nLive.load(); }

private:
    std::vector<CellEditInfo> m_cells;
    static std::atomic<int> s_nLive;
};

class SListCtrlListener
{
public:
    virtual void OnCellDblClick(UINT listId, int row, int column) = 0;
    virtual void OnListVScroll(UINT listId, UINT code, UINT position) = 0;
};

class SListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(SListCtrl)
public:
    static const UINT IDC_CELL_EDIT = 11208;
    static const UINT IDC_CELL_COMBO = 11209;
    static const UINT IDC_CELL_DATE = 11210;

    SListCtrl();
    ~SListCtrl() override;

    using CListCtrl::InsertItem;
    // Inserts a row with the text in column 0 and one editing record per header column.
    int InsertItem(int row, LPCTSTR text);
    // The row's records (null for a row without them).
    CellEditRow* GetRowEdits(int row) const;
    // Opens the editor of the cell, as a double-click on it does.
    void EditCell(int row, int column);

    CEdit* m_pEdit;
    CComboBox* m_pCombo;
    CDateTimeCtrl* m_pDate;
    SListCtrlListener* m_pListener;
    COLORREF m_crEvenRow;
    int m_nEditRow;
    int m_nEditColumn;

protected:
    afx_msg void OnDblClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnEditKillFocus();
    afx_msg void OnComboKillFocus();
    afx_msg void OnDateKillFocus(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ReleaseRow(int row);
};

#endif  // VORNA_STATION_CORE_WIDGETS_SLISTCTRL_H
