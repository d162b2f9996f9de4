// The Office 2007 look of the planner views: captions, headers, the time bar, week bar and time
// scale, and the colours derived from the view colour.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerView.h"

#include <algorithm>

namespace {

const COLORREF kNoColor = 0xFF000000;

BOOL IsMonthView(CQVTPPlannerView* pView)
{
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewMonth));
}

BOOL IsDayView(CQVTPPlannerView* pView)
{
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CQVTPPlannerViewDay));
}

// The colour with its saturation and value scaled (each kept at most 1).
COLORREF ScaledHsv(double h, double s, double v, double dS, double dV)
{
    return CQVTPDrawManager::HsvToRgb(h, std::min(1.0, s * dS), std::min(1.0, v * dV));
}

void FillSolidRect(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush br(clr);
    pDC->FillRect(rect, &br);
}

} // namespace

COLORREF CQVTPVisualManager2007::OnFillPlannerCaption(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bIsToday,
                                                      BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
    const BOOL bMonth = IsMonthView(pView);
    const BOOL bDay = !bMonth && IsDayView(pView);
    if (bMonth && PlannerViewType != 0)
        return ColorPlannerNcText;
    if (bDay && !bIsToday)
        rect.DeflateRect(1, 1);
    if (bMonth && !bIsToday)
        rect.bottom--;

    CQVTPDrawManager dm(*pDC);
    COLORREF clrFrame;
    if (bIsToday)
    {
        const COLORREF a1 = ColorPlannerTodayCaption1Start, b1 = ColorPlannerTodayCaption1Finish;
        const COLORREF a2 = ColorPlannerTodayCaption2Start, b2 = ColorPlannerTodayCaption2Finish;
        CRect first = rect, second = rect;
        if (bHorz)
        {
            first.bottom = second.top = rect.top + (rect.bottom - rect.top) / 2;
            dm.FillSplitGradient(first, a1, b1, b1, a1, FALSE, 50);
            dm.FillSplitGradient(second, a2, b2, b2, a2, FALSE, 50);
        }
        else
        {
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
        const COLORREF c40 = ScaledHsv(h, s, v, 0.4, 1.09), c20 = ScaledHsv(h, s, v, 0.2, 1.12);
        const COLORREF c37 = ScaledHsv(h, s, v, 0.37, 1.1), c48 = ScaledHsv(h, s, v, 0.48, 1.08);
        if (bHorz)
            dm.FillSplitGradient(rect, c40, c20, c37, c48, TRUE, 50);
        else
            dm.FillSplitGradient(rect, c20, c40, c48, c37, FALSE, 50);
        clrFrame = bDay ? kNoColor : clrView;
    }
    if (clrFrame != kNoColor && !bNoBorder)
    {
        if (!bDay)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
    return RGB(0, 0, 0);
}

void CQVTPVisualManager2007::OnDrawPlannerHeader(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                 const CString& strText, COLORREF clrText, int nAlign,
                                                 BOOL bHighlightBox)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawPlannerHeader(pDC, pView, rect, strText, clrText, nAlign, bHighlightBox);
        return;
    }
    rect.DeflateRect(2, 0);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CString str = strText;
    pDC->DrawText(str, rect, (UINT)nAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
}

COLORREF CQVTPVisualManager2007::GetPlannerAppointmentDurationColor(CQVTPPlannerView* pView,
                                                                    const CQVTPAppointment* pApp, int nFurther1,
                                                                    int nFurther2)
{
    if (!IsStyleInForce() || (pApp != NULL && (nFurther2 & 4) == 0))
        return CQVTPVisualManager2003::GetPlannerAppointmentDurationColor(pView, pApp, nFurther1, nFurther2);
    double h = 0, s = 0, v = 0;
    CQVTPDrawManager::RgbToHsv(GetPlannerViewColor(pView), &h, &s, &v);
    return CQVTPDrawManager::HsvToRgb(h, std::min(1.0, s * 1.88), v * 0.5);
}

COLORREF CQVTPVisualManager2007::GetPlannerHourLineColor(CQVTPPlannerView* pView, BOOL bWorkingHours,
                                                         BOOL bHourStart)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerHourLineColor(pView, bWorkingHours, bHourStart);
    return AdjustColorLightness(GetPlannerViewColor(pView), bWorkingHours, bHourStart);
}

COLORREF CQVTPVisualManager2007::OnFillPlannerTimeBar(CDC* pDC, CQVTPPlannerView* pView, CRect rect,
                                                      COLORREF& clrLine)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnFillPlannerTimeBar(pDC, pView, rect, clrLine);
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
    return IsStyleInForce() ? 0x6F1F : CQVTPVisualManager2003::GetPlannerDrawFlags();
}

int CQVTPVisualManager2007::GetPlannerSeparatorWidth()
{
    return 3;
}

void CQVTPVisualManager2007::OnFillPlannerHeaderArea(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerHeaderArea(pDC, pView, rect);
        return;
    }
    FillSolidRect(pDC, rect, IsMonthView(pView) ? ColorPlannerNcArea : GetPlannerViewColor(pView));
}

void CQVTPVisualManager2007::OnDrawPlannerHeaderBorder(CDC* pDC, CQVTPPlannerView* pView, CRect rect, BOOL bFlag)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnDrawPlannerHeaderBorder(pDC, pView, rect, bFlag);
        return;
    }
    if (!IsMonthView(pView))
        return;
    // A line down the right edge, two pixels beyond the rectangle at both ends.
    const CRect rectLine(rect.right - 1, rect.top - 2, rect.right, rect.bottom + 2);
    pDC->Draw3dRect(rectLine, ColorPlannerNcText, ColorPlannerNcText);
}

void CQVTPVisualManager2007::OnFillPlannerTimeScale(CDC* pDC, CQVTPPlannerView* pView, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillPlannerTimeScale(pDC, pView, rect);
        return;
    }
    FillSolidRect(pDC, rect, GetPlannerHourLineColor(pView, FALSE, TRUE));
}

COLORREF CQVTPVisualManager2007::GetPlannerSelectionColor(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerSelectionColor(pView);
    return MakeLightColor(GetPlannerViewColor(pView));
}

COLORREF CQVTPVisualManager2007::GetPlannerSeparatorColor(CQVTPPlannerView* pView)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetPlannerSeparatorColor(pView);
    return MakeMediumColor(GetPlannerViewColor(pView));
}
