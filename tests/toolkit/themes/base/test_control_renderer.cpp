// The nine-grid control renderer and the shadow renderer: piece geometry, stacked and
// mirrored pictures, turning, scaling, copies and the shadow's sides.
#include "theme_fixture.h"

#include "QVTPControlRenderer.h"
#include "QVTPToolBarImages.h"
#include "canvas.h"

#include <functional>

namespace
{
// Region colours of a 9 x 9 picture cut with 3-pixel margins.
const COLORREF TL = RGB(255, 0, 0), T = RGB(0, 255, 0), TR = RGB(0, 0, 255), L = RGB(255, 255, 0),
               C = RGB(200, 200, 200), R = RGB(0, 255, 255), BL = RGB(128, 0, 128), B = RGB(0, 128, 128),
               BR = RGB(128, 128, 0);

// Sorts a pixel into one of nine regions by comparing with 3 and 6 on both axes. (5, 0) gives
// column 1, row 0 and so T; (8, 8) gives BR. Coordinates of 6 and above fall in the last column or
// row, so there is no upper bound check.
COLORREF Region(int x, int y)
{
    const int col = x < 3 ? 0 : x < 6 ? 1 : 2;
    const int row = y < 3 ? 0 : y < 6 ? 1 : 2;
    // The table is read as grid[row][col], so y picks the line and x the entry in it.
    const COLORREF grid[3][3] = {{TL, T, TR}, {L, C, R}, {BL, B, BR}};
    return grid[row][col];
}

// An opaque 32-bit bitmap painted pixel by pixel (x, y from the top-left).
HBITMAP MakeBitmap(int w, int h, const std::function<COLORREF(int, int)>& colour)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A positive height makes the DIB bottom-up: the first row in memory is the bottom row of the
    // picture.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    // The pixel memory belongs to the section, so bits stays valid only while the bitmap exists.
    // The caller owns the returned handle and deletes it.
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
    // The rows are turned over to suit the bottom-up memory: with w = h = 9, pixel (0, 0) goes to
    // bits[72]. Rows of 32-bit pixels need no padding, so w serves as the stride.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            bits[(h - 1 - y) * w + x] = Argb(colour(x, y));
    return hbm;
}

// Reads one pixel through a temporary memory DC. A bitmap can be selected into one DC at a time,
// so hbm must not be selected elsewhere during the call. GetPixel carries no alpha, so only the
// colour is compared.
COLORREF PixelOf(HBITMAP hbm, int x, int y)
{
    HDC hdc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(hdc, hbm);
    const COLORREF clr = GetPixel(hdc, x, y);
    // The old bitmap goes back before the DC is deleted, which leaves hbm free to be selected or
    // deleted later.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return clr;
}

