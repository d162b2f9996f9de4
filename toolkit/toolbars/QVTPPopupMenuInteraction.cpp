// The input side of the popup menu: keys before the bar, the scroll area (buttons, timer,
// wheel, list-mode scroll bar), the tear-off strip, the resize bar and the hit test that
// the mouse hooks of dialogs and frames use.
#include "QVTPPopupMenu.h"

#include <afxcmn.h>

#include <algorithm>

#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPVisualManager.h"

// Gives the client rectangle left for the menu bar, in client coordinates. The shadow strip is
// taken off first, except in customize mode, then the border, then the tear-off strip and the
// resize bar. Each of those two counts only while its rectangle is non-empty, and it sets the edge
// outright instead of deducting a height.
CRect CQVTPPopupMenu::ItemArea() const
{
    CRect rect;
    GetClientRect(&rect);
    if (!CQVTPToolBar::IsCustomizeMode())
    {
        rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
    }
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    if (!m_rectTearOffCaption.IsRectEmpty())
        rect.top = m_rectTearOffCaption.bottom;
    if (!m_rectResize.IsRectEmpty())
    {
        if (m_bResizeBarTop)
            rect.top = m_rectResize.bottom;
        else
            rect.bottom = m_rectResize.top;
    }
    return rect;
}

BOOL CQVTPPopupMenu::CanScrollUp() const
{
    return GetMenuBar()->GetOffset() > 0;
}

// Compares the last row's bottom with m_nMenuBarHeight, so the answer is only as current as that
// field. AdjustScroll therefore refreshes the height just before it asks. An empty bar cannot
// scroll, and the early return also keeps nCount - 1 from becoming -1.
BOOL CQVTPPopupMenu::CanScrollDown() const
{
    const int nCount = GetMenuBar()->GetCount();
    if (nCount == 0)
        return FALSE;
    CQVTPToolbarButton* pLast = GetMenuBar()->GetButton(nCount - 1);
    const int nFirst = GetMenuBar()->GetOffset() * GetMenuBar()->GetRowHeight();
    // Rows are placed from the client top less the scrolled part.
    return pLast->Rect().bottom + nFirst > nFirst + m_nMenuBarHeight;
}

// Decides which scroll buttons are needed, places them and gives the bar what remains. Returns
// TRUE when either button rectangle changed, which callers use to tell whether the layout shifted.
// Without bForce an unchanged pair of buttons leads only to AdjustLayout, and the bar window is
// not moved.
BOOL CQVTPPopupMenu::AdjustScroll(BOOL bForce)
{
    if (GetMenuBar()->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rectArea = ItemArea();
    const CRect rectUpOld = m_rectScrollUp, rectDnOld = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    UINT uiFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    const int nBorder = GetBorderSize();
    if (m_bScrollable)
    {
        // In scroll bar mode the system scroll bar's width comes off the right side and both
        // button rectangles stay empty, so the hover scrolling in OnMouseMove finds nothing to
        // hit.
        if (m_bScrollBarMode)
            rectArea.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        else
        {
            // Measured against the whole area first: the buttons take room from it.
            m_nMenuBarHeight = rectArea.Height();
            if (CanScrollUp())
            {
                m_rectScrollUp = CRect(rectArea.left, rectArea.top + nBorder, rectArea.right,
                                       rectArea.top + nBorder + m_iScrollBtnHeight);
                rectArea.top += m_iScrollBtnHeight + nBorder;
            }
            // Taken again because the up button may have shortened the area, and CanScrollDown
            // must judge by the reduced height. With an area 100 high, a border of 2 and buttons
            // of 12, the up button leaves 86, and a down button then leaves 72.
            m_nMenuBarHeight = rectArea.Height();
            if (CanScrollDown())
            {
                m_rectScrollDn = CRect(rectArea.left, rectArea.bottom - m_iScrollBtnHeight, rectArea.right,
                                       rectArea.bottom);
                rectArea.bottom -= m_iScrollBtnHeight + nBorder;
            }
        }
    }
    else if (!m_bAnimationIsDone)
    {
        // While the opening animation still runs, the bar is positioned without drawing, and a
        // scroll under way is ended by stopping the timer and clearing the mode together.
        uiFlags |= SWP_NOREDRAW;
        KillTimer(TimerScroll);
        m_iScrollMode = 0;
    }
    const BOOL bChanged = rectUpOld != m_rectScrollUp || rectDnOld != m_rectScrollDn;
    if (!bForce && !bChanged)
        GetMenuBar()->AdjustLayout();
    else
    {
        GetMenuBar()->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(), uiFlags);
        m_nMenuBarHeight = rectArea.Height();
    }
    // Old and new rectangles are both invalidated, so that a button that has just gone is erased
    // as well as a new one drawn.
    if (bChanged)
    {
        InvalidateRect(rectUpOld);
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollUp);
        InvalidateRect(m_rectScrollDn);
        UpdateWindow();
    }
    return bChanged;
}

