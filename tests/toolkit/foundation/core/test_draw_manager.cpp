// The draw manager on 32-bit memory bitmaps: pixel operations, gradients, shadows
// and whole-area effects.
#include <gtest/gtest.h>

#include "QVTPControlRenderer.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBarImages.h"
#include "canvas.h"

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
const DWORD kBack = 0xFF102030;

// Runs a check with the AlphaBlend entry point bound and unbound (plain copy path).
template <class Fn>
void BothComposePaths(Fn fn)
{
    CQVTPToolBarImages anyStrip; // makes sure the shared entry points are bound
    fn("AlphaBlend");
    CQVTPToolBarImages::UnbindImageFunctions();
    fn("plain copy");
    CQVTPToolBarImages::BindImageFunctions();
}

struct GlobalOverride
{
    GlobalOverride() : bpp(qvtpGlobalData.BitsPerPixel), glass(qvtpGlobalData.IsDrawOnGlass) {}
    ~GlobalOverride()
    {
        qvtpGlobalData.BitsPerPixel = bpp;
        qvtpGlobalData.IsDrawOnGlass = glass;
    }
    int bpp;
    BOOL glass;
};

} // namespace

TEST(DrawManager, CreateDibAndCopyToDib32)
{
    LPVOID pBits = NULL;
    EXPECT_EQ(CQVTPDrawManager::CreateDib32(CSize(0, 5), &pBits), nullptr);
    EXPECT_EQ(CQVTPDrawManager::CreateDib32(CSize(4, 0), &pBits), nullptr);
    HBITMAP hbm = CQVTPDrawManager::CreateDib24(CSize(2, 1), &pBits);
    ASSERT_NE(hbm, nullptr);
    BYTE* p = (BYTE*)pBits;
    p[0] = 0xFF; p[1] = 0; p[2] = 0xFF;  // magenta
    p[3] = 0x10; p[4] = 0x20; p[5] = 0x30;
    HBITMAP h32 = CQVTPDrawManager::CopyToDib32(hbm, RGB(255, 0, 255));
    ASSERT_NE(h32, nullptr);
    DIBSECTION ds;
    GetObject(h32, sizeof(ds), &ds);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(((DWORD*)ds.dsBm.bmBits)[0], 0u);
    EXPECT_EQ(((DWORD*)ds.dsBm.bmBits)[1], 0xFF302010u);
    DeleteObject(h32);
    DeleteObject(hbm);
    HBITMAP ddb = CreateBitmap(2, 2, 1, 32, NULL);
    EXPECT_EQ(CQVTPDrawManager::CopyToDib32(ddb, (COLORREF)-1), nullptr); // not a DIB section
    DeleteObject(ddb);
}

TEST(DrawManager, RectPixelsFillAndFrame)
{
    BothComposePaths([](const char* path) {
        Canvas c(10, 10, kBack);
        CQVTPDrawManager dm(c.dc());
        dm.DrawRectPixels(CRect(1, 1, 6, 6), (COLORREF)-1, (COLORREF)-1);
        EXPECT_EQ(c.At(1, 1), kBack) << path;
        dm.DrawRectPixels(CRect(6, 6, 1, 1), (COLORREF)-1, kRed); // inverted: same as normalised
        EXPECT_EQ(c.At(1, 1), Argb(kRed)) << path;
        EXPECT_EQ(c.At(5, 3), Argb(kRed)) << path;
        EXPECT_EQ(c.At(3, 3), kBack) << path; // frame only: inside untouched
        EXPECT_EQ(c.At(6, 6), kBack) << path;
        dm.DrawRectPixels(CRect(1, 1, 6, 6), kBlue, kRed);
        EXPECT_EQ(c.At(3, 3), Argb(kBlue)) << path;
        EXPECT_EQ(c.At(1, 5), Argb(kRed)) << path;
    });
}

TEST(DrawManager, LinePatternsAndArcs)
{
    EXPECT_FALSE(CQVTPDrawManager::IsPatternPixel(0, 20));
    EXPECT_TRUE(CQVTPDrawManager::IsPatternPixel(2, 2));
    EXPECT_FALSE(CQVTPDrawManager::IsPatternPixel(2, 6));
    EXPECT_TRUE(CQVTPDrawManager::IsPatternPixel(3, 12));
    EXPECT_FALSE(CQVTPDrawManager::IsPatternPixel(3, 16));
    EXPECT_TRUE(CQVTPDrawManager::IsPatternPixel(4, 17));
    EXPECT_FALSE(CQVTPDrawManager::IsPatternPixel(4, 14));
    BothComposePaths([](const char* path) {
        Canvas c(40, 8, kBack);
        CQVTPDrawManager dm(c.dc());
        dm.DrawLinePixels(0, 2, 35, 2, kRed, 1);
        for (int x = 0; x <= 35; x++)
            EXPECT_EQ(c.At(x, 2), (x % 24 > 17) ? kBack : Argb(kRed)) << path << " x=" << x;
        // A rectangle two pixels high draws a horizontal line through its middle.
        dm.DrawArcPixels(CRect(0, 4, 20, 6), 0, 90, FALSE, kBlue, 0);
        EXPECT_EQ(c.At(10, 5), Argb(kBlue)) << path;
        EXPECT_EQ(c.At(10, 4), kBack) << path;
    });
    Canvas c(21, 21, 0xFF000000);
    CQVTPDrawManager dm(c.dc());
    dm.DrawArcPixels(CRect(0, 0, 21, 21), 0, 90, FALSE, kWhite, 0);
    auto lit = [&](int x, int y) { return (c.At(x, y) & 0xFF) > 0x40; };
    EXPECT_TRUE(lit(17, 3));   // upper right
    EXPECT_FALSE(lit(3, 17));  // lower left
    EXPECT_FALSE(lit(3, 3));   // upper left
    Canvas c2(21, 21, 0xFF000000);
    CQVTPDrawManager(c2.dc()).DrawArcPixels(CRect(0, 0, 21, 21), 0, 90, TRUE, kWhite, 0);
    EXPECT_FALSE((c2.At(17, 3) & 0xFF) > 0x40);
    EXPECT_TRUE((c2.At(3, 17) & 0xFF) > 0x40);
    EXPECT_TRUE((c2.At(3, 3) & 0xFF) > 0x40);
}

