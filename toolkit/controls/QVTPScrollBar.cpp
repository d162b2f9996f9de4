// The toolkit's owner-drawn scroll bar.
#include "QVTPScrollBar.h"

#include "QVTPDrawOnGlass.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSliderCtrl.h" // QVTPTrackMouse
#include "QVTPVisualManager.h"

#include <algorithm>

// Paints a scroll bar and runs its mouse handling in place of the native control, while the native
// control still stores range, page and position. WindowProc is the hub: it sends paint messages to
// DrawScrollBar, mouse messages to OnPress, OnMove and OnRelease, and setters on to the base class
// with native painting held back. Painting and hit testing share GetParts and GetThumbRect, so
// what is drawn is what can be clicked. The hot and pressed parts carry the state between
// messages, and a press ends through CancelPress. When IsCustomHandling says no, nearly everything
// falls through to CScrollBar.
IMPLEMENT_DYNCREATE(CQVTPScrollBar, CScrollBar)

namespace
{
// Pixels the pointer may stray across the bar's direction during a drag before the thumb returns
// to where it started.
const int kSnapBackDistance = 150;
// Wait between a press and the start of repeating. The delay tick itself scrolls nothing, so the
// first repeat comes about 550 ms after the press.
const UINT kDelayMs = 500;
const UINT kRepeatMs = 50;

// Reads the values the native control holds. If the call fails, the fields stay zero, which gives
// an empty range that DrawScrollBar paints as disabled.
SCROLLINFO Info(HWND hWnd)
{
    SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
    ::GetScrollInfo(hWnd, SB_CTL, &si);
    return si;
}
} // namespace

CQVTPScrollBar::CQVTPScrollBar()
    : m_bAutoDelete(FALSE), m_bOnGlass(FALSE), m_nVisualStyle(QVTP_SBSTYLE_VISUAL_MANAGER), m_bTracked(FALSE),
      m_nHotPart(Part_None), m_nPressedPart(Part_None), m_pLastCapture(NULL), m_nDisabledArrows(0),
      m_bDelayTimer(FALSE), m_bRepeatTimer(FALSE), m_ptDragStart(0, 0), m_nTrackPos(0)
{
    m_rectTrackThumb.SetRectEmpty();
    m_rectTrackThumbStart.SetRectEmpty();
}

// Asked again for each message, so a change of style or visual manager takes effect with the next
// one. Even the owner-draw style needs the visual manager's consent.
BOOL CQVTPScrollBar::IsCustomHandling() const
{
    return m_nVisualStyle != QVTP_SBSTYLE_DEFAULT && CQVTPVisualManager::GetInstance()->IsOwnerDrawScrollBar();
}

int CQVTPScrollBar::GetArrowSize(const CRect& rectClient) const
{
    const BOOL bHorz = IsHorz();
    int nSize = ::GetSystemMetrics(bHorz ? SM_CXHSCROLL : SM_CYVSCROLL);
    const int nLength = bHorz ? rectClient.Width() : rectClient.Height();
    // A bar too short for two full arrows splits its length between them: with 17-pixel system
    // arrows, a length of 20 gives two arrows of 10 and no channel.
    if (nLength < 2 * nSize)
        nSize = nLength / 2;
    return nSize;
}

// Cuts the client area into arrow, channel and arrow along the bar's direction. The three pieces
// meet without overlapping and keep the full thickness, so drawing them covers the whole client
// area.
void CQVTPScrollBar::GetParts(CRect& rectFirst, CRect& rectSecond, CRect& rectChannel)
{
    CRect rect;
    GetClientRect(rect);
    const int nArrow = GetArrowSize(rect);
    rectFirst = rectSecond = rectChannel = rect;
    if (IsHorz())
    {
        rectFirst.right = rect.left + nArrow;
        rectSecond.left = rect.right - nArrow;
        rectChannel.left = rectFirst.right;
        rectChannel.right = rectSecond.left;
    }
    else
    {
        rectFirst.bottom = rect.top + nArrow;
        rectSecond.top = rect.bottom - nArrow;
        rectChannel.top = rectFirst.bottom;
        rectChannel.bottom = rectSecond.top;
    }
}

