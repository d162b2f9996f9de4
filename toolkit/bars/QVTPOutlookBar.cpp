// The outlook bar: creation, what it accepts as pages, docking status and the custom pages
// kept in the settings store.
#include "QVTPOutlookBar.h"

#include "QVTPBarsSupport.h"
#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegistry.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPWorkspace.h"

#include <afxole.h>

// Runs an outlook-style tabbed bar whose pages can be tabs, float in their own mini frames and
// return to the bar they left. Creating the bar's window also creates the inner outlook window,
// which holds the tabs, so page, hit-test and state calls mean little before that. A page about to
// float records its bar's handle, and the mini frame later uses it to dock the page back. Custom
// pages are owned by the bar through one list, which saving writes out and loading rebuilds by
// creating each page again.
IMPLEMENT_DYNCREATE(CQVTPOutlookBar, CQVTPBaseTabbedBar)
IMPLEMENT_DYNCREATE(CQVTPOutlookBarDockingPane, CQVTPDockingCBWrapper)
IMPLEMENT_SERIAL(CQVTPOutlookPageMiniFrame, CQVTPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace
{
// The first name goes into the store key's path and the second names the binary value. Saving and
// loading share both, so a changed name makes existing saved pages unreachable.
const TCHAR kOutlookBarsSection[] = _T("QVTPOutlookBars");
const TCHAR kCustomPages[] = _T("QVTPOutlookCustomPages");
// Saved layouts up to this version, and exactly the excluded one, have no page-button count.
const int kVersionWithoutCount = 0x6070F;
const DWORD kPageStyle = 0x50402808;
// The smallest record of a custom page: its id and an empty name's length byte.
const UINT kMinPageRecord = sizeof(int) + 1;
} // namespace

CQVTPOutlookBarDockingPane::CQVTPOutlookBarDockingPane()
{
    m_pTabbedPaneRTC = RUNTIME_CLASS(CQVTPOutlookBar);
    m_pMiniFrameRTC = RUNTIME_CLASS(CQVTPOutlookPageMiniFrame);
}

// The bar is remembered by window handle, not by pointer, so a destroyed bar is noticed here
// instead of being dereferenced. The permanent-map lookup and the downcast also yield NULL if the
// handle now belongs to a window of another kind.
CQVTPOutlookBar* CQVTPOutlookBarDockingPane::GetRecentOutlookBar() const
{
    if (m_hRecentOutlookBar == NULL || !::IsWindow(m_hRecentOutlookBar))
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPOutlookBar, CWnd::FromHandlePermanent(m_hRecentOutlookBar));
}

BOOL CQVTPOutlookBarDockingPane::CanFloat() const
{
    // A page taken off its tab list (on its way to a floating frame) is no tab any more.
    return IsTabbed() && GetTabIndex() >= 0 ? CQVTPDockingCBWrapper::CanFloat() : TRUE;
}

// Returning FALSE cancels the float. Otherwise the current bar is recorded first, while the
// outlook window is still the page's parent; after the float that link is gone and DockToRecentPos
// would have nothing to go by.
BOOL CQVTPOutlookBarDockingPane::OnBeforeFloat(const CRect& rect, int nMethod)
{
    if (CQVTPOutlookWnd* pOutlook = DYNAMIC_DOWNCAST(CQVTPOutlookWnd, GetParent()))
    {
        CRect rectOutlook;
        pOutlook->GetWindowRect(rectOutlook);
        // Dragged by the mouse within the outlook window: the drag stays inside it.
        if (nMethod == 1 && rectOutlook.PtInRect(CQVTPInputSource::Get().GetCursorPos()))
            return FALSE;
        if (CQVTPOutlookBar* pBar = pOutlook->GetOutlookBar())
            m_hRecentOutlookBar = pBar->GetSafeHwnd();
    }
    return CQVTPDockingCBWrapper::OnBeforeFloat(rect, nMethod);
}

