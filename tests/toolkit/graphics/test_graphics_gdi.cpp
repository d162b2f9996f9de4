// The GDI back end drawing into 32-bit DIB sections: exact pixels where the back end
// fixes them (truncation, pen widths, cross marks, tiling, clips), native handles and
// their release, off-screen managers and text.
#include "QVTPDrawManager.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPToolBarImages.h"

#include "canvas.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <memory>
#include <vector>

namespace {

const DWORD kBack = 0xFF808080;
const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);

// A GDI manager bound to a canvas with its frame open.
struct Frame
{
    explicit Frame(int w = 40, int h = 40) : canvas(w, h, kBack), gdi(canvas.pdc(), FALSE) {}
    Canvas canvas;
    CQVTPGraphicsManagerGDI gdi;
};

int CountColor(Canvas& c, COLORREF clr, const CRect& rect)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += c.Color(x, y) == clr;
    return n;
}

int CountChanged(Canvas& c, const CRect& rect)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += c.At(x, y) != kBack;
    return n;
}

// A 32-bit opaque bitmap: red at its top-left pixel, blue elsewhere.
HBITMAP MarkedBitmap(int w, int h)
{
    LPVOID pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(w, h), &pBits);
    DWORD* px = (DWORD*)pBits;
    for (int i = 0; i < w * h; i++)
        px[i] = 0xFF0000FF;
    px[(h - 1) * w] = 0xFFFF0000; // bottom-up: the last row is the top
    return hbm;
}

} // namespace

TEST(GraphicsGDI, FrameProtocol)
{
    Frame f;
    EXPECT_TRUE(f.gdi.IsFrameOpen());
    EXPECT_FALSE(f.gdi.IsDoubleBuffered()); // a memory DC has no window
    EXPECT_FALSE(f.gdi.BeginDraw());        // already open
    EXPECT_TRUE(f.gdi.EndDraw());
    EXPECT_FALSE(f.gdi.IsFrameOpen());
    f.gdi.FillRectangle(CQVTPRect(0, 0, 10, 10), CQVTPBrush(kRed)); // outside a frame: nothing
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 0, 40, 40)), 0);
    EXPECT_TRUE(f.gdi.BeginDraw());

    CQVTPGraphicsManagerGDI unbound;
    EXPECT_FALSE(unbound.BeginDraw());
    EXPECT_TRUE(unbound.IsValid());
    EXPECT_EQ(unbound.GetType(), 1);
    EXPECT_EQ(unbound.GetCapabilities(), 0);
    EXPECT_FALSE(unbound.IsDrawGradientWithAlpha());
}