// Returns the thumb in client coordinates, or an empty rectangle when there is none, which callers
// must check. During a drag the tracked rectangle wins over the stored position, because the
// native position is not updated until release.
CRect CQVTPScrollBar::GetThumbRect(const CRect& rectClient, BOOL bHorz)
{
    if (IsDragging())
        return m_rectTrackThumb;
    CRect rectThumb;
    rectThumb.SetRectEmpty();
    if (!IsWindowEnabled() || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH)
        return rectThumb;
    const int nArrow = GetArrowSize(rectClient);
    // Measured with the full system arrow, not the shrunken one. On a bar too short for two full
    // arrows the result is negative (20 - 34 = -14), so the test below drops the thumb.
    const int nSysArrow = ::GetSystemMetrics(bHorz ? SM_CXHSCROLL : SM_CYVSCROLL);
    const int nChannel = (bHorz ? rectClient.Width() : rectClient.Height()) - 2 * nSysArrow;
    if (nChannel < 5)
        return rectThumb;
    const SCROLLINFO si = Info(m_hWnd);
    // A page covering the whole range leaves nothing to scroll.
    if (si.nPage != 0 && (int)si.nPage > si.nMax - si.nMin)
        return rectThumb;
    int nThumb = nArrow;
    if (si.nPage != 0)
    {
        // The thumb takes the page's share of the channel. With a length of 234, arrows of 17,
        // range 0 to 99 and page 10, the channel is 200 and the thumb 200 * 10 / 100 = 20.
        nThumb = ::MulDiv(nChannel, (int)si.nPage, si.nMax - si.nMin + 1);
        // A small page in a long range would leave nothing to grab: page 10 in 0 to 9999 over 200
        // pixels rounds to 0 and becomes 8.
        if (nThumb < 9)
            nThumb = 8;
    }
    if (nChannel < nThumb)
        return rectThumb;
    // The last reachable position shows the final page, so the thumb's free travel is spread over
    // nMin to nMaxPos. In the example above nMaxPos is 90, and position 45 gives an offset of 17 +
    // 180 * 45 / 90 = 107.
    const int nMaxPos = si.nMax - (int)si.nPage + 1;
    const int nOffset =
        si.nMin < nMaxPos ? nArrow + ::MulDiv(nChannel - nThumb, si.nPos - si.nMin, nMaxPos - si.nMin) : nArrow;
    rectThumb = rectClient;
    if (bHorz)
    {
        rectThumb.left = rectClient.left + nOffset;
        rectThumb.right = rectThumb.left + nThumb;
        // A thumb that would run into the second arrow is dropped, not clipped.
        if (rectThumb.right > rectClient.right - nArrow)
            rectThumb.SetRectEmpty();
    }
    else
    {
        rectThumb.top = rectClient.top + nOffset;
        rectThumb.bottom = rectThumb.top + nThumb;
        if (rectThumb.bottom > rectClient.bottom - nArrow)
            rectThumb.SetRectEmpty();
    }
    return rectThumb;
}

// Takes screen coordinates, so callers holding a client point must convert it first. Arrows are
// tested before the thumb, and what remains is channel, split by the side of the thumb it lies on.
int CQVTPScrollBar::HitTestPart(CPoint ptScreen)
{
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(rectClient);
    if (!rectClient.PtInRect(pt))
        return Part_None;
    CRect rectFirst, rectSecond, rectChannel;
    GetParts(rectFirst, rectSecond, rectChannel);
    if (rectFirst.PtInRect(pt))
        return Part_FirstArrow;
    if (rectSecond.PtInRect(pt))
        return Part_SecondArrow;
    const BOOL bHorz = IsHorz();
    const CRect rectThumb = GetThumbRect(rectClient, bHorz);
    // With no thumb there is no before or after. SendScrollNotify has no case for Part_Channel, so
    // a press here scrolls nothing.
    if (rectThumb.IsRectEmpty())
        return Part_Channel;
    if (rectThumb.PtInRect(pt))
        return Part_Thumb;
    const BOOL bBefore = bHorz ? pt.x < rectThumb.left : pt.y < rectThumb.top;
    return bBefore ? Part_ChannelBefore : Part_ChannelAfter;
}

