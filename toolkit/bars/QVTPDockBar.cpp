// Dock bar: rows of control bars along a frame edge.
#include "QVTPDockBar.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "QVTPAutoHideToolBar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMemDC.h"
#include "QVTPPopupMenu.h"
#include "QVTPReBar.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

// Lays out control bars in rows along one edge of a frame and keeps the dock bar's window as thick
// as its visible rows. The dock bar owns the row objects; a row holds bare pointers to its bars,
// and each bar points back to its row. Docking picks or makes a row, the row places the bar and
// fits its neighbours, and thickness changes travel back through ResizeRowBy or ShowRow, which
// shift the rows behind and call GrowDockBar, which may start a parent layout. Bars keep a stored
// place beside their window's place, so a bar that was pushed or shrunk can drift back when room
// returns. During a resize the places are collected first and the windows moved afterwards in one
// batch. The auto-hide variant uses a single row and arranges its strips in groups.
IMPLEMENT_DYNAMIC(CQVTPDockBar, CQVTPBaseControlBar)
IMPLEMENT_DYNAMIC(CQVTPAutoHideDockBar, CQVTPDockBar)

CQVTPDockBar::CQVTPDockBar() {}

CQVTPDockBar::~CQVTPDockBar()
{
    // The rows belong to the dock bar, the bars do not: a row's destructor just clears the back
    // pointers of the bars that still name it.
    for (CQVTPDockBarRow* pRow : m_rows)
        delete pRow;
}

BOOL CQVTPDockBar::Create(DWORD dwAlignment, const CRect& rect, CWnd* pParent, UINT nID)
{
    m_dwBarStyle = dwAlignment & CBRS_ALIGN_ANY;
    m_dwEnabledAlignment = m_dwBarStyle;
    // The frame it runs along is its dock site.
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(strClass, _T(""), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent, nID);
}

// Maps an alignment to the child window ID of that edge's dock bar. The default takes the top edge
// and also a value with several alignment bits set, which matches none of the three single cases.
UINT CQVTPDockBar::DockBarIDOf(DWORD dwAlignment)
{
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT: return 0xE81C;
    case CBRS_ALIGN_RIGHT: return 0xE81D;
    case CBRS_ALIGN_BOTTOM: return 0xE81E;
    default: return 0xE81B;
    }
}

BOOL CQVTPDockBar::CreateEx(DWORD /*dwExStyle*/, DWORD dwAlignment, CWnd* pParent, DWORD dwControlBarStyle,
                            CCreateContext* pContext)
{
    // The parent needs a live window, since the starting rectangle comes from its client area.
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rect;
    pParent->GetClientRect(&rect);
    // The window starts with zero thickness against its edge and full length along it. Thickness
    // comes later from GrowDockBar as rows are added; on the right edge, for example, left equals
    // right until then.
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT: rect.right = 0; break;
    case CBRS_ALIGN_RIGHT: rect.left = rect.right; break;
    case CBRS_ALIGN_BOTTOM: rect.top = rect.bottom; break;
    default: rect.bottom = rect.top; break;
    }
    m_dwEnabledAlignment |= dwAlignment & CBRS_ALIGN_ANY;
    // The alignment is set before the window exists, so messages sent during creation already find
    // the right orientation.
    SetAlignment(dwAlignment);
    m_dwControlBarStyle = dwControlBarStyle;
    if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParent);
    return CWnd::CreateEx(0, EnsureWindowClass(_T("QVTPDockBar")), _T(""),
                          (dwAlignment & CBRS_ALIGN_ANY) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x46000000,
                          rect.left, rect.top, rect.Width(), rect.Height(), pParent->m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(DockBarIDOf(dwAlignment))), pContext);
}

BOOL CQVTPDockBar::IsAnyBarInDragMode() const
{
    for (const CQVTPDockBarRow* pRow : m_rows)
        for (int i = 0; i < pRow->GetBarCount(); ++i)
            if (pRow->GetBar(i)->IsDragMode())
                return TRUE;
    return FALSE;
}

// Returns 0 when the bar is not a CQVTPControlBar or stands in none of this dock bar's rows;
// otherwise the row's ShowBar decides.
int CQVTPDockBar::ShowBarInRow(CQVTPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL /*bActivate*/)
{
    CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar);
    CQVTPDockBarRow* pRow = pControlBar != NULL ? RowOfBar(pControlBar) : NULL;
    return pRow != NULL ? pRow->ShowBar(pControlBar, bShow, bDelay) : 0;
}

void CQVTPDockBar::MoveDockBar(const CWnd* pWndInsertAfter, const CRect& rect, UINT nFlags)
{
    SetWindowPosDeferred(pWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(), nFlags | SWP_NOACTIVATE,
                         NULL);
}

// Makes a row without listing it. The caller owns the result until it is put into m_rows, and NULL
// means the row reported itself invalid and is already deleted. The alignment is taken from this
// dock bar, even when pDockBar is another one.
CQVTPDockBarRow* CQVTPDockBar::CreateRow(CQVTPDockBar* pDockBar, int nOffset, int nHeight)
{
    CQVTPDockBarRow* pRow = new CQVTPDockBarRow(pDockBar, nOffset, nHeight, GetCurrentAlignment());
    if (!pRow->IsValid())
    {
        delete pRow;
        return NULL;
    }
    return pRow;
}

// Appends a row behind the others. The offset is the caller's to supply; callers stacking rows
// pass GetRowsThickness(), the sum of the visible rows' heights.
CQVTPDockBarRow* CQVTPDockBar::AddRow(int nOffset, int nHeight)
{
    CQVTPDockBarRow* pRow = CreateRow(this, nOffset, nHeight);
    if (pRow == NULL)
        return NULL;
    // The window grows before the row is listed, so a parent layout started by the growth does not
    // meet the new row yet.
    GrowDockBar(nHeight, TRUE);
    m_rows.push_back(pRow);
    return pRow;
}

// Moves the rows behind nPos away from the start by that row's height; the row itself stays. It
// fits a row that has just been inserted or shown. An index out of range does nothing.
void CQVTPDockBar::ShiftRowsOutwards(int nPos)
{
    CQVTPDockBarRow* pAt = GetRow(nPos);
    if (pAt == NULL)
        return;
    for (size_t i = static_cast<size_t>(nPos) + 1; i < m_rows.size(); ++i)
        m_rows[i]->OffsetRow(pAt->GetRowHeight());
}

// Closes the space of the row at nPos by pulling the rows behind it back. A hidden row takes no
// space, so it is skipped unless bForce is set, which serves a row already marked hidden whose
// space is still open.
void CQVTPDockBar::ShiftRowsInwards(int nPos, BOOL bForce)
{
    CQVTPDockBarRow* pAt = GetRow(nPos);
    if (pAt == NULL || (!pAt->IsVisible() && !bForce))
        return;
    for (size_t i = static_cast<size_t>(nPos) + 1; i < m_rows.size(); ++i)
        m_rows[i]->OffsetRow(-pAt->GetRowHeight());
}

// Steps from nPos to the nearest visible row in the given direction. nPos itself is not tested and
// stays unchanged on FALSE, so -1 can start a forward search and GetRowCount() a backward one.
BOOL CQVTPDockBar::FindNextVisibleRowPos(int& nPos, BOOL bForward) const
{
    for (int i = bForward ? nPos + 1 : nPos - 1; i >= 0 && i < GetRowCount(); i += bForward ? 1 : -1)
        if (m_rows[static_cast<size_t>(i)]->IsVisible())
        {
            nPos = i;
            return TRUE;
        }
    return FALSE;
}

CQVTPDockBarRow* CQVTPDockBar::InsertRow(int nIndex, int nHeight)
{
    // An index out of range is clamped, so a large one appends and a negative one inserts at the
    // front.
    nIndex = std::max(0, std::min(nIndex, GetRowCount()));
    int nOffset = 0;
    // Hidden rows take no space, so their heights are left out: with heights 26, 30 (hidden) and
    // 40, a row inserted at index 3 starts at 66.
    for (int i = 0; i < nIndex; ++i)
        if (m_rows[static_cast<size_t>(i)]->IsVisible())
            nOffset += m_rows[static_cast<size_t>(i)]->GetRowHeight();
    CQVTPDockBarRow* pRow = CreateRow(this, nOffset, nHeight);
    if (pRow == NULL)
        return NULL;
    GrowDockBar(nHeight, TRUE);
    m_rows.insert(m_rows.begin() + nIndex, pRow);
    // Needs the new row to be listed already, because it reads that row's height and moves what
    // stands behind it.
    ShiftRowsOutwards(nIndex);
    return pRow;
}

// Finds the visible row under a screen point. bBefore becomes TRUE only when no row is hit and the
// point lies before the client area's start across the rows, which tells DockControlBar to insert
// in front instead of appending.
CQVTPDockBarRow* CQVTPDockBar::RowFromPoint(CPoint ptScreen, BOOL& bBefore) const
{
    bBefore = FALSE;
    CPoint pt = ptScreen;
    ::ScreenToClient(m_hWnd, &pt);
    for (CQVTPDockBarRow* pRow : m_rows)
        if (pRow->IsVisible() && pRow->GetRowRect().PtInRect(pt))
            return pRow;
    bBefore = IsHorizontal() ? pt.y < 0 : pt.x < 0;
    return NULL;
}

