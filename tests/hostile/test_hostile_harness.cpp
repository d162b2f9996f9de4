// The harness's own checks: faults planted in a campaign's loader come back as findings, and
// a crash or a hang ends the program with the loader's name, the input's number and the input
// kept. The crash and the hang run in a child process (this program, one planted campaign).
#include "hostile_harness.h"
#include "hostile_support.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using hostile::ScopedEnv;

std::wstring TempFolder()
{
    wchar_t sz[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, sz);
    return sz;
}

// Optimizers must not see through the planted faults.
char* volatile g_pBlock;
volatile size_t g_nAt;

const char* kPlantEnv = "VORNA_HOSTILE_PLANT";

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

ULONGLONG ThreadCpuMs()
{
    FILETIME c, e, k, u;
    ::GetThreadTimes(::GetCurrentThread(), &c, &e, &k, &u);
    return ((ULONGLONG)k.dwHighDateTime << 32 | k.dwLowDateTime) / 10000 +
           ((ULONGLONG)u.dwHighDateTime << 32 | u.dwLowDateTime) / 10000;
}

hostile::Bytes BytesOf(const std::string& text) { return hostile::Bytes(text.begin(), text.end()); }
std::string TextOf(const hostile::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        n++;
    return n;
}
} // namespace

// Each planted fault, on the second input of a short campaign, is one finding naming it;
// a campaign of clean inputs has none.
TEST(MutationHarness, PlantedFaultsAreFindings)
{
    ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"3");
    ScopedEnv out(L"VORNA_HOSTILE_OUT", TempFolder().c_str());
    struct Case
    {
        const char* name;
        std::function<void()> plant;
        const char* expected; // in the finding's text; NULL: no finding
    };
    const Case cases[] = {
        {"clean", [] {}, NULL},
        {"double delete",
         [] {
             g_pBlock = new char[24];
             delete[] g_pBlock;
             delete[] g_pBlock;
         },
         "heap: deleted twice"},
        {"write past the end",
         [] {
             g_pBlock = new char[24];
             g_nAt = 24;
             g_pBlock[g_nAt] = 1;
             delete[] g_pBlock;
         },
         "heap: written past its end"},
        {"write after delete",
         [] {
             g_pBlock = new char[24];
             delete[] g_pBlock;
             g_nAt = 3;
             g_pBlock[g_nAt] = 1;
         },
         "heap: written after it was deleted"},
        {"allocation above 16 MB",
         [] {
             try
             {
                 std::vector<char> huge((17u << 20) + g_nAt);
             }
             catch (const std::bad_alloc&)
             {
             }
         },
         "more than 16 MB"},
        {"exception leaving the loader", [] { throw std::runtime_error("planted"); },
         "std::exception left the loader's caller: planted"},
        {"failed consistency check", [] { hostile::Fail("planted"); }, "fails its check: planted"},
        {"range checks that hold",
         [] {
             hostile::CheckInterval("an empty interval", 2.5, 2.5);
             hostile::CheckRange("the last index", 9, 0, 9);
             hostile::CheckRoundTrip("a faithful save", hostile::Bytes{1, 2, 3},
                                     [](const hostile::Bytes& b) { return b; });
         },
         NULL},
        {"interval ending before it starts", [] { hostile::CheckInterval("the appointment", 2.0, 1.5); },
         "fails its check: the appointment ends before it starts"},
        {"index outside its list", [] { hostile::CheckRange("the image index", 10, 0, 9); },
         "fails its check: the image index is 10.000000, outside 0.000000 to 9.000000"},
        {"not-a-number where a time belongs",
         [] { hostile::CheckInterval("the appointment", std::numeric_limits<double>::quiet_NaN(), 1.0); },
         "ends before it starts"},
        {"lossy round trip",
         [] {
             // A save that loses its last byte on the way back.
             hostile::CheckRoundTrip("the block", hostile::Bytes{1, 2, 3, 4}, [](const hostile::Bytes& b) {
                 return hostile::Bytes(b.begin(), b.end() - 1);
             });
         },
         "the block saved, loaded and saved again differs from the first save at byte 3 (4 bytes, then 3): "
         "\"....\", then \"...\""},
        {"slow input",
         [] {
             // Busy for 1.2 s of this thread's processor time, however long that takes.
             const ULONGLONG start = ThreadCpuMs();
             while (ThreadCpuMs() - start < 1200)
                 g_nAt = g_nAt + 1;
         },
         "ms of the loader's processor time (budget 1000 ms)"},
        {"a slow round-trip check",
         [] {
             // The check's second load and save are its own work: only the loader's is charged.
             hostile::CheckRoundTrip("a save", hostile::Bytes{1, 2, 3}, [](const hostile::Bytes& b) {
                 const ULONGLONG start = ThreadCpuMs();
                 while (ThreadCpuMs() - start < 1200)
                     g_nAt = g_nAt + 1;
                 return b;
             });
         },
         NULL},
        {"a slow loader beside a round-trip check",
         [] {
             const ULONGLONG start = ThreadCpuMs();
             while (ThreadCpuMs() - start < 1200)
                 g_nAt = g_nAt + 1;
             hostile::CheckRoundTrip("a save", hostile::Bytes{1, 2, 3}, [](const hostile::Bytes& b) { return b; });
         },
         "ms of the loader's processor time (budget 1000 ms)"},
        {"memory held above the budget",
         [] {
             // Five blocks under the 16 MB cap, 75 MB held at once.
             std::vector<std::unique_ptr<char[]>> blocks;
             for (int i = 0; i < 5; i++)
                 blocks.emplace_back(new char[(15u << 20) + g_nAt % 2]);
         },
         "held 75 MB at once beyond what was held before it (budget 64 MB)"},
        {"memory under the budget, freed as it goes",
         [] {
             for (int i = 0; i < 5; i++)
                 std::unique_ptr<char[]> block(new char[(15u << 20) + g_nAt % 2]);
         },
         NULL},
    };
    const std::vector<hostile::Bytes> seeds{hostile::Bytes{1, 2, 3, 4}};
    for (const Case& c : cases)
    {
        // The fault sits in the second input: fed again (as an input over its time budget is),
        // the same bytes meet it again.
        int nInput = 0;
        hostile::Bytes planted;
        const hostile::Report report = hostile::Run("planted", seeds, [&](const hostile::Bytes& input) {
            if (nInput++ == 1)
                planted = input;
            if (!planted.empty() && input == planted)
                c.plant();
            return hostile::Taken;
        });
        EXPECT_EQ(report.inputs, 4) << c.name;
        if (c.expected == NULL)
        {
            EXPECT_TRUE(report.findings.empty()) << c.name << ": " << (report.findings.empty() ? "" : report.findings[0]);
            continue;
        }
        ASSERT_EQ(report.findings.size(), 1u) << c.name;
        EXPECT_NE(report.findings[0].find(c.expected), std::string::npos) << c.name << ": " << report.findings[0];
    }
    for (int i = 0; i < 4; i++)
        ::DeleteFileW((TempFolder() + L"hostile-planted-" + std::to_wstring(i) + L".bin").c_str());
}

