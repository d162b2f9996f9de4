// The Office 2007 look of bars: backgrounds, grippers, separators, toolbar button faces, the
// status bar, toolbar combo and edit borders, text colours and the blended highlight fills.
// Without a style in force every operation is the Office 2003 look's with the same arguments.
#include "QVTPVisualManager2007.h"

#include "QVTPCustomizeButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGlobalUtils.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuSeparator.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWorkspace.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// Tells whether a wrapper has a GDI object attached. A brush that was never created still exists
// as a C++ object, so its address says nothing and the handle has to be tested.
BOOL HasHandle(const CGdiObject& obj)
{
    return obj.GetSafeHandle() != NULL;
}

} // namespace

// Fixes the pen pair, so that the menu gutter line and the popup menu separators come out alike;
// bHorz is passed on, FALSE for the upright gutter line and TRUE for the separators.
void CQVTPVisualManager2007::DrawFramedRectDefault(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    DrawFramedRect(pDC, rect, PenSeparator, PenMenuSeparator2, bHorz);
}

// ---- backgrounds ---------------------------------------------------------------------------

void CQVTPVisualManager2007::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                 CRect rectClip, BOOL bNCArea)
{
    // This case and the rebar case below come before the style test, so they hold without a style
    // in force too. On glass, black painted by GDI has zero alpha, and the desktop compositor
    // shows the glass through it.
    if (pBar != NULL && pBar->m_bOnGlass)
    {
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    // The parent is asked for only when the bar has a window. pParent can therefore be NULL from
    // here on, which is why the later uses of it test it first.
    CWnd* pParent = pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
    // A rebar, or a bar sitting in one, continues the background of its parent instead of painting
    // its own.
    if (pBar != NULL && (IsKindOfNamed(pBar, "CQVTPReBar") || IsKindOfNamed(pParent, "CQVTPReBar")))
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    // Past this test pBar is not NULL and a style is in force; the branches below rely on both.
    // Dialog controls and calendar bars keep the 2003 fill even with a style.
    if (!IsStyleInForce() || pBar == NULL || pBar->m_bIsDlgControl ||
        IsKindOfNamed(pBar, "CQVTPCalendarBar"))
    {
        CQVTPVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    // A colour bar takes the dialog background only when its parent is a dialog. Elsewhere it goes
    // on to the tests below, where the popup menu branch gives it a fill without a gutter.
    if (IsKindOfNamed(pBar, "CQVTPCalculator") ||
        (IsKindOfNamed(pBar, "CQVTPColorBar") && pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CDialog))))
    {
        // A style that supplied no dialog brush leaves it without a handle; the 2003 fill then
        // takes over.
        if (HasHandle(BrushDlgBack))
            pDC->FillRect(rectClient, &BrushDlgBack);
        else
            CQVTPVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }

    CQVTPDrawManager dm(*pDC);
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)))
    {
        // Docked at the top or bottom: dark at both ends, light in the middle, left to right.
        const BOOL bTopBottom = (pBar->GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        // Without a top or bottom alignment flag the roles swap: light at both ends and dark in
        // the middle, taken from the separate vertical pair. As b is passed for both inner ends,
        // the two halves meet in one colour without a step.
        const COLORREF a = bTopBottom ? ColorMenuBarGradientDark : ColorMenuBarGradientVertLight;
        const COLORREF b = bTopBottom ? ColorMenuBarGradientLight : ColorMenuBarGradientVertDark;
        dm.FillSplitGradient(rectClient, a, b, b, a, !bTopBottom, 50);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        CQVTPPopupMenuBar* pMenuBar = static_cast<CQVTPPopupMenuBar*>(pBar);
        // The light fill covers the whole client area first, and the gutter is painted over it.
        // Leaving early below therefore still gives a complete, plain background.
        pDC->FillRect(rectClient, &BrushMenuLight);
        if (pMenuBar->m_bNoImageGutter || pMenuBar->GetGutterWidth() == 0 || IsKindOfNamed(pBar, "CQVTPColorBar"))
            return;
        const BOOL bAlternate = pMenuBar->m_bFullHeightGutter;
        CRect rectGutter = rectClient;
        rectGutter.right = rectGutter.left + pMenuBar->GetGutterWidth();
        if (!bAlternate)
            rectGutter.DeflateRect(0, 1);
        pDC->FillRect(rectGutter, &BrushBarBackground);
        // The line takes its top and bottom from the gutter, so it is a pixel shorter at both ends
        // when the gutter is. With a gutter from 0 to 24, the full height form puts the line at 22
        // to 24, inside the gutter; the other form puts it at 24 to 26, just right of it.
        CRect rectLine = rectGutter;
        if (bAlternate)
            rectLine.left = rectGutter.right - 2;
        else
        {
            rectLine.left = rectGutter.right;
            rectLine.right = rectGutter.right + 2;
        }
        DrawFramedRectDefault(pDC, rectLine, FALSE);
        return;
    }
    const BOOL bStatusBar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar));
    const BOOL bRibbonStatusBar = pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar));
    if (bStatusBar || bRibbonStatusBar)
    {
        // The images are drawn beyond the client rectangle by the size of the window border, so
        // that their outer edges fall under the frame and not inside the bar.
        CSize border(0, 0);
        if (pParent != NULL)
            qvtpGlobalUtils.GetWindowBorderSize(border, pParent->GetSafeHwnd());
        // A parent that reports no border may be a window nested in the real frame, so the top
        // frame is asked next. If that gives nothing either, the size stays zero and nothing is
        // extended.
        if (border.cx == 0 && border.cy == 0)
        {
            CFrameWnd* pTop = QVTPTopFrameOf(pBar);
            if (pTop != NULL && pTop->GetSafeHwnd() != NULL)
                qvtpGlobalUtils.GetWindowBorderSize(border, pTop->GetSafeHwnd());
        }
        CRect rectExt(0, 0, 0, 0);
        const BOOL bHasExt = QVTPGetStatusBarExtendedArea(pBar, rectExt);
        // A ribbon status bar that reaches over the frame's bottom border needs no band below.
        const BOOL bKeepBottom = bRibbonStatusBar && static_cast<CQVTPRibbonStatusBar*>(pBar)->IsExtendedStatusBar();
        // With a client width of 800, a border of 8 and an extended area starting at 600, the back
        // part runs from -8 to 608. Without an extended area it would run from -8 to 808.
        CRect rectBack = rectClient;
        rectBack.left -= border.cx;
        rectBack.right = (bHasExt ? rectExt.left : rectClient.right) + border.cx;
        if (!bKeepBottom)
            rectBack.bottom += border.cy;
        // An inactive frame shows the second image of both parts.
        const int nImage = pParent != NULL && !IsWindowActive(pParent) ? 1 : 0;
        CtrlStatusBarBack.Draw(pDC, rectBack, nImage);
        if (bHasExt)
        {
            // Continuing that example, the extended part ends at 808. Its left side moves out by
            // the width of its own left corner, say 5, to 595, so it overlaps the back part. It
            // has to be drawn second for that corner to show.
            rectExt.right += border.cx;
            if (!bKeepBottom)
                rectExt.bottom += border.cy;
            rectExt.left -= CtrlStatusBarBackExt.GetParams().m_rectCorners.left;
            CtrlStatusBarBackExt.Draw(pDC, rectExt, nImage);
        }
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPOutlookBarToolBar"))
    {
        // A style need not bring an image for this part; a gradient of the two toolbar colours
        // stands in for it.
        if (HasImage(CtrlOutlookBarBack))
            CtrlOutlookBarBack.Draw(pDC, rectClient, 0);
        else
            dm.FillLinearGradient(rectClient, ColorToolBarGradientDark, ColorToolBarGradientLight, TRUE);
        return;
    }
    if (IsKindOfNamed(pBar, "CQVTPToolBoxPage") || IsKindOfNamed(pBar, "CQVTPToolBox") ||
        IsKindOfNamed(pBar, "CQVTPToolBoxEx"))
    {
        // The same two toolbar colours as in the fallback above, but in the reverse order and with
        // the other direction flag.
        dm.FillLinearGradient(rectClient, ColorToolBarGradientLight, ColorToolBarGradientDark, FALSE);
        return;
    }
    // Any bar not matched above, such as an ordinary toolbar, gets the 2003 fill even with a style
    // in force.
    CQVTPVisualManager2003::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}

