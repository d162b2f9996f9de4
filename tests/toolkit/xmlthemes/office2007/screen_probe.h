// Reading what a control shows on the screen and driving it with real input (SendInput), for
// the tests that look at a styled control in a frame: waits for a state, never for a time.
#ifndef VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_SCREEN_PROBE_H
#define VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_SCREEN_PROBE_H

#include <afxwin.h>

#include "contrast.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace screen_probe
{
// Pumps the thread's messages until the condition holds; FALSE when it still does not after
// ten seconds (a generous bound for a busy machine, never a wait of its own).
inline BOOL PumpUntil(const std::function<bool()>& done)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (done())
            return TRUE;
        if (::GetTickCount() - dwStart > 10000)
            return FALSE;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

inline void SendMouse(DWORD dwFlags, CPoint ptScreen = CPoint(0, 0))
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)(((LONGLONG)ptScreen.x * 65536 + ::GetSystemMetrics(SM_CXSCREEN) - 1) /
                      ::GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = (LONG)(((LONGLONG)ptScreen.y * 65536 + ::GetSystemMetrics(SM_CYSCREEN) - 1) /
                      ::GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof(in));
}

inline COLORREF ScreenPixel(CPoint pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

// A rectangle of the screen as it shows now, read in one go.
class ScreenShot
{
public:
    explicit ScreenShot(const CRect& rect) : m_rect(rect), m_pixels((size_t)rect.Width() * rect.Height())
    {
        HDC hdcScreen = ::GetDC(NULL);
        HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = rect.Width();
        bmi.bmiHeader.biHeight = -rect.Height();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        HBITMAP hbm = ::CreateDIBSection(hdcMem, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        if (hbm != NULL)
        {
            HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
            ::BitBlt(hdcMem, 0, 0, rect.Width(), rect.Height(), hdcScreen, rect.left, rect.top, SRCCOPY);
            ::GdiFlush();
            const DWORD* p = static_cast<const DWORD*>(pBits);
            for (size_t i = 0; i < m_pixels.size(); i++)
                m_pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
            ::SelectObject(hdcMem, hOld);
            ::DeleteObject(hbm);
        }
        ::DeleteDC(hdcMem);
        ::ReleaseDC(NULL, hdcScreen);
    }
    // The colour at a point of the screen inside the rectangle.
    COLORREF Color(int x, int y) const
    {
        return m_pixels[(size_t)(y - m_rect.top) * m_rect.Width() + (x - m_rect.left)];
    }

private:
    CRect m_rect;
    std::vector<COLORREF> m_pixels;
};

// How a label's letters read on the fill under them: each row of the box against the fill at the
// row's end, right of the label (a header's fill runs top to bottom), the strongest difference
// of any row (the letters' ink, not their smoothed edges).
inline double LabelContrast(const CRect& rectLabel, int xFill)
{
    const ScreenShot shot(CRect(rectLabel.left, rectLabel.top, xFill + 1, rectLabel.bottom));
    double ratio = 1.0;
    for (int y = rectLabel.top; y < rectLabel.bottom; y++)
        for (int x = rectLabel.left; x < rectLabel.right; x++)
            ratio = std::max(ratio, contrast::Ratio(shot.Color(x, y), shot.Color(xFill, y)));
    return ratio;
}

inline std::string Hex(COLORREF clr)
{
    std::ostringstream s;
    s << "RGB(" << (int)GetRValue(clr) << ", " << (int)GetGValue(clr) << ", " << (int)GetBValue(clr) << ")";
    return s.str();
}
} // namespace screen_probe

#endif // VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_SCREEN_PROBE_H
