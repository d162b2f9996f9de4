#include "devices/ProbeControler.h"
#include "devices/ProbeFrameDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<double> Decode(CProbeFrameDecoder& decoder, std::initializer_list<int> bytes)
{
    std::string chunk;
    for (int b : bytes)
        chunk.push_back(static_cast<char>(b));
    std::vector<double> volts;
    decoder.Feed(chunk.data(), static_cast<int>(chunk.size()), [&](double v) { volts.push_back(v); });
    return volts;
}

class SimObserver : public CProbeObserverSim
{
public:
    void OnSimValue(double voltage) override
    {
        threads.insert(GetCurrentThreadId());
        values.push_back(voltage);
        if (values.size() >= expected)
            SetEvent(done);
    }
    HANDLE done = CreateEventW(NULL, TRUE, FALSE, NULL);
    size_t expected = 0;
    std::vector<double> values;
    std::set<DWORD> threads;
    ~SimObserver() override { CloseHandle(done); }
};

std::wstring TempFile(const char* content)
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    GetTempFileNameW(dir, L"sim", 0, path);
    FILE* f = _wfopen(path, L"wb");
    fputs(content, f);
    fclose(f);
    return path;
}

} // namespace

TEST(ProbeFrames, AFrameCountsOnceAFourthByteArrives)
{
    CProbeFrameDecoder decoder;
    EXPECT_TRUE(Decode(decoder, {0x12, 0x34, 0x26}).empty());
    auto volts = Decode(decoder, {0xFF});
    ASSERT_EQ(volts.size(), 1u);
    EXPECT_NEAR(volts[0], 1.42212, 1e-5);
    EXPECT_DOUBLE_EQ(volts[0], 4660 * 10.0 / 32768);
}

TEST(ProbeFrames, VoltageRange)
{
    struct { int hi, lo; double volts; } cases[] = {
        {0xFF, 0xFF, 65535 * 10.0 / 32768}, {0x00, 0x00, 0.0}, {0x80, 0x00, 10.0},
    };
    for (auto c : cases) {
        CProbeFrameDecoder decoder;
        auto volts = Decode(decoder, {c.hi, c.lo, c.hi ^ c.lo, 0x00});
        ASSERT_EQ(volts.size(), 1u);
        EXPECT_DOUBLE_EQ(volts[0], c.volts);
    }
}

TEST(ProbeFrames, ResynchronisesOneByteAtATime)
{
    // A wrong check byte, then 0x1234 and 0x0000: the frame found after the skipped
    // bytes comes once the frame after it is whole and passes too.
    CProbeFrameDecoder decoder;
    EXPECT_TRUE(Decode(decoder, {0x12, 0x34, 0x27, 0x12, 0x34, 0x26, 0x00, 0x00}).empty());
    EXPECT_EQ(decoder.Buffered(), 5);
    auto volts = Decode(decoder, {0x00, 0x55});
    ASSERT_EQ(volts.size(), 2u);
    EXPECT_DOUBLE_EQ(volts[0], 4660 * 10.0 / 32768);
    EXPECT_DOUBLE_EQ(volts[1], 0.0);
    EXPECT_EQ(decoder.Buffered(), 1);
}

