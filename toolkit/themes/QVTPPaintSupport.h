// What the theme painters share: the button style bits they test, guards that give a DC its
// text colour, background colour and mode back, the dialog-control test of bars, and the
// small colour, brush and line helpers of the themes.
#ifndef VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H
#define VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H

#include "QVTPBaseControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGridCtrl.h"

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

namespace
{
const COLORREF kNone = (COLORREF)-1;
const COLORREF kWhite = RGB(255, 255, 255);

inline COLORREF Scale(COLORREF clr, int percent) { return CQVTPDrawManager::ScaleColor(clr, percent); }

inline COLORREF Mix(COLORREF a, COLORREF b, double k, int wa, int wb)
{
    return CQVTPDrawManager::MixColorsWeighted(a, b, k, wa, wb);
}

// A colour with any channel at half intensity or below counts as dark.
inline BOOL HasDarkChannel(COLORREF clr)
{
    return GetRValue(clr) <= 0x80 || GetGValue(clr) <= 0x80 || GetBValue(clr) <= 0x80;
}

// White text on a dark fill, black on a light one.
inline COLORREF TextOn(COLORREF clrFill)
{
    return HasDarkChannel(clrFill) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

inline void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

inline void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

inline void Rebuild(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

inline void RebuildPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

inline BOOL HasThemeLook(CQVTPGridCtrl* pCtrl)
{
    return pCtrl != NULL && pCtrl->m_bVisualManagerStyle;
}
} // namespace

#endif  // VORNA_TOOLKIT_THEMES_QVTPPAINTSUPPORT_H
