// One row of the grid and the caption row: items, sub-rows, layout, painting and archive.
#include "QVTPGridCtrl.h"

#include "QVTPAccessibility.h"
#include "QVTPControlsSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>

// Implements a grid row, which owns its cell items and may hold sub-rows, and a caption row that
// shows one line of text. Reposition numbers the row and stores rectangles for it and its items;
// drawing, printing and mouse handling then work from those rectangles, so a layout pass has to
// come first. Editing calls are passed on to the item under the mouse, the item being edited or
// the grid's current item. Rows also keep two totals in step, the parent's count of multi-line
// sub-rows and the grid's sum of extra lines, so line count and parent should change through their
// setters. Items and sub-rows are not archived.
IMPLEMENT_SERIAL(CQVTPGridRow, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPGridCaptionRow, CQVTPGridRow, VERSIONABLE_SCHEMA | 1)

CQVTPGridRow::CQVTPGridRow(int, DWORD_PTR dwData, int nBlockSize)
    : m_dwData(dwData), m_bGroup(FALSE), m_bExpanded(TRUE), m_lstSubRows(nBlockSize), m_nIdRow(-1)
{
    Init();
    ClearStyle();
}

CQVTPGridRow::CQVTPGridRow(const CString&, DWORD_PTR dwData, int nBlockSize)
    : m_dwData(dwData), m_bGroup(TRUE), m_bExpanded(TRUE), m_lstSubRows(nBlockSize), m_nIdRow(-1)
{
    // The text argument is unnamed and not stored. Passing a CString rather than an int is what
    // makes the row a group, and only a group accepts sub-rows in AddSubRow.
    Init();
    ClearStyle();
}

// Shared by both constructors. The row starts with one line, no parent and no grid, so it adds
// nothing to either running total until it is attached.
void CQVTPGridRow::Init()
{
    m_pWndList = NULL;
    m_nLines = 1;
    m_bSelected = FALSE;
    m_bEnabled = TRUE;
    m_bInPlaceEdit = FALSE;
    m_bRowFlag = TRUE;
    m_bNameIsTrancated = FALSE;
    m_pParent = NULL;
    m_bOwnsSubRows = FALSE;
    m_nMultiLineSubRows = 0;
    m_rect.SetRectEmpty();
}

// Deletes the items in any case, but the sub-rows only when m_bOwnsSubRows is set.
CQVTPGridRow::~CQVTPGridRow()
{
    // Takes this row's share back out of the totals. A row of 3 lines lowers the parent's count by
    // 1 and adds 1 - 3 = -2 to the grid's extra lines; a single-line row contributed nothing.
    if (m_nLines > 1)
    {
        if (m_pParent != NULL)
            m_pParent->m_nMultiLineSubRows--;
        if (m_pWndList != NULL)
            m_pWndList->m_nRowsExtraLines += 1 - m_nLines;
    }
    // Runs in the destructor body because an owned multi-line sub-row decrements this row's
    // m_nMultiLineSubRows as it dies, so this object must still be intact.
    while (!m_lstSubRows.IsEmpty())
    {
        CQVTPGridRow* pSub = m_lstSubRows.RemoveHead();
        if (m_bOwnsSubRows)
            delete pSub;
        else if (pSub->m_pParent == this)
            pSub->m_pParent = NULL;
    }
    for (INT_PTR i = m_arrRowItems.GetSize() - 1; i >= 0; i--)
        delete m_arrRowItems[i];
    m_arrRowItems.RemoveAll();
}

// Loading passes bSkip as FALSE, so the fields read are also applied to this row.
void CQVTPGridRow::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

// ---- items ---------------------------------------------------------------------------------

int CQVTPGridRow::AddItem(CQVTPGridItem* pItem)
{
    // The array index doubles as the column number and is independent of the order in which
    // columns are shown, which Reposition gets from the columns info.
    const int nColumn = (int)m_arrRowItems.Add(pItem);
    pItem->m_nIdColumn = nColumn;
    pItem->SetOwnerRow(this);
    return nColumn;
}

// Returns NULL for a column outside the array, so callers can pass a visible column for which this
// row has no item.
CQVTPGridItem* CQVTPGridRow::GetItem(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_arrRowItems.GetSize() ? m_arrRowItems[nColumn] : NULL;
}

// Values below 1 become 1. The totals are updated from the old m_nLines, so the field is assigned
// only after them. Going from 1 to 3 lines adds 1 to the parent's multi-line count and 2 to the
// grid's extra lines; going on from 3 to 2 leaves the count alone and takes 1 line off.
void CQVTPGridRow::SetLinesNumber(int nLines)
{
    if (nLines < 1)
        nLines = 1;
    const int nDelta = nLines - m_nLines;
    if (m_pParent != NULL && (m_nLines > 1) != (nLines > 1))
        m_pParent->m_nMultiLineSubRows += nLines > 1 ? 1 : -1;
    if (m_pWndList != NULL)
        m_pWndList->m_nRowsExtraLines += nDelta;
    m_nLines = nLines;
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
        m_arrRowItems[i]->SetOwnerRow(this);
}

LRESULT CQVTPGridRow::AskGrid(WPARAM a, LPARAM b)
{
    return m_pWndList != NULL ? m_pWndList->QueryRow(a, b) : FALSE;
}

// Only asks, changing nothing. A read-only old item or a missing grid refuses the change, an empty
// column does not, and the grid decides the rest from the new item's runtime class. ReplaceItem
// does not call this, so a caller who wants the check must make it first.
BOOL CQVTPGridRow::CanReplaceItem(int nColumn, CQVTPGridItem* pNewItem)
{
    if (pNewItem == NULL || m_pWndList == NULL)
        return FALSE;
    CQVTPGridItem* pOld = GetItem(nColumn);
    if (pOld != NULL && pOld->m_bReadOnly)
        return FALSE;
    return m_pWndList->CanReplaceItem(m_nIdRow, nColumn, pNewItem->GetRuntimeClass());
}

