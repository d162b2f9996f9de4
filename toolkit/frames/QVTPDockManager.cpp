// The dock manager of a frame: its bars and floating frames, the layout of docked bars and
// the point queries of docking.
#include "QVTPDockManager.h"

#include "QVTPBaseControlBar.h"
#include "QVTPBarIdIndex.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPSlider.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>


// These settings are static, so a change applies to the dock managers of all frames in the
// process, not to one frame.
BOOL CQVTPDockManager::RebuildMarkersOnNextUse = FALSE;
int CQVTPDockManager::s_nDockingMode = 2;
int CQVTPDockManager::s_nSmartDockingTheme = 0;
// While set, LayoutDockedBars and RecalcLayout return at once and remember nothing of the request,
// so whoever clears the flag has to ask for a layout itself.
BOOL CQVTPDockManager::LayoutSuspended = FALSE;
// Both delays are in milliseconds. DockBarDelay holds while the target is a dock bar, PaneDelay
// for other targets, for no target and for stacking panes into a floating frame.
int CQVTPDockManager::DockBarDelay = 200;
int CQVTPDockManager::PaneDelay = 220;
// The docking delays read time through this pointer, so another clock can be put in. Its ticks
// must be in units of CLOCKS_PER_SEC, because the elapsed times are scaled by that constant.
clock_t (*CQVTPDockManager::Clock)() = &clock;

namespace {

// The result is in screen coordinates. Code that compares it with m_rectDockBarBounds or
// m_rectClientAreaBounds has to convert first, since those are kept in client coordinates of the
// frame.
CRect WindowRectOf(const CWnd* pWnd)
{
    CRect rect;
    ::GetWindowRect(pWnd->GetSafeHwnd(), rect);
    return rect;
}

// Tests the window's own style bit, not ::IsWindowVisible, which also needs visible parents. Bars
// of a frame that is itself still hidden therefore count as visible and get their place. A bar
// without a window counts as hidden.
BOOL IsWindowVisibleStyle(const CWnd* pWnd)
{
    return (::GetWindowLong(pWnd->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The frame shows its backstage view over the whole client area below the ribbon.
BOOL ShowsBackstageView(CFrameWnd* pFrame)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->GetBackstageView() != NULL;
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->GetBackstageView() != NULL;
    return FALSE;
}

} // namespace

CQVTPDockManager::CQVTPDockManager()
    : m_bEnableAdjustLayout(TRUE), m_bDisableRecalcLayout(FALSE), m_rectInPlace(0, 0, 0, 0),
      m_rectDockBarBounds(0, 0, 0, 0), m_rectClientAreaBounds(0, 0, 0, 0), m_dwPaneDockAlignment(0),
      m_bHiddenForPreview(FALSE), m_bInPlaceHidden(FALSE), m_pFrame(NULL), m_pSDManager(NULL),
      m_bAdjusting(FALSE), m_bLockUpdate(FALSE), m_bRecalculating(FALSE), m_pLastTarget(NULL), m_nLastStatus(0), m_clkDelayStart(0)
{
}

// The smart docking manager is owned here. The bars and floating frames in the lists are plain
// pointers that this destructor does not delete.
CQVTPDockManager::~CQVTPDockManager()
{
    delete m_pSDManager;
}

// Stores the pointer and lays nothing out. Until a frame with a window is set, LayoutDockedBars
// and IsPointNearDockSite return early.
BOOL CQVTPDockManager::SetFrame(CFrameWnd* pFrame)
{
    m_pFrame = pFrame;
    return TRUE;
}

void CQVTPDockManager::SetDockingMode(int nMode, int nSmartDockingTheme)
{
    // Mode 128 goes in with its lowest bit set, as 129, so a comparison of s_nDockingMode with 128
    // does not match after this call.
    s_nDockingMode = nMode == 128 ? 129 : nMode;
    s_nSmartDockingTheme = nSmartDockingTheme;
}

// The list order is the docking order: LayoutDockedBars walks from head to tail and each bar takes
// its strip from what the earlier ones left, so the head lies outermost. A NULL bar or one already
// in the chosen list is refused. No layout runs here.
BOOL CQVTPDockManager::AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide, BOOL bInsertForOuterEdge)
{
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstBars;
    if (pBar == NULL || list.Find(pBar) != NULL)
        return FALSE;
    if (bTail)
        list.AddTail(pBar);
    else if (bInsertForOuterEdge)
    {
        // A bar for the outer edge goes before the first movable bar, outside the movable ones but
        // inside the fixed ones at the head. With fixed A and movable B in the list, a new C gives
        // A, C, B.
        POSITION pos = list.GetHeadPosition();
        POSITION posMovable = NULL;
        while (pos != NULL && posMovable == NULL)
        {
            POSITION posCur = pos;
            CQVTPBaseControlBar* p = static_cast<CQVTPBaseControlBar*>(list.GetNext(pos));
            if (p->IsMovable())
                posMovable = posCur;
        }
        // With no movable bar in the list, the new bar becomes the innermost one.
        if (posMovable != NULL)
            list.InsertBefore(posMovable, pBar);
        else
            list.AddTail(pBar);
    }
    else
        list.AddHead(pBar);
    pBar->SetDockSite(m_pFrame);
    // The frame takes panes at the edges it has dock bars for (auto-hide strips hold no panes).
    if (!bAutoHide && pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) &&
        !pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideDockBar)))
        m_dwPaneDockAlignment |= pBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    return TRUE;
}

