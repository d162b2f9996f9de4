// Geometry resources: their values, scaling, spline control points, path building and the
// centre of an arc through two points.
#include "QVTPGraphicsGeometry.h"

#include "QVTPGraphicsManager.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>

// Keeps shapes as plain values beside a native form that the graphics manager measures and
// releases. SetRectangle, SetWindingFill and the Scale overrides of the simple shapes and the
// polygon call Destroy before they change a value, so the native form does not outlive the values
// it stands for; without a manager a shape is only data. The spline turns its points into Bezier
// control points once, in its constructor. The complex geometry owns a chain of segments and takes
// them only after a start point is set. The two builders at the end use that chain to describe a
// curved band and the outline of a bent tube.
IMPLEMENT_DYNAMIC(CQVTPGeometry, CQVTPGraphicsResource)
IMPLEMENT_DYNAMIC(CQVTPRectangleGeometry, CQVTPGeometry)
IMPLEMENT_DYNAMIC(CQVTPEllipseGeometry, CQVTPGeometry)
IMPLEMENT_DYNAMIC(CQVTPRoundedRectangleGeometry, CQVTPGeometry)
IMPLEMENT_DYNAMIC(CQVTPPolygonGeometry, CQVTPGeometry)
// The spline is drawn as Bezier spans, never as a polygon: its class record skips the polygon.
IMPLEMENT_DYNAMIC(CQVTPSplineGeometry, CQVTPGeometry)
IMPLEMENT_DYNAMIC(CQVTPComplexGeometry, CQVTPGeometry)
IMPLEMENT_DYNAMIC(CQVTPLineSegment, CObject)
IMPLEMENT_DYNAMIC(CQVTPBezierSegment, CObject)
IMPLEMENT_DYNAMIC(CQVTPArcSegment, CObject)

namespace {

// The origin is the fixed point of the scaling: with origin 4 and scale 2, 10 becomes 16 and 4
// stays 4.
double ScaleAbout(double v, double origin, double scale)
{
    return (v - origin) * scale + origin;
}

} // namespace

// ---- base -----------------------------------------------------------------------------------

CQVTPGeometry::~CQVTPGeometry()
{
    Destroy(TRUE);
}

void CQVTPGeometry::Destroy(BOOL bDetachFromManager)
{
    // The manager is held in a local so that both calls below reach the same one, whatever happens
    // to the member in between. Detaching comes first: the resource is off the manager's list
    // before its native shape is released.
    CQVTPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    if (bDetachFromManager)
        pManager->DetachResource(this);
    pManager->DestroyGeometry(*this);
}

CQVTPRect CQVTPGeometry::GetBoundingRect()
{
    // Without a manager nothing can measure the shape, and the caller gets the rectangle as its
    // default constructor leaves it.
    CQVTPRect rect;
    if (m_pManager != NULL)
        m_pManager->GetGeometryBoundingRect(*this, rect);
    return rect;
}

// The base has no coordinates to scale; a shape without an override stays as it is.
void CQVTPGeometry::Scale(double, double, const CQVTPPoint&)
{
}

void CQVTPGeometry::SetWindingFill(BOOL bWinding)
{
    // Reduced to TRUE or FALSE first, so that a caller passing 2 does not look like a change from
    // TRUE and cost the native shape.
    bWinding = bWinding ? TRUE : FALSE;
    if (bWinding == m_bWindingFill)
        return;
    Destroy(TRUE); // the native shape was made with the other rule
    m_bWindingFill = bWinding;
}

// ---- simple shapes --------------------------------------------------------------------------

BOOL CQVTPRectangleGeometry::IsNull() const
{
    // Only the all-zero rectangle counts as null. One with no width but other coordinates does
    // not, nor does one that still has a native shape.
    return m_rect.left == 0.0 && m_rect.right == 0.0 && m_rect.top == 0.0 && m_rect.bottom == 0.0 &&
           m_pNative == NULL;
}

