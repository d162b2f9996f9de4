// Application-wide state and the debugging helpers.
#include "afxbase.h"

#include <atomic>

namespace
{
std::atomic<HINSTANCE> g_hInstance{NULL};
std::atomic<HINSTANCE> g_hResource{NULL};
std::atomic<CWinApp*> g_pApp{NULL};
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    // Loaded once, so the test and the result use the same value even if another thread sets it in
    // between.
    HINSTANCE h = g_hInstance.load();
    return h ? h : ::GetModuleHandleW(NULL);
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance) { g_hInstance.store(hInstance); }

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE h = g_hResource.load();
    // Falls back from the resource handle to the instance handle, and from there to the process's
    // executable.
    return h ? h : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { g_hResource.store(hInstResource); }

CWinApp* AFXAPI AfxGetApp() { return g_pApp.load(); }

void AFXAPI AfxSetApp(CWinApp* pApp) { g_pApp.store(pApp); }

void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char text[512];
    _snprintf(text, sizeof(text) - 1, "Assertion failed: %s(%d)\n", lpszFileName, nLine);
    // _snprintf writes no terminator when the text is cut short.
    text[sizeof(text) - 1] = '\0';
    ::OutputDebugStringA(text);
    if (::IsDebuggerPresent())
        ::DebugBreak();
}

void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...)
{
    wchar_t text[1024];
    va_list args;
    va_start(args, lpszFormat);
    int n = _vsnwprintf(text, _countof(text) - 1, lpszFormat, args);
    va_end(args);
    // A negative count is treated as text cut at the buffer's end, so the terminator goes at index
    // 1023.
    text[n < 0 ? _countof(text) - 1 : n] = L'\0';
    ::OutputDebugStringW(text);
}
