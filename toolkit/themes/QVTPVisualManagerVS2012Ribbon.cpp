// The VS2012 look of the ribbon (flat categories and tabs, accent-filled application button
// and hot elements), of the grid's colour record and of the planner's colours.
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridColors.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPRibbonBar.h"
#include "QVTPRibbonElements.h"
#include "QVTPRibbonProgressBar.h"

#include <algorithm>

// Paints ribbon tabs, categories, panels, buttons, sliders and progress bars, and supplies colours
// for the grid and the planner. Outside full colour the calls mostly go to an older look. Many
// methods both paint and answer with a text colour, some only answer, and kNone means that no
// colour was chosen. OnFillRibbonButton is the shared centre: launch buttons and some palette
// buttons call it for their background, and OnDrawRibbonButtonBorder adds the frame.
// OnDrawRibbonCategory and OnDrawRibbonCategoryTab draw two halves of one outline, so their
// geometry must agree.
#define G qvtpGlobalData

typedef CQVTPDrawManager DM;

namespace
{
BOOL OnStatusBar(CWnd* pBar)
{
    // True for classes derived from the status bar as well; a NULL parent counts as not being on
    // one.
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CQVTPRibbonStatusBar));
}
} // namespace

// ---- ribbon answers -------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetRibbonEditBackgroundColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                                BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                      bIsDisabled);
    // Only the disabled flag matters in full colour; highlighting leaves the background alone and
    // shows in the frame that OnDrawRibbonButtonBorder draws around the edit.
    return bIsDisabled ? ColorEditDisabled : ColorEditBackground;
}

COLORREF CQVTPVisualManagerVS2012::GetRibbonEditTextColor(CQVTPRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                          BOOL bIsDisabled)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::GetRibbonEditTextColor(pEdit, bIsHighlighted, bIsDisabled);
    // Disabled is tested before the theme, so a disabled edit has the same source of colour in
    // dark and light. An enabled light edit takes the root manager's answer, not the VS2010 one.
    if (bIsDisabled)
        return DisabledTextColor;
    if (IsDarkTheme())
        return G.ColorBarText;
    return CQVTPVisualManager::GetRibbonEditTextColor(pEdit, bIsHighlighted, bIsDisabled);
}

COLORREF CQVTPVisualManagerVS2012::GetRibbonEditDisabledTextColor(BOOL bDisabled)
{
    if (!IsFullColor())
        return bDisabled ? GetDisabledTextColor() : kNone;
    // For an edit that is not disabled, full colour answers with a real text colour where the
    // branch above answers kNone.
    return bDisabled ? DisabledTextColor : G.ColorBarText;
}

COLORREF CQVTPVisualManagerVS2012::GetRibbonButtonTextColor(CQVTPRibbonButton* pButton)
{
    // Disabled buttons leave here, so the rest chooses just between hot and normal, for a button
    // on the status bar or elsewhere.
    if (!IsFullColor() || pButton == NULL || pButton->IsDisabled())
        return CQVTPVisualManagerVS2010::GetRibbonButtonTextColor(pButton);
    const BOOL bHot = pButton->IsHighlighted();
    if (!OnStatusBar(pButton->m_pParentBar))
    {
        if (IsDarkTheme())
            return bHot ? AccentColor : StrongAccentColor;
        return bHot ? StrongAccentColor : HotAccentColor;
    }
    // On a dark status bar a hot button is the one enabled case that still takes the older look's
    // colour.
    if (IsDarkTheme())
        return bHot ? CQVTPVisualManagerVS2010::GetRibbonButtonTextColor(pButton) : StrongAccentColor;
    return bHot ? SoftAccentColor : ColorHighlight;
}

