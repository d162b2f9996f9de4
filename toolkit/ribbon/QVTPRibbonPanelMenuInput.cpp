// The ribbon panel menu bar's input: mouse, sub-menu timers, element clicks, keys, scroll
// bars, context menu, tooltips and accessibility; the popup's keys, wheel, press and close.
#include "QVTPRibbonPanelMenu.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonEditCtrl.h"
#include "QVTPRibbonElements.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPTooltipSettings.h"

// Handles what the user does to a ribbon panel popup: the bar inside it takes mouse, timers, keys,
// scrolling, tooltips and accessibility, and the popup around it passes keys, wheel and presses on
// to the bar. Mouse moves set the hot element, and in menu mode a hot change starts timers that
// OnTimer turns into sub-menus opening or closing. m_pPendingOpen and m_pPendingClose carry that
// state between the two. The bar works on either one panel or a category of panels. Many calls can
// destroy the window, so handlers keep its handle in a local and test it before going on.
BEGIN_MESSAGE_MAP(CQVTPRibbonPanelMenuBar, CQVTPPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_MOUSELEAVE, &CQVTPRibbonPanelMenuBar::OnMouseLeave)
    ON_REGISTERED_MESSAGE(QVTM_UPDATETOOLTIPS, &CQVTPRibbonPanelMenuBar::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CQVTPRibbonPanelMenuBar::OnNeedTipText)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CQVTPRibbonPanelMenu, CQVTPPopupMenu)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// Gives the cursor's present place in pWnd's client coordinates. Timer and tooltip handlers get no
// point with their message, so they ask here.
CPoint CursorIn(const CWnd* pWnd)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(pWnd->GetSafeHwnd(), &pt);
    return pt;
}
} // namespace

// ---- creation and tooltips ------------------------------------------------------------------------

CScrollBar* CQVTPRibbonPanelMenuBar::MakeScrollBar(BOOL bVert, UINT nID)
{
    // The themed scroll bar lives in the controls library; the plain one stands in without it.
    CObject* pObject = CRuntimeClass::CreateObject("CQVTPScrollBar");
    // CreateObject gives NULL when no class of that name is registered, and the cast gives NULL
    // for an object of another kind. Both cases end in the plain bar below, and deleting a NULL
    // pObject does nothing.
    CScrollBar* pBar = DYNAMIC_DOWNCAST(CScrollBar, pObject);
    if (pBar == NULL)
    {
        delete pObject;
        pBar = new CScrollBar;
    }
    // The bar starts with an empty rectangle, so it shows nothing until it is given a size.
    if (!pBar->Create(WS_CHILD | WS_VISIBLE | (bVert ? SBS_VERT : SBS_HORZ), CRect(0, 0, 0, 0), this, nID))
    {
        // On failure the caller stores NULL, which is why users of the two scroll bar members test
        // them first.
        delete pBar;
        return NULL;
    }
    return pBar;
}

void CQVTPRibbonPanelMenuBar::CreateToolTipControl()
{
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    const BOOL bTooltipsOff = pRibbonBar != NULL && !pRibbonBar->IsToolTipAllowed();
    // Only a floaty that is not screen wide goes without the control when tooltips are off. Other
    // bars create it anyway, and OnNeedTipText refuses the text instead.
    if (m_bIsFloaty && !m_bScreenWidth && bTooltipsOff)
        return;
    if (!CQVTPTooltipManager::MakeTooltipControl(m_pToolTipCtrl, this, RibbonTooltipType) || m_pToolTipCtrl == NULL)
        return;
    // Setting a maximum width also lets a standard tooltip break its text into several lines.
    m_pToolTipCtrl->SetMaxTipWidth(640);
    CRect rectClient;
    GetClientRect(rectClient);
    // One tool with id 1 covers the whole client area, not one per element. The callback text
    // makes the control ask OnNeedTipText each time, which finds the element under the cursor.
    // OnSize must keep this rectangle in step with the window.
    m_pToolTipCtrl->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, 1);
}

int CQVTPRibbonPanelMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from WM_CREATE makes Windows give up creating the window.
    if (CQVTPPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateToolTipControl();
    // Scroll bars are made for galleries and backstage views alone, and the horizontal one just
    // for backstage.
    if ((m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL) || IsBackstageView())
    {
        m_pScrollBarVert = MakeScrollBar(TRUE, 1);
        // The panel gets a plain copy of the pointer. The bar stays the owner and deletes the
        // object in OnDestroy.
        if (m_pPanel != NULL)
            m_pPanel->m_pScrollBar = m_pScrollBarVert;
        if (IsBackstageView())
        {
            m_pScrollBarHorz = MakeScrollBar(FALSE, 2);
            if (m_pPanel != NULL)
                m_pPanel->m_pScrollBarHorz = m_pScrollBarHorz;
        }
    }
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    // When the ribbon is already being driven by keys as the popup opens, the popup starts with
    // key tips on as well.
    if (pRibbonBar != NULL && pRibbonBar->GetKeyboardNavigationLevel() >= 0)
        m_bKeyTips = m_bKeyTipsPending = TRUE;
    ::GetCursorPos(&m_ptStartCursor);
    return 0;
}

