// Cuts the byte stream of a probe into its 3-byte frames (high, low, high XOR low).
// A frame whose check fails costs one byte, so the decoder resynchronises on the
// next byte. A complete frame is taken only once a fourth byte is buffered.
// Every reading from 0 to 0xFFFF has a valid frame, so after skipped bytes three
// bytes lined up across two real frames pass the check now and then (about 1 in
// 256 on a changing signal). The first frame found after skipped bytes is
// therefore held until the frame after it passes too, at the position it must
// have; if that one fails, the held frame was such a chance match and is dropped.
// A line without faults is never held back.
#ifndef VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H
#define VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H

#include "serial/RingBuffer.h"

class CProbeFrameDecoder
{
public:
    static const int kCapacity = 200;
    static const int kFrameBytes = 3;
    static constexpr double kVoltsPerCount = 0.00030517578125; // 10 V / 32768
    // The largest reading a frame can carry, 0xFFFF counts.
    static constexpr double kFullScaleVolts = 0xFFFF * kVoltsPerCount;

    CProbeFrameDecoder() : m_ring(kCapacity) {}

    static double ToVoltage(unsigned char high, unsigned char low)
    {
        return (high * 256 + low) * kVoltsPerCount;
    }

    // Buffers the chunk (one larger than the ring is refused whole) and calls
    // onVoltage(double volts) for every valid frame, oldest first. Returns the
    // number of frames delivered.
    template <typename F>
    int Feed(const char* bytes, int length, F&& onVoltage)
    {
        if (length > 0)
            m_ring.Write(bytes, length);
        int frames = 0;
        char frame[kFrameBytes];
        while (m_ring.m_nCount > kFrameBytes) {
            m_ring.Peek(frame, kFrameBytes);
            unsigned char high = static_cast<unsigned char>(frame[0]);
            unsigned char low = static_cast<unsigned char>(frame[1]);
            if (!IsFrame(frame)) {
                m_ring.Read(frame, 1);
                m_bDropped = true;
                continue;
            }
            if (m_bDropped) {
                char pair[2 * kFrameBytes];
                if (m_ring.Peek(pair, 2 * kFrameBytes) < 2 * kFrameBytes)
                    break; // the next frame decides
                if (!IsFrame(pair + kFrameBytes)) {
                    m_ring.Read(frame, 1);
                    continue;
                }
            }
            m_ring.Read(frame, kFrameBytes);
            ++frames;
            m_bInStep = !m_bDropped;
            m_bDropped = false;
            onVoltage(ToVoltage(high, low));
        }
        return frames;
    }

    static bool IsFrame(const char* bytes)
    {
        return static_cast<unsigned char>(bytes[2]) ==
               (static_cast<unsigned char>(bytes[0]) ^ static_cast<unsigned char>(bytes[1]));
    }

    int Buffered() const { return m_ring.m_nCount; }
    // Whether the frame just delivered followed the one before without a dropped byte.
    // A frame after dropped bytes is delivered only once the next one confirmed it,
    // but it is still not known to follow the frame before.
    bool LastFrameInStep() const { return m_bInStep; }

private:
    CRingBuffer<char> m_ring;
    bool m_bDropped = false;
    bool m_bInStep = false;
};

#endif  // VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H
