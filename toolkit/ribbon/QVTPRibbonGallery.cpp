// The gallery and its icon cells: sizes, the in-ribbon grid and its scrolling, the selection
// shared per command id, tooltips, painting and accessibility.
#include "QVTPRibbonElements.h"

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonSupport.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Presents the choices of one command as a grid of cells. CreateIcons builds the cells, which the
// gallery owns: items, group captions and, at the end, two scroll cells and a menu cell.
// OnAfterChangeRect works out rows and columns, and RepositionIcons places the items for the
// current scroll offset. A clicked cell calls back into OnClickIcon, which scrolls or selects, and
// PaletteSelectionMap keeps the last selection for each command id. When IsButtonMode is true
// there is no grid and the base button's behaviour applies.
IMPLEMENT_DYNCREATE(CQVTPRibbonPaletteIcon, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonPaletteButton, CQVTPRibbonButton)

CMap<UINT, UINT, int, int> CQVTPRibbonPaletteButton::PaletteSelectionMap;

namespace
{
// String ids of the gallery's texts.
const UINT kIdsMore = 17107, kIdsRowOf = 17108, kIdsRowsOf = 17109, kIdsScrollUp = 17123, kIdsScrollDown = 17124;
// Menu glyphs of the scroll column.
const int kGlyphUp = 7, kGlyphDown = 0, kGlyphMenu = 29;
} // namespace

// ---- the icon -------------------------------------------------------------------------------

CQVTPRibbonPaletteIcon::CQVTPRibbonPaletteIcon(CQVTPRibbonPaletteButton* pOwner, int nIndex)
    : m_nIndex(nIndex), m_nImageIndex(nIndex), m_pOwner(pOwner)
{
    // Taken over at creation; later changes reach the cell through the gallery's
    // SetParentCategory.
    if (pOwner != NULL)
        m_pParentCategory = pOwner->GetParentCategory();
}

CString CQVTPRibbonPaletteIcon::GetToolTipWithShortcut() const
{
    return m_pOwner != NULL ? m_pOwner->GetIconToolTip(this) : CString();
}

CString CQVTPRibbonPaletteIcon::GetDescription() const
{
    return m_pOwner != NULL ? m_pOwner->GetIconDescription(this) : CString();
}

CSize CQVTPRibbonPaletteIcon::GetLargeModeSize(CDC* /*pDC*/)
{
    if (m_pOwner == NULL)
        return CSize(0, 0);
    const CSize size = m_pOwner->GetIconSize();
    // Larger pictures get a margin of 4 pixels on each side, so a 32x32 picture needs a 40x40
    // cell. DrawIcon takes the same margin off again.
    return m_pOwner->HasSmallIcons() ? size : CSize(size.cx + 8, size.cy + 8);
}

void CQVTPRibbonPaletteIcon::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    const CQVTPRibbonPaletteIcon* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, (CObject*)&src);
    if (pSrc == NULL)
        return;
    m_nIndex = pSrc->m_nIndex;
    m_nImageIndex = pSrc->m_nImageIndex;
    // The copy refers to the same gallery as its source; the pointer carries no ownership.
    m_pOwner = pSrc->m_pOwner;
    m_nChecked = pSrc->m_nChecked;
}

void CQVTPRibbonPaletteIcon::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty() || m_pOwner == NULL)
        return;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    if (!IsItem())
    {
        // The themes read only the button part of what they are given.
        pVM->OnDrawRibbonPaletteButton(pDC, static_cast<CQVTPRibbonPaletteButton*>(static_cast<CQVTPRibbonButton*>(this)));
        CRect rectGlyph = m_rect;
        // The menu cell's glyph stays in a nearly square area at the top: a cell 12 wide and 30
        // high gives the glyph a height of 14.
        if (IsMenuIcon())
            rectGlyph.bottom = rectGlyph.top + std::min<int>(rectGlyph.Height(), rectGlyph.Width() + 2);
        const int nGlyph = IsScrollUpIcon() ? kGlyphUp : (IsScrollDownIcon() ? kGlyphDown : kGlyphMenu);
        pVM->OnDrawRibbonPaletteIcon(pDC, this, nGlyph, rectGlyph);
        return;
    }
    if (m_pOwner->IsDisabled())
        return;
    // An owner-drawn gallery gets the themed fill and border only when it also asks for the
    // default button style.
    const BOOL bFrames = !m_pOwner->m_bIsOwnerDraw || m_pOwner->m_bDefaultButtonStyle;
    COLORREF clrText = (COLORREF)-1;
    if (bFrames)
    {
        // A disabled cell is filled as if unchecked. The mark is cleared just for that call and
        // put back afterwards, so the selection is not lost.
        const int nChecked = m_nChecked;
        if (m_bIsDisabled)
            m_nChecked = 0;
        clrText = pVM->OnFillRibbonButton(pDC, this);
        m_nChecked = nChecked;
    }
    // Drawn between fill and border, so the picture covers the background and the border stays on
    // top.
    m_pOwner->DrawIcon(pDC, m_rect, m_nImageIndex, this, clrText);
    if (bFrames)
        pVM->OnDrawRibbonButtonBorder(pDC, this);
}

