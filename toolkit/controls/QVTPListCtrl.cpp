// The themed list view and header: sort marks, the shaded sorted column, cell colours and
// fonts through custom draw, themed header painting with hot tracking, themed borders.
#include "QVTPListCtrl.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSliderCtrl.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Draws a list view and its header through the visual manager and keeps the sort marks in step
// with the list's sorting. The list subclasses the system's header window once that window exists.
// A column click runs through Sort, which updates the header marks, stores column and direction,
// and then lets the control compare items through CompareProc. Cell colours and fonts are supplied
// during custom draw, while the shaded band of the sorted column is laid down when the background
// is erased. Mouse messages change the header's pressed and hot state for the next paint to read.
IMPLEMENT_DYNAMIC(CQVTPHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CQVTPListCtrl, CListCtrl)

// ---- shared borders ----------------------------------------------------------------------

namespace
{
BOOL HasBorder(CWnd* pWnd)
{
    return (pWnd->GetStyle() & WS_BORDER) != 0 || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE) != 0;
}
}

// Draws over the frame that the default non-client painting leaves, so a caller runs it after that
// painting, as CQVTPListCtrl::OnNcPaint does.
void QVTPDrawThemedControlNCBorder(CWnd* pWnd, BOOL bVisualManagerStyle)
{
    if (bVisualManagerStyle && HasBorder(pWnd))
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(pWnd);
}

void QVTPPrintThemedControlBorder(CWnd* pWnd, BOOL bVisualManagerStyle, HDC hdc, LPARAM lParam)
{
    if (!bVisualManagerStyle || (lParam & PRF_NONCLIENT) == 0 || !HasBorder(pWnd))
        return;
    CRect rect;
    pWnd->GetWindowRect(rect);
    // The DC's origin is the window's top left corner, so the screen rectangle is moved there:
    // (300,200)-(500,320) becomes (0,0)-(200,120).
    rect.OffsetRect(-rect.left, -rect.top);
    CQVTPVisualManager::GetInstance()->OnDrawControlBorder(CDC::FromHandle(hdc), rect, pWnd, FALSE);
}

// ---- header ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPHeaderCtrl, CHeaderCtrl)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPHeaderCtrl::OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQVTPHeaderCtrl::OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SETFONT, &CQVTPHeaderCtrl::OnSetFont)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPHeaderCtrl::OnSetVMMode)
END_MESSAGE_MAP()

CQVTPHeaderCtrl::CQVTPHeaderCtrl()
    : m_bVisualManagerStyle(FALSE), m_bIsDlgControl(FALSE), m_bIsMousePressed(FALSE), m_bInPrintClient(FALSE),
      m_bMultipleSort(FALSE), m_bAscending(TRUE), m_nHighlightedItem(-1), m_bTracked(FALSE), m_hFont(NULL)
{
    m_mapColumnsStatus.InitHashTable(17);
}

CQVTPHeaderCtrl::~CQVTPHeaderCtrl() {}

// Keeps one entry per marked column, 1 for ascending and -1 for descending. A negative column
// clears the marks. Keeping the existing marks needs both bAdd and m_bMultipleSort; otherwise the
// new mark replaces them.
void CQVTPHeaderCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    if (nColumn < 0)
    {
        m_mapColumnsStatus.RemoveAll();
    }
    else
    {
        if (!bAdd || !m_bMultipleSort)
            m_mapColumnsStatus.RemoveAll();
        m_mapColumnsStatus.SetAt(nColumn, bAscending ? 1 : -1);
    }
    if (m_hWnd != NULL)
        RedrawWindow();
}

int CQVTPHeaderCtrl::GetColumnState(int nColumn) const
{
    int nState = 0;
    return m_mapColumnsStatus.Lookup(nColumn, nState) ? nState : 0;
}

// Walks up the whole parent chain, so a header inside a list inside a dialog still counts as a
// dialog control. The result picks the fallback font in SelectPaintFont.
void CQVTPHeaderCtrl::DetectDialogParent()
{
    m_bIsDlgControl = FALSE;
    for (CWnd* pParent = GetParent(); pParent != NULL; pParent = pParent->GetParent())
    {
        if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        {
            m_bIsDlgControl = TRUE;
            return;
        }
    }
}

// Tries the font from WM_SETFONT first, then the stock GUI font inside dialogs, then the toolkit's
// regular font. Returns the font selected before, which DoPaint has to select back.
CFont* CQVTPHeaderCtrl::SelectPaintFont(CDC* pDC)
{
    if (m_hFont != NULL)
        return pDC->SelectObject(CFont::FromHandle(m_hFont));
    if (m_bIsDlgControl)
        return (CFont*)pDC->SelectStockObject(DEFAULT_GUI_FONT);
    return pDC->SelectObject(&qvtpGlobalData.FontRegular);
}

int CQVTPHeaderCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CHeaderCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    DetectDialogParent();
    return 0;
}

void CQVTPHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    // A header taken over by SubclassWindow, as the list does in InitHeader, has already had its
    // WM_CREATE, so the parent check has to run here as well.
    DetectDialogParent();
}

BOOL CQVTPHeaderCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CQVTPHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

LRESULT CQVTPHeaderCtrl::OnPrintClient(WPARAM wp, LPARAM lp)
{
    // The flag is up while DoPaint asks the system to draw the filter bar. Using the default
    // handler then lets the system draw and keeps DoPaint from calling itself without end.
    if (m_bInPrintClient)
        return Default();
    if (lp & PRF_CLIENT)
        DoPaint(CDC::FromHandle((HDC)wp));
    return 0;
}

void CQVTPHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CQVTPVisualManager::GetInstance()->OnFillHeaderCtrlBackground(this, pDC, rect);
}

void CQVTPHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow)
{
    CQVTPVisualManager::GetInstance()->OnDrawHeaderCtrlSortArrow(this, pDC, rectArrow, m_bAscending);
}

void CQVTPHeaderCtrl::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    OnFillBackground(pDC);

    const BOOL bFilterBar = (GetStyle() & HDS_FILTERBAR) != 0;
    if (bFilterBar)
    {
        // The system draws the filters; the themed items cover the upper half only.
        m_bInPrintClient = TRUE;
        SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        m_bInPrintClient = FALSE;
    }

    CFont* pOldFont = SelectPaintFont(pDC);
    pDC->SetTextColor(qvtpGlobalData.ColorBtnText);
    pDC->SetBkMode(TRANSPARENT);

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    HDHITTESTINFO hti = {};
    hti.pt = ptCursor;
    const int nHit = m_bIsMousePressed ? (int)SendMessage(HDM_HITTEST, 0, (LPARAM)&hti) : -1;

    const int nCount = GetItemCount();
    int xRight = rectClient.left;
    for (int i = 0; i < nCount; i++)
    {
        CRect rectItem;
        if (!GetItemRect(i, rectItem))
            continue;
        if (bFilterBar)
            rectItem.bottom = rectItem.top + rectItem.Height() / 2;
        // A hit test also returns an item index for the divider beside an item; the HHT_ONHEADER
        // test keeps the item from looking pressed while its width is being dragged.
        const BOOL bPressed = nHit == i && (hti.flags & HHT_ONHEADER) != 0;
        const BOOL bHot = i == m_nHighlightedItem;
        // Clipping keeps an item's drawing out of its neighbours. The DC takes its own copy of the
        // region, so the local one may go at the end of each pass.
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectItem);
        pDC->SelectClipRgn(&rgn);
        OnDrawItem(pDC, i, rectItem, bPressed, bHot);
        pDC->SelectClipRgn(NULL);
        // Columns can be reordered, so the last index need not be the rightmost item; the largest
        // right edge is kept instead.
        xRight = std::max(xRight, (int)rectItem.right);
    }

    CRect rectRest = rectClient;
    rectRest.left = xRight;
    rectRest.right++;
    if (bFilterBar)
        rectRest.bottom = rectRest.top + rectRest.Height() / 2;
    // Index -1 makes OnDrawItem stop after the border, which is what the empty strip behind the
    // last column needs.
    OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);

    pDC->SelectObject(pOldFont);
}

