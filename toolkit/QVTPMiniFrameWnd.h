// The small floating frame that carries a floating bar, and its multi-pane form. Declared
// with what the foundation's docking utilities need (the hosted bar, the dock manager, the
// frame it belongs to); the panes component completes them.
#ifndef VORNA_TOOLKIT_QVTPMINIFRAMEWND_H
#define VORNA_TOOLKIT_QVTPMINIFRAMEWND_H

#include <afxwin.h>

#include "QVTPBarContainerManager.h"

class CQVTPBaseControlBar;
class CQVTPDockingControlBar;
class CQVTPCaptionButton;
class CQVTPControlBar;
class CQVTPDockManager;
class CQVTPDockingControlBar;
class CQVTPDragFrameImpl;
class CQVTPPopupMenu;
class CQVTPShadowManager;
class CToolTipCtrl;

class CQVTPMiniFrameWnd : public CWnd
{
    DECLARE_SERIAL(CQVTPMiniFrameWnd)
public:
    CQVTPMiniFrameWnd();
    ~CQVTPMiniFrameWnd() override;

    // The hosted bar's window object; null when the frame is empty.
    virtual CQVTPBaseControlBar* GetControlBar() const;
    // 1 with a hosted bar (0 without); 1 when its window is visible.
    virtual int GetControlBarCount() const;
    virtual int GetVisibleBarCount() const;
    // The hosted bar when a screen point lies in its window (and it is visible, or
    // bVisibleOnly is off).
    virtual CQVTPBaseControlBar* BarFromPoint(CPoint pt, int nSensitivity, BOOL bVisibleOnly);
    // Where a bar dragged over the frame would dock inside it: nowhere for a plain frame.
    virtual void FindDockPlace(CQVTPBaseControlBar* pBar, CPoint pt, CRect& rectExpected, BOOL& bDockAsTab,
                               CQVTPBaseControlBar*& pTarget);
    // Forgets a hosted bar whose window has gone (or is an emptied tabbed pane).
    virtual void CheckActiveBar();
    virtual void ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew);
    // The hosted bar lays itself out, then the frame fits around it.
    virtual void RecalcBarLayout();
    // The dock manager's layout pass: the same for every floating frame.
    void UpdateBarStyle() { RecalcBarLayout(); }
    // What frames of several panes do with their panes; nothing for a frame of one bar.
    virtual void RefreshLayout() {}
    virtual void RefreshPanes() {}
    virtual void OnShowControlBar(CQVTPBaseControlBar* /*pBar*/, BOOL /*bShow*/) {}
    virtual void StoreRecentContainer(CQVTPDockingControlBar* /*pPane*/) {}
    virtual void StoreRecentContainerOf(CQVTPBaseControlBar* /*pBar*/, CQVTPDockingControlBar* /*pPane*/) {}
    // The one visible bar of the frame, or null.
    virtual CQVTPBaseControlBar* GetSingleVisibleBar() const;
    virtual BOOL IsDockablePaneInside() const;
    // What a bar that floats asks of its frame; completed by its own component. Until then
    // the frame is a plain pop-up window that holds one bar.
    virtual BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    // The floating frame of a frame window: the parent must be a frame window with a dock
    // manager, both checked before the window is made, so a refusal leaves no window behind
    // and the caller frees the object. A frame made here frees itself with its window.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, CCreateContext* pContext = NULL);
    using CWnd::CreateEx;
    virtual void AddControlBar(CQVTPBaseControlBar* pBar);
    // The last bar leaving destroys the frame at once (bDestroy), or later when it is still
    // empty then; bHideWhenEmpty hides the frame instead.
    virtual void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bHideWhenEmpty = FALSE);
    // Places the hosted bar over the client area.
    virtual void RecalcLayout();

    // The caption and its buttons. Flags: 1 pin, 2 close, 4 auto hide, 8 maximize, 0x10 menu.
    enum
    {
        CaptionPin = 1,
        CaptionClose = 2,
        CaptionAutoHide = 4,
        CaptionMaximize = 8,
        CaptionMenu = 0x10,
        CaptionButtonSpacing = 4
    };
    virtual void CalcCaptionHeight();
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    // The border on each side: 3 around a toolbar, 4 around anything else.
    virtual void GetBorderSize(CRect& rect) const;
    // The caption strip in window coordinates; answers its bottom.
    virtual int CalcCaptionRect(CRect& rect) const;
    virtual void SetCaptionButtonFlags(DWORD dwFlags);
    DWORD GetCaptionButtonFlags() const { return m_dwCaptionButtons; }
    virtual CQVTPCaptionButton* AddCaptionButton(UINT nHit);
    CQVTPCaptionButton* FindCaptionButton(UINT nHit) const;
    void ClearCaptionButtons();
    int GetCaptionButtonsWidth() const;
    void LayoutCaptionButtons();
    // The non-client part under a screen point (HTCAPTION for the caption when bCaptionOnly).
    virtual LRESULT HitTest(CPoint pt, BOOL bCaptionOnly);
    virtual void GetTitleText(CString& strTitle) const;
    // The caption button under a screen point, or null.
    CQVTPCaptionButton* CaptionButtonFromPoint(CPoint pt) const;
    // Hot-tracking of the caption buttons under the mouse (screen point).
    virtual void OnTrackCaptionButtons(CPoint pt);
    virtual void StopCaptionButtonsTracking();
    // A clicked button other than pin, close, maximize and restore: the menu button opens the
    // toolbar options menu.
    virtual void OnPressCaptionButton(UINT nHit);
    // The toolbar options menu of a hosted toolbar with a quick-customize button: one item
    // "&Add or Remove Buttons" holding the toolbar's name (over a placeholder the popup menu
    // fills) and the customize command. FALSE for any other bar.
    BOOL BuildToolbarOptionsMenu(CMenu& menu);
    UINT GetHotButton() const { return m_nHotButton; }
    UINT GetPressedButton() const { return m_nPressedButton; }
    BOOL IsPinned() const { return m_bPinned; }
    BOOL HostsToolbar() const { return m_bHostsToolbar; }
    CPtrList m_lstCaptionButtons; // owned, the newest first

    // Maximizing over the work area and back; the restore button marks the maximized state.
    void Maximize();
    void RestoreFromMaximized();
    BOOL IsMaximized() const;
    const CRect& GetRestoreRect() const { return m_rectRestore; }
    // Rolling up to the caption while the cursor is away (bars with the roll-up behaviour).
    enum
    {
        RollUpTimerId = 5,
        RollUpPeriod = 250,
        BarRollUp = 0x10
    };
    virtual void SetRollUpTimer();
    virtual void KillRollUpTimer();
    virtual void UpdateRollState();
    virtual BOOL IsCursorOverFrame() const;
    virtual BOOL IsReadyToRollUp() const;
    BOOL IsRolledUp() const { return m_bRolledUp; }
    // The window a toolbar frame gives the focus back to after sizing.
    HWND GetFocusToRestore() const { return m_hWndToFocus; }
    BOOL IsRollUpTimerRunning() const { return m_nRollTimer != 0; }
    void SetPinned(BOOL bPinned) { m_bPinned = bPinned; }
    // The smallest window a resize may leave around the bar's minimum size.
    virtual void CalcMinTrackSize(CSize sizeBarMin, MINMAXINFO* pInfo) const;
    // Resizes the window so that the client area has the bar's size.
    virtual void SizeToBar();

    // The docking layout: one frame's style, place, visibility, bar id, caption flags and pin.
    void Serialize(CArchive& ar) override;
    // After a layout load: takes the bar with the stored id back, or goes when there is none.
    virtual void RestoreDockState(CQVTPDockManager* pManager);
    UINT GetHostedBarID() const { return m_nHostedBarID; }
    // The frame window a loaded frame belongs to; the dock manager sets it around a load.
    static CWnd* LoadParent;
    // What a loaded frame keeps of the archived style and caption flags.
    static const DWORD ArchivedStyleMask;
    static const DWORD CaptionFlagsMask = 0x1F;

    // Floating bars by control id, for the dock manager's search.
    static BOOL RegisterFloatingBar(CQVTPBaseControlBar* pBar, BOOL bAdd);
    static CQVTPBaseControlBar* LookupFloatingBar(UINT nID);
    // The registered bars (of a class when one is given); tabbed panes give their tabs when
    // expanded.
    static void CollectFloatingBars(CObList& lstBars, CRuntimeClass* pClass = NULL, BOOL bExpandTabbed = TRUE);
    // The hosted bar's settings (a maximized frame is restored first); TRUE without a bar.
    virtual BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1);
    virtual BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1);
    // The dock manager given or found from the dock site.
    CQVTPDockManager* GetDockManager() const;
    // Whether the frame may close (the top-level toolkit frame's close hook decides; other
    // frames allow), and hiding the frame with its bar.
    virtual BOOL CanClose();
    virtual void HideFrame();
    // The floating place the frame remembers for its bar (screen), and its pin state.
    CRect m_rectRecentFloatingRect;
    int m_nPinState = 0;
    // Repaints every floating mini frame (after a theme switch).
    static void RedrawAll();
    // Every mini frame window made (added on creation, removed on destruction).
    static CList<HWND, HWND>& FrameWindows();
    // Drop shadow (size 6 x 6, or 4 x 4 around a toolbar) while the theme draws captions.
    BOOL CreateShadow(BOOL bReposition);
    void UpdateShadow();
    // One tooltip tool per caption button, ids 1 to N from the newest button.
    void SyncTooltips(BOOL bForce);
    void UpdateTooltipRects();
    CQVTPShadowManager* GetShadow() const { return m_pShadow; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

    // ---- moving by the caption and docking at the end of a drag ----
    // Docks the hosted bar by a method (0 none, 1 to the target, 2 as a tab of it) at the
    // dock manager's request: 1 lets the move go on, 0 stops it.
    virtual int DockBarsByMethod(int nMethod, CQVTPBaseControlBar* pTarget, BOOL bRecalc);
    // The hosted bar has just docked itself while this frame was moved: the move ends and
    // the user goes on dragging the bar, docked.
    void HandMoveToDockedBar(CQVTPControlBar* pBar);
    // What the dock manager asks of a multi-pane frame under the cursor (its own component
    // answers; a frame of one bar takes nothing): where a dragged window would dock inside
    // it (an empty rectangle for nowhere), and stacking the panes of a dragged frame into it
    // (1 when nothing was done).
    virtual BOOL FindDockPlace(CWnd* /*pDragged*/, CPoint /*pt*/, CRect& rectExpected, BOOL& bTab,
                               CQVTPBaseControlBar*& pTarget)
    {
        rectExpected.SetRectEmpty();
        bTab = FALSE;
        pTarget = NULL;
        return FALSE;
    }
    virtual int DockPane(CQVTPMiniFrameWnd* /*pDragged*/, int /*nMethod*/) { return 1; }
    // Timer 4: the dock manager's move check once the cursor has rested.
    enum
    {
        DockCheckTimerId = 4,
        // While a drag the user began runs: a release that never reached the frame ends it.
        ReleaseCheckTimerId = 6,
        ReleaseCheckPeriod = 100
    };
    virtual void SetDockingDelayTimer(UINT nMs);
    virtual void KillDockingDelayTimer();
    // Starts a caption drag (the window is destroyed when the drag ends, unless null).
    virtual void BeginMove(HWND hTempWnd = NULL);
    // The drag just begun goes on for a button the user held when it started (a tear-off):
    // it ends once that button is up, also when its release came before the drag began and
    // went to no window of this thread.
    void EndMoveWhenHeldButtonIsUp();
    // The hosted bar follows; switching off destroys the temporary drag windows.
    virtual void SetDragMode(BOOL bOn);
    // Whether a drop at the cursor would dock (never while Ctrl is held).
    virtual BOOL CanDockByDrag();
    // Docking at the end of a drag: the bar that docked, or null.
    virtual CQVTPBaseControlBar* DockOnDrop(BOOL& bDocked);
    virtual CQVTPBaseControlBar* DockHostedPane(BOOL& bDocked);
    // Caption double-click: the bar goes back to its recent dock place.
    virtual void DockToRecentPos();
    virtual void ConvertToTabbedDocument();
    virtual void MoveFrameBy(int nIgnored, int dx, int dy);
    // The dock site's say on a move (its dock manager's move check); no site, no move.
    virtual BOOL AllowMove();
    // Whether the target accepts the hosted bar.
    virtual BOOL CanBeDockedInto(CQVTPBaseControlBar* pTarget);
    // The recent floating place (frame and bar) and the bar's click point.
    virtual void SaveRecentRect();
    void MoveDragFrame();
    // The modal drag of a toolbar just torn off a popup menu: TRUE when dropped. On Esc or a
    // right click the toolbar leaves its frame's bar list and the dock manager, and its
    // window and object go (once), the frame with it.
    BOOL TrackTornOffToolbar(CQVTPPopupMenu* pMenu);
    BOOL IsMoving() const { return m_bMoving; }
    BOOL IsMoved() const { return m_bMoved; }
    int GetDockingMode() const;
    CQVTPDragFrameImpl& GetDragFrame() const { return *m_pDragFrame; }
    int m_nPendingDockMethod = 0;
    CQVTPBaseControlBar* m_pPendingDockTarget = NULL;

    // The hosted bar's window.
    HWND m_hEmbeddedBar;
    // The frame window the mini frame belongs to (its owner at creation).
    HWND m_hDockSite;
    // May be null: then the dock manager is searched from the dock site.
    CQVTPDockManager* m_pDockManager;
    // The frame shows as active (its caption and border in the active colours).
    BOOL m_bActive = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Mouse and key messages reach the caption buttons' tooltips.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT OnFloatStatus(WPARAM wParam);
    BOOL OnNcActivate();
    void OnNcPaint();
    virtual void OnDrawBorder(CDC* pDC);
    virtual void DrawCaptionButtons(CDC* pDC);

    int m_nCaptionHeight = 0;
    int m_nMinWidth = 0, m_nMinHeight = 0;
    DWORD m_dwCaptionButtons = 0;
    BOOL m_bHostsToolbar = TRUE;
    BOOL m_bPinned = FALSE;
    BOOL m_bHideWhenEmpty = FALSE;
    HWND m_hWndToFocus = NULL; // had the focus before a toolbar frame took it
    void OnSetFocus(HWND hOldFocus);
    void OnExitSizeMove();
    void OnIdleUpdateCmdUI();
    // A double click on the caption (not on a button when bTestButtons).
    void OnCaptionDblClk(CPoint ptScreen, BOOL bTestButtons);
    BOOL m_bDeleteWithWindow = FALSE; // made by CreateEx: always on the heap
    UINT m_nHostedBarID = 0;
    UINT m_nHotButton = 0, m_nPressedButton = 0;
    void RepaintCaptionButton(CQVTPCaptionButton* pButton);
    void OnCaptionButtonUp(CPoint ptScreen);
    CRect m_rectRestore;
    UINT_PTR m_nRollTimer = 0;
    BOOL m_bRolledUp = FALSE;
    int m_nHeightBeforeRollUp = 0;

    // Sizing a floating toolbar snaps to its wrapped layouts.
    void OnSizing(UINT nEdge, RECT* pRect);
    CQVTPShadowManager* m_pShadow = NULL; // owned
    BOOL OnNeedText(NMHDR* pNMH);
    CToolTipCtrl* m_pToolTip = NULL; // owned

    // The caption drag.
    BOOL OnMoveMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void OnMoveMouseMove();
    void MoveWindowStep(CPoint pt);
    void TrackSmartDocking(CPoint pt, BOOL& bPreview);
    BOOL OnMoveButtonUp();
    void CancelMove();
    // Clears the moving flag, then lets the mouse go (the frame's own release is no lost capture).
    void EndMoveCapture();
    // The primary mouse button is up on the device and no release waits in the queue.
    static BOOL IsPrimaryButtonReleased();
    // Ends a drag whose button went up without its release coming here; TRUE when it ended.
    BOOL EndMoveIfReleased();
    // The drag's last step goes to where the button went up, and the drop happens there;
    // what OnMoveButtonUp returns.
    BOOL DropAt(CPoint ptUp);
    BOOL m_bMoving = FALSE;
    BOOL m_bMoved = FALSE;
    BOOL m_bSkipNextMouseMove = FALSE;
    CPoint m_ptDragStart;
    // Where the drag's last step went (the drop of a release that went elsewhere).
    CPoint m_ptStepSeen;
    HWND m_hTempDragWnd = NULL;
    UINT_PTR m_nDockTimer = 0;
    UINT_PTR m_nReleaseTimer = 0;
    CQVTPDragFrameImpl* m_pDragFrame; // owned
};

