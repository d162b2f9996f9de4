// Frame windows: the single-document frame (CFrameWnd), the multi-document frame and its
// children (CMDIFrameWnd, CMDIChildWnd), the small floating frame (CMiniFrameWnd), the
// pane they route commands through first (CView), minimal control bars (CControlBar,
// CDockBar, CReBar) and the saved bar state (CDockState). A thin layer over the system's
// windows, MDI client and menus.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXFRAME_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXFRAME_H

#include <afxwin.h>

// ---- Styles and flags ---------------------------------------------------------------------------
// Frame styles (low word of the window style).
#define FWS_ADDTOTITLE 0x00008000L  // the title shows the document (or child) name
#define FWS_PREFIXTITLE 0x00004000L // "document - application" instead of "application - document"
#define FWS_SNAPTOBARS 0x00002000L

// Mini-frame styles.
#define MFS_SYNCACTIVE 0x00000100L   // the caption follows the owner frame's active state
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// Control-bar styles (CControlBar::m_dwStyle).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// The default style of views.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CFrameWnd;
class CMDIFrameWnd;
class CMDIChildWnd;
class CControlBar;
class CDockBar;
class CDockState;
class CDocument;
struct CPrintInfo;
struct CPrintPreviewState;
class CPreviewView;
class COleFrameHook; // in-place OLE activation: never set by this layer

// ---- CView --------------------------------------------------------------------------------------
// The pane of a frame that sees commands first, then passes them to its document. It shows
// the document (OnDraw), on the screen, on paper and in the print preview.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override; // leaves its document (which may close with its last view)

    CDocument* GetDocument() const { return m_pDocument; }
    // The document changed (by pSender's doing): the default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Before each OnDraw (screen) and each page (printer, preview).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Printing ----
    // The job's DC (the print dialog, or the default printer when direct or previewing);
    // FALSE, after the "no printer" prompt, when there is none.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // One page: the default draws the view (OnDraw) into pInfo->m_rectDraw's DC.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The whole job on the printer: pages from the dialog's range while
    // m_bContinuePrinting; FALSE when it did not run.
    BOOL PrintDocument(CPrintInfo* pInfo);
    afx_msg void OnFilePrint();

    // ---- Print preview ----
    // The preview of pPrintView in this view's frame: the frame gives up its main pane,
    // bars, menu and accelerators (kept in *pState) to a view of pPreviewViewClass (a
    // CPreviewView) and its bar. FALSE, with the frame as it was, when it cannot start
    // (no printer: said); the caller then still owns pState, else the preview does.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    afx_msg void OnFilePrintPreview();
    // The preview ends: the frame is given back its pane, bars, menu and accelerators and
    // pView is destroyed.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    CDocument* m_pDocument = NULL;

    // The frame tells its views when it activates one of them or is (de)activated itself.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // Sent (WM_INITIALUPDATE) once the frame is built.
    virtual void OnInitialUpdate();
    virtual void OnDraw(CDC* pDC);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Views are made on the heap by their frame and go with their window.
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// ---- CFrameWnd ----------------------------------------------------------------------------------
class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault; // the system places and sizes the window

    // ---- Creation ----
    // Frames are made with new: when creation fails the object has deleted itself.
    // lpszMenuName: a menu resource of the program (NULL: no menu).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL,
                        DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    // Builds the frame from the resources with id nIDResource: menu, accelerators, icon
    // and the title (the string's text up to the first '\n'); each is optional.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    // Makes a view of pContext->m_pNewViewClass as child nID; NULL on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // ---- Identity and activation ----
    BOOL IsFrameWnd() const override;
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int nCmdShow = -1);
    CView* GetActiveView() const { return m_pViewActive; }
    // The active view's document (NULL without one).
    virtual CDocument* GetActiveDocument();
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // ---- Layout ----
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    enum BorderCmd
    {
        borderGet = 1,     // *lpRectBorder: the room left inside the bars
        borderRequest = 2, // can *lpRectBorder (margins) be given?
        borderSet = 3      // reserve the margins *lpRectBorder (NULL: none)
    };
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);

    // ---- Control bars ----
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void LoadBarState(LPCTSTR lpszProfileName);
    void SaveBarState(LPCTSTR lpszProfileName) const;

    // ---- Title and menu ----
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The title with lpszDocName added as FWS_PREFIXTITLE says (":n" for window n > 0).
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    virtual HACCEL GetDefaultAccelerator();

    // ---- Status prompts ----
    // The prompt of a command: its string resource up to the first '\n' (empty if none).
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // The status bar (child AFX_IDW_STATUS_BAR), or NULL.
    virtual CWnd* GetMessageBar();
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);

    // Tells the popups this frame owns (mini frames, floating bars) with WM_FLOATSTATUS.
    void NotifyFloatingWindows(DWORD dwFlags);

    // ---- Context help (Shift+F1) ----
    // ID_CONTEXT_HELP: the mode starts once the command that asked for it has finished (the
    // command is posted again); then the mouse is the frame's and shows the help cursor until
    // a click asks for help on what lies under it (WinHelp with its help id, HELP_CONTENTS
    // where nothing knows the place; a window answering -1 keeps the mode), or Esc, a right
    // click or the loss of the capture leave it. Public: the toolkit's frames wrap it.
    afx_msg void OnContextHelp();
    virtual BOOL CanEnterHelpMode() { return TRUE; }
    // Ends the mode from outside (the running mode notices at its next message).
    void ExitHelpMode();

    // ---- Overridables ----
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands go to the active view, then this frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Frames are made on the heap and go with their window.
    void PostNcDestroy() override;
    // Entering (bPreview) or leaving a print preview: the main pane is kept as
    // AFX_IDW_PANE_SAVE, only the status bar stays, the menu and accelerators go; all of
    // it saved in and restored from *pState.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };
    enum HelpMode
    {
        HELP_INACTIVE = 0,
        HELP_ACTIVE = 1,
        HELP_ENTERING = -1
    };

    BOOL m_bAutoMenuEnable = TRUE;  // menu items of commands nobody handles are disabled
    HMENU m_hMenuDefault = NULL;    // the menu loaded with the frame
    HACCEL m_hAccelTable = NULL;    // the accelerators loaded with the frame
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;         // the command whose prompt the status bar should show
    UINT m_nIDLastMessage = 0;      // the prompt it shows
    UINT m_nIdleFlags = 0;
    HMENU m_hMenuAlt = NULL;        // menu for the next delayed menu update
    int m_nWindow = -1;             // window number shown in the title (> 0)
    int m_bHelpMode = HELP_INACTIVE;
    BOOL m_bInRecalcLayout = FALSE;
    CRect m_rectBorder;             // margins reserved through NegotiateBorderSpace
    COleFrameHook* m_pNotifyHook = NULL;
    CPtrList m_listControlBars;
    CString m_strTitle;
    CView* m_pViewActive = NULL;
    BOOL m_bLastActive = FALSE;     // the caption state told to the floating windows
    // While a print preview lasts: called instead of closing the frame.
    BOOL(CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = NULL;

protected:
    BOOL OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // Loads the frame's class icon: a registered class named after it, or NULL.
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    DECLARE_MESSAGE_MAP()

    friend class CMDIFrameWnd;
    friend class CMDIChildWnd;
};

