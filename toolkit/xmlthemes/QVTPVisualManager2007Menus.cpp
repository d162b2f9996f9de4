// The Office 2007 look of popup menus and the menu bar: frames, labels, tear-off captions,
// resize bars, scroll buttons, check marks, the image column and its separator, the show-all
// row, the MDI child's system buttons and the menu text colours.
#include "QVTPVisualManager2007.h"

#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

// Paints popup menus, their items and the menu bar's system buttons with the loaded style's
// images, brushes, pens and colours, which are members shared by these methods. The overrides test
// IsStyleInForce, often together with the image they need, and otherwise pass the call to an older
// base manager, which may be the 2003, the XP or the root one. Glyph strips with stacked states go
// through DrawStripRow, used for system buttons and check marks. The show-all row is measured and
// drawn under the same condition, so height and picture come from the same look.
void CQVTPVisualManager2007::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    // The null test has to come before GetMenuBar is called on pMenu below.
    if (!IsStyleInForce() || pMenu == NULL)
    {
        CQVTPVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // The downcast gives NULL for a menu bar of another class, which sends ordinary menus straight
    // to the owner search further down.
    if (CQVTPRibbonPanelMenuBar* pRibbonBar = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pMenu->GetMenuBar()))
    {
        // Palette popups are settled before IsMenuLook is asked, so they take this frame with
        // either look. The popup border steps in when the style has no ribbon main image.
        if (pRibbonBar->IsInPaletteMenu())
        {
            (HasImage(CtrlRibbonMainBack) ? CtrlRibbonMainBack : CtrlPopupBorder).DrawFrame(pDC, rect, 0);
            return;
        }
        // Ribbon popups that do look like menus skip this block and are framed like ordinary ones.
        if (!pRibbonBar->IsMenuLook())
        {
            CQVTPControlRenderer* pRenderer = NULL;
            // Tells "matched, but without a frame" from "no match". A category popup under a
            // StyleType other than 10 leaves pRenderer NULL with bChosen still TRUE, so nothing is
            // drawn and the method returns. Only when no test matches does the general path below
            // run. A QAT or floaty popup whose image is absent fails its own test and is tried
            // against the later ones.
            BOOL bChosen = TRUE;
            if (pRibbonBar->IsQATPopup() && HasImage(CtrlRibbonBorderQAT))
                pRenderer = &CtrlRibbonBorderQAT;
            else if (pRibbonBar->GetCategory() != NULL)
                pRenderer = StyleType == 10 ? &CtrlRibbonCategoryBack : NULL;
            else if (pRibbonBar->IsFloatyBar() && HasImage(CtrlRibbonBorderFloaty))
                pRenderer = &CtrlRibbonBorderFloaty;
            else if (pRibbonBar->GetPanel() != NULL)
                pRenderer = StyleType == 10 ? &CtrlRibbonCategoryBack
                                            : HasImage(CtrlRibbonBorderPanel) ? &CtrlRibbonBorderPanel : NULL;
            else
                bChosen = FALSE;
            if (bChosen)
            {
                if (pRenderer != NULL)
                    pRenderer->DrawFrame(pDC, rect, 0);
                return;
            }
        }
    }
    // A menu dropped from a menu bar or toolbar keeps the older frame that joins its button.
    CWnd* pOwnerBar = NULL;
    // Climbs from a submenu to the popup that opened it and overwrites pOwnerBar at each step, so
    // the outermost button's parent window wins. For toolbar, menu A, submenu B, a call for B sees
    // A's bar first and ends with the toolbar. A popup without a parent button leaves pOwnerBar
    // NULL and gets the style's own border.
    for (CQVTPPopupMenu* p = pMenu; p != NULL && p->GetParentButton() != NULL; p = p->GetParentPopupMenu())
        pOwnerBar = p->GetParentButton()->m_pWndParent;
    if (pOwnerBar != NULL && !pOwnerBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        CQVTPVisualManager2003::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    CtrlPopupBorder.DrawFrame(pDC, rect, 0);
}

// Fills the label's background, underlines it and returns the text colour that goes with this
// background.
COLORREF CQVTPVisualManager2007::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPVisualManagerXP::OnDrawMenuLabel(pDC, rect);
    // The group brush is optional: without a GDI handle the bar background is used instead.
    pDC->FillRect(rect, BrushMenuGroupBackground.GetSafeHandle() != NULL ? &BrushMenuGroupBackground
                                                                         : &BrushBarBackground);
    CRect rectLine = rect;
    // Keeps only the lowest 2 pixels for the line: a label from 0 to 20 gets it from 18 to 20.
    rectLine.top = rectLine.bottom - 2;
    DrawFramedRectDefault(pDC, rectLine, TRUE);
    // The value -1 marks a group text colour that is not set; the normal menu text colour then
    // applies.
    return ColorMenuGroupText != (COLORREF)-1 ? ColorMenuGroupText : ColorMenuText;
}

