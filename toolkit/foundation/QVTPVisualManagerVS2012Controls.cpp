// The VS2012 look of the themed dialog controls: check boxes, radio buttons, push buttons,
// edits and statics, combo items, spin buttons, scroll bars and sliders.
#include "QVTPVisualManagerVS2012.h"

#include "QVTPButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPScrollBar.h"
#include "QVTPSliderCtrl.h"

// Paints dialog controls in flat colours and supplies the brushes and text colours they ask for.
// Most methods test IsFullColor() first and hand over to the VS2010 theme when it is false, while
// the scroll bar methods then draw nothing. After that the Style value and the control's state
// choose among the theme's own brushes and the shared colours in qvtpGlobalData, which G
// abbreviates. Arrows and check marks come from CQVTPMenuGlyphs, and several shapes are drawn
// through CQVTPDrawManager.
#define G qvtpGlobalData

namespace
{
// Stands for "no colour". It cannot clash with a colour made by RGB(), whose top byte is zero.
const COLORREF kNone = (COLORREF)-1;

BOOL HasDarkChannel(COLORREF clr)
{
    return GetRValue(clr) <= 0x80 || GetGValue(clr) <= 0x80 || GetBValue(clr) <= 0x80;
}
} // namespace

// ---- answers ----------------------------------------------------------------------------------

HBRUSH CQVTPVisualManagerVS2012::GetWindowBackgroundBrush(CWnd* pWnd)
{
    if (!IsFullColor())
        return (HBRUSH)G.BrushWindow.GetSafeHandle();
    // Style 1 shares the bar face, so controls that skip their own fill in this style still match
    // the window behind them.
    if (Style == 1)
        return (HBRUSH)G.BrushBarFace.GetSafeHandle();
    return (HBRUSH)BrushWindowBackground.GetSafeHandle();
}

COLORREF CQVTPVisualManagerVS2012::GetWindowTextColor(CWnd* pWnd)
{
    if (!IsFullColor())
        return G.ColorWindowText;
    return IsDarkTheme() ? RGB(200, 200, 200) : G.ColorBarText;
}

HBRUSH CQVTPVisualManagerVS2012::GetEditCtrlBackgroundBrush(CWnd* pEdit)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetEditCtrlBackgroundBrush(pEdit);
    // A missing edit or one without a window counts as editable. Only a disabled or read-only edit
    // takes its parent dialog's background, which makes it blend in.
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL ||
        (pEdit->IsWindowEnabled() && (pEdit->GetStyle() & ES_READONLY) == 0))
        return (HBRUSH)ControlBackBrush.GetSafeHandle();
    return (HBRUSH)GetDlgBackBrush(pEdit->GetParent()).GetSafeHandle();
}

COLORREF CQVTPVisualManagerVS2012::GetEditCtrlTextColor(CWnd* pEdit)
{
    return IsFullColor() ? G.ColorBarText : G.ColorWindowText;
}

COLORREF CQVTPVisualManagerVS2012::GetStaticTextColor(CWnd* pWnd, BOOL bHot)
{
    // The static's own look flag and colour live in the controls layer: a static asks only
    // when it has the theme look and no colour of its own.
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetStaticTextColor(pWnd, bHot);
    // Disabled wins over hot, so a disabled static does not light up under the mouse.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && !pWnd->IsWindowEnabled())
        return DisabledTextColor;
    return bHot ? StrongAccentColor : AccentColor;
}

COLORREF CQVTPVisualManagerVS2012::GetStaticTextDefaultColor()
{
    return IsFullColor() ? G.ColorBarText : CQVTPVisualManagerVS2010::GetStaticTextDefaultColor();
}

// ---- check box and radio button ----------------------------------------------------------------

