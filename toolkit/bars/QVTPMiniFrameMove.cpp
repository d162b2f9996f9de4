// The floating frame moved by its caption: immediate moves with the dock manager's checks,
// outline drags, smart docking markers, docking at the drop, Esc and cancel, and the modal
// drag of a toolbar torn off a popup menu.
#include "QVTPMiniFrameWnd.h"
#include "QVTPFrameImpl.h"

#include "QVTPBarsSupport.h"
#include "QVTPBaseToolBar.h"
#include "QVTPControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalUtils.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWorkspace.h"

#include <afxframe.h>

namespace
{
BOOL CtrlHeld()
{
    return CQVTPInputSource::Get().GetKeyState(VK_CONTROL) < 0;
}

// The utilities' dragging flag for one drag step: the on-monitor correction then uses the
// monitor under the cursor.
class DragStepScope
{
public:
    DragStepScope() : m_bOld(qvtpGlobalUtils.m_bUseCursorPosition) { qvtpGlobalUtils.m_bUseCursorPosition = TRUE; }
    ~DragStepScope() { qvtpGlobalUtils.m_bUseCursorPosition = m_bOld; }

private:
    BOOL m_bOld;
};

// The move hook of the toolkit frame a floating frame belongs to; -1 for other windows.
int AskMoveHook(CWnd* pSite, CQVTPMiniFrameWnd* pFrame)
{
    if (CQVTPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    if (CQVTPMDIFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    if (CQVTPOleIPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    if (CQVTPOleDocIPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    if (CQVTPMDIChildWnd* p = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    if (CQVTPOleCntrFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPOleCntrFrameWnd, pSite))
        return p->OnMoveMiniFrame(pFrame);
    return -1;
}

BOOL IsMDIFrameWithTabs(CWnd* pWnd)
{
    CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pWnd);
    return pMDI != NULL && (pMDI->AreMDITabs() || pMDI->IsMDITabbedGroup());
}
} // namespace

CQVTPSmartDockingManager* CQVTPDockManager::EnsureSmartDockingManager()
{
    if (RebuildMarkersOnNextUse)
    {
        delete m_pSDManager;
        m_pSDManager = NULL;
        RebuildMarkersOnNextUse = FALSE;
    }
    if (m_pSDManager == NULL && m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
    {
        m_pSDManager = new CQVTPSmartDockingManager;
        m_pSDManager->Create(m_pFrame);
    }
    return m_pSDManager;
}

void CQVTPDockManager::StartSmartDocking(CWnd* pDraggedWnd)
{
    CQVTPSmartDockingManager* pSD = EnsureSmartDockingManager();
    if (pSD == NULL || m_pFrame == NULL)
        return;
    // The edge markers sit at the outer dock edges: inside the toolbars' dock bars, outside
    // every docked pane (a pane dropped there docks at the frame's edge).
    CRect rectOuter = m_rectClientAreaBounds;
    if (rectOuter.IsRectEmpty())
        m_pFrame->GetClientRect(rectOuter);
    pSD->OnFramePosChanged(rectOuter);
    pSD->Start(pDraggedWnd);
}

int CQVTPMiniFrameWnd::GetDockingMode() const
{
    if (CQVTPBaseControlBar* pBar = GetControlBar())
        return pBar->GetDockingMode();
    return CQVTPDockManager::GetDockingMode();
}

void CQVTPMiniFrameWnd::SetDockingDelayTimer(UINT nMs)
{
    if (m_hWnd == NULL)
        return;
    if (m_nDockTimer != 0)
        KillTimer(m_nDockTimer);
    m_nDockTimer = SetTimer(DockCheckTimerId, nMs, NULL);
}

void CQVTPMiniFrameWnd::KillDockingDelayTimer()
{
    if (m_nDockTimer != 0 && m_hWnd != NULL)
        KillTimer(m_nDockTimer);
    m_nDockTimer = 0;
}

void CQVTPMiniFrameWnd::MoveDragFrame()
{
    m_pDragFrame->MoveDragFrame(TRUE);
}

void CQVTPMiniFrameWnd::SaveRecentRect()
{
    if (m_hWnd == NULL)
        return;
    CRect rect;
    if (IsMaximized())
        rect = m_rectRestore;
    else
        GetWindowRect(rect);
    m_rectRecentFloatingRect = rect;
    if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar()))
    {
        pBar->m_rectRecentFloat = rect;
        CPoint pt = CQVTPInputSource::Get().GetCursorPos();
        pBar->ScreenToClient(&pt);
        pBar->m_ptClientHotSpot = pt;
    }
}

void CQVTPMiniFrameWnd::BeginMove(HWND hTempWnd)
{
    if (m_bMoving || m_hWnd == NULL)
        return;
    SetCapture();
    if (m_hTempDragWnd == NULL)
        m_hTempDragWnd = hTempWnd;
    m_bMoving = TRUE;
    SetDragMode(TRUE);
    if (m_pDragFrame->m_pDraggedWnd != this)
        m_pDragFrame->StartDrag(this);
    m_pDragFrame->ResetState();
    m_pDragFrame->m_pDraggedWnd = this;
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    m_pDragFrame->m_ptLast = m_ptDragStart = m_ptStepSeen = pt;
    // A drag of a button the user holds: its release may be taken by another window (a
    // tear-off hands the drag over while the release is on its way), so the frame also
    // watches the button itself.
    if (!IsPrimaryButtonReleased())
        m_nReleaseTimer = SetTimer(ReleaseCheckTimerId, ReleaseCheckPeriod, NULL);
    const int nMode = GetDockingMode();
    if ((nMode & ModeImmediate) && !(nMode & ModeSmart))
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
    if (CQVTPDockManager* pManager = GetDockManager())
        pManager->SortMiniFramesByZOrder();
}

void CQVTPMiniFrameWnd::EndMoveWhenHeldButtonIsUp()
{
    if (m_bMoving && m_nReleaseTimer == 0 && m_hWnd != NULL)
        m_nReleaseTimer = SetTimer(ReleaseCheckTimerId, ReleaseCheckPeriod, NULL);
}

void CQVTPMiniFrameWnd::SetDragMode(BOOL bOn)
{
    CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar());
    if (pBar != NULL)
        pBar->SetDragMode(bOn);
    if (bOn)
        return;
    if (m_nReleaseTimer != 0 && m_hWnd != NULL)
        KillTimer(m_nReleaseTimer);
    m_nReleaseTimer = 0;
    if (m_hTempDragWnd != NULL && ::IsWindow(m_hTempDragWnd))
        ::DestroyWindow(m_hTempDragWnd);
    m_hTempDragWnd = NULL;
    if (pBar != NULL && pBar->m_hLeftBehindFrame != NULL)
    {
        const HWND hLeft = pBar->m_hLeftBehindFrame;
        pBar->m_hLeftBehindFrame = NULL;
        if (hLeft != m_hWnd && ::IsWindow(hLeft))
            ::DestroyWindow(hLeft);
    }
}

BOOL CQVTPMiniFrameWnd::CanDockByDrag()
{
    if (CtrlHeld())
        return FALSE;
    CQVTPDockManager* pManager = GetDockManager();
    if (pManager == NULL)
        return TRUE;
    CRect rect;
    BOOL bTab = FALSE;
    CQVTPBaseControlBar* pTarget = NULL;
    pManager->CalcFrameDockRect(this, CQVTPInputSource::Get().GetCursorPos(), rect, bTab, pTarget);
    return !rect.IsRectEmpty() || pTarget != NULL;
}

BOOL CQVTPMiniFrameWnd::CanBeDockedInto(CQVTPBaseControlBar* pTarget)
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    return pTarget != NULL && pBar != NULL && pTarget->CanAcceptBar(pBar);
}

