// The tab strips of the nine looks, one under the other, painted through the installed theme.
// Closes itself after the given number of seconds (default 20): tab_strips.exe [seconds]
// [vs2012] (the station's look instead of the base theme). The first tab of each strip has an icon.
#include "QVTPBaseTabWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <cstring>

#include <cstdlib>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    if (argc > 2 && strcmp(argv[2], "vs2012") == 0)
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CWnd frame;
    frame.CreateEx(0, EnsureWindowClass(_T("QVTPTabStrips")), _T("Tab strips"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                   10, 10, 520, 9 * 60 + 40, NULL, NULL);
    CQVTPTabWnd strips[9];
    CWnd pages[9][4];
    static const LPCTSTR labels[4] = {_T("Channel"), _T("Chart"), _T("Log & trace"), _T("Setup")};
    for (int look = 0; look < 9; look++)
    {
        CQVTPTabWnd& tabs = strips[look];
        tabs.Create(look, CRect(4, 4 + look * 60, 500, 4 + look * 60 + 56), &frame, 100 + look,
                    look % 2 == 0 ? CQVTPBaseTabWnd::LOCATION_TOP : CQVTPBaseTabWnd::LOCATION_BOTTOM);
        for (int i = 0; i < 4; i++)
        {
            pages[look][i].Create(EnsureWindowClass(_T("QVTPTabStripsPage")), _T(""), WS_CHILD, CRect(0, 0, 1, 1), &tabs,
                                  200 + i);
            tabs.AddTab(&pages[look][i], labels[i], -1, FALSE);
        }
        if (look == 8)
        {
            tabs.SetTabBkColor(0, RGB(0, 150, 0));
            tabs.SetTabBkColor(2, RGB(200, 120, 0));
        }
        if (look == 3)
        {
            // Shown as a document group: the theme's band runs between strip and documents.
            tabs.SetTabCloseButtonMode(1);
            tabs.m_bMDITabsMode = TRUE;
            tabs.m_nBorderSize = 4;
        }
        // The first tab has an icon: in colour, or grey where the look draws images grey.
        tabs.SetTabHicon(0, ::LoadIcon(NULL, IDI_WARNING));
        tabs.SetActiveTab(1);
        tabs.m_bAnimateMarker = FALSE;
    }
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == frame.m_hWnd)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    frame.DestroyWindow();
    CQVTPVisualManager::DestroyInstance(TRUE);
    return 0;
}
