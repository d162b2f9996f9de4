// Toolbar interaction outside customization: hot tracking, pressing and releasing buttons,
// their commands and status prompts, check boxes, the command-UI update, mnemonics and the
// tooltip texts.
//
// Timers of the toolbar window: only 20, started in menu mode (popup menu bars) for the
// hover announcement the popup menu bar answers. The mouse-leave notice comes from the
// system's TrackMouseEvent, so no timer id can clash with the popup menu bars' own.
#include "QVTPToolBar.h"
#include "QVTPToolTipCtrl.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPCustomizeButton.h"
#include "QVTPFrameImpl.h"
#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPTooltipManager.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPTrackMouse.h"
#include "QVTPUserToolsManager.h"
#include "QVTPWorkspace.h"

#include <afxcmn.h>
#include <commctrl.h>

#include <vector>

namespace
{
const UINT kIdlePrompt = 0xE001; // the class library's idle status message

// Both 0 and -1 mean "no command". The id is unsigned, so the cast turns -1 into 0xFFFFFFFF for
// the comparison.
BOOL IsValidCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1;
}

// The bounds are inclusive. Ids in this range are left out of the command-UI update, and
// ShowCommandMessageString maps them to prompts of their own.
BOOL IsSystemCommand(UINT uiCmd)
{
    return uiCmd >= 0xF000 && uiCmd <= 0xF1EF;
}

// The combo box of the bar, the window itself or one of its parents below the bar, whose list
// is down; NULL when there is none.
HWND DroppedComboOf(HWND hWnd, HWND hBar)
{
    // The walk starts at the window itself and climbs, because the focus may be in the edit inside
    // the combo box rather than in the box. It ends at the bar, so a combo box outside the bar is
    // not found.
    for (; hWnd != NULL && hWnd != hBar; hWnd = ::GetParent(hWnd))
    {
        // Fifteen characters and the terminator are enough: a longer class name arrives cut short
        // and cannot equal the name sought. The comparison ignores case.
        TCHAR szClass[16] = {0};
        if (::GetClassName(hWnd, szClass, 16) > 0 && ::lstrcmpi(szClass, WC_COMBOBOX) == 0 &&
            ::SendMessage(hWnd, CB_GETDROPPEDSTATE, 0, 0))
            return hWnd;
    }
    return NULL;
}

BOOL IsUserToolCommand(UINT uiCmd)
{
    // Without a user tools manager no id counts as a tool, so callers need no test of their own.
    return g_pQVTPUserToolsManager != NULL && g_pQVTPUserToolsManager->IsUserToolCmd(uiCmd);
}

// Menus opened from the keyboard appear at once. The type in force is taken (a type left to
// the system resolved) and put back afterwards.
class CKeyboardMenuMove
{
public:
    // The initializer reads the type in force before the body replaces it. Swapping the two would
    // save NoAnimation and leave menus without animation for good.
    CKeyboardMenuMove() : m_nTaken(CQVTPPopupMenu::GetAnimationType())
    {
        CQVTPPopupMenu::SetAnimationType(CQVTPPopupMenu::NoAnimation);
    }
    // Runs on each way out of the scope, so the early return in ProcessShortcutKey puts the
    // animation back as well.
    ~CKeyboardMenuMove() { CQVTPPopupMenu::SetAnimationType(m_nTaken); }

private:
    const int m_nTaken;
};

// The window is a popup menu opened (perhaps through other popups) from one of the bar's
// buttons.
BOOL IsMenuOfBar(CWnd* pWnd, const CQVTPToolBar* pBar)
{
    // The downcast yields NULL for a NULL window too, which OnKillFocus relies on when the focus
    // goes to no window known to the class library.
    CQVTPPopupMenu* pTop = DYNAMIC_DOWNCAST(CQVTPPopupMenu, pWnd);
    if (pTop == NULL)
        return FALSE;
    // Climbs to the outermost popup, since a sub-menu's parent button lies in another menu and not
    // on this bar.
    while (pTop->GetParentPopupMenu() != NULL)
        pTop = pTop->GetParentPopupMenu();
    CQVTPToolbarMenuButton* pParentButton = pTop->GetParentButton();
    return pParentButton != NULL && pBar->ButtonToIndex(pParentButton) >= 0;
}
} // namespace

// The command-UI object of toolbar buttons: it changes the button's style.
class COldToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // DoUpdate looks at this flag after the handler has run. Left FALSE, it would enable or
        // disable the button by whether a command handler exists and so overrule what the update
        // handler chose.
        m_bEnableChanged = TRUE;
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_pOther);
        // Only the disabled bit is taken out and perhaps put back; the checked, pressed and other
        // bits pass through unchanged.
        UINT nStyle = pBar->GetButtonStyle(m_nIndex) & ~(UINT)CQVTPToolbarButton::StyleDisabled;
        if (!bOn)
            nStyle |= CQVTPToolbarButton::StyleDisabled;
        pBar->SetButtonStyle(m_nIndex, nStyle);
    }
    // Check states exclude each other, so both bits are cleared first. 0 leaves neither, 1 or
    // anything above 2 sets checked, 2 sets indeterminate: a checked button given 2 ends up
    // indeterminate and no longer checked. StyleCheckBox is added in each case, even for 0, and
    // from then on OnLButtonUp toggles the button on a click.
    void SetCheck(int nCheck) override
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_pOther);
        UINT nStyle = pBar->GetButtonStyle(m_nIndex) &
                      ~(UINT)(CQVTPToolbarButton::StyleChecked | CQVTPToolbarButton::StyleIndeterminate);
        if (nCheck == 1 || nCheck > 2)
            nStyle |= CQVTPToolbarButton::StyleChecked;
        else if (nCheck == 2)
            nStyle |= CQVTPToolbarButton::StyleIndeterminate;
        pBar->SetButtonStyle(m_nIndex, nStyle | CQVTPToolbarButton::StyleCheckBox);
    }
    // The check state is set first through SetCheck; the button is then told separately that it is
    // a radio item.
    void SetRadio(BOOL bOn) override
    {
        SetCheck(bOn ? 1 : 0);
        if (CQVTPToolbarButton* pButton = static_cast<CQVTPToolBar*>(m_pOther)->GetButton(m_nIndex))
            pButton->SetRadio();
    }
    void SetText(LPCTSTR lpszText) override
    {
        CQVTPToolBar* pBar = static_cast<CQVTPToolBar*>(m_pOther);
        CQVTPToolbarButton* pButton = pBar->GetButton(m_nIndex);
        if (pBar->m_bIgnoreSetText || pButton == NULL || lpszText == NULL)
            return;
        // Only the part before the tab counts, as menu texts may carry a shortcut after it:
        // "&Copy\tCtrl+C" is compared and stored as "&Copy". Equal texts return early, because
        // updates come again and again and a new layout each time would be costly.
        const CString strNew = BeforeTab(lpszText);
        if (strNew == BeforeTab(pButton->m_strText))
            return;
        pButton->m_strText = strNew;
        pBar->AdjustLayout();
    }
};

