// The frame's bars whose existence survives a restart: user-defined toolbars, bars torn off
// menus, and the docking layout.
#include "QVTPFrameImpl.h"

#include "QVTPDockManager.h"
#include "QVTPFramesSupport.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegistry.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

namespace
{
// Stem of the registry keys that hold torn-off bars. The section path goes before it and a number
// after it, so the third bar sits under a key ending in ControlBars-TearOff-2.
const LPCTSTR kTearOffKey = _T("ControlBars-TearOff");

// Without a workspace the path is empty, and the keys built from it then start with the bare stem.
CString SectionPath()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    return pWorkspace != NULL ? pWorkspace->BuildSectionPath(_T("")) : CString();
}

CString NumberedKey(const CString& strBase, int n)
{
    CString strKey;
    strKey.Format(_T("%s-%d"), (LPCTSTR)strBase, n);
    return strKey;
}
} // namespace

CString CQVTPFrameImpl::TearOffBase()
{
    return SectionPath() + kTearOffKey;
}

// Tries each id in the configured range, creating a bar and keeping it only if its settings load.
// Ids 100 to 102 mean three tries, and a failed one does not stop the rest. FALSE means only that
// no valid range is set; TRUE may still leave the list empty.
BOOL CQVTPFrameImpl::LoadUserToolbars()
{
    if (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1 ||
        m_uiUserToolbarLast < m_uiUserToolbarFirst)
        return FALSE;
    for (UINT uiID = m_uiUserToolbarFirst; uiID <= m_uiUserToolbarLast; uiID++)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pCustomUserToolBarRTC->CreateObject());
        if (pBar == NULL)
            continue;
        if (!pBar->CreateToolBar(m_pFrame, kToolbarStyle, uiID))
        {
            delete pBar;
            continue;
        }
        // A user toolbar exists after a restart exactly when its settings were saved.
        if (!pBar->LoadState(m_strUserToolbarsSection, -1, (UINT)-1))
        {
            // The window goes before the object because a CWnd destructor no longer reaches the
            // derived class's destroy handlers.
            pBar->DestroyWindow();
            delete pBar;
            continue;
        }
        // The flags are added after LoadState, so they are present whatever style the load left
        // behind.
        pBar->SetBarStyle(pBar->GetBarStyle() | kBarFlags);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        if (m_pDockManager != NULL)
            m_pDockManager->DockControlBarToEdge(pBar, 0, NULL);
        m_lstUserToolbars.AddTail(pBar);
    }
    return TRUE;
}

BOOL CQVTPFrameImpl::SaveUserToolbars(BOOL bOnlyThisFrame)
{
    for (POSITION pos = m_lstUserToolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_lstUserToolbars.GetNext(pos));
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        if (bOnlyThisFrame && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        pBar->SaveState(m_strUserToolbarsSection, -1, (UINT)-1);
    }
    return TRUE;
}

// Replaces the current torn-off bars with the stored ones, so it can run again without doubling
// them. Records are read from 0 up; the first missing or incomplete one ends the load with TRUE. A
// record that is rejected returns FALSE, and the bars restored before it stay.
BOOL CQVTPFrameImpl::LoadTearOffBars()
{
    while (!m_lstTearOffBars.IsEmpty())
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_lstTearOffBars.RemoveHead());
        if (pBar->GetSafeHwnd() != NULL)
        {
            if (!pBar->IsFloating())
                pBar->UndockControlBar(TRUE);
            // The dock manager lets go of the bar first, so it keeps no pointer to an object about
            // to be deleted.
            if (m_pDockManager != NULL)
                m_pDockManager->RemoveControlBar(pBar);
            pBar->DestroyWindow();
        }
        delete pBar;
    }

    const CString strBase = TearOffBase();
    for (int n = 0;; n++)
    {
        CQVTPRegistry reg(FALSE, TRUE);
        if (!reg.Open(NumberedKey(strBase, n)))
            return TRUE;
        int nID = 0;
        CString strName;
        CObject* pObj = NULL;
        if (!reg.ReadInt(_T("ID"), nID) || !reg.ReadString(_T("Name"), strName))
            return TRUE;
        // The stored class and id are outside input: only toolbars, and never over an id the
        // frame already uses (that bar would be found in place of the frame's own).
        if (!reg.ReadObject(_T("State"), pObj, RUNTIME_CLASS(CQVTPToolBar)))
            return FALSE;
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pObj);
        // A control id has to fit the low word of a command message: 0x10000 would arrive as 0,
        // hence the upper bound. GetDlgItem sees only the frame's direct children, so the dock
        // manager is asked as well.
        if (pBar == NULL || nID <= 0 || nID > 0xFFFF || ::GetDlgItem(m_pFrame->GetSafeHwnd(), nID) != NULL ||
            (m_pDockManager != NULL && m_pDockManager->FindBarByID((UINT)nID, TRUE) != NULL))
        {
            // Deletes through pObj because pBar is NULL when the stored object was not a toolbar.
            delete pObj;
            return FALSE;
        }
        if (!pBar->CreateToolBar(m_pFrame, kToolbarStyle, (UINT)nID))
        {
            delete pBar;
            return FALSE;
        }
        pBar->SetWindowText(strName);
        pBar->SetBarStyle(pBar->GetBarStyle() | kBarFlags);
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_lstTearOffBars.AddTail(pBar);
        pBar->LoadState(strBase, n, (UINT)-1);
        if (m_pDockManager != NULL)
            m_pDockManager->DockControlBarToEdge(pBar, 0, NULL);
    }
}

// Rewrites the whole numbered set. The old keys go first, because the loader reads on until a
// number is missing: with five bars stored before and two now, keys 2 to 4 would bring back closed
// bars.
BOOL CQVTPFrameImpl::SaveTearOffBars(BOOL bOnlyThisFrame)
{
    const CString strBase = TearOffBase();
    {
        CQVTPRegistry reg(FALSE, FALSE);
        for (int n = 0; reg.DeleteKey(NumberedKey(strBase, n)); n++)
        {
        }
    }
    // Counts saved bars, not list positions. If the second of three bars is hidden, the others
    // become 0 and 1; a gap at 1 would make the loader stop there.
    int n = 0;
    for (POSITION pos = m_lstTearOffBars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_lstTearOffBars.GetNext(pos));
        if (pBar->GetSafeHwnd() == NULL || (pBar->GetStyle() & WS_VISIBLE) == 0)
            continue;
        if (bOnlyThisFrame && pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        CQVTPRegistry reg(FALSE, FALSE);
        if (reg.CreateKey(NumberedKey(strBase, n)))
        {
            CString strName;
            pBar->GetWindowText(strName);
            reg.WriteInt(_T("ID"), pBar->GetDlgCtrlID());
            reg.WriteString(_T("Name"), strName);
            reg.WriteObject(_T("State"), pBar);
        }
        pBar->SaveState(strBase, n, (UINT)-1);
        n++;
    }
    return TRUE;
}

// Only reads the layout; ApplyDockState puts it into effect later. Saving does not look at
// m_bLoadDockState, so a layout is written even when loading is switched off.
void CQVTPFrameImpl::LoadDockState(LPCTSTR lpszSection)
{
    if (m_pDockManager != NULL && m_bLoadDockState)
        m_pDockManager->LoadState(lpszSection, m_nIDDefaultResource);
}

void CQVTPFrameImpl::SaveDockState(LPCTSTR lpszSection)
{
    if (m_pDockManager != NULL)
        m_pDockManager->SaveState(lpszSection, m_nIDDefaultResource);
}

void CQVTPFrameImpl::ApplyDockState()
{
    if (m_pDockManager != NULL)
        m_pDockManager->ApplyLoadedState();
}
