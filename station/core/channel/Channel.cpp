/*
 * Runs the window of one measuring channel and joins its probe and X-ray links, its processing
 * engine and its widgets. Probe data arrives on the links' threads and is handed to the engine,
 * while X-ray replies go straight to the tiles. Tile and chart updates meet in ShowTile and
 * RedrawChart, which set stale flags; the screen timer on the UI thread takes those flags in
 * CopyToScreen and does the copying. Operator clicks open dialogs whose results go to the shared
 * configuration, a tile, and the store or the X-ray link. m_nIndex picks the channel's
 * configuration and must be set before the window is created, because OnCreate builds everything
 * from it.
 */
#include "channel/Channel.h"

#include "channel/ChannelDialogs.h"
#include "config/Config.h"
#include "config/ConfigDatabase.h"
#include "files/Files.h"

#include <climits>
#include <cmath>

namespace
{
const COLORREF kTileBackground = RGB(98, 98, 98);
const COLORREF kTileFrame = RGB(153, 153, 153);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kSmallValue = RGB(78, 201, 176);

CString Format(LPCTSTR format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}
}

IMPLEMENT_DYNAMIC(SChannel, SWnd)

BEGIN_MESSAGE_MAP(SChannel, SWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

SChannel::SChannel() : m_nRowHeight(68), m_nIndex(0), m_pDisp(nullptr)
{
    // The array's atomics have no initializer in the class, so they get a defined value here
    // before CopyToScreen first reads them.
    for (std::atomic<bool>& stale : m_bStale)
        stale.store(false);
}

// The engine and both links may still be null here, as when the window was never created;
// CloseLinks tests its pointers and reset accepts null.
SChannel::~SChannel()
{
    // The links call into this object from their threads: they go first, then the
    // engine, which waits for its display thread.
    CloseLinks();
    m_pXRay.reset();
    m_pProbe.reset();
    m_pEngine.reset();
}

void SChannel::DrawContent()
{
    SWnd::DrawContent();
}

// ---- Creation and layout ---------------------------------------------------------------------

int SChannel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows give up the creation. The engine is then still null, one of the
    // states the m_pEngine tests throughout this class allow for.
    if (SWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CConfig* config = CConfig::GetInstance();
    m_pEngine.reset(new CChannelEngine(m_nIndex, this, config));
    m_pEngine->SetDisplayLink(m_pDisp);
    SYSTEMTIME now;
    GetLocalTime(&now);
    m_pEngine->SetStartTime(CChannelDataFiles::FormatStartTime(now));
    m_pEngine->LoadCurve();

    // Tiles and chart must exist before OpenLinks and StartDisplayThread: from then on other
    // threads can reach ShowTile, and GetTile reads the tile pointers without a lock.
    CreateTiles();
    CreateChart();
    Layout();
    ShowCommLost();

    // A probe id of -1 means a channel without links: m_pProbe and m_pXRay stay null and no probe
    // path is created, but the engine, its display thread and the timers still start.
    if (config->m_channels[m_nIndex].m_nProbeId != -1)
        OpenLinks();

    m_pEngine->StartDisplayThread();
    // A period of 0 asks for the platform's shortest interval; out-of-range periods
    // are kept within what the timer takes rather than wrapped.
    double period = config->m_channels[m_nIndex].m_dZeroPeriod * 1000;
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // becomes 0. A configured 0.5 gives 500 ms.
    if (!(period > 0))
        period = 0;
    if (period > USER_TIMER_MAXIMUM)
        period = USER_TIMER_MAXIMUM;
    // The cast comes after both limits because converting a double outside the range of UINT is
    // undefined.
    SetTimer(IDT_ZERO_TRACK, static_cast<UINT>(period), NULL);
    SetTimer(IDT_SCREEN, CChannelEngine::kDisplayPeriodMs, NULL);
    return 0;
}

// Creates all tiles with an empty rectangle; they have no size until Layout places them. Each
// small tile's child id is its group's first id plus its array index, which GetTile relies on to
// find it again.
void SChannel::CreateTiles()
{
    const CConfig* config = CConfig::GetInstance();
    const ChannelConfig& channel = config->m_channels[m_nIndex];
    const CRect empty(0, 0, 0, 0);
    const DWORD style = WS_CHILD | WS_VISIBLE;

    // Applied before each Create, so the observer and colours are in place by the time the tile's
    // window exists.
    auto prepare = [this](SIndex& tile, COLORREF value) {
        tile.m_pObserver = this;
        tile.m_crBackground = kTileBackground;
        tile.m_crFrame = kTileFrame;
        tile.m_crName = kWhite;
        tile.m_crValue = value;
    };

    m_pTargetTile.reset(new SIndexNameValueUnit);
    prepare(*m_pTargetTile, RGB(0, 255, 0));
    m_pTargetTile->m_crUnit = kWhite;
    m_pTargetTile->Create(NULL, L"SIndex", style, empty, this, TILE_TARGET);
    m_pTargetTile->SetTexts(L"目标厚度", L"mm", Format(L"%.03f", config->m_dTarget[m_nIndex]));

    const wchar_t* const names[kSmallTiles] = {L"精电压:", L"强校零:", L"厚差:", L"材料:"};
    for (int i = 0; i < kSmallTiles; ++i)
    {
        prepare(m_tiles[i], kSmallValue);
        m_tiles[i].m_nFrameWidth = 1;
        m_tiles[i].Create(NULL, L"SIndex", style, empty, this, TILE_VOLTAGE + i);
        m_tiles[i].SetName(names[i]);
    }
    // Only the zero offset and the material are known from the configuration at this point; the
    // other two small tiles get just their names here.
    m_tiles[1].SetValue(Format(L"%.4fmm", channel.m_dZeroOffset));
    m_tiles[3].SetValue(QueryMaterialCode(channel.m_nMaterialId));

    m_pActualTile.reset(new SIndexNameValueUnit);
    prepare(*m_pActualTile, RGB(255, 0, 0));
    m_pActualTile->m_crUnit = kWhite;
    m_pActualTile->Create(NULL, L"SIndex", style, empty, this, TILE_ACTUAL);
    m_pActualTile->SetTexts(L"实际厚度", L"mm", Format(L"%.03f", config->m_dActual[m_nIndex]));

    const wchar_t* const xrayNames[kSmallTiles] = {L"X-Ray:", L"高压:", L"电流:", L"温度:"};
    for (int i = 0; i < kSmallTiles; ++i)
    {
        prepare(m_xrayTiles[i], kSmallValue);
        m_xrayTiles[i].m_nFrameWidth = 1;
        m_xrayTiles[i].Create(NULL, L"SIndex", style, empty, this, TILE_XRAY_ON + i);
        m_xrayTiles[i].SetName(xrayNames[i]);
    }
}

void SChannel::CreateChart()
{
    const ChannelConfig& channel = CConfig::GetInstance()->m_channels[m_nIndex];
    m_pWave.reset(new SWave);
    m_pWave->m_pObserver = this;
    m_pWave->m_nRate = 125;
    m_pWave->m_nWindowMs = 60000;
    m_pWave->m_crBackground = kTileBackground;
    m_pWave->m_crFrame = kTileFrame;
    // The range can be set without the chart's lock here, unlike in OnWaveClick, because neither
    // the links nor the display thread are running yet.
    SWave::GetRange(channel.m_nZoomIndex, m_pWave->m_dMin, m_pWave->m_dMax);
    m_pWave->Create(NULL, L"SWave", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, CHART_DEVIATION);
    RedrawChart();
}

// Every width is the difference of two rounded edges, so integer division leaves no gap or
// overlap. With W = 1007 the edges are 0, 100, 201, 503, 805, 906 and 1007, giving widths of 100,
// 101, 302, 302, 101 and 101. In the same way the lower row takes H - h, which absorbs the odd
// pixel of an odd row height.
void SChannel::Layout()
{
    // Nothing is placed until both large tiles have windows, so a size message that comes too
    // early is harmless; OnCreate calls Layout itself once everything exists. The small tile
    // groups and the chart are tested separately below.
    if (m_hWnd == NULL || !m_pTargetTile || !m_pActualTile || m_pTargetTile->m_hWnd == NULL ||
        m_pActualTile->m_hWnd == NULL)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = m_nRowHeight;
    const int h = H / 2;

    auto all = [](SIndexNameValue* tiles) {
        for (int i = 0; i < kSmallTiles; ++i)
            if (tiles[i].m_hWnd == NULL)
                return false;
        return true;
    };
    if (all(m_xrayTiles))
    {
        m_xrayTiles[0].MoveWindow(0, 0, W / 10, h, TRUE);
        m_xrayTiles[1].MoveWindow(W / 10, 0, W / 5 - W / 10, h, TRUE);
        m_xrayTiles[2].MoveWindow(0, h, W / 10, H - h, TRUE);
        m_xrayTiles[3].MoveWindow(W / 10, h, W / 5 - W / 10, H - h, TRUE);
    }
    m_pActualTile->MoveWindow(W / 5, 0, W / 2 - W / 5, H, TRUE);
    m_pTargetTile->MoveWindow(W / 2, 0, 4 * W / 5 - W / 2, H, TRUE);
    if (all(m_tiles))
    {
        m_tiles[0].MoveWindow(4 * W / 5, 0, 9 * W / 10 - 4 * W / 5, h, TRUE);
        m_tiles[1].MoveWindow(9 * W / 10, 0, W - 9 * W / 10, h, TRUE);
        m_tiles[2].MoveWindow(4 * W / 5, h, 9 * W / 10 - 4 * W / 5, H - h, TRUE);
        m_tiles[3].MoveWindow(9 * W / 10, h, W - 9 * W / 10, H - h, TRUE);
    }
    // The chart gets the full width and whatever height is left under the tile row.
    if (m_pWave && m_pWave->m_hWnd != NULL)
        m_pWave->MoveWindow(0, H, W, client.Height() - H, TRUE);
}

void SChannel::OnSize(UINT nType, int cx, int cy)
{
    SWnd::OnSize(nType, cx, cy);
    Layout();
}

void SChannel::OpenLinks()
{
    CConfig* config = CConfig::GetInstance();
    const ChannelConfig& channel = config->m_channels[m_nIndex];
    // The probe path is created before any link is opened, since data can reach the engine from
    // the receive thread as soon as Open has succeeded.
    m_pEngine->CreateProbePath();
    if (config->m_sim[m_nIndex].m_bEnabled)
    {
        CProbeControlerSim* sim = new CProbeControlerSim(this);
        // The simulator gets its recording before the common Open call below, which it shares with
        // the real probe. Only the real link is told to reopen.
        sim->OpenFile(config->m_sim[m_nIndex].m_strFile.GetString());
        m_pProbe.reset(sim);
    }
    else
    {
        m_pProbe.reset(new CProbeControler(this));
        // A probe line that is missing or gets lost is opened again until it works.
        m_pProbe->SetReopen(true);
    }
    CString text;
    int result = m_pProbe->Open(channel.m_strProbePort.GetString(), channel.m_nProbeBaud, 8, ONESTOPBIT, NOPARITY);
    // A failed open is logged and nothing more: the link object is kept, so creation of the window
    // goes on and the real probe can still be reopened later.
    if (result != 0)
    {
        text.Format(L"Channel[%d] Open 伽马射线 Probe %s failed, error code:%d.", m_nIndex,
                    channel.m_strProbePort.GetString(), result);
        AppendLog(kStationLogFile, text, TRUE);
    }
    // Only a channel of the X-ray probe type has a generator link. For other types m_pXRay stays
    // null, and the tile actions then change their tile without sending a command.
    if (channel.m_nProbeType == kXRayProbe)
    {
        m_pXRay.reset(new CXRayControler(this));
        m_pXRay->SetReopen(true);
        result = m_pXRay->Open(channel.m_strXRayPort.GetString(), channel.m_nXRayBaud, 8, ONESTOPBIT, EVENPARITY);
        if (result != 0)
        {
            text.Format(L"Channel[%d] Open X射线 Probe %s failed, error code:%d.", m_nIndex,
                        channel.m_strXRayPort.GetString(), result);
            AppendLog(kStationLogFile, text, TRUE);
            m_xrayTiles[0].SetValue(L"");
        }
    }
}

// Closes the links but keeps the objects, so it can be called from OnDestroy and again from the
// destructor, which then deletes them.
void SChannel::CloseLinks()
{
    if (m_pProbe)
        m_pProbe->Close();
    if (m_pXRay)
        m_pXRay->Close();
}

void SChannel::OnDestroy()
{
    SWnd::OnDestroy();
    ReleaseMemDC();
    CloseLinks();
    // The receive thread has ended: nothing recorded stays behind in memory.
    if (m_pEngine)
        m_pEngine->FlushDataFiles();
}

void SChannel::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pEngine)
    {
        if (nIDEvent == IDT_ZERO_TRACK)
            m_pEngine->ZeroTrackStep();
        else if (nIDEvent == IDT_CALIBRATION)
            m_pEngine->CalibrationStep();
    }
    // Kept outside the engine test, because copying images to the screen needs only the widgets.
    if (nIDEvent == IDT_SCREEN)
        CopyToScreen();
    SWnd::OnTimer(nIDEvent);
}

