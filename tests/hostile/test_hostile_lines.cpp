// The station's serial decoders against mutated line bytes: the AGC's target frames, the
// probe's readings and the X-ray generator's replies; and the simulation files a channel
// replays instead of its probe. The seeds are the byte streams the simulators in tools/devices
// send. Each input goes to a fresh decoder in chunks, as a line
// hands them over; besides crashes and hangs, every value the decoder delivers must be one
// that a whole frame somewhere in the input encodes: a decoder never invents a value.
#include "hostile_harness.h"
#include "hostile_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "app/AgcFrames.h"
#include "devices/ProbeControler.h"
#include "devices/ProbeFrameDecoder.h"
#include "devices/XRayControler.h"
#include "filters/Filters.h"

using hostile::Bytes;
using hostile::Outcome;
using hostile::ExpectClean;

namespace
{
Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Hands the input over in chunks of 1 to 64 bytes, their sizes drawn from the input's
// length, so that one input is always cut the same way.
template <typename F>
void FeedInChunks(const Bytes& input, F&& feed)
{
    size_t at = 0;
    size_t draw = input.size();
    while (at < input.size())
    {
        draw = draw * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(1 + (draw >> 8) % 64, input.size() - at);
        feed(reinterpret_cast<const char*>(input.data() + at), static_cast<int>(n));
        at += n;
    }
}

bool IsDigit(BYTE c)
{
    return c >= '0' && c <= '9';
}

// Four digit characters as a whole number (d1 d2 d3 d4).
int FourDigits(const BYTE* p)
{
    return (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
}
} // namespace

// ---- AGC target frames --------------------------------------------------------------------------

namespace
{
// '%', d.ddd of channel 0 and of channel 1 without their points, and the filler "000".
std::string AgcFrame(const char* t0, const char* t1)
{
    return std::string("%") + t0 + t1 + "000";
}

// Every (channel 0, channel 1) pair in micrometres that a mark followed by eight digits
// anywhere in the input stands for.
std::set<std::pair<int, int>> AgcPairsIn(const Bytes& input)
{
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i + 9 <= input.size(); i++)
    {
        if (input[i] != '%' || !std::all_of(&input[i + 1], &input[i + 1] + 8, IsDigit))
            continue;
        pairs.insert(std::make_pair(FourDigits(&input[i + 1]), FourDigits(&input[i + 5])));
    }
    return pairs;
}
} // namespace

TEST(HostileLines, AgcFrames)
{
    // As agc.py sends them: the targets in turn, plain, behind the junk "xy", and a frame
    // after one that lost a digit.
    const std::string plain = AgcFrame("5000", "4980") + AgcFrame("5010", "4990") + AgcFrame("1234", "5678");
    std::vector<Bytes> seeds = {
        BytesOf(plain + plain),
        BytesOf("xy" + AgcFrame("5000", "4980") + "xy" + AgcFrame("5010", "4990")),
        BytesOf("%500498000" + AgcFrame("5010", "4990") + AgcFrame("1234", "5678")),
    };
    ExpectClean(hostile::Run("agc-frames", seeds, [&](const Bytes& input) {
        const std::set<std::pair<int, int>> sent = AgcPairsIn(input);
        int taken = 0;
        auto apply = [&](double target0, double target1) {
            taken++;
            const std::pair<int, int> um(static_cast<int>(std::lround(target0 * 1000)),
                                         static_cast<int>(std::lround(target1 * 1000)));
            if (target0 != um.first / 1000.0 || target1 != um.second / 1000.0 || sent.count(um) == 0)
                hostile::Fail("targets " + std::to_string(target0) + "/" + std::to_string(target1) +
                              " that no frame in the input holds");
        };
        CAgcFrameParser parser;
        FeedInChunks(input, [&](const char* bytes, int n) { parser.Feed(bytes, n, apply); });
        parser.Idle(apply); // the line goes quiet
        if (parser.Pending() >= CAgcFrameParser::kFrameBytes)
            hostile::Fail("a whole frame's bytes still kept after a quiet line");
        return taken > 0 ? hostile::Taken : hostile::Refused;
    }));
}

// ---- probe readings -----------------------------------------------------------------------------

namespace
{
// What probe.py sends for a voltage: the reading volts * 32768 / 10, rounded, as high
// byte, low byte and their XOR.
void AppendProbeFrame(Bytes& out, double volts)
{
    const int reading = std::max(0, std::min(0xFFFF, static_cast<int>(std::lround(volts * 32768 / 10))));
    out.push_back(static_cast<BYTE>(reading >> 8));
    out.push_back(static_cast<BYTE>(reading & 0xFF));
    out.push_back(static_cast<BYTE>((reading >> 8) ^ (reading & 0xFF)));
}

// Every reading that three bytes passing the check stand for, wherever they start.
std::set<int> ProbeReadingsIn(const Bytes& input)
{
    std::set<int> readings;
    for (size_t i = 0; i + 3 <= input.size(); i++)
        if (input[i + 2] == (input[i] ^ input[i + 1]))
            readings.insert(input[i] * 256 + input[i + 1]);
    return readings;
}
} // namespace

