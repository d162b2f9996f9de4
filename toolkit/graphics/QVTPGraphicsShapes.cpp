// Composite shapes of the drawing interface, built only from its own primitives so that
// every back end draws them with its own: polygons, bevelled rectangles, pie and ring
// sectors, flat funnels and pyramids, arrow heads, quadrilaterals, check boxes and radio buttons.
#include "QVTPGraphicsManager.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns composite shapes into point lists or geometry outlines and hands them to the manager's own
// fill and line calls, usually fill first so that the outline stays on top. Pies go through the
// ring sector code, both arrow heads share one corner calculation, and check boxes and radio
// buttons share one square box. Bevel brushes take a separate path that paints an outer geometry
// and then a smaller one over it. Sector drawing sets the manager's gradient bounds before filling
// and puts back an empty rectangle afterwards, so that pair must stay together.
double RoundHalfUp(double x)
{
    return std::trunc(x + 0.5);
}

// Works on a by-value copy, so the caller's colour keeps its value and can be the base of several
// shades.
CQVTPColor Lighter(CQVTPColor clr, double ratio)
{
    clr.MakeLighter(ratio);
    return clr;
}

} // namespace

void CQVTPGraphicsManager::DrawPolygon(const CQVTPPointsArray& points, const CQVTPBrush& brFill,
                                       const CQVTPBrush& brLine)
{
    const INT_PTR n = points.GetSize();
    // Fewer than three points enclose no area, so nothing is painted, not even an edge. Callers
    // can rely on this and pass an empty array for a face they want left out.
    if (n < 3)
        return;
    if (!brFill.IsEmpty())
    {
        CQVTPComplexGeometry geometry(points[0], TRUE);
        for (INT_PTR i = 1; i < n; i++)
            geometry.AddLine(points[i]);
        FillGeometry(geometry, brFill);
    }
    if (!brLine.IsEmpty())
    {
        // The modulo joins the last point back to the first: with n = 3 the edges are 0-1, 1-2 and
        // 2-0. Callers therefore must not repeat the first point at the end.
        for (INT_PTR i = 0; i < n; i++)
            DrawLine(points[i], points[(i + 1) % n], brLine, 1.0, NULL);
    }
}

void CQVTPGraphicsManager::DrawBeveledRectangle(const CQVTPRect& rect, const CQVTPBrush& brush, int n,
                                                BOOL bDrawBorder)
{
    if (brush.IsEmpty())
        return;
    int L = (int)rect.left, R = (int)rect.right, T = (int)rect.top, B = (int)rect.bottom;
    if (bDrawBorder)
    {
        // The border takes the outermost pixel on each side, so the bevel moves in by one and
        // loses one step of its width, leaving the face where it was: with left 0 and n = 3 it
        // starts at 3 either way.
        L++, T++, R--, B--;
        n--;
    }

    // The shades are derived from an opaque base, and the brush's opacity is put back through o
    // when the brushes are made.
    const CQVTPColor base((COLORREF)brush.GetColor(), 1.0);
    const CQVTPColor light = Lighter(base, 0.23);
    const CQVTPColor dark = Darker(base, 0.23);
    const double o = brush.GetOpacity();

    FillRectangle(CQVTPRect(L + n, T + n, R - n, B - n), CQVTPBrush(dark, light, 1, o));

    const CQVTPBrush brTop(Lighter(light, 0.23), o);
    const CQVTPBrush brBottom(Darker(dark, 0.23), o);
    const CQVTPBrush brLeft(Darker(dark, 0.23 / 3.0), Darker(light, 0.23 / 3.0), 1, o);
    const CQVTPBrush brRight(Darker(dark, 0.23), Darker(light, 0.23), 1, o);
    // Frames grow outwards from the face. For a borderless rect from 0 to 20 with n = 3 the face
    // is 3 to 17, the top strip at k = 1 is (2,2)-(18,3), and at k = 3 it is (0,0)-(20,1). The
    // side strips stop short of the top and bottom strips, so no corner is painted twice, which
    // would show with a translucent brush.
    for (int k = 1; k <= n; k++)
    {
        FillRectangle(CQVTPRect(L + n - k, T + n - k, R - n + k, T + n - k + 1), brTop);
        FillRectangle(CQVTPRect(L + n - k, B - n + k - 1, R - n + k, B - n + k), brBottom);
        FillRectangle(CQVTPRect(L + n - k, T + n - k + 1, L + n - k + 1, B - n + k - 1), brLeft);
        FillRectangle(CQVTPRect(R - n + k - 1, T + n - k + 1, R - n + k, B - n + k - 1), brRight);
    }

    if (bDrawBorder)
    {
        // The border starts from the caller's rect, not from the truncated and shrunken integer
        // edges used for the face.
        CQVTPRect rectBorder = rect;
        if (m_nType == KIND_D2D)
        {
            rectBorder.right -= 1;
            rectBorder.bottom -= 1;
        }
        DrawRectangle(rectBorder, CQVTPBrush(Darker(dark, 0.23), o), 1.0, NULL);
    }
}

