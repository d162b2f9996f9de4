// The drop-down list popup and the edit's auto-complete list.
#include "QVTPDropDownList.h"

#include <algorithm>

#include "QVTPDialog.h"
#include "QVTPEdit.h"
#include "QVTPGlobalData.h"
#include "QVTPPropertyPage.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPVisualManager.h"

// Collects strings in a plain menu, shows them as a popup whose row text the list draws itself,
// and copies a chosen row into an edit control. Until Track creates the window, the menu handle
// and m_nCurSel hold the state; afterwards rows are looked up as buttons on the bar. Selection
// indices skip separators, so they are translated to and from bar positions.
IMPLEMENT_DYNAMIC(CQVTPDropDownList, CQVTPPopupMenu)
IMPLEMENT_DYNAMIC(CQVTPEditDropDownList, CQVTPDropDownList)

BOOL CQVTPDropDownList::IsEditFocused() const
{
    const HWND hFocus = ::GetFocus();
    // With no control window to compare against, the answer is TRUE only when GetFocus finds no
    // focus window for the calling thread.
    return m_pEditCtrl != NULL && m_pEditCtrl->m_hWnd != NULL ? hFocus == m_pEditCtrl->m_hWnd : hFocus == NULL;
}

// ======== the bar =============================================================================

BOOL CQVTPDropDownListBar::DrawButton(CDC* pDC, CQVTPToolbarButton* pButton, CQVTPToolBarImages* pImages,
                                      BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    CQVTPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    if (pItem == NULL || m_pList == NULL || (pItem->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0)
        return CQVTPPopupMenuBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    // The row's face (and highlight) as any menu row; its text by the list.
    const CString strText = pItem->m_strText;
    // The base class sees an empty text and so paints no caption. The text has to be back before
    // OnDrawItem, which reads it from the same button.
    pItem->m_strText.Empty();
    const BOOL bResult = CQVTPPopupMenuBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    pItem->m_strText = strText;
    // The bar's highlighted button counts as hot even when the caller passes FALSE.
    const BOOL bHot = bHighlighted || GetHighlightedButton() == pButton;
    const COLORREF clrText = CQVTPVisualManager::GetInstance()->GetMenuItemTextColor(
        pItem, bHot, (pItem->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(GetFont() != NULL ? GetFont() : &qvtpGlobalData.FontRegular);
    m_pList->OnDrawItem(pDC, pItem, bHot);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    return bResult;
}

// ======== the list ============================================================================

BEGIN_MESSAGE_MAP(CQVTPDropDownList, CQVTPPopupMenu)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CQVTPDropDownList::CQVTPDropDownList(CWnd* pEditCtrl)
    : m_pEditCtrl(pEditCtrl), m_wndListBar(this), m_hListMenu(::CreatePopupMenu()), m_nCurSel(-1)
{
    m_nMaxHeight = -1;
    m_bScrollBarMode = TRUE;
    m_bAutoDestroy = TRUE;
}

// Once m_hMenu equals m_hListMenu the handle belongs to the popup, and destroying it here would
// free it twice.
CQVTPDropDownList::~CQVTPDropDownList()
{
    // Never shown: the menu was not handed to the popup.
    if (m_hListMenu != NULL && m_hMenu != m_hListMenu && ::IsMenu(m_hListMenu))
        ::DestroyMenu(m_hListMenu);
}

void CQVTPDropDownList::AddString(LPCTSTR lpszText)
{
    // The count before appending is the new row's position, so ids run downwards: the first row
    // gets -FirstItemId, the third -(2 + FirstItemId).
    const int nCount = GetCount();
    ::AppendMenu(m_hListMenu, MF_STRING, (UINT_PTR)(UINT)(-(nCount + FirstItemId)), lpszText);
}

int CQVTPDropDownList::GetCount() const
{
    return ::GetMenuItemCount(m_hListMenu);
}

// Finds the nth row, not the nth button: with A, separator, B on the bar, index 1 returns B from
// position 2. Returns NULL when the bar has no window or the index is out of range.
CQVTPToolbarButton* CQVTPDropDownList::ItemAt(int nIndex) const
{
    if (nIndex < 0 || m_wndListBar.GetSafeHwnd() == NULL)
        return NULL;
    int n = 0;
    for (int i = 0; i < m_wndListBar.GetCount(); i++)
    {
        CQVTPToolbarButton* pButton = m_wndListBar.GetButton(i);
        if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0)
            continue;
        if (n++ == nIndex)
            return pButton;
    }
    return NULL;
}

// While the windows exist, the highlight is the truth and overwrites m_nCurSel, giving -1 when no
// row is highlighted. Otherwise the remembered index is returned.
int CQVTPDropDownList::GetCurSel()
{
    if (GetSafeHwnd() == NULL || m_wndListBar.GetSafeHwnd() == NULL)
        return m_nCurSel;
    const int iHighlighted = m_wndListBar.GetHighlightedIndex();
    int n = 0;
    m_nCurSel = -1;
    for (int i = 0; i < m_wndListBar.GetCount() && iHighlighted >= 0; i++)
    {
        CQVTPToolbarButton* pButton = m_wndListBar.GetButton(i);
        if (pButton == NULL || (pButton->m_nStyle & CQVTPToolbarButton::StyleSeparator) != 0)
            continue;
        if (i == iHighlighted)
        {
            m_nCurSel = n;
            break;
        }
        n++;
    }
    return m_nCurSel;
}

// Negative indices are ignored, so this cannot clear a selection. Before the bar has a window the
// index is only remembered, for Track to apply.
void CQVTPDropDownList::SetCurSel(int nIndex)
{
    if (nIndex < 0)
        return;
    m_nCurSel = nIndex;
    if (m_wndListBar.GetSafeHwnd() == NULL)
        return;
    CQVTPToolbarButton* pItem = ItemAt(nIndex);
    if (pItem == NULL)
        return;
    const int iButton = m_wndListBar.ButtonToIndex(pItem);
    if (iButton != m_wndListBar.GetHighlightedIndex())
    {
        m_wndListBar.HighlightRow(iButton);
        ScrollToHighlighted();
        AdjustScroll();
        m_wndListBar.Invalidate();
    }
}

// An index that matches no row leaves the text empty.
void CQVTPDropDownList::GetText(int nIndex, CString& strText) const
{
    strText.Empty();
    if (CQVTPToolbarButton* pItem = ItemAt(nIndex))
    {
        strText = pItem->m_strText;
        return;
    }
    // Before the list is shown the menu holds the texts.
    if (nIndex >= 0 && nIndex < GetCount())
    {
        // A longer menu text is cut to fit this buffer; texts read from a button are not.
        TCHAR szText[512] = {};
        ::GetMenuString(m_hListMenu, (UINT)nIndex, szText, 511, MF_BYPOSITION);
        strText = szText;
    }
}

void CQVTPDropDownList::Track(int x, int y, CWnd* pWndOwner)
{
    // Saved before the window exists, because from then on GetCurSel replaces m_nCurSel with the
    // bar's highlight.
    const int nSel = m_nCurSel;
    if (!CreateMenuWindow(pWndOwner, x, y, m_hListMenu, FALSE, FALSE))
        return;
    m_wndListBar.m_bIsListMode = TRUE;
    SetCurSel(nSel);
    m_wndListBar.RedrawWindow();
    UpdateShadow();
    // The owner's parent is told about the popup only if it is one of these two dialog kinds.
    CWnd* pParent = pWndOwner != NULL ? pWndOwner->GetParent() : NULL;
    if (CQVTPDialog* pDialog = DYNAMIC_DOWNCAST(CQVTPDialog, pParent))
        pDialog->SetActivePopupMenu(this);
    else if (CQVTPPropertyPage* pPage = DYNAMIC_DOWNCAST(CQVTPPropertyPage, pParent))
        pPage->SetActivePopupMenu(this);
}

int CQVTPDropDownList::OnDrawItem(CDC* pDC, CQVTPToolbarMenuButton* pItem, BOOL /*bHighlight*/)
{
    CRect rect = pItem->Rect();
    // Insets the text by 6 pixels left and right; DT_NOPREFIX below makes an ampersand show as
    // typed.
    rect.DeflateRect(6, 0);
    return pDC->DrawText(pItem->m_strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

CSize CQVTPDropDownList::OnGetItemSize(CDC* /*pDC*/, CQVTPToolbarMenuButton* /*pItem*/, CSize sizeDefault)
{
    return sizeDefault;
}

void CQVTPDropDownList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // These keys drive the list. Others are resent to the control, with the repeat count and flags
    // packed back into one LPARAM; without a control window the popup takes every key.
    const BOOL bListKey = nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_PRIOR || nChar == VK_NEXT ||
                          nChar == VK_UP || nChar == VK_DOWN;
    if (m_pEditCtrl == NULL || m_pEditCtrl->GetSafeHwnd() == NULL || bListKey)
    {
        CQVTPPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Typing goes on in the control.
    m_pEditCtrl->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

// ======== the edit's list =====================================================================

CQVTPEditDropDownList::CQVTPEditDropDownList(CQVTPEdit* pEdit) : CQVTPDropDownList(pEdit), m_pEdit(pEdit)
{
}

CQVTPEditDropDownList::~CQVTPEditDropDownList()
{
    // The pointer is cleared only if it still names this list, so a newer list's pointer survives.
    if (m_pEdit != NULL && m_pEdit->m_pDropDownPopup == this)
        m_pEdit->m_pDropDownPopup = NULL;
}

void CQVTPEditDropDownList::OnSelectItem(UINT uiCmd)
{
    CQVTPDropDownList::OnSelectItem(uiCmd);
    if (m_pEdit == NULL || m_pEdit->GetSafeHwnd() == NULL)
        return;
    CString strText;
    GetText(IndexOfCommand(uiCmd), strText);
    // SetWindowText delivers its change notification before returning, so the flag must surround
    // the call for a handler to tell this update from typing.
    m_pEdit->m_bUpdatingFromList = TRUE;
    m_pEdit->SetWindowText(strText);
    m_pEdit->m_bUpdatingFromList = FALSE;
    // Replacing the text leaves the caret at the start; the End key moves it behind the last
    // character.
    m_pEdit->SendMessage(WM_KEYDOWN, VK_END);
}
