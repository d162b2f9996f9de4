// The Office 2010 look outside the ribbon: menu separators and group labels, caption bars with a
// colour of their own, the outlook bar, tree and calendar colours, the backstage pages' push
// buttons, separator lines and list selection mark, planner captions and header areas, and grid
// rows. Without the style each part is the Office 2007 look's.
#include "QVTPVisualManager2010.h"

#include "QVTPButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPDrawManager.h"
#include "QVTPDrawOnGlass.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPListBox.h"
#include "QVTPMenuSeparator.h"
#include "QVTPPlannerView.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPStatic.h"
#include "QVTPToolbarButton.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// The colour a pen draws with.
COLORREF PenColor(CPen& pen)
{
    // The structure is filled from the GDI pen. A pen that was never created, or whose data cannot
    // be read, gives the bar shadow colour instead.
    LOGPEN lp = {};
    if (pen.GetSafeHandle() != NULL && pen.GetLogPen(&lp))
        return lp.lopnColor;
    return qvtpGlobalData.ColorBarShadow;
}

// A caption bar that has a background colour of its own, or NULL.
CQVTPCaptionBar* ColouredCaptionBar(CQVTPCaptionBar* pBar)
{
    // Accepts NULL, so callers can test the bar and its colour in one step. The value kNone marks
    // a bar without a colour of its own.
    return pBar != NULL && pBar->m_clrBarBackground != kNone ? pBar : NULL;
}

// Tiles image 0 of the strip along the rectangle from its left edge: cells of the image's width,
// each image left-aligned and centred vertically, a last narrower cell for the remainder. A
// strip without a positive image width, or a rectangle without width, paints nothing.
void TileStripHorz(CDC* pDC, CQVTPToolBarImages& strip, const CRect& rect)
{
    const int cx = strip.GetImageSize().cx;
    const int nWidth = rect.Width();
    if (cx <= 0 || nWidth <= 0)
        return;
    // With an image 10 wide and a rectangle 35 wide there are three full cells, and the remainder
    // of 5 pixels is drawn by the call after the loop. When the width divides evenly, that last
    // call is skipped.
    const int nCells = nWidth / cx;
    for (int k = 0; k < nCells; k++)
        strip.DrawInRect(pDC, CRect(rect.left + k * cx, rect.top, rect.left + (k + 1) * cx, rect.bottom), 0, 0, 1,
                         CRect(), 255);
    // The last cell ends at rect.right and not at a full image width, so the picture does not run
    // past the rectangle.
    if (nCells * cx < nWidth)
        strip.DrawInRect(pDC, CRect(rect.left + nCells * cx, rect.top, rect.right, rect.bottom), 0, 0, 1, CRect(),
                         255);
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // The brush lives just for this call. FillRect does not select it into the DC, so there is
    // nothing to restore.
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}

BOOL IsMultiView(const CQVTPPlannerView* pView)
{
    // Tests for NULL, so the planner methods can pass their view on unchecked.
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewMulti));
}

// Colour "none" of the planner's style colours.
const COLORREF kNoPlannerColor = 0xFF000000;

} // namespace

// ---- menus ---------------------------------------------------------------------------------------

void CQVTPVisualManager2010::DrawImageSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    // The image strip is horizontal, so vertical separators keep the default drawing, as they do
    // when the style is not in force.
    if (!IsStyleInForce() || !bHorz)
    {
        DrawFramedRectDefault(pDC, rect, bHorz);
        return;
    }
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The separator pen's colour is painted over the whole rectangle first, and the strip then
    // goes over one row of it. Where the strip has no image, the plain line remains.
    const COLORREF clr = PenColor(PenMenuSeparator2);
    // On glass the pixels are written through the draw manager, because plain GDI fills do not set
    // the alpha channel that glass composition uses.
    if (qvtpGlobalData.IsDrawOnGlass)
        CQVTPDrawManager(*pDC).DrawRectPixels(rect, clr, kNone);
    else
    {
        CBrush brush(clr);
        pDC->FillRect(rect, &brush);
    }
    // The strip takes the single row just above the middle. For a rectangle from 10 to 14 the half
    // is 2, so the row from 11 to 12 is used.
    const int nHalf = (rect.bottom - rect.top) / 2;
    TileStripHorz(pDC, ImagesBackstageSeparatorHorz,
                      CRect(rect.left, rect.top + nHalf - 1, rect.right, rect.top + nHalf));
}

