// The toolbar's non-client area: borders, background and gripper around the buttons.
#include "QVTPControlBarImpl.h"

#include "QVTPDockBar.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

namespace
{
BOOL IsRightToLeft(CWnd* pWnd)
{
    return (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}
} // namespace

void CQVTPControlBarImpl::CalcNcSize(RECT& rectProposed)
{
    // The insets come out of the control bar's own client shrinking; it already puts the
    // gripper at the right of a right-to-left bar, so no further shift is needed here.
    CRect rectInset(0, 0, 0, 0);
    m_pBar->ShrinkToClientArea(rectInset, m_pBar->IsHorizontal());
    rectProposed.left += rectInset.left;
    rectProposed.top += rectInset.top;
    rectProposed.right += rectInset.right;
    rectProposed.bottom += rectInset.bottom;
}

void CQVTPControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoords)
{
    rectGripper.SetRectEmpty();
    if (m_pBar->GetParentDockBar() == NULL || m_pBar->GetSafeHwnd() == NULL)
        return;
    CRect rectWindow;
    m_pBar->GetWindowRect(&rectWindow);
    CRect rectClient;
    m_pBar->GetClientRect(&rectClient);
    m_pBar->ClientToScreen(&rectClient);
    rectClient.NormalizeRect(); // a mirrored window maps its left edge to the right

    rectGripper = rectWindow;
    if (!m_pBar->IsHorizontal())
        rectGripper.bottom = rectClient.top;
    else if (IsRightToLeft(m_pBar))
        rectGripper.left = rectClient.right - 1;
    else
        rectGripper.right = rectClient.left;

    if (bClientCoords)
    {
        m_pBar->ScreenToClient(&rectGripper);
        rectGripper.NormalizeRect();
    }
    else
        rectGripper.OffsetRect(-rectGripper.left, -rectGripper.top);
}

void CQVTPControlBarImpl::DrawTransparentBackground(CDC* pDC)
{
    qvtpGlobalData.PaintParentBackground(m_pBar, pDC);
}

void CQVTPControlBarImpl::DrawNcArea(HRGN hRgnUpdate)
{
    CWindowDC dc(m_pBar);
    CRect rectWindow;
    m_pBar->GetWindowRect(&rectWindow);
    const CPoint ptWindow = rectWindow.TopLeft();
    CRect rectClient;
    m_pBar->GetClientRect(&rectClient);
    m_pBar->ClientToScreen(&rectClient);
    rectClient.NormalizeRect();
    const BOOL bRTL = IsRightToLeft(m_pBar);
    // Window-relative; the window DC of a mirrored window counts from its right edge.
    if (bRTL)
        rectClient = CRect(rectWindow.right - rectClient.right, rectClient.top - ptWindow.y,
                           rectWindow.right - rectClient.left, rectClient.bottom - ptWindow.y);
    else
        rectClient.OffsetRect(-ptWindow.x, -ptWindow.y);
    rectWindow.OffsetRect(-ptWindow.x, -ptWindow.y);
    dc.ExcludeClipRect(rectClient);

    if (hRgnUpdate != NULL && hRgnUpdate != (HRGN)1)
    {
        // The message's region is the system's: work on a copy, in window coordinates.
        CRgn rgn;
        if (bRTL)
        {
            CRect rectBox;
            ::GetRgnBox(hRgnUpdate, &rectBox);
            rgn.CreateRectRgn(rectWindow.right - (rectBox.right - ptWindow.x), rectBox.top - ptWindow.y,
                              rectWindow.right - (rectBox.left - ptWindow.x), rectBox.bottom - ptWindow.y);
        }
        else
        {
            rgn.CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(rgn, hRgnUpdate, NULL, RGN_COPY);
            rgn.OffsetRgn(-ptWindow.x, -ptWindow.y);
        }
        dc.SelectClipRgn(&rgn, RGN_AND);
    }

    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (m_pBar->m_nMarginExtra != 0)
        DrawTransparentBackground(&dc);
    else
    {
        pTheme->OnDrawBarBorder(&dc, m_pBar, rectWindow);
        dc.IntersectClipRect(rectWindow);
        pTheme->OnFillBarBackground(&dc, m_pBar, rectWindow, rectWindow, TRUE);
    }

    const DWORD dwStyle = m_pBar->GetBarStyle();
    if ((dwStyle & CQVTPControlBar::StyleGripper) != 0 && (dwStyle & CQVTPControlBar::StyleFloating) == 0)
    {
        CRect rectGripper;
        GetGripperRect(rectGripper, FALSE);
        if (!rectGripper.IsRectEmpty())
            pTheme->OnDrawBarGripper(&dc, rectGripper, m_pBar->IsHorizontal(), m_pBar);
    }
    dc.SelectClipRgn(NULL);
}
