// The docking layout engine of one frame window: the lists of what is docked at the frame
// edges and floats in mini frames, their layout in the client area, and the point queries
// that dragging code asks, hiding and restoring bars as a group, auto-hide strips, the saved
// layout.
#ifndef VORNA_TOOLKIT_QVTPDOCKMANAGER_H
#define VORNA_TOOLKIT_QVTPDOCKMANAGER_H

#include <unordered_map>
#include <vector>

#include <afx.h>
#include <afxcoll.h>
#include <afxwin.h>

#include <ctime>

class CFrameWnd;
class CWnd;
class CRuntimeClass;
class CQVTPBaseControlBar;
class CQVTPMiniFrameWnd;
class CQVTPSmartDockingManager;
class CQVTPDockBar;
class CQVTPDockingControlBar;
class CQVTPAutoHideToolBar;
class CQVTPBaseTabbedBar;

// One auto-hidden pane of a saved layout: its strip edge, visibility, place and the three
// state values of its strip.
class QVTP_AUTOHIDEBAR_SAVE_INFO
{
public:
    int m_nBarID = -1;
    DWORD m_dwAlignment = 0;
    BOOL m_bIsVisible = FALSE;
    CRect m_rectBar;
    std::vector<int> m_lstSiblingBars;
    int m_nFirst = 1;
    int m_nSecond = 1;
    int m_nThird = 1;
    CQVTPDockingControlBar* m_pSavedBar = NULL;
    void Serialize(CArchive& ar);
};

class CQVTPDockManager : public CObject
{
public:
    CQVTPDockManager();
    ~CQVTPDockManager() override;

    // Every toolkit frame attaches itself to its dock manager.
    BOOL SetFrame(CFrameWnd* pFrame);
    CFrameWnd* GetFrame() const { return m_pFrame; }