TEST(DrawManager, EllipseAndSmoothLine)
{
    // Ellipse in 21 x 11: semi-axes a = 10, b = 5 about (10, 5). Edge pixels take the
    // line colour by their share of the exact edge; the inner pixel of each pair mixes
    // line and fill colour, opaque. Column 5: the edge lies at y = 5 - 5 * sqrt(0.75) =
    // 0.6699, so pixel (5, 0) gets red * 0.3301 = 84 and (5, 1) red * 0.6699 = 170 with
    // blue * 0.3301 = 84.
    const COLORREF black = RGB(0, 0, 0);
    struct Pixel { int x, y; COLORREF clr; } ellipse[] = {
        {10, 5, kBlue},             // centre filled
        {10, 0, kRed}, {10, 1, kBlue}, {10, 10, kRed}, {10, 9, kBlue}, // top and bottom: edge on a pixel
        {0, 5, kRed}, {1, 5, kBlue}, {20, 5, kRed}, {19, 5, kBlue},    // left and right
        {5, 0, RGB(84, 0, 0)}, {5, 1, RGB(170, 0, 84)},
        {15, 0, RGB(84, 0, 0)}, {15, 1, RGB(170, 0, 84)},             // the mirror column
        {0, 0, black}, {1, 1, black}, {20, 10, black},                 // outside
    };
    BothComposePaths([&](const char* path) {
        Canvas c(21, 11, 0xFF000000);
        CQVTPDrawManager dm(c.dc());
        dm.DrawEllipsePixels(CRect(0, 0, 21, 11), kBlue, kRed, 0);
        for (const Pixel& p : ellipse)
            EXPECT_EQ(c.Color(p.x, p.y), p.clr) << path << " " << p.x << "," << p.y;
        dm.DrawEllipsePixels(CRect(0, 0, 2, 2), kRed, kRed, 0); // too small: nothing
        EXPECT_EQ(c.Color(0, 0), black) << path;
    });

    // Wu's line from (2, 2) to (18, 6): gradient 0.25, so the exact row is 2.25, 2.5,
    // 2.75, 3.0 ... in the columns after the first; the two pixels around it share the
    // white by the fraction (255 * 0.75 = 191, * 0.5 = 127, * 0.25 = 63). The end
    // points sit half inside their columns: weight 0.5.
    struct Lit { int x, y, v; } line[] = {
        {2, 2, 127}, {2, 3, 0},                 // start: half a pixel
        {3, 2, 191}, {3, 3, 63}, {4, 2, 127}, {4, 3, 127}, {5, 2, 63}, {5, 3, 191},
        {6, 3, 255}, {6, 2, 0}, {6, 4, 0},      // on a pixel row: one full pixel
        {10, 4, 255}, {17, 5, 63}, {17, 6, 191},
        {18, 6, 127}, {18, 7, 0},               // end
        {1, 2, 0}, {19, 6, 0}, {10, 9, 0},
    };
    BothComposePaths([&](const char* path) {
        Canvas l(20, 10, 0xFF000000);
        CQVTPDrawManager(l.dc()).DrawSmoothLine(2.0, 2.0, 18.0, 6.0, kWhite, 0);
        for (const Lit& p : line)
            EXPECT_EQ(l.Color(p.x, p.y), RGB(p.v, p.v, p.v)) << path << " " << p.x << "," << p.y;
        // Steep lines swap the axes: (3, 2) to (3 + 1, 18) lights the columns beside x = 3.25.
        Canvas s(10, 20, 0xFF000000);
        CQVTPDrawManager(s.dc()).DrawSmoothLine(3.0, 2.0, 4.0, 18.0, kWhite, 0);
        EXPECT_EQ(s.Color(3, 6), RGB(191, 191, 191)) << path; // x = 3.25 at y = 6
        EXPECT_EQ(s.Color(4, 6), RGB(63, 63, 63)) << path;
        EXPECT_EQ(s.Color(3, 10), RGB(127, 127, 127)) << path; // x = 3.5
        EXPECT_EQ(s.Color(5, 10), RGB(0, 0, 0)) << path;
    });
}

