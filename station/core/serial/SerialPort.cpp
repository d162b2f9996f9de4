#include "serial/SerialPort.h"

#include "serial/SerialLog.h"

#include <afx.h>

#include <cwchar>

CSerialPort::CSerialPort()
    : m_hThread(NULL),
      m_dwThreadId(0),
      m_hPort(INVALID_HANDLE_VALUE),
      m_nBaudRate(0),
      m_nByteSize(0),
      m_nStopBits(0),
      m_nParity(0),
      m_bRun(0),
      m_nEmptyPasses(0)
{
}

CSerialPort::~CSerialPort()
{
    // Subclasses close in their own destructors, while their part still exists;
    // this catches a plain CSerialPort.
    CSerialPort::Close();
}

int CSerialPort::Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity)
{
    if (m_hPort != INVALID_HANDLE_VALUE || m_bRun)
        return SERIAL_ALREADY_OPEN;
    size_t length = port ? wcsnlen(port, kMaxNameLength + 1) : 0;
    if (length == 0 || length > static_cast<size_t>(kMaxNameLength))
        return SERIAL_BAD_NAME;
    wcsncpy(m_szPort, port, length);
    m_szPort[length] = L'\0';
    m_nOpenBaud = baud;
    m_nOpenByteSize = byteSize;
    m_nOpenParity = parity;

    int result = OpenPort();
    if (result == SERIAL_OPEN_OK || m_bReopen) {
        m_nFailedPasses = 0;
        m_dwNextReopen = GetTickCount() + kReopenMs;
        if (!StartThread()) {
            // A port without its receive thread is of no use to anyone: give it back.
            ReleasePort();
            return SERIAL_THREAD_FAILED;
        }
    }
    if (result != SERIAL_OPEN_OK)
        return result;
    m_nBaudRate = baud;
    m_nByteSize = byteSize;
    m_nStopBits = stopBits;
    m_nParity = parity;
    return SERIAL_OPEN_OK;
}

int CSerialPort::OpenPort()
{
    wchar_t device[kMaxNameLength + 8] = L"\\\\.\\";
    wcsncat(device, m_szPort, kMaxNameLength);
    HANDLE port = CreateFileW(device, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (port == INVALID_HANDLE_VALUE)
        return SERIAL_OPEN_FAILED;
    std::lock_guard<std::recursive_mutex> hold(m_portLock);
    m_hPort = port;
    const int result = Configure(m_nOpenBaud, m_nOpenByteSize, m_nOpenParity);
    if (result != SERIAL_OPEN_OK) {
        // A half-configured port is of no use to anyone: give the device back.
        CloseHandle(m_hPort);
        m_hPort = INVALID_HANDLE_VALUE;
    }
    return result;
}

int CSerialPort::Configure(int baud, BYTE byteSize, BYTE parity)
{
    DWORD queue = static_cast<DWORD>(baud / 8 * 500);
    if (!SetupComm(m_hPort, queue, queue))
        return SERIAL_QUEUE_FAILED;
    PurgeComm(m_hPort, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);

    COMMTIMEOUTS timeouts = {};
    GetCommTimeouts(m_hPort, &timeouts);
    timeouts.ReadIntervalTimeout = kReadIntervalMs;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = kIoTimeoutMs;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = kIoTimeoutMs;
    if (!SetCommTimeouts(m_hPort, &timeouts))
        return SERIAL_TIMEOUTS_FAILED;

    DCB dcb = {};
    dcb.DCBlength = sizeof(dcb);
    if (!GetLineSettings(dcb))
        return SERIAL_GET_STATE_FAILED;
    dcb.BaudRate = static_cast<DWORD>(baud);
    dcb.ByteSize = byteSize;
    dcb.Parity = parity;
    dcb.StopBits = ONESTOPBIT;
    if (!SetLineSettings(dcb))
        return SERIAL_SET_STATE_FAILED;
    return SERIAL_OPEN_OK;
}

void CSerialPort::Close()
{
    // The thread goes first: it must never read from a handle that is being closed
    // (or, worse, one the system has already handed to someone else).
    StopReceiveThread();
    ReleasePort();
}

void CSerialPort::ReleasePort()
{
    std::lock_guard<std::recursive_mutex> hold(m_portLock);
    if (m_hPort != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hPort);
        m_hPort = INVALID_HANDLE_VALUE;
    }
}

