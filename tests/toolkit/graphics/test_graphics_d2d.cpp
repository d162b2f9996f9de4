// The Direct2D back end and the GDI back end on the same drawing cases, into 32-bit DIB
// sections: coverage and colour (with a tolerance on Direct2D, whose edges are
// antialiased); the start-up and its failure; native handles and their release; text;
// clips. Direct2D is slow under Wine: the canvases stay small.
// Struct-returning COM methods through an out pointer, as the back end reads them.
#ifndef WIDL_EXPLICIT_AGGREGATE_RETURNS
#define WIDL_EXPLICIT_AGGREGATE_RETURNS
#endif
#include <d2d1.h>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"

#include "canvas.h"

#include <gtest/gtest.h>

#include <afxprint.h>
#include <dwrite.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const CQVTPColor kWhite(1, 1, 1, 1);
const CQVTPColor kRed(1, 0, 0, 1);
const CQVTPColor kBlue(0, 0, 1, 1);
const CQVTPColor kGreen(0, 1, 0, 1);
const CQVTPColor kBlack(0, 0, 0, 1);
const int kW = 60, kH = 40;

BOOL IsWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != NULL;
}

BOOL Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

using Draw = std::function<void(CQVTPGraphicsManager&)>;

// Paints one frame on the given back end over a white canvas. Direct2D does not carry
// the DC's pixels into its frame, so each frame starts with a fill.
void Paint(int kind, Canvas& canvas, const Draw& draw)
{
    if (kind == CQVTPGraphicsManager::KIND_GDI)
    {
        CQVTPGraphicsManagerGDI m(canvas.pdc(), FALSE);
        m.FillRectangle(CQVTPRect(0, 0, kW, kH), CQVTPBrush(kWhite));
        draw(m);
        m.EndDraw();
        return;
    }
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    draw(m);
    m.EndDraw();
}

struct DrawCase
{
    const char* name;
    Draw draw;
    CPoint inside;
    COLORREF colour;
    int tolerance; // on GDI; Direct2D adds its own
    CPoint outside; // stays white; (-1, -1): none
};

} // namespace

TEST(GraphicsD2D, DrawingCasesOnBothBackEnds)
{
    const DrawCase cases[] = {
        {"rectangle", [](CQVTPGraphicsManager& m) { m.FillRectangle(CQVTPRect(10, 10, 30, 30), CQVTPBrush(kRed)); },
         CPoint(20, 20), RGB(255, 0, 0), 0, CPoint(35, 20)},
        {"ellipse",
         [](CQVTPGraphicsManager& m) { m.FillEllipse(CQVTPEllipse(CQVTPPoint(30, 20), 15, 10), CQVTPBrush(kBlue)); },
         CPoint(30, 20), RGB(0, 0, 255), 0, CPoint(16, 11)},
        {"thick line",
         [](CQVTPGraphicsManager& m) { m.DrawLine(CQVTPPoint(5, 20), CQVTPPoint(55, 20), CQVTPBrush(kBlack), 3.0); },
         CPoint(30, 20), RGB(0, 0, 0), 0, CPoint(30, 25)},
        // Type 1: colour 2 at the top, colour 1 at the bottom.
        {"gradient bottom",
         [](CQVTPGraphicsManager& m) { m.FillRectangle(CQVTPRect(0, 0, kW, kH), CQVTPBrush(kBlue, kWhite, 1)); },
         CPoint(30, 39), RGB(0, 0, 255), 24, CPoint(-1, -1)},
        {"gradient top",
         [](CQVTPGraphicsManager& m) { m.FillRectangle(CQVTPRect(0, 0, kW, kH), CQVTPBrush(kBlue, kWhite, 1)); },
         CPoint(30, 0), RGB(255, 255, 255), 24, CPoint(-1, -1)},
        {"polygon",
         [](CQVTPGraphicsManager& m) {
             CQVTPPointsArray pts;
             pts.Add(CQVTPPoint(10, 35));
             pts.Add(CQVTPPoint(50, 35));
             pts.Add(CQVTPPoint(30, 5));
             m.DrawPolygon(pts, CQVTPBrush(kGreen), CQVTPBrush());
         },
         CPoint(30, 25), RGB(0, 255, 0), 0, CPoint(12, 8)},
        // The whole pie: the top face over the front wall.
        {"3-D pie top",
         [](CQVTPGraphicsManager& m) {
             m.Draw3DPieSector(CQVTPEllipse(CQVTPPoint(30, 15), 20, 10), 10, 0, 360, CQVTPBrush(kRed),
                               CQVTPBrush(kBlue), CQVTPBrush());
         },
         CPoint(30, 15), RGB(255, 0, 0), 0, CPoint(5, 38)},
        {"3-D pie wall",
         [](CQVTPGraphicsManager& m) {
             m.Draw3DPieSector(CQVTPEllipse(CQVTPPoint(30, 15), 20, 10), 10, 0, 360, CQVTPBrush(kRed),
                               CQVTPBrush(kBlue), CQVTPBrush());
         },
         CPoint(30, 30), RGB(0, 0, 255), 0, CPoint(55, 5)},
        // A gradient over an ellipse geometry runs over the ellipse's bounds: blue at its
        // bottom, white at its top (type 1), also where Direct2D gives no bounds for it.
        {"ellipse geometry gradient bottom",
         [](CQVTPGraphicsManager& m) {
             m.FillGeometry(CQVTPEllipseGeometry(CQVTPEllipse(CQVTPPoint(30, 20), 15, 15)), CQVTPBrush(kBlue, kWhite, 1));
         },
         CPoint(30, 33), RGB(0, 0, 255), 40, CPoint(5, 5)},
        {"ellipse geometry gradient top",
         [](CQVTPGraphicsManager& m) {
             m.FillGeometry(CQVTPEllipseGeometry(CQVTPEllipse(CQVTPPoint(30, 20), 15, 15)), CQVTPBrush(kBlue, kWhite, 1));
         },
         CPoint(30, 7), RGB(255, 255, 255), 40, CPoint(5, 5)},
        // A gradient side brush: its bounds (the wall's top band, y 15 to 25) stretch the
        // gradient, they do not clip the fill. Below them the wall keeps the colour of their
        // bottom edge, colour 1 of type 1.
        {"3-D pie wall below the gradient bounds",
         [](CQVTPGraphicsManager& m) {
             m.Draw3DPieSector(CQVTPEllipse(CQVTPPoint(30, 15), 20, 10), 10, 0, 360, CQVTPBrush(kRed),
                               CQVTPBrush(kBlue, kWhite, 1), CQVTPBrush());
         },
         CPoint(30, 31), RGB(0, 0, 255), 40, CPoint(55, 5)},
        {"3-D ring wall below the gradient bounds",
         [](CQVTPGraphicsManager& m) {
             m.Draw3DRingSector(CQVTPEllipse(CQVTPPoint(30, 15), 20, 10), 0.5, 10, 0, 360, CQVTPBrush(kRed),
                                CQVTPBrush(kBlue, kWhite, 1), CQVTPBrush());
         },
         CPoint(30, 31), RGB(0, 0, 255), 40, CPoint(55, 5)},
    };
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
        for (const DrawCase& c : cases)
        {
            Canvas canvas(kW, kH, 0xFF000000);
            Paint(kind, canvas, c.draw);
            const int tolerance = c.tolerance + (kind == CQVTPGraphicsManager::KIND_D2D ? 16 : 0);
            const COLORREF got = canvas.Color(c.inside.x, c.inside.y);
            EXPECT_TRUE(Near(got, c.colour, tolerance))
                << c.name << " on kind " << kind << ": " << std::hex << got << " for " << c.colour;
            if (c.outside.x >= 0)
            {
                EXPECT_EQ(canvas.Color(c.outside.x, c.outside.y), RGB(255, 255, 255)) << c.name << " on kind " << kind;
            }
        }
}