// The floating frame of several docking panes, arranged by its own container tree. Bodies
// in toolkit/bars/QVTPMultiMiniFrameWnd.cpp.
class CQVTPMultiMiniFrameWnd : public CQVTPMiniFrameWnd
{
    DECLARE_SERIAL(CQVTPMultiMiniFrameWnd)
public:
    CQVTPMultiMiniFrameWnd();

    CQVTPBarContainerManager& GetContainerManager() { return m_barContainerManager; }
    int GetControlBarCount() const override;
    int GetVisibleBarCount() const override;
    // The hosted pane while its window lives, else the visible one, else the first.
    CQVTPBaseControlBar* GetControlBar() const override;
    CQVTPBaseControlBar* GetSingleVisibleBar() const override;
    BOOL IsDockablePaneInside() const override;
    void GetTitleText(CString& strTitle) const override;
    // The pane under a screen point; null for a hidden frame when only visible ones count.
    CQVTPBaseControlBar* BarFromPoint(CPoint pt, int nSensitivity, BOOL bVisibleOnly) override;
    // Some pane of the frame and the target accept each other.
    BOOL CanBeDockedInto(CQVTPBaseControlBar* pTarget) override;
    // The container tree's dock target at the point (nothing while rolled up).
    void FindDockPlace(CQVTPBaseControlBar* pBar, CPoint pt, CRect& rectExpected, BOOL& bDockAsTab,
                       CQVTPBaseControlBar*& pTarget) override;
    // The dock manager's questions: where the dragged window's bar would dock in the tree,
    // and stacking a dragged multi-pane frame into this one (1 when nothing was done).
    BOOL FindDockPlace(CWnd* pDragged, CPoint pt, CRect& rectExpected, BOOL& bTab,
                       CQVTPBaseControlBar*& pTarget) override;
    int DockPane(CQVTPMiniFrameWnd* pDragged, int nMethod) override;

