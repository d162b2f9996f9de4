/*
 * Checks how pairs of plate thickness and detector voltage become thickness readings.
 * BuildCalibration feeds the pairs both to a curve, which interpolates over the logarithm of the
 * voltage, and to a least-squares polynomial whose coefficients run from the constant term
 * upwards. Where a curve or polynomial has no answer it can give NaN, and CThicknessGuard then
 * repeats its last finite value and raises a flag. The tests take these parts one by one before
 * they check the build as a whole.
 */
#include "calibration/CalibCurve.h"
#include "calibration/CalibLoader.h"
#include "calibration/PolyFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(CalibCurve, LooksUpOnAndBeyondItsSegments)
{
    CCalibCurve curve;
    curve.AddPoint(0.0, 10.0);
    curve.AddPoint(2.0, 5.0);
    ASSERT_EQ(curve.GetCount(), 2);
    EXPECT_EQ(curve.GetPoint(0).thickness, 2.0); // ln(0.5) sorts first
    // Thickness is linear in ln(V), and the end segments continue beyond their points. 7.07107 V
    // is 10 V times the root of 0.5, half way to 5 V on the log scale, hence 1 mm. Doubling 10 V
    // gives -2 mm, and halving 5 V adds 2 mm to give 4.
    struct { double volts, mm; } cases[] = {
        {7.07107, 1.0}, {10.0, 0.0}, {20.0, -2.0}, {2.5, 4.0}, {5.0, 2.0},
    };
    for (auto c : cases)
        EXPECT_NEAR(curve.Lookup(c.volts), c.mm, 1e-5) << c.volts << " V";
}

TEST(CalibCurve, ThreePointsUseTheNeighbouringSegment)
{
    // The points go in out of order on purpose; the lookup depends on the curve sorting them.
    CCalibCurve curve;
    curve.AddPoint(1.0, 8.0);
    curve.AddPoint(0.0, 10.0);
    curve.AddPoint(3.0, 2.0);
    // Between 8 V and 2 V: t = 1 + 2 * ln(V/8) / ln(2/8).
    EXPECT_NEAR(curve.Lookup(4.0), 1.0 + 2.0 * std::log(0.5) / std::log(0.25), 1e-12);
    // 9 V lies between 10 V (0 mm) and 8 V (1 mm): ln(0.9) / ln(0.8) is about 0.47 mm.
    EXPECT_NEAR(curve.Lookup(9.0), std::log(0.9) / std::log(0.8), 1e-12);
}

// These cases answer exactly 0.0, unlike the degenerate segments further down, which answer NaN.
TEST(CalibCurve, TooFewPointsOrNoVoltageGiveZero)
{
    CCalibCurve empty;
    EXPECT_EQ(empty.Lookup(5.0), 0.0);
    CCalibCurve one;
    one.AddPoint(1.0, 5.0);
    EXPECT_EQ(one.Lookup(5.0), 0.0);
    CCalibCurve two;
    two.AddPoint(0.0, 10.0);
    two.AddPoint(2.0, 5.0);
    EXPECT_EQ(two.Lookup(0.0), 0.0);
    EXPECT_EQ(two.Lookup(-1.0), 0.0);
    EXPECT_EQ(two.Lookup(kNaN), 0.0);
}

TEST(CalibCurve, PointsWithoutALogarithmAreRefused)
{
    CCalibCurve curve;
    EXPECT_TRUE(curve.AddPoint(0.0, 10.0));
    EXPECT_TRUE(curve.AddPoint(2.0, 5.0));
    struct { double mm, volts; } refused[] = {
        {1.0, 0.0}, {1.0, -2.0}, {1.0, kNaN}, {1.0, kInf}, {kNaN, 7.0}, {kInf, 7.0},
    };
    for (auto r : refused)
        EXPECT_FALSE(curve.AddPoint(r.mm, r.volts)) << r.mm << " mm at " << r.volts << " V";
    // A refused point must leave the curve as it was: still two points, and 2.5 V still reads 4
    // mm.
    EXPECT_EQ(curve.GetCount(), 2);
    EXPECT_NEAR(curve.Lookup(2.5), 4.0, 1e-9);
}