// Takes a screen point. The order of tests matters: the right shadow is checked before the bottom
// one, so the corner they share counts as HitShadowRight. With a shadow of 4 and a window right
// edge of 200, x from 196 to 199 is shadow. Only the tear-off test needs client coordinates.
int CQVTPPopupMenu::HitTestPoint(CPoint pt) const
{
    CRect rectWindow;
    ::GetWindowRect(m_hWnd, &rectWindow);
    if (!rectWindow.PtInRect(pt))
        return HitOutside;
    if (m_iShadowSize > 0 && pt.x >= rectWindow.right - m_iShadowSize)
        return HitShadowRight;
    if (m_iShadowSize > 0 && pt.y >= rectWindow.bottom - m_iShadowSize)
        return HitShadowBottom;
    CPoint ptClient = pt;
    ::ScreenToClient(m_hWnd, &ptClient);
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(ptClient))
        return HitTearOff;
    return HitInside;
}

// ---- keys -----------------------------------------------------------------------------------------

void CQVTPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Swapped once up front, so the cases below read VK_LEFT as going back and VK_RIGHT as going
    // deeper or on, whatever the reading direction.
    if (m_bRTL && (nChar == VK_LEFT || nChar == VK_RIGHT))
        nChar = nChar == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const BOOL bCustomizing = CQVTPToolBar::IsCustomizeMode();
    switch (nChar)
    {
    case VK_ESCAPE:
        // Set before CloseMenu, so that it already holds while the closing runs.
        m_bEscClose = TRUE;
        CloseMenu(TRUE);
        return;
    case VK_RETURN:
        if (!bCustomizing)
            GetMenuBar()->OnKey(nChar);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        // Without the scroll bar, the paging keys skip the menu bar's OnKey and go straight to the
        // base class after the switch.
        if (!m_bScrollBarMode)
            break;
        GetMenuBar()->OnKey(nChar);
        ScrollToHighlighted();
        return;
    case VK_DOWN:
        if ((::GetKeyState(VK_CONTROL) & 0x8000) && !GetMenuBar()->AreAllCommandsShown())
        {
            ShowAllCommands();
            return;
        }
        // fall through
    case VK_HOME:
    case VK_END:
    case VK_UP:
        // In customize mode the highlight is not moved by these keys, yet the view is still
        // brought to the row that is highlighted.
        if (!bCustomizing)
            GetMenuBar()->OnKey(nChar);
        ScrollToHighlighted();
        return;
    case VK_LEFT:
    {
        CQVTPToolBar* pMenuBar = GetParentMenuBar();
        // A parent bar that is itself a popup's bar does not take this branch; there the key only
        // closes this sub-menu, and only while its parent button is still dropped down.
        if (pMenuBar != NULL && !pMenuBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
        {
            // The menu bar moves to its previous menu.
            pMenuBar->HighlightPrevButton();
            return;
        }
        if (m_pParentBtn != NULL && m_pParentBtn->IsDroppedDown())
            CloseMenu(FALSE);
        return;
    }
    case VK_RIGHT:
    {
        // The animation setting is shared by all toolbars. It is switched off so a sub-menu opened
        // by key appears without animation, and it must be put back on every path, so no branch
        // before the restore may return.
        const int nAnimation = CQVTPToolBar::Statics().MenuAnimation;
        CQVTPToolBar::Statics().MenuAnimation = NoAnimation;
        CQVTPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetMenuBar()->GetHighlightedButton());
        const HWND hwndSelf = m_hWnd;
        // A disabled item counts as having no sub-menu, so the key moves on to the next menu just
        // as it does from a plain command.
        const BOOL bSubMenuItem = pItem != NULL &&
                                  (pItem->m_nID == kSubMenu || pItem->m_nID == 0 || pItem->OpenPopupWithoutItems()) &&
                                  (pItem->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0;
        CQVTPPopupMenu* pOpenSub = bSubMenuItem ? pItem->GetPopupMenu() : NULL;
        if (pOpenSub != NULL && pOpenSub->GetSafeHwnd() != NULL && !pOpenSub->m_bIsClosing &&
            pOpenSub->GetMenuBar()->GetHighlightedButton() == NULL)
        {
            // The sub-menu opened already after the hover delay and nothing in it is chosen
            // yet (the key may have climbed up from it): the key enters it, and a close the
            // mouse had scheduled is called off. A sub-menu with a chosen row sent the key up
            // to move on to the next menu.
            if (GetMenuBar()->GetDelayedClose() == pItem)
                GetMenuBar()->OpenDelayedSubMenu();
            ActivatePopupMenu(GetHostFrame(), pOpenSub);
            pOpenSub->SendMessage(WM_KEYDOWN, VK_HOME);
        }
        else if (bSubMenuItem && pItem->OpenPopupMenu(GetMenuBar()))
        {
            // The popup is asked for again because opening may have created it. VK_HOME then runs
            // through the sub-menu's own OnKeyDown, which passes it to its bar.
            if (CQVTPPopupMenu* pSub = pItem->GetPopupMenu())
                pSub->SendMessage(WM_KEYDOWN, VK_HOME);
        }
        else
        {
            CQVTPToolBar* pMenuBar = GetParentMenuBar();
            CQVTPPopupMenu* pParentPopup = GetParentPopupMenu();
            // A popup passes the key up to its parent popup until one hangs from a menu bar, which
            // moves to its next menu. The parent swaps the arrows again when it is right-to-left,
            // so the unswapped key is sent: a physical left arrives here as VK_RIGHT, goes up as
            // VK_LEFT and becomes VK_RIGHT again there.
            if (pMenuBar != NULL)
                pMenuBar->HighlightNextButton();
            else if (pParentPopup != NULL)
                pParentPopup->SendMessage(WM_KEYDOWN, m_bRTL ? VK_LEFT : VK_RIGHT);
        }
        CQVTPToolBar::Statics().MenuAnimation = nAnimation;
        if (!::IsWindow(hwndSelf))
            return;
        return;
    }
    default:
        if (GetMenuBar()->OnKey(nChar))
            return;
    }
    CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Moves the row offset just far enough to show the highlighted row, then brings the buttons or the
// scroll bar into line. Does nothing if the menu does not scroll or no button exists at the
// highlighted index.
void CQVTPPopupMenu::ScrollToHighlighted()
{
    if (!m_bScrollable || GetSafeHwnd() == NULL)
        return;
    const int iHighlighted = GetMenuBar()->GetHighlightedIndex();
    CQVTPToolbarButton* pItem = GetMenuBar()->GetButton(iHighlighted);
    if (pItem == NULL)
        return;
    const int nRow = std::max(1, GetMenuBar()->GetRowHeight());
    CRect rectClient;
    GetMenuBar()->GetClientRect(&rectClient);
    const CRect rectItem = pItem->Rect();
    int nDelta = 0;
    // Integer division drops the fraction, so one extra row is added in the scroll direction to
    // cover a partly hidden row. With rows of 20, a top 5 above the view gives 0 - 1 = -1, and a
    // bottom 25 below it gives 1 + 1 = 2. A row wholly in view leaves 0.
    if (rectItem.top < rectClient.top)
        nDelta = (rectItem.top - rectClient.top) / nRow - 1;
    else if (rectItem.bottom > rectClient.bottom)
        nDelta = (rectItem.bottom - rectClient.bottom) / nRow + 1;
    if (nDelta == 0)
        return;
    // Last useful offset, with two rows' worth of height held back from the visible count. For 30
    // rows of 20 in a menu 200 high it is 30 - 8 - 1 = 21. A short list can make it negative,
    // which is why the clamp to 0 is the outer one.
    const int nMax = GetMenuBar()->GetCount() - (m_FinalSize.cy / nRow - 2) - 1;
    const int iOffset = std::max(0, std::min(GetMenuBar()->GetOffset() + nDelta, nMax));
    const BOOL bChanged = GetMenuBar()->SetOffset(iOffset);
    const BOOL bLayout = AdjustScroll(FALSE);
    // With buttons instead of a scroll bar, the new offset may have shown or hidden one and so
    // changed the bar's height. A second pass then works from the new state.
    if (m_bScrollBarMode && m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL)
        m_pScrollBar->SetScrollPos(GetMenuBar()->GetOffset());
    else if (bChanged && bLayout)
        AdjustScroll(FALSE);
    if (GetMenuBar()->m_bIsListMode)
        OnChangeSelection(iHighlighted);
}

// ---- mouse ----------------------------------------------------------------------------------------

void CQVTPPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the strip is held, moves inside it are swallowed, and the first move outside tears the
    // menu off. Capture and flag are given up before TearOff, so tracking is already over when it
    // runs.
    if (m_bTearOffTracking)
    {
        if (m_rectTearOffCaption.PtInRect(point))
            return;
        ReleaseCapture();
        m_bTearOffTracking = FALSE;
        TearOff(point);
        return;
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    // A non-zero mode means the timer is already running. Returning here keeps further moves from
    // restarting its period, which would hold scrolling back while the mouse moves.
    if (!m_bScrollable || m_iScrollMode != 0)
        return;
    if (m_rectScrollUp.PtInRect(point) && CanScrollUp())
    {
        m_iScrollMode = -1;
        InvalidateRect(m_rectScrollUp);
    }
    else if (m_rectScrollDn.PtInRect(point) && CanScrollDown())
    {
        m_iScrollMode = 1;
        InvalidateRect(m_rectScrollDn);
    }
    if (m_iScrollMode != 0)
        SetTimer(TimerScroll, ScrollPeriod, NULL);
}

// Catches mouse moves over the scroll buttons even when they are addressed to another window, by
// mapping the point to this popup's client area. The tooltip is served first, since a move handled
// here returns TRUE and is not dispatched.
BOOL CQVTPPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
        m_pToolTip->RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEMOVE && (!m_rectScrollUp.IsRectEmpty() || !m_rectScrollDn.IsRectEmpty()))
    {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &pt, 1);
        if (m_rectScrollUp.PtInRect(pt) || m_rectScrollDn.PtInRect(pt))
        {
            OnMouseMove((UINT)pMsg->wParam, pt);
            return TRUE;
        }
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