// ---- grippers and separators ---------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    // pBar may be NULL here, unlike in the background fill: the gripper is then drawn from the
    // rectangle alone, as the downcast below yields NULL too.
    if (!IsStyleInForce() || (pBar != NULL && pBar->m_bIsDlgControl) || ImagesGripper.GetCount() == 0)
    {
        CQVTPVisualManager2003::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    const CSize size = ImagesGripper.GetImageSize();
    if (size.cx == 0 && size.cy == 0)
        return;
    // The gripper is a single row of cells, so the area shrinks to one image across, held against
    // its right edge for a horizontal bar and its bottom edge for a vertical one.
    CRect rect = rectGripper;
    if (bHorz)
        rect.left = rect.right - size.cx;
    else
        rect.top = rect.bottom - size.cy;

    if (CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar))
    {
        // Centred across the buttons rather than the whole row (no bar overrides the sizes).
        if (bHorz)
        {
            // Buttons 22 high with images 16 high give d = 3, which takes 3 pixels off both ends.
            // If the image is as large as the button or larger, the length is left alone.
            const int d = (pToolBar->GetButtonSize().cy - pToolBar->GetImageSize().cy) / 2;
            if (d > 0)
                rect.DeflateRect(0, d);
        }
        else
        {
            const int d = (pToolBar->GetButtonSize().cx - pToolBar->GetImageSize().cx) / 2;
            if (d > 0)
                rect.DeflateRect(d, 0);
        }
    }

    const int nCell = bHorz ? size.cy : size.cx;
    const int nLength = bHorz ? rect.Height() : rect.Width();
    // The earlier test returns only when both sides are zero. This one catches an image with a
    // single zero side before it is used as a divisor.
    if (nCell <= 0)
        return;
    // One cell is held back before dividing, which keeps some room at the ends. A length of 22
    // with cells of 4 gives (22 - 4) / 4 = 4 cells and an offset of (22 - 16) / 2 = 3, so they
    // fill 3 to 19. A length of 7 gives none, and nothing is drawn.
    const int nCount = (nLength - nCell) / nCell;
    if (nCount < 1)
        return;
    const int nOffset = (nLength - nCount * nCell) / 2;
    CRect rectCell(rect.TopLeft(), size);
    if (bHorz)
        rectCell.OffsetRect(0, nOffset);
    else
        rectCell.OffsetRect(nOffset, 0);
    for (int i = 0; i < nCount; i++)
    {
        ImagesGripper.DrawInRect(pDC, rectCell, 0, 0, 0, CRect(), 255);
        rectCell.OffsetRect(bHorz ? 0 : size.cx, bHorz ? size.cy : 0);
    }
}

