// Figures of the container tree: laying out a tree of 4 to 128 panes, and storing plus loading
// its layout, each size against the one before. Both should grow about linearly.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <afxwin.h>

#include "bench_growth.h"

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPSlider.h"

namespace
{
using Clock = std::chrono::steady_clock;

class BenchPane : public CQVTPDockingControlBar
{
public:
    BenchPane() { m_sizeMin = CSize(4, 4); }
};

struct Figures
{
    double layoutMs = 0;
    double archiveMs = 0;
};

Figures Measure(int nPanes, int nRuns)
{
    Figures figures;
    CQVTPFrameWnd* pFrame = new CQVTPFrameWnd;
    if (!pFrame->Create(NULL, _T("Bench"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 1400, 1000)))
        return Figures{-1, -1};
    // Shown: a hidden frame's panes are not really moved.
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    std::vector<std::unique_ptr<BenchPane>> panes;
    CQVTPSlider* pSlider = new CQVTPSlider(TRUE, pFrame);
    pSlider->CreateEx(0, CQVTPSlider::StyleVertical, CRect(1200, 0, 1204, 900), pFrame, 1);
    pSlider->SetAlignment(CBRS_ALIGN_LEFT);
    CQVTPBarContainerManager* pManager = pSlider->GetContainerManager();
    static const DWORD kSides[2] = {CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
    for (int i = 0; i < nPanes; ++i)
    {
        panes.emplace_back(new BenchPane);
        panes.back()->CreateEx(0, EnsureWindowClass(_T("QVTPPaneBench")), _T(""), WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 1200, 900), pFrame, static_cast<UINT>(100 + i));
        pFrame->GetDockManager()->AddControlBar(panes.back().get());
        if (i == 0)
            pSlider->AddControlBar(panes.back().get());
        else
            // Beside pane (i - 1) / 2: every pane is split twice, so the tree stays about
            // 2 log2(n) deep (a chain of 128 would pass the 64 levels a saved layout may have).
            pManager->InsertControlBar(panes.back().get(), panes[static_cast<size_t>((i - 1) / 2)].get(),
                                       kSides[i % 2]);
    }

    auto start = Clock::now();
    for (int r = 0; r < nRuns; ++r)
    {
        HDWP hdwp = ::BeginDeferWindowPos(10);
        pManager->LayOutInRect(CRect(0, 0, 1200 - (r % 2) * 100, 900), hdwp);
        ::EndDeferWindowPos(hdwp);
    }
    figures.layoutMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    start = Clock::now();
    for (int r = 0; r < nRuns && figures.archiveMs >= 0; ++r)
    {
        CQVTPSlider* pLoaded = NULL;
        try
        {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                pManager->Serialize(ar);
            }
            file.SeekToBegin();
            pLoaded = new CQVTPSlider(TRUE, pFrame);
            pLoaded->CreateEx(0, CQVTPSlider::StyleVertical, CRect(1300, 0, 1304, 900), pFrame, 2);
            {
                CArchive ar(&file, CArchive::load);
                pLoaded->GetContainerManager()->Serialize(ar);
            }
        }
        catch (CException* e)
        {
            // A layout the toolkit refuses to store or load: no figure for this size.
            e->Delete();
            figures.archiveMs = -1;
        }
        if (pLoaded != NULL)
            pLoaded->DestroyWindow();
    }
    if (figures.archiveMs >= 0)
        figures.archiveMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pSlider->DestroyWindow();
    for (auto& pPane : panes)
        pFrame->GetDockManager()->RemoveControlBar(pPane.get());
    pFrame->DestroyWindow();
    return figures;
}
} // namespace

int main()
{
    const int nRuns = 20;
    PrintGrowth("tree layout (20 runs)", "panes", [](int n) { return Measure(n, nRuns).layoutMs; });
    PrintGrowth("tree store + load (20 runs)", "panes", [](int n) { return Measure(n, nRuns).archiveMs; });
    return 0;
}
