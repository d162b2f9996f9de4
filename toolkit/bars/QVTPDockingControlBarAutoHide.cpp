// Docking pane: auto-hide mode, the slide animation on window timers, the slide-back check
// and the pin button.
#include "QVTPDockingControlBar.h"

#include <afxcmn.h>

#include <algorithm>

#include "QVTPAutoHideButton.h"
#include "QVTPAutoHideToolBar.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPSlider.h"

namespace
{
// True for sides where a pane slides up or down, so its height is the extent that counts; at left
// and right sides it is the width.
BOOL IsTopOrBottom(DWORD dwAlignment)
{
    return (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
}

// A window's rectangle in the client coordinates of another window.
CRect RectIn(const CWnd* pWnd, const CWnd* pSite)
{
    // A missing window yields an empty rectangle at the origin instead of an error, so callers can
    // pass a NULL slider or strip straight in.
    CRect rect(0, 0, 0, 0);
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return rect;
    pWnd->GetWindowRect(rect);
    // Without a site the result stays in screen coordinates. Rectangles may be compared only when
    // both were taken against the same site.
    if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
        pSite->ScreenToClient(rect);
    return rect;
}

// Moves a window back to its old place across the docking direction.
void KeepAcross(CWnd* pWnd, CWnd* pSite, const CRect& rectOld, BOOL bVertSide)
{
    // The rectangle is read again here, after the layout has run, and only the pair of edges
    // across the docking direction is put back. For a left pane the old left and right return,
    // while the new top and bottom from the layout stay.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CRect rect = RectIn(pWnd, pSite);
    if (bVertSide)
    {
        rect.top = rectOld.top;
        rect.bottom = rectOld.bottom;
    }
    else
    {
        rect.left = rectOld.left;
        rect.right = rectOld.right;
    }
    pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The slider keeps its thickness and lies against the pane's inner edge: right of a left
// pane, below a top one, left of a right one, above a bottom one.
CRect SliderAgainst(const CRect& p, const CRect& s, DWORD dwAlign)
{
    // Thickness is the slider's width at a vertical edge and its height at a horizontal one; its
    // length is taken from the pane. A left pane (0,0,200,400) with a slider 4 wide gives
    // (200,0,204,400). With no side bit set the slider rectangle comes back unchanged.
    const int nThick = (dwAlign & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0 ? s.Width() : s.Height();
    if (dwAlign & CBRS_ALIGN_LEFT)
        return CRect(p.right, p.top, p.right + nThick, p.bottom);
    if (dwAlign & CBRS_ALIGN_TOP)
        return CRect(p.left, p.bottom, p.right, p.bottom + nThick);
    if (dwAlign & CBRS_ALIGN_RIGHT)
        return CRect(p.left - nThick, p.top, p.left, p.bottom);
    if (dwAlign & CBRS_ALIGN_BOTTOM)
        return CRect(p.left, p.top - nThick, p.right, p.top);
    return s;
}

void PlaceSliderAtPane(CWnd* pSlider, const CRect& rectPane, const CRect& rectSlider, DWORD dwAlign)
{
    if (pSlider == NULL || pSlider->GetSafeHwnd() == NULL)
        return;
    const CRect rect = SliderAgainst(rectPane, rectSlider, dwAlign);
    pSlider->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowNoActivate(CWnd* pWnd, BOOL bShow)
{
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}
} // namespace

// Needs the style flag, a slider and a dock manager, in that order, because the last test asks the
// manager about the slider's current side. A missing dock bar at that side also ends as NULL in
// the downcast and so as FALSE.
BOOL CQVTPDockingControlBar::CanAutoHide() const
{
    if ((GetControlBarStyle() & BarCanAutoHide) == 0)
        return FALSE;
    CQVTPSlider* pSlider = GetDefaultSlider();
    CQVTPDockManager* pManager = GetPaneDockManager();
    if (pSlider == NULL || pManager == NULL)
        return FALSE;
    // The dock manager allows auto-hide at the sides it has auto-hide dock bars for.
    return DYNAMIC_DOWNCAST(CQVTPAutoHideDockBar, pManager->FindDockBar(pSlider->GetCurrentAlignment(), FALSE)) !=
           NULL;
}

// Gives the edge that a sliding pane starts from and stops at. The whole dock bar is measured when
// the strip lies in one, and the coordinates are those of the same site that SlideStep and
// IsSlideFinished use for the pane. Without a strip window the result is empty.
CRect CQVTPDockingControlBar::GetStripRect() const
{
    if (m_pAutoHideBar == NULL || m_pAutoHideBar->GetSafeHwnd() == NULL)
        return CRect(0, 0, 0, 0);
    CWnd* pSite = GetDockSite() != NULL ? static_cast<CWnd*>(GetDockSite()) : GetParent();
    CWnd* pStrip = m_pAutoHideBar->GetParentDockBar() != NULL ? static_cast<CWnd*>(m_pAutoHideBar->GetParentDockBar())
                                                               : static_cast<CWnd*>(m_pAutoHideBar);
    return RectIn(pStrip, pSite);
}

// ---- timers ----

void CQVTPDockingControlBar::KillSlideTimers()
{
    // Timers can be killed only while the window exists, but the IDs are cleared in either case,
    // so zero means that no timer is running. m_bSliding is left alone on purpose of its readers:
    // Slide still needs it to see that it interrupted a running slide.
    if (m_hWnd != NULL)
    {
        if (m_nSlideTimerID != 0)
            KillTimer(m_nSlideTimerID);
        if (m_nCheckTimerID != 0)
            KillTimer(m_nCheckTimerID);
    }
    m_nSlideTimerID = 0;
    m_nCheckTimerID = 0;
}

void CQVTPDockingControlBar::RestartCheckTimer()
{
    if (m_hWnd == NULL)
        return;
    // The check starts a full new period from here, so a pane that has just slid out is not tested
    // at once.
    if (m_nCheckTimerID != 0)
        KillTimer(m_nCheckTimerID);
    m_nCheckTimerID = SetTimer(TimerAutoHideCheck, AutoHideCheckPeriod, NULL);
}

void CQVTPDockingControlBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    // The timer ID itself carries the direction of the slide; no separate flag is consulted.
    case TimerSlideIn:
    case TimerSlideOut:
        OnSlideTimer(nIDEvent == TimerSlideOut);
        break;
    case TimerAutoHideCheck:
        // A FALSE result leaves the timer running, so the condition is tried again each period
        // until the pane may slide back.
        if (CheckAutoHideCondition())
        {
            // The constant is used rather than the member, since a successful check has gone
            // through Slide, and KillSlideTimers has already set m_nCheckTimerID to zero there.
            KillTimer(TimerAutoHideCheck);
            m_nCheckTimerID = 0;
        }
        break;
    case TimerButtonRepeat:
        OnButtonRepeatTimer();
        break;
    default:
        break;
    }
}

// One tick of a slide: move a step, then ask whether the goal is reached. Until it is, the timer
// keeps running and the next tick moves further. The step must come before the test, because the
// test reads the actual window positions.
void CQVTPDockingControlBar::OnSlideTimer(BOOL bShow)
{
    m_bSlidIn = !bShow;
    SlideStep(bShow);
    if (!IsSlideFinished(bShow))
        return;
    if (m_nSlideTimerID != 0)
        KillTimer(m_nSlideTimerID);
    m_nSlideTimerID = 0;
    m_nSlideStepCount = 0;
    m_bSliding = FALSE;
    CQVTPSlider* pSlider = GetDefaultSlider();
    if (bShow)
    {
        // A pane that is fully out is repainted with its frame and children, and only now does the
        // check start that will send it back once the mouse has left.
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        if (pSlider != NULL)
            pSlider->Invalidate();
        RestartCheckTimer();
    }
    else
    {
        // The windows are hidden after the last step, not at the start, so that the way back can
        // be seen.
        ShowNoActivate(this, FALSE);
        ShowNoActivate(pSlider, FALSE);
    }
}

// ---- slides ----

void CQVTPDockingControlBar::Slide(BOOL bShow, BOOL bAnimate)
{
    if (!m_bAutoHideMode || m_hWnd == NULL)
        return;
    // Both timers stop first, so a slide in the opposite direction cannot go on beside the new
    // one. The check timer is started again when a slide out has ended.
    KillSlideTimers();
    CQVTPSlider* pSlider = GetDefaultSlider();
    CWnd* pSite = GetDockSite() != NULL ? static_cast<CWnd*>(GetDockSite()) : GetParent();
    const BOOL bVertSide = IsTopOrBottom(GetCurrentAlignment());

    CRect rectWindow = RectIn(this, pSite);
    // With one step, the step is the pane's present extent across its edge instead of a fraction
    // of it. This applies to animated calls too when animation is switched off or the session is
    // remote; those still run through the timer.
    const BOOL bOneStep = !bAnimate || NoAnimation || qvtpGlobalData.IsRemoteSession;
    if (bOneStep)
        m_nSlideStep = bVertSide ? rectWindow.Height() : rectWindow.Width();
    if (!bAnimate)
    {
        // The full rectangle must be saved before SlideStep changes the window, as the resizing
        // animation later takes the target size from it.
        m_rectRestored = rectWindow;
        SlideStep(FALSE);
        ShowNoActivate(this, FALSE);
        ShowNoActivate(pSlider, FALSE);
        return;
    }

    CQVTPDockManager* pManager = GetPaneDockManager();
    if (bShow)
    {
        if (pManager != NULL)
        {
            pManager->HideAutoHidePanes(this, TRUE);
            // The layout gives the pane and slider their length along the edge; across it
            // they stay where the last slide left them, behind the strip.
            const CRect rectSlider = RectIn(pSlider, pSite);
            // The layout may resize both windows, so the pane's and the slider's rectangles were
            // read before this call. The pane is put back first and the slider is then laid
            // against it, because the slider's place is derived from the pane's.
            pManager->AlignAutoHideStrip(this, FALSE);
            KeepAcross(this, pSite, rectWindow, bVertSide);
            PlaceSliderAtPane(pSlider, RectIn(this, pSite), rectSlider, GetCurrentAlignment());
        }
        ShowNoActivate(this, TRUE);
        ShowNoActivate(pSlider, TRUE);
        rectWindow = RectIn(this, pSite);
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Each HWND_TOP call puts its window above those raised earlier. The slider therefore ends
    // above the pane, and in animation mode 1 the auto-hide dock bars end above both.
    if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL)
        ::SetWindowPos(pSlider->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_nAnimationMode == 1 && pManager != NULL)
    {
        // The pane slides from behind its strip: the auto-hide dock bars stay on top.
        for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = pManager->GetBars().GetNext(pos);
            if (pObj->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideDockBar)))
                ::SetWindowPos(static_cast<CWnd*>(pObj)->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }

    // The first WM_TIMER is delivered through the message loop, so the step length and flags set
    // below are in place before OnSlideTimer runs.
    m_nSlideTimerID = SetTimer(bShow ? TimerSlideOut : TimerSlideIn, SlideTimerPeriod, NULL);
    if (!bOneStep)
    {
        if (m_nAnimationMode == 2)
        {
            // Only a slide back from rest sees the pane at full size. If it interrupts a slide
            // out, with say 80 of 200 pixels showing, saving the rectangle would make 80 the full
            // width from then on, so the older one is kept.
            if (!bShow && !m_bSliding)
                m_rectRestored = rectWindow;
            // Integer division gives 0 for a pane smaller than SlideSteps, and with a zero step
            // the slide would never end; hence at least one pixel. The saved size is used because
            // the pane itself may be shrunk to nothing at this point.
            m_nSlideStep = std::max(1, (bVertSide ? m_rectRestored.Height() : m_rectRestored.Width()) / SlideSteps);
        }
        else
            m_nSlideStep = std::max(1, (bVertSide ? rectWindow.Height() : rectWindow.Width()) / SlideSteps);
    }
    m_nSlideStepCount = 0;
    m_bSliding = TRUE;
}

void CQVTPDockingControlBar::SlideStep(BOOL bShow)
{
    if (m_hWnd == NULL)
        return;
    CWnd* pSite = GetDockSite() != NULL ? static_cast<CWnd*>(GetDockSite()) : GetParent();
    CQVTPSlider* pSlider = GetDefaultSlider();
    CRect p = RectIn(this, pSite);
    CRect s = RectIn(pSlider, pSite);
    const CRect r = GetStripRect();
    const DWORD dwAlign = GetCurrentAlignment();
    // In a mirrored site the client x axis runs from right to left, so horizontal moves and their
    // stops change sign. Vertical moves are not affected.
    const BOOL bRTL = pSite != NULL && (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    m_nSlideStepCount++;

    // In mode 2 the outer edge stays and the inner edge moves, limited at both ends. A left pane
    // at 20 to 220 with step 60 slides back with right edges 160, 100, 40 and 20; the last would
    // be -20 without the limit. The slider follows the moving edge.
    if (m_nAnimationMode == 2)
    {
        if (dwAlign & CBRS_ALIGN_LEFT)
            p.right = bShow ? std::min<LONG>(p.right + m_nSlideStep, p.left + m_rectRestored.Width())
                            : std::max<LONG>(p.right - m_nSlideStep, p.left);
        else if (dwAlign & CBRS_ALIGN_TOP)
            p.bottom = bShow ? std::min<LONG>(p.bottom + m_nSlideStep, p.top + m_rectRestored.Height())
                             : std::max<LONG>(p.bottom - m_nSlideStep, p.top);
        else if (dwAlign & CBRS_ALIGN_RIGHT)
            p.left = bShow ? std::max<LONG>(p.left - m_nSlideStep, p.right - m_rectRestored.Width())
                           : std::min<LONG>(p.left + m_nSlideStep, p.right);
        else if (dwAlign & CBRS_ALIGN_BOTTOM)
            p.top = bShow ? std::max<LONG>(p.top - m_nSlideStep, p.bottom - m_rectRestored.Height())
                          : std::min<LONG>(p.top + m_nSlideStep, p.bottom);
        s = SliderAgainst(p, s, dwAlign);
    }
    else
    {
        CSize move(0, 0);
        // A positive d means out of the strip, towards the middle of the site; the side then
        // decides the axis and the sign.
        const int d = bShow ? m_nSlideStep : -m_nSlideStep;
        if (dwAlign & CBRS_ALIGN_LEFT)
            move.cx = bRTL ? -d : d;
        else if (dwAlign & CBRS_ALIGN_RIGHT)
            move.cx = bRTL ? d : -d;
        else if (dwAlign & CBRS_ALIGN_TOP)
            move.cy = d;
        else if (dwAlign & CBRS_ALIGN_BOTTOM)
            move.cy = -d;
        p.OffsetRect(move);
        if (bShow)
        {
            // The last step stops at the strip.
            CSize fix(0, 0);
            // The correction is zero until the pane has passed the strip's inner edge. With that
            // edge at 24, a left pane starting at -176 with step 60 goes to -116, -56, 4 and 64,
            // and the last is pulled back by 40 to 24. The way back has no such stop and may
            // overshoot, which the next slide out makes up for.
            if (dwAlign & CBRS_ALIGN_LEFT)
                fix.cx = bRTL ? std::max<LONG>(0, r.left - p.right) : std::min<LONG>(0, r.right - p.left);
            else if (dwAlign & CBRS_ALIGN_TOP)
                fix.cy = std::min<LONG>(0, r.bottom - p.top);
            else if (dwAlign & CBRS_ALIGN_RIGHT)
                fix.cx = bRTL ? std::min<LONG>(0, r.right - p.left) : std::max<LONG>(0, r.left - p.right);
            else if (dwAlign & CBRS_ALIGN_BOTTOM)
                fix.cy = std::max<LONG>(0, r.top - p.bottom);
            p.OffsetRect(fix);
            // The correction is added to the move so that the slider travels exactly as far as the
            // pane and stays against its edge.
            move += fix;
        }
        s.OffsetRect(move);
    }

    SetWindowPos(NULL, p.left, p.top, p.Width(), p.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (pSlider != NULL && pSlider->GetSafeHwnd() != NULL)
        pSlider->SetWindowPos(NULL, s.left, s.top, s.Width(), s.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CQVTPDockingControlBar::IsSlideFinished(BOOL bShow) const
{
    // Once the mode has ended there is nothing left to slide, and TRUE lets the timer tick stop.
    if (!m_bAutoHideMode || m_hWnd == NULL)
        return TRUE;
    CWnd* pSite = GetDockSite() != NULL ? static_cast<CWnd*>(GetDockSite()) : GetParent();
    const CRect p = RectIn(this, pSite);
    const CRect r = GetStripRect();
    const BOOL bRTL = pSite != NULL && (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const DWORD dwAlign = GetCurrentAlignment();
    if (m_nAnimationMode == 2)
    {
        const BOOL bVertSide = IsTopOrBottom(dwAlign);
        if ((dwAlign & CBRS_ALIGN_ANY) == 0)
            return FALSE;
        const int nNow = bVertSide ? p.Height() : p.Width();
        const int nFull = bVertSide ? m_rectRestored.Height() : m_rectRestored.Width();
        // Compares extents, not positions: out is done at the saved size, back is done when
        // nothing of the pane is left.
        return bShow ? nNow >= nFull : nNow < 1;
    }
    // Out is done when the pane lies wholly beyond the strip; back is done when its inner edge no
    // longer shows past the strip's. With a strip from 0 to 24, a left pane is out at left 24 and
    // back at right 24 or less. The other sides mirror this test.
    if (dwAlign & CBRS_ALIGN_LEFT)
        return bShow ? (bRTL ? r.left >= p.right : p.left >= r.right) : (bRTL ? p.left >= r.left : p.right <= r.right);
    if (dwAlign & CBRS_ALIGN_TOP)
        return bShow ? p.top >= r.bottom : p.bottom <= r.bottom;
    if (dwAlign & CBRS_ALIGN_RIGHT)
        return bShow ? (bRTL ? p.left >= r.right : r.left >= p.right) : (bRTL ? p.right <= r.right : p.left >= r.left);
    if (dwAlign & CBRS_ALIGN_BOTTOM)
        return bShow ? r.top >= p.bottom : p.top >= r.top;
    return FALSE;
}

// ---- slide-back check ----

BOOL CQVTPDockingControlBar::CheckAutoHideCondition()
{
    if (m_bActive || m_bAutoHideCheckBlocked || !m_bAutoHideMode || CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL && (m_pToolTip->GetStyle() & WS_VISIBLE) != 0)
        return FALSE;

    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    CQVTPSlider* pSlider = GetDefaultSlider();
    const HWND hSlider = pSlider != NULL ? pSlider->GetSafeHwnd() : NULL;
    // The class is looked up by name once, at the first call. If it is not registered then, the
    // pointer stays NULL and the tip test is skipped.
    static CRuntimeClass* const pInplaceTip = CRuntimeClass::FromName("CQVTPInplaceToolTipCtrl");
    // Climbing the parents makes a child control of the pane count as the pane. For popup windows
    // GetParent returns the owner, so popups owned by the pane keep it out as well.
    for (HWND h = ::WindowFromPoint(pt); h != NULL; h = ::GetParent(h))
    {
        if (h == m_hWnd || (hSlider != NULL && h == hSlider))
            return FALSE;
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pInplaceTip != NULL && pWnd != NULL && pWnd->IsKindOf(pInplaceTip))
            return FALSE;
    }

    CRect rect;
    GetWindowRect(rect);
    if (hSlider != NULL)
    {
        CRect rectSlider;
        pSlider->GetWindowRect(rectSlider);
        // The union also covers the case where a foreign window lies over the pane: the mouse is
        // then inside the rectangle though the walk above did not meet the pane.
        rect.UnionRect(rect, rectSlider);
    }
    if (rect.PtInRect(pt))
        return FALSE;
    // Resting on the pane's own strip button counts as being on the pane; otherwise it would slide
    // away under the mouse that has called it out.
    if (m_pAutoHideButton != NULL && m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL)
    {
        CRect rectButton = m_pAutoHideButton->GetRect();
        m_pAutoHideBar->ClientToScreen(rectButton);
        if (rectButton.PtInRect(pt))
            return FALSE;
    }

    Slide(FALSE, TRUE);
    return TRUE;
}

// ---- entering and leaving the mode ----

CQVTPAutoHideToolBar* CQVTPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                              CQVTPAutoHideToolBar* pCurrentBar, BOOL bAnimate)
{
    // Asking for the present state changes nothing and hands the caller's strip back.
    if (m_hWnd == NULL || bMode == m_bAutoHideMode)
        return pCurrentBar;
    if (!bMode)
    {
        // The strip's dock bar unpins the whole group; a strip outside one unpins the pane.
        CQVTPAutoHideDockBar* pDockBar =
            m_pAutoHideBar != NULL ? DYNAMIC_DOWNCAST(CQVTPAutoHideDockBar, m_pAutoHideBar->GetParent()) : NULL;
        if (pDockBar != NULL)
            pDockBar->UnpinGroup(m_pAutoHideBar);
        else
            RestoreFromAutoHide(NULL);
        return pCurrentBar;
    }

    // The site and the old rectangle are read while the pane is still docked; both are needed
    // after UndockControlBar, for the new slider and for repainting the area left free.
    CWnd* pSite = GetDockSite();
    m_bAutoHideMode = TRUE;
    const CRect rectOld = RectIn(this, pSite);
    StoreRecentDockSiteInfo();
    UndockControlBar(FALSE);

    CQVTPSlider* pSlider = CreateDefaultSlider(dwAlignment, pSite);
    if (pSlider == NULL)
    {
        // Without a slider the mode cannot work, so the flag is taken back and the pane docked
        // again. NULL tells the caller that no strip was made.
        m_bAutoHideMode = FALSE;
        Dock(this, NULL, 2);
        return NULL;
    }
    m_hDefaultSlider = pSlider->GetSafeHwnd();
    pSlider->SetAutoHideMode(TRUE);
    pSlider->AddControlBar(this);
    // Pane and slider must carry the same side, as SlideStep places the slider by the pane's
    // alignment.
    SetAlignment(dwAlignment);
    pSlider->SetAlignment(dwAlignment);

    CQVTPDockManager* pManager = GetPaneDockManager();
    CQVTPAutoHideToolBar* pBar = pManager != NULL ? pManager->AddAutoHideStrip(this, pCurrentBar) : NULL;
    // The strip is stored here only if the pane has none yet, so a pointer set while the strip was
    // being added is kept.
    if (pBar != NULL && m_pAutoHideBar == NULL)
        m_pAutoHideBar = pBar;

    if ((GetStyle() & WS_VISIBLE) != 0)
    {
        pSlider->RedrawWindow(NULL, NULL,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        if (pSite != NULL)
            pSite->RedrawWindow(rectOld, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    else
        ShowWindow(SW_SHOWNOACTIVATE);

    if (bAnimate)
    {
        RestartCheckTimer();
        Slide(FALSE, TRUE);
        // The focus goes to the site, since the pane is on its way out of sight.
        if (pSite != NULL)
            pSite->SetFocus();
    }
    else
        Slide(FALSE, FALSE);
    // Position, size and order stay; SWP_FRAMECHANGED alone makes Windows work out the non-client
    // area again.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_FRAMECHANGED);
    return pBar;
}

// Undoes the mode for one pane: timers, button, slider, then docking. With pTabTarget it becomes a
// tab there, otherwise it is docked on its own. If that docking fails, FALSE is returned with the
// strip and slider already given up.
BOOL CQVTPDockingControlBar::RestoreFromAutoHide(CQVTPDockingControlBar* pTabTarget)
{
    m_bAutoHideMode = FALSE;
    KillSlideTimers();
    m_bSliding = FALSE;
    // Must be read before the button is removed, because the strip may go with its last button.
    const BOOL bActive = m_pAutoHideBar != NULL && m_pAutoHideBar->GetRowOwnerData() != 0;
    // The strip removes the pane's button (and goes with its last one); the pane forgets both.
    if (m_pAutoHideBar != NULL)
        m_pAutoHideBar->RemoveAutoHideButton(this);

    // The auto-hide slider goes with the mode.
    CQVTPSlider* pSlider = GetDefaultSlider();
    // The pointer was fetched beforehand, so the handle can be dropped now. The slider leaves the
    // manager while its window still exists and is destroyed after that.
    m_hDefaultSlider = NULL;
    if (CQVTPDockManager* pManager = GetPaneDockManager())
        if (pSlider != NULL)
            pManager->RemoveControlBar(pSlider, FALSE, FALSE, TRUE);
    if (pSlider != NULL)
        pSlider->DestroyWindow();
    m_pAutoHideBar = NULL;
    m_pAutoHideButton = NULL;

    // Group members come back as tabs of the group's first pane.
    if (pTabTarget != NULL && pTabTarget != this)
        AttachToTabWnd(pTabTarget, 3, bActive);
    else if (!Dock(this, NULL, 2))
        return FALSE;
    ShowControlBar(TRUE, FALSE, bActive);
    RecalcFrameLayout();
    return TRUE;
}

// ---- the pin button ----

void CQVTPDockingControlBar::UpdatePinState()
{
    CQVTPSlider* pSlider = GetDefaultSlider();
    // Toggles the mode at the slider's side, with animation.
    if (CanAutoHide() && pSlider != NULL)
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment(), NULL, TRUE);
}

void CQVTPDockingControlBar::OnPinButton()
{
    CQVTPSlider* pSlider = GetDefaultSlider();
    CQVTPDockManager* pManager = GetPaneDockManager();
    const BOOL bCtrl = (CQVTPInputSource::Get().GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // With Ctrl held, pinning takes in the whole container, without animation. Drawing of the site
    // is off meanwhile, so the panes vanish in one repaint.
    if (bCtrl && m_bAutoHideAllAllowed)
    {
        CWnd* pSite = GetDockSite();
        if (pSite != NULL)
            pSite->SendMessage(WM_SETREDRAW, FALSE);
        if (!m_bAutoHideMode && pSlider != NULL)
        {
            // The side is read once up front, since each switched pane gets a new default slider
            // and drops out of this one.
            const DWORD dwAlign = pSlider->GetCurrentAlignment();
            // Every visible pane of the same slider's container goes to the strip at once.
            CObList lstPanes;
            if (pManager != NULL)
                for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL;)
                {
                    CQVTPDockingControlBar* pPane =
                        DYNAMIC_DOWNCAST(CQVTPDockingControlBar, pManager->GetBars().GetNext(pos));
                    // The panes are collected before any is switched: SetAutoHideMode replaces a
                    // pane's default slider, and this comparison would no longer hold. The clicked
                    // pane is matched by the same test as the others.
                    if (pPane != NULL && pPane->GetDefaultSlider() == pSlider && pPane->m_bAutoHideAllAllowed &&
                        (pPane->GetStyle() & WS_VISIBLE) != 0)
                        lstPanes.AddTail(pPane);
                }
            for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
                static_cast<CQVTPDockingControlBar*>(lstPanes.GetNext(pos))
                    ->SetAutoHideMode(TRUE, dwAlign, NULL, FALSE);
        }
        else if (m_bAutoHideMode)
            SetAutoHideMode(FALSE, GetCurrentAlignment(), NULL, TRUE);
        if (pSite != NULL)
        {
            // Drawing must be on again before the layout and the full repaint, or their result
            // would not show.
            pSite->SendMessage(WM_SETREDRAW, TRUE);
            if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSite))
                pFrame->RecalcLayout();
            pSite->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        return;
    }
    if (pManager != NULL && pSlider != NULL &&
        DYNAMIC_DOWNCAST(CQVTPAutoHideDockBar, pManager->FindDockBar(pSlider->GetCurrentAlignment(), FALSE)) != NULL)
        SetAutoHideMode(!m_bAutoHideMode, pSlider->GetCurrentAlignment(), NULL, TRUE);
}