TEST(ProbeFrames, AChanceFrameAfterALostByteIsNotTaken)
{
    // Readings 0x0C20 three times, then 0x0C21 twice; one byte lost on the line.
    // Before the hold, (check, high, low) of two equal frames passed right after the
    // lost byte and gave 0x2C0C (3.44 V on a 0.95 V signal) in place of a reading.
    struct Case {
        const char* what;
        std::vector<int> bytes;
        std::vector<int> readings;
    } cases[] = {
        {"clean line", {0x0C, 0x20, 0x2C, 0x0C, 0x20, 0x2C, 0x0C, 0x20, 0x2C, 0x0C, 0x21, 0x2D, 0x0C, 0x21, 0x2D, 0x00},
         {0x0C20, 0x0C20, 0x0C20, 0x0C21, 0x0C21}},
        {"low byte of the 2nd frame lost", {0x0C, 0x20, 0x2C, 0x0C, 0x2C, 0x0C, 0x20, 0x2C, 0x0C, 0x21, 0x2D, 0x0C, 0x21, 0x2D, 0x00},
         {0x0C20, 0x0C20, 0x0C21, 0x0C21}},
        {"check byte of the 2nd frame wrong", {0x0C, 0x20, 0x2C, 0x0C, 0x20, 0x2D, 0x0C, 0x20, 0x2C, 0x0C, 0x21, 0x2D, 0x0C, 0x21, 0x2D, 0x00},
         {0x0C20, 0x0C20, 0x0C21, 0x0C21}},
        {"junk byte before the 2nd frame", {0x0C, 0x20, 0x2C, 0x77, 0x0C, 0x20, 0x2C, 0x0C, 0x20, 0x2C, 0x0C, 0x21, 0x2D, 0x0C, 0x21, 0x2D, 0x00},
         {0x0C20, 0x0C20, 0x0C20, 0x0C21, 0x0C21}},
    };
    for (const Case& c : cases) {
        std::string stream(c.bytes.begin(), c.bytes.end());
        for (size_t chunk : {stream.size(), size_t(1)}) { // whole, then byte by byte
            CProbeFrameDecoder decoder;
            std::vector<double> volts;
            for (size_t at = 0; at < stream.size(); at += chunk)
                decoder.Feed(stream.data() + at, static_cast<int>(std::min(chunk, stream.size() - at)),
                             [&](double v) { volts.push_back(v); });
            ASSERT_EQ(volts.size(), c.readings.size()) << c.what << ", chunk " << chunk;
            for (size_t i = 0; i < volts.size(); ++i)
                EXPECT_DOUBLE_EQ(volts[i], c.readings[i] * 10.0 / 32768) << c.what << ", reading " << i;
        }
    }
}

TEST(ProbeFrames, ALostByteGoesUnnoticedWhileTheHighByteStays)
{
    // Readings 0x0C10, 0x0C20, 0x0C30, 0x0C40, 0x0D10, 0x0D20, 0x0D30; the high
    // byte of the second frame is lost on the line. With the high byte unchanged,
    // (low, check, next high) passes the check as well as a frame does: every
    // reading from 0 to 0xFFFF is a valid probe value, so nothing tells the two
    // apart. The frames line up again once the high byte changes.
    CProbeFrameDecoder decoder;
    auto volts = Decode(decoder, {0x0C, 0x10, 0x1C, /* 0x0C lost */ 0x20, 0x2C, 0x0C, 0x30, 0x3C, 0x0C, 0x40,
                                  0x4C, 0x0D, 0x10, 0x1D, 0x0D, 0x20, 0x2D, 0x0D, 0x30, 0x3D, 0x00});
    const int readings[] = {0x0C10, 0x202C, 0x303C, 0x0D10, 0x0D20, 0x0D30};
    ASSERT_EQ(volts.size(), 6u);
    for (size_t i = 0; i < volts.size(); ++i)
        EXPECT_DOUBLE_EQ(volts[i], readings[i] * 10.0 / 32768) << "reading " << i;
}

TEST(ProbeFrames, ChunkBoundariesDoNotMatter)
{
    const int stream[] = {0x01, 0x10, 0x20, 0x30, 0x40, 0x70, 0x12, 0x34, 0x26, 0xAA, 0x00,
                          0x55, 0x55, 0x00, 0x07};
    std::vector<double> whole, bytewise;
    CProbeFrameDecoder a, b;
    std::string all(std::begin(stream), std::end(stream));
    a.Feed(all.data(), static_cast<int>(all.size()), [&](double v) { whole.push_back(v); });
    for (char c : all)
        b.Feed(&c, 1, [&](double v) { bytewise.push_back(v); });
    EXPECT_EQ(whole, bytewise);
    // 0x1020 passes after a skipped byte but the bytes after it do not, so it is
    // dropped; 0x3040 passes and 0x1234 follows it; 0x0055 waits for its next frame.
    EXPECT_EQ(whole, (std::vector<double>{0x3040 * 10.0 / 32768, 0x1234 * 10.0 / 32768}));
}

