// The ribbon button: images, the sizes of the three layout modes, the two-line label,
// split parts, sub-items and its menu.
#include "QVTPRibbonElements.h"

#include "QVTPGridCtrl.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonSupport.h"
#include "QVTPVisualManager.h"

namespace
{
// Rounds to the nearest pixel: a side of 16 becomes 20 at a scale of 1.25, and at 1.1 the product
// 17.6 becomes 18. At exactly 1.0 the side is returned untouched.
int ScaledSide(int nSide)
{
    const double f = ImageScale();
    return f != 1.0 ? (int)(nSide * f + 0.5) : nSide;
}

// Gives NULL for a NULL pointer and for an element that is not a button, so callers test the
// result before use. The const is cast away, so a caller holding a const source must keep from
// changing it.
CQVTPRibbonButton* AsButton(const CQVTPBaseRibbonElement* pElement)
{
    return DYNAMIC_DOWNCAST(CQVTPRibbonButton, const_cast<CQVTPBaseRibbonElement*>(pElement));
}
} // namespace

IMPLEMENT_DYNCREATE(CQVTPRibbonButton, CQVTPBaseRibbonElement)

CQVTPRibbonButton::CQVTPRibbonButton()
{
    CommonInit();
}

CQVTPRibbonButton::CQVTPRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                     BOOL bAlwaysShowDescription)
{
    CommonInit();
    m_nID = nID;
    SetLabel(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    m_nLargeImageIndex = nLargeImageIndex;
    m_bAlwaysShowDescription = bAlwaysShowDescription;
}

CQVTPRibbonButton::CQVTPRibbonButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAutoDestroyIcon,
                                     BOOL bAlphaBlendIcon)
{
    CommonInit();
    m_nID = nID;
    SetLabel(lpszText);
    m_hSmallIcon = hIcon;
    m_bSmallIconMode = TRUE;
    m_bAutodestroyIcon = bAutoDestroyIcon;
    m_bAlphaBlendIcon = bAlphaBlendIcon;
}

// Both full constructors call this before they store their arguments. The margin is a starting
// value: the size methods and OnAfterChangeRect replace it as the layout mode changes.
void CQVTPRibbonButton::CommonInit()
{
    m_szMargin = IsDefaultItemMode() ? CSize(15, 5) : CSize(3, 3);
}

// The button owns its sub-items outright, but the menu and icon handles just while the matching
// autodestroy flag is set. CopyFrom clears both flags, so a handle shared by a source and its copy
// is not destroyed twice.
CQVTPRibbonButton::~CQVTPRibbonButton()
{
    RemoveAllSubItems();
    if (m_bAutodestroyMenu && m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
    if (m_bAutodestroyIcon)
    {
        if (m_hIcon != NULL)
            ::DestroyIcon(m_hIcon);
        if (m_hSmallIcon != NULL)
            ::DestroyIcon(m_hSmallIcon);
    }
}

// ---- texts and parents ----------------------------------------------------------------------

void CQVTPRibbonButton::SetLabel(LPCTSTR lpszLabel)
{
    // The base call comes first because the loop below reads m_strText. The positions of the
    // spaces are the places where DrawButtonText may break the label: "Paste Special Now" gives 5
    // and 13. CalcTextLayout skips measuring while both text sizes are set, hence the reset on a
    // new label.
    CQVTPBaseRibbonElement::SetLabel(lpszLabel);
    ResetTextLayout();
    m_arWordIndexes.RemoveAll();
    for (int i = 0; i < m_strText.GetLength(); i++)
        if (m_strText[i] == _T(' '))
            m_arWordIndexes.Add(i);
}

void CQVTPRibbonButton::SetDescription(LPCTSTR lpszText)
{
    CQVTPBaseRibbonElement::SetDescription(lpszText);
    // The description takes part in the text measurement just in this mode, so otherwise the
    // layout can stay.
    if (m_bAlwaysShowDescription)
        ResetTextLayout();
}

void CQVTPRibbonButton::SetSizePadding(CSize size)
{
    CQVTPBaseRibbonElement::SetSizePadding(size);
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->SetSizePadding(size);
}

void CQVTPRibbonButton::SetParentRibbonBar(CQVTPRibbonBar* pBar)
{
    CQVTPBaseRibbonElement::SetParentRibbonBar(pBar);
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->SetParentRibbonBar(pBar);
}

void CQVTPRibbonButton::SetParentCategory(CQVTPRibbonCategory* pCategory)
{
    CQVTPBaseRibbonElement::SetParentCategory(pCategory);
    for (int i = 0; i < GetSubItemCount(); i++)
    {
        CQVTPBaseRibbonElement* pSubItem = GetSubItem(i);
        pSubItem->SetParentCategory(pCategory);
        // This follows the category change because HasLargeImage may look into the category's
        // image strip. The gutter adds 6 to the width in the size methods.
        pSubItem->m_bMenuGutter = !pSubItem->HasLargeImage();
    }
}

void CQVTPRibbonButton::SetParentMenuBar(CQVTPRibbonPanelMenuBar* pMenuBar)
{
    CQVTPBaseRibbonElement::SetParentMenuBar(pMenuBar);
    // Just the first sub-item is handed the menu bar, the same one GetDefaultSubItem returns in
    // this mode.
    if (m_bIsDefaultItemMode && GetSubItemCount() > 0)
        GetSubItem(0)->SetParentMenuBar(pMenuBar);
}

void CQVTPRibbonButton::SetOriginal(CQVTPBaseRibbonElement* pOriginal)
{
    CQVTPBaseRibbonElement::SetOriginal(pOriginal);
    CQVTPRibbonButton* pOrigButton = AsButton(pOriginal);
    // Sub-items are paired by position, which makes sense just for equal counts. With 3 against 2
    // no sub-item is linked at all, rather than some being linked to the wrong partner.
    if (pOrigButton != NULL && pOrigButton->GetSubItemCount() == GetSubItemCount())
        for (int i = 0; i < GetSubItemCount(); i++)
            GetSubItem(i)->SetOriginal(pOrigButton->GetSubItem(i));
}

void CQVTPRibbonButton::MarkAsDuplicate()
{
    CQVTPBaseRibbonElement::MarkAsDuplicate();
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->MarkAsDuplicate();
}

void CQVTPRibbonButton::OnRefreshSubItems()
{
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->OnRefreshSubItems();
}

void CQVTPRibbonButton::ClosePopupMenu()
{
    // Nested popups are closed before the button's own, from the inside out.
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->ClosePopupMenu();
    CQVTPBaseRibbonElement::ClosePopupMenu();
}

CString CQVTPRibbonButton::GetToolTipWithShortcut() const
{
    // The description already shows under the label.
    if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty() && !m_bIsDuplicate && !m_bIsMenuCopy)
        return CString();
    return CQVTPBaseRibbonElement::GetToolTipWithShortcut();
}

// ---- sub-items ----------------------------------------------------------------------------

void CQVTPRibbonButton::AddSubItem(CQVTPBaseRibbonElement* pSubItem, int nIndex)
{
    // The button takes ownership of the sub-item: RemoveAllSubItems deletes it, so it must be on
    // the heap and belong to no other button.
    if (pSubItem == NULL)
        return;
    // The category goes in first, since HasLargeImage on the next line may need it to find the
    // image size.
    pSubItem->SetParentCategory(m_pParentCategory);
    pSubItem->m_bMenuGutter = !pSubItem->HasLargeImage();
    pSubItem->SetSizePadding(m_sizePadding);
    // An index outside the list appends. With 3 sub-items, -1 and 3 both add at the end, while 1
    // inserts before the second.
    if (nIndex < 0 || nIndex >= GetSubItemCount())
        m_arSubItems.Add(pSubItem);
    else
        m_arSubItems.InsertAt(nIndex, pSubItem);
    if (m_bIsDefaultItemMode)
        pSubItem->SetDefaultItemMode(TRUE);
    pSubItem->SetHorizontalLook(TRUE);
}

