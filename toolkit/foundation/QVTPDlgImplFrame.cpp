// The owner-drawn caption and frame of themed dialogs: caption buttons from the system
// menu, hit testing, non-client size and painting through the theme, the window region
// and the drop shadow.
#include "QVTPDlgImpl.h"

#include "QVTPCaptionButton.h"
#include "QVTPControlsLayout.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPVisualManager.h"

#include <afxdlgs.h>

namespace
{
// RDW_FRAME has an effect only together with RDW_INVALIDATE, and RDW_UPDATENOW makes the repaint
// finish before the call returns. RDW_NOCHILDREN keeps the controls from repainting whenever only
// the frame changed.
const UINT kRedrawFrame = RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_NOCHILDREN; // 0x541

// The shadow windows need layered windows; NT 4 has none.
BOOL ShadowWindowsOn()
{
    return !qvtpGlobalData.IsNT4;
}

// Reaches just the direct children that have a permanent MFC object in this thread. Plain system
// controls without a wrapper are passed over.
void SendToDirectChildren(HWND hOwner, UINT message)
{
    for (HWND hChild = ::GetWindow(hOwner, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (CWnd::FromHandlePermanent(hChild) != NULL)
            ::SendMessage(hChild, message, 0, 0);
}
} // namespace

// The gate for most methods here. A dialog with a menu bar keeps the system frame. Before the
// window exists the menu test counts as passed, so the answer then rests on the two flags and the
// theme.
BOOL CQVTPDlgImpl::IsOwnerDrawCaptionActive() const
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    return (hOwner == NULL || ::GetMenu(hOwner) == NULL) && m_bVisualManagerStyle && m_bVisualManagerNCArea &&
           CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea();
}

int CQVTPDlgImpl::GetCaptionHeight() const
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return 0;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and one of them is enough here. That
    // matters because ReapplyTheme takes WS_BORDER away: the remaining WS_DLGFRAME, or
    // m_bHasCaption, still yields a height.
    if ((m_Dlg.GetStyle() & WS_CAPTION) == 0 && !m_bHasCaption)
        return 0;
    return ::GetSystemMetrics((m_Dlg.GetExStyle() & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

void CQVTPDlgImpl::SetWindowRegionFor(int cx, int cy)
{
    // Setting a region makes the system send window position messages. While the flag is up
    // OnWindowPosChanged returns at once, which stops it from calling back into this method.
    m_bWindowPosChanging = TRUE;
    m_bHasWindowRegion = CQVTPVisualManager::GetInstance()->OnSetWindowRegion(&m_Dlg, cx, cy);
    m_bWindowPosChanging = FALSE;
}

// Run when the theme changes. It moves the dialog between the themed and the system frame in
// whichever direction IsOwnerDrawCaptionActive now demands, then passes the change on to the
// children. A child dialog has no frame of its own to switch, so for it only the last step runs.
void CQVTPDlgImpl::ReapplyTheme()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    if ((m_Dlg.GetStyle() & WS_CHILD) == 0)
    {
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        if (m_bVisualManagerNCArea)
            qvtpGlobalData.SetNcRendering(hOwner, pTheme->IsDwmCaptionEnabled());

        if (pTheme->IsOwnerDrawCaption() && m_bVisualManagerNCArea && IsOwnerDrawCaptionActive())
        {
            if (ShadowWindowsOn())
            {
                if (m_pShadow == NULL)
                {
                    // A dialog with a layout counts as resizable even without WS_THICKFRAME.
                    const BOOL bResizable = (m_Dlg.GetStyle() & WS_THICKFRAME) != 0 || m_pLayout != NULL;
                    m_pShadow = new CQVTPShadowManager(&m_Dlg, bResizable);
                    m_pShadow->Create(CSize(6, 6), -1, (UINT)-1, 0.0, 0.0);
                }
                else
                    m_pShadow->UpdateShadows((COLORREF)-1);
            }
            else
                qvtpGlobalUtils.SetDropShadow(hOwner, TRUE);
        }
        else
        {
            if (!ShadowWindowsOn())
                qvtpGlobalUtils.SetDropShadow(hOwner, FALSE);
            delete m_pShadow;
            // The pointer must be cleared, since UpdateShadowVisibility tests it and a later
            // switch back to a themed caption creates a new shadow only when it is NULL.
            m_pShadow = NULL;
        }

        // Bounds and maximized state are read before the style changes below, which may alter the
        // frame.
        CRect rectWindow;
        ::GetWindowRect(hOwner, &rectWindow);
        const BOOL bMaximized = ::IsZoomed(hOwner);
        BOOL bBorderChanged = FALSE;
        if (IsOwnerDrawCaptionActive())
        {
            // Without WS_BORDER the style no longer holds the full WS_CAPTION, so the system stops
            // reserving and drawing its own caption. m_bHasBorder limits this to dialogs that own
            // a border, and the other branch uses the same flag to put it back.
            if ((m_Dlg.GetStyle() & WS_BORDER) && m_bHasBorder)
            {
                // ModifyStyle with SWP_FRAMECHANGED sends a position change that
                // OnWindowPosChanged would otherwise answer with a region of its own. The region
                // is set once, after the style is final.
                m_bWindowPosChanging = TRUE;
                m_Dlg.ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
                m_bWindowPosChanging = FALSE;
                bBorderChanged = TRUE;
            }
            SetWindowRegionFor(rectWindow.Width(), rectWindow.Height());
            // A maximized window keeps its old bounds after a style change. Leaving the state and
            // maximizing again makes the system ask OnGetMinMaxInfo, which supplies the work area
            // now that WS_BORDER is gone.
            if (bMaximized && bBorderChanged)
            {
                ::ShowWindow(hOwner, pTheme->IsOwnerDrawCaption() ? SW_RESTORE : SW_MINIMIZE);
                ::ShowWindow(hOwner, SW_MAXIMIZE);
            }
        }
        else
        {
            if ((m_Dlg.GetStyle() & WS_BORDER) == 0 && m_bHasBorder)
            {
                m_bWindowPosChanging = TRUE;
                m_Dlg.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
                m_bWindowPosChanging = FALSE;
                bBorderChanged = TRUE;
            }
            // A NULL region gives the window its full rectangle back, so the shape set by the
            // former theme does not clip the system frame.
            if (m_bHasWindowRegion)
            {
                m_bHasWindowRegion = FALSE;
                ::SetWindowRgn(hOwner, NULL, TRUE);
            }
            if (bMaximized && bBorderChanged)
            {
                // CalcWindowRect grows the rectangle by the frame. Top then moves down by the
                // caption height and the height shrinks by as much, so the bottom stays put: top
                // -8 and height 1000 with a caption of 23 become 15 and 977, and the bottom is 992
                // both times.
                m_Dlg.CalcWindowRect(rectWindow);
                const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
                ::SetWindowPos(hOwner, NULL, rectWindow.left, rectWindow.top + cyCaption, rectWindow.Width(),
                               rectWindow.Height() - cyCaption, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            else
            {
                // The system recomputes the frame only when the size changes.
                ::SetWindowPos(hOwner, NULL, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1,
                               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
                ::SetWindowPos(hOwner, NULL, 0, 0, rectWindow.Width(), rectWindow.Height(),
                               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            }
        }
        // The buttons must exist before their enabled state can be set. Both calls return at once
        // under the system frame.
        RebuildCaptionButtons();
        UpdateCaptionButtonStates();
    }
    SendToDirectChildren(hOwner, QVTM_CHANGEVISUALMANAGER);
}

// Gives the caption in window coordinates, with the window's top left corner as origin, the same
// system the button rectangles use. Without a window or a caption the result is empty, and an
// empty rectangle contains no point.
CRect CQVTPDlgImpl::GetCaptionRect() const
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    const int cyCaption = GetCaptionHeight();
    if (hOwner == NULL || cyCaption == 0)
        return CRect();
    CSize border;
    qvtpGlobalUtils.GetWindowBorderSize(border, hOwner);
    CRect rect;
    ::GetWindowRect(hOwner, &rect);
    rect.OffsetRect(-rect.TopLeft());
    const BOOL bMinimized = ::IsIconic(hOwner);
    // Only a normal window is inset by its border. Width 400, border 4 by 4 and caption 23 give
    // left 4, top 4, right 396, bottom 27.
    if (!bMinimized && !::IsZoomed(hOwner))
    {
        rect.left += border.cx;
        rect.right -= border.cx;
        rect.top += border.cy;
    }
    rect.bottom = rect.top + cyCaption;
    // The bottom is already fixed, so moving the top makes the strip lower instead of shifting it:
    // with a frame of 3 and a caption of 23 it runs from 3 to 23.
    if (bMinimized)
    {
        rect.right -= ::GetSystemMetrics(SM_CXDLGFRAME);
        rect.top += ::GetSystemMetrics(SM_CYDLGFRAME);
    }
    return rect;
}

// Hit code 0 stands for "no button" in m_nHotSysButton and m_nHitSysButton, so callers may pass
// either one unchecked and get NULL. The cast is not checked either: the list must hold nothing
// but caption buttons.
CQVTPCaptionButton* CQVTPDlgImpl::FindCaptionButton(UINT nHit) const
{
    if (nHit == 0)
        return NULL;
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetHit() == nHit)
            return pButton;
    }
    return NULL;
}

void CQVTPDlgImpl::RebuildCaptionButtons()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL || !IsOwnerDrawCaptionActive())
        return;
    const DWORD dwStyle = m_Dlg.GetStyle();
    // Buttons are created only into an empty list. A later change of the maximize or minimize
    // style has no effect on them until the list has been emptied; a call with buttons present
    // just lays them out again.
    if (m_lstCaptionSysButtons.IsEmpty() && (dwStyle & WS_SYSMENU) && ::GetSystemMenu(hOwner, FALSE) != NULL)
    {
        // The order matters: the layout below runs from right to left, so the first button added,
        // Close, ends up at the far right.
        m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(QVTP_HTCLOSE));
        if (dwStyle & WS_MAXIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(QVTP_HTMAXBUTTON));
        if (dwStyle & WS_MINIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(QVTP_HTMINBUTTON));
        if ((dwStyle & DS_CONTEXTHELP) && !m_Dlg.IsKindOf(RUNTIME_CLASS(CPropertySheet)))
            m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(QVTP_HTHELP));
    }

    const CRect rectCaption = GetCaptionRect();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The theme may place the buttons itself. The default layout runs only when it returns FALSE.
    if (!pTheme->OnUpdateNcButtons(&m_Dlg, m_lstCaptionSysButtons, rectCaption))
    {
        const int cyCaption = GetCaptionHeight();
        CSize size;
        pTheme->GetNcBtnSize(size, FALSE);
        // Leaves at least one pixel above and below. With a caption of 23, a button of 25 is cut
        // to 21 and starts 1 pixel down, while one of 15 keeps its height and starts 4 down.
        size.cy = std::min<int>(size.cy, cyCaption - 2);
        const int y = rectCaption.top + std::max<int>(0, (cyCaption - size.cy) / 2);
        // With the caption's right edge at 396 and buttons 30 wide, the first starts at 366 and
        // the next at 336.
        int x = rectCaption.right - size.cx;
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            pButton->SetRect(CRect(CPoint(x, y), size));
            x -= size.cx;
        }
    }
    ::SendMessage(hOwner, QVTM_ONAFTERUPDATECAPTION, 0, 0);
    ::RedrawWindow(hOwner, NULL, NULL, kRedrawFrame);
}

