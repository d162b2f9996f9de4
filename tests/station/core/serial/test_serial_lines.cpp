// The links over real serial lines: every port here is a pseudo-terminal with a
// device simulator on its other side (tools/devices), set up by the CTest entries.
// Run by hand through tools/devices/run_with_devices.py; alone, the tests skip.
#include "devices/AgcControler.h"
#include "devices/DispControler.h"
#include "devices/ProbeControler.h"
#include "devices/ProbeFrameDecoder.h"
#include "devices/XRayControler.h"
#include "serial/SerialLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring Env(const char* name)
{
    const char* value = getenv(name);
    if (value == nullptr)
        return std::wstring();
    return std::wstring(value, value + strlen(value));
}

#define REQUIRE_PORT(var, name)                                          \
    std::wstring var = Env(name);                                        \
    if (var.empty())                                                     \
        GTEST_SKIP() << name << " not set: run through run_with_devices.py";

std::string DeviceFile(const char* name)
{
    const char* dir = getenv("VORNA_DEVICE_DIR_WIN");
    return dir ? std::string(dir) + "\\" + name : std::string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Polls until the condition holds or the time is up; the result is the condition.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

std::vector<std::wstring> g_log;
std::mutex g_logLock;
void CatchLog(LPCWSTR text)
{
    std::lock_guard<std::mutex> hold(g_logLock);
    g_log.push_back(text);
}

// Counts receive passes and notes at which pass data and idle reports came.
class CountingPort : public CSerialPort
{
public:
    ~CountingPort() override { Close(); }
    void ReadOnce() override
    {
        ++passes;
        CSerialPort::ReadOnce();
    }
    void OnReceive(const char* data, int length) override
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back({passes.load(), 'D'});
        bytes.append(data, static_cast<size_t>(length));
    }
    void OnIdle() override
    {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back({passes.load(), 'I'});
    }
    int Idles()
    {
        std::lock_guard<std::mutex> hold(lock);
        int n = 0;
        for (auto& e : events)
            n += e.second == 'I';
        return n;
    }
    std::vector<std::pair<int, char>> Events()
    {
        std::lock_guard<std::mutex> hold(lock);
        return events;
    }
    size_t Received()
    {
        std::lock_guard<std::mutex> hold(lock);
        return bytes.size();
    }
    std::string Bytes()
    {
        std::lock_guard<std::mutex> hold(lock);
        return bytes;
    }
    std::vector<DCB> settings;

protected:
    BOOL SetLineSettings(DCB& dcb) override
    {
        settings.push_back(dcb);
        return CSerialPort::SetLineSettings(dcb);
    }

private:
    std::atomic<int> passes{0};
    std::mutex lock;
    std::vector<std::pair<int, char>> events;
    std::string bytes;
};

class DecodingObserver : public CProbeObserver
{
public:
    void OnProbeData(const char* bytes, int length) override
    {
        std::lock_guard<std::mutex> hold(lock);
        decoder.Feed(bytes, length, [this](double v) { volts.push_back(v); });
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> hold(lock);
        return volts.size();
    }
    std::mutex lock;
    CProbeFrameDecoder decoder;
    std::vector<double> volts;
};

} // namespace

TEST(ProbeLine, OpenResultCodes)
{
    REQUIRE_PORT(port, "VORNA_PROBE_PORT");
    CountingPort serial;
    EXPECT_EQ(serial.Open(L"", 9600, 8, 0, 0), SERIAL_BAD_NAME);
    EXPECT_EQ(serial.Open(std::wstring(129, L'C').c_str(), 9600, 8, 0, 0), SERIAL_BAD_NAME);
    EXPECT_EQ(serial.Open(L"COM29", 9600, 8, 0, 0), SERIAL_OPEN_FAILED);
    EXPECT_FALSE(serial.IsOpen());

    ASSERT_EQ(serial.Open(port.c_str(), 115200, 8, 2, EVENPARITY), SERIAL_OPEN_OK);
    EXPECT_TRUE(serial.IsOpen());
    ASSERT_EQ(serial.settings.size(), 1u);
    EXPECT_EQ(serial.settings[0].BaudRate, 115200u);
    EXPECT_EQ(serial.settings[0].ByteSize, 8);
    EXPECT_EQ(serial.settings[0].Parity, EVENPARITY);
    EXPECT_EQ(serial.settings[0].StopBits, ONESTOPBIT); // whatever the argument
    EXPECT_EQ(serial.GetStopBits(), 2);

    EXPECT_EQ(serial.Open(port.c_str(), 9600, 7, 0, 0), SERIAL_ALREADY_OPEN);
    EXPECT_EQ(serial.GetBaudRate(), 115200);
    EXPECT_EQ(serial.settings.size(), 1u);

    serial.Close();
    serial.Close(); // closing a closed port is harmless
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_EQ(serial.Open(port.c_str(), 9600, 8, 0, 0), SERIAL_OPEN_OK); // released
}