// Places the bar relative to one already in m_lstBars; the auto-hide list is not searched. After
// pExisting means nearer to the client area, before it means nearer to the frame's edge. The new
// order shows at the next layout.
BOOL CQVTPDockManager::InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pExisting, BOOL bAfter)
{
    if (pBar == NULL || m_lstBars.Find(pBar) != NULL)
        return FALSE;
    POSITION pos = m_lstBars.Find(pExisting);
    if (pos == NULL)
        return FALSE;
    if (bAfter)
        m_lstBars.InsertAfter(pos, pBar);
    else
        m_lstBars.InsertBefore(pos, pBar);
    return TRUE;
}

// Takes a bar out of its list and can put pReplacement in the same spot, so the docking order of
// the other bars stays as it was.
void CQVTPDockManager::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                        CQVTPBaseControlBar* pReplacement)
{
    CObList& list = bAutoHide ? m_lstAutoHideBars : m_lstBars;
    POSITION pos = list.Find(pBar);
    if (pReplacement != NULL)
    {
        // Without a place to take over, the replacement is appended as the innermost bar, and the
        // call ends with no window destroyed and no layout run.
        if (pos == NULL)
        {
            list.AddTail(pReplacement);
            return;
        }
        // Inserted while pos is still valid; the removal below then leaves the replacement in the
        // old place. Replacing B by X in A, B, C goes through A, B, X, C to A, X, C.
        list.InsertAfter(pos, pReplacement);
    }
    if (pos == NULL)
        return;
    // The bar leaves the list before its window is destroyed, so a layout set off by the
    // destruction no longer meets it. pBar is not touched after DestroyWindow, as the object may
    // be gone with its window.
    list.RemoveAt(pos);
    if (bDestroy && pBar->GetSafeHwnd() != NULL)
        pBar->DestroyWindow();
    if (bAdjustLayout)
        LayoutDockedBars(NULL);
}

// New frames go to the tail, and MiniFrameFromPoint searches from the head, so where two floating
// frames overlap the one added earlier is found first.
BOOL CQVTPDockManager::AddMiniFrame(CQVTPMiniFrameWnd* pFrame)
{
    if (pFrame == NULL || m_lstMiniFrames.Find(pFrame) != NULL)
        return FALSE;
    m_lstMiniFrames.AddTail(pFrame);
    return TRUE;
}

BOOL CQVTPDockManager::RemoveMiniFrame(CQVTPMiniFrameWnd* pFrame)
{
    POSITION pos = m_lstMiniFrames.Find(pFrame);
    if (pos == NULL)
        return FALSE;
    m_lstMiniFrames.RemoveAt(pos);
    // Forgets the frame as stacking target, so the pointer of a frame that is gone cannot match in
    // TrackMiniFrameDocking and count as a cursor still resting there.
    if (m_pLastStackTarget == pFrame)
        m_pLastStackTarget = NULL;
    return TRUE;
}

