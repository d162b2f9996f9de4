/*
 * Runs the draggable divider that sits beside docked bars, and for a default slider also the area
 * those bars fill. A default slider creates and owns a container manager, to which nearly all tree
 * calls are forwarded; an inner slider only lets go of its manager when its window ends. A drag
 * goes from WindowProc through OnLButtonDown and OnMouseMove, which move just a tracking window,
 * to UpdateTracker and MoveSlider, which hand the distance to the manager and redo the frame
 * layout. Once CreateEx has succeeded, the object deletes itself on WM_NCDESTROY, so no pointer to
 * it may be used after DestroyWindow. Loading checks the archived values first, then creates the
 * window, then reads the tree.
 */
#include "QVTPSlider.h"

#include "QVTPBarContainer.h"
#include "QVTPBarContainerManager.h"
#include "QVTPDockManager.h"
#include "QVTPDockingControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMemDC.h"
#include "QVTPRecentDockInfo.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNCREATE(CQVTPSlider, CQVTPBaseControlBar)

CRuntimeClass* CQVTPSlider::ContainerManagerClass = RUNTIME_CLASS(CQVTPBarContainerManager);
// Shared by all sliders and loaded when the first slider window is created. The name gives the
// slider's orientation, not the direction of movement: a horizontal slider is dragged up and down.
HCURSOR CQVTPSlider::CursorHorizontal = NULL;
HCURSOR CQVTPSlider::CursorVertical = NULL;

namespace {

// Stretch cursors of the toolkit's docking resources.
const UINT kCursorVertical = 30980;
const UINT kCursorHorizontal = 30981;
const DWORD kVisible = WS_VISIBLE;

// Gives the window's rectangle in the client coordinates of pParent, the form SetWindowPos needs
// for a child. With a NULL parent the result stays in screen coordinates.
CRect WindowRectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    if (pParent != NULL)
        pParent->ScreenToClient(rect);
    return rect;
}

} // namespace

// ---- the tracking window ---------------------------------------------------------------------

BOOL CQVTPTrackingWnd::Create(const CRect& rectScreen, CWnd* pOwner)
{
    // Without an owner the popup would not be tied to the application's windows, so the main
    // window stands in.
    if (pOwner == NULL)
        pOwner = AfxGetMainWnd();
    // A popup takes screen coordinates and is not clipped by the frame, so it can follow the mouse
    // over the docked bars. The tool window style keeps it off the taskbar.
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, EnsureWindowClass(_T("QVTPTrackingWnd")), _T(""),
                        WS_POPUP | 0x100, rectScreen.left, rectScreen.top, rectScreen.Width(), rectScreen.Height(),
                        pOwner != NULL ? pOwner->GetSafeHwnd() : NULL, NULL))
        return FALSE;
    SetOwner(pOwner);
    // Shown without activation, so that starting a drag does not take the focus from the window
    // the user was working in.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Paints itself as one solid block in the shadow colour. The CPaintDC has to be created even for
// so plain a picture, since it validates the window and stops further WM_PAINT messages.
LRESULT CQVTPTrackingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(rect);
        ::FillRect(dc.GetSafeHdc(), rect, qvtpGlobalData.SysBrushBtnShadow);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the slider ------------------------------------------------------------------------------

CQVTPSlider::CQVTPSlider(BOOL bDefaultSlider, CWnd* pParent)
{
    Init(bDefaultSlider, pParent);
}

// After a normal window life both pointers are already NULL: WM_DESTROY drops the tracking window
// and OnNcDestroy the manager. What is left here belongs to a slider that never got that far.
CQVTPSlider::~CQVTPSlider()
{
    if (m_pTrackingWnd != NULL)
    {
        if (m_pTrackingWnd->GetSafeHwnd() != NULL)
            m_pTrackingWnd->DestroyWindow();
        delete m_pTrackingWnd;
    }
    // A slider whose window never existed still owns its manager.
    if (m_bDefaultSlider && m_pContainerManager != NULL)
        delete m_pContainerManager;
}

