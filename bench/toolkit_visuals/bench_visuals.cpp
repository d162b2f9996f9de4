// Figures of the visual container, as ratios measured in one run: the repaint of a
// container of 200 objects with the image cache on and no dirty object, against the same
// repaint with the cache off, on GDI and on Direct2D.
#include "bench_timing.h"
#include "QVTPDrawManager.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPVisualContainer.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// A small gauge-like object: a filled disc with a ring and a bar, static only.
class CBenchObject : public CQVTPBaseVisualObject
{
public:
    CBenchObject(const CQVTPRect& rect, int i, CQVTPVisualContainer* pContainer)
        : m_brFill(CQVTPColor(0.2 + (i % 5) * 0.15, 0.5, 0.8 - (i % 7) * 0.1, 1)), m_brLine(CQVTPColor(0.1, 0.1, 0.2, 1))
    {
        m_rect = rect;
        pContainer->Add(this);
    }
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect&, DWORD dwFlags) override
    {
        if ((dwFlags & DRAW_STATIC) == 0)
            return;
        const CQVTPEllipse disc(m_rect);
        pGM->FillEllipse(disc, m_brFill);
        pGM->DrawEllipse(disc, m_brLine, 1.5);
        pGM->DrawLine(m_rect.CenterPoint(), CQVTPPoint(m_rect.right - 3, m_rect.top + 3), m_brLine, 2.0);
    }

private:
    CQVTPBrush m_brFill, m_brLine;
};

void Populate(CQVTPVisualContainer& c, int w, int h)
{
    c.SetRect(CQVTPRect(0, 0, w, h), FALSE, FALSE);
    c.SetFillBrush(CQVTPBrush(CQVTPColor(1, 1, 1, 1)));
    for (int i = 0; i < 200; i++)
    {
        const double x = (i % 20) * 30.0, y = (i / 20) * 30.0;
        new CBenchObject(CQVTPRect(x + 2, y + 2, x + 28, y + 28), i, &c);
    }
}

// One repaint of the container on the manager, bound to the DC.
double Repaint(CQVTPGraphicsManager& m, CDC& dc, CQVTPVisualContainer& c, int w, int h, int runs)
{
    return MillisecondsPerRun(runs, [&] {
        m.AttachDCWithRect(&dc, CRect(0, 0, w, h));
        m.BeginDraw();
        c.OnDraw(&m, c.GetRect());
        m.EndDraw();
        GdiFlush();
    });
}

} // namespace

int main()
{
    const int W = 600, H = 300;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), NULL);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);

    for (int kind : {(int)CQVTPGraphicsManager::KIND_GDI, (int)CQVTPGraphicsManager::KIND_D2D})
    {
        const char* name = kind == CQVTPGraphicsManager::KIND_GDI ? "GDI" : "Direct2D";
        std::unique_ptr<CQVTPGraphicsManager> m(CQVTPGraphicsManager::Create(kind, FALSE, NULL));
        if (!m)
        {
            printf("repaint of 200 objects on %-8s   not measured (no such back end here)\n", name);
            continue;
        }
        CQVTPVisualContainer plain, cached;
        Populate(plain, W, H);
        Populate(cached, W, H);
        cached.EnableImageCache(TRUE);
        const int runs = kind == CQVTPGraphicsManager::KIND_GDI ? 40 : 10;
        const double msPlain = Repaint(*m, dc, plain, W, H, runs);
        const double msCached = Repaint(*m, dc, cached, W, H, runs);
        printf("repaint of 200 objects on %-8s   cache off %8.3f ms, cache on (nothing dirty) %8.3f ms"
               "  (%.1f x faster)\n",
               name, msPlain, msCached, msCached > 0.0 ? msPlain / msCached : 0.0);
    }

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