void CQVTPRectangleGeometry::SetRectangle(const CQVTPRect& rect)
{
    // An equal rectangle keeps the native shape, so repeated calls with the same value cost
    // nothing.
    if (rect == m_rect)
        return;
    Destroy(TRUE);
    m_rect = rect;
}

static void ScaleRect(CQVTPRect& rect, double scaleX, double scaleY, const CQVTPPoint& ptOrigin)
{
    // The size must be read before the left and top edges move, since the other two edges are
    // rebuilt from it. With origin 0 and scale 2, edges 10 and 30 become 20 and 20 + 20 * 2 = 60.
    const double width = rect.Width(), height = rect.Height();
    rect.left = ScaleAbout(rect.left, ptOrigin.x, scaleX);
    rect.right = rect.left + width * scaleX;
    rect.top = ScaleAbout(rect.top, ptOrigin.y, scaleY);
    rect.bottom = rect.top + height * scaleY;
}

void CQVTPRectangleGeometry::Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin)
{
    Destroy(TRUE);
    ScaleRect(m_rect, scaleX, scaleY, ptOrigin);
}

BOOL CQVTPEllipseGeometry::IsNull() const
{
    // One radius of zero or less is enough to make the ellipse empty, unless a native shape
    // exists.
    return (m_ellipse.radiusX <= 0.0 || m_ellipse.radiusY <= 0.0) && m_pNative == NULL;
}

void CQVTPEllipseGeometry::Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin)
{
    Destroy(TRUE);
    m_ellipse.point.x = ScaleAbout(m_ellipse.point.x, ptOrigin.x, scaleX);
    m_ellipse.point.y = ScaleAbout(m_ellipse.point.y, ptOrigin.y, scaleY);
    // Radii are lengths, so they take the factor alone; the origin moves only the centre.
    m_ellipse.radiusX *= scaleX;
    m_ellipse.radiusY *= scaleY;
}

BOOL CQVTPRoundedRectangleGeometry::IsNull() const
{
    const CQVTPRect& r = m_roundedRect.rect;
    return r.left == r.right || r.top == r.bottom || m_roundedRect.radiusX == 0.0 || m_roundedRect.radiusY == 0.0;
}

void CQVTPRoundedRectangleGeometry::Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin)
{
    Destroy(TRUE);
    ScaleRect(m_roundedRect.rect, scaleX, scaleY, ptOrigin);
    m_roundedRect.radiusX *= scaleX;
    m_roundedRect.radiusY *= scaleY;
}

// ---- polygon and spline ---------------------------------------------------------------------

BOOL CQVTPPolygonGeometry::IsNull() const
{
    return m_arPoints.GetSize() == 0 && m_pNative == NULL;
}

void CQVTPPolygonGeometry::Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin)
{
    Destroy(TRUE);
    for (INT_PTR i = 0; i < m_arPoints.GetSize(); i++)
    {
        // A reference, so the scaled values land in the array itself. The z coordinate is left
        // alone.
        CQVTPPoint& pt = m_arPoints[i];
        pt.x = ScaleAbout(pt.x, ptOrigin.x, scaleX);
        pt.y = ScaleAbout(pt.y, ptOrigin.y, scaleY);
    }
}

void CQVTPPolygonGeometry::Clear()
{
    // Back to an empty, closed polygon. The native shape is released directly, without detaching,
    // so the manager keeps this resource on its list.
    m_bClosed = TRUE;
    m_nCurveType = 0;
    m_arPoints.RemoveAll();
    if (m_pManager != NULL)
        m_pManager->DestroyGeometry(*this);
}

void CQVTPSplineGeometry::Clear()
{
    m_bClosed = TRUE;
    m_arPoints.RemoveAll();
    if (m_pManager != NULL)
        m_pManager->DestroyGeometry(*this);
}

