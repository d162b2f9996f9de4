/*
 * Fits polynomials by least squares and evaluates them. FitDegree sums powers of x into normal
 * equations and has Solve eliminate them; FitBest lowers the degree until that succeeds, while
 * FitLine uses the closed formula for two coefficients. A successful fit leaves its coefficients
 * in m_c and their number in m_nCount. CThicknessGuard stands apart and filters the evaluated
 * values.
 */
#include "calibration/PolyFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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
    return FitDegree(x, y, n, kCubicTerms - 1);
}

bool CPolyFit::FitDegree(const double* x, const double* y, int n, int degree)
{
    // Cleared first, so a failed fit leaves a count of 0 and old coefficients are not taken for
    // new ones.
    m_nCount = 0;
    if (n <= 0 || degree < 0 || degree >= kCubicTerms)
        return false;
    const int m = degree + 1;
    double S[2 * kCubicTerms - 1] = {};
    double T[kCubicTerms] = {};
    for (int i = 0; i < n; ++i) {
        double p = 1.0;
        // S[k] sums x^k and T[k] sums y*x^k. The matrix needs powers up to twice the degree, so a
        // cubic fills S[0] to S[6].
        for (int k = 0; k <= 2 * degree; ++k) {
            S[k] += p;
            if (k <= degree)
                T[k] += y[i] * p;
            p *= x[i];
        }
    }
    double A[4][4] = {};
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c)
            A[r][c] = S[r + c];
    double c[4] = {};
    if (!Solve(A, T, c, m))
        return false;
    for (int k = 0; k < m; ++k)
        m_c[k] = c[k];
    m_nCount = m;
    return true;
}

int CPolyFit::FitBest(const double* x, const double* y, int n, int degree)
{
    // Normal equations of degree d need d + 1 distinct abscissae; fewer make them
    // singular, so the highest degree the data carry is taken instead.
    std::vector<double> seen(x, x + (n > 0 ? n : 0));
    std::sort(seen.begin(), seen.end());
    const int distinct = static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    // Three distinct values with degree 3 asked start at min(3, 2) = 2. Values that differ but lie
    // very close can still be singular, so lower degrees are tried in turn.
    for (int d = std::min(degree, distinct - 1); d >= 0; --d) {
        if (FitDegree(x, y, n, d))
            return d;
    }
    return -1;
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
    // D is 0 when all x are equal. For the points (1, 2) and (3, 6), D = 2*10 - 4*4 = 4, the slope
    // is (2*20 - 8*4) / 4 = 2 and the intercept (8*10 - 20*4) / 4 = 0.
    double D = n * Sxx - Sx * Sx;
    // Measured against n*Sxx, so the test does not depend on the unit of x; the negated form also
    // refuses NaN.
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
    return Solve(A, b, c, 4);
}

// Works in place: A and b are overwritten, so a caller that needs them again must keep a copy.
bool CPolyFit::Solve(double A[4][4], double b[4], double c[4], int m)
{
    double scale = 0.0;
    for (int r = 0; r < m; ++r)
        for (int k = 0; k < m; ++k)
            scale = std::fmax(scale, std::fabs(A[r][k]));
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;

    for (int k = 0; k < m; ++k) {
        // The largest remaining entry of the column becomes the pivot, which keeps the factors f
        // at 1 or below in size and limits rounding errors.
        int best = k;
        for (int r = k + 1; r < m; ++r) {
            if (std::fabs(A[r][k]) > std::fabs(A[best][k]))
                best = r;
        }
        if (best != k) {
            for (int j = 0; j < m; ++j)
                std::swap(A[k][j], A[best][j]);
            std::swap(b[k], b[best]);
        }
        if (!(std::fabs(A[k][k]) > kSingularPivot * scale))
            return false;
        for (int r = k + 1; r < m; ++r) {
            double f = A[r][k] / A[k][k];
            for (int j = k; j < m; ++j)
                A[r][j] -= f * A[k][j];
            b[r] -= f * b[k];
        }
    }
    // The matrix is now upper triangular, so the last unknown comes first and each row above uses
    // those already found.
    for (int r = m - 1; r >= 0; --r) {
        double s = b[r];
        for (int j = r + 1; j < m; ++j)
            s -= A[r][j] * c[j];
        c[r] = s / A[r][r];
        if (!std::isfinite(c[r]))
            return false;
    }
    return true;
}

// With a count of 0 the sum is 0, so check for a fit before using the result. Coefficients 1, 3, 2
// at x = 2 give 1 + 6 + 8 = 15.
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

// The flag describes the latest call only, and until a first finite value arrives the answer is 0.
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
