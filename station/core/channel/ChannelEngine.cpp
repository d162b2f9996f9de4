/*
 * Turns probe bytes or simulated volts into a thickness and shows it on the tiles, the chart and
 * the LED screens. A reading passes the decoder (probe only), the filter, the calibration run and
 * the chart, then Refresh converts it and renews the thickness. The receive thread runs this
 * pipeline, the UI thread loads curves, steps the calibration and tracks zero, and the display
 * thread sends values out. They meet in atomics and, for the curve and the fit, under m_curveLock.
 * CreateProbePath must come before probe bytes, which are ignored without a decoder.
 */
#include "channel/ChannelEngine.h"

#include "calibration/CalibCurve.h"
#include "calibration/CalibLoader.h"
#include "calibration/PolyFit.h"
#include "channel/ChannelView.h"
#include "config/Config.h"
#include "devices/DispControler.h"
#include "devices/ProbeFrameDecoder.h"
#include "files/Files.h"
#include "filters/Filters.h"

#include <cmath>

namespace
{
const wchar_t kDisplayTrace[] = L"d:\\disp.txt";
// Shown for a reading the calibration cannot turn into a number, in place of the
// runtime's own text for it.
const wchar_t kNoNumber[] = L"-----";

ULONGLONG SteadyNow()
{
    return ::GetTickCount64();
}

CString Format3(double value)
{
    CString text;
    text.Format(L"%.03f", value);
    return text;
}
}

CRefreshCounter CChannelEngine::s_refreshCount;

CChannelEngine::CChannelEngine(int index, CChannelView* view, CConfig* config)
    : m_nIndex(index),
      m_pView(view),
      m_pConfig(config),
      m_pFiles(new CChannelDataFiles(index, CString())),
      m_pCurve(new CCalibCurve),
      m_clock(&SteadyNow),
      m_calibration(index, config->m_channels[index])
{
    // A probe that never sends is lost kCommLostMs after the start.
    m_lastFrameTick.store(m_clock());
}

void CChannelEngine::SetClock(Clock clock)
{
    m_clock = clock;
    // Ticks of two clocks cannot be compared, so the silence is counted afresh from the new
    // clock's present.
    m_lastFrameTick.store(m_clock());
}

CChannelEngine::~CChannelEngine()
{
    // The display thread works on this object through a plain pointer, so it must have ended
    // before the members go.
    StopDisplayThread();
}

ChannelConfig& CChannelEngine::Channel() const
{
    return m_pConfig->m_channels[m_nIndex];
}

double CChannelEngine::Target() const
{
    return m_pConfig->m_dTarget[m_nIndex];
}

void CChannelEngine::SetStartTime(const CString& startTime)
{
    m_strStartTime = startTime;
    // The replaced object writes its gathered lines in its destructor, still under the old names.
    // The pointer has no lock, so the receive thread must not be appending meanwhile.
    m_pFiles.reset(new CChannelDataFiles(m_nIndex, startTime));
}

void CChannelEngine::CreateProbePath()
{
    // Only what is missing is built, so a second call keeps a half-received frame and the filters'
    // history.
    if (!m_pDecoder)
        m_pDecoder.reset(new CProbeFrameDecoder);
    if (!m_pFilter)
        m_pFilter.reset(new CFilterChain);
}

// ---- The reading pipeline ----------------------------------------------------------------

void CChannelEngine::OnProbeData(const char* bytes, int length)
{
    if (!m_pDecoder)
        return;
    m_pDecoder->Feed(bytes, length, [this](double raw) {
        const bool inStep = m_pDecoder->LastFrameInStep();
        // A frame out of step still feeds the voltage, the calibration and the chart, but does not
        // renew the tick. A line that brings only such frames is therefore lost after kCommLostMs.
        if (inStep)
            m_lastFrameTick.store(m_clock());
        double volts = raw;
        if (m_pFilter)
            volts = m_pFilter->Apply(raw);
        // Stored before Refresh, which reads the voltage back through GetVoltage.
        m_dVoltage.store(volts);
        if (m_pConfig->m_bRecording)
            m_pFiles->AppendRaw(Channel().m_nProbeType, CChannelDataFiles::ProbeLine(raw));
        m_calibration.OnReading(volts, m_pConfig->m_dJumpThreshold);
        // Millimetres become micrometres with the sign turned: 2.010 mm against a target of 2.000
        // mm gives -10. The thickness is still that of the last Refresh, as this reading is
        // converted only below.
        m_pView->AddChartSample((GetThickness() - Target()) * -1000.0);
        // While the channel is lost only a frame in step brings a thickness back.
        if (s_refreshCount.Count() && (inStep || !m_bCommLost.load()))
            Refresh(inStep);
    });
    // Checked after the decoding, so frames in these bytes count. This catches a line that keeps
    // sending bytes without a usable frame, where no silence would be reported.
    CheckCommLost();
}

