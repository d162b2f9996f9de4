// Page transitions: snapshots of the pages in a strip, then frames that slide, zoom or
// fade between them on a 10 ms thread timer.
#include "QVTPPageTransition.h"

#include "QVTPDrawManager.h"
#include "QVTPRegisteredMessages.h"

#include <afxmt.h>

#include <algorithm>

namespace
{
// Thread timers carry no window: the timer id finds its manager.
typedef CMap<UINT_PTR, UINT_PTR, CQVTPPageTransitionManager*, CQVTPPageTransitionManager*> CTimerMap;

// Maps the id of a running timer to its manager. BeginTransition adds the entry and EndTransition
// removes it, so an id missing from the map has no transition to step.
CTimerMap& TimerMap()
{
    static CTimerMap map;
    return map;
}

// Made before main runs, so the first transition does not race to make it. The map is
// guarded by the toolkit's shared lock of page-transition timers.
struct CTimerMapSetUp
{
    CTimerMapSetUp() { TimerMap(); }
} s_timerMapSetUp;

BOOL IsHorizontalSlide(int nEffect) { return nEffect == QVTP_PAGE_TRANSITION_SLIDE || nEffect == QVTP_PAGE_TRANSITION_SLIDE_FARTHEST; }
BOOL IsVerticalSlide(int nEffect)
{
    return nEffect == QVTP_PAGE_TRANSITION_SLIDE_VERT || nEffect == QVTP_PAGE_TRANSITION_SLIDE_VERT_FARTHEST;
}
}

// A timer id of 0 means that no timer runs, and a background of (COLORREF)-1 means that no colour
// is filled in behind the pages.
CQVTPPageTransitionManager::CQVTPPageTransitionManager()
    : m_nEffect(QVTP_PAGE_TRANSITION_NONE), m_nDuration(300), m_nPos(0), m_nStep(0), m_nEndPos(0), m_nImageFrom(0),
      m_nImageTo(1), m_nTimerID(0), m_hwndHost(NULL), m_clrBackground((COLORREF)-1)
{
    m_rectPage.SetRectEmpty();
}

// Takes the timer's entry out of the map, so that TimerProc can't reach a destroyed manager.
CQVTPPageTransitionManager::~CQVTPPageTransitionManager() { EndTransition(); }

// The pages go in by their place in the strip, not by time: going backward, the target page comes
// first and the strip is run from its end to its start.
BOOL CQVTPPageTransitionManager::StartTransition(HWND hwndHost, CWnd* pWndFrom, CWnd* pWndTo, BOOL bBackward,
                                                 const CSize& sizeMargins, const CSize& sizeOverride)
{
    CArray<CWnd*> pages;
    pages.Add(bBackward ? pWndTo : pWndFrom);
    pages.Add(bBackward ? pWndFrom : pWndTo);
    return StartTransitionWithPages(hwndHost, pages, bBackward, sizeMargins, sizeOverride);
}

