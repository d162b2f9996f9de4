// The grid window: rows, layout, scrolling, header, selection, in-place editing, the cell
// text routine, merged ranges, the virtual-mode row cache and printing.
#include "QVTPGridCtrl.h"

#include <afxcmn.h>

#include "QVTPColorMenuButton.h"
#include "QVTPControlsSupport.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>

// Shows rows of items in a scrolling window, taken from an array the grid owns or, in virtual
// mode, made by a callback and kept in a page cache. AdjustLayout sets the areas and ReposRows
// gives rectangles to the rows in view; painting and hit testing then read those rectangles. The
// selection is held as pointers and as ids, because cached rows can be freed. Scrolling, sizing
// and printing first try to close an open editor. Printing borrows the same row rectangles, so it
// ends with a fresh layout.
IMPLEMENT_DYNAMIC(CQVTPGridCtrl, CWnd)
IMPLEMENT_DYNAMIC(CQVTPReportCtrl, CQVTPGridCtrl)

namespace
{
// The tooltip window holds a single tool. UpdateValueTip moves its rectangle and text from cell to
// cell instead of registering one tool per cell.
const UINT kValueTipId = 1;
} // namespace

// QVTM_GRID_ADJUST_LAYOUT is the message that PostAdjustLayout sends to the grid itself, so a
// layout asked for while rows are being added runs later from the message loop.
BEGIN_MESSAGE_MAP(CQVTPGridCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_SETFONT, &CQVTPGridCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CQVTPGridCtrl::OnGetFont)
    ON_REGISTERED_MESSAGE(QVTM_GRID_ADJUST_LAYOUT, &CQVTPGridCtrl::OnAdjustLayoutMessage)
END_MESSAGE_MAP()

CQVTPGridCtrl::CQVTPGridCtrl()
    : m_bTreeMode(TRUE), m_bEditOnClick(FALSE), m_bAllowEdit(TRUE), m_bShowInPlaceButtons(TRUE), m_bGridLines(TRUE),
      m_bGridItemBorders(TRUE), m_bMarkSortedColumn(FALSE), m_bTrimTextLeft(FALSE), m_bWholeRowSel(FALSE),
      m_bHighlightSel(FALSE), m_bFrameFocusedCell(FALSE), m_bFrameCell(FALSE),
      m_bEnterEndsEdit(TRUE), m_bUpdateItemData(TRUE), m_bNoUpdateWindow(FALSE), m_bFreeHeight(FALSE),
      m_bRowHeader(FALSE), m_bBarFaceLook(FALSE), m_bRowMarker(FALSE), m_nRowHeaderWidth(20), m_nVirtualPageSize(100),
      m_nVirtualPageLimit(10), m_bVirtualMode(FALSE), m_pfnVirtualRow(NULL), m_lParamVirtual(0), m_nVirtualRows(0),
      m_pSelRow(NULL), m_pSelItem(NULL), m_pEditRow(NULL), m_dwSelFlags(0), m_bRebuildTerminalItems(FALSE),
      m_bPostAdjustLayout(FALSE), m_nLayoutCounter(0), m_nPrintCounter(0), m_nRowsExtraLines(0),
      m_nGroupRowHeight(0), m_nHeaderHeight(0), m_nIndent(16), m_nButtonWidth(16), m_nLeftTextMargin(3),
      m_nRightTextMargin(3), m_nTreeColumn(-1), m_nHorzScrollOffset(0), m_nVertScrollOffset(0), m_nTotalHeight(0),
      m_pImages(NULL), m_hFont(NULL), m_chSeparator(_T(',')), m_strTrue(_T("True")), m_strFalse(_T("False")),
      m_clrScaleMin((COLORREF)-1), m_clrScaleMid((COLORREF)-1), m_clrScaleMax((COLORREF)-1), m_bIsPrinting(FALSE),
      m_pPrintDC(NULL)
{
}

// The grid owns its rows, whether they stand in the array or in the virtual cache, and RemoveAll
// frees both stores.
CQVTPGridCtrl::~CQVTPGridCtrl()
{
    RemoveAll();
}

BOOL CQVTPGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS; without it OnLButtonDblClk
    // would not run.
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    // WS_CLIPCHILDREN keeps the grid's painting out of its child windows, such as an open in-place
    // editor.
    return CWnd::Create(strClass, _T(""), dwStyle | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// ---- columns -------------------------------------------------------------------------------

int CQVTPGridCtrl::InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int nFormat)
{
    const int nResult = m_Columns.InsertColumn(nPos, lpszColumn, nWidth, nFormat);
    m_bRebuildTerminalItems = TRUE;
    return nResult;
}

// Changes the mark alone. No row is moved and no rectangle depends on the mark, so a repaint is
// enough and no layout is posted.
void CQVTPGridCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    m_Columns.SetSortColumn(nColumn, bAscending, bAdd);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// ---- rows ----------------------------------------------------------------------------------

CQVTPGridRow* CQVTPGridCtrl::CreateRow(int nColumns)
{
    CQVTPGridRow* pRow = new CQVTPGridRow(nColumns, 0);
    // Each of the nColumns indices gets an item with an empty variant. The row belongs to the
    // caller until AddRow or InsertRowAfter hands it to the grid.
    for (int i = 0; i < nColumns; i++)
        pRow->AddItem(new CQVTPGridItem(COleVariant()));
    return pRow;
}

// Uses the column count of the moment. InsertColumn does not touch existing rows, so the columns
// should be in place before rows are made this way.
CQVTPGridRow* CQVTPGridCtrl::CreateMultiLineRow(int nLines)
{
    CQVTPGridRow* pRow = new CQVTPGridRow(GetColumnCount(), 0);
    pRow->SetLinesNumber(nLines);
    for (int i = 0; i < GetColumnCount(); i++)
        pRow->AddItem(new CQVTPGridItem(COleVariant()));
    return pRow;
}

// The callback has to return a newly allocated row: the cache takes it over and deletes it when
// its page is freed. NULL, also the answer when no callback is set, means that there is no such
// row.
CQVTPGridRow* CQVTPGridCtrl::CreateVirtualRow(int nIndex)
{
    return m_pfnVirtualRow != NULL ? m_pfnVirtualRow(this, nIndex, m_lParamVirtual) : NULL;
}

void CQVTPGridCtrl::PostAdjustLayout()
{
    // The flag stays set until OnAdjustLayoutMessage clears it, so adding 1000 rows in a loop
    // costs one layout and not 1000. Without a window nothing is posted; OnCreate lays out
    // whatever was added before it.
    if (!m_bPostAdjustLayout && GetSafeHwnd() != NULL)
    {
        PostMessage(QVTM_GRID_ADJUST_LAYOUT);
        m_bPostAdjustLayout = TRUE;
    }
}

// Takes over the row, which must not be NULL. The id is the index in the array: with five rows
// present the new one gets id 5. With bRecalcLayout off the caller has to see to the layout, for
// example after the last row of a batch.
int CQVTPGridCtrl::AddRow(CQVTPGridRow* pRow, BOOL bRecalcLayout)
{
    pRow->SetOwnerGrid(this);
    m_arRows.Add(pRow);
    pRow->m_nIdRow = (int)m_arRows.GetSize() - 1;
    m_bRowsMeasured = FALSE;
    m_bRebuildTerminalItems = TRUE;
    if (bRecalcLayout)
        PostAdjustLayout();
    return pRow->m_nIdRow;
}

// The new row goes behind nPos, so nPos 2 puts it at index 3, and a position out of range appends
// it. In virtual mode the answer is -1 and the row stays with the caller.
int CQVTPGridCtrl::InsertRowAfter(int nPos, CQVTPGridRow* pRow, BOOL bRecalcLayout)
{
    if (m_bVirtualMode)
        return -1;
    pRow->SetOwnerGrid(this);
    if (nPos >= 0 && nPos < m_arRows.GetSize())
    {
        m_arRows.InsertAt(nPos + 1, pRow);
        pRow->m_nIdRow = nPos + 1;
    }
    else
    {
        m_arRows.Add(pRow);
        pRow->m_nIdRow = (int)m_arRows.GetSize() - 1;
    }
    // The rows pushed down still carry their old ids. Clearing this flag makes the next layout
    // call MeasureRows, which numbers them all again.
    m_bRowsMeasured = FALSE;
    m_bRebuildTerminalItems = TRUE;
    if (bRecalcLayout)
        PostAdjustLayout();
    return pRow->m_nIdRow;
}

void CQVTPGridCtrl::RemoveAll()
{
    // The edit is cancelled while the row still exists, because EndEditItem calls into it. Only
    // then are the pointers, the active id and the merged lists dropped, all of which refer to
    // rows or items about to be deleted.
    if (m_pEditRow != NULL)
        EndEditItem(FALSE);
    m_pSelRow = NULL;
    m_pSelItem = NULL;
    m_pTipItem = NULL;
    m_idActive = CQVTPGridItemID();
    m_lstMergedLayout.RemoveAll();
    m_lstMergedPaint.RemoveAll();
    // Sub-rows follow their parents in the list: deleting from the end frees every child
    // before its parent.
    for (INT_PTR i = m_arRows.GetSize() - 1; i >= 0; i--)
        delete m_arRows[i];
    m_arRows.RemoveAll();
    m_arRowTops.RemoveAll();
    m_arRowHeights.RemoveAll();
    m_bRowsMeasured = FALSE;
    // A first row of 0 with a last row of -1 is the empty range: loops over the laid-out rows do
    // nothing until the next layout.
    m_nFirstLaidOut = 0;
    m_nLastLaidOut = -1;
    CacheClear();
    m_nRowsExtraLines = 0;
}

int CQVTPGridCtrl::GetRowCount(BOOL bIncludeAutoGroups) const
{
    (void)bIncludeAutoGroups; // no automatic group rows: grouping is not offered
    return m_bVirtualMode ? m_nVirtualRows : (int)m_arRows.GetSize();
}

CQVTPGridRow* CQVTPGridCtrl::GetRow(int nPos) const
{
    return nPos >= 0 && nPos < m_arRows.GetSize() ? m_arRows[nPos] : NULL;
}

// In virtual mode this can create the row through the callback, since the lookup goes by way of
// GetVirtualRow; callers that want only existing rows use CacheLookup. In the flat case the id
// serves directly as an index, otherwise the top-level rows are searched along with their
// sub-rows.
CQVTPGridRow* CQVTPGridCtrl::FindRowById(int nId) const
{
    if (m_bVirtualMode)
        return const_cast<CQVTPGridCtrl*>(this)->GetVirtualRow(nId);
    if (IsFlatMode() || IsGrouping())
    {
        CQVTPGridRow* pRow = GetRow(nId);
        // Ids can lag behind the indices between an insert and the next measuring, so a row is
        // accepted only if its id agrees with its place.
        return pRow != NULL && pRow->m_nIdRow == nId ? pRow : NULL;
    }
    for (INT_PTR i = 0; i < m_arRows.GetSize(); i++)
    {
        CQVTPGridRow* pRow = m_arRows[i];
        // Sub-rows stand in the array too. They are passed over here because FindSubRowById
        // reaches them through their parents.
        if (pRow->m_pParent != NULL)
            continue;
        if (pRow->m_nIdRow == nId)
            return pRow;
        if (CQVTPGridRow* pFound = pRow->FindSubRowById(nId))
            return pFound;
    }
    return NULL;
}

// ---- virtual mode and its row cache --------------------------------------------------------

void CQVTPGridCtrl::EnableVirtualMode(VirtualRowCallback pCallback, LPARAM lParam)
{
    // Runs before the mode changes, so both the rows of the array and any pages filled by an
    // earlier callback are freed.
    RemoveAll();
    m_bVirtualMode = TRUE;
    m_pfnVirtualRow = pCallback;
    m_lParamVirtual = lParam;
}

// The cached rows are dropped, so each row is fetched again through the callback when it is next
// needed. A negative count becomes 0.
void CQVTPGridCtrl::SetVirtualRows(int nRows)
{
    CacheClear();
    m_nVirtualRows = std::max<int>(0, nRows);
    m_bRebuildTerminalItems = TRUE;
    PostAdjustLayout();
}

// The cache has to be emptied before the size changes, because page bounds are multiples of it: a
// page for rows 0 to 99 and a new one for rows 90 to 119 would overlap. The page size is also a
// divisor in CacheStore, hence the minimum of 1.
void CQVTPGridCtrl::SetVirtualCachePages(int nPageSize, int nPageLimit)
{
    CacheClear();
    m_nVirtualPageSize = std::max<int>(1, nPageSize);
    m_nVirtualPageLimit = std::max<int>(1, nPageLimit);
}

int CQVTPGridCtrl::GetCachedRowCount() const
{
    int nCount = 0;
    for (POSITION pos = m_lstCachePages.GetHeadPosition(); pos != NULL;)
    {
        const CachePage* pPage = m_lstCachePages.GetNext(pos);
        for (int i = 0; i < pPage->m_nCount; i++)
            if (pPage->m_pRows[i] != NULL)
                nCount++;
    }
    return nCount;
}

// Answers from the cache or makes the row and stores it. Storing may free other pages, so a row
// pointer from an earlier call should not be held across this one unless the page limit leaves
// room for both.
CQVTPGridRow* CQVTPGridCtrl::GetVirtualRow(int nIndex)
{
    if (nIndex < 0)
        return NULL;
    if (CQVTPGridRow* pRow = CacheLookup(nIndex))
        return pRow;
    CQVTPGridRow* pRow = CreateVirtualRow(nIndex);
    if (pRow == NULL)
        return NULL;
    pRow->SetOwnerGrid(this);
    pRow->m_nIdRow = nIndex;
    CacheStore(nIndex, pRow);
    // A new row knows nothing of the selection, which outlives it in m_lstSel. The first range
    // that holds the index is applied without a redraw.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPGridRange& range = m_lstSel.GetNext(pos);
        if (range.ContainsRow(nIndex))
        {
            SelectRangeInRow(pRow, range, TRUE, FALSE);
            break;
        }
    }
    return pRow;
}

