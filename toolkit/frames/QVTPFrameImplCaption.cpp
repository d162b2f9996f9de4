// The frame's owner-drawn caption and non-client area: under themes that draw the frame
// themselves the system's caption style goes, the frame reserves the caption and a thin
// border itself, answers hit tests with its own caption buttons and lets the theme paint.
#include "QVTPFrameImpl.h"

#include <algorithm>

#include "QVTPCaptionButton.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonBar.h"
#include "QVTPShadowManager.h"
#include "QVTPVisualManager.h"

namespace
{
// RDW_NOCHILDREN keeps the toolbars and views out of it, and RDW_UPDATENOW has the border and
// caption painted before the call returns.
const UINT kRedrawFrame = RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_NOCHILDREN; // 0x541
// The border the theme draws around a frame whose caption it owns.
const int kOwnerBorder = 3;

// The theme is asked for at each use, so no pointer to it is kept from one call to the next across
// a theme change.
CQVTPVisualManager* Theme()
{
    return CQVTPVisualManager::GetInstance();
}
} // namespace

// Not to be confused with the theme's method of the same name, which is a separate condition
// tested beside this one. This one asks whether the theme draws the non-client area, and rules out
// a frame active in place and one with m_bHasSysMenuBar set. Sizing, hit tests, painting and
// button tracking below all depend on it, so they have to change together.
BOOL CQVTPFrameImpl::IsOwnerDrawCaption() const
{
    return Theme()->IsOwnerDrawNonClientArea() && !m_bIsOleInPlaceActive && !m_bHasSysMenuBar;
}

// The ribbon draws the caption as part of itself.
static BOOL HasRibbonCaption(const CQVTPFrameImpl& impl)
{
    CQVTPRibbonBar* pRibbon = impl.m_pRibbonBar;
    if (pRibbon == NULL || pRibbon->GetSafeHwnd() == NULL || !pRibbon->IsReplaceFrameCaption())
        return FALSE;
    // A child of a hidden frame never counts as visible, so the ribbon is taken at its word while
    // the frame is still hidden; the first size calculation then already comes out right.
    return pRibbon->IsWindowVisible() || impl.m_FullScreenMgr.IsFullScreen() || !impl.m_pFrame->IsWindowVisible();
}

// The result is in window coordinates, with (0, 0) at the frame's outer corner, unless the frame
// is minimised. UpdateCaption places the buttons in the same system and OnNcHitTest converts its
// point to it, so the three must agree on border and caption height.
CRect CQVTPFrameImpl::GetCaptionRect() const
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    // WS_CAPTION consists of two style bits and either one is enough here. m_bHadCaption covers a
    // frame whose caption style has been taken off. Otherwise the rectangle is empty, which
    // UpdateCaption reads as no buttons to place.
    if (hFrame == NULL || ((m_pFrame->GetStyle() & WS_CAPTION) == 0 && !m_bHadCaption))
        return CRect();
    const BOOL bIconic = ::IsIconic(hFrame);
    CSize border(0, 0);
    if (!bIconic && !::IsZoomed(hFrame))
    {
        // Minimised and maximised frames keep a zero border. For a maximised one this fits
        // OnNcCalcSize, which moves just the top by the caption height.
        qvtpGlobalUtils.GetWindowBorderSize(border, hFrame);
        if (!Theme()->IsDwmCaptionEnabled() && Theme()->IsOwnerDrawCaption() && !m_bIsMDIChildFrame)
            border = CSize(kOwnerBorder, kOwnerBorder);
    }
    const int cyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    CRect rectWindow;
    ::GetWindowRect(hFrame, &rectWindow);
    ::ScreenToClient(hFrame, reinterpret_cast<POINT*>(&rectWindow.left));
    ::ScreenToClient(hFrame, reinterpret_cast<POINT*>(&rectWindow.right));
    // In client coordinates the window's corner is negative, and this shift brings it to zero.
    // With a border of 3 and a caption of 23 the client area starts at (3, 26), the corner is (-3,
    // -26), and the shift gives (0, 0). The caption then runs from y = 3 to y = 26.
    rectWindow.OffsetRect(border.cx, border.cy + (bIconic ? 0 : cyCaption));

    CRect rectCaption(rectWindow.left + border.cx, rectWindow.top + border.cy, rectWindow.right - border.cx,
                      rectWindow.top + border.cy + cyCaption);
    if (bIconic)
    {
        // A minimised frame is little more than its caption, so the strip is inset at both sides
        // and centred: in a window 31 high a caption of 23 moves down by (31 - 23) / 2 = 4.
        const int cxFrame = ::GetSystemMetrics(SM_CXDLGFRAME);
        rectCaption.DeflateRect(cxFrame, 0);
        rectCaption.OffsetRect(0, (rectWindow.Height() - rectCaption.Height()) / 2);
    }
    return rectCaption;
}