// Where the native gradient brushes are placed over the filled rectangle, and the stops of
// the three-stop gradients, read back from the brushes themselves.
TEST(GraphicsD2D, GradientBrushesFollowTheirRectangle)
{
    const int w = 100, h = 60;
    Canvas canvas(w, h, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, w, h));
    ASSERT_TRUE(m.BeginDraw());

    // Radial type 13: centre of the rectangle, radii two thirds of its sides, the focus a
    // quarter of the width right and a quarter of the height up.
    CQVTPBrush radial(kRed, kBlue, 13);
    m.FillRectangle(CQVTPRect(0, 0, w, h), radial);
    ID2D1RadialGradientBrush* pRadial = (ID2D1RadialGradientBrush*)radial.GetNative();
    ASSERT_NE(pRadial, nullptr);
    D2D1_POINT_2F centre, origin;
    pRadial->GetCenter(&centre);
    pRadial->GetGradientOriginOffset(&origin);
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    EXPECT_FLOAT_EQ(centre.y, 30.0f);
    EXPECT_NEAR(pRadial->GetRadiusX(), 66.67, 0.01);
    EXPECT_FLOAT_EQ(pRadial->GetRadiusY(), 40.0f);
    EXPECT_FLOAT_EQ(origin.x, 25.0f);
    EXPECT_FLOAT_EQ(origin.y, -15.0f);

    // Three stops: colour 1 at both ends, the middle one at 0.3 (type 18, top to bottom) or
    // 0.7 (type 17, right to left); a white colour 2 gives colour 1 lightened by a half there.
    CQVTPColor lighterRed = kRed;
    lighterRed.MakeLighter(0.5);
    const struct
    {
        int type;
        CQVTPColor second;
        float middleAt;
        CQVTPColor middle;
        D2D1_POINT_2F start, end;
    } cases[] = {
        {18, kWhite, 0.3f, lighterRed, {50, 0}, {50, 60}},
        {17, kWhite, 0.7f, lighterRed, {100, 30}, {0, 30}},
        {18, kBlue, 0.3f, kBlue, {50, 0}, {50, 60}},
    };
    for (const auto& c : cases)
    {
        CQVTPBrush brush(kRed, c.second, c.type);
        m.FillRectangle(CQVTPRect(0, 0, w, h), brush);
        ID2D1LinearGradientBrush* pLinear = (ID2D1LinearGradientBrush*)brush.GetNative();
        ASSERT_NE(pLinear, nullptr) << c.type;
        D2D1_POINT_2F start, end;
        pLinear->GetStartPoint(&start);
        pLinear->GetEndPoint(&end);
        EXPECT_FLOAT_EQ(start.x, c.start.x) << c.type;
        EXPECT_FLOAT_EQ(start.y, c.start.y) << c.type;
        EXPECT_FLOAT_EQ(end.x, c.end.x) << c.type;
        EXPECT_FLOAT_EQ(end.y, c.end.y) << c.type;

        ID2D1GradientStopCollection* pStops = NULL;
        pLinear->GetGradientStopCollection(&pStops);
        ASSERT_NE(pStops, nullptr);
        ASSERT_EQ(pStops->GetGradientStopCount(), 3u) << c.type;
        D2D1_GRADIENT_STOP stops[3];
        pStops->GetGradientStops(stops, 3);
        pStops->Release();
        const float positions[] = {0.0f, c.middleAt, 1.0f};
        const CQVTPColor colours[] = {kRed, c.middle, kRed};
        for (int i = 0; i < 3; i++)
        {
            EXPECT_FLOAT_EQ(stops[i].position, positions[i]) << c.type << " stop " << i;
            EXPECT_NEAR(stops[i].color.r, colours[i].r, 1e-6) << c.type << " stop " << i;
            EXPECT_NEAR(stops[i].color.g, colours[i].g, 1e-6) << c.type << " stop " << i;
            EXPECT_NEAR(stops[i].color.b, colours[i].b, 1e-6) << c.type << " stop " << i;
        }
    }
    m.EndDraw();
    m.DestroyAllResources(FALSE);
}

