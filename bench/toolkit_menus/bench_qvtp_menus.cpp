// Figures of the popup menu bar: importing a 300-item menu and measuring its rows against a
// 30-item one, as a ratio (a linear cost gives about 10).
#include <afx.h>
#include <afxwin.h>

#include <chrono>
#include <cstdio>

#include "QVTPPopupMenuBar.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Every tenth entry is a separator, so 30 items give 27 commands and 3 separators. The caller owns
// the returned menu and must destroy it.
HMENU MakeMenu(int nItems)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < nItems; i++)
    {
        if (i % 10 == 9)
        {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        CString s;
        // The tab splits the label from its shortcut text; the digit runs from 0 to 8, as entries
        // ending in 9 are separators.
        s.Format(_T("&Command number %d\tCtrl+%d"), i, i % 10);
        ::AppendMenu(hMenu, MF_STRING | (i % 7 == 0 ? MF_GRAYED : 0), 1000 + i, s);
    }
    return hMenu;
}

// Returns the mean milliseconds per round, so nRounds must be above zero and runs with different
// round counts stay comparable.
double ImportAndMeasure(CQVTPPopupMenuBar& bar, HMENU hMenu, int nRounds)
{
    const auto start = Clock::now();
    for (int i = 0; i < nRounds; i++)
    {
        bar.ImportFromMenu(hMenu, TRUE);
        bar.CalcMenuSize();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / nRounds;
}
} // namespace

int main()
{
    CWnd parent;
    parent.CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 400, 400), NULL, 0);
    CQVTPPopupMenuBar bar;
    bar.CreateToolBar(&parent, 0x40402808 | 0x30, 1);
    HMENU hSmall = MakeMenu(30), hLarge = MakeMenu(300);
    // The result is dropped: first-use costs would otherwise inflate the 30-item figure and lower
    // the ratio.
    ImportAndMeasure(bar, hSmall, 5); // warm
    const double msSmall = ImportAndMeasure(bar, hSmall, 40);
    const double msLarge = ImportAndMeasure(bar, hLarge, 8);
    printf("menu import and measure: 30 items %.3f ms, 300 items %.3f ms, ratio %.2f\n", msSmall, msLarge,
           msSmall > 0 ? msLarge / msSmall : 0.0);
    ::DestroyMenu(hSmall);
    ::DestroyMenu(hLarge);
    bar.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