// The first rectangle comes in as the proposed window rectangle and is changed in place towards
// the client rectangle. TRUE goes back when the rectangle is final as it stands, FALSE when the
// default processing still has to take the style's borders off.
BOOL CQVTPFrameImpl::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (lpncsp == NULL || hFrame == NULL)
        return FALSE;
    RECT& rect = lpncsp->rgrc[0];
    const BOOL bZoomed = ::IsZoomed(hFrame);
    CSize border;
    qvtpGlobalUtils.GetWindowBorderSize(border, hFrame);

    const BOOL bRibbonCaption = HasRibbonCaption(*this);
    const BOOL bRibbonOnGlass = bRibbonCaption && Theme()->IsDwmCaptionEnabled();
    if (bRibbonOnGlass)
    {
        // The ribbon draws the caption inside the client area; an auto-hidden task bar needs
        // the maximised frame to leave its edge alone.
        const BOOL bKeep = (bZoomed || m_FullScreenMgr.IsFullScreen()) && m_pFrame->IsWindowVisible() &&
                           qvtpGlobalData.AutoHideTaskbarEdges() != 0;
        // The top is left alone in either case: the ribbon draws the caption there, so that strip
        // has to belong to the client area.
        if (!bKeep)
        {
            rect.left += border.cx;
            rect.right -= border.cx;
            rect.bottom -= border.cy;
        }
    }
    // Called ahead of the return for glass, so the status bar's extended flag is brought up to
    // date on both paths.
    StretchRibbonStatusBar(rect, border, bZoomed);
    if (bRibbonOnGlass)
        return TRUE;
    const BOOL bOwnerDraw = IsOwnerDrawCaption();
    if (!bRibbonCaption && bOwnerDraw && m_bHadCaption)
        rect.top += ::GetSystemMetrics(SM_CYCAPTION); // the system no longer reserves it
    // Same conditions as GetCaptionRect's thin border: no glass, a caption the theme owns and a
    // frame that is not maximised.
    if (Theme()->IsOwnerDrawNonClientArea() && !Theme()->IsDwmCaptionEnabled() && Theme()->IsOwnerDrawCaption() &&
        !bZoomed && !m_bIsOleInPlaceActive && !m_bHasSysMenuBar)
    {
        // The default processing takes the style's border off again: 3 pixels remain.
        rect.left += kOwnerBorder - border.cx;
        // With a style border of 8 the top moves by 3 - 8 = -5; the default processing then adds
        // 8, which leaves a net 3.
        rect.top += kOwnerBorder - border.cy;
        rect.right += border.cx - kOwnerBorder;
        rect.bottom += border.cy - kOwnerBorder;
    }
    // A maximised frame needs no border inside the window, so the default processing must not take
    // one off; GetCaptionRect and OnNcHitTest count a zero border for it as well.
    return bZoomed && (bRibbonCaption || bOwnerDraw);
}