void CQVTPVisualManager2010::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    // Only a popup menu's item separator differs from the Office 2007 look (the same guards and
    // the same rectangle); a menu of a dialog keeps the two lines.
    if (!IsStyleInForce() || pBar == NULL || pBar->m_bIsDlgControl || bIsHoriz ||
        pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar)) || IsKindOfNamed(pBar, "CQVTPRibbonBar") ||
        !pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        CQVTPVisualManager2007::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    const CRect rectLine =
        QVTPMenuSeparatorRect(static_cast<CQVTPPopupMenuBar*>(pBar), rect, GetMenuImageMargin());
    // The parent is asked for only when the bar has a window, since GetParent needs one. Without a
    // window the image separator is drawn.
    CWnd* pParent = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        DrawFramedRect(pDC, rectLine, PenToolBarBottomLineLight, PenMenuSeparator2, TRUE);
    else
        DrawImageSeparator(pDC, rectLine, TRUE);
}

COLORREF CQVTPVisualManager2010::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::OnDrawMenuLabel(pDC, rect);
    // Colour and brush fall back separately: a document without a group background uses the bar's
    // background, and one without a group text colour uses the normal menu text.
    pDC->FillRect(rect, BrushMenuGroupBackground.GetSafeHandle() != NULL ? &BrushMenuGroupBackground
                                                                       : &BrushBarBackground);
    return ColorMenuGroupText != kNone ? ColorMenuGroupText : ColorMenuText;
}

// ---- caption bars --------------------------------------------------------------------------------

void CQVTPVisualManager2010::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    // The class is checked by name before the cast, and ColouredCaptionBar then rejects a bar
    // without its own colour. All other bars go on to the base look.
    CQVTPCaptionBar* pCaption = IsStyleInForce() && IsKindOfNamed(pBar, "CQVTPCaptionBar")
                                    ? ColouredCaptionBar(static_cast<CQVTPCaptionBar*>(pBar))
                                    : NULL;
    if (pCaption == NULL)
    {
        CQVTPVisualManager2007::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    const COLORREF c = pCaption->m_clrBarBackground;
    CQVTPDrawManager dm(*pDC);
    // The gradient and the frame are both derived from the bar's one colour, so changing
    // m_clrBarBackground changes them together. The whole client rectangle is painted; rectClip is
    // not used on this path.
    dm.FillLinearGradient(rectClient, c, CQVTPDrawManager::ScaleColor(c, 150), TRUE, 0, 0);
    const COLORREF clrFrame = CQVTPDrawManager::ScaleColor(c, 80);
    pDC->Draw3dRect(rectClient, clrFrame, clrFrame);
}

COLORREF CQVTPVisualManager2010::GetCaptionBarTextColor(CQVTPCaptionBar* pBar)
{
    // The text colour has to use the same test as OnFillBarBackground, so that the text goes with
    // the background actually painted.
    if (IsStyleInForce() && ColouredCaptionBar(pBar) != NULL)
        return qvtpGlobalData.ColorBarText;
    return CQVTPVisualManager2007::GetCaptionBarTextColor(pBar);
}

void CQVTPVisualManager2010::OnFillCaptionBarBackground(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect)
{
    // Paints nothing when the style is in force. A coloured bar's background has its gradient and
    // frame from OnFillBarBackground, and filling here would cover them.
    if (!IsStyleInForce())
        CQVTPVisualManager2007::OnFillCaptionBarBackground(pDC, pBar, rect);
}

