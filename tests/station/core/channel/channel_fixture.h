// Shared pieces of the channel tests: a config.mdb built from the station's schema and
// opened as the shared connection, and a view that records what a channel shows.
#ifndef VORNA_TESTS_STATION_CORE_CHANNEL_CHANNEL_FIXTURE_H
#define VORNA_TESTS_STATION_CORE_CHANNEL_CHANNEL_FIXTURE_H

#include "channel/ChannelView.h"

#include <afx.h>

#include <map>
#include <string>
#include <vector>

class ChannelDatabase
{
public:
    // Created and opened on first use.
    static ChannelDatabase& Get();
    void Clear();
    void Exec(const std::string& sql);
    double Real(const std::string& sql);
    bool IsOpen() const { return m_opened; }

private:
    ChannelDatabase();
    struct sqlite3* m_db = nullptr;
    bool m_opened = false;
};

struct ShownTile
{
    CString name, unit, value;
    int updates = 0;
};

class RecordingView : public CChannelView
{
public:
    void ShowTile(UINT tile, LPCTSTR name, LPCTSTR unit, LPCTSTR value) override
    {
        ShownTile& shown = tiles[tile];
        if (name)
            shown.name = name;
        if (unit)
            shown.unit = unit;
        if (value)
            shown.value = value;
        ++shown.updates;
    }
    void AddChartSample(double micrometres) override { samples.push_back(micrometres); }
    void RedrawChart() override { ++chartRedraws; }
    void SetCalibrationTimer(bool run) override
    {
        timer = run;
        ++timerChanges;
    }

    std::map<UINT, ShownTile> tiles;
    std::vector<double> samples;
    int chartRedraws = 0;
    bool timer = false;
    int timerChanges = 0;
};

// Wide text from UTF-8 and back.
CString Wide(const std::string& utf8);
std::string Narrow(const CString& text);

// Contents of a UTF-16 file written by the dated writer (mark removed); the date
// prefix of today is put before the name part of `path`.
CString ReadDatedFile(const CString& path);

#endif  // VORNA_TESTS_STATION_CORE_CHANNEL_CHANNEL_FIXTURE_H
