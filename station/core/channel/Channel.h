// One measuring channel: a custom-drawn child window of the main window with its
// value tiles and deviation chart, and the owner of the channel's probe link, X-ray
// generator link and processing engine.
#ifndef VORNA_STATION_CORE_CHANNEL_CHANNEL_H
#define VORNA_STATION_CORE_CHANNEL_CHANNEL_H

#include "channel/ChannelEngine.h"
#include "channel/ChannelView.h"
#include "devices/ProbeControler.h"
#include "devices/XRayControler.h"
#include "widgets/SIndex.h"
#include "widgets/SWave.h"
#include "widgets/SWnd.h"

#include <atomic>
#include <memory>

class CDispControler;

class SChannel : public SWnd,
                 public SIndexObserver,
                 public SWaveObserver,
                 public CProbeObserverSim,
                 public CXRayObserver,
                 private CChannelView
{
    DECLARE_DYNAMIC(SChannel)
public:
    static const UINT IDT_ZERO_TRACK = 1003;
    static const UINT IDT_CALIBRATION = 10002;
    // Copies what changed to the screen, at the LED display's cadence.
    static const UINT IDT_SCREEN = 1004;
    static const UINT kFirstChannelId = 1003;
    static const int kSmallTiles = 4;

    SChannel();
    ~SChannel() override;

    void DrawContent() override;

    // ---- Called by the main window ----
    // The shared display link; may be null (the screens could not be reached).
    void SetDisplayLink(CDispControler* link);
    void StartCalibration(int materialId);
    void SetTargetThickness(double mm);
    // The measured thickness, mm, for the analog output; never a calibration countdown.
    double GetThickness() const;
    // Whether the thickness is a live reading (the probe not lost).
    bool HasReading() const;
    // While a run is active the thickness is not renewed and is no deviation to send.
    bool IsCalibrating() const;
    void LoadCurve();

    // ---- Tile and chart observers (UI thread) ----
    // The dialog tiles run the dialogs installed with SetChannelDialogs.
    void OnIndexClick(UINT tileId) override;
    void OnIndexDblClick(UINT tileId) override;
    void OnWaveClick(UINT chartId, BOOL upperHalf) override;

    // ---- Probe observer (receive or simulation thread) ----
    void OnProbeData(const char* bytes, int length) override;
    void OnProbeIdle() override;
    void OnSimValue(double voltage) override;

    // ---- X-ray observer (X-ray receive thread) ----
    void OnVoltage(double kV) override;
    void OnCurrent(double microAmps) override;
    void OnTemperature(double degrees) override;
    void OnXRayIdle() override;
    void OnXRayStatus(bool on) override;

    // The factor that makes the current thickness read as the measured actual
    // thickness: actual × factor / thickness. False, result untouched, when the
    // thickness is 0 or not finite or the result is no finite positive factor.
    static bool CorrectFactor(double actual, double factor, double thickness, double& corrected);

    // The tile with the child id, or null.
    SIndex* GetTile(UINT id);
    SWave* GetWave() { return m_pWave.get(); }
    CChannelEngine* GetEngine() { return m_pEngine.get(); }
    // Copies the widgets whose images changed since the last copy to the screen,
    // the chart drawn first (every widget with `all`). The IDT_SCREEN step.
    void CopyToScreen(bool all = false);
    void Layout();
    void ShowCommLost();

    int m_nRowHeight;
    int m_nIndex;

protected:
    // CChannelView: the engine shows its results on this window's widgets.
    void ShowTile(UINT tile, LPCTSTR name, LPCTSTR unit, LPCTSTR value) override;
    void AddChartSample(double micrometres) override;
    void RedrawChart() override;
    void SetCalibrationTimer(bool run) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void CreateTiles();
    void CreateChart();
    void OpenLinks();
    void CloseLinks();
    void ShowXRay(UINT tile, LPCTSTR format, double value);
    // The tile actions.
    void ChooseMaterial();
    void ToggleXRay();
    void SetTubeVoltage();
    void SetTubeCurrent();
    void EnterTarget();
    void EnterActual();
    // Index of a tile in m_bStale.
    int StaleSlot(SIndex* tile);

    SIndexNameValue m_tiles[kSmallTiles];
    std::unique_ptr<SIndexNameValueUnit> m_pTargetTile;
    SIndexNameValue m_xrayTiles[kSmallTiles];
    std::unique_ptr<SIndexNameValueUnit> m_pActualTile;
    std::unique_ptr<SWave> m_pWave;
    std::unique_ptr<CChannelEngine> m_pEngine;
    std::unique_ptr<CProbeControler> m_pProbe;
    std::unique_ptr<CXRayControler> m_pXRay;
    CDispControler* m_pDisp;
    // Set by the engine's threads, taken by the screen step on the UI thread.
    std::atomic<bool> m_bStale[2 * kSmallTiles + 2];
    std::atomic<bool> m_bChartStale{false};
};

#endif  // VORNA_STATION_CORE_CHANNEL_CHANNEL_H
