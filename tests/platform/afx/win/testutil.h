// Helpers of the window-layer tests: message pumping and a message-box stand-in.
#ifndef VORNA_TESTS_PLATFORM_AFX_WIN_TESTUTIL_H
#define VORNA_TESTS_PLATFORM_AFX_WIN_TESTUTIL_H

#include <afxwin.h>

#include <functional>
#include <vector>

// Dispatches what is queued (and keeps going for ms milliseconds).
void PumpFor(DWORD ms = 0);
// Pumps until done() or the time-out; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD msTimeout = 5000);

// A left click at the screen point through the display (SendInput), as a user gives it.
void ClickScreen(CPoint pt);

// Replaces the message box for its lifetime: records the texts and answers nAnswer.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int nAnswer = IDOK);
    ~MessageBoxRecorder();
    std::vector<CString> texts;

private:
    static int AFXAPI Hook(HWND, LPCTSTR lpszText, LPCTSTR, UINT);
    AFX_MESSAGEBOX_HOOK m_pfnOld;
    int m_nAnswer;
    static MessageBoxRecorder* s_pCurrent;
};

// A plain top-level window to parent children in tests. Only tests that paint show it:
// hiding a shown window costs seconds under Wine without a window manager.
class TestFrame : public CWnd
{
public:
    explicit TestFrame(bool bVisible = false);
    ~TestFrame() override;
};

#endif  // VORNA_TESTS_PLATFORM_AFX_WIN_TESTUTIL_H
