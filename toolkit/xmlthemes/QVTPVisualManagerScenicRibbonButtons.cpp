// The Scenic look of the ribbon's buttons (group, split, collapsed-panel and plain buttons,
// edits), the recent-files list, menu check frames, galleries, the indicator dot, status-bar
// panes and zoom buttons, and the frames and border sizes of ribbon popups. Without the style
// in force each falls back to the native look.
#include "QVTPVisualManagerScenic.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonButtonsGroup.h"
#include "QVTPRibbonEdit.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonGallery.h"
#include "QVTPVisualManager2007.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// A renderer's image through a cache keyed by the rectangle's full size.
void DrawImageThroughSizeCache(CDC* pDC, CQVTPControlRenderer& ctrl, CQVTPBitmapCache& cache, const CRect& rect, int nImage)
{
    if (!HasImage(ctrl))
        return;
    // Here both width and height form the key, unlike in DrawCached. The stored picture already
    // has its final size and is drawn without stretching, which suits buttons because they come in
    // few sizes.
    int nIndex = cache.FindSize(rect.Size());
    if (nIndex < 0)
        nIndex = cache.Cache(rect.Size(), ctrl);
    CQVTPBitmapCache::CBitmapCacheItem* pItem = nIndex >= 0 ? cache.GetItem(nIndex) : NULL;
    if (pItem != NULL)
        pItem->Draw(pDC, rect, nImage, 255);
    else
        ctrl.Draw(pDC, rect, nImage);
}

// From the edit's command part to the button's right edge, over the button's height.
CRect EditRect(CQVTPRibbonButton* pButton)
{
    // The part to the left of the command rectangle, such as an edit's label, stays outside. Fill
    // and border both use this rectangle and so cover the same area.
    CRect rect = pButton->GetRect();
    rect.left = pButton->GetCommandRect().left;
    return rect;
}

} // namespace