// Copies the enabled state from the system menu, so a command grayed there also disables its
// button. If the dialog has lost WS_SYSMENU, the buttons are removed instead.
void CQVTPDlgImpl::UpdateCaptionButtonStates()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL || !IsOwnerDrawCaptionActive())
        return;
    if (m_Dlg.GetStyle() & WS_SYSMENU)
    {
        const HMENU hSysMenu = ::GetSystemMenu(hOwner, FALSE);
        if (hSysMenu == NULL)
            return;
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
        {
            CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
            UINT nCommand = 0;
            switch (pButton->GetHit())
            {
            case QVTP_HTCLOSE: nCommand = SC_CLOSE; break;
            case QVTP_HTMAXBUTTON: nCommand = SC_MAXIMIZE; break;
            case QVTP_HTMINBUTTON: nCommand = SC_MINIMIZE; break;
            // This continues the loop, not the switch. The help button has no command looked up in
            // the menu and keeps its state.
            default: continue;
            }
            // For a command missing from the menu GetMenuState returns -1, which has the MF_GRAYED
            // bit set, so that button is disabled too.
            pButton->m_bEnabled = (::GetMenuState(hSysMenu, nCommand, MF_BYCOMMAND) & MF_GRAYED) == 0;
        }
    }
    else
        DeleteCaptionButtons();
    ::SendMessage(hOwner, QVTM_ONAFTERUPDATECAPTION, 0, 0);
    ::RedrawWindow(hOwner, NULL, NULL, kRedrawFrame);
}

