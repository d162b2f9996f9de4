// The VS2013 look: the VS2012 colours with a softer hot fill and lighter menus, the blue
// style's own yellow highlight family, and the tab and menu-button painters that differ.
#include "QVTPVisualManagerVS2013.h"
#include "QVTPPaintSupport.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPToolbarMenuButton.h"

#include <algorithm>

#define G qvtpGlobalData

typedef CQVTPDrawManager DM;

namespace
{
// UpdateAccentColors gives this colour to both ends of the caption and bar gradients, so the
// gradient fill in OnEraseTabsArea comes out even. OnDrawTab darkens it for a hot tab.
const COLORREF kBlueTabArea = RGB(77, 96, 130);
} // namespace

// ---- colours ------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2013::SetupBarGradientColors()
{
    // The inherited pass runs first because the lines below replace some of its results. Style 0
    // keeps all of them, and so does a display without full colour.
    CQVTPVisualManagerVS2012::SetupBarGradientColors();
    if (!IsFullColor())
        return;
    if (Style == 1)
        G.ColorBarLight = RGB(70, 70, 75);
    else if (Style == 2)
    {
        G.ColorBarHilite = RGB(252, 252, 252);
        G.ColorBarLight = RGB(220, 224, 236);
    }
}

void CQVTPVisualManagerVS2013::UpdateAccentColors()
{
    // This has to come first: it works out the accent colours that are read below, and it would
    // overwrite the values assigned here if it ran later.
    CQVTPVisualManagerVS2012::UpdateAccentColors();

    const COLORREF face = G.ColorBarFace, text = G.ColorBarText, hilite = G.ColorBarHilite;
    const COLORREF A = AccentColor;
    const BOOL bDark = Style == 1;
    const BOOL bBlue = Style == 2;

    if (bBlue)
        DisabledTextColor = RGB(128, 128, 128);

    // The dark style keeps the inherited highlight. In style 0 the accent choice 0 has a fixed
    // colour, and other choices derive a light tone from the accent itself.
    if (bBlue)
        ColorHighlight = RGB(253, 244, 191);
    else if (!bDark)
        ColorHighlight = AccentChoice == 0 ? RGB(201, 222, 245) : DM::SetColorLightness(A, 0.9);
    if (bBlue)
    {
        ColorHighlightChecked = RGB(253, 244, 191);
        ColorHighlightPressed = RGB(255, 242, 157);
    }
    // This copies the highlight chosen just above, so it must follow that choice. The gradients,
    // the drop button and the menu item border below depend on the same order.
    if (!bDark)
        ColorHighlightMenuItem = ColorHighlight;
    if (bBlue)
    {
        // Both ends of each pair are equal, which turns the gradient fills into solid ones.
        ColorHighlightGradientLight = ColorHighlightGradientDark = RGB(253, 244, 191);
        ColorHighlightDnGradientLight = ColorHighlightDnGradientDark = RGB(255, 242, 157);
        ColorMenuLight = RGB(234, 240, 255);
        ColorLightFace = RGB(234, 240, 255);
        ColorPopupMenuGradientLight = RGB(242, 244, 254);
        ColorDockingCaptionActiveDark = ColorDockingCaptionActiveLight = ColorDockingCaptionActiveLower =
            RGB(255, 242, 157);
        ControlBackColor = hilite;
        ColorCaptionGradientDark = ColorCaptionGradientLight = kBlueTabArea;
        ColorBarGradientDark = ColorBarGradientLight = kBlueTabArea;
        ColorToolBarGradientDark = ColorToolBarGradientLight = RGB(207, 214, 229);
        ActiveAutoHideButtonColor = A;
        AutoHideButtonColor = kBlueTabArea;
    }
    else
    {
        if (!bDark)
            ColorMenuLight = RGB(246, 246, 246);
        ColorBarGradientDark = ColorBarGradientLight = ColorHighlight;
    }
    DropButtonHotColor = bDark ? face : ColorHighlight;

    // What the VS2012 pass derived from the hot and pressed fills follows the new values;
    // the caption-button hot colour keeps the VS2012 one.
    if (!bBlue)
        ColorMenuItemBorder = ColorHighlight;
    // The text colour is judged against the pressed fill and must be set after it. The dark style
    // skips the test and uses the bar text.
    PressedTextColor = bDark ? text : HasDarkChannel(ColorHighlightPressed) ? hilite : text;
}

// ---- painters -----------------------------------------------------------------------------------

void CQVTPVisualManagerVS2013::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted, CQVTPToolbarComboBoxButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || Style != 0 || G.IsDrawOnGlass)
    {
        CQVTPVisualManagerVS2012::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
        return;
    }
    // Disabled takes precedence over highlighted. The dropped state has no influence on this path,
    // where the frame is a single colour on all four sides.
    const COLORREF clr = bDisabled ? G.ColorBarShadow : bIsHighlighted ? StrongAccentColor : ColorComboBorder;
    pDC->Draw3dRect(rect, clr, clr);
}

void CQVTPVisualManagerVS2013::OnFillMenuButtonInterior(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                        int state)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillMenuButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // NULL is tested first, since the rest reads the button. A highlighted button gets past this
    // line in style 1 only.
    if (pButton == NULL || (pButton->m_nStyle & 0x10000) == 0 || (pButton->m_nStyle & 0x40000) != 0 ||
        pButton->IsKindOf(RUNTIME_CLASS(CQVTPCustomizeMenuButton)) || (state == ButtonsIsHighlighted && Style != 1))
        return;
    // A button with an image is filled like an ordinary toolbar button, and
    // OnDrawMenuItemButtonBorder likewise draws a border just for those in full colour.
    if (pButton->GetImage() >= 0)
    {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    rect.DeflateRect(1, 1);
    // Highlighted can only mean style 1 here, as the other styles have already returned. Other
    // states get the bar face, one pixel inside the button.
    CBrush br(state == ButtonsIsHighlighted ? DM::LightenColor(ColorHighlight, 0.1) : G.ColorBarFace);
    pDC->FillRect(rect, &br);
}