COLORREF CQVTPVisualManagerVS2012::OnFillRibbonPanelCaption(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectCaption)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillRibbonPanelCaption(pDC, pPanel, rectCaption);
    // The caption area is not painted in full colour; it keeps the background beneath it and only
    // the text colour is returned.
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnFillRibbonMenuBarBackground(CDC* pDC, CQVTPRibbonPanelMenuBar* pMenuBar, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillRibbonMenuBarBackground(pDC, pMenuBar, rect);
        return;
    }
    pDC->FillRect(rect, &ControlBackBrush);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonPinButton(CDC* pDC, CRect rect, BOOL /*bPinned*/, BOOL /*bHighlighted*/)
{
    // The same fill serves each state, since neither flag is used, and nothing is drawn outside
    // full colour.
    if (IsFullColor())
        pDC->FillRect(rect, &AccentBrush);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonPanelSeparator(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
        return;
    CPen* pOld = pDC->SelectObject(&PenLine);
    const int x = rect.CenterPoint().x;
    Line(pDC, x, rect.top, x, rect.bottom);
    pDC->SelectObject(pOld);
}

// ---- ribbon categories and tabs ----------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawRibbonCategory(CDC* pDC, CQVTPRibbonCategory* pCategory, CRect rectCategory)
{
    if (!IsFullColor() || pCategory == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonCategory(pDC, pCategory, rectCategory);
        return;
    }
    pDC->FillRect(rectCategory, &RibbonCategoryBrush);
    // The outline leaves the active tab's foot open.
    const CRect rectTab = pCategory->GetTabRect();
    // The top edge comes in two pieces around the tab. For a category from 0 to 400 and a tab from
    // 50 to 120 they run 0 to 50 and 118 to 399. The 2 taken off the right matches the narrowing
    // in OnDrawRibbonCategoryTab; change both together.
    CPen* pOld = pDC->SelectObject(&PenLine);
    const CRect& r = rectCategory;
    Line(pDC, r.left, r.top, rectTab.left, r.top);
    Line(pDC, rectTab.right - 2, r.top, r.right - 1, r.top);
    // These calls continue from the end point of the second top piece, down the right side, along
    // the bottom and up the left. Another line drawn in between would shift the outline.
    pDC->LineTo(r.right - 1, r.bottom - 1);
    pDC->LineTo(r.left, r.bottom - 1);
    pDC->LineTo(r.left, r.top);
    pDC->SelectObject(pOld);
}

COLORREF CQVTPVisualManagerVS2012::OnDrawRibbonContextCategory(CDC* pDC, CQVTPRibbonCategory* pCategory)
{
    if (!IsFullColor() || pCategory == NULL)
        return CQVTPVisualManagerVS2010::OnDrawRibbonContextCategory(pDC, pCategory);
    const COLORREF clr = GetRibbonContextCategoryColor(pCategory->GetTabColor());
    // Without a context colour nothing is painted, and the title gets the ordinary bar text
    // colour.
    if (clr == kNone)
        return G.ColorBarText;
    CRect rect = pCategory->GetContextCaption().GetRect();
    CQVTPRibbonBar* pBar = pCategory->GetParentRibbonBar();
    // The bar's caption extension lengthens the area downwards, so it has to be added before the
    // fills below.
    if (pBar != NULL)
        rect.bottom += pBar->m_nCaptionExtension;
    FillSolid(pDC, rect, DM::SetColorLightness(clr, 0.97));
    CRect rectTop = rect;
    // The darker strip is 4 pixels high, or as high as the caption if that is lower. It is painted
    // second because it lies on top of the pale fill.
    rectTop.bottom = std::min(rect.bottom, rect.top + 4);
    FillSolid(pDC, rectTop, DM::DarkenColor(clr, 0.1));
    return DM::DarkenColor(clr, 0.4);
}

COLORREF CQVTPVisualManagerVS2012::OnDrawRibbonCategoryTab(CDC* pDC, CQVTPRibbonTab* pTab, BOOL bIsActive)
{
    if (!IsFullColor() || pTab == NULL)
        return CQVTPVisualManagerVS2010::OnDrawRibbonCategoryTab(pDC, pTab, bIsActive);
    CQVTPRibbonBar* pBar = pTab->GetParentRibbonBar();
    const BOOL bMinimized = pBar != NULL && (pBar->GetHideFlags() & CQVTPRibbonBar::HideMinimized) != 0;
    // On a minimized ribbon the active tab looks active only while its category is dropped down.
    // Keyboard focus likewise does not make a tab hot there.
    const BOOL bActive = bIsActive && (!bMinimized || pTab->IsDroppedDown());
    const BOOL bHot = (pTab->IsFocused() && !bMinimized) || pTab->IsHighlighted() || pTab->IsDroppedDown();
    CRect rect = pTab->GetRect();

    const int nFade = pBar != NULL ? pBar->m_nFadeValue : 0;
    if (nFade > 0)
    {
        const int nHalf = nFade / 2;
        // The separator colour follows the fade value by halves. At 100 the half is 50, giving 100
        // percent in Style 1 and 50 in the others; at 200 it is 100, giving the cap of 150 and the
        // floor of 10. Style 1 scales the text colour, the others the face colour.
        const int nPercent = Style == 1 ? std::min(nHalf + 50, 150) : nHalf > 90 ? 10 : 100 - nHalf;
        CPen pen(PS_SOLID, 1, DM::ScaleColor(Style == 1 ? G.ColorBarText : G.ColorBarFace, nPercent));
        CPen* pOld = pDC->SelectObject(&pen);
        // Drawn for active and inactive tabs alike, in the last pixel column. The active tab's
        // fill below stops 2 pixels short of the right edge and does not cover it.
        Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        pDC->SelectObject(pOld);
    }
    // An inactive tab has no background or outline of its own; the bar shows through and only the
    // text colour tells hot from normal.
    if (!bActive)
        return bHot ? StrongAccentColor : G.ColorBarText;

    rect.top += 3;
    rect.right -= 2;
    pDC->FillRect(rect, &RibbonCategoryBrush);
    CPen* pOld = pDC->SelectObject(&PenLine);
    // The outline goes up the left side, across the top and down the right, each LineTo starting
    // where the last one ended. The foot is left open so that the tab runs into its category,
    // which is filled with the same brush.
    Line(pDC, rect.left, rect.bottom, rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom);
    pDC->SelectObject(pOld);

    CQVTPRibbonCategory* pCategory = pTab->GetParentCategory();
    // A tab colour of 0 means an ordinary category. A context tab gets the same darkened colour,
    // by 0.4, that OnDrawRibbonContextCategory returns for the title above it.
    if (pCategory != NULL && pCategory->GetTabColor() != 0)
    {
        const COLORREF clr = GetRibbonContextCategoryColor(pCategory->GetTabColor());
        if (clr != kNone)
            return DM::DarkenColor(clr, 0.4);
    }
    return StrongAccentColor;
}

// ---- ribbon buttons -----------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawRibbonDefaultPaneButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    // Buttons with either of these flags get the common button fill instead of the image box, and
    // then their context drawing.
    if (pButton->m_bPlacementFirst || pButton->m_bPlacementThird)
    {
        OnFillRibbonButton(pDC, pButton);
        OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
        return;
    }
    const CRect rect = pButton->GetRect();
    // An open menu takes precedence over highlight and focus. With none of the three the
    // background stays unpainted.
    if (pButton->IsDroppedDown())
        FillSolid(pDC, rect, G.ColorBarShadow);
    else if (pButton->IsHighlighted() || pButton->IsFocused())
        FillSolid(pDC, rect, DM::ScaleColor(G.ColorBarShadow, 103));

    // The image box: the image size, 10 pixels below the top, centred, grown by 5.
    const CSize sizeImage = pButton->GetImageSize();
    // For a button 80 wide at the origin and an image of 32 by 32, the box starts as (24, 10, 56,
    // 42) and grows to (19, 5, 61, 47). With the image 10 pixels down and a growth of 5, the box
    // keeps 5 pixels from the top.
    CRect rectImage(CPoint(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + 10), sizeImage);
    rectImage.InflateRect(5, 5);
    pDC->FillRect(rectImage, &G.BrushBarFace);
    const COLORREF clrFrame = IsDarkTheme() && (pButton->IsHighlighted() || pButton->IsDroppedDown())
                                  ? StrongAccentColor
                                  : ColorMenuBorder;
    pDC->Draw3dRect(rectImage, clrFrame, clrFrame);
    // Comes last so that the context drawing lies over the box and the highlight.
    OnDrawRibbonDefaultPaneButtonContext(pDC, pButton);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonLaunchButton(CDC* pDC, CQVTPRibbonLaunchButton* pButton,
                                                        CQVTPRibbonPanel* pPanel)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    OnFillRibbonButton(pDC, pButton);
    int nState;
    // Disabled is tested first so that it overrides an open or pressed state. Pressed counts only
    // while the button is also highlighted, so dragging off a held button brings back the normal
    // arrow.
    if (pButton->IsDisabled())
        nState = IsDarkTheme() ? CQVTPMenuGlyphs::ImageDkGray : CQVTPMenuGlyphs::ImageLtGray;
    else if ((pButton->IsHighlighted() && pButton->IsPressed()) || pButton->IsDroppedDown())
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
    else
        nState = CQVTPMenuGlyphs::ImageBlack2;
    CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdLaunchArrow, pButton->GetRect(), nState);
    // The border follows the fill and the arrow, so neither can cover it.
    OnDrawRibbonButtonBorder(pDC, pButton);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonApplicationButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonApplicationButton(pDC, pButton);
        return;
    }
    CRect rect = pButton->GetRect();
    // Leaves 2 pixels free at the top and at the right; the hot and normal fills cover the same
    // area.
    rect.top += 2;
    rect.right -= 2;
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused() || pButton->IsDroppedDown();
    pDC->FillRect(rect, bHot ? &HotAccentBrush : &AccentBrush);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonDropDownArrow(CDC* pDC, CQVTPRibbonButton* pButton, int nGlyph,
                                                         CRect& rect)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonDropDownArrow(pDC, pButton, nGlyph, rect);
        return;
    }
    int nState;
    // The choice is the one made for launch buttons, except that highlighting is asked of the
    // command part of the button. The rectangle comes by reference but is left unchanged on this
    // path.
    if (pButton->IsDisabled())
        nState = IsDarkTheme() ? CQVTPMenuGlyphs::ImageDkGray : CQVTPMenuGlyphs::ImageLtGray;
    else if ((pButton->IsCommandPartHighlighted() && pButton->IsPressed()) || pButton->IsDroppedDown())
        nState = CQVTPMenuGlyphs::GetStateForBackground(ColorHighlightPressed, TRUE);
    else
        nState = CQVTPMenuGlyphs::ImageBlack2;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rect, nState);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonMinimizeButton(CDC* pDC, CQVTPRibbonMinimizeButton* pButton,
                                                          BOOL bRibbonIsMinimized)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonMinimizeButton(pDC, pButton, bRibbonIsMinimized);
        return;
    }
    int nState = CQVTPMenuGlyphs::ImageBlack;
    // Unlike the arrows above, these glyph colours do not depend on the dark theme. White is
    // reserved for a button that is pressed and highlighted at once.
    if (pButton->IsDisabled())
        nState = CQVTPMenuGlyphs::ImageLtGray;
    else if (pButton->IsPressed() && pButton->IsHighlighted())
        nState = CQVTPMenuGlyphs::ImageWhite;
    const int nGlyph = bRibbonIsMinimized ? CQVTPMenuGlyphs::IdRibbonExpand : CQVTPMenuGlyphs::IdRibbonCollapse;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, pButton->GetRect(), nState);
}

