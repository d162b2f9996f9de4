// Target frames of the mill's automatic gauge control: 12 bytes of text, '%', four
// digits d.ddd mm for channel 0, four for channel 1 and three bytes nobody reads.
// The parser gathers the received chunks and hands out each complete frame's targets.
//
// A frame carries no check byte and no terminator, so a frame that lost a byte is
// completed by the bytes that follow it. When these are the next frame, its mark
// lands in the three unread bytes; the parser then looks past that mark: eight
// digits there are the next frame's targets, and the frame before them was cut
// short (a lost digit would shift the next field's digits into its place).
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
    // Bytes 1 to 8 hold the targets; 9 to 11 are not read.
    static const int kDigitBytes = 8;

    CAgcFrameParser();

    // Appends a chunk (a chunk larger than the buffer is refused whole; on overflow
    // the oldest bytes go) and calls apply(target0, target1) for every complete frame
    // in it, in order. Bytes before a mark are skipped one at a time. A frame whose
    // eight digit places are not all digits is refused: only its mark is dropped, and
    // the search for the next mark starts at the byte after it. A frame whose unread
    // bytes hold a mark followed by eight digits was cut short: it is refused and the
    // search goes on at that mark. While the bytes after such a mark are digits but
    // fewer than eight, the frame waits for them.
    void Feed(const char* data, int length, const std::function<void(double, double)>& apply);

    // The line has been quiet for a while: no frame is ever sent in pieces that far
    // apart. A frame still waiting for bytes after a mark in its unread bytes is taken
    // (that mark started no frame); any other unfinished frame is dropped, so the next
    // frame's bytes cannot complete it.
    void Idle(const std::function<void(double, double)>& apply);

    // Bytes kept for the next chunk.
    int Pending() const { return m_buffer.GetCount(); }

    // The target of four digit characters d1 d2 d3 d4 (d1.d2d3d4 mm); false when one
    // of them is not a decimal digit.
    static bool ReadTarget(const char* digits, double& mm);

private:
    enum EVerdict
    {
        FRAME_TAKEN,
        FRAME_REFUSED,
        FRAME_WAITS,
    };
    // Looks at the frame at the start of the buffer (kFrameBytes are there).
    EVerdict Judge(double& target0, double& target1, int& skip) const;

    CRingBuffer<char> m_buffer;
};

#endif  // VORNA_STATION_UI_APP_AGCFRAMES_H
