// The Office 2007 look of tab windows: the 3-D and flat tab shapes from the style's tab images;
// every other shape keeps the Office 2003 drawing.
#include "QVTPVisualManager2007.h"

#include "QVTPBaseTabWnd.h"
#include "QVTPButton.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPXmlThemeSupport.h"

// Tells whether the 2007 drawing applies to this tab window. The null test comes first because the
// tests after it call through the pointer, and a NULL window yields FALSE, so the strip, fill and
// button methods that use this can send it to the base class before touching it. Style code 8 is
// not ruled out here; OnEraseTabsArea and OnFillTab test for it themselves.
BOOL CQVTPVisualManager2007::IsTabSupported(const CQVTPBaseTabWnd* pTabWnd)
{
    return pTabWnd != NULL && !IsKindOfNamed(pTabWnd, "CQVTPPropSheetTab") && !pTabWnd->IsStyleCode4() &&
           !pTabWnd->HasColoredTabs() && !pTabWnd->IsStyleCode5() && !pTabWnd->IsStyleCode6or7();
}

void CQVTPVisualManager2007::OnEraseTabsArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsStyleInForce() || !IsTabSupported(pTabWnd) || pTabWnd->IsStyleCode8())
    {
        CQVTPVisualManager2003::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    // Index 1 of the image pairs is for strips below the window, index 0 for any other location.
    const BOOL bBelow = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM;
    if (pTabWnd->IsFlatTabs())
    {
        // Image 0 of the flat bitmap is the strip background; OnDrawTab uses images 1 and 2 of the
        // same bitmap for the tabs.
        CtrlTabFlat[bBelow ? 1 : 0].Draw(pDC, rect, 0);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // The two colors trade places with the strip's location, so the gradient of a bottom strip
    // runs opposite to that of a top strip.
    dm.FillLinearGradient(rect, bBelow ? ColorBarGradientDark : ColorBarGradientLight,
                          bBelow ? ColorBarGradientLight : ColorBarGradientDark, TRUE);
}

void CQVTPVisualManager2007::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                       const CQVTPBaseTabWnd* pTabWnd)
{
    // The tests are spelled out rather than left to IsTabSupported because property sheet tabs
    // must get through: they are drawn with the 3-D image below and get their own text color
    // there.
    if (!IsStyleInForce() || pTabWnd == NULL || pTabWnd->IsStyleCode4() || pTabWnd->HasColoredTabs() ||
        pTabWnd->IsStyleCode5() || pTabWnd->IsStyleCode6or7() || pTabWnd->IsStyleCode8())
    {
        CQVTPVisualManager2003::OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bBelow = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    const COLORREF clrOwn = pTabWnd->GetTabTextColor(iTab);
    const BOOL bFlat = pTabWnd->IsFlatTabs();
    COLORREF clrText = clrOwn;

    if (bFlat)
    {
        // An active and a hot flat tab share image 2; only the pens and the text color tell them
        // apart.
        const int nImage = bIsActive || bHot ? 2 : 1;
        const int h = rectTab.Height();
        // The clip shape has a straight left edge and a right edge slanted by about the tab's
        // height. For a tab above the window with left 0, top 0, right 60 and bottom 20, the
        // points are (0,21), (0,0), (41,0) and (61,21). For a tab below, the slant is reversed and
        // the narrow side is at the bottom.
        CPoint pts[4];
        if (bBelow)
        {
            pts[0] = CPoint(rectTab.left, rectTab.bottom + 2);
            pts[1] = CPoint(rectTab.left, rectTab.top);
            pts[2] = CPoint(rectTab.right + 1, rectTab.top);
            pts[3] = CPoint(rectTab.right - h, rectTab.bottom + 2);
            // Moved only after the points are taken, so the image and later the content shift down
            // one pixel while the outline stays put.
            rectTab.OffsetRect(0, 1);
        }
        else
        {
            pts[0] = CPoint(rectTab.left, rectTab.bottom + 1);
            pts[1] = CPoint(rectTab.left, rectTab.top);
            pts[2] = CPoint(rectTab.right - h + 1, rectTab.top);
            pts[3] = CPoint(rectTab.right + 1, rectTab.bottom + 1);
        }
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 4, WINDING);
        // Saved so that RestoreDC can bring back the caller's clip region, which the polygon is
        // about to narrow.
        const int nSaved = pDC->SaveDC();
        // RGN_AND intersects with the clip already set, so the tab never paints outside what the
        // caller allowed.
        pDC->SelectClipRgn(&rgn, RGN_AND);
        CtrlTabFlat[bBelow ? 1 : 0].Draw(pDC, rectTab, nImage);
        CPen* pOld = pDC->SelectObject(&PenTabFlatOuter[bIsActive ? 1 : 0]);
        if (bBelow)
        {
            pDC->MoveTo(pts[2]);
            pDC->LineTo(pts[3].x, pts[3].y - 1);
        }
        else
        {
            pDC->MoveTo(pts[2].x - 1, pts[2].y);
            pDC->LineTo(pts[3].x - 1, pts[3].y - 1);
        }
        // The second line runs just inside the first along the slant, giving the edge its two-tone
        // look.
        pDC->SelectObject(&PenTabFlatInner[bIsActive ? 1 : 0]);
        if (bBelow)
        {
            pDC->MoveTo(pts[2].x - 2, pts[2].y + 1);
            pDC->LineTo(pts[3].x, pts[3].y - 2);
        }
        else
        {
            pDC->MoveTo(pts[2].x - 1, pts[2].y + 1);
            pDC->LineTo(pts[3].x - 2, pts[3].y - 1);
        }
        pDC->SelectObject(pOld);
        pDC->SelectClipRgn(NULL);
        // The tab's own color wins, then the color for its state, and if the style leaves that
        // unset too, the bar's text color.
        if (clrText == kNone)
            clrText = bIsActive ? ColorTabFlatTextActive : bHot ? ColorTabFlatTextHighlighted : ColorTabFlatTextInactive;
        if (clrText == kNone)
            clrText = qvtpGlobalData.ColorBarText;
        // Must come before OnDrawTabContent, so that the content is drawn under the caller's clip
        // and not cut by the polygon.
        pDC->RestoreDC(nSaved);
    }
    else
    {
        if (clrText == kNone)
            clrText = bIsActive ? ColorTab3DTextActive : bHot ? ColorTab3DTextHighlighted : ColorTab3DTextInactive;
        // Images 0 and 1 are inactive and inactive hot, 3 and 4 active and active hot.
        const int nImage = (bIsActive ? 3 : 0) + (bHot ? 1 : 0);
        CtrlTab3D[bBelow ? 1 : 0].Draw(pDC, rectTab, nImage);
        if (IsKindOfNamed(pTabWnd, "CQVTPPropSheetTab"))
            clrText = qvtpGlobalData.ColorBtnText;
    }

    COLORREF clrOld = kNone;
    if (bFlat && clrText != kNone)
        clrOld = pDC->SetTextColor(clrText);
    // A bottom tab narrows towards its lower edge, so the content gives up half the height on the
    // right: 10 pixels for a tab 20 high.
    if (bFlat && bBelow)
        rectTab.right -= rectTab.Height() / 2;
    OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
    if (bFlat && clrOld != kNone)
        pDC->SetTextColor(clrOld);
}

