// The Office 2007 look of the ribbon's frame parts: the application button, the category
// background, tabs and scroll buttons, the panels with their captions and launch buttons, and
// the application menu's frame and background. Each part is one of the style's nine-grid
// images; the backgrounds repeat at a few sizes only, so they go through the bitmap caches.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonMainPanel.h"
#include "QVTPRibbonPanel.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// The renderer over the rectangle through the cache kept for it: one bitmap per height at the
// image's width, its middle stretched across the rectangle's width.
void DrawCached(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nState)
{
    // The key is the image's width and the rectangle's height. A 60 pixel wide image drawn at 400
    // by 90 and at 700 by 90 shares one 60 by 90 bitmap. The key does not name the renderer, so
    // each renderer needs a cache of its own.
    const CSize size(ctrl.GetParams().m_rectImage.Width(), rect.Height());
    if (size.cx <= 0 || size.cy <= 0)
        return;
    int nItem = cache.FindSize(size);
    // A miss renders the image once at this size; later calls with the same height find it.
    if (nItem < 0)
        nItem = cache.Cache(size, ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(nItem);
    // When no bitmap could be kept, the renderer paints directly, so the cache affects speed and
    // not whether something is drawn.
    if (pItem == NULL || pItem->Images.GetCount() == 0)
    {
        ctrl.Draw(pDC, rect, nState);
        return;
    }
    const CRect& corners = ctrl.GetParams().m_rectCorners;
    // The height already fits, so only the width is adjusted: the left and right corner widths are
    // handed over to mark the parts outside the stretched middle. The state is chosen here and is
    // no part of the key.
    pItem->DrawSliced(pDC, rect, corners.left, corners.right, nState);
}

// A list's mark in its natural size at the centre; scaled images shrink it into the rectangle
// less 5 pixels a side instead.
void DrawListMark(CDC* pDC, CQVTPToolBarImages& marker, CRect rect)
{
    if (qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0)
    {
        // A box of 24 by 24 pixels leaves 14 by 14 for the mark. rect is a copy, so the caller's
        // rectangle keeps its size.
        rect.DeflateRect(5, 5);
        marker.DrawInRect(pDC, rect, 0, 3, 3, CRect(), 255);
    }
    else
        marker.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
}

} // namespace

void CQVTPVisualManager2007::OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    BOOL bPressed = pButton->IsPressed();
    // While its menu is open the button looks pressed, even when the mouse has moved on to the
    // menu.
    if (pButton->IsDroppedDown())
        bPressed = bHot = TRUE;
    // A pressed button that is neither highlighted nor focused falls back to image 0, so moving
    // off it while holding the mouse shows it released.
    const int nState = bPressed ? (bHot ? 2 : 0) : (bHot ? 1 : 0);
    const CRect rect = pButton->GetRect();
    CQVTPRibbonBar* pBar = pButton->GetParentRibbonBar();
    if (pBar != NULL && pBar->IsNewLookForced())
    {
        CtrlRibbonBtnGroupS.Draw(pDC, rect, nState);
        return;
    }
    // The image is set one pixel to the right and one up from the button's rectangle, so it paints
    // slightly outside it.
    CRect rectImage = rect;
    rectImage.OffsetRect(1, -1);
    // Natural size when the button holds the whole image at the screen's scale, stretched else.
    const CSize sizeImage = CtrlRibbonBtnMain.GetParams().m_rectImage.Size();
    const BOOL bFits = rectImage.Width() >= sizeImage.cx && rectImage.Height() >= sizeImage.cy;
    const BOOL bUnscaled = !qvtpGlobalData.IsImageScalingOn || qvtpGlobalData.GetImageScaleFactor() == 1.0;
    // Mode 1 needs both conditions: with image scaling on at a factor other than 1, even a button
    // large enough for the image gets it stretched.
    const int nMode = bFits && bUnscaled ? 1 : 3;
    CtrlRibbonBtnMain.FillInterior(pDC, rectImage, nMode, nMode, nState);
}

// Chooses the image and its cache together, adjusts the rectangle for popups and then paints
// through DrawCached. The image and cache pointers must always be changed as a pair, as the cache
// knows sizes but not images.
void CQVTPVisualManager2007::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    if (!IsStyleInForce() || pCategory == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonCategory(pDC, pCategory, rectCategory);
        return;
    }
    CQVTPControlRenderer* pBack = &CtrlRibbonCategoryBack;
    CQVTPBitmapCache* pCache = &CacheRibbonCategoryBack;
    // Context colours count from 1 and 0 means none, so colour 1 uses set 0 of the array.
    if (const int nContext = ContextColorOf(pCategory))
    {
        RibbonContextColorSet& set = RibbonContextSet[nContext - 1];
        pBack = &set.CtrlBack;
        pCache = &set.CacheBack;
    }
    CQVTPRibbonPanelMenuBar* pMenuBar = pCategory->GetParentMenuBar();
    if (pMenuBar != NULL && pMenuBar->GetCategory() != NULL)
    {
        // The category itself dropped down from a minimised ribbon: its popup paints it grown
        // past the window's edge, and there it gets the bars' gradient alone.
        if (rectCategory.left < 0)
        {
            CQVTPDrawManager dm(*pDC);
            dm.FillLinearGradient(rectCategory, ColorBarGradientDark, ColorBarGradientLight, TRUE);
            return;
        }
    }
    else if (pMenuBar != NULL && pMenuBar->GetPanel() != NULL)
    {
        // The background under a collapsed panel's popup: only the image's middle below the
        // newer styles, the whole image widened by the panel popup's border from them on.
        if (StyleType < 20)
        {
            pBack->FillInteriorDefault(pDC, rectCategory, 0);
            return;
        }
        if (HasImage(CtrlRibbonBorderPanel))
        {
            // The widening moves the image's left and right edges out by the popup border's sides.
            // rectCategory is a copy, so this does not reach the caller.
            const CRect& sides = CtrlRibbonBorderPanel.GetParams().m_rectSides;
            rectCategory.InflateRect(sides.left, 0, sides.right, 0);
        }
    }
    DrawCached(pDC, *pBack, *pCache, rectCategory, 0);
}