    // The bars list (outermost first) or, with bAutoHide, the auto-hide list.
    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                       BOOL bInsertForOuterEdge = FALSE);
    BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pExisting, BOOL bAfter = TRUE);
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                          BOOL bAutoHide = FALSE, CQVTPBaseControlBar* pReplacement = NULL);
    BOOL AddMiniFrame(CQVTPMiniFrameWnd* pFrame);
    BOOL RemoveMiniFrame(CQVTPMiniFrameWnd* pFrame);
    const CObList& GetBars() const { return m_lstBars; }
    const CObList& GetAutoHideBars() const { return m_lstAutoHideBars; }
    const CObList& GetMiniFrames() const { return m_lstMiniFrames; }

    // Lays out the docked bars in list order, outermost first.
    virtual void LayoutDockedBars(HDWP hdwp = NULL);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Clips a bar rectangle (frame client coordinates) to the docked-bar percentage limit.
    virtual BOOL AdjustRectToClientArea(CRect& rect, DWORD dwAlignment);
    // Frame-changed repaint of every bar and mini frame (after a theme change).
    virtual void RefreshBarFrames();
    void AdjustBarFrames() { RefreshBarFrames(); }

    virtual CQVTPBaseControlBar* ControlBarFromPoint(CPoint pt, int nSensitivity, BOOL bExactBar,
                                                     CRuntimeClass* pClass, BOOL bVisibleOnly = FALSE,
                                                     const CQVTPBaseControlBar* pBarToIgnore = NULL);
    virtual CQVTPBaseControlBar* ControlBarAtPointWithAlignment(CPoint pt, int nSensitivity, DWORD& dwAlignment,
                                                                CRuntimeClass* pClass = NULL,
                                                                const CQVTPBaseControlBar* pBarToIgnore = NULL);
    virtual CQVTPMiniFrameWnd* MiniFrameFromPoint(CPoint pt, CQVTPMiniFrameWnd* pFrameToIgnore = NULL,
                                                  BOOL bMultiPaneOnly = FALSE);
    // 0 no docking, 2 beside the target or at a frame edge, 3 as a tab into the target.
    virtual int GetDockingStatus(CPoint pt, int nSensitivity, DWORD dwEnabledAlignment,
                                 CQVTPBaseControlBar*& pTarget, const CQVTPBaseControlBar* pBarToIgnore = NULL,
                                 const CQVTPBaseControlBar* pDraggedBar = NULL);
    BOOL IsPointNearDockSite(CPoint pt, DWORD& dwAlignment, BOOL& bOuter);
    virtual CQVTPBaseControlBar* FindBarByID(UINT nID, BOOL bSearchMiniFrames = FALSE);

    // Where a dragged mini frame or bar would dock at a screen point: an empty rectangle for
    // nowhere; bTab and pTarget when it would join a pane as a tab.
    virtual void CalcFrameDockRect(CWnd* pDragged, CPoint pt, CRect& rect, BOOL& bTab,
                                   CQVTPBaseControlBar*& pTarget);
    // Window-update lock of the frame while an outline is dragged.
    void LockUpdate(BOOL bLock);
    BOOL IsUpdateLocked() const { return m_bLockUpdate; }

    // Runs on every move of a floating mini frame: 1 lets the move go on, 0 when the frame
    // docked or the move must stop.
    virtual int TrackMiniFrameDocking(CQVTPMiniFrameWnd* pMiniFrame);

    // The docking delay of a dragged mini frame: TRUE once the cursor has rested over the same
    // target with the same status for the delay (200 ms over a dock bar, 220 ms otherwise).
    // A changed target or status restarts it.
    BOOL DockingDelayElapsed(CQVTPBaseControlBar* pTarget, int nStatus);
    void ResetDockingDelay();

    // The docking layout under the section, one key per frame settings id.
    // The docking layout in the settings store: "DockingCBAndSliders" under
    // "<path>QVTPDockManager-<index>" (default section "QVTPDockManagers"). Loading only
    // stages the layout; ApplyLoadedState moves the windows. A damaged value fails the load
    // and blocks the apply.
    BOOL LoadState(LPCTSTR lpszProfileName, UINT uiID);
    BOOL SaveState(LPCTSTR lpszProfileName, UINT uiID);
    void Serialize(CArchive& ar) override;
    BOOL IsRestoreFailed() const { return m_bRestoreFailed; }
    // The owning frame may hold a loaded layout back from ApplyLoadedState.
    BOOL m_bApplyBlocked = FALSE;
    const CObList& GetLoadedBars() const { return m_lstLoadedBars; }
    const std::vector<QVTP_AUTOHIDEBAR_SAVE_INFO>& GetLoadedAutoHideRecords() const { return m_loadedAutoHide; }
    const CObList& GetLoadedMiniFrames() const { return m_lstLoadedMiniFrames; }
    // Set while any dock manager saves its layout, and while one applies a loaded layout
    // (bars then report the visibility the layout remembers).
    static BOOL SavingState;
    static BOOL RestoringLayout;
    // Applies the layout read by LoadState to the frame's bars.
    void ApplyLoadedState();

    // ---- hiding and restoring bars and mini frames as a group ----
    // Print preview entry (TRUE) and exit (FALSE): the exit shows only what the entry hid.
    void HideForPreview(BOOL bHide);
    // In-place activation of an OLE object: FALSE hides the bars with the hide-in-place
    // style (0x0008), TRUE shows them again.
    virtual void HideInPlaceBars(BOOL bShow);
    // Deactivation (FALSE) and activation (TRUE) of an MDI child or the application. A frame
    // that is not an MDI child hides only its mini frames that host a toolbar.
    virtual void ShowMiniFrames(BOOL bShow);
    // Every visible mini frame (FALSE), then the same ones again (TRUE).
    void ShowAllMiniFrames(BOOL bShow);
    // Print preview also hides the auto-hide bars and panes while an in-place object is active.
    static BOOL HidePanesWhenPreviewing;

    // ---- dock bars and the bar list ----
    // The first dock bar of an edge, from the outer end of the list (bOuter) or the inner end.
    virtual CQVTPDockBar* FindDockBar(DWORD dwAlignment, BOOL bOuter);
    virtual CQVTPDockBar* FindDockBarByControlBar(CQVTPBaseControlBar* pBar);
    // Every dock bar re-fits its rows, then the layout runs.
    virtual void FitDockBarRows();
    // Docks a bar at a frame edge: panes through DockToFrameWindow (a dock bar id picks the
    // edge), other bars into the first dock bar (of that id, when one is given) that takes them.
    void DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect);
    // The bars of the frame: those inside dock bars, the listed ones, with bIncludeAutoHide the
    // auto-hide panes, with bIncludeTabs the tabs of tabbed panes, and the floating ones.
    void GetControlBarList(CObList& lstBars, BOOL bIncludeAutoHide = FALSE, CRuntimeClass* pClass = NULL,
                           BOOL bIncludeTabs = FALSE);

    // ---- Z order, messages and repainting ----
    // Raises the docked bars of an edge (0: all), innermost first; bExcludeDocked passes over
    // the innermost control bars and sliders up to the first other element.
    void BringBarsToTop(DWORD dwAlignment = 0, BOOL bExcludeDocked = TRUE);
    // The mini frame list takes the windows' Z order (topmost first).
    void SortMiniFramesByZOrder();
    // Sends a message to every bar and all its descendants, then to every auto-hide pane.
    void BroadcastToBars(UINT message, WPARAM wParam, LPARAM lParam);
    void BroadcastToMiniFrames(UINT message, WPARAM wParam, LPARAM lParam);
    void RedrawMiniFrames();

    // ---- auto-hide ----
    // Every slid-out auto-hide pane but one slides back.
    void HideAutoHidePanes(CQVTPDockingControlBar* pExcept = NULL, BOOL bImmediately = FALSE);
    // A pane enters auto-hide mode: it joins the strip given, or a new strip in the
    // auto-hide dock bar of its edge. Null without such a dock bar or when the strip could
    // not be created.
    CQVTPAutoHideToolBar* AddAutoHideStrip(CQVTPDockingControlBar* pPane, CQVTPAutoHideToolBar* pStrip = NULL);
    // bIsStrip: an auto-hide slider takes its place at the client area edge; otherwise a
    // sliding pane and its slider are stretched along the client area and put at its edge.
    void AlignAutoHideStrip(CQVTPBaseControlBar* pBar, BOOL bIsStrip);
    // Run-time class of a new auto-hide strip (a CQVTPAutoHideToolBar).
    static CRuntimeClass* AutoHideStripClass;
    // Run-time class of the default sliders a layout load makes (a CQVTPSlider).
    static CRuntimeClass* SliderClass;

    // Mode 128 is stored as 129.
    static void SetDockingMode(int nMode, int nSmartDockingTheme = 0);
    static int GetDockingMode() { return s_nDockingMode; }
    static int GetSmartDockingTheme() { return s_nSmartDockingTheme; }
    // While set, no dock manager recalculates its layout (set around a state load).
    static BOOL LayoutSuspended;
    // Set by a new theme: the smart docking markers are rebuilt on their next use.
    static BOOL RebuildMarkersOnNextUse;
    static int DockBarDelay;
    static int PaneDelay;
    // The clock of the docking delays (clock() units); tests replace it.
    static clock_t (*Clock)();

    // Null until smart docking has been used with this frame.
    CQVTPSmartDockingManager* GetSmartDockingManager() const { return m_pSDManager; }
    // Made for the frame on first use (again after a theme change); a drag starts its markers.
    CQVTPSmartDockingManager* EnsureSmartDockingManager();
    void StartSmartDocking(CWnd* pDraggedWnd);

    BOOL m_bEnableAdjustLayout;
    BOOL m_bDisableRecalcLayout;
    CRect m_rectInPlace;
    CRect m_rectDockBarBounds;
    CRect m_rectClientAreaBounds;
    DWORD m_dwPaneDockAlignment;
    BOOL m_bHiddenForPreview;
    BOOL m_bInPlaceHidden;

    CFrameWnd* m_pFrame;
    // Owned: deleted with the dock manager.
    CQVTPSmartDockingManager* m_pSDManager;
    // Floating frames of panes may maximize; with the second option a caption double-click
    // maximizes them instead of docking their panes back.
    BOOL m_bEnableMaximizeFloatingFrames = FALSE;
    BOOL m_bMaximizeFloatingFramesByDblClick = FALSE;

    // ---- used by the bars: the bars menu (bodies in toolkit/bars/QVTPBarsMenu.cpp) ----
    // The frame offers a context menu of its bars; an optional customize item ends it.
    void EnableBarsMenu(BOOL bEnable = TRUE, UINT uiCustomizeCmd = 0, LPCTSTR lpszCustomizeText = NULL,
                        BOOL bToolbarsOnly = FALSE, BOOL bListRebarBands = FALSE);
    BOOL IsBarsMenuEnabled() const { return m_bBarsMenuEnabled; }
    // Toolbars first, then (unless toolbars only) the other bars after a separator; each
    // item's command id is the bar's control id.
    void BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly);
    // 1 when the id was a bars-menu item: an update request (nCode -1, pExtra the CCmdUI)
    // checks it while the menu is shown; a command shows or hides the bar and forgets the map.
    int OnBarsMenuCommand(UINT nID, int nCode, void* pExtra);
    // Shows the bars menu as a toolkit popup menu at a screen point over the top-level
    // frame; nothing without an enabled menu or a frame. The bar asking is not read.
    void ShowBarsMenu(CPoint ptScreen, CQVTPBaseControlBar* pBar = NULL);
    void AddHiddenPane(CWnd* pPane);
    void RemoveHiddenPane(CWnd* pPane);
    const CList<HWND, HWND>& GetHiddenPanes() const { return m_lstHiddenPanes; }
    BOOL IsBarsMenuShown() const { return m_bBarsMenuShown; }
    void SetBarsMenuShown(BOOL bShown) { m_bBarsMenuShown = bShown; }
    void ClearBarsMenuShown() { m_bBarsMenuShown = FALSE; }
    BOOL m_bBarsMenuEnabled = FALSE;
    UINT m_uiBarsMenuCustomizeCmd = 0;
    CString m_strBarsMenuCustomizeText;
    BOOL m_bBarsMenuToolbarsOnly = FALSE;
    BOOL m_bBarsMenuListRebarBands = FALSE;
    BOOL m_bBarsMenuShown = FALSE;
    CMap<UINT, UINT, CQVTPBaseControlBar*, CQVTPBaseControlBar*> m_mapBarsMenu;
    // ---- end of what the bars use ----

