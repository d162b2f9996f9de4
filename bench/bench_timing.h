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

#endif  // VORNA_BENCH_BENCH_TIMING_H