COLORREF CQVTPVisualManager2010::OnFillCaptionBarButton(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                        BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                        BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    CQVTPCaptionBar* pCaption = IsStyleInForce() ? ColouredCaptionBar(pBar) : NULL;
    // Just the buttons of a coloured bar in message bar mode are drawn here.
    // OnDrawCaptionBarButtonBorder makes the same test, and the two must agree or a button would
    // get two borders or none.
    if (pCaption == NULL || !pCaption->IsMessageBarMode())
        return CQVTPVisualManager2007::OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted,
                                                              bIsDisabled, bHasDropDownArrow, bIsSysButton);
    const COLORREF c = pCaption->m_clrBarBackground;
    const COLORREF clrFrame = CQVTPDrawManager::ScaleColor(c, 80);
    // A system button at rest gets neither fill nor outline, just the frame colour as its return
    // value.
    if (bIsSysButton && !bIsHighlighted)
        return clrFrame;

    CRgn rgn;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
    // The clip keeps the gradient inside the rounded shape. It is removed with NULL after the
    // fill, so the DC goes back to the caller without a clip region, including one it may have had
    // before.
    pDC->SelectClipRgn(&rgn);
    CQVTPDrawManager dm(*pDC);
    // Pressed under the mouse gets the darker pair of shades. Either state alone, such as a button
    // held down with the mouse moved off it, gets the lighter pair, and a button at rest gets just
    // the outline.
    if (bIsPressed && bIsHighlighted)
        dm.FillLinearGradient(rect, CQVTPDrawManager::ScaleColor(c, 95), CQVTPDrawManager::ScaleColor(c, 100), TRUE);
    else if (bIsPressed || bIsHighlighted)
        dm.FillLinearGradient(rect, CQVTPDrawManager::ScaleColor(c, 105), CQVTPDrawManager::ScaleColor(c, 170), TRUE);
    pDC->SelectClipRgn(NULL);

    CPen pen(PS_SOLID, 1, clrFrame);
    // The null brush keeps RoundRect from filling over the gradient. The old pen must be selected
    // back before the function ends, because the local pen is destroyed then and must not still be
    // in the DC.
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldPen);
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);

    // A highlighted system button returns 0, which is black. Other buttons return the bar's text
    // colour when disabled, and otherwise kNone, so no particular colour is asked for.
    if (bIsSysButton)
        return 0;
    return bIsDisabled ? pCaption->m_clrBarText : kNone;
}

void CQVTPVisualManager2010::OnDrawCaptionBarButtonBorder(CDC* pDC, CQVTPCaptionBar* pBar, CRect rect,
                                                          BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                          BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    CQVTPCaptionBar* pCaption = IsStyleInForce() ? ColouredCaptionBar(pBar) : NULL;
    // The outline of these buttons is part of OnFillCaptionBarButton, so there is nothing left to
    // draw.
    if (pCaption != NULL && pCaption->IsMessageBarMode())
        return;
    // Goes straight to the XP look's border and passes over the versions of the looks in between.
    CQVTPVisualManagerXP::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                      bHasDropDownArrow, bIsSysButton);
}

// ---- outlook bar toolbar buttons -------------------------------------------------------------

void CQVTPVisualManager2010::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // Buttons outside the outlook bar's toolbar, and documents without the page button picture, go
    // to the base look. The NULL test guards the read of m_pWndParent after it.
    if (!IsStyleInForce() || pButton == NULL || !IsKindOfNamed(pButton->m_pWndParent, "CQVTPOutlookBarToolBar") ||
        !HasImage(CtrlOutlookPageButton))
    {
        CQVTPVisualManager2007::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // The page button's pictures: 1 hot, 3 checked, 4 hot while pressed; a resting button that
    // is not checked shows the bar.
    const BOOL bChecked = (pButton->m_nStyle & CQVTPToolbarButton::StyleChecked) != 0;
    const BOOL bPressed = (pButton->m_nStyle & CQVTPToolbarButton::StylePressed) != 0;
    int nImage = -1;
    // Checked wins over pressed: a hot button that is both shows picture 3. A button that is
    // pressed but neither hot nor checked keeps -1, and nothing is drawn.
    if (state == ButtonsIsHighlighted)
        nImage = bChecked ? 3 : (bPressed ? 4 : 1);
    else if (bChecked)
        nImage = 3;
    if (nImage < 0)
        return;
    // rect is a copy, so the two rows taken off at the top and bottom change nothing for the
    // caller.
    rect.DeflateRect(0, 2);
    CtrlOutlookPageButton.Draw(pDC, rect, nImage);
}

// ---- outlook bar ---------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                        BOOL bIsPressed, COLORREF& clrText)
{
    if (!IsStyleInForce() || !HasImage(CtrlOutlookPageButton))
        return CQVTPVisualManager2007::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    // rect is a reference to the caller's rectangle, so the column at the right is taken off a
    // copy. The base look then paints one pixel narrower while the caller's layout stays as it
    // was.
    CRect rectButton = rect;
    rectButton.right--;
    return CQVTPVisualManager2007::OnFillOutlookPageButton(pDC, rectButton, bIsHighlighted, bIsPressed, clrText);
}

