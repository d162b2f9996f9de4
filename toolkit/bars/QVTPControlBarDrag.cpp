// The mouse side of a control bar: picking a docked bar up, moving it along its dock bar
// (immediate mode) or behind an outline (standard mode), floating it on a double click,
// cancelling, and the right-click menus.
#include "QVTPControlBar.h"

#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>

namespace
{
enum
{
    ModeImmediate = 1,
    ModeStandard = 2
};
} // namespace

void CQVTPControlBar::DragFrameDeleter::operator()(CQVTPDragFrameImpl* p) const
{
    delete p;
}

CQVTPDragFrameImpl& CQVTPControlBar::GetDragFrame()
{
    if (!m_pDragFrame)
        m_pDragFrame.reset(new CQVTPDragFrameImpl);
    return *m_pDragFrame;
}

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
    dragFrame.ResetState();
    dragFrame.StartDrag(this);
    dragFrame.m_ptLast = pt;
    m_bDragging = TRUE;
    SetDragMode(TRUE);
    GetWindowRect(m_rectDragStart);
}

void CQVTPControlBar::ExitDragMode()
{
    m_bDragEnded = TRUE;
    StoreRecentDockSiteInfo();
    if (!m_bDragging)
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    m_bDragging = FALSE;
    SetDragMode(FALSE);
    const HWND hLeft = m_hLeftBehindFrame;
    m_hLeftBehindFrame = NULL;
    if (hLeft != NULL && ::IsWindow(hLeft))
        ::DestroyWindow(hLeft);
}

BOOL CQVTPControlBar::OnDragMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    lResult = 0;
    auto DestroyLeftBehind = [this]() {
        const HWND hLeft = m_hLeftBehindFrame;
        m_hLeftBehindFrame = NULL;
        if (hLeft != NULL && ::IsWindow(hLeft))
            ::DestroyWindow(hLeft);
    };
    auto EndDrag = [&]() {
        if (!m_bDragging)
            return;
        if ((GetDockingMode() & ModeStandard) && m_pDragFrame)
            m_pDragFrame->EraseDragFrame(TRUE);
        if (GetCapture() == this)
            ReleaseCapture();
        m_bDragging = FALSE;
        SetDragMode(FALSE);
        DestroyLeftBehind();
    };
    const CPoint ptClient(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));

    switch (message)
    {
    case WM_LBUTTONDOWN:
    {
        if (m_bDragging || !CanFloat())
            return FALSE;
        const int nMode = GetDockingMode();
        CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
        if ((nMode & ModeImmediate) || pMiniFrame != NULL)
        {
            StoreRecentDockSiteInfo();
            const BOOL bMulti = pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd));
            if (pMiniFrame != NULL && !bMulti)
            {
                // The frame drags itself with its one bar.
                CPoint pt = ptClient;
                MapWindowPoints(pMiniFrame, &pt, 1);
                pMiniFrame->SendMessage(WM_LBUTTONDOWN, wParam, MAKELPARAM(pt.x, pt.y));
                m_bClickForwarded = TRUE;
                return TRUE;
            }
            EnterDragMode(TRUE);
            m_bClickForwarded = FALSE;
            return bMulti;
        }
        if (nMode & ModeStandard)
            EnterDragMode(TRUE);
        return FALSE;
    }
    case WM_MOUSEMOVE:
    {
        if (!m_bDragging)
            return FALSE;
        const int nMode = GetDockingMode();
        if (nMode & ModeImmediate)
        {
            CQVTPDragFrameImpl& dragFrame = GetDragFrame();
            const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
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
        return TRUE;
    }
    case WM_LBUTTONUP:
    {
        if (m_bDragging)
        {
            if (GetCapture() == this)
                ReleaseCapture();
            m_bDragging = FALSE;
            // The release a float sends itself keeps the frame the bar left.
            if (wParam != 0xffff)
                DestroyLeftBehind();
            SetDragMode(FALSE);
            CQVTPDockManager* pManager = GetDockManager();
            if (pManager != NULL && pManager->GetSmartDockingManager() != NULL)
                pManager->GetSmartDockingManager()->Stop();
            CQVTPDragFrameImpl* pDragFrame = m_pDragFrame.get();
            if ((GetDockingMode() & ModeStandard) && pDragFrame != NULL &&
                (pDragFrame->m_bDragStarted || pDragFrame->m_nInsertedTabID != -1))
            {
                const CRect rectOutline = pDragFrame->m_rectDrag;
                if (pDragFrame->m_bDragStarted)
                    pDragFrame->EraseDragFrame(TRUE);
                StoreRecentDockSiteInfo();
                BOOL bDocked = FALSE;
                CQVTPBaseControlBar* pTarget = GetDockTarget(bDocked);
                if (!bDocked && !rectOutline.IsRectEmpty() && pTarget != this)
                    FloatControlBar(rectOutline, 5, TRUE);
                return TRUE;
            }
        }
        else
        {
            CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
            if (pMiniFrame != NULL && pMiniFrame->IsWindowVisible() && !m_bDragEnded)
            {
                CPoint pt = ptClient;
                MapWindowPoints(pMiniFrame, &pt, 1);
                pMiniFrame->SendMessage(WM_LBUTTONUP, wParam, MAKELPARAM(pt.x, pt.y));
                return TRUE;
            }
        }
        m_bDragEnded = FALSE;
        if (CQVTPDockBarRow* pRow = GetDockBarRow())
            pRow->RefreshStoredRects(FALSE, NULL);
        return FALSE;
    }
    case WM_LBUTTONDBLCLK:
        ExitDragMode();
        if (!CanFloat())
            return TRUE;
        FloatControlBar(m_rectRecentFloat, 2, TRUE);
        return FALSE;
    case WM_CANCELMODE:
        lResult = CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
        EndDrag();
        return TRUE;
    case WM_CHAR:
        if (wParam == VK_ESCAPE)
            EndDrag();
        return FALSE;
    case WM_CONTEXTMENU:
    {
        if (CQVTPPopupMenu::GetActiveMenu() != NULL || CQVTPToolBar::IsCustomizeMode())
            return TRUE;
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (ShowPaneMenu(pt))
            return TRUE;
        CFrameWnd* pSite = GetDockSite();
        CWnd* pTarget = pSite != NULL ? static_cast<CWnd*>(pSite) : QVTPTopFrameOf(this);
        if (pTarget != NULL)
            OnShowContextMenu(pTarget, pt);
        return TRUE;
    }
    }
    return FALSE;
}
