// Least-squares fits of thickness over (log-)voltage: a cubic for X-ray channels in
// fit mode, a straight line otherwise. Coefficients lowest power first.
#ifndef VORNA_STATION_CORE_CALIBRATION_POLYFIT_H
#define VORNA_STATION_CORE_CALIBRATION_POLYFIT_H

class CPolyFit
{
public:
    static const int kCubicTerms = 4;
    static const int kLineTerms = 2;

    CPolyFit();

    // Cubic fit of y over x. False when the normal equations are singular (fewer
    // than four distinct x values, say): then no coefficients are kept.
    bool Fit(const double* x, const double* y, int n);
    // Least-squares polynomial of the given degree (0 to 3). False when singular.
    bool FitDegree(const double* x, const double* y, int n, int degree);
    // The fit of the highest degree up to `degree` that the distinct x values
    // support (k distinct values carry degree k - 1). Returns the degree fitted,
    // -1 when there is no point at all.
    int FitBest(const double* x, const double* y, int n, int degree);
    // Straight line. False when all x are equal (no slope can be had).
    bool FitLine(const double* x, const double* y, int n);
    // Gaussian elimination with partial pivoting on a 4x4 system. False on a
    // pivot that is zero against the size of the matrix, or a result that is
    // not a number.
    static bool Solve(double A[4][4], double b[4], double c[4]);
    // The same on the leading m x m part (m from 1 to 4).
    static bool Solve(double A[4][4], double b[4], double c[4], int m);

    // c0 + c1*x + c2*x^2 + ... over count coefficients.
    static double Evaluate(const double* c, int count, double x);
    // The fit-mode thickness: the polynomial at ln(V/10). NaN for a voltage that
    // has no logarithm (zero or below) or a result that is not finite.
    static double EvaluateAtVoltage(const double* c, int count, double voltage);

    int GetCount() const { return m_nCount; }
    const double* GetCoefficients() const { return m_c; }

private:
    double m_c[kCubicTerms];
    int m_nCount;
};

// Keeps the last thickness that was a number: a reading the calibration cannot
// turn into one is flagged, and the previous value stays on the display, in the
// data files and on the analog output.
class CThicknessGuard
{
public:
    // Returns the thickness to use: t when finite, otherwise the last valid one.
    double Accept(double t);
    bool IsFlagged() const { return m_bFlagged; }
    double GetLast() const { return m_dLast; }

private:
    double m_dLast = 0.0;
    bool m_bFlagged = false;
};

#endif  // VORNA_STATION_CORE_CALIBRATION_POLYFIT_H
