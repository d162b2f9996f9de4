// The harness's own checks: faults planted in a campaign's loader come back as findings, and
// a crash or a hang ends the program with the loader's name, the input's number and the input
// kept. The crash and the hang run in a child process (this program, one planted campaign).
#include "hostile_harness.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// An environment variable set for one test and put back after it.
class ScopedEnv
{
public:
    ScopedEnv(LPCWSTR name, LPCWSTR value) : m_name(name)
    {
        wchar_t old[1024];
        const DWORD n = ::GetEnvironmentVariableW(name, old, 1024);
        m_had = n > 0 && n < 1024;
        if (m_had)
            m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_had ? m_old.c_str() : NULL); }

private:
    void Set(LPCWSTR value)
    {
        ::SetEnvironmentVariableW(m_name.c_str(), value);
        _wputenv_s(m_name.c_str(), value != NULL ? value : L"");
    }
    std::wstring m_name, m_old;
    bool m_had = false;
};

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
    };
    const std::vector<hostile::Bytes> seeds{hostile::Bytes{1, 2, 3, 4}};
    for (const Case& c : cases)
    {
        int nInput = 0;
        const hostile::Report report = hostile::Run("planted", seeds, [&](const hostile::Bytes&) {
            if (nInput++ == 1)
                c.plant();
            return hostile::Taken;
        });
        EXPECT_EQ(report.inputs, 4) << c.name;
        if (c.expected == NULL)
        {
            EXPECT_TRUE(report.findings.empty()) << c.name;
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
        // The hang is seen after 2 s of the loader's processor time; the walk of its call
        // stack gets 5 s more.
        const DWORD wait = ::WaitForSingleObject(pi.hProcess, 90000);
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
            EXPECT_NE(log.find("after 2 s of the loader's processor time"), std::string::npos) << log;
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
