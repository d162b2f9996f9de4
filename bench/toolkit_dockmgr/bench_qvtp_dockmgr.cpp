// Figures of the dock manager: one layout pass over 4 to 128 docked bars, each size against
// the one before (the pass should grow about linearly with the bars: one deferred-position
// batch for all).
#include "QVTPControlBar.h"
#include "QVTPDockManager.h"
#include "QVTPGlobalData.h"
#include "bench_growth.h"

#include <afxframe.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class FixedBar : public CQVTPControlBar
{
public:
    CSize CalcBarSize(CSize, BOOL, BOOL) override { return CSize(6, 6); }
};

double LayoutMs(int nBars, int runs)
{
    CFrameWnd frame;
    frame.CreateEx(0, EnsureWindowClass(_T("QVTPDockBench")), _T(""), WS_POPUP, 0, 0, 1200, 900, NULL, NULL);
    CQVTPDockManager manager;
    manager.SetFrame(&frame);
    std::vector<std::unique_ptr<FixedBar>> bars;
    static const DWORD kAlign[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < nBars; ++i)
    {
        bars.emplace_back(new FixedBar);
        bars.back()->m_dwBarStyle = kAlign[i % 4];
        bars.back()->CreateEx(0, EnsureWindowClass(_T("QVTPDockBench")), _T(""), WS_CHILD | WS_VISIBLE, 0, 0, 5, 5,
                              frame.GetSafeHwnd(), NULL);
        manager.AddControlBar(bars.back().get());
    }
    manager.LayoutDockedBars();
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < runs; ++r)
        manager.LayoutDockedBars();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    frame.DestroyWindow();
    return ms / runs;
}

} // namespace

int main()
{
    PrintGrowth("LayoutDockedBars (200 passes, per pass)", "bars", [](int n) { return LayoutMs(n, 200); });
    return 0;
}