// ---- painting ----------------------------------------------------------------------------------

BOOL CQVTPScrollBar::OwnerDraw(CDC* pDC, int nKind, CRect rect, BOOL bFirst, BOOL bHorz, BOOL bHighlighted,
                               BOOL bPressed, BOOL bDisabled)
{
    // The description lives on the stack and is passed by a synchronous SendMessage, so the owner
    // may use the pointer only while handling the message. nKind is 0 for background, 1 for an
    // arrow button and 2 for the thumb.
    QVTP_SCROLLBAR_DRAW draw = {pDC, this, nKind, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled};
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    return pOwner != NULL ? (BOOL)pOwner->SendMessage(QVTM_ON_DRAW_SCROLLBAR, (WPARAM)GetDlgCtrlID(), (LPARAM)&draw)
                          : FALSE;
}

BOOL CQVTPScrollBar::DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (m_nVisualStyle == QVTP_SBSTYLE_OWNER_DRAW)
        return OwnerDraw(pDC, 2, rect, FALSE, bHorz, bHighlighted, bPressed, bDisabled);
    CQVTPVisualManager::GetInstance()->OnScrollBarDrawThumb(pDC, this, rect, bHorz, bHighlighted, bPressed,
                                                            bDisabled);
    return TRUE;
}

BOOL CQVTPScrollBar::DrawArrowButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                     BOOL bDisabled)
{
    if (m_nVisualStyle == QVTP_SBSTYLE_OWNER_DRAW)
        return OwnerDraw(pDC, 1, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled);
    // In a mirrored window the left edge in client coordinates appears on the right, so the visual
    // manager is told the opposite button. The owner-draw path above returns earlier and gets the
    // unflipped flag.
    if (bHorz && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        bFirst = !bFirst;
    CQVTPVisualManager::GetInstance()->OnScrollBarDrawButton(pDC, this, rect, bHorz, bHighlighted, bPressed, bFirst,
                                                             bDisabled);
    return TRUE;
}

BOOL CQVTPScrollBar::DrawBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                    BOOL bDisabled)
{
    if (m_nVisualStyle == QVTP_SBSTYLE_OWNER_DRAW)
        return OwnerDraw(pDC, 0, rect, bFirst, bHorz, bHighlighted, bPressed, bDisabled);
    CQVTPVisualManager::GetInstance()->OnScrollBarFillBackground(pDC, this, rect, bHorz, bHighlighted, bPressed,
                                                                 bFirst, bDisabled);
    return TRUE;
}

