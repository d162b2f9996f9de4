// Figures of the toolkit foundation: gradients and shadows over a 1024 x 768 area,
// doubling an image strip, and reading tagged text: a 1 MB document of records, a
// document of 20,000 small elements, and five mixes read at 1 MB and 10 MB (the time of
// 10 MB over the time of 1 MB is 10 for a reader that stays linear).
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGraphicsResources.h"
#include "QVTPTagManager.h"
#include "QVTPToolBarImages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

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

// One mix of tagged text: makes a document of about the given size and reads it the way
// the mix does; answers the number of elements read.
struct TagMix
{
    const char* name;
    std::function<CString(int nBytes)> make;
    std::function<int(const CString& doc)> read;
};

CString Repeat(const CString& strUnit, int nBytes)
{
    CString doc;
    const int nUnits = std::max(1, nBytes / (int)(strUnit.GetLength() * sizeof(TCHAR)));
    LPTSTR p = doc.GetBuffer(nUnits * strUnit.GetLength());
    for (int i = 0; i < nUnits; i++)
        memcpy(p + i * strUnit.GetLength(), strUnit.GetString(), strUnit.GetLength() * sizeof(TCHAR));
    doc.ReleaseBuffer(nUnits * strUnit.GetLength());
    return doc;
}

std::vector<TagMix> TagMixes()
{
    std::vector<TagMix> mixes;
    // Flat records of 10 distinct tags, read in turn.
    mixes.push_back({"flat records of 10 tags",
                     [](int n) {
                         CString unit;
                         for (int t = 0; t < 10; t++)
                         {
                             CString e;
                             e.Format(_T("<FIELD%d>%d</FIELD%d>"), t, t * 7, t);
                             unit += e;
                         }
                         return Repeat(unit, n);
                     },
                     [](const CString& doc) {
                         CQVTPTagManager tm(doc);
                         int nRead = 0, v = 0;
                         for (BOOL bMore = TRUE; bMore;)
                             for (int t = 0; t < 10 && bMore; t++)
                             {
                                 CString tag;
                                 tag.Format(_T("FIELD%d"), t);
                                 bMore = tm.GetIntElement(tag, v);
                                 nRead += bMore;
                             }
                         return nRead;
                     }});
    // Records with 12 tags of which only the first is read: the others stay behind.
    mixes.push_back({"one of 12 tags read, 11 left",
                     [](int n) {
                         CString unit;
                         for (int t = 0; t < 12; t++)
                         {
                             CString e;
                             e.Format(_T("<K%d>%d</K%d>"), t, t, t);
                             unit += e;
                         }
                         return Repeat(unit, n);
                     },
                     [](const CString& doc) {
                         CQVTPTagManager tm(doc);
                         int nRead = 0, v = 0;
                         while (tm.GetIntElement(_T("K0"), v))
                             nRead++;
                         return nRead;
                     }});
    // Tag names longer than 31 characters.
    mixes.push_back({"tag names of 40 characters",
                     [](int n) {
                         return Repeat(_T("<MEASURING_STATION_GAUGE_CALIBRATION_A01>1</MEASURING_STATION_GAUGE_CALIBRATION_A01>")
                                       _T("<MEASURING_STATION_GAUGE_CALIBRATION_B02>2</MEASURING_STATION_GAUGE_CALIBRATION_B02>"),
                                       n);
                     },
                     [](const CString& doc) {
                         CQVTPTagManager tm(doc);
                         int nRead = 0, v = 0;
                         for (BOOL bMore = TRUE; bMore;)
                         {
                             bMore = tm.GetIntElement(_T("MEASURING_STATION_GAUGE_CALIBRATION_A01"), v) &&
                                     tm.GetIntElement(_T("MEASURING_STATION_GAUGE_CALIBRATION_B02"), v);
                             nRead += bMore ? 2 : 0;
                         }
                         return nRead;
                     }});
    // Two lists one after the other, read alternately.
    mixes.push_back({"two lists read alternately",
                     [](int n) { return Repeat(_T("<A>12345</A>"), n / 2) + Repeat(_T("<B>67890</B>"), n / 2); },
                     [](const CString& doc) {
                         CQVTPTagManager tm(doc);
                         int nRead = 0, v = 0;
                         for (BOOL bMore = TRUE; bMore;)
                         {
                             bMore = tm.GetIntElement(_T("A"), v) && tm.GetIntElement(_T("B"), v);
                             nRead += bMore ? 2 : 0;
                         }
                         return nRead;
                     }});
    // One large text element full of entities.
    mixes.push_back({"one entity-coded text element",
                     [](int n) { return _T("<TEXT>") + Repeat(_T("Gauge &lt;1&gt; &amp; &quot;2&quot; "), n) + _T("</TEXT>"); },
                     [](const CString& doc) {
                         CQVTPTagManager tm(doc);
                         CString text;
                         return tm.GetTextElement(_T("TEXT"), text) ? 1 : 0;
                     }});
    return mixes;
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

    // The mixes at 1 MB and 10 MB: at least 50 MB/s each, and 10 MB within 12 times 1 MB.
    for (const TagMix& mix : TagMixes())
    {
        double msAt[2] = {0, 0}, mbAt[2] = {0, 0};
        int nReadAt[2] = {0, 0};
        const int sizes[2] = {1024 * 1024, 10 * 1024 * 1024};
        for (int i = 0; i < 2; i++)
        {
            const CString doc = mix.make(sizes[i]);
            mbAt[i] = doc.GetLength() * sizeof(TCHAR) / (1024.0 * 1024.0);
            msAt[i] = MillisecondsPerRun(i == 0 ? 3 : 1, [&] { nReadAt[i] = mix.read(doc); });
        }
        // A mix of one element reads one at both sizes; the others read more at 10 MB.
        printf("tagged text mix \"%s\": 1 MB %.1f MB/s, 10 MB %.1f MB/s, 10 MB / 1 MB time %.1f%s\n", mix.name,
               mbAt[0] / (msAt[0] / 1000.0), mbAt[1] / (msAt[1] / 1000.0), msAt[1] / msAt[0],
               nReadAt[0] > 0 && nReadAt[1] >= nReadAt[0] ? "" : " MISMATCH");
    }
    // What every read pays before it looks at a marker: the reader's own copy of 10 MB of
    // text, written into fresh memory.
    {
        const CString doc = Repeat(_T("<A>12345</A>"), 10 * 1024 * 1024);
        const double ms = MillisecondsPerRun(1, [&] { CQVTPTagManager tm(doc); });
        printf("tagged text, taking 10 MB into a reader alone: %.1f MB/s\n",
               doc.GetLength() * sizeof(TCHAR) / (1024.0 * 1024.0) / (ms / 1000.0));
    }

    SelectObject(hdc, old);
    DeleteObject(hbm);
    return 0;
}
