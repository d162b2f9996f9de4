// Connectors: bounding box, refitting, how far each arrow head shortens the line, the line
// kinds, hit codes and the elbow and shelf routes.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "recording_manager.h"

#include <gtest/gtest.h>

namespace {

// Gives the connector unattached anchors, in the order of the list, and a box that fits them.
void AddFree(CQVTPDiagramConnector& c, std::initializer_list<CQVTPPoint> pts)
{
    for (const CQVTPPoint& pt : pts)
        c.AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(pt));
    // MoveRectTo and not SetRect: SetRect maps free points from the old box into the new one,
    // while the tests need the points exactly as given.
    c.MoveRectTo(c.CalcBoundingRect());
}

// Returns the points after routing, so for an elbow or a shelf the two inner ones can differ from
// the anchors put in. A std::vector is used because EXPECT_EQ can compare it as a whole.
std::vector<CQVTPPoint> Points(const CQVTPDiagramConnector& c)
{
    CQVTPPointsArray arr;
    c.GetPoints(arr);
    return std::vector<CQVTPPoint>(arr.GetData(), arr.GetData() + arr.GetSize());
}

// A line without extent on one axis gets 1 added on both sides of that axis, so x = 10 becomes 9
// to 11. A connector without points has an empty box.
TEST(DiagramConnector, BoundingBoxIsWidenedForStraightLinesAndSetRectMovesFreePoints)
{
    CQVTPDiagramConnector vertical;
    AddFree(vertical, {CQVTPPoint(10, 0), CQVTPPoint(10, 50)});
    EXPECT_EQ(vertical.CalcBoundingRect(), CQVTPRect(9, 0, 11, 50));
    CQVTPDiagramConnector horizontal;
    AddFree(horizontal, {CQVTPPoint(0, 7), CQVTPPoint(30, 7)});
    EXPECT_EQ(horizontal.CalcBoundingRect(), CQVTPRect(0, 6, 30, 8));
    CQVTPDiagramConnector none;
    EXPECT_EQ(none.CalcBoundingRect(), CQVTPRect());

    // Moved and scaled into the new box: (0,0)-(100,50) into (10,10)-(210,110).
    CQVTPDiagramConnector c;
    AddFree(c, {CQVTPPoint(0, 0), CQVTPPoint(50, 10), CQVTPPoint(100, 50)});
    c.SetRect(CQVTPRect(10, 10, 210, 110));
    // Both axes are scaled by 2 and shifted by 10, so the middle point (50,10) becomes (10 + 100,
    // 10 + 20) = (110,30).
    const std::vector<CQVTPPoint> expected = {CQVTPPoint(10, 10), CQVTPPoint(110, 30), CQVTPPoint(210, 110)};
    EXPECT_EQ(Points(c), expected);

    // Inserting a point refits a free connector; indices past the end are refused.
    EXPECT_FALSE(c.InsertPoint(4, CQVTPPoint(0, 0)));
    // Index 3 equals the number of points and appends; 4 would leave a gap.
    EXPECT_TRUE(c.InsertPoint(3, CQVTPPoint(300, 200)));
    EXPECT_EQ(c.GetRect(), CQVTPRect(10, 10, 300, 200));
    bool thrown = false;
    try
    {
        c.GetAnchorPoint(9);
    }
    catch (CInvalidArgException* e)
    {
        thrown = true;
        // MFC throws its exceptions by pointer, and the handler that ends them has to release them
        // with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

// Where the drawn line ends for each end-arrow kind, for a line from (0,0) to (100,0) with
// length 11 and width 3: the tip at 100, the base of the head at 89, the notch at 2 (2W/3).
TEST(DiagramConnector, EachArrowKindShortensTheLineToItsBase)
{
    struct Case
    {
        // A plain number, so that 9, which is no known kind, can be tried as well; it must behave
        // like 0, no head.
        int type;
        // Type 2 stops at 100 - 2 * 3 / 3 = 98, types 3 to 8 at 100 - 11 = 89. The others leave
        // the line its full length.
        double lineEnd;
    } cases[] = {{0, 100}, {1, 100}, {2, 98}, {3, 89}, {4, 89}, {5, 89}, {6, 89}, {7, 89}, {8, 89}, {9, 100}};
    for (const Case& k : cases)
    {
        CQVTPDiagramConnector c;
        AddFree(c, {CQVTPPoint(0, 0), CQVTPPoint(100, 0)});
        c.SetEndArrow(k.type, 11, 3);
        // Writes the drawing calls down as text. A fresh one for each case keeps the counts below
        // from adding up over the loop.
        RecordingManager rm;
        c.OnDraw(&rm, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
        const std::vector<std::string> lines = rm.Calls("DrawLines");
        ASSERT_EQ(lines.size(), 1u) << k.type;
        EXPECT_EQ(lines[0], "DrawLines 0,0 " + RecordingManager::Num(k.lineEnd) + ",0 w1 cap0 join0") << k.type;
        // Filled kinds are filled; every kind but none and the unknown one is outlined.
        const bool filled = k.type == 2 || k.type == 4 || k.type == 6 || k.type == 8;
        EXPECT_EQ(rm.Calls("FillGeometry").size(), filled ? 1u : 0u) << k.type;
        EXPECT_EQ(rm.Calls("DrawGeometry").size(), k.type >= 1 && k.type <= 8 ? 1u : 0u) << k.type;
    }
}

TEST(DiagramConnector, ArrowHeadsPointAlongTheLineAndCoincidentPointsPointRight)
{
    // Filled triangle at the end of a line to the right: tip (100,0), base corners at x 89.
    CQVTPDiagramConnector right;
    AddFree(right, {CQVTPPoint(0, 0), CQVTPPoint(100, 0)});
    right.SetEndArrow(CQVTPDiagramArrow::TRIANGLE_FILLED, 11, 3);
    RecordingManager rm;
    right.OnDraw(&rm, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    ASSERT_EQ(rm.Calls("FillGeometry").size(), 1u);
    // The width 3 is taken to each side of the line, so the base reaches from y = 3 to y = -3.
    EXPECT_EQ(rm.Calls("FillGeometry")[0], "FillGeometry path 100,0 L89,3 L89,-3 Z type0");

    // Begin head of a downward line: the line starts 11 below the tip.
    CQVTPDiagramConnector down;
    AddFree(down, {CQVTPPoint(0, 0), CQVTPPoint(0, 100)});
    down.SetBeginArrow(CQVTPDiagramArrow::TRIANGLE, 11, 3);
    RecordingManager rm2;
    // What rm2 recorded is not looked at; the check concerns the offset the head holds after a
    // drawing.
    down.OnDraw(&rm2, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_EQ(down.GetBeginArrowInfo().m_ptLineOffset, CQVTPPoint(0, 11));

    // Two points in one place: the head looks along +x from the tip.
    CQVTPDiagramConnector dot;
    AddFree(dot, {CQVTPPoint(50, 50), CQVTPPoint(50, 50)});
    dot.SetEndArrow(CQVTPDiagramArrow::DIAMOND, 11, 3);
    RecordingManager rm3;
    dot.OnDraw(&rm3, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_EQ(dot.GetEndArrowInfo().m_ptLineOffset, CQVTPPoint(11, 0));
    // The head starts at the tip (50,50) and ends at 50 + 11 = 61. The side corners lie halfway,
    // at 50 + 5.5 = 55.5, and 3 above and below.
    EXPECT_EQ(rm3.Calls("DrawGeometry")[0], "DrawGeometry path 50,50 L55.5,47 L61,50 L55.5,53 Z w1");

    // A head of no length draws nothing and the line runs to the tip.
    dot.SetEndArrow(CQVTPDiagramArrow::TRIANGLE, 0, 3);
    RecordingManager rm4;
    dot.OnDraw(&rm4, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
    EXPECT_TRUE(rm4.Calls("DrawGeometry").empty());
    EXPECT_EQ(rm4.Calls("DrawLines"), std::vector<std::string>{"DrawLines 50,50 50,50 w1 cap0 join0"});
}

// With two points the curve type has no effect and the line goes through DrawLines. From three
// points on it is one DrawGeometry call, type 0 giving a polyline and type 1 a spline.
TEST(DiagramConnector, TwoPointsAreStraightMoreArePolylineOrSpline)
{
    struct Case
    {
        const char* name;
        // The list refers to an array that lives as long as cases, because it is initialized
        // inside the braces of cases. A Case copied out of this test would not keep that array
        // alive.
        std::initializer_list<CQVTPPoint> pts;
        int curve;
        const char* call;
        std::string expected;
    } cases[] = {
        {"two points, spline kind", {CQVTPPoint(0, 0), CQVTPPoint(100, 0)}, 1, "DrawLines",
         "DrawLines 0,0 100,0 w1 cap0 join0"},
        {"three points, polyline", {CQVTPPoint(0, 0), CQVTPPoint(50, 50), CQVTPPoint(100, 0)}, 0, "DrawGeometry",
         "DrawGeometry path 0,0 L50,50 L100,0 w1"},
        {"three points, spline", {CQVTPPoint(0, 0), CQVTPPoint(50, 50), CQVTPPoint(100, 0)}, 1, "DrawGeometry",
         "DrawGeometry geometry w1"},
    };
    for (const Case& k : cases)
    {
        CQVTPDiagramConnector c;
        AddFree(c, k.pts);
        c.SetCurveType(k.curve);
        RecordingManager rm;
        c.OnDraw(&rm, CQVTPRect(0, 0, 200, 200), CQVTPBaseVisualObject::DRAW_STATIC);
        // Stops the test here if the call is missing, as the next line would read past the end of
        // an empty list.
        ASSERT_EQ(rm.Calls(k.call).size(), 1u) << k.name;
        EXPECT_EQ(rm.Calls(k.call)[0], k.expected) << k.name;
    }
}

// In edit mode the first end gives 13, the last 17, the bend 33 and the line itself 2. Outside
// edit mode both an end and the line give 1. A miss is 0 in both modes.
TEST(DiagramConnector, HitCodesForEndsBendsAndTheLine)
{
    CQVTPDiagramVisualContainer box;
    // Put into a container because edit mode is set there, and the codes depend on it.
    CQVTPDiagramConnector* c = new CQVTPDiagramConnector;
    AddFree(*c, {CQVTPPoint(0, 0), CQVTPPoint(50, 40), CQVTPPoint(100, 0)});
    box.AddConnector(c);
    struct Case
    {
        // At x = 25 the line is at y = 20, so (25,21) is a near hit within the tolerance. (50,10)
        // lies inside the bounding box but far from both legs, so it shows that the box alone is
        // not enough.
        BOOL edit;
        double x, y;
        UINT code;
    } cases[] = {
        {TRUE, 0, 0, 13},     {TRUE, 100, 0, 17},  {TRUE, 50, 40, 33}, {TRUE, 25, 21, 2}, {TRUE, 50, 10, 0},
        {FALSE, 100, 0, 1},   {FALSE, 25, 21, 1},  {FALSE, 200, 0, 0},
    };
    for (const Case& k : cases)
    {
        box.SetEditMode(k.edit);
        EXPECT_EQ(c->HitTestSizingHandle(CQVTPPoint(k.x, k.y)), k.code) << k.x << "," << k.y << " edit " << k.edit;
    }
}

// One case for the elbow and shelf tests: the ends b and e go in, bend1 and bend2 are the expected
// inner points. The shelf test does not read orientation or middle.
struct Route
{
    const char* name;
    int orientation;
    CQVTPPoint b, e, middle;
    CQVTPPoint bend1, bend2;
};

TEST(DiagramConnector, ElbowRoutesThroughTheMiddlePoint)
{
    // Orientation 0 goes by the larger extent: 100 by 40 bends at x = 50, 40 by 100 at y = 50, and
    // equal extents count as wide. Orientation 2 bends the wide case at y = 20 all the same.
    const Route routes[] = {
        {"wide: out and in horizontally", 0, CQVTPPoint(0, 0), CQVTPPoint(100, 40), CQVTPPoint(50, 20),
         CQVTPPoint(50, 0), CQVTPPoint(50, 40)},
        {"tall: out and in vertically", 0, CQVTPPoint(0, 0), CQVTPPoint(40, 100), CQVTPPoint(20, 50),
         CQVTPPoint(0, 50), CQVTPPoint(40, 50)},
        {"square: horizontal first", 0, CQVTPPoint(0, 0), CQVTPPoint(60, 60), CQVTPPoint(30, 30),
         CQVTPPoint(30, 0), CQVTPPoint(30, 60)},
        {"forced vertical", 2, CQVTPPoint(0, 0), CQVTPPoint(100, 40), CQVTPPoint(50, 20), CQVTPPoint(0, 20),
         CQVTPPoint(100, 20)},
    };
    for (const Route& r : routes)
    {
        CQVTPDiagramElbowConnector c(r.orientation);
        // The inner anchors are merely copies of the ends. Four are needed for a route, and it
        // puts the bends in their place.
        AddFree(c, {r.b, r.b, r.e, r.e});
        // Minimum and maximum give a proper box whichever way the line runs. It is set before the
        // middle point.
        c.MoveRectTo(CQVTPRect(std::min(r.b.x, r.e.x), std::min(r.b.y, r.e.y), std::max(r.b.x, r.e.x),
                               std::max(r.b.y, r.e.y)));
        c.SetMiddlePoint(r.middle);
        const std::vector<CQVTPPoint> expected = {r.b, r.bend1, r.bend2, r.e};
        EXPECT_EQ(Points(c), expected) << r.name;
    }
    // Fewer than four anchors are not routed.
    CQVTPDiagramElbowConnector three;
    AddFree(three, {CQVTPPoint(0, 0), CQVTPPoint(7, 7), CQVTPPoint(100, 40)});
    three.SetMiddlePoint(CQVTPPoint(50, 20));
    // The inner point stays at (7,7): neither the route nor the middle point touches it.
    const std::vector<CQVTPPoint> unchanged = {CQVTPPoint(0, 0), CQVTPPoint(7, 7), CQVTPPoint(100, 40)};
    EXPECT_EQ(Points(three), unchanged);
}

// The offset is taken from each end towards the other. From 0 to 100 the bends are at 10 and 90;
// with the ends swapped they are at 90 and 10. The piece between the bends runs slanting, from y =
// 0 to y = 40.
TEST(DiagramConnector, ShelfLeavesEachEndByTheOffset)
{
    const Route routes[] = {
        {"end to the right", 0, CQVTPPoint(0, 0), CQVTPPoint(100, 40), CQVTPPoint(), CQVTPPoint(10, 0),
         CQVTPPoint(90, 40)},
        {"end to the left", 0, CQVTPPoint(100, 0), CQVTPPoint(0, 40), CQVTPPoint(), CQVTPPoint(90, 0),
         CQVTPPoint(10, 40)},
    };
    for (const Route& r : routes)
    {
        CQVTPDiagramShelfConnector c(10.0);
        AddFree(c, {r.b, r.b, r.e, r.e});
        // Both cases span the same box, so it can be constant here.
        c.MoveRectTo(CQVTPRect(0, 0, 100, 40));
        c.SetOffset(10.0);
        const std::vector<CQVTPPoint> expected = {r.b, r.bend1, r.bend2, r.e};
        EXPECT_EQ(Points(c), expected) << r.name;
        EXPECT_EQ(c.GetCurveType(), 0) << r.name;
    }
}

} // namespace
