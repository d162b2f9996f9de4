// The controls' test dialog in the VS2012 look, started the way the station starts it:
// SetStyle first, then SetDefaultManager. vs2012_showcase.exe [seconds] [style]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPVisualManagerVS2012.h"
#include "ctlres.h"

#include <cstdlib>

// Opens the controls' dialog from its resource under the VS2012 theme, puts the controls into
// states worth looking at, then pumps messages until the time is up. The theme is chosen before
// the dialog is created and destroyed after its window. With no arguments it runs 20 seconds in
// style 1.
int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int style = argc > 2 ? atoi(argv[2]) : 1;
    QVTPLinkThemedControls();
    CQVTPVisualManagerVS2012::SetStyle(style);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    CQVTPDialog dlg(IDD_CONTROLS);
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_CONTROLS, NULL))
        return 1;
    dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    dlg.CheckDlgButton(IDC_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_EDIT, _T("12.50"));
    dlg.SetDlgItemText(IDC_SPIN_EDIT, _T("3"));
    CWnd* pBrowse = dlg.GetDlgItem(IDC_BROWSE_EDIT);
    if (pBrowse != NULL)
    {
        pBrowse->SetWindowText(_T("read-only"));
        // Made read-only at run time so that this edit shows its read-only look beside the
        // editable ones.
        pBrowse->SendMessage(EM_SETREADONLY, TRUE, 0);
    }
    dlg.SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)_T("Stand 1"));
    // Selecting index 0 relies on the string added just before.
    dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0, 0);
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
        // Keeps the polling loop from using a full processor core; the run may overshoot its
        // deadline by about this much.
        Sleep(20);
    }
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