// A hit marks the page as used, which gives it a second chance when CacheStore trims the list.
CQVTPGridRow* CQVTPGridCtrl::CacheLookup(int nIndex)
{
    for (POSITION pos = m_lstCachePages.GetHeadPosition(); pos != NULL;)
    {
        CachePage* pPage = m_lstCachePages.GetNext(pos);
        if (nIndex >= pPage->m_nFirst && nIndex < pPage->m_nFirst + pPage->m_nCount)
        {
            pPage->m_bUsed = TRUE;
            // This slot can be NULL: the page exists, but this row of it has not been made yet.
            return pPage->m_pRows[nIndex - pPage->m_nFirst];
        }
    }
    return NULL;
}

void CQVTPGridCtrl::CacheStore(int nIndex, CQVTPGridRow* pRow)
{
    for (POSITION pos = m_lstCachePages.GetHeadPosition(); pos != NULL;)
    {
        CachePage* pPage = m_lstCachePages.GetNext(pos);
        if (nIndex >= pPage->m_nFirst && nIndex < pPage->m_nFirst + pPage->m_nCount)
        {
            // The page owns its rows, so a row already in the slot is deleted before the new one
            // replaces it.
            delete pPage->m_pRows[nIndex - pPage->m_nFirst];
            pPage->m_pRows[nIndex - pPage->m_nFirst] = pRow;
            return;
        }
    }
    // Pages start at multiples of the page size, so they never overlap.
    CachePage* pPage = new CachePage;
    // Integer division finds the page start: index 257 with a page size of 100 gives 257 / 100 *
    // 100 = 200, and the row goes into slot 57.
    pPage->m_nFirst = nIndex / m_nVirtualPageSize * m_nVirtualPageSize;
    pPage->m_nCount = m_nVirtualPageSize;
    // The empty parentheses set the slots to NULL, which is how the cache tells rows not yet made.
    pPage->m_pRows = new CQVTPGridRow*[pPage->m_nCount]();
    pPage->m_pRows[nIndex - pPage->m_nFirst] = pRow;
    // The new page counts as used once, so that trimming cannot free the row just stored.
    pPage->m_bUsed = TRUE;
    m_lstCachePages.AddHead(pPage);
    // Second-chance trimming: a used page at the tail loses its mark and returns to the head, an
    // unused one is freed. With a limit of 2 and used pages N, B, A, each is unmarked in turn
    // until the list reads N, B, A again; then A is freed and the new page N survives. The loop
    // ends because marks are only cleared here.
    while (m_lstCachePages.GetCount() > m_nVirtualPageLimit)
    {
        CachePage* pTail = m_lstCachePages.RemoveTail();
        if (pTail->m_bUsed)
        {
            pTail->m_bUsed = FALSE;
            m_lstCachePages.AddHead(pTail);
        }
        else
            CacheFreePage(pTail);
    }
}

// Pointers from the selection and the editor into this page are cleared before the rows go.
// m_idActive is left as it is, so GetCurrentRow can fetch the current row again by its id.
void CQVTPGridCtrl::CacheFreePage(CachePage* pPage)
{
    for (int i = pPage->m_nCount - 1; i >= 0; i--)
    {
        CQVTPGridRow* pRow = pPage->m_pRows[i];
        if (pRow == NULL)
            continue;
        if (pRow == m_pSelRow)
            m_pSelRow = NULL;
        if (m_pSelItem != NULL && m_pSelItem->GetParentRow() == pRow)
            m_pSelItem = NULL;
        if (m_pEditRow == pRow)
            m_pEditRow = NULL;
        delete pRow;
    }
    delete[] pPage->m_pRows;
    delete pPage;
}

void CQVTPGridCtrl::CacheClear()
{
    while (!m_lstCachePages.IsEmpty())
        CacheFreePage(m_lstCachePages.RemoveHead());
}

// In virtual mode this visits every cached row, also those out of view, whose rectangles ReposRows
// has emptied. In array mode it visits just the range set by LayOutVisibleRows. Code that paints
// or hit tests therefore still has to skip rows with an empty rectangle.
template <class F> void CQVTPGridCtrl::ForEachLaidOutRow(F f) const
{
    if (m_bVirtualMode)
    {
        for (POSITION pos = m_lstCachePages.GetHeadPosition(); pos != NULL;)
        {
            const CachePage* pPage = m_lstCachePages.GetNext(pos);
            for (int i = 0; i < pPage->m_nCount; i++)
                if (pPage->m_pRows[i] != NULL)
                    f(pPage->m_pRows[i]);
        }
    }
    else
        for (int i = m_nFirstLaidOut; i <= m_nLastLaidOut && i < m_arRows.GetSize(); i++)
            f(m_arRows[i]);
}

// ---- layout --------------------------------------------------------------------------------

void CQVTPGridCtrl::MeasureMetrics()
{
    // Needs a window. Both callers, OnCreate and OnSetFont, run AdjustLayout afterwards, because
    // the header height and row height set here go into the layout.
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // A font 16 pixels high without external leading gives rows of 20, a header of 24 and buttons
    // 20 wide.
    m_nRowHeight = tm.tmHeight + tm.tmExternalLeading + 4;
    m_nGroupRowHeight = m_nRowHeight;
    m_nHeaderHeight = m_nRowHeight + 4;
    m_nButtonWidth = m_nRowHeight;
}

// FromHandle may return a temporary MFC object that is deleted in idle time, so the pointer is for
// immediate use and not for keeping.
CFont* CQVTPGridCtrl::GetFont() const
{
    return CFont::FromHandle(m_hFont != NULL ? m_hFont : (HFONT)G.FontRegular.GetSafeHandle());
}

CFont* CQVTPGridCtrl::GetCaptionFont() const
{
    return m_fontCaption.GetSafeHandle() != NULL ? const_cast<CFont*>(&m_fontCaption) : &G.FontBold;
}

int CQVTPGridCtrl::GetFirstColumnEdge() const
{
    return m_rectList.left - m_nHorzScrollOffset;
}