void CQVTPVisualManager2007::OnDrawRibbonCategoryScroll(CDC* pDC, CQVTPRibbonCategoryScroll* pScroll)
{
    if (!IsStyleInForce() || pScroll == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonCategoryScroll(pDC, pScroll);
        return;
    }
    const BOOL bLeft = pScroll->IsLeftScroll();
    const BOOL bPressed = pScroll->IsPressed(), bHot = pScroll->IsHighlighted();
    // Pressed and highlighted together give image 2, either one alone gives 1. Unlike the
    // application button, a pressed button the mouse has left does not go back to 0.
    const int nState = bPressed && bHot ? 2 : (bPressed || bHot ? 1 : 0);
    const CRect rect = pScroll->GetRect();
    CtrlRibbonBtnPage[bLeft ? 0 : 1].Draw(pDC, rect, nState);
    BOOL bPointsLeft = bLeft;
    CQVTPRibbonBar* pBar = pScroll->GetParentRibbonBar();
    // In a right-to-left bar the arrow is turned round, while the button image above still follows
    // bLeft. The window is checked first because its extended style can be read only once it
    // exists.
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        bPointsLeft = !bPointsLeft;
    CQVTPMenuGlyphs::DrawCentered(pDC, bPointsLeft ? CQVTPMenuGlyphs::IdArrowLeftLarge
                                                   : CQVTPMenuGlyphs::IdArrowRightLarge,
                                  rect);
}

// Draws the tab's image and, in newer styles, a separator of variable strength, and returns the
// text colour. The text itself is left to the caller.
COLORREF CQVTPVisualManager2007::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    if (!IsStyleInForce() || pTab == NULL)
        return CQVTPVisualManager2003::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    CQVTPRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar != NULL && pBar->IsMinimized();
    // A minimised ribbon shows its active tab selected only while the tab's popup is open.
    const BOOL bSelected = bIsActive && (!bMinimized || pTab->IsDroppedDown());
    // The focus counts as hot on a minimised ribbon only, and a tab whose popup is open is not hot
    // at all.
    const BOOL bHot = (pTab->IsHighlighted() || (pTab->IsFocused() && bMinimized)) && !pTab->IsDroppedDown();
    const int nSel = bSelected ? 1 : 0, nHot = bHot ? 1 : 0;
    // Not pressed: 0 plain, 1 hot, 3 selected, 4 selected and hot. Pressed and hot: 2, or 3 when
    // selected. Pressed without being hot: 0, or 3 when selected.
    const int nState = pTab->IsPressed() ? (bHot ? nSel + nHot + 1 : nSel * 3) : nHot + nSel * 3;

    CRect rect = pTab->GetRect();
    int nAlpha = 0;
    if (StyleType > 19 && HasImage(CtrlRibbonCategoryTabSep) && pBar != NULL)
    {
        // The bar's value is a percentage turned into an opacity: 40 gives 40 * 255 / 100 = 102.
        // Values above 100 are held at 255, as the result is cast to a byte below.
        nAlpha = std::min(255, pBar->GetTabSeparatorValue() * 255 / 100);
        // The tab's image gives up its first column when separators are visible.
        if (nAlpha > 0)
            rect.left++;
    }

    COLORREF clrText, clrHot, clrActive;
    CQVTPControlRenderer& ctrlTab = GetCategoryTabLook(pTab, clrText, clrHot, clrActive);
    // The image reaches one row below the tab's rectangle, so the tab overlaps whatever lies
    // directly under it.
    ctrlTab.Draw(pDC, CRect(rect.left, rect.top, rect.right, rect.bottom + 1), nState);
    // Painted after the tab because it lies on the tab's own last column and would otherwise be
    // covered.
    if (nAlpha > 0)
        CtrlRibbonCategoryTabSep.Draw(pDC, CRect(rect.right - 1, rect.top, rect.right, rect.bottom), 0,
                                      (BYTE)nAlpha);

    // Without a colour for the active tab, the selected one borrows the highlighted colour. A tab
    // that is merely hot then keeps the plain text colour.
    if (clrActive == kNone)
        return bSelected ? clrHot : clrText;
    return bSelected ? clrActive : (bHot ? clrHot : clrText);
}

// Returns the tab's renderer and sets the three text colours on both paths, so callers need not
// initialise them. The reference is to a renderer kept by the manager, not to a copy.
CQVTPControlRenderer& CQVTPVisualManager2007::GetCategoryTabLook(CQVTPRibbonTab* pTab, COLORREF& clrText,
                                                                COLORREF& clrHot, COLORREF& clrActive)
{
    if (const int nContext = ContextColorOf(pTab != NULL ? pTab->GetParentCategory() : NULL))
    {
        RibbonContextColorSet& set = RibbonContextSet[nContext - 1];
        clrText = set.ColorTab;
        clrHot = set.ColorTabHighlighted;
        clrActive = set.ColorTabActive;
        return set.CtrlTab;
    }
    clrText = ColorRibbonCategoryText;
    clrHot = ColorRibbonCategoryTextHighlighted;
    clrActive = ColorRibbonCategoryTextActive;
    return CtrlRibbonCategoryTab;
}

