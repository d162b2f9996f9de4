/*
 * Lets an arbitrary window live inside a docking pane. The pane adopts the window as a child,
 * takes over its docking settings when it is itself a bar, and stretches it over the client area
 * on WM_SIZE. The pane's title goes to a registry key of its own, and the base class then saves or
 * loads the rest of the state.
 */
#include "QVTPDockingCBWrapper.h"

#include "QVTPBarsSupport.h"
#include "QVTPRegistry.h"

IMPLEMENT_DYNCREATE(CQVTPDockingCBWrapper, CQVTPDockingControlBar)

namespace {

const TCHAR kBarName[] = _T("BarName");

} // namespace

CQVTPDockingCBWrapper::CQVTPDockingCBWrapper() : m_dwDefaultAlignment(CBRS_ALIGN_ANY), m_pWnd(NULL)
{
}

BOOL CQVTPDockingCBWrapper::SetWrappedWnd(CWnd* pWnd)
{
    // Reparenting needs both windows to exist. If either is missing, the pointer is still stored
    // below and the parent stays as it was.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && m_hWnd != NULL)
        pWnd->SetParent(this);
    m_pWnd = pWnd;
    if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pWnd))
    {
        EnableDocking(pBar->GetEnabledAlignment());
        m_bRecentVisibleState = pBar->GetRecentVisibleState();
        SetStateLoaded(pBar->IsStateLoaded());
        if (CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, pWnd))
            m_rectStored = pControlBar->GetStoredRect();
    }
    else
        EnableDocking(m_dwDefaultAlignment);
    return TRUE;
}

CString CQVTPDockingCBWrapper::GetStateKey(LPCTSTR lpszSection, int nID, int nIndex) const
{
    return BuildStateKey(lpszSection, kControlBarsSection, _T("DockingCBWrapper"), StateID(nID), nIndex);
}

BOOL CQVTPDockingCBWrapper::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    CQVTPRegistry reg(FALSE, TRUE);
    // A key that cannot be opened ends the load here, before the base class has read anything.
    if (!reg.Open(GetStateKey(lpszSection, nID, nIndex)))
        return FALSE;
    CString strName;
    if (reg.ReadString(kBarName, strName) && !strName.IsEmpty() && m_hWnd != NULL)
        SetWindowText(strName);
    return CQVTPDockingControlBar::LoadState(lpszSection, nID, nIndex);
}

BOOL CQVTPDockingCBWrapper::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    {
        // The inner block destroys reg before the base class starts its own save.
        CQVTPRegistry reg(FALSE, FALSE);
        if (reg.CreateKey(GetStateKey(lpszSection, nID, nIndex)))
        {
            CString strName;
            if (m_hWnd != NULL)
                GetWindowText(strName);
            reg.WriteString(kBarName, strName);
        }
    }
    return CQVTPDockingControlBar::SaveState(lpszSection, nID, nIndex);
}

LRESULT CQVTPDockingCBWrapper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
    // The base class has handled the size first; lParam then holds the new client width and
    // height.
    if (message == WM_SIZE && m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        m_pWnd->SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
    return lResult;
}
