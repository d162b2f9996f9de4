// An open popup menu with an open sub-menu in the VS2012 light look, for looking at (not run
// by CTest): a "Fruit" button on a toolbar opened its menu, "Dates" its sub-menu.
// popup_menu_showcase.exe [seconds]
#include <afx.h>
#include <afxwin.h>
#include <afxframe.h>

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
// Handles the menu's commands, so that their items show enabled.
class MenuFrame : public CFrameWnd
{
protected:
    afx_msg void OnFruit(UINT) {}
    DECLARE_MESSAGE_MAP()
};

// One empty handler covers ids 100 to 300, which takes in both menus: 101 to 104 in the main one
// and 201 to 203 in the sub-menu.
BEGIN_MESSAGE_MAP(MenuFrame, CFrameWnd)
ON_COMMAND_RANGE(100, 300, OnFruit)
END_MESSAGE_MAP()
} // namespace

int main(int argc, char** argv)
{
    // Text that is no number gives 0 from atoi, so the window then closes again as soon as it is
    // built.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CQVTPVisualManagerVS2012::SetStyle(0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    qvtpGlobalData.ShowKeyboardCues = TRUE;
    CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);

    // On the heap and never deleted here: a CFrameWnd deletes itself once its window is destroyed,
    // so pFrame must not be used after the DestroyWindow at the end.
    MenuFrame* pFrame = new MenuFrame;
    if (!pFrame->Create(NULL, _T("Menus"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(20, 20, 580, 380)))
        return 1;
    CWnd* pParent = pFrame;
    const HWND hwnd = pFrame->GetSafeHwnd();

    // Built before the main menu, because AppendMenu with MF_POPUP takes the sub-menu's handle in
    // place of a command id.
    HMENU hSub = CreatePopupMenu();
    AppendMenu(hSub, MF_STRING, 201, _T("&Dried"));
    AppendMenu(hSub, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 202, _T("&Fresh"));
    AppendMenu(hSub, MF_STRING, 203, _T("&Candied\tCtrl+K"));
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_STRING, 101, _T("&Apple\tCtrl+A"));
    AppendMenu(hMenu, MF_STRING | MF_GRAYED, 102, _T("&Banana"));
    AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    AppendMenu(hMenu, MF_STRING | MF_CHECKED, 103, _T("&Cherry"));
    AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("Da&tes"));
    AppendMenu(hMenu, MF_STRING, 104, _T("&Elderberry"));
    SetMenuDefaultItem(hMenu, 101, FALSE);

    CQVTPToolBar bar;
    bar.CreateToolBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1);
    CQVTPToolbarMenuButton button(0, hMenu, -1, _T("&Fruit"));
    // DestroyMenu works recursively and takes hSub along, since that was appended to hMenu. It
    // must come after the button's constructor, which is handed the menu.
    DestroyMenu(hMenu);
    button.m_bText = TRUE;
    bar.InsertButtonCopy(button);
    bar.SetWindowPos(NULL, 0, 0, 560, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.ArrangeButtons();
    UpdateWindow(hwnd);

    CQVTPToolbarMenuButton* pFruit = static_cast<CQVTPToolbarMenuButton*>(bar.GetButton(0));
    pFruit->OpenPopupMenu();
    if (CQVTPPopupMenu* pPopup = pFruit->GetPopupMenu())
    {
        // SendMessage returns only after the key is handled, so the three keys act in turn: End
        // goes to the last item, Elderberry, and Up to "Dates" above it.
        pPopup->SendMessage(WM_KEYDOWN, VK_END);
        pPopup->SendMessage(WM_KEYDOWN, VK_UP);
        pPopup->SendMessage(WM_KEYDOWN, VK_RIGHT); // opens "Dates" at its first item
    }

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
    // Asked for again rather than kept from above, because a click during the loop may have closed
    // the popup.
    if (CQVTPPopupMenu* pPopup = pFruit->GetPopupMenu())
        pPopup->DestroyWindow();
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
