// Themed up-down control.
#include "QVTPSliderCtrl.h"

#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

// Paints an up-down control in theme style while the native control keeps the value changes and
// the buddy link. Mouse handlers split the client rectangle into two halves and record which is
// pressed or highlighted; OnDraw packs those flags into a state word for the visual manager.
// Unlike the slider, the control is painted here in every mode, and the mode flags only affect the
// border and the glass drawing. WM_PAINT and WM_PRINTCLIENT share OnDraw.
IMPLEMENT_DYNCREATE(CQVTPSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CQVTPSpinButtonCtrl, CSpinButtonCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

CQVTPSpinButtonCtrl::CQVTPSpinButtonCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bReserved(FALSE), m_bIsButtonPressedUp(FALSE),
      m_bIsButtonPressedDown(FALSE), m_bIsButtonHighligtedUp(FALSE), m_bIsButtonHighligtedDown(FALSE),
      m_bTracked(FALSE)
{
}

namespace
{
// The first half (upper, or left with UDS_HORZ) of the client rectangle.
CRect FirstHalf(const CRect& rect, BOOL bHorz)
{
    // Integer division gives an odd pixel to the second half: a height of 21 puts rows 0 to 9 here
    // and leaves rows 10 to 20 to the other button.
    CRect r = rect;
    if (bHorz)
        r.right = r.left + r.Width() / 2;
    else
        r.bottom = r.top + r.Height() / 2;
    return r;
}
} // namespace

void CQVTPSpinButtonCtrl::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const DWORD dwStyle = GetStyle();
    // Either the control's own flag or the global one selects glass drawing, and the combined
    // value is used for the rest of the paint.
    const BOOL bOnGlass = m_bOnGlass || qvtpGlobalData.IsDrawOnGlass;
    // The border is drawn only for a control attached to a buddy and aligned to one of its sides.
    // The buttons then shrink by a pixel on each edge, from (0, 0, 18, 22) to (1, 1, 17, 21), so
    // the fill below does not cover the border.
    if (SendMessage(UDM_GETBUDDY) != 0 && (m_bVisualManagerStyle || bOnGlass) &&
        (dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0)
    {
        const CRect rectFull = rect;
        rect.DeflateRect(1, 1);
        if (!rectFull.IsRectEmpty())
            pTheme->OnDrawControlBorder(pDC, rectFull, this, bOnGlass);
    }
    if (bOnGlass)
        CQVTPDrawManager(*pDC).DrawRectPixels(rect, qvtpGlobalData.ColorBarWindow, (COLORREF)-1);
    else
        pDC->FillRect(rect, &qvtpGlobalData.BrushWindow);
    // The bits are independent and can combine: a first button both pressed and highlighted gives
    // 1 | 4 = 5, and disabling the window adds 0x10, giving 0x15.
    int nState = 0;
    if (m_bIsButtonPressedUp)
        nState |= 1;
    if (m_bIsButtonPressedDown)
        nState |= 2;
    if (m_bIsButtonHighligtedUp)
        nState |= 4;
    if (m_bIsButtonHighligtedDown)
        nState |= 8;
    if (!IsWindowEnabled())
        nState |= 0x10;
    CQVTPDrawOnGlass onGlass(bOnGlass);
    pTheme->OnDrawSpinButtons(pDC, rect, nState, (dwStyle & UDS_HORZ) != 0, this);
}

BOOL CQVTPSpinButtonCtrl::OnEraseBkgnd(CDC*)
{
    // OnDraw fills the whole client area, so a separate erase would only add flicker.
    return TRUE;
}

void CQVTPSpinButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CQVTPMemDC memDC(dc, this);
    OnDraw(&memDC.GetDC());
}

LRESULT CQVTPSpinButtonCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle((HDC)wp));
    return 0;
}

void CQVTPSpinButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    const CRect rectFirst = FirstHalf(rect, (GetStyle() & UDS_HORZ) != 0);
    // The flags are set before Default so that painting triggered by the native handler already
    // shows the pressed half. The second half is tested only if the first was missed, so both can
    // never be pressed together.
    m_bIsButtonPressedUp = rectFirst.PtInRect(point);
    m_bIsButtonPressedDown = !m_bIsButtonPressedUp && rect.PtInRect(point);
    Default();
}

void CQVTPSpinButtonCtrl::OnLButtonUp(UINT, CPoint)
{
    // The highlight goes as well, although the pointer may still be over a button; the next mouse
    // move sets it again and repaints.
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
    Default();
}

void CQVTPSpinButtonCtrl::OnCancelMode()
{
    Default();
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
}

void CQVTPSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    const CRect rectFirst = FirstHalf(rect, (GetStyle() & UDS_HORZ) != 0);
    const BOOL bOldUp = m_bIsButtonHighligtedUp, bOldDown = m_bIsButtonHighligtedDown;
    m_bIsButtonHighligtedUp = rectFirst.PtInRect(point);
    m_bIsButtonHighligtedDown = !m_bIsButtonHighligtedUp && rect.PtInRect(point);
    if ((nFlags & MK_LBUTTON) != 0)
    {
        // While the left button is held the pressed state follows the pointer. Dragging from the
        // first half to the second turns the drawn state from 1 | 4 = 5 into 2 | 8 = 10.
        m_bIsButtonPressedUp = m_bIsButtonHighligtedUp;
        m_bIsButtonPressedDown = m_bIsButtonHighligtedDown;
    }
    Default();
    // Comparing the highlight flags is enough during a drag too, because the pressed flags were
    // just copied from them. Moves within one half cause no repaint.
    if (bOldUp != m_bIsButtonHighligtedUp || bOldDown != m_bIsButtonHighligtedDown)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (!m_bTracked)
    {
        // Leave tracking is one-shot, so it is requested once per entry and armed again after
        // OnMouseLeave has cleared the flag.
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        QVTPTrackMouse(&tme);
    }
}

LRESULT CQVTPSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp || m_bIsButtonHighligtedDown)
    {
        m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return 0;
}

LRESULT CQVTPSpinButtonCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPSpinButtonCtrl::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
