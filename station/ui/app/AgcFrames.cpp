#include "app/AgcFrames.h"

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

CAgcFrameParser::CAgcFrameParser() : m_buffer(kBufferBytes) {}

bool CAgcFrameParser::ReadTarget(const char* digits, double& mm)
{
    int micrometres = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (!IsDigit(digits[i]))
            return false;
        micrometres = micrometres * 10 + (digits[i] - '0');
    }
    // Whole micrometres divided once: the same double as reading the text "d.ddd".
    mm = micrometres / 1000.0;
    return true;
}

CAgcFrameParser::EVerdict CAgcFrameParser::Judge(double& target0, double& target1, int& skip) const
{
    char bytes[kBufferBytes];
    const int count = m_buffer.Peek(bytes, kBufferBytes);
    skip = 1;
    if (bytes[0] != kMark || !ReadTarget(bytes + 1, target0) || !ReadTarget(bytes + 5, target1))
        return FRAME_REFUSED;
    // The first mark among the unread bytes, if any, may be the next frame's.
    int mark = kDigitBytes + 1;
    while (mark < kFrameBytes && bytes[mark] != kMark)
        ++mark;
    if (mark == kFrameBytes)
        return FRAME_TAKEN;
    for (int i = mark + 1; i <= mark + kDigitBytes; ++i)
    {
        if (i >= count)
            return FRAME_WAITS;
        if (!IsDigit(bytes[i]))
            return FRAME_TAKEN; // that mark starts no frame: it is one of the unread bytes
    }
    skip = mark;
    return FRAME_REFUSED;
}

void CAgcFrameParser::Feed(const char* data, int length, const std::function<void(double, double)>& apply)
{
    if (data != nullptr && length > 0)
        m_buffer.Write(data, length);
    char frame[kBufferBytes];
    while (m_buffer.GetCount() >= kFrameBytes)
    {
        double target0 = 0.0, target1 = 0.0;
        int skip = 1;
        const EVerdict verdict = Judge(target0, target1, skip);
        if (verdict == FRAME_WAITS)
            return;
        if (verdict == FRAME_REFUSED)
        {
            // Not a frame start, a damaged frame or one cut short: drop up to the next
            // place a frame may start, so a mark inside the refused bytes can still
            // start the next frame.
            m_buffer.Read(frame, skip);
            continue;
        }
        m_buffer.Read(frame, kFrameBytes);
        apply(target0, target1);
    }
}

void CAgcFrameParser::Idle(const std::function<void(double, double)>& apply)
{
    char frame[kBufferBytes];
    if (m_buffer.GetCount() >= kFrameBytes)
    {
        // Feed left it waiting: the digits after the mark in its unread bytes stopped
        // short of a frame, so that mark was one of them.
        double target0 = 0.0, target1 = 0.0;
        int skip = 1;
        if (Judge(target0, target1, skip) == FRAME_WAITS)
        {
            m_buffer.Read(frame, kFrameBytes);
            apply(target0, target1);
        }
    }
    m_buffer.Read(frame, m_buffer.GetCount());
}
