// The drop-down toolbar button, its frame and the source toolbar kind.
#include "QVTPDropDownToolbarButton.h"

#include <algorithm>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPToolbarsSupport.h"
#include "QVTPTrackMouse.h"
#include "QVTPVisualManager.h"

// Implements a toolbar button that runs its current command on a short press and, when held, opens
// a popup with the buttons of a source toolbar. The first click starts a timer; when it fires, the
// button creates a frame, whose inner bar borrows the source toolbar's button pointers and image
// strips and captures the mouse. Releasing over a listed button makes its command the button's new
// default, posts it to the bar's owner and destroys the frame. Button and frame point at each
// other, so whichever goes first must clear the other's pointer. The frame deletes itself once its
// window is gone.
IMPLEMENT_SERIAL(CQVTPDropDownToolBar, CQVTPToolBar, 1)
IMPLEMENT_DYNCREATE(CQVTPDropDownFrame, CMiniFrameWnd)
IMPLEMENT_SERIAL(CQVTPDropDownToolbarButton, CQVTPToolbarButton, VERSIONABLE_SCHEMA | 1)

UINT CQVTPDropDownToolbarButton::PressAndHoldDelay = 500;
// The button whose press-and-hold timer is running, or null. The timer callback gets no object
// pointer, so this is how it finds its button; StopTimer clears it, which the destructor relies on
// to leave no stale pointer behind.
CQVTPDropDownToolbarButton* CQVTPDropDownToolbarButton::s_pTimerButton = NULL;

namespace
{
const UINT kDropDownBarId = 59431;
// The customization menu's items that make no sense for a drop-down.
const UINT kGreyedCustomizeItems[] = {16911, 16913, 16914, 16915, 16916};

// Takes the part after the first line feed of the command's string resource: "Open a file\nOpen"
// gives "Open". A missing string, or one without a line feed, gives an empty text.
CString CommandMenuText(UINT uiCmd)
{
    CString str;
    if (!str.LoadString(uiCmd))
        return CString();
    const int i = str.Find(_T('\n'));
    return i >= 0 ? str.Mid(i + 1) : CString();
}

// The frames with a window: a source toolbar closes its own before it goes.
std::vector<CQVTPDropDownFrame*>& OpenFrames()
{
    static std::vector<CQVTPDropDownFrame*> frames;
    // A frame adds itself at the end of a successful OnCreate and takes itself out in OnDestroy,
    // so an entry is a frame whose window still exists.
    return frames;
}

CRect DefaultWorkArea(CPoint pt)
{
    // Uses the monitor nearest to the point, so the popup is fitted to the screen it opens on. If
    // that query fails, the system-wide work area, which is that of the primary monitor, is the
    // fallback.
    MONITORINFO mi = {sizeof(mi)};
    if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    CRect rect;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}
} // namespace

// The work area is asked for through this pointer, so it can be replaced. RecalcLayout calls it
// without a check, so it must not be null.
CRect (*CQVTPDropDownFrame::WorkAreaProvider)(CPoint pt) = DefaultWorkArea;

// ======== the source toolbar ====================================================================

BEGIN_MESSAGE_MAP(CQVTPDropDownToolBar, CQVTPToolBar)
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CQVTPDropDownToolBar::LoadBitmapByIds(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL /*bLocked*/,
                                           UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    // The caller's locked flag is ignored and TRUE passed on: the popup and the button both take
    // their pictures from the locked strips of the source toolbar.
    return CQVTPToolBar::LoadBitmapByIds(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                         uiMenuDisabledResID);
}

BOOL CQVTPDropDownToolBar::LoadToolBarEx(UINT uiResID, const ImageIds& ids, BOOL /*bLocked*/)
{
    return CQVTPToolBar::LoadToolBarEx(uiResID, ids, TRUE);
}

void CQVTPDropDownToolBar::OnDestroy()
{
    // An open frame lists this bar's buttons without owning them: it closes first.
    const std::vector<CQVTPDropDownFrame*> frames = OpenFrames();
    // Works on a copy of the list, because DestroyWindow makes the frame erase itself from the
    // original, which would invalidate the iteration.
    for (CQVTPDropDownFrame* pFrame : frames)
        if (pFrame->m_pWndOriginToolbar == this && pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
    CQVTPToolBar::OnDestroy();
}

CQVTPDropDownFrame* CQVTPDropDownToolBar::GetFrame() const
{
    // The same class serves as the source toolbar and as the bar inside the popup. Only the latter
    // has a drop-down frame as its parent, so a source toolbar gets NULL here.
    return GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPDropDownFrame, GetParent()) : NULL;
}

