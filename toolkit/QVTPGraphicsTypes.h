// Value types of the graphics layer: colour, point, size, rectangle, ellipse, rounded
// rectangle and point list, all in doubles and device-independent units, with the
// geometry routines the drawing interface, its back ends and the shapes share.
#ifndef VORNA_TOOLKIT_QVTPGRAPHICSTYPES_H
#define VORNA_TOOLKIT_QVTPGRAPHICSTYPES_H

#include <afx.h>
#include <afxcoll.h>

// Red, green, blue and alpha (opacity) in 0..1; all four exactly 0 is the empty colour.
class CQVTPColor
{
public:
    CQVTPColor() : r(0.0), g(0.0), b(0.0), a(0.0) {}
    CQVTPColor(double red, double green, double blue, double alpha = 1.0)
        : r(red), g(green), b(blue), a(alpha) {}
    CQVTPColor(COLORREF clr, double alpha = 1.0);

    BOOL IsEmpty() const { return r == 0.0 && g == 0.0 && b == 0.0 && a == 0.0; }
    // Each channel rounded (halves up) and clamped to a byte; alpha dropped.
    operator COLORREF() const;

    // HLS lightness changes through the draw manager; the result is opaque.
    void MakeDarker(double ratio);
    void MakeLighter(double ratio);
    void MakePale(double lightness);
    BOOL IsLight() const;
    BOOL IsVeryLight() const;
    // The colour's name, or its bytes, and its opacity when not 1.
    CString ToString() const;

    bool operator==(const CQVTPColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const CQVTPColor& o) const { return !(*this == o); }

    double r, g, b, a;

private:
    void StoreOpaque(COLORREF clr);
};

// A point; z is used only by the three-dimensional shapes.
class CQVTPPoint
{
public:
    CQVTPPoint() : x(0.0), y(0.0), z(0.0) {}
    CQVTPPoint(double dx, double dy, double dz = 0.0) : x(dx), y(dy), z(dz) {}
    CQVTPPoint(const POINT& pt) : x(pt.x), y(pt.y), z(0.0) {}

    bool operator==(const CQVTPPoint& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const CQVTPPoint& o) const { return !(*this == o); }
    // Differs in the plane: z is not compared.
    BOOL IsPlaneDifferent(const CQVTPPoint& o) const { return x != o.x || y != o.y; }

    double x, y, z;
};

class CQVTPSize
{
public:
    CQVTPSize() : cx(0.0), cy(0.0) {}
    CQVTPSize(double w, double h) : cx(w), cy(h) {}
    CQVTPSize(const SIZE& size) : cx(size.cx), cy(size.cy) {}

    BOOL IsEmpty() const { return cx == 0.0 || cy == 0.0; }
    bool operator==(const CQVTPSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CQVTPSize& o) const { return !(*this == o); }

    double cx, cy;
};

