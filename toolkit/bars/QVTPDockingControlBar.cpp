// Docking pane: creation, activation, its place in sliders, frames and mini frames, the
// window messages and its part of the docking archive.
#include "QVTPDockingControlBar.h"

#include <afxcmn.h>

#include "QVTPAutoHideButton.h"
#include "QVTPAutoHideToolBar.h"
#include "QVTPBarsSupport.h"
#include "QVTPBaseTabWnd.h"
#include "QVTPCaptionButton.h"
#include "QVTPDockBar.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSmartDockingManager.h"
#include "QVTPSlider.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPTooltipManager.h"

IMPLEMENT_DYNAMIC(CQVTPDockingControlBar, CQVTPControlBar)

int CQVTPDockingControlBar::CaptionTextMargin = 2;
int CQVTPDockingControlBar::CaptionButtonMargin = 2;
BOOL CQVTPDockingControlBar::HideUnusableButtons = TRUE;
UINT CQVTPDockingControlBar::ButtonRepeatPeriod = 50;
UINT CQVTPDockingControlBar::AutoHideCheckPeriod = 700;
UINT CQVTPDockingControlBar::SlideTimerPeriod = 1;
int CQVTPDockingControlBar::SlideSteps = 12;
// Copied into each pane by the constructor, so a later change affects only panes made afterwards.
int CQVTPDockingControlBar::DefaultAnimationMode = 1;
BOOL CQVTPDockingControlBar::NoAnimation = FALSE;
// While this is TRUE, IsBarVisible and ShowControlBar work on the auto-hide strip and its buttons.
// It is shared by all panes.
BOOL CQVTPDockingControlBar::HideAllInProgress = FALSE;
BOOL CQVTPDockingControlBar::VS2005Look = FALSE;
int CQVTPDockingControlBar::AutoHideButtonsMode = 1;

CQVTPDockingControlBar::CQVTPDockingControlBar()
    : m_rectRedraw(0, 0, 0, 0), m_rectRestored(0, 0, 0, 0), m_nAnimationMode(DefaultAnimationMode),
      m_pTabbedPaneRTC(RUNTIME_CLASS(CQVTPTabbedControlBar)), m_pMiniFrameRTC(RUNTIME_CLASS(CQVTPMiniFrameWnd))
{
    // The order fixes the meaning of each slot in m_scrollButtons: 0 is up, 1 down, 2 left and 3
    // right.
    const UINT hits[4] = {HitScrollUp, HitScrollDown, HitScrollLeft, HitScrollRight};
    for (int i = 0; i < 4; i++)
        m_scrollButtons[i] = new CQVTPDockingBarScrollButton(hits[i]);
}

CQVTPDockingControlBar::~CQVTPDockingControlBar()
{
    m_recentDockInfo.m_recentSliderInfo.ReleaseContainers();
    m_recentDockInfo.m_recentMiniFrameInfo.ReleaseContainers();
    // WM_DESTROY makes the same call, so it has to tolerate a second run. Here it also serves a
    // pane whose window was never created.
    DeleteCaptionButtons();
    for (CQVTPDockingBarScrollButton*& pButton : m_scrollButtons)
    {
        delete pButton;
        pButton = NULL;
    }
}

// ---- creation ----

BOOL CQVTPDockingControlBar::CreateWithSize(LPCTSTR lpszCaption, CWnd* pParent, int nWidth, int nHeight,
                                            BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabStyle,
                                            DWORD dwControlBarStyle)
{
    return CreateExPane(0, lpszCaption, pParent, CRect(0, 0, nWidth, nHeight), bHasCaption, nID, dwStyle, dwTabStyle,
                        dwControlBarStyle, NULL);
}

BOOL CQVTPDockingControlBar::CreateWithRect(LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect, BOOL bHasCaption,
                                            UINT nID, DWORD dwStyle, DWORD dwTabStyle, DWORD dwControlBarStyle,
                                            CCreateContext* pContext)
{
    return CreateExPane(0, lpszCaption, pParent, rect, bHasCaption, nID, dwStyle, dwTabStyle, dwControlBarStyle,
                        pContext);
}