CQVTPSplineGeometry::CQVTPSplineGeometry(const CQVTPPointsArray& points, BOOL bChordWeighted, BOOL bClosed,
                                         double tension, double bias, double continuity)
{
    // Clear sets the closed flag to TRUE, so the caller's value has to be stored after it.
    Clear();
    m_bClosed = bClosed;
    const INT_PTR n = points.GetSize();
    // Two points or fewer leave the spline empty. Otherwise n points give 1 + 3 * (n - 1) entries:
    // the start, then two control points and an end for each span, so 4 points give 10.
    if (n < 3)
        return;

    auto clamp1 = [](double v) { return std::max(-1.0, std::min(1.0, v)); };
    const double t = clamp1(tension), b = clamp1(bias), c = clamp1(continuity);
    auto length = [](const CQVTPPoint& p, const CQVTPPoint& q) {
        double l = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
        // Coincident points get length 1 because the lengths are used as divisors. This also
        // covers the ends of an open curve, where a point is its own neighbour.
        return l <= kEps ? 1.0 : l;
    };

    m_arPoints.Add(points[0]);
    for (INT_PTR i = 0; i + 1 < n; i++)
    {
        const CQVTPPoint& p0 = points[i];
        const CQVTPPoint& p1 = points[i + 1];
        // A closed curve wraps to points[n - 2] and points[1], which fits a list whose last point
        // repeats the first; no closing span is added here. In an open curve the end point stands
        // in for its missing neighbour, and that difference becomes zero.
        const CQVTPPoint& prev = i > 0 ? points[i - 1] : (bClosed ? points[n - 2] : points[0]);
        const CQVTPPoint& next = i + 2 < n ? points[i + 2] : (bClosed ? points[1] : points[n - 1]);

        CQVTPPoint c1, c2;
        double* pc1[3] = {&c1.x, &c1.y, &c1.z};
        double* pc2[3] = {&c2.x, &c2.y, &c2.z};
        const double a0[3] = {p0.x, p0.y, p0.z}, a1[3] = {p1.x, p1.y, p1.z};
        const double ap[3] = {prev.x, prev.y, prev.z}, an[3] = {next.x, next.y, next.z};
        if (bChordWeighted)
        {
            // The neighbouring chord is rescaled to this chord's length, so uneven spacing does
            // not distort the tangent. On one axis with points 0, 3 and 9, the span from 3 has L =
            // 6 and Lp = 3, and its first control point is 3 + (3 * 6 / 3 + 6) / 6 = 5.
            const double L = length(p0, p1), Lp = length(prev, p0), Ln = length(p1, next);
            for (int k = 0; k < 3; k++)
            {
                *pc1[k] = a0[k] + ((a0[k] - ap[k]) * L / Lp + (a1[k] - a0[k])) / 6.0;
                *pc2[k] = a1[k] - ((an[k] - a1[k]) * L / Ln + (a1[k] - a0[k])) / 6.0;
            }
        }
        else
        {
            // Kochanek-Bartels tangents, a third of each taken as the Bezier handle. With all
            // three parameters at 0 the points 0, 3 and 9 give 3 + (6 + 3) / 6 = 4.5; a tension of
            // 1 puts the handles on the end points, which makes the span straight.
            for (int k = 0; k < 3; k++)
            {
                *pc1[k] = a0[k] + ((a1[k] - a0[k]) * (1 - b) * (1 - c) + (a0[k] - ap[k]) * (1 + b) * (1 + c)) *
                                      (1 - t) / 6.0;
                *pc2[k] = a1[k] - ((an[k] - a1[k]) * (1 - b) * (1 + c) + (a1[k] - a0[k]) * (1 + b) * (1 - c)) *
                                      (1 - t) / 6.0;
            }
        }
        m_arPoints.Add(c1);
        m_arPoints.Add(c2);
        m_arPoints.Add(p1);
    }
}

// ---- complex geometry -----------------------------------------------------------------------

CQVTPComplexGeometry::CQVTPComplexGeometry(const CQVTPPoint& ptStart, BOOL bClosed)
    : m_ptStart(ptStart), m_bIsClosed(bClosed)
{
}