void CQVTPVisualManager2010::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                          BOOL bIsPressed)
{
    // With the style in force no border is drawn. Without it the base look draws its own.
    if (!IsStyleInForce())
        CQVTPVisualManager2007::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}

void CQVTPVisualManager2010::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    if (!IsStyleInForce())
    {
        // The fallback is the root manager's frame, not that of the Office 2007 look.
        CQVTPVisualManager::OnDrawOutlookBarFrame(pDC, rectFrame);
        return;
    }
    pDC->Draw3dRect(rectFrame, qvtpGlobalData.ColorBarFace, qvtpGlobalData.ColorBarFace);
}

// ---- trees and calendars -------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                         BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::GetTreeControlFillColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // An unselected item gets the same light toolbar gradient colour that OnUpdateSystemColors
    // uses for the light bar brush. Focus matters only for a selected item, and bDisabled does not
    // change the result here.
    if (!bSelected)
        return ColorToolBarGradientLight;
    return bFocused ? ColorRibbonEditBtnStartHighlighted : qvtpGlobalData.ColorBarFace;
}

COLORREF CQVTPVisualManager2010::GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                         BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::GetTreeControlTextColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // The highlighted text needs both selection and focus, which is just the case where
    // GetTreeControlFillColor gives the highlighted fill. Change the two together, or the text may
    // lose its contrast.
    return bSelected && bFocused ? ColorToolBarTextHighlighted : qvtpGlobalData.ColorBarText;
}

void CQVTPVisualManager2010::GetCalendarColors(CWnd* pCalendar, COLORREF* pColors)
{
    // The base look fills the array first and one entry is replaced afterwards; the other way
    // round it could be overwritten. A caller that passes an array must give it room for at least
    // four colours.
    CQVTPVisualManager2007::GetCalendarColors(pCalendar, pColors);
    if (IsStyleInForce() && pColors != NULL)
        pColors[3] = ColorMenuBarTextHighlighted;
}

// ---- list boxes ----------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                          BOOL bFocused, BOOL bSelected)
{
    // The base look paints the selection and decides the text colour in all cases. The icon is
    // added afterwards, so it lies on top of that fill.
    const COLORREF clrText =
        CQVTPVisualManager2007::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    if (!IsStyleInForce() || !bSelected || !IsKindOfNamed(pListBox, "CQVTPListBox"))
        return clrText;
    // A backstage page's navigator list marks its selected row with the list icon at the right.
    const CQVTPListBox* pList = static_cast<const CQVTPListBox*>(pListBox);
    if (pList->IsBackstageMode() && pList->IsPropertySheetNavigator())
    {
        rect.DeflateRect(0, 1);
        // The row's rectangle is one pixel smaller at the top and bottom, which keeps the icon off
        // the row's edges. It is a copy, so the caller's rectangle is unchanged.
        ImagesBackstageBtnListIcon.DrawInRect(pDC, rect, 0, 2, 1, CRect(), 255);
    }
    return clrText;
}

// ---- backstage pages -------------------------------------------------------------------------------

