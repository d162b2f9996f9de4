// The program folder, folder creation, config.ini reads and the dated append writer.
#include "files/Files.h"
#include "files/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A folder of this run under the temp folder; removed after each test.
const CString& Scratch()
{
    // Worked out once and kept, so all tests use the same path. The process id keeps two runs at
    // the same time out of each other's folder. GetTempPathW returns a path ending in a backslash,
    // so the format adds none.
    static const CString folder = [] {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        CString path;
        path.Format(L"%svorna-files-%lu", temp, GetCurrentProcessId());
        return path;
    }();
    return folder;
}

// The name AppendLog gives a file: year, month and day, then a dash, come before the file name and
// not before the folder. The folder must be passed with its closing backslash.
CString Dated(const CString& folder, const CString& name)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString path;
    path.Format(L"%s%04d-%02d-%02d-%s", folder.GetString(), now.wYear, now.wMonth, now.wDay,
                name.GetString());
    return path;
}

std::string ReadBytes(const CString& path)
{
    std::ifstream file(std::filesystem::path(path.GetString()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file's text after its byte order mark, which must be there exactly once.
std::wstring TextAfterMark(const std::string& bytes)
{
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    EXPECT_EQ(bytes.size() % 2, 0u);
    // The text is UTF-16 with two bytes to a wchar_t on Windows, so the byte count without the
    // mark is halved.
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // Each append opens a file that may already have text; a mark written again in the middle
    // would be found here.
    EXPECT_EQ(text.find(L'\xFEFF'), std::wstring::npos) << "a second byte order mark";
    return text;
}

class FilesTest : public testing::Test
{
protected:
    // Cleared before the test too, so files left by a run that was cut short do not count as this
    // test's output.
    void SetUp() override { RemoveScratch(); }
    void TearDown() override
    {
        RemoveScratch();
        EXPECT_FALSE(std::filesystem::exists(Scratch().GetString())) << "the test folder stays behind";
    }
    // Not virtual on purpose: a derived SetUp that creates the folder must not run here.
    static void RemoveScratch()
    {
        // With an error code remove_all does not throw. A folder that could not be removed is
        // reported by the check in TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(Scratch().GetString(), ignored);
    }
};

TEST(ExeDirTest, CutsThePathBeforeTheLastBackslash)
{
    // Only the last backslash and what follows are cut: a doubled one leaves a single one at the
    // end, and C:\prog.exe gives "C:" without a backslash. A bare name has no folder and gives an
    // empty text.
    const struct
    {
        const wchar_t* path;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\Station\\prog.exe", L"C:\\Station"},
        {L"C:\\prog.exe", L"C:"},
        {L"C:\\Station\\\\prog.exe", L"C:\\Station"},
        {L"prog.exe", L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetFolderOfPath(c.path).GetString(), c.folder) << c.path;

    const CString exeDir = GetExeDir();
    ASSERT_FALSE(exeDir.IsEmpty());
    EXPECT_NE(exeDir[exeDir.GetLength() - 1], L'\\');
    // Finding the test program itself there proves the folder is the program's and not just a
    // plausible path. The check depends on the program keeping this name.
    EXPECT_NE(GetFileAttributesW((exeDir + L"\\test_station_config.exe").GetString()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, EnsureDirectoryCreatesAllParents)
{
    // SetUp has removed the scratch folder, so the call has to create four levels here, not three.
    const CString deep = Scratch() + L"\\a\\b\\c";
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep.GetString()));
    EXPECT_TRUE(EnsureDirectory(deep)) << "an existing folder is fine";

    EXPECT_FALSE(EnsureDirectory(CString()));
    // The last name alone has 260 characters, as many as MAX_PATH allows for a whole path with its
    // closing zero.
    EXPECT_FALSE(EnsureDirectory(Scratch() + L"\\" + CString(L'x', 260)));
}

TEST_F(FilesTest, FirstRecordOfTheDayBringsTheMarkAndTheStamp)
{
    const CString log = Scratch() + L"\\VORNA_LOG.txt";
    ASSERT_TRUE(AppendLog(log, L"Open Disp COM3 failed, error code:2.", TRUE));
    ASSERT_TRUE(AppendLog(log, L"第二条", TRUE));

    const std::wstring text = TextAfterMark(ReadBytes(Dated(Scratch() + L"\\", L"VORNA_LOG.txt")));
    const std::wstring stamp = LR"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\r\n)";
    // regex_match must cover the whole text, so anything before, between or after the two records
    // fails. Each record is a stamp line and a text line, and the mark was already taken off by
    // TextAfterMark.
    EXPECT_TRUE(std::regex_match(
        text, std::wregex(stamp + L"Open Disp COM3 failed, error code:2\\.\r\n" + stamp + L"第二条\r\n")))
        << std::string(text.begin(), text.end());
}

TEST_F(FilesTest, UnstampedTextIsWrittenAsItIsAndFoldersAreCreated)
{
    const CString data = Scratch() + L"\\VORNA_DATA\\ISO_CHANNEL_0_x.txt";
    // Without a stamp no line end is added either: the \r\n in the result is the one passed in.
    // "100%s" would come out changed if the text were used as a format.
    ASSERT_TRUE(AppendLog(data, L"1.25\r\n", FALSE));
    ASSERT_TRUE(AppendLog(data, L"100%s", FALSE));
    EXPECT_EQ(TextAfterMark(ReadBytes(Dated(Scratch() + L"\\VORNA_DATA\\", L"ISO_CHANNEL_0_x.txt"))),
              L"1.25\r\n100%s");
}

TEST_F(FilesTest, PathsThatCannotBeWrittenReportFailure)
{
    EXPECT_FALSE(AppendLog(L"VORNA_LOG.txt", L"x", TRUE)) << "bare file name";
    // A file where the folder should be: the folder cannot be created.
    ASSERT_TRUE(EnsureDirectory(Scratch()));
    // put() creates the file and the unnamed stream closes it at once, so "blocked" exists as a
    // file when AppendLog needs it as a folder.
    std::ofstream(std::filesystem::path(Scratch().GetString()) / L"blocked").put('x');
    EXPECT_FALSE(AppendLog(Scratch() + L"\\blocked\\log.txt", L"x", TRUE));
}

// Eight threads with 300 records each write 2400 records to one file, and they also compete to
// create it.
TEST_F(FilesTest, AppendsFromSeveralThreadsLandWholeAndInOrder)
{
    const CString trace = Scratch() + L"\\disp.txt";
    const int threads = 8;
    const int records = 300;
    std::vector<std::thread> writers;
    // t is captured by value, as the loop changes it while the threads already run.
    for (int t = 0; t < threads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < records; ++i)
            {
                CString line;
                line.Format(L"channel:%d, %d", t, i);
                // The result is not checked in the thread: a lost record shows in the counts at
                // the end.
                AppendLog(trace, line, TRUE);
            }
        });
    for (std::thread& writer : writers)
        writer.join();

    // Read only after all threads have been joined. This also checks that the race for the first
    // write left a single mark.
    const std::wstring text = TextAfterMark(ReadBytes(Dated(Scratch() + L"\\", L"disp.txt")));
    const std::wregex record(LR"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\r\nchannel:(\d+), (\d+)\r\n)");
    // The record number expected next from each thread. Records of different threads may mix
    // freely; within one thread they must run 0, 1, 2 and so on.
    std::vector<int> next(threads, 0);
    size_t consumed = 0;
    for (std::wsregex_iterator it(text.begin(), text.end(), record), end; it != end; ++it)
    {
        // The iterator skips over text that does not match, so each match has to start exactly
        // where the last one ended; a gap means a record was split.
        ASSERT_EQ(static_cast<size_t>(it->position()), consumed) << "torn record";
        consumed += static_cast<size_t>(it->length());
        const int t = std::stoi((*it)[1].str());
        ASSERT_EQ(std::stoi((*it)[2].str()), next[t]++) << "records of one thread out of order";
    }
    // Catches a damaged rest after the last match, which the loop does not see.
    EXPECT_EQ(consumed, text.size());
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(next[t], records);
}

class IniTest : public FilesTest
{
protected:
    CString File() const { return Scratch() + L"\\config.ini"; }
    // Asks the system's reader instead of the code under test, so the checks show what really is
    // in the file.
    CString Raw(LPCWSTR section, LPCWSTR key)
    {
        wchar_t value[64] = {};
        GetPrivateProfileStringW(section, key, L"<missing>", value, 64, File());
        return value;
    }
    void SetUp() override
    {
        // The base version removes the folder and has to run first. The folder is then made here,
        // since the profile functions create a file but not its folder.
        FilesTest::SetUp();
        ASSERT_TRUE(EnsureDirectory(Scratch()));
    }
};

TEST_F(IniTest, MissingKeysAreWrittenBackWithTheirDefault)
{
    wchar_t buffer[260];
    // The first read has no file at all, so the write-back has to create it as well.
    EXPECT_EQ(ReadIniInt(L"SYSTEM", L"Recording", 0, File()), 0);
    EXPECT_STREQ(Raw(L"SYSTEM", L"Recording").GetString(), L"0");

    EXPECT_EQ(ReadIniString(L"SIM", L"CHANNEL0_FILE", L"", buffer, 260, File()), 0u);
    EXPECT_STREQ(buffer, L"");
    EXPECT_STREQ(Raw(L"SIM", L"CHANNEL0_FILE").GetString(), L"");

    // The result is the length without the closing zero: "d:\sim.txt" has 10 characters.
    EXPECT_EQ(ReadIniString(L"SIM", L"CHANNEL1_FILE", L"d:\\sim.txt", buffer, 260, File()), 10u);
    EXPECT_STREQ(buffer, L"d:\\sim.txt");
    EXPECT_STREQ(Raw(L"SIM", L"CHANNEL1_FILE").GetString(), L"d:\\sim.txt");
}

TEST_F(IniTest, PresentValuesAreReadAndKept)
{
    // Leading digits count and the rest is dropped, so "12abc" gives 12. "on" gives 0, the same as
    // the default, so the file is looked at afterwards to see that the key was not taken for
    // missing and overwritten.
    WritePrivateProfileStringW(L"SYSTEM", L"XRayUseFit", L"12abc", File());
    WritePrivateProfileStringW(L"SYSTEM", L"Recording", L"on", File());
    WritePrivateProfileStringW(L"SIM", L"CHANNEL2_FILE", L"UNKNOW", File());
    WritePrivateProfileStringW(L"SIM", L"CHANNEL3_FILE", L"0123456789", File());

    EXPECT_EQ(ReadIniInt(L"SYSTEM", L"XRayUseFit", 0, File()), 12);
    EXPECT_EQ(ReadIniInt(L"SYSTEM", L"Recording", 0, File()), 0);
    EXPECT_STREQ(Raw(L"SYSTEM", L"Recording").GetString(), L"on");

    wchar_t buffer[260];
    ReadIniString(L"SIM", L"CHANNEL2_FILE", L"", buffer, 260, File());
    EXPECT_STREQ(buffer, L"UNKNOW") << "a real value is not taken for a missing key";
    EXPECT_STREQ(Raw(L"SIM", L"CHANNEL2_FILE").GetString(), L"UNKNOW");

    // Room for four characters and the closing zero: the value is cut to "0123" and the length
    // returned is that of the cut text.
    wchar_t small[5];
    EXPECT_EQ(ReadIniString(L"SIM", L"CHANNEL3_FILE", L"", small, 5, File()), 4u);
    EXPECT_STREQ(small, L"0123");
}

// The bytes of a literal, zero characters included.
template <size_t N>
std::string Literal(const char (&text)[N])
{
    // N - 1 leaves out the zero the compiler adds at the end, which would otherwise become an
    // extra byte in the test file.
    return std::string(text, N - 1);
}

// The settings file reader answers what the system's profile reader answers for the same
// bytes: sections, names, blanks, quotes, line ends, encodings, zero characters.
TEST_F(IniTest, ReadsFilesAsTheSystemProfileReaderDoes)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Longer than the 260-character buffers below, so the system's answer is cut to 259
    // characters, and Lookup is held to that same answer.
    const std::string longValue(300, 'L');
    // Some literals are split in two on purpose: in "\x0b" "3" the digit would otherwise become
    // part of the hex escape, and in "\0" "0" part of the octal one.
    const Case cases[] = {
        {"plain", "[SYSTEM]\r\nRecording=1\r\nXRayUseFit = 12 \r\n[SIM]\r\nCHANNEL0_FILE=d:\\sim\\a b.txt\r\n"},
        {"case and blanks", "  [system]\r\n\trecording\t=\t 7\t\r\n [sim] \r\n channel0_file =  x\ty  \r\n"},
        {"quotes", "[SIM]\r\nCHANNEL0_FILE=\"d:\\a b.txt\"\r\nCHANNEL1_FILE='x'\r\nCHANNEL2_FILE=\"\r\n"
                   "CHANNEL3_FILE=\"a'\r\nCHANNEL4_FILE=\"\"\r\n"},
        {"first section and key win", "[SIM]\r\nCHANNEL0_FILE=a\r\nCHANNEL0_FILE=b\r\n[SIM]\r\nCHANNEL0_FILE=c\r\n"
                                      "CHANNEL1_FILE=d\r\n"},
        {"no value", "[SIM]\r\nCHANNEL0_FILE\r\nCHANNEL1_FILE=\r\nCHANNEL2_FILE=   \r\nCHANNEL3_FILE = = x\r\n"},
        {"keys outside a section, broken headers", "Recording=5\r\n[SYSTEM\r\nRecording=6\r\n[SYSTEM]x\r\n"
                                                   "XRayUseFit=2\r\n[SI]M]\r\nCHANNEL0_FILE=3\r\n"},
        {"lines ended by CR only", "[SYSTEM]\rRecording=1\rXRayUseFit=2\r"},
        {"CR inside a line ended by LF", "[SYSTEM]\rRecording=1\nXRayUseFit=2\r3\n"},
        {"more blanks", "[SYSTEM]\r\n\x1aRecording=\x0b" "3\x1a\r\n\fXRayUseFit\v=\v4\r\n"},
        {"UTF-8", "\xEF\xBB\xBF[SIM]\r\nCHANNEL0_FILE=d:\\m\xC4\x93\xC3\x9F.txt\r\nCHANNEL1_FILE=\xFF\xC3\r\n"},
        {"UTF-16LE", Literal("\xFF\xFE[\0S\0I\0M\0]\0\n\0C\0H\0A\0N\0N\0E\0L\0" "0\0_\0F\0I\0L\0E\0=\0\x13\x01x\0")},
        {"UTF-16BE", Literal("\xFE\xFF\0[\0S\0I\0M\0]\0\n\0C\0H\0A\0N\0N\0E\0L\0" "0\0_\0F\0I\0L\0E\0=\x01\x13\0x")},
        {"ANSI", "[SIM]\r\nCHANNEL0_FILE=d:\\caf\xE9.txt\r\n"},
        {"zero characters", Literal("[SIM\0x]\r\nCHANNEL0_FILE=ab\0cd\r\nCHANNEL1_FILE\0x=z\r\n[SYSTEM]\r\n"
                                        "Record\0ing=1\r\n")},
        {"long value", "[SYSTEM]\r\nRecording=" + longValue + "\r\n"},
        {"empty", ""},
    };
    const std::pair<LPCWSTR, LPCWSTR> keys[] = {
        {L"SYSTEM", L"Recording"},     {L"SYSTEM", L"XRayUseFit"},    {L"SIM", L"CHANNEL0_FILE"},
        {L"SIM", L"CHANNEL1_FILE"},    {L"SIM", L"CHANNEL2_FILE"},    {L"SIM", L"CHANNEL3_FILE"},
        {L"SIM", L"CHANNEL4_FILE"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new file. The stream is unnamed and closes at the end of its
        // statement, so the bytes are on hand when CIniFile opens the file.
        DeleteFileW(File());
        std::ofstream(std::filesystem::path(File().GetString()), std::ios::binary) << c.bytes;
        // One object answers for all the keys of a case, so it must be built after the file is
        // written.
        const CIniFile ini(File());
        for (const auto& key : keys)
        {
            // The system's answer: a key is missing when either default comes back.
            wchar_t first[260] = {}, second[260] = {};
            GetPrivateProfileStringW(key.first, key.second, L"<a>", first, 260, File());
            GetPrivateProfileStringW(key.first, key.second, L"<b>", second, 260, File());
            const bool bMissing = wcscmp(first, L"<a>") == 0 || wcscmp(second, L"<b>") == 0;
            CString value;
            // Found or missing is compared first and the text only when both sides found the key;
            // otherwise the system's buffer holds one of the defaults and there is nothing to
            // compare.
            const bool bFound = ini.Lookup(key.first, key.second, value);
            EXPECT_EQ(bFound, !bMissing) << c.name << ": " << CStringA(key.second).GetString();
            if (bFound && !bMissing)
                EXPECT_STREQ(value.GetString(), first) << c.name << ": " << CStringA(key.second).GetString();
        }
    }
}
}
