// The single-document frame: the class library's frame with the dock manager's layout, the
// frame implementation's handlers, and the hooks bars and menus consult.
#include "QVTPFrameWnd.h"

#include <afxext.h>

#include "QVTPBaseControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuBar.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPShadowManager.h"
#include "QVTPSlider.h"
#include "QVTPToolBar.h"
#include "QVTPUserToolsManager.h"
#include "QVTPWorkspace.h"
#include "QVTPRibbonBar.h"

#include <vector>

// Lets MFC create the frame from its runtime class, as a document template does, which is why the
// constructor takes no arguments.
IMPLEMENT_DYNCREATE(CQVTPFrameWnd, CFrameWnd)

namespace qvtp_frames
{
// A preview shown by the frame: its toolbar is one of the dock manager's bars (the last, so
// the room inside all of them holds the pages). False when the frame shows no preview.
BOOL LayoutPreview(CFrameWnd* pFrame, CQVTPDockManager& manager, BOOL bNotify)
{
    // The downcast also gives NULL when there is no active view, so that case counts as no
    // preview.
    CView* pPreview = DYNAMIC_DOWNCAST(CQVTPPrintPreviewView, pFrame->GetActiveView());
    if (pPreview == NULL)
        return FALSE;
    manager.RecalcLayout(bNotify);
    // Read after RecalcLayout, so the pages get the room the bars leave now rather than before the
    // call.
    const CRect& rect = manager.m_rectDockBarBounds;
    pPreview->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The accelerator table goes with the window, but only a table made at run time: tables
// loaded from resources belong to the module.
void FreeFrameAccelerators(CFrameWnd* pFrame)
{
    // The member is cleared as well, so later message translation cannot use a destroyed handle.
    CQVTPKeyboardManager::DestroyCreatedTable(pFrame->m_hAccelTable);
    pFrame->m_hAccelTable = NULL;
}

// The frame's own child windows go first, the sliders last: a slider's panes must not be
// resized by a slider that is already gone.
void DestroyFrameChildren(CWnd* pFrame, HWND hWndKeep)
{
    // The handles are collected before anything is destroyed, because destroying a window would
    // break the sibling chain being walked.
    std::vector<HWND> others, sliders;
    for (HWND hChild = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (hChild == hWndKeep)
            continue;
        // A child without a permanent MFC object gives NULL here and is sorted with the others.
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CQVTPSlider)) ? sliders : others).push_back(hChild);
    }
    others.insert(others.end(), sliders.begin(), sliders.end());
    // Each handle is checked again, since destroying an earlier child may already have destroyed
    // this one or moved it to another parent.
    for (HWND hChild : others)
        if (::IsWindow(hChild) && ::GetParent(hChild) == pFrame->GetSafeHwnd())
        {
            // Goes through the MFC object where there is one, so that a class's own DestroyWindow
            // override runs.
            if (CWnd* pChild = CWnd::FromHandlePermanent(hChild))
                pChild->DestroyWindow();
            else
                ::DestroyWindow(hChild);
        }
}

