// The three-dimensional shapes of the drawing interface: pie and ring sectors with walls,
// a bent tube, funnel and pyramid slices, seen in a fixed oblique view. They are built
// from the interface's own fills and outlines and painted back to front, so every back
// end draws them with the same bodies; their flat cases fall back to the flat shapes.
#include "QVTPDrawManager.h"
#include "QVTPGraphicsManager.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds bodies in a fixed oblique view by working out outlines for walls, end faces and tops and
// painting them so that nearer parts cover farther ones. Since y grows downwards, depth is added
// to y, and the half of an ellipse below its centre is the front. Pie, flat funnel and flat
// pyramid calls forward to the general ring, funnel and pyramid code with a zero hole or depth.
// Face flags let a caller leave out single parts of ring shapes, and gradient bounds set for a
// fill are cleared again after it.
CQVTPPoint Down(const CQVTPPoint& pt, double h)
{
    return CQVTPPoint(pt.x, pt.y + h, 0);
}

// Changes a by-value copy, so brush colours passed in stay as they were.
CQVTPColor Pale(CQVTPColor clr, double lightness)
{
    clr.MakePale(lightness);
    return clr;
}

// Dark-to-light gradient of a colour for lit faces.
CQVTPBrush Shaded(const CQVTPColor& clrDarkFrom, const CQVTPColor& clrLightFrom, int nType, double opacity)
{
    // The two ends may come from different colours: the bent tube passes a brush's main colour for
    // the dark end and its gradient colour for the light one.
    return CQVTPBrush(Darker(clrDarkFrom, 0.1), Pale(clrLightFrom, 0.97), nType, opacity);
}

// The array is emptied first, so one array can serve for several faces in turn, as the pyramid
// code does.
void AddPolygon(CQVTPPointsArray& points, std::initializer_list<CQVTPPoint> list)
{
    points.RemoveAll();
    for (const CQVTPPoint& pt : list)
        points.Add(pt);
}

} // namespace

// With a ring percentage of 0 the inner points fall on the centre, so there is no inner wall and
// the end walls reach the middle.
void CQVTPGraphicsManager::Draw3DPieSector(const CQVTPEllipse& ellipse, double height, double startAngle,
                                           double finishAngle, const CQVTPBrush& brFill, const CQVTPBrush& brSide,
                                           const CQVTPBrush& brLine, double offset, int nFlags)
{
    Draw3DRingSector(ellipse, 0.0, height, startAngle, finishAngle, brFill, brSide, brLine, offset, nFlags);
}

