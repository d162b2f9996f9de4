// The frames' message filter: popup menus close on outside clicks, Alt, F10 and mnemonics
// reach the menu bar and the toolbars, the wheel is forwarded; and what a popup menu may
// show, decided before it shows.
#include "QVTPFrameImpl.h"

#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuBar.h"
#include "QVTPOleFrameWnd.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBackstageView.h"
#include "QVTPRibbonBar.h"
#include "QVTPSlider.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPToolBar.h"
#include "QVTPWorkspace.h"

namespace
{
// A key as it was when the message being handled was typed, not as it is now: keys typed
// while the application was busy are read after they were let go (Alt+E, then Alt up).
BOOL IsDown(int nVirtKey)
{
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

// Goes through the toolbars of the whole application, not just this frame's. ProcessKeyboard
// leaves out the accelerator search when a button has the focus, so that typing in a toolbar
// control is not taken for commands.
BOOL ControlHasFocus()
{
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        for (int i = 0; i < pBar->GetCount(); i++)
        {
            CQVTPToolbarButton* pButton = pBar->GetButton(i);
            if (pButton != NULL && pButton->HasFocus())
                return TRUE;
        }
    }
    return FALSE;
}

// The menu-bar menu the mouse opened by resting on its caption (while another menu was open):
// the next press on that caption keeps it open, as a press on a caption opens its menu.
HWND s_hwndMenuOpenedByHover = NULL;

// A menu whose parent bar is itself a popup's bar is a submenu and does not count; only menus
// dropped from a real bar do.
BOOL IsMenuBarMenu(const CQVTPPopupMenu* pMenu)
{
    const CQVTPToolBar* pBar = pMenu != NULL ? pMenu->GetParentMenuBar() : NULL;
    return pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar));
}

// The frame's ribbon bar when it has a visible window.
CQVTPRibbonBar* ShownRibbon(CQVTPRibbonBar* pRibbon)
{
    return pRibbon != NULL && pRibbon->GetSafeHwnd() != NULL && pRibbon->IsWindowVisible() ? pRibbon : NULL;
}

// The frame's backstage view when it has a window.
CQVTPRibbonBackstageView* ShownBackstageView(CQVTPRibbonBackstageView* pView)
{
    return pView != NULL && pView->GetSafeHwnd() != NULL ? pView : NULL;
}

BOOL FocusIsInOrOn(CWnd* pWnd)
{
    // GetFocus knows only this thread's windows, so the result is FALSE when another application
    // has the focus.
    HWND hFocus = ::GetFocus();
    return hFocus != NULL && (hFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hFocus));
}

