// The station's one configuration record, filled once from config.mdb and
// config.ini. Public data: readers take GetInstance and read the field they need.
#ifndef VORNA_STATION_CORE_CONFIG_CONFIG_H
#define VORNA_STATION_CORE_CONFIG_CONFIG_H

#include <afx.h>

const int kChannelCount = 6;
// Shortest zero-tracking period, s: a stored 0 would otherwise ask every channel
// for a timer at the system's minimum interval.
const double kMinZeroPeriod = 0.1;
// A stored period shorter than this (s) also narrows zero tracking to thicknesses
// below kShortPeriodZeroThreshold (mm), as the station has always done.
const double kShortZeroPeriod = 0.01;
const double kShortPeriodZeroThreshold = 0.01;
// Longest zero-tracking period, s, that still fits the timer's millisecond count.
const double kMaxZeroPeriod = 2147483.0;

// Settings of one channel: its probe link (with the X-ray generator for X-ray
// probes), its display link and its calibration.
// ChannelConfig::m_nProbeType of an X-ray probe (0 is a gamma probe, an isotope).
const int kXRayProbe = 1;

struct ChannelConfig
{
    // Probe link.
    int m_nProbeId = -1; // -1: the channel has no task
    int m_nProbeBaud = 9600;
    CString m_strProbePort;
    int m_nProbeType = 0; // 0 gamma (isotope), kXRayProbe
    double m_dXRayVoltage = 35.1;  // kV
    double m_dXRayCurrent = 361.0; // µA
    CString m_strXRayPort;
    int m_nXRayBaud = 9600;
    // Display link.
    int m_nDispId = -1;
    int m_nDispBaud = 9600;
    CString m_strDispPort;
    // Calibration.
    int m_nMaterialId = -1; // -1: the standard material
    double m_dZero = 0.0;
    int m_nZoomIndex = 3; // deviation chart range, 0..16
    double m_dFactor = 1.0;
    int m_nCalibTimes = 0;       // settling seconds per calibration point
    double m_dZeroOffset = 0.0;  // mm
    double m_dZeroThreshold = 0.0; // mm
    double m_dZeroPeriod = 0.0;    // s
    double m_dZeroVoltage = 10.0;  // V
};

// Replay of a text file instead of the probe.
struct SimConfig
{
    bool m_bEnabled = false;
    CString m_strFile;
};

// A serial link to the AGC or to the display screens.
struct LinkConfig
{
    int m_nId = 0;
    CString m_strName;
    CString m_strDesc;
    int m_nStatus = 0;
    int m_nRefresh = 0;
    int m_nBaud = 0;
    CString m_strPort;
    int m_nChannel1 = 0;
    int m_nChannel2 = 0;
};

class CConfig
{
public:
    // The record, built on the first call (after the database has been opened).
    static CConfig* GetInstance();

    int m_nChannels;
    double m_dActual[kChannelCount];
    double m_dTarget[kChannelCount];
    ChannelConfig m_channels[kChannelCount];
    bool m_bRecording;
    SimConfig m_sim[kChannelCount];
    double m_dJumpThreshold;
    int m_bXRayUseFit;
    LinkConfig m_agc;
    LinkConfig m_disp;

    static CConfig* s_pInstance;

    // Fills the defaults and loads; public so that tests can build one from a fixture.
    CConfig();

private:
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    void LoadChannels();
    void LoadChannelDisplays();
    void LoadIni();
    void LoadAgc();
    void LoadDisplay();
};

#endif  // VORNA_STATION_CORE_CONFIG_CONFIG_H
