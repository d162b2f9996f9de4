// An open popup menu with an open sub-menu in the VS2012 light look, for looking at (not run
// by CTest): a "Fruit" button on a toolbar opened its menu, "Dates" its sub-menu; or, with
// "files", a "File" menu with the recent files and the user tools in place of their rows; or,
// with "quick", a quick-customize menu at the screen's right edge whose "Dates" item opened
// its sub-menu to the left. A third argument picks another look: "xp" (Office XP), "base" or
// "native".
// popup_menu_showcase.exe [seconds] [fruit|files|quick] [xp|base|native]
#include <afx.h>
#include <afxwin.h>
#include <afxframe.h>

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPUserToolsManager.h"
#include "QVTPVisualManagerVS2012.h"
#include "QVTPVisualManagerXP.h"
#include "QVTPWinXPVisualManager.h"

#include <afxadv.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Handles the menu's commands, so that their items show enabled.
class MenuFrame : public CFrameWnd
{
protected:
    afx_msg void OnFruit(UINT) {}
    DECLARE_MESSAGE_MAP()
};

// The first range takes in the ids that the menus below use, 101 to 104, 110, 111, 201 to 203 and
// 500, as well as 600 to 610 of the tools manager; the second covers the recent files from 0xE110
// on. An item whose id lies outside both needs its own entry here.
BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_COMMAND_RANGE(100, 700, OnFruit)
ON_COMMAND_RANGE(0xE110, 0xE11F, OnFruit)
END_MESSAGE_MAP()
} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number makes atoi return 0, and the message loop at the end then does not
    // run at all.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    // Any other second argument, "fruit" included, leaves both flags false and gives the fruit
    // menu.
    const bool bFiles = argc > 2 && strcmp(argv[2], "files") == 0;
    const bool bQuick = argc > 2 && strcmp(argv[2], "quick") == 0;
    CWinApp app(_T("VornaMenuShowcase"));
    // The names go straight into the array, so no stored list is read; two of the four slots stay
    // empty. The list is on the heap because the CWinApp destructor deletes it.
    app.m_pRecentFileList = new CRecentFileList(0xE110, _T("Recent File List"), _T("File%d"), 4);
    app.m_pRecentFileList->m_arrNames[0] = _T("C:\\mill\\coil 4711.csv");
    app.m_pRecentFileList->m_arrNames[1] = _T("C:\\mill\\shift report.txt");
    // 500 is also the id of the "Tools" row in the File menu below, which marks the place of the
    // tools.
    CQVTPUserToolsManager tools(500, 600, 610);
    const TCHAR* toolNames[] = {_T("&Calibration"), _T("&Log viewer")};
    for (const TCHAR* pszName : toolNames)
        if (CQVTPUserTool* pTool = tools.CreateNewTool())
            pTool->m_strLabel = pszName;
    // An unknown name ends in the last branch as well and gives the VS2012 look.
    const char* pszLook = argc > 3 ? argv[3] : "vs2012";
    CQVTPVisualManagerVS2012::SetStyle(0);
    if (strcmp(pszLook, "xp") == 0)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerXP));
    else if (strcmp(pszLook, "base") == 0)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    else if (strcmp(pszLook, "native") == 0)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPWinXPVisualManager));
    else
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    qvtpGlobalData.ShowKeyboardCues = TRUE;
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);

    // A CFrameWnd deletes itself when its window is destroyed, so it is made with new and there is
    // no delete at the end.
    MenuFrame* pFrame = new MenuFrame;
    if (!pFrame->Create(NULL, _T("Menus"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 580, 380)))
        return 1;
    CWnd* pParent = pFrame;
    const HWND hwnd = pFrame->GetSafeHwnd();

    HMENU hSub = CreatePopupMenu();
    AppendMenu(hSub, MF_STRING, 201, _T("&Dried"));
    AppendMenu(hSub, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 202, _T("&Fresh"));
    AppendMenu(hSub, MF_STRING, 203, _T("&Candied\tCtrl+K"));
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING, 101, _T("&Apple\tCtrl+A"));
    AppendMenu(hMenu, MF_STRING | MF_GRAYED, 102, _T("&Banana"));
    AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    AppendMenu(hMenu, MF_STRING | MF_CHECKED, 103, _T("&Cherry"));
    // From here on hSub belongs to hMenu and must not be destroyed by itself.
    AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("Da&tes"));
    AppendMenu(hMenu, MF_STRING, 104, _T("&Elderberry"));
    SetMenuDefaultItem(hMenu, 101, FALSE);

    CQVTPToolBar bar;
    bar.CreateToolBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1);
    CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&Fruit"));
    // The button has read the items into its own command list, so the handle can go at once, and
    // hSub with it.
    DestroyMenu(hMenu);
    button.m_bText = TRUE;
    // The bar takes a copy, so m_bText has to be set before this call. With "files" the button is
    // left out, so that the File button becomes button 0.
    if (!bFiles)
        bar.InsertButtonCopy(button);
    // The width is that of the frame, 580 - 20 = 560.
    bar.SetWindowPos(NULL, 0, 0, 560, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    // No message loop runs yet, so the first paint has to be asked for here.
    UpdateWindow(hwnd);

    HMENU hFile = CreatePopupMenu();
    AppendMenu(hFile, MF_STRING, 110, _T("&New"));
    AppendMenu(hFile, MF_SEPARATOR, 0, NULL);
    // 0xE110 is MFC's ID_FILE_MRU_FILE1, the first id of the recent files.
    AppendMenu(hFile, MF_STRING, 0xE110, _T("Recent File"));
    AppendMenu(hFile, MF_SEPARATOR, 0, NULL);
    AppendMenu(hFile, MF_STRING, 500, _T("Tools"));
    AppendMenu(hFile, MF_STRING, 111, _T("E&xit"));
    CQVTPToolbarMenuButton fileButton(0, hFile, -1, _T("F&ile"));
    DestroyMenu(hFile);
    fileButton.m_bText = TRUE;
    if (bFiles)
    {
        // The bar has already been arranged and painted without a button, so it needs a new layout
        // and a redraw.
        bar.InsertButtonCopy(fileButton);
        bar.ArrangeButtons();
        bar.RedrawWindow();
    }

    CQVTPPopupMenu* pQuick = NULL;
    if (bQuick)
    {
        CQVTPVisualManager::GetInstance()->MenuShadowOn = TRUE;
        HMENU hQuick = CreatePopupMenu();
        AppendMenu(hQuick, MF_STRING, 101, _T("&Apple"));
        HMENU hQuickSub = CreatePopupMenu();
        AppendMenu(hQuickSub, MF_STRING, 201, _T("&Dried"));
        AppendMenu(hQuickSub, MF_STRING, 202, _T("&Fresh"));
        AppendMenu(hQuick, MF_POPUP, (UINT_PTR)hQuickSub, _T("Da&tes"));
        AppendMenu(hQuick, MF_STRING, 104, _T("&Elderberry"));
        pQuick = new CQVTPPopupMenu;
        pQuick->SetQuickCustomizeMode();
        // Only 130 pixels are left to the right of the menu's corner: on a screen 1920 wide it
        // stands at x = 1790, which forces the sub-menu to the left.
        if (!pQuick->CreateMenuWindow(pFrame, GetSystemMetrics(SM_CXSCREEN) - 130, 120, hQuick, FALSE, TRUE))
            return 1;
        // Positions count from 0: Apple 0, Dates 1, Elderberry 2.
        if (CQVTPToolbarMenuButton* pDates = pQuick->GetMenuItem(1))
        {
            pDates->m_bQuickCustomMode = TRUE;
            pQuick->GetMenuBar()->HighlightItem(1);
            pDates->OpenPopupMenu(pQuick->GetMenuBar());
        }
    }

    // Button 0 is "File" with "files" and "Fruit" otherwise; with "quick" it exists too, but its
    // menu is not opened.
    CQVTPToolbarMenuButton* pFruit = static_cast<CQVTPToolbarMenuButton*>(bar.GetButton(0));
    if (!bQuick)
        pFruit->OpenPopupMenu();
    if (CQVTPPopupMenu* pPopup = pFruit->GetPopupMenu(); pPopup != NULL && !bFiles)
    {
        // End goes to the last item, Elderberry, and Up to Dates above it. SendMessage returns
        // after the key has been handled, so each key finds the selection that the one before it
        // left.
        pPopup->SendMessage(WM_KEYDOWN, VK_END);
        pPopup->SendMessage(WM_KEYDOWN, VK_UP);
        pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT); // opens "Dates" at its first item
    }

    const DWORD dwEnd = GetTickCount() + seconds * 1000;
    MSG msg;
    // PeekMessage does not wait, so the time is checked about every 20 ms even when no message
    // comes; GetMessage could block beyond the end.
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(20);
    }
    // The popup is asked for again, since a click during the loop may have closed the menu.
    if (CQVTPPopupMenu* pPopup = pFruit->GetPopupMenu())
        pPopup->DestroyWindow();
    if (pQuick != NULL && IsWindow(pQuick->GetSafeHwnd()))
        pQuick->DestroyWindow();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    // This comes last, when the bar and the frame that draw through the manager are gone.
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