// A run over a later range of the seed's sequence loads the seeds and then exactly the
// inputs that one long run loads there, under the same numbers: a finding in the range names
// the number the long run would have given it.
TEST(MutationHarness, ARangeLoadsWhatTheLongRunLoadsThere)
{
    ScopedEnv seed(L"VORNA_HOSTILE_SEED", L"4711");
    ScopedEnv out(L"VORNA_HOSTILE_OUT", TempFolder().c_str());
    const std::vector<hostile::Bytes> seeds{hostile::Bytes{1, 2, 3, 4, 5, 6, 7, 8}, hostile::Bytes{9, 10, 11}};
    std::vector<hostile::Bytes> whole;
    {
        ScopedEnv first(L"VORNA_HOSTILE_FIRST", NULL);
        ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"6");
        const hostile::Report report = hostile::Run("range", seeds, [&](const hostile::Bytes& input) {
            whole.push_back(input);
            return hostile::Taken;
        });
        EXPECT_EQ(report.inputs, 8);
    }
    ASSERT_EQ(whole.size(), 8u); // the two seeds, then mutations 0 to 5 as inputs 2 to 7

    std::vector<hostile::Bytes> range;
    ScopedEnv first(L"VORNA_HOSTILE_FIRST", L"4");
    ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"2");
    const hostile::Report report = hostile::Run("range", seeds, [&](const hostile::Bytes& input) {
        range.push_back(input);
        if (range.size() == 4)
            hostile::Fail("planted");
        return hostile::Taken;
    });
    ASSERT_EQ(range.size(), 4u);
    EXPECT_EQ(range[0], seeds[0]);
    EXPECT_EQ(range[1], seeds[1]);
    EXPECT_EQ(range[2], whole[6]);
    EXPECT_EQ(range[3], whole[7]);
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_NE(report.findings[0].find("(input 7, kept in"), std::string::npos) << report.findings[0];
    ::DeleteFileW((TempFolder() + L"hostile-range-7.bin").c_str());
}