TEST(DrawManager, LargeRingsLeaveTheirInsideAndOutsideAsTheyWere)
{
    // Outlines alone, large enough that their clear inside is left out of the blend, over a
    // background where every pixel differs (green by column, blue by row). Where the exact edge
    // runs through a pixel's middle it takes the full line colour; in a circle of 101 (semi-axes
    // 50 about (50, 50)) that is (50, 0), (20, 10) (t = -0.6: 50 * 0.8 = 40 from the centre row),
    // (10, 20), (90, 20) and (80, 90). Near the 45-degree points the edge passes
    // (15, 15) at 0.293 of a pixel (t = -0.7: 50 - 50 * sqrt(0.51) = 14.29), two pixels from the
    // left-out part. Everything well inside or outside the ring keeps its background.
    struct Case
    {
        const char* name;
        CRect rect;
        CPoint viewportOrigin;
        std::vector<CPoint> full, partial; // in the ellipse's own coordinates
    } cases[] = {
        {"circle", CRect(7, 5, 108, 106), CPoint(0, 0),
         {{50, 0}, {20, 10}, {10, 20}, {90, 20}, {80, 90}, {50, 100}, {0, 50}, {100, 50}},
         {{15, 15}, {85, 15}, {15, 85}, {85, 85}}},
        // Semi-axes 60 and 30: column 36 (t = -0.4) meets the edge at 30 - 30 * sqrt(0.84) =
        // 2.50, half on row 2, half on row 3; column 12 (t = -0.8) at 30 - 18 = 12, the full
        // pixel there but for rounding.
        {"wide ellipse", CRect(2, 20, 123, 81), CPoint(0, 0),
         {{60, 0}, {0, 30}, {120, 30}, {60, 60}},
         {{36, 2}, {36, 3}, {84, 2}, {12, 12}, {108, 12}}},
        {"circle under a moved viewport", CRect(7, 5, 108, 106), CPoint(4, -3),
         {{50, 0}, {20, 10}, {10, 20}, {90, 20}, {80, 90}, {50, 100}, {0, 50}, {100, 50}},
         {{15, 15}, {85, 15}, {15, 85}, {85, 85}}},
    };
    const int W = 130, H = 112;
    auto background = [](int x, int y) { return 0xFF000000u | (DWORD)(x << 8) | (DWORD)y; };
    for (const Case& k : cases)
        BothComposePaths([&](const char* path) {
            Canvas c(W, H);
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++)
                    c.Ref(x, y) = background(x, y);
            ::SetViewportOrgEx(c.dc().GetSafeHdc(), k.viewportOrigin.x, k.viewportOrigin.y, NULL);
            CQVTPDrawManager(c.dc()).DrawEllipsePixels(k.rect, (COLORREF)-1, kRed, 0);
            const CPoint at = k.rect.TopLeft() + k.viewportOrigin;
            for (const CPoint& p : k.full)
                EXPECT_EQ(c.At(at.x + p.x, at.y + p.y), Argb(kRed)) << k.name << ", " << path << " " << p.x << "," << p.y;
            for (const CPoint& p : k.partial)
                EXPECT_GT(GetRValue(c.Color(at.x + p.x, at.y + p.y)), 0x30) << k.name << ", " << path << " " << p.x << "," << p.y;
            const double a = (k.rect.Width() - 1) / 2.0, b = (k.rect.Height() - 1) / 2.0;
            int inside = 0, outside = 0;
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++)
                {
                    const double u = (x - at.x - a) / a, v = (y - at.y - b) / b;
                    const double d = std::sqrt(u * u + v * v); // 1 on the edge
                    const bool clear = d < 1.0 - 3.0 / std::min(a, b) || d > 1.0 + 3.0 / std::min(a, b);
                    if (!clear)
                        continue;
                    (d < 1.0 ? inside : outside)++;
                    EXPECT_EQ(c.At(x, y), background(x, y)) << k.name << ", " << path << " " << x << "," << y;
                    if (c.At(x, y) != background(x, y))
                        return;
                }
            EXPECT_GT(inside, 1000) << k.name;
            EXPECT_GT(outside, 1000) << k.name;
        });
}

TEST(DrawManager, DottedFrame)
{
    // A 6 x 5 frame: dots (grey 0x7F) in the odd columns of the top and bottom rows and
    // in every other row of the side columns (odd rows counted from the bottom).
    static const char* const kDots[] = {
        "-D-D-D",
        "D----D",
        "------",
        "D----D",
        "-D-D-D",
    };
    BothComposePaths([](const char* path) {
        Canvas c(10, 9, kBack);
        CQVTPDrawManager(c.dc()).DrawDottedFrame(CRect(2, 3, 8, 8));
        for (int y = 0; y < 9; y++)
            for (int x = 0; x < 10; x++)
            {
                const bool inFrame = x >= 2 && x < 8 && y >= 3 && y < 8;
                const bool dot = inFrame && kDots[y - 3][x - 2] == 'D';
                EXPECT_EQ(c.At(x, y), dot ? 0xFF7F7F7Fu : kBack) << path << " " << x << "," << y;
            }
    });
}

TEST(DrawManager, SplitGradient)
{
    // Horizontal bands split at 30 %: rows 0-29 run red (bottom) to blue (top), rows
    // 30-99 green (bottom) to white (top). A part of height h paints step t of 64 over
    // rows bottom - (t + 1) * h / 64 to bottom - t * h / 64.
    Canvas c(4, 100, kBack);
    CQVTPDrawManager dm(c.dc());
    dm.FillSplitGradient(CRect(0, 0, 4, 100), kRed, kBlue, RGB(0, 255, 0), kWhite, TRUE, 30);
    EXPECT_EQ(c.Color(1, 0), RGB(3, 0, 251));     // step 63 of the first part
    EXPECT_EQ(c.Color(1, 29), RGB(247, 0, 7));    // step 2 (steps 0 and 1 are empty)
    EXPECT_EQ(c.Color(1, 30), RGB(251, 255, 251)); // step 63 of the second part
    EXPECT_EQ(c.Color(1, 31), RGB(251, 255, 251));
    EXPECT_EQ(c.Color(1, 99), RGB(0, 255, 0));    // step 0
    // Vertical bands split at 50 %: columns 0-49 red to blue from the left.
    Canvas v(100, 2, kBack);
    CQVTPDrawManager dv(v.dc());
    dv.FillSplitGradient(CRect(0, 0, 100, 2), kRed, kBlue, RGB(0, 255, 0), kWhite, FALSE, 50);
    EXPECT_EQ(v.Color(0, 0), RGB(251, 0, 3));     // step 1 (step 0 is empty)
    EXPECT_EQ(v.Color(49, 0), RGB(3, 0, 251));    // step 63
    EXPECT_EQ(v.Color(50, 0), RGB(3, 255, 3));    // step 1 of the second part
    // A split beyond 100 % is 100 %: the first gradient over the whole width.
    dv.FillSplitGradient(CRect(0, 0, 100, 2), kRed, kBlue, RGB(0, 255, 0), kWhite, FALSE, 120);
    EXPECT_EQ(v.Color(99, 0), RGB(3, 0, 251));
    EXPECT_EQ(v.Color(0, 0), RGB(255, 0, 0));     // step 0 covers column 0 at width 100
}

