// The VS2012 look of the themed dialog controls: check boxes, radio buttons, push buttons,
// edits and statics, combo items, spin buttons, scroll bars and sliders.
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"
#include "QVTPPaintedCopies.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "QVTPButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPScrollBar.h"
#include "QVTPSliderCtrl.h"

// Supplies the colours and brushes for dialog controls and paints their boxes, buttons, arrows,
// thumbs and frames. The drawing and colour methods test IsFullColor() and without it hand over to
// the VS2010 base class, fall back to plain window colours, return kNone or, for scroll bars, draw
// nothing. In full colour they choose from the manager's own colours and brushes and the shared G
// values, by Style and the state flags passed in. Some methods build on others: scroll bar buttons
// and thumbs start with the background fill, and the combo frame takes its fill and text colour
// from the combo item painter. The calculator key colour is adjusted by the contrast helpers near
// the end.
#define G qvtpGlobalData

// ---- answers ----------------------------------------------------------------------------------

HBRUSH CQVTPVisualManagerVS2012::GetWindowBackgroundBrush(CWnd* pWnd)
{
    // The returned handle still belongs to the global data or to this manager, so a caller may
    // paint with it but must not delete it.
    if (!IsFullColor())
        return (HBRUSH)G.BrushWindow.GetSafeHandle();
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

// Editable fields get the control brush, while disabled or read-only ones blend into the dialog by
// taking the brush of their parent.
HBRUSH CQVTPVisualManagerVS2012::GetEditCtrlBackgroundBrush(CWnd* pEdit)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetEditCtrlBackgroundBrush(pEdit);
    // A null pointer or a control without a window counts as editable. These tests must stay in
    // front, since the calls after them and GetParent below need a real window.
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
    // Disabled wins over hot here, and a missing window counts as enabled.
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
    // Draw3dRect fills through FillSolidRect, which leaves the DC's background colour changed. The
    // keeper is declared before any drawing so that its scope spans both the base call and the
    // painting below.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::DrawThemeCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);

    rect.DeflateRect(1, 1);
    // Pressed outranks highlighted, and both outrank the resting fill. In Style 1 a box at rest
    // has no brush at all, so what was painted under it stays visible.
    CBrush* pFill = bPressed ? &BrushHighlightPressed
                    : bHighlighted ? &BrushHighlight
                    : Style != 1   ? &BrushWindowBackground
                                   : NULL;

    COLORREF clrFrame;
    if (!bEnabled)
        clrFrame = CQVTPDrawManager::DarkenColor(G.ColorBarShadow, 0.1);
    else if (bHighlighted || bPressed)
        clrFrame = Style == 2 ? ColorMenuItemBorder : ColorHighlightPressed;
    else
        clrFrame = G.ColorBarDkShadow;
    // Only the highlight changes the tick's image; a box that is pressed but not highlighted keeps
    // the grey one.
    const int nGlyphState = bHighlighted ? CQVTPMenuGlyphs::ImageBlack2 : CQVTPMenuGlyphs::ImageGray;
    // The target and rectangle are parameters, not the captured pDC and rect, because the same
    // painter serves both the cached route and the direct call below. The tick is drawn for state
    // 1 only.
    auto paintBox = [&](CDC* pTarget, const CRect& r) {
        if (pFill != NULL)
            pTarget->FillRect(r, pFill);
        pTarget->Draw3dRect(r, clrFrame, clrFrame);
        if (nState == 1)
            CQVTPMenuGlyphs::DrawCentered(pTarget, CQVTPMenuGlyphs::IdCheck, r, nGlyphState);
    };
    // A filled box covers its rectangle: a copy of an earlier one paints the same pixels. The
    // third state's dither and an unfilled box show what lies under them: painted in place.
    LOGBRUSH lb = {};
    // The key describes the fill by lbColor alone, which is enough only for a solid brush; a
    // pattern brush would need more than one colour to identify it.
    if (pFill != NULL && nState != 2 && pFill->GetLogBrush(&lb) && lb.lbStyle == BS_SOLID)
    {
        // The store is static and so shared by the check boxes of all windows. Whatever paintBox
        // depends on, apart from the rectangle, must therefore be in the key, or one box would be
        // shown with another's look. Add a field when the painter gains an input.
        static QVTPPaint::CPaintedCopies copies;
        // States other than 1 look alike to the painter, so they share the value 0. The image well
        // value is included so that copies made with former glyph images stop matching once it
        // changes.
        const QVTPPaint::CPaintedCopies::Key key = {
            lb.lbColor, clrFrame, (DWORD)(nState == 1), (DWORD)nGlyphState,
            (DWORD)(UINT_PTR)CQVTPMenuGlyphs::Strip(nGlyphState).GetImageWell(), 0, 0, 0};
        // When no copy could be drawn, control falls through and the box is painted directly.
        if (copies.Draw(pDC, rect, key, paintBox))
            return TRUE;
    }
    // For state 2 this gives the fill and frame without a tick, and the dither then goes on top.
    paintBox(pDC, rect);
    if (nState == 2)
    {
        // Alternating pixels: 0-bits take the text colour, 1-bits the background colour.
        static const WORD pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        // CreateBitmap expects rows aligned to a WORD, so each entry is one 8-pixel row. 0xAA is
        // 10101010 and 0x55 is 01010101, which shifts the next row by one pixel and makes a
        // checkerboard.
        bmp.CreateBitmap(8, 8, 1, 1, pattern);
        CBrush br;
        br.CreatePatternBrush(&bmp);
        // One pixel less on each side keeps the dither off the frame.
        rect.DeflateRect(1, 1);
        // A monochrome pattern brush takes its two colours from the DC at the moment it paints, so
        // they have to be set before FillRect and put back after it.
        const COLORREF clrOldText = pDC->SetTextColor(clrFrame);
        const COLORREF clrOldBk = pDC->SetBkColor(bHighlighted || bPressed || Style != 1 ? ColorHighlight : G.ColorBarFace);
        pDC->FillRect(rect, &br);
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
    // The precedence is the same as for the check box, with kNone in the place of the missing
    // brush for Style 1 at rest.
    COLORREF clrFill = kNone;
    if (bPressed)
        clrFill = ColorHighlightPressed;
    else if (bHighlighted)
        clrFill = ColorHighlight;
    else if (Style != 1)
        clrFill = RGB(255, 255, 255);

    COLORREF clrLine;
    // The disabled test comes first, so a highlight flag on a disabled button does not change its
    // outline.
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
        // The inset is a third of the width on both axes, in whole pixels. A 13-pixel square is 11
        // wide after the first deflate, 11 / 3 gives 3, and the dot is 5 pixels wide and centred.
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
    // Besides full colour this needs the manager's background brush to exist; until it has been
    // created the base class paints the button.
    if (!IsFullColor() || BrushWindowBackground.GetSafeHandle() == NULL)
        return CQVTPVisualManagerVS2010::OnDrawPushButtonFocusRect(pDC, rect, pButton, clrText);

    // clrText is an output for the caller's caption. It is set here for all states and replaced
    // below for a pressed button.
    clrText = G.ColorBarText;
    // A button without a window counts as enabled, a null pointer as disabled. So bEnabled also
    // proves that pButton is not null, and the pen line and the block below rely on that when they
    // call it.
    const BOOL bEnabled = pButton != NULL && (pButton->GetSafeHwnd() == NULL || pButton->IsWindowEnabled());
    CPen pen(PS_SOLID, 1, bEnabled && pButton->IsDefaultButton() ? StrongAccentColor : G.ColorBarDkShadow);
    CBrush* pBrush = Style == 2 ? &G.BrushBarFace : &ControlBackBrush;
    if (bEnabled)
    {
        const BOOL bFocused = pButton->GetSafeHwnd() != NULL && ::GetFocus() == pButton->GetSafeHwnd();
        // A button that is both pressed and checked skips this branch and gets the highlight brush
        // through IsChecked() in the next one, so its text colour stays unchanged too.
        if (pButton->IsPressed() && !pButton->IsChecked())
        {
            pBrush = &BrushHighlightPressed;
            clrText = PressedTextColor;
        }
        else if (pButton->IsHighlighted() || bFocused || pButton->IsChecked())
            pBrush = &BrushHighlight;
    }
    // Rectangle outlines with the selected pen and fills with the selected brush in one call. The
    // old pen must go back before the local one is destroyed, because GDI does not delete a pen
    // that is still selected.
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(pBrush);
    pDC->Rectangle(rect);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    return TRUE;
}

// ---- combo items and control borders -------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::OnFillComboBoxItem(CDC* pDC, CWnd* pComboBox, int nItem, CRect rect,
                                                      BOOL bFocused, BOOL bSelected)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillComboBoxItem(pDC, pComboBox, nItem, rect, bFocused, bSelected);
    // There are three outcomes. A plain item returns the bar text colour, a selected one returns
    // white on the accent fill, and one that is focused but not selected gets a white frame and
    // kNone, which leaves the text colour to the caller.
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
    return bSelected ? RGB(255, 255, 255) : kNone;
}