void CQVTPRibbonPanelMenuBar::OnDestroy()
{
    // The timers go first, so that none fires while the objects they use are being taken down.
    KillTimer(TimerOpenMenu);
    KillTimer(TimerCloseMenu);
    KillTimer(TimerAutoRepeat);
    KillTimer(TimerAccHover);
    CQVTPTooltipManager::DestroyTooltipControl(m_pToolTipCtrl);
    // Each window is destroyed before its object is deleted, and the member is cleared so that
    // later tests see no bar.
    for (CScrollBar** ppBar : {&m_pScrollBarVert, &m_pScrollBarHorz})
    {
        if (*ppBar == NULL)
            continue;
        (*ppBar)->DestroyWindow();
        delete *ppBar;
        *ppBar = NULL;
    }
    // The panel's copies would otherwise point at the deleted scroll bars.
    if (m_pPanel != NULL)
        m_pPanel->m_pScrollBar = m_pPanel->m_pScrollBarHorz = NULL;
    CQVTPPopupMenuBar::OnDestroy();
}

void CQVTPRibbonPanelMenuBar::OnSize(UINT nType, int cx, int cy)
{
    CQVTPPopupMenuBar::OnSize(nType, cx, cy);
    if (m_pToolTipCtrl != NULL && m_pToolTipCtrl->GetSafeHwnd() != NULL)
        m_pToolTipCtrl->SetToolRect(this, 1, CRect(0, 0, cx, cy));
}

LRESULT CQVTPRibbonPanelMenuBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a mask of tooltip types, so the control is made anew only when the ribbon's type
    // is among them.
    if ((wParam & RibbonTooltipType) != 0)
        CreateToolTipControl();
    return 0;
}

void CQVTPRibbonPanelMenuBar::PopTooltip()
{
    if (m_pToolTipCtrl != NULL && m_pToolTipCtrl->GetSafeHwnd() != NULL)
        m_pToolTipCtrl->SendMessage(TTM_POP);
}

// Supplies the tip text for the element under the cursor. FALSE means that no text is given here
// and lets the notification go on to other handlers; TRUE ends its routing.
BOOL CQVTPRibbonPanelMenuBar::OnNeedTipText(UINT /*nID*/, NMHDR* pNMH, LRESULT* pResult)
{
    // The tooltip control reads the text through a pointer after this method has returned, so the
    // string must outlive the call. It is shared by all bars and overwritten by the next request.
    static CString s_strTip;
    if (m_pToolTipCtrl == NULL || pNMH->hwndFrom != m_pToolTipCtrl->GetSafeHwnd())
        return FALSE;
    CQVTPPopupMenu* pActive = CQVTPPopupMenu::GetActiveMenu();
    // While another popup is the active menu, such as an open sub-menu, this bar stays silent.
    if (pActive != NULL && pActive->GetSafeHwnd() != ::GetParent(GetSafeHwnd()))
        return FALSE;
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar != NULL && !pRibbonBar->IsToolTipAllowed())
        return FALSE;
    const BOOL bGalleryMenu = m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL;
    CQVTPBaseRibbonElement* pHit = HitTestElement(CursorIn(this));
    // In a gallery popup, elements that open a menu show no tip.
    if (pHit == NULL || (bGalleryMenu && pHit->HasMenu()))
        return FALSE;
    s_strTip = pHit->GetToolTipWithShortcut();
    if (s_strTip.IsEmpty())
        return FALSE;

    if (CQVTPToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CQVTPToolTipCtrl, m_pToolTipCtrl))
    {
        if (pRibbonBar != NULL)
            pTip->SetFixedWidth(pRibbonBar->GetTooltipFixedWidthRegular(), pRibbonBar->GetTooltipFixedWidthLargeImage());
        // Without a ribbon bar there is no setting to consult, and the description is shown.
        if (pRibbonBar == NULL || pRibbonBar->IsToolTipDescrAllowed())
            pTip->SetDescription(pHit->GetDescription());
        pTip->SetRibbonElement(pHit);
        // Outside menus, galleries and flat bars the tip hangs from the window's bottom edge,
        // lined up with the element's left side, so it does not cover the panel's own elements.
        if (!m_bMenuMode && !bGalleryMenu && !m_bFlat)
        {
            CRect rectElement = pHit->GetRect();
            ClientToScreen(rectElement);
            CRect rectWindow;
            GetWindowRect(rectWindow);
            pTip->SetLocation(rectElement.left, rectWindow.bottom);
        }
    }
    // Lifts the tip among the topmost windows without moving, sizing or activating it; activation
    // would take the focus from where it is.
    if (m_bKeyTips)
        m_pToolTipCtrl->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    pInfo->lpszText = const_cast<LPWSTR>((LPCWSTR)s_strTip);
    *pResult = 0;
    return TRUE;
}