TEST(HostileLines, ProbeFrames)
{
    // Profiles of probe.py: const:2.5, sine:10:9:0.002 at 2000 frames a second (10, 19,
    // 10 and 1 V over and over) and ramp:1:9:10 at 125 frames a second.
    std::vector<Bytes> seeds(3);
    for (int i = 0; i < 40; i++)
    {
        AppendProbeFrame(seeds[0], 2.5);
        AppendProbeFrame(seeds[1], 10.0 + 9.0 * std::sin(2 * 3.14159265358979323846 * (i / 2000.0) / 0.002));
        AppendProbeFrame(seeds[2], 1.0 + 8.0 * ((i / 125.0) / 10.0));
    }
    ExpectClean(hostile::Run("probe-frames", seeds, [&](const Bytes& input) {
        const std::set<int> sent = ProbeReadingsIn(input);
        CProbeFrameDecoder decoder;
        int taken = 0;
        FeedInChunks(input, [&](const char* bytes, int n) {
            decoder.Feed(bytes, n, [&](double volts) {
                taken++;
                const long reading = std::lround(volts / CProbeFrameDecoder::kVoltsPerCount);
                if (volts != reading * CProbeFrameDecoder::kVoltsPerCount || sent.count(static_cast<int>(reading)) == 0)
                    hostile::Fail("a reading of " + std::to_string(volts) + " V that no frame in the input holds");
            });
            // Less than two frames wait: one held after skipped bytes and the start of the next.
            if (decoder.Buffered() > 2 * CProbeFrameDecoder::kFrameBytes - 1)
                hostile::Fail(std::to_string(decoder.Buffered()) + " bytes kept between two chunks");
        });
        return taken > 0 ? hostile::Taken : hostile::Refused;
    }));
}

// ---- X-ray replies ------------------------------------------------------------------------------

namespace
{
// What xray.py answers: STX, the payload, ';', its checksum, CR LF.
std::string XRayReply(const std::string& payload)
{
    unsigned char sum = 0;
    for (char c : payload)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
    const char check = static_cast<char>(((5 - sum) & 0x3F) | 0x40);
    return std::string("\x02") + payload + ";" + check + "\r\n";
}

// Reports everything the link reads, each kind apart.
class XRayValues : public CXRayObserver
{
public:
    void OnVoltage(double kV) override { voltages.push_back(kV); }
    void OnCurrent(double microAmps) override { currents.push_back(microAmps); }
    void OnTemperature(double degrees) override { temperatures.push_back(degrees); }
    void OnXRayStatus(bool on) override { statuses.push_back(on); }
    std::vector<double> voltages, currents, temperatures;
    std::vector<bool> statuses;
};

// The values the replies in the input stand for: a value reply is STX, four digits and
// three more bytes up to LF (9 bytes); a status reply is STX, '1' or '0' and three more up
// to LF (6 bytes).
struct XRaySent
{
    std::set<double> voltages, currents, temperatures;
    std::set<bool> statuses;

    explicit XRaySent(const Bytes& input)
    {
        for (size_t i = 0; i < input.size(); i++)
        {
            if (input[i] != 0x02)
                continue;
            if (i + 9 <= input.size() && input[i + 8] == '\n' && std::all_of(&input[i + 1], &input[i + 5], IsDigit))
            {
                const int value = FourDigits(&input[i + 1]);
                voltages.insert(value / 10.0);
                currents.insert(value);
                temperatures.insert(input[i + 1] == '1' ? -value : value);
            }
            if (i + 6 <= input.size() && input[i + 5] == '\n' && (input[i + 1] == '0' || input[i + 1] == '1'))
                statuses.insert(input[i + 1] == '1');
        }
    }
};

void ExpectSent(const std::vector<double>& read, const std::set<double>& sent, const char* what)
{
    for (double v : read)
        if (sent.count(v) == 0)
            hostile::Fail(std::string("a ") + what + " of " + std::to_string(v) + " that no reply in the input holds");
}
} // namespace

