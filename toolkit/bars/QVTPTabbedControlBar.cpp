// Tabbed panes: tabs added, floated, detached and removed; docking, auto-hide and state of
// all tabs at once; the concrete pane's tab window and its theme re-styling.
#include "QVTPTabbedControlBar.h"

#include <algorithm>

#include "QVTPAutoHideToolBar.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPDockBar.h"
#include "QVTPDockingCBWrapper.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSlider.h"
#include "QVTPVisualManager.h"

// Keeps a docking pane and the tab window inside it in step: windows join as tabs, leave by
// floating, docking or auto-hiding, and the pane shows, hides or ends itself as the visible tabs
// come and go. The base class does this through m_pTabWnd, which the derived class makes during
// WM_CREATE and WM_NCDESTROY deletes, so methods test it first. Taking out the last tab can
// destroy the window and, with m_bAutoDestroy, free the object; code that goes on afterwards keeps
// the HWND in a local and tests it. Look and behaviour settings are static and shared by all
// panes.
IMPLEMENT_SERIAL(CQVTPBaseTabbedBar, CQVTPDockingControlBar, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CQVTPTabbedControlBar, CQVTPBaseTabbedBar, VERSIONABLE_SCHEMA | 1)

CRuntimeClass* CQVTPTabbedControlBar::TabWndClass = RUNTIME_CLASS(CQVTPTabWnd);
int CQVTPTabbedControlBar::TabStyle = 0;
// Read when a pane creates its tab window. ResetAllTabStyles does not apply it again, so a later
// change leaves the tabs of existing panes where they are.
BOOL CQVTPTabbedControlBar::TabsOnTop = FALSE;
BOOL CQVTPTabbedControlBar::AutoColor = FALSE;
CArray<COLORREF, COLORREF> CQVTPTabbedControlBar::AutoColors;
// Windows of the panes whose creation succeeded: added at the end of OnCreate, taken out on
// WM_DESTROY. ResetAllTabStyles walks this list to find what it must restyle.
std::vector<HWND> CQVTPTabbedControlBar::LivePanes;
// While TRUE, a pane's minimum size is that of its active tab, so each tab change also lays out
// the floating frame or the dock host again. SetAutoHideMode turns it off for the length of its
// work.
BOOL CQVTPTabbedControlBar::DockingWindowRegionMode = FALSE;

namespace
{
const UINT kTabWndId = 101;

// With automatic colours off the tab window is handed an empty list instead of being skipped, so
// the list given to it earlier is replaced.
void ApplyAutoColors(CQVTPBaseTabWnd* pTabs)
{
    CArray<COLORREF, COLORREF> arEmpty;
    pTabs->SetAutoColor(CQVTPTabbedControlBar::AutoColor);
    pTabs->SetAutoColors(CQVTPTabbedControlBar::AutoColor ? CQVTPTabbedControlBar::AutoColors : arEmpty);
}
} // namespace

// ---- CQVTPBaseTabbedBar ----------------------------------------------------------------------

CQVTPBaseTabbedBar::CQVTPBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy)
{
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

CQVTPBaseTabbedBar::~CQVTPBaseTabbedBar()
{
    // Deleted by its owner while the window lives: the window goes now, and its end must not
    // free the object a second time.
    m_bAutoDestroy = FALSE;
    if (m_hWnd != NULL)
        DestroyWindow();
    // After DestroyWindow the WM_NCDESTROY handler has already deleted the tab window and cleared
    // the pointer, and deleting NULL does nothing. This matters only when a tab window is left
    // without that message.
    delete m_pTabWnd;
    m_pTabWnd = NULL;
}

// Answering 0 without a tab window is what lets the loops over GetTabsNum() use m_pTabWnd with no
// test of their own.
int CQVTPBaseTabbedBar::GetTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetTabsNum() : 0;
}

int CQVTPBaseTabbedBar::GetVisibleTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CQVTPBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != NULL && m_pTabWnd->IsHideSingleTab();
}

CWnd* CQVTPBaseTabbedBar::GetTabWindow() const
{
    return m_pTabWnd;
}

// An index out of range gives NULL, so callers may pass GetActiveTab() straight in even when it is
// -1. With bUnwrap the answer is the pane itself and not a wrapper the tab window may have put
// around it.
CWnd* CQVTPBaseTabbedBar::GetTabBar(int nTab, BOOL bUnwrap) const
{
    if (m_pTabWnd == NULL || nTab < 0 || nTab >= m_pTabWnd->GetTabsNum())
        return NULL;
    return bUnwrap ? m_pTabWnd->GetTabWndNoWrapper(nTab) : m_pTabWnd->GetTabWnd(nTab);
}

BOOL CQVTPBaseTabbedBar::LoadPaneMenuString(UINT nID, CString& strText)
{
    CQVTPControlBar* pActive = m_pTabWnd != NULL
                                   ? DYNAMIC_DOWNCAST(CQVTPControlBar, GetTabBar(m_pTabWnd->GetActiveTab(), TRUE))
                                   : NULL;
    // The active pane supplies its own menu strings. The comparison with this keeps the call from
    // recursing into itself without end.
    if (pActive != NULL && pActive != this)
        return pActive->LoadPaneMenuString(nID, strText);
    return CQVTPDockingControlBar::LoadPaneMenuString(nID, strText);
}

void CQVTPBaseTabbedBar::ConvertToTabbedDocument(BOOL bActiveTabOnly)
{
    CQVTPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetDockSite());
    if (pMDIFrame == NULL || m_pTabWnd == NULL)
        return;
    // Collected first: each conversion takes a tab away.
    CObList lstPanes;
    for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
    {
        // With bActiveTabOnly just the active index passes; otherwise the hidden tabs are skipped
        // and stay in this pane.
        if (bActiveTabOnly ? i != m_pTabWnd->GetActiveTab() : !m_pTabWnd->IsTabVisible(i))
            continue;
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, GetTabBar(i, TRUE)))
            lstPanes.AddTail(pPane);
    }
    const HWND hwndSelf = GetSafeHwnd();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(lstPanes.GetNext(pos));
        pPane->UpdateTabbedParent();
        pMDIFrame->ControlBarToTabbedDocument(pPane);
        // Removing the last tab may end this pane (and free it): touch nothing of it then.
        if (!RemoveTabOfBar(pPane) || !::IsWindow(hwndSelf))
            return;
    }
    // Only hidden tabs are left: the pane keeps them but has nothing to show, so it hides.
    if (GetTabsNum() > 0 && GetVisibleTabsNum() == 0)
        ShowControlBar(FALSE, FALSE, FALSE);
}

