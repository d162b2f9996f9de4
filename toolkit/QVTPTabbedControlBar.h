// Tabbed panes. Declared with the class-wide switch the docking utilities read; the panes
// component completes them.
#pragma once

#include "QVTPDockingControlBar.h"

class CQVTPBaseTabbedBar : public CQVTPDockingControlBar
{
    DECLARE_DYNAMIC(CQVTPBaseTabbedBar)
public:
    CQVTPBaseTabbedBar() {}

    // What the drag frame's tab preview asks of the pane's tab window; the panes component
    // answers from its tab window.
    virtual int GetVisibleTabsNum() const { return 0; }
    virtual BOOL IsHideSingleTab() const { return FALSE; }
    // Adds a detachable tab without image for the window; its index, or -1.
    virtual int AddTab(CWnd* /*pWnd*/, LPCTSTR /*lpszLabel*/) { return -1; }
    virtual CWnd* GetTabWnd(int /*nTab*/) const { return NULL; }
    virtual BOOL RemoveTab(int /*nTab*/) { return FALSE; }
    // What detaching a tab asks; completed by its own component. Floats the tab's pane out
    // of the tabbed pane (TRUE when it floats).
    virtual BOOL FloatTab(CWnd* /*pWnd*/, int /*nTab*/, int /*nMethod*/, BOOL /*bHide*/) { return FALSE; }
    // The tab window holding the tabs (its archive keeps the tab order of a saved layout).
    virtual CWnd* GetTabWindow() const { return NULL; }
    // The last pane takes the tabbed pane's place in its dock container and pane list.
    // Completed by its own component.
    virtual void ReplaceByPane(CQVTPBaseControlBar* /*pPane*/) {}
    // Whether an emptied tabbed pane may destroy itself.
    virtual BOOL CanDetachTabs() const { return TRUE; }
    // Appends the panes of the tabs to the list (the dock manager's bar list asks it).
    virtual void CollectTabbedPanes(CObList& /*lstPanes*/) const {}
    // What the container tree's archive asks of a tabbed pane stored inline (its own
    // component completes them): the number of tabs; the tab list (a count, then the control
    // ids of the tabs' panes); the tab window's state.
    virtual int GetTabsNum() const { return 0; }
    virtual void SerializeOnStore(CArchive& ar)
    {
        const int nTabs = GetTabsNum();
        ar << nTabs;
        for (int i = 0; i < nTabs; ++i)
        {
            CWnd* pTab = GetTabWnd(i);
            ar << (pTab != NULL ? pTab->GetDlgCtrlID() : 0);
        }
    }
    virtual void SerializeTabWnd(CArchive& /*ar*/) {}
    // What restoring a saved layout asks (the tabbed panes' component completes them): the
    // tab order and labels its tab window read put back (bAfterLayout: the layout's last
    // step), and the tab holding a bar removed (the tabs left).
    virtual void ApplySavedTabs(BOOL /*bAfterLayout*/) {}
    virtual int RemoveTabOfBar(CQVTPBaseControlBar* pBar)
    {
        for (int i = 0; i < GetTabsNum(); ++i)
            if (GetTabWnd(i) == pBar)
            {
                RemoveTab(i);
                break;
            }
        return GetTabsNum();
    }
    // Reads a tab list written by SerializeOnStore.
    static void ReadTabIDs(CArchive& ar, CList<UINT, UINT>& lstIds)
    {
        int nCount = 0;
        ar >> nCount;
        if (nCount < 0)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar.CheckAvailable(static_cast<ULONGLONG>(nCount), sizeof(UINT));
        for (int i = 0; i < nCount; ++i)
        {
            UINT nId = 0;
            ar >> nId;
            lstIds.AddTail(nId);
        }
    }
};

class CQVTPTabbedControlBar : public CQVTPBaseTabbedBar
{
    DECLARE_DYNAMIC(CQVTPTabbedControlBar)
public:
    CQVTPTabbedControlBar() {}

    // Gives every tabbed pane the tab style of the current theme.
    static void ResetAllTabStyles();

    // Window-region mode of the docking layout; off unless an application turns it on.
    static BOOL DockingWindowRegionMode;
};