void CQVTPRibbonButton::RemoveAllSubItems()
{
    // Deletes the objects first and then empties the array, so no freed pointer stays in it.
    // Pointers held elsewhere to these sub-items are dead after the call.
    for (int i = 0; i < GetSubItemCount(); i++)
        delete GetSubItem(i);
    m_arSubItems.RemoveAll();
}

void CQVTPRibbonButton::SetMenu(HMENU hMenu, BOOL bIsDefaultCommand, BOOL bRightAlign)
{
    // The old menu is destroyed if the button owned it, except when the same handle is being set
    // again, which would leave m_hMenu pointing to a destroyed menu.
    if (m_bAutodestroyMenu && m_hMenu != NULL && m_hMenu != hMenu)
        ::DestroyMenu(m_hMenu);
    // The new handle is not owned after this call. The caller keeps responsibility for it unless
    // the flag is set again afterwards.
    m_bAutodestroyMenu = FALSE;
    m_hMenu = hMenu;
    m_bIsDefaultCommand = bIsDefaultCommand;
    m_bRightAlignMenu = bRightAlign;
}

CQVTPBaseRibbonElement* CQVTPRibbonButton::GetDefaultSubItem() const
{
    if (m_bIsDefaultItemMode && GetSubItemCount() > 0)
        return GetSubItem(0);
    return CQVTPBaseRibbonElement::GetDefaultSubItem();
}