BOOL CQVTPBaseTabbedBar::FloatAllTabs(BOOL bHide)
{
    // Detaching may replace or destroy this pane (and its strip) on the way: only the saved
    // strip handle is trusted between steps.
    const HWND hTabWnd = m_pTabWnd != NULL ? m_pTabWnd->GetSafeHwnd() : NULL;
    CQVTPBaseTabWnd* pTabWnd = m_pTabWnd;
    // Windows may give a destroyed handle to a new window, so IsWindow alone is not enough: the
    // handle must also still map to the same tab window object. pTabWnd is used only after both
    // tests pass.
    while (hTabWnd != NULL && ::IsWindow(hTabWnd) && CWnd::FromHandlePermanent(hTabWnd) == pTabWnd)
    {
        const int nTabs = pTabWnd->GetTabsNum();
        if (nTabs <= 0)
            return TRUE;
        // The last tab goes first and the count is read again on each pass. A refusal has to end
        // the loop, since the same tab would otherwise be tried forever.
        if (!pTabWnd->DetachTab(2, nTabs - 1, bHide))
            return FALSE;
    }
    return TRUE;
}

CWnd* CQVTPBaseTabbedBar::GetFirstVisibleTab(int& nTab)
{
    nTab = -1;
    return m_pTabWnd != NULL ? m_pTabWnd->GetFirstVisibleTab(nTab) : NULL;
}

// Compares the control ID of the window as the tab holds it, without unwrapping. With duplicate
// IDs the leftmost tab wins.
CWnd* CQVTPBaseTabbedBar::FindBarByID(UINT nID)
{
    for (int i = 0; i < GetTabsNum(); ++i)
    {
        CWnd* pWnd = m_pTabWnd->GetTabWnd(i);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && static_cast<UINT>(pWnd->GetDlgCtrlID()) == nID)
            return pWnd;
    }
    return NULL;
}

// Returns the number of tabs, not the number of panes added to the list. The class must match
// exactly, derived classes do not count: with three tabs and one pane of pClass, the list gains
// one entry and the answer is 3.
int CQVTPBaseTabbedBar::CollectTabbedPanes(CObList& lstPanes, CRuntimeClass* pClass) const
{
    const int nTabs = GetTabsNum();
    for (int i = 0; i < nTabs; ++i)
    {
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane != NULL && (pClass == NULL || pPane->GetRuntimeClass() == pClass))
            lstPanes.AddTail(pPane);
    }
    return nTabs;
}

void CQVTPBaseTabbedBar::SerializeTabWnd(CArchive& ar)
{
    if (m_pTabWnd != NULL)
        m_pTabWnd->Serialize(ar);
}

void CQVTPBaseTabbedBar::SerializeOnStore(CArchive& ar)
{
    if (!ar.IsStoring())
        return;
    // The reader always reads a count: an empty pane writes 0 rather than nothing.
    const int nTabs = GetTabsNum();
    ar << nTabs;
    for (int i = 0; i < nTabs; ++i)
    {
        CWnd* pTab = m_pTabWnd->GetTabWnd(i);
        // A tab without a window still writes a 0, so the number of IDs agrees with the count
        // before them. Tabs with IDs 201, none and 305 are stored as 3, 201, 0, 305.
        ar << (pTab != NULL && pTab->GetSafeHwnd() != NULL ? pTab->GetDlgCtrlID() : 0);
    }
}

// Reads what SerializeOnStore writes: a count, then that many IDs, appended in tab order. Zeros
// for tabs without a window are passed on, so the caller must expect them.
void CQVTPBaseTabbedBar::ReadTabIDs(CArchive& ar, CList<UINT, UINT>& lstIds)
{
    int nCount = 0;
    ar >> nCount;
    // Refused before the cast below, where a count of -1 would turn into the largest unsigned
    // value.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.CheckAvailable(static_cast<ULONGLONG>(nCount), sizeof(UINT));
    for (int i = 0; i < nCount; ++i)
    {
        UINT nId = 0;
        ar >> nId;
        lstIds.AddTail(nId);
    }
}

void CQVTPBaseTabbedBar::Serialize(CArchive& ar)
{
    CQVTPDockingControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << static_cast<int>(m_bAutoDestroy);
        return;
    }
    int nStoredFlag = 0;
    // Read only to move the archive past the stored value, which is then ignored.
    ar >> nStoredFlag;
    // A pane made by the loader belongs to no one else: it always frees itself.
    m_bAutoDestroy = TRUE;
}

// Records the tab IDs in their present order. LoadState calls it before loading anything, so the
// array holds the order from before the stored state is applied.
void CQVTPBaseTabbedBar::SaveTabOrder()
{
    m_arDefaultTabsOrder.RemoveAll();
    for (int i = 0; i < GetTabsNum(); ++i)
        m_arDefaultTabsOrder.Add(static_cast<int>(m_pTabWnd->GetTabID(i)));
}

void CQVTPBaseTabbedBar::ApplySavedTabs(BOOL bUseTabIndexes)
{
    if (m_pTabWnd != NULL)
        m_pTabWnd->ApplyRestoredTabInfo(bUseTabIndexes);
}

// ---- adding and removing tabs ----------------------------------------------------------------