void CQVTPRibbonPaletteIcon::OnClick(CPoint point)
{
    if (m_pOwner == NULL)
        return;
    // If m_pOriginal is a gallery cell, the click is applied to that cell, so the check mark lands
    // there and not on the cell that was clicked.
    CQVTPRibbonPaletteIcon* pTarget = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, m_pOriginal);
    m_pOwner->OnClickIcon(pTarget != NULL ? pTarget : this);
    // Scroll and menu cells end here: they send no command and close no drop-down.
    if (!IsItem())
        return;
    // The cell's own menu bar comes first, then the gallery's. With neither, the click happened in
    // the ribbon and the gallery sends the command directly.
    CQVTPRibbonPanelMenuBar* pMenuBar = m_pParentMenuBar != NULL ? m_pParentMenuBar : m_pOwner->GetParentMenuBar();
    if (pMenuBar == NULL)
    {
        m_pOwner->NotifyCommand();
        return;
    }
    // On a drop-down the bar runs the click as the gallery's: the command, then closing.
    m_pOwner->m_bIsFocused = FALSE;
    pMenuBar->OnElementClick(m_pOwner, point);
}

// Repeats only for an enabled scroll cell. OnClickIcon leads to RepositionIcons, which disables
// the cell at the end of its range, so the next repeat returns FALSE.
BOOL CQVTPRibbonPaletteIcon::OnAutoRepeat()
{
    if (m_pOwner == NULL || m_bIsDisabled || !(IsScrollUpIcon() || IsScrollDownIcon()))
        return FALSE;
    m_pOwner->OnClickIcon(this);
    return TRUE;
}

// The three kinds of cell report differently: the menu cell as a drop-down grid under the
// gallery's text, items as list items named by their tooltip, and scroll cells by a loaded text
// with the row range as value.
BOOL CQVTPRibbonPaletteIcon::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData) || m_pOwner == NULL)
        return FALSE;
    if (IsMenuIcon())
    {
        pData->m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
        pData->m_nState = STATE_SYSTEM_HASPOPUP;
        pData->m_strDefaultAction = _T("Open");
        if (m_pOwner->IsDroppedDown())
        {
            pData->m_nState |= STATE_SYSTEM_PRESSED;
            pData->m_strDefaultAction = _T("Close");
        }
        pData->m_strName = m_pOwner->GetText();
        pData->m_strValue = GetToolTipWithShortcut();
    }
    else if (IsItem())
    {
        pData->m_nRole = ROLE_SYSTEM_LISTITEM;
        pData->m_nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (IsHighlighted())
            pData->m_nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
        if (IsChecked())
            pData->m_nState |= STATE_SYSTEM_CHECKED;
        pData->m_strName = GetToolTipWithShortcut();
        pData->m_strDefaultAction = _T("DoubleClick");
    }
    else
    {
        pData->m_strName = LoadText(IsScrollUpIcon() ? kIdsScrollUp : kIdsScrollDown);
        pData->m_strValue = GetToolTipWithShortcut();
    }
    return TRUE;
}

// ---- the gallery: items ------------------------------------------------------------------------

CQVTPRibbonPaletteButton::CQVTPRibbonPaletteButton()
{
    m_bIsDefaultCommand = FALSE;
}

CQVTPRibbonPaletteButton::CQVTPRibbonPaletteButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex,
                                                   int nLargeImageIndex)
    : CQVTPRibbonButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
    m_bIsDefaultCommand = FALSE;
}

CQVTPRibbonPaletteButton::~CQVTPRibbonPaletteButton()
{
    // The cells were allocated by CreateIcons and belong to the gallery.
    RemoveAllIcons();
}

// The gallery works on its own clone of the images. Old cells are deleted because their number
// depends on the image count; GetLargeModeSize or GetMenuElements creates new ones when needed.
void CQVTPRibbonPaletteButton::SetPalette(const CQVTPToolBarImages& images)
{
    RemoveAllIcons();
    m_imagesPalette.ResetStrip();
    images.CloneInto(m_imagesPalette);
    m_nItemCount = m_imagesPalette.GetCount();
}

