// The ribbon category: how its width is shared among its panels, their placing and
// scrolling, painting and mouse input; its tab and its two scroll buttons.
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"

#include <algorithm>

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPopupMenu.h"
#include "QVTPRibbonSupport.h"
#include "QVTPVisualManager.h"

#include <afxframe.h>

// Lays out, scrolls, paints and routes input for one ribbon page, whether it sits in the bar or in
// a popup. RecalcLayout measures each panel into a ladder of widths, picks a step per panel until
// the row fits, then places the panels and decides which scroll buttons show. Later calls lean on
// that state: Scroll moves the placed panels without choosing steps again, and painting and hit
// testing read the stored rectangles, where an empty one means not shown. Cached widths of -1
// force a fresh distribution. The tab and scroll buttons are embedded elements that reach the
// category through their parent pointer.
IMPLEMENT_DYNCREATE(CQVTPRibbonCategory, CQVTPBaseAccessibleObject)
IMPLEMENT_DYNCREATE(CQVTPRibbonTab, CQVTPBaseRibbonElement)
IMPLEMENT_DYNCREATE(CQVTPRibbonCategoryScroll, CQVTPRibbonButton)

#define G qvtpGlobalData

namespace
{
// Width of the panel at its current step, with the index clamped into the ladder: for widths 300,
// 200, 90 an index of 5 gives 90 and -1 gives 300. A panel not yet measured has no ladder and
// counts as 0.
int LadderWidth(const CQVTPRibbonPanel* pPanel)
{
    const int nSize = (int)pPanel->m_arWidths.GetSize();
    if (nSize == 0)
        return 0;
    return pPanel->m_arWidths[std::min<int>(std::max<int>(pPanel->m_nCurrWidthIndex, 0), nSize - 1)];
}

BOOL IsScaled() { return G.IsImageScalingOn && G.ImageScale != 1.0; }
} // namespace

// ---- construction ------------------------------------------------------------------------------

CQVTPRibbonCategory::CQVTPRibbonCategory() { CommonInit(); }

// CommonInit runs first so that the embedded elements already know their category. A resource ID
// of 0 leaves that image list unloaded, and the count checks below keep an empty list from being
// resampled.
CQVTPRibbonCategory::CQVTPRibbonCategory(CQVTPRibbonBar* pBar, LPCTSTR lpszName, UINT uiSmallImagesResID,
                                         UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
{
    CommonInit();
    m_pParentRibbonBar = pBar;
    SetName(lpszName);
    m_SmallImages.SetImageSize(sizeSmallImage);
    m_LargeImages.SetImageSize(sizeLargeImage);
    if (uiSmallImagesResID != 0)
        m_SmallImages.Load(uiSmallImagesResID);
    if (uiLargeImagesResID != 0)
        m_LargeImages.Load(uiLargeImagesResID);
    // Only the standard sizes follow the global scale.
    if (IsScaled())
    {
        if (sizeSmallImage == CSize(16, 16) && m_SmallImages.GetCount() > 0)
            m_SmallImages.ResampleStrip(G.ImageScale);
        if (sizeLargeImage == CSize(32, 32) && m_LargeImages.GetCount() > 0)
            m_LargeImages.ResampleStrip(G.ImageScale);
    }
}

// Shared by both constructors. The empty rectangle marks a category that has not been laid out,
// for which RecalcLayout and Draw return at once.
void CQVTPRibbonCategory::CommonInit()
{
    m_rect.SetRectEmpty();
    m_Tab.SetParentCategory(this);
    m_Caption.SetParentCategory(this);
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.SetParentCategory(this);
    // This flag is the direction the button later passes to Scroll.
    m_ScrollLeft.m_bIsLeft = TRUE;
}

// The category owns its panels and hidden elements, so whatever is handed to AddPanel or AddHidden
// must come from new and must not be deleted elsewhere.
CQVTPRibbonCategory::~CQVTPRibbonCategory()
{
    for (int i = 0; i < GetPanelCount(); i++)
        delete m_arPanels[i];
    m_arPanels.RemoveAll();
    for (INT_PTR i = 0; i < m_arHiddenElements.GetSize(); i++)
        delete m_arHiddenElements[i];
    m_arHiddenElements.RemoveAll();
}

// Duplicates the source's settings, images and panels into this category. Panels are new objects
// appended to m_arPanels, while hidden elements are not copied and stay with the source alone.
// Copying onto itself does nothing.
void CQVTPRibbonCategory::CopyFrom(CQVTPRibbonCategory& src)
{
    if (&src == this)
        return;
    m_strName = src.m_strName;
    m_bIsActive = src.m_bIsActive;
    m_bIsVisible = src.m_bIsVisible;
    m_nCopiedA = src.m_nCopiedA;
    m_nKey = src.m_nKey;
    m_bFixedOrder = src.m_bFixedOrder;
    m_bIsCustom = src.m_bIsCustom;

    for (int i = 0; i < src.GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pSrc = src.m_arPanels[i];
        // Creating through the runtime class keeps the derived type, so a main panel is copied as
        // a main panel. A class that cannot be created dynamically yields NULL, and that panel is
        // skipped.
        CQVTPRibbonPanel* pPanel = DYNAMIC_DOWNCAST(CQVTPRibbonPanel, pSrc->GetRuntimeClass()->CreateObject());
        if (pPanel == NULL)
            continue;
        pPanel->CopyFrom(*pSrc);
        pPanel->m_btnDefault.CopyFrom(pSrc->m_btnDefault);
        pPanel->m_btnDefault.SetOriginal(&pSrc->m_btnDefault);
        // The copy's panels answer to the copy (its popup bar, its scrolling), not the source.
        pPanel->m_pParent = this;
        m_arPanels.Add(pPanel);
    }

    m_pParentRibbonBar = src.m_pParentRibbonBar;
    m_rect = src.m_rect;
    m_Tab.CopyFrom(src.m_Tab);
    // Needed after the element copy for the same reason as for the scroll buttons below: otherwise
    // the tab would go on naming and activating itself by the source category.
    m_Tab.SetParentCategory(this);
    m_nCopiedB = src.m_nCopiedB;
    m_nContextID = src.m_nContextID;
    m_pParentMenuBar = src.m_pParentMenuBar;
    src.m_SmallImages.CloneInto(m_SmallImages);
    src.m_LargeImages.CloneInto(m_LargeImages);
    m_arCollapseOrder.Copy(src.m_arCollapseOrder);
    // The element copy takes the source's category; the copy's buttons scroll the copy.
    m_ScrollLeft.CopyFrom(src.m_ScrollLeft);
    m_ScrollLeft.SetParentCategory(this);
    m_ScrollRight.CopyFrom(src.m_ScrollRight);
    m_ScrollRight.SetParentCategory(this);
    // m_rect was copied, so without this reset a width kept from before could match it and
    // RecalcLayout would skip distributing the new panels.
    m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
}

// Takes ownership of the panel and returns the same pointer, or NULL for NULL. Both cached widths
// are dropped because the new panel changes the row; the layout itself waits for the next
// RecalcLayout.
CQVTPRibbonPanel* CQVTPRibbonCategory::AddPanel(CQVTPRibbonPanel* pPanel)
{
    if (pPanel == NULL)
        return NULL;
    pPanel->m_pParent = this;
    m_arPanels.Add(pPanel);
    m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
    return pPanel;
}

// Takes ownership of an element that belongs to the category but to no panel. It can be found by
// command or text, yet it is never laid out or drawn here.
void CQVTPRibbonCategory::AddHidden(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return;
    pElement->SetParentCategory(this);
    m_arHiddenElements.Add(pElement);
}

// An index out of range gives NULL rather than an assertion; DistributeByOrder relies on this to
// detect an unusable entry in the collapse order.
CQVTPRibbonPanel* CQVTPRibbonCategory::GetPanel(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPanelCount() ? m_arPanels[nIndex] : NULL;
}

int CQVTPRibbonCategory::GetPanelIndex(const CQVTPRibbonPanel* pPanel) const
{
    for (int i = 0; i < GetPanelCount(); i++)
        if (m_arPanels[i] == pPanel)
            return i;
    return -1;
}

// The default and launch buttons are members of the panel itself, so they are compared by address
// besides asking HasElement.
CQVTPRibbonPanel* CQVTPRibbonCategory::GetPanelOfElement(CQVTPBaseRibbonElement* pElement) const
{
    if (pElement == NULL)
        return NULL;
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        if (pPanel->HasElement(pElement) || pElement == &pPanel->m_btnDefault || pElement == &pPanel->m_btnLaunch)
            return pPanel;
    }
    return NULL;
}

