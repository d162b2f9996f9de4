// A 32-bit memory bitmap selected into a DC, for checking drawn pixels.
#ifndef VORNA_TESTS_TOOLKIT_FOUNDATION_CORE_CANVAS_H
#define VORNA_TESTS_TOOLKIT_FOUNDATION_CORE_CANVAS_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

class Canvas
{
public:
    Canvas(int w, int h, DWORD fill = 0xFF000000) : m_w(w), m_h(h)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.Attach(CreateCompatibleDC(NULL));
        m_old = SelectObject(m_dc, m_hbm);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_hbm); // the DC goes with m_dc
    }
    void Fill(DWORD px)
    {
        for (int i = 0; i < m_w * m_h; i++)
            m_bits[i] = px;
    }
    // 0xAARRGGBB at (x, y) from the top-left.
    DWORD At(int x, int y) const
    {
        GdiFlush();
        return m_bits[(m_h - 1 - y) * m_w + x];
    }
    DWORD& Ref(int x, int y) { return m_bits[(m_h - 1 - y) * m_w + x]; }
    // The pixel as a COLORREF (alpha dropped).
    COLORREF Color(int x, int y) const
    {
        const DWORD p = At(x, y);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The DC object; it converts to its HDC for plain GDI calls.
    CDC& dc() { return m_dc; }
    CDC* pdc() { return &m_dc; }
    HBITMAP bitmap() const { return m_hbm; }
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    int m_w, m_h;
    HBITMAP m_hbm;
    CDC m_dc;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};

inline DWORD Argb(COLORREF c)
{
    return 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

#endif  // VORNA_TESTS_TOOLKIT_FOUNDATION_CORE_CANVAS_H
