// The three filters every decoded probe voltage passes through, in this order:
// first-order IIR low-pass, trimmed mean of the last 125 values without the 30
// smallest and 30 largest, moving average of the last 125 values. None knows about
// time: their effect depends on the probe's frame rate.
#ifndef VORNA_STATION_CORE_FILTERS_FILTERS_H
#define VORNA_STATION_CORE_FILTERS_FILTERS_H

#include <deque>
#include <vector>

// Direct-form II filter of order n (at most 127) over two independent signals.
class CIirFilter
{
public:
    static const int kHistory = 128;

    // a[0..order] feedback (a[0] unused), b[0..order] feed-forward; both copied.
    CIirFilter(int order, const double* a, const double* b);

    // Filters both signals in place, each with its own history.
    void Filter(double& first, double& second);

private:
    double Step(double x, double* w) const;

    double m_w1[kHistory];
    double m_w2[kHistory];
    int m_nOrder;
    std::vector<double> m_a;
    std::vector<double> m_b;
};

class CTrimmedMean
{
public:
    // Starts with one 0.0 in the window, so the first window - 1 inputs pass through.
    CTrimmedMean(int window, int trim);
    double Filter(double x);

private:
    std::deque<double> m_values;
    std::vector<double> m_sorted;
    int m_nWindow;
    int m_nTrim;
};

class CMovingAverage
{
public:
    // The first window inputs pass through unchanged.
    explicit CMovingAverage(int window);
    double Filter(double x);

private:
    std::deque<double> m_values;
    int m_nWindow;
};

// The filters of one channel, built with the station's constants.
class CFilterChain
{
public:
    static const int kWindow = 125;
    static const int kTrim = 30;

    CFilterChain();
    ~CFilterChain();

    CFilterChain(const CFilterChain&) = delete;
    CFilterChain& operator=(const CFilterChain&) = delete;

    // IIR, then trimmed mean, then moving average; returns the last result.
    double Apply(double voltage);

    CIirFilter* m_pIir;
    CTrimmedMean* m_pTrimmed;
    CMovingAverage* m_pAverage;
};

#endif  // VORNA_STATION_CORE_FILTERS_FILTERS_H
