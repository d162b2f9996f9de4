// Popup menus opened from dialogs: outside clicks close them, keys and the wheel go to
// them, mouse moves outside the menu chain are swallowed; backstage keys, the themed
// caption's system menu and accelerator commands.
#include "QVTPDlgImpl.h"

#include "QVTPDropDownList.h"
#include "QVTPGlobalUtils.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPUserToolsManager.h"
#include "QVTPWorkspace.h"

namespace
{
// Whether the wheel goes to the window under the cursor: the workspace's setting, off
// without a workspace.
BOOL WheelToWindowUnderCursor()
{
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    return pWorkspace != NULL && pWorkspace->m_bRouteMouseWheel;
}

// The menu is handed out only while its window exists, so callers need no more than a NULL test
// before sending it messages.
CQVTPPopupMenu* ActiveMenuWindow()
{
    CQVTPPopupMenu* pMenu = CQVTPPopupMenu::GetActiveMenu();
    return pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()) ? pMenu : NULL;
}
} // namespace

// One mouse hook serves all menus: the first non-NULL menu installs it, a further one only
// replaces the stored menu and dialog, and NULL removes it. There is no count, so a single NULL
// call ends the hook however many menus were set before.
void CQVTPDlgImpl::SetActivePopupMenu(CQVTPPopupMenu* pMenu)
{
    CQVTPPopupMenu::m_pActivePopupMenu = pMenu;
    if (pMenu != NULL)
    {
        if (m_hookMouse == NULL)
            m_hookMouse = ::SetWindowsHookEx(WH_MOUSE, MouseHookProc, NULL, ::GetCurrentThreadId());
        m_pMenuDlgImpl = this;
    }
    else
    {
        if (m_hookMouse != NULL)
        {
            ::UnhookWindowsHookEx(m_hookMouse);
            m_hookMouse = NULL;
        }
        m_pMenuDlgImpl = NULL;
    }
}

// Catches presses that miss the dialog; those inside its rectangle are left to ProcessMessage,
// which calls the same ClosePopupOnClick. The result of that call is dropped here, so the press is
// passed on either way.
LRESULT CALLBACK CQVTPDlgImpl::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // No exception may leave a hook procedure.
    try
    {
        CQVTPDlgImpl* pImpl = m_pMenuDlgImpl;
        if (nCode >= 0 && pImpl != NULL)
        {
            switch (wParam)
            {
            case WM_NCLBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            {
                CPoint pt;
                ::GetCursorPos(&pt);
                CRect rect;
                ::GetWindowRect(pImpl->m_Dlg.GetSafeHwnd(), &rect);
                if (!rect.PtInRect(pt))
                    pImpl->ClosePopupOnClick(pt);
                break;
            }
            default: break;
            }
        }
    }
    catch (...)
    {
    }
    return ::CallNextHookEx(m_hookMouse, nCode, wParam, lParam);
}