// ---- mouse ---------------------------------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The point (-1, -1) stands for "the mouse has left" throughout this method; OnMouseLeave
    // passes it in.
    CQVTPPopupMenuBar::OnMouseMove(nFlags, point);
    if (qvtpGlobalData.IsAccessibilityOn && m_pPanel != NULL)
    {
        const int nIndex = m_pPanel->HitTestIndex(point);
        // Setting a running timer again restarts it, so screen readers hear of an element only
        // once the cursor has stayed on it for AccHoverDelay. Sweeping over five elements reports
        // just the last.
        if (nIndex != -1 && nIndex != m_nAccHoverIndex)
        {
            m_nAccHoverIndex = nIndex;
            SetTimer(TimerAccHover, AccHoverDelay, NULL);
        }
    }
    if ((m_pPanel != NULL && !m_pPanel->m_bMenuMode && m_pPanel->GetDroppedDownElement() != NULL) ||
        (m_pCategory != NULL && AskCategory(m_pCategory, &CQVTPRibbonPanel::GetDroppedDownElement) != NULL))
        return;

    // A popup opened under the cursor does not take small moves as hovering.
    if (m_ptStartCursor != CPoint(-1, -1) && point != CPoint(-1, -1))
    {
        // The start point was taken in screen coordinates when the window was created, so the
        // client point is converted before comparing.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // Both distances must stay under the slack for the move to be ignored. One larger move in
        // either direction is enough to go on.
        if (abs(ptScreen.x - m_ptStartCursor.x) < StartMoveSlack && abs(ptScreen.y - m_ptStartCursor.y) < StartMoveSlack)
            return;
        // From here on the slack test is off for the life of the window.
        m_ptStartCursor = CPoint(-1, -1);
    }

    if (point == CPoint(-1, -1))
        m_bTracked = FALSE;
    else if (!m_bTracked)
    {
        m_bTracked = TRUE;
        // Windows sends WM_MOUSELEAVE once per request, so m_bTracked records that one is out and
        // OnMouseLeave clears it for the next entry.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&tme);
        // The mouse comes back with the button up, so it was released outside, where the panel
        // could not see it. The pressed look left on the element is removed.
        if (m_pPanel != NULL && (nFlags & MK_LBUTTON) == 0)
            if (CQVTPBaseRibbonElement* pPressed = m_pPanel->GetPressedElement())
            {
                pPressed->m_bIsPressed = FALSE;
                m_pPanel->RedrawElement(pPressed);
            }
    }

    if (m_pCategory != NULL)
    {
        // A category tracks hot elements across its own panels, so the sub-menu logic below is for
        // a single panel only.
        m_pCategory->OnMouseMove(point);
        return;
    }
    if (m_pPanel == NULL)
        return;
    const BOOL bWasHighlighted = m_pPanel->IsHighlighted();
    // The old hot element is remembered before the panel handles the move, since comparing the two
    // is the only sign here that the hot element changed.
    CQVTPBaseRibbonElement* pOldHot = m_pPanel->GetHighlightedElement();
    const HWND hWnd = GetSafeHwnd();
    m_pPanel->OnMouseMove(point != CPoint(-1, -1), point);
    if (!::IsWindow(hWnd))
        return;
    if (m_pPanel->GetHighlightedElement() != pOldHot)
        OnHotElementChanged(m_pPanel->GetHighlightedElement());
    // The whole bar is redrawn just on the move that finds the panel not yet highlighted; later
    // moves leave redrawing to the elements.
    if (::IsWindow(hWnd) && !bWasHighlighted)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CQVTPRibbonPanelMenuBar::OnMouseLeave(WPARAM, LPARAM)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // The message also comes when the cursor passes onto a child window such as a scroll bar. It
    // is then still inside the client area, and the highlight is kept.
    if (!rectClient.PtInRect(CursorIn(this)))
    {
        OnMouseMove(0, CPoint(-1, -1));
        if (!IsAlive())
            return 0;
        // OnMouseMove may have returned early because of an open drop-down, so the panel is told
        // directly that the mouse is gone.
        if (m_pPanel != NULL)
            m_pPanel->OnMouseMove(FALSE, CPoint(-1, -1));
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    m_bTracked = FALSE;
    return 0;
}

// Safe to call with no repeat running; each new press, release and context menu calls it to start
// from a clean state.
void CQVTPRibbonPanelMenuBar::EndRepeat()
{
    KillTimer(TimerAutoRepeat);
    m_bRepeating = FALSE;
    m_pRepeatElement = NULL;
    m_rectRepeat.SetRectEmpty();
}

void CQVTPRibbonPanelMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const HWND hWnd = GetSafeHwnd();
    CQVTPPopupMenuBar::OnLButtonDown(nFlags, point);
    if (!::IsWindow(hWnd))
        return;
    // An open drop-down makes OnMouseMove return early outside menu mode, so it is closed before
    // the hot element is brought up to date.
    if (CQVTPRibbonButton* pDropped = GetDroppedDownButton())
        pDropped->ClosePopupMenu();
    // Makes the element under the press the hot one first, even when no move came before it.
    OnMouseMove(nFlags, point);
    if (!::IsWindow(hWnd))
        return;
    EndRepeat();
    CQVTPBaseRibbonElement* pPressed = NULL;
    if (m_pCategory != NULL)
        pPressed = m_pCategory->OnLButtonDown(point);
    else if (m_pPanel != NULL)
        pPressed = m_pPanel->OnLButtonDown(point);
    if (!::IsWindow(hWnd))
        return;
    int nDelay = AutoRepeatDelay;
    // Elements that scroll repeat while held down. The rectangle is kept so that OnTimer can tell
    // when the cursor has left the place that was pressed.
    if (pPressed != NULL && pPressed->IsScrollItem(nDelay))
    {
        SetTimer(TimerAutoRepeat, nDelay, NULL);
        m_bRepeating = TRUE;
        m_pRepeatElement = pPressed;
        m_rectRepeat = pPressed->GetRect();
    }
    if (m_bFlat)
        SetFocus();
}

void CQVTPRibbonPanelMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Stops the repeat before anything else, so no further step can follow the release.
    EndRepeat();
    const HWND hWnd = GetSafeHwnd();
    CQVTPPopupMenuBar::OnLButtonUp(nFlags, point);
    if (!::IsWindow(hWnd))
        return;
    if (m_pCategory != NULL)
        m_pCategory->OnLButtonUp(point);
    else if (m_pPanel != NULL)
        m_pPanel->OnLButtonUp(point);
    if (!::IsWindow(hWnd))
        return;
    // The click may have moved or closed things, so the hot element is worked out again from where
    // the cursor is now, not from the message's point.
    OnMouseMove(0, CursorIn(this));
    if (::IsWindow(hWnd) && m_bFlat)
        RedrawWindow();
}

void CQVTPRibbonPanelMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const HWND hWnd = GetSafeHwnd();
    CQVTPPopupMenuBar::OnLButtonDblClk(nFlags, point);
    if (!::IsWindow(hWnd))
        return;
    if (IsBackstage())
        if (CQVTPRibbonButton* pDropped = GetDroppedDownButton())
            pDropped->ClosePopupMenu();
    // Windows sends this message in place of the second button-down, so that press never reaches
    // OnLButtonDown. Passing it on as a release lets two quick clicks count as two.
    if (CQVTPBaseRibbonElement* pHit = HitTestElement(point))
        pHit->OnMouseUp(point);
}

void CQVTPRibbonPanelMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    if (m_bFlat)
        return;
    CWnd::OnSetFocus(pOldWnd);
}

// ---- timers and sub-menus ---------------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::StopOpenTimer()
{
    if (m_pPendingOpen != NULL)
        KillTimer(TimerOpenMenu);
}

// Carries out a waiting close at once instead of at its timer. The member is cleared before
// closing, since the close can destroy the window and this object with it.
void CQVTPRibbonPanelMenuBar::CloseDelayedSubMenu()
{
    if (m_pPendingClose == NULL)
        return;
    KillTimer(TimerCloseMenu);
    CQVTPBaseRibbonElement* pElement = m_pPendingClose;
    m_pPendingClose = NULL;
    pElement->m_bClosePending = FALSE;
    pElement->ClosePopupMenu();
}

// Calls off a waiting close, so the sub-menu that is already open stays open. With no close
// waiting it does nothing.
void CQVTPRibbonPanelMenuBar::OpenDelayedSubMenu()
{
    if (m_pPendingClose == NULL || m_pPanel == NULL)
        return;
    m_pPendingClose->m_bClosePending = FALSE;
    CQVTPBaseRibbonElement* pOldHot = m_pPanel->GetHighlightedElement();
    // Puts the highlight back on the sub-menu's owner by playing a move onto its corner. This also
    // stops a waiting open of another item, because OnTimer opens only an element that is still
    // highlighted.
    m_pPanel->OnMouseMove(TRUE, m_pPendingClose->GetRect().TopLeft());
    if (pOldHot != m_pPendingClose)
    {
        if (pOldHot != NULL)
            pOldHot->Redraw();
        m_pPendingClose->Redraw();
    }
    m_pPendingClose = NULL;
    KillTimer(TimerCloseMenu);
    UpdateWindow();
}

void CQVTPRibbonPanelMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TimerOpenMenu:
    {
        // Windows timers repeat until killed, so the one-shot ones stop themselves first.
        KillTimer(TimerOpenMenu);
        PopTooltip();
        const CPoint pt = CursorIn(this);
        // The cursor has come back to the item whose sub-menu is open, so that one is kept and no
        // other opens.
        if (m_pPendingClose != NULL && m_pPendingClose->GetRect().PtInRect(pt))
            return;
        const HWND hWnd = GetSafeHwnd();
        // The old sub-menu must be gone before the new one opens, or both would show at once.
        CloseDelayedSubMenu();
        if (!::IsWindow(hWnd))
            return;
        CQVTPBaseRibbonElement* pOpen = m_pPendingOpen;
        m_pPendingOpen = NULL;
        // The cursor may have moved on during the delay; an item that is no longer highlighted is
        // not opened.
        if (pOpen != NULL && pOpen->IsHighlighted())
            pOpen->OnShowPopupMenu();
        return;
    }
    case TimerCloseMenu:
    {
        KillTimer(TimerCloseMenu);
        // Back over the owner, the sub-menu stays. The mark is left in place, and
        // OnHotElementChanged removes it when that button becomes hot again.
        if (m_pPendingClose == NULL || m_pPendingClose->GetRect().PtInRect(CursorIn(this)))
            return;
        CQVTPBaseRibbonElement* pElement = m_pPendingClose;
        m_pPendingClose = NULL;
        pElement->m_bClosePending = FALSE;
        const HWND hWnd = GetSafeHwnd();
        pElement->ClosePopupMenu();
        // With the sub-menu gone, this bar's popup becomes the active menu again, provided closing
        // did not take it down too.
        if (::IsWindow(hWnd))
            if (CQVTPRibbonPanelMenu* pMenu = GetPanelMenu())
                CQVTPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), pMenu);
        return;
    }
    case TimerAutoRepeat:
    {
        const CPoint pt = CursorIn(this);
        // Leaving the pressed rectangle ends the repeat for good; coming back with the button
        // still down does not resume it.
        if (m_pRepeatElement == NULL || !m_rectRepeat.PtInRect(pt))
        {
            EndRepeat();
            return;
        }
        // The hit test compares the element itself as well, as another may have taken that place.
        // FALSE from OnAutoRepeat means there is nothing more to repeat.
        if (HitTestElement(pt) == m_pRepeatElement && !m_pRepeatElement->OnAutoRepeat())
            KillTimer(TimerAutoRepeat);
        return;
    }
    case TimerAccHover:
    {
        KillTimer(TimerAccHover);
        CRect rectClient;
        GetClientRect(rectClient);
        const CPoint pt = CursorIn(this);
        if (!rectClient.PtInRect(pt))
            return;
        CQVTPRibbonElementArray arElements;
        GetAccElements(arElements);
        CQVTPBaseRibbonElement* pHit = HitTestElement(pt);
        for (int i = 0; pHit != NULL && i < arElements.GetSize(); i++)
            if (arElements[i] == pHit)
            {
                pHit->FillAccData(this, &m_AccData);
                // Child ids count from 1, because 0 means the window itself in accessibility
                // calls. The element at index 2 is reported as child 3, which FillItemAccData
                // turns back into 2.
                qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, i + 1);
                break;
            }
        return;
    }
    }
    CQVTPPopupMenuBar::OnTimer(nIDEvent);
}

