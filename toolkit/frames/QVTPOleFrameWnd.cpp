// The in-place OLE frames: their dock managers, the bar commands, the active in-place frame
// the toolkit takes for the top frame while a session has the focus, and the popup-menu hooks.
#include "QVTPOleFrameWnd.h"

#include <afxext.h>
#include <afxole.h>

#include "QVTPBaseControlBar.h"
#include "QVTPFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPrintPreviewView.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPToolBar.h"

#include <vector>

// Gives OLE in-place sessions the toolkit's docking, bar commands and popup handling. Two in-place
// frame classes get one shared body from a macro and pass most messages to m_Impl and
// m_dockManager. When the session creates its bars, the container's frame object is swapped for a
// CQVTPOleCntrFrameWnd, stored as m_pMainFrame. From then on idle updates run from the in-place
// frame to that wrapper, while a wrapper layout ends by laying out the in-place frame. The
// in-place frames share g_pQVTPActiveInPlaceFrame, taken on activation and handed back on
// deactivation or destruction.
IMPLEMENT_DYNCREATE(CQVTPOleIPFrameWnd, COleIPFrameWnd)
IMPLEMENT_DYNCREATE(CQVTPOleDocIPFrameWnd, COleDocIPFrameWnd)
IMPLEMENT_DYNAMIC(CQVTPOleCntrFrameWnd, COleCntrFrameWnd)

CFrameWnd* g_pQVTPActiveInPlaceFrame = NULL;

namespace qvtp_frames
{
// Called from the in-place frames' OnDestroy before the base class handles the message, while the
// frame object still has its window handle.
void FreeFrameAccelerators(CFrameWnd* pFrame);
// OnDestroy of the in-place frames clears m_bEnableAdjustLayout on the dock manager before calling
// this, so the flag is already off while the children are being destroyed. The container wrapper
// calls it from its destructor. Both callers pass NULL as the window to keep.
void DestroyFrameChildren(CWnd* pFrame, HWND hWndKeep);
// The result becomes the return value of OnBarCheck, an ON_COMMAND_EX handler: TRUE ends the
// routing of the command, FALSE lets the class library go on looking for another handler.
BOOL ToggleBar(CQVTPDockManager& manager, UINT nID);
// Serves the same three command IDs as ToggleBar, through OnUpdateBarMenu. An ID added to one
// group of message map entries needs its counterpart in the other, or the menu item and the bar
// command no longer go together.
void UpdateBarCommand(CQVTPDockManager& manager, CCmdUI* pCmdUI);
// OnCommand of the in-place frames asks this only after the accelerator case. With HIWORD(wParam)
// equal to 1 and a popup that accepts the Esc, the command is counted as used and goes no further.
// When this function returns TRUE the base class does not see the command, and the frame reports
// it as handled except in customize mode, where it returns FALSE.
BOOL OnFrameCommand(CQVTPFrameImpl& impl, WPARAM wParam);

// The frame of the window, when it is a frame the class library keeps.
CFrameWnd* PermanentFrame(HWND hWnd)
{
    // FromHandlePermanent finds only objects already in the permanent handle map and creates no
    // temporary wrapper, so the result may be kept beyond the current message. The result is NULL
    // for a null handle, a destroyed window, a window without a permanent object, or an object
    // that is not a CFrameWnd.
    return hWnd != NULL && ::IsWindow(hWnd) ? DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd)) : NULL;
}

// This frame stops being the active in-place frame: the one it replaced is again.
void LeaveActiveInPlace(CFrameWnd* pFrame, HWND hwndPrev)
{
    // The test protects a frame that has taken over in the meantime: only the current holder may
    // give the place back. If A is active and B is activated, B stores A's window handle. When B
    // leaves, the global becomes A again, or NULL if A's window is gone by then. Keeping a handle
    // instead of a pointer is what makes that check possible. OnDestroy calls this again after a
    // deactivation, and the call then normally finds another holder and changes nothing.
    if (g_pQVTPActiveInPlaceFrame == pFrame)
        g_pQVTPActiveInPlaceFrame = PermanentFrame(hwndPrev);
}

