// The test frame with two dock rows, shown for a screenshot: bars_showcase.exe [seconds]
#include <afxwin.h>

#include <memory>
#include <vector>

#include "qvtp_test_frame.h"

int qvtp_test::TestBar::s_nLive = 0;

int main(int argc, char** argv)
{
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    qvtp_test::TestFrame frame;
    // The dock bar starts 0 pixels thick and grows with the rows docked into it.
    if (!frame.CreateHidden(640, 240, 640, 0))
        return 1;
    const COLORREF colors[] = {RGB(230, 200, 160), RGB(170, 210, 240), RGB(200, 230, 170), RGB(240, 190, 210)};
    std::vector<std::unique_ptr<qvtp_test::TestBar>> bars;
    for (int i = 0; i < 5; ++i)
    {
        auto pBar = std::make_unique<qvtp_test::TestBar>(CSize(120 + 20 * (i % 2), i < 3 ? 26 : 30), colors[i % 4]);
        pBar->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        pBar->CreateIn(&frame.m_dockTop, 101 + i);
        // The first bar of each row opens it; the others dock into it at their places.
        if (i == 0 || i == 3)
            frame.m_dockTop.DockControlBar(pBar.get(), 0);
        else
        {
            CRect rect(i < 3 ? i * 150 : (i - 3) * 200 + 20, i < 3 ? 0 : 26, 0, 0);
            rect.right = rect.left + pBar->m_sizeWanted.cx;
            rect.bottom = rect.top + pBar->m_sizeWanted.cy;
            frame.m_dockTop.ClientToScreen(&rect);
            frame.m_dockTop.DockControlBar(pBar.get(), 4, &rect);
        }
        bars.push_back(std::move(pBar));
    }
    frame.ShowWindow(SW_SHOW);
    frame.m_dockTop.ShowWindow(SW_SHOW);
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
