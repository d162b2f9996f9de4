// CCheckListBox: an owner-drawn list box with a check box per item. The check state
// lives in the list's own item data; the caller's item data is kept beside it.
#include <afxwin.h>

namespace
{
// Gives each row of an owner-drawn list box a check state and an enabled flag. A small heap record
// per row sits in the list's native item data; the add and insert handlers create it and
// DeleteItem frees it. The item data messages are intercepted, so callers read and write their own
// value inside the record and never see the pointer. Clicks and the space key go through ToggleAt,
// which changes the state and then notifies the parent, and DrawItem paints from the same record.
struct CHECK_DATA
{
    int nCheck = 0;
    BOOL bEnabled = TRUE;
    DWORD_PTR dwUserData = 0;
};
}

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_MESSAGE(LB_ADDSTRING, &CCheckListBox::OnLBAddString)
    ON_MESSAGE(LB_INSERTSTRING, &CCheckListBox::OnLBInsertString)
    ON_MESSAGE(LB_GETITEMDATA, &CCheckListBox::OnLBGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, &CCheckListBox::OnLBSetItemData)
END_MESSAGE_MAP()

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Some owner-draw style is required, or DrawItem would not be called; a caller's choice of
    // variable height is kept. LBS_HASSTRINGS makes the list store the texts, which leaves the
    // item data free for the record and lets DrawItem use GetText.
    if (!(dwStyle & LBS_OWNERDRAWVARIABLE))
        dwStyle |= LBS_OWNERDRAWFIXED;
    return CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

void CCheckListBox::PreSubclassWindow() { CListBox::PreSubclassWindow(); }

int CCheckListBox::CheckBoxSize() const { return ::GetSystemMetrics(SM_CYMENUCHECK); }

static CHECK_DATA* RawData(CCheckListBox* pList, int nIndex)
{
    // Goes to the list's own procedure, because sending LB_GETITEMDATA would reach OnLBGetItemData
    // and return the caller's value. An invalid index gives NULL.
    LRESULT lResult = pList->DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    return lResult == LB_ERR ? NULL : reinterpret_cast<CHECK_DATA*>(lResult);
}

LRESULT CCheckListBox::OnLBAddString(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = DefWindowProc(LB_ADDSTRING, wParam, lParam);
    // Failures are negative, LB_ERR or LB_ERRSPACE, and no record is made for them. The returned
    // index is used because a sorted list may place the row anywhere.
    if (lResult >= 0)
        DefWindowProc(LB_SETITEMDATA, (WPARAM)lResult, reinterpret_cast<LPARAM>(new CHECK_DATA));
    return lResult;
}

LRESULT CCheckListBox::OnLBInsertString(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = DefWindowProc(LB_INSERTSTRING, wParam, lParam);
    if (lResult >= 0)
        DefWindowProc(LB_SETITEMDATA, (WPARAM)lResult, reinterpret_cast<LPARAM>(new CHECK_DATA));
    return lResult;
}

LRESULT CCheckListBox::OnLBGetItemData(WPARAM wParam, LPARAM)
{
    CHECK_DATA* pData = RawData(this, (int)wParam);
    return pData != NULL ? (LRESULT)pData->dwUserData : LB_ERR;
}

LRESULT CCheckListBox::OnLBSetItemData(WPARAM wParam, LPARAM lParam)
{
    CHECK_DATA* pData = RawData(this, (int)wParam);
    if (pData == NULL)
        return LB_ERR;
    pData->dwUserData = (DWORD_PTR)lParam;
    return 0;
}

// Stores the state and repaints the row but does not notify the parent; ToggleAt does that for
// changes by the user.
void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    CHECK_DATA* pData = RawData(this, nIndex);
    if (pData == NULL)
        return;
    pData->nCheck = nCheck;
    RECT rect;
    // No background erase is needed, since DrawItem fills the whole row itself.
    if (GetItemRect(nIndex, &rect) != LB_ERR)
        InvalidateRect(&rect, FALSE);
}

// An invalid index gives 0, the same as an unchecked row.
int CCheckListBox::GetCheck(int nIndex) const
{
    CHECK_DATA* pData = RawData(const_cast<CCheckListBox*>(this), nIndex);
    return pData != NULL ? pData->nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    CHECK_DATA* pData = RawData(this, nIndex);
    if (pData == NULL)
        return;
    pData->bEnabled = bEnabled;
    RECT rect;
    if (GetItemRect(nIndex, &rect) != LB_ERR)
        InvalidateRect(&rect, FALSE);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    CHECK_DATA* pData = RawData(const_cast<CCheckListBox*>(this), nIndex);
    return pData != NULL && pData->bEnabled;
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox)
{
    // Centred vertically at the left edge of the item.
    CRect rect = rectCheckBox;
    // Example: in a row from y 20 to 38 a 16-pixel box is moved down by 20 + (18 - 16) / 2 = 21
    // and right by 1 from the row's left edge.
    rect.OffsetRect(rectItem.left + 1, rectItem.top + (rectItem.Height() - rectCheckBox.Height()) / 2);
    return rect;
}