// The full layout, for when sizes, fonts, rows or columns have changed. Scrolling does not come
// here: SetScrollOffsets calls ReposRows directly and so keeps the measured heights.
void CQVTPGridCtrl::AdjustLayout()
{
    m_bRowsMeasured = FALSE;
    if (GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_rectHeader = rectClient;
        m_rectHeader.bottom = rectClient.top + m_nHeaderHeight;
        m_rectList = rectClient;
        m_rectList.top = m_rectHeader.bottom;
        m_rectRowHeader.SetRectEmpty();
        m_rectSelectAll.SetRectEmpty();
        if (m_bRowHeader)
        {
            // The header width is held between 0 and the client width, so in a very narrow window
            // the list area becomes empty but does not turn inside out.
            const int nWidth = std::max<int>(0, std::min<int>(m_nRowHeaderWidth, rectClient.Width()));
            m_rectRowHeader.SetRect(rectClient.left, m_rectList.top, rectClient.left + nWidth, rectClient.bottom);
            m_rectSelectAll.SetRect(rectClient.left, m_rectHeader.top, rectClient.left + nWidth, m_rectHeader.bottom);
            // Column positions are counted from m_rectList.left, so moving this edge shifts cells
            // and column headers together to the right of the row headers.
            m_rectList.left = m_rectRowHeader.right;
        }
    }
    ReposRows();
    m_bRebuildTerminalItems = FALSE;
    // Has to follow ReposRows, which sets m_nTotalHeight, the source of the vertical range.
    UpdateScrollBars();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CQVTPGridCtrl::ReposRows()
{
    // The flags are reset before the list is emptied, because RegisterMergedItem picks a new first
    // item for a range only while its m_bLaidOut is FALSE. The NULL check covers items that have
    // left their range since the last layout.
    for (POSITION pos = m_lstMergedLayout.GetHeadPosition(); pos != NULL;)
    {
        CQVTPGridMergedRange* pRange = m_lstMergedLayout.GetNext(pos)->GetMergedRange();
        if (pRange != NULL)
            pRange->m_bLaidOut = FALSE;
    }
    m_lstMergedLayout.RemoveAll();
    m_nLayoutCounter = 0;
    if (m_bVirtualMode)
    {
        // Cached rows scrolled out of view would keep the rectangles of an earlier layout
        // and be painted and hit there: only the rows laid out below have rectangles.
        ForEachLaidOutRow([](CQVTPGridRow* pRow) {
            pRow->m_rect.SetRectEmpty();
            for (int i = 0; i < pRow->GetItemCount(); i++)
            {
                pRow->GetItem(i)->m_rect.SetRectEmpty();
                pRow->GetItem(i)->m_rectButton.SetRectEmpty();
            }
        });
        // Virtual rows share one height, so the first row follows by division. With rows of 20, an
        // offset of 50 and a list 100 high, nFirst is 2, y starts 10 above the list, and up to 100
        // / 20 + 2 = 7 rows are laid out. The two extra rows cover the partial ones at the top and
        // bottom.
        const int nRowHeight = std::max<int>(1, m_nRowHeight);
        const int nFirst = m_nVertScrollOffset / nRowHeight;
        int y = m_rectList.top - m_nVertScrollOffset % nRowHeight;
        const int nVisible = m_rectList.Height() / nRowHeight + 2;
        m_nLayoutCounter = nFirst;
        for (int i = nFirst; i < m_nVirtualRows && i < nFirst + nVisible; i++)
        {
            CQVTPGridRow* pRow = GetVirtualRow(i);
            // The callback has no such row, so the layout stops here; the total height below still
            // counts m_nVirtualRows.
            if (pRow == NULL)
                break;
            m_nLayoutCounter = i;
            // Reposition takes y by reference and moves it on by the row's height, so the rows
            // stack without any sum being kept here.
            pRow->Reposition(y);
        }
        m_nTotalHeight = m_nVirtualRows * nRowHeight;
    }
    else
    {
        if (!m_bRowsMeasured)
            MeasureRows();
        LayOutVisibleRows();
    }
    // A merged range covers the union of its items' cells.
    for (POSITION pos = m_lstMergedLayout.GetHeadPosition(); pos != NULL;)
    {
        CQVTPGridItem* pItem = m_lstMergedLayout.GetNext(pos);
        CQVTPGridMergedRange* pRange = pItem->GetMergedRange();
        CRect rect(0, 0, 0, 0);
        for (int nRow = pRange->m_range.m_nTopRow; nRow <= pRange->m_range.m_nBottomRow; nRow++)
        {
            CQVTPGridRow* pRow = FindRowById(nRow);
            for (int nCol = pRange->m_range.m_nLeftColumn; pRow != NULL && nCol <= pRange->m_range.m_nRightColumn; nCol++)
            {
                CQVTPGridItem* pCell = pRow->GetItem(nCol);
                // Cells out of view have empty rectangles and are left out, so the union covers
                // the part of the range that is laid out.
                if (pCell != NULL && !pCell->m_rect.IsRectEmpty())
                    rect = rect.IsRectEmpty() ? pCell->m_rect : (rect | pCell->m_rect);
            }
        }
        pRange->m_rect = rect;
    }
}

// Builds running sums so that any row's place is known without laying it out: heights of 20, 0 and
// 30 give tops of 0, 20 and 20 and a total of 50. The tops are relative to the start of the
// content, not to the window.
void CQVTPGridCtrl::MeasureRows()
{
    const int nRows = (int)m_arRows.GetSize();
    m_arRowTops.SetSize(nRows);
    m_arRowHeights.SetSize(nRows);
    int y = 0;
    for (int i = 0; i < nRows; i++)
    {
        CQVTPGridRow* pRow = m_arRows[i];
        // Ids are brought back into line with the array here, which repairs the numbering after
        // InsertRowAfter.
        pRow->m_nIdRow = i;
        // Rows outside the view keep no rectangles: only the visible ones are laid out.
        if (!pRow->m_rect.IsRectEmpty())
        {
            pRow->m_rect.SetRectEmpty();
            for (int c = 0; c < pRow->GetItemCount(); c++)
            {
                pRow->GetItem(c)->m_rect.SetRectEmpty();
                pRow->GetItem(c)->m_rectButton.SetRectEmpty();
            }
        }
        // A height of 0 takes the row out of the display; IsRowShown and FindRowAtOffset both go
        // by it.
        const int nHeight = pRow->GetLayoutHeight();
        m_arRowTops[i] = y;
        m_arRowHeights[i] = nHeight;
        y += nHeight;
    }
    m_nTotalHeight = y;
    // The loop has emptied the old rectangles, so LayOutVisibleRows finds no earlier range to
    // clear.
    m_nFirstLaidOut = 0;
    m_nLastLaidOut = -1;
    m_bRowsMeasured = TRUE;
}

// A binary search over the arrays of MeasureRows, which must have run. With tops 0, 20, 20, 40 and
// heights 20, 0, 20, 20, an offset of 20 gives row 2: row 0 ends at 20, and row 1 has no height.
// The test with <= is what skips such rows. An offset past the end gives the row count.
int CQVTPGridCtrl::FindRowAtOffset(int y) const
{
    // The first row whose bottom lies below y.
    int nLow = 0, nHigh = (int)m_arRowTops.GetSize();
    while (nLow < nHigh)
    {
        const int nMid = (nLow + nHigh) / 2;
        if (m_arRowTops[nMid] + m_arRowHeights[nMid] <= y)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nLow;
}

// Shown means having a height, not lying in view: a row scrolled out still counts. Once the rows
// are measured the stored height answers, otherwise the row is asked.
BOOL CQVTPGridCtrl::IsRowShown(int nRow) const
{
    if (m_bVirtualMode)
        return nRow >= 0 && nRow < m_nVirtualRows;
    if (m_bRowsMeasured && nRow >= 0 && nRow < m_arRowHeights.GetSize())
        return m_arRowHeights[nRow] > 0;
    const CQVTPGridRow* pRow = GetRow(nRow);
    return pRow != NULL && pRow->GetLayoutHeight() > 0;
}

void CQVTPGridCtrl::LayOutVisibleRows()
{
    auto clear = [](CQVTPGridRow* pRow) {
        pRow->m_rect.SetRectEmpty();
        for (int c = 0; c < pRow->GetItemCount(); c++)
        {
            pRow->GetItem(c)->m_rect.SetRectEmpty();
            pRow->GetItem(c)->m_rectButton.SetRectEmpty();
        }
    };
    // Empties the rectangles of the last pass, so that a row scrolled out of view can no longer be
    // painted or hit. The bound on the array size guards against a range older than the present
    // rows.
    for (int i = m_nFirstLaidOut; i <= m_nLastLaidOut && i < m_arRows.GetSize(); i++)
        clear(m_arRows[i]);
    const int nRows = (int)m_arRows.GetSize();
    const int nFirst = FindRowAtOffset(m_nVertScrollOffset);
    const int nBottom = m_nVertScrollOffset + std::max<int>(0, m_rectList.Height());
    int nLast = nFirst - 1;
    // Stops at the first row that starts at or below the bottom edge, so the cost depends on the
    // rows in view and not on the rows in the grid.
    for (int i = nFirst; i < nRows && m_arRowTops[i] < nBottom; i++)
    {
        // Turns a content position into a window one: with the list at 24, an offset of 100 and a
        // row top of 120, y becomes 44. Rows partly above the list get a y smaller than its top.
        int y = m_rectList.top - m_nVertScrollOffset + m_arRowTops[i];
        m_nLayoutCounter = i;
        m_arRows[i]->Reposition(y);
        nLast = i;
    }
    m_nLayoutCounter = nRows;
    m_nFirstLaidOut = nFirst;
    m_nLastLaidOut = nLast;
}

// Print counterpart of the union at the end of ReposRows. It walks the rows just positioned for
// the page instead of looking rows up by id, which would also bring in rows from other pages.
void CQVTPGridCtrl::UniteMergedRanges(const CArray<CQVTPGridRow*, CQVTPGridRow*>& rows)
{
    // Only the rows of this print pass: the others keep their screen rectangles.
    for (POSITION pos = m_lstMergedLayout.GetHeadPosition(); pos != NULL;)
    {
        CQVTPGridMergedRange* pRange = m_lstMergedLayout.GetNext(pos)->GetMergedRange();
        CRect rect(0, 0, 0, 0);
        for (INT_PTR i = 0; i < rows.GetSize(); i++)
        {
            if (!pRange->m_range.ContainsRow(rows[i]->m_nIdRow))
                continue;
            for (int nCol = pRange->m_range.m_nLeftColumn; nCol <= pRange->m_range.m_nRightColumn; nCol++)
            {
                CQVTPGridItem* pCell = rows[i]->GetItem(nCol);
                if (pCell != NULL && pCell->GetMergedRange() == pRange && !pCell->m_rect.IsRectEmpty())
                    rect = rect.IsRectEmpty() ? pCell->m_rect : (rect | pCell->m_rect);
            }
        }
        pRange->m_rect = rect;
    }
}

void CQVTPGridCtrl::UpdateScrollBars()
{
    if (GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {sizeof(SCROLLINFO)};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive, hence the -1. Windows lets the thumb reach nMax - nPage + 1: a total
    // of 1000 with a page of 300 gives 999 - 300 + 1 = 700, the same limit that SetScrollOffsets
    // sets.
    si.nMax = std::max<int>(0, m_nTotalHeight - 1);
    si.nPage = std::max<int>(0, m_rectList.Height());
    si.nPos = m_nVertScrollOffset;
    SetScrollInfo(SB_VERT, &si, TRUE);
    si.nMax = std::max<int>(0, m_Columns.GetTotalWidth() - 1);
    si.nPage = std::max<int>(0, m_rectList.Width());
    si.nPos = m_nHorzScrollOffset;
    SetScrollInfo(SB_HORZ, &si, TRUE);
}

void CQVTPGridCtrl::SetScrollOffsets(int nHorz, int nVert)
{
    // The lower bound is applied last. When the content is shorter than the list the difference is
    // negative and the offset ends up at 0.
    nVert = std::max<int>(0, std::min<int>(nVert, m_nTotalHeight - m_rectList.Height()));
    nHorz = std::max<int>(0, std::min<int>(nHorz, m_Columns.GetTotalWidth() - m_rectList.Width()));
    // Leaving before the edit is touched means that scrolling against the end of the range does
    // not close an open editor.
    if (nVert == m_nVertScrollOffset && nHorz == m_nHorzScrollOffset)
        return;
    // The editor stands at the cell's old place, so it is closed first. Text the item refuses
    // keeps EndEditItem(TRUE) from closing, and the second call then discards it. The same pair of
    // calls serves wherever the grid cannot wait for valid input.
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        EndEditItem(FALSE);
    m_nVertScrollOffset = nVert;
    m_nHorzScrollOffset = nHorz;
    m_pTipItem = NULL; // another cell lies under the pointer now
    // The rows and widths are what they were: only the rows in view are laid out again.
    ReposRows();
    UpdateScrollBars();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CQVTPGridCtrl::EnsureVisible(CQVTPGridRow* pRow)
{
    if (pRow == NULL)
        return;
    if (!m_bVirtualMode && m_bRowsMeasured && pRow->m_nIdRow >= 0 && pRow->m_nIdRow < m_arRowTops.GetSize() &&
        m_arRows[pRow->m_nIdRow] == pRow)
    {
        // Rows outside the view have no rectangle: their measured place decides.
        const int nTop = m_arRowTops[pRow->m_nIdRow], nHeight = m_arRowHeights[pRow->m_nIdRow];
        // A row without height cannot be brought into view, so the offset stays as it is.
        if (nHeight <= 0)
            return;
        // Scrolls no further than needed. With an offset of 100 and a list 300 high, a row at 500
        // that is 20 high ends at 520, below 400, and the new offset is 520 - 300 = 220, which
        // puts it at the bottom edge.
        if (nTop < m_nVertScrollOffset)
            SetScrollOffsets(m_nHorzScrollOffset, nTop);
        else if (nTop + nHeight > m_nVertScrollOffset + m_rectList.Height())
            SetScrollOffsets(m_nHorzScrollOffset, nTop + nHeight - m_rectList.Height());
        return;
    }
    if (pRow->m_rect.IsRectEmpty())
        return;
    if (pRow->m_rect.top < m_rectList.top)
        SetScrollOffsets(m_nHorzScrollOffset, m_nVertScrollOffset - (m_rectList.top - pRow->m_rect.top));
    else if (pRow->m_rect.bottom > m_rectList.bottom)
        SetScrollOffsets(m_nHorzScrollOffset, m_nVertScrollOffset + (pRow->m_rect.bottom - m_rectList.bottom));
}

LRESULT CQVTPGridCtrl::OnAdjustLayoutMessage(WPARAM, LPARAM)
{
    m_bPostAdjustLayout = FALSE;
    AdjustLayout();
    return 0;
}

// ---- cell text and merged ranges -----------------------------------------------------------

BOOL CQVTPGridCtrl::DrawCellText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, LPCRECT lpClip, BOOL bMeasure)
{
    int nSavedDC = 0;
    if (lpClip != NULL)
    {
        // SaveDC is paired with RestoreDC before the return, so the narrowed clipping does not
        // leak into the next cell.
        nSavedDC = pDC->SaveDC();
        pDC->IntersectClipRect(lpClip);
    }
    BOOL bCut = FALSE;
    const UINT uiMultiLine = DT_WORDBREAK | DT_EDITCONTROL | DT_EXTERNALLEADING;
    // DrawText honours DT_VCENTER and DT_BOTTOM only for a single line. For wrapped text the
    // height is therefore measured first and the rectangle is moved to place the block.
    if (!(uiFormat & DT_SINGLELINE) && !bMeasure)
    {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int nLineHeight = std::max<int>(1, (int)(tm.tmHeight + tm.tmExternalLeading));
        CRect rectCalc = rect;
        pDC->DrawText(strText, rectCalc, uiFormat | DT_CALCRECT | uiMultiLine);
        const int nTextHeight = rectCalc.Height();
        const CRect rectOrig = rect;
        if (nTextHeight > rect.Height())
        {
            bCut = TRUE;
            // Trims the cell to whole lines so that no line is cut through: with lines of 16, a
            // cell 40 high shrinks to 32 and holds two lines.
            rect.bottom -= rect.Height() % nLineHeight;
        }
        else if (uiFormat & DT_VCENTER)
        {
            rect.top += (rect.Height() - nTextHeight) / 2;
            rect.bottom = rect.top + nTextHeight;
        }
        else if (uiFormat & DT_BOTTOM)
            rect.top = rect.bottom - nTextHeight;
        else
            rect.bottom = rect.top + nTextHeight;
        // When there is room for one line only, the text goes the single-line way in the full
        // rectangle, where DrawText aligns it vertically by itself. A cell of 20 with lines of 16
        // ends up here. The cut flag is reset, because the width test below decides it anew.
        if (rect.Height() / nLineHeight > 1)
            uiFormat |= uiMultiLine;
        else
        {
            rect = rectOrig;
            uiFormat |= DT_SINGLELINE;
            bCut = FALSE;
        }
    }
    if (uiFormat & DT_SINGLELINE)
    {
        if (m_bTrimTextLeft)
            strText.Trim();
        // A single line would show line breaks as stray characters, so each becomes one space. The
        // pair is replaced first, otherwise its carriage return would be left behind.
        strText.Replace(_T("\r\n"), _T(" "));
        strText.Replace(_T('\n'), _T(' '));
        if (!bMeasure && pDC->GetTextExtent(strText).cx > rect.Width())
        {
            bCut = TRUE;
            // Text too wide for the cell is set flush left, so its beginning stays readable and
            // the end is what gets cut off.
            uiFormat &= ~(DT_CENTER | DT_RIGHT);
        }
    }
    else if (bCut)
    {
        // Keep the lines that fit whole, ending at a line feed.
        int nKeep = -1;
        // Measures ever longer pieces of the text, each ending before a line feed, and remembers
        // the last one that fits. With room for two lines, the text A, B, C on three lines keeps A
        // and B. If not even the first piece fits, nKeep stays -1 and the whole text is drawn into
        // the trimmed rectangle.
        for (int nPos = strText.Find(_T('\n')); nPos >= 0; nPos = strText.Find(_T('\n'), nPos + 1))
        {
            CRect rectCalc = rect;
            pDC->DrawText(strText.Left(nPos), rectCalc, (uiFormat | DT_CALCRECT) & ~(DT_VCENTER | DT_BOTTOM));
            if (rectCalc.Height() > rect.Height())
                break;
            nKeep = nPos;
        }
        if (nKeep >= 0)
        {
            strText = strText.Left(nKeep);
            // The cut falls before the line feed, so a carriage return may be left at the end and
            // is taken off.
            if (strText.Right(1) == _T("\r"))
                strText = strText.Left(strText.GetLength() - 1);
            // The shortened text fits, so DrawText would see no need for an ellipsis; it is added
            // here by hand.
            if (uiFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
                strText += _T("...");
        }
    }
    pDC->DrawText(strText, rect, uiFormat);
    if (lpClip != NULL)
        pDC->RestoreDC(nSavedDC);
    // TRUE says that part of the text does not show. While measuring, neither test for it runs and
    // the answer is FALSE.
    return bCut;
}

// Enters a merged range in the layout list through one item that stands for it, the first of its
// items found in the visible or printed area. Later items of the range only renew its flags, so
// the list holds the range once and not once per cell.
void CQVTPGridCtrl::RegisterMergedItem(CRect rect, CQVTPGridItem* pItem)
{
    CQVTPGridMergedRange* pRange = pItem->GetMergedRange();
    if (pRange == NULL)
        return;
    const CQVTPGridItemID id = pItem->GetId();
    // The item that stood for the range in the last pass is back, so the union built then is out
    // of date.
    if (!pRange->m_bLaidOut && id == pRange->m_idFirst)
        pRange->m_rect.SetRectEmpty();
    // Printing measures against the page area, because the list area belongs to the screen.
    const CRect rectArea = m_bIsPrinting ? m_PrintParams.m_rectPrint : m_rectList;
    if (rect.IsRectEmpty() || rect.bottom < rectArea.top || rect.top > rectArea.bottom)
        return;
    if (id.m_nRow < 0 && id.m_nColumn < 0 && !(id.m_nRow == -2 && id.m_nColumn == -2))
        return;
    if (!pRange->m_bLaidOut)
        pRange->m_idFirst = id;
    pRange->m_bLaidOut = TRUE;
    pRange->m_bPaintPending = TRUE;
    // Only the item that was just made first, or was first already, is listed.
    if (pRange->m_idFirst == id)
        m_lstMergedLayout.AddTail(pItem);
}

// Items of one range often follow each other, and comparing with the tail drops those repeats
// cheaply. Repeats that are not neighbours get through, but OnDrawMergedItems clears the pending
// flag at the first one and skips the rest.
void CQVTPGridCtrl::QueueMergedItem(CQVTPGridItem* pItem)
{
    if (!m_lstMergedPaint.IsEmpty() && m_lstMergedPaint.GetTail()->GetMergedRange() == pItem->GetMergedRange())
        return;
    pItem->GetMergedRange()->m_bPaintPending = TRUE;
    m_lstMergedPaint.AddTail(pItem);
}

// The corners are inclusive: rows 2 to 4 and columns 0 to 1 make six cells. Rows and items that do
// not exist are passed over, so TRUE says that the corners were valid and not that each cell was
// found.
BOOL CQVTPGridCtrl::MergeRange(const CQVTPGridRange& range)
{
    if (range.m_nTopRow < 0 || range.m_nLeftColumn < 0 || range.m_nBottomRow < range.m_nTopRow ||
        range.m_nRightColumn < range.m_nLeftColumn)
        return FALSE;
    CQVTPGridMergedRange* pRange = new CQVTPGridMergedRange;
    pRange->m_range = range;
    pRange->AddRef(); // held while the items are being assigned
    for (int nRow = range.m_nTopRow; nRow <= range.m_nBottomRow; nRow++)
    {
        CQVTPGridRow* pRow = FindRowById(nRow);
        for (int nCol = range.m_nLeftColumn; pRow != NULL && nCol <= range.m_nRightColumn; nCol++)
            if (CQVTPGridItem* pItem = pRow->GetItem(nCol))
                pItem->SetMergedRange(pRange);
    }
    pRange->Release();
    m_bRebuildTerminalItems = TRUE;
    PostAdjustLayout();
    return TRUE;
}

// Runs after the rows have been drawn, so the merged value covers what lies beneath it. The queue
// is emptied at the end and has to be filled again by the next paint.
void CQVTPGridCtrl::OnDrawMergedItems(CDC* pDC)
{
    for (POSITION pos = m_lstMergedPaint.GetHeadPosition(); pos != NULL;)
    {
        CQVTPGridItem* pItem = m_lstMergedPaint.GetNext(pos);
        CQVTPGridMergedRange* pRange = pItem->GetMergedRange();
        if (pRange == NULL || !pRange->m_bPaintPending || pRange->m_rect.IsRectEmpty())
            continue;
        pRange->m_bPaintPending = FALSE;
        CQVTPGridItem* pMain = pItem->GetMergedMainItem();
        // The main item supplies the value even when it lies outside the view; only if there is
        // none does the queued item paint for the range.
        CQVTPGridItem* pPaint = pMain != NULL ? pMain : pItem;
        CRect rectClip;
        rectClip.IntersectRect(pRange->m_rect, m_bIsPrinting ? m_PrintParams.m_rectPrint : m_rectList);
        // A region leaves out its right and bottom coordinates, so one more pixel on those sides
        // makes room for a line drawn right on the edge.
        rectClip.InflateRect(0, 0, 1, 1);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        pDC->SelectClipRgn(&rgn);
        if (m_bIsPrinting)
        {
            pPaint->OnPrintValue(pDC, pRange->m_rect);
            pPaint->OnPrintBorders(pDC, pRange->m_rect);
        }
        else
        {
            pPaint->OnDrawValue(pDC, pRange->m_rect);
            if (m_bGridItemBorders)
                pPaint->OnDrawBorders(pDC, pRange->m_rect);
        }
        // Takes the clipping off altogether, so the next range and later drawing are not confined
        // to this one.
        pDC->SelectClipRgn(NULL);
    }
    m_lstMergedPaint.RemoveAll();
}

// ---- colours -------------------------------------------------------------------------------

void CQVTPGridCtrl::GetColorScaleColors(COLORREF& clrMin, COLORREF& clrMid, COLORREF& clrMax) const
{
    clrMin = m_clrScaleMin;
    clrMid = m_clrScaleMid;
    clrMax = m_clrScaleMax;
}

void CQVTPGridCtrl::SetColumnDataBarColors(int nColumn, const CQVTPGridColorData& colors)
{
    // A negative column sets the colours for the whole grid, any other index those of the one
    // column.
    if (nColumn < 0)
        m_DataBarColors = colors;
    else
        m_mapColumnDataBarColors[nColumn] = colors;
}

const CQVTPGridColorData* CQVTPGridCtrl::GetColumnDataBarColors(int nColumn) const
{
    // NULL means that the column has no colours of its own; the grid-wide set is not substituted
    // here.
    const auto it = m_mapColumnDataBarColors.find(nColumn);
    return it != m_mapColumnDataBarColors.end() ? &it->second : NULL;
}

void CQVTPGridCtrl::SetIconSet(int nColumn, CImageList* pImages, BOOL bReverse, BOOL bAtRight)
{
    // All negative columns share the key -1, the set for columns without their own. Only the image
    // list pointer is stored, so the list has to outlive its use by the grid.
    CQVTPGridIconSet& set = m_mapIconSets[nColumn < 0 ? -1 : nColumn];
    set.m_pImages = pImages;
    set.m_bReverse = bReverse;
    set.m_bAtRight = bAtRight;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

const CQVTPGridIconSet* CQVTPGridCtrl::GetIconSet(int nColumn) const
{
    auto it = m_mapIconSets.find(nColumn);
    // Falls back to the grid-wide set, so NULL comes back only if neither the column nor the grid
    // has one.
    if (it == m_mapIconSets.end())
        it = m_mapIconSets.find(-1);
    return it != m_mapIconSets.end() ? &it->second : NULL;
}

void CQVTPGridCtrl::SetColorScaleColors(COLORREF clrMin, COLORREF clrMid, COLORREF clrMax)
{
    m_clrScaleMin = clrMin;
    m_clrScaleMid = clrMid;
    m_clrScaleMax = clrMax;
}

// Made at first use and then kept. SetColorTheme deletes the pen, and that is what makes a new
// colour take effect at the next call.
CPen& CQVTPGridCtrl::GetHorzLinePen()
{
    if (m_penHLine.GetSafeHandle() == NULL)
        m_penHLine.CreatePen(PS_SOLID, 1, m_ColorData.m_clrHorzLine != (COLORREF)-1 ? m_ColorData.m_clrHorzLine
                                                                                   : G.ColorBtnFace);
    return m_penHLine;
}

COLORREF CQVTPGridCtrl::GetHorzLineColor() const
{
    return m_ColorData.m_clrHorzLine != (COLORREF)-1 ? m_ColorData.m_clrHorzLine : G.ColorBtnFace;
}

COLORREF CQVTPGridCtrl::GetVertLineColor() const
{
    return m_ColorData.m_clrVertLine != (COLORREF)-1 ? m_ColorData.m_clrVertLine : G.ColorBtnFace;
}

CPen& CQVTPGridCtrl::GetVertLinePen()
{
    if (m_penVLine.GetSafeHandle() == NULL)
        m_penVLine.CreatePen(PS_SOLID, 1, m_ColorData.m_clrVertLine != (COLORREF)-1 ? m_ColorData.m_clrVertLine
                                                                                   : G.ColorBtnFace);
    return m_penVLine;
}

// Starts from default colours and lets the visual manager fill them in, so colours set through
// SetColorTheme before are replaced.
void CQVTPGridCtrl::UpdateColors()
{
    CQVTPGridColors colors;
    if (m_bVisualManagerStyle)
        CQVTPVisualManager::GetInstance()->GetGridColors(this, colors);
    SetColorTheme(colors);
}

void CQVTPGridCtrl::SetColorTheme(const CQVTPGridColors& colors)
{
    m_ColorData = colors;
    // The old GDI objects must go before new ones are created, since attaching a second handle to
    // the same object is not allowed. The pens are rebuilt on demand, the brushes at once, and an
    // unset colour leaves its brush without a handle.
    m_penHLine.DeleteObject();
    m_penVLine.DeleteObject();
    m_brBackground.DeleteObject();
    m_brGroupBackground.DeleteObject();
    if (m_ColorData.m_clrBackground != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(m_ColorData.m_clrBackground);
    if (m_ColorData.m_GroupColors.m_clrBackground != (COLORREF)-1)
        m_brGroupBackground.CreateSolidBrush(m_ColorData.m_GroupColors.m_clrBackground);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// ---- selection -----------------------------------------------------------------------------

CQVTPGridRow* CQVTPGridCtrl::GetCurrentRow() const
{
    // Virtual mode goes by the stored id, because the row object may have been freed with its
    // cache page. The lookup makes it again if need be.
    if (m_bVirtualMode)
        return m_idActive.m_nRow >= 0 ? FindRowById(m_idActive.m_nRow) : NULL;
    // A selection anywhere in a merged range counts as its main item, so the row is the main
    // item's and may differ from m_pSelRow.
    if (m_pSelItem != NULL && m_pSelItem->GetMergedRange() != NULL)
    {
        CQVTPGridItem* pMain = m_pSelItem->GetMergedMainItem();
        if (pMain != NULL)
            return pMain->GetParentRow();
    }
    if (m_pSelRow != NULL)
        return m_pSelRow;
    return m_pSelItem != NULL ? m_pSelItem->GetParentRow() : NULL;
}

// The row argument matters only in virtual mode, where it spares the lookup of the current row. In
// array mode the selected item is returned whatever row is passed.
CQVTPGridItem* CQVTPGridCtrl::GetCurrentItem(CQVTPGridRow* pRow) const
{
    if (m_bVirtualMode)
    {
        if (pRow == NULL)
            pRow = GetCurrentRow();
        return pRow != NULL ? pRow->GetItem(m_idActive.m_nColumn) : NULL;
    }
    if (m_pSelItem != NULL && m_pSelItem->GetMergedRange() != NULL)
    {
        CQVTPGridItem* pMain = m_pSelItem->GetMergedMainItem();
        if (pMain != NULL)
            return pMain;
    }
    return m_pSelItem;
}

BOOL CQVTPGridCtrl::SetCurSel(CQVTPGridRow* pRow, CQVTPGridItem* pItem, BOOL bRedraw)
{
    CQVTPGridRow* pOldRow = m_pSelRow;
    CQVTPGridItem* pOldItem = m_pSelItem;
    // Comes before the new selection is set: it deselects the items of the old ranges, and the
    // item about to become current may be one of them.
    ClearSelectionRanges(bRedraw);
    if (pOldItem != NULL && pOldItem != pItem)
    {
        pOldItem->Select(FALSE);
        if (bRedraw)
            pOldItem->Redraw();
    }
    if (pOldRow != NULL && pOldRow != pRow)
    {
        pOldRow->SetSelected(FALSE);
        if (bRedraw && GetSafeHwnd() != NULL)
            InvalidateRect(pOldRow->m_rect);
    }
    m_pSelRow = pRow;
    m_pSelItem = pItem;
    // Without an item the id still names the row, with column -1. With neither it is -1, -1, which
    // GetCurrentRow reads as no current row.
    m_idActive = pItem != NULL ? pItem->GetId() : CQVTPGridItemID(pRow != NULL ? pRow->m_nIdRow : -1, -1);
    if (pRow != NULL)
        pRow->SetSelected(pRow->CanSelect());
    if (pItem != NULL)
        pItem->Select(TRUE);
    if (bRedraw && GetSafeHwnd() != NULL)
    {
        if (pRow != NULL)
            InvalidateRect(pRow->m_rect);
        if (pItem != NULL)
            pItem->Redraw();
    }
    // The owner hears only of a real change, so selecting the same cell again sends nothing.
    // SendMessage waits for the owner, and the new selection is already complete when it arrives.
    if (GetSafeHwnd() != NULL && (pOldRow != pRow || pOldItem != pItem))
    {
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL)
            pOwner->SendMessage(QVTM_GRID_SEL_CHANGED, 0, (LPARAM)this);
    }
    return TRUE;
}

// Flags of 0 leave the stored ones alone. An unknown row changes nothing in the selection, though
// the flags may already have been set by then.
void CQVTPGridCtrl::SelectItem(const CQVTPGridItemID& id, DWORD dwFlags)
{
    if (dwFlags != 0)
        m_dwSelFlags = dwFlags;
    CQVTPGridRow* pRow = FindRowById(id.m_nRow);
    if (pRow == NULL)
        return;
    SetCurSel(pRow, pRow->GetItem(id.m_nColumn));
    EnsureVisible(pRow);
}

// A point in the row but outside its cells selects the row with no item. Nothing is redrawn here,
// so the caller sees to that.
void CQVTPGridCtrl::SetCurrentByPoint(CQVTPGridRow* pRow, CPoint point)
{
    if (pRow == NULL)
        return;
    CQVTPGridItem* pItem = NULL;
    for (int i = 0; i < pRow->GetItemCount() && pItem == NULL; i++)
        if (pRow->GetItem(i)->m_rect.PtInRect(point))
            pItem = pRow->GetItem(i);
    SetCurSel(pRow, pItem, FALSE);
}

CQVTPGridItemID CQVTPGridCtrl::GetNextItemId(CQVTPGridItem* pItem, int nDirection) const
{
    if (pItem == NULL)
        return CQVTPGridItemID();
    CQVTPGridItemID id = pItem->GetId();
    if (nDirection == NextItemBelow)
    {
        // The next row that is laid out on screen.
        for (int nRow = id.m_nRow + 1; nRow < GetRowCount(); nRow++)
        {
            CQVTPGridRow* pRow = FindRowById(nRow);
            if (pRow != NULL && IsRowShown(nRow) && pRow->CanSelect())
                return CQVTPGridItemID(nRow, id.m_nColumn);
        }
    }
    return id;
}

// Walks the columns in display order and takes those between the two edge columns, whichever edge
// comes first. With the order 3, 1, 0, 2 and the edges 1 and 2, it selects 1, 0 and 2: column 1
// switches bInside on, and column 2 switches it off but still counts as an edge.
void CQVTPGridCtrl::SelectRangeInRow(CQVTPGridRow* pRow, const CQVTPGridRange& range, BOOL bSelect, BOOL bRedraw)
{
    if (pRow == NULL)
        return;
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    BOOL bInside = FALSE;
    for (INT_PTR i = 0; i < order.GetSize(); i++)
    {
        const int nColumn = order[i];
        const BOOL bEdge = nColumn == range.m_nLeftColumn || nColumn == range.m_nRightColumn;
        const BOOL bSingle = range.m_nLeftColumn == range.m_nRightColumn;
        if (bEdge)
            bInside = !bInside;
        if (bInside || bEdge)
        {
            CQVTPGridItem* pItem = pRow->GetItem(nColumn);
            if (pItem != NULL)
            {
                pItem->Select(bSelect);
                if (bRedraw && GetSafeHwnd() != NULL)
                {
                    CRect rect = pItem->m_rect;
                    // One pixel more on each side takes in border lines shared with the
                    // neighbouring cells.
                    rect.InflateRect(1, 1);
                    InvalidateRect(rect);
                    InvalidateRect(pItem->m_rectButton);
                }
            }
        }
        // Stops at the second edge, or at once when both edges are the same column, as bInside
        // would otherwise stay on to the end of the row.
        if (bEdge && (bSingle || !bInside))
            break;
    }
    // Deselecting always goes through; selecting respects rows that refuse it.
    if (!bSelect || pRow->CanSelect())
        pRow->SetSelected(bSelect);
    if (bRedraw && GetSafeHwnd() != NULL)
    {
        CRect rect = pRow->m_rect;
        if (pRow->IsGroup())
            rect.InflateRect(1, 1);
        InvalidateRect(rect);
        // The row rectangle does not take in the row header or the tree part at the left, so with
        // whole-row selection these are invalidated separately.
        if (m_bWholeRowSel && m_bRowHeader)
            InvalidateRect(CRect(m_rectRowHeader.left, pRow->m_rect.top, pRow->m_rect.right, pRow->m_rect.bottom));
        else if (m_bWholeRowSel && !pRow->IsGroup() && GetExpandBoxWidth() >= 1)
        {
            CRect rectTree = pRow->m_rect;
            if (m_Columns.GetFrozenColumnCount() > 0)
                rectTree.left = m_rectList.left;
            rectTree.right = rectTree.left + m_nIndent * pRow->GetLevel() + GetExpandBoxWidth();
            InvalidateRect(rectTree);
        }
    }
}

void CQVTPGridCtrl::ClearSelectionRanges(BOOL bRedraw)
{
    while (!m_lstSel.IsEmpty())
    {
        const CQVTPGridRange range = m_lstSel.RemoveHead();
        // Only rows that exist: virtual rows are looked up in the cache, never made.
        if (m_bVirtualMode)
        {
            // In virtual mode this visitor reaches every cached row, not just those in view, so a
            // row that stays in the cache does not keep an old selection.
            ForEachLaidOutRow([&](CQVTPGridRow* pRow) {
                if (range.ContainsRow(pRow->m_nIdRow))
                    SelectRangeInRow(pRow, range, FALSE, bRedraw);
            });
            continue;
        }
        // Rows out of view hold their selection too.
        for (INT_PTR i = 0; i < m_arRows.GetSize(); i++)
            if (range.ContainsRow(m_arRows[i]->m_nIdRow))
                SelectRangeInRow(m_arRows[i], range, FALSE, bRedraw);
    }
}

// Only the height of the point is compared, since the header lies beside the rows and not within
// their rectangles. Rows without a rectangle are passed over.
CQVTPGridRow* CQVTPGridCtrl::HitTestRowHeader(CPoint point) const
{
    if (!m_rectRowHeader.PtInRect(point))
        return NULL;
    CQVTPGridRow* pFound = NULL;
    ForEachLaidOutRow([&](CQVTPGridRow* pRow) {
        if (pFound == NULL && !pRow->m_rect.IsRectEmpty() && point.y >= pRow->m_rect.top &&
            point.y < pRow->m_rect.bottom)
            pFound = pRow;
    });
    return pFound;
}

void CQVTPGridCtrl::SelectRow(CQVTPGridRow* pRow)
{
    if (pRow == NULL || !pRow->CanSelect())
        return;
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        EndEditItem(FALSE);
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    // SetCurSel forgets all earlier ranges, so the range of this row can only be added after it.
    SetCurSel(pRow, order.GetSize() > 0 ? pRow->GetItem(order[0]) : NULL);
    if (order.GetSize() == 0)
        return;
    const CQVTPGridRange range(order[0], pRow->m_nIdRow, order[order.GetSize() - 1], pRow->m_nIdRow);
    m_lstSel.AddTail(range);
    SelectRangeInRow(pRow, range, TRUE, TRUE);
}

BOOL CQVTPGridCtrl::SetSelectionFlags(DWORD dwBase, BOOL bFlag1, BOOL bFlag2)
{
    m_dwSelFlags = dwBase | (bFlag1 ? 0x1000 : 0) | (bFlag2 ? 0x2000 : 0);
    return TRUE;
}

// True while the focus is on the grid or one of its children, so an open in-place editor counts as
// well; a grid that does not allow editing is never active.
BOOL CQVTPGridCtrl::IsActive() const
{
    if (GetSafeHwnd() == NULL || !m_bAllowEdit)
        return FALSE;
    const HWND hFocus = ::GetFocus();
    return hFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hFocus);
}

BOOL CQVTPGridCtrl::IsEvenRow(int nRow, int) const
{
    return nRow % 2 == 0;
}

// The grid's own selection colours come first; Draw returns FALSE if they have no background, and
// the visual manager paints instead. The result is the text colour, and (COLORREF)-1 tells the
// caller that none is prescribed.
COLORREF CQVTPGridCtrl::FillSelectedItem(CDC* pDC, CRect rect, CQVTPGridItem*)
{
    if (m_ColorData.m_SelColors.Draw(pDC, rect))
        return m_ColorData.m_SelColors.m_clrText;
    CQVTPVisualManager::GetInstance()->OnFillGridSelectionBackground(this, pDC, rect);
    return m_bFocused ? G.ColorTextHilite : (COLORREF)-1;
}

CQVTPGridRow* CQVTPGridCtrl::HitTest(CPoint point, CQVTPGridItem** ppItem) const
{
    if (ppItem != NULL)
        *ppItem = NULL;
    // A row at the top edge may reach up under the column header. This test keeps clicks there
    // from hitting the hidden part.
    if (!m_rectList.PtInRect(point))
        return NULL;
    auto test = [&](CQVTPGridRow* pRow) -> BOOL {
        // Rows out of view have empty rectangles, which contain no point, so they need no test of
        // their own.
        if (pRow == NULL || !pRow->m_rect.PtInRect(point))
            return FALSE;
        if (ppItem != NULL)
            for (int i = 0; i < pRow->GetItemCount(); i++)
                if (pRow->GetItem(i)->m_rect.PtInRect(point))
                {
                    CQVTPGridItem* pItem = pRow->GetItem(i);
                    // A point inside a merged area selects the area's main item.
                    CQVTPGridItem* pMain = pItem->GetMergedMainItem();
                    *ppItem = pMain != NULL ? pMain : pItem;
                    break;
                }
        return TRUE;
    };
    if (m_bVirtualMode)
    {
        for (POSITION pos = m_lstCachePages.GetHeadPosition(); pos != NULL;)
        {
            const CachePage* pPage = m_lstCachePages.GetNext(pos);
            for (int i = 0; i < pPage->m_nCount; i++)
                if (test(pPage->m_pRows[i]))
                    return pPage->m_pRows[i];
        }
        return NULL;
    }
    for (int i = m_nFirstLaidOut; i <= m_nLastLaidOut && i < m_arRows.GetSize(); i++)
        if (test(m_arRows[i]))
            return m_arRows[i];
    return NULL;
}

// ---- editing -------------------------------------------------------------------------------

BOOL CQVTPGridCtrl::EditItem(CQVTPGridRow* pRow, LPPOINT lptClick)
{
    if (pRow == NULL || !m_bAllowEdit)
        return FALSE;
    // One editor at a time: if the open one holds text that its item refuses, the new edit does
    // not start.
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        return FALSE;
    if (!pRow->OnEdit(lptClick))
        return FALSE;
    // Set only after the row has accepted the edit, so m_pEditRow means that an editor is open.
    m_pEditRow = pRow;
    return TRUE;
}

// With bUpdateData the text is stored first, and FALSE means that the editor is still open, either
// because the row will not end now or because the text was refused. With no edit running the
// answer is TRUE, so callers can go on.
BOOL CQVTPGridCtrl::EndEditItem(BOOL bUpdateData)
{
    CQVTPGridRow* pRow = m_pEditRow;
    if (pRow == NULL)
        return TRUE;
    if (!pRow->CanEndEdit())
        return FALSE;
    if (bUpdateData && !pRow->OnUpdateValue())
        return FALSE; // text the item cannot take: the editor stays open
    // Cleared before OnEndEdit: if closing the editor moves the focus, OnInPlaceFocusLost finds no
    // edit row and returns at once instead of ending the edit a second time.
    m_pEditRow = NULL;
    pRow->OnEndEdit();
    if (CQVTPGridItem* pItem = GetCurrentItem())
    {
        pItem->m_bButtonIsDown = FALSE;
        pItem->Redraw();
    }
    return TRUE;
}

void CQVTPGridCtrl::OnInPlaceFocusLost(CWnd* pNewWnd)
{
    if (m_pEditRow == NULL)
        return;
    // Focus moving between the editor's own windows does not end editing.
    if (pNewWnd != NULL && pNewWnd->GetSafeHwnd() != NULL)
    {
        CQVTPGridItem* pItem = GetCurrentItem();
        if (pItem != NULL && ((pItem->m_pWndInPlace != NULL && (pNewWnd->GetSafeHwnd() == pItem->m_pWndInPlace->GetSafeHwnd() ||
                                                                ::IsChild(pItem->m_pWndInPlace->GetSafeHwnd(), pNewWnd->GetSafeHwnd()))) ||
                              (pItem->m_pWndCombo != NULL && (pNewWnd->GetSafeHwnd() == pItem->m_pWndCombo->GetSafeHwnd() ||
                                                              ::IsChild(pItem->m_pWndCombo->GetSafeHwnd(), pNewWnd->GetSafeHwnd()))) ||
                              (pItem->m_pWndSpin != NULL && pNewWnd->GetSafeHwnd() == pItem->m_pWndSpin->GetSafeHwnd())))
            return;
    }
    // The row may ask to keep its editor for this particular window.
    if (!m_pEditRow->CanEndEditOnFocus(pNewWnd))
        return;
    if (!EndEditItem(TRUE))
        EndEditItem(FALSE);
}

void CQVTPGridCtrl::OnItemChanged(CQVTPGridItem* pItem, int, int)
{
    if (GetSafeHwnd() == NULL)
        return;
    CWnd* pOwner = GetOwner();
    // Sent and not posted, so the owner deals with the change before the item's code goes on,
    // while the item pointer is certain to be valid.
    if (pOwner != NULL)
        pOwner->SendMessage(QVTM_GRID_ITEM_CHANGED, GetDlgCtrlID(), (LPARAM)pItem);
}

void CQVTPGridCtrl::OnInPlaceEditCreated(CQVTPGridItem* pItem, CWnd*)
{
    CWnd* pOwner = GetSafeHwnd() != NULL ? GetOwner() : NULL;
    if (pOwner != NULL)
        pOwner->SendMessage(QVTM_GRID_ITEM_BEGININPLACEEDIT, GetDlgCtrlID(), (LPARAM)pItem);
}

void CQVTPGridCtrl::OnEndInPlaceEdit(CQVTPGridItem* pItem)
{
    CWnd* pOwner = GetSafeHwnd() != NULL ? GetOwner() : NULL;
    if (pOwner != NULL)
        pOwner->SendMessage(QVTM_GRID_ITEM_ENDINPLACEEDIT, GetDlgCtrlID(), (LPARAM)pItem);
}

CWnd* CQVTPGridCtrl::CreateCustomEditor(int, int, CQVTPGridItem*)
{
    return NULL;
}

void CQVTPGridCtrl::OnColorSelected(COLORREF color)
{
    CQVTPGridColorItem* pItem = DYNAMIC_DOWNCAST(CQVTPGridColorItem, GetCurrentItem());
    if (pItem == NULL)
        return;
    const COLORREF colorOld = pItem->GetColor();
    pItem->SetColor(color);
    // Picking the colour already shown sends no change notice.
    if (color != colorOld)
        pItem->NotifyChanged();
}

void CQVTPGridCtrl::OnColorPopupClosed()
{
    CQVTPGridColorItem* pItem = DYNAMIC_DOWNCAST(CQVTPGridColorItem, GetCurrentItem());
    if (pItem == NULL)
        return;
    pItem->m_pPopup = NULL;
    pItem->m_bButtonIsDown = FALSE;
    pItem->Redraw();
}

// ---- printing ------------------------------------------------------------------------------

void CQVTPGridCtrl::BeginPrint(CDC* pDC, CRect rectPage)
{
    // An open editor is closed first, so a valid entry is stored and appears in print.
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        EndEditItem(FALSE);
    CClientDC dcScreen(NULL);
    const int nScreenX = std::max<int>(1, dcScreen.GetDeviceCaps(LOGPIXELSX));
    const int nScreenY = std::max<int>(1, dcScreen.GetDeviceCaps(LOGPIXELSY));
    // Screen pixels are scaled to printer dots: 600 dpi against 96 gives 6.25, so a row of 20
    // becomes 125 dots. A line one pixel wide becomes 6 dots through m_sizeUnits, which is rounded
    // and never below 1.
    m_PrintParams.m_dScale = (double)pDC->GetDeviceCaps(LOGPIXELSX) / nScreenX;
    m_PrintParams.m_sizeUnits = CSize(std::max<int>(1, (int)std::lround(m_PrintParams.m_dScale)),
                                      std::max<int>(1, (int)std::lround((double)pDC->GetDeviceCaps(LOGPIXELSY) / nScreenY)));
    m_PrintParams.m_nRowHeight = (int)std::lround(std::max<int>(1, m_nRowHeight) * m_PrintParams.m_dScale);
    m_PrintParams.m_nCheckWidth = (int)std::lround(m_nButtonWidth * m_PrintParams.m_dScale);
    m_PrintParams.m_rectPrint = rectPage;
    m_PrintParams.m_clrText = RGB(0, 0, 0);
    m_PrintParams.m_nFirstColumn = 0;
    // A last column before the first means that no column band is set yet; Print fills in the band
    // of its page.
    m_PrintParams.m_nLastColumn = -1;
    m_PrintParams.m_nHorzOffset = 0;
    m_bIsPrinting = TRUE;
    m_pPrintDC = pDC;
    m_nPrintCounter = 0;
}

void CQVTPGridCtrl::EndPrint()
{
    m_bIsPrinting = FALSE;
    m_pPrintDC = NULL;
    m_PrintParams.m_nHorzOffset = 0;
    m_PrintParams.m_nFirstColumn = 0;
    m_PrintParams.m_nLastColumn = -1;
    // Printing has overwritten the rectangles of the rows it positioned. The full layout empties
    // them all and sets those in view again.
    AdjustLayout();
}

int CQVTPGridCtrl::GetPrintRowPositionCount() const
{
    return m_bVirtualMode ? m_nVirtualRows : (int)m_arRows.GetSize();
}

CQVTPGridRow* CQVTPGridCtrl::GetPrintRowAt(int nPos)
{
    if (m_bVirtualMode)
    {
        m_nPrintCounter = nPos; // a virtual row's id is its index
        return GetVirtualRow(nPos);
    }
    return GetRow(nPos);
}

// Splits the grid into bands of rows and bands of columns; a page is one of each. Works only
// between BeginPrint and EndPrint, as it uses the print scale and leaves page rectangles in the
// rows.
void CQVTPGridCtrl::PaginatePrint(const CRect& rectPage)
{
    m_PrintPages.m_arRowStarts.RemoveAll();
    m_PrintPages.m_arRowHeights.RemoveAll();
    m_PrintPages.m_arColumnBands.RemoveAll();
    // Down: whole rows per page (a row taller than a page gets a page of its own).
    const int nPageHeight = std::max<int>(1, rectPage.Height());
    int nBandHeight = 0;
    m_nPrintCounter = 0;
    for (int i = 0; i < GetPrintRowPositionCount(); i++)
    {
        CQVTPGridRow* pRow = GetPrintRowAt(i);
        if (pRow == NULL)
            break;
        // Starting from 0, y comes back from Reposition as the height of the row in printer dots.
        int y = 0;
        pRow->Reposition(y);
        // With a page of 100 and rows of 40, 40 and 40, the third would bring the band to 120 and
        // so starts a new page: the starts are 0 and 2, the heights 80 and 40. The test for a band
        // above 0 keeps an oversized first row from leaving an empty page before it.
        if (m_PrintPages.m_arRowStarts.IsEmpty() || (nBandHeight > 0 && nBandHeight + y > nPageHeight))
        {
            if (!m_PrintPages.m_arRowStarts.IsEmpty())
                m_PrintPages.m_arRowHeights.Add(nBandHeight);
            m_PrintPages.m_arRowStarts.Add(i);
            nBandHeight = 0;
        }
        nBandHeight += y;
    }
    // An empty grid still gets one band, so there is a page to print.
    if (m_PrintPages.m_arRowStarts.IsEmpty())
        m_PrintPages.m_arRowStarts.Add(0);
    m_PrintPages.m_arRowHeights.Add(nBandHeight);
    // The closing entry makes the starts one longer than the heights, so band n always runs from
    // start n up to start n + 1.
    m_PrintPages.m_arRowStarts.Add(GetPrintRowPositionCount());

    // Across: whole columns per page, in display order.
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    const BOOL bTree = !IsFlatMode() || IsGrouping();
    int nTreeColumn = m_nTreeColumn;
    if (nTreeColumn < 0 && order.GetSize() > 0)
        nTreeColumn = order[0];
    PrintColumnBand band;
    int x = 0;
    for (INT_PTR nPos = 0; nPos < order.GetSize(); nPos++)
    {
        int nWidth = (int)std::lround(m_Columns.GetColumnWidth(order[nPos]) * m_PrintParams.m_dScale);
        // The tree column also has to hold the indentation and the expand box, which are no part
        // of its stored width.
        if (bTree && order[nPos] == nTreeColumn)
            nWidth += (GetTreeColumnExtraWidth() + GetExpandBoxWidth()) * m_PrintParams.m_sizeUnits.cx;
        // With a page of 300 and three columns of 120, the third would reach 360, so the first
        // band ends with a width of 240 and the next begins at offset 240. A band whose last
        // column lies before its first is empty, and a column wider than the page still goes into
        // it.
        if (band.m_nLast >= band.m_nFirst && x + nWidth - band.m_nOffset > rectPage.Width())
        {
            m_PrintPages.m_arColumnBands.Add(band);
            band = PrintColumnBand();
        }
        if (band.m_nLast < band.m_nFirst)
        {
            band.m_nFirst = (int)nPos;
            band.m_nOffset = x;
        }
        band.m_nLast = (int)nPos;
        band.m_nWidth = x + nWidth - band.m_nOffset;
        x += nWidth;
    }
    // Adds the band still open, or an empty one if there are no visible columns, so the page count
    // does not fall to 0.
    if (band.m_nLast >= band.m_nFirst || m_PrintPages.m_arColumnBands.IsEmpty())
        m_PrintPages.m_arColumnBands.Add(band);
}

int CQVTPGridCtrl::GetPrintPageCount(CDC* pDC, CRect rectPage)
{
    if (pDC == NULL)
        return 0;
    BeginPrint(pDC, rectPage);
    PaginatePrint(rectPage);
    // Two row bands and three column bands make six pages. The count depends on the device and the
    // page rectangle, so Print needs the same ones for its page numbers to match.
    const int nPages =
        (int)(m_PrintPages.m_arRowHeights.GetSize() * m_PrintPages.m_arColumnBands.GetSize());
    EndPrint();
    return nPages;
}

void CQVTPGridCtrl::Print(CDC* pDC, CRect rectPage, int nPage)
{
    if (pDC == NULL)
        return;
    BeginPrint(pDC, rectPage);
    PaginatePrint(rectPage);
    const int nRowBands = (int)m_PrintPages.m_arRowHeights.GetSize();
    const int nColumnBands = (int)m_PrintPages.m_arColumnBands.GetSize();
    // Page numbers start at 0. Even a page out of range has to go through EndPrint, as pagination
    // has already moved the rows.
    if (nPage < 0 || nPage >= nRowBands * nColumnBands)
    {
        EndPrint();
        return;
    }
    // Pages run down the rows first, then over to the next columns.
    const int nRowBand = nPage % nRowBands;
    // With three row bands, page 4 is row band 4 % 3 = 1 in column band 4 / 3 = 1.
    const PrintColumnBand band = m_PrintPages.m_arColumnBands[nPage / nRowBands];
    m_PrintParams.m_nFirstColumn = band.m_nFirst;
    m_PrintParams.m_nLastColumn = band.m_nLast;
    m_PrintParams.m_nHorzOffset = band.m_nOffset;
    // The page's printed area ends after its whole rows and columns.
    CRect rectPrint = rectPage;
    // The minimum cuts a row or column that is larger than the page at the page edge.
    rectPrint.bottom = std::min<int>(rectPage.bottom, rectPage.top + m_PrintPages.m_arRowHeights[nRowBand]);
    rectPrint.right = std::min<int>(rectPage.right, rectPage.left + std::max<int>(0, band.m_nWidth));
    m_PrintParams.m_rectPrint = rectPrint;

    LOGFONT lf = {};
    GetFont()->GetLogFont(&lf);
    // Scaled like the column widths, so a text takes up about the same share of its cell as on the
    // screen.
    lf.lfHeight = (LONG)std::lround(lf.lfHeight * m_PrintParams.m_dScale);
    CFont fontPrint;
    fontPrint.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&fontPrint);
    m_PrintParams.m_pFont = &fontPrint;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // The merged ranges are registered afresh for this page. Left over from the screen layout,
    // their flags would keep a range from getting a first item on the page.
    for (POSITION pos = m_lstMergedLayout.GetHeadPosition(); pos != NULL;)
        if (CQVTPGridMergedRange* pRange = m_lstMergedLayout.GetNext(pos)->GetMergedRange())
            pRange->m_bLaidOut = FALSE;
    m_lstMergedLayout.RemoveAll();
    m_nPrintCounter = m_PrintPages.m_arRowStarts[nRowBand];
    // The cache keeps every virtual row of the page while it is printed.
    const int nSavedPageLimit = m_nVirtualPageLimit;
    const int nPageRows = m_PrintPages.m_arRowStarts[nRowBand + 1] - m_PrintPages.m_arRowStarts[nRowBand];
    // The loop below collects row pointers that must all stay valid until the page is drawn, so no
    // cache page holding them may be trimmed. For 250 rows and cache pages of 100 the limit is at
    // least 250 / 100 + 3 = 5, while those rows span four pages at most.
    m_nVirtualPageLimit = std::max<int>(m_nVirtualPageLimit, nPageRows / m_nVirtualPageSize + 3);
    int y = rectPage.top;
    CArray<CQVTPGridRow*, CQVTPGridRow*> rows;
    // All rows are positioned before any is drawn, because a merged range can cover several rows
    // and its area is known only once they all have rectangles.
    for (int i = m_PrintPages.m_arRowStarts[nRowBand]; i < m_PrintPages.m_arRowStarts[nRowBand + 1]; i++)
        if (CQVTPGridRow* pRow = GetPrintRowAt(i))
        {
            pRow->Reposition(y);
            rows.Add(pRow);
        }
    UniteMergedRanges(rows);

    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    const int nTreeColumn = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.OrderToIndex(0);
    const int nTreePos = m_Columns.IndexToOrder(nTreeColumn);
    // The expand boxes are drawn only on pages whose column band holds the tree column.
    const BOOL bTreeOnPage = nTreePos >= band.m_nFirst && nTreePos <= band.m_nLast;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (INT_PTR i = 0; i < rows.GetSize(); i++)
    {
        CQVTPGridRow* pRow = rows[i];
        if (pRow->m_rect.IsRectEmpty())
            continue;
        pRow->OnPrintName(pDC, pRow->m_rect);
        pRow->OnPrintItems(pDC, rectPrint);
        if (pRow->IsGroup() && pRow->GetSubRowCount() > 0 && m_bTreeMode && bTreeOnPage)
        {
            CQVTPGridItem* pFirst = pRow->GetItem(nTreeColumn);
            if (pFirst != NULL && !pFirst->m_rect.IsRectEmpty())
            {
                const int nBox = GetExpandBoxWidth() * m_PrintParams.m_sizeUnits.cx;
                pRow->OnDrawExpandBox(pDC, CRect(pFirst->m_rect.left - nBox, pRow->m_rect.top, pFirst->m_rect.left,
                                                 pRow->m_rect.bottom));
            }
        }
    }
    // Comes after all the rows, so merged values lie on top of the cells they cover.
    OnDrawMergedItems(pDC);
    m_nVirtualPageLimit = nSavedPageLimit;
    // Pen and font are local objects and must not be selected in the DC any more when they are
    // destroyed at the end of this method.
    pDC->SelectObject(pOldPen);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    // Points to the local font, so it must not outlive this call.
    m_PrintParams.m_pFont = NULL;
    EndPrint();
}

// ---- window --------------------------------------------------------------------------------

int CQVTPGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bFocused = FALSE;
    // The order counts: AdjustLayout places the header with the height measured here.
    MeasureMetrics();
    UpdateColors();
    AdjustLayout();
    if (m_wndValueTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
    {
        // The tool starts with an empty rectangle, so no tip appears until UpdateValueTip places
        // it over a cell.
        m_wndValueTip.AddTool(this, _T(""), CRect(0, 0, 0, 0), kValueTipId);
        m_wndValueTip.SetMaxTipWidth(600);
    }
    return 0;
}

void CQVTPGridCtrl::UpdateValueTip(CPoint point)
{
    if (m_wndValueTip.GetSafeHwnd() == NULL)
        return;
    CQVTPGridItem* pItem = NULL;
    // While a column is being resized or a cell edited, no item is looked up, and any tip goes
    // away.
    if (m_nResizeColumn < 0 && m_pEditRow == NULL)
        HitTest(point, &pItem);
    // Mouse messages keep coming while the pointer rests on a cell. Leaving here keeps the tip
    // from being closed and set up again each time.
    if (pItem == m_pTipItem)
        return;
    m_pTipItem = pItem;
    m_wndValueTip.Pop();
    // Only a cut-off value has a tip (an empty text shows none).
    const CString strTip = pItem != NULL ? pItem->GetValueTooltip() : CString();
    m_wndValueTip.SetToolRect(this, kValueTipId, pItem != NULL ? pItem->m_rect : CRect(0, 0, 0, 0));
    m_wndValueTip.UpdateTipText(strTip, this, kValueTipId);
}

void CQVTPGridCtrl::OnDestroy()
{
    // An open colour popup would report to a grid that is gone: it closes first.
    if (CQVTPGridColorItem* pColorItem = DYNAMIC_DOWNCAST(CQVTPGridColorItem, GetCurrentItem()))
        if (pColorItem->m_pPopup != NULL && pColorItem->m_pPopup->GetSafeHwnd() != NULL)
            pColorItem->m_pPopup->SendMessage(WM_CLOSE);
    // The editor goes without storing its text, and before the base class call, while the grid
    // still has its window.
    if (m_pEditRow != NULL)
        EndEditItem(FALSE);
    CWnd::OnDestroy();
}

void CQVTPGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        EndEditItem(FALSE);
    // A new size changes the list area and with it the rows in view and the scroll ranges.
    AdjustLayout();
}

LRESULT CQVTPGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // As usual with WM_SETFONT, only the handle is kept, so the sender has to keep the font alive
    // as long as the grid uses it. A NULL handle brings back the default font of GetFont.
    m_hFont = (HFONT)wParam;
    MeasureMetrics();
    AdjustLayout();
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

LRESULT CQVTPGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)GetFont()->GetSafeHandle();
}

BOOL CQVTPGridCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself. Saying that the background is done keeps Windows
    // from erasing it first, which would flicker.
    return TRUE;
}