// Handles a choice in the popup. Disabled buttons and those with the id 0 or -1 are refused with
// FALSE. Otherwise the order matters: the parent button takes over the command while the frame
// still points at it, then the command is sent, and the frame goes last.
BOOL CQVTPDropDownToolBar::OnButtonClicked(CQVTPToolbarButton* pButton)
{
    if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) || pButton->m_nID == 0 ||
        pButton->m_nID == (UINT)-1)
        return FALSE;
    CQVTPDropDownFrame* pFrame = GetFrame();
    if (pFrame != NULL && pFrame->m_pParentBtn != NULL)
        pFrame->m_pParentBtn->SetDefaultCommand(pButton->m_nID);
    // Posted rather than sent, so the command is handled after this function has finished closing
    // the popup and not while the popup still holds the mouse.
    if (CWnd* pOwner = GetOwner())
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID);
    // The frame deletes itself during this call, and this bar is a member of it. From here on no
    // member may be touched, only locals.
    if (pFrame != NULL)
        pFrame->DestroyWindow();
    return TRUE;
}

void CQVTPDropDownToolBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL bDisableIfNoHndler)
{
    // The target passed in is replaced by this bar's own command target. If that is not a frame
    // window, the cast hands NULL to the base.
    CQVTPToolBar::OnUpdateCmdUI(DYNAMIC_DOWNCAST(CFrameWnd, GetCommandTarget()), bDisableIfNoHndler);
}

// Moves the highlight as the mouse is dragged over the popup. The hot button is also given the
// pressed style, and the old one loses it, so at most one listed button looks pressed at a time.
void CQVTPDropDownToolBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    // Windows can send mouse moves without any movement; these are dropped so they cause no
    // repaint and no new status text.
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;
    int iHot = HitTest(point);
    CQVTPToolbarButton* pHot = GetButton(iHot);
    // Separators are never hot, and disabled buttons only if the bar allows it. They count as "no
    // button", so the previous highlight is still removed below.
    if (pHot != NULL && ((pHot->m_nStyle & CQVTPToolbarButton::StyleSeparator) ||
                         ((pHot->m_nStyle & CQVTPToolbarButton::StyleDisabled) && !CanHighlightDisabledButtons())))
        iHot = -1;
    if (!m_bTrackingMouse)
    {
        // Leave tracking is a one-shot request in Windows, so the flag records whether one is
        // pending and avoids asking again on each move.
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        m_bTrackingMouse = ::TrackMouseEvent(&tme);
    }
    if (iHot == m_iHighlighted)
        return;
    const int iOld = m_iHighlighted;
    if (CQVTPToolbarButton* pOld = GetButton(iOld))
    {
        SetButtonStyle(iOld, pOld->m_nStyle & ~(UINT)CQVTPToolbarButton::StylePressed);
        InvalidateButton(iOld);
    }
    if (CQVTPToolbarButton* pNew = GetButton(iHot))
    {
        SetButtonStyle(iHot, pNew->m_nStyle | CQVTPToolbarButton::StylePressed);
        InvalidateButton(iHot);
        ShowCommandMessageString(pNew->m_nID);
    }
    else if (Statics().hMouseHook == NULL)
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(kSetMessageString, kIdleMessage);
    SetHighlightedButton(iHot);
    m_iHighlighted = iHot;
    // Paints at once, so the highlight keeps up with a fast drag instead of waiting for the queue
    // to run empty.
    UpdateWindow();
}

void CQVTPDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // In customize mode the base handles the release alone; neither closing the popup nor choosing
    // a command applies then.
    if (IsCustomizeMode())
    {
        CQVTPToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    // The bar holds the mouse capture, so it also gets releases outside its area. Such a release
    // cancels the popup without a command. Destroying the frame destroys this object too, hence
    // the immediate return.
    if (!rectClient.PtInRect(point))
    {
        if (CQVTPDropDownFrame* pFrame = GetFrame())
            pFrame->DestroyWindow();
        return;
    }
    // The press began on the parent bar's button, not here, so this bar has no pressed button of
    // its own. The highlighted one takes that role before the base processes the release.
    m_iPressed = m_iHighlighted;
    if (CQVTPToolbarButton* pPressed = GetButton(m_iPressed))
        pPressed->m_nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
    CQVTPToolBar::OnLButtonUp(nFlags, point);
}

// ======== the frame =============================================================================