// Paints two nested frames, each one pixel wide: the line colour outside and a light or
// bar-coloured ring just inside it.
void CQVTPVisualManagerVS2012::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    const COLORREF clrInner = IsDarkTheme() ? G.ColorBarLight : G.ColorBarHilite;
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    // Plain GDI calls such as Draw3dRect do not maintain the alpha that glass needs, so this case
    // goes through the draw manager, with kNone as the fill.
    if (bDrawOnGlass)
    {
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
    // The spin rectangle is cut at its centre, side by side or one above the other. The halves
    // share one coordinate, so there is neither gap nor overlap; with a height of 21 the first is
    // 10 pixels tall and the second 11.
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
    // The low two bits give the pressed half plus one, so 1 means index 0, 2 means index 1, and 0
    // becomes -1 for none. Bits 4 and 8 mark the first or second half as hot, and 0x10 cancels
    // both readings. For example, 0x9 is first half pressed, second half hot.
    const BOOL bDisabled = (nState & 0x10) != 0;
    const int nPressed = bDisabled ? -1 : (nState & 3) - 1;
    const int nHot = bDisabled ? -1 : (nState & 4) ? 0 : (nState & 8) ? 1 : -1;
    static const int glyphsVert[2] = {CQVTPMenuGlyphs::IdArrowUp, CQVTPMenuGlyphs::IdArrowDown};
    static const int glyphsHorz[2] = {CQVTPMenuGlyphs::IdArrowLeft, CQVTPMenuGlyphs::IdArrowRight};
    // The colours handed to GetStateForBackground are the halves' fills: the background reading
    // (TRUE) gives grey arrows on light fills and white ones on dark fills.
    for (int i = 0; i < 2; i++)
    {
        int nGlyphState;
        // A half that is both pressed and hot is filled as pressed; the frame after the loop still
        // marks it as hot.
        if (nPressed == i)
        {
            FillBlendedArea(pDC, rect[i], &BrushHighlightPressed);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
        }
        else if (nHot == i)
        {
            pDC->FillRect(rect[i], &BrushHighlight);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlight, TRUE);
        }
        else
        {
            FillSpinButtonFace(pDC, pSpinCtrl, rect[i], bDisabled);
            nGlyphState = CQVTPMenuGlyphs::GetStateForBackground(G.ColorBarFace, TRUE);
        }
        // Overrides the state worked out from the fill, so that both arrows are light grey
        // whenever the control is disabled.
        if (bDisabled)
            nGlyphState = CQVTPMenuGlyphs::ImageLtGray;
        CQVTPMenuGlyphs::DrawCentered(pDC, bOrientation ? glyphsHorz[i] : glyphsVert[i], rect[i], nGlyphState);
    }
    // The frame comes after the loop so that no fill or arrow covers it. The test is also what
    // keeps -1 from being used as an index.
    if (nHot >= 0)
        FrameRectSafe(pDC, rect[nHot], ColorMenuItemBorder);
}