// Only an outlook bar under the cursor that accepts this page counts, so the result is either a
// tab dock or nothing. The target is NULL whenever the status is DockStatusNone.
BOOL CQVTPOutlookBarDockingPane::HitTestDockTarget(int /*nTolerance*/, CQVTPBaseControlBar*& pTarget)
{
    pTarget = FindBarAtPoint(CQVTPInputSource::Get().GetCursorPos(), 0, FALSE, RUNTIME_CLASS(CQVTPOutlookBar));
    if (pTarget != NULL && !pTarget->CanAcceptBar(this))
        pTarget = NULL;
    return pTarget != NULL ? DockStatusTab : DockStatusNone;
}

BOOL CQVTPOutlookPageMiniFrame::CanDockByDrag()
{
    // A negative key state means the key is down: holding Ctrl while dragging keeps the page
    // floating.
    if (CQVTPInputSource::Get().GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, GetControlBar());
    CQVTPBaseControlBar* pTarget = NULL;
    return pBar != NULL && pBar->HitTestDockTarget(0, pTarget) && pTarget != NULL;
}

// The drop is tested again here, so a page with no accepting bar under the cursor, or dropped with
// Ctrl down, takes the base frame's route instead.
CQVTPBaseControlBar* CQVTPOutlookPageMiniFrame::DockOnDrop(BOOL& bDocked)
{
    bDocked = FALSE;
    if (!CanDockByDrag())
        return CQVTPMiniFrameWnd::DockOnDrop(bDocked);
    CQVTPDockManager* pManager = GetDockManager();
    // Docking markers and the drag outline are cleared before the page is docked, because this
    // frame's members can't be touched afterwards.
    if (CQVTPSmartDockingManager* pSmart = pManager != NULL ? pManager->GetSmartDockingManager() : NULL)
        pSmart->Stop();
    m_pDragFrame->EraseDragFrame(TRUE);
    // The page joins the bar and this frame, left empty, frees itself: nothing after it.
    return DockHostedPane(bDocked);
}

void CQVTPOutlookPageMiniFrame::DockToRecentPos()
{
    // Restoring comes first so that the rectangle saved below is the normal one, not the maximized
    // one. It happens even when the page then stays floating.
    RestoreFromMaximized();
    CQVTPOutlookBarDockingPane* pPage = DYNAMIC_DOWNCAST(CQVTPOutlookBarDockingPane, GetControlBar());
    CQVTPOutlookBar* pBar = pPage != NULL ? pPage->GetRecentOutlookBar() : NULL;
    // A bar that has gone, or no longer takes pages, leaves the page floating where it is.
    if (pBar == NULL || !pBar->CanAcceptBar(pPage) || !pPage->IsDockablePane())
        return;
    SaveRecentRect();
    // Fetched while the page is still hosted here, for the layout pass after the move.
    CQVTPDockManager* pManager = GetDockManager();
    // The page leaves this frame (which, left empty, frees itself later) and is a page of
    // its bar again, shown in front.
    pPage->UndockControlBar(FALSE);
    pPage->AttachToTabWnd(pBar, 2, TRUE);
    // Attaching reports no result that is checked, so success is judged by the page's parent
    // frame: still being in this one means the bar did not take it.
    if (pPage->GetSafeHwnd() != NULL && pPage->GetParentMiniFrame() == this)
    {
        // Refused after all: the page floats on in this frame as it did.
        AddControlBar(pPage);
        pPage->ShowWindow(SW_SHOWNA);
        return;
    }
    if (pManager != NULL)
        pManager->RecalcLayout();
}

CQVTPOutlookBar::CQVTPOutlookBar() : CQVTPBaseTabbedBar(FALSE) {}

CQVTPOutlookBar::~CQVTPOutlookBar()
{
    DeleteCustomPages();
}

// Each page leaves the list before it is destroyed, so the list never holds a dead pointer. The
// window goes before the object because, once the C++ destructor reaches CWnd, overrides in the
// page class are no longer called.
void CQVTPOutlookBar::DeleteCustomPages()
{
    while (!m_lstCustomPages.IsEmpty())
    {
        CQVTPOutlookBarPane* pPage = static_cast<CQVTPOutlookBarPane*>(m_lstCustomPages.RemoveHead());
        if (pPage->GetSafeHwnd() != NULL)
            pPage->DestroyWindow();
        delete pPage;
    }
}