BEGIN_MESSAGE_MAP(CQVTPDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ACTIVATEAPP()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CQVTPDropDownFrame::CQVTPDropDownFrame()
{
    m_pWndOriginToolbar = NULL;
    m_X = m_Y = 0;
    m_pParentBtn = NULL;
    m_bAutoDestroyParent = TRUE;
}

// The button list must be emptied before the bar is destroyed. The entries are the source
// toolbar's own objects, and a bar cleaning up its list would otherwise delete them under their
// owner.
CQVTPDropDownFrame::~CQVTPDropDownFrame()
{
    // The listed buttons belong to the source toolbar.
    m_wndToolBar.m_Buttons.RemoveAll();
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.DestroyWindow();
}

// Creates the popup at a screen position; -1, -1 means 5 pixels inside the parent's client corner,
// or 0, 0 without a parent. The origin toolbar must be stored before the window is made, because
// OnCreate fails without it. For the same reason m_pParentBtn has to be set before this call: it
// decides orientation and placement during OnCreate.
BOOL CQVTPDropDownFrame::Create(CWnd* pWndParent, int x, int y, CQVTPDropDownToolBar* pWndOriginToolbar)
{
    QVTPPlayMenuSound(2);
    static CString s_strClass;
    if (s_strClass.IsEmpty())
        s_strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    m_pWndOriginToolbar = pWndOriginToolbar;
    if (x == -1 && y == -1)
    {
        if (pWndParent != NULL)
        {
            CRect rect;
            pWndParent->GetClientRect(&rect);
            pWndParent->ClientToScreen(&rect);
            x = rect.left + 5;
            y = rect.top + 5;
        }
        else
            x = y = 0;
    }
    m_X = x;
    m_Y = y;
    DWORD dwExStyle = 0;
    HWND hwndOwner = NULL;
    // A right-to-left parent passes its mirrored layout on to the popup. The popup is owned by the
    // parent's owner, else by its parent, else by the window itself, which keeps it above that
    // window.
    if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
    {
        if (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL)
            dwExStyle |= WS_EX_LAYOUTRTL;
        hwndOwner = ::GetWindow(pWndParent->GetSafeHwnd(), GW_OWNER);
        if (hwndOwner == NULL)
            hwndOwner = ::GetParent(pWndParent->GetSafeHwnd());
        if (hwndOwner == NULL)
            hwndOwner = pWndParent->GetSafeHwnd();
    }
    // The window starts with an empty rectangle at x, y. RecalcLayout, run from within OnCreate,
    // gives it its real size and may move it to fit the screen.
    if (!CWnd::CreateEx(dwExStyle, s_strClass, m_strCaption, WS_POPUP, CRect(x, y, x, y),
                        CWnd::FromHandle(hwndOwner), 0))
        return FALSE;
    // Shown without activation, so the main window keeps its active title bar and the keyboard
    // focus while the popup is open.
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CQVTPDropDownFrame::IsParentBarHorizontal() const
{
    CQVTPToolBar* pParentBar =
        m_pParentBtn != NULL ? DYNAMIC_DOWNCAST(CQVTPToolBar, m_pParentBtn->GetParentWnd()) : NULL;
    return pParentBar == NULL || pParentBar->IsHorizontal();
}

int CQVTPDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1 || m_pWndOriginToolbar == NULL)
        return -1;
    // The popup runs across its parent bar: a horizontal bar, or none, gives a vertical list, and
    // a vertical bar gives a horizontal one.
    const DWORD dwOrient = IsParentBarHorizontal() ? CBRS_ORIENT_VERT : CBRS_ORIENT_HORZ;
    CQVTPDropDownToolBar* pSrc = m_pWndOriginToolbar;
    // The strips are shared with the source toolbar and its sizes and flags copied before the bar
    // window is created, so its first layout already matches the source.
    m_wndToolBar.m_LockedImages.ShareFrom(pSrc->m_LockedImages);
    m_wndToolBar.m_LockedColdImages.ShareFrom(pSrc->m_LockedColdImages);
    m_wndToolBar.m_LockedDisabledImages.ShareFrom(pSrc->m_LockedDisabledImages);
    m_wndToolBar.m_LockedLargeImages.ShareFrom(pSrc->m_LockedLargeImages);
    m_wndToolBar.m_LockedLargeColdImages.ShareFrom(pSrc->m_LockedLargeColdImages);
    m_wndToolBar.m_LockedLargeDisabledImages.ShareFrom(pSrc->m_LockedLargeDisabledImages);
    m_wndToolBar.m_bLocked = TRUE;
    m_wndToolBar.m_sizeLockedButton = pSrc->m_sizeLockedButton;
    m_wndToolBar.m_sizeLockedImage = pSrc->m_sizeLockedImage;
    m_wndToolBar.m_sizeLockedCurButton = pSrc->m_sizeLockedCurButton;
    m_wndToolBar.m_sizeLockedCurImage = pSrc->m_sizeLockedCurImage;
    m_wndToolBar.m_bLockedNoScale = pSrc->m_bLockedNoScale;
    m_wndToolBar.m_bFollowsLargeIcons = pSrc->m_bFollowsLargeIcons;
    m_wndToolBar.m_bTextLabels = pSrc->m_bTextLabels;
    m_wndToolBar.m_bRouteToFrame = FALSE;
    if (!m_wndToolBar.CreateToolBarEx(this, 0x800, WS_CHILD | WS_VISIBLE | dwOrient, CRect(1, 1, 1, 1),
                                      kDropDownBarId))
        return -1;
    m_wndToolBar.SetWindowPos(NULL, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~(DWORD)CBRS_GRIPPER);
    // Commands must reach the window that serves the source toolbar, not this popup frame, so the
    // bar takes the source's owner, or its parent if it has no owner.
    CWnd* pOwner = pSrc->GetOwner() != NULL ? pSrc->GetOwner() : pSrc->GetParent();
    m_wndToolBar.SetOwner(pOwner);
    // Copies the pointers only. Both lists now name the same button objects, which is why
    // OnDestroy and the destructor empty this list without deleting anything.
    m_wndToolBar.m_Buttons.AddTail(&pSrc->m_Buttons);
    OpenFrames().push_back(this);
    RecalcLayout();
    // With the capture, the popup follows the mouse button that is still held from the press on
    // the parent bar. OnDestroy releases it.
    m_wndToolBar.SetCapture();
    return 0;
}