// ---- The view of the engine ------------------------------------------------------------------

SIndex* SChannel::GetTile(UINT id)
{
    if (id == TILE_TARGET)
        return m_pTargetTile.get();
    if (id == TILE_ACTUAL)
        return m_pActualTile.get();
    // Turns an id into an array index, which holds only while the four ids of each group are
    // consecutive and in the order of the names in CreateTiles.
    if (id >= TILE_VOLTAGE && id < TILE_VOLTAGE + kSmallTiles)
        return &m_tiles[id - TILE_VOLTAGE];
    if (id >= TILE_XRAY_ON && id < TILE_XRAY_ON + kSmallTiles)
        return &m_xrayTiles[id - TILE_XRAY_ON];
    return nullptr;
}

// A probe refreshes the tiles and the chart many times a second, up to hundreds of
// times at the fastest lines, and under Wine every copy to the screen costs far more
// than drawing the image. The images follow every refresh; the screen gets them at
// the display cadence (CopyToScreen), which is as often as the LED screens change.
void SChannel::ShowTile(UINT tile, LPCTSTR name, LPCTSTR unit, LPCTSTR value)
{
    if (SIndex* target = GetTile(tile))
    {
        target->SetTexts(name, unit, value);
        // The flag is set after the texts. The other way round, the UI thread could take the flag,
        // copy the old image and leave the new text off the screen until the next change.
        m_bStale[StaleSlot(target)].store(true);
    }
}

