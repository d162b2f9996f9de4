// What the theme painters share: the button style bits they test, a guard that gives a DC
// its text colour, background colour and mode back, and the dialog-control test of bars.
#pragma once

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

// A bar hosted as a dialog control that does not follow the theme paints like a dialog.
inline BOOL IsDialogControlBar(CQVTPBaseControlBar* pBar)
{
    return pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
}
} // namespace QVTPPaint
