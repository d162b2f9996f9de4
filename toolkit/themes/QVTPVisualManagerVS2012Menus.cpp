// The VS2012 look of toolbar and menu buttons, popup menus (border, image gutter, checked
// items, tear-off strip), toolbar edits, the message bar and the tasks pane's captions and tasks.
#include "QVTPVisualManagerVS2012.h"

#include <afxcmn.h>

#include "QVTPCaptionBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPaintSupport.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPTasksPane.h"
#include "QVTPToolbarEditBoxButton.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"

// Paints toolbar buttons, popup menus, the caption bar and the tasks pane on top of a chain of
// older looks. The usual pattern is to test IsFullColor() first, hand the call to an older look
// when it fails, and otherwise paint with the theme's own brushes and colours. Style then selects
// variants, and several caption bar methods also send Style 2 to the older look. Checked menu
// items pass from OnFillMenuButtonInterior to OnFillButtonInterior, while their frames come from
// OnDrawMenuItemButtonBorder. The colour value kNone stands for "no colour given", both in fields
// that are read and in results.
#define G qvtpGlobalData

namespace
{
BOOL IsMenuBar(CWnd* pWnd)
{
    // DYNAMIC_DOWNCAST yields NULL for a NULL window as well as for one of another class, so
    // callers may pass a parent that was not found and get FALSE.
    CQVTPToolBar* pBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pWnd);
    return pBar != NULL && pBar->IsMenuBar();
}
} // namespace

// ---- toolbar buttons ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    // Both older looks are named explicitly: full colour goes straight to the XP separator and
    // passes over the VS2010 one. A NULL bar counts as an ordinary bar and still gets its
    // separator.
    if (!IsFullColor())
        CQVTPVisualManagerVS2010::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
    else if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar))) // flat status bar: none
        CQVTPVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}

void CQVTPVisualManagerVS2012::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // MFC's FillSolidRect and Draw3dRect work by setting the DC's background colour, so the keeper
    // is created ahead of the first of them.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (IsFullColor() && Style == 2 && state == ButtonsIsRegular && pButton != NULL &&
        pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
        pDC->FillSolidRect(rect, RGB(220, 224, 236)); // 0xECE0DC
    // Both steps tolerate failure: a button of another class, or a menu button with no dropped
    // menu, leaves pMenu NULL and takes the ordinary fill below. Past that test pMenuButton is
    // known to be set.
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    CQVTPPopupMenu* pMenu = pMenuButton != NULL ? GetDroppedMenu(pMenuButton) : NULL;
    // Items inside a popup menu take the ordinary fill even while their sub-menu is open. In full
    // colour that fill is the XP one, painted after the customize button's solid colour above, so
    // the order of the two matters.
    if (!IsFullColor() || pMenu == NULL || DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pMenuButton->m_pWndParent) != NULL)
    {
        if (!IsFullColor())
            CQVTPVisualManagerVS2010::OnFillButtonInterior(pDC, pButton, rect, state);
        else
            CQVTPVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (!IsMenuBar(pMenuButton->m_pWndParent))
    {
        // A drop-down button elsewhere: pressed, one pixel in at the sides.
        rect.DeflateRect(1, 0);
        // On glass the fill goes through FillRectSafe with a colour, elsewhere through a plain
        // FillRect with the matching brush. The menu-bar case below splits in the same way.
        if (G.IsDrawOnGlass)
            FillRectSafe(pDC, rect, ColorHighlightPressed);
        else
            pDC->FillRect(rect, &BrushHighlightPressed);
        return;
    }
    // A menu-bar button joins its menu: the side facing the menu stays open.
    CRect rectInner = rect;
    // The side with a deflation of 0 is the open one. For a button of (0, 0, 50, 20) with its menu
    // below, the inner rectangle is (1, 1, 49, 20): it reaches the bottom edge and leaves one
    // pixel on the other three sides. An unlisted direction keeps all four sides closed.
    switch (pMenu->GetDropDirection())
    {
    case 1: rectInner.DeflateRect(1, 1, 1, 0); break; // menu below
    case 2: rectInner.DeflateRect(1, 0, 1, 1); break; // above
    case 3: rectInner.DeflateRect(1, 1, 0, 1); break; // right
    case 4: rectInner.DeflateRect(0, 1, 1, 1); break; // left
    default: rectInner.DeflateRect(1, 1); break;
    }
    if (G.IsDrawOnGlass)
    {
        FrameRectSafe(pDC, rect, ColorPopupMenuGradientLight);
        FillRectSafe(pDC, rectInner, ColorMenuLight);
        return;
    }
    // Frame first, fill second. The frame is drawn on all four sides, and the fill then wipes out
    // the edge towards the menu, because rectInner reaches over it. In the reverse order that edge
    // would stay visible.
    pDC->Draw3dRect(rect, ColorMenuBorder, ColorMenuBorder);
    pDC->FillRect(rectInner, &BrushMenuLight);
}