// The window menu at a screen point, offering only the size commands that apply now; the
// chosen command is carried out.
void TrackSystemMenu(CWnd* pFrame, CPoint ptScreen)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    const HMENU hMenu = ::GetSystemMenu(hFrame, FALSE);
    if (hMenu == NULL)
        return;
    ::EnableMenuItem(hMenu, SC_MAXIMIZE, MF_BYCOMMAND | MF_ENABLED);
    ::EnableMenuItem(hMenu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
    // Both items were enabled above because the menu keeps the state of the last time. A maximised
    // frame loses Maximise, a normal one loses Restore, and a minimised one keeps both.
    if (::IsZoomed(hFrame))
        ::EnableMenuItem(hMenu, SC_MAXIMIZE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    else if (!::IsIconic(hFrame))
        ::EnableMenuItem(hMenu, SC_RESTORE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    // TPM_RETURNCMD hands the choice back instead of posting it; 0 means the menu was dismissed.
    const UINT nCmd = (UINT)::TrackPopupMenu(hMenu, TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_RETURNCMD, ptScreen.x,
                                             ptScreen.y, 0, hFrame, NULL);
    // The menu runs a message loop of its own in which the frame may be destroyed, hence the test.
    if (nCmd != 0 && ::IsWindow(hFrame))
        ::SendMessage(hFrame, WM_SYSCOMMAND, nCmd, MAKELPARAM(ptScreen.x, ptScreen.y));
}
} // namespace

BOOL CQVTPFrameImpl::IsHelpKey(const MSG* pMsg)
{
    // Bit 30 is set when the key was already down, so auto-repeat does not count; nor does F1
    // together with Shift, Ctrl or Alt. PreTranslateMessage keeps such a press away from
    // ProcessKeyboard.
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && (pMsg->lParam & (1 << 30)) == 0 &&
           !IsDown(VK_SHIFT) && !IsDown(VK_CONTROL) && !IsDown(VK_MENU);
}

void CQVTPFrameImpl::OnContextHelp(BOOL& bContextHelp)
{
    CFrameWnd* pFrame = m_pFrame;
    // A copy of the handle, because after the call below neither the frame nor this object may
    // exist to be asked.
    const HWND hFrame = pFrame->GetSafeHwnd();
    bContextHelp = TRUE;
    // The hook goes in as the mode is asked for; the command then comes again (posted by the
    // class library) and runs the mode, at whose end the hook goes.
    if (pFrame->m_bHelpMode == CFrameWnd::HELP_INACTIVE && pFrame->CanEnterHelpMode())
        CQVTPToolBar::InstallMouseHook(TRUE);
    // The class name in the call picks the library's version directly, so an override in the frame
    // that leads here is not entered again.
    pFrame->CFrameWnd::OnContextHelp();
    if (!::IsWindow(hFrame))
    {
        // The frame went while the mode ran (this object with it).
        CQVTPToolBar::InstallMouseHook(FALSE);
        // Members and the caller's flag stay untouched on this way out.
        return;
    }
    if (pFrame->m_bHelpMode == CFrameWnd::HELP_INACTIVE)
        CQVTPToolBar::InstallMouseHook(FALSE);
    bContextHelp = FALSE;
}

// Offers a key to its takers in a fixed order: the open popup, the ribbon's Ctrl+F1, the
// accelerators, the backstage view, then the mnemonics. TRUE means the key is used up.
// pbProcessAccel may be NULL; it turns FALSE when a toolbar control has the focus and nobody here
// took the key.
BOOL CQVTPFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessAccel)
{
    if (!m_pFrame->IsWindowEnabled())
        return FALSE;
    if (pbProcessAccel != NULL)
        *pbProcessAccel = TRUE;

    if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
    {
        // A floaty does not take the keyboard: unless the focus is in it, it closes, and the key
        // goes on to where it was meant.
        if (pActive->IsFloaty())
        {
            if (!FocusIsInOrOn(pActive))
                pActive->SendMessage(WM_CLOSE);
            return FALSE;
        }
        // With the focus in a child window of the menu, such as an edit field, the key belongs to
        // that child and is not steered into the menu.
        HWND hFocus = ::GetFocus();
        if (hFocus != NULL && ::IsChild(pActive->GetSafeHwnd(), hFocus))
            return FALSE;
        pActive->SendMessage(WM_KEYDOWN, (WPARAM)nKey);
        return TRUE;
    }
    // A minimised frame has nothing to show for a key, so the key is swallowed.
    if (m_pFrame->IsIconic())
        return TRUE;
    if (CQVTPToolBar::IsCustomizeMode())
        return FALSE;
    // Ctrl+F1 minimises or restores a ribbon that has the button for it.
    if (nKey == VK_F1 && IsDown(VK_CONTROL) && !IsDown(VK_SHIFT) && !IsDown(VK_MENU))
        if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
            if (pRibbon->HasMinimizeButton())
            {
                pRibbon->UpdateActiveCategoryTabs();
                return TRUE;
            }

    const BOOL bControlFocus = ControlHasFocus();
    if (!bControlFocus)
    {
        // The modifiers are built as an accelerator entry stores them: Ctrl+Shift+S gives FVIRTKEY
        // | FCONTROL | FSHIFT, 1 + 8 + 4 = 13.
        BYTE fVirt = FVIRTKEY;
        if (IsDown(VK_CONTROL))
            fVirt |= FCONTROL;
        if (IsDown(VK_SHIFT))
            fVirt |= FSHIFT;
        if (IsDown(VK_MENU))
            fVirt |= FALT;
        // FALSE lets the message go on to the normal accelerator translation. The search comes
        // before the backstage view and the mnemonics, so an Alt+letter accelerator wins over a
        // menu with that letter.
        if (CQVTPKeyboardManager::IsKeyInTable(fVirt, (WORD)nKey, m_pFrame, TRUE))
            return FALSE;
        // In an MDI application the active child may have accelerators of its own. Without one,
        // GetActiveFrame returns this frame, which has been searched already.
        CFrameWnd* pActiveFrame = m_pFrame->GetActiveFrame();
        if (pActiveFrame != NULL && pActiveFrame != m_pFrame &&
            CQVTPKeyboardManager::IsKeyInTable(fVirt, (WORD)nKey, pActiveFrame, FALSE))
            return FALSE;
    }
    // The open backstage view takes every key: Escape closes it.
    if (CQVTPRibbonBackstageView* pView = ShownBackstageView(m_pBackstageView))
    {
        if (nKey == VK_ESCAPE)
            pView->SendMessage(WM_CLOSE);
        else
            pView->GetNextButtonIndexByKey((UINT)nKey);
        return TRUE;
    }
    // Ctrl is excluded because AltGr arrives as Ctrl+Alt: characters typed with it must not open
    // menus.
    if (IsDown(VK_MENU) && !IsDown(VK_CONTROL) && ProcessMenuChar((UINT)nKey))
        return TRUE;
    // Tells PreTranslateMessage to stop there, so that the key is not turned into a frame command
    // while someone types in a toolbar control.
    if (bControlFocus && pbProcessAccel != NULL)
        *pbProcessAccel = FALSE;
    return FALSE;
}