void CQVTPGraphicsManager::Draw3DRingSector(const CQVTPEllipse& ellipse, double ringPercent, double height, double s,
                                            double f, const CQVTPBrush& brFill, const CQVTPBrush& brSideIn,
                                            const CQVTPBrush& brLine, double offset, int nFlags)
{
    const double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    const double rxi = rx * ringPercent, ryi = ry * ringPercent;
    const BOOL bRing = rxi != 0.0 && ryi != 0.0;
    const BOOL bFull = IsSweepWithin(s, f, TRUE, 0.1);
    const double h = height + 0.5;
    // Very low bodies are drawn flat, without looking at the face flags. Because of the added 0.5
    // the limit is a height of 1.5: that gives exactly 2.0 and stays flat, while 1.6 gives 2.1 and
    // gets walls.
    if (h <= 2.0)
    {
        DrawRingSector(ellipse, ringPercent, s, f, brFill, brLine, offset);
        return;
    }
    if (!bFull && std::fabs(s - f) < 0.1)
        return;

    // Lighting of a bevel brush.
    const BOOL bBevel = IsBevel(brFill);
    CQVTPBrush brSide(brSideIn);
    CQVTPBrush brTopDark, brTopLight;
    // A bevel brush replaces the side colours by shades of the side brush, but takes the opacity
    // from the fill brush, so top and walls are equally translucent. The two top brushes serve
    // only the full pie; other bevelled tops go through FillBeveledGeometry.
    if (bBevel)
    {
        CQVTPColor dark, light;
        GetBevelColors(brFill.GetColor(), dark, light);
        brTopDark.SetColors(dark, light, 3, brFill.GetOpacity());
        brTopLight.SetColors(brFill.GetColor(), light, 1, brFill.GetOpacity());
        CQVTPColor sideDark, sideLight;
        GetBevelColors(brSideIn.GetColor(), sideDark, sideLight);
        brSide.SetColors(sideDark, sideLight, 3, brFill.GetOpacity());
    }
    // Gradient bounds are set for the walls only when their brush has no image.
    const BOOL bSideFlat = brSide.GetImage().IsEmpty();

    double cx = ellipse.point.x, cy = ellipse.point.y;
    if (offset != 0.0)
    {
        const double m = Rad((s + f) / 2.0);
        cx += offset * std::cos(m);
        cy -= offset * std::sin(m);
    }
    const CQVTPEllipse E(CQVTPPoint(cx, cy), rx, ry);
    const CQVTPPoint Ps = EllipsePoint(cx, cy, rx, ry, s), Pf = EllipsePoint(cx, cy, rx, ry, f);
    const CQVTPPoint Qs = EllipsePoint(cx, cy, rxi, ryi, s), Qf = EllipsePoint(cx, cy, rxi, ryi, f);
    const BOOL bLarge = std::fabs(f - s) >= 180.0;

    // Top face and, for a bevel brush, its lit inner part.
    CQVTPComplexGeometry top, topInner;
    if (!bFull)
    {
        // Only the outer radii are parameters. The inner edge is the same in both calls, so the
        // 95% version leaves a rim along the outer arc only.
        auto buildTop = [&](CQVTPComplexGeometry& g, double rxo, double ryo) {
            g.SetStart(Qs);
            g.SetClosed(TRUE);
            g.AddLine(EllipsePoint(cx, cy, rxo, ryo, s));
            g.AddArc(EllipsePoint(cx, cy, rxo, ryo, f), rxo, ryo, s > f, bLarge, 0.0);
            if (bRing)
            {
                g.AddLine(Qf);
                g.AddArc(Qs, rxi, ryi, s <= f, bLarge, 0.0);
            }
        };
        buildTop(top, rx, ry);
        if (bBevel)
            buildTop(topInner, rx * 0.95, ry * 0.95);
    }

    // Outer wall pieces.
    CQVTPComplexGeometry wall1, wall2;
    // An end at or below the centre line lies in the front half, where the outer wall can be seen.
    // These two tests and the size of the sweep choose the wall pieces below.
    const BOOL bStartBelow = Ps.y >= cy, bFinishBelow = Pf.y >= cy;
    // Both ends in front with a short sweep, such as 200 to 340 degrees, need one wall directly
    // between them. It follows the lower edge first and comes back along the upper one.
    if (!bFull && bStartBelow && bFinishBelow && !bLarge)
    {
        wall1.SetStart(Down(Ps, h));
        wall1.AddArc(Down(Pf, h), rx, ry, s > f, FALSE, 0.0);
        wall1.AddLine(Pf);
        wall1.AddArc(Ps, rx, ry, s < f, FALSE, 0.0);
    }
    else if (bFull || (Ps.y < cy && Pf.y < cy && bLarge))
    {
        // Here the whole front half is visible, for example from 150 to 390 degrees, where both
        // ends are at the back and the sweep of 240 passes the front. The wall runs between the
        // two ends of the horizontal diameter, whatever the angles are.
        wall1.SetStart(CQVTPPoint(cx - rx, cy));
        wall1.AddArc(CQVTPPoint(cx + rx, cy), rx, ry, FALSE, FALSE, 0.0);
        wall1.AddLine(CQVTPPoint(cx + rx, cy + h));
        wall1.AddArc(CQVTPPoint(cx - rx, cy + h), rx, ry, TRUE, FALSE, 0.0);
    }
    else
    {
        // A point on the centre line is a diameter end: its piece has no width, and its
        // outline would only turn back on itself.
        const double kLine = 1e-9;
        // What remains gets one piece for each end in front. From 90 to 270 degrees only the
        // finish qualifies; from 300 to 600 both do, as the sweep covers the back and leaves a gap
        // in front. Two ends at the back with a short sweep give no wall.
        if (Ps.y > cy + kLine)
            BuildRingSideGeometry(wall1, Ps, f, s, rx, ry, CQVTPPoint(cx, cy), h);
        if (Pf.y > cy + kLine)
            BuildRingSideGeometry(wall2, Pf, s, f, rx, ry, CQVTPPoint(cx, cy), h);
    }

    // Inner wall of a ring. A whole ring always shows the back half of its hole.
    CQVTPComplexGeometry inner;
    CQVTPPoint U1 = Qs, U2 = Qf;
    // The hole's wall is seen only where the ring passes behind it, so it is needed for a full or
    // large sweep or when an inner point lies above the centre. A pie has none.
    const BOOL bInner = bRing && (bFull || bLarge || Qs.y < cy || Qf.y < cy);
    if (bInner)
    {
        // With both inner points in front, the visible part is exactly the back half, so the ends
        // move to the horizontal diameter. The order right then left matters, as the arc runs
        // counter-clockwise over the top.
        if ((Qs.y >= cy && Qf.y >= cy) || bFull)
        {
            U1 = CQVTPPoint(cx + rxi, cy);
            U2 = CQVTPPoint(cx - rxi, cy);
        }
        inner.SetStart(U1);
        inner.AddArc(U2, rxi, ryi, FALSE, bLarge, 0.0);
        inner.AddLine(Down(U2, h));
        inner.AddArc(Down(U1, h), rxi, ryi, TRUE, bLarge, 0.0);
    }

    // End walls, only when they show more than a sliver.
    CQVTPPointsArray startWall, finishWall;
    // When the outer point is nearly above or below the centre the wall is seen edge-on. The array
    // then stays empty, and DrawPolygon ignores fewer than three points, so the painting code
    // needs no test of its own.
    if (std::fabs(Ps.x - cx) > 2.0)
        AddPolygon(startWall, {Qs, Ps, Down(Ps, h), Down(Qs, h)});
    if (std::fabs(Pf.x - cx) > 2.0)
        AddPolygon(finishWall, {Qf, Pf, Down(Pf, h), Down(Qf, h)});
    auto paintStart = [&]() {
        if ((nFlags & FACE_START) != 0)
            DrawPolygon(startWall, brSide, brLine);
    };
    auto paintFinish = [&]() {
        if ((nFlags & FACE_FINISH) != 0)
            DrawPolygon(finishWall, brSide, brLine);
    };

    // Back to front: the end wall whose outer point is higher first.
    if (Pf.y > Ps.y)
    {
        paintStart();
        paintFinish();
    }
    else
    {
        paintFinish();
        paintStart();
    }

    if (bInner && (nFlags & FACE_INNER) != 0)
    {
        if (bSideFlat)
            SetGradientBounds(E.GetBoundsRect());
        FillGeometry(inner, brSide);
        // Only the lower edge is lined here. The upper edge coincides with the inner edge of the
        // top face and gets its line there.
        DrawArcByPoints(Down(U2, h), Down(U1, h), CQVTPSize(rxi, ryi), TRUE, bLarge, brLine, 1.0, NULL);
        SetGradientBounds(CQVTPRect());
        // End walls in the front half stand before the hole's wall, which has just been painted
        // over them, so they are painted again.
        if (bStartBelow)
            paintStart();
        if (bFinishBelow)
            paintFinish();
    }

    // Flags and walls are paired by position. When a single piece covers the front it is always
    // wall1, so FACE_OUTER1 alone decides whether it shows.
    const int wallFlags[2] = {FACE_OUTER1, FACE_OUTER2};
    CQVTPComplexGeometry* walls[2] = {&wall1, &wall2};
    for (int i = 0; i < 2; i++)
    {
        if ((nFlags & wallFlags[i]) == 0 || walls[i]->IsEmpty())
            continue;
        // Both pieces get the same bounds over the full diameter, so the shading does not restart
        // at the second piece.
        if (bSideFlat)
            SetGradientBounds(CQVTPRect(cx - rx, cy, cx + rx, cy + h));
        FillGeometry(*walls[i], brSide);
        DrawGeometry(*walls[i], brLine, 1.0, NULL);
        SetGradientBounds(CQVTPRect());
    }

    // The top comes last because its lower edge has to cover the upper edges of the walls.
    if ((nFlags & FACE_TOP) == 0)
        return;
    if (bFull && !bRing)
    {
        if (bBevel)
        {
            // The smaller ellipse goes over the larger one and leaves a 5% rim in the dark shade.
            FillEllipse(E, brTopDark);
            FillEllipse(CQVTPEllipse(E.point, rx * 0.95, ry * 0.95), brTopLight);
        }
        else
            FillEllipse(E, brFill);
        DrawEllipse(E, brLine, 1.0, NULL);
    }
    else if (bFull)
    {
        const CQVTPEllipse hole(E.point, rxi, ryi);
        CQVTPEllipseGeometry outerGeometry(E), holeGeometry(hole);
        CQVTPComplexGeometry ring;
        CombineGeometry(ring, outerGeometry, holeGeometry, COMBINE_XOR);
        if (bBevel)
        {
            CQVTPEllipseGeometry face(CQVTPEllipse(E.point, rx * 0.95, ry * 0.95));
            CQVTPComplexGeometry lit;
            CombineGeometry(lit, ring, face, COMBINE_AND);
            FillBeveledGeometry(brFill, ring, lit);
        }
        else
            FillGeometry(ring, brFill);
        DrawEllipse(hole, brLine, 1.0, NULL);
        DrawEllipse(E, brLine, 1.0, NULL);
    }
    else
    {
        // The bounds come from the whole ellipse at its shifted position. They are cleared at the
        // end so that later shapes do not inherit them.
        if (brFill.GetImage().IsEmpty())
            SetGradientBounds(E.GetBoundsRect());
        if (bBevel)
            FillBeveledGeometry(brFill, top, topInner);
        else
            FillGeometry(top, brFill);
        DrawGeometry(top, brLine, 1.0, NULL);
        SetGradientBounds(CQVTPRect());
    }
}

