/*
 * Hosts a dialog template inside a docking bar and, when scrolling is enabled, lets a pane smaller
 * than the dialog scroll its controls. The client size found at WM_INITDIALOG is kept as the full
 * dialog size; while both of its dimensions are zero, the scrolling methods do nothing.
 * UpdateScrollInfo compares that size with the current client area to set the ranges, ScrollClient
 * and OnGesturePan turn commands and finger moves into offsets, and ScrollBy clamps them and
 * shifts the child windows. WindowProc picks out the messages the bar treats specially and
 * consults m_Impl for theme painting before falling back to plain drawing.
 */
#include "QVTPDialogBar.h"

#include "QVTPGestureConfig.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQVTPDialogBar, CQVTPDockingControlBar)

namespace
{
// The low byte of a scroll code moves x, the next byte y; 0xFF moves nothing.
enum ScrollCode
{
    // The values match the Windows SB_ scroll codes. The gap at 4 and 5 is where the thumb codes
    // lie; ScrollClient ignores those.
    CodeLineBack = 0,
    CodeLineForward = 1,
    CodePageBack = 2,
    CodePageForward = 3,
    CodeStart = 6,
    CodeEnd = 7
};

// A window style bit; while it is set, CanScrollHorz refuses both directions.
const DWORD kHorzScrollOff = 0x00400000;
} // namespace

CQVTPDialogBar::CQVTPDialogBar() : m_Impl(*this)
{
}

CQVTPDialogBar::~CQVTPDialogBar()
{
}

BOOL CQVTPDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasCaption, UINT nIDTemplate,
                            DWORD dwStyle, UINT nID, DWORD dwTabStyle, DWORD dwControlBarStyle)
{
    return Create(lpszWindowName, pParentWnd, bHasCaption, MAKEINTRESOURCE(nIDTemplate), dwStyle, nID, dwTabStyle,
                  dwControlBarStyle);
}

