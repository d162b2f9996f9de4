// The ribbon panel on screen: queries, the menu-list layout, painting, hover and press,
// keyboard and the accessible object.
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPKeyboardManager.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonBar.h"
#include "QVTPVisualManager.h"

namespace
{
using ElementArray = CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>;

void RedrawWnd(CWnd* pWnd, const CRect& rect)
{
    // RDW_UPDATENOW paints before the call returns, so state must be up to date before this is
    // called. An empty rectangle is ignored.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !rect.IsRectEmpty())
        pWnd->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The next navigable element in the list's order: Tab, Down and Right go forward, the
// other keys back; none past either end.
CQVTPBaseRibbonElement* NextInOrder(UINT nChar, const ElementArray& arElements, CQVTPBaseRibbonElement* pCurrent)
{
    // A current element that is not in the list gives NULL, so the caller can tell that there is
    // no place to move from.
    int nCurrent = -1;
    for (int i = 0; i < arElements.GetSize(); i++)
        if (arElements[i] == pCurrent)
            nCurrent = i;
    if (nCurrent < 0)
        return NULL;
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    // ProcessKey sends only Tab and the arrow keys here, so the backward step stands for Up, Left
    // and Shift+Tab.
    const int nStep = (nChar == VK_TAB && !bShift) || nChar == VK_DOWN || nChar == VK_RIGHT ? 1 : -1;
    // Elements that are no tab stop or have no rectangle are stepped over: from A in A, separator,
    // B, the Down key reaches B.
    for (int i = nCurrent + nStep; i >= 0 && i < arElements.GetSize(); i += nStep)
        if (arElements[i]->IsTabStop() && !arElements[i]->m_rect.IsRectEmpty())
            return arElements[i];
    return NULL;
}

// Upper-cased character after the single '&' of a label, 0 without one.
UINT MnemonicOf(const CString& strLabel)
{
    for (int i = 0; i + 1 < strLabel.GetLength(); i++)
    {
        if (strLabel[i] != _T('&'))
            continue;
        // A doubled ampersand is a literal one, and both characters are skipped. "Save && &Exit"
        // therefore yields E. The loop bound leaves out a trailing ampersand, which has no
        // character after it.
        if (strLabel[i + 1] == _T('&'))
        {
            i++;
            continue;
        }
        return CQVTPKeyboardManager::TranslateCharToUpper(strLabel[i + 1]);
    }
    return 0;
}
} // namespace

// ---- queries -----------------------------------------------------------------------------------

BOOL CQVTPRibbonPanel::IsNewLook() const
{
    CQVTPRibbonBar* pBar = m_pParent != NULL ? m_pParent->GetParentRibbonBar() : NULL;
    return pBar != NULL && pBar->IsNewLookForced();
}

CString CQVTPRibbonPanel::GetDisplayName() const
{
    return m_strName;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetParentRibbonElement() const
{
    // Only a panel shown in a popup has such an element: the one that the popup itself reports as
    // its parent.
    if (m_pParentMenuBar == NULL)
        return NULL;
    CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, m_pParentMenuBar->GetParent());
    return pPopup != NULL ? pPopup->GetParentRibbonElement() : NULL;
}

CWnd* CQVTPRibbonPanel::GetRibbonBarWnd() const
{
    return m_pParent != NULL ? (CWnd*)m_pParent->GetParentRibbonBar() : NULL;
}

CWnd* CQVTPRibbonPanel::GetParentWnd()
{
    // A panel in a popup lives in the menu bar's client area, otherwise in the ribbon bar's.
    // Element rectangles are relative to this window, so redrawing and screen conversion must go
    // through it.
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar;
    return GetRibbonBarWnd();
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::HitTest(CPoint point, BOOL bCheckCaption)
{
    // The collapsed-panel button and the launcher are tested before the elements, so they win
    // where rectangles overlap.
    if (!m_btnDefault.m_rect.IsRectEmpty() && m_btnDefault.m_rect.PtInRect(point))
        return &m_btnDefault;
    if (m_btnLaunch.m_rect.PtInRect(point))
        return &m_btnLaunch;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        // The element resolves the point itself and may answer with one of its inner elements.
        if (pElement->m_rect.PtInRect(point))
            return pElement->HitTest(point);
        // A default sub-item can have its own rectangle outside its parent's, so it needs a test
        // of its own.
        CQVTPBaseRibbonElement* pDefault = pElement->GetDefaultSubItem();
        if (pDefault != NULL && pDefault->m_rect.PtInRect(point))
            return pDefault->HitTest(point);
    }
    // On request the caption counts as the collapsed-panel button, which can then be returned even
    // though its own rectangle is empty.
    if (bCheckCaption && m_rectCaption.PtInRect(point))
        return &m_btnDefault;
    return NULL;
}

int CQVTPRibbonPanel::HitTestIndex(CPoint point) const
{
    // Compares whole elements only, without descending into them; -1 means that none was hit.
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i)->m_rect.PtInRect(point))
            return i;
    return -1;
}

