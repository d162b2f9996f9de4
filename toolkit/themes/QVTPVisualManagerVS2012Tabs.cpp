// The VS2012 look of tab windows: flat tabs without outline, a one-pixel separator between
// inactive tabs, a solid fill for the active and the hot tab, and for document tab groups a
// coloured band under the strip.
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"

#define G qvtpGlobalData

namespace
{
// Neither flat nor of the shaped style codes 4 to 8, and not left to its own look.
BOOL IsPlain(const CQVTPBaseTabWnd* pTabWnd)
{
    // NULL yields FALSE, so a caller may use the pointer freely once this test has succeeded.
    // OnDrawTabsFrameBorder relies on that when it asks for IsMDITab in the same condition.
    return pTabWnd != NULL && !pTabWnd->IsFlatTabs() && !pTabWnd->IsStyleCode4() && !pTabWnd->IsStyleCode5() &&
           !pTabWnd->IsStyleCode6or7() && !pTabWnd->IsStyleCode8() && !pTabWnd->HasOwnLookOnly();
}

// The group of a document window has the focus: both state values set.
BOOL IsActiveGroup(const CQVTPBaseTabWnd* pTabWnd)
{
    // There is no NULL test here. Callers must have ruled out a missing window first, as the
    // frame, tab and glyph painters do.
    return pTabWnd->GetTabsValueA() && pTabWnd->GetTabsValueB();
}
} // namespace

// ---- answers -------------------------------------------------------------------------------------------

int CQVTPVisualManagerVS2012::GetTabsMargin(const CQVTPBaseTabWnd* pTabWnd, BOOL bFlag)
{
    // Style 2 passes this test only with a flat tab window and then ends up with margin 0. With no
    // window, or a window that is not flat, it keeps the inherited margin.
    if (!IsFullColor() || (Style == 2 && (pTabWnd == NULL || !pTabWnd->IsFlatTabs())))
        return CQVTPVisualManagerVS2010::GetTabsMargin(pTabWnd, bFlag);
    return Style == 1 ? 3 : 0;
}

CFont* CQVTPVisualManagerVS2012::GetTabActiveTextFont(const CQVTPBaseTabWnd* pTabWnd)
{
    // This test is wider than IsPlain: document windows of style codes 6 to 8 get NULL as well.
    // Other windows take the inherited font.
    if (pTabWnd != NULL && pTabWnd->IsMDITab() && !pTabWnd->HasOwnLookOnly() && !pTabWnd->IsFlatTabs() &&
        !pTabWnd->IsStyleCode4() && !pTabWnd->IsStyleCode5())
        return NULL;
    return CQVTPVisualManagerVS2010::GetTabActiveTextFont(pTabWnd);
}

BOOL CQVTPVisualManagerVS2012::IsTabColored(const CQVTPBaseTabWnd* pTabWnd, int iTab)
{
    // Style 2 leaves the decision to the inherited rule. In the other styles an own colour counts
    // only on style code 8 or classic windows, and it has to be set for this very tab.
    if (Style == 2)
        return CQVTPVisualManagerVS2010::IsTabColored(pTabWnd, iTab);
    return pTabWnd != NULL && (pTabWnd->IsStyleCode8() || pTabWnd->IsClassicStyle()) &&
           pTabWnd->GetTabBkColor(iTab) != kNone;
}

void CQVTPVisualManagerVS2012::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    if (Style == 2)
    {
        CQVTPVisualManagerVS2010::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                    clrLight, pbrFace, pbrBlack);
        return;
    }
    // The base class fills every output parameter first, because the lines below replace just two
    // of them and read clrBlack. Moving the override ahead of this call would lose it.
    CQVTPVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
    if (IsFullColor() && pTabWnd != NULL && !pTabWnd->m_bSeparateLook && !pTabWnd->IsFlatTabs())
    {
        clrFace = clrBlack;
        // The caller receives the address of a shared brush, not a new one, and must not delete
        // it.
        pbrFace = &BrushMainBackground;
    }
}

COLORREF CQVTPVisualManagerVS2012::GetTabTextColorEx(CQVTPBaseTabWnd* pTab)
{
    // The result depends on DrawingTabIndex, which has to name the tab being painted when this is
    // called. In style 0, index 2 with active tab 2 gives ColorBarHilite, while index 3 gives
    // ColorBarText. A negative index never counts as active.
    if (!IsFullColor())
        return G.ColorWindowText;
    if (Style != 0)
        return G.ColorBarText;
    // The tab being drawn is the active one.
    const BOOL bActive = pTab != NULL && DrawingTabIndex >= 0 && DrawingTabIndex == pTab->GetActiveTab();
    return bActive ? G.ColorBarHilite : G.ColorBarText;
}

// ---- the strip -----------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // Style 2 is sorted out first, so the conditions after it concern the other styles alone. The
    // NULL test has to stay ahead of the member calls in the same condition.
    if (Style == 2)
        CQVTPVisualManagerVS2010::OnEraseTabsArea(pDC, rect, pTabWnd);
    else if (!IsFullColor() || pTabWnd == NULL || pTabWnd->IsFlatTabs() || pTabWnd->m_bIsDlgControl)
        CQVTPVisualManagerXP::OnEraseTabsArea(pDC, rect, pTabWnd);
    else
        // The Office XP fill, with the bar face: its tab brush still holds the VS2010 refresh's
        // light colour, under which the dark style's light tab text could not be read.
        pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManagerVS2012::OnEraseTabsFrame(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, BOOL bVertical,
                                                CRect rect, CBrush* pBrush, CPen* pPen)
{
    // Neither Style nor the colour depth matters here, unlike in OnEraseTabsArea. The brush and
    // pen passed in reach only the inherited painter; a window that is not flat gets the bar face
    // over the whole rectangle.
    if (pTabWnd == NULL || pTabWnd->IsFlatTabs())
    {
        CQVTPVisualManagerVS2010::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

BOOL CQVTPVisualManagerVS2012::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    // TRUE tells the caller that the area has been filled. For the remaining windows the VS2008
    // painter both paints and supplies the answer.
    if (IsPlain(pTabWnd))
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        return TRUE;
    }
    return CQVTPVisualManagerVS2008::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
}

void CQVTPVisualManagerVS2012::OnDrawTabsFrameBorder(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rect,
                                                     COLORREF clr, CPen* pPen)
{
    // FillSolidRect changes the background colour of the device context, so the keeper is created
    // before any painting and lives until the method returns.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsPlain(pTabWnd) || !pTabWnd->IsMDITab())
    {
        CQVTPVisualManagerVS2010::OnDrawTabsFrameBorder(pDC, pTabWnd, rect, clr, pPen);
        return;
    }
    // The active tab's own colour takes precedence for the band. Without one, the colour shows
    // whether the group has the focus, with a separate pair for style 2.
    COLORREF clrBand = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrBand == kNone)
    {
        if (IsActiveGroup(pTabWnd))
            clrBand = Style == 2 ? ColorHighlight : AccentColor;
        else
            clrBand = Style == 2 ? ColorMenuLight : G.ColorBarShadow;
    }
    const int nBorder = pTabWnd->GetTabBorderSize();
    CRect rectInner = rect;
    // The strips stay clear of the side borders. With border size 3 and a rectangle from 0,0 to
    // 100,50, they run from x 4 to 96, the upper one from y 1 to 4 and the lower one from y 46 to
    // 49.
    rectInner.DeflateRect(nBorder + 1, 0);
    const CRect rectTop(rectInner.left, rect.top + 1, rectInner.right, rect.top + 1 + nBorder);
    const CRect rectBottom(rectInner.left, rect.bottom - 1 - nBorder, rectInner.right, rect.bottom - 1);
    const BOOL bTabsAtTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;
    // The coloured strip goes to the side where the tabs are, and the opposite side is painted in
    // the bar face.
    pDC->FillSolidRect(rectTop, bTabsAtTop ? clrBand : G.ColorBarFace);
    pDC->FillSolidRect(rectBottom, bTabsAtTop ? G.ColorBarFace : clrBand);
}