// Lays the item out by shrinking rectText as parts are placed: the sort arrow takes the right end,
// an image the left, a bitmap either side, and the text gets what remains. Changing this order
// moves the parts.
void CQVTPHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    pTheme->OnDrawHeaderCtrlBorder(this, pDC, rect, bIsPressed, bIsHighlighted);
    if (iItem < 0)
        return;

    CRect rectText = rect;
    const int nMark = GetColumnState(iItem);
    if (nMark != 0)
    {
        CRect rectArrow = rect;
        rectArrow.DeflateRect(5, 5);
        // Makes the arrow area square. An unpressed item of 100 by 24 at the origin is deflated to
        // 5..95 by 5..19, so the arrow spans 81..95 and the text area ends at 80.
        rectArrow.left = rectArrow.right - rectArrow.Height();
        if (bIsPressed)
        {
            rectArrow.right++;
            rectArrow.bottom++;
        }
        rectText.right = rectArrow.left - 1;
        // Trims top and bottom in proportion to the width: 14 * 0.134 = 1.876 is cut to 1, so
        // 5..19 becomes 6..18.
        const int dy = (int)(rectArrow.Width() * 0.134);
        rectArrow.DeflateRect(0, dy);
        // OnDrawSortArrow reads the direction from this member, so it must be set for the current
        // column just before the call.
        m_bAscending = nMark > 0;
        OnDrawSortArrow(pDC, rectArrow);
    }

    // The buffer is zeroed and the control is told of 255 characters, so the last element stays
    // zero and ends the text even when it is cut.
    TCHAR szText[256] = {0};
    HDITEM hdi = {};
    hdi.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
    hdi.pszText = szText;
    hdi.cchTextMax = 255;
    if (!GetItem(iItem, &hdi))
        return;

    HIMAGELIST hImages = (HIMAGELIST)SendMessage(HDM_GETIMAGELIST);
    if ((hdi.fmt & HDF_IMAGE) && hdi.iImage >= 0 && hImages != NULL)
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        ::ImageList_Draw(hImages, hdi.iImage, pDC->GetSafeHdc(), rectText.left + 1,
                         rectText.top + (rectText.Height() - cy) / 2, ILD_TRANSPARENT);
        rectText.left += cx + 1;
    }

    if ((hdi.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && hdi.hbm != NULL)
    {
        BITMAP bm = {};
        ::GetObject(hdi.hbm, sizeof(bm), &bm);
        int x;
        if (hdi.fmt & HDF_BITMAP_ON_RIGHT)
        {
            x = rectText.right - 1 - bm.bmWidth;
            rectText.right = x;
        }
        else
        {
            x = rectText.left + 1;
            rectText.left = x + bm.bmWidth;
        }
        // A bitmap taller than the item starts at the top, as centring would put its upper edge
        // above the item. One 10 pixels high in an item of 24 starts 7 down.
        const int y = bm.bmHeight > rectText.Height() ? rectText.top : rectText.top + (rectText.Height() - bm.bmHeight) / 2;
        pDC->DrawState(CPoint(x, y), CSize(bm.bmWidth, bm.bmHeight), hdi.hbm, DST_BITMAP);
    }

    if (hdi.fmt & HDF_STRING)
    {
        const COLORREF clrText = pTheme->GetHeaderCtrlTextColor(this, bIsPressed, bIsHighlighted);
        COLORREF clrOld = (COLORREF)-1;
        if (clrText != (COLORREF)-1)
            clrOld = pDC->SetTextColor(clrText);
        rectText.DeflateRect(5, 0);
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
        if (hdi.fmt & HDF_CENTER)
            nFormat |= DT_CENTER;
        else if (hdi.fmt & HDF_RIGHT)
            nFormat |= DT_RIGHT;
        pDC->DrawText(szText, rectText, nFormat);
        if (clrOld != (COLORREF)-1)
            pDC->SetTextColor(clrOld);
    }
}

void CQVTPHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = TRUE;
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CQVTPHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = FALSE;
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}

// The hot item is frozen while the left button is held, so dragging does not move the highlight. A
// point on a divider counts as no item.
void CQVTPHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if ((nFlags & MK_LBUTTON) == 0)
    {
        HDHITTESTINFO hti = {};
        hti.pt = point;
        int nHit = (int)SendMessage(HDM_HITTEST, 0, (LPARAM)&hti);
        const int nHot = (hti.flags & HHT_ONHEADER) ? nHit : -1;
        if (!m_bTracked)
        {
            // A leave request is used up by one WM_MOUSELEAVE, so it is made once per visit;
            // ResetHot clears the flag for the next.
            m_bTracked = TRUE;
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            QVTPTrackMouse(&tme);
        }
        if (nHot != m_nHighlightedItem)
        {
            m_nHighlightedItem = nHot;
            RedrawWindow();
        }
    }
    CHeaderCtrl::OnMouseMove(nFlags, point);
}

void CQVTPHeaderCtrl::ResetHot()
{
    m_bTracked = FALSE;
    if (m_nHighlightedItem >= 0)
    {
        m_nHighlightedItem = -1;
        RedrawWindow();
    }
}

LRESULT CQVTPHeaderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    ResetHot();
    return 0;
}

void CQVTPHeaderCtrl::OnCancelMode()
{
    CHeaderCtrl::OnCancelMode();
    ResetHot();
}

