// The gallery's drop-down: opening it, the highlight notices of its items, the menu icon and
// the key tips that open it.
#include "QVTPRibbonElements.h"

#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPVisualManager.h"

#include <algorithm>

// ---- the icons ------------------------------------------------------------------------------

void CQVTPRibbonPaletteIcon::OnHighlight(BOOL bHighlight)
{
    // Highlighting reports this icon's index to the gallery; losing the highlight reports -1
    // unless the pointer already rests on a sibling item. Without that check a move from item 3 to
    // item 4 could notify 3, -1, 4 and make a live preview flicker back in between.
    if (m_pOwner == NULL || !IsItem())
        return;
    if (bHighlight)
    {
        m_pOwner->NotifyHighlightListItem(m_nIndex);
        return;
    }
    // Moving straight onto the next item of the same gallery is no leaving.
    CPoint point;
    ::GetCursorPos(&point);
    CQVTPBaseRibbonElement* pHit = NULL;
    // In a drop-down the hit test goes through the menu's panel, in the ribbon through the gallery
    // itself. The cursor position is in screen coordinates, so each branch converts it to its own
    // window first.
    if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
    {
        m_pParentMenuBar->ScreenToClient(&point);
        if (CQVTPRibbonPanel* pPanel = m_pParentMenuBar->GetPanel())
            pHit = pPanel->HitTest(point);
    }
    else if (CWnd* pHost = GetHostWnd())
    {
        if (pHost->GetSafeHwnd() != NULL)
        {
            pHost->ScreenToClient(&point);
            pHit = m_pOwner->HitTest(point);
        }
    }
    const CQVTPRibbonPaletteIcon* pOther = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, pHit);
    // The owner must match too: an item of another gallery counts as leaving this one, and so does
    // an icon that is not an item.
    if (pOther != NULL && pOther != this && pOther->IsItem() && pOther->m_pOwner == m_pOwner)
        return;
    m_pOwner->NotifyHighlightListItem(-1);
}

void CQVTPRibbonPaletteIcon::ClosePopups(CPoint point)
{
    // Ordinary items take the button's usual path. The menu icon drops its pressed and highlighted
    // state, repaints, and has the gallery open the drop-down, since the items belong to the
    // gallery and not to the icon.
    if (!IsMenuIcon() || m_pOwner == NULL)
    {
        CQVTPRibbonButton::ClosePopups(point);
        return;
    }
    m_bIsPressed = m_bIsHighlighted = FALSE;
    Redraw();
    m_pOwner->OnShowPopupMenu();
}

// ---- the gallery ----------------------------------------------------------------------------

void CQVTPRibbonPaletteButton::OnFocus(BOOL bFocus)
{
    // The gallery shows keyboard focus on its menu icon; without one, nothing is marked.
    if (CQVTPRibbonPaletteIcon* pMenu = GetMenuIcon())
    {
        pMenu->m_bIsFocused = bFocus;
        pMenu->Redraw();
    }
}

void CQVTPRibbonPaletteButton::CollectVisible(CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements)
{
    // As a button the gallery counts as one element. As a grid it adds no entry for itself here
    // and lets each icon decide what to add.
    if (IsButtonMode())
    {
        CQVTPRibbonButton::CollectVisible(arElements);
        return;
    }
    for (int i = 0; i < m_arIcons.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arIcons[i])->CollectVisible(arElements);
}

CRect CQVTPRibbonPaletteButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    if (IsButtonMode())
        return CQVTPRibbonButton::GetKeyTipRect(pDC, bIsMenu);
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    // CRect(pt, size) takes pt as the top left corner, so the box is centred on the gallery's
    // lower right corner. With a 20 x 16 box and a corner at (300, 80) it covers (290, 72) to
    // (310, 88).
    CPoint pt(m_rect.right - size.cx / 2, m_rect.bottom - size.cy / 2);
    const CQVTPRibbonPaletteIcon* pMenu = GetMenuIcon();
    // A laid-out menu icon takes over the position: the box starts at its horizontal centre, 3
    // pixels above its bottom edge.
    if (pMenu != NULL && !pMenu->m_rect.IsRectEmpty())
        pt = CPoint(pMenu->m_rect.CenterPoint().x, pMenu->m_rect.bottom - 3);
    return CRect(pt, size);
}

BOOL CQVTPRibbonPaletteButton::OnKeyTipActivated(BOOL bIsMenuKey)
{
    if (IsButtonMode())
        return CQVTPRibbonButton::OnKeyTipActivated(bIsMenuKey);
    if (m_bIsDisabled)
        return FALSE;
    // An open drop-down is kept, because a second call would build another menu.
    if (!m_bIsDroppedDown)
        OnShowPopupMenu();
    if (m_pPopupMenu != NULL && m_pPopupMenu->GetSafeHwnd() != NULL)
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    // TRUE lets the bar's ProcessKeyTipKey end keyboard navigation; the disabled case above
    // returns FALSE and leaves it running.
    return TRUE;
}