// Sizes the frame to its bar plus 6 by 8 pixels and keeps it within the work area. It starts from
// m_X and m_Y each time, not from the current window position, so repeated calls do not make the
// popup drift.
void CQVTPDropDownFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    const BOOL bHorzParent = IsParentBarHorizontal();
    m_wndToolBar.SetBarStyle((m_wndToolBar.GetBarStyle() & ~(DWORD)CBRS_ORIENT_ANY) |
                             (bHorzParent ? CBRS_ORIENT_VERT : CBRS_ORIENT_HORZ));
    const CSize sizeBar = m_wndToolBar.CalcLayoutSize(-1, bHorzParent ? 0 : CQVTPToolBar::LayoutHorz);
    const CSize size(sizeBar.cx + 6, sizeBar.cy + 8);
    const CRect work = WorkAreaProvider(CPoint(m_X, m_Y));
    int x = m_X, y = m_Y;
    CQVTPToolBar* pParentBar =
        m_pParentBtn != NULL ? DYNAMIC_DOWNCAST(CQVTPToolBar, m_pParentBtn->GetParentWnd()) : NULL;
    // Too far right: under a horizontal bar the frame is pushed left. With a work area ending at
    // 1920, x = 1900 and a width of 29, x becomes 1920 - 29 - 1 = 1890. Beside a vertical bar it
    // flips to the bar's left side instead, so that it does not cover the bar.
    if (work.right < x + size.cx)
    {
        if (pParentBar == NULL || pParentBar->IsHorizontal())
            x = work.right - size.cx - 1;
        else
        {
            CRect rectParent;
            pParentBar->GetWindowRect(&rectParent);
            x = rectParent.left - size.cx;
        }
    }
    // Too low: the frame opens upwards. For a horizontal bar y is the button's bottom edge, so
    // with y = 1000, a height of 108 and a button 22 high, y becomes 1000 - 108 - 26 = 866. The
    // frame then ends at 974, 4 pixels above the button's top at 978.
    if (work.bottom < y + size.cy)
    {
        y -= size.cy;
        if (m_pParentBtn != NULL)
            y -= m_pParentBtn->Rect().Height() + 4;
        else
            y = std::max(0, y);
    }
    SetWindowPos(NULL, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVTPDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_wndToolBar.GetSafeHwnd() != NULL)
    {
        // Leaves 2 pixels free on each side, the same margin OnPaint hands to the visual manager
        // for the border.
        m_wndToolBar.SetWindowPos(NULL, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndToolBar.ArrangeButtons();
    }
}

BOOL CQVTPDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, qvtpGlobalData.ColorBarFace);
    return TRUE;
}

void CQVTPDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillRect(rect, &qvtpGlobalData.BrushBarFace);
    CQVTPVisualManager::GetInstance()->OnDrawFloatingToolbarBorder(&dc, &m_wndToolBar, rect, CRect(2, 2, 2, 2));
}

void CQVTPDropDownFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    // The popup closes when another application becomes active, except while customizing. Closing
    // ends in the frame deleting itself, so this has to stay the last statement.
    if (!bActive && !CQVTPToolBar::IsCustomizeMode())
        SendMessage(WM_CLOSE);
}

