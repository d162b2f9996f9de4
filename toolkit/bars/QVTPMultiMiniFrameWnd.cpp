/*
 * Runs a floating frame that holds docking panes in a container tree of its own, and moves panes
 * or the whole tree to other frames, dock sites and tab groups. A drop enters at DockHostedPane,
 * which finds the target and passes on to DockPane for another floating frame or to
 * DockBarsByMethod for the rest. Moves can leave the frame empty, so they send or post a check
 * message, on which OnCheckEmpty prunes the tree and destroys or hides the window. As that can
 * delete the object, the docking code saves window handles first and looks the panes up again
 * afterwards.
 */
#include "QVTPMiniFrameWnd.h"

#include "QVTPBarContainer.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPBarsSupport.h"
#include "QVTPControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPWorkspace.h"

#include <afxapp.h>

IMPLEMENT_SERIAL(CQVTPMultiMiniFrameWnd, CQVTPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// The window handles of the panes: what survives the frame freeing itself on the way.
void ListPaneWindows(const CQVTPBarContainerManager& manager, CList<HWND, HWND>& lstPanes)
{
    for (POSITION pos = manager.GetBars().GetHeadPosition(); pos != NULL;)
        lstPanes.AddTail(static_cast<CWnd*>(manager.GetBars().GetNext(pos))->GetSafeHwnd());
}

// Turns a saved handle back into a pane. Gone windows, windows without a permanent object and
// windows of another class all give NULL, so one test by the caller covers every case.
CQVTPBaseControlBar* LivePane(HWND hPane)
{
    return ::IsWindow(hPane) ? DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(hPane)) : NULL;
}

// Whether the frame object behind the handle still lives.
BOOL IsLiveFrame(HWND hFrame, const CWnd* pFrame)
{
    // The pointer is only compared, never followed, so it may belong to a frame already deleted.
    // The handle alone would not do, since Windows can give it to a new window.
    return ::IsWindow(hFrame) && CWnd::FromHandlePermanent(hFrame) == pFrame;
}

// A default slider for a frame edge (id -1; vertical beside left and right edges).
CQVTPSlider* MakeEdgeSlider(DWORD dwAlignment, CWnd* pDockSite)
{
    if (pDockSite == NULL || pDockSite->GetSafeHwnd() == NULL)
        return NULL;
    CQVTPSlider* pSlider = new CQVTPSlider(TRUE, pDockSite);
    const DWORD dwOrient = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? CQVTPSlider::StyleVertical
                                                                                     : CQVTPSlider::StyleHorizontal;
    const int w = CQVTPSlider::DefaultWidth;
    if (!pSlider->CreateEx(0, WS_VISIBLE | dwOrient, CRect(0, 0, w, w), pDockSite, static_cast<UINT>(-1)))
    {
        delete pSlider; // no window: still ours
        return NULL;
    }
    pSlider->SetAlignment(dwAlignment);
    return pSlider;
}

} // namespace

CQVTPMultiMiniFrameWnd::CQVTPMultiMiniFrameWnd()
{
    m_bHostsToolbar = FALSE;
}

// ---- queries ---------------------------------------------------------------------------------

int CQVTPMultiMiniFrameWnd::GetControlBarCount() const
{
    return static_cast<int>(m_barContainerManager.GetBars().GetCount());
}

int CQVTPMultiMiniFrameWnd::GetVisibleBarCount() const
{
    return m_barContainerManager.GetVisibleBarCount();
}

// Prefers the hosted bar, then the first visible pane, then the first pane of all, so a frame
// whose panes are all hidden still has a bar to answer for it.
CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::GetControlBar() const
{
    if (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar))
        if (CQVTPBaseControlBar* pBar = CQVTPMiniFrameWnd::GetControlBar())
            return pBar;
    if (CQVTPBaseControlBar* pVisible = GetSingleVisibleBar())
        return pVisible;
    return m_barContainerManager.GetFirstBar();
}

// One pane is enough, but it and the target must each accept the other.
BOOL CQVTPMultiMiniFrameWnd::CanBeDockedInto(CQVTPBaseControlBar* pTarget)
{
    if (pTarget == NULL)
        return FALSE;
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPBaseControlBar* pPane =
            static_cast<const CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if (pTarget->CanAcceptBar(pPane) && pPane->CanAcceptBar(pTarget))
            return TRUE;
    }
    return FALSE;
}

void CQVTPMultiMiniFrameWnd::FindDockPlace(CQVTPBaseControlBar* pBar, CPoint pt, CRect& rectExpected,
                                           BOOL& bDockAsTab, CQVTPBaseControlBar*& pTarget)
{
    rectExpected.SetRectEmpty();
    bDockAsTab = FALSE;
    pTarget = NULL;
    // A rolled-up frame takes no drops; the cleared outputs tell the caller there is no place.
    if (m_bRolledUp)
        return;
    qvtpGlobalUtils.GetDockTargetAtPoint(&m_barContainerManager, pBar, pt, rectExpected, bDockAsTab, pTarget);
}

// Gives the first visible pane without checking that it is the only one. Callers that need a
// single pane test GetVisibleBarCount() == 1 beside it.
CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::GetSingleVisibleBar() const
{
    return m_barContainerManager.GetFirstVisibleBar();
}

BOOL CQVTPMultiMiniFrameWnd::IsDockablePaneInside() const
{
    return m_barContainerManager.AllDockablePanes();
}

// One visible pane lends the frame its text; with none, or with two or more, the title is the
// application's name.
void CQVTPMultiMiniFrameWnd::GetTitleText(CString& strTitle) const
{
    strTitle.Empty();
    if (GetVisibleBarCount() == 1)
    {
        if (CQVTPBaseControlBar* pBar = GetSingleVisibleBar())
            pBar->GetWindowText(strTitle);
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pszAppName != NULL)
        strTitle = pApp->m_pszAppName;
}