namespace {

// A line whose settings cannot be read or written; notes the handle it was given.
class RefusingPort : public CSerialPort
{
public:
    explicit RefusingPort(int failingStep) : m_nFailingStep(failingStep) {}
    HANDLE seen = INVALID_HANDLE_VALUE;

protected:
    BOOL GetLineSettings(DCB& dcb) override
    {
        seen = m_hPort;
        return m_nFailingStep == SERIAL_GET_STATE_FAILED ? FALSE : CSerialPort::GetLineSettings(dcb);
    }
    BOOL SetLineSettings(DCB& dcb) override
    {
        return m_nFailingStep == SERIAL_SET_STATE_FAILED ? FALSE : CSerialPort::SetLineSettings(dcb);
    }

private:
    int m_nFailingStep;
};

} // namespace

TEST(ProbeLine, AFailedStepGivesThePortBack)
{
    REQUIRE_PORT(port, "VORNA_PROBE_PORT");
    for (int step : {SERIAL_GET_STATE_FAILED, SERIAL_SET_STATE_FAILED}) {
        RefusingPort refusing(step);
        EXPECT_EQ(refusing.Open(port.c_str(), 9600, 8, 0, 0), step);
        EXPECT_FALSE(refusing.IsOpen());
        ASSERT_NE(refusing.seen, INVALID_HANDLE_VALUE);
        DWORD flags = 0;
        EXPECT_FALSE(GetHandleInformation(refusing.seen, &flags)) << "still open after step " << step;
        // Nothing is left half-open: the next attempt opens afresh instead of answering 1.
        EXPECT_EQ(refusing.Open(port.c_str(), 9600, 8, 0, 0), step);
    }
}

TEST(ProbeLine, CloseStopsTheReceiveThreadWithoutForce)
{
    REQUIRE_PORT(port, "VORNA_PROBE_PORT");
    SerialLogSink previous = SetSerialLogSink(CatchLog);
    for (int round = 0; round < 3; ++round) {
        CountingPort serial;
        ASSERT_EQ(serial.Open(port.c_str(), 9600, 8, 0, 0), SERIAL_OPEN_OK);
        Sleep(50 + 70 * round); // closed while its read waits on a quiet line
        serial.Close();
    }
    SetSerialLogSink(previous);
    std::lock_guard<std::mutex> hold(g_logLock);
    EXPECT_TRUE(g_log.empty());
}

TEST(ProbeLine, FramesSurviveNoiseDropsAndBadChecks)
{
    REQUIRE_PORT(port, "VORNA_PROBE_PORT");
    const int kSent = 600;
    DecodingObserver observer;
    CProbeControler probe(&observer);
    ASSERT_EQ(probe.Open(port.c_str(), 115200, 8, 0, 0), SERIAL_OPEN_OK);
    Sleep(100);
    probe.Write("go", 2); // the simulator starts streaming
    // The stream is complete once the simulator's copy has every frame's bytes.
    std::string record = DeviceFile("probe.bin");
    ASSERT_TRUE(WaitFor([&] { return observer.Count() >= kSent * 8 / 10; }, 20000));
    size_t seen = 0;
    while (seen != observer.Count()) { // until the stream has ended
        seen = observer.Count();
        Sleep(500);
    }
    probe.Close();

    // Decoding the simulator's own copy of the stream gives the same readings:
    // the line lost nothing and the decoder resynchronised the same way.
    std::string sent = ReadFile(record);
    ASSERT_FALSE(sent.empty());
    std::vector<double> offline;
    CProbeFrameDecoder decoder;
    for (size_t at = 0; at < sent.size(); at += 100) {
        int n = static_cast<int>(std::min<size_t>(100, sent.size() - at));
        decoder.Feed(sent.data() + at, n, [&](double v) { offline.push_back(v); });
    }
    EXPECT_EQ(observer.volts, offline);

    // Against the signal the simulator was told to send: sine:10:9:0.002 at 2000
    // frames a second is 10, 19, 10 and 1 V over and over, the readings
    // 32768, 62259 (19 x 3276.8 rounded), 32768 and 3277 (3276.8 rounded). Each
    // reading must be the one of the next frame sent, or of a frame a little later
    // when the faults cost frames; any other is a wrong reading.
    const int signal[] = {32768, 62259, 32768, 3277};
    const size_t kLook = 4; // one fault costs at most two frames
    size_t frame = 0;
    int matched = 0, wrong = 0;
    for (double v : observer.volts) {
        const int reading = static_cast<int>(std::lround(v * 32768 / 10));
        size_t k = frame;
        while (k < frame + kLook && k < static_cast<size_t>(kSent) && signal[k % 4] != reading)
            ++k;
        if (k < frame + kLook && k < static_cast<size_t>(kSent)) {
            ++matched;
            frame = k + 1;
        } else {
            ++wrong;
        }
    }
    // About 9 % of the frames are damaged (three faults at 3 % each). Three bytes
    // lined up across two frames pass the check now and then after a fault (twice in
    // this stream: 0x8080 from two frames of 10 V), but the frame after such a one
    // fails where it should stand, so none gets through. The seed fixes the stream:
    // 564 readings of the signal.
    EXPECT_GE(matched, kSent * 9 / 10);
    EXPECT_EQ(wrong, 0);
}

