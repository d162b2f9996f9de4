/*
 * Drives a CChannelEngine through its three inputs, probe bytes, simulated voltages and reports of
 * silence, and checks what comes out: the tiles and chart samples kept by RecordingView, the
 * thickness, the value for the screens and the data files. SetUp gives each test an empty
 * database, a new config and a zeroed refresh counter, which all engines share. Engines hold plain
 * pointers to the view and the config, so a test declares its view before its engine. Calibration
 * rows inserted by a test count only after LoadCurve.
 */
#include "channel_fixture.h"

#include "channel/ChannelDataFiles.h"
#include "channel/ChannelEngine.h"
#include "config/Config.h"
#include "filters/Filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// Raw bytes of a frame for a reading.
std::string Frame(int reading)
{
    // 4660 is 0x1234, sent as 12 34 26, the last byte being 0x12 XOR 0x34.
    const int high = (reading >> 8) & 0xFF, low = reading & 0xFF;
    return Bytes({high, low, high ^ low});
}

class ChannelPipeline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChannelDatabase::Get().Clear();
        config.reset(new CConfig);
        config->m_bRecording = false;
        config->m_bXRayUseFit = 0;
        for (int i = 0; i < kChannelCount; ++i)
        {
            config->m_dTarget[i] = 5.0;
            config->m_channels[i] = ChannelConfig();
        }
        CChannelEngine::s_refreshCount.Reset();
    }

    std::unique_ptr<CChannelEngine> MakeEngine(int index, RecordingView& view, bool probe = true)
    {
        std::unique_ptr<CChannelEngine> engine(new CChannelEngine(index, &view, config.get()));
        if (probe)
            engine->CreateProbePath();
        return engine;
    }

    void Feed(CChannelEngine& engine, const std::string& chunk)
    {
        engine.OnProbeData(chunk.data(), static_cast<int>(chunk.size()));
    }

    std::unique_ptr<CConfig> config;
};

struct ByteCase
{
    const char* name;
    std::vector<std::string> chunks;
    std::vector<double> volts; // raw voltages of the frames that count
};

// A frame counts once a fourth byte follows it, and after a failed check it counts only if the
// next frame is good too. So 12 34 27 12 34 26 00 gives nothing, while the same noise followed by
// 12 34 26, 00 00 00 and one more byte gives both readings. The 201 zero bytes would hold many
// valid frames, so an empty result shows that none of the chunk was taken.
TEST_F(ChannelPipeline, FramesAreCutCheckedAndResynchronised)
{
    const double v1234 = 4660 * 10.0 / 32768;
    const ByteCase cases[] = {
        {"a frame alone waits for a fourth byte", {Bytes({0x12, 0x34, 0x26})}, {}},
        {"a fourth byte makes it count", {Bytes({0x12, 0x34, 0x26, 0x00})}, {v1234}},
        {"full scale", {Bytes({0xFF, 0xFF, 0x00, 0x00})}, {65535 * 10.0 / 32768}},
        {"zero", {Bytes({0x00, 0x00, 0x00, 0x00})}, {0.0}},
        {"after noise a frame waits for the next", {Bytes({0x12, 0x34, 0x27, 0x12, 0x34, 0x26, 0x00})}, {}},
        {"noise before two frames", {Bytes({0x12, 0x34, 0x27, 0x12, 0x34, 0x26, 0x00, 0x00, 0x00, 0x55})},
         {v1234, 0.0}},
        {"bad checks only", {Bytes({0x12, 0x34, 0x27, 0x55, 0x66})}, {}},
        {"split chunks", {Bytes({0x12}), Bytes({0x34}), Bytes({0x26}), Bytes({0x7F})}, {v1234}},
        {"two frames in one chunk", {Bytes({0x12, 0x34, 0x26, 0x01, 0x02, 0x03, 0x00})}, {v1234, 258 * 10.0 / 32768}},
        {"a chunk larger than the ring is refused whole", {std::string(201, '\0')}, {}},
    };
    for (const ByteCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingView view;
        auto engine = MakeEngine(0, view);
        for (const std::string& chunk : c.chunks)
            Feed(*engine, chunk);
        ASSERT_EQ(c.volts.size(), view.samples.size());
        CFilterChain reference;
        double expected = 0.0;
        // The filters carry state from one voltage to the next, so the reference takes them all in
        // order and only the last output is compared.
        for (double v : c.volts)
            expected = reference.Apply(v);
        EXPECT_DOUBLE_EQ(expected, engine->GetVoltage());
    }
}

