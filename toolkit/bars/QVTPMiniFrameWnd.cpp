// Completed with the panes component; the foundation needs the hosted bar, the dock
// manager link and the remembered dock site.
#include "QVTPMiniFrameWnd.h"

#include "QVTPBaseControlBar.h"
#include "QVTPBaseToolBar.h"
#include "QVTPDockManager.h"
#include "QVTPDragFrameImpl.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPToolBar.h"

// VERSIONABLE_SCHEMA lets the archive hand back objects stored under another schema number;
// without it MFC throws on a mismatch.
IMPLEMENT_SERIAL(CQVTPMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CQVTPMiniFrameWnd::CQVTPMiniFrameWnd()
    : m_hEmbeddedBar(NULL), m_hDockSite(NULL), m_pDockManager(NULL), m_ptDragStart(-1, -1),
      m_pDragFrame(new CQVTPDragFrameImpl)
{
    CalcCaptionHeight();
}

// The caption buttons, the drag frame and the shadow belong to this object. A frame that got no
// shadow needs no test, as deleting NULL does nothing.
CQVTPMiniFrameWnd::~CQVTPMiniFrameWnd()
{
    ClearCaptionButtons();
    delete m_pDragFrame;
    delete m_pShadow;
}

// The frame keeps a window handle, not a pointer, so a bar whose window has gone comes back as
// NULL instead of a stale pointer. A window of another class gives NULL as well, and callers must
// test for it.
CQVTPBaseControlBar* CQVTPMiniFrameWnd::GetControlBar() const
{
    if (m_hEmbeddedBar == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPBaseControlBar, CWnd::FromHandlePermanent(m_hEmbeddedBar));
}

int CQVTPMiniFrameWnd::GetControlBarCount() const
{
    return GetControlBar() != NULL ? 1 : 0;
}

// Reads the bar's own WS_VISIBLE bit, not IsWindowVisible, so a shown bar in a hidden frame still
// counts as 1.
int CQVTPMiniFrameWnd::GetVisibleBarCount() const
{
    return m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar) &&
                   (::GetWindowLong(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE) != 0
               ? 1
               : 0;
}

// The point is in screen coordinates, as it is compared with GetWindowRect. PtInRect leaves out
// the right and bottom edges: for a bar from x = 10 to 110, 109 hits and 110 misses.
CQVTPBaseControlBar* CQVTPMiniFrameWnd::BarFromPoint(CPoint pt, int /*nSensitivity*/, BOOL bVisibleOnly)
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CRect rect;
    pBar->GetWindowRect(rect);
    if (!rect.PtInRect(pt) || (bVisibleOnly && (pBar->GetStyle() & WS_VISIBLE) == 0))
        return NULL;
    return pBar;
}

// A single-bar frame offers no place to dock. It still clears all three outputs, so the caller
// never reads leftovers from an earlier search.
void CQVTPMiniFrameWnd::FindDockPlace(CQVTPBaseControlBar* /*pBar*/, CPoint /*pt*/, CRect& rectExpected,
                                      BOOL& bDockAsTab, CQVTPBaseControlBar*& pTarget)
{
    rectExpected.SetRectEmpty();
    bDockAsTab = FALSE;
    pTarget = NULL;
}

// Forgets a hosted bar that no longer counts. A bar with a real control id stays; one with id -1
// stays only if it is a tabbed bar that still has a first tab. Only the handle is dropped here, no
// window is destroyed.
void CQVTPMiniFrameWnd::CheckActiveBar()
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
    {
        m_hEmbeddedBar = NULL;
        return;
    }
    if (pBar->GetDlgCtrlID() != -1)
        return;
    CQVTPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pBar);
    if (pTabbed == NULL || pTabbed->GetTabWnd(0) == NULL)
        m_hEmbeddedBar = NULL;
}

// The old bar leaves the floating register before the new one enters. The hosted handle moves over
// only if it pointed at the old bar.
void CQVTPMiniFrameWnd::ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew)
{
    if (pOld != NULL)
        RegisterFloatingBar(pOld, FALSE);
    if (pOld != NULL && pNew != NULL && pOld->GetSafeHwnd() == m_hEmbeddedBar)
        m_hEmbeddedBar = pNew->GetSafeHwnd();
    if (pNew != NULL)
        RegisterFloatingBar(pNew, TRUE);
    SetRollUpTimer();
}

// The bar lays itself out first, because SizeToBar then fits the frame around the result.
void CQVTPMiniFrameWnd::RecalcBarLayout()
{
    if (CQVTPBaseControlBar* pBar = GetControlBar())
        pBar->RecalcLayout();
    SizeToBar();
}

CQVTPBaseControlBar* CQVTPMiniFrameWnd::GetSingleVisibleBar() const
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    return pBar != NULL && (pBar->GetStyle() & WS_VISIBLE) ? pBar : NULL;
}

BOOL CQVTPMiniFrameWnd::IsDockablePaneInside() const
{
    CQVTPBaseControlBar* pBar = GetControlBar();
    return pBar != NULL && pBar->IsDockablePane();
}

// A static inside the function is built on first use, so the list is ready even if another file's
// static objects ask for it during start-up.
CList<HWND, HWND>& CQVTPMiniFrameWnd::FrameWindows()
{
    static CList<HWND, HWND> frames;
    return frames;
}