// ---- CMDIFrameWnd ---------------------------------------------------------------------------------
class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    // Makes the MDI client (child AFX_IDW_PANE_FIRST) that lists the children in
    // pWindowMenu.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The popup of hMenuBar that holds a window command (0xE130-0xE13F), or NULL.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    // A new child of class pClass built from the resources nResource.
    CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = NULL, HACCEL hAccel = NULL);

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    // WM_MDISETMENU: the frame menu and the Window menu; answers the old frame menu.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    void MDIRefreshMenu();

    CFrameWnd* GetActiveFrame() override;
    HACCEL GetDefaultAccelerator() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active child (its view, itself) first, then this frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The system's frame handling (it activates the children listed in the Window menu).
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    // ID_WINDOW_NEW: another child on the active child's document (its template's frame
    // and view); enabled when there is such a document.
    virtual void OnWindowNew();

    HWND m_hWndMDIClient = NULL;

protected:
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowNew(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// ---- CMDIChildWnd ---------------------------------------------------------------------------------
class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override;

    // Created through WM_MDICREATE in pParentWnd's MDI client (the main window when NULL).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    // Title, icon, and the shared menu and accelerators (unless SetHandles gave them).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    // The menu and accelerators the frame uses while this child is active.
    void SetHandles(HMENU hMenu, HACCEL hAccel);
    CMDIFrameWnd* GetMDIFrame() const;

    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Puts the child's shared menu (hMenuAlt, m_hMenuShared or the frame's default) on
    // the frame while it is active; the frame's default when the last child goes.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    // Commands go to the active view, this child, the MDI frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CWnd* GetMessageBar() override;

    HMENU m_hMenuShared = NULL;  // the frame's menu while this child is active
    HACCEL m_hAccelShared = NULL;