// Under a flat theme-drawn frame the ribbon status bar reaches over the bottom border: the
// client area grows down by the border the theme draws there.
void CQVTPFrameImpl::StretchRibbonStatusBar(RECT& rectClient, CSize border, BOOL bZoomed)
{
    CQVTPRibbonStatusBar* pStatusBar = m_pRibbonStatusBar;
    // A hidden status bar takes no part, but while the frame itself is hidden the bar cannot be
    // visible either and is counted all the same.
    if (pStatusBar == NULL || pStatusBar->GetSafeHwnd() == NULL ||
        (!pStatusBar->IsWindowVisible() && m_pFrame->IsWindowVisible()))
        return;
    // The old state is read before it is overwritten, so that the bar is laid out again only when
    // the state flips and not at every size calculation.
    const BOOL bWasExtended = pStatusBar->IsExtendedStatusBar();
    const BOOL bExtended = Theme()->IsOwnerDrawNonClientArea() && !m_bIsOleInPlaceActive && !m_bHasSysMenuBar &&
                           Theme()->IsFrameCaptionFlat() && !bZoomed;
    pStatusBar->SetExtendedStatusBar(bExtended);
    // The added height cancels what is taken off the bottom later. With a style border of 8 and a
    // theme border of 3 the bottom gains 3 here and 8 - 3 = 5 in OnNcCalcSize, and the default
    // processing takes off 8: the client area ends at the window's edge.
    if (bExtended)
        rectClient.bottom += Theme()->IsOwnerDrawCaption() ? kOwnerBorder : border.cy;
    if (bExtended != bWasExtended)
        pStatusBar->RecalcLayout();
}

// Returns a button's hit code, HTSYSMENU, HTCAPTION, or 0 when nothing here claims the point. The
// callers in this class rely on 0 meaning no button.
UINT CQVTPFrameImpl::OnNcHitTest(CPoint ptScreen)
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == NULL)
        return 0;
    // A transparent ribbon caption on glass: the desktop window manager answers.
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible() &&
        m_pRibbonBar->IsTransparentCaption() && Theme()->IsDwmCaptionEnabled())
        return (UINT)qvtpGlobalData.DwmDefWindowProc(hFrame, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (!IsOwnerDrawCaption())
        return 0;

    const BOOL bIconic = ::IsIconic(hFrame);
    const BOOL bZoomed = ::IsZoomed(hFrame);
    CSize sizeStyleBorder;
    qvtpGlobalUtils.GetWindowBorderSize(sizeStyleBorder, hFrame);
    CSize border(0, 0);
    // An MDI child keeps the system's border under an owner-drawn caption (as its caption
    // rectangle does).
    if (!bIconic)
        border = (Theme()->IsDwmCaptionEnabled() || !Theme()->IsOwnerDrawCaption() || m_bIsMDIChildFrame)
                     ? sizeStyleBorder
                     : CSize(kOwnerBorder, kOwnerBorder);
    if (bZoomed)
        border = CSize(0, 0);
    CPoint pt = ptScreen;
    ::ScreenToClient(hFrame, &pt);
    // The shift GetCaptionRect applies, so the point can be compared with its rectangle and with
    // the buttons'. With a border of 3 and a caption of 23, a point 100 right and 10 below the
    // window's corner is (97, -16) in client coordinates and becomes (100, 10).
    pt.Offset(border.cx, border.cy + (bIconic ? 0 : ::GetSystemMetrics(SM_CYCAPTION)));

    // The buttons lie inside the caption rectangle, so they have to be asked first; otherwise the
    // caption would answer for them.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPCaptionButton* pButton = static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos));
        if (pButton->GetRect().PtInRect(pt))
            return pButton->GetHit();
    }
    const CRect rectCaption = GetCaptionRect();
    if (!rectCaption.PtInRect(pt))
        return 0;
    // The icon's zone at the left end: a small icon of 16 gives 18 pixels. A maximised frame hangs
    // over the screen edge by its style border, so with a border of 8 the zone widens to 26.
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON) + 2 + (bZoomed ? sizeStyleBorder.cx : 0);
    return pt.x < rectCaption.left + cxIcon ? HTSYSMENU : HTCAPTION;
}