// Drags a docked bar by a step. It returns 1 when the bar was floated and 0 in the other cases,
// including a bar whose row belongs to another dock bar. Depending on how far the bar has left its
// row, it gets a new row, changes to another row, or slides along its own.
int CQVTPDockBar::MoveControlBar(CQVTPControlBar* pBar, int dx, int dy)
{
    CQVTPDockBarRow* pRow = pBar->GetDockBarRow();
    if (pRow == NULL || FindRowIndex(pRow) < 0)
        return 0;
    // The step is measured from the stored place, not from the window, which may have been pushed
    // or shrunk by its neighbours.
    CRect rectMoved = pBar->GetStoredRectScreen();
    rectMoved.OffsetRect(dx, dy);

    CQVTPBaseControlBar* pTarget = NULL;
    if (pBar->HitTestDockTarget(15, pTarget))
    {
        pBar->OffsetStoredRect(dx, dy);
        pBar->FloatControlBar(pBar->GetStoredRectScreen(), 1, TRUE);
        return 1;
    }

    CRect rectRow = pRow->GetRowRect();
    ClientToScreen(&rectRow);
    BOOL bBefore = FALSE;
    CQVTPDockBarRow* pUnder = RowFromPoint(rectMoved.CenterPoint(), bBefore);
    const BOOL bHorz = IsHorizontal();
    // Signed distance across the rows: negative when the bar went towards higher coordinates,
    // positive the other way. A row at 100 to 126 and a bar moved to 121 to 145 give min(-21, -19)
    // = -21.
    const int nCross = bHorz ? std::min(rectRow.top - rectMoved.top, rectRow.bottom - rectMoved.bottom)
                             : std::min(rectRow.left - rectMoved.left, rectRow.right - rectMoved.right);
    const int nThickness = bHorz ? rectMoved.Height() : rectMoved.Width();
    // The bar has to leave its row by more than two thirds of its thickness before the rows
    // change, so small sideways movements keep it in place. A bar 24 thick needs more than 16, and
    // the -21 above is enough.
    if (abs(nCross) > nThickness * 2 / 3)
    {
        if (pRow->GetBarCount() > 1 && nCross < pRow->GetRowHeight())
        {
            const int nIndex = FindRowIndex(pRow);
            // The row has at least one other bar here, so RemoveBar does not delete it and the
            // index taken before still fits.
            pRow->RemoveBar(pBar);
            // A negative distance means the bar moved towards higher coordinates, so the new row
            // goes behind the old one; otherwise it takes the old row's index and pushes that row
            // back.
            CQVTPDockBarRow* pNew = InsertRow(nCross < 0 ? nIndex + 1 : nIndex, nThickness);
            pNew->AddBarAtCursor(pBar);
        }
        else if (pUnder != NULL && pUnder != pRow)
        {
            // Painting is held while bars and rows change places, so half-finished states are not
            // drawn. Switching it on again does not repaint by itself, hence the RedrawWindow
            // below.
            SendMessage(WM_SETREDRAW, FALSE);
            // A row spanned by a linked bar moves as a whole.
            if (pRow->HasLinkedBar() || pUnder->HasLinkedBar())
                SwapRows(pRow, pUnder);
            else
            {
                // Removing the last bar deletes pRow, so from here on only pUnder may be used.
                pRow->RemoveBar(pBar);
                pUnder->AddBarAtCursor(pBar);
            }
            pBar->m_bRowChanged = TRUE;
            SendMessage(WM_SETREDRAW, TRUE);
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
        return 0;
    }
    // Reached for a small sideways distance: the bar stays in its row and just moves along it,
    // pushing or jumping over neighbours.
    if (abs(nCross) < (bHorz ? rectRow.Height() : rectRow.Width()))
        pRow->MoveBarInRow(pBar, dx, dy, TRUE);
    return 0;
}

BOOL CQVTPDockBar::HasBar(const CQVTPControlBar* pBar) const
{
    for (const CQVTPDockBarRow* pRow : m_rows)
        if (pRow->HasBar(pBar))
            return TRUE;
    return FALSE;
}

void CQVTPDockBar::RemoveControlBar(CQVTPBaseControlBar* pBar)
{
    for (CQVTPDockBarRow* pRow : m_rows)
    {
        CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar);
        if (pControlBar != NULL && pRow->HasBar(pControlBar))
        {
            pRow->RemoveBar(pControlBar);
            // The loop must end here: RemoveBar may have emptied the row, which deletes it and
            // erases it from m_rows while the loop is still walking that list.
            return;
        }
    }
}

// Docks a bar and shows the dock bar. Method 1 takes the row under the cursor, 2 returns to the
// recent row or place, 4 uses the given screen rectangle; any other method ends in a new row. A
// bar that is already here counts as docked and is not moved.
BOOL CQVTPDockBar::DockControlBar(CQVTPControlBar* pBar, int nMethod, const CRect* pRectScreen)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return FALSE;
    if (HasBar(pBar))
        return TRUE;
    const CSize size = pBar->CalcBarSize(pBar->GetClientPlace().Size(), FALSE, IsHorizontal());
    // The bar's size across the rows, which becomes the height of any row made for it.
    const int nThickness = IsHorizontal() ? size.cy : size.cx;

    CQVTPDockBarRow* pRow = NULL;
    BOOL bBefore = FALSE;
    CRect rectPlace;
    if (nMethod == 1)
    {
        pRow = RowFromPoint(CQVTPInputSource::Get().GetCursorPos(), bBefore);
        pBar->GetWindowRect(&rectPlace);
    }
    else if (nMethod == 2 || nMethod == 4)
    {
        rectPlace = nMethod == 2 ? pBar->m_rectRecentDocked : CRect();
        // The recent docked place is kept in client coordinates, while RowFromPoint and AddBar
        // expect screen coordinates.
        if (nMethod == 2 && !rectPlace.IsRectEmpty())
            ClientToScreen(&rectPlace);
        if (nMethod == 4 && pRectScreen != NULL)
            rectPlace = *pRectScreen;
        const int nIndex = pBar->m_nRecentRowIndex;
        CQVTPDockBarRow* pRecentRow = pBar->m_pRecentRow;
        // The remembered row pointer is only compared with the rows in the list, never followed,
        // so a pointer to a deleted row just fails the search. The remembered index comes next,
        // then the row under the remembered place.
        if (nMethod == 2 && pRecentRow != NULL && FindRowIndex(pRecentRow) >= 0)
            pRow = pRecentRow;
        else if (nMethod == 2 && CQVTPDockManager::LayoutSuspended)
            pRow = RowForRecentIndex(nIndex, nThickness);
        else if (nMethod == 2 && nIndex >= 0 && nIndex < GetRowCount())
            pRow = GetRow(nIndex);
        else if (!rectPlace.IsRectEmpty())
            pRow = RowFromPoint(rectPlace.TopLeft(), bBefore);
    }
    // A row spanned by a linked bar takes no others, and a linked bar wants a row of its own.
    if (pRow != NULL && (pRow->HasLinkedBar() || (!pBar->HasNoRowLink() && pRow->GetBarCount() > 0)))
    {
        const int nIndex = FindRowIndex(pRow);
        // The new row stands next to the one found, so the linked bar's row keeps a single bar.
        pRow = InsertRow(bBefore ? nIndex : nIndex + 1, nThickness);
    }
    if (pRow == NULL)
    {
        // No row was found: the new one goes in front when the point lay before the dock bar's
        // start, otherwise behind the visible rows.
        if (bBefore)
            pRow = InsertRow(0, nThickness);
        else
            pRow = AddRow(GetRowsThickness(), nThickness);
    }
    // An empty rectangle is passed as NULL, which lets AddBar put the bar at the row's start.
    pRow->AddBar(pBar, rectPlace.IsRectEmpty() ? NULL : &rectPlace);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Unlists and deletes a row. The caller must not touch the row afterwards, which also holds for
// the row's own RemoveBar, as it ends up here when its last bar goes.
void CQVTPDockBar::RemoveRow(CQVTPDockBarRow* pRow)
{
    const int nIndex = FindRowIndex(pRow);
    if (nIndex < 0)
        return;
    // Read before the delete. A hidden row has already given its thickness back, so the dock bar
    // must not shrink for it again.
    const int nThickness = pRow->IsVisible() ? pRow->GetRowHeight() : 0;
    // Has to run while the row is still listed, since the shift reads its height and index.
    ShiftRowsInwards(nIndex, FALSE);
    m_rows.erase(m_rows.begin() + nIndex);
    delete pRow;
    if (nThickness != 0)
        GrowDockBar(-nThickness, TRUE);
}

CQVTPDockBarRow* CQVTPDockBar::GetRow(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetRowCount())
        return NULL;
    return m_rows[static_cast<size_t>(nIndex)];
}

int CQVTPDockBar::FindRowIndex(const CQVTPDockBarRow* pRow) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] == pRow)
            return static_cast<int>(i);
    return -1;
}

// Row for a remembered index while the layout is suspended. An index beyond the list, or a
// negative one, gets one appended row instead of as many as the number asks for: index 7 with two
// rows gives the third row.
CQVTPDockBarRow* CQVTPDockBar::RowForRecentIndex(int nIndex, int nHeight)
{
    if (nIndex >= 0 && nIndex < GetRowCount())
        return m_rows[static_cast<size_t>(nIndex)];
    // A stored index is outside input: at most one row is appended for it.
    return AddRow(GetRowsThickness(), nHeight);
}