// Picks a separator by the kind of bar first and by direction second. bIsHoriz is the direction of
// the bar, so the line itself runs across it: upright for a horizontal bar. The order of the tests
// matters, since a popup menu bar with bIsHoriz set is served by the general horizontal branch and
// does not reach the menu one.
void CQVTPVisualManager2007::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (!IsStyleInForce() || pBar == NULL || pBar->m_bIsDlgControl)
    {
        CQVTPVisualManager2003::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar)))
    {
        // Uses the same image as the pane borders; the rectangle is grown because the image is
        // fitted to it.
        rect.InflateRect(1, 5, 1, 5);
        ImagesStatusBarPaneBorder.DrawInRect(pDC, rect, 0, 2, 3, CRect(), 255);
        return;
    }
    CQVTPRibbonPanelMenuBar* pPanelMenuBar = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pBar);
    if (IsKindOfNamed(pBar, "CQVTPRibbonBar") || (bIsHoriz && pPanelMenuBar != NULL))
    {
        // A rectangle narrower than the image is widened to the left with its right edge kept. For
        // an image 2 wide and a rectangle 1 wide, the left side moves out by one pixel.
        const int cx = ImagesRibbonPanelSeparator.GetImageSize().cx;
        if (rect.Width() < cx)
            rect.left = rect.right - cx;
        ImagesRibbonPanelSeparator.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
        return;
    }
    if (bIsHoriz)
    {
        const int d = rect.Height() / 5;
        rect.top += d;
        rect.bottom -= d;
        DrawFramedRect(pDC, rect, PenToolBarBottomLineLight, PenSeparatorLight, FALSE);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        // Menu separators do not use the rectangle as passed; it is first worked out anew from the
        // bar, the rectangle and the image margin of menus.
        DrawFramedRectDefault(pDC, QVTPMenuSeparatorRect(static_cast<CQVTPPopupMenuBar*>(pBar), rect,
                                                         GetMenuImageMargin()),
                              TRUE);
        return;
    }
    // The same cut of a fifth as for horizontal bars, applied to the width because this line lies
    // flat.
    const int d = rect.Width() / 5;
    rect.left += d;
    rect.right -= d;
    DrawFramedRect(pDC, rect, PenToolBarBottomLineLight, PenSeparatorLight, TRUE);
}