BOOL CQVTPMiniFrameWnd::AllowMove()
{
    CWnd* pSite = m_hDockSite != NULL ? CWnd::FromHandlePermanent(m_hDockSite) : NULL;
    // No site, or a window that is no toolkit frame: no move.
    return AskMoveHook(pSite, this) > 0;
}

BOOL CQVTPMiniFrameWnd::CanClose()
{
    // The top-level frame's close hook decides; other frames allow.
    CFrameWnd* pTop = QVTPTopFrameOf(this);
    if (CQVTPMDIFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pTop))
        return p->OnCloseMiniFrame(this);
    if (CQVTPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pTop))
        return p->OnCloseMiniFrame(this);
    if (CQVTPOleIPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pTop))
        return p->OnCloseMiniFrame(this);
    if (CQVTPOleDocIPFrameWnd* p = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pTop))
        return p->OnCloseMiniFrame(this);
    return TRUE;
}

void CQVTPMiniFrameWnd::MoveFrameBy(int /*nIgnored*/, int dx, int dy)
{
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(dx, dy);
    MoveWindow(rect, TRUE);
}

CQVTPBaseControlBar* CQVTPMiniFrameWnd::DockHostedPane(BOOL& bDocked)
{
    bDocked = FALSE;
    CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, GetControlBar());
    if (pPane == NULL || !CanDockByDrag())
        return NULL;
    if (!pPane->IsWindowVisible() && (pPane->GetDockingMode() & ModeStandard))
        pPane->ShowWindow(SW_SHOWNA);
    // A reported docking method means the pane docked.
    int nMethod = 0;
    CQVTPBaseControlBar* pTarget = pPane->GetDockTarget(nMethod);
    bDocked = nMethod != 0;
    return DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTarget);
}

