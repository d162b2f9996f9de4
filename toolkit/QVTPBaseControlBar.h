// The window base of everything that sits along a frame edge: control bars, docking
// panes, dock bars and sliders. Bodies in toolkit/bars/.
#ifndef VORNA_TOOLKIT_QVTPBASECONTROLBAR_H
#define VORNA_TOOLKIT_QVTPBASECONTROLBAR_H

#include <afxframe.h>

#include "QVTPWnd.h"

class CQVTPMiniFrameWnd;
class CQVTPDockBar;
class CQVTPDockBarRow;
class CQVTPDockManager;
class CQVTPBaseTabWnd;
class CQVTPBaseTabbedBar;

// Where bars read the cursor and the keys: the system by default, a script in tests.
class CQVTPInputSource
{
public:
    virtual ~CQVTPInputSource() {}
    virtual CPoint GetCursorPos()
    {
        POINT pt = {0, 0};
        ::GetCursorPos(&pt);
        return pt;
    }
    virtual SHORT GetKeyState(int nVirtKey) { return ::GetKeyState(nVirtKey); }

    // The source in use; Set(NULL) goes back to the system.
    static CQVTPInputSource& Get();
    static void Set(CQVTPInputSource* pSource);
};

class CQVTPBaseControlBar : public CQVTPWnd
{
    DECLARE_DYNAMIC(CQVTPBaseControlBar)
public:
    CQVTPBaseControlBar();
    ~CQVTPBaseControlBar() override;

    virtual BOOL IsDockablePane() const { return FALSE; }
    // Whether the bar may be shown as a tabbed document of its MDI frame; plain bars may not.
    virtual BOOL QueryDockSiteMDIFrame() const { return FALSE; }
    virtual int GetCaptionHeight() const { return 0; }

    // What the dock manager's layout asks of every docked bar; the control bars component
    // overrides them.
    virtual BOOL IsHorizontal() const { return (m_dwBarStyle & CBRS_ORIENT_HORZ) != 0; }
    // The size the bar wants, given the room (or its window size); the base wants the room.
    virtual CSize CalcBarSize(CSize size, BOOL /*bStretch*/, BOOL /*bHorz*/) { return size; }
    virtual BOOL UsesSliderDocking() const { return FALSE; }
    // Lays the bar's content out for a length along its row (auto-hide buttons do).
    virtual void CalcSizeForLength(int /*nLength*/) {}
    // A bar that may leave its place; bars fixed to the frame are not.
    virtual BOOL IsMovable() const { return CanFloat(); }
    virtual void AdjustLayout() {}
    // The bar lays its own content out again (after its row changed thickness, say).
    virtual void RecalcLayout() {}