int CQVTPRibbonPanel::GetElementIndex(CQVTPBaseRibbonElement* pElement) const
{
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i) == pElement)
            return i;
    return -1;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::FindByCommandId(UINT nID, BOOL bVisibleOnly)
{
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        CQVTPBaseRibbonElement* pFound =
            bVisibleOnly ? pElement->FindVisibleByCommandId(nID) : pElement->FindByCommandId(nID);
        if (pFound != NULL)
            return pFound;
    }
    // The elements come first, so one of them wins over the launcher, and the collapsed-panel
    // button is the last resort.
    if (CQVTPBaseRibbonElement* pFound = m_btnLaunch.FindByCommandId(nID))
        return pFound;
    return m_btnDefault.GetID() == nID ? &m_btnDefault : NULL;
}

BOOL CQVTPRibbonPanel::HasElement(CQVTPBaseRibbonElement* pElement) const
{
    // FindByElement also looks inside each element, so nested ones are found. The panel's own two
    // buttons are not searched.
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i)->FindByElement(pElement) != NULL)
            return TRUE;
    return FALSE;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetDroppedDownElement()
{
    // While the collapsed-panel button is laid out it stands for all elements, so only its popup
    // can be open.
    if (!m_btnDefault.m_rect.IsRectEmpty())
        return m_btnDefault.GetDroppedDownElement();
    for (int i = 0; i < GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetElement(i)->GetDroppedDownElement())
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetPressedElement()
{
    for (int i = 0; i < GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetElement(i)->GetPressedElement())
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetFocusedElement()
{
    if (!m_btnDefault.m_rect.IsRectEmpty() && m_btnDefault.IsFocused())
        return &m_btnDefault;
    if (m_btnLaunch.IsFocused())
        return &m_btnLaunch;
    for (int i = 0; i < GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetElement(i)->GetFocusedElement())
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetFirstTabStop()
{
    for (int i = 0; i < GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = GetElement(i)->GetFirstTabStop())
            return pFound;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::GetLastTabStop()
{
    // The elements and their inner tab stops are both taken from the end, the mirror image of
    // GetFirstTabStop.
    for (int i = GetElementCount() - 1; i >= 0; i--)
        if (CQVTPBaseRibbonElement* pFound = GetElement(i)->GetLastTabStop())
            return pFound;
    return NULL;
}

void CQVTPRibbonPanel::CollectVisibleElements(ElementArray& arElements)
{
    // The order built here is a contract. Accessibility numbers the children by it, index 0 being
    // child 1, and SetHotElement, FillChildAccData, accHitTest and accDoDefaultAction each rebuild
    // the list and rely on getting the same order. Arrow keys walk it too. A change in order
    // therefore changes both child ids and navigation.
    CQVTPBaseRibbonElement* pLastDefault = NULL;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        pElement->CollectVisible(arElements);
        CQVTPBaseRibbonElement* pDefault = pElement->GetDefaultSubItem();
        if (pDefault != NULL && !pDefault->m_rect.IsRectEmpty())
            pLastDefault = pDefault;
    }
    // At most one default sub-item is added, the last visible one, and it follows all elements.
    if (pLastDefault != NULL)
        arElements.Add(pLastDefault);
    m_btnDefault.CollectVisible(arElements);
    m_btnLaunch.CollectVisible(arElements);
}

void CQVTPRibbonPanel::CollectAllElements(ElementArray& arElements)
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->CollectAll(arElements);
    // This list ignores rectangles. The launcher counts only once it has a command id, and the
    // main panel leaves out its collapsed-panel button.
    if (m_btnLaunch.GetID() != 0)
        arElements.Add(&m_btnLaunch);
    if (!IsMainPanel())
        arElements.Add(&m_btnDefault);
}

void CQVTPRibbonPanel::CollectByCommandId(UINT nID, ElementArray& arElements)
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->CollectByCommandId(nID, arElements);
    m_btnDefault.CollectByCommandId(nID, arElements);
    m_btnLaunch.CollectByCommandId(nID, arElements);
}

void CQVTPRibbonPanel::CollectMatchingText(LPCTSTR lpszText, CObArray& arElements)
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->CollectMatchingText(lpszText, arElements);
    // The main and backstage panels are searched by their elements only; their collapsed-panel
    // button and launcher never appear among the matches.
    if (!IsMainPanel() && !IsBackstagePanel())
    {
        m_btnDefault.CollectMatchingText(lpszText, arElements);
        m_btnLaunch.CollectMatchingText(lpszText, arElements);
    }
}

// ---- commands and windows ----------------------------------------------------------------------

void CQVTPRibbonPanel::OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler);
    m_btnLaunch.OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler);
}