// The tests run from the most specific to the widest, and 0 means none matched. The resize box and
// dragging by the client area work under the system frame as well; only the later tests need the
// themed caption.
LRESULT CQVTPDlgImpl::OnNcHitTest(CPoint ptScreen)
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return 0;
    CPoint pt = ptScreen;
    ::ScreenToClient(hOwner, &pt);
    if (!m_rectResizeBox.IsRectEmpty() && m_rectResizeBox.PtInRect(pt))
        return (m_Dlg.GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;

    const BOOL bMinimized = ::IsIconic(hOwner), bMaximized = ::IsZoomed(hOwner);
    if (m_bDragClientArea && (m_Dlg.GetStyle() & WS_CHILD) == 0 && !bMinimized && !bMaximized)
    {
        CRect client;
        ::GetClientRect(hOwner, &client);
        // ChildWindowFromPointEx returns the dialog itself only where no visible child lies under
        // the point. Answering HTCAPTION there lets the system move the window as if the caption
        // were dragged.
        if (client.PtInRect(pt) && ::ChildWindowFromPointEx(hOwner, pt, CWP_SKIPINVISIBLE) == hOwner)
            return HTCAPTION;
    }
    if (!IsOwnerDrawCaptionActive())
        return 0;

    // Turns client into window coordinates to match GetCaptionRect. With a border of 4 and a
    // caption of 23, client point (10, -15) becomes (14, 12). A maximized window adds no border,
    // just as its caption rectangle is not inset.
    CSize border;
    qvtpGlobalUtils.GetWindowBorderSize(border, hOwner);
    const int cyCaption = GetCaptionHeight();
    if (bMaximized)
        pt.y += cyCaption;
    else
    {
        pt.x += border.cx;
        pt.y += border.cy + (bMinimized ? 0 : cyCaption);
    }
    // Buttons lie inside the caption rectangle and so must be tested before it. Disabled ones
    // report their code too; UpdateCaptionButtonsHover filters them out.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetRect().PtInRect(pt))
            return pButton->GetHit();
    }
    const CRect rectCaption = GetCaptionRect();
    if (!rectCaption.PtInRect(pt))
        return 0;
    if (m_Dlg.GetExStyle() & WS_EX_TOOLWINDOW)
        return HTCAPTION;
    // The zone at the left that opens the system menu. A small icon of 16 gives 18 pixels, so with
    // the caption starting at 4 it covers x below 22.
    const int cxSysMenu = ::GetSystemMetrics(SM_CXSMICON) + 2 + (bMaximized ? border.cx : 0);
    if (pt.x < rectCaption.left + cxSysMenu)
        return HTSYSMENU;
    return HTCAPTION;
}