BOOL CQVTPRibbonPaletteButton::SetPalette(UINT uiImagesResID, int cxImage)
{
    RemoveAllIcons();
    m_imagesPalette.ResetStrip();
    CBitmap bmp;
    if (!bmp.LoadBitmap(uiImagesResID))
        return FALSE;
    BITMAP info = {};
    bmp.GetBitmap(&info);
    // The caller gives only the width; the height is that of the bitmap. A bitmap 16 high with
    // cxImage 20 makes pictures of 20x16.
    m_imagesPalette.SetImageSize(CSize(cxImage, info.bmHeight));
    // Detach gives up the handle, so the destructor of bmp does not delete the bitmap just passed
    // on.
    m_imagesPalette.AppendBitmap((HBITMAP)bmp.Detach(), TRUE);
    m_nItemCount = m_imagesPalette.GetCount();
    return m_nItemCount > 0;
}

// The array grows on demand, so tooltips may be set in any order and before the items exist.
// Skipped entries stay empty, and a NULL text is stored as an empty one.
void CQVTPRibbonPaletteButton::SetItemToolTip(int nItem, LPCTSTR lpszToolTip)
{
    if (nItem < 0)
        return;
    if (nItem >= m_arToolTips.GetSize())
        m_arToolTips.SetSize(nItem + 1);
    m_arToolTips[nItem] = lpszToolTip != NULL ? lpszToolTip : _T("");
}

// Works only for owner-drawn galleries, where the groups define the number of items. Adding groups
// of 4 and 6 to an empty gallery records first items 0 and 4 and a total of 10.
void CQVTPRibbonPaletteButton::AddGroup(LPCTSTR lpszName, int nCount)
{
    if (!m_bIsOwnerDraw)
        return;
    m_arGroupNames.Add(lpszName != NULL ? lpszName : _T(""));
    m_arGroupFirstItems.Add(m_nItemCount);
    m_nItemCount += nCount;
    // The next build then includes the new caption and items.
    RemoveAllIcons();
}

void CQVTPRibbonPaletteButton::AddSubItemAt(CQVTPBaseRibbonElement* pSubItem, int nIndex, BOOL bOnTop)
{
    if (pSubItem == NULL)
        return;
    pSubItem->m_bIsOnTop = bOnTop;
    AddSubItem(pSubItem, nIndex);
}

void CQVTPRibbonPaletteButton::Clear()
{
    // The shared selection goes too, so GetRememberedSelection returns -1 for this command until
    // something is selected again.
    PaletteSelectionMap.RemoveKey(m_nID);
    RemoveAllIcons();
    m_arGroupNames.RemoveAll();
    m_arGroupFirstItems.RemoveAll();
    m_arToolTips.RemoveAll();
    m_imagesPalette.ResetStrip();
    m_nScrollOffset = m_nScrollTotal = m_nItemCount = 0;
}

// A linear search that passes over group captions. It also finds the scroll and menu cells, which
// carry index constants of their own, and returns NULL while no cells have been built.
CQVTPRibbonPaletteIcon* CQVTPRibbonPaletteButton::FindIcon(int nIndex) const
{
    for (int i = 0; i < m_arIcons.GetSize(); i++)
    {
        CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon != NULL && pIcon->m_nIndex == nIndex)
            return pIcon;
    }
    return NULL;
}

CQVTPRibbonPaletteIcon* CQVTPRibbonPaletteButton::GetMenuIcon() const
{
    return FindIcon(CQVTPRibbonPaletteIcon::IndexMenu);
}

// Changes the selection without sending a command. An index that matches no item leaves them all
// unchecked. If the cells are not built yet, CreateIcons applies m_nSelected later.
void CQVTPRibbonPaletteButton::SelectItem(int nIndex)
{
    m_nSelected = nIndex;
    for (int i = 0; i < m_arIcons.GetSize(); i++)
    {
        CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, m_arIcons[i]);
        if (pIcon != NULL && pIcon->IsItem())
            pIcon->m_nChecked = pIcon->m_nIndex == nIndex;
    }
    PaletteSelectionMap.SetAt(m_nID, nIndex);
    Redraw();
}

// The answer is -1 when nothing is stored for the command, the same value a stored -1 would give.
int CQVTPRibbonPaletteButton::GetRememberedSelection(UINT uiCmdID)
{
    int nIndex = -1;
    return PaletteSelectionMap.Lookup(uiCmdID, nIndex) ? nIndex : -1;
}