BOOL CQVTPBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == NULL || pNewBar == NULL || pNewBar->GetSafeHwnd() == NULL)
        return FALSE;

    if (CQVTPBaseTabbedBar* pOther = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pNewBar))
    {
        // Its tabs move over in tab order; the last visible one ends up active.
        CQVTPBaseTabWnd* pOtherTabs = pOther->GetTabWnd();
        // Checked before anything moves: merging a pane into itself would end with this very
        // window destroyed.
        if (pOtherTabs == NULL || pOther == this)
            return FALSE;
        const int nTabs = pOtherTabs->GetTabsNum();
        // The old tab window is read in full before the first window moves, because each AddTab
        // below gives one of its windows a new parent.
        std::vector<CWnd*> windows;
        std::vector<BOOL> visible, detachable;
        for (int i = 0; i < nTabs; ++i)
        {
            windows.push_back(pOtherTabs->GetTabWnd(i));
            visible.push_back(pOtherTabs->IsTabVisible(i));
            detachable.push_back(pOtherTabs->IsTabDetachable(i));
        }
        const BOOL bInMiniFrame = GetParentMiniFrame() != NULL;
        for (int i = 0; i < nTabs; ++i)
        {
            CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, windows[i]);
            if (pBar == NULL)
                continue;
            pBar->UpdateCaption(FALSE);
            // A recursive call for a single window. Visibility is passed as the activate flag too,
            // so with tabs visible, visible, hidden the second one is active at the end.
            AddTab(pBar, visible[i], visible[i], detachable[i]);
            if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar))
                pPane->CopyRecentPlace(*pOther, bInMiniFrame);
        }
        // The old tab window must let go of the moved panes before its own window is destroyed, or
        // it would still list windows that now belong here.
        pOtherTabs->RemoveAllTabs();
        pOther->DestroyWindow();
        // FALSE although the tabs have moved: the window of pNewBar is destroyed by now, and its
        // object may be freed with it. A caller must not take FALSE as a sign that pNewBar is
        // untouched.
        return FALSE;
    }

    // A window the tab window refuses stays where it is.
    if (CQVTPBaseTabWnd::RefusesWindow(pNewBar))
        return FALSE;

    if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pNewBar))
    {
        CWnd* pOldParent = pBar->GetParent();
        // The bar is told before and after the move, and the old parent is read first because
        // GetParent gives the new one once SetParent has run.
        pBar->OnBeforeChangeParent(m_pTabWnd, TRUE);
        pBar->SetParent(m_pTabWnd);
        pBar->OnAfterChangeParent(pOldParent);
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            pBar->UpdateCaption(FALSE);
    }

    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    const int nTab = m_pTabWnd->AddTab(pNewBar, strLabel, -1, bDetachable);
    if (nTab < 0)
        return FALSE;
    // The tab window may have wrapped the window: the icon is the window's own.
    const HICON hIcon = reinterpret_cast<HICON>(pNewBar->SendMessage(WM_GETICON, ICON_SMALL, 0));
    m_pTabWnd->SetTabHicon(nTab, hIcon);
    m_pTabWnd->SetTabDetachable(nTab, bDetachable);

    // bSetActive counts only for a visible tab. A tab added hidden is never activated here,
    // whatever the caller asked for.
    if (!bVisible)
        m_pTabWnd->ShowTab(nTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(nTab);
    return TRUE;
}

// The plain form for a window with a given label: it does no reparenting, sets no icon and merges
// no tabbed pane. Returns the index from the tab window, or -1 without one.
int CQVTPBaseTabbedBar::AddTab(CWnd* pWnd, LPCTSTR lpszLabel)
{
    if (m_pTabWnd == NULL)
        return -1;
    return m_pTabWnd->AddTab(pWnd, lpszLabel, -1, TRUE);
}

BOOL CQVTPBaseTabbedBar::RemoveTab(int nTab)
{
    return m_pTabWnd != NULL && m_pTabWnd->RemoveTab(nTab, TRUE);
}

namespace
{
// What a tab was before its pane tried to float: enough to put it back as it was when the
// pane stays.
struct TabBeforeFloat
{
    CString strLabel;
    int nImage = -1;
    BOOL bDetachable = TRUE;
    BOOL bVisible = TRUE;
    BOOL bIconOnly = FALSE;
    // This value stands for no colour of its own; Restore then leaves the text colour alone.
    COLORREF clrText = (COLORREF)-1;
    // A handle and not an index, since indexes shift when a tab is removed. With tabs A, B, C and
    // C active, taking out B moves C from index 2 to 1, while its handle stays the same.
    HWND hActive = NULL;

    // Must run before RemoveTab, because afterwards nTab names another tab or none.
    TabBeforeFloat(const CQVTPBaseTabWnd& tabs, int nTab)
    {
        tabs.GetTabLabel(nTab, strLabel);
        nImage = tabs.GetTabIcon(nTab);
        bDetachable = tabs.IsTabDetachable(nTab);
        bVisible = tabs.IsTabVisible(nTab);
        bIconOnly = tabs.IsTabIconOnly(nTab);
        clrText = tabs.GetTabTextColor(nTab);
        hActive = tabs.GetActiveWnd() != NULL ? tabs.GetActiveWnd()->GetSafeHwnd() : NULL;
    }

    // The pane is a tab again in its old place, shown or hidden as before, and the tab that
    // was active is active again.
    void Restore(CQVTPBaseTabWnd& tabs, CWnd* pPane, int nTab) const
    {
        tabs.InsertTab(pPane, strLabel, nTab, nImage, bDetachable);
        // The index is looked up again by handle, so the settings below go to this pane's tab
        // wherever the insertion put it.
        nTab = tabs.GetTabFromHwnd(pPane->GetSafeHwnd());
        if (nTab < 0)
            return;
        tabs.SetTabHicon(nTab, reinterpret_cast<HICON>(pPane->SendMessage(WM_GETICON, ICON_SMALL, 0)));
        tabs.SetTabDetachable(nTab, bDetachable);
        if (bIconOnly)
            tabs.SetTabIconOnly(nTab, TRUE);
        if (clrText != (COLORREF)-1)
            tabs.SetTabTextColor(nTab, clrText);
        if (!bVisible)
            tabs.ShowTab(nTab, FALSE, FALSE, FALSE);
        // Inserting or hiding the tab may have changed the active one. If the window that was
        // active is no longer a tab, the lookup gives -1 and the present choice stands.
        const int nActive = hActive != NULL ? tabs.GetTabFromHwnd(hActive) : -1;
        if (nActive >= 0 && nActive != tabs.GetActiveTab())
            tabs.SetActiveTab(nActive);
        tabs.RecalcLayout();
    }
};
} // namespace