// The same for a text campaign, whose value mutations before the range draw their choices
// without building their megabyte values: the range still loads what the long run loads there.
TEST(MutationHarness, ATextRangeLoadsWhatTheLongRunLoadsThere)
{
    ScopedEnv seed(L"VORNA_HOSTILE_SEED", L"4711");
    ScopedEnv out(L"VORNA_HOSTILE_OUT", TempFolder().c_str());
    const std::string xml = "<GAUGE><NAME>Strip</NAME><RANGE lo=\"-1.5\" hi=\"12\"><STEP>0.25</STEP></RANGE>"
                            "<FACE><COLOR>255</COLOR><TEXT>mm</TEXT></FACE></GAUGE>";
    const std::vector<hostile::Bytes> seeds{hostile::Bytes(xml.begin(), xml.end())};
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Text;
    const int skipped = 300, loaded = 40;

    std::vector<hostile::Bytes> whole;
    size_t largestSkipped = 0;
    {
        ScopedEnv first(L"VORNA_HOSTILE_FIRST", NULL);
        ScopedEnv count(L"VORNA_HOSTILE_COUNT", std::to_wstring(skipped + loaded).c_str());
        long long n = 0;
        hostile::Run("textrange", seeds, [&](const hostile::Bytes& input) {
            const long long mutation = n++ - (long long)seeds.size();
            if (mutation >= skipped)
                whole.push_back(input);
            else if (mutation >= 0)
                largestSkipped = std::max(largestSkipped, input.size());
            return hostile::Taken;
        }, campaign);
    }
    ASSERT_EQ(whole.size(), (size_t)loaded);
    // The mutations passed over include the large ones (a megabyte text, a repeat, a nest).
    EXPECT_GT(largestSkipped, (size_t)1000000);

    std::vector<hostile::Bytes> range;
    ScopedEnv first(L"VORNA_HOSTILE_FIRST", std::to_wstring(skipped).c_str());
    ScopedEnv count(L"VORNA_HOSTILE_COUNT", std::to_wstring(loaded).c_str());
    hostile::Run("textrange", seeds, [&](const hostile::Bytes& input) {
        range.push_back(input);
        return hostile::Taken;
    }, campaign);
    ASSERT_EQ(range.size(), seeds.size() + loaded);
    for (int i = 0; i < loaded; i++)
        EXPECT_TRUE(range[seeds.size() + i] == whole[i]) << "mutation " << skipped + i;
}

// What an input leaves queued is delivered before the next input: a message a loader posts to
// its window arrives while that input is still the one watched.
TEST(MutationHarness, MessagesAnInputPostsAreDeliveredBeforeTheNext)
{
    ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"5");
    static int s_delivered;
    s_delivered = 0;
    struct Counter
    {
        static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_APP)
                s_delivered++;
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        }
    };
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Counter::Proc;
    wc.hInstance = ::GetModuleHandleW(NULL);
    wc.lpszClassName = L"HostileHarnessPumpProbe";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
    ASSERT_NE(hWnd, (HWND)NULL);
    std::vector<int> seenAtStart;
    const std::vector<hostile::Bytes> seeds{hostile::Bytes{1, 2, 3, 4}};
    const hostile::Report report = hostile::Run("pump", seeds, [&](const hostile::Bytes&) {
        seenAtStart.push_back(s_delivered);
        ::PostMessageW(hWnd, WM_APP, 0, 0);
        return hostile::Taken;
    });
    ::DestroyWindow(hWnd);
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(seenAtStart, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s_delivered, 6);
}

