// The VS2012 look of the grid (flat header items, line-coloured separators, data bars) and
// of the planner (flat captions, header areas, time bar and time line).
#include "QVTPVisualManagerVS2012.h"
#include "QVTPPaintSupport.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPPlannerView.h"

// Paints grid and planner parts in a flat look by overriding the drawing hooks of the older visual
// managers. The painting and colour hooks first test whether the full-colour look applies, some
// also testing the control's theme or a non-null view, and otherwise hand the untouched arguments
// to a base class. Past that test they paint from shared brushes, pens and colours held by the
// manager or by the global data object, which G abbreviates. PreparePlannerColors is the
// exception: it draws nothing and stores two flags that OnFillPlannerBackground reads later, so it
// has to run before the backgrounds it is meant to affect.
#define G qvtpGlobalData

// ---- grid ------------------------------------------------------------------------------------------------

COLORREF CQVTPVisualManagerVS2012::GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl)
{
    if (!IsFullColor() || !HasThemeLook(pCtrl))
        return CQVTPVisualManagerVS2010::GetGridLeftOffsetColor(pCtrl);
    // Style 1 takes the dark bar shadow; any other style value takes the highlight colour.
    return Style == 1 ? G.ColorBarDkShadow : ColorHighlight;
}

void CQVTPVisualManagerVS2012::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor() || !HasThemeLook(pCtrl))
    {
        // The fallback goes straight to the root manager and skips the VS2010 override, unlike
        // GetGridLeftOffsetColor above. The row header and select-all fills below do the same.
        CQVTPVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManagerVS2012::OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor() || !HasThemeLook(pCtrl))
    {
        CQVTPVisualManager::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManagerVS2012::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                                 BOOL bPressed)
{
    if (!IsFullColor() || !HasThemeLook(pCtrl))
    {
        CQVTPVisualManager::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManagerVS2012::OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // Draw3dRect changes the DC's background colour as a side effect, which is why the keeper is
    // declared first. It must stay a named local, so that it lives until the method returns and
    // also spans the base class call.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillGridRowBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &BrushMenuLight);
    // The frame follows the fill because the fill covers the whole rectangle, edges included.
    pDC->Draw3dRect(rect, ColorLine, ColorLine);
}

BOOL CQVTPVisualManagerVS2012::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // The pressed fill comes before the lines, which would otherwise be painted over.
    if (bPressed)
        pDC->FillRect(rect, &BrushHighlightPressed);
    // The separator one pixel inside the right edge, short of a fifth of the height at each end
    // unless the header asks for full-height separators.
    const BOOL bFull = pCtrl != NULL && (pCtrl->m_dwHeaderStyle & CQVTPGridCtrl::HeaderFlatSeparators) != 0;
    // Integer division sets the gap: a header 20 pixels high gets an inset of 4, so the separator
    // runs from top + 4 to bottom - 4. Below 5 pixels the inset is 0 and the separator has full
    // height even without the style bit.
    const int nInset = bFull ? 0 : rect.Height() / 5;
    CPen* pOld = pDC->SelectObject(&PenLine);
    Line(pDC, rect.right - 1, rect.top + nInset, rect.right - 1, rect.bottom - nInset);
    CPen pen(PS_SOLID, 1, G.ColorBarDkShadow);
    pDC->SelectObject(&pen);
    // The dark edges are drawn after the separator, so a full-height separator gives way to them
    // where they cross at the top and bottom.
    Line(pDC, rect.left, rect.top, rect.right, rect.top);
    Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    // The original pen goes back before the local pen is destroyed at the end of the method; GDI
    // can't delete a pen that is still selected into a DC.
    pDC->SelectObject(pOld);
    return FALSE;
}

BOOL CQVTPVisualManagerVS2012::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                             BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // Pen roles are swapped compared with the column header: the light line pen draws the
    // horizontal edges and the dark pen the vertical ones. The vertical edges come second and
    // therefore own the corner pixels.
    CPen* pOld = pDC->SelectObject(&PenLine);
    Line(pDC, rect.left, rect.top, rect.right, rect.top);
    Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    CPen pen(PS_SOLID, 1, G.ColorBarDkShadow);
    pDC->SelectObject(&pen);
    Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    pDC->SelectObject(pOld);
    return FALSE;
}

BOOL CQVTPVisualManagerVS2012::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                             BOOL bPressed)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
    return TRUE;
}

BOOL CQVTPVisualManagerVS2012::OnDrawGridColorScale(CQVTPGridItem* pItem, CDC* pDC, CRect rect)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawGridColorScale(pItem, pDC, rect);
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
    // Shrinking by one pixel and framing again gives a border two pixels thick: a 10 by 10
    // rectangle is framed at 10 by 10 and then at 8 by 8. The rectangle is a by-value copy, so the
    // caller's stays as it was.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
    return TRUE;
}