// The parent given here is kept for Serialize, which has no parent argument and creates the window
// under m_pCreationParent.
void CQVTPSlider::Init(BOOL bDefaultSlider, CWnd* pParent)
{
    m_nControlId = -1;
    m_dwSliderStyle = 0;
    m_nThickness = 0;
    m_bTracking = FALSE;
    m_bDefaultSlider = bDefaultSlider;
    m_bAutoHideMode = FALSE;
    m_nMinOffset = 0;
    m_nMaxOffset = 0;
    m_nLimitIndex = -1;
    m_rectTracking.SetRectEmpty();
    m_rectTrackingBounds.SetRectEmpty();
    m_pTrackingWnd = NULL;
    m_pContainerManager = NULL;
    m_pCreationParent = pParent;
}

// With no manager to ask, the slider counts as movable.
BOOL CQVTPSlider::IsMovable() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->IsMovableAny() : TRUE;
}

CSize CQVTPSlider::CalcBarSize(CSize, BOOL, BOOL)
{
    CRect rectWnd;
    if (m_hWnd != NULL)
        GetWindowRect(rectWnd);
    CSize size = rectWnd.Size();
    if (m_pContainerManager != NULL)
    {
        CRect rectTree;
        m_pContainerManager->GetWindowRect(rectTree);
        size += rectTree.Size();
    }
    return size;
}

BOOL CQVTPSlider::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParent, nID, pContext);
}

BOOL CQVTPSlider::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID,
                           CCreateContext* pContext)
{
    // Recorded before the window exists, because messages sent during creation may already ask for
    // the orientation or the thickness.
    m_nControlId = static_cast<int>(nID);
    m_dwSliderStyle = dwStyle;
    const CRect rectSlider(rect);
    // The thickness is the short side: a vertical slider of 4 by 300 gets 4 from its width, a
    // horizontal one of 300 by 4 gets it from its height.
    m_nThickness = (dwStyle & StyleVertical) != 0 ? rectSlider.Width() : rectSlider.Height();
    if (m_pCreationParent == NULL)
        m_pCreationParent = pParent;

    // The manager is made before the window, and one that already exists is kept.
    // ContainerManagerClass lets a program put in a derived manager.
    if (m_bDefaultSlider && m_pContainerManager == NULL)
    {
        CRuntimeClass* pClass = ContainerManagerClass != NULL ? ContainerManagerClass
                                                              : RUNTIME_CLASS(CQVTPBarContainerManager);
        CObject* pObject = pClass->CreateObject();
        // A class that does not derive from the manager gives NULL here. The wrong object is then
        // deleted and the slider goes on without a manager, which is why the other methods test
        // the pointer.
        m_pContainerManager = DYNAMIC_DOWNCAST(CQVTPBarContainerManager, pObject);
        if (m_pContainerManager == NULL)
            delete pObject;
        else
            m_pContainerManager->Create(pParent, this);
    }

    // The dock site is the parent when that is a frame, otherwise the frame found from the parent.
    // It stays NULL if neither is a CFrameWnd.
    CFrameWnd* pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParent);
    if (pDockSite == NULL && pParent != NULL)
        pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, QVTPFindOwnerFrame(pParent));
    m_pDockSite = pDockSite;

    // On failure the auto-delete flag is not raised here, so the caller still has to free the
    // object.
    if (!CWnd::CreateEx(dwExStyle, EnsureWindowClass(_T("QVTPSlider")), _T(""),
                        dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rectSlider, pParent, nID, pContext))
        return FALSE;
    // From now on the window's end frees the object.
    m_bAutoDelete = TRUE;
    return TRUE;
}

void CQVTPSlider::Repaint()
{
    if (m_hWnd == NULL)
        return;
    // UpdateWindow sends WM_PAINT at once instead of waiting for the message queue to run empty.
    Invalidate(TRUE);
    UpdateWindow();
}

// ---- dragging --------------------------------------------------------------------------------