BOOL CQVTPDockManager::IsRTL() const
{
    return m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL &&
           (::GetWindowLong(m_pFrame->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// MFC sets the frame's notify hook while an OLE item is active in place. In this mode hidden dock
// bars give up their space, floating frames are left out of RecalcLayout and the client area is
// whatever remains after all bars.
BOOL CQVTPDockManager::IsOLEContainerMode() const
{
    return m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL && m_pFrame->m_pNotifyHook != NULL;
}

// Moves r against one edge of b: it keeps its thickness across that edge and takes b's full length
// along it. With b at (0, 0, 800, 600), a left bar 200 wide becomes (0, 0, 200, 600). An alignment
// that is not exactly one edge leaves r where it was.
void CQVTPDockManager::AlignByRect(const CRect& b, CRect& r, DWORD dwAlignment, BOOL bHorizontal, BOOL bResizable)
{
    const int w = r.Width(), h = r.Height();
    switch (dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        r.SetRect(b.left, b.top, b.left + w, b.bottom);
        break;
    case CBRS_ALIGN_RIGHT:
        r.SetRect(b.right - w, b.top, b.right, b.bottom);
        break;
    case CBRS_ALIGN_TOP:
        r.SetRect(b.left, b.top, b.right, b.top + h);
        break;
    case CBRS_ALIGN_BOTTOM:
        r.SetRect(b.left, b.bottom - h, b.right, b.bottom);
        break;
    }
    // Bars that cannot be resized keep their thickness even when b is too small for them.
    if (!bResizable)
        return;
    // The docked edge stays and the inner edge is pulled back. A top bar 700 high in a rectangle
    // 600 high ends 600 high, still starting at b.top.
    if (bHorizontal && r.Height() > b.Height())
    {
        if (dwAlignment & CBRS_ALIGN_TOP)
            r.bottom = r.top + b.Height();
        else
            r.top = r.bottom - b.Height();
    }
    else if (!bHorizontal && r.Width() > b.Width())
    {
        if (dwAlignment & CBRS_ALIGN_LEFT)
            r.right = r.left + b.Width();
        else
            r.left = r.right - b.Width();
    }
}

// Gives each bar its strip of the frame, from the head of the list inwards, and records two
// results in client coordinates: the area inside the dock bars and the area left after every bar.
// The point queries of docking read both.
void CQVTPDockManager::LayoutDockedBars(HDWP hdwpIn)
{
    // Moving windows sends messages that can ask for a layout again; m_bAdjusting turns such
    // nested calls away until this pass is over.
    if (LayoutSuspended || m_bAdjusting || m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return;
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    // A non-empty in-place rectangle stands in for the whole client area, so the bars are laid out
    // inside it.
    if (!m_rectInPlace.IsRectEmpty())
        rectClient = m_rectInPlace;
    // Set before the next early return, so the docking queries have bounds even when there are no
    // bars or layout is switched off.
    m_rectDockBarBounds = rectClient;

    CFrameWnd* pTop = g_pQVTPForcedTopFrame != NULL ? g_pQVTPForcedTopFrame : m_pFrame->GetTopLevelFrame();
    if (!m_bEnableAdjustLayout || m_lstBars.IsEmpty() || (pTop != NULL && pTop->IsIconic()))
        return;

    // Kept to tell at the end whether the client area changed, because the member is overwritten
    // in the loop.
    const CRect rectOldClientArea = m_rectClientAreaBounds;
    m_bAdjusting = TRUE;
    HDWP hdwp = hdwpIn;
    // A batch begun here is also ended here; one passed in is left for the caller to end. While
    // bars are hidden for preview no batch is begun.
    const BOOL bOwnBatch = hdwpIn == NULL && !m_bHiddenForPreview;
    if (bOwnBatch)
        hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstBars.GetCount()));

    // The layout works in screen coordinates, as the window rectangles of the bars come in them
    // and the bars may have different parents.
    CRect rectWork = rectClient;
    m_pFrame->ClientToScreen(rectWork);
    const BOOL bRTL = IsRTL();
    // In a mirrored frame client x runs from right to left, so converted edges can come out
    // swapped. The widths and AlignByRect need left below right.
    if (bRTL)
        rectWork.NormalizeRect();

    // The innermost dock bar: after it, the work rectangle is the client area.
    POSITION posInnermost = NULL;
    // The search runs from the tail and stops short of the head. If it finds no dock bar,
    // bClientAreaSet stays FALSE and the client area becomes what is left after all bars.
    for (POSITION pos = m_lstBars.GetTailPosition(); pos != NULL && pos != m_lstBars.GetHeadPosition();)
    {
        POSITION posCur = pos;
        CObject* p = m_lstBars.GetPrev(pos);
        if (p->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
        {
            posInnermost = posCur;
            break;
        }
    }

    BOOL bClientAreaSet = FALSE;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        const BOOL bDockBar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar));
        const BOOL bVisible = IsWindowVisibleStyle(pBar);
        BOOL bSkip = FALSE;
        if (!bVisible)
        {
            // Hidden control bars and sliders take no space. Other hidden bars go on to be laid
            // out and keep their strip unless one of the tests below skips them.
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                bSkip = TRUE;
            // A dock bar hidden for a preview, an in-place activation or the backstage view
            // leaves its place to the bars beside it (no band of bare frame where it was).
            else if (bDockBar && (m_bHiddenForPreview || IsOLEContainerMode() || m_bInPlaceHidden ||
                                  ShowsBackstageView(m_pFrame)))
                bSkip = TRUE;
        }
        // A pane docked in a slider is laid out by its slider.
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) &&
            static_cast<CQVTPDockingControlBar*>(pBar)->GetDefaultSlider() != NULL)
            bSkip = TRUE;
        if (!bSkip)
        {
            CRect rect = WindowRectOf(pBar);
            DWORD dwAlignment = pBar->GetCurrentAlignment();
            // Left and right swap in a right-to-left frame.
            if (bRTL && (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)))
                dwAlignment ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
            const BOOL bHorz = pBar->IsHorizontal();
            // Just the thickness of this size is used: cy for a horizontal bar, cx for a vertical
            // one. The length comes from AlignByRect, which also moves the bar to its edge.
            const CSize size = pBar->CalcBarSize(rect.Size(), FALSE, bHorz);
            if (bHorz)
            {
                if (dwAlignment & CBRS_ALIGN_TOP)
                    rect.bottom = rect.top + size.cy;
                else
                    rect.top = rect.bottom - size.cy;
            }
            else
            {
                if (dwAlignment & CBRS_ALIGN_LEFT)
                    rect.right = rect.left + size.cx;
                else
                    rect.left = rect.right - size.cx;
            }
            AlignByRect(rectWork, rect, dwAlignment, bHorz, pBar->UsesSliderDocking());

            if (bDockBar)
            {
                // The rows are fitted in the dock bar's own client coordinates, before its window
                // moves. A bar with no length left keeps its rows as they are.
                CRect rectLocal = rect;
                pBar->ScreenToClient(rectLocal);
                if ((bHorz ? rectLocal.Width() : rectLocal.Height()) > 0)
                    static_cast<CQVTPDockBar*>(pBar)->AdjustRowsToRect(rectLocal);
            }
            // Both branches pass the batch handle on, because adding a window to a batch may
            // return a different handle and the old one must not be used again.
            if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                hdwp = static_cast<CQVTPSlider*>(pBar)->LayoutInRect(rect, hdwp);
            else
            {
                // Child windows are positioned relative to their parent, which need not be the
                // frame.
                CRect rectParent = rect;
                CWnd* pParent = pBar->GetParent();
                if (pParent != NULL)
                    pParent->ScreenToClient(rectParent);
                hdwp = pBar->SetWindowPosDeferred(NULL, rectParent.left, rectParent.top, rectParent.Width(),
                                                  rectParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
            }

            // The strip just given away is cut from the work rectangle. From (0, 0, 800, 600) a
            // top bar 30 high leaves (0, 30, 800, 600); a left bar 200 wide then gets (0, 30, 200,
            // 600) and leaves (200, 30, 800, 600).
            if (dwAlignment & CBRS_ALIGN_TOP)
                rectWork.top += rect.Height();
            else if (dwAlignment & CBRS_ALIGN_BOTTOM)
                rectWork.bottom -= rect.Height();
            else if (dwAlignment & CBRS_ALIGN_LEFT)
                rectWork.left += rect.Width();
            else
                rectWork.right -= rect.Width();
        }
        // Tested for skipped bars too, so the client area is recorded even when the innermost dock
        // bar is hidden.
        if (posCur == posInnermost)
        {
            m_rectClientAreaBounds = rectWork;
            bClientAreaSet = TRUE;
        }
    }

    // The work rectangle now lacks every laid-out bar, including those after the innermost dock
    // bar, so it lies within the client area recorded there or equals it.
    m_rectDockBarBounds = rectWork;
    if (!bClientAreaSet || m_rectClientAreaBounds.IsRectEmpty() || IsOLEContainerMode())
        m_rectClientAreaBounds = rectWork;
    // Both rectangles are stored in client coordinates and stay right when the frame moves on the
    // screen.
    m_pFrame->ScreenToClient(m_rectDockBarBounds);
    m_pFrame->ScreenToClient(m_rectClientAreaBounds);
    m_rectDockBarBounds.NormalizeRect();
    m_rectClientAreaBounds.NormalizeRect();
    // A changed client area takes the slid-out auto-hide panes back at once.
    if (m_rectClientAreaBounds != rectOldClientArea)
        HideAutoHidePanes(NULL, TRUE);

    // The corners are measured on the rectangles just laid out, so the batch ends first.
    if (bOwnBatch && hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    CalcAutoHideCorners();

    // The test reads the bar's own alignment, not the swapped one, so in a right-to-left frame it
    // picks bars that stand at the left of the screen.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) && pBar->GetCurrentAlignment() == CBRS_ALIGN_RIGHT)
            ::RedrawWindow(pBar->GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // Done while m_bAdjusting is still set, so a layout of the docked bars requested from inside
    // this call returns at once instead of recursing.
    if (m_pFrame->m_pNotifyHook != NULL)
        m_pFrame->RecalcLayout(TRUE);
    m_bAdjusting = FALSE;
}

// Where a horizontal and a vertical auto-hide strip meet, one of them is told to leave the corner
// free. An offset start is at the left or top end of a strip, an offset end at the right or bottom
// end.
void CQVTPDockManager::CalcAutoHideCorners()
{
    CArray<CQVTPAutoHideDockBar*> strips;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* p = m_lstBars.GetNext(pos);
        if (p->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideDockBar)))
        {
            CQVTPAutoHideDockBar* pStrip = static_cast<CQVTPAutoHideDockBar*>(p);
            // Old offsets are cleared on all strips first, so a strip that no longer meets a
            // neighbour loses its gap.
            pStrip->SetOffsetStart(0);
            pStrip->SetOffsetEnd(0);
            strips.Add(pStrip);
        }
    }
    for (INT_PTR i = 0; i < strips.GetSize(); ++i)
    {
        CQVTPAutoHideDockBar* x = strips[i];
        const CRect rx = WindowRectOf(x);
        const DWORD ax = x->GetCurrentAlignment();
        // Each pair comes up in both orders, but the branches below name one order per corner, so
        // a corner is handled once.
        for (INT_PTR j = 0; j < strips.GetSize(); ++j)
        {
            CQVTPAutoHideDockBar* q = strips[j];
            // Two strips of the same direction form no corner.
            if (q == x || q->IsHorizontal() == x->IsHorizontal())
                continue;
            const CRect rq = WindowRectOf(q);
            // An empty strip takes no room, so its neighbours keep their full length.
            if (rq.IsRectEmpty())
                continue;
            const DWORD aq = q->GetCurrentAlignment();
            if (ax == CBRS_ALIGN_LEFT && aq == CBRS_ALIGN_TOP)
            {
                // The edges must touch exactly. A top strip at (0, 0, 800, 24) above a left strip
                // at (0, 24, 24, 600) meets it at y = 24, so the top strip starts 24 further in,
                // past the left strip's width.
                if (rx.top == rq.bottom)
                    q->SetOffsetStart(rx.Width());
                // In the other arrangement the top strip begins beside the left one, and the left
                // strip gives way by the height of the top strip.
                if (rx.right == rq.left)
                    x->SetOffsetStart(rq.Height());
            }
            else if (ax == CBRS_ALIGN_TOP && aq == CBRS_ALIGN_RIGHT)
            {
                if (rx.right == rq.left)
                    q->SetOffsetStart(rx.Height());
                if (rx.bottom == rq.top)
                    x->SetOffsetEnd(rq.Width());
            }
            else if (ax == CBRS_ALIGN_RIGHT && aq == CBRS_ALIGN_BOTTOM)
            {
                if (rx.bottom == rq.top)
                    q->SetOffsetEnd(rx.Width());
                if (rx.left == rq.right)
                    x->SetOffsetEnd(rq.Height());
            }
            else if (ax == CBRS_ALIGN_LEFT && aq == CBRS_ALIGN_BOTTOM)
            {
                // Same scheme at the lower left: this corner is the start of the bottom strip but
                // the end of the left one.
                if (rx.bottom == rq.top)
                    q->SetOffsetStart(rx.Width());
                if (rx.right == rq.left)
                    x->SetOffsetEnd(rq.Height());
            }
        }
    }
}