// On success the row owns pNewItem and the old item is deleted, so pointers to it must not be
// kept. When the column is out of range it returns FALSE before touching pNewItem, which stays
// with the caller.
BOOL CQVTPGridRow::ReplaceItem(int nColumn, CQVTPGridItem* pNewItem, BOOL bRedraw, BOOL bRepos)
{
    if (nColumn < 0 || nColumn >= m_arrRowItems.GetSize())
        return FALSE;
    pNewItem->SetOwnerRow(this);
    pNewItem->m_nIdColumn = nColumn;
    CQVTPGridItem* pOld = m_arrRowItems[nColumn];
    m_arrRowItems[nColumn] = pNewItem;
    // Moves the grid's selection to the new item before the old one is deleted; otherwise
    // m_pSelItem would point at freed memory.
    if (m_pWndList != NULL && m_pWndList->m_pSelItem == pOld)
        m_pWndList->m_pSelItem = pNewItem;
    delete pOld;
    if (m_pWndList != NULL)
    {
        // Reposition takes the row number from this counter, so it is set back to let the row keep
        // its present number instead of getting the next free one.
        m_pWndList->m_nLayoutCounter = m_nIdRow;
        // A row out of view has no place on screen to lay its new item out at.
        if (bRepos && !m_rect.IsRectEmpty())
        {
            int y = m_rect.top;
            Reposition(y);
        }
    }
    if (bRedraw)
        pNewItem->Redraw();
    return TRUE;
}

void CQVTPGridRow::OnItemChanged(CQVTPGridItem* pItem, int nRow, int nColumn)
{
    if (m_pWndList != NULL)
        m_pWndList->OnItemChanged(pItem, nRow, nColumn);
}

// ---- tree ----------------------------------------------------------------------------------

int CQVTPGridRow::GetLevel() const
{
    int nLevel = 0;
    for (CQVTPGridRow* p = m_pParent; p != NULL; p = p->m_pParent)
        nLevel++;
    return nLevel;
}

// Moves a multi-line row's share of the count from the old parent to the new one. Neither parent's
// sub-row list is changed; AddSubRow does that for the new one.
void CQVTPGridRow::SetParentRow(CQVTPGridRow* pParent)
{
    if (m_nLines > 1)
    {
        if (m_pParent != NULL)
            m_pParent->m_nMultiLineSubRows--;
        if (pParent != NULL)
            pParent->m_nMultiLineSubRows++;
    }
    m_pParent = pParent;
}

// Refuses a NULL row, and any row if this one is not a group.
BOOL CQVTPGridRow::AddSubRow(CQVTPGridRow* pRow, BOOL bRedraw)
{
    if (!m_bGroup || pRow == NULL)
        return FALSE;
    pRow->SetParentRow(this);
    // The insert position is worked out before the row joins the list, since the recursive count
    // would otherwise include it. If this row is number 4 and has 5 descendants, the new row goes
    // in after row 9, behind the whole subtree.
    if (m_pWndList != NULL)
        m_pWndList->InsertRowAfter(m_nIdRow + GetSubRowCount(TRUE), pRow, bRedraw);
    m_lstSubRows.AddTail(pRow);
    // Comes last and passes the grid on to the new row's own sub-rows. If the row already has this
    // grid, its extra lines are not counted a second time.
    pRow->SetOwnerGrid(m_pWndList);
    return TRUE;
}

// A negative or too large index gives NULL. The list is walked from its head, so fetching sub-rows
// by index in a loop gets slow for long lists.
CQVTPGridRow* CQVTPGridRow::GetSubRow(int nIndex) const
{
    POSITION pos = nIndex >= 0 ? m_lstSubRows.FindIndex(nIndex) : NULL;
    return pos != NULL ? m_lstSubRows.GetAt(pos) : NULL;
}

// The recursive form counts descendants at every depth, expanded or not, and leaves out this row.
// With two sub-rows, one of which has three of its own, the sum is (0 + 1) + (3 + 1) = 5.
int CQVTPGridRow::GetSubRowCount(BOOL bRecursive) const
{
    if (!bRecursive)
        return (int)m_lstSubRows.GetCount();
    int nCount = 0;
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != NULL;)
        nCount += m_lstSubRows.GetNext(pos)->GetSubRowCount(TRUE) + 1;
    return nCount;
}

// Searches depth first and does not test this row itself. Numbers are handed out by Reposition, so
// a match reflects the latest layout; rows not yet laid out still carry -1.
CQVTPGridRow* CQVTPGridRow::FindSubRowById(int nId) const
{
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != NULL;)
    {
        CQVTPGridRow* pSub = m_lstSubRows.GetNext(pos);
        if (pSub->m_nIdRow == nId)
            return pSub;
        if (CQVTPGridRow* pFound = pSub->FindSubRowById(nId))
            return pFound;
    }
    return NULL;
}

void CQVTPGridRow::SetOwnerGrid(CQVTPGridCtrl* pGrid)
{
    // Extra lines are added only when the grid really changes, so repeated calls with the same
    // grid do not inflate its total. The sub-rows are visited either way, as some may have been
    // added without a grid.
    if (m_pWndList != pGrid)
    {
        m_pWndList = pGrid;
        if (pGrid != NULL)
            pGrid->m_nRowsExtraLines += m_nLines - 1;
    }
    for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != NULL;)
        m_lstSubRows.GetNext(pos)->SetOwnerGrid(pGrid);
}

// Being the grid's current row counts as selected even when the row's own flag is not set.
BOOL CQVTPGridRow::IsSelected() const
{
    return (m_pWndList != NULL && m_pWndList->GetCurrentRow() == this) || m_bSelected;
}

