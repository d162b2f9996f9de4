// The dock manager's saved layout: the archive of docked, tabbed, floating, auto-hidden and
// closed panes in the settings store, staged by a load and applied to the windows later.
#include "QVTPDockManager.h"

#include <afxarch.h>
#include <afxfile.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "QVTPAutoHideToolBar.h"
#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPBarIdIndex.h"
#include "QVTPBaseToolBar.h"
#include "QVTPControlBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPOwnedObjects.h"
#include "QVTPRegistry.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

BOOL CQVTPDockManager::SavingState = FALSE;
BOOL CQVTPDockManager::RestoringLayout = FALSE;
CRuntimeClass* CQVTPDockManager::SliderClass = RUNTIME_CLASS(CQVTPSlider);

namespace
{
const TCHAR kDockManagersSection[] = _T("QVTPDockManagers");
const TCHAR kDockingLayoutValue[] = _T("DockingCBAndSliders");
// Closed panes are part of the layout from this state version on.
const int kHiddenPanesVersion = 0x90200;

CString StateKey(LPCTSTR lpszProfileName, UINT uiID)
{
    CString strKey;
    strKey.Format(_T("%sQVTPDockManager-%d"),
                  static_cast<LPCTSTR>(QVTPBuildRegistryPath(kDockManagersSection, lpszProfileName)),
                  static_cast<int>(uiID));
    return strKey;
}

// Bars that keep their own values next to the layout: panes and control bars other than
// toolbars (the frame saves those).
BOOL KeepsOwnState(const CObject* pObj)
{
    return pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) ||
           (pObj->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) && !pObj->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)));
}
// The control id of the first tab's window of a tabbed pane (-1 for none).
int FirstTabID(CQVTPDockingControlBar* pPane)
{
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pPane);
    CWnd* pFirst = pTabbed != NULL ? pTabbed->GetTabWnd(0) : NULL;
    return pFirst != NULL ? pFirst->GetDlgCtrlID() : -1;
}
// Each live window of the list repaints its border and caption at once.
void RedrawFrames(const CObList& lstFrames)
{
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pFrame = static_cast<CWnd*>(lstFrames.GetNext(pos));
        if (pFrame->GetSafeHwnd() != NULL && pFrame->IsWindowVisible())
            pFrame->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
}
// The pane of each auto-hide default slider: it is in no other list the manager walks.
std::vector<CQVTPDockingControlBar*> AutoHiddenPanes(const CQVTPDockManager& manager)
{
    std::vector<CQVTPDockingControlBar*> panes;
    for (POSITION pos = manager.GetAutoHideBars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, manager.GetAutoHideBars().GetNext(pos));
        if (pSlider == NULL || !pSlider->IsDefault())
            continue;
        if (CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pSlider->GetFirstBar()))
            if (manager.GetBars().Find(pPane) == NULL)
                panes.push_back(pPane);
    }
    return panes;
}

// The docked trees the panes of the loaded trees leave, each taken down in one pass when all
// its panes leave: one by one, each leaving pane would make the rest of its tree close the
// gap and show or hide all of its sliders again, which grows with the square of the panes.
// A tree keeping some panes lets the others go one by one.
void TakeDownLeftTrees(CQVTPDockManager& manager, const CObList& lstLoaded)
{
    std::unordered_set<const CObject*> moving, loadedSliders;
    std::vector<CQVTPSlider*> oldTrees;
    for (POSITION pos = lstLoaded.GetHeadPosition(); pos != NULL;)
    {
        CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, lstLoaded.GetNext(pos));
        if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL || pSlider->GetContainerManager() == NULL)
            continue;
        loadedSliders.insert(pSlider);
        const CObList& bars = pSlider->GetContainerManager()->GetBars();
        for (POSITION posBar = bars.GetHeadPosition(); posBar != NULL;)
        {
            CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, bars.GetNext(posBar));
            if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
                continue;
            moving.insert(pPane);
            CQVTPSlider* pOld = pPane->GetDefaultSlider();
            if (pOld != NULL && pOld != pSlider && pOld->IsDefault() && !pOld->IsAutoHideMode() &&
                pOld->GetContainerManager() != NULL && std::find(oldTrees.begin(), oldTrees.end(), pOld) == oldTrees.end())
                oldTrees.push_back(pOld);
        }
    }
    for (CQVTPSlider* pOld : oldTrees)
    {
        if (loadedSliders.count(pOld) != 0)
            continue;
        CQVTPBarContainerManager* pTree = pOld->GetContainerManager();
        CObList lstPanes;
        lstPanes.AddTail(const_cast<CObList*>(&pTree->GetBars()));
        BOOL bAllLeave = TRUE;
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL && bAllLeave;)
            bAllLeave = moving.count(lstPanes.GetNext(pos)) != 0;
        if (!bAllLeave)
            continue;
        // Without its tree for a moment, the slider lets each pane go without touching it.
        pOld->SetContainerManager(NULL);
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        {
            CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(lstPanes.GetNext(pos));
            if (pPane->GetDefaultSlider() == pOld)
                pPane->SetDefaultSlider(NULL);
            manager.RemoveControlBar(pPane, FALSE, FALSE, FALSE);
        }
        // The slider frees the tree (and its inner sliders) with its window.
        pOld->SetContainerManager(pTree);
        manager.RemoveControlBar(pOld, FALSE, FALSE, FALSE);
        pOld->DestroyWindow();
    }
}