// Looks for whoever owns the mnemonic: the ribbon's key tips first, then the menu bar, then the
// other toolbars. The first to accept ends the search.
BOOL CQVTPFrameImpl::ProcessMenuChar(UINT nChar)
{
    if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
        if (pRibbon->ProcessKeyTipKey(nChar))
            return TRUE;
    // In print preview the menu bar is left out, and of the toolbars only those of
    // PrintPreviewBarClass are asked.
    const BOOL bPreview = IsPrintPreview();
    if (!bPreview && m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL)
    {
        if (m_pMenuBar->IsWindowVisible())
        {
            if (m_pMenuBar->ProcessShortcutKey(nChar))
                return TRUE;
        }
        else if (m_pMenuBar->WantsFrameKeys() && !m_FullScreenMgr.IsFullScreen() &&
                 m_pMenuBar->ProcessShortcutKey(nChar))
        {
            // A hidden bar shows for the key and stays marked until it hides again.
            m_pMenuBar->ShowControlBar(TRUE, FALSE, TRUE);
            m_pMenuBar->SetFocus();
            m_pMenuBar->m_bShownForKeyboard = TRUE;
        }
    }
    CObList& toolbars = CQVTPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, toolbars.GetNext(pos));
        // The menu bar had its turn above; asking it again here would process the key twice.
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar == m_pMenuBar || pBar->IsMenuBar())
            continue;
        if (bPreview && (PrintPreviewBarClass == NULL || !pBar->IsKindOf(PrintPreviewBarClass)))
            continue;
        // The list holds the toolbars of every frame, so those under another top-level frame are
        // passed over.
        if (!pBar->IsWindowVisible() || pBar->GetTopLevelFrame() != m_pFrame)
            continue;
        if (pBar->ProcessShortcutKey(nChar))
            return TRUE;
    }
    return FALSE;
}

// Letting go of Alt, or F10 alone, moves the focus to the menu bar or takes it back. Any other key
// reports only whether a popup is open.
BOOL CQVTPFrameImpl::ProcessSysKeyUp(UINT nKey, LPARAM lParam)
{
    if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
        if (pRibbon->ProcessAltKeyUp(m_pFrame, nKey, lParam))
            return TRUE;
    const BOOL bPopupShown = CQVTPPopupMenu::GetActiveMenu() != NULL;
    const BOOL bMenuKey = nKey == VK_MENU || (nKey == VK_F10 && !IsDown(VK_CONTROL) && !IsDown(VK_SHIFT));
    if (m_pMenuBar == NULL || m_pMenuBar->GetSafeHwnd() == NULL || !bMenuKey)
        return bPopupShown;
    // Bit 29 of a key message says that Alt was down with the key, as in Alt+F10, which must not
    // switch to the menu bar. The bit is disregarded where IsWin8Plus is set.
    const BOOL bMenuKeyWithAlt = (lParam & (1 << 29)) != 0 && !qvtpGlobalData.IsWin8Plus;
    if (m_pMenuBar->IsWindowVisible())
    {
        // The same key leads in and out: with the focus already on the bar it returns to the
        // frame. The key is used up either way, so the system does not start a menu mode of its
        // own on top.
        if (CWnd::GetFocus() == m_pMenuBar)
            m_pFrame->SetFocus();
        else if (!bMenuKeyWithAlt)
            m_pMenuBar->SetFocus();
        return TRUE;
    }
    if (m_pMenuBar->WantsFrameKeys() && !m_FullScreenMgr.IsFullScreen() && !IsPrintPreview() && !bMenuKeyWithAlt)
    {
        m_pMenuBar->ShowControlBar(TRUE, FALSE, TRUE);
        m_pMenuBar->SetFocus();
        m_pMenuBar->m_bShownForKeyboard = TRUE;
        return TRUE;
    }
    return bPopupShown;
}