// Hands out the sub-items first, then the gallery's captions and item cells. The array receives
// pointers only; the cells still belong to the gallery.
void CQVTPRibbonPaletteButton::GetMenuElements(CObArray& arElements)
{
    for (int i = 0; i < GetSubItemCount(); i++)
        arElements.Add(GetSubItem(i));
    if (m_arIcons.IsEmpty())
        CreateIcons();
    // Leaves out the two scroll cells and the menu cell, which must therefore stay the last three
    // in m_arIcons. Ten items with two captions make 15 entries, of which 12 are added. With no
    // cells the bound is -3 and the loop does not run.
    for (int i = 0; i < (int)m_arIcons.GetSize() - 3; i++)
        arElements.Add(m_arIcons[i]);
}

// Equals the height of GetCellSize, including the 8 pixels of margin for larger pictures.
int CQVTPRibbonPaletteButton::GetRowHeight()
{
    return GetIconSize().cy + (m_bSmallIcons ? 0 : 8);
}

void CQVTPRibbonPaletteButton::RedrawIcons()
{
    // While the drop-down is open, its whole bar is repainted immediately and the cells in the
    // ribbon are left alone.
    if (CQVTPRibbonPanelMenu* pMenu = GetDropDownMenu())
    {
        CWnd* pMenuBar = (CWnd*)pMenu->GetMenuBar();
        if (pMenuBar->GetSafeHwnd() != NULL)
            pMenuBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arIcons[i])->Redraw();
}

// Appends without clearing, so callers make sure m_arIcons is empty first; otherwise cells would
// appear twice. With m_bNoSideBar set it creates none at all.
void CQVTPRibbonPaletteButton::CreateIcons()
{
    if (m_bNoSideBar)
        return;
    int nGroup = 0;
    for (int j = 0; j < m_nItemCount; j++)
    {
        // A caption goes in just before the first item of its group, so an entry's position in
        // m_arIcons can differ from its item index. Use m_nIndex or FindIcon to identify an item.
        if (nGroup < m_arGroupFirstItems.GetSize() && m_arGroupFirstItems[nGroup] == j)
        {
            const CString strName = m_arGroupNames[nGroup];
            CQVTPRibbonLabel* pCaption = new CQVTPRibbonLabel(strName.IsEmpty() ? strName : _T("   ") + strName);
            pCaption->m_bIsHeading = TRUE;
            pCaption->m_dwData = (DWORD_PTR)pCaption;
            pCaption->SetParentCategory(m_pParentCategory);
            m_arIcons.Add(pCaption);
            nGroup++;
        }
        CQVTPRibbonPaletteIcon* pIcon = new CQVTPRibbonPaletteIcon(this, j);
        // Carries an existing selection over to the newly built cells.
        pIcon->m_nChecked = j == m_nSelected;
        m_arIcons.Add(pIcon);
    }
    // These three must come last, because GetMenuElements cuts them off by position.
    for (int nIndex : {CQVTPRibbonPaletteIcon::IndexScrollUp, CQVTPRibbonPaletteIcon::IndexScrollDown,
                       CQVTPRibbonPaletteIcon::IndexMenu})
        m_arIcons.Add(new CQVTPRibbonPaletteIcon(this, nIndex));
}

// Pointers obtained earlier from FindIcon or GetMenuIcon are invalid after this.
void CQVTPRibbonPaletteButton::RemoveAllIcons()
{
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        delete (CQVTPBaseRibbonElement*)m_arIcons[i];
    m_arIcons.RemoveAll();
}

// ---- modes and sizes ---------------------------------------------------------------------------

BOOL CQVTPRibbonPaletteButton::IsButtonMode() const
{
    // One of these conditions is enough to replace the grid with a plain button, among them a
    // gallery without items and one collapsed by ShrinkMenu.
    return m_bIsMenuCopy || m_bIsRowLayout || m_bIsButtonMode || m_bIsCollapsed || m_bPlainText ||
           m_pParentGroup != NULL || m_nItemCount == 0 || m_bIsDuplicate;
}

BOOL CQVTPRibbonPaletteButton::HasLargeImage() const
{
    if (m_bIsDuplicate)
        return FALSE;
    if (IsButtonMode())
        return GetImageSize(FALSE) != CSize(0, 0);
    return TRUE;
}

CSize CQVTPRibbonPaletteButton::GetCellSize() const
{
    // Must agree with the cell's own GetLargeModeSize, which adds the same 8 pixels.
    const CSize size = GetIconSize();
    return m_bSmallIcons ? size : CSize(size.cx + 8, size.cy + 8);
}