void CQVTPVisualManager2007::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsStyleInForce() || !IsTabSupported(pTabWnd) || pTabWnd->IsStyleCode8() || pTabWnd->IsFlatTabs())
    {
        CQVTPVisualManager2003::OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
        return;
    }
    const BOOL bModern = StyleType >= 20;
    const BOOL bHot = iTab == pTabWnd->GetHighlightedTab();
    // A classic style leaves a tab that is neither active nor hot unfilled.
    if (!bModern && !bIsActive && !bHot)
        return;
    // A modern style numbers the images 0 and 1 for inactive, 3 and 4 for active. A classic one
    // has no image for a plain inactive tab, so everything moves down by one: hot is -1 + 1 = 0,
    // active 2, active and hot 3. The return above keeps -1 from reaching Draw.
    const int nImage = (bIsActive ? (bModern ? 3 : 2) : (bModern ? 0 : -1)) + (bHot ? 1 : 0);
    const BOOL bBelow = pTabWnd->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM;
    CtrlTab3D[bBelow ? 1 : 0].Draw(pDC, rectFill, nImage);
}

void CQVTPVisualManager2007::GetTabFrameColors(const CQVTPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                               COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                               COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                               CBrush*& pbrBlack)
{
    // The base class fills every output first, so a color the style does not define keeps its 2003
    // value. The two brushes are not replaced below.
    CQVTPVisualManager2003::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                              clrLight, pbrFace, pbrBlack);
    if (!IsStyleInForce() || pTabWnd == NULL || IsKindOfNamed(pTabWnd, "CQVTPPropSheetTab"))
        return;
    // Face, Black, Dark, DarkShadow, Light, Highlight.
    const COLORREF* colors = pTabWnd->IsFlatTabs() ? ColorTabFlat : ColorTab3D;
    // Must stay in the same order as the ColorTabFlat and ColorTab3D arrays, since the loop pairs
    // them by index.
    COLORREF* outs[6] = {&clrFace, &clrBlack, &clrDark, &clrDarkShadow, &clrLight, &clrHighlight};
    for (int i = 0; i < 6; i++)
    {
        if (colors[i] != kNoColor)
            *outs[i] = colors[i];
    }
}