TEST(GraphicsD2D, LabelOnBothBackEnds)
{
    // Tahoma is the toolkit's face; DirectWrite under Wine does not know it and draws the
    // face GDI substitutes (or one of a fixed list) instead of nothing.
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
    {
        Canvas canvas(kW, kH, 0xFF000000);
        CQVTPTextFormat format(_T("Tahoma"), 20.0f);
        Paint(kind, canvas, [&](CQVTPGraphicsManager& m) {
            m.DrawText(_T("Wg"), CQVTPRect(0, 0, kW, kH), format, CQVTPBrush(kBlack));
            format.Destroy(TRUE);
        });
        int dark = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++)
                dark += GetRValue(canvas.Color(x, y)) < 128;
        EXPECT_GT(dark, 20) << "kind " << kind;
        EXPECT_EQ(canvas.Color(kW - 1, kH - 1), RGB(255, 255, 255)) << "kind " << kind; // leading, top
    }

    ASSERT_TRUE(CQVTPGraphicsManagerD2D::LoadGraphicsFactories());
    EXPECT_FALSE(CQVTPGraphicsManagerD2D::ResolveFontFamily(_T("Tahoma")).IsEmpty());
    EXPECT_EQ(CQVTPGraphicsManagerD2D::ResolveFontFamily(_T("No Such Face 123")),
              CQVTPGraphicsManagerD2D::ResolveFontFamily(_T("No Such Face 456"))); // the fixed list
    CQVTPGraphicsManagerD2D m;
    CQVTPTextFormat format(_T("Tahoma"), 20.0f);
    const CQVTPSize size = m.GetTextSize(_T("Wg"), format);
    EXPECT_GT(size.cx, 10.0);
    EXPECT_GT(size.cy, 10.0);
    format.m_bWordWrap = TRUE;
    EXPECT_EQ(m.GetTextSize(_T("Wg"), format, 0.0), CQVTPSize()); // wrapping without a width
    format.Destroy(TRUE);
}

TEST(GraphicsD2D, StartUpFailuresFallBackToGDI)
{
    // "D2D1.dll" without its factory entry point: a failed start-up, never a manager
    // without a factory; the next start-up tries again.
    CQVTPGraphicsManagerD2D::UnloadGraphicsFactories();
    LPCSTR saved = CQVTPGraphicsManagerD2D::s_pszCreateFactoryEntry;
    CQVTPGraphicsManagerD2D::s_pszCreateFactoryEntry = "D2D1CreateFactoryMissing";
    EXPECT_FALSE(CQVTPGraphicsManagerD2D::LoadGraphicsFactories());
    EXPECT_FALSE(CQVTPGraphicsManagerD2D::IsStarted());
    EXPECT_EQ(CQVTPGraphicsManagerD2D::GetD2DFactory(), nullptr);
    std::unique_ptr<CQVTPGraphicsManager> fallback(CQVTPGraphicsManager::Create(0, TRUE, NULL));
    std::unique_ptr<CQVTPGraphicsManager> strict(CQVTPGraphicsManager::Create(2, FALSE, NULL));
    {
        CQVTPGraphicsManagerD2D direct;
        EXPECT_FALSE(direct.IsValid());
        EXPECT_EQ(direct.GetCapabilities(), 0);
        EXPECT_FALSE(direct.BeginDraw());
    }
    CQVTPGraphicsManagerD2D::s_pszCreateFactoryEntry = saved;
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetType(), 1);
    EXPECT_EQ(strict, nullptr);

    std::unique_ptr<CQVTPGraphicsManager> again(CQVTPGraphicsManager::Create(2, FALSE, NULL));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetType(), 2);
    EXPECT_EQ(again->GetCapabilities(), 0x3F);
    EXPECT_TRUE(CQVTPGraphicsManagerD2D::IsStarted());

    // The global clean-up unloads the factories through the hook the back end sets.
    ASSERT_EQ(CQVTPGlobalData::s_pfnUnloadGraphicsFactories, &CQVTPGraphicsManagerD2D::UnloadGraphicsFactories);
    again.reset();
    CQVTPGlobalData::s_pfnUnloadGraphicsFactories();
    EXPECT_FALSE(CQVTPGraphicsManagerD2D::IsStarted());
    EXPECT_EQ(CQVTPGraphicsManagerD2D::GetD2DFactory(), nullptr);
    EXPECT_TRUE(CQVTPGraphicsManagerD2D::LoadGraphicsFactories());
}