CQVTPBaseRibbonElement* CQVTPRibbonButton::FindByCommandId(UINT nID)
{
    // The button itself is tried first, then its sub-items depth-first in list order. With a
    // duplicated ID the first match in that order wins.
    if (CQVTPBaseRibbonElement* pFound = CQVTPBaseRibbonElement::FindByCommandId(nID))
        return pFound;
    for (int i = 0; i < GetSubItemCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetSubItem(i)->FindByCommandId(nID))
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButton::FindVisibleByCommandId(UINT nID)
{
    if (CQVTPBaseRibbonElement* pFound = CQVTPBaseRibbonElement::FindVisibleByCommandId(nID))
        return pFound;
    for (int i = 0; i < GetSubItemCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetSubItem(i)->FindVisibleByCommandId(nID))
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonButton::FindByData(DWORD_PTR dwData)
{
    if (CQVTPBaseRibbonElement* pFound = CQVTPBaseRibbonElement::FindByData(dwData))
        return pFound;
    for (int i = 0; i < GetSubItemCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetSubItem(i)->FindByData(dwData))
            return pFound;
    return NULL;
}

void CQVTPRibbonButton::CollectMatchingText(LPCTSTR lpszText, CObArray& arElements)
{
    CQVTPBaseRibbonElement::CollectMatchingText(lpszText, arElements);
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->CollectMatchingText(lpszText, arElements);
}

void CQVTPRibbonButton::AddCommandToList(CList<UINT, UINT>& lstCommands)
{
    CQVTPBaseRibbonElement::AddCommandToList(lstCommands);
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->AddCommandToList(lstCommands);
}

int CQVTPRibbonButton::AddToListBox(CListBox* pListBox, BOOL bDeep)
{
    const int nIndex = CQVTPBaseRibbonElement::AddToListBox(pListBox, bDeep);
    // Sub-items that are mere options of the button are left out, even for a deep listing.
    if (bDeep && !m_bSubItemOption)
        for (int i = 0; i < GetSubItemCount(); i++)
        {
            CQVTPBaseRibbonElement* pSubItem = GetSubItem(i);
            // An ID of 0 or -1 marks no command. Such a sub-item is skipped together with
            // everything below it, since the recursion runs through its own AddToListBox.
            if (pSubItem->GetID() != 0 && pSubItem->GetID() != (UINT)-1)
                pSubItem->AddToListBox(pListBox, TRUE);
        }
    // This is the index of the button's own entry, not that of the last sub-item added.
    return nIndex;
}

CQVTPGridRow* CQVTPRibbonButton::AddToCommandGrid(CQVTPGridCtrl* pGrid, CQVTPGridRow* pParentRow)
{
    CQVTPGridRow* pRow = CQVTPBaseRibbonElement::AddToCommandGrid(pGrid, pParentRow);
    // Without a row of its own the button has nothing to hang sub-items under, so they are left
    // out as well.
    if (pRow == NULL || m_bSubItemOption || GetSubItemCount() == 0)
        return pRow;
    // The sub-items hang under the button's row, folded at first.
    for (int i = 0; i < GetSubItemCount(); i++)
    {
        CQVTPBaseRibbonElement* pSubItem = GetSubItem(i);
        if (pSubItem->GetID() != 0 && pSubItem->GetID() != (UINT)-1)
            pSubItem->AddToCommandGrid(pGrid, pRow);
    }
    // Rows for sub-items without a command ID are not made, so the count is checked on the row and
    // not on the button.
    if (pRow->GetSubRowCount() > 0)
        pRow->Expand(FALSE);
    return pRow;
}

BOOL CQVTPRibbonButton::ReplaceSubItemByCommandId(UINT nID, CQVTPBaseRibbonElement* pElement, BOOL bCopyContent)
{
    // On TRUE the replacement belongs to the button that held the old sub-item, and the old one is
    // deleted. On FALSE nothing was replaced and pElement stays with the caller.
    if (pElement == NULL)
        return FALSE;
    for (int i = 0; i < GetSubItemCount(); i++)
    {
        CQVTPBaseRibbonElement* pSubItem = GetSubItem(i);
        if (pSubItem->GetID() == nID)
        {
            // The old sub-item serves as the source here, so it must live until after this step.
            // CopyFrom takes over its content, while MergeFrom on a button fills in the image
            // indexes just where the replacement has none.
            if (bCopyContent)
                pElement->CopyFrom(*pSubItem);
            else
                pElement->MergeFrom(*pSubItem);
            m_arSubItems.SetAt(i, pElement);
            delete pSubItem;
            return TRUE;
        }
        // A sub-item's own children are searched before its next sibling, and the search ends at
        // the first replacement, so pElement can land in one list at most.
        CQVTPRibbonButton* pSubButton = AsButton(pSubItem);
        if (pSubButton != NULL && pSubButton->ReplaceSubItemByCommandId(nID, pElement, bCopyContent))
            return TRUE;
    }
    return FALSE;
}

// ---- copies -------------------------------------------------------------------------------

CQVTPBaseRibbonElement* CQVTPRibbonButton::CreateCopy()
{
    CQVTPRibbonButton* pCopy = NULL;
    // Check boxes and radio buttons need an object of their own class. The other buttons go
    // through the base implementation.
    if (m_nCheckStyle == 1)
        pCopy = new CQVTPRibbonCheckBox;
    else if (m_nCheckStyle == 2)
        pCopy = new CQVTPRibbonRadioButton;
    else
        return CQVTPBaseRibbonElement::CreateCopy();
    // The content is copied before the link is made, because SetOriginal pairs the sub-items by
    // position and CopyFrom is what creates them.
    pCopy->CopyFrom(*this);
    // A copy of a copy is linked to the first original, so the image methods that ask the original
    // don't have to walk through a chain of copies.
    pCopy->SetOriginal(m_pOriginal != NULL ? m_pOriginal : this);
    pCopy->m_bIsMenuCopy = TRUE;
    return pCopy;
}

void CQVTPRibbonButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    const CQVTPRibbonButton* pSrc = AsButton(&src);
    // From a source that is not a button just the base fields are taken, and this button keeps its
    // own images, menu and sub-items.
    if (pSrc == NULL)
        return;

    // What this button owns is released before the source's values overwrite it. The handles are
    // set to NULL and the flags cleared, so the early return below leaves no dead handle behind.
    if (m_bAutodestroyMenu && m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
    m_hMenu = NULL;
    m_bAutodestroyMenu = FALSE;
    if (m_bAutodestroyIcon)
    {
        if (m_hIcon != NULL)
            ::DestroyIcon(m_hIcon);
        if (m_hSmallIcon != NULL)
            ::DestroyIcon(m_hSmallIcon);
    }
    m_hIcon = m_hSmallIcon = NULL;
    m_bAutodestroyIcon = FALSE;
    RemoveAllSubItems();

    m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
    m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    // A plain text button ends up with the two image indexes but without menu, icons or sub-items,
    // since those were cleared above.
    if (m_bPlainText)
        return;
    // The handles stay the source's: the copy never destroys them.
    m_hMenu = pSrc->m_hMenu;
    m_bRightAlignMenu = pSrc->m_bRightAlignMenu;
    m_bIsDefaultCommand = pSrc->m_bIsDefaultCommand;
    m_nSplitGap = pSrc->m_nSplitGap;
    m_szMargin = pSrc->m_szMargin;
    m_hIcon = pSrc->m_hIcon;
    m_hSmallIcon = pSrc->m_hSmallIcon;
    m_bAlphaBlendIcon = pSrc->m_bAlphaBlendIcon;
    m_bSmallIconMode = pSrc->m_bSmallIconMode;
    m_nMenuAlignment = pSrc->m_nMenuAlignment;
    m_bAlwaysShowDescription = pSrc->m_bAlwaysShowDescription;
    m_bSubItemOption = pSrc->m_bSubItemOption;
    m_bIsWindowsMenu = pSrc->m_bIsWindowsMenu;
    m_nWindowsMenuItems = pSrc->m_nWindowsMenuItems;
    for (int i = 0; i < pSrc->GetSubItemCount(); i++)
    {
        // Each sub-item is copied, not shared, because both buttons delete their own list. A
        // sub-item that yields no copy is dropped, and then the counts differ and SetOriginal
        // links none of them.
        CQVTPBaseRibbonElement* pItem = CreateSameCopy(*pSrc->GetSubItem(i));
        if (pItem == NULL)
            continue;
        m_arSubItems.Add(pItem);
    }
    // The wrap index is a position within m_arWordIndexes, not within the text, so the two have to
    // be copied together.
    m_nWrapIndex = pSrc->m_nWrapIndex;
    m_arWordIndexes.Copy(pSrc->m_arWordIndexes);
    m_nCheckStyle = pSrc->m_nCheckStyle;
}

void CQVTPRibbonButton::MergeFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::MergeFrom(src);
    const CQVTPRibbonButton* pSrc = AsButton(&src);
    // The images are taken as a pair and just when both are unset. A button with one index of its
    // own keeps its -1 for the other size.
    if (pSrc != NULL && m_nSmallImageIndex == -1 && m_nLargeImageIndex == -1)
    {
        m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
        m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    }
}

// ---- images -------------------------------------------------------------------------------

BOOL CQVTPRibbonButton::HasImage(BOOL bSmall) const
{
    // A copy answers for its original, so changes to the original's images show in the copy
    // without copying again.
    if (CQVTPRibbonButton* pOriginal = AsButton(m_pOriginal))
        return pOriginal->HasImage(bSmall);
    // In this mode the button has a small image at most, and the strip indexes are not looked at.
    if (m_bSmallIconMode)
        return bSmall && m_hSmallIcon != NULL;
    if (m_hIcon != NULL)
        return TRUE;
    // A duplicate may show an icon but is given no image from a strip.
    if (m_bIsDuplicate)
        return FALSE;
    return bSmall ? m_nSmallImageIndex >= 0 : m_nLargeImageIndex >= 0;
}

CSize CQVTPRibbonButton::GetImageSize(BOOL bSmall) const
{
    if (CQVTPRibbonButton* pOriginal = AsButton(m_pOriginal))
        return pOriginal->GetImageSize(bSmall);
    if (m_hIcon != NULL || (m_bSmallIconMode && m_hSmallIcon != NULL))
    {
        int nSide = bSmall ? 16 : 32;
        // A button with just a small icon reports no large image, which keeps it out of the large
        // layout. At a scale of 1.5 the other sizes come out as 24 and 48.
        if (m_bSmallIconMode && !bSmall)
            nSide = 0;
        nSide = ScaledSide(nSide);
        return CSize(nSide, nSide);
    }
    if (m_bIsDuplicate)
        return CSize(0, 0);
    const int nIndex = bSmall ? m_nSmallImageIndex : m_nLargeImageIndex;
    if (nIndex < 0)
        return CSize(0, 0);
    // A group's own strip goes before the category's. It has one image size, returned for small
    // and large requests alike.
    if (m_pParentGroup != NULL && m_pParentGroup->m_Images.GetCount() > 0)
        return m_pParentGroup->m_Images.GetImageSize();
    // The category is asked with the opposite flag, since its parameter means large. An index
    // beyond the end of the strip counts as no image and gives an empty size.
    if (m_pParentCategory != NULL && nIndex < m_pParentCategory->GetImageCount(!bSmall))
        return m_pParentCategory->GetImageSize(!bSmall);
    return CSize(0, 0);
}

BOOL CQVTPRibbonButton::IsAlwaysLarge() const
{
    // A button with a large index and no small one has nothing to show in the smaller modes, so it
    // counts as large without the flag.
    return m_bIsAlwaysLarge || (m_nLargeImageIndex >= 0 && m_nSmallImageIndex < 0);
}

BOOL CQVTPRibbonButton::HasLargeImage() const
{
    return !m_bIsDuplicate && GetImageSize(FALSE) != CSize(0, 0);
}

void CQVTPRibbonButton::DrawImageEnabled(CDC* pDC, BOOL bSmall, CRect rect)
{
    // DrawImage reads the disabled state from the member, and hands it on to the original for a
    // copy, so the flag is cleared for the call and put back afterwards.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    DrawImage(pDC, bSmall, rect);
    m_bIsDisabled = bDisabled;
}

HICON CQVTPRibbonButton::CreateIconCopy(BOOL bSmall)
{
    if (m_pOriginal != NULL)
        return m_pOriginal->CreateIconCopy(bSmall);
    // A small request prefers the small icon and falls back to the normal one. In small icon mode
    // the small icon also serves a large request. DrawImage chooses in the same way.
    HICON hIcon = bSmall && m_hSmallIcon != NULL ? m_hSmallIcon : m_hIcon;
    if (hIcon == NULL && m_bSmallIconMode)
        hIcon = m_hSmallIcon;
    // The result is a fresh icon that the caller must destroy. The button's own handle is not
    // given away.
    if (hIcon != NULL)
        return ::CopyIcon(hIcon);
    // The strips the button draws from: its group's, else its category's.
    const int nIndex = bSmall ? m_nSmallImageIndex : m_nLargeImageIndex;
    if (nIndex < 0)
        return NULL;
    if (m_pParentGroup != NULL && m_pParentGroup->m_Images.GetCount() > 0)
        return m_pParentGroup->m_Images.MakeIcon(nIndex);
    if (m_pParentCategory != NULL)
        return (bSmall ? m_pParentCategory->m_SmallImages : m_pParentCategory->m_LargeImages).MakeIcon(nIndex);
    return NULL;
}

void CQVTPRibbonButton::DrawImage(CDC* pDC, BOOL bSmall, CRect rect)
{
    // A plain text button is passed over unless it has a small image, even when the large one is
    // asked for.
    if (pDC == NULL || (m_bPlainText && !HasImage(TRUE)))
        return;
    if (CQVTPRibbonButton* pOriginal = AsButton(m_pOriginal))
    {
        // The original draws with the copy's state and place.
        const BOOL bDisabled = pOriginal->m_bIsDisabled;
        const CRect rectOrig = pOriginal->m_rect;
        pOriginal->m_bIsDisabled = m_bIsDisabled;
        pOriginal->m_rect = m_rect;
        pOriginal->DrawImage(pDC, bSmall, rect);
        // Both values must go back, as the original has a place and state of its own that differ
        // from the copy's.
        pOriginal->m_bIsDisabled = bDisabled;
        pOriginal->m_rect = rectOrig;
        return;
    }
    if (m_bIsDuplicate)
        return;
    HICON hIcon = bSmall && m_hSmallIcon != NULL ? m_hSmallIcon : m_hIcon;
    if (hIcon == NULL && m_bSmallIconMode)
        hIcon = m_hSmallIcon;
    if (hIcon != NULL)
    {
        // The icon is centred in the rectangle: a side of 32 in a width of 40 starts 4 to the
        // right of the left edge. A small icon is drawn at the small side even where a large image
        // was asked for.
        const int nSide = ScaledSide(bSmall || m_bSmallIconMode ? 16 : 32);
        const CPoint pt(rect.left + (rect.Width() - nSide) / 2, rect.top + (rect.Height() - nSide) / 2);
        if (m_bIsDisabled)
        {
            // The greyed image is made from a copy of the target size: DrawState keeps an
            // icon's own size.
            HICON hSized = (HICON)::CopyImage(hIcon, IMAGE_ICON, nSide, nSide, 0);
            pDC->DrawState(pt, CSize(nSide, nSide), hSized != NULL ? hSized : hIcon, DST_ICON | DSS_DISABLED,
                           (HBRUSH)NULL);
            if (hSized != NULL)
                ::DestroyIcon(hSized);
        }
        else
            ::DrawIconEx(pDC->GetSafeHdc(), pt.x, pt.y, hIcon, nSide, nSide, 0, NULL, DI_NORMAL);
        return;
    }
    // From here on the image comes from a strip. If the group has one, the category is not tried,
    // even when the button has no valid index.
    const int nIndex = bSmall ? m_nSmallImageIndex : m_nLargeImageIndex;
    if (m_pParentGroup != NULL && m_pParentGroup->m_Images.GetCount() > 0)
    {
        // The group picks its normal, hot or disabled strip.
        if (nIndex >= 0 && !rect.IsRectEmpty())
            m_pParentGroup->DrawMemberImage(pDC, rect, this, nIndex);
        return;
    }
    // The category draws from its strip (in a drawing sequence of its own).
    if (m_pParentCategory != NULL && !rect.IsRectEmpty())
        m_pParentCategory->DrawElementImage(pDC, rect, this, !bSmall, nIndex, TRUE);
}

// ---- sizes ----------------------------------------------------------------------------------

int CQVTPRibbonButton::GetGroupTerm() const
{
    // Extra width that depends on the place in a group: 0 without a group and 2 for a single
    // member. In a pair it is 1 at position 2 and otherwise 0. In larger groups it is 1 at
    // positions 2 and 3 and otherwise 2.
    if (m_pParentGroup == NULL)
        return 0;
    const int nCount = m_pParentGroup->GetCount();
    if (nCount == 1)
        return 2;
    if (nCount == 2 && m_nGroupPos != 2)
        return 0;
    return m_nGroupPos == 2 || m_nGroupPos == 3 ? 1 : 2;
}

CSize CQVTPRibbonButton::GetCompactSize(CDC* /*pDC*/)
{
    // The sub-items are brought into the current category on each measurement, because their image
    // sizes may come from its strips.
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->SetParentCategory(m_pParentCategory);
    CSize sizeImage = GetImageSize(TRUE);
    if (IsApplicationButton())
        return CSize(sizeImage.cx + m_sizePadding.cx, sizeImage.cy + m_sizePadding.cy);

    int nExtra = 0;
    if (!m_bIsMenuCopy && !m_bIsRowLayout)
    {
        // The margin is a result of measuring, not just an input: part rectangles and painting use
        // the value left here. Measuring in another mode therefore changes what Draw will do.
        m_szMargin = m_bIsDefaultItemMode ? CSize(m_nExtraMargin + 15, 5) : CSize(3, 3);
        nExtra = GetGroupTerm() + (m_bMenuGutter ? 6 : 0);
    }
    else
    {
        m_szMargin = ImageScale() != 1.0 ? CSize(3, 2) : CSize(3, 3);
        // Menu rows keep an image column even without an image.
        if (sizeImage == CSize(0, 0))
            sizeImage = CSize(ScaledSide(16), ScaledSide(16));
    }
    int nArrow = 0;
    if (HasMenu() || ReservesMenuArrow())
    {
        // The arrow room shifts with the split. With a margin of 3 the half is 1, so a button with
        // a default command gets the menu offset plus 2 and the others get it minus 2.
        const int nHalf = m_szMargin.cx / 2;
        nArrow = m_bIsDefaultCommand ? GetMenuTextOffset() + nHalf + 1 : GetMenuTextOffset() - nHalf - 1;
    }
    // With an image of 16 by 16, a margin of 3 and nothing else to add, the size is 22 by 22.
    return CSize(m_sizePadding.cx + nArrow + 2 * m_szMargin.cx + sizeImage.cx + nExtra,
                 sizeImage.cy + 2 * m_szMargin.cy + m_sizePadding.cy);
}

CSize CQVTPRibbonButton::GetIntermediateSize(CDC* pDC)
{
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->SetParentCategory(m_pParentCategory);
    // Menu copies and row buttons have one size for each mode, and the compact method is the one
    // that works it out.
    if (m_bIsMenuCopy || m_bIsRowLayout)
        return GetCompactSize(pDC);
    m_szMargin = m_bIsDefaultItemMode ? CSize(m_nExtraMargin + 15, 5) : CSize(3, 3);
    const int nArrow = HasMenu() || ReservesMenuArrow() ? GetMenuTextOffset() : 0;
    CSize sizeImage = GetImageSize(TRUE);
    // A button with text alone still gets the height of a small image row.
    sizeImage.cy = std::max<int>(sizeImage.cy, 16);
    // The label's width must have been measured by CalcTextLayout before. A 16 wide image, a 40
    // wide label and margins of 3 make 16 + 40 + 6 + 1 = 63 when the menu, group, gutter and
    // padding terms are zero.
    const int cx = m_sizePadding.cx + nArrow + 1 + GetMenuWidthPart() + GetGroupTerm() + 2 * m_szMargin.cx +
                   m_sizeTextRight.cx + sizeImage.cx + (m_bMenuGutter ? 6 : 0);
    // The taller of image and label sets the height. A button with a default sub-item gets 10
    // more.
    const int cy = std::max<int>(sizeImage.cy, m_sizeTextRight.cy) + 2 * m_szMargin.cy + m_sizePadding.cy +
                   (GetDefaultSubItem() != NULL ? 10 : 0);
    return CSize(cx, cy);
}

CSize CQVTPRibbonButton::GetLargeModeSize(CDC* pDC)
{
    for (int i = 0; i < GetSubItemCount(); i++)
        GetSubItem(i)->SetParentCategory(m_pParentCategory);
    if (m_bIsMenuCopy || m_bIsRowLayout)
        return GetCompactSize(pDC);
    // The large layout needs a large image. Without one, or for plain text, the label goes beside
    // the small image as in the intermediate mode.
    if (!HasLargeImage() || m_bPlainText)
        return GetIntermediateSize(pDC);

    CSize sizeLarge = GetImageSize(FALSE);
    const CSize sizeSmall = GetImageSize(TRUE);
    if (IsApplicationButton())
        return CSize(sizeLarge.cx + m_sizePadding.cx, sizeLarge.cy + m_sizePadding.cy);

    const BOOL bHasLarge = sizeLarge != CSize(0, 0);
    if (bHasLarge && !m_bTextBesideImage)
    {
        // The large image over the two-line label.
        m_szMargin = CSize(5, 1);
        if (IsCollapsedPanelButton())
            sizeLarge.cx += 2 + 2 * 5;
        // The wider of the wrapped label and the image decides. For a label of 44 and an image of
        // 32 that is max(49, 42) = 49.
        int cx = std::max<int>(m_sizeTextBottom.cx + 5, sizeLarge.cx + 2 * m_szMargin.cx);
        if (IsCollapsedPanelButton())
            cx += 2;
        if (m_bMenuGutter)
            cx += 6;
        // The structure starts zeroed, so without a device context the font height counts as 0 and
        // the small gap applies.
        TEXTMETRIC tm = {};
        if (pDC != NULL)
            pDC->GetTextMetrics(&tm);
        // Small fonts sit closer to the image.
        const int nGap = tm.tmHeight < 15 || ImageScale() != 1.0 ? 1 : 5;
        // The label area is at least one pixel taller than the image. With an image of 32 and two
        // lines of 13 it is max(26, 33) = 33, and with a gap of 1 the sum is 33 + 1 + 32 = 66.
        const int cy = std::max<int>(m_sizeTextBottom.cy, sizeLarge.cy + 1) + nGap + sizeLarge.cy;
        return CSize(cx + GetGroupTerm() + m_sizePadding.cx, cy + m_sizePadding.cy);
    }

    // What remains is a large image with the label beside it. For an image of 32 the box is 34 by
    // 34. With a side margin of 3 and a label of 50 the width is 34 + 6, then 3 + 50 + 3 for the
    // label, in all 96, and the height is 34 + 10 = 44.
    CSize sizeBox = sizeSmall;
    if (bHasLarge && m_bTextBesideImage)
    {
        sizeBox = CSize(sizeLarge.cx + 2, sizeLarge.cy + 2);
        m_szMargin.cy = 5;
    }
    int cx = sizeBox.cx + 2 * m_szMargin.cx;
    if (m_sizeTextRight.cx > 0)
    {
        cx += m_szMargin.cx + m_sizeTextRight.cx;
        if (bHasLarge && m_bTextBesideImage)
            cx += m_szMargin.cx;
    }
    int cy = std::max<int>(m_sizeTextRight.cy, sizeBox.cy) + 2 * m_szMargin.cy;
    if (sizeBox.cy == 0)
        cy += 2 * m_szMargin.cy;
    if (HasMenu() || ReservesMenuArrow())
    {
        cx += GetMenuTextOffset();
        // The gap separates the command part from the menu part, so it is added just where the
        // button has a command of its own and a label.
        if (m_bIsDefaultCommand && m_nID != 0 && m_nID != (UINT)-1 && m_sizeTextRight.cx > 0)
            cx += m_nSplitGap;
    }
    if (m_bMenuGutter && !m_bIsMenuCopy)
        cx += 6;
    return CSize(cx + GetGroupTerm() + m_sizePadding.cx, cy + m_sizePadding.cy);
}

// ---- text layout ----------------------------------------------------------------------------

void CQVTPRibbonButton::CalcTextLayout(CDC* pDC)
{
    // An empty label, and the application button, take no text room, so sizes left from an earlier
    // label are dropped.
    if (m_strText.IsEmpty() || IsApplicationButton())
    {
        ResetTextLayout();
        return;
    }
    // A finished layout is kept until it is reset. Both sizes must be set for that, so a button
    // without a large image, whose bottom size stays empty, is measured again on each call.
    if (pDC == NULL || (m_sizeTextRight != CSize(0, 0) && m_sizeTextBottom != CSize(0, 0)))
        return;

    CString str = m_strText;
    if (m_bIsBarItem && CQVTPVisualManager::GetInstance()->IsMenuTextPrefixHidden())
        str.MakeUpper();
    str = ResolvePrefixes(str);

    if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty() && !m_bIsDuplicate)
    {
        // The label is measured in bold, as Draw paints it in this mode. The old font goes back in
        // before the description is measured, because that is drawn in the normal one.
        CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
        const CSize sizeLabel = pDC->GetTextExtent(str);
        pDC->SelectObject(pOldFont);
        // Widen the description until it takes at most two label lines.
        CRect rectDescr;
        // For a label of 60 by 13 the widths 60, 70 and so on up to 590 are tried until the
        // description is at most 26 high. The lower limit of 1 lets the loop run even if the label
        // measures 0.
        for (int cx = std::max<int>(sizeLabel.cx, 1); cx < 10 * std::max<int>(sizeLabel.cx, 1); cx += 10)
        {
            rectDescr.SetRect(0, 0, cx, 10000);
            pDC->DrawText(m_strDescription, rectDescr, DT_CALCRECT | DT_WORDBREAK);
            if (rectDescr.Height() <= 2 * sizeLabel.cy)
                break;
        }
        m_sizeTextRight.cx = std::max<int>(sizeLabel.cx, rectDescr.Width());
        // A description that still needs more than two lines gets room for two. With a label
        // height of 13 and a margin of 3 the height is at most 13 + 6 + 26 = 45.
        m_sizeTextRight.cy = sizeLabel.cy + 2 * m_szMargin.cy + std::min<int>(2 * sizeLabel.cy, rectDescr.Height());
    }
    else
        m_sizeTextRight = pDC->GetTextExtent(str);

    // Besides giving the size, the measuring call chooses the line break that is kept in
    // m_nWrapIndex for painting.
    m_sizeTextBottom = GetImageSize(FALSE) != CSize(0, 0) ? DrawButtonText(pDC, TRUE) : CSize(0, 0);
}