void CQVTPScrollBar::DrawScrollBar(CDC* pDC)
{
    CQVTPDrawOnGlass onGlass(m_bOnGlass);
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorz();
    const SCROLLINFO si = Info(m_hWnd);
    // A bar set by range and position alone (no page) scrolls as the system's does: its thumb
    // is an arrow long.
    const BOOL bDisabled = !IsWindowEnabled() || (m_nDisabledArrows & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH ||
                           si.nMin >= si.nMax || (si.nPage != 0 && (int)si.nPage > si.nMax - si.nMin);
    CRect rectFirst, rectSecond, rectChannel;
    GetParts(rectFirst, rectSecond, rectChannel);
    DrawArrowButton(pDC, rectFirst, bHorz, m_nHotPart == Part_FirstArrow, m_nPressedPart == Part_FirstArrow, TRUE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_LTUP) != 0);
    DrawArrowButton(pDC, rectSecond, bHorz, m_nHotPart == Part_SecondArrow, m_nPressedPart == Part_SecondArrow, FALSE,
                    bDisabled || (m_nDisabledArrows & ESB_DISABLE_RTDN) != 0);
    const CRect rectThumb = GetThumbRect(rectClient, bHorz);
    // The bar can be enabled and still have no thumb, for instance when the channel is too short.
    // The channel is then filled as one piece.
    if (bDisabled || rectThumb.IsRectEmpty())
    {
        if (!rectChannel.IsRectEmpty())
            DrawBackground(pDC, rectChannel, bHorz, FALSE, FALSE, TRUE, bDisabled);
        return;
    }
    DrawThumb(pDC, rectThumb, bHorz, m_nHotPart == Part_Thumb || m_nPressedPart == Part_Thumb,
              m_nPressedPart == Part_Thumb, FALSE);
    // The channel is drawn as two strips around the thumb so that each can show its own hot and
    // pressed look. In a drag they follow the tracked thumb.
    CRect rectBefore = rectChannel, rectAfter = rectChannel;
    if (bHorz)
    {
        rectBefore.right = rectThumb.left;
        rectAfter.left = rectThumb.right;
    }
    else
    {
        rectBefore.bottom = rectThumb.top;
        rectAfter.top = rectThumb.bottom;
    }
    if (!rectBefore.IsRectEmpty())
        DrawBackground(pDC, rectBefore, bHorz, m_nHotPart == Part_ChannelBefore, m_nPressedPart == Part_ChannelBefore,
                       TRUE, FALSE);
    if (!rectAfter.IsRectEmpty())
        DrawBackground(pDC, rectAfter, bHorz, m_nHotPart == Part_ChannelAfter, m_nPressedPart == Part_ChannelAfter,
                       FALSE, FALSE);
}

// ---- mouse -------------------------------------------------------------------------------------

void CQVTPScrollBar::Notify(int nCode, int nPos)
{
    CWnd* pParent = GetParent();
    // Sent, not posted, so the parent has finished handling the scroll when this returns. The
    // message has only 16 bits for the position; during a drag a parent can get the full value
    // through SBM_GETSCROLLINFO.
    if (pParent != NULL)
        pParent->SendMessage(IsHorz() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, nPos), (LPARAM)m_hWnd);
}

void CQVTPScrollBar::SendScrollNotify()
{
    // When the pointer slides off the pressed part, scrolling pauses but the repeat timer keeps
    // running, so it resumes once the pointer comes back.
    if (m_nPressedPart != m_nHotPart)
        return;
    switch (m_nPressedPart)
    {
    case Part_FirstArrow:
        Notify(SB_LINEUP);
        break;
    case Part_SecondArrow:
        Notify(SB_LINEDOWN);
        break;
    case Part_ChannelBefore:
        Notify(SB_PAGEUP);
        break;
    case Part_ChannelAfter:
        Notify(SB_PAGEDOWN);
        break;
    }
}

void CQVTPScrollBar::OnPress(CPoint point)
{
    // Must be read before SetCapture replaces it; CancelPress hands the capture back to this
    // window.
    m_pLastCapture = GetCapture();
    SetCapture();
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    m_nPressedPart = HitTestPart(ptScreen);
    m_nHotPart = m_nPressedPart;
    Redraw();
    if (m_nPressedPart == Part_None)
        return;
    if (m_nPressedPart != Part_Thumb)
    {
        // The first step happens at once, and the timers supply the rest while the button is held.
        SendScrollNotify();
        SetTimer(kDelayTimer, kDelayMs, NULL);
        m_bDelayTimer = TRUE;
        return;
    }
    m_ptDragStart = point;
    CRect rectClient;
    GetClientRect(rectClient);
    m_nPressedPart = Part_None; // the thumb from the scroll information, not the drag
    m_rectTrackThumbStart = m_rectTrackThumb = GetThumbRect(rectClient, IsHorz());
    m_nPressedPart = Part_Thumb;
    // Starting from the stored position means OnMove reports only real changes. The parent still
    // gets one SB_THUMBTRACK right away, before any movement.
    m_nTrackPos = GetScrollPos();
    Notify(SB_THUMBTRACK, m_nTrackPos);
    Redraw();
}