BOOL CQVTPDlgImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    if (lpncsp == NULL || !IsOwnerDrawCaptionActive())
        return FALSE;
    // Moving the top of the rectangle down keeps a strip of caption height out of the client area,
    // where GetCaptionRect and OnNcHitTest expect it. The result is nonzero only for a maximized
    // window, though the top moves either way.
    lpncsp->rgrc[0].top += GetCaptionHeight();
    return ::IsZoomed(m_Dlg.GetSafeHwnd());
}

BOOL CQVTPDlgImpl::OnNcPaint()
{
    if (!IsOwnerDrawCaptionActive())
        return FALSE;
    // Reports the frame as handled without painting while the metrics are being refreshed.
    if (qvtpGlobalData.IsRefreshingMetrics)
        return TRUE;
    return CQVTPVisualManager::GetInstance()->OnNcPaint(&m_Dlg, m_lstCaptionSysButtons, m_rectRedraw);
}

void CQVTPDlgImpl::RedrawCaptionButton(CQVTPCaptionButton* pButton)
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (pButton == NULL || hOwner == NULL)
        return;
    // m_rectRedraw narrows the next OnNcPaint to one button. It works because SendMessage returns
    // only after the painting; a posted message would find the rectangle already emptied.
    m_rectRedraw = pButton->GetRect();
    ::SendMessage(hOwner, WM_NCPAINT, 0, 0);
    m_rectRedraw.SetRectEmpty();
    ::UpdateWindow(hOwner);
}