COLORREF CQVTPVisualManager2007::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    // The result serves as a test and as a 1-based index: 0 goes to the base look, which also
    // keeps nContext - 1 from becoming negative below.
    const int nContext = ContextColorOf(pCategory);
    if (!IsStyleInForce() || nContext == 0)
        return CQVTPVisualManager2003::OnDrawRibbonContextCategory(pDC, pCategory);
    RibbonContextColorSet& set = RibbonContextSet[nContext - 1];
    const CQVTPRibbonContextCaption& caption = pCategory->GetContextCaption();
    // The caption is drawn at the place stored in the caption object, so the layout must have set
    // that rectangle beforehand.
    set.CtrlCaption.Draw(pDC, caption.GetRect(), 0);
    // The separator under the caption reaches from its left edge to its separator edge, as
    // high as the bar's active category.
    CQVTPRibbonBar* pBar = caption.GetRibbonBar();
    CQVTPRibbonCategory* pActive = pBar != NULL ? pBar->GetActiveCategory() : NULL;
    // Without a separator edge, an active category or a laid-out category area there is no height
    // or width to draw, so the separator is left out.
    if (caption.GetSeparatorEdge() > 0 && pActive != NULL && !pActive->GetRect().IsRectEmpty())
    {
        const CRect rectActive = pActive->GetRect();
        CtrlRibbonContextSeparator.DrawFrame(
            pDC, CRect(caption.GetRect().left, rectActive.top, caption.GetSeparatorEdge(), rectActive.bottom), 0);
    }
    return set.ColorCaption;
}