BOOL CQVTPVisualManagerVS2012::DrawThemeCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState,
                                                 BOOL bEnabled, BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);

    rect.DeflateRect(1, 1);
    // Pressed is tested before highlighted because both can be set at once. In style 1 an idle box
    // gets no fill, and what was painted beneath stays visible.
    if (bPressed)
        pDC->FillRect(rect, &BrushHighlightPressed);
    else if (bHighlighted)
        pDC->FillRect(rect, &BrushHighlight);
    else if (Style != 1)
        pDC->FillRect(rect, &BrushWindowBackground);

    COLORREF clrFrame;
    // The disabled test comes first, so a disabled box keeps its pale frame even if it is reported
    // as hot or pressed.
    if (!bEnabled)
        clrFrame = CQVTPDrawManager::DarkenColor(G.ColorBarShadow, 0.1);
    else if (bHighlighted || bPressed)
        clrFrame = Style == 2 ? ColorMenuItemBorder : ColorHighlightPressed;
    else
        clrFrame = G.ColorBarDkShadow;
    pDC->Draw3dRect(rect, clrFrame, clrFrame);

    // State 1 draws the check mark and state 2 a dotted fill; any other value leaves the box
    // empty.
    if (nState == 1)
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdCheck, rect,
                                      bHighlighted ? CQVTPMenuGlyphs::ImageBlack2 : CQVTPMenuGlyphs::ImageGray);
    else if (nState == 2)
    {
        // Alternating pixels: 0-bits take the text colour, 1-bits the background colour.
        static const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        // Monochrome bitmap rows are padded to 16 bits, which is why the pattern is an array of
        // WORD although a row has only 8 pixels.
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, pattern);
        CBrush br;
        br.CreatePatternBrush(&bmp);
        // Shrinking by one more pixel keeps the dotted fill off the frame just drawn.
        rect.DeflateRect(1, 1);
        const COLORREF clrOldText = pDC->SetTextColor(clrFrame);
        const COLORREF clrOldBk = pDC->SetBkColor(bHighlighted || bPressed || Style != 1 ? ColorHighlight : G.ColorBarFace);
        pDC->FillRect(rect, &br);
        // The device context belongs to the caller, so both colours are put back after the fill.
        pDC->SetTextColor(clrOldText);
        pDC->SetBkColor(clrOldBk);
    }
    return TRUE;
}

BOOL CQVTPVisualManagerVS2012::DrawThemeRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                                    BOOL bEnabled, BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::DrawThemeRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled,
                                                              bPressed);
    rect.DeflateRect(1, 1);
    // Stays kNone for an idle button in style 1, where the ellipse gets only its outline colour.
    COLORREF clrFill = kNone;
    if (bPressed)
        clrFill = ColorHighlightPressed;
    else if (bHighlighted)
        clrFill = ColorHighlight;
    else if (Style != 1)
        clrFill = RGB(255, 255, 255);

    COLORREF clrLine;
    if (!bEnabled)
        clrLine = G.ColorBarShadow;
    else if (!bHighlighted && !bPressed)
        clrLine = G.ColorBarDkShadow;
    else
        clrLine = Style == 2 ? ColorMenuItemBorder : ColorHighlightPressed;

    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(rect, clrFill, clrLine, 0);
    if (bChecked)
    {
        CRect rectDot = rect;
        // The dot takes roughly the middle third. A 13-pixel square is 11 wide after the first
        // deflate, loses 11 / 3 = 3 on each side, and leaves a dot 5 wide. The width serves both
        // axes, so the rectangle is expected to be square.
        rectDot.DeflateRect(rect.Width() / 3, rect.Width() / 3);
        const COLORREF clrDot = bHighlighted && bEnabled ? StrongAccentColor : G.ColorBarDkShadow;
        dm.DrawEllipsePixels(rectDot, clrDot, clrDot, 0);
    }
    return TRUE;
}

// ---- push button -------------------------------------------------------------------------------

