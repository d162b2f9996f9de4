// Frame windows: creation from resources, layout, command routing and command UI, status
// prompts, floating-window notification; the view pane.
#include "framestate.h"
#include "winstate.h"

#include <afxdoc.h>

#include <algorithm>
#include <mutex>

BOOL AfxEnsureDefaultClass();

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(COleDocIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

COleIPFrameWnd::~COleIPFrameWnd()
{
    if (m_pDocFrame != m_pMainFrame)
        delete m_pDocFrame;
    delete m_pMainFrame;
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    if (m_hWnd != NULL)
        Detach();
}

namespace
{
// Sets the text only when it differs: no flicker of the caption at idle time.
void SetTextIfChanged(HWND hWnd, const CString& strNew)
{
    int nLen = ::GetWindowTextLength(hWnd);
    CString strOld;
    ::GetWindowText(hWnd, strOld.GetBufferSetLength(nLen), nLen + 1);
    strOld.ReleaseBuffer();
    if (strOld != strNew)
        ::SetWindowText(hWnd, strNew);
}

// hWnd is owned, directly or through other owners, by hWndOwner.
bool IsOwnedBy(HWND hWnd, HWND hWndOwner)
{
    for (HWND h = ::GetWindow(hWnd, GW_OWNER); h != NULL; h = ::GetWindow(h, GW_OWNER))
    {
        if (h == hWndOwner)
            return true;
    }
    return false;
}
}

namespace
{
// One list for the process: a frame may be made on one thread and destroyed on another.
std::mutex& FrameListLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<CFrameWnd*>& FrameList()
{
    static std::vector<CFrameWnd*> frames;
    return frames;
}
}

void AfxAddFrame(CFrameWnd* pFrame)
{
    std::lock_guard<std::mutex> guard(FrameListLock());
    FrameList().push_back(pFrame);
}

void AfxRemoveFrame(CFrameWnd* pFrame)
{
    std::lock_guard<std::mutex> guard(FrameListLock());
    std::vector<CFrameWnd*>& frames = FrameList();
    frames.erase(std::remove(frames.begin(), frames.end(), pFrame), frames.end());
}

std::vector<HWND> AfxThreadFrameWindows()
{
    std::vector<HWND> windows;
    DWORD dwThread = ::GetCurrentThreadId();
    std::lock_guard<std::mutex> guard(FrameListLock());
    for (CFrameWnd* pFrame : FrameList())
    {
        HWND hWnd = pFrame->m_hWnd;
        if (hWnd != NULL && ::GetWindowThreadProcessId(hWnd, NULL) == dwThread)
            windows.push_back(hWnd);
    }
    return windows;
}

void AfxIdleUpdateFrames(CWnd* pMainWnd)
{
    HWND hWndMain = AfxHwndOf(pMainWnd);
    // Handles first: an update may create or destroy frames.
    for (HWND hWnd : AfxThreadFrameWindows())
    {
        // Child frames are updated with the top-level window they live in.
        if (hWnd == hWndMain || !::IsWindowVisible(hWnd) || (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
            continue;
        CFrameWnd* pFrame = AfxAsFrame(CWnd::FromHandlePermanent(hWnd));
        if (pFrame == NULL)
            continue;
        AfxCallWndProc(pFrame, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
}

// ---- CView ---------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    // A sunken edge inside the pane instead of a border outside it: the layout gives the
    // pane exactly the room left by the bars.
    if (cs.style & WS_BORDER)
    {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

void CView::PostNcDestroy() { delete this; }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this && m_hWnd != NULL)
    {
        HWND hWndFocus = ::GetFocus();
        if (hWndFocus != m_hWnd && !::IsChild(m_hWnd, hWndFocus))
            ::SetFocus(m_hWnd);
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}
void CView::OnInitialUpdate() {}
void CView::OnDraw(CDC*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
        pParentFrame->SetActiveView(this);
    return nResult;
}

void CView::OnDestroy()
{
    // No frame may route commands to a view that is going away.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(NULL, FALSE);
    Default();
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// ---- CFrameWnd: creation --------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_REBAR, &CFrameWnd::OnBarCheck)
    ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() { AfxAddFrame(this); }

CFrameWnd::~CFrameWnd()
{
    AfxRemoveFrame(this);
    // Bars whose windows left this frame must not call back into it.
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = NULL;
    }
    m_pViewActive = NULL;
}

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        AfxEnsureDefaultClass();
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == NULL)
        {
            PostNcDestroy();
            return FALSE;
        }
    }
    if (lpszWindowName != NULL && m_strTitle.IsEmpty())
        m_strTitle = lpszWindowName;
    // rectDefault lets the system choose (its width would overflow as a difference).
    bool bDefault = rect.left == CW_USEDEFAULT;
    int x = rect.left;
    int y = bDefault ? CW_USEDEFAULT : rect.top;
    int cx = bDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = bDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy, AfxHwndOf(pParentWnd), hMenu,
                  pContext))
    {
        // The window (if it existed) took the menu with it.
        if (hMenu != NULL && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    if (hIcon == NULL)
        return NULL;
    // Child frames redraw on resize; the background comes from the view or MDI client.
    UINT nClassStyle = CS_DBLCLKS | ((dwDefaultStyle & WS_CHILD) ? (CS_HREDRAW | CS_VREDRAW) : 0);
    return AfxRegisterWndClass(nClassStyle, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), hIcon);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != NULL)
        return FALSE; // one table per frame
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != NULL;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    m_nIDHelp = nIDResource;
    CString strFull;
    if (strFull.LoadString(hInst, nIDResource))
    {
        int nEnd = strFull.Find(_T('\n'));
        m_strTitle = nEnd >= 0 ? strFull.Left(nEnd) : strFull;
    }
    // The class name lives in a per-thread buffer: keep a copy.
    LPCTSTR lpszIconClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    CString strClass = lpszIconClass != NULL ? lpszIconClass : _T("");
    LPCTSTR lpszMenu = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_MENU) != NULL
                           ? MAKEINTRESOURCE(nIDResource)
                           : NULL;
    CString strTitle = m_strTitle;
    if (!Create(strClass.IsEmpty() ? NULL : (LPCTSTR)strClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                lpszMenu, 0L, pContext))
        return FALSE; // the object may be gone (PostNcDestroy)
    m_hMenuDefault = ::GetMenu(m_hWnd);
    if (::FindResource(hInst, MAKEINTRESOURCE(nIDResource), RT_ACCELERATOR) != NULL)
        LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    CCreateContext* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateHelper(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return FALSE;
    if (!OnCreateClient(lpcs, pContext))
        return FALSE;
    // The status bar (made later) starts with the idle prompt.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == NULL || pContext->m_pNewViewClass == NULL)
        return NULL;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == NULL)
    {
        delete pObject;
        return NULL;
    }
    // A view that fails is gone with its window (PostNcDestroy).
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    if (GetActiveView() == NULL)
    {
        CView* pView = DYNAMIC_DOWNCAST(CView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        if (pView != NULL)
            SetActiveView(pView, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnDestroy()
{
    // The system destroys the menu a window holds: let that be the frame's own, so the
    // menus shared with children survive.
    if (m_hMenuDefault != NULL && !(GetStyle() & WS_CHILD))
    {
        HMENU hMenuCurrent = ::GetMenu(m_hWnd);
        if (hMenuCurrent != m_hMenuDefault)
        {
            if (hMenuCurrent != NULL)
                ::SetMenu(m_hWnd, m_hMenuDefault);
            else
                ::DestroyMenu(m_hMenuDefault);
        }
        m_hMenuDefault = NULL;
    }
    m_pViewActive = NULL;
    Default();
}

void CFrameWnd::OnClose()
{
    // Closing during a print preview ends the preview; the frame stays.
    if (m_lpfnCloseProc != NULL)
    {
        m_lpfnCloseProc(this);
        return;
    }
    // The document asks "save changes?" when this frame is its last.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        // The main window asks about every document (its own was asked above) and
        // closes them all with it.
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (!::IsWindow(m_hWnd))
            return; // gone with its document
    }
    if (pDocument != NULL)
        pDocument->PreCloseFrame(this);
    // The view goes with the frame, and the document with its last view.
    DestroyWindow();
}

// ---- Activation ---------------------------------------------------------------------------------
CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = NULL; // nothing routes to a view while it changes
    if (bNotify && pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    bool bActivates = nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
                      nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE;
    if (bActivates && !(GetStyle() & WS_CHILD))
    {
        ::BringWindowToTop(m_hWnd);
        HWND hWndPopup = ::GetLastActivePopup(m_hWnd);
        if (hWndPopup != m_hWnd)
            ::BringWindowToTop(hWndPopup);
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    if (GetStyle() & WS_CHILD)
        return; // only top-level frames own floating windows
    std::vector<HWND> popups;
    DWORD dwProcess = ::GetCurrentProcessId();
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        DWORD dwWindowProcess = 0;
        ::GetWindowThreadProcessId(hWnd, &dwWindowProcess);
        if (dwWindowProcess == dwProcess && IsOwnedBy(hWnd, m_hWnd))
            popups.push_back(hWnd);
    }
    for (HWND hWnd : popups)
        ::SendMessage(hWnd, WM_FLOATSTATUS, dwFlags, 0);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (!(GetStyle() & WS_CHILD))
    {
        // A synchronised floating window of ours took the activation: the caption stays
        // active (it was drawn inactive a moment ago by WM_NCACTIVATE).
        HWND hWndOther = AfxHwndOf(pWndOther);
        bool bStay = nState == WA_INACTIVE && hWndOther != NULL && IsOwnedBy(hWndOther, m_hWnd) &&
                     ::SendMessage(hWndOther, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
        if (bStay)
            m_nFlags |= WF_STAYACTIVE;
        else
            m_nFlags &= ~WF_STAYACTIVE;
        if (bStay && !m_bLastActive)
            SendMessage(WM_NCACTIVATE, TRUE);
    }
    if (m_pViewActive != NULL)
        m_pViewActive->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    if (!(GetStyle() & WS_CHILD))
    {
        if (m_nFlags & WF_STAYACTIVE)
            bActive = TRUE;
        if (!IsWindowEnabled())
            bActive = FALSE;
        if (bActive != m_bLastActive)
        {
            m_bLastActive = bActive;
            NotifyFloatingWindows(bActive ? FS_ACTIVATE : FS_DEACTIVATE);
        }
    }
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
    CWnd::OnEnable(bEnable);
}

// ---- Layout -------------------------------------------------------------------------------------
void CFrameWnd::OnSize(UINT nType, int, int)
{
    // No default handling: the MDI frame's would stretch the client over the bars.
    if (!(GetStyle() & WS_CHILD))
        NotifyFloatingWindows(nType == SIZE_MINIMIZED ? FS_HIDE : FS_SHOW);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout)
        return; // a bar moved by the layout asked for another one
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
    {
        if (lpRectBorder == NULL)
            return FALSE;
        CRect rect;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
        *lpRectBorder = rect;
        return TRUE;
    }
    case borderRequest:
    case borderSet:
    {
        CRect rectNew(0, 0, 0, 0);
        if (lpRectBorder != NULL)
            rectNew = *lpRectBorder;
        // Margins are widths: negative ones, or more than the room inside the bars, fail.
        CRect rectRoom;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rectRoom);
        if (rectNew.left < 0 || rectNew.top < 0 || rectNew.right < 0 || rectNew.bottom < 0 ||
            rectNew.left + rectNew.right > rectRoom.Width() || rectNew.top + rectNew.bottom > rectRoom.Height())
            return FALSE;
        if (nBorderCmd == borderSet && rectNew != m_rectBorder)
        {
            m_rectBorder = rectNew;
            RecalcLayout(FALSE);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- Control bars -----------------------------------------------------------------------------------
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar != NULL && m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != NULL)
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd != NULL && (UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar != NULL)
        pCmdUI->SetCheck(pBar->IsVisible());
    else
        pCmdUI->ContinueRouting();
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;)
    {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->IsDockBar() || pBar->m_hWnd == NULL)
            continue;
        CControlBarInfo* pInfo = new CControlBarInfo;
        pInfo->m_nBarID = (UINT)pBar->GetDlgCtrlID();
        pInfo->m_bVisible = pBar->IsVisible();
        pInfo->m_bFloating = pBar->IsFloating();
        pInfo->m_bHorz = pBar->IsHorz();
        CRect rect;
        pBar->GetWindowRect(&rect);
        pInfo->m_pointPos = rect.TopLeft();
        pInfo->m_nMRUWidth = pBar->m_nMRUWidth;
        pInfo->m_pBar = pBar;
        state.Add(pInfo);
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    for (int i = 0; i < state.GetCount(); i++)
    {
        CControlBarInfo* pInfo = state.GetAt(i);
        // Bars saved by another version of the program may not exist any more.
        CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
        pInfo->m_pBar = pBar;
        if (pBar == NULL || pBar->IsDockBar())
            continue;
        pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
        if (pBar->IsVisible() != pInfo->m_bVisible)
            pBar->ShowWindow(pInfo->m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

// ---- Title and menus --------------------------------------------------------------------------------
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strDoc;
    if (lpszDocName != NULL && *lpszDocName != 0)
    {
        strDoc = lpszDocName;
        if (m_nWindow > 0)
            strDoc.AppendFormat(_T(":%d"), m_nWindow);
    }
    CString strText;
    if (strDoc.IsEmpty())
        strText = m_strTitle;
    else if (m_strTitle.IsEmpty())
        strText = strDoc;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText = strDoc + _T(" - ") + m_strTitle;
    else
        strText = m_strTitle + _T(" - ") + strDoc;
    SetTextIfChanged(m_hWnd, strText);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The active document's title, where there is one.
    CDocument* pDocument = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && pDocument != NULL ? (LPCTSTR)pDocument->GetTitle() : NULL);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (GetStyle() & WS_CHILD)
        return; // child windows have no menu bar
    if (hMenuAlt == NULL)
        hMenuAlt = m_hMenuDefault;
    if (hMenuAlt != NULL && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleMenu)
    {
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
    {
        m_nIdleFlags &= ~idleTitle;
        OnUpdateFrameTitle(TRUE);
    }
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    return 0;
}

// ---- Routing and command UI ----------------------------------------------------------------------------
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    Default();
    if (bSysMenu || pPopupMenu == NULL)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == (UINT)-1)
        {
            // A popup item: its first command speaks for it; never disabled for want of a handler.
            CMenu* pSub = pPopupMenu->GetSubMenu((int)state.m_nIndex);
            if (pSub == NULL)
                continue;
            state.m_nID = pSub->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.m_pSubMenu = pSub;
            state.DoUpdate(this, FALSE);
        }
        else
        {
            // System commands and the MDI child list (0xF000 and up) have no handlers.
            state.m_pSubMenu = NULL;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update handler may have added or removed items.
        UINT nCount = pPopupMenu->GetMenuItemCount();
        if (nCount != state.m_nIndexMax)
            state.m_nIndexMax = nCount;
    }
}

// ---- Status prompts --------------------------------------------------------------------------------
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString str = AfxLoadLayerString(nID);
    int nEnd = str.Find(_T('\n'));
    rMessage = nEnd >= 0 ? str.Left(nEnd) : str;
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, FALSE); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }
void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nFlags &= ~WF_NOPOPMSG;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL)
    {
        CString strMessage;
        if (lParam != 0)
            strMessage = reinterpret_cast<LPCTSTR>(lParam);
        else if (wParam != 0)
            GetMessageString((UINT)wParam, strMessage);
        pMessageBar->SetWindowText(strMessage);
    }
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return (LRESULT)nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == NULL)
    {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0; // nothing to say
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = ((nItemID - 0xF000) >> 4) + AFX_IDS_SCFIRST; // system commands
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        m_nIDTracking = AFX_IDS_MDICHILD; // a child in the Window menu
    else
        m_nIDTracking = nItemID;
    // The prompt shows when the menu loop goes idle (WM_ENTERIDLE).
    CWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}