TEST(GraphicsGDI, FillsTruncateCoordinates)
{
    Frame f;
    f.gdi.FillRectangle(CQVTPRect(2.7, 3.2, 10.9, 8.5), CQVTPBrush(kRed));
    EXPECT_EQ(CountColor(f.canvas, RGB(255, 0, 0), CRect(0, 0, 40, 40)), 8 * 5); // x 2..9, y 3..7
    EXPECT_EQ(f.canvas.Color(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(f.canvas.Color(9, 7), RGB(255, 0, 0));
    EXPECT_EQ(f.canvas.At(10, 7), kBack);
    EXPECT_EQ(f.canvas.At(9, 8), kBack);

    // An empty brush draws nothing.
    f.gdi.FillRectangle(CQVTPRect(20, 20, 30, 30), CQVTPBrush());
    EXPECT_EQ(CountChanged(f.canvas, CRect(20, 20, 30, 30)), 0);
}

TEST(GraphicsGDI, PenWidthsAndStyles)
{
    Frame f;
    // The plain axis line of width 1 is a GDI pen even with antialiasing on.
    CQVTPBrush red(kRed);
    f.gdi.DrawLine(CQVTPPoint(2, 5), CQVTPPoint(20, 5), red, 1.0);
    EXPECT_EQ(CountColor(f.canvas, RGB(255, 0, 0), CRect(0, 0, 40, 40)), 18); // LineTo leaves the end out
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 4, 40, 5)), 0);
    EXPECT_EQ(red.GetPenWidth(), 1);

    const struct
    {
        double width;
        int penWidth; // 0: no pen (the smooth-line routine)
    } widths[] = {{1.5, 0}, {1.6, 2}, {2.5, 3}, {2.4, 2}};
    for (const auto& w : widths)
    {
        CQVTPBrush brush(kBlue);
        f.gdi.DrawLine(CQVTPPoint(0, 0), CQVTPPoint(30, 20), brush, w.width);
        EXPECT_EQ(brush.GetPenWidth(), w.penWidth) << w.width;
        EXPECT_EQ(brush.GetNative() != NULL, w.penWidth != 0) << w.width;
    }

    // Dashes: cosmetic pens for width 1, geometric for wider, custom dashes solid.
    CQVTPStrokeStyle dash(0, 0, 0, 0, 10.0f, 1, 0.0f), custom(0, 0, 0, 0, 10.0f, 5, 0.0f);
    CQVTPBrush a(kRed), b(kRed), c(kRed);
    HPEN thin = f.gdi.PrepareBrushPen(a, &dash, 1.0);
    HPEN wide = f.gdi.PrepareBrushPen(b, &dash, 3.0);
    f.gdi.PrepareBrushPen(c, &custom, 3.0);
    EXPECT_EQ(GetObjectType(thin), (DWORD)OBJ_PEN);
    EXPECT_EQ(GetObjectType(wide), (DWORD)OBJ_EXTPEN);
    EXPECT_EQ(a.GetPenStyle(), PS_DASH);
    EXPECT_EQ(c.GetPenStyle(), PS_SOLID);
    EXPECT_EQ(CQVTPGraphicsManagerGDI::StrokeStyleToPenStyle(NULL), PS_SOLID);

    // The pen is cached by rounded width and style.
    EXPECT_EQ(f.gdi.PrepareBrushPen(a, &dash, 1.2), thin);
    EXPECT_NE(f.gdi.PrepareBrushPen(a, NULL, 1.2), (HPEN)NULL);
    EXPECT_EQ(GetObjectType(thin), 0u); // the replaced pen was deleted
}

TEST(GraphicsGDI, PenAndFillBrushStayApart)
{
    // A width rounding to 0 used to meet the solid brush of an earlier fill as its pen.
    Frame f;
    CQVTPBrush brush(kRed);
    f.gdi.FillRectangle(CQVTPRect(0, 0, 10, 10), brush);
    f.gdi.DrawLine(CQVTPPoint(0, 20), CQVTPPoint(30, 20), brush, 0.4);
    EXPECT_EQ(GetObjectType((HGDIOBJ)brush.GetNative()), (DWORD)OBJ_PEN);
    EXPECT_EQ(GetObjectType((HGDIOBJ)brush.GetAux1()), (DWORD)OBJ_BRUSH);
    EXPECT_EQ(f.canvas.Color(15, 20), RGB(255, 0, 0));
    f.gdi.FillRectangle(CQVTPRect(20, 0, 30, 10), brush);
    EXPECT_EQ(CountColor(f.canvas, RGB(255, 0, 0), CRect(20, 0, 30, 10)), 100);
}

TEST(GraphicsGDI, CrossMarks)
{
    Frame f;
    CQVTPPointsArray points;
    points.Add(CQVTPPoint(10, 10));
    CQVTPBrush brush(kRed);
    f.gdi.DrawCrossMarks(points, brush, 2);
    EXPECT_EQ(brush.GetPenWidth(), 1);
    for (int x = 8; x <= 11; x++)
        EXPECT_EQ(f.canvas.Color(x, 10), RGB(255, 0, 0)) << x;
    for (int y = 8; y <= 11; y++)
        EXPECT_EQ(f.canvas.Color(10, y), RGB(255, 0, 0)) << y;
    EXPECT_EQ(f.canvas.At(12, 10), kBack);
    EXPECT_EQ(f.canvas.At(9, 9), kBack);
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 0, 40, 40)), 7);

    f.gdi.DrawCrossMarks(points, brush, 10);
    EXPECT_EQ(brush.GetPenWidth(), 2);
}

