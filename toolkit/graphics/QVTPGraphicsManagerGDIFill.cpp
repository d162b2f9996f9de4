// The GDI back end, second half: geometries as regions, fills and gradients (with a
// pre-rendered gradient picture where alpha must survive), images as strips, and text.
#include "QVTPGraphicsManagerGDI.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPImageEffects.h"
#include "QVTPPlannerView.h"
#include "QVTPToolBarImages.h"
#include "QVTPGdiSupport.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int FillMode(const CQVTPGeometry& geometry)
{
    return geometry.IsWindingFill() ? WINDING : ALTERNATE;
}

POINT MakePoint(int x, int y)
{
    POINT p = {x, y};
    return p;
}

// Compares with the last point alone, so it drops runs of equal pixels but keeps a pixel that the
// outline visits again later.
void AppendIfNew(CArray<POINT, const POINT&>& points, POINT pt)
{
    if (points.GetSize() == 0 || points[points.GetSize() - 1].x != pt.x || points[points.GetSize() - 1].y != pt.y)
        points.Add(pt);
}

// Halftone stretching for a scope.
class CStretchScope
{
public:
    // The previous stretch mode is read in the same call that sets HALFTONE, and the destructor
    // puts it back. The scope keeps the raw handle, so the DC has to outlive it.
    explicit CStretchScope(CDC* pDC) : m_hdc(pDC->GetSafeHdc()), m_nOld(::SetStretchBltMode(m_hdc, HALFTONE)) {}
    ~CStretchScope() { ::SetStretchBltMode(m_hdc, m_nOld); }

private:
    // Must stay declared before m_nOld: members are initialised in declaration order, and the
    // initialiser of m_nOld already uses this handle.
    HDC m_hdc;
    int m_nOld;
};

// The middle colour of the three-stop gradients 17 and 18.
CQVTPColor MiddleColor(const CQVTPBrush& brush)
{
    // Pure white as the gradient colour is not used as it stands. The middle stop is then derived
    // from the brush's own colour, so a blue and white brush gets a lighter blue in the middle.
    if ((COLORREF)brush.GetGradientColor() == RGB(255, 255, 255))
    {
        CQVTPColor clr = brush.GetColor();
        clr.MakeLighter(0.5);
        return clr;
    }
    return brush.GetGradientColor();
}

// QVTPAtan2 takes the horizontal difference first, the reverse of std::atan2. The result is cut to
// whole degrees.
int AngleDegrees(double dx, double dy)
{
    return (int)NormalizeAngleDegrees(QVTPAtan2(dx, dy) * 180.0 / kPi);
}

} // namespace

// ---- ownership of native objects ------------------------------------------------------------

// A resource made by a manager of another class gets nothing here; one made by an
// unrelated GDI manager is released first, then made again by this family.
static BOOL AcceptResource(CQVTPGraphicsManager* pThis, CQVTPGraphicsResource& resource)
{
    CQVTPGraphicsManager* pOld = resource.GetManager();
    if (pOld == NULL)
        return TRUE;
    if (!pOld->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)))
        return FALSE;
    // A resource of the same family is left as it is, so a caller can still find handles made
    // earlier, such as the solid brush that CreateBrush looks up right after this call.
    if (!pThis->IsSameManagerFamily(pOld))
        resource.Destroy(TRUE);
    // TRUE also covers the case where the old handles were just destroyed. The caller must
    // therefore read the handles after this call, not before it.
    return TRUE;
}

// ---- regions --------------------------------------------------------------------------------

void CQVTPGraphicsManagerGDI::FlattenBezier(const CQVTPPoint& p0, const CQVTPBezierSegment& seg,
                                            CArray<POINT, const POINT&>& points)
{
    const CQVTPPoint& c1 = seg.m_Point1;
    const CQVTPPoint& c2 = seg.m_Point2;
    const CQVTPPoint& p3 = seg.m_Point3;
    auto dist = [](const CQVTPPoint& a, const CQVTPPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // L is the length of the control polygon, which is never shorter than the curve. Stepping t by
    // 1 / L therefore gives steps of at most one pixel on average, enough for an outline without
    // visible corners.
    const double L = dist(p0, c1) + dist(c1, c2) + dist(c2, p3);

    // Added without a test, so where two curves join the shared point can stand in the list twice.
    // In a polygon that is just an edge of no length.
    points.Add(MakePoint(Round(p0.x), Round(p0.y)));
    if (L > 1.0)
    {
        const int steps = (int)std::floor(L);
        // With L = 10.4 there are 10 steps and k runs from 1 to 9, so t goes from 0.096 to 0.865.
        // The end point is added after the loop from its own coordinates, free of any rounding in
        // t.
        for (int k = 1; k <= steps - 1; k++)
        {
            const double t = k / L, u = 1.0 - t;
            const double x = u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x;
            const double y = u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y;
            AppendIfNew(points, MakePoint(Round(x), Round(y)));
        }
    }
    AppendIfNew(points, MakePoint(Round(p3.x), Round(p3.y)));
}

// Walks the segments with a running current point and turns the whole path into one polygon.
// Curves and arcs are broken into pixel steps, because a polygon region knows straight edges
// alone. The caller owns the returned region, and NULL means that nothing could be built.
HRGN CQVTPGraphicsManagerGDI::BuildComplexRegion(const CQVTPComplexGeometry& geometry)
{
    const CObArray& segments = geometry.GetSegments();
    if (segments.GetSize() == 0)
        return NULL;

    CArray<POINT, const POINT&> points;
    // Segments store just their end point, so each one starts where the previous one stopped.
    // Every branch below has to move current on, or the next segment would start from the wrong
    // place.
    CQVTPPoint current = geometry.GetStartPoint();
    points.Add(MakePoint((int)current.x, (int)current.y));
    for (INT_PTR i = 0; i < segments.GetSize(); i++)
    {
        CObject* pSegment = segments[i];
        if (CQVTPLineSegment* pLine = DYNAMIC_DOWNCAST(CQVTPLineSegment, pSegment))
        {
            points.Add(MakePoint((int)pLine->m_Point.x, (int)pLine->m_Point.y));
            current = pLine->m_Point;
        }
        else if (CQVTPBezierSegment* pBezier = DYNAMIC_DOWNCAST(CQVTPBezierSegment, pSegment))
        {
            FlattenBezier(current, *pBezier, points);
            current = pBezier->m_Point3;
        }
        else if (CQVTPArcSegment* pArc = DYNAMIC_DOWNCAST(CQVTPArcSegment, pSegment))
        {
            BOOL bLarge = pArc->m_bIsLargeArc;
            double rx = 0.0, ry = 0.0;
            const CQVTPPoint c = pArc->GetArcCenter(current, bLarge, rx, ry);
            // GetArcCenter fills in the radii. Without them there is no ellipse to step along, and
            // the whole region is given up, not just this segment.
            if (rx == 0.0 || ry == 0.0)
                return NULL;
            // Screen y grows downwards, so the vertical difference is taken as centre minus point.
            // The angles then grow anticlockwise as seen on the screen.
            double a0 = NormalizeAngleRadians(QVTPAtan2(current.x - c.x, c.y - current.y));
            double a1 = NormalizeAngleRadians(QVTPAtan2(pArc->m_Point.x - c.x, c.y - pArc->m_Point.y));
            if (pArc->m_bIsClockwise)
            {
                // A clockwise arc must run through falling angles. From 10 to 350 degrees the
                // start becomes 370, which gives a sweep of -20 rather than +340. The other branch
                // mirrors this: from 350 to 10 the end becomes 370 and the sweep is +20.
                if (a1 > a0)
                    a0 += 2 * kPi;
            }
            else if (a1 < a0)
                a1 += 2 * kPi;
            // (rx + ry) * pi is about the perimeter of the full ellipse, so even a full turn gets
            // steps of about one pixel and a shorter arc gets finer ones. Radii of 10 and 10 give
            // 62 steps. Tiny radii can give n = 0, which the next line keeps out of the division.
            const int n = (int)((rx + ry) * kPi);
            const double step = n != 0 ? (a1 - a0) / n : 0.0;
            // The loop stops short of the end angle, since the end point is added from the segment
            // itself below.
            for (int k = 1; k <= n - 2; k++)
            {
                const double a = a0 + k * step;
                // This is the distance from the centre to the ellipse in direction a. With rx = 20
                // and ry = 10 it is 200 / 10 = 20 at 0 degrees and 200 / 20 = 10 at 90 degrees.
                // Both radii are known to be non-zero here, so the root is not zero.
                const double r = rx * ry / std::sqrt(std::pow(ry * std::cos(a), 2) + std::pow(rx * std::sin(a), 2));
                AppendIfNew(points, MakePoint(Round(c.x + r * std::cos(a)), Round(c.y - r * std::sin(a))));
            }
            const POINT ptEnd = MakePoint((int)pArc->m_Point.x, (int)pArc->m_Point.y);
            // A reference into the array, which may move its storage when it grows. It must not be
            // read after the Add below.
            const POINT& last = points[points.GetSize() - 1];
            if (Round(pArc->m_Point.x) != last.x || Round(pArc->m_Point.y) != last.y)
                points.Add(ptEnd);
            current = pArc->m_Point;
        }
    }
    // CreatePolygonRgn joins the last point to the first by itself, so a path that is not marked
    // as closed gets a region as well.
    return ::CreatePolygonRgn(points.GetData(), (int)points.GetSize(), FillMode(geometry));
}

// Returns the region of a geometry, building it on first use and storing it in the geometry.
// Callers borrow the handle and must not delete it. NULL means that the shape has no area to fill,
// as with an open polygon, or that the region could not be made.
LPVOID CQVTPGraphicsManagerGDI::CreateGeometry(CQVTPGeometry& geometry)
{
    // A region made earlier by this family of managers is reused without looking at the shape
    // again.
    if (geometry.GetNative() != NULL)
    {
        CQVTPGraphicsManager* pOld = geometry.GetManager();
        if (pOld != NULL && pOld->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)) && IsSameManagerFamily(pOld))
            return geometry.GetNative();
    }
    if (!AcceptResource(this, geometry))
        return NULL;

    HRGN hRgn = NULL;
    if (CQVTPRectangleGeometry* pRect = DYNAMIC_DOWNCAST(CQVTPRectangleGeometry, &geometry))
    {
        const CQVTPRect& r = pRect->GetRectangle();
        // GDI regions leave out the right and bottom edges, so a rectangle from 0 to 10 covers the
        // pixels 0 to 9.
        RECT rect = {Round(r.left), Round(r.top), Round(r.right), Round(r.bottom)};
        hRgn = ::CreateRectRgnIndirect(&rect);
    }
    else if (CQVTPEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CQVTPEllipseGeometry, &geometry))
    {
        RECT rect = (CRect)pEllipse->GetEllipse().GetBoundsRect();
        hRgn = ::CreateEllipticRgnIndirect(&rect);
    }
    else if (CQVTPRoundedRectangleGeometry* pRound = DYNAMIC_DOWNCAST(CQVTPRoundedRectangleGeometry, &geometry))
    {
        const CQVTPRoundedRect& rr = pRound->GetRoundedRect();
        // GDI wants the full width and height of the corner ellipse, not its radii, hence the
        // factor 2: a radius of 4 is passed as 8.
        hRgn = ::CreateRoundRectRgn(Round(rr.rect.left), Round(rr.rect.top), Round(rr.rect.right),
                                    Round(rr.rect.bottom), Round(2 * rr.radiusX), Round(2 * rr.radiusY));
    }
    else if (geometry.IsKindOf(RUNTIME_CLASS(CQVTPSplineGeometry)))
    {
        const CQVTPSplineGeometry& spline = static_cast<const CQVTPSplineGeometry&>(geometry);
        const CQVTPPointsArray& pts = spline.GetPoints();
        const INT_PTR count = pts.GetSize();
        // Neighbouring curves share a point, so n curves take 3n + 1 points. Seven points give two
        // curves, over the points 0 to 3 and 3 to 6. Points left over at the end are ignored, and
        // with two or three points there is no curve and no region.
        const INT_PTR segments = count > 1 ? (count - 1) / 3 : count;
        if (spline.IsClosed() && segments > 0)
        {
            CArray<POINT, const POINT&> points;
            for (INT_PTR k = 0; k < segments; k++)
                FlattenBezier(pts[3 * k], CQVTPBezierSegment(pts[3 * k + 1], pts[3 * k + 2], pts[3 * k + 3]), points);
            hRgn = ::CreatePolygonRgn(points.GetData(), (int)points.GetSize(), FillMode(geometry));
        }
    }
    else if (CQVTPPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, &geometry))
    {
        const CQVTPPointsArray& pts = pPolygon->GetPoints();
        // An open polygon keeps hRgn at NULL. It can still be outlined by DrawGeometry, which
        // works from the points.
        if (pPolygon->IsClosed() && pts.GetSize() > 0)
        {
            CArray<POINT, const POINT&> points;
            for (INT_PTR i = 0; i < pts.GetSize(); i++)
                points.Add(MakePoint(Round(pts[i].x), Round(pts[i].y)));
            hRgn = ::CreatePolygonRgn(points.GetData(), (int)points.GetSize(), FillMode(geometry));
        }
    }
    else if (CQVTPComplexGeometry* pComplex = DYNAMIC_DOWNCAST(CQVTPComplexGeometry, &geometry))
        hRgn = BuildComplexRegion(*pComplex);

    // A failure is not stored, so the next call tries again.
    if (hRgn != NULL)
        geometry.SetNative(this, hRgn);
    return hRgn;
}