// Works in two ways: when measuring it tries the line breaks, stores the best and returns the
// size, and when painting it uses the stored break and returns an empty size. CalcTextLayout must
// therefore measure before Draw paints, or the label stays on one line.
CSize CQVTPRibbonButton::DrawButtonText(CDC* pDC, BOOL bMeasure)
{
    if (pDC == NULL || m_pParentCategory == NULL || m_strText.IsEmpty())
        return CSize(0, 0);
    int nImageHeight = m_pParentCategory->GetImageSize(TRUE).cy;
    // The button of a collapsed panel is laid out for a 32 image at the current scale, whatever
    // the category's strip holds.
    if (IsCollapsedPanelButton())
        nImageHeight = ScaledSide(32);
    if (nImageHeight == 0)
        return CSize(0, 0);
    int nArrow = 0;
    if (HasMenu() || ReservesMenuArrow())
        nArrow = ImageScale() > 1.0 ? ScaledSide(CQVTPMenuGlyphs::Size().cx) : CQVTPMenuGlyphs::Size().cx;

    const CString strLabel = ResolvePrefixes(m_strText);
    const int nLineHeight = pDC->GetTextExtent(strLabel).cy;
    if (bMeasure)
    {
        int cx = pDC->GetTextExtent(strLabel).cx;
        m_nWrapIndex = -1;
        if (m_arWordIndexes.GetSize() > 0)
        {
            // Each space is tried as the break, and the one with the narrowest wider line wins. In
            // "Find and Replace", let "Find" be 20, "and Replace" 60, "Find and" 42, "Replace" 38
            // and the arrow 6. The first break needs max(20, 66) = 66 and the second max(42, 44) =
            // 44, so m_nWrapIndex is 1. On a tie the earlier space stays.
            int nBest = INT_MAX;
            for (int i = 0; i < (int)m_arWordIndexes.GetSize(); i++)
            {
                const int nSpace = m_arWordIndexes[i];
                const int cx1 = pDC->GetTextExtent(ResolvePrefixes(m_strText.Left(nSpace))).cx;
                const int cx2 = pDC->GetTextExtent(ResolvePrefixes(m_strText.Mid(nSpace + 1))).cx;
                const int cxLines = std::max<int>(cx1, nArrow + cx2);
                if (cxLines < nBest)
                {
                    nBest = cxLines;
                    m_nWrapIndex = i;
                }
            }
            cx = nBest;
        }
        // An odd width is cut to the even one below it, 45 to 44.
        if (cx % 2 != 0)
            cx--;
        // Two lines are counted even for a label of one word, whose second line holds the arrow if
        // there is a menu.
        return CSize(cx, 2 * nLineHeight);
    }

    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const UINT uiFormat = DT_CENTER | DT_SINGLELINE | (IsCollapsedPanelButton() ? DT_NOPREFIX : 0);
    CRect rectLine = m_rect;
    rectLine.top += nImageHeight + (IsCollapsedPanelButton() ? 8 : 6);
    rectLine.bottom = rectLine.top + nLineHeight;
    CString strLine2;
    // The range check covers a label that has not been measured or has no spaces. It is then drawn
    // on one line.
    if (m_nWrapIndex >= 0 && m_nWrapIndex < (int)m_arWordIndexes.GetSize())
    {
        const int nSpace = m_arWordIndexes[m_nWrapIndex];
        DrawLabelText(pDC, m_strText.Left(nSpace), rectLine, uiFormat);
        // On scaled displays the second line moves up by 4, closer to the first.
        rectLine.OffsetRect(0, nLineHeight - (ImageScale() > 1.0 ? 4 : 0));
        strLine2 = m_strText.Mid(nSpace + 1);
        const int cxText = pDC->GetTextExtent(ResolvePrefixes(strLine2)).cx;
        const int xText = rectLine.left + (rectLine.Width() - cxText - nArrow) / 2;
        CRect rectText(xText, rectLine.top, xText + cxText, rectLine.bottom);
        DrawLabelText(pDC, strLine2, rectText, DT_SINGLELINE | (IsCollapsedPanelButton() ? DT_NOPREFIX : 0));
        if (nArrow > 0)
        {
            CRect rectArrow(rectText.right, rectLine.top, rectText.right + nArrow, rectLine.bottom);
            pVM->OnDrawRibbonDropDownArrow(pDC, this, ImageScale() > 1.0 ? 13 : 0, rectArrow);
        }
    }
    else
    {
        DrawLabelText(pDC, m_strText, rectLine, uiFormat);
        if (nArrow > 0)
        {
            // A label on one line leaves the second line free, so the arrow stands there by itself
            // in the middle.
            const int x = rectLine.CenterPoint().x - nArrow / 2;
            CRect rectArrow(x, rectLine.bottom, x + nArrow, rectLine.bottom + nLineHeight);
            pVM->OnDrawRibbonDropDownArrow(pDC, this, ImageScale() > 1.0 ? 13 : 0, rectArrow);
        }
    }
    return CSize(0, 0);
}