// Slots 0 to 3 are the small tiles, 4 to 7 the X-ray tiles, 8 the target and 9 the actual tile;
// m_xrayTiles[2], for example, gives 4 + 2 = 6. The last return takes whatever is left to be an
// X-ray tile, so only pointers obtained from GetTile may be passed.
int SChannel::StaleSlot(SIndex* tile)
{
    if (tile == m_pTargetTile.get())
        return 2 * kSmallTiles;
    if (tile == m_pActualTile.get())
        return 2 * kSmallTiles + 1;
    // The cast comes before the subtraction because the array elements are SIndexNameValue
    // objects; the distance must be counted in their size, not in that of the base class.
    if (tile >= m_tiles && tile < m_tiles + kSmallTiles)
        return static_cast<int>(static_cast<SIndexNameValue*>(tile) - m_tiles);
    return kSmallTiles + static_cast<int>(static_cast<SIndexNameValue*>(tile) - m_xrayTiles);
}

void SChannel::CopyToScreen(bool all)
{
    for (UINT id : {TILE_VOLTAGE, TILE_ZERO, TILE_DEVIATION, TILE_MATERIAL, TILE_XRAY_ON, TILE_XRAY_VOLTAGE,
                    TILE_XRAY_CURRENT, TILE_XRAY_TEMPERATURE, TILE_TARGET, TILE_ACTUAL})
    {
        SIndex* tile = GetTile(id);
        // exchange reads and clears the flag in one step, before the copy, so an update arriving
        // during Redraw sets it again and is shown at the next tick. It stands left of the || so
        // that the flag is also cleared when `all` is set.
        if (tile != nullptr && (m_bStale[StaleSlot(tile)].exchange(false) || all))
            tile->Redraw();
    }
    if (m_pWave && (m_bChartStale.exchange(false) || all))
    {
        m_pWave->DrawContent();
        m_pWave->Redraw();
    }
}

