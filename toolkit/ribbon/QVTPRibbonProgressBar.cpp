// The ribbon progress element: size, the filled rectangle, painting through the theme.
#include "QVTPRibbonProgressBar.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Shows a position within a numeric range as a partly filled bar and leaves the painting itself to
// the visual manager. SetPos clamps against the range in force at that moment, so the range has to
// be set first. When drawing, GetProgressRect turns position and range into the filled rectangle,
// which goes to the theme together with the bar. The menu row shows a fixed half-filled sample
// instead, made by changing the object's own state for the length of one call.
IMPLEMENT_DYNCREATE(CQVTPRibbonProgressBar, CQVTPBaseRibbonElement)

namespace
{
// Grows a thickness by about half the image scale.
int ScaleThickness(int nValue, double dScale)
{
    // Rounds the scaled value, then takes back half of the growth: 10 at scale 2.0 gives 20 - 5 =
    // 15.
    const int nScaled = (int)(nValue * dScale + 0.5);
    return nScaled - (nScaled - nValue) / 2;
}
} // namespace

CQVTPRibbonProgressBar::CQVTPRibbonProgressBar()
{
}

CQVTPRibbonProgressBar::CQVTPRibbonProgressBar(UINT nID, int nWidth, int nHeight, BOOL bIsVertical)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_bIsVertical(bIsVertical)
{
    m_nID = nID;
}

void CQVTPRibbonProgressBar::SetRange(int nMin, int nMax)
{
    // Only stores the limits: the position is not clamped again and nothing is redrawn until a
    // later call does so.
    m_nMin = nMin;
    m_nMax = nMax;
}

void CQVTPRibbonProgressBar::SetPos(int nPos, BOOL bRedraw)
{
    m_nPos = nPos < m_nMin ? m_nMin : (nPos > m_nMax ? m_nMax : nPos);
    if (!bRedraw)
        return;
    Redraw();
    // An open popup menu may cast its shadow over the bar, so the shadows are updated for the
    // bar's screen rectangle after the redraw.
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    CWnd* pHost = GetHostWnd();
    if (pActive != NULL && ::IsWindow(pActive->GetSafeHwnd()) && pHost != NULL && pHost->GetSafeHwnd() != NULL)
    {
        CRect rectScreen = m_rect;
        pHost->ClientToScreen(rectScreen);
        CQVTPPopupMenu::UpdateAllShadows(rectScreen);
    }
}

void CQVTPRibbonProgressBar::GetProgressRect(CRect rectProgress, CRect& rectChunk) const
{
    // An empty range or a bar without area leaves the chunk empty, which also keeps nRange from
    // being a zero divisor below.
    rectChunk.SetRectEmpty();
    // 64-bit throughout: a range near INT_MAX times a width overflows 32 bits.
    const LONGLONG nRange = (LONGLONG)m_nMax - m_nMin;
    if (nRange <= 0 || rectProgress.Width() == 0 || rectProgress.Height() == 0)
        return;
    rectChunk = rectProgress;
    const BOOL bVertical = IsVerticalLayout();
    if (!m_bInfiniteMode)
    {
        // SetRange may leave the position outside: the fill stays inside the bar.
        const LONGLONG nDone = (LONGLONG)m_nPos - m_nMin;
        const LONGLONG nLength = bVertical ? rectProgress.Height() : rectProgress.Width();
        // With a range of 0 to 200, position 50 and a bar 100 wide, d is 50 * 100 / 200 = 25.
        // Multiplying before dividing keeps the fraction.
        LONGLONG d = nDone * nLength / nRange;
        d = d < 0 ? 0 : (d > nLength ? nLength : d);
        if (bVertical)
            rectChunk.top = rectProgress.bottom - (int)d;
        else
            rectChunk.right = rectProgress.left + (int)d;
        return;
    }
    if (!bVertical)
    {
        // The infinite chunk travels over a track longer than the bar by c at both ends, so it
        // slides in and out. For a bar from 0 to 120, 10 high, c is min(30, 20) = 20 and the track
        // runs from -20 to 140; position 50 in a range of 0 to 100 puts the chunk at 60 to 80.
        const int c = std::min(3 * rectProgress.Height(), rectProgress.Width() / 6);
        rectChunk.InflateRect(c, 0);
        const LONGLONG x = rectChunk.left + (LONGLONG)rectChunk.Width() * m_nPos / nRange;
        rectChunk.left = (int)std::max(x, (LONGLONG)rectProgress.left);
        rectChunk.right = (int)std::min((LONGLONG)rectProgress.right, x + c);
    }
    else
    {
        const int c = std::min(3 * rectProgress.Width(), rectProgress.Height() / 3);
        rectChunk.InflateRect(0, c);
        // The vertical chunk climbs from the bottom: y is its lower edge, and the chunk reaches c
        // upwards from there.
        const LONGLONG y = rectChunk.bottom - (LONGLONG)rectChunk.Height() * m_nPos / nRange;
        rectChunk.top = (int)std::max(y - c, (LONGLONG)rectProgress.top);
        rectChunk.bottom = (int)std::min((LONGLONG)rectProgress.bottom, y);
    }
}