COLORREF CQVTPVisualManagerScenic::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
        return CQVTPWinXPVisualManager::OnFillRibbonButton(pDC, pButton);

    BOOL bMenuStyle = pButton->IsInMenuStylePanel();
    // The plain disabled state is kept apart because it decides the text colour at the end. A
    // disabled button with a menu is thus filled like an enabled one but still has disabled text.
    const BOOL bRawDisabled = pButton->IsDisabled();
    const BOOL bFocused = pButton->IsFocused();
    // A disabled button with a menu still opens it, and is filled like an enabled one.
    const BOOL bDisabled = bRawDisabled && !pButton->HasMenu() && !bFocused;
    const BOOL bDropped = pButton->IsDroppedDown();
    // Inside a menu-style panel a press has no look of its own, so the item just stays hot.
    BOOL bPressed = pButton->IsPressed() && !bMenuStyle;
    BOOL bChecked = pButton->IsChecked() != 0;
    BOOL bHot = pButton->IsHighlighted() || bFocused;

    // A checked button that stands for its default sub-item is drawn as an ordinary checked
    // button. Clearing bMenuStyle matters further down, where the check of a menu-style item would
    // otherwise be dropped.
    if (!bDisabled && pButton->IsDefaultItemMode() && !pButton->IsMenuCopy() &&
        pButton->GetDefaultSubItem() != NULL && bChecked)
    {
        bMenuStyle = FALSE;
        bChecked = TRUE;
        bHot = FALSE;
    }
    // Our ribbon elements have no alternate-look flag (it is never set): only a menu copy of a
    // collapsed panel's button is drawn as an ordinary button.
    const BOOL bCollapsed = pButton->IsCollapsedPanelButton() && !pButton->IsMenuCopy();
    // While its popup is open, a button outside a menu looks steadily checked. Clearing the
    // pressed and hot flags keeps the picture from changing as the pointer moves into the popup.
    if (bDropped && !bMenuStyle)
    {
        bChecked = TRUE;
        bPressed = FALSE;
        bHot = FALSE;
    }

    if (pButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonEdit)))
    {
        // An edit gets a flat fill, made by a gradient with the same colour at both ends. An open
        // drop-down counts as checked by now and so gives the highlighted colour. The frame is
        // left to OnDrawRibbonButtonBorder.
        const COLORREF clr = bDisabled ? ColorRibbonEditDisabled
                             : bChecked || bHot ? ColorRibbonEditHighlighted
                                                : ColorRibbonEdit;
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(EditRect(pButton), clr, clr, TRUE, 0, 0);
        return (COLORREF)-1;
    }
    // In a menu the checked look is reserved for the current item. This must stay after the edit's
    // branch, which still needs the unchanged flag to pick its colour.
    if (bChecked && bMenuStyle && !pButton->IsCurrentItem())
        bChecked = FALSE;

    // Position 0 means no group. As the choices below show, 1 is a single button, 2 the first, 3
    // the last, and other values stand for the middle.
    const int nPos = pButton->m_nGroupPos;
    // A group strip only for a member its group has laid out as part of the strip.
    const BOOL bInGroup = nPos != 0 && pButton->IsVisibleInGroup();
    const CRect rect = pButton->GetRect();
    const CRect rectMenu = pButton->GetMenuRect();

    if (bInGroup && !rectMenu.IsRectEmpty())
    {
        // A split button in a group: command and menu parts of the group's strip.
        int nCommand = 1, nMenu = 1; // index pairs into the split renderers below
        switch (nPos)
        {
        // A single split button joins the first button's command part with the last button's menu
        // part, so both of its outer ends are closed. The first, last and middle buttons take both
        // parts from their own kind.
        case 1: nCommand = 0; nMenu = 5; break;
        case 2: nCommand = 0; nMenu = 1; break;
        case 3: nCommand = 4; nMenu = 5; break;
        default: nCommand = 2; nMenu = 3; break;
        }
        // The order has to match the indices chosen above, and also that of
        // CacheRibbonBtnGroupMenu, which is addressed with the same numbers.
        CQVTPControlRenderer* renderers[6] = {&CtrlRibbonBtnGroupMenuF[0], &CtrlRibbonBtnGroupMenuF[1],
                                              &CtrlRibbonBtnGroupMenuM[0], &CtrlRibbonBtnGroupMenuM[1],
                                              &CtrlRibbonBtnGroupMenuL[0], &CtrlRibbonBtnGroupMenuL[1]};
        const BOOL bCommandHot = pButton->IsCommandPartHighlighted();
        const BOOL bMenuHot = pButton->IsMenuPartHighlighted();
        int c = 0, m = 0;
        // These are the values for a checked button without the pointer on a part. The tests below
        // replace them where a stronger state applies.
        if (bChecked)
        {
            c = 3;
            m = bHot ? 5 : 0;
        }
        // The disabled state comes first and replaces both parts: images 5 and 4 for a checked
        // button, 0 and 0 for an unchecked one.
        if (bDisabled)
        {
            c = bChecked ? 5 : 0;
            m = bChecked ? 4 : 0;
        }
        else if (bDropped && !bMenuStyle)
        {
            m = 3;
            c = pButton->IsChecked() ? 3 : 6; // its own check, not the dropped state's
        }
        else
        {
            // Focus is set first so that the pointer can overrule it. With no part under the
            // pointer, a focused button keeps images 6 and 5.
            if (bFocused)
            {
                c = 6;
                m = 5;
            }
            if (bCommandHot || bMenuHot)
            {
                // The part under the pointer gets its hot image and the other a matching weaker
                // one. On an unchecked button with the pointer on the command this gives c = 1 and
                // m = 5; on a checked one with the pointer on the menu, c = 3 and m = 1.
                c = bChecked ? (bCommandHot ? 4 : 3) : (bCommandHot ? 1 : 6);
                m = bMenuHot ? 1 : 5;
            }
            // The pressed image belongs to the command part alone, and shows only while the
            // pointer is on it.
            if (bPressed && bCommandHot)
                c = 2;
        }
        DrawImageThroughSizeCache(pDC, *renderers[nCommand], CacheRibbonBtnGroupMenu[nCommand], pButton->GetCommandRect(), c);
        DrawImageThroughSizeCache(pDC, *renderers[nMenu], CacheRibbonBtnGroupMenu[nMenu], rectMenu, m);
        return (COLORREF)-1;
    }

    CQVTPControlRenderer* pRenderer = NULL;
    CQVTPBitmapCache* pCache = NULL;
    int nImage = kNoImage;
    if (bInGroup)
    {
        // Group renderers and caches in the order first, middle, last, single.
        const int nIndex = nPos == 1 ? 3 : nPos == 2 ? 0 : nPos == 3 ? 2 : 1;
        CQVTPControlRenderer* renderers[4] = {&CtrlRibbonBtnGroupF, &CtrlRibbonBtnGroupM, &CtrlRibbonBtnGroupL,
                                              &CtrlRibbonBtnGroupS};
        // The same index selects renderer and cache. The caches know entries by size only, so a
        // different index would mix the shapes of first, middle and last buttons.
        pRenderer = renderers[nIndex];
        pCache = &CacheRibbonBtnGroup[nIndex];
        if (bDisabled)
            nImage = 0;
        else
        {
            // The checked images start at 3. A checked button that is hot gets 4, one pressed
            // under the pointer gets 2 whether checked or not, and one whose press was dragged off
            // returns to 3 or 0.
            const int n = bChecked ? 3 : 0;
            if (bPressed)
                nImage = bHot ? 2 : n;
            else
                nImage = bHot ? n + 1 : n;
        }
    }
    else if (bCollapsed)
    {
        // An open popup has already been turned into the checked state with pressed and hot
        // cleared, so a collapsed panel that is dropped down arrives here as image 2.
        int n = bPressed ? (bHot ? 2 : 0) : (bHot ? 1 : (bChecked ? 2 : 0));
        // The separate focus image is used only when the renderer has more than three states.
        // Otherwise focus keeps the hot image chosen above.
        if (bFocused && !bDropped && CtrlRibbonBtnDefault.GetStateCount() > 3)
            n = 3;
        CQVTPControlRenderer* pDefault = &CtrlRibbonBtnDefault;
        CQVTPBitmapCache* pDefaultCache = &CacheRibbonBtnDefault;
        CQVTPRibbonCategory* pCategory = pButton->GetParentCategory();
        const int nColor = pCategory != NULL ? pCategory->GetTabColor() : 0;
        // A context category's own button image is used only when it is loaded, and brings its own
        // cache. Otherwise the ordinary renderer and cache stay paired.
        if (nColor >= 1 && nColor <= 7 && HasImage(RibbonContextSet[nColor - 1].CtrlBtnDefault))
        {
            pDefault = &RibbonContextSet[nColor - 1].CtrlBtnDefault;
            pDefaultCache = &RibbonContextSet[nColor - 1].CacheBtnDefault;
        }
        // These buttons go through the cache keyed by height, since they share the panel's height
        // while their widths vary with the caption.
        DrawCached(pDC, *pDefault, *pDefaultCache, rect, n);
        return qvtpGlobalData.ColorBtnText;
    }
    else if (!bDisabled && (bPressed || bChecked || bHot))
    {
        if (!rectMenu.IsRectEmpty())
        {
            // Both sets hold the command part at 0 and the menu part at 1. The vertical set is for
            // a menu below the command, the horizontal one for a menu beside it.
            CQVTPControlRenderer* pParts = pButton->IsMenuOnBottom() ? CtrlRibbonBtnMenuV : CtrlRibbonBtnMenuH;
            const BOOL bCommandHot = pButton->IsCommandPartHighlighted();
            const BOOL bMenuHot = pButton->IsMenuPartHighlighted();
            // A part left at kNoImage is not drawn. This happens to a button that is hot but
            // neither checked nor focused, with neither of its parts under the pointer.
            int c = kNoImage, m = kNoImage;
            if (bDropped && !bMenuStyle)
            {
                c = 5;
                m = 2;
            }
            else
            {
                // The tests run from weakest to strongest, and later ones overwrite earlier ones:
                // focus, then the check, then the pointer.
                if (bFocused)
                {
                    c = 5;
                    m = 4;
                }
                if (bChecked)
                {
                    c = 2;
                    m = 2;
                }
                if (bCommandHot || bMenuHot)
                {
                    // Example: on an unchecked button the pointer on the command gives c = 0 and m
                    // = 4, and pressing there changes c to 1. With the pointer on the menu of a
                    // checked button, c is 3 and m is 0.
                    if (bPressed)
                    {
                        m = 4;
                        c = bCommandHot ? 1 : (bChecked ? 3 : 5);
                    }
                    else if (bMenuHot)
                    {
                        c = bChecked ? 3 : 5;
                        m = 0;
                    }
                    else
                    {
                        c = bChecked ? 3 : 0;
                        m = 4;
                    }
                }
            }
            if (c != kNoImage)
                pParts[0].Draw(pDC, pButton->GetCommandRect(), c);
            if (m != kNoImage)
                pParts[1].Draw(pDC, rectMenu, m);
            return (COLORREF)-1;
        }
        // A plain button: the big image for a button well taller than the small one.
        pRenderer = &CtrlRibbonBtnNormal[0];
        // The test asks for more than one and a half times the small image's height, written
        // without fractions. For an image 22 high, a button of 33 gives 66 > 66 and stays small,
        // while 34 gives 68 and takes the big one.
        if (rect.Height() * 2 > CtrlRibbonBtnNormal[0].GetParams().m_rectImage.Height() * 3 &&
            HasImage(CtrlRibbonBtnNormal[1]))
            pRenderer = &CtrlRibbonBtnNormal[1];
        // Unchecked buttons use image 0 when hot and 1 when pressed; checked ones use 2, or 3 when
        // hot. An unchecked button whose press was dragged off has no image and is not painted.
        const int n = bChecked ? 2 : kNoImage;
        if (bPressed)
            nImage = bHot ? 1 : n;
        else
            nImage = bHot ? (n == kNoImage ? 0 : n + 1) : n;
    }

    const COLORREF clrResult = bRawDisabled ? ColorRibbonButtonTextDisabled : ColorRibbonButtonText;
    // With nothing painted the text stands on the panel itself and takes the plain colour. Once an
    // image lies beneath it, the highlighted colour is returned below.
    if (pRenderer == NULL || nImage == kNoImage)
        return clrResult;
    if (pCache != NULL)
        DrawImageThroughSizeCache(pDC, *pRenderer, *pCache, rect, nImage);
    else
        pRenderer->Draw(pDC, rect, nImage);
    return bRawDisabled ? ColorRibbonButtonTextDisabled : ColorRibbonButtonTextHighlighted;
}