protected:
    BOOL m_bOwnsSharedMenu = FALSE; // loaded by LoadFrame: destroyed with the object

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // Context help belongs to the MDI frame: the command goes on to it (FALSE).
    afx_msg BOOL OnPassContextHelp(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// ---- CMiniFrameWnd --------------------------------------------------------------------------------
// A small-caption popup frame owned by a frame. With MFS_SYNCACTIVE its caption shows
// the owner's active state, which the owner sends with WM_FLOATSTATUS.
class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;

    BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = NULL, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd = NULL, UINT nID = 0);
    using CWnd::CreateEx;

    BOOL m_bSyncActive = FALSE; // the owner's active state, as last told

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// ---- Control bars ---------------------------------------------------------------------------------
// A window along an edge of its frame. It takes its edge in the frame's layout
// (WM_SIZEPARENT) and updates its commands at idle time (WM_IDLEUPDATECMDUI).
class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;
    ~CControlBar() override;

    // The size the bar wants: its thickness across its edge (the window's size by default).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Updates the bar's buttons from pTarget's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    virtual BOOL IsDockBar() const { return FALSE; }
    BOOL IsFloating() const;
    BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    CFrameWnd* GetDockingFrame() const;

    DWORD m_dwStyle = 0;       // CBRS_* bits
    DWORD m_dwDockStyle = 0;   // the edges it may dock to
    BOOL m_bAutoDelete = FALSE; // PostNcDestroy deletes the object
    CFrameWnd* m_pDockSite = NULL;
    CDockBar* m_pDockBar = NULL;
    int m_nMRUWidth = 32767;

protected:
    // The bar styles (CBRS_*) travel in the window style at creation when the bar is a
    // window of the layer's own class. A bar made of a system control (toolbar, status
    // bar...) keeps the low word for the control's own styles: its bar styles are set in
    // m_dwStyle before creation (SetBarStyle); only CBRS_GRIPPER is taken out.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    // Commands and notifications of the bar's controls that the bar does not handle go
    // on to its owner (the frame), as the frame's own controls' would.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// A bar that holds other bars (docked or in a floating frame). Identity only so far.
class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE) : m_bFloating(bFloating) {}

    BOOL IsDockBar() const override { return TRUE; }
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;

    BOOL m_bFloating;
    CPtrArray m_arrBars; // CControlBar* (NULL separates rows)
};

// The system's rebar control as a control bar along its frame's top edge.
class CReBar : public CControlBar
{
    DECLARE_DYNAMIC(CReBar)
public:
    CReBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // Adds pBar (re-parented to the rebar) as a band with an optional label.
    BOOL AddBar(CWnd* pBar, LPCTSTR pszText = NULL, CBitmap* pbmp = NULL,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    UINT GetBandCount() const { return (UINT)SendMessage(RB_GETBANDCOUNT); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

// ---- Saved bar state --------------------------------------------------------------------------
// One bar's state as saved in the profile.
class CControlBarInfo
{
public:
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    CPoint m_pointPos = CPoint(-1, -1); // top-left in screen coordinates; (-1, -1) unknown
    int m_nMRUWidth = 32767;
    CControlBar* m_pBar = NULL;
};

// The visible/floating state of a frame's bars in the profile: "<profile>-Summary" holds
// "Bars" (the count), "<profile>-Bar<n>" one bar ("BarID", "Visible", "Horz", "Floating",
// "XPos", "YPos", "MRUWidth"). Read-back values are untrusted: counts and values out of
// range are ignored, bars without a valid id are skipped.
class CDockState : public CObject
{
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState() = default;
    ~CDockState() override;

    void LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);
    void Clear();
    int GetCount() const { return (int)m_arrBarInfo.GetSize(); }
    CControlBarInfo* GetAt(int i) const { return static_cast<CControlBarInfo*>(m_arrBarInfo.GetAt(i)); }
    // Takes ownership of pInfo.
    void Add(CControlBarInfo* pInfo) { m_arrBarInfo.Add(pInfo); }

    enum Limits
    {
        maxBars = 256,  // more in "Bars" means a damaged summary
        maxCoord = 32767
    };

    CPtrArray m_arrBarInfo; // CControlBarInfo*, owned

private:
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;
};

// ---- OLE frames (in-place activation) -------------------------------------------------------------
// No in-place server runs here: nothing activates these frames. They keep what a session
// hands them (the container's frames and its OLE frame interface) for the code that asks.
struct IOleInPlaceFrame;
class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
    // Deletes the container frame objects it was given (their windows stay).
    ~COleIPFrameWnd() override;
    // Asked on activation to put the server's bars into the container's frames.
    virtual BOOL OnCreateControlBars(CFrameWnd* /*pWndFrame*/, CFrameWnd* /*pWndDoc*/) { return TRUE; }

    COleCntrFrameWnd* m_pMainFrame = NULL; // the container's main frame, owned
    COleCntrFrameWnd* m_pDocFrame = NULL;  // the container's document frame (MDI), owned
    IOleInPlaceFrame* m_lpFrame = NULL;    // the container's frame interface (not referenced)
};

class COleDocIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNAMIC(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};

// A container's frame window seen from the in-place frame that serves it: the object is the
// in-place frame's, the window the container's.
class COleCntrFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    COleCntrFrameWnd() = default;
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}
    // Lets go of the container's window without destroying it.
    ~COleCntrFrameWnd() override;

    COleIPFrameWnd* m_pInPlaceFrame = NULL;

protected:
    void PostNcDestroy() override {}
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXFRAME_H
