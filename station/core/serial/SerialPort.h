// One serial line: opens a COM port with fixed time-outs and queue sizes and runs a
// receive thread that hands every received chunk to OnReceive, and OnIdle after a
// run of empty passes. Every device link of the station derives from it.
#pragma once

#include <windows.h>

#include <atomic>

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

    CSerialPort();
    virtual ~CSerialPort();

    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Stops the receive thread, then releases the port; harmless when closed.
    virtual void Close();
    // port: bare name such as COM3; parity in the platform's numbering (0 none ..
    // 4 space). The stop-bits argument is kept but the line always runs one stop bit.
    virtual int Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity);
    // Synchronous; the result is not reported.
    virtual void Write(const void* data, int length);
    // One receive pass; called only by the receive thread.
    virtual void ReadOnce();
    virtual void OnReceive(const char* data, int length);
    virtual void OnIdle();

    BOOL StartThread();
    static DWORD WINAPI ReceiveThread(LPVOID port);

    bool IsOpen() const { return m_hPort != INVALID_HANDLE_VALUE; }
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

    HANDLE m_hThread;
    DWORD m_dwThreadId;
    HANDLE m_hPort;
    int m_nBaudRate;
    BYTE m_nByteSize;
    BYTE m_nStopBits;
    BYTE m_nParity;
    std::atomic<int> m_bRun;
    int m_nEmptyPasses;

private:
    int Configure(int baud, BYTE byteSize, BYTE parity);
};
