// Figures of the base theme: a full repaint of a synthetic toolbar of 50 buttons and a
// popup menu of 30 items into a memory DC, against one plain FillRect pass over the same
// rectangles.
#include "QVTPBaseControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <class Fn>
double MillisecondsPerRun(int runs, Fn fn)
{
    fn(); // warm: glyph strips and brushes are made on first use
    const auto start = Clock::now();
    for (int i = 0; i < runs; i++)
        fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

} // namespace

int main()
{
    const int W = 1200, H = 700;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), &pBits);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();

    // Toolbar: 50 buttons of 23 x 22 with a separator after every fifth; states cycle
    // through regular, highlighted, pressed and checked.
    CQVTPBaseControlBar bar;
    const CRect rectBar(0, 0, W, 28);
    std::vector<CQVTPToolbarButton> buttons(50);
    std::vector<CRect> buttonRects, separators;
    int x = 8;
    for (int i = 0; i < 50; i++)
    {
        buttons[i].m_nStyle = i % 4 == 3 ? 0x10000 : 0;
        buttonRects.push_back(CRect(x, 3, x + 23, 25));
        x += 23;
        if (i % 5 == 4)
        {
            separators.push_back(CRect(x, 3, x + 8, 25));
            x += 8;
        }
    }
    // Menu: 30 items of 200 x 22 with a separator after every sixth and a check on every
    // third; item 10 highlighted.
    const CRect rectMenu(10, 40, 230, 40 + 30 * 22 + 4);
    std::vector<CQVTPToolbarMenuButton> items(30);
    std::vector<CRect> itemRects;
    for (int i = 0; i < 30; i++)
        itemRects.push_back(CRect(rectMenu.left + 2, rectMenu.top + 2 + i * 22, rectMenu.right - 2,
                                  rectMenu.top + 2 + (i + 1) * 22));

    auto themed = [&] {
        pTheme->OnFillBarBackground(&dc, &bar, rectBar, rectBar);
        pTheme->OnDrawBarGripper(&dc, CRect(0, 0, 6, 28), TRUE, &bar);
        for (int i = 0; i < 50; i++)
        {
            const int state = i % 3 == 1 ? 2 : i % 7 == 2 ? 1 : 0;
            pTheme->OnFillButtonInterior(&dc, &buttons[i], buttonRects[i], state);
            pTheme->OnDrawButtonBorder(&dc, &buttons[i], buttonRects[i], state);
            pTheme->GetToolbarButtonTextColor(&buttons[i], state);
        }
        for (const CRect& r : separators)
            pTheme->OnDrawSeparator(&dc, &bar, r, TRUE);
        dc.FillRect(rectMenu, &qvtpGlobalData.BrushBarFace);
        pTheme->OnDrawMenuBorder(&dc, NULL, rectMenu);
        for (int i = 0; i < 30; i++)
        {
            const BOOL bHot = i == 10;
            if (bHot)
                pTheme->OnFillMenuImageRect(&dc, &items[i], itemRects[i], 2);
            if (i % 3 == 0)
                pTheme->OnDrawMenuCheck(&dc, &items[i], CRect(itemRects[i].left, itemRects[i].top,
                                                              itemRects[i].left + 22, itemRects[i].bottom),
                                        bHot, FALSE);
            pTheme->GetMenuItemTextColor(&items[i], bHot, FALSE);
            if (i % 6 == 5)
                pTheme->OnDrawMenuItemSeparatorLine(&dc, &items[i], itemRects[i], TRUE);
        }
    };
    auto plain = [&] {
        dc.FillRect(rectBar, &qvtpGlobalData.BrushBarFace);
        for (const CRect& r : buttonRects)
            dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
        for (const CRect& r : separators)
            dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
        dc.FillRect(rectMenu, &qvtpGlobalData.BrushBarFace);
        for (const CRect& r : itemRects)
            dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
    };

    // The glyphs go through the image strips' draw sequence (a screen-compatible DC each).
    const double msChecks = MillisecondsPerRun(100, [&] {
        for (int i = 0; i < 30; i += 3)
            pTheme->OnDrawMenuCheck(&dc, &items[i], CRect(itemRects[i].left, itemRects[i].top,
                                                          itemRects[i].left + 22, itemRects[i].bottom),
                                    FALSE, FALSE);
    });
    const double msThemed = MillisecondsPerRun(200, themed);
    const double msPlain = MillisecondsPerRun(200, plain);
    printf("toolbar of 50 buttons + menu of 30 items, base theme: %8.3f ms\n", msThemed);
    printf("same rectangles, one plain FillRect each:            %8.3f ms\n", msPlain);
    printf("ratio base theme / plain fill:                       %8.2f\n", msThemed / msPlain);
    printf("of which the 10 check-mark glyphs:                   %8.3f ms\n", msChecks);

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