// The frames of a take counts 1 to 30 and those of b 31 to 45, so the refresh at 41 falls on b's
// eleventh frame; a counter per channel would give b no refresh in 15 frames. The zero byte after
// each batch is the fourth byte its last frame waits for.
TEST_F(ChannelPipeline, RefreshesOnEveryTwentyFirstFrameOverAllChannels)
{
    RecordingView viewA, viewB;
    auto a = MakeEngine(0, viewA);
    auto b = MakeEngine(1, viewB);
    std::string frames;
    for (int i = 0; i < 30; ++i)
        frames += Frame(1000);
    Feed(*a, frames + Bytes({0}));
    EXPECT_EQ(1, viewA.tiles[TILE_VOLTAGE].updates) << "frame 21 is the first refresh";
    frames.clear();
    for (int i = 0; i < 15; ++i)
        frames += Frame(1000);
    Feed(*b, frames + Bytes({0}));
    EXPECT_EQ(1, viewB.tiles[TILE_VOLTAGE].updates) << "frame 41, counted over both channels";
    EXPECT_EQ(1, viewA.tiles[TILE_VOLTAGE].updates);
    EXPECT_EQ(30u, viewA.samples.size()) << "the chart gets every frame";
}

TEST_F(ChannelPipeline, SilenceShowsCommLostUntilTheNextRefresh)
{
    RecordingView view;
    auto engine = MakeEngine(0, view);
    view.tiles[TILE_VOLTAGE].value = L"1.0000V";
    engine->OnProbeIdle();
    EXPECT_EQ(L"通讯中断", view.tiles[TILE_ACTUAL].value);
    EXPECT_EQ(L"", view.tiles[TILE_ACTUAL].name);
    EXPECT_EQ(L"", view.tiles[TILE_ACTUAL].unit);
    EXPECT_EQ(L"", view.tiles[TILE_VOLTAGE].value);
    EXPECT_EQ(L"", view.tiles[TILE_DEVIATION].value);

    config->m_channels[0].m_dZeroOffset = 4.0;
    engine->OnSimValue(1.0);
    EXPECT_EQ(L"4.000", view.tiles[TILE_ACTUAL].value);
    EXPECT_EQ(L"", view.tiles[TILE_ACTUAL].name) << "a refresh sets the value only";
}

// The engine's clock in the tests: moved by hand.
ULONGLONG g_now = 1000000;
// SetClock takes a plain function, so the time lives in a global. It only moves forward, and each
// case carries on from where the last one stopped.
ULONGLONG TestClock()
{
    return g_now;
}

struct LostCase
{
    const char* name;
    // What the probe line carries instead of frames, each call a chunk of about a
    // tenth of a second at 125 frames a second.
    std::string (*chunk)(int n);
    bool idle; // a silent line: the serial link reports its empty passes
};

std::string Silence(int)
{
    return std::string();
}

// Bytes that never line up into a frame: each check differs from high XOR low
// whichever three of them are taken.
std::string Garbage(int n)
{
    // A 0x20 and a 0x40 give 0x60 as XOR and never 0x55; with 0x55 as a data byte the XOR is 0x75
    // or 0x15, and the third byte is 0x20 or 0x40. Twelve groups of three make 36 bytes.
    std::string out;
    for (int i = 0; i < 36; ++i)
        out.push_back(static_cast<char>(i % 3 == 2 ? 0x55 : (n + i) % 2 ? 0x20 : 0x40));
    return out;
}

// Steady frames of reading 0x1234, each with one bit of its check byte wrong.
std::string BadChecks(int)
{
    // The right check is 0x26; the first frame carries 0x27, the second 0x24, and so on through
    // the bits. A window shifted by one or two bytes still holds 0x12, 0x34 and one wrong check,
    // so it fails as well.
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += Bytes({0x12, 0x34, 0x26 ^ (1 << (i % 8))});
    return out;
}