void CQVTPScrollBar::OnMove(UINT nFlags, CPoint point)
{
    // A leave request is good for one WM_MOUSELEAVE, so it is made again only after that message
    // has cleared m_bTracked.
    if ((nFlags & MK_LBUTTON) == 0 && !m_bTracked)
    {
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        QVTPTrackMouse(&tme);
        m_bTracked = TRUE;
    }
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const int nHot = HitTestPart(ptScreen);
    if (nHot != m_nHotPart)
    {
        m_nHotPart = nHot;
        Redraw();
    }
    if ((nFlags & MK_LBUTTON) == 0 || !IsDragging())
        return;

    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorz();
    const int nArrow = GetArrowSize(rectClient);
    const int nThumb = bHorz ? m_rectTrackThumbStart.Width() : m_rectTrackThumbStart.Height();
    // Limits for the thumb's leading edge. With a length of 234, arrows of 17 and a thumb of 20 it
    // may run from 17 to 197.
    const int nRangeStart = nArrow;
    const int nRangeEnd = (bHorz ? rectClient.Width() : rectClient.Height()) - nArrow - nThumb;
    const int nAcross = bHorz ? abs(point.y - m_ptDragStart.y) : abs(point.x - m_ptDragStart.x);
    CRect rectThumb = m_rectTrackThumbStart;
    // Past the snap-back distance rectThumb stays at its starting place, and the position follows
    // it. Movement is measured from the start of the drag, so returning within the distance picks
    // the thumb up under the pointer again.
    if (nAcross < kSnapBackDistance)
    {
        const int nStart = bHorz ? m_rectTrackThumbStart.left : m_rectTrackThumbStart.top;
        const int nDelta = bHorz ? point.x - m_ptDragStart.x : point.y - m_ptDragStart.y;
        const int nNew = std::max(nRangeStart, std::min(nRangeEnd, nStart + nDelta));
        if (bHorz)
            rectThumb.OffsetRect(nNew - rectThumb.left, 0);
        else
            rectThumb.OffsetRect(0, nNew - rectThumb.top);
    }
    if (rectThumb == m_rectTrackThumb)
        return;
    m_rectTrackThumb = rectThumb;
    // A thumb as long as the channel cannot move: the position stays.
    if (nRangeEnd > nRangeStart)
    {
        const SCROLLINFO si = Info(m_hWnd);
        int nMaxPos = si.nMax - (int)si.nPage + 1;
        if (nMaxPos < si.nMin)
            nMaxPos = 0;
        const int nThumbStart = bHorz ? rectThumb.left : rectThumb.top;
        // Turns the thumb's place back into a position, the reverse of GetThumbRect, rounded to
        // the nearest. With limits 17 and 197 and positions 0 to 90, a thumb at 137 gives 90 * 120
        // / 180 = 60. Working in double keeps the product from overflowing on large ranges.
        int nPos = si.nMin + (int)((double)(nMaxPos - si.nMin) * (nThumbStart - nRangeStart) /
                                       (nRangeEnd - nRangeStart) +
                                   0.5);
        nPos = std::max((int)si.nMin, std::min(nMaxPos, nPos));
        // Several pixels can map to one position, so the parent hears only of changes while the
        // thumb still moves smoothly.
        if (nPos != m_nTrackPos)
        {
            m_nTrackPos = nPos;
            Notify(SB_THUMBTRACK, nPos);
        }
    }
    Redraw();
}

