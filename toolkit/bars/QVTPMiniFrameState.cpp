// The floating frame in the docking layout: its archive, taking its bar back after a load,
// and the registry of floating bars by control id.
#include "QVTPMiniFrameWnd.h"

#include "QVTPBaseControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPTabbedControlBar.h"

#include <afxframe.h>

#include <map>

CWnd* CQVTPMiniFrameWnd::LoadParent = NULL;
// A floating frame is a pop-up that clips its children and follows its owner's activation;
// anything else an archive claims (a child style, a caption of the system's) is dropped.
const DWORD CQVTPMiniFrameWnd::ArchivedStyleMask = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MFS_SYNCACTIVE;

namespace
{
std::map<UINT, HWND>& FloatingBars()
{
    static std::map<UINT, HWND> bars;
    return bars;
}
} // namespace

BOOL CQVTPMiniFrameWnd::RegisterFloatingBar(CQVTPBaseControlBar* pBar, BOOL bAdd)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    const int nID = pBar->GetDlgCtrlID();
    if (nID == -1)
    {
        // A tabbed pane without an id stands for its tabs.
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar);
        if (pTabbed == NULL)
            return FALSE;
        for (int i = 0; CWnd* pTab = pTabbed->GetTabWnd(i); i++)
        {
            CQVTPBaseControlBar* pTabBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pTab);
            if (pTabBar != NULL && pTabBar->GetSafeHwnd() != NULL && pTabBar->GetDlgCtrlID() != -1)
                RegisterFloatingBar(pTabBar, bAdd);
        }
        return TRUE;
    }
    if (bAdd)
        FloatingBars()[static_cast<UINT>(nID)] = pBar->GetSafeHwnd();
    else
    {
        auto it = FloatingBars().find(static_cast<UINT>(nID));
        if (it != FloatingBars().end() && it->second == pBar->GetSafeHwnd())
            FloatingBars().erase(it);
    }
    return TRUE;
}

CQVTPBaseControlBar* CQVTPMiniFrameWnd::LookupFloatingBar(UINT nID)
{
    auto it = FloatingBars().find(nID);
    if (it == FloatingBars().end())
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(it->second));
}

void CQVTPMiniFrameWnd::CollectFloatingBars(CObList& lstBars, CRuntimeClass* pClass, BOOL bExpandTabbed)
{
    for (const auto& entry : FloatingBars())
    {
        CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(entry.second));
        if (pBar == NULL)
            continue;
        CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar);
        if (bExpandTabbed && pTabbed != NULL)
        {
            for (int i = 0; CWnd* pTab = pTabbed->GetTabWnd(i); i++)
                if (CQVTPBaseControlBar* pTabBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pTab))
                    lstBars.AddTail(pTabBar);
        }
        else if (pClass == NULL || pBar->GetRuntimeClass() == pClass)
            lstBars.AddTail(pBar);
    }
}

BOOL CQVTPMiniFrameWnd::SaveState(LPCTSTR lpszSection, int nID)
{
    RestoreFromMaximized();
    CQVTPBaseControlBar* pBar = GetControlBar();
    return pBar != NULL ? pBar->SaveState(lpszSection, nID, -1) : TRUE;
}

BOOL CQVTPMiniFrameWnd::LoadState(LPCTSTR lpszSection, int nID)
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    return pBar != NULL ? pBar->LoadState(lpszSection, nID, -1) : TRUE;
}

void CQVTPMiniFrameWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CRect rect;
        GetWindowRect(rect);
        if (IsMaximized())
            rect = m_rectRestore;
        else if (m_bRolledUp)
            rect.bottom = rect.top + m_nHeightBeforeRollUp;
        CQVTPBaseControlBar* pBar = GetControlBar();
        ar << static_cast<DWORD>(GetStyle());
        ar << static_cast<const RECT&>(rect);
        ar << static_cast<int>(IsWindowVisible() ? 1 : 0);
        ar << static_cast<int>(pBar != NULL ? pBar->GetDlgCtrlID() : 0);
        ar << static_cast<DWORD>(m_dwCaptionButtons);
        ar << static_cast<int>(m_bPinned ? 1 : 0);
        return;
    }

    DWORD dwStyle = 0, dwFlags = 0;
    RECT rc = {};
    int nVisible = 0, nBarID = 0, nPinned = 0;
    ar >> dwStyle;
    ar >> rc;
    ar >> nVisible >> nBarID >> dwFlags >> nPinned;
    // No larger than a user can size a window, and not empty: a damaged size would make a
    // frame that takes seconds to paint, or none to see.
    const LONGLONG nWidth = static_cast<LONGLONG>(rc.right) - rc.left;
    const LONGLONG nHeight = static_cast<LONGLONG>(rc.bottom) - rc.top;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > ::GetSystemMetrics(SM_CXMAXTRACK) ||
        nHeight > ::GetSystemMetrics(SM_CYMAXTRACK))
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Only what a floating frame may be: no child or captioned window from a doctored file.
    dwStyle &= ArchivedStyleMask;
    if (!CreateEx(0, _T(""), dwStyle, rc, LoadParent))
        AfxThrowArchiveException(CArchiveException::none);
    // The loader registers the frame once it is read whole: a half-read one never is.
    if (m_pDockManager != NULL)
        m_pDockManager->RemoveMiniFrame(this);
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rectInter;
    if (!rectInter.IntersectRect(&rc, rectWork))
    {
        // Off every monitor: the system puts a placement back onto one.
        WINDOWPLACEMENT wp = {sizeof(wp)};
        GetWindowPlacement(&wp);
        SetWindowPlacement(&wp);
        CRect rectNow;
        GetWindowRect(rectNow);
        if (!rectInter.IntersectRect(rectNow, rectWork))
            SetWindowPos(NULL, rectWork.left, rectWork.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!nVisible && IsWindowVisible())
        ShowWindow(SW_HIDE);
    if (LoadParent != NULL)
        m_hDockSite = LoadParent->GetSafeHwnd();
    m_nHostedBarID = static_cast<UINT>(nBarID);
    m_dwCaptionButtons = dwFlags & CaptionFlagsMask;
    m_bPinned = nPinned != 0;
}

// A bar that sits as a tab leaves its tabbed pane for the dock site, with its own caption.
void QVTPTakeBarOutOfTabs(CQVTPBaseControlBar* pBar, CWnd* pNewParent)
{
    CQVTPBaseTabbedBar* pTabbed = pBar->GetParentTabbedBar();
    if (pTabbed == NULL)
        return;
    pBar->SetParent(pNewParent);
    // A tabbed pane left with no tab goes (out of its dock place or floating frame first), so
    // no empty pane keeps its old floating frame alive.
    pTabbed->RemoveTabOfBar(pBar);
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
        pBar->UpdateCaption(TRUE);
    pBar->ShowWindow(SW_SHOWNA);
}

void CQVTPMiniFrameWnd::RestoreDockState(CQVTPDockManager* pManager)
{
    CQVTPBaseControlBar* pBar = pManager != NULL ? pManager->FindBarByID(m_nHostedBarID, TRUE) : NULL;
    if (pBar == NULL || !pBar->CanFloat() || pBar->GetSafeHwnd() == NULL)
    {
        DestroyWindow();
        return;
    }
    QVTPTakeBarOutOfTabs(pBar, CWnd::FromHandle(m_hDockSite));
    CQVTPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pBar);
    if (pPane != NULL && pPane->IsAutoHideMode())
        pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE);
    // A docked bar leaves its dock row (or slider) by floating first; only then is it free
    // to change frames.
    if (pBar->GetParentMiniFrame() == NULL)
    {
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        pBar->FloatControlBar(rectBar, 3, FALSE);
        if (pBar->GetParentMiniFrame() == NULL)
            pBar->UndockControlBar(TRUE);
    }
    if (CQVTPMiniFrameWnd* pOld = pBar->GetParentMiniFrame())
        if (pOld != this)
            pOld->RemoveControlBar(pBar, FALSE, FALSE);
    pBar->SetParent(this);
    pBar->RecalcFrameLayout(FALSE);
    AddControlBar(pBar);
    pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    CRect rectClient;
    GetClientRect(rectClient);
    pBar->CalcSizeForLength(rectClient.Height());
    pBar->RecalcLayout();
    SizeToBar();
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RecalcLayout();
    pBar->ShowControlBar(pBar->GetRecentVisibleState(), FALSE, FALSE);
    SetCaptionButtonFlags(m_dwCaptionButtons);
}