// Works in three stages: the tab is checked and its state noted, the tab is removed, then the pane
// is floated. A refusal in the last stage goes through stayATab, which undoes the removal, so
// FALSE normally means that the pane is still a tab.
BOOL CQVTPBaseTabbedBar::FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide)
{
    // Index and window must name the same tab; a caller holding an index from before a change is
    // turned away here.
    if (m_pTabWnd == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL || m_pTabWnd->GetTabWnd(nTab) != pBar)
        return FALSE;
    CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pBar);
    // A tab that may not leave its tab window stays.
    if (pControlBar != NULL && !pControlBar->CanFloat())
        return FALSE;
    CString strText;
    pBar->GetWindowText(strText);
    // The label disappears with the tab, so a window without a title takes it over as its own text
    // first.
    if (strText.IsEmpty())
    {
        CString strLabel;
        if (m_pTabWnd->GetTabLabel(nTab, strLabel))
            pBar->SetWindowText(strLabel);
    }
    const TabBeforeFloat tabBefore(*m_pTabWnd, nTab);
    m_pTabWnd->RemoveTab(nTab, TRUE);
    // SendMessage returns only after the tab window has handled the button release, so that is
    // over before the pane starts to float.
    if (nMethod == 1)
        m_pTabWnd->SendMessage(WM_LBUTTONUP, 0, 0);

    CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
    if (pPane != NULL)
        pPane->UpdateTabbedParent();

    // The pane may still refuse once it is no tab any more (its own float rule, the frame it
    // would float in): it must not stay hidden in the tab window without a tab, so it is put
    // back as it was and the float is refused.
    const auto stayATab = [&]() {
        // nTab is still the index from before the removal, so the pane returns to its old
        // position. Its tabbed parent is updated again because that was already done once for a
        // pane outside the tabs.
        tabBefore.Restore(*m_pTabWnd, pBar, nTab);
        if (pPane != NULL)
            pPane->UpdateTabbedParent();
        return FALSE;
    };

    // Back to a multi-pane floating frame the tab came from, when there is one.
    if (nMethod == 2 && pPane != NULL)
    {
        // This tabbed pane already floats in a multi-pane frame, so the pane joins it there and
        // gets no frame of its own.
        if (CQVTPMultiMiniFrameWnd* pOwnFrame = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, GetParentMiniFrame()))
        {
            pOwnFrame->DockPaneRecent(pPane);
            return TRUE;
        }
        const HWND hOwnRecent = m_recentDockInfo.m_hRecentMiniFrame;
        const HWND hPaneRecent = pPane->GetRecentDockInfo().m_hRecentMiniFrame;
        // Both this pane and the leaving one must remember a floating frame that still exists. If
        // either window is gone, the ordinary floating below is used.
        CQVTPMultiMiniFrameWnd* pRecent =
            ::IsWindow(hOwnRecent) && ::IsWindow(hPaneRecent)
                ? DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hPaneRecent))
                : NULL;
        if (pRecent != NULL && DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hOwnRecent)) != NULL)
        {
            if (pRecent->RestorePaneToRecent(pPane))
                return TRUE;
            // Only a pane still parented to the tab window is put back. One that has already moved
            // elsewhere must not be pulled in again as a tab.
            return pBar->GetParent() == m_pTabWnd ? stayATab() : FALSE;
        }
    }

    // A plain window that is no control bar cannot float and becomes a tab again. CanFloat is
    // asked a second time because its answer may differ now that the pane is no longer a tab.
    if (pControlBar == NULL || !pControlBar->CanFloat())
        return stayATab();
    // The last floating position is preferred; without one the pane floats where it stands on the
    // screen now.
    CRect rectFloat = pControlBar->m_rectRecentFloat;
    if (rectFloat.IsRectEmpty())
        pControlBar->GetWindowRect(rectFloat);
    // Floating answers success also when it did nothing: the pane left the tab window or not.
    pControlBar->FloatControlBar(rectFloat, nMethod, !bHide);
    if (pBar->GetSafeHwnd() != NULL && pBar->GetParent() == m_pTabWnd)
        return stayATab();
    return TRUE;
}

// TRUE says that the window was found among the tabs. Whether the tab really left is not reported,
// as the result of DetachTab is not passed on.
BOOL CQVTPBaseTabbedBar::DetachTabOfBar(CWnd* pBar, BOOL bHide)
{
    if (m_pTabWnd == NULL || pBar == NULL)
        return FALSE;
    const int nTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (nTab < 0)
        return FALSE;
    m_pTabWnd->DetachTab(0, nTab, bHide);
    return TRUE;
}

// TRUE means that the tab is gone and this pane lives on. FALSE has two meanings: no such tab was
// found, or the last tab was removed and this pane destroyed. After FALSE, touch the pane only
// once its saved handle proves to be a window.
BOOL CQVTPBaseTabbedBar::RemoveTabOfBar(CWnd* pBar)
{
    if (m_pTabWnd == NULL || pBar == NULL)
        return FALSE;
    const int nTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (nTab < 0 || nTab >= m_pTabWnd->GetTabsNum())
        return FALSE;
    m_pTabWnd->RemoveTab(nTab, TRUE);
    if (m_pTabWnd->GetTabsNum() > 0)
        return TRUE;
    // A pane whose tabs may not be detached outlives its last tab. Only the empty tab window is
    // hidden, and SetTabOfBar shows it again once a tab is visible.
    if (!CanDetachTabs())
    {
        m_pTabWnd->ShowWindow(SW_HIDE);
        return TRUE;
    }
    // The pane leaves its dock place or floating frame before its window is destroyed, so the
    // container does not go on holding a pane that no longer exists.
    if (IsDocked())
        UndockControlBar(FALSE);
    else if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->RemoveControlBar(this, FALSE);
    DestroyWindow();
    // The object may already be freed by the WM_NCDESTROY handler, so no member may be read from
    // here on.
    return FALSE;
}

