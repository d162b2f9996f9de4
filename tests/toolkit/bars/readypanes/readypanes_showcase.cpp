// Caption bars in a window, for looking at: readypanes_showcase.exe [seconds] [dark]
// Top: an image, a drop-down button and a text with a hyperlink and a bold part;
// below: a message bar with its close button; at the bottom a dialog bar smaller than its
// dialog, with its scroll buttons; right of it an outlook page scrolled by one button.
#include <afxwin.h>

#include "QVTPCaptionBar.h"
#include "QVTPDialogBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

namespace
{
// The caller owns the returned bitmap and deletes it once it has been handed to a bar or page.
HBITMAP SolidBitmap(int cx, int cy, COLORREF color)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Compatible with the screen, not with the new memory DC, whose default bitmap is monochrome
    // and would lose the colour.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ old = ::SelectObject(hdc, hbm);
    RECT rc = {0, 0, cx, cy};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    // The presence of a second argument is enough; its text is not looked at.
    const BOOL bDark = argc > 2;
    CQVTPVisualManagerVS2012::SetStyle(bDark ? 1 : 0);
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));

    // Declared before the bars so that it is destroyed after them, as locals go in reverse order.
    // A plain CWnd does not delete itself, so it may live on the stack.
    CWnd site;
    // A system colour index plus one, cast to a brush, is how a window class names a system colour
    // for its background.
    const CString strClass =
        AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!site.CreateEx(0, strClass, _T("Caption bars"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 620, 330, NULL,
                       NULL))
        return 1;

    CQVTPCaptionBar bar;
    bar.Create(WS_VISIBLE | CBRS_TOP, &site, 101);
    HBITMAP hbm = SolidBitmap(16, 16, RGB(0, 150, 60));
    bar.SetBitmap(hbm, (COLORREF)-1);
    ::DeleteObject(hbm);
    bar.SetButton(_T("Recipes"), 501);
    // The \b characters split the text into parts and the tags give a part its kind: plain, bold,
    // a single plain space, then the hyperlink.
    bar.SetText(_T("Line 2 runs strip 0.80 mm \b<b>steel 08F</b>\b \b<a>show calibration</a>"));
    // The height is asked for only after the image, button and text are set, because it depends on
    // the content.
    bar.SetWindowPos(NULL, 0, 0, 620, bar.GetBarHeight() + 8, SWP_NOZORDER);

    CQVTPCaptionBar message;
    message.Create(WS_VISIBLE | CBRS_TOP, &site, 102, -1, TRUE);
    // The last argument turns the drop-down off, so the command is sent on release instead of on
    // press.
    message.SetButton(_T("Reload"), 502, CQVTPCaptionBar::ALIGN_LEFT, FALSE);
    message.SetText(_T("The calibration table changed on another station."));
    message.SetWindowPos(NULL, 0, 70, 620, message.GetBarHeight(), SWP_NOZORDER);

    CQVTPDialogBar panel;
    panel.EnableVisualManagerStyle();
    panel.Create(_T("Settings"), &site, TRUE, 100, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 103);
    panel.SetWindowPos(NULL, 0, 130, 300, 150, SWP_NOZORDER);

    CQVTPOutlookBarPane page;
    page.Create(&site, 0x50402808, 104);
    const COLORREF colors[] = {RGB(200, 60, 40), RGB(40, 120, 200), RGB(60, 160, 60), RGB(200, 160, 40),
                               RGB(140, 60, 160), RGB(40, 160, 160)};
    const LPCTSTR labels[] = {_T("Coils"), _T("Calibration tables of the thickness gauge"), _T("Alarms"),
                              _T("Shift report"), _T("Trends"), _T("Settings")};
    for (int i = 0; i < 6; ++i)
    {
        HBITMAP hbmImage = SolidBitmap(32, 32, colors[i]);
        page.AddButtonWithImage(page.AddImage(hbmImage), labels[i], 600 + i);
        ::DeleteObject(hbmImage);
    }
    // Six images of 32 pixels need 192 pixels even without labels, more than the 180 given here,
    // so there is something to scroll. The size must be set before ScrollDown.
    page.SetWindowPos(NULL, 320, 130, 150, 180, SWP_NOZORDER);
    page.ScrollDown();

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    // Runs until the deadline whether or not messages arrive: the queue is emptied without
    // waiting, then the loop sleeps 20 ms.
    while (::GetTickCount() < dwEnd)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    return 0;
}
