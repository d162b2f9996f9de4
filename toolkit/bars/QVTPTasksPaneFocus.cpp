// The tasks pane's keyboard: walking tasks and group captions, activating them, keeping the
// focused one in view, the keys the pane takes before its embedded windows, Enter and Escape
// of embedded dialogs; what screen readers are told about the focus; recent-file titles.
#include "QVTPTasksPane.h"

#include <afxadv.h>
#include <commdlg.h>

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"

#include <algorithm>

// Keeps one logical keyboard focus for the pane, held as either a task or a group caption, and
// moves it in display-list order. PreTranslateMessage hands key presses to OnNavigationKey, which
// steps through FocusNext and FocusPrevious or activates the current item. Each step rebuilds the
// active page's groups and the focusable tasks, so nothing is cached between keys. The chosen item
// goes to SetFocusItem, which stores it, scrolls it into view, moves the window focus, redraws and
// raises the accessibility event. FillItemAccData later describes the item from the same two
// pointers.
std::vector<CQVTPTasksGroup*> CQVTPTasksPane::GetPageGroups() const
{
    std::vector<CQVTPTasksGroup*> groups;
    CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup->m_pPage == pPage)
            groups.push_back(pGroup);
    }
    return groups;
}

// Lists the tasks that may take the focus, in list order. A null or collapsed group gives an empty
// list, which the callers read as "nothing to stop at here", so a collapsed group is reached only
// through its caption.
std::vector<CQVTPTask*> CQVTPTasksPane::GetCandidates(const CQVTPTasksGroup* pGroup) const
{
    std::vector<CQVTPTask*> tasks;
    if (pGroup == NULL || IsCollapsedNow(pGroup))
        return tasks;
    for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(pos));
        if (pTask->m_bEnabled && !pTask->m_bIsSeparator)
            tasks.push_back(pTask);
    }
    return tasks;
}

// The walking order is caption, then the group's tasks, then the next group. A group without a
// name has no caption stop, so its first focusable task is taken directly. Returns FALSE at the
// end of the page, leaving the focus where it was; there is no wrap to the start.
BOOL CQVTPTasksPane::FocusNext()
{
    const std::vector<CQVTPTasksGroup*> groups = GetPageGroups();
    size_t nFrom = 0; // the first group to try as a following group
    CQVTPTasksGroup* pCurrent = m_pFocusedTask != NULL ? m_pFocusedTask->m_pGroup : m_pFocusedGroup;
    if (pCurrent != NULL)
    {
        const std::vector<CQVTPTask*> tasks = GetCandidates(pCurrent);
        // From a caption the next stop is the group's first task; from a task it is the one after
        // it. With candidates A, B, C and B focused, the iterator ends on C; with C focused it
        // reaches the end and the following groups are tried.
        auto it = m_pFocusedTask != NULL ? std::find(tasks.begin(), tasks.end(), m_pFocusedTask) : tasks.begin();
        if (m_pFocusedTask != NULL && it != tasks.end())
            ++it;
        if (it != tasks.end())
        {
            SetFocusItem(*it, NULL);
            return TRUE;
        }
        // If the current group is not on the active page, find returns the end, nFrom becomes size
        // + 1 and the loop below does not run.
        nFrom = std::find(groups.begin(), groups.end(), pCurrent) - groups.begin() + 1;
    }
    for (size_t i = nFrom; i < groups.size(); ++i)
    {
        if (!groups[i]->m_strName.IsEmpty())
        {
            SetFocusItem(NULL, groups[i]);
            return TRUE;
        }
        const std::vector<CQVTPTask*> tasks = GetCandidates(groups[i]);
        if (!tasks.empty())
        {
            SetFocusItem(tasks.front(), NULL);
            return TRUE;
        }
    }
    return FALSE;
}