void SChannel::AddChartSample(double micrometres)
{
    if (m_pWave)
        m_pWave->AddSample(micrometres);
}

void SChannel::RedrawChart()
{
    // Drawn with the copy: samples arrive far more often than the screen shows them.
    m_bChartStale.store(true);
}

// Setting a timer whose id is already running restarts its second. After KillTimer, a tick that
// was already queued can still reach OnTimer and so CalibrationStep.
void SChannel::SetCalibrationTimer(bool run)
{
    if (run)
        SetTimer(IDT_CALIBRATION, 1000, NULL);
    else
        KillTimer(IDT_CALIBRATION);
}

void SChannel::ShowCommLost()
{
    if (m_pEngine)
        m_pEngine->ShowCommLost();
}

// ---- Main window calls -----------------------------------------------------------------------

void SChannel::SetDisplayLink(CDispControler* link)
{
    // Stored even when there is no engine yet: OnCreate passes the pointer on, so the link may be
    // set before or after the window is created.
    m_pDisp = link;
    if (m_pEngine)
        m_pEngine->SetDisplayLink(link);
}

void SChannel::StartCalibration(int materialId)
{
    if (m_pEngine)
        m_pEngine->StartCalibration(materialId);
}

void SChannel::LoadCurve()
{
    if (m_pEngine)
        m_pEngine->LoadCurve();
}