// A ring percentage of 0 makes both inner radii zero, so the inner arc is left out and the outline
// starts at the centre.
void CQVTPGraphicsManager::DrawPieSector(const CQVTPEllipse& ellipse, double startAngle, double finishAngle,
                                         const CQVTPBrush& brFill, const CQVTPBrush& brLine, double offsetFromCenter)
{
    DrawRingSector(ellipse, 0.0, startAngle, finishAngle, brFill, brLine, offsetFromCenter);
}

namespace {

// Closed outline of a sector: inner point at s, outer arc to f, inner arc back.
void BuildSector(CQVTPComplexGeometry& geometry, double cx, double cy, double rx, double ry, double rxi, double ryi,
                 double s, double f)
{
    // An arc between two points is ambiguous without these flags. Going from 30 to 250 sweeps 220
    // degrees, so the large arc is chosen, and since s < f it runs counter-clockwise.
    const BOOL bLarge = std::fabs(f - s) >= 180.0;
    const BOOL bClockwise = s > f;
    geometry.SetStart(EllipsePoint(cx, cy, rxi, ryi, s));
    geometry.SetClosed(TRUE);
    geometry.AddLine(EllipsePoint(cx, cy, rx, ry, s));
    geometry.AddArc(EllipsePoint(cx, cy, rx, ry, f), rx, ry, bClockwise, bLarge, 0.0);
    // Without a hole the inner points at s and f coincide in the centre, and closing the outline
    // gives the second straight edge. With a hole the inner arc must run against the outer one to
    // return to the start.
    if (rxi != 0.0 && ryi != 0.0)
    {
        geometry.AddLine(EllipsePoint(cx, cy, rxi, ryi, f));
        geometry.AddArc(EllipsePoint(cx, cy, rxi, ryi, s), rxi, ryi, !bClockwise, bLarge, 0.0);
    }
}

} // namespace

void CQVTPGraphicsManager::DrawRingSector(const CQVTPEllipse& ellipse, double ringPercent, double s, double f,
                                          const CQVTPBrush& brFill, const CQVTPBrush& brLine, double offset)
{
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    const double rxi = rx * ringPercent, ryi = ry * ringPercent;

    // A full turn is drawn from whole ellipses, because an arc whose two ends meet does not define
    // a sweep. The offset is not applied here, as a full circle has no middle direction to move
    // in.
    if (IsSweepWithin(s, f, TRUE, 0.1))
    {
        if (rxi != 0.0 && ryi != 0.0)
        {
            const CQVTPEllipse inner(ellipse.point, rxi, ryi);
            CQVTPEllipseGeometry outerGeometry(ellipse), innerGeometry(inner);
            CQVTPComplexGeometry ring;
            // With one ellipse inside the other, XOR keeps just the band between them.
            CombineGeometry(ring, outerGeometry, innerGeometry, COMBINE_XOR);
            if (IsBevel(brFill))
            {
                CQVTPEllipseGeometry face(CQVTPEllipse(ellipse.point, rx * 0.95, ry * 0.95));
                CQVTPComplexGeometry second;
                // Cutting the band with a 95% ellipse leaves the outer 5% to the rim shade: for rx
                // = 100 the rim runs from 95 to 100 along the horizontal axis.
                CombineGeometry(second, ring, face, COMBINE_AND);
                FillBeveledGeometry(brFill, ring, second);
            }
            else
                FillGeometry(ring, brFill);
            DrawEllipse(inner, brLine, 1.0);
            DrawEllipse(ellipse, brLine, 1.0);
        }
        else
        {
            FillEllipse(ellipse, brFill);
            DrawEllipse(ellipse, brLine, 1.0);
        }
        return;
    }
    if (std::fabs(s - f) < 0.1)
        return;

    double cx = ellipse.point.x, cy = ellipse.point.y;
    if (offset != 0.0)
    {
        // The slice moves out along its middle angle. The sine is subtracted because angles grow
        // counter-clockwise while y grows downwards: for 0 to 90 degrees and an offset of 10, the
        // centre moves about 7.07 right and 7.07 up.
        const double m = Rad((s + f) / 2.0);
        cx += offset * std::cos(m);
        cy -= offset * std::sin(m);
    }

    CQVTPComplexGeometry outline;
    BuildSector(outline, cx, cy, rx, ry, rxi, ryi, s, f);
    // The bounds are those of the whole unshifted ellipse, not of the slice, so slices of one pie
    // get the same gradient extent. Brushes with an image are left without bounds.
    if (brFill.GetImage().IsEmpty())
        SetGradientBounds(ellipse.GetBoundsRect());
    if (IsBevel(brFill))
    {
        // One inset is taken off both radii, so the rim does not get wider along the longer axis:
        // radii 100 and 50 give 3.5, leaving 96.5 and 46.5. The inner radii stay as they are, so
        // the rim follows the outer arc only.
        const double inset = 0.07 * std::min(rx, ry);
        CQVTPComplexGeometry second;
        BuildSector(second, cx, cy, rx - inset, ry - inset, rxi, ryi, s, f);
        FillBeveledGeometry(brFill, outline, second);
    }
    else
        FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, 1.0, NULL);
    SetGradientBounds(CQVTPRect());
}