// Mirrors FocusNext: a group is entered from its last task and left through its caption. With
// nothing focused, the walk starts at the bottom of the page.
BOOL CQVTPTasksPane::FocusPrevious()
{
    const std::vector<CQVTPTasksGroup*> groups = GetPageGroups();
    size_t nBefore = groups.size(); // groups before this index are tried backwards
    if (m_pFocusedTask != NULL)
    {
        CQVTPTasksGroup* pGroup = m_pFocusedTask->m_pGroup;
        const std::vector<CQVTPTask*> tasks = GetCandidates(pGroup);
        auto it = std::find(tasks.begin(), tasks.end(), m_pFocusedTask);
        if (it != tasks.end() && it != tasks.begin())
        {
            SetFocusItem(*(it - 1), NULL);
            return TRUE;
        }
        if (!pGroup->m_strName.IsEmpty())
        {
            SetFocusItem(NULL, pGroup);
            return TRUE;
        }
        nBefore = std::find(groups.begin(), groups.end(), pGroup) - groups.begin();
    }
    else if (m_pFocusedGroup != NULL)
        nBefore = std::find(groups.begin(), groups.end(), m_pFocusedGroup) - groups.begin();
    // The index is unsigned, so it is tested before it is decremented; with nBefore 0 the body
    // never runs, and with 3 it sees 2, 1, 0.
    for (size_t i = nBefore; i-- > 0;)
    {
        // Tasks are tried before the caption, because going backwards the caption is the last stop
        // of its group.
        const std::vector<CQVTPTask*> tasks = GetCandidates(groups[i]);
        if (!tasks.empty())
        {
            SetFocusItem(tasks.back(), NULL);
            return TRUE;
        }
        if (!groups[i]->m_strName.IsEmpty())
        {
            SetFocusItem(NULL, groups[i]);
            return TRUE;
        }
    }
    return FALSE;
}

// Both indexes count raw list positions: groups of all pages, and separators and disabled tasks
// too. They therefore differ from positions in GetPageGroups and GetCandidates. A task that is not
// found gives -1 for both.
int CQVTPTasksPane::IndexOfTask(const CQVTPTask* pTask, int& nTask) const
{
    int nGroup = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL; ++nGroup)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        nTask = 0;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL; ++nTask)
        {
            if (pGroup->m_lstTasks.GetNext(posTask) == pTask)
                return nGroup;
        }
    }
    nTask = -1;
    return -1;
}

BOOL CQVTPTasksPane::ActivateFocused()
{
    if (m_pFocusedTask != NULL)
    {
        int nTask = -1;
        const int nGroup = IndexOfTask(m_pFocusedTask, nTask);
        OnClickTask(nGroup, nTask, m_pFocusedTask->m_uiCommandID, m_pFocusedTask->m_dwUserData);
        return TRUE;
    }
    if (m_pFocusedGroup != NULL)
    {
        CollapseGroup(m_pFocusedGroup, TRUE);
        return TRUE;
    }
    return FALSE;
}

// Passing two nulls does not clear the focus: the stored item stays and is scrolled to, focused
// and redrawn again. ClearFocus has to reset the fields itself for that reason. Does nothing in
// toolbox mode.
void CQVTPTasksPane::SetFocusItem(CQVTPTask* pTask, CQVTPTasksGroup* pGroup)
{
    if (IsToolBoxMode())
        return;
    if (pTask != NULL || pGroup != NULL)
    {
        // A matching null task alone proves nothing, since moving between two captions has a null
        // task on both sides; the groups must then match as well.
        if (pTask == m_pFocusedTask && (pTask != NULL || pGroup == m_pFocusedGroup))
            return;
        m_pFocusedTask = pTask;
        // A task wins over a group, so at most one of the two pointers is set.
        m_pFocusedGroup = pTask != NULL ? NULL : pGroup;
    }
    if (GetSafeHwnd() == NULL)
        return;
    // Scrolling comes before the visibility test below, so that test sees the embedded window as
    // it stands after the scroll.
    EnsureFocusVisible();
    // While the focus is in the pane it follows: into an embedded window that can take it,
    // else onto the pane itself.
    if (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()))
    {
        HWND hwndTask = m_pFocusedTask != NULL ? m_pFocusedTask->m_hwndTask : NULL;
        if (hwndTask != NULL && ::IsWindowEnabled(hwndTask) && ::IsWindowVisible(hwndTask))
            ::SetFocus(hwndTask);
        else if (::GetFocus() != m_hWnd)
            SetFocus();
    }
    RedrawAll();
    if (m_pFocusedTask != NULL || m_pFocusedGroup != NULL)
        NotifyPaneFocus(FALSE);
}