TEST(ProbeLine, IdleComesEveryTwentyEmptyPasses)
{
    REQUIRE_PORT(port, "VORNA_QUIET_PORT");
    CountingPort serial;
    ASSERT_EQ(serial.Open(port.c_str(), 9600, 8, 0, 0), SERIAL_OPEN_OK);
    ASSERT_TRUE(WaitFor([&] { return serial.Idles() >= 1; }, 15000));
    serial.Write("x", 1); // the simulator answers with a short burst
    ASSERT_TRUE(WaitFor([&] { return serial.Received() > 0; }, 3000));
    ASSERT_TRUE(WaitFor([&] { return serial.Idles() >= 2; }, 15000));
    serial.Close();

    auto events = serial.Events();
    int last = 0; // the pass before the first
    bool sawData = false;
    for (const auto& e : events) {
        if (e.second == 'I') {
            EXPECT_EQ(e.first - last, 20) << "idle at pass " << e.first;
        } else {
            sawData = true;
        }
        last = e.first;
    }
    EXPECT_TRUE(sawData);
    EXPECT_EQ(events.back().second, 'I');
}

namespace {

std::vector<std::wstring> LogLines()
{
    std::lock_guard<std::mutex> hold(g_logLock);
    return g_log;
}

bool Logged(const std::wstring& text)
{
    const std::vector<std::wstring> lines = LogLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

} // namespace

// The probe sends 250 frames, then its line hangs up and its link is gone for 4 s, then
// it streams again on a new line under the same name.
TEST(ProbeLine, AHungUpLineIsGivenBackCountsAsSilentAndIsOpenedAgain)
{
    REQUIRE_PORT(port, "VORNA_HANGUP_PORT");
    {
        std::lock_guard<std::mutex> hold(g_logLock);
        g_log.clear();
    }
    SerialLogSink previous = SetSerialLogSink(CatchLog);
    CountingPort serial;
    serial.SetReopen(true);
    ASSERT_EQ(serial.Open(port.c_str(), 9600, 8, 0, 0), SERIAL_OPEN_OK);
    serial.Write("!", 1);
    ASSERT_TRUE(WaitFor([&] { return serial.Received() >= 750; }, 10000));
    const std::wstring lost = L"Serial port " + port + L" lost";
    // Three failed passes of a quiet line's pace give the port back, and the log says so. The
    // closed state itself lasts only until the line is back, so the lasting log line is what
    // is waited for (a loaded machine may be slow to see the hang-up).
    EXPECT_TRUE(WaitFor([&] { return !LogLines().empty(); }, 15000)) << "a hung-up line is given back";
    std::vector<std::wstring> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lost, lines[0].substr(0, lost.size()));
    EXPECT_TRUE(serial.IsRunning());
    const size_t before = serial.Received();

    // Silent all the while: the idle reports come as for a quiet line.
    EXPECT_TRUE(WaitFor([&] { return serial.Idles() >= 1; }, 8000));
    EXPECT_TRUE(WaitFor([&] { return serial.IsOpen(); }, 12000)) << "opened again once it is back";
    // The line counts as open as soon as its handle is; the report follows from the line's thread.
    EXPECT_TRUE(WaitFor([&] { return Logged(L"Serial port " + port + L" is back."); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return serial.Received() >= before + 300; }, 5000)) << "and read again";
    serial.Close();
    EXPECT_FALSE(serial.IsRunning());
    SetSerialLogSink(previous);
}