CSize SizeOf(HBITMAP hbm)
{
    // Zeroed first, so a handle GetObject can't read gives a size of 0 x 0.
    BITMAP bm = {};
    GetObject(hbm, sizeof(bm), &bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

using ControlRenderer = ThemeTest;
} // namespace

// Stretches the 9 x 9 picture over 20 x 15. The 3-pixel corners keep their size, so the right-hand
// ones start at 20 - 3 = 17 and the bottom ones at 15 - 3 = 12; the points below sit on or near
// these limits.
TEST_F(ControlRenderer, NineGridPieces)
{
    HBITMAP hbm = MakeBitmap(9, 9, Region);
    struct Case
    {
        const char* name;
        CRect sides;
        int x, y;
        COLORREF expected;
    } cases[] = {
        // Corners only: sides are the corners, the interior is the picture less the corners.
        {"top-left corner", CRect(), 2, 2, TL},      {"top side", CRect(), 10, 0, T},
        {"top-right corner", CRect(), 17, 2, TR},   {"left side", CRect(), 1, 7, L},
        {"interior", CRect(), 10, 7, C},            {"right side", CRect(), 18, 7, R},
        {"bottom-left corner", CRect(), 0, 14, BL}, {"bottom side", CRect(), 10, 12, B},
        {"bottom-right corner", CRect(), 19, 14, BR},
        // Sides of one pixel: the interior reaches one pixel from the edge.
        {"thin left side", CRect(1, 1, 1, 1), 0, 7, L}, {"interior next to it", CRect(1, 1, 1, 1), 1, 7, C},
        {"corner over the interior", CRect(1, 1, 1, 1), 2, 2, TL},
    };
    for (const Case& c : cases)
    {
        // A new renderer and canvas for each case, so that a pixel left by an earlier drawing
        // can't satisfy a later check.
        CQVTPControlRenderer renderer;
        ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3),
                                                               c.sides)));
        Canvas canvas(20, 15);
        renderer.Draw(canvas.pdc(), CRect(0, 0, 20, 15));
        EXPECT_EQ(canvas.Color(c.x, c.y), c.expected) << c.name;
    }
    // With neither sides nor interior given, Create fills them in: the sides equal the corners,
    // and the interior is the 9 x 9 image less 3 on each side, (3, 3, 6, 6), in picture
    // coordinates.
    CQVTPControlRenderer derived;
    derived.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3)));
    EXPECT_EQ(derived.GetParams().m_rectSides, CRect(3, 3, 3, 3));
    EXPECT_EQ(derived.GetParams().m_rectInter, CRect(3, 3, 6, 6));
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, StackedStatesMoveDownByTheImageHeight)
{
    // Two states stacked in one column: the second is the first with its interior black.
    HBITMAP hbm = MakeBitmap(9, 18, [](int x, int y) {
        // The conditional applies to the whole && expression. (4, 13) maps to Region(4, 4), which
        // is C, and turns black; (0, 10) maps to Region(0, 1) and stays TL.
        return y >= 9 && Region(x, y - 9) == C ? RGB(0, 0, 0) : Region(x, y % 9);
    });
    CQVTPControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3))));
    // The bitmap is 18 high and the image rectangle 9, so two states fit.
    EXPECT_EQ(renderer.GetStateCount(), 2);
    Canvas canvas(20, 15);
    // State 1 reads its pieces 9 pixels lower. The interior must be black, while the corner looks
    // the same in both states.
    renderer.Draw(canvas.pdc(), CRect(0, 0, 20, 15), 1);
    EXPECT_EQ(canvas.Color(10, 7), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Color(2, 2), TL);
    // Drawn over the same canvas, so state 0 has to cover the black interior left by state 1.
    renderer.Draw(canvas.pdc(), CRect(0, 0, 20, 15), 0);
    EXPECT_EQ(canvas.Color(10, 7), C);
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, MirroredPiecesComeFromTheOppositeSide)
{
    // The outermost column of the top-left corner is black: it shows where each piece's
    // pixels land.
    const COLORREF mark = RGB(0, 0, 0);
    HBITMAP hbm = MakeBitmap(9, 9, [mark](int x, int y) { return x == 0 && y < 3 ? mark : Region(x, y); });
    CQVTPControlRenderer renderer;
    // The left margin is 3 and the right margin 2, so the two sides of the picture are not
    // interchangeable.
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 2, 3))));
    ASSERT_TRUE(renderer.Mirror());
    EXPECT_TRUE(renderer.Mirrored);
    // The pictures are mirrored and each piece is taken from the opposite side: every
    // piece keeps its place with its content turned over (the right-to-left DC turns it
    // back), so the black column moves to the inner edge of the top-left corner.
    Canvas canvas(20, 15);
    renderer.Draw(canvas.pdc(), CRect(0, 0, 20, 15));
    // The 3-pixel corner is turned over within its place: source column 2 lands at x = 0 and shows
    // TL, and the black source column 0 lands at x = 2.
    EXPECT_EQ(canvas.Color(0, 1), TL);
    EXPECT_EQ(canvas.Color(2, 1), mark);
    EXPECT_EQ(canvas.Color(19, 1), TR);
    EXPECT_EQ(canvas.Color(0, 7), L);
    EXPECT_EQ(canvas.Color(19, 14), BR);
    // Mirror works as a toggle. The second call clears the flag and brings the black column back
    // to the outer edge.
    renderer.Mirror();
    EXPECT_FALSE(renderer.Mirrored);
    renderer.Draw(canvas.pdc(), CRect(0, 0, 20, 15));
    EXPECT_EQ(canvas.Color(0, 1), mark);
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, SmoothResizeTurnsPicturesAndRectangles)
{
    // 9 wide, 6 high; the bottom-left pixel red.
    HBITMAP hbm = MakeBitmap(9, 6, [](int x, int y) { return x == 0 && y == 5 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    CQVTPControlRenderer renderer;
    // All four rectangles are given, with margins that differ from edge to edge, so that an edge
    // moved to the wrong place shows up in the comparison.
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 6), CRect(3, 2, 1, 0),
                                                           CRect(4, 1, 2, 0), CRect(3, 2, 8, 6))));
    renderer.SmoothResize(TRUE);
    // Clockwise (l, t, r, b) -> (b, l, t, r), image and interior normalised.
    EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 6, 9));
    // Corners and sides are four margins rather than rectangles, so they are not normalised: (3,
    // 2, 1, 0) becomes (0, 3, 2, 1), whose bottom is less than its top.
    EXPECT_EQ(renderer.GetParams().m_rectCorners, CRect(0, 3, 2, 1));
    EXPECT_EQ(renderer.GetParams().m_rectSides, CRect(0, 4, 1, 2));
    // (3, 2, 8, 6) first becomes (6, 3, 2, 8); swapping left and right to normalise it gives (2,
    // 3, 6, 8).
    EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(2, 3, 6, 8));
    HBITMAP turned = renderer.GetImages().GetImageWell();
    EXPECT_EQ(SizeOf(turned), CSize(6, 9));
    EXPECT_EQ(PixelOf(turned, 0, 0), RGB(255, 0, 0)) << "bottom-left turns to top-left";
    // FALSE turns the other way and undoes the first turn. The image handle is fetched again
    // afterwards rather than reusing the one read before.
    renderer.SmoothResize(FALSE);
    EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 9, 6));
    EXPECT_EQ(renderer.GetParams().m_rectCorners, CRect(3, 2, 1, 0));
    EXPECT_EQ(PixelOf(renderer.GetImages().GetImageWell(), 0, 5), RGB(255, 0, 0));
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, ScaleByDpiScalesImageAndInteriorOnly)
{
    HBITMAP hbm = MakeBitmap(9, 9, Region);
    CQVTPControlRenderer renderer;
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3))));
    // A factor of 1.0 changes nothing and is answered with FALSE, so FALSE here means that no
    // scaling took place.
    EXPECT_FALSE(renderer.ScaleByDPI(1.0));
    EXPECT_FALSE(renderer.Scaled);
    ASSERT_TRUE(renderer.ScaleByDPI(1.5));
    EXPECT_TRUE(renderer.Scaled);
    // round(9 x 1.5) = 14 (13.5 + 0.5); interior left round(4.5) = 5, width round(4.5) = 5.
    EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 14, 14));
    // The right edge is the rounded left plus the rounded width, 5 + 5 = 10. Scaling the edge by
    // itself would give 6 x 1.5 = 9.
    EXPECT_EQ(renderer.GetParams().m_rectInter, CRect(5, 5, 10, 10));
    EXPECT_EQ(renderer.GetParams().m_rectCorners, CRect(3, 3, 3, 3));
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, CopyToAndCleanUp)
{
    HBITMAP hbm = MakeBitmap(9, 9, Region);
    CQVTPControlRenderer renderer, copy;
    ASSERT_TRUE(renderer.Create(CQVTPControlRendererParams(hbm, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(3, 3, 3, 3))));
    // Copying a renderer into itself is refused.
    EXPECT_FALSE(renderer.CopyTo(renderer));
    ASSERT_TRUE(renderer.CopyTo(copy));
    EXPECT_EQ(copy.GetParams().m_rectCorners, CRect(3, 3, 3, 3));
    // The source is cleaned up before the copy is drawn, so the copy can't be relying on the
    // source's picture.
    renderer.CleanUp();
    EXPECT_EQ(renderer.GetImages().GetImageWell(), (HBITMAP)NULL);
    Canvas canvas(20, 15);
    copy.Draw(canvas.pdc(), CRect(0, 0, 20, 15));
    EXPECT_EQ(canvas.Color(19, 14), BR) << "the copy owns its pictures";
    CQVTPShadowRenderer shadow;
    EXPECT_FALSE(shadow.CopyTo(copy)) << "a shadow copies only into a shadow";
    EXPECT_FALSE(copy.CopyTo(copy));
    DeleteObject(hbm);
}