void CCheckListBox::ToggleAt(int nIndex)
{
    CHECK_DATA* pData = RawData(this, nIndex);
    if (pData == NULL || !pData->bEnabled)
        return;
    int nCheck = pData->nCheck;
    // Three-state lists go 0, 1, 2 and back to 0. In the others any state but 0 becomes 0, so a 2
    // set by program is cleared by the first toggle.
    if (m_nStyle == BS_AUTO3STATE || m_nStyle == BS_3STATE)
        nCheck = (nCheck + 1) % 3;
    else
        nCheck = nCheck ? 0 : 1;
    // The state is stored before the notification, so a parent that calls GetCheck in its handler
    // sees the new value.
    SetCheck(nIndex, nCheck);
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    BOOL bOutside = TRUE;
    const UINT nIndex = ItemFromPoint(point, bOutside);
    // The list selects the clicked row first: the parent, told of the new check state, reads
    // the row it acts on from the selection.
    CListBox::OnLButtonDown(nFlags, point);
    // Selecting the row can notify the parent, whose handler may destroy this window, so the
    // handle is tested before further use.
    if (bOutside || !::IsWindow(m_hWnd))
        return;
    CRect rectItem;
    GetItemRect((int)nIndex, &rectItem);
    const int nSize = CheckBoxSize();
    const CRect rectCheck = OnGetCheckPosition(rectItem, CRect(0, 0, nSize, nSize));
    // The horizontal test is enough, because ItemFromPoint has already settled the row; the strip
    // above and below the box also toggles.
    if (point.x >= rectCheck.left && point.x < rectCheck.right)
        ToggleAt((int)nIndex);
}

// The second press of a quick pair arrives as a double click; handled like a single one, it
// toggles again.
void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Space toggles the row with the caret, and the list still gets the key afterwards.
    if (nChar == VK_SPACE)
    {
        int nIndex = GetCaretIndex();
        if (nIndex != LB_ERR)
            ToggleAt(nIndex);
    }
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont());
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOldFont);
    // The taller of text and box decides, plus 2 pixels of spacing: a 13-pixel font with a
    // 15-pixel box gives 17.
    lpMeasureItemStruct->itemHeight = (UINT)std::max<int>(tm.tmHeight, CheckBoxSize()) + 2;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty list with the focus is drawn with item id -1, which has no row behind it.
    if ((int)lpDrawItemStruct->itemID < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rectItem = lpDrawItemStruct->rcItem;
    // The structure carries the list's native item data, so this is the record itself and not the
    // caller's value.
    CHECK_DATA* pData = reinterpret_cast<CHECK_DATA*>(lpDrawItemStruct->itemData);
    int nSize = CheckBoxSize();
    CRect rectCheck = OnGetCheckPosition(rectItem, CRect(0, 0, nSize, nSize));

    UINT nState = DFCS_BUTTONCHECK;
    if (pData != NULL && pData->nCheck == 1)
        nState |= DFCS_CHECKED;
    else if (pData != NULL && pData->nCheck == 2)
        nState = DFCS_BUTTON3STATE | DFCS_CHECKED;
    BOOL bEnabled = IsWindowEnabled() && (pData == NULL || pData->bEnabled);
    if (!bEnabled)
        nState |= DFCS_INACTIVE;
    // The box's strip keeps the window colour even in a selected row; the highlight starts to the
    // right of it.
    pDC->FillSolidRect(CRect(rectItem.left, rectItem.top, rectCheck.right + 2, rectItem.bottom), ::GetSysColor(COLOR_WINDOW));
    pDC->DrawFrameControl(&rectCheck, DFC_BUTTON, nState);

    CRect rectText = rectItem;
    rectText.left = rectCheck.right + 2;
    BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    COLORREF crBack = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // Disabled takes precedence over selected: such a row has grey text even on the highlight
    // colour.
    COLORREF crText = ::GetSysColor(!bEnabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    pDC->FillSolidRect(&rectText, crBack);
    CString strText;
    GetText((int)lpDrawItemStruct->itemID, strText);
    COLORREF crOldText = pDC->SetTextColor(crText);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    rectText.left += 2;
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next
    // character.
    pDC->DrawText(strText, &rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOldText);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&lpDrawItemStruct->rcItem);
}

void CCheckListBox::DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // The record belongs to its row and ends with it; data the caller stored in dwUserData is not
    // freed.
    delete reinterpret_cast<CHECK_DATA*>(lpDeleteItemStruct->itemData);
}
