// The test frame with two dock rows, a floating bar in its mini frame (caption and buttons)
// and a floating frame of two panes, over the smart docking markers, in the VS2012 look:
// floating_showcase.exe [seconds]
#include <afxwin.h>

#include <memory>
#include <vector>

#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPVisualManagerVS2012.h"
#include "qvtp_test_frame.h"

// Builds one static scene and holds it on screen for a set time. A hidden test frame gets five
// coloured bars docked in two rows, then a sixth bar is floated into a mini frame. A second popup
// frame takes two stacked panes, and the docking markers go up last because they need the frame
// and the mini frame to exist. A timed loop keeps everything painted before the teardown. Exit
// codes 1 to 3 tell which window could not be made.
int qvtp_test::TestBar::s_nLive = 0;

int main(int argc, char** argv)
{
    // Text that is not a number gives 0, so the loop below never runs and the scene is torn down
    // at once.
    const int nSeconds = argc > 1 ? atoi(argv[1]) : 5;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    CQVTPVisualManager::GetInstance();
    CQVTPMenuGlyphs::Initialize();
    CQVTPDockManager::SetDockingMode(128, 1);

    qvtp_test::TestFrame frame;
    if (!frame.CreateHidden(640, 360, 640, 0))
        return 1;
    frame.MoveWindow(20, 20, 640, 360);
    const COLORREF colors[] = {RGB(230, 200, 160), RGB(170, 210, 240), RGB(200, 230, 170), RGB(240, 190, 210)};
    std::vector<std::unique_ptr<qvtp_test::TestBar>> bars;
    for (int i = 0; i < 6; ++i)
    {
        auto pBar = std::make_unique<qvtp_test::TestBar>(CSize(120 + 20 * (i % 2), i < 3 ? 26 : 30), colors[i % 4]);
        pBar->m_dwEnabledAlignment = CBRS_ALIGN_ANY;
        pBar->CreateIn(&frame.m_dockTop, 101 + i);
        if (i == 0 || i == 3)
            frame.m_dockTop.DockControlBar(pBar.get(), 0);
        else if (i < 5)
        {
            // Bars 1 and 2 land at x 150 and 300 in the first row. Bar 4 lands at (4 - 3) * 200 +
            // 20 = 220, 26 pixels down, just under the first row's height.
            CRect rect(i < 3 ? i * 150 : (i - 3) * 200 + 20, i < 3 ? 0 : 26, 0, 0);
            rect.right = rect.left + pBar->m_sizeWanted.cx;
            rect.bottom = rect.top + pBar->m_sizeWanted.cy;
            frame.m_dockTop.ClientToScreen(&rect);
            frame.m_dockTop.DockControlBar(pBar.get(), 4, &rect);
        }
        // The vector owns the bars. Moving the pointer leaves the bar itself in place, so the
        // address given to the dock bar stays good when the vector grows.
        bars.push_back(std::move(pBar));
    }
    frame.ShowWindow(SW_SHOW);
    frame.m_dockTop.ShowWindow(SW_SHOW);

    // The sixth bar floats.
    CQVTPDockManager manager;
    qvtp_test::TestBar& floating = *bars[5];
    floating.SetWindowText(_T("Floating bar"));
    // Was 140 x 30 from the loop; the new size matches the 180 x 60 rectangle floated next.
    floating.m_sizeWanted = CSize(180, 60);
    floating.FloatControlBar(CRect(360, 180, 540, 240), 0, FALSE);
    CQVTPMiniFrameWnd* pMini = floating.GetParentMiniFrame();
    if (pMini == NULL)
        return 2;
    pMini->m_pDockManager = &manager;
    pMini->m_bActive = TRUE;
    pMini->SetWindowText(_T("Floating bar"));
    pMini->SetWindowPos(&CWnd::wndTop, 360, 180, 180 + 8, 60 + 8 + pMini->GetCaptionHeight(),
                        SWP_NOACTIVATE | SWP_FRAMECHANGED);
    floating.ShowWindow(SW_SHOWNA);
    pMini->ShowWindow(SW_SHOWNA);
    pMini->RecalcLayout();

    // A floating frame of two panes, one above the other: the application's title on the
    // frame, each pane its own caption.
    CQVTPMultiMiniFrameWnd* pMulti = new CQVTPMultiMiniFrameWnd;
    if (!pMulti->Create(_T(""), WS_POPUP, CRect(60, 150, 290, 370), &frame))
        return 3;
    pMulti->m_pDockManager = &manager;
    CQVTPDockingControlBar trend, alarms;
    trend.CreateWithRect(_T("Trend"), pMulti, CRect(0, 0, 200, 90), TRUE, 201, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT);
    alarms.CreateWithRect(_T("Alarms"), pMulti, CRect(0, 94, 200, 180), TRUE, 202,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT);
    pMulti->AddControlBar(&trend);
    // Placed relative to trend, which therefore has to be added first.
    pMulti->GetContainerManager().InsertControlBar(&alarms, &trend, CBRS_ALIGN_BOTTOM);
    pMulti->SetWindowText(_T("Station"));
    pMulti->ShowWindow(SW_SHOWNA);
    pMulti->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pMulti->RefreshLayout();
    pMulti->RecalcLayout();

    // The smart docking markers of the frame, with the central group over its middle.
    CQVTPSmartDockingManager smart;
    smart.Create(&frame);
    CRect rectClient;
    frame.GetClientRect(rectClient);
    smart.OnFramePosChanged(rectClient);
    smart.Start(pMini);
    smart.ShowCentralGroup(TRUE);
    CRect rectMiddle = rectClient;
    frame.ClientToScreen(rectMiddle);
    // The bar rows take 26 + 30 = 56 pixels, so 60 keeps the rectangle below them. It is in screen
    // coordinates, unlike the client rectangle passed above.
    rectMiddle.top += 60;
    smart.MoveCentralGroup(rectMiddle);

    const DWORD dwEnd = ::GetTickCount() + static_cast<DWORD>(nSeconds) * 1000;
    MSG msg;
    while (::GetTickCount() < dwEnd)
    {
        // Empties the queue without blocking, so the time limit is checked about every 50 ms even
        // when no messages come.
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        pMini->SendMessage(WM_NCPAINT);
        pMulti->SendMessage(WM_NCPAINT);
        trend.SendMessage(WM_NCPAINT);
        alarms.SendMessage(WM_NCPAINT);
        ::Sleep(50);
    }
    smart.Destroy();
    pMulti->m_hEmbeddedBar = NULL;
    // The panes are children of pMulti and live on the stack, so their windows go before their
    // parent's.
    trend.DestroyWindow();
    alarms.DestroyWindow();
    pMulti->DestroyWindow();
    delete pMulti;
    return 0;
}