// TRUE swallows the move, so that windows beneath an open menu do not light up or show tooltips as
// the pointer passes.
BOOL CQVTPFrameImpl::ProcessMouseMove(CPoint pt)
{
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    if (CQVTPToolBar::IsCustomizeMode() || pActive == NULL)
        return FALSE;
    // This walk considers only popups that have a message window. The active menu may be skipped
    // by it and is therefore tested once more below.
    for (CQVTPPopupMenu* pMenu = pActive; pMenu != NULL; pMenu = pMenu->GetParentPopupMenu())
    {
        if (pMenu->GetMessageWnd() == NULL || pMenu->GetSafeHwnd() == NULL)
            continue;
        CRect rect;
        pMenu->GetWindowRect(rect);
        if (rect.PtInRect(pt))
            return FALSE;
    }
    CRect rectActive;
    pActive->GetWindowRect(rectActive);
    return !rectActive.PtInRect(pt) && CQVTPPopupMenuBar::FindBarUnderPoint(pt) == NULL;
}

BOOL CQVTPFrameImpl::ProcessMouseWheel(WPARAM wParam, LPARAM lParam)
{
    // An open popup uses up the wheel whether or not it can scroll, so nothing scrolls behind it.
    if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
    {
        if (pActive->IsScrollable())
            pActive->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        if (pActive->IsFloaty() && !FocusIsInOrOn(pActive))
            pActive->SendMessage(WM_CLOSE);
        return TRUE;
    }
    if (!m_pFrame->IsWindowEnabled())
        return FALSE;
    CQVTPWorkspace* pWorkspace = QVTPGetWorkspace();
    // The window under the pointer gets the first chance where the workspace asks for it; the
    // backstage view and the ribbon follow only if that fails.
    if (pWorkspace != NULL && pWorkspace->m_bRouteMouseWheel && qvtpGlobalUtils.ForwardMouseWheel(wParam, lParam))
        return TRUE;
    if (CQVTPRibbonBackstageView* pView = ShownBackstageView(m_pBackstageView))
        return (BOOL)pView->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
        return (BOOL)pRibbon->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    return FALSE;
}