// The tab area and caption flags that the search reports are dropped here; only the pane itself is
// returned.
CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::BarFromPoint(CPoint pt, int nSensitivity, BOOL bVisibleOnly)
{
    if (bVisibleOnly && !IsShown(this))
        return NULL;
    BOOL bTabArea = FALSE, bCaption = FALSE;
    return m_barContainerManager.BarFromPoint(pt, nSensitivity, TRUE, bTabArea, bCaption);
}

// ---- panes -----------------------------------------------------------------------------------

void CQVTPMultiMiniFrameWnd::AddControlBar(CQVTPBaseControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // Only the first bar is placed here. Once the tree holds a pane there is no position to go by,
    // so a further bar changes nothing but the timer; such panes come in through DockAtCursor,
    // DockPane or RestorePaneToRecent, which know the place.
    if (m_barContainerManager.IsEmpty())
    {
        // The tree takes docking panes only, while the base class hosts a bar of either kind.
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            m_barContainerManager.AddControlBar(pBar);
        CQVTPMiniFrameWnd::AddControlBar(pBar);
        // A multi-pane frame keeps the pane border, whatever bar came first.
        m_bHostsToolbar = FALSE;
    }
    SetRollUpTimer();
}

// Takes a pane out of the tree without destroying the pane. The last one out goes through the base
// class, which clears the hosted handle and posts the check; otherwise the frame stays and is laid
// out again.
void CQVTPMultiMiniFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL /*bHideWhenEmpty*/)
{
    if (pBar == NULL)
        return;
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
    {
        m_barContainerManager.RemoveControlBar(pBar);
        if (m_barContainerManager.IsEmpty())
        {
            // The base lets go of the hosted bar and checks the frame later.
            CQVTPMiniFrameWnd::RemoveControlBar(pBar, FALSE, FALSE);
        }
        else
        {
            // The base class is not called while panes remain, so the register and the hosted
            // handle are kept up here. The handle moves to the first remaining pane if the hosted
            // one left or its window is dead.
            RegisterFloatingBar(pBar, FALSE);
            CQVTPBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
            if (m_hEmbeddedBar == pBar->GetSafeHwnd() || !::IsWindow(m_hEmbeddedBar))
                m_hEmbeddedBar = pFirst != NULL ? pFirst->GetSafeHwnd() : NULL;
        }
    }
    if (m_hWnd == NULL)
        return;
    // Even with bDestroy set the frame is not destroyed on the spot: the posted message leaves
    // that to OnCheckEmpty, after the caller is done with the frame.
    if (bDestroy && m_barContainerManager.IsEmpty())
    {
        PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
        KillRollUpTimer();
        return;
    }
    pBar->UpdateCaption(TRUE);
    RecalcLayout();
    SendMessage(WM_NCPAINT);
    KillRollUpTimer();
}

// The new pane takes the old one's place in the tree first; then the hosted handle follows if it
// pointed at the old one.
void CQVTPMultiMiniFrameWnd::ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew)
{
    m_barContainerManager.ReplaceControlBar(pOld, pNew);
    if (pOld != NULL && pOld->GetSafeHwnd() == m_hEmbeddedBar && pNew != NULL)
        m_hEmbeddedBar = pNew->GetSafeHwnd();
    SetRollUpTimer();
}

// Puts one pane into this frame at the cursor. The result is 0 for success and 1 for failure, the
// reverse of a BOOL, and DockPane and DockBarsByMethod use the same convention.
int CQVTPMultiMiniFrameWnd::DockAtCursor(CQVTPDockingControlBar* pPane)
{
    if (pPane == NULL || m_hWnd == NULL)
        return 1;
    CQVTPGlobalUtils utils;
    CQVTPBaseControlBar* pTarget = NULL;
    DWORD dwAlignment = 0;
    BOOL bCaption = FALSE, bTabArea = FALSE;
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    // The target is settled before the pane is touched, so a miss leaves the pane where it was.
    if (!utils.CanBeDockedAtPoint(&m_barContainerManager, pt, pTarget, dwAlignment, bCaption, bTabArea) ||
        pTarget == NULL ||
        dwAlignment == 0)
        return 1;
    // The pane leaves its old place first and becomes a child of this frame before the tree
    // positions it.
    pPane->UndockControlBar(FALSE);
    pPane->SetParent(this);
    const BOOL bInserted = m_barContainerManager.InsertControlBar(pPane, pTarget, dwAlignment);
    if (bInserted)
    {
        RegisterFloatingBar(pPane, TRUE);
        RefreshLayout();
        RecalcLayout();
        SendMessage(WM_NCPAINT);
    }
    SetRollUpTimer();
    if (bInserted && pPane->AllowsFloatToggle())
        pPane->SetFocus();
    RecalcLayout();
    return bInserted ? 0 : 1;
}

// Only records the pane as floating; it does not put it into the tree.
BOOL CQVTPMultiMiniFrameWnd::AttachPane(CQVTPBaseControlBar* pBar)
{
    RegisterFloatingBar(pBar, TRUE);
    return TRUE;
}

void CQVTPMultiMiniFrameWnd::DockPaneRecent(CQVTPBaseControlBar* pBar)
{
    if (pBar == NULL)
        return;
    RegisterFloatingBar(pBar, FALSE);
    pBar->Dock(pBar, NULL, 2);
}

// Notes the pane's present container as the place to return to. A pane that is not in this tree
// keeps what it remembered before. FindContainerOfBar needs bLeft as an output, but its value is
// not used.
void CQVTPMultiMiniFrameWnd::StoreRecentContainer(CQVTPDockingControlBar* pPane)
{
    if (pPane == NULL)
        return;
    BOOL bLeft = FALSE;
    if (CQVTPBarContainer* pContainer = m_barContainerManager.FindContainerOfBar(pPane, bLeft))
        pPane->GetRecentDockInfo().StoreDockInfo(pContainer);
}