BOOL CQVTPBaseTabbedBar::SetTabOfBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_pTabWnd == NULL || pBar == NULL)
        return FALSE;
    const int nTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    const BOOL bResult = m_pTabWnd->ShowTab(nTab, bShow, !bDelay, bActivate);
    const int nVisible = m_pTabWnd->GetVisibleTabsNum();
    // Looks at the tab window's own style bit. IsWindowVisible would also be FALSE when just a
    // parent is hidden.
    if (nVisible > 0 && (m_pTabWnd->GetStyle() & WS_VISIBLE) == 0)
        m_pTabWnd->ShowWindow(SW_SHOW);
    // The pane follows its tabs: hiding the only visible one hides the whole pane, and showing a
    // tab brings the pane back.
    CQVTPDockingControlBar::ShowControlBar(nVisible > 0, bDelay, bActivate);
    return bResult;
}

void CQVTPBaseTabbedBar::ReplaceByPane(CQVTPBaseControlBar* pPane)
{
    // The last pane goes where the tabbed pane was: in its container and after it in the
    // dock manager's list.
    CQVTPDockingControlBar* pLast = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pPane);
    if (pLast == NULL || m_hWnd == NULL)
        return;
    // Docked beside a slider: the pane first takes over the slot in the container, then its place
    // in the manager's list, and then learns which slider is its own. The caption comes back
    // because the pane is no longer a tab.
    if (CQVTPSlider* pSlider = GetDefaultSlider())
    {
        pSlider->ReplaceControlBar(this, 0, pLast);
        InsertControlBar(pLast, this, TRUE);
        pLast->SetDefaultSlider(pSlider->GetSafeHwnd());
        pLast->UpdateCaption(TRUE);
    }
    else if (CQVTPMultiMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, GetParentMiniFrame()))
    {
        // Floating beside other panes: the pane takes the tabbed pane's node of the frame's tree,
        // so the frame goes on showing and laying it out.
        CQVTPMiniFrameWnd::RegisterFloatingBar(this, FALSE);
        pFrame->ReplaceControlBar(this, pLast);
        pFrame->AttachPane(pLast);
        pLast->UpdateCaption(TRUE);
    }
}

// ---- the pane as a whole ---------------------------------------------------------------------

HICON CQVTPBaseTabbedBar::GetBarIcon(BOOL bBig)
{
    // An icon of the pane itself wins; otherwise it shows the one of the active tab.
    HICON hIcon = CQVTPDockingControlBar::GetBarIcon(bBig);
    if (hIcon != NULL || m_pTabWnd == NULL)
        return hIcon;
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    if (pActive == NULL || pActive->GetSafeHwnd() == NULL)
        return NULL;
    return reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, bBig ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CQVTPBaseTabbedBar::CanFloat() const
{
    // Calls CQVTPBaseControlBar directly and so passes over any rule of the docking pane class in
    // between.
    return CQVTPBaseControlBar::CanFloat();
}

BOOL CQVTPBaseTabbedBar::FloatControlBar(const CRect& rectScreen, int nMethod, BOOL bShow)
{
    if (!CQVTPControlBar::FloatControlBar(rectScreen, nMethod, bShow))
        return FALSE;
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        CWnd* pActive = m_pTabWnd != NULL ? m_pTabWnd->GetActiveWnd() : NULL;
        // The floating frame shows the icon of the active tab. Without an active window NULL is
        // sent, which removes the frame's icon.
        const HICON hIcon = pActive != NULL && pActive->GetSafeHwnd() != NULL
                                ? reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, ICON_SMALL, 0))
                                : NULL;
        pMiniFrame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
    return TRUE;
}

void CQVTPBaseTabbedBar::RecalcLayout()
{
    CQVTPDockingControlBar::RecalcLayout();
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        m_pTabWnd->RecalcLayout();
}

BOOL CQVTPBaseTabbedBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    SaveTabOrder();
    CQVTPDockingControlBar::LoadState(lpszSection, nID, nIndex);
    // When tab states are not to be read back, the pane's own state is loaded and the tabs keep
    // what they have.
    if (!ShouldSaveTabsState())
        return TRUE;
    // Each tab loads with the same section and numbers as this pane, just as SaveState stores
    // them, so the two loops must stay alike.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, m_pTabWnd->GetTabWnd(i)))
            pBar->LoadState(lpszSection, nID, nIndex);
    return TRUE;
}

BOOL CQVTPBaseTabbedBar::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    CQVTPDockingControlBar::SaveState(lpszSection, nID, nIndex);
    // The tabs are written even when they are not read back (see LoadState).
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, m_pTabWnd->GetTabWnd(i)))
            if (!pBar->SaveState(lpszSection, nID, nIndex))
                return FALSE;
    return TRUE;
}

void CQVTPBaseTabbedBar::GetMinSize(CSize& size) const
{
    if (CQVTPTabbedControlBar::DockingWindowRegionMode && m_pTabWnd != NULL)
        if (CQVTPDockingControlBar* pActive = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetActiveWnd()))
        {
            pActive->GetMinSize(size);
            return;
        }
    CQVTPDockingControlBar::GetMinSize(size);
}

void CQVTPBaseTabbedBar::StoreRecentDockSiteInfo()
{
    // Every tab records its tabbed parent before the pane stores its own dock place.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetTabWnd(i)))
            pPane->UpdateTabbedParent();
    CQVTPDockingControlBar::StoreRecentDockSiteInfo();
}

