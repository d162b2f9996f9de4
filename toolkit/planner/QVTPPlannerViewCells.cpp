// The week and month views as plain grids of day cells: their range of days, the cells and
// each day's appointments in a list. Their own pieces of work complete them.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerDates.h"
#include "QVTPVisualManager.h"

IMPLEMENT_DYNAMIC(CQVTPPlannerViewCells, CQVTPPlannerView)
IMPLEMENT_DYNCREATE(CQVTPPlannerViewWeek, CQVTPPlannerViewCells)
IMPLEMENT_DYNCREATE(CQVTPPlannerViewMonth, CQVTPPlannerViewCells)

namespace
{
const double kDayLessOneSecond = 23.0 / 24 + 59.0 / 1440 + 59.0 / 86400;
}

void CQVTPPlannerViewCells::EnsureDateVisible(const COleDateTime& date)
{
    const COleDateTime day = DayOf(date);
    m_dtCurrent = day;
    const COleDateTime first = GetRangeStart(day);
    const double dDays = QVTPPlannerDates::WholeDays(m_dtFirst, m_dtLast);
    m_dtFirst = first;
    m_dtLast = COleDateTime(first.m_dt + dDays + kDayLessOneSecond);
    CQVTPPlannerView::EnsureDateVisible(day);
}

void CQVTPPlannerViewCells::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    if (pOldView != NULL)
        m_dtCurrent = pOldView->GetDate();
    const double dDays = QVTPPlannerDates::WholeDays(m_dtFirst, m_dtLast);
    m_dtFirst = GetRangeStart(DayOf(m_dtCurrent));
    m_dtLast = COleDateTime(m_dtFirst.m_dt + dDays + kDayLessOneSecond);
    CQVTPPlannerView::OnActivate(pPlanner, NULL);
    SetSelection(DayOf(m_dtCurrent), DayOf(m_dtCurrent), TRUE);
}

void CQVTPPlannerViewCells::GetCaptionFormats(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    arFormats.Add(_T("dddd d MMMM"));
    arFormats.Add(_T("ddd d MMM"));
    arFormats.Add(_T("d MMM"));
}

void CQVTPPlannerViewCells::AdjustScrollSizes(CDC* /*pDC*/, const CRect& /*rectClient*/)
{
    m_nScrollTotal = m_nScrollPage = m_nScrollOffset = 0;
    UpdateScrollBars();
}

void CQVTPPlannerViewCells::AdjustCaptions()
{
    const int nDays = GetDayCount();
    const int nColumns = GetColumnCount();
    if (nDays <= 0 || nColumns <= 0)
        return;
    const int nRows = (nDays + nColumns - 1) / nColumns;
    const int w = m_rectView.Width() / nColumns;
    const int h = m_rectView.Height() / nRows;
    m_arDayRects.SetSize(nDays);
    for (int i = 0; i < nDays; i++)
    {
        const int c = i / nRows * (nColumns == 2 ? 1 : 0) + (nColumns == 2 ? 0 : i % nColumns);
        const int r = nColumns == 2 ? i % nRows : i / nColumns;
        m_arDayRects[i] = CRect(m_rectView.left + c * w, m_rectView.top + r * h,
                                c == nColumns - 1 ? m_rectView.right : m_rectView.left + (c + 1) * w,
                                r == nRows - 1 ? m_rectView.bottom : m_rectView.top + (r + 1) * h);
    }
}

void CQVTPPlannerViewCells::AdjustAppointments()
{
    if (m_pPlanner == NULL)
        return;
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const int nDays = GetDayCount();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL)
            arApps[i]->ResetDrawRects();
    if (m_arDayRects.GetSize() != nDays)
        return;
    for (int k = 0; k < nDays; k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        const CRect& rectDay = m_arDayRects[k];
        int y = rectDay.top + m_nRowHeight + 1;
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        {
            CQVTPAppointment* pApp = arApps[i];
            if (pApp == NULL || !IsAppointmentOnDate(pApp, day))
                continue;
            pApp->SetDrawRect(CRect(rectDay.left + 1, y, rectDay.right - 1, y + m_nRowHeight), day);
            y += m_nRowHeight + 1;
        }
        UpdateVisibleAppointments(day, rectDay, TRUE);
    }
    m_nToolTipsOutOfDate = 1;
}

void CQVTPPlannerViewCells::OnDrawGrid(CDC* pDC, const CRect& /*rect*/)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    const COleDateTime today = DayOf(CQVTPPlannerManagerCtrl::Now());
    CPen pen(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    for (INT_PTR k = 0; k < m_arDayRects.GetSize(); k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        const CRect& rectDay = m_arDayRects[k];
        pManager->PreparePlannerColors(this, FALSE);
        FillBackground(pDC, rectDay, TRUE);
        pDC->MoveTo(rectDay.left, rectDay.bottom - 1);
        pDC->LineTo(rectDay.right, rectDay.bottom - 1);
        pDC->LineTo(rectDay.right, rectDay.top - 1);
        const CRect rectCaption(rectDay.left, rectDay.top, rectDay.right, rectDay.top + m_nRowHeight);
        pManager->SetPlannerViewType(0);
        const COLORREF clrText = FillCaption(pDC, rectCaption, IsSameDate(day, today), IsDateInSelection(day), FALSE);
        DrawCaptionText(pDC, rectCaption, day, clrText, 2, FALSE);
    }
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerViewCells::OnDrawClient(CDC* pDC, const CRect& /*rect*/)
{
    OnDrawGrid(pDC, m_rectView);
    for (INT_PTR k = 0; k < m_arDayRects.GetSize(); k++)
        DrawAppointments(pDC, m_arDayRects[k], COleDateTime(DayOf(m_dtFirst).m_dt + k));
    UpdateToolTips();
}

// ---- week: Monday to Sunday in two columns ------------------------------------------------------------

CQVTPPlannerViewWeek::CQVTPPlannerViewWeek(CQVTPPlannerManagerCtrl* pPlanner) : CQVTPPlannerViewCells(pPlanner)
{
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 6 + kDayLessOneSecond);
}

COleDateTime CQVTPPlannerViewWeek::GetRangeStart(const COleDateTime& date)
{
    return DayOf(GetWeekStart(date, 2));
}

// ---- month: five weeks from the week of the date ---------------------------------------------------------

CQVTPPlannerViewMonth::CQVTPPlannerViewMonth(CQVTPPlannerManagerCtrl* pPlanner) : CQVTPPlannerViewCells(pPlanner)
{
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 34 + kDayLessOneSecond);
}

COleDateTime CQVTPPlannerViewMonth::GetRangeStart(const COleDateTime& date)
{
    return DayOf(GetWeekStart(date, CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1));
}

void CQVTPPlannerViewMonth::SetDateInterval(const COleDateTime& first, const COleDateTime& last)
{
    m_dtFirst = GetRangeStart(DayOf(first));
    const COleDateTime lastWeek = GetWeekStart(DayOf(last), CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    m_dtLast = COleDateTime(DayOf(lastWeek).m_dt + 6 + kDayLessOneSecond);
    CQVTPPlannerView::EnsureDateVisible(first);
}
