// The tab window base: the tabs, the active tab and its notifications, the saved tab order.
#include "QVTPBaseTabWnd.h"

#include "QVTPControlBar.h"
#include "QVTPDockingCBWrapper.h"
#include "QVTPDockingControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManager.h"
#include "QVTPWorkspace.h"

#include <algorithm>

// Keeps an ordered array of tab records, each tying a window to its label, image, colours and
// state, together with the index of the active tab. InsertTab and RemoveTab repair that index, the
// tooltip tools and the display order whenever the array changes. Activation has two halves:
// SetActiveTab asks the owner windows and stores the index, and its caller then sends the change
// notification. Mouse input ends in the same methods: a press activates a tab and starts tracking,
// moves swap tabs inside the strip or pass the tab to DetachTab outside it, and the release
// reports the result. Loading a layout also takes two steps: Serialize reads the saved records,
// and ApplyRestoredTabInfo must run later to match them to live panes.
IMPLEMENT_DYNCREATE(CQVTPBaseTabWnd, CQVTPWnd)


namespace
{
CPoint RealCursorPos()
{
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    return pt;
}

// The high bit of GetKeyState tells whether the key is down as of the last input message this
// thread took from its queue, which keeps the answer in step with the message being handled.
BOOL RealKeyDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}
} // namespace

// Drag start, the drag distance test in DetachTab and the tooltip hit test read the cursor through
// this pointer, so replacing it moves them together. The position is in screen coordinates.
CPoint (*CQVTPBaseTabWnd::GetCursorPosFn)() = RealCursorPos;
BOOL (*CQVTPBaseTabWnd::IsKeyDownFn)(int) = RealKeyDown;

// The list view flag is settled once, here: the window must already exist, and its class name must
// match exactly, including case. For a wrapped window the class examined is that of the wrapper,
// since InsertTab passes the wrapper in.
CQVTPTabInfo::CQVTPTabInfo(const CString& strLabel, int nImage_, CWnd* pWnd_, UINT uiTabID_, BOOL bDetachable_)
    : label(strLabel), nImage(nImage_), pWnd(pWnd_), uiTabID(uiTabID_), bDetachable(bDetachable_)
{
    if (pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()))
    {
        TCHAR szClass[256] = {0};
        ::GetClassName(pWnd->GetSafeHwnd(), szClass, 255);
        bListView = lstrcmp(szClass, _T("SysListView32")) == 0;
    }
}

// The record owns both icons: SetTabHicon stores a copy and GetTabDisplayIcon caches a grey one.
// The window is not destroyed here; code that removes tabs does that first when
// m_bAutoDestroyWindow is set.
CQVTPTabInfo::~CQVTPTabInfo()
{
    if (hIcon != NULL)
        ::DestroyIcon(hIcon);
    if (hGreyIcon != NULL)
        ::DestroyIcon(hGreyIcon);
}

// Shrinking deletes records from the end, growing appends default ones, so the records that stay
// keep their index and address.
void CQVTPTabArray::resize(int n)
{
    while (size() > n)
        delete Detach(size() - 1);
    while (size() < n)
        m_items.push_back(new CQVTPTabInfo);
}

// The records are detached before the first delete, so the array is already empty while their
// destructors run.
void CQVTPTabArray::DeleteAll()
{
    for (CQVTPTabInfo* p : DetachAll())
        delete p;
}

BEGIN_MESSAGE_MAP(CQVTPBaseTabWnd, CQVTPWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_SETFONT, &CQVTPBaseTabWnd::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CQVTPBaseTabWnd::OnGetFont)
END_MESSAGE_MAP()

CQVTPBaseTabWnd::CQVTPBaseTabWnd()
{
    InitAutoColors();
}

// Destroys the image list built by SetImageListFromBitmap. A list handed to SetImageList stays
// with its caller and is not touched.
CQVTPBaseTabWnd::~CQVTPBaseTabWnd()
{
    delete m_pInPlaceEdit;
    if (m_hOwnedImages != NULL)
        ::ImageList_Destroy(m_hOwnedImages);
}

int CQVTPBaseTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CQVTPWnd::OnCreate(lpcs) == -1)
        return -1;
    // Wrappers dock through the frame's dock manager: without one nothing is wrapped.
    CQVTPGlobalUtils utils;
    if (utils.FindDockManager(QVTPFindOwnerFrame(this)) == NULL)
        m_bEnableWrapping = FALSE;
    // Drop targets need OLE to be initialised on this thread, so without it the window works but
    // takes no drops.
    if (AfxOleThreadInitialized())
        m_DropTarget.Register(this);
    return 0;
}

// WM_DESTROY reaches a parent before its children, so the tab windows still exist here and CleanUp
// can destroy them in an orderly way before the base class goes on.
void CQVTPBaseTabWnd::OnDestroy()
{
    CleanUp();
    CQVTPWnd::OnDestroy();
}

void CQVTPBaseTabWnd::SetLocation(Location location)
{
    m_location = location;
    RecalcLayout();
    if (GetParent() != NULL)
        GetParent()->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int CQVTPBaseTabWnd::GetVisibleTabsNum() const
{
    int n = 0;
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible)
            n++;
    return n;
}

// Refuses an existing window whose control id is -1. The id is what Serialize writes and
// ApplyRestoredTabInfo searches for. A NULL pointer or a window object without a handle passes, so
// tabs without a window are possible.
BOOL CQVTPBaseTabWnd::RefusesWindow(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->GetDlgCtrlID() == -1;
}

// InsertTab returns nothing, so the new index is worked out from the end of the array. With two
// tabs and a trailing new-tab item, the insertion makes four records, iLast is 3, that record is
// the new-tab item, and the result is 2. A refused window gives -1.
int CQVTPBaseTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int nImage, BOOL bDetachable)
{
    if (RefusesWindow(pWnd))
        return -1;
    InsertTab(pWnd, lpszLabel, -1, nImage, bDetachable);
    // The new tab stands in front of a trailing new-tab item.
    const int iLast = m_tabs.size() - 1;
    return iLast > 0 && m_tabs[iLast].bNewTabItem ? iLast - 1 : iLast;
}

// A label id that cannot be loaded does not stop the insertion; the tab then gets an empty label.
int CQVTPBaseTabWnd::AddTabFromResource(CWnd* pWnd, UINT uiLabelID, int nImage, BOOL bDetachable)
{
    if (RefusesWindow(pWnd))
        return -1;
    CString strLabel;
    strLabel.LoadString(uiLabelID);
    return AddTab(pWnd, strLabel, nImage, bDetachable);
}

void CQVTPBaseTabWnd::InsertTabFromResource(CWnd* pWnd, UINT uiLabelID, int nPos, int nImage, BOOL bDetachable)
{
    if (RefusesWindow(pWnd))
        return;
    CString strLabel;
    strLabel.LoadString(uiLabelID);
    InsertTab(pWnd, strLabel, nPos, nImage, bDetachable);
}

// Returns the window that the tab should hold: a new docking wrapper around pWnd, or pWnd itself
// when no wrapper is needed or none could be made. Callers therefore have to go on with the result
// and not with the pointer they passed in. Docking control bars are left alone because they can
// dock by themselves.
CWnd* CQVTPBaseTabWnd::CreateWrapper(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !bDetachable || !m_bEnableWrapping ||
        pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) || GetSafeHwnd() == NULL)
        return pWnd;
    CObject* pObject = m_pWrapperRTC != NULL ? m_pWrapperRTC->CreateObject() : new CQVTPDockingCBWrapper;
    // A custom runtime class may create something that is not a wrapper. The downcast then gives
    // NULL, the object is deleted and the tab falls back to the plain window.
    CQVTPDockingCBWrapper* pWrapper = pObject != NULL ? DYNAMIC_DOWNCAST(CQVTPDockingCBWrapper, pObject) : NULL;
    if (pWrapper == NULL)
    {
        delete pObject;
        return pWnd;
    }
    CRect rectWindow;
    pWnd->GetWindowRect(rectWindow);
    const CRect rectWrapper(0, 0, rectWindow.Width(), rectWindow.Height());
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    DWORD dwBarFlags = CQVTPBaseControlBar::BarCanFloat | CQVTPBaseControlBar::BarCanAutoHide |
                       CQVTPBaseControlBar::BarCanResize | CQVTPBaseControlBar::BarCanClose;
    // A control bar passes on its own bar style and capabilities, replacing the default set that
    // lets the wrapper float, auto-hide, resize and close.
    if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd))
    {
        dwStyle |= pBar->GetBarStyle();
        dwBarFlags = pBar->GetControlBarStyle();
    }
    // The wrapper takes over the control id of the wrapped window, so a saved layout finds the tab
    // under the same id whether or not it is wrapped.
    if (!pWrapper->CreateWithRect(lpszLabel != NULL ? lpszLabel : _T(""), this, rectWrapper, TRUE,
                                  static_cast<UINT>(pWnd->GetDlgCtrlID()), dwStyle,
                                  CQVTPDockingControlBar::TabStyleTabbed, dwBarFlags))
    {
        // No window: the wrapper object is still ours.
        if (pWrapper->GetSafeHwnd() == NULL)
            delete pWrapper;
        return pWnd;
    }
    pWrapper->UpdateCaption(FALSE);
    pWrapper->SetWrappedWnd(pWnd);
    return pWrapper;
}

CWnd* CQVTPBaseTabWnd::GetTabWndNoWrapper(int iTab) const
{
    CWnd* pWnd = GetTabWnd(iTab);
    if (CQVTPDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CQVTPDockingCBWrapper, pWnd))
        return pWrapper->GetWrappedWnd();
    return pWnd;
}

