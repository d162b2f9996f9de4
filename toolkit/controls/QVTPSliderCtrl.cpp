// Themed trackbar.
#include "QVTPSliderCtrl.h"

#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Draws the trackbar through the visual manager while the native control keeps handling position,
// range and dragging. Registered messages set the mode flags: without the visual manager style,
// erasing, painting and printing go to the native procedure; with it, WM_PAINT and WM_PRINTCLIENT
// both end in OnDraw. The mouse handlers maintain the highlighted and pressed flags that OnDraw
// reads. Channel, thumb and tick geometry is queried from the native control when needed, so no
// copy has to be kept in step with it.
IMPLEMENT_DYNCREATE(CQVTPSliderCtrl, CSliderCtrl)

BEGIN_MESSAGE_MAP(CQVTPSliderCtrl, CSliderCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, OnSetAero)
END_MESSAGE_MAP()

// The focus rectangle is drawn by default, as for the button.
CQVTPSliderCtrl::CQVTPSliderCtrl()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bDrawFocus(TRUE), m_bIsThumbHighligted(FALSE),
      m_bIsThumPressed(FALSE), m_bTracked(FALSE)
{
}

// Asked afresh each time because the thumb moves with the position. The result is in client
// coordinates, so mouse points can be tested against it directly.
CRect CQVTPSliderCtrl::ThumbRect()
{
    CRect rect;
    SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)&rect);
    return rect;
}

void CQVTPSliderCtrl::OnDraw(CDC* pDCPaint)
{
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // OnEraseBkgnd paints nothing in the themed mode, so the background has to be laid down here
    // before anything else. The global painter is the fallback when the manager returns FALSE.
    if (!pTheme->FillParentWindowBackground(this, pDC))
        qvtpGlobalData.PaintParentBackground(this, pDC);

    const DWORD dwStyle = GetStyle();
    const BOOL bVert = (dwStyle & TBS_VERT) != 0;
    // TBS_BOTTOM and TBS_RIGHT are zero, so that side is recognised by the absence of TBS_TOP.
    // With neither TBS_TOP nor TBS_BOTH set, only bRightBottom is TRUE.
    const BOOL bLeftTop = (dwStyle & (TBS_BOTH | TBS_TOP)) != 0;
    const BOOL bRightBottom = (dwStyle & TBS_BOTH) != 0 || (dwStyle & TBS_TOP) == 0;
    const BOOL bFocused = ::GetFocus() == m_hWnd;

    CRect rectChannel;
    SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)&rectChannel);
    // The native control reports the channel of a vertical trackbar as if it were horizontal. A
    // reported (10, 8, 110, 12) becomes (8, 10, 12, 110).
    if (bVert)
        rectChannel = CRect(rectChannel.top, rectChannel.left, rectChannel.bottom, rectChannel.right);
    CQVTPDrawOnGlass onGlass(m_bOnGlass); // for the rest of the paint
    pTheme->OnDrawSliderChannelCtrl(pDC, this, bVert, rectChannel, m_bOnGlass);

    const CRect rectThumb = ThumbRect();
    const int nThumbSize = bVert ? rectThumb.Height() : rectThumb.Width();
    // A third of the thumb's extent across the channel, but at least 3 pixels: 21 gives 7, while 6
    // would give 2 and is raised to 3.
    const int nTickLength = std::max(3, (bVert ? rectThumb.Width() : rectThumb.Height()) / 3);
    const int nTicks = (int)SendMessage(TBM_GETNUMTICS);
    for (int i = 0; i < nTicks; i++)
    {
        // The message indexes only the inner ticks, so the last two turns of the loop stand for
        // the two ends. With 5 ticks, a channel from 10 to 110 and a thumb 11 wide, turns 0 to 2
        // use the reported positions, turn 3 gives 10 + 5 = 15 and turn 4 gives 110 - 5 - 1 = 104.
        int nPos = (int)SendMessage(TBM_GETTICPOS, (WPARAM)i);
        // The native control reports no position for the first and last tick.
        if (i == nTicks - 2)
            nPos = (bVert ? rectChannel.top : rectChannel.left) + nThumbSize / 2;
        else if (i == nTicks - 1)
            nPos = (bVert ? rectChannel.bottom : rectChannel.right) - nThumbSize / 2 - 1;
        if (nPos < 0)
            continue;
        // Each tick is one pixel thick and starts 2 pixels away from the thumb. With a thumb from
        // 12 to 33 and a length of 7, the upper tick spans 3 to 10 and the lower one 35 to 42.
        for (int nSide = 0; nSide < 2; nSide++)
        {
            const BOOL bLeft = nSide == 0;
            if ((bLeft && !bLeftTop) || (!bLeft && !bRightBottom))
                continue;
            CRect rectTick;
            if (!bVert)
                rectTick = bLeft ? CRect(nPos, rectThumb.top - 2 - nTickLength, nPos + 1, rectThumb.top - 2)
                                 : CRect(nPos, rectThumb.bottom + 2, nPos + 1, rectThumb.bottom + 2 + nTickLength);
            else
                rectTick = bLeft ? CRect(rectThumb.left - 2 - nTickLength, nPos, rectThumb.left - 2, nPos + 1)
                                 : CRect(rectThumb.right + 2, nPos, rectThumb.right + 2 + nTickLength, nPos + 1);
            if (!rectTick.IsRectEmpty())
                pTheme->OnDrawSliderTics(pDC, this, rectTick, !bLeft, bVert, bLeft, m_bOnGlass);
        }
    }

    pTheme->OnDrawSliderThumbCtrl(pDC, this, rectThumb, m_bIsThumbHighligted || bFocused, m_bIsThumPressed,
                                  !IsWindowEnabled(), bVert, bLeftTop, bRightBottom, m_bOnGlass);
    if (bFocused && m_bDrawFocus)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (m_bOnGlass)
            CQVTPDrawManager(*pDC).DrawDottedFrame(rectClient);
        else
            pDC->DrawFocusRect(rectClient);
    }
}