void CQVTPVisualManager2007::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                    BOOL bHighlight)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bHighlight);
        return;
    }
    // The close strip alone decides the set for all three commands, so the minimize and restore
    // strips of set 1 must be loaded whenever that close strip is.
    const int nSize = IsStyle2010Look() && ImagesSysBtnClose[1].GetImageWell() != NULL ? 1 : 0;
    CQVTPToolBarImages* pStrip = NULL;
    switch (uiSystemCommand)
    {
    case SC_MINIMIZE:
        pStrip = &ImagesSysBtnMinimize[nSize];
        break;
    case SC_CLOSE:
        pStrip = &ImagesSysBtnClose[nSize];
        break;
    case SC_RESTORE:
        pStrip = &ImagesSysBtnRestore[nSize];
        break;
    // Other commands have no strip; leaving here also keeps pStrip from being dereferenced as
    // NULL.
    default:
        return;
    }
    // Only rows 0 and 3 are used. Highlighting and pressing show in the ribbon button image behind
    // the glyph, not in the glyph row. Disabled is tested first, so a disabled button gets no such
    // background even under the mouse.
    int nRow = 0;
    if (nStyle & CQVTPToolbarButton::StyleDisabled)
        nRow = 3;
    else if (bHighlight && HasImage(CtrlRibbonBtnNormal[0]))
        CtrlRibbonBtnNormal[0].Draw(pDC, rect, (nStyle & CQVTPToolbarButton::StylePressed) ? 1 : 0);
    DrawStripRow(pDC, *pStrip, rect, nRow);
}

// Draws one state of a glyph strip into rect. The row is not checked against the strip's height,
// so callers must pass one that the strip has.
void CQVTPVisualManager2007::DrawStripRow(CDC* pDC, CQVTPToolBarImages& strip, const CRect& rect, int nRow)
{
    // The states of a glyph strip stand one below the other.
    const CSize size = strip.GetImageSize();
    // With 16 by 16 glyphs, row 3 gives the source rectangle (0, 48, 16, 64).
    const CRect rectSource(0, nRow * size.cy, size.cx, (nRow + 1) * size.cy);
    strip.DrawInRect(pDC, rect, 0, 1, 1, rectSource, 255);
}

void CQVTPVisualManager2007::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (!IsStyleInForce() || ImagesTear.GetCount() == 0)
    {
        CQVTPVisualManager2003::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    // Painted from back to front: bar background, highlight if active, then the tear-off image,
    // which would be covered in any other order.
    pDC->FillRect(rect, &BrushBarBackground);
    if (bIsActive)
        CtrlMenuHighlighted[0].Draw(pDC, rect, 0);
    ImagesTear.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
}

void CQVTPVisualManager2007::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    // The grip is picked before the style check because the check asks whether this very grip is
    // loaded. Any flag value other than 1 and 3 takes the third icon.
    CQVTPToolBarImages& grip = nResizeFlags == 1   ? ImagesPopupResizeBarIcon[0]
                               : nResizeFlags == 3 ? ImagesPopupResizeBarIcon[1]
                                                   : ImagesPopupResizeBarIcon[2];
    if (!IsStyleInForce() || !HasImage(CtrlPopupResizeBar) || grip.GetImageWell() == NULL)
    {
        CQVTPVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
        return;
    }
    CtrlPopupResizeBar.Draw(pDC, rect, 0);
    // Repeats the choice made for the grip, so both must change together: flag 1 pairs icon 0 with
    // alignment arguments 2, 2; flag 3 pairs icon 1 with 2, 0; the rest pair icon 2 with 1, 1.
    if (nResizeFlags == 1)
        grip.DrawInRect(pDC, rect, 0, 2, 2, CRect(), 255);
    else if (nResizeFlags == 3)
        grip.DrawInRect(pDC, rect, 0, 2, 0, CRect(), 255);
    else
        grip.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
}

// Within the style only bIsHighlited changes the button image; the pressed and disabled flags are
// passed on to the base manager alone.
void CQVTPVisualManager2007::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                    BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed,
                                                     bIsDisabled);
        return;
    }
    // A style without a separate image for the down button shares the first one for both
    // directions.
    CQVTPControlRenderer& renderer =
        bIsScrollDown && HasImage(CtrlMenuScrollBtn[1]) ? CtrlMenuScrollBtn[1] : CtrlMenuScrollBtn[0];
    CRect rectButton = rect;
    // Only the background grows one pixel upwards; the arrow is still centred in the untouched
    // rect, so it does not shift.
    rectButton.top--;
    renderer.Draw(pDC, rectButton, bIsHighlited ? 1 : 0);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                                  rect);
}