// The bar commands: show or hide the bar with the id.
BOOL ToggleBar(CQVTPDockManager& manager, UINT nID)
{
    CQVTPBaseControlBar* pBar = manager.FindBarByID(nID, TRUE);
    if (pBar == NULL)
        return FALSE;
    // Tests the bar's own style bit, not IsWindowVisible, so a bar inside a hidden parent still
    // counts as shown. With the bit set the first argument is FALSE and the bar hides.
    pBar->ShowControlBar((pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

void UpdateBarCommand(CQVTPDockManager& manager, CCmdUI* pCmdUI)
{
    CQVTPBaseControlBar* pBar = manager.FindBarByID(pCmdUI->m_nID, TRUE);
    if (pBar == NULL)
    {
        // No bar has this id, so other update handlers get their chance at the command.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// TRUE means the command must go no further, either because a user tool ran or because
// customization is on. CQVTPFrameWnd::OnCommand tells the two cases apart by asking for the mode
// again.
BOOL OnFrameCommand(CQVTPFrameImpl& impl, WPARAM wParam)
{
    // A high word of 1 marks an accelerator. For wParam 0x00018003, usage is counted for command
    // 0x8003.
    if (HIWORD(wParam) == 1)
        CQVTPToolBar::AddCommandUsage(LOWORD(wParam));
    if (g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->InvokeTool(LOWORD(wParam)))
        return TRUE;
    // Toolbar customization takes every command for itself.
    return CQVTPToolBar::IsCustomizeMode();
}

BOOL OnPopupShownDefault(CQVTPPopupMenu* pMenuPopup)
{
    // Tells assistive tools such as screen readers that a menu opened. The event needs a window
    // handle, so a popup without one is passed over.
    if (qvtpGlobalData.IsAccessibilityOn && pMenuPopup != NULL && pMenuPopup->GetSafeHwnd() != NULL)
        ::NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pMenuPopup->GetSafeHwnd(), OBJID_WINDOW, CHILDID_SELF);
    return TRUE;
}

void OnClosePopupDefault(CQVTPFrameImpl& impl, CQVTPPopupMenu* pMenuPopup)
{
    // The implementation handles the close first. If the focus is then on the menu bar,
    // accessibility clients are told, since the popup they were following is gone.
    impl.OnClosePopupMenu(pMenuPopup);
    CQVTPMenuBar* pMenuBar = impl.GetMenuBar();
    if (pMenuBar != NULL && pMenuBar->GetSafeHwnd() != NULL && CWnd::GetFocus() == pMenuBar)
        pMenuBar->NotifyAccessibilityFocus();
}

// A shown menu bar or ribbon stands for the menu: the frame keeps no Windows menu bar.
void RemoveMenuUnderBars(CFrameWnd* pFrame, CQVTPFrameImpl& impl)
{
    // Uses the bar's own style bit, so the answer is right even while the frame itself is still
    // hidden.
    const auto shown = [](CWnd* pBar) { return pBar != NULL && pBar->GetSafeHwnd() != NULL && (pBar->GetStyle() & WS_VISIBLE); };
    // SetMenu is called only when a menu is attached, which avoids a needless redraw of the window
    // frame. It detaches the menu without destroying it, so the handle stays valid for its owner.
    if ((shown(impl.GetMenuBar()) || shown(impl.m_pRibbonBar)) && ::GetMenu(pFrame->GetSafeHwnd()) != NULL)
        ::SetMenu(pFrame->GetSafeHwnd(), NULL);
}

// The frame messages every toolkit frame answers the same way.
void OnFramePowerBroadcast(UINT nPowerEvent)
{
    // Back from sleep the system's modules may be others: the entry points are bound anew.
    if (nPowerEvent == PBT_APMRESUMEAUTOMATIC)
        qvtpGlobalData.RebindAfterResume();
}
} // namespace qvtp_frames

using namespace qvtp_frames;

// The three view commands share one toggle and one update handler, which find the bar by the
// command id. ON_COMMAND_EX is used because its handler can return FALSE and let the command
// travel on.
BEGIN_MESSAGE_MAP(CQVTPFrameWnd, CFrameWnd)
ON_WM_MENUCHAR()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZING()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_NCMOUSEMOVE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CREATE()
ON_WM_ACTIVATEAPP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_CREATE, OnToolbarCreateNew)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_DELETE, OnToolbarDelete)
ON_COMMAND_EX(QVTP_ID_VIEW_STATUS_BAR, OnBarCheck)
ON_COMMAND_EX(QVTP_ID_VIEW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(QVTP_ID_VIEW_REBAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_STATUS_BAR, OnUpdateBarMenu)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_TOOLBAR, OnUpdateBarMenu)
ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_REBAR, OnUpdateBarMenu)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_REGISTERED_MESSAGE(QVTTOOLBAR_POPUPMENU, OnToolbarContextMenu)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_EXITSIZEMOVE()
ON_REGISTERED_MESSAGE(QVTM_CHANGEVISUALMANAGER, OnChangeVisualManager)
ON_REGISTERED_MESSAGE(QVTM_POSTSETPREVIEWFRAME, OnPostPreviewFrame)
ON_WM_DWMCOMPOSITIONCHANGED()
ON_WM_POWERBROADCAST()
END_MESSAGE_MAP()

