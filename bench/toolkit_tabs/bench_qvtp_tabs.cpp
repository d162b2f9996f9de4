// Figures of the tab strip layout: AdjustTabs over 200 tabs against 20, in the shrinking
// look (0) and a scrolling look (3). The ratio should stay near 10 (linear in the tabs).
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

double MicrosecondsPerLayout(int nStyle, int nTabs)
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
    const int runs = 20000 / nTabs;
    tabs.AdjustTabs();
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
        tabs.AdjustTabs();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
    tabs.DestroyWindow();
    parent.DestroyWindow();
    return us;
}
} // namespace

int main()
{
    for (int style : {0, 3})
    {
        const double t20 = MicrosecondsPerLayout(style, 20);
        const double t200 = MicrosecondsPerLayout(style, 200);
        printf("AdjustTabs look %d: 20 tabs %.1f us, 200 tabs %.1f us, ratio %.2f\n", style, t20, t200, t200 / t20);
    }
    return 0;
}