void CChannelEngine::OnSimValue(double voltage)
{
    m_lastFrameTick.store(m_clock());
    const int probeType = Channel().m_nProbeType;
    // Read once, so that the raw and the filtered file both get this reading or neither does, even
    // if recording is switched in between.
    const bool recording = m_pConfig->m_bRecording;
    if (recording)
        m_pFiles->AppendRaw(probeType, CChannelDataFiles::SimLine(voltage));
    double volts = voltage;
    if (m_pFilter)
        volts = m_pFilter->Apply(voltage);
    m_dVoltage.store(volts);
    if (recording)
        m_pFiles->AppendFiltered(probeType, CChannelDataFiles::SimLine(volts));
    m_calibration.OnReading(volts, m_pConfig->m_dJumpThreshold);
    m_pView->AddChartSample((GetThickness() - Target()) * -1000.0);
    Refresh(true);
}

void CChannelEngine::OnProbeIdle()
{
    // A silent probe adds no lines that would carry the gathered ones out.
    m_pFiles->Flush();
    LoseReading();
}

void CChannelEngine::CheckCommLost()
{
    // A channel already lost is passed over, otherwise every further block of bytes would rebuild
    // the filters and repaint the tiles.
    if (!m_bCommLost.load() && m_clock() - m_lastFrameTick.load() > kCommLostMs)
        LoseReading();
}

void CChannelEngine::LoseReading()
{
    m_bCommLost.store(true);
    // Zero keeps HasReading false until a live Refresh sets a new tick.
    m_readingTick.store(0);
    // The filters' history is of the line before the loss: the first readings after
    // it come back must not be averaged with it.
    if (m_pFilter)
        m_pFilter.reset(new CFilterChain);
    ShowCommLost();
}

bool CChannelEngine::HasReading() const
{
    if (m_bCommLost.load() || m_readingTick.load() == 0)
        return false;
    // The age is tested here as well, because CheckCommLost runs only when bytes arrive. At
    // exactly kCommLostMs both tests still count the reading as live.
    return m_clock() - m_lastFrameTick.load() <= kCommLostMs;
}

void CChannelEngine::ShowCommLost()
{
    m_pView->ShowTile(TILE_ACTUAL, L"", L"", L"通讯中断");
    m_pView->ShowValue(TILE_VOLTAGE, L"");
    m_pView->ShowValue(TILE_DEVIATION, L"");
}

void CChannelEngine::Refresh(bool live)
{
    const double volts = GetVoltage();
    CString text;
    text.Format(L"%.04fV", volts);
    m_pView->ShowValue(TILE_VOLTAGE, text);
    // During a run only the voltage tile is renewed. The loss flag also stays as it is, so a
    // channel lost meanwhile has no reading until the run has ended and a live value comes.
    if (m_calibration.IsActive())
        return;

    const double computed = VoltageToThickness(volts);
    // A reading the calibration cannot turn into a number is shown as such, but the
    // screens, the deviation and the analog output keep the last real thickness.
    m_dThickness.store(m_thicknessGuard.Accept(computed));
    if (live)
    {
        // The new thickness is stored before these two marks. In the other order another thread
        // could see HasReading true and still fetch the thickness from before the loss.
        m_readingTick.store(m_clock());
        m_bCommLost.store(false);
    }
    const double thickness = GetThickness();
    m_pView->ShowValue(TILE_ACTUAL, std::isfinite(computed) ? Format3(computed) : CString(kNoNumber));

    // One volt stands for 0.01 mm: 0.05 mm above target gives 5 V, and from 0.1 mm on the limit of
    // 10 V holds.
    double deviation = (thickness - Target()) * 100.0;
    if (deviation > kMaxDeviationVolts)
        deviation = kMaxDeviationVolts;
    if (deviation < -kMaxDeviationVolts)
        deviation = -kMaxDeviationVolts;
    text.Format(L"%.03fV", deviation);
    m_pView->ShowValue(TILE_DEVIATION, text);
    m_pView->RedrawChart();
}

