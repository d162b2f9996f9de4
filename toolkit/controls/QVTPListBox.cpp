// The themed list box: row records, caption rows, pins, hover tracking and painting.
#include "QVTPListBox.h"

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPPropertySheet.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPSliderCtrl.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Paints list box rows itself and keeps a record per row for the image, pin, caption and enabled
// state. The record's pointer occupies the native item data, so the LB_GETITEMDATA and
// LB_SETITEMDATA handlers redirect callers to a field inside it; DeleteItem frees it. Mouse
// handlers feed the hot row and hot pin through HitTest into DoPaint, which draws the background
// and then the visible rows by way of OnDrawItem and DrawItemText. Registered messages switch the
// theme, glass and backstage modes, and font or image changes feed the row height calculation.
IMPLEMENT_DYNCREATE(CQVTPListBox, CListBox)

BEGIN_MESSAGE_MAP(CQVTPListBox, CListBox)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQVTPListBox::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CQVTPListBox::OnSetFont)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQVTPListBox::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CQVTPListBox::OnSelChange)
    ON_MESSAGE(LB_ADDSTRING, &CQVTPListBox::OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, &CQVTPListBox::OnInsertString)
    ON_MESSAGE(LB_SETITEMDATA, &CQVTPListBox::OnSetItemData)
    ON_MESSAGE(LB_GETITEMDATA, &CQVTPListBox::OnGetItemData)
    ON_MESSAGE(LB_SETTABSTOPS, &CQVTPListBox::OnSetTabStops)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLAERO, &CQVTPListBox::OnSetAero)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROLVMMODE, &CQVTPListBox::OnSetVMMode)
    ON_REGISTERED_MESSAGE(QVTM_ONSETCONTROBACKSTAGEMMODE, &CQVTPListBox::OnSetBackstageMode)
END_MESSAGE_MAP()

namespace
{
// Pixels added to the glyph width to form the pin column; painting and hit testing both get it
// through PinAreaWidth.
const int kPinGap = 10;

// Only such boxes have their common row height set by UpdateItemHeight; variable rows are measured
// one by one in MeasureItem.
BOOL HasFixedRowsWithStrings(DWORD dwStyle)
{
    return (dwStyle & LBS_OWNERDRAWFIXED) != 0 && (dwStyle & LBS_HASSTRINGS) != 0;
}
}

CQVTPListBox::CQVTPListBox()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_nHotItem(-1), m_nClickedItem(-1), m_bTracked(FALSE),
      m_hImageList(NULL), m_sizeImage(0, 0), m_bBackstageMode(FALSE), m_bPropertySheetNavigator(FALSE),
      m_bIsPinHighlighted(FALSE), m_bHasPins(FALSE), m_hFont(NULL), m_nTextHeight(-1), m_bInAddingCaption(FALSE),
      m_nCaptions(0)
{
    m_arTabStops.Add(32);
}

CQVTPListBox::~CQVTPListBox() {}

// ---- rows and their records ----------------------------------------------------------

CQVTPListBoxItemInfo* CQVTPListBox::GetItemInfo(int nIndex) const
{
    if (m_hWnd == NULL)
        return NULL;
    // The native item data, past the handler that answers the user data.
    LRESULT data = const_cast<CQVTPListBox*>(this)->DefWindowProc(LB_GETITEMDATA, nIndex, 0);
    // Zero means that the row has no record yet, which is normal for rows added as strings.
    // Readers then use defaults: no image, enabled, not pinned, no caption.
    if (data == LB_ERR || data == 0)
        return NULL;
    return reinterpret_cast<CQVTPListBoxItemInfo*>(data);
}

// Creates the record on first write. The index is checked beforehand because a record stored for a
// row that does not exist would have no owner to delete it.
CQVTPListBoxItemInfo* CQVTPListBox::EnsureItemInfo(int nIndex)
{
    if (m_hWnd == NULL || nIndex < 0 || nIndex >= GetCount())
        return NULL;
    CQVTPListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    if (pInfo == NULL)
    {
        pInfo = new CQVTPListBoxItemInfo;
        // Goes straight to the native procedure; sending the message normally would land in
        // OnSetItemData, which calls this method again.
        DefWindowProc(LB_SETITEMDATA, nIndex, (LPARAM)pInfo);
    }
    return pInfo;
}

int CQVTPListBox::GetItemImage(int nIndex) const
{
    CQVTPListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != NULL ? pInfo->m_nImage : -1;
}

BOOL CQVTPListBox::IsItemEnabled(int nIndex) const
{
    CQVTPListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != NULL ? pInfo->m_bEnabled : TRUE;
}

