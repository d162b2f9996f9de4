// The toolkit's frame windows: single-document frame, MDI frame and MDI child. Each holds
// the dock manager of its docking layout and the frame implementation they share; the dock
// manager lays out bars and client area in place of the class library's control bars.
#ifndef VORNA_TOOLKIT_QVTPFRAMEWND_H
#define VORNA_TOOLKIT_QVTPFRAMEWND_H

#include <afxframe.h>

#include "QVTPDockManager.h"
#include "QVTPFrameImpl.h"
#include "QVTPMainClientAreaWnd.h"
#include "QVTPMDITabProxyWnd.h"

class CQVTPBaseControlBar;
class CQVTPDockingControlBar;
class CQVTPMiniFrameWnd;
class CQVTPMDIChildWnd;
class CQVTPPopupMenu;
class CQVTPToolbarButton;
class CQVTPToolbarMenuButton;

// The bar commands the frames show and hide by id, and the preview close command.
enum : UINT
{
    QVTP_ID_VIEW_TOOLBAR = 0xE800,
    QVTP_ID_VIEW_STATUS_BAR = 0xE801,
    QVTP_ID_VIEW_REBAR = 0xE804,
    QVTP_ID_PREVIEW_CLOSE = 0xE300,
    QVTP_ID_WINDOW_NEW = 0xE130,
};

class CQVTPFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CQVTPFrameWnd)
public:
    CQVTPFrameWnd();
    ~CQVTPFrameWnd() override;
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // The ribbon's backstage view records itself here while it shows.
    void SetBackstageView(CQVTPRibbonBackstageView* pView) { m_Impl.m_pBackstageView = pView; }
    CQVTPRibbonBackstageView* GetBackstageView() const { return m_Impl.m_pBackstageView; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }

    // ---- hooks the bars, menus and mini frames consult -------------------------------------
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual void AdjustClientArea();
    virtual BOOL OnPopupMenuShown(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnDrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton, const CRect& rectImage);
    virtual BOOL GetToolbarButtonToolTipText(CQVTPToolbarButton* pButton, CString& strTTText);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* pMenuPopup, CQVTPBaseControlBar* pBar);
    virtual BOOL OnShowInPlaceBars(BOOL bShow);
    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);

    // ---- the dock manager's bars -------------------------------------------------------------
    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE);
    void DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    CQVTPBaseControlBar* FindBarByID(UINT uiBarID);

    // ---- class-library overrides ---------------------------------------------------------------
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Help: a general request (no data) during the frame's help mode runs the mode again.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;
    // ID_CONTEXT_HELP (Shift+F1): the class library's help mode, the toolbars following the mouse.
    afx_msg void OnContextHelp();

    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    CFrameWnd* m_pPrintPreviewFrame = NULL;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExitSizeMove();
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    // The owner-drawn caption (the frame implementation answers, else the default).
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCompositionChanged();
    afx_msg UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM lEventData);
    DECLARE_MESSAGE_MAP()
};

class CQVTPMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CQVTPMDIFrameWnd)
public:
    CQVTPMDIFrameWnd();
    ~CQVTPMDIFrameWnd() override;
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // The ribbon's backstage view records itself here while it shows.
    void SetBackstageView(CQVTPRibbonBackstageView* pView) { m_Impl.m_pBackstageView = pView; }
    CQVTPRibbonBackstageView* GetBackstageView() const { return m_Impl.m_pBackstageView; }
    // Floating frames ask before they close and on every move of their own.
    virtual BOOL OnCloseMiniFrame(CQVTPMiniFrameWnd* /*pFrame*/) { return TRUE; }

    BOOL AreMDITabs() const { return m_wndClientArea.m_bTabsEnabled; }
    BOOL IsMDITabbedGroup() const { return m_wndClientArea.m_bGroupsEnabled; }
    const CQVTPMDITabSettings& GetMDITabParams() const { return m_wndClientArea.GetTabSettings(); }
    void EnableMDITabbedGroups(BOOL bEnable, const CQVTPMDITabSettings& settings);
    void EnableMDITabs(BOOL bEnable = TRUE, BOOL bIcons = TRUE, int nLocation = 1, BOOL bCloseButton = FALSE,
                       int nTabStyle = 3, BOOL bCustomTooltips = FALSE, BOOL bActiveTabCloseButton = FALSE);
    // The MDI tab window's automatic colours and the theme's further options: draw frame (C),
    // close button mode (A), large font (B).
    void SetMDITabOptions(BOOL bAutoColor, int nOptionC, int nOptionA, int nOptionB);
    // A docking pane becomes an MDI child of its own (a tabbed document); null when refused.
    CQVTPMDIChildWnd* ControlBarToTabbedDocument(CQVTPDockingControlBar* pBar);
    // Refuses showing panes as tabbed documents.
    BOOL m_bCanConvertControlBarToMDIChild = TRUE;
    // The MDI arrangement under "%sMDIClientArea-%d" with the MDI state index.
    virtual BOOL LoadMDIState(LPCTSTR lpszProfileName);
    virtual BOOL SaveMDIState(LPCTSTR lpszProfileName);
    int m_nMDIStateIndex = 0;
    // Asked by docking panes whether they may become tabbed documents here.
    virtual BOOL QueryDockSiteMDIFrame() { return TRUE; }

    // ---- hooks ---------------------------------------------------------------------------
    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual BOOL OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL bTabDrop);
    // The window class of MDI tab groups.
    virtual CQVTPTabWnd* CreateTabGroupWindow();
    virtual CQVTPMDIChildWnd* CreateChildFromControlBar(CQVTPDockingControlBar* pBar);
    virtual BOOL ControlBarFromChild(CMDIChildWnd* pChild);
    virtual BOOL OnSetMenu(HMENU hmenu);
    virtual BOOL OnPopupMenuShown(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems);
    virtual void OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup);
    virtual BOOL OnDrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton, const CRect& rectImage);
    virtual BOOL GetToolbarButtonToolTipText(CQVTPToolbarButton* pButton, CString& strTTText);
    virtual BOOL OnTearOffMenu(CQVTPPopupMenu* pMenuPopup, CQVTPBaseControlBar* pBar);
    virtual BOOL OnEraseClientArea(CDC* /*pDC*/, CRect /*rectClient*/) { return FALSE; }
    virtual void OnClientAreaResized(const CRect& /*rectOld*/, const CRect& /*rectNew*/) {}
    virtual BOOL OnShowInPlaceBars(BOOL bShow);
    virtual void AdjustClientArea();
    virtual CMDIChildWnd* CreateDocumentWindow(LPCTSTR /*lpcszDocName*/, CObject* /*pObj*/) { return NULL; }
    virtual CMDIChildWnd* CreateNewWindow(LPCTSTR lpcszDocName, CObject* pObj);
    virtual void CancelCapture(CWnd* pWnd);
    virtual BOOL OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup);

    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE);
    BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, BOOL bAfter = TRUE);
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE);
    void DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    CQVTPBaseControlBar* FindBarByID(UINT uiBarID);
    // The MDI children with a window of their own (a taskbar proxy window when they have one).
    int GetVisibleChildCount() const;
    // A maximised active child's caption buttons are shown on the ribbon, else none.
    void UpdateRibbonChildButtons();

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // Help: a general request (no data) during the frame's help mode runs the mode again.
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = 0x000F) override;
    // ID_CONTEXT_HELP (Shift+F1): the class library's help mode, the toolbars following the mouse.
    afx_msg void OnContextHelp();

    CQVTPMainClientAreaWnd m_wndClientArea;
    HMENU m_hmenuWindow = NULL;
    CQVTPFrameImpl m_Impl;
    CQVTPDockManager m_dockManager;
    BOOL m_bContextHelp = FALSE;
    BOOL m_bDoSubclass = TRUE;
    UINT m_uiWindowsDlgMenuId = 0;
    CString m_strWindowsDlgMenuText;
    BOOL m_bShowWindowsDlgAlways = FALSE;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    BOOL m_bClosing = FALSE;
    int m_nFrameID = 0;
    CFrameWnd* m_pPrintPreviewFrame = NULL;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExitSizeMove();
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateBarMenu(CCmdUI* pCmdUI);
    afx_msg void OnWindowNew();
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    // The owner-drawn caption (the frame implementation answers, else the default).
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnPostPreviewFrame(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCompositionChanged();
    afx_msg UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM lEventData);
    afx_msg LRESULT OnAfterTaskbarActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CQVTPMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CQVTPMDIChildWnd)