// Moves the hot state to the button under the pointer. An open popup menu freezes it, and a
// disabled button counts as none.
void CQVTPDlgImpl::UpdateCaptionButtonsHover(CPoint ptScreen)
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return;
    const UINT nHit = (UINT)OnNcHitTest(ptScreen);
    CQVTPCaptionButton* pHot = FindCaptionButton(nHit);
    if (pHot != NULL && !pHot->m_bEnabled)
        pHot = NULL;
    const UINT nNewHot = pHot != NULL ? nHit : 0;
    const UINT nOldHot = m_nHotSysButton;
    if (nNewHot != nOldHot)
    {
        CQVTPCaptionButton* pOld = FindCaptionButton(nOldHot);
        // Set before the repaints, so that painting already sees the new hot button.
        m_nHotSysButton = nNewHot;
        if (pHot != NULL)
        {
            pHot->m_bFocused = TRUE;
            RedrawCaptionButton(pHot);
        }
        if (pOld != NULL)
        {
            pOld->m_bFocused = FALSE;
            RedrawCaptionButton(pOld);
        }
    }
    // Capture is taken when the pointer comes onto the first button, so that its leaving is
    // noticed even outside the window. Going from one button to the next changes nothing. During a
    // press the capture stays until StopCaptionButtonsTracking, even if the pointer is dragged
    // off.
    if (m_nHitSysButton == 0)
    {
        if (nNewHot != 0 && nOldHot == 0)
            ::SetCapture(m_Dlg.GetSafeHwnd());
        else if (nNewHot == 0 && nOldHot != 0)
            ::ReleaseCapture();
    }
}

// While a button is hot the dialog holds the capture, so moves over the caption arrive here in
// client coordinates and need converting for the hit test.
void CQVTPDlgImpl::OnMouseMove(CPoint ptClient)
{
    if (!IsOwnerDrawCaptionActive())
        return;
    ::ClientToScreen(m_Dlg.GetSafeHwnd(), &ptClient);
    UpdateCaptionButtonsHover(ptClient);
}

void CQVTPDlgImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint ptScreen)
{
    if (!IsOwnerDrawCaptionActive())
        return;
    UpdateCaptionButtonsHover(ptScreen);
}

// The capture taken on hover turns a press on the caption into a client message. The position is
// not needed, as the hot button is already known.
void CQVTPDlgImpl::OnLButtonDown(CPoint /*ptClient*/)
{
    CQVTPCaptionButton* pButton = FindCaptionButton(m_nHotSysButton);
    if (pButton == NULL)
        return;
    m_nHitSysButton = m_nHotSysButton;
    pButton->m_bPushed = TRUE;
    RedrawCaptionButton(pButton);
}

void CQVTPDlgImpl::StopCaptionButtonsTracking()
{
    // Both lookups must come before the codes are cleared, because code 0 finds no button. The two
    // may be the same button, or either may be NULL.
    CQVTPCaptionButton* pPressed = FindCaptionButton(m_nHitSysButton);
    CQVTPCaptionButton* pHot = FindCaptionButton(m_nHotSysButton);
    m_nHitSysButton = m_nHotSysButton = 0;
    ::ReleaseCapture();
    for (CQVTPCaptionButton* pButton : {pPressed, pHot})
        if (pButton != NULL)
        {
            pButton->m_bPushed = FALSE;
            pButton->m_bFocused = FALSE;
        }
    RedrawCaptionButton(pPressed);
    if (pHot != pPressed)
        RedrawCaptionButton(pHot);
}