// Decides which sub-menu to close or open after the hot element changes. Closing by mouse is
// delayed, so the user can cross other items on the way to an open sub-menu.
void CQVTPRibbonPanelMenuBar::OnHotElementChanged(CQVTPBaseRibbonElement* pHot)
{
    if (m_pPanel == NULL || !m_pPanel->m_bMenuMode)
        return;
    CQVTPRibbonButton* pDropped = DYNAMIC_DOWNCAST(CQVTPRibbonButton, m_pPanel->GetDroppedDownElement());
    CQVTPRibbonButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonButton, pHot);
    // Moving onto empty space leaves the open sub-menu alone.
    if (pDropped != NULL && pHot == NULL)
        return;

    // On the open button but off its menu part counts as leaving it.
    BOOL bChanged = pDropped != pHot;
    if (!bChanged && pDropped != NULL && !pDropped->GetMenuRect().IsRectEmpty() && !pDropped->IsMenuPartHighlighted())
        bChanged = TRUE;

    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    CQVTPBaseRibbonElement* pOpener = pMenu != NULL ? pMenu->GetParentRibbonElement() : NULL;
    if (bChanged)
    {
        if (pDropped != NULL)
        {
            // This can run inside a key message as well as a mouse one. With keys there is no
            // cursor path to allow for, so the sub-menu closes without delay.
            const MSG* pMsg = GetCurrentMessage();
            if (CQVTPToolBar::IsCustomizeMode() || (pMsg != NULL && pMsg->message == WM_KEYDOWN))
            {
                KillTimer(TimerCloseMenu);
                if (m_pPendingClose != NULL)
                    m_pPendingClose->m_bClosePending = FALSE;
                m_pPendingClose = NULL;
                pDropped->ClosePopupMenu();
                if (pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()))
                    CQVTPPopupMenu::ActivatePopupMenu(GetTopLevelFrame(), pMenu);
            }
            else
            {
                m_pPendingClose = pDropped;
                pDropped->m_bClosePending = TRUE;
                // Set one millisecond shorter than the open timer so the close falls due first: a
                // delay of 400 gives 399 and 400, and 0 stays 0. Should the open timer come first
                // all the same, it does the close itself.
                SetTimer(TimerCloseMenu, std::max(0, GetMenuShowDelay() - 1), NULL);
                pDropped->Redraw();
            }
        }
        if (pButton != NULL && pButton->HasMenu())
        {
            KillTimer(TimerOpenMenu);
            m_pPendingOpen = pButton;
            // The hot button can be the very one just marked for closing, when the cursor is on it
            // but off its menu part. The close is called off if the button has no separate menu
            // part or the cursor is now in it; otherwise it runs its course.
            if (pButton == m_pPendingClose)
            {
                const CRect rectMenu = pButton->GetMenuRect();
                if (rectMenu.IsRectEmpty() || rectMenu.PtInRect(CursorIn(this)))
                {
                    OpenDelayedSubMenu();
                    m_pPendingOpen = NULL;
                }
            }
            else
                SetTimer(TimerOpenMenu, GetMenuShowDelay(), NULL);
        }
        if (pMenu != NULL)
        {
            // Moving into a sub-menu keeps it open.
            CQVTPRibbonPanelMenuBar* pParentBar = GetParentPanelMenuBar();
            // A slanting move towards this sub-menu can cross other items of the parent, which
            // marks the opener for closing. Arriving here clears that mark before the parent's
            // timer runs out.
            if (pParentBar != NULL && pOpener != NULL && pParentBar->m_pPendingClose == pOpener)
                pParentBar->OpenDelayedSubMenu();
        }
    }
    else if (pButton != NULL && pButton == m_pPendingClose)
    {
        // The cursor is back on the open button in time, so the waiting close is dropped and
        // nothing has to reopen.
        pButton->m_bClosePending = FALSE;
        m_pPendingClose = NULL;
        KillTimer(TimerCloseMenu);
    }
}