// Ties the look of the tear-off strip to its tooltip: the strip is drawn active when the tip shows
// and inactive when it pops.
BOOL CQVTPPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != NULL && m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL &&
        pHdr->hwndFrom == m_pToolTip->GetSafeHwnd() && (pHdr->code == TTN_SHOW || pHdr->code == TTN_POP))
    {
        m_bIsTearOffCaptionActive = pHdr->code == TTN_SHOW;
        RedrawWindow(m_rectTearOffCaption, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        if (pResult != NULL)
            *pResult = 0; // the tip places itself
        return TRUE;
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

// Starts tear-off tracking. Capture is needed so that OnMouseMove still hears of the pointer once
// it has left the strip or the window. Without a strip the rectangle is empty, contains no point,
// and the click goes to the base class.
void CQVTPPopupMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!CQVTPToolBar::IsCustomizeMode() && m_rectTearOffCaption.PtInRect(point))
    {
        m_bIsTearOffCaptionActive = TRUE;
        InvalidateRect(m_rectTearOffCaption);
        m_bTearOffTracking = TRUE;
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CQVTPPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Still tracking here means the button came up before a move outside the strip was seen, so
    // the tear-off is dropped and the strip goes back to its inactive look.
    if (m_bTearOffTracking)
    {
        m_bTearOffTracking = FALSE;
        ReleaseCapture();
        m_bIsTearOffCaptionActive = FALSE;
        InvalidateRect(m_rectTearOffCaption);
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CQVTPPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_rectTearOffCaption.PtInRect(pt))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
        return TRUE;
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Turns whole wheel notches into single-row scrolls: a delta of -240 gives two SB_LINEDOWN steps.
// The message is reported as handled even when this menu is not the active one or does not scroll.
BOOL CQVTPPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (GetActiveMenu() != this || !m_bScrollable)
        return TRUE;
    const int nLines = abs(zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nLines; i++)
        OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, NULL);
    return TRUE;
}