// The frame is linked at construction: the dock manager only keeps the pointer, and the
// docking utilities check the window handle before they use it.
CQVTPFrameWnd::CQVTPFrameWnd() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
}

CQVTPFrameWnd::~CQVTPFrameWnd()
{
}

// MFC can call this more than once for a frame, so its steps have to bear repeating. The saved
// position is put into cs before the base class sees it.
BOOL CQVTPFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    m_Impl.m_pDockManager = &m_dockManager;
    m_Impl.RestorePosition(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CQVTPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Set before the window exists, because creation already runs handlers and the docking layout
    // is loaded and saved under this id.
    m_Impl.m_nIDDefaultResource = nIDResource;
    m_Impl.PrepareLoadFrame();
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Reached only when the base class has succeeded, so the frame window exists here.
    m_Impl.OnFrameLoaded();
    return TRUE;
}

int CQVTPFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_Impl.OnCreateFrame(*lpCreateStruct);
    // Called directly, with no message sent, so a new frame goes through the same steps as one
    // that sees the visual manager change.
    OnChangeVisualManager(0, 0);
    return 0;
}

// Layout is switched off before the children go, so that their leaving does not set off
// rearrangements among windows being destroyed. The frame leaves the toolkit's list before the
// base class finishes the teardown.
void CQVTPFrameWnd::OnDestroy()
{
    FreeFrameAccelerators(this);
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    DestroyFrameChildren(this, NULL);
    CQVTPFrameImpl::UnregisterFrame(this);
    CFrameWnd::OnDestroy();
}

void CQVTPFrameWnd::OnClose()
{
    if (m_pPrintPreviewFrame != NULL)
    {
        // Closing during the preview ends only the preview.
        CFrameWnd* pPreview = m_pPrintPreviewFrame;
        // Cleared before the send, because SendMessage returns only after the preview has handled
        // the command. A close arriving in the meantime then does not ask the preview to end
        // twice.
        m_pPrintPreviewFrame = NULL;
        pPreview->SendMessage(WM_COMMAND, QVTP_ID_PREVIEW_CLOSE);
        return;
    }
    if (!m_Impl.IsPrintPreview())
        m_bClosing = TRUE;
    // Runs before the base class, which may destroy the window, so the implementation still finds
    // the frame and its bars in place.
    m_Impl.OnClose();
    CFrameWnd::OnClose();
    if (GetSafeHwnd() != NULL)
        m_bClosing = FALSE;
}

void CQVTPFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
    {
        // In customize mode the frame loses activation as part of normal work, so the deactivation
        // steps are left out.
        if (!CQVTPToolBar::IsCustomizeMode())
            m_Impl.OnDeactivateFrame();
    }
    else if (nState == WA_CLICKACTIVE)
        UpdateWindow();
    // The shadow is asked for only while the frame is active and not minimized.
    m_Impl.UpdateShadow(nState != WA_INACTIVE && !bMinimized);
    // Comes after the base class, which gives the focus to the active view; done earlier, the
    // backstage view would lose it again.
    if (nState != WA_INACTIVE)
        m_Impl.SetFocusToBackstageView();
}

void CQVTPFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    m_dockManager.ShowMiniFrames(bActive);
    m_Impl.OnActivateApp(bActive);
}

void CQVTPFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    CFrameWnd::OnSizing(fwSide, pRect);
    AdjustDockingLayout();
}

// Takes one of two paths. Minimizing, maximizing and leaving the maximized state use the base
// class and, except when minimizing, a full recalculation. Other size changes, such as dragging a
// border, take the cheaper path below. The state flag and the implementation are updated first on
// both.
void CQVTPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_Impl.OnFrameSized();
    if (!m_bIsMinimized)
        m_dockManager.ShowMiniFrames(TRUE);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CFrameWnd::OnSize(nType, cx, cy);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        // Remembers the state for the next call. After maximizing it is TRUE, so the following
        // SIZE_RESTORED gets a full layout and resets it to FALSE; the next border drag then
        // counts as plain.
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        return;
    }
    // A plain resize: the docking layout once, not the dock manager's full recalculation.
    const BOOL bOld = m_dockManager.m_bDisableRecalcLayout;
    // The base class calls RecalcLayout from its OnSize, and this flag keeps the dock manager out
    // of that call. The earlier value is put back afterwards, not FALSE, so a caller that had
    // already set the flag keeps it.
    m_dockManager.m_bDisableRecalcLayout = TRUE;
    CFrameWnd::OnSize(nType, cx, cy);
    AdjustDockingLayout();
    m_dockManager.m_bDisableRecalcLayout = bOld;
}

void CQVTPFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // In full screen mode the full screen manager sets the limits in place of the usual ones. The
    // base class sees the structure last in both cases.
    if (m_Impl.m_FullScreenMgr.IsFullScreen())
        m_Impl.m_FullScreenMgr.OnGetMinMaxInfo(lpMMI);
    else
        m_Impl.OnGetMinMaxInfo(lpMMI);
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CQVTPFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        m_Impl.OnWindowPosChanged(lpwndpos);
    CFrameWnd::OnWindowPosChanged(lpwndpos);
    // A missing SWP_NOSIZE means the size may have changed, and the backstage view has to follow
    // it. The shadow below follows plain moves as well.
    if ((lpwndpos->flags & SWP_NOSIZE) == 0)
        m_Impl.RepositionBackstageView();
    if (m_Impl.m_pShadow != NULL)
        m_Impl.m_pShadow->Reposition();
}

LRESULT CQVTPFrameWnd::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // MNC_CLOSE tells Windows to close the active menu, so a key already handled here gets neither
    // a menu search nor the warning beep.
    if (m_Impl.ProcessMenuChar(nChar))
        return MAKELRESULT(0, MNC_CLOSE);
    return CFrameWnd::OnMenuChar(nChar, nFlags, pMenu);
}

LRESULT CQVTPFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Floating mini frames are windows of their own, so the idle update is passed to them before
    // the frame handles its own.
    m_dockManager.BroadcastToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    CFrameWnd::OnIdleUpdateCmdUI(0, 0);
    return 0;
}

LRESULT CQVTPFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    // lParam is used directly as a string pointer, so the text must stay valid until the message
    // has been handled. The result of CreateUserToolbar goes back to the sender as the message
    // result.
    return (LRESULT)m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam));
}

LRESULT CQVTPFrameWnd::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteUserToolbar(reinterpret_cast<CQVTPToolBar*>(lParam));
}

BOOL CQVTPFrameWnd::OnBarCheck(UINT nID)
{
    return ToggleBar(m_dockManager, nID);
}

void CQVTPFrameWnd::OnUpdateBarMenu(CCmdUI* pCmdUI)
{
    UpdateBarCommand(m_dockManager, pCmdUI);
}