// Takes m_curveLock itself, which is not recursive, so it must not be called with the lock held.
// The fit serves X-ray probes when switched on, the curve all other cases; without a curve d stays
// 0 and only the offset and the zero correction remain.
double CChannelEngine::VoltageToThickness(double voltage)
{
    const ChannelConfig& channel = Channel();
    double d = 0.0;
    {
        std::lock_guard<std::mutex> hold(m_curveLock);
        if (m_pConfig->m_bXRayUseFit && channel.m_nProbeType == kXRayProbe)
        {
            // Without coefficients a fixed straight line stands in: 2 V gives 4.0, 10 V gives 0.
            if (m_coef.empty())
                d = 5.0 - 0.5 * voltage;
            else
                d = CPolyFit::EvaluateAtVoltage(m_coef.data(), static_cast<int>(m_coef.size()), voltage);
        }
        else if (m_pCurve)
        {
            d = m_pCurve->Lookup(voltage);
        }
    }
    double t = channel.m_dZeroOffset + channel.m_dFactor * d + GetZeroCorrection();
    // Negative results become 0 too. A result that is not a number fails this comparison and
    // passes through, which Refresh relies on to show its placeholder.
    if (t < kMinThickness)
        t = 0.0;
    return t;
}

int CChannelEngine::GetCoefCount() const
{
    std::lock_guard<std::mutex> hold(m_curveLock);
    return static_cast<int>(m_coef.size());
}

// ---- Curve, calibration and zero tracking (UI thread) ------------------------------------

void CChannelEngine::LoadCurve()
{
    const ChannelConfig& channel = Channel();
    std::vector<SCalibPair> pairs;
    ReadCalibrationPairs(m_nIndex, channel.m_nMaterialId, pairs);
    SCalibration loaded;
    const bool cubic = channel.m_nProbeType == kXRayProbe && m_pConfig->m_bXRayUseFit != 0;
    BuildCalibration(pairs, channel.m_nProbeType == kXRayProbe, m_pConfig->m_bXRayUseFit != 0, loaded);
    // Only the X-ray fit is reported. Two distinct voltages allow degree 1, logged as a fit of
    // degree 1 instead of 3; a negative degree means no usable point.
    if (cubic && !pairs.empty() && loaded.fitDegree < CPolyFit::kCubicTerms - 1)
    {
        CString text;
        if (loaded.fitDegree < 0)
            text.Format(L"Channel[%d] calibration: none of the %d points has a usable voltage, no fit.", m_nIndex,
                        static_cast<int>(pairs.size()));
        else
            text.Format(L"Channel[%d] calibration: %d distinct voltages in %d points, fit of degree %d instead of 3.",
                        m_nIndex, loaded.fitDegree + 1, static_cast<int>(pairs.size()), loaded.fitDegree);
        AppendLog(kStationLogFile, text, TRUE);
    }
    std::unique_ptr<CCalibCurve> curve(new CCalibCurve(loaded.curve));

    // Reading and fitting are done before the lock, so the receive thread waits only for two
    // swaps. Both change under one lock, so no conversion mixes old and new. The old curve is
    // freed after the unlock, as its holder was declared before the lock.
    std::lock_guard<std::mutex> hold(m_curveLock);
    m_pCurve.swap(curve);
    m_coef.swap(loaded.coefficients);
}

void CChannelEngine::StartCalibration(int materialId)
{
    const bool wasActive = m_calibration.IsActive();
    // The old run's timer stops first, so none keeps ticking if the new run cannot start.
    if (m_calibration.Abandon())
        m_pView->SetCalibrationTimer(false);
    if (m_calibration.Start(materialId, GetVoltage(), GetThickness()))
    {
        m_pView->SetCalibrationTimer(true);
        return;
    }
    // An abandoned run must not leave the actual tile counting.
    if (wasActive)
        m_pView->ShowTile(TILE_ACTUAL, L"实际厚度", L"mm", nullptr);
}

void CChannelEngine::CalibrationStep()
{
    const SCalibrationTick tick = m_calibration.Step();
    CString text;
    if (tick.kind == SCalibrationTick::Countdown)
    {
        text.Format(L"%d", tick.seconds);
        m_pView->ShowTile(TILE_ACTUAL, L"倒计时", L"s", text);
        return;
    }
    if (tick.recorded)
    {
        text.Format(L"%.4f", tick.average);
        m_pView->ShowValue(TILE_ZERO, text);
    }
    if (tick.emptyAverage)
    {
        text.Format(L"Channel[%d] calibration plate %.3f mm: no reading in the averaging window, "
                    L"voltage not written.",
                    m_nIndex, tick.recordedPlate);
        AppendLog(kStationLogFile, text, TRUE);
    }
    if (tick.kind == SCalibrationTick::Finished)
    {
        m_pView->SetCalibrationTimer(false);
        m_pView->ShowTile(TILE_ACTUAL, L"实际厚度", L"mm", nullptr);
        // Loaded anew so that the points in the database after the run take effect without a
        // restart.
        LoadCurve();
    }
    else if (tick.kind == SCalibrationTick::NextPlate)
    {
        m_pView->ShowTile(TILE_ACTUAL, L"请放板", L"mm", Format3(tick.plate));
    }
}