// Besides measuring, this decides m_bSmallIcons, sets the default column count and creates missing
// cells, so the later layout steps depend on it having run.
CSize CQVTPRibbonPaletteButton::GetLargeModeSize(CDC* pDC)
{
    const CSize sizeIcon = GetIconSize();
    const int s = m_pParentCategory != NULL ? m_pParentCategory->GetImageSize(FALSE).cy : 16;
    const CSize sizeLarge = m_pParentCategory != NULL ? m_pParentCategory->GetImageSize(TRUE) : CSize(0, 0);
    // Pictures up to one and a half times the category's small image height count as small. With
    // 16 the limit is 24, so a height of 24 is small and 25 is not.
    m_bSmallIcons = sizeIcon.cy <= s * 3 / 2;
    // The default applies only after a reset: 3 columns on a menu bar without a category,
    // otherwise 6. Clearing the flag afterwards keeps a count that ShrinkMenu has reduced from
    // being overwritten by the next measuring.
    if (m_bResetColumns && !m_bSmallIcons)
        m_nPanelColumns = m_pParentMenuBar != NULL && m_pParentMenuBar->GetCategory() == NULL ? 3 : 6;
    m_bResetColumns = FALSE;
    if (IsButtonMode())
        return CQVTPRibbonButton::GetLargeModeSize(pDC);
    if (m_arIcons.IsEmpty())
        CreateIcons();
    CSize size;
    if (m_bSmallIcons)
    {
        size.cx = m_nPanelColumns * sizeIcon.cx;
        // As many rows as fit into twice the large image height, but at least 3. Pictures 16 high
        // with large images of 32 give 4 rows and a height of 70; pictures 24 high give 64 / 24 =
        // 2, raised to 3. A zero height also gives 3 and avoids a division by zero.
        const int nRows = sizeIcon.cy == 0 || sizeLarge.cy == 0 ? 3 : std::max(3, 2 * (int)sizeLarge.cy / (int)sizeIcon.cy);
        size.cy = sizeIcon.cy * nRows + 6;
    }
    else
    {
        // Larger pictures get a single row: at 32x32 and 6 columns the grid is 240 wide and 50
        // high.
        size.cx = (sizeIcon.cx + 8) * m_nPanelColumns;
        size.cy = sizeIcon.cy + 18;
    }
    // The extra width makes room for the scroll column, which OnAfterChangeRect takes from the
    // right edge, and for some margin.
    return CSize(size.cx + GetMenuTextOffset() + 12, size.cy);
}

CSize CQVTPRibbonPaletteButton::GetCompactSize(CDC* pDC)
{
    if (IsButtonMode())
        return CQVTPRibbonButton::GetCompactSize(pDC);
    // The base class is called on purpose: this class's own GetLargeModeSize would return the size
    // of the grid.
    return CQVTPRibbonButton::GetLargeModeSize(pDC);
}

BOOL CQVTPRibbonPaletteButton::ResetLayoutMode(BOOL bForceSmall)
{
    const BOOL bResult = CQVTPRibbonButton::ResetLayoutMode(bForceSmall);
    // Makes the next GetLargeModeSize start from the default columns again, and the next line
    // undoes a collapse.
    m_bResetColumns = TRUE;
    m_bIsCollapsed = FALSE;
    return bResult;
}

void CQVTPRibbonPaletteButton::ShrinkMenu()
{
    // Larger pictures give up one column per call, 6 to 5 to 4 to 3, and the call after that
    // collapses the gallery. Small pictures collapse at once.
    if (!m_bSmallIcons && m_nPanelColumns > 3)
        m_nPanelColumns--;
    else
        m_bIsCollapsed = TRUE;
}

void CQVTPRibbonPaletteButton::SetParentCategory(CQVTPRibbonCategory* pCategory)
{
    CQVTPRibbonButton::SetParentCategory(pCategory);
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arIcons[i])->SetParentCategory(pCategory);
}

// ---- the in-ribbon grid ----------------------------------------------------------------------------