void CQVTPBaseTabbedBar::OnChangeActiveState()
{
    if (m_pTabWnd == NULL || m_pTabWnd->GetSafeHwnd() == NULL)
        return;
    // The repaint is immediate, and done only when the theme draws an active tabbed pane
    // differently; otherwise the focus change would not be visible in the tabs.
    if (CQVTPVisualManager::GetInstance()->IsTabbedBarActiveHighlighted())
        m_pTabWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CQVTPBaseTabbedBar::DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (m_pTabWnd == NULL)
        return CQVTPDockingControlBar::DockToDockBar(pDockBar, lpRect, nMethod);

    // Looked at only while the pane floats. It turns FALSE as soon as one detachable tab remembers
    // neither a docked rectangle nor a container one; tabs that cannot be detached do not count.
    BOOL bAllPlaceable = TRUE;
    if (GetParentMiniFrame() != NULL)
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i)
        {
            if (!m_pTabWnd->IsTabDetachable(i))
                continue;
            CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetTabWnd(i));
            if (pPane != NULL && pPane->m_rectRecentDocked.IsRectEmpty() &&
                pPane->m_rectRecentContainerDocked.IsRectEmpty())
                bAllPlaceable = FALSE;
        }

    // The tabs are split up only if the tabbed pane remembers no docked place of its own. With two
    // tabs of which one has no remembered place, bAllPlaceable is FALSE and the pane docks as a
    // whole.
    if (nMethod == 2 && bAllPlaceable && m_rectRecentDocked.IsRectEmpty())
    {
        // Every tab goes back to its own remembered place.
        const HWND hWnd = m_hWnd;
        ShowControlBar(FALSE, TRUE, FALSE);
        // Runs backwards so that a removal leaves the indexes still to come unchanged: taking out
        // tab 2 of 3 does not move tabs 0 and 1.
        for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; --i)
        {
            CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetTabWnd(i));
            if (pPane == NULL || !m_pTabWnd->IsTabDetachable(i) || !m_pTabWnd->IsTabVisible(i))
                continue;
            m_pTabWnd->RemoveTab(i, FALSE);
            pPane->UpdateCaption(TRUE);
            pPane->UpdateTabbedParent();
            pPane->Dock(NULL, NULL, 2);
            // Docking a pane can destroy this one, so the handle saved in a local is tested before
            // any member is read.
            if (!::IsWindow(hWnd) || m_pTabWnd == NULL)
                return FALSE;
        }
        if (m_pTabWnd->GetTabsNum() == 0)
        {
            DestroyWindow();
            return FALSE;
        }
        // What remains is hidden tabs: the pane keeps them and stays hidden instead of being
        // docked.
        if (m_pTabWnd->GetVisibleTabsNum() == 0)
        {
            ShowControlBar(FALSE, FALSE, FALSE);
            return TRUE;
        }
        // The active tab may be among those that left, so the first visible one takes its place.
        if (m_pTabWnd->GetActiveTab() < 0)
        {
            int nFirst = -1;
            m_pTabWnd->GetFirstVisibleTab(nFirst);
            m_pTabWnd->SetActiveTab(nFirst);
        }
        m_pTabWnd->RecalcLayout();
        ShowControlBar(TRUE, FALSE, FALSE);
    }
    // Reached when nothing was split up, and also when visible tabs that cannot be detached
    // remain; those dock together as this pane.
    return CQVTPDockingControlBar::DockToDockBar(pDockBar, lpRect, nMethod);
}

CQVTPAutoHideToolBar* CQVTPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CQVTPAutoHideToolBar* pCurrentBar, BOOL bAnimate)
{
    // Returns before the shared region mode is changed, so this early exit has nothing to restore.
    if (!bMode || m_pTabWnd == NULL)
        return CQVTPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrentBar, bAnimate);

    // Every visible, detachable tab becomes an auto-hide pane of its own.
    const BOOL bRegionMode = CQVTPTabbedControlBar::DockingWindowRegionMode;
    // Off while the tabs are taken out, so that a change of the active tab does not lay out the
    // frame again for each one. Every path from here must reach the line at the end that puts the
    // old value back.
    CQVTPTabbedControlBar::DockingWindowRegionMode = FALSE;
    CWnd* pActiveWnd = m_pTabWnd->GetActiveWnd();
    ShowControlBar(FALSE, TRUE, FALSE);

    CWnd* pFrame = GetDockSite();
    std::vector<CQVTPDockingControlBar*> panes; // former tab order
    CQVTPDockingControlBar* pActivePane = NULL;
    for (int i = m_pTabWnd->GetTabsNum() - 1; i >= 0; --i)
    {
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        if (pPane == NULL || !m_pTabWnd->IsTabDetachable(i) || !m_pTabWnd->IsTabVisible(i))
            continue;
        m_pTabWnd->RemoveTab(i, FALSE);
        pPane->UpdateCaption(TRUE);
        pPane->UpdateTabbedParent();
        CWnd* pOldParent = pPane->GetParent();
        // The pane moves from the tab window to the frame, which also becomes its owner, before it
        // is asked to auto-hide.
        pPane->OnBeforeChangeParent(pFrame, FALSE);
        pPane->SetParent(pFrame);
        pPane->SetOwner(pFrame);
        pPane->OnAfterChangeParent(pOldParent);
        // The loop runs backwards, so inserting at the front restores the tab order: tabs A, B, C
        // are taken as C, B, A and end up as A, B, C.
        panes.insert(panes.begin(), pPane);
        if (pPane == pActiveWnd)
            pActivePane = pPane;
    }

    CQVTPAutoHideToolBar* pLastStrip = NULL;
    BOOL bMarked = FALSE;
    for (size_t i = 0; i < panes.size(); ++i)
    {
        CQVTPDockingControlBar* pPane = panes[i];
        // Only the pane that was the active tab is animated, even when animation is asked for.
        CQVTPAutoHideToolBar* pStrip =
            pPane->SetAutoHideMode(TRUE, dwAlignment, NULL, bAnimate && pPane == pActivePane);
        if (pStrip == NULL)
            continue;
        // One group from the first strip to the last: the row keeps them together.
        pStrip->m_bGroupStart = i == 0;
        // With three panes the start flags are TRUE, FALSE, FALSE and the end flags FALSE, FALSE,
        // TRUE. A single pane is both start and end.
        pStrip->m_bGroupEnd = i + 1 == panes.size();
        // The value 1 marks the strip of the pane that was active, and the others get 0.
        pStrip->SetRowOwnerData(pPane == pActivePane ? 1 : 0);
        bMarked = bMarked || pPane == pActivePane;
        pLastStrip = pStrip;
    }
    if (pLastStrip != NULL)
    {
        // The active pane may have stayed behind or got no strip; the last strip then carries the
        // mark, so the group has one.
        if (!bMarked)
            pLastStrip->SetRowOwnerData(1);
        if (CQVTPDockBar* pDockBar = DYNAMIC_DOWNCAST(CQVTPDockBar, pLastStrip->GetParent()))
        {
            CRect rectEmpty(0, 0, 0, 0);
            pDockBar->AdjustRowsToRect(rectEmpty);
        }
    }

    CQVTPAutoHideToolBar* pResult = pLastStrip;
    // Some tabs stayed behind. If any of them is visible, this pane shows them and then auto-hides
    // itself through the base class, whose strip becomes the result in place of the last one
    // above.
    if (m_pTabWnd->GetTabsNum() > 0)
    {
        if (m_pTabWnd->GetVisibleTabsNum() == 0)
            ShowControlBar(FALSE, FALSE, FALSE);
        else
        {
            if (m_pTabWnd->GetActiveTab() < 0)
            {
                int nFirst = -1;
                m_pTabWnd->GetFirstVisibleTab(nFirst);
                m_pTabWnd->SetActiveTab(nFirst);
            }
            m_pTabWnd->RecalcLayout();
            ShowControlBar(TRUE, FALSE, FALSE);
            pResult = CQVTPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrentBar, bAnimate);
        }
    }
    if (pResult != NULL && pResult->GetSafeHwnd() != NULL)
        pResult->UpdateVisibility();
    CQVTPTabbedControlBar::DockingWindowRegionMode = bRegionMode;
    return pResult;
}