void CSerialPort::StopReceiveThread()
{
    m_bRun = 0;
    if (m_hThread == NULL)
        return;
    if (GetCurrentThreadId() != m_dwThreadId) {
        // Wake a read that is waiting for bytes; it would end with its time-out anyway.
        CancelSynchronousIo(m_hThread);
        if (WaitForSingleObject(m_hThread, kStopWaitMs) == WAIT_TIMEOUT) {
            SerialLog(L"Serial receive thread did not stop within 2000 ms; terminated.");
            TerminateThread(m_hThread, m_dwThreadId);
        }
    }
    // Closed from its own receive pass: the thread sees the cleared flag and ends.
    CloseHandle(m_hThread);
    m_hThread = NULL;
    m_dwThreadId = 0;
}

void CSerialPort::Write(const void* data, int length)
{
    std::lock_guard<std::recursive_mutex> hold(m_portLock);
    if (m_hPort == INVALID_HANDLE_VALUE || data == nullptr || length <= 0)
        return;
    DWORD written = 0;
    WriteFile(m_hPort, data, static_cast<DWORD>(length), &written, NULL);
}

void CSerialPort::ReadOnce()
{
    if (m_hPort == INVALID_HANDLE_VALUE) {
        WaitForPort();
        return;
    }
    DWORD errors = 0;
    COMSTAT status = {};
    char buffer[kChunkBytes + 1] = {};
    DWORD received = 0;
    // A line whose state cannot be read is gone (hung up, its converter unplugged):
    // a read would only fail, or under Wine spin until its time-out.
    if (!ClearCommError(m_hPort, &errors, &status) ||
        !ReadFile(m_hPort, buffer, kChunkBytes, &received, NULL)) {
        const DWORD error = GetLastError();
        ClearCommError(m_hPort, &errors, &status);
        // A failed pass counts as an empty one, at the pace of a quiet line.
        CountEmptyPass();
        if (++m_nFailedPasses >= kLostPasses && m_bReopen)
            LosePort(error);
        Sleep(kIoTimeoutMs + kPassSleepMs);
        return;
    }
    m_nFailedPasses = 0;
    if (received > 0) {
        OnReceive(buffer, static_cast<int>(received));
        m_nEmptyPasses = 0;
    } else {
        CountEmptyPass();
    }
    Sleep(kPassSleepMs);
}

void CSerialPort::CountEmptyPass()
{
    if (++m_nEmptyPasses >= kIdlePasses) {
        m_nEmptyPasses = 0;
        OnIdle();
    }
}

void CSerialPort::WaitForPort()
{
    // Nothing to read: wait as long as a read on a quiet line would, rather than
    // burn a core until the thread is stopped; the line stays silent meanwhile.
    Sleep(kIoTimeoutMs + kPassSleepMs);
    if (m_bReopen && m_bRun && static_cast<LONG>(GetTickCount() - m_dwNextReopen) >= 0) {
        m_dwNextReopen = GetTickCount() + kReopenMs;
        if (OpenPort() == SERIAL_OPEN_OK) {
            m_nFailedPasses = 0;
            CString text;
            text.Format(L"Serial port %s is back.", m_szPort);
            SerialLog(text);
            return;
        }
    }
    CountEmptyPass();
}

void CSerialPort::LosePort(DWORD error)
{
    ReleasePort();
    m_nFailedPasses = 0;
    m_dwNextReopen = GetTickCount() + kReopenMs;
    CString text;
    text.Format(L"Serial port %s lost (error %lu); opening it again every %lu s.", m_szPort, error,
                static_cast<unsigned long>(kReopenMs / 1000));
    SerialLog(text);
}

void CSerialPort::OnReceive(const char*, int)
{
}

void CSerialPort::OnIdle()
{
}

BOOL CSerialPort::StartThread()
{
    if (m_bRun)
        return FALSE;
    m_bRun = 1;
    m_nEmptyPasses = 0;
    m_hThread = CreateThread(NULL, 0, &CSerialPort::ReceiveThread, this, 0, &m_dwThreadId);
    if (m_hThread == NULL) {
        m_bRun = 0;
        m_dwThreadId = 0;
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI CSerialPort::ReceiveThread(LPVOID port)
{
    CSerialPort* self = static_cast<CSerialPort*>(port);
    while (self->m_bRun) {
        try {
            self->ReadOnce();
        } catch (...) {
            // A failing observer must not take the thread (or the process) down.
            Sleep(kPassSleepMs);
        }
    }
    return 0xDEAD;
}

BOOL CSerialPort::GetLineSettings(DCB& dcb)
{
    std::lock_guard<std::recursive_mutex> hold(m_portLock);
    dcb.DCBlength = sizeof(dcb);
    return GetCommState(m_hPort, &dcb);
}

BOOL CSerialPort::SetLineSettings(DCB& dcb)
{
    std::lock_guard<std::recursive_mutex> hold(m_portLock);
    return SetCommState(m_hPort, &dcb);
}