TEST(DrawManager, LinearGradientBands)
{
    Canvas c(8, 64, kBack);
    CQVTPDrawManager dm(c.dc());
    dm.FillLinearGradient(CRect(0, 0, 8, 64), 0, kWhite, TRUE);
    EXPECT_EQ(c.Color(3, 63), RGB(0, 0, 0));       // start colour at the bottom
    EXPECT_EQ(c.Color(3, 0), RGB(251, 251, 251));  // step 63: 255 * 63 / 64
    EXPECT_EQ(c.Color(3, 32), RGB(123, 123, 123)); // step 31: 255 * 31 / 64
    // Flat parts adding up to 120: only the two solid parts.
    dm.FillLinearGradient(CRect(0, 0, 8, 64), kRed, kBlue, TRUE, 60, 60);
    EXPECT_EQ(c.Color(0, 0), kBlue);
    EXPECT_EQ(c.Color(0, 63), kRed);
    EXPECT_EQ(c.Color(0, 30), kRed); // the end part (drawn last) overlaps
    for (int y = 0; y < 64; y++)
        EXPECT_TRUE(c.Color(0, y) == kRed || c.Color(0, y) == kBlue) << y;
    // Vertical bands: start colour at the left.
    Canvas v(64, 4, kBack);
    CQVTPDrawManager(v.dc()).FillLinearGradient(CRect(0, 0, 64, 4), kRed, kBlue, FALSE, 25, 0);
    EXPECT_EQ(v.Color(0, 0), kRed);
    EXPECT_EQ(v.Color(15, 0), kRed);
    EXPECT_EQ(v.Color(63, 0), RGB(3, 0, 251));
}

TEST(DrawManager, WideColumnGradientUnderOffsetOriginAndClip)
{
    // 128 columns from red to blue: step t covers columns 2t and 2t + 1 of the band, drawn at
    // logical x 10 under a viewport origin of 5, so at device x 15 + 2t; the clip (logical
    // 0-100 x 0-2) keeps rows 2 and 3 and device columns 105 on.
    Canvas c(150, 4, kBack);
    SetViewportOrgEx(c.dc(), 5, 0, NULL);
    IntersectClipRect(c.dc(), 0, 0, 100, 2);
    CQVTPDrawManager(c.dc()).FillLinearGradient(CRect(10, 0, 138, 4), kRed, kBlue, FALSE);
    SelectClipRgn(c.dc(), NULL);
    SetViewportOrgEx(c.dc(), 0, 0, NULL);
    struct { int x, y; COLORREF clr; } cases[] = {
        {14, 0, RGB(0x10, 0x20, 0x30)}, {15, 0, kRed}, {16, 1, kRed}, {17, 0, RGB(251, 0, 3)},
        {79, 1, RGB(127, 0, 127)},      {104, 0, RGB(79, 0, 175)},   {105, 0, RGB(0x10, 0x20, 0x30)},
        {120, 1, RGB(0x10, 0x20, 0x30)}, {40, 2, RGB(0x10, 0x20, 0x30)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.Color(k.x, k.y), k.clr) << k.x << "," << k.y;
    // Without the clip the last step reaches device column 142, and the bytes (alpha too)
    // are those a solid brush of the same colour writes.
    Canvas d(150, 2, kBack);
    SetViewportOrgEx(d.dc(), 5, 0, NULL);
    CQVTPDrawManager(d.dc()).FillLinearGradient(CRect(10, 0, 138, 1), kRed, kBlue, FALSE);
    SetViewportOrgEx(d.dc(), 0, 0, NULL);
    EXPECT_EQ(d.Color(141, 0), RGB(3, 0, 251));
    EXPECT_EQ(d.Color(142, 0), RGB(3, 0, 251));
    EXPECT_EQ(d.At(143, 0), kBack);
    HBRUSH hRed = CreateSolidBrush(kRed);
    RECT cell = {0, 1, 150, 2};
    FillRect(d.dc(), &cell, hRed);
    DeleteObject(hRed);
    EXPECT_EQ(d.At(15, 0), d.At(15, 1));
}

TEST(DrawManager, GradientOnGlassIsOpaque)
{
    GlobalOverride keep;
    qvtpGlobalData.IsDrawOnGlass = TRUE;
    Canvas c(16, 16, 0);
    CQVTPDrawManager(c.dc()).FillLinearGradient(CRect(0, 0, 16, 16), kRed, kBlue, FALSE);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(c.At(x, y) >> 24, 0xFFu) << x << "," << y;
    EXPECT_EQ(c.Color(0, 0), RGB(243, 0, 11)); // 16 columns: column 0 is band 3
}

TEST(DrawManager, AngleGradients)
{
    Canvas a(64, 16, kBack), b(64, 16, kBack);
    CQVTPDrawManager(a.dc()).FillAngleGradient(CRect(0, 0, 64, 16), kRed, kBlue, 180);
    CQVTPDrawManager(b.dc()).FillLinearGradient(CRect(0, 0, 64, 16), kBlue, kRed, FALSE);
    for (int x = 0; x < 64; x++)
        EXPECT_EQ(a.At(x, 8), b.At(x, 8)) << x;
    Canvas s(64, 16, kBack);
    CQVTPDrawManager(s.dc()).FillAngleGradient(CRect(0, 0, 64, 16), kRed, kBlue, 45);
    // Skewed bands: every pixel painted, red side at the left, and the bands lean.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 64; x++)
            ASSERT_NE(s.At(x, y), kBack) << x << "," << y;
    EXPECT_GT(GetRValue(s.Color(0, 0)), GetRValue(s.Color(63, 0)));
    EXPECT_NE(s.Color(32, 0), s.Color(32, 15));
}

// A 24-bit DIB in a memory DC: fills on it paint their gradient bands every time.
class Canvas24
{
public:
    Canvas24(int w, int h) : m_w(w), m_h(h), m_stride((w * 3 + 3) & ~3)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        m_hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&m_bits, NULL, 0);
        m_dc.Attach(CreateCompatibleDC(NULL));
        m_old = SelectObject(m_dc, m_hbm);
    }
    ~Canvas24()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_hbm);
    }
    COLORREF Color(int x, int y) const
    {
        GdiFlush();
        const BYTE* p = m_bits + (size_t)(m_h - 1 - y) * m_stride + x * 3;
        return RGB(p[2], p[1], p[0]);
    }
    CDC& dc() { return m_dc; }