TEST(ProbeLine, AMissingPortIsTriedAgainQuietly)
{
    SerialLogSink previous = SetSerialLogSink(CatchLog);
    {
        std::lock_guard<std::mutex> hold(g_logLock);
        g_log.clear();
    }
    CountingPort serial;
    serial.SetReopen(true);
    EXPECT_EQ(serial.Open(L"COM29", 9600, 8, 0, 0), SERIAL_OPEN_FAILED);
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_TRUE(serial.IsRunning()) << "kept: the thread tries again";
    EXPECT_EQ(serial.Open(L"COM29", 9600, 8, 0, 0), SERIAL_ALREADY_OPEN);
    serial.Write("x", 1); // nothing to write to, and no harm
    serial.Close();
    EXPECT_FALSE(serial.IsRunning());
    SetSerialLogSink(previous);
    EXPECT_TRUE(LogLines().empty()) << "a port that never came is no news";
}

namespace {

class XRayValues : public CXRayObserver
{
public:
    void OnVoltage(double kV) override { Add(voltages, kV); }
    void OnCurrent(double uA) override { Add(currents, uA); }
    void OnTemperature(double t) override { Add(temperatures, t); }
    void OnXRayStatus(bool on) override { Add(statuses, on ? 1.0 : 0.0); }

    bool Has(std::vector<double>& list, double value)
    {
        std::lock_guard<std::mutex> hold(lock);
        for (double v : list)
            if (v == value)
                return true;
        return false;
    }
    std::vector<double> All(std::vector<double>& list)
    {
        std::lock_guard<std::mutex> hold(lock);
        return list;
    }
    std::vector<double> voltages, currents, temperatures, statuses;

private:
    void Add(std::vector<double>& list, double v)
    {
        std::lock_guard<std::mutex> hold(lock);
        list.push_back(v);
    }
    std::mutex lock;
};

// The queries go a second apart here, so a loaded test machine cannot push a reply
// past the next query (which would read it as that query's kind).
void ExpectPolledValuesAndSetPoints(const char* portVariable, const char* recordName,
                                    DWORD pollIntervalMs = 1000)
{
    REQUIRE_PORT(port, portVariable);
    XRayValues values;
    {
        CXRayControler xray(&values);
        xray.m_dwPollIntervalMs = pollIntervalMs;
        ASSERT_EQ(xray.Open(port.c_str(), 9600, 8, 0, EVENPARITY), SERIAL_OPEN_OK);
        // The generator starts at 35.1 kV, 60 uA, 25 degrees, tube off.
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.voltages, 35.1); }, 8000));
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.currents, 60); }, 8000));
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.temperatures, 25); }, 8000));
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.statuses, 0); }, 8000));

        xray.m_bPaused = true;
        Sleep(400);
        xray.SetVoltage(45);
        xray.SetCurrent(80);
        xray.Enable(true);
        xray.m_bPaused = false;
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.voltages, 45.0); }, 8000));
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.currents, 80); }, 8000));
        EXPECT_TRUE(WaitFor([&] { return values.Has(values.statuses, 1); }, 8000));
    }
    // Only ever the generator's values, never a misread one.
    for (double v : values.All(values.voltages))
        EXPECT_TRUE(v == 35.1 || v == 45.0) << v;
    for (double v : values.All(values.currents))
        EXPECT_TRUE(v == 60 || v == 80) << v;
    for (double v : values.All(values.temperatures))
        EXPECT_EQ(25, v);
    // Off until the tube was switched on, on from then: never a status out of order.
    const std::vector<double> statuses = values.All(values.statuses);
    EXPECT_TRUE(std::is_sorted(statuses.begin(), statuses.end()));

    // The generator found every checksum right and got the set-points.
    auto received = ReadLines(DeviceFile(recordName));
    ASSERT_FALSE(received.empty());
    int setPoints = 0;
    for (const auto& line : received) {
        EXPECT_NE(line.find(" ok"), std::string::npos) << line;
        setPoints += line == "VREF 0450 ok" || line == "IREF 0080 ok" || line == "ENBL 1 ok";
    }
    EXPECT_EQ(setPoints, 3);
}

} // namespace

TEST(XRayLine, PollsAndSetsPoints)
{
    ExpectPolledValuesAndSetPoints("VORNA_XRAY_PORT", "xray.txt");
}

TEST(XRayLine, RepliesInTwoPiecesAreRead)
{
    ExpectPolledValuesAndSetPoints("VORNA_XRAY_SPLIT_PORT", "xray-split.txt");
}

// A reply waits up to one read time-out (200 ms) in the port before the link sees
// it; one that the link sees only after the next query is read with that query's
// kind. The late generator answers 50 ms after a query.
TEST(XRayLine, LateRepliesBeforeTheNextQueryAreRead)
{
    ExpectPolledValuesAndSetPoints("VORNA_XRAY_LATE_PORT", "xray-late.txt");
}