// CreateWithRect sends WM_CREATE, so the inner outlook window already exists when it returns TRUE.
// A resizable bar is then docked to its frame; a fixed one is only registered with the parent's
// dock manager, if one is found.
BOOL CQVTPOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                             DWORD dwControlBarStyle, CCreateContext* pContext)
{
    m_strBarName = lpszCaption != NULL ? lpszCaption : _T("");
    if (!CreateWithRect(lpszCaption, pParentWnd, rect, FALSE, nID, dwStyle, TabStyleOutlook, dwControlBarStyle,
                        pContext))
        return FALSE;
    if ((dwControlBarStyle & BarCanResize) != 0)
    {
        EnableDocking(CBRS_ALIGN_ANY);
        DockByFrame(FALSE);
    }
    else
    {
        CQVTPGlobalUtils utils;
        if (CQVTPDockManager* pManager = utils.FindDockManager(pParentWnd))
            pManager->AddControlBar(this, TRUE);
    }
    return TRUE;
}

LRESULT CQVTPOutlookBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base must handle WM_CREATE first, since the outlook window becomes a child of this one.
    // Returning -1 from either step makes Windows destroy the new window and the creation call
    // fail.
    if (message == WM_CREATE)
    {
        if (CQVTPBaseTabbedBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        if (OnCreateOutlookWnd() == -1)
        {
            m_bWindowMade = FALSE;
            return -1;
        }
        return 0;
    }
    return CQVTPBaseTabbedBar::WindowProc(message, wParam, lParam);
}

int CQVTPOutlookBar::OnCreateOutlookWnd()
{
    CQVTPOutlookWnd* pOutlook = new CQVTPOutlookWnd;
    pOutlook->m_bEnableWrapping = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (!pOutlook->Create(CRect(0, 0, rectClient.Width(), rectClient.Height()), this, OutlookWndID))
    {
        delete pOutlook;
        return -1;
    }
    pOutlook->m_pWrapperRTC = RUNTIME_CLASS(CQVTPOutlookBarDockingPane);
    // Removing a page never destroys it: custom pages are the bar's, others their owners'.
    pOutlook->m_bAutoDestroyWindow = FALSE;
    // Set only after the child window exists, so a failed creation never leaves this member
    // pointing at the deleted object.
    m_pTabWnd = pOutlook;
    if (CanFloat())
        pOutlook->HideSingleTab(TRUE);
    return 0;
}

// ---- docking ------------------------------------------------------------------------------------

BOOL CQVTPOutlookBar::CanAcceptBar(const CQVTPBaseControlBar* pBar) const
{
    if (pBar == NULL || m_bToolbarMode)
        return FALSE;
    if (CanFloat())
        return CQVTPBaseTabbedBar::CanAcceptBar(pBar);
    // A bar that can't float takes just the outlook kinds: its own pages, wrapped pages and other
    // outlook bars. A floatable one leaves the choice to the base.
    return pBar->IsKindOf(RUNTIME_CLASS(CQVTPOutlookBarPane)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CQVTPOutlookBarDockingPane)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPOutlookBar));
}

// For a bar that can't float, the whole client area, in screen coordinates, counts as the top tab
// area, so a pane can be dropped anywhere on it. Without a window both rectangles stay empty.
void CQVTPOutlookBar::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    if (CanFloat())
    {
        if (m_pTabWnd != NULL)
            m_pTabWnd->GetTabArea(rectTop, rectBottom);
        return;
    }
    if (GetSafeHwnd() == NULL)
        return;
    GetClientRect(rectTop);
    ClientToScreen(rectTop);
}