// Makes pBar remember the container that holds pPane, so the place stored for one bar is taken
// from another.
void CQVTPMultiMiniFrameWnd::StoreRecentContainerOf(CQVTPBaseControlBar* pBar, CQVTPDockingControlBar* pPane)
{
    CQVTPDockingControlBar* pOwner = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
    if (pOwner == NULL || pPane == NULL)
        return;
    BOOL bLeft = FALSE;
    if (CQVTPBarContainer* pContainer = m_barContainerManager.FindContainerOfBar(pPane, bLeft))
        pOwner->GetRecentDockInfo().StoreDockInfo(pContainer, pPane);
}

// Brings a pane back to where it last floated in this frame. A remembered container is tried
// first; with only a tab container, the pane joins the neighbour there as a tab, or takes that
// container itself if the neighbour is gone. With neither, it returns FALSE before anything is
// moved.
BOOL CQVTPMultiMiniFrameWnd::RestorePaneToRecent(CQVTPDockingControlBar* pPane)
{
    if (pPane == NULL || pPane->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return FALSE;
    CQVTPRecentDockInfo& info = pPane->GetRecentDockInfo();
    CQVTPBarContainer* pContainer = info.GetRecentContainer(FALSE);
    CQVTPBarContainer* pTabContainer = info.GetRecentTabContainer(FALSE);
    if (pContainer == NULL && pTabContainer == NULL)
        return FALSE;
    const HWND hSelf = m_hWnd;

    // Into the container again, the frame showing the pane.
    auto putBack = [this, pPane, &info](CQVTPBarContainer* pNode) {
        if (m_barContainerManager.PutBackAtRecentPlace(pPane, pNode) == NULL)
            return FALSE;
        // A hosted bar that is still alive keeps its role; the returning pane takes over only from
        // a dead handle.
        if (!::IsWindow(m_hEmbeddedBar))
            m_hEmbeddedBar = pPane->GetSafeHwnd();
        // If the pane is the only one showing, the frame also goes back to the remembered floating
        // rectangle. With others visible it keeps its place, so they do not jump.
        if (GetVisibleBarCount() == 1 && GetSingleVisibleBar() == pPane)
        {
            const CRect& rect = info.m_rectRecentFloatingRect;
            SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        OnShowControlBar(pPane, TRUE);
        SetRollUpTimer();
        return TRUE;
    };

    // Parent and register are set before either way back, since both the tree and the tab route
    // need the pane to belong to this frame.
    pPane->SetParent(this);
    RegisterFloatingBar(pPane, TRUE);
    if (pContainer != NULL)
        return putBack(pContainer);

    // A tab of the remembered neighbour while that one is still in its place.
    const BOOL bLeft = info.GetRecentLeftBar(FALSE);
    CQVTPDockingControlBar* pNeighbour = NULL;
    // The container is remembered by pointer and may have been freed since, so IsLiveNode must
    // pass before it is read.
    if (CQVTPBarContainer::IsLiveNode(pTabContainer))
        pNeighbour = DYNAMIC_DOWNCAST(CQVTPDockingControlBar,
                                      bLeft ? pTabContainer->GetLeftBar() : pTabContainer->GetRightBar());
    if (pNeighbour != NULL && pNeighbour->GetSafeHwnd() != NULL)
    {
        const BOOL bTabbed = pPane->AttachToTabWnd(pNeighbour, 2, TRUE) != NULL;
        pNeighbour->ShowControlBar(TRUE, FALSE, TRUE);
        // Tested through the saved handle rather than the member, which must not be read if the
        // frame went away during the calls above.
        if (::IsWindow(hSelf))
        {
            RecalcLayout();
            SetRollUpTimer();
        }
        return bTabbed;
    }
    return putBack(pTabContainer);
}

// Here the whole tree is cleared of dead panes, where the base class looks at its one hosted bar.
void CQVTPMultiMiniFrameWnd::CheckActiveBar()
{
    m_barContainerManager.DropDeadBars();
}

void CQVTPMultiMiniFrameWnd::RefreshPanes()
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        static_cast<CWnd*>(m_barContainerManager.GetBars().GetNext(pos))->SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
}

// Stores where the frame floats, for itself and for each CQVTPControlBar pane. For a maximized
// frame the window rectangle would be the full-screen one, so the rectangle kept for restoring is
// used instead.
void CQVTPMultiMiniFrameWnd::SaveRecentRect()
{
    if (m_hWnd == NULL)
        return;
    CRect rect;
    if (IsMaximized())
        rect = m_rectRestore;
    else
        GetWindowRect(rect);
    m_rectRecentFloatingRect = rect;
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        if (CQVTPControlBar* pPane =
                DYNAMIC_DOWNCAST(CQVTPControlBar, static_cast<CObject*>(m_barContainerManager.GetBars().GetNext(pos))))
            pPane->m_rectRecentFloat = rect;
}

// Merges all panes of another floating frame into this one, at the pane under the cursor. It
// returns 0 when panes really moved and 1 otherwise. The other frame may be deleted on the way, so
// callers must not rely on it after a 0.
int CQVTPMultiMiniFrameWnd::DockPane(CQVTPMultiMiniFrameWnd* pOther, int nMethod)
{
    if (pOther == NULL || pOther == this || m_hWnd == NULL)
        return 1;
    CQVTPBaseControlBar* pFirstVisible = pOther->GetSingleVisibleBar();
    if (pFirstVisible == NULL || (pFirstVisible->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return 1;
    CQVTPBaseControlBar* pTarget = NULL;
    DWORD dwAlignment = CBRS_ALIGN_LEFT;
    BOOL bCaption = FALSE, bTabArea = FALSE;
    if (nMethod == 1 || nMethod == 5)
    {
        CQVTPGlobalUtils utils;
        if (!utils.CanBeDockedAtPoint(&m_barContainerManager, CQVTPInputSource::Get().GetCursorPos(), pTarget,
                                      dwAlignment, bCaption, bTabArea))
            return 1;
    }
    // Only methods 1 and 5 look for a target, so every other method ends here.
    if (pTarget == NULL || dwAlignment == 0)
        return 1;

    // The pane the user goes on dragging: the other frame's active tab when it shows a tabbed
    // pane, else its first visible pane.
    CQVTPBaseControlBar* pContinue = pFirstVisible;
    if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pFirstVisible))
        if (CQVTPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd())
            if (CQVTPBaseControlBar* pTab =
                    DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pTabbed->GetTabWnd(pTabWnd->GetActiveTab())))
                pContinue = pTab;
    // Both the pane to go on dragging and the list of panes are kept as handles, because the merge
    // can destroy windows and empty the other tree.
    const HWND hContinue = pContinue->GetSafeHwnd();
    CList<HWND, HWND> lstMoved;
    ListPaneWindows(pOther->m_barContainerManager, lstMoved);

    BOOL bMerged = FALSE;
    CQVTPDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTarget);
    // A drop on a caption or tab area makes the panes tabs of the target, which must then be a
    // docking pane. Any other drop hangs the whole tree beside the target on the side found.
    if (bCaption || bTabArea)
        bMerged = pTargetPane != NULL && m_barContainerManager.AttachManagerAsTabs(pTargetPane, pOther->m_barContainerManager);
    else
        bMerged = m_barContainerManager.AddContainerManager(pTarget, dwAlignment, pOther->m_barContainerManager, TRUE);
    // A merge that moved no pane did nothing.
    BOOL bMoved = FALSE;
    // Success is judged by the panes: those that now report this frame as their parent are
    // registered here, and a single one is enough.
    for (POSITION pos = lstMoved.GetHeadPosition(); pos != NULL && bMerged;)
        if (CQVTPBaseControlBar* pPane = LivePane(lstMoved.GetNext(pos)))
            if (pPane->GetParentMiniFrame() == this)
            {
                RegisterFloatingBar(pPane, TRUE);
                bMoved = TRUE;
            }
    if (!bMerged || !bMoved)
        return 1;

    // The handle is read before the message, since pOther may delete itself while handling it.
    // Sending instead of posting means the outcome is known on the next line.
    const HWND hOther = pOther->GetSafeHwnd();
    pOther->SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
    if (IsLiveFrame(hOther, pOther))
    {
        // A frame that outlived the merge still holds panes and goes back to its remembered
        // floating place.
        const CRect rect = pOther->m_rectRecentFloatingRect;
        pOther->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RefreshLayout();
    RecalcLayout();
    // Method 1 carries on the user's drag with the saved pane. A window that is not a
    // CQVTPControlBar gets a left button press at the cursor instead, in its own client
    // coordinates as that message expects.
    if (nMethod == 1)
    {
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, LivePane(hContinue)))
        {
            pBar->EnterDragMode(TRUE);
            SetRollUpTimer();
        }
        else if (::IsWindow(hContinue))
        {
            CPoint pt = CQVTPInputSource::Get().GetCursorPos();
            ::ScreenToClient(hContinue, &pt);
            ::SendMessage(hContinue, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        }
    }
    SetRollUpTimer();
    return 0;
}

