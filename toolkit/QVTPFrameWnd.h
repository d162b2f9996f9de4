// The toolkit's frame windows: single-document frame, MDI frame and MDI child. Each holds
// the dock manager of its docking layout and the frame implementation they share. Only
// that, and the MDI frame's tab switches the theme switch sets, is declared so far; the
// frames component completes the classes.
#pragma once

#include <afxframe.h>

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"

class CQVTPDockingControlBar;
class CQVTPMiniFrameWnd;

class CQVTPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CQVTPFrameWnd)
public:
    CQVTPFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    CQVTPDockManager m_dockManager;
    CQVTPFrameImpl m_Impl;
};

// The MDI tab settings the theme switch replaces.
struct CQVTPMDITabParams
{
    int m_nTabStyle = 3;
    int m_nOptionA = 0;
    BOOL m_bAutoColor = FALSE;
    int m_nOptionB = 0;
    int m_nOptionC = 1;
    // Set when the values came from a theme switch.
    BOOL m_bThemeApplied = FALSE;
};

class CQVTPMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CQVTPMDIFrameWnd)
public:
    CQVTPMDIFrameWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }

    BOOL AreMDITabs() const { return m_bMDITabs; }
    BOOL IsMDITabbedGroup() const { return m_bMDITabGroups; }
    const CQVTPMDITabParams& GetMDITabParams() const { return m_mdiTabParams; }
    void EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabParams& params);
    void EnableMDITabs(BOOL bEnable, BOOL bIcons, int nLocation, BOOL bCloseButton, int nTabStyle,
                       BOOL bDocumentMenu);
    // The MDI tab window's automatic colours and further options.
    void SetMDITabOptions(BOOL bAutoColor, int nOptionC, int nOptionA, int nOptionB);
    // Asked by docking panes whether they may become tabbed documents here.
    virtual BOOL QueryDockSiteMDIFrame() { return TRUE; }

    CQVTPDockManager m_dockManager;
    CQVTPFrameImpl m_Impl;
    BOOL m_bMDITabs = FALSE;
    BOOL m_bMDITabGroups = FALSE;
    CQVTPMDITabParams m_mdiTabParams;
};

class CQVTPMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CQVTPMDIChildWnd)
public:
    CQVTPMDIChildWnd();
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask on every move of their own.
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }
    // The docking pane the child shows as a tabbed document, or null. Completed by its own
    // component.
    CQVTPDockingControlBar* GetTabbedPane() const { return m_pTabbedPane; }

    CQVTPDockManager m_dockManager;
    CQVTPDockingControlBar* m_pTabbedPane = NULL;
};
