// Per-thread list of the frame windows, for idle-time command updates.
#pragma once

#include <afxframe.h>

#include <vector>

// The frames constructed on this thread.
std::vector<CFrameWnd*>& AfxThreadFrameList();
// WM_IDLEUPDATECMDUI to the visible top-level frames other than the main window (floating
// mini frames among them), and to their descendants.
void AfxIdleUpdateFrames(CWnd* pMainWnd);
