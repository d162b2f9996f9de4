// The glyph a caption button shows, told from its pixels as a user tells it: the pixels that
// stand out from the button's own back (2:1 or more against the back of their row), then the
// shape they make: an X, a box with a thicker top, two overlapping boxes, a bar along the bottom.
#ifndef VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_CAPTION_GLYPH_SHAPE_H
#define VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_CAPTION_GLYPH_SHAPE_H

#include "contrast.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace glyphshape
{
// The pixels of an area that stand out from the back: ink(x, y) for 0 <= x < width, 0 <= y < height.
class Ink
{
public:
    // pixel(x, y) reads the area; the back of each row is its pixel at column 0 (the caller puts
    // that column beside the glyph, where the back alone shows).
    Ink(int width, int height, const std::function<COLORREF(int, int)>& pixel) : m_width(width), m_height(height)
    {
        m_ink.resize((size_t)width * height);
        for (int y = 0; y < height; y++)
        {
            const COLORREF back = pixel(0, y);
            for (int x = 0; x < width; x++)
                m_ink[(size_t)y * width + x] = contrast::Ratio(pixel(x, y), back) >= 2.0;
        }
    }
    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_ink[(size_t)y * m_width + x];
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width, m_height;
    std::vector<bool> m_ink;
};

// What the ink shows; below the row given (the button's middle) tells a bar at the bottom.
inline std::string Classify(const Ink& ink, int yMiddle)
{
    int x0 = ink.Width(), y0 = ink.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < ink.Height(); y++)
        for (int x = 0; x < ink.Width(); x++)
            if (ink.At(x, y))
            {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return "nothing";
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    auto row = [&](int y, int xa, int xb) {
        for (int x = xa; x <= xb; x++)
            if (!ink.At(x, y))
                return false;
        return true;
    };
    auto column = [&](int x, int ya, int yb) {
        for (int y = ya; y <= yb; y++)
            if (!ink.At(x, y))
                return false;
        return true;
    };
    if (w >= 6 && h <= 3)
        return y0 > yMiddle ? "minimize" : "a bar above the bottom";
    if (w < 6 || h < 6)
        return "a blot";
    const bool tl = ink.At(x0, y0), tr = ink.At(x1, y0), bl = ink.At(x0, y1), br = ink.At(x1, y1);
    // A closed outline whose top is two rows deep, empty inside and above its bottom line.
    if (row(y0, x0, x1) && row(y0 + 1, x0, x1) && row(y1, x0, x1) && column(x0, y0, y1) && column(x1, y0, y1) &&
        !ink.At(xm, ym) && !ink.At(xm, y1 - 1))
        return "maximize";
    // The back box's corner at the upper right, the front box's at the lower left, neither box
    // over the other two corners; the front box closed and empty inside.
    if (tr && bl && !tl && !br && column(x0, y1 - (h * 2) / 3, y1) && row(y1, x0, x0 + (w * 2) / 3) &&
        !ink.At(x0 + w / 3, y1 - h / 4))
        return "restore";
    // Both diagonals inked from corner to corner, the middles of the edges empty.
    bool diagonals = tl && tr && bl && br && ink.At(xm, ym);
    for (int k = 1; k < 4 && diagonals; k++)
    {
        const int dx = (w - 1) * k / 4, dy = (h - 1) * k / 4;
        diagonals = ink.At(x0 + dx, y0 + dy) && ink.At(x1 - dx, y0 + dy);
    }
    if (diagonals && !ink.At(xm, y0) && !ink.At(xm, y1) && !ink.At(x0, ym) && !ink.At(x1, ym))
        return "close";
    return "another shape";
}
} // namespace glyphshape

#endif  // VORNA_TESTS_TOOLKIT_XMLTHEMES_OFFICE2007_CAPTION_GLYPH_SHAPE_H
