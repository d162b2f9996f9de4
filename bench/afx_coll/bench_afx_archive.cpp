// CArchive throughput: store and load 100,000 mixed records through a memory file.
// A record is an id, a measured value, a label, a flag and an object (a new object of
// one of two classes, or a reference to an earlier one).
#include "afx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// Builds 50,000 objects, writes 100,000 records with them through a storing archive, rewinds the
// file and reads the records back through a loading archive. Both directions go through the same
// Serialize overrides, so each class must read its fields in the order it writes them. While
// storing, the vector owns the objects and the archive only borrows their pointers; after loading,
// the second vector owns the new ones.
class CBenchReading : public CObject
{
    DECLARE_SERIAL(CBenchReading)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nChannel << m_dThickness;
        else
            ar >> m_nChannel >> m_dThickness;
    }
    int m_nChannel = 0;
    double m_dThickness = 0;
};
IMPLEMENT_SERIAL(CBenchReading, CObject, 1)

class CBenchEvent : public CObject
{
    DECLARE_SERIAL(CBenchEvent)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strText;
        else
            ar >> m_strText;
    }
    CString m_strText;
};
IMPLEMENT_SERIAL(CBenchEvent, CObject, 1)

int main()
{
    const int kRecords = 100000;
    std::vector<std::unique_ptr<CObject>> objects;
    for (int i = 0; i < kRecords / 2; ++i)
    {
        // One object in five is an event: 10,000 events and 40,000 readings.
        if (i % 5 == 0)
        {
            auto* pEvent = new CBenchEvent;
            pEvent->m_strText.Format(L"event %d", i);
            objects.emplace_back(pEvent);
        }
        else
        {
            auto* pReading = new CBenchReading;
            pReading->m_nChannel = i % 8;
            pReading->m_dThickness = 2.5 + i * 1e-4;
            objects.emplace_back(pReading);
        }
    }

    CMemFile file(1024);
    CString label;
    auto start = std::chrono::steady_clock::now();
    {
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < kRecords; ++i)
        {
            // The label repeats every 1,000 records and has six characters each time: record 1234
            // gets S00234.
            label.Format(L"S%05d", i % 1000);
            // Even records bring a new object, odd ones refer back to the previous one.
            ar << static_cast<DWORD>(i) << i * 0.001 << label << static_cast<BYTE>(i & 1)
               << objects[static_cast<size_t>(i / 2)].get();
        }
        // Close writes out what the archive still buffers, so the store time and the file length
        // taken below include the last bytes.
        ar.Close();
    }
    double storeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ULONGLONG nBytes = file.GetLength();

    file.SeekToBegin();
    std::vector<std::unique_ptr<CObject>> loaded;
    loaded.reserve(kRecords / 2);
    double checksum = 0;
    start = std::chrono::steady_clock::now();
    {
        CArchive ar(&file, CArchive::load);
        DWORD id;
        double value;
        BYTE flag;
        for (int i = 0; i < kRecords; ++i)
        {
            CObject* pObject = nullptr;
            // The variable types must match the stored ones exactly, since the archive holds the
            // plain values without their types.
            ar >> id >> value >> label >> flag >> pObject;
            // A reference to an earlier object loads as the same pointer. Taking it from the odd
            // records too would give two unique_ptrs one object and delete it twice.
            if ((i & 1) == 0)
                loaded.emplace_back(pObject);
            // Record 3 adds 0.003 + 3 + 1 + 6 = 10.003.
            checksum += value + id + flag + label.GetLength();
        }
    }
    double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("bench_afx_archive: %d mixed records (%llu bytes, %zu objects)\n", kRecords,
                static_cast<unsigned long long>(nBytes), loaded.size());
    std::printf("  store  %.3f s  %.0f records/s  %.1f MB/s\n", storeSeconds, kRecords / storeSeconds,
                nBytes / storeSeconds / 1e6);
    std::printf("  load   %.3f s  %.0f records/s  %.1f MB/s\n", loadSeconds, kRecords / loadSeconds,
                nBytes / loadSeconds / 1e6);
    std::printf("  (checksum %.1f)\n", checksum);
    return 0;
}
