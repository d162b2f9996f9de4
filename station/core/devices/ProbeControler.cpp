#include "devices/ProbeControler.h"

#include "devices/ProbeFrameDecoder.h"

#include <cmath>
#include <cstdlib>
#include <share.h>

CProbeControler::CProbeControler(CProbeObserver* observer) : m_pObserver(observer)
{
}

CProbeControler::~CProbeControler()
{
    // Stop the receive thread while this object can still take its calls.
    Close();
}

void CProbeControler::OnReceive(const char* data, int length)
{
    if (m_pObserver)
        m_pObserver->OnProbeData(data, length);
}

void CProbeControler::OnIdle()
{
    if (m_pObserver)
        m_pObserver->OnProbeIdle();
}

CProbeControlerSim::CProbeControlerSim(CProbeObserverSim* observer)
    : CProbeControler(observer), m_pFile(nullptr), m_pSimObserver(observer)
{
}

CProbeControlerSim::~CProbeControlerSim()
{
    Close();
    CloseFile();
}

bool CProbeControlerSim::OpenFile(LPCWSTR path)
{
    if (m_pFile.load() != nullptr || path == nullptr)
        return false;
    // Other programs may go on reading and writing the file while it is replayed.
    FILE* file = _wfsopen(path, L"rt", _SH_DENYNO);
    m_pFile.store(file);
    return file != nullptr;
}

int CProbeControlerSim::Open(LPCWSTR, int, BYTE, BYTE, BYTE)
{
    if (m_bRun)
        return SERIAL_OPEN_OK;
    if (m_pFile.load() == nullptr)
        return SERIAL_OPEN_FAILED;
    return StartThread() ? SERIAL_OPEN_OK : SERIAL_THREAD_FAILED;
}

void CProbeControlerSim::ReadOnce()
{
    if (m_pFile.load() == nullptr) {
        // Replay over: pace like a quiet line until the channel closes the link.
        Sleep(kIoTimeoutMs + kPassSleepMs);
        return;
    }
    if (ReplayLine())
        Sleep(kReplaySleepMs);
}

bool CProbeControlerSim::ReplayLine()
{
    FILE* file = m_pFile.load();
    if (file == nullptr)
        return false;
    char line[kMaxLine];
    if (fgets(line, sizeof(line), file) == nullptr) {
        // End of the recording: stop rather than feed the channel made-up zeros.
        CloseFile();
        return false;
    }
    // A longer line counts by its leading number; skip the rest of it.
    size_t length = strlen(line);
    if (length > 0 && line[length - 1] != '\n' && !feof(file)) {
        int c;
        while ((c = fgetc(file)) != EOF && c != '\n') {
        }
    }
    double voltage = strtod(line, nullptr);
    // "nan", "inf" or a number larger than any reading of a probe is no voltage a probe
    // can give: it counts as a line without a number. Such values would overflow the
    // filters' sums and leave the channel without a reading for hundreds of frames.
    if (!std::isfinite(voltage) || std::fabs(voltage) > CProbeFrameDecoder::kFullScaleVolts)
        voltage = 0.0;
    if (m_pSimObserver)
        m_pSimObserver->OnSimValue(voltage);
    return true;
}

void CProbeControlerSim::CloseFile()
{
    if (FILE* file = m_pFile.exchange(nullptr))
        fclose(file);
}
