// Timing shared by the benchmarks: the mean of several runs after one untimed run, which
// makes what a first use creates (native objects, caches, glyph strips).
#ifndef VORNA_BENCH_BENCH_TIMING_H
#define VORNA_BENCH_BENCH_TIMING_H

#include <chrono>

using Clock = std::chrono::steady_clock;

template <class Fn>
double MillisecondsPerRun(int runs, Fn fn)
{
    fn();
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
        fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

// The fastest of several runs after one untimed run: on a shared machine the other work
// only ever adds time, so the fastest run is the closest to what the code itself costs.
template <class Fn>
double FastestMillisecondsOfRuns(int runs, Fn fn)
{
    fn();
    double dFastest = 0;
    for (int i = 0; i < runs; i++)
    {
        const auto start = Clock::now();
        fn();
        const double d = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i == 0 || d < dFastest)
            dFastest = d;
    }
    return dFastest;
}

#endif  // VORNA_BENCH_BENCH_TIMING_H
