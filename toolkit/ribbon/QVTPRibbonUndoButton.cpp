// The undo button: action rows, the counting label, the chosen number of actions.
#include "QVTPRibbonUndoButton.h"

#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// Keeps the names of undoable actions and shows them one to a row in a drop-down palette, above or
// below a label row that counts the chosen ones. AddUndoAction and CleanUpUndoList change the
// names and the item count together. OnShowPopupMenu measures the names and clears the choice;
// NotifyHighlightListItem then turns the highlighted row into m_nActionNumber, and both the label
// text and the rows that DrawIcon highlights follow from that number.
IMPLEMENT_DYNCREATE(CQVTPRibbonUndoLabel, CQVTPRibbonButton)
IMPLEMENT_DYNCREATE(CQVTPRibbonUndoButton, CQVTPRibbonPaletteButton)

namespace
{
const UINT kIdsCancel = 17101, kIdsUndoN = 17102, kIdsUndoOne = 17103;
} // namespace

// Draws just the text, 5 pixels in from the left and right, with no button face behind it.
void CQVTPRibbonUndoLabel::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    rect.DeflateRect(5, 0);
    DrawLabelText(pDC, m_strText, rect, DT_SINGLELINE | DT_VCENTER);
}

CQVTPRibbonUndoButton::CQVTPRibbonUndoButton()
{
    CommonUndoInit();
}

CQVTPRibbonUndoButton::CQVTPRibbonUndoButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex)
    : CQVTPRibbonPaletteButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex)
{
    CommonUndoInit();
}

// Both constructors come through here, so a dynamically created button gets the same texts,
// single-column list and label row. The strings are loaded first because the label starts out with
// m_strCancel.
void CQVTPRibbonUndoButton::CommonUndoInit()
{
    m_strCancel.LoadString(kIdsCancel);
    m_strUndoOne.LoadString(kIdsUndoOne);
    m_strUndoN.LoadString(kIdsUndoN);
    m_bIsButtonMode = TRUE;
    m_bIsOwnerDraw = TRUE;
    m_nIconsInRowDropDown = 1;
    m_bIsDefaultCommand = TRUE;
    m_pLabel = new CQVTPRibbonUndoLabel(m_strCancel);
    m_pLabel->SetMargins(CSize(0, 0));
    AddSubItem(m_pLabel);
}

// A null name is stored as an empty one, so the list and m_nItemCount stay in step.
void CQVTPRibbonUndoButton::AddUndoAction(LPCTSTR lpszLabel)
{
    m_arLabels.Add(lpszLabel != NULL ? lpszLabel : _T(""));
    m_nItemCount++;
    RemoveAllIcons(); // rebuilt with the next use
}

void CQVTPRibbonUndoButton::CleanUpUndoList()
{
    m_arLabels.RemoveAll();
    m_nItemCount = 0;
    RemoveAllIcons();
}

// Zero or less, including the -1 of a fresh opening, gives the cancel text, 1 the singular text,
// and 3 puts 3 into m_strUndoN, which must hold one integer placeholder.
CString CQVTPRibbonUndoButton::GetLabelText(int nActions) const
{
    if (nActions <= 0)
        return m_strCancel;
    if (nActions == 1)
        return m_strUndoOne;
    CString str;
    str.Format(m_strUndoN, nActions);
    return str;
}

void CQVTPRibbonUndoButton::OnShowPopupMenu()
{
    CQVTPBaseRibbonElement::OnShowPopupMenu();
    m_bSmallIcons = FALSE;
    CQVTPRibbonBar* pBar = GetRibbonBar();
    if (m_sizeMaxText == CSize(0, 0) && pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        // Measured once, with the bar's font.
        CClientDC dc(pBar);
        CFont* pFont = CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
        // Without a usable font the DC keeps its own, and pOldFont stays NULL so that nothing is
        // put back afterwards.
        CFont* pOldFont = pFont != NULL && pFont->GetSafeHandle() != NULL ? dc.SelectObject(pFont) : NULL;
        for (int i = 0; i < m_arLabels.GetSize(); i++)
        {
            const CSize size = dc.GetTextExtent(m_arLabels[i]);
            m_sizeMaxText.cx = std::max<int>(m_sizeMaxText.cx, size.cx);
            m_sizeMaxText.cy = std::max<int>(m_sizeMaxText.cy, size.cy);
        }
        // The label row must fit too, so its texts count towards the width; the height comes from
        // the action names.
        for (const CString* pText : {&m_strCancel, &m_strUndoOne, &m_strUndoN})
            m_sizeMaxText.cx = std::max<int>(m_sizeMaxText.cx, dc.GetTextExtent(*pText).cx);
        // Makes room for the 5 pixels that DrawIcon takes off each side of a row.
        m_sizeMaxText.cx += 10;
        if (pOldFont != NULL)
            dc.SelectObject(pOldFont);
    }
    m_nActionNumber = -1;
    if (m_pLabel != NULL)
        m_pLabel->SetLabel(GetLabelText(m_nActionNumber)); // each opening starts at "Cancel"
    CQVTPRibbonPaletteButton::OnShowPopupMenu();
}