void CQVTPRibbonButton::OnAfterChangeRect(CDC* pDC)
{
    CQVTPBaseRibbonElement::OnAfterChangeRect(pDC);
    // Decides between large and small painting for the new rectangle. The order of the tests
    // matters: a menu copy stays small even if it has a large image and enough room.
    const BOOL bHasLarge = GetImageSize(FALSE) != CSize(0, 0);
    if (IsApplicationButton())
        m_bIsLargeImage = TRUE;
    else if (m_bIsMenuCopy || m_bIsRowLayout || m_bPlainText)
        m_bIsLargeImage = FALSE;
    else if (m_bCompactMode || m_bIntermediateMode || m_bIsDuplicate)
        m_bIsLargeImage = !m_bIsDuplicate && bHasLarge && GetImageSize(TRUE) == CSize(0, 0);
    else
    {
        m_bIsLargeImage = bHasLarge;
        if (m_bIsLargeImage && (m_hIcon != NULL || m_hSmallIcon != NULL))
        {
            // An icon shows large only where it fits.
            const int nSide = ScaledSide(m_bSmallIconMode ? 16 : 32);
            m_bIsLargeImage = m_rect.Width() >= nSide && m_rect.Height() >= nSide;
        }
    }
    // A margin of 5 by 1 belongs to the large look. It is replaced when the button leaves that
    // look, while a margin of another size, set by the measuring methods, is kept.
    if (m_bIsLargeImage)
        m_szMargin = CSize(5, 1);
    else if (m_szMargin == CSize(5, 1))
        m_szMargin = m_bIsDefaultItemMode ? CSize(m_nExtraMargin + 15, 5) : CSize(3, 3);
}