// Floating frames that are alive, in list order.
std::vector<CQVTPMiniFrameWnd*> LiveMiniFrames(const CQVTPDockManager& manager)
{
    std::vector<CQVTPMiniFrameWnd*> frames;
    for (POSITION pos = manager.GetMiniFrames().GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(manager.GetMiniFrames().GetNext(pos));
        if (pFrame->GetSafeHwnd() != NULL)
            frames.push_back(pFrame);
    }
    return frames;
}
} // namespace

void QVTP_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nBarID << static_cast<int>(m_dwAlignment) << static_cast<int>(m_bIsVisible);
        ar << static_cast<int>(m_lstSiblingBars.size());
        for (int nID : m_lstSiblingBars)
            ar << nID;
        ar.Write(&m_rectBar, sizeof(RECT));
        ar << m_nFirst << m_nSecond << m_nThird;
        return;
    }
    int nAlignment = 0;
    int nVisible = 0;
    int nSiblings = 0;
    ar >> m_nBarID >> nAlignment >> nVisible >> nSiblings;
    if (nSiblings < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    m_dwAlignment = static_cast<DWORD>(nAlignment);
    m_bIsVisible = nVisible != 0;
    m_lstSiblingBars.clear();
    for (int i = 0; i < nSiblings; ++i)
    {
        int nID = -1;
        ar >> nID; // a short archive throws at its end
        if (nID != -1)
            m_lstSiblingBars.push_back(nID);
    }
    RECT rect = {0, 0, 0, 0};
    if (ar.Read(&rect, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // A place no window can have is no place: the pane keeps its size when pinned again.
    m_rectBar = CQVTPControlBar::SanitizeRect(rect);
    ar >> m_nFirst >> m_nSecond >> m_nThird;
}

BOOL CQVTPDockManager::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    SavingState = TRUE;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (KeepsOwnState(pObj))
            static_cast<CQVTPBaseControlBar*>(pObj)->SaveState(lpszProfileName, -1, -1);
    }
    // Auto-hidden and floating panes keep their own values too (their visibility among them).
    for (CQVTPDockingControlBar* pPane : AutoHiddenPanes(*this))
        pPane->SaveState(lpszProfileName, -1, -1);
    for (CQVTPMiniFrameWnd* pFrame : LiveMiniFrames(*this))
        pFrame->SaveState(lpszProfileName, -1);
    BOOL bResult = FALSE;
    BYTE* pData = NULL;
    try
    {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        pData = file.Detach();
        CQVTPRegistry reg(FALSE, FALSE);
        bResult = reg.CreateKey(StateKey(lpszProfileName, uiID)) && reg.WriteBinary(kDockingLayoutValue, pData, nBytes);
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    free(pData);
    SavingState = FALSE;
    return bResult;
}

BOOL CQVTPDockManager::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (KeepsOwnState(pObj))
            static_cast<CQVTPBaseControlBar*>(pObj)->LoadState(lpszProfileName, -1, -1);
    }
    for (CQVTPDockingControlBar* pPane : AutoHiddenPanes(*this))
        pPane->LoadState(lpszProfileName, -1, -1);
    for (CQVTPMiniFrameWnd* pFrame : LiveMiniFrames(*this))
        pFrame->LoadState(lpszProfileName, -1);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(StateKey(lpszProfileName, uiID)))
        return FALSE;
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!reg.ReadBinary(kDockingLayoutValue, &pData, &nBytes) || pData == NULL)
        return FALSE;

    BOOL bResult = FALSE;
    try
    {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        m_bRestoreFailed = FALSE;
        bResult = TRUE;
    }
    catch (CException* e)
    {
        // Damaged or cut data, or no memory: what the load made is undone and nothing will
        // be applied.
        e->Delete();
        UndoLoad();
        m_bRestoreFailed = TRUE;
    }
    delete[] pData;
    return bResult;
}

