// Tabbed panes: a docking pane whose client area is a tab window, every tab holding another
// pane (or a plain window wrapped into a docking wrapper). Bodies in
// toolkit/bars/QVTPTabbedControlBar.cpp.
#ifndef VORNA_TOOLKIT_QVTPTABBEDCONTROLBAR_H
#define VORNA_TOOLKIT_QVTPTABBEDCONTROLBAR_H

#include <vector>

#include "QVTPDockingControlBar.h"

class CQVTPBaseTabWnd;

class CQVTPBaseTabbedBar : public CQVTPDockingControlBar
{
    DECLARE_SERIAL(CQVTPBaseTabbedBar)
public:
    // With auto-destroy the pane frees itself once its window is gone.
    explicit CQVTPBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    ~CQVTPBaseTabbedBar() override;

    // ---- tab access (0 or null without a tab window) ----
    virtual CQVTPBaseTabWnd* GetTabWnd() const { return m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL CanDetachTabs() const { return TRUE; }
    virtual BOOL ShouldSaveTabsState() const { return TRUE; }
    // Adds the bar as a tab; a tabbed pane given here hands over all its tabs instead (and
    // goes), answering 0.
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide);
    virtual BOOL DetachTabOfBar(CWnd* pBar, BOOL bHide);
    // 1 while tabs remain; 0 when the bar had no tab or the emptied pane went.
    virtual BOOL RemoveTabOfBar(CWnd* pBar);
    virtual BOOL SetTabOfBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindBarByID(UINT nID);
    // The tab's window; with unwrap, the window a docking wrapper holds.
    virtual CWnd* GetTabBar(int nTab, BOOL bUnwrap = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& nTab);
    // Every tab floats as a double click on it would float it, the last tab first; hide
    // floats them hidden. FALSE when a tab refused (the tabs before it stay).
    virtual BOOL FloatAllTabs(BOOL bHide);
    virtual void SerializeTabWnd(CArchive& ar);
    // A count, then the control id of every tab's window (the count even without tabs).
    virtual void SerializeOnStore(CArchive& ar);
    virtual void SetTabbedOption(BOOL bCaptionFollowsTab) { m_bCaptionFollowsTab = bCaptionFollowsTab; }
    virtual BOOL GetTabbedOption() const { return m_bCaptionFollowsTab; }
    // Appends the tabs' docking panes of exactly that class (any with null); the tab count.
    virtual int CollectTabbedPanes(CObList& lstPanes, CRuntimeClass* pClass) const;
    virtual void OnActivateTab(int /*nTab*/) {}

    // What the bars menu, the dock manager and the drag frame's preview ask: every tab's
    // docking pane; the tab at an index; a detachable tab without image (its index or -1);
    // removing the tab at an index.
    virtual void CollectTabbedPanes(CObList& lstPanes) const { CollectTabbedPanes(lstPanes, NULL); }
    virtual CWnd* GetTabWnd(int nTab) const { return GetTabBar(nTab, FALSE); }
    virtual int AddTab(CWnd* pWnd, LPCTSTR lpszLabel);
    virtual BOOL RemoveTab(int nTab);
    CWnd* GetTabWindow() const;
    // The last pane takes the emptied tabbed pane's place in its container and pane list.
    virtual void ReplaceByPane(CQVTPBaseControlBar* pPane);
    // The tab order and labels read with the tab window's state.
    virtual void ApplySavedTabs(BOOL bUseTabIndexes);

    // Reads a tab list written by SerializeOnStore.
    static void ReadTabIDs(CArchive& ar, CList<UINT, UINT>& lstIds);

    // The tab ids in tab order as they were before the last LoadState.
    void SaveTabOrder();
    const CArray<int, int>& GetDefaultTabsOrder() const { return m_arDefaultTabsOrder; }

    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }
    void SetAutoDestroy(BOOL bAutoDestroy) { m_bAutoDestroy = bAutoDestroy; }

    // ---- overrides ----
    // The pane's archive, then the auto-destroy flag (which loading ignores: a pane read
    // from a layout always frees itself).
    void Serialize(CArchive& ar) override;
    HICON GetBarIcon(BOOL bBig) override;
    BOOL CanFloat() const override;
    BOOL FloatControlBar(const CRect& rectScreen, int nMethod, BOOL bShow) override;
    // The active tab's pane, or every visible tab's pane, becomes an MDI tabbed document and
    // leaves the tabs; a pane left with only hidden tabs hides itself.
    void ConvertToTabbedDocument(BOOL bActiveTabOnly) override;
    void RecalcLayout() override;
    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1) override;
    void GetMinSize(CSize& size) const override;
    BOOL DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    void StoreRecentDockSiteInfo() override;
    CQVTPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CQVTPAutoHideToolBar* pCurrentBar = NULL,
                                          BOOL bAnimate = TRUE) override;
    void OnChangeActiveState() override;
    // The window-position menu speaks for the pane in the active tab.
    BOOL LoadPaneMenuString(UINT nID, CString& strText) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnChangeActiveTab(int nTab);

    BOOL m_bAutoDestroy;
    CQVTPBaseTabWnd* m_pTabWnd = NULL;
    BOOL m_bCaptionFollowsTab = TRUE;
    CArray<int, int> m_arDefaultTabsOrder;
    // Set once WM_CREATE succeeded: only a window that exists frees its object.
    BOOL m_bWindowMade = FALSE;
};

class CQVTPTabbedControlBar : public CQVTPBaseTabbedBar
{
    DECLARE_SERIAL(CQVTPTabbedControlBar)
public:
    explicit CQVTPTabbedControlBar(BOOL bAutoDestroy = FALSE);
    ~CQVTPTabbedControlBar() override;

    // Gives every live tabbed pane the tab look of the current theme.
    static void ResetAllTabStyles();

    void GetTabArea(CRect& rectTop, CRect& rectBottom) const override;
    BOOL IsTabLocationBottom() const override;
    BOOL CanBeAttachedAsTab() const override { return FALSE; }
    void OnPressCloseButton() override;
    BOOL FloatTab(CWnd* pBar, int nTab, int nMethod, BOOL bHide) override;
    BOOL DetachTabOfBar(CWnd* pBar, BOOL bHide) override;

    // Class-wide settings (nothing in the program changes them): the tab window's class,
    // its style code, tabs along the top, automatic tab colours.
    static CRuntimeClass* TabWndClass;
    static int TabStyle;
    static BOOL TabsOnTop;
    static BOOL AutoColor;
    static CArray<COLORREF, COLORREF> AutoColors;
    // Every live tabbed pane window, in creation order.
    static std::vector<HWND> LivePanes;

    // Window-region mode of the docking layout; off unless an application turns it on.
    static BOOL DockingWindowRegionMode;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate();
};

#endif  // VORNA_TOOLKIT_QVTPTABBEDCONTROLBAR_H
