// Settings of the themed tooltips, shared by the tooltip manager and its controls:
// nineteen 32-bit fields, copied as a whole. The theme descriptions tag the first twelve.
#ifndef VORNA_TOOLKIT_QVTPTOOLTIPSETTINGS_H
#define VORNA_TOOLKIT_QVTPTOOLTIPSETTINGS_H

#include <afx.h>

struct CQVTPTooltipSettings
{
    CQVTPTooltipSettings()
        : m_bBalloonTooltip(FALSE), m_bDrawIcon(TRUE), m_bDrawDescription(TRUE),
          m_nMaxDescrWidth(200), m_bRoundedCorners(FALSE), m_bBoldLabel(TRUE),
          m_clrFill((COLORREF)-1), m_clrFillGradient((COLORREF)-1), m_nGradientAngle(-1),
          m_clrText((COLORREF)-1), m_clrBorder((COLORREF)-1), m_bDrawSeparator(FALSE),
          m_bFromVisualManager(FALSE), m_nExtraMarginX(0), m_nExtraMarginY(0), m_nAutoPopDelay(0),
          m_nInitialDelay(0), m_nReshowDelay(0), m_nAutomaticDelay(0)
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
    // Ask the theme for the whole record before each show.
    BOOL m_bFromVisualManager;
    // Added to the inner margins (6 and 4 pixels).
    int m_nExtraMarginX;
    int m_nExtraMarginY;
    // Milliseconds; 0 leaves the common control's value. A non-zero automatic delay sets
    // all three at once.
    int m_nAutoPopDelay;
    int m_nInitialDelay;
    int m_nReshowDelay;
    int m_nAutomaticDelay;
};

static_assert(sizeof(CQVTPTooltipSettings) == 19 * 4, "the record is nineteen 32-bit fields");

#endif  // VORNA_TOOLKIT_QVTPTOOLTIPSETTINGS_H
