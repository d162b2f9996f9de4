// The Office 2007 look of the planner views (captions, headers, the time bar, week bar and time
// scale, and the colours derived from the view colour) and of grid headers, groups and selection.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPGridCtrl.h"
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

// ---- grid headers, groups and selection ------------------------------------------------------------

void CQVTPVisualManager2007::OnFillGridHeaderBackground(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (!IsStyleInForce())
    {
        CQVTPVisualManager2003::OnFillGridHeaderBackground(pCtrl, pDC, rect);
        return;
    }
    pDC->FillRect(rect, &qvtpGlobalData.BrushBarFace);
}

BOOL CQVTPVisualManager2007::OnDrawGridHeaderItemBorder(CQVTPGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
    const COLORREF* H = ColorGridHeader + (bPressed ? 3 : 0); // start, finish, border
    CQVTPDrawManager dm(*pDC);
    dm.FillLinearGradient(rect, H[1], H[0], TRUE);
    // The separator inset by a fifth of the height, full height with flat separators.
    const BOOL bFlat = pCtrl != NULL && (pCtrl->m_dwHeaderStyle & CQVTPGridCtrl::HeaderFlatSeparators) != 0;
    const int d = bFlat ? 0 : rect.Height() / 5;
    CPen* pOld = pDC->SelectObject(&PenGridHeaderSeparator);
    pDC->MoveTo(rect.right - 1, rect.top + d);
    pDC->LineTo(rect.right - 1, rect.bottom - d);
    CPen penBorder(PS_SOLID, 1, H[2]);
    pDC->SelectObject(&penBorder);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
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
    dm.FillLinearGradient(rect, RGB(99, 195, 132), RGB(223, 243, 229), FALSE);
    pDC->Draw3dRect(rect, RGB(99, 195, 132), RGB(99, 195, 132));
}

BOOL CQVTPVisualManager2007::GetGridColors(CQVTPGridCtrl* pCtrl, CQVTPGridColors& colors)
{
    if (!IsStyleInForce())
        return CQVTPVisualManager2003::GetGridColors(pCtrl, colors);
    colors = GridColors;
    return TRUE;
}