// Changes a row's height by nDelta and passes the change on. A hidden row just keeps the new
// height for when it is shown; a visible one also moves the rows behind it and resizes the dock
// bar by the same amount.
void CQVTPDockBar::ResizeRowBy(CQVTPDockBarRow* pRow, int nDelta)
{
    const int nIndex = FindRowIndex(pRow);
    if (nIndex < 0 || nDelta == 0)
        return;
    pRow->ResizeRow(nDelta);
    if (!pRow->IsVisible())
        return;
    for (size_t i = static_cast<size_t>(nIndex) + 1; i < m_rows.size(); ++i)
        m_rows[i]->OffsetRow(nDelta);
    GrowDockBar(nDelta, TRUE);
}

void CQVTPDockBar::AdjustLayout()
{
    for (CQVTPDockBarRow* pRow : m_rows)
        for (int i = 0; i < pRow->GetBarCount(); ++i)
            pRow->GetBar(i)->AdjustLayout();
}

// Adds nDelta to the window's thickness, negative to shrink. The edge lying on the frame stays put
// and the inner one moves: a bottom dock bar with its top at 560 that grows by 26 gets its top at
// 534.
void CQVTPDockBar::GrowDockBar(int nDelta, BOOL bRecalc)
{
    if (m_hWnd == NULL || nDelta == 0)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // A child window is positioned in its parent's client coordinates, while GetWindowRect answers
    // in screen coordinates.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rect);
    switch (GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        rect.right += nDelta;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left -= nDelta;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= nDelta;
        break;
    default:
        rect.bottom += nDelta;
        break;
    }
    SetWindowRect(rect);
    // Callers that are already inside a measurement pass FALSE, so that measuring does not start
    // another parent layout.
    if (bRecalc)
        RecalcParentFrame();
}

// Opens or closes a row's space. The sign comes from bShow, not from the row's own flag, because
// SetVisible has already changed that flag when it calls here.
void CQVTPDockBar::ShowRow(CQVTPDockBarRow* pRow, BOOL bShow, BOOL bRecalc)
{
    const int nIndex = FindRowIndex(pRow);
    if (nIndex < 0)
        return;
    const int nDelta = bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight();
    ShiftRows(nIndex, bShow);
    GrowDockBar(nDelta, bRecalc);
}

// Exchanges two visible rows without changing the total thickness, so the dock bar keeps its size.
// Returns FALSE for unlisted, identical or hidden rows, or when another visible row stands between
// them.
BOOL CQVTPDockBar::SwapRows(CQVTPDockBarRow* pRow, CQVTPDockBarRow* pOther)
{
    const int nFirst = FindRowIndex(pRow);
    const int nSecond = FindRowIndex(pOther);
    if (nFirst < 0 || nSecond < 0 || nFirst == nSecond || !pRow->IsVisible() || !pOther->IsVisible())
        return FALSE;
    // Only neighbours among the visible rows change places.
    const int nLow = std::min(nFirst, nSecond);
    const int nHigh = std::max(nFirst, nSecond);
    for (int i = nLow + 1; i < nHigh; ++i)
        if (m_rows[static_cast<size_t>(i)]->IsVisible())
            return FALSE;
    CQVTPDockBarRow* pInner = m_rows[static_cast<size_t>(nLow)];
    CQVTPDockBarRow* pOuter = m_rows[static_cast<size_t>(nHigh)];
    const int nInnerHeight = pInner->GetRowHeight();
    const int nOuterHeight = pOuter->GetRowHeight();
    // Each row moves by the other's height, which keeps them edge to edge: rows at 0 (height 26)
    // and 26 (height 40) end at 40 and 0.
    pInner->OffsetRow(nOuterHeight);
    pOuter->OffsetRow(-nInnerHeight);
    std::swap(m_rows[static_cast<size_t>(nLow)], m_rows[static_cast<size_t>(nHigh)]);
    // The bars now belong at their new places; without this the stored ones could pull them back
    // later.
    RefreshRowRects();
    return TRUE;
}

// Docks pBar in the row of pExisting, just before it. It fails when pExisting is in no row here or
// pBar has no window.
BOOL CQVTPDockBar::DockBarNextTo(CQVTPControlBar* pBar, CQVTPControlBar* pExisting)
{
    CQVTPDockBarRow* pRow = RowOfBar(pExisting);
    if (pBar == NULL || pBar->m_hWnd == NULL || pRow == NULL)
        return FALSE;
    CRect rectExisting;
    pExisting->GetWindowRect(&rectExisting);
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const int nGap = 10;
    CRect rect;
    // The wanted place ends 10 before the existing bar: with that bar at 100 and a new bar 80 wide
    // it runs from 10 to 90. It may lie before the row's start, as AddBar's fitting pushes the
    // bars back inside.
    if (IsHorizontal())
        rect.SetRect(rectExisting.left - rectBar.Width() - nGap, rectExisting.top, rectExisting.left - nGap,
                     rectExisting.bottom);
    else
        rect.SetRect(rectExisting.left, rectExisting.top - rectBar.Height() - nGap, rectExisting.right,
                     rectExisting.top - nGap);
    pBar->SetParentDockBar(this, 4);
    // A bar docked while still hidden takes its place like the others.
    pRow->SetLayoutAll(TRUE);
    pRow->AddBar(pBar, &rect);
    pRow->SetLayoutAll(FALSE);
    RecalcParentFrame();
    RefreshRowRects();
    return TRUE;
}

// Asks the parent to lay itself out again: through its dock manager if it has one, else through
// the frame window. A dialog gets no layout here; for the application's main window dialog a flag
// is set instead.
void CQVTPDockBar::RecalcParentFrame()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
    {
        // Decided for this dock bar alone.
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == pParent)
            m_bMainWindowDialog = TRUE;
        return;
    }
    CQVTPGlobalUtils utils;
    if (CQVTPDockManager* pManager = utils.FindDockManager(pParent))
        pManager->RecalcLayout();
    else if (pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pParent)->RecalcLayout();
}

void CQVTPDockBar::RefreshRowRects()
{
    for (CQVTPDockBarRow* pRow : m_rows)
        pRow->RefreshStoredRects(FALSE, NULL);
}

CQVTPControlBar* CQVTPDockBar::ControlBarFromPoint(CPoint ptScreen) const
{
    for (const CQVTPDockBarRow* pRow : m_rows)
        for (int i = 0; i < pRow->GetBarCount(); ++i)
        {
            CQVTPControlBar* pBar = pRow->GetBar(i);
            CRect rect;
            pBar->GetWindowRect(&rect);
            if (rect.PtInRect(ptScreen))
                return pBar;
        }
    return NULL;
}

CQVTPBaseControlBar* CQVTPDockBar::FindBarByID(UINT nID) const
{
    for (const CQVTPDockBarRow* pRow : m_rows)
        for (int i = 0; i < pRow->GetBarCount(); ++i)
        {
            CQVTPControlBar* pBar = pRow->GetBar(i);
            if (pBar->GetSafeHwnd() == NULL)
                continue;
            // The bar itself is compared first, so a rebar whose own ID matches wins over a band
            // inside it.
            if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
                return pBar;
            // A rebar's bands are windows of its own.
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)))
            {
                // FromHandlePermanent answers only for windows that already have an object, so no
                // temporary wrapper is returned to the caller.
                CQVTPBaseControlBar* pBand = DYNAMIC_DOWNCAST(
                    CQVTPBaseControlBar, CWnd::FromHandlePermanent(::GetDlgItem(pBar->m_hWnd, static_cast<int>(nID))));
                if (pBand != NULL)
                    return pBand;
            }
        }
    return NULL;
}

CQVTPDockBarRow* CQVTPDockBar::RowFromClientPoint(CPoint pt) const
{
    for (CQVTPDockBarRow* pRow : m_rows)
        if (pRow->IsVisible() && pRow->GetRowRect().PtInRect(pt))
            return pRow;
    return NULL;
}

CQVTPDockBarRow* CQVTPDockBar::RowOfBar(const CQVTPControlBar* pBar) const
{
    for (CQVTPDockBarRow* pRow : m_rows)
        if (pRow->HasBar(pBar))
            return pRow;
    return NULL;
}

// Brings the row heights in line with what their bars need now and returns the window's resulting
// size. The orientation comes from the dock bar's own alignment; the arguments do not decide it,
// and size is returned only when there is no window.
CSize CQVTPDockBar::CalcBarSize(CSize size, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (m_hWnd == NULL)
        return size;
    const BOOL bHorz = IsHorizontal();
    // A copy: resizing moves the rows behind, not the list.
    const std::vector<CQVTPDockBarRow*> rows = m_rows;
    for (CQVTPDockBarRow* pRow : rows)
    {
        if (!pRow->IsVisible())
            continue;
        const CSize sizeRow = pRow->CalcRowSize(bHorz);
        const int nThickness = bHorz ? sizeRow.cy : sizeRow.cx;
        // Zero means the row had nothing to measure, for example when its bars were just taken
        // out, and then it keeps its height.
        if (nThickness > 0 && nThickness != pRow->GetRowHeight())
        {
            const int nDelta = nThickness - pRow->GetRowHeight();
            const int nIndex = FindRowIndex(pRow);
            pRow->SetRowHeight(nThickness);
            for (size_t i = static_cast<size_t>(nIndex) + 1; i < m_rows.size(); ++i)
                m_rows[i]->OffsetRow(nDelta);
            // No parent layout from here: this is itself a size query, and a layout could ask for
            // the size again.
            GrowDockBar(nDelta, FALSE);
        }
    }
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

LRESULT CQVTPDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
    {
        CRect rectClient;
        GetClientRect(&rectClient);
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CQVTPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
        // Nonzero tells Windows that the background is done, so the class brush is not painted
        // over it.
        return 1;
    }
    case WM_DESTROY:
        // Leaves the dock manager's list; nothing is destroyed or laid out again.
        if (CQVTPDockManager* pManager = GetDockManager())
            pManager->RemoveControlBar(this, FALSE, FALSE);
        break;
    case WM_CONTEXTMENU:
    {
        // No bars menu over an open menu or while a bar of this dock bar is dragged.
        if (CQVTPPopupMenu::GetActiveMenu() != NULL || ::GetCapture() != NULL)
            return 0;
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Opened from the keyboard, the message carries -1 in lParam, so the point passed on is
        // (-1, -1).
        if (CFrameWnd* pTop = QVTPTopFrameOf(this))
            OnShowContextMenu(pTop, pt);
        return 0;
    }
    default:
        break;
    }
    return CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
}

