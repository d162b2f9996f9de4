// CSplitterWnd with static panes: layout, the bars between panes and dragging them.
#include <afxext.h>

#include <algorithm>

// Divides a window into a fixed grid of child panes with draggable bars between them. CreateStatic
// must come first, as it allocates the row and column records that the other methods index. Each
// record holds a wanted, a minimum and a current size; RecalcLayout derives the current sizes and
// places the panes, and painting, hit testing and dragging read them back through GetBarRect. A
// bar is one signed number: n is the vertical bar after column n - 1, -n the horizontal bar after
// row n - 1, and 0 is none. A drag moves only a tracker rectangle, and the release stores a new
// wanted size and lays out again.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

// The two arrays belong to this object. CreateStatic also frees them before allocating new ones.
CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == NULL || nRows < 1 || nRows > maxRows || nCols < 1 || nCols > maxCols || m_hWnd != NULL)
        return FALSE;
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    // Counts and arrays are in place before the window is created, because a WM_SIZE sent during
    // creation runs RecalcLayout, which reads them.
    m_nRows = nRows;
    m_nCols = nCols;
    m_pRowInfo = new CRowColInfo[nRows];
    m_pColInfo = new CRowColInfo[nCols];
    CRect rect;
    pParentWnd->GetClientRect(&rect);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return CreateEx(0, lpszClass, NULL, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// Fills one empty cell; a cell whose control ID is already in use is refused. The initial size is
// only the wanted size of the whole column and row, so a later pane in the same column replaces
// the width set by an earlier one.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (m_hWnd == NULL || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || pViewClass == NULL ||
        GetDlgItem(IdFromRowCol(row, col)) != NULL)
        return FALSE;
    m_pColInfo[col].nIdealSize = sizeInit.cx;
    m_pRowInfo[row].nIdealSize = sizeInit.cy;
    CObject* pObject = pViewClass->CreateObject();
    // The cast gives NULL both when no object was created and when the object is not a window;
    // deleting a null pointer is harmless, so one branch handles both.
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (pWnd == NULL)
    {
        delete pObject;
        return FALSE;
    }
    // The splitter draws the edges between panes: the panes have none of their own.
    if (!pWnd->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 0, 0), this, IdFromRowCol(row, col),
                      pContext))
        return FALSE; // the view went with its window
    // The first pane is the frame's view until another one is activated.
    CFrameWnd* pFrame = GetParentFrame();
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pFrame != NULL && pView != NULL && pFrame->GetActiveView() == NULL)
        pFrame->SetActiveView(pView, FALSE);
    RecalcLayout();
    return TRUE;
}

// NULL means either a position outside the grid or a cell with no pane yet, so callers must test
// the result.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return NULL;
    return GetDlgItem(IdFromRowCol(row, col));
}

// Only direct children count: a window nested inside a pane is not itself a pane. The outputs are
// written only on success, and either pointer may be NULL.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    // The cell is read back from the control ID, with 16 IDs to a row: an offset of 18 is row 1,
    // column 2. An ID below the first one gives a negative offset and is rejected.
    const int nID = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int row = nID / 16, col = nID % 16;
    if (nID < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow != NULL)
        *pRow = row;
    if (pCol != NULL)
        *pCol = col;
    return TRUE;
}

// Reports the size from the last layout, not the wanted one, and zeros for a row outside the grid.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row >= 0 && row < m_nRows)
    {
        cyCur = m_pRowInfo[row].nCurSize;
        cyMin = m_pRowInfo[row].nMinSize;
    }
}

// Only records the sizes; the panes stay where they are until the next RecalcLayout. Negative
// values become 0.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    m_pRowInfo[row].nIdealSize = std::max<int>(0, cyIdeal);
    m_pRowInfo[row].nMinSize = std::max<int>(0, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col >= 0 && col < m_nCols)
    {
        cxCur = m_pColInfo[col].nCurSize;
        cxMin = m_pColInfo[col].nMinSize;
    }
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_pColInfo[col].nIdealSize = std::max<int>(0, cxIdeal);
    m_pColInfo[col].nMinSize = std::max<int>(0, cxMin);
}

// Returns NULL when the frame's active view is not a direct child of this splitter, in which case
// the row and column outputs are left as they were.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
    if (pView == NULL || !IsChildPane(pView, pRow, pCol))
        return NULL;
    return pView;
}