// Puts a tab at nPos and keeps the active index on a sensible tab without sending a change
// notification for an insertion among existing tabs. The window may be replaced by its wrapper on
// the first line, and everything after works on that one.
void CQVTPBaseTabWnd::InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nPos, int nImage, BOOL bDetachable)
{
    pWnd = CreateWrapper(pWnd, lpszLabel, bDetachable);
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_VISIBLE) == 0 && !m_bHideSingleTab)
        ShowWindow(SW_SHOWNOACTIVATE);

    // A negative or too large position means the end. With a new-tab item present the end is one
    // place earlier, so that item stays last: with three records, position 3 becomes 2.
    if (nPos < 0 || nPos > m_tabs.size())
        nPos = m_tabs.size();
    if (GetNewTabObject() != NULL && nPos == m_tabs.size() && nPos > 0)
        nPos--;

    // Taken before the insertion, because afterwards the active index may already point at the new
    // record and the window to hide could no longer be found.
    CWnd* pActiveWnd = GetActiveWnd();
    // Tested after wrapping: an ordinary window can be detached once it sits in a wrapper, while
    // one that stayed unwrapped is stored as not detachable whatever the caller asked for.
    const BOOL bDockable = pWnd != NULL && bDetachable && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar));
    m_tabs.InsertAt(nPos, new CQVTPTabInfo(lpszLabel != NULL ? lpszLabel : _T(""), nImage, pWnd, m_nNextTabID, bDockable));
    const CRect rectEmpty(0, 0, 0, 0);
    // The tool is registered under the tab id with an empty rectangle, so it shows nothing until
    // SetTabToolRect gives it a place. Without a label, or with custom tips, the text is requested
    // when the tip is about to appear.
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->AddTool(this, m_bCustomToolTips || lpszLabel == NULL ? LPSTR_TEXTCALLBACK : lpszLabel, rectEmpty,
                            m_nNextTabID);
    if (m_pToolTipClose != NULL && m_pToolTipClose->GetSafeHwnd() != NULL)
        m_pToolTipClose->AddTool(this, LPSTR_TEXTCALLBACK, rectEmpty, m_nNextTabID);
    // Ids keep rising while tabs come and go, so a tooltip tool stays tied to its tab when the
    // index changes. The count starts again in RemoveAllTabs.
    m_nNextTabID++;

    // The display order holds tab indexes, which the insertion has just shifted. MoveTab builds a
    // fresh one when it finds the size does not match.
    m_arDisplayOrder.clear();
    OnChangeTabs();
    RecalcLayout();

    // The first tab becomes active at once, except in MDI tabs mode, where activation is left to
    // others. There is no neighbour to hide or reorder, so the rest is skipped.
    if (m_tabs.size() == 1)
    {
        if (!m_bMDITabsMode)
            SetActiveTab(0);
        return;
    }

    m_nPrevActiveTab = m_nActiveTab;
    // Example with active tab 2: inserting at 2 leaves the active index at 2, now the new tab, and
    // the former one is remembered as 3. Inserting at 0 moves the active index to 3, still the
    // same tab, and the new window is hidden.
    if (nPos <= m_nActiveTab && m_nActiveTab >= 0)
    {
        if (nPos == m_nActiveTab)
        {
            // The new tab takes the active place silently; the former active tab moves right.
            m_nPrevActiveTab = m_nActiveTab + 1;
            if (m_bHideInactiveWnd && pActiveWnd != NULL && pActiveWnd->GetSafeHwnd() != NULL)
                pActiveWnd->ShowWindow(SW_HIDE);
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_SHOWNORMAL);
        }
        else
        {
            // Inserted in front of the active tab: the active index follows its tab.
            m_nActiveTab++;
            m_nPrevActiveTab = m_nActiveTab;
            if (m_bHideInactiveWnd && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_HIDE);
        }
    }
    else if (m_bHideInactiveWnd && pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ShowWindow(SW_HIDE);

    if (!m_bHideInactiveWnd && !m_bMDITabsMode && GetActiveWnd() != NULL && GetActiveWnd()->GetSafeHwnd() != NULL)
        GetActiveWnd()->BringWindowToTop();
}

// Looks to the right first, starting with iFrom itself, then to the left, and returns -1 when no
// tab is visible. After a removal iFrom is the place of the former right neighbour. It may equal
// the tab count, in which case the search goes left from the last tab.
int CQVTPBaseTabWnd::NearestVisibleTab(int iFrom) const
{
    for (int i = iFrom; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible)
            return i;
    for (int i = std::min(iFrom, m_tabs.size()) - 1; i >= 0; i--)
        if (m_tabs[i].bVisible)
            return i;
    return -1;
}

// Removes one tab and chooses a successor if the active one went. Removing the only tab goes
// through RemoveAllTabs, which also announces that no tab is active.
BOOL CQVTPBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (!Valid(iTab))
        return FALSE;
    if (m_tabs.size() == 1)
    {
        RemoveAllTabs();
        return TRUE;
    }

    // The record leaves the array before its window is destroyed below, so a window that looks for
    // its own tab during destruction finds none and the record is deleted once.
    CQVTPTabInfo* pTab = m_tabs.Detach(iTab);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->DelTool(this, pTab->uiTabID);
    if (m_pToolTipClose != NULL && m_pToolTipClose->GetSafeHwnd() != NULL)
        m_pToolTipClose->DelTool(this, pTab->uiTabID);
    m_arDisplayOrder.clear();
    if (m_bAutoDestroyWindow && pTab->pWnd != NULL && ::IsWindow(pTab->pWnd->GetSafeHwnd()))
        pTab->pWnd->DestroyWindow();
    delete pTab;

    // Removing tab 1 while 3 is active makes 2 the active index and the same tab stays in front.
    // If the active tab itself goes, the index becomes -1 until a successor is activated below.
    int iCandidate = m_nActiveTab;
    if (m_nActiveTab > iTab)
    {
        // A tab in front of the active one went: the active tab stays, one place left.
        m_nActiveTab--;
        iCandidate = m_nActiveTab;
    }
    else if (m_nActiveTab == iTab)
    {
        if (m_bActivateLastVisibleTab)
        {
            GetLastVisibleTab(iCandidate);
        }
        else
            iCandidate = NearestVisibleTab(iTab);
        m_nActiveTab = -1;
    }

    OnChangeTabs();
    // Without the layout step no successor is activated. A caller that removes the active tab this
    // way is left with an active index of -1 and has to choose a tab itself.
    if (!bRecalcLayout)
        return TRUE;

    RecalcLayout();
    if (iCandidate < 0)
        return TRUE;
    // The remembered index dates from before the removal: with 4 remembered and tab 2 removed, the
    // same tab is now at 3. If the result is past the end, GetFirstVisibleTabFrom starts at 0
    // instead.
    if (m_bActivatePrevOnRemoval && m_nPrevActiveTab >= 0)
        iCandidate = m_nPrevActiveTab > iTab ? m_nPrevActiveTab - 1 : m_nPrevActiveTab;
    int iActivate = -1;
    GetFirstVisibleTabFrom(iCandidate, iActivate);
    if (iActivate >= 0 && iActivate != m_nActiveTab)
    {
        SetActiveTab(iActivate);
        FireChangeActiveTab(m_nActiveTab);
    }
    return TRUE;
}

// Drops every record and ends with a change notification carrying -1. Tab ids can start again at 1
// because the tools registered under the old ids are deleted in the loop.
void CQVTPBaseTabWnd::RemoveAllTabs()
{
    m_nActiveTab = -1;
    m_nNextTabID = 1;
    // A detached copy: destroying a window may come back here through its own removal.
    std::vector<CQVTPTabInfo*> tabs = m_tabs.DetachAll();
    for (int i = (int)tabs.size() - 1; i >= 0; i--)
    {
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            m_pToolTip->DelTool(this, tabs[i]->uiTabID);
        if (m_pToolTipClose != NULL && m_pToolTipClose->GetSafeHwnd() != NULL)
            m_pToolTipClose->DelTool(this, tabs[i]->uiTabID);
        CWnd* pWnd = tabs[i]->pWnd;
        if (m_bAutoDestroyWindow && pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()))
            pWnd->DestroyWindow();
        delete tabs[i];
    }
    m_arDisplayOrder.clear();
    OnChangeTabs();
    RecalcLayout();
    FireChangeActiveTab(-1);
}

// The teardown version of RemoveAllTabs: it also destroys the tooltip controls, but neither lays
// out nor notifies, as the window is on its way out. The window of a new-tab item is not destroyed
// here.
void CQVTPBaseTabWnd::CleanUp()
{
    // Walk a detached copy: a control bar destroyed here removes its own tab from m_tabs
    // while we walk, and must not find the record we are about to delete.
    std::vector<CQVTPTabInfo*> tabs = m_tabs.DetachAll();
    for (CQVTPTabInfo* pTab : tabs)
    {
        CWnd* pWnd = pTab->pWnd;
        if (!pTab->bNewTabItem && pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd()) && m_bAutoDestroyWindow)
            pWnd->DestroyWindow();
        delete pTab;
    }
    // Anything a destroyed window added meanwhile goes too.
    m_tabs.DeleteAll();
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTipClose);
    m_arDisplayOrder.clear();
    m_nActiveTab = -1;
}

