// Anchored control layout of resizable dialogs, pages, sheets, dialog bars and form views.
#include "QVTPControlsLayout.h"

#include "QVTPDialogBar.h"
#include "QVTPFormView.h"
#include "QVTPPropertyPage.h"
#include "QVTPPropertySheet.h"

#include <cmath>

// Keeps the child controls of a resizable host window in proportion to its size. AnchorControl
// measures a control once through StoreItemBase and keeps its rectangle with the part that depends
// on the host's size taken out. ApplyLayout asks GetItemRect to add that part back for the present
// size and moves the windows in one batch. HostAreaRect supplies the host rectangle for both
// steps, so a change there shifts measuring and placing alike. SetHost has to succeed before a
// control can be anchored.
IMPLEMENT_DYNAMIC(CQVTPControlsLayout, CObject)
IMPLEMENT_DYNCREATE(CQVTPStaticLayout, CQVTPControlsLayout)

void CQVTPControlsLayout::HostAreaRect(CRect& rect) const
{
    // Stays all zero when there is no host window, which StoreItemBase and GetItemRect test for.
    rect.SetRectEmpty();
    if (m_pHostWnd == NULL || m_pHostWnd->GetSafeHwnd() == NULL)
        return;
    m_pHostWnd->GetClientRect(rect);

    if (m_pHostWnd->IsKindOf(RUNTIME_CLASS(CQVTPPropertyPage)))
    {
        CWnd* pParent = m_pHostWnd->GetParent();
        if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPropertySheet)))
        {
            const CQVTPPropertySheet* pSheet = static_cast<CQVTPPropertySheet*>(pParent);
            rect.left += pSheet->GetNavigatorWidth();
            if (pSheet->m_nHeaderHeight > 0 && !pSheet->m_bDrawPageHeaders)
            {
                rect.top += pSheet->m_nHeaderHeight;
                if (pSheet->m_nLook != 0)
                    rect.bottom -= pSheet->m_nHeaderHeight;
            }
            // Only the reduced size counts, so the rectangle goes back to the origin. A 400 x 300
            // page with a 100 wide navigator, a 30 high header and a non-zero look ends as 0, 0,
            // 300, 240.
            rect.OffsetRect(-rect.left, -rect.top);
        }
    }
    else if (m_pHostWnd->IsKindOf(RUNTIME_CLASS(CQVTPDialogBar)))
    {
        // The area grows by the scroll offset and starts before the client's origin: a 200 wide
        // bar scrolled by 50 gives left -50 and right 200, a width of 250.
        const CSize offset = static_cast<CQVTPDialogBar*>(m_pHostWnd)->GetScrollOffset();
        rect.right += offset.cx;
        rect.bottom += offset.cy;
        rect.OffsetRect(-offset.cx, -offset.cy);
    }
    else if (m_pHostWnd->IsKindOf(RUNTIME_CLASS(CQVTPFormView)))
    {
        // The whole scrollable form, placed where its scrolled origin is.
        const CPoint ptScroll = static_cast<CQVTPFormView*>(m_pHostWnd)->GetScrollPosition();
        rect.right += ptScroll.x;
        rect.bottom += ptScroll.y;
        rect.OffsetRect(-ptScroll.x, -ptScroll.y);
    }

    // Below m_sizeMin the area stops shrinking, so controls keep their places and are cut off by
    // the host instead of being squeezed together.
    rect.right = rect.left + std::max<int>(rect.Width(), m_sizeMin.cx);
    rect.bottom = rect.top + std::max<int>(rect.Height(), m_sizeMin.cy);
}

// ---- static layout --------------------------------------------------------------------------

CQVTPStaticLayout::CQVTPStaticLayout() : m_items(10)
{
}

CQVTPStaticLayout::~CQVTPStaticLayout()
{
}

BOOL CQVTPStaticLayout::SetHost(CWnd* pHost)
{
    // Needs a window that already exists; on FALSE the former host stays set.
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return FALSE;
    m_pHostWnd = pHost;
    return TRUE;
}

BOOL CQVTPStaticLayout::UpdateItem(HWND /*hWnd*/)
{
    return FALSE;
}