// A window passed in takes precedence over row and col. Views are activated through the frame so
// that its active view stays in step, while other windows simply get the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    if (pWnd == NULL)
        pWnd = GetPane(row, col);
    if (pWnd == NULL)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (pFrame != NULL && pView != NULL)
        pFrame->SetActiveView(pView);
    else
        pWnd->SetFocus();
}

// Hands out the space from the first pane on. Wanted sizes of 100 and 50 in 300 pixels with
// 7-pixel bars leave 193, then 136, which the last pane gets whatever its own wanted or minimum
// size.
void CSplitterWnd::LayoutRowCol(CRowColInfo* pInfo, int nMax, int nSize, int nSizeSplitter)
{
    int nLeft = std::max<int>(0, nSize);
    for (int i = 0; i < nMax; i++)
    {
        if (i == nMax - 1)
        {
            pInfo[i].nCurSize = nLeft; // the last one takes what is left
            break;
        }
        // A pane squeezed below its minimum disappears (its bar stays draggable).
        int nCur = std::min<int>(pInfo[i].nIdealSize, nLeft);
        // Only the current size drops to 0. The wanted size is kept, so a pane hidden by a small
        // window returns when there is room again.
        if (nCur < pInfo[i].nMinSize)
            nCur = 0;
        pInfo[i].nCurSize = nCur;
        nLeft = std::max<int>(0, nLeft - nCur - nSizeSplitter);
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == NULL || m_nRows == 0)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    LayoutRowCol(m_pColInfo, m_nCols, rectClient.Width(), m_cxSplitter);
    LayoutRowCol(m_pRowInfo, m_nRows, rectClient.Height(), m_cySplitter);
    HDWP hDwp = ::BeginDeferWindowPos(m_nRows * m_nCols);
    int y = 0;
    for (int row = 0; row < m_nRows; row++)
    {
        int x = 0;
        for (int col = 0; col < m_nCols; col++)
        {
            CWnd* pPane = GetPane(row, col);
            if (pPane != NULL && hDwp != NULL)
                hDwp = ::DeferWindowPos(hDwp, pPane->m_hWnd, NULL, x, y, m_pColInfo[col].nCurSize,
                                        m_pRowInfo[row].nCurSize, SWP_NOZORDER | SWP_NOACTIVATE);
            // The position advances for empty cells too, so a missing pane does not shift its
            // neighbours.
            x += m_pColInfo[col].nCurSize + m_cxSplitter;
        }
        y += m_pRowInfo[row].nCurSize + m_cySplitter;
    }
    if (hDwp != NULL)
        ::EndDeferWindowPos(hDwp);
    Invalidate(TRUE);
}

// Works from the current sizes, adding the bars in between but not the one asked for. With columns
// of 100 and 50 and 7-pixel bars, bar 2 runs from 157 to 164, and 164 is where RecalcLayout puts
// the next pane. Bar 0 or a number outside the grid gives an empty rectangle.
void CSplitterWnd::GetBarRect(int nBar, CRect& rect) const
{
    CRect rectClient;
    GetClientRect(&rectClient);
    rect.SetRectEmpty();
    if (nBar > 0 && nBar < m_nCols)
    {
        // Vertical bar after column nBar - 1.
        int x = 0;
        for (int col = 0; col < nBar; col++)
            x += m_pColInfo[col].nCurSize + (col < nBar - 1 ? m_cxSplitter : 0);
        rect.SetRect(x, 0, x + m_cxSplitter, rectClient.bottom);
    }
    else if (nBar < 0 && -nBar < m_nRows)
    {
        int y = 0;
        for (int row = 0; row < -nBar; row++)
            y += m_pRowInfo[row].nCurSize + (row < -nBar - 1 ? m_cySplitter : 0);
        rect.SetRect(0, y, rectClient.right, y + m_cySplitter);
    }
}

// Vertical bars are tried first, so a point where two bars cross belongs to the vertical one.
int CSplitterWnd::HitTest(CPoint pt) const
{
    for (int col = 1; col < m_nCols; col++)
    {
        CRect rect;
        GetBarRect(col, rect);
        if (rect.PtInRect(pt))
            return col;
    }
    for (int row = 1; row < m_nRows; row++)
    {
        CRect rect;
        GetBarRect(-row, rect);
        if (rect.PtInRect(pt))
            return -row;
    }
    return 0;
}

