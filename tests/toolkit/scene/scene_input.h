// Input as a user gives it: mouse moves in steps, clicks, drags and keys go through SendInput
// to the display, from a helper thread, while this thread pumps its messages as an
// application's loop does (so a modal drag or menu loop sees the input too). After each
// gesture the helpers wait until the thread is idle and run the application's idle pass
// (command-UI updates of the frames and bars).
#ifndef VORNA_TESTS_TOOLKIT_SCENE_SCENE_INPUT_H
#define VORNA_TESTS_TOOLKIT_SCENE_SCENE_INPUT_H

#include <afxwin.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace scene
{
class Input
{
public:
    // One step of a gesture, played on the helper thread.
    using Step = std::function<void()>;

    // The cursor goes to a corner of the screen no scene window covers, with no button or key
    // held down (before each case, so nothing depends on where an earlier case left it).
    static void Park();

    // Mouse, in screen coordinates. Moves go in steps from where the cursor is.
    static void MoveTo(CPoint pt, int nSteps = 8);
    static void Click(CPoint pt);
    // Two clicks at the point within the double-click time.
    static void DoubleClick(CPoint pt);
    // Button down at the start, moves through every point in steps (the button held), up at the end.
    static void Drag(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach = 10);
    // Button down at the point and moves through the path without letting go; Release ends it.
    // Not for a press that starts a modal drag loop (an OLE drag, such as a command dragged
    // from the customization sheet's list): Press returns only once the thread is idle, which
    // it is not before the release, so Release would never come; DragHolding plays it whole.
    static void Press(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach = 10);
    static void Release();
    // A whole drag as one gesture, for a modal drag loop that returns only at the release:
    // the key (0: none) goes down before the button and up after it.
    static void DragHolding(WORD vkHeld, CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach = 10);
    // A turn of the wheel where the pointer is, in units of 120 for a notch (negative: towards
    // the user).
    static void Wheel(int nDelta);

    // Keys: a chord presses the keys in order and lets go in reverse (Alt+V: {VK_MENU, 'V'});
    // a sequence taps each chord after the other.
    static void Chord(std::initializer_list<WORD> keys);
    static void Tap(WORD vk) { Chord({vk}); }
    // The key held down for the given time (the application's timers run meanwhile).
    static void Hold(WORD vk, DWORD nMs);
    static void Sequence(std::initializer_list<std::vector<WORD>> chords);
    // A chord typed while the application is busy: this thread reads none of it until every
    // key is up again, as after a long paint or load (the keys wait in its queue).
    static void TypeAhead(std::initializer_list<WORD> keys);
    // A drag made while the application is busy: the pointer goes to the start, the button
    // goes down there, the pointer moves through the path and the button goes up, all before
    // this thread reads any of it (the events wait in its queue, the pointer is already at the
    // end when the press is handled).
    static void DragAhead(CPoint ptFrom, std::initializer_list<CPoint> path, int nStepsEach = 10);
    // The same, and once the button is up the pointer goes on to ptAway, also before this thread
    // reads any of it: a user who lets go and moves on while the application catches up (by
    // then the pointer tells nothing of where the drag went).
    static void DragAheadThenAway(CPoint ptFrom, std::initializer_list<CPoint> path, CPoint ptAway,
                                  int nStepsEach = 10);
    // A right click at the point and, once the context menu it opens is up (menuShown, asked
    // from the input thread, says so; at most a few seconds), the chords tapped in that menu:
    // one gesture, as a context menu runs its own loop until a row is chosen.
    static void RightClickMenu(CPoint pt, std::function<BOOL()> menuShown,
                               std::initializer_list<std::vector<WORD>> chords);
    // The same with a left click, for a button that opens a menu.
    static void ClickMenu(CPoint pt, std::function<BOOL()> menuShown, std::initializer_list<std::vector<WORD>> chords);

    // Pumps messages (through the application's message filter, as its loop does) until none
    // came for a while, running the idle pass whenever the queue is empty; at most nMaxMs.
    static void WaitIdle(DWORD nMaxMs = 3000);
    // Pumps messages (running the idle pass when the queue is empty) until the state holds;
    // FALSE when it still does not after nMaxMs (a bound for a broken case, not a pace).
    static BOOL WaitFor(const std::function<BOOL()>& state, DWORD nMaxMs = 10000);
    // Plays the steps on the helper thread while this thread pumps; then waits until idle.
    static void Play(const std::vector<Step>& steps);
    // Pumps for the given time (animations, delayed menus, timers).
    static void PumpFor(DWORD nMs);
    // Pumps (with the idle pass) until the state is reached; FALSE when it was not within nMaxMs.
    static BOOL PumpUntil(const std::function<BOOL()>& reached, DWORD nMaxMs = 5000);

    // The single events, for a script that plays on a thread of its own (LoopScript).
    static void SendMove(CPoint pt);
    static void SendButton(BOOL bDown, BOOL bRight = FALSE);
    static void SendKey(WORD vk, BOOL bDown);
    // Presses the keys in order and lets go in reverse.
    static void SendChord(const std::vector<WORD>& chord);
    static std::vector<Step> MoveSteps(CPoint ptFrom, CPoint ptTo, int nSteps);

private:
    static void ClickThenKeys(CPoint pt, BOOL bRight, std::function<BOOL()> menuShown,
                              std::initializer_list<std::vector<WORD>> chords);
};

// A user at the keyboard and mouse while the application runs its own loop (CWinApp::Run,
// with its idle pass and accelerators): the script runs on a thread of its own, sends input
// through the display and asks the interface thread for what the user would see, waiting
// until it shows. Failed checks are collected for the test to report once the loop ended.
class LoopScript
{
public:
    // Made on the interface thread before its loop runs.
    LoopScript();
    ~LoopScript();
    LoopScript(const LoopScript&) = delete;
    LoopScript& operator=(const LoopScript&) = delete;

    // Starts the script beside the loop; the loop must end when it is done (the script closes
    // the application as a user does). Join waits for it.
    void Start(std::function<void(LoopScript&)> script);
    void Join();

    // Runs the question on the interface thread between its messages and gives its answer
    // (FALSE when the thread did not take it within a few seconds).
    BOOL Ask(const std::function<BOOL()>& question);
    // Asks until the answer is yes; FALSE when it is still no after nMaxMs.
    BOOL WaitFor(const std::function<BOOL()>& state, DWORD nMaxMs = 10000);
    // A check of the script: a failure is kept with its text.
    BOOL Check(BOOL bHolds, const std::string& what);
    const std::vector<std::string>& Failures() const { return m_failures; }

    // Gestures, played here on the script's thread.
    void MoveTo(CPoint pt, int nSteps = 8);
    void Press(CPoint pt);
    void Release();
    void Click(CPoint pt);
    void Chord(std::initializer_list<WORD> keys);

private:
    static LRESULT CALLBACK AskProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hAsk = NULL; // a message-only window of the interface thread
    std::thread m_thread;
    std::function<void(LoopScript&)> m_script;
    std::vector<std::string> m_failures;
};

// The window gets the foreground, activation and focus as a click on its caption would give
// them (there is no window manager on the test display to do it).
void Activate(CWnd* pWnd, CWnd* pFocus = NULL);

// The colour of a screen pixel.
COLORREF ScreenPixel(CPoint pt);
// How many pixels of the screen rectangle differ clearly (by more than nTolerance in a
// channel) from the colour given.
int CountDifferentPixels(const CRect& rectScreen, COLORREF clrBack, int nTolerance = 40);
} // namespace scene

#endif  // VORNA_TESTS_TOOLKIT_SCENE_SCENE_INPUT_H