CSize CQVTPRibbonProgressBar::GetLargeModeSize(CDC* /*pDC*/)
{
    CSize size(m_nWidth, m_nHeight);
    // The menu copy of a vertical bar swaps its sides: 20 by 150 becomes 150 by 20.
    if (m_bIsVertical && m_bIsMenuCopy)
        size = CSize(m_nHeight, m_nWidth);
    const double dScale = qvtpGlobalData.ImageScale;
    if (qvtpGlobalData.IsImageScalingOn && dScale != 1.0)
    {
        // Only the thickness grows.
        if (IsVerticalLayout())
            size.cx = ScaleThickness(size.cx, dScale);
        else
            size.cy = ScaleThickness(size.cy, dScale);
    }
    return size;
}

void CQVTPRibbonProgressBar::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    // The cast gives NULL for a source of another class, in which case only the base part is
    // copied.
    const CQVTPRibbonProgressBar* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonProgressBar, (CObject*)&src);
    if (pSrc == NULL)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nPos = pSrc->m_nPos;
    m_nWidth = pSrc->m_nWidth;
    m_nHeight = pSrc->m_nHeight;
    m_bInfiniteMode = pSrc->m_bInfiniteMode;
    m_bIsVertical = pSrc->m_bIsVertical;
}

void CQVTPRibbonProgressBar::Draw(CDC* pDC)
{
    // The subtraction is done in 64 bits because limits of opposite sign can be further apart than
    // an int holds.
    if (pDC == NULL || m_rect.IsRectEmpty() || (LONGLONG)m_nMax - m_nMin < 1)
        return;
    CRect rectBar = m_rect;
    rectBar.DeflateRect(5, 5);
    CRect rectChunk;
    GetProgressRect(rectBar, rectChunk);
    CQVTPVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, this, rectBar, rectChunk, m_bInfiniteMode);
}

void CQVTPRibbonProgressBar::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    if (pDC == NULL)
        return;
    // The theme is handed this object and can read its state, so the disabled flag and, further
    // down, the position are replaced for the sample and must be restored before returning.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;

    // The sample takes a strip twice the row height: a row 24 high gives 48, and the text ends
    // before it.
    const int b = 2 * rect.Height();
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    rectText.right -= b;
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    // A half-filled sample of the bar at the row's right end.
    CRect rectBar(rect.right - b, rect.top, rect.right, rect.bottom);
    CRect rectFill = rectBar;
    if (!IsVerticalLayout())
    {
        rectBar.DeflateRect(1, rect.Height() / 4);
        rectFill = rectBar;
        rectFill.right = rectFill.left + rectBar.Width() / 2;
    }
    else
    {
        rectBar.DeflateRect(b / 3, 1);
        rectFill = rectBar;
        rectFill.top = rectFill.bottom - rectBar.Height() / 2;
    }
    rectFill.DeflateRect(1, 1);
    const int nPos = m_nPos;
    // The midpoint matches the half-filled rectangle, for instance 20 for a range of 10 to 30.
    m_nPos = (int)(m_nMin + ((LONGLONG)m_nMax - m_nMin) / 2);
    CQVTPVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, this, rectBar, rectFill, FALSE);
    m_nPos = nPos;
    m_bIsDisabled = bDisabled;
}

BOOL CQVTPRibbonProgressBar::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPBaseRibbonElement::FillAccData(pParent, pData))
        return FALSE;
    pData->m_nRole = ROLE_SYSTEM_PROGRESSBAR;
    pData->m_strDefaultAction.Empty();
    // Replaces the state set by the base class; the value reported next is the raw position, not a
    // percentage.
    pData->m_nState = 0;
    pData->m_strValue.Format(_T("%d"), m_nPos);
    return TRUE;
}
