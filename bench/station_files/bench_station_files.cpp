// Throughput of the dated append writer, which opens, appends and closes the file
// for every record, against the probe data rate it has to carry when recording:
// six channels of up to 3,840 frames/s each (3-byte frames at 115,200 baud),
// one unstamped "%.4f \r\n" line per frame.
#include "files/Files.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

namespace
{
const wchar_t kFolder[] = L"d:\\stationdb_bench";
const int kRecords = 100000;
const int kChannels = 6;
const double kFramesPerChannel = 3840.0;

double RunWriters(int writers, BOOL stamped)
{
    std::error_code ignored;
    std::filesystem::remove_all(kFolder, ignored);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([w, writers, stamped] {
            CString file;
            file.Format(L"%s\\VORNA_DATA\\ISO_CHANNEL_%d_bench.txt", kFolder, w);
            CString line;
            for (int i = w; i < kRecords; i += writers)
            {
                line.Format(L"%.4f \r\n", 1.0 + i * 1e-4);
                AppendLog(file, line, stamped);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(kFolder, ignored);
    return kRecords / seconds;
}

void Report(const char* what, double recordsPerSecond)
{
    const double needed = kChannels * kFramesPerChannel;
    std::printf("%-44s %10.0f records/s  (%.2f x the %0.0f/s of six channels, %.0f us/record)\n",
                what, recordsPerSecond, recordsPerSecond / needed, needed, 1e6 / recordsPerSecond);
}
}

int main()
{
    std::printf("AppendLog, %d records, open-append-close per record\n", kRecords);
    Report("1 thread, data lines", RunWriters(1, FALSE));
    Report("6 threads, one data file each", RunWriters(kChannels, FALSE));
    Report("1 thread, stamped records", RunWriters(1, TRUE));
    return 0;
}