LRESULT CQVTPHeaderCtrl::OnSetFont(WPARAM wp, LPARAM lp)
{
    // The handle is borrowed: the sender of WM_SETFONT still owns the font and must keep it alive
    // while the header uses it. A null handle brings back the fallbacks in SelectPaintFont.
    m_hFont = (HFONT)wp;
    if (LOWORD(lp))
    {
        Invalidate();
        UpdateWindow();
    }
    return Default();
}

LRESULT CQVTPHeaderCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

// ---- list --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQVTPListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &CQVTPListCtrl::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CQVTPListCtrl::OnCustomDraw)
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, &CQVTPListCtrl::OnPrint)
    ON_WM_STYLECHANGED()
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPListCtrl::OnSetVMMode)
END_MESSAGE_MAP()

CQVTPListCtrl::CQVTPListCtrl()
    : m_bVisualManagerStyle(FALSE), m_iSortedColumn(-1), m_bAscending(TRUE), m_bMarkSortedColumn(FALSE),
      m_clrSortedColumn((COLORREF)-1), m_hOldFont(NULL)
{
}

CQVTPListCtrl::~CQVTPListCtrl() {}

// Can be called repeatedly: with a header attached it returns TRUE at once. FALSE can mean that
// the control has no header window yet, and a later call may still succeed.
BOOL CQVTPListCtrl::InitHeader()
{
    if (m_wndHeader.GetSafeHwnd() != NULL)
        return TRUE;
    HWND hHeader = (HWND)SendMessage(LVM_GETHEADER);
    if (hHeader == NULL)
        return FALSE;
    return m_wndHeader.SubclassWindow(hHeader);
}

// The result of InitHeader is not passed on, because OnCreate turns FALSE into a failed creation
// and a list may well start without a header.
BOOL CQVTPListCtrl::InitControl()
{
    InitHeader();
    UpdateMarkedColor();
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.SendMessage(QVTM_ONSETCONTROLVMMODE, m_bVisualManagerStyle);
    return TRUE;
}

void CQVTPListCtrl::UpdateMarkedColor()
{
    m_clrSortedColumn = CQVTPDrawManager::ScaleChannels(GetBkColor(), 0.97, 0.97, 0.97);
}

COLORREF CQVTPListCtrl::GetBackgroundColor()
{
    if (m_bVisualManagerStyle)
    {
        // Reads the colour back out of the theme's brush, which is meaningful for a solid brush.
        // The zeroed structure makes the result black if GetObject fails.
        LOGBRUSH lb = {};
        ::GetObject(CQVTPVisualManager::GetInstance()->GetListControlFillBrush(this), sizeof(lb), &lb);
        return lb.lbColor;
    }
    return GetBkColor();
}

COLORREF CQVTPListCtrl::GetMarkedColor()
{
    return m_bVisualManagerStyle ? CQVTPVisualManager::GetInstance()->GetListControlMarkedColor(this)
                                 : m_clrSortedColumn;
}

COLORREF CQVTPListCtrl::GetCellTextColor(int, int)
{
    return m_bVisualManagerStyle ? CQVTPVisualManager::GetInstance()->GetListControlTextColor(this) : GetTextColor();
}

COLORREF CQVTPListCtrl::GetCellBkColor(int, int)
{
    return GetBackgroundColor();
}

void CQVTPListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw)
{
    m_bMarkSortedColumn = bMark;
    if (bRedraw && m_hWnd != NULL)
        RedrawWindow();
}

// The control passes the item data of two items, not their indexes. CompareItems must order
// ascending whatever the direction, since the sign is turned here for a descending sort.
int CALLBACK CQVTPListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    CQVTPListCtrl* pList = reinterpret_cast<CQVTPListCtrl*>(lParamSort);
    const int n = pList->CompareItems(lParam1, lParam2, pList->m_iSortedColumn);
    return pList->m_bAscending ? n : -n;
}

// Column and direction must be stored before SortItems runs, because CompareProc reads them from
// the list during the sort.
void CQVTPListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    SortItems(&CQVTPListCtrl::CompareProc, (DWORD_PTR)this);
}

BOOL CQVTPListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL bAdd = bShift && m_wndHeader.IsMultipleSort();
    // An unmarked column (0) or a descending one (-1) is below 1 and sorts ascending next; an
    // ascending one (1) turns descending.
    Sort(nColumn, m_wndHeader.GetColumnState(nColumn) < 1, bAdd);
    *pResult = 0;
    return FALSE;
}

