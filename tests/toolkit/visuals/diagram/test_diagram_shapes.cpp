// Shapes: outline geometry of the polygon kinds, the ellipse's double outline, table row
// ports and hit tests, and where the image object puts and crops its picture.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"
#include "canvas.h"
#include "recording_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

std::vector<CQVTPPoint> PolygonPoints(const CQVTPGeometry* g)
{
    const CQVTPPolygonGeometry* poly = DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, const_cast<CQVTPGeometry*>(g));
    if (poly == nullptr)
        return {};
    return std::vector<CQVTPPoint>(poly->GetPoints().GetData(), poly->GetPoints().GetData() + poly->GetPoints().GetSize());
}

// A recorder with the capabilities a back end reports (0x01: it draws with transparency,
// so shapes cast shadows there).
struct CapsRecorder : RecordingManager
{
    explicit CapsRecorder(int nCaps) { m_nCapabilities = nCaps; }
};

TEST(DiagramShape, PolygonOutlinesFromTheRectangle)
{
    struct Case
    {
        const char* name;
        int type;
        CQVTPRect rect;
        BOOL shadow;
        std::vector<CQVTPPoint> points;
    } cases[] = {
        {"diamond", 4, CQVTPRect(0, 0, 100, 40), FALSE,
         {CQVTPPoint(0, 20), CQVTPPoint(50, 0), CQVTPPoint(100, 20), CQVTPPoint(50, 40)}},
        {"diamond's shadow", 4, CQVTPRect(0, 0, 100, 40), TRUE,
         {CQVTPPoint(3, 23), CQVTPPoint(53, 3), CQVTPPoint(103, 23), CQVTPPoint(53, 43)}},
        {"parallelogram", 6, CQVTPRect(0, 0, 100, 40), FALSE,
         {CQVTPPoint(20, 0), CQVTPPoint(100, 0), CQVTPPoint(80, 40), CQVTPPoint(0, 40)}},
        {"parallelogram narrower than half its height collapses", 6, CQVTPRect(0, 0, 10, 40), FALSE,
         {CQVTPPoint(10, 0), CQVTPPoint(10, 0), CQVTPPoint(0, 40), CQVTPPoint(0, 40)}},
        {"trapezoid, cut by half the height", 7, CQVTPRect(0, 0, 100, 40), FALSE,
         {CQVTPPoint(20, 0), CQVTPPoint(80, 0), CQVTPPoint(100, 40), CQVTPPoint(0, 40)}},
        {"trapezoid, cut by a quarter of the width", 7, CQVTPRect(0, 0, 40, 100), FALSE,
         {CQVTPPoint(10, 0), CQVTPPoint(30, 0), CQVTPPoint(40, 100), CQVTPPoint(0, 100)}},
    };
    for (const Case& k : cases)
    {
        CQVTPDiagramShape s;
        s.m_nShapeType = k.type;
        s.SetRect(k.rect);
        CapsRecorder rm(k.shadow ? 0x01 : 0);
        std::unique_ptr<CQVTPGeometry> g(s.CreateShapeGeometry(&rm, k.shadow));
        EXPECT_EQ(PolygonPoints(g.get()), k.points) << k.name;
    }
}