COLORREF CQVTPVisualManagerVS2012::OnDrawRibbonPanel(CDC* pDC, CQVTPRibbonPanel* pPanel, CRect rectPanel,
                                                     CRect rectCaption)
{
    if (!IsFullColor() || pPanel == NULL)
        return CQVTPVisualManagerVS2010::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    // A dropped-down panel is filled across the area of all its elements, with white text to go
    // with the accent. A panel in the ribbon gets just a line at its right edge and keeps the
    // category's fill.
    if (pPanel->m_bIsDroppedDown)
    {
        pDC->FillRect(pPanel->GetAllElementsRect(), &AccentBrush);
        return RGB(255, 255, 255);
    }
    CPen* pOld = pDC->SelectObject(&PenLine);
    Line(pDC, rectPanel.right - 1, rectPanel.top, rectPanel.right - 1, rectPanel.bottom);
    pDC->SelectObject(pOld);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnDrawRibbonProgressBar(CDC* pDC, CQVTPRibbonProgressBar* pProgress,
                                                       CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode)
{
    if (!IsFullColor() || pProgress == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
        return;
    }
    const BOOL bStatusBar = OnStatusBar(pProgress->m_pParentBar);
    const COLORREF clrOutline = bStatusBar ? RGB(255, 255, 255) : G.ColorBtnDkShadow;
    CQVTPDrawManager dm(*pDC);
    // Off the status bar in a light style the track is not filled, so the parent's background
    // shows behind the chunk.
    if (bStatusBar || IsDarkTheme())
        FillRectSafe(pDC, rectProgress, SoftAccentColor);
    if (!rectChunk.IsRectEmpty())
    {
        // The order is track, chunk, outline. The chunk is set in by one pixel on each side, which
        // keeps a gap for the outline drawn last.
        rectChunk.DeflateRect(1, 1);
        FillRectSafe(pDC, rectChunk, AccentColor);
    }
    FrameRectSafe(pDC, rectProgress, clrOutline);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonSliderChannel(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect)
{
    if (!IsFullColor() || pSlider == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    // A slider with the first placement flag is treated as horizontal even if its style has the
    // vertical bit. OnDrawRibbonSliderThumb repeats this test, and the two must agree or the thumb
    // would lie across its channel.
    const BOOL bVert = (pSlider->GetStyle() & 2) != 0 && !pSlider->m_bPlacementFirst;
    OnDrawSliderChannelCtrl(pDC, NULL, bVert, rect, G.IsDrawOnGlass);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonSliderThumb(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect,
                                                       BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (!IsFullColor() || pSlider == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed,
                                                          bIsDisabled);
        return;
    }
    const DWORD dwStyle = pSlider->GetStyle();
    const BOOL bVert = (dwStyle & 2) != 0 && !pSlider->m_bPlacementFirst;
    // Style bits 8 and 4 are passed on as two separate flags, in that order. The comparison with 0
    // turns each bit into a plain 0 or 1.
    OnDrawSliderThumbCtrl(pDC, NULL, rect, bIsHighlighted, bIsPressed, bIsDisabled, bVert, (dwStyle & 8) != 0,
                          (dwStyle & 4) != 0, G.IsDrawOnGlass);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonSliderZoomButton(CDC* pDC, CQVTPRibbonSlider* pSlider, CRect rect,
                                                            BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                            BOOL bIsDisabled)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonSliderZoomButton(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted,
                                                               bIsPressed, bIsDisabled);
        return;
    }
    COLORREF clrLine = G.ColorBarText, clrFill = kNone;
    // The line colour is set beforehand and handed over with the states, so the pen must be
    // created after this call and after the dark correction.
    GetRibbonSliderColors(pSlider, bIsHighlighted, bIsPressed, bIsDisabled, clrLine, clrFill);
    // Holds when exactly one of the two flags is set, given flags of 0 or 1: hot but not pressed,
    // or held with the pointer elsewhere.
    if (bIsHighlighted != bIsPressed && IsDarkTheme())
        clrLine = G.ColorBarDkShadow;
    // A sign of 7 pixels, centred: the horizontal stroke always, the vertical one for zoom in.
    const int nSize = 7;
    const CPoint pt = rect.CenterPoint();
    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOld = pDC->SelectObject(&pen);
    // Half of 7 is 3 in integer division, and a GDI line leaves out its end point. Around x = 10
    // the stroke is drawn from 7 to 14 and covers pixels 7 to 13, which is why 1 is added at the
    // end.
    Line(pDC, pt.x - nSize / 2, pt.y, pt.x + nSize / 2 + 1, pt.y);
    if (!bIsZoomOut)
        Line(pDC, pt.x, pt.y - nSize / 2, pt.x, pt.y + nSize / 2 + 1);
    pDC->SelectObject(pOld);
}

COLORREF CQVTPVisualManagerVS2012::OnDrawRibbonStatusBarSlider(CDC* pDC, CObject* pOwner, CQVTPRibbonSlider* pSlider)
{
    if (!IsFullColor() || pSlider == NULL || pSlider->IsDisabled())
        return CQVTPVisualManagerVS2010::OnDrawRibbonStatusBarSlider(pDC, pOwner, pSlider);
    const CRect rect = pSlider->GetRect();
    // An idle slider is not filled, yet it gets the same white text colour as a filled one.
    // Checked counts like pressed, unless the slider is merely hot, which the first test catches.
    if (pSlider->IsHighlighted() && !pSlider->IsPressed())
        pDC->FillRect(rect, &HotAccentBrush);
    else if ((pSlider->IsHighlighted() && pSlider->IsPressed()) || pSlider->IsChecked())
        FillSolid(pDC, rect, StrongAccentColor);
    return RGB(255, 255, 255);
}

void CQVTPVisualManagerVS2012::OnDrawRibbonButtonBorder(CDC* pDC, CQVTPRibbonButton* pButton)
{
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawRibbonButtonBorder(pDC, pButton);
        return;
    }
    // An edit is framed around its edit box, not around the element, and has a frame in each
    // state. Disabled overrides highlighted, open and focused.
    if (CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton))
    {
        COLORREF clr = ColorComboBorder;
        if (pEdit->IsDisabled())
            clr = DisabledTextColor;
        else if (pEdit->IsHighlighted() || pEdit->IsDroppedDown() || pEdit->IsFocused())
            clr = AccentColor;
        FrameRectSafe(pDC, pEdit->m_rectEdit, clr);
        return;
    }
    // Only checked buttons can get a frame here: hot ones in each style, the others where
    // FrameCheckedRibbonButtons is on. A button that is hot but unchecked relies on its fill.
    if (!pButton->IsChecked() || (!pButton->IsHighlighted() && !FrameCheckedRibbonButtons))
        return;
    const COLORREF clr = pButton->IsDisabled()      ? G.ColorBarShadow
                         : pButton->IsHighlighted() ? ColorHighlightPressed
                                                    : AccentColor;
    FrameRectSafe(pDC, pButton->GetRect(), clr);
}

