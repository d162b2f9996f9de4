// Figures of a gallery's drop-down: the copies its panel is made of, the palette laid out in
// six columns and scrolled one row at a time to the end, for 1000 items against 100. Each
// scroll step moves every icon, so scrolling to the end grows with rows x items; making the
// copies and the layout are linear.
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "bench_ribbon.h"

#include <cstdio>

namespace
{
// The drop-down's panel, four rows of six in view, scrolled to the end.
void DropDownPass(CDC& dc, int nItems)
{
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    CountedBenchGallery gallery(101, nItems);
    gallery.GetLargeModeSize(&dc); // large icons: cells of 40 x 40
    CQVTPRibbonPanelMenuBar bar(&gallery); // the drop-down's panel of copies, no window
    CQVTPRibbonPanel& panel = *bar.GetPanel();
    panel.Reposition(&dc, CRect(0, 0, 240, 160));
    const int nRows = (nItems + 5) / 6;
    for (int nRow = 1; nRow <= nRows - 4; nRow++)
        panel.ScrollPalette(nRow * 40, FALSE);
    dc.SelectObject(pOldFont);
}
} // namespace

void BenchGalleryDropDown()
{
    CQVTPMenuGlyphs::Initialize();
    const double t100 = MicrosecondsPerPass(100, 4000, DropDownPass);
    const double t1000 = MicrosecondsPerPass(1000, 4000, DropDownPass);
    printf("Gallery drop-down copies, layout and scrolling to the last row: 100 items %.1f us, 1000 items %.1f us, "
           "ratio %.2f\n",
           t100, t1000, t1000 / t100);
}