// PtInRect is false for an empty rectangle, so panels that are hidden or scrolled out of sight are
// never returned.
CQVTPRibbonPanel* CQVTPRibbonCategory::GetPanelAt(CPoint point) const
{
    for (int i = 0; i < GetPanelCount(); i++)
        if (m_arPanels[i]->GetRect().PtInRect(point))
            return m_arPanels[i];
    return NULL;
}

// Gives a result only when the category's single panel is a main panel; with two or more panels it
// is NULL whatever their types.
CQVTPRibbonMainPanel* CQVTPRibbonCategory::GetMainPanel() const
{
    return GetPanelCount() == 1 ? DYNAMIC_DOWNCAST(CQVTPRibbonMainPanel, m_arPanels[0]) : NULL;
}

// ---- texts and state ---------------------------------------------------------------------------

void CQVTPRibbonCategory::SetName(LPCTSTR lpszName)
{
    // Splits one string into the shown name and the key tip keys. "&Home" gives the name "Home"
    // and keys "H", while "&Home\nX" gives the same name but keys "X".
    CString strName = lpszName != NULL ? lpszName : _T("");
    CString strKeys;
    const int nNewLine = strName.Find(_T('\n'));
    CString strAfter;
    if (nNewLine >= 0)
    {
        // Text after the first line break is the key text and wins over letters marked with '&',
        // even if it is empty.
        strAfter = strName.Mid(nNewLine + 1);
        strName = strName.Left(nNewLine);
    }
    // Ampersands are removed from the name, and the character after one is collected as a key:
    // "Sa&ve &As" becomes "Save As" with keys "vA".
    CString strClean;
    for (int i = 0; i < strName.GetLength(); i++)
    {
        if (strName[i] != _T('&'))
        {
            strClean += strName[i];
            continue;
        }
        if (i + 1 < strName.GetLength() && strName[i + 1] != _T('&'))
            strKeys += strName[i + 1];
    }
    m_strName = strClean;
    m_Tab.SetKeyTipKeys(nNewLine >= 0 ? (LPCTSTR)strAfter : (LPCTSTR)strKeys);
}

CQVTPRibbonCustomizationData* CQVTPRibbonCategory::GetCustomizationData() const
{
    return m_pParentRibbonBar != NULL ? m_pParentRibbonBar->GetCustomizationData() : NULL;
}

// A name set through customization takes precedence over m_strName. An empty result becomes one
// space, so callers that measure or draw it never receive an empty string. Upper case is applied
// only to the drawing form, which is also the form GetPanelHeight measures.
CString CQVTPRibbonCategory::GetDisplayName(BOOL bForDrawing) const
{
    CString strName;
    const CQVTPRibbonCustomizationData* pData = GetCustomizationData();
    if (pData == NULL || !pData->GetCategoryName(this, strName))
        strName = m_strName;
    if (strName.IsEmpty())
        strName = _T(" ");
    if (bForDrawing && VM()->IsMenuTextPrefixHidden())
        strName.MakeUpper();
    return strName;
}

BOOL CQVTPRibbonCategory::IsMinimizedRibbon() const
{
    return m_pParentRibbonBar != NULL && m_pParentRibbonBar->IsMinimized();
}

// Yields an element only while the category is shown in a popup, namely the element that the popup
// belongs to.
CQVTPBaseRibbonElement* CQVTPRibbonCategory::GetParentRibbonElement() const
{
    if (m_pParentMenuBar == NULL)
        return NULL;
    CQVTPPopupMenu* pPopup = m_pParentMenuBar->GetPopupMenu();
    return pPopup != NULL ? pPopup->GetParentRibbonElement() : NULL;
}

void CQVTPRibbonCategory::SetActive(BOOL bIsActive)
{
    // Negating both sides compares truth values, since a BOOL may hold any nonzero number for
    // true.
    if (!m_bIsActive == !bIsActive)
        return;
    // In a minimized ribbon only the flag changes: the ribbon is not expanded, element windows
    // keep their state and no activation time is taken.
    if (IsMinimizedRibbon())
    {
        m_bIsActive = bIsActive;
        return;
    }
    // Runs on deactivation as well as activation, and is skipped only when the caption is on glass
    // and the DWM caption is enabled.
    if (m_pParentRibbonBar != NULL && (!m_pParentRibbonBar->IsCaptionOnGlass() || !VM()->IsDwmCaptionEnabled()))
        SetExpanded(TRUE);
    m_bIsActive = bIsActive;
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->ShowElementsWindowsIfVisible(bIsActive);
    // Tick count in milliseconds of the activation; -1 stands for a category that is not active.
    m_dwActivationTime = bIsActive ? ::GetTickCount() : (DWORD)-1;
}

