// The mouse side of a control bar: picking a docked bar up, moving it along its dock bar
// (immediate mode) or behind an outline (standard mode), floating it on a double click,
// cancelling, and the right-click menus.
#include "QVTPControlBar.h"

#include "QVTPBarsSupport.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>

// The deleter is defined here, where QVTPDragFrameImpl.h is included, because deleting an
// incomplete type would not run its destructor.
void CQVTPControlBar::DragFrameDeleter::operator()(CQVTPDragFrameImpl* p) const
{
    delete p;
}

// Makes the drag frame on first use and keeps it for later drags. Code that must not create one
// tests m_pDragFrame directly, as EndDrag does.
CQVTPDragFrameImpl& CQVTPControlBar::GetDragFrame()
{
    if (!m_pDragFrame)
        m_pDragFrame.reset(new CQVTPDragFrameImpl);
    return *m_pDragFrame;
}

// The stored rectangle and the hot spot are refreshed even when no drag can start; the capture and
// the drag state follow only for a docked bar with a window that is not yet being dragged.
void CQVTPControlBar::EnterDragMode(BOOL bWithPoint)
{
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    UpdateStoredRect();
    if (bWithPoint && m_hWnd != NULL)
    {
        CPoint ptClient = pt;
        ScreenToClient(&ptClient);
        m_ptClientHotSpot = ptClient;
    }
    if (m_bDragging || !IsDocked() || m_hWnd == NULL)
        return;
    SetCapture();
    CQVTPDragFrameImpl& dragFrame = GetDragFrame();
    // The frame object is reused from drag to drag, so its old state has to go before StartDrag.
    dragFrame.ResetState();
    dragFrame.StartDrag(this);
    dragFrame.m_ptLast = pt;
    m_bDragging = TRUE;
    SetDragMode(TRUE);
    GetWindowRect(m_rectDragStart);
}

// Ends a drag without erasing an outline or floating the bar. m_bDragEnded is set even when no
// drag was running: after a double click has floated the bar, it stops OnLButtonUp from passing
// the trailing button release to the new mini frame.
void CQVTPControlBar::ExitDragMode()
{
    m_bDragEnded = TRUE;
    StoreRecentDockSiteInfo();
    if (!m_bDragging)
        return;
    // Cleared before the capture goes: losing it to nobody is not a cancelled drag.
    m_bDragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    SetDragMode(FALSE);
    // The member is emptied before DestroyWindow, so messages sent during the destruction do not
    // find a handle to a dying window. IsWindow covers a frame that has already gone.
    const HWND hLeft = m_hLeftBehindFrame;
    m_hLeftBehindFrame = NULL;
    if (hLeft != NULL && ::IsWindow(hLeft))
        ::DestroyWindow(hLeft);
}

void CQVTPControlBar::DestroyLeftBehindFrame()
{
    const HWND hLeft = m_hLeftBehindFrame;
    m_hLeftBehindFrame = NULL;
    if (hLeft != NULL && ::IsWindow(hLeft))
        ::DestroyWindow(hLeft);
}

// The common cancel path for Escape, WM_CANCELMODE and a lost capture. The outline goes and
// nothing floats; steps already made in immediate mode are not taken back. A second call returns
// at once because m_bDragging is clear.
void CQVTPControlBar::EndDrag()
{
    if (!m_bDragging)
        return;
    if ((GetDockingMode() & ModeStandard) && m_pDragFrame)
        m_pDragFrame->EraseDragFrame(TRUE);
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns; with the flag still set,
    // OnCaptureChanged would enter EndDrag again.
    m_bDragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    SetDragMode(FALSE);
    DestroyLeftBehindFrame();
}

BEGIN_MESSAGE_MAP(CQVTPControlBar, CQVTPBaseControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CQVTPControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A bar alone in a mini frame hands the press to that frame. Otherwise the bar enters drag
    // mode itself, and EnterDragMode refuses if the bar is not docked.
    if (!m_bDragging && CanFloat())
    {
        const int nMode = GetDockingMode();
        CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        if ((nMode & ModeImmediate) || pMiniFrame != NULL)
        {
            StoreRecentDockSiteInfo();
            const BOOL bMulti = pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd));
            if (pMiniFrame != NULL && !bMulti)
            {
                // The frame drags itself with its one bar.
                CPoint pt = point;
                // The point must be in the frame's client coordinates: with the bar's client area
                // at (0, 20) in the frame, a press at (5, 3) is sent as (5, 23).
                MapWindowPoints(pMiniFrame, &pt, 1);
                pMiniFrame->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
                m_bClickForwarded = TRUE;
                return;
            }
            EnterDragMode(TRUE);
            m_bClickForwarded = FALSE;
            if (bMulti)
                return;
        }
        else if (nMode & ModeStandard)
            EnterDragMode(TRUE);
    }
    Default();
}