BOOL CQVTPSliderCtrl::OnEraseBkgnd(CDC*)
{
    return m_bVisualManagerStyle ? TRUE : (BOOL)Default();
}

void CQVTPSliderCtrl::OnPaint()
{
    if (!m_bVisualManagerStyle)
    {
        // The native handler calls BeginPaint itself, so it must run before any CPaintDC is made;
        // otherwise the update region would already be validated.
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CQVTPSliderCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) == 0)
        return 0;
    if (m_bVisualManagerStyle)
    {
        OnDraw(CDC::FromHandle((HDC)wp));
        return 0;
    }
    return Default();
}

void CQVTPSliderCtrl::OnMouseMove(UINT, CPoint point)
{
    // Tested before Default, so the point is compared with the thumb as it stood before this move
    // was processed.
    const BOOL bHighlighted = ThumbRect().PtInRect(point);
    Default();
    if (bHighlighted != m_bIsThumbHighligted)
    {
        m_bIsThumbHighligted = bHighlighted;
        Redraw();
    }
    if (!m_bTracked)
    {
        // Windows drops a TME_LEAVE request once it has posted WM_MOUSELEAVE. The flag avoids a
        // new request on every move, and OnMouseLeave clears it so the next entry asks again.
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        QVTPTrackMouse(&tme);
    }
}

LRESULT CQVTPSliderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_bIsThumbHighligted)
    {
        m_bIsThumbHighligted = FALSE;
        Redraw();
    }
    return 0;
}

void CQVTPSliderCtrl::OnLButtonDown(UINT, CPoint point)
{
    // A press on the channel leaves the flag FALSE, so the thumb is shown pressed only when it was
    // hit itself.
    m_bIsThumPressed = ThumbRect().PtInRect(point);
    if (m_bIsThumPressed)
        Redraw();
    Default();
}

void CQVTPSliderCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_bIsThumPressed)
    {
        m_bIsThumPressed = FALSE;
        Redraw();
    }
    Default();
}

void CQVTPSliderCtrl::OnCancelMode()
{
    Default();
    m_bIsThumbHighligted = m_bIsThumPressed = FALSE;
    Redraw();
}

LRESULT CQVTPSliderCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    Redraw();
    return 0;
}

LRESULT CQVTPSliderCtrl::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
