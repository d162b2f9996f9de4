// Colour sets of the grid control, as read from style descriptions.
#ifndef VORNA_TOOLKIT_QVTPGRIDCOLORS_H
#define VORNA_TOOLKIT_QVTPGRIDCOLORS_H

#include <afx.h>

class CDC;
class CRect;

struct CQVTPGridColorData
{
    CQVTPGridColorData() { Reset(); }
    void Reset()
    {
        m_clrBackground = m_clrText = m_clrGradient = m_clrBorder = (COLORREF)-1;
        m_nGradientAngle = 90;
    }

    // Fills the rectangle (solid, or a gradient to the second fill at the gradient angle) and
    // frames it in the border colour unless bNoBorder; FALSE without a fill colour.
    BOOL Draw(CDC* pDC, CRect rect, BOOL bNoBorder = FALSE);

    COLORREF m_clrBackground;   // fill colour, -1 = not set
    COLORREF m_clrText;
    COLORREF m_clrGradient;
    int m_nGradientAngle;
    COLORREF m_clrBorder;
};

struct CQVTPGridColors
{
    CQVTPGridColors()
        : m_clrBackground((COLORREF)-1), m_clrText((COLORREF)-1), m_clrHeader((COLORREF)-1),
          m_clrHorzLine((COLORREF)-1), m_clrVertLine((COLORREF)-1), m_clrPreviewText((COLORREF)-1)
    {
    }

    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrHeader;
    CQVTPGridColorData m_EvenColors;
    CQVTPGridColorData m_OddColors;
    CQVTPGridColorData m_GroupColors;
    CQVTPGridColorData m_GroupSelColors;
    CQVTPGridColorData m_SelColors;
    CQVTPGridColorData m_HeaderColors;
    CQVTPGridColorData m_HeaderSelColors;
    CQVTPGridColorData m_LeftOffsetColors;
    COLORREF m_clrHorzLine;
    COLORREF m_clrVertLine;
    COLORREF m_clrPreviewText;
};

#endif  // VORNA_TOOLKIT_QVTPGRIDCOLORS_H
