// The MDI child frame: a dock manager of its own, a docking pane as tabbed document, the
// borderless look of a child without a system menu, and the client area's tabs kept in step.
#include "QVTPFrameWnd.h"

#include <afxext.h>

#include "QVTPBaseControlBar.h"
#include "QVTPDockingControlBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

// Spreads the messages of one MDI child over three helpers: m_dockManager places the child's bars,
// m_Impl handles the themed caption, and the main frame's client area keeps the tabs. OnCreate
// looks up the main frame, which may turn out to be NULL, so each use of m_pMDIFrame is preceded
// by a test. Layout runs in one direction: the dock manager works first, then AdjustClientArea
// gives the view or the tabbed pane the room that is left. IsThemedNonClient and FrameShowsTabs
// decide between themed and default caption handling. OnDestroy releases what OnCreate and
// SetTabbedPane tied together.
IMPLEMENT_DYNCREATE(CQVTPMDIChildWnd, CMDIChildWnd)

BOOL CQVTPMDIChildWnd::EnableFloatingBars = FALSE;

namespace
{
// Only one child at a time runs the class library's activation (it activates others).
BOOL s_bInMDIActivate = FALSE;

// The child rectangle, in MDI client coordinates, whose client area covers the MDI client's.
CRect CoveringRect(CWnd* pChild, HWND hWndClient, DWORD dwStyle, DWORD dwExStyle)
{
    // The result is larger than the client area by the frame that the styles add, so left and top
    // are usually negative. With 4 pixels of border on each side and no caption, a client of 800
    // by 600 gives (-4, -4, 804, 604).
    CRect rect;
    ::GetClientRect(hWndClient, rect);
    ::AdjustWindowRectEx(rect, dwStyle, FALSE, dwExStyle);
    return rect;
}
} // namespace

// The visual manager message has a registered number, known only at run time, so it needs
// ON_REGISTERED_MESSAGE and not ON_MESSAGE.
BEGIN_MESSAGE_MAP(CQVTPMDIChildWnd, CMDIChildWnd)
ON_WM_CREATE()
ON_WM_MDIACTIVATE()
ON_WM_SIZE()
ON_WM_SIZING()
ON_WM_DESTROY()
ON_WM_WINDOWPOSCHANGED()
ON_WM_GETMINMAXINFO()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_NCMOUSEMOVE()
ON_WM_NCHITTEST()
ON_WM_NCCALCSIZE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_WM_SYSCOMMAND()
ON_WM_NCRBUTTONUP()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_SETICON, OnSetIcon)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_STYLECHANGED()
ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

