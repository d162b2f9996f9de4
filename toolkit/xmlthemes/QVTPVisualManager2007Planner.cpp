// The Office 2007 look of the planner views (captions, headers, the time bar, week bar and time
// scale, and the colours derived from the view colour) and of grid headers, groups and selection.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPRibbonBar.h"
#include "QVTPXmlThemeSupport.h"

#include <algorithm>

namespace {

// The colour with its saturation and value scaled (each kept at most 1).
COLORREF ScaledHsv(double h, double s, double v, double dS, double dV)
{
    // The upper limit matters for light view colours: a value of 0.95 scaled by 1.12 would reach
    // 1.064 and is held at 1.0. There is no lower limit, so the factors must not be negative.
    return CQVTPDrawManager::HsvToRgb(h, std::min(1.0, s * dS), std::min(1.0, v * dV));
}

void FillSolidRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

} // namespace

// Paints the caption's gradient and frame and returns the colour for its text, which the caller
// draws. bIsSelected has no effect in this look and is merely handed to the base class.
COLORREF CQVTPVisualManager2007::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    // The base look must get the rectangle as it was passed, so this test stands before the
    // adjustments to rect below.
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
    const BOOL bMonth = IsMonthView(pView);
    // The month test wins, so at most one of bMonth and bDay is set; views that are neither take
    // the plain branches further down.
    const BOOL bDay = !bMonth && IsDayView(pView);
    // Here the month view's caption gets no fill or frame at all, just a text colour to go with
    // the non-client area.
    if (bMonth && PlannerViewType != 0)
        return ColorPlannerNcText;
    // A plain day caption gives up a pixel on each side and a plain month caption its bottom row.
    // Today's caption keeps the full rectangle.
    if (bDay && !bIsToday)
        rect.DeflateRect(1, 1);
    if (bMonth && !bIsToday)
        rect.bottom--;

    CQVTPDrawManager dm(*pDC);
    COLORREF clrFrame;
    if (bIsToday)
    {
        // Today's caption is made of two bands, each running from one colour to another and back
        // (a, b, b, a).
        const COLORREF a1 = ColorPlannerTodayCaption1Start, b1 = ColorPlannerTodayCaption1Finish;
        const COLORREF a2 = ColorPlannerTodayCaption2Start, b2 = ColorPlannerTodayCaption2Finish;
        CRect first = rect, second = rect;
        if (bHorz)
        {
            // Both halves share the middle edge, so no gap or overlap can appear. With a top of
            // 100 and a height of 21 the edge is 110: the first band gets 10 rows, the second 11.
            first.bottom = second.top = rect.top + (rect.bottom - rect.top) / 2;
            dm.FillSplitGradient(first, a1, b1, b1, a1, FALSE, 50);
            dm.FillSplitGradient(second, a2, b2, b2, a2, FALSE, 50);
        }
        else
        {
            // The same split across the width. The colour order is turned round to b, a, a, b
            // together with the direction flag, so the two must be changed as a pair.
            first.right = second.left = rect.left + (rect.right - rect.left) / 2;
            dm.FillSplitGradient(first, b1, a1, a1, b1, TRUE, 50);
            dm.FillSplitGradient(second, b2, a2, a2, b2, TRUE, 50);
        }
        clrFrame = ColorPlannerTodayBorder;
    }
    else
    {
        const COLORREF clrView = GetPlannerViewColor(pView);
        double h = 0, s = 0, v = 0;
        CQVTPDrawManager::RgbToHsv(clrView, &h, &s, &v);
        // Shades of the view colour: the saturation is cut to between a fifth and a half while the
        // value rises slightly. A colour with s = 0.5 and v = 0.8 gives c20 the values 0.1 and
        // 0.896.
        const COLORREF c40 = ScaledHsv(h, s, v, 0.4, 1.09), c20 = ScaledHsv(h, s, v, 0.2, 1.12);
        const COLORREF c37 = ScaledHsv(h, s, v, 0.37, 1.1), c48 = ScaledHsv(h, s, v, 0.48, 1.08);
        // The two directions use the same four shades, but the colours within each half are
        // swapped along with the direction flag.
        if (bHorz)
            dm.FillSplitGradient(rect, c40, c20, c37, c48, TRUE, 50);
        else
            dm.FillSplitGradient(rect, c20, c40, c48, c37, FALSE, 50);
        // In the day view kNoColor stands for "no frame" and switches off the drawing below.
        clrFrame = bDay ? kNoColor : clrView;
    }
    if (clrFrame != kNoColor && !bNoBorder)
    {
        // The side lines move to the columns just outside the fill and leave its width uncovered.
        // The day view gets here just for today's caption, whose frame stays within the rectangle.
        if (!bDay)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    return RGB(0, 0, 0);
}