void CQVTPDlgImpl::OnLButtonUp(CPoint /*ptClient*/)
{
    if (!IsOwnerDrawCaptionActive())
        return;
    const UINT nHit = m_nHitSysButton;
    // Also leaves when no button was pressed. The test accepts the whole range from
    // QVTP_HTMAXBUTTON to QVTP_HTHELP, and a code in it that the switch below does not name is
    // sent as SC_CONTEXTHELP.
    if (nHit != QVTP_HTCLOSE && (nHit < QVTP_HTMAXBUTTON || nHit > QVTP_HTHELP))
        return;
    // Must be read before the tracking stops, which resets m_nHotSysButton. Letting go away from
    // the pressed button cancels the click.
    const BOOL bOnButton = nHit == m_nHotSysButton;
    StopCaptionButtonsTracking();
    if (!bOnButton)
        return;
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    // The command is posted, not sent, so this handler has returned before the dialog closes or
    // changes size.
    UINT nCommand = 0;
    switch (nHit)
    {
    case QVTP_HTCLOSE: nCommand = SC_CLOSE; break;
    case QVTP_HTMAXBUTTON: nCommand = ::IsZoomed(hOwner) ? SC_RESTORE : SC_MAXIMIZE; break;
    case QVTP_HTMINBUTTON: nCommand = ::IsIconic(hOwner) ? SC_RESTORE : SC_MINIMIZE; break;
    default: nCommand = SC_CONTEXTHELP; break;
    }
    ::PostMessage(hOwner, WM_SYSCOMMAND, nCommand, 0);
}

// Decides whether the dialog keeps its active look. On losing activation it asks the other window
// through WM_FLOATSTATUS, and a nonzero answer sets WF_KEEPMINIACTIVE, which
// UpdateShadowVisibility reads.
void CQVTPDlgImpl::OnActivate(UINT nState, CWnd* pWndOther)
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    m_Dlg.m_nFlags &= ~WF_KEEPMINIACTIVE;
    if (nState != WA_INACTIVE)
        m_Dlg.m_nFlags |= WF_KEEPMINIACTIVE; // the owner itself is the window activated
    else if (pWndOther != NULL && pWndOther->GetSafeHwnd() != NULL)
    {
        if (::SendMessage(pWndOther->GetSafeHwnd(), WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0)
            m_Dlg.m_nFlags |= WF_KEEPMINIACTIVE;
    }
    else
        ::SendMessage(hOwner, WM_NCPAINT, 1, 0);
    if (nState == WA_INACTIVE && IsOwnerDrawCaptionActive())
        ::RedrawWindow(hOwner, NULL, NULL, RDW_FRAME | RDW_UPDATENOW);
    UpdateShadowVisibility(TRUE);
}

void CQVTPDlgImpl::OnNcActivate(BOOL& bActive)
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    // The flag is off while the theme is told and the frame is painted, and goes back before
    // UpdateShadowVisibility, which needs it.
    const UINT nKeep = m_Dlg.m_nFlags & WF_KEEPMINIACTIVE;
    m_Dlg.m_nFlags &= ~WF_KEEPMINIACTIVE;
    // A disabled dialog, such as one behind a modal child, is not shown as active. The change goes
    // back to the caller through the reference.
    if (!::IsWindowEnabled(hOwner))
        bActive = FALSE;
    if (IsOwnerDrawCaptionActive())
    {
        CQVTPVisualManager::GetInstance()->OnNcActivate(&m_Dlg, bActive);
        ::RedrawWindow(hOwner, NULL, NULL, kRedrawFrame);
    }
    m_Dlg.m_nFlags |= nKeep;
    UpdateShadowVisibility(bActive);
}

void CQVTPDlgImpl::UpdateShadowVisibility(BOOL bActive)
{
    if (m_pShadow == NULL)
        return;
    const BOOL bKeep = (m_Dlg.m_nFlags & WF_KEEPMINIACTIVE) != 0;
    m_pShadow->Show((bActive || bKeep) && ::IsWindowEnabled(m_Dlg.GetSafeHwnd()));
}