BOOL CQVTPRibbonPanel::QueryElements()
{
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i)->QueryHook())
            return TRUE;
    return FALSE;
}

void CQVTPRibbonPanel::ShowElementsWindows(CDC* pDC)
{
    auto show = [pDC](CQVTPBaseRibbonElement* pElement) {
        // Visibility follows the rectangle, so this has to run after a layout: an element left
        // without room gets its inner windows hidden.
        pElement->ShowInnerWindows(!pElement->m_rect.IsRectEmpty());
        pElement->OnAfterChangeRect(pDC);
    };
    for (int i = 0; i < GetElementCount(); i++)
        show(GetElement(i));
    show(&m_btnDefault);
    show(&m_btnLaunch);
}

void CQVTPRibbonPanel::ShowElementsWindowsIfVisible(BOOL bShow)
{
    // Unlike ShowElementsWindows, this neither reports a changed rectangle nor touches the panel's
    // two buttons. With bShow FALSE it hides the inner windows of each element.
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->ShowInnerWindows(bShow && !GetElement(i)->m_rect.IsRectEmpty());
}

void CQVTPRibbonPanel::NotifyElementsHook(BOOL bValue)
{
    for (int i = 0; i < GetElementCount(); i++)
        GetElement(i)->OnRTLChanged(bValue);
    m_btnDefault.OnRTLChanged(bValue);
    m_btnLaunch.OnRTLChanged(bValue);
}

void CQVTPRibbonPanel::RedrawElement(CQVTPBaseRibbonElement* pElement)
{
    CWnd* pWnd = GetParentWnd();
    if (pElement == NULL || pElement->m_rect.IsRectEmpty() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // UpdateWindow paints at once, inside this call. Callers therefore set the highlight, focus
    // and pressed flags first.
    pWnd->InvalidateRect(pElement->m_rect, TRUE);
    pWnd->UpdateWindow();
}

void CQVTPRibbonPanel::ClearHighlight()
{
    m_bMouseIsDown = FALSE;
    if (m_pHighlighted != NULL)
    {
        // The pointer is kept in a local and the member is cleared before the repaint, so that
        // Draw no longer sees a hot element.
        CQVTPBaseRibbonElement* pOld = m_pHighlighted;
        pOld->m_bIsHighlighted = FALSE;
        pOld->OnHighlight(FALSE);
        pOld->m_bIsPressed = FALSE;
        pOld->m_bIsFocused = FALSE;
        pOld->OnFocus(FALSE);
        m_pHighlighted = NULL;
        RedrawElement(pOld);
    }
    if (m_bIsHighlighted)
    {
        // The flag is cleared before the immediate repaint, which would otherwise still show the
        // panel highlighted.
        m_bIsHighlighted = FALSE;
        RedrawWnd(GetParentWnd(), m_rect);
    }
}

// ---- menu list ---------------------------------------------------------------------------------

int CQVTPRibbonPanel::RepositionAsMenu(CDC* pDC, CRect rect)
{
    // Serves two kinds of call. An empty rectangle measures: the rows keep their natural width at
    // first and are then evened out. A real rectangle stretches each row to its width. In both
    // cases the result is the right edge of the panel.
    m_bNeedsScroll = FALSE;
    m_nXMargin = m_nYMargin = 0;
    int y = 0, nWidest = 0, nScrollOffset = 0;
    const int nImageColumn = m_pParent != NULL ? m_pParent->GetImageSize(TRUE).cx : 0;
    const int nMenuImage = CQVTPMenuGlyphs::Size().cx;
    for (int i = 0; i < GetElementCount(); i++)
    {
        CQVTPBaseRibbonElement* pElement = GetElement(i);
        // In this layout m_nScrollOffset is the index of the first row to show, not a pixel
        // distance as in the palette. With rows of 22 and an offset of 3, the list moves up by 66.
        if (i == m_nScrollOffset)
            nScrollOffset = y;
        pElement->CalcTextLayout(pDC);
        pElement->ShrinkOneStep(FALSE);
        pElement->SetTextBesideImage(TRUE);
        CSize size = pElement->GetCurrentModeSize(pDC);
        // Elements without size are left out and take no height.
        if (size == CSize(0, 0))
        {
            pElement->m_rect.SetRectEmpty();
            continue;
        }
        if (!rect.IsRectEmpty())
        {
            size.cx = rect.Width();
            if (m_bMenuLook)
                pElement->m_nMenuImageColumn = CQVTPToolBar::GetMenuImageSize().cx;
        }
        pElement->m_rect = CRect(rect.left, rect.top + y, rect.left + size.cx, rect.top + y + size.cy);
        nWidest = std::max<int>(nWidest, size.cx);
        y += size.cy;
    }
    if (nScrollOffset > 0)
    {
        // The shift comes after the whole list is placed, so rows above the first shown one end up
        // above rect.top.
        for (int i = 0; i < GetElementCount(); i++)
            if (!GetElement(i)->m_rect.IsRectEmpty())
                GetElement(i)->m_rect.OffsetRect(0, -nScrollOffset);
    }
    // One row ending below the rectangle is enough to ask for scrolling.
    for (int i = 0; i < GetElementCount(); i++)
        if (GetElement(i)->m_rect.bottom > rect.bottom)
            m_bNeedsScroll = TRUE;

    int w = nWidest;
    // In the menu look, room for the image column and its margins is added to the widest text.
    if (m_bMenuLook)
        w += 2 * CQVTPVisualManager::GetInstance()->GetMenuImageMargin() + nMenuImage;
    m_nFullWidth = w;
    if (rect.IsRectEmpty())
    {
        // A measuring call: every row takes the widest width.
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (pElement->m_rect.IsRectEmpty())
                continue;
            pElement->m_rect.right = pElement->m_rect.left + w;
            // Separators start right of the image column, so the line runs under the texts only.
            if (pElement->IsSeparator() && nImageColumn > 0)
                pElement->m_rect.left += nImageColumn;
            pElement->OnAfterChangeRect(pDC);
        }
    }
    // m_rect covers the full list, not the visible part: ten rows of 22 in a rectangle 100 high
    // give a height of 220, with m_bNeedsScroll set.
    m_rect = rect;
    m_rect.bottom = m_rect.top + y;
    m_rect.right = m_rect.left + m_nFullWidth;
    return m_rect.right;
}

