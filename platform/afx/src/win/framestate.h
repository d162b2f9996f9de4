// The process's frame windows, for idle-time command updates.
#ifndef VORNA_PLATFORM_AFX_SRC_WIN_FRAMESTATE_H
#define VORNA_PLATFORM_AFX_SRC_WIN_FRAMESTATE_H

#include <afxframe.h>

#include <vector>

void AfxAddFrame(CFrameWnd* pFrame);
void AfxRemoveFrame(CFrameWnd* pFrame);
// The windows of the frames whose window belongs to the calling thread.
std::vector<HWND> AfxThreadFrameWindows();
// WM_IDLEUPDATECMDUI to the visible top-level frames other than the main window (floating
// mini frames among them), and to their descendants.
void AfxIdleUpdateFrames(CWnd* pMainWnd);

// Only frame objects answer IsFrameWnd; the cast checks it really is one (a class could
// claim to be a frame without deriving from CFrameWnd).
inline CFrameWnd* AfxAsFrame(CWnd* pWnd)
{
    return pWnd != NULL && pWnd->IsFrameWnd() ? dynamic_cast<CFrameWnd*>(pWnd) : NULL;
}

#endif  // VORNA_PLATFORM_AFX_SRC_WIN_FRAMESTATE_H
