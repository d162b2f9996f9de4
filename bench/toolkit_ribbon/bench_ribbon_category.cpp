// Figures of the ribbon category: sharing the width of a category of 10 panels (ladders of
// five steps) over 50 widths from full to fully collapsed, against a category of one panel
// over the same sweep.
#include "QVTPGlobalData.h"
#include "bench_ribbon.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

// A panel with a fixed ladder that takes the rectangle it is given.
struct LadderPanel : CQVTPRibbonPanel
{
    LadderPanel()
    {
        for (int w : {200, 160, 120, 80, 40})
            m_arWidths.Add(w);
    }
    int GetMinimumWidth(CDC* /*pDC*/) override { return 40; }
};

// One sweep: the category laid out at each of 50 widths between full and collapsed.
void Sweep(CQVTPRibbonCategory& category, CDC* pDC, int nPanels)
{
    const int nFull = nPanels * 210 + 8, nNarrow = nPanels * 40;
    for (int i = 0; i < 50; i++)
    {
        const int nWidth = nFull - (nFull - nNarrow) * i / 49;
        category.SetRect(CRect(0, 0, nWidth, 100));
        category.RecalcLayout(pDC);
    }
}

double MicrosecondsPerSweep(int nPanels, CDC* pDC)
{
    CQVTPRibbonCategory category;
    for (int i = 0; i < nPanels; i++)
        category.AddPanel(new LadderPanel);
    Sweep(category, pDC, nPanels); // warm
    const int runs = 200;
    const auto start = Clock::now();
    for (int r = 0; r < runs; r++)
        Sweep(category, pDC, nPanels);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}
} // namespace

void BenchCategoryDistribution()
{
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    const double one = MicrosecondsPerSweep(1, &dc);
    const double ten = MicrosecondsPerSweep(10, &dc);
    printf("category distribution over 50 widths: 1 panel %.1f us, 10 panels %.1f us, ratio %.1f\n", one, ten,
           ten / one);
    ::DeleteDC(dc.Detach());
}