private:
    int m_w, m_h, m_stride;
    HBITMAP m_hbm;
    CDC m_dc;
    HGDIOBJ m_old;
    BYTE* m_bits = nullptr;
};

TEST(DrawManager, AngleGradientFilledAgainPaintsTheSameBands)
{
    struct Case
    {
        COLORREF from, to;
        int angle;
    };
    // One size: each case must get its own bands, not the last case's.
    const Case cases[] = {{kRed, kBlue, 45}, {kRed, kBlue, 135}, {kBlue, kRed, 45}, {kWhite, kBlue, 300}};
    const int w = 48, h = 20;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.angle);
        Canvas24 truth(w, h);
        CQVTPDrawManager(truth.dc()).FillAngleGradient(CRect(0, 0, w, h), k.from, k.to, k.angle);
        // A 32-bit target, filled twice: the second time at another place, clipped to rows 15..24.
        Canvas first(w, h, kBack), again(80, 40, kBack);
        CQVTPDrawManager(first.dc()).FillAngleGradient(CRect(0, 0, w, h), k.from, k.to, k.angle);
        HRGN clip = CreateRectRgn(0, 15, 80, 25);
        SelectClipRgn(again.dc(), clip);
        DeleteObject(clip);
        CQVTPDrawManager(again.dc()).FillAngleGradient(CRect(20, 10, 20 + w, 10 + h), k.from, k.to, k.angle);
        SelectClipRgn(again.dc(), NULL);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                ASSERT_EQ(first.Color(x, y), truth.Color(x, y)) << x << "," << y;
                const bool shown = y + 10 >= 15 && y + 10 < 25;
                ASSERT_EQ(again.At(20 + x, 10 + y), shown ? first.At(x, y) : kBack) << x << "," << y;
            }
        EXPECT_EQ(again.At(19, 20), kBack);
        EXPECT_EQ(again.At(20 + w, 20), kBack);
    }
}

// The drawings that paint an area of their own whatever part of it shows: angle gradients (a
// bitmap of bands, painted its own way on a 24-bit target) and the pixel pass's shapes.
struct AreaDrawing
{
    const char* name;
    bool gradient;
    void (*draw)(CQVTPDrawManager&, const CRect&);
};
const AreaDrawing kAreaDrawings[] = {
    {"angle gradient 45", true, [](CQVTPDrawManager& dm, const CRect& r) { dm.FillAngleGradient(r, kRed, kBlue, 45); }},
    {"angle gradient 135", true, [](CQVTPDrawManager& dm, const CRect& r) { dm.FillAngleGradient(r, kRed, kBlue, 135); }},
    {"angle gradient 300", true,
     [](CQVTPDrawManager& dm, const CRect& r) { dm.FillAngleGradient(r, kWhite, kBlue, 300); }},
    {"ring", false, [](CQVTPDrawManager& dm, const CRect& r) { dm.DrawEllipsePixels(r, (COLORREF)-1, kRed, 0); }},
    {"filled ellipse", false, [](CQVTPDrawManager& dm, const CRect& r) { dm.DrawEllipsePixels(r, kBlue, kRed, 0); }},
    {"rectangle", false, [](CQVTPDrawManager& dm, const CRect& r) { dm.DrawRectPixels(r, kBlue, kRed); }},
};

// A drawing over an area far larger than its target (a face thousands of pixels across in a
// small window): each pixel shown is the one the whole area drawn has there.
TEST(DrawManager, DrawingsOverALargerAreaShowTheirOwnPart)
{
    // The whole area is 1,100 x 1,000 pixels, more than a kept gradient picture or a shared pass
    // area holds; the window shows its part from (1000, 452) on, where the right side of its
    // ellipse and the right edge of its rectangle run through.
    const int w = 1100, h = 1000, xShown = 1000, yShown = 452, cx = 128, cy = 96;
    for (const AreaDrawing& k : kAreaDrawings)
    {
        SCOPED_TRACE(k.name);
        Canvas whole(w, h, kBack);
        {
            CQVTPDrawManager dm(whole.dc());
            k.draw(dm, CRect(0, 0, w, h));
        }
        const CRect area(-xShown, -yShown, w - xShown, h - yShown);
        Canvas window(cx, cy, kBack);
        {
            CQVTPDrawManager dm(window.dc());
            k.draw(dm, area);
        }
        Canvas24 window24(cx, cy);
        if (k.gradient)
        {
            CQVTPDrawManager dm(window24.dc());
            k.draw(dm, area);
        }
        int nDrawn = 0;
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++)
            {
                if (xShown + x >= w)
                {
                    ASSERT_EQ(window.At(x, y), kBack) << x << "," << y; // right of the area
                    continue;
                }
                ASSERT_EQ(window.At(x, y), whole.At(xShown + x, yShown + y)) << x << "," << y;
                if (k.gradient)
                    ASSERT_EQ(window24.Color(x, y), whole.Color(xShown + x, yShown + y)) << x << "," << y;
                nDrawn += window.At(x, y) != kBack;
            }
        EXPECT_GT(nDrawn, cy) << "the drawing runs through the window";
    }
}