// Works in two steps: every bar first adjusts its own content, then LayoutDockedBars places the
// bars with the sizes that result. m_bRecalculating stops a bar from starting the first step again
// from within AdjustLayout.
void CQVTPDockManager::RecalcLayout(BOOL /*bNotify*/)
{
    if (LayoutSuspended || m_bRecalculating || m_bDisableRecalcLayout || !m_bEnableAdjustLayout)
        return;
    m_bRecalculating = TRUE;
    const BOOL bOle = IsOLEContainerMode();
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (!bOle || IsWindowVisibleStyle(pBar))
            pBar->AdjustLayout();
    }
    if (!bOle)
    {
        // Floating bars follow the same pass; frames of several panes ignore it.
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CQVTPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, m_lstMiniFrames.GetNext(pos));
            if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
                pFrame->UpdateBarStyle();
        }
    }
    // Cleared before the placing step, which has its own guard. A recalculation asked for by a
    // moving bar can thus still adjust the bars, while its nested LayoutDockedBars call returns.
    m_bRecalculating = FALSE;
    LayoutDockedBars(NULL);
}

// Caps the thickness of a docking rectangle at DockManagerMetric percent of the area left by the
// bars, keeping the docked edge. With 50 percent and bounds 600 high the limit is 300: a top
// rectangle 400 high is cut to 300, one 200 high is left alone with FALSE.
BOOL CQVTPDockManager::AdjustRectToClientArea(CRect& rect, DWORD dwAlignment)
{
    const int nPercent = qvtpGlobalData.DockManagerMetric;
    DWORD a = dwAlignment & CBRS_ALIGN_ANY;
    if (IsRTL() && (a & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)))
        a ^= CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
    if (a == CBRS_ALIGN_TOP || a == CBRS_ALIGN_BOTTOM)
    {
        const int nLimit = m_rectDockBarBounds.Height() * nPercent / 100;
        if (rect.Height() < nLimit)
            return FALSE;
        if (a == CBRS_ALIGN_TOP)
            rect.bottom = rect.top + nLimit;
        else
            rect.top = rect.bottom - nLimit;
        return TRUE;
    }
    if (a == CBRS_ALIGN_LEFT || a == CBRS_ALIGN_RIGHT)
    {
        const int nLimit = m_rectDockBarBounds.Width() * nPercent / 100;
        if (rect.Width() < nLimit)
            return FALSE;
        if (a == CBRS_ALIGN_LEFT)
            rect.right = rect.left + nLimit;
        else
            rect.left = rect.right - nLimit;
        return TRUE;
    }
    return FALSE;
}