// Pages of a preview lie inside the bars the dock manager keeps while it hides the others.
void PlacePreviewView(CFrameWnd* pFrame, CQVTPDockManager& manager)
{
    // Outside preview the view keeps the place the normal layout gave it. The in-place frames'
    // OnSetPreviewMode calls HideForPreview first and RecalcLayout last, so a change of mode
    // reaches this test with the dock manager already told about it.
    if (!manager.m_bHiddenForPreview)
        return;
    // The active view can be an ordinary one even while the bars are hidden. The cast then gives
    // NULL and the view is left where it is.
    CView* pPreview = DYNAMIC_DOWNCAST(CQVTPPrintPreviewView, pFrame->GetActiveView());
    if (pPreview == NULL || pPreview->GetSafeHwnd() == NULL)
        return;
    // Both RecalcLayout versions call this function after the dock manager's own layout, so the
    // bounds read here are those that pass left behind. Moving the call earlier would place the
    // pages by the previous bounds.
    const CRect& rect = manager.m_rectClientAreaBounds;
    // SetWindowPos takes a position and a size, not two corners: bounds of (0, 40, 800, 600) put
    // the view at 0, 40 with a width of 800 and a height of 560. The flags keep the z-order and
    // the activation as they are, since a layout pass may run at any moment.
    pPreview->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The container's frame object is replaced by a toolkit one holding the same window.
BOOL WrapContainerFrame(COleIPFrameWnd* pInPlaceFrame, CFrameWnd* pWndFrame)
{
    // Nothing to wrap counts as success, because the result is returned from OnCreateControlBars.
    // The IsKindOf test makes a repeated call harmless: a frame that is already a toolkit wrapper,
    // or derived from it, is not wrapped a second time.
    if (pWndFrame == NULL || pWndFrame->IsKindOf(RUNTIME_CLASS(CQVTPOleCntrFrameWnd)))
        return TRUE;
    // Created before the old frame object is taken apart. If the allocation throws, the in-place
    // frame still has its old frame with the window attached.
    CQVTPOleCntrFrameWnd* pWrapper = new CQVTPOleCntrFrameWnd(pInPlaceFrame);
    // The handle has to leave the old object before that object is deleted, so the container's
    // window is not destroyed with it. Detaching also clears the entry in the permanent handle
    // map, which must be free before the wrapper can attach the same handle.
    const HWND hWnd = pWndFrame->Detach();
    // Both members are tested separately because the same object may be recorded in either. Each
    // match is cleared so that the in-place frame holds no pointer to the object deleted below.
    if (pInPlaceFrame->m_pDocFrame == pWndFrame)
        pInPlaceFrame->m_pDocFrame = NULL;
    // Clearing this member also guards the later delete of m_pMainFrame. When the wrapped frame
    // was the main frame, that delete gets NULL and does nothing, where it would otherwise free
    // the same object twice.
    if (pInPlaceFrame->m_pMainFrame == pWndFrame)
        pInPlaceFrame->m_pMainFrame = NULL;
    // From here on pWndFrame must not be used; what is still needed from it was saved in hWnd.
    delete pWndFrame;
    // A frame object that had no window gives a wrapper without one. Such a wrapper still becomes
    // the main frame, so code that uses it has to check m_hWnd, as the destructor does.
    if (hWnd != NULL)
        pWrapper->Attach(hWnd);
    delete pInPlaceFrame->m_pMainFrame; // a main frame other than the one wrapped
    // Storing the wrapper here connects the two sides: OnIdleUpdateCmdUI of the in-place frame
    // looks for its container frame in m_pMainFrame, and border negotiation for the frame window
    // works on the object in this member.
    pInPlaceFrame->m_pMainFrame = pWrapper;
    // Attach creates no window, so PreCreateWindow, the other place that sets the frame, does not
    // run for a wrapper made here. The constructor's call came when the object had no handle yet;
    // this one comes after the handle is attached.
    pWrapper->m_dockManager.SetFrame(pWrapper);
    return TRUE;
}

// Used when an in-place frame is deactivated or destroyed. In both cases it comes before
// LeaveActiveInPlace, so the popup gets its WM_CLOSE while this frame can still be the active
// in-place frame.
void CloseActivePopup()
{
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    // SendMessage returns only after the popup has processed WM_CLOSE, so the caller goes on with
    // its teardown afterwards; a posted message could arrive when the frame is already gone. A
    // menu object without a window is skipped.
    if (pActive != NULL && pActive->GetSafeHwnd() != NULL)
        pActive->SendMessage(WM_CLOSE);
}
} // namespace qvtp_frames