// ---- command routing and prompts -------------------------------------------------------------

CWnd* CQVTPToolBar::GetCommandTarget() const
{
    // The owner is preferred, then the parent. With m_bRouteToFrame set, a window that is not a
    // frame is passed over in favour of the parent frame. The result may be NULL, so callers test
    // it before sending anything.
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    if (pOwner != NULL && (!m_bRouteToFrame || pOwner->IsFrameWnd()))
        return pOwner;
    return GetParentFrame();
}

void CQVTPToolBar::ShowCommandMessageString(UINT uiCmdId)
{
    // While the mouse hook is installed the status line is left alone, whatever button becomes
    // hot.
    if (Statics().hMouseHook != NULL)
        return;
    UINT uiPrompt;
    // The order of the tests matters: system ids are also below 0xFF00 and would otherwise be sent
    // as they are. For example 0xF060 gives (0x60 >> 4) + 0xEF00 = 0xEF06, and the last one,
    // 0xF1EF, gives 0xEF1E. Ids from 0xFF00 up share 0xEF1F.
    if (uiCmdId == 0 || uiCmdId == (UINT)-1 || uiCmdId == (UINT)-20)
        uiPrompt = kIdlePrompt;
    else if (IsSystemCommand(uiCmdId))
        uiPrompt = ((uiCmdId - 0xF000) >> 4) + 0xEF00;
    else if (uiCmdId < 0xFF00)
        uiPrompt = uiCmdId;
    else
        uiPrompt = 0xEF1F;
    if (CWnd* pTarget = GetCommandTarget())
        pTarget->SendMessage(WM_SETMESSAGESTRING, uiPrompt);
}

BOOL CQVTPToolBar::InvokeButtonCommand(CQVTPToolbarButton* pButton)
{
    if (pButton == NULL || !IsValidCommand(pButton->m_nID))
        return FALSE;
    QVTPPlayMenuSound(1);
    AddCommandUsage(pButton->m_nID);
    // Posted, not sent: the command runs once the message loop fetches it, after the key handling
    // that led here has returned. TRUE is returned even when there is no target to post to.
    if (CWnd* pTarget = GetCommandTarget())
        pTarget->PostMessage(WM_COMMAND, pButton->m_nID);
    return TRUE;
}

// ---- hot tracking -------------------------------------------------------------------------

CQVTPToolbarButton* CQVTPToolBar::InvalidateButton(int iButton)
{
    // Callers pass -1 for "no button" and count on a NULL button to make the call do nothing. The
    // button is also returned when the bar has no window yet, though nothing is invalidated then.
    CQVTPToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL || GetSafeHwnd() == NULL)
        return pButton;
    CRect rect = pButton->GetInvalidateRect();
    if (CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pButton))
    {
        // The chevron draws beyond its rectangle, into the frame too.
        rect.right += 10;
        rect.bottom += 10;
        const CSize sizeExtra = pChevron->GetExtraSize();
        if (sizeExtra != CSize(0, 0))
        {
            // The extra size comes on top of the 10 pixels added above, on all four sides: an
            // extra of (2, 3) moves left and right by 2 more, top and bottom by 3 more.
            // InvalidateRect reaches the client area alone, hence RedrawWindow with RDW_FRAME.
            rect.InflateRect(sizeExtra.cx, sizeExtra.cy);
            RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_FRAME);
            return pButton;
        }
    }
    InvalidateRect(rect);
    return pButton;
}

// Two indices work together: m_iHotRequest is the button asked for, m_iHighlighted the one drawn
// hot. Since a repeated request clears the highlight, a caller that wants a button hot in any case
// first sets m_iHotRequest to -1, as OnMouseMove does, or compares beforehand, as
// HighlightButtonObject does.
void CQVTPToolBar::SetHighlightedButton(int iButton)
{
    if (m_iHotRequest >= 0 && iButton == m_iHotRequest)
        iButton = -1; // asking for the same button again clears it
    m_iHotRequest = iButton;
    const BOOL bCustomizing = IsCustomizeMode();

    // An open menu follows the hot button from menu to menu. Popup menu bars open and close
    // their sub-menus themselves.
    int iOpen = -1;
    // In menu mode pOpen stays NULL, so the branches below that close or open menus are passed
    // over and only the highlight moves.
    CQVTPToolbarMenuButton* pOpen = m_bMenuMode ? NULL : GetDroppedDownMenu(&iOpen);
    if (iButton < 0 || iButton >= GetCount())
    {
        // An index past the end is treated like -1. Outside customization the open menu stays, so
        // moving the mouse off the buttons does not close it.
        m_iHotRequest = -1;
        if (pOpen != NULL && bCustomizing)
            pOpen->OnCancelMode();
    }
    else if (pOpen != NULL && iOpen == iButton)
    {
        // The menu already open under the hot button is left alone; only in customization does the
        // second request close it.
        if (bCustomizing)
            pOpen->OnCancelMode();
    }
    else if (pOpen != NULL)
    {
        // Cancelling the old menu can change m_iHighlighted. In customization it is put back so
        // that the comparison at the end still sees which button was drawn hot and repaints it.
        const int iKeep = m_iHighlighted;
        pOpen->OnCancelMode();
        if (bCustomizing)
            m_iHighlighted = iKeep;
        CQVTPToolbarMenuButton* pNew = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(iButton));
        // In customization a system menu button becomes hot without its menu being opened.
        if (pNew != NULL && !(bCustomizing && pNew->IsKindOf(RUNTIME_CLASS(CQVTPToolbarSystemMenuButton))))
        {
            // The next menu replaces the one just closed without animation.
            const int nAnimation = Statics().MenuAnimation;
            Statics().MenuAnimation = CQVTPPopupMenu::NoAnimation;
            pNew->OnClick(this, TRUE);
            Statics().MenuAnimation = nAnimation;
        }
        // Closing the old menu may have cancelled the bar's press.
        m_iHotRequest = iButton;
    }

    if (bCustomizing && m_iInsert < 0)
    {
        // The selection follows the hot button (separators are never selected).
        const int iOldSelected = m_iSelected;
        // m_iHotRequest is read, not iButton, because the branches above may have reset it to -1.
        // Old and new selection are both repainted, as the marking leaves one and appears on the
        // other.
        CQVTPToolbarButton* pHot = GetButton(m_iHotRequest);
        m_iSelected = pHot != NULL && !(pHot->m_nStyle & CQVTPToolbarButton::StyleSeparator) ? m_iHotRequest : -1;
        if (m_iSelected != iOldSelected)
        {
            InvalidateButton(iOldSelected);
            InvalidateButton(m_iSelected);
        }
    }

    if (m_iHotRequest != m_iHighlighted)
    {
        // Both the button losing the highlight and the one gaining it are invalidated, then
        // painted at once by UpdateWindow so that tracking does not lag behind the mouse.
        InvalidateButton(m_iHighlighted);
        m_iHighlighted = m_iHotRequest;
        InvalidateButton(m_iHighlighted);
        if (GetSafeHwnd() != NULL)
            UpdateWindow();
    }
}