// ---- status bar ----------------------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                                       UINT nStyle)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
        return;
    }
    // Both conditions must hold for the border to be left out: the setting of the bar and the bit
    // in the style of this pane. Other panes of the same bar keep their border.
    if (pBar != NULL && pBar->HasStretchPaneWithoutBorder() && (nStyle & 0x08000000) != 0)
        return;
    rectPane.OffsetRect(1, 0);
    ImagesStatusBarPaneBorder.DrawInRect(pDC, rectPane, 0, 2, 3, CRect(), 255);
}

// Looks for a colour in a fixed order: the disabled colour, then the pane's own colour, then the
// general status bar colour. Without a style the call names the base manager directly, so no class
// in between has a say.
COLORREF CQVTPVisualManager2007::GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane)
{
    if (!IsStyleInForce() || pStatusBar == NULL)
        return CQVTPVisualManager::GetStatusBarPaneTextColor(pStatusBar, nPane);
    // Tested before the pane's own colour, so a pane with a custom colour still shows the disabled
    // one while this bit is set.
    if (pStatusBar->GetPaneStyle(nPane) & 0x04000000)
        return ColorStatusBarTextDisabled;
    // kNone marks a pane that has no colour of its own.
    const COLORREF clr = pStatusBar->GetPaneTextColor(nPane);
    return clr != kNone ? clr : ColorStatusBarText;
}

void CQVTPVisualManager2007::OnDrawStatusBarSizeBox(CDC* pDC, CQVTPStatusBar* pStatBar, CRect rectSizeBox)
{
    // An empty image list counts like a missing style here, so the size box stays visible with a
    // style that brings no picture for it.
    if (!IsStyleInForce() || ImagesStatusBarSizeBox.GetCount() == 0)
    {
        CQVTPVisualManager2003::OnDrawStatusBarSizeBox(pDC, pStatBar, rectSizeBox);
        return;
    }
    ImagesStatusBarSizeBox.DrawInRect(pDC, rectSizeBox, 0, 2, 2, CRect(), 255);
}

// ---- toolbar combo and edit boxes ------------------------------------------------------------