CQVTPMDIChildWnd::CQVTPMDIChildWnd() : m_Impl(this)
{
    // The implementation holds a pointer to this object's own dock manager, so both work on the
    // same bars and end with the frame.
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

CQVTPMDIChildWnd::~CQVTPMDIChildWnd()
{
}

BOOL CQVTPMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CQVTPMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The child's parent is the MDI client window, and that window's parent is the main frame.
    // m_pMDIFrame becomes NULL when no permanent object of the expected class stands behind the
    // handle.
    HWND hWndClient = ::GetParent(m_hWnd);
    m_pMDIFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(hWndClient)));
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so it needs the full comparison.
    // A child with WS_BORDER alone had a border but no caption.
    m_Impl.m_bHadBorder = (lpCreateStruct->style & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (lpCreateStruct->style & WS_CAPTION) == WS_CAPTION;

    // Without a system menu the child takes the borderless look: its frame lies outside the
    // MDI client, so its client area covers the client area exactly.
    if ((lpCreateStruct->style & WS_SYSMENU) == 0 && hWndClient != NULL)
    {
        // OnStyleChanged puts the child back to this rectangle when it gains a system menu.
        m_rectOriginal = CRect(CPoint(lpCreateStruct->x, lpCreateStruct->y),
                               CSize(lpCreateStruct->cx, lpCreateStruct->cy));
        const BOOL bGroups = m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.IsMDITabbedGroup();
        if (!bGroups)
        {
            // Placing the window before the base handler runs means that the view, which the base
            // creates, starts out in a child of the final size.
            const CRect rect = CoveringRect(this, hWndClient, lpCreateStruct->style, lpCreateStruct->dwExStyle);
            SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Nothing is registered before this point, so a failed creation leaves no frame or taskbar
    // entry to undo.
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The message is sent, not posted, so the main frame has dealt with it before the new child is
    // registered.
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_Impl.IsPrintPreview())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    CQVTPFrameImpl::RegisterFrame(this);
    RegisterTaskbarTab(NULL);
    // Posted so that it arrives after creation has finished, when OnChangeVisualManager can find
    // the active view.
    PostMessage(QVTM_CHANGEVISUALMANAGER);
    InvalidateIconicBitmaps();
    return 0;
}

void CQVTPMDIChildWnd::OnDestroy()
{
    // Taskbar and frame registrations are taken back while the window handle still exists.
    UnregisterTaskbarTab(TRUE);
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_Impl.IsPrintPreview())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    // Windows destroys child windows along with their parent, so the pane has to leave before the
    // loop over the children below. A pane that has already moved to another parent is left alone
    // and only the pointer is dropped.
    if (m_pTabbedPane != NULL && ::IsWindow(m_pTabbedPane->GetSafeHwnd()) && m_pTabbedPane->GetParent() == this)
    {
        // The pane goes back, hidden, to the frame it came from.
        m_pTabbedPane->ShowWindow(SW_HIDE);
        m_pTabbedPane->SetTabbedDocumentFrame(NULL);
        if (m_pMDIFrame != NULL)
        {
            // Without a main frame this step is skipped, and the pane is destroyed with the other
            // children. A closing main frame takes the pane as its child but does not list it as
            // hidden.
            m_pTabbedPane->SetParent(m_pMDIFrame);
            if (!m_pMDIFrame->m_bClosing)
                m_pMDIFrame->m_dockManager.AddHiddenPane(m_pTabbedPane);
        }
    }
    m_pTabbedPane = NULL;
    CQVTPFrameImpl::UnregisterFrame(this);
    const CObList& miniFrames = m_dockManager.GetMiniFrames();
    // The list is the manager's own, not a copy, so the loop ends only because RemoveMiniFrame
    // takes the head out. Removing comes before destroying, so the list does not keep a pointer to
    // a destroyed window.
    while (!miniFrames.IsEmpty())
    {
        CQVTPMiniFrameWnd* pMini = static_cast<CQVTPMiniFrameWnd*>(miniFrames.GetHead());
        m_dockManager.RemoveMiniFrame(pMini);
        pMini->DestroyWindow();
    }
    // The handles are gathered first because destroying a window breaks the sibling chain that
    // GW_HWNDNEXT follows.
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    // Destroying one child can destroy or move another, so each handle is checked again just
    // before its turn.
    for (HWND h : children)
        if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
        {
            // A window with a permanent object goes through the virtual DestroyWindow, so that its
            // class can take part. Others have only a handle.
            if (CWnd* pChild = CWnd::FromHandlePermanent(h))
                pChild->DestroyWindow();
            else
                ::DestroyWindow(h);
        }
    m_pTrackingWnd = NULL;
    CMDIChildWnd::OnDestroy();
    // WM_NULL asks for nothing. Posting it gives the message loop another turn once this child is
    // gone.
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL)
        m_pMDIFrame->m_wndClientArea.PostMessage(WM_NULL);
}

void CQVTPMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // These two lines stand outside the guard, so the floating bars and m_bActive are right even
    // for a message that arrives during another child's activation.
    m_dockManager.ShowMiniFrames(bActivate);
    m_bActive = bActivate;
    if (!s_bInMDIActivate)
    {
        // The flag is shared by all children. While it is set, a nested activation skips the base
        // handler, the tab selection and the taskbar work, which keeps SelectChildTab from
        // starting the cycle again.
        s_bInMDIActivate = TRUE;
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        if (bActivate && m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL)
            m_pMDIFrame->m_wndClientArea.SelectChildTab(this);
        if (IsTaskbarTabEnabled())
        {
            InvalidateIconicBitmaps();
            // The other child is the one being left on activation and the one being entered on
            // deactivation. It may be NULL, which DYNAMIC_DOWNCAST passes through as NULL.
            CWnd* pOther = bActivate ? pDeactivateWnd : pActivateWnd;
            if (CQVTPMDIChildWnd* pOtherChild = DYNAMIC_DOWNCAST(CQVTPMDIChildWnd, pOther))
                pOtherChild->InvalidateIconicBitmaps();
            if (bActivate)
                SetTaskbarTabActive();
        }
        s_bInMDIActivate = FALSE;
    }
    if ((bActivate && !IsTaskbarTabEnabled()) || m_wndTaskbarProxy.GetSafeHwnd() == NULL)
        SetTaskbarThumbnailClip(CRect(0, 0, 0, 0));
    // Leaving a previewing child ends its preview.
    if (!bActivate && m_dockManager.m_bHiddenForPreview)
        PostMessage(WM_COMMAND, QVTP_ID_PREVIEW_CLOSE, 0);
}

void CQVTPMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_bToBeDestroyed)
        return;
    InvalidateIconicBitmaps();
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    if (CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea())
    {
        // The theme's window region follows the size; tab groups show no frame at all.
        if (m_pMDIFrame == NULL || !m_pMDIFrame->m_wndClientArea.IsMDITabbedGroup())
            m_Impl.OnFrameSized(FALSE);
        else
            RemoveWindowRegion();
    }
    // The size message that ends the maximised state also comes this way, because m_bWasMaximized
    // is still TRUE then. The flag is cleared at the end of the branch, so the next ordinary
    // resize takes the other one.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CMDIChildWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && !m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    else
    {
        // The base handler starts a layout of its own. The flag is raised around it so that the
        // one pass that counts is AdjustDockingLayout, after the base is done. The old value is
        // put back, not FALSE, so that a caller that had already raised it keeps it raised.
        const BOOL bOld = m_dockManager.m_bDisableRecalcLayout;
        m_dockManager.m_bDisableRecalcLayout = TRUE;
        CMDIChildWnd::OnSize(nType, cx, cy);
        m_dockManager.m_bDisableRecalcLayout = bOld;
        AdjustDockingLayout();
    }
    m_Impl.UpdateCaption();
}

void CQVTPMDIChildWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    CMDIChildWnd::OnSizing(fwSide, pRect);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // WM_SIZING comes before the window changes, so pRect is the proposed rectangle and
    // GetWindowRect still gives the old one. Dragging from 400 to 410 pixels wide triggers a
    // layout, while an unchanged size does not.
    if (CRect(pRect).Size() != rectWindow.Size())
        AdjustDockingLayout();
}

BOOL CQVTPMDIChildWnd::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased. The bars and the view cover the area, and filling it
    // first would flicker.
    return TRUE;
}

// The system uses the low four bits of the command for itself, so they are masked off before
// comparing: 0xF106 still counts as SC_KEYMENU, which is 0xF100.
void CQVTPMDIChildWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The keyboard's system menu only for a child that shows one.
    if ((nID & 0xFFF0) == SC_KEYMENU && ((GetStyle() & WS_SYSMENU) == 0 || ::GetSystemMenu(m_hWnd, FALSE) == NULL))
        return;
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

void CQVTPMDIChildWnd::OnNcRButtonUp(UINT nHitTest, CPoint point)
{
    // The caption of a tabbed document offers the pane's window-position menu.
    if (nHitTest == HTCAPTION && !IsZoomed() && m_pTabbedPane != NULL && m_pTabbedPane->GetSafeHwnd() != NULL)
    {
        m_pTabbedPane->ShowPaneMenu(point);
        return;
    }
    CMDIChildWnd::OnNcRButtonUp(nHitTest, point);
}

LRESULT CQVTPMDIChildWnd::OnSetText(WPARAM, LPARAM)
{
    // The default handler stores the text, so it has to run before the tabs, the caption and the
    // taskbar tab read it back.
    const LRESULT lResult = Default();
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs();
    m_Impl.OnSetText();
    if (IsTaskbarTabEnabled() && m_wndTaskbarProxy.GetSafeHwnd() != NULL)
    {
        // The taskbar tab reads like the frame's own title would.
        CString strText;
        GetWindowText(strText);
        CFrameWnd* pTop = GetTopLevelFrame();
        if (pTop != NULL && (pTop->GetStyle() & FWS_ADDTOTITLE) != 0)
        {
            // With the child text "Report" and the frame title "Editor", FWS_PREFIXTITLE gives
            // "Report - Editor", and without it the tab reads "Editor - Report".
            const CString strTitle = pTop->GetTitle();
            strText = (pTop->GetStyle() & FWS_PREFIXTITLE) != 0 ? strText + _T(" - ") + strTitle
                                                                 : strTitle + _T(" - ") + strText;
        }
        m_wndTaskbarProxy.SetWindowText(strText);
    }
    return lResult;
}

void CQVTPMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // This is the address of a member, so a non-NULL pointer does not yet mean a window. The
    // handle is tested separately.
    CWnd* pClient = m_pMDIFrame != NULL ? &m_pMDIFrame->m_wndClientArea : NULL;
    if (!CQVTPMainClientAreaWnd::s_bNoRedrawSwitching && pClient != NULL && pClient->GetSafeHwnd() != NULL)
    {
        // One repaint of the client instead of one per step of the activation.
        pClient->SetRedraw(FALSE);
        CMDIChildWnd::ActivateFrame(nCmdShow);
        pClient->SetRedraw(TRUE);
        // Turning redraw back on paints nothing by itself, so the whole client with its children
        // is invalidated and painted at once. This path returns with the caller's show command
        // unchanged.
        pClient->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return;
    }
    // The borderless look: maximised over the client, or as it is under the tabs.
    if ((GetStyle() & WS_SYSMENU) == 0)
        nCmdShow = m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.AreMDITabs() ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

CString CQVTPMDIChildWnd::GetTabLabelText() const
{
    CString strText;
    GetWindowText(strText);
    return strText;
}

void CQVTPMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The theme's caption shows the text: a new one repaints it.
    const BOOL bOwnCaption = CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea() && IsWindowVisible() &&
                             (GetStyle() & WS_CAPTION) != 0 && !IsIconic();
    // Title updates come often and mostly bring the same text. Comparing before and after limits
    // the caption repaint to a real change.
    CString strBefore;
    if (bOwnCaption)
        GetWindowText(strBefore);
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    if (bOwnCaption)
    {
        CString strAfter;
        GetWindowText(strAfter);
        if (strAfter != strBefore)
            SendMessage(WM_NCPAINT);
    }
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs();
}

LRESULT CQVTPMDIChildWnd::OnSetIcon(WPARAM, LPARAM)
{
    // The icon is stored by the default handler before the tabs are refreshed.
    const LRESULT lResult = Default();
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL)
        m_pMDIFrame->m_wndClientArea.UpdateTabs();
    return lResult;
}

LRESULT CQVTPMDIChildWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    m_dockManager.BroadcastToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    CMDIChildWnd::OnIdleUpdateCmdUI(0, 0);
    return 0;
}

void CQVTPMDIChildWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CMDIChildWnd::OnStyleChanged(nStyleType, lpStyleStruct);
    if (nStyleType == GWL_STYLE && m_hWnd != NULL)
    {
        if (IsTaskbarTabEnabled())
            RegisterTaskbarTab(NULL);
        else
            UnregisterTaskbarTab(TRUE);
    }
    // The exclusive or leaves the bits that differ, so the rest runs only when WS_SYSMENU was
    // switched on or off, not when another style changed.
    if (nStyleType != GWL_STYLE || ((lpStyleStruct->styleOld ^ lpStyleStruct->styleNew) & WS_SYSMENU) == 0)
        return;
    HWND hWndClient = ::GetParent(m_hWnd);
    const BOOL bTabs = m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.AreMDITabs();
    if ((lpStyleStruct->styleNew & WS_SYSMENU) == 0)
    {
        // The borderless look starts: remember where the child was.
        if ((lpStyleStruct->styleOld & (WS_MINIMIZE | WS_MAXIMIZE)) == 0)
        {
            // Only a child that was neither minimised nor maximised has a rectangle worth
            // returning to. It is converted from screen to MDI client coordinates, which
            // SetWindowPos expects for a child.
            GetWindowRect(m_rectOriginal);
            ::MapWindowPoints(NULL, hWndClient, (LPPOINT)&m_rectOriginal, 2);
        }
        // The edge goes before the covering rectangle is measured, because the main frame's border
        // can affect the room the MDI client has.
        if (m_pMDIFrame != NULL)
            m_pMDIFrame->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (bTabs)
            return;
        const CRect rect = CoveringRect(this, hWndClient, lpStyleStruct->styleNew, GetExStyle());
        if (!rect.IsRectNull())
            SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (bTabs)
        return;
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // An empty rectangle means no position was recorded, and the child then stays where it is.
    if (!m_rectOriginal.IsRectEmpty())
        SetWindowPos(NULL, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(), m_rectOriginal.Height(),
                     SWP_NOACTIVATE | SWP_NOZORDER);
}