BOOL CQVTPVisualManager2007::OnFillActiveTabColorArea(CDC* pDC, CRect rect, const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsStyleInForce() || !IsTabSupported(pTabWnd))
        return CQVTPVisualManager2003::OnFillActiveTabColorArea(pDC, rect, pTabWnd);
    // FALSE here means nothing was painted for 3-D tabs; TRUE is returned only after the area has
    // been filled.
    if (!pTabWnd->IsFlatTabs())
        return FALSE;
    pDC->FillRect(rect, const_cast<CBrush*>(&qvtpGlobalData.BrushWindow));
    if (pTabWnd->GetLocation() != CQVTPBaseTabWnd::LOCATION_BOTTOM)
    {
        // The line one pixel below the strip, in the flat tabs' Black.
        CPen pen(PS_SOLID, 1, ColorTabFlat[1]);
        // The old pen has to be selected back before the local pen is destroyed at the end of the
        // block.
        CPen* pOld = pDC->SelectObject(&pen);
        const int y = rect.top + pTabWnd->GetTabsHeight() + 1;
        pDC->MoveTo(rect.left, y);
        pDC->LineTo(rect.right, y);
        pDC->SelectObject(pOld);
    }
    return TRUE;
}

COLORREF CQVTPVisualManager2007::GetTabTextColor(const CQVTPBaseTabWnd* pTabWnd, int iTab, BOOL bIsActive)
{
    if (!IsStyleInForce() || pTabWnd == NULL || IsKindOfNamed(pTabWnd, "CQVTPPropSheetTab") ||
        pTabWnd->IsStyleCode8())
        return kNone;
    // This asks the window for the color set on the tab itself; it is not a recursive call. When
    // neither that nor a style color applies, kNone leaves the choice to the caller.
    const COLORREF clrOwn = pTabWnd->GetTabTextColor(iTab);
    if (clrOwn != kNone)
        return clrOwn;
    if (!pTabWnd->IsStyleCode4() && pTabWnd->GetTabBkColor(iTab) == kNone)
        return bIsActive ? ColorTabTextActive : ColorTabTextInactive;
    return kNone;
}

int CQVTPVisualManager2007::GetTabButtonsOffset(const CQVTPBaseTabWnd* pTabWnd)
{
    if (!IsStyleInForce() || pTabWnd == NULL || pTabWnd->IsStyleCode4() || pTabWnd->HasColoredTabs() ||
        pTabWnd->IsStyleCode5() || pTabWnd->IsStyleCode6or7())
        return 0;
    // Flat tabs shift the buttons by half the strip height less 2, so a height of 22 gives 9.
    // Without a loaded image there is no shift.
    if (pTabWnd->IsFlatTabs())
        return HasImage(CtrlTabFlat[0]) ? pTabWnd->GetTabsHeight() / 2 - 2 : 0;
    // For 3-D tabs the shift is half the image's right margin, rounded down: a margin of 9 gives
    // 4.
    return HasImage(CtrlTab3D[0]) ? CtrlTab3D[0].GetParams().m_rectSides.right / 2 : 0;
}

void CQVTPVisualManager2007::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CQVTPButton* pButton, UINT uiState,
                                                    CQVTPBaseTabWnd* pWndTab)
{
    if (!IsStyleInForce())
        CQVTPVisualManager2003::OnDrawTabsButtonBorder(pDC, rect, pButton, uiState, pWndTab);
    if (pButton != NULL && (pButton->IsPushed() || pButton->IsHighlighted()))
        pDC->Draw3dRect(rect, qvtpGlobalData.ColorBarDkShadow, qvtpGlobalData.ColorBarDkShadow);
}