// ---- element click --------------------------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::OnElementClick(CQVTPBaseRibbonElement* pElement, CPoint /*point*/)
{
    if (pElement == NULL)
        return;
    const HWND hWnd = GetSafeHwnd();
    pElement->m_bIsPressed = pElement->m_bIsHighlighted = FALSE;
    pElement->Redraw();

    // The gallery button gets the first say; if it takes the click, no command is sent from here
    // and the popup is not closed here.
    if (m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL &&
        m_pPanel->m_pPaletteButton->OnClickMenuItem(pElement))
        return;

    const BOOL bSent = pElement->NotifyCommand(TRUE);
    // The command may have closed the popup, after which no member may be touched. A bar that had
    // no window to begin with passes the test.
    if (hWnd != NULL && !::IsWindow(hWnd))
        return;
    if (m_bFlat)
        return;
    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    if (m_bIsFloaty)
    {
        // A floaty stays open under the click; shown with a context menu it starts fading now.
        if (CQVTPRibbonFloaty* pFloaty = DYNAMIC_DOWNCAST(CQVTPRibbonFloaty, pMenu))
            if (pFloaty->IsContextMode())
                pFloaty->SwitchToFading();
        return;
    }
    if (bSent && pMenu != NULL)
    {
        CQVTPRibbonPanelMenuBar* pParentBar = GetParentPanelMenuBar();
        if (CQVTPRibbonPanelMenu* pGrandParent = pParentBar != NULL ? pParentBar->GetPanelMenu() : NULL)
            pGrandParent->SetAsRibbonPanelMenu(TRUE);
    }
    if (IsBackstageView())
    {
        // Posting lets the click finish before the view closes. If no command was sent, the view
        // stays open.
        if (bSent)
            PostMessage(WM_CLOSE);
        return;
    }
    // Sending closes the popup before the call returns and may destroy this bar, so it has to stay
    // the last step.
    if (hWnd != NULL && GetParent() != NULL)
        GetParent()->SendMessage(WM_CLOSE);
}

// ---- keyboard ----------------------------------------------------------------------------------------------

BOOL CQVTPRibbonPanelMenuBar::ProcessKey(UINT nChar)
{
    // Both are the standard context menu keys. The point (-1, -1) tells OnContextMenu to use the
    // focused element instead of the cursor.
    if ((nChar == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) || nChar == VK_APPS)
    {
        OnContextMenu(this, CPoint(-1, -1));
        return TRUE;
    }
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    // Key tips come before navigation, so a letter that belongs to a tip never reaches the panels.
    if (pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL && pRibbonBar->ProcessKeyTipKey(nChar))
        return TRUE;
    CQVTPDisableMenuAnimation noAnimation;
    if (m_pPanel != NULL)
        return m_pPanel->ProcessKey(nChar);
    if (m_pCategory != NULL)
    {
        // With a drop-down open in the category, Tab is left to others instead of moving among the
        // panels.
        if (nChar == VK_TAB && AskCategory(m_pCategory, &CQVTPRibbonPanel::GetDroppedDownElement) != NULL)
            return FALSE;
        // The panels are asked in order, and the first to take the key ends the search.
        for (int i = 0; i < m_pCategory->GetPanelCount(); i++)
            if (m_pCategory->GetPanel(i)->ProcessKey(nChar))
                return TRUE;
    }
    return FALSE;
}

// The result is ProcessKey's yes or no, not a button index.
int CQVTPRibbonPanelMenuBar::GetNextButtonIndexByKey(UINT nChar) { return ProcessKey(nChar); }

BOOL CQVTPRibbonPanelMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN)
    {
        const UINT nKey = (UINT)pMsg->wParam;
        const BOOL bFlatKey = nKey == VK_END || nKey == VK_HOME || nKey == VK_LEFT || nKey == VK_UP ||
                              nKey == VK_RIGHT || nKey == VK_DOWN;
        // A flat bar takes the arrows, Home and End here, any other bar only Tab. A key that
        // ProcessKey turns down goes on to the base class.
        if ((!m_bFlat && nKey == VK_TAB) || (m_bFlat && bFlatKey))
            if (ProcessKey(nKey))
                return TRUE;
    }
    if (pMsg->message == WM_LBUTTONDOWN && m_pPanel != NULL)
    {
        // A click outside a ribbon edit that holds the focus ends its editing.
        const HWND hFocus = ::GetFocus();
        for (int i = 0; hFocus != NULL && i < m_pPanel->GetElementCount(); i++)
        {
            CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, m_pPanel->GetElement(i));
            if (pEdit != NULL && pEdit->GetEditCtrl() != NULL && pEdit->GetEditCtrl()->GetSafeHwnd() == hFocus)
            {
                pEdit->OnClickOutside(CursorIn(this));
                break;
            }
        }
    }
    return CQVTPPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---- scroll bars -----------------------------------------------------------------------------------------------

namespace
{
// The new position of a scroll code, or -1 for none.
int ScrollTarget(CScrollBar* pBar, UINT nSBCode, int nLine)
{
    // Positions are read from the bar itself, because the scroll message carries only 16 bits of
    // position and would cut off larger ones.
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    if (!pBar->GetScrollInfo(&si, SIF_ALL))
        return -1;
    // The highest position the thumb can reach. With nMax 299 and a page of 100 it is 200, where
    // the last page shows 200 to 299. The cast keeps the subtraction signed when the page is
    // larger than the range.
    const int nMax = si.nMax - (int)si.nPage + 1;
    if (nMax < 2)
        return -1;
    int nPos = si.nPos;
    switch (nSBCode)
    {
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: nPos += (int)si.nPage; break;
    case SB_THUMBPOSITION: nPos = si.nPos; break;
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: return -1;
    }
    // Steps past either end stop there: a line of 24 up from position 10 gives -14 and so 0, and
    // SB_BOTTOM's 299 in the example above becomes 200.
    return std::min(std::max(nPos, 0), nMax);
}
} // namespace

