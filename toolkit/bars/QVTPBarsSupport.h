// What several bar and pane sources share: the docking modes, registry sections and saved-state
// versions they test, the menu glyphs of scroll buttons, and small window helpers. Sources of
// the area are compiled together in batches, so these live here once rather than in each of them.
#ifndef VORNA_TOOLKIT_BARS_QVTPBARSSUPPORT_H
#define VORNA_TOOLKIT_BARS_QVTPBARSSUPPORT_H

#include <afxwin.h>

#include "QVTPControlBar.h"

namespace
{
// The docking modes of a bar.
enum
{
    ModeImmediate = 1,
    ModeStandard = 2,
    ModeSmart = 0x80
};

// The registry section of control bars' states.
const TCHAR kControlBarsSection[] = _T("QVTControlBars");

// Saved states of exactly this version lack fields that the versions around it carry.
const int kVersionExcluded = 0x70000;

// The menu glyphs of the up and down scroll buttons.
const int kGlyphUp = 24;
const int kGlyphDown = 13;

// SetWindowPos flags that only make a window recompute its frame.
const UINT kFrameChanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

inline BOOL IsShown(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// A window's rectangle on the screen; empty without a window.
inline CRect ScreenRect(const CWnd* pWnd)
{
    CRect rect;
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        pWnd->GetWindowRect(rect);
    return rect;
}

// While it lives, the bars read one fixed cursor position (where a gesture happened, not where
// the pointer is by the time it is handled); keys come from the source it stands in for.
class CursorAtScope : public CQVTPInputSource
{
public:
    explicit CursorAtScope(CPoint pt) : m_next(CQVTPInputSource::Get()), m_pt(pt) { CQVTPInputSource::Set(this); }
    ~CursorAtScope() override { CQVTPInputSource::Set(&m_next); }
    CursorAtScope(const CursorAtScope&) = delete;
    CursorAtScope& operator=(const CursorAtScope&) = delete;
    CPoint GetCursorPos() override { return m_pt; }
    SHORT GetKeyState(int nVirtKey) override { return m_next.GetKeyState(nVirtKey); }

private:
    CQVTPInputSource& m_next;
    CPoint m_pt;
};

// Where the mouse message being handled happened, on the screen, when it is the one the thread
// took from its queue last: the user may have moved the pointer on (or let go) long before a
// busy thread gets to it, so a drag follows the messages, not the live cursor. A message sent
// by code carries no such point; it leaves ptScreen alone and returns FALSE.
inline BOOL QueuedMousePoint(const CWnd& wnd, CPoint ptClient, CPoint& ptScreen)
{
    if (wnd.GetSafeHwnd() == NULL || ::InSendMessage())
        return FALSE;
    ::ClientToScreen(wnd.GetSafeHwnd(), &ptClient);
    const DWORD dwPos = ::GetMessagePos();
    if (ptClient != CPoint(GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos)))
        return FALSE;
    ptScreen = ptClient;
    return TRUE;
}

// The smallest size of a control bar; none for other bars.
inline CSize BarMinSize(const CQVTPBaseControlBar* pBar)
{
    CSize size(0, 0);
    if (const CQVTPControlBar* pControlBar = DYNAMIC_DOWNCAST(CQVTPControlBar, const_cast<CQVTPBaseControlBar*>(pBar)))
        pControlBar->GetMinSize(size);
    return size;
}
} // namespace

#endif  // VORNA_TOOLKIT_BARS_QVTPBARSSUPPORT_H