int CQVTPDockBar::GetRowsThickness() const
{
    int nThickness = 0;
    for (const CQVTPDockBarRow* pRow : m_rows)
        if (pRow->IsVisible())
            nThickness += pRow->GetRowHeight();
    return nThickness;
}

void CQVTPDockBar::FitAllRows()
{
    for (CQVTPDockBarRow* pRow : m_rows)
        pRow->FitBars(NULL);
}

// Fits the rows to the dock bar's new client size. Only a change along the rows counts, and it
// goes to ResizeWithDockBar together with its direction; if no row's length changed, the rows are
// laid out afresh by RecalcRow.
void CQVTPDockBar::AdjustRowsToRect(CRect& rectNew)
{
    const int cx = rectNew.Width();
    const int cy = rectNew.Height();
    BOOL bChanged = FALSE;
    for (CQVTPDockBarRow* pRow : m_rows)
    {
        const CRect rectRow = pRow->GetRowRect();
        const int nWidthChange = cx - rectRow.Width();
        const int nHeightChange = cy - rectRow.Height();
        if (IsHorizontal())
        {
            if (nWidthChange != 0)
            {
                pRow->ResizeWithDockBar(rectNew, 2, nWidthChange > 0, abs(nWidthChange));
                bChanged = TRUE;
            }
        }
        else if (nHeightChange != 0)
        {
            pRow->ResizeWithDockBar(rectNew, 6, nHeightChange > 0, abs(nHeightChange));
            bChanged = TRUE;
        }
    }
    if (!bChanged)
        for (CQVTPDockBarRow* pRow : m_rows)
            pRow->RecalcRow();
}

// ---- rows ---------------------------------------------------------------------------------

namespace
{
// While a row works out a resize, its bars' places are kept here and each window that changed
// moves once at the end, in one deferred batch. A resize step used to move every bar of a long
// row two or three times (pushed on, shrunk back, dragged along) and read each window again
// after every move. One row at a time: the layout runs on the UI thread, and the batch is
// taken out of here before the windows move, so a row laid out from their messages starts
// its own.
class PendingRowPlaces
{
public:
    // The first instance becomes the active batch. One created while another is active owns
    // nothing, and its places join the outer batch, which applies them when it ends.
    PendingRowPlaces() : m_bOwner(s_pActive == NULL)
    {
        if (m_bOwner)
            s_pActive = this;
    }
    ~PendingRowPlaces()
    {
        if (m_bOwner)
            Apply();
    }
    PendingRowPlaces(const PendingRowPlaces&) = delete;
    PendingRowPlaces& operator=(const PendingRowPlaces&) = delete;