void CQVTPDlgImpl::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (m_bWindowPosChanging || lpwndpos == NULL)
        return;
    // A region is relative to the window, so a plain move leaves it valid. Only a new size or a
    // frame change calls for another one.
    if ((lpwndpos->flags & SWP_NOSIZE) && !(lpwndpos->flags & SWP_FRAMECHANGED))
        return;
    if (IsOwnerDrawCaptionActive())
        SetWindowRegionFor(lpwndpos->cx, lpwndpos->cy);
}

void CQVTPDlgImpl::OnSizeFrame()
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL)
        return;
    if (IsOwnerDrawCaptionActive() && CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea())
    {
        CRect rect;
        ::GetWindowRect(hOwner, &rect);
        // Feeds the current size through OnWindowPosChanged as a frame change, so the region is
        // renewed under the same guard. The position fields stay 0, as that method does not read
        // them.
        WINDOWPOS wp = {};
        wp.hwnd = hOwner;
        wp.cx = rect.Width();
        wp.cy = rect.Height();
        wp.flags = SWP_FRAMECHANGED;
        OnWindowPosChanged(&wp);
    }
    RebuildCaptionButtons();
}

void CQVTPDlgImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    if (hOwner == NULL || lpMMI == NULL)
        return;
    // Without its border and full caption a maximized window would cover the whole monitor,
    // taskbar included, so the bounds are set to the work area by hand.
    if ((m_Dlg.GetStyle() & WS_BORDER) == 0)
    {
        CRect rect;
        if (::IsIconic(hOwner))
        {
            // A minimized window's own rectangle does not tell where it belongs, so the monitor is
            // chosen by its restored position.
            WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
            ::GetWindowPlacement(hOwner, &wp);
            rect = wp.rcNormalPosition;
        }
        else
            ::GetWindowRect(hOwner, &rect);
        CRect work;
        CPoint origin(0, 0);
        MONITORINFO mi = {sizeof(MONITORINFO)};
        const HMONITOR hMonitor = ::MonitorFromPoint(rect.CenterPoint(), MONITOR_DEFAULTTONEAREST);
        if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        {
            work = mi.rcWork;
            origin = CPoint(mi.rcMonitor.left, mi.rcMonitor.top);
        }
        else
            ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // ptMaxPosition counts from the monitor's corner, not the desktop's. On a monitor starting
        // at x 1920 whose work area starts at 1980, the result is 60.
        lpMMI->ptMaxPosition = CPoint(work.left - origin.x, work.top - origin.y);
        lpMMI->ptMaxSize = CPoint(work.Width(), work.Height());

        // The edges are looked up once and then reused until AutoHideEdgesKnown is cleared.
        if (!qvtpGlobalData.AutoHideEdgesKnown)
        {
            qvtpGlobalData.AutoHideTaskbarEdges();
            qvtpGlobalData.AutoHideEdgesKnown = TRUE;
        }
        // An auto-hidden taskbar needs a strip of its edge free to come out.
        const int edges = qvtpGlobalData.AutoHideEdges;
        // Bits 1, 2, 4 and 8 stand for left, right, top and bottom. Left and top must move the
        // origin as well as shrink the size, or the far edge would shift: 0 and 1920 become 2 and
        // 1918, still ending at 1920.
        if (edges & 1)
        {
            lpMMI->ptMaxPosition.x += 2;
            lpMMI->ptMaxSize.x -= 2;
        }
        if (edges & 2)
            lpMMI->ptMaxSize.x -= 2;
        if (edges & 4)
        {
            lpMMI->ptMaxPosition.y += 2;
            lpMMI->ptMaxSize.y -= 2;
        }
        if (edges & 8)
            lpMMI->ptMaxSize.y -= 2;
    }
    // The minimum size applies only to a dialog with a layout, and only if both dimensions are
    // set; otherwise the system's value stands.
    if (m_pLayout != NULL && m_sizeMinTrack.cx > 0 && m_sizeMinTrack.cy > 0)
        lpMMI->ptMinTrackSize = CPoint(m_sizeMinTrack.cx, m_sizeMinTrack.cy);
}