// Paints the panel's background and returns its text colour; the caption's text comes from
// OnDrawRibbonPanelCaption. Main panels, newer-look panels, collapsed panels and ordinary panels
// are handled in this order, and the first match ends the method.
COLORREF CQVTPVisualManager2007::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                   CRect rectCaption)
{
    if (!IsStyleInForce() || pPanel == NULL)
        return CQVTPVisualManager2003::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    COLORREF clrText = ColorRibbonPanelText;
    if (pPanel->IsMainPanel())
    {
        if (pPanel->IsBackstagePanel())
        {
            CRect rect = pPanel->GetAllElementsRect();
            CQVTPDrawManager dm(*pDC);
            dm.FillLinearGradient(rect, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
            // Moves the line onto the last column inside the area; at the unchanged right edge it
            // would fall just outside.
            rect.right--;
            CPen* pOld = pDC->SelectObject(&PenToolBarBottomLine);
            pDC->MoveTo(rect.right, rect.top);
            pDC->LineTo(rect.right, rect.bottom);
            pDC->SelectObject(pOld);
            return clrText;
        }
        // The background is drawn larger than the panel, by the image's own left side in the newer
        // look and by the popup menu's border otherwise. The same amount is used on each side.
        const int nGrow =
            pPanel->IsNewLook() ? CtrlRibbonMainBack.GetParams().m_rectSides.left : GetPopupMenuBorderSize();
        rectPanel.InflateRect(nGrow, nGrow);
        CtrlRibbonMainBack.Draw(pDC, rectPanel, 0);
        return clrText;
    }

    const BOOL bHighlighted = pPanel->IsHighlighted();
    if (bHighlighted)
        clrText = ColorRibbonPanelTextHighlighted;
    // The default button has an area only while the panel is collapsed to that one button, so its
    // rectangle serves as the test. The caption method uses the same test.
    const BOOL bCollapsed = !pPanel->GetDefaultButton().GetRect().IsRectEmpty();
    if (pPanel->IsNewLook())
    {
        // The newer look separates panels by a line pair at the right edge only.
        if (pPanel->GetParentMenuBar() == NULL && !bCollapsed)
        {
            // The strip is two pixels wide and starts at the panel's right edge, thus outside it.
            // For a panel 80 high it is 72 high, as 4 pixels are left free at the top and bottom.
            CRect rectSep(rectPanel.right, rectPanel.top, rectPanel.right + 2, rectPanel.bottom);
            rectSep.DeflateRect(0, 4);
            DrawFramedRect(pDC, rectSep, PenToolBarBottomLineLight, PenSeparatorLight, FALSE);
        }
        return clrText;
    }
    // A collapsed panel gets no background here; its look comes from
    // OnDrawRibbonDefaultPaneButton.
    if (bCollapsed)
        return clrText;

    CQVTPControlRenderer* pTop = &CtrlRibbonPanelBackTop;
    CQVTPControlRenderer* pBottom = &CtrlRibbonPanelBackBottom;
    CQVTPBitmapCache* pCacheTop = &CacheRibbonPanelBackTop;
    CQVTPBitmapCache* pCacheBottom = &CacheRibbonPanelBackBottom;
    // A context category swaps both images together with their caches and sets a different text
    // colour. Missing one of the four pointers would mix bitmaps of two looks in one cache.
    if (ContextColorOf(pPanel->GetParentCategory()) != 0)
    {
        pTop = &CtrlRibbonContextPanelBackTop;
        pBottom = &CtrlRibbonContextPanelBackBottom;
        pCacheTop = &CacheRibbonContextPanelBack[0];
        pCacheBottom = &CacheRibbonContextPanelBack[1];
        clrText = bHighlighted ? ColorRibbonContextPanelTextHighlighted : ColorRibbonContextPanelText;
    }
    // Tested after the text colour is settled, so a panel without a caption or image still returns
    // the right colour.
    if (rectCaption.Height() <= 0 || !HasImage(*pTop))
        return clrText;
    const int nState = bHighlighted ? 1 : 0;
    CRect rectTop = rectPanel;
    // With an image for the caption part, the upper image stops where the caption begins: a panel
    // 90 high with a caption of 16 is split into 74 and 16. Without one, the upper image covers
    // the full height.
    if (HasImage(*pBottom))
        rectTop.bottom = rectPanel.bottom - rectCaption.Height();
    DrawCached(pDC, *pTop, *pCacheTop, rectTop, nState);
    if (rectTop.bottom < rectPanel.bottom)
        DrawCached(pDC, *pBottom, *pCacheBottom, CRect(rectPanel.left, rectTop.bottom, rectPanel.right, rectPanel.bottom),
                   nState);
    return clrText;
}

void CQVTPVisualManager2007::OnDrawRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    if (!IsStyleInForce() || pPanel == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonPanelCaption(pDC, pPanel, rectCaption);
        return;
    }
    if (pPanel->IsMainPanel() || pPanel->m_strName.IsEmpty())
        return;
    const BOOL bCollapsed = !pPanel->GetDefaultButton().GetRect().IsRectEmpty();
    // A collapsed panel ignores the rectangle passed in and uses the caption place stored in the
    // panel.
    if (bCollapsed)
        rectCaption = pPanel->GetCaptionRect();
    rectCaption.DeflateRect(1, 1);
    // The width is made even by dropping a column: 61 becomes 60.
    if (rectCaption.Width() % 2 != 0)
        rectCaption.right--;
    // An expanded panel's caption moves one pixel to the left, a collapsed one's moves one pixel
    // up.
    rectCaption.OffsetRect(bCollapsed ? 0 : -1, bCollapsed ? -1 : 0);

    const BOOL bHighlighted = pPanel->IsHighlighted();
    COLORREF clrText = bHighlighted ? ColorRibbonPanelCaptionTextHighlighted : ColorRibbonPanelCaptionText;
    // A collapsed panel within a popup is drawn with the panel's text colours instead of the
    // caption's, and the highlighted one is used only if the style asks for it.
    if (bCollapsed && pPanel->GetParentMenuBar() != NULL)
        clrText = bHighlighted && RibbonCollapsedPanelText ? ColorRibbonPanelTextHighlighted : ColorRibbonPanelText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString strName = pPanel->m_strName;
    // DT_NOPREFIX shows an ampersand in the name as it is, and a name too long for the caption
    // ends in an ellipsis.
    pDC->DrawText(strName, rectCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Both the background mode and the text colour go back to the caller's values, as the device
    // context is shared with the painting that follows.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CQVTPVisualManager2007::OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton,
                                                      CQVTPRibbonPanel* pPanel)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    CRect rect = pButton->GetRect();
    // From style type 20 on, the button is drawn one pixel narrower and lower in height, with its
    // top left corner unchanged.
    if (StyleType > 19)
    {
        rect.right--;
        rect.bottom--;
    }
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bPressed = pButton->IsPressed();
    int nState;
    // A strip of fewer than four images has none for the disabled state, so a disabled button uses
    // image 0. With four or more it uses image 3. The strip's length also decides the state for
    // the button's background.
    if (ImagesRibbonBtnLaunch.GetCount() < 4)
        nState = pButton->IsDisabled() ? 0 : (bPressed ? 2 * (bHot ? 1 : 0) : (bHot ? 1 : 0));
    else
        nState = pButton->IsDisabled() ? 3 : (bHot ? (bPressed ? 2 : 1) : 0);
    // Background first, mark second. Each is optional, so a style may supply just one of them.
    if (HasImage(CtrlRibbonBtnLaunch))
        CtrlRibbonBtnLaunch.Draw(pDC, rect, nState);
    if (ImagesRibbonBtnLaunch.GetCount() > 0)
        ImagesRibbonBtnLaunch.DrawInRect(pDC, rect, nState, 1, 1, CRect(), 255);
}

void CQVTPVisualManager2007::OnDrawRibbonMainPanelFrame(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonMainPanelFrame(pDC, pPanel, rect);
        return;
    }
    if (StyleType < 20)
        return;
    // The frame is widened by the width of its own right side, which puts that side beyond the
    // rectangle passed in.
    rect.right += CtrlRibbonMainBorder.GetParams().m_rectSides.right;
    CtrlRibbonMainBorder.DrawFrame(pDC, rect, 0);
}

void CQVTPVisualManager2007::OnFillRibbonMainPanelBackground(CDC* pDC, CQVTPRibbonMainPanel* pPanel, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillRibbonMainPanelBackground(pDC, pPanel, rect);
        return;
    }
    pDC->FillRect(rect, &BrushMenuLight);
}

int CQVTPVisualManager2007::GetRibbonQATButtonHeight()
{
    // The height depends on the style type alone, whether or not the style is in force.
    return StyleType == 10 ? 0 : 13;
}

CQVTPToolBarImages* CQVTPVisualManager2007::GetRibbonQATChevronImage()
{
    // The quick access group lifts its customize button when the caption's toolbar image
    // reserves room at its right; that room is the image's right side margin.
    if (!IsStyleInForce() || !HasImage(CtrlRibbonCaptionQA))
        return NULL;
    // The result points to images held by the manager's renderer, so the caller must not delete
    // them.
    return &CtrlRibbonCaptionQA.GetImages();
}