void CQVTPSlider::OnLButtonDown(CPoint)
{
    // A second press during a drag would overwrite m_pTrackingWnd and lose the first tracking
    // window.
    if (m_bTracking)
        return;
    m_bTracking = TRUE;
    // With the capture, moves and the release arrive here even when the mouse leaves the thin
    // slider.
    SetCapture();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    m_pTrackingWnd = new CQVTPTrackingWnd;
    // If the tracking window cannot be made the drag still works; the user just sees nothing move
    // until the button is released.
    if (!m_pTrackingWnd->Create(rectWnd, this))
    {
        delete m_pTrackingWnd;
        m_pTrackingWnd = NULL;
    }
    m_rectTracking = rectWnd;
    // Without a manager the bounds stay the slider's own rectangle, which leaves it no room to
    // move.
    m_rectTrackingBounds = rectWnd;
    if (m_pContainerManager != NULL)
    {
        // The limits are offsets from the present place. For a horizontal slider from 400 to 404
        // with limits -100 and 50, the bounds become 300 to 454, so its top can go from 300 to
        // 450.
        m_pContainerManager->GetTrackingLimits(this, m_nMinOffset, m_nMaxOffset, m_nLimitIndex);
        if (IsHorizontal())
        {
            m_rectTrackingBounds.top = rectWnd.top + m_nMinOffset;
            m_rectTrackingBounds.bottom = rectWnd.bottom + m_nMaxOffset;
        }
        else
        {
            m_rectTrackingBounds.left = rectWnd.left + m_nMinOffset;
            m_rectTrackingBounds.right = rectWnd.right + m_nMaxOffset;
        }
        // Stays blocked for the whole drag; UpdateTracker lifts it again.
        m_pContainerManager->SetAutoHideCheckBlocked(TRUE);
    }
}