// Settles what a click ends before it reaches its window: first the ribbon's key tips and
// backstage view, then the menu bar's keyboard mode, then the open popup, and last the window menu
// on the caption. pt is in screen coordinates. TRUE uses the click up.
BOOL CQVTPFrameImpl::ProcessMouseClick(UINT uiMsg, CPoint pt, HWND hWnd)
{
    // A click anywhere ends the ribbon's key tips; inside it the focus stays (the point is
    // in screen coordinates already).
    if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
    {
        CRect rectRibbon;
        pRibbon->GetWindowRect(rectRibbon);
        const BOOL bInRibbon = rectRibbon.PtInRect(pt);
        pRibbon->StopKeyboardNavigation(bInRibbon);
        // A click into the ribbon closes the backstage view, except on a caption button; the
        // application button's click ends there (it would open the view again).
        CQVTPRibbonBackstageView* pView = ShownBackstageView(m_pBackstageView);
        if (pView != NULL && bInRibbon)
        {
            CPoint ptClient = pt;
            pRibbon->ScreenToClient(&ptClient);
            CQVTPBaseRibbonElement* pHit = pRibbon->HitTest(ptClient);
            if (DYNAMIC_DOWNCAST(CQVTPRibbonCaptionButton, pHit) == NULL)
            {
                pView->SendMessage(WM_CLOSE);
                if (DYNAMIC_DOWNCAST(CQVTPRibbonMainButton, pHit) != NULL)
                    return TRUE;
            }
        }
    }
    // The menu bar leaves its keyboard mode when the click goes elsewhere.
    if (m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL)
    {
        const BOOL bOther = hWnd != m_pMenuBar->GetSafeHwnd();
        // A click on the frame's non-client area ends the mode at once; one elsewhere does so only
        // while no menu is dropped from the bar, since it may be meant for that menu.
        if (m_pMenuBar->WantsFrameKeys() &&
            (uiMsg == WM_NCLBUTTONDOWN || (bOther && static_cast<CQVTPToolBar*>(m_pMenuBar)->GetDroppedDownMenu() == NULL)))
            m_pMenuBar->RestoreFocus();
        if (bOther && CWnd::GetFocus() == m_pMenuBar && !CQVTPToolBar::IsCustomizeMode() &&
            static_cast<CQVTPToolBar*>(m_pMenuBar)->GetDroppedDownMenu() == NULL)
            m_pMenuBar->CancelButtonPress();
    }

    BOOL bResult = FALSE;
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    // In customize mode an open menu is being edited, so clicks do not close it.
    if (pActive != NULL && !CQVTPToolBar::IsCustomizeMode())
    {
        switch (pActive->HitTestPoint(pt))
        {
        // A click on the shadow is used up by closing the menu; it does not reach what shows
        // through.
        case CQVTPPopupMenu::HitShadowRight:
        case CQVTPPopupMenu::HitShadowBottom:
            pActive->SendMessage(WM_CLOSE);
            m_pFrame->SetFocus();
            return TRUE;
        case CQVTPPopupMenu::HitOutside:
        {
            // A popup of the chain with a message window of its own keeps clicks inside that window.
            for (CQVTPPopupMenu* pMenu = pActive; pMenu != NULL; pMenu = pMenu->GetParentPopupMenu())
            {
                CWnd* pMessageWnd = pMenu->GetMessageWnd();
                if (pMessageWnd == NULL || pMessageWnd->GetSafeHwnd() == NULL)
                    continue;
                CRect rect;
                pMessageWnd->GetWindowRect(rect);
                if (rect.PtInRect(pt))
                {
                    pMenu->SendMessage(WM_CLOSE);
                    CQVTPPopupMenu::m_pActivePopupMenu = pMenu->GetParentPopupMenu();
                    return FALSE;
                }
            }
            CRect rectButton;
            if (CWnd* pButtonWnd = pActive->GetParentButtonRect(rectButton))
            {
                // The button's rectangle comes in the coordinates of its own window, while pt is a
                // screen point.
                pButtonWnd->ClientToScreen(rectButton);
                if (rectButton.PtInRect(pt))
                {
                    // A press on the caption whose menu the mouse opened in passing is the
                    // press that chose that menu: it stays; the next press closes it.
                    if (uiMsg == WM_LBUTTONDOWN && pActive->GetSafeHwnd() == s_hwndMenuOpenedByHover &&
                        IsMenuBarMenu(pActive))
                    {
                        s_hwndMenuOpenedByHover = NULL;
                        return TRUE;
                    }
                    CQVTPPopupMenuBar* pParentBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pButtonWnd);
                    // A submenu stays open when the item that opened it is pressed; a menu dropped
                    // from a bar closes. Either way the click is used up, because the button would
                    // otherwise open the menu again at once.
                    if ((pParentBar == NULL || pParentBar->IsBackstage()) && !pActive->IsInCommand())
                        pActive->SendMessage(WM_CLOSE);
                    return TRUE;
                }
                CQVTPPopupMenuBar* pParentBar = DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pButtonWnd);
                if (pParentBar != NULL && !pParentBar->IsBackstage())
                {
                    // The active menu is a submenu, so the click may still belong to the menu
                    // above it; that is found out before anything is closed.
                    pParentBar->CloseDelayedSubMenu();
                    CQVTPPopupMenu* pParentMenu = DYNAMIC_DOWNCAST(CQVTPPopupMenu, pParentBar->GetParent());
                    if (pParentMenu != NULL)
                    {
                        const int nHit = pParentMenu->HitTestPoint(pt);
                        if (nHit == CQVTPPopupMenu::HitShadowRight || nHit == CQVTPPopupMenu::HitShadowBottom)
                        {
                            pParentMenu->SendMessage(WM_CLOSE);
                            m_pFrame->SetFocus();
                            return TRUE;
                        }
                        // Inside the parent menu: FALSE lets the click through, and the item under
                        // it reacts.
                        if (nHit != CQVTPPopupMenu::HitOutside)
                            return FALSE;
                    }
                }
            }
            if (!pActive->IsInCommand())
            {
                // Both answers are taken before WM_CLOSE, which may destroy the menu and move the
                // focus.
                const BOOL bAllowsParentClick = pActive->AllowsParentClick();
                const BOOL bFocusOnToolbar = DYNAMIC_DOWNCAST(CQVTPToolBar, CWnd::GetFocus()) != NULL;
                pActive->SendMessage(WM_CLOSE);
                if (bFocusOnToolbar)
                    m_pFrame->SetFocus();
                // Only windows that already have an object are found, so a click over another
                // application or a plain control gives NULL and passes through.
                CView* pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(::WindowFromPoint(pt)));
                // A click that closed the menu over a view goes no further, so it does not also
                // move the caret or the selection there. Menus that allow parent clicks let it
                // through.
                bResult = !bAllowsParentClick && pView != NULL && pView->GetSafeHwnd() != NULL;
            }
            break;
        }
        default:
            break;
        }
    }
    // The caption the theme draws answers a right click with the window menu, as the
    // system's caption would. The press stays here too: the system's handling of it holds the
    // mouse until the release and takes the release away from the frame.
    if ((uiMsg == WM_NCRBUTTONDOWN || uiMsg == WM_NCRBUTTONUP) && hWnd == m_pFrame->GetSafeHwnd() &&
        IsOwnerDrawCaption())
    {
        const UINT nHit = OnNcHitTest(pt);
        if (nHit == HTCAPTION || nHit == HTSYSMENU)
        {
            // The menu opens on the release; the press is merely used up.
            if (uiMsg == WM_NCRBUTTONUP)
                TrackSystemMenu(m_pFrame, pt);
            return TRUE;
        }
    }
    return bResult;
}