// Looks at the ancestors only; whether this row is itself expanded has no effect on its own
// visibility.
BOOL CQVTPGridRow::AreParentsExpanded() const
{
    for (CQVTPGridRow* p = m_pParent; p != NULL; p = p->m_pParent)
        if (!p->m_bExpanded)
            return FALSE;
    return TRUE;
}

BOOL CQVTPGridRow::IsFilteredByGrid() const
{
    return m_pWndList != NULL && m_pWndList->IsRowFiltered(const_cast<CQVTPGridRow*>(this));
}

BOOL CQVTPGridRow::IsVisible() const
{
    return AreParentsExpanded() && !IsFilteredByGrid();
}

// Does nothing if the state is already right or there are no sub-rows. The negations compare truth
// values, so any nonzero bExpand equals TRUE.
void CQVTPGridRow::Expand(BOOL bExpand)
{
    if (!m_bExpanded == !bExpand || m_lstSubRows.IsEmpty())
        return;
    // Called before the flag changes, so the handler still sees the old state in m_bExpanded.
    OnExpand(bExpand);
    m_bExpanded = bExpand;
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL || pGrid->GetSafeHwnd() == NULL)
        return;
    // The counter spares the walk when every direct sub-row has a single line. Sub-rows of 1, 3
    // and 2 lines give 0 + 2 + 1 = 3 extra lines, added on expanding and subtracted on collapsing,
    // ahead of the layout below.
    if (m_nMultiLineSubRows > 0)
    {
        int nExtra = 0;
        for (POSITION pos = m_lstSubRows.GetHeadPosition(); pos != NULL;)
            nExtra += m_lstSubRows.GetNext(pos)->m_nLines - 1;
        pGrid->m_nRowsExtraLines += bExpand ? nExtra : -nExtra;
    }
    // The grid's flag is held off during the layout calls and then put back to whatever it was,
    // not simply to TRUE.
    const BOOL bRebuild = pGrid->m_bRebuildTerminalItems;
    pGrid->m_bRebuildTerminalItems = FALSE;
    pGrid->AdjustLayout();
    if (!pGrid->IsVirtualMode() && (pGrid->m_bFreeHeight || m_nLines > 1))
        pGrid->AdjustLayout();
    pGrid->m_bRebuildTerminalItems = bRebuild;
    // Rows above this one do not move, so only the area from its top edge down to the end of the
    // list is repainted.
    CRect rect = pGrid->GetListRect();
    rect.top = m_rect.top;
    pGrid->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- layout --------------------------------------------------------------------------------

int CQVTPGridRow::GetLayoutHeight() const
{
    const CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return 0;
    // In a flat list without grouping, collapsed parents do not hide a row; only the filter does.
    const BOOL bTree = !pGrid->IsFlatMode() || pGrid->IsGrouping();
    if (!(bTree ? IsVisible() : !IsFilteredByGrid()))
        return 0;
    int nHeight = m_bGroup && !ShowsItems() ? pGrid->GetGroupRowHeight() : pGrid->GetRowHeight() * m_nLines;
    // A group that shows items is as tall as its lines, one that does not is always a single group
    // row. With a group row height of 20 and 3 lines that is 60 against 20.
    if (m_bGroup)
        nHeight = pGrid->GetGroupRowHeight() * (ShowsItems() ? m_nLines : 1);
    return nHeight;
}