void CQVTPVisualManager2007::OnDrawMenuButtonBorder(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect,
                                                    int state, int nFurther)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawMenuButtonBorder(pDC, pButton, rect, state, nFurther);
        return;
    }
    // The state argument carries the orientation of the split line.
    CPen* pOld = pDC->SelectObject(&PenMenuItemBorder);
    // Nonzero gives a vertical line on the left edge, zero a horizontal one along the top. LineTo
    // leaves out its end point, so 2 pixels stay clear at both ends: for a height of 20 from 0,
    // rows 2 to 17 are drawn.
    if (state)
    {
        pDC->MoveTo(rect.left, rect.top + 2);
        pDC->LineTo(rect.left, rect.bottom - 2);
    }
    else
    {
        pDC->MoveTo(rect.left + 2, rect.top);
        pDC->LineTo(rect.right - 2, rect.top);
    }
    // Puts the caller's pen back so that the member pen does not stay selected in a device context
    // it does not own.
    pDC->SelectObject(pOld);
}

void CQVTPVisualManager2007::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    // A missing button counts as enabled and so takes the first highlight image.
    const BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0;
    CtrlMenuHighlighted[bDisabled ? 1 : 0].Draw(pDC, rect, 0);
}

COLORREF CQVTPVisualManager2007::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    return IsStyleInForce() ? ColorMenuTextHighlighted : CQVTPVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
}

// Within the style bHighlighted has no effect here; the highlighted colour has its own method,
// GetHighlightedMenuItemTextColor.
COLORREF CQVTPVisualManager2007::GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted,
                                                      BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    return bDisabled ? ColorMenuTextDisabled : ColorMenuText;
}

void CQVTPVisualManager2007::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawMenuImageRectBorder(pDC, rect);
        if (BrushBarBackgroundDark.GetSafeHandle() == NULL)
            return;
    }
    rect.left--;
    // The width comes from the menu image size, not from the right edge passed in. With images 16
    // wide and a margin of 2 it is 2 + 16 + 4 = 22, so a left edge of 10 gives a column from 9 to
    // 31.
    rect.right = rect.left + 2 + CQVTPToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin();
    pDC->FillRect(rect, &BrushBarBackgroundDark);
}

void CQVTPVisualManager2007::OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect,
                                             BOOL bHighlight, BOOL bIsRadio)
{
    // Entry 0 holds the check marks and entry 1 the radio marks; each falls back to the base
    // drawing separately if it is empty.
    CQVTPToolBarImages& marker = ImagesMenuItemMarker[bIsRadio ? 1 : 0];
    if (!IsStyleInForce() || marker.GetCount() == 0)
    {
        CQVTPVisualManager::OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
        return;
    }
    const BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0;
    const BOOL bMirror = qvtpGlobalData.IsRightToLeft;
    // FlipImagesHorz changes the shared strip itself, so the second flip after drawing must undo
    // this one. A return added in between would leave the marks mirrored for the next item.
    if (bMirror)
        marker.FlipImagesHorz();
    // Disabled is row 1 in this strip, unlike the system button strips, where it is row 3.
    DrawStripRow(pDC, marker, rect, bDisabled ? 1 : 0);
    if (bMirror)
        marker.FlipImagesHorz();
}

void CQVTPVisualManager2007::OnDrawMenuItemSeparatorLine(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect,
                                                         BOOL bLong, int nFurther)
{
    if (!IsStyleInForce() || !HasImage(CtrlMenuButtonBorder))
    {
        CQVTPVisualManager::OnDrawMenuItemSeparatorLine(pDC, pButton, rect, bLong, nFurther);
        return;
    }
    // Two pixels wide, straddling rect.left. For left 30 and a height from 0 to 24 this is (29, 0,
    // 31, 24), then (29, 1, 31, 23) after the deflation.
    CRect rectColumn(rect.left - 1, rect.top, rect.left + 1, rect.bottom);
    rectColumn.DeflateRect(0, 1);
    if (bLong)
    {
        CtrlMenuButtonBorder.Draw(pDC, rectColumn, 0);
        return;
    }
    // The short form loses 3 more pixels at both ends and one on the right: (29, 1, 31, 23)
    // becomes (29, 4, 30, 20), a line one pixel wide.
    rectColumn.DeflateRect(0, 3, 1, 3);
    pDC->FillSolidRect(rectColumn, qvtpGlobalData.ColorBtnShadow);
}

int CQVTPVisualManager2007::GetShowAllMenuItemsButtonHeight(int nFurther)
{
    // Must stay the same condition as in OnDrawShowAllMenuItems, or the row would be measured for
    // one look and painted in the other.
    if (!IsStyleInForce() || !HasImage(CtrlMenuItemShowAll))
        return CQVTPVisualManager2003::GetShowAllMenuItemsButtonHeight(nFurther);
    // The image height plus 6 pixels of room: an image 10 high makes a row of 16.
    return CtrlMenuItemShowAll.GetParams().m_rectImage.Height() + 6;
}

void CQVTPVisualManager2007::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state)
{
    if (!IsStyleInForce() || !HasImage(CtrlMenuItemShowAll))
    {
        CQVTPVisualManager2003::OnDrawShowAllMenuItems(pDC, rect, state);
        return;
    }
    // Only the highlighted state has its own image; any other state shows image 0.
    CtrlMenuItemShowAll.FillInterior(pDC, rect, 1, 1, state == ButtonsIsHighlighted ? 1 : 0);
}
