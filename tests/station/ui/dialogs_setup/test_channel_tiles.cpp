// The channel's tile actions: what a confirmed or cancelled dialog changes on the
// tiles, in the configuration record and in the table, with a fake set of dialogs;
// and one tile run through the real dialog.
#include "dialog_support.h"

#include "channel/Channel.h"
#include "channel/ChannelDialogs.h"
#include "channels/ChannelDialogRunner.h"
#include "config/Config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The SQL texts below spell this channel out as 4, so they have to change together with it.
const int kChannel = 4;

// Answers every dialog with a set value (or a cancel) and remembers what it was asked.
class FakeDialogs : public CChannelDialogs
{
public:
    // When false, each dialog returns as if cancelled and leaves the caller's variable untouched.
    bool confirm = true;
    CString materialCode = L"AL";
    int materialId = 2;
    int kV = 75;
    // Has a fraction on purpose, so the current tile shows whether it cuts or rounds.
    double microAmps = 61.7;
    double target = 4.321;
    double actual = 5.0;

    int calls = 0;
    // The value the tile passed in, which a real dialog would show when it opens.
    double startValue = 0.0;
    // Stays -1 for the dialogs that are not told a channel.
    int askedChannel = -1;
    CWnd* askedParent = nullptr;

    bool ChooseMaterial(CWnd* parent, int channel, CString& code) override
    {
        // Recorded before the confirm check, so cancelled dialogs are counted too. The material
        // dialog has no starting number, hence 0.0.
        Asked(parent, channel, 0.0);
        if (!confirm)
            return false;
        // As the material dialog does on OK.
        CConfig::GetInstance()->m_channels[channel].m_nMaterialId = materialId;
        code = materialCode;
        return true;
    }
    bool EnterTubeVoltage(CWnd* parent, int& value) override
    {
        Asked(parent, -1, value);
        return Answer(value, kV);
    }
    bool EnterTubeCurrent(CWnd* parent, double& value) override
    {
        Asked(parent, -1, value);
        return Answer(value, microAmps);
    }
    bool EnterTargetThickness(CWnd* parent, double& value) override
    {
        Asked(parent, -1, value);
        return Answer(value, target);
    }
    bool EnterActualThickness(CWnd* parent, int channel, double& value) override
    {
        Asked(parent, channel, value);
        return Answer(value, actual);
    }

private:
    void Asked(CWnd* parent, int channel, double start)
    {
        ++calls;
        askedParent = parent;
        askedChannel = channel;
        startValue = start;
    }
    // Both arguments must have the same type for T to be deduced: int for the voltage, double for
    // the rest.
    template <typename T> bool Answer(T& value, T answer)
    {
        if (confirm)
            value = answer;
        return confirm;
    }
};

// The lambda runs at the first call only, and later tests get the same window. A WS_CHILD channel
// window needs a parent; this one is created without WS_VISIBLE and so stays off the screen.
CWnd* HostWindow()
{
    static CWnd* window = [] {
        CWnd* created = new CWnd;
        created->CreateEx(0, AfxRegisterWndClass(0), L"tile tests", WS_POPUP, 0, 0, 1000, 300, NULL, NULL);
        return created;
    }();
    return window;
}