BOOL CQVTPToolBar::HighlightNextButton()
{
    return MoveToMenu(+1);
}

BOOL CQVTPToolBar::HighlightPrevButton()
{
    return MoveToMenu(-1);
}

BOOL CQVTPToolBar::MoveToMenu(int nStep)
{
    int iOpen = -1;
    // FALSE tells the caller that no menu is open, so the arrow key was not used here.
    if (GetDroppedDownMenu(&iOpen) == NULL)
        return FALSE;
    const int nCount = GetCount();
    int iFound = -1;
    // Adding nCount keeps the left side from going negative, where % would give a negative index:
    // with 5 buttons, the first open and a step of -1, (0 - 1 + 5) % 5 = 4, the last button. The
    // loop ends on coming round to iOpen; with a single button it does not run at all.
    for (int i = (iOpen + nStep + nCount) % nCount; i != iOpen; i = (i + nStep + nCount) % nCount)
    {
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(i));
        // Disabled buttons are skipped, and so are those with an empty rectangle, which have no
        // place on the bar to open a menu from.
        if (pMenuButton != NULL && (pMenuButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) == 0 &&
            !pMenuButton->m_rect.IsRectEmpty())
        {
            iFound = i;
            break;
        }
    }
    // No other menu to go to: the open one stays, and TRUE still marks the key as used.
    if (iFound < 0)
        return TRUE;
    CKeyboardMenuMove noAnimation;
    // This call does the switching: it closes the open menu and opens the one of the new button.
    // In menu mode it only moves the highlight, which is why the next step asks whether a menu is
    // down before sending it the Home key.
    SetHighlightedButton(iFound);
    CQVTPToolbarMenuButton* pNew = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(iFound));
    if (pNew != NULL && pNew->IsDroppedDown())
        pNew->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CQVTPToolBar::IsBlockedByOtherMenu() const
{
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    // A menu opened from one of this bar's own buttons does not block it; any other active menu
    // does.
    return pActive != NULL && !IsMenuOfBar(pActive, this);
}

BOOL CQVTPToolBar::HighlightButtonObject(CQVTPToolbarButton* pButton)
{
    if (IsBlockedByOtherMenu())
        return FALSE;
    if (pButton == NULL)
    {
        // Only the request is dropped; the button drawn hot stays. A later request for that same
        // button is then not mistaken for a repeat that clears it.
        m_iHotRequest = -1;
        return TRUE;
    }
    const int iButton = ButtonToIndex(pButton);
    if (iButton < 0)
        return FALSE;
    // SetHighlightedButton would clear the highlight if asked twice for the same button, so a
    // repeat is filtered out here.
    if (iButton != m_iHotRequest)
        SetHighlightedButton(iButton);
    return TRUE;
}

BOOL CQVTPToolBar::ActivateMenuButton(CQVTPToolbarButton* pButton)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // FALSE for a button that is no menu button, or whose click opened nothing, lets
    // ProcessShortcutKey go on and run the button's command instead.
    if (pMenuButton == NULL || !pMenuButton->OnClick(this, TRUE))
        return FALSE;
    if (pMenuButton->IsDroppedDown())
        pMenuButton->GetPopupMenu()->SendMessage(WM_KEYDOWN, VK_HOME);
    HighlightButtonObject(pMenuButton);
    return TRUE;
}

void CQVTPToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bLocked)
    {
        OnCustomizeMouseMove(point);
        return;
    }
    // The system also sends mouse moves when the mouse has not moved, for instance after windows
    // changed beneath it. Ignoring them keeps a highlight set from the keyboard. Code that needs a
    // fresh look at the same point sets m_ptLastMouse to (-1, -1) first, as OnLButtonUp does.
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;
    const int iOld = m_iHighlighted;
    int iHot = HitTest(point);
    // A bar that tracks the focus and has it keeps its hot button while the mouse is over none, so
    // keyboard use is not disturbed.
    if (m_bTracksFocus && iHot < 0 && ::GetFocus() == m_hWnd)
        return;
    // Separators never become hot; disabled buttons do only where CanHighlightDisabledButtons
    // allows it.
    if (CQVTPToolbarButton* pHot = GetButton(iHot))
        if ((pHot->m_nStyle & CQVTPToolbarButton::StyleSeparator) ||
            ((pHot->m_nStyle & CQVTPToolbarButton::StyleDisabled) && !CanHighlightDisabledButtons()))
            iHot = -1;

    // A menu row the mouse rests on is announced when the hover timer fires.
    const BOOL bAnnounce = m_bMenuMode && qvtpGlobalData.IsAccessibilityOn;
    // Rows turned into "no button" just above, such as disabled ones, can still be announced:
    // StartMenuHover does its own hit test.
    if (bAnnounce && iHot < 0)
        StartMenuHover(point, -1, FALSE);

    if (!m_bTrackingMouse)
    {
        // A TME_LEAVE request is used up when the leave notice is sent. The flag keeps the bar
        // from asking again on each move in between.
        m_bTrackingMouse = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
    }

    if (iHot != iOld)
    {
        CQVTPToolbarButton* pHot = GetButton(iHot);
        // While a button is held down outside menu mode, only that button's prompt is shown: with
        // button 2 pressed, moving onto button 3 leaves the prompt as it is.
        if (pHot != NULL && (m_bMenuMode || m_iPressed < 0 || iHot == m_iPressed))
            ShowCommandMessageString(pHot->m_nID);
        else if (pHot == NULL && (m_iPressed < 0 || m_bMenuMode))
            ShowCommandMessageString((UINT)-1);
        // A pressed button looks pressed exactly while the mouse is over it.
        if (CQVTPToolbarButton* pPressed = GetButton(m_iPressed))
        {
            UINT nStyle = pPressed->m_nStyle & ~(UINT)CQVTPToolbarButton::StylePressed;
            if (iHot == m_iPressed)
                nStyle |= CQVTPToolbarButton::StylePressed;
            SetButtonStyle(m_iPressed, nStyle);
        }
        if (bAnnounce)
            StartMenuHover(point, iHot, TRUE);
        // Clearing the request first makes sure the next call sets the button hot and does not
        // take it for a repeated request.
        m_iHotRequest = -1;
        SetHighlightedButton(iHot);
    }
    CQVTPControlBar::OnMouseMove(nFlags, point);
}

