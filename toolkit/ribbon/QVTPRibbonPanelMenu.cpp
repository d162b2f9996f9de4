// The ribbon panel menu and its bar: construction, the content's size, layout, painting and
// command-UI update. The bar's input is in QVTPRibbonPanelMenuInput.cpp.
#include "QVTPRibbonPanelMenu.h"

#include <algorithm>

#include "QVTPGlobalData.h"
#include "QVTPMemDC.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPVisualManager.h"

// Shows ribbon content in popups outside the ribbon bar: a bar holds one panel or one category,
// and the popup window wraps that bar. The Show functions check their input, pick a screen
// position, build a popup and pass it to OpenFor, which creates the window and registers it with
// the element it dropped from. Elements, panels and categories are shown as copies, so the ribbon
// keeps its own objects and the bar can delete its content. CalcContentSize measures the content
// by a trial placement, and ArrangeButtons places it later in the real client area, with the
// ribbon bar's font in both. Fixed sizes and menu mode must be set before the window is created.
IMPLEMENT_DYNAMIC(CQVTPRibbonPanelMenuBar, CQVTPPopupMenuBar)
IMPLEMENT_DYNAMIC(CQVTPRibbonPanelMenu, CQVTPPopupMenu)

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::AskCategory(CQVTPRibbonCategory* pCategory,
                                            CQVTPBaseRibbonElement* (CQVTPRibbonPanel::*pfnAsk)())
{
    // The query is a pointer to a panel method, so one loop serves several questions. The first
    // panel with a non-null answer wins, and a null category ends the loop before it starts.
    for (int i = 0; pCategory != NULL && i < pCategory->GetPanelCount(); i++)
        if (CQVTPBaseRibbonElement* pElement = (pCategory->GetPanel(i)->*pfnAsk)())
            return pElement;
    return NULL;
}

// ---- the bar: construction ----------------------------------------------------------------------

void CQVTPRibbonPanelMenuBar::CommonInit()
{
    // Runs first in each constructor, so the content pointers a given form does not use are null.
    // Later methods choose their path by testing m_pCategory and m_pPanel for null.
    m_pPanel = NULL;
    m_pCategory = NULL;
    m_pSourcePanel = NULL;
    m_pRibbonBar = NULL;
    m_ptStartCursor = CPoint(-1, -1);
    m_bContextMenuAllowed = TRUE;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar()
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel;
    m_pPanel->m_pParentMenuBar = this;
    // Records what the destructor must delete. Each constructor sets it to the panel or category
    // it shows.
    m_pOwnedContent = m_pPanel;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                                 BOOL bIsListMode)
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pOwnedContent = m_pPanel;
    // Comes after the panel is created, because SetElements adds no elements while m_pPanel is
    // null.
    SetElements(pRibbonBar, arElements, bIsListMode);
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonPaletteButton* pPaletteButton)
{
    CommonInit();
    m_pPanel = new CQVTPRibbonPanel(pPaletteButton);
    m_pPanel->m_pParentMenuBar = this;
    m_pOwnedContent = m_pPanel;
    CQVTPRibbonElementArray arElements;
    if (pPaletteButton != NULL)
    {
        // GetMenuElements fills an untyped CObject array, so the cast below relies on each entry
        // being a ribbon element.
        CObArray arMenu;
        pPaletteButton->GetMenuElements(arMenu);
        for (int i = 0; i < arMenu.GetSize(); i++)
            arElements.Add(static_cast<CQVTPBaseRibbonElement*>(arMenu[i]));
    }
    // A null button still gives a usable bar: an empty panel and no ribbon bar.
    SetElements(pPaletteButton != NULL ? pPaletteButton->GetRibbonBar() : NULL, arElements, FALSE);
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonPanel* pPanel)
{
    CommonInit();
    ASSERT_VALID(pPanel);
    // The copy is created through the source's runtime class, so a derived panel keeps its own
    // behaviour in the popup. A class without dynamic creation has a null m_pfnCreateObject, and
    // then a plain CQVTPRibbonPanel takes its place.
    CRuntimeClass* pClass = pPanel->GetRuntimeClass();
    CObject* pObject = pClass != NULL && pClass->m_pfnCreateObject != NULL ? pClass->CreateObject() : NULL;
    m_pPanel = DYNAMIC_DOWNCAST(CQVTPRibbonPanel, pObject);
    if (m_pPanel == NULL)
    {
        delete pObject;
        m_pPanel = new CQVTPRibbonPanel;
    }
    m_pOwnedContent = m_pPanel;
    // The copy comes before the parent pointers are set, so whatever CopyFrom does to them, the
    // panel, its launch button and its elements end up pointing at this bar.
    m_pPanel->CopyFrom(*pPanel);
    m_pSourcePanel = pPanel;
    m_pPanel->m_pParentMenuBar = this;
    m_pPanel->GetLaunchButton().SetParentMenuBar(this);
    for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        m_pPanel->GetElement(i)->SetParentMenuBar(this);
    // A source panel without a category leaves m_pRibbonBar null. GetRibbonBar then asks the
    // source panel again on each call.
    CQVTPRibbonCategory* pCategory = pPanel->GetParentCategory();
    m_pRibbonBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
}