// Lays the row out with its top at y and moves y down by the row's height, so the caller can run
// through the rows with one variable. Sub-rows are not laid out from here.
void CQVTPGridRow::Reposition(int& y)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    const BOOL bPrinting = pGrid->IsPrinting();
    // Every row takes a number, hidden ones too, so numbers follow the order of layout and not
    // what is on screen. Printing has a counter of its own and writes its numbers into the same
    // field.
    m_nIdRow = bPrinting ? pGrid->m_nPrintCounter++ : pGrid->m_nLayoutCounter++;
    const CRect rectOld = m_rect;
    const BOOL bTree = !pGrid->IsFlatMode() || pGrid->IsGrouping();
    const BOOL bShown = bTree ? IsVisible() : !IsFilteredByGrid();
    // A hidden row leaves y alone and empties all its rectangles, which keeps drawing and mouse
    // tests from finding cells at old positions.
    if (!bShown)
    {
        m_rect.SetRectEmpty();
        for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
        {
            m_arrRowItems[i]->m_rect.SetRectEmpty();
            m_arrRowItems[i]->m_rectButton.SetRectEmpty();
        }
        OnPosSizeChanged(rectOld);
        return;
    }
    const double dScale = pGrid->GetPrintScale();
    const int nUnit = bPrinting ? pGrid->GetPrintUnits().cx : 1;
    int nHeight = m_bGroup && !ShowsItems() ? pGrid->GetGroupRowHeight() : pGrid->GetRowHeight() * m_nLines;
    if (m_bGroup)
        nHeight = pGrid->GetGroupRowHeight() * (ShowsItems() ? m_nLines : 1);
    // Printing replaces the screen height altogether, including the rule for groups: each line
    // takes one print row height.
    if (bPrinting)
        nHeight = pGrid->GetPrintRowHeight() * m_nLines;
    const int nIndent = bTree ? pGrid->GetIndent() * GetLevel() * nUnit : 0;
    const CRect rectList = bPrinting ? pGrid->GetPrintRect() : pGrid->GetListRect();
    const int nHorzOffset = bPrinting ? pGrid->GetPrintScrollOffset() : pGrid->GetHorzScrollOffset();
    const CQVTPGridColumnsInfo& columns = pGrid->GetColumnsInfo();
    const int nTotalWidth = (int)std::lround(columns.GetTotalWidth() * dScale);
    m_rect.SetRect(rectList.left - nHorzOffset, y, rectList.left - nHorzOffset + nTotalWidth, y + nHeight);
    OnAdjustRowRect(m_rect);

    // Items in hidden columns are not reached by the loop below, so all are emptied first. The
    // button rectangle stays empty unless the adjusting step sets one.
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
    {
        m_arrRowItems[i]->m_rect.SetRectEmpty();
        m_arrRowItems[i]->m_rectButton.SetRectEmpty();
    }
    CArray<int, int> order;
    columns.GetVisibleOrder(order);
    // A negative tree column means the first visible column carries the indent and the expand box.
    int nTreeColumn = pGrid->GetTreeColumn();
    if (nTreeColumn < 0 && order.GetSize() > 0)
        nTreeColumn = order[0];
    const int nFrozen = bPrinting ? 0 : columns.GetFrozenColumnCount();
    int x = rectList.left;
    for (INT_PTR nPos = 0; nPos < order.GetSize(); nPos++)
    {
        const int nColumn = order[nPos];
        CQVTPGridItem* pItem = GetItem(nColumn);
        int nWidth = (int)std::lround(columns.GetColumnWidth(nColumn) * dScale);
        // The row may have fewer items than the grid has columns. The width still counts, or later
        // cells would slide left out of their columns.
        if (pItem == NULL)
        {
            x += nWidth;
            continue;
        }
        int nOffset = 0;
        // Only the tree column is shifted. With an indent of 10, level 2 and a box 9 wide, the
        // cell starts 29 pixels in on screen.
        if (nColumn == nTreeColumn && bTree)
        {
            nOffset = nIndent + pGrid->GetExpandBoxWidth() * nUnit;
            nWidth += (pGrid->GetTreeColumnExtraWidth() + pGrid->GetExpandBoxWidth()) * nUnit;
        }
        const CRect rectItemOld = pItem->m_rect;
        if (nWidth >= 1)
        {
            // Frozen columns ignore the scroll offset; the others move with it. With the list at
            // 0, a scroll of 30, a frozen column 50 wide and a second one 80 wide, and no tree
            // offset, the cells span 0 to 49 and 20 to 99. The second now reaches under the first,
            // which OnDrawItems deals with.
            const int xItem = nPos < nFrozen ? x : x - nHorzOffset;
            pItem->m_rect.SetRect(xItem + nOffset, m_rect.top, std::min<int>(xItem + nWidth - 1, m_rect.right), m_rect.bottom);
            OnAdjustItemRect(pItem->m_rect, pItem);
            // The adjusting step may have given the cell a button; its height is then fitted to
            // the final cell rectangle.
            if (!pItem->m_rectButton.IsRectEmpty())
            {
                pItem->m_rectButton.top = pItem->m_rect.top + 1;
                pItem->m_rectButton.bottom = pItem->m_rect.bottom;
            }
            if (pItem->GetMergedRange() != NULL)
                pItem->OnMergedLayout();
            else
                pItem->OnPosSizeChanged(rectItemOld);
        }
        x += nWidth;
    }
    y += nHeight;
    OnPosSizeChanged(rectOld);
}

// Returns the part of the row for its name. A group with sub-rows in tree mode leaves room for its
// indent and the expand box; a row out of view, or one with no width left, gives an empty
// rectangle.
CRect CQVTPGridRow::GetNameRect() const
{
    if (m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    CRect rect = m_rect;
    if (m_bGroup && m_pWndList != NULL && m_pWndList->IsTreeMode() && !m_lstSubRows.IsEmpty())
        rect.left += m_pWndList->GetIndent() * GetLevel() +
                     std::max<int>(m_pWndList->GetButtonWidth(), m_pWndList->GetExpandBoxWidth());
    if (rect.Width() <= 0)
        return CRect(0, 0, 0, 0);
    return rect;
}

// ---- painting ------------------------------------------------------------------------------

void CQVTPGridRow::OnDrawItems(CDC* pDC, CRect rectUpdate)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    const CQVTPGridColumnsInfo& columns = pGrid->GetColumnsInfo();
    const int nFrozen = columns.GetFrozenColumnCount();
    const CRect rectList = pGrid->GetListRect();
    // One clip for the row; a cell only gets its own where it reaches under the frozen
    // columns (or its borders reach past the row).
    CRect rectRowClip = m_rect;
    rectRowClip.InflateRect(0, 1);
    // Leaves before SaveDC, so there is no saved state to restore on this path.
    if (!rectRowClip.IntersectRect(rectRowClip, rectUpdate))
        return;
    const int nSavedDC = pDC->SaveDC();
    pDC->IntersectClipRect(rectRowClip);
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
    {
        CQVTPGridItem* pItem = m_arrRowItems[i];
        if (pItem->m_rect.IsRectEmpty())
            continue;
        // A merged item can reach beyond this row and would be cut by the row's clip, so the grid
        // is handed it to draw separately.
        if (pItem->GetMergedRange() != NULL)
        {
            pGrid->QueueMergedItem(pItem);
            continue;
        }
        CRect rect = pItem->m_rect;
        rect.NormalizeRect();
        BOOL bUnderFrozen = FALSE;
        // Trims the cell to what shows right of the frozen columns. With the list at 0 and 50
        // pixels frozen, a cell from 20 to 99 is cut to 50 to 99 and needs its own clip, while one
        // from 10 to 40 has nothing left and is skipped.
        if (nFrozen > 0 && !columns.IsFreezeColumn((int)i))
        {
            CRect rectRight = rect;
            rectRight.left = std::max<int>(rectRight.left, rectList.left + columns.GetFrozenWidth());
            if (rectRight.IsRectEmpty())
                continue;
            bUnderFrozen = rectRight.left != rect.left;
            rect = rectRight;
        }
        CRect rectClip;
        if (!rectClip.IntersectRect(rect, rectUpdate))
            continue;
        if (pGrid->m_bGridItemBorders)
        {
            CRect borders;
            pItem->GetBordersRect(borders);
            if (pItem->m_rect.left < pGrid->GetFirstColumnEdge())
                borders.top = 1;
            rectClip.InflateRect(borders.left, borders.top, borders.right, borders.bottom);
        }
        // Cells draw inside their own rectangles (text ends in "..." there); only a cell
        // scrolled under the frozen columns needs a clip of its own.
        const int nCellDC = bUnderFrozen ? pDC->SaveDC() : 0;
        if (bUnderFrozen)
            pDC->IntersectClipRect(rectClip);
        // Gets the full cell rectangle and not the trimmed one, so the text keeps its place as the
        // cell slides under the frozen columns.
        pItem->OnDrawValue(pDC, pItem->m_rect);
        if (pGrid->m_bGridItemBorders)
            pItem->OnDrawBorders(pDC, pItem->m_rect);
        if (!pItem->m_rectButton.IsRectEmpty())
            pItem->OnDrawButton(pDC, pItem->m_rectButton);
        if (bUnderFrozen)
            pDC->RestoreDC(nCellDC);
    }
    pDC->RestoreDC(nSavedDC);
}