TEST(DiagramShape, StarAndCloudStartWhereTheAnglesSayAndDirectKindsBuildNothing)
{
    CQVTPDiagramShape star;
    star.m_nShapeType = CQVTPDiagramShape::SHAPE_STAR;
    star.SetRect(CQVTPRect(0, 0, 100, 100));
    RecordingManager rm;
    std::unique_ptr<CQVTPGeometry> g(star.CreateShapeGeometry(&rm, FALSE));
    const std::vector<CQVTPPoint> pts = PolygonPoints(g.get());
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[0].x, 50, 1e-9); // top point
    EXPECT_NEAR(pts[0].y, 0, 1e-9);
    EXPECT_NEAR(pts[1].x, 50 + 25 * std::cos(0.7 * M_PI), 1e-9); // inner point at 126 degrees
    EXPECT_NEAR(pts[1].y, 50 - 25 * std::sin(0.7 * M_PI), 1e-9);

    CQVTPDiagramShape cloud;
    cloud.m_nShapeType = CQVTPDiagramShape::SHAPE_CLOUD;
    cloud.SetRect(CQVTPRect(0, 0, 140, 70));
    std::unique_ptr<CQVTPGeometry> gc(cloud.CreateShapeGeometry(&rm, FALSE));
    const CQVTPComplexGeometry* path = DYNAMIC_DOWNCAST(CQVTPComplexGeometry, gc.get());
    ASSERT_NE(path, nullptr);
    // Inner radii 50 and 25 (outer / 1.4); start at 112.5 degrees; eight lobes close the turn.
    const CQVTPPoint start(70 + 50 * std::cos(5 * M_PI / 8), 35 - 25 * std::sin(5 * M_PI / 8));
    EXPECT_NEAR(path->GetStartPoint().x, start.x, 1e-9);
    EXPECT_NEAR(path->GetStartPoint().y, start.y, 1e-9);
    ASSERT_EQ(path->GetSegments().GetSize(), 8);
    const CQVTPBezierSegment* last = DYNAMIC_DOWNCAST(CQVTPBezierSegment, path->GetSegments()[7]);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->m_Point3.x, start.x, 1e-9);
    EXPECT_NEAR(last->m_Point3.y, start.y, 1e-9);

    for (int type : {0, 1, 3, 5})
    {
        CQVTPDiagramShape direct;
        direct.m_nShapeType = type;
        direct.SetRect(CQVTPRect(0, 0, 100, 100));
        EXPECT_EQ(direct.CreateShapeGeometry(&rm, FALSE), nullptr) << type;
    }
    CQVTPDiagramShape empty;
    empty.m_nShapeType = CQVTPDiagramShape::SHAPE_STAR;
    empty.SetRect(CQVTPRect(10, 10, 10, 50));
    EXPECT_EQ(empty.CreateShapeGeometry(&rm, FALSE), nullptr);
    empty.OnDraw(&rm, CQVTPRect(0, 0, 100, 100), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(rm.Calls("FillGeometry").empty());
    EXPECT_TRUE(rm.Calls("DrawGeometry").empty());
}

