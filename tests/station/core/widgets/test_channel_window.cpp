/*
 * Runs an SChannel window as a child of the test host, feeds it readings, replies and clicks
 * through its handlers, and checks what its tiles, chart, settings, log and data files show. Most
 * tests use channel 5 without a probe; the port test builds its own window on channel 4. The
 * settings live in the CConfig singleton and outlast each window, so a test that changes more than
 * SetUp resets has to put it back. The last test tells apart the image a tile keeps and the pixels
 * on the screen, which follow at a slower pace.
 */
#include "widget_host.h"

#include "channel/Channel.h"
#include "channel/ChannelDataFiles.h"
#include "config/Config.h"
#include "station_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class ChannelWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Channel 5 has no task here: no links, no filter, no frame buffer.
        CConfig::GetInstance()->m_channels[5].m_nProbeId = -1;
        // Index 3 stands for a full scale of 1.0. It is set for each test because chart clicks
        // write the index back into the shared settings.
        CConfig::GetInstance()->m_channels[5].m_nZoomIndex = 3;
        // The index and the settings are in place before Create, so whatever the window reads
        // while it is being created belongs to channel 5.
        channel.m_nIndex = 5;
        ASSERT_TRUE(channel.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 300), host.Window(),
                                   SChannel::kFirstChannelId + 5));
    }

    CRect Placed(UINT id)
    {
        // The chart is no tile and comes from GetWave; the other ids go through GetTile. The
        // screen rectangle is turned into the channel's client coordinates, so the place of the
        // host does not matter.
        CWnd* child = id == CHART_DEVIATION ? static_cast<CWnd*>(channel.GetWave()) : channel.GetTile(id);
        CRect rect;
        child->GetWindowRect(&rect);
        channel.ScreenToClient(&rect);
        return rect;
    }

    // Declared before the channel and so destroyed after it: the parent window outlives its child.
    WidgetHost host;
    SChannel channel;
};

TEST_F(ChannelWindow, LaysOutTilesAndChart)
{
    // The client area is 1000 x 300. The tiles fill two rows of 34 pixels, with the actual and
    // target tiles spanning both, and the chart takes the remaining 300 - 68 = 232 pixels.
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
    // With probe id -1 the actual tile holds the message in its value, in red, and has an empty
    // name.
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
    // TRUE goes one step up the table: index 3 to 4, full scale 1.0 to 2.0.
    channel.OnWaveClick(CHART_DEVIATION, TRUE);
    EXPECT_EQ(2.0, channel.GetWave()->m_dMax);
    EXPECT_EQ(4, CConfig::GetInstance()->m_channels[5].m_nZoomIndex);
    // Twenty clicks are far more than the four steps from index 4 down to 0; the surplus ones must
    // leave the index at 0 and the scale at its smallest value.
    for (int i = 0; i < 20; ++i)
        channel.OnWaveClick(CHART_DEVIATION, FALSE);
    EXPECT_EQ(0.1, channel.GetWave()->m_dMax);
    EXPECT_EQ(0, CConfig::GetInstance()->m_channels[5].m_nZoomIndex);
}

TEST_F(ChannelWindow, XRayRepliesAndTargetShowOnTheTiles)
{
    channel.OnXRayStatus(true);
    EXPECT_EQ(L"开", channel.GetTile(TILE_XRAY_ON)->GetValue());
    channel.OnXRayStatus(false);
    EXPECT_EQ(L"关", channel.GetTile(TILE_XRAY_ON)->GetValue());
    // The fraction is cut off, not rounded: 60.9 below shows as 60, where rounding would give 61.
    channel.OnVoltage(35.1);
    EXPECT_EQ(L"35kV", channel.GetTile(TILE_XRAY_VOLTAGE)->GetValue());
    channel.OnCurrent(60.9);
    EXPECT_EQ(L"60uA", channel.GetTile(TILE_XRAY_CURRENT)->GetValue());
    channel.OnTemperature(25.5);
    EXPECT_EQ(L"关", channel.GetTile(TILE_XRAY_ON)->GetValue()) << "value replies say nothing of on or off";
    // Idle empties the voltage text but leaves the on/off tile with a definite "off".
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
    // The voltage tile shows the reading itself with four decimals. The actual tile shows the
    // thickness with three, here 2.250 and not the 3.0 that was fed in.
    EXPECT_EQ(L"3.0000V", channel.GetTile(TILE_VOLTAGE)->GetValue());
    EXPECT_EQ(L"2.250", channel.GetTile(TILE_ACTUAL)->GetValue());
    EXPECT_DOUBLE_EQ(2.25, channel.GetThickness());
    // SetUp does not reset the offset, so it would otherwise carry over into later tests.
    CConfig::GetInstance()->m_channels[5].m_dZeroOffset = 0.0;
}