CQVTPBaseControlBar* CQVTPMiniFrameWnd::DockOnDrop(BOOL& bDocked)
{
    bDocked = FALSE;
    CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar());
    const int nMode = GetDockingMode();
    CQVTPDockManager* pManager = GetDockManager();
    if (pManager == NULL)
        return NULL;
    CQVTPSmartDockingManager* pSD = pManager->GetSmartDockingManager();
    const BOOL bSmartShown = pSD != NULL && pSD->IsShown();

    if ((nMode & ModeImmediate) && !bSmartShown)
    {
        if (m_nPendingDockMethod == 1 && pBar != NULL)
            bDocked = pBar->DockToTarget(m_pPendingDockTarget);
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
        CQVTPDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pPendingDockTarget);
        if (m_nPendingDockMethod == 2 && pPane != NULL && pTargetPane != NULL)
        {
            // The pane becomes a tab of the target; the frame is left empty.
            bDocked = TRUE;
            if (pSD != NULL)
                pSD->Stop();
            return pPane->AttachToTabWnd(pTargetPane, 1, TRUE);
        }
        if (pSD != NULL)
            pSD->Stop();
        m_nPendingDockMethod = 0;
        m_pPendingDockTarget = NULL;
        return pBar;
    }
    if (nMode & (ModeStandard | ModeSmart))
    {
        const CRect rectSaved = m_pDragFrame->m_rectDrag;
        if (DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar) != NULL)
            m_pDragFrame->EraseDragFrame(TRUE);
        const BOOL bSuspended = CQVTPDockManager::LayoutSuspended;
        CQVTPDockManager::LayoutSuspended = TRUE;
        // Docking may empty the frame, which then frees itself: only saved values after it.
        const HWND hSelf = m_hWnd;
        CFrameWnd* pOwnerFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
        CQVTPBaseControlBar* pResult = DockHostedPane(bDocked);
        CQVTPDockManager::LayoutSuspended = bSuspended;
        if (pSD != NULL)
            pSD->Stop();
        if (pOwnerFrame != NULL && ::IsWindow(pOwnerFrame->GetSafeHwnd()))
            pOwnerFrame->RecalcLayout();
        pManager->RecalcLayout();
        if (!::IsWindow(hSelf) || CWnd::FromHandlePermanent(hSelf) != this)
            return pResult;
        if (!rectSaved.IsRectEmpty() && !bDocked && (pResult == NULL || pResult->GetParentMiniFrame() == this) &&
            m_hWnd != NULL)
        {
            // Nothing docked: the frame goes where the outline was.
            SetWindowPos(NULL, rectSaved.left, rectSaved.top, rectSaved.Width(), rectSaved.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            if (!IsWindowVisible() && m_hEmbeddedBar != NULL)
                ShowWindow(SW_SHOWNA);
        }
        return pResult;
    }
    return NULL;
}

int CQVTPMiniFrameWnd::DockBarsByMethod(int nMethod, CQVTPBaseControlBar* pTarget, BOOL /*bRecalc*/)
{
    if (nMethod == 0)
        return 1;
    if (nMethod == 2 && (pTarget == NULL || !pTarget->IsDockablePane()))
        return 1;
    if (pTarget != NULL && pTarget->GetParentMiniFrame() != NULL)
        return 1;
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar != NULL && (pTarget == NULL || !pTarget->CanAcceptBar(pBar)))
        return 0;
    const BOOL bWasMoving = m_bMoving;
    if (m_bMoving)
    {
        EndMoveCapture();
        SetDragMode(FALSE);
    }
    m_nPendingDockMethod = nMethod;
    m_pPendingDockTarget = pTarget;
    BOOL bDocked = FALSE;
    CQVTPBaseControlBar* pResult = DockOnDrop(bDocked);
    if (pResult != NULL)
    {
        pResult->RecalcFrameLayout(FALSE);
        // The user keeps dragging the bar, now docked.
        if (bWasMoving && bDocked)
            if (CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pResult))
                pControlBar->EnterDragMode(FALSE);
    }
    return 0;
}