// Shared by the list-mode scroll bar and the wheel, which passes NULL; any other scroll bar goes
// to the base class. Positions are row numbers, not pixels.
void CQVTPPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && pScrollBar != m_pScrollBar)
    {
        CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int nRow = std::max(1, GetMenuBar()->GetRowHeight());
    int nMax = 0;
    if (m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL)
    {
        int nMin = 0;
        m_pScrollBar->GetScrollRange(&nMin, &nMax);
    }
    // With no range from a scroll bar the limit comes from the content. 30 rows of 20 in a bar 200
    // high give (600 - 200) / 20 + 1 = 21.
    if (nMax == 0)
        nMax = std::max(0, (GetMenuBar()->GetCount() * nRow - m_nMenuBarHeight) / nRow + 1);
    int iOffset = GetMenuBar()->GetOffset();
    switch (nSBCode)
    {
    case SB_LINEUP:
        iOffset--;
        break;
    case SB_LINEDOWN:
        iOffset++;
        break;
    case SB_PAGEUP:
        iOffset -= std::max(1, m_nMenuBarHeight / nRow);
        break;
    case SB_PAGEDOWN:
        iOffset += std::max(1, m_nMenuBarHeight / nRow);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        iOffset = (int)nPos;
        break;
    case SB_TOP:
        iOffset = 0;
        break;
    case SB_BOTTOM:
        iOffset = nMax;
        break;
    default:
        return;
    }
    iOffset = std::max(0, std::min(iOffset, nMax));
    // At either end the clamped offset equals the current one, and leaving here spares a needless
    // layout.
    if (iOffset == GetMenuBar()->GetOffset())
        return;
    GetMenuBar()->SetOffset(iOffset);
    if (m_pScrollBar != NULL && m_pScrollBar->GetSafeHwnd() != NULL)
        m_pScrollBar->SetScrollPos(iOffset);
    AdjustScroll(FALSE);
}

