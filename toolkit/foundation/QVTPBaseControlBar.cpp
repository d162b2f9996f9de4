// Completed with the control bars component; the foundation needs the alignment queries,
// the enclosing mini frame and the deferred move.
#include "QVTPBaseControlBar.h"

#include "QVTPMiniFrameWnd.h"

IMPLEMENT_DYNAMIC(CQVTPBaseControlBar, CQVTPWnd)

CQVTPBaseControlBar::CQVTPBaseControlBar()
    : m_bIsDlgControl(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_dwEnabledAlignment(0), m_dwBarStyle(0), m_bRecentVisibleState(FALSE)
{
}

CQVTPMiniFrameWnd* CQVTPBaseControlBar::GetParentMiniFrame() const
{
    for (HWND hWnd = ::GetAncestor(m_hWnd, GA_PARENT); hWnd != NULL; hWnd = ::GetAncestor(hWnd, GA_PARENT))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd)))
            return static_cast<CQVTPMiniFrameWnd*>(pWnd);
    }
    return NULL;
}

HDWP CQVTPBaseControlBar::SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                               UINT nFlags, HDWP hdwp)
{
    if (hdwp != NULL)
    {
        HDWP hNext = ::DeferWindowPos(hdwp, m_hWnd, AfxHwndOf(pWndInsertAfter), x, y, cx, cy, nFlags);
        if (hNext != NULL)
            return hNext;
        // The batch is gone: move the bar on its own.
    }
    ::SetWindowPos(m_hWnd, AfxHwndOf(pWndInsertAfter), x, y, cx, cy, nFlags);
    return NULL;
}