void CQVTPSlider::OnMouseMove(CPoint point)
{
    if (!m_bTracking)
        return;
    // The tracking rectangles are in screen coordinates, while the mouse position arrives in
    // client coordinates.
    ClientToScreen(&point);
    if (IsHorizontal())
    {
        // Centres the slider on the mouse, then clamps it. With thickness 4 and bounds 300 to 454,
        // a mouse at 500 asks for 498 and gets 450. The far limit is applied last, so it wins when
        // the bounds are narrower than the slider.
        int top = point.y - m_nThickness / 2;
        top = std::max(top, static_cast<int>(m_rectTrackingBounds.top));
        top = std::min(top, static_cast<int>(m_rectTrackingBounds.bottom) - m_nThickness);
        m_rectTracking.OffsetRect(0, top - m_rectTracking.top);
    }
    else
    {
        int left = point.x - m_nThickness / 2;
        left = std::max(left, static_cast<int>(m_rectTrackingBounds.left));
        left = std::min(left, static_cast<int>(m_rectTrackingBounds.right) - m_nThickness);
        m_rectTracking.OffsetRect(left - m_rectTracking.left, 0);
    }
    if (m_pTrackingWnd != NULL && m_pTrackingWnd->GetSafeHwnd() != NULL)
        m_pTrackingWnd->SetWindowPos(&CWnd::wndTopMost, m_rectTracking.left, m_rectTracking.top, 0, 0,
                                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Ends a drag in one place for every outcome: TRUE moves the slider to where the tracking window
// stood, FALSE drops the drag. Calls outside a drag do nothing, so the message handlers need not
// check first.
void CQVTPSlider::UpdateTracker(BOOL bApply)
{
    if (!m_bTracking)
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The slider itself has not moved yet, so this difference is the whole drag. A press and
    // release without a move gives zero.
    CSize sizeOffset = m_rectTracking.TopLeft() - rectWnd.TopLeft();
    // The tracking window goes before the slider moves, so that it does not cover the windows
    // while they are laid out anew.
    if (m_pTrackingWnd != NULL)
    {
        if (m_pTrackingWnd->GetSafeHwnd() != NULL)
            m_pTrackingWnd->DestroyWindow();
        delete m_pTrackingWnd;
        m_pTrackingWnd = NULL;
    }
    if (bApply)
        MoveSlider(sizeOffset);
    m_rectTracking.SetRectEmpty();
    // Cleared before the capture goes, so nothing that follows sees a drag still running.
    m_bTracking = FALSE;
    // When another window has taken the mouse the capture is no longer ours, and releasing it
    // would break that window's own drag.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pContainerManager != NULL)
        m_pContainerManager->SetAutoHideCheckBlocked(FALSE);
}

// Turns a screen offset into a change of the tree. Only the part across the slider counts: cx for
// a vertical one, cy for a horizontal one. A slider with neither style does not move.
void CQVTPSlider::MoveSlider(CSize& sizeOffset)
{
    CWnd* pParent = GetParent();
    // Measured before the manager and the frame move anything; an inner slider is placed at the
    // end from this rectangle plus the offset.
    CRect rect = WindowRectIn(this, pParent);
    int nOffset = 0;
    if ((m_dwSliderStyle & StyleVertical) != 0)
    {
        // In a right-to-left parent x grows to the left, so a drag of 10 pixels to the right
        // reaches the manager as -10.
        nOffset = sizeOffset.cx;
        if (pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            nOffset = -nOffset;
        rect.OffsetRect(sizeOffset.cx, 0);
    }
    else if ((m_dwSliderStyle & StyleHorizontal) != 0)
    {
        nOffset = sizeOffset.cy;
        rect.OffsetRect(0, sizeOffset.cy);
    }
    else
        return;
    // The window moves are gathered and done in one step, which avoids repainting after each of
    // them. The 50 is just the starting room; the list grows when needed.
    HDWP hdwp = ::BeginDeferWindowPos(50);
    if (m_pContainerManager != NULL)
        m_pContainerManager->OnSliderMoved(this, FALSE, nOffset, hdwp);
    // The batch has to be carried out before RecalcFrameLayout, so that the frame's layout finds
    // the windows in their new places.
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    RecalcFrameLayout();
    // The frame's layout may have placed a default slider already; an inner one moves here.
    if (!m_bDefaultSlider)
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- the tree --------------------------------------------------------------------------------

void CQVTPSlider::AddControlBar(CQVTPDockingControlBar* pBar)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->AddControlBar(pBar);
    // A new bar can turn an empty tree into a visible one, so the slider's own visibility is
    // worked out again after each change to the tree.
    CheckContainerSize();
}

// NULL means nothing was put back: either no container is remembered for the bar or the manager
// declined. The caller then still has to find a place for it.
CQVTPBaseControlBar* CQVTPSlider::AddRecentControlBar(CQVTPDockingControlBar* pBar)
{
    // The docked place's container, or the container of the tabbed pane it was a tab of.
    CQVTPBaseControlBar* pResult = NULL;
    if (pBar != NULL && m_pContainerManager != NULL)
    {
        CQVTPRecentDockInfo& info = pBar->GetRecentDockInfo();
        CQVTPBarContainer* pContainer = info.GetRecentContainer(TRUE);
        if (pContainer == NULL)
            pContainer = info.GetRecentTabContainer(TRUE);
        if (pContainer != NULL)
            pResult = m_pContainerManager->PutBackAtRecentPlace(pBar, pContainer);
    }
    CheckContainerSize();
    return pResult;
}

// The manager's answer is passed on; without a manager it is FALSE and the bar is nowhere in this
// tree.
BOOL CQVTPSlider::InsertControlBar(CQVTPDockingControlBar* pBar, CQVTPDockingControlBar* pTarget, DWORD dwAlignment)
{
    BOOL bResult = FALSE;
    if (m_pContainerManager != NULL)
        bResult = m_pContainerManager->InsertControlBar(pBar, pTarget, dwAlignment);
    CheckContainerSize();
    return bResult;
}

// The mode is not used, so this has the same effect as AddControlBar.
void CQVTPSlider::AttachControlBar(int /*nMode*/, CQVTPDockingControlBar* pBar)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->AddControlBar(pBar);
    CheckContainerSize();
}

// May destroy this slider along with its last bar. A caller must not touch the slider afterwards
// unless it knows that the tree still holds something.
void CQVTPSlider::RemoveControlBar(CQVTPDockingControlBar* pBar)
{
    if (m_pContainerManager == NULL)
        return;
    m_pContainerManager->RemoveControlBar(pBar);
    if (CQVTPDockManager* pDockManager = GetDockManager())
        pDockManager->RemoveControlBar(pBar, FALSE, FALSE, m_bAutoHideMode);
    // A bar that names this slider as its default one can return here later, so the empty slider
    // is hidden rather than destroyed.
    const BOOL bComesBack = pBar != NULL && pBar->GetDefaultSlider() == this;
    if (m_pContainerManager->IsEmpty() && !bComesBack)
    {
        // The slider leaves the dock manager's lists first, because DestroyWindow ends in the
        // deletion of this object. For the same reason the method returns at once.
        if (CQVTPDockManager* pDockManager = GetDockManager())
            pDockManager->RemoveControlBar(this, FALSE, FALSE, m_bAutoHideMode);
        DestroyWindow();
        return;
    }
    // FALSE also comes back for inner and auto-hide sliders, for which CheckContainerSize leaves
    // the window alone; those are hidden here.
    if (!CheckContainerSize() && m_hWnd != NULL)
        ShowWindow(SW_HIDE);
}

void CQVTPSlider::ReplaceControlBar(CQVTPDockingControlBar* pOld, int /*nMode*/, CQVTPDockingControlBar* pNew)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->ReplaceControlBar(pOld, pNew);
    CheckContainerSize();
}

void CQVTPSlider::InsertSliderBar(CQVTPDockingControlBar* pBar, int /*nMode*/)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->AddControlBar(pBar);
    CheckContainerSize();
}

