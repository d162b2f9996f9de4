// The small floating frame that carries a floating bar, and its multi-pane form. Declared
// with what the foundation's docking utilities need (the hosted bar, the dock manager, the
// frame it belongs to); the panes component completes them.
#pragma once

#include <afxwin.h>

class CQVTPBaseControlBar;
class CQVTPDockManager;

class CQVTPMiniFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CQVTPMiniFrameWnd)
public:
    CQVTPMiniFrameWnd();

    // The hosted bar's window object; null when the frame is empty.
    CQVTPBaseControlBar* GetControlBar() const;
    // The one visible bar of the frame, or null.
    virtual CQVTPBaseControlBar* GetSingleVisibleBar() const;
    virtual BOOL IsDockablePaneInside() const;
    // What a bar that floats asks of its frame; completed by its own component. Until then
    // the frame is a plain pop-up window that holds one bar.
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    virtual void AddControlBar(CQVTPBaseControlBar* pBar);
    virtual void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bNoDelayedDestroy = FALSE);
    // Lays the hosted bars out again.
    virtual void RecalcLayout() {}
    // Whether the frame may close (its frame's close hook decides; completed by its own
    // component, which allows until then), and hiding the frame with its bar.
    virtual BOOL CanClose() { return TRUE; }
    virtual void HideFrame();
    // The floating place the frame remembers for its bar (screen), and its pin state.
    CRect m_rectRecentFloatingRect;
    int m_nPinState = 0;
    // Repaints every floating mini frame (after a theme switch).
    static void RedrawAll();

    // What the dock manager asks while the frame is dragged; the panes component answers.
    // Docks the hosted bars by a method (0 none or to the target, 1 beside, 2 as a tab):
    // 1 lets the move go on, 0 stops it.
    virtual int DockBarsByMethod(int /*nMethod*/, CQVTPBaseControlBar* /*pTarget*/, BOOL /*bRecalc*/) { return 1; }
    // The timer that brings a resting cursor's docking about.
    virtual void SetDockingDelayTimer(UINT /*nMs*/) {}
    virtual void KillDockingDelayTimer() {}

    // The hosted bar's window.
    HWND m_hEmbeddedBar;
    // The frame window the mini frame belongs to (its owner at creation).
    HWND m_hDockSite;
    // May be null: then the dock manager is searched from the dock site.
    CQVTPDockManager* m_pDockManager;
    // The frame shows as active (its caption and border in the active colours).
    BOOL m_bActive = FALSE;
};

class CQVTPMultiMiniFrameWnd : public CQVTPMiniFrameWnd
{
    DECLARE_DYNAMIC(CQVTPMultiMiniFrameWnd)
public:
    CQVTPMultiMiniFrameWnd() {}
};