// FALSE leaves the painting to the caller. The theme gets m_rectRedraw along with the buttons;
// RedrawCaptionButton fills it for the repaint of a single button.
BOOL CQVTPFrameImpl::OnNcPaint()
{
    if (qvtpGlobalData.IsRefreshingMetrics)
        return FALSE;
    // On glass the desktop window manager composes the frame, so a ribbon caption counts here only
    // without it.
    const BOOL bRibbonCaption = HasRibbonCaption(*this) && !Theme()->IsDwmCaptionEnabled();
    if (!IsOwnerDrawCaption() && !bRibbonCaption)
        return FALSE;
    return Theme()->OnNcPaint(m_pFrame, m_lstCaptionSysButtons, m_rectRedraw);
}

// The result is TRUE only if the theme took the message and the caption is not on glass. The
// redraws below follow the theme's call, so that they paint with the new active state.
BOOL CQVTPFrameImpl::OnNcActivate(BOOL bActive)
{
    if (m_bIsOleInPlaceActive || !m_pFrame->IsWindowVisible())
        return FALSE;
    const BOOL bRibbonShown = m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible();
    // A frame losing activation must not keep key tips on screen or go on steering the ribbon by
    // keyboard.
    if (bRibbonShown && !bActive)
    {
        m_pRibbonBar->HideKeyTips();
        m_pRibbonBar->StopKeyboardNavigation(FALSE);
    }
    const BOOL bHandled = Theme()->OnNcActivate(m_pFrame, bActive);
    if (bRibbonShown && m_pRibbonBar->IsReplaceFrameCaption())
        m_pRibbonBar->RedrawWithState(bActive || (m_pFrame->m_nFlags & 0x20) != 0);
    // Notes that ribbon and frame were redrawn here, so that the owner-drawn caption is not
    // painted a second time further down.
    BOOL bRedrawn = FALSE;
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible() &&
        m_pRibbonBar->IsReplaceFrameCaption() && bHandled)
    {
        m_pRibbonBar->RedrawWindow(NULL, NULL, 0x585);
        m_pFrame->RedrawWindow(NULL, NULL, 0x501);
        bRedrawn = TRUE;
    }
    // The status bar under the frame's border follows the frame's active state.
    if (m_pRibbonStatusBar != NULL && m_pRibbonStatusBar->GetSafeHwnd() != NULL)
        m_pRibbonStatusBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (!bRedrawn && IsOwnerDrawCaption())
    {
        // An empty rectangle adds nothing of the client area to the redraw; the frame around it is
        // what changes with activation.
        CRect rectEmpty;
        m_pFrame->RedrawWindow(rectEmpty, NULL, kRedrawFrame);
    }
    UpdateShadow(bActive);
    return bHandled && !Theme()->IsDwmCaptionEnabled();
}

