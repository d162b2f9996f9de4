// The multiple-document frame: the single-document frame's behaviour on the class library's
// MDI frame, plus the MDI client area, window lists in popup menus and new windows.
#include "QVTPFrameWnd.h"

#include <afxext.h>

#include "QVTPBaseControlBar.h"
#include "QVTPContextMenuManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"
#include "QVTPRibbonBar.h"

// Runs an MDI main frame whose bars, floating panes and child windows are laid out around a
// docking manager. The window handlers mostly pass work to m_Impl for caption, menu and ribbon
// matters, to m_dockManager for bars, or to m_wndClientArea for the MDI client and its tabs. Size
// changes lay out the docked bars first, and AdjustClientArea then fits the MDI client into the
// rectangle they leave. m_bInRecalcLayout, m_bClosing and the manager's m_bDisableRecalcLayout
// keep those layouts from nesting or running while the frame closes. The window list in popup
// menus is copied from m_hmenuWindow, which GetWindowMenuPopup keeps up to date.
IMPLEMENT_DYNCREATE(CQVTPMDIFrameWnd, CMDIFrameWnd)

namespace qvtp_frames
{
void FreeFrameAccelerators(CFrameWnd* pFrame);
void DestroyFrameChildren(CWnd* pFrame, HWND hWndKeep);
BOOL ToggleBar(CQVTPDockManager& manager, UINT nID);
void UpdateBarCommand(CQVTPDockManager& manager, CCmdUI* pCmdUI);
BOOL OnFrameCommand(CQVTPFrameImpl& impl, WPARAM wParam);
BOOL LayoutPreview(CFrameWnd* pFrame, CQVTPDockManager& manager, BOOL bNotify);
BOOL OnPopupShownDefault(CQVTPPopupMenu* pMenuPopup);
void OnClosePopupDefault(CQVTPFrameImpl& impl, CQVTPPopupMenu* pMenuPopup);
void RemoveMenuUnderBars(CFrameWnd* pFrame, CQVTPFrameImpl& impl);
void OnFramePowerBroadcast(UINT nPowerEvent);
} // namespace qvtp_frames

using namespace qvtp_frames;

namespace
{
const UINT kFirstMDIChild = 0xFF00; // AFX_IDM_FIRST_MDICHILD
// The system gives the first nine children the identifiers 0xFF00 to 0xFF08; the tenth, 0xFF09, is
// its entry for choosing among more windows.
const UINT kMoreWindows = 0xFF09;
const UINT kTabbedDocumentText = 17088; // "&Tabbed Document"
// A negative value stays clear of ordinary command identifiers. As a UINT it is 0xFFFFFF96, so the
// menu's answer has to be compared through the same cast.
const int kTabbedDocumentCommand = -106;

// Tells whether a menu is one that should carry the window list, by looking for an identifier from
// 0xE130 to 0xE13F inclusive. Separators report 0 and sub-menus report (UINT)-1, so both fall
// outside the range. A NULL menu, or a count of -1 from a failed call, skips the loop and gives
// FALSE.
BOOL MenuHoldsWindowCommand(HMENU hMenu)
{
    const int nCount = hMenu != NULL ? ::GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID >= 0xE130 && uiID <= 0xE13F)
            return TRUE;
    }
    return FALSE;
}

// A popup is asked for again when one of its sub-menus closes; the list it already shows
// is not added twice.
BOOL HoldsWindowList(const CQVTPPopupMenuBar* pBar, UINT uiWindowsDlgId)
{
    for (int i = 0; pBar != NULL && i < pBar->GetCount(); i++)
    {
        const UINT uiID = pBar->GetButton(i)->m_nID;
        // (UINT)-1 is larger than kFirstMDIChild, so without its own test a button with that
        // identifier would pass for a document. A dialog identifier of 0 means none is set, and
        // must not match buttons whose identifier is 0.
        if ((uiID >= kFirstMDIChild && uiID != (UINT)-1) || (uiWindowsDlgId != 0 && uiID == uiWindowsDlgId))
            return TRUE;
    }
    return FALSE;
}
} // namespace

