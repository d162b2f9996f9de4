// Control bar: stored rectangle, stretching inside a row, recent places in the settings store.
#include "QVTPControlBar.h"

#include "QVTPDockBar.h"

#include <algorithm>

#include "QVTPBarsSupport.h"
#include "QVTPDockManager.h"
#include "QVTPFrameWnd.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMiniFrameWnd.h"
#include "QVTPReBar.h"
#include "QVTPTabbedControlBar.h"
#include "QVTPRegistry.h"

IMPLEMENT_DYNAMIC(CQVTPControlBar, CQVTPBaseControlBar)

CQVTPControlBar::CQVTPControlBar()
    : m_sizeMin(0, 0), m_dwRecentAlignment(0), m_nRecentRowIndex(0), m_bRecentFloating(FALSE), m_nMRUWidth(0x7fff),
      m_nSavedID(0), m_nPinState(0), m_pMiniFrameClass(RUNTIME_CLASS(CQVTPMiniFrameWnd))
{
}

CQVTPControlBar::~CQVTPControlBar()
{
    // Rows only list bars: a bar going away takes itself off its row.
    if (m_pDockBarRow != NULL)
        m_pDockBarRow->ForgetBar(this);
}

CRect CQVTPControlBar::GetClientPlace() const
{
    CRect rect;
    if (m_hWnd == NULL)
        return rect;
    ::GetWindowRect(m_hWnd, &rect);
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != NULL)
        ::MapWindowPoints(NULL, hParent, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

void CQVTPControlBar::UpdateStoredRect()
{
    if (m_hWnd == NULL)
        return;
    CRect rect = GetClientPlace();
    const CSize size = CalcBarSize(rect.Size(), FALSE, IsHorizontal());
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    m_rectStored = rect;
}

int CQVTPControlBar::GetAvailableExpandSize() const
{
    const CRect rect = GetClientPlace();
    const int nNow = IsHorizontal() ? rect.Width() : rect.Height();
    const int nFull = IsHorizontal() ? m_rectStored.Width() : m_rectStored.Height();
    return nNow < nFull ? nFull - nNow : 0;
}

int CQVTPControlBar::GetAvailableShrinkSize() const
{
    CSize sizeMin;
    GetMinSize(sizeMin);
    const CRect rect = GetClientPlace();
    const int nRoom = IsHorizontal() ? rect.Width() - sizeMin.cx : rect.Height() - sizeMin.cy;
    // Negative: how far the bar may shrink.
    return nRoom > 0 ? -nRoom : 0;
}

int CQVTPControlBar::StretchBar(int nDelta, HDWP hdwp)
{
    if (nDelta > 0)
        nDelta = std::min(nDelta, GetAvailableExpandSize());
    else if (nDelta < 0)
        nDelta = std::max(nDelta, GetAvailableShrinkSize());
    CRect rect = GetClientPlace();
    if (IsHorizontal())
        rect.right += nDelta;
    else
        rect.bottom += nDelta;
    OnAfterStretch(nDelta);
    if (nDelta == 0)
        return 0;
    SetWindowRect(rect, hdwp);
    OnSizeChangedRedraw(nDelta);
    return nDelta;
}

BOOL CQVTPControlBar::IsBefore(int x, int y) const
{
    if (m_pParentDockBar == NULL)
        return TRUE;
    const CRect rect = GetClientPlace();
    return m_pParentDockBar->IsHorizontal() ? x < rect.left : y < rect.top;
}

CRect CQVTPControlBar::GetStoredRectScreen() const
{
    CRect rect = m_rectStored;
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (hParent != NULL)
        ::MapWindowPoints(hParent, NULL, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

BOOL CQVTPControlBar::HitTestDockTarget(int nTolerance, CQVTPBaseControlBar*& pTarget)
{
    const CPoint pt = CQVTPInputSource::Get().GetCursorPos();
    pTarget = FindBarAtPoint(pt, nTolerance, FALSE, RUNTIME_CLASS(CQVTPDockBar));

    if (m_pParentDockBar != NULL)
    {
        CRect rectDock;
        m_pParentDockBar->GetWindowRect(&rectDock);
        const CRect rectStored = GetStoredRectScreen();
        CRect rectX;
        if (!rectX.IntersectRect(rectStored, rectDock))
            return TRUE;
        const BOOL bHorz = m_pParentDockBar->IsHorizontal();
        const int nBefore = bHorz ? rectDock.left - rectStored.left : rectDock.top - rectStored.top;
        const int nAfter = bHorz ? rectStored.right - rectDock.right : rectStored.bottom - rectDock.bottom;
        if (nBefore <= 2 * nTolerance && nAfter <= 2 * nTolerance)
            return FALSE;
        return !rectDock.PtInRect(pt);
    }

    if (pTarget == NULL || !CanDockTo(pTarget))
        return FALSE;
    CRect rectDock;
    pTarget->GetWindowRect(&rectDock);
    if (rectDock.PtInRect(pt))
        return TRUE;
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // The allowed distance shrinks with the share of the bar on the dock bar's side; a bar of
    // no size has no share (and no division by its size).
    double dShare = 0;
    int nDistance = 0;
    if (pt.x < rectDock.left)
    {
        nDistance = rectDock.left - pt.x;
        if (rectWnd.Width() > 0)
            dShare = (rectWnd.right - pt.x) * 100.0 / rectWnd.Width() / 100.0;
    }
    else if (pt.x >= rectDock.right)
    {
        nDistance = pt.x - rectDock.right;
        if (rectWnd.Width() > 0)
            dShare = (pt.x - rectWnd.left) * 100.0 / rectWnd.Width() / 100.0;
    }
    else if (pt.y < rectDock.top)
    {
        nDistance = rectDock.top - pt.y;
        if (rectWnd.Height() > 0)
            dShare = (rectWnd.bottom - pt.y) * 100.0 / rectWnd.Height() / 100.0;
    }
    else if (pt.y >= rectDock.bottom)
    {
        nDistance = pt.y - rectDock.bottom;
        if (rectWnd.Height() > 0)
            dShare = (pt.y - rectWnd.top) * 100.0 / rectWnd.Height() / 100.0;
    }
    return nTolerance * dShare >= nDistance;
}

DWORD CQVTPControlBar::SanitizeAlignment(DWORD dwAlignment)
{
    switch (dwAlignment)
    {
    case CBRS_ALIGN_LEFT:
    case CBRS_ALIGN_TOP:
    case CBRS_ALIGN_RIGHT:
    case CBRS_ALIGN_BOTTOM:
        return dwAlignment;
    default:
        return 0;
    }
}

CRect CQVTPControlBar::SanitizeRect(const CRect& rect)
{
    // Inverted or zero-sized rectangles from the store mean "no place", and so do sizes
    // larger than a user can make a window: a bar millions of pixels wide takes seconds to
    // paint.
    const LONGLONG nWidth = static_cast<LONGLONG>(rect.right) - rect.left;
    const LONGLONG nHeight = static_cast<LONGLONG>(rect.bottom) - rect.top;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > ::GetSystemMetrics(SM_CXMAXTRACK) ||
        nHeight > ::GetSystemMetrics(SM_CYMAXTRACK))
        return CRect(0, 0, 0, 0);
    return rect;
}

BOOL CQVTPControlBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kControlBarsSection, _T("ControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;

    reg.ReadInt(_T("ID"), m_nSavedID);
    // The loaded place replaces the one remembered in this run.
    m_pRecentDockBar = NULL;
    m_pRecentRow = NULL;
    CRect rect;
    if (reg.ReadRect(_T("RectRecentFloat"), rect))
        m_rectRecentFloat = SanitizeRect(rect);
    if (reg.ReadRect(_T("RectRecentDocked"), rect))
        m_rectRecentDocked = SanitizeRect(rect);
    DWORD dwAlignment = 0;
    if (reg.ReadInt(_T("RecentFrameAlignment"), dwAlignment))
        m_dwRecentAlignment = SanitizeAlignment(dwAlignment);
    int nRow = 0;
    if (reg.ReadInt(_T("RecentRowIndex"), nRow))
        m_nRecentRowIndex = std::max(nRow, 0);
    int nFloating = 0;
    if (reg.ReadInt(_T("IsFloating"), nFloating))
        m_bRecentFloating = nFloating != 0;
    reg.ReadInt(_T("MRUWidth"), m_nMRUWidth);
    reg.ReadInt(_T("PinState"), m_nPinState);
    return CQVTPBaseControlBar::LoadState(lpszSection, nID, nIndex);
}

BOOL CQVTPControlBar::SaveState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kControlBarsSection, _T("ControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, FALSE);
    BOOL bOk = reg.CreateKey(strKey);
    if (bOk)
    {
        if (m_hWnd != NULL && !IsFloating())
        {
            m_rectRecentDocked = GetClientPlace();
            if (m_pParentDockBar != NULL)
            {
                m_dwRecentAlignment = m_pParentDockBar->GetCurrentAlignment();
                m_nRecentRowIndex = std::max(m_pParentDockBar->FindRowIndex(m_pDockBarRow), 0);
            }
        }
        bOk = reg.WriteInt(_T("ID"), m_nSavedID) && reg.WriteRect(_T("RectRecentFloat"), m_rectRecentFloat) &&
              reg.WriteRect(_T("RectRecentDocked"), m_rectRecentDocked) &&
              reg.WriteDWord(_T("RecentFrameAlignment"), m_dwRecentAlignment) &&
              reg.WriteInt(_T("RecentRowIndex"), m_nRecentRowIndex) &&
              reg.WriteInt(_T("IsFloating"), IsFloating() ? 1 : 0) && reg.WriteInt(_T("MRUWidth"), m_nMRUWidth) &&
              reg.WriteInt(_T("PinState"), m_nPinState);
    }
    // The base key follows in every case; a failed own key is a failed save.
    const BOOL bBase = CQVTPBaseControlBar::SaveState(lpszSection, nID, nIndex);
    return bOk && bBase;
}

BOOL CQVTPControlBar::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParent, UINT nID, DWORD dwControlBarStyle, CCreateContext* pContext)
{
    const CString strClass = lpszClassName != NULL ? CString(lpszClassName) : EnsureWindowClass(_T("QVTPControlBar"));
    m_nSavedID = static_cast<int>(nID);
    if (!CreateBar(dwExStyle, strClass, NULL, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent, nID,
                   dwControlBarStyle, pContext))
        return FALSE;

    CRect rectScreen(rect);
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->ClientToScreen(&rectScreen);
    if (m_rectStored.IsRectEmpty())
        m_rectStored = rectScreen;
    if (m_rectRecentDocked.IsRectEmpty())
        m_rectRecentDocked = rectScreen;
    if (!rectScreen.IsRectEmpty())
        m_rectRecentFloat = rectScreen;

    if (pParent != NULL)
        SetOwner(pParent);
    UpdateStoredRect();
    return TRUE;
}

void CQVTPControlBar::ShrinkToClientArea(CRect& rect, BOOL bHorz) const
{
    const BOOL bFloating = (m_dwBarStyle & StyleFloating) != 0;
    if (!bFloating && m_hWnd != NULL && !IsFloating())
    {
        if (m_dwBarStyle & StyleBorderLeft)
            ++rect.left;
        if (m_dwBarStyle & StyleBorderTop)
            ++rect.top;
        if (m_dwBarStyle & StyleBorderRight)
            --rect.right;
        if (m_dwBarStyle & StyleBorderBottom)
            --rect.bottom;
    }
    if (bHorz)
    {
        rect.left += m_nMarginLeft;
        rect.top += m_nMarginTop;
        rect.right -= m_nMarginRight;
        rect.bottom -= m_nMarginBottom;
    }
    else
    {
        // Across a vertical bar the margins swap sides.
        rect.left += m_nMarginTop;
        rect.top += m_nMarginLeft;
        rect.right -= m_nMarginBottom;
        rect.bottom -= m_nMarginRight;
    }
    if ((m_dwBarStyle & StyleGripper) != 0 && !bFloating)
    {
        if (!bHorz)
            rect.top += GripperWidth;
        else if (m_hWnd != NULL && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            rect.right -= GripperWidth;
        else
            rect.left += GripperWidth;
    }
}

CQVTPMiniFrameWnd* CQVTPControlBar::CreateFloatingFrame(const CRect& rectScreen)
{
    CObject* pObj = m_pMiniFrameClass != NULL ? m_pMiniFrameClass->CreateObject() : NULL;
    CQVTPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, pObj);
    if (pFrame == NULL)
    {
        delete pObj;
        return NULL;
    }
    pFrame->m_pDockManager = GetDockManager();
    // CreateEx makes a frame that frees itself with its window, and lists it with the dock
    // manager (the saved layout stores it); a refusal leaves the object to us.
    if (!pFrame->CreateEx(0, NULL, WS_POPUP, rectScreen, QVTPFindOwnerFrame(this)))
    {
        delete pFrame;
        return NULL;
    }
    return pFrame;
}

// Whether the bar is hosted by a floating frame itself. A tab of a tabbed pane that floats is
// inside a floating frame too, but it is the tabbed pane that the frame hosts: the tab may
// still float out on its own.
static BOOL IsHostedByMiniFrame(const CWnd& bar)
{
    const CWnd* pParent = bar.GetParent();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPMiniFrameWnd));
}

