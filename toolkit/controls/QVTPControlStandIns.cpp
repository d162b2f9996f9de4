// Stand-in owned by the ribbon component, completed there: the ribbon progress element
// the progress control paints through.
#include "QVTPRibbonProgressBar.h"
#include "QVTPSliderCtrl.h"

// Keeps a range and a position for a progress element and works out which part of a rectangle is
// filled.
IMPLEMENT_DYNAMIC(CQVTPRibbonProgressBar, CObject)

CQVTPRibbonProgressBar::CQVTPRibbonProgressBar(UINT nID, int nWidth, int nHeight, BOOL bIsVertical)
    : m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight), m_bIsVertical(bIsVertical), m_nMin(0), m_nMax(100), m_nPos(0),
      m_bInfiniteMode(FALSE)
{
}

void CQVTPRibbonProgressBar::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
}

void CQVTPRibbonProgressBar::SetPos(int nPos, BOOL /*bRedraw*/)
{
    m_nPos = nPos;
}

void CQVTPRibbonProgressBar::GetProgressRect(CRect rectProgress, CRect& rectChunk) const
{
    rectChunk = rectProgress;
    const int nRange = m_nMax - m_nMin;
    // An empty or reversed range gives an empty chunk and avoids dividing by zero.
    if (nRange <= 0)
    {
        rectChunk.SetRectEmpty();
        return;
    }
    // Clamping here covers later range changes too. Range 0 to 200, position 50 and width 80 fill
    // 20 from the left; a vertical bar fills from the bottom.
    const int nPos = m_nPos < m_nMin ? m_nMin : (m_nPos > m_nMax ? m_nMax : m_nPos);
    const double dPart = (double)(nPos - m_nMin) / nRange;
    if (m_bIsVertical)
        rectChunk.top = rectProgress.bottom - (int)(rectProgress.Height() * dPart);
    else
        rectChunk.right = rectProgress.left + (int)(rectProgress.Width() * dPart);
}
