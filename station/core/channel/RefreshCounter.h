// The count of valid probe frames after which the thickness and the tiles are
// renewed. One counter is shared by every channel of the station, so the refreshes
// land on every 21st frame counted over all channels together.
#ifndef VORNA_STATION_CORE_CHANNEL_REFRESHCOUNTER_H
#define VORNA_STATION_CORE_CHANNEL_REFRESHCOUNTER_H

#include <atomic>

class CRefreshCounter
{
public:
    static const int kEvery = 20;

    // Counts one frame; true when this frame refreshes.
    bool Count()
    {
        int seen = m_nCount.load(std::memory_order_relaxed);
        for (;;)
        {
            const bool refresh = seen >= kEvery;
            const int next = refresh ? 1 : seen + 1;
            if (m_nCount.compare_exchange_weak(seen, next, std::memory_order_relaxed))
                return refresh;
        }
    }

    void Reset() { m_nCount.store(0); }
    int Get() const { return m_nCount.load(); }

private:
    std::atomic<int> m_nCount{0};
};

#endif  // VORNA_STATION_CORE_CHANNEL_REFRESHCOUNTER_H