CQVTPComplexGeometry::~CQVTPComplexGeometry()
{
    // The native shape goes while the segments still exist; Clear then frees the segments, which
    // the base destructor knows nothing about.
    Destroy(TRUE);
    Clear();
}

BOOL CQVTPComplexGeometry::IsNull() const
{
    return m_arSegments.IsEmpty() && m_pNative == NULL;
}

void CQVTPComplexGeometry::Clear()
{
    m_ptStart = CQVTPPoint(-1, -1);
    m_bIsClosed = TRUE;
    // The geometry owns its segments, and RemoveAll would only drop the pointers.
    for (INT_PTR i = 0; i < m_arSegments.GetSize(); i++)
        delete m_arSegments[i];
    m_arSegments.RemoveAll();
    if (m_pManager != NULL)
        m_pManager->DestroyGeometry(*this);
}

void CQVTPComplexGeometry::AddLine(const CQVTPPoint& pt)
{
    // Without a start point the segment is silently ignored, and nothing is allocated.
    if (IsStartSet())
        m_arSegments.Add(new CQVTPLineSegment(pt));
}

void CQVTPComplexGeometry::AddBezier(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& pt3)
{
    if (IsStartSet())
        m_arSegments.Add(new CQVTPBezierSegment(pt1, pt2, pt3));
}

void CQVTPComplexGeometry::AddArc(const CQVTPPoint& pt, double radiusX, double radiusY, BOOL bClockwise,
                                  BOOL bLargeArc, double rotation)
{
    if (IsStartSet())
        m_arSegments.Add(new CQVTPArcSegment(pt, radiusX, radiusY, bClockwise, bLargeArc, rotation));
}

void CQVTPComplexGeometry::AddPoints(const CQVTPPointsArray& points, BOOL bCurve)
{
    const INT_PTR n = points.GetSize();
    if (n == 0)
        return;
    INT_PTR first = 1;
    // The first point either opens the figure or is joined to the existing one by a line, so
    // several calls can extend one path.
    if (!IsStartSet())
        m_ptStart = points[0];
    else
        AddLine(points[0]);

    if (!bCurve)
    {
        for (INT_PTR i = first; i < n; i++)
            AddLine(points[i]);
        return;
    }
    // Two points hold no control points, so the curve is a plain line.
    if (n == 2)
    {
        AddLine(points[1]);
        return;
    }
    // Indexes past the end repeat the last point, which completes a short final triple: 6 points
    // give the spans 1, 2, 3 and 4, 5, 5.
    auto at = [&points, n](INT_PTR i) { return points[std::min(i, n - 1)]; };
    for (INT_PTR i = 1; i < n; i += 3)
        AddBezier(at(i), at(i + 1), at(i + 2));
}

// ---- arc centre -----------------------------------------------------------------------------