    // The bar's place in its parent's client coordinates, pending or its window's.
    static CRect PlaceOf(const CQVTPControlBar* pBar)
    {
        if (s_pActive != NULL)
        {
            const auto it = s_pActive->m_places.find(pBar);
            if (it != s_pActive->m_places.end())
                return it->second;
        }
        return pBar->GetClientPlace();
    }
    // Outside a batch the window moves at once.
    static void Place(CQVTPControlBar* pBar, const CRect& rect)
    {
        if (s_pActive == NULL)
        {
            pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
        // The map holds the latest place for each bar and m_order the order in which they were
        // first touched, since an unordered map keeps none. A bar shifted three times still
        // appears once.
        auto it = s_pActive->m_places.find(pBar);
        if (it == s_pActive->m_places.end())
        {
            s_pActive->m_places.emplace(pBar, rect);
            s_pActive->m_order.push_back(pBar);
        }
        else
            it->second = rect;
    }
    // The bar stretches as it would by itself: how far it may depends on its length only, so
    // its window answers while only the place is pending; a bar whose length is pending
    // first takes it.
    static int Stretch(CQVTPControlBar* pBar, int nDelta)
    {
        if (s_pActive == NULL || s_pActive->m_places.find(pBar) == s_pActive->m_places.end())
            return pBar->StretchBar(nDelta);
        CRect rectPending = s_pActive->m_places[pBar];
        const CRect rectNow = pBar->GetClientPlace();
        if (rectNow.Size() != rectPending.Size())
            pBar->SetWindowPosDeferred(NULL, rectNow.left, rectNow.top, rectPending.Width(), rectPending.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
        // StretchBar works on the window, so the new size is read back from there and put at the
        // pending start. A bar pending at 100 to 180 that gives up 30 becomes 100 to 150, wherever
        // its window still stands.
        const int nApplied = pBar->StretchBar(nDelta);
        if (nApplied != 0)
        {
            const CRect rectStretched = pBar->GetClientPlace();
            rectPending.right = rectPending.left + rectStretched.Width();
            rectPending.bottom = rectPending.top + rectStretched.Height();
            s_pActive->m_places[pBar] = rectPending;
        }
        return nApplied;
    }

private:
    void Apply()
    {
        // Cleared before anything moves: from now on PlaceOf reads the windows themselves and a
        // row laid out by their messages opens its own batch.
        s_pActive = NULL;
        std::vector<std::pair<HWND, CRect>> moves;
        for (const CQVTPControlBar* pBar : m_order)
        {
            const CRect& rect = m_places[pBar];
            // Bars whose window is gone, or already stands at its final place, cause no move.
            // Handles are copied here, so the loop below does not read the bar objects while
            // window messages run.
            if (pBar->m_hWnd != NULL && rect != pBar->GetClientPlace())
                moves.emplace_back(pBar->m_hWnd, rect);
        }
        if (moves.empty())
            return;
        HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(moves.size()));
        for (const auto& move : moves)
        {
            const CRect& rect = move.second;
            if (hdwp != NULL)
                hdwp = ::DeferWindowPos(hdwp, move.first, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE);
            if (hdwp == NULL)
                // The batch is gone: the rest move one by one.
                ::SetWindowPos(move.first, NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
    }

    static PendingRowPlaces* s_pActive;
    const BOOL m_bOwner;
    std::unordered_map<const CQVTPControlBar*, CRect> m_places;
    std::vector<const CQVTPControlBar*> m_order;
};
PendingRowPlaces* PendingRowPlaces::s_pActive = NULL;
} // namespace

CQVTPDockBarRow::CQVTPDockBarRow(CQVTPDockBar* pDockBar, int nOffset, int nHeight, DWORD dwAlignment)
    : m_pDockBar(pDockBar), m_nOffset(nOffset), m_nHeight(nHeight), m_nLength(0), m_dwAlignment(dwAlignment),
      m_bVisible(TRUE), m_bLayoutAll(FALSE)
{
    CRect rect;
    if (pDockBar != NULL && pDockBar->m_hWnd != NULL)
        pDockBar->GetClientRect(&rect);
    // Without a dock bar window the rectangle is empty and the length 0, and FitBars and RecalcRow
    // then leave the row alone until a real length is set.
    m_nLength = IsHorizontal() ? rect.Width() : rect.Height();
}

// A bar may have moved on to another row by now, so its back pointer is cleared only if it still
// names this one.
CQVTPDockBarRow::~CQVTPDockBarRow()
{
    for (CQVTPControlBar* pBar : m_bars)
        if (pBar->GetDockBarRow() == this)
            pBar->SetDockBarRow(NULL);
}

void CQVTPDockBarRow::OffsetRow(int nDelta)
{
    if (nDelta == 0)
        return;
    m_nOffset += nDelta;
    // The bars go with their row, windows and stored places alike.
    for (CQVTPControlBar* pBar : m_bars)
        pBar->ShiftWithRow(m_dwAlignment, nDelta);
}

// Changes the height and lets the bars adapt, without telling the dock bar. ResizeRowBy is the way
// to change a listed row, since it also moves the rows behind.
int CQVTPDockBarRow::ResizeRow(int nDelta)
{
    m_nHeight += nDelta;
    for (CQVTPControlBar* pBar : m_bars)
        pBar->RecalcLayout();
    return nDelta;
}

// The row's rectangle in the dock bar's client coordinates: offset and height lie across the edge,
// the length along it.
CRect CQVTPDockBarRow::GetRowRect() const
{
    return IsHorizontal() ? CRect(0, m_nOffset, m_nLength, m_nOffset + m_nHeight)
                          : CRect(m_nOffset, 0, m_nOffset + m_nHeight, m_nLength);
}

// Overwrites rect with the row's own rectangle, moved so that its thickness starts at 0; the value
// passed in is not read. A horizontal row at 26 to 52 gives 0 to 26.
void CQVTPDockBarRow::ScreenToRowCoords(CRect& rect) const
{
    rect = GetRowRect();
    if (IsHorizontal())
        rect.OffsetRect(0, -rect.top);
    else
        rect.OffsetRect(-rect.left, 0);
}

void CQVTPDockBarRow::GetAvailableRect(CRect& rect) const
{
    // The bars take their lengths from the row's end; DeflateRect on both sides would lose
    // each length twice.
    rect = GetRowRect();
    // The length taken by visible bars as they stand now, with the gaps between them not counted.
    const int nUsed = m_nLength - GetFreeSpace(TRUE);
    if (IsHorizontal())
        rect.right -= nUsed;
    else
        rect.bottom -= nUsed;
}

void CQVTPDockBarRow::RedrawBars()
{
    for (CQVTPControlBar* pBar : m_bars)
        if (pBar->m_hWnd != NULL)
            pBar->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

int CQVTPDockBarRow::IndexOf(const CQVTPControlBar* pBar) const
{
    for (size_t i = 0; i < m_bars.size(); ++i)
        if (m_bars[i] == pBar)
            return static_cast<int>(i);
    return -1;
}

BOOL CQVTPDockBarRow::Visible(const CQVTPControlBar* pBar) const
{
    // The bar's own style bit is read rather than IsWindowVisible, which would also answer FALSE
    // while a parent window is hidden. With m_bLayoutAll set, hidden bars count too, which
    // DockBarNextTo needs.
    return pBar->m_hWnd != NULL && (m_bLayoutAll || (::GetWindowLong(pBar->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0);
}

BOOL CQVTPDockBarRow::HasLinkedBar() const
{
    for (const CQVTPControlBar* pBar : m_bars)
        if (!pBar->HasNoRowLink())
            return TRUE;
    return FALSE;
}

// Start and End give a bar's span along the row, left to right or top to bottom. They read through
// PendingRowPlaces, so during a batch the calculations see earlier steps that no window has
// followed yet.
int CQVTPDockBarRow::Start(const CQVTPControlBar* pBar) const
{
    const CRect rect = PendingRowPlaces::PlaceOf(pBar);
    return IsHorizontal() ? rect.left : rect.top;
}

int CQVTPDockBarRow::End(const CQVTPControlBar* pBar) const
{
    const CRect rect = PendingRowPlaces::PlaceOf(pBar);
    return IsHorizontal() ? rect.right : rect.bottom;
}

int CQVTPDockBarRow::StoredStart(const CQVTPControlBar* pBar) const
{
    return IsHorizontal() ? pBar->GetStoredRect().left : pBar->GetStoredRect().top;
}

int CQVTPDockBarRow::StoredLen(const CQVTPControlBar* pBar) const
{
    return IsHorizontal() ? pBar->GetStoredRect().Width() : pBar->GetStoredRect().Height();
}

void CQVTPDockBarRow::Shift(CQVTPControlBar* pBar, int d)
{
    if (d == 0)
        return;
    CRect rect = PendingRowPlaces::PlaceOf(pBar);
    rect.OffsetRect(IsHorizontal() ? d : 0, IsHorizontal() ? 0 : d);
    // Later steps read the place as left here, pending or moved at once.
    PendingRowPlaces::Place(pBar, rect);
}

void CQVTPDockBarRow::MoveTo(CQVTPControlBar* pBar, int nStart)
{
    Shift(pBar, nStart - Start(pBar));
}

// Row length minus the lengths of the visible bars, either as they stand or as stored. Negative
// means overflow: 300 and 600 in a row of 800 give -100. The stored lengths tell how much room the
// bars would need unshrunk.
int CQVTPDockBarRow::GetFreeSpace(BOOL bByWindows) const
{
    int nUsed = 0;
    for (const CQVTPControlBar* pBar : m_bars)
        if (Visible(pBar))
            nUsed += bByWindows ? End(pBar) - Start(pBar) : StoredLen(pBar);
    return m_nLength - nUsed;
}

// Places a new bar and fits the row around it. The start comes from the screen rectangle if there
// is one, else behind the last bar when appending, else from the row's start.
void CQVTPDockBarRow::AddBar(CQVTPControlBar* pBar, const CRect* pRectScreen, BOOL bAppend)
{
    if (pBar == NULL || HasBar(pBar))
        return;
    pBar->SetAlignment(m_dwAlignment);
    int nAlong = RowStart();
    if (pRectScreen != NULL && !pRectScreen->IsRectEmpty())
    {
        CRect rect = *pRectScreen;
        ::MapWindowPoints(NULL, m_pDockBar->m_hWnd, reinterpret_cast<LPPOINT>(&rect), 2);
        nAlong = IsHorizontal() ? rect.left : rect.top;
    }
    else if (bAppend && !m_bars.empty())
        nAlong = End(m_bars.back()) + qvtpGlobalData.AutoHideGroupGap;
    const CSize size = pBar->CalcBarSize(pBar->GetClientPlace().Size(), FALSE, IsHorizontal());
    // In inset mode a new bar stands the extra thickness away from the row's start edge.
    const int nCross = m_nOffset + (m_bInsetMode ? m_nExtraThickness : 0);
    const int x = IsHorizontal() ? nAlong : nCross;
    const int y = IsHorizontal() ? nCross : nAlong;
    // The window is placed before InsertBar, which reads the bar's position from the window to
    // find its index.
    pBar->SetWindowPosDeferred(NULL, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InsertBar(pBar);
    // The stored place is taken before the fitting, so it records where the bar was meant to go
    // and not where its neighbours pushed it.
    pBar->UpdateStoredRect();
    FitBars(pBar);
}

// Puts an already placed bar into the list, sets its links to dock bar and row, and widens the row
// if the bar needs it. Existing bars are not moved along the row here; callers follow up with
// FitBars.
void CQVTPDockBarRow::InsertBar(CQVTPControlBar* pBar)
{
    if (pBar == NULL || HasBar(pBar))
        return;
    // Into the list before the first bar that starts after it.
    const CRect rect = pBar->GetClientPlace();
    size_t nPos = 0;
    while (nPos < m_bars.size() && !m_bars[nPos]->IsBefore(rect.left, rect.top))
        ++nPos;
    m_bars.insert(m_bars.begin() + static_cast<std::ptrdiff_t>(nPos), pBar);
    pBar->SetParentDockBar(m_pDockBar);
    pBar->SetDockBarRow(this);
    // Runs once the bar is listed: the first visible bar of a hidden row makes the row appear.
    UpdateVisibility();
    const int nThickness = (IsHorizontal() ? rect.Height() : rect.Width()) + m_nExtraThickness;
    // A row is only widened here. With an extra thickness of 2, a bar 30 thick in a row of 26
    // makes it grow by 6.
    if (nThickness > m_nHeight)
        m_pDockBar->ResizeRowBy(this, nThickness - m_nHeight);
}

// Takes over a bar coming from another row. It keeps its position along the edge and its size;
// only its position across is set to this row. The position comes from the bar's window, no cursor
// is read.
void CQVTPDockBarRow::AddBarAtCursor(CQVTPControlBar* pBar)
{
    if (pBar == NULL || HasBar(pBar))
        return;
    const CRect rect = pBar->GetClientPlace();
    const int x = IsHorizontal() ? rect.left : m_nOffset;
    const int y = IsHorizontal() ? m_nOffset : rect.top;
    pBar->SetWindowPosDeferred(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InsertBar(pBar);
    pBar->UpdateStoredRect();
    FitBars(pBar);
}

// Puts pNew at pOld's index and changes the links. No window is moved and no layout is run, so
// placing the new bar is up to the caller.
BOOL CQVTPDockBarRow::ReplaceBar(CQVTPControlBar* pOld, CQVTPControlBar* pNew)
{
    const int nIndex = IndexOf(pOld);
    if (nIndex < 0 || pNew == NULL)
        return FALSE;
    m_bars[static_cast<size_t>(nIndex)] = pNew;
    pOld->SetDockBarRow(NULL);
    pNew->SetDockBarRow(this);
    pNew->SetParentDockBar(m_pDockBar);
    return TRUE;
}

int CQVTPDockBarRow::GetVisibleBarCount() const
{
    int nCount = 0;
    for (const CQVTPControlBar* pBar : m_bars)
        if (Visible(pBar))
            ++nCount;
    return nCount;
}

// Drops the bar from the list and nothing more: its back pointer stays, the other bars do not move
// and an emptied row is not removed. RemoveBar is the full version.
void CQVTPDockBarRow::ForgetBar(CQVTPControlBar* pBar)
{
    const int nIndex = IndexOf(pBar);
    if (nIndex >= 0)
        m_bars.erase(m_bars.begin() + nIndex);
}

int CQVTPDockBarRow::ShowBar(CQVTPControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!HasBar(pBar))
        return 0;
    // Comes first because UpdateVisibility reads the window's visible style.
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    UpdateVisibility();
    if (bShow)
    {
        if (!bDelay)
            FitBars(pBar);
    }
    else
    {
        ShrinkToFit();
        // The row's own rectangle is passed, so the length does not change; the call just checks
        // that the first and last bars lie inside. Edge -1 switches off the drift back towards the
        // stored places.
        if (!bDelay)
            ResizeWithDockBar(GetRowRect(), -1, FALSE, 0);
    }
    return 1;
}

// Takes a bar out and lets the others use its room: they return to their stored places, are fitted
// to the row, and the row narrows to its thickest remaining bar.
void CQVTPDockBarRow::RemoveBar(CQVTPControlBar* pBar)
{
    const int nIndex = IndexOf(pBar);
    if (nIndex < 0)
        return;
    // Asks for far more length than the bar lost, so that it leaves the row as long as it allows
    // itself to be.
    pBar->StretchBar(0xffff);
    m_bars.erase(m_bars.begin() + nIndex);
    pBar->SetDockBarRow(NULL);
    if (m_bars.empty())
    {
        m_pDockBar->RemoveRow(this);
        // RemoveRow has deleted this row, so no member may be used after it.
        return;
    }
    RefreshStoredRects(TRUE, pBar);
    ShrinkToFit();
    UpdateVisibility();
    int nThickest = 0;
    for (CQVTPControlBar* pOther : m_bars)
    {
        const CRect rect = pOther->GetClientPlace();
        nThickest = std::max(nThickest, IsHorizontal() ? rect.Height() : rect.Width());
    }
    // The row's height includes the extra thickness. If a bar of 40 leaves one of 24 behind and
    // the extra is 2, the height drops from 42 to 26.
    nThickest += m_nExtraThickness;
    if (nThickest < m_nHeight)
        m_pDockBar->ResizeRowBy(this, nThickest - m_nHeight);
}

// Clears overlaps from nFrom towards the end, skipping hidden bars. The first visible bar found
// stays and later ones are pushed on: 0 to 100 and 80 to 150 become 0 to 100 and 100 to 170. The
// row's end is not checked.
void CQVTPDockBarRow::ResolveForwards(int nFrom)
{
    int nPrev = -1;
    for (int i = nFrom; i < GetBarCount(); ++i)
    {
        if (!Visible(m_bars[static_cast<size_t>(i)]))
            continue;
        if (nPrev >= 0)
        {
            const int nOverlap = End(m_bars[static_cast<size_t>(nPrev)]) - Start(m_bars[static_cast<size_t>(i)]);
            if (nOverlap > 0)
                Shift(m_bars[static_cast<size_t>(i)], nOverlap);
        }
        nPrev = i;
    }
}

// The mirror image towards the start: the bar at nFrom stays and earlier ones are pushed back,
// possibly past the row's start, which FitBars then corrects.
void CQVTPDockBarRow::ResolveBackwards(int nFrom)
{
    int nNext = -1;
    for (int i = nFrom; i >= 0; --i)
    {
        if (!Visible(m_bars[static_cast<size_t>(i)]))
            continue;
        if (nNext >= 0)
        {
            const int nOverlap = End(m_bars[static_cast<size_t>(i)]) - Start(m_bars[static_cast<size_t>(nNext)]);
            if (nOverlap > 0)
                Shift(m_bars[static_cast<size_t>(i)], -nOverlap);
        }
        nNext = i;
    }
}

void CQVTPDockBarRow::PushForwards(int nAmount)
{
    // The first bar moves by the full amount, each next one by what the gaps leave.
    int nLimit = INT_MIN;
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (!Visible(pBar))
            continue;
        const int nStart = Start(pBar);
        // A gap swallows part of the push. With 20 to move, bars at -20 to 80 and 90 to 150 become
        // 0 to 100 and 100 to 160, so the second moves by just 10.
        const int nNew = nLimit == INT_MIN ? nStart + nAmount : std::max(nStart, nLimit);
        const int nLen = End(pBar) - nStart;
        MoveTo(pBar, nNew);
        nLimit = nNew + nLen;
    }
}

void CQVTPDockBarRow::PushBackwards(int nAmount)
{
    int nLimit = INT_MAX;
    for (auto it = m_bars.rbegin(); it != m_bars.rend(); ++it)
    {
        CQVTPControlBar* pBar = *it;
        if (!Visible(pBar))
            continue;
        const int nEnd = End(pBar);
        const int nLen = nEnd - Start(pBar);
        // The last bar moves by the whole amount and an earlier one only if it would be
        // overlapped. With 30 to move, 640 to 690 and 700 to 830 become 620 to 670 and 670 to 800.
        const int nNewEnd = nLimit == INT_MAX ? nEnd - nAmount : std::min(nEnd, nLimit);
        MoveTo(pBar, nNewEnd - nLen);
        nLimit = nNewEnd - nLen;
    }
}

// Takes nRest out of the bars' lengths, last bar first. It expects the bars to stand without gaps,
// as it makes each one follow by what the bars before it still have to give up.
void CQVTPDockBarRow::ShrinkFromLast(int nRest)
{
    for (auto it = m_bars.rbegin(); it != m_bars.rend() && nRest > 0; ++it)
    {
        CQVTPControlBar* pBar = *it;
        if (!Visible(pBar))
            continue;
        const int nAbsorbed = -PendingRowPlaces::Stretch(pBar, -nRest);
        nRest -= nAbsorbed;
        // If 50 must go and the last bar gives 30, it also moves back by the remaining 20, which
        // the bar before it is asked to give next.
        Shift(pBar, -nRest);
    }
}

// Brings the visible bars inside the row without overlaps, keeping pBar where it is as far as
// possible. Overlaps go first, then the start edge, then the end edge; lengths are cut only if the
// bars cannot fit otherwise.
void CQVTPDockBarRow::FitBars(CQVTPControlBar* pBar)
{
    if (m_bars.empty() || m_nLength <= 0 || m_nHeight <= 0)
        return;
    const int nFree = GetFreeSpace(TRUE);
    const int nOverflow = nFree < 0 ? -nFree : 0;
    if (m_bars.size() == 1 && nOverflow > 0)
    {
        PendingRowPlaces::Stretch(m_bars[0], -nOverflow);
        MoveTo(m_bars[0], RowStart());
        return;
    }
    // A bar that is not in the row counts as the first one, and so does NULL.
    const int nIndex = pBar != NULL ? std::max(IndexOf(pBar), 0) : 0;
    // Both passes begin at the same bar, so it holds its place while the neighbours on either side
    // give way.
    ResolveBackwards(nIndex);
    ResolveForwards(nIndex);

    CQVTPControlBar* pFirst = NULL;
    CQVTPControlBar* pLast = NULL;
    for (CQVTPControlBar* p : m_bars)
        if (Visible(p))
        {
            if (pFirst == NULL)
                pFirst = p;
            pLast = p;
        }
    if (pFirst == NULL)
        return;
    if (Start(pFirst) < RowStart())
        PushForwards(RowStart() - Start(pFirst));
    const int nExcess = End(pLast) - RowEnd();
    if (nExcess > 0)
    {
        if (nFree >= 1)
            PushBackwards(nExcess);
        else
        {
            // The excess is made of gaps and overflow. In a row of 500, bars at 0 to 300 and 350
            // to 600 exceed it by 100 and overflow by 50: pushing back 50 closes the gap, and
            // shrinking the last bar by 50 ends it at 500.
            if (nExcess > nOverflow)
                PushBackwards(nExcess - nOverflow);
            ShrinkFromLast(nOverflow);
        }
    }
}

// Cuts the overflow reckoned from the stored lengths, first bars first, unlike ShrinkFromLast, and
// leaves the positions to FitBars.
void CQVTPDockBarRow::ShrinkToFit()
{
    int nOverflow = -GetFreeSpace(FALSE);
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (nOverflow <= 0)
            break;
        // Stretch answers with the signed change, negative for a cut, so adding it lowers what is
        // left to take.
        if (Visible(pBar))
            nOverflow += PendingRowPlaces::Stretch(pBar, -nOverflow);
    }
    FitBars(NULL);
}

// Copies between window and stored place for the visible bars: with bRestore the windows go back
// to the stored places, without it the current places become the stored ones.
void CQVTPDockBarRow::RefreshStoredRects(BOOL bRestore, CQVTPControlBar* pExcept)
{
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (pBar == pExcept || !Visible(pBar))
            continue;
        if (!bRestore)
            pBar->UpdateStoredRect();
        else if (pBar->GetClientPlace() != pBar->GetStoredRect())
            pBar->SetWindowRect(pBar->GetStoredRect());
    }
}

void CQVTPDockBarRow::UpdateVisibility()
{
    BOOL bVisible = FALSE;
    const BOOL bFrameShown = m_pDockBar != NULL && m_pDockBar->m_hWnd != NULL &&
                             ::IsWindowVisible(::GetParent(m_pDockBar->m_hWnd));
    // While the frame is not shown, a bar with loaded state is judged by its remembered visibility
    // rather than by its window's style.
    for (const CQVTPControlBar* pBar : m_bars)
        if (bFrameShown ? Visible(pBar) : (pBar->IsStateLoaded() ? pBar->GetRecentVisibleState() : Visible(pBar)))
            bVisible = TRUE;
    // Acts only on a change. Repeating SetVisible with the same value would move the rows behind
    // and resize the dock bar once more.
    if (bVisible != m_bVisible)
        SetVisible(bVisible, FALSE);
}

void CQVTPDockBarRow::SetVisible(BOOL bVisible, BOOL bDelay)
{
    // Rows behind a row that appears or disappears move by its thickness, and the dock bar
    // grows or shrinks by it.
    m_bVisible = bVisible;
    if (m_pDockBar != NULL)
        m_pDockBar->ShowRow(this, bVisible, !bDelay);
}

// Measures the row without changing it: lengths add up along the edge and the thickest bar decides
// across it. A hidden row reports no thickness and a length of 0x7fff.
CSize CQVTPDockBarRow::CalcRowSize(BOOL bHorz)
{
    if (!m_bVisible)
        return bHorz ? CSize(0x7fff, 0) : CSize(0, 0x7fff);
    CSize size(0, 0);
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (!Visible(pBar))
            continue;
        const CSize sizeBar = pBar->CalcBarSize(pBar->GetClientPlace().Size(), FALSE, bHorz);
        if (bHorz)
        {
            size.cx += sizeBar.cx;
            size.cy = std::max(size.cy, sizeBar.cy);
        }
        else
        {
            size.cx = std::max(size.cx, sizeBar.cx);
            size.cy += sizeBar.cy;
        }
    }
    // A row with content is the extra thickness thicker.
    LONG& nThickness = bHorz ? size.cy : size.cx;
    if (nThickness > 0)
        nThickness += m_nExtraThickness;
    return size;
}

// Moves a bar along the row by dx or dy, whichever lies along it. A bar in the way is pushed
// ahead, or changes sides with the moving bar if bPush allows it, and bars left behind may follow.
// The moving bar is placed last and the row fitted around it.
void CQVTPDockBarRow::MoveBarInRow(CQVTPControlBar* pBar, int dx, int dy, BOOL bPush)
{
    const int nIndex = IndexOf(pBar);
    int d = IsHorizontal() ? dx : dy;
    if (nIndex < 0 || d == 0)
        return;
    const BOOL bForward = d > 0;

    // Room in the direction of the move.
    int nRoom = bForward ? RowEnd() - End(pBar) : Start(pBar) - RowStart();
    for (int i = 0; i < GetBarCount(); ++i)
    {
        CQVTPControlBar* p = m_bars[static_cast<size_t>(i)];
        if (i != nIndex && Visible(p) && (bForward ? i > nIndex : i < nIndex))
            nRoom -= End(p) - Start(p);
    }
    if (nRoom <= 0)
        return;
    if (abs(d) > nRoom)
        d = bForward ? nRoom : -nRoom;

    CRect rectMoved = PendingRowPlaces::PlaceOf(pBar);
    rectMoved.OffsetRect(IsHorizontal() ? d : 0, IsHorizontal() ? 0 : d);
    const int nMovedStart = IsHorizontal() ? rectMoved.left : rectMoved.top;
    const int nMovedEnd = IsHorizontal() ? rectMoved.right : rectMoved.bottom;

    int nVisible = 0;
    for (CQVTPControlBar* p : m_bars)
        if (Visible(p))
            ++nVisible;

    BOOL bJumped = FALSE;
    if (nVisible >= 2)
    {
        CQVTPControlBar* pCovered = NULL;
        for (CQVTPControlBar* p : m_bars)
        {
            CRect rectX;
            if (p != pBar && Visible(p) && rectX.IntersectRect(PendingRowPlaces::PlaceOf(p), rectMoved))
            {
                pCovered = p;
                break;
            }
        }
        if (pCovered != NULL)
        {
            CRect rectX;
            const int nStoredStart = StoredStart(pCovered);
            // The covered bar changes sides if its stored place lies on the other side of the
            // moving bar's old start and the moved rectangle touches that place. pBar has not been
            // placed yet, so Start(pBar) is still the old start.
            const BOOL bJump = bPush && rectX.IntersectRect(pCovered->GetStoredRect(), rectMoved) &&
                               (bForward ? nStoredStart < Start(pBar) : nStoredStart >= Start(pBar));
            if (bJump)
            {
                const int nLen = End(pCovered) - Start(pCovered);
                MoveTo(pCovered, bForward ? nMovedStart - nLen : nMovedEnd);
                m_bars.erase(m_bars.begin() + IndexOf(pCovered));
                // Looked up again, because the erase may have moved pBar down by one.
                const int nBar = IndexOf(pBar);
                const int nAt = bForward ? nBar : nBar + 1;
                m_bars.insert(m_bars.begin() + nAt, pCovered);
                if (bForward)
                    ResolveBackwards(nAt);
                else
                    ResolveForwards(nAt);
                const int nBack = nLen - abs(d);
                // Bars on the covered bar's side, from it outwards, drift back towards their places.
                if (bForward)
                {
                    for (int i = nAt; i >= 0; --i)
                    {
                        CQVTPControlBar* p = m_bars[static_cast<size_t>(i)];
                        if (Visible(p) && PendingRowPlaces::PlaceOf(p) != p->GetStoredRect())
                            Shift(p, -nBack);
                    }
                }
                else
                {
                    for (int i = nAt; i < GetBarCount(); ++i)
                    {
                        CQVTPControlBar* p = m_bars[static_cast<size_t>(i)];
                        if (Visible(p) && PendingRowPlaces::PlaceOf(p) != p->GetStoredRect())
                            Shift(p, nBack);
                    }
                }
                bJumped = TRUE;
            }
            else
            {
                // Pushes the covered bar just clear of the moved one: a moved end of 180 over a
                // start of 160 shifts it by 20. Bars further on are then pushed as needed.
                const int nOverlap = bForward ? nMovedEnd - Start(pCovered) : End(pCovered) - nMovedStart;
                Shift(pCovered, bForward ? nOverlap : -nOverlap);
                if (bForward)
                    ResolveForwards(IndexOf(pCovered));
                else
                    ResolveBackwards(IndexOf(pCovered));
            }
        }
        if (!bJumped)
        {
            // Bars left behind follow towards their stored places.
            const int nBar = IndexOf(pBar);
            for (int i = bForward ? nBar - 1 : nBar + 1; i >= 0 && i < GetBarCount(); i += bForward ? -1 : 1)
            {
                CQVTPControlBar* p = m_bars[static_cast<size_t>(i)];
                if (!Visible(p) || PendingRowPlaces::PlaceOf(p) == p->GetStoredRect())
                    continue;
                const int nStart = Start(p);
                const int nStored = StoredStart(p);
                const BOOL bDisplaced = bForward ? nStored < nStart : !(nStored < nStart);
                const int nShift = bDisplaced ? abs(d) : std::min(abs(d), abs(nStart - nStored));
                Shift(p, bForward ? nShift : -nShift);
                if (bForward)
                    ResolveBackwards(i);
                else
                    ResolveForwards(i);
            }
        }
    }
    PendingRowPlaces::Place(pBar, rectMoved);
    // The steps above worked with the bar's old place, so overlaps with the new one are cleared
    // here, with this bar holding its ground.
    FitBars(pBar);
}

// Takes the row to a new length. When growing, shrunk bars get length back first; when shrinking,
// free room is used up before bars are cut. bGrow gives the direction and must fit the change in
// length, which is worked out here from rectNew.
void CQVTPDockBarRow::ResizeWithDockBar(const CRect& rectNew, int nEdge, BOOL bGrow, int nAmount)
{
    const int nNewLength = IsHorizontal() ? rectNew.Width() : rectNew.Height();
    int nVisible = 0;
    for (CQVTPControlBar* p : m_bars)
        if (Visible(p))
            ++nVisible;
    if (nVisible == 0 || m_nLength <= 0 || m_nHeight <= 0)
    {
        // With no visible bar to place, the row just remembers the new length.
        m_nLength = nNewLength;
        return;
    }
    const int nChange = nNewLength - m_nLength;
    (void)nAmount;
    // The bars move once, when the new layout is worked out.
    PendingRowPlaces pending;
    // Measured by stored lengths, so a negative value means the row is too short for its bars at
    // full length.
    const int F = GetFreeSpace(FALSE);

    if (F < 0 && bGrow)
    {
        int nLeft = nChange;
        for (size_t i = 0; i < m_bars.size() && nLeft > 0; ++i)
        {
            CQVTPControlBar* pBar = m_bars[i];
            if (!Visible(pBar))
                continue;
            const int nGain = PendingRowPlaces::Stretch(pBar, nLeft);
            nLeft -= nGain;
            // Every later bar moves on by what this one gained, so the growth causes no overlaps.
            for (size_t j = i + 1; j < m_bars.size() && nGain > 0; ++j)
                if (Visible(m_bars[j]))
                    Shift(m_bars[j], nGain);
        }
    }
    else if (!bGrow && (F < 0 || F < abs(nChange)))
    {
        const int nMagnitude = abs(nChange);
        if (F >= 0)
        {
            CQVTPControlBar* pLast = NULL;
            for (CQVTPControlBar* p : m_bars)
                if (Visible(p))
                    pLast = p;
            const int nGap = RowEnd() - End(pLast);
            // Gathers all the free room behind the last bar. Going from 800 to 700 with stored
            // lengths 300 and 450, F is 50; a last bar at 350 to 800 moves to 300 to 750, and the
            // remaining 50 is cut below, ending it at 700.
            if (nGap < F)
                PushBackwards(F - nGap);
        }
        m_nLength = nNewLength;
        // If the row was already overfull there is no free room to use, and the whole change comes
        // out of the bars.
        ShrinkFromLast(F >= 0 ? nMagnitude - F : nMagnitude);
        return;
    }
    m_nLength = nNewLength;

    // The first and the last bars stay inside the new length.
    CQVTPControlBar* pFirst = NULL;
    CQVTPControlBar* pLast = NULL;
    for (CQVTPControlBar* p : m_bars)
        if (Visible(p))
        {
            if (pFirst == NULL)
                pFirst = p;
            pLast = p;
        }
    // bPush is FALSE in both corrections, so bars are pushed along but do not change order.
    if (Start(pFirst) < RowStart())
        MoveBarInRow(pFirst, IsHorizontal() ? RowStart() - Start(pFirst) : 0,
                     IsHorizontal() ? 0 : RowStart() - Start(pFirst), FALSE);
    if (End(pLast) > RowEnd())
        MoveBarInRow(pLast, IsHorizontal() ? RowEnd() - End(pLast) : 0, IsHorizontal() ? 0 : RowEnd() - End(pLast),
                     FALSE);

    const BOOL bAlongEdge = IsHorizontal() ? (nEdge == 1 || nEdge == 2) : (nEdge == 3 || nEdge == 6);
    if (nEdge != -1 && bGrow && bAlongEdge && GetFreeSpace(FALSE) >= 1)
    {
        for (CQVTPControlBar* p : m_bars)
        {
            if (!Visible(p) || PendingRowPlaces::PlaceOf(p) == p->GetStoredRect())
                continue;
            const int nStart = Start(p);
            const int nStored = StoredStart(p);
            // A bar drifts by no more than the row grew and does not pass its stored place: at
            // 500, stored at 600 and with 40 gained, it goes to 540.
            const int nStep = std::min(abs(nChange), abs(nStart - nStored));
            if (nStep > 0)
                Shift(p, nStart > nStored ? -nStep : nStep);
        }
    }
}

namespace
{
// One bar of a row as the layout sees it: an along span, its full and least length.
struct RowSpan
{
    CQVTPControlBar* pBar;
    int nStart;
    int nLen;
    int nFull;
    int nMin;
    int End() const { return nStart + nLen; }
};

// This and the two helpers below do for spans what ResolveForwards, PushForwards and PushBackwards
// do for windows. The spans hold visible bars only, so nothing is skipped and no window moves.
void ResolveSpans(std::vector<RowSpan>& spans)
{
    for (size_t i = 1; i < spans.size(); ++i)
    {
        const int nOverlap = spans[i - 1].End() - spans[i].nStart;
        if (nOverlap > 0)
            spans[i].nStart += nOverlap;
    }
}

void PushSpansForwards(std::vector<RowSpan>& spans, int nAmount)
{
    int nLimit = INT_MIN;
    for (RowSpan& s : spans)
    {
        s.nStart = nLimit == INT_MIN ? s.nStart + nAmount : std::max(s.nStart, nLimit);
        nLimit = s.End();
    }
}

void PushSpansBackwards(std::vector<RowSpan>& spans, int nAmount)
{
    int nLimit = INT_MAX;
    for (auto it = spans.rbegin(); it != spans.rend(); ++it)
    {
        const int nEnd = nLimit == INT_MAX ? it->End() - nAmount : std::min(it->End(), nLimit);
        it->nStart = nEnd - it->nLen;
        nLimit = it->nStart;
    }
}
} // namespace

// Lays the row out afresh at its present length: shrunk bars grow back, overlaps and overruns are
// removed, and any overflow is cut from the last bars. It all happens on spans, and the windows
// follow at the end.
void CQVTPDockBarRow::RecalcRow()
{
    if (m_bars.empty() || m_nLength <= 0 || m_nHeight <= 0)
        return;
    std::vector<RowSpan> spans;
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (!Visible(pBar))
            continue;
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        const int nStart = Start(pBar);
        const int nLen = End(pBar) - nStart;
        // The full length is the longer of stored and present length, so a bar now longer than its
        // stored place is not cut down to it.
        spans.push_back({pBar, nStart, nLen, std::max(StoredLen(pBar), nLen), IsHorizontal() ? sizeMin.cx : sizeMin.cy});
    }
    if (spans.empty())
        return;

    // Room left in the row goes back to bars that were shrunk, first bars first.
    int nFree = m_nLength;
    for (const RowSpan& s : spans)
        nFree -= s.nLen;
    for (RowSpan& s : spans)
    {
        if (nFree <= 0)
            break;
        // In a row of 500, a bar of 200 with full length 300 and a bar of 250 leave 50 free, so
        // the first grows to 250 and nothing is left for the next.
        const int nGrow = std::min(s.nFull - s.nLen, nFree);
        if (nGrow > 0)
        {
            s.nLen += nGrow;
            nFree -= nGrow;
        }
    }
    const int nOverflow = nFree < 0 ? -nFree : 0;

    ResolveSpans(spans);
    if (spans.front().nStart < RowStart())
        PushSpansForwards(spans, RowStart() - spans.front().nStart);
    const int nExcess = spans.back().End() - RowEnd();
    if (nExcess > 0)
    {
        if (nFree >= 1)
            PushSpansBackwards(spans, nExcess);
        else
        {
            if (nExcess > nOverflow)
                PushSpansBackwards(spans, nExcess - nOverflow);
            int nRest = nOverflow;
            for (auto it = spans.rbegin(); it != spans.rend() && nRest > 0; ++it)
            {
                // A bar gives up no more than it has above its least length; one already below
                // that gives nothing. What remains is asked of the bar before it.
                const int nAbsorbed = std::min(nRest, std::max(it->nLen - it->nMin, 0));
                it->nLen -= nAbsorbed;
                nRest -= nAbsorbed;
                it->nStart -= nRest;
            }
        }
    }

    // Each window moves once, to its worked-out place.
    for (const RowSpan& s : spans)
    {
        CRect rect = s.pBar->GetClientPlace();
        if (IsHorizontal())
        {
            rect.left = s.nStart;
            rect.right = s.End();
        }
        else
        {
            rect.top = s.nStart;
            rect.bottom = s.End();
        }
        // Set before the window moves, and also for a bar whose window already stands right.
        s.pBar->m_rectVirtual = rect;
        if (rect != s.pBar->GetClientPlace())
            s.pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Appends the whole group around pBar to lstGroup, in row order and with hidden bars included. It
// walks back to the bar marked as group start, or to the row's first, then on to the one marked as
// group end, or to the last. The list is not cleared first.
void CQVTPDockBarRow::CollectGroup(CQVTPControlBar* pBar, CObList& lstGroup) const
{
    int nIndex = IndexOf(pBar);
    if (nIndex < 0)
        return;
    while (nIndex > 0 && !m_bars[static_cast<size_t>(nIndex)]->m_bGroupStart)
        --nIndex;
    for (size_t i = static_cast<size_t>(nIndex); i < m_bars.size(); ++i)
    {
        lstGroup.AddTail(m_bars[i]);
        if (m_bars[i]->m_bGroupEnd)
            break;
    }
}

// Lines up the visible bars from nStart, keeping their lengths: nGap separates groups, while bars
// of one group overlap.
void CQVTPDockBarRow::ArrangeGroups(int nStart, int nGap)
{
    const BOOL bGrouped = CQVTPVisualManager::GetInstance()->IsAutoHideButtonsGrouped();
    int nAlong = RowStart() + nStart;
    BOOL bFirst = TRUE;
    for (CQVTPControlBar* pBar : m_bars)
    {
        if (!Visible(pBar))
            continue;
        const CRect rect = pBar->GetClientPlace();
        const int nLen = IsHorizontal() ? rect.Width() : rect.Height();
        const int nThickness = IsHorizontal() ? rect.Height() : rect.Width();
        if (!bFirst && !pBar->m_bGroupStart)
        {
            // A bar that continues a group overlaps the one before it.
            nAlong -= nGap + 1;
            if (bGrouped)
                nAlong -= nThickness / 2;
        }
        MoveTo(pBar, nAlong);
        pBar->CalcSizeForLength(nLen);
        nAlong += nLen + nGap;
        bFirst = FALSE;
    }
}

// ---- the auto-hide dock bar ------------------------------------------------------------------

namespace {
// Distance of the strips' row from the frame edge.
const int kAutoHideRowOffset = 2;
} // namespace

BOOL CQVTPAutoHideDockBar::CanAcceptBar(const CQVTPBaseControlBar* pBar) const
{
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideToolBar));
}

// Accepts auto-hide toolbars only and puts them all in one row, which the first of them creates.
// nMethod plays no part; each bar is appended unless a rectangle is given, and the groups are then
// arranged.
BOOL CQVTPAutoHideDockBar::DockControlBar(CQVTPControlBar* pBar, int nMethod, const CRect* pRectScreen)
{
    if (pBar == NULL || pBar->m_hWnd == NULL || !CanAcceptBar(pBar))
        return FALSE;
    if (HasBar(pBar))
        return TRUE;
    const CSize size = pBar->CalcBarSize(pBar->GetClientPlace().Size(), FALSE, IsHorizontal());
    // The row starts 2 from the edge and the dock bar grows by this height, so the 2 is included
    // to leave room for the strip's full thickness.
    const int nHeight = kAutoHideRowOffset + (IsHorizontal() ? size.cy : size.cx);
    CQVTPDockBarRow* pRow = GetRowCount() > 0 ? GetRow(0) : AddRow(kAutoHideRowOffset, nHeight);
    if (pRow == NULL)
        return FALSE;
    (void)nMethod;
    pRow->AddBar(pBar, pRectScreen, TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    CRect rectClient;
    GetClientRect(rectClient);
    AdjustRowsToRect(rectClient);
    return TRUE;
}

// Replaces the base class's resizing of rows: the strips keep their lengths and are lined up again
// from the start offset, whatever the rectangle.
void CQVTPAutoHideDockBar::AdjustRowsToRect(CRect& /*rect*/)
{
    if (CQVTPDockBarRow* pRow = GetRow(0))
        pRow->ArrangeGroups(m_nOffsetStart + qvtpGlobalData.AutoHideStartOffset, qvtpGlobalData.AutoHideGroupGap);
}

LRESULT CQVTPAutoHideDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        // Nothing is erased here because WM_PAINT fills the whole client area; erasing first would
        // flicker.
        return 1;
    case WM_PAINT:
    {
        CPaintDC dc(this);
        // Declared after dc and therefore destroyed before it, while the paint DC is still valid.
        CQVTPMemDC memDC(dc, this);
        CRect rectClient;
        GetClientRect(rectClient);
        CQVTPVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
        return 0;
    }
    default:
        break;
    }
    return CQVTPDockBar::WindowProc(message, wParam, lParam);
}
