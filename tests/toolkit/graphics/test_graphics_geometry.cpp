// Geometry resources: spline control points, path building, arc centres, scaling and the
// run-time class of the spline.
#include "recording_manager.h"

#include <gtest/gtest.h>

namespace {

// Order, duplicates and an optional third coordinate are kept as written; the closed spline below
// relies on repeating its first point at the end.
CQVTPPointsArray Points(std::initializer_list<CQVTPPoint> list)
{
    CQVTPPointsArray points;
    for (const CQVTPPoint& pt : list)
        points.Add(pt);
    return points;
}

} // namespace

TEST(GraphicsGeometry, SplineControlPoints)
{
    // Two points are too few for a spline, so the point list stays empty.
    EXPECT_EQ(CQVTPSplineGeometry(Points({{0, 0}, {10, 0}})).GetPoints().GetSize(), 0);

    // Three points on a line, open, chord-weighted: the ends repeat as their own neighbours.
    CQVTPSplineGeometry spline(Points({{0, 0}, {10, 0}, {20, 0}}), TRUE, FALSE);
    const CQVTPPointsArray& p = spline.GetPoints();
    // The list holds the start point, then two controls and an end for each span: 3 points make 2
    // spans, 2 * 3 + 1 = 7.
    ASSERT_EQ(p.GetSize(), 7);
    // Control 1 is P0 + (P1 - previous) / 6 and control 2 is P1 - (next - P0) / 6. In span 0 the
    // previous point is P0 itself, giving 10 / 6, while the next is 20, giving 10 - 20 / 6. Both
    // chords are 10 long, so the weighting leaves these values alone.
    const double expected[] = {0, 10.0 / 6, 10 - 20.0 / 6, 10, 10 + 20.0 / 6, 20 - 10.0 / 6, 20};
    for (int i = 0; i < 7; i++)
    {
        EXPECT_NEAR(p[i].x, expected[i], 1e-12) << i;
        EXPECT_EQ(p[i].y, 0.0) << i;
    }
    EXPECT_FALSE(spline.IsClosed());

    // Full tension pulls the control points onto the span's ends.
    CQVTPSplineGeometry tight(Points({{0, 0}, {10, 5}, {20, 0}}), FALSE, FALSE, 1.0, 0.3, -0.2);
    const CQVTPPointsArray& t = tight.GetPoints();
    ASSERT_EQ(t.GetSize(), 7);
    // Indexes 0, 3 and 6 are the curve's own points; 1 and 2 are the controls of span 0, 4 and 5
    // those of span 1. The non-zero 0.3 and -0.2 must have no effect here.
    EXPECT_EQ(t[1], CQVTPPoint(0, 0));
    EXPECT_EQ(t[2], CQVTPPoint(10, 5));
    EXPECT_EQ(t[4], CQVTPPoint(10, 5));
    EXPECT_EQ(t[5], CQVTPPoint(20, 0));

    // Closed: the neighbour before the first point is point n - 2.
    CQVTPSplineGeometry closed(Points({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), FALSE, TRUE);
    const CQVTPPointsArray& c = closed.GetPoints();
    // Point n - 1 repeats the first point, so taking it as the neighbour would give a zero-length
    // chord and a control at (10 / 6, 0).
    ASSERT_EQ(c.GetSize(), 10);
    // Control 1 of span 0: P0 + ((P1 - P0) + (P0 - P2)) / 6 = (0, 0) + ((10, 0) + (-10, -10)) / 6.
    EXPECT_NEAR(c[1].x, 0.0, 1e-12);
    EXPECT_NEAR(c[1].y, -10.0 / 6, 1e-12);
}

TEST(GraphicsGeometry, SplineIsNotTestedAsPolygon)
{
    CQVTPSplineGeometry spline(Points({{0, 0}, {10, 0}, {20, 0}}));
    CQVTPPolygonGeometry polygon(Points({{0, 0}, {10, 0}, {20, 0}}));
    // A spline's list mixes controls with curve points, so code that picks polygons by run-time
    // class must not join them as corners.
    EXPECT_FALSE(spline.IsKindOf(RUNTIME_CLASS(CQVTPPolygonGeometry)));
    EXPECT_TRUE(spline.IsKindOf(RUNTIME_CLASS(CQVTPGeometry)));
    EXPECT_TRUE(polygon.IsKindOf(RUNTIME_CLASS(CQVTPPolygonGeometry)));
    EXPECT_TRUE(polygon.IsKindOf(RUNTIME_CLASS(CQVTPGraphicsResource)));
}

TEST(GraphicsGeometry, NullGeometries)
{
    EXPECT_TRUE(CQVTPRoundedRectangleGeometry(CQVTPRoundedRect(CQVTPRect(0, 0, 10, 10), 0, 3)).IsNull());
    EXPECT_FALSE(CQVTPRoundedRectangleGeometry(CQVTPRoundedRect(CQVTPRect(0, 0, 10, 10), 2, 3)).IsNull());
    EXPECT_TRUE(CQVTPRectangleGeometry(CQVTPRect()).IsNull());
    // One zero side is not enough to make a rectangle null, whereas one zero radius is for the
    // rounded rectangle and the ellipse.
    EXPECT_FALSE(CQVTPRectangleGeometry(CQVTPRect(0, 0, 0, 5)).IsNull());
    EXPECT_TRUE(CQVTPEllipseGeometry(CQVTPEllipse(CQVTPPoint(5, 5), 0, 5)).IsNull());
    EXPECT_TRUE(CQVTPPolygonGeometry().IsNull());
    // A start point without segments still counts as null.
    EXPECT_TRUE(CQVTPComplexGeometry(CQVTPPoint(1, 1)).IsNull());
}

TEST(GraphicsGeometry, ComplexPathBuilding)
{
    // Without a start there is nothing to draw from, so lines, curves and arcs are dropped rather
    // than starting at the origin.
    CQVTPComplexGeometry unset;
    unset.AddLine(CQVTPPoint(5, 5));
    unset.AddBezier(CQVTPPoint(1, 1), CQVTPPoint(2, 2), CQVTPPoint(3, 3));
    unset.AddArc(CQVTPPoint(5, 5), 3, 3);
    EXPECT_TRUE(unset.IsEmpty());

    CQVTPComplexGeometry path(CQVTPPoint(0, 0), FALSE);
    // A negative radius is stored as 0, not as its absolute value.
    path.AddArc(CQVTPPoint(5, 5), -3, 4);
    CQVTPArcSegment* arc = DYNAMIC_DOWNCAST(CQVTPArcSegment, path.GetSegments()[0]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->m_radiusX, 0.0);
    EXPECT_EQ(arc->m_radiusY, 4.0);

    // Points on an unset start: the first becomes the start.
    CQVTPComplexGeometry lines;
    lines.AddPoints(Points({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(RecordingManager::Shape(lines), "path 1,1 L2,2 L3,3 Z");
    // On a set start the first point is joined by a line.
    lines.AddPoints(Points({{4, 4}}));
    EXPECT_EQ(RecordingManager::Shape(lines), "path 1,1 L2,2 L3,3 L4,4 Z");

    CQVTPComplexGeometry curve;
    // The first point is the start, (1,1) to (3,3) fill one segment, and the lone (4,4) fills all
    // three places of the second.
    curve.AddPoints(Points({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), TRUE);
    ASSERT_EQ(curve.GetSegments().GetSize(), 2);
    CQVTPBezierSegment* last = DYNAMIC_DOWNCAST(CQVTPBezierSegment, curve.GetSegments()[1]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_Point1, CQVTPPoint(4, 4)); // indexes past the end take the last point
    EXPECT_EQ(last->m_Point3, CQVTPPoint(4, 4));

    CQVTPComplexGeometry two;
    // With a single point after the start, a line is added although curves were asked for.
    two.AddPoints(Points({{0, 0}, {7, 7}}), TRUE);
    EXPECT_EQ(RecordingManager::Shape(two), "path 0,0 L7,7 Z");

    // Clearing also forgets the start, so segments added next need a new one.
    two.Clear();
    EXPECT_FALSE(two.IsStartSet());
    EXPECT_TRUE(two.IsEmpty());
}

TEST(GraphicsGeometry, ArcCenter)
{
    // Two circles of radius 10 pass through (0, 0) and (10, 10), centred on (0, 10) and (10, 0).
    // Equal flags select (10, 0), differing flags (0, 10).
    struct Case
    {
        BOOL clockwise, large;
        CQVTPPoint centre;
    } cases[] = {
        {TRUE, FALSE, CQVTPPoint(0, 10)}, // clockwise short way from the top to the right of the circle
        {FALSE, FALSE, CQVTPPoint(10, 0)},
        {TRUE, TRUE, CQVTPPoint(10, 0)},
        {FALSE, TRUE, CQVTPPoint(0, 10)},
    };
    for (const Case& c : cases)
    {
        CQVTPArcSegment arc(CQVTPPoint(10, 10), 10, 10, c.clockwise, c.large, 0);
        BOOL bLarge = FALSE;
        double rx = 0, ry = 0;
        const CQVTPPoint centre = arc.GetArcCenter(CQVTPPoint(0, 0), bLarge, rx, ry);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-9) << c.clockwise << c.large;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-9) << c.clockwise << c.large;
        EXPECT_EQ(bLarge, c.large);
        EXPECT_EQ(rx, 10.0);
    }

    // Radii too small for the distance: the midpoint, enlarged radii, the large flag cleared.
    CQVTPArcSegment small(CQVTPPoint(10, 0), 1, 2, TRUE, TRUE, 0);
    BOOL bLarge = TRUE;
    double rx = 0, ry = 0;
    // The ends are 10 apart, so radius 1 grows to the half distance 5 and radius 2 to 10. The arc
    // is then half an ellipse, where large and small no longer differ.
    const CQVTPPoint mid = small.GetArcCenter(CQVTPPoint(0, 0), bLarge, rx, ry);
    EXPECT_NEAR(mid.x, 5, 1e-12);
    EXPECT_NEAR(mid.y, 0, 1e-12);
    EXPECT_NEAR(rx, 5, 1e-12);
    EXPECT_NEAR(ry, 10, 1e-12); // ratio 2 kept
    EXPECT_FALSE(bLarge);

    CQVTPArcSegment flat(CQVTPPoint(10, 0), 0, 5, TRUE, FALSE, 0);
    // One zero radius zeroes both. Callers must look at the radii, because (0, 0) can also be a
    // real centre.
    EXPECT_EQ(flat.GetArcCenter(CQVTPPoint(0, 0), bLarge, rx, ry), CQVTPPoint(0, 0, 0));
    EXPECT_EQ(rx, 0.0);
    EXPECT_EQ(ry, 0.0);
}

TEST(GraphicsGeometry, Scaling)
{
    RecordingManager manager;
    CQVTPRectangleGeometry rect(CQVTPRect(10, 20, 30, 50));
    // Handing the geometry to a manager first lets the last check cover a native object made for
    // the old size.
    manager.CreateGeometry(rect);
    rect.Scale(2, 2, CQVTPPoint(10, 20));
    // The pivot corner stays put; the other moves to 10 + 20 * 2 = 50 and 20 + 30 * 2 = 80.
    EXPECT_EQ(rect.GetRectangle(), CQVTPRect(10, 20, 50, 80));
    EXPECT_TRUE(rect.GetNative() == nullptr);

    CQVTPEllipseGeometry ellipse(CQVTPEllipse(CQVTPPoint(5, 5, 7), 2, 3));
    ellipse.Scale(2, 3, CQVTPPoint(0, 0));
    // Only x and y are scaled; the third coordinate passes through.
    EXPECT_EQ(ellipse.GetEllipse().point, CQVTPPoint(10, 15, 7));
    EXPECT_EQ(ellipse.GetEllipse().radiusX, 4.0);
    EXPECT_EQ(ellipse.GetEllipse().radiusY, 9.0);

    CQVTPRoundedRectangleGeometry rounded(CQVTPRoundedRect(CQVTPRect(0, 0, 10, 10), 2, 4));
    rounded.Scale(0.5, 2, CQVTPPoint(10, 0));
    // The pivot is on the right edge, so the left edge moves to 10 - 10 * 0.5 = 5.
    EXPECT_EQ(rounded.GetRoundedRect().rect, CQVTPRect(5, 0, 10, 20));
    EXPECT_EQ(rounded.GetRoundedRect().radiusX, 1.0);
    EXPECT_EQ(rounded.GetRoundedRect().radiusY, 8.0);

    CQVTPPolygonGeometry polygon(Points({{1, 1, 5}, {3, 2, 6}}));
    polygon.Scale(2, 2, CQVTPPoint(1, 1));
    EXPECT_EQ(polygon.GetPoints()[1], CQVTPPoint(5, 3, 6));
}

TEST(GraphicsGeometry, RingSideGeometry)
{
    CQVTPComplexGeometry side;
    BuildRingSideGeometry(side, CQVTPPoint(30, 60), 200, 100, 40, 20, CQVTPPoint(50, 50), 10);
    // The upper edge joins (30, 60) and (90, 50), and the lower edge is the same 10 further down.
    // The second arc runs backwards, hence the opposite direction, and closing the path joins (90,
    // 50) to (90, 60).
    EXPECT_EQ(RecordingManager::Shape(side), "path 90,60 A30,70cw L30,60 A90,50ccw Z");

    CQVTPComplexGeometry above;
    BuildRingSideGeometry(above, CQVTPPoint(30, 40), 200, 100, 40, 20, CQVTPPoint(50, 50), 10);
    // Only the point's y differs from the call before: 40 lies above the centre's 50, so no path
    // is begun.
    EXPECT_FALSE(above.IsStartSet());
}