// Creates the buttons on first use, places them, tells the frame through QVTM_ONAFTERUPDATECAPTION
// and repaints. To be called again whenever the frame's size or theme changes, since the button
// rectangles are fixed numbers.
void CQVTPFrameImpl::UpdateCaption()
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == NULL || !IsOwnerDrawCaption())
        return;
    const DWORD dwStyle = m_pFrame->GetStyle();
    // Buttons are made only while the list is empty, so repeated calls just move them. Their
    // order, close, maximise, minimise, is the order from right to left in which they are placed
    // below.
    if (m_lstCaptionSysButtons.IsEmpty() && (dwStyle & WS_SYSMENU) && ::GetSystemMenu(hFrame, FALSE) != NULL)
    {
        m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(HitClose));
        if (dwStyle & WS_MAXIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(HitMaximize));
        if (dwStyle & WS_MINIMIZEBOX)
            m_lstCaptionSysButtons.AddTail(new CQVTPFrameCaptionButton(HitMinimize));
    }
    const CRect rectCaption = GetCaptionRect();
    // A theme that returns TRUE has placed the buttons itself; the layout here is the fallback.
    if (!rectCaption.IsRectEmpty() && !Theme()->OnUpdateNcButtons(m_pFrame, m_lstCaptionSysButtons, rectCaption))
    {
        CSize size(0, 0);
        Theme()->GetNcBtnSize(size, FALSE);
        // No size from the theme: the system's caption button size stands in. If that cannot be
        // read either, the size stays zero and the empty rectangles catch no hit.
        if (size == CSize(0, 0))
        {
            NONCLIENTMETRICS metrics = {};
            metrics.cbSize = sizeof(metrics);
            if (qvtpGlobalData.ReadNonClientMetrics(metrics))
                size = CSize(metrics.iCaptionWidth, metrics.iCaptionHeight);
        }
        // At least two pixels of the caption stay free. In a caption 23 high a 22 by 22 button is
        // cut to 21 and starts (23 - 21) / 2 = 1 below the top. With the right edge at 397 the
        // buttons start at x = 375, 353 and 331.
        size.cy = std::min<int>(size.cy, rectCaption.Height() - 2);
        const int y = rectCaption.top + std::max<int>(0, (rectCaption.Height() - size.cy) / 2);
        int x = rectCaption.right - size.cx;
        for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != NULL;)
        {
            static_cast<CQVTPCaptionButton*>(m_lstCaptionSysButtons.GetNext(pos))->SetRect(CRect(CPoint(x, y), size));
            x -= size.cx;
        }
    }
    ::SendMessage(hFrame, QVTM_ONAFTERUPDATECAPTION, 0, 0);
    ::RedrawWindow(hFrame, NULL, NULL, kRedrawFrame);
}

CQVTPCaptionButton* CQVTPFrameImpl::FindCaptionButton(UINT nHit) const
{
    // Zero stands for no button in m_nHotSysButton, in m_nHitSysButton and as a hit result, so it
    // must not match an entry. Other codes, such as HTCAPTION, simply find nothing as long as no
    // button carries them.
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

// FALSE for a hidden frame and when the ribbon draws the caption.
BOOL CQVTPFrameImpl::IsTitleInThemeCaption() const
{
    return IsOwnerDrawCaption() && m_pFrame->IsWindowVisible() && !HasRibbonCaption(*this);
}

// A ribbon that replaces the caption shows the title in its own window, which a change of the
// frame's text does not repaint.
void CQVTPFrameImpl::OnSetText()
{
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible() &&
        m_pRibbonBar->IsReplaceFrameCaption())
        m_pRibbonBar->RedrawWindow();
}

void CQVTPFrameImpl::RedrawCaptionButton(CQVTPCaptionButton* pButton)
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (pButton == NULL || hFrame == NULL)
        return;
    // The rectangle travels to OnNcPaint through this member. SendMessage returns after the
    // painting, so it can be emptied right below; left filled, the next full repaint would be
    // handed this one button's area.
    m_rectRedraw = pButton->GetRect();
    ::SendMessage(hFrame, WM_NCPAINT, 0, 0);
    m_rectRedraw.SetRectEmpty();
    ::UpdateWindow(hFrame);
}