// Docks everything in this frame where the drag ended. The return value is NULL on every path, so
// the outcome is read from bDocked. This frame may be gone afterwards, which is why the focus, the
// panes and its own handle are saved up front.
CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::DockHostedPane(BOOL& bDocked)
{
    bDocked = FALSE;
    if (!CanDockByDrag())
        return NULL;
    CQVTPDockManager* pManager = GetDockManager();
    CList<HWND, HWND> lstPanes;
    ListPaneWindows(m_barContainerManager, lstPanes);
    const HWND hFocus = ::GetFocus();
    const HWND hSelf = m_hWnd;

    // The drag frame's target, else what the dock manager finds at the cursor.
    CQVTPBaseControlBar* pTarget = GetDragFrame().m_pFinalTargetBar;
    BOOL bTab = GetDragFrame().m_bTabPreviewErased;
    if (pTarget == NULL && pManager != NULL)
    {
        CRect rect;
        pManager->CalcFrameDockRect(this, CQVTPInputSource::Get().GetCursorPos(), rect, bTab, pTarget);
    }
    // A target inside another floating frame means that frame takes in this one. A target in this
    // same frame falls through to the cases below.
    CQVTPMultiMiniFrameWnd* pTargetFrame =
        pTarget != NULL ? DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, pTarget->GetParentMiniFrame()) : NULL;
    if (pTargetFrame != NULL && pTargetFrame != this)
        bDocked = pTargetFrame->DockPane(this, 5) == 0;
    else if (bTab)
    {
        // The result is ignored because DockBarsByMethod returns 1 for tabs even when it attached
        // them. The loop below looks instead for a pane that now lives elsewhere.
        DockBarsByMethod(2, pTarget, 5);
        // The panes that became tabs have left this frame.
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL && !bDocked;)
        {
            CQVTPBaseControlBar* pPane = LivePane(lstPanes.GetNext(pos));
            bDocked = pPane != NULL && (!IsLiveFrame(hSelf, this) || pPane->GetParentMiniFrame() != this);
        }
    }
    else
        bDocked = DockBarsByMethod(1, pTarget, 5) == 0;

    // Docking moves the focus around; it goes back to the window that had it, if that one still
    // exists.
    if (hFocus != NULL && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
    if (bDocked)
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
            if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, LivePane(lstPanes.GetNext(pos))))
                pPane->NotifyDocked();
    return NULL;
}

