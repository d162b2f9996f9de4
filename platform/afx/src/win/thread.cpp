// CWinThread: message loops, idle processing, PreTranslateMessage and thread start-up.
#include "framestate.h"
#include "handlemap.h"
#include "winstate.h"

#include <exception>
#include <process.h>

// Runs a thread's message loop around its CWinThread object and starts and ends such threads. Run
// alternates between idle work and pumping, and a pumped message is offered to the pretranslate
// chain before it is translated and dispatched. The current thread's object is found through
// AfxThreadWndState().pThread, which ThreadEntry sets before it calls the thread procedure or
// InitInstance. On a thread without such an object the pump keeps its last message in the thread
// state instead. CreateThread and ThreadEntry hand over through two events, because the start
// record lives on the creator's stack.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

CWinThread* AFXAPI AfxGetThread() { return AfxThreadWndState().pThread; }

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc)
{
}

CWinThread::~CWinThread()
{
    // GetCurrentThread gives a pseudo-handle that needs no closing, so only a real handle, such as
    // the one CreateThread stored, is closed.
    if (m_hThread != NULL && m_hThread != ::GetCurrentThread())
        ::CloseHandle(m_hThread);
    if (AfxThreadWndState().pThread == this)
        AfxThreadWndState().pThread = NULL;
}

CWnd* CWinThread::GetMainWnd()
{
    // The active window takes precedence over m_pMainWnd here, while OnIdle reads m_pMainWnd
    // directly.
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    return m_pMainWnd;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance()
{
    // After WM_QUIT ended the pump, m_msgCur still holds that message, so PostQuitMessage(3) makes
    // the thread's result 3.
    int nResult = (int)m_msgCur.wParam;
    return nResult;
}

// ---- The message loop ----------------------------------------------------------------------
BOOL AfxPumpMessageInto(MSG& msg);

static BOOL InternalPumpMessage(MSG& msg)
{
    // GetMessage returns 0 for WM_QUIT, and this FALSE is what ends Run and the modal loops. The
    // quit message stays in msg for its exit code.
    if (!::GetMessage(&msg, NULL, 0, 0))
        return FALSE;
    // WM_KICKIDLE is taken from the queue but never dispatched; it still counts as a pumped
    // message.
    if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

BOOL AfxPumpMessageInto(MSG& msg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        // Goes through the member so that the message lands in m_msgCur, then copies it out.
        // RunModalLoop can thus inspect the message without knowing whether the thread has an
        // object.
        BOOL bResult = pThread->PumpMessage();
        msg = pThread->m_msgCur;
        return bResult;
    }
    BOOL bResult = InternalPumpMessage(AfxThreadWndState().msgCur);
    msg = AfxThreadWndState().msgCur;
    return bResult;
}

BOOL AFXAPI AfxPumpMessage()
{
    MSG msg;
    return AfxPumpMessageInto(msg);
}

BOOL CWinThread::PumpMessage() { return InternalPumpMessage(m_msgCur); }

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    // Mouse moves to the same place and the caret blink do not end idle time.
    static thread_local POINT ptLast = {-1, -1};
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        if (pMsg->pt.x == ptLast.x && pMsg->pt.y == ptLast.y)
            return FALSE;
        // Remembered per thread: a move to (10,10) ends idle time, and a second one reporting
        // (10,10) does not.
        ptLast = pMsg->pt;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) { return AfxIsIdleMessage(pMsg); }

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    LRESULT lResult = 0;
    return AfxDispatchWndMsg(this, AfxSig_thread, pMsg->message, pMsg->wParam, pMsg->lParam, &lResult);
}

static BOOL InternalPreTranslateMessage(CWinThread* pThread, MSG* pMsg)
{
    // Thread messages have no window, so the thread's own message map gets them first. The
    // handler's result is dropped; only whether one was found matters.
    if (pMsg->hwnd == NULL && pThread != NULL && pThread->DispatchThreadMessageEx(pMsg))
        return TRUE;

    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(AfxHwndOf(pMainWnd), pMsg))
        return TRUE;

    // Windows outside the main window's tree (modeless dialogs, popups) give the main
    // window a last chance too.
    if (pMainWnd != NULL && pMsg->hwnd != NULL)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return InternalPreTranslateMessage(this, pMsg); }

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PreTranslateMessage(pMsg);
    return InternalPreTranslateMessage(NULL, pMsg);
}

BOOL CWinThread::ProcessMessageFilter(int, LPMSG) { return FALSE; }

// Turns an exception from a handler into a message result. WM_CREATE gets -1, which makes the
// window creation fail. WM_PAINT validates the window first, as the area left invalid would bring
// the same message again at once. A CUserException shows no box.
LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, NULL);
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
    {
        TCHAR szText[512] = {0};
        if (e->GetErrorMessage(szText, 512))
            AfxShowMessageBox(NULL, szText, NULL, MB_ICONEXCLAMATION);
    }
    return 0;
}