TEST(GraphicsGDI, TextureTiles)
{
    Frame f;
    HBITMAP hbm = MarkedBitmap(10, 10);
    CQVTPImage image;
    image.SetBitmap(hbm);
    CQVTPBrush brush;
    brush.SetTextureImage(image, CQVTPColor());
    f.gdi.FillRectangle(CQVTPRect(0, 0, 25, 25), brush);
    for (int ty = 0; ty < 3; ty++)
        for (int tx = 0; tx < 3; tx++)
            EXPECT_EQ(f.canvas.Color(tx * 10, ty * 10), RGB(255, 0, 0)) << tx << "," << ty;
    EXPECT_EQ(f.canvas.Color(24, 24), RGB(0, 0, 255)); // the partial tile's (4, 4)
    EXPECT_EQ(f.canvas.Color(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(f.canvas.At(25, 24), kBack);
    EXPECT_EQ(f.canvas.At(24, 25), kBack);
    brush.Destroy(TRUE);
    DeleteObject(hbm);
}

TEST(GraphicsGDI, LinearGradientsAndSolidFallBack)
{
    Frame f(20, 64);
    // Type 1: colour 2 at the top, colour 1 at the bottom.
    f.gdi.FillRectangle(CQVTPRect(0, 0, 20, 64), CQVTPBrush(kRed, kBlue, 1));
    EXPECT_EQ(f.canvas.Color(5, 63), RGB(255, 0, 0));
    EXPECT_GT(GetBValue(f.canvas.Color(5, 0)), 240);
    EXPECT_LT(GetRValue(f.canvas.Color(5, 0)), 15);

    // Type 10 without the alpha flag: colour 2 at the left.
    Frame h(64, 4);
    h.gdi.FillRectangle(CQVTPRect(0, 0, 64, 4), CQVTPBrush(kRed, kBlue, 10));
    EXPECT_EQ(h.canvas.Color(0, 0), RGB(0, 0, 255));
    EXPECT_GT(GetRValue(h.canvas.Color(63, 0)), 240);

    // Type 8 without the alpha flag: two halves that meet in colour 2 at the middle, with
    // colour 1 at the top and at the bottom edge.
    Frame split(4, 64);
    split.gdi.FillRectangle(CQVTPRect(0, 0, 4, 64), CQVTPBrush(kRed, kBlue, 8));
    for (int y : {0, 63})
    {
        EXPECT_GT(GetRValue(split.canvas.Color(1, y)), 240) << y;
        EXPECT_LT(GetBValue(split.canvas.Color(1, y)), 15) << y;
    }
    for (int y : {31, 32})
    {
        EXPECT_GT(GetBValue(split.canvas.Color(1, y)), 240) << y;
        EXPECT_LT(GetRValue(split.canvas.Color(1, y)), 15) << y;
    }

    // Equal colours with a gradient type: one solid colour.
    Frame s(16, 16);
    s.gdi.FillRectangle(CQVTPRect(0, 0, 16, 16), CQVTPBrush(kRed, kRed, 3));
    EXPECT_EQ(CountColor(s.canvas, RGB(255, 0, 0), CRect(0, 0, 16, 16)), 256);
}

TEST(GraphicsGDI, RadialGradientImageWithAlphaFlag)
{
    Frame f(51, 51);
    f.gdi.SetDrawGradientWithAlpha(TRUE);
    CQVTPBrush brush(kRed, kBlue, 8); // colour 2 at the centre, colour 1 at the rim
    f.gdi.FillRectangle(CQVTPRect(0, 0, 51, 51), brush);
    const COLORREF centre = f.canvas.Color(25, 25), corner = f.canvas.Color(0, 0);
    EXPECT_GT(GetBValue(centre), 240);
    EXPECT_LT(GetRValue(centre), 15);
    EXPECT_GT(GetRValue(corner), GetRValue(centre) + 100);
    EXPECT_TRUE(brush.HasImageStrip());
    EXPECT_EQ(brush.GetImageStrip().GetImageSize(), CSize(255, 255));
}

// A dashboard's lamps paint with copies of one gradient brush: they share one 255 x 255
// picture (a quarter of a megabyte) instead of holding one each, which a few thousand lamps
// on the 32-bit station PC could not hold. A brush of other colours still gets its own.
TEST(GraphicsGDI, LampsOfOneGradientShareOnePicture)
{
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS pmc = {};
        pmc.cb = sizeof(pmc);
        ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
        return (LONGLONG)pmc.PagefileUsage;
    };
    Frame f(12, 12);
    f.gdi.SetDrawGradientWithAlpha(TRUE);
    const CQVTPBrush lamp(kRed, kBlue, 8); // colour 2 at the centre
    std::vector<std::unique_ptr<CQVTPBrush>> lamps;
    const LONGLONG cbBefore = privateBytes();
    for (int i = 0; i < 300; i++)
    {
        lamps.emplace_back(new CQVTPBrush(lamp));
        f.gdi.FillRectangle(CQVTPRect(0, 0, 12, 12), *lamps.back());
    }
    const LONGLONG cbGrown = privateBytes() - cbBefore;
    // One picture each would be 300 x 255 x 255 x 4 bytes, 78 MB.
    EXPECT_LT(cbGrown, 8ll << 20) << cbGrown;
    EXPECT_GT(GetBValue(f.canvas.Color(6, 6)), 200);

    const CQVTPBrush other(kRed, CQVTPColor(0, 1, 0, 1), 8);
    f.gdi.FillRectangle(CQVTPRect(0, 0, 12, 12), other);
    const COLORREF centre = f.canvas.Color(6, 6);
    EXPECT_GT(GetGValue(centre), 200);
    EXPECT_LT(GetBValue(centre), 50);
}

TEST(GraphicsGDI, GradientPicturesReleaseEveryHandle)
{
    // Each brush first gets a pen and a fill brush, then its gradient picture: nothing
    // made before the picture may be lost.
    std::vector<HGDIOBJ> handles;
    std::vector<std::unique_ptr<CQVTPBrush>> brushes; // outlive the manager: it releases them
    {
        Frame f(20, 20);
        f.gdi.SetDrawGradientWithAlpha(TRUE);
        for (int i = 0; i < 100; i++)
        {
            brushes.emplace_back(new CQVTPBrush(CQVTPColor(i / 100.0, 0, 1, 1), kRed, 1 + i % 15));
            CQVTPBrush& brush = *brushes.back();
            f.gdi.DrawLine(CQVTPPoint(0, 1), CQVTPPoint(10, 1), brush, 3.0);
            f.gdi.CreateBrush(brush);
            f.gdi.FillRectangle(CQVTPRect(0, 0, 20, 20), brush);
            handles.push_back((HGDIOBJ)brush.GetNative());
            handles.push_back((HGDIOBJ)brush.GetAux1());
        }
        for (HGDIOBJ h : handles)
            ASSERT_NE(GetObjectType(h), 0u);
        EXPECT_EQ(f.gdi.GetResourceCount(), 100);
    }
    for (HGDIOBJ h : handles)
        EXPECT_EQ(GetObjectType(h), 0u);
    for (const auto& brush : brushes)
        EXPECT_TRUE(brush->IsNull() && brush->GetManager() == NULL);
}

TEST(GraphicsGDI, GeometricClips)
{
    Frame f(40, 40);
    f.gdi.ClipToEllipse(CQVTPEllipse(CQVTPPoint(20, 20), 10, 10));
    f.gdi.FillRectangle(CQVTPRect(0, 0, 40, 40), CQVTPBrush(kRed));
    EXPECT_EQ(f.canvas.Color(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(f.canvas.At(11, 11), kBack);
    EXPECT_EQ(f.canvas.At(0, 0), kBack);
    f.gdi.ClipToRect(CQVTPRect(0, 0, 20, 40), CQVTPGraphicsManager::COMBINE_DIFF);
    f.gdi.FillRectangle(CQVTPRect(0, 0, 40, 40), CQVTPBrush(kBlue));
    EXPECT_EQ(f.canvas.Color(15, 20), RGB(255, 0, 0)); // cut away
    EXPECT_EQ(f.canvas.Color(25, 20), RGB(0, 0, 255));
    f.gdi.ResetClip();
    f.gdi.FillRectangle(CQVTPRect(0, 0, 5, 5), CQVTPBrush(kBlue));
    EXPECT_EQ(f.canvas.Color(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(f.gdi.GetResourceCount(), 0); // temporary brushes and clip geometries leave nothing listed
}

TEST(GraphicsGDI, GeometryRegionsAndCombine)
{
    Frame f;
    CQVTPRectangleGeometry a(CQVTPRect(0, 0, 10, 10)), b(CQVTPRect(20, 20, 30, 30));
    CQVTPComplexGeometry result;
    f.gdi.CombineGeometry(result, a, b, CQVTPGraphicsManager::COMBINE_AND);
    EXPECT_TRUE(result.IsNull()); // disjoint: no region
    f.gdi.CombineGeometry(result, a, b, CQVTPGraphicsManager::COMBINE_OR);
    EXPECT_FALSE(result.IsNull());
    CQVTPRect box;
    EXPECT_EQ(f.gdi.GetGeometryBoundingRect(result, box), COMPLEXREGION);
    EXPECT_EQ(box, CQVTPRect(0, 0, 30, 30));

    // A triangle path filled: inside painted, the cut corner not.
    CQVTPComplexGeometry triangle(CQVTPPoint(0, 0));
    triangle.AddLine(CQVTPPoint(30, 0));
    triangle.AddLine(CQVTPPoint(0, 30));
    f.gdi.FillGeometry(triangle, CQVTPBrush(kRed));
    EXPECT_EQ(f.canvas.Color(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(f.canvas.At(25, 25), kBack);

    // An open polygon is not filled; an arc of zero radius gives no region.
    CQVTPPointsArray pts;
    pts.Add(CQVTPPoint(30, 30));
    pts.Add(CQVTPPoint(39, 30));
    pts.Add(CQVTPPoint(39, 39));
    CQVTPPolygonGeometry open(pts, FALSE);
    f.gdi.FillGeometry(open, CQVTPBrush(kBlue));
    EXPECT_EQ(f.canvas.At(38, 31), kBack);
    CQVTPComplexGeometry flat(CQVTPPoint(0, 0));
    flat.AddArc(CQVTPPoint(10, 10), 0, 0);
    EXPECT_EQ(f.gdi.CreateGeometry(flat), (LPVOID)NULL);
}

TEST(GraphicsGDI, OutlinesThatDrawNothing)
{
    Frame f;
    CQVTPBrush brush(kRed);
    f.gdi.DrawArc(CQVTPEllipse(CQVTPPoint(20, 20), 0, 10), 0, 90, TRUE, brush, 3.0);
    f.gdi.DrawArcByPoints(CQVTPPoint(5, 5), CQVTPPoint(5, 5), CQVTPSize(5, 5), TRUE, FALSE, brush, 3.0);
    f.gdi.DrawEllipse(CQVTPEllipse(CQVTPPoint(20, 20), 1, 1), brush, 1.0); // antialiased, under 3 pixels
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 0, 40, 40)), 0);

    f.gdi.DrawArc(CQVTPEllipse(CQVTPPoint(20, 20), 10, 10), 0, 180, FALSE, brush, 2.0);
    EXPECT_GT(CountColor(f.canvas, RGB(255, 0, 0), CRect(0, 0, 40, 20)), 20); // the upper half
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 23, 40, 40)), 0);
}

TEST(GraphicsGDI, OffscreenManagerStartsFromTheOwnersPixels)
{
    Frame f(40, 20);
    f.gdi.FillRectangle(CQVTPRect(0, 0, 20, 20), CQVTPBrush(kRed));
    CQVTPImage image;
    std::unique_ptr<CQVTPGraphicsManager> off(f.gdi.CreateManagerForImage(CQVTPRect(5, 5, 15, 15), &image));
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->IsSameManagerFamily(&f.gdi));
    EXPECT_EQ(off->GetOwner(), &f.gdi);
    off->FillRectangle(CQVTPRect(0, 0, 5, 10), CQVTPBrush(kBlue));
    off->EndDraw();
    off.reset();

    f.gdi.DrawImage(image, CQVTPPoint(25, 0));
    EXPECT_EQ(f.canvas.Color(25, 0), RGB(0, 0, 255));
    EXPECT_EQ(f.canvas.Color(29, 9), RGB(0, 0, 255));
    EXPECT_EQ(f.canvas.Color(30, 0), RGB(255, 0, 0)); // the owner's pixels under the image
    EXPECT_EQ(f.canvas.Color(34, 9), RGB(255, 0, 0));
    EXPECT_EQ(f.canvas.At(35, 0), kBack);
    EXPECT_EQ(f.gdi.GetImageSize(image), CQVTPSize(10, 10));

    // Part of the image into another image; a part outside fails and leaves no picture.
    CQVTPImage part, outside;
    EXPECT_TRUE(f.gdi.CopyImage(image, part, CQVTPRect(5, 0, 10, 10)));
    EXPECT_EQ(f.gdi.GetImageSize(part), CQVTPSize(5, 10));
    EXPECT_FALSE(f.gdi.CopyImage(image, outside, CQVTPRect(20, 20, 30, 30)));
    EXPECT_TRUE(outside.IsNull());

    CQVTPGraphicsManagerGDI other;
    EXPECT_FALSE(other.IsSameManagerFamily(&f.gdi));
    EXPECT_TRUE(other.IsSameManagerFamily(NULL));
    EXPECT_EQ(f.gdi.CreateManagerForImage(CQVTPRect(5, 5, 5, 15), &image), (CQVTPGraphicsManager*)NULL);
}

