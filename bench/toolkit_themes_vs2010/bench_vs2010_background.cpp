// Figures of the VS2010 main-window background: a 1280 x 1024 area painted in 32 strips
// (as panes, tab strips and splitters of one frame would), against one plain FillRect of
// the same area.
#include "bench_timing.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManagerVS2010.h"

#include <chrono>
#include <cstdio>

namespace {

} // namespace

int main()
{
    const int W = 1280, H = 1024, Strips = 32, Runs = 50;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), &pBits);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);
    CQVTPVisualManagerVS2010* pTheme = new CQVTPVisualManagerVS2010;

    CBrush brush;
    brush.CreateSolidBrush(RGB(41, 57, 85));
    const double fill = MillisecondsPerRun(Runs, [&] { dc.FillRect(CRect(0, 0, W, H), &brush); });

    // Every strip spans the whole area, as strips of one frame do, and paints its own rows.
    const double strips = MillisecondsPerRun(Runs, [&] {
        for (int i = 0; i < Strips; i++)
        {
            const int top = i * H / Strips, bottom = (i + 1) * H / Strips;
            const int nSaved = dc.SaveDC();
            dc.IntersectClipRect(0, top, W, bottom);
            pTheme->OnFillMainWindowBackground(&dc, CRect(0, 0, W, H), NULL);
            dc.RestoreDC(nSaved);
        }
    });
    const double whole = MillisecondsPerRun(Runs, [&] { pTheme->OnFillMainWindowBackground(&dc, CRect(0, 0, W, H), NULL); });

    std::printf("VS2010 main-window background, %d x %d\n", W, H);
    std::printf("  one FillRect (solid)            %8.3f ms\n", fill);
    std::printf("  background in one piece         %8.3f ms  (%.1f x FillRect)\n", whole, whole / fill);
    std::printf("  background in %d strips         %8.3f ms  (%.1f x FillRect)\n", Strips, strips, strips / fill);

    delete pTheme;
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