void CQVTPRibbonPaletteButton::OnAfterChangeRect(CDC* pDC)
{
    CQVTPRibbonButton::OnAfterChangeRect(pDC);
    // A new rectangle may change the number of items in a row, so scrolling starts again at the
    // top.
    m_nScrollOffset = 0;
    m_nScrollTotal = 0;
    const CSize sizeIcon = GetIconSize();
    // Leaves before the divisions by the cell size. With zero rows, RepositionIcons gives every
    // item an empty rectangle, so none is drawn or hit.
    if (sizeIcon.cx == 0 || sizeIcon.cy == 0 || IsButtonMode())
    {
        m_nIconsInRow = 0;
        m_nRows = 0;
        RepositionIcons();
        return;
    }
    // Width kept free at the right for the scroll column.
    const int b = GetMenuTextOffset() + 6;
    const CSize sizeCell = GetCellSize();
    CRect rect = m_rect;
    if (!m_bSmallIcons)
        rect.DeflateRect(0, 4);
    rect.right -= b;
    m_nIconsInRow = std::max<int>(0, rect.Width() / sizeCell.cx);
    m_nRows = std::max<int>(0, rect.Height() / sizeCell.cy);
    // Rows needed, rounded up, minus the rows visible: 20 items at 6 in a row need 4 rows, so with
    // 1 visible there are 3 scroll steps. If everything fits the result is zero or negative, and
    // the scroll-down cell is disabled.
    m_nScrollTotal = m_nIconsInRow > 0 ? (m_nItemCount + m_nIconsInRow - 1) / m_nIconsInRow - m_nRows : 0;
    RepositionIcons();

    CRect rectColumn = m_rect;
    rectColumn.DeflateRect(1, 3);
    rectColumn.right -= 2;
    rectColumn.left = rectColumn.right - b;
    const int nThird = rectColumn.Height() / 3;
    int y = rectColumn.top;
    for (int nIndex : {CQVTPRibbonPaletteIcon::IndexScrollUp, CQVTPRibbonPaletteIcon::IndexScrollDown,
                       CQVTPRibbonPaletteIcon::IndexMenu})
    {
        CQVTPRibbonPaletteIcon* pIcon = FindIcon(nIndex);
        if (pIcon == NULL)
            continue;
        // The menu cell takes what the division by three leaves over: a column 62 high is split
        // into 20, 20 and 22.
        const int yBottom = nIndex == CQVTPRibbonPaletteIcon::IndexMenu ? rectColumn.bottom : y + nThird;
        pIcon->m_rect.SetRect(rectColumn.left, y, rectColumn.right, yBottom);
        y = yBottom;
    }
}

// Walks the items in order, counting column c and row r over the whole list, and gives a rectangle
// only to those in the visible rows. Called after each change of the layout or of m_nScrollOffset.
void CQVTPRibbonPaletteButton::RepositionIcons()
{
    const CSize sizeCell = GetCellSize();
    CRect rect = m_rect;
    if (!m_bSmallIcons)
        rect.DeflateRect(0, 4);
    // Centres the rows vertically: 4 rows of 16 in a height of 70 start 3 pixels down.
    const int nOffset = std::max(0, (rect.Height() - m_nRows * (int)sizeCell.cy) / 2);
    int c = 0, r = 0;
    for (int i = 0; i < m_arIcons.GetSize(); i++)
    {
        CQVTPBaseRibbonElement* pElement = (CQVTPBaseRibbonElement*)m_arIcons[i];
        pElement->SetParentMenuBar(m_pParentMenuBar);
        CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, pElement);
        if (pIcon == NULL)
        {
            pElement->m_rect.SetRectEmpty(); // captions show only in the drop-down
            continue;
        }
        // Scroll and menu cells keep the rectangles set by OnAfterChangeRect and take no place in
        // the grid.
        if (!pIcon->IsItem())
            continue;
        // An empty rectangle is how a cell is hidden: Draw returns early for it and HitTest cannot
        // match it.
        if (r < m_nScrollOffset || r >= m_nScrollOffset + m_nRows || IsButtonMode())
            pIcon->m_rect.SetRectEmpty();
        else
        {
            const int x = rect.left + sizeCell.cx * c + 2;
            const int y = rect.top + nOffset + (r - m_nScrollOffset) * sizeCell.cy;
            pIcon->m_rect.SetRect(x, y, x + sizeCell.cx, y + sizeCell.cy);
            pIcon->m_bIsFirstInRow = c == 0;
            pIcon->m_bIsLastInRow = c == m_nIconsInRow - 1;
            // First and last in the column refer to the rows now visible, so these flags change
            // with scrolling.
            pIcon->m_bIsFirstInColumn = r == m_nScrollOffset;
            pIcon->m_bIsLastInColumn = r - m_nScrollOffset + 1 == m_nRows;
        }
        // Hidden items are counted as well; otherwise the rows after them would get wrong numbers.
        if (++c == m_nIconsInRow)
        {
            c = 0;
            r++;
        }
    }
    // The scroll cells are disabled at the two ends of the range, which also stops OnAutoRepeat.
    if (CQVTPRibbonPaletteIcon* pUp = FindIcon(CQVTPRibbonPaletteIcon::IndexScrollUp))
        pUp->m_bIsDisabled = m_nScrollOffset == 0;
    if (CQVTPRibbonPaletteIcon* pDown = FindIcon(CQVTPRibbonPaletteIcon::IndexScrollDown))
        pDown->m_bIsDisabled = m_nScrollOffset >= m_nScrollTotal;
}

