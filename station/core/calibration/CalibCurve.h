// Thickness as a piecewise-linear function of ln(V/10) through the recorded
// calibration points, the end segments extended beyond both ends.
#ifndef VORNA_STATION_CORE_CALIBRATION_CALIBCURVE_H
#define VORNA_STATION_CORE_CALIBRATION_CALIBCURVE_H

#include <cstddef>
#include <vector>

class CCalibCurve
{
public:
    static constexpr double kMinVoltage = 1e-6;

    struct SPoint
    {
        double thickness; // mm
        double logVoltage; // ln(V / 10)
    };

    // Keeps the points in ascending log-voltage. A point whose voltage has no
    // logarithm (zero, below zero, not a number) or whose thickness is not a
    // number cannot lie on the curve and is refused (false).
    bool AddPoint(double thickness, double voltage);

    // 0 with fewer than two points or a voltage below 1e-6 V. A segment that
    // gives no number (two points of equal thickness or equal voltage) answers
    // NaN, which the caller must not pass on as a thickness.
    double Lookup(double voltage) const;

    int GetCount() const { return static_cast<int>(m_points.size()); }
    const SPoint& GetPoint(int i) const { return m_points[static_cast<size_t>(i)]; }

private:
    std::vector<SPoint> m_points;
};

#endif  // VORNA_STATION_CORE_CALIBRATION_CALIBCURVE_H
