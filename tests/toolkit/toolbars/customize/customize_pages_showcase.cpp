// The customization sheet's Keyboard, Menu, Mouse and Tools pages over a frame, for looking
// at: customize_pages_showcase.exe [seconds] [keyboard|menu|mouse|tools]
// "menu" also opens the context menu popup beside the sheet.
#include "customize_test_support.h"

#include "QVTPContextMenuManager.h"
#include "QVTPKeyboardManager.h"
#include "QVTPKeyboardPage.h"
#include "QVTPMenuPage.h"
#include "QVTPMouseManager.h"
#include "QVTPMousePage.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarCustomize.h"
#include "QVTPToolsPage.h"
#include "QVTPUserToolsManager.h"

#include <afxole.h>

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 10;
    const char* pszPage = argc > 2 ? argv[2] : "keyboard";
    CWinApp app(_T("VornaPagesShowcase"));
    AfxOleInit();
    QVTPLinkToolsPage();
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(NULL, _T("Customization pages"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 760, 560));
    app.m_pMainWnd = pFrame;
    CMenu menu;
    menu.CreateMenu();
    CMenu file, edit;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, 200, _T("&New"));
    file.AppendMenu(MF_STRING, 201, _T("&Open..."));
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, 203, _T("&Copy"));
    // Detach leaves the popup to the menu bar, which destroys it with itself; otherwise the CMenu
    // destructor would destroy it a second time.
    menu.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), _T("&File"));
    menu.AppendMenu(MF_POPUP, (UINT_PTR)edit.Detach(), _T("&Edit"));
    // Only the handle is stored, so menu has to stay in scope while the frame uses it.
    pFrame->m_hMenuDefault = menu.GetSafeHmenu();
    // Command 200 has two shortcuts and 201 has one, so both a list of several keys and a single
    // key can be seen. The count passed below must match the rows.
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'N', 200}, {FVIRTKEY | FCONTROL | FSHIFT, 'N', 200},
                     {FVIRTKEY | FCONTROL, 'O', 201}};
    pFrame->m_hAccelTable = ::CreateAcceleratorTable(accel, 3);
    pFrame->ShowWindow(SW_SHOW);

    // The managers are set up before the sheet is created and are not handed to it. As locals of
    // main they live until RunSheetFor has returned.
    CQVTPKeyboardManager keys;
    CQVTPContextMenuManager context;
    context.AddMenu(_T("Strip"), 320);
    CQVTPMouseManager mouse;
    mouse.AddView(1, _T("Strip profile"), 16931);
    mouse.AddView(2, _T("Gauge"));
    // View 1 gets Open (201) as its double-click command; view 2 is left without one, so both
    // cases can be looked at.
    mouse.SetDoubleClickCommand(1, 201);
    CQVTPUserToolsManager tools(90, 100, 109, RUNTIME_CLASS(CQVTPUserTool), 330, 330);
    for (LPCTSTR lpszLabel : {_T("Calculator"), _T("Trend viewer")})
        tools.CreateNewTool()->m_strLabel = lpszLabel;
    // Finds the tool by the first id of the range 100 to 109 given to the manager, so it relies on
    // the loop above having created a tool with that id.
    tools.FindTool(100)->SetCommand(_T("c:\\windows\\system32\\calc.exe"));
    tools.FindTool(100)->m_strArguments = _T("/q");

    CQVTPToolbarCustomize* pSheet = new CQVTPToolbarCustomize(
        pFrame, TRUE, CQVTPToolbarCustomize::FlagMenuShadows | CQVTPToolbarCustomize::FlagMenuAnimations);
    if (!pSheet->ShowModeless())
        return 1;
    pSheet->SetWindowPos(NULL, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (strcmp(pszPage, "menu") == 0)
    {
        CQVTPMenuPage* pPage = pSheet->GetMenuPage();
        pSheet->SetActivePage(pPage);
        pPage->m_wndContextMenus.SetCurSel(1);
        // Selecting an entry from code sends no selection-change notification, so the handler is
        // called directly.
        pPage->OnSelchangeContextMenuSelector();
    }
    else if (strcmp(pszPage, "mouse") == 0)
        pSheet->SetActivePage(pSheet->GetMousePage());
    else if (strcmp(pszPage, "tools") == 0)
    {
        CQVTPToolsPage* pPage = static_cast<CQVTPToolsPage*>(pSheet->GetToolsPage());
        pSheet->SetActivePage(pPage);
        pPage->m_wndToolsList.SelectItem(0);
    }
    else
    {
        CQVTPKeyboardPage* pPage = pSheet->GetKeyboardPage();
        pSheet->SetActivePage(pPage);
        // Fills in the key as if the user had typed Ctrl+O. The accelerator table above already
        // gives it to command 201, so the page is shown with a shortcut that is in use.
        pPage->m_wndNewKey.m_Accel = {FVIRTKEY | FCONTROL, 'O', 0};
        pPage->m_wndNewKey.m_bKeyDefined = TRUE;
        pPage->m_wndNewKey.SetWindowText(_T("Ctrl+O"));
        // The fields were set from code, so the page is told to look at the new key; this has to
        // follow the three assignments above.
        pPage->OnUpdateNewShortcutKey();
    }
    RunSheetFor(pSheet, nSeconds);
    return 0;
}
