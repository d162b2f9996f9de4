// A count of what the test program holds on the heap: every block of the program goes
// through the operators below, so a reader's copies show as they are made.
#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global new and delete operators so that each block carries its own size, from which
// two atomic counters follow the bytes held and their peak. Allocation and release must stay a
// pair, as both rely on the same 16-byte prefix. Memory taken directly from malloc is not counted.
std::atomic<long long> g_nHeldBytes{0}, g_nPeakBytes{0};

void* CountedAllocate(size_t n)
{
    // The prefix is 16 bytes, more than the size needs, to keep malloc's alignment for the caller:
    // 100 bytes take a block of 116.
    size_t* p = static_cast<size_t*>(std::malloc(n + 16));
    if (p == NULL)
        return NULL;
    *p = n;
    const long long nHeld = g_nHeldBytes += (long long)n;
    long long nPeak = g_nPeakBytes;
    // A failed exchange reloads nPeak, so the loop ends as soon as another thread has stored a
    // peak at least as high.
    while (nHeld > nPeak && !g_nPeakBytes.compare_exchange_weak(nPeak, nHeld))
    {
    }
    return reinterpret_cast<char*>(p) + 16;
}

void CountedRelease(void* p)
{
    if (p == NULL)
        return;
    size_t* pBlock = reinterpret_cast<size_t*>(static_cast<char*>(p) - 16);
    g_nHeldBytes -= (long long)*pBlock;
    std::free(pBlock);
}
} // namespace

long long PeakHeldDuring(const std::function<void()>& fn)
{
    const long long nBefore = g_nHeldBytes;
    // Forgets earlier peaks. With 1000 bytes held at the start and 1500 at the highest, the result
    // is 500. A nested call would reset the outer one's peak.
    g_nPeakBytes = nBefore;
    fn();
    return g_nPeakBytes - nBefore;
}

long long HeldBytes() { return g_nHeldBytes; }

void* operator new(size_t n)
{
    if (void* p = CountedAllocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n)
{
    if (void* p = CountedAllocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return CountedAllocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return CountedAllocate(n); }
void operator delete(void* p) noexcept { CountedRelease(p); }
void operator delete[](void* p) noexcept { CountedRelease(p); }
void operator delete(void* p, size_t) noexcept { CountedRelease(p); }
void operator delete[](void* p, size_t) noexcept { CountedRelease(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedRelease(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedRelease(p); }
