// Figures of the dock rows: a row narrowed from 1600 to 200 pixels in 10-pixel steps (and
// widened back), at 4 to 128 bars, each size against the one before. Every step moves the
// bars' windows at once.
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
} // namespace

int main()
{
    PrintGrowth("row narrowed 1600 -> 200 -> 1600 px in 10 px steps", "bars", NarrowRow);
    return 0;
}