TEST(GraphicsD2D, NativeHandlesAndTheirRelease)
{
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    EXPECT_FALSE(m.HasAttachError());
    ASSERT_TRUE(m.BeginDraw());
    CQVTPBrush red(kRed), bevel(kBlue, 16), none(kRed, kWhite, 19);
    CQVTPEllipseGeometry disc(CQVTPEllipse(CQVTPPoint(30, 20), 10, 10));
    m.FillGeometry(disc, red);
    m.FillRectangle(CQVTPRect(0, 0, 10, 10), none); // no native brush for type 19: nothing drawn
    m.FillEllipse(CQVTPEllipse(CQVTPPoint(50, 30), 8, 8), bevel);
    EXPECT_EQ(m.GetResourceCount(), 3);
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(red.IsNull() || bevel.IsNull() || disc.GetNative() == nullptr);
    EXPECT_NE(bevel.GetAux1(), nullptr);
    EXPECT_NE(bevel.GetAux2(), nullptr);

    // A lost target (not provokable under Wine: the release path itself) clears every
    // handle; the next use makes them again and lists them again.
    m.ReleaseTargetResources();
    EXPECT_EQ(m.GetResourceCount(), 0);
    EXPECT_TRUE(red.IsNull() && bevel.IsNull() && disc.GetNative() == nullptr);
    EXPECT_EQ(bevel.GetAux2(), nullptr);
    m.FillGeometry(disc, red);
    EXPECT_FALSE(red.IsNull() || disc.GetNative() == nullptr);
    EXPECT_EQ(m.GetResourceCount(), 2);
    m.EndDraw();
    EXPECT_EQ(canvas.Color(30, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(5, 5), RGB(0, 0, 0)); // type 19 drew nothing (and undrawn is black here)

    m.DestroyAllResources(FALSE);
    EXPECT_EQ(m.GetResourceCount(), 0);
    EXPECT_TRUE(red.IsNull() && disc.GetNative() == nullptr);
    EXPECT_EQ(red.GetManager(), nullptr);

    // A memory DC has no window to size a target by.
    CQVTPGraphicsManagerD2D unsized;
    unsized.AttachDC(canvas.pdc());
    EXPECT_TRUE(unsized.HasAttachError());
    EXPECT_FALSE(unsized.BeginDraw());
}

TEST(GraphicsD2D, OffscreenImageAndClips)
{
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);

    CQVTPImage image;
    EXPECT_EQ(m.CreateManagerForImage(CQVTPRect(0, 0, 0, 10), &image), nullptr);
    {
        std::unique_ptr<CQVTPGraphicsManager> off(m.CreateManagerForImage(CQVTPRect(0, 0, 8, 6), &image));
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(off->GetOwner(), &m);
        off->Clear(kGreen);
    }
    EXPECT_FALSE(image.IsNull());
    EXPECT_EQ(m.GetImageSize(image), CQVTPSize(8, 6));
    m.DrawImage(image, CQVTPPoint(50, 30));

    // An axis-aligned clip replaces whatever clip there was.
    m.ClipToRect(CQVTPRect(0, 0, 20, 20), CQVTPGraphicsManager::COMBINE_COPY);
    m.FillRectangle(CQVTPRect(0, 0, 40, 40), CQVTPBrush(kRed));
    m.ResetClip();
    m.EndDraw();
    EXPECT_EQ(canvas.Color(53, 33), RGB(0, 255, 0));
    EXPECT_EQ(canvas.Color(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(30, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(10, 30), RGB(255, 255, 255));
    image.Destroy(TRUE);
}

TEST(GraphicsD2D, GeometricClip)
{
    if (IsWine())
        GTEST_SKIP() << "Wine-limited: Direct2D layers do not clip under Wine 8";
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    m.ClipToEllipse(CQVTPEllipse(CQVTPPoint(30, 20), 10, 10));
    m.FillRectangle(CQVTPRect(0, 0, kW, kH), CQVTPBrush(kRed));
    m.EndDraw();
    EXPECT_EQ(canvas.Color(30, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(21, 11), RGB(255, 255, 255));
}

namespace {

// A five-pointed star drawn in one stroke: its middle pentagon is crossed twice, so the
// alternate rule leaves it empty and the winding rule fills it.
CQVTPPointsArray StarPoints()
{
    CQVTPPointsArray pts;
    const double kPi = 3.141592653589793;
    for (int k = 0; k < 5; k++)
    {
        const double a = (-90.0 + k * 144.0) * kPi / 180.0;
        pts.Add(CQVTPPoint(30 + 18 * std::cos(a), 20 + 18 * std::sin(a)));
    }
    return pts;
}

// Whether any pixel within one pixel of (x, y) is darker than mid-grey.
BOOL DarkNear(Canvas& canvas, int x, int y)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (GetRValue(canvas.Color(x + dx, y + dy)) < 128)
                return TRUE;
    return FALSE;
}

} // namespace

TEST(GraphicsD2D, FillRuleOfSelfCrossingOutlines)
{
    CQVTPPolygonGeometry polygon(StarPoints());
    CQVTPComplexGeometry complex;
    complex.AddPoints(StarPoints());
    CQVTPGeometry* geometries[] = {&polygon, &complex};
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
        for (CQVTPGeometry* g : geometries)
            for (BOOL bWinding : {FALSE, TRUE, FALSE})
            {
                // Each change of rule drops the native shape made with the other one.
                g->SetWindingFill(bWinding);
                EXPECT_EQ(g->GetNative(), nullptr);
                Canvas canvas(kW, kH, 0xFF000000);
                Paint(kind, canvas, [&](CQVTPGraphicsManager& m) {
                    m.FillGeometry(*g, CQVTPBrush(kBlack));
                    g->Destroy(TRUE);
                });
                const char* what = g == &polygon ? "polygon" : "complex";
                EXPECT_EQ(canvas.Color(30, 7), RGB(0, 0, 0)) << what << " kind " << kind; // the top point
                EXPECT_EQ(canvas.Color(30, 20), bWinding ? RGB(0, 0, 0) : RGB(255, 255, 255))
                    << what << " kind " << kind << " winding " << bWinding;
                EXPECT_EQ(canvas.Color(3, 3), RGB(255, 255, 255)) << what << " kind " << kind;
            }
}

TEST(GraphicsD2D, ArcSegmentsTurnWithTheirRotation)
{
    // Half of an ellipse 12 wide and 36 high from its top (30, 2) to its bottom (30, 38):
    // turned 90 degrees, an ellipse of radii 18 x 6 is that one. Clockwise on the screen
    // passes the right side (36, 20), counter-clockwise the left (24, 20). Unturned, the
    // 18 x 6 radii would have to grow three times and the arc would leave the canvas.
    struct Case
    {
        double rx, ry, rotation;
        BOOL bClockwise;
        int xSide;
    } const cases[] = {
        {6, 18, 0, TRUE, 36},     {18, 6, 90, TRUE, 36}, {18, 6, -90, FALSE, 24},
        {18, 6, 270, FALSE, 24},  {18, 18, 30, TRUE, 48},
    };
    for (const Case& c : cases)
    {
        CQVTPComplexGeometry arc(CQVTPPoint(30, 2), FALSE);
        arc.AddArc(CQVTPPoint(30, 38), c.rx, c.ry, c.bClockwise, FALSE, c.rotation);
        Canvas canvas(kW, kH, 0xFF000000);
        Paint(CQVTPGraphicsManager::KIND_D2D, canvas, [&](CQVTPGraphicsManager& m) {
            m.DrawGeometry(arc, CQVTPBrush(kBlack), 3.0);
            arc.Destroy(TRUE);
        });
        const int xOther = 60 - c.xSide;
        EXPECT_TRUE(DarkNear(canvas, c.xSide, 20)) << "rotation " << c.rotation << " radii " << c.rx << "x" << c.ry;
        EXPECT_FALSE(DarkNear(canvas, 30, 20)) << "rotation " << c.rotation << ": no chord";
        EXPECT_FALSE(DarkNear(canvas, xOther, 20)) << "rotation " << c.rotation << ": wrong side";
    }
}

TEST(GraphicsD2D, PrinterOutputArrivesInThePrinterDC)
{
    // A memory DC marked as printing stands in for the printer: the frame is drawn into a
    // bitmap of the page's drawing rectangle and copied to its top-left corner, opaque.
    Canvas printer(kW, kH, 0x0000FF00);
    printer.dc().m_bPrinting = TRUE;
    CPrintInfo info;
    info.m_rectDraw.SetRect(10, 5, 50, 35); // 40 x 30 at (10, 5)
    CQVTPGraphicsManagerD2D m;
    m.SetPrintInfo(&info);
    m.AttachDC(printer.pdc());
    EXPECT_FALSE(m.HasAttachError());
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    m.FillRectangle(CQVTPRect(0, 0, 20, 10), CQVTPBrush(kRed));
    m.EndDraw();
    EXPECT_EQ(printer.At(15, 10), 0xFFFF0000u);     // (5, 5) of the page
    EXPECT_EQ(printer.At(40, 25), 0xFFFFFFFFu);     // (30, 20) of the page
    EXPECT_EQ(printer.At(49, 34), 0xFFFFFFFFu);     // the page's last pixel
    EXPECT_EQ(printer.At(5, 5), 0x0000FF00u);       // left of the page: untouched
    EXPECT_EQ(printer.At(55, 36), 0x0000FF00u);     // right of and below it
    EXPECT_EQ(printer.At(20, 2), 0x0000FF00u);      // above it

    // An empty page binds nothing and draws nothing; the next good attach draws again.
    info.m_rectDraw.SetRect(10, 5, 10, 35);
    m.AttachDC(printer.pdc());
    EXPECT_TRUE(m.HasAttachError());
    EXPECT_FALSE(m.BeginDraw());
    info.m_rectDraw.SetRect(0, 0, 8, 8);
    m.AttachDC(printer.pdc());
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kBlue);
    m.EndDraw();
    EXPECT_EQ(printer.At(4, 4), 0xFF0000FFu);
    EXPECT_EQ(printer.At(15, 10), 0xFFFF0000u); // the first page stays
    m.SetPrintInfo(NULL);
    printer.dc().m_bPrinting = FALSE;
}

TEST(GraphicsD2D, ImageEffectsMatchTheGDIBackEnd)
{
    // A 6 x 6 opaque picture of RGB(200, 100, 50). Darker by 0.5 is half way to black,
    // lighter by 0.5 half way to white (whole-number halves). The theme RGB(51, 153, 51)
    // at full strength (hue 120, saturation 0.5, luma 0.4348) greys the pixel first
    // ((200 x 299 + 100 x 587 + 50 x 114) / 1000 = 124), then gives it the lightness
    // 124 / 127.5 x 0.4348 = 0.4229 in that hue: m2 = 0.4229 x 1.5 = 0.6343 (161.8) for
    // green, m1 = 2 x 0.4229 - 0.6343 = 0.2114 (53.9) for red and blue.
    LPVOID pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(6, 6), &pBits);
    for (int i = 0; i < 36; i++)
        ((DWORD*)pBits)[i] = 0xFFC86432;
    struct Case
    {
        const char* name;
        std::function<void(CQVTPImage&)> effect;
        COLORREF expected;
    } const cases[] = {
        {"none", [](CQVTPImage&) {}, RGB(200, 100, 50)},
        {"darker", [](CQVTPImage& i) { i.MakeDarker(0.5); }, RGB(100, 50, 25)},
        {"lighter", [](CQVTPImage& i) { i.MakeLighter(0.5); }, RGB(227, 177, 152)},
        {"theme", [](CQVTPImage& i) { i.SetColorTheme(CQVTPColor(0.2, 0.6, 0.2, 1.0)); }, RGB(54, 162, 54)},
    };
    for (const Case& c : cases)
    {
        COLORREF painted[2];
        for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
        {
            CQVTPImage image;
            image.SetBitmap(hbm);
            c.effect(image);
            Canvas canvas(kW, kH, 0xFF000000);
            Paint(kind, canvas, [&](CQVTPGraphicsManager& m) {
                m.DrawImage(image, CQVTPPoint(10, 10));
                image.Destroy(TRUE);
            });
            painted[kind - 1] = canvas.Color(13, 13);
            EXPECT_EQ(canvas.Color(17, 17), RGB(255, 255, 255)) << c.name << " kind " << kind; // beside it
        }
        EXPECT_TRUE(Near(painted[0], c.expected, 2)) << c.name << ": GDI " << std::hex << painted[0];
        EXPECT_TRUE(Near(painted[1], c.expected, 3)) << c.name << ": Direct2D " << std::hex << painted[1];
    }
    // The caller's bitmap is not changed.
    EXPECT_EQ(((DWORD*)pBits)[0], 0xFFC86432u);
    DeleteObject(hbm);
}