// Draws the text alone; background, font and background mode are whatever the caller has set up.
// bHighlightBox matters to the base look only.
void CQVTPVisualManager2007::OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                 const CString& strText, COLORREF clrText, int nAlign,
                                                 BOOL bHighlightBox)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawPlannerHeader(pDC, pView, rect, strText, clrText, nAlign, bHighlightBox);
        return;
    }
    // A margin of two pixels keeps the text off the left and right edges.
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CString str = strText;
    // nAlign need only supply the horizontal alignment. DT_VCENTER works just together with
    // DT_SINGLELINE, so the two belong together.
    pDC->DrawText(str, rect, (UINT)nAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
}

COLORREF CQVTPVisualManager2007::GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView,
                                                                    const CQVTPAppointment* pApp, int nFurther1,
                                                                    int nFurther2)
{
    // The style's own colour applies without an appointment, or when bit 4 of nFurther2 is set.
    // For a given appointment, 3 therefore leads to the base colour and 6 to the one computed
    // here.
    if (!IsStyleInForce() || (pApp != NULL && (nFurther2 & 4) == 0))
        return CQVTPVisualManager2003::GetPlannerAppointmentDurationColor(pView, pApp, nFurther1, nFurther2);
    double h = 0, s = 0, v = 0;
    CQVTPDrawManager::RgbToHsv(GetPlannerViewColor(pView), &h, &s, &v);
    // A stronger and darker shade of the view colour: s = 0.6 would become 1.128 and is held at 1,
    // and v = 0.8 becomes 0.4. Halving cannot pass 1, so the value needs no limit.
    return CQVTPDrawManager::HsvToRgb(h, std::min(1.0, s * 1.88), v * 0.5);
}

COLORREF CQVTPVisualManager2007::GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours,
                                                         BOOL bHourStart)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHourStart);
    // OnFillPlannerTimeScale and the selected cells in OnFillPlannerBackground use this result as
    // a fill, so a change here alters more than the hour lines.
    return AdjustColorLightness(GetPlannerViewColor(pView), bWorkingHours, bHourStart);
}

COLORREF CQVTPVisualManager2007::OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                      COLORREF& clrLine)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
    // The bar gets a flat fill, and the line colour goes back through clrLine. Both results are
    // set from the style and do not depend on the view's colour.
    FillSolidRect(pDC, rect, ColorPlannerNcArea);
    clrLine = ColorPlannerNcLine;
    return ColorPlannerNcText;
}

void CQVTPVisualManager2007::OnFillPlannerWeekBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerWeekBar(pDC, pView, rect);
        return;
    }
    FillSolidRect(pDC, rect, ColorPlannerNcArea);
}

DWORD CQVTPVisualManager2007::GetPlannerDrawFlags()
{
    // The style's flags replace those of the base look as a whole; the two sets are not merged.
    return IsStyleInForce() ? 0x6F1F : CQVTPVisualManager2003::GetPlannerDrawFlags();
}

int CQVTPVisualManager2007::GetPlannerSeparatorWidth()
{
    // The width is the same whether or not the style is in force, unlike the separator's colour
    // below.
    return 3;
}

void CQVTPVisualManager2007::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerHeaderArea(pDC, pView, rect);
        return;
    }
    // The month view's header matches the time and week bars, while the other views carry their
    // own colour into it.
    FillSolidRect(pDC, rect, IsMonthView(pView) ? ColorPlannerNcArea : GetPlannerViewColor(pView));
}

void CQVTPVisualManager2007::OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawPlannerHeaderBorder(pDC, pView, rect, bFlag);
        return;
    }
    // The other views get no border here; their header is just the fill from
    // OnFillPlannerHeaderArea.
    if (!IsMonthView(pView))
        return;
    // A line down the right edge, two pixels beyond the rectangle at both ends.
    const CRect rectLine(rect.right - 1, rect.top - 2, rect.right, rect.bottom + 2);
    // On a rectangle one pixel wide Draw3dRect yields a plain vertical line, so no pen has to be
    // selected and put back.
    pDC->Draw3dRect(rectLine, ColorPlannerNcText, ColorPlannerNcText);
}