TEST(GraphicsGDI, TextLabel)
{
    Frame f(120, 40);
    CQVTPTextFormat format(_T("Arial"), 16.0f);
    f.gdi.DrawText(_T("Label"), CQVTPRect(4, 4, 116, 36), format, CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
    EXPECT_GT(CountColor(f.canvas, RGB(0, 0, 0), CRect(4, 4, 116, 36)), 20);
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 0, 120, 4)), 0);

    const CQVTPSize size = f.gdi.GetTextSize(_T("Label"), format);
    EXPECT_GT(size.cx, 20);
    EXPECT_GT(size.cy, 10);
    CQVTPTextFormat turned(_T("Arial"), 16.0f);
    turned.SetDrawingAngle(90);
    const CQVTPSize upright = f.gdi.GetTextSize(_T("Label"), turned);
    EXPECT_NEAR(upright.cx, size.cy, 1.0);
    EXPECT_NEAR(upright.cy, size.cx, 1.0);

    CQVTPTextFormat wrapped(_T("Arial"), 16.0f);
    wrapped.m_bWordWrap = TRUE;
    EXPECT_EQ(f.gdi.GetTextSize(_T("Label"), wrapped, 0.0), CQVTPSize());

    const struct
    {
        int horz, vert;
        BOOL wrap;
        LPCTSTR text;
        UINT flags;
    } flagCases[] = {
        {0, 0, FALSE, _T("a"), DT_LEFT | DT_NOCLIP},
        {1, 2, FALSE, _T("a"), DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP},
        {2, 2, FALSE, _T("a\nb"), DT_CENTER | DT_WORDBREAK | DT_NOCLIP},
        {2, 1, TRUE, _T("a"), DT_CENTER | DT_WORDBREAK | DT_NOCLIP},
    };
    for (const auto& c : flagCases)
    {
        CQVTPTextFormat tf;
        tf.m_nTextAlignment = c.horz;
        tf.m_nTextVertAlignment = c.vert;
        tf.m_bWordWrap = c.wrap;
        EXPECT_EQ(CQVTPGraphicsManagerGDI::GetDrawTextFlags(tf, c.text), c.flags) << c.horz << c.vert;
    }
}

