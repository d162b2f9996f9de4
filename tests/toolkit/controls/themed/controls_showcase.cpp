// The controls' test dialog with button images and the three browse buttons, in the base
// look or in the station's dark VS2012 look: controls_showcase.exe [seconds] [dark 0|1]
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPButton.h"
#include "QVTPDialog.h"
#include "QVTPEdit.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManagerVS2012.h"
#include "ctlres.h"

#include <cstdlib>

namespace
{
// A 16 x 16 image: a red cross on silver, the colour a button image leaves transparent.
HBITMAP MakeCrossImage()
{
    // The bitmap is made from the screen's device context. A new memory context holds a monochrome
    // bitmap, and one made from it would have no colours.
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rect = {0, 0, 16, 16};
    HBRUSH hSilver = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(hdc, &rect, hSilver);
    ::DeleteObject(hSilver);
    HPEN hPen = ::CreatePen(PS_SOLID, 3, RGB(220, 40, 30));
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    ::MoveToEx(hdc, 3, 3, NULL);
    ::LineTo(hdc, 13, 13);
    ::MoveToEx(hdc, 12, 3, NULL);
    ::LineTo(hdc, 2, 13);
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The bitmap has been selected out of the device context above, so it is free for use.
    // Ownership passes to the caller.
    return hbm;
}
} // namespace

int main(int argc, char** argv)
{
    // Without arguments the window stays for 20 seconds in the dark look. atoi gives 0 for text
    // that is no number, which ends the run at once or picks the base look.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const BOOL bDark = argc > 2 ? atoi(argv[2]) != 0 : TRUE;
    QVTPLinkThemedControls();
    if (bDark)
    {
        // The style is chosen before the manager becomes the default, and both happen before the
        // dialog is created, so the first painting already has the dark look.
        CQVTPVisualManagerVS2012::SetStyle(1);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    }

    CQVTPDialog dlg(IDD_CONTROLS);
    // Switched on before Create, so that the children are taken over while the dialog is being set
    // up.
    dlg.EnableThemePainting(TRUE, TRUE);
    if (!dlg.Create(IDD_CONTROLS, NULL))
        return 1;
    dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    dlg.CheckDlgButton(IDC_3STATE, BST_INDETERMINATE);
    dlg.CheckDlgButton(IDC_RADIO2, BST_CHECKED);
    dlg.SetDlgItemText(IDC_SPIN_EDIT, _T("3"));
    dlg.SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)_T("Stand 1"));
    dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 0, 0);
    dlg.SendDlgItemMessage(IDC_PROGRESS, PBM_SETPOS, 60, 0);

    // Browse buttons: folder, file and calculator images.
    CQVTPEdit* pFolder = DYNAMIC_DOWNCAST(CQVTPEdit, dlg.GetDlgItem(IDC_EDIT));
    // DYNAMIC_DOWNCAST gives NULL when the control is of another class or has no object of its
    // own, hence the checks before use.
    CQVTPEdit* pFile = DYNAMIC_DOWNCAST(CQVTPEdit, dlg.GetDlgItem(IDC_BROWSE_EDIT));
    if (pFolder != NULL)
        pFolder->EnableFolderBrowseButton();
    if (pFile != NULL)
    {
        pFile->EnableFileBrowseButton();
        pFile->SetWindowText(_T("d:\\data\\coil.dat"));
    }
    // In dialog units, 70 wide and 14 high, like the positions in a dialog template. MapDialogRect
    // turns them into pixels for the dialog's font.
    CRect rectCalc(7, 149, 77, 163);
    dlg.MapDialogRect(rectCalc);
    CQVTPEdit calc;
    calc.CreateEx(WS_EX_CLIENTEDGE, _T("EDIT"), _T("12.50"), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rectCalc, &dlg, 2000);
    calc.SetFont(dlg.GetFont());
    // This edit is created after the dialog, so the font and the theme switch that the template's
    // controls received are given to it here by hand.
    calc.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    calc.EnableCalculatorButton();

    // An image beside the caption of a push button.
    CQVTPButton* pPush = DYNAMIC_DOWNCAST(CQVTPButton, dlg.GetDlgItem(IDC_PUSH));
    if (pPush != NULL)
        pPush->SetImageFromBitmaps(MakeCrossImage(), TRUE);

    dlg.SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();

    // The time alone ends the loop. Waiting messages are drained completely in each round, and the
    // 20 ms sleep keeps the program from using a whole processor.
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
    // The extra edit goes before the dialog that contains it, and the visual manager last, when no
    // window is left that could paint with it.
    calc.DestroyWindow();
    dlg.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
