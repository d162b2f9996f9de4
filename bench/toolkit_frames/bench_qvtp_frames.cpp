// Figures of the toolkit frames: an MDI frame's layout and tiling with 100 children against
// 10, the same with the children in two tab groups (layout and tab refresh), and applying a
// saved layout of 20 docking panes against 2 (load + apply), as ratios. All should grow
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
        return 0;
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
        return 0;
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

// Load and apply a layout of panes docked one below the other at the left edge.
double MeasureLayout(int nPanes, int nRuns)
{
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    if (!pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 1400, 1000)))
        return 0;
    CQVTPDockManager& dm = *pFrame->GetDockManager();
    dm.m_bEnableAdjustLayout = TRUE;
    std::vector<std::unique_ptr<CQVTPDockingControlBar>> panes;
    for (int i = 0; i < nPanes; ++i)
    {
        panes.emplace_back(new CQVTPDockingControlBar);
        panes.back()->CreateWithRect(_T("Pane"), pFrame, CRect(0, 0, 200, 100), TRUE, static_cast<UINT>(200 + i),
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                                     CQVTPDockingControlBar::TabStyleTabbed, 0xF);
        if (i == 0)
            panes.back()->DockToFrameWindow(CBRS_ALIGN_LEFT, NULL, 0, NULL, -1, FALSE);
        else
            panes.back()->InsertNextToPane(panes[static_cast<size_t>(i - 1)].get(), CBRS_ALIGN_BOTTOM);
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

// The measure with 10 children and with 100, printed with the ratio of the two.
void CompareChildren(const char* lpszWhat, const char* lpszUnit, double (*pfnMeasure)(int, int, int*), int nRuns)
{
    pfnMeasure(10, 2, NULL); // warm
    int nMade10 = 0, nMade100 = 0;
    const double ms10 = pfnMeasure(10, nRuns, &nMade10);
    const double ms100 = pfnMeasure(100, nRuns, &nMade100);
    std::printf("%s: %d %s %.2f ms, %d %s %.2f ms (%d runs), ratio %.1f\n", lpszWhat, nMade10, lpszUnit, ms10,
                nMade100, lpszUnit, ms100, nRuns, ms10 > 0 ? ms100 / ms10 : 0.0);
}
} // namespace

int main()
{
    const int nRuns = 10;
    CompareChildren("MDI frame layout + tiling", "children", MeasureMDI, nRuns);
    CompareChildren("MDI tab groups layout + tab refresh", "tabs", MeasureTabGroups, nRuns);
    MeasureLayout(2, 2); // warm
    const double layout2 = MeasureLayout(2, nRuns);
    const double layout20 = MeasureLayout(20, nRuns);
    std::printf("saved layout load + apply: 2 panes %.2f ms, 20 panes %.2f ms (%d runs), ratio %.1f\n", layout2,
                layout20, nRuns, layout2 > 0 ? layout20 / layout2 : 0.0);
    CQVTPRegistry reg;
    reg.DeleteKey(_T("Software\\VornaFramesBench"));
    return 0;
}