// ---- parts and input ------------------------------------------------------------------------

CRect CQVTPRibbonButton::CalcPartRects()
{
    // Splits the button into command and menu parts and returns the arrow's place. Draw calls it
    // before painting, and the mouse methods rely on the rectangles it leaves. Both parts stay
    // empty for a button that is not split, which those methods take to mean the whole button.
    m_rectMenu.SetRectEmpty();
    m_rectCommand.SetRectEmpty();
    m_bMenuOnBottom = FALSE;
    CRect rectArrow;
    if (m_rect.IsRectEmpty() || !(HasMenu() || ReservesMenuArrow()))
        return rectArrow;

    // An arrow without a label beside it gets 2 more, except in a menu copy.
    const int cxArrow =
        m_nSplitGap + GetMenuTextOffset() + (m_sizeTextRight.cx == 0 && !m_bIsMenuCopy ? 2 : 0);
    rectArrow = m_rect;
    rectArrow.left = rectArrow.right - cxArrow;
    rectArrow.bottom -= m_nSplitGap;
    if (m_bIsDefaultCommand)
    {
        if (m_bIsLargeImage && !m_bTextBesideImage)
        {
            // Label under the image: the menu part is everything from just under the image.
            const int ySplit = m_rect.top + m_szMargin.cy + 1 + GetImageSize(FALSE).cy + 3;
            // With the top at 0, a margin of 1 and an image of 32, the split lies at 0 + 1 + 1 +
            // 32 + 3 = 37. The parts share this edge, and as PtInRect leaves out the bottom line,
            // each point belongs to one part.
            m_rectCommand.SetRect(m_rect.left, m_rect.top, m_rect.right, ySplit);
            m_rectMenu.SetRect(m_rect.left, ySplit, m_rect.right, m_rect.bottom);
            m_bMenuOnBottom = TRUE;
        }
        else
        {
            // The menu part starts one pixel before the arrow and the command part ends right
            // there, so there is neither gap nor overlap.
            m_rectMenu = m_rect;
            m_rectMenu.left = rectArrow.left - 1;
            m_rectCommand = m_rect;
            m_rectCommand.right = m_rectMenu.left;
        }
    }
    m_bPartsApplied = TRUE;
    return rectArrow;
}