// Gives three answers: TRUE when the message is used up, -1 when the class library's own filtering
// should go on, and FALSE when filtering ends and the message is dispatched as usual.
int CQVTPFrameImpl::PreTranslateMessage(MSG* pMsg, BOOL bSDI)
{
    switch (pMsg->message)
    {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Non-client messages carry screen coordinates already. The casts to short keep the sign
        // on a monitor left of the primary one: x = -100 arrives as 65436 and becomes -100 again.
        return ProcessMouseClick(pMsg->message, CPoint((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam)),
                                 pMsg->hwnd);

    case WM_KEYDOWN:
    {
        BOOL bProcessAccel = TRUE;
        // Only the SDI frame asks for the accelerator answer; with NULL the value stays TRUE.
        if (!IsHelpKey(pMsg) && ProcessKeyboard((int)pMsg->wParam, bSDI ? &bProcessAccel : NULL))
            return TRUE;
        if (pMsg->wParam == VK_ESCAPE)
        {
            // Escape ends one thing after another: full screen first, then a smart-docking drag,
            // then the dragging of a slider. Cancelling the docking does not use the key up.
            if (m_FullScreenMgr.IsFullScreen() && !IsPrintPreview())
            {
                SendFullScreenCommand();
                return TRUE;
            }
            if (m_pDockManager != NULL)
                if (CQVTPSmartDockingManager* pSD = m_pDockManager->GetSmartDockingManager())
                    if (pSD->IsShown())
                        pSD->Cancel();
            CWnd* pCapture = CWnd::GetCapture();
            if (pCapture != NULL && pCapture->IsKindOf(RUNTIME_CLASS(CQVTPSlider)))
            {
                pCapture->SendMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
        if (bSDI && !bProcessAccel)
            return FALSE;
        // Ctrl+F4 closes the active MDI child, so whatever holds the mouse is made to let go
        // first.
        if (!bSDI && pMsg->wParam == VK_F4 && IsDown(VK_CONTROL))
            if (CWnd* pCapture = CWnd::GetCapture())
                pCapture->SendMessage(WM_CANCELMODE);
        return -1; // the class library goes on
    }

    case WM_SYSKEYDOWN:
        if (CQVTPRibbonBar* pRibbon = ShownRibbon(m_pRibbonBar))
        {
            if (pRibbon->ProcessAltKey(m_pFrame, (UINT)pMsg->wParam, pMsg->lParam))
                return TRUE;
            // Alt+F4 while key tips show closes the frame as usual.
            if (pMsg->wParam == VK_F4 && pRibbon->GetKeyboardNavigationLevel() >= 0)
                return -1;
        }
        if (CQVTPPopupMenu::GetActiveMenu() == NULL)
            CancelToolbarButtons();
        // Where the system hides keyboard cues, the first Alt key switches them on and redraws the
        // toolbars; afterwards the flag keeps this from running for each key.
        if (!qvtpGlobalData.SystemKeyboardCues && !qvtpGlobalData.ShowKeyboardCues)
        {
            qvtpGlobalData.ShowKeyboardCues = TRUE;
            RedrawAllToolbars();
        }
        if (CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu())
            if (pMsg->wParam == VK_MENU || pMsg->wParam == VK_F10)
            {
                // With a menu open, Alt and F10 close it and do nothing else. Other keys continue
                // to ProcessKeyboard, which passes them to the menu.
                pActive->SendMessage(WM_CLOSE);
                return TRUE;
            }
        return ProcessKeyboard((int)pMsg->wParam) ? TRUE : -1;

    case WM_SYSKEYUP:
        return ProcessSysKeyUp((UINT)pMsg->wParam, pMsg->lParam) ? TRUE : -1;

    case WM_MOUSEMOVE:
    {
        // Client messages carry coordinates of the window they go to, while the popups are
        // compared in screen coordinates.
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &pt);
        return ProcessMouseMove(pt) ? TRUE : -1;
    }

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    {
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        // The state of the window matters again after the click, as closing a menu can take it
        // away.
        const BOOL bAlive = ::IsWindow(pMsg->hwnd);
        if (bAlive)
            ::ClientToScreen(pMsg->hwnd, &pt);
        if (ProcessMouseClick(pMsg->message, pt, pMsg->hwnd))
            return TRUE;
        // The click destroyed its window: nothing is left to translate it for.
        return !::IsWindow(pMsg->hwnd) ? TRUE : -1;
    }

    case WM_MOUSEWHEEL:
        return ProcessMouseWheel(pMsg->wParam, pMsg->lParam) ? TRUE : -1;

    default:
        return -1;
    }
}

// Decides whether a popup may show and prepares it: FALSE refuses it. The contents are filled in
// here, before the menu is on screen, and the menu is entered as the active one.
BOOL CQVTPFrameImpl::OnShowPopupMenu(CQVTPPopupMenu* pMenuPopup, CFrameWnd* /*pWndFrame*/)
{
    if (m_pDockManager != NULL)
        if (CQVTPSmartDockingManager* pSD = m_pDockManager->GetSmartDockingManager())
            if (pSD->IsShown())
                return FALSE; // no popup shows during a smart-docking drag

    // The entry with m_uiControlbarsMenuEntryID is a placeholder: a menu that contains it is
    // emptied and filled with the dock manager's list of bars. An ID of 0 switches this off.
    if (pMenuPopup != NULL && m_uiControlbarsMenuEntryID != 0 && m_pDockManager != NULL &&
        pMenuPopup->GetMenuBar()->CommandToIndex(m_uiControlbarsMenuEntryID) >= 0)
    {
        // The list would replace the menu's own contents, which are what customize mode works on,
        // so the menu does not show then.
        if (CQVTPToolBar::IsCustomizeMode())
            return FALSE;
        pMenuPopup->GetMenuBar()->RemoveAllButtons();
        CMenu menu;
        menu.CreatePopupMenu();
        m_pDockManager->BuildBarsMenu(menu, m_bViewMenuShowsToolbarsOnly);
        pMenuPopup->GetMenuBar()->ImportFromMenu(menu.GetSafeHmenu(), TRUE);
        // Stays set until OnClosePopupMenu clears it.
        m_pDockManager->SetBarsMenuShown(TRUE);
        menu.DestroyMenu();
    }

    // Entered after the refusals above, so a menu that was turned down does not become the active
    // one. NULL simply clears the entry.
    CQVTPPopupMenu::m_pActivePopupMenu = pMenuPopup;
    if (pMenuPopup == NULL)
        return TRUE;
    if (IsMenuBarMenu(pMenuPopup))
    {
        // Opened with the button up and the pointer on its caption: the mouse slid onto it.
        CRect rectCaption;
        CPoint ptCursor;
        CWnd* pCaptionWnd = pMenuPopup->GetParentButtonRect(rectCaption);
        BOOL bByHover = FALSE;
        // If the cursor position cannot be read, the menu counts as opened by a press.
        if (pCaptionWnd != NULL && (::GetKeyState(VK_LBUTTON) & 0x8000) == 0 && ::GetCursorPos(&ptCursor))
        {
            pCaptionWnd->ClientToScreen(rectCaption);
            bByHover = rectCaption.PtInRect(ptCursor);
        }
        // Written for each menu-bar menu, so a menu opened by a press wipes out the mark of an
        // earlier one. ProcessMouseClick reads it.
        s_hwndMenuOpenedByHover = bByHover ? pMenuPopup->GetSafeHwnd() : NULL;
    }
    if (IsAddRemoveButtonsMenu(pMenuPopup))
        BuildAddRemoveButtonsMenu(pMenuPopup);
    if (CQVTPToolBar::IsCustomizeMode())
        return TRUE;

    // The docked bar whose button opened the chain takes the keyboard focus.
    CQVTPPopupMenu* pRoot = pMenuPopup;
    // Climbs to the first menu of the chain: for a submenu of a submenu it takes two steps. Only
    // that menu's button sits on a bar.
    while (pRoot->GetParentPopupMenu() != NULL)
        pRoot = pRoot->GetParentPopupMenu();
    CQVTPToolbarMenuButton* pRootButton = pRoot->GetParentButton();
    CQVTPBaseControlBar* pBar =
        pRootButton != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pRootButton->GetParentWnd()) : NULL;
    // Popup menu bars and floating bars are left alone, and a bar that has the focus is not given
    // it again.
    if (FocusBarOfOpeningMenu && pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) &&
        !pBar->IsFloating() && CWnd::GetFocus() != pBar)
        pBar->SetFocus();
    return TRUE;
}