void CQVTPVisualManagerVS2012::FillSpinButtonFace(CDC* pDC, CQVTPSpinButtonCtrl* pSpinCtrl, CRect rect,
                                                  BOOL bDisabled)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // Glass is read here from the global flag, as this method has no parameter for it.
    if (!IsFullColor() || G.IsDrawOnGlass)
    {
        CQVTPVisualManagerVS2010::FillSpinButtonFace(pDC, pSpinCtrl, rect, bDisabled);
        return;
    }
    pDC->FillRect(rect, bDisabled ? &G.BrushBarFace : &ControlBackBrush);
    if (!bDisabled)
        pDC->Draw3dRect(rect, G.ColorBarHilite, G.ColorBarHilite);
}

// ---- scroll bars -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnScrollBarFillBackground(CDC* pDC, CQVTPScrollBar* /*pScrollBar*/, CRect rect,
                                                         BOOL, BOOL, BOOL, BOOL, BOOL)
{
    // Without full colour the three scroll bar methods draw nothing, and there is no call to the
    // base class.
    if (!IsFullColor())
        return;
    CQVTPDrawManager dm(*pDC);
    const COLORREF clr = Style == 1 ? ColorHighlight : G.ColorBarFace;
    // Fill and outline are the same colour, which gives a plain area without a visible edge. The
    // state flags have no effect on it.
    dm.DrawRectPixels(rect, clr, clr);
}