void CQVTPMiniFrameWnd::HandMoveToDockedBar(CQVTPControlBar* pBar)
{
    const BOOL bWasMoving = m_bMoving;
    if (m_bMoving)
    {
        EndMoveCapture();
        SetDragMode(FALSE);
    }
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // The frame no longer hosts the bar: its drag flag is cleared here.
    pBar->SetDragMode(FALSE);
    pBar->RecalcFrameLayout(FALSE);
    if (bWasMoving)
        pBar->EnterDragMode(FALSE);
}

void CQVTPMiniFrameWnd::DockToRecentPos()
{
    RestoreFromMaximized();
    CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar());
    if (pBar == NULL || (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return;
    SaveRecentRect();
    if (pBar->Dock(pBar, NULL, 2))
        if (CQVTPDockManager* pManager = GetDockManager())
            pManager->RecalcLayout();
}

void CQVTPMiniFrameWnd::ConvertToTabbedDocument()
{
    if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, GetSingleVisibleBar()))
        pPane->ConvertToTabbedDocument(FALSE);
    PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
}

void CQVTPMiniFrameWnd::MoveWindowStep(CPoint pt)
{
    if (!AllowMove() || m_hWnd == NULL)
        return;
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(pt - m_pDragFrame->m_ptLast);
    SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    GetWindowRect(m_pDragFrame->m_rectDrag);
    m_pDragFrame->m_ptLast = pt;
}

void CQVTPMiniFrameWnd::TrackSmartDocking(CPoint pt, BOOL& bPreview)
{
    bPreview = FALSE;
    CQVTPDockManager* pManager = GetDockManager();
    CQVTPSmartDockingManager* pSD = pManager != NULL ? pManager->GetSmartDockingManager() : NULL;
    CQVTPBaseControlBar* pBar = GetSingleVisibleBar();
    if (pSD == NULL || pBar == NULL)
        return;
    const DWORD dwEnabled = pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY;
    const BOOL bMayShare = (pBar->GetBarStyle() & 0x40) != 0 || pBar->IsInMultiMiniFrame();

    // Over the caption of another floating frame of one pane that takes this frame: a tab.
    if (CQVTPMiniFrameWnd* pOtherFrame = pManager->MiniFrameFromPoint(pt, this))
    {
        CQVTPDockingControlBar* pOtherPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pOtherFrame->GetSingleVisibleBar());
        if (pOtherPane != NULL && pOtherPane->IsDockablePane() && IsDockablePaneInside() &&
            pOtherPane->CanAcceptMiniFrame(this) && bMayShare &&
            (pOtherPane->GetEnabledAlignment() & CBRS_ALIGN_ANY) == dwEnabled)
        {
            CRect rectCaption, rectOther;
            pOtherFrame->CalcCaptionRect(rectCaption);
            pOtherFrame->GetWindowRect(rectOther);
            rectCaption.OffsetRect(rectOther.TopLeft());
            if (rectCaption.PtInRect(pt))
            {
                pSD->ShowCentralGroup(FALSE);
                m_pDragFrame->ShowDockPreview(pOtherPane);
                bPreview = TRUE;
                return;
            }
        }
    }

    // A pane under the cursor (a docked one, or one floating alone) may show where it would go.
    CQVTPBaseControlBar* pTarget =
        pManager->ControlBarFromPoint(pt, qvtpDockSensitivity, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar), TRUE, pBar);
    if (pTarget != NULL)
    {
        CQVTPMiniFrameWnd* pTargetFrame = pTarget->GetParentMiniFrame();
        const BOOL bSameAlignment = (pTarget->GetEnabledAlignment() & CBRS_ALIGN_ANY) == dwEnabled;
        const BOOL bTabEligible = (pTargetFrame == NULL || bMayShare) && bSameAlignment && pTarget->IsDockablePane() &&
                                  pBar->IsDockablePane() && pTarget->CanAcceptBar(pBar);
        CRect rectTarget;
        pTarget->GetWindowRect(rectTarget);
        if (bTabEligible && rectTarget.PtInRect(pt) && pt.y < rectTarget.top + pTarget->GetCaptionHeight())
        {
            pSD->ShowCentralGroup(FALSE);
            m_pDragFrame->ShowDockPreview(pTarget);
            bPreview = TRUE;
            return;
        }
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTarget);
        const BOOL bDockedBeside = (pTarget->GetCurrentAlignment() & dwEnabled) != 0 && pPane != NULL &&
                                   pPane->GetDefaultSlider() != NULL;
        const BOOL bFloatingAlike = pTargetFrame != NULL && bSameAlignment;
        if ((pTargetFrame == NULL || !pTarget->IsInMultiMiniFrame() || bMayShare) && pTarget->CanAcceptBar(pBar) &&
            (bDockedBeside || bFloatingAlike))
        {
            pSD->ShowCentralGroup(TRUE, CQVTPSmartDockingManager::AllAlignments);
            const BOOL bTab = IsDockablePaneInside() && pTarget->IsDockablePane() && bSameAlignment;
            pSD->MoveCentralGroup(rectTarget, bTab ? 1 : 0, dwEnabled);
            return;
        }
    }

    // Over the part of the frame no docked bar covers.
    CRect rectInner = pManager->m_rectDockBarBounds;
    if (CWnd* pSite = CWnd::FromHandlePermanent(m_hDockSite))
        pSite->ClientToScreen(rectInner);
    if (!rectInner.IsRectEmpty() && rectInner.PtInRect(pt))
    {
        CWnd* pSite = CWnd::FromHandlePermanent(m_hDockSite);
        const BOOL bTab = IsMDIFrameWithTabs(pSite) && pBar->QueryDockSiteMDIFrame();
        pSD->ShowCentralGroup(TRUE, dwEnabled);
        pSD->MoveCentralGroup(rectInner, bTab ? 1 : 0, dwEnabled);
        return;
    }
    const int nMarker = pSD->GetHighlightedMarker();
    if (nMarker < 0 || nMarker > 3)
        pSD->ShowCentralGroup(FALSE);
}

