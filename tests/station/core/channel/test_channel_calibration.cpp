#include "channel_fixture.h"

#include "channel/ChannelEngine.h"
#include "config/Config.h"
#include "devices/DispControler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// Channel 0, material 7: plates 0, 2 and 5 mm with placeholder voltages.
class ChannelCalibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChannelDatabase& db = ChannelDatabase::Get();
        ASSERT_TRUE(db.IsOpen());
        db.Clear();
        db.Exec("insert into vrx_calibration (cc_id, cc_channel, cc_cm_id, cc_zero, cc_mf) values (1, 0, 7, 0, 1.0);"
                "insert into vrx_calibration_test values (1, 0.0, 9.0), (1, 2.0, 6.0), (1, 5.0, 3.0);");
        config.reset(new CConfig);
        config->m_bXRayUseFit = 0;
        config->m_bRecording = false;
        config->m_dJumpThreshold = 0.25;
        ChannelConfig& channel = config->m_channels[0];
        channel = ChannelConfig();
        channel.m_nMaterialId = 7;
        channel.m_nCalibTimes = 10;
        CChannelEngine::s_refreshCount.Reset();
        // No probe path: the simulated voltage reaches the run unfiltered.
        engine.reset(new CChannelEngine(0, &view, config.get()));
    }

    double StoredVoltage(double plate)
    {
        char sql[120];
        snprintf(sql, sizeof sql, "select cct_voltage from vrx_calibration_test where cct_distance = %g", plate);
        return ChannelDatabase::Get().Real(sql);
    }

    // Runs one plate's countdown from `first` down to 1, feeding volts + tick / 100
    // after each tick; returns the average of what the window should have taken.
    double CountDown(double volts)
    {
        double sum = 0.0;
        int count = 0;
        for (int tick = 1; tick <= 10; ++tick)
        {
            engine->CalibrationStep();
            CString expected;
            expected.Format(L"%d", 11 - tick);
            EXPECT_EQ(expected, view.tiles[TILE_ACTUAL].value) << "tick " << tick;
            EXPECT_EQ(L"倒计时", view.tiles[TILE_ACTUAL].name);
            EXPECT_EQ(L"s", view.tiles[TILE_ACTUAL].unit);
            const double v = volts + tick / 100.0;
            engine->OnSimValue(v);
            if (tick >= 5 && tick < 9)
            {
                sum += v;
                ++count;
            }
        }
        return sum / count;
    }

    std::unique_ptr<CConfig> config;
    RecordingView view;
    std::unique_ptr<CChannelEngine> engine;
};

TEST_F(ChannelCalibration, RunRecordsEveryPlateAndReloadsTheCurve)
{
    engine->OnSimValue(9.5);
    const double measured = engine->GetThickness();
    engine->StartCalibration(7);
    ASSERT_TRUE(view.timer);
    EXPECT_TRUE(engine->IsCalibrating());

    int code = -1;
    double shown = 0.0;
    const double zeroPlate = CountDown(9.0);
    engine->GetDisplayValue(code, shown);
    EXPECT_EQ(+CDispControler::kCalibrationCode, code);
    EXPECT_DOUBLE_EQ(0.1, shown) << "the last second shown is 1 / 10";
    EXPECT_DOUBLE_EQ(measured, engine->GetThickness()) << "the countdown is not a thickness";

    engine->CalibrationStep(); // records the 0 mm plate
    EXPECT_NEAR(zeroPlate, StoredVoltage(0.0), 1e-9);
    EXPECT_NEAR(zeroPlate, ChannelDatabase::Get().Real("select cc_zero from vrx_calibration where cc_id = 1"), 1e-9);
    EXPECT_NEAR(zeroPlate, config->m_channels[0].m_dZero, 1e-9);
    CString average;
    average.Format(L"%.4f", zeroPlate);
    EXPECT_EQ(average, view.tiles[TILE_ZERO].value);
    EXPECT_EQ(L"请放板", view.tiles[TILE_ACTUAL].name);
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value);
    engine->GetDisplayValue(code, shown);
    EXPECT_EQ(0, code) << "the plate to put in goes to the channel's own address";
    EXPECT_DOUBLE_EQ(2.0, shown);

    // Waiting: ticks do nothing, a change of 0.2 V is no plate, 0.3 V is.
    engine->CalibrationStep();
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value);
    engine->OnSimValue(zeroPlate - 0.2);
    engine->CalibrationStep();
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value);
    engine->OnSimValue(zeroPlate - 0.3);

    const double twoPlate = CountDown(6.0);
    engine->CalibrationStep();
    EXPECT_NEAR(twoPlate, StoredVoltage(2.0), 1e-9);
    EXPECT_EQ(L"5.000", view.tiles[TILE_ACTUAL].value);
    engine->OnSimValue(3.0);
    const double fivePlate = CountDown(3.0);
    engine->CalibrationStep();
    EXPECT_NEAR(fivePlate, StoredVoltage(5.0), 1e-9);

    EXPECT_FALSE(view.timer);
    EXPECT_FALSE(engine->IsCalibrating());
    EXPECT_EQ(L"实际厚度", view.tiles[TILE_ACTUAL].name);
    EXPECT_EQ(L"mm", view.tiles[TILE_ACTUAL].unit);
    EXPECT_EQ(2, engine->GetCoefCount()) << "the curve was reloaded from the new voltages";
    EXPECT_NEAR(2.0, engine->VoltageToThickness(twoPlate), 1e-9);
}