TEST_F(ChannelWindow, XRayTileClicksTurnTheTubeOnAndOff)
{
    // No link on this channel: the tile turns over all the same.
    SIndex* tile = channel.GetTile(TILE_XRAY_ON);
    const wchar_t* const shown[] = {L"开", L"关", L"开"};
    for (const wchar_t* expected : shown)
    {
        // SendMessage returns once the tile has handled the message, so the new text can be read
        // right after the button goes up.
        tile->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        tile->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(expected, tile->GetValue());
    }
    // The tube switched off by a click: value replies before its next status reply
    // leave the tile, so the next click switches it on again.
    channel.OnXRayStatus(true);
    tile->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    tile->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(L"关", tile->GetValue());
    channel.OnVoltage(60.0);
    channel.OnCurrent(60.0);
    tile->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    tile->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(L"开", tile->GetValue());

    // Other tiles open operator dialogs; a click changes none of their texts.
    const CString material = channel.GetTile(TILE_MATERIAL)->GetValue();
    channel.OnIndexClick(TILE_MATERIAL);
    EXPECT_EQ(material, channel.GetTile(TILE_MATERIAL)->GetValue());
}

TEST_F(ChannelWindow, RecordedLinesAreWrittenWhenTheWindowGoes)
{
    CConfig* config = CConfig::GetInstance();
    config->m_bRecording = true;
    config->m_channels[5].m_nProbeType = 0;
    for (double v : {1.0, 2.0, 3.0})
        channel.OnSimValue(v);
    // Built from the engine's start time while the window still stands.
    const CString path = CChannelDataFiles(5, channel.GetEngine()->GetStartTime()).RawPath(0);
    channel.DestroyWindow();
    // Switched off before the first ASSERT that could leave the test early, so later tests do not
    // record.
    config->m_bRecording = false;

    SYSTEMTIME today;
    GetLocalTime(&today);
    const CString dated = CChannelDataFiles::DatedPath(path, today);
    // Sharing for writing lets the file open even if another handle to it is still open for
    // writing.
    HANDLE file = CreateFileW(dated.GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << "nothing written when the window went";
    // The expected text is one byte order mark and three lines of 8 + 2 characters, 31 in all. A
    // buffer of 64 leaves room for surplus text to show up as a difference.
    std::vector<wchar_t> text(64, L'\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, NULL);
    CloseHandle(file);
    // Deleted before the comparison, so a mismatch leaves no file behind for the next run.
    DeleteFileW(dated.GetString());
    // The literal is split after the mark because a hex escape would take the following "1" as one
    // more digit. ReadFile counts bytes, hence the division.
    EXPECT_EQ(L"\xFEFF" L"1.000000\r\n2.000000\r\n3.000000\r\n", CString(text.data(), read / sizeof(wchar_t)));
}

TEST_F(ChannelWindow, PortsThatDoNotOpenAreLoggedAndTheChannelRunsOn)
{
    // Channel 4: an X-ray probe whose probe and generator ports do not exist.
    CConfig* config = CConfig::GetInstance();
    ChannelConfig& settings = config->m_channels[4];
    // A copy, not a reference: settings refers to the shared entry that is overwritten below.
    const ChannelConfig kept = settings;
    settings.m_nProbeId = 1;
    settings.m_nProbeType = 1;
    settings.m_strProbePort = L"COM250";
    settings.m_strXRayPort = L"COM251";
    config->m_sim[4].m_bEnabled = false;
    // Only text logged from here on is searched, so lines from earlier tests cannot satisfy the
    // checks.
    const LONGLONG before = stationlog::Size();
    {
        // The inner scope ends the channel before its settings are restored and the log is read.
        SChannel xray;
        xray.m_nIndex = 4;
        ASSERT_TRUE(xray.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 300), host.Window(),
                                SChannel::kFirstChannelId + 4));
        // True although the port does not open: it tells that a probe is set up, not that it
        // answers.
        EXPECT_TRUE(xray.GetEngine()->HasProbePath());
        EXPECT_EQ(L"通讯中断", xray.GetTile(TILE_ACTUAL)->GetValue());
        EXPECT_EQ(L"", xray.GetTile(TILE_XRAY_ON)->GetValue());
        xray.DestroyWindow();
    }
    settings = kept;
    const CString log = stationlog::Since(before);
    // Error code 3: the port could not be opened. The probe's line names the gamma probe
    // whatever its type.
    EXPECT_NE(-1, log.Find(L"Channel[4] Open 伽马射线 Probe COM250 failed, error code:3.")) << log.GetString();
    EXPECT_NE(-1, log.Find(L"Channel[4] Open X射线 Probe COM251 failed, error code:3.")) << log.GetString();
}