void CQVTPDockManager::RefreshBarFrames()
{
    // SWP_FRAMECHANGED makes each window recompute its non-client area, so changed borders take
    // effect. With the no-move and no-size flags the -1 values are ignored.
    const UINT kFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (pBar->GetSafeHwnd() != NULL)
            pBar->SetWindowPosDeferred(NULL, -1, -1, -1, -1, kFlags, NULL);
    }
    // A floating frame's panes are not in the bars list: the frame refreshes them.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        if (pFrame->GetSafeHwnd() == NULL)
            continue;
        ::SetWindowPos(pFrame->GetSafeHwnd(), NULL, -1, -1, -1, -1, kFlags);
        pFrame->RefreshPanes();
    }
}

// Floating multi-pane frames are asked first, as they lie above the frame, then the docked bars in
// list order. nSensitivity widens the docked bars' rectangles when bExactBar is FALSE; where
// widened neighbours overlap, the one earlier in the list wins.
CQVTPBaseControlBar* CQVTPDockManager::ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                           CRuntimeClass* pClass, BOOL bVisibleOnly,
                                                           const CQVTPBaseControlBar* pBarToIgnore)
{
    // Over one of the four frame-edge markers nothing is reported.
    if (m_pSDManager != NULL && m_pSDManager->IsShown() && m_pSDManager->GetHighlightedMarker() >= 0 &&
        m_pSDManager->GetHighlightedMarker() <= 3)
        return NULL;
    // A multi-pane floating frame under the point answers with its pane there.
    CQVTPMiniFrameWnd* pIgnoredFrame = pBarToIgnore != NULL ? pBarToIgnore->GetParentMiniFrame() : NULL;
    if (CQVTPMultiMiniFrameWnd* pMulti =
            DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, MiniFrameFromPoint(pt, pIgnoredFrame, TRUE)))
    {
        // If the floating frame has no suitable pane at the point, the search goes on with the
        // docked bars below it.
        CQVTPBaseControlBar* pBar = pMulti->BarFromPoint(pt, nSensitivity, bVisibleOnly);
        if (pBar != NULL && pBar != pBarToIgnore && (pClass == NULL || pBar->IsKindOf(pClass)))
            return pBar;
    }
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(m_lstBars.GetNext(pos));
        if ((pClass != NULL && !pBar->IsKindOf(pClass)) || pBar == pBarToIgnore)
            continue;
        if (bVisibleOnly && !IsWindowVisibleStyle(pBar))
            continue;
        CRect rect = WindowRectOf(pBar);
        if (!bExactBar)
            rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return NULL;
}

CQVTPBaseControlBar* CQVTPDockManager::ControlBarAtPointWithAlignment(CPoint pt, int nSensitivity,
                                                                      DWORD& dwAlignment, CRuntimeClass* pClass,
                                                                      const CQVTPBaseControlBar* pBarToIgnore)
{
    dwAlignment = 0;
    // The class is checked after the search, not passed to it, so a bar of another class at the
    // point gives NULL instead of letting a later bar answer.
    CQVTPBaseControlBar* pBar = ControlBarFromPoint(pt, nSensitivity, TRUE, NULL, FALSE, pBarToIgnore);
    if (pBar == NULL || (pClass != NULL && !pBar->IsKindOf(pClass)))
        return NULL;
    BOOL bOuter = FALSE;
    DWORD dw = 0;
    if (!qvtpGlobalUtils.CalcDockAlignment(pt, pBar, nSensitivity, this, bOuter, dw, CBRS_ALIGN_ANY))
        return NULL;
    dwAlignment = dw;
    return pBar;
}

// Goes by the order of the list, not by the stacking order on the screen. Hidden frames and the
// one to ignore, usually the frame being dragged, are passed over.
CQVTPMiniFrameWnd* CQVTPDockManager::MiniFrameFromPoint(CPoint pt, CQVTPMiniFrameWnd* pFrameToIgnore,
                                                        BOOL bMultiPaneOnly)
{
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        if (pFrame == pFrameToIgnore || !IsWindowVisibleStyle(pFrame))
            continue;
        if (bMultiPaneOnly && !pFrame->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd)))
            continue;
        if (WindowRectOf(pFrame).PtInRect(pt))
            return pFrame;
    }
    return NULL;
}

// Tries the edges of the area inside the dock bars first, then those of the area left after the
// panes. Where both coincide, the outer one is reported. On the early return the output arguments
// stay untouched, so callers set them beforehand.
BOOL CQVTPDockManager::IsPointNearDockSite(CPoint pt, DWORD& dwAlignment, BOOL& bOuter)
{
    if (m_pFrame == NULL || m_pFrame->GetSafeHwnd() == NULL)
        return FALSE;
    dwAlignment = 0;
    CRect rect = m_rectClientAreaBounds;
    m_pFrame->ClientToScreen(rect);
    bOuter = TRUE;
    if (qvtpGlobalUtils.CalcDockAlignment(pt, NULL, qvtpDockSensitivity, this, bOuter, dwAlignment,
                                          m_dwPaneDockAlignment, rect))
        return TRUE;
    rect = m_rectDockBarBounds;
    m_pFrame->ClientToScreen(rect);
    bOuter = FALSE;
    return qvtpGlobalUtils.CalcDockAlignment(pt, NULL, qvtpDockSensitivity, this, bOuter, dwAlignment,
                                             m_dwPaneDockAlignment, rect);
}

// Finds what a bar dropped at pt would do: 0 for nothing, 2 for docking at an edge of the frame,
// or the status that the pane under the point reports. pTarget can stay set when the result is 0.
int CQVTPDockManager::GetDockingStatus(CPoint pt, int nSensitivity, DWORD dwEnabledAlignment,
                                       CQVTPBaseControlBar*& pTarget, const CQVTPBaseControlBar* pBarToIgnore,
                                       const CQVTPBaseControlBar* pDraggedBar)
{
    pTarget = ControlBarFromPoint(pt, nSensitivity, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar), TRUE, pBarToIgnore);
    if (pTarget == NULL)
    {
        // Over the caption of another multi-pane frame showing one pane: a tab of that pane.
        CQVTPMiniFrameWnd* pOwnFrame = pDraggedBar != NULL ? pDraggedBar->GetParentMiniFrame() : NULL;
        CQVTPMultiMiniFrameWnd* pMulti =
            DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, MiniFrameFromPoint(pt, pOwnFrame, TRUE));
        if (pMulti != NULL && pMulti->HitTest(pt, TRUE) == HTCAPTION && pMulti->GetVisibleBarCount() == 1)
        {
            pTarget = pMulti->GetSingleVisibleBar();
            if (pTarget != NULL)
                return CQVTPDockingControlBar::DockStatusTab;
        }
    }
    if (pTarget != NULL)
    {
        const BOOL bTargetFloats = pTarget->IsFloating();
        // A floating pane takes others only when both allow several bars per frame.
        if (bTargetFloats && !(pDraggedBar != NULL && (pDraggedBar->GetBarStyle() & 0x40) != 0 &&
                               (pTarget->GetBarStyle() & 0x40) != 0))
            pTarget = NULL;
        else
        {
            // A docked target at an edge the dragged bar may not use ends the query; the frame's
            // edges are not tried behind it.
            if (!bTargetFloats && (pTarget->GetCurrentAlignment() & dwEnabledAlignment) == 0)
                return 0;
            // The cast holds because ControlBarFromPoint was asked for this class and the tab case
            // has already returned.
            return static_cast<CQVTPDockingControlBar*>(pTarget)->GetDockingStatus(pt, nSensitivity);
        }
    }
    DWORD dwAlignment = 0;
    BOOL bOuter = FALSE;
    if (IsPointNearDockSite(pt, dwAlignment, bOuter) && (dwAlignment & dwEnabledAlignment) != 0)
        return 2;
    return 0;
}

CQVTPBaseControlBar* CQVTPDockManager::FindBarByID(UINT nID, BOOL bSearchMiniFrames)
{
    CQVTPBaseControlBar* pFound = NULL;
    // The lambda hands the match out through pFound, which it captures by reference; without a
    // match the result is NULL.
    CQVTPBarIdIndex::VisitBars(*this, bSearchMiniFrames, [nID, &pFound](CQVTPBaseControlBar* pBar, UINT nBarID) {
        if (nBarID != nID)
            return FALSE;
        pFound = pBar;
        return TRUE;
    });
    return pFound;
}