TEST_F(ChannelCalibration, NoThicknessIsComputedDuringARun)
{
    config->m_channels[0].m_dZeroOffset = 1.5;
    engine->StartCalibration(7);
    engine->OnSimValue(4.0);
    EXPECT_EQ(L"4.0000V", view.tiles[TILE_VOLTAGE].value);
    EXPECT_EQ(0, view.tiles[TILE_DEVIATION].updates);
    EXPECT_DOUBLE_EQ(0.0, engine->GetThickness());
}

TEST_F(ChannelCalibration, AnEmptyAveragingWindowWritesNothing)
{
    // Six seconds: the window opens and closes on the same tick.
    config->m_channels[0].m_nCalibTimes = 6;
    engine->StartCalibration(7);
    for (int tick = 1; tick <= 6; ++tick)
    {
        engine->CalibrationStep();
        engine->OnSimValue(4.0);
    }
    engine->CalibrationStep();
    EXPECT_DOUBLE_EQ(9.0, StoredVoltage(0.0));
    EXPECT_DOUBLE_EQ(0.0, ChannelDatabase::Get().Real("select cc_zero from vrx_calibration where cc_id = 1"));
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value) << "the run goes on with the next plate";
}

TEST_F(ChannelCalibration, NoPointsNoRunAndARestartBeginsAtTheFirstPlate)
{
    engine->StartCalibration(99);
    EXPECT_FALSE(engine->IsCalibrating());
    EXPECT_FALSE(view.timer);

    engine->StartCalibration(7);
    for (int tick = 0; tick < 3; ++tick)
        engine->CalibrationStep();
    EXPECT_EQ(L"8", view.tiles[TILE_ACTUAL].value);
    engine->StartCalibration(7);
    engine->CalibrationStep();
    EXPECT_EQ(L"10", view.tiles[TILE_ACTUAL].value);

    // Abandoned for a material without points: the channel measures again.
    engine->StartCalibration(99);
    EXPECT_FALSE(engine->IsCalibrating());
    EXPECT_FALSE(view.timer);
    EXPECT_EQ(L"实际厚度", view.tiles[TILE_ACTUAL].name);
}

TEST_F(ChannelCalibration, ZeroTrackingFollowsTheCurveBelowTheThreshold)
{
    ChannelDatabase::Get().Exec(
        "delete from vrx_calibration_test; insert into vrx_calibration_test values (1, 0.0, 10.0), (1, 2.0, 5.0);");
    ChannelConfig& channel = config->m_channels[0];
    channel.m_dZeroThreshold = 0.05;
    channel.m_dZeroVoltage = 10.0;

    engine->OnSimValue(10.0 * std::exp(-0.02 * std::log(2.0) / 2.0)); // 0.02 mm on the curve
    engine->ZeroTrackStep();
    EXPECT_DOUBLE_EQ(0.0, engine->GetZeroCorrection()) << "no curve loaded yet";
    EXPECT_EQ(L"0.0000mm", view.tiles[TILE_ZERO].value);

    engine->LoadCurve();
    engine->ZeroTrackStep();
    EXPECT_NEAR(-0.02, engine->GetZeroCorrection(), 1e-9);
    EXPECT_EQ(L"-0.0200mm", view.tiles[TILE_ZERO].value);
    EXPECT_EQ(L"强校零:", view.tiles[TILE_ZERO].name);

    engine->OnSimValue(10.0 * std::exp(-3.0 * std::log(2.0) / 2.0)); // 3 mm
    engine->ZeroTrackStep();
    EXPECT_DOUBLE_EQ(0.0, engine->GetZeroCorrection());
    EXPECT_EQ(L"0.0000mm", view.tiles[TILE_ZERO].value);
}