// The minimized flag belongs to the bar, so this changes the state for the whole ribbon, although
// only this category's panels have their windows shown or hidden here. The flag is set before the
// frame lays out again, so the layout already sees the new state.
void CQVTPRibbonCategory::SetExpanded(BOOL bIsExpanded)
{
    if (m_pParentRibbonBar == NULL)
        return;
    if (bIsExpanded)
        m_pParentRibbonBar->m_dwHideFlags &= ~(DWORD)CQVTPRibbonBar::HideMinimized;
    else
        m_pParentRibbonBar->m_dwHideFlags |= CQVTPRibbonBar::HideMinimized;
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->ShowElementsWindowsIfVisible(bIsExpanded);
    // The flag and the element windows are updated even for a bar without a window; only the frame
    // layout needs the handle.
    if (m_pParentRibbonBar->GetSafeHwnd() == NULL)
        return;
    if (CFrameWnd* pFrame = m_pParentRibbonBar->GetParentFrame())
        pFrame->RecalcLayout(TRUE);
}

// ---- distribution ------------------------------------------------------------------------------

BOOL CQVTPRibbonCategory::IsPanelHidden(const CQVTPRibbonPanel* pPanel) const
{
    const CQVTPRibbonCustomizationData* pData = GetCustomizationData();
    return pData != NULL && pData->IsPanelHidden(pPanel);
}

// Gives the order in which PlacePanels puts the panels from left to right. The distribution steps
// and m_arCollapseOrder keep using positions in m_arPanels, which this does not change.
void CQVTPRibbonCategory::GetOrderedPanels(CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arOrdered)
{
    CQVTPRibbonCustomizationData* pData = GetCustomizationData();
    if (m_bFixedOrder || pData == NULL)
    {
        arOrdered.Copy(m_arPanels);
        return;
    }
    pData->GetOrderedPanels(m_arPanels, arOrdered);
}

// Height for the tallest panel's content plus one line of text, the top margin and 4 pixels, the
// same 4 that PlacePanels leaves at the bottom. Content of 66, text of 15 and a margin of 3 give
// 88. The text is measured in the font selected in pDC, so the caller must have selected it.
int CQVTPRibbonCategory::GetPanelHeight(CDC* pDC) const
{
    int nHeight = 0;
    for (int i = 0; i < GetPanelCount(); i++)
        nHeight = std::max<int>(nHeight, m_arPanels[i]->CalcContentHeight(pDC));
    const CString strName = GetDisplayName(TRUE);
    return nHeight + pDC->GetTextExtent(strName).cy + VM()->GetRibbonTabTopMargin() + 4;
}

// Width of the row with each panel at its minimum. Panels of 40 and 60 with an indent of 3 need 2
// + 43 + 63 = 108. It decides when to collapse everything and how far the category can scroll.
int CQVTPRibbonCategory::GetMinimumWidth(CDC* pDC) const
{
    const int nIndent = VM()->GetRibbonCategoryIndent(const_cast<CQVTPRibbonCategory*>(this));
    int nWidth = 2;
    for (int i = 0; i < GetPanelCount(); i++)
        nWidth += m_arPanels[i]->GetMinimumWidth(pDC) + nIndent;
    return nWidth;
}

// Measures only panels whose ladder is empty, so clearing m_arWidths is the way to ask for a new
// measurement. The common height is computed once, at the first panel that needs it.
void CQVTPRibbonCategory::EnsurePanelWidths(CDC* pDC)
{
    int nHeight = -1;
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        if (pPanel->m_arWidths.GetSize() > 0)
            continue;
        if (nHeight == -1)
            nHeight = GetPanelHeight(pDC);
        pPanel->RecalcWidths(pDC, nHeight);
        // New ladders make the earlier choice of steps meaningless, so the next comparison of
        // widths must fail.
        m_nLastCategoryWidth = -1;
    }
    m_nMinWidth = -1;
}

// Step 0 is the starting step of each panel and higher steps are the reduced ones. Scrolling
// starts over too, because the old offset belonged to a row of another width.
void CQVTPRibbonCategory::ResetPanelSteps()
{
    for (int i = 0; i < GetPanelCount(); i++)
    {
        m_arPanels[i]->m_nCurrWidthIndex = 0;
        m_arPanels[i]->m_bFixedCaptionWidth = FALSE;
    }
    m_nScrollOffset = 0;
}

// Tests the current steps against nWidth and, as a side effect, refreshes the collapsed marks.
// Widths of 100 and 80 with a margin of 2 and an indent of 3 need 107 + 87 = 194, so 194 fits and
// 193 does not. It returns at the first overflow, which leaves the marks of later panels as they
// were.
BOOL CQVTPRibbonCategory::PanelsFit(int nWidth)
{
    const int nIndent = VM()->GetRibbonCategoryIndent(this);
    int nTotal = 0;
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        if (IsPanelHidden(pPanel))
            continue;
        const int nSteps = (int)pPanel->m_arWidths.GetSize();
        // The last step is the collapsed form, but a ladder with a single step has none, and a
        // panel marked never to collapse just uses that width.
        pPanel->m_bIsCollapsed = nSteps > 1 && pPanel->m_nCurrWidthIndex == nSteps - 1 && !pPanel->m_bNeverCollapse;
        nTotal += LadderWidth(pPanel) + 2 * pPanel->m_nXMargin + nIndent;
        if (nTotal > nWidth)
            return FALSE;
    }
    return TRUE;
}

// Follows the category's own reduction list, testing the fit before each entry and once more after
// the last. An entry is a panel index that gives up one step, or collapses fully when -1 follows
// it. With 2, -1, 0, panel 2 collapses fully first, then panel 0 drops one step.
void CQVTPRibbonCategory::DistributeByOrder(int nWidth)
{
    const int nOrder = (int)m_arCollapseOrder.GetSize();
    for (int i = 0; i <= nOrder; i++)
    {
        if (PanelsFit(nWidth))
            return;
        if (i == nOrder)
            break;
        CQVTPRibbonPanel* pPanel = GetPanel(m_arCollapseOrder[i]);
        // An index that names no panel ends the list early, and the default distribution takes
        // over.
        if (pPanel == NULL)
            break;
        if (i + 1 < nOrder && m_arCollapseOrder[i + 1] == -1)
        {
            pPanel->CollapseFully();
            // Steps over the -1 marker so that it is not read as a panel index.
            i++;
        }
        else if (pPanel->m_nCurrWidthIndex < (int)pPanel->m_arWidths.GetSize() - 1)
            pPanel->m_nCurrWidthIndex++;
    }
    // The order did not make the panels fit: start again the default way.
    ResetPanelSteps();
    DistributeByDefault(nWidth);
}