// The campaign the child process runs: a crash or a hang on its third input.
TEST(MutationHarness, PlantedDeath)
{
    const char* plant = getenv(kPlantEnv);
    if (plant == NULL || *plant == 0)
        GTEST_SKIP() << "run by PlantedCrashAndHangEndTheProgram in a child process";
    const std::string what = plant;
    const std::vector<hostile::Bytes> seeds{hostile::Bytes{5, 6, 7}};
    int nInput = 0;
    hostile::Run(what == "crash" ? "planted-crash" : "planted-hang", seeds, [&](const hostile::Bytes&) {
        if (nInput++ == 2)
        {
            if (what == "crash")
                g_pBlock[g_nAt + 0x100] = 1; // through a null pointer
            else
                for (;;)
                    g_nAt = g_nAt + 1; // an endless loop
        }
        return hostile::Taken;
    });
}

// A crash and a hang end the program (exit code 3) within seconds, naming the loader and the
// input, with the input kept and the call stack written.
TEST(MutationHarness, PlantedCrashAndHangEndTheProgram)
{
    const std::wstring folder = TempFolder();
    ScopedEnv out(L"VORNA_HOSTILE_OUT", folder.c_str());
    ScopedEnv count(L"VORNA_HOSTILE_COUNT", L"5");
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(NULL, self, MAX_PATH);
    for (const wchar_t* what : {L"crash", L"hang"})
    {
        ScopedEnv plant(L"VORNA_HOSTILE_PLANT", what);
        const std::wstring logName = folder + L"hostile_planted_" + what + L".txt";
        const std::wstring kept = folder + L"hostile-planted-" + what + L"-2.bin";
        ::DeleteFileW(kept.c_str());
        SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
        HANDLE hLog = ::CreateFileW(logName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, NULL);
        ASSERT_NE(hLog, INVALID_HANDLE_VALUE);
        STARTUPINFOW si = {sizeof(si)};
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = hLog;
        si.hStdError = hLog;
        std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=MutationHarness.PlantedDeath";
        PROCESS_INFORMATION pi = {};
        const BOOL bStarted =
            ::CreateProcessW(self, &command[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
        ::CloseHandle(hLog);
        ASSERT_TRUE(bStarted) << ::GetLastError();
        // The hang is seen after 10 s of the loader's processor time, which a loaded machine
        // stretches over minutes (90 s were not enough): the child is given up only after ten.
        const DWORD wait = ::WaitForSingleObject(pi.hProcess, 600000);
        if (wait != WAIT_OBJECT_0)
            ::TerminateProcess(pi.hProcess, 99);
        DWORD exitCode = 0;
        ::GetExitCodeProcess(pi.hProcess, &exitCode);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        EXPECT_EQ(wait, WAIT_OBJECT_0) << "the program did not end after a planted " << Narrow(what);
        EXPECT_EQ(exitCode, 3u);
        std::string log;
        {
            CFile file(logName.c_str(), CFile::modeRead | CFile::shareDenyNone);
            log.resize((size_t)file.GetLength());
            if (!log.empty())
                file.Read(&log[0], (UINT)log.size());
        }
        const std::string expected =
            "hostile: " + Narrow(what) + " in loader planted-" + Narrow(what) + " at input 2";
        EXPECT_NE(log.find(expected), std::string::npos) << log;
        if (std::wstring(what) == L"hang")
        {
            // An endless loop is caught by the processor time it takes, whatever the load.
            EXPECT_NE(log.find("after 10 s of the loader's processor time"), std::string::npos) << log;
        }
        EXPECT_NE(log.find("hostile: call stack:"), std::string::npos) << log;
        EXPECT_NE(::GetFileAttributesW(kept.c_str()), INVALID_FILE_ATTRIBUTES) << Narrow(kept);
        ::DeleteFileW(kept.c_str());
        ::DeleteFileW(logName.c_str());
    }
}

// The wall clock of the hang watch runs only while the machine has at least half a
// processor idle on average, so that a starved part of a campaign is not taken for a hang.
TEST(MutationHarness, WallTimeCountsOnlyWhileProcessorsAreFree)
{
    const struct
    {
        const char* what;
        ULONGLONG idle, total;
        DWORD processors;
        bool free;
    } cases[] = {
        // 100 ms on eight processors: 8,000,000 units of 100 ns in all.
        {"every processor busy", 0, 8000000, 8, false},
        {"just under half a processor idle", 499999, 8000000, 8, false},
        {"half a processor idle", 500000, 8000000, 8, true},
        {"an idle machine", 8000000, 8000000, 8, true},
        {"one processor, 40 % idle", 400000, 1000000, 1, false},
        {"one processor, half idle", 500000, 1000000, 1, true},
        {"no figures from the system", 0, 0, 8, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostile::HadProcessorsFree(c.idle, c.total, c.processors), c.free) << c.what;
}

// The value mutations of a text: among a few thousand mutations of a small description, each
// listed value stands in for each number, each kind of text for the label, the label element
// is repeated 10,000 times in place, the gauge nested in itself 10,000 deep, and a closing
// tag goes missing.
TEST(MutationHarness, TextValueMutations)
{
    const std::string seed = "<GAUGE><START>-12.5</START><FINISH>90</FINISH><LABEL>Walze</LABEL></GAUGE>";
    std::set<std::string> seen;
    size_t nRepeated = 0, nNested = 0, nLong = 0;
    hostile::Rng rng(99);
    for (int i = 0; i < 800; i++)
    {
        const std::string out = TextOf(hostile::MutateTextValue(rng, BytesOf(seed)));
        if (out.size() < 1000)
        {
            seen.insert(out);
            continue;
        }
        if (Occurrences(out, "<LABEL>Walze</LABEL>") == 10001)
            nRepeated++;
        if (Occurrences(out, "<GAUGE>") == 10001 && Occurrences(out, "</GAUGE>") == 10001)
            nNested++;
        if (out == "<GAUGE><START>-12.5</START><FINISH>90</FINISH><LABEL>" + std::string(1u << 20, 'W') +
                       "</LABEL></GAUGE>")
            nLong++;
    }
    const std::string numbers[] = {"0",      "-1",    "1",      "2147483647", "-2147483648", "4294967297",
                                   "1e308",  "-1e308", "1e-308", "NaN",        "inf",         "-0",
                                   "9" + std::string(399, '0')};
    for (const std::string& n : numbers)
    {
        EXPECT_EQ(seen.count("<GAUGE><START>" + n + "</START><FINISH>90</FINISH><LABEL>Walze</LABEL></GAUGE>"), 1u)
            << "START " << n.substr(0, 20);
        EXPECT_EQ(seen.count("<GAUGE><START>-12.5</START><FINISH>" + std::string(n) + "</FINISH><LABEL>Walze</LABEL></GAUGE>"), 1u)
            << "FINISH " << n.substr(0, 20);
    }
    const char* const texts[] = {"", "%n%n%n%n", "%99999d",
                                 "\x01\x02\x07\x08\x0b\x1b\x7f a\xED\xA0\x80 b\xED\xBF\xBF\xED\xB0\x80\t\r\n"};
    for (const char* t : texts)
        EXPECT_EQ(seen.count("<GAUGE><START>-12.5</START><FINISH>90</FINISH><LABEL>" + std::string(t) + "</LABEL></GAUGE>"), 1u)
            << "text " << t;
    EXPECT_EQ(seen.count("<GAUGE><START>-12.5</START><FINISH>90<LABEL>Walze</LABEL></GAUGE>"), 1u)
        << "the closing tag of FINISH dropped";
    EXPECT_EQ(seen.count("<GAUGE><START>-12.5</START><FINISH>90</FINISH><LABEL>Walze</LABEL>"), 1u)
        << "the closing tag of GAUGE dropped";
    EXPECT_GT(nRepeated, 0u);
    EXPECT_GT(nNested, 0u);
    EXPECT_GT(nLong, 0u);

    // A plain text of formats, such as a page description: its lines are its texts.
    std::set<std::string> plain;
    for (int i = 0; i < 400; i++)
        plain.insert(TextOf(hostile::MutateTextValue(rng, BytesOf("Page %u\nPages %u-%u\n"))));
    EXPECT_EQ(plain.count("%n%n%n%n\nPages %u-%u\n"), 1u);
    EXPECT_EQ(plain.count("Page %u\n%99999d\n"), 1u);
}

// The value mutations of a binary seed land where the saver wrote the values the campaign
// knows: extreme values there, and an interval's ends exchanged.
TEST(MutationHarness, FieldValueMutations)
{
    // As an archive writes them: a 32-bit count, then the start and finish of an interval.
    const double start = 45446.375, finish = 45446.4375;
    hostile::Bytes seed(4 + 8 + 8);
    const int count = 3;
    memcpy(&seed[0], &count, 4);
    memcpy(&seed[4], &start, 8);
    memcpy(&seed[12], &finish, 8);
    const std::vector<hostile::Field> fields = hostile::FindFields(
        seed, {hostile::Known::Int(4, 3), hostile::Known::Real(start), hostile::Known::Real(finish)});
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].offset, 0u);
    EXPECT_EQ(fields[1].offset, 4u);
    EXPECT_EQ(fields[2].offset, 12u);

    auto withCount = [&](int n) {
        hostile::Bytes b(seed);
        memcpy(&b[0], &n, 4);
        return b;
    };
    auto withTimes = [&](double s, double f) {
        hostile::Bytes b(seed);
        memcpy(&b[4], &s, 8);
        memcpy(&b[12], &f, 8);
        return b;
    };
    std::set<hostile::Bytes> seen;
    hostile::Rng rng(5);
    for (int i = 0; i < 3000; i++)
        seen.insert(hostile::MutateFieldValue(rng, seed, fields));
    const struct
    {
        const char* what;
        hostile::Bytes expected;
    } cases[] = {
        {"count 0", withCount(0)},
        {"count -1", withCount(-1)},
        {"count 2^31-1", withCount(0x7FFFFFFF)},
        {"count -2^31", withCount((int)0x80000000)},
        {"count 2^32+1 in 32 bits", withCount(1)},
        {"count 3 to 255", withCount(255)},
        {"start 1e308", withTimes(1e308, finish)},
        {"finish -1e308", withTimes(start, -1e308)},
        {"finish 1e-308", withTimes(start, 1e-308)},
        {"start infinite", withTimes(std::numeric_limits<double>::infinity(), finish)},
        {"finish -0", withTimes(start, -0.0)},
        {"the interval reversed", withTimes(finish, start)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seen.count(c.expected), 1u) << c.what;
}

namespace
{
// An object as the toolkit's archives hold them: a class record, then a long text.
class CHostileProbe : public CObject
{
    DECLARE_SERIAL(CHostileProbe)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << CString(_T('x'), 300);
    }
};
IMPLEMENT_SERIAL(CHostileProbe, CObject, 1)
} // namespace

// A binary campaign learns where an archive keeps its own counts and sizes: a wide text's
// length (one byte, or 0xFF and a word for a long one) and a class record's schema and name
// length. The offsets are counted by hand from the archive's layout.
TEST(MutationHarness, ArchiveFieldsAreFoundWhereTheArchiveWritesThem)
{
    CHostileProbe probe;
    const hostile::Bytes seed = hostile::StoreArchive([&](CArchive& ar) {
        ar << CString(_T("Walze")); // FF FE FF 05, then 10 bytes: offsets 0 to 13
        ar << (DWORD)0xFFFF;        // not a class record: no name follows (14 to 17)
        ar.WriteObject(&probe);     // FF FF, schema, name length 13, name: 18 to 36
    });                             // then FF FE FF FF, 300 as a word, 600 bytes
    ASSERT_EQ(seed.size(), 4u + 10 + 4 + 6 + 13 + 6 + 600);
    const std::vector<hostile::Field> fields = hostile::ArchiveFields(seed);
    const struct
    {
        size_t offset;
        BYTE width;
    } expected[] = {{3, 1}, {20, 2}, {22, 2}, {41, 2}};
    ASSERT_EQ(fields.size(), sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < fields.size(); i++)
    {
        EXPECT_EQ(fields[i].offset, expected[i].offset) << i;
        EXPECT_EQ(fields[i].width, expected[i].width) << i;
        EXPECT_EQ(fields[i].kind, hostile::Field::Integer) << i;
    }
    // A campaign over the seed has them beside the values it names.
    const hostile::Campaign campaign = hostile::ArchiveCampaign({seed}, {hostile::Known::Int(4, 0xFFFF)});
    ASSERT_EQ(campaign.fields.size(), 1u);
    EXPECT_EQ(campaign.fields[0].size(), fields.size() + 1);
    EXPECT_EQ(campaign.fields[0][0].offset, 14u);
}
