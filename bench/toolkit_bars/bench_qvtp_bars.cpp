// Figures of the dock rows at 4 to 128 bars, each size against the one before:
// - a row narrowed from 1600 to 200 pixels in 10-pixel steps and widened back. From 64 bars
//   on every bar starts below its 40-pixel minimum, so no bar can give length and every
//   step moves all of them: the step from 32 to 64 bars counts that change, not the code.
// - a row as long as its bars (50 pixels each) narrowed to an eighth of its length in 140
//   steps and widened back: the same steps at every size, each bar always above its minimum.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_growth.h"
#include "qvtp_test_frame.h"

int qvtp_test::TestBar::s_nLive = 0;

namespace
{
using Clock = std::chrono::steady_clock;

double NarrowRow(int nBars)
{
    qvtp_test::TestFrame frame;
    if (!frame.CreateHidden(1700, 200, 1600))
        return -1;
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    std::vector<std::unique_ptr<qvtp_test::TestBar>> bars;
    const int nLength = 1600 / nBars;
    for (int i = 0; i < nBars; ++i)
    {
        auto pBar = std::make_unique<qvtp_test::TestBar>(CSize(nLength, 26));
        pBar->CreateIn(&frame.m_dockTop, static_cast<UINT>(i + 1));
        CRect rect(i * nLength, 0, (i + 1) * nLength, 26);
        frame.m_dockTop.ClientToScreen(&rect);
        pRow->AddBar(pBar.get(), &rect);
        bars.push_back(std::move(pBar));
    }
    const auto start = Clock::now();
    for (int nWidth = 1590; nWidth >= 200; nWidth -= 10)
        frame.m_dockTop.OnDockBarResized(nWidth, 60);
    for (int nWidth = 210; nWidth <= 1600; nWidth += 10)
        frame.m_dockTop.OnDockBarResized(nWidth, 60);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double NarrowRowOfItsBars(int nBars)
{
    const int nBarLength = 50;
    const int nLength = nBars * nBarLength;
    qvtp_test::TestFrame frame;
    if (!frame.CreateHidden(nLength + 100, 200, nLength))
        return -1;
    CQVTPDockBarRow* pRow = frame.m_dockTop.AddRow(0, 26);
    std::vector<std::unique_ptr<qvtp_test::TestBar>> bars;
    for (int i = 0; i < nBars; ++i)
    {
        auto pBar = std::make_unique<qvtp_test::TestBar>(CSize(nBarLength, 26));
        pBar->CreateIn(&frame.m_dockTop, static_cast<UINT>(i + 1));
        CRect rect(i * nBarLength, 0, (i + 1) * nBarLength, 26);
        frame.m_dockTop.ClientToScreen(&rect);
        pRow->AddBar(pBar.get(), &rect);
        bars.push_back(std::move(pBar));
    }
    const int nSteps = 140;
    const int nNarrowest = nLength / 8;
    const auto start = Clock::now();
    for (int k = 1; k <= nSteps; ++k)
        frame.m_dockTop.OnDockBarResized(nLength - (nLength - nNarrowest) * k / nSteps, 60);
    for (int k = nSteps - 1; k >= 0; --k)
        frame.m_dockTop.OnDockBarResized(nLength - (nLength - nNarrowest) * k / nSteps, 60);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
} // namespace

int main()
{
    PrintGrowth("row narrowed 1600 -> 200 -> 1600 px in 10 px steps", "bars", NarrowRow);
    PrintGrowth("row of 50 px bars narrowed to an eighth and back in 140 steps each way", "bars",
                NarrowRowOfItsBars);
    return 0;
}