// Takes a screen point. TRUE tells ProcessMessage that the click is used up; FALSE lets it go on,
// even when the menu has just been closed. A hit result of 1 or 2 closes the menu and uses the
// click, 4 goes on to the button and bar that opened the menu, and any other leaves the menu open.
BOOL CQVTPDlgImpl::ClosePopupOnClick(CPoint pt)
{
    CQVTPPopupMenu* pMenu = ActiveMenuWindow();
    if (CQVTPToolBar::IsCustomizeMode() || pMenu == NULL)
        return FALSE;
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    switch (pMenu->HitTestPoint(pt))
    {
    case 1:
    case 2:
        pMenu->SendMessage(WM_CLOSE);
        ::SetFocus(hOwner);
        return TRUE;
    case 4: break;
    default: return FALSE;
    }

    CQVTPToolbarMenuButton* pButton = pMenu->GetParentButton();
    CWnd* pBar = pButton != NULL ? pButton->m_pWndParent : NULL;
    if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
    {
        // A copy is converted because the parent menu's hit test further down still needs pt in
        // screen coordinates.
        CPoint ptBar = pt;
        pBar->ScreenToClient(&ptBar);
        const BOOL bPopupBar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
        if (pButton->m_rect.PtInRect(ptBar))
        {
            // The click belongs to the button that opened the menu: it toggles the menu.
            if (!bPopupBar && pMenu->GetMenuBarLink() == NULL)
                pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (bPopupBar)
        {
            static_cast<CQVTPPopupMenuBar*>(pBar)->CloseDelayedSubMenu();
            CWnd* pParent = pBar->GetParent();
            if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenu)))
            {
                CQVTPPopupMenu* pParentMenu = static_cast<CQVTPPopupMenu*>(pParent);
                // The menu is a submenu here, so the same point is put to its parent: 1 or 2
                // closes the parent and uses the click, 4 leaves only this switch and goes on to
                // the closing step below, and any other result keeps both open.
                switch (pParentMenu->HitTestPoint(pt))
                {
                case 1:
                case 2:
                    pParentMenu->SendMessage(WM_CLOSE);
                    ::SetFocus(hOwner);
                    return TRUE;
                case 4: break;
                default: return FALSE;
                }
            }
        }
    }

    if (pMenu->GetMenuBarLink() == NULL)
    {
        pMenu->SendMessage(WM_CLOSE);
        CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
        if (pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)))
            ::SetFocus(hOwner);
    }
    return FALSE;
}

// TRUE swallows the move. That happens only when a menu is open, no toolbar is being customized,
// and the screen point lies neither in the active menu's window nor over a popup bar that
// FindBarUnderPoint finds.
BOOL CQVTPDlgImpl::OnPopupMouseMove(CPoint pt)
{
    // Sent before the menu tests, so it happens with no menu open too. An lParam of -1 reads as
    // the point (-1, -1), which lies outside the parent's client area.
    if (m_bBackstageMode)
    {
        CWnd* pParent = m_Dlg.GetParent();
        if (pParent != NULL)
            pParent->SendMessage(WM_MOUSEMOVE, 0, (LPARAM)-1);
    }
    CQVTPPopupMenu* pMenu = ActiveMenuWindow();
    if (CQVTPToolBar::IsCustomizeMode() || pMenu == NULL)
        return FALSE;
    CRect rect;
    pMenu->GetWindowRect(rect);
    if (rect.PtInRect(pt))
        return FALSE;
    return CQVTPPopupMenuBar::FindBarUnderPoint(pt) == NULL;
}