COLORREF CQVTPVisualManagerVS2012::OnFillRibbonButton(CDC* pDC, CQVTPRibbonButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || pButton == NULL)
        return CQVTPVisualManagerVS2010::OnFillRibbonButton(pDC, pButton);

    // 1. A collapsed panel's own button is drawn by the panel.
    if (pButton->IsCollapsedPanelButton() && !pButton->m_bPlacementFirst && !pButton->m_bPlacementThird)
        return kNone;

    const BOOL bDisabled = pButton->IsDisabled();
    // A disabled button is not made hot by highlighting or an open menu, but focus still counts,
    // so keyboard users can see where they are.
    const BOOL bHot = ((pButton->IsHighlighted() || pButton->IsDroppedDown()) && !bDisabled) || pButton->IsFocused();
    // The current item of a menu-style panel is excluded, so further down it is filled like a
    // normal button instead of a menu item.
    const BOOL bMenuItem = pButton->IsInMenuStylePanel() && !pButton->IsCurrentItem();
    const BOOL bChecked = pButton->IsChecked() != 0;
    CRect rect = pButton->GetRect();

    // 3. An edit: its box in the edit background, the element framed in shadow.
    if (CQVTPRibbonEdit* pEdit = DYNAMIC_DOWNCAST(CQVTPRibbonEdit, pButton))
    {
        CRect rectEdit = pEdit->m_rectEdit;
        // Some edits need their box one pixel wider on the right. The change is made to a copy, so
        // the stored rectangle stays as the layout set it.
        if (pEdit->m_bEditWider)
            rectEdit.right++;
        FillSolid(pDC, rectEdit, bDisabled ? ColorEditDisabled : ColorEditBackground);
        // Edits return right after this frame, so none of the hot or checked fills below reach
        // them. Their state shows in OnDrawRibbonButtonBorder.
        pDC->Draw3dRect(rect, G.ColorBarShadow, G.ColorBarShadow);
        return G.ColorBarText;
    }

    // 4. Default-item mode (a gallery's default entry).
    if (pButton->IsDefaultItemMode() && !pButton->m_bPlacementFirst)
    {
        // Hot wins over checked. A checked entry is filled only if it also has a default sub-item;
        // the rest return a text colour without painting, grey when disabled.
        if (bHot)
            FillSolid(pDC, rect, StrongAccentColor);
        else if (!bDisabled && bChecked && pButton->GetDefaultSubItem() != NULL)
            FillSolid(pDC, rect, HotAccentColor);
        else
            return bDisabled ? RGB(192, 192, 192) : G.ColorBarText; // on the column's own fill
        return RGB(255, 255, 255);
    }

    // 5. Nothing to fill.
    if (!bChecked && !bHot)
        return pButton->m_bPlacementSecond ? RGB(255, 255, 255) : kNone;
    // A checked menu item that is not hot keeps the menu background, so that its check does not
    // look like a highlight. Afterwards each button that is not hot is checked and not a menu
    // item.
    if (bChecked && bMenuItem && !bHot)
        return kNone;

    // 6. A hot split button.
    CRect rectMenu = pButton->GetMenuRect();
    if (!rectMenu.IsRectEmpty() && bHot)
    {
        // The command part is what the menu part leaves free. With a button from 0 to 60 and a
        // menu part from 45 to 60 it spans 0 to 45; if the parts are set apart, the menu part then
        // starts at 46, leaving one free pixel between them. A menu at the bottom splits the
        // height in the same way.
        CRect rectCommand = rect;
        if (pButton->IsMenuOnBottom())
            rectCommand.bottom = rectMenu.top;
        else
            rectCommand.right = rectMenu.left;
        if (pButton->m_bSplitPartsApart)
        {
            if (pButton->IsMenuOnBottom())
                rectMenu.top++;
            else
                rectMenu.left++;
        }
        if (pButton->IsMenuPartHighlighted())
        {
            FillBlendedArea(pDC, rectCommand, pButton->IsPressed() ? &BrushHighlightPressed : &BrushHighlight);
            FrameRectSafe(pDC, rectMenu, ColorHighlight);
            return kNone;
        }
        // Reached when the menu part is not highlighted. A pressed or open button is filled as one
        // piece over its full rectangle, ignoring the split, and needs the text colour for pressed
        // elements.
        if (pButton->IsPressed() || pButton->IsDroppedDown())
        {
            FillBlendedArea(pDC, rect, &BrushHighlightPressed);
            return PressedTextColor;
        }
        FillBlendedArea(pDC, rectMenu, &BrushHighlight);
        FrameRectSafe(pDC, rectCommand, ColorHighlight);
        return kNone;
    }

    // 7. An element with the second placement flag (accent look).
    if (pButton->m_bPlacementSecond)
    {
        // Focus alone makes an element hot without highlighting it, and then neither fill applies:
        // the background stays and the text is still white.
        if (pButton->IsHighlighted() && !pButton->IsPressed())
            pDC->FillRect(rect, &HotAccentBrush);
        else if ((pButton->IsHighlighted() && pButton->IsPressed()) || bChecked)
            FillSolid(pDC, rect, StrongAccentColor);
        return RGB(255, 255, 255);
    }

    // 8. The plain fill.
    const BOOL bPressedFill = (pButton->IsPressed() || pButton->IsDroppedDown()) && !bMenuItem;
    CBrush* pBrush = bPressedFill ? &BrushHighlightPressed : &BrushHighlight;
    // The current item is filled one pixel smaller on each side, so an outline around it would
    // stay clear of the fill.
    if (pButton->IsCurrentItem())
        rect.DeflateRect(1, 1);
    if (bChecked && !bMenuItem)
    {
        // Checked replaces the brush chosen above. A hot checked button gets a brush of its own
        // even while pressed; one at rest looks pressed.
        if (bHot)
            pBrush = &BrushHighlightChecked;
        else
        {
            pBrush = &BrushHighlightPressed;
            // A hot split button has already returned, so this is a checked one at rest: just its
            // command part is filled and the menu part stays plain.
            if (!rectMenu.IsRectEmpty())
            {
                if (pButton->IsMenuOnBottom())
                    rect.bottom = rectMenu.top;
                else
                    rect.right = rectMenu.left;
            }
        }
    }
    FillBlendedArea(pDC, rect, pBrush);
    // Comparing the brush address ties the text colour to the fill really used, so a button
    // checked at rest gets the pressed text colour as well.
    return pBrush == &BrushHighlightPressed ? PressedTextColor : kNone;
}