// The control sends the item stages, and in report view the subitem stages, because the stage
// before asked for them through its result. Colours and font are then set per cell in report view
// and per item in the other views.
void CQVTPListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pCD = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = 0;
    const DWORD dwStage = pCD->nmcd.dwDrawStage;
    const BOOL bReport = (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
    if (dwStage == CDDS_PREPAINT)
    {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (dwStage == CDDS_ITEMPREPAINT && bReport)
    {
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    if (dwStage == CDDS_ITEMPREPAINT || dwStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
    {
        const int nItem = (int)pCD->nmcd.dwItemSpec;
        const int nSubItem = dwStage == CDDS_ITEMPREPAINT ? 0 : pCD->iSubItem;
        pCD->clrTextBk = GetCellBkColor(nItem, nSubItem);
        pCD->clrText = GetCellTextColor(nItem, nSubItem);
        // The shading replaces just the standard background, so a different colour from
        // GetCellBkColor is kept even in the sorted column.
        if (nSubItem == m_iSortedColumn && m_bMarkSortedColumn && pCD->clrTextBk == GetBackgroundColor())
            pCD->clrTextBk = GetMarkedColor();
        HFONT hFont = GetCellFont(nItem, nSubItem, pCD->nmcd.lItemlParam);
        if (hFont != NULL)
        {
            // The old font is held until the post-paint stage requested on the next line. One slot
            // is enough because a cell's post-paint comes before the next cell's pre-paint.
            m_hOldFont = (HFONT)::SelectObject(pCD->nmcd.hdc, hFont);
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        return;
    }
    if (dwStage == CDDS_ITEMPOSTPAINT || dwStage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM))
    {
        if (m_hOldFont != NULL)
        {
            ::SelectObject(pCD->nmcd.hdc, m_hOldFont);
            m_hOldFont = NULL;
        }
    }
}

BOOL CQVTPListCtrl::OnEraseBkgnd(CDC* pDC)
{
    BOOL bResult;
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_bVisualManagerStyle)
    {
        ::FillRect(pDC->GetSafeHdc(), rectClient, CQVTPVisualManager::GetInstance()->GetListControlFillBrush(this));
        bResult = TRUE;
    }
    else
    {
        bResult = CListCtrl::OnEraseBkgnd(pDC);
    }
    // Painted after the fill and over the full client height, so the band also shows below the
    // last row.
    if (m_iSortedColumn >= 0 && m_bMarkSortedColumn && m_wndHeader.GetSafeHwnd() != NULL)
    {
        CRect rectColumn;
        if (m_wndHeader.GetItemRect(m_iSortedColumn, rectColumn))
        {
            // The rectangle is in header coordinates, and the header moves sideways when the list
            // scrolls. With the header 40 pixels left of the client edge, a column at 200..300
            // maps to 160..260.
            m_wndHeader.MapWindowPoints(this, rectColumn);
            CRect rectBand(rectColumn.left, rectClient.top, rectColumn.right, rectClient.bottom);
            pDC->FillSolidRect(rectBand, GetMarkedColor());
        }
    }
    return bResult;
}

int CQVTPListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    return InitControl() ? 0 : -1;
}

void CQVTPListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A window being created gets its header set up by WM_CREATE; one taken over later
    // (a dialog's control) already has it.
    if (SendMessage(LVM_GETHEADER) != 0)
        InitControl();
}

void CQVTPListCtrl::OnSysColorChange()
{
    CListCtrl::OnSysColorChange();
    UpdateMarkedColor();
    RedrawWindow();
}

void CQVTPListCtrl::OnSize(UINT nType, int cx, int cy)
{
    CListCtrl::OnSize(nType, cx, cy);
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.RedrawWindow();
}

void CQVTPListCtrl::OnNcPaint()
{
    CListCtrl::OnNcPaint();
    QVTPDrawThemedControlNCBorder(this, m_bVisualManagerStyle);
}

LRESULT CQVTPListCtrl::OnPrint(WPARAM wp, LPARAM lp)
{
    // The default handler prints first, so the themed frame ends up on top of the system's.
    LRESULT lr = Default();
    QVTPPrintThemedControlBorder(this, m_bVisualManagerStyle, (HDC)wp, lp);
    return lr;
}

void CQVTPListCtrl::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CListCtrl::OnStyleChanged(nStyleType, lpStyleStruct);
    // The header window may not exist until a view first needs it, so another attempt is made when
    // style bit 0x1 goes from clear to set with no header attached.
    if (nStyleType == GWL_STYLE && (lpStyleStruct->styleNew & 0x1) && !(lpStyleStruct->styleOld & 0x1) &&
        m_wndHeader.GetSafeHwnd() == NULL)
        InitHeader();
}

LRESULT CQVTPListCtrl::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.SendMessage(QVTM_ONSETCONTROLVMMODE, wp);
    return 0;
}