using namespace qvtp_frames;

// The two in-place frames differ only in their class-library base.
#define QVTP_OLE_IP_FRAME(Frame, Base)                                                                               \
    BEGIN_MESSAGE_MAP(Frame, Base)                                                                                   \
    ON_WM_MENUCHAR()                                                                                                 \
    ON_WM_ACTIVATE()                                                                                                 \
    ON_WM_CLOSE()                                                                                                    \
    ON_WM_DESTROY()                                                                                                  \
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)                                                                \
    ON_REGISTERED_MESSAGE(QVTTOOLBAR_CREATE, OnToolbarCreateNew)                                                     \
    ON_REGISTERED_MESSAGE(QVTTOOLBAR_DELETE, OnToolbarDelete)                                                        \
    ON_COMMAND_EX(QVTP_ID_VIEW_STATUS_BAR, OnBarCheck)                                                               \
    ON_COMMAND_EX(QVTP_ID_VIEW_TOOLBAR, OnBarCheck)                                                                  \
    ON_COMMAND_EX(QVTP_ID_VIEW_REBAR, OnBarCheck)                                                                    \
    ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_STATUS_BAR, OnUpdateBarMenu)                                                   \
    ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_TOOLBAR, OnUpdateBarMenu)                                                      \
    ON_UPDATE_COMMAND_UI(QVTP_ID_VIEW_REBAR, OnUpdateBarMenu)                                                        \
    ON_REGISTERED_MESSAGE(QVTTOOLBAR_POPUPMENU, OnToolbarContextMenu)                                                \
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)                                                                       \
    END_MESSAGE_MAP()                                                                                                \
                                                                                                                     \
    void Frame::WinHelp(DWORD_PTR dwData, UINT nCmd)                                                                 \
    {                                                                                                                \
        if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))                                             \
            OnContextHelp();                                                                                         \
        else                                                                                                         \
            Base::WinHelp(dwData, nCmd);                                                                             \
    }                                                                                                                \
    void Frame::HtmlHelp(DWORD_PTR dwData, UINT nCmd)                                                                \
    {                                                                                                                \
        if (CQVTPFrameImpl::RestartsContextHelp(dwData, m_bContextHelp))                                             \
            OnContextHelp();                                                                                         \
        else                                                                                                         \
            Base::HtmlHelp(dwData, nCmd);                                                                            \
    }                                                                                                                \
    void Frame::OnContextHelp() { m_Impl.OnContextHelp(m_bContextHelp); }                                            \
                                                                                                                     \
    Frame::Frame() : m_Impl(this)                                                                                    \
    {                                                                                                                \
        m_dockManager.SetFrame(this);                                                                                \
        m_Impl.m_pDockManager = &m_dockManager;                                                                      \
    }                                                                                                                \
    BOOL Frame::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup)                                                          \
    {                                                                                                                \
        if (!m_Impl.OnShowPopupMenu(pMenuPopup, this))                                                               \
            return FALSE;                                                                                            \
        if (pMenuPopup != NULL && pMenuPopup->IsShown())                                                             \
            return TRUE;                                                                                             \
        return OnPopupMenuShown(pMenuPopup);                                                                         \
    }                                                                                                                \
    BOOL Frame::OnShowCustomizePopup(CQVTPPopupMenu* pMenuPopup, CObList* pOriginalItems)                            \
    {                                                                                                                \
        m_Impl.AddOriginalButtonsToMenu(pMenuPopup, pOriginalItems);                                                 \
        return TRUE;                                                                                                 \
    }                                                                                                                \
    void Frame::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)                                                         \
    {                                                                                                                \
        m_Impl.OnClosePopupMenu(pMenuPopup);                                                                         \
    }                                                                                                                \
    BOOL Frame::OnShowInPlaceBars(BOOL bShow)                                                                        \
    {                                                                                                                \
        m_dockManager.HideInPlaceBars(bShow);                                                                        \
        AdjustDockingLayout();                                                                                       \
        return TRUE;                                                                                                 \
    }                                                                                                                \
    void Frame::AdjustDockingLayout(HDWP hdwp)                                                                       \
    {                                                                                                                \
        m_dockManager.LayoutDockedBars(hdwp);                                                                        \
    }                                                                                                                \
    BOOL Frame::PreCreateWindow(CREATESTRUCT& cs)                                                                    \
    {                                                                                                                \
        m_dockManager.SetFrame(this);                                                                                \
        m_Impl.m_pDockManager = &m_dockManager;                                                                      \
        return Base::PreCreateWindow(cs);                                                                            \
    }                                                                                                                \
    BOOL Frame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)        \
    {                                                                                                                \
        m_Impl.m_nIDDefaultResource = nIDResource;                                                                   \
        m_Impl.PrepareLoadFrame();                                                                                   \
        return Base::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);                                   \
    }                                                                                                                \
    BOOL Frame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)                        \
    {                                                                                                                \
        if (Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))                                                        \
            return TRUE;                                                                                             \
        return pHandlerInfo == NULL && m_dockManager.OnBarsMenuCommand(nID, nCode, pExtra);                          \
    }                                                                                                                \
    BOOL Frame::PreTranslateMessage(MSG* pMsg)                                                                       \
    {                                                                                                                \
        const int nResult = m_Impl.PreTranslateMessage(pMsg, FALSE);                                                 \
        if (nResult >= 0)                                                                                            \
            return nResult;                                                                                          \
        return Base::PreTranslateMessage(pMsg);                                                                      \
    }                                                                                                                \
    BOOL Frame::OnCommand(WPARAM wParam, LPARAM lParam)                                                              \
    {                                                                                                                \
        /* An accelerator's command: an open popup takes it as Esc first. */                                        \
        if (HIWORD(wParam) == 1 && m_Impl.ProcessKeyboard(VK_ESCAPE))                                                \
        {                                                                                                            \
            CQVTPToolBar::AddCommandUsage(LOWORD(wParam));                                                           \
            return TRUE;                                                                                             \
        }                                                                                                            \
        if (OnFrameCommand(m_Impl, wParam))                                                                          \
            return !CQVTPToolBar::IsCustomizeMode();                                                                 \
        return Base::OnCommand(wParam, lParam);                                                                      \
    }                                                                                                                \
    void Frame::RecalcLayout(BOOL bNotify)                                                                           \
    {                                                                                                                \
        Base::RecalcLayout(bNotify);                                                                                 \
        if (m_bInRecalcLayout)                                                                                       \
            return;                                                                                                  \
        m_bInRecalcLayout = TRUE;                                                                                    \
        m_dockManager.LayoutDockedBars(NULL);                                                                        \
        m_dockManager.RecalcLayout(bNotify);                                                                         \
        PlacePreviewView(this, m_dockManager);                                                                       \
        m_bInRecalcLayout = FALSE;                                                                                   \
    }                                                                                                                \
    void Frame::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)                                          \
    {                                                                                                                \
        m_dockManager.HideForPreview(bPreview);                                                                      \
        const DWORD dwStates = pState != NULL ? pState->dwStates : 0;                                                \
        Base::OnSetPreviewMode(bPreview, pState);                                                                    \
        if (pState != NULL)                                                                                          \
            pState->dwStates = dwStates;                                                                             \
        RecalcLayout(TRUE);                                                                                          \
    }                                                                                                                \
    BOOL Frame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd*)                                                \
    {                                                                                                                \
        return WrapContainerFrame(this, pWndFrame);                                                                  \
    }                                                                                                                \
    LRESULT Frame::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)                                                 \
    {                                                                                                                \
        if (m_Impl.ProcessMenuChar(nChar))                                                                           \
            return MAKELRESULT(0, MNC_CLOSE);                                                                        \
        return Base::OnMenuChar(nChar, nFlags, pMenu);                                                               \
    }                                                                                                                \
    void Frame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)                                            \
    {                                                                                                                \
        Base::OnActivate(nState, pWndOther, bMinimized);                                                             \
        if (nState == WA_INACTIVE)                                                                                   \
        {                                                                                                            \
            if (!CQVTPToolBar::IsCustomizeMode())                                                                    \
                m_Impl.OnDeactivateFrame();                                                                          \
            CloseActivePopup();                                                                                      \
            LeaveActiveInPlace(this, m_hwndPrevInPlaceFrame);                                                        \
            return;                                                                                                  \
        }                                                                                                            \
        if (nState == WA_CLICKACTIVE)                                                                                \
            UpdateWindow();                                                                                          \
        if (g_pQVTPActiveInPlaceFrame != this)                                                                       \
        {                                                                                                            \
            m_hwndPrevInPlaceFrame = g_pQVTPActiveInPlaceFrame != NULL ? g_pQVTPActiveInPlaceFrame->GetSafeHwnd() : NULL; \
            g_pQVTPActiveInPlaceFrame = this;                                                                        \
        }                                                                                                            \
    }                                                                                                                \
    void Frame::OnClose()                                                                                            \
    {                                                                                                                \
        m_Impl.OnClose();                                                                                            \
        Base::OnClose();                                                                                             \
    }                                                                                                                \
    void Frame::OnDestroy()                                                                                          \
    {                                                                                                                \
        CloseActivePopup();                                                                                          \
        LeaveActiveInPlace(this, m_hwndPrevInPlaceFrame);                                                            \
        m_Impl.OnDeactivateFrame();                                                                                  \
        FreeFrameAccelerators(this);                                                                                 \
        m_dockManager.m_bEnableAdjustLayout = FALSE;                                                                 \
        DestroyFrameChildren(this, NULL);                                                                            \
        Base::OnDestroy();                                                                                           \
    }                                                                                                                \
    LRESULT Frame::OnIdleUpdateCmdUI(WPARAM, LPARAM)                                                                 \
    {                                                                                                                \
        Base::OnIdleUpdateCmdUI(0, 0);                                                                               \
        m_dockManager.BroadcastToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);                                               \
        if (CQVTPOleCntrFrameWnd* pContainer = DYNAMIC_DOWNCAST(CQVTPOleCntrFrameWnd, m_pMainFrame))                 \
            pContainer->OnIdleUpdateCmdUI(0, 0);                                                                     \
        return 0;                                                                                                    \
    }                                                                                                                \
    LRESULT Frame::OnToolbarCreateNew(WPARAM, LPARAM lParam)                                                         \
    {                                                                                                                \
        return (LRESULT)m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam));                                 \
    }                                                                                                                \
    LRESULT Frame::OnToolbarDelete(WPARAM, LPARAM lParam)                                                            \
    {                                                                                                                \
        return m_Impl.DeleteUserToolbar(reinterpret_cast<CQVTPToolBar*>(lParam));                                    \
    }                                                                                                                \
    BOOL Frame::OnBarCheck(UINT nID)                                                                                 \
    {                                                                                                                \
        return ToggleBar(m_dockManager, nID);                                                                        \
    }                                                                                                                \
    void Frame::OnUpdateBarMenu(CCmdUI* pCmdUI)                                                                      \
    {                                                                                                                \
        UpdateBarCommand(m_dockManager, pCmdUI);                                                                     \
    }                                                                                                                \
    LRESULT Frame::OnToolbarContextMenu(WPARAM, LPARAM)                                                              \
    {                                                                                                                \
        return 1;                                                                                                    \
    }