TEST_F(ChannelPipeline, NoValidFrameForTheCommLostTimeEndsTheReadingUntilFramesReturn)
{
    const LostCase cases[] = {
        {"silent probe", &Silence, true},
        {"garbage", &Garbage, false},
        {"bad check bytes", &BadChecks, false},
    };
    // 20 passes of 208 ms make 4160 ms. The loop below stops at 4100 ms, where the reading still
    // holds, and the 200 ms after it bring 4300 ms, past the limit.
    const DWORD lost = CChannelEngine::kCommLostMs;
    EXPECT_EQ(20u * (200 + 8), lost) << "the silence of 20 empty passes of a read time-out";
    for (const LostCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CChannelEngine::s_refreshCount.Reset();
        config->m_channels[0].m_dZeroOffset = 4.0; // an empty curve: every reading is 4 mm
        RecordingView view;
        auto engine = MakeEngine(0, view);
        engine->SetClock(&TestClock);
        EXPECT_FALSE(engine->HasReading()) << "no reading before the first frames";
        std::string frames;
        // 25 frames pass the first refresh at frame 21; the reset above makes that hold for each
        // case, not just the first.
        for (int i = 0; i < 25; ++i)
            frames += Frame(0x1234);
        Feed(*engine, frames);
        ASSERT_TRUE(engine->HasReading());
        int code = -1;
        double shown = 0.0;
        engine->GetDisplayValue(code, shown);
        EXPECT_EQ(0, code);
        EXPECT_DOUBLE_EQ(4.0, shown);

        // The fault, in steps of 100 ms: the reading holds up to the comm-lost time.
        int step = 0;
        for (DWORD t = 100; t <= lost; t += 100, ++step)
        {
            g_now += 100;
            Feed(*engine, c.chunk(step));
        }
        EXPECT_TRUE(engine->HasReading()) << "not yet longer than the comm-lost time";
        g_now += 200;
        // On a silent line the loss is reported through OnProbeIdle; on a noisy one no idle pass
        // comes, so the next chunk of bad bytes has to bring it out.
        if (c.idle)
            engine->OnProbeIdle();
        else
            Feed(*engine, c.chunk(++step));
        EXPECT_FALSE(engine->HasReading());
        EXPECT_EQ(L"通讯中断", view.tiles[TILE_ACTUAL].value);
        EXPECT_EQ(L"", view.tiles[TILE_DEVIATION].value);
        engine->GetDisplayValue(code, shown);
        EXPECT_EQ(0, code);
        EXPECT_DOUBLE_EQ(0.0, shown) << "the screens get 0.000, not the last thickness";
        EXPECT_DOUBLE_EQ(4.0, engine->GetThickness()) << "the last thickness is kept, only not live";

        // More of the fault keeps it lost; valid frames bring the reading back at
        // the next refresh.
        g_now += 1000;
        Feed(*engine, c.chunk(++step));
        EXPECT_FALSE(engine->HasReading());
        EXPECT_EQ(L"通讯中断", view.tiles[TILE_ACTUAL].value);
        config->m_channels[0].m_dZeroOffset = 3.0;
        frames.clear();
        for (int i = 0; i < 45; ++i)
            frames += Frame(0x2000);
        Feed(*engine, frames);
        EXPECT_TRUE(engine->HasReading());
        EXPECT_EQ(L"3.000", view.tiles[TILE_ACTUAL].value);
        engine->GetDisplayValue(code, shown);
        EXPECT_DOUBLE_EQ(3.0, shown);
        // 0x2000 is 8192, or 2.5 V. A 1.4221 V value left in the filters could pull the result
        // away from it.
        EXPECT_NEAR(2.5, engine->GetVoltage(), 1e-9)
            << "the filters start again: nothing of the line before the loss";
    }
}

TEST_F(ChannelPipeline, AReadingGrowsStaleWithoutTheReceiveThreadNoticing)
{
    config->m_channels[0].m_dZeroOffset = 4.0;
    RecordingView view;
    auto engine = MakeEngine(0, view);
    engine->SetClock(&TestClock);
    std::string frames;
    for (int i = 0; i < 25; ++i)
        frames += Frame(0x1234);
    Feed(*engine, frames);
    ASSERT_TRUE(engine->HasReading());
    // Neither bytes nor an idle report follow, so HasReading has to compare the clock itself when
    // asked.
    g_now += CChannelEngine::kCommLostMs + 1;
    EXPECT_FALSE(engine->HasReading()) << "a receive thread that is stuck reports nothing";
    int code = -1;
    double shown = 1.0;
    engine->GetDisplayValue(code, shown);
    EXPECT_DOUBLE_EQ(0.0, shown);
}

struct RefreshCase
{
    double thickness; // through the zero offset, with an empty curve
    const wchar_t* actual;
    const wchar_t* deviation;
    double nextSample; // µm
};

