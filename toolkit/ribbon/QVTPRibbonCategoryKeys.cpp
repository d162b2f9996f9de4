// The ribbon category and its tab at the keyboard: walking the focus through the panels'
// elements, the key tips under a tab, and the tab's own key tip, press and double click.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPVisualManager.h"

namespace
{
typedef CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*> ElementArray;

// A collapsed panel stands for its elements with its button: the button has the panel's
// place, or, scrolled out of sight, the panel keeps its collapsed mark.
BOOL ShowsCollapsedButton(CQVTPRibbonPanel* pPanel)
{
    return !pPanel->GetDefaultButton().GetRect().IsRectEmpty() || pPanel->IsCollapsed();
}

void SetFocusState(CQVTPBaseRibbonElement* pElement, BOOL bFocus)
{
    pElement->m_bIsFocused = bFocus;
    if (!bFocus)
        pElement->m_bIsHighlighted = FALSE;
    pElement->OnFocus(bFocus);
    pElement->Redraw();
}
} // namespace

// ---- the keyboard walk ------------------------------------------------------------------------

void CQVTPRibbonCategory::CollectNavigable(ElementArray& arElements) const
{
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->CollectVisibleElements(arElements);
}

CQVTPBaseRibbonElement* CQVTPRibbonCategory::GetFocusedElement() const
{
    for (int i = 0; i < GetPanelCount(); i++)
        if (CQVTPBaseRibbonElement* pFocused = m_arPanels[i]->GetFocusedElement())
            return pFocused;
    return NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonCategory::GetFirstElement()
{
    if (m_nScrollOffset > 0)
        Scroll(TRUE, m_nScrollOffset);
    CQVTPRibbonPanel* pPanel = GetPanel(0);
    if (pPanel == NULL)
        return NULL;
    return ShowsCollapsedButton(pPanel) ? &pPanel->GetDefaultButton() : pPanel->GetFirstTabStop();
}

CQVTPBaseRibbonElement* CQVTPRibbonCategory::GetLastElement()
{
    while (!m_ScrollRight.GetRect().IsRectEmpty())
        if (!Scroll(FALSE))
            break;
    CQVTPRibbonPanel* pPanel = GetPanel(GetPanelCount() - 1);
    if (pPanel == NULL)
        return NULL;
    return ShowsCollapsedButton(pPanel) ? &pPanel->GetDefaultButton() : pPanel->GetLastTabStop();
}

BOOL CQVTPRibbonCategory::ProcessKey(UINT nChar)
{
    CQVTPBaseRibbonElement* pFocused = GetFocusedElement();
    switch (nChar)
    {
    case VK_RETURN:
    case VK_SPACE:
        if (pFocused == NULL)
            return FALSE;
        pFocused->OnKeyTipActivated(FALSE);
        return TRUE;
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        break;
    default:
        return FALSE;
    }

    ElementArray arElements;
    CollectNavigable(arElements);
    if (arElements.GetSize() == 0)
        return FALSE;
    CQVTPBaseRibbonElement* pNew = NULL;
    if (pFocused == NULL)
    {
        for (INT_PTR i = 0; i < arElements.GetSize() && pNew == NULL; i++)
            if (arElements[i]->IsTabStop() && !arElements[i]->GetRect().IsRectEmpty())
                pNew = arElements[i];
    }
    else
    {
        // Leaving the shown part of the row scrolls it and keeps the focus; a walk that
        // leaves the row at the other end starts again from its first or last element.
        int nOut = 0;
        pNew = CQVTPRibbonBar::NavigateByKeys(nChar, arElements, m_rect, pFocused,
                                              !m_ScrollLeft.GetRect().IsRectEmpty(),
                                              !m_ScrollRight.GetRect().IsRectEmpty(), nOut);
        if (nOut == 1 || nOut == -1)
        {
            Scroll(nOut < 0, DefaultScrollStep);
            return TRUE;
        }
        if (nOut == 2)
            pNew = GetLastElement();
        else if (nOut == -2)
            pNew = GetFirstElement();
    }
    if (pNew == NULL)
        return FALSE;
    if (pNew == pFocused)
        return TRUE;

    if (m_pParentRibbonBar != NULL)
        m_pParentRibbonBar->StopKeyboardNavigation(FALSE);
    if (pFocused != NULL)
        SetFocusState(pFocused, FALSE);
    SetFocusState(pNew, TRUE);
    if (qvtpGlobalData.IsAccessibilityOn && m_pParentMenuBar != NULL && m_pParentMenuBar->GetSafeHwnd() != NULL)
    {
        arElements.RemoveAll();
        CollectNavigable(arElements);
        for (INT_PTR i = 0; i < arElements.GetSize(); i++)
            if (arElements[i] == pNew)
                qvtpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParentMenuBar->GetSafeHwnd(), OBJID_CLIENT,
                                              (LONG)i + 1);
    }
    return TRUE;
}

