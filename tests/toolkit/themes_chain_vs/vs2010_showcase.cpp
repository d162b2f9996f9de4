// A window painted in the VS2010 look: the main-window background behind a docking caption
// pair, document tabs and a splitter. Closes itself after the given number of seconds
// (default 20).
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManagerVS2010.h"

#include <cstdlib>

namespace
{
CQVTPVisualManagerVS2010* g_pTheme = NULL;

void Paint(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    CDC dc;
    dc.Attach(hdc);
    CQVTPVisualManagerVS2010* t = g_pTheme;
    RECT rc;
    GetClientRect(hWnd, &rc);
    CRect client(rc);
    CFont* pOldFont = dc.SelectObject(&qvtpGlobalData.FontRegular);
    dc.SetBkMode(TRANSPARENT);

    // The whole client area as the frame's background, in two strips painted separately
    // over the same span: the bands must meet without a seam.
    CRect upper(client.left, client.top, client.right, client.top + client.Height() / 3);
    CRect lower(client.left, upper.bottom, client.right, client.bottom);
    for (const CRect& strip : {upper, lower})
    {
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(strip);
        t->OnFillMainWindowBackground(&dc, client, NULL);
        dc.RestoreDC(nSaved);
    }

    // Document tabs.
    CQVTPBaseTabWnd tabs;
    tabs.m_bMDITabsMode = TRUE;
    tabs.m_tabs.resize(3);
    tabs.m_tabs[0].label = _T("Channel 1");
    tabs.m_tabs[1].label = _T("Channel 2");
    tabs.m_tabs[2].label = _T("Trend");
    tabs.m_nActiveTab = 0;
    tabs.m_iHighlighted = 1;
    tabs.m_bMDIFocused = tabs.m_bIsActiveInMDITabGroup = TRUE;
    for (int i = 0; i < 3; i++)
        t->OnDrawTab(&dc, CRect(10 + i * 100, 10, 10 + i * 100 + 96, 32), i, i == 0, &tabs);
    CRect page(10, 32, 330, 200);
    dc.FillSolidRect(page, RGB(255, 255, 255));

    // Docking captions, active and inactive.
    COLORREF clr = t->OnFillDockingCaption(&dc, NULL, TRUE, CRect(350, 10, 600, 30), CRect());
    dc.SetTextColor(clr);
    dc.TextOut(356, 12, _T("Active pane"));
    clr = t->OnFillDockingCaption(&dc, NULL, FALSE, CRect(350, 120, 600, 140), CRect());
    dc.SetTextColor(clr);
    dc.TextOut(356, 122, _T("Inactive pane"));

    dc.SelectObject(pOldFont);
    dc.Detach();
    EndPaint(hWnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_PAINT:
        Paint(hWnd);
        return 0;
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    g_pTheme = new CQVTPVisualManagerVS2010;
    WNDCLASS wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = _T("QVTPVS2010Showcase");
    RegisterClass(&wc);
    HWND hWnd = CreateWindow(wc.lpszClassName, _T("VS2010 theme"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 640,
                             400, NULL, NULL, wc.hInstance, NULL);
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    delete g_pTheme;
    return 0;
}