// ---- popup menus ----------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // Only menus of the menu bar and sub-menus join their button.
    CQVTPToolbarMenuButton* pParent = pMenu != NULL ? pMenu->GetParentButton() : NULL;
    CWnd* pParentBar = pParent != NULL ? pParent->m_pWndParent : NULL;
    // ConnectMenuToParent is a setting of the manager that outlives this call. It is switched off
    // just for the XP drawing and put back afterwards; a return added in between would leave later
    // menus detached from their buttons.
    const BOOL bSaved = ConnectMenuToParent;
    // A menu without a parent button, such as one that was not opened from a bar, has a NULL
    // parent bar. Both tests fail for it, so it gets a closed border.
    if (!IsMenuBar(pParentBar) && DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pParentBar) == NULL)
        ConnectMenuToParent = FALSE;
    CQVTPVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    ConnectMenuToParent = bSaved;
}

void CQVTPVisualManagerVS2012::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    // A disabled item gets a one-pixel frame set in by 1 and no fill, whereas an enabled one is
    // filled with the highlight brush, set in by 2.
    if (pButton != NULL && (pButton->m_nStyle & QVTPPaint::StyleDisabled))
    {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, ColorMenuImageFrame, ColorMenuImageFrame);
        return;
    }
    rect.DeflateRect(2, 2);
    FillBlendedArea(pDC, rect, &BrushHighlight, pButton);
}

void CQVTPVisualManagerVS2012::OnDrawMenuImageRectBorder(CDC* pDC, CRect rect)
{
    if (!IsFullColor() || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawMenuImageRectBorder(pDC, rect);
        return;
    }
    // The image gutter.
    rect.left--;
    // The incoming right edge is ignored and the width is worked out from the already shifted left
    // edge. With images 16 pixels wide and a margin of 2 it is 16 + 4 + 2 = 22, so a rectangle
    // starting at 10 is painted from 9 to 31.
    rect.right = rect.left + CQVTPToolBar::GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    pDC->FillRect(rect, &BrushHighlight);
}

void CQVTPVisualManagerVS2012::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                        int state)
{
    // No older look is called here directly: OnFillButtonInterior makes the same IsFullColor()
    // test and passes the call on itself.
    if (!IsFullColor())
    {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // Only the blue style fills a checked item that shows an image.
    if (Style == 2 && pButton != NULL && (pButton->m_nStyle & QVTPPaint::StyleChecked) && pButton->GetImage() >= 0 &&
        !pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)))
        OnFillButtonInterior(pDC, pButton, rect, state);
}

void CQVTPVisualManagerVS2012::OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                          int state)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // In full colour an unchecked item has no frame at all, whatever its state. The checks that
    // follow go from strongest to weakest: disabled first, then items without an image, then items
    // with one.
    if (pButton == NULL || (pButton->m_nStyle & QVTPPaint::StyleChecked) == 0)
        return;
    if (pButton->m_nStyle & QVTPPaint::StyleDisabled)
    {
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
        return;
    }
    // The exact opposite of the image test in OnFillMenuButtonInterior. Keep the two in step, or a
    // checked item could get both the fill and the double frame, or neither.
    if (pButton->GetImage() < 0 || pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)))
    {
        // A check mark of its own: a double frame.
        COLORREF clr;
        if (state == ButtonsIsHighlighted)
            clr = Style == 1 ? RGB(241, 241, 241) : RGB(30, 30, 30);
        else
            clr = Style == 1 ? RGB(153, 153, 153) : RGB(113, 113, 113);
        pDC->Draw3dRect(rect, clr, clr);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, clr, clr);
        return;
    }
    // In Style 2 this frame surrounds the fill made by OnFillMenuButtonInterior; in the other
    // styles it is the sole mark these two methods give a checked item with an image.
    const COLORREF clr = Style == 2 ? ColorMenuItemBorder : ColorHighlightPressed;
    pDC->Draw3dRect(rect, clr, clr);
}