BOOL CQVTPDialogBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, BOOL bHasCaption, LPCTSTR lpszTemplateName,
                            DWORD dwStyle, UINT nID, DWORD dwTabStyle, DWORD dwControlBarStyle)
{
    // A parent object without a window is refused here, before the template is stored or any
    // window is made.
    if (pParentWnd == NULL || pParentWnd->GetSafeHwnd() == NULL || lpszTemplateName == NULL)
        return FALSE;
    SetDialogTemplate(lpszTemplateName);
    if (!CreateExPane(0, lpszWindowName, pParentWnd, CRect(0, 0, 0, 0), bHasCaption, nID, dwStyle, dwTabStyle,
                      dwControlBarStyle))
        return FALSE;
    // The template's window is made hidden; the caller's style decides.
    if ((dwStyle & WS_VISIBLE) != 0)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// May be called before the window exists: the setting is kept in m_Impl, and OnInitDialogBar
// applies it again once the controls are there.
void CQVTPDialogBar::EnableVisualManagerStyle(BOOL bEnable)
{
    m_Impl.EnableThemePainting(bEnable, FALSE, NULL);
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

int CQVTPDialogBar::ScrollButtonSize()
{
    const CSize size = CQVTPMenuGlyphs::Size();
    // The longer side of a menu glyph plus 2 pixels, so a 9 by 7 glyph gives 11. ScrollClient and
    // UpdateScrollInfo use the same figure as the room a button takes.
    return static_cast<int>(std::max(size.cx, size.cy)) + 2;
}

// ---- scrolling ----

void CQVTPDialogBar::OnAfterSize()
{
    m_Impl.UpdateSizeGrip();
}

BOOL CQVTPDialogBar::CanScrollHorz(BOOL bTowardsStart) const
{
    if (m_nDialogWidth == 0 || m_nScrollRangeX == 0)
        return FALSE;
    if (m_hWnd != NULL && (GetStyle() & kHorzScrollOff) != 0)
        return FALSE;
    // The position runs from 0 to m_nScrollRangeX: at 0 only the way forward is open, at the range
    // only the way back.
    return bTowardsStart ? m_nScrollX > 0 : m_nScrollX < m_nScrollRangeX;
}

BOOL CQVTPDialogBar::CanScrollVert(BOOL bTowardsStart) const
{
    if (m_nDialogHeight == 0 || m_nScrollRangeY == 0)
        return FALSE;
    return bTowardsStart ? m_nScrollY > 0 : m_nScrollY < m_nScrollRangeY;
}

// The one place here that changes the scroll position, so the position and the controls' places
// stay in step. Callers may overshoot, because the result is clamped to the range.
void CQVTPDialogBar::ScrollBy(CSize offset)
{
    if ((offset.cx == 0 && offset.cy == 0) || (m_nDialogWidth == 0 && m_nDialogHeight == 0))
        return;
    const int x = std::min(std::max(m_nScrollX + static_cast<int>(offset.cx), 0), m_nScrollRangeX);
    const int y = std::min(std::max(m_nScrollY + static_cast<int>(offset.cy), 0), m_nScrollRangeY);
    if (x == m_nScrollX && y == m_nScrollY)
        return;
    // Controls move against the scroll: at position 40 with a range of 60, an offset of 50 stops
    // at 60, and dx = -20 shifts them 20 pixels left.
    const int dx = m_nScrollX - x;
    const int dy = m_nScrollY - y;
    // Only one window in the system can be locked at a time, so the call can fail. The result is
    // kept because unlocking without having locked would lift another window's lock.
    const BOOL bLocked = m_hWnd != NULL && LockWindowUpdate();
    if (m_hWnd != NULL)
    {
        // Only direct children are walked, since their own children move along with them.
        // SWP_NOZORDER keeps the sibling order this walk relies on.
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        {
            CRect rect;
            ::GetWindowRect(hChild, rect);
            // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect
            // answers in screen coordinates.
            ScreenToClient(rect);
            ::SetWindowPos(hChild, NULL, rect.left + dx, rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    m_nScrollX = x;
    m_nScrollY = y;
    if (bLocked)
        UnlockWindowUpdate();
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CQVTPDialogBar::ScrollClient(UINT nScrollCode)
{
    if (m_nDialogWidth == 0 && m_nDialogHeight == 0)
        return;
    CRect rectClient(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetClientRect(rectClient);
    const int s = ScrollButtonSize();
    // One axis: the move of a code, then room for the start button that shows or hides.
    auto move = [s](int nCode, int nPosition, int nLine, int nPage, int nDialog) {
        int delta = 0;
        switch (nCode)
        {
        case CodeLineBack: delta = -nLine; break;
        case CodeLineForward: delta = nLine; break;
        case CodePageBack: delta = -nPage; break;
        case CodePageForward: delta = nPage; break;
        case CodeStart: delta = -nPosition; break;
        // Overshoots on purpose; ScrollBy cuts it back to the end of the range.
        case CodeEnd: delta = nDialog; break;
        // Returns before the button adjustment below, so an axis given 0xFF stays exactly where it
        // is.
        default: return 0;
        }
        // With s = 11 and a line of 10, the first step from 0 goes to 21. A step back from 21
        // reaches 11, which is not below s; the next would reach 1, so it becomes -21 and ScrollBy
        // clamps it to 0.
        if (delta > 0 && nPosition == 0)
            delta += s;
        else if (delta < 0 && nPosition + delta < s)
            delta -= s;
        return delta;
    };
    const CSize offset(move(nScrollCode & 0xFF, m_nScrollX, m_nLineStepX, rectClient.Width(), m_nDialogWidth),
                       move((nScrollCode >> 8) & 0xFF, m_nScrollY, m_nLineStepY, rectClient.Height(), m_nDialogHeight));
    ScrollBy(offset);
}

void CQVTPDialogBar::UpdateScrollInfo()
{
    // m_bUpdatingScroll turns away nested calls, as moving the controls and placing the buttons
    // can lead back here.
    if (m_hWnd == NULL || (m_nDialogWidth == 0 && m_nDialogHeight == 0) || m_bUpdatingScroll)
        return;
    m_bUpdatingScroll = TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    const int s = ScrollButtonSize();
    int nTargetX = m_nScrollX;
    int nTargetY = m_nScrollY;

    // The part of the dialog that does not fit: 200 wide in a client area of 150 leaves 50. If
    // both directions are open, one button's size comes off, giving 39 for s = 11. That test reads
    // the old range, so it must run before the new one is stored.
    int b = m_nDialogWidth - rectClient.Width();
    if (b < 1)
    {
        // The dialog fits again, so its controls are brought back to the start.
        b = 0;
        nTargetX = 0;
    }
    else if (CanScrollHorz(TRUE) && CanScrollHorz(FALSE))
        b -= s;

    int d = m_nDialogHeight - rectClient.Height();
    if (d < 1)
    {
        d = 0;
        nTargetY = 0;
    }
    else if (CanScrollVert(TRUE) && CanScrollVert(FALSE))
        d -= s;

    // An overflow no larger than a button is not worth scrolling: with s = 11, 50 stays as the
    // range but 9 becomes 0.
    m_nScrollRangeX = b > s ? b : 0;
    m_nScrollRangeY = d > s ? d : 0;
    // A pane that has grown may leave the position past the new end: position 50 with a new range
    // of 20 gives a target of 20 and a scroll of -30. The ranges are stored first because ScrollBy
    // clamps against them.
    nTargetX = std::min(std::max(nTargetX, 0), m_nScrollRangeX);
    nTargetY = std::min(std::max(nTargetY, 0), m_nScrollRangeY);
    ScrollBy(CSize(nTargetX - m_nScrollX, nTargetY - m_nScrollY));
    PlaceScrollButtons();
    m_bUpdatingScroll = FALSE;
}

// Each call scrolls by one line step, however far the finger moved, and the content follows the
// finger: a move down scrolls towards the start. sizeOverPan is written only when that direction
// is exhausted. The result is TRUE even then; FALSE means the bar has no dialog size to scroll.
BOOL CQVTPDialogBar::OnGesturePan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
{
    if (m_nDialogWidth == 0 && m_nDialogHeight == 0)
        return FALSE;
    const BOOL before[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    const int dx = ptTo.x - ptFrom.x;
    const int dy = ptTo.y - ptFrom.y;
    // Vertical panning needs dx to be exactly 0; a move of (3, 40) is taken as horizontal.
    if (dx == 0 && dy != 0)
    {
        // 0xFF | (0 << 8) is 0x00FF: nothing in x, one line back in y. The horizontal calls put
        // 0xFF in the upper byte instead.
        if (dy > 0 && CanScrollVert(TRUE))
            ScrollClient(0xFF | (CodeLineBack << 8));
        else if (dy < 0 && CanScrollVert(FALSE))
            ScrollClient(0xFF | (CodeLineForward << 8));
        else
            sizeOverPan.cy = dy > 0 ? m_nLineStepY : -m_nLineStepY;
    }
    else if (dx != 0)
    {
        if (dx > 0 && CanScrollHorz(TRUE))
            ScrollClient(0xFF00 | CodeLineBack);
        else if (dx < 0 && CanScrollHorz(FALSE))
            ScrollClient(0xFF00 | CodeLineForward);
        else
            sizeOverPan.cx = dx > 0 ? m_nLineStepX : -m_nLineStepX;
    }
    const BOOL after[4] = {CanScrollVert(TRUE), CanScrollVert(FALSE), CanScrollHorz(TRUE), CanScrollHorz(FALSE)};
    // A direction that opened or closed changes which scroll buttons are needed. SWP_FRAMECHANGED
    // makes Windows recalculate the non-client area although size and position stay the same.
    if (!std::equal(before, before + 4, after) && m_hWnd != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// ---- painting ----

void CQVTPDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CQVTPDockingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

void CQVTPDialogBar::DrawBorders(CDC* pDC, CRect rectWindow)
{
    if (m_Impl.IsThemePaintingOn() && CQVTPVisualManager::GetInstance()->OnFillDialog(pDC, this, rectWindow))
        return;
    CQVTPDockingControlBar::DrawBorders(pDC, rectWindow);
}

BOOL CQVTPDialogBar::OnEraseBackground(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // Nothing in the bar base sets a parent-background flag: the theme's dialog fill or the
    // button face.
    if (m_Impl.IsThemePaintingOn() && CQVTPVisualManager::GetInstance()->OnFillDialog(pDC, this, rectClient))
        return TRUE;
    pDC->FillRect(rectClient, &qvtpGlobalData.BrushBtnFace);
    // TRUE tells Windows the background is done, so the update is not marked as still needing an
    // erase.
    return TRUE;
}

// ---- messages ----

LRESULT CQVTPDialogBar::OnInitDialogBar()
{
    // The base bar fills the template's initial data and exchanges the members.
    CQVTPDockingControlBar::WindowProc(WM_INITDIALOG, 0, 0);
    // Theme painting may have been turned on before the controls existed, so it is applied once
    // more, keeping the earlier non-client choice.
    if (m_Impl.IsThemePaintingOn())
        m_Impl.EnableThemePainting(TRUE, m_Impl.IsNonClientAreaThemed(), NULL);
    // Scrolling has to be enabled before WM_INITDIALOG arrives, since the dialog size is recorded
    // only here.
    if (m_bScrollingEnabled)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        m_nDialogWidth = rectClient.Width();
        m_nDialogHeight = rectClient.Height();
        CQVTPGestureConfig config;
        config.ConfigurePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                                      GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
        qvtpGestureManager.SetGestureConfig(m_hWnd, config);
    }
    return TRUE;
}

// Corrects the requested size before Windows applies it, for bars the user cannot resize. Only the
// thickness is held: with a minimum of 120 by 80, a horizontal bar asked to be 300 by 60 becomes
// 300 by 80, and a vertical one is checked by width alone.
void CQVTPDialogBar::EnforceMinSize(WINDOWPOS* pPos)
{
    if (pPos == NULL || (pPos->flags & SWP_NOSIZE) != 0 || CanBeResized())
        return;
    CSize sizeMin;
    GetMinSize(sizeMin);
    BOOL bEnforced = FALSE;
    if (IsHorizontal())
    {
        if (pPos->cy < sizeMin.cy)
        {
            pPos->cy = sizeMin.cy;
            bEnforced = TRUE;
        }
    }
    else if (pPos->cx < sizeMin.cx)
    {
        pPos->cx = sizeMin.cx;
        bEnforced = TRUE;
    }
    if (bEnforced)
    {
        // Windows ignores hwndInsertAfter while SWP_NOZORDER is set, so the flag must be cleared
        // for the enlarged bar to go beneath its siblings.
        pPos->hwndInsertAfter = HWND_BOTTOM;
        pPos->flags &= ~SWP_NOZORDER;
    }
}

LRESULT CQVTPDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message gets its number at run time and cannot be a case label. The test
    // against 0 keeps a failed registration from matching WM_NULL.
    if (QVTM_CHANGEVISUALMANAGER != 0 && message == QVTM_CHANGEVISUALMANAGER)
    {
        if (m_Impl.IsThemePaintingOn())
            m_Impl.ReapplyTheme();
        return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
    }
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        // -1 aborts the window's creation, so m_Impl is told only about a window that will live.
        if (lResult == -1)
            return -1;
        m_Impl.OnCreate();
        return lResult;
    }
    case WM_INITDIALOG:
        return OnInitDialogBar();
    case WM_DESTROY:
        // A parent receives WM_DESTROY before its children are destroyed, so m_Impl can still
        // reach the controls. The base bar then handles the message as well.
        m_Impl.OnDestroy();
        break;
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        OnAfterSize();
        return lResult;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (m_Impl.IsThemePaintingOn())
        {
            // The WM_CTLCOLOR messages are numbered in the same order as the CTLCOLOR_ types, so
            // the difference is the type: WM_CTLCOLORSTATIC, 0x0138, minus 0x0132 gives 6,
            // CTLCOLOR_STATIC.
            HBRUSH hBrush = m_Impl.OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                              CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
                                              static_cast<UINT>(message - WM_CTLCOLORMSGBOX));
            if (hBrush != NULL)
                return reinterpret_cast<LRESULT>(hBrush);
        }
        return DefWindowProc(message, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    // The empty BeginPaint and EndPaint pair validates the update region; without it Windows would
    // keep sending WM_PAINT.
    case WM_PAINT:
    {
        // The controls paint themselves; the background comes with the erase.
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ClientToScreen(&pt);
        const int nHit = HitTest(pt, TRUE);
        // Caption and scroll buttons take both single and double clicks; menu, pin and close react
        // to the single press only. The range test needs the scroll hit codes to stay consecutive,
        // from HitScrollUp to HitScrollRight.
        const BOOL bPane = nHit == HTCAPTION || (nHit >= HitScrollUp && nHit <= HitScrollRight) ||
                           (message == WM_LBUTTONDOWN && (nHit == HitMenu || nHit == HitPin || nHit == HitClose));
        // The dialog area starts no drag.
        if (!bPane)
            return DefWindowProc(message, wParam, lParam);
        break;
    }
    case WM_WINDOWPOSCHANGING:
    {
        // The base bar goes first, so that the minimum also holds for any size it puts into the
        // structure.
        const LRESULT lResult = CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
        EnforceMinSize(reinterpret_cast<WINDOWPOS*>(lParam));
        return lResult;
    }
    default:
        break;
    }
    return CQVTPDockingControlBar::WindowProc(message, wParam, lParam);
}
