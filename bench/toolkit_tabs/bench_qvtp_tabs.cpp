// Figures of the tab strip layout: AdjustTabs over 4 to 128 tabs, each size against the one
// before, in the shrinking look (0) and a scrolling look (3). Linear: about 2 per doubling.
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "bench_growth.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

double MillisecondsPerLayout(int nStyle, int nTabs)
{
    CWnd parent;
    parent.CreateEx(0, EnsureWindowClass(_T("QVTPTabBench")), _T(""), WS_POPUP, 0, 0, 800, 100, NULL, NULL);
    CQVTPTabWnd tabs;
    tabs.Create(nStyle, CRect(0, 0, 800, 100), &parent, 1);
    for (int i = 0; i < nTabs; i++)
    {
        CString s;
        s.Format(_T("Channel %d"), i);
        tabs.AddTab(NULL, s);
    }
    const int runs = 20480 / nTabs;
    tabs.AdjustTabs();
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
        tabs.AdjustTabs();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
    tabs.DestroyWindow();
    parent.DestroyWindow();
    return ms;
}
} // namespace

int main()
{
    PrintGrowth("AdjustTabs, look 0", "tabs", [](int n) { return MillisecondsPerLayout(0, n); });
    PrintGrowth("AdjustTabs, look 3", "tabs", [](int n) { return MillisecondsPerLayout(3, n); });
    return 0;
}