// Docks the whole tree outside this frame. Method 2 makes every pane a tab of the target; other
// non-zero methods hang the tree beside the target or, without one, on a new slider at the near
// edge of the dock site. nSecond is declared BOOL but carries a number: 1 goes on with the drag,
// and for tabs it is passed on to AttachToTabWnd.
int CQVTPMultiMiniFrameWnd::DockBarsByMethod(int nMethod, CQVTPBaseControlBar* pTarget, BOOL nSecond)
{
    if (nMethod == 0 || (nMethod == 2 && (pTarget == NULL || !pTarget->IsDockablePane())))
        return 1;
    CQVTPDockManager* pManager = GetDockManager();
    if (pManager == NULL || m_hWnd == NULL)
        return 1;
    CList<HWND, HWND> lstPanes;
    // Each pane notes its present dock site while the tree is still whole, and its handle is
    // listed for the steps after the move.
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pPane = static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pPane))
            pBar->StoreRecentDockSiteInfo();
        lstPanes.AddTail(pPane->GetSafeHwnd());
    }
    const HWND hSelf = m_hWnd;
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();

    CQVTPDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pTarget);
    if (pTarget != NULL && pTargetPane == NULL)
        return 1;
    if (pTargetPane != NULL)
    {
        // The first pane speaks for the whole tree, and it and the target must accept each other.
        // Nothing has been moved yet, so a refusal needs no undoing.
        CQVTPBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
        if (pFirst == NULL || !pFirst->CanAcceptBar(pTargetPane) || !pTargetPane->CanAcceptBar(pFirst))
            return 1;
        // A lone hidden pane is marked visible first, if its docking mode has bit 2.
        if ((pFirst->GetStyle() & WS_VISIBLE) == 0 && GetControlBarCount() == 1 && (pFirst->GetDockingMode() & 2))
            pFirst->ModifyStyle(0, WS_VISIBLE);
        if (nMethod == 2)
        {
            // Every pane joins the target as a tab; the emptied frame goes through the check.
            for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
                if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, LivePane(lstPanes.GetNext(pos))))
                {
                    RegisterFloatingBar(pPane, FALSE);
                    pPane->AttachToTabWnd(pTargetPane, nSecond, TRUE);
                }
            // Attaching the last pane may have destroyed this frame. Then no member may be read,
            // so the method leaves at once.
            if (!IsLiveFrame(hSelf, this))
                return 1;
            ShowWindow(SW_HIDE);
            const CRect rect = m_rectRecentFloatingRect;
            SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            // Ends any mouse capture or drag still running on the hidden frame before the check
            // may destroy it.
            SendMessage(WM_CANCELMODE);
            SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
            return 1;
        }
        BOOL bOuter = FALSE;
        DWORD dwSide = 0;
        CQVTPGlobalUtils utils;
        // The side is worked out from the cursor, and a side of 0 means no place was found.
        // AttachContainerPanes comes last in the condition, so the tree moves only once a side is
        // known.
        if (!utils.CalcDockAlignment(pt, pTargetPane, qvtpDockSensitivity, pManager, bOuter, dwSide, CBRS_ALIGN_ANY) ||
            dwSide == 0 || !pTargetPane->AttachContainerPanes(m_barContainerManager, dwSide))
            return 1;
    }
    else
    {
        DWORD dwSide = 0;
        BOOL bOuter = FALSE;
        // Without a target pane the cursor must be near an edge of the dock site; otherwise the
        // frame simply stays floating.
        if (!pManager->IsPointNearDockSite(pt, dwSide, bOuter) || dwSide == 0)
            return 1;
        CWnd* pSite = CWnd::FromHandle(m_hDockSite);
        CQVTPSlider* pSlider = MakeEdgeSlider(dwSide, pSite);
        if (pSlider == NULL)
            return 1;
        // The tree keeps its minimum size along the edge.
        CSize sizeMin;
        // The minimum size becomes a rectangle at the origin: 200 by 150 gives (0, 0, 200, 150).
        // The manager then fits it to the client area along the chosen edge before the tree is
        // laid out in it.
        m_barContainerManager.GetMinSize(sizeMin);
        CRect rectTree(CPoint(0, 0), sizeMin);
        pManager->AdjustRectToClientArea(rectTree, dwSide);
        HDWP hdwp = NULL;
        m_barContainerManager.LayOutInRect(rectTree, hdwp);
        CQVTPBarContainerManager* pEdgeManager = pSlider->GetContainerManager();
        // The slider brings a container manager of its own, which takes over the panes. The slider
        // joins the dock manager only after that has worked, so a failure only has to destroy the
        // slider.
        if (pEdgeManager == NULL || !pEdgeManager->AddManagerToRoot(m_barContainerManager, bOuter))
        {
            pSlider->DestroyWindow(); // frees itself with its window
            return 1;
        }
        pManager->AddControlBar(pSlider, !bOuter, FALSE, bOuter);
        // The panes now hang on the new slider.
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
            if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, LivePane(lstPanes.GetNext(pos))))
                if (pEdgeManager->GetBars().Find(pPane) != NULL)
                    pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
    }

    // The emptied frame may free itself here: from now on only saved handles are trusted.
    SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
    // The first moved pane that is alive and visible stands for the group in the steps below.
    CQVTPBaseControlBar* pContinue = NULL;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL && pContinue == NULL;)
    {
        CQVTPBaseControlBar* pPane = LivePane(lstPanes.GetNext(pos));
        if (pPane != NULL && (pPane->GetStyle() & WS_VISIBLE) != 0)
            pContinue = pPane;
    }
    // Worked out once after the check message; every later use of this frame's members depends on
    // it.
    const BOOL bAlive = IsLiveFrame(hSelf, this);
    if (bAlive)
    {
        const CRect rect = m_rectRecentFloatingRect;
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (nSecond == 1 && pContinue != NULL)
    {
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pContinue))
            pPane->EnterDragMode(FALSE);
        else
            pContinue->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    }
    // The layout starts from the target if it still has a window, else from the first visible pane
    // that moved.
    if (pTargetPane != NULL && ::IsWindow(pTargetPane->GetSafeHwnd()))
        pTargetPane->RecalcFrameLayout(FALSE);
    else if (pContinue != NULL)
        pContinue->RecalcFrameLayout(FALSE);
    if (bAlive)
        SetRollUpTimer();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, LivePane(lstPanes.GetNext(pos))))
            pPane->NotifyDocked();
    return 0;
}