void CQVTPVisualManager2007::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    const CRect rectArrow = rect;
    if (pButton != NULL && pButton->IsFlatMode())
    {
        // The face is filled before the button image goes on top. The image numbers belong to the
        // ribbon push button, where disabled is 6; the combo images below use 3 for it.
        pDC->FillRect(rect, bDisabled ? &qvtpGlobalData.BrushBtnFace : &qvtpGlobalData.BrushWindow);
        const int n = bDisabled ? 6 : bIsDropped ? 2 : bIsHighlighted ? 1 : 0;
        CtrlRibbonBtnPush.Draw(pDC, rect, n);
    }
    else
    {
        // bRibbon can be TRUE only with a button present. The choice of image below depends on
        // this when it asks pButton for its default look.
        const BOOL bRibbon = pButton != NULL && pButton->IsRibbonLook();
        CQVTPControlRenderer& renderer = bRibbon ? CtrlRibbonComboBoxBtn : CtrlComboBoxBtn;
        if (HasImage(renderer))
        {
            // The states are ranked: disabled beats dropped, dropped beats highlighted. A disabled
            // button under the mouse thus gives 3, and image 5 is reached only by a ribbon combo
            // in none of these states.
            const int n = bDisabled       ? 3
                          : bIsDropped    ? 2
                          : bIsHighlighted ? 1
                          : (bRibbon && pButton->IsDefaultLook()) ? 5
                                                                   : 0;
            CRect rectImage = rect;
            // Grown at the top, right and bottom but not at the left, where the edit part of the
            // combo lies. The gradient below grows an enabled button in the same way.
            rectImage.InflateRect(0, 1, 1, 1);
            renderer.Draw(pDC, rectImage, n);
        }
        else
        {
            // Without an image the button is built from three colours, ranked by state in the same
            // order as the images.
            COLORREF clrStart, clrFinish, clrBorder;
            if (bRibbon)
            {
                clrStart = bDisabled ? ColorRibbonEditBtnStartDisabled
                           : bIsDropped ? ColorRibbonEditBtnStartPressed
                           : bIsHighlighted ? ColorRibbonEditBtnStartHighlighted
                                            : ColorRibbonEditBtnStart;
                clrFinish = bDisabled ? ColorRibbonEditBtnFinishDisabled
                            : bIsDropped ? ColorRibbonEditBtnFinishPressed
                            : bIsHighlighted ? ColorRibbonEditBtnFinishHighlighted
                                             : ColorRibbonEditBtnFinish;
                clrBorder = bDisabled ? ColorRibbonEditBtnBorderDisabled
                            : bIsDropped ? ColorRibbonEditBtnBorderPressed
                            : bIsHighlighted ? ColorRibbonEditBtnBorderHighlighted
                                             : ColorRibbonEditBtnBorder;
            }
            else
            {
                clrStart = bDisabled ? ColorComboBtnStartDisabled
                           : bIsDropped ? ColorComboBtnStartPressed
                           : bIsHighlighted ? ColorComboBtnStartHighlighted
                                            : ColorComboBtnStart;
                clrFinish = bDisabled ? ColorComboBtnFinishDisabled
                            : bIsDropped ? ColorComboBtnFinishPressed
                            : bIsHighlighted ? ColorComboBtnFinishHighlighted
                                             : ColorComboBtnFinish;
                clrBorder = bDisabled ? ColorComboBtnBorderDisabled
                            : bIsDropped ? ColorComboBtnBorderPressed
                            : bIsHighlighted ? ColorComboBtnBorderHighlighted
                                             : ColorComboBtnBorder;
            }
            CRect rectFill = rect;
            // A disabled button without a border colour gets no frame, and kNone must not reach
            // FramePixel as if it were a colour. The fill is still inset at the top, right and
            // bottom.
            if (!bRibbon && bDisabled && clrBorder == kNone)
                rectFill.DeflateRect(0, 1, 1, 1);
            else
            {
                if (!bDisabled)
                    rectFill.InflateRect(0, 1, 1, 1);
                FramePixel(pDC, rectFill, clrBorder);
                // The left frame line survives only on a dropped or highlighted button. For a
                // rectangle of 0, 0, 12, 20 the frame lies on 0, -1, 13, 21. A highlighted button
                // is then filled on 1, 0, 12, 20, while a normal one is filled from 0 and so
                // covers the left line.
                rectFill.DeflateRect((bIsDropped || bIsHighlighted) ? 1 : 0, 1, 1, 1);
            }
            CQVTPDrawManager dm(*pDC);
            dm.FillLinearGradient(rectFill, clrStart, clrFinish, TRUE);
        }
    }
    CRect rectGlyph = rectArrow;
    // Taking 2 pixels off the bottom before centring lifts the arrow by one pixel.
    rectGlyph.bottom -= 2;
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rectGlyph,
                                  bDisabled ? CQVTPMenuGlyphs::ImageGray : CQVTPMenuGlyphs::ImageBlack);
}