void CQVTPVisualManager2007::OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerTimeScale(pDC, pView, rect);
        return;
    }
    // The area is filled with the colour of a full-hour line outside working hours, fetched
    // through the method above so that scale and lines agree.
    FillSolidRect(pDC, rect, GetPlannerHourLineColor(pView, FALSE, TRUE));
}

COLORREF CQVTPVisualManager2007::GetPlannerSelectionColor(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerSelectionColor(pView);
    // OnDrawPlannerTimeScaleLine asks for this colour too, so selected time and selected scale
    // lines look alike.
    return MakeLightColor(GetPlannerViewColor(pView));
}

COLORREF CQVTPVisualManager2007::GetPlannerSeparatorColor(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerSeparatorColor(pView);
    // GetGridPreviewColorSet builds its entry 6 with the same helper, so a change of shade has to
    // be made in both places to keep the preview true.
    return MakeMediumColor(GetPlannerViewColor(pView));
}

// ---- grid headers, groups and selection ------------------------------------------------------------

void CQVTPVisualManager2007::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillGridHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    // The brush belongs to the global data and is borrowed for the call; it must not be deleted or
    // altered here.
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
}

// Paints the whole header item in spite of its name: gradient first, then the separator, then the
// top and bottom lines over it.
BOOL CQVTPVisualManager2007::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    // The array holds two groups of three, so a step of 3 moves to the pressed colours and H[2] is
    // the border in both states.
    const COLORREF* H = ColorGridHeader + (bPressed ? 3 : 0); // start, finish, border
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, H[1], H[0], TRUE);
    // The separator inset by a fifth of the height, full height with flat separators.
    const BOOL bFlat = pCtrl != NULL && (pCtrl->m_dwHeaderStyle & CQVTPGridCtrl::HeaderFlatSeparators) != 0;
    const int d = bFlat ? 0 : rect.Height() / 5;
    // This first call returns the pen the device context came with. The return value of the next
    // SelectObject is the separator pen and is ignored on purpose, as pOld must keep the original.
    CPen* pOld = pDC->SelectObject(&PenGridHeaderSeparator);
    pDC->MoveTo(rect.right - 1, rect.top + d);
    pDC->LineTo(rect.right - 1, rect.bottom - d);
    CPen penBorder(PS_SOLID, 1, H[2]);
    pDC->SelectObject(&penBorder);
    // Drawn after the separator, so with flat separators these lines cover its two ends in the
    // corners.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    // penBorder is destroyed on return and must no longer be selected then, so the caller's pen
    // goes back first.
    pDC->SelectObject(pOld);
    return FALSE;
}

void CQVTPVisualManager2007::OnFillGridRowHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillGridRowHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    // The top row of pixels stays as it was; the gradient of OnDrawGridRowHeaderItemBorder
    // likewise starts one row down.
    rect.top++;
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
}

COLORREF CQVTPVisualManager2007::OnFillGridGroupBackground(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillGridGroupBackground(pDC, rect);
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
    return qvtpGlobalData.ColorBarText;
}

COLORREF CQVTPVisualManager2007::OnDrawGridGroupUnderline(CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawGridGroupUnderline(pDC, rect);
    // No underline is drawn in this look; the caller just receives the text colour.
    return qvtpGlobalData.ColorBarText;
}

COLORREF CQVTPVisualManager2007::GetGridLeftOffsetColor(CQVTPGridCtrl* pCtrl)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetGridLeftOffsetColor(pCtrl);
    return ColorGridLeftOffset;
}

void CQVTPVisualManager2007::OnDrawGridSelectionBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawGridSelectionBorder(pCtrl, pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // These greens are fixed and do not follow the style's colours. The frame repeats the
    // gradient's first colour, so that value has to be changed in three places.
    dm.FillLinearGradient(rect, RGB(99, 195, 132), RGB(223, 243, 229), FALSE);
    pDC->Draw3dRect(rect, RGB(99, 195, 132), RGB(99, 195, 132));
}