// ---- messages --------------------------------------------------------------------------------

LRESULT CQVTPBaseTabbedBar::OnChangeActiveTab(int nTab)
{
    CString strLabel;
    // A failed label lookup, as for an index without a tab, leaves the caption as it was.
    if (m_pTabWnd != NULL && m_pTabWnd->GetTabLabel(nTab, strLabel) && m_bCaptionFollowsTab)
        SetWindowText(strLabel);
    OnActivateTab(nTab);
    // The minimum size now comes from another pane, so the surroundings must adapt: the floating
    // frame if there is one, otherwise the dock host.
    if (CQVTPTabbedControlBar::DockingWindowRegionMode)
    {
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->RecalcLayout();
        else if (CQVTPDockManager* pManager = GetDockManager())
        {
            CQVTPGlobalUtils utils;
            utils.RelayoutDockHost(pManager);
        }
    }
    return 0;
}

LRESULT CQVTPBaseTabbedBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without the test for zero, a message number that is still 0 would match WM_NULL and be taken
    // for a tab change.
    if (message == QVTM_ONCHANGE_ACTIVE_TAB && message != 0)
        return OnChangeActiveTab(static_cast<int>(wParam));
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // Only a window that exists frees its object; a failed creation leaves the object to
        // its creator.
        m_bWindowMade = lResult != -1;
        return lResult;
    }
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // WM_SIZE can arrive before the tab window exists, and then there is nothing to fit into
        // the client area.
        if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
        {
            CRect rectClient;
            GetClientRect(rectClient);
            m_pTabWnd->SetWindowPos(NULL, 0, 0, rectClient.Width(), rectClient.Height(),
                                    SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        }
        return lResult;
    }
    case WM_ERASEBKGND:
        // Tells Windows that the background is done. The tab window is kept as large as the client
        // area, so erasing here would only cause flicker.
        return TRUE;
    case WM_SETFOCUS:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // The pane does not keep the focus but hands it on to the tab window.
        if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
            m_pTabWnd->SetFocus();
        return lResult;
    }
    case WM_NCDESTROY:
    {
        // Child windows are destroyed before their parent gets this message, so only the C++
        // object of the tab window is left to delete.
        delete m_pTabWnd;
        m_pTabWnd = NULL;
        // Decided before the base handler runs and kept in a local. The destructors clear
        // m_bAutoDestroy before they destroy the window, so an object already being deleted is not
        // deleted again here.
        const BOOL bFreeSelf = m_bAutoDestroy && m_bWindowMade;
        m_bWindowMade = FALSE;
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        if (bFreeSelf)
            delete this;
        return lResult;
    }
    default:
        break;
    }
    return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
}

// ---- CQVTPTabbedControlBar -------------------------------------------------------------------

CQVTPTabbedControlBar::CQVTPTabbedControlBar(BOOL bAutoDestroy) : CQVTPBaseTabbedBar(bAutoDestroy)
{
}

CQVTPTabbedControlBar::~CQVTPTabbedControlBar()
{
    // While this class still handles WM_DESTROY: the live list forgets the window.
    m_bAutoDestroy = FALSE;
    if (m_hWnd != NULL)
        DestroyWindow();
}