void CQVTPVisualManagerVS2012::OnScrollBarDrawButton(CDC* pDC, CQVTPScrollBar* pScrollBar, CRect rect,
                                                     BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                                     BOOL bDisabled)
{
    if (!IsFullColor())
        return;
    // The background is the whole face of the button; hot, pressed and disabled show only in the
    // arrow's image state.
    OnScrollBarFillBackground(pDC, pScrollBar, rect, bHorz, bHighlighted, bPressed, bFirst, bDisabled);
    int nGlyph;
    if (bHorz)
    {
        BOOL bLeft = bFirst;
        // In a window with right-to-left layout the first button sits at the right end, so the
        // side is reversed. Without a window the normal order is assumed.
        if (pScrollBar != NULL && pScrollBar->GetSafeHwnd() != NULL && (pScrollBar->GetExStyle() & WS_EX_LAYOUTRTL))
            bLeft = !bLeft;
        // The arrows point outwards: left on the first button, right on the second.
        nGlyph = bLeft ? CQVTPMenuGlyphs::IdArrowLeftTab3d : CQVTPMenuGlyphs::IdArrowRightTab3d;
    }
    else
        nGlyph = bFirst ? CQVTPMenuGlyphs::IdArrowUpLarge : CQVTPMenuGlyphs::IdArrowDownLarge;
    int nState;
    // The states are ranked disabled, pressed, highlighted, rest. Style matters only for the first
    // two.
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
    // The trough is painted over the full rectangle before it is narrowed, so the strips beside
    // the thumb are covered too. A disabled bar stops after this step and shows no thumb.
    OnScrollBarFillBackground(pDC, pScrollBar, rect, bHorz, bHighlighted, bPressed, FALSE, bDisabled);
    if (bDisabled)
        return;
    // The thumb is narrowed by 4 pixels on each side, across the scrolling direction only: a
    // horizontal thumb 17 pixels high is drawn 9 high, with its length unchanged.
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
    // Only a line through the middle of the rectangle is drawn, so the thickness of the channel
    // passed in does not show.
    if (bVert)
        dm.DrawLinePixels(rect.CenterPoint().x, rect.top, rect.CenterPoint().x, rect.bottom, G.ColorBarDkShadow, 0);
    else
        dm.DrawLinePixels(rect.left, rect.CenterPoint().y, rect.right, rect.CenterPoint().y, G.ColorBarDkShadow, 0);
}

