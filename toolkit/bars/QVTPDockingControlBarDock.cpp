// Docking pane: docking at a frame edge through a new default slider, next to another pane,
// back at the remembered place, and leaving the slider again.
#include "QVTPDockingControlBar.h"

#include "QVTPBarContainerManager.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"

namespace
{
const UINT kNoZ = SWP_NOZORDER | SWP_NOACTIVATE;
const int kDockingSensitivity = 15;
// The smart bit of the docking mode: markers show the places, the tolerance is not used.
const int kDockingModeSmart = 0x80;
} // namespace

void CQVTPDockingControlBar::SetDefaultSlider(HWND hSlider)
{
    // Setting the same slider again must do nothing; otherwise the code below would remove the
    // pane from the slider it is meant to stay in.
    if (hSlider == m_hDefaultSlider)
        return;
    CQVTPSlider* pOld = GetDefaultSlider();
    // The handle is replaced before the removal, so the pane no longer refers to the old slider
    // while that one may be destroying itself.
    m_hDefaultSlider = hSlider;
    // The old slider's tree forgets the pane (it may destroy itself when emptied).
    if (pOld != NULL)
        pOld->RemoveControlBar(this);
}

CQVTPSlider* CQVTPDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite)
{
    if (pDockSite == NULL || pDockSite->GetSafeHwnd() == NULL)
        return NULL;
    CQVTPSlider* pSlider = new CQVTPSlider(TRUE, pDockSite);
    // A pane at the left or right edge is resized sideways and gets a vertical slider; other
    // alignments get a horizontal one.
    const DWORD dwOrient = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? CQVTPSlider::StyleVertical
                                                                                     : CQVTPSlider::StyleHorizontal;
    const int w = CQVTPSlider::DefaultWidth;
    if (!pSlider->CreateEx(0, WS_VISIBLE | dwOrient, CRect(0, 0, w, w), pDockSite, static_cast<UINT>(-1)))
    {
        // No window was made: the object is still the creator's.
        delete pSlider;
        return NULL;
    }
    pSlider->SetAlignment(dwAlignment);
    return pSlider;
}

void CQVTPDockingControlBar::AdjustRectToContainer(CQVTPSlider* pSlider)
{
    if (pSlider == NULL || m_hWnd == NULL)
        return;
    CRect rectContainer;
    pSlider->GetContainerRect(rectContainer);
    if (rectContainer.IsRectEmpty())
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectBoth;
    // The union equals the container exactly when the window already lies inside it, and then
    // nothing moves. With a container of (0,0,200,300), a window reaching to x = 250 widens the
    // union, and the pane is set to the full container.
    rectBoth.UnionRect(rectContainer, rectWindow);
    if (rectBoth == rectContainer)
        return;
    CWnd* pSite = GetDockSite();
    if (pSite != NULL)
        pSite->ScreenToClient(rectContainer);
    SetWindowPos(NULL, rectContainer.left, rectContainer.top, rectContainer.Width(), rectContainer.Height(), kNoZ);
}

void CQVTPDockingControlBar::StoreRecentDockSiteInfo()
{
    // A tab remembers its tabbed pane; any other place replaces that memory.
    if (IsTabbed())
    {
        UpdateTabbedParent();
        return;
    }
    // Forgotten here so that a later return to the remembered place doesn't lead into a tabbed
    // pane the pane has since left.
    m_hRecentTabbedPane = NULL;
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        // Only the floating place is recorded here: the docked rectangle stays the one the
        // pane had docked, so that docking back restores that size, not the frame's.
        // A multi-pane frame remembers the container the pane sits in.
        pMiniFrame->StoreRecentContainer(this);
        return;
    }
    CQVTPSlider* pSlider = GetDefaultSlider();
    // An auto-hide slider is not a docked place, so the earlier record stays as it was.
    if (pSlider != NULL && pSlider->IsAutoHideMode())
        return;
    if (pSlider != NULL && pSlider->GetContainerManager() != NULL)
        pSlider->GetContainerManager()->StoreRecentDockInfo(this);
    // Stored as a handle, not a pointer, so DockToPane can test later whether the slider still
    // exists.
    m_hRecentDefaultSlider = pSlider != NULL ? pSlider->GetSafeHwnd() : NULL;
    if (pSlider != NULL)
        m_dwRecentAlignment = pSlider->GetCurrentAlignment();
    m_rectRecentDocked = GetClientPlace();
    m_rectRecentContainerDocked = m_rectRecentDocked;
}

