/*
 * Smooths a voltage sample by sample through three stateful filters that CFilterChain owns and
 * runs in a fixed order. Each call changes the stored histories, so samples must arrive in order,
 * and one chain must serve one signal.
 */
#include "filters/Filters.h"

#include <algorithm>

namespace {

// The gain for a constant input is 1: (0.3816 + 0.3816) / (1 - 0.2368) = 1, so a steady voltage
// keeps its level.
const double kIirA[2] = {1.0, -0.236758585155026};
const double kIirB[2] = {0.381620707422487, 0.381620707422487};

} // namespace

CIirFilter::CIirFilter(int order, const double* a, const double* b)
    : m_w1(), m_w2(), m_nOrder(std::max(0, std::min(order, kHistory - 1))),
      m_a(a, a + m_nOrder + 1), m_b(b, b + m_nOrder + 1)
{
}

double CIirFilter::Step(double x, double* w) const
{
    double w0 = x;
    for (int k = 1; k <= m_nOrder; ++k)
        w0 -= m_a[k] * w[k];
    w[0] = w0;
    double y = 0.0;
    for (int k = 0; k <= m_nOrder; ++k)
        y += m_b[k] * w[k];
    // Shifts from the oldest end down, so no value is overwritten before it has been copied; w[0]
    // is rebuilt on every call.
    for (int k = m_nOrder; k >= 1; --k)
        w[k] = w[k - 1];
    return y;
}

void CIirFilter::Filter(double& first, double& second)
{
    // The second signal runs on the first history and the first on the second.
    second = Step(second, m_w1);
    first = Step(first, m_w2);
}

CTrimmedMean::CTrimmedMean(int window, int trim)
    : m_values(1, 0.0), m_nWindow(window), m_nTrim(trim)
{
    m_sorted.reserve(static_cast<size_t>(window));
}

double CTrimmedMean::Filter(double x)
{
    if (static_cast<int>(m_values.size()) < m_nWindow) {
        m_values.push_back(x);
        return x;
    }
    // With a window of 125, the 125th call is the first to get here, and it drops the initial 0.0
    // before averaging.
    m_values.pop_front();
    m_values.push_back(x);
    m_sorted.assign(m_values.begin(), m_values.end());
    std::sort(m_sorted.begin(), m_sorted.end());
    double sum = 0.0;
    // For 125 and 30 this sums sorted places 30 to 94, which are 65 values, matching the divisor.
    for (int i = m_nTrim; i < m_nWindow - m_nTrim; ++i)
        sum += m_sorted[static_cast<size_t>(i)];
    return sum / (m_nWindow - 2 * m_nTrim);
}

CMovingAverage::CMovingAverage(int window) : m_nWindow(window)
{
}

double CMovingAverage::Filter(double x)
{
    m_values.push_back(x);
    if (static_cast<int>(m_values.size()) <= m_nWindow)
        return x;
    m_values.pop_front();
    double sum = 0.0;
    for (double v : m_values)
        sum += v;
    return sum / m_nWindow;
}

CFilterChain::CFilterChain()
    : m_pIir(new CIirFilter(1, kIirA, kIirB)),
      m_pTrimmed(new CTrimmedMean(kWindow, kTrim)),
      m_pAverage(new CMovingAverage(kWindow))
{
}

CFilterChain::~CFilterChain()
{
    delete m_pIir;
    delete m_pTrimmed;
    delete m_pAverage;
}

double CFilterChain::Apply(double voltage)
{
    double first = voltage;
    double second = voltage;
    // The filter needs two signals, so the voltage is passed twice and the second result is
    // dropped.
    m_pIir->Filter(first, second);
    return m_pAverage->Filter(m_pTrimmed->Filter(first));
}