// Runs a real channel window over the configuration and the table, with the fake dialogs in place
// of the modal ones. The tests call the window's click handlers directly and then compare tile,
// configuration and table.
class ChannelTiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase& db = TestDatabase::Get();
        db.Clear();
        // Material -1 is the standard one and the channel starts on it. The second calibration,
        // for material 2, is there to reveal a factor written to the wrong row.
        db.Exec("insert into vrx_task (ct_channel, ct_cm_id, ct_dream_distance) values (4, -1, 5.0);"
                "insert into vrx_calibration (cc_channel, cc_cm_id, cc_mf) values (4, -1, 1.0), (4, 2, 0.8);");
        CConfig* config = CConfig::GetInstance();
        ChannelConfig& channel = config->m_channels[kChannel];
        channel.m_nProbeId = -1; // no links
        channel.m_nMaterialId = -1;
        channel.m_dFactor = 1.0;
        channel.m_dZeroOffset = 0.0;
        channel.m_nZoomIndex = 3;
        config->m_dTarget[kChannel] = 5.0;
        config->m_dActual[kChannel] = 0.0;
        // Set before Create(), since the window is to show this channel's configuration from the
        // start.
        window.m_nIndex = kChannel;
        ASSERT_TRUE(window.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 300), HostWindow(),
                                  SChannel::kFirstChannelId + kChannel));
        SetChannelDialogs(&dialogs);
    }
    // The installed pointer refers to a member of this fixture, so it is withdrawn before the
    // fixture is destroyed. This also removes the real dialogs that one test installs.
    void TearDown() override { SetChannelDialogs(nullptr); }

    // The reading the curve gives for the strip: with no curve points it is the
    // channel's zero offset, whatever the factor.
    void Read(double thickness)
    {
        CConfig::GetInstance()->m_channels[kChannel].m_dZeroOffset = thickness;
        window.OnSimValue(5.0);
        // A thickness below kMinThickness is reported as 0, so the expected value follows the same
        // cut. Checking it here confirms the reading that the calling test builds on.
        ASSERT_DOUBLE_EQ(thickness < CChannelEngine::kMinThickness ? 0.0 : thickness, window.GetThickness());
    }
    CString Tile(UINT id) { return window.GetTile(id)->GetValue(); }
    ChannelConfig& Config() { return CConfig::GetInstance()->m_channels[kChannel]; }

    // Declared before the window, so the window is destroyed first, while the dialogs still exist.
    FakeDialogs dialogs;
    SChannel window;
};
} // namespace

TEST_F(ChannelTiles, ActualThicknessCorrectsTheFactorOrKeepsIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // new factor = actual × factor / thickness, worked out by hand; 0: kept.
    const struct
    {
        // For example 3.0 × 0.8 / 2.0 = 1.2: the strip was thicker than shown, so the factor
        // grows. In the third case 4.0 × 1.25 / 5.0 = 1.0, and it shrinks.
        double actual, factor, thickness;
        double expected; // 0: the old factor stays and nothing is stored
    } cases[] = {
        {5.0, 1.0, 4.0, 1.25}, {3.0, 0.8, 2.0, 1.2}, {4.0, 1.25, 5.0, 1.0},
        {5.0, 1.0, 0.0, 0.0},  // no reading: no factor to learn
        {0.0, 1.0, 4.0, 0.0},  // a factor of 0 would wipe every thickness
        {-2.0, 1.0, 4.0, 0.0}, {nan, 1.0, 4.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.actual << " " << c.factor << " " << c.thickness);
        // 0.5 is none of the expected factors, so an untouched row can be told from a written one.
        // It is put back for each case.
        TestDatabase::Get().Exec("update vrx_calibration set cc_mf = 0.5 where cc_channel = 4 and cc_cm_id = -1");
        Config().m_dFactor = c.factor;
        // Differs from the actual thickness of each case, so both a change and a kept value can be
        // seen.
        CConfig::GetInstance()->m_dActual[kChannel] = 1.5;
        // The reading has to be in place before the double click, because the correction divides
        // by the thickness currently shown.
        Read(c.thickness);
        // The tile may still show the value accepted in an earlier case, so the text to compare
        // with is taken anew each time.
        const CString before = Tile(TILE_ACTUAL);
        dialogs.actual = c.actual;

        window.OnIndexDblClick(TILE_ACTUAL);

        EXPECT_EQ(kChannel, dialogs.askedChannel);
        EXPECT_EQ(1.5, dialogs.startValue); // the stored actual thickness
        if (c.expected != 0.0)
        {
            // The factor is calculated and needs a tolerance; the entered thickness is stored as
            // it is and must match exactly.
            EXPECT_NEAR(c.expected, Config().m_dFactor, 1e-12);
            EXPECT_EQ(c.actual, CConfig::GetInstance()->m_dActual[kChannel]);
            CString shown;
            shown.Format(L"%.3f", c.actual);
            EXPECT_EQ(shown, Tile(TILE_ACTUAL));
            EXPECT_NEAR(c.expected,
                        std::atof(TestDatabase::Get().Scalar("select cc_mf from vrx_calibration where cc_channel = 4 "
                                                             "and cc_cm_id = -1").c_str()),
                        1e-12);
        }
        else
        {
            // A refused value changes none of the four: factor, actual thickness, tile and table
            // row.
            EXPECT_EQ(c.factor, Config().m_dFactor);
            EXPECT_EQ(1.5, CConfig::GetInstance()->m_dActual[kChannel]);
            EXPECT_EQ(before, Tile(TILE_ACTUAL));
            EXPECT_EQ("0.5", TestDatabase::Get().Scalar(
                                 "select cc_mf from vrx_calibration where cc_channel = 4 and cc_cm_id = -1"));
        }
    }
    // The factor goes to the row of the channel's material, not to the others.
    EXPECT_EQ("0.8", TestDatabase::Get().Scalar("select cc_mf from vrx_calibration where cc_cm_id = 2"));
}

