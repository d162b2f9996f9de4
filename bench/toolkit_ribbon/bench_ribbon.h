// The ribbon's figures, one function per subject; each prints its own line.
#ifndef VORNA_BENCH_TOOLKIT_RIBBON_BENCH_RIBBON_H
#define VORNA_BENCH_TOOLKIT_RIBBON_BENCH_RIBBON_H

void BenchPanels();
void BenchCategoryDistribution();
void BenchGallery();
void BenchGalleryDropDown();

#include "QVTPRibbonElements.h"

#include <algorithm>
#include <chrono>

// A gallery of counted 32 x 32 items in one group.
class CountedBenchGallery : public CQVTPRibbonPaletteButton
{
public:
    CountedBenchGallery(UINT nID, int nItems) : CQVTPRibbonPaletteButton(nID, _T("Bench"))
    {
        m_bIsOwnerDraw = TRUE;
        m_imagesPalette.SetImageSize(CSize(32, 32));
        AddGroup(_T("All"), nItems);
    }
};

// Microseconds per pass of pass(dc, nItems), repeated until about nBudget items were handled.
template <class Pass> double MicrosecondsPerPass(int nItems, int nBudget, Pass pass)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    const int runs = std::max(1, nBudget / nItems);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; i++)
        pass(dc, nItems);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / runs;
}

#endif  // VORNA_BENCH_TOOLKIT_RIBBON_BENCH_RIBBON_H