// The run-time classes are chosen before the window exists, then the caption flag is settled, and
// only after a successful create are the restored rectangle, alignment and title set. Both shorter
// create methods end up here.
BOOL CQVTPDockingControlBar::CreateExPane(DWORD dwExStyle, LPCTSTR lpszCaption, CWnd* pParent, const RECT& rect,
                                          BOOL bHasCaption, UINT nID, DWORD dwStyle, DWORD dwTabStyle,
                                          DWORD dwControlBarStyle, CCreateContext* pContext)
{
    // CreateFloatingFrame makes its frame from this class, so the style decides here whether the
    // pane floats in a multi-pane frame.
    if ((dwStyle & StyleFloatMulti) != 0)
        m_pMiniFrameRTC = RUNTIME_CLASS(CQVTPMultiMiniFrameWnd);
    if ((dwTabStyle & TabStyleOutlook) != 0)
    {
        // The outlook bar has no class of its own yet; the tabbed pane stands in.
        CRuntimeClass* pOutlook = CRuntimeClass::FromName("CQVTPOutlookBar");
        m_pTabbedPaneRTC = pOutlook != NULL ? pOutlook : RUNTIME_CLASS(CQVTPTabbedControlBar);
    }
    else if ((dwTabStyle & TabStyleTabbed) != 0)
        m_pTabbedPaneRTC = RUNTIME_CLASS(CQVTPTabbedControlBar);

    if ((dwStyle & WS_CAPTION) != 0 || bHasCaption)
    {
        // The caption is kept as a flag and the style bit is removed, because the pane handles its
        // own non-client area. With WS_CAPTION left in, the system would treat the window as
        // having a standard title bar.
        m_bHasCaption = TRUE;
        dwStyle &= ~WS_CAPTION;
    }

    if (!CQVTPControlBar::CreateEx(dwExStyle, NULL, dwStyle, rect, pParent, nID, dwControlBarStyle, pContext))
        return FALSE;

    m_rectRestored = rect;
    SetAlignment(dwStyle & CBRS_ALIGN_ANY);
    UpdateCaption(m_bHasCaption);

    const CSize sizeTemplate = GetTemplateSize();
    if (sizeTemplate.cx != 0 || sizeTemplate.cy != 0)
    {
        // The template describes the content only, so the caption is added on top. With a template
        // of 200 x 150, a caption of 20 and a rectangle starting at (10, 10), m_rectRestored
        // becomes (10, 10, 210, 170 + 10 = 180).
        m_sizeTemplate.cy += GetCaptionHeight();
        m_rectRestored = CRect(m_rectRestored.left, m_rectRestored.top, m_rectRestored.left + m_sizeTemplate.cx,
                               m_rectRestored.top + m_sizeTemplate.cy);
    }
    if (lpszCaption != NULL)
        SetWindowText(lpszCaption);
    return TRUE;
}

CQVTPMiniFrameWnd* CQVTPDockingControlBar::CreateFloatingFrame(const CRect& rectScreen)
{
    // CreateObject can give NULL, and the downcast gives NULL for an object of another type. Both
    // cases meet in the fallback below, where deleting a NULL pointer does nothing.
    CObject* pObj = m_pMiniFrameRTC != NULL ? m_pMiniFrameRTC->CreateObject() : NULL;
    CQVTPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pObj);
    if (pFrame == NULL)
    {
        // A class that cannot be made by name falls back to the plain mini frame.
        delete pObj;
        return CQVTPControlBar::CreateFloatingFrame(rectScreen);
    }
    // Set before CreateEx so that messages sent during creation already find the manager.
    pFrame->m_pDockManager = GetDockManager();
    // A frame made by CreateEx frees itself with its window.
    if (!pFrame->CreateEx(0, NULL, WS_POPUP, rectScreen, QVTPFindOwnerFrame(this)))
    {
        delete pFrame;
        return NULL;
    }
    return pFrame;
}

// ---- where the pane is ----

CQVTPSlider* CQVTPDockingControlBar::GetDefaultSlider() const
{
    // The slider is remembered by handle, so one destroyed in the meantime shows up as a dead
    // handle and not as a dangling pointer. FromHandlePermanent makes no temporary object; a
    // handle without a permanent one gives NULL.
    if (m_hDefaultSlider == NULL || !::IsWindow(m_hDefaultSlider))
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPSlider, CWnd::FromHandlePermanent(m_hDefaultSlider));
}

CQVTPDockManager* CQVTPDockingControlBar::GetPaneDockManager() const
{
    // A pane inside a mini frame answers with the frame's manager, even if that is NULL; its own
    // manager counts only outside one.
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        return pMiniFrame->GetDockManager();
    return GetDockManager();
}

BOOL CQVTPDockingControlBar::IsInMultiMiniFrame() const
{
    CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    return pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CQVTPMultiMiniFrameWnd));
}

