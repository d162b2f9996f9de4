// The Office 2013 look of the grid (flat grey headers, accent selection), the planner (soft
// accent captions and header areas, white time bars) and the ribbon gallery.
#include "QVTPVisualManager2013.h"
#include "QVTPPaintSupport.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPMenuGlyphs.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonElements.h"

#include <algorithm>

// Paints the grid, planner and ribbon gallery parts with brushes and colours taken from the
// manager's own members and from the global data behind G. Almost every handler first asks
// IsFullColor() and, when that fails, passes its arguments unchanged to a base class, so the code
// after that test may assume full colour. Handlers that return a COLORREF fill the background, or
// leave it as it is, and return the colour for the text on top. Grid rows also depend on keyboard
// focus through IsFocused, and planner parts on the kind of view and on PlannerViewType.
#define G qvtpGlobalData

namespace
{
BOOL IsFocused(CQVTPGridCtrl* pCtrl)
{
    // GetFocus returns NULL when no window of this thread has the focus, so without the handle
    // test a grid that has no window yet would count as focused. Focus in a child window of the
    // grid does not count either.
    return pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && ::GetFocus() == pCtrl->GetSafeHwnd();
}
} // namespace

// ---- grid ------------------------------------------------------------------------------------------------

void CQVTPVisualManager2013::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillGridHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

void CQVTPVisualManager2013::OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

BOOL CQVTPVisualManager2013::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // Pressed wins over hot. An item in neither state gets no fill here and keeps what was painted
    // under it.
    if (bPressed)
        pDC->FillRect(rect, &BrushHighlightPressed);
    else if (pCtrl != NULL && pCtrl->m_bHeaderItemHot)
        pDC->FillRect(rect, &BrushHighlight);
    // Items of a lower header row (more than half their height below the grid's top) get a
    // plain separator, and a line on top when the grid asks; the top row a gradient from the
    // line colour to the face.
    if (rect.top > rect.Height() / 2)
    {
        // The old pen must go back before returning, since the device context may not keep a pen
        // of this manager selected.
        CPen* pOld = pDC->SelectObject(&PenLine);
        Line(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        if (pCtrl != NULL && pCtrl->m_bHeaderRowLines)
            Line(pDC, rect.left, rect.top, rect.right, rect.top);
        pDC->SelectObject(pOld);
    }
    else
    {
        CRect rectFill = rect;
        rectFill.right--;
        rectFill.bottom -= 2;
        CQVTPDrawManager dm(*pDC);
        dm.FillLinearGradient(rectFill, ColorLine, G.ColorBarFace, TRUE);
    }
    // This comes last because the pressed and hot fills cover the whole rectangle and would hide
    // the line.
    FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), RGB(171, 171, 171));
    return FALSE;
}

// bPressed only reaches the base class; in full colour the corner looks the same pressed or not.
void CQVTPVisualManager2013::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                               BOOL bPressed)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
    // A right triangle in the lower-right corner, five pixels inside.
    CRect rectInner = rect;
    rectInner.DeflateRect(5, 5);
    // The shorter side limits the leg, so the triangle stays inside the inner rectangle. A 40 by
    // 40 area gives an inner size of 30 by 30, and a row height of 18 then cuts the leg from 30 to
    // 13.
    int nLeg = std::min(rectInner.Width(), rectInner.Height());
    // No larger than a row allows (once the grid knows its row height).
    if (pCtrl != NULL && pCtrl->GetRowHeight() > 0)
        nLeg = std::min(nLeg, pCtrl->GetRowHeight() - 5);
    // An area less than ten pixels wide or high deflates to a negative size, and a row height of
    // five or less also leaves no leg. Only the plain face is shown then.
    if (nLeg <= 0)
        return;
    // With an inner rectangle of (5, 5, 35, 35) and a leg of 13, the corners are (35, 22), (35,
    // 35) and (22, 35), with the right angle at the lower right.
    POINT pts[3] = {{rectInner.right, rectInner.bottom - nLeg},
                    {rectInner.right, rectInner.bottom},
                    {rectInner.right - nLeg, rectInner.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    CBrush br(ColorLine);
    pDC->FillRgn(&rgn, &br);
}

void CQVTPVisualManager2013::OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // Draw3dRect changes the background colour of the device context, which would affect opaque
    // text drawn later. The keeper stands before the colour test so that it spans both branches.
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillGridRowBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
    pDC->Draw3dRect(rect, G.ColorBarDkShadow, G.ColorBarDkShadow);
}

void CQVTPVisualManager2013::OnFillGridSelectionBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnFillGridSelectionBackground(pCtrl, pDC, rect);
        return;
    }
    // A selection taller than a row keeps its first row in the face.
    if (pCtrl != NULL && pCtrl->GetRowHeight() > 0 && pCtrl->GetRowHeight() < rect.Height())
    {
        pDC->FillRect(rect, &G.BrushBarFace);
        // With a row height of 18 and a selection from 0 to 90, the face stays visible from 0 to
        // 18 and the line colour covers 18 to 90. A selection of one row or less is filled
        // completely with the line colour.
        rect.top += pCtrl->GetRowHeight();
    }
    FillSolid(pDC, rect, ColorLine);
}

void CQVTPVisualManager2013::OnDrawGridHeaderItemSeparator(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManager::OnDrawGridHeaderItemSeparator(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &G.BrushBarFace);
}

// With bFlag clear the item gets the shadow colour whatever the focus. With bFlag set it gets the
// soft accent when focused, and no fill at all when not.
COLORREF CQVTPVisualManager2013::OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
{
    if (!IsFullColor())
        return CQVTPVisualManager::OnFillGridItem(pCtrl, pDC, rect, bFlag);
    const BOOL bFocused = IsFocused(pCtrl);
    if (!bFlag)
        FillSolid(pDC, rect, G.ColorBarShadow);
    else if (bFocused)
        pDC->FillRect(rect, &SoftAccentBrush);
    // Grey text overrides the other text colours, but the test comes after the fill so the
    // background is still painted.
    if (pCtrl != NULL && pCtrl->m_bGrayText)
        return HasThemeLook(pCtrl) ? G.ColorBarShadow : G.ColorBtnShadow;
    if (!bFlag)
        return G.ColorWindowText;
    return bFocused ? TextOn(SoftAccentColor) : StrongAccentColor;
}

COLORREF CQVTPVisualManager2013::OnFillGridCaptionRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                      BOOL bActive, BOOL bFlag)
{
    // Only selected captions differ from the base look.
    if (!IsFullColor() || !bSelected)
        return CQVTPVisualManager::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
    const BOOL bFocused = IsFocused(pCtrl);
    if (!bActive)
    {
        if (bFocused)
        {
            pDC->FillRect(rect, &SoftAccentBrush);
            return TextOn(SoftAccentColor);
        }
        pDC->FillRect(rect, HasThemeLook(pCtrl) ? &G.BrushBarFace : &G.BrushBtnFace);
        return StrongAccentColor;
    }
    if (!bFocused)
    {
        FillSolid(pDC, rect, G.ColorBarShadow);
        return StrongAccentColor;
    }
    // Only a selected, active row in a focused grid gets here; the other selected cases have
    // returned above.
    return CQVTPVisualManager::OnFillGridCaptionRow(pCtrl, pDC, rect, bSelected, bActive, bFlag);
}

COLORREF CQVTPVisualManager2013::OnFillReportRow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                                 BOOL bHot)
{
    if (!IsFullColor())
        return CQVTPVisualManager::OnFillReportRow(pCtrl, pDC, rect, bSelected, bHot);
    // Selection is tested before hot, so a selected row ignores bHot. Without focus it is marked
    // by its text colour alone, with no fill.
    if (bSelected)
    {
        if (IsFocused(pCtrl))
        {
            pDC->FillRect(rect, &SoftAccentBrush);
            return ReportRowHighlightColor;
        }
        return StrongAccentColor;
    }
    // A plain row keeps the grid's own text colour.
    return bHot ? ReportRowHighlightColor : (COLORREF)-1;
}

// ---- planner ---------------------------------------------------------------------------------------------

COLORREF CQVTPVisualManager2013::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    // The view is dereferenced from here on, so a NULL view takes the base path too.
    if (!IsFullColor() || pView == NULL)
        return CQVTPVisualManagerVS2012::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder,
                                                              bHorz);
    const BOOL bMonth = pView->IsMonthView();
    if (bMonth && !bIsToday)
    {
        // The last pixel row is left unpainted. Together with the multi-resource step below, a
        // month caption of (0, 0, 100, 20) is filled as (1, 1, 100, 19).
        rect.bottom--;
        if (!bIsSelected && PlannerViewType == 0)
            return G.ColorBarText;
    }
    if (pView->IsMultiResourceView() && !bIsToday)
    {
        rect.top++;
        rect.left++;
    }
    // Today wins over selection, and selection changes the fill only in a month view.
    COLORREF clrFill = SoftAccentColor;
    if (bIsToday)
        clrFill = ColorPlannerTodayFill;
    else if (bMonth && bIsSelected)
        clrFill = GetPlannerSelectionColor(pView);
    FillSolid(pDC, rect, clrFill);
    // This condition mirrors the choice of fill above; change both together, or the text colour no
    // longer matches its background.
    return bIsToday || (bMonth && bIsSelected) ? G.ColorBarHilite : G.ColorBarText;
}

void CQVTPVisualManager2013::OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bWorkingArea)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
        return;
    }
    // The flat accent ignores bWorkingArea. The other branch names the 2003 class directly and so
    // bypasses the VS2012 version used when not in full colour.
    if (PlannerViewType != 0)
        pDC->FillRect(rect, &AccentBrush);
    else
        CQVTPVisualManager2003::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
}

COLORREF CQVTPVisualManager2013::OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                      COLORREF& clrLine)
{
    if (!IsFullColor())
        return CQVTPVisualManagerVS2012::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    FillSolid(pDC, rect, G.ColorBarHilite);
    // clrLine is an output: the caller gets the line colour here and the text colour as the
    // result.
    clrLine = PlannerNonWorkingColor;
    return G.ColorBarText;
}

void CQVTPVisualManager2013::OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillPlannerWeekBar(pDC, pView, rect);
        return;
    }
    FillSolid(pDC, rect, G.ColorBarHilite);
}

void CQVTPVisualManager2013::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor() || pView == NULL)
    {
        CQVTPVisualManagerVS2012::OnFillPlannerHeaderArea(pDC, pView, rect);
        return;
    }
    FillSolid(pDC, rect, pView->IsMonthView() ? SoftAccentColor : GetPlannerSeparatorColor(pView));
    // Only the header area that starts at the view's left edge gets the one-pixel strip, painted
    // over the fill. With several resources it starts one pixel lower, as the captions do.
    if (pView->IsDayView() && rect.left == pView->GetRect().left)
    {
        CRect rectStrip(rect.left, rect.top, rect.left + 1, rect.bottom);
        if (pView->IsMultiResourceView())
            rectStrip.top++;
        FillSolid(pDC, rectStrip, SoftAccentColor);
    }
}

void CQVTPVisualManager2013::OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag)
{
    // In full colour no border is drawn, so the header fill runs to its edges.
    if (!IsFullColor())
        CQVTPVisualManagerVS2012::OnDrawPlannerHeaderBorder(pDC, pView, rect, bFlag);
}

void CQVTPVisualManager2013::OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnFillPlannerTimeScale(pDC, pView, rect);
        return;
    }
    CRect rectFill = rect;
    // The fill stops one row short to leave room for the line: for rows 0 to 49, white covers 0 to
    // 48 and the line takes row 49.
    rectFill.bottom--;
    FillSolid(pDC, rectFill, G.ColorBarHilite);
    FillSolid(pDC, CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), PlannerNonWorkingColor);
}

void CQVTPVisualManager2013::OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                                        BOOL bSelected)
{
    if (!IsFullColor())
    {
        CQVTPVisualManagerVS2012::OnDrawPlannerTimeScaleLine(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // Only the selected state shows; the current cell gets no frame in this look.
    if (!bSelected)
        return;
    // In a day view, cells away from the view's left edge leave their first pixel column
    // unpainted.
    if (pView != NULL && pView->IsDayView() && rect.left != pView->GetRect().left)
        rect.left++;
    FillSolid(pDC, rect, GetPlannerSelectionColor(pView));
}

// ---- ribbon gallery ---------------------------------------------------------------------------------------

void CQVTPVisualManager2013::OnDrawRibbonPaletteButton(CDC* pDC, CQVTPRibbonPaletteButton* pButton)
{
    const QVTPPaint::CBkColorKeeper keepBk(pDC);
    if (!IsFullColor() || pButton == NULL)
    {
        CQVTPVisualManager::OnDrawRibbonPaletteButton(pDC, pButton);
        return;
    }
    OnFillRibbonButton(pDC, pButton);
    // A disabled button is never hot, even while highlighted, pressed or dropped down.
    const BOOL bHot = !pButton->IsDisabled() &&
                      (pButton->IsHighlighted() || pButton->IsPressed() || pButton->IsDroppedDown());
    const COLORREF clr = bHot ? AccentColor : G.ColorBarShadow;
    const CRect rect = pButton->GetRect();
    // The same colour for both edge pairs gives a flat one-pixel frame. It follows
    // OnFillRibbonButton so that the fill cannot cover it.
    pDC->Draw3dRect(rect, clr, clr);
}

void CQVTPVisualManager2013::OnDrawRibbonPaletteIcon(CDC* pDC, CQVTPRibbonPaletteIcon* pIcon, int nID, CRect rect)
{
    if (!IsFullColor() || pIcon == NULL)
    {
        CQVTPVisualManager::OnDrawRibbonPaletteIcon(pDC, pIcon, nID, rect);
        return;
    }
    CQVTPMenuGlyphs::DrawCentered(pDC, nID, rect,
                                  pIcon->IsDisabled() ? CQVTPMenuGlyphs::ImageLtGray : CQVTPMenuGlyphs::ImageBlack);
}