// Reduces panels one step at a time until they fit, then gives back spare room. Ignoring margins,
// take A with 100, 90, 40, B with 200, 50 and a width of 160. A drops to 90, B wins the tie and
// drops to 50, and 140 fits. A then returns to 100, since 150 still fits, while B cannot return to
// 200.
void CQVTPRibbonCategory::DistributeByDefault(int nWidth)
{
    while (!PanelsFit(nWidth))
    {
        // The panel with the most steps left gives one up; the later one on a tie.
        CQVTPRibbonPanel* pBest = NULL;
        int nBestLeft = 0;
        for (int i = 0; i < GetPanelCount(); i++)
        {
            CQVTPRibbonPanel* pPanel = m_arPanels[i];
            const int nLeft = (int)pPanel->m_arWidths.GetSize() - pPanel->m_nCurrWidthIndex - 1;
            if (nLeft >= 1 && nLeft >= nBestLeft)
            {
                pBest = pPanel;
                nBestLeft = nLeft;
            }
        }
        // Each panel is at its last step, so nothing more can be given up and the row stays wider
        // than nWidth.
        if (pBest == NULL)
            return;
        pBest->m_nCurrWidthIndex++;
    }
    // Giving steps up one panel at a time may overshoot: a later step can make room for
    // wider steps of panels reduced before it. Each panel, from the left, takes back what
    // still fits.
    for (BOOL bChanged = TRUE; bChanged;)
    {
        // The loop ends because each change that is kept lowers a step index, and an index stops
        // at 0.
        bChanged = FALSE;
        for (int i = 0; i < GetPanelCount(); i++)
        {
            CQVTPRibbonPanel* pPanel = m_arPanels[i];
            if (pPanel->m_nCurrWidthIndex == 0 || IsPanelHidden(pPanel))
                continue;
            // The wider step is taken on trial, since PanelsFit reads the index from the panel,
            // and is undone if the row no longer fits.
            pPanel->m_nCurrWidthIndex--;
            if (PanelsFit(nWidth))
                bChanged = TRUE;
            else
                pPanel->m_nCurrWidthIndex++;
        }
    }
    // A rejected trial has left marks computed for a step that was since undone, so they are
    // worked out again.
    PanelsFit(nWidth); // the collapsed marks of the final steps
}

// Entry point of the layout: measure, choose steps, place, then update the scroll buttons. The
// order matters, as the steps need the ladders, placing needs the steps, and the buttons need the
// minimum width. Without a DC or a rectangle nothing changes.
void CQVTPRibbonCategory::RecalcLayout(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    if (m_pParentMenuBar != NULL)
    {
        // A popup lays the panels out afresh.
        for (int i = 0; i < GetPanelCount(); i++)
        {
            CQVTPRibbonPanel* pPanel = m_arPanels[i];
            pPanel->m_bIsCollapsed = FALSE;
            pPanel->m_nCurrWidthIndex = 0;
            pPanel->m_arWidths.RemoveAll();
        }
        m_nLastCategoryWidth = -1;
        m_nMinWidth = -1;
    }
    // Must come before anything reads a ladder. It also clears the minimum width, which is why
    // that is computed again further down.
    EnsurePanelWidths(pDC);
    if (GetPanelCount() == 0)
        return;
    if (m_bLayoutVertically)
    {
        LayoutPanelsVertically(pDC);
        RedrawRect(m_rect);
        return;
    }
    if (m_nMinWidth == -1)
        m_nMinWidth = GetMinimumWidth(pDC);
    // In a minimized bar the panels get empty rectangles, so they neither draw nor receive the
    // mouse. A popup showing the category is exempt. Forgetting the widths makes the first layout
    // after expanding distribute afresh.
    if (IsMinimizedRibbon() && m_pParentMenuBar == NULL)
    {
        for (int i = 0; i < GetPanelCount(); i++)
            m_arPanels[i]->Reposition(pDC, CRect(0, 0, 0, 0));
        m_nLastCategoryWidth = -1;
        m_nMinWidth = -1;
        return;
    }
    // Steps are chosen again only when the width or the top edge changed, so a repeated layout at
    // the same place keeps the steps and the scroll offset.
    if (m_rect.Width() != m_nLastCategoryWidth || m_rect.top != m_nLastCategoryTop)
    {
        m_nLastCategoryWidth = m_rect.Width();
        m_nLastCategoryTop = m_rect.top;
        ResetPanelSteps();
        // The 8 pixels are the two side margins of 4 that PlacePanels leaves, so both work with
        // the same width: a category 408 wide has 400 for its panels.
        const int nWidth = m_rect.Width() - 8;
        if (nWidth <= m_nMinWidth)
        {
            for (int i = 0; i < GetPanelCount(); i++)
                m_arPanels[i]->CollapseFully();
        }
        else if (m_arCollapseOrder.GetSize() > 0)
            DistributeByOrder(nWidth);
        else
            DistributeByDefault(nWidth);
    }
    PlacePanels(pDC);
    UpdateScrollButtons();
    // With a scroll button showing, the whole category is repainted, because the buttons lie over
    // the panels and both may have moved.
    if (!m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty())
        RedrawRect(m_rect);
}

// Sets the panels side by side from the left margin, shifted by the scroll offset. It changes no
// step unless the area is no wider than the minimum, so Scroll can call it alone to move the row.
void CQVTPRibbonCategory::PlacePanels(CDC* pDC)
{
    const int nIndent = VM()->GetRibbonCategoryIndent(this);
    const CRect rectArea(m_rect.left + 4, m_rect.top + VM()->GetRibbonTabTopMargin(), m_rect.right - 4,
                         m_rect.bottom - 4);
    const BOOL bCollapseAll = rectArea.Width() <= m_nMinWidth;
    int x = rectArea.left - m_nScrollOffset;

    CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*> arOrdered;
    GetOrderedPanels(arOrdered);
    for (INT_PTR i = 0; i < arOrdered.GetSize(); i++)
    {
        CQVTPRibbonPanel* pPanel = arOrdered[i];
        if (IsPanelHidden(pPanel))
        {
            // A hidden panel gets an empty rectangle and does not advance x, so it leaves no gap.
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
            continue;
        }
        // Must precede the rectangle below, whose width is read from the panel's current step.
        if (bCollapseAll)
            pPanel->CollapseFully();
        const CRect rectPanel(x, rectArea.top, x + LadderWidth(pPanel) + 2 * pPanel->m_nXMargin, rectArea.bottom);
        pPanel->Reposition(pDC, rectPanel);
        // Taken from the panel's rectangle before the test below may empty it; otherwise the
        // panels after one scrolled out of sight would start at the wrong place.
        x = pPanel->GetRect().right + nIndent;
        // Scrolled out of sight: nothing of it is shown.
        if (rectPanel.right <= rectArea.left + 4 || rectPanel.left >= rectArea.right - 4)
        {
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
            if (bCollapseAll && !pPanel->m_bNeverCollapse)
                pPanel->m_bIsCollapsed = TRUE;
        }
        pPanel->GetDefaultButton().SetLabel(pPanel->GetDisplayName());
    }
    // Every panel, hidden ones too, shows or hides its elements' windows and lets them settle
    // into their new rectangles.
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->ShowElementsWindows(pDC);
}