void CQVTPVisualManagerVS2012::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    pDC->FillRect(rect, &BrushTearOffCaption);
    // Seven dots, each in a cell as wide as the strip is high less two, centred.
    const int kDots = 7;
    // For a strip 100 wide and 10 high the cell is 8, so the row starts at 50 - 7 * 8 / 2 = 22 and
    // ends at 78. Each dot is its cell less 2 at the sides and 3 at top and bottom, here 4 by 4
    // pixels. A strip of height 2 or less shows the bare background.
    const int cxCell = rect.Height() - 2;
    if (cxCell <= 0)
        return;
    CBrush brush(bIsActive ? AccentColor : G.ColorBarText);
    CPen pen(PS_SOLID, 1, bIsActive ? AccentColor : G.ColorBarText);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    int x = rect.CenterPoint().x - kDots * cxCell / 2;
    for (int i = 0; i < kDots; i++, x += cxCell)
    {
        CRect rectDot(x, rect.top, x + cxCell, rect.bottom);
        rectDot.DeflateRect(2, 3);
        // At a height of 6 the cell is 4 wide, and taking 2 from each side leaves nothing, so low
        // strips pass through the loop without drawing.
        if (!rectDot.IsRectEmpty())
            pDC->Ellipse(rectDot);
    }
    // The old pen and brush go back before the local ones are destroyed, since GDI cannot delete
    // an object that is still selected into a DC.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

int CQVTPVisualManagerVS2012::GetShowAllMenuItemsButtonHeight(int nFurther)
{
    // Calls the root manager by name, so an override in one of the looks between would not take
    // part.
    return CQVTPVisualManager::GetShowAllMenuItemsButtonHeight(nFurther);
}

// ---- toolbar edits --------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                                CQVTPToolbarEditBoxButton* pButton)
{
    // The dark style frames its edit boxes as its combo boxes: without a frame the box is lost
    // on the dark bar.
    if (!IsFullColor() || !CQVTPToolbarEditBoxButton::IsFlatMode() || G.IsDrawOnGlass || Style == 2 || Style == 1)
        CQVTPVisualManagerVS2010::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}

// ---- the message bar ------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetCaptionBarTextColor(CQVTPCaptionBar* pBar)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetCaptionBarTextColor(pBar);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // A bar that carries its own background colour is left to the VS2010 look, even in the styles
    // that otherwise paint the menu colours here.
    if (!IsFullColor() || Style == 2 || (pBar != NULL && pBar->m_clrBarBackground != kNone))
    {
        CQVTPVisualManagerVS2010::OnFillCaptionBarBackground(pDC, pBar, rect);
        return;
    }
    pDC->FillRect(rect, &BrushMenuLight);
    pDC->Draw3dRect(rect, ColorMenuBorder, ColorMenuBorder);
}

void CQVTPVisualManagerVS2012::OnDrawCaptionBarBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                      COLORREF clrBarBorder, BOOL bFlatBorder)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // An explicit border colour or message bar mode sends the call to the older look, so the code
    // below deals with plain bars that have no border colour.
    if (!IsFullColor() || Style == 2 || clrBarBorder != kNone || (pBar != NULL && pBar->IsMessageBarMode()))
    {
        CQVTPVisualManagerVS2010::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
        return;
    }
    // The whole rectangle is filled, not just its edge, so the border takes the colour of the bar
    // or of the toolbar face. Whatever was painted inside it before is covered.
    if (pBar != NULL && pBar->m_clrBarBackground != kNone)
        pDC->FillSolidRect(rect, pBar->m_clrBarBackground);
    else
        pDC->FillRect(rect, &G.BrushBarFace);
}