void CQVTPRibbonButton::OnMouseMove(CPoint point)
{
    const BOOL bValidCommand = m_nID != 0 && m_nID != (UINT)-1;
    // Tracking the parts is of use just where the command and the menu can be reached separately,
    // or where room for an arrow is reserved.
    if (!(HasMenu() && bValidCommand) && !ReservesMenuArrow())
        return;
    const BOOL bMenu = m_rectMenu.PtInRect(point);
    const BOOL bCommand = m_rectCommand.PtInRect(point);
    // Redraws when the pointer crosses from one part to another, not on each move within the same
    // part.
    if (bMenu != m_bIsMenuHighlighted || bCommand != m_bIsCommandHighlighted)
    {
        m_bIsMenuHighlighted = bMenu;
        m_bIsCommandHighlighted = bCommand;
        Redraw();
    }
}

void CQVTPRibbonButton::ClosePopups(CPoint point)
{
    // Despite the name, this ends by opening the button's own menu. In a panel of menu style
    // nothing happens here.
    if (!HasMenu() || IsInMenuStylePanel())
        return;
    // An empty menu part means that the button is not split, so a point anywhere opens the menu.
    // On a split button the point must lie in the menu part.
    if (!(m_rectMenu.IsRectEmpty() || m_rectMenu.PtInRect(point)))
        return;
    if (m_bIsDisabled && (m_bIsDefaultCommand || m_rectCommand.IsRectEmpty()))
        return;
    OnShowPopupMenu();
}

void CQVTPRibbonButton::OnMouseDown(CPoint point)
{
    if (m_bIsDisabled)
        return;
    const BOOL bMenuStyle = IsInMenuStylePanel();
    // The button must be highlighted and also pressed. In a panel of menu style the press is not
    // needed, except for a button in default item mode.
    if (!((m_bIsPressed || (bMenuStyle && !m_bIsDefaultItemMode)) && m_bIsHighlighted))
        return;
    // While the menu is open a click runs nothing, apart from the command part of a row in a panel
    // of menu style.
    if (m_bIsDroppedDown)
    {
        if (bMenuStyle && m_rectCommand.PtInRect(point))
            OnClick(point);
        return;
    }
    if (m_rectCommand.IsRectEmpty() || m_rectCommand.PtInRect(point))
        OnClick(point);
}

void CQVTPRibbonButton::OnClick(CPoint point)
{
    // Such a row has no command part, so a click on it is not taken as a command.
    if (HasMenu() && IsInMenuStylePanel() && m_rectCommand.IsRectEmpty())
        return;
    // In a popup the bar runs the command and closes what it must.
    if (m_pParentMenuBar != NULL)
    {
        m_pParentMenuBar->OnElementClick(this, point);
        return;
    }
    NotifyCommand(FALSE);
}

BOOL CQVTPRibbonButton::ExecuteNow()
{
    // The command goes first. The menu opens just when no command was carried out, and the result
    // is still FALSE then, so the caller can tell the two apart.
    if (NotifyCommand(TRUE))
        return TRUE;
    if (HasMenu())
        OnShowPopupMenu();
    return FALSE;
}

BOOL CQVTPRibbonButton::OnKeyTipActivated(BOOL bIsMenuKey)
{
    if (m_bIsDisabled)
        return FALSE;
    // An empty rectangle means the button is not laid out at the moment, so the base class handles
    // the key.
    if (m_rect.IsRectEmpty())
        return CQVTPBaseRibbonElement::OnKeyTipActivated(bIsMenuKey);
    // The command runs if there is no menu, or if the menu has keys of its own and these were not
    // the ones typed. If the menu has no separate keys, the button's single key tip opens it.
    if (!HasMenu() || (!bIsMenuKey && !m_strMenuKeys.IsEmpty()))
    {
        CQVTPRibbonBar* pBar = GetRibbonBar();
        // The focus goes back to the frame before the command runs, so that the command finds it
        // there.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetTopLevelFrame() != NULL)
            pBar->GetTopLevelFrame()->SetFocus();
        OnClick(m_rect.TopLeft());
        return TRUE;
    }
    if (!m_bIsDroppedDown)
    {
        OnShowPopupMenu();
        // The Home key is sent to the new popup so that keyboard use begins at its first item. The
        // popup is checked again because opening it can fail.
        if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
            m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    }
    // TRUE is returned just for a button with a menu handle. One whose popup is built from
    // sub-items alone returns FALSE, although it was opened.
    return m_hMenu != NULL;
}

void CQVTPRibbonButton::OnShowPopupMenu()
{
    CWnd* pHost = GetHostWnd();
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CQVTPBaseRibbonElement::OnShowPopupMenu();
    // The window list is brought up to date before the content is looked at, since the update may
    // change what there is to show.
    if (m_bIsWindowsMenu)
        UpdateWindowList();
    // Sub-items go before the menu handle: if both are present, the handle is not used here.
    if (!m_arSubItems.IsEmpty())
    {
        CQVTPRibbonPanelMenu::ShowSubItems(this);
        return;
    }
    if (m_hMenu == NULL)
        return;
    CRect rect = m_rect;
    pHost->ClientToScreen(rect);
    const BOOL bRTL = (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // Right alignment is dropped in a mirrored window, where the popup is already placed at the
    // button's right edge.
    const BOOL bRight = m_bRightAlignMenu && !bRTL;
    CQVTPPopupMenu* pMenu = new CQVTPPopupMenu;
    pMenu->SetRightAlign(bRight);
    if (!pMenu->Create(pHost, bRight || bRTL ? rect.right : rect.left, rect.bottom, m_hMenu, FALSE, TRUE))
        return;
    SetDroppedDownMenu(pMenu);
}

// ---- painting -----------------------------------------------------------------------------

COLORREF CQVTPRibbonButton::FillButtonFace(CDC* pDC)
{
    return CQVTPVisualManager::GetInstance()->OnFillRibbonButton(pDC, this);
}

void CQVTPRibbonButton::DrawButtonBorder(CDC* pDC)
{
    // A button whose menu still opens shows its border enabled.
    const BOOL bDisabled = m_bIsDisabled;
    if (HasMenu())
        m_bIsDisabled = FALSE;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonButtonBorder(pDC, this);
    m_bIsDisabled = bDisabled;
}

void CQVTPRibbonButton::DrawDropDownArrow(CDC* pDC, CRect rect)
{
    int nGlyph = 0;
    if (IsInMenuStylePanel())
    {
        // In a mirrored host the submenu arrow needs a different glyph. Without a host window the
        // normal direction is assumed.
        CWnd* pHost = GetHostWnd();
        nGlyph = pHost != NULL && pHost->GetSafeHwnd() != NULL && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) ? 17 : 14;
    }
    CQVTPVisualManager::GetInstance()->OnDrawRibbonDropDownArrow(pDC, this, nGlyph, rect);
}

