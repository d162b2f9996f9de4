// CString::Format throughput on short measurement-like records.
#include "afx.h"

#include <chrono>
#include <cstdio>

// Formats a million records into one reused CString and adds up their lengths, from which the
// character rate and the average length are printed.
int main()
{
    const int kRecords = 1000000;
    const CString channel(L"KD2041-A");
    size_t totalChars = 0;

    auto start = std::chrono::steady_clock::now();
    CString record;
    for (int i = 0; i < kRecords; ++i)
    {
        // For i = 42 this gives "KD2041-A;    42;0.042;0000002A", 30 characters; from i = 100000
        // on the third field is two digits longer.
        record.Format(L"%s;%6d;%.3f;%08X", channel, i, i * 0.001, static_cast<unsigned>(i));
        totalChars += static_cast<size_t>(record.GetLength());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("bench_afx_string: CString::Format of %d short records\n", kRecords);
    std::printf("  time          %.3f s\n", seconds);
    std::printf("  records/s     %.0f\n", kRecords / seconds);
    std::printf("  characters/s  %.0f (avg %.1f per record)\n", totalChars / seconds,
                static_cast<double>(totalChars) / kRecords);
    return 0;
}