void CQVTPFrameImpl::OnClosePopupMenu(CQVTPPopupMenu* pMenuPopup)
{
    if (qvtpGlobalData.IsAccessibilityOn && pMenuPopup != NULL && pMenuPopup->GetSafeHwnd() != NULL)
    {
        // Screen readers tell the end of the whole menu from the end of a submenu: a menu with a
        // parent button and no parent popup ends the menu, any other only its own popup.
        const BOOL bTopMenu = pMenuPopup->GetParentButton() != NULL && pMenuPopup->GetParentPopupMenu() == NULL;
        ::NotifyWinEvent(bTopMenu ? EVENT_SYSTEM_MENUEND : EVENT_SYSTEM_MENUPOPUPEND, pMenuPopup->GetSafeHwnd(),
                         OBJID_WINDOW, CHILDID_SELF);
    }
    // Cleared only for the menu that is the active one; closing another must not make an open menu
    // unreachable for the key and mouse handling.
    if (CQVTPPopupMenu::m_pActivePopupMenu == pMenuPopup)
        CQVTPPopupMenu::m_pActivePopupMenu = NULL;
    // Windows may give the same handle to a later window, so the mark must not outlive its menu.
    if (pMenuPopup != NULL && pMenuPopup->GetSafeHwnd() == s_hwndMenuOpenedByHover)
        s_hwndMenuOpenedByHover = NULL;
    if (m_pDockManager != NULL)
        m_pDockManager->ClearBarsMenuShown();
}

