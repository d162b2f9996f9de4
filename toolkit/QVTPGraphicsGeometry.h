// Geometry resources: rectangles, ellipses, rounded rectangles, polygons, splines and
// complex paths of line, Bezier and arc segments. A manager turns them into native
// shapes (a region on GDI, a geometry object on Direct2D) on first use.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSGEOMETRY_H
#define VORNA_TOOLKIT_QVTPGRAPHICSGEOMETRY_H

#include "QVTPGraphicsResources.h"

class CQVTPGeometry : public CQVTPGraphicsResource
{
    DECLARE_DYNAMIC(CQVTPGeometry)
public:
    CQVTPGeometry() : m_bWindingFill(FALSE) {}
    virtual ~CQVTPGeometry();
    virtual void Destroy(BOOL bDetachFromManager = TRUE);
    // The native shape's bounds from the owning manager; zero without one.
    virtual CQVTPRect GetBoundingRect();
    virtual void Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin);

    // Fill rule of polygons, splines and complex paths: TRUE fills by the winding rule
    // (a self-crossing outline stays filled where it overlaps), FALSE alternates.
    BOOL IsWindingFill() const { return m_bWindingFill; }
    void SetWindingFill(BOOL bWinding);

protected:
    BOOL m_bWindingFill;
};

class CQVTPRectangleGeometry : public CQVTPGeometry
{
    DECLARE_DYNAMIC(CQVTPRectangleGeometry)
public:
    CQVTPRectangleGeometry() {}
    explicit CQVTPRectangleGeometry(const CQVTPRect& rect) : m_rect(rect) {}
    virtual ~CQVTPRectangleGeometry() { Destroy(TRUE); }
    virtual BOOL IsNull() const;
    virtual void Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin);
    const CQVTPRect& GetRectangle() const { return m_rect; }
    void SetRectangle(const CQVTPRect& rect);

protected:
    CQVTPRect m_rect;
};

class CQVTPEllipseGeometry : public CQVTPGeometry
{
    DECLARE_DYNAMIC(CQVTPEllipseGeometry)
public:
    CQVTPEllipseGeometry() {}
    explicit CQVTPEllipseGeometry(const CQVTPEllipse& ellipse) : m_ellipse(ellipse) {}
    virtual ~CQVTPEllipseGeometry() { Destroy(TRUE); }
    virtual BOOL IsNull() const;
    virtual void Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin);
    const CQVTPEllipse& GetEllipse() const { return m_ellipse; }

protected:
    CQVTPEllipse m_ellipse;
};

class CQVTPRoundedRectangleGeometry : public CQVTPGeometry
{
    DECLARE_DYNAMIC(CQVTPRoundedRectangleGeometry)
public:
    CQVTPRoundedRectangleGeometry() {}
    explicit CQVTPRoundedRectangleGeometry(const CQVTPRoundedRect& rect) : m_roundedRect(rect) {}
    virtual ~CQVTPRoundedRectangleGeometry() { Destroy(TRUE); }
    virtual BOOL IsNull() const;
    virtual void Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin);
    const CQVTPRoundedRect& GetRoundedRect() const { return m_roundedRect; }

protected:
    CQVTPRoundedRect m_roundedRect;
};

class CQVTPPolygonGeometry : public CQVTPGeometry
{
    DECLARE_DYNAMIC(CQVTPPolygonGeometry)
public:
    // Curve type 0: straight edges; 1: the points after the first, three at a time,
    // are cubic Bezier segments.
    CQVTPPolygonGeometry() : m_bClosed(TRUE), m_nCurveType(0) {}
    CQVTPPolygonGeometry(const CQVTPPointsArray& points, BOOL bClosed = TRUE, int nCurveType = 0)
        : m_arPoints(points), m_bClosed(bClosed), m_nCurveType(nCurveType) {}
    virtual ~CQVTPPolygonGeometry() { Destroy(TRUE); }
    virtual BOOL IsNull() const;
    virtual void Scale(double scaleX, double scaleY, const CQVTPPoint& ptOrigin);
    virtual void Clear();

    const CQVTPPointsArray& GetPoints() const { return m_arPoints; }
    BOOL IsClosed() const { return m_bClosed; }
    int GetCurveType() const { return m_nCurveType; }

protected:
    CQVTPPointsArray m_arPoints;
    BOOL m_bClosed;
    int m_nCurveType;
};

// A smooth curve through the given points, kept as cubic Bezier spans (3n - 2 points).
// Its run-time class names CQVTPGeometry as its base: it is not tested as a polygon.
class CQVTPSplineGeometry : public CQVTPPolygonGeometry
{
    DECLARE_DYNAMIC(CQVTPSplineGeometry)
public:
    CQVTPSplineGeometry(const CQVTPPointsArray& points, BOOL bChordWeighted = TRUE, BOOL bClosed = FALSE,
                        double tension = 0.0, double bias = 0.0, double continuity = 0.0);
    virtual ~CQVTPSplineGeometry() { Destroy(TRUE); }
    virtual void Clear();
};