// Whether the bar shares a multi-pane floating frame with other panes. There it sits as in a
// dock: the user may drag it out by its own caption, or choose "Floating" from its menu, into
// a frame of its own.
static BOOL SharesMultiPaneFrame(const CWnd& bar)
{
    const CQVTPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CQVTPMultiMiniFrameWnd, bar.GetParent());
    return pMulti != NULL && pMulti->GetControlBarCount() > 1;
}

// Whether the float is the user's own taking the bar out of a shared frame: by the mouse (1, or
// 5 at an outline's drop) or by the menu (0). A layout being restored floats bars with 3 only
// to free them from a dock row; a bar already in a floating frame stays there.
static BOOL LeavesSharedFrame(const CWnd& bar, int nMethod)
{
    return (nMethod == 0 || nMethod == 1 || nMethod == 5) && SharesMultiPaneFrame(bar);
}

BOOL CQVTPControlBar::FloatControlBar(const CRect& rectScreen, int nMethod, BOOL bShow)
{
    if (m_hWnd == NULL || (IsHostedByMiniFrame(*this) && !LeavesSharedFrame(*this, nMethod)) || !CanFloat() ||
        (GetStyle() & WS_CHILD) == 0)
        return TRUE;

    CFrameWnd* pSite = GetDockSite();
    CRect rectOld;
    GetWindowRect(&rectOld);
    if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
        pSite->ScreenToClient(&rectOld);
    const CPoint ptCursor = CQVTPInputSource::Get().GetCursorPos();
    // Torn off by a button the user holds (as the messages handled so far say): making the
    // frame takes a while on a busy machine, and the button may be up by the time its drag
    // begins, its release gone to whatever window was under the pointer.
    const BOOL bButtonHeld =
        nMethod == 1 && ::GetKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;

    if (!OnBeforeFloat(rectScreen, nMethod))
        return TRUE;

    // No floating place (none yet, or a damaged stored one): the bar floats where it is, at
    // its own size, rather than in a frame too small to see.
    CRect rect = rectScreen;
    if (rect.IsRectEmpty())
        GetWindowRect(&rect);
    const CRect rectMargins(FloatMonitorMargin, FloatMonitorMargin, FloatMonitorMargin, FloatMonitorMargin);
    CQVTPGlobalUtils utils;
    utils.KeepRectOnMonitor(rect, &rectMargins);

    CQVTPMiniFrameWnd* pMiniFrame = CreateFloatingFrame(rect);
    if (pMiniFrame == NULL)
        return FALSE;

    // A bar torn off by the mouse remembers nothing: the drag may still dock it again.
    if (nMethod != 1 && GetDockManager() != NULL && !CQVTPDockManager::LayoutSuspended)
        StoreRecentDockSiteInfo();
    pMiniFrame->m_rectRecentFloatingRect = m_rectRecentFloat;

    if (nMethod == 1)
        SendMessage(WM_LBUTTONUP, 0xffff, MAKELPARAM(static_cast<WORD>(ptCursor.x), static_cast<WORD>(ptCursor.y)));

    ChangeParent(pMiniFrame, nMethod);
    pMiniFrame->AddControlBar(this);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);

    OnAfterFloat();
    // A pane fills the frame it floats in, whatever size it had where it was.
    if (!pMiniFrame->HostsToolbar())
        pMiniFrame->RecalcLayout();
    m_dwBarStyle |= StyleFloating;
    m_pParentDockBar = NULL;
    m_pDockBarRow = NULL;
    if (nMethod == 1)
    {
        // Torn off by the mouse: the frame goes where the grabbed point of the bar stays under
        // the cursor (a grip outside the frame falls back to the middle of its caption), and
        // goes on with the same drag from there.
        CPoint ptGrip = m_ptClientHotSpot;
        ClientToScreen(&ptGrip);
        CRect rectFrame;
        pMiniFrame->GetWindowRect(rectFrame);
        if (ptGrip.x < rectFrame.left || ptGrip.x >= rectFrame.right)
            ptGrip.x = rectFrame.CenterPoint().x;
        if (ptGrip.y < rectFrame.top || ptGrip.y >= rectFrame.bottom)
            ptGrip.y = rectFrame.top + pMiniFrame->GetCaptionHeight() / 2;
        pMiniFrame->SetWindowPos(NULL, rectFrame.left + ptCursor.x - ptGrip.x, rectFrame.top + ptCursor.y - ptGrip.y,
                                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if ((GetDockingMode() & 1) != 0)
        {
            // The drag goes on from the cursor the frame was placed by: moves that came while
            // the frame was being made still move it.
            CursorAtScope placed(ptCursor);
            pMiniFrame->BeginMove();
            if (bButtonHeld)
                pMiniFrame->EndMoveWhenHeldButtonIsUp();
        }
    }

    if (bShow)
    {
        ShowWindow(SW_SHOWNA);
        pMiniFrame->ShowWindow(SW_SHOWNA);
        if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
        {
            // The frame closes the place the bar left and shows its new layout at once.
            pSite->RecalcLayout();
            pSite->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    return TRUE;
}

void CQVTPControlBar::OnAfterFloat()
{
    SetAlignment(CBRS_ALIGN_TOP);
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
    {
        pMiniFrame->m_nPinState = m_nPinState;
        pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // A squeezed pane may have been clipped by a region; floating it shows it whole.
    if (CQVTPTabbedControlBar::DockingWindowRegionMode && m_hWnd != NULL)
        SetWindowRgn(NULL, TRUE);
}

void CQVTPControlBar::OnPressCloseButton()
{
    CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    if (pMiniFrame != NULL && pMiniFrame->CanClose())
        pMiniFrame->HideFrame();
}

void CQVTPControlBar::OnRTLChanged(BOOL bRightToLeft)
{
    qvtpGlobalData.IsRightToLeft = bRightToLeft;
    if (m_pParentDockBar != NULL && IsHorizontal() && m_hWnd != NULL)
        SetWindowPos(NULL, m_rectStored.left, m_rectStored.top, m_rectStored.Width(), m_rectStored.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CQVTPControlBar::DockToTarget(CQVTPBaseControlBar* pTarget)
{
    CQVTPDockBar* pDockBar = DYNAMIC_DOWNCAST(CQVTPDockBar, pTarget);
    if (m_hWnd == NULL || pDockBar == NULL)
        return FALSE;
    if (!PrepareDock(pTarget, NULL, 1) || !DockToDockBar(pDockBar, NULL, 1))
        return FALSE;
    OnAfterDock(pTarget, NULL, 1);
    return TRUE;
}

void CQVTPControlBar::ShiftWithRow(DWORD dwAlignment, int nDelta)
{
    if (m_hWnd == NULL || nDelta == 0)
        return;
    const BOOL bSideways = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    const int dx = bSideways ? nDelta : 0;
    const int dy = bSideways ? 0 : nDelta;
    const CRect rect = GetClientPlace();
    SetWindowPosDeferred(NULL, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_rectStored.OffsetRect(dx, dy);
}

BOOL CQVTPControlBar::Dock(CQVTPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    CQVTPDockBar* pTarget = DYNAMIC_DOWNCAST(CQVTPDockBar, pDockBar);
    if (m_hWnd == NULL || (pTarget == NULL && nMethod != 2))
        return FALSE;
    if (!PrepareDock(pDockBar, lpRect, nMethod) || !DockToDockBar(pTarget, lpRect, nMethod))
        return FALSE;
    OnAfterDock(pDockBar, lpRect, nMethod);
    return TRUE;
}

BOOL CQVTPControlBar::DockToDockBar(CQVTPDockBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    if (nMethod == 2)
    {
        if (m_pRecentDockBar != NULL && ::IsWindow(m_pRecentDockBar->GetSafeHwnd()))
            pDockBar = m_pRecentDockBar;
        else if (pDockBar == NULL)
            return FALSE;
    }
    if (pDockBar == NULL || pDockBar->m_hWnd == NULL || !CanDockTo(pDockBar) || !pDockBar->CanAcceptBar(this))
        return FALSE;

    pDockBar->SendMessage(WM_SETREDRAW, FALSE);
    SetParentDockBar(pDockBar, nMethod);
    const CRect rect = lpRect != NULL ? CRect(*lpRect) : CRect();
    switch (nMethod)
    {
    case 1:
    {
        CRect rectWnd;
        GetWindowRect(&rectWnd);
        pDockBar->DockControlBar(this, 1, &rectWnd);
        break;
    }
    case 2:
    case 4:
        pDockBar->DockControlBar(this, nMethod, lpRect != NULL ? &rect : NULL);
        break;
    default:
        // A programmatic dock takes a new row at the end.
        pDockBar->DockControlBar(this, nMethod, NULL);
        break;
    }
    pDockBar->SendMessage(WM_SETREDRAW, TRUE);
    return TRUE;
}

void CQVTPControlBar::SetParentDockBar(CQVTPDockBar* pDockBar, int nMethod)
{
    ChangeParent(pDockBar, nMethod);
    m_pParentDockBar = pDockBar;
    m_dwBarStyle = (m_dwBarStyle & ~StyleFloating) | StyleBorderAny;
    SetAlignment(pDockBar->GetCurrentAlignment());
}

void CQVTPControlBar::OnBeforeChangeParent(CWnd* pNewParent, BOOL /*bDelay*/)
{
    // Leave the row first: its layout reads the windows where they are now.
    if (m_pParentDockBar != NULL && m_pParentDockBar != pNewParent)
        m_pParentDockBar->RemoveControlBar(this);
}

void CQVTPControlBar::ChangeParent(CWnd* pNewParent, int /*nMethod*/)
{
    OnBeforeChangeParent(pNewParent, FALSE);
    if (CQVTPMiniFrameWnd* pMiniFrame = IsHostedByMiniFrame(*this) ? GetParentMiniFrame() : NULL)
        if (pMiniFrame != pNewParent)
            pMiniFrame->RemoveControlBar(this);
    CWnd* pOldParent = GetParent();
    if (pNewParent != NULL && pOldParent != pNewParent)
        SetParent(pNewParent);
    OnAfterChangeParent(pOldParent);
}

void CQVTPControlBar::OnAfterChangeParent(CWnd* /*pOldParent*/)
{
    UpdateStoredRect();
    CWnd* pParent = GetParent();
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CQVTPDockBar)))
    {
        m_pParentDockBar = NULL;
        m_pDockBarRow = NULL;
    }
}

void CQVTPControlBar::StoreRecentDockSiteInfo()
{
    m_pRecentDockBar = m_pParentDockBar;
    m_pRecentRow = m_pDockBarRow;
    if (m_pParentDockBar != NULL)
    {
        m_dwRecentAlignment = m_pParentDockBar->GetCurrentAlignment();
        m_nRecentRowIndex = std::max(m_pParentDockBar->FindRowIndex(m_pDockBarRow), 0);
    }
    m_rectRecentDocked = GetClientPlace();
}

void CQVTPControlBar::DockToRecentPos(CQVTPDockManager* pManager)
{
    if (m_bRecentFloating)
    {
        ShowControlBar(m_bRecentVisibleState, TRUE, FALSE);
        return;
    }
    CQVTPDockBar* pDockBar = pManager != NULL ? pManager->FindDockBar(m_dwRecentAlignment, TRUE) : NULL;
    if (pDockBar != NULL)
    {
        m_pRecentDockBar = pDockBar;
        Dock(pDockBar, NULL, 2);
    }
    if (m_pParentDockBar != NULL && m_pDockBarRow != NULL)
    {
        CQVTPDockBarRow* pRow = m_pDockBarRow;
        pRow->ShowBar(this, m_bRecentVisibleState, TRUE);
        pRow->ShrinkToFit();
    }
}

void CQVTPControlBar::ClampRectToMinSize(CSize& sizeChange, CRect rect, BOOL bNoClamp)
{
    const CRect rectWnd = GetClientPlace();
    sizeChange = CSize(rect.Width() - rectWnd.Width(), rect.Height() - rectWnd.Height());
    if (!bNoClamp)
    {
        CSize sizeMin;
        GetMinSize(sizeMin);
        if (rect.Width() < sizeMin.cx)
        {
            if (rect.left == rectWnd.left)
                rect.right = rect.left + sizeMin.cx;
            else if (rect.right == rectWnd.right)
                rect.left = rect.right - sizeMin.cx;
            else
            {
                rect.left = rectWnd.left;
                rect.right = rectWnd.left + sizeMin.cx;
            }
        }
        if (rect.Height() < sizeMin.cy)
        {
            if (rect.top == rectWnd.top)
                rect.bottom = rect.top + sizeMin.cy;
            else if (rect.bottom == rectWnd.bottom)
                rect.top = rect.bottom - sizeMin.cy;
            else
            {
                rect.top = rectWnd.top;
                rect.bottom = rectWnd.top + sizeMin.cy;
            }
        }
        sizeChange = CSize(rect.Width() - rectWnd.Width(), rect.Height() - rectWnd.Height());
    }
    SetWindowRect(rect);
}

void CQVTPControlBar::CalcDockedSize(CSize& sizeChange, const CRect& rect) const
{
    CSize sizeMin;
    GetMinSize(sizeMin);
    CRect rectDocked = rect;
    if (rectDocked.Width() < sizeMin.cx)
        rectDocked.right = rectDocked.left + sizeMin.cx;
    if (rectDocked.Height() < sizeMin.cy)
        rectDocked.bottom = rectDocked.top + sizeMin.cy;
    const CRect rectWnd = GetClientPlace();
    sizeChange = CSize(rectDocked.Width() - rectWnd.Width(), rectDocked.Height() - rectWnd.Height());
}

void CQVTPControlBar::UpdateSizeToLayout(BOOL bRecalc)
{
    if (m_hWnd == NULL || DYNAMIC_DOWNCAST(CQVTPReBar, GetParent()) != NULL)
        return;
    const CSize size = CalcBarSize(GetClientPlace().Size(), FALSE, IsHorizontal());
    SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pParentDockBar == NULL || m_pDockBarRow == NULL)
        return;
    UpdateStoredRect();
    if (bRecalc)
    {
        m_pDockBarRow->FitBars(this);
        m_pParentDockBar->RecalcParentFrame();
    }
}

void CQVTPControlBar::CopyControlBarState(const CQVTPControlBar* pOther)
{
    if (pOther == NULL)
        return;
    CopyState(pOther);
    m_bGroupStart = pOther->m_bGroupStart;
    m_bGroupEnd = pOther->m_bGroupEnd;
    pOther->GetMinSize(m_sizeMin);
    m_rectRecentFloat = pOther->m_rectRecentFloat;
    m_rectRecentDocked = pOther->m_rectRecentDocked;
    m_dwRecentAlignment = pOther->m_dwRecentAlignment;
    m_nRecentRowIndex = pOther->m_nRecentRowIndex;
    m_bRecentFloating = pOther->m_bRecentFloating;
    m_pRecentDockBar = pOther->m_pRecentDockBar;
    m_pRecentRow = pOther->m_pRecentRow;
}

LRESULT CQVTPControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
    {
        // A tab of a tabbed pane takes its tab away first.
        CWnd* pParent = GetParent();
        CQVTPBaseTabbedBar* pTabbed = pParent != NULL ? DYNAMIC_DOWNCAST(CQVTPBaseTabbedBar, pParent->GetParent()) : NULL;
        if (pTabbed != NULL)
            for (int i = 0; pTabbed->GetTabWnd(i) != NULL; ++i)
                if (pTabbed->GetTabWnd(i) == this)
                {
                    pTabbed->RemoveTab(i);
                    break;
                }
    }
    else if (message == WM_NCDESTROY)
    {
        // The floating frame forgets a bar that is gone.
        if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->RemoveControlBar(this);
    }
    return CQVTPBaseControlBar::WindowProc(message, wParam, lParam);
}

BOOL CQVTPControlBar::PrepareDock(CQVTPBaseControlBar* /*pDockBar*/, LPCRECT /*lpRect*/, int /*nMethod*/)
{
    if (CQVTPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        m_nPinState = pMiniFrame->m_nPinState;
    return TRUE;
}

void CQVTPControlBar::RecalcLayout()
{
    if (m_hWnd == NULL)
        return;
    if (m_pDockBarRow != NULL)
    {
        UpdateStoredRect();
        return;
    }
    // Only a frame the bar sits in directly (not one around a tab window).
    if (CQVTPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CQVTPMiniFrameWnd, GetParent()))
        pMiniFrame->RecalcLayout();
}

BOOL CQVTPControlBar::QueryDockSiteMDIFrame() const
{
    if (IsAutoHideMode())
        return FALSE;
    CQVTPMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CQVTPMDIFrameWnd, GetDockSite());
    return pFrame != NULL && pFrame->QueryDockSiteMDIFrame();
}

BOOL CQVTPControlBar::IsTabbed() const
{
    CWnd* pParent = m_hWnd != NULL ? GetParent() : NULL;
    if (pParent == NULL)
        return FALSE;
    CRuntimeClass* pTabWnd = CRuntimeClass::FromName("CQVTPBaseTabWnd");
    if (pTabWnd == NULL)
        return FALSE;
    if (pParent->IsKindOf(pTabWnd))
    {
        CWnd* pOwner = pParent->GetParent();
        CRuntimeClass* pTabbedToolbar = CRuntimeClass::FromName("CQVTPTabbedToolbar");
        return pOwner != NULL && (pOwner->IsKindOf(RUNTIME_CLASS(CQVTPBaseTabbedBar)) ||
                                  (pTabbedToolbar != NULL && pOwner->IsKindOf(pTabbedToolbar)));
    }
    CRuntimeClass* pWrapper = CRuntimeClass::FromName("CQVTPDockingCBWrapper");
    return pWrapper != NULL && pParent->IsKindOf(pWrapper) && pParent->GetParent() != NULL &&
           pParent->GetParent()->IsKindOf(pTabWnd);
}
