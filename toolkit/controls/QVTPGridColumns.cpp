// The grid's column list: widths, display order, frozen columns and sort marks.
#include "QVTPGridCtrl.h"

// Keeps the columns in insertion order and, beside them, an optional display order made of indices
// into that array. GetVisibleOrder joins the two and drops the hidden columns; positions, frozen
// columns and width sums are worked out from its result, so a position counts visible columns
// alone. Widths, visibility and sort marks live in the column records. A getter answers a column
// index out of range with a neutral value such as 0 or an empty name, and the setters for a single
// column ignore it.
int CQVTPGridColumnsInfo::InsertColumn(int nPos, LPCTSTR lpszName, int nWidth, int nFormat)
{
    Column column;
    column.m_strName = lpszName;
    column.m_nWidth = nWidth;
    column.m_nAltWidth = nWidth;
    column.m_nFormat = nFormat;
    if (nPos < 0 || nPos > m_arColumns.GetSize())
        nPos = (int)m_arColumns.GetSize();
    m_arColumns.InsertAt(nPos, column);
    // Inserting shifts the later indices, so a stored order could name the wrong columns. It is
    // dropped, and display falls back to insertion order.
    m_arOrder.RemoveAll();
    return nPos;
}

void CQVTPGridColumnsInfo::DeleteAllColumns()
{
    m_arColumns.RemoveAll();
    m_arOrder.RemoveAll();
    m_nFrozenColumns = 0;
}

int CQVTPGridColumnsInfo::GetColumnCount(BOOL bVisibleOnly) const
{
    if (!bVisibleOnly)
        return (int)m_arColumns.GetSize();
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arColumns.GetSize(); i++)
        if (m_arColumns[i].m_bVisible)
            nCount++;
    return nCount;
}

int CQVTPGridColumnsInfo::GetColumnAlign(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arColumns.GetSize() ? m_arColumns[nColumn].m_nFormat : 0;
}

BOOL CQVTPGridColumnsInfo::GetColumnVisible(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arColumns.GetSize() && m_arColumns[nColumn].m_bVisible;
}

void CQVTPGridColumnsInfo::SetColumnVisible(int nColumn, BOOL bVisible)
{
    if (nColumn >= 0 && nColumn < m_arColumns.GetSize())
        m_arColumns[nColumn].m_bVisible = bVisible;
}

int CQVTPGridColumnsInfo::GetColumnWidth(int nColumn) const
{
    if (nColumn < 0 || nColumn >= m_arColumns.GetSize())
        return 0;
    const Column& column = m_arColumns[nColumn];
    // Here a hidden column reports its width too. The sums are not affected, as they run over the
    // visible order.
    if (m_bAltWidth)
        return column.m_nAltWidth;
    return column.m_bVisible ? column.m_nWidth : 0;
}

void CQVTPGridColumnsInfo::SetColumnWidth(int nColumn, int nWidth)
{
    if (nColumn >= 0 && nColumn < m_arColumns.GetSize() && !m_arColumns[nColumn].m_bFixedWidth)
        m_arColumns[nColumn].m_nWidth = nWidth;
}

CString CQVTPGridColumnsInfo::GetColumnName(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arColumns.GetSize() ? m_arColumns[nColumn].m_strName : CString();
}

// With a stored order of 2, 0, 1 and column 0 hidden the result is 2, 1. A stored order shorter
// than the column list shows only the columns it names.
void CQVTPGridColumnsInfo::GetVisibleOrder(CArray<int, int>& order) const
{
    order.RemoveAll();
    if (m_arOrder.GetSize() > 0)
    {
        for (INT_PTR i = 0; i < m_arOrder.GetSize() && i < m_arColumns.GetSize(); i++)
            if (GetColumnVisible(m_arOrder[i]))
                order.Add(m_arOrder[i]);
        return;
    }
    for (int i = 0; i < m_arColumns.GetSize(); i++)
        if (m_arColumns[i].m_bVisible)
            order.Add(i);
}

// A count of 0 brings insertion order back. A bad count leaves the present order alone, but a bad
// index clears it, so the former order is gone after that FALSE.
BOOL CQVTPGridColumnsInfo::SetColumnOrderArray(int nCount, const int* pOrder)
{
    if (nCount < 0 || nCount > m_arColumns.GetSize())
        return FALSE;
    m_arOrder.RemoveAll();
    for (int i = 0; i < nCount; i++)
    {
        if (pOrder[i] < 0 || pOrder[i] >= m_arColumns.GetSize())
        {
            m_arOrder.RemoveAll();
            return FALSE;
        }
        m_arOrder.Add(pOrder[i]);
    }
    return TRUE;
}

int CQVTPGridColumnsInfo::IndexToOrder(int nColumn) const
{
    CArray<int, int> order;
    GetVisibleOrder(order);
    for (INT_PTR i = 0; i < order.GetSize(); i++)
        if (order[i] == nColumn)
            return (int)i;
    return -1;
}

int CQVTPGridColumnsInfo::OrderToIndex(int nPos) const
{
    CArray<int, int> order;
    GetVisibleOrder(order);
    return nPos >= 0 && nPos < order.GetSize() ? order[nPos] : -1;
}

// Freezing goes by visible position: with two frozen columns, hiding the first lets the third take
// its place.
BOOL CQVTPGridColumnsInfo::IsFreezeColumn(int nColumn) const
{
    const int nPos = IndexToOrder(nColumn);
    return nPos >= 0 && nPos < m_nFrozenColumns;
}

int CQVTPGridColumnsInfo::GetFrozenWidth() const
{
    CArray<int, int> order;
    GetVisibleOrder(order);
    int nWidth = 0;
    for (INT_PTR i = 0; i < order.GetSize() && i < m_nFrozenColumns; i++)
        nWidth += GetColumnWidth(order[i]);
    return nWidth;
}

int CQVTPGridColumnsInfo::GetTotalWidth() const
{
    CArray<int, int> order;
    GetVisibleOrder(order);
    int nWidth = 0;
    for (INT_PTR i = 0; i < order.GetSize(); i++)
        nWidth += GetColumnWidth(order[i]);
    return nWidth;
}

BOOL CQVTPGridColumnsInfo::IsSortColumn(int nColumn) const
{
    return GetColumnState(nColumn) != 0;
}

int CQVTPGridColumnsInfo::GetColumnState(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arColumns.GetSize() ? m_arColumns[nColumn].m_nSortState : 0;
}

// The state is 1 for ascending, -1 for descending and 0 for no mark. Without bAdd the other marks
// are cleared first, so a single sort column remains.
void CQVTPGridColumnsInfo::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    if (nColumn < 0 || nColumn >= m_arColumns.GetSize())
        return;
    if (!bAdd)
        for (INT_PTR i = 0; i < m_arColumns.GetSize(); i++)
            m_arColumns[i].m_nSortState = 0;
    m_arColumns[nColumn].m_nSortState = bAscending ? 1 : -1;
}

void CQVTPGridColumnsInfo::RemoveSortColumn(int nColumn)
{
    if (nColumn >= 0 && nColumn < m_arColumns.GetSize())
        m_arColumns[nColumn].m_nSortState = 0;
}

int CQVTPGridColumnsInfo::GetSortColumnCount() const
{
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arColumns.GetSize(); i++)
        if (m_arColumns[i].m_nSortState != 0)
            nCount++;
    return nCount;
}

int CQVTPGridColumnsInfo::GetGroupColumnCount() const
{
    // Grouping by columns is not offered: no column is ever a group-by column.
    return 0;
}