BOOL CQVTPDockingControlBar::CanAcceptBar(const CQVTPBaseControlBar* pBar) const
{
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPDockingControlBar)))
        return FALSE;
    // Docked (a tab counts as docked) or in a multi-pane frame.
    return IsDocked() || IsInMultiMiniFrame();
}

BOOL CQVTPDockingControlBar::CanAcceptMiniFrame(CQVTPMiniFrameWnd* pMiniFrame) const
{
    if (pMiniFrame == NULL)
        return FALSE;
    // The frame is judged by the bar its GetControlBar returns; if that is NULL or no docking
    // pane, CanAcceptBar refuses it.
    return CanAcceptBar(pMiniFrame->GetControlBar());
}

// The requested size and direction are ignored: the pane reports the window size it has now, or 0
// x 0 before creation.
CSize CQVTPDockingControlBar::CalcBarSize(CSize /*size*/, BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rect(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetWindowRect(rect);
    return rect.Size();
}

BOOL CQVTPDockingControlBar::IsBarVisible() const
{
    // An auto-hidden pane counts as not visible, even while it is slid out. During a hide-all the
    // answer comes from the strip's own WS_VISIBLE bit instead, and a pane without a strip is
    // still not visible.
    if (m_bAutoHideMode)
    {
        if (!HideAllInProgress)
            return FALSE;
        return m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL &&
               (m_pAutoHideBar->GetStyle() & WS_VISIBLE) != 0;
    }
    return CQVTPControlBar::IsBarVisible();
}

// ---- activation ----

void CQVTPDockingControlBar::SetActive(BOOL bActive)
{
    // OnUpdateCmdUI calls this on every update pass, so without this test the caption would be
    // repainted each time.
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    OnChangeActiveState();
    // SendMessage paints the caption at once, after OnChangeActiveState has run with the new flag.
    if (m_hWnd != NULL)
        SendMessage(WM_NCPAINT);
}

void CQVTPDockingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
    HWND hFocus = ::GetFocus();
    // Focus on a control deep inside the pane also makes it active. With no focus window in this
    // thread, the pane becomes inactive.
    SetActive(hFocus != NULL && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus)));
}

// ---- docking ----

int CQVTPDockingControlBar::GetDockingStatus(CPoint ptScreen, int nSensitivity)
{
    if (m_hWnd == NULL)
        return DockStatusNone;
    // With smart docking the centre marker asks for a tab wherever the cursor is.
    int nMarker = -1;
    if ((GetDockingMode() & 0x80) != 0)
    {
        CQVTPDockManager* pManager = GetPaneDockManager();
        CQVTPSmartDockingManager* pSD = pManager != NULL ? pManager->GetSmartDockingManager() : NULL;
        if (pSD != NULL && pSD->IsShown())
            nMarker = pSD->GetHighlightedMarker();
    }
    CRect rectTabTop, rectTabBottom;
    GetTabArea(rectTabTop, rectTabBottom);
    // The tab test comes before the edge test, so a point on the caption or in a tab area gives
    // DockStatusTab whatever the sensitivity.
    if (HitTest(ptScreen, TRUE) == HTCAPTION || rectTabTop.PtInRect(ptScreen) || rectTabBottom.PtInRect(ptScreen) ||
        nMarker == 8)
        return DockStatusTab;

    CRect rect;
    GetWindowRect(rect);
    // From here on only the area between the caption and tabs counts; both tab rectangles may be
    // empty, which takes nothing off.
    rect.top += GetCaptionHeight() + rectTabTop.Height();
    rect.bottom -= rectTabBottom.Height();
    // A sensitivity of -1 turns the edge band off: any point in the remaining area docks beside
    // the pane.
    if (nSensitivity == -1)
        return rect.PtInRect(ptScreen) ? DockStatusBeside : DockStatusNone;
    CRect rectInner = rect;
    // Only a band along the edges docks beside. In an area 100 wide and 100 high with sensitivity
    // 10, the inner rectangle runs from 10 to 90: (5, 50) is beside, (50, 50) is none. If the area
    // is narrower than twice the sensitivity, the inner rectangle holds no point and the whole
    // area counts as the band.
    rectInner.DeflateRect(nSensitivity, nSensitivity);
    return !rectInner.PtInRect(ptScreen) && rect.PtInRect(ptScreen) ? DockStatusBeside : DockStatusNone;
}