// ---- the frame-kind dispatch of the popup menus -----------------------------------------------

BOOL CQVTPFrameImpl::FrameShowPopupMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup)
{
    // Each frame kind has an OnShowPopupMenu of its own without a common base to call it through,
    // so the run-time class decides. A NULL pFrame matches no kind, and like an unknown frame it
    // gets the default TRUE: the popup may show.
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->OnShowPopupMenu(pMenuPopup);
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->OnShowPopupMenu(pMenuPopup);
    if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame))
        return pIP->OnShowPopupMenu(pMenuPopup);
    if (CQVTPOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pFrame))
        return pDocIP->OnShowPopupMenu(pMenuPopup);
    return TRUE;
}

// Counterpart of FrameShowPopupMenu with the same kinds in the same order, so a menu's closing is
// reported to the frame that was asked about its opening. Unknown frames hear nothing.
void CQVTPFrameImpl::FrameClosePopupMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        pMDI->OnClosePopupMenu(pMenuPopup);
    else if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        pSDI->OnClosePopupMenu(pMenuPopup);
    else if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame))
        pIP->OnClosePopupMenu(pMenuPopup);
    else if (CQVTPOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pFrame))
        pDocIP->OnClosePopupMenu(pMenuPopup);
}

// For a frame of none of these kinds the default is TRUE, which does not stand in the way of
// tearing off.
BOOL CQVTPFrameImpl::FrameTearOffMenu(CFrameWnd* pFrame, CQVTPPopupMenu* pMenuPopup, CQVTPBaseControlBar* pBar)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->OnTearOffMenu(pMenuPopup, pBar);
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->OnTearOffMenu(pMenuPopup, pBar);
    if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame))
        return pIP->OnTearOffMenu(pMenuPopup, pBar);
    if (CQVTPOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CQVTPOleDocIPFrameWnd, pFrame))
        return pDocIP->OnTearOffMenu(pMenuPopup, pBar);
    return TRUE;
}

// Asks only the MDI and SDI frames; in-place frames come to the default. FALSE means no frame drew
// the image.
BOOL CQVTPFrameImpl::FrameDrawMenuImage(CFrameWnd* pFrame, CDC* pDC, const CQVTPToolbarMenuButton* pMenuButton,
                                        const CRect& rectImage)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->OnDrawMenuImage(pDC, pMenuButton, rectImage);
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->OnDrawMenuImage(pDC, pMenuButton, rectImage);
    return FALSE;
}

// On FALSE strText is as the caller passed it, unless a frame's own method changed it.
// CQVTPOleDocIPFrameWnd is not among the kinds asked here.
BOOL CQVTPFrameImpl::FrameButtonTooltipText(CFrameWnd* pFrame, CQVTPToolbarButton* pButton, CString& strText)
{
    if (CQVTPMDIFrameWnd* pMDI = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, pFrame))
        return pMDI->GetToolbarButtonToolTipText(pButton, strText);
    if (CQVTPFrameWnd* pSDI = DYNAMIC_DOWNCAST(CQVTPFrameWnd, pFrame))
        return pSDI->GetToolbarButtonToolTipText(pButton, strText);
    if (CQVTPOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CQVTPOleIPFrameWnd, pFrame))
        return pIP->GetToolbarButtonToolTipText(pButton, strText);
    return FALSE;
}
