// Turns a channel's recorded calibration pairs into its point curve and its fit:
// the cubic in ln(V/10) for X-ray channels in fit mode (of lower degree when
// fewer distinct voltages were recorded), otherwise a straight line
// (over ln(V/10) for X-ray probes, over V for gamma probes).
#ifndef VORNA_STATION_CORE_CALIBRATION_CALIBLOADER_H
#define VORNA_STATION_CORE_CALIBRATION_CALIBLOADER_H

#include "calibration/CalibCurve.h"

#include <vector>

struct SCalibPair
{
    double thickness; // mm, the plate
    double voltage;   // V, measured on it
};

struct SCalibration
{
    CCalibCurve curve;
    std::vector<double> coefficients; // empty when there is no usable fit
    // Degree of the fit in the coefficients, -1 without one. In fit mode below 3
    // when the pairs hold fewer than four distinct voltages.
    int fitDegree = -1;
};

// xray: the channel's probe is an X-ray probe; useFit: the cubic fit mode. Pairs
// whose voltage has no logarithm (zero or below) cannot lie on the curve and are
// left out of it, and out of the X-ray fits over ln(V/10); the gamma line over V
// keeps them.
void BuildCalibration(const std::vector<SCalibPair>& pairs, bool xray, bool useFit,
                      SCalibration& out);

// Reads the pairs of the channel and material from config.mdb, in the order the
// database gives them; false when the query fails (the pairs stay empty).
bool ReadCalibrationPairs(int channel, int materialId, std::vector<SCalibPair>& pairs);

#endif  // VORNA_STATION_CORE_CALIBRATION_CALIBLOADER_H