BEGIN_MESSAGE_MAP(CQVTPMDIFrameWnd, CMDIFrameWnd)
ON_WM_MENUCHAR()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_NCMOUSEMOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_CONTEXTMENU()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_CREATE, OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_DELETE, OnToolbarDelete)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_WM_EXITSIZEMOVE()
ON_COMMAND_EX(QVTP_ID_VIEW_STATUS_BAR, OnBarCheck)
ON_COMMAND_EX(QVTP_ID_VIEW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(QVTP_ID_VIEW_REBAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_STATUS_BAR, OnUpdateBarMenu)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_TOOLBAR, OnUpdateBarMenu)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_REBAR, OnUpdateBarMenu)
ON_COMMAND(QVTP_ID_WINDOW_NEW, OnWindowNew)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_POPUPMENU, OnToolbarContextMenu)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, OnChangeVisualManager)
ON_REGISTERED_MESSAGE(QVTM_POSTSETPREVIEWFRAME, OnPostPreviewFrame)
ON_WM_DWMCOMPOSITIONCHANGED()
ON_WM_POWERBROADCAST()
ON_REGISTERED_MESSAGE(QVTM_ON_AFTER_TASKBAR_ACTIVATE, OnAfterTaskbarActivate)
END_MESSAGE_MAP()

CQVTPMDIFrameWnd::CQVTPMDIFrameWnd() : m_Impl(this)
{
    // The manager needs its frame, and m_Impl its manager, before any window message arrives.
    // PreCreateWindow sets both links again.
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
    // The taskbar's thumbnails of the children ask through these messages.
    if (qvtpGlobalData.IsWin7Plus)
    {
        qvtpGlobalData.ChangeWindowMessageFilter(0x323, MSGFLT_ADD);
        qvtpGlobalData.ChangeWindowMessageFilter(0x326, MSGFLT_ADD);
    }
}

CQVTPMDIFrameWnd::~CQVTPMDIFrameWnd()
{
}

// ---- creation and destruction --------------------------------------------------------------------

BOOL CQVTPMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
    // cs still describes a window that does not exist yet, so a restored position has to be
    // written into it before the base class and the system read it.
    m_Impl.RestorePosition(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CQVTPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // The base class call above creates the MDI client and fills in m_hWndMDIClient, so
    // subclassing can't come earlier. When m_bDoSubclass is off, m_wndClientArea has no window and
    // AdjustClientArea moves the client by its handle instead.
    if (m_bDoSubclass && m_hWndMDIClient != NULL)
        m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

BOOL CQVTPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base class call creates the window, and OnCreate runs inside it, so the resource
    // identifier and the preparation must be in place beforehand.
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.PrepareLoadFrame();
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnFrameLoaded();
    // The base class has loaded m_hMenuDefault by now. OnSetMenu builds the menu bar from this
    // copy when it is called with a NULL menu.
    if (m_Impl.GetMenuBar() != NULL)
        m_Impl.m_hDefaultMenu = m_hMenuDefault;
    return TRUE;
}

int CQVTPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_dockManager.SetFrame(this);
    m_Impl.OnCreateFrame(*lpCreateStruct);
    // Called directly rather than sent, so that the bars and the frame take on the current look
    // before creation ends.
    OnChangeVisualManager(0, 0);
    return 0;
}

void CQVTPMDIFrameWnd::OnDestroy()
{
    FreeFrameAccelerators(this);
    // Layout adjustment is switched off before the children are destroyed; otherwise a bar that
    // goes away could start a layout over a half-destroyed frame.
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    DestroyFrameChildren(this, m_hWndMDIClient);
    CQVTPFrameImpl::UnregisterFrame(this);
    CMDIFrameWnd::OnDestroy();
}

// With a print preview frame open, closing ends only that preview and the main frame stays.
// Otherwise m_bClosing is set before the base class starts the real close, which makes OnSize skip
// the docking layout.
void CQVTPMDIFrameWnd::OnClose()
{
    if (m_pPrintPreviewFrame != NULL)
    {
        CFrameWnd* pPreview = m_pPrintPreviewFrame;
        // Cleared before the command is sent, so a close that arrives while the preview is
        // shutting down does not send the command a second time.
        m_pPrintPreviewFrame = NULL;
        pPreview->SendMessage(WM_COMMAND, QVTP_ID_PREVIEW_CLOSE);
        return;
    }
    if (!m_Impl.IsPrintPreview())
    {
        m_bClosing = TRUE;
        m_Impl.OnClose();
    }
    CMDIFrameWnd::OnClose();
    // Closing was cancelled (a document refused): layouts run again.
    if (GetSafeHwnd() != NULL)
        m_bClosing = FALSE;
}

void CQVTPMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
    {
        // Customizing toolbars moves activation to other windows, so losing it then doesn't count
        // as leaving the frame.
        if (!CQVTPToolBar::IsCustomizeMode())
            m_Impl.OnDeactivateFrame();
    }
    else if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    // The shadow belongs to an active frame that is on screen: deactivating or minimising turns it
    // off.
    m_Impl.UpdateShadow(nState != WA_INACTIVE && !bMinimized);
    if (nState != WA_INACTIVE)
        m_Impl.SetFocusToBackstageView();
}

void CQVTPMDIFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMDIFrameWnd::OnActivateApp(bActive, dwThreadID);
    // Floating frames are top-level windows of their own and would stay above other applications,
    // so they are hidden and shown along with this one.
    m_dockManager.ShowMiniFrames(bActive);
    m_Impl.OnActivateApp(bActive);
}

// Takes one of two paths after the closing check. Minimising, maximising and leaving the maximised
// state let the base class go first and then lay out; a plain resize lays out the bars first and
// keeps the base class from repeating it.
void CQVTPMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_bClosing)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_Impl.OnFrameSized(FALSE); // the caption buttons follow the layout below
    if (!m_bIsMinimized)
        m_dockManager.ShowMiniFrames(TRUE);
    // m_bWasMaximized still holds the state before this message. Maximising and then restoring
    // arrives here as SIZE_RESTORED with the flag set, so a full layout runs; minimising needs
    // only the client area adjusted.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        else
            AdjustClientArea();
        // Updated only after the tests above have read the old value. A frame minimised from the
        // maximised state clears the flag, and gets its full layout later from SIZE_MAXIMIZED.
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    else
    {
        const BOOL bOld = m_dockManager.m_bDisableRecalcLayout;
        // The base class calls RecalcLayout from its size handler, and the bars were just about to
        // be placed anyway. The old value is put back rather than FALSE, so that a caller who had
        // already disabled layouts keeps them disabled.
        m_dockManager.m_bDisableRecalcLayout = TRUE;
        AdjustDockingLayout();
        CMDIFrameWnd::OnSize(nType, cx, cy);
        m_dockManager.m_bDisableRecalcLayout = bOld;
        // The system's MDI frame handling sizes the client to the whole frame: it goes back
        // into the room the bars leave.
        AdjustClientArea();
        // TRUE stays in force if the query fails. When windows are dragged with their contents,
        // sizes stream in and OnExitSizeMove does the full layout at the end; with only an outline
        // there is a single size, so the full layout runs here.
        BOOL bDragFull = TRUE;
        ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bDragFull, 0);
        if (!bDragFull)
            RecalcLayout(TRUE);
    }
    m_Impl.UpdateCaption();
}

void CQVTPMDIFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_Impl.m_FullScreenMgr.IsFullScreen())
        m_Impl.m_FullScreenMgr.OnGetMinMaxInfo(lpMMI);
    else
        m_Impl.OnGetMinMaxInfo(lpMMI);
    CMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CQVTPMDIFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    CMDIFrameWnd::OnWindowPosChanged(lpwndpos);
    // SWP_NOSIZE marks a plain move or a change of order, which leaves the backstage view the
    // right size.
    if ((lpwndpos->flags & SWP_NOSIZE) == 0)
        m_Impl.RepositionBackstageView();
    if (CQVTPMenuBar* pMenuBar = m_Impl.GetMenuBar())
    {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
        // Position messages come often, so the menu bar is told only when the maximised state
        // differs from the one it already shows.
        if (pMenuBar->GetSafeHwnd() != NULL && bMaximized != pMenuBar->IsMaximizeMode())
            pMenuBar->SetChildButtonsMode(bMaximized, pChild);
    }
    UpdateRibbonChildButtons();
    if (m_Impl.m_pShadow != NULL)
        m_Impl.m_pShadow->Reposition();
}

// Puts the window buttons of a maximised child on the ribbon and takes them off when no child is
// maximised. OnWindowPosChanged calls it without comparing states first, and it does nothing until
// the ribbon has a window.
void CQVTPMDIFrameWnd::UpdateRibbonChildButtons()
{
    CQVTPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    if (pRibbon == NULL || pRibbon->GetSafeHwnd() == NULL)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    pRibbon->ShowCaptionButtons(bMaximized && pChild != NULL, pChild);
}

