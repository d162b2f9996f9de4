// A host window whose container is built from a description resource (a frame, a title,
// three lamps with captions and a switch), for looking at. Closes itself after the given
// number of seconds (default 20).
#include "QVTPVisualContainerCtrl.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Visual description", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 520, 340), NULL, 0);
    CQVTPVisualContainerCtrl ctrl;
    if (!ctrl.GetVisualContainer()->LoadFromXML(600u))
        return 1;
    ctrl.Create(CRect(8, 8, 488, 288), &frame, 1);
    ctrl.RedrawWindow();
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == frame.GetSafeHwnd())
            break;
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    frame.DestroyWindow();
    return 0;
}