BOOL CQVTPVisualManagerVS2012::OnDrawPushButtonFocusRect(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                         COLORREF& clrText)
{
    // A null handle means that the theme's brushes have not been created yet, so the base theme
    // draws the button.
    if (!IsFullColor() || BrushWindowBackground.GetSafeHandle() == NULL)
        return CQVTPVisualManagerVS2010::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);

    clrText = G.ColorBarText;
    // A button object without a window counts as enabled, and a NULL button as disabled. The later
    // uses of pButton all depend on bEnabled being false for NULL.
    const BOOL bEnabled = pButton != NULL && (pButton->GetSafeHwnd() == NULL || pButton->IsWindowEnabled());
    CPen pen(PS_SOLID, 1, bEnabled && pButton->IsDefaultButton() ? StrongAccentColor : G.ColorBarDkShadow);
    CBrush* pBrush = Style == 2 ? &G.BrushBarFace : &ControlBackBrush;
    if (bEnabled)
    {
        // GetFocus can return NULL, which would equal the handle of a button without a window, so
        // the handle is tested first.
        const BOOL bFocused = pButton->GetSafeHwnd() != NULL && ::GetFocus() == pButton->GetSafeHwnd();
        // A checked button that is held down does not get the pressed look; it falls to the next
        // branch and is drawn highlighted.
        if (pButton->IsPressed() && !pButton->IsChecked())
        {
            pBrush = &BrushHighlightPressed;
            clrText = PressedTextColor;
        }
        else if (pButton->IsHighlighted() || bFocused || pButton->IsChecked())
            pBrush = &BrushHighlight;
    }
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Rectangle(rect);
    // The pen is a local object and must be out of the device context before it is destroyed,
    // because GDI does not delete a selected pen.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    return TRUE;
}

// ---- combo items and control borders -------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect,
                                                      BOOL bFocused, BOOL bSelected)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // An item that is neither selected nor focused is finished after its fill and returns the bar
    // text colour. The other cases go on to the focus frame.
    if (!bSelected)
    {
        pDC->FillRect(rect, &ControlBackBrush);
        if (!bFocused)
            return G.ColorBarText;
    }
    else
        pDC->FillRect(rect, &AccentBrush);
    if (bFocused)
        pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(255, 255, 255));
    // White suits the accent fill of a selected item; a focused but unselected one returns kNone
    // instead of a text colour.
    return bSelected ? RGB(255, 255, 255) : kNone;
}

void CQVTPVisualManagerVS2012::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    // The border is two nested one-pixel frames, the line colour outside and this colour inside,
    // and the inner one depends on whether the theme is dark.
    const COLORREF clrInner = IsDarkTheme() ? G.ColorBarLight : G.ColorBarHilite;
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    if (bDrawOnGlass)
    {
        // On glass both frames go through the draw manager instead of Draw3dRect, with kNone as
        // the fill so that the control's interior is left alone.
        CQVTPDrawManager dm(*pDC);
        dm.DrawRectPixels(rect, kNone, ColorLine);
        dm.DrawRectPixels(rectInner, kNone, clrInner);
        return;
    }
    pDC->Draw3dRect(rect, ColorLine, ColorLine);
    pDC->Draw3dRect(rectInner, clrInner, clrInner);
}

// ---- spin buttons ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                                 CQVTPSpinButtonCtrl* pSpinCtrl)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    // Element 0 is the up or left button and element 1 the down or right one; the glyph tables and
    // the state indexes below use the same order. With an odd size the second button gets the
    // extra pixel: a width of 17 splits into 8 and 9.
    CRect rect[2];
    rect[0] = rect[1] = rectSpin;
    if (bOrientation)
    {
        rect[0].right = rectSpin.CenterPoint().x;
        rect[1].left = rect[0].right;
    }
    else
    {
        rect[0].bottom = rectSpin.CenterPoint().y;
        rect[1].top = rect[0].bottom;
    }
    const BOOL bDisabled = (nState & 0x10) != 0;
    // The low two bits hold the pressed button plus one, bits 4 and 8 mark the first or second as
    // hot, and 0x10 disables both. For example, nState 6 gives nPressed = 1 and nHot = 0, and
    // nState 0 gives -1 for each.
    const int nPressed = bDisabled ? -1 : (nState & 3) - 1;
    const int nHot = bDisabled ? -1 : (nState & 4) ? 0 : (nState & 8) ? 1 : -1;
    static const int glyphsVert[2] = {CQVTPMenuGlyphs::IdArrowUp, CQVTPMenuGlyphs::IdArrowDown};
    static const int glyphsHorz[2] = {CQVTPMenuGlyphs::IdArrowLeft, CQVTPMenuGlyphs::IdArrowRight};
    for (int i = 0; i < 2; i++)
    {
        int nGlyphState;
        // Pressed takes precedence over hot for the same button. Each branch also picks the glyph
        // state from the colour it has just filled with, so that fill and arrow must be changed
        // together.
        if (nPressed == i)
        {
            FillBlendedArea(pDC, rect[i], &BrushHighlightPressed);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed);
        }
        else if (nHot == i)
        {
            pDC->FillRect(rect[i], &BrushHighlight);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight);
        }
        else
        {
            FillSpinButtonFace(pDC, pSpinCtrl, rect[i], bDisabled);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(G.ColorBarFace);
        }
        // Overrides the state chosen from the background, so the arrows of a disabled control are
        // light grey.
        if (bDisabled)
            nGlyphState = CQVTPMenuGlyphs::ImageLtGray;
        CQVTPMenuGlyphs::DrawCentered(pDC, bOrientation ? glyphsHorz[i] : glyphsVert[i], rect[i], nGlyphState);
    }
    // A hot button gets its border even when it is drawn pressed. A disabled control has nHot =
    // -1, which also keeps the array index valid.
    if (nHot >= 0)
        FrameRectSafe(pDC, rect[nHot], ColorMenuItemBorder);
}