void CQVTPToolBar::StartMenuHover(CPoint point, int iHot, BOOL bRestart)
{
    // The point is tested anew, because iHot may have been changed to -1 for a row that cannot
    // become hot.
    const int iHover = HitTest(point);
    CQVTPToolbarButton* pHover = GetButton(iHover);
    if (!bRestart)
    {
        // Without a restart, the timer starts only on reaching another row. Small moves within one
        // row must not put off the announcement by another half second each time.
        if (pHover == NULL || iHover == m_iHoverIndex)
            return;
        m_iHoverIndex = iHover;
        SetTimer(TimerMenuHover, 500, NULL);
        return;
    }
    if (pHover != NULL)
        m_iHoverIndex = iHover;
    // A row that opens a sub-menu waits longer: the sub-menu may be what the user wants.
    const CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, GetButton(iHot));
    KillTimer(TimerMenuHover);
    // 1300 ms for a row with an arrow, 500 ms for others. With iHot at -1 the downcast gives NULL
    // and the shorter time applies.
    SetTimer(TimerMenuHover, pMenuButton != NULL && pMenuButton->HasArrow() ? 1300 : 500, NULL);
}

void CQVTPToolBar::OnMouseLeave()
{
    // While the hook is in place, ToolbarMouseHook decides when a bar loses its hot button, so the
    // leave notice is ignored.
    if (Statics().hMouseHook != NULL)
        return;
    // A popup menu bar keeps its row while the row's sub-menu is open.
    if (m_bMenuMode && !IsCustomizeMode() && GetDroppedDownMenu() != NULL)
        return;
    m_bTrackingMouse = FALSE;
    // Forgets the last point, so that coming back at exactly the same spot is not dropped by
    // OnMouseMove as no movement.
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted < 0)
    {
        ShowCommandMessageString((UINT)-1);
        return;
    }
    // The hot button stays while the bar (or the tab window holding it) has the focus.
    const HWND hwndFocus = ::GetFocus();
    BOOL bFocus = hwndFocus != NULL && hwndFocus == m_hWnd;
    HWND hwndTab = NULL;
    // The focus may also lie in the tab window that holds the bar, or in that window's parent;
    // both count as the bar's own focus here.
    if (!bFocus && hwndFocus != NULL)
        if (CQVTPBaseTabWnd* pTabWnd = GetParentTabWnd(hwndTab))
            bFocus = hwndFocus == pTabWnd->GetSafeHwnd() || hwndFocus == ::GetParent(pTabWnd->GetSafeHwnd());
    if (bFocus || IsHighlightKeptOnLeave())
        return;
    // Fetched before the highlight is cleared, because afterwards the index is gone. If the
    // button's menu is still down, its prompt is left standing.
    CQVTPToolbarButton* pOld = GetButton(m_iHighlighted);
    m_iHotRequest = -1;
    SetHighlightedButton(-1);
    if (pOld == NULL || !pOld->IsDroppedDown())
        ShowCommandMessageString((UINT)-1);
}

// ---- press and release ----------------------------------------------------------------------

void CQVTPToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bLocked)
    {
        OnCustomizeLButtonDown(nFlags, point);
        return;
    }
    const int iButton = HitTest(point);
    if (iButton < 0)
    {
        m_iPressed = -1;
        CQVTPControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    // The button's state may date from the last idle update, so its handler is asked right before
    // the press. A button that has just become disabled is then refused below.
    UpdateButton(iButton);
    CQVTPToolbarButton* pButton = GetButton(iButton);
    if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled))
        return;

    // Set before OnClick runs, so that a cancel arriving during the click finds the pressed button
    // and can undo the press.
    m_iPressed = iButton;
    SetButtonStyle(iButton, pButton->m_nStyle | CQVTPToolbarButton::StylePressed);
    UpdateWindow();
    ShowCommandMessageString(pButton->m_nID);

    if (pButton->OnClick(this, FALSE))
    {
        // Menus, drop-downs and controls take the click themselves; the button may have
        // left the bar meanwhile.
        if (ButtonToIndex(pButton) >= 0)
            pButton->m_nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
        // Both indices are reset directly, so SetHighlightedButton(-1) finds no change to paint.
        // The button is therefore invalidated separately, if it is still on the bar.
        m_iPressed = m_iHighlighted = -1;
        m_iHotRequest = -1;
        SetHighlightedButton(-1);
        if (ButtonToIndex(pButton) >= 0)
            InvalidateButton(ButtonToIndex(pButton));
        return;
    }
    CWnd* pOldCapture = GetCapture();
    // Another window, such as a menu, may hold the capture; OnLButtonUp hands it back. The bar
    // takes it meanwhile so that a release outside its area still arrives here.
    m_hwndCaptureOwner = pOldCapture != NULL && pOldCapture != this ? pOldCapture->m_hWnd : NULL;
    SetCapture();
}

void CQVTPToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsCustomizeMode() && !m_bLocked)
    {
        if (m_bStretching)
            OnCustomizeLButtonUp(point);
        else
            CQVTPControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    // No press is under way, for example because OnClick took it. The release then only refreshes
    // the hot button; clearing the last point lets OnMouseMove act although the mouse has not
    // moved.
    if (m_iPressed < 0)
    {
        if (HitTest(point) < 0)
            CQVTPControlBar::OnLButtonUp(nFlags, point);
        m_ptLastMouse = CPoint(-1, -1);
        OnMouseMove(nFlags, point);
        return;
    }

    // The bar's own capture is released before the earlier owner gets it back; the other way
    // round, the owner would not keep it. The owner may have been destroyed since the press, hence
    // the window test.
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_hwndCaptureOwner != NULL && ::IsWindow(m_hwndCaptureOwner))
        ::SetCapture(m_hwndCaptureOwner);
    m_hwndCaptureOwner = NULL;

    // Kept in a local because m_iPressed is reset before the command runs, while the index is
    // needed again after it.
    const int iButton = m_iPressed;
    const int iUnder = HitTest(point);
    CQVTPToolbarButton* pButton = GetButton(iButton);
    UINT nNewStyle = pButton->m_nStyle & ~(UINT)CQVTPToolbarButton::StylePressed;
    UINT uiCmd = 0;
    // A release elsewhere cancels the press: uiCmd stays 0 and only the pressed look is removed.
    if (iUnder == iButton)
    {
        UpdateButton(iButton);
        // Read again, since UpdateButton may just have changed the style, perhaps disabling the
        // button.
        nNewStyle = pButton->m_nStyle & ~(UINT)CQVTPToolbarButton::StylePressed;
        if ((nNewStyle & CQVTPToolbarButton::StyleDisabled) == 0)
        {
            uiCmd = pButton->m_nID;
            if (nNewStyle & CQVTPToolbarButton::StyleCheckBox)
            {
                // Indeterminate is cleared first and the toggle then applies: an indeterminate box
                // that is not checked becomes checked, a checked one unchecked. The result waits
                // in nNewStyle and reaches the button after the command has run.
                if (nNewStyle & CQVTPToolbarButton::StyleIndeterminate)
                    nNewStyle &= ~(UINT)CQVTPToolbarButton::StyleIndeterminate;
                nNewStyle ^= CQVTPToolbarButton::StyleChecked;
            }
        }
    }

    ShowCommandMessageString((UINT)-1);
    m_iPressed = -1;
    m_iHighlighted = -1;
    // The focus goes back before the command runs, so that the command finds it in the window the
    // user was working in.
    RestoreFocus();

    // A copy, because the command may delete the bar object and m_hWnd could then no longer be
    // read.
    const HWND hwndSelf = m_hWnd;
    // The tests run from left to right: OnButtonClicked gets the click first, and TRUE from it
    // stops the command. It is called even for a button without a valid command id.
    if (iUnder == iButton && !OnButtonClicked(pButton) && IsValidCommand(uiCmd))
    {
        InvalidateButton(iButton);
        AddCommandUsage(uiCmd);
        // Three takers in turn: the button itself, then the user tools manager, then the owner.
        // The owner gets the command by SendMessage, so it has finished when this returns, with
        // all it did to the bar.
        if (!pButton->OnClickUp())
        {
            if (IsUserToolCommand(uiCmd))
                g_pQVTPUserToolsManager->InvokeTool(uiCmd);
            else if (CWnd* pOwner = GetOwner())
                pOwner->SendMessage(WM_COMMAND, uiCmd);
        }
    }
    // The command may have destroyed the bar or changed its buttons.
    if (!::IsWindow(hwndSelf))
        return;
    // Only the pointer is compared here, without touching the button it pointed to. The toggled
    // style goes in first and UpdateButton follows, so that an update handler has the last word on
    // the check mark.
    if (GetButton(iButton) == pButton)
    {
        SetButtonStyle(iButton, nNewStyle);
        UpdateButton(iButton);
        InvalidateButton(iButton);
    }
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(nFlags, point);
}

void CQVTPToolBar::OnCancelMode()
{
    CQVTPControlBar::OnCancelMode();
    if (m_bStretching)
        EndStretch();
    if (CQVTPToolbarButton* pPressed = GetButton(m_iPressed))
    {
        // The bit is cleared directly on the button; the Invalidate at the end repaints the whole
        // bar anyway.
        pPressed->m_nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
        if (GetCapture() == this)
            ReleaseCapture();
    }
    m_iPressed = m_iHighlighted = -1;
    m_iHotRequest = -1;
    SetHighlightedButton(-1);
    // The buttons are told too, so that those with an open menu or other state of their own can
    // end it.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
        static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos))->OnCancelMode();
    Invalidate();
}

void CQVTPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second press of a quick pair arrives as a double click instead of a button down. It is
    // passed on to OnLButtonDown so that fast clicking presses the button each time, provided the
    // bar survived OnDoubleClick.
    CQVTPToolbarButton* pButton = GetButton(HitTest(point));
    if (pButton == NULL || (IsCustomizeMode() && !m_bLocked))
    {
        CQVTPControlBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    const HWND hwndSelf = m_hWnd;
    pButton->OnDoubleClick(this);
    if (::IsWindow(hwndSelf))
        OnLButtonDown(nFlags, point);
}

void CQVTPToolBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!IsCustomizeMode())
        if (CWnd* pParent = GetParent())
            if (pParent->IsKindOf(RUNTIME_CLASS(CQVTPBaseControlBar)))
                pParent->SetFocus();
    CQVTPControlBar::OnRButtonDown(nFlags, point);
}

// ---- embedded controls ----------------------------------------------------------------------

BOOL CQVTPToolBar::SendButtonCommand(CQVTPToolbarButton* pButton, BOOL bFromKeyboard, UINT uiCode, LPARAM lParam)
{
    // A notification from the control is first shown to the button, and FALSE from OnControlNotify
    // ends it here. Enter from the keyboard skips that question and always becomes a command.
    if (pButton == NULL || (!bFromKeyboard && !pButton->OnControlNotify(uiCode)))
        return FALSE;
    if (CWnd* pTarget = GetCommandTarget())
        pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, uiCode), lParam);
    return TRUE;
}

BOOL CQVTPToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsCustomizeMode() && !m_bLocked)
        return CQVTPControlBar::OnCommand(wParam, lParam);
    HWND hwndControl = reinterpret_cast<HWND>(lParam);
    UINT uiCode = HIWORD(wParam);
    BOOL bFromKeyboard = FALSE;
    // Without a control handle the message comes from a key or a menu, and only Esc and Enter mean
    // something to the bar. Other ids return FALSE, so the search for a taker goes on elsewhere.
    if (hwndControl == NULL)
    {
        switch (LOWORD(wParam))
        {
        case IDCANCEL:
            RestoreFocus();
            return TRUE;
        case IDOK: // Enter in a control: the control with the focus
            hwndControl = ::GetFocus();
            uiCode = 0;
            bFromKeyboard = TRUE;
            break;
        default:
            return FALSE;
        }
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        const HWND hwndOwn = pButton->GetControlHwnd();
        if (hwndOwn == NULL || hwndControl == NULL)
            continue;
        // The control may be a child of the button's own window, as the edit inside a combo box
        // is, so children match as well.
        if (hwndOwn == hwndControl || ::IsChild(hwndOwn, hwndControl))
            return SendButtonCommand(pButton, bFromKeyboard, uiCode, (LPARAM)hwndControl);
    }
    // A control that is no button's own window (the edit of a flat combo) may handle its
    // notification itself.
    return bFromKeyboard ? FALSE : CQVTPControlBar::OnCommand(wParam, lParam);
}

// ---- focus ----------------------------------------------------------------------------------

