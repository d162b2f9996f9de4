/*
 * Gives drawing code a bitmap-backed DC and copies the result back on destruction. A printing
 * target gets no bitmap: its handles are borrowed.
 */
#include "widgets/SMemDC.h"

SMemDC::SMemDC(CDC* pDC, const RECT* pRect)
    : m_pOldBitmap(NULL), m_pDC(pDC), m_bMemDC(pDC != nullptr && !pDC->IsPrinting())
{
    if (pDC == nullptr)
        return;
    if (pRect != nullptr && !::IsRectEmpty(pRect))
        m_rect = *pRect;
    else
        ::GetClipBox(pDC->m_hDC, &m_rect);

    if (m_bMemDC)
    {
        Attach(::CreateCompatibleDC(pDC->m_hDC));
        // Handles only: a worker thread must not fill the temporary-object map.
        m_bitmap.Attach(::CreateCompatibleBitmap(pDC->m_hDC, m_rect.Width(), m_rect.Height()));
        // The previous bitmap must be selected back before ours can be deleted. The origin shift
        // below maps target point (m_rect.left, m_rect.top) to bitmap pixel (0, 0).
        m_pOldBitmap = ::SelectObject(m_hDC, m_bitmap.m_hObject);
        ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, NULL);
    }
    else
    {
        m_bPrinting = pDC->m_bPrinting;
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
    }
}

SMemDC::~SMemDC()
{
    if (m_bMemDC)
    {
        if (m_hDC != NULL)
        {
            if (m_pDC != nullptr)
                ::BitBlt(m_pDC->m_hDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC,
                         m_rect.left, m_rect.top, SRCCOPY);
            ::SelectObject(m_hDC, m_pOldBitmap);
            DeleteDC();
        }
    }
    else
    {
        // Borrowed handles are dropped, or the CDC destructor would delete the target's DC.
        m_hDC = NULL;
        m_hAttribDC = NULL;
    }
    m_bitmap.DeleteObject();
}