// The target is 5 mm. The deviation tile fits 100 V per mm held within 10 V either way: 4.95 gives
// -5 V, while 5.2 would give 20 V and shows 10. The chart takes target minus thickness in µm, so
// the sign is turned round. 0.0025 mm counts as zero, hence 5000 and not 4997.5.
TEST_F(ChannelPipeline, RefreshShowsThicknessDeviationAndChartSample)
{
    const RefreshCase cases[] = {
        {5.2, L"5.200", L"10.000V", -200.0},
        {4.95, L"4.950", L"-5.000V", 50.0},
        {0.0025, L"0.000", L"-10.000V", 5000.0},
    };
    for (const RefreshCase& c : cases)
    {
        SCOPED_TRACE(c.thickness);
        RecordingView view;
        config->m_channels[0].m_dZeroOffset = c.thickness;
        auto engine = MakeEngine(0, view, false);
        engine->OnSimValue(2.5);
        EXPECT_EQ(L"2.5000V", view.tiles[TILE_VOLTAGE].value);
        EXPECT_EQ(c.actual, view.tiles[TILE_ACTUAL].value);
        EXPECT_EQ(c.deviation, view.tiles[TILE_DEVIATION].value);
        EXPECT_EQ(1, view.chartRedraws);
        engine->OnSimValue(2.5);
        ASSERT_EQ(2u, view.samples.size());
        EXPECT_NEAR(c.nextSample, view.samples[1], 1e-6);
    }
}

TEST_F(ChannelPipeline, DataFileNamesAndLines)
{
    CChannelDataFiles files(3, L"2026-01-02 03_04_05.006");
    EXPECT_EQ(L"d:\\VORNA_DATA\\ISO_CHANNEL_3_2026-01-02 03_04_05.006.txt", files.RawPath(0));
    EXPECT_EQ(L"d:\\VORNA_DATA\\XRAY_CHANNEL_3_2026-01-02 03_04_05.006.txt", files.RawPath(1));
    EXPECT_EQ(L"d:\\VORNA_DATA_FILTER\\ISO_CHANNEL_3_2026-01-02 03_04_05.006.txt", files.FilteredPath(0));
    EXPECT_EQ(L"d:\\VORNA_DATA_FILTER\\XRAY_CHANNEL_3_2026-01-02 03_04_05.006.txt", files.FilteredPath(1));
    EXPECT_EQ(L"1.4221 \r\n", CChannelDataFiles::ProbeLine(4660 * 10.0 / 32768));
    EXPECT_EQ(L"2.500000\r\n", CChannelDataFiles::SimLine(2.5));
    // The third field of SYSTEMTIME is the weekday, so 5 is Friday and the day of the month is the
    // 2 after it.
    SYSTEMTIME time = {2026, 1, 5, 2, 3, 4, 5, 6};
    EXPECT_EQ(L"2026-01-02 03_04_05.006", CChannelDataFiles::FormatStartTime(time));
}

TEST_F(ChannelPipeline, RecordingWritesTheRawAndFilteredVoltages)
{
    CString start;
    start.Format(L"test %lu", GetTickCount());
    config->m_bRecording = true;

    RecordingView probeView;
    config->m_channels[1].m_nProbeType = 0;
    auto probe = MakeEngine(1, probeView);
    probe->SetStartTime(start);
    // Two frames and the fourth byte that lets the second one count: readings 4660 and 65535, or
    // 1.4221 V and 19.9997 V.
    Feed(*probe, Bytes({0x12, 0x34, 0x26, 0xFF, 0xFF, 0x00, 0x00}));
    probe->FlushDataFiles();
    EXPECT_EQ(L"1.4221 \r\n19.9997 \r\n", ReadDatedFile(CChannelDataFiles(1, start).RawPath(0)));

    RecordingView simView;
    config->m_channels[2].m_nProbeType = 1;
    auto sim = MakeEngine(2, simView);
    sim->SetStartTime(start);
    sim->OnSimValue(2.0);
    sim->FlushDataFiles();
    const CString raw = ReadDatedFile(CChannelDataFiles(2, start).RawPath(1));
    EXPECT_EQ(L"2.000000\r\n", raw);
    CFilterChain reference;
    EXPECT_EQ(CChannelDataFiles::SimLine(reference.Apply(2.0)),
              ReadDatedFile(CChannelDataFiles(2, start).FilteredPath(1)));
}