BOOL CQVTPListBox::IsItemPinned(int nIndex) const
{
    CQVTPListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != NULL ? pInfo->m_bPinned : FALSE;
}

BOOL CQVTPListBox::IsCaptionItem(int nIndex) const
{
    // The count spares a record lookup per row in boxes without captions. It has to match the
    // flagged records, so AddCaption raises it and DeleteItem lowers it.
    if (m_nCaptions == 0)
        return FALSE;
    CQVTPListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != NULL && pInfo->m_bCaption;
}

int CQVTPListBox::AddCaption(LPCTSTR lpszCaption)
{
    // Must be set before AddString, since a variable-height box asks for the row's height during
    // that call, before the row has a caption record.
    m_bInAddingCaption = TRUE;
    m_strAddingCaption = lpszCaption != NULL ? lpszCaption : _T("");
    int nIndex = AddString(m_strAddingCaption);
    if (nIndex >= 0)
    {
        CQVTPListBoxItemInfo* pInfo = EnsureItemInfo(nIndex);
        // Testing the flag first keeps a row from being counted twice.
        if (pInfo != NULL && !pInfo->m_bCaption)
        {
            pInfo->m_bCaption = TRUE;
            m_nCaptions++;
        }
    }
    m_bInAddingCaption = FALSE;
    return nIndex;
}

void CQVTPListBox::EnablePins(BOOL bEnable)
{
    m_bHasPins = bEnable;
    if (m_hWnd != NULL)
        RedrawWindow();
}

void CQVTPListBox::SetItemPinned(int nIndex, BOOL bSet, BOOL bRedraw)
{
    CQVTPListBoxItemInfo* pInfo = EnsureItemInfo(nIndex);
    if (pInfo == NULL)
        return;
    pInfo->m_bPinned = bSet;
    if (bRedraw)
        RedrawRow(nIndex);
}

// Rows without a record already count as unpinned, so none are created here. Nothing is
// invalidated either; the repaint is up to the caller.
void CQVTPListBox::UnpinAll()
{
    for (int i = 0; i < GetCount(); i++)
    {
        CQVTPListBoxItemInfo* pInfo = GetItemInfo(i);
        if (pInfo != NULL)
            pInfo->m_bPinned = FALSE;
    }
}

// The list is only referenced, not copied, so it must stay alive while the control draws with it.
// The size of image 0 stands for all images. Passing NULL clears the list and returns FALSE.
BOOL CQVTPListBox::SetImageList(HIMAGELIST hImageList, int nVertMargin)
{
    m_hImageList = hImageList;
    m_sizeImage = CSize(0, 0);
    if (hImageList == NULL)
        return FALSE;
    IMAGEINFO info = {};
    if (::ImageList_GetImageInfo(hImageList, 0, &info))
        m_sizeImage = CRect(info.rcImage).Size();
    // Rows only grow here: with a current height of 19, a 32 pixel image and a margin of 4, the
    // result is 40.
    if (m_hWnd != NULL)
        SetItemHeight(0, std::max(GetItemHeight(0), (int)m_sizeImage.cy + 2 * nVertMargin));
    return TRUE;
}

CQVTPListBoxItemInfo* CQVTPListBox::SetItemImage(int nIndex, int nImage)
{
    CQVTPListBoxItemInfo* pInfo = EnsureItemInfo(nIndex);
    if (pInfo != NULL)
        pInfo->m_nImage = nImage;
    return pInfo;
}

// ---- measuring -----------------------------------------------------------------------

int CQVTPListBox::GetTextHeight() const
{
    // -1 marks that no font of its own was set, so the global text height applies.
    return m_nTextHeight != -1 ? m_nTextHeight : qvtpGlobalData.TextHeight;
}

int CQVTPListBox::GetItemMargin() const
{
    const double scale = qvtpGlobalData.GetImageScaleFactor();
    // Adding 0.5 rounds to the nearest pixel: a scale of 1.4 gives 5.6, hence 6.
    if (qvtpGlobalData.IsImageScalingOn && scale != 1.0)
        return (int)(4 * scale + 0.5);
    return 4;
}

// Horizontal space a row needs besides its text. Without images and with a margin of 4 this is 4 +
// 8 = 12; with 16 pixel images it is 4 + 4 + 16 + 8 + 8 = 40, the gap after the image being the
// larger of a third of its width and two margins.
int CQVTPListBox::GetItemTextMargins() const
{
    const int nMargin = GetItemMargin();
    const int nInset = 2 * 2;
    const BOOL bHasImages = m_hImageList != NULL || m_Images.GetCount() > 0;
    if (!bHasImages)
        return nInset + 2 * nMargin;
    const CSize sizeImage = m_hImageList != NULL ? m_sizeImage : m_Images.GetImageSize();
    return nInset + nMargin + sizeImage.cx + std::max((int)sizeImage.cx / 3, 2 * nMargin) + 2 * nMargin;
}