// Each use expands to a message map and a full set of methods, so an edit to the macro changes
// both classes. Its lines are joined by backslashes, so only block comments can stand inside it.
// PreTranslateMessage treats a negative result from m_Impl as undecided and asks the base class.
// OnCmdMsg tries the base first and offers the command to the dock manager only when pHandlerInfo
// is NULL, which means execute and not merely look up a handler. OnSetPreviewMode restores
// pState->dwStates, undoing what the base call changed there.
QVTP_OLE_IP_FRAME(CQVTPOleIPFrameWnd, COleIPFrameWnd)
QVTP_OLE_IP_FRAME(CQVTPOleDocIPFrameWnd, COleDocIPFrameWnd)

BEGIN_MESSAGE_MAP(CQVTPOleCntrFrameWnd, COleCntrFrameWnd)
ON_WM_SIZE()
ON_WM_SIZING()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CQVTPOleCntrFrameWnd::CQVTPOleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : COleCntrFrameWnd(pInPlaceFrame)
{
    // Sets the frame at construction because a wrapper usually receives an existing window through
    // Attach and never passes through PreCreateWindow.
    m_dockManager.SetFrame(this);
}

// Runs in a fixed order: first the dock manager's bars, then the remaining child windows, last the
// process-wide toolbar list. The last step recognises dead toolbars by their missing windows, so
// it has to follow the destruction. The dock manager is a member and still exists while this body
// runs.
CQVTPOleCntrFrameWnd::~CQVTPOleCntrFrameWnd()
{
    // The server's bars and windows go with the session; the container's window stays.
    const CObList& bars = m_dockManager.GetBars();
    // The bars are copied out first so that the destroying loop does not depend on the dock
    // manager's list, which may change while a bar's window is being torn down.
    std::vector<CQVTPBaseControlBar*> toDestroy;
    // GetNext moves pos forward even when the cast fails, so objects in the list that are not
    // toolkit bars are passed over without stopping the walk.
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
        if (CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, bars.GetNext(pos)))
            toDestroy.push_back(pBar);
    // Only windows are destroyed here. A bar that was never created, or has already lost its
    // window, is skipped because of the handle test.
    for (CQVTPBaseControlBar* pBar : toDestroy)
        if (pBar->GetSafeHwnd() != NULL)
            pBar->DestroyWindow();
    // The wrapper may have been detached from the container's window before its deletion, and then
    // there are no children to look for.
    if (m_hWnd != NULL)
        DestroyFrameChildren(this, NULL);
    // Toolbars of the server whose windows are gone leave the process-wide list.
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    // The list is shared by all frames of the process, so it also holds toolbars of other frames.
    // Those still have their windows and stay in it.
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        // RemoveAt frees the node it is given, so the position is saved before GetNext moves on.
        // In a list A, B, C with B dead, pos already stands on C when B is removed, and the walk
        // continues from there.
        const POSITION posThis = pos;
        // A static cast makes no check at run time. Every entry must therefore be a living object
        // derived from CWnd, since its handle is read on the next line.
        CWnd* pBar = static_cast<CWnd*>(toolbars.GetNext(pos));
        const HWND hBar = pBar->m_hWnd;
        // A handle that is not null proves little: the window may be gone, or the handle may now
        // belong to another object. Only a toolbar that the permanent map still returns for its
        // own handle is kept. Removal drops the pointer from the list and does not delete the
        // toolbar.
        if (hBar == NULL || CWnd::FromHandlePermanent(hBar) != pBar)
            toolbars.RemoveAt(posThis);
    }
}