CQVTPPoint CQVTPArcSegment::GetArcCenter(const CQVTPPoint& ptFrom, BOOL& bIsLargeArc, double& radiusX,
                                         double& radiusY) const
{
    // Subtracting the ellipse equations of the two end points leaves a line y = l * x + h on which
    // the centre lies. Putting that line back into one equation gives a quadratic in x with
    // leading term o, middle term m and discriminant r.
    const double x0 = ptFrom.x, y0 = ptFrom.y, x1 = m_Point.x;
    double y1 = m_Point.y;
    // Nearly equal heights are made equal, so the division below uses the fixed 0.01 rather than a
    // tiny difference.
    if (std::fabs(y1 - y0) < kEps)
        y1 = y0;

    radiusX = m_radiusX;
    radiusY = m_radiusY;
    // Zero radii tell the caller that there is no arc; bIsLargeArc keeps whatever value it came in
    // with.
    if (radiusX <= 0.0 || radiusY <= 0.0)
    {
        radiusX = radiusY = 0.0;
        return CQVTPPoint(0, 0, 0);
    }

    const double dy = y0 != y1 ? y0 - y1 : 0.01;
    bIsLargeArc = m_bIsLargeArc;

    const double e = radiusY * radiusY, f = radiusX * radiusX;
    const double h = (e / f * (x0 * x0 - x1 * x1) + y0 * y0 - y1 * y1) / (2.0 * dy);
    const double l = e / f * (x1 - x0) / dy;
    const double m = 2.0 * ((h - y0) * l * f - e * x0);
    const double o = l * l * f + e;
    const double r = m * m - 4.0 * o * (((h - 2.0 * y0) * h + y0 * y0) * f + e * x0 * x0 - e * f);

    // A negative discriminant means that no ellipse of these radii passes through both points.
    if (r >= 0.0)
    {
        double root = 0.0;
        if (r > 0.0)
        {
            root = std::sqrt(r);
            // The two roots are the centres on either side of the chord; direction and arc size
            // choose between them. From (0, 0) to (0, -6) with radii 5, root is 200. The first
            // test makes it -200, a small clockwise arc flips it back, and x = 200 / 50 = 4 gives
            // the centre (4, -3).
            if (y0 >= y1)
                root = -root;
            if ((m_bIsClockwise != FALSE) != (m_bIsLargeArc != FALSE))
                root = -root;
        }
        const double x = (root - m) / (2.0 * o);
        return CQVTPPoint(x, x * l + h, 0);
    }

    // The radii cannot reach both points: the ellipse grows about the midpoint.
    const double xm = (x0 + x1) / 2.0, ym = (y0 + y1) / 2.0;
    // The ratio of the radii is kept. From (0, 0) to (0, -6) with radii 1 and 2, radiusX becomes 3
    // / 2 = 1.5 and radiusY 3. The arc is then half the ellipse, so it is not reported as large.
    const double ratio = m_radiusY / m_radiusX;
    radiusX = std::sqrt(std::pow((y0 - ym) / ratio, 2) + std::pow(x0 - xm, 2));
    radiusY = ratio * radiusX;
    bIsLargeArc = FALSE;
    return CQVTPPoint(xm, ym, 0);
}

// ---- builders -------------------------------------------------------------------------------

void BuildRingSideGeometry(CQVTPComplexGeometry& geometry, const CQVTPPoint& ptEdge, double angle1, double angle2,
                           double radiusX, double radiusY, const CQVTPPoint& ptCenter, double height)
{
    // With y growing downward, an edge point above the centre has no band to show, and the
    // geometry is left untouched.
    if (ptCenter.y > ptEdge.y)
        return;
    radiusX = std::max(0.0, radiusX);
    radiusY = std::max(0.0, radiusY);
    const BOOL bClockwise = angle1 > angle2;
    const double xSide = bClockwise ? ptCenter.x + radiusX : ptCenter.x - radiusX;

    // The path runs along the lower arc to the edge, up by the height, and back along the upper
    // arc in the opposite direction. The side back to the start is not added here; it depends on
    // the geometry's closed flag.
    geometry.SetStart(CQVTPPoint(xSide, ptCenter.y + height, 0));
    geometry.AddArc(CQVTPPoint(ptEdge.x, ptEdge.y + height), radiusX, radiusY, bClockwise, FALSE, 0.0);
    geometry.AddLine(ptEdge);
    geometry.AddArc(CQVTPPoint(xSide, ptCenter.y), radiusX, radiusY, !bClockwise, FALSE, 0.0);
}