// Draws the name of a group and records whether it fitted, which GetNameTooltip needs later. Rows
// showing items go to the hook instead, and only if the grid has a row header; the exception is a
// group with the caption style, which is drawn here.
void CQVTPGridRow::OnDrawName(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    if (ShowsItems() && !(m_bGroup && (m_dwRowStyle & StyleGridCaption)))
    {
        if (pGrid->HasRowHeader())
            OnDrawNameHook(pDC, rect);
        return;
    }
    const CQVTPGridColors& colors = pGrid->GetColorTheme();
    COLORREF clrText = colors.m_GroupColors.m_clrText;
    COLORREF clrFlat = pGrid->m_bBarFaceLook ? G.ColorBarShadow : G.ColorBtnShadow;
    // A colour of -1 means the theme leaves it unset, here and below, so a system colour takes its
    // place.
    if (clrText == (COLORREF)-1)
        clrText = pGrid->IsFlatGroupLook() ? clrFlat : G.ColorWindowText;
    const BOOL bSelected = IsSelected();
    if (!pGrid->IsFlatGroupLook() && bSelected)
    {
        CRect rectFill = rect;
        rectFill.top++;
        if (m_bGroup && !ShowsItems())
            rectFill.bottom--;
        CQVTPGridColors& cols = pGrid->GetColorTheme();
        // The theme's group selection colours are used when the selection is highlighted or when
        // the second selection set has no background; otherwise that second set is used.
        CQVTPGridColorData& set = pGrid->m_bHighlightSel || pGrid->GetSelectionColors2().m_clrBackground == (COLORREF)-1
                                      ? cols.m_GroupSelColors
                                      : pGrid->GetSelectionColors2();
        // If the colour set paints the background itself, it also picks the text colour. If not,
        // the visual manager fills the rectangle and returns the text colour to use when the set
        // has none.
        if (set.Draw(pDC, rectFill))
            clrText = set.m_clrText != (COLORREF)-1 ? set.m_clrText : (pGrid->m_bHighlightSel ? G.ColorTextHilite : G.ColorHotLight);
        else
        {
            const COLORREF clr = CQVTPVisualManager::GetInstance()->OnFillGridItem(pGrid, pDC, rectFill, bSelected);
            clrText = set.m_clrText != (COLORREF)-1 ? set.m_clrText : clr;
        }
    }
    rect.DeflateRect(3, 0);
    const CString strName = GetName();
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strName, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    const CSize sizeText = pDC->GetTextExtent(strName);
    // The flat look has no filled selection, so a selected group gets a frame around its text
    // instead, no wider than the space available.
    if (pGrid->IsFlatGroupLook() && bSelected)
    {
        CRect rectFocus = rect;
        rectFocus.top = rect.top + (rect.Height() - sizeText.cy) / 2;
        rectFocus.bottom = rectFocus.top + sizeText.cy;
        rectFocus.right = rectFocus.left + std::min<int>((int)sizeText.cx, rect.Width());
        rectFocus.InflateRect(2, 0);
        const COLORREF clrFrame = colors.m_GroupColors.m_clrText != (COLORREF)-1 ? colors.m_GroupColors.m_clrText : clrFlat;
        pDC->Draw3dRect(rectFocus, clrFrame, clrFrame);
    }
    // Compared with the width after the margins are taken off: a rectangle 100 wide leaves 94, so
    // a name of 95 counts as truncated.
    m_bNameIsTrancated = sizeText.cx > rect.Width();
    pDC->SetTextColor(clrOld);
}