LRESULT CQVTPMDIChildWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    if (m_pMDIFrame == NULL || !m_pMDIFrame->m_wndClientArea.AreMDITabs())
        m_Impl.OnChangeVisualManager();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    const BOOL bFullScreen = m_pMDIFrame != NULL && m_pMDIFrame->m_Impl.m_FullScreenMgr.IsFullScreen();
    if (pTheme->IsOwnerDrawNonClientArea() && !bFullScreen && !pTheme->IsDwmCaptionEnabled())
    {
        // The new theme learns which caption looks active.
        CMDIFrameWnd* pFrame = GetMDIFrame();
        pTheme->OnNcActivate(this, pFrame != NULL && pFrame->MDIGetActive() == this);
    }
    // The view is told last, with the same parameters, when the frame itself has already taken on
    // the new theme.
    if (CView* pView = GetActiveView())
        if (pView->GetSafeHwnd() != NULL)
            pView->SendMessage(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---- layout -------------------------------------------------------------------------------------

void CQVTPMDIChildWnd::SetTabbedPane(CQVTPDockingControlBar* pBar)
{
    // NULL only forgets the pane. It neither moves nor hides it.
    m_pTabbedPane = pBar;
    if (pBar == NULL)
        return;
    // The pane hears of the change while it still has its old parent. AdjustClientArea has to come
    // after SetParent, since it accepts the pane only as a child of this window. Leaving the
    // hidden list is the counterpart of AddHiddenPane in OnDestroy.
    pBar->OnBeforeChangeParent(this, FALSE);
    pBar->SetParent(this);
    pBar->ShowWindow(SW_SHOW);
    pBar->SetTabbedDocumentFrame(this);
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->m_dockManager.RemoveHiddenPane(pBar);
    AdjustClientArea();
}

void CQVTPMDIChildWnd::AdjustDockingLayout(HDWP hdwp)
{
    // The bars go first, because AdjustClientArea reads the bounds that the dock manager keeps.
    m_dockManager.LayoutDockedBars(hdwp);
    AdjustClientArea();
}

void CQVTPMDIChildWnd::OnRecalcDockLayout()
{
    m_dockManager.LayoutDockedBars(NULL);
}

HICON CQVTPMDIChildWnd::GetFrameIcon() const
{
    // A window without an icon of its own answers NULL, and the window class's small icon is used.
    // The result can still be NULL.
    HICON hIcon = (HICON)::SendMessage(m_hWnd, WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(m_hWnd, GCLP_HICONSM);
    return hIcon;
}

LPCTSTR CQVTPMDIChildWnd::GetDocumentName(CObject** /*pObj*/)
{
    CDocument* pDoc = const_cast<CQVTPMDIChildWnd*>(this)->GetActiveDocument();
    // The pointer leads into the document's own string, so it holds only while the document lives
    // and its path is unchanged. A document without a path gives an empty string, not NULL.
    return pDoc != NULL ? (LPCTSTR)pDoc->GetPathName() : NULL;
}

void CQVTPMDIChildWnd::AdjustClientArea()
{
    CWnd* pClient = NULL;
    if (m_pTabbedPane != NULL && m_pTabbedPane->GetSafeHwnd() != NULL && m_pTabbedPane->GetParent() == this)
        pClient = m_pTabbedPane;
    else
        pClient = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pClient == NULL)
        return;
    // With both clip styles the client window does not paint over its siblings, the bars, or over
    // its own children.
    pClient->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The room the dock bars and the panes inside them leave.
    CRect rect = m_dockManager.m_rectDockBarBounds;
    if (rect.IsRectEmpty())
        GetClientRect(rect);
    // m_rectBorder holds four widths, not a position. Bounds of (0, 30, 800, 600) with a border of
    // 2 on each side become (2, 32, 798, 598).
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    // At the bottom of the z-order the client window cannot cover a bar.
    pClient->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CQVTPMDIChildWnd::RecalcLayout(BOOL bNotify)
{
    // Moving windows during a layout can lead back here, so the flag turns such nested calls away.
    // There is no return between setting and clearing it, and a new one would have to clear it
    // too. An iconic child has no room to divide.
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    // Stays NULL outside preview and when the active view is of another class. The ordinary client
    // placement is then used.
    CView* pPreview = m_dockManager.m_bHiddenForPreview
                          ? DYNAMIC_DOWNCAST(CQVTPPrintPreviewView, GetActiveView())
                          : NULL;
    m_dockManager.RecalcLayout(bNotify);
    if (m_dockManager.GetBars().IsEmpty())
        m_dockManager.LayoutDockedBars(NULL);
    if (pPreview != NULL)
    {
        // The pages take the room the child's own bars would have.
        CRect rect = m_dockManager.m_rectDockBarBounds;
        if (rect.IsRectEmpty())
            GetClientRect(rect);
        pPreview->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    else
        AdjustClientArea();
    m_bInRecalcLayout = FALSE;
}

BOOL CQVTPMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // While a popup menu is open, keys skip the base class, which would otherwise turn them into
    // this frame's accelerators.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pMDIFrame != NULL &&
        CQVTPPopupMenu::GetActiveMenu() != NULL)
        return FALSE;
    // Escape cancels a drag only while the tracking window still holds the mouse capture. The key
    // then goes on to the base class as well.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pTrackingWnd != NULL &&
        CWnd::GetCapture() == m_pTrackingWnd)
        m_pTrackingWnd->PostMessage(WM_CANCELMODE);
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

void CQVTPMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_pMDIFrame != NULL)
        m_pMDIFrame->m_pPrintPreviewFrame = bPreview ? this : NULL;
    m_dockManager.HideForPreview(bPreview);
    // The caller's record of the earlier view is kept across the base call, whatever the base does
    // to it.
    CView* pViewOld = pState != NULL ? pState->pViewActiveOld : NULL;
    CMDIChildWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != NULL)
        pState->pViewActiveOld = pViewOld;
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}