// Needs a host, at least two pages that all have windows, a positive duration and an effect;
// otherwise it returns FALSE before the host is touched. A transition still running is ended
// first, even when the new one is then refused.
BOOL CQVTPPageTransitionManager::StartTransitionWithPages(HWND hwndHost, const CArray<CWnd*>& pages, BOOL bBackward,
                                                          const CSize& sizeMargins, const CSize& sizeOverride)
{
    EndTransition();
    if (hwndHost == NULL || pages.GetSize() < 2 || m_nDuration <= 0 || m_nEffect == QVTP_PAGE_TRANSITION_NONE)
        return FALSE;
    for (INT_PTR i = 0; i < pages.GetSize(); i++)
        if (AfxHwndOf(pages[i]) == NULL)
            return FALSE;

    m_hwndHost = hwndHost;
    CRect rectPage;
    pages[0]->GetWindowRect(rectPage);
    if (sizeOverride.cx != 0)
        rectPage.right = rectPage.left + sizeOverride.cx;
    if (sizeOverride.cy != 0)
        rectPage.bottom = rectPage.top + sizeOverride.cy;
    const BOOL bHostRTL = (::GetWindowLong(hwndHost, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    CSize sizeSnapshot(rectPage.Width() - (bHostRTL ? 0 : sizeMargins.cx), rectPage.Height() - sizeMargins.cy);
    ::MapWindowPoints(NULL, hwndHost, reinterpret_cast<LPPOINT>(&rectPage), 2);
    // Later code takes widths and tests for an empty rectangle, so left must not exceed right
    // whichever way the host's coordinates run.
    rectPage.NormalizeRect();
    m_rectPage = rectPage;

    ::SendMessage(hwndHost, WM_SETREDRAW, FALSE, 0);

    m_nImageFrom = bBackward ? 1 : 0;
    m_nImageTo = bBackward ? 0 : 1;

    HBITMAP hbmPage = NULL;
    if (sizeSnapshot.cx > 0 && sizeSnapshot.cy > 0)
        hbmPage = CQVTPDrawManager::CreateDib32(sizeSnapshot, NULL);
    if (hbmPage == NULL)
    {
        // Drawing of the host must not stay suspended when nothing is animated.
        ::SendMessage(hwndHost, WM_SETREDRAW, TRUE, 0);
        // Empties m_rectPage again, which was set above, so that DrawTransition draws nothing.
        EndTransition();
        return FALSE;
    }

    m_Snapshots.ResetStrip();
    m_Snapshots.SetImageSize(sizeSnapshot);
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
    ::ReleaseDC(NULL, hdcScreen);
    // The plain slides pass over every page, the other effects need only the first and the last.
    // With four pages a plain slide gets four images; a "farthest" slide, fade or pop gets two,
    // which is why the image indexes 0 and 1 fit those.
    const BOOL bEveryPage = m_nEffect == QVTP_PAGE_TRANSITION_SLIDE || m_nEffect == QVTP_PAGE_TRANSITION_SLIDE_VERT;
    const INT_PTR nLast = pages.GetSize() - 1;
    for (INT_PTR i = 0; i <= nLast; i++)
    {
        if (!bEveryPage && i != 0 && i != nLast)
            continue;
        // One bitmap serves all pages in turn. It is taken out of the DC before it is appended, as
        // GDI doesn't let a bitmap be selected into two DCs at once.
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmPage);
        if (m_clrBackground != (COLORREF)-1)
        {
            HBRUSH hbr = ::CreateSolidBrush(m_clrBackground);
            RECT rc = {0, 0, sizeSnapshot.cx, sizeSnapshot.cy};
            ::FillRect(hdcMem, &rc, hbr);
            ::DeleteObject(hbr);
        }
        ::SendMessage(pages[i]->m_hWnd, WM_PRINT, (WPARAM)hdcMem,
                      PRF_CLIENT | PRF_CHILDREN | PRF_NONCLIENT | PRF_ERASEBKGND);
        ::SelectObject(hdcMem, hOld);
        m_Snapshots.AppendBitmap(hbmPage, TRUE);
    }
    ::DeleteDC(hdcMem);
    ::DeleteObject(hbmPage);

    pages[0]->ShowWindow(SW_HIDE);
    ::SendMessage(hwndHost, WM_SETREDRAW, TRUE, 0);
    // Comes after redraw is switched on again, because the first step repaints the host at once.
    return BeginTransition(bBackward);
}

// Sets the distance and the step per 10 ms tick. Two 400-pixel images in 300 ms give an end of 400
// and a step of 400 * 10 / 300 = 13, so the 31st step (403) finishes; backward runs from 400 down
// by 13.
BOOL CQVTPPageTransitionManager::BeginTransition(BOOL bBackward)
{
    const int nDuration = std::max(m_nDuration, 1);
    m_nPos = m_nStep = m_nEndPos = 0;
    if (m_nEffect == QVTP_PAGE_TRANSITION_POP)
    {
        m_nEndPos = std::min(m_rectPage.Width(), m_rectPage.Height());
        m_nStep = std::max(m_nEndPos * 10 / nDuration, 1);
    }
    else if (m_nEffect == QVTP_PAGE_TRANSITION_FADE)
    {
        m_nEndPos = 255;
        // At 300 ms the step is 8 and the 32nd step passes 255. A quotient of 0 is raised to 1, or
        // a long duration would never move.
        m_nStep = std::max(2550 / nDuration, 1);
    }
    else if (IsHorizontalSlide(m_nEffect) || IsVerticalSlide(m_nEffect))
    {
        const CSize size = m_Snapshots.GetImageSize();
        const int nExtent = IsHorizontalSlide(m_nEffect) ? size.cx : size.cy;
        m_nEndPos = (m_Snapshots.GetCount() - 1) * nExtent;
        const int c = m_nEndPos * 10 / nDuration;
        if (bBackward)
        {
            m_nPos = m_nEndPos;
            m_nStep = std::min(-c, -1);
        }
        else
            m_nStep = std::max(c, 1);
    }

    // Nothing to animate: an effect not handled above leaves the step at 0, and an empty page or a
    // single image leaves the end at 0.
    if (m_nStep == 0 || m_nEndPos == 0)
    {
        EndTransition();
        return FALSE;
    }

    // Without a window the system picks the id, and TimerProc receives that same id.
    m_nTimerID = ::SetTimer(NULL, 0, 10, &CQVTPPageTransitionManager::TimerProc);
    if (m_nTimerID == 0)
    {
        EndTransition();
        return FALSE;
    }
    {
        CSingleLock lock(&qvtpPageTransitionTimersLock, TRUE);
        TimerMap().SetAt(m_nTimerID, this);
    }
    // The first frame doesn't wait for a tick. If this step already reaches the end, the
    // transition is over on return, yet the result is still TRUE.
    OnTransitionStep();
    return TRUE;
}

void CALLBACK CQVTPPageTransitionManager::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    CQVTPPageTransitionManager* pManager = NULL;
    {
        CSingleLock lock(&qvtpPageTransitionTimersLock, TRUE);
        // A timer message already queued when the timer was killed still arrives; its id is no
        // longer in the map and it is dropped. The lock covers the lookup only, so the step and
        // its repaint run without it.
        if (!TimerMap().Lookup(idEvent, pManager))
            return;
    }
    if (pManager != NULL)
        pManager->OnTransitionStep();
}

