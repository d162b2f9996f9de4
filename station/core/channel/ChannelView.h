// What a channel's engine shows: the tiles and the chart of its window. The window
// implements it with its widgets; tests implement it with a recorder.
#ifndef VORNA_STATION_CORE_CHANNEL_CHANNELVIEW_H
#define VORNA_STATION_CORE_CHANNEL_CHANNELVIEW_H

#include <afx.h>

// Child ids of the channel window's widgets.
enum EChannelWidget : UINT
{
    TILE_TARGET = 20001,
    TILE_VOLTAGE = 20002,
    TILE_ZERO = 20003,
    TILE_DEVIATION = 20004,
    TILE_MATERIAL = 20005,
    TILE_ACTUAL = 20101,
    TILE_XRAY_ON = 20102,
    TILE_XRAY_VOLTAGE = 20103,
    TILE_XRAY_CURRENT = 20104,
    TILE_XRAY_TEMPERATURE = 20105,
    CHART_DEVIATION = 20201,
};

class CChannelView
{
public:
    virtual ~CChannelView() {}

    // Replaces the texts that are not null and repaints the tile. Called from the
    // receive threads and the UI thread.
    virtual void ShowTile(UINT tile, LPCTSTR name, LPCTSTR unit, LPCTSTR value) = 0;
    // One chart sample, micrometres of deviation; every valid reading.
    virtual void AddChartSample(double micrometres) = 0;
    virtual void RedrawChart() = 0;
    // Starts or stops the one-second calibration timer (UI thread).
    virtual void SetCalibrationTimer(bool run) = 0;

    void ShowValue(UINT tile, LPCTSTR value) { ShowTile(tile, nullptr, nullptr, value); }
};

#endif  // VORNA_STATION_CORE_CHANNEL_CHANNELVIEW_H
