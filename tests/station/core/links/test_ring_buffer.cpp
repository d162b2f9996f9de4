/*
 * Pins down how the ring treats more data than it has room for: a chunk that cannot fit at all is
 * refused, while one that fits pushes out the oldest elements. Each test fills a ring with
 * counting bytes, then drains it, so a value shows which element survived and where it stood.
 */
#include "serial/RingBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<char> Sequence(int n, int first = 0)
{
    std::vector<char> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = static_cast<char>(first + i);
    return v;
}

// Asks for the whole capacity and cuts the result to the count Read returns, so the ring is empty
// afterwards.
std::vector<char> ReadAll(CRingBuffer<char>& ring)
{
    std::vector<char> out(static_cast<size_t>(ring.GetCapacity()));
    out.resize(static_cast<size_t>(ring.Read(out.data(), ring.GetCapacity())));
    return out;
}

} // namespace

TEST(RingBuffer, FullWriteIsReadBackInOrder)
{
    CRingBuffer<char> ring(200);
    auto data = Sequence(200);
    EXPECT_EQ(ring.Write(data.data(), 200), 200);
    EXPECT_EQ(ring.m_nCount, 200);
    EXPECT_EQ(ReadAll(ring), data);
    EXPECT_EQ(ring.m_nCount, 0);
}

TEST(RingBuffer, ChunkLargerThanCapacityIsRefusedWhole)
{
    CRingBuffer<char> ring(200);
    auto stored = Sequence(10);
    ring.Write(stored.data(), 10);
    auto big = Sequence(201);
    EXPECT_EQ(ring.Write(big.data(), 201), 0);
    EXPECT_EQ(ReadAll(ring), stored);
}

TEST(RingBuffer, OverflowKeepsTheNewestElements)
{
    CRingBuffer<char> ring(200);
    auto first = Sequence(150, 0);
    auto second = Sequence(100, 150);
    // 150 + 100 is 50 more than 200, so the values 0 to 49 make way and 50 becomes the oldest.
    ring.Write(first.data(), 150);
    EXPECT_EQ(ring.Write(second.data(), 100), 100);
    EXPECT_EQ(ring.m_nCount, 200);
    auto out = ReadAll(ring);
    ASSERT_EQ(out.size(), 200u);
    EXPECT_EQ(out.front(), static_cast<char>(50)); // the 51st byte stored
    EXPECT_EQ(out.back(), static_cast<char>(249));
}

TEST(RingBuffer, WritesWrapAroundTheEnd)
{
    CRingBuffer<char> ring(8);
    auto a = Sequence(6, 0);
    char sink[8];
    ring.Write(a.data(), 6);
    // Empties the ring but leaves both positions at slot 6, so the next two bytes fill slots 6 and
    // 7.
    ring.Read(sink, 6);
    auto b = Sequence(2, 10); // ends exactly at the last slot
    ring.Write(b.data(), 2);
    auto c = Sequence(3, 20); // starts again at slot 0
    ring.Write(c.data(), 3);
    EXPECT_EQ(ReadAll(ring), (std::vector<char>{10, 11, 20, 21, 22}));
}

TEST(RingBuffer, PeekAndReadTakeAtMostWhatIsStored)
{
    CRingBuffer<char> ring(200);
    char two[2] = {7, 8};
    ring.Write(two, 2);
    char out[3] = {};
    EXPECT_EQ(ring.Peek(out, 3), 2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 8);
    // Peek must leave the count alone, otherwise the Read below would find nothing.
    EXPECT_EQ(ring.m_nCount, 2);
    EXPECT_EQ(ring.Read(out, 3), 2);
    EXPECT_EQ(ring.Read(out, 3), 0);
    EXPECT_EQ(ring.Peek(out, 3), 0);
}

TEST(RingBuffer, HoldsOtherElementTypes)
{
    CRingBuffer<double> ring(3);
    double v[4] = {1.5, 2.5, 3.5, 4.5};
    ring.Write(v, 2);
    // The fourth element needs a slot in a ring of three, so 1.5 is dropped and 2.5 comes first.
    ring.Write(v + 2, 2);
    double out[3];
    ASSERT_EQ(ring.Read(out, 3), 3);
    EXPECT_EQ(out[0], 2.5);
    EXPECT_EQ(out[2], 4.5);
}