// Ends a press without notifying the parent, for both a normal release and WM_CANCELMODE. It does
// no harm when nothing is pressed.
void CQVTPScrollBar::CancelPress()
{
    if (m_bDelayTimer)
    {
        KillTimer(kDelayTimer);
        m_bDelayTimer = FALSE;
    }
    if (m_bRepeatTimer)
    {
        KillTimer(kRepeatTimer);
        m_bRepeatTimer = FALSE;
    }
    // Goes to the native window procedure, not back through WindowProc, so the WM_CANCELMODE case
    // there does not recurse.
    DefWindowProc(WM_CANCELMODE, 0, 0);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_ptDragStart = CPoint(0, 0);
    // The earlier capture window may have been destroyed during the press, so it is checked before
    // the capture goes back.
    if (m_pLastCapture != NULL && ::IsWindow(m_pLastCapture->GetSafeHwnd()))
        m_pLastCapture->SetCapture();
    m_pLastCapture = NULL;
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const int nHot = HitTestPart(ptCursor);
    if (m_nPressedPart != Part_None || nHot != m_nHotPart)
    {
        m_nHotPart = nHot;
        m_nPressedPart = Part_None;
        Redraw();
    }
}

void CQVTPScrollBar::OnRelease()
{
    // Both values are saved first because CancelPress clears the pressed part.
    const int nPressed = m_nPressedPart;
    const int nTrackPos = m_nTrackPos;
    CancelPress();
    if (nPressed == Part_None || GetParent() == NULL)
        return;
    if (nPressed == Part_Thumb)
    {
        // The bar stores the dragged position itself, now that the drag is over, and then reports
        // what the control really holds. The parent therefore sees the same value in the message
        // and in GetScrollPos.
        if (nTrackPos != GetScrollPos())
            SetScrollPos(nTrackPos, FALSE);
        Notify(SB_THUMBPOSITION, GetScrollPos());
    }
    Notify(SB_ENDSCROLL);
}

BOOL CQVTPScrollBar::PreTranslateMessage(MSG* pMsg)
{
    // While a part is pressed, queued mouse moves go straight to OnMove and are not dispatched
    // further. The casts through short keep coordinates negative when the pointer is left of or
    // above the bar: 0xFFF6 is -10.
    if (pMsg->message == WM_MOUSEMOVE && m_nPressedPart != Part_None && IsCustomHandling())
    {
        OnMove((UINT)pMsg->wParam, CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)));
        return TRUE;
    }
    return CScrollBar::PreTranslateMessage(pMsg);
}