// Does idle work in two steps and returns whether it wants another call. Count 0 updates the
// command UI and returns TRUE; count 1 sweeps the temporary wrappers and returns FALSE, which
// stops Run's idle phase.
BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        // Commands of the main window's tree get their state now.
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible())
        {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // Floating frames (mini frames, other top-level frames) are not in that tree.
        AfxIdleUpdateFrames(pMainWnd);
    }
    else if (lCount == 1)
    {
        AfxSweepTempMaps();
    }
    return lCount < 1;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;)
    {
        // PM_NOREMOVE only looks: the message stays queued for PumpMessage to take. OnIdle is
        // called with rising counts until it returns FALSE or a message arrives.
        while (bIdle && !::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            // Must be tested before the PeekMessage below overwrites m_msgCur with the next
            // message.
            if (IsIdleMessage(&m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, NULL, 0, 0, PM_NOREMOVE));
    }
}

// ---- Starting threads ------------------------------------------------------------------------------
namespace
{
// Lives on the stack of CreateThread, so the new thread may read it only until it sets hEvent.
struct THREAD_STARTUP
{
    CWinThread* pThread;
    HANDLE hEvent;       // set when the thread has read this record
    HANDLE hEvent2;      // lets the thread go on (or end when bError)
    BOOL bError;
};

unsigned __stdcall ThreadEntry(void* pParam)
{
    THREAD_STARTUP* pStartup = static_cast<THREAD_STARTUP*>(pParam);
    CWinThread* pThread = pStartup->pThread;
    AfxThreadWndState().pThread = pThread;
    // Copied out before hEvent is set, since CreateThread may return and the record vanish once it
    // has been let go on.
    HANDLE hEvent2 = pStartup->hEvent2;
    ::SetEvent(pStartup->hEvent);
    ::WaitForSingleObject(hEvent2, INFINITE);
    ::CloseHandle(hEvent2);

    UINT nResult = 0;
    // The thread procedure is a boundary: nothing may unwind out of it.
    try
    {
        // A thread procedure replaces the whole object protocol: InitInstance, Run and
        // ExitInstance are then not called. Without one, a failed InitInstance goes straight to
        // ExitInstance.
        if (pThread->m_pfnThreadProc != NULL)
        {
            nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
        }
        else if (!pThread->InitInstance())
        {
            nResult = (UINT)pThread->ExitInstance();
        }
        else
        {
            nResult = (UINT)pThread->Run();
        }
    }
    catch (CException* e)
    {
        e->Delete();
        AfxReportUnknownException("thread procedure", "class library exception");
        nResult = (UINT)-1;
    }
    catch (const std::exception& e)
    {
        AfxReportUnknownException("thread procedure", e.what());
        nResult = (UINT)-1;
    }
    catch (...)
    {
        AfxReportUnknownException("thread procedure", "unknown exception");
        nResult = (UINT)-1;
    }
    AfxOleTermThread();
    AfxThreadWndState().pThread = NULL;
    // Comes last, as the object may be gone afterwards; nResult is a local for that reason.
    pThread->Delete();
    return nResult;
}
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    THREAD_STARTUP startup = {this, ::CreateEvent(NULL, TRUE, FALSE, NULL), ::CreateEvent(NULL, TRUE, FALSE, NULL), FALSE};
    unsigned nThreadID = 0;
    // Starts suspended whatever the caller asked, so that m_hThread and m_nThreadID are stored
    // before the thread runs any code.
    m_hThread = (HANDLE)_beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, &startup,
                                       dwCreateFlags | CREATE_SUSPENDED, &nThreadID);
    if (m_hThread == NULL)
    {
        ::CloseHandle(startup.hEvent);
        ::CloseHandle(startup.hEvent2);
        return FALSE;
    }
    m_nThreadID = nThreadID;
    ::ResumeThread(m_hThread);
    ::WaitForSingleObject(startup.hEvent, INFINITE);
    ::CloseHandle(startup.hEvent);
    // By now the thread has read the record and goes no further than its wait on hEvent2.
    // Suspending it before that event is set keeps user code from running until the caller resumes
    // it.
    if (dwCreateFlags & CREATE_SUSPENDED)
        ::SuspendThread(m_hThread);
    ::SetEvent(startup.hEvent2);
    return TRUE;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    // Forces a suspended start so that the priority is set before user code runs and the object
    // cannot delete itself meanwhile. After the resume, an object with m_bAutoDelete may disappear
    // at any time.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs))
    {
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CObject* pObject = pThreadClass->CreateObject();
    // A class that is not derived from CWinThread gives NULL here; its object is deleted and no
    // thread starts.
    CWinThread* pThread = dynamic_cast<CWinThread*>(pObject);
    if (pThread == NULL)
    {
        delete pObject;
        return NULL;
    }
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs))
    {
        pThread->Delete();
        return NULL;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    // _endthreadex does not return to ThreadEntry, so the object is deleted and the thread state
    // cleared here. With bDelete FALSE the object stays with its owner.
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL && bDelete)
        pThread->Delete();
    AfxThreadWndState().pThread = NULL;
    _endthreadex(nExitCode);
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->GetMainWnd();
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? pApp->m_pMainWnd : NULL;
}