COLORREF CQVTPVisualManagerVS2012::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                          BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                          BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                               bIsDisabled, bHasDropDownArrow, bIsSysButton);
    // Nothing is painted for a disabled button, and kNone tells the caller that no text colour was
    // chosen.
    if (bIsDisabled)
        return kNone;
    if (bIsPressed || bIsHighlighted)
    {
        FillBlendedArea(pDC, rect, bIsPressed ? &BrushHighlightPressed : &BrushHighlight);
        const COLORREF clrFill = bIsPressed ? ColorHighlightPressed : ColorHighlight;
        // The text is black only if all three channels exceed 100. A fill of RGB(200, 220, 240)
        // gets black text, while RGB(0, 120, 200) gets white because its red is too low. Pressed
        // wins over highlighted for both the fill and this test.
        const BOOL bLight = GetRValue(clrFill) > 100 && GetGValue(clrFill) > 100 && GetBValue(clrFill) > 100;
        return bLight ? RGB(0, 0, 0) : kWhite;
    }
    // In message bar mode an idle button stays unfilled, so the bar shows through;
    // OnDrawCaptionBarButtonBorder leaves out its frame as well.
    if (pBar == NULL || !pBar->IsMessageBarMode())
        pDC->FillRect(rect, &BrushMenuLight);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                            BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                            BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                               bIsDisabled, bHasDropDownArrow, bIsSysButton);
        return;
    }
    // bMessage includes the NULL test, so the conditions below may use pBar once bMessage holds.
    const BOOL bMessage = pBar != NULL && pBar->IsMessageBarMode();
    if (bMessage && bIsPressed && bIsHighlighted && pBar->m_clrButtonPressedBorder != kNone)
    {
        pDC->Draw3dRect(rect, pBar->m_clrButtonPressedBorder, pBar->m_clrButtonPressedBorder);
        return;
    }
    if (bMessage && !bIsPressed && !bIsHighlighted)
        return;
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
}