CQVTPRibbonPanelMenu* CQVTPRibbonPaletteButton::GetDropDownMenu() const
{
    // OnShowPopupMenu hangs the menu on the gallery in button mode and on the menu icon in grid
    // mode, so both places are looked at. The result is NULL unless that element is dropped down
    // and its menu still has a window.
    const CQVTPBaseRibbonElement* pParent = m_bIsDroppedDown ? static_cast<const CQVTPBaseRibbonElement*>(this) : GetMenuIcon();
    if (pParent == NULL || !pParent->m_bIsDroppedDown || pParent->m_pPopupMenu == NULL ||
        pParent->m_pPopupMenu->GetSafeHwnd() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, pParent->m_pPopupMenu);
}

int CQVTPRibbonPaletteButton::GetDropDownColumns() const
{
    // An explicit column count wins, then small icons give 10. Otherwise the drop-down is at least
    // 4 wide and no narrower than the grid: 7 panel columns give 7, 3 give 4, and button mode
    // gives 4.
    if (m_nIconsInRowDropDown >= 1)
        return m_nIconsInRowDropDown;
    if (m_bSmallIcons)
        return 10;
    return std::max(4, IsButtonMode() ? 4 : m_nPanelColumns);
}

void CQVTPRibbonPaletteButton::OnShowPopupMenu()
{
    CWnd* pHost = GetHostWnd();
    CQVTPRibbonBar* pBar = GetRibbonBar();
    // Opening needs live windows for both the host and the bar; the host gives the coordinates and
    // the parent, the bar the reading direction.
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pBar == NULL || ((CWnd*)pBar)->GetSafeHwnd() == NULL)
        return;
    CQVTPBaseRibbonElement::OnShowPopupMenu();
    const BOOL bRTL = (((CWnd*)pBar)->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The icons must exist before a remembered selection can be applied and before the menu is
    // built from this gallery.
    if (m_arIcons.IsEmpty())
        CreateIcons();
    const int nRemembered = GetRememberedSelection(m_nID);
    if (nRemembered >= 0)
        SelectItem(nRemembered);

    // The element chosen here carries the dropped-down state that GetDropDownMenu reads later. A
    // grid without a menu icon falls back to the gallery itself.
    CQVTPBaseRibbonElement* pParent = IsButtonMode() ? static_cast<CQVTPBaseRibbonElement*>(this) : GetMenuIcon();
    if (pParent == NULL)
        pParent = this;
    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(this);
    pMenu->SetParentRibbonElement(pParent);
    pMenu->GetRibbonMenuBar()->m_bIsElementDropDown = TRUE;

    CRect rect = m_rect;
    pHost->ClientToScreen(rect);
    CPoint pt(bRTL ? rect.right : rect.left, rect.bottom);
    if (IsInMenuStylePanel())
        pt = CPoint(bRTL ? rect.left : rect.right, rect.top); // to the side of a menu row
    else if (!IsButtonMode())
        pt = CPoint(bRTL ? rect.right : rect.left, rect.top + 3); // over the grid

    // The minimum width is set before the window is created: 7 columns of 40 pixels ask for at
    // least 280.
    pMenu->GetMenuBar()->SetMinWidth(GetDropDownColumns() * GetCellSize().cx);
    // A window that failed in its creation has already deleted itself.
    if (!pMenu->CreateMenuWindow(pHost, pt.x, pt.y, NULL))
        return;
    // The menu is attached after its creation has succeeded, so a failed one leaves no dangling
    // pointer in the parent.
    pParent->SetDroppedDownMenu(pMenu);
    m_bMenuNotified = FALSE; // the next opening notifies again
    if (pMenu->IsLayoutPending())
        pMenu->RefreshLayout();
}

// ---- the image strip --------------------------------------------------------------------------

void CQVTPRibbonPaletteButton::RefreshPaletteImages(BOOL bCheckGrayscale)
{
    if (m_imagesPalette.GetCount() == 0)
        return;
    // A changed button face rebuilds both variants and records the greyscale setting with them, so
    // the check further down does not build the grey images a second time.
    if (qvtpGlobalData.ColorBtnFace != m_clrPaletteBtnFace)
    {
        // The greyed and faded images are made against the button face.
        m_clrPaletteBtnFace = qvtpGlobalData.ColorBtnFace;
        m_imagesPalette.CreateVariant(CQVTPToolBarImages::Gray);
        m_imagesPalette.CreateVariant(CQVTPToolBarImages::Faded);
        m_nPaletteGrayscale = CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages() ? 1 : 0;
        return;
    }
    if (!bCheckGrayscale)
        return;
    const int nGrayscale = CQVTPVisualManager::GetInstance()->IsAutoGrayscaleImages() ? 1 : 0;
    // With the colour unchanged, a switch of the greyscale setting affects the grey variant alone.
    if (nGrayscale != m_nPaletteGrayscale)
    {
        m_nPaletteGrayscale = nGrayscale;
        m_imagesPalette.CreateVariant(CQVTPToolBarImages::Gray);
    }
}

void CQVTPRibbonPaletteButton::OnRTLChanged(BOOL bIsRTL)
{
    CQVTPRibbonButton::OnRTLChanged(bIsRTL);
    if (m_imagesPalette.GetCount() == 0)
        return;
    m_imagesPalette.FlipImagesHorz();
    // An RGB colour has a zero high byte, so this value differs from any of them and
    // RefreshPaletteImages takes its rebuilding branch.
    m_clrPaletteBtnFace = (COLORREF)-1; // the greyed images follow at the next drawing
}
