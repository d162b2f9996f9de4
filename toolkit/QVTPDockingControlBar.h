// The docking pane: a resizable bar with its own caption and caption buttons that docks in
// the container tree of a slider along a frame edge, floats, becomes a tab of a tabbed pane
// or slides out of an auto-hide strip. Bodies in toolkit/bars/QVTPDockingControlBar*.cpp.
#ifndef VORNA_TOOLKIT_QVTPDOCKINGCONTROLBAR_H
#define VORNA_TOOLKIT_QVTPDOCKINGCONTROLBAR_H

#include <array>
#include <vector>

#include "QVTPControlBar.h"
#include "QVTPRecentDockInfo.h"

class CQVTPSlider;
class CQVTPBarContainerManager;
class CQVTPCaptionButton;
class CQVTPDockingBarScrollButton;
class CQVTPAutoHideButton;
class CQVTPAutoHideToolBar;
class CToolTipCtrl;

class CQVTPDockingControlBar : public CQVTPControlBar
{
    DECLARE_DYNAMIC(CQVTPDockingControlBar)
public:
    CQVTPDockingControlBar();
    ~CQVTPDockingControlBar() override;

    // Hit codes of the caption and scroll buttons.
    enum
    {
        HitMenu = 8,
        HitPin = 9,
        HitClose = 19,
        HitScrollUp = 29,
        HitScrollDown = 30,
        HitScrollLeft = 31,
        HitScrollRight = 32
    };
    // Window timers: slide in, slide out, the slide-back check, the scroll buttons' repeat.
    enum
    {
        TimerSlideIn = 1,
        TimerSlideOut = 2,
        TimerAutoHideCheck = 3,
        TimerButtonRepeat = 6
    };
    // Style bit: the pane floats in a multi-pane mini frame. Tab styles: outlook, tabbed.
    enum
    {
        StyleFloatMulti = 0x40,
        TabStyleTabbed = 0x20,
        TabStyleOutlook = 0x40
    };
    // Docking status of a point: none, beside the pane, as a tab.
    enum
    {
        DockStatusNone = 0,
        DockStatusBeside = 2,
        DockStatusTab = 3
    };

    // ---- creation ----
    virtual BOOL CreateWithSize(LPCTSTR lpszCaption, CWnd* pParent, int nWidth, int nHeight, BOOL bHasCaption,
                                UINT nID, DWORD dwStyle, DWORD dwTabStyle = TabStyleTabbed,
                                DWORD dwControlBarStyle = BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose);
    virtual BOOL CreateWithRect(LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect, BOOL bHasCaption, UINT nID,
                                DWORD dwStyle, DWORD dwTabStyle = TabStyleTabbed,
                                DWORD dwControlBarStyle = BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose,
                                CCreateContext* pContext = NULL);
    // 1 with a window, 0 when none could be made. WS_CAPTION becomes the toolkit caption.
    virtual BOOL CreateExPane(DWORD dwExStyle, LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect,
                              BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabStyle = TabStyleTabbed,
                              DWORD dwControlBarStyle = BarCanFloat | BarCanAutoHide | BarCanResize | BarCanClose,
                              CCreateContext* pContext = NULL);

