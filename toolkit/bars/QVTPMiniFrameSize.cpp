// The floating frame's size: maximizing, rolling up to the caption, the minimum track size
// and fitting the window around its bar.
#include "QVTPMiniFrameWnd.h"

#include "QVTPBaseControlBar.h"
#include "QVTPCaptionButton.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBar.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// There is no separate flag for the maximized state: a caption button with hit code 27 means
// maximized. Code that changes that hit code or drops the button changes the state with it.
BOOL CQVTPMiniFrameWnd::IsMaximized() const
{
    return FindCaptionButton(27) != NULL;
}

void CQVTPMiniFrameWnd::Maximize()
{
    // A second pass would overwrite m_rectRestore with the maximized rectangle and lose the size
    // to go back to.
    if (m_hWnd == NULL || IsMaximized())
        return;
    GetWindowRect(m_rectRestore);
    CRect rectWork;
    // The window's top-left corner picks the monitor, the nearest one if the corner lies off them
    // all. If the query fails, the primary monitor's work area serves.
    MONITORINFO mi = {sizeof(mi)};
    if (::GetMonitorInfo(::MonitorFromPoint(m_rectRestore.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Button 26 turns into 27 in place. Without one to turn, a 27 is added, since IsMaximized()
    // would otherwise stay FALSE.
    if (CQVTPCaptionButton* pMaximize = FindCaptionButton(26))
        pMaximize->m_nHit = 27;
    else
        AddCaptionButton(27);
    SetWindowPos(&CWnd::wndTop, rectWork.left, rectWork.top, rectWork.Width(), rectWork.Height(),
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CQVTPMiniFrameWnd::RestoreFromMaximized()
{
    // An empty m_rectRestore means there is nothing to go back to, so callers such as SaveState()
    // need not check the state first.
    if (m_rectRestore.IsRectEmpty())
        return;
    if (CQVTPCaptionButton* pRestore = FindCaptionButton(27))
        pRestore->m_nHit = 26;
    // The copy is needed because the member is emptied before the move; a nested call during the
    // resize then returns at the check above.
    const CRect rect = m_rectRestore;
    m_rectRestore.SetRectEmpty();
    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Starts the roll-up timer for a bar with the BarRollUp style and shows the pin button along with
// it. A nonzero m_nRollTimer means the timer is running, so repeated calls start no second one.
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

// Does nothing while the hosted bar still has BarRollUp; it takes effect once the bar is gone or
// has lost that style.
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
    // The rectangle test alone would also accept a point where another window covers the frame.
    // WindowFromPoint returns a child window if one is there, so a cursor over the bar does not
    // count here.
    return rectWnd.PtInRect(pt) && ::WindowFromPoint(pt) == m_hWnd;
}

BOOL CQVTPMiniFrameWnd::IsReadyToRollUp() const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // Here the rectangle alone decides, so a cursor over the hosted bar keeps the frame open, as
    // does the pin.
    return !rectWnd.PtInRect(CQVTPInputSource::Get().GetCursorPos()) && !m_bPinned;
}

// Toggles between full height and caption height according to the cursor. A window 200 high with a
// client area of 170 rolls up to 30, and returns to 200 when the cursor is over what is left.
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
        // The height must be taken before the shrink: unrolling uses it, and Serialize() stores it
        // in place of the rolled-up height.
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
    // The width must hold the wider of the bar and the caption buttons. With a bar of 100, buttons
    // of 60 and borders of 4 each side the result is 108, unless m_nMinWidth is larger.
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
    // Window size minus client size is the non-client part, added to the bar's size. A bar 300
    // wide in a window of 208 with a client width of 200 gives 308.
    SetWindowPos(NULL, 0, 0, sizeBar.cx + rectWnd.Width() - rectClient.Width(),
                 sizeBar.cy + rectWnd.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adjusts the drag rectangle in place so that a toolbar's frame moves from one wrapped layout to
// the next. For other bars, except the tabbed toolbar, pRect stays as proposed.
void CQVTPMiniFrameWnd::OnSizing(UINT nEdge, RECT* pRect)
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || m_hWnd == NULL)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The lookup by name gives NULL if the class is not registered. A frame with a tabbed toolbar
    // keeps its present rectangle.
    CRuntimeClass* pTabbedToolbar = CRuntimeClass::FromName("CQVTPTabbedToolbar");
    if (pTabbedToolbar != NULL && pBar->IsKindOf(pTabbedToolbar))
    {
        *pRect = rectWnd;
        return;
    }
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar);
    if (pToolBar == NULL)
        return;

    const BOOL bWidth = nEdge == WMSZ_LEFT || nEdge == WMSZ_RIGHT;
    const int nProposed = bWidth ? pRect->right - pRect->left : pRect->bottom - pRect->top;
    if (nProposed == (bWidth ? rectWnd.Width() : rectWnd.Height()))
        return;
    CRect rectBorder;
    GetBorderSize(rectBorder);
    // Takes the frame's own parts off the proposed length: a width of 208 with borders of 4 leaves
    // 200. A height loses the caption too.
    const int nInner = bWidth ? nProposed - rectBorder.left - rectBorder.right
                              : nProposed - m_nCaptionHeight - rectBorder.top - rectBorder.bottom;
    // The toolbar's present layout fills the client area.
    CRect rectContent;
    pToolBar->GetWindowRect(rectContent);
    const CSize sizeContent = rectContent.Size();
    const CSize sizeLayout = pToolBar->CalcLayoutSize(
        nInner, CQVTPToolBar::LayoutHorz | (bWidth ? 0 : CQVTPToolBar::LayoutLengthIsHeight));

    // An unchanged layout puts the dragged edge back where the window has it; otherwise the edge
    // moves by the change in content size. With the right edge at 508 and content going from 300
    // to 260 wide, it lands at 468, and the opposite edge stays put.
    if (bWidth)
    {
        if (sizeLayout.cx == sizeContent.cx)
        {
            if (nEdge == WMSZ_RIGHT)
                pRect->right = rectWnd.right;
            else
                pRect->left = rectWnd.left;
            if (sizeLayout.cy == sizeContent.cy && pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar)))
                *pRect = rectWnd;
        }
        else if (nEdge == WMSZ_RIGHT)
            pRect->right = rectWnd.right + sizeLayout.cx - sizeContent.cx;
        else
            pRect->left = rectWnd.left - (sizeLayout.cx - sizeContent.cx);
    }
    else if (sizeLayout.cy == sizeContent.cy)
    {
        if (nEdge == WMSZ_BOTTOM)
            pRect->bottom = rectWnd.bottom;
        else
            pRect->top = rectWnd.top;
    }
    else if (nEdge == WMSZ_BOTTOM)
        pRect->bottom = rectWnd.bottom + sizeLayout.cy - sizeContent.cy;
    else
        pRect->top = rectWnd.top - (sizeLayout.cy - sizeContent.cy);

    pToolBar->AdjustLayout();
    // Stays TRUE if the query fails, and the window is then not resized here.
    BOOL bFullDrag = TRUE;
    ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    // Without full-window dragging the wrapped layout shows at once.
    if (!bFullDrag)
        SetWindowPos(NULL, pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// FALSE also comes back when a shadow already exists, so it does not by itself mean that the frame
// has none.
BOOL CQVTPMiniFrameWnd::CreateShadow(BOOL bReposition)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    if (pTheme == NULL || !pTheme->IsOwnerDrawCaption() || m_pShadow != NULL || qvtpGlobalData.IsNT4 ||
        m_hWnd == NULL)
        return FALSE;
    m_pShadow = new CQVTPShadowManager(this, FALSE);
    const BOOL bMade = m_bHostsToolbar ? m_pShadow->Create(CSize(4, 4), -1, 75, 0.0, 0.0)
                                       : m_pShadow->Create(CSize(6, 6), -1, static_cast<UINT>(-1), 0.0, 0.65);
    if (!bMade)
    {
        // The pointer must be cleared too: a stale one would block later attempts and be used by
        // UpdateShadow().
        delete m_pShadow;
        m_pShadow = NULL;
        return FALSE;
    }
    UpdateShadow();
    if (bReposition)
        m_pShadow->Reposition();
    return TRUE;
}

void CQVTPMiniFrameWnd::UpdateShadow()
{
    // An inactive frame, or one that hosts a toolbar, gets the grey; an active frame with another
    // bar passes -1 instead.
    if (m_pShadow != NULL)
        m_pShadow->UpdateShadows(!m_bActive || m_bHostsToolbar ? RGB(192, 192, 192) : static_cast<COLORREF>(-1));
}