void CQVTPToolBar::OnSetFocus(CWnd* pOldWnd)
{
    CQVTPControlBar::OnSetFocus(pOldWnd);
    // Only a focus coming from outside the toolbars is remembered. Moving between bars, or out of
    // a control on one, keeps the first window, so RestoreFocus returns to the place where the
    // user was working.
    if (!m_bTracksFocus || pOldWnd == NULL || !::IsWindow(pOldWnd->m_hWnd))
        return;
    CWnd* pOldParent = pOldWnd->GetParent();
    if (pOldWnd->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)) ||
        (pOldParent != NULL && pOldParent->IsKindOf(RUNTIME_CLASS(CQVTPToolBar))))
        return;
    m_hwndPreviousFocus = pOldWnd->m_hWnd;
}

void CQVTPToolBar::OnKillFocus(CWnd* pNewWnd)
{
    CQVTPControlBar::OnKillFocus(pNewWnd);
    // The focus may go to a menu the bar opened: the hot button stays then.
    CWnd* pNewPermanent = pNewWnd != NULL ? CWnd::FromHandlePermanent(pNewWnd->GetSafeHwnd()) : NULL;
    if (!IsCustomizeMode() && !IsMenuOfBar(pNewPermanent, this))
        CancelButtonPress();
}

void CQVTPToolBar::CancelButtonPress()
{
    if (m_iHighlighted >= 0 && m_iHighlighted < GetCount())
    {
        const int iOld = m_iHighlighted;
        // Set directly, not through SetHighlightedButton, so that no menu is opened or closed by a
        // mere loss of focus.
        m_iHotRequest = m_iHighlighted = -1;
        InvalidateButton(iOld);
        ShowCommandMessageString((UINT)-1);
    }
    RestoreFocus();
}

void CQVTPToolBar::RestoreFocus()
{
    if (m_hwndPreviousFocus != NULL && ::IsWindow(m_hwndPreviousFocus))
        ::SetFocus(m_hwndPreviousFocus);
    // Forgotten once used, so a second call does not pull the focus back again.
    m_hwndPreviousFocus = NULL;
    // Underlines shown for the keyboard go away again when the system hides them.
    if (qvtpGlobalData.ShowKeyboardCues && !qvtpGlobalData.SystemKeyboardCues && !IsCustomizeMode())
    {
        qvtpGlobalData.ShowKeyboardCues = FALSE;
        RedrawUnderlines();
    }
}

void CQVTPToolBar::RedrawUnderlines()
{
    // All bars are visited, because the underline setting is shared. Only buttons that show text
    // containing an "&" are invalidated, and a bar is painted at once only if it had such a
    // button.
    CObList& bars = Statics().AllToolbars;
    for (POSITION pos = bars.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, bars.GetNext(pos));
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        BOOL bAny = FALSE;
        for (POSITION posButton = pBar->m_Buttons.GetHeadPosition(); posButton != NULL;)
        {
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(pBar->m_Buttons.GetNext(posButton));
            if ((pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) == 0 && pButton->m_bText &&
                pButton->m_strText.Find(_T('&')) >= 0)
            {
                pBar->InvalidateRect(pButton->GetInvalidateRect());
                bAny = TRUE;
            }
        }
        if (bAny)
            pBar->UpdateWindow();
    }
}

// ---- command UI -----------------------------------------------------------------------------

void CQVTPToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // A bar whose commands go to no window (a tracked menu answers its caller with the command
    // chosen) has rows that no handler is asked about: they stay as the caller made them.
    if (GetCommandTarget() == NULL)
        bDisableIfNoHndler = FALSE;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        CQVTPToolbarButton* pButton = GetButton((int)state.m_nIndex);
        // Separators, buttons without a command, system commands and ids from 0xFF00 up, -1 among
        // them, are not offered to handlers and keep the state they have.
        if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) || pButton->m_nID == 0 ||
            IsSystemCommand(pButton->m_nID) || pButton->m_nID >= 0xFF00)
            continue;
        state.m_nID = pButton->m_nID;
        // A user tool has no handler in the command routing; with TRUE it would be disabled for
        // that reason alone.
        state.DoUpdate(pTarget, IsUserToolCommand(pButton->m_nID) ? FALSE : bDisableIfNoHndler);
    }
    // The controls embedded in the bar get their update here. They are disabled for lack of a
    // handler only if both the caller and the bar's own setting want it.
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableIfNoHandler);
}

// Does for one button what OnUpdateCmdUI does for the whole bar, without waiting for idle time.
// Pressing and releasing use it to decide on the current state.
void CQVTPToolBar::UpdateButton(int iButton)
{
    CQVTPToolbarButton* pButton = GetButton(iButton);
    CWnd* pTarget = GetCommandTarget();
    if (pButton == NULL || pTarget == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) ||
        pButton->m_nID == 0 || IsSystemCommand(pButton->m_nID) || pButton->m_nID >= 0xFF00)
        return;
    // A frame says itself whether commands without a handler are disabled. For any other target
    // the answer stays FALSE, and such a button keeps its state.
    BOOL bAutoMenuEnable = FALSE;
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget))
        bAutoMenuEnable = pFrame->m_bAutoMenuEnable;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = (UINT)iButton;
    state.m_nIndexMax = (UINT)GetCount();
    state.m_nID = pButton->m_nID;
    state.DoUpdate(pTarget, IsUserToolCommand(pButton->m_nID) ? FALSE : bAutoMenuEnable);
}

// ---- mnemonics ------------------------------------------------------------------------------

void CQVTPToolBar::BuildMnemonicMap()
{
    m_Mnemonics.RemoveAll();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        if ((pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) || !pButton->m_bText)
            continue;
        // Only the first "&" counts, and one at the very end has no letter after it. "E&xit" is
        // entered under "X".
        const int iAmp = pButton->m_strText.Find(_T('&'));
        if (iAmp < 0 || iAmp == pButton->m_strText.GetLength() - 1)
            continue;
        TCHAR sz[2] = {pButton->m_strText[iAmp + 1], 0};
        ::CharUpper(sz);
        // When two buttons share a letter, the later one replaces the earlier, so the letter leads
        // to the last such button on the bar.
        m_Mnemonics.SetAt((UINT)sz[0], pButton);
    }
}

CQVTPToolbarButton* CQVTPToolBar::FindMnemonic(UINT nUpperChar) const
{
    CQVTPToolbarButton* pButton = NULL;
    return m_Mnemonics.Lookup(nUpperChar, pButton) ? pButton : NULL;
}

BOOL CQVTPToolBar::ProcessShortcutKey(UINT nChar)
{
    if (!CQVTPKeyboardManager::IsKeyPrintable(nChar))
        return FALSE;
    // The map's keys are upper case, so the typed character has to be converted before the lookup.
    CQVTPToolbarButton* pButton = FindMnemonic(CQVTPKeyboardManager::TranslateCharToUpper(nChar));
    if (pButton == NULL)
        return FALSE;
    {
        // The inner scope ends before InvokeButtonCommand: the animation type is back in force by
        // the time a plain command goes out.
        CKeyboardMenuMove noAnimation;
        if (ActivateMenuButton(pButton))
            return TRUE;
    }
    return InvokeButtonCommand(pButton);
}