// Paints the caption in layers: the band, then the quick access toolbar's background, then icon
// and title. The order matters, as each layer lies over the one before.
void CQVTPVisualManager2007::OnDrawRibbonCaption(CDC* pDC, CQVTPRibbonBar* pBar, CRect rectCaption, CRect rectText)
{
    // A bar without a window has no frame to ask; pFrame then stays NULL and the test below passes
    // the call to the base look.
    CWnd* pFrame = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    if (!IsStyleInForce() || pDC == NULL || pFrame == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
        return;
    }
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bActive = IsWindowActive(pFrame);
    const BOOL bGlass = pBar->IsCaptionOnGlass();
    const BOOL bNewLook = pBar->IsNewLookForced();
    const BOOL bHiddenBySize = (pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) != 0;

    // The caption band reaches over the frame's border, as the frame's own caption does.
    CSize border(0, 0);
    qvtpGlobalUtils.GetWindowBorderSize(border, pFrame->GetSafeHwnd());
    // A frame that reports no border falls back to the main window, or to the bar's top-level
    // frame if there is no main window. If that yields nothing either, the band simply keeps its
    // size.
    if (border == CSize(0, 0))
    {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain == NULL)
            pMain = pBar->GetTopLevelFrame();
        if (pMain != NULL)
            qvtpGlobalUtils.GetWindowBorderSize(border, pMain->GetSafeHwnd());
    }
    // The band grows to the left, right and top; the bottom stays, as the ribbon continues there.
    rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);

    const CRect rectQAT = pBar->GetQuickAccessToolbarLocation();
    // A toolbar location with its right edge left of its left edge has no width; the title then
    // starts right beside that position.
    if (rectQAT.right < rectQAT.left)
        rectText.left = rectQAT.left + 1;
    // The toolbar's background needs a visible ribbon that replaces the frame's caption, and a
    // toolbar with more than one entry. Style type 10 draws it with fewer entries as well.
    const BOOL bQATOnCaption = !bHiddenBySize && pBar->IsReplaceFrameCaption() && !rectQAT.IsRectEmpty() &&
                               (pBar->GetQuickAccessToolbar().GetCount() > 1 || StyleType == 10);

    // On glass no band is painted, so the desktop's own caption stays visible.
    if (!bGlass)
    {
        const int nState = bActive ? 0 : 1;
        if (StyleType > 19)
            CtrlMainBorderCaption.Draw(pDC, rectCaption, nState);
        else
        {
            const CRect& sides = CtrlMainBorderCaption.GetParams().m_rectSides;
            CRect rectFill = rectCaption;
            // The gradient is kept inside the image's sides, and DrawFrame then adds just the
            // border around it. From style type 20 on, the image supplies both.
            rectFill.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
            const COLORREF clrStart = bActive ? ColorCaptionActiveStart : ColorCaptionInactiveStart;
            const COLORREF clrFinish = bActive ? ColorCaptionActiveFinish : ColorCaptionInactiveFinish;
            CQVTPDrawManager dm(*pDC);
            dm.FillSplitGradient(rectFill, clrStart, clrFinish, clrFinish, clrStart, FALSE, 50);
            CtrlMainBorderCaption.DrawFrame(pDC, rectCaption, nState);
        }
    }

    // Glass has its own image. The checks and measurements below use ctrlQA, so they refer to the
    // image that is actually drawn.
    CQVTPControlRenderer& ctrlQA = bGlass ? CtrlRibbonCaptionQAGlass : CtrlRibbonCaptionQA;
    if (bQATOnCaption && HasImage(ctrlQA))
    {
        CRect rectQA = rectQAT;
        rectQA.InflateRect(0, 1);
        if (bNewLook)
        {
            // The newer look parts the toolbar from the icon and the title by line pairs only.
            DrawFramedRect(pDC, CRect(rectQA.left - 2, rectQA.top, rectQA.left, rectQA.bottom),
                           PenToolBarBottomLineLight, PenSeparatorLight, FALSE);
            DrawFramedRect(pDC, CRect(rectText.left - 6, rectQA.top, rectText.left - 4, rectQA.bottom),
                           PenToolBarBottomLineLight, PenSeparatorLight, FALSE);
        }
        else
        {
            const CQVTPControlRendererParams& params = ctrlQA.GetParams();
            // The left edge moves out by the image's corner less two pixels: a corner of 14 moves
            // it 12 pixels to the left. The right edge grows by the image's right side.
            rectQA.left += 2 - params.m_rectCorners.left;
            rectQA.right += params.m_rectSides.right;
            // The image is not squeezed below its natural height. The bottom stays fixed, so with
            // a height of 24 and an image of 26 the top rises by 2.
            if (rectQA.Height() < params.m_rectImage.Height())
                rectQA.top = rectQA.bottom - params.m_rectImage.Height();
            if (bGlass)
            {
                // Corrections for glass: half a sizing frame less on the right, one pixel in from
                // the left, and a top that depends on the image scale.
                rectQA.right -= ::GetSystemMetrics(SM_CXFRAME) / 2;
                rectQA.left++;
                rectQA.top += qvtpGlobalData.GetImageScaleFactor() != 1.0 ? -2 : 1;
            }
            ctrlQA.Draw(pDC, rectQA, bActive ? 0 : 1);
        }
    }

    // The icon appears when the ribbon is hidden for lack of room and the toolbar is not on the
    // caption, and always in the newer look.
    const BOOL bShowIcon = (!bQATOnCaption && bHiddenBySize) || bNewLook;
    DrawRibbonCaptionIconAndTitle(pDC, pBar, pFrame, rectCaption, rectText, bShowIcon, FALSE,
                                  CaptionTextCenter && !bNewLook, bActive, bRTL, bGlass);
}

