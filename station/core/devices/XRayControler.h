// The station's side of an X-ray generator's serial line: polls tube voltage,
// current, temperature and status, parses the replies and reports them; sends the
// set-points and the on/off command. ASCII frames: STX, command, argument, ';',
// checksum, CR LF.
#ifndef VORNA_STATION_CORE_DEVICES_XRAYCONTROLER_H
#define VORNA_STATION_CORE_DEVICES_XRAYCONTROLER_H

#include "serial/RingBuffer.h"
#include "serial/SerialPort.h"

#include <atomic>
#include <mutex>

class CXRayObserver
{
public:
    virtual ~CXRayObserver() {}
    virtual void OnVoltage(double kV) {}
    virtual void OnCurrent(double microAmps) {}
    virtual void OnTemperature(double degrees) {}
    virtual void OnXRayIdle() {}
    virtual void OnXRayStatus(bool on) {}
};

// Kind of the last command sent; a reply is read with it.
enum EXRayCommand
{
    XRAY_NONE = 0,
    XRAY_VMON = 1,
    XRAY_IMON = 2,
    XRAY_TMON = 3,
    XRAY_VREF = 4,
    XRAY_IREF = 5,
    XRAY_STAT = 6,
    XRAY_ENBL = 7,
};

class CXRayControler : public CSerialPort
{
public:
    static const char STX = 0x02;
    static const DWORD kPollIntervalMs = 350;
    static const int kReplyCapacity = 200;
    static const int kMaxFrame = 16;

    explicit CXRayControler(CXRayObserver* observer);
    // Stops the poll thread and the receive thread before the link goes away.
    ~CXRayControler() override;

    // Opens the port and starts polling, also when the port failed to open.
    int Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity) override;
    // Waits for a frame being sent, so no write reaches a released handle.
    void Close() override;

    void QueryVoltage();
    void QueryCurrent();
    void QueryTemperature();
    void SetVoltage(int kV);
    void SetCurrent(int microAmps);
    void QueryStatus();
    void Enable(bool on);

    void OnReceive(const char* data, int length) override;

    // Ends polling for good and waits for the poll thread; the destructor calls it,
    // a subclass that overrides what the thread calls must call it first.
    void StopPolling();

    // Builds one frame into out (at least kMaxFrame bytes); returns its length.
    static int BuildFrame(const char command[4], const char* argument, int argumentLength,
                          char* out);
    static unsigned char Checksum(const char* bytes, int length);

    // Set by the channel around its set-point dialogs.
    std::atomic<bool> m_bPaused;
    // Time between two queries; a reply must reach the link within it to be read
    // as the answer to its own query.
    std::atomic<DWORD> m_dwPollIntervalMs;

private:
    void Send(EXRayCommand kind, const char command[4], const char* argument = nullptr,
              int argumentLength = 0);
    void SendNumber(EXRayCommand kind, const char command[4], int value);
    void Dispatch(const char* frame, int length);
    static DWORD WINAPI PollThread(LPVOID link);

    CXRayObserver* m_pObserver;
    CRingBuffer<char> m_replies;
    int m_nPending;
    HANDLE m_hPollThread;
    DWORD m_dwPollFlags;
    std::atomic<int> m_bPolling;
    std::mutex m_sendLock;
    HANDLE m_hStopPoll;
};

#endif  // VORNA_STATION_CORE_DEVICES_XRAYCONTROLER_H
