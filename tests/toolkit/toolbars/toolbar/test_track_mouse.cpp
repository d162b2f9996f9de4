// Mouse-leave requests (the cursor moved by SetCursorPos over a shown window) and the menu
// sound thread (the player replaced).
#include <gtest/gtest.h>

#include <mmsystem.h>

#include <atomic>
#include <string>
#include <vector>

#include "QVTPTrackMouse.h"

namespace
{
// Tests mouse-leave requests with real windows and cursor moves, and menu sounds with a recording
// player in place of PlaySound. The mouse tests pump messages on their own thread, and
// CountingProc counts each WM_MOUSELEAVE in g_leaves. FakePlayer runs on the sound thread and
// appends to g_played under g_cs, while the test polls the count. The lock must therefore exist
// before the player is installed and outlive the sound thread.
int g_leaves = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MOUSELEAVE)
        g_leaves++;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Dispatches messages for about ms milliseconds; a plain Sleep would keep posted messages and
// timers from reaching the window procedures.
void Pump(int ms)
{
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    while (GetTickCount() < end)
    {
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        Sleep(10);
    }
}

TRACKMOUSEEVENT Leave(HWND hwnd)
{
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
    return tme;
}
} // namespace

TEST(TrackMouse, RefusesIncompleteRequests)
{
    HWND hwnd = CreateWindow(_T("STATIC"), _T(""), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    TRACKMOUSEEVENT tme = Leave(hwnd);
    // Each request below breaks one thing only, so tme is rebuilt by Leave() in between.
    tme.cbSize = sizeof(TRACKMOUSEEVENT) - 1;
    EXPECT_FALSE(QVTPTrackMouse(&tme));
    tme = Leave(hwnd);
    tme.dwFlags = TME_HOVER;
    EXPECT_FALSE(QVTPTrackMouse(&tme));
    tme = Leave((HWND)(INT_PTR)0x7654);
    EXPECT_FALSE(QVTPTrackMouse(&tme));
    EXPECT_FALSE(QVTPTrackMouse(NULL));
    DestroyWindow(hwnd);
}

TEST(TrackMouse, OneLeaveForTwoRequestsAndChildrenCountAsOutside)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandle(NULL);
    wc.lpszClassName = _T("QVTPTrackMouseTest");
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(wc.lpszClassName, _T(""), WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, NULL, NULL,
                             wc.hInstance, NULL);
    HWND child = CreateWindow(_T("BUTTON"), _T(""), WS_CHILD | WS_VISIBLE, 150, 0, 50, 100, hwnd, NULL, NULL, NULL);
    ASSERT_TRUE(hwnd && child);
    Pump(100);

    // The window covers x 100 to 300 and y 100 to 200 on the screen, its child x 250 to 300, so
    // this point is in the window but not over the child.
    SetCursorPos(120, 150);
    Pump(100);
    // Cleared only after pumping, so that leaves caused by the setup are not counted.
    g_leaves = 0;
    TRACKMOUSEEVENT tme = Leave(hwnd);
    ASSERT_TRUE(QVTPTrackMouse(&tme));
    ASSERT_TRUE(QVTPTrackMouse(&tme)); // the same request again
    Pump(250);
    EXPECT_EQ(g_leaves, 0); // still inside
    SetCursorPos(20, 20);
    Pump(300);
    EXPECT_EQ(g_leaves, 1);

    // Onto the child: the window itself is left.
    SetCursorPos(120, 150);
    Pump(100);
    g_leaves = 0;
    ASSERT_TRUE(QVTPTrackMouse(&tme));
    // x 270 is over the child yet still inside the parent's rectangle, so a check of the rectangle
    // alone would miss this leave.
    SetCursorPos(270, 150);
    Pump(300);
    EXPECT_EQ(g_leaves, 1);
    DestroyWindow(hwnd);
}