// Draws the box by hand with lines for the printer and through the visual manager on screen. A row
// without sub-rows is never shown as open.
void CQVTPGridRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    const BOOL bOpen = m_bExpanded && !m_lstSubRows.IsEmpty();
    const CPoint ptCenter = rect.CenterPoint();
    if (pGrid->IsPrinting())
    {
        const CSize units = pGrid->GetPrintUnits();
        // Dividing and multiplying by the unit snaps the centre to whole print units: 100 with a
        // unit of 6 becomes 96. The half size follows the same way: a width of 60 gives 10 units,
        // limited to 9, halved to 4 and scaled back to 24.
        const CPoint pt(ptCenter.x / units.cx * units.cx, ptCenter.y / units.cy * units.cy);
        const int nHalfX = std::min<int>(9, rect.Width() / units.cx) / 2 * units.cx;
        const int nHalfY = std::min<int>(9, rect.Height() / units.cy) / 2 * units.cy;
        CPen pen(PS_SOLID, 1, pGrid->GetPrintTextColor());
        CPen* pOld = pDC->SelectObject(&pen);
        const CRect box(pt.x - nHalfX, pt.y - nHalfY, pt.x + nHalfX, pt.y + nHalfY);
        pDC->MoveTo(box.left, box.top);
        pDC->LineTo(box.right, box.top);
        pDC->LineTo(box.right, box.bottom);
        pDC->LineTo(box.left, box.bottom);
        pDC->LineTo(box.left, box.top);
        pDC->MoveTo(box.left + 2 * units.cx, pt.y);
        pDC->LineTo(box.right - 2 * units.cx + 1, pt.y);
        // The horizontal bar alone means open; the vertical stroke turns it into a plus.
        if (!bOpen)
        {
            pDC->MoveTo(pt.x, box.top + 2 * units.cy);
            pDC->LineTo(pt.x, box.bottom - 2 * units.cy + 1);
        }
        pDC->SelectObject(pOld);
        return;
    }
    int nSize = 9;
    if (G.IsImageScalingOn)
        nSize = (int)std::lround(9 * G.GetImageScaleFactor());
    nSize = std::min<int>(nSize, rect.Width());
    // Built outwards from the centre pixel, so the width is always odd. Size 9 gives 4 on each
    // side plus the centre; a scale of 1.5 gives 14, which becomes 7 + 1 + 7 = 15.
    const CRect box(ptCenter.x - nSize / 2, ptCenter.y - nSize / 2, ptCenter.x + nSize / 2 + 1, ptCenter.y + nSize / 2 + 1);
    COLORREF clr = G.ColorBtnText;
    const CQVTPGridColorData& group = pGrid->GetColorTheme().m_GroupColors;
    if (group.m_clrBackground != (COLORREF)-1 && group.m_clrText != (COLORREF)-1)
        clr = group.m_clrText;
    if (pGrid->m_bBarFaceLook)
        CQVTPVisualManager::GetInstance()->OnDrawGridExpandingBox(pDC, box, bOpen, clr);
    else
        CQVTPVisualManager::GetInstance()->OnDrawExpandingBox(pDC, box, bOpen, clr);
}

void CQVTPGridRow::OnDrawRowMarker(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL || pGrid->IsPrinting())
        return;
    const CPoint pt = rect.CenterPoint();
    const int h = std::min<int>(rect.Width(), 9) / 2;
    const CRect box(pt.x - h, pt.y - h, pt.x + 1 + h, pt.y + 1 + h);
    COLORREF clrBack = pGrid->GetColorTheme().m_LeftOffsetColors.m_clrBackground;
    if (clrBack == (COLORREF)-1)
        clrBack = G.ColorBarWindow;
    // A window laid out from right to left uses the other glyph, so that the marker suits the
    // mirrored layout.
    const BOOL bRtl = pGrid->GetSafeHwnd() != NULL && (pGrid->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CQVTPMenuGlyphs::DrawCentered(pDC, bRtl ? 0x15 : 0x14, box, CQVTPMenuGlyphs::GetStateForBackground(clrBack));
}

void CQVTPGridRow::OnPrintName(CDC*, CRect)
{
    // A row that shows items prints them instead of a name.
}

// Prints the cells placed by a Reposition call made while printing. The range counts positions in
// the visible order, not column numbers.
void CQVTPGridRow::OnPrintItems(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    CArray<int, int> order;
    pGrid->GetColumnsInfo().GetVisibleOrder(order);
    // A negative last column stands for the last visible one. The loop also checks the order's
    // size, in case the stored range is longer than the current set of columns.
    const int nLast = pGrid->GetPrintLastColumn() < 0 ? (int)order.GetSize() - 1 : pGrid->GetPrintLastColumn();
    for (int nPos = pGrid->GetPrintFirstColumn(); nPos <= nLast && nPos < order.GetSize(); nPos++)
    {
        CQVTPGridItem* pItem = GetItem(order[nPos]);
        if (pItem == NULL || pItem->m_rect.IsRectEmpty())
            continue;
        if (pItem->GetMergedRange() != NULL)
        {
            pGrid->QueueMergedItem(pItem);
            continue;
        }
        CRect rectItem = pItem->m_rect;
        rectItem.NormalizeRect();
        CRect rectInter;
        if (!rectInter.IntersectRect(rectItem, rect))
            continue;
        pItem->OnPrintValue(pDC, pItem->m_rect);
        pItem->OnPrintBorders(pDC, pItem->m_rect);
    }
}

// ---- texts ---------------------------------------------------------------------------------

CString CQVTPGridRow::GetItemsText() const
{
    if (!ShowsItems() || m_arrRowItems.GetSize() == 0)
        return _T("There is no items in this row.");
    const TCHAR chSeparator = m_pWndList != NULL ? m_pWndList->GetSeparatorChar() : _T(',');
    CString str;
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
    {
        str += m_arrRowItems[i]->FormatValue();
        if (i + 1 < m_arrRowItems.GetSize())
        {
            str += chSeparator;
            str += _T(' ');
        }
    }
    return str;
}

// Rows that are not groups have no name and give an empty string. With the caption style the grid
// composes the text; without a grid that text stays empty.
CString CQVTPGridRow::GetName()
{
    if (!m_bGroup)
        return CString();
    if (m_dwRowStyle & StyleGridCaption)
    {
        CString str;
        if (m_pWndList != NULL)
            m_pWndList->GetGroupCaption(this, str);
        return str;
    }
    return _T("Group");
}

// The flag comes from the last time the name was drawn, so a name that fitted gives an empty
// tooltip.
CString CQVTPGridRow::GetNameTooltip()
{
    return m_bNameIsTrancated ? GetName() : CString();
}

// ---- editing and events --------------------------------------------------------------------

BOOL CQVTPGridRow::OnEdit(LPPOINT lptClick)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (!ShowsItems() || pGrid == NULL || !pGrid->m_bAllowEdit)
        return FALSE;
    if (lptClick != NULL)
    {
        BOOL bResult = FALSE;
        for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
        {
            CQVTPGridItem* pItem = m_arrRowItems[i];
            if (!pItem->m_bEnabled || !pItem->m_rect.PtInRect(*lptClick))
                continue;
            bResult = pItem->OnEdit(lptClick);
            if (bResult)
                break;
        }
        m_bInPlaceEdit = bResult;
        return bResult;
    }
    CQVTPGridItem* pItem = pGrid->GetCurrentItem(this);
    if (pItem == NULL || pItem->GetParentRow() != this)
        return FALSE;
    // Boolean values report success without opening an editor, so m_bInPlaceEdit is not set here.
    if (pItem->GetValue().vt == VT_BOOL)
        return TRUE;
    if (pItem->m_bAllowEdit)
    {
        m_bInPlaceEdit = pItem->OnEdit(NULL);
        return m_bInPlaceEdit;
    }
    return FALSE;
}