// ---- the tasks pane -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawTasksGroupCaption(CDC* pDC, CQVTPTasksGroup* pGroup, BOOL bIsHighlighted,
                                                       BOOL bIsSelected, BOOL bCanCollapse)
{
    if (!IsFullColor() || pGroup == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    CRect rectFill = pGroup->m_rect;
    // Leaves a ring one pixel wide around the caption unpainted. The layout below still measures
    // from the full group rectangle.
    rectFill.DeflateRect(1, 1);
    pDC->FillRect(rectFill, Style == 2 ? &BrushPanel : &ControlBackBrush);

    const CRect rectCaption = pGroup->m_rect;
    CQVTPTasksPane* pPane = pGroup->m_pPane;
    int nTextLeft = rectCaption.left;
    if (bCanCollapse)
    {
        // A 9-pixel expand box (image-scaled), 6 pixels from the left.
        const int nBox = (int)(9 * G.GetImageScaleFactor() + 0.5);
        const int y = rectCaption.top + (rectCaption.Height() - nBox) / 2;
        const CRect rectBox(rectCaption.left + 6, y, rectCaption.left + 6 + nBox, y + nBox);
        OnDrawExpandingBox(pDC, rectBox, !pGroup->m_bIsCollapsed, G.ColorBarText);
        nTextLeft = rectBox.right;
    }
    // An icon taller than the caption is skipped and takes no room. Otherwise the offset passed is
    // relative to the caption: after an unscaled box it is 15 + 5 = 20, and a 16-pixel icon moves
    // the text start to 36. The 5 must be the same in both statements.
    if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cy <= rectCaption.Height())
    {
        OnDrawTasksGroupIcon(pDC, pGroup, nTextLeft - rectCaption.left + 5, bIsHighlighted, bIsSelected,
                             bCanCollapse);
        nTextLeft += 5 + pGroup->m_sizeIcon.cx;
    }
    // An offset of -1 in the pane means "not set" and selects the manager's default, as does a
    // group without a pane.
    nTextLeft += pPane != NULL && pPane->m_nGroupCaptionHorzOffset != -1 ? pPane->m_nGroupCaptionHorzOffset
                                                                        : TasksGroupCaptionHorzOffset;
    const int nVert = pPane != NULL && pPane->m_nGroupCaptionVertOffset != -1 ? pPane->m_nGroupCaptionVertOffset
                                                                             : TasksGroupCaptionVertOffset;

    COLORREF clrText = G.ColorBarText;
    // A special group ignores its own text colours and keeps the bar text colour.
    if (!pGroup->m_bIsSpecial)
    {
        const COLORREF clrOwn = bIsHighlighted ? pGroup->m_clrTextHot : pGroup->m_clrText;
        if (clrOwn != kNone)
            clrText = clrOwn;
    }
    QVTPPaint::CDCColors saved(pDC);
    CFont* pOldFont = pDC->SelectObject(&G.FontBold);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    // Only the top is moved, and the text is centred in what remains, so it sinks by half of
    // nVert: with 4 in a caption 24 high it sits 2 pixels lower.
    CRect rectText(nTextLeft, rectCaption.top + nVert, rectCaption.right, rectCaption.bottom);
    CString strName = pGroup->m_strName;
    pDC->DrawText(strName, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
}

void CQVTPVisualManagerVS2012::OnDrawTask(CDC* pDC, CQVTPTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                          BOOL bIsSelected)
{
    if (!IsFullColor() || pTask == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
        return;
    }
    CRect rect = pTask->m_rect;
    // A separator is a single line through the middle of its rectangle; it returns before the
    // highlight, the image and the text.
    if (pTask->m_bIsSeparator)
    {
        CPen* pOldPen = pDC->SelectObject(&G.PenBarShadow);
        const int y = rect.CenterPoint().y;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    if (bIsHighlighted)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);

    int cxImage = 0;
    HIMAGELIST hImages = pIcons != NULL ? (HIMAGELIST)pIcons->GetSafeHandle() : NULL;
    // An index outside the image list is treated like a task without an image, so the text moves
    // left into the free space.
    if (hImages != NULL && pTask->m_nIcon >= 0 && pTask->m_nIcon < ::ImageList_GetImageCount(hImages))
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        // The sizes start at 0, so if the size query fails nothing is drawn and no width is
        // reserved.
        if (cx > 0)
        {
            ::ImageList_Draw(hImages, pTask->m_nIcon, pDC->GetSafeHdc(), rect.left,
                             rect.top + (rect.Height() - cy) / 2, ILD_TRANSPARENT);
            cxImage = cx;
        }
    }
    const CQVTPTasksPane* pPane = pTask->m_pGroup != NULL ? pTask->m_pGroup->m_pPane : NULL;
    // The gap is added even when there is no image, which keeps such text off the left edge.
    rect.left += cxImage + (pPane != NULL && pPane->m_nTasksIconHorzOffset != -1 ? pPane->m_nTasksIconHorzOffset
                                                                                 : TasksIconTextGap);

    // Bold needs a task without a command. The highlight then replaces either font with the
    // underlined one, for disabled tasks too.
    CFont* pFont = pTask->m_bIsBold && pTask->m_uiCommandID == 0 ? &G.FontBold : &G.FontRegular;
    if (bIsHighlighted)
        pFont = &G.FontUnderline;
    COLORREF clrText = bIsHighlighted ? pTask->m_clrTextHot : pTask->m_clrText;
    // A colour set on the task wins over the disabled look; grey, hot and normal text colours
    // apply only where the task has none.
    if (clrText == kNone)
    {
        if (!pTask->m_bEnabled)
            clrText = G.ColorGrayText;
        else if (bIsHighlighted)
            clrText = ColorTaskHotText;
        else
            clrText = G.ColorBarText;
    }
    QVTPPaint::CDCColors saved(pDC);
    CFont* pOldFont = pDC->SelectObject(pFont);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    CString strText = pTask->m_strName;
    if (pPane != NULL && pPane->IsTextWrapped(pTask))
        pDC->DrawText(strText, rect, DT_WORDBREAK);
    else
    {
        // Line breaks are taken out of the local copy, since a single-line DrawText does not break
        // at them. They are dropped, not turned into blanks: "Open\nfile" becomes "Openfile".
        // Wrapped text above keeps its breaks.
        strText.Remove(_T('\n'));
        strText.Remove(_T('\r'));
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOldFont);
}
