// Multi-document frames over the system's MDI client, their children, and mini frames.
#include "framestate.h"
#include "winstate.h"

#include <afxdoc.h>

// Wires the system's MDI machinery to frame objects. A frame creates the client window, children
// are created by a message to that client, and both classes send unhandled messages to the
// system's MDI procedures. Commands that reach the frame go to the active child, which tries its
// view, itself, the frame's own map and then the application. Menus and titles follow activation:
// the child installs its menu through the client, and the frame builds its title from the active
// child's text. The client must exist before a child is created. Mini frames stand apart and take
// their visibility, enabling and caption state from status messages.
BOOL AfxEnsureDefaultClass();

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

// ---- CMDIFrameWnd ------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateWindowNew)
END_MESSAGE_MAP()

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // A missing or already destroyed menu gives NULL, so callers can pass what GetMenu or a
    // resource load returned without testing it.
    if (hMenuBar == NULL || !::IsMenu(hMenuBar))
        return NULL;
    // Usually one of the last popups: search from the end.
    for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; i--)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        // A plain item on the bar has no popup and is skipped.
        if (hPopup == NULL)
            continue;
        int nCount = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nCount; j++)
        {
            // GetMenuItemID answers (UINT)-1 for an item that opens a submenu. That lies above
            // AFX_IDM_WINDOW_LAST, so such items fail the range test without a separate check.
            UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    // No popup holds a command of the Window range. Callers pass this NULL on, and the client then
    // has no popup to list children in.
    return NULL;
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    // The client reads this record while it is being created, so a local is enough. It numbers the
    // children upwards from idFirstChild and appends their titles to hWindowMenu.
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = AfxHmenuOf(pWindowMenu);
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
                    MDIS_ALLCHILDSTYLES;
    // For a child window the menu argument carries the window's ID, hence the cast. The last
    // argument has to be the CLIENTCREATESTRUCT, because the MDICLIENT class reads it during
    // creation.
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, _T("MDICLIENT"), NULL, dwStyle, 0, 0, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>((UINT_PTR)AFX_IDW_PANE_FIRST),
                                       AfxGetInstanceHandle(), &ccs);
    if (m_hWndMDIClient == NULL)
        return FALSE;
    // Bars are laid out over it: it stays at the bottom of the Z order.
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The menu given at creation lists the children in its Window menu.
    HMENU hWindowMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
    // Without a Window popup in the menu the handle is NULL; the client is still made, just
    // without a child list.
    return CreateClient(lpcs, CMenu::FromHandle(hWindowMenu));
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages arrive before the client is created and can arrive after it is gone. In those spans
    // the frame behaves as an ordinary frame window.
    if (m_hWndMDIClient == NULL || !::IsWindow(m_hWndMDIClient))
        return CFrameWnd::DefWindowProc(nMsg, wParam, lParam);
    // DefFrameProc takes the place of the plain default procedure. It needs the client's handle to
    // deal with child selection from the Window menu, sizing and focus.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

// Asks the client each time instead of caching the answer, so the result follows the system's own
// idea of the active child. Returns NULL when there is no client, no child, or a child without a
// permanent CMDIChildWnd object.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWnd = NULL;
    if (m_hWndMDIClient != NULL)
        hWnd = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized));
    // The flag is written even when no child is active, so callers need not initialise it. It
    // speaks of the active window even if that window has no object and the function returns NULL.
    if (pbMaximized != NULL)
        *pbMaximized = hWnd != NULL && bMaximized;
    // A child made without a CMDIChildWnd object is not one of ours.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)AfxHwndOf(pWndActivate), 0);
}
// These wrappers send to the client synchronously, so the new arrangement is in place when they
// return. They do not test m_hWndMDIClient; call them once the client exists.
void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)AfxHwndOf(pWnd), 0); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)AfxHwndOf(pWnd), 0); }
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// WM_MDINEXT with a nonzero lParam goes backwards. The zero wParam in both directions means
// starting from the active child.
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, nType, 0); }
// A type of 0 is the value of MDITILE_VERTICAL, so this tiles side by side. The overload with
// nType chooses explicitly and can add MDITILE_SKIPDISABLED.
void CMDIFrameWnd::MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, nType, 0); }