// Combines the regions of two geometries into a third one. The mode goes straight to CombineRgn,
// so it has to be one of the RGN_ values. The sources are const for the caller, but their regions
// may be created here and kept in them.
void CQVTPGraphicsManagerGDI::CombineGeometry(CQVTPGeometry& geometryDest, const CQVTPGeometry& geometrySrc1,
                                              const CQVTPGeometry& geometrySrc2, int nCombineMode)
{
    HRGN hRgn1 = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometrySrc1));
    HRGN hRgn2 = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometrySrc2));
    HRGN hResult = NULL;
    if (hRgn1 != NULL && hRgn2 != NULL)
    {
        // CombineRgn needs an existing region as its target. The empty rectangle only provides the
        // handle, and its content is replaced.
        hResult = ::CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::CombineRgn(hResult, hRgn1, hRgn2, nCombineMode);
        // An empty result is handled like an error: the destination ends up without a region, and
        // code that asks for one sees NULL instead of an empty area.
        if (nKind == NULLREGION || nKind == ERROR)
        {
            ::DeleteObject(hResult);
            hResult = NULL;
        }
    }
    // The old content goes even when the combination gave nothing. This comes after CombineRgn, so
    // a destination that is also one of the sources has already been read by then.
    if (geometryDest.GetManager() != NULL)
        geometryDest.Destroy(TRUE);
    if (hResult != NULL)
        geometryDest.SetNative(this, hResult);
}

int CQVTPGraphicsManagerGDI::GetGeometryBoundingRect(const CQVTPGeometry& geometry, CQVTPRect& rect)
{
    // Cleared first, so the caller gets an empty rectangle, not its old values, when there is no
    // region.
    rect = CQVTPRect();
    HRGN hRgn = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    if (hRgn == NULL)
        return 0;
    RECT box;
    // The return value is the kind of region reported by GDI. The 0 returned above for a missing
    // region equals the ERROR value of GetRgnBox, so a caller can test for both at once.
    const int nResult = ::GetRgnBox(hRgn, &box);
    rect = CQVTPRect(box);
    return nResult;
}

