// Value types of the graphics layer and the geometry routines they share.
#include "QVTPGraphicsTypes.h"

#include "QVTPDrawManager.h"
#include "QVTPGraphicsSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest byte and clamps after rounding: 0.5 gives floor(128.0) = 128, 1.2 gives
// 306 and is held at 255, a negative value is held at 0.
BYTE UnitToByte(double v)
{
    double byte = std::floor(v * 255.0 + 0.5);
    return (BYTE)std::max(0.0, std::min(255.0, byte));
}

// Computed in single precision, as the colours stored back from COLORREF always were.
double ByteToUnit(BYTE b)
{
    return (double)((float)b / 255.0f);
}

// Both ends are excluded, and a and b may come in either order.
BOOL StrictlyBetween(double v, double a, double b)
{
    return std::min(a, b) < v && v < std::max(a, b);
}

} // namespace

// ---- colour ---------------------------------------------------------------------------------

CQVTPColor::CQVTPColor(COLORREF clr, double alpha)
    : r(GetRValue(clr) / 255.0), g(GetGValue(clr) / 255.0), b(GetBValue(clr) / 255.0), a(alpha)
{
}

// Alpha has no place in a COLORREF and is dropped here.
CQVTPColor::operator COLORREF() const
{
    return RGB(UnitToByte(r), UnitToByte(g), UnitToByte(b));
}

// Overwrites alpha with 1.0, so a half-transparent colour comes out opaque after MakeDarker,
// MakeLighter or MakePale.
void CQVTPColor::StoreOpaque(COLORREF clr)
{
    r = ByteToUnit(GetRValue(clr));
    g = ByteToUnit(GetGValue(clr));
    b = ByteToUnit(GetBValue(clr));
    a = 1.0;
}

void CQVTPColor::MakeDarker(double ratio)
{
    if (IsEmpty())
        return;
    // A negative ratio is handed over with its sign turned, so the other method receives a
    // positive one and the two can't call each other endlessly.
    if (ratio < 0.0)
    {
        MakeLighter(-ratio);
        return;
    }
    StoreOpaque(CQVTPDrawManager::DarkenColor((COLORREF)*this, ratio));
}

void CQVTPColor::MakeLighter(double ratio)
{
    if (IsEmpty())
        return;
    if (ratio < 0.0)
    {
        MakeDarker(-ratio);
        return;
    }
    StoreOpaque(CQVTPDrawManager::LightenColor((COLORREF)*this, ratio));
}

void CQVTPColor::MakePale(double lightness)
{
    if (IsEmpty())
        return;
    StoreOpaque(CQVTPDrawManager::SetColorLightness((COLORREF)*this, lightness));
}

BOOL CQVTPColor::IsLight() const
{
    return !IsEmpty() && CQVTPDrawManager::IsColorLight((COLORREF)*this);
}

BOOL CQVTPColor::IsVeryLight() const
{
    return !IsEmpty() && CQVTPDrawManager::IsColorVeryLight((COLORREF)*this);
}

CString CQVTPColor::ToString() const
{
    if (IsEmpty())
        return CString();
    // An alpha of exactly zero is reported by this word alone; its channels are not shown.
    if (a == 0.0)
        return _T("Empty");

    CString strText;
    if (!QVTPColorNameMap().Lookup((COLORREF)*this, strText))
        strText.Format(_T("r:%02x, g:%02x, b:%02x"), (int)(r * 255.0), (int)(g * 255.0), (int)(b * 255.0));
    // The alpha suffix follows a colour name as well as the channel form: an alpha of 0.5 adds "
    // ,a: 50%".
    if (a != 1.0)
    {
        CString strAlpha;
        strAlpha.Format(_T("%d%%"), (int)(a * 100.0));
        strText += _T(" ,a: ") + strAlpha;
    }
    return strText;
}

// ---- rectangle and point list ---------------------------------------------------------------

void CQVTPRect::IntersectRect(const CQVTPRect& other)
{
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    // Rectangles that only touch share no area: 0 to 10 against 10 to 20 leaves left = right = 10,
    // and the result is emptied.
    if (left >= right || top >= bottom)
        SetRectEmpty();
}

// The casts cut toward zero rather than round: 2.9 becomes 2 and -0.5 becomes 0, for the right and
// bottom edges too.
CQVTPRect::operator CRect() const
{
    return CRect((int)left, (int)top, (int)right, (int)bottom);
}

