/*
 * Keeps calibration points sorted by ln(V/10) and reads thickness off the line through two
 * neighbours; Lookup's scan relies on the sort in AddPoint.
 */
#include "calibration/CalibCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool CCalibCurve::AddPoint(double thickness, double voltage)
{
    const double logVoltage = std::log(voltage / 10.0);
    if (!std::isfinite(logVoltage) || !std::isfinite(thickness))
        return false;
    m_points.push_back({thickness, logVoltage});
    std::stable_sort(m_points.begin(), m_points.end(),
                     [](const SPoint& a, const SPoint& b) { return a.logVoltage < b.logVoltage; });
    return true;
}

double CCalibCurve::Lookup(double voltage) const
{
    // The negated comparison makes NaN answer 0 too.
    if (m_points.size() < 2 || !(voltage >= kMinVoltage))
        return 0.0;
    double L = std::log(voltage / 10.0);
    size_t q;
    if (L > m_points.back().logVoltage) {
        q = m_points.size() - 1;
    } else {
        q = 0;
        while (q < m_points.size() && m_points[q].logVoltage < L)
            ++q;
        // At or below the first point, the first segment is extended.
        if (q == 0)
            q = 1;
    }
    const SPoint& P = m_points[q - 1];
    const SPoint& Q = m_points[q];
    // g is log-voltage per mm, and t inverts the line: between (10 mm, -1) and (0 mm, 0), L = -0.5
    // gives g = -0.1 and t = 5.
    double g = (Q.logVoltage - P.logVoltage) / (Q.thickness - P.thickness);
    double t = (L - (Q.logVoltage - g * Q.thickness)) / g;
    return std::isfinite(t) ? t : std::numeric_limits<double>::quiet_NaN();
}
