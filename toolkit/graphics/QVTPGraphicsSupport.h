// What the graphics sources share: the constants of their geometry and the small helpers
// the flat and the three-dimensional shapes both build on.
#ifndef VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSSUPPORT_H
#define VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSSUPPORT_H

#include "QVTPGraphicsResources.h"

#include <cmath>

namespace {

const double kPi = 3.141592653589793;
const double kEps = 1.1920928955078125e-7; // 2^-23

inline double Rad(double degrees)
{
    return degrees * kPi / 180.0;
}

inline CQVTPPoint EllipsePoint(double cx, double cy, double rx, double ry, double degrees)
{
    return CQVTPPoint(cx + rx * std::cos(Rad(degrees)), cy - ry * std::sin(Rad(degrees)), 0);
}

inline BOOL IsBevel(const CQVTPBrush& brush)
{
    return brush.GetGradientType() == CQVTPBrush::BRUSH_BEVEL;
}

inline CQVTPColor Darker(CQVTPColor clr, double ratio)
{
    clr.MakeDarker(ratio);
    return clr;
}

} // namespace

#endif  // VORNA_TOOLKIT_GRAPHICS_QVTPGRAPHICSSUPPORT_H
