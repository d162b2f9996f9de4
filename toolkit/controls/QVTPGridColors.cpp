// The grid's colour sets.
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPDrawManager.h"
#include "QVTPGridColors.h"

// Fills a rectangle with one colour or a gradient, then frames it. A colour of (COLORREF)-1 means
// unset: without a background nothing is drawn, and FALSE tells the caller to paint something
// else.
BOOL CQVTPGridColorData::Draw(CDC* pDC, CRect rect, BOOL bNoBorder)
{
    if (m_clrBackground == (COLORREF)-1 || pDC == NULL)
        return FALSE;
    if (m_clrGradient == (COLORREF)-1)
    {
        // FillSolidRect leaves its own colour as the DC's background colour, so the old one is put
        // back.
        const COLORREF clrOld = pDC->GetBkColor();
        pDC->FillSolidRect(rect, m_clrBackground);
        pDC->SetBkColor(clrOld);
    }
    else
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillAngleGradient(rect, m_clrBackground, m_clrGradient, m_nGradientAngle);
    }
    if (!bNoBorder && m_clrBorder != (COLORREF)-1)
    {
        CBrush br(m_clrBorder);
        pDC->FrameRect(rect, &br);
    }
    return TRUE;
}
