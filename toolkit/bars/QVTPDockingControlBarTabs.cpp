// Docking pane: becoming a tab of another pane (making the tabbed pane when needed), taking
// another pane's place in its container, and remembering the tabbed pane it was a tab of.
#include "QVTPDockingControlBar.h"

#include "QVTPBarContainerManager.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"

// Makes one docking pane a tab of another and remembers where a tabbed pane belongs.
// AttachToTabWnd drives the work: if the target has no tabbed pane yet, CreateTabbedPane makes
// one, ReplacePane puts it in the target's slot, the target becomes its first tab, and then the
// calling pane is added. The new pane has to take the slot before the target is undocked, because
// ReplacePane finds the slot through the target. The other methods undock a pane before its parent
// changes, and record or copy the handles and rectangles of its recent place.
CQVTPDockingControlBar* CQVTPDockingControlBar::CreateTabbedPane()
{
    CRuntimeClass* pClass = m_pTabbedPaneRTC != NULL ? m_pTabbedPaneRTC : RUNTIME_CLASS(CQVTPTabbedControlBar);
    CObject* pObject = pClass->CreateObject();
    // An object of an unrelated class casts to NULL, so it ends in the same branch as a failed
    // creation; deleting a NULL pObject there does nothing.
    CQVTPBaseTabbedBar* pTabbed = pObject != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pObject) : NULL;
    if (pTabbed == NULL)
    {
        delete pObject;
        return NULL;
    }
    // It frees itself once its window exists and goes; until then it is ours.
    pTabbed->SetAutoDestroy(TRUE);
    CWnd* pParent = GetParent();
    CRect rect;
    GetWindowRect(rect);
    // GetWindowRect gives screen coordinates, but a child window is created in its parent's client
    // coordinates.
    if (pParent != NULL)
        pParent->ScreenToClient(rect);
    if (!pTabbed->CreateWithRect(_T(""), pParent, rect, TRUE, static_cast<UINT>(-1), GetStyle() | StyleFloatMulti,
                                 TabStyleTabbed, BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose))
    {
        // With auto-destroy set, destroying the window also frees the object, so a delete here
        // would free it twice. Without a window nothing else would free it.
        if (pTabbed->GetSafeHwnd() != NULL)
            pTabbed->DestroyWindow(); // its window's end frees it
        else
            delete pTabbed;
        return NULL;
    }
    pTabbed->m_rectRecentFloat = m_rectRecentFloat;
    pTabbed->m_rectRecentDocked = m_rectRecentDocked;
    pTabbed->m_rectRecentContainerDocked = m_rectRecentContainerDocked;
    return pTabbed;
}

// A floating pane is swapped by its frame, a docked one by the container manager of its slider.
// bReplaceInList matters for the docked case alone.
BOOL CQVTPDockingControlBar::ReplacePane(CQVTPDockingControlBar* pNew, int /*nMethod*/, BOOL bReplaceInList)
{
    if (pNew == NULL)
        return FALSE;
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        if (CQVTPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, pMiniFrame))
            pMulti->ReplaceControlBar(this, pNew);
        else
            pMiniFrame->AddControlBar(pNew);
        return TRUE;
    }
    CQVTPSlider* pSlider = GetDefaultSlider();
    CQVTPBarContainerManager* pManager = pSlider != NULL ? pSlider->GetContainerManager() : NULL;
    // The slider's tree must really hold this pane, or there is no slot to hand over; nothing has
    // been changed when this returns FALSE.
    if (pManager == NULL || pManager->GetBars().Find(this) == NULL)
        return FALSE;
    if (!pManager->ReplaceControlBar(this, pNew))
        return FALSE;
    pSlider->CheckContainerSize();
    // From here the new pane finds its slider through this handle, as GetDefaultSlider did for the
    // old one.
    pNew->m_hDefaultSlider = pSlider->GetSafeHwnd();
    if (bReplaceInList)
        RemoveFromDockManager(this, FALSE, FALSE, FALSE, pNew);
    return TRUE;
}