TEST_F(ControlRenderer, EmptyParametersGiveAnEmptyRenderer)
{
    CQVTPControlRenderer renderer;
    // Create succeeds without any bitmap, so a TRUE result alone doesn't mean that there is a
    // picture to draw.
    EXPECT_TRUE(renderer.Create(CQVTPControlRendererParams()));
    EXPECT_EQ(renderer.GetImages().GetImageWell(), (HBITMAP)NULL);
}

TEST_F(ControlRenderer, ParameterDefaultsAndReset)
{
    // No transparent colour (0xFF000000), no mapping of greys to the 3-D colours.
    CQVTPControlRendererParams params;
    EXPECT_EQ(params.m_clrTransparent, (COLORREF)0xFF000000);
    EXPECT_FALSE(params.m_bMapTo3DColors);
    EXPECT_TRUE(params.m_bPreMultiplyCheck);
    EXPECT_EQ(params.m_uiBmpResID, 0u);

    CQVTPControlRendererParams named(_T("IDB_X"), CRect(0, 0, 9, 9), CRect(1, 1, 1, 1));
    EXPECT_EQ(named.m_clrTransparent, (COLORREF)0xFF000000);
    EXPECT_FALSE(named.m_bMapTo3DColors);
    // These members are moved off their defaults first; otherwise the checks after Reset would
    // pass even if it did nothing.
    named.m_clrTransparent = RGB(255, 0, 255);
    named.m_bMapTo3DColors = TRUE;
    named.m_bPreMultiplyCheck = FALSE;
    named.SetRecolorColors(RGB(1, 2, 3), RGB(4, 5, 6));
    named.Reset();
    EXPECT_TRUE(named.m_strBmpResID.IsEmpty());
    EXPECT_EQ(named.m_uiBmpResID, 0u);
    EXPECT_TRUE(named.m_rectImage.IsRectNull());
    EXPECT_TRUE(named.m_rectCorners.IsRectNull());
    EXPECT_EQ(named.m_clrTransparent, (COLORREF)0xFF000000);
    EXPECT_FALSE(named.m_bMapTo3DColors);
    EXPECT_TRUE(named.m_bPreMultiplyCheck);
    // An RGB value has a zero high byte, so -1 can't be confused with a real colour.
    EXPECT_EQ(named.m_clrBase, (COLORREF)-1);
    EXPECT_EQ(named.m_clrTarget, (COLORREF)-1);
}