// The client swaps the frame's menu and moves the child list to the new Window popup in one step.
// The system does not redraw the bar by itself, so DrawMenuBar must follow.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    HMENU hOld = reinterpret_cast<HMENU>(::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)AfxHmenuOf(pFrameMenu),
                                                       (LPARAM)AfxHmenuOf(pWindowMenu)));
    ::DrawMenuBar(m_hWnd);
    // The old menu is handed back, not destroyed; its owner remains responsible for it.
    return CMenu::FromHandle(hOld);
}

void CMDIFrameWnd::MDIRefreshMenu()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    ::DrawMenuBar(m_hWnd);
}

// Creates, loads and shows a child in one call. NULL covers a missing class, an object that is no
// CMDIChildWnd and a failed window, and the caller has nothing to clean up for a failed window.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel)
{
    CMDIChildWnd* pFrame = pClass != NULL ? dynamic_cast<CMDIChildWnd*>(pClass->CreateObject()) : NULL;
    if (pFrame == NULL)
        return NULL;
    // This must precede LoadFrame, which loads a menu or accelerator table from the resource only
    // where the handle is still NULL. A menu passed here is not marked as owned, so the child's
    // destructor leaves it to the caller.
    pFrame->SetHandles(hMenu, hAccel);
    // A child that fails is gone with its window (PostNcDestroy).
    if (!pFrame->LoadFrame(nResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, NULL))
        return NULL;
    // Done only after the window and whatever it contains exist; the frame has no document here,
    // so NULL is passed.
    pFrame->InitialUpdateFrame(NULL, TRUE);
    return pFrame;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // With no child active the frame itself is the answer, so the result is never NULL.
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != NULL ? static_cast<CFrameWnd*>(pActive) : this;
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator()
{
    // The active child's shared table replaces the frame's.
    CMDIChildWnd* pActive = MDIGetActive();
    // The tables are not merged: while a child with its own table is active, a key found only in
    // the frame's table does nothing.
    if (pActive != NULL && pActive->m_hAccelShared != NULL)
        return pActive->m_hAccelShared;
    return m_hAccelTable;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Other messages skip the key handling. The order inside matters: a key used by the system's
    // MDI table is consumed before the application's table can see it.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        // The children's system keys (Ctrl+F4, Ctrl+F6) first.
        if (m_hWndMDIClient != NULL && MDIGetActive() != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
        // Whichever table is chosen, the command is sent to the frame window. From there OnCmdMsg
        // passes it to the active child, so the child's table needs no target of its own.
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The child's routing comes back through this frame before the application.
    CMDIChildWnd* pActive = MDIGetActive();
    // The child's answer is final. If it is FALSE the frame's own map has already been tried on
    // the way, so trying again here would run the same search twice.
    if (pActive != NULL)
        return pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A frame without this style keeps the title it was given.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    // A maximised child's name is added by the system itself ("[name]").
    BOOL bMaximized = FALSE;
    // With bAddToTitle FALSE the client is not asked at all. OnMDIActivate relies on this when the
    // last child goes, since the client would still report that child.
    CMDIChildWnd* pActive = bAddToTitle ? MDIGetActive(&bMaximized) : NULL;
    // For a child called "Report", the restored state passes "Report" on. Maximised, NULL is
    // passed instead, otherwise the name would appear twice once the system adds its "[Report]".
    if (pActive != NULL && !bMaximized)
    {
        CString strChild;
        pActive->GetWindowText(strChild);
        UpdateFrameTitleForDocument(strChild);
    }
    else
    {
        UpdateFrameTitleForDocument(NULL);
    }
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Without a client there is nobody to take WM_MDISETMENU, so the base frame's handling
    // applies.
    if (m_hWndMDIClient == NULL)
    {
        CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL)
    {
        // TRUE selects the activation branch in the child, which prefers hMenuAlt, then its shared
        // menu, then this frame's default.
        pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt);
        return;
    }
    // No child is active: the alternative menu wins, then the default. If both are NULL the
    // present menu stays.
    if (hMenuAlt == NULL)
        hMenuAlt = m_hMenuDefault;
    if (hMenuAlt != NULL)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
        ::DrawMenuBar(m_hWnd);
    }
}

// One handler serves four commands and tells them apart by ID. FALSE for an unknown ID tells the
// command routing that nothing was handled, so the search goes on.
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    default: return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != NULL); }