namespace {

// Apex and the two wing corners of an arrow head.
void ArrowCorners(const CQVTPPoint& pt1, const CQVTPPoint& pt2, double size, double wingAngle, int headType,
                  CQVTPPoint& apex, CQVTPPoint& corner1, CQVTPPoint& corner2, double& theta)
{
    const double dx = pt2.x - pt1.x, dy = pt2.y - pt1.y;
    // Horizontal lines are settled without atan2. Two equal points also end here and give an angle
    // of 0, so the direction is defined even for a line without length.
    theta = dy == 0.0 ? (dx >= 0.0 ? 0.0 : -kPi) : std::atan2(dy, dx);
    apex = pt2;
    // The apex may be pushed past pt2 along the line, by half the size for head type 1 and by the
    // full size for type 2. Other types keep it on pt2.
    const double shift = headType == 1 ? size / 2.0 : headType == 2 ? size : 0.0;
    apex.x += shift * std::cos(theta);
    apex.y += shift * std::sin(theta);
    const double phi = Rad(wingAngle);
    // Dividing by the sine puts both corners exactly size away from the axis, whatever the angle:
    // size 10 at 30 degrees gives l = 20, and 20 * sin(30) = 10. The angle must not be a multiple
    // of 180, where the sine vanishes.
    const double l = size / std::sin(phi);
    corner1 = CQVTPPoint(apex.x + l * std::cos(theta - phi), apex.y + l * std::sin(theta - phi), 0);
    corner2 = CQVTPPoint(apex.x + l * std::cos(theta + phi), apex.y + l * std::sin(theta + phi), 0);
}

} // namespace

void CQVTPGraphicsManager::DrawArrowHead(const CQVTPPoint& pt1, const CQVTPPoint& pt2, double size,
                                         const CQVTPBrush& brFill, const CQVTPBrush& brLine, double wingAngle,
                                         int headType)
{
    CQVTPPoint apex, c1, c2;
    double theta;
    ArrowCorners(pt1, pt2, size, wingAngle, headType, apex, c1, c2, theta);
    CQVTPComplexGeometry outline(apex, TRUE);
    outline.AddLine(c1);
    outline.AddLine(c2);
    FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, 1.0, NULL);
}

void CQVTPGraphicsManager::DrawQuadArrowHead(const CQVTPPoint& pt1, const CQVTPPoint& pt2, double size,
                                             const CQVTPBrush& brFill, const CQVTPBrush& brLine, double wingAngle,
                                             int headType)
{
    CQVTPPoint apex, c1, c2;
    double theta;
    ArrowCorners(pt1, pt2, size, wingAngle, headType, apex, c1, c2, theta);
    // The notch lies between the wings, on the corners' side of the apex, so the outline
    // stays simple (a dart).
    const CQVTPPoint notch(apex.x - 0.75 * size * std::cos(theta + kPi), apex.y - 0.75 * size * std::sin(theta + kPi));
    // The notch has to come between the two corners in the path, so that both wings run back to
    // it.
    CQVTPComplexGeometry outline(apex, TRUE);
    outline.AddLine(c1);
    outline.AddLine(notch);
    outline.AddLine(c2);
    FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, 1.0, NULL);
}