LRESULT CQVTPMDIFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (m_Impl.ProcessMenuChar(nChar))
        return MAKELRESULT(0, MNC_CLOSE);
    return CMDIFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

LRESULT CQVTPMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Floating frames are separate top-level windows that the base class's pass over this frame
    // does not reach, so they get the update message here.
    m_dockManager.BroadcastToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    CMDIFrameWnd::OnIdleUpdateCmdUI(0, 0);
    return 0;
}

LRESULT CQVTPMDIFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    return (LRESULT)m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CQVTPMDIFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteUserToolbar(reinterpret_cast<CQVTPToolBar*>(lParam));
}

// The end of a drag is where the full layout happens; during the drag OnSize does the lighter one.
// The dock bar rows are fitted last, against the final size.
void CQVTPMDIFrameWnd::OnExitSizeMove()
{
    RecalcLayout(TRUE);
    m_dockManager.FitDockBarRows();
}

// The map entries are ON_COMMAND_EX, so the result matters: FALSE lets the command travel on to
// other handlers.
BOOL CQVTPMDIFrameWnd::OnBarCheck(UINT nID)
{
    return ToggleBar(m_dockManager, nID);
}

void CQVTPMDIFrameWnd::OnUpdateBarMenu(CCmdUI* pCmdUI)
{
    UpdateBarCommand(m_dockManager, pCmdUI);
}

void CQVTPMDIFrameWnd::OnWindowNew()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive == NULL)
        return;
    // A maximised child is restored before the new window is made, and the maximised state is then
    // given to whichever child is active afterwards. If no window was created, that is the old
    // child, which simply becomes maximised again.
    if (bMaximized)
        pActive->ShowWindow(SW_RESTORE);
    CMDIFrameWnd::OnWindowNew();
    if (pActive->GetSafeHwnd() != NULL)
        pActive->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
    if (bMaximized)
        if (CMDIChildWnd* pNew = MDIGetActive())
            pNew->ShowWindow(SW_SHOWMAXIMIZED);
}

LRESULT CQVTPMDIFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    // A non-zero answer lets OnContextMenu show the bars menu on the empty client area; a derived
    // frame can answer 0 to hold it back.
    return 1;
}

LRESULT CQVTPMDIFrameWnd::OnSetText(WPARAM, LPARAM)
{
    // The default handling stores the new text first, so m_Impl works with the title that is now
    // in force.
    const LRESULT lResult = Default();
    m_Impl.OnSetText();
    return lResult;
}

LRESULT CQVTPMDIFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // Floating frames and bars are told before the frame updates itself.
    m_dockManager.BroadcastToMiniFrames(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    m_dockManager.BroadcastToBars(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    m_Impl.OnChangeVisualManager();
    return 0;
}

// A child was brought forward from its taskbar thumbnail; a frame that was minimised then
// lays out again, and every frame repaints its frame and floating panes.
LRESULT CQVTPMDIFrameWnd::OnAfterTaskbarActivate(WPARAM wParam, LPARAM)
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    if (!qvtpGlobalData.IsWin7Plus || pWorkspace == NULL || !pWorkspace->m_bTaskbarInteraction)
        return 0;
    if (wParam != 0)
    {
        AdjustDockingLayout();
        RecalcLayout(TRUE);
    }
    // Nothing moves or changes size; SWP_FRAMECHANGED only makes the system work out the
    // non-client area again before the repaint below.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    m_dockManager.RedrawMiniFrames();
    return 0;
}

LRESULT CQVTPMDIFrameWnd::OnPostPreviewFrame(WPARAM, LPARAM)
{
    return 0;
}

void CQVTPMDIFrameWnd::OnCompositionChanged()
{
    m_Impl.OnDwmCompositionChanged();
}

UINT CQVTPMDIFrameWnd::OnPowerBroadcast(UINT nPowerEvent, LPARAM lEventData)
{
    const UINT nResult = CMDIFrameWnd::OnPowerBroadcast(nPowerEvent, lEventData);
    OnFramePowerBroadcast(nPowerEvent);
    return nResult;
}

void CQVTPMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Without MDI tabs there is no tab to open a menu for, so the base class takes the message.
    // The point is in screen coordinates and is converted only once the tab window is known.
    if (m_wndClientArea.m_wndTab.GetSafeHwnd() == NULL || pWnd == NULL)
    {
        CMDIFrameWnd::OnContextMenu(pWnd, point);
        return;
    }
    // Ignored while another popup is open or the left button is down, since a drag of a tab may be
    // under way.
    if (CQVTPPopupMenu::GetActiveMenu() != NULL || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
        return;
    CQVTPTabWnd* pTabWnd = NULL;
    // The message may name the client area although the pointer is over a tab group inside it, so
    // the window under the point decides.
    if (pWnd->GetSafeHwnd() == m_wndClientArea.GetSafeHwnd())
    {
        CWnd* pUnder = CWnd::WindowFromPoint(point);
        if (pUnder == NULL || !m_wndClientArea.IsTabGroup(pUnder))
        {
            // A right click on the empty client area shows the bars menu, when the frame lets it.
            if (SendMessage(QVTTOOLBAR_POPUPMENU, (WPARAM)GetSafeHwnd(), MAKELPARAM(point.x, point.y)) != 0)
                m_dockManager.ShowBarsMenu(point);
            return;
        }
        pTabWnd = static_cast<CQVTPTabWnd*>(pUnder);
    }
    else if (m_wndClientArea.IsTabGroup(pWnd))
        pTabWnd = static_cast<CQVTPTabWnd*>(pWnd);
    else if (pWnd->GetSafeHwnd() == m_wndClientArea.m_wndTab.GetSafeHwnd())
        pTabWnd = &m_wndClientArea.m_wndTab;
    if (pTabWnd == NULL)
    {
        CMDIFrameWnd::OnContextMenu(pWnd, point);
        return;
    }
    CPoint ptClient = point;
    pTabWnd->ScreenToClient(&ptClient);
    const int iTab = pTabWnd->GetTabFromPoint(ptClient);
    if (iTab < 0)
        return;
    // The menu's command acts on MDIGetActive(), so the clicked tab has to become the active one
    // before the menu opens.
    pTabWnd->SetActiveTab(iTab);
    // A click on the tab's close button is the button's.
    if (pTabWnd->GetTabCloseRect(iTab).PtInRect(ptClient))
        return;
    OnShowMDITabContextMenu(point, m_wndClientArea.AllowedGroupCommands(), FALSE);
}

// ---- layout -------------------------------------------------------------------------------------

void CQVTPMDIFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    // The bars come first because placing them decides the bounds from which AdjustClientArea
    // takes its room.
    m_dockManager.LayoutDockedBars(hdwp);
    AdjustClientArea();
}

BOOL CQVTPMDIFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pFrame);
    return pMiniFrame != NULL && m_dockManager.TrackMiniFrameDocking(pMiniFrame) != 0;
}

void CQVTPMDIFrameWnd::AdjustClientArea()
{
    if (m_hWndMDIClient == NULL)
        return;
    // The room the dock bars and the panes inside them leave.
    CRect rect = m_dockManager.m_rectDockBarBounds;
    // Empty bounds mean the dock bars have claimed no layout yet, so the client starts from the
    // whole frame.
    if (rect.IsRectEmpty())
        GetClientRect(rect);
    // m_rectBorder is the space an in-place active object has negotiated. Bounds of (0, 60, 800,
    // 600) with a border of 20 at the top only leave the client (0, 80, 800, 600).
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    if (m_wndClientArea.GetSafeHwnd() != NULL)
        m_wndClientArea.CalcWindowRect(rect, CWnd::adjustBorder);
    else
        ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
}

// Placing bars and the client can send messages that ask for a layout again; the flag turns those
// calls into no-ops. Any new early return after it is set must clear it, or the frame never lays
// out again.
void CQVTPMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    if (!IsIconic())
    {
        // The normal path needs bars that are not hidden for preview and no in-place hook.
        // Otherwise LayoutPreview gets the first try, and the base class lays out only if it
        // returns FALSE.
        if (!m_dockManager.m_bHiddenForPreview && m_pNotifyHook == NULL)
        {
            m_dockManager.RecalcLayout(bNotify);
            AdjustClientArea();
        }
        else if (!LayoutPreview(this, m_dockManager, bNotify))
        {
            CMDIFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }
    m_bInRecalcLayout = FALSE;
}