void CQVTPPageTransitionManager::OnTransitionStep()
{
    m_nPos += m_nStep;
    // Forward steps end at m_nEndPos, backward steps at 0.
    const BOOL bDone = m_nStep > 0 ? m_nPos >= m_nEndPos : m_nPos <= 0;
    // Copied first, because EndTransition empties m_rectPage and the last repaint still needs the
    // area.
    const CRect rectRedraw = m_rectPage;
    const HWND hwndHost = m_hwndHost;
    if (bDone)
    {
        EndTransition();
        OnTransitionDone();
    }
    if (hwndHost != NULL && ::IsWindow(hwndHost))
        ::RedrawWindow(hwndHost, rectRedraw, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// May be called with no transition running. The empty rectangle it leaves is what tells
// DrawTransition that there is nothing to draw.
void CQVTPPageTransitionManager::EndTransition()
{
    if (m_nTimerID != 0)
    {
        ::KillTimer(NULL, m_nTimerID);
        CSingleLock lock(&qvtpPageTransitionTimersLock, TRUE);
        TimerMap().RemoveKey(m_nTimerID);
        m_nTimerID = 0;
    }
    m_nPos = m_nStep = m_nEndPos = 0;
    m_rectPage.SetRectEmpty();
    m_Snapshots.ResetStrip();
}

// Draws the current frame at the page's place in the host, or at (0, 0) when bAtOrigin is set, for
// a DC that covers just the page. The clip is restored at the end.
void CQVTPPageTransitionManager::DrawTransition(CDC* pDC, BOOL bAtOrigin)
{
    if (m_rectPage.IsRectEmpty() || pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    const CRect rectFrame = bAtOrigin ? CRect(CPoint(0, 0), m_rectPage.Size()) : m_rectPage;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rectFrame);

    if (m_nEffect == QVTP_PAGE_TRANSITION_FADE)
    {
        // The two opacities add up to 255: at position 128 the old page has 127 and the new one
        // 128. The position stays below 255 here, since the step that reaches it ends the
        // transition.
        m_Snapshots.DrawInRect(pDC, rectFrame, m_nImageFrom, 3, 3, CRect(), (BYTE)(255 - m_nPos), TRUE);
        m_Snapshots.DrawInRect(pDC, rectFrame, m_nImageTo, 3, 3, CRect(), (BYTE)m_nPos, TRUE);
    }
    else if (m_nEffect == QVTP_PAGE_TRANSITION_POP)
    {
        m_Snapshots.DrawInRect(pDC, rectFrame, m_nImageFrom, 3, 3, CRect(), 255, TRUE);
        if (m_nEndPos > 0)
        {
            // The new page grows from the centre in the page's proportions. For a 300 x 200 page
            // the end is 200; at position 60 the zoomed image is 90 x 60, from (105, 70) to (195,
            // 130).
            const int cx = rectFrame.Width() * m_nPos / m_nEndPos;
            const int cy = rectFrame.Height() * m_nPos / m_nEndPos;
            const CPoint ptCenter = rectFrame.CenterPoint();
            const CRect rectZoom(ptCenter.x - cx / 2, ptCenter.y - cy / 2, ptCenter.x - cx / 2 + cx,
                                 ptCenter.y - cy / 2 + cy);
            m_Snapshots.DrawInRect(pDC, rectZoom, m_nImageTo, 3, 3, CRect(), 255, TRUE);
        }
    }
    else if (IsHorizontalSlide(m_nEffect) || IsVerticalSlide(m_nEffect))
    {
        const CSize size = m_Snapshots.GetImageSize();
        const BOOL bHorz = IsHorizontalSlide(m_nEffect);
        for (int i = 0; i < m_Snapshots.GetCount(); i++)
        {
            // The images lie side by side and m_nPos shifts the whole strip. With 400-pixel images
            // at position 130, image 0 spans -130 to 270 and image 1 spans 270 to 670.
            CRect rectImage(rectFrame.TopLeft(), size);
            if (bHorz)
                rectImage.OffsetRect(i * size.cx - m_nPos, 0);
            else
                rectImage.OffsetRect(0, i * size.cy - m_nPos);
            CRect rectPart;
            if (!rectPart.IntersectRect(rectImage, rectFrame))
                continue;
            // The visible part in the image's own coordinates: in that example 130 to 400 of image
            // 0 and 0 to 130 of image 1.
            CRect rectSource = rectPart;
            rectSource.OffsetRect(-rectImage.left, -rectImage.top);
            m_Snapshots.DrawInRect(pDC, rectPart, i, 3, 3, rectSource, 255, TRUE);
        }
    }

    pDC->RestoreDC(nSaved);
}