TEST(ProbeSim, ReplaysTheFileLineByLineThenStops)
{
    // Non-numbers and overflowing numbers count as lines without a number.
    std::wstring path = TempFile("1.5\n2.5\nabc\n3.25V\n\nnan\ninf\n1e999\n-0.75");
    SimObserver observer;
    observer.expected = 9;
    {
        CProbeControlerSim sim(&observer);
        ASSERT_TRUE(sim.OpenFile(path.c_str()));
        EXPECT_FALSE(sim.OpenFile(path.c_str())); // one file at a time
        EXPECT_EQ(sim.Open(L"", 0, 8, 0, 0), SERIAL_OPEN_OK);
        EXPECT_EQ(sim.Open(L"", 0, 8, 0, 0), SERIAL_OPEN_OK); // one thread only
        ASSERT_EQ(WaitForSingleObject(observer.done, 5000), WAIT_OBJECT_0);
        Sleep(100); // the end of the file: no made-up values follow
        EXPECT_FALSE(sim.IsReplaying());
        sim.Close();
    }
    EXPECT_EQ(observer.values, (std::vector<double>{1.5, 2.5, 0.0, 3.25, 0.0, 0.0, 0.0, 0.0, -0.75}));
    EXPECT_EQ(observer.threads.size(), 1u); // the second Open started no second replay
    DeleteFileW(path.c_str());
}

TEST(ProbeSim, NumbersNoProbeCanGiveCountAsLinesWithoutANumber)
{
    // A probe's largest reading is 0xFFFF * 10 / 32768 = 19.999695 V, whichever the sign.
    std::wstring path = TempFile("19.9996\n19.9997\n22.5\n-20\n1e300\n-0.75\n");
    SimObserver observer;
    {
        CProbeControlerSim sim(&observer);
        ASSERT_TRUE(sim.OpenFile(path.c_str()));
        while (sim.ReplayLine())
        {
        }
        EXPECT_FALSE(sim.IsReplaying());
    }
    EXPECT_EQ(observer.values, (std::vector<double>{19.9996, 0.0, 0.0, 0.0, 0.0, -0.75}));
    DeleteFileW(path.c_str());
}

TEST(ProbeSim, AMissingFileIsAFailure)
{
    SimObserver observer;
    CProbeControlerSim sim(&observer);
    EXPECT_FALSE(sim.OpenFile(L"Z:\\no\\such\\folder\\sim.txt"));
    EXPECT_EQ(sim.Open(L"", 0, 8, 0, 0), SERIAL_OPEN_FAILED);
    EXPECT_FALSE(sim.IsReplaying());
}

TEST(ProbeSim, CloseStopsAReplayInTheMiddle)
{
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "1.0\n";
    std::wstring path = TempFile(many.c_str());
    SimObserver observer;
    observer.expected = 10;
    CProbeControlerSim sim(&observer);
    ASSERT_TRUE(sim.OpenFile(path.c_str()));
    ASSERT_EQ(sim.Open(L"", 0, 8, 0, 0), SERIAL_OPEN_OK);
    ASSERT_EQ(WaitForSingleObject(observer.done, 5000), WAIT_OBJECT_0);
    sim.Close();
    size_t seen = observer.values.size();
    Sleep(50);
    EXPECT_EQ(observer.values.size(), seen);
    EXPECT_TRUE(sim.IsReplaying()); // stopped, not finished
    DeleteFileW(path.c_str());
}