public:
    CQVTPMDIChildWnd();
    ~CQVTPMDIChildWnd() override;
    CQVTPDockManager* GetDockManager() { return &m_dockManager; }
    // Floating frames ask on every move of their own.
    virtual BOOL OnMoveMiniFrame(CQVTPMiniFrameWnd* pFrame) { return m_dockManager.TrackMiniFrameDocking(pFrame) != 0; }
    // The docking pane the child shows as a tabbed document, or null.
    CQVTPDockingControlBar* GetTabbedPane() const { return m_pTabbedPane; }
    // The child shows the pane in place of a view.
    void SetTabbedPane(CQVTPDockingControlBar* pBar);

    virtual void AdjustDockingLayout(HDWP hdwp = NULL);
    virtual void OnRecalcDockLayout();
    virtual HICON GetFrameIcon() const;
    virtual LPCTSTR GetDocumentName(CObject** pObj);
    virtual void AdjustClientArea();
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // The label of the child's MDI tab (the window text) and whether it wants a tab at all.
    virtual CString GetTabLabelText() const;
    virtual BOOL WantsTab() const { return TRUE; }

    // ---- the child's taskbar tab ----------------------------------------------------------
    BOOL IsTaskbarTabEnabled() const;
    virtual BOOL AllowsTaskbarTab() const { return TRUE; }
    virtual void RegisterTaskbarTab(CQVTPMDIChildWnd* pInsertBefore = NULL);
    virtual void UnregisterTaskbarTab(BOOL bResetClip = TRUE);
    void InvalidateIconicBitmaps();
    void SetTaskbarTabActive();
    void SetTaskbarTabOrder(CQVTPMDIChildWnd* pInsertBefore = NULL);
    void SetTaskbarTabProperties(DWORD dwFlags, BOOL bInvalidate = TRUE);
    virtual void SetTaskbarThumbnailClip(CRect rect);
    virtual void SetTaskbarTabIcon(HICON hIcon);
    BOOL IsActiveTaskbarChild() const;
    virtual void ActivateFromTaskbar();
    virtual void OnTaskbarActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual int OnTaskbarMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message);
    virtual void CloseFromTaskbar();
    virtual CWnd* GetTaskbarPreviewWnd();
    virtual void GetTaskbarClipRect(CRect& rect) const { GetWindowRect(rect); }
    // The application's own pictures (null: the toolkit draws the view).
    virtual HBITMAP OnGetIconicThumbnail(int /*cxMax*/, int /*cyMax*/) { return NULL; }
    virtual HBITMAP OnGetIconicLivePreviewBitmap(BOOL /*bActive*/, CPoint& /*ptOffset*/) { return NULL; }
    HWND GetTaskbarProxyHwnd() const { return m_wndTaskbarProxy.GetSafeHwnd(); }

    BOOL AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail = TRUE);
    void RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy = FALSE);
    void DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);

    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;

    // The group whose tabs hold this child (tab groups), set by the client area.
    CWnd* m_pRelatedTabGroup = NULL;
    CWnd* m_pTrackingWnd = NULL;
    CQVTPFrameImpl m_Impl;
    CQVTPMDIFrameWnd* m_pMDIFrame = NULL;
    BOOL m_bToBeDestroyed = FALSE;
    CQVTPDockManager m_dockManager;
    BOOL m_bWasMaximized = FALSE;
    BOOL m_bIsMinimized = FALSE;
    CRect m_rectOriginal;
    BOOL m_bActive = FALSE;
    CQVTPDockingControlBar* m_pTabbedPane = NULL;
    CQVTPMDITabProxyWnd m_wndTaskbarProxy;
    BOOL m_bTabRegistered = FALSE;
    BOOL m_bClipToWindow = TRUE;

    // Floating bars are allowed inside MDI children (off: they dock only).
    static BOOL EnableFloatingBars;

protected:
    // The MDI frame shows its children as tabs or tab groups.
    BOOL FrameShowsTabs() const;
    // The theme draws this child's frame: no tabs, not maximised.
    BOOL IsThemedNonClient() const;
    void RemoveWindowRegion();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    // The owner-drawn caption of a child in plain MDI (no tabs, not maximised).
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#endif  // VORNA_TOOLKIT_QVTPFRAMEWND_H