// Shows or hides a tab without removing it and keeps an active tab as long as one is visible.
// Returns TRUE when nothing had to change, and FALSE only for a bad index.
BOOL CQVTPBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    if (!Valid(iTab))
        return FALSE;
    CQVTPTabInfo& tab = m_tabs[iTab];
    // Both values are reduced to 0 or 1 first, since a BOOL may hold another nonzero value and a
    // plain comparison would see a difference between 1 and 2.
    if (!!tab.bVisible == !!bShow)
        return TRUE;

    const int nVisibleBefore = GetVisibleTabsNum();
    tab.bVisible = bShow;
    int iCandidate = -1;
    // A tab shown in an otherwise hidden strip becomes the candidate itself. If others are
    // visible, the candidate is the tab that is already active, so showing another one does not
    // take its place.
    if (bShow)
        iCandidate = nVisibleBefore == 0 ? iTab : m_nActiveTab;
    else
    {
        if (m_bHideInactiveWnd && tab.pWnd != NULL && tab.pWnd->GetSafeHwnd() != NULL)
            tab.pWnd->ShowWindow(SW_HIDE);
        // Hiding the active tab 1 of four visible ones makes tab 2 the candidate. The index is
        // cleared first, so SetActiveTab treats the successor as a real change and asks the
        // owners. If no tab is left visible it stays -1.
        if (iTab == m_nActiveTab)
        {
            iCandidate = NearestVisibleTab(iTab);
            m_nActiveTab = -1;
        }
    }
    if (bRecalcLayout)
        RecalcLayout();
    if ((iCandidate >= 0 && !bShow && m_nActiveTab == -1) || bActivate || nVisibleBefore == 0)
    {
        if (iCandidate >= 0 && SetActiveTab(iCandidate))
            FireChangeActiveTab(m_nActiveTab);
    }
    return TRUE;
}

// Returns FALSE for a bad index or when an owner vetoes the change; the old index then stays.
// Choosing the tab that is already active asks nobody. The notification after the change is up to
// the caller, as in ShowTab or ActivateByMouse.
BOOL CQVTPBaseTabWnd::SetActiveTab(int iTab)
{
    // The base only keeps the index; the tab window shows and hides the windows.
    if (!Valid(iTab))
        return FALSE;
    if (iTab != m_nActiveTab && FireChangingActiveTab(iTab))
        return FALSE;
    m_nActiveTab = iTab;
    return TRUE;
}

// Reaching the threshold on one axis is enough, so a purely horizontal or vertical drag counts
// too.
BOOL CQVTPBaseTabWnd::IsDragDistance(CPoint ptStart, CPoint ptNow)
{
    return abs(ptNow.x - ptStart.x) >= qvtpDragThresholds.cx || abs(ptNow.y - ptStart.y) >= qvtpDragThresholds.cy;
}

// Floats the pane of a tab out of the strip. Method 1 is a mouse drag and method 2 a double click;
// just the drag has to cover the minimum distance. FALSE from the checks at the top means the tab
// stayed where it was. TRUE may also mean that the surrounding tabbed pane, and this window with
// it, has been destroyed.
BOOL CQVTPBaseTabWnd::DetachTab(int nMethod, int iTab, BOOL bHide)
{
    iTab = ResolveTabIndex(iTab);
    if (!Valid(iTab) || !m_tabs[iTab].bDetachable)
        return FALSE;
    CQVTPControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPControlBar, m_tabs[iTab].pWnd);
    if (pPane == NULL || pPane->GetSafeHwnd() == NULL || !pPane->CanFloat())
        return FALSE;
    CRect rectFloat;
    pPane->GetWindowRect(&rectFloat);
    if (!pPane->OnBeforeFloat(rectFloat, nMethod))
        return FALSE;
    if (nMethod == 1 && !IsDragDistance(m_ptDragStart, GetCursorPosFn()))
        return FALSE;
    if (!pPane->IsDockablePane())
        return FALSE;
    const int nDockingMode = pPane->GetDockingMode();

    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, GetParent());
    if (pTabbed != NULL)
    {
        // A tabbed pane that cannot float does not give up its last visible tab, so it cannot be
        // emptied by dragging.
        if (!pTabbed->CanFloat() && GetVisibleTabsNum() == 1)
            return FALSE;
        // An outline drag leaves the pane hidden until the drag ends.
        if (!bHide && nMethod == 1 && (nDockingMode & 2) != 0)
            bHide = TRUE;
        // Remembered because a pane behind the active tab is shown just before floating and has to
        // be hidden again if FloatTab refuses.
        const BOOL bWasActive = iTab == m_nActiveTab;
        if (!bWasActive)
            pPane->ShowWindow(SW_SHOW);
        if (!pTabbed->FloatTab(pPane, iTab, nMethod, bHide))
        {
            // Refused: the pane is still a tab, and one behind the active tab stays unseen.
            if (!bWasActive && pPane->GetSafeHwnd() != NULL && GetActiveWnd() != pPane)
                pPane->ShowWindow(SW_HIDE);
            return FALSE;
        }
        // With the last tab gone the empty tabbed pane must go as well: out of its mini frame if
        // it has one, otherwise destroyed if it allows detaching tabs. After that destruction the
        // method returns at once, because the code below would use windows that no longer exist.
        if (GetTabsNum() == 0)
        {
            if (CQVTPMiniFrameWnd* pMiniFrame = pTabbed->GetParentMiniFrame())
                pMiniFrame->RemoveControlBar(pTabbed);
            else if (pTabbed->CanDetachTabs())
            {
                // The tab window goes with its tabbed pane.
                pTabbed->DestroyWindow();
                return TRUE;
            }
            else
                ShowWindow(SW_HIDE);
        }
        else if (GetVisibleTabsNum() == 0)
            pTabbed->ShowControlBar(FALSE, FALSE, FALSE);
        RecalcLayout();
    }

    if (nMethod == 1 && (nDockingMode & 2) != 0)
        if (CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
        {
            // The drag is now carried on by the new mini frame. This window has to give up the
            // mouse capture first, or it would keep receiving the moves.
            if (GetCapture() == this)
                ReleaseCapture();
            pMiniFrame->SetFocus();
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_IDLEUPDATECMDUI);
        }
    m_bTracking = FALSE;

    // One pane left in a tabbed pane that hides a single tab: the pane stands in its place.
    if (pTabbed != NULL && m_bHideSingleTab && GetTabsNum() == 1 && pTabbed->GetSafeHwnd() != NULL)
    {
        CQVTPBaseControlBar* pLast = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, m_tabs[0].pWnd);
        CWnd* pFrame = pTabbed->GetParent();
        if (pLast != NULL && pLast->GetSafeHwnd() != NULL && pFrame != NULL)
        {
            pTabbed->ReplaceByPane(pLast);
            // The pane takes over the exact place of the tabbed pane. Its screen rectangle is
            // converted to client coordinates of the frame, since the pane becomes a child of that
            // frame below.
            CRect rect;
            pTabbed->GetWindowRect(&rect);
            pFrame->ScreenToClient(&rect);
            // Removing the only tab runs RemoveAllTabs, which destroys the window while this flag
            // is set. It is switched off for that one call and then restored to its former value.
            const BOOL bAutoDestroy = m_bAutoDestroyWindow;
            m_bAutoDestroyWindow = FALSE; // the pane lives on
            RemoveTab(0);
            m_bAutoDestroyWindow = bAutoDestroy;
            pLast->SetParent(pFrame);
            pLast->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
            pLast->ShowWindow(SW_SHOW);
            pTabbed->ShowWindow(SW_HIDE);
            pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    return TRUE;
}

// A hidden tab counts as a failure and gives an empty rectangle, so callers do not work with a
// place left over from an earlier layout.
BOOL CQVTPBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (!Valid(iTab) || !m_tabs[iTab].bVisible)
    {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_tabs[iTab].rect;
    return TRUE;
}

// On failure just the rectangle is written. The two state flags keep what the caller had in them,
// so they should be initialised before the call.
BOOL CQVTPBaseTabWnd::GetTabCloseButtonRect(int iTab, CRect& rect, BOOL& bHot, BOOL& bPressed) const
{
    if (!Valid(iTab) || !m_tabs[iTab].bVisible)
    {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_tabs[iTab].rectClose;
    bHot = m_tabs[iTab].bCloseHot;
    bPressed = m_tabs[iTab].bClosePressed;
    return TRUE;
}

// An empty label is refused, which also makes a rename to nothing fail. The window text follows
// the label. With custom tips the tooltip is skipped, because its text is asked for when needed.
BOOL CQVTPBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    if (!Valid(iTab) || strLabel.IsEmpty())
        return FALSE;
    m_tabs[iTab].label = strLabel;
    if (!m_bCustomToolTips && m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->UpdateTipText(strLabel, this, m_tabs[iTab].uiTabID);
    CWnd* pWnd = m_tabs[iTab].pWnd;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->SetWindowText(strLabel);
    RecalcLayout();
    return TRUE;
}

// Switches the tab to an image list index. Both owned icons are released first, because
// GetTabDisplayIcon would otherwise go on returning them. Nothing is redrawn here.
BOOL CQVTPBaseTabWnd::SetTabIcon(int iTab, int nImage)
{
    if (!Valid(iTab))
        return FALSE;
    CQVTPTabInfo& tab = m_tabs[iTab];
    if (tab.hIcon != NULL)
        ::DestroyIcon(tab.hIcon);
    if (tab.hGreyIcon != NULL)
        ::DestroyIcon(tab.hGreyIcon);
    tab.hIcon = tab.hGreyIcon = NULL;
    tab.nImage = nImage;
    return TRUE;
}

// Width and height are maximised separately, over hidden tabs too: windows of 200 by 50 and 80 by
// 300 give 200 by 300. Control bars are asked for their calculated size, other windows count with
// their current one.
void CQVTPBaseTabWnd::GetMaxWindowSize(CSize& size) const
{
    size = CSize(0, 0);
    for (int i = 0; i < m_tabs.size(); i++)
    {
        CWnd* pWnd = m_tabs[i].pWnd;
        if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
            continue;
        CSize sizeWnd;
        if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd))
            sizeWnd = pBar->CalcBarSize(CSize(0, 0), FALSE, TRUE);
        else
        {
            CRect rect;
            pWnd->GetWindowRect(&rect);
            sizeWnd = rect.Size();
        }
        size.cx = std::max<int>(size.cx, sizeWnd.cx);
        size.cy = std::max<int>(size.cy, sizeWnd.cy);
    }
}