// Registers a control once. It returns FALSE for a dead window, one that is not inside the host,
// one that is already anchored, or a host that cannot be measured; the list is then unchanged.
BOOL CQVTPStaticLayout::AnchorControl(HWND hWnd, int nMoveType, int nSizeType, const POINT& ptMoveRatio,
                                      const POINT& ptSizeRatio)
{
    const HWND hHost = AfxHwndOf(m_pHostWnd);
    if (hWnd == NULL || hHost == NULL || !::IsWindow(hWnd) || !::IsChild(hHost, hWnd))
        return FALSE;
    for (POSITION pos = m_items.GetHeadPosition(); pos != NULL;)
        if (m_items.GetNext(pos).hWnd == hWnd)
            return FALSE;

    XWndItem item;
    item.hWnd = hWnd;
    item.nMoveType = nMoveType;
    item.nSizeType = nSizeType;
    item.nMoveRatioX = ptMoveRatio.x;
    item.nMoveRatioY = ptMoveRatio.y;
    item.nSizeRatioX = ptSizeRatio.x;
    item.nSizeRatioY = ptSizeRatio.y;
    // Goes before the normalising, so that Both cut down to Horz also gets its vertical ratio
    // cleared.
    FixComboBox(item);

    // A type without a direction's ratio loses that direction, and the reverse.
    auto normalise = [](int& type, int& rx, int& ry) {
        // The type is applied to the ratios first, then the ratios to the type: Horz with ratios
        // 50, 50 becomes 50, 0, and Both with 100, 0 loses its Vert bit.
        if (type == Horz)
            ry = 0;
        else if (type == Vert)
            rx = 0;
        if (rx == 0)
            type &= ~Horz;
        if (ry == 0)
            type &= ~Vert;
    };
    normalise(item.nMoveType, item.nMoveRatioX, item.nMoveRatioY);
    normalise(item.nSizeType, item.nSizeRatioX, item.nSizeRatioY);

    // A host without area cannot measure the control: it is not anchored.
    if (!StoreItemBase(item))
        return FALSE;
    m_items.AddTail(item);
    return TRUE;
}

BOOL CQVTPStaticLayout::AnchorControlById(UINT nId, int nMoveType, int nSizeType, const POINT& ptMoveRatio,
                                          const POINT& ptSizeRatio)
{
    const HWND hHost = AfxHwndOf(m_pHostWnd);
    if (hHost == NULL)
        return FALSE;
    // An unknown id makes GetDlgItem return NULL, which AnchorControl refuses.
    return AnchorControl(::GetDlgItem(hHost, (int)nId), nMoveType, nSizeType, ptMoveRatio, ptSizeRatio);
}

void CQVTPStaticLayout::FixComboBox(XWndItem& item)
{
    TCHAR szClass[32] = {};
    ::GetClassName(item.hWnd, szClass, 31);
    if (_tcsicmp(szClass, _T("COMBOBOX")) != 0 && _tcsicmp(szClass, _T("ComboBoxEx32")) != 0)
        return;
    // A simple combo box shows its list permanently and can use extra height, so its size type is
    // left alone.
    if ((::GetWindowLong(item.hWnd, GWL_STYLE) & 3) == CBS_SIMPLE)
        return;
    // A drop-down's edit height is fixed: it only grows sideways.
    if (item.nSizeType == Vert)
        item.nSizeType = None;
    else if (item.nSizeType == Both)
        item.nSizeType = Horz;
}

void CQVTPStaticLayout::ItemRectInHost(CRect& rect, const XWndItem& item) const
{
    rect.SetRectEmpty();
    const HWND hHost = AfxHwndOf(m_pHostWnd);
    if (hHost == NULL)
        return;
    ::GetWindowRect(item.hWnd, &rect);
    ::MapWindowPoints(NULL, hHost, reinterpret_cast<POINT*>(&rect), 2);
}