// Two points are enough for a lookup, but with equal thickness or equal voltage they describe no
// usable segment. The NaN lets the guard tell this from a real reading.
TEST(CalibCurve, DegenerateSegmentsAnswerNotANumber)
{
    CCalibCurve flat; // two plates of one thickness
    flat.AddPoint(1.0, 10.0);
    flat.AddPoint(1.0, 5.0);
    EXPECT_TRUE(std::isnan(flat.Lookup(7.0)));
    CCalibCurve sameVoltage;
    sameVoltage.AddPoint(1.0, 5.0);
    sameVoltage.AddPoint(2.0, 5.0);
    EXPECT_TRUE(std::isnan(sameVoltage.Lookup(7.0)));
}

TEST(PolyFit, LineThroughThreePoints)
{
    const double x[] = {0, 1, 2}, y[] = {1, 3, 5};
    CPolyFit fit;
    ASSERT_TRUE(fit.FitLine(x, y, 3));
    ASSERT_EQ(fit.GetCount(), 2);
    EXPECT_NEAR(fit.GetCoefficients()[0], 1.0, 1e-12);
    EXPECT_NEAR(fit.GetCoefficients()[1], 2.0, 1e-12);
}

TEST(PolyFit, CubicRecoversAnExactCubic)
{
    // Log-voltages of a typical calibration, thickness from a known cubic.
    const double c[4] = {1.5, -2.0, 0.5, 0.25};
    double x[6], y[6];
    for (int i = 0; i < 6; ++i) {
        // Six points from -0.1 down to -2.6 are more than the four unknowns need. As they lie
        // exactly on the cubic, the least-squares fit has no error to spread and must return the
        // same coefficients.
        x[i] = -0.1 - 0.5 * i;
        y[i] = CPolyFit::Evaluate(c, 4, x[i]);
    }
    CPolyFit fit;
    ASSERT_TRUE(fit.Fit(x, y, 6));
    ASSERT_EQ(fit.GetCount(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(fit.GetCoefficients()[k], c[k], 1e-9) << "c" << k;
}

TEST(PolyFit, SolveNeedsItsPivotsAndSwapsRows)
{
    // A zero in the first pivot place: partial pivoting must swap.
    double A[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 4}};
    // Row 2 gives c[0] = 5 and row 1 gives c[1] = 3; the rest are plain divisions, 8 / 2 = 4 and
    // 12 / 4 = 3.
    double b[4] = {3, 5, 8, 12};
    double c[4];
    ASSERT_TRUE(CPolyFit::Solve(A, b, c));
    EXPECT_DOUBLE_EQ(c[0], 5);
    EXPECT_DOUBLE_EQ(c[1], 3);
    EXPECT_DOUBLE_EQ(c[2], 4);
    EXPECT_DOUBLE_EQ(c[3], 3);
    // The second row is twice the first, so elimination leaves a row of zeros and Solve must
    // report failure.
    double S[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double r[4] = {1, 2, 3, 4};
    EXPECT_FALSE(CPolyFit::Solve(S, r, c));
}

// A cubic has four unknowns and needs four distinct x; a line needs two. After a failure the count
// is 0, so a caller cannot take leftover coefficients for a fit.
TEST(PolyFit, SingularDataGiveNoCoefficients)
{
    struct Case { const char* name; double x[4]; int n; bool cubic; };
    const Case cases[] = {
        {"cubic, three distinct x", {-1, -0.5, -0.5, 0}, 4, true},
        {"cubic, one point", {-1, 0, 0, 0}, 1, true},
        {"line, all x equal", {2, 2, 2, 0}, 3, false},
        {"line, no points", {0, 0, 0, 0}, 0, false},
    };
    const double y[4] = {1, 2, 3, 4};
    for (const Case& c : cases) {
        CPolyFit fit;
        bool ok = c.cubic ? fit.Fit(c.x, y, c.n) : fit.FitLine(c.x, y, c.n);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(fit.GetCount(), 0) << c.name;
    }
}

TEST(PolyFit, VoltagesWithoutALogarithmGiveNotANumber)
{
    // This is 1 + 2 * ln(V/10): at 10 V the logarithm is 0 and leaves 1, at 5 V the result is
    // about -0.39.
    const double c[4] = {1.0, 2.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(CPolyFit::EvaluateAtVoltage(c, 4, 10.0), 1.0);
    EXPECT_NEAR(CPolyFit::EvaluateAtVoltage(c, 4, 5.0), 1.0 + 2.0 * std::log(0.5), 1e-12);
    EXPECT_TRUE(std::isnan(CPolyFit::EvaluateAtVoltage(c, 4, 0.0)));
    EXPECT_TRUE(std::isnan(CPolyFit::EvaluateAtVoltage(c, 4, -1.0)));
    EXPECT_TRUE(std::isnan(CPolyFit::EvaluateAtVoltage(c, 4, kNaN)));
}

TEST(ThicknessGuard, KeepsTheLastNumberAndFlagsTheRest)
{
    CThicknessGuard guard;
    // The steps share one guard, so their order matters: 1.25 is held through three non-finite
    // inputs, and 2.5 replaces it and clears the flag.
    struct { double in, out; bool flagged; } steps[] = {
        {1.25, 1.25, false}, {kNaN, 1.25, true}, {kInf, 1.25, true},
        {-kInf, 1.25, true}, {2.5, 2.5, false},
    };
    for (auto s : steps) {
        EXPECT_EQ(guard.Accept(s.in), s.out);
        EXPECT_EQ(guard.IsFlagged(), s.flagged);
    }
}

TEST(ThicknessGuard, ACurveOrFitThatFailsNeverYieldsANonNumber)
{
    CCalibCurve flat;
    flat.AddPoint(1.0, 10.0);
    flat.AddPoint(1.0, 5.0);
    const double c[4] = {1.0, 2.0, 0.0, 0.0};
    CThicknessGuard guard;
    // A first good reading of 1.0 gives the guard the value it has to hold for both failures
    // below.
    guard.Accept(CPolyFit::EvaluateAtVoltage(c, 4, 10.0));
    double readings[] = {CPolyFit::EvaluateAtVoltage(c, 4, 0.0), flat.Lookup(7.0)};
    for (double r : readings) {
        double t = guard.Accept(r);
        EXPECT_TRUE(std::isfinite(t));
        EXPECT_EQ(t, 1.0);
        EXPECT_TRUE(guard.IsFlagged());
    }
}

TEST(CalibrationBuild, GammaChannelsGetAStraightLineOverVoltage)
{
    SCalibration cal;
    // Fit mode is on, yet a channel that is not X-ray still gets a line. Through 3, 5 and 7 V for
    // 1, 2 and 3 mm it is -0.5 + 0.5 * V.
    BuildCalibration({{1.0, 3.0}, {2.0, 5.0}, {3.0, 7.0}}, false, true, cal);
    EXPECT_EQ(cal.curve.GetCount(), 3);
    ASSERT_EQ(cal.coefficients.size(), 2u);
    EXPECT_NEAR(cal.coefficients[0], -0.5, 1e-12);
    EXPECT_NEAR(cal.coefficients[1], 0.5, 1e-12);
}

TEST(CalibrationBuild, XRayChannelsInFitModeGetTheCubicOverLogVoltage)
{
    const double c[4] = {4.0, -3.0, 0.5, 0.1};
    std::vector<SCalibPair> pairs;
    for (double v : {9.0, 7.0, 5.0, 3.5, 2.0, 1.2})
        pairs.push_back({CPolyFit::Evaluate(c, 4, std::log(v / 10.0)), v});
    SCalibration cal;
    BuildCalibration(pairs, true, true, cal);
    ASSERT_EQ(cal.coefficients.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(cal.coefficients[static_cast<size_t>(k)], c[k], 1e-8);
    SCalibration line;
    BuildCalibration(pairs, true, false, line);
    EXPECT_EQ(line.coefficients.size(), 2u); // not in fit mode: a line over ln(V/10)
}

// With no pair that has a logarithm, both the curve and the coefficients stay empty.
TEST(CalibrationBuild, UnusableDataLeaveNoFit)
{
    struct Case { const char* name; std::vector<SCalibPair> pairs; int points; };
    const Case cases[] = {
        {"no rows", {}, 0},
        {"zero and negative volts only", {{1, 0}, {2, -1}}, 0},
    };
    for (const Case& c : cases) {
        SCalibration cal;
        BuildCalibration(c.pairs, true, true, cal);
        EXPECT_TRUE(cal.coefficients.empty()) << c.name;
        EXPECT_EQ(cal.curve.GetCount(), c.points) << c.name;
    }
}

TEST(CalibrationBuild, PairsWithoutALogarithmAreLeftOut)
{
    // The curve never takes a zero voltage; the gamma line over V does, the X-ray
    // line over ln(V/10) cannot.
    struct Case { const char* name; bool xray; double intercept, slope; };
    const Case cases[] = {
        {"gamma line over V: (10, 0), (0, 4), (5, 2)", false, 4.0, -0.4},
        {"X-ray line over ln(V/10): (0, 0), (ln 0.5, 2)", true, 0.0, 2.0 / std::log(0.5)},
    };
    for (const Case& c : cases) {
        SCalibration cal;
        // The pair at 0 V is the one the two channel kinds treat differently; the curve keeps the
        // other two in both cases.
        BuildCalibration({{0.0, 10.0}, {4.0, 0.0}, {2.0, 5.0}}, c.xray, false, cal);
        EXPECT_EQ(cal.curve.GetCount(), 2) << c.name;
        EXPECT_NEAR(cal.curve.Lookup(2.5), 4.0, 1e-9) << c.name;
        ASSERT_EQ(cal.coefficients.size(), 2u) << c.name;
        EXPECT_NEAR(cal.coefficients[0], c.intercept, 1e-12) << c.name;
        EXPECT_NEAR(cal.coefficients[1], c.slope, 1e-12) << c.name;
    }
}

TEST(CalibrationBuild, FitModeTakesTheHighestDegreeTheDistinctVoltagesCarry)
{
    // Voltages 10, 10/e and 10/e^2 V lie at ln(V/10) = 0, -1 and -2. Through
    // (0, 0), (-1, 2), (-2, 5): a = 0, -b + c = 2, -2b + 4c = 5, so b = -1.5, c = 0.5.
    const double e1 = 10.0 * std::exp(-1.0), e2 = 10.0 * std::exp(-2.0);
    // The degree follows the distinct voltages, not the number of pairs: four pairs at three
    // voltages give degree 2, and four equal pairs give degree 0, the constant 1 mm.
    struct Case { const char* name; std::vector<SCalibPair> pairs; std::vector<double> c; };
    const Case cases[] = {
        {"plates 0, 2, 5 mm: a parabola", {{0, 10}, {2, e1}, {5, e2}}, {0.0, -1.5, 0.5}},
        {"the 5 mm plate twice: still three voltages", {{0, 10}, {5, e2}, {2, e1}, {5, e2}}, {0.0, -1.5, 0.5}},
        {"plates 0 and 2 mm: a line", {{0, 10}, {2, e1}}, {0.0, -2.0}},
        {"one plate four times: its thickness", {{1, 5}, {1, 5}, {1, 5}, {1, 5}}, {1.0}},
    };
    for (const Case& c : cases) {
        SCalibration cal;
        BuildCalibration(c.pairs, true, true, cal);
        ASSERT_EQ(cal.coefficients.size(), c.c.size()) << c.name;
        EXPECT_EQ(cal.fitDegree, static_cast<int>(c.c.size()) - 1) << c.name;
        for (size_t k = 0; k < c.c.size(); ++k)
            EXPECT_NEAR(cal.coefficients[k], c.c[k], 1e-9) << c.name << " c" << k;
    }
}
