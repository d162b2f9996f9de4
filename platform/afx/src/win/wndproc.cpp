// The window procedure of the layer, the creation hook and the exception boundary.
#include "handlemap.h"
#include "winstate.h"

#include <exception>

AFX_THREAD_WND_STATE& AfxThreadWndState()
{
    static thread_local AFX_THREAD_WND_STATE state;
    return state;
}

void AfxReportUnknownException(const char* where, const char* what)
{
    char text[512];
    wsprintfA(text, "VORNA class library: exception stopped at %s: %s\n", where, what);
    ::OutputDebugStringA(text);
}

LRESULT AfxHandleBoundaryException(CException* e, const MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->ProcessWndProcException(e, pMsg);

    // Same as CWinThread's default without a thread object.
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

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    // A wait cursor holds while the mouse moves: the system asks again at every move,
    // and neither the window's own handler nor its class cursor may answer meanwhile.
    if (nMsg == WM_SETCURSOR && state.nWaitCursorCount > 0)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
        return TRUE;
    }
    MSG oldState = state.lastSentMsg;
    state.lastSentMsg.hwnd = hWnd;
    state.lastSentMsg.message = nMsg;
    state.lastSentMsg.wParam = wParam;
    state.lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    // Nothing may unwind into the system's code that called us.
    try
    {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        lResult = AfxHandleBoundaryException(e, &state.lastSentMsg);
        e->Delete();
    }
    catch (const std::exception& e)
    {
        AfxReportUnknownException("window procedure", e.what());
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    catch (...)
    {
        AfxReportUnknownException("window procedure", "unknown exception");
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    // A derived OnNcDestroy that skipped the base: still let go of the handle.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
    {
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    state.lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
    {
        // A window of one of our classes made without an object (e.g. from a dialog
        // template): a temporary wrapper gives it the default handling.
        pWnd = CWnd::FromHandle(hWnd);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// ---- Creation hook ------------------------------------------------------------------------
namespace
{
bool IsImeWindow(HWND hWnd)
{
    TCHAR szClass[32] = {0};
    ::GetClassName(hWnd, szClass, 32);
    return lstrcmpi(szClass, _T("ime")) == 0;
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    if (code != HCBT_CREATEWND || state.pWndInit == NULL)
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);

    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (IsImeWindow(hWnd))
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);

    CWnd* pWndInit = state.pWndInit;
    state.pWndInit = NULL;
    try
    {
        pWndInit->Attach(hWnd);
        pWndInit->PreSubclassWindow();
        WNDPROC* ppSuper = pWndInit->GetSuperWndProcAddr();
        WNDPROC oldWndProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        if (oldWndProc != &AfxWndProc)
            *ppSuper = oldWndProc;
    }
    catch (CException* e)
    {
        e->Delete();
        AfxReportUnknownException("window creation hook", "class library exception");
    }
    catch (...)
    {
        AfxReportUnknownException("window creation hook", "unknown exception");
    }
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}
}

void PASCAL CWnd::HookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    if (state.hHookCbt == NULL)
        state.hHookCbt = ::SetWindowsHookEx(WH_CBT, CbtFilterHook, NULL, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

BOOL PASCAL CWnd::UnhookWindowCreate()
{
    AFX_THREAD_WND_STATE& state = AfxThreadWndState();
    if (state.pWndInit != NULL)
    {
        state.pWndInit = NULL;
        return FALSE; // the window was never created
    }
    return TRUE;
}

const MSG* PASCAL CWnd::GetCurrentMessage() { return &AfxThreadWndState().lastSentMsg; }

// ---- Window classes ---------------------------------------------------------------------
BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS wndcls;
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE; // already registered
    return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One buffer per thread: the name is used right away by the caller.
    static thread_local TCHAR szName[96];
    HINSTANCE hInst = AfxGetInstanceHandle();
    wsprintf(szName, _T("Afx:%p:%x:%p:%p:%p"), hInst, nClassStyle, hCursor, hbrBackground, hIcon);
    WNDCLASS wndcls = {};
    if (::GetClassInfo(hInst, szName, &wndcls))
        return szName;
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = szName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    return szName;
}

// The layer's own classes, registered on first use.
BOOL AfxEnsureDefaultClass()
{
    WNDCLASS wndcls = {};
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wndcls.lpszClassName = AFX_WND_CLASS;
    BOOL bOk = AfxRegisterClass(&wndcls);
    wndcls.lpszClassName = AFX_WNDCONTROLBAR_CLASS;
    wndcls.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    bOk = AfxRegisterClass(&wndcls) && bOk;
    wndcls.lpszClassName = AFX_WNDFRAMEORVIEW_CLASS;
    wndcls.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    bOk = AfxRegisterClass(&wndcls) && bOk;
    return bOk;
}