// Stacks the panels from top to bottom, each as wide as the area. It uses no scroll offset and no
// collapse order.
void CQVTPRibbonCategory::LayoutPanelsVertically(CDC* pDC)
{
    ResetPanelSteps();
    const int nTopMargin = VM()->GetRibbonTabTopMargin();
    const CRect rectArea(m_rect.left + 4, m_rect.top + 2 * nTopMargin, m_rect.right - 4, m_rect.bottom - 8);
    // Extra height per panel, scaled and rounded to the nearest pixel: 16 at a scale of 1.3 is
    // 20.8 and becomes 21.
    const int nExtra = IsScaled() ? (int)(16 * G.ImageScale + 0.5) : 16;
    int y = rectArea.top;
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        // The first step before the last that fits the width.
        const int nSteps = (int)pPanel->m_arWidths.GetSize();
        pPanel->m_nCurrWidthIndex = 0;
        // The collapsed last step is left out. With widths 200, 140, 60, a margin of 2 and an area
        // of 150, 204 is too wide and 144 fits, so step 1 is chosen. If none fits, step 0 stays.
        for (int n = 0; n < nSteps - 1; n++)
            if (pPanel->m_arWidths[n] + 2 * pPanel->m_nXMargin <= rectArea.Width())
            {
                pPanel->m_nCurrWidthIndex = n;
                break;
            }
        const CRect rectPanel(rectArea.left, y, rectArea.right, y + pPanel->CalcContentHeight(pDC) + nExtra);
        pPanel->Reposition(pDC, rectPanel);
        // Stretches the panel to the right edge after Reposition, so that the stacked panels line
        // up whatever width they settled on.
        pPanel->m_rect.right = rectArea.right;
        // Read before the panel may be emptied below, so that the next one still starts 8 pixels
        // under it.
        y = pPanel->GetRect().bottom + 8;
        if (rectPanel.bottom <= rectArea.top + 2 * nTopMargin || rectPanel.top >= rectArea.bottom - 8)
            pPanel->Reposition(pDC, CRect(0, 0, 0, 0));
    }
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->ShowElementsWindows(pDC);
}

// ---- scrolling ----------------------------------------------------------------------------------

int CQVTPRibbonCategory::GetScrollButtonWidth() { return IsScaled() ? (int)(13 * G.ImageScale) : 13; }

// Shows a button only if there is something to scroll to on its side. With buttons 13 wide, a
// minimum width of 500 and a category of 400, the right one shows at offset 0, as 374 < 500, and
// goes at offset 126. That is the same limit Scroll uses. Relies on m_nMinWidth being computed
// already.
void CQVTPRibbonCategory::UpdateScrollButtons()
{
    const int w = GetScrollButtonWidth();
    m_ScrollLeft.m_rect = m_nScrollOffset > 0 ? CRect(m_rect.left, m_rect.top, m_rect.left + w, m_rect.bottom)
                                              : CRect(0, 0, 0, 0);
    const CRect rectOld = m_ScrollRight.m_rect;
    if (m_rect.Width() + m_nScrollOffset - 2 * w < m_nMinWidth)
        m_ScrollRight.m_rect = CRect(m_rect.right - w, m_rect.top, m_rect.right, m_rect.bottom);
    else
    {
        m_ScrollRight.m_rect.SetRectEmpty();
        // The area the button leaves is repainted here, because RecalcLayout repaints only while a
        // button is showing.
        if (!rectOld.IsRectEmpty())
            RedrawRect(rectOld);
    }
}

// Moves the row by nAmount pixels, or by the default step for 0, and keeps the offset within its
// bounds. Returns whether the offset changed, which callers use to know when the end is reached.
BOOL CQVTPRibbonCategory::Scroll(BOOL bLeft, int nAmount)
{
    const int nStep = nAmount != 0 ? nAmount : (int)DefaultScrollStep;
    // A category wider than its panels has nothing to scroll: the bound stays at 0.
    const int nMax = std::max<int>(0, m_nMinWidth - (m_rect.Width() - 2 * GetScrollButtonWidth()));
    const int nOffset = std::min<int>(std::max<int>(m_nScrollOffset + (bLeft ? -nStep : nStep), 0), nMax);
    const BOOL bChanged = nOffset != m_nScrollOffset;
    m_nScrollOffset = nOffset;

    CWnd* pWnd = GetParentWnd();
    // A CClientDC for a window object without a handle would fail, while NULL gives a DC for the
    // whole screen, which is enough for measuring.
    if (pWnd != NULL && pWnd->GetSafeHwnd() == NULL)
        pWnd = NULL;
    CClientDC dc(pWnd);
    HFONT hFont = pWnd != NULL ? (HFONT)pWnd->SendMessage(WM_GETFONT) : NULL;
    // A new DC holds the system font, so the window's own font, or the regular one, is selected
    // for whatever the panels measure. The old font goes back before the DC is destroyed.
    CFont* pOldFont = dc.SelectObject(hFont != NULL ? CFont::FromHandle(hFont) : &G.FontRegular);
    // PlacePanels is called rather than RecalcLayout, which could choose the steps again and reset
    // the offset just set.
    PlacePanels(&dc);
    dc.SelectObject(pOldFont);
    UpdateScrollButtons();
    RedrawRect(m_rect);
    return bChanged;
}

