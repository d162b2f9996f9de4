/*
 * Supplies the parent window for the widget tests and the pixel checks on widget images.
 * CountPixels copies a region of a widget's image into memory under the widget's lock and runs the
 * caller's predicate on the copy; Near is a colour comparison such predicates can use.
 */
#include "widget_host.h"

#include "widgets/SMemDC.h"

#include <cstdlib>
#include <mutex>

// The static's initialiser runs on the first call only; later calls, from any WidgetHost, get the
// same window.
CWnd* WidgetHost::Window()
{
    static CWnd* window = [] {
        CWnd* created = new CWnd;
        const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                        (HBRUSH)::GetStockObject(BLACK_BRUSH));
        created->CreateEx(0, windowClass, L"widget tests", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 700, NULL, NULL);
        return created;
    }();
    return window;
}

int CountPixels(SWnd& widget, const RECT& rect, const std::function<bool(COLORREF)>& test)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return 0;
    // One copy of the region into a top-down 32-bit DIB, read in memory.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HDC copy = ::CreateCompatibleDC(NULL);
    HGDIOBJ old = ::SelectObject(copy, dib);
    {
        std::lock_guard<std::recursive_mutex> hold(widget.m_mutex);
        if (widget.m_pMemDC != nullptr)
            ::BitBlt(copy, 0, 0, width, height, widget.m_pMemDC->m_hDC, rect.left, rect.top, SRCCOPY);
    }
    ::GdiFlush();
    int count = 0;
    // GDI may batch the copy, so the flush above has to come before the bits are read directly.
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)
    {
        const DWORD p = pixels[i];
        // A DIB pixel is 0x00RRGGBB while a COLORREF has red in the low byte, so 0x00FF0000 must
        // become RGB(255, 0, 0).
        if (test(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)))
            ++count;
    }
    ::SelectObject(copy, old);
    ::DeleteDC(copy);
    ::DeleteObject(dib);
    return count;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The tolerance bounds the sum over the three channels: with 40, differences of 20, 20 and 0
    // pass, but 20, 20 and 1 do not.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b)) <=
           tolerance;
}
