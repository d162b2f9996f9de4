// The VS2012 look of toolbar combos, blended button fills, menu and status-bar text colours.
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"

#include "QVTPAutoHideToolBar.h"
#include "QVTPCustomizeButton.h"
#include "QVTPCaptionBar.h"
#include "QVTPOutlookBar.h"
#include "QVTPCalculator.h"
#include "QVTPColorBar.h"
#include "QVTPRibbonBar.h"
#include "QVTPToolBox.h"
#include "QVTPDockBar.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPopupMenuBar.h"
#include "QVTPReBar.h"
#include "QVTPStatusBar.h"
#include "QVTPToolBar.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarMenuButton.h"
#include "QVTPWnd.h"

// Answers the drawing and colour questions for combos, toolbar and menu buttons, status-bar panes,
// outlook and tasks-pane parts, grippers and bar backgrounds. Typically a call without full colour
// goes to a lower layer, and some methods do the same for the blue style (2) or on glass;
// otherwise they use the role colours and brushes made by the theme's refresh. A button's fill,
// border and text are asked for separately, so FillBlendedArea, OnDrawButtonBorder and
// GetToolbarButtonTextColor must agree on what its state and style bits mean. Bit 0x10000 selects
// a separate frame and pressed fill, and bit 0x40000 is treated as disabled or read-only.
#define G qvtpGlobalData

// The AutoGrayscaleImages switch and the colour depth count as well: at exactly 8 bits per pixel
// the answer is already FALSE.
BOOL CQVTPVisualManagerVS2012::IsAutoGrayscaleImages()
{
    // Only the black high-contrast scheme turns the grey copies off.
    return AutoGrayscaleImages && G.BitsPerPixel > 8 && !G.IsBlackHighContrast;
}

COLORREF CQVTPVisualManagerVS2012::GetEditPromptColor()
{
    return IsFullColor() ? PromptTextColor : G.ColorLightGrayText;
}

COLORREF CQVTPVisualManagerVS2012::GetComboboxTextColor(CQVTPToolbarComboBoxButton* pButton, BOOL bDisabled,
                                                        BOOL bIsDropped, BOOL bIsHighlighted)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetComboboxTextColor(pButton, bDisabled, bIsDropped, bIsHighlighted);
    // The dropped and highlighted states do not alter the text here; they show in the fill and the
    // drop button.
    return bDisabled ? G.ColorGrayText : G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::GetMenuItemTextColor(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted,
                                                        BOOL bDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    return bDisabled ? DisabledTextColor : G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::GetStatusBarTextColor(CQVTPStatusBar* /*pStatusBar*/)
{
    return IsFullColor() ? G.ColorBarFace : kNone;
}

COLORREF CQVTPVisualManagerVS2012::GetStatusBarPaneTextColor(CQVTPStatusBar* pStatusBar, int nPane)
{
    // A pane that carries its own text colour keeps it, so the contrast rule below serves only
    // panes without one.
    if (!IsFullColor() || pStatusBar == NULL || pStatusBar->GetPaneTextColor(nPane) != kNone)
        return CQVTPVisualManagerVS2010::GetStatusBarPaneTextColor(pStatusBar, nPane);
    if (pStatusBar->GetPaneStyle(nPane) & 0x4000000)
        return DisabledTextColor;
    // Readable on the accent-coloured status bar.
    const COLORREF A = AccentColor;
    // Black is used only if all three channels exceed 128. The default accent 0, 122, 204 fails on
    // red and gets white, and so does each colour from AccentColorFromChoice; a custom 200, 200,
    // 200 would get black.
    return GetRValue(A) <= 0x80 || GetGValue(A) <= 0x80 || GetBValue(A) <= 0x80 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CQVTPVisualManagerVS2012::OnDrawStatusBarPaneBorder(CDC* pDC, CQVTPStatusBar* pBar, CRect rectPane, UINT uiID,
                                                         UINT nStyle)
{
    // Nothing is drawn in full colour, so the panes sit on the accent fill without edges.
    if (!IsFullColor())
        CQVTPVisualManagerVS2010::OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}

COLORREF CQVTPVisualManagerVS2012::OnDrawSeparatorLine(CDC* pDC, CObject* pOwner, int x1, int y, int x2, BOOL bFlag)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawSeparatorLine(pDC, pOwner, x1, y, x2, bFlag);
    // Only names the colour: this branch draws no line and leaves x1, y and x2 unused.
    return SeparatorLineColor;
}

void CQVTPVisualManagerVS2012::FillBlendedArea(CDC* pDC, CRect rect, CBrush* pBrush, CQVTPToolbarButton* pButton)
{
    // The blue style fills buttons here but leaves areas without a button to the VS2010 layer.
    if (!IsFullColor() || (Style == 2 && pButton == NULL))
    {
        CQVTPVisualManagerVS2010::FillBlendedArea(pDC, rect, pBrush, pButton);
        return;
    }
    COLORREF clr = kNone;
    // The brush is recognised by its address, not its colour, so callers must pass the theme's own
    // member. A brush other than the two tested, such as BrushHighlightChecked, leaves clr at
    // kNone and nothing is painted.
    if (pBrush == &BrushHighlight)
    {
        // DYNAMIC_DOWNCAST yields NULL for a NULL pointer, so a missing button or parent window
        // simply counts as not being in a menu.
        CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
        const BOOL bInMenu =
            pMenuButton != NULL && DYNAMIC_DOWNCAST(CQVTPPopupMenuBar, pMenuButton->m_pWndParent) != NULL;
        clr = bInMenu ? ColorHighlightMenuItem : ColorHighlight;
    }
    else if (pBrush == &BrushHighlightPressed)
        clr = pButton != NULL && (pButton->m_nStyle & 0x10000) ? ColorHighlight : ColorHighlightPressed;
    if (clr == kNone)
        return;
    // The alpha-safe pixel pass is for glass only; elsewhere a plain fill is the same picture.
    FillRectSafe(pDC, rect, clr);
}

void CQVTPVisualManagerVS2012::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    // Declared first so that its scope spans the base call too; Draw3dRect paints by way of the
    // DC's background colour.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || G.IsDrawOnGlass || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // One colour for both edge pairs gives a flat one-pixel frame instead of a raised or sunken
    // one.
    const COLORREF clr = bDisabled ? G.ColorBarShadow : ColorComboBorder;
    pDC->Draw3dRect(rect, clr, clr);
}

void CQVTPVisualManagerVS2012::OnFillComboBoxItemArea(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // Unlike the border and the drop button, the blue style is handled here: apart from the
    // disabled case it keeps ColorEditBackground, hot or not.
    if (!IsFullColor() || G.IsDrawOnGlass)
    {
        CQVTPVisualManagerVS2010::OnFillComboBoxItemArea(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    COLORREF clr;
    if (bDisabled)
        clr = ColorEditDisabled;
    else if ((!bIsHighlighted && !bIsDropped) || Style == 2)
        clr = ColorEditBackground;
    else
        clr = G.ColorBarHilite;
    pDC->FillSolidRect(rect, clr);
}

void CQVTPVisualManagerVS2012::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // These are the conditions of OnDrawComboBorder, so the frame and the button of one combo come
    // from the same layer.
    if (!IsFullColor() || G.IsDrawOnGlass || Style == 2)
    {
        CQVTPVisualManagerVS2010::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    int nState;
    // The order sets the precedence: disabled wins over flat mode, flat mode over the grown hot
    // look, and dropped over highlighted within each.
    if (bDisabled)
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        nState = CQVTPMenuGlyphs::ImageLtGray;
    }
    else if (pButton != NULL && pButton->IsFlatMode())
    {
        // Brush and colour are chosen by the same tests and must stay paired, because pBrush is
        // what gets painted while the arrow's shade is derived from clr.
        CBrush* pBrush = bIsDropped ? &BrushHighlightPressed : bIsHighlighted ? &SoftAccentBrush : &G.BrushBarFace;
        const COLORREF clr = bIsDropped ? ColorHighlightPressed : bIsHighlighted ? SoftAccentColor : G.ColorBarFace;
        pDC->FillRect(rect, pBrush);
        nState = CQVTPMenuGlyphs::GetStateForBackground(clr, TRUE);
    }
    else if (bIsDropped || bIsHighlighted)
    {
        // Grown over the combo's frame on the outer sides.
        rect.top--;
        // A rect of 100, 10, 112, 30 becomes 100, 9, 113, 31, or keeps its bottom at 30 in the
        // dark style. The rect is a by-value copy, so the caller's is untouched, and the arrow
        // below is centred in the grown one.
        rect.right++;
        if (Style != 1)
            rect.bottom++;
        if (bIsDropped)
        {
            pDC->FillRect(rect, &BrushHighlightPressed);
            nState = CQVTPMenuGlyphs::ImageWhite;
        }
        else
        {
            pDC->FillSolidRect(rect, DropButtonHotColor);
            // The accent line lies along the left edge, on the side of the edit field, and has to
            // come after the fill that would cover it.
            pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), AccentColor);
            nState = CQVTPMenuGlyphs::ImageBlack2;
        }
    }
    else
    {
        pDC->FillSolidRect(rect, ColorEditBackground);
        nState = CQVTPMenuGlyphs::ImageGray;
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowDown, rect, nState);
}

HBRUSH CQVTPVisualManagerVS2012::GetToolbarEditColors(CQVTPToolbarButton* pButton, COLORREF& clrText,
                                                      COLORREF& clrBk)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetToolbarEditColors(pButton, clrText, clrBk);
    // Style bit 0x40000 of the edit button: read-only.
    if (pButton != NULL && (pButton->m_nStyle & 0x40000) != 0)
    {
        clrText = DisabledTextColor;
        clrBk = G.ColorBarText;
        return (HBRUSH)G.BrushBarFace.GetSafeHandle();
    }
    // RebuildBrushes makes BrushEdit from ColorEditBackground, so the strip behind the text
    // matches the rest of the field. The handle stays the theme's: the caller must not delete it
    // or keep it across a refresh.
    clrText = G.ColorBarText;
    clrBk = ColorEditBackground;
    return (HBRUSH)BrushEdit.GetSafeHandle();
}

// ---- menus ------------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawMenuCheck(CDC* pDC, CQVTPToolbarMenuButton* pButton, CRect rect,
                                               BOOL bHighlight, BOOL bIsRadio)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
        return;
    }
    rect.DeflateRect(0, 1);
    const BOOL bDisabled = pButton != NULL && (pButton->m_nStyle & 0x40000);
    int nState;
    // Disabled is settled before highlight, so a disabled item's mark looks the same under the
    // mouse. A missing button counts as enabled.
    if (bDisabled)
        nState = CQVTPMenuGlyphs::ImageLtGray;
    else if (bHighlight)
        nState = Style == 1 ? CQVTPMenuGlyphs::ImageLtGray : CQVTPMenuGlyphs::ImageDkGray;
    else
        nState = CQVTPMenuGlyphs::ImageGray;
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsRadio ? CQVTPMenuGlyphs::IdRadio : CQVTPMenuGlyphs::IdCheck, rect, nState);
}

void CQVTPVisualManagerVS2012::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                                      BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed,
                                                         bIsDisabled);
        return;
    }
    // The fill reaches one row above the given rect. Pressed and disabled make no difference in
    // this look.
    rect.top--;
    pDC->FillRect(rect, bIsHighlited ? &BrushHighlight : &G.BrushBarFace);
    // Must name the colour of the brush just painted, or the arrow's shade would be picked for the
    // wrong fill.
    const int nState = CQVTPMenuGlyphs::GetStateForBackground(bIsHighlited ? ColorHighlight : G.ColorBarFace, TRUE);
    CQVTPMenuGlyphs::DrawCentered(pDC, bIsScrollDown ? CQVTPMenuGlyphs::IdArrowDown : CQVTPMenuGlyphs::IdArrowUp,
                                  rect, nState);
}

void CQVTPVisualManagerVS2012::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawShowAllMenuItems(pDC, rect, state);
        return;
    }
    // Draws the glyph alone: no background is filled and state has no effect.
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdArrowShowAll, rect,
                                  Style == 1 ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack);
}

// ---- outlook bar and tasks pane -------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillOutlookBarCaption(pDC, rectCaption, clrText);
        return;
    }
    pDC->FillRect(rectCaption, &BrushMenuLight);
    clrText = G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::OnFillOutlookPageButton(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                           BOOL bIsPressed, COLORREF& clrText)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
    // Pressed outranks highlighted. Each branch returns the same value that it stores in clrText,
    // so a caller may use either.
    if (bIsPressed)
    {
        pDC->FillRect(rect, &AccentBrush);
        clrText = RGB(255, 255, 255);
        return clrText;
    }
    pDC->FillRect(rect, bIsHighlighted ? &BrushMenuLight : &G.BrushBarFace);
    clrText = G.ColorBarText;
    return clrText;
}

void CQVTPVisualManagerVS2012::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted,
                                                             BOOL bIsPressed)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
        return;
    }
    // Takes both flags to get the highlight shade; a button that is only pressed or only hot keeps
    // the shadow-coloured frame.
    const COLORREF clr = bIsHighlighted && bIsPressed ? G.ColorBarHilite : G.ColorBarShadow;
    pDC->Draw3dRect(rectBtn, clr, clr);
}

void CQVTPVisualManagerVS2012::OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame)
{
    // Without full colour this goes to CQVTPVisualManager itself, not to the VS2010 layer as its
    // neighbours do. In full colour there is no frame.
    if (!IsFullColor())
        CQVTPVisualManager::OnDrawOutlookBarFrame(pDC, rectFrame);
}

void CQVTPVisualManagerVS2012::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillTasksPaneBackground(pDC, rectWorkArea);
        return;
    }
    pDC->FillRect(rectWorkArea, &BrushMenuLight);
}

void CQVTPVisualManagerVS2012::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    // Groups get neither fill nor border in full colour (OnDrawTasksGroupAreaBorder does
    // likewise), so the pane background stays visible behind them.
    if (!IsFullColor())
        CQVTPVisualManagerVS2010::OnFillTasksGroupInterior(pDC, rect, bSpecial);
}

void CQVTPVisualManagerVS2012::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    if (!IsFullColor())
        CQVTPVisualManagerVS2010::OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
}

// ---- gripper ------------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CQVTPBaseControlBar* pBar)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
        return;
    }
    // The gripper brushes are monochrome patterns: their 0-bits come out in the text colour and
    // the rest in the background colour. The old values are put back at the end, also when the
    // rect is too small to draw in.
    const COLORREF clrOldText = pDC->SetTextColor(ColorGripperDot);
    const COLORREF clrOldBk = pDC->SetBkColor(GripperBackColor);
    if (rectGripper.Width() >= 2 && rectGripper.Height() >= 2)
    {
        const BOOL bToolBar = pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBar));
        CRect band = rectGripper;
        BOOL bAlongY; // the band's length runs from top to bottom
        // Only toolbars turn their band with bHorz; for any other bar it runs from left to right,
        // whatever the flag says.
        if (bToolBar && bHorz)
        {
            // Five pixels hold one 4-pixel cell plus a closing column: with the centre at 10 the
            // band runs from 9 up to, but not including, 14.
            const int cx = rectGripper.CenterPoint().x;
            band.left = cx - 1;
            band.right = cx + 4;
            band.DeflateRect(0, 2);
            bAlongY = TRUE;
        }
        else if (bToolBar)
        {
            const int cy = rectGripper.CenterPoint().y;
            band.top = cy - 1;
            band.bottom = cy + 4;
            band.DeflateRect(2, 0);
            bAlongY = FALSE;
        }
        else
        {
            // From cy - 2 to cy + 3 the five rows lie evenly about the centre row; a toolbar's
            // band sits one pixel further on.
            const int cy = rectGripper.CenterPoint().y;
            band.top = cy - 2;
            band.bottom = cy + 3;
            bAlongY = FALSE;
        }
        // Whole 4-pixel cells plus one pixel, centred, so the dots end symmetrically.
        const int nLength = bAlongY ? band.Height() : band.Width();
        // For a length of 24, 23 / 4 is 5 and 5 * 4 + 1 is 21, so 3 pixels are cut, 1 in front and
        // 2 behind. The spare pixel starts another cell and so repeats its first dots at the far
        // end. A length of 0 or below, as after deflating a very short gripper, is left uncut.
        const int nCut = nLength > 0 ? nLength - ((nLength - 1) / 4 * 4 + 1) : 0;
        if (bAlongY)
        {
            band.top += nCut / 2;
            band.bottom = band.top + (nLength - nCut);
        }
        else
        {
            band.left += nCut / 2;
            band.right = band.left + (nLength - nCut);
        }
        ::SetBrushOrgEx(pDC->GetSafeHdc(), band.left % 4, band.top % 4, NULL);
        // The brush origin follows the band, so the first dot falls on its corner wherever the bar
        // lies: for a left of 13 the origin is 1 and a cell starts at 13. The fill must stand
        // between setting and resetting the origin, or the dots would shift with the bar's
        // position.
        pDC->FillRect(band, bHorz ? &BrushGripperHorz : &BrushGripperVert);
        ::SetBrushOrgEx(pDC->GetSafeHdc(), 0, 0, NULL);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

// ---- toolbar buttons ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect, int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    const UINT nStyle = pButton != NULL ? pButton->m_nStyle : 0;
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    const BOOL bMenuOpen = pMenuButton != NULL && GetDroppedMenu(pMenuButton) != NULL;
    COLORREF clr = kNone;
    // Only the blue style frames a button for being hot or pressed, and not while its menu is
    // open. In the other styles a button without bit 0x10000 gets no frame and shows its state by
    // the fill alone.
    if (Style == 2 && (state == ButtonsIsPressed || state == ButtonsIsHighlighted) && !bMenuOpen)
    {
        // The chevron has no frame of its own.
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
            return;
        clr = ColorMenuItemBorder;
    }
    else if (nStyle & 0x10000)
        clr = (nStyle & 0x40000) ? G.ColorBarShadow : Style == 2 ? ColorMenuItemBorder : SoftAccentColor;
    if (clr == kNone)
        return;
    FrameRectSafe(pDC, rect, clr);
}

COLORREF CQVTPVisualManagerVS2012::OnFillCheckedButtonBackground(CDC* pDC, CRect rect, BOOL bHighlighted)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillCheckedButtonBackground(pDC, rect, bHighlighted);
    // Widens the fill to x 0, whatever left value was passed in.
    rect.left = 0;
    // The return value is the text colour that suits the fill just painted: bar text on the menu
    // and blue highlight fills, white on the accent.
    if (!bHighlighted)
    {
        pDC->FillRect(rect, &BrushMenuLight);
        return G.ColorBarText;
    }
    if (Style == 2)
    {
        pDC->FillSolidRect(rect, ColorHighlight);
        pDC->Draw3dRect(rect, ColorMenuItemBorder, ColorMenuItemBorder);
        return G.ColorBarText;
    }
    pDC->FillRect(rect, &AccentBrush);
    pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(255, 255, 255));
    return RGB(255, 255, 255);
}

// ---- bar backgrounds ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnFillBarBackground(CDC* pDC, CQVTPBaseControlBar* pBar, CRect rectClient,
                                                   CRect rectClip, BOOL bNCArea)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // The tests below end at the first match, so moving one can change which fill a bar gets. A
    // NULL bar must leave here, since the rest dereferences it.
    if (!IsFullColor() || pBar == NULL)
    {
        CQVTPVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    if (pBar->m_bOnGlass)
    {
        // A plain GDI black fill leaves alpha at 0, which the desktop compositor shows as glass.
        pDC->FillSolidRect(rectClient, RGB(0, 0, 0));
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPStatusBar)))
    {
        pDC->FillRect(rectClient, &BrushStatusBar);
        return;
    }
    // An empty clip stands for the whole client area. The branches that fill rectClip rely on
    // this, so it has to come before them.
    if (rectClip.IsRectEmpty())
        rectClip = rectClient;
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar)))
    {
        pDC->FillRect(rectClient, &BrushStatusBar);
        return;
    }
    // A flat backstage view is white (the derived looks that answer flat).
    CQVTPRibbonBar* pRibbon = DYNAMIC_DOWNCAST(CQVTPRibbonBar, pBar);
    // The look itself must also agree through IsRibbonBackstageFlat(); otherwise the ribbon goes
    // on to the later tests.
    if (pRibbon != NULL && pRibbon->IsBackstageMode() && IsRibbonBackstageFlat())
    {
        pDC->FillRect(rectClip, &BrushWhite);
        return;
    }
    // Covers a rebar itself and a bar whose parent is one; both show the parent's themed
    // background. The handle is tested before GetParent(), which needs a live window.
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPReBar)) ||
        (pBar->GetSafeHwnd() != NULL && DYNAMIC_DOWNCAST(CQVTPReBar, pBar->GetParent()) != NULL))
    {
        FillThemeParentBackground(pDC, pBar, rectClient);
        return;
    }
    // A colour bar or calculator that is in no dialog is settled here only in the blue style; in
    // the others it falls through to the tests further down.
    if (IsKindOfNamed(pBar, "CQVTPColorBar") || IsKindOfNamed(pBar, "CQVTPCalculator"))
    {
        CWnd* pParent = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
        if (pBar->m_bIsDlgControl)
        {
            pDC->FillRect(rectClip, &G.BrushBtnFace);
            return;
        }
        if (DYNAMIC_DOWNCAST(CDialog, pParent) != NULL)
        {
            pDC->FillRect(rectClip, &GetDlgBackBrush(pParent));
            return;
        }
        if (Style == 2)
        {
            pDC->FillRect(rectClip, &BrushPanel);
            return;
        }
    }
    if (Style == 2 && IsKindOfNamed(pBar, "CQVTPCalendarBar"))
    {
        pDC->FillRect(rectClip, &BrushPanel);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPPopupMenuBar)))
    {
        // Menus get the flat menu brush; just the non-client part of a blue menu is left to the
        // VS2010 layer.
        if (Style == 2 && bNCArea)
            CQVTPVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        else
            pDC->FillRect(rectClip, &BrushMenuLight);
        return;
    }
    if (CQVTPCaptionBar* pCaptionBar = DYNAMIC_DOWNCAST(CQVTPCaptionBar, pBar))
    {
        // Outside the blue style, a bar's own background colour is honoured unless the bar is in
        // message-bar mode; kNone stands for no colour set.
        if (Style == 2)
            CQVTPVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        else if (pCaptionBar->m_clrBarBackground != kNone && !pCaptionBar->IsMessageBarMode())
            pDC->FillSolidRect(rectClip, pCaptionBar->m_clrBarBackground);
        else
            pDC->FillRect(rectClip, &G.BrushBarFace);
        return;
    }
    // The toolbox, its pages and its tasks-pane form (told by class name: they live above the
    // foundation).
    if (pBar->IsKindOf(RUNTIME_CLASS(CQVTPToolBoxPage)) || IsKindOfNamed(pBar, "CQVTPToolBox") ||
        IsKindOfNamed(pBar, "CQVTPToolBoxEx"))
    {
        pDC->FillRect(rectClip, &ControlBackBrush);
        return;
    }
    if (CQVTPOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CQVTPOutlookBarPane, pBar))
    {
        if (pPane->m_bOwnBackground)
            CQVTPVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        else
            pDC->FillSolidRect(rectClip, Style == 1 ? G.ColorBarLight : G.ColorBarFace);
        return;
    }
    // Coming this late, the test does not catch menus, caption bars, toolboxes or outlook panes
    // that are dialog controls; they keep the fills above.
    if (pBar->m_bIsDlgControl)
    {
        pDC->FillRect(rectClip, &G.BrushBtnFace);
        return;
    }
    if (Style == 2 &&
        (pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CQVTPAutoHideToolBar))))
    {
        CQVTPVisualManagerVS2010::OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
        return;
    }
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pBar);
    // UpdateAccentColors makes the two colours equal, so the shared brush is used as long as
    // nothing changes the toolbar colour afterwards.
    if (pToolBar != NULL && !pToolBar->IsMenuBar() && ColorToolBarGradientLight != G.ColorBarFace)
        pDC->FillSolidRect(rectClip, ColorToolBarGradientLight);
    else
        pDC->FillRect(rectClip, &G.BrushBarFace);

    // The blue style frames a docked toolbar that shows its customize button, in the colour of
    // that button's face. A bar with a parent dock bar is a docked one.
    if (Style == 2 && bNCArea && pToolBar != NULL && !pToolBar->IsMenuBar() && pToolBar->GetParentDockBar() != NULL &&
        pToolBar->HasCustomizeButton())
    {
        // The frame goes over the fill, one pixel in from the edge, so it has to be drawn after
        // it.
        CRect rectFrame = rectClient;
        rectFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(rectFrame, RGB(220, 224, 236), RGB(220, 224, 236)); // 0xECE0DC
    }

    // Under an owner-drawn caption, a menu bar in the first top row is set off from it by a line.
    CQVTPDockBarRow* pRow = pBar->GetDockBarRow();
    // Offset 0 singles out the first row. A bar without a dock row has pRow NULL and gets no line.
    if (pToolBar != NULL && pToolBar->IsMenuBar() && bNCArea && IsOwnerDrawNonClientArea() &&
        (pBar->GetBarStyle() & CBRS_ALIGN_TOP) != 0 && pRow != NULL && pRow->GetOffset() == 0)
        pDC->FillSolidRect(rectClient.left, rectClient.top, rectClient.Width(), 1, G.ColorBarShadow);
}

// ---- button text and menu image states ----------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetToolbarButtonTextColor(CQVTPToolbarButton* pButton, int state)
{
    CQVTPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CQVTPToolbarMenuButton, pButton);
    // Every kind of button asks its bar (a plain command button on a dialog's toolbar too).
    CWnd* pParentWnd = pButton != NULL ? pButton->m_pWndParent : NULL;
    // True for a rebar itself and for a bar whose parent is one, the same rule by which
    // OnFillBarBackground picks the themed background.
    const BOOL bOnReBar = pParentWnd != NULL && (DYNAMIC_DOWNCAST(CQVTPReBar, pParentWnd) != NULL ||
                                                 (pParentWnd->GetSafeHwnd() != NULL &&
                                                  DYNAMIC_DOWNCAST(CQVTPReBar, pParentWnd->GetParent()) != NULL));
    // The NULL test stands before IsKindOf, which needs a real button. On a rebar only state 0
    // goes to the VS2010 layer; other states use the rules below.
    if (!IsFullColor() || Style == 2 || pButton == NULL || (bOnReBar && state == 0) ||
        pButton->IsKindOf(RUNTIME_CLASS(CQVTPOutlookButton)))
        return CQVTPVisualManagerVS2010::GetToolbarButtonTextColor(pButton, state);

    // In customize mode a button reads as disabled when it cannot be edited, whatever its 0x40000
    // bit says.
    const BOOL bDisabled =
        CQVTPToolBar::IsCustomizeMode() ? !pButton->IsEditable() : (pButton->m_nStyle & 0x40000) != 0;
    // A bar placed as a dialog control writes in the system colours.
    CQVTPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CQVTPBaseControlBar, pParentWnd);
    if (pBar != NULL && pBar->m_bIsDlgControl)
        return bDisabled ? G.ColorGrayText : G.ColorBtnText;
    if (bDisabled)
        return DisabledTextColor;
    // Buttons of the menu bar keep the bar text while their menu is open.
    CQVTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CQVTPToolBar, pParentWnd);
    const BOOL bOnMenuBar = pToolBar != NULL && pToolBar->IsMenuBar();
    // Picks the light shade in either style: the bar text of 241 in dark, the highlight of 255 in
    // light. A disabled button never gets here, even with its menu open.
    if (pMenuButton != NULL && !bOnMenuBar && GetDroppedMenu(pMenuButton) != NULL)
        return Style == 1 ? G.ColorBarText : G.ColorBarHilite;
    if (state == ButtonsIsPressed)
    {
        // FillBlendedArea gives such a button the highlight instead of the pressed fill, so the
        // light text used on the pressed colour would not suit it.
        if (pButton->m_nStyle & 0x10000)
            return StrongAccentColor;
        return Style == 1 ? G.ColorBarText : G.ColorBarHilite;
    }
    return G.ColorBarText;
}

int CQVTPVisualManagerVS2012::GetMenuItemImageState(CQVTPToolbarMenuButton* pButton, BOOL bHighlighted)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetMenuItemImageState(pButton, bHighlighted);
    CQVTPWnd* pParent = pButton != NULL ? DYNAMIC_DOWNCAST(CQVTPWnd, pButton->m_pWndParent) : NULL;
    // On glass the answer comes from CQVTPVisualManager itself, past the VS2010 layer.
    if (pParent != NULL && pParent->IsOnGlass())
        return CQVTPVisualManager::GetMenuItemImageState(pButton, bHighlighted);
    // Tested before the open menu, so a disabled item keeps its grey image even while its menu is
    // dropped.
    if (pButton != NULL && (pButton->m_nStyle & 0x40000))
        return CQVTPMenuGlyphs::ImageLtGray;
    if (pButton != NULL && GetDroppedMenu(pButton) != NULL)
        return CQVTPMenuGlyphs::ImageWhite;
    return Style == 1 ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack;
}