TEST(GraphicsGDI, DestroyAllResourcesEmptiesTheList)
{
    Frame f;
    CQVTPBrush brush(kRed);
    CQVTPTextFormat format(_T("Arial"), 12.0f);
    CQVTPRectangleGeometry geometry(CQVTPRect(0, 0, 5, 5));
    f.gdi.CreateBrush(brush);
    f.gdi.CreateTextFormat(format);
    f.gdi.CreateGeometry(geometry);
    EXPECT_EQ(f.gdi.GetResourceCount(), 3);
    HGDIOBJ hFont = (HGDIOBJ)format.GetNative();
    f.gdi.DestroyAllResources();
    EXPECT_EQ(f.gdi.GetResourceCount(), 0);
    EXPECT_TRUE(brush.IsNull());
    EXPECT_TRUE(format.IsNull());
    EXPECT_TRUE(geometry.GetNative() == NULL);
    EXPECT_EQ(GetObjectType(hFont), 0u);

    // Detaching a resource that is not listed changes nothing.
    f.gdi.CreateBrush(brush);
    CQVTPBrush stranger(kBlue);
    f.gdi.DetachResource(&stranger);
    EXPECT_EQ(f.gdi.GetResourceCount(), 1);
}

TEST(GraphicsGDI, ResourceOfAnotherManagerIsRemadeByThisFamily)
{
    Frame a, b;
    CQVTPBrush brush(kRed);
    a.gdi.CreateBrush(brush);
    HGDIOBJ first = (HGDIOBJ)brush.GetAux1();
    b.gdi.FillRectangle(CQVTPRect(0, 0, 4, 4), brush);
    EXPECT_EQ(brush.GetManager(), &b.gdi);
    EXPECT_EQ(a.gdi.GetResourceCount(), 0);
    EXPECT_EQ(GetObjectType(first), 0u); // released, not leaked
    EXPECT_EQ(b.canvas.Color(1, 1), RGB(255, 0, 0));
}

