// The processing side of one measuring channel: the reading pipeline from probe bytes
// to thickness, the calibration curve, the calibration run, zero tracking and the
// display thread. It knows its window only through CChannelView, so it runs (and is
// tested) without one.
#ifndef VORNA_STATION_CORE_CHANNEL_CHANNELENGINE_H
#define VORNA_STATION_CORE_CHANNEL_CHANNELENGINE_H

#include <afx.h>

#include "calibration/PolyFit.h"
#include "channel/CalibrationRun.h"
#include "channel/ChannelDataFiles.h"
#include "channel/RefreshCounter.h"
#include "serial/SerialPort.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CCalibCurve;
class CChannelView;
class CConfig;
class CDispControler;
class CFilterChain;
class CProbeFrameDecoder;
struct ChannelConfig;

class CChannelEngine
{
public:
    // Below this a thickness shows as 0.
    static constexpr double kMinThickness = 0.003;
    // The deviation tile (and the analog output) is limited to ±10 V.
    static constexpr double kMaxDeviationVolts = 10.0;
    static const DWORD kDisplayPeriodMs = 200;
    static const int kDisplayChannels = 2;
    // A channel without a valid frame for this long has no reading: as long as a quiet
    // line takes to be reported silent (its run of empty passes, each a read time-out).
    static const DWORD kCommLostMs =
        CSerialPort::kIdlePasses * (CSerialPort::kIoTimeoutMs + CSerialPort::kPassSleepMs);
    // Milliseconds of a steady clock; tests put their own in.
    typedef ULONGLONG (*Clock)();

    CChannelEngine(int index, CChannelView* view, CConfig* config);
    ~CChannelEngine();

    CChannelEngine(const CChannelEngine&) = delete;
    void SetClock(Clock clock);
    CChannelEngine& operator=(const CChannelEngine&) = delete;

    // Names the data files after the channel's start time.
    void SetStartTime(const CString& startTime);
    const CString& GetStartTime() const { return m_strStartTime; }
    // Builds the frame buffer and the filters: only channels with a probe have them.
    void CreateProbePath();
    bool HasProbePath() const { return m_pDecoder != nullptr; }
    // Writes the gathered data-file lines (the receive thread must have ended, or
    // the caller is that thread). Silence and destruction write them too.
    void FlushDataFiles() { m_pFiles->Flush(); }

    // ---- The reading pipeline (receive or simulation thread) ----
    void OnProbeData(const char* bytes, int length);
    // The probe fell silent: the channel has no reading from now on.
    void OnProbeIdle();
    void OnSimValue(double voltage);
    // Thickness in mm of a filtered voltage through the curve or the fit.
    double VoltageToThickness(double voltage);
    // "通讯中断" on the actual tile, the voltage and deviation tiles emptied.
    void ShowCommLost();

    // ---- UI thread ----
    // Reads the channel's points from the database into the curve and the fit.
    void LoadCurve();
    void StartCalibration(int materialId);
    void CalibrationStep();
    void ZeroTrackStep();

    // ---- The display thread (channels 0 and 1 drive the LED screens) ----
    void StartDisplayThread();
    // Ends the thread and waits for it.
    void StopDisplayThread();
    // One pass without the pause: the message to the screens and the trace line.
    void DisplayPass();
    void SetDisplayLink(CDispControler* link) { m_pDisp.store(link); }
    // The address code and the value the screens get now: during a calibration the
    // countdown (code 8) or the plate to put in, otherwise the thickness.
    void GetDisplayValue(int& code, double& value) const;

    // ---- Readings, safe from any thread ----
    // The measured thickness, mm: never a countdown or a plate of a calibration run.
    double GetThickness() const { return m_dThickness.load(); }
    // Whether the thickness is a live reading: renewed from valid frames since the
    // channel last lost its probe, and the last valid frame no older than kCommLostMs.
    // Without one the mill gets no deviation and the screens no thickness.
    bool HasReading() const;
    double GetVoltage() const { return m_dVoltage.load(); }
    double GetZeroCorrection() const { return m_dZeroCorrection.load(); }
    // While a calibration run is active the thickness is not renewed and must not be
    // sent to the mill as a deviation.
    bool IsCalibrating() const { return m_calibration.IsActive(); }
    int GetIndex() const { return m_nIndex; }
    int GetCoefCount() const;

    // The one refresh counter of all channels.
    static CRefreshCounter s_refreshCount;

private:
    ChannelConfig& Channel() const;
    double Target() const;
    void OnFilteredVoltage(double volts);
    void Refresh(bool live);
    // Ends the reading once no valid frame came for kCommLostMs (receive thread).
    void CheckCommLost();
    void LoseReading();
    static DWORD WINAPI DisplayThread(LPVOID engine);

    int m_nIndex;
    CChannelView* m_pView;
    CConfig* m_pConfig;
    CString m_strStartTime;
    std::unique_ptr<CChannelDataFiles> m_pFiles;

    std::unique_ptr<CProbeFrameDecoder> m_pDecoder;
    std::unique_ptr<CFilterChain> m_pFilter;

    std::atomic<double> m_dVoltage{0.0};
    std::atomic<double> m_dThickness{0.0};
    std::atomic<double> m_dZeroCorrection{0.0};
    // Keeps the last real thickness when a reading cannot be turned into a number
    // (used by the receive thread only).
    CThicknessGuard m_thicknessGuard;

    // The curve and the fit coefficients; replaced on the UI thread, read by the
    // receive thread.
    mutable std::mutex m_curveLock;
    std::unique_ptr<CCalibCurve> m_pCurve;
    std::vector<double> m_coef;

    Clock m_clock;
    // When the last valid frame in step with the one before arrived (the channel's
    // start before the first), and when the thickness was renewed from such frames
    // (0: no reading since the start or the last loss).
    std::atomic<ULONGLONG> m_lastFrameTick{0};
    std::atomic<ULONGLONG> m_readingTick{0};
    std::atomic<bool> m_bCommLost{false};

    CCalibrationRun m_calibration;
    // A correction that is not a number was logged; cleared by the next good one.
    bool m_bBadCorrectionLogged = false;

    std::atomic<CDispControler*> m_pDisp{nullptr};
    std::atomic<bool> m_bDispRun{false};
    HANDLE m_hDispThread = NULL;
};

#endif  // VORNA_STATION_CORE_CHANNEL_CHANNELENGINE_H