    // The first pane enters the tree here; later ones by docking into the frame.
    void AddControlBar(CQVTPBaseControlBar* pBar) override;
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bHideWhenEmpty = FALSE) override;
    void ReplaceControlBar(CQVTPBaseControlBar* pOld, CQVTPBaseControlBar* pNew) override;
    // Registers a pane of the frame as a floating bar.
    virtual BOOL AttachPane(CQVTPBaseControlBar* pBar);
    // Another multi-pane frame joins this one: beside the pane at the cursor, or as its tabs
    // over its caption or tab area. 0 when merged, 1 when nothing was done.
    virtual int DockPane(CQVTPMultiMiniFrameWnd* pOther, int nMethod);
    // A pane docks back to the main frame's remembered place.
    virtual void DockPaneRecent(CQVTPBaseControlBar* pBar);
    // A pane comes back to its remembered place inside this frame.
    // Puts a pane back at its remembered place in this frame: into its container, or as a
    // tab of its remembered neighbour. FALSE when the pane remembers no place here.
    virtual BOOL RestorePaneToRecent(CQVTPDockingControlBar* pPane);
    void StoreRecentContainer(CQVTPDockingControlBar* pPane) override;
    void StoreRecentContainerOf(CQVTPBaseControlBar* pBar, CQVTPDockingControlBar* pPane) override;
    void CheckActiveBar() override;
    void RefreshPanes() override;
    void RecalcBarLayout() override {}
    void SaveRecentRect() override;
    // Docking all panes: to a target pane (1 beside it at the cursor, 2 as its tabs) or, with
    // no target, to the frame edge at the cursor; nSecond 1 keeps the user dragging.
    int DockBarsByMethod(int nMethod, CQVTPBaseControlBar* pTarget, BOOL nSecond) override;
    CQVTPBaseControlBar* DockHostedPane(BOOL& bDocked) override;
    void DockToRecentPos() override;
    void ConvertToTabbedDocument() override;
    void RestoreDockState(CQVTPDockManager* pManager) override;
    // A pane dropped onto a pane of this frame goes next to it; 0 when it did.
    virtual int DockAtCursor(CQVTPDockingControlBar* pPane);
    // A pane of the frame was shown or hidden: the frame follows its panes' visibility.
    void OnShowControlBar(CQVTPBaseControlBar* pBar, BOOL bShow) override;
    // One visible pane: its caption gives way to the frame's; else every pane shows its own.
    void RefreshLayout() override;
    void RecalcLayout() override;
    void HideFrame() override;
    void SetRollUpTimer() override;
    void KillRollUpTimer() override;
    BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1) override;
    BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1) override;
    // The base frame's record, then the container tree's.
    void Serialize(CArchive& ar) override;

    // The pane of the frame that last had the focus.
    HWND m_hLastFocusedPane = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCheckEmpty();
    // The hosted bar stays one of the panes: the first remaining one once it left the tree.
    void KeepHostedBarAPane();
    CQVTPBarContainerManager m_barContainerManager;
};

// A bar that sits as a tab leaves its tabbed pane for a new parent, shown with its own caption.
void QVTPTakeBarOutOfTabs(CQVTPBaseControlBar* pBar, CWnd* pNewParent);

#endif  // VORNA_TOOLKIT_QVTPMINIFRAMEWND_H