// An area whose sides run between coordinates of opposite signs can be wider or taller than an
// int holds (a knob of a damaged description, from -2147483648 to 161): like any area of more
// than 8192 x 8192 pixels, it is not drawn, and its drawing returns at once.
TEST(DrawManager, AreasWiderThanACoordinateHoldsAreNotDrawn)
{
    const int cx = 160, cy = 240;
    const CRect areas[] = {
        CRect(INT_MIN, -1073741732, 161, 1073741792), // the knob's face
        CRect(INT_MIN, 0, INT_MAX, 100),              // a side of 2^32 - 1
        CRect(-10, INT_MAX, 100, INT_MIN),            // upside down, normalized to a height of 2^32 - 1
        CRect(-2147483000, -5, 2147483000, 5),        // a side just under 2^32, ten rows
    };
    for (const CRect& area : areas)
        for (const AreaDrawing& d : kAreaDrawings)
        {
            SCOPED_TRACE(testing::Message() << d.name << " over " << area.left << ", " << area.top << ", "
                                            << area.right << ", " << area.bottom);
            Canvas window(cx, cy, kBack);
            Canvas24 window24(cx, cy);
            PatBlt(window24.dc(), 0, 0, cx, cy, BLACKNESS);
            {
                CQVTPDrawManager dm(window.dc());
                d.draw(dm, area);
                CQVTPDrawManager dm24(window24.dc());
                d.draw(dm24, area);
            }
            for (int y = 0; y < cy; y++)
                for (int x = 0; x < cx; x++)
                {
                    ASSERT_EQ(window.At(x, y), kBack) << x << "," << y;
                    ASSERT_EQ(window24.Color(x, y), RGB(0, 0, 0)) << x << "," << y;
                }
        }
}

// Band gradients over areas two billion pixels across (a gauge of a damaged description): the
// part a window shows has the bands the whole area has there. A band's edges were worked out
// in ints, which ran over, and a left-to-right gradient made its pattern row as wide as the
// area (eight gigabytes).
TEST(DrawManager, BandGradientsOverHugeAreasShowTheirOwnBands)
{
    const int cx = 160, cy = 240, W = 2000000000;
    // From red to blue in 64 bands: band t is (255 (64 - t) / 64, 0, 255 t / 64).
    const COLORREF kBand0 = RGB(255, 0, 0), kBand1 = RGB(251, 0, 3), kBand63 = RGB(3, 0, 251);
    struct Case
    {
        const char* name;
        bool rowsSplit; // the window's rows above its middle differ from those below; else its columns
        CRect area;
        std::function<void(CQVTPDrawManager&, const CRect&)> draw;
        COLORREF before, after; // left of (above) the window's middle, and from it on
    };
    const Case cases[] = {
        // Bands 31,250,000 wide: the first edge at the window's middle.
        {"left to right", false, CRect(80 - W / 64, 0, 80 - W / 64 + W, cy),
         [](CQVTPDrawManager& dm, const CRect& r) { dm.FillLinearGradient(r, kRed, kBlue, FALSE); }, kBand0, kBand1},
        // Bottom to top: the first band ends 31,250,000 rows above the bottom.
        {"bottom to top", true, CRect(0, 120 + W / 64 - W, cx, 120 + W / 64),
         [](CQVTPDrawManager& dm, const CRect& r) { dm.FillLinearGradient(r, kRed, kBlue, TRUE); }, kBand1, kBand0},
        // A flat end of 30 %: the bands take the first 1,400,000,000 columns.
        {"flat end", false, CRect(80 - 1400000000, 0, 80 - 1400000000 + W, cy),
         [](CQVTPDrawManager& dm, const CRect& r) { dm.FillLinearGradient(r, kRed, kBlue, FALSE, 0, 30); }, kBand63, kBlue},
        // Split at half: red to blue over the first billion columns, then blue to red.
        {"split", false, CRect(80 - W / 2, 0, 80 - W / 2 + W, cy),
         [](CQVTPDrawManager& dm, const CRect& r) { dm.FillSplitGradient(r, kRed, kBlue, kBlue, kRed, FALSE, 50); }, kBand63, kBlue},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Canvas window(cx, cy, kBack);
        Canvas24 window24(cx, cy);
        {
            CQVTPDrawManager dm(window.dc());
            k.draw(dm, k.area);
            CQVTPDrawManager dm24(window24.dc());
            k.draw(dm24, k.area);
        }
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++)
            {
                const COLORREF expected = (k.rowsSplit ? y < cy / 2 : x < cx / 2) ? k.before : k.after;
                ASSERT_EQ(window.Color(x, y), expected) << x << "," << y;
                ASSERT_EQ(window24.Color(x, y), expected) << x << "," << y;
            }
    }
}

TEST(DrawManager, TwoPartGradients)
{
    Canvas c(4, 8, kBack);
    QVTPFillTwoPartGradient(c.pdc(), 0, 0, 4, 8, kRed, RGB(128, 0, 0), kBlue, RGB(0, 0, 128));
    EXPECT_EQ(c.Color(1, 0), kRed);
    EXPECT_EQ(c.Color(1, 4), kBlue); // the middle row starts the second part
    Canvas f(4, 8, kBack);
    QVTPFrameTwoPartGradient(f.pdc(), 0, 0, 4, 8, kRed, kRed, kBlue, kBlue);
    EXPECT_EQ(f.Color(2, 0), kRed);
    EXPECT_EQ(f.Color(2, 7), kBlue);
    EXPECT_EQ(f.Color(0, 5), kBlue);
    EXPECT_EQ(f.At(1, 3), kBack); // inside untouched
}