void CQVTPVisualManagerScenic::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    // Of the buttons only edits get a border here, because the others carry theirs in the fill
    // image.
    if (!pButton->IsKindOf(RUNTIME_CLASS(CQVTPRibbonEdit)))
        return;
    COLORREF clr = ColorRibbonEditBorder;
    // Disabled comes before the other states. Among the active ones an open drop-down takes the
    // pressed colour, while pointer and focus share the highlighted one.
    if (pButton->IsDisabled())
        clr = ColorRibbonEditBorderDisabled;
    else if (pButton->IsHighlighted() || pButton->IsDroppedDown() || pButton->IsFocused())
        clr = pButton->IsDroppedDown() ? ColorRibbonEditBorderPressed : ColorRibbonEditBorderHighlighted;
    const CRect rect = EditRect(pButton);
    // Ordinary GDI drawing does not set the alpha channel that glass needs, so the frame is drawn
    // there by the draw manager.
    if (qvtpGlobalData.IsDrawOnGlass)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, (COLORREF)-1, clr);
    }
    else
        pDC->Draw3dRect(rect, clr, clr);
}

COLORREF CQVTPVisualManagerScenic::GetRibbonButtonsGroupTextColor(CDC* pDC, CQVTPRibbonButtonsGroup* pGroup,
                                                                  BOOL bFlag)
{
    // Groups other than the quick access toolbar become NULL here and go to the native look.
    CQVTPRibbonQuickAccessToolbar* pQAT = DYNAMIC_DOWNCAST(CQVTPRibbonQuickAccessToolbar, pGroup);
    if (!IsStyleInForce() || pQAT == NULL || !HasImage(CtrlRibbonPanelQAT))
        return CQVTPWinXPVisualManager::GetRibbonButtonsGroupTextColor(pDC, pGroup, bFlag);
    CQVTPRibbonBar* pBar = pQAT->GetParentRibbonBar();
    // Despite its name the method also paints the toolbar's background. It does so only for a
    // visible ribbon without a transparent caption, because OnDrawRibbonCaption draws the
    // toolbar's strip for the transparent one.
    if (pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideBySize) == 0 && !pBar->IsTransparentCaption())
        CtrlRibbonPanelQAT.Draw(pDC, pQAT->GetRect(), 0);
    return (COLORREF)-1;
}