// Occurrences of a text in today's station log.
int LogCount(const wchar_t* text)
{
    const CString log = ReadDatedFile(L"d:\\VORNA_LOG.txt");
    int count = 0;
    for (int at = log.Find(text); at >= 0; at = log.Find(text, at + 1))
        ++count;
    return count;
}

TEST_F(ChannelCalibration, AFitFromThreePlatesReadsWhatTheCalibrationSays)
{
    // Plates 0, 2 and 5 mm at 10, 10/e and 10/e^2 V: ln(V/10) = 0, -1, -2. Too few
    // voltages for a cubic; the parabola through them is t = -1.5x + 0.5x^2.
    const double e1 = 10.0 * std::exp(-1.0), e2 = 10.0 * std::exp(-2.0);
    char sql[200];
    snprintf(sql, sizeof sql,
             "delete from vrx_calibration_test; insert into vrx_calibration_test values "
             "(1, 0.0, 10.0), (1, 2.0, %.17g), (1, 5.0, %.17g);", e1, e2);
    ChannelDatabase::Get().Exec(sql);
    config->m_bXRayUseFit = 1;
    ChannelConfig& channel = config->m_channels[0];
    channel.m_nProbeType = 1;
    channel.m_dFactor = 1.0;
    channel.m_dZeroThreshold = 0.05;
    channel.m_dZeroVoltage = 10.0;

    const wchar_t logged[] = L"Channel[0] calibration: 3 distinct voltages in 3 points, fit of degree 2 instead of 3.";
    const int before = LogCount(logged);
    engine->LoadCurve();
    EXPECT_EQ(before + 1, LogCount(logged));
    EXPECT_EQ(3, engine->GetCoefCount());
    const struct { double volts, mm; } readings[] = {
        {10.0, 0.0}, {e1, 2.0}, {e2, 5.0},
        {10.0 * std::exp(-0.5), 0.875}, // 0.75 + 0.125
        {10.0 * std::exp(-3.0), 9.0},   // 4.5 + 4.5, beyond the last plate
    };
    for (auto r : readings)
        EXPECT_NEAR(r.mm, engine->VoltageToThickness(r.volts), 1e-9) << r.volts << " V";

    engine->OnSimValue(e1);
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value);
    // Zero tracking works on this calibration: on the point curve 0.02 mm lies at
    // ln(V/10) = -0.01 (between 0 mm at 0 and 2 mm at -1).
    engine->OnSimValue(10.0 * std::exp(-0.01));
    engine->ZeroTrackStep();
    EXPECT_NEAR(-0.02, engine->GetZeroCorrection(), 1e-9);

    // No logarithm for 0 V: the tile says so in the station's own way.
    engine->OnSimValue(0.0);
    EXPECT_EQ(L"-----", view.tiles[TILE_ACTUAL].value);
}

TEST_F(ChannelCalibration, AZeroCorrectionThatIsNotANumberIsNotApplied)
{
    // Two rows of the 0 mm plate: between them the curve has no thickness, and the
    // zero voltage of 10 V lies on that segment.
    ChannelDatabase::Get().Exec("delete from vrx_calibration_test; insert into vrx_calibration_test values "
                                "(1, 0.0, 10.0), (1, 0.0, 9.0), (1, 2.0, 5.0);");
    ChannelConfig& channel = config->m_channels[0];
    channel.m_dFactor = 1.0;
    channel.m_dZeroThreshold = 0.05;
    channel.m_dZeroVoltage = 10.0;
    engine->LoadCurve();

    const wchar_t logged[] = L"Channel[0] zero tracking: the curve gives no thickness";
    const int before = LogCount(logged);
    // ln(0.89) lies on the segment from (2 mm, ln 0.5) to (0 mm, ln 0.9), close to 0 mm.
    engine->OnSimValue(8.9);
    engine->ZeroTrackStep();
    EXPECT_EQ(0.0, engine->GetZeroCorrection());
    EXPECT_EQ(L"0.0000mm", view.tiles[TILE_ZERO].value);
    engine->ZeroTrackStep(); // logged once while it lasts
    EXPECT_EQ(before + 1, LogCount(logged));

    // The thickness goes on following the probe: 5 V is the 2 mm plate.
    engine->OnSimValue(5.0);
    EXPECT_NEAR(2.0, engine->GetThickness(), 1e-9);
    EXPECT_EQ(L"2.000", view.tiles[TILE_ACTUAL].value);
}

} // namespace