// Sends every pane back to its last docked place. All panes store their dock data in a first loop,
// before any of them docks, so what they store describes the layout while it was still whole.
void CQVTPMultiMiniFrameWnd::DockToRecentPos()
{
    RestoreFromMaximized();
    CQVTPDockManager* pManager = GetDockManager();
    CList<HWND, HWND> lstPanes;
    ListPaneWindows(m_barContainerManager, lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, LivePane(lstPanes.GetNext(pos))))
            pBar->StoreRecentDockSiteInfo();
    const HWND hSelf = m_hWnd;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        if (CQVTPBaseControlBar* pPane = LivePane(lstPanes.GetNext(pos)))
            DockPaneRecent(pPane);
    // One layout after all panes have docked. The manager was fetched at the start because this
    // frame may not outlive the loop.
    if (pManager != NULL)
        pManager->RecalcLayout();
    if (IsLiveFrame(hSelf, this))
        SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
}

// The panes are walked through saved handles, since converting one can take it out of the tree.
// The check is posted, so the frame is examined only after this call has returned.
void CQVTPMultiMiniFrameWnd::ConvertToTabbedDocument()
{
    CList<HWND, HWND> lstPanes;
    ListPaneWindows(m_barContainerManager, lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, LivePane(lstPanes.GetNext(pos))))
            pBar->ConvertToTabbedDocument(FALSE);
    if (m_hWnd != NULL)
        PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
}

// Rebuilds the frame after a saved layout was loaded. Tabbed panes collect their tabs again, stray
// panes are brought back under this frame, tabbed panes left without tabs are destroyed, and only
// then are visibility, title, icons and layout set. If no pane is left, the check message decides
// about the frame.
void CQVTPMultiMiniFrameWnd::RestoreDockState(CQVTPDockManager* pManager)
{
    if (m_barContainerManager.IsEmpty())
    {
        PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    CWnd* pSite = CWnd::FromHandle(m_hDockSite);
    CObList lstPanes, lstSetAside;
    // This form of AddTail appends the elements of the other list, not the list itself. The loop
    // needs the copy because the steps below can change the tree's own list.
    lstPanes.AddTail(const_cast<CObList*>(&m_barContainerManager.GetBars()));
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pPane = static_cast<CQVTPBaseControlBar*>(lstPanes.GetNext(pos));
        if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pPane))
        {
            // The tabs the tabbed pane had come back from wherever they are now.
            BOOL bLeft = FALSE;
            CQVTPBarContainer* pContainer = m_barContainerManager.FindContainerOfBar(pTabbed, bLeft);
            // The container keeps the ids of the tabs, and each one is looked up through the dock
            // manager.
            CList<UINT, UINT>* pIds = pContainer != NULL ? pContainer->GetRecentList(pTabbed) : NULL;
            for (POSITION posId = pIds != NULL ? pIds->GetHeadPosition() : NULL; posId != NULL;)
            {
                CQVTPDockingControlBar* pBar = DYNAMIC_DOWNCAST(
                    CQVTPDockingControlBar, pManager != NULL ? pManager->FindBarByID(pIds->GetNext(posId), TRUE) : NULL);
                if (pBar == NULL || pBar == pTabbed)
                    continue;
                // A tab may be anywhere by now. It is brought out of auto-hide first, then out of
                // another tab group or its docked place, so that it is free to attach here.
                if (pBar->IsAutoHideMode())
                    pBar->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
                if (pBar->GetParentTabbedBar() != NULL)
                    QVTPTakeBarOutOfTabs(pBar, this);
                else
                    pBar->FloatControlBar(CRect(0, 0, 10, 10), 3, FALSE);
                // If the tab ended up in another floating frame, that frame must let go of it
                // before it is attached. Its check is sent only after the attaching, as it may
                // destroy that frame.
                CQVTPMiniFrameWnd* pOther = pBar->GetParentMiniFrame();
                if (pOther != NULL && pOther != this)
                    pOther->RemoveControlBar(pBar, FALSE, FALSE);
                pBar->AttachToTabWnd(pTabbed, 0, FALSE);
                if (pOther != NULL && pOther != this && pOther->GetSafeHwnd() != NULL)
                    pOther->SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
            }
            if (pTabbed->GetTabsNum() > 0)
                pTabbed->RecalcLayout();
            else
                lstSetAside.AddTail(pTabbed);
            continue;
        }
        CQVTPDockingControlBar* pDocking = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pPane);
        if (pPane->GetParentTabbedBar() != NULL)
            QVTPTakeBarOutOfTabs(pPane, pSite);
        if (pDocking != NULL && pDocking->IsAutoHideMode())
            pDocking->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
        // A pane that lives elsewhere is floated at its present rectangle, taken out of the frame
        // this gave it, and made a child of this one.
        if (pPane->GetParent() != this)
        {
            CRect rectPane;
            pPane->GetWindowRect(rectPane);
            pPane->FloatControlBar(rectPane, 3, FALSE);
            CQVTPMiniFrameWnd* pNew = pPane->GetParentMiniFrame();
            if (pNew != NULL && pNew != this)
                pNew->RemoveControlBar(pPane, FALSE, FALSE);
            pPane->SetParent(this);
        }
        // A pane with no stored rectangle, or one that is not a docking pane, gets an empty one.
        // The flags then keep its position and size, where it would otherwise shrink to nothing.
        const CRect rectRestored = pDocking != NULL ? pDocking->GetRestoredRect() : CRect();
        pPane->SetWindowPos(NULL, rectRestored.left, rectRestored.top, rectRestored.Width(), rectRestored.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                                (rectRestored.IsRectEmpty() ? SWP_NOMOVE | SWP_NOSIZE : 0));
    }
    // Tabbed panes whose tabs all went are left out of the restored layout.
    for (POSITION pos = lstSetAside.GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pTabbed = static_cast<CQVTPBaseControlBar*>(lstSetAside.GetNext(pos));
        // Out of the tree before its window is destroyed, so the tree does not hold on to a dead
        // pane.
        RemoveControlBar(pTabbed, FALSE, TRUE);
        pTabbed->DestroyWindow();
    }
    // Sending the check can delete this frame, so the method returns without touching it again.
    if (m_barContainerManager.IsEmpty())
    {
        SendMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPBaseControlBar* pPane = static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        // SW_SHOWNA shows the pane without activating it, so restoring a layout does not take the
        // focus away.
        pPane->ShowWindow(pPane->GetRecentVisibleState() ? SW_SHOWNA : SW_HIDE);
        RegisterFloatingBar(pPane, TRUE);
    }
    // The frame shows when it holds a shown pane.
    m_barContainerManager.CheckVisibility();
    ShowWindow(GetVisibleBarCount() > 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    CQVTPBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
    // With one pane the frame takes its text and icons. With two or more the first pane becomes
    // the hosted bar.
    if (GetControlBarCount() < 2)
    {
        CString strText;
        pFirst->GetWindowText(strText);
        SetWindowText(strText);
        SetIcon(reinterpret_cast<HICON>(pFirst->SendMessage(WM_GETICON, ICON_SMALL)), FALSE);
        SetIcon(reinterpret_cast<HICON>(pFirst->SendMessage(WM_GETICON, ICON_BIG)), TRUE);
    }
    else
        m_hEmbeddedBar = pFirst->GetSafeHwnd();
    SetRollUpTimer();
    SetCaptionButtonFlags(m_dwCaptionButtons);
    RecalcLayout();
}