COLORREF CQVTPVisualManagerScenic::OnFillRibbonRecentFilesItem(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem,
                                                               BOOL& bDrawFrame)
{
    if (!IsStyleInForce() || pItem == NULL)
        return CQVTPWinXPVisualManager::OnFillRibbonRecentFilesItem(pDC, pItem, bDrawFrame);
    // bDrawFrame is handed on by reference, so the helper decides for the caller whether a frame
    // is drawn. The item borrows the small image of the plain buttons.
    return QVTPFillRecentFilesItem(pDC, pItem, CtrlRibbonBtnNormal[0], bDrawFrame);
}

void CQVTPVisualManagerScenic::OnDrawRibbonRecentFilesSeparator(CDC* pDC, CQVTPRibbonRecentFilesItem* pItem)
{
    // With the style in force there is deliberately no line, and the items simply follow one
    // another.
    if (!IsStyleInForce())
        CQVTPWinXPVisualManager::OnDrawRibbonRecentFilesSeparator(pDC, pItem);
}

void CQVTPVisualManagerScenic::OnDrawRibbonMenuCheckFrame(CDC* pDC, CQVTPRibbonButton* pButton, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonMenuCheckFrame(pDC, pButton, rect);
        return;
    }
    CtrlMenuItemBack.Draw(pDC, rect, 0);
}