// Opens a second window on the same document, so that both show the same data. It quietly does
// nothing without an active child, a document or a template.
void CMDIFrameWnd::OnWindowNew()
{
    // Another child on the active child's document, made by the document's template.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != NULL ? pActiveChild->GetActiveDocument() : NULL;
    CDocTemplate* pTemplate = pDocument != NULL ? pDocument->GetDocTemplate() : NULL;
    // A template can only be found through an active child, so once the first test passes
    // pActiveChild is known to be non-NULL and the second may use it. A set close procedure marks
    // a running preview.
    if (pTemplate == NULL || pActiveChild->m_lpfnCloseProc != NULL)
        return;
    // The active child is passed along so the template can model the new frame on it.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame == NULL)
    {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The frame is created first and updated afterwards, so its views exist when they receive
    // their initial update.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// Tests the same conditions as OnWindowNew, so the item is enabled exactly when the command would
// go ahead. Change the two together.
void CMDIFrameWnd::OnUpdateWindowNew(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != NULL ? pActiveChild->GetActiveDocument() : NULL;
    // Not while the child previews its document (the new window would show the preview).
    const BOOL bPreview = pActiveChild != NULL && pActiveChild->m_lpfnCloseProc != NULL;
    pCmdUI->Enable(!bPreview && pDocument != NULL && pDocument->GetDocTemplate() != NULL);
}

// ---- CMDIChildWnd ------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_MDIACTIVATE()
    ON_COMMAND_EX(ID_CONTEXT_HELP, &CMDIChildWnd::OnPassContextHelp)
END_MESSAGE_MAP()

BOOL CMDIChildWnd::OnPassContextHelp(UINT /*nID*/) { return FALSE; }

// Only a menu marked as owned is considered; one given through SetHandles belongs to whoever
// supplied it.
CMDIChildWnd::~CMDIChildWnd()
{
    // A menu loaded by LoadFrame goes with the object, unless a frame still shows it.
    if (m_bOwnsSharedMenu && m_hMenuShared != NULL && ::IsMenu(m_hMenuShared))
    {
        // Destroying a menu still attached to a window would leave that window with a dead handle.
        // When one is found the menu is left alone, as the system destroys a window's menu
        // together with the window.
        bool bInUse = false;
        for (HWND hWnd : AfxThreadFrameWindows())
        {
            if (::GetMenu(hWnd) == m_hMenuShared)
                bInUse = true;
        }
        if (!bInUse)
            ::DestroyMenu(m_hMenuShared);
    }
}

// Runs before the window exists and may alter the creation record; FALSE from an override makes
// Create give up. A class name already supplied is kept.
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        // The class has to be registered before its name is used for creation.
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    return TRUE;
}

// Stores the handles without taking ownership. Call it before LoadFrame, which fills only empty
// slots and sets the ownership flag for a menu it loads itself.
void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelShared = hAccel;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // The direct parent of an MDI child is the client, not the frame, so two steps up are needed.
    // The result is NULL when the window found there is not a CMDIFrameWnd.
    HWND hWndClient = ::GetParent(m_hWnd);
    HWND hWndFrame = hWndClient != NULL ? ::GetParent(hWndClient) : NULL;
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hWndFrame));
}