// An element that has a rectangle is brought in by the exact distance missing; one without is
// reached by scrolling until its panel appears.
void CQVTPRibbonCategory::EnsureVisible(CQVTPBaseRibbonElement* pElement)
{
    if (pElement == NULL)
        return;
    CRect rectArea = m_rect;
    rectArea.DeflateRect(4, 0);
    const CRect rectElem = pElement->GetRect();
    if (!rectElem.IsRectEmpty())
    {
        // The limits allow 2 pixels of overhang, but the scroll aims 4 pixels inside the edge. In
        // a category from 0 to 400, an element ending at 450 is moved by 450 - 396 = 54.
        if (rectElem.left < m_rect.left - 2)
            Scroll(TRUE, rectArea.left - rectElem.left);
        else if (rectElem.right > m_rect.right + 2)
            Scroll(FALSE, rectElem.right - rectArea.right);
        return;
    }
    CQVTPRibbonPanel* pPanel = GetPanelOfElement(pElement);
    if (pPanel == NULL)
        return;
    // Step towards the panel until it shows; a scroll that changes nothing ends the walk.
    const int nIndex = GetPanelIndex(pPanel);
    int nFirstShown = -1;
    for (int i = 0; i < GetPanelCount() && nFirstShown < 0; i++)
        if (!m_arPanels[i]->GetRect().IsRectEmpty())
            nFirstShown = i;
    // Panels before the first one shown lie to the left. If none is shown, the walk goes right.
    const BOOL bLeft = nFirstShown >= 0 && nIndex < nFirstShown;
    while (pPanel->GetRect().IsRectEmpty() || (bLeft ? pPanel->GetRect().left < rectArea.left
                                                      : pPanel->GetRect().right > rectArea.right))
        if (!Scroll(bLeft))
            break;
}

// ---- finding -------------------------------------------------------------------------------------

CQVTPBaseRibbonElement* CQVTPRibbonCategory::FindByCommandId(UINT nID, BOOL bVisibleOnly, BOOL /*bInactiveToo*/) const
{
    // Hidden elements are searched before the panels, so one of them wins over a panel element
    // with the same ID unless only visible ones are asked for.
    if (!bVisibleOnly)
        for (INT_PTR i = 0; i < m_arHiddenElements.GetSize(); i++)
            if (CQVTPBaseRibbonElement* pFound =
                    ((CQVTPBaseRibbonElement*)m_arHiddenElements[i])->FindByCommandId(nID))
                return pFound;
    for (int i = 0; i < GetPanelCount(); i++)
        if (CQVTPBaseRibbonElement* pFound = m_arPanels[i]->FindByCommandId(nID))
            return pFound;
    return NULL;
}

// Adds to the caller's array without clearing it. A hidden element contributes at most one match,
// the first that its own search finds.
void CQVTPRibbonCategory::CollectByCommandId(UINT nID, CArray<CQVTPBaseRibbonElement*, CQVTPBaseRibbonElement*>& arElements) const
{
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->CollectByCommandId(nID, arElements);
    for (INT_PTR i = 0; i < m_arHiddenElements.GetSize(); i++)
        if (CQVTPBaseRibbonElement* pFound = ((CQVTPBaseRibbonElement*)m_arHiddenElements[i])->FindByCommandId(nID))
            arElements.Add(pFound);
}

void CQVTPRibbonCategory::CollectMatchingText(LPCTSTR lpszText, CObArray& arElements) const
{
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->CollectMatchingText(lpszText, arElements);
    for (INT_PTR i = 0; i < m_arHiddenElements.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arHiddenElements[i])->CollectMatchingText(lpszText, arElements);
}

BOOL CQVTPRibbonCategory::IsHiddenByCustomization() const
{
    const CQVTPRibbonCustomizationData* pData = GetCustomizationData();
    return pData != NULL && pData->IsCategoryHidden(this);
}

// Drops the measured ladders so that the next RecalcLayout measures and distributes again. It
// moves nothing itself, so rectangles stay as they are until then.
void CQVTPRibbonCategory::ResetLayout()
{
    for (int i = 0; i < GetPanelCount(); i++)
    {
        m_arPanels[i]->m_bIsCollapsed = FALSE;
        m_arPanels[i]->m_arWidths.RemoveAll();
    }
    m_nLastCategoryWidth = -1;
    m_nMinWidth = -1;
}

// The scroll buttons are tested first because they lie over the ends of the panel row. The casts
// are needed since a const method hands out members the caller may change.
CQVTPBaseRibbonElement* CQVTPRibbonCategory::HitTest(CPoint point, BOOL /*bCheckPanelCaption*/) const
{
    if (m_ScrollLeft.GetRect().PtInRect(point))
        return const_cast<CQVTPRibbonCategoryScroll*>(&m_ScrollLeft);
    if (m_ScrollRight.GetRect().PtInRect(point))
        return const_cast<CQVTPRibbonCategoryScroll*>(&m_ScrollRight);
    CQVTPRibbonPanel* pPanel = GetPanelAt(point);
    return pPanel != NULL ? pPanel->HitTest(point) : NULL;
}

// ---- input and painting ---------------------------------------------------------------------------

CWnd* CQVTPRibbonCategory::GetParentWnd()
{
    // While the category is in a popup, its panels are drawn in the popup's menu bar, so that
    // window goes before the ribbon bar.
    if (m_pParentMenuBar != NULL)
        return m_pParentMenuBar;
    return (CWnd*)m_pParentRibbonBar;
}

// RedrawWindow with its default flags repaints at once instead of waiting for the next WM_PAINT,
// so state must be final before the call. Empty rectangles and windows not yet created are
// skipped.
void CQVTPRibbonCategory::RedrawRect(const CRect& rect) const
{
    CWnd* pWnd = const_cast<CQVTPRibbonCategory*>(this)->GetParentWnd();
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !rect.IsRectEmpty())
        pWnd->RedrawWindow(rect);
}

void CQVTPRibbonCategory::Draw(CDC* pDC)
{
    if (pDC == NULL || m_rect.IsRectEmpty())
        return;
    VM()->OnDrawRibbonCategory(pDC, this, m_rect);
    const BOOL bScrolls = !m_ScrollLeft.GetRect().IsRectEmpty() || !m_ScrollRight.GetRect().IsRectEmpty();
    CRgn rgnClip;
    // A scrolled row can reach past the category's edges, so panel painting is clipped to the
    // inside.
    if (bScrolls)
    {
        rgnClip.CreateRectRgn(m_rect.left + 2, m_rect.top + VM()->GetRibbonTabTopMargin(), m_rect.right - 2,
                              m_rect.bottom - 4);
        pDC->SelectClipRgn(&rgnClip);
    }
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->Draw(pDC);
    // The clip has to go before the buttons are drawn, as they begin at the very edge of m_rect,
    // outside the region.
    if (bScrolls)
        pDC->SelectClipRgn(NULL);
    m_ScrollLeft.Draw(pDC);
    m_ScrollRight.Draw(pDC);
}

void CQVTPRibbonCategory::CancelMode()
{
    m_bMouseIsDown = FALSE;
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->ClearHighlight();
}

void CQVTPRibbonCategory::OnUpdateCmdUI(CQVTPRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHandler)
{
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHandler);
}