// Takes the taller of the text part and the image part. With a text height of 15 and a margin of
// 4, an ordinary fixed row gets 19 and a navigator or variable row 27; a 16 pixel image needs 20,
// so it raises only the first.
int CQVTPListBox::CalcItemHeight()
{
    const int nMargin = GetItemMargin();
    const int nText = GetTextHeight();
    const int nImage = m_sizeImage.cy != 0 ? nMargin + m_sizeImage.cy : 0;
    int nTextPart;
    if (m_bPropertySheetNavigator || (m_hWnd != NULL && !HasFixedRowsWithStrings(GetStyle())))
        nTextPart = nText * 9 / 5;
    else
        nTextPart = nMargin + nText;
    return std::max(nTextPart, nImage);
}

void CQVTPListBox::UpdateItemHeight()
{
    // In a fixed-height box the height given for index 0 applies to all rows, so one call is
    // enough.
    if (m_hWnd != NULL && HasFixedRowsWithStrings(GetStyle()))
        SetItemHeight(0, CalcItemHeight());
}

void CQVTPListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    int nHeight = CalcItemHeight();
    // Rows are measured once, when they are added; a caption is measured from AddCaption
    // (the item data handed over here is not a record yet).
    if (m_bInAddingCaption)
        nHeight = m_strAddingCaption.IsEmpty() ? 10 : nHeight + 10;
    lpMIS->itemHeight = nHeight;
}

// The row's record dies with the row. Item data comes directly from the native box here, so it is
// the record pointer and not the caller's value; it is NULL for rows that never needed a record.
void CQVTPListBox::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    CQVTPListBoxItemInfo* pInfo = reinterpret_cast<CQVTPListBoxItemInfo*>(lpDIS->itemData);
    if (pInfo != NULL)
    {
        if (pInfo->m_bCaption)
            m_nCaptions--;
        delete pInfo;
    }
}

// MapDialogRect uses the parent dialog's own font. If the parent is no dialog, the system base
// units serve instead: 32 units at a base width of 8 give 32 * 8 / 4 = 64 pixels.
int CQVTPListBox::DialogUnitsToPixels(int nUnits) const
{
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
    {
        CRect rect(0, 0, nUnits, 0);
        if (::MapDialogRect(pParent->GetSafeHwnd(), rect))
            return rect.right;
    }
    return ::MulDiv(nUnits, LOWORD(::GetDialogBaseUnits()), 4);
}

int CQVTPListBox::PinAreaWidth() const
{
    CSize size;
    CQVTPVisualManager::GetInstance()->GetPinSize(size, FALSE);
    return size.cx + kPinGap;
}

// Returns the row under the point, or -1 for captions, empty space and boxes without selection.
// Disabled rows are still returned, but never report a pin hit.
int CQVTPListBox::HitTest(CPoint pt, BOOL* pbOnPin) const
{
    if (pbOnPin != NULL)
        *pbOnPin = FALSE;
    if (IsNoSel())
        return -1;
    for (int i = GetTopIndex(); i < GetCount(); i++)
    {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR)
            break;
        if (!rect.PtInRect(pt))
            continue;
        if (IsCaptionItem(i))
            return -1;
        // With a 16 pixel glyph the pin column is 26 wide, so in a row ending at 200 the pin
        // starts at x = 175.
        if (pbOnPin != NULL && IsItemEnabled(i))
            *pbOnPin = m_bHasPins && pt.x > rect.right - PinAreaWidth();
        return i;
    }
    return -1;
}

void CQVTPListBox::OnClickPin(int nIndex)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // The notification carries the control ID and the row index. The pin state is not changed
    // here; the receiver can do that through SetItemPinned.
    if (pOwner != NULL)
        pOwner->SendMessage(QVTM_ON_CLICK_LISTBOX_PIN, GetDlgCtrlID(), nIndex);
}

// ---- creation and data messages -------------------------------------------------------

int CQVTPListBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A box created with variable rows keeps them; otherwise fixed owner drawing is chosen.
    DWORD dwAdd = LBS_HASSTRINGS;
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) == 0)
        dwAdd |= LBS_OWNERDRAWFIXED;
    // The style has to change before UpdateItemHeight, which reads it and does nothing unless both
    // fixed owner drawing and strings are set.
    ModifyStyle(0, dwAdd);
    UpdateItemHeight();
    return 0;
}

void CQVTPListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    ModifyStyle(0, LBS_HASSTRINGS);
    UpdateItemHeight();
}

LRESULT CQVTPListBox::OnAddString(WPARAM wp, LPARAM lp)
{
    // With strings, the argument is text and the native box stores it; a record follows later if
    // one of the setters needs it.
    if (GetStyle() & LBS_HASSTRINGS)
        return Default();
    // Without strings the argument is the item data: it goes into a record.
    CQVTPListBoxItemInfo* pInfo = new CQVTPListBoxItemInfo;
    pInfo->m_dwData = (DWORD_PTR)lp;
    LRESULT lr = DefWindowProc(LB_ADDSTRING, wp, (LPARAM)pInfo);
    // LB_ERR and LB_ERRSPACE are both negative. No row took the record over in that case, so it is
    // freed here.
    if (lr < 0)
        delete pInfo;
    return lr;
}

LRESULT CQVTPListBox::OnInsertString(WPARAM wp, LPARAM lp)
{
    if (GetStyle() & LBS_HASSTRINGS)
        return Default();
    CQVTPListBoxItemInfo* pInfo = new CQVTPListBoxItemInfo;
    pInfo->m_dwData = (DWORD_PTR)lp;
    LRESULT lr = DefWindowProc(LB_INSERTSTRING, wp, (LPARAM)pInfo);
    // As in OnAddString, ownership passes to the row only if the insertion succeeded.
    if (lr < 0)
        delete pInfo;
    return lr;
}

LRESULT CQVTPListBox::OnSetItemData(WPARAM wp, LPARAM lp)
{
    CQVTPListBoxItemInfo* pInfo = EnsureItemInfo((int)wp);
    if (pInfo == NULL)
        return LB_ERR;
    // The caller's value is kept inside the record, leaving the native item data to the record
    // pointer.
    pInfo->m_dwData = (DWORD_PTR)lp;
    return 0;
}

LRESULT CQVTPListBox::OnGetItemData(WPARAM wp, LPARAM)
{
    // GetItemInfo returns NULL both for a bad index and for a row without a record, so the range
    // is checked first: the former answers LB_ERR, the latter 0.
    if ((int)wp < 0 || (int)wp >= GetCount())
        return LB_ERR;
    CQVTPListBoxItemInfo* pInfo = GetItemInfo((int)wp);
    return pInfo != NULL ? (LRESULT)pInfo->m_dwData : 0;
}

LRESULT CQVTPListBox::OnSetTabStops(WPARAM wp, LPARAM lp)
{
    // The stops are copied in dialog units, since DrawItemText does its own tab layout and the
    // caller's array need not outlive the message. The list is never left empty: no stops means a
    // single one of 32.
    m_arTabStops.RemoveAll();
    if (wp == 0 || lp == 0)
        m_arTabStops.Add(32);
    else
        for (int i = 0; i < (int)wp; i++)
            m_arTabStops.Add(((const int*)lp)[i]);
    return Default();
}

LRESULT CQVTPListBox::OnSetFont(WPARAM wp, LPARAM lp)
{
    m_hFont = (HFONT)wp;
    m_nTextHeight = -1;
    if (m_hFont != NULL)
    {
        CWindowDC dc(NULL);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_hFont);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        // Adds line spacing to the font height, less for small fonts: 13 becomes 15, while 16
        // becomes 21.
        m_nTextHeight = tm.tmHeight < 15 ? tm.tmHeight + 2 : tm.tmHeight + 5;
    }
    LRESULT lr = Default();
    // Follows the native handling so that the height calculated from the new font is the one that
    // remains.
    UpdateItemHeight();
    (void)lp;
    return lr;
}

LRESULT CQVTPListBox::OnSetAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CQVTPListBox::OnSetVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CQVTPListBox::OnSetBackstageMode(WPARAM wp, LPARAM)
{
    m_bBackstageMode = (BOOL)wp;
    return 0;
}

// ---- painting ------------------------------------------------------------------------

void CQVTPListBox::RedrawRow(int nIndex)
{
    // A negative index means no row, so callers can pass an old hot item of -1 without checking.
    CRect rect;
    if (nIndex >= 0 && GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect);
}

BOOL CQVTPListBox::OnEraseBkgnd(CDC* pDC)
{
    // DoPaint covers the whole client area, so erasing first would only cause flicker. Boxes with
    // a horizontal extent still get the native erase.
    if (GetHorizontalExtent() > 0)
        return CListBox::OnEraseBkgnd(pDC);
    return TRUE;
}