void CQVTPScrollBar::PostNcDestroy()
{
    CScrollBar::PostNcDestroy();
    // Must stay the last statement, since no member may be touched afterwards. Auto-delete is only
    // for objects created with new.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CQVTPScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the custom-handling test, so the flag is kept even while the native control
    // does the drawing.
    if (message == QVTM_ONSETCONTROLAERO)
    {
        m_bOnGlass = (BOOL)wParam;
        return 0;
    }
    if (!IsCustomHandling())
        return CScrollBar::WindowProc(message, wParam, lParam);

    const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message)
    {
    case WM_PAINT:
    {
        CPaintDC dc(this);
        // Declared after dc and so destroyed before it, while the paint DC is still valid.
        CQVTPMemDC memDC(dc, this);
        DrawScrollBar(&memDC.GetDC());
        return 0;
    }
    case WM_PRINTCLIENT:
        if ((lParam & PRF_CLIENT) != 0)
            DrawScrollBar(CDC::FromHandle((HDC)wParam));
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because the arrows and channel together cover the whole
        // client area.
        return TRUE;
    case WM_LBUTTONDOWN:
        OnPress(pt);
        return 0;
    case WM_LBUTTONUP:
        OnRelease();
        return 0;
    // The second press of a quick double click arrives as this message instead of WM_LBUTTONDOWN.
    // On an arrow it adds one line step, with no capture and no repeating.
    case WM_LBUTTONDBLCLK:
    {
        CPoint ptScreen = pt;
        ClientToScreen(&ptScreen);
        const int nPart = HitTestPart(ptScreen);
        if ((nPart == Part_FirstArrow || nPart == Part_SecondArrow) && GetParent() != NULL)
            GetParent()->PostMessage(IsHorz() ? WM_HSCROLL : WM_VSCROLL,
                                     nPart == Part_FirstArrow ? SB_LINEUP : SB_LINEDOWN, (LPARAM)m_hWnd);
        return 0;
    }
    // DefWindowProc would turn this into WM_CONTEXTMENU; stopping it here means no context menu
    // follows.
    case WM_RBUTTONUP:
        return 0;
    case WM_MOUSEMOVE:
        OnMove((UINT)wParam, pt);
        return 0;
    case WM_MOUSELEAVE:
        if (m_bTracked)
        {
            m_bTracked = FALSE;
            m_nHotPart = Part_None;
            Redraw();
        }
        return 0;
    case WM_TIMER:
        // One delay tick switches over to the faster repeat timer. Timers that are not the bar's
        // own go on to the base class.
        if (wParam == kDelayTimer && m_bDelayTimer)
        {
            KillTimer(kDelayTimer);
            m_bDelayTimer = FALSE;
            SetTimer(kRepeatTimer, kRepeatMs, NULL);
            m_bRepeatTimer = TRUE;
            return 0;
        }
        if (wParam == kRepeatTimer && m_bRepeatTimer)
        {
            SendScrollNotify();
            return 0;
        }
        break;
    case WM_CANCELMODE:
        CancelPress();
        return 0;
    case SBM_GETSCROLLINFO:
        // The native control knows nothing of this drag, so its track position is replaced with
        // the bar's own, and only if the caller asked for it.
        if (IsDragging())
        {
            const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
            LPSCROLLINFO psi = (LPSCROLLINFO)lParam;
            if (psi != NULL && (psi->fMask & SIF_TRACKPOS) != 0)
                psi->nTrackPos = m_nTrackPos;
            return lResult;
        }
        break;
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
        if (!IsDragging())
        {
            // The old values have to be read before the native control stores the new ones, or no
            // change could be detected. Setting position 5 when it is already 5 repaints nothing.
            SCROLLINFO si = {sizeof(SCROLLINFO), SIF_ALL};
            ::GetScrollInfo(m_hWnd, SB_CTL, &si);
            BOOL bRedraw = FALSE;
            if (message == SBM_SETPOS)
                bRedraw = lParam != 0 && (int)wParam != si.nPos;
            else if (message == SBM_SETRANGEREDRAW)
                bRedraw = (int)wParam != si.nMin || (int)lParam != si.nMax;
            else if (message == SBM_SETSCROLLINFO)
            {
                const LPSCROLLINFO pNew = (LPSCROLLINFO)lParam;
                bRedraw = wParam != 0 && pNew != NULL &&
                          (pNew->nPage != si.nPage || pNew->nPos != si.nPos || pNew->nMin != si.nMin ||
                           pNew->nMax != si.nMax || pNew->nTrackPos != si.nTrackPos);
            }
            // The native control is asked not to paint (its redraw flag cleared) rather
            // than hidden with WM_SETREDRAW, whose showing again repaints the whole bar.
            LRESULT lResult;
            // Each message is passed on in a form that stores without painting;
            // SBM_SETRANGEREDRAW, which has no redraw flag to clear, becomes SBM_SETRANGE.
            if (message == SBM_SETPOS)
                lResult = CScrollBar::WindowProc(message, wParam, FALSE);
            else if (message == SBM_SETRANGEREDRAW)
                lResult = CScrollBar::WindowProc(SBM_SETRANGE, wParam, lParam);
            else if (message == SBM_SETSCROLLINFO)
                lResult = CScrollBar::WindowProc(message, FALSE, lParam);
            else
                lResult = CScrollBar::WindowProc(message, wParam, lParam);
            if (bRedraw)
                RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            return lResult;
        }
        break;
    case SBM_ENABLE_ARROWS:
    {
        const int nOld = m_nDisabledArrows;
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        // The flags are remembered only if the native control accepted them, so painting and the
        // thumb test agree with its state.
        if (lResult && (int)wParam != nOld)
        {
            m_nDisabledArrows = (int)wParam;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return lResult;
    }
    }
    return CScrollBar::WindowProc(message, wParam, lParam);
}