// ---- Context help ------------------------------------------------------------------------------------
namespace
{
// A window's answer to WM_HELPHITTEST that means "nothing to explain here, ask again".
constexpr LRESULT kNoHelpHere = -1;

// What a click in help mode found: whether it was on a window of ours, and its help id.
struct HelpHit
{
    bool bOurs = false;
    LRESULT nContext = 0;
};

// The help id of the place under the screen point: a non-client part by its hit code; in a
// client area the window under the point and then its parents are asked (WM_HELPHITTEST with
// the point in their client coordinates) until one answers; then the frame's own resource.
HelpHit HelpAt(const CFrameWnd* pFrame, CPoint ptScreen)
{
    HelpHit hit;
    const HWND hWnd = ::WindowFromPoint(ptScreen);
    if (hWnd == NULL || ::GetWindowThreadProcessId(hWnd, NULL) != ::GetCurrentThreadId())
        return hit;
    hit.bOurs = true;
    const LRESULT nArea = ::SendMessage(hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    if (nArea > HTCLIENT)
    {
        hit.nContext = HID_BASE_NCAREAS + nArea;
        return hit;
    }
    for (HWND hAsk = hWnd; hAsk != NULL;)
    {
        CPoint pt = ptScreen;
        ::ScreenToClient(hAsk, &pt);
        hit.nContext = ::SendMessage(hAsk, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (hit.nContext != 0)
            return hit;
        hAsk = (::GetWindowLong(hAsk, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(hAsk) : NULL;
    }
    if (pFrame->m_nIDHelp != 0)
        hit.nContext = HID_BASE_RESOURCE + pFrame->m_nIDHelp;
    return hit;
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The mode's own loop, with the mouse captured by the frame: the other messages (paint,
// timers, what other threads send) go on as in the application's loop, idle time included.
// Answers whether a click chose a place (its help id in nContext) rather than leaving.
bool RunHelpMode(CFrameWnd* pFrame, LRESULT& nContext)
{
    const HWND hFrame = pFrame->m_hWnd;
    const HCURSOR hHelpCursor = ::LoadCursor(NULL, IDC_HELP);
    ::SetCapture(hFrame);
    ::SetCursor(hHelpCursor);
    CWinApp* pApp = AfxGetApp();
    LONG lIdleCount = 0;
    bool bChosen = false;
    bool bDone = false;
    while (!bDone && ::IsWindow(hFrame) && pFrame->m_bHelpMode == CFrameWnd::HELP_ACTIVE)
    {
        MSG msg;
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (pApp == NULL || !pApp->OnIdle(lIdleCount++))
            {
                lIdleCount = 0;
                ::WaitMessage();
            }
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            bDone = true;
        }
        else if (IsMouseMessage(msg.message))
        {
            ::SetCursor(hHelpCursor);
            switch (msg.message)
            {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_NCLBUTTONDOWN:
            case WM_NCLBUTTONDBLCLK:
                if (!bChosen)
                {
                    // The press chooses; its release ends the mode, so it reaches no window.
                    const HelpHit hit = HelpAt(pFrame, msg.pt);
                    if (!hit.bOurs)
                        bDone = true;
                    else if (hit.nContext != kNoHelpHere)
                    {
                        bChosen = true;
                        nContext = hit.nContext;
                    }
                }
                break;
            case WM_LBUTTONUP:
            case WM_NCLBUTTONUP:
                bDone = bChosen;
                break;
            case WM_RBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
                bDone = !bChosen;
                break;
            default:
                break;
            }
        }
        else if (IsKeyMessage(msg.message))
        {
            // Keys do nothing in the mode but Esc, which leaves it.
            if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
                bDone = true;
        }
        else
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // Another window took the mouse (a switch to another application): the mode ends.
        if (!bDone && ::IsWindow(hFrame) && ::GetCapture() != hFrame)
            bDone = true;
    }
    if (::GetCapture() == hFrame)
        ::ReleaseCapture();
    return bChosen && bDone;
}
} // namespace

void CFrameWnd::OnContextHelp()
{
    if (m_bHelpMode == HELP_ACTIVE || !CanEnterHelpMode())
        return;
    if (m_bHelpMode == HELP_INACTIVE)
    {
        // The mode was ended before it began (ExitHelpMode while it was being entered).
        MSG msg;
        if (::PeekMessage(&msg, m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_REMOVE | PM_NOYIELD))
            return;
        // The key, menu row or button that asked for help finishes first.
        m_bHelpMode = HELP_ENTERING;
        PostMessage(WM_COMMAND, ID_CONTEXT_HELP);
        return;
    }
    m_bHelpMode = HELP_ACTIVE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->m_bHelpMode = TRUE;
    const HWND hWnd = m_hWnd;
    // The status bar says what the mode waits for, and goes back to idle when it ends.
    CFrameWnd* pMessageFrame = GetTopLevelFrame() != NULL ? GetTopLevelFrame() : this;
    const HWND hMessageFrame = pMessageFrame->m_hWnd;
    pMessageFrame->SetMessageText(AFX_IDS_HELPMODEMESSAGE);
    LRESULT nContext = 0;
    const bool bChosen = RunHelpMode(this, nContext);
    if (pApp != NULL)
        pApp->m_bHelpMode = FALSE;
    if (::IsWindow(hMessageFrame))
        ::SendMessage(hMessageFrame, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
    if (!::IsWindow(hWnd))
        return; // the frame went while the mode ran
    m_bHelpMode = HELP_INACTIVE;
    if (!bChosen)
        return;
    if (nContext != 0)
        WinHelp((DWORD_PTR)nContext, HELP_CONTEXT);
    else
        WinHelp(0, HELP_CONTENTS);
}

void CFrameWnd::ExitHelpMode()
{
    if (m_bHelpMode == HELP_INACTIVE)
        return;
    m_bHelpMode = HELP_INACTIVE;
    PostMessage(WM_EXITHELPMODE);
}