void CQVTPListBox::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    // Declared after the paint DC so that it is destroyed first, while the DC it was built on
    // still exists.
    CQVTPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    pDC->IntersectClipRect(rectClient);
    DoPaint(pDC);
}

LRESULT CQVTPListBox::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if (lp & PRF_CLIENT)
        DoPaint(CDC::FromHandle((HDC)wp));
    return 0;
}

void CQVTPListBox::DoPaint(CDC* pDC)
{
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
    // The font belongs to whoever sent WM_SETFONT and may be gone by now; the global regular font
    // is used then.
    if (m_hFont != NULL && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = NULL;

    CRect rectClient;
    GetClientRect(rectClient);
    COLORREF clrTextDefault;
    if (m_bVisualManagerStyle)
    {
        clrTextDefault = pTheme->OnFillListBoxItem(pDC, this, rectClient);
    }
    else
    {
        pDC->FillRect(rectClient, &qvtpGlobalData.BrushWindow);
        clrTextDefault = qvtpGlobalData.ColorWindowText;
    }
    if (m_bPropertySheetNavigator && m_bBackstageMode)
    {
        // The page image belongs to the property sheet, so it is drawn only when the direct parent
        // is one. It goes over the fill and under the rows.
        CQVTPPropertySheet* pSheet = DYNAMIC_DOWNCAST(CQVTPPropertySheet, GetParent());
        if (pSheet != NULL)
            pSheet->DrawPageBackgroundImage(pDC, this);
        CRect rectFrame = rectClient;
        rectFrame.right -= 3;
        rectFrame.bottom -= 2;
        pTheme->OnDrawListBoxFrame(pDC, this, rectFrame, TRUE);
    }

    const int nCount = GetCount();
    // The background is already drawn, so an empty box is still painted. Leaving before the font
    // is selected means there is nothing to restore.
    if (nCount <= 0)
        return;
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(m_hFont != NULL ? CFont::FromHandle(m_hFont) : &qvtpGlobalData.FontRegular);

    const DWORD dwStyle = GetStyle();
    const BOOL bMultiSel = (dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    CArray<int, int> arSel;
    if (!bMultiSel || IsNoSel())
    {
        int nSel = GetCurSel();
        if (nSel >= 0)
            arSel.Add(nSel);
    }
    else
    {
        int nSelCount = GetSelCount();
        if (nSelCount > 0)
        {
            // GetSelItems writes into the array's memory, so the array needs its full size
            // beforehand.
            arSel.SetSize(nSelCount);
            GetSelItems(nSelCount, arSel.GetData());
        }
    }
    auto isSelected = [&arSel](int i) {
        for (int k = 0; k < arSel.GetSize(); k++)
            if (arSel[k] == i)
                return TRUE;
        return FALSE;
    };

    const BOOL bFocused = ::GetFocus() == m_hWnd;
    const BOOL bEnabled = IsWindowEnabled();
    const int nExtent = (int)GetHorizontalExtent();
    const int nScroll = GetScrollPos(SB_HORZ);
    BOOL bFocusDrawn = FALSE;

    for (int i = GetTopIndex(); i < nCount; i++)
    {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR)
            break;
        if (rect.top >= rectClient.bottom)
            break;
        // Widens the row to the scrollable extent, then shifts it by the scroll position. With a
        // width of 200, an extent of 300 and a scroll of 50, the row runs from -50 to 250, and
        // from -48 to 248 after the inset.
        if (nExtent > rect.Width())
            rect.right = rect.left + nExtent;
        rect.OffsetRect(-nScroll, 0);
        rect.DeflateRect(2, 0);

        const BOOL bCaption = IsCaptionItem(i);
        CRect rectPin;
        if (m_bHasPins && !bCaption)
        {
            // The pin column is cut off the row's right end, so the text and the selection fill
            // stay clear of the glyph.
            rectPin = rect;
            rectPin.left = rect.right - PinAreaWidth();
            rect.right = rectPin.left;
        }
        const BOOL bSelected = isSelected(i);
        // The focus counts only for selected rows; the row under the mouse is highlighted in
        // either case.
        const BOOL bHighlighted = i == m_nHotItem || (bSelected && bFocused);

        // -1 means no colour chosen yet; the default from the background fill is used if it stays
        // that way.
        COLORREF clrText = (COLORREF)-1;
        BOOL bFocusHere = FALSE;
        // While the mouse is over the pin, only the pin column lights up, unless the row is also
        // selected. Captions and boxes without selection get no fill.
        if (((bHighlighted && !(i == m_nHotItem && m_bIsPinHighlighted)) || bSelected) && !bCaption && !IsNoSel())
        {
            if (!m_bVisualManagerStyle)
            {
                pDC->FillRect(rect, &qvtpGlobalData.BrushHilite);
                if (bHighlighted)
                {
                    pDC->DrawFocusRect(rect);
                    bFocusHere = TRUE;
                }
                clrText = qvtpGlobalData.ColorTextHilite;
            }
            else
            {
                clrText = pTheme->OnFillSelectedListBoxItem(pDC, this, i, rect, bHighlighted, bSelected);
            }
        }
        // Comes after the selection colour so that disabled text looks disabled even in a selected
        // row.
        if (!bEnabled || !IsItemEnabled(i))
            clrText = pTheme->GetDisabledTextColor();
        pDC->SetTextColor(clrText == (COLORREF)-1 ? clrTextDefault : clrText);
        OnDrawItem(pDC, rect, i);

        // DrawFocusRect inverts pixels, so a second call on the same rectangle would erase the
        // first. The flag also limits the caret rectangle below to one row.
        if (bFocusHere)
            bFocusDrawn = TRUE;
        if (bFocused && !bFocusDrawn && !bCaption && !IsNoSel())
        {
            BOOL bWant = FALSE;
            // Multiple selection marks the caret row, which may differ from the selected ones.
            // Single selection marks it only while nothing is selected, and extended selection
            // gets no separate mark.
            if (dwStyle & LBS_MULTIPLESEL)
                bWant = i == GetCaretIndex();
            else if (!(dwStyle & LBS_EXTENDEDSEL))
                bWant = arSel.GetSize() == 0 && i == GetCaretIndex();
            if (bWant)
            {
                pDC->DrawFocusRect(rect);
                bFocusDrawn = TRUE;
            }
        }

        if (!rectPin.IsRectEmpty())
        {
            COLORREF clrFill = (COLORREF)-1;
            if (i == m_nHotItem && m_bIsPinHighlighted)
            {
                if (m_bVisualManagerStyle)
                {
                    pTheme->OnFillSelectedListBoxItem(pDC, this, i, rectPin, TRUE, TRUE);
                }
                else
                {
                    pDC->FillRect(rectPin, &qvtpGlobalData.BrushHilite);
                }
                // The theme decides the fill colour, so it is read back from the DC just painted,
                // one pixel below the top edge and away from the glyph.
                clrFill = pDC->GetPixel(rectPin.CenterPoint().x, rectPin.top + 1);
            }
            // Only a light fill, with all three channels above 192, clears the flag: (255, 255,
            // 255) does, (200, 200, 150) does not. Without a highlight fill it stays set.
            const BOOL bDark = clrFill == (COLORREF)-1 ||
                               !(GetRValue(clrFill) > 192 && GetGValue(clrFill) > 192 && GetBValue(clrFill) > 192);
            const BOOL bPinned = IsItemPinned(i);
            CSize sizePin;
            pTheme->GetPinSize(sizePin, bPinned);
            CRect rectGlyph(CPoint(rectPin.left + (rectPin.Width() - sizePin.cx) / 2,
                                   rectPin.top + (rectPin.Height() - sizePin.cy) / 2),
                            sizePin);
            // Named as the theme's painter reads them: pinned, highlighted, two flags, dark.
            pTheme->OnDrawPin(pDC, rectGlyph, bPinned, bHighlighted, i == m_nHotItem && m_bIsPinHighlighted, FALSE,
                              bDark);
        }
    }
    pDC->SelectObject(pOldFont);
}

void CQVTPListBox::OnDrawItem(CDC* pDC, CRect rect, int nIndex)
{
    const int nMargin = GetItemMargin();
    const BOOL bCaption = IsCaptionItem(nIndex);
    CFont* pOldFont = NULL;
    // Captions use the large font; the previous one is put back at the end so that the next row is
    // not drawn with it.
    if (bCaption)
        pOldFont = pDC->SelectObject(&qvtpGlobalData.FontLarge);

    CRect rectText = rect;
    const BOOL bHasImages = m_hImageList != NULL || m_Images.GetCount() > 0;
    if (bHasImages)
    {
        const int nImage = GetItemImage(nIndex);
        CSize sizeImage = m_hImageList != NULL ? m_sizeImage : m_Images.GetImageSize();
        // A row without an image starts its text at the margin; it is not indented to line up with
        // rows that have one.
        if (nImage < 0)
        {
            rectText.DeflateRect(nMargin, 0);
        }
        else
        {
            const int x = rect.left + nMargin;
            const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
            if (m_hImageList != NULL)
                ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
            else
                m_Images.DrawInRect(pDC, CRect(CPoint(x, y), sizeImage), nImage);
            // The same gap as in GetItemTextMargins, so the two must change together. A 16 pixel
            // image gets max(5, 8) = 8 pixels, a 48 pixel one 16.
            rectText.left = x + sizeImage.cx + std::max((int)sizeImage.cx / 3, 2 * nMargin);
            rectText.right = rect.right - 2 * nMargin;
        }
    }
    else
    {
        rectText.DeflateRect(nMargin, 0);
    }

    CString strText;
    GetText(nIndex, strText);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const int h = DrawItemText(pDC, rectText, nIndex, strText, nFormat);
    if (bCaption)
    {
        // The text is centred vertically, so half its height below the middle is its lower edge.
        // In a 30 pixel row at 0 with 20 pixel text, the line lies at 15 + 10 = 25.
        const int y = rect.CenterPoint().y + h / 2;
        CRect rectLine(rectText.left, y, rect.right - (nMargin + 1), y + 1);
        CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();
        if (pTheme->IsOwnerDrawListBoxFrame(this) && qvtpGlobalData.BitsPerPixel > 8 &&
            !qvtpGlobalData.InHighContrast())
        {
            pTheme->OnDrawListBoxFrame(pDC, this, rectLine, m_bBackstageMode);
        }
        else
        {
            pDC->FillSolidRect(rectLine, qvtpGlobalData.ColorBtnShadow);
        }
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// Returns the text height, which OnDrawItem needs to place the caption line. With tab stops the
// text is cut at its tabs and each part drawn in its own column.
int CQVTPListBox::DrawItemText(CDC* pDC, CRect rect, int, const CString& strText, UINT nFormat)
{
    if ((GetStyle() & LBS_USETABSTOPS) == 0)
        return pDC->DrawText(strText, rect, nFormat);

    int nHeight = 0;
    int x = rect.left;
    int nStart = 0;
    // The comparison includes the length itself, so an empty string or one ending in a tab still
    // gets its last, empty part.
    for (int k = 0; nStart <= strText.GetLength(); k++)
    {
        int nTab = strText.Find(_T('\t'), nStart);
        CString strPart = strText.Mid(nStart, nTab < 0 ? strText.GetLength() - nStart : nTab - nStart);
        int xStop;
        // A single stop repeats at equal distances: at 64 pixels the columns start 64, 128 and 192
        // from the left. With several stops each column uses its own, and columns beyond the list
        // follow the preceding text.
        if (k == 0)
            xStop = rect.left;
        else if (m_arTabStops.GetSize() == 1)
            xStop = rect.left + k * DialogUnitsToPixels(m_arTabStops[0]);
        else
            xStop = k - 1 < m_arTabStops.GetSize() ? rect.left + DialogUnitsToPixels(m_arTabStops[k - 1]) : x;
        // Text that ran past the next stop pushes the following part on. With a stop at 66 and the
        // previous text ending at 80, the part starts at 85.
        const int xPart = std::max(xStop, k == 0 ? (int)rect.left : x + 5);
        CRect rectPart(xPart, rect.top, rect.right, rect.bottom);
        nHeight = std::max(nHeight, pDC->DrawText(strPart, rectPart, nFormat));
        x = xPart + pDC->GetTextExtent(strPart).cx;
        if (nTab < 0)
            break;
        nStart = nTab + 1;
    }
    return nHeight;
}

void CQVTPListBox::OnNcPaint()
{
    CListBox::OnNcPaint();
    const BOOL bBorder = (GetExStyle() & WS_EX_CLIENTEDGE) != 0 || (GetStyle() & WS_BORDER) != 0;
    if (bBorder && (m_bVisualManagerStyle || m_bOnGlass))
    {
        // The glass flag is global, so it is set to this control's mode for the border call only
        // and then restored for the other controls.
        const BOOL bOldGlass = qvtpGlobalData.IsDrawOnGlass;
        qvtpGlobalData.IsDrawOnGlass = m_bOnGlass;
        CQVTPVisualManager::GetInstance()->OnDrawControlNCBorder(this);
        qvtpGlobalData.IsDrawOnGlass = bOldGlass;
    }
}

// ---- mouse and keyboard ------------------------------------------------------------------

void CQVTPListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CListBox::OnMouseMove(nFlags, point);
    if (IsNoSel())
        return;
    // TME_LEAVE reports once per request, so the flag avoids asking again on each move;
    // OnMouseLeave clears it to let the next entry ask anew.
    if (!m_bTracked)
    {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        QVTPTrackMouse(&tme);
    }
    BOOL bOnPin = FALSE;
    const int nHot = HitTest(point, &bOnPin);
    // Compares the pin state as well, since moving between text and pin changes the look without
    // changing the row.
    if (nHot != m_nHotItem || bOnPin != m_bIsPinHighlighted)
    {
        const int nOld = m_nHotItem;
        m_nHotItem = nHot;
        m_bIsPinHighlighted = bOnPin;
        RedrawRow(nOld);
        RedrawRow(nHot);
        UpdateWindow();
    }
}

LRESULT CQVTPListBox::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    m_bIsPinHighlighted = FALSE;
    // The old index is saved because the hot item must be reset before the row is repainted, or it
    // would be drawn highlighted again.
    const int nOld = m_nHotItem;
    m_nHotItem = -1;
    RedrawRow(nOld);
    UpdateWindow();
    return 0;
}

void CQVTPListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsNoSel())
    {
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    // In a box with captions, a press that hits no selectable row is dropped before the native box
    // can select the caption.
    if (HasCaptions() && HitTest(point) < 0)
        return;
    CListBox::OnLButtonDown(nFlags, point);
    // Remembers the pressed row; OnLButtonUp reports a click only if the button is released over
    // the same one.
    m_nClickedItem = HitTest(point);
}

