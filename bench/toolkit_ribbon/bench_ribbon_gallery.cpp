// Figures of the gallery: building its icons, laying out the in-ribbon grid and scrolling
// it row by row to the end, for 1000 items against 100. Each row step places every icon
// again, so scrolling all the way grows faster than the items (rows x items); building and
// the first layout are linear. The drop-down's own layout comes with the panel menu.
#include "QVTPGlobalData.h"
#include "bench_ribbon.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

// A gallery of counted 32 x 32 items: six columns, one row in view.
class BenchGallery : public CQVTPRibbonPaletteButton
{
public:
    explicit BenchGallery(int nItems) : CQVTPRibbonPaletteButton(100, _T("Bench"))
    {
        m_bIsOwnerDraw = TRUE;
        m_imagesPalette.SetImageSize(CSize(32, 32));
        AddGroup(_T("All"), nItems);
    }
};

double MicrosecondsPerPass(int nItems)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    const int runs = 20000 / nItems;
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
    {
        BenchGallery gallery(nItems);
        gallery.GetLargeModeSize(&dc); // builds the icons
        gallery.m_rect = CRect(0, 0, 240 + CQVTPMenuGlyphs::Size().cx + 6, 48);
        gallery.OnAfterChangeRect(&dc);
        CQVTPRibbonPaletteIcon* pDown = gallery.FindIcon(CQVTPRibbonPaletteIcon::IndexScrollDown);
        while (!pDown->IsDisabled())
            gallery.OnClickIcon(pDown);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}
} // namespace

void BenchGallery()
{
    CQVTPMenuGlyphs::Initialize();
    const double t100 = MicrosecondsPerPass(100);
    const double t1000 = MicrosecondsPerPass(1000);
    printf("Gallery icons, layout and scrolling to the last row: 100 items %.1f us, 1000 items %.1f us, ratio %.2f\n",
           t100, t1000, t1000 / t100);
}