// Strokes the path piece by piece from the same running point that BuildComplexRegion uses, but
// with GDI curves and DrawLine instead of a flattened polygon.
void CQVTPGraphicsManagerGDI::DrawComplexOutline(const CQVTPComplexGeometry& geometry, const CQVTPBrush& brush,
                                                 double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    const CObArray& segments = geometry.GetSegments();
    const CQVTPPoint start = geometry.GetStartPoint();
    CQVTPPoint current = start;
    for (INT_PTR i = 0; i < segments.GetSize(); i++)
    {
        CObject* pSegment = segments[i];
        if (CQVTPLineSegment* pLine = DYNAMIC_DOWNCAST(CQVTPLineSegment, pSegment))
        {
            DrawLine(current, pLine->m_Point, brush, lineWidth, pStrokeStyle);
            current = pLine->m_Point;
        }
        else if (CQVTPBezierSegment* pBezier = DYNAMIC_DOWNCAST(CQVTPBezierSegment, pSegment))
        {
            POINT pts[4] = {MakePoint(Round(current.x), Round(current.y)),
                            MakePoint(Round(pBezier->m_Point1.x), Round(pBezier->m_Point1.y)),
                            MakePoint(Round(pBezier->m_Point2.x), Round(pBezier->m_Point2.y)),
                            MakePoint(Round(pBezier->m_Point3.x), Round(pBezier->m_Point3.y))};
            // The pen is asked for anew for each curve, within this block only, so that the
            // DrawLine and DrawArc calls for other segments are free to select their own.
            CSelectScope pen(m_pDC, PrepareBrushPen(const_cast<CQVTPBrush&>(brush), pStrokeStyle, lineWidth));
            ::PolyBezier(m_pDC->GetSafeHdc(), pts, 4);
            current = pBezier->m_Point3;
        }
        else if (CQVTPArcSegment* pArc = DYNAMIC_DOWNCAST(CQVTPArcSegment, pSegment))
        {
            BOOL bLarge = pArc->m_bIsLargeArc;
            double rx = 0.0, ry = 0.0;
            const CQVTPPoint c = pArc->GetArcCenter(current, bLarge, rx, ry);
            // Ends the whole outline. Later segments and the closing line are not drawn, but what
            // was drawn before stays.
            if (rx == 0.0 || ry == 0.0)
                return;
            // These angles use the same flipped y as the region code but are in degrees. They are
            // not unwrapped here, because DrawArc is given the direction as a separate argument.
            const double a0 = QVTPAtan2(current.x - c.x, c.y - current.y) * 180.0 / kPi;
            const double a1 = QVTPAtan2(pArc->m_Point.x - c.x, c.y - pArc->m_Point.y) * 180.0 / kPi;
            DrawArc(CQVTPEllipse(c, rx, ry), a0, a1, pArc->m_bIsClockwise, CQVTPBrush(brush.GetColor(), 1.0),
                    lineWidth, pStrokeStyle);
            current = pArc->m_Point;
        }
    }
    // Needed when the last segment ends away from the start. If the path already returned there, a
    // further line would have no length.
    if (geometry.IsClosed() && current != start)
        DrawLine(current, start, brush, lineWidth, pStrokeStyle);
}

// Picks a way of stroking by shape and width. Splines and polygons are drawn from their points.
// Complex shapes and ellipses go to their own routines when thin, and complex ones also when open.
// What is left is framed along its region at the end.
void CQVTPGraphicsManagerGDI::DrawGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brushIn,
                                           double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    if (brushIn.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    CQVTPBrush& brush = const_cast<CQVTPBrush&>(brushIn);
    HDC hdc = m_pDC->GetSafeHdc();

    if (geometry.IsKindOf(RUNTIME_CLASS(CQVTPSplineGeometry)))
    {
        const CQVTPPointsArray& pts = static_cast<const CQVTPSplineGeometry&>(geometry).GetPoints();
        // One cubic curve needs four points, so there is nothing to draw with fewer.
        if (pts.GetSize() < 4)
            return;
        CArray<POINT, const POINT&> points;
        for (INT_PTR i = 0; i < pts.GetSize(); i++)
            points.Add(MakePoint(Round(pts[i].x), Round(pts[i].y)));
        // PolyBezier fails unless it gets 3n + 1 points, so the count is rounded down: 9 points
        // give 8 / 3 * 3 + 1 = 7 and the last two are left out.
        CSelectScope pen(m_pDC, PrepareBrushPen(brush, pStrokeStyle, lineWidth));
        ::PolyBezier(hdc, points.GetData(), (DWORD)((points.GetSize() - 1) / 3 * 3 + 1));
        // PolyBezier does not move the current position of the DC, which is why the closing line
        // starts with an explicit MoveToEx.
        if (static_cast<const CQVTPSplineGeometry&>(geometry).IsClosed() && pts[pts.GetSize() - 1] != pts[0])
        {
            ::MoveToEx(hdc, points[points.GetSize() - 1].x, points[points.GetSize() - 1].y, NULL);
            ::LineTo(hdc, points[0].x, points[0].y);
        }
        return;
    }
    if (const CQVTPPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, const_cast<CQVTPGeometry*>(&geometry)))
    {
        const CQVTPPointsArray& pts = pPolygon->GetPoints();
        const INT_PTR n = pts.GetSize();
        if (n < 2)
            return;
        // Pens draw wide lines, curves (curve type 1) and everything while antialiasing is off.
        // Thin straight edges with antialiasing on take the path below this block.
        if (lineWidth > 1.5 || !m_bAntialiasing || pPolygon->GetCurveType() == 1)
        {
            CArray<POINT, const POINT&> points;
            for (INT_PTR i = 0; i < n; i++)
                points.Add(MakePoint(Round(pts[i].x), Round(pts[i].y)));
            CSelectScope pen(m_pDC, PrepareBrushPen(brush, pStrokeStyle, lineWidth));
            if (pPolygon->GetCurveType() == 1)
            {
                ::PolyBezier(hdc, points.GetData(), (DWORD)((n - 1) / 3 * 3 + 1));
                if (pPolygon->IsClosed() && pts[n - 1] != pts[0])
                {
                    ::MoveToEx(hdc, points[n - 1].x, points[n - 1].y, NULL);
                    ::LineTo(hdc, points[0].x, points[0].y);
                }
            }
            else
            {
                // Polyline leaves the figure open, so the first point is repeated at the end.
                // Drawing it in one call also lets the pen join the corners.
                if (pPolygon->IsClosed())
                    points.Add(points[0]);
                ::Polyline(hdc, points.GetData(), (int)points.GetSize());
            }
            return;
        }
        // Thin straight edges go through the smooth-line routine, axis lines too.
        m_bPlainAxisLines = FALSE;
        // Edge k runs from point k - 1 to point k. The edge back to point 0 is drawn apart, for
        // closed polygons only.
        for (INT_PTR k = 1; k < n; k++)
            DrawLine(pts[k - 1], pts[k], brush, lineWidth, pStrokeStyle);
        if (pPolygon->IsClosed())
            DrawLine(pts[n - 1], pts[0], brush, lineWidth, pStrokeStyle);
        // Has to be reached whenever the flag was cleared above. An early return in between would
        // leave it FALSE for later DrawLine calls made for other shapes.
        m_bPlainAxisLines = TRUE;
        return;
    }
    if (const CQVTPComplexGeometry* pComplex = DYNAMIC_DOWNCAST(CQVTPComplexGeometry, const_cast<CQVTPGeometry*>(&geometry)))
    {
        // A closed shape wider than 1.5 falls through to the region frame at the end. An open one
        // cannot, since its region would be closed and would show an edge that the path does not
        // have.
        if (!pComplex->IsClosed() || lineWidth <= 1.5)
        {
            DrawComplexOutline(*pComplex, brush, lineWidth, pStrokeStyle);
            return;
        }
    }
    if (const CQVTPEllipseGeometry* pEllipse = DYNAMIC_DOWNCAST(CQVTPEllipseGeometry, const_cast<CQVTPGeometry*>(&geometry)))
    {
        if (lineWidth <= 1.5)
        {
            DrawEllipse(pEllipse->GetEllipse(), brush, lineWidth, pStrokeStyle);
            return;
        }
    }
    // Rectangles and rounded rectangles come here at any width, ellipses and closed complex shapes
    // only above 1.5. FrameRgn paints with a brush, not a pen, so the stroke style has no effect,
    // and the width is cut to whole pixels: 2.7 gives a frame of 2.
    HRGN hRgn = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    HBRUSH hBrush = (HBRUSH)CreateBrush(brush);
    if (hRgn != NULL && hBrush != NULL)
        ::FrameRgn(hdc, hRgn, hBrush, (int)lineWidth, (int)lineWidth);
}

// ---- brushes and fills ----------------------------------------------------------------------

LPVOID CQVTPGraphicsManagerGDI::CreateBrush(CQVTPBrush& brush)
{
    // A manager with an owner makes no brushes of its own. The owner creates and records them, so
    // managers that share an owner also share the handle.
    if (m_pOwner != NULL)
        return m_pOwner->CreateBrush(brush);
    if (!AcceptResource(this, brush))
        return NULL;
    // The solid brush of fills has its own handle beside the pen (see PrepareBrushPen).
    if (brush.GetAux1() != NULL)
        return brush.GetAux1();
    // A COLORREF has no alpha, so the opacity of the brush is lost here. Fills that need it go
    // through the gradient picture instead.
    HBRUSH hBrush = ::CreateSolidBrush((COLORREF)brush.GetColor());
    // SetNative takes all the handles at once. The two existing ones are passed back unchanged,
    // otherwise making the fill brush would drop the pen kept beside it.
    brush.SetNative(this, brush.GetNative(), hBrush, brush.GetAux2());
    return hBrush;
}