BOOL CQVTPVisualManager2007::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetGridColors(pCtrl, colors);
    // The caller's colours are overwritten as a set, so adjustments of its own have to come after
    // this call.
    colors = GridColors;
    return TRUE;
}

// ---- today and selection flags of the planner cells ------------------------------------------------

void CQVTPVisualManager2007::PreparePlannerColors(CQVTPPlannerView* /*pView*/, BOOL bFlag)
{
    // Kept whether or not the style is in force: the month view sets them before each cell.
    PlannerColorStateA = (bFlag & PlannerCellToday) != 0;
    // OnFillPlannerBackground reads both states for the cell painted next. They stay as they are
    // until the next call, so this method has to run before a cell is filled. bFlag is a bit mask
    // in spite of its type.
    PlannerColorStateB = (bFlag & PlannerCellInSelection) != 0;
}

void CQVTPVisualManager2007::OnFillPlannerBackground(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                     BOOL bWorkingArea)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
        return;
    }
    // A selected cell gets one flat colour, the working-hours line shade, whatever bWorkingArea
    // says. The other cells are filled by the base look.
    if (PlannerColorStateB != 0)
        FillSolidRect(pDC, rect, GetPlannerHourLineColor(pView, TRUE, FALSE));
    else
        CQVTPVisualManager2003::OnFillPlannerBackground(pDC, pView, rect, bWorkingArea);
    // The frame goes on after the fill, which would otherwise cover it. The day view is left out.
    if (PlannerColorStateA != 0 && !IsDayView(pView))
    {
        // Two frames a pixel apart: today's cell stands out by a doubled left and bottom edge.
        const COLORREF clr = ColorPlannerTodayBorder;
        // For a cell (10, 10, 60, 40) the first frame has its sides on columns 10 and 58 and its
        // bottom on row 39; the second uses 9, 59 and 40. The tops coincide on row 10, and column
        // 9 and row 40 lie outside the cell.
        pDC->Draw3dRect(CRect(rect.left, rect.top, rect.right - 1, rect.bottom), clr, clr);
        pDC->Draw3dRect(CRect(rect.left - 1, rect.top, rect.right, rect.bottom + 1), clr, clr);
    }
}

void CQVTPVisualManager2007::OnDrawPlannerTimeScaleLine(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bToday,
                                                        BOOL bSelected)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawPlannerTimeScaleLine(pDC, pView, rect, bToday, bSelected);
        return;
    }
    // The first column is left free of the selection fill; of the two frames below, the outer one
    // reaches back onto it.
    rect.left++;
    // The selection comes first so that today's frame remains visible on a line that is both
    // selected and today's.
    if (bSelected)
        FillSolidRect(pDC, rect, GetPlannerSelectionColor(pView));
    if (bToday)
    {
        const COLORREF clr = ColorPlannerTodayBorder;
        // The frames sit one pixel apart as in OnFillPlannerBackground, but start a row above the
        // rectangle.
        pDC->Draw3dRect(CRect(rect.left, rect.top - 1, rect.right - 1, rect.bottom), clr, clr);
        pDC->Draw3dRect(CRect(rect.left - 1, rect.top - 1, rect.right, rect.bottom + 1), clr, clr);
    }
}

// ---- the rest of the grid --------------------------------------------------------------------------

BOOL CQVTPVisualManager2007::OnDrawGridRowHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawGridRowHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    const COLORREF* H = ColorGridHeader + (bPressed ? 3 : 0); // start, finish, border
    CQVTPDrawManager dm(*pDC);
    // The gradient runs from start to finish with the direction flag off, the reverse of the
    // column header's arguments. It begins one row down and leaves the top row as it is.
    dm.FillLinearGradient(CRect(rect.left, rect.top + 1, rect.right, rect.bottom), H[0], H[1], FALSE);
    CPen* pOld = pDC->SelectObject(&PenGridHeaderSeparator);
    // The separator lies on the row just below the rectangle, so painting reaches one pixel past
    // it.
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    CPen penBorder(PS_SOLID, 1, H[2]);
    pDC->SelectObject(&penBorder);
    // The side lines end at bottom + 1 because LineTo omits its last point; they thus cover the
    // separator's row as well.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom + 1);
    pDC->MoveTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom + 1);
    pDC->SelectObject(pOld);
    return FALSE;
}