void CQVTPTasksPane::RedrawFocused()
{
    if (GetSafeHwnd() == NULL)
        return;
    if (m_pFocusedTask != NULL)
        InvalidateItem(m_pFocusedTask->m_rect);
    else if (m_pFocusedGroup != NULL)
        InvalidateItem(m_pFocusedGroup->m_rect);
    UpdateWindow();
}

void CQVTPTasksPane::EnsureFocusVisible()
{
    // A scroll can show or hide a scroll button and so move the tasks area itself: the item
    // is measured again after each scroll, a few times at most.
    for (int nPass = 0; nPass < 3; nPass++)
    {
        const int nOffset = FocusVisibleOffset();
        if (nOffset == m_nOffsetVert)
            return;
        const int nOld = m_nOffsetVert;
        ScrollTo(nOffset);
        // An offset that did not move means that another pass would start from the same position,
        // so the loop stops.
        if (m_nOffsetVert == nOld)
            return;
    }
}

// Returns the scroll offset, counted in rows, that would show the focused item, or the current
// offset when no scroll is needed. It changes nothing itself.
int CQVTPTasksPane::FocusVisibleOffset() const
{
    if (GetSafeHwnd() == NULL || m_nRowHeight <= 0 || (m_pFocusedTask == NULL && m_pFocusedGroup == NULL))
        return m_nOffsetVert;
    const CRect& rectArea = m_rectTasks;
    CRect rect = m_pFocusedTask != NULL ? m_pFocusedTask->m_rect : m_pFocusedGroup->m_rect;
    if (m_pFocusedTask != NULL && m_pFocusedTask->m_hwndTask != NULL)
    {
        // The layout cuts an embedded window to the tasks area: the whole window counts.
        const int nHeight = m_pFocusedTask->m_nWindowHeight;
        // A top edge more than a pixel below the area's top means any cut is at the bottom, so the
        // height is added downwards; otherwise it is added upwards. With an area of 0 to 100 and a
        // height of 80, a visible 60 to 100 becomes 60 to 140, and 0 to 30 becomes -50 to 30.
        if (rect.top > rectArea.top + 1)
            rect.bottom = rect.top + nHeight;
        else
            rect.top = rect.bottom - nHeight;
    }
    const int R = m_nRowHeight;
    int nOffset = m_nOffsetVert;
    if (rect.bottom > rectArea.bottom && rect.top > rectArea.top)
    {
        // Rounds up to whole rows, but no further than keeps the top in view. With R 20 and an
        // area of 0 to 100, an item at 90 to 125 needs 2 rows and has room for 4, so it moves 2;
        // one at 30 to 200 needs 5 but moves only 1.
        const int nDown = (rect.bottom - rectArea.bottom + R - 1) / R;
        const int nRoom = (rect.top - rectArea.top) / R; // rows the top may move up and still show
        nOffset += std::min(nDown, nRoom);
    }
    else if (rect.top < rectArea.top && rect.bottom <= rectArea.bottom)
    {
        const int nUp = (rectArea.top - rect.top + R - 1) / R;
        const int nRoom = (rectArea.bottom - rect.bottom) / R; // rows the bottom may move down
        // The lower bound keeps the offset from going above the first row: offset 1 with 2 rows to
        // go up gives 0.
        nOffset = std::max(0, nOffset - std::min(nUp, nRoom));
    }
    return nOffset;
}

