// Figures of the toolbar window: the wrapped layout of 200 buttons against 20 (the narrowest
// width for a length, then the rectangles), of 1600 against 200 (linear wanted: at most 10
// times for 8 times the buttons), and the paint of a 50-button bar against an empty one,
// each as a ratio; the larger layouts also split into wrapping and arranging.
#include <afx.h>
#include <afxwin.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"

namespace
{
using Clock = std::chrono::steady_clock;

void Fill(CQVTPToolBar& bar, int nButtons)
{
    std::vector<UINT> ids;
    for (int i = 0; i < nButtons; i++)
        ids.push_back(i % 8 == 7 ? 0 : 1000 + i);
    bar.SetButtons(ids.data(), (int)ids.size(), TRUE);
}

// The two phases of a layout round, in milliseconds.
struct Phases
{
    double msWrap = 0;
    double msArrange = 0;
};

double Layout(CWnd& parent, int nButtons, int nRounds, int* pRows = NULL, Phases* pPhases = NULL)
{
    CQVTPToolBar bar;
    bar.CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1);
    Fill(bar, nButtons);
    bar.SetWindowPos(NULL, 0, 0, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Phases phases;
    const auto start = Clock::now();
    for (int i = 0; i < nRounds; i++)
    {
        const auto wrapStart = Clock::now();
        bar.WrapToLength(300, FALSE);
        const auto arrangeStart = Clock::now();
        bar.ArrangeButtons();
        phases.msWrap += std::chrono::duration<double, std::milli>(arrangeStart - wrapStart).count();
        phases.msArrange += std::chrono::duration<double, std::milli>(Clock::now() - arrangeStart).count();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (pPhases != NULL)
        *pPhases = phases;
    if (pRows != NULL)
        *pRows = bar.WrapButtons(300);
    bar.DestroyWindow();
    return ms;
}

double Paint(CWnd& parent, int nButtons, int nRounds)
{
    CQVTPToolBar bar;
    bar.CreateToolBar(&parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 2);
    Fill(bar, nButtons);
    bar.SetWindowPos(NULL, 0, 0, 1400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    CDC dc;
    dc.Attach(::CreateCompatibleDC(NULL));
    HBITMAP hbm = ::CreateBitmap(1400, 30, 1, 32, NULL);
    HGDIOBJ hOld = ::SelectObject(dc, hbm);
    const auto start = Clock::now();
    for (int i = 0; i < nRounds; i++)
        bar.DoPaint(&dc);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::SelectObject(dc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(dc.Detach());
    bar.DestroyWindow();
    return ms;
}
} // namespace

int main()
{
    // A shared strip of 200 images of 16 x 15.
    CQVTPToolBarImages& images = CQVTPToolBar::Statics().Images;
    images.SetImageSize(CSize(16, 15));
    HBITMAP hbm = ::CreateBitmap(16 * 200, 15, 1, 32, NULL);
    images.AppendBitmap(hbm, TRUE);
    ::DeleteObject(hbm);

    CWnd parent;
    parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 1500, 500), NULL, 0);
    Layout(parent, 20, 5); // warm
    int nRows20 = 0, nRows200 = 0;
    const double ms20 = Layout(parent, 20, 50, &nRows20);
    const double ms200 = Layout(parent, 200, 50, &nRows200);
    std::printf("wrapped layout to 300 px, 20 buttons (%d rows), 50 rounds: %.1f ms\n", nRows20, ms20);
    std::printf("wrapped layout to 300 px, 200 buttons (%d rows), 50 rounds: %.1f ms\n", nRows200, ms200);
    std::printf("ratio 200 / 20 buttons: %.1f\n", ms20 > 0 ? ms200 / ms20 : 0.0);
    // Figures of a few milliseconds: the best of several bars, so a busy machine's pauses do
    // not make the ratio.
    int nRows1600 = 0;
    Phases phases200, phases1600;
    const int kTries = 5;
    double ms200b = 0, ms1600 = 0;
    for (int i = 0; i < kTries; i++)
    {
        Phases phases;
        const double ms = Layout(parent, 200, 20, &nRows200, &phases);
        if (i == 0 || ms < ms200b)
        {
            ms200b = ms;
            phases200 = phases;
        }
    }
    for (int i = 0; i < kTries; i++)
    {
        Phases phases;
        const double ms = Layout(parent, 1600, 20, &nRows1600, &phases);
        if (i == 0 || ms < ms1600)
        {
            ms1600 = ms;
            phases1600 = phases;
        }
    }
    std::printf("wrapped layout to 300 px, 200 buttons (%d rows), 20 rounds, best of %d: %.1f ms (wrap %.1f, arrange %.1f)\n",
                nRows200, kTries, ms200b, phases200.msWrap, phases200.msArrange);
    std::printf("wrapped layout to 300 px, 1600 buttons (%d rows), 20 rounds, best of %d: %.1f ms (wrap %.1f, arrange %.1f)\n",
                nRows1600, kTries, ms1600, phases1600.msWrap, phases1600.msArrange);
    std::printf("ratio 1600 / 200 buttons: %.1f (goal: at most 10)\n", ms200b > 0 ? ms1600 / ms200b : 0.0);

    Paint(parent, 0, 5); // warm
    const double ms0 = Paint(parent, 0, 200);
    const double ms50 = Paint(parent, 50, 200);
    std::printf("paint of an empty bar, 200 rounds: %.1f ms\n", ms0);
    std::printf("paint of a 50-button bar, 200 rounds: %.1f ms\n", ms50);
    std::printf("ratio 50 buttons / empty: %.1f\n", ms0 > 0 ? ms50 / ms0 : 0.0);
    parent.DestroyWindow();
    return 0;
}