// TRUE once the same target with the same status has been reported for the whole delay. It has to
// be called again and again during the drag, as time is measured from the call that first saw the
// pair.
BOOL CQVTPDockManager::DockingDelayElapsed(CQVTPBaseControlBar* pTarget, int nStatus)
{
    const clock_t now = Clock();
    // A new target or status restarts the wait, so the first call for a pair does not dock at
    // once.
    if (pTarget != m_pLastTarget || nStatus != m_nLastStatus)
    {
        m_pLastTarget = pTarget;
        m_nLastStatus = nStatus;
        m_clkDelayStart = now;
        return FALSE;
    }
    const int nDelay = pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)) ? DockBarDelay : PaneDelay;
    // Ticks become milliseconds. With 1000 ticks per second and the default delays, 210 ticks are
    // enough over a dock bar (200) but not over a pane (220).
    const clock_t elapsedMs = (now - m_clkDelayStart) * 1000 / CLOCKS_PER_SEC;
    if (elapsedMs < nDelay)
        return FALSE;
    // Forgetting the pair makes the next docking wait for a full delay of its own.
    ResetDockingDelay();
    return TRUE;
}

// Run while a floating frame is dragged: it looks for a docking target, waits out the delay and
// docks. 1 lets the frame float on and 0 ends its move; other results come from the docking calls.
// Holding Ctrl suppresses docking.
int CQVTPDockManager::TrackMiniFrameDocking(CQVTPMiniFrameWnd* pMiniFrame)
{
    if (pMiniFrame == NULL || CQVTPInputSource::Get().GetKeyState(VK_CONTROL) < 0)
        return 1;
    // While the docking markers show, resting over a pane or a frame edge does not dock, and the
    // delay is not applied.
    const BOOL bSmart = m_pSDManager != NULL && m_pSDManager->IsShown();

    CRect rectFrame;
    pMiniFrame->GetWindowRect(rectFrame);
    const CRect rectBefore = rectFrame;
    qvtpGlobalUtils.KeepRectOnMonitor(rectFrame);
    if (rectFrame != rectBefore)
        pMiniFrame->SetWindowPos(NULL, rectFrame.left, rectFrame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CQVTPBaseControlBar* pBar = pMiniFrame->GetControlBar();
    if (pBar == NULL || (!bSmart && (pBar->GetBarStyle() & 0x40) != 0 && pBar->IsDockablePane()))
    {
        // Panes of several-per-frame style stack into a multi-pane frame of the same frame
        // once the cursor has rested over it for the pane delay.
        CQVTPMiniFrameWnd* pMulti =
            MiniFrameFromPoint(CQVTPInputSource::Get().GetCursorPos(), pMiniFrame, TRUE);
        // A floating frame that belongs to another main frame takes no panes from this one.
        if (pMulti != NULL && pMulti->m_hDockSite != pMiniFrame->m_hDockSite)
            pMulti = NULL;
        const clock_t now = Clock();
        // Entering another frame, or leaving all of them, restarts the wait; NULL is stored as
        // well, so coming back counts as new.
        if (pMulti == NULL || pMulti != m_pLastStackTarget)
        {
            m_pLastStackTarget = pMulti;
            m_clkStackStart = now;
            return 1;
        }
        if ((now - m_clkStackStart) * 1000 / CLOCKS_PER_SEC <= PaneDelay)
            return 1;
        // Restarting the clock spaces out the attempts: if the pane stays floating after this one,
        // the next needs a full delay again.
        m_clkStackStart = now;
        return pMulti->DockPane(pMiniFrame, 1);
    }
    // From here on the bar is not a candidate for stacking, so any rest over a multi-pane frame
    // counted so far is dropped.
    m_pLastStackTarget = NULL;
    if ((pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return 1;

    CQVTPBaseControlBar* pTarget = NULL;
    int nStatus = 0;
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)))
        nStatus = static_cast<CQVTPControlBar*>(pBar)->HitTestDockTarget(qvtpDockSensitivity, pTarget);
    if (pTarget == pBar)
        nStatus = 0;

    if ((pTarget != NULL || nStatus == 2) && !bSmart)
    {
        // Must be worked out before DockingDelayElapsed, which overwrites the last target and
        // status with the new ones.
        const BOOL bRestart = pTarget != m_pLastTarget || nStatus != m_nLastStatus;
        if (!DockingDelayElapsed(pTarget, nStatus))
        {
            // A cursor at rest sends no mouse moves, so a timer covers the wait. It is set once
            // per new target, with the same delay that DockingDelayElapsed applies, and not pushed
            // back by later calls.
            if (bRestart)
                pMiniFrame->SetDockingDelayTimer(pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(CQVTPDockBar))
                                                     ? DockBarDelay
                                                     : PaneDelay);
            return 1;
        }
    }
    // Reached when the delay is over or does not apply, so a timer still pending from an earlier
    // target is stopped.
    ResetDockingDelay();
    pMiniFrame->KillDockingDelayTimer();

    if (nStatus == 1 && pTarget != NULL)
    {
        // Over a dock bar: the bar docks into it itself. Only a bar that docked ends the
        // frame's move (the user goes on dragging it docked); one that refuses floats on
        // under the cursor.
        pMiniFrame->DockBarsByMethod(0, NULL, TRUE);
        // The cast holds because nStatus is set to a value other than 0 only for a
        // CQVTPControlBar.
        CQVTPControlBar* pControlBar = static_cast<CQVTPControlBar*>(pBar);
        if (pControlBar->DockToTarget(pTarget))
        {
            pMiniFrame->HandMoveToDockedBar(pControlBar);
            return 0;
        }
        return pMiniFrame->DockBarsByMethod(0, pTarget, TRUE);
    }
    if (nStatus == 2 && !bSmart)
        return pMiniFrame->DockBarsByMethod(1, pTarget, TRUE);
    if (nStatus == 3 && !bSmart)
    {
        const int nResult = pMiniFrame->DockBarsByMethod(2, pTarget, TRUE);
        // The bars are placed again at once, so the frame makes room for the pane that was docked
        // by method 2.
        LayoutDockedBars(NULL);
        return nResult;
    }
    return pMiniFrame->DockBarsByMethod(0, NULL, TRUE);
}

