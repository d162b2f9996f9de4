// Target frames of the mill's automatic gauge control: 12 bytes of text, '%', four
// digits d.ddd mm for channel 0, four for channel 1 and three bytes nobody reads.
// The parser gathers the received chunks and hands out each complete frame's targets.
#ifndef VORNA_STATION_UI_APP_AGCFRAMES_H
#define VORNA_STATION_UI_APP_AGCFRAMES_H

#include "serial/RingBuffer.h"

#include <functional>

class CAgcFrameParser
{
public:
    static const int kFrameBytes = 12;
    static const int kBufferBytes = 200;
    static const char kMark = '%';

    CAgcFrameParser();

    // Appends a chunk (a chunk larger than the buffer is refused whole; on overflow
    // the oldest bytes go) and calls apply(target0, target1) for every complete frame
    // in it, in order. Bytes before a mark are skipped one at a time. A frame whose
    // eight digit places are not all digits is refused: only its mark is dropped, and
    // the search for the next mark starts at the byte after it.
    void Feed(const char* data, int length, const std::function<void(double, double)>& apply);

    // Bytes kept for the next chunk.
    int Pending() const { return m_buffer.GetCount(); }

    // The target of four digit characters d1 d2 d3 d4 (d1.d2d3d4 mm); false when one
    // of them is not a decimal digit.
    static bool ReadTarget(const char* digits, double& mm);

private:
    CRingBuffer<char> m_buffer;
};

#endif  // VORNA_STATION_UI_APP_AGCFRAMES_H
