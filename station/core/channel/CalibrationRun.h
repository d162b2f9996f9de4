// One channel's calibration run: for each plate of the channel's calibration the
// settling countdown, the averaging window over the filtered voltage, the write of the
// average into the plate's row, and the wait for the voltage jump of the next plate.
// The one-second steps run on the UI thread, the readings arrive on the probe's
// receive thread; every field is kept under one lock.
#ifndef VORNA_STATION_CORE_CHANNEL_CALIBRATIONRUN_H
#define VORNA_STATION_CORE_CHANNEL_CALIBRATIONRUN_H

#include <afx.h>

#include <memory>
#include <mutex>

class CADORecordset;
struct ChannelConfig;

// What one calibration step did, for the channel to show.
struct SCalibrationTick
{
    enum EKind
    {
        Idle,        // no run, or waiting for the next plate
        Countdown,   // `seconds` is the value the tile shows
        NextPlate,   // a plate was recorded; `plate` is the next one to put in
        Finished,    // the last plate was recorded; the run is over
    };
    EKind kind = Idle;
    int seconds = 0;
    bool recorded = false;      // a plate's voltage was written
    bool emptyAverage = false;  // the window got no readings: nothing was written
    double average = 0.0;
    double recordedPlate = 0.0; // thickness of the plate just measured
    double plate = 0.0;
};

class CCalibrationRun
{
public:
    // The settling seconds, the material and the zero of `channel` are read from and
    // written to its configuration at the time they are used.
    CCalibrationRun(int index, ChannelConfig& channel);
    ~CCalibrationRun();

    CCalibrationRun(const CCalibrationRun&) = delete;
    CCalibrationRun& operator=(const CCalibrationRun&) = delete;

    // UI thread. Abandons a run (or a finished run's points) without writing; true
    // when the recordset was open, so the caller stops its timer. Also ends the
    // active state, so the channel measures again.
    bool Abandon();
    // UI thread. Opens the points of the channel and material; true when there is a
    // first plate and the run is active (the caller starts the one-second timer).
    // `voltage` is where the first jump is measured from, `shown` what the screens
    // keep showing until the first tick.
    bool Start(int materialId, double voltage, double shown);
    // UI thread, every second of an active run.
    SCalibrationTick Step();

    // Receive thread: every filtered voltage.
    void OnReading(double volts, double jumpThreshold);

    // Any thread.
    bool IsActive() const;
    // True while a run is active, with whether its countdown runs (the screens then
    // use the calibration address) and what the screens show: seconds / 10 or the
    // plate to put in.
    bool GetShown(bool& countingDown, double& shown) const;

private:
    int m_nIndex;
    ChannelConfig& m_channel;
    std::unique_ptr<CADORecordset> m_pCalibSet;

    mutable std::mutex m_lock;
    bool m_bCalibrating = false;
    bool m_bWaitPlate = false;
    int m_nCountdown = 0;
    double m_dRefVoltage = 0.0;
    bool m_bAveraging = false;
    double m_dAvgSum = 0.0;
    int m_nAvgCount = 0;
    double m_dShown = 0.0;
};

#endif  // VORNA_STATION_CORE_CHANNEL_CALIBRATIONRUN_H