// Takes the host's share out of the control's rectangle. With a host 400 wide, a control at left
// 300 and a move ratio of 100, one percent is 4 and the base is 300 - 400 = -100. At a host width
// of 500, GetItemRect then gives -100 + 500 = 400, and the distance to the right edge is kept.
BOOL CQVTPStaticLayout::StoreItemBase(XWndItem& item)
{
    CRect host;
    HostAreaRect(host);
    if (host.left == 0 && host.top == 0 && host.right == 0 && host.bottom == 0)
        return FALSE;
    CRect r;
    ItemRectInHost(r, item);
    // One percent of the host as a double: integer division would lose up to 99 pixels of the
    // width before the ratio is applied.
    const double dx = host.Width() / 100.0;
    const double dy = host.Height() / 100.0;
    item.dblBaseLeft = r.left;
    item.dblBaseTop = r.top;
    item.dblBaseWidth = r.Width();
    item.dblBaseHeight = r.Height();
    if (item.nMoveType & Horz)
        item.dblBaseLeft -= item.nMoveRatioX * dx;
    if (item.nMoveType & Vert)
        item.dblBaseTop -= item.nMoveRatioY * dy;
    if (item.nSizeType & Horz)
        item.dblBaseWidth -= item.nSizeRatioX * dx;
    if (item.nSizeType & Vert)
        item.dblBaseHeight -= item.nSizeRatioY * dy;
    return TRUE;
}

UINT CQVTPStaticLayout::GetItemRect(const XWndItem& item, CRect& rect) const
{
    rect.SetRectEmpty();
    CRect host;
    HostAreaRect(host);
    if (host.left == 0 && host.top == 0 && host.right == 0 && host.bottom == 0)
        return 0;
    const double dx = host.Width() / 100.0;
    const double dy = host.Height() / 100.0;
    double left = item.dblBaseLeft, top = item.dblBaseTop, width = item.dblBaseWidth, height = item.dblBaseHeight;
    if (item.nMoveType & Horz)
        left += item.nMoveRatioX * dx;
    if (item.nMoveType & Vert)
        top += item.nMoveRatioY * dy;
    if (item.nSizeType & Horz)
        width += item.nSizeRatioX * dx;
    if (item.nSizeType & Vert)
        height += item.nSizeRatioY * dy;
    // Position and size are cut toward zero separately, so the width does not depend on the
    // fraction of the left edge: left 10.7 and width 20.6 give 10 and 30, not 31.
    rect.left = host.left + (int)std::trunc(left);
    rect.top = host.top + (int)std::trunc(top);
    rect.right = rect.left + (int)std::trunc(width);
    rect.bottom = rect.top + (int)std::trunc(height);

    UINT nFlags = 0;
    // The flags tell ApplyLayout which half of the move is unnecessary. The host's origin is on
    // both sides of the comparison, so scrolling alone does not count as a move.
    if ((double)rect.left == host.left + item.dblBaseLeft && (double)rect.top == host.top + item.dblBaseTop)
        nFlags |= SWP_NOMOVE;
    if ((double)rect.Width() == item.dblBaseWidth && (double)rect.Height() == item.dblBaseHeight)
        nFlags |= SWP_NOSIZE;
    return nFlags;
}

void CQVTPStaticLayout::ApplyLayout()
{
    const HWND hHost = AfxHwndOf(m_pHostWnd);
    if (hHost == NULL || m_items.IsEmpty())
        return;
    HDWP hdwp = ::BeginDeferWindowPos((int)m_items.GetCount());
    for (POSITION pos = m_items.GetHeadPosition(); pos != NULL;)
    {
        const XWndItem& item = m_items.GetNext(pos);
        // A control destroyed since it was anchored is passed over; its entry stays in the list.
        if (!::IsWindow(item.hWnd))
            continue;
        CRect rect;
        const UINT nFlags = GetItemRect(item, rect);
        if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
            continue;
        // SWP_NOCOPYBITS drops the old pixels, so a control repaints wholly at its new size.
        const UINT nAll = nFlags | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
        // The batch handle can change with each call and must be taken from the result. Once it is
        // NULL, the controls that follow are placed one by one.
        if (hdwp != NULL)
            hdwp = ::DeferWindowPos(hdwp, item.hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(), nAll);
        else
            ::SetWindowPos(item.hWnd, NULL, rect.left, rect.top, rect.Width(), rect.Height(), nAll);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}