void CQVTPVisualManager2007::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // The border lies one pixel inside the given rectangle, as it does for edit boxes. Disabled
    // outranks dropped, and dropped outranks highlighted.
    rect.DeflateRect(1, 1);
    FramePixel(pDC, rect,
               bDisabled        ? ColorComboBorderDisabled
               : bIsDropped     ? ColorComboBorderPressed
               : bIsHighlighted ? ColorComboBorderHighlighted
                                : ColorComboBorder);
}

// The counterpart of the combo border, without a dropped state. Its fallback names the XP look
// directly rather than the 2003 one.
void CQVTPVisualManager2007::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                              CQVTPToolbarEditBoxButton* pButton)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
        return;
    }
    rect.DeflateRect(1, 1);
    FramePixel(pDC, rect,
               bDisabled ? ColorEditBorderDisabled : bIsHighlighted ? ColorEditBorderHighlighted : ColorEditBorder);
}

// ---- toolbar buttons -------------------------------------------------------------------------

void CQVTPVisualManager2007::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CWnd* pParent = pButton != NULL ? pButton->m_pWndParent : NULL;
    if (!IsStyleInForce() || pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ||
        IsKindOfNamed(pParent, "CQVTPOutlookBarToolBar"))
    {
        CQVTPVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // While customizing, a button that is not locked gets no face at all, whatever its state. The
    // Alt form of customizing keeps the normal faces.
    if (CQVTPToolBar::IsCustomizeMode() && !CQVTPToolBar::IsAltCustomizeMode() && !pButton->IsLocked())
        return;

    const UINT nStyle = pButton->m_nStyle;
    const BOOL bDisabled = (nStyle & CQVTPToolbarButton::StyleDisabled) != 0;
    const BOOL bChecked = (nStyle & CQVTPToolbarButton::StyleChecked) != 0;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);

    if (pMenuButton != NULL && pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)))
    {
        // Menu bar buttons have no face at rest. The dropped test comes after this one, so an open
        // menu shows its face only if the state passed in is pressed or highlighted.
        if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
            return;
        const BOOL bDropped = pMenuButton->IsDroppedDown();
        if (bDropped)
            CalcButtonHighlightArea(pMenuButton, rect);
        CtrlMenuBarBtn.Draw(pDC, rect, bDropped ? 1 : 0);
        return;
    }
    if (pMenuButton != NULL && pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        // The checked background replaces the highlight, so a checked item does not change its
        // fill under the mouse. It is made one pixel taller at the bottom.
        if (bChecked)
        {
            CRect rectBack = rect;
            rectBack.bottom++;
            CtrlMenuItemBack.Draw(pDC, rectBack, bDisabled ? 1 : 0);
        }
        else if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
            CtrlMenuHighlighted[bDisabled ? 1 : 0].Draw(pDC, rect, 0);
        return;
    }
    // This branch only adjusts the rectangle to the highlight area and then goes on to the image
    // choice below; the colour bar branch next to it ends in a return.
    if (pMenuButton != NULL && pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CQVTPToolBar)) &&
        pMenuButton->IsDroppedDown())
        CalcButtonHighlightArea(pMenuButton, rect);
    else if (pMenuButton == NULL && IsKindOfNamed(pParent, "CQVTPColorBar"))
    {
        // The order decides: disabled and checked comes first, and a checked cell under the mouse
        // takes the highlight in place of the checked fill. Unchecked cells that are disabled or
        // not highlighted go to the 2003 fill.
        if (bChecked && bDisabled)
            CtrlMenuItemBack.Draw(pDC, rect, 1);
        else if (bChecked && state == ButtonsIsHighlighted)
            CtrlMenuHighlighted[0].Draw(pDC, rect, 0);
        else if (bChecked)
            CtrlMenuItemBack.Draw(pDC, rect, 0);
        else if (!bDisabled && state == ButtonsIsHighlighted)
            CtrlMenuHighlighted[0].Draw(pDC, rect, 0);
        else
            CQVTPVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }

    // -1 stands for no face. The pressed style outranks the checked one, so a button with both
    // gets image 2. An enabled, checked button under the mouse gets 4, and a disabled, unchecked
    // one is not painted.
    int nImage = -1;
    if (bDisabled)
        nImage = bChecked ? 0 : -1;
    else if (nStyle & CQVTPToolbarButton::StylePressed)
        nImage = 2;
    else if (bChecked)
        nImage = state == ButtonsIsHighlighted ? 4 : state == ButtonsIsPressed ? 3 : -1;
    else
        nImage = state == ButtonsIsHighlighted ? 1 : -1;
    if (nImage >= 0)
        CtrlToolBarBtn.Draw(pDC, rect, nImage);
}