// An 8 x 8 icon of RGB(30, 144, 200) is drawn at (10, 10) on white. With an alpha channel
// the whole square shows; without one, the mask's right half (columns 14 to 17) is clear:
// Direct2D shows the white below, the GDI back end's image strip lays such an icon on the
// button face.
TEST(GraphicsD2D, IconsOnBothBackEnds)
{
    const BYTE maskRows[16] = {0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0};
    const BYTE opaqueRows[16] = {};
    struct Case
    {
        const char* name;
        DWORD pixel;
        const BYTE* mask;
        BOOL alpha;
        COLORREF right; // at (16, 13)
    } const cases[] = {
        {"alpha channel", 0xFF1E90C8, opaqueRows, TRUE, RGB(30, 144, 200)},
        {"mask only", 0x001E90C8, maskRows, FALSE, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        LPVOID pBits = NULL;
        HBITMAP hbmColor = CQVTPDrawManager::CreateDib32(CSize(8, 8), &pBits);
        // Where the mask is set the colour is black, as an icon's clear pixels are.
        for (int i = 0; i < 64; i++)
            ((DWORD*)pBits)[i] = c.mask == maskRows && i % 8 >= 4 ? 0 : c.pixel;
        HBITMAP hbmMask = ::CreateBitmap(8, 8, 1, 1, c.mask);
        ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
        HICON hIcon = ::CreateIconIndirect(&info);
        ASSERT_TRUE(hIcon != NULL) << c.name;
        for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
        {
            CQVTPImage image;
            image.SetIcon(hIcon, 8, 8, c.alpha);
            Canvas canvas(kW, kH, 0xFF000000);
            Paint(kind, canvas, [&](CQVTPGraphicsManager& m) {
                m.DrawImage(image, CQVTPPoint(10, 10));
                image.Destroy(TRUE);
            });
            EXPECT_TRUE(Near(canvas.Color(11, 13), RGB(30, 144, 200), 3))
                << c.name << " kind " << kind << ": " << std::hex << canvas.Color(11, 13);
            const COLORREF right = kind == CQVTPGraphicsManager::KIND_GDI && !c.alpha ? qvtpGlobalData.ColorBtnFace : c.right;
            EXPECT_TRUE(Near(canvas.Color(16, 13), right, 3))
                << c.name << " kind " << kind << ": " << std::hex << canvas.Color(16, 13);
            EXPECT_EQ(canvas.Color(19, 19), RGB(255, 255, 255)) << c.name << " kind " << kind;
        }
        ::DestroyIcon(hIcon);
        ::DeleteObject(hbmColor);
        ::DeleteObject(hbmMask);
    }
}

namespace {

// Sets one of the back end's process-wide switches for a scope.
struct SwitchScope
{
    SwitchScope(void (*pfnSet)(BOOL), BOOL bOn) : set(pfnSet) { set(bOn); }
    ~SwitchScope() { set(FALSE); }
    void (*set)(BOOL);
};

} // namespace

TEST(GraphicsD2D, GdiCompatibleTextFormats)
{
    ASSERT_TRUE(CQVTPGraphicsManagerD2D::LoadGraphicsFactories());
    SwitchScope gdiText(&CQVTPGraphicsManagerD2D::SetGdiCompatibleText, TRUE);
    CQVTPGraphicsManagerD2D m;

    // A negative LOGFONT height is the em itself: the format's size 20 is a 20-unit em.
    CQVTPTextFormat bold(_T("Tahoma"), 20.0f, 700);
    IDWriteTextFormat* pBold = (IDWriteTextFormat*)m.CreateTextFormat(bold);
    ASSERT_NE(pBold, nullptr);
    EXPECT_FLOAT_EQ(pBold->GetFontSize(), 20.0f);
    EXPECT_GE(pBold->GetFontWeight(), 600);
    WCHAR szFamily[100] = {0};
    pBold->GetFontFamilyName(szFamily, 100);
    EXPECT_NE(szFamily[0], L'\0');
    bold.Destroy(TRUE);

    // A positive height (the toolkit's regular font may have one) is GDI's cell height:
    // the em is that cell less GDI's internal leading, as GDI itself measures it.
    LOGFONT lf = {};
    lf.lfHeight = 24;
    lf.lfWeight = FW_NORMAL;
    lstrcpyn(lf.lfFaceName, CQVTPGraphicsManagerD2D::ResolveFontFamily(_T("Tahoma")), LF_FACESIZE);
    CFont cell;
    ASSERT_TRUE(cell.CreateFontIndirect(&lf));
    TEXTMETRIC tm = {};
    {
        Canvas screen(4, 4);
        HGDIOBJ hOld = ::SelectObject(screen.dc().GetSafeHdc(), cell.GetSafeHandle());
        ::GetTextMetrics(screen.dc().GetSafeHdc(), &tm);
        ::SelectObject(screen.dc().GetSafeHdc(), hOld);
    }
    ASSERT_GT(tm.tmHeight - tm.tmInternalLeading, 10);
    HFONT hRegular = (HFONT)qvtpGlobalData.FontRegular.Detach();
    qvtpGlobalData.FontRegular.Attach(cell.Detach());
    CQVTPTextFormat standard; // no size, no family: the toolkit's regular font
    IDWriteTextFormat* pStandard = (IDWriteTextFormat*)m.CreateTextFormat(standard);
    const float emSize = pStandard != NULL ? pStandard->GetFontSize() : 0.0f;
    standard.Destroy(TRUE);
    ::DeleteObject(qvtpGlobalData.FontRegular.Detach());
    if (hRegular != NULL)
        qvtpGlobalData.FontRegular.Attach(hRegular);
    ASSERT_NE(pStandard, nullptr);
    EXPECT_NEAR(emSize, (float)(tm.tmHeight - tm.tmInternalLeading), 1.0f);

    // Text drawn through such a format shows.
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPTextFormat label(_T("Tahoma"), 20.0f);
    Paint(CQVTPGraphicsManager::KIND_D2D, canvas, [&](CQVTPGraphicsManager& pm) {
        pm.DrawText(_T("Wg"), CQVTPRect(0, 0, kW, kH), label, CQVTPBrush(kBlack));
        label.Destroy(TRUE);
    });
    int dark = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            dark += GetRValue(canvas.Color(x, y)) < 128;
    EXPECT_GT(dark, 20);
}

TEST(GraphicsD2D, SoftwareSwitchAppliesOnlyWithoutParameters)
{
    ASSERT_TRUE(CQVTPGraphicsManagerD2D::LoadGraphicsFactories());
    {
        CQVTPGraphicsManagerD2D plain;
        EXPECT_FALSE(plain.IsSoftwareTarget());
    }
    SwitchScope software(&CQVTPGraphicsManagerD2D::SetSoftwareRendering, TRUE);
    CQVTPGraphicsManagerParams params; // render target kind 0: the default target
    CQVTPGraphicsManagerD2D withParams(NULL, TRUE, &params);
    EXPECT_FALSE(withParams.IsSoftwareTarget());

    CQVTPGraphicsManagerD2D m;
    EXPECT_TRUE(m.IsSoftwareTarget());
    Canvas canvas(kW, kH, 0xFF000000);
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    m.FillRectangle(CQVTPRect(10, 10, 30, 30), CQVTPBrush(kRed));
    m.EndDraw();
    EXPECT_EQ(canvas.Color(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(40, 20), RGB(255, 255, 255));
}

namespace {

// One Direct2D frame over a canvas of any size, started with nothing cleared.
void PaintD2D(Canvas& canvas, const Draw& draw)
{
    CQVTPGraphicsManagerD2D m;
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, canvas.width(), canvas.height()));
    ASSERT_TRUE(m.BeginDraw());
    draw(m);
    m.EndDraw();
}

// The box around every pixel darker than mid-grey; empty when there is none.
CRect InkBox(Canvas& canvas)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++)
            if (GetRValue(canvas.Color(x, y)) < 128)
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                            std::max<int>(box.bottom, y + 1));
    return box.left == INT_MAX ? CRect() : box;
}

} // namespace

