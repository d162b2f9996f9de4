// CScrollView: a view with a total size, scroll bars and a scrolled viewport.
#include <afxext.h>

#include <algorithm>

// Keeps a pixel scroll offset into content of a given total size and keeps the window's scroll
// bars in step with it. SetScrollSizes stores the sizes in device units. After that, resizing goes
// through UpdateBars, which picks the bars and pulls the offset back into range, and bar messages,
// wheel turns and position calls all end in OnScrollBy, which limits the move and shifts the
// window. OnPrepareDC applies the offset as the viewport origin, so drawing code works in logical
// coordinates. In MM_SCALETOFIT there is no scrolling: the total follows the client area and the
// content is stretched to it. A map mode of 0 means no sizes have been set, and the scrolling
// paths then do nothing.
IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace
{
int Clamp(int value, int low, int high) { return std::max<int>(low, std::min<int>(value, high)); }
}

// Turns a logical size into pixels, so that the offset, page and line arithmetic elsewhere in the
// class can stay in device units whatever the map mode.
CSize CScrollView::LogicalToDevice(CSize size) const
{
    // MM_TEXT already has one unit per pixel, and scale-to-fit has no fixed factor to convert by,
    // so both give the size back unchanged.
    if (m_nMapMode == MM_SCALETOFIT || m_nMapMode == MM_TEXT || m_nMapMode == 0)
        return size;
    // The screen's mapping of the mode (y upward for all but MM_TEXT: sizes are positive).
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    CPoint pt(size.cx, size.cy);
    dc.LPtoDP(&pt);
    return CSize(std::abs(pt.x), std::abs(pt.y));
}

// Bad arguments leave the old sizes untouched. The two modes with free extents are refused because
// a map mode alone does not fix their scale. It may be called before the window exists: the sizes
// are kept, and the bars are set up by the next UpdateBars.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    if (nMapMode <= 0 || nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC || sizeTotal.cx < 0 ||
        sizeTotal.cy < 0)
        return;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = LogicalToDevice(sizeTotal);
    m_pageDev = LogicalToDevice(sizePage);
    m_lineDev = LogicalToDevice(sizeLine);
    // The defaults come from the converted sizes, so they are pixels too. A total width of 2000
    // gives a page of 200 and a line of 20; a width of 50 gives a page of 5 and, because 5 / 10 is
    // 0, a line raised to 1 so that the arrows still move.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = std::max<int>(1, m_pageDev.cx / 10);
    if (m_lineDev.cy == 0)
        m_lineDev.cy = std::max<int>(1, m_pageDev.cy / 10);
    if (m_hWnd != NULL)
    {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    // OnPrepareDC uses the offset in this mode as well, so an offset left from earlier scrolling
    // would shift the fitted picture.
    m_ptDevPos = CPoint(0, 0);
    if (m_hWnd != NULL)
    {
        // The bars go before the client area is measured, since hiding them makes it larger and
        // the measured size becomes the device total.
        ShowScrollBar(SB_BOTH, FALSE);
        m_bHasHorz = m_bHasVert = FALSE;
        CRect rect;
        GetClientRect(&rect);
        m_totalDev = rect.Size();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

// Gives the offset in logical units. In the modes where y points up, a view scrolled down reports
// a negative y, and ScrollToPosition expects the same sign back.
CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    // Device to logical through the screen's mapping: the window's origin.
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    CPoint pt = m_ptDevPos;
    dc.DPtoLP(&pt);
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT || m_nMapMode == 0)
        return;
    CWindowDC dc(NULL);
    dc.SetMapMode(m_nMapMode);
    CPoint ptDev = pt;
    dc.LPtoDP(&ptDev);
    ScrollToDevicePosition(ptDev);
}

// Turns an absolute target into a distance from the current offset, so the limits are applied in
// one place, OnScrollBy, and a target beyond the end stops at the end.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    OnScrollBy(CSize(ptDev.x - m_ptDevPos.x, ptDev.y - m_ptDevPos.y), TRUE);
}