// With a style in force this draws no frame; its one output is the shadow that joins an open menu
// to its button. Each test below is a reason to leave that shadow out.
void CQVTPVisualManager2007::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    if (state != ButtonsIsPressed && state != ButtonsIsHighlighted)
        return;
    // The shadow needs the consent of both the style and the global menu shadow setting, and it is
    // dropped during customizing.
    if (!MenuButtonShadow || !CQVTPToolBar::Statics().MenuShadows || CQVTPToolBar::IsCustomizeMode())
        return;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // Buttons inside a popup menu are excluded even when their submenu is open.
    if (pMenuButton == NULL || !pMenuButton->IsDroppedDown() ||
        (pMenuButton->m_pWndParent != NULL && pMenuButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar))))
        return;
    CQVTPPopupMenu* pMenu = pMenuButton->GetPopupMenu();
    // The button can count as dropped down while its menu has no window yet or is not on display,
    // so the menu is asked as well. Menus laid out right to left get no shadow.
    if (pMenu == NULL || pMenu->GetSafeHwnd() == NULL || !(pMenu->IsWindowVisible() || pMenu->IsShown()) ||
        (pMenu->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return;
    // The fill of a dropped toolbar or menu bar button goes through the same adjustment, so the
    // shadow follows the edge of the painted face.
    CalcButtonHighlightArea(pMenuButton, rect);
    CQVTPDrawManager dm(*pDC);
    dm.DrawDropShadow(rect, MenuShadowDepth, 100, 75, NULL, NULL, ColorMenuShadow, TRUE);
}

COLORREF CQVTPVisualManager2007::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    if (!IsStyleInForce() || pButton == NULL)
        return CQVTPVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
    const BOOL bCustomizing = CQVTPToolBar::IsCustomizeMode();
    // While customizing, disabled has another meaning: the command cannot be customized. The
    // button's own disabled style is then ignored.
    const BOOL bDisabled = bCustomizing ? !pButton->IsCustomizableCommand()
                                        : (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0;
    // A button with an open menu keeps the hot colour after the mouse has left it.
    const BOOL bHot = state == ButtonsIsPressed || state == ButtonsIsHighlighted || pButton->IsDroppedDown();
    if (pButton->m_pWndParent != NULL && pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)))
    {
        // Menu bar text stays in the normal colour throughout customizing, whatever the two flags
        // above say.
        if (bCustomizing)
            return ColorMenuBarText;
        return bDisabled ? ColorMenuBarTextDisabled : bHot ? ColorMenuBarTextHighlighted : ColorMenuBarText;
    }
    return bDisabled ? ColorToolBarTextDisabled : bHot ? ColorToolBarTextHighlighted : ColorToolBarText;
}