TEST(GraphicsGDI, ThinPolygonEdgesAreSmoothEvenOnTheAxes)
{
    Frame f;
    CQVTPBrush line(kRed), edges(kRed);
    f.gdi.DrawLine(CQVTPPoint(2, 10.5), CQVTPPoint(30, 10.5), line, 1.0);
    EXPECT_NE(line.GetNative(), (LPVOID)NULL); // a pen: the plain axis line
    EXPECT_EQ(CountChanged(f.canvas, CRect(0, 11, 40, 12)), 0);

    CQVTPPointsArray points;
    points.Add(CQVTPPoint(2, 20.5));
    points.Add(CQVTPPoint(30, 20.5));
    points.Add(CQVTPPoint(30, 35));
    CQVTPPolygonGeometry polygon(points, FALSE);
    f.gdi.DrawGeometry(polygon, edges, 1.0);
    EXPECT_EQ(edges.GetNative(), (LPVOID)NULL); // no pen: the smooth-line routine
    EXPECT_GT(CountChanged(f.canvas, CRect(2, 20, 30, 22)), 28);

    // Wider edges go through a pen.
    f.gdi.DrawGeometry(polygon, edges, 2.0);
    EXPECT_EQ(edges.GetPenWidth(), 2);
}

TEST(GraphicsGDI, ThreeStopGradientLightensAWhiteMiddle)
{
    // Type 17 with white as colour 2: red in the middle lightened by 0.5 (lightness 0.75).
    Frame f(64, 4);
    f.gdi.FillRectangle(CQVTPRect(0, 0, 64, 4), CQVTPBrush(kRed, CQVTPColor(1, 1, 1, 1), 17));
    const COLORREF middle = f.canvas.Color(32, 1), edge = f.canvas.Color(0, 1);
    EXPECT_EQ(GetRValue(middle), 255);
    EXPECT_NEAR(GetGValue(middle), 128, 12);
    EXPECT_NEAR(GetBValue(middle), 128, 12);
    EXPECT_EQ(GetRValue(edge), 255); // the first band, next to pure red
    EXPECT_LE(GetGValue(edge), 8);
}