// Runs only when the frame creates a window of its own. It sets the dock manager's frame again
// before the base class sees the creation data.
BOOL CQVTPOleCntrFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    m_dockManager.SetFrame(this);
    return COleCntrFrameWnd::PreCreateWindow(cs);
}

// The dock manager changes the bars first and the border space is negotiated afterwards, so the
// request to the container reflects the new set of bars. In the other order the space would match
// the bars as they were before the call.
BOOL CQVTPOleCntrFrameWnd::OnShowInPlaceBars(BOOL bShow)
{
    m_dockManager.HideInPlaceBars(bShow);
    AdjustDockingLayout();
    return TRUE;
}

// The deferred-position handle is ignored. Unlike the in-place frames, which pass it on to
// LayoutDockedBars, this frame gets its layout from negotiating with the container, and that
// cannot join the caller's batch of window moves.
void CQVTPOleCntrFrameWnd::AdjustDockingLayout(HDWP)
{
    AdjustClientArea();
}

// Asks the container for the border space the bars need. It is the common end of showing, docking,
// removing and resizing, and RecalcLayout starts with it. Without an in-place frame or an active
// server document it does nothing.
void CQVTPOleCntrFrameWnd::AdjustClientArea()
{
    // With no in-place frame pDoc is NULL and the cast below gives NULL too. That is why the next
    // step can use m_pInPlaceFrame without testing it again.
    CDocument* pDoc = m_pInPlaceFrame != NULL ? m_pInPlaceFrame->GetActiveDocument() : NULL;
    // A NULL rectangle makes OnResizeBorder ask m_lpFrame for the current border itself. TRUE
    // selects the frame window and not the document window, so the bars measured are those of
    // m_pMainFrame, the member where WrapContainerFrame stores this object.
    if (COleServerDoc* pServerDoc = DYNAMIC_DOWNCAST(COleServerDoc, pDoc))
        pServerDoc->OnResizeBorder(NULL, m_pInPlaceFrame->m_lpFrame, TRUE);
}