void CQVTPVisualManagerVS2012::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect,
                                                  BOOL bDisabled)
{
    // Drawing on glass is left to the base theme even in full colour.
    if (!IsFullColor() || G.IsDrawOnGlass)
    {
        CQVTPVisualManagerVS2010::FillSpinButtonFace(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    pDC->FillRect(rect, bDisabled ? &G.BrushBarFace : &ControlBackBrush);
    // Only an enabled button gets the light edge; a disabled one is plain bar face.
    if (!bDisabled)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
}

// ---- scroll bars -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* /*pScrollBar*/, CRect rect,
                                                         BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (!IsFullColor())
        return;
    // The flags in the signature are unnamed and have no effect, so buttons and thumb can call
    // this with any state to lay down the same track colour.
    CQVTPDrawManager dm(*pDC);
    const COLORREF clr = Style == 1 ? ColorHighlight : G.ColorBarFace;
    dm.DrawRectPixels(rect, clr, clr);
}

void CQVTPVisualManagerVS2012::OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect,
                                                     BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                                     BOOL bDisabled)
{
    if (!IsFullColor())
        return;
    // The track colour is painted first, since the button has no face of its own and shows only an
    // arrow on it.
    OnScrollBarFillBackground(pDC, pScrollBar, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
    int nGlyph;
    if (bHorz)
    {
        BOOL bLeft = bFirst;
        // A mirrored scroll bar swaps the two horizontal glyphs: its first button gets the right
        // arrow.
        if (pScrollBar != NULL && pScrollBar->GetSafeHwnd() != NULL && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL))
            bLeft = !bLeft;
        // The arrows point outwards: left on the first button, right on the second.
        nGlyph = bLeft ? CQVTPMenuGlyphs::IdArrowLeftTab3d : CQVTPMenuGlyphs::IdArrowRightTab3d;
    }
    else
        nGlyph = bFirst ? CQVTPMenuGlyphs::IdArrowUpLarge : CQVTPMenuGlyphs::IdArrowDownLarge;
    int nState;
    // Disabled is tested before pressed, and pressed before highlighted, so overlapping flags give
    // one definite glyph colour.
    if (bDisabled)
        nState = Style == 1 ? CQVTPMenuGlyphs::ImageDkGray : CQVTPMenuGlyphs::ImageLtGray;
    else if (bPressed)
        nState = Style == 1 ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack;
    else if (bHighlighted)
        nState = CQVTPMenuGlyphs::ImageBlack2;
    else
        nState = CQVTPMenuGlyphs::ImageGray;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nState);
}

