// Control bar: stored rectangle, stretching inside a row, recent places in the settings store.
#include "QVTPControlBar.h"

#include "QVTPDockBar.h"

#include <algorithm>
#include "QVTPRegistry.h"

IMPLEMENT_DYNAMIC(CQVTPControlBar, CQVTPBaseControlBar)

namespace
{
const TCHAR kDefaultSection[] = _T("QVTControlBars");
} // namespace

CQVTPControlBar::CQVTPControlBar()
    : m_sizeMin(0, 0), m_dwRecentAlignment(0), m_nRecentRowIndex(0), m_bRecentFloating(FALSE), m_nMRUWidth(0x7fff),
      m_nSavedID(0), m_nPinState(0)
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
    // The allowed distance shrinks with the share of the bar on the dock bar's side.
    double dShare = 0;
    int nDistance = 0;
    if (pt.x < rectDock.left && rectWnd.Width() > 0)
    {
        dShare = (rectWnd.right - pt.x) * 100.0 / rectWnd.Width() / 100.0;
        nDistance = rectDock.left - pt.x;
    }
    else if (pt.x >= rectDock.right && rectWnd.Width() > 0)
    {
        dShare = (pt.x - rectWnd.left) * 100.0 / rectWnd.Width() / 100.0;
        nDistance = pt.x - rectDock.right;
    }
    else if (pt.y < rectDock.top && rectWnd.Height() > 0)
    {
        dShare = (rectWnd.bottom - pt.y) * 100.0 / rectWnd.Height() / 100.0;
        nDistance = rectDock.top - pt.y;
    }
    else if (pt.y >= rectDock.bottom && rectWnd.Height() > 0)
    {
        dShare = (pt.y - rectWnd.top) * 100.0 / rectWnd.Height() / 100.0;
        nDistance = pt.y - rectDock.bottom;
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
    // Inverted or zero-sized rectangles from the store mean "no place".
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return CRect(0, 0, 0, 0);
    return rect;
}

BOOL CQVTPControlBar::LoadState(LPCTSTR lpszSection, int nID, int nIndex)
{
    const CString strKey = BuildStateKey(lpszSection, kDefaultSection, _T("ControlBar"), StateID(nID), nIndex);
    CQVTPRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;

    reg.ReadInt(_T("ID"), m_nSavedID);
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
    const CString strKey = BuildStateKey(lpszSection, kDefaultSection, _T("ControlBar"), StateID(nID), nIndex);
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