// ---- tabs ----------------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                         const CQVTPBaseTabWnd* pTabWnd)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // The index is checked before anything is asked about the tab, so the colour queries below
    // work with an existing tab. A missing window or an index out of range is left to the
    // inherited painter.
    if (pTabWnd == NULL || iTab < 0 || iTab >= pTabWnd->GetTabsNum())
    {
        CQVTPVisualManagerVS2010::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    if (pTabWnd->IsStyleCode5())
    {
        CQVTPVisualManagerXP::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const COLORREF clrOwn = pTabWnd->GetTabBkColor(iTab);
    const BOOL bClassic = pTabWnd->IsClassicStyle();
    const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
    // What gets past this condition is a full-colour tab of a style other than 2, on a window that
    // is not flat, has no look of its own and no style code from 4 to 8. If the tab has its own
    // colour, the window must also be classic.
    if (!IsFullColor() || Style == 2 || pTabWnd->HasOwnLookOnly() || pTabWnd->IsFlatTabs() ||
        pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode6or7() || pTabWnd->IsStyleCode8() ||
        (clrOwn != kNone && !bClassic))
    {
        // The one-note shape draws its hot tab white, except an inactive one in the dark style.
        const BOOL bWhiteHot = pTabWnd->IsStyleCode4() && bHot && (Style != 1 || bIsActive);
        // The inherited painter takes no colour argument for this, so the white is passed through
        // the shared member. It must be put back afterwards, or later painting that reads the
        // member would turn white too.
        const COLORREF clrSaved = ColorHighlightMenuItem;
        if (bWhiteHot)
            ColorHighlightMenuItem = kWhite;
        CQVTPVisualManagerVS2010::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        ColorHighlightMenuItem = clrSaved;
        return;
    }

    const BOOL bDocument = pTabWnd->IsMDITab();
    const BOOL bTabsAtTop = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_TOP;

    // A separator at the left of an inactive tab, but not right after the active one.
    if (!bIsActive && iTab > 0 && clrOwn == kNone && !bDocument && pTabWnd->GetActiveTab() != iTab - 1)
    {
        CPen* pOldPen = pDC->SelectObject(Style == 1 ? &PenSeparator2 : &PenLine);
        // LineTo leaves out its end point. For a tab from y 0 to 20 the separator covers rows 1 to
        // 18, one row short of the tab at each end.
        pDC->MoveTo(rectTab.left, rectTab.top + 1);
        pDC->LineTo(rectTab.left, rectTab.bottom - 1);
        pDC->SelectObject(pOldPen);
        // Fill and text start to the right of the separator, so a hot fill does not paint over it.
        // The rectangle is a copy, and the caller's one keeps its size.
        rectTab.left++;
    }

    // A tab that is neither active nor hot gets no fill, and whatever was erased beneath it stays
    // visible.
    if (bIsActive || bHot)
    {
        COLORREF clrFill = G.ColorBarLight;
        // Active is tested before hot, so an active tab under the cursor keeps its active fill.
        // The initial ColorBarLight remains only for a hot tab outside document groups.
        if (bIsActive && !bDocument)
            clrFill = ColorHighlight;
        else if (bIsActive)
            clrFill = IsActiveGroup(pTabWnd) ? AccentColor : IsDarkTheme() ? G.ColorBarLight : G.ColorBarShadow;
        else if (bDocument)
            clrFill = SoftAccentColor;
        CRect rectFill = rectTab;
        // One pixel is left free at each side, matching the inset of the colour band below.
        if (clrOwn != kNone)
            rectFill.DeflateRect(1, 0);
        // The fill reaches one pixel towards the pages so that the tab joins them. Only this copy
        // grows, and the text is still laid out in rectTab.
        if (bTabsAtTop)
            rectFill.bottom++;
        else
            rectFill.top--;
        pDC->FillSolidRect(rectFill, clrFill);
    }

    // An own colour on a classic window shows as a band along the edge away from the pages.
    if (clrOwn != kNone)
    {
        // The band is a sixth of the tab height but at least 3 pixels: a height of 24 gives 4, and
        // a height of 12 would give 2 and is raised to 3. It is drawn after the fill, which would
        // otherwise cover it.
        const int nBand = std::max<int>(rectTab.Height() / 6, 3);
        CRect rectBand = rectTab;
        rectBand.DeflateRect(1, 0);
        if (bTabsAtTop)
            rectBand.bottom = rectBand.top + nBand;
        else
            rectBand.top = rectBand.bottom - nBand;
        pDC->FillSolidRect(rectBand, clrOwn);
    }

    // A text colour set for the tab wins over the state colours. White is chosen just for document
    // tabs on an accent fill, that is, the active tab of a focused group or a hot tab.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == kNone)
    {
        if (!bDocument)
            clrText = bIsActive || bHot ? StrongAccentColor : G.ColorBarText;
        else if (bIsActive)
            clrText = IsActiveGroup(pTabWnd) ? kWhite : G.ColorBarText;
        else
            clrText = bHot ? kWhite : G.ColorBarText;
    }
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManagerVS2012::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                                const CQVTPBaseTabWnd* pTabWnd, COLORREF clrText)
{
    // OnDrawTab above passes a resolved colour and skips this block, which serves callers passing
    // kNone. The colour is set on the device context and clrText goes on unchanged. An active tab
    // outside style code 8 keeps the text colour already selected.
    if (IsFullColor() && pTabWnd != NULL && clrText == kNone &&
        (pTabWnd->GetTabBkColor(iTab) == kNone || pTabWnd->IsClassicStyle()))
    {
        const BOOL bHot = pTabWnd->GetHighlightedTab() == iTab;
        if (pTabWnd->IsStyleCode8() && (bIsActive || bHot))
            pDC->SetTextColor(StrongAccentColor);
        else if (!bIsActive && Style != 2 && !pTabWnd->HasOwnLookOnly())
            pDC->SetTextColor(G.ColorBarText);
    }
    CQVTPVisualManagerVS2010::OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}

void CQVTPVisualManagerVS2012::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton,
                                                    int nGlyph, int nState, BOOL bIsActive)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (pTabWnd != NULL && pTabWnd->IsStyleCode5())
    {
        CQVTPVisualManagerXP::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
        return;
    }
    // State 1 is pressed (and hot: the cursor is on the button), 2 hot.
    const BOOL bPressed = nState == ButtonsIsPressed;
    // Pressed counts as hot as well, so code meant for hovering alone must also test for not
    // pressed, as the document branch below does.
    const BOOL bHot = bPressed || nState == ButtonsIsHighlighted;
    const int iTab = DrawingTabIndex;
    const BOOL bOwnColor = pTabWnd != NULL && pTabWnd->GetTabBkColor(iTab) != kNone;
    const BOOL bActiveTab = pTabWnd != NULL && iTab >= 0 && iTab == pTabWnd->GetActiveTab();
    // A missing window makes this FALSE, and the code after the next return relies on that to use
    // pTabWnd unchecked. A tab with its own colour on a window that is not classic qualifies only
    // while its button is hot or pressed.
    BOOL bFlat = pTabWnd != NULL && (!bOwnColor || pTabWnd->IsClassicStyle() || bPressed || bHot);
    if (bFlat && bActiveTab && !bPressed &&
        (pTabWnd->IsStyleCode4() || pTabWnd->IsStyleCode6or7() || pTabWnd->IsStyleCode8()))
        bFlat = FALSE;
    if (!IsFullColor() || Style == 2 || !bFlat)
    {
        CQVTPVisualManagerVS2010::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
        return;
    }

    rectButton.DeflateRect(1, 1);
    // The glyph starts white when pressed or in style 1, and black otherwise. The branches below
    // change it where the fill behind it calls for that.
    int nGlyphState = (bPressed && bHot) || Style == 1 ? CQVTPMenuGlyphs::ImageWhite : CQVTPMenuGlyphs::ImageBlack;
    if (pTabWnd->IsMDITab())
    {
        const BOOL bActiveGroup = bActiveTab && IsActiveGroup(pTabWnd);
        if (bActiveGroup || (pTabWnd->IsClassicStyle() && pTabWnd->GetHighlightedTab() == iTab))
            nGlyphState = CQVTPMenuGlyphs::ImageWhite;
        // The fill depends on whether the button sits on the active tab of a focused group, so
        // that it stands out from the accent fill beneath. At rest nothing is filled and the glyph
        // lies directly on the tab.
        if (bHot && !bPressed)
        {
            pDC->FillRect(rectButton, bActiveGroup ? &SoftAccentBrush : &HotAccentBrush);
            nGlyphState = CQVTPMenuGlyphs::ImageWhite;
        }
        else if (bPressed)
        {
            if (bActiveGroup)
                pDC->FillSolidRect(rectButton, StrongAccentColor);
            else
                pDC->FillRect(rectButton, &AccentBrush);
            nGlyphState = CQVTPMenuGlyphs::ImageWhite;
        }
        CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton, nGlyphState);
        return;
    }

    if (bPressed)
        pDC->FillSolidRect(rectButton, bHot ? AccentColor : G.ColorBarShadow);
    // This overrides the white that style 1 chose above: the active tab of a flat window gets a
    // black glyph unless the button is pressed.
    if (pTabWnd->IsFlatTabs() && !bPressed && bActiveTab)
        nGlyphState = CQVTPMenuGlyphs::ImageBlack;
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton, nGlyphState);
    // The frame comes last so that neither the fill nor the glyph covers it.
    if (bPressed)
        pDC->Draw3dRect(rectButton, ColorMenuItemBorder, ColorMenuItemBorder);
}