// Moves the hot mark to the button under the pointer, for client and non-client moves alike. A
// disabled button counts as none.
void CQVTPFrameImpl::TrackCaptionButtons(CPoint ptScreen)
{
    if (CQVTPPopupMenu::GetActiveMenu() != NULL)
        return;
    const UINT nHit = OnNcHitTest(ptScreen);
    CQVTPCaptionButton* pHot = FindCaptionButton(nHit);
    if (pHot != NULL && !pHot->m_bEnabled)
        pHot = NULL;
    const UINT nNewHot = pHot != NULL ? nHit : 0;
    const UINT nOldHot = m_nHotSysButton;
    if (nNewHot != nOldHot)
    {
        CQVTPCaptionButton* pOld = FindCaptionButton(nOldHot);
        // Changed before the two redraws, so that painting already sees the new hot button.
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
    // The frame holds the mouse while a button is hot, so that leaving it is noticed.
    if (m_nHitSysButton == 0)
    {
        // Capture changes hands only on the way from no hot button to one and back; between two
        // buttons it stays. While a button is pressed it is not touched, so that the release still
        // reaches OnLButtonUp.
        if (nNewHot == 0 && nOldHot != 0)
            ::ReleaseCapture();
        else if (nNewHot != 0 && nOldHot == 0)
            ::SetCapture(m_pFrame->GetSafeHwnd());
    }
}

void CQVTPFrameImpl::OnNcMouseMove(UINT /*nHitTest*/, CPoint ptScreen)
{
    if (IsOwnerDrawCaption() && !m_bCaptionButtonsFrozen)
        TrackCaptionButtons(ptScreen);
}

// While the frame holds the capture, moves arrive as client messages even over the caption, so the
// tracking begun in OnNcMouseMove goes on here, with the point converted to the screen coordinates
// the hit test takes.
void CQVTPFrameImpl::OnMouseMove(CPoint ptClient)
{
    if (!IsOwnerDrawCaption() || m_pFrame->GetSafeHwnd() == NULL)
        return;
    m_pFrame->ClientToScreen(&ptClient);
    TrackCaptionButtons(ptClient);
}

// The press comes as a client message because the hot button made the frame capture the mouse. The
// hot button, not the point, therefore decides what is pressed.
void CQVTPFrameImpl::OnLButtonDown(CPoint /*ptClient*/)
{
    CQVTPCaptionButton* pButton = FindCaptionButton(m_nHotSysButton);
    if (pButton == NULL)
        return;
    m_nHitSysButton = m_nHotSysButton;
    pButton->m_bPushed = TRUE;
    RedrawCaptionButton(pButton);
}

void CQVTPFrameImpl::OnLButtonUp(CPoint ptClient)
{
    if (!IsOwnerDrawCaption() || m_bCaptionButtonsFrozen || m_pFrame->GetSafeHwnd() == NULL)
        return;
    // Kept in a local, because StopCaptionButtonsTracking clears the member before the comparison.
    const UINT nPressed = m_nHitSysButton;
    if (nPressed != HitClose && nPressed != HitMaximize && nPressed != HitMinimize)
        return;
    CPoint ptScreen = ptClient;
    m_pFrame->ClientToScreen(&ptScreen);
    const UINT nOver = OnNcHitTest(ptScreen);
    StopCaptionButtonsTracking();
    // Letting go away from the pressed button cancels the press.
    if (nOver != nPressed)
        return;
    UINT nCommand = SC_CLOSE;
    if (nPressed == HitMaximize)
        nCommand = m_pFrame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
    else if (nPressed == HitMinimize)
        nCommand = m_pFrame->IsIconic() ? SC_RESTORE : SC_MINIMIZE;
    // Posted rather than sent: closing may destroy the frame, and this call has returned before
    // the command is carried out.
    m_pFrame->PostMessage(WM_SYSCOMMAND, nCommand, 0);
}

void CQVTPFrameImpl::StopCaptionButtonsTracking()
{
    if (CQVTPCaptionButton* pPressed = FindCaptionButton(m_nHitSysButton))
    {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: a call back into
        // this method then finds no pressed button and does not repeat the work. The hot button
        // below follows the same order.
        m_nHitSysButton = 0;
        pPressed->m_bPushed = FALSE;
        ::ReleaseCapture();
        RedrawCaptionButton(pPressed);
    }
    m_nHitSysButton = 0;
    if (CQVTPCaptionButton* pHot = FindCaptionButton(m_nHotSysButton))
    {
        m_nHotSysButton = 0;
        pHot->m_bFocused = FALSE;
        ::ReleaseCapture();
        RedrawCaptionButton(pHot);
    }
    m_nHotSysButton = 0;
}

void CQVTPFrameImpl::OnWindowPosChanged(const WINDOWPOS* lpwndpos)
{
    // m_bChangingStyle shuts out the position changes that this class causes itself by setting a
    // region or a style.
    if (lpwndpos == NULL || m_bChangingStyle || m_bIsOleInPlaceActive || m_pFrame->GetSafeHwnd() == NULL)
        return;
    if ((lpwndpos->flags & SWP_NOSIZE) == 0 && m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL &&
        !m_pFrame->IsIconic())
        m_pRibbonBar->UpdateHiddenBySize(lpwndpos->cx, lpwndpos->cy);
    // A plain move leaves the region as it is; a new size or a changed frame calls for a new one.
    if ((lpwndpos->flags & SWP_NOSIZE) != 0 && (lpwndpos->flags & SWP_FRAMECHANGED) == 0)
        return;
    if (m_pRibbonBar == NULL && !IsOwnerDrawCaption())
        return;
    // A frame change without a size carries no size: the region follows the window's own.
    CSize size(lpwndpos->cx, lpwndpos->cy);
    if (lpwndpos->flags & SWP_NOSIZE)
    {
        CRect rectWindow;
        m_pFrame->GetWindowRect(rectWindow);
        size = rectWindow.Size();
    }
    m_bChangingStyle = TRUE;
    // LayoutSuspended is shared by all dock managers, so the former value is put back instead of
    // FALSE; a suspension begun further out survives.
    const BOOL bSuspended = CQVTPDockManager::LayoutSuspended;
    if (m_pDockManager != NULL)
        CQVTPDockManager::LayoutSuspended = TRUE;
    // Remembered so that OnChangeVisualManager can take the region off under a theme that sets
    // none.
    m_bWindowRegionSet = Theme()->OnSetWindowRegion(m_pFrame, size.cx, size.cy);
    CQVTPDockManager::LayoutSuspended = bSuspended;
    m_bChangingStyle = FALSE;
}

void CQVTPFrameImpl::OnFrameSized(BOOL bUpdateCaption)
{
    if (m_pRibbonBar != NULL || (Theme()->IsOwnerDrawNonClientArea() && !m_bIsOleInPlaceActive && !m_bHasSysMenuBar))
    {
        CRect rectWindow;
        m_pFrame->GetWindowRect(rectWindow);
        WINDOWPOS wp = {};
        wp.hwnd = m_pFrame->GetSafeHwnd();
        wp.x = rectWindow.left;
        wp.y = rectWindow.top;
        wp.cx = rectWindow.Width();
        wp.cy = rectWindow.Height();
        // SWP_NOSIZE is absent, so OnWindowPosChanged takes the rectangle as a real size change
        // and renews the ribbon's state and the region, although nothing moved.
        wp.flags = SWP_FRAMECHANGED;
        OnWindowPosChanged(&wp);
    }
    if (bUpdateCaption)
        UpdateCaption();
}

// A theme change: the shadow, the border style and region that suit the caption's owner, and
// the caption buttons.
void CQVTPFrameImpl::OnChangeVisualManager()
{
    const HWND hFrame = m_pFrame->GetSafeHwnd();
    if (hFrame == NULL)
        return;
    CQVTPVisualManager* pTheme = Theme();
    qvtpGlobalData.SetNcRendering(hFrame, pTheme->IsDwmCaptionEnabled());

    const DWORD dwStyle = m_pFrame->GetStyle();
    // In these cases the frame gets no shadow of its own, and one left from the former theme goes.
    if (!pTheme->IsOwnerDrawCaption() || m_bIsMDIChildFrame || (dwStyle & WS_CHILD) || m_bHasSysMenuBar ||
        m_bIsOleInPlaceActive)
    {
        delete m_pShadow;
        m_pShadow = NULL;
    }
    else if (!qvtpGlobalData.IsNT4 && !qvtpGlobalData.IsWin9x)
    {
        // The old shadow goes first, so repeated theme changes do not pile shadows up.
        delete m_pShadow;
        m_pShadow = new CQVTPShadowManager(m_pFrame, (dwStyle & WS_THICKFRAME) != 0);
        m_pShadow->Create(CSize(0, 0), -1, (UINT)-1, 0.0, 0.0);
    }

    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && HasRibbonCaption(*this))
    {
        m_pRibbonBar->RecalcLayout();
        // With the ribbon's caption on glass there is no border style, region or button of ours to
        // settle.
        if (pTheme->IsDwmCaptionEnabled())
            return;
    }

    const BOOL bZoomed = m_pFrame->IsZoomed();
    BOOL bBorderChanged = FALSE;
    if (IsOwnerDrawCaption() || HasRibbonCaption(*this))
    {
        // The border is taken off only where m_bHadBorder is set, the same condition under which
        // the other branch puts it back.
        if ((m_pFrame->GetStyle() & WS_BORDER) && m_bHadBorder && !m_bIsMDIChildFrame)
        {
            // SWP_FRAMECHANGED brings a position change at once; the flag keeps OnWindowPosChanged
            // from setting a region in the middle of this, as it is set once just below.
            m_bChangingStyle = TRUE;
            m_pFrame->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
            m_bChangingStyle = FALSE;
            bBorderChanged = TRUE;
        }
        CRect rectWindow;
        m_pFrame->GetWindowRect(rectWindow);
        m_bChangingStyle = TRUE;
        m_bWindowRegionSet = pTheme->OnSetWindowRegion(m_pFrame, rectWindow.Width(), rectWindow.Height());
        m_bChangingStyle = FALSE;
        if (bZoomed && bBorderChanged && !m_bIsMDIChildFrame)
        {
            // Windows recomputes the maximised size only on the way back to maximised.
            m_pFrame->ShowWindow(pTheme->IsOwnerDrawCaption() ? SW_RESTORE : SW_MINIMIZE);
            m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
        }
    }
    else
    {
        if ((m_pFrame->GetStyle() & WS_BORDER) == 0 && m_bHadBorder && !m_bIsMDIChildFrame)
        {
            m_bChangingStyle = TRUE;
            m_pFrame->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
            m_bChangingStyle = FALSE;
            bBorderChanged = TRUE;
        }
        // A NULL region gives the window its full rectangle back, without the shape the former
        // theme cut.
        if (m_bWindowRegionSet)
        {
            m_bWindowRegionSet = FALSE;
            ::SetWindowRgn(hFrame, NULL, TRUE);
        }
        CRect rectWindow;
        m_pFrame->GetWindowRect(rectWindow);
        if (bZoomed && bBorderChanged)
        {
            // The maximised frame is placed anew around its client area: the client rectangle in
            // screen coordinates, grown by the borders of the restored style.
            CRect rectClient;
            m_pFrame->GetClientRect(rectClient);
            m_pFrame->ClientToScreen(rectClient);
            m_pFrame->CalcWindowRect(rectClient);
            if ((m_pFrame->GetStyle() & WS_CAPTION) == WS_CAPTION)
                rectClient.top -= ::GetSystemMetrics(SM_CYCAPTION);
            m_pFrame->SetWindowPos(NULL, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (!bZoomed)
        {
            // The system recomputes the non-client area only when the size changes.
            m_pFrame->SetWindowPos(NULL, 0, 0, rectWindow.Width() + 1, rectWindow.Height() + 1,
                                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            // Back to the true size: a frame of 800 by 600 goes to 801 by 601 and returns, which
            // makes two size changes.
            m_pFrame->SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height(),
                                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        }
    }
    // Last, because the button places depend on the style and size settled above.
    UpdateCaption();
}

void CQVTPFrameImpl::OnDwmCompositionChanged()
{
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && m_pRibbonBar->IsWindowVisible() &&
        m_pRibbonBar->IsReplaceFrameCaption())
        m_pRibbonBar->OnDwmCompositionChanged();
    // Whether the caption is on glass may have changed with the composition, so rendering, shadow,
    // border and region are all decided again.
    OnChangeVisualManager();
}
