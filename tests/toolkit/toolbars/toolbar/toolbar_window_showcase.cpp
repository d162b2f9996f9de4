// Toolbar windows in the VS2012 dark look, for looking at (not run by CTest): a bar with
// text labels and disabled buttons, a short bar whose last buttons went behind the
// chevron, a bar docked in a dock bar with its gripper, a bar of two menus whose open
// menu moved from the first to the second by the keyboard (the second a split button: a
// command with its menu), and a bar wrapped into two rows with its first button checked.
// toolbar_window_showcase.exe [seconds] [dark 0|1]
#include <afx.h>
#include <afxwin.h>

#include "QVTPDockBar.h"
#include "QVTPGlobalData.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstdlib>

namespace
{
// Four 16 x 15 pictures: a page, a folder, a disk and a bold B.
HBITMAP MakePictures()
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 64;
    bi.bmiHeader.biHeight = -15;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    DWORD* px = NULL;
    HBITMAP hbm = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, (void**)&px, NULL, 0);
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 64; x++)
        {
            const int u = x % 16;
            DWORD c = 0;
            switch (x / 16)
            {
            case 0:
                if (u >= 3 && u <= 12 && y >= 1 && y <= 13)
                    c = (u == 3 || u == 12 || y == 1 || y == 13) ? 0xFF404040 : 0xFFFFFFFF;
                break;
            case 1:
                if (y >= 4 && y <= 13 && u >= 1 && u <= 14)
                    c = (y == 4 || y == 13 || u == 1 || u == 14) ? 0xFF8A6A10 : 0xFFE8C050;
                break;
            case 2:
                if (u >= 2 && u <= 13 && y >= 1 && y <= 13)
                    c = (u >= 5 && u <= 10 && y <= 5) ? 0xFFD0D0D0 : 0xFF3060C0;
                break;
            default:
                if (u >= 4 && u <= 11 && y >= 2 && y <= 12 && (u <= 5 || y == 2 || y == 7 || y == 12 || u >= 10))
                    c = 0xFFE0E0E0;
                break;
            }
            px[y * 64 + x] = c;
        }
    return hbm;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH br = CreateSolidBrush(RGB(45, 45, 48));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, br);
        DeleteObject(br);
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const int dark = argc > 2 ? atoi(argv[2]) : 1;
    CQVTPVisualManagerVS2012::SetStyle(dark ? 1 : 0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    qvtpGlobalData.ShowKeyboardCues = TRUE;

    CQVTPToolBarImages& images = CQVTPToolBar::Statics().Images;
    images.SetImageSize(CSize(16, 15));
    HBITMAP hbm = MakePictures();
    images.AppendBitmap(hbm, TRUE);
    DeleteObject(hbm);

    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPToolbarWindowShowcase");
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(wc.lpszClassName, _T("Toolbars"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 520,
                             300, NULL, NULL, wc.hInstance, NULL);
    if (hwnd == NULL)
        return 1;
    CWnd* pParent = CWnd::FromHandle(hwnd);

    // Text labels; Save and Bold disabled, Open hot.
    CQVTPToolBar labels;
    labels.CreateToolBar(pParent);
    const UINT idsLabels[] = {100, 101, 102, 0, 103};
    labels.SetButtons(idsLabels, 5);
    LPCTSTR texts[] = {_T("&New"), _T("&Open"), _T("&Save"), NULL, _T("&Bold")};
    for (int i = 0; i < 5; i++)
        labels.SetButtonText(i, texts[i]);
    labels.SetButtonStyle(2, CQVTPToolbarButton::StyleDisabled);
    labels.SetButtonStyle(4, CQVTPToolbarButton::StyleDisabled);
    labels.EnableTextLabels(TRUE);

    // A short bar: what does not fit goes behind the chevron.
    CQVTPToolBar chevron;
    chevron.CreateToolBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE801);
    const UINT idsShort[] = {100, 101, 0, 102, 103, 100, 101, 102};
    chevron.SetButtons(idsShort, 8, FALSE);
    chevron.SetButtonStyle(3, CQVTPToolbarButton::StyleDisabled);
    chevron.EnableCustomizeButton(TRUE, 9000, _T("Customize..."));
    chevron.SetMaxStretchLength(150);
    chevron.AdjustLayout();
    CRect rect;
    labels.GetWindowRect(&rect);
    chevron.SetWindowPos(NULL, 0, rect.Height() + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    // Docked: borders and the gripper at the left.
    CQVTPDockBar dock;
    dock.Create(CBRS_ALIGN_TOP, CRect(0, 110, 520, 160), pParent, 0xE81B);
    CQVTPDockBarRow* pRow = dock.AddRow(0, 30);
    CQVTPToolBar docked;
    docked.CreateToolBar(&dock, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE802);
    const UINT idsDocked[] = {100, 101, 102, 0, 103};
    docked.SetButtons(idsDocked, 5, FALSE);
    CRect rectDock(0, 0, 200, 30);
    dock.ClientToScreen(&rectDock);
    if (pRow != NULL)
        pRow->AddBar(&docked, &rectDock);
    docked.AdjustLayout();
    dock.ShowWindow(SW_SHOW);

    // Wrapped: two buttons a row; the checked one keeps to its row.
    CQVTPToolBar wrapped;
    wrapped.CreateToolBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE804);
    const UINT idsWrapped[] = {100, 101, 102, 103};
    wrapped.SetButtons(idsWrapped, 4, FALSE);
    wrapped.SetButtonStyle(0, CQVTPToolbarButton::StyleChecked);
    wrapped.WrapButtons(50);
    const CSize sizeWrapped = wrapped.CalcContentSize(FALSE);
    wrapped.SetWindowPos(NULL, 360, 190, sizeWrapped.cx + 20, sizeWrapped.cy + 10, SWP_NOZORDER);
    wrapped.ArrangeButtons();
    wrapped.Invalidate();

    // Two menus: "File" opened from the keyboard, then Right moved the open menu to "Edit",
    // a split button (its command left of the arrow).
    CQVTPToolBar menus;
    menus.CreateToolBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE803);
    int iImage = 1;
    for (LPCTSTR lpszName : {_T("&File"), _T("&Edit")})
    {
        HMENU hMenu = CreatePopupMenu();
        AppendMenu(hMenu, MF_STRING, 100, _T("&New"));
        AppendMenu(hMenu, MF_STRING, 101, _T("&Open"));
        // Shown by their pictures: a folder and a disk.
        const UINT uiCommand = iImage == 2 ? 101 : 0;
        CQVTPToolbarMenuButton* pButton = new CQVTPToolbarMenuButton(uiCommand, hMenu, iImage++, lpszName);
        menus.InsertButton(pButton);
        DestroyMenu(hMenu);
    }
    menus.AdjustLayout();
    menus.SetWindowPos(NULL, 0, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UpdateWindow(hwnd);
    menus.ActivateMenuButton(menus.GetButton(0));
    menus.HighlightNextButton();

    UpdateWindow(hwnd);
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
    for (int i = 0; i < menus.GetCount(); i++)
        menus.GetButton(i)->OnCancelMode();
    menus.DestroyWindow();
    wrapped.DestroyWindow();
    labels.DestroyWindow();
    chevron.DestroyWindow();
    docked.DestroyWindow();
    dock.DestroyWindow();
    DestroyWindow(hwnd);
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