void CQVTPBaseTabWnd::SetTabBorderSize(int nSize, BOOL bRepaint)
{
    // -1 asks for the default border of 2.
    if (nSize == -1)
        nSize = 2;
    if (nSize == m_nBorderSize)
        return;
    m_nBorderSize = nSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

// The flag can be set before the window exists. A font set through WM_SETFONT takes precedence
// over it, both in measuring and in GetTabFont.
void CQVTPBaseTabWnd::EnableLargeFont(BOOL bEnable)
{
    m_bLargeFont = bEnable;
    if (GetSafeHwnd() == NULL)
        return;
    SetTabsHeight();
    RecalcLayout();
    RedrawWindow();
}

// New tabs choose their tip mode in InsertTab, but tools that are already registered have to be
// converted one at a time. Switching back just restores the label as fixed text.
void CQVTPBaseTabWnd::EnableCustomToolTips(BOOL bEnable)
{
    if (m_bCustomToolTips == bEnable)
        return;
    m_bCustomToolTips = bEnable;
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        for (int i = 0; i < m_tabs.size(); i++)
        {
            const UINT nToolID = m_tabs[i].uiTabID;
            if (bEnable)
            {
                // The tool asks its owner from now on, at the same place.
                TOOLINFO ti = {sizeof(TOOLINFO)};
                ti.hwnd = m_hWnd;
                ti.uId = nToolID;
                CRect rect;
                if (m_pToolTip->SendMessage(TTM_GETTOOLINFO, 0, (LPARAM)&ti))
                    rect = ti.rect;
                m_pToolTip->DelTool(this, nToolID);
                m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, nToolID);
            }
            else
                m_pToolTip->UpdateTipText(m_tabs[i].label, this, nToolID);
        }
    RecalcLayout();
}

COLORREF CQVTPBaseTabWnd::GetActiveTabColor() const
{
    // -1 means no colour was set. The global colour is looked up on each call, so a change of the
    // global value is followed without further work.
    return m_clrActiveTabBk == (COLORREF)-1 ? qvtpGlobalData.ColorWindow : m_clrActiveTabBk;
}

COLORREF CQVTPBaseTabWnd::GetActiveTabTextColor() const
{
    return m_clrActiveTabFg == (COLORREF)-1 ? qvtpGlobalData.ColorWindowText : m_clrActiveTabFg;
}

void CQVTPBaseTabWnd::SetDrawFrameFlag(BOOL bFlag, BOOL bRedraw)
{
    m_bDrawFrameFlag = bFlag;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow();
}

// The caller keeps its own icon, because a copy is stored. Going through SetTabIcon with -1
// releases the old icons and clears the image index. Passing NULL removes the icon.
BOOL CQVTPBaseTabWnd::SetTabHicon(int iTab, HICON hIcon)
{
    if (!SetTabIcon(iTab, -1))
        return FALSE;
    m_tabs[iTab].hIcon = hIcon != NULL ? ::CopyIcon(hIcon) : NULL;
    if (hIcon != NULL)
    {
        // The common image size can only grow here: with 12 by 12 images and a small icon size of
        // 16 by 16 it becomes 16 by 16, which may make the strip taller.
        m_sizeImage.cx = std::max<int>(m_sizeImage.cx, ::GetSystemMetrics(SM_CXSMICON));
        m_sizeImage.cy = std::max<int>(m_sizeImage.cy, ::GetSystemMetrics(SM_CYSMICON));
    }
    SetTabsHeight();
    return TRUE;
}

// Returns a handle that still belongs to the tab, so callers must not destroy it. The grey version
// is made on first use and kept until SetTabIcon drops it. If it cannot be made, the coloured icon
// is used.
HICON CQVTPBaseTabWnd::GetTabDisplayIcon(int iTab) const
{
    if (!Valid(iTab))
        return NULL;
    const CQVTPTabInfo& tab = m_tabs[iTab];
    if (tab.hIcon == NULL || !CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages())
        return tab.hIcon;
    if (tab.hGreyIcon == NULL)
    {
        CQVTPGlobalUtils utils;
        tab.hGreyIcon = utils.MakeDisabledIcon(tab.hIcon);
    }
    return tab.hGreyIcon != NULL ? tab.hGreyIcon : tab.hIcon;
}

BOOL CQVTPBaseTabWnd::SetTabIconOnly(int iTab, BOOL bIconOnly, BOOL bAlwaysTooltip)
{
    if (!Valid(iTab))
        return FALSE;
    m_tabs[iTab].bIconOnly = bIconOnly;
    m_tabs[iTab].bAlwaysTooltip = bAlwaysTooltip;
    RecalcLayout();
    return TRUE;
}

// Stores the colour without redrawing, so the caller has to repaint the strip. A value of -1 means
// no colour of its own, which is also what HasColoredTabs tests for.
BOOL CQVTPBaseTabWnd::SetTabBkColor(int iTab, COLORREF clr)
{
    if (!Valid(iTab))
        return FALSE;
    m_tabs[iTab].clrBack = clr;
    return TRUE;
}

BOOL CQVTPBaseTabWnd::SetTabTextColor(int iTab, COLORREF clr)
{
    if (!Valid(iTab))
        return FALSE;
    m_tabs[iTab].clrText = clr;
    return TRUE;
}

BOOL CQVTPBaseTabWnd::SetTabDetachable(int iTab, BOOL bDetachable)
{
    if (!Valid(iTab))
        return FALSE;
    m_tabs[iTab].bDetachable = bDetachable;
    return TRUE;
}

// The id stays with a tab while swaps, moves and removals change its index, so it is the value to
// hold on to across such changes.
int CQVTPBaseTabWnd::GetTabByID(UINT uiID) const
{
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].uiTabID == uiID)
            return i;
    return -1;
}

int CQVTPBaseTabWnd::GetTabFromHwnd(HWND hwnd) const
{
    for (int i = 0; i < m_tabs.size(); i++)
    {
        CWnd* pWnd = m_tabs[i].pWnd;
        if (pWnd != NULL && pWnd->GetSafeHwnd() == hwnd)
            return i;
        // A wrapped window is found through its wrapper.
        CQVTPDockingCBWrapper* pWrapper = DYNAMIC_DOWNCAST(CQVTPDockingCBWrapper, pWnd);
        if (pWrapper != NULL && pWrapper->GetWrappedWnd() != NULL && pWrapper->GetWrappedWnd()->GetSafeHwnd() == hwnd)
            return i;
    }
    return -1;
}

int CQVTPBaseTabWnd::GetTabFromPoint(CPoint pt) const
{
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs[i].bVisible && m_tabs[i].rect.PtInRect(pt))
            return i;
    return -1;
}

// Searches to the right and wraps round: from 3 in a strip of five it looks at 3, 4, 0, 1, 2. Test
// iTab and not the returned pointer, since a visible tab may have no window and then gives NULL as
// well.
CWnd* CQVTPBaseTabWnd::GetFirstVisibleTabFrom(int iStart, int& iTab) const
{
    iTab = -1;
    if (iStart < 0 || iStart >= m_tabs.size())
        iStart = 0;
    for (int n = 0; n < m_tabs.size(); n++)
    {
        const int i = (iStart + n) % m_tabs.size();
        if (m_tabs[i].bVisible)
        {
            iTab = i;
            return m_tabs[i].pWnd;
        }
    }
    return NULL;
}

// When no tab is visible the loop runs out and leaves iTab at -1. RemoveTab relies on that to see
// that there is no successor.
CWnd* CQVTPBaseTabWnd::GetLastVisibleTab(int& iTab) const
{
    for (iTab = m_tabs.size() - 1; iTab >= 0; iTab--)
        if (m_tabs[iTab].bVisible)
            return m_tabs[iTab].pWnd;
    return NULL;
}

// Exchanges two records and nothing else: the active index still names the same place, so the
// caller must correct it, as OnMouseMove does. A new-tab item is not moved.
void CQVTPBaseTabWnd::SwapTabs(int nFirst, int nSecond)
{
    if (!Valid(nFirst) || !Valid(nSecond))
        return;
    if (GetNewTabObject() != NULL && (m_tabs[nFirst].bNewTabItem || m_tabs[nSecond].bNewTabItem))
        return;
    CQVTPTabInfo* p = m_tabs.GetAt(nFirst);
    m_tabs.SetAt(nFirst, m_tabs.GetAt(nSecond));
    m_tabs.SetAt(nSecond, p);
}

