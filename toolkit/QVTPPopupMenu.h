// The toolkit's popup menu: a borderless top-level mini frame that hosts one popup menu bar.
// It places itself on the screen (flipping at the work-area edges, scrolling when too tall),
// draws its border, shadow, tear-off strip, scroll buttons and resize bar, keeps the chain
// of parent and child popups and the one process-wide active popup menu.
#ifndef VORNA_TOOLKIT_QVTPPOPUPMENU_H
#define VORNA_TOOLKIT_QVTPPOPUPMENU_H

#include <afxframe.h>

#include "QVTPPopupMenuBar.h"

class CQVTPToolbarMenuButton;
class CQVTPShadowWnd;
class CQVTPBaseRibbonElement;
class CToolTipCtrl;

class CQVTPPopupMenu : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CQVTPPopupMenu)
public:
    CQVTPPopupMenu();
    // A popup of the customization dialog's menu page gets a caption with the title.
    CQVTPPopupMenu(CObject* pCustPage, LPCTSTR lpszTitle);
    ~CQVTPPopupMenu() override;

    // Menu animation types (999: as the system says).
    enum AnimationType { NoAnimation = 0, Unfold = 1, Slide = 2, Fade = 3, SystemDefault = 999 };
    // Drop directions relative to the parent button.
    enum { DropFree = 0, DropBelow = 1, DropAbove = 2, DropRight = 3, DropLeft = 4 };
    // Hit-test codes of HitTestPoint.
    enum { HitInside = 0, HitShadowRight = 1, HitShadowBottom = 2, HitLogo = 3, HitOutside = 4, HitTearOff = 5 };
    // Timers of the popup window: the open animation and the auto-scroll.
    enum { TimerAnimation = 1, TimerScroll = 2 };
    enum { AnimationPeriod = 15, ScrollPeriod = 80, TearOffHeight = 10 };

    // ---- creation -----------------------------------------------------------------------------
    // Creates the window at (x, y) (-1, -1: 5 pixels inside the parent's client area) with
    // the items of the menu. FALSE when the window could not be made; the popup has then
    // freed itself with its window (it is a self-deleting window object).
    virtual BOOL CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                                  BOOL bOwnMessage = FALSE);
    // The old name of CreateMenuWindow.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE)
    {
        return CreateMenuWindow(pWndParent, x, y, hMenu, bLocked, bOwnMessage);
    }
    // Fills the bar from the menu (or the menu hash), recent files, user tools; activates.
    virtual BOOL InitMenuItems();

    // ---- the chain and the active popup -----------------------------------------------------------
    // The open popup, or null when none is open or its window has gone.
    static CQVTPPopupMenu* GetActiveMenu();
    // Tells owner dialogs and the frame that the popup is shown; appends the show-all row;
    // a track-mode popup becomes the active one. FALSE when the frame refused.
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CQVTPPopupMenu* pPopupMenu);
    CQVTPPopupMenu* GetParentPopupMenu() const;
    // The menu bar (a toolbar answering IsMenuBar) that holds the parent button, or null.
    CQVTPToolBar* GetParentMenuBar() const;
    CQVTPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    void SetParentButton(CQVTPToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
    virtual CQVTPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    CQVTPPopupMenuBar* GetMenuBar() const { return const_cast<CQVTPPopupMenu*>(this)->GetMenuBar(); }
    CObject* GetMenuBarLink() const { return m_wndMenuBar.m_pMenuBarLink; }
    HMENU GetHMenu() const { return m_hMenu; }
    // Closes the popup (WM_CLOSE); with a parent popup control goes back to it.
    void CloseMenu(BOOL bSetFocus = FALSE);
    // The rows, through the hosted bar.
    CQVTPToolbarMenuButton* GetMenuItem(int iIndex) const;
    int GetMenuItemCount() const { return GetMenuBar()->GetCount(); }
    int InsertItem(const CQVTPToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1) { return GetMenuBar()->InsertSeparator(iInsertAt); }
    BOOL RemoveItem(int iIndex) { return GetMenuBar()->RemoveButton(iIndex); }
    void RemoveAllItems() { GetMenuBar()->RemoveAllButtons(); }
    // The highlighted row when it is a menu button, else null.
    CQVTPToolbarMenuButton* GetSelItem();
    // Re-opens the menu with every command shown.
    void ShowAllCommands();
    // Posts a command to the message window (WM_SYSCOMMAND for system commands).
    BOOL PostCommand(UINT uiCommandID);
    CWnd* GetMessageWnd() const { return m_pMessageWnd; }
    void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
    BOOL IsTrackMode() const { return m_bTrackMode; }
    void SetTrackMode(BOOL bTrackMode) { m_bTrackMode = bTrackMode; }
    void SetRightAlign(BOOL bRightAlign = TRUE) { m_bRightAlign = bRightAlign; }
    void SetAutoDestroy(BOOL bAutoDestroy = TRUE) { m_bAutoDestroy = bAutoDestroy; }
    void SetMaxWidth(int nMaxWidth) { m_nMaxWidth = nMaxWidth; }
    void SetMaxHeight(int nMaxHeight) { m_nMaxHeight = nMaxHeight; }
    void SetQuickCustomizeMode();
    void EnableResize(CSize sizeMinResize);
    void EnableVertResize(int nMinResize);
    void SetParentRibbonElement(CQVTPBaseRibbonElement* pElem) { m_pParentRibbonElement = pElem; }
    CQVTPBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }

    // ---- overridables -----------------------------------------------------------------------
    virtual BOOL IsInCommand() const { return m_wndMenuBar.IsInCommand(); }
    virtual BOOL IsFullyShown() const { return m_bAnimationIsDone && m_iScrollMode == 0; }
    // The parent button's rectangle in its window's client area; null without one.
    virtual CWnd* GetParentButtonRect(CRect& rect) const;
    virtual BOOL IsRibbonPanelMenu() const { return FALSE; }
    virtual BOOL AllowsParentClick() const { return TRUE; }
    // While customizing: the rows go back into the parent button's items, up the chain.
    virtual void UpdateParentMenu();
    virtual BOOL IsFloaty() const { return FALSE; }
    virtual BOOL CanScrollUp() const;
    virtual BOOL CanScrollDown() const;
    virtual void DrawMenu(CDC* pDC);
    virtual BOOL DrawMenuLogo(CDC* /*pDC*/, const CRect& /*rect*/) { return FALSE; }
    // Turns the menu into a floating toolbar at the point (client coordinates) that follows
    // the mouse until the button goes up; the popup closes then. FALSE when the frame
    // refuses or the drag is cancelled (the new bar is gone then, the popup shows again).
    virtual BOOL TearOff(CPoint point);
    virtual CQVTPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);
    virtual void OnSelectItem(UINT /*uiCmd*/) {}
    virtual void OnChangeSelection(int /*nIndex*/) {}
    virtual int GetBorderSize() const;
    // Places and sizes the window on the screen (the frame layout of the class library).
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // ---- scrolling, hit test, shadow ------------------------------------------------------------
    BOOL AdjustScroll(BOOL bForce = FALSE);
    // 4 outside, 1 right shadow strip, 2 bottom shadow strip, 5 tear-off strip, 0 inside.
    int HitTestPoint(CPoint ptScreen) const;
    BOOL IsScrollable() const { return m_bScrollable; }
    BOOL IsRightAlign() const { return m_bRightAlign; }
    // The screen rectangle the placement keeps the menu in (tests replace it).
    static CRect (*WorkAreaProvider)(CPoint pt);
    static CRect GetWorkArea(CPoint pt);
    // The drawn shadow is refreshed where the screen rectangle touches it (all: null).
    void UpdateShadow(LPRECT lprectScreen = NULL);
    static void UpdateAllShadows(LPRECT lprectScreen = NULL);
    int GetShadowDepth() const { return m_iShadowSize; }
    // The layered shadow's opacity (ribbon popups and floaties).
    void SetTransparency(BYTE nAlpha);
    // Where the menu opened from its button: 1 below, 2 above, 3 right, 4 left, 0 unknown.
    int GetDropDirection() const { return m_nDropDirection; }
    void SetDropDirection(int nDirection) { m_nDropDirection = nDirection; }
    CSize GetMenuSize() const { return CSize(m_FinalSize.cx, m_FinalSize.cy); }
    CPoint GetMenuPos() const { return m_ptLocation; }
    BOOL IsHeightLimited() const { return m_bIsHeightLimited; }
    BOOL IsEscClose() const { return m_bEscClose; }
    BOOL IsAnimationDone() const { return m_bAnimationIsDone; }
    BOOL IsShown() const { return m_bShown; }

    // ---- process-wide state ------------------------------------------------------------------
    static CQVTPPopupMenu* m_pActivePopupMenu;
    // Set by ShowAllCommands; cleared when the top of a chain (no parent button) ends.
    static BOOL ShowAllItems;
    // The menu animation type after resolving 999 against the system settings.
    static int GetAnimationType();
    static void SetAnimationType(int nType);
    // Tests: active popup, show-all state and animation back to their defaults.
    static void ResetStatics();

    // ---- fields -------------------------------------------------------------------------------
    BOOL m_bCloseParent = TRUE;           // closing this popup closes its parent too
    CWnd* m_pMessageWnd = NULL;
    CQVTPToolbarMenuButton* m_pParentBtn = NULL;
    int m_nDropDirection = 0;
    CQVTPPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu = NULL;
    CPoint m_ptLocation = CPoint(0, 0);
    CPoint m_ptLocationInitial = CPoint(0, 0);
    CSize m_FinalSize = CSize(0, 0);
    int m_nMenuBarHeight = 0;            // visible item height
    BOOL m_bAutoDestroy = TRUE;          // owns the menu handle
    BOOL m_bTrackMode = FALSE;
    BOOL m_bIsHeightLimited = FALSE;
    BOOL m_bRightAlign = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bIsClosing = FALSE;
    int m_nMaxWidth = -1;
    CSize m_AnimSize = CSize(0, 0);
    BOOL m_bAnimFromLeft = TRUE, m_bAnimFromTop = TRUE;
    CObject* m_pMenuCustomizationPage = NULL;
    CString m_strCaption;
    BOOL m_bAnimationIsDone = TRUE;
    BOOL m_bRTL = FALSE;
    BOOL m_bScrollable = FALSE;
    CRect m_rectScrollUp, m_rectScrollDn;
    int m_iScrollMode = 0;              // -1 up, 1 down, 0 idle
    int m_iScrollBtnHeight = 0;
    BOOL m_bScrollBarMode = FALSE;      // a scroll bar replaces the scroll buttons
    BOOL m_bScrollBarAdded = FALSE;
    int m_nMaxHeight = -1;
    // The themed scroll bar of the controls library when linked in (made by class name),
    // else the plain one.
    CScrollBar* m_pScrollBar = NULL;
    CBitmap m_bmpScreenBack, m_bmpMenuImage, m_bmpAnimFrame;
    COLORREF* m_pScreenBits = NULL;
    COLORREF* m_pMenuBits = NULL;
    COLORREF* m_pAnimBits = NULL;
    int m_iFadePercent = 0;
    int m_iShadowSize = 0;
    CBitmap m_bmpShadowRight, m_bmpShadowBottom;
    CQVTPShadowWnd* m_pWndShadow = NULL;
    BOOL m_bTearOffTracking = FALSE;
    BOOL m_bIsTearOffCaptionActive = FALSE;
    CRect m_rectTearOffCaption;         // client coordinates; empty without a tear-off strip
    CToolTipCtrl* m_pToolTip = NULL;
    BOOL m_bIsResizable = FALSE;
    CSize m_sizeMinResize = CSize(0, 0);
    CRect m_rectResize;
    BOOL m_bIsResizing = FALSE;
    BOOL m_bWasResized = FALSE;
    CSize m_sizeCurrent = CSize(0, 0);
    BOOL m_bResizeBarTop = FALSE;
    BOOL m_bQuickCustomize = FALSE;
    BOOL m_bSavedRecentlyUsed = FALSE;
    int m_iMenuKind = 2;                 // 1 quick-customize, 0 add-or-remove list
    CQVTPBaseRibbonElement* m_pParentRibbonElement = NULL;
    BOOL m_bEscClose = FALSE;