void CQVTPGridCtrl::OnPaint()
{
    CPaintDC dcPaint(this);
    // All drawing goes into a memory DC, so half-painted states do not reach the screen.
    CQVTPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_ColorData.m_clrBackground != (COLORREF)-1)
        pDC->FillSolidRect(rectClient, m_ColorData.m_clrBackground);
    else
        CQVTPVisualManager::GetInstance()->OnFillGridBackground(pDC, rectClient);
    CFont* pOldFont = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = m_ColorData.m_clrText != (COLORREF)-1 ? m_ColorData.m_clrText : G.ColorWindowText;
    pDC->SetTextColor(clrText);
    OnDrawList(pDC);
    // The header comes after the rows, so it covers the part of a half-scrolled first row that
    // reaches up into its area.
    OnDrawHeader(pDC);
    pDC->SelectObject(pOldFont);
}

void CQVTPGridCtrl::OnDrawHeader(CDC* pDC)
{
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    pVM->OnFillGridHeaderBackground(this, pDC, m_rectHeader);
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    const int nFrozen = m_Columns.GetFrozenColumnCount();
    // x runs along the unscrolled positions; only the columns behind the frozen ones are shifted
    // by the scroll offset. HitTestHeader repeats this arithmetic, also the expand box added to
    // the first column, and the two must change together.
    int x = m_rectList.left;
    const COLORREF clrOld = pDC->SetTextColor(m_ColorData.m_HeaderColors.m_clrText != (COLORREF)-1
                                                  ? m_ColorData.m_HeaderColors.m_clrText
                                                  : G.ColorBtnText);
    for (INT_PTR i = 0; i < order.GetSize(); i++)
    {
        const int nColumn = order[i];
        int nWidth = m_Columns.GetColumnWidth(nColumn);
        if (i == 0 && m_bTreeMode)
            nWidth += GetExpandBoxWidth();
        CRect rect(x, m_rectHeader.top, x + nWidth, m_rectHeader.bottom);
        if (i >= nFrozen)
            rect.OffsetRect(-m_nHorzScrollOffset, 0);
        x += nWidth;
        // A column wholly under the frozen ones is left out, or it would paint over them, being
        // drawn later.
        if (i >= nFrozen && rect.right <= m_rectList.left + m_Columns.GetFrozenWidth())
            continue;
        const BOOL bPressed = nColumn == m_nPressedColumn;
        pVM->OnDrawGridHeaderItemBorder(this, pDC, rect, bPressed);
        CRect rectText = rect;
        rectText.DeflateRect(5, 0);
        const int nState = m_Columns.GetColumnState(nColumn);
        // The arrow takes its place from the text: a column from 0 to 100 has its text from 5 to
        // 95, the arrow from 87 to 95, and the text then ends at 85.
        if (nState != 0)
        {
            CRect rectArrow = rectText;
            rectArrow.left = rectArrow.right - 8;
            rectArrow.top = rect.CenterPoint().y - 4;
            rectArrow.bottom = rectArrow.top + 8;
            pVM->OnDrawGridSortArrow(this, pDC, rectArrow, nState > 0, bPressed);
            rectText.right = rectArrow.left - 2;
        }
        const int nAlign = m_Columns.GetColumnAlign(nColumn);
        pDC->DrawText(m_Columns.GetColumnName(nColumn), rectText,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                          (nAlign == 1 ? DT_RIGHT : nAlign == 2 ? DT_CENTER : DT_LEFT));
    }
    pDC->SetTextColor(clrOld);
    if (!m_rectSelectAll.IsRectEmpty())
    {
        // The corner above the row headers; scrolled column headers end at its edge.
        pVM->OnFillGridSelectAllAreaBackground(this, pDC, m_rectSelectAll, FALSE);
        pVM->OnDrawGridSelectAllMarker(this, pDC, m_rectSelectAll, 5, FALSE);
        pVM->OnDrawGridSelectAllAreaBorder(this, pDC, m_rectSelectAll, FALSE);
    }
}

