// Contrast between two colours as the ratio of their relative luminances (sRGB, 1:1 to 21:1),
// and the glyph colour found in a painted rectangle, for the "can it be seen" checks.
#ifndef VORNA_TESTS_TOOLKIT_THEMES_BASE_CONTRAST_H
#define VORNA_TESTS_TOOLKIT_THEMES_BASE_CONTRAST_H

#include <windows.h>

#include <cmath>
#include <map>
#include <utility>

namespace contrast
{
inline double Channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(COLORREF clr)
{
    return 0.2126 * Channel(GetRValue(clr)) + 0.7152 * Channel(GetGValue(clr)) + 0.0722 * Channel(GetBValue(clr));
}

inline double Ratio(COLORREF a, COLORREF b)
{
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The most frequent colour inside [x0, x1) x [y0, y1) that differs from the fill: the glyph's
// ink. -1 when every pixel is the fill (no glyph drawn).
template <class Canvas>
COLORREF Ink(const Canvas& canvas, COLORREF fill, int x0, int y0, int x1, int y1)
{
    std::map<COLORREF, int> counts;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
        {
            const COLORREF c = canvas.Color(x, y);
            if (c != fill)
                counts[c]++;
        }
    COLORREF best = (COLORREF)-1;
    int nBest = 0;
    for (const auto& kv : counts)
        if (kv.second > nBest)
        {
            best = kv.first;
            nBest = kv.second;
        }
    return best;
}
} // namespace contrast

#endif  // VORNA_TESTS_TOOLKIT_THEMES_BASE_CONTRAST_H