// A minimized window has no useful client area, so the layout from before is kept.
void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Two rows and three columns run through -1, 0, 1 and 2. Vertical bars are painted last and so
    // cover the crossings, in agreement with HitTest.
    for (int nBar = -(m_nRows - 1); nBar < m_nCols; nBar++)
    {
        if (nBar == 0)
            continue;
        CRect rect;
        GetBarRect(nBar, rect);
        dc.FillSolidRect(&rect, face);
        // A raised edge, so the bar reads as something to grab.
        dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this && nHitTest == HTCLIENT)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // During a drag the grabbed bar decides the cursor, even if the pointer is no longer over
        // it.
        const int nBar = m_bTracking ? m_nTrackBar : HitTest(pt);
        if (nBar != 0)
        {
            ::SetCursor(::LoadCursor(NULL, nBar > 0 ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::DrawTracker(const CRect& rect)
{
    // An inverted band shows where the bar will go; drawing it again removes it.
    CDC* pDC = GetDC();
    if (pDC == NULL)
        return;
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ReleaseDC(pDC);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    const int nBar = HitTest(point);
    if (nBar == 0)
        return;
    CRect rect;
    GetBarRect(nBar, rect);
    m_bTracking = TRUE;
    m_nTrackBar = nBar;
    // Remembers where inside the bar it was grabbed, so it does not jump to the pointer. A click
    // at 160 on a bar starting at 157 stores 3, and moving to 203 puts the tracker at 200.
    m_ptTrackOffset = CPoint(point.x - rect.left, point.y - rect.top);
    m_rectTracker = rect;
    // With the capture, moves and the button release still arrive when the pointer is over a pane
    // or outside the window.
    SetCapture();
    DrawTracker(m_rectTracker);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rect = m_rectTracker;
    if (m_nTrackBar > 0)
    {
        // Keeps the whole bar inside the client area: with a width of 300 and a 7-pixel bar, x
        // stays within 0 to 293. The outer limit of 0 wins if the client is narrower than the bar.
        const int x = std::max<int>(0, std::min<int>(point.x - m_ptTrackOffset.x, rectClient.right - m_cxSplitter));
        rect.OffsetRect(x - rect.left, 0);
    }
    else
    {
        const int y = std::max<int>(0, std::min<int>(point.y - m_ptTrackOffset.y, rectClient.bottom - m_cySplitter));
        rect.OffsetRect(0, y - rect.top);
    }
    if (rect != m_rectTracker)
    {
        // The old rectangle must be inverted again before it is overwritten, because inverting the
        // same pixels twice is what restores them.
        DrawTracker(m_rectTracker);
        m_rectTracker = rect;
        DrawTracker(m_rectTracker);
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    // Takes in the release point while tracking is still on, since OnMouseMove does nothing once
    // the flag is cleared.
    OnMouseMove(0, point);
    DrawTracker(m_rectTracker);
    m_bTracking = FALSE;
    ReleaseCapture();
    // The pane before the bar ends where the bar now starts.
    if (m_nTrackBar > 0)
    {
        const int col = m_nTrackBar - 1;
        CRect rectOld;
        GetBarRect(m_nTrackBar, rectOld);
        // The layout has not changed during the drag, so the old bar's left edge less the column's
        // current width is where the column starts. A bar at 157 after a 50-pixel column gives
        // 107, and a tracker at 200 makes the new wanted width 93. Dragging past the start gives
        // 0.
        const int nLeft = rectOld.left - m_pColInfo[col].nCurSize;
        m_pColInfo[col].nIdealSize = std::max<int>(0, m_rectTracker.left - nLeft);
    }
    else
    {
        const int row = -m_nTrackBar - 1;
        CRect rectOld;
        GetBarRect(m_nTrackBar, rectOld);
        const int nTop = rectOld.top - m_pRowInfo[row].nCurSize;
        m_pRowInfo[row].nIdealSize = std::max<int>(0, m_rectTracker.top - nTop);
    }
    m_nTrackBar = 0;
    RecalcLayout();
}

// Abandons a drag: the tracker is erased and the wanted sizes stay as they were, so no new layout
// is needed.
void CSplitterWnd::OnCancelMode()
{
    if (m_bTracking)
    {
        DrawTracker(m_rectTracker);
        m_bTracking = FALSE;
        m_nTrackBar = 0;
        ReleaseCapture();
    }
    CWnd::OnCancelMode();
}