// The tree refreshes its visibility first, because the count below depends on it. Hiding one of
// two visible panes leaves a count of 1 and the frame stays; hiding the last one hides the frame
// too.
void CQVTPMultiMiniFrameWnd::OnShowControlBar(CQVTPBaseControlBar* /*pBar*/, BOOL bShow)
{
    m_barContainerManager.CheckVisibility();
    if (m_hWnd == NULL)
        return;
    if (bShow)
    {
        ShowWindow(SW_SHOWNOACTIVATE);
        SetRollUpTimer();
    }
    else if (GetVisibleBarCount() == 0)
    {
        ShowWindow(SW_HIDE);
        KillRollUpTimer();
    }
    RefreshLayout();
    RecalcLayout();
    SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
}

// With one visible pane the frame's title already carries its text, so its caption is updated with
// FALSE. In every other case the tree updates the captions with TRUE. A frame that is not shown is
// skipped, and OnShowControlBar calls this again after showing it.
void CQVTPMultiMiniFrameWnd::RefreshLayout()
{
    if (!IsShown(this))
        return;
    if (GetVisibleBarCount() == 1)
    {
        if (CQVTPBaseControlBar* pBar = GetSingleVisibleBar())
            pBar->UpdateCaption(FALSE);
    }
    else
        m_barContainerManager.UpdateCaptions(TRUE);
    CString strTitle;
    GetTitleText(strTitle);
    SetWindowText(strTitle);
}

void CQVTPMultiMiniFrameWnd::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The moves are gathered and applied together to avoid flicker. 20 is only a starting size
    // that Windows enlarges when needed. The handle is tested afterwards because it is NULL if the
    // batch could not be set up.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.LayOutInRect(rectClient, hdwp);
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}

// Hides the frame and all its panes, where the base class hides its one hosted bar. If CanClose
// refuses, nothing changes.
void CQVTPMultiMiniFrameWnd::HideFrame()
{
    if (!CanClose())
        return;
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

// Starts the timer if at least one pane has the roll-up style, and adds the pin button with it. A
// running timer makes this a no-op, so callers can use it after every change without checking
// first.
void CQVTPMultiMiniFrameWnd::SetRollUpTimer()
{
    if (m_hWnd == NULL || m_nRollTimer != 0)
        return;
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPBaseControlBar* pBar =
            static_cast<const CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if ((pBar->GetControlBarStyle() & BarRollUp) != 0)
        {
            m_nRollTimer = SetTimer(RollUpTimerId, RollUpPeriod, NULL);
            SetCaptionButtonFlags(m_dwCaptionButtons | CaptionPin);
            return;
        }
    }
}

// Stops the timer only when no pane in the tree still has the roll-up style. A pane that is
// leaving must therefore be out of the tree before the call, as in RemoveControlBar.
void CQVTPMultiMiniFrameWnd::KillRollUpTimer()
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPBaseControlBar* pBar =
            static_cast<const CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if ((pBar->GetControlBarStyle() & BarRollUp) != 0)
            return;
    }
    if (m_nRollTimer != 0)
    {
        // KillTimer needs a window. The id is cleared either way, so a later SetRollUpTimer can
        // start afresh.
        if (m_hWnd != NULL)
            KillTimer(m_nRollTimer);
        m_nRollTimer = 0;
        SetCaptionButtonFlags(m_dwCaptionButtons & ~static_cast<DWORD>(CaptionPin));
    }
}

// Each pane stores its own state in the section; the frame's id is not used. Hidden panes are
// included, as the loop covers the whole tree.
BOOL CQVTPMultiMiniFrameWnd::SaveState(LPCTSTR lpszSection, int /*nID*/)
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos))->SaveState(lpszSection, -1, -1);
    return TRUE;
}

BOOL CQVTPMultiMiniFrameWnd::LoadState(LPCTSTR lpszSection, int /*nID*/)
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos))->LoadState(lpszSection, -1, -1);
    return TRUE;
}

// The base part comes first in both directions, so the order of storing and loading matches. A
// failure while reading the tree is passed on to the caller after the window is gone.
void CQVTPMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    CQVTPMiniFrameWnd::Serialize(ar);
    if (ar.IsStoring())
    {
        m_barContainerManager.Serialize(ar);
        return;
    }
    try
    {
        m_barContainerManager.Serialize(ar);
    }
    catch (...)
    {
        // A cut tree: the window goes now and the archive deletes the half-read object, so
        // the window must not delete it as well.
        m_bDeleteWithWindow = FALSE;
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
        throw;
    }
}

// ---- messages --------------------------------------------------------------------------------