void CQVTPDockManager::UndoLoad()
{
    DropGoneStaged(m_lstLoadedBars);
    // Panes first: a tabbed pane a slider's tree made goes with that slider below.
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            static_cast<CQVTPBaseControlBar*>(pObj)->SetStateLoaded(FALSE);
    }
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        // Destroying one slider's tree may take another staged bar with it.
        CQVTPSlider* pSlider = IsStagedAlive(pObj) ? DYNAMIC_DOWNCAST(CQVTPSlider, pObj) : NULL;
        if (pSlider == NULL)
            continue;
        CQVTPBarContainerManager* pManager = pSlider->GetContainerManager();
        if (pManager != NULL && pManager->GetRoot() != NULL)
        {
            // The tabbed panes its tree made go with it.
            pManager->m_lstBars.RemoveAll();
            pManager->GetRoot()->DestroyBarsMadeByLoad();
        }
        pSlider->DestroyWindow();
    }
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    // Frames already made from the damaged data would float empty: they go too.
    DestroyLoadedMiniFrames();
    m_stagedWindows.clear();
    m_loadedAutoHide.clear();
    m_loadedHiddenIds.clear();
}

void CQVTPDockManager::DestroyLoadedMiniFrames()
{
    // A frame frees itself with its window (and one may already have gone).
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CObject* pFrame = m_lstLoadedMiniFrames.GetNext(pos);
        if (IsStagedAlive(pFrame))
            static_cast<CQVTPMiniFrameWnd*>(pFrame)->DestroyWindow();
    }
    m_lstLoadedMiniFrames.RemoveAll();
}

void CQVTPDockManager::StageWindow(CObject* pWnd)
{
    m_stagedWindows[pWnd] = static_cast<CWnd*>(pWnd)->GetSafeHwnd();
}

BOOL CQVTPDockManager::IsStagedAlive(const CObject* pObj) const
{
    // The handle is looked up, not the object: the object may have been freed with its window.
    auto it = m_stagedWindows.find(pObj);
    return it != m_stagedWindows.end() && it->second != NULL && CWnd::FromHandlePermanent(it->second) == pObj;
}

void CQVTPDockManager::DropGoneStaged(CObList& list) const
{
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posEntry = pos;
        if (!IsStagedAlive(list.GetNext(pos)))
            list.RemoveAt(posEntry);
    }
}

void CQVTPDockManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Tabbed panes whose tabs were all closed are not part of the layout.
        CObList lstEmptyTabbed;
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, m_lstBars.GetNext(pos));
            if (pTabbed != NULL && pTabbed->GetTabsNum() == 0 && pTabbed->CanFloat())
                lstEmptyTabbed.AddTail(pTabbed);
        }
        for (POSITION pos = lstEmptyTabbed.GetHeadPosition(); pos != NULL;)
            static_cast<CQVTPBaseTabbedBar*>(lstEmptyTabbed.GetNext(pos))->UndockControlBar(TRUE);
        // A floating frame whose bar has gone, or has no id and no tabs, has nothing a load
        // could find again: it lets the bar go and is not stored.
        for (CQVTPMiniFrameWnd* pFrame : LiveMiniFrames(*this))
            pFrame->CheckActiveBar();
        // Tabbed panes that cannot float keep their tab order here; floating panes are entries.
        std::vector<CQVTPBaseTabbedBar*> tabbed;
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstBars.GetNext(pos);
            if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
                continue;
            CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(pObj);
            if (!pPane->CanFloat() && pPane->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
                tabbed.push_back(static_cast<CQVTPBaseTabbedBar*>(pPane));
        }
        ar << static_cast<int>(tabbed.size());
        for (CQVTPBaseTabbedBar* pTabbed : tabbed)
        {
            ar << pTabbed->GetDlgCtrlID();
            if (CWnd* pTabs = pTabbed->GetTabWindow())
                pTabs->Serialize(ar);
        }
        // Entries from the tail of the bars list to its head: panes that may float, and the
        // default sliders whose tree holds such a pane (each with its own archive, tree
        // included). A slider comes before the panes it holds, so a load knows it first.
        std::vector<CObject*> entries;
        for (POSITION pos = m_lstBars.GetTailPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstBars.GetPrev(pos);
            if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            {
                CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(pObj);
                if (!pPane->CanFloat())
                    continue;
                // A tabbed pane without an id is known by its first tab; none, no entry.
                if (pPane->GetDlgCtrlID() == -1 && FirstTabID(pPane) == -1)
                    continue;
                entries.push_back(pPane);
            }
            else if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            {
                CQVTPSlider* pSlider = static_cast<CQVTPSlider*>(pObj);
                if (pSlider->IsDefault() && pSlider->GetContainerManager() != NULL &&
                    pSlider->GetContainerManager()->CanFloatAny())
                    entries.push_back(pSlider);
            }
        }
        ar << static_cast<int>(entries.size());
        for (CObject* pObj : entries)
        {
            if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            {
                ar << 0;
                static_cast<CQVTPSlider*>(pObj)->Serialize(ar);
                continue;
            }
            CQVTPDockingControlBar* pPane = static_cast<CQVTPDockingControlBar*>(pObj);
            const int nID = pPane->GetDlgCtrlID();
            ar << 1 << nID;
            if (nID == -1)
                ar << FirstTabID(pPane);
        }
        // Floating frames that hold a bar, each as an object with its own archive.
        std::vector<CQVTPMiniFrameWnd*> frames;
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        {
            CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
            if (pFrame->GetSafeHwnd() != NULL && pFrame->GetControlBarCount() > 0)
                frames.push_back(pFrame);
        }
        ar << static_cast<int>(frames.size());
        for (CQVTPMiniFrameWnd* pFrame : frames)
            ar.WriteObject(pFrame);
        std::vector<QVTP_AUTOHIDEBAR_SAVE_INFO> records;
        for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = m_lstAutoHideBars.GetNext(pos);
            if (!pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
                continue;
            CQVTPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CQVTPDockingControlBar, static_cast<CQVTPSlider*>(pObj)->GetFirstBar());
            if (pPane == NULL)
                continue;
            QVTP_AUTOHIDEBAR_SAVE_INFO info;
            info.m_nBarID = pPane->GetDlgCtrlID();
            info.m_dwAlignment = pPane->GetCurrentAlignment();
            info.m_bIsVisible = pPane->GetGlobalAutoHideOption() ? pPane->IsBarVisible() : TRUE;
            if (CQVTPAutoHideToolBar* pStrip = pPane->GetAutoHideToolBar())
            {
                info.m_nFirst = pStrip->m_nFirstFlag;
                info.m_nSecond = pStrip->m_nSecondFlag;
                info.m_nThird = pStrip->m_nThirdFlag;
            }
            if (pPane->GetSafeHwnd() != NULL)
                pPane->GetWindowRect(&info.m_rectBar);
            if (info.m_rectBar.IsRectEmpty())
                info.m_rectBar = pPane->m_rectRecentDocked;
            records.push_back(info);
        }
        ar << static_cast<int>(records.size());
        for (QVTP_AUTOHIDEBAR_SAVE_INFO& info : records)
            info.Serialize(ar);
        ar << static_cast<int>(m_lstHiddenPanes.GetCount());
        for (POSITION pos = m_lstHiddenPanes.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = CWnd::FromHandlePermanent(m_lstHiddenPanes.GetNext(pos));
            ar << (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)) ? pWnd->GetDlgCtrlID() : -1);
        }
        return;
    }

    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    DestroyLoadedMiniFrames();
    m_stagedWindows.clear();
    m_loadedAutoHide.clear();
    m_loadedHiddenIds.clear();
    std::vector<int> pending;

    int nTabbed = 0;
    ar >> nTabbed;
    if (nTabbed < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nTabbed; ++i)
    {
        int nID = 0;
        ar >> nID;
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        CWnd* pTabs = pTabbed != NULL ? pTabbed->GetTabWindow() : NULL;
        // The tab state carries no length: without its tab window the rest cannot be found.
        if (pTabs == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pTabs->Serialize(ar);
        m_lstLoadedTabbedBars.AddTail(pTabbed);
        StageWindow(pTabbed);
    }

    int nEntries = 0;
    ar >> nEntries;
    if (nEntries < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    // The slider read last: the panes that follow it are the ones of its tree.
    CQVTPSlider* pCurrentSlider = NULL;
    std::unordered_set<const CObject*> staged;
    auto stagePane = [&](CQVTPBaseControlBar* pBar) {
        CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
        if (pPane == NULL)
            return;
        // Only staged: the pane leaves auto-hide and joins its slider when the load is applied.
        if (staged.insert(pPane).second)
        {
            m_lstLoadedBars.AddHead(pPane);
            StageWindow(pPane);
        }
    };
    // The bars by id, indexed once for the entries that follow each slider (reading a
    // slider's tree may make tabbed panes, which the index then has to see).
    std::unique_ptr<CQVTPBarIdIndex> pBarsById;
    auto findBar = [&](int nID) {
        if (pBarsById == NULL)
            pBarsById.reset(new CQVTPBarIdIndex(*this, TRUE));
        return pBarsById->Find(static_cast<UINT>(nID));
    };
    auto barInSlider = [](CQVTPSlider* pSlider, int nID) -> CQVTPBaseControlBar* {
        CQVTPBarContainerManager* pManager = pSlider != NULL ? pSlider->GetContainerManager() : NULL;
        if (pManager == NULL || pManager->GetRoot() == NULL)
            return NULL;
        return pManager->GetRoot()->FindBarById(static_cast<UINT>(nID));
    };
    for (int i = 0; i < nEntries; ++i)
    {
        int nKind = 0;
        ar >> nKind;
        if (nKind == 0)
        {
            // A default slider with its tree; its window is made as it is read.
            CObject* pObj = SliderClass != NULL ? SliderClass->CreateObject() : NULL;
            CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, pObj);
            if (pSlider == NULL)
            {
                delete pObj;
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            pSlider->Init(TRUE, m_pFrame);
            try
            {
                pSlider->Serialize(ar);
            }
            catch (...)
            {
                // A made window frees the object with itself; one never made is ours.
                if (pSlider->GetSafeHwnd() != NULL)
                    pSlider->DestroyWindow();
                else
                    delete pSlider;
                throw;
            }
            m_lstLoadedBars.AddHead(pSlider);
            StageWindow(pSlider);
            pCurrentSlider = pSlider;
            pBarsById.reset();
            for (auto it = pending.begin(); it != pending.end();)
            {
                if (CQVTPBaseControlBar* pBar = barInSlider(pSlider, *it))
                {
                    stagePane(pBar);
                    it = pending.erase(it);
                }
                else
                    ++it;
            }
            continue;
        }
        if (nKind != 1)
            AfxThrowArchiveException(CArchiveException::badClass);
        int nID = 0;
        ar >> nID;
        if (nID == -1)
        {
            // A tabbed pane without an id, known by its first tab inside the slider's tree.
            int nFirstTab = -1;
            ar >> nFirstTab;
            CQVTPBaseControlBar* pBar = barInSlider(pCurrentSlider, nFirstTab);
            if (pBar != NULL)
                stagePane(pBar);
            else
                pending.push_back(nFirstTab);
            continue;
        }
        CQVTPBaseControlBar* pBar = findBar(nID);
        if (DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar) == NULL)
        {
            pending.push_back(nID);
            continue;
        }
        stagePane(pBar);
    }

    int nMiniFrames = 0;
    ar >> nMiniFrames;
    if (nMiniFrames < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    {
        // The frames being read are made as floating frames of this frame.
        struct ParentScope
        {
            CWnd* pOld = CQVTPMiniFrameWnd::LoadParent;
            explicit ParentScope(CWnd* pParent) { CQVTPMiniFrameWnd::LoadParent = pParent; }
            ~ParentScope() { CQVTPMiniFrameWnd::LoadParent = pOld; }
        } scope(m_pFrame);
        // Each frame once: a frame registered twice would be destroyed twice.
        CQVTPOwnedObjectReader reader(ar);
        for (int i = 0; i < nMiniFrames; ++i)
        {
            CObject* pFrame = reader.Read(RUNTIME_CLASS(CQVTPMiniFrameWnd));
            if (pFrame == NULL)
                AfxThrowArchiveException(CArchiveException::genericException);
            // Registered only now that it is read whole (a half-read frame never was).
            m_lstLoadedMiniFrames.AddTail(pFrame);
            StageWindow(pFrame);
            AddMiniFrame(static_cast<CQVTPMiniFrameWnd*>(pFrame));
        }
    }

    int nAutoHide = 0;
    ar >> nAutoHide;
    if (nAutoHide < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nAutoHide; ++i)
    {
        QVTP_AUTOHIDEBAR_SAVE_INFO info;
        info.Serialize(ar);
        m_loadedAutoHide.push_back(info);
    }

    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (pWorkspace == NULL || pWorkspace->GetStateVersion() < kHiddenPanesVersion)
        return;
    int nHidden = 0;
    ar >> nHidden;
    if (nHidden < 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int i = 0; i < nHidden; ++i)
    {
        int nID = -1;
        ar >> nID;
        if (nID != -1)
            m_loadedHiddenIds.push_back(nID);
    }
}

void CQVTPDockManager::ApplyLoadedHiddenPanes()
{
    for (int nID : m_loadedHiddenIds)
    {
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
            continue;
        // The pane the user closed leaves the layout and waits, hidden, in the bars menu.
        if (CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
        {
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
            if (m_pFrame != NULL)
                pPane->SetParent(m_pFrame);
        }
        else if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
        else if (CQVTPBaseTabbedBar* pOwner = pPane->GetParentTabbedBar())
        {
            if (m_pFrame != NULL)
                pPane->SetParent(m_pFrame);
            pOwner->RemoveTabOfBar(pPane);
        }
        else
            pPane->UndockControlBar(FALSE);
        pPane->ShowWindow(SW_HIDE);
        AddHiddenPane(pPane);
    }
    m_loadedHiddenIds.clear();
}

void CQVTPDockManager::ApplyLoadedState()
{
    if (m_bRestoreFailed || m_bApplyBlocked)
        return;
    // The bars of the dock bars, and the other control bars that may float. They are kept by
    // window: the restore below destroys windows (an auto-hide strip goes with its last pane,
    // an emptied floating frame with its bar), and a bar gone by then is skipped.
    std::vector<HWND> restore;
    auto addRestore = [&restore](CQVTPControlBar* pBar) {
        // Auto-hide strips follow their panes; they have no place of their own to take back.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideToolBar)) &&
            std::find(restore.begin(), restore.end(), pBar->GetSafeHwnd()) == restore.end())
            restore.push_back(pBar->GetSafeHwnd());
    };
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
        {
            CQVTPDockBar* pDockBar = static_cast<CQVTPDockBar*>(pObj);
            for (int r = 0; r < pDockBar->GetRowCount(); ++r)
                for (int b = 0; b < pDockBar->GetRow(r)->GetBarCount(); ++b)
                    addRestore(pDockBar->GetRow(r)->GetBar(b));
        }
        else if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPControlBar)) &&
                 !pObj->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
        {
            CQVTPControlBar* pBar = static_cast<CQVTPControlBar*>(pObj);
            if (pBar->CanFloat())
                addRestore(pBar);
            else if (pBar->IsStateLoaded() && pBar->GetSafeHwnd() != NULL)
            {
                // A bar fixed to its edge only takes its place and visibility back.
                const CRect& rect = pBar->m_rectRecentDocked;
                pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), 0x34);
                pBar->ShowControlBar(pBar->GetRecentVisibleState(), TRUE, FALSE);
            }
        }
    }
    // Toolbars floating in their own frames come back to their places too.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        CQVTPBaseControlBar* pBar = pFrame->GetSafeHwnd() != NULL ? pFrame->GetControlBar() : NULL;
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)))
            addRestore(static_cast<CQVTPControlBar*>(pBar));
    }
    // The bars still alive, in the order collected.
    auto liveRestore = [&restore]() {
        std::vector<CQVTPControlBar*> bars;
        for (HWND hWnd : restore)
            if (CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, CWnd::FromHandlePermanent(hWnd)))
                bars.push_back(pBar);
        return bars;
    };
    if (m_lstBars.IsEmpty() && m_lstLoadedBars.IsEmpty() && m_lstLoadedTabbedBars.IsEmpty() &&
        m_lstLoadedMiniFrames.IsEmpty() && m_loadedAutoHide.empty() && m_loadedHiddenIds.empty())
        return;
    // The panes the user had closed leave the layout first, as they did when it was saved.
    ApplyLoadedHiddenPanes();

    const BOOL bWasSuspended = LayoutSuspended;
    LayoutSuspended = TRUE;
    RestoringLayout = TRUE;

    // Auto-hidden panes leave their strips first; the records below pin them again.
    std::vector<CQVTPDockingControlBar*> autoHidden;
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, m_lstAutoHideBars.GetNext(pos));
        CQVTPDockingControlBar* pPane =
            pSlider != NULL ? DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pSlider->GetFirstBar()) : NULL;
        if (pPane != NULL && pPane->IsAutoHideMode() && pPane->GetAutoHideToolBar() != NULL &&
            pPane->GetAutoHideToolBar()->m_nFirstFlag != 0)
            autoHidden.push_back(pPane);
    }
    for (CQVTPDockingControlBar* pPane : autoHidden)
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);

    // The panes of each loaded slider's tree join it (their old sliders let them go), and
    // are loaded bars themselves.
    DropGoneStaged(m_lstLoadedBars);
    DropGoneStaged(m_lstLoadedTabbedBars);
    TakeDownLeftTrees(*this, m_lstLoadedBars);
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        CQVTPSlider* pSlider = IsStagedAlive(pObj) ? DYNAMIC_DOWNCAST(CQVTPSlider, pObj) : NULL;
        if (pSlider == NULL || pSlider->GetContainerManager() == NULL)
            continue;
        CObList lstPanes;
        pSlider->CollectControlBars(lstPanes);
        for (POSITION posPane = lstPanes.GetHeadPosition(); posPane != NULL;)
        {
            CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, lstPanes.GetNext(posPane));
            if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
                continue;
            if (pPane->IsAutoHideMode())
                pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
            if (CQVTPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame())
                pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
            pPane->SetDefaultSlider(pSlider->GetSafeHwnd());
            pPane->SetAlignment(pSlider->GetCurrentAlignment());
            if (m_lstLoadedBars.Find(pPane) == NULL)
            {
                m_lstLoadedBars.InsertBefore(m_lstLoadedBars.Find(pSlider), pPane);
                StageWindow(pPane);
            }
        }
    }

    // The loaded floating frames take their bars back (or go when the bar is gone). A frame
    // taking a pane from a loaded slider may empty it, and the slider then goes.
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedMiniFrames.GetNext(pos);
        if (!IsStagedAlive(pObj))
            continue;
        CQVTPMiniFrameWnd* pFrame = static_cast<CQVTPMiniFrameWnd*>(pObj);
        pFrame->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pFrame->RestoreDockState(this);
    }
    m_lstLoadedMiniFrames.RemoveAll();
    // Everything with a loaded state floats first; the docked ones then go back to their rows
    // in order, so that stored row indexes find their rows.
    for (HWND hWnd : restore)
    {
        // Floating one bar may destroy another's window: each is looked up in turn.
        CQVTPControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPControlBar, CWnd::FromHandlePermanent(hWnd));
        if (pBar != NULL && pBar->IsStateLoaded() && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)))
            pBar->FloatControlBar(pBar->m_rectRecentFloat, 3, FALSE);
    }
    // Rows are restored from the edge inwards: a stored row index adds at most one row, so a
    // bar of row 1 docked before the bar of row 0 would otherwise share its row.
    std::vector<CQVTPControlBar*> docking;
    for (CQVTPControlBar* pBar : liveRestore())
        if (pBar->IsStateLoaded() && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            docking.push_back(pBar);
    std::stable_sort(docking.begin(), docking.end(), [](const CQVTPControlBar* p1, const CQVTPControlBar* p2) {
        return p1->m_nRecentRowIndex < p2->m_nRecentRowIndex;
    });
    for (CQVTPControlBar* pBar : docking)
    {
        pBar->DockToRecentPos(this);
        pBar->UpdateStoredRect();
    }
    // Loaded panes take their docked places and remembered visibility in their sliders. Each
    // slider then settles once, as the last of its panes would have it (a settle walks the
    // slider's whole tree).
    std::vector<std::pair<HWND, BOOL>> settle; // slider, its last pane's visibility
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posEntry = pos;
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        if (!IsStagedAlive(pObj))
            continue;
        CQVTPBaseControlBar* pBar = static_cast<CQVTPBaseControlBar*>(pObj);
        CQVTPDockingControlBar* pDocking = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
        // A loaded floating frame took this pane from its loaded slider, and the emptied
        // slider went: the pane stays in that frame rather than dock where no slider is.
        if (pDocking != NULL && pDocking->GetDefaultSlider() == NULL && pDocking->GetParentMiniFrame() != NULL)
        {
            m_lstLoadedBars.RemoveAt(posEntry);
            continue;
        }
        if (pDocking != NULL && pDocking->IsAutoHideMode())
            pDocking->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
        // A pane sitting as a tab leaves its tabbed pane.
        if (CQVTPBaseTabbedBar* pOwner = pBar->GetParentTabbedBar())
        {
            if (m_pFrame != NULL)
                pBar->SetParent(m_pFrame);
            pOwner->RemoveTabOfBar(pBar);
            pBar->UpdateCaption(TRUE);
            pBar->ShowWindow(SW_SHOWNOACTIVATE);
        }
        if (CQVTPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
        {
            pMiniFrame->RemoveControlBar(pBar, FALSE, FALSE);
            if (m_pFrame != NULL)
                pBar->SetParent(m_pFrame);
        }
        if (CQVTPDockingControlBar* pPane = pDocking)
        {
            const CRect& rect = pPane->m_rectRecentDocked;
            if (!rect.IsRectEmpty())
                pPane->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), 0x34);
            const BOOL bVisible = pPane->GetRecentVisibleState();
            pPane->ShowWindow(bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
            if (CQVTPSlider* pSlider = pPane->GetDefaultSlider())
            {
                pPane->SetAlignment(pSlider->GetCurrentAlignment());
                const HWND hSlider = pSlider->GetSafeHwnd();
                auto it = std::find_if(settle.begin(), settle.end(),
                                       [hSlider](const std::pair<HWND, BOOL>& s) { return s.first == hSlider; });
                if (it == settle.end())
                    settle.emplace_back(hSlider, bVisible);
                else
                    it->second = bVisible;
            }
        }
        if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar))
            AttachSavedTabs(pTabbed);
    }
    for (const std::pair<HWND, BOOL>& s : settle)
        if (CQVTPSlider* pSlider = DYNAMIC_DOWNCAST(CQVTPSlider, CWnd::FromHandlePermanent(s.first)))
            pSlider->ShowPaneInContainer(NULL, s.second);
    // The loaded bars take their saved order at the inner end of the bar list.
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        if (POSITION posOld = m_lstBars.Find(pObj))
            m_lstBars.RemoveAt(posOld);
        if (IsStagedAlive(pObj))
            m_lstBars.AddTail(pObj);
    }
    // The layout runs again; the bars still take what follows as part of the restore.
    LayoutSuspended = bWasSuspended;
    LayoutDockedBars(NULL);
    // The floating frames were shown while the layout was suspended, when they leave their
    // borders and captions unpainted: they paint them now.
    if (!LayoutSuspended)
        RedrawFrames(m_lstMiniFrames);

    // Auto-hidden panes go back to their strips on their saved edges.
    for (QVTP_AUTOHIDEBAR_SAVE_INFO& info : m_loadedAutoHide)
    {
        info.m_pSavedBar = NULL;
        CQVTPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, FindBarByID(static_cast<UINT>(info.m_nBarID), TRUE));
        if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
            continue;
        const DWORD dwAlignment = info.m_dwAlignment & CBRS_ALIGN_ANY;
        // One edge: a record naming none or several has no strip to go to.
        if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT && dwAlignment != CBRS_ALIGN_TOP &&
            dwAlignment != CBRS_ALIGN_BOTTOM)
            continue;
        const BOOL bWasAutoHide = pPane->IsAutoHideMode();
        if (bWasAutoHide && !pPane->IsFloating())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
        if (!bWasAutoHide)
            pPane->DockToFrameWindow(dwAlignment, NULL, 1, NULL, -1, FALSE);
        // The record keeps a screen rectangle; the pane moves within its parent.
        if (!info.m_rectBar.IsRectEmpty())
        {
            CRect rect = info.m_rectBar;
            if (CWnd* pParent = pPane->GetParent())
                pParent->ScreenToClient(rect);
            pPane->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        CQVTPAutoHideToolBar* pStrip = pPane->SetAutoHideMode(TRUE, dwAlignment, NULL, FALSE);
        if (pStrip == NULL)
            continue;
        pStrip->m_nFirstFlag = info.m_nFirst;
        pStrip->m_nSecondFlag = info.m_nSecond;
        pStrip->m_nThirdFlag = info.m_nThird;
        pStrip->m_bRecentVisible = info.m_bIsVisible;
        info.m_pSavedBar = pPane;
    }
    for (const QVTP_AUTOHIDEBAR_SAVE_INFO& info : m_loadedAutoHide)
        if (info.m_pSavedBar != NULL && info.m_pSavedBar->GetGlobalAutoHideOption())
            info.m_pSavedBar->ShowControlBar(info.m_bIsVisible, FALSE, FALSE);

    for (POSITION pos = m_lstLoadedTabbedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedTabbedBars.GetNext(pos);
        if (IsStagedAlive(pObj))
            static_cast<CQVTPBaseTabbedBar*>(pObj)->ApplySavedTabs(TRUE);
    }

    // Sliders left without panes go; so do tabbed panes left without tabs.
    CObList lstBars;
    lstBars.AddTail(&m_lstBars);
    for (POSITION pos = lstBars.GetTailPosition(); pos != NULL;)
    {
        CObject* pObj = lstBars.GetPrev(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            static_cast<CQVTPSlider*>(pObj)->CheckEmptyContainer();
        else if (CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pObj))
            if (pTabbed->GetTabsNum() == 0 && pTabbed->CanFloat())
            {
                pTabbed->UndockControlBar(TRUE);
                pTabbed->DestroyWindow();
            }
    }
    RecalcLayout(TRUE);
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    m_stagedWindows.clear();
    RestoringLayout = FALSE;
}