// Shows or hides a default slider to match its tree. FALSE therefore has two meanings: the tree
// has nothing visible, or the slider is inner, in auto-hide mode or without a manager and was not
// touched.
BOOL CQVTPSlider::CheckContainerSize()
{
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == NULL)
        return FALSE;
    const BOOL bVisible = m_pContainerManager->CheckVisibility();
    if (m_hWnd != NULL)
        ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
    return bVisible;
}

void CQVTPSlider::ShowPaneInContainer(CQVTPDockingControlBar* pBar, BOOL bShow)
{
    if (m_bAutoHideMode || m_pContainerManager == NULL)
        return;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // Asked after the bar itself was shown or hidden, so that the answer can take the change into
    // account. When one of two panes is hidden the other keeps the slider on screen.
    const BOOL bTreeVisible = m_pContainerManager->CheckVisibility();
    if (m_hWnd != NULL)
        ShowWindow(bShow || bTreeVisible ? SW_SHOW : SW_HIDE);
    // The divider inside the bar's own container is a separate window and has to follow the change
    // as well.
    BOOL bLeft = FALSE;
    if (CQVTPBarContainer* pContainer = m_pContainerManager->FindContainerOfBar(pBar, bLeft))
        pContainer->UpdateSliderVisibility();
}

BOOL CQVTPSlider::QueryContainerA()
{
    return m_pContainerManager != NULL ? m_pContainerManager->IsVisible() : FALSE;
}

CQVTPBaseControlBar* CQVTPSlider::FindDockPlace(CQVTPBaseControlBar* pBar, CPoint pt, CRect& rectExpected,
                                                CQVTPBaseControlBar*& pTarget)
{
    // Both outputs are cleared first, so a search that finds nothing leaves NULL and an empty
    // rectangle.
    pTarget = NULL;
    rectExpected.SetRectEmpty();
    if (m_pContainerManager == NULL)
        return NULL;
    BOOL bTab = FALSE;
    CQVTPGlobalUtils utils;
    // The return value and pTarget are the same pointer. Whether the bar would become a tab is
    // found out too, but not passed on.
    utils.GetDockTargetAtPoint(m_pContainerManager, pBar, pt, rectExpected, bTab, pTarget);
    return pTarget;
}

// Unlike RemoveControlBar, this does not ask whether a bar might come back: an empty tree ends the
// slider. Without a window it is only taken off the dock manager's lists, and the object stays.
void CQVTPSlider::CheckEmptyContainer()
{
    if (m_pContainerManager == NULL || !m_pContainerManager->IsEmpty())
        return;
    if (CQVTPDockManager* pDockManager = GetDockManager())
        pDockManager->RemoveControlBar(this, FALSE, FALSE, m_bAutoHideMode);
    if (m_hWnd != NULL)
        DestroyWindow();
}

CQVTPBaseControlBar* CQVTPSlider::GetFirstBar() const
{
    return m_pContainerManager != NULL ? m_pContainerManager->GetFirstBar() : NULL;
}

void CQVTPSlider::GetContainerRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pContainerManager != NULL)
        m_pContainerManager->GetWindowRect(rect);
}

// Appends to whatever the list already holds. The cast is needed because AddTail takes a non-const
// list, though it only reads it.
void CQVTPSlider::CollectControlBars(CObList& lstBars) const
{
    if (m_pContainerManager != NULL)
        lstBars.AddTail(const_cast<CObList*>(&m_pContainerManager->GetBars()));
}

// bLeft tells on which side of the container the bar was found, and means nothing when the result
// is NULL.
CQVTPBarContainer* CQVTPSlider::FindContainerOfBar(CQVTPBaseControlBar* pBar, BOOL& bLeft) const
{
    bLeft = FALSE;
    return m_pContainerManager != NULL ? m_pContainerManager->FindContainerOfBar(pBar, bLeft) : NULL;
}