CQVTPRect CQVTPPointsArray::GetBoundsRect() const
{
    // A stored rectangle with at least one non-zero edge wins over the points; four zeros count as
    // not set.
    if (m_rectBounds.left != 0.0 || m_rectBounds.right != 0.0 || m_rectBounds.top != 0.0 ||
        m_rectBounds.bottom != 0.0)
        return m_rectBounds;
    if (GetSize() == 0)
        return CQVTPRect();

    // The first point seeds the box. Starting from zeros would pull the origin into the bounds of
    // points that lie far from it.
    const CQVTPPoint& first = GetAt(0);
    CQVTPRect rect(first.x, first.y, first.x, first.y);
    for (INT_PTR i = 1; i < GetSize(); i++)
    {
        const CQVTPPoint& pt = GetAt(i);
        rect.left = std::min(rect.left, pt.x);
        rect.right = std::max(rect.right, pt.x);
        rect.top = std::min(rect.top, pt.y);
        rect.bottom = std::max(rect.bottom, pt.y);
    }
    return rect;
}

// ---- free routines --------------------------------------------------------------------------

double NormalizeAngleDegrees(double angle)
{
    // Whole turns are cut off toward zero, which leaves the sign for the next step: -450 loses one
    // turn to give -90, and then becomes 270.
    if (std::fabs(angle) >= 360.0)
        angle -= std::trunc(angle / 360.0) * 360.0;
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

double NormalizeAngleRadians(double angle)
{
    const double turn = 6.283185307179586;
    if (std::fabs(angle) >= turn)
        angle -= std::trunc(angle / turn) * turn;
    if (angle < 0.0)
        angle += turn;
    return angle;
}

// Tells whether the arc from start to finish, taken in the given direction, is no longer than the
// tolerance in degrees. Angles such as 0 and 360 fall together once normalised but differ as
// given; that whole turn answers TRUE whatever the tolerance.
BOOL IsSweepWithin(double startAngle, double finishAngle, BOOL bClockwise, double tolerance)
{
    double s = NormalizeAngleDegrees(startAngle);
    double f = NormalizeAngleDegrees(finishAngle);
    if (std::fabs(s - f) < kEps && std::fabs(startAngle - finishAngle) > kEps)
        return TRUE; // a whole turn

    double sweep;
    if (bClockwise)
    {
        // Clockwise runs toward smaller angles, so the start is lifted above the finish: from 10
        // to 350 it becomes 370 and the sweep is 20, not 340.
        if (f > s)
            s += 360.0;
        sweep = std::fabs(s - f);
    }
    else
    {
        if (s > f)
            f += 360.0;
        sweep = f - s;
    }
    return tolerance >= sweep;
}

// Replaces the size with that of the upright box around the rotated rectangle: 100 by 20 turned by
// 90 degrees becomes about 20 by 100. The absolute values keep both extents from cancelling out in
// other quadrants.
void RotateSize(double angle, CQVTPSize& size)
{
    if (angle == 0.0)
        return;
    double t = angle * kPi / 180.0;
    double c = std::cos(t), s = std::sin(t);
    double cx = std::fabs(size.cx * c) + std::fabs(size.cy * s);
    double cy = std::fabs(size.cx * s) + std::fabs(size.cy * c);
    size = CQVTPSize(cx, cy);
}

// Answers 0 for a miss, 1 for a hit between the ends, 2 for a point past pt1 and 3 for one past
// pt2. On the line from (0,0) to (10,0) with tolerance 1, (5,0.5) gives 1, (-5,0) gives 2 and
// (15,0) gives 3.
int HitTestLine(const CQVTPPoint& pt1, const CQVTPPoint& pt2, const CQVTPPoint& point, double tolerance)
{
    if (pt1.x == pt2.x && pt1.y == pt2.y)
        return std::hypot(point.x - pt1.x, point.y - pt1.y) <= tolerance ? 1 : 0;

    const double dx = pt2.x - pt1.x, dy = pt2.y - pt1.y;
    BOOL bHit = FALSE;
    // Nearly vertical and nearly horizontal lines are measured straight across from pt1. The
    // general test compares heights at the point's x, which would be far too strict on a steep
    // line and would divide by zero on a vertical one.
    if (2.0 * tolerance >= std::fabs(dx) && std::fabs(point.x - pt1.x) <= tolerance &&
        std::min(pt1.y, pt2.y) <= point.y && point.y <= std::max(pt1.y, pt2.y))
        bHit = TRUE;
    else if (2.0 * tolerance >= std::fabs(dy) && std::fabs(point.y - pt1.y) <= tolerance &&
             std::min(pt1.x, pt2.x) <= point.x && point.x <= std::max(pt1.x, pt2.x))
        bHit = TRUE;
    else if (dx != 0.0 && std::fabs((point.x - pt1.x) * dy / dx - (point.y - pt1.y)) <= tolerance)
        bHit = TRUE;
    if (!bHit)
        return 0;

    if (StrictlyBetween(pt1.x, pt2.x, point.x) || StrictlyBetween(pt1.y, pt2.y, point.y))
        return 2;
    if (StrictlyBetween(pt2.x, pt1.x, point.x) || StrictlyBetween(pt2.y, pt1.y, point.y))
        return 3;
    return 1;
}