void CQVTPDockManager::AttachSavedTabs(CQVTPBaseTabbedBar* pTabbed)
{
    CQVTPSlider* pSlider = pTabbed->GetDefaultSlider();
    BOOL bLeft = FALSE;
    CQVTPBarContainer* pContainer = pSlider != NULL ? pSlider->FindContainerOfBar(pTabbed, bLeft) : NULL;
    if (pContainer == NULL)
        return;
    // The panes saved as its tabs join it again, from wherever this run put them.
    const CList<UINT, UINT>& lstIds = bLeft ? pContainer->m_lstLeftIds : pContainer->m_lstRightIds;
    for (POSITION pos = lstIds.GetHeadPosition(); pos != NULL;)
    {
        CQVTPDockingControlBar* pTab =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, FindBarByID(lstIds.GetNext(pos), TRUE));
        if (pTab == NULL || pTab == pTabbed || pTab->GetSafeHwnd() == NULL)
            continue;
        if (CQVTPBaseTabbedBar* pOwner = pTab->GetParentTabbedBar())
        {
            if (m_pFrame != NULL)
                pTab->SetParent(m_pFrame);
            pOwner->RemoveTabOfBar(pTab);
        }
        else if (pTab->IsAutoHideMode())
            pTab->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
        pTab->AttachToTabWnd(pTabbed, 0, FALSE, NULL);
    }
    if (pTabbed->GetTabsNum() > 0)
    {
        pTabbed->ApplySavedTabs(FALSE);
        pTabbed->RecalcLayout();
    }
}