void CQVTPVisualManager2007::OnFillGridSelectAllAreaBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                               BOOL bPressed)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillGridSelectAllAreaBackground(pCtrl, pDC, rect, bPressed);
        return;
    }
    // The array is read in pairs, normal before pressed: entries 0 to 3 for the background, 4 to 7
    // for the inner edges and 8 to 11 for the sign. The methods below rely on this order.
    const COLORREF* A = ColorGridHeaderAllArea + (bPressed ? 2 : 0); // back start, back finish
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, A[1], A[0], TRUE);
}

void CQVTPVisualManager2007::OnDrawGridSelectAllMarker(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, int nPadding,
                                                       BOOL bPressed)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawGridSelectAllMarker(pCtrl, pDC, rect, nPadding, bPressed);
        return;
    }
    rect.DeflateRect(nPadding, nPadding);
    // The padding can use up a small corner completely; then there is nothing to fill and no
    // region is made.
    if (rect.IsRectEmpty())
        return;
    FillGridSignTriangle(pDC, rect, bPressed);
}

BOOL CQVTPVisualManager2007::OnDrawGridSortArrow(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp,
                                                 BOOL bPressed)
{
    // A style without sign colours of its own (an older or a user's style) leaves them in the
    // header's own fill, where an arrow would not show: such a style keeps the Office 2003 arrow.
    if (!IsStyleInForce() || !GridSignFromStyle)
        return CQVTPVisualManager2003::OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp, bPressed);
    // The same mark for both directions, as the select-all corner's.
    FillGridSignTriangle(pDC, rectArrow, bPressed);
    return TRUE;
}

// Shared by the select-all corner and the sort arrow. The gradient helper fills rectangles, so the
// triangle's shape comes from a clip region set around the call.
void CQVTPVisualManager2007::FillGridSignTriangle(CDC* pDC, const CRect& rect, BOOL bPressed)
{
    const COLORREF* A = ColorGridHeaderAllArea + (bPressed ? 10 : 8); // sign start, sign finish
    // The corners are top right, bottom right and bottom left, which puts the right angle at the
    // bottom right.
    POINT pts[3] = {{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    // The device context works with a copy of the region, so rgn may be destroyed at the end of
    // the method.
    pDC->SelectClipRgn(&rgn);
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, A[1], A[0], TRUE);
    pDC->SelectClipRgn(NULL);
}

BOOL CQVTPVisualManager2007::OnDrawGridSelectAllAreaBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                           BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawGridSelectAllAreaBorder(pCtrl, pDC, rect, bPressed);
    // Entries 2 and 5 are the border colours of the normal and the pressed header, so the corner's
    // outer frame matches the headers beside it.
    const COLORREF clrOuter = ColorGridHeader[bPressed ? 5 : 2];
    pDC->Draw3dRect(rect, clrOuter, clrOuter);
    rect.DeflateRect(1, 1);
    const COLORREF* A = ColorGridHeaderAllArea + (bPressed ? 6 : 4); // highlighted, shadow
    // The inner frame lies one pixel further in, with the highlight along the top and left and the
    // shadow along the bottom and right. The middle is left to OnFillGridSelectAllAreaBackground.
    pDC->Draw3dRect(rect, A[0], A[1]);
    return FALSE;
}

void CQVTPVisualManager2007::OnFillGridRowBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillGridRowBackground(pCtrl, pDC, rect);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    // A row has no pressed look, so the first group of header colours is used directly, in the
    // order of the column header.
    dm.FillLinearGradient(rect, ColorGridHeader[1], ColorGridHeader[0], TRUE);
    pDC->Draw3dRect(rect, ColorGridHeader[2], ColorGridHeader[2]);
}

COLORREF CQVTPVisualManager2007::OnFillGridItem(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bFlag)
{
    // The fill is the base look's in any case; only the text colour is this look's.
    const COLORREF clrBase = CQVTPVisualManager2003::OnFillGridItem(pCtrl, pDC, rect, bFlag);
    if (!IsStyleInForce())
        return clrBase;
    // Without a control, or with its selection not shown, the plain window text colour applies.
    // Otherwise the control's own colour setting decides between bar text and shadow.
    if (pCtrl == NULL || !pCtrl->IsSelectionShown())
        return qvtpGlobalData.ColorWindowText;
    return pCtrl->IsControlBarColors() ? qvtpGlobalData.ColorBarText : qvtpGlobalData.ColorBtnShadow;
}