// ---- strip buttons -------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton,
                                                 CQVTPBaseTabWnd* pWndTab)
{
    if (Style == 2)
    {
        CQVTPVisualManagerVS2010::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    if (pWndTab == NULL || !pWndTab->IsStyleCode8())
    {
        CQVTPVisualManagerXP::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // A button that is missing or has no window yet counts as state 0 and gets the plain bar face.
    const UINT nState = pButton != NULL && pButton->GetSafeHwnd() != NULL ? pButton->GetState() : 0;
    // The pushed bit matters only together with the hot bit. A button held down while the cursor
    // is elsewhere is erased like one at rest.
    if (nState & BST_HOT)
        pDC->FillRect(rect, (nState & BST_PUSHED) ? &BrushHighlight : &BrushMenuButtonDroppedVS2005);
    else
        pDC->FillRect(rect, &G.BrushBarFace);
}

// A frame appears only in style 2 with the highlighted bit set, so state 3 draws one and state 1
// does not. TRUE is returned in either case, and the rectangle is left as it came.
BOOL CQVTPVisualManagerVS2012::OnDrawTabsButtonFrame(CDC* pDC, CRect& rect, CQVTPButton* /*pButton*/, UINT uiState)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    // States: 1 pushed, 2 highlighted.
    if (Style == 2 && (uiState & 2))
        pDC->Draw3dRect(rect, ColorMenuItemBorder, ColorMenuItemBorder);
    return TRUE;
}

BOOL CQVTPVisualManagerVS2012::OnDrawTabBorderTheme(CDC* pDC, CRect rect, CQVTPBaseTabWnd* pTab)
{
    if (Style == 2)
        return CQVTPVisualManagerVS2010::OnDrawTabBorderTheme(pDC, rect, pTab);
    // The interface hands the tab window: its pressed or hot tab decides.
    if (pTab != NULL && pTab->m_iPressed >= 0)
        pDC->FillRect(rect, &SoftAccentBrush);
    else if (pTab != NULL && pTab->GetHighlightedTab() >= 0)
        pDC->FillRect(rect, &BrushHighlight);
    return TRUE;
}
