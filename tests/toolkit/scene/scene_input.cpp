#include "scene_input.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace scene
{
namespace
{
// Pauses between the events of a gesture, so the frame handles each as it comes.
const DWORD kMoveGap = 15;
const DWORD kButtonGap = 60;
const DWORD kKeyGap = 40;

// The last event of every gesture is a release of a key no keyboard has, which no window sees
// (the thread's message hook takes it out of every loop that fetches it: the test's, a menu's,
// a drag's). Once the thread fetched it, it has fetched everything the gesture sent before.
const WORD kSentinelKey = VK_F24;
std::atomic<LONG> g_nSentinelsSent(0);
std::atomic<LONG> g_nSentinelsFetched(0);
DWORD g_dwPumpingThread = 0;

// A point of the screen as one value (x in the high half, y in the low one).
LONGLONG Packed(CPoint pt) { return (static_cast<LONGLONG>(pt.x) << 32) | static_cast<ULONG>(pt.y); }

// Where the last pointer move the pumping thread fetched put the pointer; -1: none yet.
std::atomic<LONGLONG> g_nPointerFetched(-1);

LRESULT CALLBACK SentinelHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE))
        g_nPointerFetched = Packed(pMsg->pt);
    if (nCode == HC_ACTION && (pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP) &&
        pMsg->wParam == kSentinelKey)
    {
        if (wParam == PM_REMOVE)
            g_nSentinelsFetched++;
        pMsg->message = WM_NULL;
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The hook of the thread that pumps (the test's), set once.
void HookSentinels()
{
    if (g_dwPumpingThread == ::GetCurrentThreadId())
        return;
    g_dwPumpingThread = ::GetCurrentThreadId();
    ::SetWindowsHookEx(WH_GETMESSAGE, SentinelHook, NULL, g_dwPumpingThread);
}

// Sent from the player: only while a window of the pumping thread is in front, where the
// keyboard's input goes (FALSE: not sent).
BOOL SendSentinel()
{
    const HWND hFront = ::GetForegroundWindow();
    if (hFront == NULL || ::GetWindowThreadProcessId(hFront, NULL) != g_dwPumpingThread)
        return FALSE;
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = kSentinelKey;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    g_nSentinelsSent++;
    ::SendInput(1, &in, sizeof(INPUT));
    return TRUE;
}

// On the player, while the pumping thread pumps: waits until that thread fetched every event
// sent so far. FALSE when it cannot be told (no window of that thread in front to take the
// sentinel, or the sentinel did not come within a few seconds).
BOOL WaitAllFetched()
{
    if (!SendSentinel())
        return FALSE;
    const LONG nSent = g_nSentinelsSent;
    const DWORD dwStart = ::GetTickCount();
    while (g_nSentinelsFetched < nSent)
    {
        if (::GetTickCount() - dwStart >= 5000)
            return FALSE;
        ::Sleep(5);
    }
    return TRUE;
}

CPoint CursorNow()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

// One absolute coordinate in the 0..65535 range SendInput maps onto the screen.
LONG Normalised(int nPixel, int nExtent)
{
    return static_cast<LONG>((static_cast<LONGLONG>(nPixel) * 65536 + nExtent - 1) / nExtent);
}

BOOL IsExtendedKey(WORD vk)
{
    switch (vk)
    {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END: case VK_PRIOR:
    case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_RMENU: case VK_RCONTROL:
        return TRUE;
    default:
        return FALSE;
    }
}

void RunIdlePass()
{
    CWinThread* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    for (LONG lCount = 0; lCount < 8 && pApp->OnIdle(lCount); lCount++)
    {
    }
}

// Dispatches what is queued; TRUE when there was something.
BOOL PumpQueued()
{
    BOOL bAny = FALSE;
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
    {
        bAny = TRUE;
        if (msg.message == WM_QUIT)
        {
            ::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
            continue;
        }
        AfxPumpMessage();
    }
    return bAny;
}
} // namespace

namespace
{
// Where the last move sent the pointer (x in the high half, y in the low one); -1: none yet.
std::atomic<LONGLONG> g_nPointerSent(-1);

// The pointer at a point of the screen, for SendInput.
void PointTo(INPUT& in, CPoint pt)
{
    in.mi.dx = Normalised(pt.x, ::GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = Normalised(pt.y, ::GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
}
} // namespace

void Input::SendMove(CPoint pt)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    PointTo(in, pt);
    g_nPointerSent = Packed(pt);
    ::SendInput(1, &in, sizeof(INPUT));
}

namespace
{
// dwTime: when the user pressed or let go (0: now, as the event is sent).
INPUT ButtonInput(BOOL bDown, BOOL bRight, DWORD dwTime = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.time = dwTime;
    if (bRight)
        in.mi.dwFlags = bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    else
        in.mi.dwFlags = bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    // The button goes down or up where the last move left the pointer. Under Wine the display
    // may hand the pointer's earlier places back to the interface thread late (its own warps
    // of the pointer, seen from another thread), and a button alone would act there.
    const LONGLONG nSent = g_nPointerSent;
    if (nSent >= 0)
        PointTo(in, CPoint(static_cast<int>(nSent >> 32), static_cast<int>(static_cast<LONG>(nSent & 0xFFFFFFFF))));
    return in;
}

INPUT KeyInput(WORD vk, BOOL bDown)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKey(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (bDown ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

// The held key repeats and the button goes down in one batch: the button's key flags are
// taken from the keyboard state of that moment. Under Wine a key only sent is not known to
// the X server, and a keyboard report from the display (late, after the pointer's moves on
// a busy machine) lets go of it; a Ctrl+click then came as a plain click.
void SendHeldKeyAndButton(WORD vkHeld, BOOL bDown)
{
    INPUT in[2] = {KeyInput(vkHeld, TRUE), ButtonInput(bDown, FALSE)};
    ::SendInput(2, in, sizeof(INPUT));
}
} // namespace

void Input::SendButton(BOOL bDown, BOOL bRight)
{
    INPUT in = ButtonInput(bDown, bRight);
    ::SendInput(1, &in, sizeof(INPUT));
}

void Input::SendKey(WORD vk, BOOL bDown)
{
    INPUT in = KeyInput(vk, bDown);
    ::SendInput(1, &in, sizeof(INPUT));
}

std::vector<Input::Step> Input::MoveSteps(CPoint ptFrom, CPoint ptTo, int nSteps)
{
    std::vector<Step> steps;
    nSteps = std::max(nSteps, 1);
    for (int i = 1; i <= nSteps; i++)
    {
        const CPoint pt(ptFrom.x + (ptTo.x - ptFrom.x) * i / nSteps, ptFrom.y + (ptTo.y - ptFrom.y) * i / nSteps);
        steps.push_back([pt] {
            SendMove(pt);
            ::Sleep(kMoveGap);
        });
    }
    return steps;
}

namespace
{
// On the player, after the last move of a path: the window under the pointer hears that it came.
// Under Wine the display reports each of its own warps of the pointer back to the interface
// thread, which feeds them in as moves again; on a busy machine, with such a report arriving
// together with the move that caused it, the move at the end of a path is now and then never
// fetched (the window under the pointer does not learn that it came: no hover, no tooltip, no
// hot item). The move is sent again until that thread fetched one at the point, as a pointer
// resting there would have been seen.
void SettleAt(CPoint pt)
{
    for (int nTry = 0; nTry < 3; nTry++)
    {
        const HWND hUnder = ::WindowFromPoint(pt);
        if (hUnder == NULL || ::GetWindowThreadProcessId(hUnder, NULL) != g_dwPumpingThread)
            return; // no window of the pumping thread to hear it
        if (!WaitAllFetched() || g_nPointerFetched == Packed(pt))
            return;
        Input::SendMove(pt);
        ::Sleep(kMoveGap);
    }
}

// From where the pointer is to the point, where it rests (before a click, a press, a hover).
std::vector<Input::Step> ApproachSteps(CPoint ptTo, int nSteps)
{
    std::vector<Input::Step> steps = Input::MoveSteps(CursorNow(), ptTo, nSteps);
    steps.push_back([ptTo] { SettleAt(ptTo); });
    return steps;
}
} // namespace

void Input::Park()
{
    if (::GetAsyncKeyState(VK_LBUTTON) < 0)
        Release();
    for (WORD vk : {VK_MENU, VK_CONTROL, VK_SHIFT})
        if (::GetAsyncKeyState(vk) < 0)
            Play({[vk] { SendKey(vk, FALSE); }});
    const CPoint ptCorner(::GetSystemMetrics(SM_CXSCREEN) - 2, ::GetSystemMetrics(SM_CYSCREEN) - 2);
    Play({[ptCorner] { SendMove(ptCorner); }});
    ::SetCursorPos(ptCorner.x, ptCorner.y);
    WaitIdle();
}

void Input::MoveTo(CPoint pt, int nSteps) { Play(ApproachSteps(pt, nSteps)); }

void Input::Click(CPoint pt)
{
    std::vector<Step> steps = ApproachSteps(pt, 6);
    steps.push_back([] {
        ::Sleep(kButtonGap);
        SendButton(TRUE);
        ::Sleep(kButtonGap);
        SendButton(FALSE);
        ::Sleep(kButtonGap);
    });
    Play(steps);
}

void Input::Wheel(int nDelta)
{
    Play({[nDelta] {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = MOUSEEVENTF_WHEEL;
        in.mi.mouseData = static_cast<DWORD>(nDelta);
        ::SendInput(1, &in, sizeof(INPUT));
    }});
}

void Input::DoubleClick(CPoint pt)
{
    std::vector<Step> steps = ApproachSteps(pt, 6);
    steps.push_back([] {
        ::Sleep(kButtonGap);
        // Each event carries the time the user made it, kButtonGap after the one before: on a
        // busy machine this thread may get the processor back late, and a second press stamped
        // when it is sent could come after the double-click time and count as a click of its own.
        const DWORD dwFirst = ::GetTickCount();
        for (int i = 0; i < 2; i++)
        {
            INPUT down = ButtonInput(TRUE, FALSE, dwFirst + (2 * i) * kButtonGap);
            ::SendInput(1, &down, sizeof(INPUT));
            ::Sleep(kButtonGap);
            INPUT up = ButtonInput(FALSE, FALSE, dwFirst + (2 * i + 1) * kButtonGap);
            ::SendInput(1, &up, sizeof(INPUT));
            ::Sleep(kButtonGap);
        }
    });
    Play(steps);
}

namespace
{
// From where the pointer is to the start, the button down there, then through the path in
// steps with the button held. bAhead: played while the pumping thread fetches nothing, so the
// pointer's arrival at the start cannot be waited for.
std::vector<Input::Step> PressSteps(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach, BOOL bAhead)
{
    std::vector<Input::Step> steps = bAhead ? Input::MoveSteps(CursorNow(), ptFrom, 6) : ApproachSteps(ptFrom, 6);
    steps.push_back([] {
        ::Sleep(kButtonGap);
        Input::SendButton(TRUE);
        ::Sleep(kButtonGap);
    });
    CPoint ptLast = ptFrom;
    for (const CPoint& pt : path)
    {
        for (Input::Step& step : Input::MoveSteps(ptLast, pt, nStepsEach))
            steps.push_back(step);
        steps.push_back([] { ::Sleep(kButtonGap); });
        ptLast = pt;
    }
    return steps;
}

// Plays the steps while this thread fetches nothing (busy), then waits until it has them all.
void PlayAhead(const std::vector<Input::Step>& steps)
{
    HookSentinels();
    std::thread player([&steps] {
        for (const Input::Step& step : steps)
            step();
        SendSentinel();
    });
    player.join(); // busy: nothing is fetched meanwhile
    Input::WaitIdle();
}
} // namespace

void Input::Press(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach)
{
    Play(PressSteps(ptFrom, path, nStepsEach, FALSE));
}

void Input::Release()
{
    Play({[] {
        SendButton(FALSE);
        ::Sleep(kButtonGap);
    }});
}

void Input::DragHolding(WORD vkHeld, CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach)
{
    // The pointer reaches the start first and its reports are all in: a late one would come
    // after the press, with the button down, from a place the press never was.
    MoveTo(ptFrom, 6);
    std::vector<Step> steps;
    steps.push_back([vkHeld] {
        if (vkHeld != 0)
        {
            SendKey(vkHeld, TRUE);
            ::Sleep(kKeyGap);
            SendHeldKeyAndButton(vkHeld, TRUE);
        }
        else
            SendButton(TRUE);
        ::Sleep(kButtonGap);
    });
    CPoint ptLast = ptFrom;
    for (const CPoint& pt : path)
    {
        for (Step& step : MoveSteps(ptLast, pt, nStepsEach))
        {
            // A held key repeats, as a keyboard's does. Under Wine this also matters: the X
            // server never saw the key go down, and Wine lets go of it when the drag loop's
            // pointer grab makes it read the X keyboard again.
            if (vkHeld != 0)
                steps.push_back([vkHeld] { SendKey(vkHeld, TRUE); });
            steps.push_back(step);
        }
        steps.push_back([] { ::Sleep(kButtonGap); });
        ptLast = pt;
    }
    steps.push_back([vkHeld] {
        if (vkHeld != 0)
            SendHeldKeyAndButton(vkHeld, FALSE);
        else
            SendButton(FALSE);
        ::Sleep(kButtonGap);
        if (vkHeld != 0)
        {
            SendKey(vkHeld, FALSE);
            ::Sleep(kKeyGap);
        }
    });
    Play(steps);
}

void Input::Drag(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach)
{
    Press(ptFrom, path, nStepsEach);
    Release();
}

void Input::SendChord(const std::vector<WORD>& chord)
{
    for (size_t i = 0; i < chord.size(); i++)
    {
        // The keys held so far repeat before the next goes down, as a keyboard's do: Wine
        // reads the X keyboard again when the focus arrives from the display (late, on a busy
        // machine) and lets go of keys only sent, so Alt+F would come as a plain F.
        for (size_t j = 0; j < i; j++)
            SendKey(chord[j], TRUE);
        SendKey(chord[i], TRUE);
        ::Sleep(kKeyGap);
    }
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
    {
        SendKey(*it, FALSE);
        ::Sleep(kKeyGap);
    }
}

void Input::Chord(std::initializer_list<WORD> keys)
{
    std::vector<WORD> order(keys);
    Play({[order] { SendChord(order); }});
}

void Input::Hold(WORD vk, DWORD nMs)
{
    Play({[vk, nMs] {
        SendKey(vk, TRUE);
        ::Sleep(nMs);
        SendKey(vk, FALSE);
        ::Sleep(kKeyGap);
    }});
}

void Input::TypeAhead(std::initializer_list<WORD> keys)
{
    const std::vector<WORD> order(keys);
    PlayAhead({[order] { SendChord(order); }});
}

void Input::DragAhead(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach)
{
    std::vector<Step> steps = PressSteps(ptFrom, path, nStepsEach, TRUE);
    steps.push_back([] {
        SendButton(FALSE);
        ::Sleep(kButtonGap);
    });
    PlayAhead(steps);
}

void Input::DragAheadThenAway(CPoint ptFrom, std::initializer_list<CPoint> path, CPoint ptAway, int nStepsEach)
{
    std::vector<Step> steps = PressSteps(ptFrom, path, nStepsEach, TRUE);
    steps.push_back([] {
        SendButton(FALSE);
        ::Sleep(kButtonGap);
    });
    const CPoint ptEnd = path.size() != 0 ? *(path.end() - 1) : ptFrom;
    for (Step& step : MoveSteps(ptEnd, ptAway, 6))
        steps.push_back(step);
    PlayAhead(steps);
}

void Input::Sequence(std::initializer_list<std::vector<WORD>> chords)
{
    for (const std::vector<WORD>& chord : chords)
        Play({[chord] { SendChord(chord); }});
}

void Input::RightClickMenu(CPoint pt, std::function<BOOL()> menuShown, std::initializer_list<std::vector<WORD>> chords)
{
    ClickThenKeys(pt, TRUE, menuShown, chords);
}

void Input::ClickMenu(CPoint pt, std::function<BOOL()> menuShown, std::initializer_list<std::vector<WORD>> chords)
{
    ClickThenKeys(pt, FALSE, menuShown, chords);
}

void Input::ClickThenKeys(CPoint pt, BOOL bRight, std::function<BOOL()> menuShown,
                          std::initializer_list<std::vector<WORD>> chords)
{
    std::vector<Step> steps = ApproachSteps(pt, 6);
    const std::vector<std::vector<WORD>> keys(chords);
    steps.push_back([bRight, menuShown, keys] {
        SendButton(TRUE, bRight);
        ::Sleep(kButtonGap);
        SendButton(FALSE, bRight);
        const DWORD dwStart = ::GetTickCount();
        while (!menuShown() && ::GetTickCount() - dwStart < 5000)
            ::Sleep(20);
        ::Sleep(kButtonGap);
        for (const std::vector<WORD>& chord : keys)
            SendChord(chord);
    });
    Play(steps);
}

void Input::Play(const std::vector<Step>& steps)
{
    HookSentinels();
    std::atomic<bool> bDone(false);
    std::thread player([&steps, &bDone] {
        for (const Step& step : steps)
            step();
        SendSentinel();
        bDone = true;
    });
    while (!bDone)
    {
        if (!PumpQueued())
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    }
    player.join();
    WaitIdle();
}

void Input::WaitIdle(DWORD nMaxMs)
{
    // Quiet: this long without a message (input from the display arrives a little later).
    const DWORD kQuiet = 120;
    // First every event sent so far is fetched: on a busy machine it may come long after.
    const DWORD dwSent = ::GetTickCount();
    while (g_nSentinelsFetched < g_nSentinelsSent && ::GetTickCount() - dwSent < std::max<DWORD>(nMaxMs, 5000))
    {
        if (!PumpQueued())
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    g_nSentinelsFetched = g_nSentinelsSent.load(); // a lost one does not hold up the next wait
    const DWORD dwStart = ::GetTickCount();
    DWORD dwLastBusy = dwStart;
    BOOL bIdleRan = FALSE;
    while (::GetTickCount() - dwStart < nMaxMs)
    {
        if (PumpQueued())
        {
            dwLastBusy = ::GetTickCount();
            bIdleRan = FALSE;
            continue;
        }
        if (!bIdleRan)
        {
            RunIdlePass();
            bIdleRan = TRUE;
        }
        if (::GetTickCount() - dwLastBusy >= kQuiet)
            break;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    RunIdlePass();
}

BOOL Input::WaitFor(const std::function<BOOL()>& state, DWORD nMaxMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!state())
    {
        if (::GetTickCount() - dwStart >= nMaxMs)
            return FALSE;
        if (!PumpQueued())
        {
            RunIdlePass();
            if (state())
                break;
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
    }
    WaitIdle();
    return TRUE;
}

void Input::PumpFor(DWORD nMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < nMs)
    {
        if (!PumpQueued())
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    WaitIdle();
}

BOOL Input::PumpUntil(const std::function<BOOL()>& reached, DWORD nMaxMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!reached())
    {
        if (::GetTickCount() - dwStart >= nMaxMs)
            return FALSE;
        if (!PumpQueued())
        {
            RunIdlePass();
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
    }
    return TRUE;
}

// ---- a script beside the application's own loop ------------------------------------------------

namespace
{
const UINT kAskMessage = WM_APP + 0x51;
const TCHAR kAskClass[] = _T("VornaSceneAsk");
} // namespace

LRESULT CALLBACK LoopScript::AskProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAskMessage)
        return (*reinterpret_cast<const std::function<BOOL()>*>(lParam))() ? 1 : 0;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

LoopScript::LoopScript()
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = AskProc;
    wc.hInstance = ::GetModuleHandle(NULL);
    wc.lpszClassName = kAskClass;
    ::RegisterClass(&wc); // a second registration fails harmlessly
    m_hAsk = ::CreateWindow(kAskClass, NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
}

LoopScript::~LoopScript()
{
    Join();
    if (m_hAsk != NULL)
        ::DestroyWindow(m_hAsk);
}

void LoopScript::Start(std::function<void(LoopScript&)> script)
{
    m_script = std::move(script);
    m_thread = std::thread([this] { m_script(*this); });
}

void LoopScript::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

BOOL LoopScript::Ask(const std::function<BOOL()>& question)
{
    DWORD_PTR dwAnswer = 0;
    if (!::SendMessageTimeout(m_hAsk, kAskMessage, 0, reinterpret_cast<LPARAM>(&question), SMTO_NORMAL, 5000,
                              &dwAnswer))
        return FALSE;
    return dwAnswer != 0;
}

BOOL LoopScript::WaitFor(const std::function<BOOL()>& state, DWORD nMaxMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!Ask(state))
    {
        if (::GetTickCount() - dwStart >= nMaxMs)
            return FALSE;
        ::Sleep(20);
    }
    return TRUE;
}

BOOL LoopScript::Check(BOOL bHolds, const std::string& what)
{
    if (!bHolds)
        m_failures.push_back(what);
    return bHolds;
}

void LoopScript::MoveTo(CPoint pt, int nSteps)
{
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    for (const Input::Step& step : Input::MoveSteps(ptNow, pt, nSteps))
        step();
}

void LoopScript::Press(CPoint pt)
{
    MoveTo(pt, 6);
    ::Sleep(kButtonGap);
    Input::SendButton(TRUE);
    ::Sleep(kButtonGap);
}

void LoopScript::Release()
{
    Input::SendButton(FALSE);
    ::Sleep(kButtonGap);
}

void LoopScript::Click(CPoint pt)
{
    Press(pt);
    Release();
}

void LoopScript::Chord(std::initializer_list<WORD> keys) { Input::SendChord(std::vector<WORD>(keys)); }

void Activate(CWnd* pWnd, CWnd* pFocus)
{
    const HWND hWnd = pWnd->GetSafeHwnd();
    const HWND hFocus = pFocus != NULL ? pFocus->GetSafeHwnd() : hWnd;
    const BOOL bAnyFocusInside = pFocus == NULL;
    const auto given = [hWnd, hFocus, bAnyFocusInside] {
        const HWND hNow = ::GetFocus();
        return ::GetForegroundWindow() == hWnd && ::GetActiveWindow() == hWnd &&
               (hNow == hFocus || (bAnyFocusInside && ::IsChild(hWnd, hNow)));
    };
    // The display may answer late and hand the focus elsewhere meanwhile: asked again until
    // the window has all three.
    for (int nTry = 0; nTry < 5 && !given(); nTry++)
    {
        ::SetForegroundWindow(hWnd);
        ::SetActiveWindow(hWnd);
        ::SetFocus(hFocus);
        Input::WaitFor(given, 2000);
    }
    Input::WaitIdle();
}

COLORREF ScreenPixel(CPoint pt)
{
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

int CountDifferentPixels(const CRect& rectScreen, COLORREF clrBack, int nTolerance)
{
    HDC hdc = ::GetDC(NULL);
    int nCount = 0;
    for (int y = rectScreen.top; y < rectScreen.bottom; y++)
        for (int x = rectScreen.left; x < rectScreen.right; x++)
        {
            const COLORREF clr = ::GetPixel(hdc, x, y);
            if (abs(GetRValue(clr) - GetRValue(clrBack)) > nTolerance ||
                abs(GetGValue(clr) - GetGValue(clrBack)) > nTolerance ||
                abs(GetBValue(clr) - GetBValue(clrBack)) > nTolerance)
                nCount++;
        }
    ::ReleaseDC(NULL, hdc);
    return nCount;
}
} // namespace scene