void CQVTPMultiMiniFrameWnd::KeepHostedBarAPane()
{
    // A hosted bar found in the tree is left alone. Otherwise the first pane takes over, and in an
    // empty tree the handle becomes NULL.
    CQVTPBaseControlBar* pHosted = CQVTPMiniFrameWnd::GetControlBar();
    if (pHosted != NULL && m_barContainerManager.GetBars().Find(pHosted) != NULL)
        return;
    CQVTPBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
    m_hEmbeddedBar = pFirst != NULL ? pFirst->GetSafeHwnd() : NULL;
}

// Decides whether the frame lives on. Empty containers are released first so that the tests below
// see the tree as it really is. Callers that send the message must expect the object to be deleted
// when it returns.
void CQVTPMultiMiniFrameWnd::OnCheckEmpty()
{
    CQVTPBarContainer* pRoot = m_barContainerManager.GetRoot();
    if (pRoot != NULL)
        pRoot->ReleaseEmptyNodes();
    // Panes that docked out or moved to another frame as a tree went without a word to
    // this frame; the frame that keeps some hands the hosted bar over to one of those.
    KeepHostedBarAPane();
    const int nPanes = GetControlBarCount();
    const BOOL bRootHoldsNothing = pRoot == NULL || (pRoot->GetRefCount() == 0 && pRoot->GetLeftBar() == NULL &&
                                                     pRoot->GetRightBar() == NULL);
    // The frame goes when it has no panes, or when one is still listed but the root has no
    // children, no bars and reports itself empty. The return must follow directly, since
    // DestroyWindow may have deleted the object.
    if (nPanes == 0 || (nPanes == 1 && bRootHoldsNothing && pRoot != NULL && pRoot->IsEmpty()))
    {
        SendMessage(WM_CANCELMODE);
        DestroyWindow();
        return;
    }
    // Panes remain but none is shown: the frame is kept for when one comes back, only hidden, and
    // a drag in progress is ended.
    if (GetVisibleBarCount() == 0)
    {
        ShowWindow(SW_HIDE);
        SendMessage(WM_CANCELMODE);
    }
}

// The toolkit's own messages are compared ahead of the switch. The test against 0 matters because
// an id that is 0 would match every WM_NULL.
LRESULT CQVTPMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QVTM_CHANGEVISUALMANAGER && message != 0)
    {
        // The base class handles the change first, then each pane's descendants, at all depths and
        // only those with permanent objects, so the panes follow the frame.
        const LRESULT lResult = CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
        for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
            static_cast<CWnd*>(m_barContainerManager.GetBars().GetNext(pos))
                ->SendMessageToDescendants(message, wParam, lParam, TRUE, TRUE);
        return lResult;
    }
    if (message == QVTPMSG_CHECKEMPTYMINIFRAME && message != 0)
    {
        // Nothing may read a member after this call, as the frame can be gone.
        OnCheckEmpty();
        return 0;
    }
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
        // A result of -1 means creation was refused, and then the tree must not be tied to the
        // window.
        if (lResult != -1)
            m_barContainerManager.Create(this, NULL);
        return lResult;
    }
    case WM_SIZE:
    {
        // Goes straight to the default handling, past the base class, since the size is shared out
        // through the tree. The panes are laid out first, then the caption buttons, and the border
        // is painted last.
        const LRESULT lResult = CWnd::DefWindowProc(message, wParam, lParam);
        RecalcLayout();
        LayoutCaptionButtons();
        SendMessage(WM_NCPAINT);
        return lResult;
    }
    case WM_SIZING:
        return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
    {
        // The macros keep the sign, so points with negative coordinates survive. The message gives
        // client coordinates, which are turned into screen ones.
        CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&ptScreen);
        OnCaptionDblClk(ptScreen, FALSE);
        return 0;
    }
    case WM_GETMINMAXINFO:
    {
        CSize sizeMin;
        m_barContainerManager.GetMinSize(sizeMin);
        CalcMinTrackSize(sizeMin, reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
    case WM_SETFOCUS:
    {
        // The pane focused last gets the focus back if it is still in the tree. If it has left,
        // the first visible pane takes it; if none was ever noted, that pane gets it only when
        // AllowsFloatToggle agrees.
        CWnd* pFocus = NULL;
        CQVTPDockingControlBar* pLast =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(m_hLastFocusedPane));
        BOOL bLeft = FALSE;
        CQVTPBaseControlBar* pSingle = GetSingleVisibleBar();
        if (pLast != NULL && pLast->GetSafeHwnd() != NULL &&
            m_barContainerManager.FindContainerOfBar(pLast, bLeft) != NULL)
            pFocus = pLast;
        else if (m_hLastFocusedPane != NULL)
            pFocus = pSingle;
        else if (pSingle != NULL && pSingle->AllowsFloatToggle())
            pFocus = pSingle;
        if (pFocus != NULL && pFocus->GetSafeHwnd() != NULL)
            pFocus->SetFocus();
        // Raises the parent in the window order without activating it, so the focus just set is
        // kept.
        if (CWnd* pParent = GetParent())
            pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
}

// Accepts any dragged window. A floating frame is represented by the bar it hosts, anything that
// is not a bar finds no place, and a non-empty rectangle counts as success.
BOOL CQVTPMultiMiniFrameWnd::FindDockPlace(CWnd* pDragged, CPoint pt, CRect& rectExpected, BOOL& bTab,
                                           CQVTPBaseControlBar*& pTarget)
{
    rectExpected.SetRectEmpty();
    bTab = FALSE;
    pTarget = NULL;
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pDragged);
    if (CQVTPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pDragged))
        pBar = pFrame->GetControlBar();
    if (pBar == NULL)
        return FALSE;
    FindDockPlace(pBar, pt, rectExpected, bTab, pTarget);
    return !rectExpected.IsRectEmpty();
}

// Only another frame of this multi-pane kind can be merged; NULL, a plain frame or this frame
// itself gives 1, meaning not docked.
int CQVTPMultiMiniFrameWnd::DockPane(CQVTPMiniFrameWnd* pDragged, int nMethod)
{
    CQVTPMultiMiniFrameWnd* pOther = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, pDragged);
    return pOther != NULL && pOther != this ? DockPane(pOther, nMethod) : 1;
}