// Two behaviours: in MDI tabs mode the display order changes and the indexes stay as they are,
// otherwise the record itself moves and indexes change. A destination in the last place is shifted
// left when a new-tab item stands there.
void CQVTPBaseTabWnd::MoveTab(int nSource, int nDest)
{
    if (nSource == nDest && !m_bMDITabsMode)
        return;
    if (!Valid(nSource))
        return;
    if (GetNewTabObject() != NULL && nDest == m_tabs.size() - 1)
        nDest--;
    if (m_bMDITabsMode)
    {
        // A missing or outdated order is rebuilt so that the tabs are displayed in index order,
        // and the move is then applied to that.
        if ((int)m_arDisplayOrder.size() != m_tabs.size())
        {
            m_arDisplayOrder.resize(m_tabs.size());
            for (int i = 0; i < m_tabs.size(); i++)
                m_arDisplayOrder[i] = i;
        }
        if (nDest == -1 || nDest >= (int)m_arDisplayOrder.size())
            nDest = (int)m_arDisplayOrder.size() - 1;
        // nSource is a tab index and not a place in the display order, so it has to be searched
        // for. Moving tab 0 to place 2 in the order 0, 1, 2, 3 leaves 1, 2, 3 after the erase and
        // 1, 2, 0, 3 after the insert.
        auto it = std::find(m_arDisplayOrder.begin(), m_arDisplayOrder.end(), nSource);
        if (it != m_arDisplayOrder.end())
        {
            m_arDisplayOrder.erase(it);
            m_arDisplayOrder.insert(m_arDisplayOrder.begin() + nDest, nSource);
        }
        RecalcLayout();
        return;
    }
    // The active tab is followed by its record, as the index loses its meaning during the move.
    // With tabs A, B, C and C active, moving C to the front gives C, A, B, and the owners are told
    // that tab 0 is active.
    CQVTPTabInfo* pActive = Valid(m_nActiveTab) ? m_tabs.GetAt(m_nActiveTab) : NULL;
    CQVTPTabInfo* p = m_tabs.Detach(nSource);
    if (nDest < 0 || nDest > m_tabs.size())
        nDest = m_tabs.size();
    m_tabs.InsertAt(nDest, p);
    for (int i = 0; i < m_tabs.size(); i++)
        if (m_tabs.GetAt(i) == pActive && i != m_nActiveTab)
        {
            m_nActiveTab = -1;
            SetActiveTab(i);
            FireChangeActiveTab(i);
            break;
        }
    RecalcLayout();
}

// Entry i names the old index of the tab that goes to place i: the order 2, 0, 1 turns A, B, C
// into C, A, B. The active index follows its tab, here from 0 to 1 if A was active, and no
// notification is sent.
BOOL CQVTPBaseTabWnd::SetTabsOrder(const CArray<int, int>& arOrder)
{
    if (arOrder.GetSize() != m_tabs.size())
        return FALSE;
    std::vector<CQVTPTabInfo*> old = m_tabs.DetachAll();
    // An order that names a tab twice or not at all would lose records: refuse it.
    std::vector<int> seen(old.size(), 0);
    for (int i = 0; i < (int)old.size(); i++)
    {
        const int k = arOrder[i];
        // The counter is 0 on the first visit and nonzero on a repeat. As the lengths are equal,
        // an order without repeats or bad indexes names every tab exactly once.
        if (k < 0 || k >= (int)old.size() || seen[k]++)
        {
            // The detached records go back in their old order, so a refused call leaves the tabs
            // as they were.
            for (CQVTPTabInfo* p : old)
                m_tabs.InsertAt(m_tabs.size(), p);
            return FALSE;
        }
    }
    CQVTPTabInfo* pActive = NULL;
    if (m_nActiveTab >= 0 && m_nActiveTab < (int)old.size())
        pActive = old[m_nActiveTab];
    for (int i = 0; i < (int)old.size(); i++)
    {
        m_tabs.InsertAt(i, old[arOrder[i]]);
        if (old[arOrder[i]] == pActive)
            m_nActiveTab = i;
    }
    RecalcLayout();
    return TRUE;
}

// Sends WM_CLOSE and does not destroy the window, so the window can still ask the user or decline,
// and its tab then stays.
void CQVTPBaseTabWnd::CloseTabWnd(CWnd* pWnd)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->SendMessage(WM_CLOSE);
}

int CQVTPBaseTabWnd::GetTabTextHeight(int& nVertMargin) const
{
    // The font belongs to whoever sent WM_SETFONT and may have been deleted since, so the handle
    // is checked to still name a font before it is used.
    if (m_hUserFont != NULL && ::GetObjectType(m_hUserFont) == OBJ_FONT)
    {
        HDC hdc = ::GetDC(GetSafeHwnd());
        HGDIOBJ hOld = ::SelectObject(hdc, m_hUserFont);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(hdc, &tm);
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(GetSafeHwnd(), hdc);
        // A font height of 14 gets a margin of 2 and returns 16; a height of 16 gets 5 and returns
        // 21.
        nVertMargin = tm.tmHeight < 15 ? 2 : 5;
        return tm.tmHeight + nVertMargin;
    }
    if (m_bLargeFont)
    {
        nVertMargin = qvtpGlobalData.LargeTextHeight / 5;
        return qvtpGlobalData.LargeTextHeight;
    }
    nVertMargin = qvtpGlobalData.TextMargin;
    return qvtpGlobalData.TextHeight;
}

void CQVTPBaseTabWnd::SetTabsHeight()
{
    int nMargin = 0;
    const int nText = GetTabTextHeight(nMargin);
    // The taller of image and text decides. A user font of height 16 gives 21 + 7 - 5 = 23, and an
    // image 16 high gives 16 + 7 = 23 too. Without images the first term is 0. The layout is not
    // updated here, so callers do that when they need it.
    m_nTabsHeight = std::max<int>(m_sizeImage.cy > 0 ? m_sizeImage.cy + 7 : 0, nText + 7 - nMargin);
}

CFont* CQVTPBaseTabWnd::GetTabFont()
{
    if (m_hUserFont != NULL && ::GetObjectType(m_hUserFont) == OBJ_FONT)
        return CFont::FromHandle(m_hUserFont);
    return m_bLargeFont ? &qvtpGlobalData.FontLarge : &qvtpGlobalData.FontRegular;
}

void CQVTPBaseTabWnd::HideSingleTab(BOOL bHide)
{
    if (m_bHideSingleTab == bHide)
        return;
    m_bHideSingleTab = bHide;
    if (GetSafeHwnd() != NULL)
        RecalcLayout();
}

BOOL CQVTPBaseTabWnd::HasColoredTabs() const
{
    for (int i = 0; i < m_tabs.size(); i++)
        if (GetTabBkColor(i) != (COLORREF)-1)
            return TRUE;
    return FALSE;
}

// Does nothing while custom colours are in use. Otherwise the set depends on the screen: with 8
// bits per pixel or fewer a shorter list is used.
void CQVTPBaseTabWnd::InitAutoColors()
{
    if (!m_bIsDefaultAutoColor)
        return;
    m_arAutoColors.clear();
    HDC hdc = ::GetDC(NULL);
    const int nBits = ::GetDeviceCaps(hdc, BITSPIXEL);
    ::ReleaseDC(NULL, hdc);
    if (nBits > 8)
        m_arAutoColors = {0xF2D4C5, 0x78DCFF, 0xA1CEBE, 0xA1A0F0, 0xE1A8BC, 0xB6C19C, 0x86B8F7, 0xC2ADD9,
                          0xD7C2A5, 0xBEA6B3, 0xA3D6EA, 0x7DFAF6, 0x9DE9B5, 0xCFC35F, 0x8383C1, 0xD5CACA};
    else
        m_arAutoColors = {0x00FF00, 0xFFFF00, 0xFF00FF, 0xC0C0C0, 0x00FFFF};
}