void CQVTPMiniFrameWnd::OnMoveMouseMove()
{
    if (m_bSkipNextMouseMove)
    {
        m_bSkipNextMouseMove = FALSE;
        return;
    }
    CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    m_ptStepSeen = pt;
    const BOOL bMovedNow = pt != m_ptDragStart;
    if (IsMaximized())
    {
        if (!bMovedNow)
            return;
        // The frame comes back to its own size under the cursor first.
        const CRect rectRestore = m_rectRestore;
        RestoreFromMaximized();
        pt = CPoint(rectRestore.CenterPoint().x, rectRestore.top + m_nCaptionHeight / 2);
        ::SetCursorPos(pt.x, pt.y);
        m_pDragFrame->m_ptLast = m_ptDragStart = m_ptStepSeen = pt;
        return;
    }
    const int nMode = GetDockingMode();
    CQVTPDockManager* pManager = GetDockManager();
    if (!m_bMoved)
    {
        if (!bMovedNow)
            return;
        m_bMoved = TRUE;
        CQVTPBaseControlBar* pBar = GetSingleVisibleBar();
        if ((nMode & ModeSmart) && pManager != NULL && pBar != NULL && pBar->IsDockablePane() &&
            (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0)
            pManager->StartSmartDocking(this);
    }
    DragStepScope scope;
    CQVTPSmartDockingManager* pSD = pManager != NULL ? pManager->GetSmartDockingManager() : NULL;
    if ((nMode & ModeSmart) && pSD != NULL)
        pSD->OnMouseMove(pt);
    if ((nMode & ModeStandard) && !(nMode & ModeImmediate))
    {
        m_pDragFrame->MoveDragFrame(FALSE);
        return;
    }
    if (!(nMode & ModeImmediate))
        return;

    const BOOL bSmartActive = (nMode & ModeSmart) && pSD != NULL && pSD->IsShown();
    const int nMarker = bSmartActive ? pSD->GetHighlightedMarker() : -1;
    const BOOL bCtrl = CtrlHeld();
    BOOL bPreview = FALSE;
    if (bSmartActive && bCtrl)
        pSD->ShowCentralGroup(FALSE);
    else if (bSmartActive)
        TrackSmartDocking(pt, bPreview);

    if (bSmartActive && nMarker != -1 && !bCtrl)
    {
        // The outline shows the dock place; the window stays.
        const CPoint ptStart = m_pDragFrame->m_ptLast;
        m_pDragFrame->MoveDragFrame(FALSE);
        m_pDragFrame->m_ptLast = ptStart;
    }
    else if (bSmartActive && !bPreview)
    {
        m_pDragFrame->RemoveTabPreview();
        pSD->HideHighlight();
        MoveWindowStep(pt);
    }
    else if (!bSmartActive && !bPreview)
        MoveWindowStep(pt);
    if (!(nMode & ModeSmart))
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
}

BOOL CQVTPMiniFrameWnd::OnMoveButtonUp()
{
    EndMoveCapture();
    SetDragMode(FALSE);

    CQVTPDockManager* pManager = GetDockManager();
    CQVTPSmartDockingManager* pSD = pManager != NULL ? pManager->GetSmartDockingManager() : NULL;
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    CWnd* pSite = m_hDockSite != NULL ? CWnd::FromHandlePermanent(m_hDockSite) : NULL;
    if (!CtrlHeld() && pSD != NULL && pSD->IsShown() && pSD->GetHighlightedMarker() == 8 && IsMDIFrameWithTabs(pSite) &&
        pManager->MiniFrameFromPoint(pt, this) == NULL &&
        pManager->ControlBarFromPoint(pt, qvtpDockSensitivity, TRUE, RUNTIME_CLASS(CQVTPDockingControlBar)) == NULL &&
        DYNAMIC_DOWNCAST(CQVTPDockingControlBar, GetSingleVisibleBar()) != NULL)
    {
        // Dropped on the central tab marker of a tabbed MDI frame: a tabbed document.
        ConvertToTabbedDocument();
        m_pDragFrame->ResetState();
        pSD->Stop();
        return FALSE;
    }
    BOOL bDocked = FALSE;
    CQVTPBaseControlBar* pResult = DockOnDrop(bDocked);
    if (pResult != NULL && !bDocked)
        return FALSE;
    if (bDocked)
    {
        qvtpGlobalUtils.RelayoutDockHost(pManager);
        // The frame shows the layout the dock made at once, every bar it moved repainted
        // (not what the drag left on the screen).
        CFrameWnd* pFrame = pManager != NULL ? pManager->GetFrame() : NULL;
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
        {
            pFrame->RecalcLayout();
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        return FALSE;
    }
    m_pDragFrame->ResetState();
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return FALSE;
    // The press on the caption left the activation to now (WM_MOUSEACTIVATE).
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)) && ::GetActiveWindow() != m_hWnd &&
        IsWindowVisible())
    {
        SetActiveWindow();
        // The frame shows itself active now, while no drag runs: a display that remakes the
        // window of a frame once it is active (Wine makes it a managed one) takes the keyboard
        // focus from it and cancels what the mouse does then; at the next press on the caption
        // that would be the drag the press begins.
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    return TRUE;
}