TEST(GraphicsGDI, FlattenedBezierPoints)
{
    // Evenly spaced control points on a line: one point per unit of the control polygon.
    CArray<POINT, const POINT&> points;
    CQVTPGraphicsManagerGDI::FlattenBezier(CQVTPPoint(0, 0), CQVTPBezierSegment(CQVTPPoint(3, 0), CQVTPPoint(6, 0), CQVTPPoint(9, 0)), points);
    ASSERT_EQ(points.GetSize(), 10);
    for (int i = 0; i < 10; i++)
    {
        EXPECT_EQ(points[i].x, i);
        EXPECT_EQ(points[i].y, 0);
    }
    // A curve shorter than a pixel: its two ends only.
    CArray<POINT, const POINT&> tiny;
    CQVTPGraphicsManagerGDI::FlattenBezier(CQVTPPoint(0, 0), CQVTPBezierSegment(CQVTPPoint(0.2, 0), CQVTPPoint(0.4, 0), CQVTPPoint(0.6, 0)), tiny);
    ASSERT_EQ(tiny.GetSize(), 2);
    EXPECT_EQ(tiny[1].x, 1);
}

TEST(GraphicsGDI, ImageEffectsSizeAndOpacity)
{
    Frame f(40, 20);
    f.canvas.Fill(0xFF000000);
    HBITMAP hbm = MarkedBitmap(10, 10);

    CQVTPImage big;
    big.SetBitmap(hbm);
    big.Resize(CQVTPSize(20, 16));
    EXPECT_EQ(f.gdi.GetImageSize(big), CQVTPSize(20, 16));

    // Half opacity over black: half the blue.
    CQVTPImage plain;
    plain.SetBitmap(hbm);
    f.gdi.DrawImage(plain, CQVTPPoint(0, 0), CQVTPSize(), 0.5);
    EXPECT_NEAR(GetBValue(f.canvas.Color(5, 5)), 127, 2);
    EXPECT_EQ(GetRValue(f.canvas.Color(5, 5)), 0);

    // Darkened by half when the native picture is made.
    CQVTPImage dark;
    dark.SetBitmap(hbm);
    dark.MakeDarker(0.5);
    f.gdi.DrawImage(dark, CQVTPPoint(20, 0));
    EXPECT_NEAR(GetBValue(f.canvas.Color(25, 5)), 128, 2);
    EXPECT_NEAR(GetRValue(f.canvas.Color(20, 0)), 128, 2);
    // The caller's bitmap is not changed.
    BITMAP bm;
    GetObject(hbm, sizeof(bm), &bm);
    EXPECT_EQ(((DWORD*)bm.bmBits)[0], 0xFF0000FFu);

    big.Destroy(TRUE);
    plain.Destroy(TRUE);
    dark.Destroy(TRUE);
    DeleteObject(hbm);
}
