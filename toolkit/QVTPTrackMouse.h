// Mouse-leave notification and the menu sounds, for toolbars, menus and themed controls.
#ifndef VORNA_TOOLKIT_QVTPTRACKMOUSE_H
#define VORNA_TOOLKIT_QVTPTRACKMOUSE_H

#include <afx.h>
#include <commctrl.h> // before afxwin.h: afxgdi.h names LPCOLORMAP without including it
#include <afxwin.h>

// The timer the mouse-leave polling sets on the tracked window. Timer ids are per window;
// the toolkit's windows use these for their own timers, so the polling keeps clear of them:
//   toolbar: 1 (drop-down button press-and-hold); popup menu window: 1 (animation),
//   2 (scrolling); popup menu bar: 3, 4 (sub-menu open and close), 20 (accessibility,
//   started by the toolbar's mouse handling in menu mode);
//   menu bar: 1 (expand); tab window: 1 (marker slide); mini frame: 4 (docking delay);
//   application bar: 1 (auto-hide).
const UINT_PTR QVTP_TRACKMOUSE_TIMER_ID = 0xE7A5;

// Asks for one WM_MOUSELEAVE when the cursor leaves the window (or enters a child of it).
// FALSE unless the record is whole, the window exists and TME_LEAVE is asked for.
BOOL QVTPTrackMouse(LPTRACKMOUSEEVENT lpEventTrack);

// Menu sound requests: 1 "MenuCommand", 2 "MenuPopup", -1 stops the sound thread.
enum
{
    QVTP_SOUND_STOP = -1,
    QVTP_SOUND_IDLE = 0,
    QVTP_SOUND_MENU_COMMAND = 1,
    QVTP_SOUND_MENU_POPUP = 2,
};
// Plays the sound on a background thread started by the first request, so that menus never
// wait. Answers 0 while sounds are off or when the request started the thread, else the
// request.
int QVTPPlayMenuSound(int nSound);
// Stops the sound thread and waits for its end (toolkit clean-up); a later request starts
// it again.
void QVTPStopMenuSounds();
// Sounds on (default) or off.
extern BOOL qvtpMenuSoundsEnabled;
// The player the thread calls (PlaySound); tests replace it.
typedef BOOL(WINAPI* QVTPSoundPlayerFn)(LPCTSTR lpszSound, HMODULE hmod, DWORD fdwSound);
extern QVTPSoundPlayerFn qvtpSoundPlayer;

#endif  // VORNA_TOOLKIT_QVTPTRACKMOUSE_H
