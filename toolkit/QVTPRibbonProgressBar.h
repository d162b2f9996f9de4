// The ribbon's progress element: a filled part or a moving chunk inside a panel or a status
// bar. The themed progress control builds one on the stack for each paint, so the rectangle
// rule and the theme call are shared by both.
#ifndef VORNA_TOOLKIT_QVTPRIBBONPROGRESSBAR_H
#define VORNA_TOOLKIT_QVTPRIBBONPROGRESSBAR_H

#include "QVTPRibbonElements.h"

class CQVTPRibbonProgressBar : public CQVTPBaseRibbonElement
{
    DECLARE_DYNCREATE(CQVTPRibbonProgressBar)
public:
    CQVTPRibbonProgressBar();
    CQVTPRibbonProgressBar(UINT nID, int nWidth = 100, int nHeight = 22, BOOL bIsVertical = FALSE);

    // Stores both ends; the position is left as it is (the fill is clamped when drawn).
    void SetRange(int nMin, int nMax);
    // Clamps into the range; with redraw also rebuilds menu shadows lying over the bar.
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    void SetInfiniteMode(BOOL bSet = TRUE) { m_bInfiniteMode = bSet; }
    // The filled part (or the marquee chunk) of the bar rectangle; empty for an empty range.
    void GetProgressRect(CRect rectProgress, CRect& rectChunk) const;

    int GetPos() const { return m_nPos; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    BOOL IsInfiniteMode() const { return m_bInfiniteMode; }
    BOOL IsVertical() const { return m_bIsVertical; }

    BOOL FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData) override;
    CSize GetLargeModeSize(CDC* pDC) override;
    BOOL IsTabStop() const override { return FALSE; }
    void CopyFrom(const CQVTPBaseRibbonElement& src) override;
    void DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect) override;
    void Draw(CDC* pDC) override;
    BOOL CanStretch() const override { return FALSE; }
    BOOL ClosesMenuOnClick() const override { return FALSE; }

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nWidth = 100;
    int m_nHeight = 22;
    BOOL m_bInfiniteMode = FALSE;
    BOOL m_bIsVertical = FALSE;

private:
    // A copy shown in a popup menu is always horizontal.
    BOOL IsVerticalLayout() const { return m_bIsVertical && !m_bIsMenuCopy; }
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONPROGRESSBAR_H