void CQVTPGraphicsManager::Draw3DRing(const CQVTPEllipse& ellipse, double t, double s, double f,
                                      const CQVTPBrush& brFill, const CQVTPBrush& brEdge, const CQVTPBrush& brLine,
                                      double offset, int nFlags)
{
    double rx = ellipse.radiusX, ry = ellipse.radiusY;
    if (rx < 1.0 || ry < 1.0)
        return;
    // A tube this thin is drawn as a flat ring whose hole has half the radii; the face flags play
    // no part in that case.
    if (t <= 2.0)
    {
        DrawRingSector(ellipse, 0.5, s, f, brFill, brLine, offset);
        return;
    }

    const BOOL bFine = (m_nCapabilities & CAP_FINE_SLICES) != 0;
    // With plain colours the tube can be painted in slices of one degree, so the shading follows
    // the bend. An image must not start anew in each slice, so a step of 360 makes a partial sweep
    // a single slice.
    double step = 1.0;
    CQVTPBrush brTube(brFill), brEnd(brEdge);
    if (brFill.GetImage().IsEmpty())
        brTube = Shaded(brFill.GetColor(), brFill.GetGradientColor(), 3, 1.0);
    else
        step = 360.0;
    if (brEdge.GetImage().IsEmpty())
        brEnd = Shaded(brEdge.GetColor(), brEdge.GetGradientColor(), 4, 1.0);
    const CQVTPBrush brRim(Pale(brLine.GetColor(), 0.7), 1.0);

    // The limits depend on each other, so ry must be capped before t. Radii of 100 and 100 with t
    // = 80 become ry = 75 and t = 50, the smaller of 56.25 and 50.
    ry = std::min(ry, 0.75 * rx);
    t = std::min(t, std::min(0.75 * ry, 0.5 * rx));
    const double A = t * rx / ry;
    // The tube's centre line has the radii w and B. For rx = 100, ry = 50 and t = 20, A is 40, w
    // is 80 and B is 35, which makes O 88.75 by 45 and I 71.25 by 25. Vertically the two always
    // differ by t, and the inner radius is ry / 2, so the hole stays open.
    const double w = rx - (rx - A) / 3.0, B = ry - (ry - t) / 2.0;
    double cx = ellipse.point.x, cy = ellipse.point.y;
    if (offset != 0.0)
    {
        const double m = Rad((s + f) / 2.0);
        cx += offset * std::cos(m);
        cy -= offset * std::sin(m);
    }
    const CQVTPPoint c(cx, cy);
    const CQVTPEllipse O(c, w + t * B / w, B + t / 2.0), I(c, w - t * B / w, B - t / 2.0);

    CQVTPEllipse capStart, capFinish;
    // A full ring has no ends, so caps and face flags are not considered in this branch.
    if (IsSweepWithin(s, f, TRUE, 0.1))
    {
        if (bFine)
        {
            for (double a = 0.0; a <= 360.0; a += step)
            {
                CQVTPComplexGeometry slice;
                // Slices reach two degrees into the next one so that no gaps show between them.
                // The last starts at 360 and so closes the seam at the beginning.
                BuildRingTubeGeometry(O, I, t, a, a + step + 2.0, capStart, capFinish, slice, NULL, NULL, TRUE);
                FillGeometry(slice, brTube);
            }
            return;
        }
        CQVTPEllipseGeometry outerGeometry(O), innerGeometry(I);
        CQVTPComplexGeometry ring;
        CombineGeometry(ring, outerGeometry, innerGeometry, COMBINE_XOR);
        if (brFill.GetImage().IsEmpty())
            SetGradientBounds(CQVTPRect(cx - rx, cy - 2.0 * ry, cx + rx, cy + ry));
        FillGeometry(ring, brTube);
        DrawEllipse(O, brRim, 1.0, NULL);
        DrawEllipse(I, brRim, 1.0, NULL);
        SetGradientBounds(CQVTPRect());
        return;
    }

    CQVTPComplexGeometry tube;
    CQVTPArcByPoints arcStart, arcFinish;
    // The whole tube is built even when slices paint the body, because this call also delivers the
    // caps and rim arcs drawn further down.
    BuildRingTubeGeometry(O, I, t, s, f, capStart, capFinish, tube, &arcStart, &arcFinish, TRUE);
    if ((nFlags & (FACE_OUTER1 | FACE_OUTER2)) != 0)
    {
        // The slice loop counts upwards, so a reversed sweep takes the single fill instead; the
        // loop would paint nothing.
        if (bFine && s < f)
        {
            for (double a = s; a < f; a += step)
            {
                CQVTPEllipse c1, c2;
                CQVTPComplexGeometry slice;
                // The local ellipses take the slice's caps and keep the real ones intact. The end
                // is limited to f, or the overlap would stick out past the finish: for f = 10.5
                // the last slice runs from 10 to 10.5.
                BuildRingTubeGeometry(O, I, t, a, std::min(a + step + 1.0, f), c1, c2, slice, NULL, NULL, TRUE);
                FillGeometry(slice, brTube);
            }
        }
        else
            FillGeometry(tube, brTube);
    }
    // A cap whose radius is not positive is skipped even if its flag is set. The rim arc after it
    // is drawn regardless of the flags, and the finish cap follows later, so it covers the start
    // where they overlap.
    if ((nFlags & FACE_START) != 0 && capStart.radiusX > 0.0)
    {
        FillEllipse(capStart, brEnd);
        DrawEllipse(capStart, brLine, 1.0, NULL);
    }
    DrawArcByPoints(arcStart.ptFrom, arcStart.ptTo, arcStart.radius, arcStart.bIsClockwise, arcStart.bIsLargeArc,
                    brRim, 1.0, NULL);
    if ((nFlags & FACE_FINISH) != 0 && capFinish.radiusX > 0.0)
    {
        FillEllipse(capFinish, brEnd);
        DrawEllipse(capFinish, brLine, 1.0, NULL);
    }
    DrawArcByPoints(arcFinish.ptFrom, arcFinish.ptTo, arcFinish.radius, arcFinish.bIsClockwise,
                    arcFinish.bIsLargeArc, brRim, 1.0, NULL);
}