TEST_F(ChannelTiles, TargetMaterialAndTubeSetPoints)
{
    // Target and actual thickness open on a double click; material, voltage and current on a
    // single one.
    window.OnIndexDblClick(TILE_TARGET);
    EXPECT_EQ(5.0, dialogs.startValue);
    // A confirmed target goes to three places: the configuration, the tile and the channel's task
    // row.
    EXPECT_EQ(4.321, CConfig::GetInstance()->m_dTarget[kChannel]);
    EXPECT_EQ(L"4.321", Tile(TILE_TARGET));
    EXPECT_EQ("4.321", TestDatabase::Get().Scalar("select ct_dream_distance from vrx_task where ct_channel = 4"));

    window.OnIndexClick(TILE_MATERIAL);
    EXPECT_EQ(kChannel, dialogs.askedChannel);
    // The tile shows the code the dialog returned, while the task row gets the id that the dialog
    // put into the configuration.
    EXPECT_EQ(L"AL", Tile(TILE_MATERIAL));
    EXPECT_EQ("2", TestDatabase::Get().Scalar("select ct_cm_id from vrx_task where ct_channel = 4"));

    // Without an X-ray link the tiles change and nothing is sent.
    window.OnIndexClick(TILE_XRAY_VOLTAGE);
    // No voltage has been set yet, so the dialog starts at 60; the same holds for the current
    // below.
    EXPECT_EQ(60.0, dialogs.startValue);
    EXPECT_EQ(L"75kV", Tile(TILE_XRAY_VOLTAGE));
    window.OnIndexClick(TILE_XRAY_CURRENT);
    EXPECT_EQ(60.0, dialogs.startValue);
    // 61.7 is cut to 61; rounding would show 62.
    EXPECT_EQ(L"61uA", Tile(TILE_XRAY_CURRENT)); // whole microamperes

    EXPECT_EQ(&window, dialogs.askedParent);
}

TEST_F(ChannelTiles, CancelledDialogsChangeNothing)
{
    dialogs.confirm = false;
    // With this reading a confirmed actual thickness of 5.0 would give the factor 5.0 × 1.0 / 4.0
    // = 1.25, so the unchanged factor below is due to the cancel and not to a missing reading.
    Read(4.0);
    const CString actualTile = Tile(TILE_ACTUAL);
    for (UINT tile : {TILE_MATERIAL, TILE_XRAY_VOLTAGE, TILE_XRAY_CURRENT})
        window.OnIndexClick(tile);
    for (UINT tile : {TILE_TARGET, TILE_ACTUAL})
        window.OnIndexDblClick(tile);
    // Three clicks and two double clicks: each dialog was really opened and then cancelled.
    EXPECT_EQ(5, dialogs.calls);
    EXPECT_EQ(L"5.000", Tile(TILE_TARGET));
    EXPECT_EQ(actualTile, Tile(TILE_ACTUAL));
    EXPECT_EQ(L"标准", Tile(TILE_MATERIAL));
    // The tube tiles are empty until a value is confirmed.
    EXPECT_EQ(L"", Tile(TILE_XRAY_VOLTAGE));
    EXPECT_EQ(L"", Tile(TILE_XRAY_CURRENT));
    EXPECT_EQ(1.0, Config().m_dFactor);
    EXPECT_EQ(-1, Config().m_nMaterialId);
    EXPECT_EQ(5.0, CConfig::GetInstance()->m_dTarget[kChannel]);
    EXPECT_EQ("-1", TestDatabase::Get().Scalar("select ct_cm_id from vrx_task"));
    EXPECT_EQ("5.0", TestDatabase::Get().Scalar("select ct_dream_distance from vrx_task"));
}

TEST_F(ChannelTiles, WithoutInstalledDialogsTheTilesDoNothing)
{
    // Takes away the fake that SetUp installed, so the clicks below find no dialogs at all.
    SetChannelDialogs(nullptr);
    window.OnIndexClick(TILE_MATERIAL);
    window.OnIndexClick(TILE_XRAY_VOLTAGE);
    window.OnIndexDblClick(TILE_TARGET);
    EXPECT_EQ(0, dialogs.calls);
    EXPECT_EQ(L"5.000", Tile(TILE_TARGET));
    // The on/off tile needs no dialog.
    window.OnIndexClick(TILE_XRAY_ON);
    // Each click switches to the other state, the first one to on.
    EXPECT_EQ(L"开", Tile(TILE_XRAY_ON));
    window.OnIndexClick(TILE_XRAY_ON);
    EXPECT_EQ(L"关", Tile(TILE_XRAY_ON));
}

TEST_F(ChannelTiles, ZoomStopsAtBothEndsOfTheTable)
{
    // The range table runs from ±0.1 µm at index 0 to ±2000 µm at index 16.
    Config().m_nZoomIndex = 16;
    // TRUE steps towards the wider ranges, FALSE towards the narrower ones. At the last index the
    // step has no effect, but the chart still gets that index's range on both sides of zero.
    window.OnWaveClick(CHART_DEVIATION, TRUE);
    EXPECT_EQ(16, Config().m_nZoomIndex);
    EXPECT_EQ(2000.0, window.GetWave()->m_dMax);
    EXPECT_EQ(-2000.0, window.GetWave()->m_dMin);
    Config().m_nZoomIndex = 0;
    window.OnWaveClick(CHART_DEVIATION, FALSE);
    EXPECT_EQ(0, Config().m_nZoomIndex);
    EXPECT_EQ(0.1, window.GetWave()->m_dMax);
}

TEST_F(ChannelTiles, TheInstalledRunnerOpensTheTargetDialog)
{
    // Collects from before the dialog opens, so that a prompt on the way would be noticed at the
    // end.
    MessageBoxes boxes;
    // Replaces the fake with the real dialogs for this test.
    InstallChannelDialogs();
    CString shownAtStart;
    // The double click does not return until the dialog closes, so the callback works on it
    // meanwhile: it reads the value field, types a new value and posts OK, which is handled once
    // the callback has returned.
    WhileModal(
        L"输入目标厚度",
        [&](HWND dialog) {
            wchar_t text[32] = {};
            ::GetDlgItemTextW(dialog, 1083, text, 32);
            shownAtStart = text;
            ::SetDlgItemTextW(dialog, 1083, L"4.75");
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        [&] { window.OnIndexDblClick(TILE_TARGET); });
    // The input field drops trailing zeros, while the tile shows three decimals: "5" here, but
    // "4.750" below.
    EXPECT_EQ(L"5", shownAtStart);
    EXPECT_EQ(4.75, CConfig::GetInstance()->m_dTarget[kChannel]);
    EXPECT_EQ(L"4.750", Tile(TILE_TARGET));
    EXPECT_TRUE(boxes.texts.empty());
}