void CQVTPVisualManager2007::OnDrawTabGlyphButton(CDC* pDC, const CQVTPBaseTabWnd* pTabWnd, CRect rectButton,
                                                  int nGlyph, int nState, BOOL bIsActive)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManagerXP::OnDrawTabGlyphButton(pDC, pTabWnd, rectButton, nGlyph, nState, bIsActive);
        return;
    }
    // nState: bit 1 pressed, bit 2 highlighted.
    const BOOL bHighlighted = (nState & 2) != 0, bPressed = (nState & 1) != 0;
    int nGlyphState = CQVTPMenuGlyphs::ImageBlack;
    if (bHighlighted)
        FillBlendedArea(pDC, rectButton, bPressed ? &BrushHighlightPressed : &BrushHighlight);
    else if (pTabWnd != NULL && pTabWnd->IsStyleCode8())
    {
        // This style code draws the close glyph whatever nGlyph says, in a shade chosen against
        // the bar face color.
        CQVTPMenuGlyphs::DrawCentered(pDC, CQVTPMenuGlyphs::IdClose, rectButton,
                                      CQVTPMenuGlyphs::GetStateForBackground(qvtpGlobalData.ColorBarFace, TRUE));
        return;
    }
    else if (pTabWnd != NULL)
    {
        // DrawingTabIndex must already hold the index of the tab being drawn; the active state is
        // worked out from it and not from bIsActive.
        const BOOL bActive = DrawingTabIndex == pTabWnd->GetActiveTab();
        COLORREF clr = GetTabTextColor(pTabWnd, DrawingTabIndex, bActive);
        // Flat tabs take their state colors here, overriding even a color set on the tab itself.
        if (pTabWnd->IsFlatTabs())
            clr = bActive ? ColorTabFlatTextActive : ColorTabFlatTextInactive;
        if (clr == kNone)
            clr = qvtpGlobalData.ColorBarText;
        // Light text gets light glyphs.
        if (GetRValue(clr) > 100 && GetGValue(clr) > 100 && GetBValue(clr) > 100)
            nGlyphState = CQVTPMenuGlyphs::ImageLtGray;
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, nGlyph, rectButton, nGlyphState);
    if (bHighlighted)
        pDC->Draw3dRect(rectButton, ColorMenuItemBorder, ColorMenuItemBorder);
}

void CQVTPVisualManager2007::OnEraseTabsButton(CDC* pDC, CRect rect, CQVTPButton* pButton, CQVTPBaseTabWnd* pWndTab)
{
    const BOOL bPressed = pButton != NULL && pButton->IsPressed();
    const BOOL bHot = pButton != NULL && pButton->IsHighlighted();
    // A NULL button leaves both flags FALSE and ends up in the base class, so pButton can be used
    // freely below.
    if (!IsStyleInForce() || !IsKindOfNamed(pWndTab, "CQVTPTabWnd") || !IsTabSupported(pWndTab) ||
        pWndTab->IsFlatTabs() || !(bPressed || bHot))
    {
        CQVTPVisualManager2003::OnEraseTabsButton(pDC, rect, pButton, pWndTab);
        return;
    }
    // The strip's background under the button, then the hot or pressed face.
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // The strip drawn next is larger than the button, so painting is confined to the button's
    // rectangle.
    pDC->SelectClipRgn(&rgn);
    if (pWndTab->GetSafeHwnd() != NULL && pButton->GetSafeHwnd() != NULL)
    {
        CRect rectStrip;
        pWndTab->GetClientRect(rectStrip);
        CRect rectTabs;
        pWndTab->GetTabsRect(rectTabs);
        if (pWndTab->GetLocation() == CQVTPBaseTabWnd::LOCATION_BOTTOM)
            rectStrip.top = rectTabs.top;
        else
            rectStrip.bottom = rectTabs.bottom;
        // The whole strip is converted to the button's coordinates, so the gradient is computed
        // over its full extent and the part seen under the button lines up with the strip around
        // it.
        pWndTab->MapWindowPoints(pButton, rectStrip);
        OnEraseTabsArea(pDC, rectStrip, pWndTab);
    }
    pDC->SelectClipRgn(NULL);
    // Pressed wins over hot when both are set.
    CtrlToolBarBtn.Draw(pDC, rect, bPressed ? 2 : 1);
}