// Closes whichever items are still in edit and clears the row's flag. It always reports success;
// whether editing may end is asked beforehand through CanEndEdit.
BOOL CQVTPGridRow::OnEndEdit()
{
    if (m_bInPlaceEdit)
    {
        for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
            if (m_arrRowItems[i]->m_bInPlaceEdit)
                m_arrRowItems[i]->OnEndEdit();
    }
    m_bInPlaceEdit = FALSE;
    return TRUE;
}

BOOL CQVTPGridRow::OnUpdateValue()
{
    // While editing, the item that has an editor window takes the update and its answer is
    // returned. Otherwise the grid is told that the current item changed, if that item is in this
    // row.
    if (m_bInPlaceEdit)
    {
        for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
            if (m_arrRowItems[i]->m_pWndInPlace != NULL)
                return m_arrRowItems[i]->OnUpdateValue();
    }
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    if (pItem != NULL && pItem->GetParentRow() == this)
        m_pWndList->OnItemChanged(pItem, m_nIdRow, pItem->m_nIdColumn);
    return TRUE;
}

// Serves clicks only during editing, while OnClickItem serves them only outside it, so one click
// is not handled by both.
BOOL CQVTPGridRow::OnClickValue(UINT uiMsg, CPoint point)
{
    if (!m_bInPlaceEdit)
        return FALSE;
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
        if (m_arrRowItems[i]->m_rect.PtInRect(point))
            return m_arrRowItems[i]->OnClickValue(uiMsg, point);
    return FALSE;
}

BOOL CQVTPGridRow::OnDblClk(CPoint point)
{
    CQVTPGridItem* pItem = NULL;
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize() && pItem == NULL; i++)
        if (m_arrRowItems[i]->m_rect.PtInRect(point))
            pItem = m_arrRowItems[i];
    if (m_pWndList != NULL && m_pWndList->GetSafeHwnd() != NULL)
    {
        // The grid's owner, or failing that its parent, hears of the double click first and can
        // swallow it by returning nonzero. The item pointer in the message is NULL when the click
        // hit no cell.
        CWnd* pTarget = m_pWndList->GetOwner();
        if (pTarget == NULL)
            pTarget = m_pWndList->GetParent();
        if (pTarget != NULL && pTarget->SendMessage(QVTM_GRID_ITEM_DBLCLICK, 0, (LPARAM)pItem) != 0)
            return TRUE;
    }
    return pItem != NULL ? pItem->OnDblClk(point) : FALSE;
}

void CQVTPGridRow::OnClickItem(CPoint point, int nFlag)
{
    if (m_bInPlaceEdit)
        return;
    for (INT_PTR i = 0; i < m_arrRowItems.GetSize(); i++)
        if (m_arrRowItems[i]->m_rect.PtInRect(point))
        {
            m_arrRowItems[i]->OnClickItem(point, nFlag);
            return;
        }
}

void CQVTPGridRow::OnSelectCombo()
{
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    if (pItem != NULL && pItem->m_bInPlaceEdit && pItem->m_pWndCombo != NULL)
        pItem->OnSelectCombo();
}

// Unlike OnSelectCombo this does not ask for a combo window, only for an item being edited.
void CQVTPGridRow::OnCloseCombo()
{
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    if (pItem != NULL && pItem->m_bInPlaceEdit)
        pItem->OnCloseCombo();
}

// Returns FALSE if the current item is missing or belongs to another row, leaving the key
// unhandled.
BOOL CQVTPGridRow::PushChar(UINT nChar)
{
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    if (pItem == NULL || pItem->GetParentRow() != this)
        return FALSE;
    return pItem->PushChar(nChar);
}

BOOL CQVTPGridRow::CanEndEditOnFocus(CWnd* pWnd)
{
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    return pItem != NULL ? pItem->CanEndEditOnFocus(pWnd) : TRUE;
}

// Only an item with an open editor window can object; in all other cases editing may end.
BOOL CQVTPGridRow::CanEndEdit()
{
    CQVTPGridItem* pItem = m_pWndList != NULL ? m_pWndList->GetCurrentItem(this) : NULL;
    return pItem != NULL && pItem->m_bInPlaceEdit && pItem->m_pWndInPlace != NULL ? pItem->CanEndEdit() : TRUE;
}

// Sets the text and background colours on pDC and returns a brush to match, because a control
// paints behind its text with the background colour and elsewhere with the brush. The grid keeps
// ownership of the brushes handed out here.
HBRUSH CQVTPGridRow::OnCtlColor(CDC* pDC)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return NULL;
    const CQVTPGridColors& colors = pGrid->GetColorTheme();
    if (colors.m_clrText != (COLORREF)-1)
        pDC->SetTextColor(colors.m_clrText);
    if (m_bGroup && pGrid->GetGroupBrush() != NULL)
    {
        if (colors.m_GroupColors.m_clrBackground != (COLORREF)-1)
            pDC->SetBkColor(colors.m_GroupColors.m_clrBackground);
        return (HBRUSH)pGrid->GetGroupBrush()->GetSafeHandle();
    }
    // Without an edit brush the first item answers for the row; a row with no items then returns
    // NULL.
    if (pGrid->GetEditBackBrush() == NULL)
        return m_arrRowItems.GetSize() > 0 ? m_arrRowItems[0]->OnCtlColor(pDC) : NULL;
    if (colors.m_clrBackground != (COLORREF)-1)
        pDC->SetBkColor(colors.m_clrBackground);
    return (HBRUSH)pGrid->GetEditBackBrush()->GetSafeHandle();
}