protected:
    void CommonInit();
    // The frame that shows, closes and tears off the popup: the active in-place frame of an
    // OLE session (its window is a child, so the popup's owner chain never meets it), else
    // the popup's top-level frame.
    CFrameWnd* GetHostFrame() const;
    // The recent-file placeholder row becomes the list's entries.
    void InsertRecentFiles();
    // The tools placeholder row becomes the user tools between separators.
    void InsertUserTools();
    int ResizeBarHeight() const { return m_sizeMinResize.cx > 0 ? 12 : 9; }
    // The item area: client without shadow, border, tear-off strip and resize bar.
    CRect ItemArea() const;
    void ScrollToHighlighted();
    void DrawAnimationFrame(CDC* pDC);
    BOOL StartResize();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The tear-off strip lights up while its tooltip shows.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

public:
    // Screen-reader answers: a menu popup named after its opener, the bar its one child.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;

protected:

    static DWORD s_dwLastAnimTime;
};

// The layered shadow window under ribbon popups and floaties.
class CQVTPShadowWnd : public CMiniFrameWnd
{
public:
    CQVTPShadowWnd(CWnd* pOwner, int nDepth, int nDepth2 = 0, int nRadiusX = 0, int nRadiusY = 0);
    virtual BOOL Create();
    void Repaint();
    // Under the owner, shifted by the depth (to the left in right-to-left layout).
    void Reposition();
    void SetAlpha(BYTE nAlpha);
    BYTE GetAlpha() const { return m_nAlpha; }
    int GetDepth() const { return m_nDepth; }

protected:
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The menu that made the shadow deletes it; a frame's self-deletion would free it twice.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()

    CWnd* m_pOwner;
    int m_nDepth;
    int m_nDepth2;
    int m_nRadiusX, m_nRadiusY;
    BOOL m_bRTL = FALSE;
    BYTE m_nAlpha = 255;
};

#endif  // VORNA_TOOLKIT_QVTPPOPUPMENU_H
