#include "widget_host.h"

#include "channel/Channel.h"
#include "config/Config.h"

#include <gtest/gtest.h>

namespace
{

class ChannelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Channel 5 has no task here: no links, no filter, no frame buffer.
        CConfig::GetInstance()->m_channels[5].m_nProbeId = -1;
        CConfig::GetInstance()->m_channels[5].m_nZoomIndex = 3;
        channel.m_nIndex = 5;
        ASSERT_TRUE(channel.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 300), host.Window(),
                                   SChannel::kFirstChannelId + 5));
    }

    CRect Placed(UINT id)
    {
        CWnd* child = id == CHART_DEVIATION ? static_cast<CWnd*>(channel.GetWave()) : channel.GetTile(id);
        CRect rect;
        child->GetWindowRect(&rect);
        channel.ScreenToClient(&rect);
        return rect;
    }

    WidgetHost host;
    SChannel channel;
};

TEST_F(ChannelWindow, LaysOutTilesAndChart)
{
    const struct
    {
        UINT id;
        CRect rect;
    } expected[] = {
        {TILE_XRAY_ON, CRect(0, 0, 100, 34)},          {TILE_XRAY_VOLTAGE, CRect(100, 0, 200, 34)},
        {TILE_XRAY_CURRENT, CRect(0, 34, 100, 68)},    {TILE_XRAY_TEMPERATURE, CRect(100, 34, 200, 68)},
        {TILE_ACTUAL, CRect(200, 0, 500, 68)},         {TILE_TARGET, CRect(500, 0, 800, 68)},
        {TILE_VOLTAGE, CRect(800, 0, 900, 34)},        {TILE_ZERO, CRect(900, 0, 1000, 34)},
        {TILE_DEVIATION, CRect(800, 34, 900, 68)},     {TILE_MATERIAL, CRect(900, 34, 1000, 68)},
        {CHART_DEVIATION, CRect(0, 68, 1000, 300)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(e.rect, Placed(e.id)) << e.id;
}

TEST_F(ChannelWindow, StartsWithoutProbeShowingCommLost)
{
    SIndex* actual = channel.GetTile(TILE_ACTUAL);
    EXPECT_EQ(L"通讯中断", actual->GetValue());
    EXPECT_EQ(L"", actual->GetName());
    EXPECT_EQ(L"目标厚度", channel.GetTile(TILE_TARGET)->GetName());
    EXPECT_EQ(L"mm", channel.GetTile(TILE_TARGET)->GetUnit());
    EXPECT_EQ(L"强校零:", channel.GetTile(TILE_ZERO)->GetName());
    EXPECT_EQ(L"X-Ray:", channel.GetTile(TILE_XRAY_ON)->GetName());
    EXPECT_EQ(RGB(0, 255, 0), channel.GetTile(TILE_TARGET)->m_crValue);
    EXPECT_EQ(RGB(255, 0, 0), actual->m_crValue);
    EXPECT_EQ(RGB(78, 201, 176), channel.GetTile(TILE_VOLTAGE)->m_crValue);
    EXPECT_EQ(1, channel.GetTile(TILE_VOLTAGE)->m_nFrameWidth);
    EXPECT_EQ(2, actual->m_nFrameWidth);
    EXPECT_FALSE(channel.GetEngine()->HasProbePath());
    EXPECT_FALSE(channel.IsCalibrating());
    EXPECT_EQ(1.0, channel.GetWave()->m_dMax);
    EXPECT_EQ(125, channel.GetWave()->m_nRate);
    EXPECT_EQ(60000, channel.GetWave()->m_nWindowMs);
}

TEST_F(ChannelWindow, ChartClicksZoomWithinTheTable)
{
    channel.OnWaveClick(CHART_DEVIATION, TRUE);
    EXPECT_EQ(2.0, channel.GetWave()->m_dMax);
    EXPECT_EQ(4, CConfig::GetInstance()->m_channels[5].m_nZoomIndex);
    for (int i = 0; i < 20; ++i)
        channel.OnWaveClick(CHART_DEVIATION, FALSE);
    EXPECT_EQ(0.1, channel.GetWave()->m_dMax);
    EXPECT_EQ(0, CConfig::GetInstance()->m_channels[5].m_nZoomIndex);
}

TEST_F(ChannelWindow, XRayRepliesAndTargetShowOnTheTiles)
{
    channel.OnVoltage(35.1);
    EXPECT_EQ(L"35kV", channel.GetTile(TILE_XRAY_VOLTAGE)->GetValue());
    EXPECT_EQ(L"开", channel.GetTile(TILE_XRAY_ON)->GetValue());
    channel.OnXRayIdle();
    EXPECT_EQ(L"关", channel.GetTile(TILE_XRAY_ON)->GetValue());
    EXPECT_EQ(L"", channel.GetTile(TILE_XRAY_VOLTAGE)->GetValue());
    channel.SetTargetThickness(4.5);
    EXPECT_EQ(L"4.500", channel.GetTile(TILE_TARGET)->GetValue());
}

TEST_F(ChannelWindow, SimulatedReadingsRefreshTheTiles)
{
    CConfig::GetInstance()->m_channels[5].m_dZeroOffset = 2.25;
    channel.OnSimValue(3.0);
    EXPECT_EQ(L"3.0000V", channel.GetTile(TILE_VOLTAGE)->GetValue());
    EXPECT_EQ(L"2.250", channel.GetTile(TILE_ACTUAL)->GetValue());
    EXPECT_DOUBLE_EQ(2.25, channel.GetThickness());
    CConfig::GetInstance()->m_channels[5].m_dZeroOffset = 0.0;
}

} // namespace