COLORREF CQVTPVisualManagerScenic::GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                                BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    if (!IsStyleInForce())
        return CQVTPWinXPVisualManager::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                     bIsDisabled);
    // These are the colours OnFillRibbonButton uses for an edit, so the edit window blends into
    // the area painted round it. The two places must be changed together. The pane's highlight
    // counts only for the native look.
    return bIsDisabled ? ColorRibbonEditDisabled : bIsHighlighted ? ColorRibbonEditHighlighted : ColorRibbonEdit;
}

COLORREF CQVTPVisualManagerScenic::GetRibbonEditDisabledTextColor(BOOL bDisabled)
{
    // Without the style only a disabled text has a colour of its own, and (COLORREF)-1 is returned
    // for an enabled one.
    if (!IsStyleInForce())
        return bDisabled ? GetDisabledTextColor() : (COLORREF)-1;
    return bDisabled ? ColorRibbonCategoryTextDisabled : ColorRibbonCategoryText;
}

COLORREF CQVTPVisualManagerScenic::GetRibbonCheckBoxDisabledTextColor(BOOL bDisabled)
{
    if (!IsStyleInForce())
        return bDisabled ? GetDisabledTextColor() : (COLORREF)-1;
    // Check boxes use the button text colours, whereas GetRibbonEditDisabledTextColor above takes
    // those of the category.
    return bDisabled ? ColorRibbonButtonTextDisabled : ColorRibbonButtonText;
}