BOOL CQVTPVisualManager2010::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                       COLORREF& clrText)
{
    // pButton is tested for NULL before its backstage flag is read. Ordinary buttons, and
    // documents without the push button picture, keep the base look.
    if (!IsStyleInForce() || !HasImage(CtrlBackstageBtnPush) || pButton == NULL || !pButton->m_bBackstageMode)
        return CQVTPVisualManager2007::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);
    // All states are read through the window, so a button object without one counts as enabled and
    // at rest and gets picture 0.
    const BOOL bWindow = pButton->GetSafeHwnd() != NULL;
    const BOOL bDisabled = bWindow && !pButton->IsWindowEnabled();
    const BOOL bFocused = bWindow && ::GetFocus() == pButton->GetSafeHwnd();
    const BOOL bHighlighted = bWindow && pButton->IsHighlighted();
    const BOOL bPushed = bWindow && pButton->IsPushed();
    const BOOL bChecked = bWindow && pButton->IsChecked();
    const BOOL bDefault = bWindow && pButton->IsDefaultButton();
    // Keyboard focus looks the same as the mouse over the button.
    const BOOL bHot = bHighlighted || bFocused;

    int nImage = 6;
    if (!bDisabled)
    {
        // Picture 5, the default button, is used only at rest. Without the !bHot test a hot
        // default button would become 5 + 1 = 6, which is the disabled picture; with it the base
        // is 0 and the result is 1. A checked button gives 3 at rest and 4 when hot.
        const int nBase = bChecked ? 3 : (bDefault && !bHot ? 5 : 0);
        // Picture 2 needs the mouse over the button as well as the push. If the button has the
        // focus and is pushed with the mouse moved away, it shows the hot picture instead.
        nImage = bHot ? (bPushed && bHighlighted ? 2 : nBase + 1) : nBase;
    }
    // The parent's background is painted before the picture, so it is what shows wherever the
    // picture does not cover the rectangle.
    if (bWindow)
        qvtpGlobalData.PaintParentBackground(pButton, pDC);
    CtrlBackstageBtnPush.Draw(pDC, rect, nImage);
    // The text follows the picture: disabled comes before hot. For a button at rest clrText is
    // left as the caller set it.
    if (bDisabled)
        clrText = ColorToolBarTextDisabled;
    else if (bHot)
        clrText = ColorToolBarTextHighlighted;
    return TRUE;
}

void CQVTPVisualManager2010::OnDrawListBoxFrame(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bFlag)
{
    // A static tells its own backstage flag and passes whether it is horizontal; a list box
    // passes its backstage flag for its horizontal caption lines.
    BOOL bBackstage = FALSE, bHorz = bFlag;
    if (IsKindOfNamed(pWnd, "CQVTPStatic"))
        bBackstage = static_cast<CQVTPStatic*>(pWnd)->m_bBackstageMode;
    else if (IsKindOfNamed(pWnd, "CQVTPListBox"))
    {
        bBackstage = bFlag;
        bHorz = TRUE;
    }
    if (!IsStyleInForce() || !bBackstage)
    {
        CQVTPVisualManager2007::OnDrawListBoxFrame(pDC, pWnd, rect, bFlag);
        return;
    }
    // The white ground goes down before the separator, which is drawn over it. The brush is a
    // stock object and must not be deleted.
    if (pWnd->GetSafeHwnd() != NULL)
        pDC->FillRect(rect, CBrush::FromHandle((HBRUSH)::GetStockObject(WHITE_BRUSH)));
    if (bHorz)
    {
        if (rect.Height() > 1)
        {
            // Reduces the rectangle to its middle row. With top 10 and height 9 the row is 14 to
            // 15; the new bottom is counted from the top already moved. A rectangle of height 1 is
            // used as it is.
            rect.top += rect.Height() / 2;
            rect.bottom = rect.top + 1;
        }
        TileStripHorz(pDC, ImagesBackstageSeparatorHorz, rect);
        return;
    }
    // The same for a vertical line, with the middle column. The vertical strip is drawn once into
    // it and not tiled.
    if (rect.Width() > 1)
    {
        rect.left += rect.Width() / 2;
        rect.right = rect.left + 1;
    }
    ImagesBackstageSeparatorVert.DrawInRect(pDC, rect, 0, 1, 3, CRect(), 255);
}