BOOL CQVTPDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD /*dwDockFlags*/,
                                               CQVTPBaseControlBar* /*pRelativeBar*/, int /*nRelativeIndex*/,
                                               BOOL bOuterEdge)
{
    if (m_hWnd == NULL)
        return FALSE;
    CFrameWnd* pSite = GetDockSite();
    CWnd* pOwner = QVTPFindOwnerFrame(this);
    if (pSite == NULL || pOwner == NULL)
        return FALSE;

    // From here on, the failure exit as well as the normal one must unlock again, or painting
    // would stay blocked.
    LockWindowUpdate();
    if (GetParent() != pOwner)
        ChangeParent(pOwner, 0);
    // The old slider is left before the new one is stored in m_hDefaultSlider; the handle is
    // needed to find the old one.
    if (GetDefaultSlider() != NULL)
        UndockControlBar(FALSE);

    CQVTPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite);
    if (pSlider == NULL)
    {
        // DockToPane may have hidden the pane before coming here, so a failed docking must show it
        // again.
        ShowWindow(SW_SHOW);
        UnlockWindowUpdate();
        return FALSE;
    }
    m_hDefaultSlider = pSlider->GetSafeHwnd();

    CRect rect;
    GetWindowRect(rect);
    pSite->ScreenToClient(rect);
    const CRect rectBefore = rect;
    CSize sizeMin;
    GetMinSize(sizeMin);
    // The pane is grown to its minimum size before it is fitted to the client area: 80 by 30 with
    // a minimum of 100 by 50 becomes 100 by 50. The window is resized only if the rectangle really
    // changed.
    if (rect.Width() < sizeMin.cx)
        rect.right = rect.left + sizeMin.cx;
    if (rect.Height() < sizeMin.cy)
        rect.bottom = rect.top + sizeMin.cy;
    if (CQVTPDockManager* pManager = GetDockManager())
        pManager->AdjustRectToClientArea(rect, dwAlignment);
    if (rect != rectBefore)
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | kNoZ);

    pSlider->AddControlBar(this);
    if (!bOuterEdge)
    {
        RegisterWithDockManager(this);
        RegisterWithDockManager(pSlider);
    }
    else if (CQVTPDockManager* pManager = GetDockManager())
    {
        // At the outer edge: before the bars docked there already, not after them.
        pManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
        pManager->AddControlBar(this, FALSE, FALSE, TRUE);
    }

    SetAlignment(dwAlignment);
    // The slider and the remembered alignment take what the pane reports after SetAlignment, so
    // the three agree.
    pSlider->SetAlignment(GetCurrentAlignment());
    m_dwRecentAlignment = GetCurrentAlignment();
    UpdateCaption(TRUE);

    // Only the size of lpRect counts here; the layout decides the position.
    if (lpRect != NULL)
        SetWindowPos(NULL, 0, 0, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                     SWP_NOMOVE | kNoZ | SWP_FRAMECHANGED);
    // Unlocked before the layout, so that its result can be painted.
    UnlockWindowUpdate();
    RecalcFrameLayout();
    OnAfterDock(this, NULL, 0);
    return TRUE;
}