double SChannel::GetThickness() const
{
    // The 0.0 returned without an engine is the same value CorrectFactor rejects as no reading.
    return m_pEngine ? m_pEngine->GetThickness() : 0.0;
}

bool SChannel::HasReading() const
{
    return m_pEngine && m_pEngine->HasReading();
}

bool SChannel::IsCalibrating() const
{
    return m_pEngine && m_pEngine->IsCalibrating();
}

// Changes the configuration and the tile only; unlike EnterTarget it does not call SaveTaskTarget.
void SChannel::SetTargetThickness(double mm)
{
    CConfig::GetInstance()->m_dTarget[m_nIndex] = mm;
    ShowTile(TILE_TARGET, nullptr, nullptr, Format(L"%.03f", mm));
}

// ---- Observers -------------------------------------------------------------------------------

void SChannel::OnIndexClick(UINT tileId)
{
    // The target and actual tiles react to double clicks only, so a single click on them ends in
    // the default branch.
    switch (tileId)
    {
    case TILE_MATERIAL:
        ChooseMaterial();
        break;
    case TILE_XRAY_ON:
        ToggleXRay();
        break;
    case TILE_XRAY_VOLTAGE:
        SetTubeVoltage();
        break;
    case TILE_XRAY_CURRENT:
        SetTubeCurrent();
        break;
    default:
        break;
    }
}

void SChannel::OnIndexDblClick(UINT tileId)
{
    if (tileId == TILE_TARGET)
        EnterTarget();
    else if (tileId == TILE_ACTUAL)
        EnterActual();
}

void SChannel::ChooseMaterial()
{
    CChannelDialogs* dialogs = GetChannelDialogs();
    CString code;
    // Without installed dialogs, or when the dialog is not confirmed, the tile and the stored task
    // stay as they are.
    if (dialogs == nullptr || !dialogs->ChooseMaterial(this, m_nIndex, code))
        return;
    ShowTile(TILE_MATERIAL, nullptr, nullptr, code);
    // The dialog has put the id into the configuration; the curve stays until the
    // next calibration run loads the new material's.
    SaveTaskMaterial(m_nIndex, CConfig::GetInstance()->m_channels[m_nIndex].m_nMaterialId);
}

// The tile's text is the only on/off state kept here. Any text other than 开, including a blank
// tile, counts as off, so the click then asks for on; the next status reply puts the tile right if
// the generator did not follow.
void SChannel::ToggleXRay()
{
    // The tile turns over even without a link; the command needs one.
    const bool on = m_xrayTiles[0].GetValue() == L"开";
    ShowTile(TILE_XRAY_ON, nullptr, nullptr, on ? L"关" : L"开");
    if (m_pXRay)
        m_pXRay->Enable(!on);
}