// ---- resize bar ------------------------------------------------------------------------------------

LRESULT CQVTPPopupMenu::OnNcHitTest(CPoint point)
{
    if (!m_rectResize.IsRectEmpty())
    {
        CRect rect = m_rectResize;
        ClientToScreen(&rect);
        if (rect.PtInRect(point))
        {
            // A positive minimum width means the width can be changed too. Then only a square at
            // the bar's outer corner is a grip, and the rest of the bar falls to the base class.
            // With a bar 10 high ending at x = 300, left-to-right, the grip covers 290 to 299.
            // Otherwise the whole bar resizes the height.
            if (m_sizeMinResize.cx > 0)
            {
                const int nSide = rect.Height();
                const BOOL bAtCorner = m_bRTL ? point.x < rect.left + nSide : point.x >= rect.right - nSide;
                if (bAtCorner)
                {
                    if (m_bResizeBarTop)
                        return m_bRTL ? HTTOPLEFT : HTTOPRIGHT;
                    return m_bRTL ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
                }
            }
            else
                return m_bResizeBarTop ? HTTOP : HTBOTTOM;
        }
    }
    return CMiniFrameWnd::OnNcHitTest(point);
}

void CQVTPPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    const BOOL bTopCode = nHitTest == HTTOP || nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
    const BOOL bBottomCode = nHitTest == HTBOTTOM || nHitTest == HTBOTTOMLEFT || nHitTest == HTBOTTOMRIGHT;
    // Only codes for the side the bar is on start the resize. The base class is not called for
    // them, so the system's own sizing loop does not run beside StartResize.
    if ((m_bResizeBarTop && bTopCode) || (!m_bResizeBarTop && bBottomCode))
    {
        StartResize();
        return;
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

// Runs the resize as its own message loop, which ends on button release, loss of capture or
// WM_QUIT. Returns TRUE only for a release. Pending paints are dispatched first, and if some
// window already holds the capture nothing is changed.
BOOL CQVTPPopupMenu::StartResize()
{
    MSG msgPaint;
    while (::PeekMessage(&msgPaint, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msgPaint);
    if (::GetCapture() != NULL)
        return FALSE;
    SetCapture();
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    m_bIsResizing = TRUE;
    GetMenuBar()->m_bResizeTracking = TRUE;
    // The shadow is left out of the layout during the drag. The saved width is needed both for the
    // size sums in the loop and to restore the field afterwards.
    const int nShadow = m_iShadowSize;
    m_iShadowSize = 0;
    if (m_pWndShadow != NULL && m_pWndShadow->GetSafeHwnd() != NULL)
        m_pWndShadow->ShowWindow(SW_HIDE);
    const HWND hwndSelf = m_hWnd;
    const int nBorder = GetBorderSize();
    BOOL bMoved = FALSE, bReleased = FALSE;
    while (::GetCapture() == hwndSelf)
    {
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_MOUSEMOVE)
        {
            CPoint pt;
            ::GetCursorPos(&pt);
            // Starting from the final size keeps the width when only the height can change. The
            // window rectangle from before the drag stays the reference, so the edge opposite the
            // grip is the fixed one. With left at 100, the pointer at 300, a border of 2 and a
            // shadow of 4, the width is 200 + 4 + 4 = 208.
            CSize size = m_FinalSize;
            if (m_sizeMinResize.cx > 0)
            {
                size.cx = (m_bRTL ? rectWindow.right - pt.x : pt.x - rectWindow.left) + 2 * nBorder + nShadow;
                size.cx = std::max<int>(size.cx, m_sizeMinResize.cx);
            }
            size.cy = m_bResizeBarTop ? rectWindow.bottom - pt.y : pt.y - rectWindow.top;
            size.cy = std::max<int>(size.cy, m_sizeMinResize.cy);
            if (size != m_sizeCurrent)
            {
                m_sizeCurrent = size;
                // With the bar on top the window's origin must follow the pointer. At the minimum
                // height it stays put, or the menu would slide down instead of stopping.
                if (m_bResizeBarTop && size.cy > m_sizeMinResize.cy)
                    m_ptLocation.y = pt.y - ResizeBarHeight() - nBorder - 1;
                RecalcLayout();
                GetMenuBar()->ArrangeButtons();
                RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
                m_bWasResized = TRUE;
                bMoved = TRUE;
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
        {
            bReleased = TRUE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // A dispatched message may have destroyed the window. From here the members are used only if
    // it still exists.
    if (!::IsWindow(hwndSelf))
        return bReleased;
    m_iShadowSize = nShadow;
    // The shadow bitmaps were made for the former size, so they are dropped. The layout runs again
    // with the shadow width already restored, and the shadow window is repositioned after that.
    if (bReleased && bMoved)
    {
        m_bmpShadowRight.DeleteObject();
        m_bmpShadowBottom.DeleteObject();
        RecalcLayout();
        if (m_pWndShadow != NULL && m_pWndShadow->GetSafeHwnd() != NULL)
            m_pWndShadow->Reposition();
        ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Released only if still held by this window, since the loop may have ended because another
    // window took the capture.
    if (::GetCapture() == hwndSelf)
        ::ReleaseCapture();
    m_bIsResizing = FALSE;
    GetMenuBar()->m_bResizeTracking = FALSE;
    return bReleased;
}