CQVTPBarContainer* CQVTPSlider::GetRootContainerItem(CObject* pKey, int nKind) const
{
    if (m_pContainerManager == NULL || m_pContainerManager->GetRoot() == NULL)
        return NULL;
    return m_pContainerManager->GetRoot()->FindNode(pKey, nKind);
}

// Stores the place only if the target is in this slider's tree. ForwardToContainerManager does the
// same without that test.
void CQVTPSlider::StoreRecentPlaceOfBar(CQVTPDockingControlBar* pBar, CQVTPBaseControlBar* pTarget)
{
    if (m_pContainerManager == NULL)
        return;
    BOOL bLeft = FALSE;
    if (m_pContainerManager->FindContainerOfBar(pTarget, bLeft) != NULL)
        m_pContainerManager->StoreRecentDockInfo(pBar);
}

void CQVTPSlider::ForwardToContainerManager(CQVTPDockingControlBar* pBar)
{
    if (m_pContainerManager != NULL)
        m_pContainerManager->StoreRecentDockInfo(pBar);
}

// ---- layout ----------------------------------------------------------------------------------

void CQVTPSlider::LayoutDefaultSlider(CRect& rectArea, HDWP& hdwp)
{
    // Splits the area in two: the slider takes a strip on the side facing the middle of the frame,
    // the bars get the rest. Aligned left with an area from 0 to 204 and thickness 4, the bars get
    // 0 to 200 and the slider 200 to 204.
    CRect rectSlider = rectArea;
    CRect rectContainer = rectArea;
    switch (GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        rectSlider.left = rectArea.right - m_nThickness;
        rectContainer.right = rectSlider.left;
        break;
    case CBRS_ALIGN_TOP:
        rectSlider.top = rectArea.bottom - m_nThickness;
        rectContainer.bottom = rectSlider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        rectSlider.right = rectArea.left + m_nThickness;
        rectContainer.left = rectSlider.right;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectSlider.bottom = rectArea.top + m_nThickness;
        rectContainer.top = rectSlider.bottom;
        break;
    default:
        break;
    }
    // The area comes in screen coordinates, but child windows are placed in those of their parent.
    CWnd* pParent = GetParent();
    if (pParent != NULL)
    {
        pParent->ScreenToClient(rectSlider);
        pParent->ScreenToClient(rectContainer);
    }
    hdwp = SetWindowRect(rectSlider, hdwp);
    if (m_pContainerManager == NULL)
        return;
    m_pContainerManager->LayOutInRect(rectContainer, hdwp);

    if (!CQVTPTabbedControlBar::DockingWindowRegionMode)
        return;
    CSize sizeMin;
    m_pContainerManager->GetMinSize(sizeMin);
    // Too small in one direction is enough. Bars held at their minimum size would then reach past
    // the container and over its neighbours, so they are cut to shape below.
    const BOOL bClip = rectContainer.Width() < sizeMin.cx || rectContainer.Height() < sizeMin.cy;
    POSITION pos = m_pContainerManager->GetBars().GetHeadPosition();
    while (pos != NULL)
    {
        CWnd* pBar = static_cast<CWnd*>(m_pContainerManager->GetBars().GetNext(pos));
        if (pBar->GetSafeHwnd() == NULL)
            continue;
        if (!bClip)
        {
            // Takes off a region left from an earlier, tighter layout; otherwise the bar would
            // stay cut after the area has grown.
            pBar->SetWindowRgn(NULL, TRUE);
            continue;
        }
        CRect rectBar = WindowRectIn(pBar, pParent);
        CRect rectInside;
        // A window region counts from the window's own corner. A bar from 20 to 120 in a container
        // from 0 to 100 overlaps it from 20 to 100, which becomes 0 to 80.
        rectInside.IntersectRect(rectBar, rectContainer);
        rectInside.OffsetRect(-rectBar.TopLeft());
        // The system owns the region from here on, so it must not be deleted.
        pBar->SetWindowRgn(::CreateRectRgnIndirect(rectInside), TRUE);
    }
    if (!bClip)
        return;
    // With NULL as the insert position and no SWP_NOZORDER, this neither moves nor sizes the
    // sliders but raises them above the bars, so they stay reachable in the tight space.
    pos = m_pContainerManager->GetSliders().GetHeadPosition();
    while (pos != NULL)
    {
        CWnd* pSlider = static_cast<CWnd*>(m_pContainerManager->GetSliders().GetNext(pos));
        if (pSlider->GetSafeHwnd() != NULL)
            pSlider->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

// A default slider shares the rectangle with its bars; an inner one fills it alone. The caller
// must go on with the returned handle, since deferring a move can replace it.
HDWP CQVTPSlider::LayoutInRect(const CRect& rectScreen, HDWP hdwp)
{
    if (m_bDefaultSlider && m_pContainerManager != NULL)
    {
        CRect rectArea = rectScreen;
        LayoutDefaultSlider(rectArea, hdwp);
        return hdwp;
    }
    CRect rect = rectScreen;
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rect);
    return SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE,
                                hdwp);
}