void CQVTPVisualManagerVS2012::OnScrollBarDrawThumb(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                    BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (!IsFullColor())
        return;
    // Repaints the track under the thumb; a disabled bar stops after this and shows no thumb.
    OnScrollBarFillBackground(pDC, pScrollBar, rect, bHorz, bHighlighted, bPressed, FALSE, bDisabled);
    if (bDisabled)
        return;
    // Trims four pixels from each side across the direction of travel, so a horizontal thumb area
    // 17 high gives a thumb 9 high.
    if (bHorz)
        rect.DeflateRect(0, 4);
    else
        rect.DeflateRect(4, 0);
    const COLORREF clr = bPressed ? PromptTextColor : bHighlighted ? G.ColorBarDkShadow : G.ColorBarShadow;
    CQVTPDrawManager dm(*pDC);
    dm.DrawRectPixels(rect, clr, clr);
}

// ---- sliders -------------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawSliderChannelCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                                       BOOL bDrawOnGlass)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawSliderChannelCtrl(pDC, pSlider, bVert, rect, bDrawOnGlass);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // The channel is just a line through the middle of the rectangle, and the rest of the area is
    // not painted here.
    if (bVert)
        dm.DrawLinePixels(rect.CenterPoint().x, rect.top, rect.CenterPoint().x, rect.bottom, G.ColorBarDkShadow, 0);
    else
        dm.DrawLinePixels(rect.left, rect.CenterPoint().y, rect.right, rect.CenterPoint().y, G.ColorBarDkShadow, 0);
}

// Computes a slim thumb from the area given, lying across the slider's direction of travel. For a
// vertical slider and the area (0, 0, 20, 10), the deflate leaves (2, 1, 18, 9). The width is
// twice the remaining height, 16, centred from 2 to 18; the top is 5 - 2 = 3 and the bottom (3 +
// 9) / 2 + 2 = 8. The result is (2, 3, 18, 8).
CRect CQVTPVisualManagerVS2012::SliderThumbRect(CRect rect, BOOL bVert)
{
    if (bVert)
    {
        rect.DeflateRect(2, 1);
        const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
        CRect thumb;
        thumb.left = (l + r) / 2 - (b - t);
        thumb.right = thumb.left + 2 * (b - t);
        thumb.top = (t + b) / 2 - 2;
        thumb.bottom = (thumb.top + b) / 2 + 2;
        return thumb;
    }
    // The same with the axes exchanged.
    rect.DeflateRect(1, 2);
    // The letters keep their roles from the vertical case, so l and r now hold top and bottom. The
    // area (0, 0, 10, 20) gives (3, 2, 8, 18), the mirror image of the vertical example.
    const int l = rect.top, t = rect.left, r = rect.bottom, b = rect.right;
    CRect thumb;
    thumb.top = (l + r) / 2 - (b - t);
    thumb.bottom = thumb.top + 2 * (b - t);
    thumb.left = (t + b) / 2 - 2;
    thumb.right = (thumb.left + b) / 2 + 2;
    return thumb;
}

void CQVTPVisualManagerVS2012::OnDrawSliderThumbCtrl(CDC* pDC, CQVTPSliderCtrl* pSlider, CRect rect,
                                                     BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                                                     BOOL bVert, BOOL bLeftTop, BOOL bRightBottom,
                                                     BOOL bDrawOnGlass)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawSliderThumbCtrl(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled,
                                                        bVert, bLeftTop, bRightBottom, bDrawOnGlass);
        return;
    }
    COLORREF clrFill, clrLine;
    // Disabled comes first, so its colours hold even when the highlighted or pressed flag is also
    // set.
    if (bIsDisabled)
    {
        clrFill = G.ColorBarDkShadow;
        clrLine = G.ColorBarShadow;
    }
    else if (bIsHighlighted || bIsPressed)
    {
        clrFill = SoftAccentColor;
        clrLine = Style == 2 ? AccentColor : ColorHighlightPressed;
    }
    else
    {
        clrFill = G.ColorBarFace;
        clrLine = G.ColorBarDkShadow;
    }
    CQVTPDrawManager dm(*pDC);
    // The same rectangle is drawn whatever bLeftTop and bRightBottom say; in full colour only
    // bVert affects the shape.
    dm.DrawRectPixels(SliderThumbRect(rect, bVert), clrFill, clrLine);
}
