// Off-screen painting through buffered paint or a compatible memory DC.
#include "QVTPMemDC.h"

#include "QVTPGlobalData.h"

// Gives painting code an off-screen DC and copies the result to the target when the object is
// destroyed. Both constructors settle the rectangle and then call Start, which uses the system's
// buffered paint at scale 1 when its functions are loaded and otherwise a memory DC with a bitmap,
// if m_bUseMemoryDC allows it. The destructor follows the route that Start took, so the target DC
// must outlive the object.
BOOL CQVTPMemDC::m_bUseMemoryDC = TRUE;

CQVTPMemDC::CQVTPMemDC(CDC& dc, const CRect& rect, BYTE alpha, double dblScale)
    : m_pDC(&dc), m_bInUse(FALSE), m_hBufferedPaint(NULL), m_hOldBitmap(NULL), m_rect(rect), m_alpha(alpha),
      m_dblScale(dblScale)
{
    Start();
}

CQVTPMemDC::CQVTPMemDC(CDC& dc, CWnd* pWnd, BYTE alpha, double dblScale)
    : m_pDC(&dc), m_bInUse(FALSE), m_hBufferedPaint(NULL), m_hOldBitmap(NULL), m_alpha(alpha), m_dblScale(dblScale)
{
    const HWND hWnd = AfxHwndOf(pWnd);
    ::GetClientRect(hWnd, &m_rect);
    // The scroll positions are added to the client size, so the buffer also covers content drawn
    // in scrolled coordinates.
    m_rect.right += ::GetScrollPos(hWnd, SB_HORZ);
    m_rect.bottom += ::GetScrollPos(hWnd, SB_VERT);
    Start();
}

void CQVTPMemDC::Start()
{
    if (m_dblScale <= 0.0)
        m_dblScale = 1.0;
    if (m_dblScale == 1.0 && qvtpGlobalData.pfnBeginBufferedPaint != NULL && qvtpGlobalData.pfnEndBufferedPaint != NULL)
    {
        HDC hdcBuffered = NULL;
        m_hBufferedPaint = qvtpGlobalData.pfnBeginBufferedPaint(m_pDC->GetSafeHdc(), &m_rect, BPBF_TOPDOWNDIB, NULL,
                                                                &hdcBuffered);
        if (m_hBufferedPaint != NULL && hdcBuffered != NULL)
            m_bInUse = m_dcMem.Attach(hdcBuffered);
        return;
    }
    if (!m_bUseMemoryDC)
        return;
    // The bitmap is made from the target DC, as the new memory DC still holds a monochrome one.
    if (!m_dcMem.CreateCompatibleDC(m_pDC) ||
        !m_bmp.Attach(::CreateCompatibleBitmap(m_pDC->GetSafeHdc(), m_rect.Width(), m_rect.Height())))
    {
        m_dcMem.DeleteDC();
        m_bmp.DeleteObject();
        return;
    }
    m_hOldBitmap = ::SelectObject(m_dcMem.GetSafeHdc(), m_bmp.GetSafeHandle());
    // Painting code draws in the target's coordinates.
    ::SetWindowOrgEx(m_dcMem.GetSafeHdc(), m_rect.left, m_rect.top, NULL);
    m_bInUse = TRUE;
}

CQVTPMemDC::~CQVTPMemDC()
{
    if (m_hBufferedPaint != NULL)
    {
        // Without this, the CDC object would delete a DC that EndBufferedPaint releases itself.
        m_dcMem.Detach(); // belongs to the buffer
        if (m_alpha != 0 && qvtpGlobalData.pfnBufferedPaintSetAlpha != NULL)
            qvtpGlobalData.pfnBufferedPaintSetAlpha(m_hBufferedPaint, NULL, m_alpha);
        qvtpGlobalData.pfnEndBufferedPaint(m_hBufferedPaint, TRUE);
        return;
    }
    const HDC hdcTarget = m_pDC->GetSafeHdc();
    const HDC hdcMem = m_dcMem.GetSafeHdc();
    if (m_bInUse)
    {
        CRect clip;
        const int region = ::GetClipBox(hdcTarget, &clip);
        if (m_dblScale == 1.0)
        {
            if (region != NULLREGION)
            {
                // A rectangular clip limits the copy to its box; for a complex one the whole area
                // is copied and GDI does the clipping.
                const CRect area = region == SIMPLEREGION ? clip : m_rect;
                ::BitBlt(hdcTarget, area.left, area.top, area.Width(), area.Height(), hdcMem, area.left, area.top,
                         SRCCOPY);
            }
        }
        else
        {
            ::SetStretchBltMode(hdcTarget, HALFTONE);
            const int w = (int)(m_rect.Width() * m_dblScale + 0.5), h = (int)(m_rect.Height() * m_dblScale + 0.5);
            if (m_dblScale < 1.0)
            {
                HBRUSH hBrush = (HBRUSH)qvtpGlobalData.BrushWindow.GetSafeHandle();
                // At scale 0.5, a 200 by 100 area shrinks to 100 by 50. The strip on the right
                // takes the full height and the one below only the scaled width, so they cover the
                // rest without overlapping.
                const CRect right(m_rect.left + w, m_rect.top, m_rect.right, m_rect.bottom);
                const CRect below(m_rect.left, m_rect.top + h, m_rect.left + w, m_rect.bottom);
                ::FillRect(hdcTarget, &right, hBrush);
                ::FillRect(hdcTarget, &below, hBrush);
            }
            ::StretchBlt(hdcTarget, m_rect.left, m_rect.top, w, h, hdcMem, m_rect.left, m_rect.top, m_rect.Width(),
                         m_rect.Height(), SRCCOPY);
        }
        ::SelectObject(hdcMem, m_hOldBitmap);
    }
    // The bitmap and the memory DC go with their objects.
}