// ---- painting ----------------------------------------------------------------------------------

void CQVTPRibbonPanel::Draw(CDC* pDC)
{
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    // Nothing is painted when the panel has no size or lies outside the area being redrawn.
    if (m_rect.IsRectEmpty() || !rectInter.IntersectRect(m_rect, rectClip))
        return;
    // The caller's text colour is kept here and put back at the end.
    const COLORREF clrOld = pDC->GetTextColor();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();

    COLORREF clrText = qvtpGlobalData.ColorBtnText;
    // The theme paints the panel's background and hands back the text colour that goes with it.
    // Galleries and panels without a category keep the standard button text colour.
    if (m_pParent != NULL && m_pPaletteButton == NULL)
        clrText = pTheme->OnDrawRibbonPanel(pDC, this, m_rect, m_rectCaption);
    if (!m_rectCaption.IsRectEmpty())
        pTheme->OnDrawRibbonPanelCaption(pDC, this, m_rectCaption);
    if (!m_btnLaunch.m_rect.IsRectEmpty())
        m_btnLaunch.Draw(pDC);
    // Set only now, because painting the caption and the launcher may have changed the colour.
    pDC->SetTextColor(clrText);

    // Exactly one kind of content is drawn: the collapsed-panel button, the gallery palette or the
    // plain elements.
    if (!m_btnDefault.m_rect.IsRectEmpty())
        m_btnDefault.Draw(pDC);
    else if (m_pPaletteButton != NULL)
        DrawPaletteMenu(pDC);
    else
    {
        if (m_bMenuLook && m_pParentMenuBar != NULL)
            pTheme->OnFillBarBackground(pDC, m_pParentMenuBar, m_rect, m_rect);

        const BOOL bHideSeparators = pTheme->IsRibbonPanelSeparatorHidden();
        CRect rectPending;
        // A separator after a buttons group is held back until the next element drawn turns out to
        // be in the same row. A group that ends its row thus gets no line after it.
        int nPendingRow = -2;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            if (!rectInter.IntersectRect(pElement->m_rect, rectClip))
                continue;
            if (!rectPending.IsRectEmpty() && pElement->m_nRow == nPendingRow)
                pTheme->OnDrawRibbonPanelSeparator(pDC, rectPending);
            pDC->SetTextColor(clrText);
            // In menu mode, with nothing hot, the element whose submenu is open is painted as
            // highlighted. The flag is changed only around Draw and then restored.
            const BOOL bOpenInMenu = m_bMenuMode && m_pHighlighted == NULL && pElement->IsDroppedDown();
            const BOOL bHighlighted = pElement->m_bIsHighlighted;
            if (bOpenInMenu)
                pElement->m_bIsHighlighted = TRUE;
            pElement->Draw(pDC);
            pElement->m_bIsHighlighted = bHighlighted;

            rectPending.SetRectEmpty();
            if (bHideSeparators && pElement->IsKindOf(RUNTIME_CLASS(CQVTPRibbonButtonsGroup)) && pElement->CanEndRow())
            {
                const CRect& r = pElement->m_rect;
                // The strip starts at the group's right edge and is as wide as the theme's group
                // margin: with the right at 120 and a margin of 4, it covers 120 to 124.
                rectPending = CRect(r.right, r.top, r.right + pTheme->GetRibbonButtonsGroupMargin(), r.bottom);
                nPendingRow = pElement->m_nRow;
            }
        }
    }
    pDC->SetTextColor(clrOld);
}