void CScrollView::CenterOnPoint(CPoint ptCenter)
{
    CRect rect;
    GetClientRect(&rect);
    OnScrollBy(CSize(ptCenter.x - rect.Width() / 2, ptCenter.y - rect.Height() / 2), TRUE);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    if (pDC == NULL || pBrush == NULL || m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // Where the document ends on the screen (device units, whatever pDC's mapping).
    CPoint ptOrigin(-m_ptDevPos.x, -m_ptDevPos.y);
    if (m_bCenter)
    {
        ptOrigin.x = std::max<int>(ptOrigin.x, (rectClient.Width() - m_totalDev.cx) / 2);
        ptOrigin.y = std::max<int>(ptOrigin.y, (rectClient.Height() - m_totalDev.cy) / 2);
    }
    // The caller's DC normally carries the scrolled mapping from OnPrepareDC. The rectangles below
    // are client pixels, so the mapping is reset for the fills and restored afterwards.
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    const int right = ptOrigin.x + m_totalDev.cx;
    const int bottom = ptOrigin.y + m_totalDev.cy;
    if (right < rectClient.right)
        pDC->FillRect(CRect(right, 0, rectClient.right, rectClient.bottom), pBrush);
    // This strip stops where the right-hand one starts, so the corner is not filled twice. With a
    // content edge at 150 in a client 200 wide, the first fill covers 150 to 200 and this one 0 to
    // 150.
    if (bottom < rectClient.bottom)
        pDC->FillRect(CRect(0, bottom, std::min<int>(right, (int)rectClient.right), rectClient.bottom), pBrush);
    pDC->RestoreDC(nSaved);
}

// Changes the frame by the difference between the total and the view's present client area. With a
// total width of 300 in a client of 400 the frame loses 100; with a total of 500 it would gain
// 100, which bShrinkOnly cuts to 0.
void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL || m_hWnd == NULL)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CSize sizeGrow(m_totalDev.cx - rectClient.Width(), m_totalDev.cy - rectClient.Height());
    if (bShrinkOnly)
    {
        sizeGrow.cx = std::min<int>(0, (int)sizeGrow.cx);
        sizeGrow.cy = std::min<int>(0, (int)sizeGrow.cy);
    }
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    pFrame->SetWindowPos(NULL, 0, 0, rectFrame.Width() + sizeGrow.cx, rectFrame.Height() + sizeGrow.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC != NULL && m_nMapMode != 0)
    {
        if (m_nMapMode == MM_SCALETOFIT)
        {
            // The map mode has to be set first, because extents are ignored in the fixed-scale
            // modes. The lower limit of 1 keeps an empty document or a collapsed window from
            // passing a zero extent, which the system rejects.
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(std::max<int>(1, (int)m_totalLog.cx), std::max<int>(1, (int)m_totalLog.cy));
            CSize sizeDev = m_totalDev;
            if (pDC->IsPrinting())
                sizeDev = CSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
            pDC->SetViewportExt(std::max<int>(1, (int)sizeDev.cx), std::max<int>(1, (int)sizeDev.cy));
        }
        else
            pDC->SetMapMode(m_nMapMode);
        // Only the screen is scrolled: a printer (or preview) page starts at the top.
        if (!pDC->IsPrinting())
        {
            // The origin moves opposite to the scroll: an offset of 120 puts the document's top at
            // -120. With centering on, an axis that has room to spare uses half the spare room
            // instead, so 300 pixels of content in a client of 400 start at 50.
            CPoint ptOrg(-m_ptDevPos.x, -m_ptDevPos.y);
            if (m_bCenter && m_hWnd != NULL)
            {
                CRect rect;
                GetClientRect(&rect);
                if (m_totalDev.cx < rect.Width())
                    ptOrg.x = (rect.Width() - m_totalDev.cx) / 2;
                if (m_totalDev.cy < rect.Height())
                    ptOrg.y = (rect.Height() - m_totalDev.cy) / 2;
            }
            pDC->SetViewportOrg(ptOrg.x, ptOrg.y);
        }
    }
    CView::OnPrepareDC(pDC, pInfo);
}