// Undoes OnCreate and releases the parent button: the frame leaves the open list, lets go of the
// borrowed buttons and the capture, and only then notifies the button. If CloseFrame started the
// destruction, m_pParentBtn is already NULL and the button part is skipped.
void CQVTPDropDownFrame::OnDestroy()
{
    std::vector<CQVTPDropDownFrame*>& frames = OpenFrames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
    // The listed buttons belong to the source toolbar: the bar window goes without them.
    m_wndToolBar.m_Buttons.RemoveAll();
    if (m_wndToolBar.GetSafeHwnd() != NULL && CWnd::GetCapture() == &m_wndToolBar)
        ::ReleaseCapture();
    if (CQVTPDropDownToolbarButton* pButton = m_pParentBtn)
    {
        // Cleared before the message below, which can lead back into the button's OnClickUp;
        // CloseFrame then finds no frame and does not destroy this one a second time.
        pButton->m_pPopupMenu = NULL;
        pButton->m_nStyle &= ~(UINT)CQVTPToolbarButton::StylePressed;
        CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pButton->GetParentWnd());
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        {
            CPoint pt;
            ::GetCursorPos(&pt);
            pBar->ScreenToClient(&pt);
            // The popup's capture kept the real mouse release from the parent bar, which saw only
            // the press. It is passed on here in the bar's client coordinates, so the bar can end
            // its pressed state.
            pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CQVTPDropDownFrame::PostNcDestroy()
{
    // Lets the button stop its timer and repaint without the popup. The delete that follows means
    // a frame must be allocated with new and not be used after its window is destroyed.
    if (m_pParentBtn != NULL)
        m_pParentBtn->OnCancelMode();
    delete this;
}

// ======== the button ============================================================================

CQVTPDropDownToolbarButton::CQVTPDropDownToolbarButton()
{
    m_pToolBar = NULL;
    m_pPopupMenu = NULL;
    m_uiTimer = 0;
    m_iSelectedImage = 0;
    m_bInternalDraw = FALSE;
    m_bDefaultUserImage = FALSE;
    m_bLocked = TRUE;
}

CQVTPDropDownToolbarButton::CQVTPDropDownToolbarButton(LPCTSTR lpszName, CQVTPDropDownToolBar* pToolBar)
    : CQVTPDropDownToolbarButton()
{
    m_strName = lpszName != NULL ? lpszName : _T("");
    m_pToolBar = pToolBar;
}

// Both a running timer and an open frame hold a pointer to this button, so they have to go before
// it does.
CQVTPDropDownToolbarButton::~CQVTPDropDownToolbarButton()
{
    StopTimer();
    CloseFrame();
}

void CQVTPDropDownToolbarButton::StopTimer()
{
    if (m_uiTimer != 0)
    {
        if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
            m_pWndParent->KillTimer(m_uiTimer);
        // Reset even if the parent window is already gone and the timer could not be killed,
        // because OnClick takes a nonzero value as "the hold time is running".
        m_uiTimer = 0;
    }
    if (s_pTimerButton == this)
        s_pTimerButton = NULL;
}

void CQVTPDropDownToolbarButton::CloseFrame()
{
    if (m_pPopupMenu == NULL)
        return;
    // Both links are cut before the window is destroyed. With m_pParentBtn at NULL, the frame's
    // OnDestroy and PostNcDestroy do not call back into this button, which may be in its
    // destructor. A frame with a window deletes itself; one without has to be deleted here.
    CQVTPDropDownFrame* pFrame = m_pPopupMenu;
    m_pPopupMenu = NULL;
    pFrame->m_pParentBtn = NULL;
    if (pFrame->GetSafeHwnd() != NULL)
        pFrame->DestroyWindow();
    else
        delete pFrame;
}

// The arrow grows with the images: not at all while image scaling is off.
int CQVTPDropDownToolbarButton::ArrowSize()
{
    // The result is truncated: a scale of 1.5 gives (int)10.5 = 10. A scale of 1 or one that is
    // not positive gives the plain 7.
    const double dScale = ActiveImageScale();
    return dScale != 1.0 && dScale > 0 ? (int)(7 * dScale) : 7;
}

// Makes a command the button's default and finds its picture in the source toolbar. Separators
// have no picture in the strip, so they are not counted: for A, separator, B, C the command C gets
// index 2. A user-drawn button brings its own index into the user images instead. A command that
// is not found falls back to picture 0.
void CQVTPDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    m_iSelectedImage = -1;
    if (m_pToolBar != NULL)
    {
        int nCount = 0;
        for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
        {
            CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
            if (pButton->m_nStyle & StyleSeparator)
                continue;
            if (pButton->m_nID == uiCmd)
            {
                m_bDefaultUserImage = pButton->m_bUserButton;
                m_strDefaultText = pButton->m_strText;
                m_iSelectedImage = pButton->m_bUserButton ? pButton->GetImage() : nCount;
                break;
            }
            nCount++;
        }
    }
    if (m_iSelectedImage == -1)
        m_iSelectedImage = 0;
}

SIZE CQVTPDropDownToolbarButton::CalcButtonSize(CDC* pDC, CSize sizeDefault, BOOL bHorz)
{
    // A button that has no command yet adopts that of the source toolbar's first button, so it has
    // a picture to measure and a command to run.
    if (m_nID == 0 && m_pToolBar != NULL && m_pToolBar->GetCount() > 0)
        SetDefaultCommand(m_pToolBar->GetButton(0)->m_nID);
    const BOOL bImage = m_bImage;
    // The picture members are set only for the base's measuring, since this button keeps its real
    // index in m_iSelectedImage. Afterwards room for the arrow is added: at arrow size 7 that is 7
    // / 2 + 1 = 4 pixels, or 7 + 2 = 9 with large icons.
    m_iImage = m_iSelectedImage;
    m_bImage = TRUE;
    CSize size = CQVTPToolbarButton::CalcButtonSize(pDC, sizeDefault, bHorz);
    m_iImage = -1;
    m_bImage = bImage;
    const int a = ArrowSize();
    size.cx += CQVTPToolBar::IsLargeIcons() ? a + 2 : a / 2 + 1;
    return size;
}

void CQVTPDropDownToolbarButton::OnPressAndHoldTimer(HWND /*hwnd*/, UINT /*uMsg*/, UINT_PTR /*idEvent*/, DWORD /*dwTime*/)
{
    // The timer is still marked as running here, so OnClick takes its second branch and opens the
    // popup.
    if (CQVTPDropDownToolbarButton* pButton = s_pTimerButton)
        pButton->OnClick(pButton->m_pWndParent, FALSE);
}

// Runs in two passes. The first, from the mouse press, only starts the timer. The second, with the
// timer running, stops it and toggles the popup: an open one is closed, otherwise one is opened,
// unless the parent is a popup menu or customizing is on.
BOOL CQVTPDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL /*bDelay*/)
{
    if (m_uiTimer == 0)
    {
        if (m_pWndParent == NULL || m_pWndParent->GetSafeHwnd() == NULL)
            return FALSE;
        // One button's timer at a time.
        if (s_pTimerButton != NULL && s_pTimerButton != this)
            s_pTimerButton->StopTimer();
        m_uiTimer = m_pWndParent->SetTimer(TimerPressAndHold, PressAndHoldDelay, OnPressAndHoldTimer);
        if (m_uiTimer != 0)
            s_pTimerButton = this;
        return FALSE;
    }
    StopTimer();
    if (m_pPopupMenu != NULL)
        CloseFrame();
    else if (!(m_pWndParent != NULL && m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar))) &&
             !CQVTPToolBar::IsCustomizeMode())
        DropDownToolbar(pWnd);
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
        m_pWndParent->InvalidateRect(m_rect, TRUE);
    return FALSE;
}