// Clear without a colour is the window colour, not transparent black over the black canvas;
// an image asked at a size with one zero side keeps its own size.
TEST(GraphicsD2D, ClearWithoutAColourAndImagesWithoutASize)
{
    Canvas cleared(kW, kH, 0xFF000000);
    PaintD2D(cleared, [](CQVTPGraphicsManager& m) { m.Clear(CQVTPColor()); });
    EXPECT_TRUE(Near(cleared.Color(30, 20), ::GetSysColor(COLOR_WINDOW), 1)) << std::hex << cleared.Color(30, 20);

    // A 6 x 6 picture of RGB(200, 100, 50) at (10, 10).
    LPVOID pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(6, 6), &pBits);
    for (int i = 0; i < 36; i++)
        ((DWORD*)pBits)[i] = 0xFFC86432;
    const struct
    {
        CQVTPSize size;
        CPoint inside, outside;
    } cases[] = {
        {CQVTPSize(0, 50), CPoint(13, 13), CPoint(13, 20)},  // natural: 6 x 6
        {CQVTPSize(20, 0), CPoint(13, 13), CPoint(20, 13)},
        {CQVTPSize(20, 20), CPoint(25, 25), CPoint(35, 25)}, // stretched to 20 x 20
    };
    for (const auto& c : cases)
    {
        CQVTPImage image;
        image.SetBitmap(hbm);
        Canvas canvas(kW, kH, 0xFF000000);
        PaintD2D(canvas, [&](CQVTPGraphicsManager& m) {
            m.Clear(kWhite);
            m.DrawImage(image, CQVTPPoint(10, 10), c.size);
            image.Destroy(TRUE);
        });
        EXPECT_TRUE(Near(canvas.Color(c.inside.x, c.inside.y), RGB(200, 100, 50), 3)) << c.size.cx << "x" << c.size.cy;
        EXPECT_EQ(canvas.Color(c.outside.x, c.outside.y), RGB(255, 255, 255)) << c.size.cx << "x" << c.size.cy;
    }
    DeleteObject(hbm);
}

