// Figures of a gallery's drop-down: the copies its panel is made of, the palette laid out in
// six columns and scrolled one row at a time to the end, for 1000 items against 100. Each
// scroll step moves every icon, so scrolling to the end grows with rows x items; making the
// copies and the layout are linear.
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonElements.h"
#include "bench_ribbon.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

// A gallery of counted 32 x 32 items.
class DropDownGallery : public CQVTPRibbonPaletteButton
{
public:
    explicit DropDownGallery(int nItems) : CQVTPRibbonPaletteButton(101, _T("Bench"))
    {
        m_bIsOwnerDraw = TRUE;
        m_imagesPalette.SetImageSize(CSize(32, 32));
        AddGroup(_T("All"), nItems);
    }
};

double MicrosecondsPerDropDown(int nItems)
{
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    const int runs = std::max(1, 4000 / nItems);
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
    {
        DropDownGallery gallery(nItems);
        gallery.GetLargeModeSize(&dc); // large icons: cells of 40 x 40
        CQVTPRibbonPanel panel(&gallery);
        CObArray arElements;
        gallery.GetMenuElements(arElements);
        for (int j = 0; j < arElements.GetSize(); j++)
        {
            CQVTPBaseRibbonElement* pCopy = CQVTPBaseRibbonElement::CreateSameCopy(*(CQVTPBaseRibbonElement*)arElements[j]);
            pCopy->SetOriginal((CQVTPBaseRibbonElement*)arElements[j]);
            panel.AddElement(pCopy);
        }
        // Six columns, four rows in view.
        panel.Reposition(&dc, CRect(0, 0, 240, 160));
        const int nRows = (nItems + 5) / 6;
        for (int nRow = 1; nRow <= nRows - 4; nRow++)
            panel.ScrollPalette(nRow * 40, FALSE);
    }
    dc.SelectObject(pOldFont);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / runs;
}
} // namespace

void BenchGalleryDropDown()
{
    CQVTPMenuGlyphs::Initialize();
    const double t100 = MicrosecondsPerDropDown(100);
    const double t1000 = MicrosecondsPerDropDown(1000);
    printf("Gallery drop-down copies, layout and scrolling to the last row: 100 items %.1f us, 1000 items %.1f us, "
           "ratio %.2f\n",
           t100, t1000, t1000 / t100);
}