// ---- archive ---------------------------------------------------------------------------------

void CQVTPSlider::Serialize(CArchive& ar)
{
    CQVTPBaseControlBar::Serialize(ar);
    if (ar.IsStoring())
    {
        CRect rect;
        if (m_hWnd != NULL)
            rect = WindowRectIn(this, GetParent());
        // The reading half below takes the values in exactly this order and with these sizes, so
        // both halves must change together.
        ar << m_nControlId;
        ar << m_nLimitIndex;
        ar.Write(static_cast<const RECT*>(&rect), sizeof(RECT));
        ar << static_cast<int>(m_hWnd != NULL && (GetStyle() & WS_VISIBLE) != 0);
        // Visibility is written as a value of its own and kept out of the style, so the reader can
        // demand a plain orientation.
        ar << static_cast<int>(m_dwSliderStyle & ~kVisible);
        ar << m_nThickness;
        ar << static_cast<int>(m_bDefaultSlider);
        ar << m_nMinOffset;
        ar << m_nMaxOffset;
        if (m_bDefaultSlider && m_pContainerManager != NULL)
            m_pContainerManager->Serialize(ar);
        return;
    }

    // Read into locals and checked before any of the slider's own fields change, so a refused
    // archive leaves those fields as they were.
    int nId = -1, nLimitIndex = -1, nVisible = 0, nStyle = 0, nThickness = 0, nDefault = 0, nMin = 0, nMax = 0;
    RECT raw = {0, 0, 0, 0};
    ar >> nId >> nLimitIndex;
    ar.EnsureRead(&raw, sizeof(RECT));
    ar >> nVisible >> nStyle >> nThickness >> nDefault >> nMin >> nMax;
    // The style becomes the window's style: only an orientation (and visibility) may come in,
    // and sizes must fit the frame the slider lives in.
    const DWORD dwOrientation = static_cast<DWORD>(nStyle) & ~kVisible;
    if (dwOrientation != StyleHorizontal && dwOrientation != StyleVertical)
        AfxThrowArchiveException(CArchiveException::genericException);
    int nLimit = SHRT_MAX;
    if (m_pCreationParent != NULL && m_pCreationParent->GetSafeHwnd() != NULL)
    {
        // The longer side serves as the limit for both directions: in a frame of 1280 by 800, no
        // thickness or offset may exceed 1280.
        CRect rectFrame;
        m_pCreationParent->GetClientRect(rectFrame);
        nLimit = std::max(rectFrame.Width(), rectFrame.Height());
    }
    // A slider read inside a tree is an inner one; a default one there would nest a whole tree.
    if (nDefault != 0 && !m_bDefaultSlider)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (nThickness < 0 || nThickness > nLimit || nMin < -nLimit || nMin > nLimit || nMax < -nLimit || nMax > nLimit)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Its place may lie beyond today's frame (saved in a larger one), but no slider is longer
    // than a window can be, nor inverted.
    const LONGLONG nWidth = static_cast<LONGLONG>(raw.right) - raw.left;
    // Worked out in 64 bits, because the edges come unchecked from the archive: 2000000000 minus
    // -2000000000 does not fit in 32 bits and could pass as a small size.
    const LONGLONG nHeight = static_cast<LONGLONG>(raw.bottom) - raw.top;
    if (nWidth < 0 || nHeight < 0 || nWidth > ::GetSystemMetrics(SM_CXMAXTRACK) ||
        nHeight > ::GetSystemMetrics(SM_CYMAXTRACK))
        AfxThrowArchiveException(CArchiveException::genericException);

    m_nControlId = nId;
    m_nLimitIndex = nLimitIndex;
    m_dwSliderStyle = nVisible != 0 ? (dwOrientation | kVisible) : dwOrientation;
    m_nThickness = nThickness;
    // The archive can turn a default slider into an inner one, but the check above rules out the
    // opposite.
    m_bDefaultSlider = nDefault != 0;
    m_nMinOffset = nMin;
    m_nMaxOffset = nMax;
    if (!CreateEx(0, m_dwSliderStyle, CRect(raw), m_pCreationParent, static_cast<UINT>(m_nControlId), NULL))
        AfxThrowArchiveException(CArchiveException::genericException);
    // CreateEx measured the thickness from the rectangle; the archive's value stands.
    m_nThickness = nThickness;
    // The tree comes last, as its windows need the slider and the manager that CreateEx has just
    // made.
    if (m_bDefaultSlider && m_pContainerManager != NULL)
        m_pContainerManager->Serialize(ar);
}