BOOL CQVTPGridRow::GetAccessibilityData(CWnd* pParent, CQVTPAccessibilityData& data)
{
    data.Clear();
    data.m_strName = GetName();
    data.m_strDescription = data.m_strName;
    // Rows without items fall back to the name, so the placeholder sentence from GetItemsText is
    // not reported as a value.
    data.m_strValue = m_bGroup || m_arrRowItems.GetSize() == 0 ? GetName() : GetItemsText();
    data.m_nRole = ROLE_SYSTEM_ROW;
    data.m_nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (IsSelected())
        data.m_nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    if (m_bGroup)
        data.m_nState |= m_bExpanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    // A group that shows no items has nothing to edit, so it is reported as read-only even when
    // enabled.
    if (!m_bEnabled || (m_bGroup && !ShowsItems()))
        data.m_nState |= STATE_SYSTEM_READONLY;
    data.m_rectLocation = m_rect;
    // The row's rectangle is in client coordinates. The passed window is preferred for converting
    // it to screen coordinates, and without a live window it stays unconverted.
    CWnd* pWnd = pParent != NULL ? pParent : m_pWndList;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ClientToScreen(data.m_rectLocation);
    return TRUE;
}

// ---- archive -------------------------------------------------------------------------------

void CQVTPGridRow::WriteToArchive(CArchive& ar)
{
    ar << (DWORD)m_dwData << m_bGroup << m_bEnabled << m_bRowFlag << m_dwRowStyle << m_nLines;
}

// With bSkip the fields are read and checked but not applied, which moves the archive past this
// row and leaves the object unchanged.
void CQVTPGridRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    DWORD dwData = 0, dwStyle = 0;
    BOOL bGroup = FALSE, bEnabled = TRUE, bRowFlag = TRUE;
    int nLines = 1;
    ar >> dwData >> bGroup >> bEnabled >> bRowFlag >> dwStyle;
    // The line count is always written, so it is always read: reading it only for some
    // workspace states would shift every later field of the archive.
    ar >> nLines;
    // No window is taller than 32767 pixels and no text line lower than 8: a row of more
    // lines than that never came from a real grid, and would overflow the grid's
    // extra-line total.
    const int nMaxLines = 0x7FFF / 8;
    // The limit is 32767 / 8 = 4095, so 4096 lines throws. The check comes before any member is
    // assigned, so a bad count leaves the row as it was.
    if (nLines < 1 || nLines > nMaxLines)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (bSkip)
        return;
    m_dwData = dwData;
    m_bGroup = bGroup;
    m_bEnabled = bEnabled;
    m_bRowFlag = bRowFlag;
    m_dwRowStyle = dwStyle;
    // Goes through the setter so that the parent's and grid's totals follow the loaded count.
    if (nLines != m_nLines)
        SetLinesNumber(nLines);
}

// ---- caption row ---------------------------------------------------------------------------

CQVTPGridCaptionRow::CQVTPGridCaptionRow() : CQVTPGridRow(CString(), 0, 10)
{
    // The base constructor taking a CString marks the row as a group. Clearing that here means the
    // caption row refuses sub-rows and gets an empty string from the base GetName.
    m_bGroup = FALSE;
}

CQVTPGridCaptionRow::CQVTPGridCaptionRow(const CString& strCaption) : CQVTPGridCaptionRow()
{
    m_strCaption = strCaption;
}

// Draws the caption over a background filled by the visual manager, which also returns the text
// colour; -1 means the colour already set in the DC is kept.
void CQVTPGridCaptionRow::OnDrawName(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    const COLORREF clrText = CQVTPVisualManager::GetInstance()->OnFillGridCaptionRowBackground(pGrid, pDC, rect);
    rect.DeflateRect(3, 0);
    CFont* pOldFont = pDC->SelectObject(pGrid->GetCaptionFont());
    COLORREF clrOld = (COLORREF)-1;
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strCaption, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Measured while the caption font is still selected; after it is put back the width would be
    // that of another font.
    m_bNameIsTrancated = pDC->GetTextExtent(m_strCaption).cx > rect.Width();
    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

// Prints the caption with a margin of 3 pixels scaled for the printer, cut off at the edge of the
// print area.
void CQVTPGridCaptionRow::OnPrintName(CDC* pDC, CRect rect)
{
    CQVTPGridCtrl* pGrid = m_pWndList;
    if (pGrid == NULL)
        return;
    const int nMargin = (int)(3 * pGrid->GetPrintScale());
    const COLORREF clrOld = pDC->SetTextColor(pGrid->GetPrintTextColor());
    CRect rectClip;
    rectClip.IntersectRect(rect, pGrid->GetPrintRect());
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const CSize sizeText = pDC->GetTextExtent(m_strCaption);
    // Centres the text, then lowers it by half the descent. For a row 60 high, text 40 high and a
    // descent of 8, it starts (8 + 60 - 40) / 2 = 14 below the top.
    const int y = rect.top + (tm.tmDescent + rect.Height() - sizeText.cy) / 2;
    pDC->ExtTextOut(rect.left + nMargin, y, ETO_CLIPPED, rectClip, m_strCaption, NULL);
    pDC->SetTextColor(clrOld);
}

// The caption follows the base fields, and ReadFromArchive reads them back in that order.
void CQVTPGridCaptionRow::WriteToArchive(CArchive& ar)
{
    CQVTPGridRow::WriteToArchive(ar);
    ar << m_strCaption;
}

void CQVTPGridCaptionRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CQVTPGridRow::ReadFromArchive(ar, bSkip);
    CString str;
    // The text is read even when skipping, or the next object in the archive would start in the
    // middle of this one.
    ar >> str;
    if (!bSkip)
        m_strCaption = str;
}
