// The tasks pane's pages, page history, caption, creation and its saved "Settings".
#include "QVTPTasksPane.h"

#include "QVTPBarsSupport.h"
#include "QVTPRegistry.h"
#include "QVTPWorkspace.h"

#include <algorithm>

namespace
{
const TCHAR kTasksPanesSection[] = _T("QVTPTasksPanes");
const TCHAR kSettings[] = _T("Settings");
// Saved-state versions: the metrics, page and page names came first, the caption later.
const int kVersionWithPages = 0x6020F;
const int kVersionWithCaption = 0x604FF;
// A stored metric is -1 (the theme's) or within this range; anything else is damage.
const int kMaxMetric = 1000;
} // namespace

// ---- pages and history ----

int CQVTPTasksPane::AddPage(const CString& strName)
{
    m_lstPages.AddTail(new CQVTPTasksPanePage(strName, this));
    UpdateNavigationButtons();
    if (GetSafeHwnd() != NULL)
    {
        UpdateCaption();
        RecalcLayout(TRUE);
    }
    return (int)m_lstPages.GetCount() - 1;
}

void CQVTPTasksPane::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
    if (GetSafeHwnd() != NULL)
        SetWindowText(strCaption);
    UpdateCaption();
}

void CQVTPTasksPane::UpdateCaption()
{
    if (IsToolBoxMode() || GetSafeHwnd() == NULL)
        return;
    m_bSettingPageName = TRUE;
    const BOOL bPaneCaption = m_bNavToolbarForced || NeedsNavigationToolBar() || GetPageCount() > 1;
    // A new text makes the docking bar change its frame and redraw its caption; the same
    // text would only cost that twice, since the frame is changed below anyway.
    const CString strText = bPaneCaption ? m_strCaption : GetPageName(GetActivePage());
    CString strShown;
    GetWindowText(strShown);
    if (strShown != strText)
        SetWindowText(strText);
    UpdateNavigationButtons();
    m_bSettingPageName = FALSE;
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVTPTasksPane::AddToHistory(int nPage)
{
    if ((int)m_arrHistory[m_iActivePagePrev] == nPage)
        return;
    // A visit after going back drops the forward entries.
    if (m_iActivePagePrev < m_arrHistory.GetSize() - 1)
        m_arrHistory.RemoveAt(m_iActivePagePrev + 1, m_arrHistory.GetSize() - m_iActivePagePrev - 1);
    if (m_arrHistory.GetSize() >= HistoryLimit)
    {
        m_arrHistory.RemoveAt(0);
        m_iActivePagePrev = std::max(0, m_iActivePagePrev - 1);
    }
    m_arrHistory.Add((DWORD)nPage);
}

void CQVTPTasksPane::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount() || nPage == GetActivePage())
        return;
    const int nOldPos = m_iActivePagePrev;
    AddToHistory(nPage);
    m_iActivePagePrev = (int)m_arrHistory.GetSize() - 1;
    ChangeActivePage(m_iActivePagePrev, nOldPos);
}

void CQVTPTasksPane::GoBack()
{
    if (!CanGoBack())
        return;
    m_iActivePagePrev--;
    ChangeActivePage(m_iActivePagePrev, m_iActivePagePrev + 1);
}

void CQVTPTasksPane::GoForward()
{
    if (!CanGoForward())
        return;
    m_iActivePagePrev++;
    ChangeActivePage(m_iActivePagePrev, m_iActivePagePrev - 1);
}

void CQVTPTasksPane::GoHome()
{
    if (GetActivePage() != 0)
        SetActivePage(0);
}

void CQVTPTasksPane::ChangeActivePage(int nNewPos, int nOldPos)
{
    const int nNewPage = (int)m_arrHistory[nNewPos];
    const int nOldPage = nOldPos >= 0 && nOldPos < m_arrHistory.GetSize() ? (int)m_arrHistory[nOldPos] : -1;
    if (nNewPage == nOldPage)
        return;
    if (GetSafeHwnd() == NULL)
    {
        OnActivatePage(nNewPage);
        UpdateNavigationButtons();
        return;
    }
    // The old page's embedded windows go away with it.
    CQVTPTasksPanePage* pOldPage = GetPage(nOldPage);
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CQVTPTasksGroup* pGroup = static_cast<CQVTPTasksGroup*>(m_lstGroups.GetNext(pos));
        if (pGroup->m_pPage != pOldPage)
            continue;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CQVTPTask* pTask = static_cast<CQVTPTask*>(pGroup->m_lstTasks.GetNext(posTask));
            if (pTask->m_hwndTask != NULL && ::IsWindow(pTask->m_hwndTask))
                ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
        }
    }
    m_pHotTask = m_pClickedTask = NULL;
    m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
    m_pFocusedTask = NULL;
    m_pFocusedGroup = NULL;
    UpdateCaption();
    OnActivatePage(nNewPage);
    m_nOffsetVert = 0;
    ArrangeAreas();
    ReposTasks(FALSE);
    RedrawAll();
}

