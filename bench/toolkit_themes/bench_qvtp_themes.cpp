// Painting cost of every theme and style against plain fills of the same rectangles, into a
// memory DC in one run:
//   toolbar + menu  a toolbar of 50 buttons (hot, pressed, checked) and a popup menu of 30
//                   items with check marks and sub-menu arrows (glyph workload);
//   check boxes     100 check boxes, a third of them checked (glyph workload);
//   background      a bar background over 1200 x 700 (fill workload).
// Goals: fills within 3x, glyph workloads within 5x of the plain fill.
// No workload draws text (the menu asks for its text colours only), so every ratio is
// painting against painting. The themed and plain loops run in alternating rounds and each
// takes its fastest round, so a busy machine slows both alike rather than one of them.
#include "bench_timing.h"
#include "QVTPBaseControlBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManager2003.h"
#include "QVTPVisualManager2013.h"
#include "QVTPVisualManagerVS2005.h"
#include "QVTPVisualManagerVS2008.h"
#include "QVTPVisualManagerVS2010.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPVisualManagerVS2013.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWinXPVisualManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// The themed workload's time over the plain one's: five alternating rounds of each, the
// fastest round of either.
template <class Themed, class Plain>
double InterleavedRatio(int runs, Themed themed, Plain plain)
{
    double bestThemed = 1e300, bestPlain = 1e300;
    for (int round = 0; round < 5; round++)
    {
        bestThemed = std::min(bestThemed, MillisecondsPerRun(runs, themed));
        bestPlain = std::min(bestPlain, MillisecondsPerRun(runs, plain));
    }
    return bestThemed / bestPlain;
}

struct ThemeEntry
{
    const char* name;
    CRuntimeClass* pClass;
    int vs2012Style;  // -1: not a VS2012 style
    int office2013Style;
};

} // namespace

int main()
{
    const int W = 1200, H = 700;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    void* pBits = NULL;
    HBITMAP hbm = CQVTPDrawManager::CreateDib32(CSize(W, H), &pBits);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), hbm);

    // Toolbar: 50 buttons of 23 x 22 with a separator after every fifth.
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
    // Menu: 30 items of 200 x 22, a separator after every sixth, a check on every third, a
    // sub-menu arrow on every fifth; item 10 highlighted.
    const CRect rectMenu(10, 40, 230, 40 + 30 * 22 + 4);
    std::vector<CQVTPToolbarMenuButton> items(30);
    std::vector<CRect> itemRects;
    for (int i = 0; i < 30; i++)
        itemRects.push_back(CRect(rectMenu.left + 2, rectMenu.top + 2 + i * 22, rectMenu.right - 2,
                                  rectMenu.top + 2 + (i + 1) * 22));
    // Check boxes: 100 of 13 x 13 in ten rows.
    std::vector<CRect> boxes;
    for (int i = 0; i < 100; i++)
        boxes.push_back(CRect(300 + (i % 10) * 20, 60 + (i / 10) * 20, 313 + (i % 10) * 20, 73 + (i / 10) * 20));
    const CRect rectLarge(0, 0, W, H);

    const ThemeEntry themes[] = {
        {"base", RUNTIME_CLASS(CQVTPVisualManager), -1, -1},
        {"Office XP", RUNTIME_CLASS(CQVTPVisualManagerXP), -1, -1},
        {"native look", RUNTIME_CLASS(CQVTPWinXPVisualManager), -1, -1},
        {"Office 2003", RUNTIME_CLASS(CQVTPVisualManager2003), -1, -1},
        {"VS2005", RUNTIME_CLASS(CQVTPVisualManagerVS2005), -1, -1},
        {"VS2008", RUNTIME_CLASS(CQVTPVisualManagerVS2008), -1, -1},
        {"VS2010", RUNTIME_CLASS(CQVTPVisualManagerVS2010), -1, -1},
        {"VS2012 style 0", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 0, -1},
        {"VS2012 style 1", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 1, -1},
        {"VS2012 style 2", RUNTIME_CLASS(CQVTPVisualManagerVS2012), 2, -1},
        {"VS2013", RUNTIME_CLASS(CQVTPVisualManagerVS2013), 0, -1},
        {"Office 2013", RUNTIME_CLASS(CQVTPVisualManager2013), -1, 0},
    };

    printf("%-16s %14s %14s %14s\n", "theme", "toolbar+menu", "check boxes", "background");
    printf("%-16s %14s %14s %14s\n", "", "(goal <= 5x)", "(goal <= 5x)", "(goal <= 3x)");
    for (const ThemeEntry& t : themes)
    {
        if (t.vs2012Style >= 0)
            CQVTPVisualManagerVS2012::Style = t.vs2012Style;
        if (t.office2013Style >= 0)
            CQVTPVisualManager2013::Style = t.office2013Style;
        CQVTPVisualManager::SetDefaultManager(t.pClass);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();

        auto toolbarAndMenu = [&] {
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
                if (i % 5 == 4)
                    pTheme->OnDrawMenuArrow(&dc, itemRects[i], bHot);
                pTheme->GetMenuItemTextColor(&items[i], bHot, FALSE);
                if (i % 6 == 5)
                    pTheme->OnDrawMenuItemSeparatorLine(&dc, &items[i], itemRects[i], TRUE);
            }
        };
        auto toolbarAndMenuPlain = [&] {
            dc.FillRect(rectBar, &qvtpGlobalData.BrushBarFace);
            for (const CRect& r : buttonRects)
                dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
            for (const CRect& r : separators)
                dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
            dc.FillRect(rectMenu, &qvtpGlobalData.BrushBarFace);
            for (const CRect& r : itemRects)
                dc.FillRect(r, &qvtpGlobalData.BrushBarFace);
        };
        auto checkBoxes = [&] {
            for (int i = 0; i < 100; i++)
                pTheme->OnDrawCheckBoxEx(&dc, boxes[i], i % 3 == 0 ? 1 : 0, i % 17 == 0, FALSE, TRUE);
        };
        auto checkBoxesPlain = [&] {
            for (const CRect& r : boxes)
                dc.FillRect(r, &qvtpGlobalData.BrushWindow);
        };
        auto background = [&] { pTheme->OnFillBarBackground(&dc, &bar, rectLarge, rectLarge); };
        auto backgroundPlain = [&] { dc.FillRect(rectLarge, &qvtpGlobalData.BrushBarFace); };

        const double r1 = InterleavedRatio(40, toolbarAndMenu, toolbarAndMenuPlain);
        const double r2 = InterleavedRatio(40, checkBoxes, checkBoxesPlain);
        const double r3 = InterleavedRatio(20, background, backgroundPlain);
        printf("%-16s %13.2fx %13.2fx %13.2fx\n", t.name, r1, r2, r3);
    }
    CQVTPVisualManager::SetDefaultManager(NULL);
    CQVTPVisualManager::DestroyInstance(FALSE);

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(hbm);
    return 0;
}