// Measures the client area as if no bars were shown, by adding back the room of those in the
// window style. UpdateBars can then decide afresh each time, without the present bars influencing
// the answer.
CSize CScrollView::GetFullClientSize() const
{
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    CSize size = rect.Size();
    const DWORD dwStyle = GetStyle();
    if (dwStyle & WS_VSCROLL)
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_HSCROLL)
        size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

// ShowScrollBar can send WM_SIZE, which comes back here through OnSize while the first call is
// still working; m_bInsideUpdate makes that inner call return at once.
void CScrollView::UpdateBars()
{
    if (m_bInsideUpdate || m_hWnd == NULL || m_nMapMode == 0)
        return;
    if (m_nMapMode == MM_SCALETOFIT)
    {
        CRect rect;
        GetClientRect(&rect);
        m_totalDev = rect.Size();
        return;
    }
    m_bInsideUpdate = TRUE; // showing a bar resizes the window
    const CSize sizeFull = GetFullClientSize();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // A bar is needed when the total does not fit; one bar takes room from the other way.
    CSize sizeClient = sizeFull;
    // With 17-pixel bars, a full client of 200 by 100 and a total of 195 by 150, the height needs
    // a vertical bar. That leaves 183 of width, so 195 no longer fits and a horizontal bar is
    // added too. The second test of the height covers the reverse case, where the horizontal bar
    // is what makes the vertical one necessary.
    BOOL bVert = m_totalDev.cy > sizeClient.cy;
    if (bVert)
        sizeClient.cx -= cxBar;
    BOOL bHorz = m_totalDev.cx > sizeClient.cx;
    if (bHorz)
    {
        sizeClient.cy -= cyBar;
        if (!bVert && m_totalDev.cy > sizeClient.cy)
        {
            bVert = TRUE;
            sizeClient.cx -= cxBar;
        }
    }
    sizeClient.cx = std::max<int>(0, (int)sizeClient.cx);
    sizeClient.cy = std::max<int>(0, (int)sizeClient.cy);

    const CPoint ptMax(std::max<int>(0, m_totalDev.cx - sizeClient.cx), std::max<int>(0, m_totalDev.cy - sizeClient.cy));
    const CPoint ptNew(Clamp(m_ptDevPos.x, 0, ptMax.x), Clamp(m_ptDevPos.y, 0, ptMax.y));

    ShowScrollBar(SB_HORZ, bHorz);
    ShowScrollBar(SB_VERT, bVert);
    m_bHasHorz = bHorz;
    m_bHasVert = bVert;
    SCROLLINFO info = {sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    if (bHorz)
    {
        // The range is inclusive, so the highest position a bar can reach is nMax - nPage + 1.
        // That equals the total less the client size, the same limit as ptMax.
        info.nMax = m_totalDev.cx - 1;
        info.nPage = (UINT)sizeClient.cx;
        info.nPos = ptNew.x;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    if (bVert)
    {
        info.nMax = m_totalDev.cy - 1;
        info.nPage = (UINT)sizeClient.cy;
        info.nPos = ptNew.y;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
    if (ptNew != m_ptDevPos)
    {
        // The window grew: the content comes back into view.
        m_ptDevPos = ptNew;
        Invalidate(TRUE);
    }
}

// Returns whether the offset would change, so with bDoScroll FALSE it only asks if there is room
// to move. An axis without a bar is held at 0.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (m_nMapMode == 0 || m_nMapMode == MM_SCALETOFIT || m_hWnd == NULL)
        return FALSE;
    CRect rect;
    GetClientRect(&rect);
    const CPoint ptMax(std::max<int>(0, m_totalDev.cx - rect.Width()), std::max<int>(0, m_totalDev.cy - rect.Height()));
    const CPoint ptNew(m_bHasHorz ? Clamp(m_ptDevPos.x + sizeScroll.cx, 0, ptMax.x) : 0,
                       m_bHasVert ? Clamp(m_ptDevPos.y + sizeScroll.cy, 0, ptMax.y) : 0);
    if (ptNew == m_ptDevPos)
        return FALSE;
    if (bDoScroll)
    {
        const CSize delta(ptNew.x - m_ptDevPos.x, ptNew.y - m_ptDevPos.y);
        // The new offset is stored before the window is scrolled, so any painting of the uncovered
        // strip already uses it.
        m_ptDevPos = ptNew;
        if (IsWindowVisible())
            ScrollWindow(-delta.cx, -delta.cy);
        else
        {
            // Nothing shows to be moved, but the controls of a hidden view (a form) must
            // still follow the scroll: the system leaves them where they are.
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            {
                CRect rect;
                ::GetWindowRect(hChild, &rect);
                ScreenToClient(&rect);
                ::SetWindowPos(hChild, NULL, rect.left - delta.cx, rect.top - delta.cy, 0, 0,
                               SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
            }
            Invalidate(TRUE);
        }
        if (delta.cx != 0)
            SetScrollPos(SB_HORZ, ptNew.x, TRUE);
        if (delta.cy != 0)
            SetScrollPos(SB_VERT, ptNew.y, TRUE);
    }
    return TRUE;
}

// Translates bar codes into a distance for OnScrollBy. A byte of 0xFF marks the axis that takes no
// part. The vertical code names serve both axes, since the horizontal ones have the same values.
BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    CRect rect;
    GetClientRect(&rect);
    // One axis at a time: the bar's code in the low (horizontal) or high (vertical) byte.
    auto step = [&](UINT nCode, int nCurrent, int nLine, int nPage, int nMax, int nBar) -> int {
        switch (nCode)
        {
        case SB_TOP: return -nCurrent;
        case SB_BOTTOM: return nMax - nCurrent;
        case SB_LINEUP: return -nLine;
        case SB_LINEDOWN: return nLine;
        case SB_PAGEUP: return -nPage;
        case SB_PAGEDOWN: return nPage;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
        {
            // The 32-bit position: the message's 16 bits cut big views short.
            SCROLLINFO info = {sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            int nTrack = (int)nPos;
            if (GetScrollInfo(nBar, &info, SIF_TRACKPOS))
                nTrack = info.nTrackPos;
            return nTrack - nCurrent;
        }
        // Codes such as the end-of-scroll notice move nothing; OnScrollBy then sees an unchanged
        // offset and returns FALSE.
        default: return 0;
        }
    };
    CSize delta(0, 0);
    const UINT nHorz = LOBYTE(nScrollCode), nVert = HIBYTE(nScrollCode);
    if (nHorz != 0xFF)
        delta.cx = step(nHorz, m_ptDevPos.x, m_lineDev.cx, std::max<int>(m_pageDev.cx, (LONG)1),
                        std::max<int>(0, m_totalDev.cx - rect.Width()), SB_HORZ);
    if (nVert != 0xFF)
        delta.cy = step(nVert, m_ptDevPos.y, m_lineDev.cy, std::max<int>(m_pageDev.cy, (LONG)1),
                        std::max<int>(0, m_totalDev.cy - rect.Height()), SB_VERT);
    return OnScrollBy(delta, bDoScroll);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL)
        return; // a control's bar, not this window's
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL && pScrollBar->m_hWnd != NULL)
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    if (!m_bHasVert && !m_bHasHorz)
        return FALSE;
    // The value 3 stands if the system setting cannot be read.
    UINT nLines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    // Without a vertical bar the wheel scrolls sideways.
    const BOOL bVert = m_bHasVert;
    const int nLine = bVert ? m_lineDev.cy : m_lineDev.cx;
    const int nPage = bVert ? m_pageDev.cy : m_pageDev.cx;
    int nDistance;
    // The page setting is a special marker with all bits set, not a line count, so it is tested
    // before the multiplication. Otherwise one notch forward (120) with 3 lines of 20 pixels gives
    // -60, a move towards the top.
    if (nLines == WHEEL_PAGESCROLL)
        nDistance = -::MulDiv(zDelta, nPage, WHEEL_DELTA);
    else
        nDistance = -::MulDiv(zDelta, (int)nLines * nLine, WHEEL_DELTA);
    const BOOL bResult = OnScrollBy(bVert ? CSize(0, nDistance) : CSize(nDistance, 0), TRUE);
    if (bResult)
        UpdateWindow();
    return bResult;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    UpdateBars();
}