// ---- key tips ---------------------------------------------------------------------------------

void CQVTPRibbonCategory::AddKeyTips(CArray<CQVTPRibbonKeyTip*, CQVTPRibbonKeyTip*>& arKeyTips)
{
    // A minimised ribbon shows the category's elements only in its popup.
    if (IsMinimizedRibbon() && m_pParentMenuBar == NULL)
        return;
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        if (ShowsCollapsedButton(pPanel))
        {
            pPanel->GetDefaultButton().AddKeyTips(arKeyTips);
            continue;
        }
        for (int n = 0; n < pPanel->GetElementCount(); n++)
            pPanel->GetElement(n)->AddKeyTips(arKeyTips);
        if (pPanel->HasLaunchButton())
            pPanel->GetLaunchButton().AddKeyTips(arKeyTips);
    }
}

// ---- the tab ------------------------------------------------------------------------------------

CRect CQVTPRibbonTab::GetKeyTipRect(CDC* pDC, BOOL /*bIsMenu*/)
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    const CSize size = GetKeyTipSize(pDC);
    if (pCategory == NULL || size.cx == 0 || size.cy == 0 || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const CString strName = pCategory->GetDisplayName(TRUE);
    CRect rectCalc(0, 0, 0, 0);
    pDC->DrawText(strName, rectCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    const CRect rectText = GetTextRect(rectCalc.Width());
    const int x = rectText.CenterPoint().x - size.cx / 2;
    // The bottom of the text as drawn, centred vertically in its rectangle.
    const int nTextHeight = pDC->GetTextExtent(strName).cy;
    const int y = rectText.top + (rectText.Height() - nTextHeight) / 2 + nTextHeight - 2;
    return CRect(x, y, x + size.cx, y + size.cy);
}

BOOL CQVTPRibbonTab::OnKeyTipActivated(BOOL /*bIsMenuKey*/)
{
    if (m_bIsDisabled)
        return FALSE;
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    if (pBar == NULL)
        return FALSE;
    // Its popup is open already: the popup took the key tips over.
    if (IsDroppedDown())
        return TRUE;
    pBar->SetActiveCategory(pCategory);
    if (!pBar->IsMinimized())
        pBar->ShowKeyTips(pCategory, FALSE);
    return FALSE;
}

BOOL CQVTPRibbonTab::ExecuteNow()
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    if (pBar == NULL)
        return FALSE;
    if (pBar->IsMinimized() && !pBar->IsStatusBarMode() && pBar->GetSafeHwnd() != NULL)
    {
        // The minimised ribbon opens the category where the tab is pressed.
        pBar->OnLButtonDown(0, m_rect.TopLeft());
        pBar->OnLButtonUp(0, m_rect.TopLeft());
        return TRUE;
    }
    return pBar->SetActiveCategory(pCategory);
}

void CQVTPRibbonTab::OnMouseUp(CPoint /*point*/)
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    if (pBar == NULL || !pCategory->IsActive())
        return;
    // The click that made the category active is not the first half of a double click.
    if (pCategory->m_dwActivationTime != (DWORD)-1 &&
        ::GetTickCount() - pCategory->m_dwActivationTime < ::GetDoubleClickTime())
        return;
    if (IsDroppedDown())
        ClosePopupMenu();
    pBar->SetMinimized(!pBar->IsMinimized());
}
