// The window base of everything that sits along a frame edge: control bars, docking
// panes, dock bars and sliders. Declared with what the foundation's docking utilities and
// band-state store need; the control bars component completes it.
#pragma once

#include <afxframe.h>

#include "QVTPWnd.h"

class CQVTPMiniFrameWnd;

class CQVTPBaseControlBar : public CQVTPWnd
{
    DECLARE_DYNAMIC(CQVTPBaseControlBar)
public:
    CQVTPBaseControlBar();

    virtual BOOL IsDockablePane() const { return FALSE; }
    virtual int GetCaptionHeight() const { return 0; }

    // What the dock manager's layout asks of every docked bar; the control bars component
    // overrides them.
    virtual BOOL IsHorizontal() const { return (m_dwBarStyle & CBRS_ORIENT_HORZ) != 0; }
    virtual CSize CalcBarSize(CSize size, BOOL /*bStretch*/, BOOL /*bHorz*/) { return size; }
    virtual BOOL UsesSliderDocking() const { return FALSE; }
    virtual BOOL IsMovable() const { return TRUE; }
    virtual void AdjustLayout() {}
    void SetDockSite(CFrameWnd* pFrame) { m_pDockSite = pFrame; }
    CFrameWnd* GetDockSite() const { return m_pDockSite; }

    DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }

    // The floating frame that holds the bar, or null when it is docked.
    CQVTPMiniFrameWnd* GetParentMiniFrame() const;
    BOOL IsFloating() const { return GetParentMiniFrame() != NULL; }

    // Without a deferred-position handle the bar moves at once and null comes back.
    HDWP SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                              HDWP hdwp = NULL);

    // Hosted as a dialog control (painted in the button colours unless the second look
    // flag asks for the bar colours), and drawn on glass.
    BOOL m_bIsDlgControl;
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;

    DWORD m_dwEnabledAlignment;
    DWORD m_dwBarStyle;
    // Visibility read from a saved layout, used while that layout is restored.
    BOOL m_bRecentVisibleState;
    // The frame whose dock manager lists the bar (not owned).
    CFrameWnd* m_pDockSite = NULL;
};