// Stops at the first panel that answers TRUE; the panels after it are not asked.
BOOL CQVTPRibbonCategory::QueryPanels()
{
    for (int i = 0; i < GetPanelCount(); i++)
        if (m_arPanels[i]->QueryElements())
            return TRUE;
    return FALSE;
}

// Hands the value to the panels and, as a right-to-left change, to the hidden elements, which no
// panel would reach. Forgetting the last width makes the next layout distribute again.
void CQVTPRibbonCategory::NotifyPanelsHook(BOOL bValue)
{
    for (int i = 0; i < GetPanelCount(); i++)
        m_arPanels[i]->NotifyElementsHook(bValue);
    for (INT_PTR i = 0; i < m_arHiddenElements.GetSize(); i++)
        ((CQVTPBaseRibbonElement*)m_arHiddenElements[i])->OnRTLChanged(bValue);
    m_nLastCategoryWidth = -1;
}

void CQVTPRibbonCategory::OnMouseMove(CPoint point)
{
    BOOL bOnScroll = FALSE;
    for (CQVTPRibbonCategoryScroll* pScroll : {&m_ScrollLeft, &m_ScrollRight})
    {
        const BOOL bHot = pScroll->GetRect().PtInRect(point);
        // Repaints a button only when the pointer enters or leaves it, not at each move across it.
        if (!bHot != !pScroll->m_bIsHighlighted)
        {
            pScroll->m_bIsHighlighted = bHot;
            pScroll->Redraw();
        }
        bOnScroll |= bHot;
    }
    // The panels under a scroll button must not react to a pointer that is over the button.
    if (bOnScroll)
        return;
    CQVTPRibbonPanel* pHot = GetPanelAt(point);
    // Panels the pointer has left are told before the new one, so that two are not highlighted
    // together.
    for (int i = 0; i < GetPanelCount(); i++)
    {
        CQVTPRibbonPanel* pPanel = m_arPanels[i];
        if (pPanel != pHot && pPanel->m_bIsHighlighted)
            pPanel->OnMouseMove(FALSE, point);
    }
    if (pHot != NULL)
        pHot->OnMouseMove(TRUE, point);
    // Paints what the panels have invalidated right away, so the highlight keeps up with the
    // pointer.
    if (CWnd* pWnd = GetParentWnd())
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->UpdateWindow();
}

// Returns the pressed element, or NULL if there is none. m_bMouseIsDown is set only for a press on
// a panel, not for one on a scroll button.
CQVTPBaseRibbonElement* CQVTPRibbonCategory::OnLButtonDown(CPoint point)
{
    for (CQVTPRibbonCategoryScroll* pScroll : {&m_ScrollLeft, &m_ScrollRight})
        if (pScroll->GetRect().PtInRect(point))
        {
            pScroll->OnAutoRepeat();
            // The press has already scrolled, and at the end of the range that hides the button.
            // NULL is then returned so that the caller does not hold on to a button no longer
            // shown.
            return pScroll->GetRect().PtInRect(point) ? pScroll : NULL;
        }
    CQVTPRibbonPanel* pPanel = GetPanelAt(point);
    if (pPanel == NULL)
        return NULL;
    m_bMouseIsDown = TRUE;
    return pPanel->OnLButtonDown(point);
}

void CQVTPRibbonCategory::OnLButtonUp(CPoint point)
{
    m_ScrollLeft.m_bIsHighlighted = FALSE;
    m_ScrollRight.m_bIsHighlighted = FALSE;
    if (CQVTPRibbonPanel* pPanel = GetPanelAt(point))
        pPanel->OnLButtonUp(point);
    // Cleared after the panel has handled the release, so the panel's handler still finds the
    // category in its pressed state.
    m_bMouseIsDown = FALSE;
}

// Draws one image from the category's large or small list. An index outside the list draws
// nothing, and without an element the image is drawn as enabled.
void CQVTPRibbonCategory::DrawElementImage(CDC* pDC, CRect rect, CQVTPBaseRibbonElement* pElement, BOOL bIsLarge,
                                           int nImageIndex, BOOL bCenter)
{
    CQVTPToolBarImages& images = bIsLarge ? m_LargeImages : m_SmallImages;
    if (pDC == NULL || nImageIndex < 0 || nImageIndex >= images.GetCount())
        return;
    CPoint pt = rect.TopLeft();
    if (bCenter)
    {
        const CSize size = images.GetImageSize();
        // A 16 by 16 image in a 40 by 22 rectangle is shifted by 12 and 3. One larger than the
        // rectangle starts at its corner instead of outside it.
        pt.x += std::max<int>(0, (rect.Width() - size.cx) / 2);
        pt.y += std::max<int>(0, (rect.Height() - size.cy) / 2);
    }
    CQVTPImagesDrawState ds;
    images.BeginDrawSequence(ds);
    images.Draw(pDC, pt.x, pt.y, nImageIndex, FALSE, pElement != NULL && pElement->IsDisabled());
    images.EndDrawSequence(ds);
}

// Derives a set of shades from one base colour. Only entries 1 to 3 and 5 to 9 are written; 0, 4,
// 10 and 11 keep what the caller had there.
void CQVTPRibbonCategory::GetContextColors(COLORREF clrBase, COLORREF colors[12])
{
    double h, s, l;
    CQVTPDrawManager::RgbToHls(clrBase, &h, &s, &l);
    // Lightness is raised to at least 0.85, so the subtractions below cannot go negative. A base
    // of 0.4 gives 0.85, 0.80, 0.35 and 0.65 for entries 1, 2, 3 and 5.
    const double L = std::max(l, 0.85);
    colors[1] = CQVTPDrawManager::HlsToRgb(h, L, s);
    colors[2] = CQVTPDrawManager::HlsToRgb(h, L - 0.05, s);
    colors[3] = CQVTPDrawManager::HlsToRgb(h, L - 0.5, s);
    colors[5] = CQVTPDrawManager::HlsToRgb(h, L - 0.2, s);
    const COLORREF c = colors[1];
    colors[8] = CQVTPDrawManager::InterpolateColors(c, RGB(0, 0, 0), 0.85);
    colors[6] = CQVTPDrawManager::InterpolateColors(c, RGB(0xC0, 0xC0, 0xC0), 0.75);
    colors[7] = CQVTPDrawManager::InterpolateColors(c, RGB(0x40, 0x40, 0x40), 0.75);
    colors[9] = CQVTPDrawManager::InterpolateColors(c, RGB(0x20, 0x20, 0x20), 0.8);
}