namespace
{
// Holds the X-ray polling while a set-point dialog is open, so no poll reply
// overwrites the tile the operator is about to set.
class PollingPause
{
public:
    // Accepts a null link, for a channel without a generator. m_bPaused is a plain flag and not a
    // counter, so two pauses on one link must not overlap: the first to end would resume polling
    // for both.
    explicit PollingPause(CXRayControler* link) : m_pLink(link)
    {
        if (m_pLink)
            m_pLink->m_bPaused = true;
    }
    ~PollingPause()
    {
        if (m_pLink)
            m_pLink->m_bPaused = false;
    }
    PollingPause(const PollingPause&) = delete;
    PollingPause& operator=(const PollingPause&) = delete;

private:
    CXRayControler* m_pLink;
};
}

void SChannel::SetTubeVoltage()
{
    CChannelDialogs* dialogs = GetChannelDialogs();
    if (dialogs == nullptr)
        return;
    // Lives until the function returns, so polling stays held through the tile update and
    // SetVoltage, and is released on the cancel path as well.
    PollingPause pause(m_pXRay.get());
    int kV = 60;
    if (!dialogs->EnterTubeVoltage(this, kV))
        return;
    CString text;
    text.Format(L"%dkV", kV);
    ShowTile(TILE_XRAY_VOLTAGE, nullptr, nullptr, text);
    if (m_pXRay)
        m_pXRay->SetVoltage(kV);
}

void SChannel::SetTubeCurrent()
{
    CChannelDialogs* dialogs = GetChannelDialogs();
    if (dialogs == nullptr)
        return;
    PollingPause pause(m_pXRay.get());
    double current = 60.0;
    // The dialog keeps the value within its range; anything else sends nothing.
    if (!dialogs->EnterTubeCurrent(this, current) || !(current >= INT_MIN && current <= INT_MAX))
        return;
    // The fraction is cut off, so 60.9 becomes 60, and the tile shows the same whole number that
    // is sent. The range test above, which NaN also fails, keeps this conversion defined.
    const int microAmps = static_cast<int>(current);
    CString text;
    text.Format(L"%duA", microAmps);
    ShowTile(TILE_XRAY_CURRENT, nullptr, nullptr, text);
    if (m_pXRay)
        m_pXRay->SetCurrent(microAmps);
}

void SChannel::EnterTarget()
{
    CChannelDialogs* dialogs = GetChannelDialogs();
    CConfig* config = CConfig::GetInstance();
    // The dialog edits a local copy, so a cancelled or non-finite entry leaves the configured
    // target unchanged.
    double target = config->m_dTarget[m_nIndex];
    if (dialogs == nullptr || !dialogs->EnterTargetThickness(this, target) || !std::isfinite(target))
        return;
    config->m_dTarget[m_nIndex] = target;
    ShowTile(TILE_TARGET, nullptr, nullptr, Format(L"%.03f", target));
    SaveTaskTarget(m_nIndex, target);
}

// Example: with factor 1.25 the strip reads 2.5 mm, so the curve alone gave 2.0 mm. If the
// measured thickness is 2.2 mm, the result is 2.2 × 1.25 / 2.5 = 1.1, and 2.0 × 1.1 reads 2.2 mm.
bool SChannel::CorrectFactor(double actual, double factor, double thickness, double& corrected)
{
    // The curve gave thickness / factor for the strip; actual / that is the factor
    // that makes the reading the measured thickness. Without a reading (0) or with
    // a result that is no usable factor there is nothing to learn from the input.
    if (!std::isfinite(thickness) || thickness == 0.0)
        return false;
    const double result = actual * factor / thickness;
    // Catches overflow and NaN as well as an entry of 0, which would give a factor of 0 and make
    // every later reading 0.
    if (!std::isfinite(result) || !(result > 0.0))
        return false;
    corrected = result;
    return true;
}

