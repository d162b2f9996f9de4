/*
 * Feeds lines to CChannelDataFiles and reads back from disk what it has written, and when. Most
 * tests pass TestLocalTime as its clock, so g_now has to be set before each append; the first test
 * runs on the real clock because AppendLog writes its reference files. File names come from
 * UniqueStart, and the files given to Remember are deleted in TearDown. ReadBytes and ReadText
 * give a marker text for a file that can't be opened, so a test can also expect that nothing was
 * written yet.
 */
#include "channel_fixture.h"

#include "channel/ChannelDataFiles.h"
#include "files/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The clock of the files under test.
SYSTEMTIME g_now;

// Has the signature of GetLocalTime and hands out g_now as it stands, so time in the files under
// test moves only when a test sets g_now.
void WINAPI TestLocalTime(LPSYSTEMTIME out)
{
    *out = g_now;
}

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD ms)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = ms;
    return time;
}

SYSTEMTIME Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// Sharing for writing lets this open a file that a writer still has open. Every failed open gives
// "<missing>", so a file held without sharing reads the same as one that isn't there.
std::string ReadBytes(const CString& path)
{
    HANDLE file = CreateFileW(path.GetString(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(GetFileSize(file, NULL), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, NULL);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// The text of a dated file after its mark.
CString ReadText(const CString& path, const SYSTEMTIME& day)
{
    const std::string bytes = ReadBytes(CChannelDataFiles::DatedPath(path, day));
    if (bytes == "<missing>")
        return L"<missing>";
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return L"<no mark>";
    // Windows wide characters take two bytes: "a\r\n" is 8 bytes on disk, less 2 for the mark,
    // giving 3 characters.
    return CString(reinterpret_cast<const wchar_t*>(bytes.data() + 2), static_cast<int>((bytes.size() - 2) / 2));
}

class DataFiles : public ::testing::Test
{
protected:
    // A start time no earlier run has used.
    CString UniqueStart(LPCTSTR what)
    {
        static int serial = 0;
        CString start;
        start.Format(L"%s %lu-%d", what, GetTickCount(), ++serial);
        return start;
    }

    void Remember(const CString& path, const SYSTEMTIME& day) { m_written.push_back(CChannelDataFiles::DatedPath(path, day)); }

    // Runs after the test body's locals are gone, so a CChannelDataFiles has written its last
    // lines before its files are deleted. Delete results are ignored: a path that was never
    // written is no error.
    void TearDown() override
    {
        for (const CString& path : m_written)
            DeleteFileW(path.GetString());
    }

    std::vector<CString> m_written;
};

TEST_F(DataFiles, GatheredLinesAreTheBytesOfLineByLineAppends)
{
    const CString start = UniqueStart(L"bytes");
    // More text than one gathering holds, so a write falls in the middle.
    std::vector<CString> probeLines, simLines;
    for (int i = 0; i < 6000; ++i)
    {
        // 7919 is odd, so the 6000 readings are all different; i = 9 gives 71271 % 65536 = 5735,
        // or 1.7502 V.
        probeLines.push_back(CChannelDataFiles::ProbeLine((i * 7919 % 65536) * 10.0 / 32768));
        simLines.push_back(CChannelDataFiles::SimLine(i * 0.001 - 1.5));
    }

    const CChannelDataFiles reference(0, L"reference " + start);
    for (size_t i = 0; i < probeLines.size(); ++i)
    {
        AppendLog(reference.RawPath(0), probeLines[i], FALSE);
        AppendLog(reference.FilteredPath(1), simLines[i], FALSE);
    }
    {
        // This object lives in its own block because its destructor writes what is still gathered;
        // read before that, the files would lack their last lines.
        CChannelDataFiles gathered(0, start);
        for (size_t i = 0; i < probeLines.size(); ++i)
        {
            gathered.AppendRaw(0, probeLines[i]);
            gathered.AppendFiltered(1, simLines[i]);
        }
    } // the rest is written when the files go

    const SYSTEMTIME today = Today();
    const CChannelDataFiles names(0, start);
    const struct
    {
        CString gathered, reference;
    } files[] = {
        {names.RawPath(0), reference.RawPath(0)},
        {names.FilteredPath(1), reference.FilteredPath(1)},
    };
    for (const auto& f : files)
    {
        Remember(f.gathered, today);
        Remember(f.reference, today);
        const std::string expected = ReadBytes(CChannelDataFiles::DatedPath(f.reference, today));
        // At two bytes a character this proves that the text reached the size of one gathering. A
        // shorter one could be written whole at the end, and the write in the middle would go
        // untested.
        ASSERT_GT(expected.size(), 2u * CChannelDataFiles::kFlushChars);
        EXPECT_EQ(0, expected.compare(0, 2, "\xFF\xFE"));
        EXPECT_TRUE(expected == ReadBytes(CChannelDataFiles::DatedPath(f.gathered, today)))
            << Narrow(f.gathered);
    }
}

struct ClockStep
{
    SYSTEMTIME at;
    const wchar_t* line;
    const wchar_t* firstDay;  // on disk afterwards
    const wchar_t* secondDay;
};

// The second is counted from the first gathered line and looked at on an append. "a" and "b" wait
// until "c" arrives at 00:00:00.100 with a new date; "c" then starts its own batch, so "d" 800 ms
// later still waits and "e" at exactly 1000 ms writes all three. "f" stays in memory until Flush.
TEST_F(DataFiles, LinesGoToTheFileOfTheDayTheyWereTakenOnAndWaitAtMostASecond)
{
    const SYSTEMTIME first = At(2031, 12, 31, 0, 0, 0, 0), second = At(2032, 1, 1, 0, 0, 0, 0);
    const ClockStep steps[] = {
        {At(2031, 12, 31, 23, 59, 59, 0), L"a\r\n", L"<missing>", L"<missing>"},
        {At(2031, 12, 31, 23, 59, 59, 600), L"b\r\n", L"<missing>", L"<missing>"},
        // Written after midnight, still into the old day's file.
        {At(2032, 1, 1, 0, 0, 0, 100), L"c\r\n", L"a\r\nb\r\n", L"<missing>"},
        {At(2032, 1, 1, 0, 0, 0, 900), L"d\r\n", L"a\r\nb\r\n", L"<missing>"},
        // A second after the first gathered line.
        {At(2032, 1, 1, 0, 0, 1, 100), L"e\r\n", L"a\r\nb\r\n", L"c\r\nd\r\ne\r\n"},
        {At(2032, 1, 1, 0, 0, 1, 200), L"f\r\n", L"a\r\nb\r\n", L"c\r\nd\r\ne\r\n"},
    };
    const CString start = UniqueStart(L"days");
    CChannelDataFiles files(4, start, TestLocalTime);
    const CString path = files.RawPath(1);
    Remember(path, first);
    Remember(path, second);
    for (const ClockStep& step : steps)
    {
        SCOPED_TRACE(Narrow(step.line));
        g_now = step.at;
        files.AppendRaw(1, step.line);
        EXPECT_EQ(step.firstDay, ReadText(path, first));
        EXPECT_EQ(step.secondDay, ReadText(path, second));
    }
    files.Flush();
    EXPECT_EQ(L"c\r\nd\r\ne\r\nf\r\n", ReadText(path, second));
}

// The clock stands still, so neither the second nor a change of day can cause the write; only the
// change from file 0 to file 1 can.
TEST_F(DataFiles, ALineOfAnotherFileWritesTheGatheredOnesFirst)
{
    // The probe kind changed between two readings: each file keeps its own lines.
    const SYSTEMTIME day = At(2031, 6, 1, 12, 0, 0, 0);
    g_now = day;
    const CString start = UniqueStart(L"kinds");
    CChannelDataFiles files(2, start, TestLocalTime);
    Remember(files.RawPath(0), day);
    Remember(files.RawPath(1), day);
    files.AppendRaw(0, L"1\r\n");
    files.AppendRaw(0, L"2\r\n");
    files.AppendRaw(1, L"3\r\n");
    EXPECT_EQ(L"1\r\n2\r\n", ReadText(files.RawPath(0), day));
    EXPECT_EQ(L"<missing>", ReadText(files.RawPath(1), day));
    files.Flush();
    EXPECT_EQ(L"3\r\n", ReadText(files.RawPath(1), day));
}

TEST_F(DataFiles, AFailedWriteKeepsItsLinesForTheNextOne)
{
    const SYSTEMTIME day = At(2031, 6, 2, 8, 0, 0, 0);
    const CString start = UniqueStart(L"locked");
    const CChannelDataFiles reference(5, L"reference " + start);
    CChannelDataFiles files(5, start, TestLocalTime);
    const CString path = files.RawPath(0);
    const CString dated = CChannelDataFiles::DatedPath(path, day);
    Remember(path, day);
    // The holder below is opened before the writer has written anything, and CreateFileW makes no
    // directories. If the directory exists already, the call fails without harm.
    CreateDirectoryW(L"d:\\VORNA_DATA", NULL);
    // Another program holds the file without sharing it: every open fails.
    HANDLE holder = CreateFileW(dated.GetString(), GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    const wchar_t* lines[] = {L"1.0000 \r\n", L"2.0000 \r\n", L"3.0000 \r\n", L"4.0000 \r\n"};
    CString expected;
    for (const wchar_t* line : lines)
        expected += line;
    // Written a second after the first line, and failing.
    g_now = day;
    files.AppendRaw(0, lines[0]);
    g_now.wSecond = 1;
    files.AppendRaw(0, lines[1]);
    g_now.wMilliseconds = 500;
    files.AppendRaw(0, lines[2]);
    // Closed before the check, since ReadBytes can't open a file held without sharing and would
    // give "<missing>".
    CloseHandle(holder);
    EXPECT_EQ("", ReadBytes(dated)) << "nothing got through while the file was held";
    // The next write, a second after the failed one, brings all lines.
    g_now.wSecond = 2;
    g_now.wMilliseconds = 0;
    files.AppendRaw(0, lines[3]);
    EXPECT_EQ(expected, ReadText(path, day));
    EXPECT_GE(ReadDatedFile(L"d:\\VORNA_LOG.txt").Find(L"Channel[5] data file "), 0) << "the failure is logged";

    // The same bytes as line-by-line appends (the held file was made empty, so
    // the writer put the mark at its start).
    const CString referencePath = reference.RawPath(0);
    for (const wchar_t* line : lines)
        AppendLog(referencePath, line, FALSE);
    // AppendLog dates its file by the real day, while the file under test is dated by g_now in
    // 2031.
    Remember(referencePath, Today());
    EXPECT_TRUE(ReadBytes(CChannelDataFiles::DatedPath(referencePath, Today())) == ReadBytes(dated));
}

// Two batches are pending at once here: "a" for 31 July, whose write failed, and "b" for 1 August.
// One Flush has to write both, each to the file of its own day.
TEST_F(DataFiles, ABatchOfAnotherDayWaitsBehindAFailedWrite)
{
    const SYSTEMTIME first = At(2031, 7, 31, 23, 59, 59, 500), second = At(2031, 8, 1, 0, 0, 0, 100);
    const CString start = UniqueStart(L"held day");
    CChannelDataFiles files(3, start, TestLocalTime);
    const CString path = files.RawPath(1);
    Remember(path, first);
    Remember(path, second);
    CreateDirectoryW(L"d:\\VORNA_DATA", NULL);
    HANDLE holder = CreateFileW(CChannelDataFiles::DatedPath(path, first).GetString(), GENERIC_READ | GENERIC_WRITE,
                                0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    g_now = first;
    files.AppendRaw(1, L"a\r\n");
    g_now = second;
    files.AppendRaw(1, L"b\r\n"); // the old day's write fails: "a" is held
    CloseHandle(holder);
    files.Flush();
    EXPECT_EQ(L"a\r\n", ReadText(path, first));
    EXPECT_EQ(L"b\r\n", ReadText(path, second));
}

} // namespace