TEST(DrawManager, DropShadow)
{
    const BOOL renderer = qvtpGlobalData.IsWin98Or2000Plus;
    // The shadow renderer's blurred kernel, and the hand-drawn bands of older systems.
    for (BOOL useRenderer : {TRUE, FALSE})
    {
        qvtpGlobalData.IsWin98Or2000Plus = useRenderer;
        Canvas c(40, 40, 0xFFFFFFFF);
        for (int y = 5; y < 25; y++)
            for (int x = 5; x < 25; x++)
                c.Ref(x, y) = 0xFF336699; // the shadowed rectangle's own content
        CQVTPDrawManager dm(c.dc());
        EXPECT_TRUE(dm.DrawDropShadow(CRect(5, 5, 25, 25), 0));
        EXPECT_EQ(c.At(26, 10), 0xFFFFFFFFu);
        CBitmap bottom, side;
        EXPECT_TRUE(dm.DrawDropShadow(CRect(5, 5, 25, 25), 4, 100, 50, &bottom, &side, (COLORREF)-1, TRUE));
        for (CPoint inside : {CPoint(10, 10), CPoint(23, 23), CPoint(24, 24)})
            EXPECT_EQ(c.At(inside.x, inside.y), 0xFF336699u) << useRenderer; // the rectangle keeps its pixels
        EXPECT_LT(GetRValue(c.Color(25, 15)), 255) << useRenderer;                             // right of it
        EXPECT_LT(GetRValue(c.Color(15, 25)), 255) << useRenderer;                             // below it
        EXPECT_GT(GetRValue(c.Color(28, 15)), GetRValue(c.Color(25, 15))) << useRenderer;     // fading outwards
        EXPECT_GT(GetRValue(c.Color(25, 6)), GetRValue(c.Color(25, 15))) << useRenderer;      // fading in at the top
        EXPECT_EQ(c.At(25, 2), 0xFFFFFFFFu) << useRenderer;                                   // nothing above
        EXPECT_EQ(c.At(2, 26), 0xFFFFFFFFu) << useRenderer;                                   // nothing on the left
        if (!useRenderer)
        {
            EXPECT_EQ(c.At(25, 6), 0xFFFFFFFFu); // the bands begin depth rows below the top
        }
        ASSERT_NE(bottom.GetSafeHandle(), nullptr);
        ASSERT_NE(side.GetSafeHandle(), nullptr);
        // Replaying the saved strips draws the same shadow elsewhere.
        Canvas r(40, 40, 0xFFFFFFFF);
        EXPECT_TRUE(CQVTPDrawManager(r.dc()).DrawDropShadow(CRect(5, 5, 25, 25), 4, 100, 50, &bottom, &side));
        EXPECT_EQ(r.Color(25, 15), c.Color(25, 15)) << useRenderer;
        EXPECT_EQ(r.Color(15, 25), c.Color(15, 25)) << useRenderer;
        // Left-side shadow.
        Canvas l(40, 40, 0xFFFFFFFF);
        CQVTPDrawManager(l.dc()).DrawDropShadow(CRect(10, 5, 30, 25), 4, 100, 50, NULL, NULL, (COLORREF)-1, FALSE);
        EXPECT_LT(GetRValue(l.Color(9, 15)), 255) << useRenderer;
        EXPECT_EQ(l.At(31, 15), 0xFFFFFFFFu) << useRenderer;
    }
    qvtpGlobalData.IsWin98Or2000Plus = renderer;
}

TEST(DrawManager, GreyAndBrighten)
{
    GlobalOverride keep;
    Canvas c(4, 4, Argb(kRed));
    CQVTPDrawManager dm(c.dc());
    // Red has lightness 0.5: grey 127, then halfway to the disabled colour (white).
    EXPECT_TRUE(dm.MakeRectGray(CRect(0, 0, 2, 2), -1, (COLORREF)-1, kWhite));
    EXPECT_EQ(c.Color(0, 0), RGB(191, 191, 191));
    EXPECT_EQ(c.Color(3, 3), kRed);
    EXPECT_TRUE(dm.MakeRectGray(CRect(2, 2, 4, 4), 50, kRed));
    EXPECT_EQ(c.Color(3, 3), kRed); // the transparent colour is left alone
    EXPECT_TRUE(dm.MakeRectGray(CRect(0, 2, 2, 4), 50));
    EXPECT_EQ(c.Color(0, 3), RGB(64, 64, 64));

    Canvas b(4, 4, Argb(RGB(100, 50, 200)));
    CQVTPDrawManager db(b.dc());
    EXPECT_TRUE(db.BrightenRect(CRect(0, 0, 4, 4), 100));
    EXPECT_EQ(b.Color(0, 0), RGB(100, 50, 200));
    EXPECT_FALSE(db.BrightenRect(CRect(0, 0, 4, 4), 120, (COLORREF)-1, 0, kWhite));
    EXPECT_TRUE(db.BrightenRect(CRect(0, 0, 2, 4), 50));
    EXPECT_EQ(b.Color(0, 0), RGB(50, 25, 100));
    EXPECT_TRUE(db.BrightenRect(CRect(2, 0, 4, 4), 50, (COLORREF)-1, 0, kWhite));
    EXPECT_EQ(b.Color(3, 0), RGB(178, 153, 228)); // MulDiv rounds the halves

    // Low colour: the menu background instead.
    qvtpGlobalData.BitsPerPixel = 8;
    LOGBRUSH lb;
    GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb);
    Canvas m(4, 4, kBack);
    EXPECT_TRUE(CQVTPDrawManager(m.dc()).MakeRectGray(CRect(0, 0, 4, 4)));
    EXPECT_EQ(m.Color(1, 1), lb.lbColor);
}

TEST(DrawManager, AlphaFlipAndKernel)
{
    Canvas c(4, 2, 0x00112233);
    c.Ref(0, 0) = 0x00AABBCC;
    CQVTPDrawManager dm(c.dc());
    dm.SetRectAlpha(CRect(0, 0, 2, 2), 0x80);
    EXPECT_EQ(c.At(1, 1), 0x80112233u);
    EXPECT_EQ(c.At(3, 1), 0x00112233u);
    dm.FlipRect(CRect(0, 0, 4, 1), TRUE);
    EXPECT_EQ(c.Color(3, 0), RGB(0xAA, 0xBB, 0xCC));
    dm.FlipRect(CRect(0, 0, 4, 2), FALSE);
    EXPECT_EQ(c.Color(3, 1), RGB(0xAA, 0xBB, 0xCC));

    EXPECT_EQ(CQVTPDrawManager::CreateShadowKernel(0, 0, 0, 100, 1.0, 1.0), nullptr);
    HBITMAP k = CQVTPDrawManager::CreateShadowKernel(2, RGB(200, 100, 0), 0, 100, 1.0, 1.0);
    ASSERT_NE(k, nullptr);
    DIBSECTION ds;
    GetObject(k, sizeof(ds), &ds);
    EXPECT_EQ(ds.dsBm.bmWidth, 7); // radius raised to 3
    const DWORD* px = (const DWORD*)ds.dsBm.bmBits;
    EXPECT_EQ(px[3 * 7 + 3], 0xFFC86400u); // centre: full strength
    EXPECT_EQ(px[0], 0u);                  // corner outside the disc
    EXPECT_LT(px[3 * 7 + 6] >> 24, 0xFFu);  // edge fades
    DeleteObject(k);
}