void CQVTPVisualManagerScenic::OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1,
                                                  BOOL bFurther2)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawIndicatorDot(pDC, rect, bIsDisabled, bFurther1, bFurther2);
        return;
    }
    // Image 1 is the disabled dot and 0 the normal one. The two further flags matter only to the
    // native look.
    ImagesRibbonBtnDefaultImage.DrawInRect(pDC, rect, bIsDisabled ? 1 : 0, 1, 1, CRect(), 255);
}

void CQVTPVisualManagerScenic::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    if (!IsStyleInForce() || pButton == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawRibbonPaletteButton(pDC, pButton);
        return;
    }
    // The gallery hands its icons (scroll and menu buttons) in as well.
    CQVTPRibbonButton* pElement = static_cast<CQVTPRibbonButton*>(pButton);
    // The cast gives NULL for an element that is not one of the gallery's icons. Such an element,
    // like the scroll-down icon, then takes renderer 1.
    CQVTPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CQVTPRibbonPaletteIcon, pElement);
    CQVTPControlRenderer& ctrl = pIcon != NULL && pIcon->IsMenuIcon()       ? CtrlRibbonBtnPalette[2]
                                 : pIcon != NULL && pIcon->IsScrollUpIcon() ? CtrlRibbonBtnPalette[0]
                                                                            : CtrlRibbonBtnPalette[1];
    const BOOL bHighlighted = pElement->IsHighlighted();
    const BOOL bHot = bHighlighted || pElement->IsFocused();
    // A press needs the pointer on the element to show image 2. Focus alone is enough for the hot
    // image but not for the pressed one.
    const int nImage = pElement->IsDisabled() ? 3
                       : pElement->IsPressed() ? (bHighlighted ? 2 : 0)
                                               : (bHot ? 1 : 0);
    ctrl.Draw(pDC, pElement->GetRect(), nImage);
}

void CQVTPVisualManagerScenic::OnDrawRibbonPaletteBorder(CDC* pDC, CQVTPRibbonPaletteButton* pButton,
                                                         CRect rectBorder)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonPaletteBorder(pDC, pButton, rectBorder);
        return;
    }
    // The frame stops 5 pixels short at the right. The rectangle was passed by value, so the
    // caller's copy does not change.
    rectBorder.right -= 5;
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rectBorder, ColorRibbonEdit, ColorRibbonEditBorder);
}

COLORREF CQVTPVisualManagerScenic::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    // The states are read from the owner, which must be a ribbon element. The slider itself is
    // only passed on to the native look.
    CQVTPBaseRibbonElement* pPane = DYNAMIC_DOWNCAST(CQVTPBaseRibbonElement, pOwner);
    if (!IsStyleInForce() || pPane == NULL)
        return CQVTPWinXPVisualManager::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
    const BOOL bHot = pPane->IsHighlighted() || pPane->IsFocused();
    const BOOL bChecked = pPane->IsChecked() != 0;
    // An idle pane is left unpainted, so the status bar's own background shows through.
    if (!bHot && !bChecked)
        return (COLORREF)-1;
    const BOOL bPressed = pPane->IsPressed();
    CRect rect = pPane->GetRect();
    rect.DeflateRect(1, 1);
    // Image 1 is for a pane pressed under the pointer, or checked and otherwise idle. A checked
    // pane that becomes hot switches to image 0 until it is pressed.
    CtrlRibbonBtnStatusPane.Draw(pDC, rect, (bPressed && bHot) || (!bPressed && !bHot && bChecked) ? 1 : 0);
    return (COLORREF)-1;
}