TEST_F(ControlRenderer, ShadowPictureReuseAndDepthOne)
{
    CQVTPShadowRenderer shadow;
    // Depth 0 and a zero fourth argument are each refused. The zero third argument isn't the
    // reason, as ShadowSidesFollowTheLayout creates a shadow with it.
    EXPECT_FALSE(shadow.CreateShadow(0, RGB(0, 0, 0), 0, 100, FALSE));
    EXPECT_FALSE(shadow.CreateShadow(3, RGB(0, 0, 0), 0, 0, FALSE));
    ASSERT_TRUE(shadow.CreateShadow(1, RGB(0, 0, 0), 50, 100, FALSE));
    // Depth 1: margins of 2, a 5 x 5 picture whose interior is its centre pixel.
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 5, 5));
    EXPECT_EQ(shadow.GetParams().m_rectCorners, CRect(2, 2, 2, 2));
    EXPECT_EQ(shadow.GetParams().m_rectInter, CRect(2, 2, 3, 3));
    // The handle is kept to tell reuse from rebuilding: a call with the same values must leave
    // this very bitmap in place.
    const HBITMAP first = shadow.GetImages().GetImageWell();
    EXPECT_TRUE(shadow.CreateShadow(1, RGB(0, 0, 0), 50, 100, FALSE));
    EXPECT_EQ(shadow.GetImages().GetImageWell(), first) << "same values: the picture is kept";
    ASSERT_TRUE(shadow.CreateShadow(4, RGB(0, 0, 0), 50, 100, FALSE));
    // Depth 4 gives 2 x 4 + 1 = 9 pixels. The same sum would give 3 at depth 1, where the picture
    // is 5 wide.
    EXPECT_EQ(shadow.GetParams().m_rectImage, CRect(0, 0, 9, 9));
    CQVTPShadowRenderer copy;
    ASSERT_TRUE(shadow.CopyTo(copy));
    EXPECT_EQ(copy.GetDepth(), 4);
    CQVTPControlRenderer plain;
    EXPECT_FALSE(shadow.CopyTo(plain)) << "a shadow copies only into a shadow";
}

TEST_F(ControlRenderer, ShadowSidesFollowTheLayout)
{
    const DWORD white = 0xFFFFFFFF;
    for (BOOL rtl : {FALSE, TRUE})
    {
        // The layout direction is a static setting shared by the renderers, so it is set before
        // the shadow is created and drawn.
        CQVTPToolBarImages::SetRightToLeft(rtl);
        CQVTPShadowRenderer shadow;
        ASSERT_TRUE(shadow.CreateShadow(4, RGB(0, 0, 0), 0, 100, FALSE));
        Canvas canvas(60, 40, white);
        shadow.DrawShadow(canvas.pdc(), CRect(0, 0, 60, 40));
        // Middle of the left and right edges: only the shadow side is darkened.
        const bool leftDark = canvas.At(1, 20) != white;
        const bool rightDark = canvas.At(58, 20) != white;
        EXPECT_EQ(leftDark, rtl == TRUE) << "rtl " << rtl;
        EXPECT_EQ(rightDark, rtl == FALSE) << "rtl " << rtl;
        EXPECT_NE(canvas.At(30, 38), white) << "the bottom strip in both layouts";
        EXPECT_EQ(canvas.At(30, 2), white) << "no top strip";
    }
    // Put back to left-to-right, since the static setting outlives this test.
    CQVTPToolBarImages::SetRightToLeft(FALSE);
}