// ---- planner -------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2007::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
    const BOOL bMonth = IsMonthView(pView);
    const BOOL bDay = IsDayView(pView);
    // A month view with a planner view type other than 0 gets no caption fill here, just the text
    // colour to use.
    if (bMonth && PlannerViewType != 0)
        return ColorPlannerNcText;
    if (!bIsToday)
    {
        // A flat caption in the view's hour-line colour, clear of the neighbouring lines.
        if (bMonth)
            rect.bottom--;
        else if (bDay)
        {
            rect.left++;
            if (IsMultiView(pView))
                rect.top++;
        }
        FillSolid(pDC, rect, GetPlannerHourLineColor(pView, FALSE, TRUE));
        return RGB(0, 0, 0);
    }

    // Today: two split gradients, one above the other (or side by side when not horizontal).
    const COLORREF a1 = ColorPlannerTodayCaption1Start, b1 = ColorPlannerTodayCaption1Finish;
    const COLORREF a2 = ColorPlannerTodayCaption2Start, b2 = ColorPlannerTodayCaption2Finish;
    CQVTPDrawManager dm(*pDC);
    CRect first = rect, second = rect;
    if (bHorz)
    {
        // The two halves share one edge, so there is neither gap nor overlap. For a height of 21
        // the upper part gets 10 rows and the lower one 11.
        first.bottom = second.top = rect.top + (rect.bottom - rect.top) / 2;
        dm.FillSplitGradient(first, a1, b1, b1, a1, FALSE, 50);
        dm.FillSplitGradient(second, a2, b2, b2, a2, FALSE, 50);
    }
    else
    {
        first.right = second.left = rect.left + (rect.right - rect.left) / 2;
        // The start and finish colours change places compared with the horizontal case, so here
        // the finish colour lies at the outer edges and the start colour in the middle.
        dm.FillSplitGradient(first, b1, a1, a1, b1, TRUE, 50);
        dm.FillSplitGradient(second, b2, a2, a2, b2, TRUE, 50);
    }
    // A document can leave today's border out by giving the planner's "none" colour, and the
    // caller can suppress it with bNoBorder.
    if (ColorPlannerTodayBorder != kNoPlannerColor && !bNoBorder)
    {
        // Outside a day view the border reaches one pixel further to the left and right than the
        // gradients just painted.
        if (!bDay)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(rect, ColorPlannerTodayBorder, ColorPlannerTodayBorder);
    }
    return RGB(0, 0, 0);
}

void CQVTPVisualManager2010::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2007::OnFillPlannerHeaderArea(pDC, pView, rect);
        return;
    }
    // A month view takes the planner's own area colour, while the other views take a separator
    // colour that depends on the view.
    FillSolid(pDC, rect, IsMonthView(pView) ? ColorPlannerNcArea : GetPlannerSeparatorColor(pView));
    // A day view's first header starts with a line in the hour-line colour.
    if (IsDayView(pView) && rect.left == pView->GetRect().left)
    {
        // The line is one column wide and is painted after the fill, or the fill would cover it.
        // In a multi view it starts one row lower, as the day caption does in
        // OnFillPlannerCaption.
        CRect rectLine(rect.left, rect.top, rect.left + 1, rect.bottom);
        if (IsMultiView(pView))
            rectLine.top++;
        FillSolid(pDC, rectLine, GetPlannerHourLineColor(pView, FALSE, TRUE));
    }
}

// ---- grid ----------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2010::OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                      BOOL bActive, BOOL bFlag)
{
    // Calls the root manager directly and passes over the looks in between. It runs first because
    // it paints the row; the lines below change just the text colour returned.
    const COLORREF clrText = CQVTPVisualManager::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
    // A selected row of a grid without the focus keeps the base fill and takes the menu bar's
    // text (or the button text) on it.
    if (IsStyleInForce() && bSelected && !bActive && pCtrl != NULL && !pCtrl->IsFocused())
        return pCtrl->IsControlBarColors() ? ColorMenuBarText : qvtpGlobalData.ColorBtnText;
    return clrText;
}

COLORREF CQVTPVisualManager2010::OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                 BOOL bHot)
{
    const COLORREF clrText = CQVTPVisualManager::OnFillReportRow(pCtrl, pDC, rect, bSelected, bHot);
    // The same rule as for caption rows, but without an active state to test, since this method is
    // not given one.
    if (IsStyleInForce() && bSelected && pCtrl != NULL && !pCtrl->IsFocused())
        return pCtrl->IsControlBarColors() ? ColorMenuBarText : qvtpGlobalData.ColorBtnText;
    return clrText;
}

BOOL CQVTPVisualManager2010::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // The base look has to fill the structure first, because the group colours copied below are
    // its result.
    CQVTPVisualManager2007::GetGridColors(pCtrl, colors);
    // Selected rows look like selected group rows, at their own gradient angle.
    const CQVTPGridColorData& group = colors.m_GroupSelColors;
    CQVTPGridColorData& sel = colors.m_SelColors;
    // The four colours are copied one by one and not as a whole structure, which would also carry
    // over the group's gradient angle.
    sel.m_clrBackground = group.m_clrBackground;
    sel.m_clrText = group.m_clrText;
    sel.m_clrGradient = group.m_clrGradient;
    sel.m_clrBorder = group.m_clrBorder;
    // TRUE is returned whatever the base look answered, since the selection colours have been set
    // in any case.
    return TRUE;
}