void CQVTPMiniFrameWnd::RedrawAll()
{
    for (POSITION pos = FrameWindows().GetHeadPosition(); pos != NULL;)
    {
        const HWND hFrame = FrameWindows().GetNext(pos);
        // A handle that no longer maps to a live window object is passed over.
        if (CWnd::FromHandlePermanent(hFrame) != NULL)
            ::RedrawWindow(hFrame, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

// The rectangle is turned into position and size: (100, 50, 300, 200) gives a window of 200 by 150
// at (100, 50). Unlike CreateEx, this path neither looks for a dock manager nor starts a drag.
BOOL CQVTPMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    m_hDockSite = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : NULL;
    return CWnd::CreateEx(WS_EX_TOOLWINDOW, EnsureWindowClass(_T("QVTPMiniFrame")),
                          lpszWindowName != NULL ? lpszWindowName : _T(""), dwStyle | WS_CLIPCHILDREN, rect.left,
                          rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hDockSite, NULL);
}

// All checks on the parent come before the window is made, so a refusal leaves nothing to undo. A
// given parent must be a CFrameWnd with a dock manager; without a parent the frame may go without
// a manager.
BOOL CQVTPMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, CCreateContext* /*pContext*/)
{
    dwStyle |= WS_POPUP;
    CQVTPDockManager* pManager = m_pDockManager;
    if (pParentWnd != NULL)
    {
        if ((pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            dwExStyle |= WS_EX_LAYOUTRTL;
        if (!pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return FALSE;
        // A manager set beforehand wins over the one found through the parent.
        if (pManager == NULL)
        {
            CQVTPGlobalUtils utils;
            pManager = utils.FindDockManager(pParentWnd);
        }
        if (pManager == NULL)
            return FALSE;
    }
    m_hDockSite = pParentWnd != NULL ? pParentWnd->GetSafeHwnd() : NULL;
    if (!CWnd::CreateEx(dwExStyle, EnsureWindowClass(_T("QVTPMiniFrame")),
                        lpszWindowName != NULL ? lpszWindowName : _T(""), dwStyle, rect, pParentWnd, 0, NULL))
        return FALSE;
    // Set only once the window exists: MFC also calls PostNcDestroy when creation fails, and with
    // the flag already set the object would delete itself inside CreateEx.
    m_bDeleteWithWindow = TRUE;
    m_pDockManager = pManager;
    if (pManager != NULL)
        pManager->AddMiniFrame(this);
    m_pDragFrame->StartDrag(this);
    return TRUE;
}

// The last call for the window. With the flag set the object is gone afterwards, so code that
// destroys the frame must not touch its members again.
void CQVTPMiniFrameWnd::PostNcDestroy()
{
    if (m_bDeleteWithWindow)
        delete this;
}

void CQVTPMiniFrameWnd::HideFrame()
{
    // Closing only hides: the bar and its frame come back through the bars menu.
    ShowWindow(SW_HIDE);
    if (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar))
        ::ShowWindow(m_hEmbeddedBar, SW_HIDE);
}

void CQVTPMiniFrameWnd::AddControlBar(CQVTPBaseControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // The old value is kept to see below whether the border changes. The flag is renewed even when
    // the same bar is added again and the method returns early.
    const BOOL bWasToolbar = m_bHostsToolbar;
    m_bHostsToolbar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPBaseToolBar));
    if (pBar->GetSafeHwnd() == m_hEmbeddedBar)
        return;
    m_hEmbeddedBar = pBar->GetSafeHwnd();
    RegisterFloatingBar(pBar, TRUE);
    // The border follows the kind of bar hosted.
    if (m_hWnd != NULL && bWasToolbar != m_bHostsToolbar)
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_hWnd != NULL)
    {
        CString strText;
        pBar->GetWindowText(strText);
        SetWindowText(strText);
    }
    if (m_hWnd != NULL)
    {
        // The frame shows the bar's icons.
        SetIcon(reinterpret_cast<HICON>(pBar->SendMessage(WM_GETICON, ICON_SMALL)), FALSE);
        SetIcon(reinterpret_cast<HICON>(pBar->SendMessage(WM_GETICON, ICON_BIG)), TRUE);
    }
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar);
    // A closable bar gets the close button, plus the menu button if it is a toolbar with quick
    // customizing. A pane that cannot be closed keeps the present flags, applied once more.
    if (pBar->CanBeClosed())
        SetCaptionButtonFlags(pToolBar != NULL && pToolBar->HasCustomizeButton() && pToolBar->m_bQuickCustomize
                                  ? CaptionClose | CaptionMenu
                                  : CaptionClose);
    else if (!m_bHostsToolbar)
        SetCaptionButtonFlags(m_dwCaptionButtons);
    // A floating menu bar cannot be closed; its customize button shows as the menu button.
    if (pToolBar != NULL && pToolBar->IsMenuBar() && pToolBar->HasCustomizeButton())
        SetCaptionButtonFlags(CaptionMenu);
    SetRollUpTimer();
}

// Any bar given is taken off the floating register, but only the hosted one empties the frame. If
// another bar is still hosted, the method stops before the window is touched.
void CQVTPMiniFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL bHideWhenEmpty)
{
    m_bHideWhenEmpty = bHideWhenEmpty;
    if (pBar != NULL)
        RegisterFloatingBar(pBar, FALSE);
    if (pBar != NULL && pBar->GetSafeHwnd() == m_hEmbeddedBar)
    {
        m_hEmbeddedBar = NULL;
        KillRollUpTimer();
    }
    if (m_hEmbeddedBar != NULL || m_hWnd == NULL)
        return;
    // DestroyWindow acts at once and may delete this object. The posted check runs only after the
    // current call chain has unwound, so callers can still use the frame.
    if (bDestroy)
        DestroyWindow();
    else
        PostMessage(QVTPMSG_CHECKEMPTYMINIFRAME);
}