TEST(XRayLine, GarbledRepliesAreNeverReported)
{
    ExpectPolledValuesAndSetPoints("VORNA_XRAY_GARBLED_PORT", "xray-garbled.txt");
}

// Half the replies lose a byte, are cut short, carry junk inside or come after a
// burst of junk (fixed seed): each of them is dropped, the whole ones are read.
TEST(XRayLine, DamagedRepliesAreDroppedAndTheWholeOnesRead)
{
    ExpectPolledValuesAndSetPoints("VORNA_XRAY_NOISY_PORT", "xray-noisy.txt");
}

TEST(XRayLine, SilentGeneratorReportsNothingAndTheLinkStillCloses)
{
    REQUIRE_PORT(port, "VORNA_XRAY_SILENT_PORT");
    XRayValues values;
    {
        CXRayControler xray(&values);
        ASSERT_EQ(xray.Open(port.c_str(), 9600, 8, 0, EVENPARITY), SERIAL_OPEN_OK);
        Sleep(1500);
    }
    EXPECT_TRUE(values.All(values.voltages).empty());
    EXPECT_TRUE(values.All(values.statuses).empty());
    EXPECT_GE(ReadLines(DeviceFile("xray-silent.txt")).size(), 3u); // asked all the same
}

namespace {

class ParityRecordingDisplay : public CDispControler
{
public:
    std::vector<BYTE> parities;

protected:
    BOOL SetLineSettings(DCB& dcb) override
    {
        parities.push_back(dcb.Parity);
        return CDispControler::SetLineSettings(dcb);
    }
};

void ExpectScreensReceiveAddressAndDigits(const char* portVariable, const char* recordName)
{
    REQUIRE_PORT(port, portVariable);
    struct { int code; double mm; const char* line; } cases[] = {
        {0, 5.123, "a0 51 23 5.123"}, {1, 1.001, "a1 10 01 1.001"}, {8, 0.0, "a8 00 00 0.000"},
        {0, 12.5, "a0 c5 00 12.500"}, {1, -3.0, "a1 00 00 0.000"},  {0, 9.999, "a0 99 99 9.999"},
    };
    ParityRecordingDisplay display;
    ASSERT_EQ(display.Open(port.c_str(), 9600, 8, 0, NOPARITY), SERIAL_OPEN_OK);
    for (auto c : cases)
        display.SendThickness(c.code, c.mm);
    display.SendThickness(0, std::nan("")); // sends nothing
    std::string record = DeviceFile(recordName);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(record).size() >= 6; }, 8000));
    Sleep(200);
    display.Close();

    auto lines = ReadLines(record);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i], cases[i].line);
    // Open sets no parity; then mark for each address, space for each data pair.
    ASSERT_EQ(display.parities.size(), 1u + 2 * 6);
    EXPECT_EQ(display.parities[0], NOPARITY);
    for (size_t i = 1; i < display.parities.size(); ++i)
        EXPECT_EQ(display.parities[i], i % 2 ? MARKPARITY : SPACEPARITY) << i;
}

} // namespace

TEST(DisplayLine, ScreensReceiveAddressAndDigits)
{
    ExpectScreensReceiveAddressAndDigits("VORNA_DISP_PORT", "disp.txt");
}

// Screens that send junk back all the time: the link reads and drops it, and its
// messages go out unchanged.
TEST(DisplayLine, JunkFromTheScreensChangesNothingSent)
{
    ExpectScreensReceiveAddressAndDigits("VORNA_CHATTY_DISP_PORT", "disp-chatty.txt");
}

namespace {

class AgcBytes : public CAgcObserver
{
public:
    void OnAgcData(const char* bytes, int length) override
    {
        std::lock_guard<std::mutex> hold(lock);
        data.append(bytes, static_cast<size_t>(length));
    }
    std::string Data()
    {
        std::lock_guard<std::mutex> hold(lock);
        return data;
    }
private:
    std::mutex lock;
    std::string data;
};

} // namespace

TEST(AgcLine, TargetFramesReachTheObserverUnchanged)
{
    REQUIRE_PORT(port, "VORNA_AGC_PORT");
    const std::string expected = "xy%50004980000xy%50104990000";
    AgcBytes observer;
    CAGCControler agc(&observer);
    ASSERT_EQ(agc.Open(port.c_str(), 9600, 8, 0, NOPARITY), SERIAL_OPEN_OK);
    Sleep(100);
    agc.Write("go", 2);
    ASSERT_TRUE(WaitFor([&] { return observer.Data().size() >= expected.size(); }, 8000));
    agc.Close();
    EXPECT_EQ(observer.Data(), expected);
}