// A cross mark's arms are a quarter of its size thick, at least one pixel: size 8 at
// x = 30 covers columns 29 and 30 (29.0 to 31.0), size 16 columns 28 to 31.
TEST(GraphicsD2D, CrossMarkArmsAreAQuarterOfTheSize)
{
    const struct
    {
        double size;
        int first, last; // dark columns of the vertical arm
    } cases[] = {{8, 29, 30}, {16, 28, 31}};
    for (const auto& c : cases)
    {
        Canvas canvas(kW, kH, 0xFF000000);
        PaintD2D(canvas, [&](CQVTPGraphicsManager& m) {
            m.Clear(kWhite);
            CQVTPPointsArray points;
            points.Add(CQVTPPoint(30, 20));
            m.DrawCrossMarks(points, CQVTPBrush(kBlack), c.size);
        });
        const int y = 20 - (int)c.size / 2 - 1; // on the arm, off the other one
        for (int x = c.first - 1; x <= c.last + 1; x++)
        {
            const bool dark = x >= c.first && x <= c.last;
            EXPECT_EQ(GetRValue(canvas.Color(x, y)) < 128, dark) << "size " << c.size << " column " << x;
        }
    }
}

// Text at 90 degrees turns counter-clockwise about the rectangle's centre on both back
// ends: it stands upright, its start at the bottom. Direct2D draws a turned text whole
// even with the clipping flag and a rectangle lower than the text is long.
TEST(GraphicsD2D, TextAtNinetyDegreesStandsUpAboutTheCentre)
{
    const int w = 60, h = 90;
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
        for (BOOL bClipping : {FALSE, TRUE})
        {
            if (bClipping && kind == CQVTPGraphicsManager::KIND_GDI)
                continue;
            Canvas canvas(w, h, 0xFF000000);
            CQVTPTextFormat format(_T("Arial"), 16.0f);
            format.m_nTextAlignment = 2;
            format.m_nTextVertAlignment = 2;
            format.m_bClipping = bClipping;
            format.SetDrawingAngle(90);
            // Heavy letters first, dots after: the heavy end shows where the text starts.
            const CQVTPRect rect(0, 35, w, 55);
            auto draw = [&](CQVTPGraphicsManager& m) {
                m.DrawText(_T("MM..."), rect, format, CQVTPBrush(kBlack));
                format.Destroy(TRUE);
            };
            if (kind == CQVTPGraphicsManager::KIND_GDI)
            {
                CQVTPGraphicsManagerGDI m(canvas.pdc(), FALSE);
                m.FillRectangle(CQVTPRect(0, 0, w, h), CQVTPBrush(kWhite));
                draw(m);
                m.EndDraw();
            }
            else
                PaintD2D(canvas, [&](CQVTPGraphicsManager& m) {
                    m.Clear(kWhite);
                    draw(m);
                });
            const CRect ink = InkBox(canvas);
            ASSERT_FALSE(ink.IsRectEmpty()) << "kind " << kind;
            EXPECT_GT(ink.Height(), ink.Width() * 2) << "kind " << kind << " clipping " << bClipping;
            // Beyond the rectangle's 20 pixels: above and below it.
            EXPECT_LT(ink.top, 35) << "kind " << kind << " clipping " << bClipping;
            EXPECT_GT(ink.bottom, 55) << "kind " << kind << " clipping " << bClipping;
            EXPECT_NEAR(ink.CenterPoint().x, w / 2, 4) << "kind " << kind;
            EXPECT_NEAR(ink.CenterPoint().y, 45, 6) << "kind " << kind;
            // Counter-clockwise: the heavy "MM" in the lower half.
            int lower = 0, upper = 0;
            for (int y = ink.top; y < ink.bottom; y++)
                for (int x = ink.left; x < ink.right; x++)
                    if (GetRValue(canvas.Color(x, y)) < 128)
                        (y >= ink.CenterPoint().y ? lower : upper)++;
            EXPECT_GT(lower, upper * 2) << "kind " << kind << " clipping " << bClipping;
        }
}