BOOL CQVTPRibbonCategory::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (pData == NULL)
        return FALSE;
    pData->Clear();
    pData->m_strName = m_strName;
    pData->m_strValue = _T("Group");
    pData->m_nRole = ROLE_SYSTEM_TOOLBAR;
    CRect rect = m_rect;
    // Accessibility clients expect screen coordinates, while m_rect is relative to the window.
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->ClientToScreen(&rect);
    pData->m_rectLocation = rect;
    return TRUE;
}

// ---- the tab --------------------------------------------------------------------------------------

BOOL CQVTPRibbonTab::IsActiveLook() const
{
    // With a minimized ribbon a tab can be dropped down without its category being active, and it
    // should look selected in that case too.
    const CQVTPRibbonCategory* pCategory = GetParentCategory();
    return (pCategory != NULL && pCategory->IsActive()) || IsDroppedDown();
}

// Centres the text by equal insets of at least 4 pixels. A tab 100 wide with text of 60 gets 20 on
// each side; text of 98 gets 4, so its rectangle is narrower than the text.
CRect CQVTPRibbonTab::GetTextRect(int nTextWidth) const
{
    CRect rect = m_rect;
    rect.DeflateRect(std::max<int>(4, (m_rect.Width() - nTextWidth) / 2), 0);
    rect.top += VM()->GetRibbonTabTopMargin();
    return rect;
}

void CQVTPRibbonTab::Draw(CDC* pDC)
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    if (pDC == NULL || pCategory == NULL || m_rect.IsRectEmpty())
        return;
    // The visual manager paints the tab first and returns the colour the text is then drawn in.
    const COLORREF clrText = VM()->OnDrawRibbonCategoryTab(pDC, this, IsActiveLook());
    const CString strName = pCategory->GetDisplayName(TRUE);
    // In the font the bar measured the tab with, whatever the category's painting left in the DC.
    CFont* pOldFont = pDC->SelectObject(&qvtpGlobalData.FontRegular);
    CRect rectCalc(0, 0, 0, 0);
    // DT_CALCRECT only measures, and must do so in the font selected above for the centring to be
    // right.
    pDC->DrawText(strName, rectCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    DrawLabelText(pDC, strName, GetTextRect(rectCalc.Width()), DT_SINGLELINE | DT_VCENTER, clrText);
    pDC->SelectObject(pOldFont);
}

CString CQVTPRibbonTab::GetToolTipWithShortcut() const
{
    const CQVTPRibbonCategory* pCategory = GetParentCategory();
    if (!m_bShowNameAsToolTip || pCategory == NULL)
        return CString();
    CString strName = pCategory->GetDisplayName();
    strName.Remove(_T('&'));
    return strName;
}

void CQVTPRibbonTab::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    CQVTPBaseRibbonElement::CopyFrom(src);
    if (const CQVTPRibbonTab* pSrc = DYNAMIC_DOWNCAST(CQVTPRibbonTab, const_cast<CQVTPBaseRibbonElement*>(&src)))
    {
        m_nTabCopiedA = pSrc->m_nTabCopiedA;
        m_nTabCopiedB = pSrc->m_nTabCopiedB;
    }
}

void CQVTPRibbonTab::Redraw()
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    // The tab is painted in the ribbon bar even while its category is shown in a popup, so the bar
    // is used here and not GetParentWnd.
    CWnd* pBar = pCategory != NULL ? (CWnd*)pCategory->GetParentRibbonBar() : NULL;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || m_rect.IsRectEmpty())
        return;
    CRect rect = m_rect;
    // The repainted area extends 10 pixels beyond the tab on each side.
    rect.InflateRect(10, 10);
    pBar->RedrawWindow(rect);
}

BOOL CQVTPRibbonTab::FillAccData(CWnd* pParent, CQVTPAccessibilityData* pData)
{
    if (!CQVTPBaseRibbonElement::FillAccData(pParent, pData))
        return FALSE;
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    pData->m_strName = pCategory != NULL ? pCategory->GetDisplayName() : CString();
    pData->m_nRole = ROLE_SYSTEM_PAGETAB;
    pData->m_strShortcut = _T("Alt, ") + m_strKeys;
    // Replaces the state the base class filled in, which is why the focused state is added again
    // at the end.
    pData->m_nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // In a minimized ribbon the tab opens and closes a popup, so the action is Open or Close and
    // the selected state follows the popup instead of the active category.
    if (pCategory != NULL && pCategory->IsMinimizedRibbon())
    {
        pData->m_nState |= STATE_SYSTEM_HASPOPUP;
        pData->m_strDefaultAction = _T("Open");
        if (IsDroppedDown())
        {
            pData->m_strDefaultAction = _T("Close");
            pData->m_nState |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_SELECTED;
        }
    }
    else
    {
        if (pCategory != NULL && pCategory->IsActive())
            pData->m_nState |= STATE_SYSTEM_SELECTED;
        pData->m_strDefaultAction = _T("Switch");
    }
    if (IsFocused())
        pData->m_nState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

// Answers for the tab itself and leaves other children to the base class. The caller owns the
// returned string and frees it with SysFreeString.
HRESULT CQVTPRibbonTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF)
    {
        *pszDefaultAction = ::SysAllocString(L"Switch");
        return S_OK;
    }
    return CQVTPBaseRibbonElement::get_accDefaultAction(varChild, pszDefaultAction);
}

// ---- the scroll buttons ------------------------------------------------------------------------------

void CQVTPRibbonCategoryScroll::OnClick(CPoint /*point*/) { OnAutoRepeat(); }

// Scrolls by one default step. FALSE means the button is hidden or the end is reached, so
// repeating has no further effect.
BOOL CQVTPRibbonCategoryScroll::OnAutoRepeat()
{
    CQVTPRibbonCategory* pCategory = GetParentCategory();
    if (pCategory == NULL || m_rect.IsRectEmpty())
        return FALSE;
    return pCategory->Scroll(m_bIsLeft, 0);
}

void CQVTPRibbonCategoryScroll::CopyFrom(const CQVTPBaseRibbonElement& src)
{
    // The base copy does not know the direction, so it is taken over separately, and only from
    // another scroll button.
    CQVTPRibbonButton::CopyFrom(src);
    if (const CQVTPRibbonCategoryScroll* pSrc =
            DYNAMIC_DOWNCAST(CQVTPRibbonCategoryScroll, const_cast<CQVTPBaseRibbonElement*>(&src)))
        m_bIsLeft = pSrc->m_bIsLeft;
}

void CQVTPRibbonCategoryScroll::Draw(CDC* pDC)
{
    if (pDC != NULL && !m_rect.IsRectEmpty())
        VM()->OnDrawRibbonCategoryScroll(pDC, this);
}