// ---- grid ---------------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetGridTreeLineColor()
{
    return IsFullColor() ? ColorLine : G.ColorBarText;
}

void CQVTPVisualManagerVS2012::GetGridConditionalColors(CQVTPGridCtrl* pCtrl, COLORREF& clrDataBar,
                                                        COLORREF& clrScaleLow, COLORREF& clrScaleHigh)
{
    // Has to run first: it sets the three colours that the light styles then lighten by 0.2. The
    // dark theme throws them away.
    CQVTPVisualManager::GetGridConditionalColors(pCtrl, clrDataBar, clrScaleLow, clrScaleHigh);
    if (!IsFullColor())
        return;
    if (IsDarkTheme())
    {
        // A COLORREF holds red in its lowest byte, so these are RGB(50, 0, 0), RGB(174, 112, 0)
        // and RGB(0, 100, 0).
        clrDataBar = 0x32;
        clrScaleLow = 0x70AE;
        clrScaleHigh = 0x6400;
        return;
    }
    clrDataBar = DM::LightenColor(clrDataBar, 0.2);
    clrScaleLow = DM::LightenColor(clrScaleLow, 0.2);
    clrScaleHigh = DM::LightenColor(clrScaleHigh, 0.2);
}

BOOL CQVTPVisualManagerVS2012::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    // The older look fills the whole record first, and the code below replaces parts of it.
    // Entries not set here, and borders passed back in unchanged, keep that look's values.
    const BOOL bResult = CQVTPVisualManagerVS2010::GetGridColors(pCtrl, colors);
    if (!IsFullColor())
        return bResult;
    const COLORREF face = G.ColorBarFace, text = G.ColorBarText, shadow = G.ColorBarShadow,
                   light = G.ColorBarLight;
    // Text on the soft accent is white if that colour has a dark channel and black otherwise, so
    // selected rows stay readable in each style.
    const COLORREF W = HasDarkChannel(SoftAccentColor) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // Resets the gradient to kNone so that a second colour left by the older look does not
    // survive. Border and text are passed by value, so an entry's own border may be handed in to
    // keep it.
    auto set = [](CQVTPGridColorData& d, COLORREF fill, COLORREF border, COLORREF txt) {
        d.m_clrBackground = fill;
        d.m_clrGradient = kNone;
        d.m_clrBorder = border;
        d.m_clrText = txt;
    };
    colors.m_clrBackground = light;
    colors.m_clrText = text;
    colors.m_clrHorzLine = colors.m_clrVertLine = shadow;
    const COLORREF even = DM::MixColorsWeighted(face, G.ColorBarHilite, 1, 1, 1);
    set(colors.m_EvenColors, even, colors.m_EvenColors.m_clrBorder, text);
    set(colors.m_OddColors, Style == 1 || Style == 2 ? light : DM::DarkenColor(even, 0.01),
        colors.m_OddColors.m_clrBorder, text);
    // Style 2 keeps the older look's colours for selected cells and selected headers, but the
    // selected group rows below are set for each style.
    if (Style != 2)
    {
        set(colors.m_SelColors, SoftAccentColor, colors.m_SelColors.m_clrBorder, W);
        set(colors.m_HeaderSelColors, SoftAccentColor, shadow, W);
    }
    set(colors.m_LeftOffsetColors, light, shadow, text);
    // The header background is cleared in each full-colour style, while gradient, border and text
    // change only outside Style 2.
    colors.m_HeaderColors.m_clrBackground = kNone;
    if (Style != 2)
    {
        colors.m_HeaderColors.m_clrGradient = kNone;
        colors.m_HeaderColors.m_clrBorder = shadow;
        colors.m_HeaderColors.m_clrText = text;
    }
    set(colors.m_GroupColors, face, shadow, text);
    set(colors.m_GroupSelColors, SoftAccentColor, shadow, W);
    // TRUE is returned even if the older look answered FALSE, because the record has been filled
    // in here.
    return TRUE;
}

