// A menu bar in a plain frame in the VS2012 light look (captions in capitals, a help box at
// the right end) with its "View" menu open and the "Zoom" sub-menu open beside it, for
// looking at (not run by CTest).
// menubar_showcase.exe [seconds]
#include <afx.h>
#include <afxframe.h>
#include <afxwin.h>

#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPVisualManagerVS2012.h"
#include "menubar_res.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CQVTPVisualManagerVS2012::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    qvtpGlobalData.ShowKeyboardCues = TRUE;
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);

    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, _T("Rolling mill"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 400)))
        return 1;
    pFrame->m_bAutoMenuEnable = FALSE; // no handlers here: the items show enabled
    const HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TEST_MAIN));
    CQVTPMenuBar bar;
    bar.CreateToolBar(pFrame);
    bar.SetHelpCombobox(0x7F01, 150, _T("Type a question"));
    bar.BuildFromMenu(hMenu, TRUE);
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    const CSize size = bar.CalcBarSize(CSize(0, 0), TRUE, TRUE);
    bar.SetWindowPos(NULL, 0, 0, rectClient.Width(), size.cy + 4, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    pFrame->UpdateWindow();

    // "View" opens from the keyboard: Right twice from "File" (over the separator), Down.
    bar.SetFocus();
    for (UINT vk : {VK_RIGHT, VK_RIGHT, VK_DOWN})
    {
        MSG msg = {bar.m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        bar.PreTranslateMessage(&msg);
    }
    CQVTPToolbarMenuButton* pView = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, bar.GetButton(2));
    if (pView != NULL && pView->GetPopupMenu() != NULL)
        pView->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_RIGHT); // opens "Zoom"

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    if (pView != NULL && pView->GetPopupMenu() != NULL)
        pView->GetPopupMenu()->DestroyWindow();
    bar.BuildFromMenu(NULL);
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    ::DestroyMenu(hMenu);
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
