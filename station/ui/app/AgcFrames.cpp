#include "app/AgcFrames.h"

CAgcFrameParser::CAgcFrameParser() : m_buffer(kBufferBytes) {}

bool CAgcFrameParser::ReadTarget(const char* digits, double& mm)
{
    int micrometres = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        micrometres = micrometres * 10 + (digits[i] - '0');
    }
    // Whole micrometres divided once: the same double as reading the text "d.ddd".
    mm = micrometres / 1000.0;
    return true;
}

void CAgcFrameParser::Feed(const char* data, int length, const std::function<void(double, double)>& apply)
{
    if (data != nullptr && length > 0)
        m_buffer.Write(data, length);
    char frame[kFrameBytes];
    while (m_buffer.GetCount() >= kFrameBytes)
    {
        m_buffer.Peek(frame, kFrameBytes);
        double target0 = 0.0, target1 = 0.0;
        if (frame[0] != kMark || !ReadTarget(frame + 1, target0) || !ReadTarget(frame + 5, target1))
        {
            // Not a frame start, or a damaged frame: drop one byte and look again, so a
            // mark inside the refused bytes can still start the next frame.
            m_buffer.Read(frame, 1);
            continue;
        }
        m_buffer.Read(frame, kFrameBytes);
        apply(target0, target1);
    }
}