BOOL CQVTPDropDownToolbarButton::OnClickUp()
{
    // A release while the timer still runs is a short press: the popup never opened, and FALSE is
    // returned. A later release closes an open popup and returns TRUE.
    if (m_uiTimer != 0)
    {
        StopTimer();
        return FALSE;
    }
    CloseFrame();
    return TRUE;
}

BOOL CQVTPDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    if (m_pToolBar == NULL || m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pWndParent;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    const BOOL bRTL = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CQVTPToolBar* pParentBar = DYNAMIC_DOWNCAST(CQVTPToolBar, m_pWndParent);
    CPoint point;
    // The popup starts below the button on a horizontal bar and beside it on a vertical one. In a
    // right-to-left window the other edge is used, as client coordinates are mirrored there.
    if (pParentBar == NULL || pParentBar->IsHorizontal())
        point = bRTL ? CPoint(m_rect.right + 1, m_rect.bottom) : CPoint(m_rect.left - 1, m_rect.bottom);
    else
        point = bRTL ? CPoint(m_rect.left - 1, m_rect.top) : CPoint(m_rect.right + 1, m_rect.top);
    pWnd->ClientToScreen(&point);

    CQVTPDropDownFrame* pFrame = new CQVTPDropDownFrame;
    // Both links are set before Create, because the frame reads its parent button while its window
    // is being made.
    pFrame->m_pParentBtn = this;
    m_pPopupMenu = pFrame;
    if (!pFrame->Create(pWnd, point.x, point.y, m_pToolBar))
    {
        if (m_pPopupMenu == pFrame)
            m_pPopupMenu = NULL;
        if (pFrame->GetSafeHwnd() == NULL)
            delete pFrame;
        return FALSE;
    }
    return TRUE;
}

void CQVTPDropDownToolbarButton::SetParentBar(CWnd* pWndParent)
{
    CQVTPToolbarButton::SetParentBar(pWndParent);
    // The button shows no text of its own on a bar. Its name stays in m_strName, and DrawButton
    // and DrawInCustomizeList borrow m_strText only while they draw.
    m_bText = FALSE;
    m_strText.Empty();
    m_bUserButton = FALSE;
}

