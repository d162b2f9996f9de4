// The Direct2D back end and the GDI back end on the same drawing cases, into 32-bit DIB
// sections: coverage and colour (with a tolerance on Direct2D, whose edges are
// antialiased); the start-up and its failure; native handles and their release; text;
// clips. Direct2D is slow under Wine: the canvases stay small.
#include "QVTPGlobalData.h"
#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"

#include "canvas.h"

#include <gtest/gtest.h>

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