BOOL CQVTPVisualManagerVS2012::OnDrawGridDataBar(CQVTPGridItem* pItem, CDC* pDC, CRect rect, BOOL bBorder,
                                                 int nFurther1, int nFurther2)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnDrawGridDataBar(pItem, pDC, rect, bBorder, nFurther1, nFurther2);
    // The two further values tell a positive and a negative bar apart.
    CRect rectBar = rect;
    // The blended fill is kept one pixel inside, so the frame drawn last on the full rectangle
    // doesn't cover any of it.
    rectBar.DeflateRect(1, 1);
    // The first value wins when both are nonzero. When both are zero nothing is filled and only
    // the frame appears.
    if (nFurther1 != 0)
        FillBlendedArea(pDC, rectBar, &BrushHighlight);
    else if (nFurther2 != 0)
        FillBlendedArea(pDC, rectBar, &BrushHighlightPressed);
    pDC->Draw3dRect(rect, ColorMenuItemBorder, ColorMenuItemBorder);
    return TRUE;
}

// ---- planner ---------------------------------------------------------------------------------------------

void CQVTPVisualManagerVS2012::OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                   const CString& strText, COLORREF clrText, int nAlign,
                                                   BOOL bHighlightBox)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawPlannerHeader(pDC, pView, rect, strText, clrText, nAlign, bHighlightBox);
        return;
    }
    // Only the sides are trimmed, so the text is still centred on the full height.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText != kNone ? clrText : G.ColorBarText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The caller's alignment flags decide the horizontal placement. DT_VCENTER takes effect only
    // together with DT_SINGLELINE, so the two have to stay paired.
    pDC->DrawText(strText, rect, (UINT)nAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CQVTPVisualManagerVS2012::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor() || pView == NULL)
    {
        CQVTPVisualManagerVS2010::OnFillPlannerHeaderArea(pDC, pView, rect);
        return;
    }
    // Outside the month view the area is filled with the separator colour, and
    // OnFillPlannerCaption leaves thin gaps in its own fill through which such a background can
    // show.
    FillSolid(pDC, rect, pView->IsMonthView() ? G.ColorBarFace : GetPlannerSeparatorColor(pView));
    // Only the header area touching the view's left edge gets this strip, which replaces its first
    // pixel column with the bar face. With several resources it starts one pixel lower, keeping
    // the separator colour in the top row: for a top of 0 and a bottom of 20 it covers rows 1 to
    // 19.
    if (pView->IsDayView() && rect.left == pView->GetRect().left)
    {
        CRect rectStrip(rect.left, rect.top, rect.left + 1, rect.bottom);
        if (pView->IsMultiResourceView())
            rectStrip.top++;
        pDC->FillRect(rectStrip, &G.BrushBarFace);
    }
}

void CQVTPVisualManagerVS2012::OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag)
{
    if (!IsFullColor() || pView == NULL)
    {
        CQVTPVisualManagerVS2010::OnDrawPlannerHeaderBorder(pDC, pView, rect, bFlag);
        return;
    }
    if (!pView->IsMonthView())
        return;
    // This one-pixel column reaches two pixels beyond the rectangle at both ends: a top of 10 and
    // a bottom of 30 give a line from 8 to 32. Clipping the DC to the rectangle would shorten it.
    FillSolid(pDC, CRect(rect.right - 1, rect.top - 2, rect.right, rect.bottom + 2), PlannerNonWorkingColor);
}

void CQVTPVisualManagerVS2012::OnDrawPlannerTimeLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawPlannerTimeLine(pDC, pView, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorPlannerTodayFill, G.ColorBarFace, TRUE);
    CPen* pOld = pDC->SelectObject(&PenPlannerTodayLine);
    // The line goes on after the gradient, which fills the same bottom row.
    Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    pDC->SelectObject(pOld);
}

void CQVTPVisualManagerVS2012::OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                                          BOOL bSelected)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnDrawPlannerTimeScaleLine(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // The selection fill leaves the first pixel column free. The today frame below subtracts this
    // pixel again to get back to the original left edge.
    rect.left++;
    if (bSelected)
        FillSolid(pDC, rect, GetPlannerSelectionColor(pView));
    if (bToday)
    {
        // The frame extends one pixel above and below the row. For a rectangle of (10, 20, 50, 40)
        // the selection covers (11, 20, 50, 40) and the frame (10, 19, 50, 41); when both apply,
        // the frame lies on top.
        CRect rectFrame(rect.left - 1, rect.top - 1, rect.right, rect.bottom + 1);
        pDC->Draw3dRect(rectFrame, ColorPlannerTodayLine, ColorPlannerTodayLine);
    }
}

void CQVTPVisualManagerVS2012::PreparePlannerColors(CQVTPPlannerView* /*pView*/, BOOL bFlag)
{
    // Despite its BOOL type the argument is a bit mask, tested for two separate bits. Each call
    // overwrites both flags, so a bit left out switches its effect off, and the values persist
    // until the next call.
    PlannerColorStateA = (bFlag & PlannerFrameBackground) != 0;
    PlannerColorStateB = (bFlag & PlannerAccentBackground) != 0;
}