BOOL CQVTPMDIChildWnd::AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail)
{
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

void CQVTPMDIChildWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy);
}

void CQVTPMDIChildWnd::DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == NULL)
        return;
    DWORD dwFlags = pBar->GetControlBarStyle();
    if ((dwFlags & CQVTPBaseControlBar::BarCanFloat) != 0 && !EnableFloatingBars)
        pBar->SetControlBarStyle(dwFlags & ~CQVTPBaseControlBar::BarCanFloat);
    // dwFlags still holds the style from before BarCanFloat was removed. A bar with only that flag
    // therefore loses floating but is still docked at the edge. A bar with neither flag is added
    // at the tail.
    if ((dwFlags & (CQVTPBaseControlBar::BarCanResize | CQVTPBaseControlBar::BarCanFloat)) != 0)
    {
        pBar->EnableDocking(CBRS_ALIGN_ANY);
        m_dockManager.DockControlBarToEdge(pBar, nDockBarID, lpRect);
    }
    else
        AddControlBar(pBar, TRUE);
}

// ---- the owner-drawn caption ------------------------------------------------------------------

BOOL CQVTPMDIChildWnd::FrameShowsTabs() const
{
    return m_pMDIFrame != NULL && m_pMDIFrame->m_wndClientArea.GetSafeHwnd() != NULL &&
           (m_pMDIFrame->m_wndClientArea.AreMDITabs() || m_pMDIFrame->m_wndClientArea.IsMDITabbedGroup());
}

BOOL CQVTPMDIChildWnd::IsThemedNonClient() const
{
    // Tabs or a maximised state switch the themed caption off, so the handlers below fall back to
    // the default.
    return CQVTPVisualManager::GetInstance()->IsOwnerDrawNonClientArea() && !FrameShowsTabs() && !IsZoomed();
}

void CQVTPMDIChildWnd::RemoveWindowRegion()
{
    if (!m_Impl.m_bWindowRegionSet)
        return;
    // Cleared before the call, because SetWindowRgn sends position messages that can reach this
    // method again.
    m_Impl.m_bWindowRegionSet = FALSE;
    ::SetWindowRgn(m_hWnd, NULL, TRUE);
}

void CQVTPMDIChildWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMDIChildWnd::OnWindowPosChanged(lpwndpos);
    if ((lpwndpos->flags & SWP_FRAMECHANGED) == 0)
        return;
    // Only a changed frame gets this far. Under tabs a region left from the themed look would cut
    // off part of the child.
    if (!FrameShowsTabs())
        m_Impl.OnWindowPosChanged(lpwndpos);
    else
        RemoveWindowRegion();
}

void CQVTPMDIChildWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (m_pMDIFrame != NULL && m_pMDIFrame->m_Impl.m_FullScreenMgr.IsFullScreen() && !FrameShowsTabs())
    {
        // In full screen the maximum and the tracking size both become the full screen window's
        // size, so 1920 by 1080 is allowed even where the default limits would be smaller.
        m_pMDIFrame->m_Impl.m_FullScreenMgr.OnGetMinMaxInfo(lpMMI);
        return;
    }
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
}

// Both forms of this message begin with the proposed window rectangle, so rgrc[0] can be used
// whatever bCalcValidRects says. Moving its top from 100 to 123 for a 23 pixel caption makes the
// client area start that much lower. This comes before the base call, which then takes its own
// borders off the reduced rectangle.
void CQVTPMDIChildWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Without a border the system reserves no caption; the theme still draws one.
    if (IsThemedNonClient() && (GetStyle() & WS_BORDER) == 0)
        lpncsp->rgrc[0].top += ::GetSystemMetrics(SM_CYCAPTION);
    CMDIChildWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CQVTPMDIChildWnd::OnNcPaint()
{
    if (IsThemedNonClient() && m_Impl.OnNcPaint())
        return;
    CMDIChildWnd::OnNcPaint();
}

BOOL CQVTPMDIChildWnd::OnNcActivate(BOOL bActive)
{
    BOOL bResult;
    if (m_Impl.OnNcActivate(bActive))
    {
        // The MDI activation still needs the default; the system's caption must not show.
        SetRedraw(FALSE);
        bResult = CMDIChildWnd::OnNcActivate(bActive);
        SetRedraw(TRUE);
        // Whatever was drawn while redraw was off has been lost. RDW_FRAME includes the non-client
        // area, so OnNcPaint draws the caption in its new state before this handler returns.
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    else
        bResult = CMDIChildWnd::OnNcActivate(bActive);
    InvalidateIconicBitmaps();
    return bResult;
}

LRESULT CQVTPMDIChildWnd::OnNcHitTest(CPoint point)
{
    // Under tabs the child has no caption: its top strip is client area.
    const UINT nHit = IsThemedNonClient() ? m_Impl.OnNcHitTest(point) : 0;
    return nHit != 0 ? (LRESULT)nHit : CMDIChildWnd::OnNcHitTest(point);
}

void CQVTPMDIChildWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    m_Impl.OnNcMouseMove(nHitTest, point);
    CMDIChildWnd::OnNcMouseMove(nHitTest, point);
}

void CQVTPMDIChildWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    m_Impl.OnMouseMove(point);
    CMDIChildWnd::OnMouseMove(nFlags, point);
}

void CQVTPMDIChildWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_Impl.OnLButtonDown(point);
    CMDIChildWnd::OnLButtonDown(nFlags, point);
}

void CQVTPMDIChildWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_Impl.OnLButtonUp(point);
    CMDIChildWnd::OnLButtonUp(nFlags, point);
}

void CQVTPMDIChildWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMDIChildWnd::OnShowWindow(bShow, nStatus);
    if (bShow && IsThemedNonClient() && (GetStyle() & WS_BORDER) == 0 && GetActiveDocument() == NULL)
    {
        // The system recomputes the non-client area only when the size changes.
        CRect rect;
        GetWindowRect(rect);
        // A window 400 pixels wide goes to 401 and back to 400. Each step makes the system ask
        // OnNcCalcSize again, which reserves the caption strip, and the final size is the old one.
        // SWP_NOMOVE makes the zero position meaningless.
        SetWindowPos(NULL, 0, 0, rect.Width() + 1, rect.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}