CQVTPRibbonPanelMenuBar::CQVTPRibbonPanelMenuBar(CQVTPRibbonCategory* pCategory, CSize size)
{
    CommonInit();
    // The bar takes ownership of the category and deletes it in the destructor, so a caller must
    // pass a copy and never a category the ribbon still uses. ShowCategoryPopup does this.
    m_pCategory = pCategory;
    m_pOwnedContent = pCategory;
    m_nCategoryWidth = size.cx;
    m_nCategoryHeight = size.cy;
    if (pCategory != NULL)
    {
        pCategory->m_pParentMenuBar = this;
        m_pRibbonBar = pCategory->GetParentRibbonBar();
    }
}

CQVTPRibbonPanelMenuBar::~CQVTPRibbonPanelMenuBar()
{
    // Keyboard navigation must stop while the content still exists: IsKeyboardTarget compares the
    // navigation's current owner with m_pPanel and m_pCategory, and the ribbon bar would otherwise
    // be left with a pointer to a deleted object.
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL && (m_pPanel != NULL || m_pCategory != NULL) &&
        IsKeyboardTarget())
        pRibbonBar->StopKeyboardNavigation(FALSE);
    if (m_pCategory != NULL && pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL)
    {
        // The minimised ribbon's tab that opened the category shows closed again.
        if (CQVTPRibbonCategory* pActive = pRibbonBar->GetActiveCategory())
        {
            // The tab belongs to the ribbon's active category, not to the copy this bar owns. The
            // area redrawn runs from just above the tab down to the bottom of the ribbon bar.
            CQVTPRibbonTab& tab = pActive->GetTab();
            tab.m_bIsHighlighted = tab.m_bIsDroppedDown = FALSE;
            CRect rect = tab.GetRect();
            rect.InflateRect(1, 1);
            CRect rectBar;
            pRibbonBar->GetClientRect(rectBar);
            rect.bottom = rectBar.bottom;
            pRibbonBar->RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    // The content is deleted once, through the typed pointer that matches it. For a bar built with
    // a null category both m_pOwnedContent and m_pPanel are null, so the first branch matches and
    // deletes nothing.
    if (m_pOwnedContent == m_pPanel)
        delete m_pPanel;
    else if (m_pOwnedContent == m_pCategory)
        delete m_pCategory;
    else
        delete m_pOwnedContent;
    if (m_bKeyTips && CQVTPPopupMenu::GetActiveMenu() != NULL && CQVTPPopupMenu::GetActiveMenu()->IsWindowVisible())
        CQVTPPopupMenu::UpdateAllShadows();
}

void CQVTPRibbonPanelMenuBar::SetElements(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                          BOOL bIsListMode)
{
    // The bar and the list flag are stored before AddElement runs, since AddElement hands
    // m_pRibbonBar to the copies. Existing elements are removed first, so a second call replaces
    // the content instead of adding to it.
    m_pRibbonBar = pRibbonBar;
    m_bIsElementList = TRUE;
    if (m_pPanel == NULL)
        return;
    m_pPanel->m_bIsListMode = bIsListMode;
    m_pPanel->m_nXMargin = 2;
    m_pPanel->m_nYMargin = 2;
    m_pPanel->RemoveAll();
    for (int i = 0; i < arElements.GetSize(); i++)
        AddElement(arElements[i]);
}

void CQVTPRibbonPanelMenuBar::AddElement(CQVTPBaseRibbonElement* pSrc)
{
    if (m_pPanel == NULL || pSrc == NULL)
        return;
    // CreateEmpty lets the element choose the class of its copy; an element that returns null is
    // left out. The display flags are set after CopyFrom, so the source's values cannot override
    // them. SetOriginal is the link FindCopyOf uses to get from a ribbon element to its copy.
    CQVTPBaseRibbonElement* pCopy = pSrc->CreateEmpty();
    if (pCopy == NULL)
        return;
    pCopy->CopyFrom(*pSrc);
    pCopy->SetOriginal(pSrc);
    pCopy->m_bCompactMode = TRUE;
    pCopy->m_bIntermediateMode = FALSE;
    pCopy->SetParentMenuBar(this);
    m_pPanel->AddElement(pCopy);
    // The popup's panel has no category: the copy still finds the ribbon bar, so that its
    // own menus can open.
    if (pCopy->GetRibbonBar() == NULL)
        pCopy->SetParentRibbonBar(m_pRibbonBar);
}

// ---- the bar: queries ---------------------------------------------------------------------------

BOOL CQVTPRibbonPanelMenuBar::IsInPaletteMenu() const
{
    return m_pPanel != NULL && m_pPanel->IsMainPanel();
}

CQVTPRibbonBar* CQVTPRibbonPanelMenuBar::GetRibbonBar() const
{
    // The stored bar wins. Otherwise the source panel's category is asked, which covers a panel
    // that had no category when the popup was built.
    if (m_pRibbonBar != NULL)
        return m_pRibbonBar;
    if (m_pSourcePanel != NULL && m_pSourcePanel->GetParentCategory() != NULL)
        return m_pSourcePanel->GetParentCategory()->GetParentRibbonBar();
    return NULL;
}


CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::HitTestElement(CPoint point)
{
    if (m_pCategory != NULL)
        return m_pCategory->HitTest(point, TRUE);
    return m_pPanel != NULL ? m_pPanel->HitTest(point) : NULL;
}

CQVTPRibbonButton* CQVTPRibbonPanelMenuBar::GetDroppedDownButton()
{
    CQVTPBaseRibbonElement* pElement = NULL;
    if (m_pCategory != NULL)
        pElement = AskCategory(m_pCategory, &CQVTPRibbonPanel::GetDroppedDownElement);
    else if (m_pPanel != NULL)
        pElement = m_pPanel->GetDroppedDownElement();
    // An open element that is not a CQVTPRibbonButton gives NULL here, the same answer as no open
    // element.
    return DYNAMIC_DOWNCAST(CQVTPRibbonButton, pElement);
}

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::GetFocusedElement()
{
    if (m_pCategory != NULL)
        return AskCategory(m_pCategory, &CQVTPRibbonPanel::GetFocusedElement);
    return m_pPanel != NULL ? m_pPanel->GetFocusedElement() : NULL;
}

CQVTPBaseRibbonElement* CQVTPRibbonPanelMenuBar::FindCopyOf(CQVTPBaseRibbonElement* pSrc)
{
    // Searches the bar's own panel, so a bar that shows a category returns NULL.
    if (m_pPanel == NULL || pSrc == NULL)
        return NULL;
    for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = m_pPanel->GetElement(i)->FindByOriginal(pSrc))
            return pFound;
    return NULL;
}

CQVTPRibbonPanelMenu* CQVTPRibbonPanelMenuBar::GetPanelMenu() const
{
    // The parent exists only once the bar has a window. Before that the result is NULL, and
    // callers such as CalcContentSize have to work without the popup.
    return GetSafeHwnd() != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenu, GetParent()) : NULL;
}

CQVTPRibbonPanelMenuBar* CQVTPRibbonPanelMenuBar::GetParentPanelMenuBar() const
{
    // Goes from this bar to its popup, to the parent popup and to that popup's bar. A missing
    // step, or a parent menu with another kind of bar, gives NULL.
    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    CQVTPPopupMenu* pParent = pMenu != NULL ? pMenu->GetParentPopupMenu() : NULL;
    return pParent != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pParent->GetMenuBar()) : NULL;
}

BOOL CQVTPRibbonPanelMenuBar::IsBackstage() const { return IsBackstageView(); }

void CQVTPRibbonPanelMenuBar::DrawHook(CDC* pDC)
{
    // The category's own hook draws nothing.
    if (m_pCategory == NULL && m_pPanel != NULL)
        m_pPanel->DrawExtra(pDC);
}

// ---- the bar: size, layout, painting ------------------------------------------------------------

namespace
{
// A client DC of the ribbon bar (the screen without one) with the bar's font, else the menu font.
class CRibbonFontDC
{
public:
    // With no usable window the DC is created on NULL, which is the screen, so text can be
    // measured before a ribbon bar window exists.
    explicit CRibbonFontDC(CWnd* pWnd) : m_dc(pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? pWnd : NULL)
    {
        HFONT hFont = pWnd != NULL && pWnd->GetSafeHwnd() != NULL ? (HFONT)pWnd->SendMessage(WM_GETFONT) : NULL;
        m_pOldFont = m_dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
    }
    // The old font goes back in the destructor body, which runs before m_dc is destroyed, so the
    // DC is never released with the ribbon's font still selected.
    ~CRibbonFontDC() { m_dc.SelectObject(m_pOldFont); }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CClientDC m_dc;
    CFont* m_pOldFont;
};
} // namespace

void CQVTPRibbonPanelMenuBar::SetFixedSize(int nWidth, int nHeight)
{
    // A gallery's drop-down stays as wide as its palette without the scroll bar.
    int nMinWidth = 0;
    // With a palette width of 200 and a scroll bar of 17, the minimum is 200 - 17 - 2 = 181: a
    // request for 150 becomes 181 and one for 250 stays. Without a gallery the minimum is 0, so a
    // negative width becomes 0.
    if (m_pPanel != NULL && m_pPanel->m_pPaletteButton != NULL)
        nMinWidth = m_pPanel->GetPaletteMenuSize().cx - ::GetSystemMetrics(SM_CXVSCROLL) - 2;
    m_nFixedWidth = std::max(nWidth, nMinWidth);
    m_nFixedHeight = nHeight;
}

CSize CQVTPRibbonPanelMenuBar::CalcMenuSize()
{
    return CalcContentSize(FALSE);
}

void CQVTPRibbonPanelMenuBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The panel fills the popup inside its border: a toolbar's margins and gripper would be
    // strips the panel never paints.
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
}

CSize CQVTPRibbonPanelMenuBar::CalcContentSize(BOOL /*bVertical*/)
{
    if (m_pCategory != NULL)
        return CSize(m_nCategoryWidth, m_nCategoryHeight);
    if (m_pPanel == NULL)
        return CSize(10, 10);
    m_pPanel->m_bSizeIsLocked = m_bScreenWidth;
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    CRibbonFontDC dc(pRibbonBar);

    if (m_bMenuMode)
    {
        // The mode and look are set before Reposition, so the trial placement already uses them.
        m_pPanel->m_bMenuMode = TRUE;
        m_pPanel->m_bMenuLook = m_bHasImageColumn;
        m_pPanel->Reposition(dc.Get(), CRect(0, 0, m_nFixedWidth, m_nFixedHeight));
        CSize size = m_pPanel->GetRect().Size();
        if (m_nFixedWidth <= 0 && m_nFixedHeight <= 0)
            return size;
        // For content of 150 x 300, a fixed size of 180 x 200 gives 180 x 200 and the popup
        // scrolls, while a gallery gets 180 x 300 because its fixed height is a minimum. A fixed
        // size of 180 x 0 also gives 180 x 300.
        size.cx = std::max<int>(size.cx, m_nFixedWidth);
        if (m_nFixedHeight <= 0)
            return size;
        if (m_pPanel->m_pPaletteButton != NULL)
            return CSize(size.cx, std::max<int>(size.cy, m_nFixedHeight));
        // Content taller than the fixed height scrolls in the popup.
        if (m_nFixedHeight < size.cy)
            if (CQVTPRibbonPanelMenu* pMenu = GetPanelMenu())
                pMenu->SetScrollable(TRUE);
        return CSize(size.cx, m_nFixedHeight);
    }

    if (m_pPanel->m_pPaletteButton != NULL)
    {
        // A gallery's drop-down takes the height its rows need (the popup scrolls what does
        // not fit on the screen), not the height of a panel in the ribbon; its width comes
        // from the columns the gallery asked for, plus the scroll bar column.
        m_pPanel->Reposition(dc.Get(), CRect(0, 0, 32767, 0));
        CSize size = m_pPanel->GetRect().Size();
        // Measured unbounded the palette shows no scroll bar; placed in the popup it does.
        if (!m_pPanel->m_pPaletteButton->m_bMenuResize)
            size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        // Placed with scroll inside, the visible height keeps 4 pixels under the top rows and,
        // without bottom rows, 4 above the bottom: room for them, or rows that fit would scroll.
        CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
        // With both menu areas empty this adds 0 + 4 = 4 pixels. A top area alone adds 8, both
        // areas add 4, and a bottom area alone adds none.
        if (pMenu != NULL && pMenu->IsScrollable())
            size.cy += (m_pPanel->m_rectMenuAreaTop.IsRectEmpty() ? 0 : 4) +
                       (m_pPanel->m_rectMenuAreaBottom.IsRectEmpty() ? 4 : 0);
        // The fixed size acts as a lower limit for a gallery and does not cut off taller content.
        size.cx = std::max<int>(size.cx, m_nFixedWidth);
        if (m_nFixedHeight > 0)
            size.cy = std::max<int>(size.cy, m_nFixedHeight);
        return size;
    }
    if (m_bIsElementList && m_pPanel->GetWidths().GetSize() == 0)
    {
        // A fresh element list has no widths yet, so they are computed here with a practically
        // unlimited height. Other panels must arrive with their widths, or the size below falls
        // back to 10 x 10.
        CWaitCursor wait;
        m_pPanel->RecalcWidths(dc.Get(), 32767);
    }
    const CArray<int, int>& arWidths = m_pPanel->GetWidths();
    if (arWidths.GetSize() == 0)
        return CSize(10, 10);

    const int nXMargin = m_pPanel->m_nXMargin, nYMargin = m_pPanel->m_nYMargin;
    auto PanelHeight = [&]() {
        // The height the panels have in the ribbon, when the content comes from a panel there.
        CQVTPRibbonCategory* pCategory = m_pSourcePanel != NULL ? m_pSourcePanel->GetParentCategory() : NULL;
        int nHeight = pCategory != NULL ? pCategory->GetPanelHeight(dc.Get()) : 0;
        if (nHeight <= 0)
            nHeight = m_pPanel->GetCaptionSize(dc.Get()).cy + m_pPanel->CalcContentHeight(dc.Get());
        return nHeight - 2 * nYMargin;
    };
    // The trial rectangle, in which 32767 stands for no limit in that direction. In list mode with
    // a margin of 2, widths of 300, 220 and 150 give 220 + 8 = 228. With only 300 and 220, or with
    // m_bListStart set, the result is 300 + 8 = 308.
    int cx = 0, cy = 0;
    if (m_pPanel->m_bAlignByColumn && !m_pPanel->m_bIsListMode && !m_pPanel->HasMenuLook())
    {
        cx = 32767;
        cy = PanelHeight();
    }
    else if (m_bScreenWidth)
    {
        cx = arWidths[0] + 2 * nXMargin;
        cy = 32767;
    }
    else if (m_pPanel->m_bIsListMode)
    {
        // A long list opens at its second-widest layout.
        cx = (arWidths.GetSize() >= 3 && !m_bListStart ? arWidths[1] : arWidths[0]) + 4 * nXMargin;
        cy = 32767;
    }
    else
    {
        cx = arWidths[0] + 4 * nXMargin;
        cy = PanelHeight();
    }
    m_pPanel->Reposition(dc.Get(), CRect(0, 0, cx, cy));
    // Kept for ArrangeButtons, which must repeat this placement: the size returned for an element
    // list is smaller than the rectangle used here, and wrapping inside the smaller one could
    // differ.
    m_sizeTrial = CSize(cx, cy);

    if (m_bIsElementList && !m_bScreenWidth)
    {
        // An element list is as large as the union of its visible elements plus a margin on each
        // side: elements covering 120 x 60 with margins of 2 give 124 x 64. Elements with an empty
        // rectangle take no space.
        CRect rectBounds(0, 0, 0, 0);
        for (int i = 0; i < m_pPanel->GetElementCount(); i++)
        {
            const CRect rect = m_pPanel->GetElement(i)->GetRect();
            if (!rect.IsRectEmpty())
                rectBounds.UnionRect(rectBounds, rect);
        }
        return CSize(rectBounds.Width() + 2 * nXMargin, rectBounds.Height() + 2 * nYMargin);
    }
    return m_pPanel->GetRect().Size();
}

BOOL CQVTPRibbonPanelMenuBar::IsKeyboardTarget() const
{
    // A ribbon bar with a negative navigation level counts as not navigating.
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (pRibbonBar == NULL || pRibbonBar->GetKeyboardNavigationLevel() < 0)
        return FALSE;
    CObject* pOwner = pRibbonBar->GetKeyboardNavLevelCurrent();
    // The null test is needed because one of m_pPanel and m_pCategory is normally null: without
    // it, navigation with no current owner would match the unused pointer.
    return pOwner != NULL && (pOwner == m_pPanel || pOwner == m_pCategory);
}

void CQVTPRibbonPanelMenuBar::ArrangeButtons()
{
    if (GetSafeHwnd() == NULL)
        return;
    // No placement happens during a shadow update or a command. The request is kept in
    // m_bLayoutPending, so the work can be done later, for example through RefreshLayout.
    if (m_bShadowUpdate || m_bInCommand)
    {
        m_bLayoutPending = TRUE;
        return;
    }
    m_bLayoutPending = FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    // Leaves one pixel on each side for the border that DoPaint draws around a flat bar.
    if (m_bFlat)
        rectClient.DeflateRect(1, 1);
    CRibbonFontDC dc(GetRibbonBar() != NULL ? (CWnd*)GetRibbonBar() : (CWnd*)this);

    if (m_pCategory != NULL)
    {
        m_pCategory->SetRect(rectClient);
        m_pCategory->RecalcLayout(dc.Get());
        return;
    }
    if (m_pPanel == NULL)
        return;
    CQVTPRibbonPanelMenu* pMenu = GetPanelMenu();
    // The scroll state is passed to the panel before Reposition, which places the elements by it.
    // m_bScrollInside holds for this placement only and is cleared at the end, so later measuring
    // starts without it.
    m_pPanel->m_bScrollInside = (pMenu != NULL && pMenu->IsScrollable()) || m_bFlat;
    if (!IsBackstageView())
        m_pPanel->m_nScrollOffset = m_iOffset;
    // A free element list is reported by its elements' bounding box, without the caption row
    // the panel keeps room for: it is placed again in the rectangle it was measured in.
    CRect rectLayout = rectClient;
    if (m_bIsElementList && !m_bMenuMode && !m_bScreenWidth && m_sizeTrial != CSize(0, 0))
        rectLayout = CRect(rectClient.TopLeft(), m_sizeTrial);
    m_pPanel->Reposition(dc.Get(), rectLayout);
    m_pPanel->ShowElementsWindows(dc.Get());
    // Key tips follow the elements, so they are updated after the new placement. IsKeyboardTarget
    // has already established that there is a ribbon bar.
    if (IsKeyboardTarget())
        GetRibbonBar()->UpdateKeyTips(TRUE);
    m_pPanel->m_bScrollInside = FALSE;
}

void CQVTPRibbonPanelMenuBar::DoPaint(CDC* pDCPaint)
{
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    CRect rectClient;
    GetClientRect(rectClient);
    // Painting goes through a memory DC, which avoids flicker. Its clip region is limited to the
    // area that needs paint.
    CQVTPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CQVTPVisualManager* pTheme = CQVTPVisualManager::GetInstance();

    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgnClip);
    CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
    HFONT hFont = pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL ? (HFONT)pRibbonBar->SendMessage(WM_GETFONT) : NULL;
    CFont* pOldFont = pDC->SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &qvtpGlobalData.FontRegular);
    pDC->SetBkMode(TRANSPARENT);

    // The category background is drawn 3 pixels larger on each side, so its outer edge falls
    // outside the client area and does not show.
    CRect rectGrown = rectClient;
    rectGrown.InflateRect(3, 3);
    if (m_pCategory != NULL)
    {
        pTheme->OnDrawRibbonCategory(pDC, m_pCategory, rectGrown);
        m_pCategory->Draw(pDC);
    }
    else if (m_pPanel != NULL)
    {
        if (m_bFlat)
            pTheme->OnFillRibbonMenuBarBackground(pDC, this, rectClient);
        else if (CQVTPRibbonCategory* pCategory = m_pPanel->GetParentCategory())
        {
            // The category draws as the popup's backdrop, as it does under the ribbon bar.
            CQVTPRibbonPanelMenuBar* pSaved = pCategory->m_pParentMenuBar;
            // The swap lasts for this one theme call. The category is not owned by this bar and
            // outlives the paint, so its old parent must be put back at once.
            pCategory->m_pParentMenuBar = this;
            pTheme->OnDrawRibbonCategory(pDC, pCategory, rectGrown);
            pCategory->m_pParentMenuBar = pSaved;
        }
        else if (m_bScreenWidth)
            pTheme->OnFillRibbonMenuFrameBackground(pDC, GetPanelMenu(), rectClient);
        else
        {
            // A gallery's palette has no image column; its menu rows fill their own areas.
            const BOOL bNoGutter = m_bNoImageGutter;
            m_bNoImageGutter = bNoGutter || m_pPanel->m_pPaletteButton != NULL;
            pTheme->OnFillBarBackground(pDC, this, rectClient, rectClip);
            m_bNoImageGutter = bNoGutter;
        }
        m_pPanel->Draw(pDC);
    }
    // The border comes last, so the panel's drawing cannot cover it.
    if (m_bFlat)
        pTheme->OnDrawControlBorder(pDC, rectClient, this, FALSE);
    pDC->SelectObject(pOldFont);
    pDC->SelectClipRgn(NULL);
}

void CQVTPRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CQVTPRibbonCmdUI state;
    state.m_pOther = this;  // the bar stands for the updated element's window
    if (m_pCategory != NULL)
    {
        // One state object serves all panels in turn.
        for (int i = 0; i < m_pCategory->GetPanelCount(); i++)
            m_pCategory->GetPanel(i)->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    }
    else if (m_pPanel != NULL)
        m_pPanel->OnUpdateCmdUI(&state, pTarget, bDisableIfNoHndler);
    UpdateDialogControls(pTarget, bDisableIfNoHndler);

    // Opened from a key tip: the keyboard navigation moves into the popup once.
    if (m_bKeyTipsPending && bDisableIfNoHndler)
    {
        // Cleared before the key tips are shown, so later updates do not move the navigation
        // again. A panel that already has an element dropped down gets no key tips of its own.
        m_bKeyTipsPending = FALSE;
        CQVTPRibbonBar* pRibbonBar = GetRibbonBar();
        if (pRibbonBar != NULL && pRibbonBar->GetSafeHwnd() != NULL)
        {
            if (m_pCategory != NULL)
                pRibbonBar->ShowKeyTips(m_pCategory, FALSE);
            else if (m_pPanel != NULL && m_pPanel->GetDroppedDownElement() == NULL)
                pRibbonBar->ShowKeyTips(m_pPanel, FALSE);
        }
        CQVTPPopupMenu::UpdateAllShadows();
    }
}

// ---- the popup ------------------------------------------------------------------------------------

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu() {}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonBar* pRibbonBar, const CQVTPRibbonElementArray& arElements,
                                           BOOL bIsListMode)
    : m_wndRibbonBar(pRibbonBar, arElements, bIsListMode)
{
}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonPaletteButton* pPaletteButton) : m_wndRibbonBar(pPaletteButton)
{
    // The bar member is constructed before this body runs, so the palette panel already exists
    // when InitElementForm asks for it.
    InitElementForm(pPaletteButton);
}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonPanel* pPanel) : m_wndRibbonBar(pPanel) {}

CQVTPRibbonPanelMenu::CQVTPRibbonPanelMenu(CQVTPRibbonCategory* pCategory, CSize size)
    : m_wndRibbonBar(pCategory, size)
{
}

CQVTPRibbonPanelMenu::~CQVTPRibbonPanelMenu() {}

void CQVTPRibbonPanelMenu::InitElementForm(CQVTPRibbonPaletteButton* pPaletteButton)
{
    // Set before the early return, so a gallery popup can scroll even if the user cannot resize
    // it.
    m_bScrollable = TRUE;
    CQVTPRibbonPanel* pPanel = GetPanel();
    if (pPaletteButton == NULL || !pPaletteButton->m_bMenuResize || pPanel == NULL)
        return;
    // The user may shrink the popup down to the palette's smallest sensible size.
    const int nBorder = GetBorderSize();
    const CSize sizePalette = pPanel->GetPaletteMenuSize();
    // The border counts on both sides: a palette of 200 x 120 with a border of 3 gives a minimum
    // of 206 x 126. Vertical-only resizing uses just the 126.
    const CSize sizeMin(sizePalette.cx + 2 * nBorder, sizePalette.cy + 2 * nBorder);
    if (pPaletteButton->m_bMenuResizeVertical)
        EnableVertResize(sizeMin.cy);
    else
        EnableResize(sizeMin);
}

void CQVTPRibbonPanelMenu::RefreshLayout()
{
    // Nothing is placed or redrawn unless a layout is waiting, so repeated calls are cheap.
    if (!IsLayoutPending())
        return;
    m_wndRibbonBar.ArrangeButtons();
    // RDW_FRAME includes the popup's border and RDW_ALLCHILDREN the bar inside it, so both are
    // redrawn for the new placement.
    RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // The window the popup belongs to shows the new size at once.
    if (HWND hTop = ::GetAncestor(GetSafeHwnd(), GA_ROOTOWNER))
        ::UpdateWindow(hTop);
    m_bIsResizing = FALSE;
    m_wndRibbonBar.m_bLayoutPending = FALSE;
}


BOOL CQVTPRibbonPanelMenu::IsRibbonPanelMenu() const
{
    return m_bForceRibbonPanelMenu || (GetPanel() != NULL && GetPanel()->IsMainPanel());
}

BOOL CQVTPRibbonPanelMenu::AllowsParentClick() const
{
    return m_wndRibbonBar.IsFloatyBar() && !m_wndRibbonBar.m_bScreenWidth;
}

BOOL CQVTPRibbonPanelMenu::CanScrollUp() const { return m_wndRibbonBar.GetOffset() > 0; }

BOOL CQVTPRibbonPanelMenu::CanScrollDown() const { return GetPanel() == NULL || GetPanel()->m_bNeedsScroll; }

void CQVTPRibbonPanelMenu::DrawMenu(CDC* pDC)
{
    CQVTPPopupMenu::DrawMenu(pDC);
    m_wndRibbonBar.DrawHook(pDC);
}

int CQVTPRibbonPanelMenu::GetBorderSize() const
{
    // A popup that looks like a menu keeps the ordinary menu border; for the others the theme
    // decides. InitElementForm adds this value to the smallest size, so both must agree.
    if (m_wndRibbonBar.IsMenuLook())
        return CQVTPPopupMenu::GetBorderSize();
    return CQVTPVisualManager::GetInstance()->GetRibbonPopupBorderSize(this);
}

// ---- opening the popups -------------------------------------------------------------------------------

namespace
{
BOOL IsRTL(CWnd* pWnd) { return pWnd != NULL && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0; }

// Creates the popup's window and registers it with the element; null when it failed (the
// popup has freed itself then).
CQVTPRibbonPanelMenu* OpenFor(CQVTPRibbonPanelMenu* pMenu, CQVTPBaseRibbonElement* pElement, CWnd* pWnd, CPoint pt)
{
    // The element is told about the popup only after the window exists, so a failed creation
    // leaves it with no pointer to a freed menu. After a failure pMenu must not be used.
    pMenu->SetParentRibbonElement(pElement);
    if (!pMenu->CreateMenuWindow(pWnd, pt.x, pt.y, NULL, FALSE, TRUE))
        return NULL;
    pElement->SetDroppedDownMenu(pMenu);
    return pMenu;
}
} // namespace

CQVTPRibbonPanelMenu* CQVTPRibbonPanelMenu::ShowSubItems(CQVTPRibbonButton* pButton)
{
    // All conditions are checked before anything is allocated, so an early return has nothing to
    // free.
    CWnd* pHost = pButton != NULL ? pButton->GetHostWnd() : NULL;
    CQVTPRibbonBar* pBar = pButton != NULL ? pButton->GetRibbonBar() : NULL;
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL ||
        pButton->GetSubItemCount() == 0)
        return NULL;

    CQVTPRibbonElementArray arSubItems;
    BOOL bGutter = TRUE;
    for (int i = 0; i < pButton->GetSubItemCount(); i++)
    {
        CQVTPBaseRibbonElement* pSubItem = pButton->GetSubItem(i);
        arSubItems.Add(pSubItem);
        // One sub-item without m_bMenuGutter removes the image column for the whole menu.
        bGutter = bGutter && pSubItem->m_bMenuGutter;
    }
    CQVTPBaseRibbonElement* pOriginal = pButton->GetOriginal();
    if (pOriginal != NULL && pOriginal->GetParentPanel() != NULL && pOriginal->GetParentPanel()->IsMenuMode())
        bGutter = FALSE;

    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pBar, arSubItems);
    // Must precede OpenFor, because CalcContentSize takes a different path in menu mode.
    pMenu->SetMenuMode(TRUE);

    CRect rect = pButton->GetRect();
    pHost->ClientToScreen(rect);
    const BOOL bRTL = IsRTL(pHost);
    const BOOL bRight = pButton->m_bRightAlignMenu && !bRTL;
    // For a button at (100, 40) to (180, 62) on the screen, the menu opens at (100, 62), or at
    // (180, 62) when right-aligned or mirrored. Inside a menu-style panel it opens beside the
    // button, at (180, 40), or at (100, 40) when mirrored.
    CPoint pt(bRight || bRTL ? rect.right : rect.left, rect.bottom);
    if (pButton->IsInMenuStylePanel())
        pt = CPoint(bRTL ? rect.left : rect.right, rect.top);
    else
        pMenu->SetRightAlign(bRight || (pButton->m_bSubItemOption && pButton->m_bRightAlignMenu && !bRTL));

    // A panel that offers a menu area hosts the sub-items there.
    CQVTPRibbonPanel* pParentPanel = pButton->GetParentPanel();
    const CRect rectArea = pParentPanel != NULL ? pParentPanel->GetMenuAreaRect() : CRect(0, 0, 0, 0);
    if (!rectArea.IsRectEmpty())
    {
        // The area replaces the position, alignment and image column chosen above. Its size
        // becomes the menu's fixed size, so a longer list scrolls inside the area instead of
        // growing past it.
        CRect rectScreen = rectArea;
        pHost->ClientToScreen(rectScreen);
        pMenu->SetFixedSize(rectScreen.Width(), rectScreen.Height());
        pt = rectScreen.TopLeft();
        bGutter = FALSE;
        pMenu->SetRightAlign(FALSE);
    }
    pMenu->SetImageColumn(bGutter);
    return OpenFor(pMenu, pButton, pHost, pt);
}

CQVTPRibbonPanelMenu* CQVTPRibbonPanelMenu::ShowCollapsedPopup(CQVTPRibbonPanel* pPanel, CQVTPBaseRibbonElement* pElement)
{
    if (pPanel == NULL)
        return NULL;
    if (pElement == NULL)
        pElement = &pPanel->GetDefaultButton();
    CQVTPRibbonCategory* pCategory = pPanel->GetParentCategory();
    // An element inside a popup opens from that popup's bar. Others open from the ribbon bar, so a
    // panel with neither cannot open.
    CWnd* pWnd = pElement->GetParentMenuBar();
    if (pWnd == NULL && pCategory != NULL)
        pWnd = pCategory->GetParentRibbonBar();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    // Done before the element's rectangle is read below, since scrolling the category moves it. A
    // menu copy is not part of the category and is left out.
    if (pCategory != NULL && !pElement->IsMenuCopy())
        pCategory->EnsureVisible(pElement);

    // Opened before the category ever laid out: the ladder first.
    if (pPanel->GetWidths().GetSize() == 0)
    {
        CWnd* pBarWnd = pCategory != NULL ? (CWnd*)pCategory->GetParentRibbonBar() : pWnd;
        CRibbonFontDC dc(pBarWnd);
        const int nHeight = pCategory != NULL ? pCategory->GetPanelHeight(dc.Get()) : 0;
        // The widths are computed on the source panel, before the popup copies it. CalcContentSize
        // fills missing widths only for element lists.
        pPanel->RecalcWidths(dc.Get(), nHeight);
    }

    CRect rect = pElement->GetRect();
    pWnd->ClientToScreen(rect);
    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pPanel);
    return OpenFor(pMenu, pElement, pWnd, CPoint(IsRTL(pWnd) ? rect.right : rect.left, rect.bottom));
}

CQVTPRibbonPanelMenu* CQVTPRibbonPanelMenu::ShowCategoryPopup(CQVTPRibbonCategory* pCategory)
{
    CQVTPRibbonBar* pBar = pCategory != NULL ? pCategory->GetParentRibbonBar() : NULL;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    // The popup's bar deletes the category it is given, so it gets a copy. The popup is still
    // registered with the original's tab, which is the one on the ribbon bar.
    CQVTPRibbonCategory* pCopy = new CQVTPRibbonCategory;
    pCopy->CopyFrom(*pCategory);

    // As wide as the bar, as tall as the category shows when the ribbon is expanded.
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    int nHeight = 0;
    {
        // The inner block releases the DC and restores its font before the popup opens.
        CRibbonFontDC dc(pBar);
        nHeight = pCategory->GetPanelHeight(dc.Get());
    }
    CPoint pt(rectBar.left, pBar->GetTabsRect().bottom);
    pBar->ClientToScreen(&pt);
    CQVTPRibbonPanelMenu* pMenu = new CQVTPRibbonPanelMenu(pCopy, CSize(rectBar.Width(), nHeight));
    return OpenFor(pMenu, &pCategory->GetTab(), pBar, pt);
}
