#include "calibration/PolyFit.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Relative size under which a pivot counts as zero: the system is singular and
// the arithmetic would only produce noise or infinities.
const double kSingularPivot = 1e-12;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

CPolyFit::CPolyFit() : m_c(), m_nCount(0)
{
}

bool CPolyFit::Fit(const double* x, const double* y, int n)
{
    m_nCount = 0;
    double S[7] = {};
    double T[4] = {};
    for (int i = 0; i < n; ++i) {
        double p = 1.0;
        for (int k = 0; k <= 6; ++k) {
            S[k] += p;
            if (k <= 3)
                T[k] += y[i] * p;
            p *= x[i];
        }
    }
    double A[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            A[r][c] = S[r + c];
    double c[4];
    if (n <= 0 || !Solve(A, T, c))
        return false;
    for (int k = 0; k < 4; ++k)
        m_c[k] = c[k];
    m_nCount = kCubicTerms;
    return true;
}

bool CPolyFit::FitLine(const double* x, const double* y, int n)
{
    m_nCount = 0;
    double Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
    for (int i = 0; i < n; ++i) {
        Sx += x[i];
        Sy += y[i];
        Sxx += x[i] * x[i];
        Sxy += x[i] * y[i];
    }
    double D = n * Sxx - Sx * Sx;
    if (n <= 0 || !(std::fabs(D) > kSingularPivot * std::fabs(n * Sxx)))
        return false;
    double slope = (n * Sxy - Sy * Sx) / D;
    double intercept = (Sy * Sxx - Sxy * Sx) / D;
    if (!std::isfinite(slope) || !std::isfinite(intercept))
        return false;
    m_c[0] = intercept;
    m_c[1] = slope;
    m_nCount = kLineTerms;
    return true;
}

bool CPolyFit::Solve(double A[4][4], double b[4], double c[4])
{
    double scale = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            scale = std::fmax(scale, std::fabs(A[r][k]));
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;

    for (int k = 0; k < 4; ++k) {
        int best = k;
        for (int r = k + 1; r < 4; ++r) {
            if (std::fabs(A[r][k]) > std::fabs(A[best][k]))
                best = r;
        }
        if (best != k) {
            for (int j = 0; j < 4; ++j)
                std::swap(A[k][j], A[best][j]);
            std::swap(b[k], b[best]);
        }
        if (!(std::fabs(A[k][k]) > kSingularPivot * scale))
            return false;
        for (int r = k + 1; r < 4; ++r) {
            double f = A[r][k] / A[k][k];
            for (int j = k; j < 4; ++j)
                A[r][j] -= f * A[k][j];
            b[r] -= f * b[k];
        }
    }
    for (int r = 3; r >= 0; --r) {
        double s = b[r];
        for (int j = r + 1; j < 4; ++j)
            s -= A[r][j] * c[j];
        c[r] = s / A[r][r];
        if (!std::isfinite(c[r]))
            return false;
    }
    return true;
}

double CPolyFit::Evaluate(const double* c, int count, double x)
{
    double sum = 0.0;
    double p = 1.0;
    for (int k = 0; k < count; ++k) {
        sum += c[k] * p;
        p *= x;
    }
    return sum;
}

double CPolyFit::EvaluateAtVoltage(const double* c, int count, double voltage)
{
    if (!(voltage > 0.0))
        return kNaN;
    double t = Evaluate(c, count, std::log(voltage / 10.0));
    return std::isfinite(t) ? t : kNaN;
}

double CThicknessGuard::Accept(double t)
{
    if (std::isfinite(t)) {
        m_dLast = t;
        m_bFlagged = false;
    } else {
        m_bFlagged = true;
    }
    return m_dLast;
}