void CQVTPVisualManagerVS2012::GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase)
{
    // A null grid passes this test and gets the palette below, unless the style or colour mode
    // rules it out. The fallback is the 2003 palette, not the VS2010 one.
    if (!IsFullColor() || Style == 2 || (pCtrl != NULL && pCtrl->IsControlBarColors() && !pCtrl->m_bVisualManagerStyle))
    {
        CQVTPVisualManager2003::GetGridPreviewColorSet(pCtrl, colors, clrBase);
        return;
    }
    typedef CQVTPDrawManager DM;
    const BOOL bDark = IsDarkTheme();
    // 0xFF000000 marks "no base colour supplied"; plain black, 0x00000000, counts as a real
    // colour.
    const BOOL bGiven = clrBase != 0xFF000000;
    colors[0] = G.ColorBarLight;
    // This entry must be set before the fill is chosen, since the light theme without a base
    // colour derives its fill from it.
    colors[1] = DM::MixColorsWeighted(G.ColorBarFace, G.ColorBarHilite, 1, 1, 1);
    COLORREF clrFill;
    // A dark theme ignores the caller's base colour for the fill.
    if (bDark)
        clrFill = G.ColorBarLight;
    else if (!bGiven)
        clrFill = DM::DarkenColor(colors[1], 0.05);
    else
        clrFill = DM::SetColorLightness(clrBase, 0.9);
    colors[2] = clrFill;
    colors[3] = AccentColor;
    colors[5] = SoftAccentColor;
    colors[6] = bDark ? ColorLine : DM::ScaleColor(clrFill, 85);
    // In a light theme this entry differs from the previous one only when no base colour was
    // given: the factors are then 85 and 95, otherwise both are 85.
    colors[7] = bDark ? ColorLine : DM::ScaleColor(clrFill, bGiven ? 85 : 95);
    colors[8] = G.ColorBarDkShadow;
    colors[9] = ShadowWindowColor;
    colors[10] = HotAccentColor;
    colors[11] = AccentColor;
}

void CQVTPVisualManagerVS2012::OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                       BOOL bWorkingArea)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
        return;
    }
    // The accent fill ignores the working-area flag; only the 2003 painting receives it.
    if (PlannerColorStateB != 0)
        pDC->FillRect(rect, &AccentBrush);
    else
        CQVTPVisualManager2003::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
    // The frame has to follow either fill. Day views never get it, while a null view is treated as
    // not being a day view.
    if (PlannerColorStateA != 0 && (pView == NULL || !pView->IsDayView()))
        pDC->Draw3dRect(rect, ColorPlannerTodayLine, ColorPlannerTodayLine);
}

COLORREF CQVTPVisualManagerVS2012::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                        BOOL bIsToday, BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || pView == NULL)
        return CQVTPVisualManagerVS2010::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder,
                                                              bHorz);
    // In this case nothing is painted, not even for today, and the caller only receives the bar
    // text colour.
    if (pView->IsMonthView() && PlannerViewType != 0)
        return G.ColorBarText;
    if (!bIsToday)
    {
        // An ordinary caption leaves a one-pixel gap showing what was painted beneath: the bottom
        // row in a month view, the left column in a day view, and also the top row with several
        // resources. From (0, 0, 100, 20) a day view fills (1, 0, 100, 20), or (1, 1, 100, 20)
        // with several resources. Other views fill the whole rectangle.
        if (pView->IsMonthView())
            rect.bottom--;
        else if (pView->IsDayView())
        {
            rect.left++;
            if (pView->IsMultiResourceView())
                rect.top++;
        }
        pDC->FillRect(rect, &G.BrushBarFace);
        return G.ColorBarText;
    }
    FillSolid(pDC, rect, ColorPlannerTodayFill);
    // 0xFF000000 here means that no line colour is set, so the frame is left out, just as when the
    // caller asks for no border.
    if (ColorPlannerTodayLine != 0xFF000000 && !bNoBorder)
        pDC->Draw3dRect(rect, ColorPlannerTodayLine, ColorPlannerTodayLine);
    // White goes with the today fill; the other paths drawn here return the bar text colour.
    return RGB(255, 255, 255);
}

void CQVTPVisualManagerVS2012::OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillPlannerTimeScale(pDC, pView, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

COLORREF CQVTPVisualManagerVS2012::OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                        COLORREF& clrLine)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2010::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    pDC->FillRect(rect, &G.BrushBarFace);
    // The line colour goes back to the caller by reference and is the one
    // OnDrawPlannerHeaderBorder uses for its month view divider, so the two match.
    clrLine = PlannerNonWorkingColor;
    return G.ColorBarText;
}

void CQVTPVisualManagerVS2012::OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2010::OnFillPlannerWeekBar(pDC, pView, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}