// The space offered to an in-place object is what the toolkit's dock bars leave, so the base
// class's answer to borderGet is overwritten after a fresh layout. borderSet stays with the base
// class, which keeps the space in m_rectBorder for AdjustClientArea. Any other request is
// accepted.
BOOL CQVTPMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
    {
        const BOOL bResult = CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        m_dockManager.LayoutDockedBars(NULL);
        *lpRectBorder = m_dockManager.m_rectDockBarBounds;
        return bResult;
    }
    case borderSet:
        return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

void CQVTPMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_wndClientArea.m_bTabsEnabled)
    {
        m_wndClientArea.m_bTabsVisible = !bPreview;
        if (m_wndClientArea.m_wndTab.GetSafeHwnd() != NULL)
            m_wndClientArea.m_wndTab.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
    m_dockManager.HideForPreview(bPreview);
    // The base class call may write its own record of visible bars into dwStates, so the caller's
    // value is kept and put back afterwards.
    const DWORD dwStates = pState != NULL ? pState->dwStates : 0;
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != NULL)
        pState->dwStates = dwStates;
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}

void CQVTPMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    // The base class may have attached a Windows menu for the active child, so its removal has to
    // follow that call.
    RemoveMenuUnderBars(this, m_Impl);
}

HMENU CQVTPMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // Kept for OnShowPopupMenu, which reads the open documents from this menu. It may be NULL, and
    // then no list is added.
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

// TRUE tells the class library that the menu is taken care of; FALSE leaves it to show an ordinary
// Windows menu. A visible ribbon or full screen mode wins over the toolkit's menu bar.
BOOL CQVTPMDIFrameWnd::OnSetMenu(HMENU hmenu)
{
    CQVTPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    if ((pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible()) ||
        m_Impl.m_FullScreenMgr.IsFullScreen())
    {
        // The ribbon stands for the menu: no Windows menu bar under the caption.
        ::SetMenu(m_hWnd, NULL);
        if (pRibbon != NULL)
            pRibbon->SetActiveMDIChild(MDIGetActive());
        return TRUE;
    }
    CQVTPMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == NULL)
        return FALSE;
    ::SetMenu(m_hWnd, NULL);
    pMenuBar->BuildFromMenu(hmenu != NULL ? hmenu : m_Impl.m_hDefaultMenu, FALSE, FALSE);
    return TRUE;
}

// Walks the direct children of the MDI client and counts those with a permanent CMDIChildWnd
// object. Visibility is not tested, so hidden children count too, and other windows in the client
// are skipped.
int CQVTPMDIFrameWnd::GetVisibleChildCount() const
{
    int nCount = 0;
    for (HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hChild)) != NULL)
            nCount++;
    return nCount;
}

CMDIChildWnd* CQVTPMDIFrameWnd::CreateNewWindow(LPCTSTR lpcszDocName, CObject* /*pObj*/)
{
    // With MDI tabs on, the document name is not used: another window opens on the active
    // document. Otherwise the document is opened and the frame of its first view is returned, or
    // NULL if that frame is not a toolkit child.
    if (m_wndClientArea.AreMDITabs())
    {
        OnWindowNew();
        return MDIGetActive();
    }
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = pApp != NULL ? pApp->OpenDocumentFile(lpcszDocName) : NULL;
    if (pDoc == NULL)
        return NULL;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != NULL ? pDoc->GetNextView(pos) : NULL;
    return pView != NULL ? DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pView->GetParentFrame()) : NULL;
}

void CQVTPMDIFrameWnd::CancelCapture(CWnd* pWnd)
{
    if (pWnd != NULL)
        pWnd->SendMessage(WM_CANCELMODE);
}

// ---- input -------------------------------------------------------------------------------------

BOOL CQVTPMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+F4 closes the active child, so a drag that holds the mouse is cancelled first and
    // cannot go on over a window that is gone.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F4 && (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        if (CWnd* pCapture = CWnd::GetCapture())
            CancelCapture(pCapture);
    // A negative result means m_Impl has no verdict and the base class decides; 0 and above is
    // returned as it stands.
    const int nResult = m_Impl.PreTranslateMessage(pMsg, FALSE);
    if (nResult >= 0)
        return nResult;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CQVTPMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (OnFrameCommand(m_Impl, wParam))
        return !CQVTPToolBar::IsCustomizeMode();
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CQVTPMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A non-NULL pHandlerInfo only asks who would handle the command, so the bars menu must not
    // act on it.
    return pHandlerInfo == NULL && m_dockManager.OnBarsMenuCommand(nID, nCode, pExtra);
}

