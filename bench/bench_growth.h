// Growth figures shared by the benchmarks: one measure taken at 4, 8, ... 128 items in the
// same run, each size printed with its ratio to the size before. Linear growth shows as
// ratios near 2 per doubling.
#ifndef VORNA_BENCH_BENCH_GROWTH_H
#define VORNA_BENCH_BENCH_GROWTH_H

#include <cstdio>

// The sizes every growth line covers.
const int kGrowthSizes[] = {4, 8, 16, 32, 64, 128};

// Prints "what: 4 unit 0.12 ms, 8 unit 0.25 ms (x2.08), ..." and the largest step ratio.
// fnMeasure(n) answers milliseconds for n items, or a negative value when it could not run.
template <class Fn>
void PrintGrowth(const char* lpszWhat, const char* lpszUnit, Fn fnMeasure)
{
    fnMeasure(kGrowthSizes[0]); // warm: what a first use creates
    std::printf("%s:\n", lpszWhat);
    double msPrev = 0;
    double worst = 0;
    for (int n : kGrowthSizes)
    {
        const double ms = fnMeasure(n);
        if (ms < 0)
        {
            std::printf("  %4d %s: could not run\n", n, lpszUnit);
            msPrev = 0;
            continue;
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
}

#endif  // VORNA_BENCH_BENCH_GROWTH_H
