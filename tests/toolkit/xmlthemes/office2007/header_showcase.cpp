// A report list in a toolkit frame with its header in the toolkit's look, in one Office 2007 or
// Office 2010 style, for looking at the header's items: at rest, with the first item hot under
// the pointer or held down by a real press (SendInput) until the end. Prints "ready" once the
// header shows the state asked for.
// header_showcase.exe [seconds] [2007|2010] [style] [normal|hot|pressed]
#include <afx.h>
#include <afxwin.h>
#include <afxcmn.h>

#include "QVTPFrameWnd.h"
#include "QVTPListCtrl.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager2010.h"

#include "screen_probe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using screen_probe::SendMouse;

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    const bool office2010 = argc > 2 && strcmp(argv[2], "2010") == 0;
    const int style = argc > 3 ? atoi(argv[3]) : 0;
    const char* state = argc > 4 ? argv[4] : "normal";
    const bool hot = strcmp(state, "hot") == 0, pressed = strcmp(state, "pressed") == 0;
    CWinApp app(_T("HeaderShowcase"));
    if (office2010)
    {
        CQVTPVisualManager2010::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2010));
    }
    else
    {
        CQVTPVisualManager2007::SetStyle(style);
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager2007));
    }
    CQVTPVisualManager::GetInstance();

    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    pFrame->Create(NULL, _T("Header"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 160));
    CQVTPListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    list.InsertColumn(0, _T("Coil"), LVCFMT_LEFT, 120);
    list.InsertColumn(1, _T("Pass"), LVCFMT_LEFT, 120);
    list.InsertColumn(2, _T("Gap"), LVCFMT_LEFT, 120);
    list.InsertItem(0, _T("C-1041"));
    list.InsertItem(1, _T("C-1042"));
    list.SendMessage(QVTM_ONSETCONTROLVMMODE, TRUE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(pFrame->GetSafeHwnd());
    pFrame->UpdateWindow();
    Pump();

    CQVTPHeaderCtrl& header = list.GetHeaderCtrl();
    CRect rectItem;
    header.GetItemRect(0, rectItem);
    CPoint pt(rectItem.left + 20, rectItem.CenterPoint().y);
    header.ClientToScreen(&pt);
    if (hot || pressed)
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
    bool bAnnounced = false, bDown = false;
    const DWORD dwEnd = ::GetTickCount() + seconds * 1000;
    while (::GetTickCount() < dwEnd)
    {
        Pump();
        if (pressed && !bDown && header.GetHotItem() == 0)
        {
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            bDown = true;
        }
        // Told once the header shows what was asked for, for whoever takes the screenshot.
        const bool bReady = pressed ? ::GetCapture() == header.GetSafeHwnd() : !hot || header.GetHotItem() == 0;
        if (!bAnnounced && bReady && !::GetUpdateRect(header.GetSafeHwnd(), NULL, FALSE))
        {
            printf("ready\n");
            fflush(stdout);
            bAnnounced = true;
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    if (bDown)
        SendMouse(MOUSEEVENTF_LEFTUP);
    Pump();
    pFrame->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