// ---- hooks ---------------------------------------------------------------------------------------

BOOL CQVTPMDIFrameWnd::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    // The list goes only into a popup that holds window commands and does not show the list yet,
    // and never while toolbars are being customized.
    if (pMenuPopup != NULL && !CQVTPToolBar::IsCustomizeMode() && m_hmenuWindow != NULL &&
        MenuHoldsWindowCommand(pMenuPopup->GetHMenu()) && !HoldsWindowList(pMenuPopup->GetMenuBar(), m_uiWindowsDlgMenuId))
    {
        // The open documents are listed after the window commands.
        CQVTPPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
        BOOL bFirst = TRUE, bMoreSkipped = FALSE;
        const int nCount = ::GetMenuItemCount(m_hmenuWindow);
        for (int i = 0; i < nCount; i++)
        {
            const UINT uiID = ::GetMenuItemID(m_hmenuWindow, i);
            // Keeps only the document entries: ordinary commands lie below the range, and
            // sub-menus report (UINT)-1, which would otherwise pass.
            if (uiID < kFirstMDIChild || uiID == (UINT)-1)
                continue;
            if (uiID == kMoreWindows && m_uiWindowsDlgMenuId != 0)
            {
                // The system's own entry for more windows gives way to the frame's dialog command.
                // With twelve documents, 0xFF00 to 0xFF08 are copied, 0xFF09 is skipped and the
                // dialog command is added at the end.
                bMoreSkipped = TRUE;
                continue;
            }
            // The separator waits for the first real entry, so a menu with no open documents does
            // not end in a stray line.
            if (bFirst)
            {
                SendMessage(WM_MDIREFRESHMENU);
                CQVTPToolbarButton separator;
                separator.m_nStyle = CQVTPToolbarButton::StyleSeparator;
                pBar->InsertButtonCopy(separator);
                bFirst = FALSE;
            }
            TCHAR szText[1024] = {};
            ::GetMenuString(m_hmenuWindow, i, szText, 1023, MF_BYPOSITION);
            CQVTPToolbarMenuButton button(uiID, NULL, -1, szText);
            if (::GetMenuState(m_hmenuWindow, i, MF_BYPOSITION) & MF_CHECKED)
                button.m_nStyle |= CQVTPToolbarButton::StyleChecked;
            pBar->InsertButtonCopy(button);
        }
        if (m_uiWindowsDlgMenuId != 0 && (bMoreSkipped || m_bShowWindowsDlgAlways))
        {
            // Menus that show only recently used commands hide the rest; marking the dialog
            // command as basic keeps it in view.
            if (CQVTPMenuBar::IsRecentlyUsedMenus())
                CQVTPToolBar::AddBasicCommand(m_uiWindowsDlgMenuId);
            CQVTPToolbarMenuButton button(m_uiWindowsDlgMenuId, NULL, -1, m_strWindowsDlgMenuText);
            pBar->InsertButtonCopy(button);
        }
    }
    // A popup that is already on screen has had its hook call, so asking for it again does not
    // repeat it.
    if (pMenuPopup != NULL && pMenuPopup->IsShown())
        return TRUE;
    return OnPopupMenuShown(pMenuPopup);
}

BOOL CQVTPMDIFrameWnd::OnPopupMenuShown(CQVTPPopupMenu* pMenuPopup)
{
    return OnPopupShownDefault(pMenuPopup);
}

BOOL CQVTPMDIFrameWnd::OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems)
{
    m_Impl.AddOriginalButtonsToMenu(pMenuPopup, pOriginalItems);
    return TRUE;
}

void CQVTPMDIFrameWnd::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    OnClosePopupDefault(m_Impl, pMenuPopup);
}

BOOL CQVTPMDIFrameWnd::OnDrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    // A command that is on the ribbon shows the ribbon's image in menus too.
    CQVTPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    return pRibbon != NULL && pRibbon->DrawMenuImage(pDC, pMenuButton, rectImage);
}

BOOL CQVTPMDIFrameWnd::GetToolbarButtonToolTipText(CQVTPToolbarButton*, CString&)
{
    return FALSE;
}

BOOL CQVTPMDIFrameWnd::OnTearOffMenu(CQVTPPopupMenu*, CQVTPBaseControlBar*)
{
    return TRUE;
}

BOOL CQVTPMDIFrameWnd::OnShowInPlaceBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout();
    if (!bShow)
        AdjustClientArea();
    return TRUE;
}