// Works out the thumb as a flat bar lying across the channel. Its length is twice the deflated
// thickness of the rectangle and does not depend on the rectangle's extent across the channel.
CRect CQVTPVisualManagerVS2012::SliderThumbRect(CRect rect, BOOL bVert)
{
    if (bVert)
    {
        rect.DeflateRect(2, 1);
        // For a rectangle of 0, 0, 20, 10 the deflated edges are l 2, t 1, r 18, b 9. The thumb
        // then runs from 10 - 8 = 2 to 18 across, and from 5 - 2 = 3 to (3 + 9) / 2 + 2 = 8 down,
        // so it is 16 by 5 pixels.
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
    // The names are swapped on purpose: l and r hold vertical edges and t and b horizontal ones,
    // so the formulas match those above. A rectangle of 0, 0, 10, 20 gives a thumb 5 wide and 16
    // high. Keep both branches in step.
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
    // Disabled is tested first and so hides a highlight; highlighted and pressed thumbs look the
    // same.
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
    dm.DrawRectPixels(SliderThumbRect(rect, bVert), clrFill, clrLine);
}

// ---- lists, trees, highlighted text ----------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetHighlightedBackgroundColor(CWnd* /*pWnd*/)
{
    if (!IsFullColor())
        return kNone;
    return Style == 2 ? ControlBackColor : G.ColorBarFace;
}

COLORREF CQVTPVisualManagerVS2012::GetHighlightedTextColor(CWnd* /*pWnd*/)
{
    return !IsFullColor() || Style == 2 ? kNone : StrongAccentColor;
}

COLORREF CQVTPVisualManagerVS2012::GetDividerColor(CWnd* pWnd)
{
    return IsFullColor() ? G.ColorBarDkShadow : CQVTPVisualManagerVS2010::GetDividerColor(pWnd);
}

HBRUSH CQVTPVisualManagerVS2012::GetListControlFillBrush(CWnd* /*pListCtrl*/)
{
    // Both operands are brush objects, so the conditional selects one of them in place and no
    // brush is copied.
    return (HBRUSH)(IsFullColor() ? ControlBackBrush : G.BrushWindow).GetSafeHandle();
}

COLORREF CQVTPVisualManagerVS2012::GetListControlTextColor(CWnd* /*pListCtrl*/)
{
    return IsFullColor() ? G.ColorBarText : G.ColorWindowText;
}

COLORREF CQVTPVisualManagerVS2012::GetListControlMarkedColor(CWnd* pListCtrl)
{
    if (IsFullColor() && Style == 1)
        return G.ColorBarLight;
    return CQVTPVisualManagerVS2010::GetListControlMarkedColor(pListCtrl);
}

COLORREF CQVTPVisualManagerVS2012::GetTreeControlFillColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                           BOOL bDisabled)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetTreeControlFillColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // An unselected row has the control background. A selected row has the accent colour while the
    // tree has the focus and a grey shade otherwise.
    if (!bSelected)
        return ControlBackColor;
    return bFocused ? AccentColor : G.ColorBarShadow;
}

COLORREF CQVTPVisualManagerVS2012::GetTreeControlTextColor(CWnd* pTreeCtrl, BOOL bSelected, BOOL bFocused,
                                                           BOOL bDisabled)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::GetTreeControlTextColor(pTreeCtrl, bSelected, bFocused, bDisabled);
    // White text belongs to the accent fill that GetTreeControlFillColor returns for the same two
    // flags; change the two conditions together, or white text may land on the grey fill.
    return bSelected && bFocused ? RGB(255, 255, 255) : G.ColorBarText;
}