class CQVTPLineSegment : public CObject
{
    DECLARE_DYNAMIC(CQVTPLineSegment)
public:
    explicit CQVTPLineSegment(const CQVTPPoint& pt) : m_Point(pt) {}
    CQVTPPoint m_Point;
};

class CQVTPBezierSegment : public CObject
{
    DECLARE_DYNAMIC(CQVTPBezierSegment)
public:
    CQVTPBezierSegment(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& pt3)
        : m_Point1(pt1), m_Point2(pt2), m_Point3(pt3) {}
    CQVTPPoint m_Point1, m_Point2, m_Point3;
};

class CQVTPArcSegment : public CObject
{
    DECLARE_DYNAMIC(CQVTPArcSegment)
public:
    CQVTPArcSegment(const CQVTPPoint& pt, double rx, double ry, BOOL bClockwise, BOOL bLargeArc, double rotation)
        : m_Point(pt), m_radiusX(rx < 0 ? 0 : rx), m_radiusY(ry < 0 ? 0 : ry), m_bIsClockwise(bClockwise),
          m_bIsLargeArc(bLargeArc), m_dblRotationAngle(rotation) {}

    // The centre of the axis-aligned ellipse with these radii through ptFrom and the end
    // point; too small radii are enlarged about the midpoint.
    CQVTPPoint GetArcCenter(const CQVTPPoint& ptFrom, BOOL& bIsLargeArc, double& radiusX, double& radiusY) const;

    CQVTPPoint m_Point;
    double m_radiusX, m_radiusY;
    BOOL m_bIsClockwise;
    BOOL m_bIsLargeArc;
    double m_dblRotationAngle;
};

class CQVTPComplexGeometry : public CQVTPGeometry
{
    DECLARE_DYNAMIC(CQVTPComplexGeometry)
public:
    // (-1, -1) as the start point means not set: segments are then ignored.
    CQVTPComplexGeometry(const CQVTPPoint& ptStart = CQVTPPoint(-1, -1), BOOL bClosed = TRUE);
    virtual ~CQVTPComplexGeometry();
    virtual BOOL IsNull() const;
    virtual BOOL IsEmpty() const { return m_arSegments.IsEmpty(); }
    void Clear();

    void SetStart(const CQVTPPoint& pt) { m_ptStart = pt; }
    void SetClosed(BOOL bClosed) { m_bIsClosed = bClosed; }
    void AddLine(const CQVTPPoint& pt);
    void AddBezier(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& pt3);
    void AddArc(const CQVTPPoint& pt, double radiusX, double radiusY, BOOL bClockwise = TRUE,
                BOOL bLargeArc = FALSE, double rotation = 0.0);
    void AddPoints(const CQVTPPointsArray& points, BOOL bCurve = FALSE);

    BOOL IsStartSet() const { return !(m_ptStart.x == -1 && m_ptStart.y == -1 && m_ptStart.z == 0); }
    const CQVTPPoint& GetStartPoint() const { return m_ptStart; }
    BOOL IsClosed() const { return m_bIsClosed; }
    const CObArray& GetSegments() const { return m_arSegments; }

protected:
    CQVTPPoint m_ptStart;
    BOOL m_bIsClosed;
    CObArray m_arSegments;
};

// An arc between two points of an axis-aligned ellipse, as DrawArcByPoints takes it.
struct CQVTPArcByPoints
{
    CQVTPArcByPoints() : bIsClockwise(FALSE), bIsLargeArc(FALSE) {}
    CQVTPPoint ptFrom, ptTo;
    CQVTPSize radius;
    BOOL bIsClockwise, bIsLargeArc;
};

// Builders of the three-dimensional ring's walls.
void BuildRingSideGeometry(CQVTPComplexGeometry& geometry, const CQVTPPoint& ptEdge, double angle1, double angle2,
                           double radiusX, double radiusY, const CQVTPPoint& ptCenter, double height);

// The silhouette of a tube of the given thickness bent along a ring between two angles
// (degrees): the outline (with bOutline), the end caps (zero radii when hidden) and the
// arcs that edge them.
void BuildRingTubeGeometry(const CQVTPEllipse& ellipse1, const CQVTPEllipse& ellipse2, double thickness,
                           double startAngle, double finishAngle, CQVTPEllipse& capStart, CQVTPEllipse& capFinish,
                           CQVTPComplexGeometry& geometry, CQVTPArcByPoints* pArcStart, CQVTPArcByPoints* pArcFinish,
                           BOOL bOutline);

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSGEOMETRY_H