// ---- tooltips -------------------------------------------------------------------------------

BOOL CQVTPToolBar::GetTooltipText(int iButton, CString& strText) const
{
    strText.Empty();
    const CQVTPToolbarButton* pButton = GetButton(iButton);
    // A button whose menu is down gets no tip, which would only cover the menu.
    if (!Statics().ShowTooltips || pButton == NULL || pButton->IsDroppedDown() ||
        (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator))
        return FALSE;
    const UINT uiCmd = pButton->m_nID;
    // The owning frame's text comes first.
    if (!GetButtonTooltipText(pButton, strText))
    {
        // Three sources in turn: a user button or one without a command shows its own text without
        // the mnemonic mark, a user tool its text as it is, and other commands their resource
        // string.
        if (!IsValidCommand(uiCmd) || pButton->m_bUserButton)
            strText = CQVTPToolbarButton::StripMnemonics(pButton->m_strText);
        else if (IsUserToolCommand(uiCmd))
            strText = pButton->m_strText;
        else
        {
            TCHAR szBuf[257] = {0};
            ::LoadString(AfxGetResourceHandle(), uiCmd, szBuf, 256);
            const CString strRes(szBuf);
            const int iNewline = strRes.Find(_T('\n'));
            // The resource string holds the prompt and the tip, separated by a line break: "Saves
            // the document\nSave" gives "Save", and anything after a second break is cut off. With
            // no break the text stays empty and no tip appears.
            if (iNewline >= 0)
                strText = strRes.Mid(iNewline + 1).SpanExcluding(_T("\n"));
            strText.Remove(_T('&'));
        }
    }
    if (strText.IsEmpty())
        return FALSE;
    CString strKey;
    // The shortcut is added to a text already found, giving for instance "Save (Ctrl+S)"; a
    // shortcut alone never makes a tip.
    if (Statics().ShowShortcutKeys && IsValidCommand(uiCmd) && pButton->FindShortcutKey(strKey) && !strKey.IsEmpty())
        strText += _T(" (") + strKey + _T(")");
    return TRUE;
}

BOOL CQVTPToolBar::GetButtonTooltipText(const CQVTPToolbarButton* pButton, CString& strText) const
{
    // A floating or dropped-down bar's own frame does not own the commands: its top frame does.
    CFrameWnd* pFrame = GetOwningFrame();
    if (pFrame == NULL || pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = QVTPTopFrameOf(const_cast<CQVTPToolBar*>(this));
    return pFrame != NULL && pButton != NULL &&
           CQVTPFrameImpl::FrameButtonTooltipText(pFrame, const_cast<CQVTPToolbarButton*>(pButton), strText);
}

INT_PTR CQVTPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!Statics().ShowTooltips)
        return -1;
    // Child windows of the bar come first, so a control inside a button answers with its own tip.
    const INT_PTR nChild = CQVTPControlBar::OnToolHitTest(point, pTI);
    if (nChild != -1)
        return nChild;
    const int iButton = const_cast<CQVTPToolBar*>(this)->HitTest(point);
    CString strText;
    if (!GetTooltipText(iButton, strText))
        return -1;
    // GetButton cannot give NULL here: GetTooltipText has just returned TRUE, which it does only
    // for an existing button.
    const UINT uiCmd = GetButton(iButton)->m_nID;
    if (pTI != NULL)
    {
        CString strDescription;
        if (CFrameWnd* pFrame = GetOwningFrame())
            if (IsValidCommand(uiCmd))
                pFrame->GetMessageString(uiCmd, strDescription);
        CQVTPTooltipManager::SetToolTexts(pTI, m_pToolTip, QVTP_TOOLTIP_TYPE_TOOLBAR, strText, strDescription);
        GetItemRect(iButton, &pTI->rect);
        // An id of -1 is changed to 0, here and in the return value, because -1 as a result means
        // that nothing was hit.
        pTI->uId = uiCmd == (UINT)-1 ? 0 : uiCmd;
        pTI->hwnd = m_hWnd;
    }
    return uiCmd == (UINT)-1 ? 0 : (INT_PTR)uiCmd;
}

CFrameWnd* CQVTPToolBar::GetOwningFrame() const
{
    // A floating bar's mini frame is not the frame that owns the commands.
    if (CFrameWnd* pDockSite = GetDockSite())
        return pDockSite;
    return DYNAMIC_DOWNCAST(CFrameWnd, GetCommandTarget());
}

void CQVTPToolBar::UpdateTooltips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    // A tool control destroyed and made again (m_nToolCount back to 0) holds none of ours.
    if (m_nToolCount == 0)
        m_registeredTools.clear();
    const RegisteredTool none = {FALSE, CRect()};
    size_t i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_Buttons.GetNext(pos));
        // The tools are registered by position, with i + 1 as id. Each position's last known state
        // is compared with the present one, so the tooltip control hears only of differences.
        const RegisteredTool old = i < m_registeredTools.size() ? m_registeredTools[i] : none;
        RegisteredTool now = none;
        CString strText;
        // A button for which SetupControlTooltip returns TRUE gets no rectangle from the bar. If
        // it had one before, the tool is deleted below.
        if (pButton->m_nStyle != CQVTPToolbarButton::StyleSeparator &&
            !pButton->SetupControlTooltip(this, (int)i, m_pToolTip, strText))
            now = RegisteredTool{TRUE, pButton->m_rect};
        // The text comes by callback: only the rectangle matters.
        if (old.bRect && !now.bRect)
            m_pToolTip->DelTool(this, (UINT_PTR)(i + 1));
        else if (!old.bRect && now.bRect)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, now.rect, (UINT_PTR)(i + 1));
        else if (now.bRect && now.rect != old.rect)
            m_pToolTip->SetToolRect(this, (UINT_PTR)(i + 1), now.rect);
        if (i < m_registeredTools.size())
            m_registeredTools[i] = now;
        else
            m_registeredTools.push_back(now);
    }
    // Positions left over from a longer bar: after going from 5 buttons to 3, the tools with ids 4
    // and 5 are deleted before the list is shortened.
    for (size_t j = i; j < m_registeredTools.size(); j++)
        if (m_registeredTools[j].bRect)
            m_pToolTip->DelTool(this, (UINT_PTR)(j + 1));
    m_registeredTools.resize(i);
    m_nToolCount = (int)i;
}

