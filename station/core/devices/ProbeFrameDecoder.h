// Cuts the byte stream of a probe into its 3-byte frames (high, low, high XOR low).
// A frame whose check fails costs one byte, so the decoder resynchronises on the
// next byte. A complete frame is taken only once a fourth byte is buffered.
#ifndef VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H
#define VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H

#include "serial/RingBuffer.h"

class CProbeFrameDecoder
{
public:
    static const int kCapacity = 200;
    static const int kFrameBytes = 3;
    static constexpr double kVoltsPerCount = 0.00030517578125; // 10 V / 32768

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
            unsigned char check = static_cast<unsigned char>(frame[2]);
            if (check != (high ^ low)) {
                m_ring.Read(frame, 1);
                m_bDropped = true;
                continue;
            }
            m_ring.Read(frame, kFrameBytes);
            ++frames;
            m_bInStep = !m_bDropped;
            m_bDropped = false;
            onVoltage(ToVoltage(high, low));
        }
        return frames;
    }

    int Buffered() const { return m_ring.m_nCount; }
    // Whether the frame just delivered followed the one before without a dropped byte.
    // Garbage or wrong check bytes let a frame pass now and then by chance, lined up
    // across two real ones; such a frame always comes after dropped bytes.
    bool LastFrameInStep() const { return m_bInStep; }

private:
    CRingBuffer<char> m_ring;
    bool m_bDropped = false;
    bool m_bInStep = false;
};

#endif  // VORNA_STATION_CORE_DEVICES_PROBEFRAMEDECODER_H
