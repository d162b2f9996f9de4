// The floaty: a ribbon panel menu of element copies that fades with the pointer's distance.
#include "QVTPRibbonPanelMenu.h"

#include <algorithm>

#include "QVTPContextMenuManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

// Shows a popup of ribbon elements whose opacity follows the pointer. Show creates the window and
// records it in s_pCurrent, which the constructor uses to close an earlier one. A timer then
// drives FadeStep, which has UpdateOpacity choose a new opacity or ask for closing, and
// ApplyOpacity puts the value on the window. In context mode no fading takes place until
// SwitchToFading is called.
IMPLEMENT_DYNAMIC(CQVTPRibbonFloaty, CQVTPRibbonPanelMenu)

BEGIN_MESSAGE_MAP(CQVTPRibbonFloaty, CQVTPRibbonPanelMenu)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CQVTPRibbonFloaty* CQVTPRibbonFloaty::s_pCurrent = NULL;

namespace
{
CPoint SystemCursor()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}
} // namespace

// FadeStep reads the pointer through this function pointer, so another source of positions can be
// put in place of the system cursor.
CPoint (*CQVTPRibbonFloaty::CursorProvider)() = &SystemCursor;

CQVTPRibbonFloaty::CQVTPRibbonFloaty(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements)
    : CQVTPRibbonPanelMenu(pRibbonBar, arElements)
{
    // One floaty at a time.
    if (s_pCurrent != NULL)
    {
        // SendMessage returns only after the old window has handled WM_CLOSE, so that happens
        // before the new floaty is set up.
        if (::IsWindow(s_pCurrent->GetSafeHwnd()))
            s_pCurrent->SendMessage(WM_CLOSE);
        s_pCurrent = NULL;
    }
    m_wndRibbonBar.m_bIsFloaty = TRUE;
}

CQVTPRibbonFloaty::~CQVTPRibbonFloaty()
{
    // A newer floaty may already be registered, and its entry must survive the destruction of this
    // one.
    if (s_pCurrent == this)
        s_pCurrent = NULL;
    // Also after a switch to fading: a link left behind would keep every later context menu
    // from closing the open popup.
    if (m_bContextMenuLink && g_pQVTPContextMenuManager != NULL)
        g_pQVTPContextMenuManager->SetDontCloseActiveMenu(FALSE);
}

BOOL CQVTPRibbonFloaty::CreateMenuWindow(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // A floaty appears at once, without the menu's opening animation.
    CQVTPDisableMenuAnimation noAnimation;
    return CQVTPRibbonPanelMenu::CreateMenuWindow(pWndParent, x, y, hMenu, bLocked, bOwnMessage);
}

CQVTPRibbonFloaty* CQVTPRibbonFloaty::Show(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                           CPoint ptScreen, BOOL bContextMode, CWnd* pWndParent)
{
    if (pWndParent == NULL && pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL)
        pWndParent = pRibbonBar->GetParent();
    CQVTPRibbonFloaty* pFloaty = new CQVTPRibbonFloaty(pRibbonBar, arElements);
    // Must be set before the window is created, because OnCreate reads it to decide whether the
    // fade timer starts.
    pFloaty->m_bContextMode = bContextMode;
    if (!pFloaty->CreateMenuWindow(pWndParent, ptScreen.x, ptScreen.y, NULL, FALSE, TRUE))
        return NULL;
    // Registered only once the window exists; a failed creation leaves s_pCurrent NULL.
    s_pCurrent = pFloaty;
    // The context menu shown with the floaty must not close it.
    if (bContextMode && g_pQVTPContextMenuManager != NULL)
    {
        g_pQVTPContextMenuManager->SetDontCloseActiveMenu(TRUE);
        pFloaty->m_bContextMenuLink = TRUE;
    }
    return pFloaty;
}

int CQVTPRibbonFloaty::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CQVTPRibbonPanelMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_bContextMode)
        SetTimer(TimerFade, FadePeriod, NULL);
    return 0;
}

void CQVTPRibbonFloaty::SwitchToFading()
{
    if (!m_bContextMode)
        return;
    m_bContextMode = FALSE;
    SetTimer(TimerFade, FadePeriod, NULL);
    // The first step runs at once instead of after a full timer period.
    FadeStep();
}