void CQVTPBaseTabWnd::SetAutoColor(BOOL bEnable)
{
    // Turning automatic colours off resets the background of each tab, including one set by hand
    // through SetTabBkColor.
    if (!bEnable)
        for (int i = 0; i < m_tabs.size(); i++)
            m_tabs[i].clrBack = (COLORREF)-1;
    m_bIsAutoColor = bEnable;
    InitAutoColors();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CQVTPBaseTabWnd::SetAutoColors(const CArray<COLORREF, COLORREF>& arColors)
{
    for (int i = 0; i < m_tabs.size(); i++)
        m_tabs[i].clrBack = (COLORREF)-1;
    m_arAutoColors.clear();
    for (INT_PTR i = 0; i < arColors.GetSize(); i++)
        m_arAutoColors.push_back(arColors[i]);
    // An empty array means a return to the default colours. The flag has to be set before
    // InitAutoColors, which returns at once while it is FALSE.
    m_bIsDefaultAutoColor = m_arAutoColors.empty();
    if (m_bIsDefaultAutoColor)
        InitAutoColors();
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

// Sends to the parent first and then to the top frame, once if they are the same window. With
// bStopOnNonZero the first nonzero answer of the parent ends the matter. Without it both get the
// message and the parent's nonzero answer wins: 3 and 5 give 3, 0 and 5 give 5.
LRESULT CQVTPBaseTabWnd::SendToOwners(UINT nMsg, WPARAM wp, LPARAM lp, BOOL bStopOnNonZero)
{
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    LRESULT lr = 0;
    if (pParent != NULL)
    {
        lr = pParent->SendMessage(nMsg, wp, lp);
        if (lr != 0 && bStopOnNonZero)
            return lr;
    }
    // The handle is tested again because the parent's handler may have destroyed this window in
    // the meantime.
    CWnd* pTop = GetSafeHwnd() != NULL ? QVTPTopFrameOf(this) : NULL;
    if (pTop != NULL && pTop != pParent && pTop->GetSafeHwnd() != NULL)
    {
        const LRESULT lr2 = pTop->SendMessage(nMsg, wp, lp);
        if (lr == 0)
            lr = lr2;
    }
    return lr;
}

// TRUE means an owner forbids the change. A veto by the parent keeps the question from reaching
// the top frame.
BOOL CQVTPBaseTabWnd::FireChangingActiveTab(int iTab)
{
    return SendToOwners(QVTM_ON_CHANGING_ACTIVE_TAB, (WPARAM)iTab, (LPARAM)this, TRUE) != 0;
}

void CQVTPBaseTabWnd::FireChangeActiveTab(int iTab)
{
    SendToOwners(QVTM_ONCHANGE_ACTIVE_TAB, (WPARAM)iTab, (LPARAM)this, FALSE);
    // Tells ActivateByMouse that the notification has gone out already, so that it does not send a
    // second one.
    m_bChangeHandled = TRUE;
    if (qvtpGlobalData.IsAccessibilityOn && Valid(iTab) && GetSafeHwnd() != NULL)
    {
        GetTabAccData(m_tabs[iTab], m_AccData, TRUE);
        // Accessibility child ids start at 1, as 0 stands for the window itself; tab 0 is
        // therefore reported as child 1.
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_SELECTION, m_hWnd, OBJID_CLIENT, iTab + 1);
    }
}

BOOL CQVTPBaseTabWnd::FireNewTab()
{
    return SendToOwners(QVTM_NEW_TAB, 0, (LPARAM)this, TRUE) != 0;
}

// Loading fills the restored fields alone and leaves the live tabs untouched, since the panes may
// not be in place yet. The order and the integer types of the values are the storage format: a
// change in one half has to be made in the other, and makes older saved data unreadable.
void CQVTPBaseTabWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (int)m_tabs.size();
        for (int i = 0; i < m_tabs.size(); i++)
        {
            const CQVTPTabInfo& tab = m_tabs[i];
            ar << tab.label;
            ar << (int)tab.bVisible;
            // The control id is the key under which the pane is found again. A tab without a
            // window is written with 0.
            ar << (int)(tab.pWnd != NULL && tab.pWnd->GetSafeHwnd() != NULL ? tab.pWnd->GetDlgCtrlID() : 0);
            ar << (int)tab.bDetachable;
            ar << (int)tab.clrText;
            ar << (int)tab.clrBack;
        }
        ar << m_nActiveTab;
        ar << (int)m_location;
        return;
    }

    m_arRestoredTabs.clear();
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; i++)
    {
        CQVTPRestoredTabInfo info;
        int clrText = 0, clrBack = 0;
        ar >> info.label;
        ar >> info.bVisible;
        ar >> info.nPaneID;
        ar >> info.bDetachable;
        ar >> clrText;
        ar >> clrBack;
        info.clrText = (COLORREF)clrText;
        info.clrBack = (COLORREF)clrBack;
        m_arRestoredTabs.push_back(info);
    }
    ar >> m_nRestoredActiveTab;
    ar >> m_nRestoredLocation;
}

// Works in three steps: bring missing panes back, apply the saved state and order to the tabs
// found, then choose the active tab. It needs the records read by Serialize. Records whose pane
// cannot be found are skipped.
void CQVTPBaseTabWnd::ApplyRestoredTabInfo(BOOL bUseTabIndexes)
{
    // Panes saved as tabs here but now elsewhere come back first, found by id through the
    // frame's dock manager.
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, GetParent());
    CQVTPGlobalUtils utils;
    // The manager is looked up just for a tab window inside a tabbed pane. In other cases it is
    // NULL and the loop that fetches panes does not run.
    CQVTPDockManager* pManager = pTabbed != NULL ? utils.FindDockManager(QVTPFindOwnerFrame(this)) : NULL;
    for (size_t i = 0; pManager != NULL && i < m_arRestoredTabs.size(); i++)
    {
        const UINT nID = static_cast<UINT>(m_arRestoredTabs[i].nPaneID);
        BOOL bHere = FALSE;
        for (int k = 0; k < m_tabs.size() && !bHere; k++)
            bHere = m_tabs[k].pWnd != NULL && m_tabs[k].pWnd->GetSafeHwnd() != NULL &&
                    static_cast<UINT>(m_tabs[k].pWnd->GetDlgCtrlID()) == nID;
        if (bHere)
            continue;
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pManager->FindBarByID(nID, TRUE));
        if (pPane == NULL || pPane == pTabbed || pPane->GetSafeHwnd() == NULL)
            continue;
        if (CQVTPBaseTabWnd* pOtherTabs = DYNAMIC_DOWNCAST(CQVTPBaseTabWnd, pPane->GetParent()))
        {
            // Out of the other tab window (the other tabbed pane stays, even emptied).
            pPane->SetParent(pOtherTabs->GetParent());
            pOtherTabs->RemoveTab(pOtherTabs->GetTabFromHwnd(pPane->GetSafeHwnd()), TRUE);
        }
        // The pane has to leave its auto-hide state and its mini frame before it is attached here,
        // so that no former host still lists it.
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, pPane->GetCurrentAlignment(), NULL, FALSE);
        if (CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
        pPane->AttachToTabWnd(pTabbed, 3, FALSE);
    }

    int nVisible = 0;
    // Tabs are matched by control id, and with bUseTabIndexes each is swapped into its saved
    // place. With Y, X present and X, Y saved, the first round finds X at 1 and swaps it to 0; the
    // second finds Y already at 1 and leaves it.
    for (int i = 0; i < (int)m_arRestoredTabs.size(); i++)
    {
        const CQVTPRestoredTabInfo& info = m_arRestoredTabs[i];
        int iTab = -1;
        for (int k = 0; k < m_tabs.size(); k++)
        {
            CWnd* pWnd = m_tabs[k].pWnd;
            if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->GetDlgCtrlID() == info.nPaneID)
            {
                iTab = k;
                break;
            }
        }
        if (iTab < 0)
            continue;
        // Label, colours and the detachable flag are taken over only if the derived window allows
        // it, while visibility is restored in either case. An empty saved label does not replace
        // the present one.
        if (CanRestoreTabInfo())
        {
            if (!info.label.IsEmpty())
                m_tabs[iTab].label = info.label;
            m_tabs[iTab].clrText = info.clrText;
            m_tabs[iTab].clrBack = info.clrBack;
            m_tabs[iTab].bDetachable = info.bDetachable != 0;
        }
        // Layout is postponed to the end of the method. ShowTab may still change the active tab
        // along the way, which is why the saved active index is applied after this loop.
        ShowTab(iTab, info.bVisible != 0, FALSE, FALSE);
        if (info.bVisible)
            nVisible++;
        // A stored position past the tabs that exist now (a pane went away) is not applied.
        if (bUseTabIndexes && iTab != i && Valid(i))
            SwapTabs(iTab, i);
    }
    if (nVisible > 0)
    {
        // The stored active index may name a hidden or missing tab: fall back to the first one.
        if (!IsTabVisible(m_nRestoredActiveTab) || !SetActiveTab(m_nRestoredActiveTab))
        {
            int iFirst = -1;
            GetFirstVisibleTab(iFirst);
            SetActiveTab(iFirst >= 0 ? iFirst : 0);
        }
    }
    else if (pTabbed != NULL)
        pTabbed->ShowControlBar(FALSE, FALSE, FALSE); // no saved tab is visible
    RecalcLayout();
}

// Opens an edit control over the tab, filled with its label. It needs a laid-out tab, since the
// edit takes its place from the tab rectangle. The name is applied by RenameTab and the edit
// closed by EndRename.
BOOL CQVTPBaseTabWnd::StartRenameTab(int iTab)
{
    if (!m_bIsInPlaceEdit || !Valid(iTab) || m_tabs[iTab].rect.IsRectEmpty() || GetSafeHwnd() == NULL)
        return FALSE;
    CRect rect = m_tabs[iTab].rect;
    AdjustTabRect(rect);
    delete m_pInPlaceEdit;
    m_pInPlaceEdit = new CEdit;
    if (!m_pInPlaceEdit->Create(0x50800080, rect, this, 1))
    {
        delete m_pInPlaceEdit;
        m_pInPlaceEdit = NULL;
        return FALSE;
    }
    m_pInPlaceEdit->SetWindowText(m_tabs[iTab].label);
    m_pInPlaceEdit->SendMessage(WM_SETFONT, (WPARAM)GetTabFont()->GetSafeHandle(), TRUE);
    m_pInPlaceEdit->SetSel(0, -1);
    m_pInPlaceEdit->SetFocus();
    m_iEditedTab = iTab;
    // With the capture, clicks elsewhere also arrive at this window, and PreTranslateRename can
    // end the edit on them.
    SetCapture();
    return TRUE;
}

// The name has to pass three checks: it is not empty, OnRenameTab accepts it, and no owner answers
// with nonzero. The edit stays open whatever the result, so the caller decides between EndRename
// and another try.
BOOL CQVTPBaseTabWnd::RenameTab()
{
    if (m_pInPlaceEdit == NULL)
        return FALSE;
    CString strName;
    m_pInPlaceEdit->GetWindowText(strName);
    if (strName.IsEmpty() || !OnRenameTab(m_iEditedTab, strName))
        return FALSE;
    if (SendToOwners(QVTM_ON_RENAME_TAB, (WPARAM)m_iEditedTab, (LPARAM)(LPCTSTR)strName, TRUE) != 0)
        return FALSE;
    return SetTabLabel(m_iEditedTab, strName);
}