// Draws the icon, if wanted, moves the title clear of it and then draws the title. rectText is a
// copy, so that shift stays within this method.
void CQVTPVisualManager2007::DrawRibbonCaptionIconAndTitle(CDC* pDC, CQVTPRibbonBar* pBar, CWnd* pFrame,
                                                           const CRect& rectCaption, CRect rectText, BOOL bShowIcon,
                                                           BOOL bIconDropsUnderComposition, BOOL bCentered,
                                                           BOOL bActive, BOOL bRTL, BOOL bGlass)
{
    if (bShowIcon)
    {
        BOOL bCopied = FALSE;
        // bCopied tells who owns the icon: a copy is destroyed after drawing, while an icon that
        // belongs to the window must be left alone.
        HICON hIcon = qvtpGlobalUtils.CopyWindowIcon(pFrame->GetSafeHwnd(), bCopied);
        const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        const int cxButton = pBar->GetMainButton() != NULL ? pBar->GetMainButton()->GetRect().Width() : 0;
        // The icon starts at half the main button's width: a button of 44 and a caption left of -8
        // give 22 - 8 + 2 = 16. Without a main button the width counts as 0.
        const int x = cxButton / 2 + rectCaption.left + 2;
        // Centred in height: a caption of 30 and an icon of 16 leave 7 pixels above. In a caption
        // lower than the icon the offset is 0, so the icon does not start above the band.
        int y = rectCaption.top + std::max<int>(0, (rectCaption.Height() - sizeIcon.cy) / 2);
        // The desktop's own caption sits lower while it draws the frame.
        if (bIconDropsUnderComposition && qvtpGlobalData.IsGlassOn() && IsDwmCaptionEnabled())
            y += 2;
        if (hIcon != NULL)
        {
            const CRect rectIcon(CPoint(x, y), sizeIcon);
            // On glass the icon goes through the themed drawing with the window theme; elsewhere
            // the plain icon call is enough.
            if (bGlass)
                qvtpGlobalData.DrawThemedIcon(m_hThemeWindow, pDC, hIcon, rectIcon);
            else
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, NULL, DI_NORMAL);
            if (bCopied)
                ::DestroyIcon(hIcon);
        }
        // The room for the icon is kept even when the window has none. max ensures that the title
        // only ever moves to the right.
        rectText.left = std::max<LONG>(rectText.left, x + sizeIcon.cx + 4);
    }

    CString strTitle, strDocument;
    BOOL bDocumentFirst = FALSE;
    QVTPSplitCaptionText(pFrame, strTitle, strDocument, bDocumentFirst);
    // Before Windows 7 a maximised frame's title stands in white, without glow.
    const BOOL bWhite = pFrame->IsZoomed() && !qvtpGlobalData.IsWin7Plus;
    CFont* pOldFont = pDC->SelectObject(&GetNcCaptionFont());
    // For the white title the last two arguments are 0 and white; otherwise they are 10 and kNone,
    // which names no fixed colour.
    DrawNcText(pDC, rectText, strTitle, strDocument, bDocumentFirst, bActive, bRTL, bCentered, bGlass,
               bWhite ? 0 : 10, bWhite ? RGB(255, 255, 255) : kNone);
    // The font belongs to the manager and must not stay selected after the title is drawn.
    pDC->SelectObject(pOldFont);
}

CBrush& CQVTPVisualManager2007::GetAreaLineColors(CWnd* pWnd, COLORREF& clrLine)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetAreaLineColors(pWnd, clrLine);
    // The plain look's area: its brush under a dark shadow line.
    return CQVTPVisualManager::GetAreaLineColors(pWnd, clrLine);
}

COLORREF CQVTPVisualManager2007::OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawSeparatorLine(pDC, pOwner, x1, y, x2, bFlag);
    // The style's backgrounds carry their own divisions: only the text beside them is coloured.
    return ColorRibbonCategoryText;
}

CFont& CQVTPVisualManager2007::GetNcCaptionFont()
{
    // A style in force may still have no caption font; the font of the base look then takes its
    // place.
    if (!IsStyleInForce() || FontCaption.GetSafeHandle() == NULL)
        return CQVTPVisualManager2003::GetNcCaptionFont();
    return FontCaption;
}

COLORREF CQVTPVisualManager2007::GetNcCaptionTextColor(BOOL bActive, BOOL bTitle)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetNcCaptionTextColor(bActive, bTitle);
    // Title and remaining text have separate colours, each with an active and an inactive form, so
    // four colours take part.
    if (bTitle)
        return bActive ? ColorCaptionActiveTitleText : ColorCaptionInactiveTitleText;
    return bActive ? ColorCaptionActiveText : ColorCaptionInactiveText;
}

BOOL CQVTPVisualManager2007::IsRibbonBlackStyle()
{
    // Looks at the style's number alone and does not ask whether the style is in force; a caller
    // that depends on this has to check it separately.
    return s_nStyle == 1;
}

// ---- edits, check marks and the zoom buttons ------------------------------------------------------

COLORREF CQVTPVisualManager2007::GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                             BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                    bIsDisabled);
    // Disabled is tested first and so wins over highlighted. bIsPaneHighlighted makes no
    // difference in this look.
    if (bIsDisabled)
        return ColorRibbonEditDisabled;
    return bIsHighlighted ? ColorRibbonEditHighlighted : ColorRibbonEdit;
}