// Offers a single checked command that turns the active tabbed document back into a docking pane.
// Bit 0x10 of the allowed commands must be set and the context menu manager must exist, otherwise
// no menu appears and FALSE is returned.
BOOL CQVTPMDIFrameWnd::OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL /*bTabDrop*/)
{
    if ((dwAllowedItems & 0x10) == 0 || g_pQVTPContextMenuManager == NULL)
        return FALSE;
    CString strText;
    {
        // The inner braces end locaRes before the menu opens, so it covers only the loading of the
        // string.
        CQVTPLocalResource locaRes;
        strText.LoadString(kTabbedDocumentText);
    }
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | MF_CHECKED, (UINT_PTR)kTabbedDocumentCommand, strText);
    // The menu runs its own message loop and the frame may be destroyed meanwhile. The handle is
    // copied to a local so that the check afterwards does not touch the object.
    const HWND hWnd = GetSafeHwnd();
    const UINT uiCmd = g_pQVTPContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), point.x, point.y, this);
    if (::IsWindow(hWnd) && uiCmd == (UINT)kTabbedDocumentCommand)
        ControlBarFromChild(MDIGetActive());
    return TRUE;
}

CQVTPMDIChildWnd* CQVTPMDIFrameWnd::CreateChildFromControlBar(CQVTPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return NULL;
    CString strTitle;
    pBar->GetWindowText(strTitle);
    HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_SMALL);
    // The pane's small icon goes into the window class, so the child that holds the pane shows the
    // same icon.
    CString strClass = AfxRegisterWndClass(CS_DBLCLKS, NULL, (HBRUSH)(COLOR_BTNFACE + 1), hIcon);
    CQVTPMDIChildWnd* pChild = new CQVTPMDIChildWnd;
    if (!pChild->Create(strClass, strTitle, 0x50CF8000, rectDefault, this, NULL))
        return NULL;
    pChild->SetTitle(strTitle);
    pChild->SetWindowText(strTitle);
    // This link lets ControlBarFromChild find the pane again when the document goes back to
    // docking.
    pChild->SetTabbedPane(pBar);
    return pChild;
}

// The reverse of ControlBarToTabbedDocument. A child without a pane gives FALSE and is left alone,
// so the tab menu's command does nothing to an ordinary document.
BOOL CQVTPMDIFrameWnd::ControlBarFromChild(CMDIChildWnd* pChild)
{
    CQVTPMDIChildWnd* pToolkitChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pChild);
    CQVTPDockingControlBar* pBar = pToolkitChild != NULL ? pToolkitChild->GetTabbedPane() : NULL;
    if (pBar == NULL)
        return FALSE;
    pBar->ShowWindow(SW_HIDE);
    // The pane must leave the child before the child closes, because destroying a window destroys
    // its child windows too.
    pBar->SetParent(this);
    // Both sides of the link are cleared before docking and closing, so the closing child no
    // longer refers to a pane that has gone back to the frame.
    pToolkitChild->m_pTabbedPane = NULL;
    pBar->SetTabbedDocumentFrame(NULL);
    pBar->DockToRecentPos(&m_dockManager);
    pChild->SendMessage(WM_CLOSE);
    return TRUE;
}

BOOL CQVTPMDIFrameWnd::AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail)
{
    // The bar is shown to m_Impl before it is docked, and the result comes from the docking
    // manager alone.
    m_Impl.RegisterRibbonBars(pBar);
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CQVTPMDIFrameWnd::InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CQVTPMDIFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy);
}

void CQVTPMDIFrameWnd::DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockManager.DockControlBarToEdge(pBar, nDockBarID, lpRect);
}

CQVTPBaseControlBar* CQVTPMDIFrameWnd::FindBarByID(UINT uiBarID)
{
    return m_dockManager.FindBarByID(uiBarID, TRUE);
}

void CQVTPMDIFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Depending on the help data and the current mode, a help call may mean starting context help
    // again instead of opening a topic. HtmlHelp makes the same choice.
    if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))
        OnContextHelp();
    else
        CMDIFrameWnd::WinHelp(dwData, nCmd);
}

void CQVTPMDIFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))
        OnContextHelp();
    else
        CMDIFrameWnd::HtmlHelp(dwData, nCmd);
}

void CQVTPMDIFrameWnd::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }
