// What the theme painters share: the button style bits they test, guards that give a DC its
// text colour, background colour and mode back, and the dialog-control test of bars.
#ifndef VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H
#define VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H

#include "QVTPBaseControlBar.h"

namespace QVTPPaint
{
const UINT StyleChecked = 0x10000;
const UINT StylePressed = 0x20000;
const UINT StyleDisabled = 0x40000;
const UINT StyleIndeterminate = 0x100000;

struct CDCColors
{
    explicit CDCColors(CDC* pDC) : m_pDC(pDC), m_clrText(pDC->GetTextColor()), m_clrBk(pDC->GetBkColor()),
                                   m_nMode(pDC->GetBkMode())
    {
    }
    ~CDCColors()
    {
        m_pDC->SetTextColor(m_clrText);
        m_pDC->SetBkColor(m_clrBk);
        m_pDC->SetBkMode(m_nMode);
    }
    CDCColors(const CDCColors&) = delete;
    CDCColors& operator=(const CDCColors&) = delete;
    CDC* m_pDC;
    COLORREF m_clrText, m_clrBk;
    int m_nMode;
};

// Gives a DC its background colour back: solid fills and 3-D frames (FillSolidRect,
// Draw3dRect) set it as they draw, and a painter leaves the DC as it found it.
struct CBkColorKeeper
{
    explicit CBkColorKeeper(CDC* pDC) : m_pDC(pDC), m_clrBk(pDC != NULL ? pDC->GetBkColor() : 0) {}
    ~CBkColorKeeper()
    {
        if (m_pDC != NULL)
            m_pDC->SetBkColor(m_clrBk);
    }
    CBkColorKeeper(const CBkColorKeeper&) = delete;
    CBkColorKeeper& operator=(const CBkColorKeeper&) = delete;
    CDC* m_pDC;
    COLORREF m_clrBk;
};

// A bar hosted as a dialog control that does not follow the theme paints like a dialog.
inline BOOL IsDialogControlBar(CQVTPBaseControlBar* pBar)
{
    return pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
}
} // namespace QVTPPaint

#endif  // VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H
