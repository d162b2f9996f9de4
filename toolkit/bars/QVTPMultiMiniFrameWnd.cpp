#include "QVTPMiniFrameWnd.h"

#include "QVTPBarContainer.h"
#include "QVTPControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegisteredMessages.h"

#include <afxapp.h>

IMPLEMENT_SERIAL(CQVTPMultiMiniFrameWnd, CQVTPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

BOOL IsShown(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

const UINT kFrameChanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

} // namespace

CQVTPMultiMiniFrameWnd::CQVTPMultiMiniFrameWnd()
{
    m_bHostsToolbar = FALSE;
}

// ---- queries ---------------------------------------------------------------------------------

int CQVTPMultiMiniFrameWnd::GetControlBarCount() const
{
    return static_cast<int>(m_barContainerManager.GetBars().GetCount());
}

int CQVTPMultiMiniFrameWnd::GetVisibleBarCount() const
{
    return m_barContainerManager.GetVisibleBarCount();
}

CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::GetSingleVisibleBar() const
{
    return m_barContainerManager.GetFirstVisibleBar();
}

BOOL CQVTPMultiMiniFrameWnd::IsDockablePaneInside() const
{
    return m_barContainerManager.AllDockablePanes();
}

void CQVTPMultiMiniFrameWnd::GetTitleText(CString& strTitle) const
{
    strTitle.Empty();
    if (GetVisibleBarCount() == 1)
    {
        if (CQVTPBaseControlBar* pBar = GetSingleVisibleBar())
            pBar->GetWindowText(strTitle);
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pszAppName != NULL)
        strTitle = pApp->m_pszAppName;
}

CQVTPBaseControlBar* CQVTPMultiMiniFrameWnd::BarFromPoint(CPoint pt, int nSensitivity, BOOL bVisibleOnly)
{
    if (bVisibleOnly && !IsShown(this))
        return NULL;
    BOOL bTabArea = FALSE, bCaption = FALSE;
    return m_barContainerManager.BarFromPoint(pt, nSensitivity, TRUE, bTabArea, bCaption);
}

// ---- panes -----------------------------------------------------------------------------------

void CQVTPMultiMiniFrameWnd::AddControlBar(CQVTPBaseControlBar* pBar)
{
    if (pBar == NULL)
        return;
    if (m_barContainerManager.IsEmpty())
    {
        if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
            m_barContainerManager.AddControlBar(pBar);
        CQVTPMiniFrameWnd::AddControlBar(pBar);
        // A multi-pane frame keeps the pane border, whatever bar came first.
        m_bHostsToolbar = FALSE;
    }
    SetRollUpTimer();
}

void CQVTPMultiMiniFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL /*bHideWhenEmpty*/)
{
    if (pBar == NULL)
        return;
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
    {
        m_barContainerManager.RemoveControlBar(pBar);
        if (m_barContainerManager.IsEmpty())
        {
            // The base lets go of the hosted bar and checks the frame later.
            CQVTPMiniFrameWnd::RemoveControlBar(pBar, FALSE, FALSE);
        }
        else
        {
            RegisterFloatingBar(pBar, FALSE);
            CQVTPBaseControlBar* pFirst = m_barContainerManager.GetFirstBar();
            if (m_hEmbeddedBar == pBar->GetSafeHwnd() || !::IsWindow(m_hEmbeddedBar))
                m_hEmbeddedBar = pFirst != NULL ? pFirst->GetSafeHwnd() : NULL;
        }
    }
    if (m_hWnd == NULL)
        return;
    if (bDestroy && m_barContainerManager.IsEmpty())
    {
        PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
        KillRollUpTimer();
        return;
    }
    pBar->UpdateCaption(TRUE);
    RecalcLayout();
    SendMessage(WM_NCPAINT);
    KillRollUpTimer();
}

void CQVTPMultiMiniFrameWnd::ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew)
{
    m_barContainerManager.ReplaceControlBar(pOld, pNew);
    if (pOld != NULL && pOld->GetSafeHwnd() == m_hEmbeddedBar && pNew != NULL)
        m_hEmbeddedBar = pNew->GetSafeHwnd();
    SetRollUpTimer();
}

int CQVTPMultiMiniFrameWnd::DockAtCursor(CQVTPDockingControlBar* pPane)
{
    if (pPane == NULL || m_hWnd == NULL)
        return 1;
    CQVTPGlobalUtils utils;
    CQVTPBaseControlBar* pTarget = NULL;
    DWORD dwAlignment = 0;
    BOOL bCaption = FALSE, bTabArea = FALSE;
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    if (!utils.CanBeDockedAtPoint(&m_barContainerManager, pt, pTarget, dwAlignment, bCaption, bTabArea) ||
        pTarget == NULL ||
        dwAlignment == 0)
        return 1;
    pPane->UndockControlBar(FALSE);
    pPane->SetParent(this);
    const BOOL bInserted = m_barContainerManager.InsertControlBar(pPane, pTarget, dwAlignment);
    if (bInserted)
    {
        RegisterFloatingBar(pPane, TRUE);
        RefreshLayout();
        RecalcLayout();
        SendMessage(WM_NCPAINT);
    }
    SetRollUpTimer();
    if (bInserted && pPane->AllowsFloatToggle())
        pPane->SetFocus();
    RecalcLayout();
    return bInserted ? 0 : 1;
}

void CQVTPMultiMiniFrameWnd::OnShowControlBar(CQVTPBaseControlBar* /*pBar*/, BOOL bShow)
{
    m_barContainerManager.CheckVisibility();
    if (m_hWnd == NULL)
        return;
    if (bShow)
    {
        ShowWindow(SW_SHOWNOACTIVATE);
        SetRollUpTimer();
    }
    else if (GetVisibleBarCount() == 0)
    {
        ShowWindow(SW_HIDE);
        KillRollUpTimer();
    }
    RefreshLayout();
    RecalcLayout();
    SetWindowPos(NULL, 0, 0, 0, 0, kFrameChanged);
}

void CQVTPMultiMiniFrameWnd::RefreshLayout()
{
    if (!IsShown(this))
        return;
    if (GetVisibleBarCount() == 1)
    {
        if (CQVTPBaseControlBar* pBar = GetSingleVisibleBar())
            pBar->UpdateCaption(FALSE);
    }
    else
        m_barContainerManager.UpdateCaptions(TRUE);
    CString strTitle;
    GetTitleText(strTitle);
    SetWindowText(strTitle);
}

void CQVTPMultiMiniFrameWnd::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.LayOutInRect(rectClient, hdwp);
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}

void CQVTPMultiMiniFrameWnd::HideFrame()
{
    if (!CanClose())
        return;
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

void CQVTPMultiMiniFrameWnd::SetRollUpTimer()
{
    if (m_hWnd == NULL || m_nRollTimer != 0)
        return;
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPBaseControlBar* pBar =
            static_cast<const CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if ((pBar->GetControlBarStyle() & BarRollUp) != 0)
        {
            m_nRollTimer = SetTimer(RollUpTimerId, RollUpPeriod, NULL);
            SetCaptionButtonFlags(m_dwCaptionButtons | CaptionPin);
            return;
        }
    }
}

void CQVTPMultiMiniFrameWnd::KillRollUpTimer()
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
    {
        const CQVTPBaseControlBar* pBar =
            static_cast<const CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos));
        if ((pBar->GetControlBarStyle() & BarRollUp) != 0)
            return;
    }
    if (m_nRollTimer != 0)
    {
        if (m_hWnd != NULL)
            KillTimer(m_nRollTimer);
        m_nRollTimer = 0;
        SetCaptionButtonFlags(m_dwCaptionButtons & ~static_cast<DWORD>(CaptionPin));
    }
}

BOOL CQVTPMultiMiniFrameWnd::SaveState(LPCTSTR lpszSection, UINT /*nID*/)
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos))->SaveState(lpszSection, -1, -1);
    return TRUE;
}

BOOL CQVTPMultiMiniFrameWnd::LoadState(LPCTSTR lpszSection, UINT /*nID*/)
{
    for (POSITION pos = m_barContainerManager.GetBars().GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPBaseControlBar*>(m_barContainerManager.GetBars().GetNext(pos))->LoadState(lpszSection, -1, -1);
    return TRUE;
}

void CQVTPMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    CQVTPMiniFrameWnd::Serialize(ar);
    m_barContainerManager.Serialize(ar);
}

// ---- messages --------------------------------------------------------------------------------

void CQVTPMultiMiniFrameWnd::OnCheckEmpty()
{
    CQVTPBarContainer* pRoot = m_barContainerManager.GetRoot();
    if (pRoot != NULL)
        pRoot->ReleaseEmptyNodes();
    const int nPanes = GetControlBarCount();
    const BOOL bRootHoldsNothing = pRoot == NULL || (pRoot->GetRefCount() == 0 && pRoot->GetLeftBar() == NULL &&
                                                     pRoot->GetRightBar() == NULL);
    if (nPanes == 0 || (nPanes == 1 && bRootHoldsNothing && pRoot != NULL && pRoot->IsEmpty()))
    {
        SendMessage(WM_CANCELMODE);
        DestroyWindow();
        return;
    }
    if (GetVisibleBarCount() == 0)
    {
        ShowWindow(SW_HIDE);
        SendMessage(WM_CANCELMODE);
    }
}

LRESULT CQVTPMultiMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QVTPMSG_CHECKEMPTYMINIFRAME && message != 0)
    {
        OnCheckEmpty();
        return 0;
    }
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            m_barContainerManager.Create(this, NULL);
        return lResult;
    }
    case WM_SIZE:
    {
        const LRESULT lResult = CWnd::DefWindowProc(message, wParam, lParam);
        RecalcLayout();
        LayoutCaptionButtons();
        SendMessage(WM_NCPAINT);
        return lResult;
    }
    case WM_SIZING:
        return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_GETMINMAXINFO:
    {
        CSize sizeMin;
        m_barContainerManager.GetMinSize(sizeMin);
        CalcMinTrackSize(sizeMin, reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    }
    case WM_SETFOCUS:
    {
        CWnd* pFocus = NULL;
        CQVTPDockingControlBar* pLast =
            DYNAMIC_DOWNCAST(CQVTPDockingControlBar, CWnd::FromHandlePermanent(m_hLastFocusedPane));
        BOOL bLeft = FALSE;
        CQVTPBaseControlBar* pSingle = GetSingleVisibleBar();
        if (pLast != NULL && pLast->GetSafeHwnd() != NULL &&
            m_barContainerManager.FindContainerOfBar(pLast, bLeft) != NULL)
            pFocus = pLast;
        else if (m_hLastFocusedPane != NULL)
            pFocus = pSingle;
        else if (pSingle != NULL && pSingle->AllowsFloatToggle())
            pFocus = pSingle;
        if (pFocus != NULL && pFocus->GetSafeHwnd() != NULL)
            pFocus->SetFocus();
        if (CWnd* pParent = GetParent())
            pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return CQVTPMiniFrameWnd::WindowProc(message, wParam, lParam);
}