    // ---- the pane's own operations ----
    virtual void GetTabArea(CRect& rectTop, CRect& rectBottom) const
    {
        rectTop.SetRectEmpty();
        rectBottom.SetRectEmpty();
    }
    virtual BOOL IsTabLocationBottom() const { return TRUE; }
    // Hit code of a screen point (see the Hit constants; 1 client, 2 caption, -2 default).
    virtual int HitTest(CPoint ptScreen, BOOL bDetectCaption);
    virtual BOOL CanAcceptMiniFrame(CQVTPMiniFrameWnd* pMiniFrame) const;
    virtual BOOL CanBeAttachedAsTab() const { return TRUE; }
    virtual BOOL GetDockingValueA() const { return m_bAutoHideAllAllowed; }
    // An auto-hide pane slides out of its strip (show) or back into it.
    virtual void Slide(BOOL bShow, BOOL bAnimate = TRUE);
    // Where a dragged pane would go at a screen point: 0 nowhere, 2 beside, 3 as a tab.
    virtual int GetDockingStatus(CPoint ptScreen, int nSensitivity);
    virtual void NotifyDocked() { OnAfterDock(this, NULL, 0); }
    virtual BOOL RedockToRecent() { return DockToPane(NULL, NULL, 3); }
    virtual BOOL GetGlobalAutoHideOption() const { return HideAllInProgress; }
    virtual BOOL IsNotLocked() const { return !(m_bSliding && m_bSlidIn); }
    virtual int GetDockingValueB() const { return m_nAnimationMode; }
    virtual void CopyDockingState(CQVTPDockingControlBar* pOther);
    virtual void OnChangeActiveState() {}
    virtual void OnPressCaptionButton(int /*nHit*/) {}
    virtual void DrawBorders(CDC* pDC, CRect rectWindow);
    // Fills the caption and draws its text.
    virtual void DrawCaptionContent(CDC* pDC, CRect rectCaption);
    virtual void UpdateScrollInfo() {}
    virtual BOOL CanScrollHorz(BOOL /*bTowardsStart*/) const { return FALSE; }
    virtual BOOL CanScrollVert(BOOL /*bTowardsStart*/) const { return FALSE; }
    virtual void ScrollClient(UINT /*nScrollCode*/) {}
    virtual void GetScrollOffset(CPoint& pt) const { pt = CPoint(0, 0); }
    virtual void HighlightCaptionButton(CPoint ptScreen);
    virtual void StopCaptionButtonsTracking();
    // Close, pin and menu buttons, right-aligned, in that order.
    virtual void SetCaptionButtons();
    // Timer 3: slides the pane back when nothing keeps it out (1 when it slides).
    virtual BOOL CheckAutoHideCondition();
    virtual BOOL IsSlideFinished(BOOL bShow) const;
    virtual void SlideStep(BOOL bShow);
    // Enters (1) or leaves (0) auto-hide mode; the strip the pane went to.
    virtual CQVTPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CQVTPAutoHideToolBar* pCurrentBar = NULL, BOOL bAnimate = TRUE);
    // Leaves auto-hide mode and docks back at the recent place; FALSE when that fails.
    virtual BOOL RestoreFromAutoHide(CQVTPDockingControlBar* pTabTarget = NULL);

    // ---- tabs ----
    // Makes this pane a tab of the target (a new tabbed pane holds both when the target is
    // no tab yet): this pane when its tab was added, else the tabbed pane, null on refusal.
    virtual CQVTPDockingControlBar* AttachToTabWnd(CQVTPDockingControlBar* pTarget, int nMethod, BOOL bSetActive = TRUE,
                                                   CQVTPDockingControlBar** ppTabbedPane = NULL);
    // A new auto-destroying tabbed pane at this pane's place, or null.
    virtual CQVTPDockingControlBar* CreateTabbedPane();
    // A tab remembers the tabbed pane it belongs to, to come back to it.
    virtual void UpdateTabbedParent();
    // Converts to a tabbed document; a tab hands the request to its tabbed pane.
    void ConvertToTabbedDocument(BOOL bActiveTabOnly) override;
    // Puts the new pane in this pane's place (its container, or its multi-pane frame); with
    // bReplaceInList this pane also leaves the dock manager's list in its favour.
    virtual BOOL ReplacePane(CQVTPDockingControlBar* pNew, int nMethod, BOOL bReplaceInList);
    // Takes over the other pane's remembered places (the docked or the floating one).
    void CopyRecentPlace(const CQVTPDockingControlBar& other, BOOL bFloating);
    // The tabbed pane this pane was last a tab of (its window), or null.
    HWND GetRecentTabbedPane() const { return m_hRecentTabbedPane; }
    // A pane going into a tab window leaves its slider first.
    void OnBeforeChangeParent(CWnd* pNewParent, BOOL bDelay) override;

    // Next to a pane of a slider's tree, at a side of it (0: the tree decides).
    virtual BOOL InsertNextToPane(CQVTPDockingControlBar* pTarget, DWORD dwAlignment);
    // Moves the pane onto its slider's container when it is not already inside it.
    virtual void AdjustRectToContainer(CQVTPSlider* pSlider);
    // The visible panes of another container tree dock beside this pane at a side.
    virtual BOOL AttachContainerPanes(CQVTPBarContainerManager& manager, DWORD dwAlignment);
    // Docking by method (see CQVTPBaseControlBar::Dock) with a pane, or no target.
    virtual BOOL DockToPane(CQVTPBaseControlBar* pTarget, LPCRECT lpRect, int nMethod);

    // ---- overrides ----
    BOOL Dock(CQVTPBaseControlBar* pTarget, LPCRECT lpRect, int nMethod) override;
    BOOL DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    BOOL DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, DWORD dwDockFlags, CQVTPBaseControlBar* pRelativeBar,
                           int nRelativeIndex, BOOL bOuterEdge) override;
    void StoreRecentDockSiteInfo() override;
    // The drop of a floating pane at the cursor: beside the pane there (or at a frame edge),
    // or as its tab. nMethod answers 1 when the pane docked.
    CQVTPBaseControlBar* GetDockTarget(int& nMethod) override;
    // The docking status at the cursor (0, 2 beside, 3 as a tab) and the pane it concerns, as
    // the dock manager of the dock site sees it.
    BOOL HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget) override;
    BOOL IsAccessibleRoot() override { return FALSE; }
    BOOL UsesSliderDocking() const override { return TRUE; }
    BOOL IsDockablePane() const override { return TRUE; }
    BOOL IsBarVisible() const override;
    BOOL CanAcceptBar(const CQVTPBaseControlBar* pBar) const override;
    int GetCaptionHeight() const override;
    BOOL IsInMultiMiniFrame() const override;
    BOOL CanAutoHide() const override;
    BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    void UpdateCaption(BOOL bShow) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    CSize CalcBarSize(CSize size, BOOL bStretch, BOOL bHorz) override;
    void DrawCaption(CDC* pDC, CRect rect) override;
    BOOL OnBeforeFloat(const CRect& rect, int nMethod) override;
    void OnPressCloseButton() override;
    void UpdatePinState() override;
    void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
    void UndockControlBar(BOOL bDelay) override;
    void OnAfterDock(CQVTPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override;
    CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect& rectScreen) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Recent floating rectangle, recent docked rectangle (16 bytes each), floating state.
    void Serialize(CArchive& ar) override;

    // ---- the default slider ----
    // The slider holding the pane (null when floating, not docked or gone).
    virtual CQVTPSlider* GetDefaultSlider() const;
    // A different slider first lets the old slider's tree forget the pane.
    void SetDefaultSlider(HWND hSlider);
    HWND GetDefaultSliderHwnd() const { return m_hDefaultSlider; }

    // ---- auto-hide parents and flags ----
    void SetAutoHideParents(CQVTPAutoHideToolBar* pToolBar, CQVTPAutoHideButton* pButton)
    {
        m_pAutoHideBar = pToolBar;
        m_pAutoHideButton = pButton;
    }
    CQVTPAutoHideToolBar* GetAutoHideToolBar() const { return m_pAutoHideBar; }
    CQVTPAutoHideButton* GetAutoHideButton() const { return m_pAutoHideButton; }
    void SetAutoHideCheckBlocked(BOOL bBlocked) { m_bAutoHideCheckBlocked = bBlocked; }
    // The strip rectangle a slide stops at (dock-site client coordinates); empty without one.
    CRect GetStripRect() const;

    // ---- caption buttons ----
    CQVTPCaptionButton* FindButtonByHit(int nHit) const;
    void EnableButton(int nHit, BOOL bEnable);
    // Repaints one enabled button through its rectangle only.
    void RedrawButton(const CQVTPCaptionButton* pButton);
    const std::vector<CQVTPCaptionButton*>& GetCaptionButtons() const { return m_captionButtons; }
    CQVTPDockingBarScrollButton* GetScrollButton(int nIndex) const { return m_scrollButtons[nIndex]; }
    // Places the four scroll buttons (window coordinates) by what the pane can scroll.
    void PlaceScrollButtons();
    BOOL IsActive() const { return m_bActive; }
    BOOL HasCaption() const { return m_bHasCaption; }
    // The tooltip text of a tool id (1 close, 2 auto hide, 3 window position); FALSE for none.
    virtual BOOL GetToolText(int nToolID, CString& strText) const;
    CRuntimeClass* GetTabbedPaneClass() const { return m_pTabbedPaneRTC; }
    CRuntimeClass* GetMiniFrameClass() const { return m_pMiniFrameRTC; }
    const CRect& GetRestoredRect() const { return m_rectRestored; }
    void SetRestoredRect(const CRect& rect) { m_rectRestored = rect; }

    // The docked place's rectangle of the recent container info (the archive restores it).
    CRect m_rectRecentContainerDocked;
    // The containers of the slider tree (docked) and of a multi-pane frame (floating) the
    // pane last sat in, with its side, share and neighbours there.
    CQVTPRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }

    // ---- fields ----
    BYTE m_bPrepareToFloat = 0;
    BYTE m_bCursorSeenInside = 0;
    int m_nCaptionHeight = 0;
    BOOL m_bHasCaption = FALSE;
    int m_nCaptionOffset = 0;
    BOOL m_bActive = FALSE;
    CRect m_rectRedraw;
    // The pane's share of its container in percent.
    int m_nLastPercent = 100;
    BOOL m_bAutoHideAllAllowed = TRUE;
    BOOL m_bAutoHideMode = FALSE;
    UINT_PTR m_nCheckTimerID = 0;
    UINT_PTR m_nSlideTimerID = 0;
    int m_nSlideStepCount = 0;
    int m_nSlideStep = 0;
    CRect m_rectRestored;
    BOOL m_bSliding = FALSE;
    BOOL m_bAutoHideCheckBlocked = FALSE;
    BOOL m_bSlidIn = FALSE;
    int m_nAnimationMode;
    CQVTPAutoHideButton* m_pAutoHideButton = NULL;
    CQVTPAutoHideToolBar* m_pAutoHideBar = NULL;
    int m_nHoveredHit = 0;
    int m_nPressedHit = 0;
    BOOL m_bTrackingCapture = FALSE;
    CToolTipCtrl* m_pToolTip = NULL;

    // ---- class-wide values ----
    static int CaptionTextMargin;
    static int CaptionButtonMargin;
    static BOOL HideUnusableButtons;
    static UINT ButtonRepeatPeriod;
    static UINT AutoHideCheckPeriod;
    static UINT SlideTimerPeriod;
    static int SlideSteps;
    static int DefaultAnimationMode;
    static BOOL NoAnimation;
    static BOOL HideAllInProgress;
    // Look options a new theme resets: the VS2005 pane look (it shows the menu caption
    // button), and the auto-hide buttons' icons and groups (on by default).
    static BOOL VS2005Look;
    static int AutoHideButtonsMode;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Message handlers (caption and mouse in QVTPDockingControlBarCaption.cpp, timers and
    // slides in QVTPDockingControlBarAutoHide.cpp).
    void OnNcCalcSize(RECT* pRect);
    void OnNcPaint();
    void OnLButtonDown(CPoint point);
    BOOL OnLButtonUp(CPoint point);
    BOOL OnLButtonDblClk(CPoint point);
    void OnMouseMove(CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSlideTimer(BOOL bShow);
    void OnButtonRepeatTimer();
    void OnPinButton();
    void OnSizeScrollButtons();
    BOOL OnNeedToolText(NMHDR* pHdr);
    void CreateToolTips();
    void UpdateToolRects();
    void DeleteCaptionButtons();
    void KillSlideTimers();
    void RestartCheckTimer();
    void SetActive(BOOL bActive);
    // The frame whose dock manager lists the pane.
    CQVTPDockManager* GetPaneDockManager() const;
    // A new slider window along a side of the dock site, or null.
    virtual CQVTPSlider* CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite);

    CRuntimeClass* m_pTabbedPaneRTC;
    CRuntimeClass* m_pMiniFrameRTC;
    HWND m_hDefaultSlider = NULL;
    HWND m_hRecentDefaultSlider = NULL;
    HWND m_hRecentTabbedPane = NULL;
    // Where a float drag started and where the cursor was last seen (screen).
    CPoint m_ptDragStart;
    CPoint m_ptDragLast;
    std::vector<CQVTPCaptionButton*> m_captionButtons;
    std::array<CQVTPDockingBarScrollButton*, 4> m_scrollButtons;
    CQVTPRecentDockInfo m_recentDockInfo{this};
};

#endif  // VORNA_TOOLKIT_QVTPDOCKINGCONTROLBAR_H