// Does not call the base class layout, unlike the in-place frames, which call theirs first. The
// space is negotiated, the docked bars are placed, the dock manager finishes its layout, and the
// preview view is fitted last.
void CQVTPOleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Negotiating space and moving bars can lead back into this method. A nested call returns at
    // once and leaves the work to the outer pass; without the flag the two could call each other
    // without end.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    AdjustClientArea();
    m_dockManager.LayoutDockedBars(NULL);
    m_dockManager.RecalcLayout(bNotify);
    PlacePreviewView(this, m_dockManager);
    // Released before the in-place frame is laid out, so a call that comes back from there is a
    // new pass and not ignored as a nested one. An early return added between setting and clearing
    // the flag would block every later layout.
    m_bInRecalcLayout = FALSE;
    if (m_pInPlaceFrame != NULL)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

// The border is negotiated again after the removal, so the container can have back the space the
// bar took. pBar is not touched after the dock manager's call, because with bDestroy set it may no
// longer be usable.
void CQVTPOleCntrFrameWnd::RemoveControlBar(CQVTPBaseControlBar* pBar, BOOL bDestroy)
{
    m_dockManager.RemoveControlBar(pBar, bDestroy);
    AdjustDockingLayout();
}

// A newly docked bar may need more border than the container has granted, so the space is
// requested again once the dock manager has taken the bar.
void CQVTPOleCntrFrameWnd::DockControlBarToEdge(CQVTPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    m_dockManager.DockControlBarToEdge(pBar, nDockBarID, lpRect);
    AdjustDockingLayout();
}