void CQVTPGridCtrl::OnDrawRowHeader(CDC* pDC)
{
    if (m_rectRowHeader.IsRectEmpty())
        return;
    CQVTPVisualManager::GetInstance()->OnFillGridRowHeaderBackground(this, pDC, m_rectRowHeader);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(m_rectRowHeader);
    // Rows partly scrolled out reach beyond the header column at the top and bottom; the region
    // cuts their header items off there.
    pDC->SelectClipRgn(&rgn);
    ForEachLaidOutRow([&](CQVTPGridRow* pRow) { OnDrawRowHeaderItem(pDC, pRow); });
    pDC->SelectClipRgn(NULL);
}

void CQVTPGridCtrl::OnDrawRowHeaderItem(CDC* pDC, CQVTPGridRow* pRow)
{
    if (pRow->m_rect.IsRectEmpty() || pRow->m_rect.bottom <= m_rectRowHeader.top ||
        pRow->m_rect.top >= m_rectRowHeader.bottom)
        return;
    const CRect rect(m_rectRowHeader.left, pRow->m_rect.top, m_rectRowHeader.right, pRow->m_rect.bottom);
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    // A selected row's header shows pressed; the current row's carries the marker.
    pVM->OnDrawGridRowHeaderItemBorder(this, pDC, rect, pRow->IsSelected());
    if (pRow == GetCurrentRow())
        pRow->OnDrawRowMarker(pDC, rect);
}

void CQVTPGridCtrl::OnDrawRow(CDC* pDC, CQVTPGridRow* pRow, CRect rectClip)
{
    // Cached virtual rows out of view arrive here too, with empty rectangles, and go no further.
    CRect rectInter;
    if (pRow->m_rect.IsRectEmpty() || !rectInter.IntersectRect(pRow->m_rect, rectClip))
        return;
    pRow->OnDrawName(pDC, pRow->GetNameRect().IsRectEmpty() ? pRow->m_rect : pRow->GetNameRect());
    pRow->OnDrawItems(pDC, rectClip);
    if (m_bTreeMode && pRow->IsGroup() && pRow->GetSubRowCount() > 0)
    {
        const int nTree = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.OrderToIndex(0);
        CQVTPGridItem* pItem = pRow->GetItem(nTree);
        // The expand box lies to the left of the tree item, outside its rectangle. OnLButtonDown
        // tests the same strip, so drawing and clicking have to agree on it.
        if (pItem != NULL && !pItem->m_rect.IsRectEmpty())
            pRow->OnDrawExpandBox(pDC, CRect(pItem->m_rect.left - GetExpandBoxWidth(), pRow->m_rect.top,
                                             pItem->m_rect.left, pRow->m_rect.bottom));
    }
    // With a row header the marker is drawn there instead, by OnDrawRowHeaderItem.
    if (m_bRowMarker && !m_bRowHeader && pRow == GetCurrentRow())
        pRow->OnDrawRowMarker(pDC, CRect(m_rectList.left, pRow->m_rect.top, m_rectList.left + GetExpandBoxWidth(),
                                         pRow->m_rect.bottom));
}

void CQVTPGridCtrl::OnDrawList(CDC* pDC)
{
    const CRect rectClip = m_rectList;
    // The rows come first, then the merged ranges over them, and the row header last.
    ForEachLaidOutRow([&](CQVTPGridRow* pRow) { OnDrawRow(pDC, pRow, rectClip); });
    OnDrawMergedItems(pDC);
    OnDrawRowHeader(pDC);
}

void CQVTPGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    // The position passed with the message has only 16 bits. The thumb position is read from the
    // scroll info instead, which holds 32 and so works in long lists.
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL};
    GetScrollInfo(SB_VERT, &si);
    int nPos = m_nVertScrollOffset;
    const int nLine = std::max<int>(1, m_nRowHeight);
    switch (nSBCode)
    {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= m_rectList.Height(); break;
    case SB_PAGEDOWN: nPos += m_rectList.Height(); break;
    case SB_TOP: nPos = 0; break;
    // Past the end on purpose: SetScrollOffsets brings each target back into range.
    case SB_BOTTOM: nPos = m_nTotalHeight; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    default: return;
    }
    SetScrollOffsets(m_nHorzScrollOffset, nPos);
}

void CQVTPGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL};
    GetScrollInfo(SB_HORZ, &si);
    int nPos = m_nHorzScrollOffset;
    switch (nSBCode)
    {
    case SB_LINELEFT: nPos -= 20; break;
    case SB_LINERIGHT: nPos += 20; break;
    case SB_PAGELEFT: nPos -= m_rectList.Width(); break;
    case SB_PAGERIGHT: nPos += m_rectList.Width(); break;
    case SB_LEFT: nPos = 0; break;
    case SB_RIGHT: nPos = m_Columns.GetTotalWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    default: return;
    }
    SetScrollOffsets(nPos, m_nVertScrollOffset);
}

void CQVTPGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    if (m_rectHeader.PtInRect(point))
    {
        BOOL bDivider = FALSE;
        const int nColumn = HitTestHeader(point, &bDivider);
        if (nColumn < 0)
            return;
        if (bDivider)
        {
            // Dragging the divider resizes the column to its left.
            m_nResizeColumn = nColumn;
            m_nResizeStartX = point.x;
            m_nResizeStartWidth = m_Columns.GetColumnWidth(nColumn);
            // With the mouse captured, the drag goes on outside the window, and OnCaptureChanged
            // is told however it ends.
            SetCapture();
            return;
        }
        // The item shows pressed while the button holds it down.
        m_nPressedColumn = nColumn;
        SetCapture();
        InvalidateRect(m_rectHeader);
        // The owner is told and sorts as it likes; the mark shows what it sets
        // (SetSortColumn), the grid does not sort rows itself.
        CWnd* pOwner = GetOwner();
        if (pOwner != NULL)
            pOwner->SendMessage(QVTM_GRID_COLUMN_CLICK, (WPARAM)nColumn, (LPARAM)this);
        return;
    }
    if (m_rectRowHeader.PtInRect(point))
    {
        SetFocus();
        // A click beside the rows gives NULL, which SelectRow ignores.
        SelectRow(HitTestRowHeader(point));
        return;
    }
    CQVTPGridItem* pItem = NULL;
    CQVTPGridRow* pRow = HitTest(point, &pItem);
    if (pRow == NULL)
    {
        // A click on the empty area ends the edit even if its text has to be thrown away, whereas
        // a click on another cell leaves refused text standing.
        if (m_pEditRow != NULL && !EndEditItem(TRUE))
            EndEditItem(FALSE);
        SetFocus();
        return;
    }
    // The click hits the cell being edited, so it goes to the button or the value and the editor
    // stays open.
    if (m_pEditRow != NULL && pItem != NULL && pItem->m_bInPlaceEdit)
    {
        if (!pItem->m_rectButton.IsRectEmpty() && pItem->m_rectButton.PtInRect(point))
            pItem->DoClickButton(point);
        else
            pRow->OnClickValue(WM_LBUTTONDOWN, point);
        return;
    }
    // Refused text keeps the editor, and the click does nothing further: neither the focus nor the
    // selection moves.
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        return;
    SetFocus();
    // The expand box of a group row.
    if (m_bTreeMode && pRow->IsGroup() && pRow->GetSubRowCount() > 0)
    {
        const int nTree = m_nTreeColumn >= 0 ? m_nTreeColumn : m_Columns.OrderToIndex(0);
        CQVTPGridItem* pTreeItem = pRow->GetItem(nTree);
        // The strip just to the left of the tree item is where OnDrawRow puts the expand box. A
        // click there opens or closes the group without changing the selection.
        if (pTreeItem != NULL && point.x < pTreeItem->m_rect.left &&
            point.x >= pTreeItem->m_rect.left - GetExpandBoxWidth())
        {
            pRow->Expand(!pRow->IsExpanded());
            return;
        }
    }
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) != 0 && pRow->CanSelect())
    {
        // Whole rows: Shift from the anchor to this row, Ctrl one row in or out.
        if (nFlags & MK_SHIFT)
        {
            // The anchor is kept through repeated Shift clicks: with the anchor at 5, a click on 8
            // selects rows 5 to 8, and one on 3 after that selects 3 to 5. Without an anchor the
            // clicked row takes its place.
            const int nAnchor = m_nSelAnchorRow >= 0 ? m_nSelAnchorRow : pRow->m_nIdRow;
            SetCurSel(pRow, pItem);
            m_nSelAnchorRow = nAnchor;
            SelectRows(nAnchor, pRow->m_nIdRow, (nFlags & MK_CONTROL) != 0);
        }
        else
            ToggleRowSelection(pRow);
        return;
    }
    // Has to be found out before SetCurSel makes every clicked item the current one. It makes the
    // second click on a cell open the editor, while the first only selects.
    const BOOL bWasCurrent = pItem != NULL && pItem == GetCurrentItem();
    SetCurSel(pRow, pItem);
    m_nSelAnchorRow = pRow->m_nIdRow;
    if (pItem == NULL)
        return;
    if (pItem->OnClickValue(WM_LBUTTONDOWN, point))
        return; // the item took the click itself (a check box)
    if (m_bEditOnClick || bWasCurrent)
    {
        if (EditItem(pRow, &point))
        {
            // The button may get its place only when the edit starts, so it is tested now. A click
            // that opens the editor right on the button also presses it.
            CQVTPGridItem* pEdited = GetCurrentItem();
            if (pEdited != NULL && !pEdited->m_rectButton.IsRectEmpty() && pEdited->m_rectButton.PtInRect(point))
                pEdited->DoClickButton(point);
            else
                pRow->OnClickValue(WM_LBUTTONDOWN, point);
        }
    }
    else
        pRow->OnClickItem(point, 0);
}

// Gives the column under the point, or -1, and reports separately whether the point is on a
// divider. In that case the result is the column to the left of the divider, the one a drag
// resizes.
int CQVTPGridCtrl::HitTestHeader(CPoint point, BOOL* pbDivider) const
{
    if (pbDivider != NULL)
        *pbDivider = FALSE;
    if (!m_rectHeader.PtInRect(point) || point.x < m_rectList.left)
        return -1;
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    const int nFrozen = m_Columns.GetFrozenColumnCount();
    // Scrolled columns show only to the right of this edge.
    const int xFrozenEdge = m_rectList.left + m_Columns.GetFrozenWidth();
    int x = m_rectList.left;
    int nFound = -1;
    for (INT_PTR i = 0; i < order.GetSize(); i++)
    {
        int nWidth = m_Columns.GetColumnWidth(order[i]);
        if (i == 0 && m_bTreeMode)
            nWidth += GetExpandBoxWidth();
        const int xLeft = i < nFrozen ? x : x - m_nHorzScrollOffset;
        x += nWidth;
        // Scrolled columns hidden under the frozen ones are not hit.
        if (i >= nFrozen && xLeft + nWidth <= xFrozenEdge)
            continue;
        const int xRight = xLeft + nWidth;
        // The divider zone straddles the right edge; the edge of the column further right
        // wins over the column's own body.
        if (point.x >= xRight - DividerZone && point.x < xRight + DividerZone)
        {
            if (pbDivider != NULL)
                *pbDivider = TRUE;
            return order[i];
        }
        // Only noted, not returned, because a divider further on may still claim the point.
        if (point.x >= xLeft && point.x < xRight)
            nFound = order[i];
    }
    return nFound;
}

// Selects whole rows as one range from the first to the last visible column; the two ends may come
// in either order. With bAdd the existing ranges stay.
void CQVTPGridCtrl::SelectRows(int nFrom, int nTo, BOOL bAdd)
{
    CArray<int, int> order;
    m_Columns.GetVisibleOrder(order);
    if (order.GetSize() == 0)
        return;
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    if (!bAdd)
        ClearSelectionRanges(TRUE);
    const CQVTPGridRange range(order[0], nFrom, order[order.GetSize() - 1], nTo);
    m_lstSel.AddTail(range);
    for (int nRow = nFrom; nRow <= nTo; nRow++)
    {
        // In virtual mode only rows already in the cache are marked. The others pick up their
        // selection from m_lstSel when GetVirtualRow makes them, so selecting a million rows
        // creates none.
        CQVTPGridRow* pRow = m_bVirtualMode ? CacheLookup(nRow) : GetRow(nRow);
        if (pRow != NULL && IsRowShown(nRow))
            SelectRangeInRow(pRow, range, TRUE, TRUE);
    }
}