// Colour of a pixel of the widget on the screen (client coordinates).
COLORREF ScreenPixel(CWnd& widget, int x, int y)
{
    // The pixel is read from the window itself, so the widget must be visible; GetPixel returns
    // CLR_INVALID for a point that is clipped away.
    HDC dc = ::GetDC(widget.m_hWnd);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(widget.m_hWnd, dc);
    return colour;
}

void PaintOver(CWnd& widget, COLORREF colour)
{
    // Drawn straight to the window without invalidating it, so no repaint is asked for and the
    // colour stays until something draws over it.
    HDC dc = ::GetDC(widget.m_hWnd);
    CRect client;
    widget.GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(widget.m_hWnd, dc);
}

TEST_F(ChannelWindow, TheScreenGetsWhatChangedAtTheDisplayCadence)
{
    const COLORREF kMarker = RGB(255, 0, 255); // drawn by no widget
    // Brings the screen level with the images first, so that the later copy has only the tile
    // changed in between to deal with.
    channel.CopyToScreen(true);
    SIndex& voltage = *channel.GetTile(TILE_VOLTAGE);
    SIndex& xray = *channel.GetTile(TILE_XRAY_ON);
    PaintOver(voltage, kMarker);
    PaintOver(xray, kMarker);
    // The frame of a tile is at its corner on the screen once the image is copied.
    ASSERT_EQ(kMarker, ScreenPixel(voltage, 0, 0));

    // No messages are dispatched between here and the explicit copy, so the channel's timer cannot
    // copy on its own and blur the result.
    channel.OnSimValue(3.0);
    EXPECT_EQ(L"3.0000V", voltage.GetValue());
    EXPECT_EQ(kMarker, ScreenPixel(voltage, 0, 0)) << "a refresh renews the image only";

    channel.CopyToScreen();
    EXPECT_EQ(voltage.GetImagePixel(0, 0), ScreenPixel(voltage, 0, 0));
    EXPECT_NE(kMarker, ScreenPixel(voltage, 0, 0));
    EXPECT_EQ(kMarker, ScreenPixel(xray, 0, 0)) << "an unchanged tile is not copied";

    // The channel's timer does the same on its own, every 200 ms.
    PaintOver(voltage, kMarker);
    // A value other than 3.0, so that the tile's text really changes again.
    channel.OnSimValue(3.5);
    const DWORD start = GetTickCount();
    MSG msg;
    // Timer messages arrive only while messages are fetched, hence the loop. The limit of 600 ms
    // leaves room for three timer periods, and the loop ends as soon as the marker is gone.
    while (GetTickCount() - start < 600 && ScreenPixel(voltage, 0, 0) == kMarker)
    {
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        Sleep(10);
    }
    EXPECT_EQ(voltage.GetImagePixel(0, 0), ScreenPixel(voltage, 0, 0));
}

} // namespace