// A minimized window has no useful border to share out, so negotiation is skipped for it.
// Restoring the window sends another WM_SIZE with a different type, and the layout is brought up
// to date then.
void CQVTPOleCntrFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    COleCntrFrameWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        AdjustDockingLayout();
}

// Runs while the user drags a border, before the window takes the proposed size. The new size
// itself is reported later through OnSize.
void CQVTPOleCntrFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    // Default processing comes first because it may correct the proposed rectangle, and the
    // comparison below should use the corrected values.
    Default();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // Only sizes are compared, so a rectangle that merely moved causes no negotiation. With a
    // window of 800 by 600, a proposal of 810 by 600 runs the adjustment, while one of 800 by 600
    // at another position does not.
    if (CRect(pRect).Size() != rectWindow.Size())
        AdjustDockingLayout();
}

// Reached through the message map and also by a direct call from the in-place frame's own idle
// handler, which keeps the bars in the container's window updated during a session. Both
// parameters are ignored and zeros are passed on.
LRESULT CQVTPOleCntrFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    COleCntrFrameWnd::OnIdleUpdateCmdUI(0, 0);
    m_dockManager.BroadcastToMiniFrames(WM_IDLEUPDATECMDUI, 0, 0);
    // The server's bars update their buttons and the controls on them.
    const CObList& bars = m_dockManager.GetBars();
    // The list is walked directly, without a copy, so an update handler must not remove the bar
    // that comes next, on which pos already stands.
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pBar = DYNAMIC_DOWNCAST(CWnd, bars.GetNext(pos));
        // The TRUE passed as wParam asks for commands without a handler to be disabled. The last
        // two arguments send the message to descendants at every depth, but only to those with a
        // permanent CWnd object, so no temporary objects are made on each idle pass.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return 0;
}
