/*
 * Polls an X-ray generator over a serial line and reports its readings to an observer. A poll
 * thread sends one query per pass; on the receiving side OnReceive cuts the bytes into replies and
 * Dispatch interprets them. Value replies are not matched by a command name, so Send records the
 * latest command's kind in m_nPending and Dispatch picks the callback from it. m_sendLock guards
 * that kind as well as writing, opening and releasing the port.
 */
#include "devices/XRayControler.h"

#include <cstring>

namespace {

// Four letters without a terminating zero: copy them by length, never as a string.
const char kVMON[4] = {'V', 'M', 'O', 'N'};
const char kIMON[4] = {'I', 'M', 'O', 'N'};
const char kTMON[4] = {'T', 'M', 'O', 'N'};
const char kSTAT[4] = {'S', 'T', 'A', 'T'};
const char kVREF[4] = {'V', 'R', 'E', 'F'};
const char kIREF[4] = {'I', 'R', 'E', 'F'};
const char kENBL[4] = {'E', 'N', 'B', 'L'};

// Reply lengths count from STX through the final '\n'.
const int kStatusReplyLength = 6;
const int kValueReplyLength = 9;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The stop event is manual-reset and nothing here resets it, so a stop request is still seen
// whenever the poll thread next waits. The thread itself starts only in Open.
CXRayControler::CXRayControler(CXRayObserver* observer)
    : m_bPaused(false),
      m_dwPollIntervalMs(kPollIntervalMs),
      m_pObserver(observer),
      m_replies(kReplyCapacity),
      m_nPending(XRAY_NONE),
      m_hPollThread(NULL),
      m_dwPollFlags(0),
      m_bPolling(1),
      m_hStopPoll(CreateEventW(NULL, TRUE, FALSE, NULL))
{
}

CXRayControler::~CXRayControler()
{
    // The poll thread uses this object and its lock, so it must end before the port and the event
    // go.
    StopPolling();
    Close();
    if (m_hStopPoll)
        CloseHandle(m_hStopPoll);
}

int CXRayControler::Open(LPCWSTR port, int baud, BYTE byteSize, BYTE stopBits, BYTE parity)
{
    int result;
    {
        // A poll pass never writes to a handle that is still being configured.
        std::lock_guard<std::mutex> hold(m_sendLock);
        result = CSerialPort::Open(port, baud, byteSize, stopBits, parity);
    }
    // Polling starts even when the port failed to open; a later Open keeps the existing thread.
    if (m_hPollThread == NULL)
        m_hPollThread = CreateThread(NULL, 0, &CXRayControler::PollThread, this, m_dwPollFlags, NULL);
    return result;
}

void CXRayControler::Close()
{
    // The receive thread may be waiting for the send lock in a dispatch: stop it
    // first, then release the handle between two frames.
    StopReceiveThread();
    std::lock_guard<std::mutex> hold(m_sendLock);
    ReleasePort();
}

void CXRayControler::StopPolling()
{
    m_bPolling = 0;
    if (m_hPollThread == NULL)
        return;
    SetEvent(m_hStopPoll);
    // A pass holds the send lock for one write (at most the 200 ms write time-out).
    WaitForSingleObject(m_hPollThread, INFINITE);
    CloseHandle(m_hPollThread);
    m_hPollThread = NULL;
}

DWORD WINAPI CXRayControler::PollThread(LPVOID link)
{
    CXRayControler* self = static_cast<CXRayControler*>(link);
    int next = 0;
    for (;;) {
        try {
            if (self->m_bPolling && !self->m_bPaused) {
                switch (next) {
                case 0: self->QueryVoltage(); break;
                case 1: self->QueryCurrent(); break;
                case 2: self->QueryTemperature(); break;
                default: self->QueryStatus(); break;
                }
                // Moves on only after a query, so a pause resumes at the same place in the cycle.
                next = (next + 1) % 4;
            }
        } catch (...) {
        }
        // Serves as both pause and stop signal: only a time-out leads to another pass.
        if (WaitForSingleObject(self->m_hStopPoll, self->m_dwPollIntervalMs.load()) != WAIT_TIMEOUT)
            break;
    }
    return 0;
}

unsigned char CXRayControler::Checksum(const char* bytes, int length)
{
    unsigned char sum = 0;
    for (int i = 0; i < length; ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(bytes[i]));
    // The result lies in 0x40 to 0x7F, so it cannot be mistaken for '\r' or '\n'. For VMON the sum
    // 0x140 is cut to 0x40; 5 - 0x40 masks to 0x05 and goes out as 0x45.
    return static_cast<unsigned char>(((5 - sum) & 0x3F) | 0x40);
}

int CXRayControler::BuildFrame(const char command[4], const char* argument, int argumentLength,
                               char* out)
{
    if (argument == nullptr || argumentLength < 0)
        argumentLength = 0;
    // Nine bytes are fixed: STX, four letters, ';', the checksum, '\r' and '\n'.
    if (argumentLength > kMaxFrame - 9)
        argumentLength = kMaxFrame - 9;
    int n = 0;
    out[n++] = STX;
    std::memcpy(out + n, command, 4);
    n += 4;
    if (argumentLength > 0) {
        std::memcpy(out + n, argument, static_cast<size_t>(argumentLength));
        n += argumentLength;
    }
    // The checksum covers the command letters and the argument.
    out[n++] = ';';
    out[n++] = static_cast<char>(Checksum(out + 1, 4 + argumentLength));
    out[n++] = '\r';
    out[n++] = '\n';
    return n;
}

void CXRayControler::Send(EXRayCommand kind, const char command[4], const char* argument,
                          int argumentLength)
{
    char frame[kMaxFrame];
    int length = BuildFrame(command, argument, argumentLength, frame);
    std::lock_guard<std::mutex> hold(m_sendLock);
    // Set before the write and under the same lock, so a quick reply is not dispatched with the
    // previous kind.
    m_nPending = kind;
    Write(frame, length);
}

void CXRayControler::SendNumber(EXRayCommand kind, const char command[4], int value)
{
    // A negative set-point would put non-digits on the generator's line.
    if (value < 0)
        value = 0;
    char argument[5] = {' ',
                        static_cast<char>('0' + value / 1000 % 10),
                        static_cast<char>('0' + value / 100 % 10),
                        static_cast<char>('0' + value / 10 % 10),
                        static_cast<char>('0' + value % 10)};
    Send(kind, command, argument, 5);
}

void CXRayControler::QueryVoltage() { Send(XRAY_VMON, kVMON); }
void CXRayControler::QueryCurrent() { Send(XRAY_IMON, kIMON); }
void CXRayControler::QueryTemperature() { Send(XRAY_TMON, kTMON); }
void CXRayControler::QueryStatus() { Send(XRAY_STAT, kSTAT); }
// The voltage goes out in tenths of a kilovolt: 45 becomes 450, sent as a space and 0450.
void CXRayControler::SetVoltage(int kV) { SendNumber(XRAY_VREF, kVREF, kV * 10); }
void CXRayControler::SetCurrent(int microAmps) { SendNumber(XRAY_IREF, kIREF, microAmps); }

void CXRayControler::Enable(bool on)
{
    const char argument[2] = {' ', on ? '1' : '0'};
    Send(XRAY_ENBL, kENBL, argument, 2);
}

void CXRayControler::OnReceive(const char* data, int length)
{
    if (length <= 0)
        return;
    if (length > kReplyCapacity)
        length = kReplyCapacity;
    m_replies.Write(data, length);
    char bytes[kReplyCapacity];
    int n = m_replies.Read(bytes, kReplyCapacity);

    int start = -1;
    bool inFrame = false;
    for (int i = 0; i < n; ++i) {
        // An STX inside an unfinished reply starts over, dropping the truncated one.
        if (bytes[i] == STX) {
            start = i;
            inFrame = true;
        } else if (!inFrame) {
            continue;
        } else if (bytes[i] == '\n') {
            Dispatch(bytes + start, i - start + 1);
            start = i;
            inFrame = false;
        }
    }
    // Keep an unfinished reply (even a lone STX at the very end) for the next chunk;
    // bytes after the last complete reply that start no frame are noise.
    if (inFrame)
        m_replies.Write(bytes + start, n - start);
}

void CXRayControler::Dispatch(const char* frame, int length)
{
    int kind;
    {
        // Taking the kind also clears it, so a second value reply before the next Send is ignored.
        // The lock is released before the callbacks, so they can send commands without blocking on
        // it.
        std::lock_guard<std::mutex> hold(m_sendLock);
        kind = m_nPending;
        m_nPending = XRAY_NONE;
    }
    if (m_pObserver == nullptr)
        return;
    // A status reply is recognised by its length alone, whatever kind was pending.
    if (length == kStatusReplyLength) {
        if (frame[1] == '1')
            m_pObserver->OnXRayStatus(true);
        else if (frame[1] == '0')
            m_pObserver->OnXRayStatus(false);
        return;
    }
    if (length != kValueReplyLength)
        return;
    // A garbled reply must not be reported as a reading.
    for (int i = 1; i <= 4; ++i) {
        if (!IsDigit(frame[i]))
            return;
    }
    int value = (frame[1] - '0') * 1000 + (frame[2] - '0') * 100 + (frame[3] - '0') * 10 +
                (frame[4] - '0');
    switch (kind) {
    case XRAY_VMON:
        // Tenths again: the digits 0450 report 45.0.
        m_pObserver->OnVoltage(value / 10.0);
        break;
    case XRAY_IMON:
        m_pObserver->OnCurrent(value);
        break;
    case XRAY_TMON:
        m_pObserver->OnTemperature(frame[1] == '1' ? -value : value);
        break;
    // A value reply to a set command, or with nothing pending, is dropped.
    default:
        break;
    }
}