// Resets the focus to the first stop on the active page. The old pointers are dropped before
// FocusNext runs, so it does not dereference them; if the page has no stop, both stay null.
void CQVTPTasksPane::ClearFocus()
{
    m_pFocusedTask = NULL;
    m_pFocusedGroup = NULL;
    FocusNext();
}

// TRUE means the key is consumed. Tab and the arrows are consumed even when the focus could not
// move, while Enter is passed on when nothing is focused.
BOOL CQVTPTasksPane::OnNavigationKey(UINT nChar)
{
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar)
    {
    case VK_TAB:
        if (bShift)
            FocusPrevious();
        else
            FocusNext();
        return TRUE;
    case VK_UP: FocusPrevious(); return TRUE;
    case VK_DOWN: FocusNext(); return TRUE;
    case VK_RETURN: return ActivateFocused();
    case VK_LEFT:
    case VK_SUBTRACT:
        // CollapseGroup gets the same arguments here and for the right arrow, so the collapsed
        // state has to be tested first to give each key one direction.
        if (m_pFocusedGroup != NULL && !m_pFocusedGroup->m_bIsCollapsed)
            CollapseGroup(m_pFocusedGroup, TRUE);
        return TRUE;
    case VK_RIGHT:
    case VK_ADD:
        if (m_pFocusedGroup != NULL && m_pFocusedGroup->m_bIsCollapsed)
            CollapseGroup(m_pFocusedGroup, TRUE);
        return TRUE;
    default: return FALSE;
    }
}

BOOL CQVTPTasksPane::IsFocusInEmbeddedWindow() const
{
    HWND hFocus = ::GetFocus();
    if (hFocus == NULL || GetSafeHwnd() == NULL || hFocus == m_hWnd)
        return FALSE;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        const CQVTPTasksGroup* pGroup = static_cast<const CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            HWND hwndTask = static_cast<const CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask))->m_hwndTask;
            if (hwndTask != NULL && (hFocus == hwndTask || ::IsChild(hwndTask, hFocus)))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CQVTPTasksPane::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd)
    {
        // The pane has no use for double clicks; the docking pane would float or dock.
        CRect rectClient;
        GetClientRect(rectClient);
        // Client coordinates are signed, so the casts to short keep negative values from turning
        // into large positive ones.
        if (rectClient.PtInRect(CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam))))
            return TRUE;
    }
    // Tab is taken even from inside an embedded window, so the walk can leave it; other keys stay
    // with that window while it has the focus.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_TAB || !IsFocusInEmbeddedWindow()))
    {
        // An open popup menu gets the key ahead of the pane's own navigation.
        if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
        {
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        if (OnNavigationKey((UINT)pMsg->wParam))
            return TRUE;
    }
    return CQVTPDockingControlBar::PreTranslateMessage(pMsg);
}

// Climbs from the focused window to the ancestor that is a direct child of the pane. The result is
// null when the focus is on the pane itself or outside it, as the climb then runs out of parents.
HWND CQVTPTasksPane::FocusedChild() const
{
    HWND hChild = ::GetFocus();
    while (hChild != NULL && ::GetParent(hChild) != m_hWnd)
        hChild = ::GetParent(hChild);
    return hChild;
}

void CQVTPTasksPane::ForwardOkCommand()
{
    // GetCurrentMessage returns the message being handled, so this must run inside a message
    // handler. The embedded dialog receives the original parameters unchanged.
    const MSG* pMsg = GetCurrentMessage();
    if (HWND hChild = FocusedChild())
        ::SendMessage(hChild, WM_COMMAND, pMsg->wParam, pMsg->lParam);
}