// Paints the item's background and returns the colour its text should have.
COLORREF CQVTPVisualManagerVS2012::OnFillListBoxItem(CDC* pDC, CWnd* pListBox, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillListBoxItem(pDC, pListBox, rect);
    pDC->FillRect(rect, &ControlBackBrush);
    return G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::OnFillSelectedListBoxItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect,
                                                             BOOL bFocused, BOOL bSelected)
{
    if (!IsFullColor() || Style == 2)
        return CQVTPVisualManagerVS2010::OnFillSelectedListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    // bFocused is the hot flag of the item here.
    if (bSelected)
    {
        pDC->FillRect(rect, &AccentBrush);
        return RGB(255, 255, 255);
    }
    // A hot item gets a background but no text colour of its own. An item that is neither selected
    // nor hot is left unpainted, and both return kNone.
    if (bFocused)
        pDC->FillRect(rect, &BrushHighlight);
    return kNone;
}

BOOL CQVTPVisualManagerVS2012::OnDrawComboBoxFrame(CWnd* pComboBox, CDC* pDC)
{
    // FALSE means that nothing was drawn, so these checks come before the first drawing call.
    if (!IsFullColor() || pComboBox == NULL || pComboBox->GetSafeHwnd() == NULL || pDC == NULL)
        return FALSE;
    CRect rect;
    pComboBox->GetClientRect(rect);
    const BOOL bFocus = ::GetFocus() == pComboBox->GetSafeHwnd();
    // With no selection this is CB_ERR, which is -1, and it is passed on as the item number.
    const int nSel = (int)pComboBox->SendMessage(CB_GETCURSEL, 0, 0);
    // The focus flag serves as the selected flag too, so a focused combo looks like a selected
    // item. With equal flags the painter's own branch never returns kNone; it can come only from
    // the base class, and the next test replaces it.
    COLORREF clrText = OnFillComboBoxItem(pDC, pComboBox, nSel, rect, bFocus, bFocus);
    if (clrText == kNone)
        clrText = G.ColorBarText;
    // This follows the fill so that it overrides whatever text colour the painter chose, white
    // included.
    if (!pComboBox->IsWindowEnabled())
        clrText = DisabledTextColor;

    CString strText;
    pComboBox->GetWindowText(strText);
    CRect rectText = rect;
    // The text starts 4 pixels in and ends before a strip as wide as a vertical scroll bar, where
    // the combo has its drop-down button.
    rectText.left += 4;
    rectText.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    HFONT hFont = (HFONT)pComboBox->SendMessage(WM_GETFONT, 0, 0);
    // WM_GETFONT answers NULL when the control uses the system font. The DC's current font is then
    // kept, and there is nothing to restore at the end.
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(pDC->GetSafeHdc(), hFont) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand in the
    // text as it is.
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (hOldFont != NULL)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    return TRUE;
}

// ---- calculator, elements, indicator dot -------------------------------------------------------------

BOOL CQVTPVisualManagerVS2012::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                       CQVTPCalculator* pCalculator)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    // Only the panel and its frame are painted here; neither strText nor bMem is used in full
    // colour.
    pDC->FillRect(rect, &BrushHighlight);
    pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
    return TRUE;
}

namespace
{
// Relative luminance and contrast ratio of two colours, as the accessibility guidelines
// define them.
double RelativeLuminance(COLORREF clr)
{
    // Turns a channel of 0 to 255 into linear light, since the stored values are not proportional
    // to brightness: 128 gives about 0.216, not 0.5.
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(clr)) + 0.7152 * channel(GetGValue(clr)) + 0.0722 * channel(GetBValue(clr));
}

double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white, and the added 0.05
    // prevents a division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour, blended towards white on dark faces and towards black on light ones, in small