// Before the pointer has been inside, the steps are 11 pixels: distance 10 gives 200, 11 gives
// 100, 22 gives 50, 33 to 44 gives 0, and 45 gives -1, which means close. After a visit the steps
// double to 22 and closing waits until the distance exceeds 176.
int CQVTPRibbonFloaty::OpacityForDistance(int nDistance, BOOL bWasInside)
{
    const int nStep = bWasInside ? 22 : 11;
    const int nCloseLimit = bWasInside ? 176 : 44;
    if (nDistance > nCloseLimit)
        return -1;
    if (nDistance < nStep)
        return 200;
    if (nDistance < 2 * nStep)
        return 100;
    if (nDistance < 3 * nStep)
        return 50;
    return 0;
}

// Returns TRUE only when m_nOpacity changed and has to be applied. A request to close comes
// through pbClose together with FALSE. An element in use keeps the window opaque, and so does
// m_bHold until the pointer is inside again.
BOOL CQVTPRibbonFloaty::UpdateOpacity(const CRect& rectWindow, CPoint ptCursor, BOOL* pbClose)
{
    *pbClose = FALSE;
    const BOOL bInside = rectWindow.PtInRect(ptCursor);
    int nOpacity = 255;
    CQVTPRibbonPanel* pPanel = GetPanel();
    if (pPanel != NULL && (pPanel->GetDroppedDownElement() != NULL || pPanel->GetHighlightedElement() != NULL ||
                           pPanel->GetPressedElement() != NULL))
    {
        if (m_bHold && bInside)
            m_bHold = FALSE;
    }
    else if (CQVTPPopupMenu::GetActiveMenu() != this)
    {
        *pbClose = TRUE;
        return FALSE;
    }
    else if (bInside)
    {
        m_bWasInside = TRUE;
        m_bHold = FALSE;
    }
    else if (!m_bHold)
    {
        // The distance is the larger of the two axis gaps, not the diagonal. With the pointer 20
        // pixels left of the window and 5 above it, the distance is 20.
        const int dx = ptCursor.x < rectWindow.left ? rectWindow.left - ptCursor.x
                       : ptCursor.x >= rectWindow.right ? ptCursor.x - rectWindow.right
                                                        : 0;
        const int dy = ptCursor.y < rectWindow.top ? rectWindow.top - ptCursor.y
                       : ptCursor.y >= rectWindow.bottom ? ptCursor.y - rectWindow.bottom
                                                         : 0;
        nOpacity = OpacityForDistance(std::max(dx, dy), m_bWasInside);
        if (nOpacity < 0)
        {
            *pbClose = TRUE;
            return FALSE;
        }
    }
    if ((BYTE)nOpacity == m_nOpacity)
        return FALSE;
    m_nOpacity = (BYTE)nOpacity;
    return TRUE;
}

void CQVTPRibbonFloaty::FadeStep()
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    BOOL bClose = FALSE;
    if (UpdateOpacity(rectWindow, CursorProvider(), &bClose))
        ApplyOpacity();
    // Posted rather than sent, so the window is closed only after the current handler has
    // returned.
    if (bClose)
        PostMessage(WM_CLOSE);
}

void CQVTPRibbonFloaty::ApplyOpacity()
{
    // Windows accepts an alpha value only for a layered window, so the style has to be there
    // first.
    if ((GetExStyle() & WS_EX_LAYERED) == 0)
        ModifyStyleEx(0, WS_EX_LAYERED);
    qvtpGlobalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, m_nOpacity, LWA_ALPHA);
    SetTransparency(m_nOpacity);
}

void CQVTPRibbonFloaty::OnTimer(UINT_PTR nIDEvent)
{
    // Timer 1 is the popup's open animation until that is done; then it is the fading.
    if (nIDEvent != TimerFade || !m_bAnimationIsDone)
    {
        CQVTPRibbonPanelMenu::OnTimer(nIDEvent);
        return;
    }
    if (m_bContextMode)
    {
        // In context mode the timer is stopped; SwitchToFading starts it again.
        KillTimer(TimerFade);
        return;
    }
    CQVTPRibbonPanel* pPanel = GetPanel();
    if (pPanel != NULL && pPanel->GetDroppedDownElement() != NULL)
    {
        // Kept opaque until the pointer comes back after the drop-down closed.
        m_bHold = TRUE;
        return;
    }
    FadeStep();
}

HRESULT CQVTPRibbonFloaty::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        *pszName = ::SysAllocString(L"RibbonMiniToolbar");
        return S_OK;
    }
    return CQVTPRibbonPanelMenu::get_accName(varChild, pszName);
}