void CQVTPTasksPane::ForwardCancelCommand()
{
    const MSG* pMsg = GetCurrentMessage();
    if (HWND hChild = FocusedChild())
        ::SendMessage(hChild, WM_COMMAND, pMsg->wParam, pMsg->lParam);
    if (IsToolBoxMode())
        return;
    // Escape leaves the pane: the frame takes the keyboard back.
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SetFocus();
}

// The output is emptied first, so every FALSE return leaves an empty name.
BOOL CQVTPTasksPane::GetMRUFileName(CRecentFileList* pRecentFileList, int nIndex, CString& strName)
{
    strName.Empty();
    if (pRecentFileList == NULL || nIndex < 0 || nIndex >= pRecentFileList->GetSize())
        return FALSE;
    const CString& strPath = (*pRecentFileList)[nIndex];
    if (strPath.IsEmpty())
        return FALSE;
    TCHAR szTitle[512 + 1] = {};
    // GetFileTitle returns zero on success; a positive result means the buffer is too small and a
    // negative one an invalid name.
    if (::GetFileTitle(strPath, szTitle, 512) != 0)
        return FALSE;
    strName = szTitle;
    return TRUE;
}

// ---- accessibility ----

void CQVTPTasksPanePage::FillAccData(CQVTPAccessibilityData& data) const
{
    data.m_strName = m_strName;
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    data.m_nState = STATE_SYSTEM_DEFAULT;
}

// The event carries only a child id. FillItemAccData resolves that id from the cursor position at
// the time it is called, not at the time of the event.
void CQVTPTasksPane::NotifyTaskFocus(BOOL /*bPressed*/)
{
    if (qvtpGlobalData.IsAccessibilityOn && GetSafeHwnd() != NULL)
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, AccChildHot);
}

void CQVTPTasksPane::NotifyPaneFocus(BOOL /*bSelf*/)
{
    if (qvtpGlobalData.IsAccessibilityOn && GetSafeHwnd() != NULL)
        qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, AccChildFocus);
}

// Fills m_AccData with the task or caption the id refers to, and falls back to the active page
// when there is neither. FALSE leaves the data cleared.
BOOL CQVTPTasksPane::FillItemAccData(LPARAM lItem)
{
    m_AccData.Clear();
    if (GetSafeHwnd() == NULL)
        return FALSE;
    CQVTPTask* pTask = NULL;
    CQVTPTasksGroup* pGroup = NULL;
    int nState = 0;
    if (lItem == AccChildHot)
    {
        CPoint pt = CQVTPInputSource::Get().GetCursorPos();
        ScreenToClient(&pt);
        pTask = TaskHitTest(pt);
        pGroup = pTask == NULL ? GroupCaptionHitTest(pt) : NULL;
        nState = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    }
    else if (lItem == AccChildFocus)
    {
        pTask = m_pFocusedTask;
        pGroup = m_pFocusedGroup;
        nState = STATE_SYSTEM_FOCUSED;
    }

    CRect rect;
    if (pTask != NULL)
    {
        m_AccData.m_strName = pTask->m_strName;
        // A task without a command is announced as plain text rather than as a link.
        m_AccData.m_nRole = pTask->m_uiCommandID != 0 ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_STATICTEXT;
        m_AccData.m_nState = nState;
        rect = pTask->m_rect;
    }
    else if (pGroup != NULL)
    {
        m_AccData.m_strName = pGroup->m_strName;
        m_AccData.m_nRole = ROLE_SYSTEM_GROUPING;
        m_AccData.m_nState = nState;
        rect = pGroup->m_rect;
    }
    else
    {
        CQVTPTasksPanePage* pPage = GetPage(GetActivePage());
        if (pPage == NULL)
            return FALSE;
        pPage->FillAccData(m_AccData);
        rect = m_rectTasks;
    }
    // Item rectangles are in client coordinates, while accessibility locations are in screen
    // coordinates.
    ClientToScreen(rect);
    m_AccData.m_rectLocation = rect;
    m_AccData.m_nFilled = 1;
    return TRUE;
}
