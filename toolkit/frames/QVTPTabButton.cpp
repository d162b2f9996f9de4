// The small buttons of a tab strip: scroll, first, last, close.
#include "QVTPBaseTabWnd.h"

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"

// Runs a small child button that reports clicks to its parent as WM_COMMAND with BN_CLICKED. The
// buttons share one control id, so the parent must tell them apart by the window handle in lParam.
// A press clicks at once and, with a repeat time set, again on each timer tick while the button is
// held and enabled. Button up, a cancelled mode and disabling all end the press through Release.
BOOL CQVTTabButton::Create(CWnd* pParent, int nGlyph, int nGlyphSecond, UINT nRepeatMs)
{
    SetGlyph(nGlyph, nGlyphSecond);
    m_nRepeatMs = nRepeatMs;
    return CWnd::CreateEx(0, EnsureWindowClass(_T("QVTPTabButton")), _T(""), 0x50000000, 0, 0, 0, 0,
                          pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0xFFFF)));
}

void CQVTTabButton::Click()
{
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// Does nothing unless pressed, so the parent's handler may call it during a click and the later
// button up is harmless.
void CQVTTabButton::Release()
{
    if (!m_bPressed)
        return;
    m_bPressed = FALSE;
    if (m_nRepeatMs != 0)
        KillTimer(RepeatTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Invalidate();
}

LRESULT CQVTTabButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        CRect rect;
        GetClientRect(&rect);
        pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
        if (m_bPressed)
            pDC->Draw3dRect(rect, qvtpGlobalData.ColorBtnShadow, qvtpGlobalData.ColorBtnHilite);
        const BOOL bEnabled = IsWindowEnabled();
        CQVTPMenuGlyphs::DrawCentered(pDC, m_nGlyph, rect,
                                      bEnabled ? CQVTPMenuGlyphs::ImageBlack : CQVTPMenuGlyphs::ImageGray);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area, so erasing first would only flicker.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_bPressed = TRUE;
        SetCapture();
        Invalidate();
        // The first step at once; held, the button repeats.
        Click();
        // Click runs the parent's handler before it returns, and that handler may have destroyed
        // or disabled this button; both are checked before the timer starts.
        if (m_nRepeatMs != 0 && m_hWnd != NULL && IsWindowEnabled())
            SetTimer(RepeatTimer, m_nRepeatMs, NULL);
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_TIMER:
        if (wParam == RepeatTimer)
        {
            if (m_bPressed && IsWindowEnabled())
                Click();
            else
                Release();
            return 0;
        }
        break;
    case WM_CANCELMODE:
        Release();
        break;
    case WM_ENABLE:
        // A disabled button lets the mouse go.
        if (!wParam)
            Release();
        Invalidate();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
