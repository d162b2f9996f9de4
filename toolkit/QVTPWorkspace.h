// The toolkit's workspace: the process-wide managers (keyboard, context menu, mouse, user
// tools, tear-off menus, shell, tooltips) and the load and save of a frame window's whole
// user-interface state under one registry section.
#ifndef VORNA_TOOLKIT_QVTPWORKSPACE_H
#define VORNA_TOOLKIT_QVTPWORKSPACE_H

#include <afxwin.h>

class CFrameWnd;
class CQVTPFrameImpl;
class CQVTPFrameWnd;
class CQVTPMDIFrameWnd;
class CQVTPPopupMenu;

class CQVTPWorkspace
{
public:
    // The state format SaveState writes.
    enum { StateVersionMajor = 22, StateVersionMinor = 10 };

    explicit CQVTPWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CQVTPWorkspace();

    // Always TRUE once it runs; every registry step that fails is skipped. A state whose
    // version key is missing or unknown is not read at all.
    virtual BOOL LoadState(LPCTSTR lpszSectionName = NULL, CQVTPFrameImpl* pFrameImpl = NULL);
    virtual BOOL DeleteSavedState(LPCTSTR lpszSectionName = NULL);
    // FALSE at once while saving is disabled.
    virtual BOOL SaveState(LPCTSTR lpszSectionName = NULL, CQVTPFrameImpl* pFrameImpl = NULL);
    virtual BOOL ExecuteViewMouseCommand(CWnd* pWndView, int iViewId);
    virtual BOOL TrackContextMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner);
    // "SOFTWARE\<key>\<profile>\<section>\[<sub-section>\]"; empty without registry key or profile.
    virtual CString BuildSectionPath(LPCTSTR lpszSubSection);
    virtual void ShowContextHelp(CWnd* pWnd, DWORD_PTR dwData);
    // TRUE when the application ran the popup menu itself.
    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual void SaveFrameState(CQVTPFrameImpl* pFrameImpl);
    virtual void OnBeforeLoadState() {}
    virtual void OnAfterLoadState() {}
    virtual void OnBeforeSaveState() {}
    virtual void OnAfterSaveState() {}
    // A frame is closing; its placement is stored next.
    virtual void OnClosingMainFrame(CQVTPFrameImpl* /*pFrameImpl*/) {}
    // The main window's placement under "WindowPlacement": all three values or failure. A
    // rectangle no window can have (empty, upside down, a side beyond int) is a failure.
    virtual BOOL ReadMainPlacement(CRect& rectNormal, int& nFlags, int& nShowCmd);
    virtual BOOL WriteMainPlacement(const CRect& rectNormal, int nFlags, int nShowCmd);
    // FALSE without doing anything when the program runs embedded or automated, or when
    // no placement is stored. A stored rectangle wholly off the work area leaves the window
    // where it is (the show command still comes back). Any show command but maximised
    // restores the window normal.
    virtual BOOL RestoreMainPlacement(CWnd* pWnd);
    // Where a window stored at rectStored (screen coordinates) comes back on the work area:
    // at the top-left corner of its part that lies there, its size cut to the work area.
    // FALSE when no part of it lies there.
    static BOOL FitStoredPlace(const CRect& rectStored, const CRect& rectWork, CRect& rectPlaced);
    // TRUE when a stored rectangle has a size a window can have: neither empty nor upside
    // down, its width and height within int (measured wide: from INT_MIN to INT_MAX looks one
    // pixel narrow in int).
    static BOOL HasWindowSize(const CRect& rect);
    // The work area of the monitor nearest the point.
    static CRect WorkAreaNear(CPoint pt);

    // The loaded state's version packed for the components' readers; -1 when not loaded.
    int GetStateVersion() const;
    static int PackStateVersion(int nMajor, int nMinor);

    CStringArray& GetPinnedPaths(BOOL bFiles) { return bFiles ? m_arPinnedFiles : m_arPinnedFolders; }
    BOOL IsPathPinned(LPCTSTR lpszPath, BOOL bFiles);
    void PinPath(LPCTSTR lpszPath, BOOL bFiles, BOOL bPin);

    // DWORD values of the section key itself.
    int ReadSectionInt(LPCTSTR lpszName, int nDefault);
    BOOL WriteSectionInt(LPCTSTR lpszName, int nValue);

    BOOL LoadFrameState(CQVTPMDIFrameWnd* pFrame, LPCTSTR lpszSectionName = NULL);
    BOOL LoadFrameState(CQVTPFrameWnd* pFrame, LPCTSTR lpszSectionName = NULL);

    // Each does nothing and answers FALSE when the manager exists already.
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();
    BOOL InitShellManager();
    BOOL InitTooltipManager();

    BOOL m_bLoadUserToolbars;
    CString m_strRegSection;
    // One per manager the workspace created (and deletes), in this order.
    BOOL m_bKeyboardManagerAutocreated;
    BOOL m_bContextMenuManagerAutocreated;
    BOOL m_bMouseManagerAutocreated;
    BOOL m_bUserToolsManagerAutocreated;
    BOOL m_bTearOffManagerAutocreated;
    BOOL m_bShellManagerAutocreated;
    BOOL m_bTooltipManagerAutocreated;
    int m_iSavedVersionMajor;
    int m_iSavedVersionMinor;
    // Load and save only the toolbars of the frame being loaded or saved.
    BOOL m_bLoadSaveFrameBarsOnly;
    BOOL m_bSaveState;
    // Also the class library's own dock state, under "<section>\ControlBars".
    BOOL m_bRegistryDockState;
    BOOL m_bResourceSmartUpdate;
    BOOL m_bForceImageReset;
    BOOL m_bRestoreMainPlacement;
    BOOL m_bTaskbarInteraction;
    // Dialogs, frames and panes pass a wheel message they do not use to the window under
    // the pointer.
    BOOL m_bRouteMouseWheel;
    CStringArray m_arPinnedFiles;
    CStringArray m_arPinnedFolders;
    BOOL m_bCreateMissingMenuBar;
    // Set while a frame covers the screen; cleared when full screen ends.
    BOOL m_bFullScreen = FALSE;

private:
    // Opens the version key and, when it names a known format, reads the version and the
    // pinned lists. FALSE: the stored state is not to be read.
    BOOL LoadVersionAndPinned();

    CQVTPWorkspace(const CQVTPWorkspace&) = delete;
    CQVTPWorkspace& operator=(const CQVTPWorkspace&) = delete;
};

// The one workspace of the process, or null.
CQVTPWorkspace* QVTPGetWorkspace();

// The forced top-level frame when one is set, else the window's top-level frame.
CFrameWnd* QVTPTopFrameOf(CWnd* pWnd);
// Set by toolkit frames while activated when the main window is not a toolkit frame.
extern CFrameWnd* g_pQVTPForcedTopFrame;

// Whether the command line carries the "Embedding" or "Automation" switch ('/' or '-',
// any case), as the class library's command-line parser reads them.
BOOL QVTPIsRunEmbeddedOrAutomated(LPCTSTR lpszCmdLine);

#endif  // VORNA_TOOLKIT_QVTPWORKSPACE_H
