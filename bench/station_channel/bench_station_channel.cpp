// Cost of one probe frame through a channel, with recording off and on, against the
// fastest line rate (six channels at 115,200 baud, 3,840 frames/s each); the time to
// repaint one channel window (tiles and chart) into its images and to the screen;
// and the share of the display period that the screen copies of six channels take.
#include "channel/Channel.h"
#include "channel/ChannelView.h"
#include "config/Config.h"
#include "widgets/SMemDC.h"

#include <afxwin.h>

#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const double kLineRate = 6 * 115200.0 / 30.0; // 10 bits a byte, 3 bytes a frame

class NullView : public CChannelView
{
public:
    void ShowTile(UINT, LPCTSTR, LPCTSTR, LPCTSTR) override {}
    void AddChartSample(double) override {}
    void RedrawChart() override {}
    void SetCalibrationTimer(bool) override {}
};

// Frames of a slowly changing reading, 10 to a chunk as a receive pass delivers them.
std::vector<std::string> MakeChunks(int frames)
{
    std::vector<std::string> chunks;
    std::string chunk;
    for (int i = 0; i < frames; ++i)
    {
        const int reading = 20000 + (i % 400);
        const int high = reading >> 8, low = reading & 0xFF;
        chunk += static_cast<char>(high);
        chunk += static_cast<char>(low);
        chunk += static_cast<char>(high ^ low);
        if (chunk.size() >= 30)
        {
            chunks.push_back(chunk);
            chunk.clear();
        }
    }
    chunks.push_back(chunk + '\0');
    return chunks;
}

template <typename F> double Seconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, int frames, double seconds)
{
    const double rate = frames / seconds;
    std::printf("%-44s %9.0f frames/s  %7.2f us/frame  %6.2f x six lines at 115200\n", what, rate,
                1e6 / rate, rate / kLineRate);
}

void FeedEngine(const char* what, bool recording, int frames)
{
    CConfig* config = CConfig::GetInstance();
    config->m_bRecording = recording;
    NullView view;
    CChannelEngine engine(0, &view, config);
    SYSTEMTIME now;
    GetLocalTime(&now);
    engine.SetStartTime(L"bench " + CChannelDataFiles::FormatStartTime(now));
    engine.CreateProbePath();
    const std::vector<std::string> chunks = MakeChunks(frames);
    const double seconds = Seconds([&] {
        for (const std::string& chunk : chunks)
            engine.OnProbeData(chunk.data(), static_cast<int>(chunk.size()));
    });
    Report(what, frames, seconds);
    config->m_bRecording = false;
}

// The main window's picture: six channels stacked, receiving. Their refreshes renew
// the images; once per display period each channel copies what changed to the
// screen. The share of the period the six copies take is the figure to watch.
void SixChannels(LPCTSTR windowClass)
{
    const int kChannels = 6, kHeight = 166;
    const double kPeriodMs = CChannelEngine::kDisplayPeriodMs;
    CWnd host;
    std::vector<std::unique_ptr<SChannel>> channels;
    if (!host.CreateEx(0, windowClass, L"bench six", WS_POPUP | WS_VISIBLE, 0, 0, 1280, kChannels * kHeight, NULL,
                       NULL))
        return;
    for (int i = 0; i < kChannels; ++i)
    {
        channels.emplace_back(new SChannel);
        channels.back()->m_nIndex = i;
        channels.back()->Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, i * kHeight, 1280, (i + 1) * kHeight),
                                &host, SChannel::kFirstChannelId + i);
        channels.back()->GetEngine()->CreateProbePath();
    }
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);

    // One period's frames at 125 a second per channel, then the period's copy.
    const std::vector<std::string> chunks = MakeChunks(25);
    const int periods = 50;
    double changed = 0.0;
    for (int p = 0; p < periods; ++p)
    {
        for (auto& channel : channels)
            for (const std::string& chunk : chunks)
                channel->OnProbeData(chunk.data(), static_cast<int>(chunk.size()));
        changed += Seconds([&] {
            for (auto& channel : channels)
                channel->CopyToScreen();
        });
    }
    changed = changed * 1000 / periods;
    double everything = Seconds([&] {
                            for (int p = 0; p < periods; ++p)
                                for (auto& channel : channels)
                                    channel->CopyToScreen(true);
                        }) * 1000 / periods;
    // The window system's own repaint of the same window (expose, moves): every
    // widget gets a paint message of its own.
    const int paints = 10;
    double painted = Seconds([&] {
                         for (int p = 0; p < paints; ++p)
                             host.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                     }) * 1000 / paints;
    std::printf("%-44s %9.3f ms a period (what changed), %.3f ms (everything)\n", "six channels, copy to the screen",
                changed, everything);
    std::printf("%-44s %9.1f %% of the %.0f ms display period (everything: %.1f %%)\n",
                "six channels' repaint share", changed * 100 / kPeriodMs, kPeriodMs, everything * 100 / kPeriodMs);
    std::printf("%-44s %9.3f ms (%d windows, each its own paint message)\n", "six channels, paint by the window system",
                painted, kChannels * 12);
    for (auto& channel : channels)
        channel->DestroyWindow();
    host.DestroyWindow();
}
}