// Tests run from the most permissive to the base's own: empty bar, caption, tab areas, then the
// base. The bar must have its tab window, or nothing can dock.
int CQVTPOutlookBar::GetDockingStatus(CPoint ptScreen, int nSensitivity)
{
    if (m_pTabWnd == NULL)
        return DockStatusNone;
    // An empty bar takes any pane as a page.
    if (m_pTabWnd->GetTabsNum() == 0 || m_pTabWnd->GetVisibleTabsNum() == 0)
        return DockStatusTab;
    if (HitTest(ptScreen, TRUE) == HTCAPTION)
        return DockStatusTab;
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    // Widens the tab areas towards the middle of the bar. With a top area ending at y = 400 and a
    // sensitivity of 10, points down to y = 409 hit, as PtInRect leaves out the bottom edge. An
    // empty bottom rectangle still has no width and so is never hit.
    rectTop.bottom += nSensitivity;
    rectBottom.top -= nSensitivity;
    if (rectTop.PtInRect(ptScreen) || rectBottom.PtInRect(ptScreen))
        return DockStatusTab;
    const int nStatus = CQVTPBaseTabbedBar::GetDockingStatus(ptScreen, nSensitivity);
    // A fixed bar offers no docking beside itself; its pages can only join as tabs.
    if (nStatus == DockStatusBeside && !CanFloat())
        return DockStatusNone;
    return nStatus;
}

BOOL CQVTPOutlookBar::FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide)
{
    // The last remaining page can't be pulled out, so floating never empties the bar.
    if (GetTabsNum() < 2)
        return FALSE;
    return CQVTPBaseTabbedBar::FloatTab(pBar, nTab, nMethod, bHide);
}

// ---- custom pages -------------------------------------------------------------------------------

CQVTPOutlookBarPane* CQVTPOutlookBar::CreateCustomPage(LPCTSTR lpszName, UINT uiID)
{
    CQVTPOutlookBarPane* pPage = new CQVTPOutlookBarPane;
    if (GetSafeHwnd() == NULL || !pPage->Create(this, kPageStyle, uiID, 0))
    {
        // A page without a window would be a tab of nothing.
        delete pPage;
        return NULL;
    }
    pPage->SetOwner(GetOwner());
    pPage->SetWindowText(lpszName);
    // A page the tabs refused (an id no tab can have) would be a page without a button.
    if (!AddTab(pPage, TRUE, FALSE, TRUE))
    {
        pPage->DestroyWindow();
        delete pPage;
        return NULL;
    }
    // Listed only once it has both a window and a tab, so a page that failed halfway is never
    // saved or deleted twice.
    m_lstCustomPages.AddTail(pPage);
    return pPage;
}

// An nID of -1 stands for the bar's own control ID, and an nIndex of -1 leaves the index out.
// Otherwise the index follows the ID directly in hexadecimal: ID 120 with index 26 ends in 1201a.
// Loading must pass the same arguments as saving to reach the same key.
CString CQVTPOutlookBar::StateKey(LPCTSTR lpszSection, int nID, int nIndex) const
{
    const CString strPath = QVTPBuildRegistryPath(kOutlookBarsSection, lpszSection);
    if (nID == -1)
        nID = GetDlgCtrlID();
    CString strKey;
    if (nIndex == -1)
        strKey.Format(_T("%sQVTPOutlookBar-%d"), static_cast<LPCTSTR>(strPath), nID);
    else
        strKey.Format(_T("%ssQVTPOutlookBar-%d%x"), static_cast<LPCTSTR>(strPath), nID, nIndex);
    return strKey;
}