void CQVTPVisualManagerVS2013::OnDrawMenuItemButtonBorder(CDC* pDC, CQVTPToolbarButton* pButton, CRect rect,
                                                          int state)
{
    if (IsFullColor() && (pButton == NULL || pButton->GetImage() < 0))
        return;
    CQVTPVisualManagerVS2012::OnDrawMenuItemButtonBorder(pDC, pButton, rect, state);
}

// ---- tabs -----------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2013::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // Only classic windows that hold no documents take this path, the same ones whose tabs
    // OnDrawTab paints itself in style 2.
    if (IsFullColor() && Style == 2 && pTabWnd != NULL && pTabWnd->IsClassicStyle() && !pTabWnd->IsMDITab())
    {
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rect, ColorCaptionGradientDark, ColorCaptionGradientLight, TRUE);
        return;
    }
    CQVTPVisualManagerVS2012::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CQVTPVisualManagerVS2013::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsFullColor() || pTabWnd == NULL || !pTabWnd->IsClassicStyle())
    {
        CQVTPVisualManagerVS2012::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    if (pTabWnd->IsMDITab())
    {
        // The document tabs keep the VS2012 look; the blue style's hot tab takes the pressed fill.
        if (Style != 2)
        {
            CQVTPVisualManagerVS2012::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
            return;
        }
        // The pressed fill is handed to the inherited painter through the shared highlight member.
        // The old value must be restored, because OnDrawTab and other painters keep using it.
        const COLORREF clrHot = ColorHighlight;
        ColorHighlight = ColorHighlightPressed;
        CQVTPVisualManagerVS2012::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        ColorHighlight = clrHot;
        return;
    }

    // The location flag: the pages lie below the tabs.
    const BOOL bPagesBelow = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    // An active tab never counts as hot, so hovering over it changes neither fill nor text.
    const BOOL bHot = !bIsActive && pTabWnd->GetHighlightedTab() == iTab;
    if (bIsActive)
    {
        // The rectangle itself grows by one pixel towards the pages, so the band, the outline and
        // the text below all work with the larger size.
        if (bPagesBelow)
            rectTab.bottom++;
        else
            rectTab.top--;
        CBrush br(ControlBackColor);
        pDC->FillRect(rectTab, &br);
    }
    else if (bHot)
    {
        CRect rectHot = rectTab;
        rectHot.DeflateRect(1, 1);
        if (Style == 2)
        {
            CBrush br(DM::DarkenColor(ColorCaptionGradientDark, 0.1));
            pDC->FillRect(rectHot, &br);
        }
        else
            pDC->FillRect(rectHot, &BrushHighlight);
    }

    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    if (clrTab != (COLORREF)-1)
    {
        // An active tab is measured after it has grown: a height of 23 becomes 24 and gives a band
        // of 4, while the same tab inactive gives 3, which is also the minimum.
        const int nBand = std::max(rectTab.Height() / 6, 3);
        CRect rectBand = rectTab;
        rectBand.DeflateRect(bIsActive ? 1 : 2, 0);
        if (bPagesBelow)
        {
            rectBand.bottom = rectBand.top + nBand;
            // The tab gives up the height of the band, so outline and text keep clear of it. The
            // band rectangle was copied before this and is not affected.
            rectTab.top += nBand;
        }
        else
        {
            rectBand.top = rectBand.bottom - nBand;
            rectTab.bottom -= nBand;
        }
        CBrush br(clrTab);
        pDC->FillRect(rectBand, &br);
    }

    if (bIsActive)
    {
        CPen pen(PS_SOLID, 1, G.ColorBarShadow);
        // The outline has three sides and stays open towards the pages. LineTo leaves out its end
        // point, so the last stroke aims one pixel beyond the edge: with bottom 25 it goes to y 25
        // and paints down to row 24.
        CPen* pOld = pDC->SelectObject(&pen);
        if (bPagesBelow)
        {
            pDC->MoveTo(rectTab.left, rectTab.bottom - 1);
            pDC->LineTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.right - 1, rectTab.top);
            pDC->LineTo(rectTab.right - 1, rectTab.bottom);
        }
        else
        {
            pDC->MoveTo(rectTab.left, rectTab.top);
            pDC->LineTo(rectTab.left, rectTab.bottom - 1);
            pDC->LineTo(rectTab.right - 1, rectTab.bottom - 1);
            pDC->LineTo(rectTab.right - 1, rectTab.top - 1);
        }
        // The old pen must be back in the device context before the local pen is destroyed at the
        // end of this block, since a selected pen cannot be deleted properly.
        pDC->SelectObject(pOld);
    }

    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == (COLORREF)-1)
    {
        // In style 2 a hot tab keeps the light text of an inactive one, because its fill is merely
        // a darker shade of the strip. The other styles switch to the accent for hot tabs as well.
        if (Style == 2)
            clrText = bIsActive ? StrongAccentColor : G.ColorBarLight;
        else
            clrText = bIsActive || bHot ? StrongAccentColor : G.ColorBarText;
    }
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}
