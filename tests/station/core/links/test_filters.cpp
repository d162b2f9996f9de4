/*
 * Checks the filters that smooth a signal: a first-order recursive filter, a trimmed mean, a
 * moving average and the chain that applies filters in sequence. They keep history between calls,
 * so the expected numbers depend on the order and count of inputs since construction.
 */
#include "filters/Filters.h"

#include <gtest/gtest.h>

namespace {

const double kA[2] = {1.0, -0.236758585155026};
const double kB[2] = {0.381620707422487, 0.381620707422487};

} // namespace

TEST(IirFilter, StepResponseOfTheLiveCoefficients)
{
    CIirFilter iir(1, kA, kB);
    // Each output is 0.3816 times the sum of this input and the last, plus 0.2368 times the last
    // output. The second is 0.7632 + 0.0904 = 0.8536.
    const double expected[] = {0.381620707422487, 0.853593393600182, 0.965336979011430,
                               0.991793232193547};
    for (double e : expected) {
        double first = 1.0, second = 1.0;
        iir.Filter(first, second);
        EXPECT_NEAR(first, e, 1e-14);
        EXPECT_EQ(first, second);
    }
}

TEST(IirFilter, TwoSignalsKeepTheirOwnHistory)
{
    CIirFilter both(1, kA, kB);
    CIirFilter alone(1, kA, kB);
    const double inputs[][2] = {{2.0, 0.0}, {2.0, 5.0}, {1.0, 5.0}};
    for (const auto& in : inputs) {
        double first = in[0], second = in[1];
        both.Filter(first, second);
        double ref = in[0], ignored = in[0];
        // Only the first signal is compared; it must not change with what runs beside it.
        alone.Filter(ref, ignored);
        EXPECT_DOUBLE_EQ(first, ref);
    }
}

TEST(TrimmedMean, PassesThroughUntilTheWindowIsFullThenTrims)
{
    CTrimmedMean trimmed(125, 30);
    for (int i = 1; i <= 124; ++i)
        EXPECT_EQ(trimmed.Filter(i), i);
    // The 125th input pushes out the initial 0.0: mean of 31..95.
    EXPECT_DOUBLE_EQ(trimmed.Filter(125), 63.0);
}

TEST(TrimmedMean, RemovesASingleSpike)
{
    CTrimmedMean trimmed(125, 30);
    for (int i = 0; i < 124; ++i)
        trimmed.Filter(2.0);
    // The 7.0 sorts into the 30 largest values, which are dropped.
    EXPECT_DOUBLE_EQ(trimmed.Filter(7.0), 2.0);
}

TEST(MovingAverage, PassesThroughTheFirstWindowThenAverages)
{
    CMovingAverage average(125);
    for (int i = 1; i <= 125; ++i)
        EXPECT_EQ(average.Filter(i), i);
    EXPECT_DOUBLE_EQ(average.Filter(126), 64.0); // mean of 2..126
    EXPECT_DOUBLE_EQ(average.Filter(127), 65.0);
}

TEST(FilterChain, ConstantInputClimbsThroughTheIirAndSettles)
{
    CFilterChain chain;
    const double firstOutputs[] = {0.763241, 1.707187, 1.930674};
    for (double e : firstOutputs)
        EXPECT_NEAR(chain.Apply(2.0), e, 1e-6);
    double last = 0;
    // Enough inputs to push the start-up values out of the windows.
    for (int i = 0; i < 400; ++i)
        last = chain.Apply(2.0);
    EXPECT_NEAR(last, 2.0, 1e-9);
}
