// What several visual objects share: the geometry helpers of gauges, diagrams and tiles,
// the colour and brush helpers of painting, and the small answers of accessibility.
#ifndef VORNA_TOOLKIT_VISUALS_QVTPVISUALSSUPPORT_H
#define VORNA_TOOLKIT_VISUALS_QVTPVISUALSSUPPORT_H

#include "QVTPAccessibility.h"
#include "QVTPGraphicsManager.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The drag points of an edit that is not dragging.
const CQVTPPoint kNoDrag(-1.0, -1.0, 0.0);

inline CQVTPColor Rgb(int r, int g, int b) { return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, 1.0); }

inline CQVTPBrush Pick(const CQVTPBrush& brOwn, const CQVTPBrush& brFallback)
{
    return brOwn.IsEmpty() ? brFallback : brOwn;
}

inline CQVTPRect Normalized(const CQVTPRect& r)
{
    return CQVTPRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                     std::max(r.top, r.bottom));
}

// Rectangles that overlap or touch.
inline BOOL Overlaps(const CQVTPRect& a, const CQVTPRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A point moved by a length in a direction on the screen (y grows downwards).
inline CQVTPPoint Offset(const CQVTPPoint& p, double len, double rad)
{
    return CQVTPPoint(p.x + len * std::cos(rad), p.y - len * std::sin(rad));
}

inline void FillAndOutlinePolygon(CQVTPGraphicsManager* pGM, const CQVTPPointsArray& pts, const CQVTPBrush& brFill,
                                  const CQVTPBrush& brOutline, double width)
{
    CQVTPPolygonGeometry polygon(pts, TRUE);
    pGM->FillGeometry(polygon, brFill);
    pGM->DrawGeometry(polygon, brOutline, width);
}

inline BOOL IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

// An accessible text; S_FALSE when there is none.
inline HRESULT PutText(const CString& str, BSTR* psz)
{
    if (str.IsEmpty())
        return S_FALSE;
    *psz = QVTPAcc::AllocText(str);
    return *psz != NULL ? S_OK : E_OUTOFMEMORY;
}
} // namespace

#endif  // VORNA_TOOLKIT_VISUALS_QVTPVISUALSSUPPORT_H