void CQVTPDockingControlBar::CopyDockingState(CQVTPDockingControlBar* pOther)
{
    if (pOther == NULL)
        return;
    // Takes over settings and remembered sizes only; no window is moved or reparented by the lines
    // below.
    CopyControlBarState(pOther);
    m_rectRestored = pOther->m_rectRestored;
    m_nAnimationMode = pOther->m_nAnimationMode;
    m_nLastPercent = pOther->m_nLastPercent;
    m_bAutoHideAllAllowed = pOther->m_bAutoHideAllAllowed;
}

BOOL CQVTPDockingControlBar::OnBeforeFloat(const CRect& rect, int nMethod)
{
    const BOOL bResult = CQVTPControlBar::OnBeforeFloat(rect, nMethod);
    // The flag is cleared whatever the base class answered. While it is set, WM_NCMOUSEMOVE does
    // not highlight buttons and WM_CONTEXTMENU is swallowed.
    if (nMethod == 1)
        m_bPrepareToFloat = 0;
    return bResult;
}

void CQVTPDockingControlBar::OnAfterDock(CQVTPBaseControlBar* /*pBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    if (m_hWnd == NULL)
        return;
    // While a layout is being restored many panes may dock in turn, and each would otherwise pull
    // the focus to itself.
    if (!CQVTPDockManager::RestoringLayout)
        SetFocus();
    if (GetDockingMode() == 1)
    {
        // The click point of the control bar's drag follows the cursor.
        CPoint pt = CQVTPInputSource::Get().GetCursorPos();
        ScreenToClient(&pt);
    }
    if (GetDlgCtrlID() != -1 && GetParentMiniFrame() == NULL)
        CQVTPMiniFrameWnd::RegisterFloatingBar(this, FALSE);
    UpdateScrollInfo();
    // Nothing is moved or resized; SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, so the
    // non-client area is worked out again for the new place.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes one of three routes: an auto-hidden pane is shown through its button, a floating or tabbed
// one through the base class, and a docked one directly with its slider and frame layout. Before
// creation the call does nothing.
void CQVTPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (m_hWnd == NULL)
        return;
    if (m_bAutoHideMode)
    {
        if (HideAllInProgress)
        {
            // A pane that is slid out is slid in first; after that only its button on the strip is
            // shown or hidden.
            if (!bShow && (GetStyle() & WS_VISIBLE) != 0 && m_pAutoHideButton != NULL)
                m_pAutoHideButton->ShowPane(FALSE);
            if (m_pAutoHideBar != NULL)
                m_pAutoHideBar->ShowButton(this, bShow);
            return;
        }
        if (m_pAutoHideButton != NULL)
            m_pAutoHideButton->ShowPane(bShow);
        // The button has to show the pane before this, since a hidden window is no useful target
        // for the focus.
        if (bShow && bActivate)
        {
            SetFocus();
            SetActive(TRUE);
        }
        return;
    }

    if (IsFloating() || IsTabbed())
    {
        CQVTPBaseControlBar::ShowControlBar(bShow, bDelay, bActivate);
        // The downcast gives NULL for a single-pane frame, so only a multi-pane frame is told
        // about the change.
        if (CQVTPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, GetParentMiniFrame()))
            pMulti->OnShowControlBar(this, bShow);
        if (IsTabbed() && bDelay)
            if (CQVTPBaseTabbedBar* pTabbed = GetParentTabbedBar())
                pTabbed->RecalcLayout();
    }
    else
    {
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        CQVTPSlider* pSlider = GetDefaultSlider();
        if (pSlider != NULL)
        {
            // A pane shown again takes half of its container, or a little more than before.
            if (bShow)
                m_nLastPercent = m_nLastPercent >= 50 ? 50 : m_nLastPercent + 1;
            // With bDelay set the layout is left to the caller, who can change several panes and
            // recalculate once.
            if (!bDelay)
                RecalcFrameLayout();
        }
    }

    // Auto-hidden panes have already returned, so this serves tabbed panes only: being shown does
    // not bring a tab to the front, which takes SetActiveTab.
    if (bShow && bActivate && IsTabbed())
    {
        HWND hWndTab = NULL;
        if (CQVTPBaseTabWnd* pTabs = GetParentTabWnd(hWndTab))
            pTabs->SetActiveTab(GetTabIndex());
    }
}

// ---- archive ----

namespace
{
// Reads left, top, right and bottom in the order WriteRect stores them; the two must change
// together.
void ReadRect(CArchive& ar, CRect& rect)
{
    LONG values[4];
    for (LONG& v : values)
        ar >> v;
    rect.SetRect(values[0], values[1], values[2], values[3]);
}

void WriteRect(CArchive& ar, const CRect& rect)
{
    // The casts fix each value as a LONG, matching the type that ReadRect extracts.
    ar << static_cast<LONG>(rect.left) << static_cast<LONG>(rect.top) << static_cast<LONG>(rect.right)
       << static_cast<LONG>(rect.bottom);
}
} // namespace

// The archive holds the base class data, the floating rectangle, the docked rectangle and a
// floating flag, in that order. Loading and storing must keep the same sequence, or every later
// value in the archive is misread. Loading fills only the remembered values and does not move the
// pane.
void CQVTPDockingControlBar::Serialize(CArchive& ar)
{
    CQVTPControlBar::Serialize(ar);
    if (ar.IsLoading())
    {
        // A stored place no window can have is no place, as in the registry's copy.
        ReadRect(ar, m_rectRecentFloat);
        m_rectRecentFloat = SanitizeRect(m_rectRecentFloat);
        ReadRect(ar, m_rectRecentDocked);
        m_rectRecentDocked = SanitizeRect(m_rectRecentDocked);
        // The container rectangle is not stored separately, so it starts out equal to the docked
        // one.
        m_rectRecentContainerDocked = m_rectRecentDocked;
        LONG nFloating = 0;
        ar >> nFloating;
        m_bRecentFloating = nFloating;
        return;
    }

    // Only the rectangle for the current place is refreshed; the other keeps its last value, so
    // both places survive a save. Without a window both are written as they stand.
    if (m_hWnd != NULL)
    {
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->GetWindowRect(m_rectRecentFloat);
        else
        {
            CRect rect;
            GetWindowRect(rect);
            CWnd* pSite = GetParentDockBar() != NULL ? static_cast<CWnd*>(GetParentDockBar()) : GetDockSite();
            // The docked rectangle is kept relative to the dock bar, or to the dock site if there
            // is no bar. A pane at screen (300, 200) over a site whose client area starts at (100,
            // 150) is stored at (200, 50).
            if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
                pSite->ScreenToClient(rect);
            m_rectRecentDocked = rect;
        }
    }
    WriteRect(ar, m_rectRecentFloat);
    WriteRect(ar, m_rectRecentDocked);
    ar << static_cast<LONG>(IsFloating() ? 1 : 0);
}

// ---- messages ----

LRESULT CQVTPDockingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A case that returns without calling the base class replaces its handling. One that breaks
    // does its work first and then reaches the base call at the end. Those that keep lResult let
    // the base class go first because they need its outcome.
    switch (message)
    {
    case WM_CREATE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // A result of -1 makes window creation fail, so no buttons or tooltips are made for it.
        if (lResult == -1)
            return -1;
        SetCaptionButtons();
        CreateToolTips();
        return lResult;
    }
    case WM_DESTROY:
    {
        // The cleanup runs before the base class sees the message, while the pane's window, parent
        // and strip can still be used.
        DeleteCaptionButtons();
        KillSlideTimers();
        // Its button leaves the strip (and the strip goes with its last button).
        if (m_pAutoHideBar != NULL)
            m_pAutoHideBar->RemoveAutoHideButton(this);
        // A floating pane is detached from its frame, and any other is undocked, so that no
        // container goes on holding a window that is being destroyed.
        if (GetParentMiniFrame() != NULL)
            ChangeParent(NULL, 0);
        else
            UndockControlBar(TRUE);
        if (CFrameWnd* pChild = GetTabbedDocumentFrame())
            if (pChild->GetSafeHwnd() != NULL)
                pChild->PostMessage(WM_CLOSE);
        CQVTPTooltipManager::DestroyTooltipControl(m_pToolTip);
        break;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_NCCALCSIZE:
        // When wParam is FALSE, lParam points to a single RECT. As rgrc is the first member, the
        // same cast reaches that rectangle in both forms of the message.
        OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc);
        return 0;
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_PAINT:
        // The pane draws nothing in its client area, but the update region must be emptied, or the
        // system would keep producing WM_PAINT.
        ValidateRect(NULL);
        return 0;
    case WM_NCHITTEST:
    {
        // These are screen coordinates and can be negative on a monitor left of or above the
        // primary one. GET_X_LPARAM keeps the sign, where LOWORD would turn -10 into 65526.
        const int nHit = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), FALSE);
        // A result of -2 means the pane has no answer of its own, and the base class decides.
        if (nHit == -2)
            break;
        return nHit;
    }
    case WM_NCLBUTTONDOWN:
        // Passed on, a press on the caption could start the system's move loop, which would drag a
        // docked pane out of its place.
        if (IsDocked())
            return 0;
        break;
    case WM_NCMOUSEMOVE:
        if (!m_bPrepareToFloat)
            HighlightCaptionButton(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
    {
        // An outline dropped by the user goes where the button went up, not where the pointer
        // is by the time a busy thread gets to the release.
        const CPoint ptClient(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The live cursor position is the starting value, and it stands if QueuedMousePoint leaves
        // ptUp unchanged.
        CPoint ptUp = CQVTPInputSource::Get().GetCursorPos();
        QueuedMousePoint(*this, ptClient, ptUp);
        CursorAtScope released(ptUp);
        if (OnLButtonUp(ptClient))
            return 0;
        return CQVTPControlBar::WindowProc(message, wParam, lParam);
    }
    case WM_LBUTTONDBLCLK:
        if (OnLButtonDblClk(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_RBUTTONDOWN:
        // The focus moves before the base class handles the click, so a following command already
        // finds this pane focused.
        SetFocus();
        break;
    case WM_SETFOCUS:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // A multi-pane frame gives the focus back to the pane that had it last.
        if (CQVTPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, GetParentMiniFrame()))
            pMulti->m_hLastFocusedPane = m_hWnd;
        return lResult;
    }
    case WM_CANCELMODE:
        // The system asks for mouse modes to end, so both button tracking and a pending float are
        // dropped.
        StopCaptionButtonsTracking();
        m_bPrepareToFloat = 0;
        break;
    case WM_CONTEXTMENU:
        if (m_bPrepareToFloat)
            return 0;
        // Tracking is stopped before the message goes on, so a menu does not open while a caption
        // button still holds the capture.
        if (m_bTrackingCapture)
            StopCaptionButtonsTracking();
        break;
    case WM_SIZE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // The scroll buttons are placed after the base class has dealt with the new size.
        OnSizeScrollButtons();
        return lResult;
    }
    case WM_SETTINGCHANGE:
    {
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        // A height of 0 stands for a pane without a caption, which has nothing to measure again.
        // Otherwise the old height is cleared before UpdateCaption, so it cannot be reused.
        if (m_nCaptionHeight > 0)
        {
            m_nCaptionHeight = 0;
            UpdateCaption(TRUE);
        }
        return lResult;
    }
    case WM_SETTEXT:
    {
        // The base class stores the text first; the repaints below then read the new title.
        const LRESULT lResult = CQVTPControlBar::WindowProc(message, wParam, lParam);
        if (!IsTabbed())
        {
            // The title shows in different places: a floating pane refreshes its frame, a docked
            // one its own caption, and an auto-hidden one also its strip.
            if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
                pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                                         SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            else
            {
                if (m_bAutoHideMode && m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL)
                    m_pAutoHideBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                SetWindowPos(NULL, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                if (m_bAutoHideMode)
                    RecalcFrameLayout();
            }
        }
        return lResult;
    }
    case WM_NOTIFY:
        if (OnNeedToolText(reinterpret_cast<NMHDR*>(lParam)))
            return TRUE;
        break;
    case WM_TIMER:
        // Only the pane's own timers are consumed; other ids go on to the base class.
        if (wParam == TimerSlideIn || wParam == TimerSlideOut || wParam == TimerAutoHideCheck ||
            wParam == TimerButtonRepeat)
        {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_USER + 1001:
        RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    default:
        // An id of 0 would equal WM_NULL, so the second test keeps an unset id from matching that
        // message.
        if (message == QVTM_UPDATETOOLTIPS && message != 0)
        {
            if ((wParam & QVTP_TOOLTIP_TYPE_DOCKBAR) != 0)
            {
                CreateToolTips();
                UpdateToolRects();
            }
            return 0;
        }
        if (message == QVTM_CHANGEVISUALMANAGER && message != 0)
        {
            // As for WM_SETTINGCHANGE, a new visual manager may want another caption height, so
            // the old one is cleared before the update.
            if (m_nCaptionHeight > 0)
            {
                m_nCaptionHeight = 0;
                UpdateCaption(TRUE);
            }
            return 0;
        }
        break;
    }
    return CQVTPControlBar::WindowProc(message, wParam, lParam);
}