// Closes the edit without applying its text. It can be called when no rename is running, as every
// step checks for that.
void CQVTPBaseTabWnd::EndRename()
{
    if (m_pInPlaceEdit != NULL)
    {
        m_pInPlaceEdit->DestroyWindow();
        delete m_pInPlaceEdit;
        m_pInPlaceEdit = NULL;
    }
    m_iEditedTab = -1;
    if (GetCapture() == this)
        ReleaseCapture();
}

// Handles input while the edit is open and does nothing otherwise. Return applies the name, and a
// refused name leaves the edit open with a beep. Escape drops the name, and other keys go on to
// the edit as usual.
BOOL CQVTPBaseTabWnd::PreTranslateRename(MSG* pMsg)
{
    if (m_pInPlaceEdit == NULL)
        return FALSE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        {
            if (!RenameTab())
            {
                ::MessageBeep((UINT)-1);
                return TRUE;
            }
            EndRename();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        {
            EndRename();
            return TRUE;
        }
        return FALSE;
    }
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
    {
        // The casts to short keep the sign: with the mouse captured, a point above the window has
        // a negative coordinate, and 0xFFFB must be read as -5 and not as 65531.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, NULL, &pt, 1);
        CRect rectEdit;
        m_pInPlaceEdit->GetWindowRect(rectEdit);
        if (rectEdit.PtInRect(pt))
        {
            // The capture directs mouse messages to the tab window, so those over the edit are
            // passed on by hand in its own coordinates. Otherwise the user could not place the
            // caret or select text.
            m_pInPlaceEdit->ScreenToClient(&pt);
            m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(pt.x, pt.y));
            return TRUE;
        }
        // A click outside the edit cancels the rename and is swallowed, so it does not activate a
        // tab as well. Mere movement leaves the edit open.
        if (pMsg->message != WM_MOUSEMOVE)
            EndRename();
        return TRUE;
    }
    return FALSE;
}

BOOL CQVTPBaseTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (PreTranslateRename(pMsg))
        return TRUE;
    return CQVTPWnd::PreTranslateMessage(pMsg);
}

void CQVTPBaseTabWnd::InvalidateTab(int iTab)
{
    if (Valid(iTab) && GetSafeHwnd() != NULL)
        InvalidateRect(m_tabs[iTab].rect);
}

// Stores the start in screen coordinates, because DetachTab compares it with the cursor position.
// The index at the start is kept so that OnLButtonUp can report the whole move. The offset is the
// distance from the left edge of the tab to the cursor.
void CQVTPBaseTabWnd::StartTabDrag()
{
    m_bTracking = TRUE;
    SetCapture();
    m_ptDragStart = GetCursorPosFn();
    m_iDragStartTab = m_nActiveTab;
    CRect rectTab;
    if (GetTabRect(m_nActiveTab, rectTab))
    {
        ClientToScreen(rectTab);
        m_nCursorOffset = m_ptDragStart.x - rectTab.left;
    }
}

// Activates a tab and makes sure the owners are told once. A derived SetActiveTab may send the
// notification itself, which sets m_bChangeHandled; if it did not, it is sent here. The two
// activation flags are valid during the SetActiveTab call alone. FALSE means the change was
// refused.
BOOL CQVTPBaseTabWnd::ActivateByMouse(int iTab)
{
    m_nPrevActiveTab = m_nActiveTab;
    m_bChangeHandled = FALSE;
    m_bInMouseActivation = TRUE;
    m_bActivatedByPress = TRUE;
    const BOOL bOk = SetActiveTab(iTab);
    m_bInMouseActivation = FALSE;
    m_bActivatedByPress = FALSE;
    if (bOk && !m_bChangeHandled)
        FireChangeActiveTab(m_nActiveTab);
    m_bChangeHandled = FALSE;
    return bOk;
}

void CQVTPBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_tabs.size() == 1 && m_bSingleTabInert)
        return;
    // Cleared here and tested before the drag starts: if activating the tab moves this window,
    // OnWindowPosChanged sets it, and the press must not turn into a drag.
    m_bPositionChanged = FALSE;
    CQVTPWnd::OnLButtonDown(nFlags, point);
    const int iTab = GetTabFromPoint(point);
    // A press on the close button does not activate the tab. It is only marked, and OnLButtonUp
    // closes the tab if the button is released over the same spot.
    if (Valid(iTab) && m_tabs[iTab].rectClose.PtInRect(point))
    {
        m_tabs[iTab].bClosePressed = TRUE;
        m_iHighlighted = iTab;
        SetCapture();
        InvalidateRect(m_tabs[iTab].rectClose);
        return;
    }
    m_iHighlighted = iTab;
    if (iTab < 0)
        return;

    BOOL bStripChanged = FALSE;
    // In this mode the press is merely remembered. OnLButtonUp does the activation, and no drag is
    // started.
    if (m_bActivateOnBtnUp)
        m_iPressed = iTab;
    else
    {
        if (m_tabs[iTab].bNewTabItem)
        {
            FireNewTab();
            return;
        }
        if (iTab != m_nActiveTab)
        {
            if (!ActivateByMouse(iTab))
            {
                // Vetoed: the press ends here, no drag.
                m_bPositionChanged = FALSE;
                m_iHighlighted = -1;
                return;
            }
        }
        else if (GetActiveWnd() != NULL && GetActiveWnd()->GetSafeHwnd() != NULL)
            GetActiveWnd()->SetFocus();
        m_iHighlighted = -1;
        if (GetCapture() == this)
            ReleaseCapture();
        // Activation may rearrange the strip. If another tab now lies under the cursor, a drag
        // would carry the wrong one, so none is started.
        bStripChanged = GetTabFromPoint(point) != iTab;
    }
    if (iTab != m_nActiveTab)
        InvalidateTab(iTab);
    if (!bStripChanged && !m_bPositionChanged && !m_bActivateOnBtnUp)
        StartTabDrag();
    m_bPositionChanged = FALSE;
}

void CQVTPBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CQVTPWnd::OnMouseMove(nFlags, point);
    if (m_tabs.size() == 1 && m_bSingleTabInert)
        return;
    // Must run before the highlighted index is recalculated below, because it updates the button
    // of the tab that was highlighted until now.
    if (HasTabCloseButton() && Valid(m_iHighlighted))
    {
        CQVTPTabInfo& tab = m_tabs[m_iHighlighted];
        const BOOL bHot = tab.rectClose.PtInRect(point);
        if (bHot != tab.bCloseHot)
        {
            tab.bCloseHot = bHot;
            InvalidateRect(tab.rectClose);
        }
    }
    if (Valid(m_iHighlighted) && m_iPressed < 0 && !m_bTracking)
    {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // Hovering uses the capture to notice the mouse leaving. Once another window lies under
        // the cursor, the capture is given back and the highlight removed, unless a press or drag
        // is going on.
        if (CWnd::WindowFromPoint(ptScreen) != this)
        {
            if (GetCapture() == this)
                ReleaseCapture();
            const int iOld = m_iHighlighted;
            m_iHighlighted = -1;
            InvalidateTab(iOld);
            UpdateCloseButton(iOld);
            return;
        }
    }
    const int iOld = m_iHighlighted;
    m_iHighlighted = GetTabFromPoint(point);
    // While a tab is pressed no other tab lights up. Releasing the button elsewhere then finds no
    // matching tab, which cancels the activation in OnLButtonUp.
    if (m_iPressed >= 0 && m_iHighlighted != m_iPressed)
        m_iHighlighted = -1;
    if (m_iHighlighted != iOld && (m_bHighLightTabs || HasTabCloseButton()))
    {
        if (iOld < 0 && m_iHighlighted >= 0)
            SetCapture();
        else if (m_iHighlighted < 0 && m_iPressed < 0 && !m_bTracking && GetCapture() == this)
            ReleaseCapture();
        UpdateCloseButton(iOld);
        UpdateCloseButton(m_iHighlighted);
        InvalidateTab(m_iHighlighted);
        InvalidateTab(iOld);
    }
    if (!m_bTracking)
        return;
    // Inside the strip a drag trades places with the tab under the cursor. The index is set
    // directly, without asking or notifying, since the same tab stays active. The move is reported
    // once, on release.
    if (IsPtInTabArea(point))
    {
        if (m_tabs.size() > 1 && m_bEnableTabSwap)
        {
            const int iOver = GetTabFromPoint(point);
            if (iOver < 0 || iOver == m_nActiveTab)
                return;
            const int iActive = m_nActiveTab;
            SwapTabs(iOver, iActive);
            // The dragged tab now sits at iOver: keep it active there.
            m_nActiveTab = iOver;
            RecalcLayout();
        }
        return;
    }
    // Counted before the tab goes. The member is written afterwards only if more than two tabs
    // were there, because DetachTab may destroy this window along with an emptied tabbed pane.
    const int nTabs = m_tabs.size();
    if (DetachTab(1, m_nActiveTab, FALSE) && nTabs > 2)
        m_bTracking = FALSE;
}

void CQVTPBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (Valid(m_iHighlighted) && m_tabs[m_iHighlighted].bClosePressed)
    {
        CQVTPTabInfo& tab = m_tabs[m_iHighlighted];
        tab.bClosePressed = FALSE;
        tab.bCloseHot = FALSE;
        InvalidateRect(tab.rectClose);
        if (GetCapture() == this)
            ReleaseCapture();
        m_iHighlighted = -1;
        // Closing may delete the record that tab refers to, so this is the last use of it and the
        // method returns straight after.
        if (tab.rectClose.PtInRect(point) && tab.pWnd != NULL)
            CloseTabWnd(tab.pWnd);
        return;
    }
    // One message covers the whole drag: a tab taken from place 1 past two others reports 1 and 3,
    // however many swaps happened on the way. It is sent before the start index is reset.
    if (m_iDragStartTab >= 0 && m_iDragStartTab != m_nActiveTab && GetParent() != NULL)
        GetParent()->SendMessage(QVTM_ON_MOVE_TAB, (WPARAM)m_iDragStartTab, (LPARAM)m_nActiveTab);
    m_iDragStartTab = -1;
    if (m_bTracking)
    {
        m_bTracking = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        if (!m_bActivateOnBtnUp)
            m_iPressed = m_iHighlighted = -1;
    }
    if (m_bActivateOnBtnUp)
    {
        // The tab is activated only if the button comes up over the tab on which it went down.
        const int iTab = m_iHighlighted;
        if (iTab == m_iPressed && Valid(iTab) && iTab != m_nActiveTab)
            ActivateByMouse(iTab);
        m_iPressed = -1;
        if (!IsStyleCode4())
            m_iHighlighted = -1;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    CQVTPWnd::OnLButtonUp(nFlags, point);
}

void CQVTPBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CQVTPWnd::OnRButtonDown(nFlags, point);
    if (!m_bActivateTabOnRightClick)
        return;
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0)
        return;
    // A right click activates like a left one but starts no drag. On the active tab it moves the
    // focus to the tab's window.
    if (iTab != m_nActiveTab)
        ActivateByMouse(iTab);
    else if (GetActiveWnd() != NULL && GetActiveWnd()->GetSafeHwnd() != NULL)
        GetActiveWnd()->SetFocus();
}

// In MDI tabs mode a middle click asks the window of the tab under the cursor to close. The base
// handler runs only if there was nothing to close.
void CQVTPBaseTabWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    if (m_bMDITabsMode)
    {
        const int iTab = GetTabFromPoint(point);
        CWnd* pWnd = GetTabWnd(iTab);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        {
            pWnd->SendMessage(WM_CLOSE);
            return;
        }
    }
    CQVTPWnd::OnMButtonUp(nFlags, point);
}

// With in-place editing on, a double click renames the active tab and does not float it. Otherwise
// it floats the active tab, provided the point is not over a window reported by FindTargetWnd. No
// drag distance is needed for that.
void CQVTPBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CQVTPWnd::OnLButtonDblClk(nFlags, point);
    if (m_bIsInPlaceEdit)
    {
        if (GetTabFromPoint(point) == m_nActiveTab && m_nActiveTab >= 0)
            StartRenameTab(m_nActiveTab);
        return;
    }
    if (FindTargetWnd(point) == NULL)
        DetachTab(2, m_nActiveTab, FALSE);
}

// Resets hover, press, drag and rename when the system cancels the mouse mode, for example because
// a dialog opens. An unfinished rename is dropped. The highlight is cleared before the repaint, so
// the tab is drawn in its normal state.
void CQVTPBaseTabWnd::OnCancelMode()
{
    CQVTPWnd::OnCancelMode();
    if (Valid(m_iHighlighted))
    {
        const int iOld = m_iHighlighted;
        m_iHighlighted = m_iPressed = -1;
        UpdateCloseButton(iOld);
        InvalidateTab(iOld);
    }
    if (m_pInPlaceEdit != NULL)
        EndRename();
    if (GetCapture() == this)
        ReleaseCapture();
    m_bTracking = FALSE;
}

void CQVTPBaseTabWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQVTPWnd::OnWindowPosChanged(lpwndpos);
    m_bPositionChanged = TRUE;
}

LRESULT CQVTPBaseTabWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is only referenced, so the sender has to keep the font alive while it is set. If
    // the redraw flag in lParam is 0, the tab height stays as it was until the next SetTabsHeight.
    m_hUserFont = (HFONT)wParam;
    if (LOWORD(lParam) != 0)
    {
        SetTabsHeight();
        RecalcLayout();
        RedrawWindow();
    }
    return 0;
}

LRESULT CQVTPBaseTabWnd::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hUserFont;
}

// Supplies the text for tips of the tabs when they ask for it. Requests from the close button
// tooltip come from another control and go to the base class. The result is TRUE even if no text
// was found, so nobody else fills in the tip.
BOOL CQVTPBaseTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != NULL && pHdr->code == TTN_NEEDTEXTW && m_pToolTip != NULL &&
        pHdr->hwndFrom == m_pToolTip->GetSafeHwnd())
    {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // No text at all suppresses the tip.
        pInfo->szText[0] = 0;
        pInfo->lpszText = pInfo->szText;
        GetCustomToolTipText(pInfo);
        *pResult = 0;
        return TRUE;
    }
    return CQVTPWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CQVTPBaseTabWnd::GetCustomToolTipText(NMTTDISPINFOW* pInfo)
{
    // The tooltip of a close button speaks for the button, not for its tab.
    CPoint pt = GetCursorPosFn();
    ScreenToClient(&pt);
    if (Valid(m_iHighlighted) && m_tabs[m_iHighlighted].rectClose.PtInRect(pt))
        return FALSE;
    const int iTab = GetTabFromPoint(pt);
    if (!Valid(iTab))
        return FALSE;

    // One record for all tab windows: its text lives until the tip has copied it.
    static CQVTPTabToolTipInfo s_info;
    s_info.m_pTabWnd = this;
    s_info.m_nTabIndex = iTab;
    s_info.m_strText.Empty();
    // The owners write their text into the record passed in lParam. The parent and the top frame
    // both receive it, so the later one sees and may replace the earlier text.
    SendToOwners(QVTM_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&s_info), FALSE);
    if (s_info.m_strText.IsEmpty())
        return FALSE;
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_info.m_strText));
    return TRUE;
}

// InsertTab registers the tools with empty rectangles, and this puts them in place. It has to be
// called again whenever the layout moves a tab, or the tip appears at the old spot.
void CQVTPBaseTabWnd::SetTabToolRect(int iTab, const CRect& rectTip, const CRect& rectClose)
{
    if (!Valid(iTab))
        return;
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->SetToolRect(this, m_tabs[iTab].uiTabID, rectTip);
    if (m_pToolTipClose != NULL && m_pToolTipClose->GetSafeHwnd() != NULL)
        m_pToolTipClose->SetToolRect(this, m_tabs[iTab].uiTabID, rectClose);
}

// The list stays the property of the caller. A handle that cannot report its icon size is refused
// and the former list stays in use. An owned list is destroyed when replaced, but not if the same
// handle is passed in again.
BOOL CQVTPBaseTabWnd::SetImageList(HIMAGELIST hImageList)
{
    int cx = 0, cy = 0;
    if (hImageList == NULL || !::ImageList_GetIconSize(hImageList, &cx, &cy))
        return FALSE;
    if (m_hOwnedImages != NULL && m_hOwnedImages != hImageList)
    {
        ::ImageList_Destroy(m_hOwnedImages);
        m_hOwnedImages = NULL;
    }
    m_hImageList = hImageList;
    m_sizeImage = CSize(cx, cy);
    SetTabsHeight();
    return TRUE;
}

// Builds an owned image list from a strip of images, each cx wide and as high as the bitmap: a
// strip of 64 by 16 with cx of 16 holds four. A bitmap that cannot be loaded or a width of 0 or
// less leaves the former list untouched.
BOOL CQVTPBaseTabWnd::SetImageListFromBitmap(UINT uiBmpResID, int cx, COLORREF clrTransp)
{
    HBITMAP hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResID), IMAGE_BITMAP, 0, 0,
                                       LR_CREATEDIBSECTION);
    if (hbm == NULL || cx <= 0)
    {
        if (hbm != NULL)
            ::DeleteObject(hbm);
        return FALSE;
    }
    BITMAP bm = {};
    ::GetObject(hbm, sizeof(bm), &bm);
    if (m_hOwnedImages != NULL)
        ::ImageList_Destroy(m_hOwnedImages);
    // Loading as a DIB section keeps the colour depth of the resource, and the list is created
    // with the same one so that no colours are lost. Depths not listed here use the 4-bit format.
    UINT nFlags = ILC_COLOR4;
    switch (bm.bmBitsPixel)
    {
    case 8: nFlags = ILC_COLOR8; break;
    case 16: nFlags = ILC_COLOR16; break;
    case 24: nFlags = ILC_COLOR24; break;
    case 32: nFlags = ILC_COLOR32; break;
    default: break;
    }
    if (clrTransp != (COLORREF)-1)
        nFlags |= ILC_MASK;
    m_hOwnedImages = ::ImageList_Create(cx, bm.bmHeight, nFlags, 0, 0);
    if (m_hOwnedImages != NULL)
    {
        if (clrTransp != (COLORREF)-1)
            ::ImageList_AddMasked(m_hOwnedImages, hbm, clrTransp);
        else
            ::ImageList_Add(m_hOwnedImages, hbm, NULL);
    }
    ::DeleteObject(hbm);
    // The image list holds its own copy of the pixels, so the bitmap could be deleted above. If
    // the list could not be created, the handle is NULL and the tabs have no images.
    m_hImageList = m_hOwnedImages;
    m_sizeImage = CSize(cx, bm.bmHeight);
    SetTabsHeight();
    return m_hOwnedImages != NULL;
}

// Destroys an owned list and merely forgets a foreign one. With the image size back at zero, the
// text alone determines the tab height.
void CQVTPBaseTabWnd::ClearImageList()
{
    if (m_hOwnedImages != NULL)
        ::ImageList_Destroy(m_hOwnedImages);
    m_hOwnedImages = NULL;
    m_hImageList = NULL;
    m_sizeImage = CSize(0, 0);
    SetTabsHeight();
}