void BuildRingTubeGeometry(const CQVTPEllipse& ellipse1, const CQVTPEllipse& ellipse2, double t, double startAngle,
                           double finishAngle, CQVTPEllipse& capStart, CQVTPEllipse& capFinish,
                           CQVTPComplexGeometry& geometry, CQVTPArcByPoints* pArcStart, CQVTPArcByPoints* pArcFinish,
                           BOOL bOutline)
{
    const double kPiTube = 3.141592653589793;
    const double s = startAngle * kPiTube / 180.0, f = finishAngle * kPiTube / 180.0;
    struct Section
    {
        CQVTPPoint centre, outer, inner;
        double rx, ry;
    };
    // The cross-section of the tube at an angle, with y subtracted because angles grow
    // counter-clockwise on the screen. The section narrows toward the top and bottom: for t = 20
    // its radii are 10 and 10 at 0 degrees, but 0 and 7.5 at 90. The outer and inner points lie
    // one unit beyond the radii.
    auto at = [&](double a) {
        Section sec;
        const double x = ellipse2.point.x + (ellipse2.radiusX + t / 2.0) * std::cos(a);
        const double y = ((ellipse2.point.y - ellipse2.radiusY * std::sin(a)) +
                          (ellipse1.point.y - ellipse1.radiusY * std::sin(a))) / 2.0;
        sec.rx = std::fabs(std::cos(a)) * t / 2.0;
        sec.ry = (t - std::fabs(std::sin(a)) * t / 4.0) / 2.0;
        sec.centre = CQVTPPoint(x, y, 0);
        sec.outer = CQVTPPoint(x + (sec.rx + 1.0) * std::cos(a), y - (sec.ry + 1.0) * std::sin(a), 0);
        sec.inner = CQVTPPoint(x - (sec.rx + 1.0) * std::cos(a), y + (sec.ry + 1.0) * std::sin(a), 0);
        return sec;
    };
    const Section S = at(s), F = at(f);

    // A cap is given only when its section lies more than 2 units to the right of the centre for
    // the start, or to the left for the finish; otherwise the caller gets a default ellipse.
    capStart = S.centre.x > ellipse1.point.x + 2.0 ? CQVTPEllipse(S.centre, S.rx, S.ry) : CQVTPEllipse();
    capFinish = F.centre.x < ellipse1.point.x - 2.0 ? CQVTPEllipse(F.centre, F.rx, F.ry) : CQVTPEllipse();

    const BOOL bFinishClockwise = F.inner.x <= ellipse1.point.x;
    const BOOL bStartClockwise = ellipse1.point.x < S.inner.x;
    if (bOutline)
    {
        const double lo = std::min(s, f), hi = std::max(s, f);
        // Clear also resets the start point and the closed flag, so both are set after it.
        geometry.Clear();
        geometry.SetStart(at(lo).outer);
        geometry.SetClosed(TRUE);
        // Steps of 0.01 radian stop short of the end, so the exact end section is added after the
        // loop.
        for (double a = lo + 0.01; a < hi; a += 0.01)
            geometry.AddLine(at(a).outer);
        geometry.AddLine(at(hi).outer);
        // The section's radiusX must exceed 1 for an arc; a thinner end is joined by a straight
        // line.
        if (std::fabs(std::cos(f)) * t > 2.0)
            geometry.AddArc(F.inner, F.rx, F.ry, bFinishClockwise, FALSE, 0.0);
        else
            geometry.AddLine(F.inner);
        for (double a = hi - 0.01; a > lo; a -= 0.01)
            geometry.AddLine(at(a).inner);
        geometry.AddLine(at(lo).inner);
        // No line is needed in the other case, because the closed figure joins the last inner
        // point to the start.
        if (std::fabs(std::cos(s)) * t > 2.0)
            geometry.AddArc(S.outer, S.rx, S.ry, bStartClockwise, FALSE, 0.0);
    }
    // Both arc outputs are optional and are filled whether or not an outline was asked for. They
    // run inner to outer at the start and outer to inner at the finish, as the outline's own end
    // arcs do.
    if (pArcStart != NULL)
    {
        pArcStart->ptFrom = S.inner;
        pArcStart->ptTo = S.outer;
        pArcStart->radius = CQVTPSize(S.rx, S.ry);
        pArcStart->bIsClockwise = bStartClockwise;
        pArcStart->bIsLargeArc = FALSE;
    }
    if (pArcFinish != NULL)
    {
        pArcFinish->ptFrom = F.outer;
        pArcFinish->ptTo = F.inner;
        pArcFinish->radius = CQVTPSize(F.rx, F.ry);
        pArcFinish->bIsClockwise = bFinishClockwise;
        pArcFinish->bIsLargeArc = FALSE;
    }
}