void CQVTPRibbonPanelMenuBar::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const BOOL bGallery = m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL;
    // Messages from other scroll bars, or with no bar at all, go to the default handling.
    if (pScrollBar == NULL || pScrollBar != m_pScrollBarVert || m_pPanel == NULL || (!bGallery && !IsBackstageView()))
    {
        CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int nLine = m_pPanel->IsBackstagePanel() ? qvtpGlobalData.TextHeight
                      : bGallery                   ? m_pPanel->m_pPaletteButton->GetRowHeight()
                                                   : qvtpGlobalData.TextHeight;
    const int nOld = pScrollBar->GetScrollPos();
    const int nNew = ScrollTarget(pScrollBar, nSBCode, nLine);
    // Stops both for a code that has no target and for one that changes nothing, which saves the
    // layout and redraw.
    if (nNew < 0 || nNew == nOld)
        return;
    // Backstage stores the new offset and lays out again, while a gallery shifts its elements by
    // the difference. If m_nGalleryScroll is 40 and nNew is 64, the icons move up by 24.
    if (IsBackstageView())
    {
        m_pPanel->m_nScrollOffset = nNew;
        ArrangeButtons();
    }
    else
        ScrollGallery(nNew - m_nGalleryScroll);
    // A scroll bar control does not move its thumb on its own; its owner has to set the position.
    pScrollBar->SetScrollPos(nNew);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CQVTPRibbonPanelMenuBar::ScrollGallery(int nDelta)
{
    // Icons and captions move by the scrolled distance; the menu items stay.
    m_nGalleryScroll += nDelta;
    for (int i = 0; m_pPanel != NULL && i < m_pPanel->GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = m_pPanel->GetElement(i);
        // Scrolling down has a positive delta, and the elements move up by it. The shift is added
        // to their present rectangles, so m_nGalleryScroll must stay equal to the sum of shifts
        // already applied.
        if (pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonPaletteIcon)) || pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonLabel)))
            pElement->m_rect.OffsetRect(0, -nDelta);
    }
    if (m_pPanel != NULL)
        m_pPanel->m_nScrollOffset = m_nGalleryScroll;
}

void CQVTPRibbonPanelMenuBar::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL || pScrollBar != m_pScrollBarHorz || m_pPanel == NULL || !IsBackstageView())
    {
        CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int nNew = ScrollTarget(pScrollBar, nSBCode, qvtpGlobalData.TextHeight);
    if (nNew < 0 || nNew == pScrollBar->GetScrollPos())
        return;
    // The offset must be stored before ArrangeButtons runs, as in OnVScroll.
    m_pPanel->m_nScrollOffsetHorz = nNew;
    ArrangeButtons();
    pScrollBar->SetScrollPos(nNew);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The ribbon bar follows the view's horizontal position.
    if (CQVTPRibbonBar* pRibbonBar = GetRibbonBar())
        pRibbonBar->SetBackstageHorzOffset(nNew);
}

// ---- context menu ------------------------------------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar == NULL || IsBackstageView())
        return;
    // A gallery or the element that opened the popup may keep context menus off it.
    if (m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL && m_pPanel->m_pPaletteButton->BlocksContextMenu())
        return;
    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    if (pMenu != NULL && pMenu->GetParentRibbonElement() != NULL && pMenu->GetParentRibbonElement()->BlocksContextMenu())
        return;
    EndRepeat();
    // A negative key state means the left button is down right now, so no context menu opens in
    // the middle of a press or drag.
    if (!IsRibbonMenuBar() || !m_bContextMenuAllowed || (m_bIsFloaty && !m_bScreenWidth) ||
        ::GetAsyncKeyState(VK_LBUTTON) < 0)
        return;
    if (CQVTPRibbonButton* pDropped = GetDroppedDownButton())
        pDropped->ClosePopupMenu();
    // Keeps a delayed sub-menu from opening while the context menu is up.
    StopOpenTimer();

    CQVTPBaseRibbonElement* pElement = NULL;
    if (point == CPoint(-1, -1))
    {
        pElement = GetFocusedElement();
        // From the keyboard the menu needs a focused element to belong to. With the mouse,
        // pElement may be NULL when the click hits none.
        if (pElement == NULL)
            return;
        CRect rect = pElement->GetRect();
        ClientToScreen(rect);
        point = rect.TopLeft();
    }
    else
    {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        pElement = HitTestElement(ptClient);
    }
    pRibbonBar->OnShowRibbonContextMenu(this, point.x, point.y, pElement);
}

void CQVTPRibbonPanelMenuBar::ShowContextMenu(CPoint ptScreen) { OnContextMenu(this, ptScreen); }