    // The edges the bar may dock to; the whole style word.
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    virtual void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    // Docked unless its floating frame holds it alone; bars of rows and panes answer for
    // modes of their own.
    virtual BOOL IsDocked() const;
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    // A floating bar may be docked back by a double click (and takes the focus when floated).
    virtual BOOL AllowsFloatToggle() const { return TRUE; }
    // The MDI child that shows the bar as a tabbed document, or null.
    virtual CFrameWnd* GetTabbedDocumentFrame() const { return m_pTabbedDocumentFrame; }
    void SetTabbedDocumentFrame(CFrameWnd* pFrame) { m_pTabbedDocumentFrame = pFrame; }
    // A caption shown or hidden (bars with captions redraw it).
    virtual void UpdateCaption(BOOL /*bShow*/) {}
    virtual DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    BOOL IsStateLoaded() const { return m_bStateLoaded; }
    void SetStateLoaded(BOOL bLoaded) { m_bStateLoaded = bLoaded; }
    // Replaces the four alignment bits, keeps the rest of the style.
    void SetAlignment(DWORD dwAlignment)
    {
        m_dwBarStyle = (m_dwBarStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
    }

    // The logical visibility: the window's visible style, or, while a saved layout is being
    // applied, the visibility that layout remembers.
    virtual BOOL IsBarVisible() const;

    // Docking-behaviour flags given at creation: what the user may do with the bar.
    enum
    {
        BarCanFloat = 0x1,
        BarCanAutoHide = 0x2,
        BarCanResize = 0x4,
        BarCanClose = 0x8,
        BarRollsUp = 0x10
    };
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    void SetControlBarStyle(DWORD dwFlags) { m_dwControlBarStyle = dwFlags; }
    virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & BarCanClose) != 0; }
    // The bar's own docking mode (1 immediate, 2 outline, 128 smart), or the dock manager's
    // when the bar has none.
    virtual int GetDockingMode() const;
    void SetDockingMode(int nMode) { m_nDockingMode = nMode; }
    virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & BarCanAutoHide) != 0; }
    // Shows or hides the bar through whatever holds it: its row, or its own window.
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);

    // Tabs: the bar is a tab of a tab window (the control bar asks for a tabbed pane or a
    // wrapper around it). The tab window holding the bar, and the window that forms the tab
    // (the bar, or the wrapper around it); null when the bar is in none.
    virtual BOOL IsTabbed() const;
    CQVTPBaseTabWnd* GetParentTabWnd(HWND& hWndTab) const;
    // The tabbed pane whose tab window holds the bar (only while tabbed).
    CQVTPBaseTabbedBar* GetParentTabbedBar() const;
    // The bar's tab in its tab window, or -1.
    int GetTabIndex() const;
    // The floating frame that holds the bar, or null when it is docked.
    CQVTPMiniFrameWnd* GetParentMiniFrame() const;
    BOOL IsFloating() const { return GetParentMiniFrame() != NULL; }

    // The frame that hosts the bar. Null when none was found, and always null for a bar
    // whose parent dialog is the application's main window.
    CFrameWnd* GetDockSite() const;
    void SetDockSite(CFrameWnd* pFrame) { m_pDockSite = pFrame; }
    // Whether requests may go to the dock site's dock manager.
    BOOL CanUseDockSite() const { return GetDockSite() != NULL && !m_bMainWindowDialog; }
    BOOL IsInMainWindowDialog() const { return m_bMainWindowDialog; }
    void SetDialogParent(BOOL bDialogParent) { m_bDialogParent = bDialogParent; }

    CQVTPDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    CQVTPDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
    void SetParentDockBar(CQVTPDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
    void SetDockBarRow(CQVTPDockBarRow* pRow) { m_pDockBarRow = pRow; }

    // The bar of a class under a screen point within a tolerance, asked of the dock
    // site's dock manager; null without one.
    virtual CQVTPBaseControlBar* FindBarAtPoint(CPoint pt, int nTolerance, BOOL bExact, CRuntimeClass* pClass);
    CQVTPDockManager* GetDockManager() const;
    // Requests to the dock manager of the frame that hosts the bar; without one (or for a
    // bar in the main-window dialog) they do nothing and give their neutral answer.
    void RegisterWithDockManager(CQVTPBaseControlBar* pBar);
    // Docks the bar at its frame's edge through the dock manager of the dock site (or of the
    // owner frame), without a dock bar id or a rectangle.
    void DockByFrame(BOOL bUseDockSite);
    // 1 when there is no frame to ask.
    BOOL InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pNeighbour, BOOL bAfter);
    BOOL IsPointNearDockEdge(CPoint ptScreen, DWORD& dwAlignment, BOOL& bOuter);
    void RemoveFromDockManager(CQVTPBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                               CQVTPBaseControlBar* pReplacement);
    // Floats the bar in a mini frame at a screen rectangle. Mini frames are not part of the
    // bars; until they are, nothing floats and the answer is FALSE.
    virtual BOOL FloatControlBar(const CRect& /*rectScreen*/, int /*nMethod*/, BOOL /*bShow*/) { return FALSE; }

    // Before the window gets a new parent (a control bar leaves its dock bar), and after.
    virtual void OnBeforeChangeParent(CWnd* /*pNewParent*/, BOOL /*bDelay*/) {}
    virtual void OnAfterChangeParent(CWnd* /*pOldParent*/) {}
    // The frame a floating bar goes into; plain bars make none.
    virtual CQVTPMiniFrameWnd* CreateFloatingFrame(const CRect& /*rectScreen*/) { return NULL; }
    // Slots kept for derived bars: hooks that do nothing, and two that agree.
    virtual void OnHookNoArgs() {}
    virtual void OnHookOneArg(LPARAM /*lParam*/) {}
    virtual void OnHookOneArgB(LPARAM /*lParam*/) {}
    virtual BOOL ReturnsTrueHookA() { return TRUE; }
    virtual BOOL ReturnsTrueHookB() { return TRUE; }

    // What docking at a frame edge asks of a bar; the panes component answers for panes.
    // Leaves the dock bar row the bar is in.
    virtual void UndockControlBar(BOOL bDelay);
    virtual BOOL CanBeResized() const { return (m_dwControlBarStyle & BarCanResize) != 0; }
    // A tab floats when its tab may be detached; any other bar by its flag.
    virtual BOOL CanFloat() const;
    // Docks a pane at an edge of its frame window; bars of rows don't.
    virtual BOOL DockToFrameWindow(DWORD /*dwAlignment*/, LPCRECT /*lpRect*/, DWORD /*dwDockFlags*/,
                                   CQVTPBaseControlBar* /*pRelativeBar*/, int /*nRelativeIndex*/,
                                   BOOL /*bOuterEdge*/)
    {
        return FALSE;
    }
    // Whether this bar (a dock bar) takes the bar into its rows.
    virtual BOOL CanAcceptBar(const CQVTPBaseControlBar* /*pBar*/) const { return FALSE; }
    // Docks into a dock bar by one of its methods (4: into the row at the screen rectangle).
    virtual BOOL Dock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod);

    // Without a deferred-position handle the bar moves at once and null comes back.
    HDWP SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                              HDWP hdwp = NULL);
    // Moves the window to a rectangle in parent client coordinates; an unchanged
    // rectangle makes no window call.
    HDWP SetWindowRect(const CRect& rect, HDWP hdwp = NULL);

    // The settings store: "IsVisible" under "<section>QVTPBaseControlBar-<id>[<index hex>]".
    // nID -1 means the window's control id, nIndex -1 omits the index.
    virtual BOOL LoadState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1);
    virtual BOOL SaveState(LPCTSTR lpszSection = NULL, int nID = -1, int nIndex = -1);
    // The key of a bar class: the section path (the default section under the
    // application's key when none is given), the class word, the id and the index.
    static CString BuildStateKey(LPCTSTR lpszSection, LPCTSTR lpszDefaultSection, LPCTSTR lpszClassWord,
                                 int nID, int nIndex);
    int StateID(int nID) const { return nID == -1 ? GetDlgCtrlID() : nID; }

    // Creates the bar window as a child of the parent (from the dialog template when one is
    // set). The window style joins the bar style; the dock site is the parent frame or the
    // parent's owner frame. FALSE when no window was made.
    virtual BOOL CreateBar(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                           const RECT& rect, CWnd* pParent, UINT nID, DWORD dwControlBarStyle,
                           CCreateContext* pContext = NULL);

    // A bar made from a dialog template (resource name): a child whatever the template says,
    // its controls filled from the bar's data exchange.
    void SetDialogTemplate(LPCTSTR lpszTemplateName) { m_lpszTemplateName = lpszTemplateName; }
    CSize GetTemplateSize() const { return m_sizeTemplate; }
    // The window's icon (big or small); a grey copy, made once and cached, when the theme
    // asks for grey images.
    virtual HICON GetBarIcon(BOOL bBig);
    // Paints the client area: the bar background through the theme.
    virtual void DoPaint(CDC* pDC);
    // The non-client caption drawn into a print DC; bars without a caption draw nothing.
    virtual void DrawCaption(CDC* /*pDC*/, CRect /*rect*/) {}
    // Selects the bar's default font and answers the one it replaced: the stock GUI font in
    // a dialog, else the toolkit's regular font.
    virtual CFont* SelectDefaultFont(CDC* pDC);
    // Asks the target window whether a bars menu may open (QVTTOOLBAR_POPUPMENU, the bar in
    // wParam, the screen point in lParam) and, when it agrees, the dock manager shows it.
    virtual void OnShowContextMenu(CWnd* pTarget, CPoint ptScreen);
    // Command state at idle time; bars with buttons update them here.
    virtual void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
    // Whichever frame holds the bar re-lays itself out.
    virtual void RecalcFrameLayout(BOOL bDelay = FALSE);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The docking-layout archive: alignment word, then visibility.
    void Serialize(CArchive& ar) override;
    void CopyState(const CQVTPBaseControlBar* pOther);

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
    CFrameWnd* m_pDockSite;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Messages from child controls that the bar's own map leaves go to its owner.
    static BOOL IsOwnerRoutedMessage(UINT message);
    // A system setting change (WM_SETTINGCHANGE's flag) after which the toolkit's fonts,
    // made from the system's menu font, are made again.
    static BOOL IsFontSettingChange(UINT uFlags);

    DWORD m_dwControlBarStyle;
    int m_nDockingMode = 0;
    BOOL CreateFromTemplate(CWnd* pParent);
    LPCTSTR m_lpszTemplateName = NULL;
    CSize m_sizeTemplate = CSize(0, 0);
    // Grey copies of the window icons, owned.
    HICON m_hIconGraySmall = NULL;
    HICON m_hIconGrayBig = NULL;
    void DestroyGrayIcons();
    BOOL m_bStateLoaded;
    BOOL m_bDialogParent;
    // Set for this bar alone: its parent dialog is the application's main window.
    mutable BOOL m_bMainWindowDialog;
    CQVTPDockBar* m_pParentDockBar;
    CQVTPDockBarRow* m_pDockBarRow;
    CFrameWnd* m_pTabbedDocumentFrame = NULL;
};

#endif  // VORNA_TOOLKIT_QVTPBASECONTROLBAR_H