// Undo works from the newest row down to the highlighted one: index 2 gives m_nActionNumber 3, and
// DrawIcon then highlights rows 0, 1 and 2. Index -1 gives 0, which is the cancel text again.
LRESULT CQVTPRibbonUndoButton::NotifyHighlightListItem(int nIndex)
{
    if (!m_bIsDroppedDown)
        return 0;
    m_nActionNumber = nIndex + 1;
    const CString strLabel = GetLabelText(m_nActionNumber);
    if (m_pLabel != NULL)
        m_pLabel->SetLabel(strLabel);
    // The open drop-down shows a copy of the label row: its first shown element without a
    // command.
    CQVTPRibbonPanelMenu* pMenu = GetDropDownMenu();
    CQVTPRibbonPanel* pPanel = pMenu != NULL ? pMenu->GetPanel() : NULL;
    for (int i = 0; pPanel != NULL && i < pPanel->GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pRow = pPanel->GetElement(i);
        if (pRow->GetID() == 0 && !pRow->m_rect.IsRectEmpty())
        {
            pRow->SetLabel(strLabel);
            pRow->Redraw();
            break;
        }
    }
    // More rows than the one under the mouse can change their highlight, so the whole list is
    // redrawn.
    RedrawIcons();
    return CQVTPRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

// A click on the button itself chooses no row, so a number left from an earlier drop-down is
// cleared first.
void CQVTPRibbonUndoButton::OnClick(CPoint point)
{
    m_nActionNumber = -1;
    CQVTPRibbonPaletteButton::OnClick(point);
}

// A click on the label row, or on a menu copy whose original is that row, just closes the menu;
// other items return FALSE.
BOOL CQVTPRibbonUndoButton::OnClickMenuItem(CQVTPBaseRibbonElement* pItem, CQVTPRibbonPanelMenuBar* /*pMenuBar*/)
{
    if (pItem == NULL || (!pItem->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoLabel)) &&
                          (pItem->GetOriginal() == NULL ||
                           !pItem->GetOriginal()->IsKindOf(RUNTIME_CLASS(CQVTPRibbonUndoLabel)))))
        return FALSE;
    ClosePopupMenu();
    return TRUE;
}

void CQVTPRibbonUndoButton::DrawIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CQVTPRibbonPaletteIcon* pIcon,
                                     COLORREF clrText)
{
    // Painting never throws: an index without a name draws nothing.
    if (pDC == NULL || pIcon == NULL || nIconIndex < 0 || nIconIndex >= m_arLabels.GetSize())
        return;
    // The visual manager is handed the icon itself, so its state is changed for the drawing and
    // put back at the end, which keeps the palette's own highlight intact.
    const int nChecked = pIcon->m_nChecked;
    const BOOL bHighlighted = pIcon->m_bIsHighlighted;
    pIcon->m_nChecked = 0;
    pIcon->m_bIsHighlighted = nIconIndex < m_nActionNumber;
    CQVTPVisualManager* pVM = CQVTPVisualManager::GetInstance();
    const COLORREF clrFace = pVM->OnFillRibbonButton(pDC, pIcon);
    (void)clrFace;
    CRect rectText = rectIcon;
    rectText.DeflateRect(5, 0);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    pDC->DrawText(m_arLabels[nIconIndex], rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pVM->OnDrawRibbonButtonBorder(pDC, pIcon);
    pIcon->m_nChecked = nChecked;
    pIcon->m_bIsHighlighted = bHighlighted;
}

// The base copy comes first because it builds the sub-items that m_pLabel is looked up in. Keeping
// the source's pointer would make this button change another button's label.
void CQVTPRibbonUndoButton::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPRibbonPaletteButton::CopyFrom(src);
    const CQVTPRibbonUndoButton* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonUndoButton, (CObject*)&src);
    if (pSrc == NULL)
        return;
    m_nActionNumber = pSrc->m_nActionNumber;
    m_arLabels.Copy(pSrc->m_arLabels);
    m_nItemCount = pSrc->m_nItemCount;
    m_sizeMaxText = pSrc->m_sizeMaxText;
    // The button's copy made the label row anew among the sub-items.
    m_pLabel = NULL;
    for (int i = 0; i < GetSubItemCount() && m_pLabel == NULL; i++)
        m_pLabel = DYNAMIC_DOWNCAST(CQVTPRibbonUndoLabel, GetSubItem(i));
}
