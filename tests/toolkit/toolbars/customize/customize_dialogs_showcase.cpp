// The button appearance dialog or the image editor, for looking at:
// customize_dialogs_showcase.exe [seconds] [appearance|editor]
// Each dialog runs modally and is closed by a timer after the seconds.
#include "QVTPButtonAppearanceDlg.h"
#include "QVTPImageEditDlg.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"

namespace
{
// With no window, SetTimer ignores the id passed in and returns a new one, which the callback
// needs to stop the timer.
UINT_PTR g_timer = 0;
// Fires once: it stops its own timer, then posts IDCANCEL to the active window, which ends a modal
// dialog as its Cancel button would.
void CALLBACK CloseActive(HWND, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(NULL, g_timer);
    if (HWND hWnd = ::GetActiveWindow())
        ::PostMessage(hWnd, WM_COMMAND, IDCANCEL, 0);
}

// Draws a strip of 16-pixel cells, each with a 10 x 10 coloured square. The caller owns the
// returned bitmap.
HBITMAP Picture(int cx, int cy, int nVariant)
{
    HDC hdcScreen = ::GetDC(NULL);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rect = {0, 0, cx, cy};
    ::FillRect(hdc, &rect, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
    const COLORREF colors[] = {RGB(200, 40, 40), RGB(40, 140, 40), RGB(40, 60, 200), RGB(220, 180, 30)};
    for (int i = 0; i < cx / 16; i++)
    {
        // nVariant shifts the colours: with 1, cell 0 takes colors[1], green, and cell 3 wraps
        // round to colors[0], red.
        HBRUSH hbr = ::CreateSolidBrush(colors[(i + nVariant) % 4]);
        RECT r = {i * 16 + 3, 2, i * 16 + 13, 12};
        ::FillRect(hdc, &r, hbr);
        ::DeleteObject(hbr);
    }
    ::SetPixel(hdc, 1, 1, RGB(0, 0, 0));
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 10;
    const char* pszWhat = argc > 2 ? argv[2] : "appearance";
    CFrameWnd* pFrame = new CFrameWnd;
    pFrame->Create(NULL, _T("Customize dialogs showcase"), WS_OVERLAPPEDWINDOW, CRect(10, 10, 500, 400));
    // Set before DoModal, which blocks; the dialog's own message loop dispatches the timer.
    g_timer = ::SetTimer(NULL, 0, nSeconds * 1000, CloseActive);
    if (strcmp(pszWhat, "editor") == 0)
    {
        CBitmap bmp;
        // Attach hands the bitmap to bmp, which deletes it when the block ends.
        bmp.Attach(Picture(16, 15, 0));
        CQVTPImageEditDlg dlg(&bmp, pFrame, -1);
        dlg.DoModal();
    }
    else
    {
        CQVTPToolBarImages images;
        images.SetImageSize(CSize(16, 15));
        HBITMAP hbm = Picture(16 * 12, 15, 1);
        images.AppendBitmap(hbm);
        ::DeleteObject(hbm);
        CQVTPToolbarButton button(700, -1, _T("&Measure\tCtrl+M"), TRUE);
        button.m_bImage = TRUE;
        button.m_bUserButton = TRUE;
        // Counting from 0, this is the third of the twelve cells, with colour (2 + 1) % 4 = 3, the
        // yellow square.
        button.m_iUserImage = 2;
        button.m_bText = TRUE;
        CButtonAppearanceDlg dlg(&button, &images, pFrame, 0, FALSE);
        dlg.DoModal();
    }
    pFrame->DestroyWindow();
    return 0;
}