// Sets the pair that DockingDelayElapsed compares to no target and no status, so any real target
// starts a new wait.
void CQVTPDockManager::ResetDockingDelay()
{
    m_pLastTarget = NULL;
    m_nLastStatus = 0;
    m_clkDelayStart = Clock();
}

// Works out where the dragged window would dock at pt, for a multi-pane floating frame, a docked
// pane or an edge of the main frame, in this order. An empty rectangle means no place; at a frame
// edge the result is in screen coordinates.
void CQVTPDockManager::CalcFrameDockRect(CWnd* pDragged, CPoint pt, CRect& rect, BOOL& bTab,
                                         CQVTPBaseControlBar*& pTarget)
{
    rect.SetRectEmpty();
    bTab = FALSE;
    pTarget = NULL;
    if (CQVTPInputSource::Get().GetKeyState(VK_CONTROL) < 0 || pDragged == NULL || m_pFrame == NULL)
        return;
    CQVTPMiniFrameWnd* pDraggedFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pDragged);
    // A multi-pane floating frame under the point has the first say.
    if (CQVTPMiniFrameWnd* pMulti = MiniFrameFromPoint(pt, pDraggedFrame, TRUE))
    {
        pMulti->FindDockPlace(pDragged, pt, rect, bTab, pTarget);
        if (!rect.IsRectEmpty())
            return;
        // The floating frame may have set these without offering a place, so they are cleared
        // before the docked panes are tried.
        bTab = FALSE;
        pTarget = NULL;
    }
    // A docked pane under the point decides through its slider's tree. While the markers
    // show, the dragged frame's own bar is not a target.
    const CQVTPBaseControlBar* pIgnore = NULL;
    if (pDraggedFrame != NULL && m_pSDManager != NULL && m_pSDManager->IsShown())
        pIgnore = pDraggedFrame->GetControlBar();
    CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(
        CQVTPDockingControlBar,
        ControlBarFromPoint(pt, qvtpDockSensitivity, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar), TRUE, pIgnore));
    CQVTPSlider* pSlider = pPane != NULL ? pPane->GetDefaultSlider() : NULL;
    if (pSlider != NULL)
    {
        // A refusal ends the search with an empty rectangle; the frame's edges are not offered in
        // place of the pane.
        if (pDraggedFrame != NULL && !pPane->CanAcceptMiniFrame(pDraggedFrame))
            return;
        qvtpGlobalUtils.GetDockTargetAtPoint(pSlider->GetContainerManager(), pDragged, pt, rect, bTab, pTarget);
        return;
    }
    DWORD dwAlignment = 0;
    BOOL bOuter = FALSE;
    if (!IsPointNearDockSite(pt, dwAlignment, bOuter))
        return;
    const CQVTPBaseControlBar* pBar = NULL;
    if (pDragged->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
        pBar = static_cast<CQVTPMiniFrameWnd*>(pDragged)->GetControlBar();
    else if (pDragged->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)))
        pBar = static_cast<CQVTPBaseControlBar*>(pDragged);
    // The check of allowed edges applies to control bars; another dragged window is let through.
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) &&
        (pBar->GetEnabledAlignment() & dwAlignment) == 0)
        return;
    CRect rectDragged;
    pDragged->GetWindowRect(rectDragged);
    // Starts from the whole area and keeps a strip of it along the edge, as thick as the dragged
    // window. From (200, 30, 800, 600), a window 300 wide at the left edge gives (200, 30, 500,
    // 600).
    rect = bOuter ? m_rectClientAreaBounds : m_rectDockBarBounds;
    switch (dwAlignment)
    {
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + rectDragged.Width();
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left = rect.right - rectDragged.Width();
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + rectDragged.Height();
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - rectDragged.Height();
        break;
    }
    // Limits the strip, so a large floating window does not claim most of the frame when docked.
    // At 40 percent of bounds 600 wide, the limit is 240.
    AdjustRectToClientArea(rect, dwAlignment);
    m_pFrame->ClientToScreen(rect);
    rect.NormalizeRect();
}

// Stops and resumes drawing in the frame during a drag. Locking twice, or unlocking without a lock
// taken here, does nothing.
void CQVTPDockManager::LockUpdate(BOOL bLock)
{
    if (bLock)
    {
        if (m_bLockUpdate || (m_pSDManager != NULL && m_pSDManager->IsShown()) || m_pFrame == NULL)
            return;
        // Windows allows one locked window at a time, and the call fails if another holds the
        // lock. Keeping its result means the unlock branch releases only a lock that was obtained
        // here.
        m_bLockUpdate = ::LockWindowUpdate(m_pFrame->GetSafeHwnd());
    }
    else
    {
        if (!m_bLockUpdate)
            return;
        ::LockWindowUpdate(NULL);
        m_bLockUpdate = FALSE;
    }
    // Follows both locking and unlocking: the pending paint areas of the floating frames, and then
    // of the bars, are dropped so that they are not repainted for them.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = static_cast<CWnd*>(m_lstMiniFrames.GetNext(pos));
        ::ValidateRect(pWnd->GetSafeHwnd(), NULL);
        ::UpdateWindow(pWnd->GetSafeHwnd());
    }
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = static_cast<CWnd*>(m_lstBars.GetNext(pos));
        ::ValidateRect(pWnd->GetSafeHwnd(), NULL);
        ::UpdateWindow(pWnd->GetSafeHwnd());
    }
}

