// One printed page (2,000 lines and 500 text runs) drawn through the preview DC, against
// the same page drawn into a plain memory DC.
#include <afxprint.h>

#include <chrono>
#include <cstdio>

namespace
{
// Draws the same page through two kinds of DC into one shared bitmap and prints the mean time of
// each and their ratio. Each round builds its own CDC or CPreviewDC around the output handle, so
// attaching and releasing are part of the time. The handle must outlive all rounds, so each round
// gives it back before its DC object is destroyed.
void DrawPage(CDC& dc)
{
    dc.SetMapMode(MM_LOMETRIC);
    for (int i = 0; i < 2000; i++)
    {
        // In MM_LOMETRIC a unit is 0.1 mm and y grows upwards, so going down the page takes
        // negative values: i = 1999 starts at (1570, -2440).
        dc.MoveTo(100 + (i % 50) * 30, -100 - (i / 50) * 60);
        dc.LineTo(1900 - (i % 37) * 20, -120 - (i / 40) * 55);
    }
    for (int i = 0; i < 500; i++)
        dc.TextOut(100 + (i % 10) * 180, -100 - (i / 10) * 50, _T("厚度 1.234 mm"));
}

template <class F> double Seconds(int rounds, F f)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}
}

int main()
{
    const int kRounds = 20;
    HDC hScreen = ::GetDC(NULL);
    HDC hPrinter = ::CreateCompatibleDC(hScreen);
    HBITMAP hPage = ::CreateCompatibleBitmap(hScreen, 800, 1100);
    HDC hOut = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hOut, hPage);

    const double plain = Seconds(kRounds, [&] {
        CDC dc;
        dc.Attach(hOut);
        // Saving and restoring keeps the mapping mode set by DrawPage from staying on the shared
        // handle for the next round.
        dc.SaveDC();
        DrawPage(dc);
        dc.RestoreDC(-1);
        // Without Detach the CDC destructor would delete hOut.
        dc.Detach();
    });
    const double preview = Seconds(kRounds, [&] {
        CPreviewDC dc;
        // Device queries go to this DC while the drawing goes to hOut.
        dc.SetAttribDC(hPrinter);
        dc.SetOutputDC(hOut);
        dc.SetScaleRatio(1, 2);
        dc.SetTopLeftOffset(CSize(20, 20));
        DrawPage(dc);
        dc.ReleaseOutputDC();
    });

    std::printf("bench_afx_print: one page of 2,000 lines and 500 text runs\n");
    std::printf("  memory DC    %.2f ms\n", plain * 1000);
    std::printf("  preview DC   %.2f ms\n", preview * 1000);
    std::printf("  ratio        %.2f (preview / memory)\n", preview / plain);

    ::SelectObject(hOut, hOld);
    ::DeleteDC(hOut);
    ::DeleteObject(hPage);
    ::DeleteDC(hPrinter);
    ::ReleaseDC(NULL, hScreen);
    return 0;
}
