// Off-screen painting through buffered paint or a compatible memory DC.
#include "QVTPMemDC.h"

#include "QVTPGlobalData.h"

BOOL CQVTPMemDC::m_bUseMemoryDC = TRUE;

CQVTPMemDC::CQVTPMemDC(HDC hdcTarget, const CRect& rect, BYTE alpha, double dblScale)
    : m_hdcTarget(hdcTarget), m_bInUse(FALSE), m_hBufferedPaint(NULL), m_hdcMem(NULL), m_hBitmap(NULL),
      m_hOldBitmap(NULL), m_rect(rect), m_alpha(alpha), m_dblScale(dblScale)
{
    Start();
}

CQVTPMemDC::CQVTPMemDC(HDC hdcTarget, HWND hWnd, BYTE alpha, double dblScale)
    : m_hdcTarget(hdcTarget), m_bInUse(FALSE), m_hBufferedPaint(NULL), m_hdcMem(NULL), m_hBitmap(NULL),
      m_hOldBitmap(NULL), m_alpha(alpha), m_dblScale(dblScale)
{
    ::GetClientRect(hWnd, &m_rect);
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
        m_hBufferedPaint = qvtpGlobalData.pfnBeginBufferedPaint(m_hdcTarget, &m_rect, BPBF_TOPDOWNDIB, NULL,
                                                                &hdcBuffered);
        if (m_hBufferedPaint != NULL && hdcBuffered != NULL)
        {
            m_hdcMem = hdcBuffered;
            m_bInUse = TRUE;
        }
        return;
    }
    if (!m_bUseMemoryDC)
        return;
    m_hdcMem = ::CreateCompatibleDC(m_hdcTarget);
    m_hBitmap = ::CreateCompatibleBitmap(m_hdcTarget, m_rect.Width(), m_rect.Height());
    if (m_hdcMem == NULL || m_hBitmap == NULL)
    {
        if (m_hdcMem != NULL)
            ::DeleteDC(m_hdcMem);
        if (m_hBitmap != NULL)
            ::DeleteObject(m_hBitmap);
        m_hdcMem = NULL;
        m_hBitmap = NULL;
        return;
    }
    m_hOldBitmap = ::SelectObject(m_hdcMem, m_hBitmap);
    // Painting code draws in the target's coordinates.
    ::SetWindowOrgEx(m_hdcMem, m_rect.left, m_rect.top, NULL);
    m_bInUse = TRUE;
}

CQVTPMemDC::~CQVTPMemDC()
{
    if (m_hBufferedPaint != NULL)
    {
        m_hdcMem = NULL; // belongs to the buffer
        if (m_alpha != 0 && qvtpGlobalData.pfnBufferedPaintSetAlpha != NULL)
            qvtpGlobalData.pfnBufferedPaintSetAlpha(m_hBufferedPaint, NULL, m_alpha);
        qvtpGlobalData.pfnEndBufferedPaint(m_hBufferedPaint, TRUE);
        return;
    }
    if (m_bInUse)
    {
        CRect clip;
        const int region = ::GetClipBox(m_hdcTarget, &clip);
        if (m_dblScale == 1.0)
        {
            if (region != NULLREGION)
            {
                const CRect area = region == SIMPLEREGION ? clip : m_rect;
                ::BitBlt(m_hdcTarget, area.left, area.top, area.Width(), area.Height(), m_hdcMem, area.left, area.top,
                         SRCCOPY);
            }
        }
        else
        {
            ::SetStretchBltMode(m_hdcTarget, HALFTONE);
            const int w = (int)(m_rect.Width() * m_dblScale + 0.5), h = (int)(m_rect.Height() * m_dblScale + 0.5);
            if (m_dblScale < 1.0)
            {
                HBRUSH hBrush = (HBRUSH)qvtpGlobalData.BrushWindow.GetSafeHandle();
                const CRect right(m_rect.left + w, m_rect.top, m_rect.right, m_rect.bottom);
                const CRect below(m_rect.left, m_rect.top + h, m_rect.left + w, m_rect.bottom);
                ::FillRect(m_hdcTarget, &right, hBrush);
                ::FillRect(m_hdcTarget, &below, hBrush);
            }
            ::StretchBlt(m_hdcTarget, m_rect.left, m_rect.top, w, h, m_hdcMem, m_rect.left, m_rect.top, m_rect.Width(),
                         m_rect.Height(), SRCCOPY);
        }
        ::SelectObject(m_hdcMem, m_hOldBitmap);
    }
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    if (m_hdcMem != NULL)
        ::DeleteDC(m_hdcMem);
}
