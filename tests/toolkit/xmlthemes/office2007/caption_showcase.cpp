// A toolkit frame in one styled look with its caption buttons, one of them under the pointer
// (moved there with SendInput), for looking at (not run by CTest):
// caption_showcase.exe LOOK [HOT] [seconds] [max]
//   LOOK   2007blue 2007black 2007aqua 2007silver 2010blue 2010silver 2010black carbon
//   HOT    close, maximize, minimize or none
//   max    the frame maximized
#include <afx.h>
#include <commctrl.h>
#include <afxwin.h>

#include "QVTPCaptionButton.h"
#include "QVTPFrameImpl.h"
#include "QVTPFrameWnd.h"
#include "QVTPVisualManager2007.h"
#include "QVTPVisualManager2010.h"
#include "QVTPVisualManagerCarbon.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The position of a name in its table is the style number given to SetStyle, so reordering a table
// changes the look a name selects: "2010black" is index 2 and calls SetStyle(2). Names must match
// exactly, case included; an unknown one returns FALSE with no manager set.
BOOL InstallLook(const char* name)
{
    static const char* const k2007[] = {"2007blue", "2007black", "2007aqua", "2007silver"};
    static const char* const k2010[] = {"2010blue", "2010silver", "2010black"};
    for (int i = 0; i < 4; i++)
        if (strcmp(name, k2007[i]) == 0)
        {
            CQVTPVisualManager2007::SetStyle(i);
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
            return TRUE;
        }
    for (int i = 0; i < 3; i++)
        if (strcmp(name, k2010[i]) == 0)
        {
            CQVTPVisualManager2010::SetStyle(i);
            CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
            return TRUE;
        }
    if (strcmp(name, "carbon") == 0)
    {
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerCarbon));
        return TRUE;
    }
    return FALSE;
}

void Pump(DWORD ms)
{
    const DWORD dwEnd = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < dwEnd)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Returns on new input or after 20 ms, so the end time is checked even when no message
        // comes, without spinning.
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

void MovePointer(CPoint pt)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Absolute mouse input spans the primary screen in 65536 steps. Rounding up keeps the pixel
    // when the system scales back: with 1920 columns, x = 100 gives 3414, which maps back to 100;
    // rounded down, 3413 would land on 99.
    in.mi.dx = (LONG)(((LONGLONG)pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) - 1) / GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = (LONG)(((LONGLONG)pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
}
} // namespace

int main(int argc, char** argv)
{
    CWinApp app(_T("VornaCaptionShowcase"));
    if (argc < 2 || !InstallLook(argv[1]))
        return 2;
    const char* hot = argc > 2 ? argv[2] : "none";
    const int seconds = argc > 3 ? atoi(argv[3]) : 10;
    const BOOL bMax = argc > 4 && strcmp(argv[4], "max") == 0;

    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    pFrame->Create(NULL, _T("Caption buttons"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 160));
    pFrame->ShowWindow(bMax ? SW_MAXIMIZE : SW_SHOW);
    SetForegroundWindow(pFrame->GetSafeHwnd());
    pFrame->SetActiveWindow();
    // The messages from showing and activating the frame are handled first, so that the button is
    // looked up and measured afterwards.
    Pump(500);
    const UINT hit = strcmp(hot, "close") == 0      ? CQVTPFrameImpl::HitClose
                     : strcmp(hot, "maximize") == 0 ? CQVTPFrameImpl::HitMaximize
                     : strcmp(hot, "minimize") == 0 ? CQVTPFrameImpl::HitMinimize
                                                    : 0;
    // Stays NULL for "none" or any unknown word, and the pointer is then left where it is.
    CQVTPCaptionButton* pButton = hit != 0 ? pFrame->m_Impl.FindCaptionButton(hit) : NULL;
    if (pButton != NULL)
    {
        CRect rectWindow;
        pFrame->GetWindowRect(rectWindow);
        const CRect rect = pButton->GetRect();
        // The button's rectangle is taken as relative to the window's corner, not the client
        // area's, so the window's screen position is added. The bottom edge is exclusive: bottom -
        // 2 is the last row but one.
        MovePointer(rectWindow.TopLeft() + CPoint(rect.CenterPoint().x, rect.bottom - 2));
    }
    Pump(seconds * 1000);
    pFrame->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