// A rectangle; fields are kept in the order left, right, top, bottom. Nothing
// normalises it: a rectangle with right < left stays so.
class CQVTPRect
{
public:
    CQVTPRect() : left(0.0), right(0.0), top(0.0), bottom(0.0) {}
    // Arguments in the order of a Windows rectangle.
    CQVTPRect(double l, double t, double r, double b) : left(l), right(r), top(t), bottom(b) {}
    CQVTPRect(const CQVTPPoint& pt, const CQVTPSize& size)
        : left(pt.x), right(pt.x + size.cx), top(pt.y), bottom(pt.y + size.cy) {}
    CQVTPRect(const RECT& rect) : left(rect.left), right(rect.right), top(rect.top), bottom(rect.bottom) {}

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CQVTPSize Size() const { return CQVTPSize(Width(), Height()); }
    CQVTPPoint TopLeft() const { return CQVTPPoint(left, top); }
    CQVTPPoint CenterPoint() const { return CQVTPPoint((left + right) / 2.0, (top + bottom) / 2.0); }
    void SetRect(double l, double t, double r, double b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = right = top = bottom = 0.0; }
    void OffsetRect(double dx, double dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void DeflateRect(double dx, double dy) { left += dx; right -= dx; top += dy; bottom -= dy; }

    BOOL IsRectEmpty() const { return left == right || top == bottom; }
    void IntersectRect(const CQVTPRect& other);
    BOOL PtInRect(const CQVTPPoint& pt) const
    {
        return left <= pt.x && pt.x <= right && top <= pt.y && pt.y <= bottom;
    }
    // Each side truncated toward zero.
    operator CRect() const;

    bool operator==(const CQVTPRect& o) const
    {
        return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
    }
    bool operator!=(const CQVTPRect& o) const { return !(*this == o); }

    double left, right, top, bottom;
};

class CQVTPEllipse
{
public:
    CQVTPEllipse() : radiusX(0.0), radiusY(0.0) {}
    CQVTPEllipse(const CQVTPPoint& ptCenter, double rx, double ry) : point(ptCenter), radiusX(rx), radiusY(ry) {}
    // The ellipse inscribed in a rectangle.
    explicit CQVTPEllipse(const CQVTPRect& rect)
        : point(rect.CenterPoint()), radiusX(rect.Width() / 2.0), radiusY(rect.Height() / 2.0) {}

    CQVTPRect GetBoundsRect() const
    {
        return CQVTPRect(point.x - radiusX, point.y - radiusY, point.x + radiusX, point.y + radiusY);
    }
    bool operator==(const CQVTPEllipse& o) const
    {
        return point == o.point && radiusX == o.radiusX && radiusY == o.radiusY;
    }
    bool operator!=(const CQVTPEllipse& o) const { return !(*this == o); }

    CQVTPPoint point;
    double radiusX, radiusY;
};

class CQVTPRoundedRect
{
public:
    CQVTPRoundedRect() : radiusX(0.0), radiusY(0.0) {}
    CQVTPRoundedRect(const CQVTPRect& r, double rx, double ry) : rect(r), radiusX(rx), radiusY(ry) {}

    bool operator==(const CQVTPRoundedRect& o) const
    {
        return rect == o.rect && radiusX == o.radiusX && radiusY == o.radiusY;
    }
    bool operator!=(const CQVTPRoundedRect& o) const { return !(*this == o); }

    CQVTPRect rect;
    double radiusX, radiusY;
};

// A growable list of points with an optional stored bounding rectangle.
class CQVTPPointsArray : public CArray<CQVTPPoint, const CQVTPPoint&>
{
public:
    CQVTPPointsArray() {}
    CQVTPPointsArray(const CQVTPPointsArray& src) { Copy(src); m_rectBounds = src.m_rectBounds; }
    CQVTPPointsArray& operator=(const CQVTPPointsArray& src)
    {
        if (this != &src)
        {
            Copy(src);
            m_rectBounds = src.m_rectBounds;
        }
        return *this;
    }

    void SetBoundsRect(const CQVTPRect& rect) { m_rectBounds = rect; }
    // The stored rectangle when set, else the box around the points.
    CQVTPRect GetBoundsRect() const;

protected:
    CQVTPRect m_rectBounds;
};

// Angle in [0, 360) degrees, or [0, 2 pi) radians.
double NormalizeAngleDegrees(double angle);
double NormalizeAngleRadians(double angle);
// TRUE when the sweep from start to finish in the given direction is at most the
// tolerance (whole turns and equal angles included).
BOOL IsSweepWithin(double startAngle, double finishAngle, BOOL bClockwise, double tolerance);
// The size of the axis-aligned box around a rectangle of the size turned by the angle.
void RotateSize(double angle, CQVTPSize& size);
// 0: the point misses the line; 1: hit between the ends; 2: beyond pt1; 3: beyond pt2.
int HitTestLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& point, double tolerance);

// The colour-name table shared by the colour bar and the colour texts of the graphics layer.
CMap<COLORREF, COLORREF, CString, LPCTSTR>& QVTPColorNameMap();

#endif  // VORNA_TOOLKIT_QVTPGRAPHICSTYPES_H
