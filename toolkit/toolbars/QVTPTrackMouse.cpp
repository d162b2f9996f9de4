// Mouse-leave requests and the menu sound thread.
#include "QVTPTrackMouse.h"

#include <mmsystem.h>
#include <process.h>

#include <atomic>

BOOL qvtpMenuSoundsEnabled = TRUE;
QVTPSoundPlayerFn qvtpSoundPlayer = ::PlaySound;

namespace
{
// Every 100 ms: still over the window itself (not a child, not another window)?
void CALLBACK TrackMouseTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD)
{
    CRect rect;
    ::GetClientRect(hwnd, &rect);
    ::ClientToScreen(hwnd, reinterpret_cast<LPPOINT>(&rect.left));
    ::ClientToScreen(hwnd, reinterpret_cast<LPPOINT>(&rect.right));
    CPoint pt;
    ::GetCursorPos(&pt);
    if (rect.PtInRect(pt) && ::WindowFromPoint(pt) == hwnd)
        return;
    ::KillTimer(hwnd, idEvent);
    ::PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
}
} // namespace

BOOL QVTPTrackMouse(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == NULL || lpEventTrack->cbSize < sizeof(TRACKMOUSEEVENT) ||
        !::IsWindow(lpEventTrack->hwndTrack) || (lpEventTrack->dwFlags & TME_LEAVE) == 0)
        return FALSE;
    // Polled rather than the system's tracking, which Wine checks only every 400 ms or so.
    // The timer id is one no toolkit window uses for its own timers (a second request
    // restarts the same timer).
    return ::SetTimer(lpEventTrack->hwndTrack, QVTP_TRACKMOUSE_TIMER_ID, 100, TrackMouseTimerProc) != 0;
}

namespace
{
// -2: the thread has not been started; otherwise the request the thread picks up.
const int kNotStarted = -2;
std::atomic<int> s_request(kNotStarted);
HANDLE s_hThread = NULL;

CRITICAL_SECTION& StartLock()
{
    static CRITICAL_SECTION cs;
    static const bool bReady = (::InitializeCriticalSection(&cs), true);
    (void)bReady;
    return cs;
}

unsigned __stdcall SoundThread(void*)
{
    for (;;)
    {
        const int nRequest = s_request.load();
        if (nRequest == QVTP_SOUND_STOP)
            break;
        if (nRequest == QVTP_SOUND_MENU_COMMAND || nRequest == QVTP_SOUND_MENU_POPUP)
        {
            // A failing player (no sound device) stays silent.
            qvtpSoundPlayer(nRequest == QVTP_SOUND_MENU_COMMAND ? _T("MenuCommand") : _T("MenuPopup"), NULL,
                            SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
            // Back to idle only if nothing newer came meanwhile: a stop must not be lost.
            int nPlayed = nRequest;
            s_request.compare_exchange_strong(nPlayed, QVTP_SOUND_IDLE);
        }
        ::Sleep(5);
    }
    qvtpSoundPlayer(NULL, NULL, SND_PURGE);
    return 0;
}
} // namespace

int QVTPPlayMenuSound(int nSound)
{
    if (!qvtpMenuSoundsEnabled)
        return 0;
    if (nSound == QVTP_SOUND_STOP)
    {
        QVTPStopMenuSounds();
        return nSound;
    }
    ::EnterCriticalSection(&StartLock());
    int nResult = nSound;
    if (s_request.load() == kNotStarted)
    {
        nResult = 0;
        s_hThread = (HANDLE)_beginthreadex(NULL, 0, SoundThread, NULL, CREATE_SUSPENDED, NULL);
        if (s_hThread != NULL)
        {
            ::SetThreadPriority(s_hThread, THREAD_PRIORITY_BELOW_NORMAL);
            s_request.store(nSound);
            ::ResumeThread(s_hThread);
        }
    }
    else
        s_request.store(nSound);
    ::LeaveCriticalSection(&StartLock());
    return nResult;
}

void QVTPStopMenuSounds()
{
    ::EnterCriticalSection(&StartLock());
    if (s_hThread != NULL)
    {
        s_request.store(QVTP_SOUND_STOP);
        ::WaitForSingleObject(s_hThread, INFINITE);
        ::CloseHandle(s_hThread);
        s_hThread = NULL;
    }
    s_request.store(kNotStarted);
    ::LeaveCriticalSection(&StartLock());
}