BOOL CQVTPDlgImpl::ProcessMessage(MSG* pMsg)
{
    if (pMsg == NULL)
        return FALSE;
    const HWND hOwner = m_Dlg.GetSafeHwnd();
    CQVTPPopupMenu* pMenu = ActiveMenuWindow();
    switch (pMsg->message)
    {
    case WM_CONTEXTMENU:
    case WM_SYSKEYDOWN:
        if (pMenu != NULL && pMsg->wParam == VK_MENU)
        {
            pMenu->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;

    case WM_SYSKEYUP:
        // Kept back while a menu is open, since default handling of a released Alt key would
        // activate the window's menu.
        return pMenu != NULL;

    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    {
        // Non-client messages carry screen coordinates, so nothing is converted. The macros keep
        // the sign: a low word of 0xFFF6 gives x = -10, as on a monitor left of the primary one,
        // not 65526.
        const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        if (ClosePopupOnClick(pt))
            return TRUE;
        const BOOL bRight = pMsg->message == WM_NCRBUTTONDOWN || pMsg->message == WM_NCRBUTTONUP;
        if (bRight && pMsg->hwnd == hOwner && IsOwnerDrawCaptionActive())
        {
            const LRESULT nHit = OnNcHitTest(pt);
            const HMENU hSysMenu = ::GetSystemMenu(hOwner, FALSE);
            if ((nHit == HTCAPTION || nHit == HTSYSMENU) && hSysMenu != NULL)
            {
                // On a right press over a caption the system runs a loop of its own that takes
                // the release, and then finds no caption of its own in the theme's: the press
                // is kept from it, so that the release comes here and opens the menu.
                if (pMsg->message == WM_NCRBUTTONDOWN)
                    return TRUE;
                // TPM_RETURNCMD makes the call return the chosen command instead of posting it, so
                // it has to be sent as WM_SYSCOMMAND by hand. 0 means nothing was chosen, and the
                // release then goes on.
                const UINT nCmd = (UINT)::TrackPopupMenu(hSysMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0,
                                                         hOwner, NULL);
                if (nCmd != 0)
                {
                    ::SendMessage(hOwner, WM_SYSCOMMAND, nCmd, 0);
                    return TRUE;
                }
            }
        }
        return FALSE;
    }

    case WM_KEYDOWN:
        // An open menu takes the keys unless it is the parent or owner of this dialog; a dialog
        // shown inside the menu handles its own.
        if (pMenu != NULL && pMenu->GetSafeHwnd() != ::GetParent(hOwner))
        {
            // With m_bKeyPassThrough set, keys typed into the focused edit of a drop-down list
            // must reach that edit, not the list.
            if (pMenu->GetMenuBar()->m_bKeyPassThrough && pMenu->IsKindOf(RUNTIME_CLASS(CQVTPDropDownList)) &&
                static_cast<CQVTPDropDownList*>(pMenu)->IsEditFocused())
                return FALSE;
            pMenu->SendMessage(WM_KEYDOWN, pMsg->wParam, 0);
            return TRUE;
        }
        if (m_bBackstageMode && (pMsg->wParam == VK_HOME || pMsg->wParam == VK_ESCAPE))
        {
            CWnd* pView = NULL;
            for (CWnd* pParent = m_Dlg.GetParent(); pParent != NULL; pParent = pParent->GetParent())
                if (pParent->IsKindOf(RUNTIME_CLASS(CQVTPRibbonBackstageView)))
                {
                    pView = pParent;
                    break;
                }
            if (pMsg->wParam == VK_HOME)
            {
                TCHAR szClass[16] = {};
                const HWND hFocus = ::GetFocus();
                // Home in an edit moves its caret, so the key is left to it. The name must match
                // exactly: a "RichEdit20W" control does not count, and there Home moves the focus
                // to the view.
                if (hFocus != NULL && ::GetClassName(hFocus, szClass, 15) && _tcscmp(szClass, _T("Edit")) == 0)
                    return FALSE;
                if (pView != NULL)
                    pView->SetFocus();
            }
            else if (pView != NULL)
                pView->SendMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;

    case WM_MOUSEMOVE:
    {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        return OnPopupMouseMove(pt);
    }

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        // Closing the menu can destroy the window the message was meant for; such a message is
        // reported as used so that it is not dispatched to a dead handle.
        const BOOL bUsed = ClosePopupOnClick(pt);
        return bUsed || !::IsWindow(pMsg->hwnd);
    }

    case WM_MOUSEWHEEL:
        if (pMenu != NULL)
        {
            // The wheel is used up even when the menu cannot scroll, so the dialog behind it does
            // not move.
            if (pMenu->IsScrollable())
                pMenu->SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        if (::IsWindowEnabled(hOwner) && WheelToWindowUnderCursor())
            return qvtpGlobalUtils.ForwardMouseWheel(pMsg->wParam, pMsg->lParam);
        return FALSE;

    default: return FALSE;
    }
}

BOOL CQVTPDlgImpl::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // A high word of 1 marks an accelerator, 0 a menu choice: wParam 0x00018001 passes with
    // command 0x8001.
    if (HIWORD(wParam) != 1)
        return FALSE;
    const UINT nCmd = LOWORD(wParam);
    CQVTPToolBar::AddCommandUsage(nCmd);
    CQVTPPopupMenu* pMenu = ActiveMenuWindow();
    if (pMenu != NULL && pMenu->GetSafeHwnd() != ::GetParent(m_Dlg.GetSafeHwnd()))
    {
        // With a menu open the accelerator acts as Escape and its command is not run.
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    if (g_pQVTPUserToolsManager != NULL)
        return g_pQVTPUserToolsManager->InvokeTool(nCmd);
    return FALSE;
}