BOOL CQVTPDockingControlBar::InsertNextToPane(CQVTPDockingControlBar* pTarget, DWORD dwAlignment)
{
    if (m_hWnd == NULL || pTarget == NULL)
        return FALSE;
    // The pane joins the slider its target already has. A target without one can't take a
    // neighbour, and the pane is shown again because the caller may have hidden it.
    CQVTPSlider* pSlider = pTarget->GetDefaultSlider();
    if (pSlider == NULL)
    {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    if (GetDefaultSlider() != NULL)
        UndockControlBar(FALSE);
    CWnd* pOwner = QVTPFindOwnerFrame(this);
    if (pOwner != NULL && GetParent() != pOwner)
        ChangeParent(pOwner, 0);
    // The slider's own arrangement comes first. The pane is entered next to the target and given
    // the slider's handle only after that succeeded.
    if (!pSlider->InsertControlBar(this, pTarget, dwAlignment))
        return FALSE;
    InsertControlBar(this, pTarget, TRUE);
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    UpdateCaption(TRUE);
    // Position and size stay as they are; the call shows the pane and has the frame recalculated
    // for the new caption.
    SetWindowPos(NULL, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     SWP_SHOWWINDOW);
    RecalcFrameLayout();
    OnAfterDock(this, NULL, 0);
    return TRUE;
}

BOOL CQVTPDockingControlBar::Dock(CQVTPBaseControlBar* pTarget, LPCRECT lpRect, int nMethod)
{
    if (m_hWnd == NULL)
        return FALSE;
    // PrepareDock can refuse before anything is changed. DockToDockBar goes to DockToPane without
    // this step.
    if (!PrepareDock(pTarget, lpRect, nMethod))
        return FALSE;
    return DockToPane(pTarget, lpRect, nMethod);
}

BOOL CQVTPDockingControlBar::DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    return DockToPane(static_cast<CQVTPBaseControlBar*>(pDockBar), lpRect, nMethod);
}

BOOL CQVTPDockingControlBar::DockToPane(CQVTPBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod)
{
    if (m_hWnd == NULL)
        return FALSE;
    // The target is asked first, while the pane is still in its old place, so a refusal costs
    // nothing.
    if (pTargetBar != NULL && pTargetBar != this && !pTargetBar->CanAcceptBar(this))
        return FALSE;
    if (nMethod == 4 && lpRect == NULL)
        return FALSE;
    // A press still waiting to become a tear-off ends here, or the next mouse move could float the
    // pane that was just docked.
    m_bPrepareToFloat = 0;
    CQVTPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTargetBar);
    if (pTarget == this)
        pTarget = NULL;

    // Methods 2 and 3 return the pane to its remembered place. They try the tabbed pane first,
    // then the old slider, and finally the remembered frame edge with a new slider.
    if (nMethod == 2 || nMethod == 3)
    {
        ShowWindow(SW_HIDE);
        if (CWnd* pOwner = QVTPFindOwnerFrame(this))
            ChangeParent(pOwner, nMethod);
        SetAlignment(m_dwRecentAlignment);
        // A former tab goes back into its tabbed pane while that pane is still there.
        CQVTPDockingControlBar* pTabTarget =
            m_hRecentTabbedPane != NULL && ::IsWindow(m_hRecentTabbedPane)
                ? DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, CWnd::FromHandlePermanent(m_hRecentTabbedPane))
                : NULL;
        if (pTabTarget != NULL && pTabTarget != this)
        {
            const BOOL bTabbed = AttachToTabWnd(pTabTarget, 2, TRUE) == this;
            if (bTabbed)
                ShowControlBar(TRUE, FALSE, TRUE);
            RecalcFrameLayout();
            return bTabbed;
        }
        CQVTPSlider* pSlider = NULL;
        if (m_hRecentDefaultSlider != NULL && ::IsWindow(m_hRecentDefaultSlider))
            pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, CWnd::FromHandlePermanent(m_hRecentDefaultSlider));
        if (pSlider == NULL)
        {
            ShowWindow(SW_SHOW);
            // The caller's rectangle goes before the remembered one. An empty rectangle is passed
            // on as NULL, so DockToFrameWindow keeps the pane's present size.
            const CRect rect = lpRect != NULL ? CRect(*lpRect) : m_rectRecentDocked;
            return DockToFrameWindow(m_dwRecentAlignment, rect.IsRectEmpty() ? NULL : &rect, 0, NULL, -1, FALSE);
        }
        m_hDefaultSlider = pSlider->GetSafeHwnd();
        UpdateCaption(TRUE);
        AdjustRectToContainer(pSlider);
        InsertControlBar(this, pSlider, FALSE);
        ShowWindow(SW_SHOW);
        // The slider may place a different bar in the pane's stead. That bar then lays out its
        // frame, and the result is FALSE because this pane itself was not placed.
        CQVTPBaseControlBar* pPlaced = pSlider->AddRecentControlBar(this);
        if (pPlaced == this)
        {
            RecalcFrameLayout();
            return TRUE;
        }
        if (pPlaced != NULL)
            pPlaced->RecalcFrameLayout();
        return FALSE;
    }

    if (pTarget != NULL)
    {
        // With methods 1 and 5 the pointer decides the side of the target. Other methods pass
        // alignment 0 and leave the choice to the slider.
        if (nMethod == 1 || nMethod == 5)
        {
            CQVTPGlobalUtils utils;
            BOOL bOuter = FALSE;
            DWORD dwAlignment = 0;
            if (!utils.CalcDockAlignment(CQVTPInputSource::Get().GetCursorPos(), pTarget, kDockingSensitivity,
                                         GetDockManager(), bOuter, dwAlignment, CBRS_ALIGN_ANY))
                return FALSE;
            return InsertNextToPane(pTarget, dwAlignment);
        }
        return InsertNextToPane(pTarget, 0);
    }

    // Without a target pane these methods dock at a frame edge, provided the pointer is near one.
    if (nMethod == 1 || nMethod == 5)
    {
        DWORD dwAlignment = 0;
        BOOL bOuter = FALSE;
        if (IsPointNearDockEdge(CQVTPInputSource::Get().GetCursorPos(), dwAlignment, bOuter))
            return DockToFrameWindow(dwAlignment, NULL, 0, NULL, -1, bOuter);
    }
    return FALSE;
}