CBrush& CQVTPVisualManager2007::GetGridCaptionRowBrush(CQVTPGridCtrl* pCtrl)
{
    // The brush's existence decides here, not IsStyleInForce. The fallback also names the XP look,
    // where the other methods go to the 2003 look.
    if (BrushMenuGroupBackground.GetSafeHandle() != NULL)
        return BrushMenuGroupBackground;
    return CQVTPVisualManagerXP::GetGridCaptionRowBrush(pCtrl);
}

void CQVTPVisualManager2007::GetGridPreviewColorSet(CQVTPGridCtrl* pCtrl, COLORREF colors[12], COLORREF clrBase)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::GetGridPreviewColorSet(pCtrl, colors, clrBase);
        return;
    }
    // Noted before clrBase is replaced, because entry 7 later depends on whether the caller gave a
    // colour.
    const BOOL bMissing = clrBase == kNoColor;
    if (bMissing)
        clrBase = PlannerWorkingColor;
    // This has to come first: the assignments below replace eleven of the twelve entries, and just
    // entry 4 keeps what it holds after this call.
    CQVTPRibbonCategory::GetContextColors(clrBase, colors);
    colors[0] = qvtpGlobalData.ColorBarWindow;
    colors[9] = ColorMenuShadow;
    colors[1] = RGB(255, 255, 255);
    colors[2] = AdjustColorLightness(clrBase, TRUE, FALSE);
    colors[6] = MakeMediumColor(clrBase);
    colors[7] = bMissing ? qvtpGlobalData.ColorBarFace : AdjustColorLightness(clrBase, TRUE, TRUE);
    colors[8] = colors[11] = MakeLightColor(clrBase);
    colors[10] = colors[6];
    // The two accents: pure blue and pure green, darkened to a lightness of at most 0.55.
    const COLORREF accents[2] = {RGB(0, 0, 255), RGB(0, 255, 0)};
    for (int i = 0; i < 2; i++)
    {
        double h = 0, s = 0, l = 0;
        CQVTPDrawManager::RgbToHls(accents[i], &h, &s, &l);
        // Both accents start at a lightness of 0.5, so max picks 0.85 and the result is 0.85 - 0.3
        // = 0.55. Blue goes to entry 3 and green to entry 5.
        colors[i == 0 ? 3 : 5] = CQVTPDrawManager::HlsToRgb(h, std::max(l, 0.85) - 0.3, s);
    }
}

// Paints the area like a normal column header, but with a single border line. dwFurther carries a
// window pointer, so a caller must pass a CWnd or zero. rect is a reference, yet it is not changed
// here.
void CQVTPVisualManager2007::OnFillFrameArea(CObject* pOwner, CDC* pDC, CRect& rect, DWORD_PTR dwFurther)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillFrameArea(pOwner, pDC, rect, dwFurther);
        return;
    }
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, ColorGridHeader[1], ColorGridHeader[0], TRUE);
    const int d = rect.Height() / 5;
    CPen* pOld = pDC->SelectObject(&PenGridHeaderSeparator);
    pDC->MoveTo(rect.right - 1, rect.top + d);
    pDC->LineTo(rect.right - 1, rect.bottom - d);
    // The border runs along the bottom when a window is attached to the area, else along the top.
    CWnd* pAttached = reinterpret_cast<CWnd*>(dwFurther);
    // GetSafeHwnd also guards against a window object that has no window yet; it counts as not
    // attached, and the line goes along the top.
    const int y = pAttached != NULL && pAttached->GetSafeHwnd() != NULL ? rect.bottom - 1 : rect.top;
    CPen penBorder(PS_SOLID, 1, ColorGridHeader[2]);
    pDC->SelectObject(&penBorder);
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    // The caller's pen is put back before penBorder goes out of scope, since a selected pen must
    // not be destroyed.
    pDC->SelectObject(pOld);
}

COLORREF CQVTPVisualManager2007::GetHotLightColor(BOOL bFlag)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetHotLightColor(bFlag);
    // With the flag off, the ordinary button text colour is returned, so the text does not stand
    // out.
    return bFlag ? qvtpGlobalData.ColorHotLight : qvtpGlobalData.ColorBtnText;
}