void CQVTPListBox::OnCancelMode()
{
    CListBox::OnCancelMode();
    m_nClickedItem = -1;
}

void CQVTPListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Kept in a local because the native handling can send notifications, during which the window
    // may be destroyed.
    const HWND hWnd = m_hWnd;
    CListBox::OnLButtonUp(nFlags, point);
    if (IsNoSel() || !::IsWindow(hWnd))
        return;
    const int nClicked = m_nClickedItem;
    // Cleared before the exits and click handlers below, so no pressed row is left over for a
    // later release.
    m_nClickedItem = -1;
    if (nClicked < 0 || IsCaptionItem(nClicked))
        return;
    BOOL bOnPin = FALSE;
    if (HitTest(point, &bOnPin) != nClicked)
        return;
    if (bOnPin)
        OnClickPin(nClicked);
    else
        OnClickItem(nClicked);
}

void CQVTPListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Read before the native handling moves the selection, since SkipCaptionAfterKey may have to
    // go back to it.
    const int nPrevSel = GetCurSel();
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
    if (IsNoSel())
        return;
    if (HasCaptions())
        SkipCaptionAfterKey(nChar, nPrevSel);
    RedrawWindow();
}

// The native box knows nothing of captions and may select one. The search moves on to the nearest
// ordinary row in the key's direction.
void CQVTPListBox::SkipCaptionAfterKey(UINT nChar, int nPrevSel)
{
    const int nSel = GetCurSel();
    if (nSel < 0 || !IsCaptionItem(nSel))
        return;
    // Home searches forward because it lands at the top, where only later rows can follow. End,
    // Page Up and Up search backward.
    const BOOL bForward = nChar == VK_NEXT || nChar == VK_HOME || nChar == VK_DOWN;
    for (int i = bForward ? nSel + 1 : nSel - 1; i >= 0 && i < GetCount(); i += bForward ? 1 : -1)
    {
        if (!IsCaptionItem(i))
        {
            SetCurSel(i);
            return;
        }
    }
    // No ordinary row lies in that direction, for example after Up when only a caption stands
    // above, so the earlier selection returns.
    SetCurSel(nPrevSel);
}

BOOL CQVTPListBox::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken here because a dialog would otherwise use it for its default button. It is
    // consumed only if ActivateSelection reports success; otherwise it goes on as usual.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetFocus() == m_hWnd && ActivateSelection())
        return TRUE;
    return CListBox::PreTranslateMessage(pMsg);
}

void CQVTPListBox::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CListBox::OnHScroll(nSBCode, nPos, pScrollBar);
    // The background is drawn for the client area as a whole, so the rows cannot just be shifted
    // over it; everything is repainted.
    RedrawWindow();
}

void CQVTPListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
    RedrawWindow();
}

BOOL CQVTPListBox::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    BOOL bHandled = CListBox::OnMouseWheel(nFlags, zDelta, pt);
    if (bHandled)
        RedrawWindow();
    return bHandled;
}

BOOL CQVTPListBox::OnSelChange()
{
    RedrawWindow();
    // FALSE lets the reflected notification go on to the parent, which still receives its
    // LBN_SELCHANGE.
    return FALSE;
}