// No FlushDataFiles here: the gathered lines have to be written by OnProbeIdle or when the engine
// is destroyed. The case name in the start text keeps the two files apart even within one tick.
TEST_F(ChannelPipeline, GatheredLinesReachTheFileWhenTheProbeFallsSilentOrTheChannelGoes)
{
    config->m_bRecording = true;
    const std::string frames = Frame(4660) + Frame(4660) + Bytes({0});
    const struct
    {
        const char* name;
        bool silence; // else the engine is destroyed
    } cases[] = {{"silence", true}, {"destroyed", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString start;
        start.Format(L"test %S %lu", c.name, GetTickCount());
        RecordingView view;
        auto engine = MakeEngine(0, view);
        engine->SetStartTime(start);
        Feed(*engine, frames);
        if (c.silence)
            engine->OnProbeIdle();
        else
            engine.reset();
        EXPECT_EQ(L"1.4221 \r\n1.4221 \r\n", ReadDatedFile(CChannelDataFiles(0, start).RawPath(0)));
    }
}

// Plates of 0 mm at 10 V and 2 mm at 5 V make thickness linear in ln V: 7.0710678 V is 10 / √2,
// half way, so 1 mm; 2.5 V is 4 mm, and 20 V gives -2 mm and is cut to 0. Factor and offset act on
// the result without a new load: 1 × 2 + 0.1 = 2.1.
TEST_F(ChannelPipeline, VoltageToThicknessThroughCurveAndFit)
{
    ChannelDatabase& db = ChannelDatabase::Get();
    ASSERT_TRUE(db.IsOpen());
    db.Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_mf) values (1, 0, 7, 1.0);"
            "insert into vrx_calibration_test values (1, 0.0, 10.0), (1, 2.0, 5.0);");
    RecordingView view;
    ChannelConfig& channel = config->m_channels[0];
    channel.m_nMaterialId = 7;
    auto engine = MakeEngine(0, view);
    EXPECT_DOUBLE_EQ(0.0, engine->VoltageToThickness(7.07107)) << "no curve before a load";
    engine->LoadCurve();
    EXPECT_EQ(2, engine->GetCoefCount()) << "a straight line for a gamma probe";
    EXPECT_NEAR(1.0, engine->VoltageToThickness(7.0710678), 1e-6);
    EXPECT_NEAR(4.0, engine->VoltageToThickness(2.5), 1e-9);
    EXPECT_DOUBLE_EQ(0.0, engine->VoltageToThickness(20.0)) << "-2 mm is below the least thickness";
    channel.m_dFactor = 2.0;
    channel.m_dZeroOffset = 0.1;
    EXPECT_NEAR(2.1, engine->VoltageToThickness(7.0710678), 1e-6);

    // X-ray in fit mode: 5 - 0.5 V without coefficients, the cubic in ln(V/10) with them.
    channel = ChannelConfig();
    channel.m_nMaterialId = 8;
    channel.m_nProbeType = 1;
    config->m_bXRayUseFit = 1;
    engine->LoadCurve();
    EXPECT_EQ(0, engine->GetCoefCount());
    EXPECT_DOUBLE_EQ(3.0, engine->VoltageToThickness(4.0));
    // t = 3 + 2x + 0.5x^2 + 0.25x^3 with x = ln(V/10), at four voltages.
    db.Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_mf) values (2, 0, 8, 1.0);");
    auto cubic = [](double x) { return 3 + 2 * x + 0.5 * x * x + 0.25 * x * x * x; };
    // Four points settle a cubic exactly, so the fit has to give back these coefficients. %.17g
    // writes a double without loss, and 3 V below lies between the plates, so it checks the curve
    // and not a stored point.
    for (double v : {1.0, 2.0, 4.0, 8.0})
    {
        char sql[200];
        snprintf(sql, sizeof sql, "insert into vrx_calibration_test values (2, %.17g, %.17g);",
                 cubic(std::log(v / 10)), v);
        db.Exec(sql);
    }
    engine->LoadCurve();
    EXPECT_EQ(4, engine->GetCoefCount());
    EXPECT_NEAR(cubic(std::log(0.3)), engine->VoltageToThickness(3.0), 1e-6);
}

// The first value sets 4.0 from the offset alone. After the load 5.5 V falls on the segment
// between 5 V and 6 V, both at 1 mm, and the result is dropped, so tile and thickness still go by
// 4.0: 1 mm under the target, limited to -10 V.
TEST_F(ChannelPipeline, AThicknessThatIsNoNumberIsNotPassedOn)
{
    // Two plates of the same thickness: the segment between them has no slope.
    ChannelDatabase& db = ChannelDatabase::Get();
    db.Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_mf) values (3, 0, 9, 1.0);"
            "insert into vrx_calibration_test values (3, 1.0, 5.0), (3, 1.0, 6.0);");
    RecordingView view;
    config->m_channels[0].m_nMaterialId = 9;
    config->m_channels[0].m_dZeroOffset = 4.0;
    auto engine = MakeEngine(0, view, false);
    engine->OnSimValue(1.0);
    ASSERT_DOUBLE_EQ(4.0, engine->GetThickness()) << "no curve yet: the zero offset alone";
    engine->LoadCurve();
    engine->OnSimValue(5.5);
    EXPECT_DOUBLE_EQ(4.0, engine->GetThickness()) << "the last real thickness stays";
    EXPECT_EQ(L"-10.000V", view.tiles[TILE_DEVIATION].value);
}

} // namespace