TEST(DrawManager, CopyRotatedTransposes)
{
    Canvas src(4, 4, 0xFF000000);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            src.Ref(x, y) = 0xFF000000 | (x << 16) | (y << 8);
    struct Case
    {
        BOOL mirror;
        int dx, dy;   // target pixel
        int sx, sy;   // source pixel it takes
    } cases[] = {
        {FALSE, 0, 0, 0, 0}, {FALSE, 2, 1, 1, 2}, {FALSE, 1, 2, 2, 1},
        {TRUE, 0, 1, 1, 1},  {TRUE, 1, 0, 0, 0},
    };
    for (const Case& t : cases)
    {
        Canvas dst(6, 6, kBack);
        CQVTPDrawManager(dst.dc()).CopyRotated(1, 1, 3, 3, src.pdc(), t.mirror);
        EXPECT_EQ(dst.Color(1 + t.dx, 1 + t.dy), src.Color(t.sx, t.sy)) << t.mirror << " " << t.dx << "," << t.dy;
    }
    // The mirrored walk reaches one column before the source: that target pixel is left alone.
    Canvas dst(6, 6, kBack);
    CQVTPDrawManager(dst.dc()).CopyRotated(1, 1, 3, 3, src.pdc(), TRUE);
    EXPECT_EQ(dst.At(3, 1), kBack);
    CQVTPDrawManager(dst.dc()).CopyRotated(1, 1, 3, 3, NULL, FALSE); // no source: nothing
    EXPECT_EQ(dst.At(3, 1), kBack);
}

TEST(DrawManager, ScopedPenAndBrushRestoreTheDC)
{
    Canvas c(4, 4);
    const HGDIOBJ pen0 = GetCurrentObject(c.dc(), OBJ_PEN), brush0 = GetCurrentObject(c.dc(), OBJ_BRUSH);
    HGDIOBJ made = NULL;
    {
        CQVTPScopedPen pen(c.dc(), kRed, 2);
        CQVTPScopedBrush brush(c.dc(), kBlue);
        made = GetCurrentObject(c.dc(), OBJ_PEN);
        EXPECT_NE(made, pen0);
        LOGBRUSH lb;
        GetObject(GetCurrentObject(c.dc(), OBJ_BRUSH), sizeof(lb), &lb);
        EXPECT_EQ(lb.lbColor, kBlue);
    }
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen0);
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), brush0);
    EXPECT_EQ(GetObjectType(made), 0u); // the pen it made is gone

    CPen given;
    given.CreatePen(PS_SOLID, 1, kRed);
    {
        CQVTPScopedPen pen(c.dc(), &given);
        EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), given.GetSafeHandle());
        CQVTPScopedPen none(c.dc(), (CPen*)NULL); // selects nothing
        EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), given.GetSafeHandle());
    }
    EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_PEN), pen0);
    EXPECT_EQ(GetObjectType(given.GetSafeHandle()), (DWORD)OBJ_PEN); // a given pen is kept
}

TEST(DrawManager, MenuBackgroundStaysOpaqueOnGlass)
{
    GlobalOverride keep;
    qvtpGlobalData.BitsPerPixel = 32;
    qvtpGlobalData.RebuildBrushes();
    LOGBRUSH lb;
    GetObject((HBRUSH)qvtpGlobalData.BrushLight.GetSafeHandle(), sizeof(lb), &lb);
    for (BOOL glass : {FALSE, TRUE})
    {
        qvtpGlobalData.IsDrawOnGlass = glass;
        Canvas c(6, 6, 0x00000000);
        QVTPFillMenuBackground(c.pdc(), CRect(1, 1, 5, 5));
        EXPECT_EQ(c.Color(2, 2), lb.lbColor) << glass;
        EXPECT_EQ(c.At(0, 0), 0x00000000u) << glass;
        if (glass)
        {
            EXPECT_EQ(c.At(2, 2) >> 24, 0xFFu); // plain GDI would leave alpha 0
        }
    }
    QVTPFillMenuBackground(NULL, CRect(1, 1, 5, 5)); // no DC: nothing
}

TEST(ShadowRenderer, CreateShadowBuildsOnceAndRefusesEmptyShadows)
{
    CQVTPShadowRenderer shadow;
    struct Case { int depth, lo, hi; bool ok; } cases[] = {{0, 0, 50, false}, {4, 0, 0, false}, {4, 0, 50, true}};
    for (const Case& t : cases)
        EXPECT_EQ(shadow.CreateShadow(t.depth, RGB(192, 192, 192), t.lo, t.hi, FALSE) != FALSE, t.ok) << t.depth;
    const HBITMAP built = shadow.GetImages().GetImageWell();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 9, 9));
    EXPECT_EQ(shadow.GetParams().m_rectInter, CRect(4, 4, 5, 5)); // the centre pixel
    EXPECT_TRUE(shadow.CreateShadow(4, RGB(192, 192, 192), 0, 50, FALSE));
    EXPECT_EQ(shadow.GetImages().GetImageWell(), built); // unchanged: kept
    EXPECT_TRUE(shadow.CreateShadow(5, RGB(192, 192, 192), 0, 50, FALSE));
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 11, 11));
}
