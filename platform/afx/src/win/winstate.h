// Per-thread state of the window layer.
#ifndef VORNA_PLATFORM_AFX_SRC_WIN_WINSTATE_H
#define VORNA_PLATFORM_AFX_SRC_WIN_WINSTATE_H

#include <afxwin.h>

struct AFX_THREAD_WND_STATE
{
    CWnd* pWndInit = NULL;        // the object the next created window attaches to
    HHOOK hHookCbt = NULL;        // creation hook, installed once per thread
    MSG lastSentMsg{};            // the message being handled (CWnd::Default)
    MSG msgCur{};                 // the last message pumped
    CWinThread* pThread = NULL;   // this thread's CWinThread (the application on the main thread)
    HWND hLockoutNotifyWindow = NULL; // UpdateData runs: its controls' notifications are dropped
    int nWaitCursorCount = 0;     // BeginWaitCursor calls not ended yet
    HCURSOR hcurWaitRestore = NULL; // the cursor before the first of them
};

AFX_THREAD_WND_STATE& AfxThreadWndState();

// Reports an exception that a handler let out, at a window-procedure boundary.
LRESULT AfxHandleBoundaryException(CException* e, const MSG* pMsg);
void AfxReportUnknownException(const char* where, const char* what);

// Ends the layer's OLE on this thread (afxole.h): clipboard flush, then uninitialise.
void AFXAPI AfxOleTermThread();

#endif  // VORNA_PLATFORM_AFX_SRC_WIN_WINSTATE_H