// A depth of 0 keeps the funnel flat, without a rim ellipse. The last slice value is passed on as
// b, which is measured from the top of the rect, not from the top of the slice.
void CQVTPGraphicsManager::DrawFunnel(const CQVTPRect& rect, double neckHeight, double neckWidth,
                                      const CQVTPBrush& brFill, const CQVTPBrush& brLine, double sliceTop,
                                      double sliceHeight)
{
    Draw3DFunnel(rect, 0.0, neckHeight, neckWidth, brFill, brLine, sliceTop, sliceHeight, TRUE, CQVTPBrush());
}

void CQVTPGraphicsManager::Draw3DFunnel(const CQVTPRect& rectIn, double d, double nh, double nw,
                                        const CQVTPBrush& brFill, const CQVTPBrush& brLine, double a, double b,
                                        BOOL /*bUnused*/, const CQVTPBrush& brRim)
{
    CQVTPRect rect = rectIn;
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    // The neck cannot be larger than the rect, which keeps yn inside it and the sides from
    // widening downwards.
    nw = std::min(nw, rect.Width());
    nh = std::min(nh, rect.Height());
    // A negative b stands for a slice that reaches the bottom. This must be settled before the
    // scaling below, which multiplies b.
    if (b < 0.0)
        b = rect.Height();
    const double O = nw / 2.0, centre = (rect.left + rect.right) / 2.0;

    double rA = 5.0, rB = 5.0;
    const BOOL bDeep = d >= 1.0;
    // Half the depth is given up at top and bottom to make room for the curved edges, and the
    // heights shrink in proportion. With a height of 200, d = 40, a = 50 and b = 100, the factor
    // is 0.8, so a becomes 40 and b 80, with vertical radii rA = 5 and rB = 10.
    if (bDeep)
    {
        const double oldHeight = rect.Height();
        rect.top += d / 2.0;
        rect.bottom -= d / 2.0;
        const double H = rect.Height(), k = H / oldHeight;
        nh *= k;
        a *= k;
        b *= k;
        rA = std::max(5.0, (d / 2.0) * a / H);
        rB = std::max(5.0, (d / 2.0) * b / H);
    }
    const double y1 = rect.top + a, y2 = rect.top + b, yn = rect.bottom - nh;

    CQVTPComplexGeometry outline;
    CQVTPEllipse rim;
    // The first point starts the outline, so the list must hold at least one.
    auto polygon = [&](std::initializer_list<CQVTPPoint> pts) {
        const CQVTPPoint* p = pts.begin();
        outline.SetStart(*p);
        for (++p; p != pts.end(); ++p)
            outline.AddLine(*p);
    };
    // A slice that starts at or below yn lies wholly in the neck, so both edges have the same half
    // width O.
    if (y1 >= yn)
    {
        if (!bDeep)
            polygon({CQVTPPoint(centre - O, y1), CQVTPPoint(centre + O, y1), CQVTPPoint(centre + O, y2),
                     CQVTPPoint(centre - O, y2)});
        else
        {
            const double e = m_nType == KIND_GDI ? 0.0 : 2.0;
            outline.SetStart(CQVTPPoint(centre - O, y1 + e));
            outline.AddArc(CQVTPPoint(centre + O, y1), O, rA, FALSE, FALSE, 0.0);
            outline.AddLine(CQVTPPoint(centre + O, y2));
            outline.AddArc(CQVTPPoint(centre - O, y2), O, rB, TRUE, FALSE, 0.0);
            rim = CQVTPEllipse(CQVTPPoint(centre, y1 + 1.0), O, rA);
        }
    }
    else
    {
        const double tilt = QVTPAtan2(rect.Width() / 2.0 - O, yn - rect.top);
        const double y2b = std::min(y2, yn);
        // Half widths are found from the neck upwards. The rise above yn is limited to zero, so a
        // slice ending in the neck has hb = O; ht then continues along the same slope from the
        // lower edge to y1.
        const double hb = O + std::max(0.0, yn - y2) / std::tan(tilt);
        const double ht = hb + (y2b - y1) / std::tan(tilt);
        // A slice that ends exactly at yn counts as a plain trapezoid with hb = O. Only one
        // reaching past yn needs the two extra corners where the slope meets the neck.
        if (y2 <= yn)
        {
            if (!bDeep)
                polygon({CQVTPPoint(centre + ht, y1), CQVTPPoint(centre + hb, y2b), CQVTPPoint(centre - hb, y2b),
                         CQVTPPoint(centre - ht, y1)});
            else
            {
                // Both arcs bulge downwards: the lower one runs clockwise from right to left, the
                // upper one counter-clockwise from left to right. The upper arc is the front half
                // of the opening, which the rim ellipse then fills.
                outline.SetStart(CQVTPPoint(centre + hb, y2b));
                outline.AddArc(CQVTPPoint(centre - hb, y2b), hb, rB, TRUE, FALSE, 0.0);
                outline.AddLine(CQVTPPoint(centre - ht, y1));
                outline.AddArc(CQVTPPoint(centre + ht, y1), ht, rA, FALSE, FALSE, 0.0);
            }
        }
        else if (!bDeep)
            polygon({CQVTPPoint(centre + ht, y1), CQVTPPoint(centre + O, yn), CQVTPPoint(centre + O, y2),
                     CQVTPPoint(centre - O, y2), CQVTPPoint(centre - O, yn), CQVTPPoint(centre - ht, y1)});
        else
        {
            outline.SetStart(CQVTPPoint(centre + O, y2));
            outline.AddArc(CQVTPPoint(centre - O, y2), O, rB, TRUE, FALSE, 0.0);
            outline.AddLine(CQVTPPoint(centre - O, yn));
            outline.AddLine(CQVTPPoint(centre - ht, y1));
            outline.AddArc(CQVTPPoint(centre + ht, y1), ht, rA, FALSE, FALSE, 0.0);
            outline.AddLine(CQVTPPoint(centre + O, yn));
        }
        if (bDeep)
            rim = CQVTPEllipse(CQVTPPoint(centre, y1 + 1.0), ht, rA);
    }

    FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, 1.0, NULL);
    // The rim goes over the finished body and closes its top; without a brush of its own it takes
    // the fill.
    if (bDeep && rA > 0.0 && rB > 0.0)
    {
        FillEllipse(rim, brRim.IsEmpty() ? brFill : brRim);
        DrawEllipse(rim, brLine, 1.0, NULL);
    }
}