// Works out the correction from nothing at each step, so it does not add up over time and falls
// back to 0 when the condition no longer holds or a calibration runs.
void CChannelEngine::ZeroTrackStep()
{
    const ChannelConfig& channel = Channel();
    double correction = 0.0;
    if (!m_calibration.IsActive())
    {
        std::lock_guard<std::mutex> hold(m_curveLock);
        if (!m_coef.empty() && m_pCurve)
        {
            const double d = m_pCurve->Lookup(GetVoltage());
            // With a threshold of 0.05, a curve value of 0.02 now and 0.00 at the zero voltage,
            // the correction is -0.02, which VoltageToThickness then adds to later readings.
            if (channel.m_dZeroThreshold > d)
                correction = m_pCurve->Lookup(channel.m_dZeroVoltage) - d;
        }
    }
    // A curve with two points of one plate has no thickness between them: such a
    // correction would make every later thickness not a number.
    if (!std::isfinite(correction))
    {
        if (!m_bBadCorrectionLogged)
        {
            CString log;
            log.Format(L"Channel[%d] zero tracking: the curve gives no thickness at %.4f V or %.4f V, "
                       L"correction not applied.",
                       m_nIndex, GetVoltage(), channel.m_dZeroVoltage);
            AppendLog(kStationLogFile, log, TRUE);
        }
        m_bBadCorrectionLogged = true;
        correction = 0.0;
    }
    else
    {
        m_bBadCorrectionLogged = false;
    }
    CString text;
    text.Format(L"%.4fmm", correction);
    m_pView->ShowTile(TILE_ZERO, L"强校零:", nullptr, text);
    m_dZeroCorrection.store(correction);
}

// ---- Display thread ----------------------------------------------------------------------

void CChannelEngine::GetDisplayValue(int& code, double& value) const
{
    bool countingDown = false;
    double shown = 0.0;
    code = m_nIndex;
    // Without a reading the screens get 0.000, the thickness they show before the
    // first reading: never the last one as if it were live.
    value = HasReading() ? GetThickness() : 0.0;
    if (m_calibration.GetShown(countingDown, shown))
    {
        if (countingDown)
            code = CDispControler::kCalibrationCode;
        // A plate goes out under the channel's own code, only the countdown under the calibration
        // code.
        value = shown;
    }
}

void CChannelEngine::DisplayPass()
{
    int code = 0;
    double value = 0.0;
    GetDisplayValue(code, value);
    // Loaded once, so the test and the call use the same pointer even if the link is removed in
    // between. The link object must still live until the pass is over.
    if (CDispControler* link = m_pDisp.load())
        link->SendThickness(code, value);
    CString line;
    line.Format(L"channel:%d, %lf\r\n", m_nIndex, value);
    AppendLog(kDisplayTrace, line, FALSE);
}

DWORD WINAPI CChannelEngine::DisplayThread(LPVOID parameter)
{
    CChannelEngine* engine = static_cast<CChannelEngine*>(parameter);
    try
    {
        while (engine->m_bDispRun.load())
        {
            // Channels from index 2 up have no screen, so their thread ends here without a pass.
            if (engine->m_nIndex >= kDisplayChannels)
                return 0;
            engine->DisplayPass();
            Sleep(kDisplayPeriodMs);
        }
    }
    catch (...)
    {
    }
    return 0;
}

void CChannelEngine::StartDisplayThread()
{
    if (m_hDispThread != NULL)
        return;
    // Set before the thread exists, otherwise its first test could find false and end it at once.
    m_bDispRun.store(true);
    m_hDispThread = CreateThread(NULL, 0, DisplayThread, this, 0, NULL);
}

void CChannelEngine::StopDisplayThread()
{
    m_bDispRun.store(false);
    if (m_hDispThread == NULL)
        return;
    // Waits for the running pass and its pause of 200 ms. Called from the display thread itself,
    // it would wait forever.
    WaitForSingleObject(m_hDispThread, INFINITE);
    CloseHandle(m_hDispThread);
    m_hDispThread = NULL;
}