void CQVTPMiniFrameWnd::CancelMove()
{
    StopCaptionButtonsTracking();
    if (!m_bMoving)
        return;
    const int nMode = GetDockingMode();
    CQVTPDockManager* pManager = GetDockManager();
    CQVTPSmartDockingManager* pSD = pManager != NULL ? pManager->GetSmartDockingManager() : NULL;
    if ((nMode & ModeStandard) && !(nMode & ModeImmediate))
    {
        m_pDragFrame->EraseDragFrame(TRUE);
        CQVTPBaseControlBar* pBar = GetControlBar();
        if (!IsWindowVisible() && pBar != NULL && pBar->GetParent() == this)
        {
            if (!pBar->Dock(pBar, NULL, 2))
                return;
            pBar->ShowControlBar(TRUE, FALSE, TRUE);
        }
    }
    else if ((nMode & ModeSmart) && pSD != NULL && pSD->IsShown())
    {
        m_pDragFrame->RemoveTabPreview();
        pSD->Stop();
    }
    EndMoveCapture();
    SetDragMode(FALSE);
}

void CQVTPMiniFrameWnd::EndMoveCapture()
{
    // The move is over before the mouse goes: letting it go is no lost capture.
    m_bMoving = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

BOOL CQVTPMiniFrameWnd::IsPrimaryButtonReleased()
{
    // The device's button: the thread's own key state waits for the release message.
    const int vkPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if (::GetAsyncKeyState(vkPrimary) < 0)
        return FALSE;
    MSG msg;
    return !::PeekMessage(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD);
}

BOOL CQVTPMiniFrameWnd::EndMoveIfReleased()
{
    if (!m_bMoving || m_nReleaseTimer == 0 || m_nPressedButton != 0 || !IsPrimaryButtonReleased())
        return FALSE;
    // The release went elsewhere: the drop is where the drag was last seen, as if the
    // release had come here.
    DropAt(m_ptStepSeen);
    return TRUE;
}

BOOL CQVTPMiniFrameWnd::DropAt(CPoint ptUp)
{
    CursorAtScope release(ptUp);
    // The last step, even to where the frame already is: an earlier step may have lit a marker
    // or kept the frame still for a preview that no longer holds here.
    OnMoveMouseMove();
    return OnMoveButtonUp();
}

BOOL CQVTPMiniFrameWnd::OnMoveMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    lResult = 0;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    {
        if (CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu())
            pMenu->SendMessage(WM_CLOSE);
        m_bMoved = FALSE;
        if (m_nHotButton != 0)
            return FALSE; // a caption button is pressed
        // The grip and the start of the drag are where the button went down.
        CPoint ptDown = CQVTPInputSource::Get().GetCursorPos();
        QueuedMousePoint(*this, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), ptDown);
        CursorAtScope pressed(ptDown);
        SaveRecentRect();
        CQVTPBaseControlBar* pBar = GetControlBar();
        if (CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar))
            pControlBar->m_bClickForwarded = TRUE;
        if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)))
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        BeginMove(NULL);
        // The drag is measured from where the button went down, not from where the cursor
        // is by the time the press is handled.
        if (m_bMoving)
        {
            CPoint ptPress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&ptPress);
            m_pDragFrame->m_ptLast = m_ptDragStart = m_ptStepSeen = ptPress;
        }
        return TRUE;
    }
    case WM_MOUSEMOVE:
    {
        if (!m_bMoving)
            return FALSE;
        // Each step goes where the user moved to then, though the pointer may be far on by now.
        CPoint ptMoved = CQVTPInputSource::Get().GetCursorPos();
        const BOOL bQueued = QueuedMousePoint(*this, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), ptMoved);
        CursorAtScope moved(ptMoved);
        // A move from the queue tells whether the button was down when it came: if so, its
        // release is still to come, however long ago the device's button went up.
        if ((bQueued && (wParam & MK_LBUTTON) != 0) || !EndMoveIfReleased())
            OnMoveMouseMove();
        return TRUE;
    }
    case WM_LBUTTONUP:
    {
        if (!m_bMoving || m_nPressedButton != 0)
            return FALSE;
        // A drag of a button the user holds ends where the button went up: the release's own
        // point is its last step and its drop. (A drag driven by sent messages reads the
        // cursor source alone.)
        const CPoint ptClient(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CPoint ptUp = ptClient;
        ClientToScreen(&ptUp);
        CPoint ptQueued;
        if (QueuedMousePoint(*this, ptClient, ptQueued) || m_nReleaseTimer != 0)
            return !DropAt(ptUp);
        // Default handling only when nothing took the drop.
        return !OnMoveButtonUp();
    }
    case WM_LBUTTONDBLCLK:
    {
        CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&ptScreen);
        OnCaptionDblClk(ptScreen, TRUE);
        return FALSE;
    }
    case WM_CANCELMODE:
        CancelMove();
        return FALSE;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a popup, a dialog, another program): the user did
        // not let go over a dock place, so the move is cancelled, not dropped.
        if (m_bMoving && reinterpret_cast<HWND>(lParam) != m_hWnd)
            CancelMove();
        return FALSE;
    case WM_CHAR:
        if (wParam != VK_ESCAPE || !m_bMoving)
            return FALSE;
        if ((GetDockingMode() & ModeStandard) && !(GetDockingMode() & ModeImmediate))
        {
            CancelMove();
            return FALSE;
        }
        // Without the capture the drag is over.
        EndMoveCapture();
        SetDragMode(FALSE);
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar()))
            if ((pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0)
            {
                m_rectRecentFloatingRect = pBar->m_rectRecentFloat;
                if (!pBar->Dock(pBar, NULL, 2))
                    return TRUE;
            }
        return FALSE;
    case WM_MOUSEACTIVATE:
    {
        CQVTPBaseControlBar* pBar = GetControlBar();
        const LRESULT nHit = HitTest(CQVTPInputSource::Get().GetCursorPos(), TRUE);
        // A press on the caption does not activate the frame: activating it moves the
        // keyboard focus between top-level windows, which may cancel the capture the drag is
        // about to take. The frame activates when the button comes up (OnMoveButtonUp).
        if (pBar != NULL && ((pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)) && nHit != HTCLIENT) ||
                             (nHit == HTCAPTION && m_nHotButton == 0)))
        {
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            lResult = MA_NOACTIVATE;
            return TRUE;
        }
        return FALSE;
    }
    case WM_TIMER:
        if (wParam == ReleaseCheckTimerId)
        {
            if (!m_bMoving && m_nReleaseTimer != 0)
            {
                KillTimer(m_nReleaseTimer);
                m_nReleaseTimer = 0;
            }
            EndMoveIfReleased();
            return TRUE;
        }
        if (wParam != DockCheckTimerId)
            return FALSE;
        if (CQVTPDockManager* pManager = GetDockManager())
            pManager->TrackMiniFrameDocking(this);
        return TRUE;
    }
    return FALSE;
}