LRESULT CQVTPFrameWnd::OnToolbarContextMenu(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CQVTPFrameWnd::OnSetText(WPARAM wParam, LPARAM lParam)
{
    // The default handling stores the new text first, so the implementation finds the new title
    // when it is told.
    const LRESULT lResult = Default();
    m_Impl.OnSetText();
    return lResult;
}

void CQVTPFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The system no longer paints a caption the theme draws: a new title repaints it.
    if (!m_Impl.IsTitleInThemeCaption())
    {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    // The text is compared before and after because MFC may call this when the title stays the
    // same. Repainting only on a difference saves needless caption redraws.
    CString strBefore, strAfter;
    GetWindowText(strBefore);
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    GetWindowText(strAfter);
    if (strAfter != strBefore)
        SendMessage(WM_NCPAINT);
}

void CQVTPFrameWnd::OnExitSizeMove()
{
    // Makes up for the full recalculation that OnSize leaves out during a drag. The rows are
    // fitted afterwards, against the final layout.
    RecalcLayout(TRUE);
    m_dockManager.FitDockBarRows();
}

// Mini frames and bars are told before the frame updates itself, and the active view comes last.
// OnCreate calls this too, when there may be no view or one without a window, hence both checks.
LRESULT CQVTPFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    m_dockManager.BroadcastToMiniFrames(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    m_dockManager.BroadcastToBars(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    m_Impl.OnChangeVisualManager();
    if (CView* pView = GetActiveView())
        if (pView->GetSafeHwnd() != NULL)
            pView->SendMessage(QVTM_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

LRESULT CQVTPFrameWnd::OnPostPreviewFrame(WPARAM, LPARAM)
{
    return 0;
}

void CQVTPFrameWnd::OnCompositionChanged()
{
    m_Impl.OnDwmCompositionChanged();
}

UINT CQVTPFrameWnd::OnPowerBroadcast(UINT nPowerEvent, LPARAM lEventData)
{
    const UINT nResult = CFrameWnd::OnPowerBroadcast(nPowerEvent, lEventData);
    OnFramePowerBroadcast(nPowerEvent);
    return nResult;
}

// ---- layout -----------------------------------------------------------------------------------

void CQVTPFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    m_dockManager.LayoutDockedBars(hdwp); // does nothing while its layout runs

    // Comes after the bars, because the client area is worked out from the bounds the dock manager
    // holds.
    AdjustClientArea();
}

BOOL CQVTPFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pFrame);
    // A window that is not a toolkit mini frame gives FALSE without reaching the dock manager.
    return pMiniFrame != NULL && m_dockManager.TrackMiniFrameDocking(pMiniFrame) != 0;
}

// Fits the main pane, normally the view, into the room that is left. With bounds of (0, 50, 800,
// 600) and a border of 2 on each side it gets (2, 52, 798, 598), before its own window border is
// added.
void CQVTPFrameWnd::AdjustClientArea()
{
    CWnd* pChild = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pChild == NULL)
        return;
    // The room the dock bars and the panes inside them leave.
    CRect rect = m_dockManager.m_rectDockBarBounds;
    // Empty bounds mean the dock manager has no area to offer, so the whole client area is used.
    if (rect.IsRectEmpty())
        GetClientRect(rect);
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    // Turns the wanted inner rectangle into a window rectangle by adding the pane's own border.
    pChild->CalcWindowRect(rect, CWnd::adjustBorder);
    pChild->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The pane goes to the bottom of the z-order, and together with WS_CLIPSIBLINGS that keeps it
    // from painting over the bars.
    pChild->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

void CQVTPFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Laying out bars can lead back here. A nested call is dropped, not queued, so the flag must
    // be reset on the way out or no later layout would run.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // A minimized frame has no useful client area, so its layout waits until it is restored.
    if (!IsIconic())
    {
        // The normal case lets the dock manager do the work. When the bars are hidden for a
        // preview or an OLE hook is set, the preview layout is tried first. If there is no preview
        // view, the base class runs, and that is also where MFC informs the hook.
        if (!m_dockManager.m_bHiddenForPreview && m_pNotifyHook == NULL)
        {
            m_dockManager.RecalcLayout(bNotify);
            AdjustClientArea();
        }
        else if (!LayoutPreview(this, m_dockManager, bNotify))
        {
            CFrameWnd::RecalcLayout(bNotify);
            AdjustClientArea();
        }
    }
    m_bInRecalcLayout = FALSE;
}

// Answers an in-place OLE object that wants border room. For borderGet the base class's rectangle
// is replaced by the dock manager's bounds. For borderSet the base class stores the widths in
// m_rectBorder, which AdjustClientArea subtracts later. Any other command, such as a request, is
// granted.
BOOL CQVTPFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
    {
        const BOOL bResult = CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        *lpRectBorder = m_dockManager.m_rectDockBarBounds;
        return bResult;
    }
    case borderSet:
        return CFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    default:
        return TRUE;
    }
}

void CQVTPFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop == NULL)
        pTop = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    // The top-level frame remembers who shows the preview, so that its OnClose ends the preview
    // instead of the application. Leaving the preview clears the pointer.
    if (CQVTPFrameWnd* pTopFrame = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pTop))
        pTopFrame->m_pPrintPreviewFrame = bPreview ? this : NULL;
    m_dockManager.HideForPreview(bPreview);
    // The bars are the dock manager's to hide and show: the saved states stay as they were.
    const DWORD dwStates = pState != NULL ? pState->dwStates : 0;
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (pState != NULL)
        pState->dwStates = dwStates;
    // The bars have just been hidden or brought back, so the free room has changed and both
    // layouts run again.
    AdjustDockingLayout();
    RecalcLayout(TRUE);
}

void CQVTPFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    // Has to follow the base class, which may have attached a Windows menu again.
    RemoveMenuUnderBars(this, m_Impl);
}

// ---- input -------------------------------------------------------------------------------------

BOOL CQVTPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The result has three meanings: negative leaves the message to the base class, while 0 and 1
    // are final answers. A result of 0 therefore also skips the base class's accelerator handling.
    const int nResult = m_Impl.PreTranslateMessage(pMsg, TRUE);
    if (nResult >= 0)
        return nResult;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CQVTPFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class is skipped in both cases. A user tool that ran gives TRUE; in customize mode
    // the result is FALSE, although the command goes no further here.
    if (OnFrameCommand(m_Impl, wParam))
        return !CQVTPToolBar::IsCustomizeMode();
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CQVTPFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A NULL pHandlerInfo means the command is really being carried out, not just looked up. Only
    // then are the dock manager's bars offered it, after the normal routing has found no handler.
    return pHandlerInfo == NULL && m_dockManager.OnBarsMenuCommand(nID, nCode, pExtra);
}

// ---- hooks ---------------------------------------------------------------------------------------

BOOL CQVTPFrameWnd::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    // FALSE from the implementation is final and the menu is not announced. A popup already shown
    // is accepted without announcing it again; otherwise OnPopupMenuShown gives the answer.
    if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))
        return FALSE;
    if (pMenuPopup != NULL && pMenuPopup->IsShown())
        return TRUE;
    return OnPopupMenuShown(pMenuPopup);
}

BOOL CQVTPFrameWnd::OnPopupMenuShown(CQVTPPopupMenu* pMenuPopup)
{
    return OnPopupShownDefault(pMenuPopup);
}

BOOL CQVTPFrameWnd::OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems)
{
    m_Impl.AddOriginalButtonsToMenu(pMenuPopup, pOriginalItems);
    return TRUE;
}

void CQVTPFrameWnd::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    OnClosePopupDefault(m_Impl, pMenuPopup);
}

BOOL CQVTPFrameWnd::OnDrawMenuImage(CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    // A command that is on the ribbon shows the ribbon's image in menus too.
    CQVTPRibbonBar* pRibbon = m_Impl.m_pRibbonBar;
    // FALSE without a ribbon, so the image is reported as not drawn.
    return pRibbon != NULL && pRibbon->DrawMenuImage(pDC, pMenuButton, rectImage);
}

BOOL CQVTPFrameWnd::GetToolbarButtonToolTipText(CQVTPToolbarButton*, CString&)
{
    return FALSE;
}

BOOL CQVTPFrameWnd::OnTearOffMenu(CQVTPPopupMenu*, CQVTPBaseControlBar*)
{
    return TRUE;
}

BOOL CQVTPFrameWnd::OnShowInPlaceBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout();
    return TRUE;
}

BOOL CQVTPFrameWnd::AddControlBar(CQVTPBaseControlBar* pBar, BOOL bTail)
{
    // The implementation sees the bar before the dock manager does, so a ribbon is registered
    // whether or not the dock manager accepts it.
    m_Impl.RegisterRibbonBars(pBar);
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CQVTPFrameWnd::InsertControlBar(CQVTPBaseControlBar* pBar, CQVTPBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CQVTPFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy);
}

void CQVTPFrameWnd::DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockManager.DockControlBarToEdge(pBar, nDockBarID, lpRect);
}

CQVTPBaseControlBar* CQVTPFrameWnd::FindBarByID(UINT uiBarID)
{
    return m_dockManager.FindBarByID(uiBarID, TRUE);
}

// While context help is active, some help requests start the help mode again instead of opening a
// topic. RestartsContextHelp makes that choice from the topic data and the current mode, and
// HtmlHelp follows the same rule.
void CQVTPFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))
        OnContextHelp();
    else
        CFrameWnd::WinHelp(dwData, nCmd);
}

void CQVTPFrameWnd::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))
        OnContextHelp();
    else
        CFrameWnd::HtmlHelp(dwData, nCmd);
}

void CQVTPFrameWnd::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }
