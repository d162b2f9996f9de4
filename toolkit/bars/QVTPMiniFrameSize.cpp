// The floating frame's size: maximizing, rolling up to the caption, the minimum track size
// and fitting the window around its bar.
#include "QVTPMiniFrameWnd.h"

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPDockManager.h"

#include <algorithm>

BOOL CQVTPMiniFrameWnd::IsMaximized() const
{
    return FindCaptionButton(27) != NULL;
}

void CQVTPMiniFrameWnd::Maximize()
{
    if (m_hWnd == NULL || IsMaximized())
        return;
    GetWindowRect(m_rectRestore);
    CRect rectWork;
    MONITORINFO mi = {sizeof(mi)};
    if (::GetMonitorInfo(::MonitorFromPoint(m_rectRestore.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    if (CQVTPCaptionButton* pMaximize = FindCaptionButton(26))
        pMaximize->m_nHit = 27;
    else
        AddCaptionButton(27);
    SetWindowPos(&CWnd::wndTop, rectWork.left, rectWork.top, rectWork.Width(), rectWork.Height(),
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQVTPMiniFrameWnd::RestoreFromMaximized()
{
    if (m_rectRestore.IsRectEmpty())
        return;
    if (CQVTPCaptionButton* pRestore = FindCaptionButton(27))
        pRestore->m_nHit = 26;
    const CRect rect = m_rectRestore;
    m_rectRestore.SetRectEmpty();
    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQVTPMiniFrameWnd::SetRollUpTimer()
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || (pBar->GetControlBarStyle() & BarRollUp) == 0 || m_hWnd == NULL)
        return;
    if (m_nRollTimer == 0)
    {
        m_nRollTimer = SetTimer(RollUpTimerId, RollUpPeriod, NULL);
        SetCaptionButtonFlags(m_dwCaptionButtons | CaptionPin);
    }
}

void CQVTPMiniFrameWnd::KillRollUpTimer()
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar != NULL && (pBar->GetControlBarStyle() & BarRollUp) != 0)
        return;
    if (m_nRollTimer != 0)
    {
        if (m_hWnd != NULL)
            KillTimer(m_nRollTimer);
        m_nRollTimer = 0;
        SetCaptionButtonFlags(m_dwCaptionButtons & ~static_cast<DWORD>(CaptionPin));
    }
}

BOOL CQVTPMiniFrameWnd::IsCursorOverFrame() const
{
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    return rectWnd.PtInRect(pt) && ::WindowFromPoint(pt) == m_hWnd;
}

BOOL CQVTPMiniFrameWnd::IsReadyToRollUp() const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    return !rectWnd.PtInRect(CQVTPInputSource::Get().GetCursorPos()) && !m_bPinned;
}

void CQVTPMiniFrameWnd::UpdateRollState()
{
    if (CQVTPDockManager::LayoutSuspended || m_hWnd == NULL)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (m_bRolledUp)
    {
        if (IsCursorOverFrame())
        {
            m_bRolledUp = FALSE;
            SetWindowPos(NULL, 0, 0, rectWnd.Width(), m_nHeightBeforeRollUp,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    else if (IsReadyToRollUp())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_nHeightBeforeRollUp = rectWnd.Height();
        m_bRolledUp = TRUE;
        SetWindowPos(NULL, 0, 0, rectWnd.Width(), rectWnd.Height() - rectClient.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQVTPMiniFrameWnd::CalcMinTrackSize(CSize sizeBarMin, MINMAXINFO* pInfo) const
{
    CRect rectBorder;
    GetBorderSize(rectBorder);
    pInfo->ptMinTrackSize.x =
        std::max<LONG>(m_nMinWidth, std::max<LONG>(sizeBarMin.cx, GetCaptionButtonsWidth()) + rectBorder.left +
                                        rectBorder.right);
    pInfo->ptMinTrackSize.y =
        std::max<LONG>(m_nMinHeight, m_nCaptionHeight + sizeBarMin.cy + rectBorder.top + rectBorder.bottom);
}

void CQVTPMiniFrameWnd::SizeToBar()
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || m_hWnd == NULL)
        return;
    CRect rectNow;
    GetClientRect(rectNow);
    const CSize sizeBar = pBar->CalcBarSize(rectNow.Size(), FALSE, TRUE);
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    SetWindowPos(NULL, 0, 0, sizeBar.cx + rectWnd.Width() - rectClient.Width(),
                 sizeBar.cy + rectWnd.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
