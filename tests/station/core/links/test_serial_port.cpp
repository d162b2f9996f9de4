// The receive thread's life without a line: how Close ends it, and that a thread
// without a port waits between passes instead of spinning.
#include "serial/SerialLog.h"
#include "serial/SerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_logLock;
std::vector<std::wstring> g_log;

void CatchLog(LPCWSTR text)
{
    std::lock_guard<std::mutex> hold(g_logLock);
    g_log.push_back(text);
}

// Counts its passes; a stuck one never comes back from its pass (an observer that
// hangs), so only force can end its thread.
class ThreadProbe : public CSerialPort
{
public:
    explicit ThreadProbe(bool stuck) : m_bStuck(stuck), m_hNever(CreateEventW(NULL, TRUE, FALSE, NULL)) {}
    ~ThreadProbe() override
    {
        Close();
        CloseHandle(m_hNever);
    }
    void ReadOnce() override
    {
        ++passes;
        if (m_bStuck)
            WaitForSingleObject(m_hNever, INFINITE);
        else
            CSerialPort::ReadOnce();
    }
    // A handle of our own, valid after Close has let go of the port's.
    HANDLE DuplicateThread() const
    {
        HANDLE copy = NULL;
        DuplicateHandle(GetCurrentProcess(), m_hThread, GetCurrentProcess(), &copy, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        return copy;
    }
    DWORD ThreadId() const { return m_dwThreadId; }
    std::atomic<int> passes{0};

private:
    bool m_bStuck;
    HANDLE m_hNever;
};

} // namespace

TEST(SerialThread, CloseEndsTheReceiveThreadAndForceIsALoggedLastResort)
{
    struct { const char* name; bool stuck; bool forced; } cases[] = {
        {"thread without a port ends by itself", false, false},
        {"thread stuck in its pass is terminated", true, true},
    };
    SerialLogSink previous = SetSerialLogSink(CatchLog);
    for (auto c : cases) {
        {
            std::lock_guard<std::mutex> hold(g_logLock);
            g_log.clear();
        }
        ThreadProbe port(c.stuck);
        ASSERT_TRUE(port.StartThread()) << c.name;
        EXPECT_FALSE(port.StartThread()) << c.name; // one thread per port
        HANDLE thread = port.DuplicateThread();
        const DWORD id = port.ThreadId();
        Sleep(500);
        if (!c.stuck) { // a closed port waits as a quiet line would: a few passes, no spinning
            EXPECT_LT(port.passes.load(), 20) << c.name;
        }
        port.Close();
        ASSERT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << c.name << ": thread still runs";
        DWORD code = 0;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(code, c.forced ? id : 0xDEADu) << c.name;
        CloseHandle(thread);
        std::lock_guard<std::mutex> hold(g_logLock);
        EXPECT_EQ(g_log.size(), c.forced ? 1u : 0u) << c.name;
        port.Close(); // again: harmless
    }
    SetSerialLogSink(previous);
}