// Corners are joined in the order given and the last edge returns to pt1, so they must be passed
// around the outline, or the sides cross. Unlike DrawPolygon, the edges take a line width.
void CQVTPGraphicsManager::DrawQuad(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& pt3,
                                    const CQVTPPoint& pt4, const CQVTPBrush& brFill, const CQVTPBrush& brLine,
                                    double lineWidth)
{
    if (!brFill.IsEmpty())
    {
        CQVTPComplexGeometry outline(pt1, TRUE);
        outline.AddLine(pt2);
        outline.AddLine(pt3);
        outline.AddLine(pt4);
        FillGeometry(outline, brFill);
    }
    if (!brLine.IsEmpty())
    {
        DrawLine(pt1, pt2, brLine, lineWidth, NULL);
        DrawLine(pt2, pt3, brLine, lineWidth, NULL);
        DrawLine(pt3, pt4, brLine, lineWidth, NULL);
        DrawLine(pt4, pt1, brLine, lineWidth, NULL);
    }
}

namespace {

// The square box of a check box or radio button: side and top-left corner.
BOOL SquareBox(const CQVTPRect& rect, int& s, int& x0, int& y0)
{
    // The side is cut down to whole units: a 30 by 17 rect at the origin gives s = 17, x0 = 6
    // (from 6.5) and y0 = 0. On FALSE the corner is left unset, so callers must return at once.
    s = (int)std::min(rect.Width(), rect.Height());
    if (s < 4)
        return FALSE;
    x0 = (int)((rect.Width() - s) / 2.0 + rect.left);
    y0 = (int)((rect.Height() - s) / 2.0 + rect.top);
    return TRUE;
}

} // namespace

void CQVTPGraphicsManager::DrawCheckBox(const CQVTPRect& rect, int nCheck, const CQVTPColor& clrMark,
                                        const CQVTPBrush& brBackground)
{
    int s, x0, y0;
    if (!SquareBox(rect, s, x0, y0))
        return;
    const CQVTPRect box(x0, y0, x0 + s, y0 + s);
    if (!brBackground.IsEmpty())
        FillRectangle(box, brBackground);

    const double pw = std::max(1.0, s / 10.0);
    const CQVTPBrush brMark(clrMark, 1.0);
    // Only the value 1 draws the mark; other states show the plain box.
    if (nCheck == 1)
    {
        // The margin grows with the pen. For s = 20 the pen is 2 and d = 5, so relative to the
        // corner the mark runs (5,10), (10,15), (15,5).
        const double d = RoundHalfUp(2.5 * pw);
        CQVTPPointsArray mark;
        mark.Add(CQVTPPoint(x0 + d, (y0 + d + y0 + s - d) / 2.0));
        mark.Add(CQVTPPoint((x0 + d + x0 + s - d) / 2.0, y0 + s - d));
        mark.Add(CQVTPPoint(x0 + s - d, y0 + d));
        CQVTPStrokeStyle style(2, 2, 2, 2, 10.0f, 0, 0.0f);
        DrawLines(mark, brMark, pw, &style);
    }
    DrawRectangle(box, brMark, pw, NULL);
}

void CQVTPGraphicsManager::DrawRadioButton(const CQVTPRect& rect, BOOL bMarked, const CQVTPColor& clrDot,
                                           const CQVTPBrush& brBackground)
{
    int s, x0, y0;
    if (!SquareBox(rect, s, x0, y0))
        return;
    const double x1 = x0 + s, y1 = y0 + s;
    const CQVTPEllipse circle(CQVTPPoint((x0 + x1) / 2.0, (y0 + y1) / 2.0), (x1 - x0) / 2.0, (y1 - y0) / 2.0);
    if (!brBackground.IsEmpty())
        FillEllipse(circle, brBackground);

    const double pw = std::max(1.0, s / 10.0);
    const CQVTPBrush brDot(clrDot, 1.0);
    if (bMarked)
    {
        // The dot keeps two pen widths from the circle's radius: s = 20 gives d = 4 and a radius
        // of 6. At the smallest side, 4, d is 2 and the radius reaches 0, but never goes below it.
        const double d = RoundHalfUp(2.0 * pw);
        FillEllipse(CQVTPEllipse(circle.point, circle.radiusX - d, circle.radiusY - d), brDot);
    }
    DrawEllipse(circle, brDot, pw, NULL);
}

void CQVTPGraphicsManager::FillBeveledGeometry(const CQVTPBrush& brush, const CQVTPGeometry& geometryOuter,
                                               const CQVTPGeometry& geometryInner)
{
    CQVTPColor clrDark, clrPale;
    GetBevelColors(brush.GetColor(), clrDark, clrPale);
    const double o = brush.GetOpacity();
    // The outer geometry must be painted first: the inner one covers its middle and leaves the
    // dark-to-pale rim showing. Both use the same opacity, so a translucent brush lets the lower
    // layer show through in the middle.
    FillGeometry(geometryOuter, CQVTPBrush(clrDark, clrPale, 3, o));
    FillGeometry(geometryInner, CQVTPBrush(brush.GetColor(), clrPale, 1, o));
}