void CQVTPGridCtrl::ToggleRowSelection(CQVTPGridRow* pRow)
{
    if (pRow == NULL)
        return;
    const int nRow = pRow->m_nIdRow;
    // The ranges kept: the row leaves the ones that hold it (split around it) or joins as
    // a range of its own.
    CList<CQVTPGridRange, const CQVTPGridRange&> lstKept;
    BOOL bWasSelected = FALSE;
    // The ranges are copied before SetCurSel empties the list.
    for (POSITION pos = m_lstSel.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPGridRange range = m_lstSel.GetNext(pos);
        if (!range.ContainsRow(nRow))
        {
            lstKept.AddTail(range);
            continue;
        }
        bWasSelected = TRUE;
        // Taking row 5 out of the range 2 to 8 leaves 2 to 4 and 6 to 8. At the edge of a range
        // one of the parts is empty and is not added.
        if (range.m_nTopRow < nRow)
            lstKept.AddTail(CQVTPGridRange(range.m_nLeftColumn, range.m_nTopRow, range.m_nRightColumn, nRow - 1));
        if (range.m_nBottomRow > nRow)
            lstKept.AddTail(CQVTPGridRange(range.m_nLeftColumn, nRow + 1, range.m_nRightColumn, range.m_nBottomRow));
    }
    CQVTPGridItem* pItem = pRow->GetItem(m_Columns.OrderToIndex(0));
    SetCurSel(pRow, pItem); // forgets the ranges: they come back below
    m_nSelAnchorRow = nRow;
    for (POSITION pos = lstKept.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPGridRange range = lstKept.GetNext(pos);
        m_lstSel.AddTail(range);
        // SetCurSel has deselected the rows of the kept ranges, so they are marked again here
        // along with the list entry.
        for (int n = range.m_nTopRow; n <= range.m_nBottomRow; n++)
        {
            CQVTPGridRow* p = m_bVirtualMode ? CacheLookup(n) : GetRow(n);
            if (p != NULL && IsRowShown(n))
                SelectRangeInRow(p, range, TRUE, TRUE);
        }
    }
    // SelectRows is told to add, or it would clear the ranges just restored.
    if (!bWasSelected)
        SelectRows(nRow, nRow, TRUE);
    else
    {
        // The current row stays current without being part of the selection.
        pRow->SetSelected(FALSE);
        if (pItem != NULL)
            pItem->Select(FALSE);
        InvalidateRect(pRow->m_rect);
    }
}

void CQVTPGridCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    // Only capture taken by the header is released. Releasing it brings WM_CAPTURECHANGED, and
    // OnCaptureChanged resets both states.
    if (m_nResizeColumn >= 0 || m_nPressedColumn >= 0)
        ReleaseCapture();
}

void CQVTPGridCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    UpdateValueTip(point);
    if (m_nResizeColumn >= 0 && (nFlags & MK_LBUTTON))
    {
        // Reckoned from the start of the drag and not from the last move, so rounding or the
        // minimum width adds up no error: a start width of 80 at x 200 gives 110 at x 230.
        const int nWidth = std::max<int>(MinColumnWidth, m_nResizeStartWidth + point.x - m_nResizeStartX);
        if (nWidth != m_Columns.GetColumnWidth(m_nResizeColumn))
        {
            m_Columns.SetColumnWidth(m_nResizeColumn, nWidth);
            AdjustLayout();
            // Paints at once, so the column follows the pointer even while mouse messages keep
            // arriving.
            UpdateWindow();
        }
    }
}

void CQVTPGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // The one place where a resize or a pressed header ends, also when another window takes the
    // capture in the middle of a drag.
    m_nResizeColumn = -1;
    if (m_nPressedColumn >= 0)
    {
        m_nPressedColumn = -1;
        InvalidateRect(m_rectHeader);
    }
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CQVTPGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    if (m_pEditRow != NULL && !EndEditItem(TRUE))
        EndEditItem(FALSE);
    // Whole notches scroll; a touch pad's small deltas add up to them.
    m_nWheelRemainder += zDelta;
    // Three deltas of 50 add up to 150 with WHEEL_DELTA at 120: one notch scrolls and 30 remain
    // for the next message. The division rounds towards zero, so turning backwards works alike
    // with negative remainders.
    const int nNotches = m_nWheelRemainder / WHEEL_DELTA;
    m_nWheelRemainder -= nNotches * WHEEL_DELTA;
    if (nNotches != 0)
        SetScrollOffsets(m_nHorzScrollOffset,
                         m_nVertScrollOffset - nNotches * WheelRows * std::max<int>(1, m_nRowHeight));
    (void)nFlags;
    (void)point;
    return TRUE;
}

BOOL CQVTPGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        BOOL bDivider = FALSE;
        // During a drag the resize cursor stays, even if the pointer leaves the divider zone.
        if (m_nResizeColumn >= 0 || (HitTestHeader(point, &bDivider) >= 0 && bDivider))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
            return TRUE;
        }
        // A cell may show a cursor of its own (the text cursor over an editable value).
        CQVTPGridItem* pItem = NULL;
        if (HitTest(point, &pItem) != NULL && pItem != NULL && pItem->OnSetCursor())
            return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CQVTPGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
    CQVTPGridItem* pItem = NULL;
    CQVTPGridRow* pRow = HitTest(point, &pItem);
    if (pRow == NULL)
        return;
    // The row has first say; only if it makes no use of the double click does a group open or
    // close.
    if (pRow->OnDblClk(point))
        return;
    if (pRow->IsGroup() && pRow->GetSubRowCount() > 0 && m_pEditRow == NULL)
        pRow->Expand(!pRow->IsExpanded());
}

void CQVTPGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CQVTPGridRow* pRow = GetCurrentRow();
    CQVTPGridItem* pItem = GetCurrentItem();
    switch (nChar)
    {
    case VK_F2:
    case VK_RETURN:
        // Boolean cells get no editor from these keys; they take their input as characters in
        // OnChar.
        if (pRow != NULL && pItem != NULL && pItem->GetValue().vt != VT_BOOL)
            EditItem(pRow);
        return;
    case VK_DOWN:
    case VK_UP:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME:
    case VK_END:
    {
        const int nRows = GetRowCount();
        if (nRows == 0)
            return;
        const int nColumn = pItem != NULL ? pItem->GetId().m_nColumn : m_Columns.OrderToIndex(0);
        const int nCurrent = pItem != NULL ? pItem->GetId().m_nRow : pRow != NULL ? pRow->m_nIdRow : -1;
        // A page is the rows that fit in the list, less one kept for orientation.
        const int nPage = std::max<int>(1, m_rectList.Height() / std::max<int>(1, m_nRowHeight) - 1);
        int nTarget = 0, nStep = 1;
        switch (nChar)
        {
        case VK_DOWN: nTarget = nCurrent + 1; nStep = 1; break;
        case VK_UP: nTarget = nCurrent < 0 ? 0 : nCurrent - 1; nStep = -1; break;
        case VK_NEXT: nTarget = std::min<int>(nRows - 1, nCurrent + nPage); nStep = -1; break;
        case VK_PRIOR: nTarget = std::max<int>(0, nCurrent - nPage); nStep = 1; break;
        case VK_HOME: nTarget = 0; nStep = 1; break;
        default: nTarget = nRows - 1; nStep = -1; break;
        }
        if (nCurrent < 0)
            nTarget = std::max<int>(0, std::min<int>(nTarget, nRows - 1));
        // The nearest row that can take the selection, looking back towards the current one
        // for the page and end keys, onwards for the line keys.
        const BOOL bLine = nChar == VK_DOWN || nChar == VK_UP;
        if (bLine)
            nStep = nChar == VK_DOWN ? 1 : -1;
        int nFound = -1;
        // From row 10 with a page of 9, Page Down aims at 19. If 19 and 18 cannot be selected, the
        // search turns back and takes 17. The line keys instead go on past such rows in their own
        // direction.
        for (int nRow = nTarget; nRow >= 0 && nRow < nRows; nRow += nStep)
        {
            // Back at the current row, so nothing better lies between, and the key does nothing.
            if (!bLine && nRow == nCurrent)
                break;
            CQVTPGridRow* pNext = FindRowById(nRow);
            if (pNext != NULL && IsRowShown(nRow) && pNext->CanSelect())
            {
                nFound = nRow;
                break;
            }
        }
        if (nFound < 0)
            return;
        const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
        // Without an anchor the row current before the move becomes the start of a Shift
        // selection. It is worked out before SelectItem changes the current row.
        const int nAnchor = m_nSelAnchorRow >= 0 ? m_nSelAnchorRow : nCurrent >= 0 ? nCurrent : nFound;
        SelectItem(CQVTPGridItemID(nFound, nColumn));
        if (bShift)
        {
            m_nSelAnchorRow = nAnchor;
            // Replaces the earlier ranges, so moving back with Shift held shrinks the selection
            // again.
            SelectRows(nAnchor, nFound);
        }
        else
            m_nSelAnchorRow = nFound;
        return;
    }
    case VK_LEFT:
    case VK_RIGHT:
    {
        if (pItem == NULL)
            return;
        const CQVTPGridItemID id = pItem->GetId();
        // Moves by visible position and not by index, so reordered and hidden columns behave as
        // they look. Beyond either end OrderToIndex gives -1, and the key then opens or closes a
        // group row instead.
        const int nPos = m_Columns.IndexToOrder(id.m_nColumn) + (nChar == VK_RIGHT ? 1 : -1);
        const int nColumn = m_Columns.OrderToIndex(nPos);
        if (nColumn >= 0)
            SelectItem(CQVTPGridItemID(id.m_nRow, nColumn));
        else if (pRow != NULL && pRow->IsGroup() && pRow->GetSubRowCount() > 0)
            pRow->Expand(nChar == VK_RIGHT);
        return;
    }
    case VK_ADD:
    case VK_SUBTRACT:
        if (pRow != NULL)
            pRow->Expand(nChar == VK_ADD);
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVTPGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CQVTPGridRow* pRow = GetCurrentRow();
    CQVTPGridItem* pItem = GetCurrentItem();
    // Control characters such as Enter and Backspace are not typed text and do not start an edit.
    if (nChar < 32 || pRow == NULL || pItem == NULL || m_pEditRow != NULL)
    {
        CWnd::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // A boolean cell takes the key without an editor (a check box toggles on Space).
    if (pItem->GetValue().vt == VT_BOOL && !pItem->m_bAllowEdit)
    {
        pRow->PushChar(nChar);
        return;
    }
    if (EditItem(pRow) && !pRow->PushChar(nChar))
        m_pEditRow = NULL;
}

UINT CQVTPGridCtrl::OnGetDlgCode()
{
    // Without these codes a dialog would keep the arrow keys for moving between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CQVTPGridCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    // The focus has come back from one of the grid's own children, most likely the editor, so the
    // edit is ended or kept by the usual rules.
    if (m_pEditRow != NULL && pOldWnd != NULL && ::IsChild(GetSafeHwnd(), pOldWnd->GetSafeHwnd()))
        OnInPlaceFocusLost(this);
    Invalidate();
}

void CQVTPGridCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    m_bFocused = FALSE;
    Invalidate();
}

HBRUSH CQVTPGridCtrl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The row being edited may supply the colours of its editor; with no brush from it the default
    // applies.
    if (m_pEditRow != NULL)
        if (HBRUSH hbr = m_pEditRow->OnCtlColor(pDC))
            return hbr;
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CQVTPGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nCode = HIWORD(wParam);
    // Control notifications carry the window handle in lParam. Menu and accelerator commands have
    // 0 there and go to the base class.
    if (m_pEditRow != NULL && lParam != 0)
    {
        CQVTPGridItem* pItem = GetCurrentItem();
        const HWND hCtrl = (HWND)lParam;
        if (pItem != NULL && pItem->m_pWndCombo != NULL && hCtrl == pItem->m_pWndCombo->GetSafeHwnd())
        {
            if (nCode == CBN_SELENDOK)
                m_pEditRow->OnSelectCombo();
            else if (nCode == CBN_CLOSEUP)
                m_pEditRow->OnCloseCombo();
            else if (nCode == CBN_KILLFOCUS)
                OnInPlaceFocusLost(CWnd::FromHandle(::GetFocus()));
            return TRUE;
        }
        if (pItem != NULL && pItem->m_pWndInPlace != NULL && hCtrl == pItem->m_pWndInPlace->GetSafeHwnd())
        {
            if (nCode == EN_KILLFOCUS)
                OnInPlaceFocusLost(CWnd::FromHandle(::GetFocus()));
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CQVTPGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip gets to see the grid's own mouse messages only; those of an open editor are not
    // for the cell tips.
    if (m_wndValueTip.GetSafeHwnd() != NULL && pMsg->hwnd == GetSafeHwnd() && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST)
        m_wndValueTip.RelayEvent(pMsg);
    // Enter and Escape are caught before the editor window or a dialog can handle them.
    if (m_pEditRow != NULL && pMsg->message == WM_KEYDOWN &&
        (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd)))
    {
        CQVTPGridItem* pItem = GetCurrentItem();
        // While the list of a combo box is open, both keys belong to it and choose or close there.
        const BOOL bDropped = pItem != NULL && pItem->m_pWndCombo != NULL && pItem->m_pWndCombo->GetDroppedState();
        if (!bDropped && pMsg->wParam == VK_RETURN)
        {
            // If the item refuses the text, the focus stays in the editor. The key counts as
            // handled all the same, so it cannot reach a dialog's default button.
            if (EndEditItem(TRUE))
                SetFocus();
            return TRUE;
        }
        if (!bDropped && pMsg->wParam == VK_ESCAPE)
        {
            EndEditItem(FALSE);
            SetFocus();
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}