BOOL CQVTPMiniFrameWnd::TrackTornOffToolbar(CQVTPPopupMenu* pMenu)
{
    const HWND hMenu = pMenu != NULL ? pMenu->GetSafeHwnd() : NULL;
    if (hMenu != NULL)
    {
        pMenu->ShowWindow(SW_HIDE);
        if (CQVTPToolbarMenuButton* pButton = pMenu->GetParentButton())
            if (CWnd* pParentBar = pButton->GetParentWnd())
                if (pParentBar->GetSafeHwnd() != NULL)
                {
                    CRect rect = pButton->Rect();
                    rect.InflateRect(4, 4);
                    pParentBar->InvalidateRect(rect);
                    pParentBar->UpdateWindow();
                }
    }
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL)
        return FALSE;
    MSG msg;
    while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);
    if (::GetCapture() != NULL)
        return FALSE;

    pBar->SetCapture();
    CRect rectFrame;
    GetWindowRect(rectFrame);
    const CPoint ptCursor(rectFrame.CenterPoint().x, rectFrame.top + 5);
    ::SetCursorPos(ptCursor.x, ptCursor.y);
    const CSize sizeOffset = ptCursor - rectFrame.TopLeft();

    BOOL bSuccess = FALSE;
    BOOL bDone = FALSE;
    const HWND hBar = pBar->GetSafeHwnd();
    while (!bDone && ::GetCapture() == hBar)
    {
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message)
        {
        case WM_MOUSEMOVE:
        {
            const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
            SetWindowPos(NULL, pt.x - sizeOffset.cx, pt.y - sizeOffset.cy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case WM_LBUTTONUP:
            bSuccess = bDone = TRUE;
            break;
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            bDone = msg.wParam == VK_ESCAPE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    if (::GetCapture() == hBar)
        ::ReleaseCapture();

    if (hMenu != NULL && ::IsWindow(hMenu))
    {
        if (bSuccess)
        {
            ::SendMessage(hMenu, WM_CLOSE, 0, 0);
            if (CFrameWnd* pTop = QVTPTopFrameOf(this))
                pTop->SetFocus();
        }
        else
            ::ShowWindow(hMenu, SW_SHOWNOACTIVATE);
    }
    if (!bSuccess && ::IsWindow(hBar))
    {
        // The bar leaves every list that knows it before it goes, and goes once: the
        // popup menu made it on the heap and nobody else frees it.
        if (CQVTPFrameImpl* pImpl = CQVTPFrameImpl::FromFrame(QVTPTopFrameOf(this)))
            if (CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar))
                pImpl->RemoveTearOffBar(pToolBar);
        pBar->RemoveFromDockManager(pBar, FALSE, FALSE, FALSE, NULL);
        RegisterFloatingBar(pBar, FALSE);
        pBar->DestroyWindow();
        delete pBar;
    }
    return bSuccess;
}
