// Fixed-capacity ring of elements: the serial links append every received chunk and
// take complete frames out. When a write overflows, the oldest elements are lost.
#ifndef VORNA_STATION_CORE_SERIAL_RINGBUFFER_H
#define VORNA_STATION_CORE_SERIAL_RINGBUFFER_H

#include <cstring>

template <typename T>
class CRingBuffer
{
public:
    explicit CRingBuffer(int capacity)
        : m_pData(new T[capacity > 0 ? capacity : 1]),
          m_nCapacity(capacity > 0 ? capacity : 1),
          m_nCount(0),
          m_nRead(0),
          m_nWrite(0),
          m_nElemSize(static_cast<unsigned short>(sizeof(T)))
    {
    }
    virtual ~CRingBuffer() { delete[] m_pData; }

    CRingBuffer(const CRingBuffer&) = delete;
    CRingBuffer& operator=(const CRingBuffer&) = delete;

    // Appends n elements; a chunk larger than the whole ring is refused (0).
    int Write(const T* data, int n)
    {
        if (n > m_nCapacity || n < 0)
            return 0;
        CopyIn(m_nWrite, data, n);
        m_nWrite = (m_nWrite + n) % m_nCapacity;
        if (m_nCount + n > m_nCapacity) {
            m_nRead = (m_nRead + m_nCount + n - m_nCapacity) % m_nCapacity;
            m_nCount = m_nCapacity;
        } else {
            m_nCount += n;
        }
        return n;
    }

    // Copies and removes the oldest min(count, n) elements.
    int Read(T* destination, int n)
    {
        int m = Peek(destination, n);
        m_nRead = (m_nRead + m) % m_nCapacity;
        m_nCount -= m;
        return m;
    }

    // As Read, but leaves the elements stored.
    int Peek(T* destination, int n) const
    {
        int m = n < m_nCount ? n : m_nCount;
        if (m <= 0)
            return 0;
        int first = m_nCapacity - m_nRead;
        if (first > m)
            first = m;
        std::memmove(destination, m_pData + m_nRead, static_cast<size_t>(first) * m_nElemSize);
        if (m > first)
            std::memmove(destination + first, m_pData, static_cast<size_t>(m - first) * m_nElemSize);
        return m;
    }

    int GetCapacity() const { return m_nCapacity; }
    int GetCount() const { return m_nCount; }

private:
    void CopyIn(int at, const T* data, int n)
    {
        int first = m_nCapacity - at;
        if (first > n)
            first = n;
        std::memmove(m_pData + at, data, static_cast<size_t>(first) * m_nElemSize);
        if (n > first)
            std::memmove(m_pData, data + first, static_cast<size_t>(n - first) * m_nElemSize);
    }

    T* m_pData;
    int m_nCapacity;

public:
    // The links read the count directly.
    int m_nCount;

private:
    int m_nRead;  // oldest stored element
    int m_nWrite; // where the next element goes
    unsigned short m_nElemSize;
};

#endif  // VORNA_STATION_CORE_SERIAL_RINGBUFFER_H