COLORREF CQVTPVisualManager2007::GetRibbonEditDisabledTextColor(BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetRibbonEditDisabledTextColor(bDisabled);
    // Uses the category's text colours, while the check box method below uses those of the ribbon
    // buttons.
    return bDisabled ? ColorRibbonCategoryTextDisabled : ColorRibbonCategoryText;
}

COLORREF CQVTPVisualManager2007::GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetRibbonCheckBoxDisabledTextColor(bDisabled);
    return bDisabled ? ColorRibbonBtnTextDisabled : ColorRibbonBtnText;
}

void CQVTPVisualManager2007::OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonMenuCheckFrame(pDC, pButton, rect);
        return;
    }
    // The frame is the first state of the image used for menu items, whatever state the button is
    // in.
    CtrlMenuItemBack.Draw(pDC, rect, 0);
}

// The check and radio marks of a list in a ribbon popup: the menu's markers, normal row.
void CQVTPVisualManager2007::OnDrawRibbonCheckBoxOnList(CDC* pDC, CQVTPRibbonCheckBox* pCheckBox, CRect rect,
                                                        BOOL bIsSelected, BOOL bHighlighted)
{
    // Entry 0 holds the check mark and entry 1 the radio mark. A style without the image gets the
    // base look's mark, so the list is not left without one.
    if (!IsStyleInForce() || ImagesMenuItemMarker[0].GetCount() == 0)
    {
        CQVTPVisualManager2003::OnDrawRibbonCheckBoxOnList(pDC, pCheckBox, rect, bIsSelected, bHighlighted);
        return;
    }
    DrawListMark(pDC, ImagesMenuItemMarker[0], rect);
}

void CQVTPVisualManager2007::OnDrawRibbonRadioButtonOnList(CDC* pDC, CQVTPRibbonRadioButton* pRadio, CRect rect,
                                                           BOOL bIsSelected, BOOL bHighlighted)
{
    // The image is checked separately from the check mark's, so a style may supply one of the two
    // and leave the other to the base look.
    if (!IsStyleInForce() || ImagesMenuItemMarker[1].GetCount() == 0)
    {
        CQVTPVisualManager2003::OnDrawRibbonRadioButtonOnList(pDC, pRadio, rect, bIsSelected, bHighlighted);
        return;
    }
    DrawListMark(pDC, ImagesMenuItemMarker[1], rect);
}

void CQVTPVisualManager2007::OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1,
                                                BOOL bFurther2)
{
    // The second image marks a disabled element; a strip without it would leave the element
    // without any dot, so the plain dot stands in.
    const int nImage = bIsDisabled ? 1 : 0;
    // With one image an enabled dot uses image 0, while a disabled one asks for image 1 and goes
    // to the base look because 1 >= 1. An empty strip always goes there.
    if (!IsStyleInForce() || nImage >= ImagesRibbonBtnDefaultImage.GetCount())
    {
        CQVTPVisualManager2003::OnDrawIndicatorDot(pDC, rect, bIsDisabled, bFurther1, bFurther2);
        return;
    }
    ImagesRibbonBtnDefaultImage.DrawInRect(pDC, rect, nImage, 1, 1, CRect(), 255);
}

void CQVTPVisualManager2007::OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect,
                                                          BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                          BOOL bIsDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonSliderZoomButton(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted,
                                                             bIsPressed, bIsDisabled);
        return;
    }
    // Disabled outranks the rest with image 3. A pressed button that is no longer highlighted
    // returns to image 0, as if released.
    const int nState = bIsDisabled ? 3 : (bIsPressed ? (bIsHighlighted ? 2 : 0) : (bIsHighlighted ? 1 : 0));
    (bIsZoomOut ? CtrlRibbonSliderBtnMinus : CtrlRibbonSliderBtnPlus).FillInterior(pDC, rect, 1, 1, nState);
}

// ---- collapsed panels, caption buttons and the application menu's button row -------------------