TEST(HostileLines, XRayReplies)
{
    // The generator's answers to a poll round (voltage 30.0 kV, current 150 uA, 25 degrees,
    // tube on), whole, and a round with the tube off at other values.
    const std::string round = XRayReply("0300") + XRayReply("0150") + XRayReply("0025") + XRayReply("1");
    std::vector<Bytes> seeds = {
        BytesOf(round + round),
        BytesOf(XRayReply("0455") + XRayReply("0009") + XRayReply("1012") + XRayReply("0")),
    };
    ExpectClean(hostile::Run("xray-replies", seeds, [&](const Bytes& input) {
        const XRaySent sent(input);
        XRayValues values;
        {
            CXRayControler xray(&values); // never opened: the queries go nowhere
            int poll = 0;
            FeedInChunks(input, [&](const char* bytes, int n) {
                // Each chunk answers the query sent before it, in the poll's order.
                switch (poll++ % 4)
                {
                case 0: xray.QueryVoltage(); break;
                case 1: xray.QueryCurrent(); break;
                case 2: xray.QueryTemperature(); break;
                default: xray.QueryStatus(); break;
                }
                xray.OnReceive(bytes, n);
            });
        }
        ExpectSent(values.voltages, sent.voltages, "voltage");
        ExpectSent(values.currents, sent.currents, "current");
        ExpectSent(values.temperatures, sent.temperatures, "temperature");
        for (bool on : values.statuses)
            if (sent.statuses.count(on) == 0)
                hostile::Fail(std::string("a tube ") + (on ? "on" : "off") + " state that no reply in the input holds");
        const bool any = !values.voltages.empty() || !values.currents.empty() || !values.temperatures.empty() ||
                         !values.statuses.empty();
        return any ? hostile::Taken : hostile::Refused;
    }));
}

// ---- simulation files ---------------------------------------------------------------------------

namespace
{
class SimValues : public CProbeObserverSim
{
public:
    void OnSimValue(double voltage) override { values.push_back(voltage); }
    std::vector<double> values;
};

// The leading number of every line of the input (0 for a line without one), as the C
// library reads it: what a replay may deliver.
std::set<double> SimLineValues(const Bytes& input)
{
    std::set<double> values = {0.0};
    std::string line;
    for (size_t i = 0; i <= input.size(); i++)
    {
        if (i < input.size() && input[i] != '\n')
        {
            line.push_back(static_cast<char>(input[i]));
            continue;
        }
        // A line longer than the replay's buffer counts by the part the buffer holds.
        values.insert(strtod(line.c_str(), nullptr));
        values.insert(strtod(line.substr(0, CProbeControlerSim::kMaxLine - 1).c_str(), nullptr));
        line.clear();
    }
    return values;
}

std::wstring SimFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"vorna-hostile-sim.txt";
}
} // namespace

// A channel's simulation file (config.ini names it) replayed as the channel replays it, every
// value through the channel's filter chain. A replay delivers only the leading numbers of the
// file's lines (or 0), each a voltage a probe can give, and the filtered voltage stays one.
TEST(HostileLines, SimulationFiles)
{
    // Profiles of probe.py written one voltage a line: const:2.5 and sine:10:9:0.002, and a
    // file with blanks, units and a last line without its end.
    std::string constant, sine;
    char line[32];
    for (int i = 0; i < 40; i++)
    {
        constant += "2.5000\r\n";
        snprintf(line, sizeof line, "%.4f\n", 10.0 + 9.0 * std::sin(2 * 3.14159265358979323846 * (i / 2000.0) / 0.002));
        sine += line;
    }
    const std::vector<Bytes> seeds = {BytesOf(constant), BytesOf(sine), BytesOf("  1.25V\n\n3.5 volts\nabc\n19.9")};
    const std::wstring path = SimFilePath();
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Text;
    ExpectClean(hostile::Run("simulation-files", seeds, [&](const Bytes& input) {
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            file.Write(input.data(), static_cast<UINT>(input.size()));
        }
        const std::set<double> lines = SimLineValues(input);
        SimValues replayed;
        CProbeControlerSim sim(&replayed);
        if (!sim.OpenFile(path.c_str()))
        {
            hostile::Fail("the simulation file could not be opened");
            return hostile::Refused;
        }
        // The receive thread's passes, on this thread and without their pause.
        while (sim.ReplayLine())
        {
        }
        CFilterChain chain;
        for (double volts : replayed.values)
        {
            if (lines.count(volts) == 0)
                hostile::Fail("a voltage of " + std::to_string(volts) + " V that no line of the file holds");
            hostile::CheckRange("a replayed voltage", std::fabs(volts), 0.0, CProbeFrameDecoder::kFullScaleVolts);
            const double filtered = chain.Apply(volts);
            if (!std::isfinite(filtered))
                hostile::Fail("the filtered voltage is no number after " + std::to_string(volts) + " V");
        }
        return replayed.values.empty() ? hostile::Refused : hostile::Taken;
    }, campaign));
    ::DeleteFileW(path.c_str());
}