void CQVTPVisualManagerScenic::OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect,
                                                            BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                            BOOL bIsDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawRibbonSliderZoomButton(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted,
                                                              bIsPressed, bIsDisabled);
        return;
    }
    CQVTPControlRenderer& ctrl = bIsZoomOut ? CtrlRibbonSliderBtnMinus : CtrlRibbonSliderBtnPlus;
    // The choice between 3 and 1 follows the same rule as for the launch button's glyph: 3 applies
    // only when image scaling is on and the scale differs from 1.0.
    const int nAlign = qvtpGlobalData.IsImageScalingOn && qvtpGlobalData.ImageScale != 1.0 ? 3 : 1;
    // As with the other buttons, a press dragged off falls back to image 0, and disabled overrides
    // the rest.
    const int nImage = bIsDisabled ? 3 : bIsPressed ? (bIsHighlighted ? 2 : 0) : (bIsHighlighted ? 1 : 0);
    ctrl.FillInterior(pDC, rect, nAlign, nAlign, nImage);
}

void CQVTPVisualManagerScenic::OnFillRibbonMenuFrameBackground(CDC* pDC, CQVTPRibbonPanelMenu* pMenu, CRect rect)
{
    // A missing frame image leads to the native background even with the style in force, so the
    // popup does not stay unpainted.
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBorderQAT))
    {
        CQVTPWinXPVisualManager::OnFillRibbonMenuFrameBackground(pDC, pMenu, rect);
        return;
    }
    CtrlRibbonBorderQAT.FillInteriorDefault(pDC, rect, 0);
}

int CQVTPVisualManagerScenic::GetRibbonPopupBorderSize(const CQVTPRibbonPanelMenu* pPopup) const
{
    if (!IsStyleInForce())
        return PopupMenuBorderSize;
    // The cast serves the calls on the menu below; this method changes nothing in it.
    CQVTPRibbonPanelMenu* pMenu = const_cast<CQVTPRibbonPanelMenu*>(pPopup);
    CQVTPRibbonPanelMenuBar* pBar =
        pMenu != NULL ? DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pMenu->GetMenuBar()) : NULL;
    if (pBar != NULL)
    {
        CQVTPRibbonPanel* pPanel = pBar->GetPanel();
        // The border is taken from the frame image's own left margin, so the space kept free
        // matches the frame that is drawn. One value serves for all four sides.
        auto leftMargin = [](const CQVTPControlRenderer& ctrl) { return ctrl.GetParams().m_rectSides.left; };
        auto loaded = [](const CQVTPControlRenderer& ctrl) {
            return const_cast<CQVTPControlRenderer&>(ctrl).GetImages().GetImageWell() != NULL;
        };
        // The application menu is tested first, before the menu look, so it keeps its image's
        // margin in either case.
        if (pPanel != NULL && pPanel->IsMainPanel())
            return leftMargin(CtrlRibbonMainPanel);
        // The kinds of popup are tested in a fixed order: quick access, category, floating bar,
        // single panel. One that looks like a menu, or whose frame image is not loaded, leaves
        // this block without a result.
        if (!pBar->IsMenuLook())
        {
            if (pBar->IsQATPopup())
            {
                if (loaded(CtrlRibbonBorderQAT))
                    return leftMargin(CtrlRibbonBorderQAT);
            }
            else if (pBar->GetCategory() != NULL)
                return 0; // a minimised ribbon's category
            else if (pBar->IsFloatyBar())
            {
                if (loaded(CtrlRibbonBorderFloaty))
                    return leftMargin(CtrlRibbonBorderFloaty);
            }
            else if (pPanel != NULL && loaded(CtrlRibbonBorderPanel))
                return leftMargin(CtrlRibbonBorderPanel);
        }
    }
    // This general menu border also covers a missing popup and one whose menu bar is of another
    // class.
    return GetPopupMenuBorderSize();
}