BOOL CQVTPToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // Only the bar's own tooltip control is answered here; requests from other ones go to the base
    // class.
    if (pHdr != NULL && pHdr->code == TTN_NEEDTEXTW && m_pToolTip != NULL && pHdr->hwndFrom == m_pToolTip->m_hWnd)
    {
        // The tip is for the button under the cursor.
        static CString s_strText; // lives on while the tooltip shows it
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        TOOLINFO ti = {};
        ti.cbSize = sizeof(TOOLINFO);
        // The hit test leaves an allocated text in ti, which this method has to free. It is
        // therefore copied to s_strText first. LPSTR_TEXTCALLBACK is a marker and no memory, so it
        // must not reach free.
        const INT_PTR nHit = OnToolHitTest(point, &ti);
        const BOOL bText = nHit != -1 && ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK;
        if (bText)
            s_strText = ti.lpszText;
        if (ti.lpszText != LPSTR_TEXTCALLBACK)
            free(ti.lpszText);
        if (!bText)
            return FALSE;
        pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(s_strText));
        m_pToolTip->SendMessage(WM_SETFONT, (WPARAM)qvtpGlobalData.FontRegular.GetSafeHandle());
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return CQVTPControlBar::OnNotify(wParam, lParam, pResult);
}

BOOL CQVTPToolBar::PreTranslateMessage(MSG* pMsg)
{
    // Comes before any return, so the tooltip control sees the keys handled below too.
    QVTPRelayTooltipEvent(m_pToolTip, pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
    {
        // Esc undoes one thing at a time, in this order: a running stretch, then a dropped list,
        // then the highlight and the focus.
        if (m_bStretching)
        {
            EndStretch(); // Esc abandons a width stretch
            return TRUE;
        }
        // A combo box with its list down: the list closes, the choice made before it dropped
        // stays (a row the pointer went over was not chosen) and the focus goes back to the
        // frame, as Esc in the bar's edit boxes gives it.
        if (const HWND hCombo = DroppedComboOf(pMsg->hwnd, m_hWnd))
        {
            ::SendMessage(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
            {
                CQVTPToolbarComboBoxButton* pCombo =
                    DYNAMIC_DOWNCAST(CQVTPToolbarComboBoxButton, m_Buttons.GetNext(pos));
                if (pCombo != NULL && pCombo->IsOwnerOf(hCombo))
                    pCombo->SelectItem(pCombo->GetCurSel(), FALSE);
            }
            if (CFrameWnd* pFrame = GetTopLevelFrame())
                pFrame->SetFocus();
            return TRUE;
        }
        CancelButtonPress();
        RestoreFocus();
        return TRUE;
    }
    return CQVTPControlBar::PreTranslateMessage(pMsg);
}

// ---- context help ---------------------------------------------------------------------------

namespace
{
// Whether the window lies in a popup menu opened from a button of the bar, directly or
// through sub-menus.
BOOL IsInMenuOfBar(HWND hWnd, const CQVTPToolBar* pBar)
{
    CQVTPPopupMenu* pMenu = NULL;
    // Finds the nearest popup around the window, since the mouse is usually over a bar inside the
    // menu and not over the menu window itself. From there the second loop climbs through the
    // parent menus.
    for (HWND h = hWnd; h != NULL && pMenu == NULL; h = ::GetParent(h))
        pMenu = DYNAMIC_DOWNCAST(CQVTPPopupMenu, CWnd::FromHandlePermanent(h));
    for (; pMenu != NULL; pMenu = pMenu->GetParentPopupMenu())
        if (pMenu->m_pParentBtn != NULL && pMenu->m_pParentBtn->m_pWndParent == pBar)
            return TRUE;
    return FALSE;
}

LRESULT CALLBACK ToolbarMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CQVTPToolBarStatics& s = CQVTPToolBar::Statics();
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(s.hMouseHook, nCode, wParam, lParam);
    // Other mouse messages pass through untouched: returning 0 lets the message go on to its
    // window.
    if (wParam != WM_MOUSEMOVE)
        return 0;
    const MOUSEHOOKSTRUCT* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    // The window is found from the position, not from the message, because a window holding the
    // capture would receive moves meant for another.
    const HWND hUnder = ::WindowFromPoint(pInfo->pt);
    // A handle with no permanent object in this thread, such as another program's window, gives
    // NULL and so counts as "no bar".
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, CWnd::FromHandlePermanent(hUnder));
    if (pBar != NULL)
    {
        CPoint pt = pInfo->pt;
        pBar->ScreenToClient(&pt);
        // The move is delivered directly, in client coordinates. Sent messages do not pass through
        // a mouse hook, so this does not call the procedure again.
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    // Taken into a local, as the messages sent above and below can change what is open on the
    // screen.
    CQVTPToolBar* pLast = s.pHookLastBar;
    // A bar the mouse left lets go of its hot button, unless the mouse went into its menu.
    if (pLast != NULL && pLast != pBar && ::IsWindow(pLast->GetSafeHwnd()) && !IsInMenuOfBar(hUnder, pLast))
        pLast->SendMessage(WM_CANCELMODE);
    // The bar under the mouse may have gone with a menu closed by these messages.
    s.pHookLastBar = pBar != NULL && CWnd::FromHandlePermanent(hUnder) == pBar ? pBar : NULL;
    return 0;
}
} // namespace

void CQVTPToolBar::InstallMouseHook(BOOL bInstall)
{
    CQVTPToolBarStatics& s = Statics();
    if (bInstall)
    {
        // A second install does nothing, so the first hook's handle is not lost. The hook covers
        // the calling thread alone, and for a procedure in the same process no module handle is
        // needed.
        if (s.hMouseHook == NULL)
            s.hMouseHook = ::SetWindowsHookEx(WH_MOUSE, ToolbarMouseHook, NULL, ::GetCurrentThreadId());
        return;
    }
    if (s.hMouseHook != NULL)
    {
        ::UnhookWindowsHookEx(s.hMouseHook);
        // Cleared before the bars are cancelled, because ShowCommandMessageString and OnMouseLeave
        // do nothing as long as the handle is set.
        s.hMouseHook = NULL;
    }
    s.pHookLastBar = NULL;
    // Cancelling a bar may close its open menu, and the menu's bars leave the list and are
    // deleted on the way: go by the windows there were, and reach each one only while it lives.
    std::vector<HWND> bars;
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, GetAllToolbars().GetNext(pos));
        if (pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()))
            bars.push_back(pBar->GetSafeHwnd());
    }
    // The handle is looked up again for each bar. One deleted by an earlier cancel yields NULL and
    // is skipped, where a stored pointer would be left dangling.
    for (HWND hBar : bars)
        if (CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, CWnd::FromHandlePermanent(hBar)))
            pBar->SendMessage(WM_CANCELMODE);
}