COLORREF CQVTPVisualManagerVS2012::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillGridGroupBackground(pDC, rect);
    pDC->FillRect(rect, &G.BrushBarFace);
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawGridSelectionBorder(pCtrl, pDC, rect);
        return;
    }
    // The rectangle is filled, not framed, so anything painted there earlier is covered.
    FillSolid(pDC, rect, IsDarkTheme() ? RGB(62, 109, 171) : RGB(183, 203, 228));
}

// ---- planner ----------------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView,
                                                                      const CQVTPAppointment* pApp, int nFurther1,
                                                                      int nFurther2)
{
    // The older look answers only if nFurther1 is not 0 and bit 4 of nFurther2 is clear. So (1, 2)
    // goes there, while (0, 2) and (1, 4) get the fixed value below, whose high byte is set and
    // which is therefore no plain RGB colour.
    if (!IsFullColor() || (nFurther1 != 0 && (nFurther2 & 4) == 0))
        return CQVTPVisualManagerVS2010::GetPlannerAppointmentDurationColor(pView, pApp, nFurther1, nFurther2);
    return 0xFF000000;
}

COLORREF CQVTPVisualManagerVS2012::GetPlannerSelectionColor(CQVTPPlannerView* pView)
{
    return IsFullColor() ? AccentColor : G.ColorHilite;
}