BOOL CQVTPDockingControlBar::HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget)
{
    pTarget = NULL;
    CQVTPDockManager* pManager = GetPaneDockManager();
    if (pManager == NULL)
        return DockStatusNone;
    return pManager->GetDockingStatus(CQVTPInputSource::Get().GetCursorPos(), nTolerance, GetEnabledAlignment(),
                                      pTarget, NULL, this);
}

CQVTPBaseControlBar* CQVTPDockingControlBar::GetDockTarget(int& nMethod)
{
    // More than a query: this method carries out the docking. nMethod becomes 1 when it worked,
    // and the returned bar doesn't tell the same story, since the branch that uses Dock gives NULL
    // even on success.
    nMethod = 0;
    const int nTolerance = (GetDockingMode() & kDockingModeSmart) != 0 ? -1 : kDockingSensitivity;
    CQVTPBaseControlBar* pTargetBar = NULL;
    const int nStatus = HitTestDockTarget(nTolerance, pTargetBar);
    CQVTPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTargetBar);
    // A held Ctrl key prevents docking; GetKeyState is negative while the key is down.
    if (pTarget == this || CQVTPInputSource::Get().GetKeyState(VK_CONTROL) < 0)
        return NULL;

    if (nStatus == DockStatusBeside)
    {
        CQVTPMultiMiniFrameWnd* pMulti =
            pTarget != NULL ? DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, pTarget->GetParentMiniFrame()) : NULL;
        if (pMulti != NULL)
        {
            // Only panes that may share a floating frame join one.
            if ((GetBarStyle() & StyleFloatMulti) == 0)
                return NULL;
            // DockAtCursor reports success as 0, so the value is turned round here. The pane is
            // returned in both cases.
            nMethod = pMulti->DockAtCursor(this) == 0 ? 1 : 0;
            return this;
        }
        nMethod = Dock(pTarget, NULL, 5) ? 1 : 0;
        return NULL;
    }
    if (nStatus == DockStatusTab && pTarget != NULL && pTarget->CanAcceptBar(this) && IsDockablePane())
    {
        // The old place is left before the pane becomes a tab, so that it is not held by two
        // parents at once.
        UndockControlBar(FALSE);
        CQVTPDockingControlBar* pResult = AttachToTabWnd(pTarget, 5, TRUE);
        nMethod = pResult != NULL ? 1 : 0;
        return pResult;
    }
    return NULL;
}

void CQVTPDockingControlBar::UndockControlBar(BOOL bDelay)
{
    // A floating pane belongs to its mini frame, which does the whole removal. The slider and the
    // dock manager matter only for a docked pane.
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        pMiniFrame->RemoveControlBar(this, FALSE);
        return;
    }
    SetDefaultSlider(NULL);
    RemoveFromDockManager(this, FALSE, !bDelay, FALSE, NULL);
    // With bDelay the layout is left to the caller, which suits several changes in a row.
    if (!bDelay && !IsFloating())
        RecalcFrameLayout();
}
