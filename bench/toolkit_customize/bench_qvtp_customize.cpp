// Figures of the Add or Remove Buttons list: each opening of a bar's list makes the frame
// build it again (a temporary customization sheet names the commands from the frame's menus,
// one check item per button of a 20-button toolbar, the 5 default buttons the bar lacks, the
// reset item). Menus of 500 commands against 50, and of 8000 against 1000 (the catalogue's
// growth: linear wanted, at most 10 times for 8 times the commands), as ratios.
#include <afx.h>
#include <afxwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "QVTPFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarMenuButton.h"

namespace
{
using Clock = std::chrono::steady_clock;
const UINT kFirstCommand = 1000;
const int kBarButtons = 20, kDefaultButtons = 25;

// Ten top-level menus sharing the commands between them.
HMENU MakeMenu(int nCommands)
{
    HMENU hMenu = ::CreateMenu();
    const int nPerMenu = nCommands / 10;
    for (int m = 0; m < 10; m++)
    {
        HMENU hPopup = ::CreatePopupMenu();
        for (int i = 0; i < nPerMenu; i++)
        {
            CString strText;
            strText.Format(_T("Command &%d\tCtrl+%d"), m * nPerMenu + i, i % 10);
            ::AppendMenu(hPopup, MF_STRING, kFirstCommand + m * nPerMenu + i, strText);
        }
        CString strName;
        strName.Format(_T("Menu &%d"), m);
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPopup, strName);
    }
    return hMenu;
}

// The sub-menu of an item of an open pop-up (-1: the last), opened; null when it does not open.
CQVTPPopupMenu* OpenItem(CQVTPPopupMenu* pPopup, int iItem)
{
    if (iItem < 0)
        iItem = pPopup->GetMenuItemCount() - 1;
    CQVTPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pPopup->GetMenuBar()->GetButton(iItem));
    if (pItem == NULL || !pItem->OpenPopupMenu(pPopup->GetMenuBar()))
        return NULL;
    return pItem->GetPopupMenu();
}

// Milliseconds per opening of the bar's list under menus of the commands; the list's rows.
double Openings(int nCommands, int nRounds, int* pItems)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    pFrame->m_hMenuDefault = MakeMenu(nCommands);
    double ms = 0;
    *pItems = 0;
    {
        CQVTPToolBar bar;
        bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800);
        std::vector<UINT> ids;
        for (int i = 0; i < kBarButtons; i++)
            ids.push_back(kFirstCommand + i);
        bar.SetButtons(ids.data(), (int)ids.size(), TRUE);
        CObList lstDefaults;
        for (int i = 0; i < kDefaultButtons; i++)
            lstDefaults.AddTail(new CQVTPToolbarButton(kFirstCommand + i, -1));
        bar.ReplaceOriginalItems(lstDefaults);
        bar.EnableCustomizeButton(TRUE, 500, _T("&Customize..."), TRUE);

        // The chain the user opens: options pop-up (Add or Remove Buttons last, after the
        // buttons that did not fit), the bars of the row, the bar's list.
        CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.m_pCustomizeBtn);
        CQVTPPopupMenu* pList = NULL;
        if (pChevron != NULL && pChevron->OpenPopupMenu(&bar) && pChevron->GetPopupMenu() != NULL)
            if (CQVTPPopupMenu* pBars = OpenItem(pChevron->GetPopupMenu(), -1))
                pList = OpenItem(pBars, 0);
        if (pList != NULL)
        {
            const auto start = Clock::now();
            for (int i = 0; i < nRounds; i++)
                pFrame->m_Impl.BuildAddRemoveButtonsMenu(pList);
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / nRounds;
            *pItems = pList->GetMenuItemCount();
        }
        if (pChevron != NULL)
        {
            pChevron->OnCancelMode();
            if (CQVTPPopupMenu* pStill = pChevron->GetPopupMenu())
                pStill->DestroyWindow();
        }
        bar.DestroyWindow();
    }
    ::DestroyMenu(pFrame->m_hMenuDefault);
    pFrame->m_hMenuDefault = NULL;
    pFrame->DestroyWindow();
    return ms;
}
// Milliseconds for the catalogue alone: a sheet that names every command of the frame's menus
// (as each opening of the list makes one), made and taken down.
double Catalogue(int nCommands, int nRounds)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    pFrame->m_hMenuDefault = MakeMenu(nCommands);
    const auto start = Clock::now();
    for (int i = 0; i < nRounds; i++)
        CQVTPToolbarCustomize naming(pFrame, TRUE, 256);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / nRounds;
    ::DestroyMenu(pFrame->m_hMenuDefault);
    pFrame->m_hMenuDefault = NULL;
    pFrame->DestroyWindow();
    return ms;
}
} // namespace

int main()
{
    const int nRounds = 20;
    int nItems50 = 0, nItems500 = 0;
    Openings(50, 2, &nItems50); // warm-up
    const double ms50 = Openings(50, nRounds, &nItems50);
    const double ms500 = Openings(500, nRounds, &nItems500);
    if (nItems50 == 0 || nItems500 == 0)
    {
        std::printf("Add or Remove Buttons list: the list did not open\n");
        return 1;
    }
    std::printf("Add or Remove Buttons list, one opening (BuildAddRemoveButtonsMenu, %d rows):\n", nItems50);
    std::printf("  menus of  50 commands: %8.3f ms\n", ms50);
    std::printf("  menus of 500 commands: %8.3f ms (%d rows)\n", ms500, nItems500);
    std::printf("  ratio 500 / 50: %.1f\n", ms50 > 0 ? ms500 / ms50 : 0.0);

    // The best of a few tries, so a busy machine's pauses do not make the ratio.
    const int kTries = 3;
    int nItems1000 = 0, nItems8000 = 0;
    double ms1000 = 0, ms8000 = 0, msCat1000 = 0, msCat8000 = 0;
    for (int i = 0; i < kTries; i++)
    {
        const double ms = Openings(1000, 5, &nItems1000);
        ms1000 = i == 0 ? ms : std::min(ms1000, ms);
    }
    for (int i = 0; i < kTries; i++)
    {
        const double ms = Openings(8000, 5, &nItems8000);
        ms8000 = i == 0 ? ms : std::min(ms8000, ms);
    }
    for (int i = 0; i < kTries; i++)
    {
        const double ms1 = Catalogue(1000, 5);
        const double ms8 = Catalogue(8000, 5);
        msCat1000 = i == 0 ? ms1 : std::min(msCat1000, ms1);
        msCat8000 = i == 0 ? ms8 : std::min(msCat8000, ms8);
    }
    std::printf("  menus of 1000 commands: %8.3f ms (%d rows, best of %d)\n", ms1000, nItems1000, kTries);
    std::printf("  menus of 8000 commands: %8.3f ms (%d rows, best of %d)\n", ms8000, nItems8000, kTries);
    std::printf("  ratio 8000 / 1000: %.1f (goal: at most 10)\n", ms1000 > 0 ? ms8000 / ms1000 : 0.0);

    std::printf("The catalogue alone (a naming sheet made and taken down):\n");
    std::printf("  menus of 1000 commands: %8.3f ms\n", msCat1000);
    std::printf("  menus of 8000 commands: %8.3f ms\n", msCat8000);
    std::printf("  ratio 8000 / 1000: %.1f\n", msCat1000 > 0 ? msCat8000 / msCat1000 : 0.0);
    return 0;
}