COLORREF CQVTPVisualManagerVS2012::GetPlannerSeparatorColor(CQVTPPlannerView* pView)
{
    return IsFullColor() ? PlannerNonWorkingColor : G.ColorWindowFrame;
}

COLORREF CQVTPVisualManagerVS2012::GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours,
                                                           BOOL bHourStart)
{
    // The theme's line colours apply only to a view that still has the standard working colour. A
    // view with a colour of its own goes to the 2003 look, whose answer is not tied to this
    // palette.
    if (!IsFullColor() || GetPlannerViewColor(pView) != PlannerWorkingColor)
        return CQVTPVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHourStart);
    // The third argument marks the half-hour line.
    if (bHourStart)
        return PlannerNonWorkingColor;
    // The line test above comes first and so covers working and other hours alike. Style 1 skips
    // the blended colour and uses the shadow colour for the remaining lines at all hours.
    if (bWorkingHours && Style != 1)
        return GetPlannerHourLineColorEx(pView);
    return G.ColorBarShadow;
}

COLORREF CQVTPVisualManagerVS2012::GetPlannerViewColorEx(CQVTPPlannerView* pView)
{
    // The same condition as for the hour lines, so background and lines switch to the 2003 look
    // together.
    if (!IsFullColor() || GetPlannerViewColor(pView) != PlannerWorkingColor)
        return CQVTPVisualManager2003::GetPlannerViewColorEx(pView);
    return G.ColorBarHilite;
}

COLORREF CQVTPVisualManagerVS2012::GetPlannerHourLineColorEx(CQVTPPlannerView* pView)
{
    if (!IsFullColor() || GetPlannerViewColor(pView) != PlannerWorkingColor)
        return CQVTPVisualManager2003::GetPlannerHourLineColorEx(pView);
    // Blends the two colours that make up the planner's surroundings, with 15 as the share in
    // Style 0 and 50 in the others; GetPlannerHourLineColor uses the result for working hours.
    return DM::BlendColors(G.ColorBarHilite, G.ColorBarFace, Style == 0 ? 15 : 50);
}