protected:
    void AlignByRect(const CRect& rectBounds, CRect& rect, DWORD dwAlignment, BOOL bHorizontal, BOOL bResizable);
    void CalcAutoHideCorners();
    BOOL IsRTL() const;
    BOOL IsOLEContainerMode() const;

    CObList m_lstBars;
    CObList m_lstAutoHideBars;
    CObList m_lstMiniFrames;
    BOOL m_bAdjusting;
    BOOL m_bLockUpdate;
    BOOL m_bRecalculating;
    CQVTPBaseControlBar* m_pLastTarget;
    // The multi-pane frame a dragged frame rests over, and since when (stacking delay).
    CQVTPMiniFrameWnd* m_pLastStackTarget = NULL;
    clock_t m_clkStackStart = 0;
    int m_nLastStatus;
    clock_t m_clkDelayStart;
    // What each kind of hiding hid, to be shown again by its counterpart.
    CObList m_lstPreviewHidden;
    CList<HWND, HWND> m_lstInPlaceHiddenBars;
    CList<HWND, HWND> m_lstHiddenMiniFrames;
    // Docking panes taken out of the layout (closed by the user); the bars menu lists them.
    CList<HWND, HWND> m_lstHiddenPanes;
    // What a load staged for ApplyLoadedState.
    CObList m_lstLoadedBars;
    CObList m_lstLoadedTabbedBars;
    // Floating frames made by the last load; they take their bars back when it is applied.
    CObList m_lstLoadedMiniFrames;
    // The window each staged bar and frame had when it was staged. Applying a layout destroys
    // windows (a loaded slider emptied when a floating frame takes its pane back goes, object
    // and all), so a staged object is used only while it still owns that window.
    std::unordered_map<const CObject*, HWND> m_stagedWindows;
    void StageWindow(CObject* pWnd);
    BOOL IsStagedAlive(const CObject* pObj) const;
    void DropGoneStaged(CObList& list) const;
    void DestroyLoadedMiniFrames();
    // A tabbed pane of a loaded slider takes back the panes saved as its tabs.
    void AttachSavedTabs(CQVTPBaseTabbedBar* pTabbed);
    std::vector<QVTP_AUTOHIDEBAR_SAVE_INFO> m_loadedAutoHide;
    // Ids of the panes the user had closed; the apply takes them out of the layout.
    std::vector<int> m_loadedHiddenIds;
    // A failed load leaves nothing behind: made sliders and frames go, loaded flags clear.
    void UndoLoad();
    void ApplyLoadedHiddenPanes();
    BOOL m_bRestoreFailed = FALSE;
    CList<HWND, HWND> m_lstHiddenFloatingFrames;

private:
    static int s_nDockingMode;
    static int s_nSmartDockingTheme;

    CQVTPDockManager(const CQVTPDockManager&) = delete;
    CQVTPDockManager& operator=(const CQVTPDockManager&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPDOCKMANAGER_H