void CQVTPControlBar::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    if (!m_bDragging)
    {
        Default();
        return;
    }
    const int nMode = GetDockingMode();
    if (nMode & ModeImmediate)
    {
        CQVTPDragFrameImpl& dragFrame = GetDragFrame();
        // The screen position is used instead of the message's point, since client coordinates
        // shift whenever the bar itself moves.
        const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
        // The step since the last mouse message: from (100, 50) to (108, 47) gives dx = 8 and dy =
        // -3. m_ptLast must advance afterwards, or the same distance would be applied again on the
        // next move.
        const int dx = pt.x - dragFrame.m_ptLast.x;
        const int dy = pt.y - dragFrame.m_ptLast.y;
        m_rectDragStart.OffsetRect(dx, dy);
        OffsetStoredRect(dx, dy);
        if (CQVTPDockBar* pDockBar = GetParentDockBar())
        {
            pDockBar->MoveControlBar(this, dx, dy);
            if (m_hWnd != NULL)
                RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        if (m_pDragFrame)
            m_pDragFrame->m_ptLast = pt;
    }
    else if (nMode & ModeStandard)
        GetDragFrame().MoveDragFrame(FALSE);
}

// Finishes a drag, or passes the release to the mini frame if no drag was running. Only standard
// mode has work left at this point, since immediate mode has already moved the bar along the way.
void CQVTPControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging)
    {
        m_bDragging = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        // The release a float sends itself keeps the frame the bar left.
        if (nFlags != 0xffff)
            DestroyLeftBehindFrame();
        SetDragMode(FALSE);
        CQVTPDockManager* pManager = GetDockManager();
        if (pManager != NULL && pManager->GetSmartDockingManager() != NULL)
            pManager->GetSmartDockingManager()->Stop();
        CQVTPDragFrameImpl* pDragFrame = m_pDragFrame.get();
        if ((GetDockingMode() & ModeStandard) && pDragFrame != NULL &&
            (pDragFrame->m_bDragStarted || pDragFrame->m_nInsertedTabID != -1))
        {
            // Copied before the erase, so the float below does not depend on what EraseDragFrame
            // leaves in the drag frame.
            const CRect rectOutline = pDragFrame->m_rectDrag;
            if (pDragFrame->m_bDragStarted)
                pDragFrame->EraseDragFrame(TRUE);
            StoreRecentDockSiteInfo();
            int nMethod = 0;
            CQVTPBaseControlBar* pTarget = GetDockTarget(nMethod);
            // The bar floats at the outline only if GetDockTarget left nMethod at 0, the outline
            // has an area and the target is not the bar itself.
            if (nMethod == 0 && !rectOutline.IsRectEmpty() && pTarget != this)
                FloatControlBar(rectOutline, 5, TRUE);
            return;
        }
    }
    else
    {
        CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        if (pMiniFrame != NULL && pMiniFrame->IsWindowVisible() && !m_bDragEnded)
        {
            CPoint pt = point;
            MapWindowPoints(pMiniFrame, &pt, 1);
            pMiniFrame->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
            return;
        }
    }
    m_bDragEnded = FALSE;
    if (CQVTPDockBarRow* pRow = GetDockBarRow())
        pRow->RefreshStoredRects(FALSE, NULL);
    Default();
}

void CQVTPControlBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // Comes before the float so that the dock site is recorded while the bar is still in it. A
    // drag also ends here for a bar that cannot float.
    ExitDragMode();
    if (!CanFloat())
        return;
    FloatControlBar(m_rectRecentFloat, 2, TRUE);
    Default();
}

void CQVTPControlBar::OnCancelMode()
{
    // DefWindowProc releases the capture on WM_CANCELMODE, so OnCaptureChanged may already have
    // ended the drag by the time EndDrag is called.
    Default();
    EndDrag();
}

void CQVTPControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse in mid-drag: the drag ends as a cancel does, or the bar
    // would go on following a cursor whose button is up.
    if (m_bDragging && pWnd != this)
        EndDrag();
    Default();
}

void CQVTPControlBar::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // WM_CHAR carries character codes, not virtual keys, but Escape is 27 in both.
    if (nChar == VK_ESCAPE)
        EndDrag();
    Default();
}

void CQVTPControlBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // No second menu opens over an active one, and none during toolbar customizing. After that the
    // pane's own menu comes first, then the dock site's, with the top frame standing in when there
    // is no dock site.
    if (CQVTPPopupMenu::GetActiveMenu() != NULL || CQVTPToolBar::IsCustomizeMode())
        return;
    if (ShowPaneMenu(point))
        return;
    CFrameWnd* pSite = GetDockSite();
    CWnd* pTarget = pSite != NULL ? static_cast<CWnd*>(pSite) : QVTPTopFrameOf(this);
    if (pTarget != NULL)
        OnShowContextMenu(pTarget, point);
}