COLORREF CQVTPVisualManager2007::GetDisabledTextColor()
{
    return IsStyleInForce() ? ColorToolBarTextDisabled : CQVTPVisualManager::GetDisabledTextColor();
}

void CQVTPVisualManager2007::OnDrawFloatingToolbarBorder(CDC* pDC, CQVTPBaseToolBar* pToolBar, CRect rectBorder,
                                                         CRect rectBorderSize)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
        return;
    }
    DrawTwoRingBorder(pDC, rectBorder, rectBorderSize);
}

// Paints by selecting brushes into pDC, so it has to put back the brush it found there.
void CQVTPVisualManager2007::DrawTwoRingBorder(CDC* pDC, CRect rectBorder, CRect rectBorderSize)
{
    // The border colour in the four bands, then the bar face two pixels in with trimmed corners.
    CBrush* pOld = pDC->SelectObject(&BrushFloatingBorder);
    // Fills four bands along the edges of r with whichever brush is selected. The sides of s are
    // read as band widths, not as coordinates.
    auto bands = [pDC](const CRect& r, const CRect& s, int nTrimV, int nTrimH) {
        pDC->PatBlt(r.left, r.top + nTrimV, s.left, r.Height() - nTrimV, PATCOPY);
        pDC->PatBlt(r.left + nTrimH, r.top, r.Width() - 2 * nTrimH, s.top, PATCOPY);
        pDC->PatBlt(r.right - s.right, r.top + nTrimV, s.right, r.Height() - nTrimV, PATCOPY);
        pDC->PatBlt(r.left + nTrimH, r.bottom - s.bottom, r.Width() - 2 * nTrimH, s.bottom, PATCOPY);
    };
    bands(rectBorder, rectBorderSize, 0, 0);
    rectBorder.DeflateRect(2, 2);
    rectBorderSize.DeflateRect(2, 2);
    pDC->SelectObject(&qvtpGlobalData.BrushBarFace);
    bands(rectBorder, rectBorderSize, 1, 1);
    // pOld comes from the first selection and is the caller's brush. The second selection returned
    // BrushFloatingBorder, which is of no use here and is ignored.
    pDC->SelectObject(pOld);
}

// Turns one of the highlight brushes into the matching gradient. Brushes are compared by address,
// so the caller has to pass this manager's own members; another brush of the same colour, or NULL,
// gets the 2003 fill.
void CQVTPVisualManager2007::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    // Without a button the area is treated as horizontal.
    const BOOL bHorz = pButton != NULL ? pButton->IsHorizontal() : TRUE;
    COLORREF clrDark = kNone, clrLight = kNone;
    CCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CCustomizeButton, pButton);
    // An open customize button takes the pressed gradient whatever brush was passed, so this test
    // must come before the brush comparisons.
    if (pChevron != NULL && pChevron->IsDroppedDown())
        clrDark = ColorHighlightDnGradientDark, clrLight = ColorHighlightDnGradientLight;
    else if (pBrush == &BrushHighlight)
        clrDark = ColorHighlightGradientDark, clrLight = ColorHighlightGradientLight;
    else if (pBrush == &BrushHighlightPressed)
        clrDark = ColorHighlightDnGradientDark, clrLight = ColorHighlightDnGradientLight;
    else if (pBrush == &BrushHighlightChecked)
        clrDark = ColorHighlightCheckedGradientDark, clrLight = ColorHighlightCheckedGradientLight;
    // Reached with kNone when no brush matched or when the style leaves one of the two colours
    // unset. A gradient needs both, so a single missing one is enough to fall back.
    if (clrDark == kNone || clrLight == kNone)
    {
        CQVTPVisualManager2003::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, clrDark, clrLight, bHorz);
}
