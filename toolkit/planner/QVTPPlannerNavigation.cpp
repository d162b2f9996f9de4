// Moving the planner control between view types, dates and resources, keeping the selected
// time of day, and the two-way link with a month calendar.
#include "QVTPPlannerManagerCtrl.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPCalendar.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPPlannerView.h"
#include "QVTPRegisteredMessages.h"

#include <algorithm>
#include <cmath>
#include <set>

using QVTPPlannerDates::kHalfSecond;
using QVTPPlannerDates::WholeDays;

// Moves a planner between views, dates and resources while carrying over the selected hours, and
// mirrors the shown range in a linked month calendar. SetDateInterval picks a view by range length
// and goes through SetType; SetDate stays in the current view. Both finish in OnDateChanged, which
// updates the calendar and then tells the owner. Painting is off while view, range and selection
// disagree, so an exit after that point has to turn it on again. The calendar link is a pair of
// raw pointers plus the last range for which marks were computed.
void CQVTPPlannerManagerCtrl::KeepTimeOfDay(const COleDateTime& start, const COleDateTime& end)
{
    CQVTPPlannerView* pView = m_pCurrentView;
    const COleDateTime day = pView->GetDate();
    const double dLength = fabs(end.m_dt - start.m_dt);
    const BOOL bForward = start.m_dt < end.m_dt;
    COleDateTime newStart;
    // SetDateTime returns 0 on success, so a nonzero result means the day and time could not be
    // joined and the old start is kept.
    if (newStart.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), start.GetHour(), start.GetMinute(),
                             start.GetSecond()) != 0)
        newStart = start;
    COleDateTime newEnd;
    // A selection dragged backwards comes out in ascending order: start 11:00 and end 10:00 give a
    // length of one hour, newEnd becomes 11:00 and newStart 10:00.
    if (bForward)
        newEnd = COleDateTime(newStart.m_dt + dLength);
    else
    {
        newEnd = newStart;
        newStart = COleDateTime(newStart.m_dt - dLength);
    }
    const COleDateTime& first = pView->GetDateStart();
    const COleDateTime& last = pView->GetDateEnd();
    // If either end falls outside the view, the old length is dropped and both ends collapse onto
    // one working slot.
    if (!InRange(newStart, first, last) || !InRange(newEnd, first, last))
        newStart = newEnd = FirstWorkingSlot(newStart);
    pView->SetSelection(newStart, newEnd, FALSE);
}

void CQVTPPlannerManagerCtrl::SetType(int nType, BOOL bRedraw)
{
    // Asking for the current type does nothing and sends no notification. The multi view is
    // refused without a multi-resource storage.
    if (nType == m_nType || nType < 0 || nType >= QVTP_PLANNER_TYPE_COUNT ||
        (nType == QVTP_PLANNER_TYPE_MULTI && !m_bMultiStorage))
        return;
    if (GetSafeHwnd() != NULL)
        SetRedraw(FALSE);
    XAppointmentList lstSelected;
    // The elements are copied because m_lstSelected may change during the switch; the copy is
    // restored once the new view has its range.
    lstSelected.AddTail(&m_lstSelected);
    CQVTPPlannerView* pOldView = m_pCurrentView;
    const int nOldType = m_nType;
    // Selection and resource have to be read before m_pCurrentView changes, since afterwards these
    // getters would answer for the new view.
    const COleDateTime oldStart = GetSelectionStart(), oldEnd = GetSelectionEnd();
    const UINT nResource = GetCurrentResourceId();

    if (pOldView != NULL)
        pOldView->OnDeactivate(this);
    m_nType = nType;
    m_pCurrentView = m_pViews[nType];
    if (m_pCurrentView == NULL)
    {
        // Painting was switched off above, so this exit has to switch it back on.
        if (GetSafeHwnd() != NULL)
            SetRedraw(TRUE);
        return;
    }
    // The resource is set before activation, so the new view already has it when OnActivate runs.
    SetCurrentResourceId(nResource, FALSE);
    m_pCurrentView->OnActivate(this, pOldView);

    if (IsDayLikeType(nType))
    {
        COleDateTime start = oldStart, end = oldEnd;
        const COleDateTime& first = m_pCurrentView->GetDateStart();
        const COleDateTime& last = m_pCurrentView->GetDateEnd();
        // A selection made in the week view has no hours worth keeping, and one outside the new
        // range cannot be shown; both become the first working slot of the first day.
        if (nOldType == QVTP_PLANNER_TYPE_WEEK || !InRange(start, first, last) || !InRange(end, first, last))
            start = end = FirstWorkingSlot(first);
        // Between the day and multi views the old range carries over, so three days shown in one
        // remain three days in the other.
        if (pOldView != NULL && ((nOldType == QVTP_PLANNER_TYPE_DAY && nType == QVTP_PLANNER_TYPE_MULTI) ||
                                 (nOldType == QVTP_PLANNER_TYPE_MULTI && nType == QVTP_PLANNER_TYPE_DAY)))
            m_pCurrentView->SetDateInterval(pOldView->GetDateStart(), pOldView->GetDateEnd());
        m_pCurrentView->SetSelection(start, end, FALSE);
    }
    RestoreAppointmentSelection(lstSelected, FALSE);
    if (GetSafeHwnd() != NULL)
    {
        SetRedraw(TRUE);
        if (bRedraw)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    UpdateCalendarSelection();
    UpdateCalendarMarks();
    // The owner hears of the change last, when view, selection and calendar already agree.
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_TYPE_CHANGED, nOldType, nType);
}

void CQVTPPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL bRedraw)
{
    if (m_pCurrentView == NULL)
        return;
    const COleDateTime day = CQVTPPlannerView::DayOf(date);
    if (CQVTPPlannerView::IsSameDate(day, m_pCurrentView->GetDate()))
        return;
    const COleDateTime first = m_pCurrentView->GetDateStart();
    const COleDateTime last = m_pCurrentView->GetDateEnd();
    if (m_nType == QVTP_PLANNER_TYPE_WEEK || m_nType == QVTP_PLANNER_TYPE_MONTH)
    {
        // The day can be selected in place when the range computed for it starts where the shown
        // range starts; otherwise the view has to move.
        if (InRange(day, first, last) && CQVTPPlannerView::IsSameDate(m_pCurrentView->GetRangeStart(day), first))
        {
            ClearAppointmentSelection(FALSE);
            m_pCurrentView->SetDate(day);
            m_pCurrentView->SetSelection(day, day, TRUE);
        }
        else
            m_pCurrentView->EnsureDateVisible(day);
        OnDateChanged();
        return;
    }

    if (GetSafeHwnd() != NULL)
        SetRedraw(FALSE);
    const COleDateTime oldStart = GetSelectionStart(), oldEnd = GetSelectionEnd();
    if (GetViewDuration() > 1 && InRange(day, first, last))
        m_pCurrentView->SetDate(day);
    else if (m_nType == QVTP_PLANNER_TYPE_WORK_WEEK &&
             InRange(day, first, COleDateTime(first.m_dt + (m_nWorkWeekDays - 1) + kDayLessOneSecond)))
    {
        if (GetSafeHwnd() != NULL)
            SetRedraw(TRUE);
        OnDateChanged();
        return;
    }
    else
    {
        m_pCurrentView->EnsureDateVisible(day);
        // The wanted day can lie past the last work day even after the move, as a weekend day
        // does; the view's date then falls back to its first day.
        if (m_nType == QVTP_PLANNER_TYPE_WORK_WEEK && day.m_dt > m_pCurrentView->GetDateEnd().m_dt)
            m_pCurrentView->SetDate(m_pCurrentView->GetDateStart());
    }
    KeepTimeOfDay(oldStart, oldEnd);
    if (GetSafeHwnd() != NULL)
    {
        SetRedraw(TRUE);
        if (bRedraw)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    OnDateChanged();
}

void CQVTPPlannerManagerCtrl::SetDateInterval(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    if (m_pCurrentView == NULL)
        return;
    const double dDays = end.m_dt - start.m_dt;
    // Rounds the distance to whole days, so n is one less than the number of days: Monday to
    // Sunday, both at midnight, gives 6, and a single day gives 0.
    const int n = (int)floor(dDays + 0.5 + kHalfSecond);
    if (GetSafeHwnd() != NULL)
        SetRedraw(FALSE);
    CQVTPCalendar* pCalendar = m_pCalendar;
    // Unlinking the calendar keeps the SetType calls below from writing a half-finished range into
    // it. The pointer has to be put back before OnDateChanged.
    m_pCalendar = NULL;

    const BOOL bWeekStart = CQVTPPlannerView::IsSameDate(start, CQVTPPlannerView::GetWeekStart(start, s_nFirstDayOfWeek));
    // Seven days that fail one of the other tests are not more than 6 either, so they end in the
    // last branch as a seven-day range.
    if (n == 6 && bWeekStart && start.GetStatus() == COleDateTime::valid && !m_bNoWeekSwitch)
    {
        SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
        COleDateTime d = CQVTPPlannerView::DayOf(start);
        // Day 2 is Monday. A week starting on Sunday moves one day on, so Sunday to Saturday is
        // shown as Monday to Sunday.
        while (d.GetDayOfWeek() != 2)
            d = COleDateTime(d.m_dt + 1);
        m_pCurrentView->m_dtFirst = d;
        // The fraction is 86399/86400, so the range ends at 23:59:59 on the seventh day.
        m_pCurrentView->m_dtLast = COleDateTime(d.m_dt + 6.999988425925926);
        m_pCurrentView->EnsureDateVisible(d);
    }
    else if (n > 6)
    {
        SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
        m_pCurrentView->SetDateInterval(start, end);
    }
    else
    {
        const BOOL bWasDayLike = IsDayLikeType(m_nType);
        // Read before SetType, which may replace the selection. It is used again just when the old
        // view had hours to keep.
        const COleDateTime oldStart = GetSelectionStart(), oldEnd = GetSelectionEnd();
        SetType(m_nType == QVTP_PLANNER_TYPE_MULTI ? QVTP_PLANNER_TYPE_MULTI : QVTP_PLANNER_TYPE_DAY, FALSE);
        m_pCurrentView->SetDateInterval(start, end);
        if (bWasDayLike)
            KeepTimeOfDay(oldStart, oldEnd);
    }
    if (GetSafeHwnd() != NULL)
    {
        SetRedraw(TRUE);
        if (bRedraw)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_pCalendar = pCalendar;
    OnDateChanged();
}

BOOL CQVTPPlannerManagerCtrl::SetCurrentResourceId(UINT nId, BOOL bRedraw)
{
    if (!m_bMultiStorage || nId == 0)
        return FALSE;
    // The cast is valid because m_bMultiStorage was checked above.
    auto* pMulti = static_cast<CQVTPAppointmentBaseMultiStorage*>(m_pStorage);
    const UINT nOld = pMulti->GetCurrentResourceId();
    if (!pMulti->SetCurrentResourceId(nId))
        return FALSE;
    if (m_pCurrentView == NULL)
        return TRUE;
    if (m_pCurrentView->SetResourceId((int)nId, FALSE, FALSE))
        pMulti->SetCurrentResourceId(0);
    const int nChanged = m_pCurrentView->UpdateResources();
    // Neither the storage's resource nor the view's list changed, so a repaint is enough and the
    // query and layout are skipped.
    if (pMulti->GetCurrentResourceId() == nOld && nChanged == 0)
    {
        if (bRedraw && GetSafeHwnd() != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    QueryAppointments();
    AdjustLayout(bRedraw);
    UpdateCalendarMarks();
    return TRUE;
}

void CQVTPPlannerManagerCtrl::OnDateChanged()
{
    UpdateCalendar();
    if (m_bNotifyParent)
        NotifyOwner(QVTP_PLANNER_DATE_CHANGED, 0, 0);
}

// ---- the calendar link ----------------------------------------------------------------------------------

void CQVTPPlannerManagerCtrl::SetCalendar(CQVTPCalendar* pCalendar)
{
    // The old calendar is released if it still points here; a calendar since taken over by another
    // planner keeps its link.
    if (m_pCalendar != NULL && m_pCalendar != pCalendar && m_pCalendar->m_pPlanner == this)
        m_pCalendar->m_pPlanner = NULL;
    m_pCalendar = pCalendar;
    // Zero dates match no normal shown range, so the UpdateCalendar call below computes the marks
    // afresh.
    m_dtCalendarFirst = m_dtCalendarLast = COleDateTime(0.0);
    if (pCalendar != NULL)
    {
        pCalendar->m_pPlanner = this;
        pCalendar->RegisterDropTarget();
        UpdateCalendar();
    }
}

void CQVTPPlannerManagerCtrl::UpdateCalendar(CQVTPCalendar* pCalendar)
{
    if (pCalendar == NULL)
        pCalendar = m_pCalendar;
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL)
        return;
    UpdateCalendarSelection(pCalendar);
    // Marks need a storage query, so they are renewed here just when the calendar shows other
    // days. After a change to appointments, call UpdateCalendarMarks directly.
    if (CQVTPPlannerView::IsSameDate(pCalendar->m_dateFirstShown, m_dtCalendarFirst) &&
        CQVTPPlannerView::IsSameDate(pCalendar->m_dateLastShown, m_dtCalendarLast))
        return;
    m_dtCalendarFirst = pCalendar->m_dateFirstShown;
    m_dtCalendarLast = pCalendar->m_dateLastShown;
    UpdateCalendarMarks(pCalendar);
}

void CQVTPPlannerManagerCtrl::UpdateCalendarSelection(CQVTPCalendar* pCalendar)
{
    if (pCalendar == NULL)
        pCalendar = m_pCalendar;
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL || m_pCurrentView == NULL)
        return;
    CList<COleDateTime, const COleDateTime&> lstDays;
    pCalendar->GetSelectedDays(lstDays);
    COleDateTime dtMin(0.0), dtMax(0.0);
    BOOL bAny = FALSE;
    for (POSITION pos = lstDays.GetHeadPosition(); pos != NULL;)
    {
        const COleDateTime& day = lstDays.GetNext(pos);
        if (!bAny || day.m_dt < dtMin.m_dt)
            dtMin = day;
        if (!bAny || day.m_dt > dtMax.m_dt)
            dtMax = day;
        bAny = TRUE;
    }
    COleDateTime first = GetDateStart();
    const int n = GetViewDuration();
    int nFirstDay = GetFirstDayOfWeek() + 1;
    if (m_nType == QVTP_PLANNER_TYPE_WEEK || (m_nType == QVTP_PLANNER_TYPE_MONTH && IsWeekendInOneColumn()))
    {
        // With Saturday and Sunday sharing a column a row cannot begin on Sunday, so 1 becomes 2,
        // Monday.
        if (nFirstDay == 1)
            nFirstDay = 2;
    }
    if (m_nType == QVTP_PLANNER_TYPE_WEEK || m_nType == QVTP_PLANNER_TYPE_MONTH)
        first = CQVTPPlannerView::GetWeekStart(first, nFirstDay);
    first = CQVTPPlannerView::DayOf(first);
    // For a week n is 7, so the last day is first + 6. If both ends already match, the calendar is
    // left alone.
    if (CQVTPPlannerView::IsSameDate(dtMin, first) &&
        CQVTPPlannerView::IsSameDate(dtMax, COleDateTime(first.m_dt + (n - 1))))
        return;
    CList<COleDateTime, const COleDateTime&> lstNew;
    for (int i = 0; i < n; i++)
        lstNew.AddTail(COleDateTime(first.m_dt + i));
    pCalendar->SetSelectedDays(lstNew, FALSE, TRUE);
}

void CQVTPPlannerManagerCtrl::UpdateCalendarMarks(CQVTPCalendar* pCalendar)
{
    if (pCalendar == NULL)
        pCalendar = m_pCalendar;
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL || m_pStorage == NULL)
        return;
    XAppointmentArray arApps;
    QueryRange(arApps, pCalendar->m_dateFirstShown, pCalendar->m_dateLastShown);
    // Day numbers in a set: several appointments on one day give one mark, and the days come out
    // sorted.
    std::set<double> days;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CQVTPAppointment* pApp = arApps[i];
        if (pApp == NULL)
            continue;
        // All-day appointments add no mark, but their occurrences still have to reach the delete
        // below.
        if (!pApp->IsAllDay())
        {
            const COleDateTime startDay = CQVTPPlannerView::DayOf(pApp->GetStart());
            days.insert(startDay.m_dt);
            const COleDateTime& finish = pApp->GetFinish();
            if (!CQVTPPlannerView::IsSameDay(pApp->GetStart(), finish))
            {
                COleDateTime lastDay = CQVTPPlannerView::DayOf(finish);
                // An end at exactly midnight does not touch that day: Monday 22:00 to Wednesday
                // 00:00 marks Monday and Tuesday.
                if (finish.GetHour() == 0 && finish.GetMinute() == 0 && finish.GetSecond() == 0)
                    lastDay = COleDateTime(lastDay.m_dt - 1);
                for (double d = startDay.m_dt + 1; d <= lastDay.m_dt + kHalfSecond; d += 1)
                    days.insert(d);
            }
        }
        // Occurrences are made for the query and belong to the caller; the other appointments stay
        // with the storage.
        if (pApp->IsOccurrence())
            delete pApp;
    }
    CArray<COleDateTime, const COleDateTime&> arDays;
    for (double d : days)
        arDays.Add(COleDateTime(d));
    pCalendar->SetMarkedDays(arDays, TRUE);
}
