// A grid in a toolkit frame in one Office 2007 (or, with "2010", Office 2010) style, for looking
// at its header: the first column sorted ascending, the second descending, a few rows under them,
// the row header with the select-all corner at the left; with "pressed" the first column's header
// is held down by a real press (SendInput) until the end.
// grid_header_showcase.exe [seconds] [style] [normal|pressed] [2010]
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPFrameWnd.h"
#include "QVTPGridCtrl.h"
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
    const int style = argc > 2 ? atoi(argv[2]) : 0;
    const bool pressed = argc > 3 && strcmp(argv[3], "pressed") == 0;
    const bool office2010 = argc > 4 && strcmp(argv[4], "2010") == 0;
    CWinApp app(_T("GridHeaderShowcase"));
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
    pFrame->Create(NULL, _T("Grid header"), WS_OVERLAPPEDWINDOW, CRect(20, 20, 420, 200));
    CQVTPGridCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    grid.SetTreeMode(FALSE);
    grid.m_bRowHeader = TRUE;
    grid.InsertColumn(-1, _T("Coil"), 120);
    grid.InsertColumn(-1, _T("Pass"), 120);
    grid.InsertColumn(-1, _T("Gap"), 120);
    const LPCTSTR coils[] = {_T("C-1041"), _T("C-1042"), _T("C-1043")};
    for (int i = 0; i < 3; i++)
    {
        CQVTPGridRow* pRow = new CQVTPGridRow(3);
        pRow->AddItem(new CQVTPGridItem(COleVariant(coils[i])));
        pRow->AddItem(new CQVTPGridItem(COleVariant((long)(i + 1))));
        pRow->AddItem(new CQVTPGridItem(COleVariant(2.5 - i * 0.25)));
        grid.AddRow(pRow, FALSE);
    }
    grid.SetSortColumn(0, TRUE);
    grid.SetSortColumn(1, FALSE, TRUE);
    pFrame->RecalcLayout();
    grid.AdjustLayout();
    pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(pFrame->GetSafeHwnd());
    pFrame->UpdateWindow();
    Pump();
    if (pressed)
    {
        CPoint pt(grid.GetListRect().left + 20, grid.GetListRect().top / 2);
        grid.ClientToScreen(&pt);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
    }
    bool bAnnounced = false;
    const DWORD dwEnd = ::GetTickCount() + seconds * 1000;
    while (::GetTickCount() < dwEnd)
    {
        Pump();
        // Told once the header shows what was asked for, for whoever takes the screenshot.
        if (!bAnnounced && (!pressed || grid.GetPressedHeaderColumn() == 0))
        {
            grid.UpdateWindow();
            printf("ready\n");
            fflush(stdout);
            bAnnounced = true;
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    if (pressed)
        SendMouse(MOUSEEVENTF_LEFTUP);
    Pump();
    pFrame->DestroyWindow();
    CQVTPVisualManager::DestroyInstance(FALSE);
    return 0;
}
