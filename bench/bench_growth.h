// Growth figures shared by the benchmarks: one measure taken at 4, 8, ... 128 items in the
// same run, each size printed with its ratio to the size before. Linear growth shows as
// ratios near 2 per doubling.
#ifndef VORNA_BENCH_BENCH_GROWTH_H
#define VORNA_BENCH_BENCH_GROWTH_H

#include <cmath>
#include <cstdio>

// The sizes every growth line covers.
const int kGrowthSizes[] = {4, 8, 16, 32, 64, 128};
const int kGrowthSizeCount = sizeof(kGrowthSizes) / sizeof(kGrowthSizes[0]);

// Every size is measured in this many rounds over all sizes and its best time is kept: under
// Wine a window call now and then waits for the X server or another process, and a single
// round moved single doublings by x1.5 either way from run to run.
const int kGrowthRounds = 3;

// Prints each size's best time with its ratio to the size before, the largest step and the
// exponent of the least-squares fit of time = c * n^k over all sizes (k = 1: linear).
// fnMeasure(n) answers milliseconds for n items, or a negative value when it could not run.
template <class Fn>
void PrintGrowth(const char* lpszWhat, const char* lpszUnit, Fn fnMeasure)
{
    fnMeasure(kGrowthSizes[0]); // warm: what a first use creates
    double best[kGrowthSizeCount];
    for (double& ms : best)
        ms = -1;
    for (int round = 0; round < kGrowthRounds; ++round)
    {
        for (int i = 0; i < kGrowthSizeCount; ++i)
        {
            const double ms = fnMeasure(kGrowthSizes[i]);
            if (ms >= 0 && (best[i] < 0 || ms < best[i]))
                best[i] = ms;
        }
    }

    std::printf("%s (best of %d rounds):\n", lpszWhat, kGrowthRounds);
    double msPrev = 0;
    double worst = 0;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    int fitted = 0;
    for (int i = 0; i < kGrowthSizeCount; ++i)
    {
        const int n = kGrowthSizes[i];
        const double ms = best[i];
        if (ms < 0)
        {
            std::printf("  %4d %s: could not run\n", n, lpszUnit);
            msPrev = 0;
            continue;
        }
        if (ms > 0)
        {
            const double x = std::log(static_cast<double>(n)), y = std::log(ms);
            sumX += x, sumY += y, sumXX += x * x, sumXY += x * y;
            ++fitted;
        }
        if (msPrev > 0)
        {
            const double ratio = ms / msPrev;
            worst = ratio > worst ? ratio : worst;
            std::printf("  %4d %s: %9.3f ms  x%.2f\n", n, lpszUnit, ms, ratio);
        }
        else
            std::printf("  %4d %s: %9.3f ms\n", n, lpszUnit, ms);
        msPrev = ms;
    }
    std::printf("  largest step per doubling: x%.2f (linear: x2; %.2f of linear)\n", worst, worst / 2);
    const double spread = fitted * sumXX - sumX * sumX;
    if (fitted >= 2 && spread > 0)
        std::printf("  fitted growth: n^%.2f\n", (fitted * sumXY - sumX * sumY) / spread);
}

#endif  // VORNA_BENCH_BENCH_GROWTH_H
