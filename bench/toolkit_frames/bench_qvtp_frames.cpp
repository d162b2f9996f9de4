// Figures of the toolkit frames at 4 to 128 items, each size against the one before: an MDI
// frame's layout and tiling, the same with the children in two tab groups (layout and tab
// refresh), and applying a saved layout of docking panes (load + apply). All should grow
// about linearly.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <afxwin.h>

#include "QVTPDockBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPMainClientAreaWnd.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPRegistry.h"
#include "bench_growth.h"

namespace
{
using Clock = std::chrono::steady_clock;
const TCHAR kProfile[] = _T("Software\\VornaFramesBench\\");

double Ms(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Layout of the MDI frame (its bars and client area) and tiling of its children.
double MeasureMDI(int nChildren, int nRuns, int* pnMade = NULL)
{
    CQVTPMDIFrameWnd* pFrame = new CQVTPMDIFrameWnd;
    if (!pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1400, 1000)))
        return -1;
    // Shown: a hidden frame's children are not really laid out.
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    for (int i = 0; i < nChildren; ++i)
    {
        CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
        pChild->Create(NULL, _T("Strip"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), pFrame);
    }
    if (pnMade != NULL)
    {
        *pnMade = 0;
        for (HWND h = ::GetWindow(pFrame->m_hWndMDIClient, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            ++*pnMade;
    }
    const auto start = Clock::now();
    for (int r = 0; r < nRuns; ++r)
    {
        pFrame->SetWindowPos(NULL, 0, 0, 1400 - (r % 2) * 100, 1000, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        pFrame->MDITile(MDITILE_VERTICAL);
    }
    const double ms = Ms(start);
    pFrame->DestroyWindow();
    return ms;
}

// Layout of an MDI frame whose children are tabs of two side-by-side groups, and the refresh
// of their tabs.
double MeasureTabGroups(int nChildren, int nRuns, int* pnTabs = NULL)
{
    CQVTPMDIFrameWnd* pFrame = new CQVTPMDIFrameWnd;
    if (!pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1400, 1000)))
        return -1;
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CQVTPMDITabSettings settings;
    pFrame->EnableMDITabbedGroups(TRUE, settings);
    std::vector<CQVTPMDIChildWnd*> children;
    for (int i = 0; i < nChildren; ++i)
    {
        CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
        if (pChild->Create(NULL, _T("Strip"), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                           pFrame))
            children.push_back(pChild);
    }
    CQVTPMainClientAreaWnd& area = pFrame->m_wndClientArea;
    area.RefreshMDITabs(FALSE); // the children join the first group
    if (!area.GetGroups().empty())
    {
        // The second half of the children moves to a group on the right.
        CQVTPTabWnd* pFirst = area.GetGroups().front();
        CRect rect;
        pFirst->GetWindowRect(rect);
        rect.left = rect.right - rect.Width() / 2;
        if (CQVTPTabWnd* pSecond = area.SplitGroup(pFirst, rect, TRUE))
            for (size_t i = children.size() / 2; i < children.size(); ++i)
                area.MoveChildToGroup(pFirst, pSecond, pFirst->GetTabFromHwnd(children[i]->GetSafeHwnd()));
    }
    if (pnTabs != NULL)
    {
        *pnTabs = 0;
        for (CQVTPTabWnd* pGroup : area.GetGroups())
            *pnTabs += pGroup->GetTabsNum();
    }
    const auto start = Clock::now();
    for (int r = 0; r < nRuns; ++r)
    {
        pFrame->SetWindowPos(NULL, 0, 0, 1400 - (r % 2) * 100, 1000, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        area.UpdateTabs();
    }
    const double ms = Ms(start);
    pFrame->DestroyWindow();
    return ms;
}

// Load and apply a layout of panes docked at the left edge, each pane split beside an earlier
// one so that the tree stays about 2 log2(n) deep (a chain of 128 would pass the 64 levels a
// saved layout may have).
double MeasureLayout(int nPanes, int nRuns)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    if (!pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1400, 1000)))
        return -1;
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CQVTPDockManager& dm = *pFrame->GetDockManager();
    dm.m_bEnableAdjustLayout = TRUE;
    std::vector<std::unique_ptr<CQVTPDockingControlBar>> panes;
    for (int i = 0; i < nPanes; ++i)
    {
        panes.emplace_back(new CQVTPDockingControlBar);
        panes.back()->CreateWithRect(_T("Pane"), pFrame, CRect(0, 0, 200, 100), TRUE, static_cast<UINT>(200 + i),
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                     CQVTPDockingControlBar::TabStyleTabbed, 0xF);
        static const DWORD kSides[2] = {CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
        if (i == 0)
            panes.back()->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        else
            panes.back()->InsertNextToPane(panes[static_cast<size_t>((i - 1) / 2)].get(), kSides[i % 2]);
    }
    dm.LayoutDockedBars(NULL);
    dm.SaveState(kProfile, 0);
    const auto start = Clock::now();
    for (int r = 0; r < nRuns; ++r)
    {
        dm.LoadState(kProfile, 0);
        dm.ApplyLoadedState();
    }
    const double ms = Ms(start);
    for (auto& pPane : panes)
        pPane->DestroyWindow();
    pFrame->DestroyWindow();
    return ms;
}

} // namespace

int main()
{
    const int nRuns = 10;
    PrintGrowth("MDI frame layout + tiling (10 runs)", "children", [](int n) { return MeasureMDI(n, nRuns); });
    PrintGrowth("MDI tab groups layout + tab refresh (10 runs)", "children",
                [](int n) { return MeasureTabGroups(n, nRuns); });
    PrintGrowth("saved layout load + apply (10 runs)", "panes", [](int n) { return MeasureLayout(n, nRuns); });
    CQVTPRegistry reg;
    reg.DeleteKey(_T("Software\\VornaFramesBench"));
    return 0;
}