// Handles scrolling and selecting but sends no command; the cell's OnClick does that afterwards. A
// click on the menu cell is ignored here.
void CQVTPRibbonPaletteButton::OnClickIcon(CQVTPRibbonPaletteIcon* pIcon)
{
    if (pIcon == NULL || pIcon->IsMenuIcon())
        return;
    if (pIcon->IsScrollDownIcon() || pIcon->IsScrollUpIcon())
    {
        // One row per click, held within the range at the end being approached.
        m_nScrollOffset = pIcon->IsScrollDownIcon() ? std::min(m_nScrollTotal, m_nScrollOffset + 1)
                                                    : std::max(0, m_nScrollOffset - 1);
        RepositionIcons();
        Redraw();
        return;
    }
    for (int i = 0; i < m_arIcons.GetSize(); i++)
    {
        CQVTPRibbonPaletteIcon* pItem = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, m_arIcons[i]);
        if (pItem != NULL && pItem->IsItem())
            pItem->m_nChecked = 0;
    }
    // The marks of all items were cleared above, so exactly one item is checked from here on.
    m_nSelected = pIcon->m_nIndex;
    pIcon->m_nChecked = 1;
    // With 6 items in a row, item 20 is in row 3, which becomes the first visible row unless the
    // end of the range comes earlier.
    if (pIcon->m_rect.IsRectEmpty() && m_nIconsInRow > 0)
    {
        // Scrolled out of the ribbon grid: bring its row into view.
        m_nScrollOffset = std::min(m_nScrollTotal, m_nSelected / m_nIconsInRow);
        RepositionIcons();
    }
    Redraw();
    // Stored under the command id, so GetRememberedSelection can answer without access to this
    // gallery.
    PaletteSelectionMap.SetAt(m_nID, m_nSelected);
}

CString CQVTPRibbonPaletteButton::GetIconToolTip(const CQVTPRibbonPaletteIcon* pIcon) const
{
    if (pIcon == NULL)
        return CString();
    if (pIcon->IsMenuIcon())
        return LoadText(kIdsMore);
    // Items beyond the end of the tooltip array get an empty text.
    if (pIcon->IsItem())
        return pIcon->m_nIndex < m_arToolTips.GetSize() ? m_arToolTips[pIcon->m_nIndex] : CString();
    CString str;
    // Row numbers are shown counting from 1. With one visible row, offset 2 and 3 scroll steps
    // give 3 of 4. With 3 visible rows, offset 2 and 4 steps give rows 3 to 5 of 7.
    if (m_nRows == 1)
        str.Format(LoadText(kIdsRowOf), m_nScrollOffset + 1, m_nScrollTotal + 1);
    else
        str.Format(LoadText(kIdsRowsOf), m_nScrollOffset + 1, m_nScrollOffset + m_nRows, m_nScrollTotal + m_nRows);
    return str;
}

CString CQVTPRibbonPaletteButton::GetIconDescription(const CQVTPRibbonPaletteIcon* pIcon) const
{
    // Only the scroll and menu cells show the gallery's description; items return an empty text.
    return pIcon != NULL && !pIcon->IsItem() ? GetDescription() : CString();
}

// ---- painting and the rest --------------------------------------------------------------------------

void CQVTPRibbonPaletteButton::DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* /*pIcon*/,
                                        COLORREF /*clrText*/)
{
    // An owner-drawn gallery gets no picture from this base implementation.
    if (m_bIsOwnerDraw || pDC == NULL)
        return;
    // Removes the margin that the cell size added around larger pictures.
    if (!m_bSmallIcons)
        rectIcon.DeflateRect(4, 4);
    // An item index outside the image strip draws nothing.
    if (nIconIndex >= 0 && nIconIndex < m_imagesPalette.GetCount())
        m_imagesPalette.Draw(pDC, rectIcon.left, rectIcon.top, nIconIndex, FALSE, m_bIsDisabled);
}

void CQVTPRibbonPaletteButton::Draw(CDC* pDC)
{
    if (pDC == NULL)
        return;
    if (IsButtonMode())
    {
        CQVTPRibbonButton::Draw(pDC);
        return;
    }
    CRect rectBorder = m_rect;
    rectBorder.DeflateRect(1, 3);
    rectBorder.right -= 2;
    CQVTPVisualManager::GetInstance()->OnDrawRibbonPaletteBorder(pDC, this, rectBorder);
    RefreshPaletteImages(FALSE);
    CQVTPImagesDrawState ds;
    // The cells are painted within one draw sequence on the shared image strip. It is ended only
    // if it was begun, and an empty strip never begins one.
    const BOOL bSequence = m_imagesPalette.GetCount() > 0 &&
                           m_imagesPalette.BeginDrawSequence(ds, GetItemImageSize().cx, GetItemImageSize().cy);
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arIcons[i])->Draw(pDC);
    if (bSequence)
        m_imagesPalette.EndDrawSequence(ds);
}