void SChannel::EnterActual()
{
    CChannelDialogs* dialogs = GetChannelDialogs();
    CConfig* config = CConfig::GetInstance();
    ChannelConfig& channel = config->m_channels[m_nIndex];
    double actual = config->m_dActual[m_nIndex];
    if (dialogs == nullptr || !dialogs->EnterActualThickness(this, m_nIndex, actual))
        return;
    double factor = 0.0;
    // GetThickness is called after the dialog has closed, so the entry is compared with the
    // reading of that moment, not the one from when the dialog opened. A rejected result leaves
    // the configuration, the tile and the stored factor untouched.
    if (!CorrectFactor(actual, channel.m_dFactor, GetThickness(), factor))
        return;
    config->m_dActual[m_nIndex] = actual;
    channel.m_dFactor = factor;
    // Until the next refresh shows the corrected thickness.
    ShowTile(TILE_ACTUAL, nullptr, nullptr, Format(L"%.03f", actual));
    // The factor is saved under the channel and its material together, so the material id must
    // still be the one the reading was taken with.
    SaveCalibFactor(m_nIndex, channel.m_nMaterialId, factor);
}

void SChannel::OnWaveClick(UINT, BOOL upperHalf)
{
    ChannelConfig& channel = CConfig::GetInstance()->m_channels[m_nIndex];
    // Each click moves one step through the ranges: up for the upper half, down for the lower. At
    // either end the index is held, so a lower click at 0 gives -1 and is put back to 0.
    int zoom = channel.m_nZoomIndex + (upperHalf ? 1 : -1);
    if (zoom < 0)
        zoom = 0;
    if (zoom > SWave::kRangeCount - 1)
        zoom = SWave::kRangeCount - 1;
    channel.m_nZoomIndex = zoom;
    if (!m_pWave)
        return;
    {
        // Samples and drawing come from different threads, so both limits are changed under the
        // chart's lock as one pair.
        std::lock_guard<std::recursive_mutex> hold(m_pWave->m_mutex);
        SWave::GetRange(zoom, m_pWave->m_dMin, m_pWave->m_dMax);
    }
    RedrawChart();
}

// Runs on the link's thread. The engine pointer stays valid for it because the destructor closes
// and deletes the links before it resets the engine.
void SChannel::OnProbeData(const char* bytes, int length)
{
    if (m_pEngine)
        m_pEngine->OnProbeData(bytes, length);
}

void SChannel::OnProbeIdle()
{
    if (m_pEngine)
        m_pEngine->OnProbeIdle();
}

void SChannel::OnSimValue(double voltage)
{
    if (m_pEngine)
        m_pEngine->OnSimValue(voltage);
}

void SChannel::ShowXRay(UINT tile, LPCTSTR format, double value)
{
    // The on/off tile follows the generator's status replies only: a value reply
    // between a click and the next status must not turn it back (the next click
    // would then repeat the command instead of reversing it).
    CString text;
    // The formats passed in use %d, so the value has to become an int first; 59.9 is shown as 59.
    text.Format(format, static_cast<int>(value));
    ShowTile(tile, nullptr, nullptr, text);
}

void SChannel::OnVoltage(double kV)
{
    ShowXRay(TILE_XRAY_VOLTAGE, L"%dkV", kV);
}

void SChannel::OnCurrent(double microAmps)
{
    ShowXRay(TILE_XRAY_CURRENT, L"%duA", microAmps);
}

void SChannel::OnTemperature(double degrees)
{
    ShowXRay(TILE_XRAY_TEMPERATURE, L"%d℃", degrees);
}

// ToggleXRay compares the tile with this exact text to learn the state, so the wording must stay
// the same in both places.
void SChannel::OnXRayStatus(bool on)
{
    ShowTile(TILE_XRAY_ON, nullptr, nullptr, on ? L"开" : L"关");
}

// Showing off when the generator stops answering means that the next click asks for on. The loop
// blanks the values so that old ones do not pass for current, and it needs the ids from voltage to
// temperature to be consecutive.
void SChannel::OnXRayIdle()
{
    ShowTile(TILE_XRAY_ON, nullptr, nullptr, L"关");
    for (UINT tile = TILE_XRAY_VOLTAGE; tile <= TILE_XRAY_TEMPERATURE; ++tile)
        ShowTile(tile, nullptr, nullptr, L"");
}
