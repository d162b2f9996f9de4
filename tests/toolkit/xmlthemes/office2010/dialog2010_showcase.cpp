// The styles' test dialog in one Office 2010 style or the Carbon look, as an ordinary dialog or as
// a backstage page (its buttons, statics and lists in the backstage look), for looking at (not run
// by CTest): dialog2010_showcase.exe STYLE [seconds] [backstage]   (STYLE 0 blue, 1 silver,
// 2 black, 3 Carbon)
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"
#include "stylesdlg.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const int nStyle = argc > 1 ? atoi(argv[1]) : 0;
    const int seconds = argc > 2 ? atoi(argv[2]) : 20;
    const bool bBackstage = argc > 3 && strcmp(argv[3], "backstage") == 0;
    static LPCTSTR const kNames[4] = {_T("Office 2010 Blue"), _T("Office 2010 Silver"), _T("Office 2010 Black"),
                                      _T("Carbon")};
    if (nStyle < 0 || nStyle > 3)
        return 2;
    QVTPLinkThemedControls();
    if (nStyle == 3)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
    else
    {
        CQVTPVisualManager2010::SetStyle(nStyle);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
    }

    CQVTPDialog dlg(IDD_STYLES_DIALOG);
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_STYLES_DIALOG, NULL))
        return 1;
    if (bBackstage)
        dlg.SetBackstageMode();
    dlg.SetWindowText(kNames[nStyle]);
    dlg.CheckDlgButton(IDC_STYLES_CHECKED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_STYLES_DISABLED, BST_CHECKED);
    dlg.CheckDlgButton(IDC_STYLES_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_STYLES_EDIT, _T("12.50"));
    // The scroll bar at 30 of 0 to 100, as a dialog sets a plain scroll bar.
    const HWND hScroll = dlg.GetDlgItem(IDC_STYLES_SCROLL)->GetSafeHwnd();
    ::SetScrollRange(hScroll, SB_CTL, 0, 100, FALSE);
    ::SetScrollPos(hScroll, SB_CTL, 30, TRUE);
    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();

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
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