CQVTPBaseRibbonElement* CQVTPRibbonPaletteButton::HitTest(CPoint point)
{
    if (m_bIsDisabled)
        return NULL;
    if (IsButtonMode())
        return CQVTPRibbonButton::HitTest(point);
    // In the grid the answer is a cell, not the gallery itself. Captions and scrolled-out items
    // have empty rectangles and cannot match, and a point between cells gives NULL.
    for (int i = 0; i < m_arIcons.GetSize(); i++)
    {
        CQVTPBaseRibbonElement* pElement = (CQVTPBaseRibbonElement*)m_arIcons[i];
        if (pElement->m_rect.PtInRect(point))
            return pElement;
    }
    return NULL;
}

// Cells are asked first, so a pressed cell takes precedence over the gallery's own button state.
CQVTPBaseRibbonElement* CQVTPRibbonPaletteButton::GetPressedElement()
{
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        if (CQVTPBaseRibbonElement* p = ((CQVTPBaseRibbonElement*)m_arIcons[i])->GetPressedElement())
            return p;
    return CQVTPRibbonButton::GetPressedElement();
}

CQVTPBaseRibbonElement* CQVTPRibbonPaletteButton::GetHighlightedElement()
{
    if (IsButtonMode())
        return CQVTPRibbonButton::GetHighlightedElement();
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        if (CQVTPBaseRibbonElement* p = ((CQVTPBaseRibbonElement*)m_arIcons[i])->GetHighlightedElement())
            return p;
    // Unlike GetPressedElement, the grid does not fall back to the gallery as a whole.
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPaletteButton::GetDroppedDownElement()
{
    // A drop-down opened from the grid belongs to the menu cell, so that cell is reported instead
    // of the gallery.
    CQVTPRibbonPaletteIcon* pMenu = GetMenuIcon();
    if (pMenu != NULL && pMenu->IsDroppedDown())
        return pMenu;
    return CQVTPRibbonButton::GetDroppedDownElement();
}

void CQVTPRibbonPaletteButton::OnEnable(BOOL bEnable)
{
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arIcons[i])->m_bIsDisabled = !bEnable;
}

void CQVTPRibbonPaletteButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonButton::CopyFrom(src);
    const CQVTPRibbonPaletteButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteButton, (CObject*)&src);
    if (pSrc == NULL)
        return;
    // Cells are not copied, since each one points back to its gallery. The old ones are deleted
    // here and new ones are built for this gallery at the end.
    RemoveAllIcons();
    m_imagesPalette.ResetStrip();
    // A source without pictures, such as an owner-drawn gallery, still passes on its image size.
    if (pSrc->m_imagesPalette.GetCount() > 0)
        pSrc->m_imagesPalette.CloneInto(m_imagesPalette);
    else
        m_imagesPalette.SetImageSize(pSrc->m_imagesPalette.GetImageSize());
    m_bSmallIcons = pSrc->m_bSmallIcons;
    m_nSelected = pSrc->m_nSelected;
    m_bMenuResize = pSrc->m_bMenuResize;
    m_bMenuResizeVertical = pSrc->m_bMenuResizeVertical;
    m_bIsButtonMode = pSrc->m_bIsButtonMode;
    m_nIconsInRowDropDown = pSrc->m_nIconsInRowDropDown;
    m_nPanelColumns = pSrc->m_nPanelColumns;
    m_bIsOwnerDraw = pSrc->m_bIsOwnerDraw;
    m_bDefaultButtonStyle = pSrc->m_bDefaultButtonStyle;
    m_nItemCount = pSrc->m_nItemCount;
    m_bNoSideBar = pSrc->m_bNoSideBar;
    m_bOneBackground = pSrc->m_bOneBackground;
    m_bNoContextMenu = pSrc->m_bNoContextMenu;
    m_arGroupNames.Copy(pSrc->m_arGroupNames);
    m_arGroupFirstItems.Copy(pSrc->m_arGroupFirstItems);
    m_arToolTips.Copy(pSrc->m_arToolTips);
    // Has to come last: it reads the item count, selection, groups and m_bNoSideBar copied above.
    CreateIcons();
}

BOOL CQVTPRibbonPaletteButton::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPRibbonButton::FillAccData(pParent, pData))
        return FALSE;
    // Replaces the role filled in by the base button with the one the menu cell also reports.
    pData->m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    return TRUE;
}