TEST(DiagramShape, AnUnshadowedEllipseIsOutlinedTwiceAShadowedOneOnce)
{
    CQVTPDiagramShape s;
    s.m_nShapeType = CQVTPDiagramShape::SHAPE_ELLIPSE;
    s.m_dblThickness = 3.0;
    s.m_brShadow = CQVTPBrush(CQVTPColor(0, 0, 0, 1), 0.3);
    s.SetRect(CQVTPRect(0, 0, 100, 40));

    RecordingManager plain;
    s.OnDraw(&plain, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    const std::vector<std::string> expected = {"DrawEllipse 50,20 50,20 w1", "DrawEllipse 50,20 49,19 w3"};
    EXPECT_EQ(plain.Calls("DrawEllipse"), expected);

    CapsRecorder shadowed(0x01);
    s.OnDraw(&shadowed, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_EQ(shadowed.Calls("DrawEllipse"), std::vector<std::string>{"DrawEllipse 50,20 50,20 w1"});
    ASSERT_FALSE(shadowed.Calls("FillEllipse").empty());
    EXPECT_EQ(shadowed.Calls("FillEllipse")[0], "FillEllipse 53,23 50,20 type0");
}

// A table (0,0)-(100,100) with a caption 20 high and two rows 10 high each.
struct Table
{
    explicit Table(BOOL bCaption, double bottom = 100)
    {
        t.m_bShowCaption = bCaption;
        t.m_Caption.SetTextSize(CQVTPSize(50, 20));
        for (int i = 0; i < 2; i++)
        {
            CQVTPDiagramTextDataObject* row = new CQVTPDiagramTextDataObject(L"row", CQVTPColor(0, 0, 0, 1));
            row->SetTextSize(CQVTPSize(50, 10));
            t.AddData(row);
        }
        t.m_bTextSizesStale = FALSE;
        t.SetRect(CQVTPRect(0, 0, 100, bottom));
    }
    CQVTPPoint Port(UINT port)
    {
        CQVTPPoint pt(-1, -1);
        t.GetConnectionPoint(port, pt);
        return pt;
    }
    CQVTPDiagramTableShape t;
};

TEST(DiagramTable, TheCaptionStartsHiddenAndRowsOfferPortsAtBothEnds)
{
    CQVTPDiagramTableShape fresh;
    EXPECT_FALSE(fresh.m_bShowCaption);

    Table plain(FALSE);
    EXPECT_EQ(plain.Port(32), CQVTPPoint(4, 7)); // 2 in, half of 10 down
    EXPECT_EQ(plain.Port(33), CQVTPPoint(96, 7));
    EXPECT_EQ(plain.Port(34), CQVTPPoint(4, 21)); // after 10 + 4
    EXPECT_EQ(plain.Port(35), CQVTPPoint(96, 21));
    CQVTPPoint pt;
    EXPECT_FALSE(plain.t.GetConnectionPoint(1, pt)); // no centre, no sides
    EXPECT_FALSE(plain.t.GetConnectionPoint(13, pt));

    Table captioned(TRUE);
    EXPECT_EQ(captioned.Port(32), CQVTPPoint(4, 31)); // caption 20 + 4 lower
    EXPECT_EQ(captioned.Port(35), CQVTPPoint(96, 45));

    Table shallow(TRUE, 30);
    EXPECT_EQ(shallow.Port(32), CQVTPPoint(4, 30)); // would be 31: held at the bottom edge
}

TEST(DiagramTable, HitTestPicksTheRowSideAndFallsBackToTheCentre)
{
    Table captioned(TRUE);
    struct Case
    {
        double x, y;
        UINT port;
    } cases[] = {{10, 30, 32}, {60, 30, 33}, {50, 30, 32}, {90, 50, 35}, {10, 10, 1}, {10, 90, 1}, {200, 30, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(captioned.t.HitTestConnectionPoint(CQVTPPoint(k.x, k.y)), k.port) << k.x << "," << k.y;
    Table plain(FALSE);
    EXPECT_EQ(plain.t.HitTestConnectionPoint(CQVTPPoint(10, 10)), 32u);

    // Port 1 of a table does not exist: the anchor stays free where it was dropped.
    const CQVTPPoint drop(10, 10);
    EXPECT_EQ(captioned.t.MakeAnchorPoint(1, &drop), CQVTPDiagramAnchorPoint::FromPoint(drop));
}

// A manager whose images are 40 x 20 and that writes down where each is drawn.
class ImageManager : public RecordingManager
{
public:
    CQVTPSize GetImageSize(CQVTPImage&) override { return CQVTPSize(40, 20); }
    void DrawImage(const CQVTPImage&, const CQVTPPoint& pt, const CQVTPSize& size, double, int,
                   const CQVTPRect& src) override
    {
        Log("DrawImage " + Rect(CQVTPRect(pt, size)) + " from " + Rect(src));
    }
};

TEST(DiagramImage, AlignmentStretchingAndCropping)
{
    struct Case
    {
        const char* name;
        CQVTPRect rect;
        int horz, vert;
        BOOL lock;
        double scale;
        std::string drawn;
    } cases[] = {
        {"top left at its size", CQVTPRect(10, 10, 110, 60), 0, 0, TRUE, 1, "DrawImage 10,10,50,30 from 0,0,40,20"},
        {"centred", CQVTPRect(10, 10, 110, 60), 1, 1, TRUE, 1, "DrawImage 40,25,80,45 from 0,0,40,20"},
        {"bottom right", CQVTPRect(10, 10, 110, 60), 2, 2, TRUE, 1, "DrawImage 70,40,110,60 from 0,0,40,20"},
        {"stretched both ways", CQVTPRect(10, 10, 110, 60), 3, 3, TRUE, 1, "DrawImage 10,10,110,60 from 0,0,40,20"},
        {"wide with the lock, cropped at the bottom", CQVTPRect(10, 10, 110, 50), 3, 0, TRUE, 1,
         "DrawImage 10,10,110,50 from 0,0,40,16"},
        {"wide without the lock keeps its height", CQVTPRect(10, 10, 110, 50), 3, 0, FALSE, 1,
         "DrawImage 10,10,110,30 from 0,0,40,20"},
        {"larger than the rectangle, at the end: the start is cut", CQVTPRect(0, 0, 30, 10), 2, 2, TRUE, 1,
         "DrawImage 0,0,30,10 from 10,10,40,20"},
        {"scaled twice: twice the size, the whole picture", CQVTPRect(0, 0, 200, 100), 0, 0, TRUE, 2,
         "DrawImage 0,0,80,40 from 0,0,40,20"},
    };
    for (const Case& k : cases)
    {
        CQVTPDiagramImageObject img;
        img.SetScaleRatio(CQVTPSize(k.scale, k.scale));
        img.SetRect(k.rect);
        img.SetImageAlign(k.horz, k.vert, k.lock);
        ImageManager rm;
        img.OnDraw(&rm, CQVTPRect(0, 0, 500, 500), CQVTPBaseVisualObject::DRAW_STATIC);
        EXPECT_EQ(rm.Calls("DrawImage"), std::vector<std::string>{k.drawn}) << k.name;
        // A new image object draws only its picture.
        EXPECT_TRUE(rm.Calls("FillRectangle").empty()) << k.name;
        EXPECT_TRUE(rm.Calls("DrawRectangle").empty()) << k.name;
    }
}

} // namespace

TEST(DiagramTable, CaptionBandOnBothBackEnds)
{
    // A white table 100 x 60 whose caption (20 high when the band is laid out) sits on a
    // blue band: the band's rounded top (y 3) and its plain lower part (y 12, above the
    // caption's rule) are blue, the table below white. The caption is a blank, so that no
    // glyph covers the pixels looked at.
    // Direct2D under Wine cannot combine the two parts into one geometry; the band must
    // show all the same, or the caption's white text is lost on the white table.
    // A fresh table measures its caption on its first paint, before the band is laid out:
    // a picture cached from that paint keeps the whole band.
    const COLORREF band = RGB(90, 130, 200);
    for (int kind : {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_D2D})
    for (BOOL bFresh : {FALSE, TRUE})
    {
        SCOPED_TRACE(kind);
        SCOPED_TRACE(bFresh ? "fresh" : "measured");
        CQVTPDiagramTableShape t;
        t.SetRect(CQVTPRect(0, 0, 100, 60));
        t.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
        t.SetOutlineBrush(CQVTPBrush(CQVTPColor(0, 0, 0, 1)));
        t.m_brCaption = CQVTPBrush(CQVTPColor(band));
        t.m_bShowCaption = TRUE;
        t.m_Caption.SetText(L" ", CQVTPColor(1, 1, 1, 1), FALSE);
        if (!bFresh)
        {
            t.m_Caption.SetTextSize(CQVTPSize(50, 20));
            t.m_bTextSizesStale = FALSE;
        }
        Canvas canvas(110, 70, 0xFFFFFFFF);
        if (kind == CQVTPGraphicsManager::KIND_GDI)
        {
            CQVTPGraphicsManagerGDI m(canvas.pdc(), FALSE);
            t.OnDraw(&m, CQVTPRect(0, 0, 110, 70), CQVTPBaseVisualObject::DRAW_STATIC);
            m.EndDraw();
        }
        else
        {
            CQVTPGraphicsManagerD2D m;
            m.AttachDCWithRect(canvas.pdc(), CRect(0, 0, 110, 70));
            ASSERT_TRUE(m.BeginDraw());
            m.Clear(CQVTPColor(1, 1, 1, 1));
            t.OnDraw(&m, CQVTPRect(0, 0, 110, 70), CQVTPBaseVisualObject::DRAW_STATIC);
            m.EndDraw();
        }
        EXPECT_EQ(canvas.Color(50, 3), band);
        EXPECT_EQ(canvas.Color(50, 12), band);
        EXPECT_EQ(canvas.Color(50, 45), RGB(255, 255, 255));
    }
}
