// Native Direct2D, DirectWrite and imaging declarations for the Direct2D back end's
// sources, with the value conversions they share.
#ifndef VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSD2DNATIVE_H
#define VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSD2DNATIVE_H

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
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "QVTPGraphicsManagerD2D.h"

// The DirectWrite text formats a manager made, by the values they were made with and the
// settings a drawing leaves on them. Making a format looks its face up in the system's font
// collection, which costs milliseconds under Wine; gauges copy their format for each scale
// they paint, so hundreds of gauges asked for the same format again on every paint.
class CQVTPD2DTextFormatShelf
{
public:
    struct Key
    {
        std::wstring family, locale;
        float size;
        int weight, style, align, vertAlign;
        BOOL wordWrap;
        bool operator<(const Key& o) const
        {
            return std::tie(family, locale, size, weight, style, align, vertAlign, wordWrap) <
                   std::tie(o.family, o.locale, o.size, o.weight, o.style, o.align, o.vertAlign, o.wordWrap);
        }
    };

    ~CQVTPD2DTextFormatShelf() { Clear(); }
    // The format kept under the key, with a reference of its own for the caller; null when
    // none is kept.
    IDWriteTextFormat* Take(const Key& key) const;
    // Keeps a reference to the format under the key.
    void Keep(const Key& key, IDWriteTextFormat* pFormat);
    void Clear();

private:
    // A zoomed view asks for a new size at each step: past this many the shelf starts again.
    static const size_t kMaxFormats = 64;
    std::map<Key, IDWriteTextFormat*> m_formats;
};

// The bitmap render targets a manager's off-screen images were drawn in. Under Wine each new
// render target sets up its own drawing state on its first use, which cost tens of
// milliseconds for each gauge face painted off the screen; a finished image is copied out of
// its target, and the target serves the next image of its size.
class CQVTPD2DTargetShelf
{
public:
    ~CQVTPD2DTargetShelf() { Clear(); }
    // A kept target of the size, now the caller's; null when none is kept.
    ID2D1BitmapRenderTarget* Take(float width, float height);
    // Keeps the caller's target for the next Take of its size.
    void Give(float width, float height, ID2D1BitmapRenderTarget* pTarget);
    void Clear();

private:
    struct Kept
    {
        float width, height;
        ID2D1BitmapRenderTarget* pTarget;
    };
    // The faces of a panel come in a few sizes; a target holds its picture's memory.
    static const size_t kMaxTargets = 4;
    std::vector<Kept> m_kept;
};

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

// Adds an arc from the current point as cubic Bezier spans of at most a quarter turn
// each (the arc segments of Direct2D under Wine 8 come out as straight lines). The
// ellipse may be turned by the segment's rotation (degrees, clockwise on the screen).
// Radii too small to reach the end point are enlarged, keeping their ratio, as Direct2D
// does.
inline void AddArcFrom(ID2D1GeometrySink* pSink, const D2D1_POINT_2F& from, const D2D1_ARC_SEGMENT& arc)
{
    double rx = std::fabs(arc.size.width), ry = std::fabs(arc.size.height);
    const double x1 = from.x, y1 = from.y, x2 = arc.point.x, y2 = arc.point.y;
    if (rx == 0.0 || ry == 0.0 || (x1 == x2 && y1 == y2))
    {
        pSink->AddLine(arc.point);
        return;
    }
    const double kTurn = 6.283185307179586;
    const double phi = arc.rotationAngle * kTurn / 360.0;
    const double cphi = std::cos(phi), sphi = std::sin(phi);
    // The start point in the ellipse's own axes, about the chord's midpoint.
    const double dx2 = (x1 - x2) / 2.0, dy2 = (y1 - y2) / 2.0;
    const double xp = cphi * dx2 + sphi * dy2, yp = -sphi * dx2 + cphi * dy2;
    const double reach = (xp * xp) / (rx * rx) + (yp * yp) / (ry * ry);
    if (reach > 1.0)
    {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const BOOL bClockwise = arc.sweepDirection == D2D1_SWEEP_DIRECTION_CLOCKWISE;
    const BOOL bLarge = arc.arcSize == D2D1_ARC_SIZE_LARGE;
    const double num = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp;
    const double den = rx * rx * yp * yp + ry * ry * xp * xp;
    double coef = den > 0.0 ? std::sqrt((std::max)(0.0, num / den)) : 0.0;
    if (bLarge == bClockwise)
        coef = -coef;
    const double cxp = coef * rx * yp / ry, cyp = -coef * ry * xp / rx;
    const double cx = cphi * cxp - sphi * cyp + (x1 + x2) / 2.0, cy = sphi * cxp + cphi * cyp + (y1 + y2) / 2.0;
    const double theta = std::atan2((yp - cyp) / ry, (xp - cxp) / rx);
    double sweep = std::atan2((-yp - cyp) / ry, (-xp - cxp) / rx) - theta;
    // Screen coordinates: a clockwise sweep runs toward growing angles.
    if (bClockwise && sweep < 0.0)
        sweep += kTurn;
    else if (!bClockwise && sweep > 0.0)
        sweep -= kTurn;
    const int n = (std::max)(1, (int)std::ceil(std::fabs(sweep) / (kTurn / 4.0) - 1e-9));
    const double delta = sweep / n, t = 4.0 / 3.0 * std::tan(delta / 4.0);
    // The point of the turned ellipse at angle a, and its derivative.
    auto px = [&](double a) { return cx + rx * std::cos(a) * cphi - ry * std::sin(a) * sphi; };
    auto py = [&](double a) { return cy + rx * std::cos(a) * sphi + ry * std::sin(a) * cphi; };
    auto dx = [&](double a) { return -rx * std::sin(a) * cphi - ry * std::cos(a) * sphi; };
    auto dy = [&](double a) { return -rx * std::sin(a) * sphi + ry * std::cos(a) * cphi; };
    double a = theta;
    for (int i = 0; i < n; i++)
    {
        const double b = a + delta;
        D2D1_BEZIER_SEGMENT bz;
        bz.point1.x = (FLOAT)(px(a) + t * dx(a));
        bz.point1.y = (FLOAT)(py(a) + t * dy(a));
        bz.point2.x = (FLOAT)(px(b) - t * dx(b));
        bz.point2.y = (FLOAT)(py(b) - t * dy(b));
        bz.point3 = i == n - 1 ? arc.point : D2D1_POINT_2F{(FLOAT)px(b), (FLOAT)py(b)};
        pSink->AddBezier(&bz);
        a = b;
    }
}

} // namespace qvtp_d2d

#endif  // VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSD2DNATIVE_H