// ---- messages --------------------------------------------------------------------------------

void CQVTPSlider::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    CQVTPMemDC memDC(dc, this);
    CQVTPVisualManager::GetInstance()->OnDrawSplitterBorder(&memDC.GetDC(), this, rect, m_bAutoHideMode);
}

// The member is cleared before the manager is deleted or told, so a call back into this slider
// during that time finds no manager. An owner deletes it; an inner slider only takes itself off
// its list.
void CQVTPSlider::OnNcDestroy()
{
    if (m_pContainerManager != NULL)
    {
        if (m_bDefaultSlider)
        {
            CQVTPBarContainerManager* pManager = m_pContainerManager;
            m_pContainerManager = NULL;
            delete pManager;
        }
        else
        {
            CQVTPBarContainerManager* pManager = m_pContainerManager;
            m_pContainerManager = NULL;
            pManager->RemoveSlider(this);
        }
    }
}

LRESULT CQVTPSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
    {
        // The base class goes first; if it refuses the creation, the -1 is passed on and no
        // cursors are loaded.
        const LRESULT lResult = CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        if (CursorVertical == NULL)
            CursorVertical = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorVertical));
        if (CursorHorizontal == NULL)
            CursorHorizontal = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kCursorHorizontal));
        return lResult;
    }
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT)
        {
            HCURSOR hCursor = IsHorizontal() ? CursorHorizontal : CursorVertical;
            if (hCursor != NULL)
                ::SetCursor(hCursor);
            // A nonzero answer stops further handling, which would otherwise set the window
            // class's cursor again.
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_MOUSEMOVE:
        // With the capture held the mouse can be left of or above the slider, so the halves are
        // signed: 0xFFF6 has to become -10, not 65526.
        OnMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_LBUTTONUP:
    {
        UpdateTracker(TRUE);
        ::Sleep(20);
        const LRESULT lResult = CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
        Repaint();
        return lResult;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse in mid-drag: the drag is over and moves nothing, or
        // the tracking window would stay on screen and the slider refuse every later press.
        if (m_bTracking && reinterpret_cast<HWND>(lParam) != m_hWnd)
        {
            UpdateTracker(FALSE);
            Repaint();
        }
        break;
    case WM_CANCELMODE:
    {
        // The system asks for modes to end, for instance when a dialog opens. The drag is dropped
        // without moving anything, before the default handling releases the capture.
        UpdateTracker(FALSE);
        const LRESULT lResult = CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
        Repaint();
        return lResult;
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, so OnPaint alone draws and the slider does not flicker.
        return 1;
    case WM_DESTROY:
        // The window can be destroyed in mid-drag, when UpdateTracker has had no chance to clean
        // up.
        if (m_pTrackingWnd != NULL)
        {
            if (m_pTrackingWnd->GetSafeHwnd() != NULL)
                m_pTrackingWnd->DestroyWindow();
            delete m_pTrackingWnd;
            m_pTrackingWnd = NULL;
        }
        break;
    case WM_NCDESTROY:
    {
        OnNcDestroy();
        // Copied along with the result into locals, because the members are gone after the delete.
        // This has to stay the last step, as WM_NCDESTROY is the last message the window gets.
        const BOOL bAutoDelete = m_bAutoDelete;
        const LRESULT lResult = CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
        if (bAutoDelete)
            delete this;
        return lResult;
    }
    default:
        break;
    }
    return CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
}