// ---- creation ----

int CQVTPTasksPane::OnCreatePane()
{
    CString strName;
    GetWindowText(strName);
    if (strName.IsEmpty() && !strName.LoadString(IdsTasksPane))
        strName = _T("Tasks Pane");
    if (m_lstPages.IsEmpty())
        AddPage(strName);
    SetCaption(strName);
    // Floating, the pane's frame carries Back, Forward and the pages menu (a multi-pane
    // frame stays what the style asked for).
    if (m_pMiniFrameRTC == RUNTIME_CLASS(CQVTPMiniFrameWnd))
        m_pMiniFrameRTC = RUNTIME_CLASS(CQVTPTaskPaneMiniFrameWnd);
    if (!CreateNavigationToolBar())
        return 0; // no toolbar: no fonts and no scroll bar either
    CreateFonts();
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, ScrollBarID);
    return 0;
}

// ---- saved state ----

void CQVTPTasksPane::Serialize(CArchive& ar)
{
    CQVTPDockingControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        int anMetrics[11];
        GetMetrics(anMetrics);
        // Task height (6) and tasks vertical offset (7) are not stored.
        static const int kStored[9] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
        for (int i : kStored)
            ar << (int)anMetrics[i];
        ar << (int)GetActivePage();
        CStringArray names;
        for (int i = 0; i < GetPageCount(); ++i)
            names.Add(GetPageName(i));
        names.Serialize(ar);
        ar << m_strCaption;
        return;
    }

    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    const int nVersion = pWorkspace != NULL ? pWorkspace->GetStateVersion() : -1;
    if (pWorkspace == NULL || nVersion <= kVersionWithPages || nVersion == kVersionExcluded)
        return;
    // Everything is read first, so an archive error halfway leaves the pane as it was.
    int anStored[9];
    for (int& n : anStored)
    {
        ar >> n;
        if (n != -1 && (n < 0 || n > kMaxMetric))
            n = -1; // a damaged value: the theme's default
    }
    int nPage = 0;
    ar >> nPage;
    CStringArray names;
    names.Serialize(ar);
    const BOOL bWithCaption = nVersion > kVersionWithCaption;
    CString strCaption;
    if (bWithCaption)
        ar >> strCaption;

    int anMetrics[11];
    GetMetrics(anMetrics);
    static const int kStored[9] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        anMetrics[kStored[i]] = anStored[i];
    int* const apOwn[11] = {&m_nVertMargin,          &m_nHorzMargin,          &m_nGroupVertOffset,
                            &m_nGroupCaptionHeight,  &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                            &m_nTasksHeight,         &m_nTasksVertOffset,     &m_nTasksHorzOffset,
                            &m_nTasksIconHorzOffset, &m_nTasksIconVertOffset};
    for (int i = 0; i < 11; ++i)
        *apOwn[i] = anMetrics[i];
    if (nPage < 0 || nPage >= GetPageCount())
        nPage = 0;
    if (names.GetSize() == GetPageCount())
    {
        for (int i = 0; i < GetPageCount(); ++i)
            GetPage(i)->m_strName = names[i];
    }
    SetActivePage(nPage);
    m_nOffsetVert = 0;
    ArrangeAreas();
    if (bWithCaption)
    {
        m_strCaption = strCaption;
        UpdateCaption();
    }
    ReposTasks(FALSE);
}

BOOL CQVTPTasksPane::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kTasksPanesSection, _T("TasksPane"), StateID(nID), nIndex);
    {
        CQVTPRegistry reg(FALSE, FALSE);
        if (reg.CreateKey(strKey))
            reg.WriteSerialized(kSettings, *this);
    }
    return CQVTPDockingControlBar::SaveState(lpszSection, nID, nIndex);
}

BOOL CQVTPTasksPane::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kTasksPanesSection, _T("TasksPane"), StateID(nID), nIndex);
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(strKey) || !reg.ReadBinary(kSettings, &pData, &nBytes))
            return FALSE;
    }
    try
    {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    }
    catch (CException* e) // a damaged value is ignored
    {
        e->Delete();
    }
    delete[] pData;
    return CQVTPDockingControlBar::LoadState(lpszSection, nID, nIndex);
}
