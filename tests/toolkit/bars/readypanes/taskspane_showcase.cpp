// Tasks panes in a window, for looking at: taskspane_showcase.exe [seconds] [vs2012]
// Left: a pane of two pages showing its first, with a collapsed group and a bottom group;
// right: a short pane scrolled down, with both scroll buttons; below it a pane with a
// caption carrying Back, Forward and the pages menu button, on its second page, whose long
// label wraps while its long link ends in an ellipsis.
#include <afxwin.h>

#include "QVTPTasksPane.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

namespace
{
HIMAGELIST Icons(int n)
{
    HIMAGELIST h = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, n, 0);
    const COLORREF colors[] = {RGB(0, 120, 215), RGB(0, 150, 60), RGB(200, 80, 0), RGB(120, 0, 160)};
    for (int i = 0; i < n; ++i)
    {
        HDC hdcScreen = ::GetDC(NULL);
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
        HDC hdc = ::CreateCompatibleDC(hdcScreen);
        HGDIOBJ old = ::SelectObject(hdc, hbm);
        RECT rc = {0, 0, 16, 16};
        HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
        ::FillRect(hdc, &rc, magenta);
        ::DeleteObject(magenta);
        RECT inner = {2, 2, 14, 14};
        HBRUSH brush = ::CreateSolidBrush(colors[i % 4]);
        ::FillRect(hdc, &inner, brush);
        ::DeleteObject(brush);
        ::SelectObject(hdc, old);
        ::DeleteDC(hdc);
        ::ReleaseDC(NULL, hdcScreen);
        ::ImageList_AddMasked(h, hbm, RGB(255, 0, 255));
        ::DeleteObject(hbm);
    }
    return h;
}

void Fill(CQVTPTasksPane& pane)
{
    HIMAGELIST h = Icons(4);
    pane.SetIcons(h);
    ::ImageList_Destroy(h);
    const int nDetails = pane.AddPage(_T("Details"));
    const int g1 = pane.AddGroup(0, _T("Strip"), FALSE, TRUE);
    pane.AddTask(g1, _T("Open coil record"), 0, 32001);
    pane.AddTask(g1, _T("Measure thickness"), 1, 32002);
    pane.AddSeparator(g1);
    pane.AddTask(g1, _T("Export to file"), 2, 32003);
    const int g2 = pane.AddGroup(0, _T("Calibration"));
    pane.AddTask(g2, _T("Start"), 3, 32004);
    pane.SetGroupCollapsed(g2, TRUE);
    const int g3 = pane.AddGroup(0, _T("Rolls"));
    pane.AddTask(g3, _T("Roll gap"), 0, 32005);
    pane.AddLabel(g3, _T("Last change 02:10"), -1, TRUE);
    const int g4 = pane.AddGroup(0, _T("Station"), TRUE);
    pane.AddLabel(g4, _T("Line 2 ready"), 1);
    const int g5 = pane.AddGroup(nDetails, _T("Details"));
    pane.AddTask(g5, _T("Show profile"), 2, 32006);
    pane.AddLabel(g5, _T("Profile taken at the exit of stand 4 after the last pass"), 3);
    pane.AddTask(g5, _T("Compare the profile with the previous coil of this order"), 1, 32007);
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    if (argc > 2)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();

    CWnd site;
    const CString strClass =
        AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    if (!site.CreateEx(0, strClass, _T("Tasks panes"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 520, 420, NULL,
                       NULL))
        return 1;

    CQVTPTasksPane pane;
    pane.CreateWithRect(_T("Mill tasks"), &site, CRect(0, 0, 250, 420), FALSE, 201,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0);
    Fill(pane);
    // The navigation toolbar on top, after a visit to the second page and back.
    pane.SetNavigationToolBarForced(TRUE);
    pane.SetActivePage(1);
    pane.GoBack();

    CQVTPTasksPane scrolled;
    scrolled.CreateWithRect(_T("Short"), &site, CRect(260, 0, 510, 200), FALSE, 202,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed, 0);
    Fill(scrolled);
    scrolled.SetGroupCollapsed(1, FALSE);
    scrolled.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    CQVTPTasksPane captioned;
    captioned.CreateWithRect(_T("Station"), &site, CRect(260, 210, 510, 420), TRUE, 203,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CQVTPDockingControlBar::TabStyleTabbed,
                             CQVTPBaseControlBar::BarCanClose);
    captioned.m_bWrapLabels = TRUE;
    Fill(captioned);
    captioned.SetActivePage(1);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(20);
    }
    return 0;
}