// ---- mouse -------------------------------------------------------------------------------------

void CQVTPRibbonPanel::OnMouseMove(BOOL bHighlight, CPoint point)
{
    // Compared before the member is overwritten below; the repaint at the end depends on the old
    // value.
    const BOOL bChanged = bHighlight != m_bIsHighlighted;
    // Leaving the panel ends the held-button state, so coming back starts afresh.
    if (!bHighlight)
        m_bMouseIsDown = FALSE;
    m_bIsHighlighted = bHighlight;

    CQVTPBaseRibbonElement* pHit = bHighlight ? HitTest(point) : NULL;
    // While the button is held outside menu mode, only the pressed element still receives moves.
    if (pHit != NULL && !(m_bMouseIsDown && !pHit->IsPressed() && !m_bMenuMode))
        pHit->OnMouseMove(point);

    const BOOL bHotChanged = pHit != m_pHighlighted;
    BOOL bOldFocused = FALSE;
    if (bHotChanged)
    {
        CWnd* pBar = GetRibbonBarWnd();
        // TTM_POP takes down the tip of the element being left before another becomes hot.
        if (pHit != NULL && pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->SendMessage(TTM_POP);
        if (m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
            m_pParentMenuBar->SendMessage(TTM_POP);
        if (m_pHighlighted != NULL)
        {
            CQVTPBaseRibbonElement* pOld = m_pHighlighted;
            pOld->m_bIsHighlighted = FALSE;
            pOld->OnHighlight(FALSE);
            // In menu mode the focus travels with the hot element: it is taken from the old one
            // here and given to the new one below, but only if the old one had it.
            if (m_bMenuMode && pOld->m_bIsFocused)
            {
                bOldFocused = TRUE;
                pOld->m_bIsFocused = FALSE;
                pOld->OnFocus(FALSE);
            }
            // Cleared before the repaint so that Draw doesn't see the old element as hot. It stays
            // NULL if the element under the mouse may not become hot.
            m_pHighlighted = NULL;
            RedrawElement(pOld);
        }
        // Press A and drag to B outside menu mode: A loses its highlight, and B is not pressed, so
        // nothing is hot. Back over A, which is still pressed, the highlight returns.
        if (pHit != NULL && (m_bMenuMode || !m_bMouseIsDown || pHit->IsPressed()))
        {
            m_pHighlighted = pHit;
            pHit->m_bIsHighlighted = TRUE;
            pHit->OnHighlight(TRUE);
            if (bOldFocused)
            {
                pHit->m_bIsFocused = TRUE;
                pHit->OnFocus(TRUE);
            }
            RedrawElement(pHit);
        }
    }
    // The whole panel is repainted only when the mouse enters or leaves it; moves within it redraw
    // single elements.
    if (bChanged && m_pParent != NULL)
        RedrawWnd(GetParentWnd(), m_rect);
}

CQVTPBaseRibbonElement* CQVTPRibbonPanel::OnLButtonDown(CPoint point)
{
    // Set even when nothing is hot, so that a drag begun on an empty spot doesn't highlight the
    // elements it passes outside menu mode.
    m_bMouseIsDown = TRUE;
    CQVTPBaseRibbonElement* pHot = m_pHighlighted;
    if (pHot == NULL)
        return NULL;
    // A press on the menu part is shown at once, before OnMouseDown runs, because that call may
    // already open the menu.
    if ((pHot->HasMenu() || pHot->ReservesMenuArrow()) && pHot->IsKindOf(RUNTIME_CLASS(CQVTPRibbonButton)) &&
        ((CQVTPRibbonButton*)pHot)->GetMenuRect().PtInRect(point))
    {
        pHot->m_bIsPressed = TRUE;
        RedrawElement(pHot);
    }
    // The handle is copied beforehand: once the popup is gone, the panel's members can no longer
    // be read to find out. For the same reason the method returns right after a failed window
    // test.
    const HWND hMenuBar = m_pParentMenuBar != NULL ? m_pParentMenuBar->GetSafeHwnd() : NULL;
    pHot->OnMouseDown(point);
    // A click may close the popup that shows this panel.
    if (hMenuBar != NULL && !::IsWindow(hMenuBar))
        return NULL;
    // The hot element is read again, as handling the press may have changed it.
    return m_pHighlighted;
}

void CQVTPRibbonPanel::OnLButtonUp(CPoint point)
{
    m_bMouseIsDown = FALSE;
    CQVTPBaseRibbonElement* pHot = m_pHighlighted;
    if (pHot == NULL)
        return;
    // The window is noted before OnMouseUp, which can run a command that closes it. If it is gone,
    // neither the panel nor the element may be touched any more.
    const HWND hWnd = GetParentWnd() != NULL ? GetParentWnd()->GetSafeHwnd() : NULL;
    pHot->OnMouseUp(point);
    if (hWnd != NULL && !::IsWindow(hWnd))
        return;
    if (pHot->IsPressed())
    {
        pHot->m_bIsPressed = FALSE;
        RedrawElement(pHot);
        // The hot element may have changed while the release was handled, so the new one is
        // repainted too.
        if (m_pHighlighted != NULL && m_pHighlighted != pHot)
            RedrawElement(m_pHighlighted);
    }
}

// ---- keyboard ----------------------------------------------------------------------------------

void CQVTPRibbonPanel::SetHotElement(CQVTPBaseRibbonElement* pTarget)
{
    // NULL leaves the present hot element as it is; use ClearHighlight to drop it.
    if (pTarget == NULL || pTarget == m_pHighlighted)
        return;
    if (m_pHighlighted != NULL)
    {
        CQVTPBaseRibbonElement* pOld = m_pHighlighted;
        pOld->m_bIsHighlighted = pOld->m_bIsFocused = FALSE;
        pOld->OnHighlight(FALSE);
        pOld->OnFocus(FALSE);
        RedrawElement(pOld);
    }
    // Screen readers are told of the new focus by child id, which is the position in the visible
    // list plus one. FillChildAccData resolves the same number.
    if (qvtpGlobalData.IsAccessibilityOn && m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
    {
        ElementArray arElements;
        CollectVisibleElements(arElements);
        for (int i = 0; i < arElements.GetSize(); i++)
            if (arElements[i] == pTarget)
                qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParentMenuBar->GetSafeHwnd(), OBJID_CLIENT, i + 1);
    }
    m_pHighlighted = pTarget;
    pTarget->m_bIsHighlighted = pTarget->m_bIsFocused = TRUE;
    pTarget->OnHighlight(TRUE);
    pTarget->OnFocus(TRUE);
    RedrawElement(pTarget);
    // In a gallery the target may be scrolled out of sight and is brought into view; menu rows are
    // ignored by that call.
    if (m_pPaletteButton != NULL)
        ScrollElementIntoView(pTarget);
}

BOOL CQVTPRibbonPanel::ActivateHotElement()
{
    CQVTPRibbonButton* pButton = DYNAMIC_DOWNCAST(CQVTPRibbonButton, m_pHighlighted);
    // Only buttons can be activated from the keyboard. FALSE tells the caller that the key was not
    // used.
    if (pButton == NULL)
        return FALSE;
    if (pButton->HasMenu())
    {
        const HWND hMenuBar = m_pParentMenuBar != NULL ? m_pParentMenuBar->GetSafeHwnd() : NULL;
        pButton->OnShowPopupMenu();
        // The button is looked at only if the menu bar still exists, since opening a menu may have
        // closed the popup that owns it. The Home key then lets keyboard navigation start inside
        // the new popup.
        if ((hMenuBar == NULL || ::IsWindow(hMenuBar)) && pButton->m_pPopupMenu != NULL &&
            pButton->m_pPopupMenu->GetSafeHwnd() != NULL)
            pButton->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
        return TRUE;
    }
    // A disabled button does nothing, yet the key counts as handled and goes no further.
    if (pButton->IsDisabled())
        return TRUE;
    // The frame is taken first: the click may close the popup that owns the button.
    CQVTPRibbonBar* pBar = pButton->GetRibbonBar();
    CWnd* pFrame = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetTopLevelFrame() : NULL;
    const HWND hFrame = pFrame != NULL ? pFrame->GetSafeHwnd() : NULL;
    pButton->OnClick(pButton->m_rect.TopLeft());
    // The focus goes to the frame after a click. Its handle is checked again because the command
    // may have closed the frame.
    if (hFrame != NULL && ::IsWindow(hFrame))
        ::SetFocus(hFrame);
    return TRUE;
}

BOOL CQVTPRibbonPanel::ProcessKey(UINT nChar)
{
    if (GetElementCount() == 0)
        return FALSE;
    // The hot element has first call on a key, so one with its own inner navigation can keep the
    // arrows to itself.
    if (m_pHighlighted != NULL && m_pHighlighted->NavigateByKey(nChar))
        return TRUE;

    switch (nChar)
    {
    case VK_RETURN:
    case VK_SPACE:
        return ActivateHotElement();
    case VK_HOME:
    case VK_END:
        // Outside menu mode Home and End are left to the caller.
        if (!m_bMenuMode)
            return FALSE;
        SetHotElement(nChar == VK_HOME ? GetFirstTabStop() : GetLastTabStop());
        return TRUE;
    case VK_RIGHT:
        // In a menu, Right first tries to open the hot element's submenu. Only if there is none,
        // or it is already open, does the key go on below.
        if (m_bMenuMode && m_pHighlighted != NULL && m_pHighlighted->HasMenu() && !m_pHighlighted->IsDroppedDown())
        {
            m_pHighlighted->OnShowPopupMenu();
            if (m_pHighlighted->m_pPopupMenu != NULL && m_pHighlighted->m_pPopupMenu->GetSafeHwnd() != NULL)
                m_pHighlighted->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
        // fall through
    case VK_LEFT:
        // Closes only a popup nested in another one. A hot element for which IsCurrentItem holds
        // prevents this, and the key then moves the highlight as usual.
        if (m_bMenuMode && m_pParentMenuBar != NULL && (m_pHighlighted == NULL || !m_pHighlighted->IsCurrentItem()))
        {
            CQVTPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CQVTPPopupMenu, m_pParentMenuBar->GetParent());
            if (pPopup != NULL && pPopup->GetParentPopupMenu() != NULL)
            {
                // The popup may take this panel down with it, so nothing of the panel is used
                // after CloseMenu.
                pPopup->CloseMenu();
                return TRUE;
            }
        }
        break;
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
        break;
    default:
    {
        if (!m_bMenuMode)
            return FALSE;
        const UINT nUpper = CQVTPKeyboardManager::TranslateCharToUpper(nChar);
        // Elements with lists of their own get the character before it is tried as a mnemonic.
        for (int i = 0; i < GetElementCount(); i++)
            if (GetElement(i)->ProcessListKey(nUpper))
                return TRUE;
        for (int i = 0; i < GetElementCount(); i++)
        {
            CQVTPBaseRibbonElement* pElement = GetElement(i);
            // The first element with a matching letter wins: typing e finds "&Exit". If two labels
            // share a letter, the later one can't be reached this way.
            if (MnemonicOf(pElement->m_strText) != nUpper)
                continue;
            SetHotElement(pElement);
            // A disabled element still becomes hot, so the user sees what the key matched, but it
            // is not run.
            if (!pElement->IsDisabled())
                ActivateHotElement();
            return TRUE;
        }
        return FALSE;
    }
    }

    // Navigation.
    CQVTPBaseRibbonElement* pTarget = NULL;
    // With nothing hot, forward keys enter the panel at its first tab stop and Left or Up at its
    // last.
    if (m_pHighlighted == NULL)
        pTarget = nChar == VK_TAB || nChar == VK_RIGHT || nChar == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
    else
    {
        ElementArray arAll, arElements;
        CollectVisibleElements(arAll);
        // With the filter on, only elements marked navigable take part.
        for (int i = 0; i < arAll.GetSize(); i++)
            if (!m_bNavigationFilter || arAll[i]->m_bNavigable)
                arElements.Add(arAll[i]);
        pTarget = NextInOrder(nChar, arElements, m_pHighlighted);
        // A menu without the filter wraps round: Down past the last row returns to the first, and
        // Up past the first goes to the last. Elsewhere the key runs off the end.
        if (pTarget == NULL && !m_bNavigationFilter && m_bMenuMode)
            pTarget = nChar == VK_DOWN ? GetFirstTabStop() : GetLastTabStop();
    }
    // FALSE hands the key back, so the caller can move on out of this panel.
    if (pTarget == NULL)
        return FALSE;
    SetHotElement(pTarget);
    return TRUE;
}

// ---- accessibility -----------------------------------------------------------------------------

BOOL CQVTPRibbonPanel::FillAccData(CWnd* /*pParent*/, CQVTPAccessibilityData* pData)
{
    pData->m_strName = m_strName;
    pData->m_strValue = _T("Group");
    pData->m_nRole = ROLE_SYSTEM_TOOLBAR;
    pData->m_nState = 0;
    CRect rect = m_rect;
    CWnd* pBar = GetRibbonBarWnd();
    // m_rect is in client coordinates, while accessibility expects the screen.
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->ClientToScreen(rect);
    pData->m_rectLocation = rect;
    return TRUE;
}

BOOL CQVTPRibbonPanel::FillChildAccData(int nChild)
{
    ElementArray arElements;
    CollectVisibleElements(arElements);
    CWnd* pWnd = GetParentWnd();
    // Child ids start at 1, so id 3 is index 2; 0 stands for the panel itself and is refused here.
    if (nChild < 1 || nChild > arElements.GetSize() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // There is one record for all children, and it is overwritten on each call. Clearing it keeps
    // values of the previous child from showing through, and callers must read it before asking
    // for another child.
    AccData().Clear();
    return arElements[nChild - 1]->FillAccData(pWnd, &AccData());
}

HRESULT CQVTPRibbonPanel::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    if (m_pParent == NULL)
        return E_INVALIDARG;
    CQVTPBaseAccessibleObject* pAccessible = DYNAMIC_DOWNCAST(CQVTPBaseAccessibleObject, (CObject*)m_pParent);
    if (pAccessible == NULL)
        return S_FALSE;
    *ppdispParent = pAccessible->GetAccessible(TRUE);
    return S_OK;
}

HRESULT CQVTPRibbonPanel::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_INVALIDARG;
    ElementArray arElements;
    // Counts by the same list that gives the child ids, so the ids run from 1 to this number.
    CollectVisibleElements(arElements);
    *pcountChildren = (long)arElements.GetSize();
    return S_OK;
}

HRESULT CQVTPRibbonPanel::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_OK;
    if (varChild.lVal != CHILDID_SELF)
    {
        // The child's record holds its screen rectangle.
        return FillChildAccData(varChild.lVal)
                   ? QVTPAcc::PutLocation(GetAccData().m_rectLocation, pxLeft, pyTop, pcxWidth, pcyHeight)
                   : S_FALSE;
    }
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return S_FALSE;
    // The panel itself has no child record, so its rectangle is converted here.
    CRect rect = m_rect;
    pWnd->ClientToScreen(rect);
    return QVTPAcc::PutLocation(rect, pxLeft, pyTop, pcxWidth, pcyHeight);
}

