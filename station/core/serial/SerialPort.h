// One serial line: opens a COM port with fixed time-outs and queue sizes and runs a
// receive thread that hands every received chunk to OnReceive, and OnIdle after a
// run of empty passes. Every device link of the station derives from it. A line set
// to reopen keeps a port that was missing or got lost (a cable, a converter, a
// device restarted) and opens it again every few seconds until it works.
#ifndef VORNA_STATION_CORE_SERIAL_SERIALPORT_H
#define VORNA_STATION_CORE_SERIAL_SERIALPORT_H

#include <windows.h>

#include <atomic>
#include <mutex>

// Result codes of CSerialPort::Open.
enum ESerialOpenResult
{
    SERIAL_OPEN_OK = 0,
    SERIAL_ALREADY_OPEN = 1,
    SERIAL_BAD_NAME = 2,
    SERIAL_OPEN_FAILED = 3,
    SERIAL_QUEUE_FAILED = 4,
    SERIAL_TIMEOUTS_FAILED = 5,
    SERIAL_GET_STATE_FAILED = 6,
    SERIAL_SET_STATE_FAILED = 7,
    SERIAL_THREAD_FAILED = 8,
};

class CSerialPort
{
public:
    static const int kChunkBytes = 127;
    static const int kIdlePasses = 20;
    static const DWORD kPassSleepMs = 8;
    static const DWORD kIoTimeoutMs = 200;
    static const DWORD kReadIntervalMs = 0xFFFF;
    static const DWORD kStopWaitMs = 2000;
    static const int kMaxNameLength = 128;
    // A line whose state cannot be read or which fails to read this many passes in a
    // row is lost: its port is given back and opened again every kReopenMs.
    static const int kLostPasses = 3;
    static const DWORD kReopenMs = 3000;

    CSerialPort();
    virtual ~CSerialPort();

    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Stops the receive thread, then releases the port; harmless when closed.
    virtual void Close();
    // port: bare name such as COM3; parity in the platform's numbering (0 none ..
    // 4 space). The stop-bits argument is kept but the line always runs one stop bit.
    // With reopening on, a port that cannot be opened is still kept: the result says
    // why, and the receive thread tries again every kReopenMs.
    virtual int Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity);
    // Before Open: keep the port and open it again whenever it is missing or lost.
    void SetReopen(bool reopen) { m_bReopen = reopen; }
    // Synchronous; the result is not reported.
    virtual void Write(const void* data, int length);
    // One receive pass; called only by the receive thread.
    virtual void ReadOnce();
    virtual void OnReceive(const char* data, int length);
    virtual void OnIdle();

    BOOL StartThread();
    static DWORD WINAPI ReceiveThread(LPVOID port);

    bool IsOpen() const { return m_hPort != INVALID_HANDLE_VALUE; }
    // Whether the receive thread runs: an open port, or one waiting to be opened again.
    bool IsRunning() const { return m_bRun != 0; }
    int GetBaudRate() const { return m_nBaudRate; }
    BYTE GetByteSize() const { return m_nByteSize; }
    BYTE GetStopBits() const { return m_nStopBits; }
    BYTE GetParity() const { return m_nParity; }

protected:
    // Every change of the line settings passes here, so a line that cannot carry
    // them (a pseudo-terminal) can still be checked.
    virtual BOOL GetLineSettings(DCB& dcb);
    virtual BOOL SetLineSettings(DCB& dcb);

    void StopReceiveThread();
    // Closes the port handle only; the receive thread must be stopped already.
    void ReleasePort();
    // A pass that got nothing: after kIdlePasses of them in a row, OnIdle.
    void CountEmptyPass();
    // The receive thread's passes while the port is lost or missing.
    void WaitForPort();
    void LosePort(DWORD error);

    HANDLE m_hThread;
    DWORD m_dwThreadId;
    HANDLE m_hPort;
    int m_nBaudRate;
    BYTE m_nByteSize;
    BYTE m_nStopBits;
    BYTE m_nParity;
    std::atomic<int> m_bRun;
    int m_nEmptyPasses;
    // Writers and line-setting changes hold it while they use the handle; the receive
    // thread holds it to give a lost port back or put a reopened one in place.
    std::recursive_mutex m_portLock;

private:
    int Configure(int baud, BYTE byteSize, BYTE parity);
    // Opens and configures the named port into m_hPort; a result code.
    int OpenPort();

    bool m_bReopen = false;
    // What Open was asked for, kept for opening the port again.
    wchar_t m_szPort[kMaxNameLength + 1] = {};
    int m_nOpenBaud = 0;
    BYTE m_nOpenByteSize = 0;
    BYTE m_nOpenParity = 0;
    int m_nFailedPasses = 0;
    DWORD m_dwNextReopen = 0;
};

#endif  // VORNA_STATION_CORE_SERIAL_SERIALPORT_H