// Makes an 8-bit picture whose pixels are indexes, with a colour table that is still all black.
// PrepareGradientImage puts in the real colours later. The caller owns the bitmap, and a NULL
// result means that the bits must not be used.
HBITMAP CQVTPGraphicsManagerGDI::CreateIndexBitmap(CSize size, LPBYTE* ppBits)
{
    // BITMAPINFO itself has room for one colour only. With 8 bits per pixel and biClrUsed at 0,
    // CreateDIBSection reads 256 entries after the header, so the room has to be there.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info;
    memset(&info, 0, sizeof(info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = size.cx;
    // A positive height makes the DIB bottom-up: the first row in memory is the lowest row of the
    // picture.
    info.header.biHeight = size.cy;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    LPVOID pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, (BITMAPINFO*)&info, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppBits = (LPBYTE)pBits;
    return hbm;
}

// Builds the picture of a gradient in two layers. First each pixel gets an index from 0 to 255
// that says how far along the gradient it lies. Then the colour stops become a table of 256
// colours and alphas, which is applied to the indexes. The result is kept in the brush's strip, to
// be stretched over whatever area is filled.
BOOL CQVTPGraphicsManagerGDI::PrepareGradientImage(CQVTPBrush& brush)
{
    CQVTPToolBarImages& strip = brush.GetImageStrip();
    strip.ResetStrip();

    // The size depends on how the type varies. One pixel is enough for a plain colour, and one row
    // or column of 256 for a gradient along an axis, as stretching supplies the rest. Diagonal and
    // radial types need a full square, whose odd side of 255 gives it a true centre pixel.
    const int type = brush.GetGradientType();
    CSize size;
    if (type == 0)
        size = CSize(1, 1);
    else if (type == 2 || type == 6 || type == 17)
        size = CSize(256, 1);
    else if (type == 1 || type == 5 || type == 18)
        size = CSize(1, 256);
    else if ((type >= 3 && type <= 4) || (type >= 7 && type <= 15))
        size = CSize(255, 255);
    else
        return FALSE;

    LPBYTE pBits = NULL;
    HBITMAP hbmIndex = CreateIndexBitmap(size, &pBits);
    if (hbmIndex == NULL)
        return FALSE;
    // DIB rows are padded to a multiple of four bytes: a width of 255 takes 256 bytes and a width
    // of 1 takes 4.
    const int stride = (size.cx + 3) & ~3;
    // Rows counted from the top of the picture (the DIB is bottom-up).
    auto pixel = [&](int column, int rowFromTop) -> BYTE& {
        return pBits[(size.cy - 1 - rowFromTop) * stride + column];
    };

    if (type == 0)
        pixel(0, 0) = 0;
    else if (size.cy == 1)
    {
        // The index falls from 255 in the left column to 0 in the right one. With the two-stop
        // types this puts the brush's own colour on the left and the gradient colour on the right.
        for (int i = 0; i < size.cx; i++)
            pixel(i, 0) = (BYTE)std::max(0.0, std::min(255.0, 255.0 - (255.0 / (size.cx - 1)) * i));
    }
    else if (size.cx == 1)
    {
        // Here the index rises from 0 in the top row to 255 in the bottom one, so two-stop types
        // start with the gradient colour at the top.
        for (int i = 0; i < size.cy; i++)
            pixel(0, i) = (BYTE)i;
    }
    else if (type == 3 || type == 4)
    {
        // Pixels with the same r + c lie on one diagonal and share an index. The sum goes up to
        // 254 + 254 = 508, so 510 entries are enough.
        BYTE table[510];
        for (int k = 0; k < 510; k += 2)
        {
            // The factor is 255 / 509, which spreads the range over the table: the last pair, at k
            // = 508, gets 254.5. Type 3 uses the rising value and type 4 the falling one.
            const double v = k * 0.5009823182711198;
            const BYTE b = type == 3 ? (BYTE)std::max(0.0, std::min(255.0, v)) : (BYTE)(int)(255.0 - v);
            table[k] = table[k + 1] = b;
        }
        for (int r = 0; r < 255; r++)
            for (int c = 0; c < 255; c++)
            {
                // Type 3 starts with index 0 in the top left corner. Type 4 counts its rows from
                // below, so it starts with 255 in the bottom left corner and falls towards the top
                // right.
                if (type == 3)
                    pixel(c, r) = table[r + c];
                else
                    pixel(c, 254 - r) = table[r + c]; // rows from the bottom
            }
    }
    else
    {
        // Types 7 to 15 are round glows that differ only in where their centre lies. 0.25 is a
        // quarter of the side: type 12 has its centre at -63.75 in both directions, up and to the
        // left, and type 8 in the middle.
        const double hx = (type == 10 || type == 12 || type == 14) ? -0.25 : (type == 11 || type == 13 || type == 15) ? 0.25 : 0.0;
        const double vy = (type == 7 || type == 12 || type == 13) ? -0.25 : (type == 9 || type == 14 || type == 15) ? 0.25 : 0.0;
        const double ox = 255.0 * hx, oy = 255.0 * vy;
        // Together with exp below this is a bell curve with a deviation of 127.5 pixels, half the
        // side.
        const double K = -0.5 / (255.0 * 255.0 * 0.25);
        for (int r = -127; r <= 127; r++)
            for (int c = -127; c <= 127; c++)
            {
                const double dx = (c - ox) * 1.5, dy = (r - oy) * 1.5;
                // The centre gives G = 255 and thus index 0, the gradient colour. For type 8 the
                // middle of the left edge has dx = -190.5, so G is 83.5 and the index 172. The
                // corners reach 228, so the brush's own colour is not met in full there.
                const double G = std::max(0.0, std::min(255.0, 255.0 * std::exp((dx * dx + dy * dy) * K)));
                pixel(c + 127, r + 127) = (BYTE)(255 - (int)G);
            }
    }

    // Gradient stops: position -> colour.
    struct Stop
    {
        double position;
        CQVTPColor color;
    };
    const CQVTPColor& c1 = brush.GetColor();
    const CQVTPColor& c2 = brush.GetGradientColor();
    // Positions run from 0 to 1 along the index, not along the picture. Type 17 has falling
    // indexes from left to right, so its stop at 0.7 (index 178) appears about 30 percent in from
    // the left. Type 18 has rising ones, so its stop at 0.3 lies 30 percent down from the top.
    auto stopsOfType = [&]() -> std::vector<Stop> {
        if (type == 0)
            return {{0.0, c1}};
        if (type == 5 || type == 6)
            return {{0.0, c2}, {0.5, c1}, {1.0, c2}};
        if (type == 17)
            return {{0.0, c1}, {0.7, MiddleColor(brush)}, {1.0, c1}};
        if (type == 18)
            return {{0.0, c1}, {0.3, MiddleColor(brush)}, {1.0, c1}};
        return {{0.0, c2}, {1.0, c1}};
    };
    const std::vector<Stop> stops = stopsOfType();

    CQVTPTransferFunction channels[4]; // red, green, blue, alpha
    for (const Stop& stop : stops)
    {
        // The position becomes a table index and is cut, not rounded: 0.5 gives 127.
        const double p = (int)std::max(0.0, std::min(255.0, stop.position * 255.0));
        const double a = (int)std::max(0.0, std::min(255.0, stop.color.a * 255.0));
        const double rgb[3] = {stop.color.r, stop.color.g, stop.color.b};
        // The colours are multiplied by the alpha, the form that AlphaBlend expects. A full red at
        // alpha 0.5 is stored as 127 with alpha 127. The opacity of the brush is left out here,
        // because it is applied each time the picture is drawn.
        for (int k = 0; k < 3; k++)
            channels[k].AddPoint(p, (BYTE)(int)(std::max(0.0, std::min(1.0, rgb[k])) * a));
        channels[3].AddPoint(p, a);
    }
    std::vector<double> values[4];
    for (int k = 0; k < 4; k++)
        channels[k].Calculate(values[k]);

    RGBQUAD colors[256];
    // Each of the four curves must deliver 256 values, one for each possible index.
    for (int i = 0; i < 256; i++)
    {
        colors[i].rgbRed = (BYTE)values[0][i];
        colors[i].rgbGreen = (BYTE)values[1][i];
        colors[i].rgbBlue = (BYTE)values[2][i];
        colors[i].rgbReserved = 0;
    }

    BOOL bResult = FALSE;
    LPVOID pBits32 = NULL;
    HBITMAP hbm32 = CQVTPDrawManager::CreateDib32(size, &pBits32);
    HDC hdcIndex = ::CreateCompatibleDC(NULL);
    HDC hdc32 = ::CreateCompatibleDC(NULL);
    if (hbm32 != NULL && hdcIndex != NULL && hdc32 != NULL)
    {
        // SetDIBColorTable works on the DIB section selected into the DC, so it has to follow this
        // line.
        HGDIOBJ hOldIndex = ::SelectObject(hdcIndex, hbmIndex);
        ::SetDIBColorTable(hdcIndex, 0, 256, colors);
        // The BitBlt below turns indexes into colours. GdiFlush must come before the bits are
        // touched directly, since GDI may still hold the copy in its batch. The bitmaps are
        // deselected before they are deleted.
        HGDIOBJ hOld32 = ::SelectObject(hdc32, hbm32);
        ::BitBlt(hdc32, 0, 0, size.cx, size.cy, hdcIndex, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::SelectObject(hdc32, hOld32);
        ::SelectObject(hdcIndex, hOldIndex);

        // Each pixel takes the alpha of its index.
        LPBYTE p32 = (LPBYTE)pBits32;
        // Both pictures keep their rows in the same order in memory, so row needs no flipping. The
        // rows differ in length, though: the index rows are padded to stride, while 32-bit rows
        // have no padding.
        for (int row = 0; row < size.cy; row++)
            for (int col = 0; col < size.cx; col++)
                p32[(row * size.cx + col) * 4 + 3] = (BYTE)values[3][pBits[row * stride + col]];

        strip.SetImageSize(size);
        bResult = strip.AppendBitmap(hbm32, TRUE) >= 0;
    }
    if (hdcIndex != NULL)
        ::DeleteDC(hdcIndex);
    if (hdc32 != NULL)
        ::DeleteDC(hdc32);
    if (hbm32 != NULL)
        ::DeleteObject(hbm32);
    ::DeleteObject(hbmIndex);

    // Listed with the manager so that the picture is released with it; a pen or solid
    // brush made before stays referenced and is released with the rest.
    brush.SetNative(GetRoot(), brush.GetNative(), brush.GetAux1(), brush.GetAux2());
    return bResult;
}

BOOL CQVTPGraphicsManagerGDI::DrawGradientImage(const CRect& rect, const CQVTPBrush& brushIn)
{
    CQVTPBrush& brush = const_cast<CQVTPBrush&>(brushIn);
    // The picture is made on first use and then kept in the brush, so further fills just stretch
    // it.
    if (!brush.HasImageStrip())
        PrepareGradientImage(brush);
    // Still without a picture when PrepareGradientImage does not handle the type, as with 16.
    // FALSE tells FillRectWithBrush to go on to the opaque gradients.
    if (!brush.HasImageStrip())
        return FALSE;
    CQVTPToolBarImages& strip = brush.GetImageStrip();
    const CSize size = strip.GetImageSize();
    CStretchScope halftone(m_pDC);
    // The opacity is applied at drawing time, so the stored picture does not depend on it.
    const BYTE alpha = (BYTE)std::max(0.0, std::min(255.0, brush.GetOpacity() * 255.0));
    strip.DrawInRect(m_pDC, rect, 0, 3, 3, CRect(0, 0, size.cx, size.cy), alpha);
    return TRUE;
}

// The base of the fills in this class. The first of these that applies wins: a texture in tiles,
// the gradient picture with alpha, a solid colour, and last an opaque gradient drawn by the draw
// manager.
void CQVTPGraphicsManagerGDI::FillRectWithBrush(const CRect& rect, const CQVTPBrush& brushIn)
{
    if (rect.Width() == 0 || rect.Height() == 0 || m_pDrawManager == NULL || m_pDC == NULL || brushIn.IsEmpty())
        return;
    CQVTPBrush& brush = const_cast<CQVTPBrush&>(brushIn);

    CQVTPImage* pTexture = brush.GetTextureImage();
    if (pTexture != NULL && !pTexture->IsEmpty())
    {
        const CQVTPSize sizeImage = GetImageSize(*pTexture);
        const int w = (int)sizeImage.cx, h = (int)sizeImage.cy;
        // Also keeps the loops below from running forever, as they advance by w and h.
        if (w <= 0 || h <= 0)
            return;
        for (int y = rect.top; y <= rect.bottom; y += h)
            for (int x = rect.left; x <= rect.right; x += w)
            {
                // Tiles at the right and bottom are cut, not squeezed: a width of 250 with tiles
                // of 100 gives 100, 100 and 50. The source rectangle is cut to the same size. The
                // loops include the far edge, where the remaining size is 0 and nothing is drawn.
                const int tw = std::min(w, (int)rect.right - x), th = std::min(h, (int)rect.bottom - y);
                if (tw > 0 && th > 0)
                    DrawImage(*pTexture, CQVTPPoint(x, y), CQVTPSize(tw, th), brush.GetOpacity(), 0,
                              CQVTPRect(0, 0, tw, th));
            }
        return;
    }

    if (m_bDrawGradientWithAlpha && DrawGradientImage(rect, brush))
        return;

    const int type = brush.GetGradientType();
    COLORREF c1 = (COLORREF)brush.GetColor();
    COLORREF c2 = (COLORREF)brush.GetGradientColor();
    // The colours are compared without alpha. A bevel brush that gets this far is painted flat in
    // its own colour, as the bevel itself is drawn by the callers.
    if (c1 == c2 || type == 0 || type == CQVTPBrush::BRUSH_BEVEL)
    {
        HBRUSH hBrush = (HBRUSH)CreateBrush(brush);
        if (hBrush != NULL)
            ::FillRect(m_pDC->GetSafeHdc(), &rect, hBrush);
        return;
    }
    // Comes after the comparison above, so types 17 and 18 with two equal colours have already
    // been filled as a solid.
    if (type == 17 || type == 18)
        c2 = (COLORREF)MiddleColor(brush);

    // The angles come from the sides of the rectangle, so the gradient runs along its real
    // diagonal whatever its proportions. B reverses both differences and points the opposite way
    // to A.
    const int A = AngleDegrees(rect.right - rect.left, rect.top - rect.bottom);
    const int B = AngleDegrees(rect.left - rect.right, rect.bottom - rect.top);
    CQVTPDrawManager& dm = *m_pDrawManager;
    // There are no round gradients on this path. Types 7 to 15 are replaced by linear, diagonal or
    // split ones, such as 10 and 11 by horizontal gradients in opposite directions.
    switch (type)
    {
    case 1: dm.FillLinearGradient(rect, c1, c2, TRUE, 0, 0); break;
    case 2:
    case 11: dm.FillLinearGradient(rect, c1, c2, FALSE, 0, 0); break;
    case 10: dm.FillLinearGradient(rect, c2, c1, FALSE, 0, 0); break;
    case 3:
    case 7:
    case 12: dm.FillAngleGradient(rect, c2, c1, A); break;
    case 9:
    case 15: dm.FillAngleGradient(rect, c1, c2, A); break;
    case 4:
    case 13: dm.FillAngleGradient(rect, c1, c2, B); break;
    case 14: dm.FillAngleGradient(rect, c2, c1, B); break;
    case 5: dm.FillSplitGradient(rect, c1, c2, c2, c1, TRUE, 50); break;
    case 8: dm.FillSplitGradient(rect, c2, c1, c1, c2, TRUE, 50); break;
    case 18: dm.FillSplitGradient(rect, c2, c1, c1, c2, TRUE, 50); break;
    case 6: dm.FillSplitGradient(rect, c2, c1, c1, c2, FALSE, 50); break;
    case 17: dm.FillSplitGradient(rect, c1, c2, c2, c1, FALSE, 50); break;
    default: break; // above 18: nothing
    }
}

void CQVTPGraphicsManagerGDI::FillRectangle(const CQVTPRect& rect, const CQVTPBrush& brush)
{
    // A rectangle can draw its bevel by itself. The other brush types go to the shared fill.
    if (brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL)
    {
        DrawBeveledRectangle(rect, brush, 3, FALSE);
        return;
    }
    FillRectWithBrush((CRect)rect, brush);
}

// bDirect skips the bevel test in FillRectangle. Shapes that are not rectangles use it so that no
// rectangular bevel is drawn inside their clip.
void CQVTPGraphicsManagerGDI::FillArea(const CRect& rect, const CQVTPBrush& brush, BOOL bDirect)
{
    if (bDirect)
        FillRectWithBrush(rect, brush);
    else
        FillRectangle(CQVTPRect(rect), brush);
}

void CQVTPGraphicsManagerGDI::FillWithClip(const CQVTPGeometry& geometry, const CRect& rectIn, const CQVTPBrush& brush,
                                           BOOL bDirect)
{
    // SaveDC keeps the clip region that was set before, and RestoreDC brings it back. Nothing may
    // return between the two.
    const int nSaved = m_pDC->SaveDC();
    ClipToGeometry(geometry, COMBINE_AND);
    // Gradients of shapes that share gradient bounds run over those bounds.
    const CRect rectBounds = (CRect)m_rectGradientBounds;
    // Without shared bounds, or with a plain colour, the position of the gradient does not matter
    // and the shape's own box is filled.
    if (m_rectGradientBounds.IsRectEmpty() || brush.GetGradientType() == 0)
        FillArea(rectIn, brush, bDirect);
    else if (!brush.GetImage().IsEmpty() || !FillOverGradientBounds(rectBounds, rectIn, brush, bDirect))
        FillArea(rectBounds, brush, bDirect);
    ResetClip();
    m_pDC->RestoreDC(nSaved);
}

// Returns TRUE when the shape is done, including when none of it is visible. FALSE means that the
// caller should fill the bounds itself, because the shape lies inside them or the pictures could
// not be made or drawn.
BOOL CQVTPGraphicsManagerGDI::FillOverGradientBounds(const CRect& rectBounds, const CRect& rectShape,
                                                     const CQVTPBrush& brushIn, BOOL bDirect)
{
    // The bounds stretch the gradient, they do not clip the fill: the parts of the shape
    // outside them (the walls of a 3-D pie below its ellipse) take the colour of the
    // nearest edge of the bounds, as Direct2D's clamped gradients do.
    CRect rectUnion;
    rectUnion.UnionRect(rectBounds, rectShape);
    if (rectUnion == rectBounds)
        return FALSE; // the whole shape lies inside the bounds
    CRect rectClip, rectArea;
    // Only the visible part of the shape is worked out, which keeps the pictures small when a
    // large chart is partly repainted.
    if (m_pDC->GetClipBox(&rectClip) == ERROR || !rectArea.IntersectRect(rectShape, rectClip))
        return TRUE; // nothing of the shape shows
    const int w = rectBounds.Width(), h = rectBounds.Height();
    const int aw = rectArea.Width(), ah = rectArea.Height();
    const double kMaxPixels = 16.0 * 1024 * 1024;
    // The products are formed as doubles, so large sizes cannot overflow an int. At 4 bytes a
    // pixel the limit keeps each picture to 64 MB.
    if (w <= 0 || h <= 0 || (double)w * h > kMaxPixels || (double)aw * ah > kMaxPixels)
        return FALSE;

    CQVTPBrush& brush = const_cast<CQVTPBrush&>(brushIn);
    // Made ahead of the fill, because the next line has to know whether a picture with alpha
    // exists.
    if (m_bDrawGradientWithAlpha && !brush.HasImageStrip())
        PrepareGradientImage(brush);
    // Decides how the result reaches the target. The gradient picture carries a proper alpha, so
    // it is blended. Opaque GDI fills do not set the alpha byte to anything useful, so they are
    // copied.
    const BOOL bAlpha = m_bDrawGradientWithAlpha && brush.HasImageStrip();

    // The gradient over the bounds, drawn off the screen by the same steps as on it.
    CDC dcGradient, dcArea;
    if (!dcGradient.CreateCompatibleDC(m_pDC) || !dcArea.CreateCompatibleDC(m_pDC))
        return FALSE;
    DWORD* pGradient = NULL;
    DWORD* pArea = NULL;
    HBITMAP hbmGradient = CQVTPDrawManager::CreateDib32(CSize(w, h), (LPVOID*)&pGradient);
    HBITMAP hbmArea = CQVTPDrawManager::CreateDib32(CSize(aw, ah), (LPVOID*)&pArea);
    BOOL bDone = FALSE;
    if (hbmGradient != NULL && hbmArea != NULL && pGradient != NULL && pArea != NULL)
    {
        HGDIOBJ hOldGradient = ::SelectObject(dcGradient.GetSafeHdc(), hbmGradient);
        HGDIOBJ hOldArea = ::SelectObject(dcArea.GetSafeHdc(), hbmArea);
        // Starting from all zero bytes, fully transparent, the blended gradient arrives in the
        // picture with its own colours and alpha unchanged.
        std::fill(pGradient, pGradient + (size_t)w * h, 0u);
        {
            // The drawing methods work on m_pDC and m_pDrawManager, so both are swapped for the
            // off-screen DC and put back before dm goes out of scope. A return inside this block
            // would leave them pointing at local objects.
            CDC* pSavedDC = m_pDC;
            CQVTPDrawManager* pSavedDM = m_pDrawManager;
            CQVTPDrawManager dm(dcGradient);
            m_pDC = &dcGradient;
            m_pDrawManager = &dm;
            FillArea(CRect(0, 0, w, h), brush, bDirect);
            m_pDC = pSavedDC;
            m_pDrawManager = pSavedDM;
        }
        ::GdiFlush();
        // Both pictures are bottom-up: row y of the picture is row (height - 1 - y) in memory.
        for (int y = 0; y < ah; y++)
        {
            // Positions beyond the bounds are pulled to the nearest edge row. With bounds from 0
            // to 100 and a shape down to 120, rows 100 to 119 all read row 99. The columns are
            // treated the same way below.
            const int sy = std::min(std::max((int)(rectArea.top + y - rectBounds.top), 0), h - 1);
            const DWORD* pSrc = pGradient + (size_t)(h - 1 - sy) * w;
            DWORD* pDst = pArea + (size_t)(ah - 1 - y) * aw;
            for (int x = 0; x < aw; x++)
                pDst[x] = pSrc[std::min(std::max((int)(rectArea.left + x - rectBounds.left), 0), w - 1)];
        }
        if (bAlpha)
        {
            // The source alpha is used per pixel with a constant factor of 255, because the
            // opacity of the brush already went in when the gradient was drawn.
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            bDone = ::AlphaBlend(m_pDC->GetSafeHdc(), rectArea.left, rectArea.top, aw, ah, dcArea.GetSafeHdc(), 0, 0,
                                 aw, ah, blend);
        }
        else
            bDone = ::BitBlt(m_pDC->GetSafeHdc(), rectArea.left, rectArea.top, aw, ah, dcArea.GetSafeHdc(), 0, 0,
                             SRCCOPY);
        ::SelectObject(dcGradient.GetSafeHdc(), hOldGradient);
        ::SelectObject(dcArea.GetSafeHdc(), hOldArea);
    }
    // Reached with both bitmaps deselected, which DeleteObject needs. It also covers the case
    // where just one of them could be created.
    if (hbmGradient != NULL)
        ::DeleteObject(hbmGradient);
    if (hbmArea != NULL)
        ::DeleteObject(hbmArea);
    return bDone;
}

void CQVTPGraphicsManagerGDI::FillRoundedRectangle(const CQVTPRoundedRect& rect, const CQVTPBrush& brush)
{
    if (brush.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    if (brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL)
    {
        CQVTPColor clrDark, clrLight;
        const double bevel = GetBevelColors(brush.GetColor(), clrDark, clrLight);
        // The bevel is two fills of this same method: a diagonal dark-to-light one for the rim and
        // a smaller vertical one on top of it. The types 3 and 1 do not enter this branch again,
        // so the recursion ends after one level.
        FillRoundedRectangle(rect, CQVTPBrush(clrDark, clrLight, 3, brush.GetOpacity()));
        CQVTPRoundedRect inner = rect;
        inner.rect.DeflateRect(bevel, bevel);
        // The radii shrink by half the width of the rim. With a bevel of 4, a radius of 10 becomes
        // 8.
        inner.radiusX -= bevel / 2.0;
        inner.radiusY -= bevel / 2.0;
        FillRoundedRectangle(inner, CQVTPBrush(brush.GetColor(), clrLight, 1, brush.GetOpacity()));
        return;
    }
    // A temporary geometry, so its region is built for this one fill.
    CQVTPRoundedRectangleGeometry geometry(rect);
    FillWithClip(geometry, (CRect)rect.rect, brush, TRUE);
}

void CQVTPGraphicsManagerGDI::FillEllipse(const CQVTPEllipse& ellipse, const CQVTPBrush& brush)
{
    if (brush.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    const CRect rect = (CRect)ellipse.GetBoundsRect();
    // An image brush skips both shortcuts and is tiled through the elliptical clip at the end.
    if (brush.GetImage().IsEmpty())
    {
        if (brush.GetGradientType() == 0)
        {
            // A plain colour needs no region and no clip. The colour is passed without its
            // opacity.
            m_pDrawManager->DrawEllipsePixels(rect, (COLORREF)brush.GetColor(), (COLORREF)-1, PS_SOLID);
            return;
        }
        if (brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL)
        {
            CQVTPColor clrDark, clrLight;
            const double bevel = GetBevelColors(brush.GetColor(), clrDark, clrLight);
            FillEllipse(ellipse, CQVTPBrush(clrDark, clrLight, 3, brush.GetOpacity()));
            // The inner ellipse keeps the centre and has both radii reduced by the rim, so the rim
            // is equally wide on all sides.
            FillEllipse(CQVTPEllipse(ellipse.point, ellipse.radiusX - bevel, ellipse.radiusY - bevel),
                        CQVTPBrush(brush.GetColor(), clrLight, 1, brush.GetOpacity()));
            return;
        }
    }
    CQVTPEllipseGeometry geometry(ellipse);
    FillWithClip(geometry, rect, brush, TRUE);
}

void CQVTPGraphicsManagerGDI::FillGeometry(const CQVTPGeometry& geometry, const CQVTPBrush& brush)
{
    if (brush.IsEmpty() || m_pDrawManager == NULL || m_pDC == NULL)
        return;
    const CQVTPPolygonGeometry* pPolygon = DYNAMIC_DOWNCAST(CQVTPPolygonGeometry, const_cast<CQVTPGeometry*>(&geometry));
    if (pPolygon != NULL && !pPolygon->IsClosed())
        return;
    HRGN hRgn = (HRGN)CreateGeometry(const_cast<CQVTPGeometry&>(geometry));
    if (hRgn == NULL)
        return;
    CRect box;
    ::GetRgnBox(hRgn, &box);
    // The box of the region is the area to fill, and the region clips it. A bevel brush is passed
    // as direct, since DrawBeveledRectangle would draw a frame along this box and not along the
    // outline.
    FillWithClip(geometry, box, brush, brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL);
}

// ---- images ---------------------------------------------------------------------------------

LPVOID CQVTPGraphicsManagerGDI::CreateImage(CQVTPImage& image)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateImage(image);
    if (image.GetNative() != NULL)
    {
        CQVTPGraphicsManager* pOld = image.GetManager();
        if (pOld != NULL && pOld->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)) && IsSameManagerFamily(pOld))
            return image.GetNative();
    }
    if (!AcceptResource(this, image))
        return NULL;

    CQVTPToolBarImages* pStrip = new CQVTPToolBarImages;
    pStrip->SetMapTo3D(image.IsMapTo3DColors());
    if (image.GetResourceID() != 0)
        pStrip->Load(image.GetResourceID(), NULL, FALSE);
    else if (image.GetIcon() != NULL)
    {
        pStrip->SetImageSize(image.GetIconSize());
        pStrip->AppendIcon(image.GetIcon(), image.IsIconAlpha());
    }
    else if (image.GetBitmap() != NULL)
    {
        // Colour mapping is switched off for bitmaps handed in by the caller, whatever the image
        // says.
        pStrip->SetMapTo3D(FALSE);
        BITMAP bm;
        if (::GetObject(image.GetBitmap(), sizeof(bm), &bm) != 0)
            pStrip->SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
        pStrip->AppendBitmap(image.GetBitmap(), TRUE);
    }
    else if (!image.GetPath().IsEmpty())
        pStrip->LoadFromFile(image.GetPath());
    pStrip->UseWholeBitmap(FALSE);

    // Recolouring comes before resizing, so it works on the original pixels and not on those
    // blended by halftone scaling.
    if ((image.GetLightRatio() != 1.0 || !image.GetColorTheme().IsEmpty()) && pStrip->GetImageWell() != NULL)
        AdjustImage(image, pStrip->GetImageWell());
    ResizeImageStrip(*pStrip, image.GetImageSize());

    image.SetNative(this, pStrip);
    return pStrip;
}

BOOL CQVTPGraphicsManagerGDI::ResizeImageStrip(CQVTPToolBarImages& strip, const CQVTPSize& size)
{
    const CSize sizeImage = strip.GetImageSize();
    // A wanted size of zero means that the image keeps its natural size. This and an equal size
    // count as success.
    if (size.cx == 0 || size.cy == 0 || (sizeImage.cx == (int)size.cx && sizeImage.cy == (int)size.cy))
        return TRUE;
    if (sizeImage.cx == 0 && sizeImage.cy == 0)
        return FALSE;

    const CSize sizeNew((int)size.cx, (int)size.cy);
    LPVOID pBits = NULL;
    // A 32-bit strip stays 32-bit so that its alpha has somewhere to go. Any other depth becomes
    // 24.
    HBITMAP hbm = strip.GetBitsPerPixel() == 32 ? CQVTPDrawManager::CreateDib32(sizeNew, &pBits)
                                                 : CQVTPDrawManager::CreateDib24(sizeNew, &pBits);
    if (hbm == NULL)
        return FALSE;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    dc.FillSolidRect(0, 0, sizeNew.cx, sizeNew.cy, RGB(0, 0, 0));
    {
        // The inner block ends the stretch scope while dc still exists.
        CStretchScope halftone(&dc);
        strip.DrawInRect(&dc, CRect(CPoint(0, 0), sizeNew), 0, 3, 3, CRect(CPoint(0, 0), sizeImage), 255);
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // The strip can be emptied only now, as it was the source of the scaled copy.
    strip.ResetStrip();
    strip.SetImageSize(sizeNew);
    strip.AppendBitmap(hbm, TRUE);
    strip.UseWholeBitmap(FALSE);
    ::DeleteObject(hbm);
    return TRUE;
}

CQVTPSize CQVTPGraphicsManagerGDI::GetImageSize(CQVTPImage& image)
{
    CQVTPToolBarImages* pStrip = (CQVTPToolBarImages*)CreateImage(image);
    // The empty size returned here is what FillRectWithBrush tests before it starts to tile.
    if (pStrip == NULL)
        return CQVTPSize();
    return CQVTPSize(pStrip->GetImageSize());
}

// An empty destination size means the image's own size, and an empty source rectangle means that
// the image is not stretched. The unnamed parameter is not used.
void CQVTPGraphicsManagerGDI::DrawImage(const CQVTPImage& imageIn, const CQVTPPoint& ptDest,
                                        const CQVTPSize& sizeDest, double opacity, int, const CQVTPRect& rectSrc)
{
    if (m_pDC == NULL)
        return;
    CQVTPImage& image = const_cast<CQVTPImage&>(imageIn);
    CQVTPToolBarImages* pStrip = (CQVTPToolBarImages*)CreateImage(image);
    if (pStrip == NULL || pStrip->GetImageWell() == NULL)
        return;

    CQVTPSize size = sizeDest;
    if (size.cx == 0 || size.cy == 0)
        size = CQVTPSize(pStrip->GetImageSize());
    // The far corner is cut after the addition, not the size before it. Starting at 1.5 with a
    // width of 2.5 gives 1 to 4, so images placed edge to edge meet without a gap.
    const CRect rectDest((int)ptDest.x, (int)ptDest.y, (int)(ptDest.x + size.cx), (int)(ptDest.y + size.cy));
    const BOOL bStretch = !rectSrc.IsRectEmpty();
    CStretchScope halftone(m_pDC);
    pStrip->DrawInRect(m_pDC, rectDest, 0, bStretch ? 3 : 0, bStretch ? 3 : 0, (CRect)rectSrc,
                       (BYTE)(int)std::max(0.0, std::min(255.0, opacity * 255.0)), image.IsIconAlpha());
}

BOOL CQVTPGraphicsManagerGDI::CopyImage(CQVTPImage& image, CQVTPImage& imageDest, const CQVTPRect& rectSrc)
{
    CQVTPToolBarImages* pStrip = (CQVTPToolBarImages*)CreateImage(image);
    if (pStrip == NULL)
        return FALSE;
    // The destination is cleared before the copy is known to work, so after a later FALSE it no
    // longer holds its old picture.
    if (imageDest.GetManager() != NULL)
        imageDest.Destroy(TRUE);

    CQVTPToolBarImages* pNew = new CQVTPToolBarImages;
    if (rectSrc.IsRectEmpty())
        pStrip->CloneInto(*pNew);
    else
    {
        const CSize sizeImage = pStrip->GetImageSize();
        CRect rect = (CRect)rectSrc;
        // Parts of the source rectangle outside the image are cut off. Asking for 50 to 150 of an
        // image 100 wide gives a copy 50 wide, and FALSE if nothing remains.
        rect.IntersectRect(rect, CRect(0, 0, sizeImage.cx, sizeImage.cy));
        if (rect.IsRectEmpty())
        {
            delete pNew;
            return FALSE;
        }
        LPVOID pBits = NULL;
        HBITMAP hbm = CQVTPDrawManager::CreateDib32(rect.Size(), &pBits);
        if (hbm == NULL)
        {
            delete pNew;
            return FALSE;
        }
        CDC dc;
        dc.CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
        dc.FillSolidRect(0, 0, rect.Width(), rect.Height(), RGB(0, 0, 0));
        pStrip->DrawInRect(&dc, CRect(0, 0, rect.Width(), rect.Height()), 0, 0, 0, rect, 255);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        pNew->SetImageSize(rect.Size());
        pNew->AppendBitmap(hbm, TRUE);
        pNew->UseWholeBitmap(FALSE);
        ::DeleteObject(hbm);
    }
    // Registered with the root manager, so the copy does not hang on the lifetime of a manager
    // that has an owner.
    imageDest.SetNative(GetRoot(), pNew);
    return TRUE;
}

// ---- text -----------------------------------------------------------------------------------

LPVOID CQVTPGraphicsManagerGDI::CreateTextFormat(CQVTPTextFormat& textFormat)
{
    if (m_pOwner != NULL)
        return m_pOwner->CreateTextFormat(textFormat);
    if (textFormat.GetNative() != NULL)
    {
        CQVTPGraphicsManager* pOld = textFormat.GetManager();
        // A font that belongs to another kind of manager is refused, as is a native handle without
        // any manager.
        if (pOld == NULL || !pOld->IsKindOf(RUNTIME_CLASS(CQVTPGraphicsManagerGDI)))
            return NULL;
        if (IsSameManagerFamily(pOld))
        {
            // The angle is part of a GDI font, not of the DC. A changed angle therefore needs a
            // new font, while otherwise the old one is reused.
            if (!textFormat.m_bDrawingAngleWasChanged)
                return textFormat.GetNative();
            DestroyTextFormat(textFormat);
        }
    }
    if (!AcceptResource(this, textFormat))
        return NULL;
    textFormat.m_bDrawingAngleWasChanged = FALSE;

    LOGFONT lf;
    // A format without size and family takes the regular font of the application.
    if (textFormat.m_fSize == 0.0f && textFormat.m_strFamily.IsEmpty())
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
    else
        textFormat.ExportToLogFont(lf);
    HFONT hFont = ::CreateFontIndirect(&lf);
    if (hFont != NULL)
        textFormat.SetNative(this, hFont);
    return hFont;
}

// Used for both drawing and measuring, so that the two agree on line breaks.
UINT CQVTPGraphicsManagerGDI::GetDrawTextFlags(const CQVTPTextFormat& textFormat, const CString& strText)
{
    UINT flags = textFormat.m_nTextAlignment == 1 ? DT_RIGHT : textFormat.m_nTextAlignment == 2 ? DT_CENTER : DT_LEFT;
    // DT_VCENTER works only together with DT_SINGLELINE, so text that wraps or contains line feeds
    // is not centred vertically, whatever its format asks for.
    if (textFormat.m_bWordWrap || strText.Find(_T('\n')) >= 0)
        flags |= DT_WORDBREAK;
    else if (textFormat.m_nTextVertAlignment == 2)
        flags |= DT_VCENTER | DT_SINGLELINE;
    if (!textFormat.m_bClipping)
        flags |= DT_NOCLIP;
    return flags;
}

void CQVTPGraphicsManagerGDI::DrawText(const CString& strText, const CQVTPRect& rect,
                                       const CQVTPTextFormat& textFormatIn, const CQVTPBrush& brush)
{
    if (m_pDC == NULL)
        return;
    CQVTPTextFormat& textFormat = const_cast<CQVTPTextFormat&>(textFormatIn);
    HDC hdc = m_pDC->GetSafeHdc();
    CSelectScope font(m_pDC, (HFONT)CreateTextFormat(textFormat));
    const COLORREF clrOld = ::SetTextColor(hdc, (COLORREF)brush.GetColor());
    ::SetBkMode(hdc, TRANSPARENT);

    const double angle = NormalizeAngleDegrees(textFormat.m_dblDrawingAngle);
    // DrawText handles wrapping, line feeds and level text. Only a single unwrapped line at an
    // angle needs the placement below.
    if (textFormat.m_bWordWrap || angle == 0.0 || strText.Find(_T('\n')) >= 0)
    {
        CRect rectText = (CRect)rect;
        ::DrawText(hdc, strText, strText.GetLength(), &rectText, GetDrawTextFlags(textFormat, strText));
    }
    else
    {
        // One rotated line, placed by the turned box of its unrotated size.
        const CQVTPSize size = GetTextSize(strText, textFormat, 0.0, TRUE);
        // The unrotated box is laid around the origin, so that turning it keeps its centre in
        // place. A is its turned first corner and B the opposite one.
        const double x0 = -size.cx / 2, y0 = -size.cy / 2, x1 = size.cx / 2, y1 = size.cy / 2;
        const double a = angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
        const double Ax = x0 * c - y0 * s, Ay = x0 * s + y0 * c, Bx = x1 * c - y1 * s, By = x1 * s + y1 * c;
        // Text of 100 by 20 at 90 degrees gives A = (10, -50) and B = (-10, 50), so dx = -20 and
        // dy = 100. Aligned left and top, X is left + 20 and Y is top + 100: the line starts
        // there, runs upwards and fills 20 by 100 pixels in the corner.
        const double dx = Bx - Ax, dy = By - Ay;
        const int h = textFormat.m_nTextAlignment;
        double X = rect.left, Y = rect.top;
        if (h == 0)
            X = rect.left + Ax + std::fabs(dx) / 2;
        else if (h == 2)
            X = rect.left + (rect.Width() - dx) / 2;
        else if (h == 1)
            X = rect.right + Ax - std::fabs(dx) / 2;
        if (h >= 0 && h <= 2)
            Y = textFormat.m_nTextVertAlignment == 2 ? rect.top + (rect.Height() + dy) / 2 : rect.top + std::fabs(dy) / 2 - Ay;
        // X and Y were worked out for the bottom left corner of the line, so TextOut has to use
        // that corner as its reference.
        const UINT alignOld = ::SetTextAlign(hdc, TA_BOTTOM | TA_LEFT);
        ::TextOut(hdc, Round(X), Round(Y), strText, strText.GetLength());
        ::SetTextAlign(hdc, alignOld);
    }
    ::SetTextColor(hdc, clrOld);
}

CQVTPSize CQVTPGraphicsManagerGDI::GetTextSize(const CString& strText, const CQVTPTextFormat& textFormatIn,
                                               double maxWidth, BOOL bIgnoreTextRotation)
{
    // Outside of drawing there is no m_pDC, and the bound DC allows text to be measured all the
    // same.
    CDC* pDC = m_pDC != NULL ? m_pDC : m_pBoundDC;
    CQVTPTextFormat& textFormat = const_cast<CQVTPTextFormat&>(textFormatIn);
    // Wrapped text has no size until a width is given, so this returns an empty size instead of
    // guessing.
    if (pDC == NULL || (textFormat.m_bWordWrap && maxWidth == 0.0))
        return CQVTPSize();

    HDC hdc = pDC->GetSafeHdc();
    CSelectScope font(pDC, (HFONT)CreateTextFormat(textFormat));
    CQVTPSize size;
    const UINT flags = GetDrawTextFlags(textFormat, strText);
    if (textFormat.m_bWordWrap)
    {
        // DT_CALCRECT sets the rectangle to the size needed without drawing. The large height just
        // leaves room.
        CRect rect(0, 0, Round(maxWidth), 32767);
        ::DrawText(hdc, strText, strText.GetLength(), &rect, flags | DT_CALCRECT);
        size = CQVTPSize(rect.Width(), rect.Height());
    }
    else if (strText.Find(_T('\n')) >= 0)
    {
        int widest = 0, start = 0;
        // GetTextExtentPoint32 knows no line feeds, so each line is measured apart. For "ab" and
        // "cd" joined by one, the passes cover 0 to 2 and 3 to 5, and start = 6 ends the loop. The
        // <= lets a final line feed count as an empty last line.
        while (start <= strText.GetLength())
        {
            int end = strText.Find(_T('\n'), start);
            if (end < 0)
                end = strText.GetLength();
            SIZE extent = {0, 0};
            ::GetTextExtentPoint32(hdc, (LPCTSTR)strText + start, end - start, &extent);
            widest = std::max(widest, (int)extent.cx);
            start = end + 1;
        }
        // With the widest line as the width, DT_WORDBREAK finds no reason to wrap, and the height
        // follows from the line feeds alone.
        CRect rect(0, 0, widest, 32767);
        ::DrawText(hdc, strText, strText.GetLength(), &rect, flags | DT_CALCRECT);
        size = CQVTPSize(rect.Width(), rect.Height());
    }
    else
    {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32(hdc, strText, strText.GetLength(), &extent);
        size = CQVTPSize(extent.cx, extent.cy);
    }
    // GDI measures text as if it were level, even with a turned font. The size is therefore turned
    // here, unless the caller wants the plain one, as DrawText does for its own placement.
    if (!bIgnoreTextRotation)
        RotateSize(textFormat.m_dblDrawingAngle, size);
    return size;
}