HRESULT CQVTPRibbonPanel::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == NULL || varStart.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(pvarEndUpAt);
    if (navDir < NAVDIR_LEFT || navDir > NAVDIR_LASTCHILD)
        return S_FALSE;
    long nCount = 0;
    get_accChildCount(&nCount);
    const long n = varStart.lVal;

    // The neighbouring panel of the category, as its own accessible object.
    auto neighbour = [&](int nStep) -> HRESULT {
        if (m_pParent == NULL)
            return S_FALSE;
        for (int i = 0; i < m_pParent->GetPanelCount(); i++)
        {
            if (m_pParent->GetPanel(i) != this)
                continue;
            // The category's panel order gives the neighbour; a NULL from GetPanel means that
            // there is none on that side.
            CQVTPRibbonPanel* pOther = m_pParent->GetPanel(i + nStep);
            if (pOther == NULL)
                return S_FALSE;
            pvarEndUpAt->vt = VT_DISPATCH;
            pvarEndUpAt->pdispVal = pOther->GetAccessible(TRUE);
            return S_OK;
        }
        return S_FALSE;
    };
    switch (navDir)
    {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        // From the panel itself the step leads to another panel and yields an object; from a child
        // it stays among the children and yields an id.
        if (n == CHILDID_SELF)
            return neighbour(-1);
        if (n >= 2)
        {
            pvarEndUpAt->vt = VT_I4;
            pvarEndUpAt->lVal = n - 1;
            return S_OK;
        }
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        if (n == CHILDID_SELF)
            return neighbour(1);
        // With four children, child 3 leads to 4, while child 4 would need 5 and falls through to
        // the empty answer at the end.
        if (n + 1 <= nCount)
        {
            pvarEndUpAt->vt = VT_I4;
            pvarEndUpAt->lVal = n + 1;
            return S_OK;
        }
        break;
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        // Only the panel has children, so the first and last child exist from CHILDID_SELF alone:
        // 1 and nCount.
        if (n == CHILDID_SELF && nCount > 0)
        {
            pvarEndUpAt->vt = VT_I4;
            pvarEndUpAt->lVal = navDir == NAVDIR_FIRSTCHILD ? 1 : nCount;
            return S_OK;
        }
        break;
    }
    // Each move that leads nowhere within the panel ends here, with an empty result instead of a
    // stale id.
    pvarEndUpAt->vt = VT_EMPTY;
    return S_FALSE;
}

HRESULT CQVTPRibbonPanel::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    // Preset so that a point that hits none of the children is answered with the panel itself.
    pvarChild->lVal = CHILDID_SELF;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || m_pParent == NULL || GetRibbonBarWnd() == NULL)
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    pWnd->ScreenToClient(&pt);
    ElementArray arElements;
    CollectVisibleElements(arElements);
    for (int i = 0; i < arElements.GetSize(); i++)
    {
        if (arElements[i]->m_rect.PtInRect(pt))
        {
            pvarChild->lVal = i + 1;
            // The record is filled for the child that was hit, so that GetAccData describes the
            // same element as the returned id.
            FillChildAccData(i + 1);
            return S_OK;
        }
    }
    return S_OK;
}

HRESULT CQVTPRibbonPanel::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    // The list is rebuilt on each call, so an id is valid only as long as the set of visible
    // elements stays the same.
    ElementArray arElements;
    CollectVisibleElements(arElements);
    if (varChild.lVal < 1 || varChild.lVal > arElements.GetSize())
        return E_INVALIDARG;
    // The command may close the window that shows this panel, and no member is used after it.
    arElements[varChild.lVal - 1]->ExecuteNow();
    return S_OK;
}