void CQVTPRibbonButton::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();

    // The visual manager is given the button itself, so the look is steered by changing these
    // flags for the time of painting. All four go back at the end, and a return added in between
    // would leave the button in a false state.
    const BOOL bHighlighted = m_bIsHighlighted, bDisabled = m_bIsDisabled;
    const BOOL bMenuHot = m_bIsMenuHighlighted, bCommandHot = m_bIsCommandHighlighted;
    if (m_bIsDisabled && HasMenu())
    {
        // With a command of its own the button stays disabled and just loses its highlight.
        // Without one it is painted as enabled.
        if (m_bIsDefaultCommand || (m_nID != 0 && m_nID != (UINT)-1))
            m_bIsHighlighted = FALSE;
        else
            m_bIsDisabled = FALSE; // its menu still opens
    }
    // Keyboard focus looks the same as the mouse being over both parts. This comes after the
    // disabled case, so focus brings the highlight back.
    if (m_bIsFocused)
    {
        m_bIsHighlighted = TRUE;
        m_bIsMenuHighlighted = m_bIsCommandHighlighted = TRUE;
    }

    const CRect rectArrow = CalcPartRects();
    CRect rectBox = m_rect;
    rectBox.DeflateRect(m_szMargin);

    // The value -1 stands for no colour given, and the current text colour is then kept. The
    // application button has no face filled.
    COLORREF clrText = (COLORREF)-1;
    if (!IsApplicationButton())
        clrText = FillButtonFace(pDC);
    if (m_bIsDisabled)
        clrText = m_bIsMenuCopy ? pVM->GetRibbonEditDisabledTextColor(TRUE) : pVM->GetRibbonCheckBoxDisabledTextColor(TRUE);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();

    const BOOL bLargeUnder = m_bIsLargeImage && !m_bTextBesideImage;
    CSize sizeImage = GetImageSize(!m_bIsLargeImage);
    // An empty image column is kept in menus and for plain text, so that labels with and without
    // an image line up.
    if (sizeImage == CSize(0, 0) && (m_bIsMenuCopy || m_bIsRowLayout || m_bPlainText))
        sizeImage = CSize(ScaledSide(16), ScaledSide(16));
    // A row of a menu with an image column starts its text past the column, image or not.
    if (!bLargeUnder && m_nMenuImageColumn > 0 && IsInMenuStylePanel())
        sizeImage.cx = std::max<int>(sizeImage.cx, m_nMenuImageColumn);
    CRect rectImage;
    if (bLargeUnder)
    {
        const int x = rectBox.left + (rectBox.Width() - sizeImage.cx) / 2;
        rectImage.SetRect(x, rectBox.top + 1, x + sizeImage.cx, rectBox.top + 1 + sizeImage.cy);
    }
    else
    {
        const int x = rectBox.left + m_sizePadding.cx / 2;
        const int y = rectBox.top + (rectBox.Height() - sizeImage.cy) / 2;
        rectImage.SetRect(x, y, x + sizeImage.cx, y + sizeImage.cy);
    }
    if (m_nChecked && IsInMenuStylePanel())
        pVM->OnDrawRibbonMenuCheckFrame(pDC, this, rectImage);
    if (!HasImage(!m_bIsLargeImage) && (m_bIsMenuCopy || m_bIsRowLayout) && m_bDrawDefaultImage)
        pVM->OnDrawIndicatorDot(pDC, rectImage, m_bIsDisabled);
    else
        DrawImage(pDC, !m_bIsLargeImage, rectImage);

    if (bLargeUnder)
        DrawButtonText(pDC, FALSE);
    else if (!m_strText.IsEmpty())
    {
        // For a button starting at 0 with a margin of 3 and a 16 wide image, the image ends at 19
        // and the text starts at 22. It stops at the arrow if there is one, else at the right
        // margin.
        CRect rectText(rectImage.right + (sizeImage.cx > 0 ? m_szMargin.cx : 0), m_rect.top,
                       rectArrow.IsRectEmpty() ? m_rect.right - m_szMargin.cx : rectArrow.left, m_rect.bottom);
        if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty())
        {
            CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontBold);
            // The height returned for the label places the description under it, so the label must
            // be drawn first.
            const int nHeight = DrawLabelText(pDC, m_strText, rectText, DT_SINGLELINE | DT_END_ELLIPSIS);
            pDC->SelectObject(pOldFont);
            rectText.top += nHeight + m_szMargin.cy;
            pDC->DrawText(m_strDescription, rectText, DT_WORDBREAK | DT_END_ELLIPSIS);
        }
        else
            DrawLabelText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    // Under a large image the arrow is left to DrawButtonText, which places it beside or below the
    // label.
    if (!rectArrow.IsRectEmpty() && !IsApplicationButton() && !bLargeUnder)
        DrawDropDownArrow(pDC, rectArrow);
    DrawButtonBorder(pDC);

    pDC->SetTextColor(clrOld);
    m_bIsHighlighted = bHighlighted;
    m_bIsDisabled = bDisabled;
    m_bIsMenuHighlighted = bMenuHot;
    m_bIsCommandHighlighted = bCommandHot;
}

void CQVTPRibbonButton::DrawMenuText(CDC* pDC, const CString& strText, int nTextOffset, CRect rect)
{
    // The row is painted as enabled whatever the button's state, and the flag goes back at the
    // end.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    CRect rectImage(rect.left, rect.top, rect.left + nTextOffset, rect.bottom);
    // For the check styles the column is left empty here, though the text still starts after it.
    if (m_nCheckStyle == 0)
    {
        rectImage.DeflateRect(1, 0);
        if (HasImage(TRUE))
            DrawImage(pDC, TRUE, rectImage);
        else if (m_bDrawDefaultImage)
            pVM->OnDrawIndicatorDot(pDC, rectImage, FALSE);
    }
    CRect rectText = rect;
    if (HasMenu() || ReservesMenuArrow())
    {
        // The arrow gets a square as wide as the row is high, and the text ends where it begins.
        CRect rectArrow(rect.right - rect.Height(), rect.top, rect.right, rect.bottom);
        pVM->OnDrawRibbonDropDownArrow(pDC, this, ImageScale() > 1.0 ? 14 : 1, rectArrow);
        rectText.right = rectArrow.left;
    }
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    // An ampersand in the text is drawn as it stands, not turned into an underline.
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}

// ---- accessibility --------------------------------------------------------------------------

BOOL CQVTPRibbonButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPBaseRibbonElement::FillAccData(pParent, pData))
        return FALSE;
    if (HasMenu())
    {
        pData->m_nRole = ROLE_SYSTEM_BUTTONDROPDOWN;
        // While the command part is highlighted the button is described by its command, so the
        // popup state and the open or close action are left out. The role stays that of a
        // drop-down button.
        if (!IsCommandPartHighlighted())
        {
            pData->m_nState |= STATE_SYSTEM_HASPOPUP;
            pData->m_strDefaultAction = _T("Open");
            if (m_bIsDroppedDown)
            {
                pData->m_nState |= STATE_SYSTEM_PRESSED;
                pData->m_strDefaultAction = _T("Close");
            }
        }
    }
    return TRUE;
}