// ---- accessibility ---------------------------------------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::GetAccElements(CQVTPRibbonElementArray& arElements)
{
    arElements.RemoveAll();
    if (m_pCategory != NULL)
    {
        for (int i = 0; i < m_pCategory->GetPanelCount(); i++)
        {
            CQVTPRibbonElementArray arPanel;
            m_pCategory->GetPanel(i)->CollectVisibleElements(arPanel);
            arElements.Append(arPanel);
        }
    }
    else if (m_pPanel != NULL)
        m_pPanel->CollectVisibleElements(arElements);
}

HRESULT CQVTPRibbonPanelMenuBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL || (m_pPanel == NULL && m_pCategory == NULL))
        return E_INVALIDARG;
    CQVTPRibbonElementArray arElements;
    GetAccElements(arElements);
    *pcountChildren = (long)arElements.GetSize();
    return S_OK;
}

HRESULT CQVTPRibbonPanelMenuBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    // Accessibility clients pass screen coordinates, while the elements lie in client ones.
    ScreenToClient(&pt);
    CQVTPBaseRibbonElement* pHit = HitTestElement(pt);
    // Off the elements, the base class answers for the bar as a whole.
    if (pHit == NULL)
        return CQVTPPopupMenuBar::accHitTest(xLeft, yTop, pvarChild);
    CQVTPRibbonElementArray arElements;
    GetAccElements(arElements);
    long nPos = 1;
    for (int i = 0; i < arElements.GetSize(); i++)
        if (arElements[i] == pHit)
            nPos = i + 1;
    pHit->FillAccData(this, &m_AccData);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = nPos;
    return S_OK;
}

BOOL CQVTPRibbonPanelMenuBar::FillItemAccData(LPARAM lItem)
{
    CQVTPRibbonElementArray arElements;
    GetAccElements(arElements);
    const int nIndex = (int)lItem - 1;
    // Id 0, the window itself, gives index -1 and FALSE, as does an id past the end of the list.
    if (nIndex < 0 || nIndex >= arElements.GetSize())
        return FALSE;
    return arElements[nIndex]->FillAccData(this, &m_AccData);
}

// ---- the popup ------------------------------------------------------------------------------------------------------

void CQVTPRibbonPanelMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const HWND hWnd = GetSafeHwnd();
    // The bar sees the key first. It may close this popup on the way, so the base class is called
    // only while the window still exists.
    if (m_wndRibbonBar.ProcessKey(nChar))
        return;
    if (::IsWindow(hWnd))
        CQVTPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CQVTPRibbonPanelMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // Scrolling sends messages that could bring the wheel back in here; a nested call is
    // swallowed.
    if (m_bInWheel)
        return TRUE;
    m_bInWheel = TRUE;
    // Counts whole notches: a delta of 240 makes two steps, while 60 makes none and is not saved
    // up.
    const int nSteps = abs(zDelta) / WHEEL_DELTA;
    // Checked before each step, since the one before may have ended the bar.
    for (int i = 0; i < nSteps && ::IsWindow(m_wndRibbonBar.GetSafeHwnd()); i++)
    {
        // A popup without menu scrolling of its own moves by its scroll bar instead. Naming that
        // bar as the sender lets OnVScroll accept the message.
        if (!IsScrollable())
        {
            m_wndRibbonBar.SendMessage(WM_VSCROLL, zDelta < 0 ? SB_LINEDOWN : SB_LINEUP,
                                       (LPARAM)(m_wndRibbonBar.m_pScrollBarVert != NULL
                                                    ? m_wndRibbonBar.m_pScrollBarVert->GetSafeHwnd()
                                                    : NULL));
            continue;
        }
        const int nOffset = m_wndRibbonBar.GetOffset();
        if (zDelta > 0 && CanScrollUp())
            m_wndRibbonBar.m_iOffset = nOffset - 1;
        else if (zDelta < 0 && CanScrollDown())
            m_wndRibbonBar.m_iOffset = nOffset + 1;
        else
            continue;
        // The new offset takes effect only through a fresh layout, and AdjustScroll follows it so
        // that it works on the moved buttons.
        m_wndRibbonBar.ArrangeButtons();
        AdjustScroll();
    }
    m_bInWheel = FALSE;
    return TRUE;
}

void CQVTPRibbonPanelMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    const HWND hWnd = GetSafeHwnd();
    CQVTPPopupMenu::OnLButtonDown(nFlags, point);
    // The main panel also gets presses that land on the popup itself and not on the bar inside it.
    if (::IsWindow(hWnd) && GetPanel() != NULL && GetPanel()->IsMainPanel())
        GetPanel()->OnLButtonDown(point);
}

void CQVTPRibbonPanelMenu::OnDestroy()
{
    // A category popup hands the focus back to the frame it came from.
    if (GetCategory() != NULL && ::GetFocus() != NULL && IsChild(CWnd::GetFocus()))
        if (CWnd* pFrame = AfxGetMainWnd())
            pFrame->SetFocus();
    // The element that opened the popup shows closed again (owned popups close before
    // their owner, so the opener is still there).
    if (m_pParentRibbonElement != NULL && m_pParentRibbonElement->m_pPopupMenu == this)
    {
        // Done only while the opener still points at this popup, so that a newer one it may have
        // opened is left alone. Without the reset the opener would keep a pointer to a destroyed
        // popup.
        m_pParentRibbonElement->SetDroppedDownMenu(NULL);
        m_pParentRibbonElement->m_pPopupMenu = NULL;
    }
    CQVTPPopupMenu::OnDestroy();
}