// Returns this pane when it became a tab, the tabbed pane when AddTab refused it, and NULL when
// the attempt ended before that.
CQVTPDockingControlBar* CQVTPDockingControlBar::AttachToTabWnd(CQVTPDockingControlBar* pTarget, int nMethod,
                                                               BOOL bSetActive, CQVTPDockingControlBar** ppTabbedPane)
{
    if (ppTabbedPane != NULL)
        *ppTabbedPane = NULL;
    if (pTarget == NULL || pTarget == this || m_hWnd == NULL || pTarget->GetSafeHwnd() == NULL ||
        !IsDockablePane() || !pTarget->IsDockablePane() || !pTarget->CanAcceptBar(this))
        return NULL;

    // The target may be a tabbed pane itself or a tab inside one; both cases reuse the existing
    // tabbed pane.
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pTarget);
    if (pTabbed == NULL)
        pTabbed = pTarget->GetParentTabbedBar();

    BOOL bMadeNew = FALSE;
    CRect rectTarget;
    if (pTabbed == NULL)
    {
        pTarget->StoreRecentDockSiteInfo();
        // Taken while the target still sits in its old place; the new tabbed pane is set to this
        // rectangle at the end.
        pTarget->GetWindowRect(rectTarget);
        if (CWnd* pParent = pTarget->GetParent())
            pParent->ScreenToClient(rectTarget);
        pTabbed = static_cast<CQVTPBaseTabbedBar*>(pTarget->CreateTabbedPane());
        if (pTabbed == NULL)
            return NULL;
        const BOOL bTargetFloats = pTarget->GetParentMiniFrame() != NULL;
        // The new pane enters the frame's list here, beside the target, so ReplacePane is told to
        // leave the list alone.
        pTarget->InsertControlBar(pTabbed, pTarget, TRUE);
        if (!pTarget->ReplacePane(pTabbed, nMethod, FALSE))
        {
            // One end for the new pane: its window goes and frees it (never a second delete).
            if (!bTargetFloats)
                pTarget->RemoveFromDockManager(pTabbed, FALSE, FALSE, FALSE, NULL);
            pTabbed->DestroyWindow();
            return NULL;
        }
        pTabbed->EnableDocking(pTarget->GetEnabledAlignment());
        pTabbed->SetAlignment(pTarget->GetCurrentAlignment());
        // The slot now belongs to the tabbed pane, so the target can leave the layout before it is
        // re-parented as a tab.
        pTarget->UndockControlBar(TRUE);
        pTabbed->AddTab(pTarget, TRUE, bSetActive, TRUE);
        pTarget->UpdateCaption(FALSE);
        bMadeNew = TRUE;
    }

    if (ppTabbedPane != NULL)
        *ppTabbedPane = pTabbed;
    UpdateCaption(FALSE);
    PrepareDock(pTabbed, NULL, nMethod);
    // Adding re-parents the pane into the tab window with the before and after hooks.
    const BOOL bAdded = pTabbed->AddTab(this, TRUE, bSetActive, TRUE);
    if (bAdded)
        OnAfterDock(pTabbed, NULL, nMethod);
    if (bMadeNew)
    {
        pTabbed->SetWindowPos(NULL, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
        if (bAdded)
            pTabbed->RecalcFrameLayout();
    }
    pTabbed->RecalcLayout();
    return bAdded ? this : pTabbed;
}

void CQVTPDockingControlBar::OnBeforeChangeParent(CWnd* pNewParent, BOOL bDelay)
{
    // A NULL parent ends the hook before the base class is called as well.
    if (pNewParent == NULL)
        return;
    // Into a tab window or a floating frame: out of its slider's tree (or its floating
    // frame) first.
    if ((pNewParent->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabWnd)) && !IsTabbed()) ||
        (pNewParent->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)) && GetDefaultSlider() != NULL))
        UndockControlBar(bDelay);
    CQVTPControlBar::OnBeforeChangeParent(pNewParent, bDelay);
}

void CQVTPDockingControlBar::UpdateTabbedParent()
{
    if (!IsTabbed())
        return;
    CQVTPBaseTabbedBar* pTabbed = GetParentTabbedBar();
    if (pTabbed == NULL)
        return;
    // Only a docked tabbed pane is a docked place to come back to; a floating one leaves the
    // docked place as it was and lets its frame remember the container.
    if (CQVTPMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame())
    {
        pMiniFrame->StoreRecentContainerOf(this, pTabbed);
        return;
    }
    if (CQVTPSlider* pSlider = pTabbed->GetDefaultSlider())
    {
        BOOL bLeft = FALSE;
        CQVTPBarContainerManager* pManager = pSlider->GetContainerManager();
        if (CQVTPBarContainer* pContainer = pManager != NULL ? pManager->FindContainerOfBar(pTabbed, bLeft) : NULL)
            m_recentDockInfo.StoreDockInfo(pContainer, pTabbed);
    }
    // Reached even when no slider or container was found, so the handle and side are kept although
    // no container position was stored.
    m_hRecentTabbedPane = pTabbed->GetSafeHwnd();
    m_hRecentDefaultSlider = pTabbed->GetDefaultSliderHwnd();
    m_dwRecentAlignment = pTabbed->GetCurrentAlignment();
}

void CQVTPDockingControlBar::CopyRecentPlace(const CQVTPDockingControlBar& other, BOOL bFloating)
{
    m_rectRecentFloat = other.m_rectRecentFloat;
    // For a floating pane the float rectangle is enough; the docked place stays as it was.
    if (bFloating)
        return;
    m_rectRecentDocked = other.m_rectRecentDocked;
    m_rectRecentContainerDocked = other.m_rectRecentContainerDocked;
    m_hRecentDefaultSlider = other.m_hRecentDefaultSlider;
    m_dwRecentAlignment = other.m_dwRecentAlignment;
}

void CQVTPDockingControlBar::ConvertToTabbedDocument(BOOL bActiveTabOnly)
{
    // The frame class is checked here because the cast at the end of the method relies on it.
    if (m_bAutoHideMode || !GetDockSite() || !GetDockSite()->IsKindOf(RUNTIME_CLASS(CQVTPMDIFrameWnd)))
        return;
    if (IsTabbed())
    {
        if (CQVTPBaseTabbedBar* pTabbed = GetParentTabbedBar())
            pTabbed->ConvertToTabbedDocument(bActiveTabOnly);
        return;
    }
    static_cast<CQVTPMDIFrameWnd*>(GetDockSite())->ControlBarToTabbedDocument(this);
}
