// Native Direct2D, DirectWrite and imaging declarations for the Direct2D back end's
// sources, with the value conversions they share.
#pragma once

// Struct-returning COM methods through an out pointer: the by-value form does not match
// the callee's calling convention.
#ifndef WIDL_EXPLICIT_AGGREGATE_RETURNS
#define WIDL_EXPLICIT_AGGREGATE_RETURNS
#endif

#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>

#include "QVTPGraphicsManagerD2D.h"

namespace qvtp_d2d {

// The imaging factory and the premultiplied 32-bit pixel format (declared by the SDK
// headers, defined here so that no import library is needed).
const CLSID kClsidWICImagingFactory = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const GUID kPixelFormat32bppPBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};
const float kHuge = 3.4028235e38f;

template <class T> void SafeRelease(T*& p)
{
    if (p != NULL)
    {
        p->Release();
        p = NULL;
    }
}

inline D2D1_COLOR_F ToD2DColor(const CQVTPColor& clr)
{
    D2D1_COLOR_F c = {(FLOAT)clr.r, (FLOAT)clr.g, (FLOAT)clr.b, (FLOAT)clr.a};
    return c;
}

// Pixel centre of a coordinate.
inline FLOAT Snap(double v)
{
    return (FLOAT)(int)(FLOAT)v + 0.5f;
}

inline D2D1_POINT_2F Pt(double x, double y)
{
    D2D1_POINT_2F p = {(FLOAT)x, (FLOAT)y};
    return p;
}

inline D2D1_MATRIX_3X2_F Identity()
{
    D2D1_MATRIX_3X2_F m = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    return m;
}

inline D2D1_MATRIX_3X2_F Translation(FLOAT dx, FLOAT dy)
{
    D2D1_MATRIX_3X2_F m = {1.0f, 0.0f, 0.0f, 1.0f, dx, dy};
    return m;
}

} // namespace qvtp_d2d

namespace qvtp_d2d {

// Conversions with a shadow offset (zero outside the shadow mode) added after snapping.
struct Converter
{
    double dx, dy;

    FLOAT X(double v, BOOL bSnap) const { return (bSnap ? Snap(v) : (FLOAT)v) + (FLOAT)dx; }
    FLOAT Y(double v, BOOL bSnap) const { return (bSnap ? Snap(v) : (FLOAT)v) + (FLOAT)dy; }
    D2D1_POINT_2F Point(const CQVTPPoint& pt, BOOL bSnap = FALSE) const
    {
        D2D1_POINT_2F p = {X(pt.x, bSnap), Y(pt.y, bSnap)};
        return p;
    }
    D2D1_RECT_F Rect(const CQVTPRect& r, BOOL bSnap = FALSE) const
    {
        D2D1_RECT_F d = {X(r.left, bSnap), Y(r.top, bSnap), X(r.right, bSnap), Y(r.bottom, bSnap)};
        return d;
    }
    D2D1_ELLIPSE Ellipse(const CQVTPEllipse& e, BOOL bSnap = FALSE) const
    {
        D2D1_ELLIPSE d = {Point(e.point, bSnap), bSnap ? Snap(e.radiusX) : (FLOAT)e.radiusX,
                          bSnap ? Snap(e.radiusY) : (FLOAT)e.radiusY};
        return d;
    }
    D2D1_ROUNDED_RECT RoundedRect(const CQVTPRoundedRect& r, BOOL bSnap = FALSE) const
    {
        D2D1_ROUNDED_RECT d = {Rect(r.rect, bSnap), bSnap ? Snap(r.radiusX) : (FLOAT)r.radiusX,
                               bSnap ? Snap(r.radiusY) : (FLOAT)r.radiusY};
        return d;
    }
};

} // namespace qvtp_d2d

namespace qvtp_d2d {

// Adds an arc from the current point. An arc between two ends of a diameter (or one whose
// radii are too small to reach) has no well-defined centre for the rasteriser; it goes
// in two halves through the point half way along, on the side the sweep turns to.
inline void AddArcFrom(ID2D1GeometrySink* pSink, const D2D1_POINT_2F& from, const D2D1_ARC_SEGMENT& arc)
{
    const double rx = arc.size.width, ry = arc.size.height;
    if (arc.rotationAngle == 0.0f && rx > 0.0 && ry > 0.0)
    {
        const double dx = (arc.point.x - from.x) / (2.0 * rx), dy = (arc.point.y - from.y) / (2.0 * ry);
        const double reach = dx * dx + dy * dy;
        if (reach >= 1.0 - 1e-6)
        {
            const double scale = std::sqrt((std::max)(1.0, reach));
            const double cx = (from.x + arc.point.x) / 2.0, cy = (from.y + arc.point.y) / 2.0;
            const double ux = (from.x - cx) / (rx * scale), uy = (from.y - cy) / (ry * scale);
            // Screen coordinates: a clockwise quarter turn takes (ux, uy) to (-uy, ux).
            const BOOL bClockwise = arc.sweepDirection == D2D1_SWEEP_DIRECTION_CLOCKWISE;
            const double vx = bClockwise ? -uy : uy, vy = bClockwise ? ux : -ux;
            D2D1_ARC_SEGMENT half = arc;
            half.size.width = (FLOAT)(rx * scale);
            half.size.height = (FLOAT)(ry * scale);
            half.arcSize = D2D1_ARC_SIZE_SMALL;
            half.point.x = (FLOAT)(cx + vx * rx * scale);
            half.point.y = (FLOAT)(cy + vy * ry * scale);
            pSink->AddArc(&half);
            half.point = arc.point;
            pSink->AddArc(&half);
            return;
        }
    }
    pSink->AddArc(&arc);
}

} // namespace qvtp_d2d