int main()
{
    CConfig* config = CConfig::GetInstance();
    for (ChannelConfig& channel : config->m_channels)
        channel.m_nProbeId = -1; // no links: the bench feeds the bytes itself

    FeedEngine("engine, recording off", false, 300000);
    FeedEngine("engine, recording on", true, 300000);

    const LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                                    (HBRUSH)::GetStockObject(BLACK_BRUSH));
    CWnd host;
    SChannel channel;
    channel.m_nIndex = 0;
    if (!host.CreateEx(0, windowClass, L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 170, NULL, NULL) ||
        !channel.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 166), &host,
                        SChannel::kFirstChannelId)) {
        printf("channel window: cannot create a window (no display?); window figures skipped\n");
        return 1;
    }
    channel.GetEngine()->CreateProbePath();

    const int frames = 100000;
    const std::vector<std::string> chunks = MakeChunks(frames);
    double seconds = Seconds([&] {
        for (const std::string& chunk : chunks)
            channel.OnProbeData(chunk.data(), static_cast<int>(chunk.size()));
    });
    Report("channel window (tile and chart images)", frames, seconds);

    const int repaints = 200;
    seconds = Seconds([&] {
        for (int i = 0; i < repaints; ++i)
        {
            channel.DrawContent();
            for (UINT id : {TILE_TARGET, TILE_VOLTAGE, TILE_ZERO, TILE_DEVIATION, TILE_MATERIAL, TILE_ACTUAL,
                            TILE_XRAY_ON, TILE_XRAY_VOLTAGE, TILE_XRAY_CURRENT, TILE_XRAY_TEMPERATURE})
                channel.GetTile(id)->DrawContent();
            channel.GetWave()->DrawContent();
        }
    });
    std::printf("%-44s %9.3f ms a repaint (1280 x 166, chart of %d columns)\n", "channel window repaint into images",
                seconds * 1000 / repaints, channel.GetWave()->m_nColumns);

    seconds = Seconds([&] {
        for (int i = 0; i < repaints; ++i)
            channel.CopyToScreen(true);
    });
    std::printf("%-44s %9.3f ms a repaint (every image drawn and copied)\n", "channel window repaint to the screen",
                seconds * 1000 / repaints);
    // The window system's paint of the same 12 windows, twice (an invalidation and a
    // forced update): each window's paint message costs Wine about 0.5 ms of its
    // own, ten times the drawing and the copy. That is why the screen is fed by
    // copies at the display cadence and not by paint messages.
    seconds = Seconds([&] {
        for (int i = 0; i < repaints; ++i)
        {
            channel.Invalidate(FALSE);
            channel.UpdateWindow();
            channel.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    });
    std::printf("%-44s %9.3f ms (two passes over 12 windows)\n", "channel window paint by the window system",
                seconds * 1000 / repaints);
    channel.DestroyWindow();
    host.DestroyWindow();

    SixChannels(windowClass);
    return 0;
}