// steps until it reads on every face given.
COLORREF ReadableOn(COLORREF clr, std::initializer_list<COLORREF> faces)
{
    // The mean luminance of the faces decides the direction of the blend, so the list must hold at
    // least one face.
    double dLuminance = 0;
    for (COLORREF face : faces)
        dLuminance += RelativeLuminance(face);
    // Near 0.18 black and white read equally well: 1.05 / 0.23 and 0.23 / 0.05 are both about 4.6.
    // Below it white has the better contrast, above it black.
    const COLORREF clrTarget = dLuminance / faces.size() < 0.18 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // Step 0 is the colour itself, so one that already reads comes back unchanged. Each further
    // step moves 5 percent towards the target, and step 20 is the target.
    for (int nStep = 0; nStep <= 20; nStep++)
    {
        const double t = nStep / 20.0;
        // Adding 0.5 rounds to the nearest value: a channel going from 0 to 255 is 12.75 at step 1
        // and becomes 13.
        const COLORREF clrTry = RGB((int)(GetRValue(clr) + (GetRValue(clrTarget) - GetRValue(clr)) * t + 0.5),
                                    (int)(GetGValue(clr) + (GetGValue(clrTarget) - GetGValue(clr)) * t + 0.5),
                                    (int)(GetBValue(clr) + (GetBValue(clrTarget) - GetBValue(clr)) * t + 0.5));
        BOOL bReadable = TRUE;
        for (COLORREF face : faces)
            bReadable = bReadable && ContrastRatio(clrTry, face) >= 4.5;
        if (bReadable)
            return clrTry;
    }
    // Reached when the faces differ so much that even the pure target stays below 4.5 on one of
    // them; it is returned all the same.
    return clrTarget;
}
} // namespace

COLORREF CQVTPVisualManagerVS2012::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (!IsFullColor() || G.InHighContrast())
        return CQVTPVisualManagerVS2010::GetCalculatorButtonTextColor(bIsUserCommand, nCmd);
    // The faces a key shows at rest and under the mouse.
    const COLORREF clrFace = ColorToolBarGradientLight, clrHot = ColorHighlight;
    // Commands 0 and 11 take the bar text colour as long as they are not user commands; other keys
    // start from the accent colour.
    const BOOL bDigit = !bIsUserCommand && (nCmd == 0 || nCmd == 11);
    // Both faces are passed because the text keeps one colour while the face changes under the
    // mouse, so it has to read on either.
    return ReadableOn(bDigit ? G.ColorBarText : AccentColor, {clrFace, clrHot});
}

COLORREF CQVTPVisualManagerVS2012::GetCalculatorDisplayTextColor()
{
    return !IsFullColor() || Style == 2 ? kNone : StrongAccentColor;
}

COLORREF CQVTPVisualManagerVS2012::GetElementHotTextColor(CObject* pElement, BOOL bFlag)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetElementHotTextColor(pElement, bFlag);
    return bFlag ? StrongAccentColor : AccentColor;
}

void CQVTPVisualManagerVS2012::OnDrawElementDoubleFrame(CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawElementDoubleFrame(pDC, rect);
        return;
    }
    pDC->Draw3dRect(rect, AccentColor, AccentColor);
}

void CQVTPVisualManagerVS2012::OnFillElementArea(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillElementArea(pDC, rect);
        return;
    }
    pDC->FillRect(rect, &BrushPanel);
}

void CQVTPVisualManagerVS2012::OnDrawIndicatorDot(CDC* pDC, CRect rect, BOOL bIsDisabled, BOOL bFurther1,
                                                  BOOL bFurther2)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawIndicatorDot(pDC, rect, bIsDisabled, bFurther1, bFurther2);
        return;
    }
    const CPoint pt = rect.CenterPoint();
    // An empty rectangle at the centre grown by 6 on each side makes the dot 12 by 12 pixels,
    // whatever the size of the rectangle passed in.
    CRect rectDot(pt, pt);
    rectDot.InflateRect(6, 6);
    CQVTPDrawManager dm(*pDC);
    dm.DrawEllipsePixels(rectDot, bIsDisabled ? G.ColorGrayText : RGB(207, 224, 219),
                         bIsDisabled ? G.ColorBtnShadow : RGB(126, 172, 157), 0);
    // The second ellipse lies one pixel inside the first and has no fill colour, so it adds a
    // light ring within the darker outline and must be drawn after the disc.
    rectDot.DeflateRect(1, 1);
    dm.DrawEllipsePixels(rectDot, kNone, bIsDisabled ? RGB(192, 192, 192) : RGB(244, 248, 246), 0);
}