// Creates the child through the client. On failure PostNcDestroy has run, whether called here or
// through the window's own destruction, so a caller must not use the object after FALSE.
BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is tried, provided it is an MDI frame.
    if (pParentWnd == NULL)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
    {
        // No window exists whose destruction would lead to PostNcDestroy, so it is called by hand.
        // This keeps the cleanup the same for failures before and after attachment.
        PostNcDestroy();
        return FALSE;
    }
    // A title already set, for example by LoadFrame, is not overwritten by the window name.
    if (lpszWindowName != NULL && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;

    CREATESTRUCT cs = {};
    cs.style = dwStyle | WS_CHILD;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    // Only the left edge is tested: CW_USEDEFAULT there makes position and size the system's
    // choice. Otherwise edges become extents, so left 10, top 20, right 210, bottom 170 gives a
    // 200 by 150 window at (10, 20).
    bool bDefault = rect.left == CW_USEDEFAULT;
    cs.x = rect.left;
    cs.y = bDefault ? CW_USEDEFAULT : rect.top;
    cs.cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // A new child opens maximised when the active one is.
    BOOL bMaximized = FALSE;
    // The returned pointer is ignored, as only the flag matters. With no active child it is FALSE
    // and the requested style stands.
    pParentWnd->MDIGetActive(&bMaximized);
    if (bMaximized)
        cs.style |= WS_MAXIMIZE;

    // Filled only after PreCreateWindow, so an override's changes to class, title, position, size
    // and style reach the client. MDICREATESTRUCT has no field for an extended style, a menu or a
    // parent, so changes to those do not travel.
    MDICREATESTRUCT mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = AfxGetInstanceHandle();
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    mcs.style = cs.style; // visible children are activated by the client
    // The context rides in lParam and OnCreate picks it up again. It need only live until the send
    // below returns, because creation is synchronous.
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);

    // The client makes the window: the creation hook attaches this object to it.
    HookWindowCreate(this);
    // WM_CREATE, and with it OnCreate, runs inside this call. The hook must be in place before it
    // and be removed right after it, or it could catch some other window.
    HWND hWnd = reinterpret_cast<HWND>(::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs));
    if (!UnhookWindowCreate())
    {
        PostNcDestroy(); // never attached
        return FALSE;
    }
    return hWnd != NULL; // NULL: attached and destroyed, PostNcDestroy ran
}

// Gathers title, menu, accelerators and class from one resource ID, then creates the window.
// Missing resources are not errors: the matching member simply keeps its value.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    m_nIDHelp = nIDResource;
    CString strFull;
    if (strFull.LoadString(hInst, nIDResource))
    {
        // Only the text before the first newline is the title: "Sheet\nData" gives "Sheet", and a
        // string without a newline is used whole.
        int nEnd = strFull.Find(_T('\n'));
        m_strTitle = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
    }
    // A handle set earlier through SetHandles wins over the resource. Ownership is recorded only
    // for a menu loaded here, which is what the destructor goes by.
    if (m_hMenuShared == NULL && ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_MENU) != NULL)
    {
        m_hMenuShared = ::LoadMenu(hInst, MAKEINTRESOURCE(nIDResource));
        m_bOwnsSharedMenu = m_hMenuShared != NULL;
    }
    // No ownership flag is needed: the system frees accelerator tables that were loaded from
    // resources.
    if (m_hAccelShared == NULL && ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_ACCELERATOR) != NULL)
        m_hAccelShared = ::LoadAccelerators(hInst, MAKEINTRESOURCE(nIDResource));
    LPCTSTR lpszIconClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    CString strClass = lpszIconClass != NULL ? lpszIconClass : _T("");
    // A parent that is not an MDI frame becomes NULL here, and Create then falls back to the main
    // window.
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    // Create gets pointers into this local copy rather than into the object, which may be gone
    // once a creation fails.
    CString strTitle = m_strTitle;
    return Create(strClass.IsEmpty() ? NULL : (LPCTSTR)strClass, strTitle, dwDefaultStyle, rectDefault, pFrame,
                  pContext);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Made through WM_MDICREATE: the creation context travels in the MDI record.
    CCreateContext* pContext = NULL;
    if ((GetExStyle() & WS_EX_MDICHILD) && lpCreateStruct->lpCreateParams != NULL)
        pContext = reinterpret_cast<CCreateContext*>(
            static_cast<MDICREATESTRUCT*>(lpCreateStruct->lpCreateParams)->lParam);
    // -1 makes the system abandon the window. The client then answers WM_MDICREATE with NULL and
    // Create returns FALSE.
    return OnCreateHelper(lpCreateStruct, pContext) ? 0 : -1;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only real MDI children may use the system's child handling (in place of the class
    // procedure, which is the plain default one).
    if (GetExStyle() & WS_EX_MDICHILD)
        return ::DefMDIChildProc(m_hWnd, nMsg, wParam, lParam);
    return CFrameWnd::DefWindowProc(nMsg, wParam, lParam);
}

// Asks the client to destroy the child, so that it can also update its child list and pick another
// child to activate.
void CMDIChildWnd::MDIDestroy()
{
    HWND hWndClient = ::GetParent(m_hWnd);
    ::SendMessage(hWndClient, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}
void CMDIChildWnd::MDIActivate() { ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

// FALSE only reports that there was no window, or is the base class's answer for a child that is
// not an MDI one.
BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // The client must forget the child: it goes through WM_MDIDESTROY.
    if (GetExStyle() & WS_EX_MDICHILD)
    {
        // The object may be deleted along with its window, so nothing after this call touches a
        // member.
        MDIDestroy();
        return TRUE;
    }
    return CFrameWnd::DestroyWindow();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators are the MDI frame's business (with this child's shared table).
    return CWnd::PreTranslateMessage(pMsg);
}

// The search runs from the most specific target to the most general, and the first one to handle
// the command ends it.
BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Called on CWnd by name, so that only this object's own message map is searched before the
    // frame's turn comes.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The MDI frame's own entries, before the application's.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The CWnd:: qualifier is essential. A virtual call would enter CMDIFrameWnd::OnCmdMsg, which
    // hands the command to the active child, and the two would call each other without end.
    if (pFrame != NULL && pFrame->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CWnd* CMDIChildWnd::GetMessageBar()
{
    // Children use the frame's message bar; only a child outside an MDI frame looks for its own.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame != NULL ? pFrame->GetMessageBar() : CFrameWnd::GetMessageBar();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // -1 means to leave the show state alone, except that a hidden child is shown normally. A
    // visible child given -1 skips ShowWindow and is only activated below.
    if (nCmdShow == -1 && !IsWindowVisible())
        nCmdShow = SW_SHOWNORMAL;
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // Hiding or minimising must not bring the child forward, so those requests stop after
    // ShowWindow.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE)
        MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // This style governs the child's caption alone; the frame's title is refreshed below in either
    // case.
    if (GetStyle() & FWS_ADDTOTITLE)
    {
        // The document's title where the child shows one.
        CDocument* pDocument = GetActiveDocument();
        CString strText = bAddToTitle && pDocument != NULL ? pDocument->GetTitle() : m_strTitle;
        // Numbers windows that share a document: title "Report" with m_nWindow 2 becomes
        // "Report:2". With 0 no suffix is added.
        if (m_nWindow > 0)
            strText.AppendFormat(_T(":%d"), m_nWindow);
        CString strOld;
        GetWindowText(strOld);
        // Setting equal text would repaint the caption and rebuild the Window menu for nothing.
        if (strOld != strText)
        {
            SetWindowText(strText);
            // The Window menu lists the children by their text.
            CMDIFrameWnd* pFrame = GetMDIFrame();
            if (pFrame != NULL && pFrame->m_hWndMDIClient != NULL)
                pFrame->MDIRefreshMenu();
        }
    }
    // The frame's title names the active child.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // Comes last because the frame reads the child's window text, which must already be the new
    // one.
    if (pFrame != NULL)
        pFrame->OnUpdateFrameTitle(bAddToTitle);
}

// Chooses the menu for a change of activation. Going from child A to B, A's call has bActive FALSE
// and B as pActivateWnd, so it changes nothing and B's call installs B's menu; the frame's menu
// does not flash in between.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL || pFrame->m_hWndMDIClient == NULL)
        return;
    HMENU hMenu = NULL;
    if (bActive)
        hMenu = hMenuAlt != NULL ? hMenuAlt : (m_hMenuShared != NULL ? m_hMenuShared : pFrame->m_hMenuDefault);
    else if (pActivateWnd == NULL)
        hMenu = pFrame->m_hMenuDefault; // the last child goes: the frame's own menu
    if (hMenu == NULL)
        return; // the next child puts up its menu itself
    ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu, (LPARAM)pFrame->GetWindowMenuPopup(hMenu));
    ::DrawMenuBar(pFrame->m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // A child in the background must not replace the menu that belongs to the active one.
    if (pFrame != NULL && pFrame->MDIGetActive() == this)
        OnUpdateFrameMenu(TRUE, this, hMenuAlt);
}

// Both the child losing activation and the one gaining it get this message. bActivate tells which
// side this is, and a NULL pActivateWnd on the losing side means no child follows.
void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    // The system's handling goes first, so the caption and activation state are settled before the
    // menu, view and title follow.
    Default();
    OnUpdateFrameMenu(bActivate, pActivateWnd, NULL);
    if (m_pViewActive != NULL)
        m_pViewActive->OnActivateFrame(bActivate ? WA_ACTIVE : WA_INACTIVE, this);
    // The last child going: the frame's title no longer names it (the client still
    // answers it as the active child).
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->OnUpdateFrameTitle(bActivate || pActivateWnd != NULL);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Default passes the current message on to DefWindowProc, which for an MDI child means
    // DefMDIChildProc.
    Default(); // the system's child handling needs it (maximised children)
}

void CMDIChildWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default(); // the system activates the child
    // The focus moves on to the view so that keys reach it. It stays with the child when there is
    // no view or the view has no window yet.
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    (void)pOldWnd;
}

// ---- CMiniFrameWnd ------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_FLOATSTATUS, &CMiniFrameWnd::OnFloatStatus)
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WNDCONTROLBAR_CLASS; // button-face background
    }
    // Turns the mini frame's own border bits into the system style, which is what gives the window
    // a sizing border.
    if (cs.style & (MFS_THICKFRAME | MFS_4THICKFRAME))
        cs.style |= WS_THICKFRAME;
    return TRUE;
}

// Same as CreateEx with no extended style of its own; a popup still gets the tool window style
// there.
BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (lpWindowName != NULL)
        m_strTitle = lpWindowName;
    // A popup mini frame has the small caption; only a child one can carry an id (for a
    // popup the slot holds a menu).
    HMENU hMenuOrID = NULL;
    // The menu argument of window creation has two meanings, so nID is used only with WS_CHILD and
    // is ignored for a popup.
    if (dwStyle & WS_CHILD)
        hMenuOrID = reinterpret_cast<HMENU>((UINT_PTR)nID);
    else
        dwExStyle |= WS_EX_TOOLWINDOW;
    // The rectangle's edges become a size here: left 100 and right 300 give a width of 200.
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, AfxHwndOf(pParentWnd), hMenuOrID);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // The caption shows the owner frame's state, not this window's own.
    if (GetStyle() & MFS_SYNCACTIVE)
        bActive = m_bSyncActive;
    // The substituted state goes to the default procedure, which paints the caption and supplies
    // the return value. m_bSyncActive comes from OnFloatStatus.
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

// wParam is a set of FS_ bits, and the tests below are independent, so one message can ask for
// several changes. m_nFlags remembers what this handler did, so that the opposite request undoes
// just that.
LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    DWORD dwFlags = (DWORD)wParam;
    // The mark is set only if the window was visible. One already hidden on its own account gets
    // no mark, so a later FS_SHOW leaves it hidden.
    if ((dwFlags & FS_HIDE) && IsWindowVisible())
    {
        // Hidden with a minimised owner, shown again with it.
        ShowWindow(SW_HIDE);
        m_nFlags |= WF_TEMPHIDE;
    }
    if ((dwFlags & FS_SHOW) && (m_nFlags & WF_TEMPHIDE))
    {
        // SW_SHOWNA shows the window without activating it, so the owner keeps the activation.
        ShowWindow(SW_SHOWNA);
        m_nFlags &= ~WF_TEMPHIDE;
    }
    if (dwFlags & FS_DISABLE)
    {
        // A window disabled on its own account stays disabled when the owner comes back.
        if (!IsWindowEnabled())
            m_nFlags |= WF_STAYDISABLED;
        else
            EnableWindow(FALSE);
    }
    if (dwFlags & FS_ENABLE)
    {
        // The mark stands for one skipped disable, so the matching enable removes the mark and
        // leaves the window disabled. Without a mark the window was disabled here and is enabled
        // again.
        if (m_nFlags & WF_STAYDISABLED)
            m_nFlags &= ~WF_STAYDISABLED;
        else
            EnableWindow(TRUE);
    }
    BOOL bSync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    // Windows without MFS_SYNCACTIVE keep their own caption state. If both bits are set,
    // FS_ACTIVATE decides.
    if (bSync && (dwFlags & (FS_ACTIVATE | FS_DEACTIVATE)))
    {
        // Stored before the repaint and kept, because OnNcActivate uses it for later activation
        // messages.
        m_bSyncActive = (dwFlags & FS_ACTIVATE) != 0;
        DefWindowProc(WM_NCACTIVATE, m_bSyncActive, 0); // repaint the caption
    }
    // Answers the sender's FS_SYNCACTIVE question: 1 means this window's caption follows the
    // owner.
    return bSync && (dwFlags & FS_SYNCACTIVE) ? 1 : 0;
}
