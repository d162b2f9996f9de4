/*
 * Pumps messages, sends clicks, hooks the message box and makes a plain window for the tests.
 * PumpUntil repeats PumpFor with a zero time and tests its condition between the passes, so a
 * condition that depends on messages can come true.
 */
#include "testutil.h"

void PumpFor(DWORD ms)
{
    // The signed difference stays right when the tick count wraps. With ms 0 the loop makes one
    // pass.
    DWORD dwEnd = ::GetTickCount() + ms;
    do
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        if (ms > 0)
            ::Sleep(5);
    } while ((LONG)(::GetTickCount() - dwEnd) < 0);
}

bool PumpUntil(const std::function<bool()>& done, DWORD msTimeout)
{
    DWORD dwEnd = ::GetTickCount() + msTimeout;
    while (!done() && (LONG)(::GetTickCount() - dwEnd) < 0)
    {
        PumpFor(0);
        ::Sleep(5);
    }
    return done();
}

void ClickScreen(CPoint pt)
{
    INPUT in[3] = {};
    for (INPUT& one : in)
        one.type = INPUT_MOUSE;
    // Rounded up, or the click can land one pixel short: on a screen 1920 wide, x = 100 gives
    // 3414, which maps back to 100, while 3413 maps to 99.
    in[0].mi.dx = (LONG)(((LONGLONG)pt.x * 65536 + ::GetSystemMetrics(SM_CXSCREEN) - 1) / ::GetSystemMetrics(SM_CXSCREEN));
    in[0].mi.dy = (LONG)(((LONGLONG)pt.y * 65536 + ::GetSystemMetrics(SM_CYSCREEN) - 1) / ::GetSystemMetrics(SM_CYSCREEN));
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, in, sizeof(INPUT));
}

MessageBoxRecorder* MessageBoxRecorder::s_pCurrent = NULL;

MessageBoxRecorder::MessageBoxRecorder(int nAnswer) : m_nAnswer(nAnswer)
{
    // Hook is static, so it reaches the recorder through s_pCurrent, which is set before the hook
    // is installed.
    s_pCurrent = this;
    m_pfnOld = AfxSetMessageBoxHook(&Hook);
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHook(m_pfnOld);
    s_pCurrent = NULL;
}

int AFXAPI MessageBoxRecorder::Hook(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    s_pCurrent->texts.push_back(lpszText);
    return s_pCurrent->m_nAnswer;
}

TestFrame::TestFrame(bool bVisible)
{
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), _T("test"),
             WS_OVERLAPPEDWINDOW | (bVisible ? WS_VISIBLE : 0), 10, 10, 400, 300, NULL, NULL);
}

TestFrame::~TestFrame()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}
