// Settings of the themed tooltips, shared by the tooltip manager and its controls.
#pragma once

#include <afx.h>

struct CQVTPTooltipSettings
{
    CQVTPTooltipSettings()
        : m_bBalloonTooltip(FALSE), m_bDrawIcon(TRUE), m_bDrawDescription(TRUE),
          m_nMaxDescrWidth(200), m_bRoundedCorners(FALSE), m_bBoldLabel(TRUE),
          m_clrFill((COLORREF)-1), m_clrFillGradient((COLORREF)-1), m_nGradientAngle(-1),
          m_clrText((COLORREF)-1), m_clrBorder((COLORREF)-1), m_bDrawSeparator(FALSE)
    {
    }

    BOOL m_bBalloonTooltip;
    BOOL m_bDrawIcon;
    BOOL m_bDrawDescription;
    int m_nMaxDescrWidth;
    BOOL m_bRoundedCorners;
    BOOL m_bBoldLabel;
    COLORREF m_clrFill;
    COLORREF m_clrFillGradient;
    int m_nGradientAngle;
    COLORREF m_clrText;
    COLORREF m_clrBorder;
    BOOL m_bDrawSeparator;
};
