// Figures of the device links: how many probe frames the probe path decodes and
// filters per second against the fastest line rate, and what a quiet receive loop
// costs in wake-ups. For the quiet-port figure, run it with a silent device:
//   tools/devices/run_with_devices.py --env VORNA_QUIET_PORT=COM22
//       --device "probe.py --port COM22 --wait-trigger" -- wine bench_station_links.exe
#include "devices/ProbeFrameDecoder.h"
#include "filters/Filters.h"
#include "serial/SerialPort.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 115,200 baud, 10 bits a byte, 3 bytes a frame; six channels.
const double kFramesPerChannel = 115200.0 / 10 / 3;
const int kChannels = 6;

std::string ProbeStream(int frames)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(frames) * 3);
    for (int i = 0; i < frames; ++i) {
        int reading = static_cast<int>(16384 + 8000 * std::sin(i * 0.01)) & 0xFFFF;
        unsigned char hi = static_cast<unsigned char>(reading >> 8);
        unsigned char lo = static_cast<unsigned char>(reading & 0xFF);
        bytes.push_back(static_cast<char>(hi));
        bytes.push_back(static_cast<char>(lo));
        bytes.push_back(static_cast<char>(hi ^ lo));
    }
    return bytes;
}

double ProbePathFramesPerSecond(const std::string& stream, bool withDataLine)
{
    CProbeFrameDecoder decoder;
    CFilterChain filters;
    volatile double sink = 0;
    char line[32];
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (size_t at = 0; at < stream.size(); at += CSerialPort::kChunkBytes) {
        int n = static_cast<int>(std::min<size_t>(CSerialPort::kChunkBytes, stream.size() - at));
        frames += decoder.Feed(stream.data() + at, n, [&](double volts) {
            if (withDataLine)
                _snprintf(line, sizeof(line), "%.4f ", volts);
            sink = filters.Apply(volts);
        });
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    (void)sink;
    return frames / seconds;
}

class PassCounter : public CSerialPort
{
public:
    ~PassCounter() override { Close(); }
    void ReadOnce() override
    {
        ++passes;
        CSerialPort::ReadOnce();
    }
    std::atomic<long> passes{0};
};

double WakeUpsPerSecond(PassCounter& port, DWORD ms)
{
    long before = port.passes;
    Sleep(ms);
    return (port.passes - before) * 1000.0 / ms;
}

} // namespace

int main()
{
    const double lineRate = kFramesPerChannel * kChannels;
    std::string stream = ProbeStream(200000);
    printf("probe path, fastest line rate: %.0f frames/s per channel, %d channels = %.0f frames/s\n",
           kFramesPerChannel, kChannels, lineRate);
    for (bool withLine : {false, true}) {
        double rate = 0; // best of three: the machine is shared
        for (int run = 0; run < 3; ++run)
            rate = std::max(rate, ProbePathFramesPerSecond(stream, withLine));
        printf("  decode + filter%s: %.0f frames/s, %.1f x the line rate\n",
               withLine ? " + data line" : "", rate, rate / lineRate);
    }

    const char* quiet = getenv("VORNA_QUIET_PORT");
    if (quiet) {
        PassCounter port;
        std::wstring name(quiet, quiet + strlen(quiet));
        int result = port.Open(name.c_str(), 9600, 8, 0, 0);
        if (result == SERIAL_OPEN_OK)
            printf("receive loop on quiet %s: %.1f wake-ups/s\n", quiet, WakeUpsPerSecond(port, 5000));
        else
            printf("receive loop on quiet %s: open failed (%d)\n", quiet, result);
    } else {
        printf("receive loop on a quiet port: set VORNA_QUIET_PORT (see the head of this program)\n");
    }
    PassCounter closed;
    closed.StartThread(); // a thread without a port must still sleep between passes
    printf("receive loop without a port: %.1f wake-ups/s\n", WakeUpsPerSecond(closed, 2000));
    return 0;
}
