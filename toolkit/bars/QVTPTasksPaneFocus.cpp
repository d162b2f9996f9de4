// The tasks pane's keyboard focus: walking tasks and group captions, activating them; what
// screen readers are told about the focus.
#include "QVTPTasksPane.h"

#include "QVTPGlobalData.h"

#include <algorithm>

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

BOOL CQVTPTasksPane::FocusNext()
{
    const std::vector<CQVTPTasksGroup*> groups = GetPageGroups();
    size_t nFrom = 0; // the first group to try as a following group
    CQVTPTasksGroup* pCurrent = m_pFocusedTask != NULL ? m_pFocusedTask->m_pGroup : m_pFocusedGroup;
    if (pCurrent != NULL)
    {
        const std::vector<CQVTPTask*> tasks = GetCandidates(pCurrent);
        auto it = m_pFocusedTask != NULL ? std::find(tasks.begin(), tasks.end(), m_pFocusedTask) : tasks.begin();
        if (m_pFocusedTask != NULL && it != tasks.end())
            ++it;
        if (it != tasks.end())
        {
            SetFocusItem(*it, NULL);
            return TRUE;
        }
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
    for (size_t i = nBefore; i-- > 0;)
    {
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

void CQVTPTasksPane::SetFocusItem(CQVTPTask* pTask, CQVTPTasksGroup* pGroup)
{
    if (IsToolBoxMode())
        return;
    if (pTask != NULL || pGroup != NULL)
    {
        if (pTask == m_pFocusedTask && (pTask != NULL || pGroup == m_pFocusedGroup))
            return;
        m_pFocusedTask = pTask;
        m_pFocusedGroup = pTask != NULL ? NULL : pGroup;
    }
    if (GetSafeHwnd() == NULL)
        return;
    // An embedded window takes the focus itself when it can.
    if (m_pFocusedTask != NULL && m_pFocusedTask->m_hwndTask != NULL && ::IsWindowEnabled(m_pFocusedTask->m_hwndTask))
    {
        if (::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus()))
            ::SetFocus(m_pFocusedTask->m_hwndTask);
    }
    RedrawAll();
    if (m_pFocusedTask != NULL || m_pFocusedGroup != NULL)
        NotifyPaneFocus(FALSE);
}

void CQVTPTasksPane::ClearFocus()
{
    m_pFocusedTask = NULL;
    m_pFocusedGroup = NULL;
    FocusNext();
}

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

// ---- accessibility ----

void CQVTPTasksPanePage::FillAccData(CQVTPAccessibilityData& data) const
{
    data.m_strName = m_strName;
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    data.m_nState = STATE_SYSTEM_DEFAULT;
}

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
    ClientToScreen(rect);
    m_AccData.m_rectLocation = rect;
    m_AccData.m_nFilled = 1;
    return TRUE;
}