void CQVTPDropDownToolbarButton::OnCancelMode()
{
    // A bar reset or a removal: the timer and its record go with the button's interest.
    StopTimer();
    if (m_pWndParent != NULL && m_pWndParent->GetSafeHwnd() != NULL)
    {
        m_pWndParent->InvalidateRect(m_rect, TRUE);
        m_pWndParent->UpdateWindow();
    }
}

BOOL CQVTPDropDownToolbarButton::OnPrepareCustomizeMenu(CMenu* pMenu)
{
    if (pMenu != NULL)
        for (UINT uiItem : kGreyedCustomizeItems)
            pMenu->EnableMenuItem(uiItem, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

int CQVTPDropDownToolbarButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const CString strText = m_strText;
    m_strText = m_strName;
    const int nResult = CQVTPToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    m_strText = strText;
    return nResult;
}

// Turns a menu button into a submenu with this button's commands, in the source toolbar's order. A
// button without text takes the menu part of its command string, and those with the id 0 or -1 are
// left out. FALSE means the menu button was not changed.
BOOL CQVTPDropDownToolbarButton::FillMenuButton(CQVTPToolbarMenuButton* pMenuButton)
{
    if (m_pToolBar == NULL || pMenuButton == NULL)
        return FALSE;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return FALSE;
    for (POSITION pos = m_pToolBar->GetAllButtons().GetHeadPosition(); pos != NULL;)
    {
        CQVTPToolbarButton* pButton = static_cast<CQVTPToolbarButton*>(m_pToolBar->GetAllButtons().GetNext(pos));
        if (pButton->m_nStyle & StyleSeparator)
            menu.AppendMenu(MF_SEPARATOR);
        else if (pButton->m_nID != 0 && pButton->m_nID != (UINT)-1)
        {
            const CString strText = pButton->m_strText.IsEmpty() ? CommandMenuText(pButton->m_nID) : pButton->m_strText;
            menu.AppendMenu(MF_STRING, pButton->m_nID, strText);
        }
    }
    pMenuButton->m_nID = 0;
    pMenuButton->m_strText = m_strName;
    pMenuButton->SetImage(-1);
    pMenuButton->m_bImage = FALSE;
    pMenuButton->CreateFromMenu(menu.GetSafeHmenu());
    menu.DestroyMenu();
    return TRUE;
}

void CQVTPDropDownToolbarButton::CopyFrom(const CQVTPToolbarButton& src)
{
    CQVTPToolbarButton::CopyFrom(src);
    const CQVTPDropDownToolbarButton* pSrc =
        DYNAMIC_DOWNCAST(CQVTPDropDownToolbarButton, const_cast<CQVTPToolbarButton*>(&src));
    if (pSrc != NULL)
    {
        // The copy refers to the same source toolbar, which neither button owns. An open popup and
        // a running timer stay with the original.
        m_pToolBar = pSrc->m_pToolBar;
        m_strName = pSrc->m_strName;
        m_iSelectedImage = pSrc->m_iSelectedImage;
    }
    m_bDragFromCollection = FALSE;
}

// Stores the source toolbar by resource id, since a pointer means nothing in a later run. Reading
// must keep the order id, name, picture index.
void CQVTPDropDownToolbarButton::Serialize(CArchive& ar)
{
    CQVTPToolbarButton::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (DWORD)(m_pToolBar != NULL ? m_pToolBar->GetResourceID() : 0);
        ar << m_strName;
        ar << (int)m_iSelectedImage;
        return;
    }
    m_pToolBar = NULL;
    DWORD dwResID = 0;
    ar >> dwResID;
    ar >> m_strName;
    int nImage = 0;
    ar >> nImage;
    m_iSelectedImage = nImage;
    // The id is matched against toolbars that have a window at this moment, so the source toolbar
    // must be created before the state is loaded. Without a match m_pToolBar stays NULL and the
    // button opens no popup. With one, the picture is looked up afresh, as the toolbar's buttons
    // may have changed since saving.
    for (POSITION pos = CQVTPToolBar::GetAllToolbars().GetHeadPosition(); pos != NULL;)
    {
        CQVTPDropDownToolBar* pBar =
            DYNAMIC_DOWNCAST(CQVTPDropDownToolBar, CQVTPToolBar::GetAllToolbars().GetNext(pos));
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetResourceID() == dwResID)
        {
            m_pToolBar = pBar;
            SetDefaultCommand(m_nID);
            break;
        }
    }
}