// The two slice values change places here: this method takes the bottom first, the general one the
// top first. Both are distances from the top of the rect.
void CQVTPGraphicsManager::DrawPyramid(const CQVTPRect& rect, const CQVTPBrush& brFill, const CQVTPBrush& brLine,
                                       double sliceBottom, double sliceTop)
{
    Draw3DPyramid(rect, 0.0, brFill, CQVTPBrush(), brLine, 0.0, sliceTop, sliceBottom, FALSE, CQVTPBrush());
}

void CQVTPGraphicsManager::Draw3DPyramid(const CQVTPRect& rect, double d, const CQVTPBrush& brFill,
                                         const CQVTPBrush& brSide, const CQVTPBrush& brLine, double D, double a,
                                         double b, BOOL bCone, const CQVTPBrush& brTop)
{
    if (rect.Width() == 0.0 || rect.Height() == 0.0)
        return;
    // In a 100 by 60 rect the depth is limited to 29. Tiny rects give a negative limit, which the
    // next test turns into 0, so depths up to 4 and impossible ones alike are drawn flat.
    d = std::min(d, std::min(rect.Height() / 2.0 - 1.0, rect.Width() / 2.0 - 1.0));
    if (d <= 4.0)
        d = 0.0;
    const double baseY = rect.bottom - d;
    const double u = (rect.Width() - 2.0 * d) / 2.0;
    // D moves the front corner sideways from the centre and must stay within the half width of the
    // base.
    if (std::fabs(D) > u)
        D = D < 0.0 ? -u : u;
    // Turning the front corner towards a side makes the base look shallower: with u = 100, d = 20
    // and D = 25 the depth becomes 15, and at D = u it is 0. baseY and u are worked out before
    // this, so they keep the full depth and the base does not shift with D.
    if (!bCone && D != 0.0 && u > 0.0)
        d = d * (u - std::fabs(D)) / u;
    const double centre = (rect.left + rect.right) / 2.0;
    const BOOL bTranslucent = brFill.GetOpacity() < 1.0 && d > 0.0;
    // A top value of 0 or less means the slice holds the tip, and a negative bottom value means it
    // reaches the base.
    const BOOL bApex = a <= 0.0;
    const double yTop = bApex ? rect.top : rect.top + a;
    const double yBottom = b < 0.0 ? baseY : rect.top + b;
    const CQVTPPoint apex(centre, rect.top);

    // The corners of a horizontal cut.
    struct Cut
    {
        CQVTPPoint front, left, right, back;
        double halfWidth, depth;
    };
    // Sizes grow in proportion to the distance from the tip. With the top at 0, baseY = 100, u =
    // 50, d = 20 and D = 0, a cut at y = 50 has k = 0.5, half width 25 and depth 10; its front
    // lies at 50, the side corners at 45 and the back at 40. A body without height uses k = 1 to
    // avoid dividing by zero.
    auto cutAt = [&](double y) {
        Cut c;
        const double k = baseY == rect.top ? 1.0 : (y - rect.top) / (baseY - rect.top);
        c.halfWidth = k * u;
        c.depth = d * k;
        c.front = CQVTPPoint(centre + D * k, y);
        c.left = CQVTPPoint(centre - c.halfWidth, y - c.depth / 2.0);
        c.right = CQVTPPoint(centre + c.halfWidth, y - c.depth / 2.0);
        c.back = CQVTPPoint(centre - D * k, y - c.depth);
        return c;
    };
    Cut bottom = cutAt(yBottom);
    const Cut top = cutAt(yTop);
    const CQVTPBrush& brTopFace = brTop.IsEmpty() ? brFill : brTop;

    if (!bCone)
    {
        CQVTPPointsArray pts;
        if (bApex)
        {
            // This moves only the hidden edges, since the back corner is not part of a visible
            // face here.
            bottom.back.x = centre;
            // Without a side brush the front edge is dropped and a single face spans left to
            // right. With one, two faces meet at the front corner.
            if (brSide.IsEmpty())
            {
                AddPolygon(pts, {apex, bottom.left, bottom.right});
                DrawPolygon(pts, brFill, brLine);
            }
            else
            {
                AddPolygon(pts, {apex, bottom.left, bottom.front});
                DrawPolygon(pts, brFill, brLine);
                AddPolygon(pts, {apex, bottom.right, bottom.front});
                DrawPolygon(pts, brSide, brLine);
            }
        }
        else
        {
            if (brSide.IsEmpty())
            {
                AddPolygon(pts, {top.left, bottom.left, bottom.right, top.right});
                DrawPolygon(pts, brFill, brLine);
            }
            else
            {
                AddPolygon(pts, {top.front, top.left, bottom.left, bottom.front});
                DrawPolygon(pts, brFill, brLine);
                AddPolygon(pts, {top.front, top.right, bottom.right, bottom.front});
                DrawPolygon(pts, brSide, brLine);
            }
            if (d > 0.0)
            {
                // The corners go around the rhombus, as DrawPolygon joins them in order. At zero
                // depth they would lie on one line, so the face is skipped.
                AddPolygon(pts, {top.back, top.left, top.front, top.right});
                DrawPolygon(pts, brTopFace, brLine);
            }
        }
        if (bTranslucent)
        {
            // The back edges show through a translucent body. They are drawn after the faces and
            // at a fifth of the line's opacity, so they stay fainter than the front edges.
            const CQVTPBrush brHidden(brLine.GetColor(), brLine.GetOpacity() / 5.0);
            DrawLine(bottom.back, bottom.left, brHidden, 1.0, NULL);
            DrawLine(bottom.back, bottom.right, brHidden, 1.0, NULL);
            DrawLine(bottom.back, bApex ? apex : top.back, brHidden, 1.0, NULL);
        }
        return;
    }

    // The cone: one outline along the front halves of the cut ellipses.
    const double gdi = m_nType == KIND_GDI ? 1.0 : 0.0;
    // The side points lie half a depth above the cut, so an arc with this radius touches the cut
    // height at its lowest point: a cut at 50 with depth 10 has its sides at 45 and a radius of 5.
    // GDI gets radii one unit off.
    const double ryBottom = bottom.depth / 2.0 + gdi, ryTop = top.depth / 2.0 - gdi;
    CQVTPComplexGeometry outline;
    if (bApex)
    {
        outline.SetStart(apex);
        outline.AddLine(bottom.left);
    }
    else
        outline.SetStart(bottom.left);
    // Without depth the arc would have no height, so a straight line takes its place. The same
    // choice is made for the upper edge, which runs back from right to left.
    if (d > 0.0)
        outline.AddArc(bottom.right, bottom.halfWidth, ryBottom, FALSE, FALSE, 0.0);
    else
        outline.AddLine(bottom.right);
    if (!bApex)
    {
        outline.AddLine(top.right);
        if (d > 0.0)
            outline.AddArc(top.left, top.halfWidth, ryTop, TRUE, FALSE, 0.0);
        else
            outline.AddLine(top.left);
    }
    FillGeometry(outline, brFill);
    DrawGeometry(outline, brLine, 1.0, NULL);
    if (!bApex)
    {
        const CQVTPEllipse topFace(CQVTPPoint(centre, top.left.y + 0.5), top.halfWidth - 0.5,
                                   top.depth / 2.0 - 0.5);
        FillEllipse(topFace, brTopFace);
        DrawEllipse(topFace, brLine, 1.0, NULL);
    }
    // The whole base ellipse is lined, so its back half is seen through the translucent body.
    if (bTranslucent)
        DrawEllipse(CQVTPEllipse(CQVTPPoint(centre, bottom.left.y + 0.5), bottom.halfWidth - 0.5,
                                 bottom.depth / 2.0 - 0.5),
                    brLine, 1.0, NULL);
}
