// The Scenic look of caption text, check boxes and radio buttons, menus and their items, the
// light face areas and the ribbon panel caption's text colour. Each painter falls back to the
// native look when the style is not in force.
#include "QVTPVisualManagerScenic.h"

#include "QVTPCustomizeButton.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuBar.h"
#include "QVTPMenuSeparator.h"
#include "QVTPBaseControlBar.h"
#include "QVTPPopupMenu.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPRibbonPanelMenu.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPXmlThemeSupport.h"

namespace {

// A NULL button counts as enabled, so callers that turn the result into an index get 0 and need no
// test of their own.
bool IsDisabled(const CQVTPToolbarButton* pButton)
{
    return pButton != NULL && (pButton->m_nStyle & CQVTPToolbarButton::StyleDisabled) != 0;
}

// A renderer's interior centred in the rectangle, mirrored while the layout is right-to-left.
void FillCentred(CDC* pDC, CQVTPControlRenderer& ctrl, const CRect& rect, int nImage)
{
    // Mirror changes the shared renderer itself, so the second call turns it back after drawing. A
    // return between the two would leave it reversed for the next paint. The flag is read once so
    // that both calls agree.
    const BOOL bMirror = qvtpGlobalData.IsRightToLeft;
    if (bMirror)
        ctrl.Mirror();
    ctrl.FillInterior(pDC, rect, 1, 1, nImage);
    if (bMirror)
        ctrl.Mirror();
}

// The image of a check box or radio button: four per value (normal, hot, pressed, disabled).
int CheckImage(int nValue, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed)
{
    // Disabled outranks the other states. Pressed counts only together with highlighted, so a
    // button held down with the pointer moved off it shows the normal image.
    int k = 0;
    if (!bEnabled)
        k = 3;
    else if (bPressed && bHighlighted)
        k = 2;
    else if (bHighlighted)
        k = 1;
    // A checked box (value 1) that is hot gives 1 * 4 + 1 = 5, and the same box disabled gives 7.
    // The strip must hold its images in this order.
    return nValue * 4 + k;
}

} // namespace

// The common gate of the painters. It asks for colour depth and contrast at each call, so a change
// there takes effect even while StyleLoaded is still set.
BOOL CQVTPVisualManagerScenic::IsStyleInForce() const
{
    return qvtpGlobalData.BitsPerPixel > 8 && !qvtpGlobalData.InHighContrast() && StyleLoaded;
}

// ---- caption text --------------------------------------------------------------------------

CFont& CQVTPVisualManagerScenic::GetNcCaptionFont()
{
    // The second test covers a style that is in force without a caption font, for instance when
    // the non-client metrics could not be read.
    if (IsStyleInForce() && FontCaption.GetSafeHandle() != NULL)
        return FontCaption;
    return CQVTPWinXPVisualManager::GetNcCaptionFont();
}

// No test of the style is needed: ReadGlobals writes the style's caption colours into these same
// global fields.
COLORREF CQVTPVisualManagerScenic::GetNcCaptionTextColor(BOOL bActive, BOOL /*bFlag*/)
{
    return bActive ? qvtpGlobalData.ColorCaptionText : qvtpGlobalData.ColorInactiveCaptionText;
}

// ---- visual-style wrapper ------------------------------------------------------------------

BOOL CQVTPVisualManagerScenic::FillThemeParentBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    // The flat fill is for style 2 on systems before Windows 8; the other cases go to the base
    // class.
    if (GetStyle() != 2 || qvtpGlobalData.IsWin8Plus)
        return CQVTPWinXPVisualManager::FillThemeParentBackground(pDC, pWnd, rect);
    pDC->FillSolidRect(rect, RGB(246, 246, 246));
    return TRUE;
}

// Returns TRUE once the box is drawn. nState goes to CheckImage as the value, so each state uses
// its own group of four images. Without a loaded picture the native drawing and its result are
// used.
BOOL CQVTPVisualManagerScenic::DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState,
                                                 BOOL bEnabled, BOOL bPressed)
{
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBtnCheck))
        return CQVTPWinXPVisualManager::DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    FillCentred(pDC, CtrlRibbonBtnCheck, rect, CheckImage(nState, bHighlighted, bEnabled, bPressed));
    return TRUE;
}

BOOL CQVTPVisualManagerScenic::DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                                    BOOL bEnabled, BOOL bPressed)
{
    if (!IsStyleInForce() || !HasImage(CtrlRibbonBtnRadio))
        return CQVTPWinXPVisualManager::DrawThemeRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    // bChecked is reduced to 0 or 1 because CheckImage multiplies the value by four, and a BOOL
    // may hold any non-zero number for true.
    FillCentred(pDC, CtrlRibbonBtnRadio, rect, CheckImage(bChecked ? 1 : 0, bHighlighted, bEnabled, bPressed));
    return TRUE;
}

// Tries the themed drawing when either the style or a native button theme is there, and goes to
// the plain base drawing if that reports FALSE. The argument order differs between the two
// methods: DrawThemeCheckBox takes bHighlighted before nState and bEnabled before bPressed. All
// four are integers, so the compiler does not notice a swap.
void CQVTPVisualManagerScenic::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted,
                                                BOOL bPressed, BOOL bEnabled)
{
    if ((IsStyleInForce() || m_hThemeButton != NULL) &&
        DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed))
        return;
    CQVTPVisualManager::OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}

void CQVTPVisualManagerScenic::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted,
                                                 BOOL bPressed, BOOL bEnabled)
{
    // As with check boxes, DrawThemeRadioButton expects the highlight before the on state, and
    // enabled before pressed.
    if ((IsStyleInForce() || m_hThemeButton != NULL) &&
        DrawThemeRadioButton(pDC, rect, bHighlighted, bOn, bEnabled, bPressed))
        return;
    CQVTPVisualManager::OnDrawRadioButton(pDC, rect, bOn, bHighlighted, bPressed, bEnabled);
}

// ---- separators and light areas ------------------------------------------------------------

COLORREF CQVTPVisualManagerScenic::OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2,
                                                       BOOL bFlag)
{
    if (!IsStyleInForce())
        return CQVTPWinXPVisualManager::OnDrawSeparatorLine(pDC, pOwner, x1, y, x2, bFlag);
    // Nothing is drawn in this style. The value returned is 0xFFFFFFFF, which GDI calls
    // CLR_INVALID, and not a colour to paint with.
    return (COLORREF)-1;
}

// Goes from the special case to the general: the picture on ribbon bars, a vertical line on
// horizontal bars, the inset line of popup menus, and a horizontal line for the rest.
void CQVTPVisualManagerScenic::OnDrawSeparator(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rect, BOOL bIsHoriz)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
        return;
    }
    CQVTPRibbonPanelMenuBar* pPanelMenuBar = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pBar);
    // A bar used as a dialog control without the visual manager style is kept from the ribbon
    // picture and gets a drawn line instead.
    const BOOL bPlainDialogBar = pBar != NULL && pBar->m_bIsDlgControl && !pBar->m_bVisualManagerStyle;
    if (pBar != NULL && !bPlainDialogBar &&
        (IsKindOfNamed(pBar, "CQVTPRibbonBar") || (bIsHoriz && pPanelMenuBar != NULL)) &&
        ImagesRibbonPanelSeparator.GetImageWell() != NULL)
    {
        const int cx = ImagesRibbonPanelSeparator.GetImageSize().cx;
        // A rectangle narrower than the picture grows to the left and keeps its right edge: with
        // edges 100 and 102 and a picture 4 wide, left becomes 98.
        if (rect.Width() < cx)
            rect.left = rect.right - cx;
        ImagesRibbonPanelSeparator.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
        return;
    }
    if (bIsHoriz)
    {
        // A separator on a horizontal bar: a vertical line, a fifth shorter at each end.
        const int d = rect.Height() / 5;
        // For a height of 22, d is 4 and the line is 14 high. Below a height of 5 the integer
        // division gives 0 and the line keeps its full height.
        rect.top += d;
        rect.bottom -= d;
        DrawFramedRect(pDC, rect, PenMenuSeparator1, PenMenuSeparator2, FALSE);
        return;
    }
    // Has to come before the general case, because a popup menu's line is placed with regard to
    // the image margin. Horizontal bars have already returned above.
    if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        DrawFramedRectDefault(pDC, QVTPMenuSeparatorRect(static_cast<CQVTPPopupMenuBar*>(pBar), rect,
                                                         GetMenuImageMargin()),
                              TRUE);
        return;
    }
    const int d = rect.Width() / 5;
    rect.left += d;
    rect.right -= d;
    DrawFramedRect(pDC, rect, PenMenuSeparator1, PenMenuSeparator2, TRUE);
}

void CQVTPVisualManagerScenic::OnFillLightFaceArea(CDC* pDC, CObject* /*pOwner*/, CRect rect)
{
    pDC->FillRect(rect, &qvtpGlobalData.BrushBtnFace);
}

void CQVTPVisualManagerScenic::OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* /*pView*/, CRect rect)
{
    // NULL will do as the owner, because OnFillLightFaceArea does not look at it.
    OnFillLightFaceArea(pDC, NULL, rect);
}

// ---- menus -----------------------------------------------------------------------------------

void CQVTPVisualManagerScenic::OnFillButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    // Draws the style's fill for menu items in popup menus and leaves other buttons to the native
    // look, including NULL and customise buttons.
    if (!IsStyleInForce() || pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
    {
        CQVTPWinXPVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // While toolbars are customised (not by Alt-drag) only locked buttons show their state.
    if (CQVTPToolBar::IsCustomizeMode() && !CQVTPToolBar::IsAltCustomizeMode() && !pButton->IsLocked())
        return;
    // The cast gives NULL for a button of another class, and pBar is then NULL too, so one test
    // sends both cases to the native drawing.
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    CWnd* pBar = pMenuButton != NULL ? pMenuButton->GetParentWnd() : NULL;
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)) ||
        pBar->IsKindOf(RUNTIME_CLASS(CQVTPMenuBar)))
    {
        CQVTPWinXPVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const BOOL bDisabled = IsDisabled(pButton);
    // Checked is tested first, so a checked item keeps its checked background when it is also
    // pressed or highlighted. An item in none of these states is not filled.
    if (pButton->m_nStyle & CQVTPToolbarButton::StyleChecked)
    {
        CRect rectBack = rect;
        // The checked background reaches one pixel lower than the item. The copy keeps rect itself
        // unchanged.
        rectBack.bottom++;
        CtrlMenuItemBack.Draw(pDC, rectBack, bDisabled ? 1 : 0);
    }
    else if (state == ButtonsIsPressed || state == ButtonsIsHighlighted)
        CtrlMenuHighlighted[bDisabled ? 1 : 0].Draw(pDC, rect, 0);
}

void CQVTPVisualManagerScenic::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    CWnd* pBar = pMenuButton != NULL ? pMenuButton->GetParentWnd() : NULL;
    // Items in popup menus get no border of their own, since OnFillButtonInterior already draws
    // their whole highlight.
    if (IsStyleInForce() && pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
        return;
    CQVTPWinXPVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CQVTPVisualManagerScenic::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                        int state)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnFillMenuButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // Passed on so that the rules for popup items are kept in one method.
    OnFillButtonInterior(pDC, pButton, rect, state);
}

// The first rule that fits decides the frame: palette menus, then ribbon popups without the menu
// look, then menus that come from a native bar, and last the style's popup border.
void CQVTPVisualManagerScenic::OnDrawMenuBorder(CDC* pDC, CQVTPPopupMenu* pMenu, CRect rect)
{
    if (!IsStyleInForce() || pMenu == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    if (CQVTPRibbonPanelMenuBar* pRibbonBar = DYNAMIC_DOWNCAST(CQVTPRibbonPanelMenuBar, pMenu->GetMenuBar()))
    {
        if (pRibbonBar->IsInPaletteMenu())
        {
            (HasImage(CtrlRibbonMainPanel) ? CtrlRibbonMainPanel : CtrlPopupBorder).DrawFrame(pDC, rect, 0);
            return;
        }
        if (!pRibbonBar->IsMenuLook())
        {
            // Two variables are needed because a NULL renderer has two meanings. With bChosen TRUE
            // it means that no border is wanted and drawing ends here. With bChosen FALSE no rule
            // matched, and the menu rules below decide.
            CQVTPControlRenderer* pRenderer = NULL;
            BOOL bChosen = TRUE;
            // A quick access popup without its picture is not settled here but goes on to the
            // tests that follow.
            if (pRibbonBar->IsQATPopup() && HasImage(CtrlRibbonBorderQAT))
                pRenderer = &CtrlRibbonBorderQAT;
            else if (pRibbonBar->GetCategory() != NULL)
                pRenderer = NULL; // a minimised ribbon's category: no border
            else if (pRibbonBar->IsFloatyBar())
                pRenderer = &CtrlRibbonBorderFloaty;
            else if (pRibbonBar->GetPanel() != NULL)
                pRenderer = &CtrlRibbonBorderPanel;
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
    // A menu dropped from a menu bar or a toolbar (or a sub-menu of one) keeps the native frame.
    CWnd* pOwnerBar = NULL;
    // Climbs from sub-menu to parent, and pOwnerBar ends as the bar holding the topmost parent
    // button. For a sub-menu of a menu dropped from a toolbar, the first step gives the popup's
    // menu bar and the second the toolbar, so the native frame is used. A menu without a parent
    // button leaves pOwnerBar NULL and gets the style's border.
    for (CQVTPPopupMenu* p = pMenu; p != NULL && p->GetParentButton() != NULL; p = p->GetParentPopupMenu())
        pOwnerBar = p->GetParentButton()->GetParentWnd();
    if (pOwnerBar != NULL && !pOwnerBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        CQVTPWinXPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    CtrlPopupBorder.DrawFrame(pDC, rect, 0);
}

COLORREF CQVTPVisualManagerScenic::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPWinXPVisualManager::OnDrawMenuLabel(pDC, rect);
    pDC->FillRect(rect, &BrushBarBackground);
    // The separator takes the lowest two pixels of the label: for a bottom edge of 20 it covers 18
    // to 20. The text colour is returned to the caller, and no text is drawn here.
    DrawFramedRect(pDC, CRect(rect.left, rect.bottom - 2, rect.right, rect.bottom), PenMenuSeparator1,
                   PenMenuSeparator2, TRUE);
    return qvtpGlobalData.ColorBarText;
}

void CQVTPVisualManagerScenic::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nResizeFlags)
{
    // The grip is chosen before the style test because that test also asks whether this particular
    // strip has a picture. If it has none, the whole resize bar is drawn natively, not just the
    // grip.
    CQVTPToolBarImages& grip = nResizeFlags == 1   ? ImagesPopupResizeBarIcon[0]
                               : nResizeFlags == 3 ? ImagesPopupResizeBarIcon[1]
                                                   : ImagesPopupResizeBarIcon[2];
    if (!IsStyleInForce() || !HasImage(CtrlPopupResizeBar) || grip.GetImageWell() == NULL)
    {
        CQVTPWinXPVisualManager::OnDrawMenuResizeBar(pDC, rect, nResizeFlags);
        return;
    }
    CtrlPopupResizeBar.Draw(pDC, rect, 0);
    if (nResizeFlags == 1)
        grip.DrawInRect(pDC, rect, 0, 2, 2, CRect(), 255);
    else if (nResizeFlags == 3)
        grip.DrawInRect(pDC, rect, 0, 2, 0, CRect(), 255);
    else
        grip.DrawInRect(pDC, rect, 0, 1, 1, CRect(), 255);
}

void CQVTPVisualManagerScenic::OnFillMenuImageRect(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnFillMenuImageRect(pDC, pButton, rect, state);
        return;
    }
    // The state is not looked at here: the image area gets the highlight whenever this is called,
    // in the enabled or the disabled version.
    CtrlMenuHighlighted[IsDisabled(pButton) ? 1 : 0].Draw(pDC, rect, 0);
}

void CQVTPVisualManagerScenic::OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect,
                                               BOOL bHighlight, BOOL bIsRadio)
{
    CQVTPToolBarImages& marker = ImagesMenuItemMarker[bIsRadio ? 1 : 0];
    // An empty strip also falls back to the native mark, so an item never loses its check because
    // the style has no picture for it.
    if (!IsStyleInForce() || marker.GetCount() == 0)
    {
        CQVTPWinXPVisualManager::OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
        return;
    }
    // The disabled mark stands one image below the enabled one.
    const CSize size = marker.GetImageSize();
    const int nRow = IsDisabled(pButton) ? 1 : 0;
    // With images 16 high, a disabled item reads from 16 to 32 and an enabled one from 0 to 16.
    const CRect rectSource(0, nRow * size.cy, size.cx, (nRow + 1) * size.cy);
    const BOOL bMirror = qvtpGlobalData.IsRightToLeft;
    // The strip is flipped in place and is shared by all menus, so it must be flipped back after
    // drawing, as in FillCentred.
    if (bMirror)
        marker.FlipImagesHorz();
    marker.DrawInRect(pDC, rect, 0, 1, 1, rectSource, 255);
    if (bMirror)
        marker.FlipImagesHorz();
}

COLORREF CQVTPVisualManagerScenic::GetHighlightedMenuItemTextColor(CQVTPToolbarMenuButton* pButton)
{
    return IsStyleInForce() ? ColorMenuTextHighlighted
                            : CQVTPWinXPVisualManager::GetHighlightedMenuItemTextColor(pButton);
}

COLORREF CQVTPVisualManagerScenic::GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted,
                                                        BOOL bDisabled)
{
    if (!IsStyleInForce())
        return CQVTPWinXPVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    // Disabled goes first and bHighlighted plays no part here; the highlighted colour comes from
    // GetHighlightedMenuItemTextColor.
    return bDisabled ? ColorMenuTextDisabled : ColorMenuText;
}

BOOL CQVTPVisualManagerScenic::IsHighlightWholeMenuItem()
{
    return IsStyleInForce() || CQVTPWinXPVisualManager::IsHighlightWholeMenuItem();
}

void CQVTPVisualManagerScenic::OnFillNativeMenuBackground(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPWinXPVisualManager::OnFillNativeMenuBackground(pDC, rect);
        return;
    }
    // BrushMenuLight is made in ReadMenu from the Light element.
    pDC->FillRect(rect, &BrushMenuLight);
}

// ---- ribbon panel caption --------------------------------------------------------------------

COLORREF CQVTPVisualManagerScenic::OnFillRibbonPanelCaption(CDC* /*pDC*/, CQVTPRibbonPanel* /*pPanel*/,
                                                            CRect /*rectCaption*/)
{
    // Paints nothing and returns the caption text colour that ReadRibbonPanel reads from the
    // panel's CAPTION element.
    return ColorRibbonPanelCaptionText;
}
