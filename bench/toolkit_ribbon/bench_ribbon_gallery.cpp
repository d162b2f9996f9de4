// Figures of the gallery: building its icons, laying out the in-ribbon grid and scrolling
// it row by row to the end, for 1000 items against 100. Each row step places every icon
// again, so scrolling all the way grows faster than the items (rows x items); building and
// the first layout are linear.
#include "QVTPGlobalData.h"
#include "bench_ribbon.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPVisualManager.h"

#include <cstdio>

namespace
{
// Six columns, one row in view, scrolled down to the last row.
void GalleryPass(CDC& dc, int nItems)
{
    CountedBenchGallery gallery(100, nItems);
    gallery.GetLargeModeSize(&dc); // builds the icons
    gallery.m_rect = CRect(0, 0, 240 + CQVTPMenuGlyphs::Size().cx + 6, 48);
    gallery.OnAfterChangeRect(&dc);
    CQVTPRibbonPaletteIcon* pDown = gallery.FindIcon(CQVTPRibbonPaletteIcon::IndexScrollDown);
    while (!pDown->IsDisabled())
        gallery.OnClickIcon(pDown);
}
} // namespace

void BenchGallery()
{
    CQVTPMenuGlyphs::Initialize();
    const double t100 = MicrosecondsPerPass(100, 20000, GalleryPass);
    const double t1000 = MicrosecondsPerPass(1000, 20000, GalleryPass);
    printf("Gallery icons, layout and scrolling to the last row: 100 items %.1f us, 1000 items %.1f us, ratio %.2f\n",
           t100, t1000, t1000 / t100);
}