// An arc between two angles takes the short or the long way by its direction: from 350 to
// 10 degrees counter-clockwise spans 20 degrees through 0 (the right end of the ellipse), from
// 10 to 350 counter-clockwise 340 degrees through 180 (the left end), and from 10 to 350
// clockwise again 20 degrees through 0.
TEST(GraphicsD2D, ArcsTakeTheShortOrTheLongWayByTheirAngles)
{
    const struct
    {
        double from, to;
        BOOL clockwise;
        bool throughRight; // through 0 degrees, else through 180
    } cases[] = {{350, 10, FALSE, true}, {10, 350, FALSE, false}, {10, 350, TRUE, true}};
    for (const auto& c : cases)
    {
        Canvas canvas(kW, kH, 0xFF000000);
        PaintD2D(canvas, [&](CQVTPGraphicsManager& m) {
            m.Clear(kWhite);
            m.DrawArc(CQVTPEllipse(CQVTPPoint(30, 20), 20, 15), c.from, c.to, c.clockwise, CQVTPBrush(kBlack), 2.0);
        });
        EXPECT_EQ(DarkNear(canvas, 50, 20) != FALSE, c.throughRight) << c.from << " to " << c.to << " clockwise " << c.clockwise;
        EXPECT_EQ(DarkNear(canvas, 10, 20) != FALSE, !c.throughRight) << c.from << " to " << c.to << " clockwise " << c.clockwise;
    }
}

// Off-screen images of one frame are drawn in a render target the manager keeps for the next
// image of the size: each image keeps its own picture, and a new image starts transparent, not
// with the last one's picture. Image A is red on its left half, image B of the same size blue
// on its right half; both are drawn after B was made, A once more after the next frame's C.
TEST(GraphicsD2D, OffscreenImagesOfOneSizeKeepTheirOwnPictures)
{
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    CQVTPImage a, b, c;
    auto makeImage = [&](CQVTPImage& image, const CQVTPRect& rectFill, const CQVTPColor& color) {
        std::unique_ptr<CQVTPGraphicsManager> off(m.CreateManagerForImage(CQVTPRect(0, 0, 8, 6), &image));
        ASSERT_NE(off, nullptr);
        off->FillRectangle(rectFill, CQVTPBrush(color));
    };
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    makeImage(a, CQVTPRect(0, 0, 4, 6), kRed);
    makeImage(b, CQVTPRect(4, 0, 8, 6), kBlue);
    m.DrawImage(a, CQVTPPoint(10, 10));
    m.DrawImage(b, CQVTPPoint(30, 10));
    m.EndDraw();
    EXPECT_EQ(canvas.Color(11, 12), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(16, 12), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(31, 12), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(36, 12), RGB(0, 0, 255));

    // The next frame: a green image C of the size, then A again.
    m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
    ASSERT_TRUE(m.BeginDraw());
    m.Clear(kWhite);
    makeImage(c, CQVTPRect(0, 0, 8, 6), kGreen);
    m.DrawImage(a, CQVTPPoint(10, 10));
    m.DrawImage(c, CQVTPPoint(30, 10));
    m.EndDraw();
    EXPECT_EQ(canvas.Color(11, 12), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Color(16, 12), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Color(31, 12), RGB(0, 255, 0));
    a.Destroy(TRUE);
    b.Destroy(TRUE);
    c.Destroy(TRUE);
}

// Text formats of the same values share one DirectWrite format within a manager: a format
// whose size changes after a paint draws at its new size in the next paint, and two formats
// of different sizes in one frame each draw at their own.
TEST(GraphicsD2D, TextFormatsDrawAtTheirOwnSizeAcrossPaints)
{
    Canvas canvas(kW, kH, 0xFF000000);
    CQVTPGraphicsManagerD2D m;
    CQVTPTextFormat format(_T("Arial"), 10.0f);
    auto paint = [&](const Draw& draw) {
        m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, kW, kH));
        ASSERT_TRUE(m.BeginDraw());
        m.Clear(kWhite);
        draw(m);
        m.EndDraw();
    };
    paint([&](CQVTPGraphicsManager& g) { g.DrawText(_T("H"), CQVTPRect(2, 2, kW, kH), format, CQVTPBrush(kBlack)); });
    const CRect small = InkBox(canvas);
    ASSERT_FALSE(small.IsRectEmpty());

    format.SetFontSize(30.0f);
    paint([&](CQVTPGraphicsManager& g) { g.DrawText(_T("H"), CQVTPRect(2, 2, kW, kH), format, CQVTPBrush(kBlack)); });
    const CRect large = InkBox(canvas);
    ASSERT_FALSE(large.IsRectEmpty());
    // An "H" is about 0.72 em tall: 7 pixels at 10, 21 at 30.
    EXPECT_GE(large.Height(), small.Height() * 2) << small.Height() << " then " << large.Height();

    // The same values again: the small "H" of the first paint.
    CQVTPTextFormat again(_T("Arial"), 10.0f);
    paint([&](CQVTPGraphicsManager& g) {
        g.DrawText(_T("H"), CQVTPRect(2, 2, kW, kH), again, CQVTPBrush(kBlack));
        EXPECT_LT(g.GetTextSize(_T("H"), again).cy * 2, g.GetTextSize(_T("H"), format).cy);
    });
    EXPECT_EQ(InkBox(canvas), small);
}