// Draws in layers: the background, the default command's picture through the base class, the
// arrow, then the border. Without a source toolbar or a usable strip the picture is left out, but
// the arrow and border are still drawn.
void CQVTPDropDownToolbarButton::DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz,
                                            BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                            BOOL bGrayDisabledButtons)
{
    FillInterior(pDC, rect, bHighlight);
    int a = ArrowSize();
    int m;
    // For arrow size 7, small icons give a = 7 and m = 4, large icons a = 14 and m = 7. The
    // content is narrowed by a / 2 + 1, which is 4 or 8 pixels.
    if (CQVTPToolBar::IsLargeIcons())
    {
        m = a;
        a *= 2;
    }
    else
        m = a / 2 + 1;
    CRect rectContent = rect;
    rectContent.right -= a / 2 + 1;

    if (m_pToolBar != NULL)
    {
        m_bInternalDraw = TRUE;
        CQVTPToolBarImages* pStrip = NULL;
        if (m_bDefaultUserImage)
            pStrip = CQVTPToolBar::GetUserImages();
        else if (CQVTPToolBar::IsLargeIcons() && m_pToolBar->m_LockedLargeImages.GetCount() > 0)
            pStrip = &m_pToolBar->m_LockedLargeImages;
        else
            pStrip = m_pToolBar->GetLockedImages();
        if (pStrip != NULL && pStrip->GetCount() > 0)
        {
            // The strip's variants depend on its transparent colour, so after a change of the
            // system colours they are rebuilt here, once, before drawing.
            if (pStrip->GetTransparentColor() != qvtpGlobalData.ColorBtnFace)
            {
                pStrip->SetTransparentColor(qvtpGlobalData.ColorBtnFace);
                pStrip->CreateVariant(0);
                pStrip->CreateVariant(1);
            }
            CSize sizeImage = m_pToolBar->GetImageSize();
            const double dScale = ActiveImageScale();
            if (dScale != 1.0 && dScale > 0)
                sizeImage = Scaled(sizeImage, dScale);
            CQVTPImagesDrawState ds;
            if (pStrip->BeginDrawSequence(ds, sizeImage.cx, sizeImage.cy))
            {
                // The base draws from the button's own members, so text, picture and fill are lent
                // to it for one call and put back afterwards. The border is suppressed in that
                // call because it is drawn at the end, over the arrow.
                const CString strText = m_strText;
                const BOOL bImage = m_bImage;
                const BOOL bNoFill = m_bDisableFill;
                if (m_bTextBelow && bHorz)
                    m_strText = m_strDefaultText.IsEmpty() ? CommandMenuText(m_nID) : m_strDefaultText;
                m_bImage = TRUE;
                m_bDisableFill = TRUE;
                if (m_bDefaultUserImage)
                {
                    m_iUserImage = m_iSelectedImage;
                    m_bUserButton = TRUE;
                }
                else
                    m_iImage = m_iSelectedImage;
                CQVTPToolbarButton::DrawButton(pDC, m_bDefaultUserImage ? rect : rectContent, pStrip, bHorz,
                                               bCustomizeMode, bHighlight, FALSE, bGrayDisabledButtons);
                m_bUserButton = FALSE;
                m_strText = strText;
                m_bDisableFill = bNoFill;
                m_iImage = m_iUserImage = -1;
                m_bImage = bImage;
                pStrip->EndDrawSequence(ds);
            }
        }
        m_bInternalDraw = FALSE;
    }

    const BOOL bDisabled = (m_nStyle & StyleDisabled) != 0;
    CBrush brush(bDisabled ? qvtpGlobalData.ColorBarShadow : qvtpGlobalData.ColorBarText);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    // A right-angled triangle in the lower right corner. With right and bottom at 30 and small
    // icons, its corners are (22, 27), (27, 27) and (27, 22). Pressed, it moves by one pixel right
    // and down.
    POINT pts[3] = {{rect.right - a - 1, rect.bottom - m + 1},
                    {rect.right - m + 1, rect.bottom - m + 1},
                    {rect.right - m + 1, rect.bottom - a - 1}};
    if (m_nStyle & StylePressed)
        for (POINT& pt : pts)
            pt.x++, pt.y++;
    pDC->Polygon(pts, 3);
    // The old objects must be selected back before the local brush is destroyed, as GDI does not
    // delete a brush that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    if (!bCustomizeMode && HasHotBorder() && bDrawBorder)
    {
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        // An open popup keeps the border pressed even when the mouse has moved away to the popup.
        // Without a valid command the border is only drawn highlighted.
        if (m_pPopupMenu != NULL || (m_nStyle & (StylePressed | StyleChecked)))
            pTheme->OnDrawButtonBorder(pDC, this, rect, m_nID != 0 && m_nID != (UINT)-1 ? StatePressed : StateHighlighted);
        else if (bHighlight && (m_nStyle & (StyleChecked | StyleDisabled | StyleIndeterminate)) == 0)
            pTheme->OnDrawButtonBorder(pDC, this, rect, StateHighlighted);
    }
}
