// Figures of the Add or Remove Buttons list: each opening builds a temporary customization
// sheet (its catalogue from the frame's menus) to name the commands, then one check item per
// button of a 20-button toolbar. Menus of 500 commands against 50, as a ratio.
#include <afx.h>
#include <afxwin.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolbarMenuButton.h"

namespace
{
using Clock = std::chrono::steady_clock;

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
            ::AppendMenu(hPopup, MF_STRING, 1000 + m * nPerMenu + i, strText);
        }
        CString strName;
        strName.Format(_T("Menu &%d"), m);
        ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hPopup, strName);
    }
    return hMenu;
}

// One opening: the temporary sheet, the names, the check items.
int BuildList(CFrameWnd* pFrame, CQVTPToolBar& bar)
{
    CQVTPToolbarCustomize sheet(pFrame, TRUE, CQVTPToolbarCustomize::FlagKeepAmpersands);
    CQVTPCustomizeMenuButton::CurrentToolbar = &bar;
    std::vector<CQVTPCustomizeMenuButton*> items;
    for (int i = 0; i < bar.GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = bar.GetButton(i);
        if (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator)
            continue;
        LPCTSTR lpszName = sheet.GetCommandName(pButton->m_nID);
        CQVTPCustomizeMenuButton* pItem =
            new CQVTPCustomizeMenuButton(pButton->m_nID, NULL, pButton->GetImage(), lpszName, pButton->m_bUserButton);
        pItem->SetCustomizeItem(i, TRUE);
        items.push_back(pItem);
    }
    const int nItems = (int)items.size();
    for (CQVTPCustomizeMenuButton* pItem : items)
        delete pItem;
    CQVTPCustomizeMenuButton::CurrentToolbar = NULL;
    return nItems;
}

double Openings(int nCommands, int nRounds, int* pItems)
{
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
    pFrame->m_hMenuDefault = MakeMenu(nCommands);
    CQVTPToolBar bar;
    bar.CreateToolBar(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800);
    std::vector<UINT> ids;
    for (int i = 0; i < 20; i++)
        ids.push_back(1000 + i);
    bar.SetButtons(ids.data(), (int)ids.size(), TRUE);

    const auto start = Clock::now();
    for (int i = 0; i < nRounds; i++)
        *pItems = BuildList(pFrame, bar);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    bar.DestroyWindow();
    ::DestroyMenu(pFrame->m_hMenuDefault);
    pFrame->m_hMenuDefault = NULL;
    pFrame->DestroyWindow();
    return ms / nRounds;
}
} // namespace

int main()
{
    const int nRounds = 20;
    int nItems50 = 0, nItems500 = 0;
    Openings(50, 2, &nItems50); // warm-up
    const double ms50 = Openings(50, nRounds, &nItems50);
    const double ms500 = Openings(500, nRounds, &nItems500);
    std::printf("Add or Remove Buttons list, one opening (temporary sheet, %d check items):\n", nItems50);
    std::printf("  menus of  50 commands: %8.3f ms\n", ms50);
    std::printf("  menus of 500 commands: %8.3f ms (%d check items)\n", ms500, nItems500);
    std::printf("  ratio 500 / 50: %.1f\n", ms50 > 0 ? ms500 / ms50 : 0.0);
    return 0;
}
