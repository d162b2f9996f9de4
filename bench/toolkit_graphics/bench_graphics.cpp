// Figures of the graphics layer, as ratios measured in one run: a shape-gallery frame
// (lines, ellipses, gradients, text, flat and 3-D pie sectors) drawn through the drawing interface
// against one plain GDI FillRect frame of the same size, per back end, and the layout of
// one text label (GetTextSize) against a plain DrawText with DT_CALCRECT, and the manager's
// bookkeeping of its resource list at n and at 10 n listed resources.
#include "bench_timing.h"
#include "QVTPDrawManager.h"
#include "QVTPGraphicsManagerGDI.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Gallery
{
    CQVTPBrush line{CQVTPColor(0.1, 0.2, 0.4, 1)};
    CQVTPBrush fill{CQVTPColor(0.8, 0.3, 0.2, 1)};
    CQVTPBrush gradient{CQVTPColor(0.1, 0.3, 0.7, 1), CQVTPColor(0.9, 0.8, 0.3, 1), 1};
    CQVTPBrush slices[3] = {CQVTPBrush(CQVTPColor(0.9, 0.4, 0.3, 1)), CQVTPBrush(CQVTPColor(0.3, 0.7, 0.3, 1)),
                            CQVTPBrush(CQVTPColor(0.3, 0.5, 0.9, 1))};
    CQVTPTextFormat text{_T("Arial"), 13.0f};

    void Draw(CQVTPGraphicsManager& m, int w, int h)
    {
        m.FillRectangle(CQVTPRect(0, 0, w, h), CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
        for (int i = 0; i < 20; i++)
            m.DrawLine(CQVTPPoint(10, 10 + i * 5), CQVTPPoint(190, 40 + i * 7), line, i % 3 == 0 ? 2.0 : 1.0);
        for (int i = 0; i < 10; i++)
            m.FillEllipse(CQVTPEllipse(CQVTPPoint(230 + i * 15, 60), 12, 20), fill);
        for (int i = 0; i < 6; i++)
            m.FillRectangle(CQVTPRect(10 + i * 60, 180, 60 + i * 60, 230), gradient);
        for (int i = 0; i < 8; i++)
            m.DrawText(_T("Strip thickness"), CQVTPRect(10 + (i % 4) * 95, 250 + (i / 4) * 20, 100 + (i % 4) * 95, 270 + (i / 4) * 20),
                       text, line);
        const double bounds[] = {0, 100, 230, 360};
        for (int k = 0; k < 3; k++)
            m.DrawPieSector(CQVTPEllipse(CQVTPPoint(300, 330), 60, 40), bounds[k], bounds[k + 1], slices[k], line);
        for (int k = 0; k < 3; k++)
            m.Draw3DPieSector(CQVTPEllipse(CQVTPPoint(100, 340), 60, 25), 15, bounds[k], bounds[k + 1], slices[k],
                              slices[k], line);
    }
};

// A resource that only takes its place in a manager's list.
class ListedResource : public CQVTPGraphicsResource
{
public:
    void Destroy(BOOL) override {}
};

// What a paint does with each resource it uses, per resource, with `count` listed: asks
// whether it is listed, takes it off the list and lists it again.
double MicrosecondsPerListing(CQVTPGraphicsManager& m, int count)
{
    std::vector<ListedResource> resources(count);
    for (ListedResource& r : resources)
        m.AddResource(&r);
    const int nTouched = 2000;
    const double ms = MillisecondsPerRun(5, [&] {
        for (int i = 0; i < nTouched; i++)
        {
            // Spread over the whole list: a search of the list costs most far from its head.
            ListedResource& r = resources[(size_t)i * (count - 1) / (nTouched - 1)];
            if (m.IsResourceListed(&r))
                m.DetachResource(&r);
            m.AddResource(&r);
        }
    });
    for (ListedResource& r : resources)
        m.DetachResource(&r);
    return ms * 1000.0 / nTouched;
}
} // namespace

int main()
{
    const int W = 400, H = 400;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), &pBits);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);

    HBRUSH hWhite = CreateSolidBrush(RGB(255, 255, 255));
    const RECT all = {0, 0, W, H};
    const double plain = MillisecondsPerRun(500, [&] {
        FillRect(dc.GetSafeHdc(), &all, hWhite);
        GdiFlush();
    });
    printf("plain GDI FillRect frame %dx%d:        %8.4f ms\n", W, H, plain);

    double gdiFrame = 0.0, plainLayout = 0.0;
    {
        CQVTPGraphicsManagerGDI gdi(&dc, FALSE);
        Gallery gallery;
        gdiFrame = MillisecondsPerRun(50, [&] {
            gallery.Draw(gdi, W, H);
            GdiFlush();
        });
        printf("gallery frame on GDI:                  %8.4f ms  (%.1f x the plain frame)\n", gdiFrame, gdiFrame / plain);

        CQVTPTextFormat format(_T("Arial"), 13.0f);
        const double layout = MillisecondsPerRun(2000, [&] { gdi.GetTextSize(_T("Strip thickness 2.45 mm"), format); });
        HFONT hFont = (HFONT)gdi.CreateTextFormat(format);
        HGDIOBJ oldFont = SelectObject(dc.GetSafeHdc(), hFont);
        plainLayout = MillisecondsPerRun(2000, [&] {
            RECT r = {0, 0, 0, 0};
            DrawText(dc.GetSafeHdc(), _T("Strip thickness 2.45 mm"), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        });
        SelectObject(dc.GetSafeHdc(), oldFont);
        printf("text layout per label (GDI):           %8.4f ms  (%.2f x DrawText DT_CALCRECT)\n", layout,
               layout / plainLayout);
    }

    {
        // A description of thousands of gauges lists hundreds of thousands of geometries.
        CQVTPGraphicsManagerGDI gdi(&dc, FALSE);
        const int n = 20000;
        const double small = MicrosecondsPerListing(gdi, n), large = MicrosecondsPerListing(gdi, 10 * n);
        printf("resource listing at %d resources:    %8.4f us per resource\n", n, small);
        printf("resource listing at %d resources:   %8.4f us per resource  (x%.2f for 10 x the resources; "
               "a search of the list: x10)\n",
               10 * n, large, large / small);
    }

    std::unique_ptr<CQVTPGraphicsManager> d2d(CQVTPGraphicsManager::Create(CQVTPGraphicsManager::KIND_D2D, FALSE, NULL));
    if (d2d)
    {
        d2d->AttachDCWithRect(&dc, CRect(0, 0, W, H));
        Gallery gallery;
        const double d2dFrame = MillisecondsPerRun(20, [&] {
            d2d->BeginDraw();
            gallery.Draw(*d2d, W, H);
            d2d->EndDraw();
        });
        printf("gallery frame on Direct2D:             %8.4f ms  (%.1f x the plain frame, %.2f x GDI)\n", d2dFrame,
               d2dFrame / plain, d2dFrame / gdiFrame);

        CQVTPTextFormat format(_T("Arial"), 13.0f);
        const double layout = MillisecondsPerRun(200, [&] { d2d->GetTextSize(_T("Strip thickness 2.45 mm"), format); });
        printf("text layout per label (Direct2D):      %8.4f ms  (%.2f x DrawText DT_CALCRECT)\n", layout,
               layout / plainLayout);
        format.Destroy(TRUE);
    }
    else
        printf("gallery frame on Direct2D:             not measured (no Direct2D back end here)\n");

    DeleteObject(hWhite);
    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
