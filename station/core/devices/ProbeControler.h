// The probe of a channel: a real probe on a serial line, or a replayed simulation
// file. Both report to the channel through the observer interfaces below.
#ifndef VORNA_STATION_CORE_DEVICES_PROBECONTROLER_H
#define VORNA_STATION_CORE_DEVICES_PROBECONTROLER_H

#include "serial/SerialPort.h"

#include <atomic>
#include <cstdio>

class CProbeObserver
{
public:
    virtual ~CProbeObserver() {}
    virtual void OnProbeData(const char* bytes, int length) {}
    // The probe has been silent for a run of empty receive passes.
    virtual void OnProbeIdle() {}
};

class CProbeObserverSim : public CProbeObserver
{
public:
    virtual void OnSimValue(double voltage) {}
};

// Passes every received chunk to its observer (not owned) and reports silence.
class CProbeControler : public CSerialPort
{
public:
    explicit CProbeControler(CProbeObserver* observer);
    ~CProbeControler() override;

    void OnReceive(const char* data, int length) override;
    void OnIdle() override;

protected:
    CProbeObserver* m_pObserver;
};

// Replays a text file with one voltage per line on the receive thread, one value a
// pass. No port is opened.
class CProbeControlerSim : public CProbeControler
{
public:
    static const DWORD kReplaySleepMs = 1;
    static const int kMaxLine = 512;

    explicit CProbeControlerSim(CProbeObserverSim* observer);
    ~CProbeControlerSim() override;

    // False when a file is open already or the path cannot be opened.
    bool OpenFile(LPCWSTR path);
    // Starts the replay; 0 when it runs (or already ran), SERIAL_OPEN_FAILED when
    // there is no file to replay. The arguments are ignored.
    int Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity) override;
    // One line of the file to the observer, then the replay's pause.
    void ReadOnce() override;
    // One line of the file to the observer, without the pause; false at the end of the
    // file (which closes it) or when no file is open.
    bool ReplayLine();

    bool IsReplaying() const { return m_pFile.load() != nullptr; }

private:
    void CloseFile();

    // Closed by the receive thread at the end of the recording, read elsewhere.
    std::atomic<FILE*> m_pFile;
    CProbeObserverSim* m_pSimObserver;
};

#endif  // VORNA_STATION_CORE_DEVICES_PROBECONTROLER_H
