// The ribbon's progress element. Declared with what the themed progress control builds on
// the stack for each paint (range, position, marquee mode, filled rectangle); the ribbon
// component completes the class.
#pragma once

#include <afxwin.h>

class CQVTPRibbonProgressBar : public CObject
{
    DECLARE_DYNAMIC(CQVTPRibbonProgressBar)
public:
    CQVTPRibbonProgressBar(UINT nID = 0, int nWidth = 0, int nHeight = 0, BOOL bIsVertical = FALSE);

    void SetRange(int nMin, int nMax);
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    void SetInfiniteMode(BOOL bSet = TRUE) { m_bInfiniteMode = bSet; }
    // The filled part of rectProgress: from the left (from the bottom when vertical) in
    // proportion to the position; an empty range fills nothing.
    void GetProgressRect(CRect rectProgress, CRect& rectChunk) const;

    int GetPos() const { return m_nPos; }
    BOOL IsInfiniteMode() const { return m_bInfiniteMode; }
    BOOL IsVertical() const { return m_bIsVertical; }

    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    BOOL m_bIsVertical;
    int m_nMin;
    int m_nMax;
    int m_nPos;
    BOOL m_bInfiniteMode;
    // The bar window the element sits on (completed by its own component).
    CWnd* m_pParentBar = NULL;
};