namespace
{
struct Played
{
    std::wstring sound;
    DWORD flags;
    DWORD thread;
};
CRITICAL_SECTION g_cs;
std::vector<Played> g_played;

BOOL WINAPI FakePlayer(LPCTSTR lpszSound, HMODULE, DWORD flags)
{
    EnterCriticalSection(&g_cs);
    // A purge may pass no name, and a std::wstring must not be built from NULL, so it is recorded
    // as an empty string.
    g_played.push_back({lpszSound != NULL ? lpszSound : L"", flags, GetCurrentThreadId()});
    LeaveCriticalSection(&g_cs);
    return FALSE; // as without a sound device
}

size_t PlayedCount()
{
    EnterCriticalSection(&g_cs);
    const size_t n = g_played.size();
    LeaveCriticalSection(&g_cs);
    return n;
}

// Gives up after about 200 x 5 ms = 1 s, so a stuck thread fails the test instead of hanging it.
bool WaitForPlayed(size_t n)
{
    for (int i = 0; i < 200 && PlayedCount() < n; i++)
        Sleep(5);
    return PlayedCount() >= n;
}

struct MenuSounds : testing::Test
{
    void SetUp() override
    {
        InitializeCriticalSection(&g_cs);
        g_played.clear();
        qvtpSoundPlayer = FakePlayer;
    }
    void TearDown() override
    {
        // The stop calls the player once more to purge, so the real player is put back only after
        // it.
        QVTPStopMenuSounds();
        qvtpSoundPlayer = ::PlaySound;
        qvtpMenuSoundsEnabled = TRUE;
        DeleteCriticalSection(&g_cs);
    }
};
} // namespace

TEST_F(MenuSounds, FirstRequestStartsTheThreadAndIsPlayed)
{
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_POPUP), 0); // started the thread
    ASSERT_TRUE(WaitForPlayed(1));
    EXPECT_EQ(g_played[0].sound, L"MenuPopup");
    EXPECT_EQ(g_played[0].flags, (DWORD)(SND_ALIAS | SND_NOWAIT | SND_NODEFAULT));
    EXPECT_NE(g_played[0].thread, GetCurrentThreadId());

    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_COMMAND), QVTP_SOUND_MENU_COMMAND);
    ASSERT_TRUE(WaitForPlayed(2));
    EXPECT_EQ(g_played[1].sound, L"MenuCommand");
    // Idle requests play nothing.
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_IDLE), 0);
    // An absent call cannot be waited for, so the thread gets 50 ms in which a wrong one would
    // show up.
    Sleep(50);
    EXPECT_EQ(PlayedCount(), 2u);

    // Stopping purges and joins; a later request starts a new thread.
    QVTPStopMenuSounds();
    // No wait is needed after the join: two sounds and the purge make 3.
    ASSERT_EQ(PlayedCount(), 3u);
    EXPECT_EQ(g_played[2].flags, (DWORD)SND_PURGE);
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_COMMAND), 0);
    ASSERT_TRUE(WaitForPlayed(4));
    EXPECT_EQ(g_played[3].sound, L"MenuCommand");
}

TEST_F(MenuSounds, OffMeansNothing)
{
    qvtpMenuSoundsEnabled = FALSE;
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_POPUP), 0);
    Sleep(50);
    EXPECT_EQ(PlayedCount(), 0u);
    qvtpMenuSoundsEnabled = TRUE;
    // A stop before any start changes nothing.
    QVTPPlayMenuSound(QVTP_SOUND_STOP);
    EXPECT_EQ(PlayedCount(), 0u);
}

// The real PlaySound (no sound device here) fails: the request returns, and the thread goes
// on serving the next request (played here by the recording player) and stops when told.
TEST_F(MenuSounds, AFailingRealPlayerLeavesTheThreadServing)
{
    qvtpSoundPlayer = ::PlaySound;
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_POPUP), 0); // started the thread
    // Gives the thread time to take the first request to the real player before the pointer is
    // swapped.
    Sleep(50);
    qvtpSoundPlayer = FakePlayer;
    EXPECT_EQ(QVTPPlayMenuSound(QVTP_SOUND_MENU_COMMAND), QVTP_SOUND_MENU_COMMAND) << "the thread is gone";
    // The first sound went to the real player and was not recorded, so a count of 1 means the
    // second request was served.
    ASSERT_TRUE(WaitForPlayed(1)) << "the thread hangs in the failing player";
    EXPECT_EQ(g_played.back().sound, L"MenuCommand");
    const size_t nBeforeStop = PlayedCount();
    QVTPStopMenuSounds();
    ASSERT_EQ(PlayedCount(), nBeforeStop + 1);
    EXPECT_EQ(g_played.back().flags, (DWORD)SND_PURGE);
}
