// Figures of the toolkit foundation: gradients and shadows over a 1024 x 768 area,
// doubling an image strip, and reading tagged text: a 1 MB document of records and
// a document of 20,000 small elements.
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsResources.h"
#include "QVTPTagManager.h"
#include "QVTPToolBarImages.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

template <class Fn>
double MillisecondsPerRun(int runs, Fn fn)
{
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
        fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

// The same after one untimed run (the first run pays for growing the heap).
template <class Fn>
double WarmMillisecondsPerRun(int runs, Fn fn)
{
    fn();
    return MillisecondsPerRun(runs, fn);
}

} // namespace

int main()
{
    const int W = 1024, H = 768;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HDC hdc = dc.GetSafeHdc();
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), &pBits);
    HGDIOBJ old = SelectObject(hdc, hbm);
    CQVTPDrawManager dm(dc);

    printf("gradient fill 1024x768 (64 bands):   %8.3f ms\n",
           MillisecondsPerRun(50, [&] { dm.FillLinearGradient(CRect(0, 0, W, H), RGB(0, 0, 64), RGB(200, 220, 255), TRUE); }));
    printf("angle gradient 1024x768 (45 deg):    %8.3f ms\n",
           MillisecondsPerRun(20, [&] { dm.FillAngleGradient(CRect(0, 0, W, H), RGB(0, 0, 64), RGB(200, 220, 255), 45); }));
    printf("drop shadow of a 1000x744 area (d=8): %8.3f ms (shadow renderer)\n",
           MillisecondsPerRun(20, [&] { dm.DrawDropShadow(CRect(8, 8, W - 16, H - 16), 8); }));
    const BOOL renderer = qvtpGlobalData.IsWin98Or2000Plus;
    qvtpGlobalData.IsWin98Or2000Plus = FALSE;
    printf("drop shadow of a 1000x744 area (d=8): %8.3f ms (hand-drawn bands)\n",
           MillisecondsPerRun(20, [&] { dm.DrawDropShadow(CRect(8, 8, W - 16, H - 16), 8); }));
    qvtpGlobalData.IsWin98Or2000Plus = renderer;
    printf("grey of 1024x768:                     %8.3f ms\n",
           MillisecondsPerRun(10, [&] { dm.MakeRectGray(CRect(0, 0, W, H), 100); }));

    // An image strip of 32 images of 32 x 32 pixels, doubled with the Mitchell filter.
    HBITMAP hStrip = CQVTPDrawManager::CreateDib32(CSize(32 * 32, 32), &pBits);
    for (int i = 0; i < 32 * 32 * 32; i++)
        ((DWORD*)pBits)[i] = 0xFF000000 | (i * 2654435761u >> 8);
    const double msResample = MillisecondsPerRun(10, [&] {
        CQVTPToolBarImages strip;
        strip.SetImageSize(CSize(32, 32));
        strip.AppendBitmap(hStrip, TRUE);
        strip.ResampleStrip(2.0);
    });
    printf("2x resample of 32 images 32x32:       %8.3f ms (%.1f Mpixel/s out)\n", msResample,
           32.0 * 64 * 64 / 1e3 / msResample);
    DeleteObject(hStrip);

    // A 1 MB description of typed records, read element by element.
    CString item;
    CQVTPTagManager::AppendElement(item, CQVTPTagManager::PutRectElement(_T("RECT"), CRect(1, 2, 300, 400), CRect()));
    CQVTPTagManager::PutBrushElement(item, _T("FILL"), CQVTPBrush(CQVTPColor(0.2, 0.4, 0.6, 1.0)));
    CQVTPTagManager::AppendElement(item, CQVTPTagManager::PutTextElement(_T("NAME"), _T("Gauge <1> & \"2\""), CString()));
    CString doc;
    int nItems = 0;
    while (doc.GetLength() * (int)sizeof(TCHAR) < 1024 * 1024)
    {
        CQVTPTagManager::PutBlockElement(doc, _T("ITEM"), item);
        nItems++;
    }
    const double mb = doc.GetLength() * sizeof(TCHAR) / (1024.0 * 1024.0);
    int nRead = 0;
    const double msParse = WarmMillisecondsPerRun(5, [&] {
        CQVTPTagManager tm(doc);
        CString content;
        nRead = 0;
        while (tm.TakeElement(_T("ITEM"), content))
        {
            CQVTPTagManager ti(content);
            CRect rect;
            CQVTPBrush brush;
            CString name;
            ti.GetRectElement(_T("RECT"), rect);
            ti.GetBrushElement(_T("FILL"), brush);
            ti.GetTextElement(_T("NAME"), name);
            nRead++;
        }
    });
    printf("tagged text, %.2f MB, %d records:     %8.3f ms (%.2f MB/s)%s\n", mb, nItems, msParse,
           mb / (msParse / 1000.0), nRead == nItems ? "" : " MISMATCH");

    // Many small elements: 20,000 points of about 30 characters each, as a visual
    // container's description holds them.
    CString small;
    const int nSmall = 20000;
    for (int i = 0; i < nSmall; i++)
        CQVTPTagManager::AppendElement(small, CQVTPTagManager::PutElement(_T("PT"),
            CQVTPTagManager::PutIntElement(_T("X"), i, -1) + CQVTPTagManager::PutIntElement(_T("Y"), 3 * i, -1), NULL));
    const double mbSmall = small.GetLength() * sizeof(TCHAR) / (1024.0 * 1024.0);
    long long sum = 0;
    const double msSmall = WarmMillisecondsPerRun(5, [&] {
        CQVTPTagManager tm(small);
        CPoint pt;
        nRead = 0;
        sum = 0;
        while (tm.GetPointElement(_T("PT"), pt))
        {
            sum += pt.x + pt.y;
            nRead++;
        }
    });
    const long long expected = 4LL * nSmall * (nSmall - 1) / 2;
    printf("tagged text, %.2f MB, %d small elements: %8.3f ms (%.2f MB/s)%s\n", mbSmall, nSmall, msSmall,
           mbSmall / (msSmall / 1000.0), nRead == nSmall && sum == expected ? "" : " MISMATCH");

    SelectObject(hdc, old);
    DeleteObject(hbm);
    return 0;
}