void CQVTPVisualManager2007::OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPVisualManager2003::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    // The toolbar's copy is not highlighted by the focus: its state follows the mouse alone, and
    // bHot is not used for it.
    if (pButton->IsMenuCopy())
    {
        // The quick access toolbar's copy: a plain push button.
        CtrlRibbonBtnPush.Draw(pDC, rect, pButton->IsPressed() ? 2 : (pButton->IsHighlighted() ? 1 : 0));
    }
    else
    {
        // The button's ordinary fill comes first, and the icon box or toolbar image is laid over
        // it.
        OnFillRibbonButton(pDC, pButton);
        if (!pButton->IsRowLayout())
        {
            // The icon box: the image size grown by 22, 3 pixels below the top, centred.
            if (HasImage(CtrlRibbonBtnDefaultIcon))
            {
                const CSize size = pButton->GetImageSize(TRUE);
                // An image of 32 by 32 gives a box of 54 by 54, as the 25 includes the 3 pixels at
                // the top. In a button 70 wide it then starts at (70 - 54) / 2 = 8.
                CRect rectIcon(0, rect.top + 3, size.cx + 22, rect.top + size.cy + 25);
                rectIcon.OffsetRect(rect.left + (rect.Width() - rectIcon.Width()) / 2, 0);
                CtrlRibbonBtnDefaultIcon.Draw(pDC, rectIcon, 0);
            }
        }
        else if (HasImage(CtrlRibbonBtnDefaultQAT))
        {
            // An open popup keeps the pressed image. Otherwise a pressed button needs the
            // highlight to show it, and the focus counts only for the hot image.
            const int nState = pButton->IsDroppedDown()
                                   ? 2
                                   : (pButton->IsPressed() ? (pButton->IsHighlighted() ? 2 : 0) : (bHot ? 1 : 0));
            CtrlRibbonBtnDefaultQAT.Draw(pDC, rect, nState);
        }
        else if (HasImage(CtrlRibbonBtnDefaultQATIcon))
        {
            CRect rectIcon = rect;
            rectIcon.DeflateRect(1, 0);
            const int cyImage = CtrlRibbonBtnDefaultQATIcon.GetParams().m_rectImage.Height();
            // The strip sits at the bottom and takes half the button's height at most: a button of
            // 22 and an image of 16 give 11 rows.
            rectIcon.top = rectIcon.bottom - std::min(rect.Height() / 2, cyImage);
            CtrlRibbonBtnDefaultQATIcon.Draw(pDC, rectIcon, 0);
        }
    }
    // Called for the toolbar's copy and the ordinary button alike, after their backgrounds, so
    // that whatever it adds lies on top.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CQVTPVisualManager2007::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect,
                                                                   BOOL bIsSelected, BOOL bHighlighted)
{
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBtnDefaultIcon))
    {
        CQVTPVisualManager2003::OnDrawRibbonDefaultPaneButtonIndicator(pDC, pButton, rect, bIsSelected, bHighlighted);
        return;
    }
    CRect rectIcon = rect;
    // The box is as wide as its image and lies against the right edge, at the full height of the
    // rectangle.
    rectIcon.left = rect.right - CtrlRibbonBtnDefaultIcon.GetParams().m_rectImage.Width();
    CtrlRibbonBtnDefaultIcon.Draw(pDC, rectIcon, 0);
    CRect rectShadow = rect;
    rectShadow.OffsetRect(0, 1);
    // The white arrow, one pixel lower, has to come before the black one; in the other order it
    // would cover the arrow it is meant to set off.
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectShadow, CQVTPMenuGlyphs::ImageWhite);
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect, CQVTPMenuGlyphs::ImageBlack);
}

COLORREF CQVTPVisualManager2007::OnDrawRibbonCaptionButton(CDC* pDC, CQVTPRibbonCaptionButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
        return CQVTPVisualManager2003::OnDrawRibbonCaptionButton(pDC, pButton);
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const BOOL bPressed = pButton->IsPressed();
    // The numbering differs from the other ribbon buttons: here 1 is pressed and 2 is hot. A
    // pressed button without highlight or focus is drawn normal.
    const int nState = bPressed && bHot ? 1 : (bHot ? 2 : 0);
    // A button with its own target sits on an MDI child's caption and is always drawn active.
    const BOOL bMDI = pButton->GetTarget() != NULL;
    BOOL bActive = TRUE;
    CQVTPRibbonBar* pBar = pButton->GetParentRibbonBar();
    // Only buttons without a target follow the activity of the bar's parent window. While the bar
    // has no window, the button counts as active.
    if (!bMDI && pBar != NULL && pBar->GetSafeHwnd() != NULL)
        bActive = IsWindowActive(pBar->GetParent());
    // The last argument is the enabled state, hence the negation.
    DrawNcBtn(pDC, pButton->GetRect(), pButton->m_nID, nState, FALSE, bActive, bMDI, !pButton->IsDisabled());
    return (COLORREF)-1;
}

void CQVTPVisualManager2007::OnDrawRibbonMainPanelButtonsBorder(CDC* pDC, CObject* pOwner, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonMainPanelButtonsBorder(pDC, pOwner, rect);
        return;
    }
    // The fill reaches two pixels beyond the rectangle on the right. The frame shares that right
    // edge but starts two pixels further in on the left, so a strip of plain fill remains there.
    rect.right += 2;
    pDC->FillRect(rect, &BrushRibbonMainBkgnd);
    CRect rectFrame = rect;
    rectFrame.left += 2;
    DrawFramedRectDefault(pDC, rectFrame, FALSE);
}

// ---- menu rows and the gallery's frame -------------------------------------------------------------

COLORREF CQVTPVisualManager2007::OnFillRibbonMenuFrame(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
        return CQVTPVisualManager2003::OnFillRibbonMenuFrame(pDC, pButton);
    const BOOL bHighlighted = pButton->IsHighlighted();
    CtrlRibbonMainBtn.Draw(pDC, pButton->GetRect(), bHighlighted ? 1 : 0);
    // The highlight is tested before the disabled state, so a disabled row under the highlight
    // gets the highlighted text colour to match its image.
    if (bHighlighted)
        return ColorMenuTextHighlighted;
    return pButton->IsDisabled() ? ColorMenuTextDisabled : ColorMenuText;
}

void CQVTPVisualManager2007::OnDrawRibbonMenuButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    // With the style in force no border is added; the row's image is already drawn by
    // OnFillRibbonMenuFrame.
    if (!IsStyleInForce())
        CQVTPVisualManager2003::OnDrawRibbonMenuButtonBorder(pDC, pButton);
}

void CQVTPVisualManager2007::OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton* pButton, CRect rectBorder)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawRibbonPaletteBorder(pDC, pButton, rectBorder);
        return;
    }
    // The gallery's scroll column keeps its own frame.
    rectBorder.right -= 5;
    CQVTPDrawManager dm(*pDC);
    // The gallery uses the normal edit colours and has no highlighted or disabled variant of its
    // own here.
    dm.DrawRectPixels(rectBorder, ColorRibbonEdit, ColorRibbonEditBorder);
}