int CQVTPTabbedControlBar::OnCreate()
{
    CObject* pObject = TabWndClass != NULL ? TabWndClass->CreateObject() : NULL;
    // TabWndClass can be replaced, but its objects must derive from CQVTPTabWnd. Any other object
    // is deleted and creation of the pane fails.
    CQVTPTabWnd* pTabs = pObject != NULL ? DYNAMIC_DOWNCAST(CQVTPTabWnd, pObject) : NULL;
    if (pTabs == NULL)
    {
        delete pObject;
        return -1;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    if (!pTabs->Create(TabStyle, CRect(0, 0, rectClient.Width(), rectClient.Height()), this, kTabWndId,
                       TabsOnTop ? CQVTPBaseTabWnd::LOCATION_TOP : CQVTPBaseTabWnd::LOCATION_BOTTOM))
    {
        delete pTabs;
        return -1;
    }
    // Set only once the window exists. Until then the local pointer owns the object, and messages
    // arriving during Create find no half-made tab window.
    m_pTabWnd = pTabs;
    pTabs->m_bActivateTabOnRightClick = TRUE;
    if (AutoColor)
    {
        pTabs->SetAutoColor(TRUE);
        pTabs->SetAutoColors(AutoColors);
    }
    // Removing a tab never destroys the pane in it.
    pTabs->m_bAutoDestroyWindow = FALSE;
    // With a single tab no tab strip is shown, so the pane looks like an ordinary one.
    pTabs->HideSingleTab(TRUE);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    pTabs->SetTabBorderSize(pTheme->GetDockingTabsBordersSize());
    pTabs->SetDockingTabsStyle(pTheme->GetDockingTabsStyle());
    pTabs->m_bEnableWrapping = TRUE;
    // Comes last, so the list never holds a pane whose tab window failed to be created.
    LivePanes.push_back(m_hWnd);
    return 0;
}

LRESULT CQVTPTabbedControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        // The pane's own creation runs first; the tab window follows.
        if (CQVTPBaseTabbedBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        if (OnCreate() == -1)
        {
            // Returning -1 makes Windows destroy the window, and the WM_NCDESTROY that follows
            // would free an object its creator still holds. Clearing the flag prevents that.
            m_bWindowMade = FALSE;
            return -1;
        }
        return 0;
    }
    case WM_DESTROY:
    {
        auto it = std::find(LivePanes.begin(), LivePanes.end(), m_hWnd);
        if (it != LivePanes.end())
            LivePanes.erase(it);
        break;
    }
    default:
        break;
    }
    return CQVTPBaseTabbedBar::WindowProc(message, wParam, lParam);
}

// Applies the current theme together with TabStyle and the automatic colours to each live pane.
// Changing those static values alone does not touch existing tab windows, so this must be called
// afterwards.
void CQVTPTabbedControlBar::ResetAllTabStyles()
{
    // The theme is asked only when a tab window is there to restyle: a theme switch with no
    // tabbed pane must not make the new theme before its time.
    CQVTPVisualManager* pTheme = NULL;
    // A copy: re-styling never changes the list, but a window may go meanwhile.
    const std::vector<HWND> panes = LivePanes;
    for (HWND hWnd : panes)
    {
        if (!::IsWindow(hWnd))
            continue;
        // A handle may by now belong to no pane of this class; the lookup then gives NULL and the
        // entry is skipped.
        CQVTPTabbedControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPTabbedControlBar, CWnd::FromHandlePermanent(hWnd));
        if (pPane == NULL)
            continue;
        CQVTPTabWnd* pTabs = DYNAMIC_DOWNCAST(CQVTPTabWnd, pPane->GetTabWnd());
        if (pTabs == NULL || pTabs->GetSafeHwnd() == NULL)
            continue;
        if (pTheme == NULL)
            pTheme = CQVTPVisualManager::GetInstance();
        pTabs->SetTabBorderSize(pTheme->GetDockingTabsBordersSize());
        pTabs->SetDrawFrame(pTheme->IsDockingTabHasBorder());
        pTabs->SetDockingTabsStyle(pTheme->GetDockingTabsStyle());
        pTabs->ModifyTabStyle(TabStyle);
        pTabs->RecalcLayout();
        ApplyAutoColors(pTabs);
    }
}

// At most one of the two rectangles is filled, in screen coordinates, and the other stays empty.
// Without a tab window both are empty.
void CQVTPTabbedControlBar::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    if (m_pTabWnd == NULL || m_pTabWnd->GetSafeHwnd() == NULL)
        return;
    CRect rectTabs;
    m_pTabWnd->GetTabsRect(rectTabs);
    m_pTabWnd->ClientToScreen(rectTabs);
    if (IsTabLocationBottom())
        rectBottom = rectTabs;
    else
        rectTop = rectTabs;
}

// Any location other than the top counts as bottom, and so does a pane without a tab window.
BOOL CQVTPTabbedControlBar::IsTabLocationBottom() const
{
    return m_pTabWnd == NULL || m_pTabWnd->GetLocation() != CQVTPBaseTabWnd::LOCATION_TOP;
}

void CQVTPTabbedControlBar::OnPressCloseButton()
{
    if (m_pTabWnd == NULL)
        return;
    CWnd* pOwnerFrame = QVTPFindOwnerFrame(this);
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    // The owner frame is asked first and gets the active window, which may be NULL. A nonzero
    // answer means that the frame has dealt with the click and nothing closes here.
    if (pOwnerFrame != NULL && QVTM_ON_PRESS_CLOSE_BUTTON != 0 &&
        pOwnerFrame->SendMessage(QVTM_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(pActive)) != 0)
        return;
    if (m_pTabWnd->GetVisibleTabsNum() == 1)
    {
        // The last visible tab: the whole pane closes.
        const HWND hWnd = m_hWnd;
        CQVTPDockingControlBar::OnPressCloseButton();
        if (!::IsWindow(hWnd) || m_pTabWnd == NULL)
            return;
    }
    // Closing hides the active tab but does not remove it, so it can be shown again. With three
    // visible tabs the other two stay; when the last one was closed and the pane still exists, its
    // tab is hidden as well.
    m_pTabWnd->ShowTab(m_pTabWnd->GetActiveTab(), FALSE, TRUE, FALSE);
}

BOOL CQVTPTabbedControlBar::FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide)
{
    // A lone tab is not floated out of its pane, since that would leave an empty tabbed pane
    // behind.
    if (m_pTabWnd == NULL || m_pTabWnd->GetTabsNum() < 2)
        return FALSE;
    return CQVTPBaseTabbedBar::FloatTab(pBar, nTab, nMethod, bHide);
}

BOOL CQVTPTabbedControlBar::DetachTabOfBar(CWnd* pBar, BOOL bHide)
{
    if (m_pTabWnd == NULL || m_pTabWnd->GetTabsNum() == 0)
        return FALSE;
    return CQVTPBaseTabbedBar::DetachTabOfBar(pBar, bHide);
}