// Reads what SaveState wrote, in the same order: page count, then ID and name per page, then the
// visible button count. TRUE means that last count was read too; with older layouts or damaged
// data the result is FALSE, yet pages made up to then remain.
BOOL CQVTPOutlookBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    CQVTPBaseTabbedBar::LoadState(lpszSection, nID, nIndex);
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(StateKey(lpszSection, nID, nIndex)) || !reg.ReadBinary(kCustomPages, &pData, &nBytes))
            return FALSE;
    }
    BOOL bRead = FALSE;
    try
    {
        // The memory file only borrows this buffer, so it is freed by hand after the try block, on
        // the failing path as well.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        // A value shorter than four bytes throws on this read, so the subtraction in the check
        // below can't wrap around. For 14 bytes the limit is (14 - 4) / 5 = 2 pages.
        int nCount = 0;
        ar >> nCount;
        // A count the value cannot hold is damage: nothing is made.
        if (nCount < 0 || (UINT)nCount > (nBytes - sizeof(int)) / kMinPageRecord)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; i++)
        {
            int nPageID = 0;
            CString strName;
            ar >> nPageID;
            ar >> strName;
            // Both fields have been read by now, so a page that can't be created is skipped
            // without putting the following records out of step.
            if (CQVTPOutlookBarPane* pPage = CreateCustomPage(strName, (UINT)nPageID))
                pPage->LoadState(lpszSection, nPageID, (UINT)nPageID);
        }
        CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
        const int nVersion = pWorkspace != NULL ? pWorkspace->GetStateVersion() : -1;
        // Reading a count that an older layout lacks would run past the data and throw. Without a
        // workspace the version is unknown and the count is left unread.
        if (pWorkspace != NULL && nVersion > kVersionWithoutCount && nVersion != kVersionExcluded)
        {
            int nVisible = -1;
            ar >> nVisible;
            if (CQVTPOutlookWnd* pOutlook = GetOutlookWnd())
                pOutlook->SetVisibleButtons(nVisible);
            bRead = TRUE;
        }
        ar.Close();
    }
    catch (CException* e) // a damaged value ends the reading
    {
        e->Delete();
    }
    delete[] pData;
    // Done after a failed read too, since some pages may already have been added.
    if (CQVTPOutlookWnd* pOutlook = GetOutlookWnd())
        if (pOutlook->GetSafeHwnd() != NULL)
            pOutlook->RecalcLayout();
    return bRead;
}

// Each page's own state is stored under its control ID, which is also written to the list, so
// LoadState can find it again.
BOOL CQVTPOutlookBar::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    CQVTPBaseTabbedBar::SaveState(lpszSection, nID, nIndex);
    for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
    {
        CQVTPOutlookBarPane* pPage = static_cast<CQVTPOutlookBarPane*>(m_lstCustomPages.GetNext(pos));
        pPage->SaveState(lpszSection, pPage->GetDlgCtrlID(), (UINT)pPage->GetDlgCtrlID());
    }
    BOOL bWritten = FALSE;
    try
    {
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, 4096);
        ar << (int)m_lstCustomPages.GetCount();
        for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
        {
            CQVTPOutlookBarPane* pPage = static_cast<CQVTPOutlookBarPane*>(m_lstCustomPages.GetNext(pos));
            ar << (int)pPage->GetDlgCtrlID();
            CString strName;
            if (pPage->GetSafeHwnd() != NULL)
            {
                // A page that is no tab of ours any more carries its name on its frame.
                if (m_pTabWnd != NULL && m_pTabWnd->GetTabFromHwnd(pPage->GetSafeHwnd()) >= 0)
                    pPage->GetWindowText(strName);
                else if (pPage->GetParent() != NULL)
                    pPage->GetParent()->GetWindowText(strName);
            }
            ar << strName;
        }
        const CQVTPOutlookWnd* pOutlook = GetOutlookWnd();
        // Always written, with -1 when there is no outlook window, so the layout of the value
        // stays the same.
        ar << (int)(pOutlook != NULL ? pOutlook->GetVisibleButtons() : -1);
        // Closing flushes the archive's buffer into the file; a length taken earlier could miss
        // the last bytes.
        ar.Close();
        const UINT nBytes = (UINT)file.GetLength();
        // Detaching hands the block over to this function. CMemFile allocates with the C runtime's
        // malloc family, hence free and not delete[].
        BYTE* pData = file.Detach();
        CQVTPRegistry reg(FALSE, FALSE);
        bWritten = reg.CreateKey(StateKey(lpszSection, nID, nIndex)) && reg.WriteBinary(kCustomPages, pData, nBytes);
        free(pData);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    return bWritten;
}
