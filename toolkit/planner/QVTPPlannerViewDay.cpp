// The day view: its range of days, geometry (time scale, caption row, all-day area, rows),
// placement of appointments into columns and all-day rows, hidden-appointment icons, hit
// testing, the time-slot selection, and the current-time timer. The work-week view shows the
// working days of a week with the same machinery.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"

#include <afxole.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Shows days as columns in which time runs down in slots. AdjustScrollSizes settles the heights of
// rows, captions and all-day area, AdjustCaptions cuts m_rectView into day rectangles, and
// AdjustAppointments places the appointments in them, marks which are visible and derives the
// icons from those marks. Each step builds on what the one before has stored, so their order
// matters. Vertical positions are counted in rows from midnight less GetFirstVisibleRow, both when
// placing and when a point is turned back into a date. The work week reuses all this and replaces
// the range of days and its steps.
IMPLEMENT_DYNCREATE(CQVTPPlannerViewDay, CQVTPPlannerView)
IMPLEMENT_DYNCREATE(CQVTPPlannerViewWorkWeek, CQVTPPlannerViewDay)

using QVTPPlannerDates::WholeDays;

namespace
{
// SetDateTime marks the result invalid when a field is out of range, minute 60 for example, so
// callers must keep hour and minute within their limits or add a time span instead.
COleDateTime AtTime(const COleDateTime& day, int nHour, int nMinute, int nSecond)
{
    COleDateTime date;
    date.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), nHour, nMinute, nSecond);
    return date;
}

// Seconds are dropped, so the result runs from 0 to 1439 and 23:59:59 gives 1439.
int MinuteOfDay(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

// Rounds up for a not below zero and b above zero: 605 minutes in slots of 30 give 21, while 600
// give exactly 20.
int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}
} // namespace

CQVTPPlannerViewDay::CQVTPPlannerViewDay(CQVTPPlannerManagerCtrl* pPlanner)
    : CQVTPPlannerView(pPlanner), m_rectTimeBar(0, 0, 0, 0), m_nHeaderHeight(0), m_nHeaderAllDayHeight(0),
      m_dtTimeLine(0.0), m_nTimeLineTimer(0)
{
    // One day to its last second. The work week's constructor puts its own end in place of this
    // one.
    m_dtLast = COleDateTime(DayOf(m_dtFirst).m_dt + kDayLessOneSecond);
}

CQVTPPlannerViewDay::~CQVTPPlannerViewDay()
{
    // FALSE keeps the destructor from drawing; it only ends a timer that is still running.
    StopTimeLineTimer(FALSE);
}

// ---- values from the control --------------------------------------------------------------------

int CQVTPPlannerViewDay::GetFirstViewHour() const
{
    // Without a control the view falls back to the hours 0 to 23, the whole day.
    return m_pPlanner != NULL ? (int)m_pPlanner->GetFirstViewHour() : 0;
}

int CQVTPPlannerViewDay::GetLastViewHour() const
{
    return m_pPlanner != NULL ? (int)m_pPlanner->GetLastViewHour() : 23;
}

int CQVTPPlannerViewDay::GetFirstVisibleRow() const
{
    // Counts rows from midnight, not from the first hour the view offers. With a first hour of 8,
    // slots of 30 minutes and a scroll offset of 3 it gives 16 + 3 = 19, the row of 09:30.
    return GetFirstViewHour() * 60 / GetTimeDeltaMinutes() + m_nScrollOffset;
}

int CQVTPPlannerViewDay::GetTimeScaleIndex() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetTimeScaleIndex() : 0;
}

COleDateTimeSpan CQVTPPlannerViewDay::GetTimeDelta() const
{
    const int nDelta = GetTimeDeltaMinutes();
    // A slot of 60 minutes becomes one hour and no minutes, which keeps the minutes field below
    // 60.
    return COleDateTimeSpan(0, nDelta / 60, nDelta % 60, 0);
}

COleDateTime CQVTPPlannerViewDay::FirstWorkingSlot(const COleDateTime& day) const
{
    // Rounds the start of work down to a slot: 08:45 in slots of 30 gives 08:30. With no control,
    // work starts at 09:00.
    const int nDelta = GetTimeDeltaMinutes();
    const int nHour = m_pPlanner != NULL ? m_pPlanner->GetVisibleWorkingStartHour() : 9;
    const int nMinute = m_pPlanner != NULL ? m_pPlanner->GetVisibleWorkingStartMinute() : 0;
    return AtTime(day, nHour, nMinute / nDelta * nDelta, 0);
}

// ---- range and activation ---------------------------------------------------------------------------

COleDateTime CQVTPPlannerViewDay::GetRangeStart(const COleDateTime& /*date*/)
{
    // The argument is not used: the answer depends on m_dtCurrent, so callers must set that first.
    // A current date inside the range leaves the range alone; one outside moves it a single day
    // that way. With 10 to 12 June shown and the 13th current, the range then starts on the 11th.
    // The half second absorbs rounding in the floating-point dates.
    if (m_dtCurrent.m_dt >= m_dtFirst.m_dt - kHalfSecond && m_dtCurrent.m_dt <= m_dtLast.m_dt + kHalfSecond)
        return m_dtFirst;
    if (m_dtCurrent.m_dt < m_dtFirst.m_dt)
        return COleDateTime(DayOf(m_dtFirst).m_dt - 1);
    return COleDateTime(DayOf(m_dtFirst).m_dt + 1);
}

COleDateTime CQVTPPlannerViewDay::GetNextRangeStart() const
{
    // One day on, however many days are shown. OnKeyDown subtracts the first day from this to get
    // the step for leaving the range.
    return COleDateTime(DayOf(m_dtFirst).m_dt + 1);
}

COleDateTime CQVTPPlannerViewDay::GetPrevRangeStart() const
{
    return COleDateTime(DayOf(m_dtFirst).m_dt - 1);
}

void CQVTPPlannerViewDay::SelectFirstWorkingSlot()
{
    // The selection covers the slot to its last second, 09:00:00 to 09:29:59 for slots of 30
    // minutes.
    const COleDateTime start = FirstWorkingSlot(m_dtFirst);
    const int nDelta = GetTimeDeltaMinutes();
    COleDateTime end = start + COleDateTimeSpan(0, 0, nDelta - 1, 59);
    // Has to come before SetSelection, which returns without doing anything while m_bActive is not
    // set.
    CQVTPPlannerView::OnActivate(m_pPlanner, NULL);
    SetSelection(start, end, TRUE);
}

void CQVTPPlannerViewDay::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    // Only the date is taken from the old view. The range becomes a single day and the selection
    // its first working slot, whatever was selected before.
    if (pOldView != NULL)
        m_dtCurrent = pOldView->GetDate();
    m_dtFirst = DayOf(m_dtCurrent);
    m_dtLast = COleDateTime(m_dtFirst.m_dt + kDayLessOneSecond);
    SelectFirstWorkingSlot();
}

void CQVTPPlannerViewDay::OnDeactivate(CQVTPPlannerManagerCtrl* pPlanner)
{
    // Ends the timer while the control that owns it is still at hand, before the base takes the
    // view out of use.
    StopTimeLineTimer(FALSE);
    CQVTPPlannerView::OnDeactivate(pPlanner);
}

void CQVTPPlannerViewDay::EnsureDateVisible(const COleDateTime& date)
{
    // The number of shown days is read before m_dtFirst changes, so the range moves without
    // growing or shrinking: 10 to 12 June moved to the 20th becomes 20 to 22 June.
    const double dDays = WholeDays(m_dtFirst, m_dtLast);
    m_dtFirst = DayOf(date);
    m_dtLast = COleDateTime(m_dtFirst.m_dt + dDays + kDayLessOneSecond);
    CQVTPPlannerView::EnsureDateVisible(DayOf(date));
}

void CQVTPPlannerViewDay::SetDateInterval(const COleDateTime& first, const COleDateTime& last)
{
    // Both ends are stored first because EnsureDateVisible takes the number of days from them. It
    // also brings them to midnight and to a last second.
    m_dtFirst = first;
    m_dtLast = last;
    EnsureDateVisible(first);
}

// ---- work week ---------------------------------------------------------------------------------------

CQVTPPlannerViewWorkWeek::CQVTPPlannerViewWorkWeek(CQVTPPlannerManagerCtrl* pPlanner) : CQVTPPlannerViewDay(pPlanner)
{
    // Five days serve until OnActivate or EnsureDateVisible puts in the number the control asks
    // for.
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 4 + kDayLessOneSecond);
}

int CQVTPPlannerViewWorkWeek::GetWorkWeekDays() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetWorkWeekDays() : 5;
}

COleDateTime CQVTPPlannerViewWorkWeek::GetRangeStart(const COleDateTime& date)
{
    // The range begins on Monday (2) whatever first day of the week the control uses. Unlike the
    // day view's version, this one goes by its argument.
    return DayOf(GetWeekStart(date, 2));
}

void CQVTPPlannerViewWorkWeek::EnsureDateVisible(const COleDateTime& date)
{
    const COleDateTime day = DayOf(date);
    // The range is set here and the call then goes past the day view's version, which would start
    // the range on the given day instead of on Monday.
    m_dtFirst = GetRangeStart(day);
    m_dtLast = COleDateTime(m_dtFirst.m_dt + (GetWorkWeekDays() - 1) + kDayLessOneSecond);
    CQVTPPlannerView::EnsureDateVisible(day);
}

void CQVTPPlannerViewWorkWeek::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    if (pOldView != NULL)
        m_dtCurrent = pOldView->GetDate();
    // The range has to be known before the slot is selected: the selection lands on the first day
    // of the week shown, not on the current date.
    m_dtFirst = GetRangeStart(DayOf(m_dtCurrent));
    m_dtLast = COleDateTime(m_dtFirst.m_dt + (GetWorkWeekDays() - 1) + kDayLessOneSecond);
    SelectFirstWorkingSlot();
}

COleDateTime CQVTPPlannerViewWorkWeek::GetNextRangeStart() const
{
    // Steps a full week although fewer days are shown, so that each range starts on a Monday.
    return COleDateTime(DayOf(m_dtFirst).m_dt + 7);
}

COleDateTime CQVTPPlannerViewWorkWeek::GetPrevRangeStart() const
{
    return COleDateTime(DayOf(m_dtFirst).m_dt - 7);
}

// ---- captions -------------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::GetCaptionFormats(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    if (GetDrawFlags() & 0x0800)
    {
        arFormats.Add(_T("d\ndddd"));
        arFormats.Add(_T("d\nddd"));
        arFormats.Add(_T("d"));
    }
    else if (IsDayFirst())
    {
        arFormats.Add(_T("dddd d MMMM"));
        arFormats.Add(_T("dddd d MMM"));
        arFormats.Add(_T("ddd d MMM"));
        arFormats.Add(_T("d") + GetDateSeparator() + _T("M"));
    }
    else
    {
        arFormats.Add(_T("dddd MMMM d"));
        arFormats.Add(_T("dddd MMM d"));
        arFormats.Add(_T("ddd MMM d"));
        arFormats.Add(_T("M") + GetDateSeparator() + _T("d"));
    }
}

// ---- geometry ----------------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::AdjustScrollSizes(CDC* /*pDC*/, const CRect& rectClient)
{
    // The timer runs only while the present time lies in the shown range. A new layout is where
    // this is decided again, as the range or the hours may have changed.
    if (IsCurrentTimeVisible())
        StartTimeLineTimer(FALSE);
    else
        StopTimeLineTimer(FALSE);

    // Keeps the row height as it was on entry; the stretching below may raise m_nRowHeight but
    // does not go under this value.
    const int h0 = m_nRowHeight;
    const int nCaptionRows = GetCaptionRowCount();
    int nAllDayRows = 1;
    const int nTimeRows = GetRowCount();

    m_rectTimeBar = rectClient;
    // Wide enough for the hour labels in proportion to the row: at a row height of 20 the bar is
    // 55 pixels wide for slots of an hour and 65 for shorter ones.
    m_rectTimeBar.right =
        rectClient.left + (GetTimeDeltaMinutes() == 60 ? (int)(h0 * 2.5) : (int)(h0 * 3.0)) + 5;
    m_rectView.left = m_rectTimeBar.right;

    nAllDayRows = std::max(nAllDayRows, GetAllDayRowCount());

    // When all rows together leave space over, the rows grow to share it. A client height of 1000
    // with 1 caption, 1 all-day and 24 time rows gives 1000 / 26 = 38 pixels a row.
    const int h1 = rectClient.Height() / (nAllDayRows + nCaptionRows + nTimeRows);
    if (h1 > h0)
        m_nRowHeight = h1;

    m_nHeaderHeight = m_nRowHeight * nCaptionRows;
    // From here on m_rectView starts below the captions; the all-day area is still inside it and
    // is cut off further down.
    m_rectView.top += m_nHeaderHeight;

    m_nHeaderAllDayHeight = nAllDayRows * (m_nRowHeight + 2);
    // A total of 0 with a page of 1 means no scrolling in the all-day area; the block below
    // changes that only when rows have to be hidden.
    m_nHeaderScrollTotal = 0;
    m_nHeaderScrollPage = 1;
    if (m_pPlanner != NULL && m_pPlanner->IsAllDayScrollBar() && nAllDayRows > 0 &&
        m_nHeaderAllDayHeight > m_rectView.Height() / 2)
    {
        // Limits the all-day area to the rows that fit in half the view. With a view height of
        // 400, a row height of 18 and 14 all-day rows, 400 / 40 gives 10 rows and a height of 200.
        int n = std::min(m_rectView.Height() / ((m_nRowHeight + 2) * 2), nAllDayRows);
        if (n == 0)
            n = 1;
        if (n < nAllDayRows)
        {
            // The total is the index of the last row. For 14 rows with 10 shown the largest offset
            // is 13 - 10 + 1 = 4, which brings the last row to the bottom.
            m_nHeaderScrollTotal = nAllDayRows - 1;
            m_nHeaderScrollPage = n;
        }
        m_nHeaderAllDayHeight = n * (m_nRowHeight + 2);
    }

    // The time rows may grow a second time, now that the height taken by the all-day area is
    // known.
    const int h2 = nTimeRows > 0 ? (m_rectView.Height() - m_nHeaderAllDayHeight) / nTimeRows : 0;
    if (h2 > h0)
        m_nRowHeight = h2;

    // Pixels left over go to the all-day area, so that the time area holds whole rows. With 410
    // pixels, an all-day area of 40 and rows of 20, 370 are left: 18 rows and 10 pixels, so the
    // all-day area becomes 50. If every time row fits, it takes all the rest; if there is no room
    // at all, it is cut to the view.
    const int e = m_rectView.Height() - m_nHeaderAllDayHeight;
    if (e < 0)
        m_nHeaderAllDayHeight = m_rectView.Height();
    else if (m_nRowHeight > 0 && e / m_nRowHeight >= nTimeRows)
        m_nHeaderAllDayHeight = m_rectView.Height() - m_nRowHeight * nTimeRows;
    else if (m_nRowHeight > 0)
        m_nHeaderAllDayHeight += e % m_nRowHeight;

    // The top of m_rectView is now the line between all-day area and time slots. Placement,
    // clipping and hit testing rely on that.
    m_rectView.top += m_nHeaderAllDayHeight;

    // The page size comes from the final row height and view height, so this can't run sooner.
    UpdateScrollBars();
    // Snaps the selection again, since the slots may have another length than when it was made.
    SetSelection(m_dtSelStart, m_dtSelEnd, FALSE);
}

int CQVTPPlannerViewDay::GetAllDayRowCount() const
{
    return CountLongPerDay(NULL);
}

// The most long appointments any shown day has (of one resource when given).
int CQVTPPlannerViewDay::CountLongPerDay(const UINT* pResourceId) const
{
    const int nDays = GetDayCount();
    // At least one counter exists even for an empty range, so the single-day branch can write to
    // counts[0].
    std::vector<int> counts(static_cast<size_t>(std::max(nDays, 1)), 0);
    // Adds one to each shown day that a long or all-day appointment covers; others do not count,
    // as they take no all-day row.
    auto count = [&](const CQVTPAppointment* pApp) {
        if (pApp == NULL || !(pApp->IsAllDay() || pApp->IsLongAppointment()))
            return;
        if (pResourceId != NULL && pApp->GetResourceId() != *pResourceId)
            return;
        // With a single day no dates are compared: each such appointment adds to the one counter.
        if (nDays <= 1)
        {
            counts[0]++;
            return;
        }
        // An appointment that began before the range is counted from the first shown day.
        COleDateTime first = DayOf(pApp->GetStart());
        if (first.m_dt < DayOf(m_dtFirst).m_dt)
            first = DayOf(m_dtFirst);
        // The end is exclusive. An all-day finish names its last day, so a day is added; a finish
        // at midnight ends there; another finish runs to the next midnight. From 10 June 20:00 to
        // 12 June 00:00 covers two days, to 12 June 08:00 three.
        COleDateTime end;
        const COleDateTime& finish = pApp->GetFinish();
        if (pApp->IsAllDay())
            end = COleDateTime(finish.m_dt + 1);
        else if (finish.GetHour() == 0 && finish.GetMinute() == 0)
            end = finish;
        else
            end = COleDateTime(DayOf(finish).m_dt + 1);
        const int nFrom = (int)WholeDays(DayOf(m_dtFirst), first);
        const int nSpan = (int)WholeDays(first, end);
        for (int k = nFrom; k < nFrom + nSpan && k < nDays; k++)
            if (k >= 0)
                counts[static_cast<size_t>(k)]++;
    };
    // Dragged copies count as well, so the all-day area makes room for them during the drag.
    if (IsDragListActive())
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            count(m_arDragAppointments[i]);
    if (m_pPlanner != NULL)
    {
        const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            count(arApps[i]);
    }
    int nMax = 0;
    for (int c : counts)
        nMax = std::max(nMax, c);
    return nMax;

}

void CQVTPPlannerViewDay::UpdateScrollBars()
{
    const int nTimeRows = GetRowCount();
    // Only rows that fit completely make up the page.
    m_nScrollPage = m_nRowHeight > 0 ? m_rectView.Height() / m_nRowHeight : 0;
    m_nScrollTotal = nTimeRows - 1;
    // With 48 rows and a page of 20 the offset stays within 0 to 28. If all rows fit, the upper
    // bound falls to zero or below and the outer max gives 0.
    m_nScrollOffset = std::max(0, std::min(m_nScrollOffset, nTimeRows - m_nScrollPage));
    m_nHeaderScrollOffset = std::max(0, std::min(m_nHeaderScrollOffset, m_nHeaderScrollTotal - m_nHeaderScrollPage + 1));
    CQVTPPlannerView::UpdateScrollBars();
}

void CQVTPPlannerViewDay::AdjustCaptions()
{
    // The range includes both its ends, so the difference in days needs one more.
    const int n = (int)WholeDays(m_dtFirst, m_dtLast) + 1;
    if (n <= 0)
        return;
    // The rounded width can add up to more or less than the view, which is why the last column
    // below ends at the view's right edge: 500 pixels for 3 days give columns of 167, 167 and 166.
    const int nWidth = RoundHalfUp((double)(m_rectView.right - m_rectView.left) / n);
    m_arDayRects.SetSize(n);
    // Must have as many entries as there are shown days, or SetSelection leaves the flags as they
    // are.
    m_arWholeDay.SetSize(n);
    for (int i = 0; i < n; i++)
    {
        const int nLeft = m_rectView.left + i * nWidth;
        m_arDayRects[i] = CRect(nLeft, m_rectView.top, i == n - 1 ? m_rectView.right : nLeft + nWidth,
                                m_rectView.bottom);
        m_arWholeDay[i] = 0;
    }
}

// ---- placement -------------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::AdjustAppointments()
{
    if (m_pPlanner == NULL)
        return;
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const BOOL bDrag = IsDragListActive();
    const int nDays = GetDayCount();
    // If the day rectangles were built for another number of days, placing into them would be
    // meaningless, so just the icons are cleared.
    if ((arApps.GetSize() == 0 && !bDrag) || m_arDayRects.GetSize() != nDays)
    {
        ClearUpDownRects();
        return;
    }

    // The copies leave out null entries, so PlaceInColumns can use each pointer without a test.
    std::vector<CQVTPAppointment*> sources;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        if (arApps[i] != NULL)
            sources.push_back(arApps[i]);
    std::vector<CQVTPAppointment*> dragSources;
    if (bDrag)
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            if (m_arDragAppointments[i] != NULL)
                dragSources.push_back(m_arDragAppointments[i]);
    // Every old rectangle goes before the first new one is set. Rectangles are kept by day, and a
    // day no longer covered would otherwise keep its own.
    for (CQVTPAppointment* pApp : sources)
        pApp->ResetDrawRects();
    for (CQVTPAppointment* pApp : dragSources)
        pApp->ResetDrawRects();

    PlaceInColumns(sources, dragSources, m_arDayRects);

    // Visibility has to be settled for all days before the icons, which look for appointments
    // marked as not visible.
    for (int k = 0; k < nDays; k++)
        UpdateVisibleAppointments(COleDateTime(DayOf(m_dtFirst).m_dt + k), m_rectView, FALSE);
    AdjustUpDownIcons(FALSE);
    m_nToolTipsOutOfDate = 1;
}

// Timed appointments in rows and side-by-side columns of each day's column, long ones in the
// all-day rows; the columns are the day rectangles (or one resource's share of them).
void CQVTPPlannerViewDay::PlaceInColumns(const std::vector<CQVTPAppointment*>& sources,
                                         const std::vector<CQVTPAppointment*>& dragSources,
                                         const CArray<CRect, const CRect&>& arColumns)
{
    // The smaller of the two counts keeps the loops inside both the range and the given columns.
    const int nDays = (int)std::min((INT_PTR)GetDayCount(), arColumns.GetSize());
    const int nDelta = GetTimeDeltaMinutes();
    const DWORD dwFlags = GetDrawFlags();
    const int nGap = HasTimeScale() ? 3 : 0;
    // Gathers the long appointments of all days and of both lists; they are placed together after
    // the timed ones.
    std::vector<CQVTPAppointment*> longList;

    for (int k = 0; k < nDays; k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        // The stored appointments and the dragged copies are laid out in separate rounds, so a
        // timed copy lies over the others and does not make them narrower.
        for (int nList = 0; nList < 2; nList++)
        {
            const std::vector<CQVTPAppointment*>& list = nList == 0 ? sources : dragSources;
            CRect rectColumn = arColumns[k];
            // Moves the column's top up to where midnight would be. With 16 rows hidden above and
            // a row height of 20 that is 320 pixels; 09:00 is row 18 in slots of 30 minutes and so
            // begins 40 pixels below the visible top, less the one pixel taken off below.
            rectColumn.top -= GetFirstVisibleRow() * m_nRowHeight;
            if ((dwFlags & 0x0100) && k > 0)
                rectColumn.left++;

            std::vector<CQVTPAppointment*> dayList;
            for (CQVTPAppointment* pApp : list)
            {
                if (!IsAppointmentOnDate(pApp, day))
                    continue;
                if (pApp->IsAllDay() || pApp->IsLongAppointment())
                {
                    // An appointment met on several days enters the list once, because its row is
                    // chosen for all its days together.
                    if (std::find(longList.begin(), longList.end(), pApp) == longList.end())
                        longList.push_back(pApp);
                    continue;
                }
                const COleDateTime& start = pApp->GetStart();
                const COleDateTime& finish = pApp->GetFinish();
                CRect rect(rectColumn.left, 0, rectColumn.right - 6, 0);
                // The start rounds down and the finish rounds up to whole slots: 09:10 to 10:05 in
                // slots of 30 fills rows 18 to 20.
                rect.top = MinuteOfDay(start) / nDelta * m_nRowHeight + rectColumn.top - 1;
                // An appointment without length still gets one row, or it would have no height to
                // draw or hit.
                if (IsSameDate(start, finish))
                    rect.bottom = rect.top + m_nRowHeight;
                else if (IsSameDay(start, finish))
                    rect.bottom = CeilDiv(MinuteOfDay(finish), nDelta) * m_nRowHeight + rectColumn.top - 1;
                else if (IsSameDay(day, start))
                    rect.bottom = CeilDiv(1440, nDelta) * m_nRowHeight + rectColumn.top - 1;
                else
                {
                    rect.top = rectColumn.top - 1;
                    rect.bottom = CeilDiv(MinuteOfDay(finish), nDelta) * m_nRowHeight + rectColumn.top - 1;
                }
                pApp->SetDrawRect(rect, day);
                dayList.push_back(pApp);
            }
            // A lone appointment keeps the full column, so the sharing below is skipped.
            if (dayList.size() < 2)
                continue;

            // Columns of appointments that do not overlap one another.
            std::vector<std::vector<CQVTPAppointment*>> columns(1, dayList);
            // Each round keeps the first appointment of a column and those clear of the last one
            // kept, and moves the rest to the next column. A from 9 to 11, B from 10 to 12 and C
            // from 11 to 12 give A and C in the first column and B in the second. At least one
            // stays each time, so the loop ends.
            for (size_t c = 0; c < columns.size(); c++)
            {
                std::vector<CQVTPAppointment*> keepList;
                std::vector<CQVTPAppointment*> moved;
                CQVTPAppointment* pKeep = columns[c][0];
                keepList.push_back(pKeep);
                for (size_t j = 1; j < columns[c].size(); j++)
                {
                    CQVTPAppointment* pApp = columns[c][j];
                    CRect rectInter;
                    // All rectangles still have the same left and right here, so this tests times
                    // alone. Edges that only touch do not intersect, which lets one appointment
                    // start where another ends.
                    if (rectInter.IntersectRect(pApp->GetDrawRect(day), pKeep->GetDrawRect(day)))
                        moved.push_back(pApp);
                    else
                    {
                        pKeep = pApp;
                        keepList.push_back(pApp);
                    }
                }
                columns[c] = keepList;
                if (!moved.empty())
                {
                    if (c + 1 == columns.size())
                        columns.push_back(moved);
                    else
                        columns[c + 1].insert(columns[c + 1].end(), moved.begin(), moved.end());
                }
            }
            if (columns.size() < 2)
                continue;
            // Every appointment first gets its column's left edge and reaches to the far right.
            // This has to be done for all of them before the next loop compares them.
            const int w = rectColumn.Width() / (int)columns.size();
            for (size_t c = 0; c < columns.size(); c++)
            {
                for (CQVTPAppointment* pApp : columns[c])
                {
                    CRect rect = pApp->GetDrawRect(day);
                    rect.left = rectColumn.left + (int)c * w;
                    rect.right = rectColumn.right - 6;
                    pApp->SetDrawRect(rect, day);
                }
            }
            // Cuts each rectangle back to the nearest later column that holds something
            // overlapping it, so it uses the free space to its right. With three columns of 100
            // pixels, one in the first that meets only the third ends at 200 less the gap. Going
            // from left to right, the later columns are still uncut when compared.
            for (size_t c = 0; c < columns.size(); c++)
            {
                for (CQVTPAppointment* pApp : columns[c])
                {
                    CRect rect = pApp->GetDrawRect(day);
                    BOOL bFound = FALSE;
                    for (size_t c2 = c + 1; c2 < columns.size() && !bFound; c2++)
                    {
                        for (CQVTPAppointment* pOther : columns[c2])
                        {
                            CRect rectInter;
                            if (rectInter.IntersectRect(rect, pOther->GetDrawRect(day)))
                            {
                                rect.right = rectColumn.left + (int)c2 * w - nGap;
                                bFound = TRUE;
                                break;
                            }
                        }
                    }
                    pApp->SetDrawRect(rect, day);
                }
            }
        }
    }

    // All-day rows: each long appointment in the lowest row where it overlaps no earlier one.
    if (!longList.empty())
    {
        // The top of the first all-day row, moved up by the rows scrolled out of sight in that
        // area.
        const int nTop = m_rectView.top - m_nHeaderAllDayHeight - m_nHeaderScrollOffset * (m_nRowHeight + 2) + 1;
        // All long appointments start in the first row on each of their days; the loops below push
        // them down where they collide.
        for (CQVTPAppointment* pApp : longList)
        {
            for (int k = 0; k < nDays; k++)
            {
                const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
                if (IsAppointmentOnDate(pApp, day))
                    pApp->SetDrawRect(
                        CRect(arColumns[k].left, nTop, arColumns[k].right, nTop + m_nRowHeight), day);
            }
        }
        auto barOf = [](const CQVTPAppointment* pApp) {
            const CQVTPAppointmentDSExMap& pieces = pApp->GetDrawPieces();
            return pieces.GetCount() > 0 ? pieces.GetAt(0).m_pDS->m_rect : pApp->GetDrawRect(COleDateTime(0.0));
        };
        auto moveDown = [&](CQVTPAppointment* pApp, int nNewTop) {
            CQVTPAppointmentDSExMap& pieces = pApp->GetDrawPieces();
            if (pieces.GetCount() == 0)
            {
                CRect rect = pApp->GetDrawRect(COleDateTime(0.0));
                rect.MoveToY(nNewTop);
                pApp->SetDrawRect(rect, COleDateTime(0.0));
                return;
            }
            // Moves the pieces of all days to the same height, so an appointment over several days
            // stays in one row.
            for (INT_PTR i = 0; i < pieces.GetCount(); i++)
                pieces.GetAt(i).m_pDS->m_rect.MoveToY(nNewTop);
        };
        for (size_t i = 1; i < longList.size(); i++)
        {
            for (size_t j = 0; j < i; j++)
            {
                CRect rectInter;
                const CRect bar = barOf(longList[i]);
                const CRect other = barOf(longList[j]);
                if (rectInter.IntersectRect(bar, other))
                {
                    // One full row below the other: at a row height of 18 and a top of 40 the new
                    // top is 60.
                    moveDown(longList[i], other.top + m_nRowHeight + 2);
                    // A moved appointment may now meet another one it had already passed, so the
                    // comparison begins anew. It ends because a move only ever goes down, past an
                    // earlier one.
                    i = 0; // start again from the second appointment
                    break;
                }
            }
        }
    }
}

void CQVTPPlannerViewDay::UpdateVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bFull)
{
    if (m_pPlanner == NULL || (GetAppointments().GetSize() == 0 && m_arDragAppointments.GetSize() == 0))
        return;
    // A zero date means no day is singled out, and the day test is skipped.
    auto mark = [&](CQVTPAppointment* pApp) {
        if (pApp == NULL || (!IsZeroDate(date) && !IsAppointmentOnDate(pApp, date)))
            return;
        CRect rectArea = rectClip;
        BOOL bFullTest = bFull;
        if (pApp->IsAllDay() || pApp->IsLongAppointment())
        {
            // Long appointments are judged against the all-day area, the strip just above the
            // given rectangle, and must fit in it completely.
            rectArea.bottom = rectClip.top;
            rectArea.top = rectClip.top - m_nHeaderAllDayHeight;
            bFullTest = TRUE;
        }
        const CRect rect = pApp->GetDrawRect(date);
        CRect rectInter;
        rectInter.IntersectRect(rect, rectArea);
        // The full test needs the whole height inside, with the bottom edge above the area's own.
        // Otherwise two visible pixels are enough.
        const BOOL bVisible = bFullTest ? (rectInter.Height() == rect.Height() && rectInter.bottom < rectArea.bottom)
                                        : rectInter.Height() >= 2;
        pApp->SetVisible(bVisible, date);
    };
    if (IsDragListActive())
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            mark(m_arDragAppointments[i]);
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        mark(arApps[i]);
}

void CQVTPPlannerViewDay::ClearUpDownRects()
{
    CQVTPPlannerView::ClearUpDownRects();
    m_arAllDayUpRects.RemoveAll();
    m_arAllDayDownRects.RemoveAll();
}

void CQVTPPlannerViewDay::AdjustUpDownIcons(BOOL /*bAny*/)
{
    // Clearing comes first because the icon methods put their single shared icon only into an
    // empty list.
    ClearUpDownRects();
    if (m_pPlanner == NULL || m_pPlanner->GetUpDownIconSize() == CSize(0, 0))
        return;
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    const BOOL bDrag = IsDragListActive();
    if (arApps.GetSize() == 0 && !bDrag)
        return;
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    // The first pass looks at long appointments in the all-day area, the second at timed ones
    // among the slots.
    for (int nPass = 0; nPass < 2; nPass++)
    {
        for (int k = 0; k < nDays; k++)
        {
            const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
            CRect rectArea = m_arDayRects[k];
            if (nPass == 0)
            {
                // The all-day cell of a day has the same sides as its rectangle and lies directly
                // above it.
                rectArea.bottom = rectArea.top;
                rectArea.top -= m_nHeaderAllDayHeight;
            }
            // Bit 1 stands for something hidden above, bit 2 for something hidden below. At 3 both
            // are known and the scan can stop looking.
            BYTE nBits = 0;
            auto scan = [&](CQVTPAppointment* pApp, BOOL bOwn) {
                if (nBits == 3 || pApp == NULL)
                    return;
                const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
                // Considers only appointments of this pass and day that UpdateVisibleAppointments
                // has marked as not visible.
                if (bLong != (nPass == 0) || !IsAppointmentOnDate(pApp, day) || pApp->IsVisible(day))
                    return;
                if ((bOwn && IsLeftOutByDrag(pApp)) || rectArea == CRect(0, 0, 0, 0))
                    return;
                const CRect rect = pApp->GetDrawRect(day);
                if (nPass == 0)
                {
                    // In the all-day area a row that is only partly cut off counts as hidden;
                    // among the slots, in the other branch, the rectangle has to lie outside, give
                    // or take a pixel.
                    if (rect.top < rectArea.top)
                        nBits |= 1;
                    else if (rectArea.bottom < rect.bottom)
                        nBits |= 2;
                }
                else
                {
                    if (rect.bottom <= rectArea.top)
                        nBits |= 1;
                    else if (rectArea.bottom <= rect.top + 1)
                        nBits |= 2;
                }
            };
            for (INT_PTR i = 0; i < arApps.GetSize(); i++)
                scan(arApps[i], TRUE);
            if (bDrag)
                for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
                    scan(m_arDragAppointments[i], FALSE);
            if (nBits != 0)
            {
                if (nPass == 0)
                    AddAllDayUpDownRect(nBits, rectArea);
                else
                    AddUpDownRect(nBits, rectArea);
            }
        }
    }
}

void CQVTPPlannerViewDay::AddUpDownRect(BYTE nBits, const CRect& rectCell)
{
    // Uses m_pPlanner without a test, as AdjustUpDownIcons returns early when there is none.
    const CSize size = m_pPlanner->GetUpDownIconSize();
    const DWORD dwFlags = GetDrawFlags();
    // Centres the icon in a row when the flag asks for it: a row of 20 and an icon of 12 give an
    // inset of 4.
    const int d = (dwFlags & 0x4000) ? (m_nRowHeight - size.cy) / 2 : 0;
    CRect rectIcon(0, 0, size.cx, size.cy);
    if (nBits & 1)
    {
        if (dwFlags & 0x2000)
            m_arUpRects.Add(rectIcon + CPoint(rectCell.right - size.cx, rectCell.top + d));
        else if (m_arUpRects.GetSize() == 0)
            m_arUpRects.Add(rectIcon + CPoint(m_rectTimeBar.right - size.cx,
                                              m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight + 1));
    }
    if (nBits & 2)
    {
        if (dwFlags & 0x2000)
            m_arDownRects.Add(rectIcon + CPoint(rectCell.right - size.cx, rectCell.bottom - size.cy - d - 1));
        else if (m_arDownRects.GetSize() == 0)
            m_arDownRects.Add(rectIcon + CPoint(m_rectTimeBar.right - size.cx, m_rectTimeBar.bottom - size.cy - 1));
    }
}

void CQVTPPlannerViewDay::AddAllDayUpDownRect(BYTE nBits, const CRect& rectCell)
{
    // Works like AddUpDownRect, but the shared icons go beside the all-day area, at its top and
    // bottom, with lists of their own so that hit testing can tell the two areas apart.
    const CSize size = m_pPlanner->GetUpDownIconSize();
    const DWORD dwFlags = GetDrawFlags();
    const int d = (dwFlags & 0x4000) ? (m_nRowHeight - size.cy) / 2 : 0;
    CRect rectIcon(0, 0, size.cx, size.cy);
    if (nBits & 1)
    {
        if (dwFlags & 0x2000)
            m_arAllDayUpRects.Add(rectIcon + CPoint(rectCell.right - size.cx, rectCell.top + d));
        else if (m_arAllDayUpRects.GetSize() == 0)
            m_arAllDayUpRects.Add(
                rectIcon + CPoint(m_rectTimeBar.right - size.cx, m_rectTimeBar.top + m_nHeaderHeight + 1));
    }
    if (nBits & 2)
    {
        if (dwFlags & 0x2000)
            m_arAllDayDownRects.Add(rectIcon +
                                    CPoint(rectCell.right - size.cx, rectCell.bottom - size.cy - d - 1));
        else if (m_arAllDayDownRects.GetSize() == 0)
            m_arAllDayDownRects.Add(rectIcon + CPoint(m_rectTimeBar.right - size.cx,
                                                      m_rectTimeBar.top + m_nHeaderHeight +
                                                          m_nHeaderAllDayHeight - size.cy - 1));
    }
}

// ---- hit testing and selection -----------------------------------------------------------------------

int CQVTPPlannerViewDay::HitTestArea(const CPoint& point) const
{
    int nCode;
    const BOOL bInScale = m_rectTimeBar.PtInRect(point);
    // On the time bar only the part below the captions and the all-day area belongs to the time
    // scale.
    if (bInScale)
        nCode = point.y > m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight ? HitTimeBar : HitNowhere;
    else if (point.x >= m_rectView.left && point.x <= m_rectView.right)
    {
        if (point.y >= 0 && point.y < m_nHeaderHeight)
            nCode = HitHeader;
        else if (point.y >= m_nHeaderHeight && point.y < m_nHeaderHeight + m_nHeaderAllDayHeight)
            nCode = HitAllDayArea;
        else
            nCode = m_rectView.PtInRect(point) ? HitClientArea : HitNowhere;
    }
    else
        nCode = HitNowhere;

    if (GetDrawFlags() & 0x1000)
        return nCode;
    auto inRects = [&point](const CArray<CRect, const CRect&>& ar) {
        for (INT_PTR i = 0; i < ar.GetSize(); i++)
            if (ar[i].PtInRect(point))
                return TRUE;
        return FALSE;
    };
    // Each area looks only at its own icons. Shared icons sit on the time bar, so that bar has to
    // be included: as HitTimeBar here, and as the HitNowhere part beside the all-day area below.
    if (nCode == HitTimeBar || nCode == HitClientArea)
    {
        if (inRects(m_arUpRects))
            return HitUpIcon;
        if (inRects(m_arDownRects))
            return HitDownIcon;
    }
    else if (nCode == HitAllDayArea || (bInScale && nCode == HitNowhere))
    {
        if (inRects(m_arAllDayUpRects))
            return HitUpIcon;
        if (inRects(m_arAllDayDownRects))
            return HitDownIcon;
    }
    return nCode;
}

int CQVTPPlannerViewDay::HitTest(const CPoint& point) const
{
    // An appointment wins over the area it lies in, but an icon wins over an appointment, since
    // HitTestArea has then already returned the icon's code.
    const int nArea = HitTestArea(point);
    if (nArea == HitClientArea || nArea == HitAllDayArea)
    {
        const int nApp = HitTestAppointment(point);
        if (nApp != 0)
            return nApp;
    }
    return nArea;
}

COleDateTime CQVTPPlannerViewDay::GetDateFromPoint(const CPoint& point) const
{
    const int x0 = m_rectTimeBar.IsRectEmpty() ? m_rectView.left : m_rectTimeBar.right;
    const int n = (int)WholeDays(m_dtFirst, m_dtLast) + 1;
    // Rounds the width just as AdjustCaptions does, so a point maps to the day drawn under it.
    const int w = n > 0 ? RoundHalfUp((double)(m_rectView.right - x0) / n) : 0;
    const int k = w > 0 ? (point.x - x0) / w : 0;
    COleDateTime date(DayOf(m_dtFirst).m_dt + k);
    // Rounding can leave pixels past the last full column: with 100 pixels for 3 days the width is
    // 33, and x 99 would give a fourth day. Such points belong to the last day.
    if (date.m_dt > DayOf(m_dtLast).m_dt + kHalfSecond)
        date = DayOf(m_dtLast);
    // Above the slots the result is the day at midnight; the whole-day selection depends on that.
    if (point.y <= m_rectView.top)
        return date;
    const int nDelta = GetTimeDeltaMinutes();
    // With 16 rows hidden, a row height of 20 and a point 50 pixels below the top, (320 + 50) / 20
    // is row 18, which in slots of 30 minutes is 540 minutes, or 09:00.
    const int nMinutes = m_nRowHeight > 0
                             ? nDelta * ((GetFirstVisibleRow() * m_nRowHeight + point.y - m_rectView.top) / m_nRowHeight)
                             : 0;
    COleDateTime result = date + COleDateTimeSpan(0, 0, nMinutes, 0);
    // The time bar belongs to no day column, so the time of the row is combined with the current
    // date.
    if (!m_rectTimeBar.IsRectEmpty() && m_rectTimeBar.PtInRect(point))
        result = AtTime(m_dtCurrent, result.GetHour(), result.GetMinute(), result.GetSecond());
    return result;
}

CRect CQVTPPlannerViewDay::GetRectFromDate(const COleDateTime& date) const
{
    const COleDateTime day = DayOf(date);
    // Dates outside the range give an empty rectangle, which callers have to expect.
    if (day.GetStatus() == COleDateTime::valid && m_dtFirst.GetStatus() == COleDateTime::valid &&
        (day.m_dt < DayOf(m_dtFirst).m_dt - kHalfSecond || date.m_dt > m_dtLast.m_dt + kHalfSecond))
        return CRect(0, 0, 0, 0);
    if (GetDayCount() != m_arDayRects.GetSize())
        return CRect(0, 0, 0, 0);
    const int i = (int)WholeDays(DayOf(m_dtFirst), day);
    if (i < 0 || i >= m_arDayRects.GetSize())
        return CRect(0, 0, 0, 0);
    CRect rect = m_arDayRects[i];
    // The result is one slot high and is not clipped: a time scrolled out of view gives a
    // rectangle above or below the visible area.
    rect.top = (MinuteOfDay(date) / GetTimeDeltaMinutes() - GetFirstVisibleRow()) * m_nRowHeight + rect.top;
    rect.bottom = rect.top + m_nRowHeight;
    return rect;
}

CRect CQVTPPlannerViewDay::GetViewRect() const
{
    CRect rect = m_rectView;
    rect.left = m_rectTimeBar.left;
    return rect;
}

BOOL CQVTPPlannerViewDay::IsDateInSelection(const COleDateTime& date) const
{
    // The selection may run backwards, so its ends are put in order for the comparison without
    // changing them.
    const BOOL bForward = m_dtSelStart.m_dt <= m_dtSelEnd.m_dt;
    const COleDateTime& lo = bForward ? m_dtSelStart : m_dtSelEnd;
    const COleDateTime& hi = bForward ? m_dtSelEnd : m_dtSelStart;
    // Counts the moment the selection begins as selected when both ends lie on that day; other
    // dates are left to the base.
    if (IsSameDay(date, lo) && IsSameDay(date, hi) && date.GetHour() == lo.GetHour() &&
        date.GetMinute() == lo.GetMinute() && date.GetSecond() == lo.GetSecond())
        return TRUE;
    return CQVTPPlannerView::IsDateInSelection(date);
}

void CQVTPPlannerViewDay::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    if (!m_bActive)
        return;
    const int nDelta = GetTimeDeltaMinutes();
    COleDateTime s = start, e = end;
    // Taken before snapping: ends that only fall into the same slot are not treated as equal here.
    const BOOL bSame = IsSameDate(s, e);

    // Each end to its slot: the last second of it for an end at second 59, else its first.
    // Equal ends are snapped too: unsnapped, minute + delta - 1 can pass the hour.
    auto snap = [nDelta](COleDateTime& date) {
        if (date.GetStatus() != COleDateTime::valid)
            return;
        const int nMinute = date.GetMinute();
        // In slots of 30 minutes 09:44:59 becomes 09:59:59, and 09:44:00 becomes 09:30:00. Second
        // 59 is thus what marks an end as the close of a slot, here and in the two functions
        // below.
        if (date.GetSecond() == 59)
            date = AtTime(date, date.GetHour(), (nMinute / nDelta + 1) * nDelta - 1, 59);
        else
            date = AtTime(date, date.GetHour(), nMinute / nDelta * nDelta, 0);
    };
    snap(s);
    snap(e);

    auto toSlotStart = [nDelta](COleDateTime& date) {
        if (date.GetStatus() == COleDateTime::valid && date.GetSecond() == 59)
            date = AtTime(date, date.GetHour(), date.GetMinute() - nDelta + 1, 0);
    };
    auto toSlotEnd = [nDelta](COleDateTime& date) {
        if (date.GetStatus() == COleDateTime::valid && date.GetSecond() == 0)
            date = AtTime(date, date.GetHour(), date.GetMinute() + nDelta - 1, 59);
    };
    // The earlier end gets the start of its slot and the later one the end of its slot, so both
    // slots are covered. A backward selection from 10:00 to 09:00 becomes 10:29:59 to 09:00:00 and
    // keeps its direction.
    if (e.m_dt > s.m_dt || bSame)
    {
        toSlotStart(s);
        toSlotEnd(e);
    }
    else
    {
        toSlotStart(e);
        toSlotEnd(s);
    }

    const int nDays = GetDayCount();
    // Flags the days covered from midnight to their last second. This waits until AdjustCaptions
    // has sized the array for the present range.
    if (m_arWholeDay.GetSize() == nDays)
    {
        const BOOL bForward = s.m_dt <= e.m_dt;
        const COleDateTime& lo = bForward ? s : e;
        const COleDateTime& hi = bForward ? e : s;
        for (int i = 0; i < nDays; i++)
        {
            const double d = DayOf(m_dtFirst).m_dt + i;
            m_arWholeDay[i] = (d >= lo.m_dt - kHalfSecond && d + kDayLessOneSecond <= hi.m_dt + kHalfSecond) ? 1 : 0;
        }
    }
    CQVTPPlannerView::SetSelection(s, e, bRedraw);
}

BOOL CQVTPPlannerViewDay::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nHit = HitTest(point);
    // A press on the captions or the all-day area selects whole days; the base deals with presses
    // elsewhere.
    if (nHit != HitHeader && nHit != HitAllDayArea && nHit != HitResourceCaption)
        return CQVTPPlannerView::OnLButtonDown(nFlags, point);
    return SelectDaysFromPress(nFlags, point, GetCurrentResourceId(point));
}

BOOL CQVTPPlannerViewDay::SelectDaysFromPress(UINT nFlags, CPoint point, int nResource)
{
    BOOL bRedraw = FALSE;
    if (GetSelectedAppointments().GetCount() > 0)
    {
        ClearSelection(FALSE);
        bRedraw = TRUE;
    }
    const COleDateTime date = GetDateFromPoint(point);
    const COleDateTime day = DayOf(date);
    // If the press changes nothing in the selected dates, a redraw is needed only when
    // appointments have just been deselected.
    if (IsZeroDate(day) || (IsSameDate(day, m_dtCurrent) && IsSameDate(date, m_dtSelStart) &&
                            IsSameDate(date, m_dtSelEnd) && GetResourceId() == nResource))
    {
        if (bRedraw && m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return TRUE;
    }
    m_dtCurrent = day;
    COleDateTime start = AtTime(day, 0, 0, 0), end = AtTime(day, 23, 59, 59);
    if (nFlags & MK_SHIFT)
    {
        // Shift keeps the day where the selection began. Pressing the 10th with the 12th as that
        // day gives 12 June 23:59:59 back to 10 June 00:00:00, so both days are included.
        const COleDateTime anchor = DayOf(m_dtSelStart);
        start = AtTime(anchor, 0, 0, 0);
        if (m_dtSelStart.m_dt >= date.m_dt - kHalfSecond)
        {
            start = AtTime(anchor, 23, 59, 59);
            end = AtTime(day, 0, 0, 0);
        }
    }
    SetResourceId(nResource, FALSE, TRUE);
    SetSelection(start, end, TRUE);
    return TRUE;
}

BOOL CQVTPPlannerViewDay::OnMouseMove(UINT nFlags, CPoint point)
{
    const int nArea = HitTestArea(point);
    // Continues a whole-day selection while the button is held, but not when an appointment is
    // being dragged or resized.
    if (IsTracking() && !IsDragDrop() && m_pTrackedAppointment == NULL &&
        (nArea == HitHeader || nArea == HitAllDayArea || nArea == HitResourceCaption))
    {
        const COleDateTime date = GetDateFromPoint(point);
        // Moves within the same day and area are swallowed, so the selection isn't set again for
        // each pixel.
        if (IsZeroDate(date) || (IsSameDate(date, m_dtDragCurrent) && nArea == m_nCurrentArea))
            return TRUE;
        m_dtDragCurrent = date;
        m_nCurrentArea = nArea;
        // Only the day of the start is used: when the drag turns backwards the start moves to
        // 23:59:59 of that day, and its day is still the right anchor.
        const COleDateTime anchor = DayOf(m_dtSelStart);
        COleDateTime start = AtTime(anchor, 0, 0, 0), end = date + COleDateTimeSpan(0, 23, 59, 59);
        if (m_dtSelStart.m_dt >= date.m_dt - kHalfSecond)
        {
            start = AtTime(anchor, 23, 59, 59);
            end = date;
        }
        SetSelection(start, end, TRUE);
        return TRUE;
    }
    return CQVTPPlannerView::OnMouseMove(nFlags, point);
}

BOOL CQVTPPlannerViewDay::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Only the control's header scroll bar moves the all-day rows. NULL, which the keys pass,
    // scrolls the time rows.
    const BOOL bHeader = pScrollBar != NULL && m_pPlanner != NULL && pScrollBar == m_pPlanner->GetScrollBar(TRUE);
    // A reference, so that the assignment at the end reaches the right one of the two offsets.
    int& nOffset = bHeader ? m_nHeaderScrollOffset : m_nScrollOffset;
    const int nTotal = bHeader ? m_nHeaderScrollTotal : m_nScrollTotal;
    const int nPage = bHeader ? m_nHeaderScrollPage : m_nScrollPage;
    int nNew = nOffset;
    switch (nSBCode)
    {
    case SB_LINEUP: nNew--; break;
    case SB_LINEDOWN: nNew++; break;
    case SB_PAGEUP: nNew -= nPage; break;
    case SB_PAGEDOWN: nNew += nPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = nTotal; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nNew = (int)nPos; break;
    default: return FALSE;
    }
    // Uses the same limits as UpdateScrollBars: a total of 47 and a page of 20 allow offsets up to
    // 28.
    nNew = std::max(0, std::min(nNew, nTotal - nPage + 1));
    // FALSE tells the caller that the view stands at its limit or has not moved; nothing is drawn
    // then.
    if (nNew == nOffset)
        return FALSE;
    nOffset = nNew;
    return CQVTPPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Keys move the selection's moving end E (Shift keeps the other end S where it is). Page keys
// scroll a page first; Home and End go to the working hours; left and right go a day, up and
// down a slot. Leaving the shown days moves the range by the view's own steps.
BOOL CQVTPPlannerViewDay::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (m_pPlanner == NULL)
        return FALSE;
    if (m_pTrackedAppointment != NULL)
    {
        // A resize in progress ends first.
        if (m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    // The virtual-key codes between these two are exactly Page Up, Page Down, End, Home and the
    // four arrows.
    if (nChar < VK_PRIOR || nChar > VK_DOWN)
        return FALSE;

    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    const int nDelta = GetTimeDeltaMinutes();
    const COleDateTimeSpan slot(0, 0, nDelta, 0);
    const COleDateTimeSpan oneDay(1, 0, 0, 0);
    COleDateTime S = m_dtSelStart, E = m_dtSelEnd;
    auto toSlotStart = [nDelta](COleDateTime& date) {
        if (date.GetStatus() == COleDateTime::valid && date.GetSecond() == 59)
            date = AtTime(date, date.GetHour(), date.GetMinute() - nDelta + 1, 0);
    };
    // Both ends are taken to the start of their slots, so steps can be added to them. SetSelection
    // widens them again at the end.
    toSlotStart(S);
    toSlotStart(E);
    const COleDateTime firstDay = DayOf(m_dtFirst);
    const COleDateTime current = DayOf(m_dtCurrent);
    BOOL bMoved = FALSE;

    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
    {
        const int nBefore = m_nScrollOffset;
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL);
        // If the page key could not scroll, E goes to the first or last slot of the day, 23:30 for
        // slots of 30 minutes. Otherwise it moves by a page: 20 rows of 30 minutes are 10 hours.
        if (m_nScrollOffset == nBefore)
            E = nChar == VK_PRIOR ? AtTime(current, 0, 0, 0) : AtTime(current, 23, 60 - nDelta, 0);
        else
        {
            const COleDateTimeSpan page(0, 0, m_nScrollPage * nDelta, 0);
            E = nChar == VK_PRIOR ? E - page : E + page;
        }
        if (!bShift)
            S = E;
        break;
    }
    case VK_END:
    case VK_HOME:
    {
        if (nChar == VK_END)
        {
            int h = m_pPlanner->GetVisibleWorkingEndHour();
            int m = nDelta * (m_pPlanner->GetVisibleWorkingEndMinute() / nDelta);
            // Finds the slot that ends when work ends. For 17:00 in slots of 30, m is 0, so h
            // becomes 16 and m 60, and the slot starts at 16:30.
            if (m < nDelta)
            {
                if (h > 0)
                    h--;
                m = 60;
            }
            E = AtTime(current, h, 0, 0) + COleDateTimeSpan(0, 0, m - nDelta, 0);
        }
        else
            E = AtTime(current, m_pPlanner->GetVisibleWorkingStartHour(),
                       nDelta * (m_pPlanner->GetVisibleWorkingStartMinute() / nDelta), 0);
        if (!bShift)
            S = E;
        const int v = MinuteOfDay(E) / nDelta - GetFirstViewHour() * 60 / nDelta;
        // Home brings the slot to the top of the page and End to the bottom: row 33 with a page of
        // 20 gives offset 14, which shows rows 14 to 33.
        if (v < m_nScrollOffset || m_nScrollOffset + m_nScrollPage < v)
            OnVScroll(SB_THUMBPOSITION, (UINT)std::max(0, nChar == VK_HOME ? v : v - m_nScrollPage + 1), NULL);
        break;
    }
    case VK_LEFT:
    case VK_RIGHT:
    {
        // Without Shift the outer end on the side of the movement decides whether the range is
        // left; with Shift only E counts.
        const COleDateTime& lo = bShift ? E : (S.m_dt <= E.m_dt ? S : E);
        const COleDateTime& hi = bShift ? E : (S.m_dt <= E.m_dt ? E : S);
        COleDateTimeSpan step = oneDay;
        if (nChar == VK_LEFT && IsSameDay(lo, firstDay))
        {
            // Leaving the range uses the view's own step. In a work week, Left on Monday goes back
            // 7 days to the Monday before.
            step = firstDay - GetPrevRangeStart();
            bMoved = TRUE;
        }
        else if (nChar == VK_RIGHT && IsSameDay(hi, DayOf(m_dtLast)))
        {
            step = GetNextRangeStart() - firstDay;
            bMoved = TRUE;
        }
        // Shift leaves S in place, except when the range moves: then S goes along, or the
        // selection would begin on a day no longer shown.
        const BOOL bMoveS = !bShift || bMoved;
        if (nChar == VK_LEFT)
        {
            if (bMoveS)
                S -= step;
            E -= step;
        }
        else
        {
            if (bMoveS)
                S += step;
            E += step;
        }
        break;
    }
    default: // VK_UP, VK_DOWN
    {
        const int nDays = GetDayCount();
        const COleDateTime first = AtTime(firstDay, GetFirstViewHour(), 0, 0);
        const COleDateTime dayFirst = AtTime(current, GetFirstViewHour(), 0, 0);
        const COleDateTime dayLast = AtTime(current, GetLastViewHour(), 0, 0) + COleDateTimeSpan(0, 0, 60 - nDelta, 0);
        const COleDateTime last = AtTime(DayOf(m_dtLast), GetLastViewHour(), 59, 59);
        E = nChar == VK_UP ? E - slot : E + slot;
        if (E.m_dt < first.m_dt - kHalfSecond && nDays > 1)
        {
            // Takes back the slot just subtracted and goes one range back at the same time. In a
            // work week whose hours start at 8, Up on Monday 08:00 gives 08:00 on the Monday
            // before.
            E = E + slot - (firstDay - GetPrevRangeStart());
            bMoved = TRUE;
        }
        else if (E.m_dt < dayFirst.m_dt - kHalfSecond)
            E = dayFirst;
        if (E.m_dt > last.m_dt + kHalfSecond && nDays > 1)
        {
            // The same in the other direction: the slot is taken back and the next range is
            // entered at the same time of day.
            E = E - slot + (GetNextRangeStart() - firstDay);
            bMoved = TRUE;
        }
        else if (E.m_dt > dayLast.m_dt + kHalfSecond)
            E = dayLast;
        // After a change of range the selection starts anew at E, even with Shift.
        if (!bShift || bMoved)
            S = E;
        break;
    }
    }

    // Page keys, Home and End stay within the shown days, so the current date and the range need
    // no change.
    if (nChar < VK_LEFT)
    {
        SetSelection(S, E, TRUE);
        return TRUE;
    }

    // The arrows take the current date along with E, and the range when E leaves it.
    BOOL bRangeChanged = FALSE;
    if (!IsSameDay(E, m_dtCurrent))
    {
        // Set before GetRangeStart is called, because the day view's version reads this field and
        // not its argument.
        m_dtCurrent = DayOf(E);
        if (m_dtCurrent.m_dt < firstDay.m_dt - kHalfSecond || m_dtCurrent.m_dt > m_dtLast.m_dt + kHalfSecond)
        {
            // The count is taken before m_dtFirst moves; with it the new range gets as many days
            // as the old one.
            const int nDays = GetDayCount();
            m_dtFirst = GetRangeStart(m_dtCurrent);
            m_dtLast = COleDateTime(DayOf(m_dtFirst).m_dt + (nDays - 1) + kDayLessOneSecond);
            // The appointments of the new range have to be there before they are laid out.
            QueryAppointments();
            AdjustLayout(FALSE);
            bRangeChanged = TRUE;
        }
    }
    SetSelection(S, E, TRUE);
    if (!bRangeChanged && m_nScrollTotal != 0)
    {
        // Scrolls one line when the selection has passed the first visible row. With 16 rows
        // hidden and slots of 30 minutes that row starts at minute 480, so 07:30, minute 450,
        // scrolls up.
        if (nChar == VK_UP && MinuteOfDay(S) < GetFirstVisibleRow() * nDelta)
            OnVScroll(SB_LINEUP, 0, NULL);
        else if (nChar == VK_DOWN &&
                 MinuteOfDay(E) >= MinuteOfDay(GetDateFromPoint(CPoint(m_rectView.right, m_rectView.bottom))))
            OnVScroll(SB_LINEDOWN, 0, NULL);
    }
    return TRUE;
}

// All-day and long appointments sit above the slots: they are edited where they are; a timed
// one only when its text begins inside the time area.
void CQVTPPlannerViewDay::EditAppointment(CQVTPAppointment* pApp)
{
    if (pApp == NULL || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return;
    if (pApp->GetEditRect().top >= m_rectView.top || pApp->IsAllDay() || pApp->IsLongAppointment())
        pApp->BeginEdit(m_pPlanner);
}

BOOL CQVTPPlannerViewDay::EnsureAppointmentVisible(CQVTPAppointment* pApp, BOOL bPartialOK)
{
    if (pApp == NULL || m_pPlanner == NULL)
        return FALSE;
    const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
    // Without a scroll bar the all-day area can't be moved, so this counts as done.
    if (bLong && !m_pPlanner->IsAllDayScrollBar())
        return TRUE;

    CRect r;
    BOOL bVisible;
    const CQVTPAppointmentDSExMap& pieces = pApp->GetDrawPieces();
    if (pieces.GetCount() > 0)
    {
        r = pieces.GetEx(0)->m_rect;
        bVisible = pieces.GetEx(0)->m_bVisible;
        // If a partial view is enough, a visible piece on another day will do, even when the first
        // one is hidden.
        if (bPartialOK && !bVisible)
            for (INT_PTR i = 1; i < pieces.GetCount(); i++)
                if (pieces.GetEx(i)->m_bVisible)
                    return TRUE;
    }
    else
    {
        r = pApp->GetDrawRect(ZeroDate());
        bVisible = pApp->IsVisible(ZeroDate());
    }
    if (r.IsRectEmpty() || m_arDayRects.GetSize() == 0)
        return FALSE;

    // The first day serves for all, as the day rectangles share their top and bottom.
    const CRect& rectDay = m_arDayRects[0];
    int nTop = rectDay.top, nBottom = rectDay.bottom, nStep = m_nRowHeight;
    int* pOffset = &m_nScrollOffset;
    int nTotal = m_nScrollTotal, nPage = m_nScrollPage;
    if (bLong)
    {
        // Long appointments use the strip above the slots, with its own row distance and scroll
        // values, and must be shown in full.
        nTop = rectDay.top + 1 - m_nHeaderAllDayHeight;
        nBottom = rectDay.top;
        nStep = m_nRowHeight + 2;
        r.top -= 1;
        r.bottom += 2;
        bPartialOK = FALSE;
        pOffset = &m_nHeaderScrollOffset;
        nTotal = m_nHeaderScrollTotal;
        nPage = m_nHeaderScrollPage;
    }
    if (nStep <= 0)
        return FALSE;
    // Makes up for the pixel that PlaceInColumns takes off the top, so that the division below
    // works on whole rows.
    r.OffsetRect(0, 1);
    if (bVisible && (bPartialOK || (r.top >= nTop && r.bottom <= nBottom)))
        return TRUE;
    // An appointment above the area, or taller than it, is aligned by its top; one below is moved
    // up until its bottom fits. With rows of 20, a page of 10 and a bottom 260 pixels down, that
    // is 13 - 10 = 3 rows.
    const int nRows = (r.top < nTop || nBottom - nTop < r.Height()) ? (r.top - nTop) / nStep
                                                                       : (r.bottom - nTop) / nStep - nPage;
    const int nNew = std::max(0, std::min(*pOffset + nRows, nTotal - nPage + 1));
    if (nNew == *pOffset)
        return FALSE;
    *pOffset = nNew;
    // The offset is already stored. The call goes straight to the base, because this class's
    // OnVScroll would move a line further.
    return CQVTPPlannerView::OnVScroll(SB_LINEUP, 0, bLong ? m_pPlanner->GetScrollBar(TRUE) : NULL);
}

// ---- appointments dragged over the view ----------------------------------------------------------------

DWORD CQVTPPlannerViewDay::OnDragScroll(DWORD /*dwKeyState*/, CPoint /*point*/)
{
    return DROPEFFECT_SCROLL;
}

// Dragged copies follow the cursor between the time slots and the all-day area: a timed
// appointment over the all-day area shows as an all-day one of that day, a long one over the
// slots as a timed one at the slot.
DWORD CQVTPPlannerViewDay::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DWORD dwEffect = HitTestDrag(dwKeyState, point);
    const DWORD dwPrevEffect = GetCurrentDropEffect();
    const BOOL bEffectChanged = dwEffect != dwPrevEffect;
    const BOOL bUnchangedBefore = IsDragPositionUnchanged();
    const int nPrevArea = m_nCurrentArea;
    // Ends as 0 when the picture stays as it is, as 2 when the all-day area may need another
    // height, and as 1 for other changes.
    m_nDragFeedbackChanged = 0;

    BOOL bDateChanged = FALSE, bAreaChanged = FALSE, bResourceChanged = FALSE;
    if (dwEffect != DROPEFFECT_NONE)
    {
        const COleDateTime date = GetDateFromPoint(point);
        const int nArea = HitTestArea(point);
        const int nResource = GetCurrentResourceId(point);
        if (!IsZeroDate(date) && !IsSameDate(date, m_dtDragCurrent))
        {
            m_dtDragCurrent = date;
            bDateChanged = TRUE;
        }
        if (nResource != m_nCurrentResource)
        {
            m_nCurrentResource = nResource;
            bResourceChanged = TRUE;
        }
        // The caption row above the all-day area still counts as the all-day area.
        const BOOL bCaptionAfterAllDay =
            (nArea == HitHeader || nArea == HitResourceCaption) && m_nCurrentArea == HitAllDayArea;
        if (nArea != m_nCurrentArea && !bCaptionAfterAllDay)
        {
            m_nCurrentArea = nArea;
            bAreaChanged = TRUE;
        }
    }
    const BOOL bAllDay = m_nCurrentArea == HitAllDayArea;

    // Drag messages keep coming while the mouse rests; without a change the present copies stay
    // and the data is not read again.
    if (!bEffectChanged && !bDateChanged && !bAreaChanged && !bResourceChanged)
    {
        if (IsDragPositionUnchanged() != bUnchangedBefore)
            m_nDragFeedbackChanged = 1;
        return dwEffect;
    }

    // The all-day area's height may change with the copies leaving it.
    const int nEmptied = (dwPrevEffect != DROPEFFECT_NONE && nPrevArea == HitAllDayArea) ? 2 : 1;
    // The old copies go before new ones are read, so each change starts from the dragged data and
    // not from an earlier conversion.
    ResetDragStorage();
    if (dwEffect == DROPEFFECT_NONE)
    {
        m_nDragFeedbackChanged = nEmptied;
        return DROPEFFECT_NONE;
    }
    const UINT nFormat = CQVTPPlannerManagerCtrl::GetClipboardFormat();
    if (pDataObject == NULL || nFormat == 0 || !pDataObject->IsDataAvailable((CLIPFORMAT)nFormat))
        return DROPEFFECT_NONE;
    CQVTPPlannerAppointmentArray arApps;
    if (ReadDraggedAppointments(pDataObject, arApps))
    {
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        {
            CQVTPAppointment* pApp = arApps[i];
            pApp->SetSelected(TRUE);
            const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
            if (bLong != bAllDay)
            {
                pApp->SetAllDay(bAllDay);
                // A converted appointment starts and ends at the cursor's date. Over the slots it
                // therefore has no length, and PlaceInColumns gives it one row.
                pApp->SetInterval(m_dtDragCurrent, m_dtDragCurrent);
            }
            pApp->SetResourceId((UINT)m_nCurrentResource);
        }
        ShowDragAppointments(arApps);
        // Asked again now that the copies are in place. If dropping is no longer allowed, they are
        // removed at once.
        const DWORD dwEffect2 = GetDropEffect(dwKeyState, point);
        if (dwEffect2 != dwEffect)
        {
            dwEffect = dwEffect2;
            if (dwEffect == DROPEFFECT_NONE)
            {
                ResetDragStorage();
                m_nDragFeedbackChanged = nEmptied;
                return DROPEFFECT_NONE;
            }
        }
    }

    if (bAreaChanged && (nPrevArea == HitAllDayArea || m_nCurrentArea == HitAllDayArea))
        m_nDragFeedbackChanged = 2;
    else if (bAllDay && ((bEffectChanged && (m_nPressArea == HitAllDayArea || dwPrevEffect == DROPEFFECT_NONE)) ||
                         bDateChanged || bResourceChanged))
        m_nDragFeedbackChanged = 2;
    else
        m_nDragFeedbackChanged = 1;
    return dwEffect;
}

// ---- current-time line ------------------------------------------------------------------------------

BOOL CQVTPPlannerViewDay::IsCurrentTimeVisible() const
{
    const COleDateTime now = CQVTPPlannerManagerCtrl::Now();
    const COleDateTime from = AtTime(m_dtFirst, GetFirstViewHour(), 0, 0);
    // The hour is held to 23 at most, since AtTime would give an invalid date for 24.
    const COleDateTime to = AtTime(m_dtLast, std::min(GetLastViewHour(), 23), 59, 59);
    return now.m_dt >= from.m_dt - kHalfSecond && now.m_dt <= to.m_dt + kHalfSecond;
}

void CQVTPPlannerViewDay::StartTimeLineTimer(BOOL bUpdate)
{
    if (m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return;
    // One timer is enough however often the layout runs. If SetTimer fails it returns 0, so the
    // next layout tries again.
    if (m_nTimeLineTimer == 0)
    {
        m_dtTimeLine = CQVTPPlannerManagerCtrl::Now();
        m_nTimeLineTimer = m_pPlanner->SetTimer(IdTimeLineTimer, 60000, NULL);
    }
    if (bUpdate)
        OnTimer(IdTimeLineTimer);
}

void CQVTPPlannerViewDay::StopTimeLineTimer(BOOL bUpdate)
{
    // Without a window there is no timer to kill, and only its id is forgotten.
    if ((!bUpdate && m_nTimeLineTimer == 0) || m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
    {
        m_nTimeLineTimer = 0;
        return;
    }
    if (m_nTimeLineTimer != 0)
    {
        m_pPlanner->KillTimer(IdTimeLineTimer);
        // Cleared before OnTimer is called below: OnTimer may call this method again, which then
        // finds nothing to stop.
        m_nTimeLineTimer = 0;
    }
    if (bUpdate)
        OnTimer(IdTimeLineTimer);
}

BOOL CQVTPPlannerViewDay::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pPlanner == NULL || m_pPlanner->GetSafeHwnd() == NULL)
        return FALSE;
    if (nIDEvent != IdTimeLineTimer)
        return CQVTPPlannerView::OnTimer(nIDEvent);
    // When the present time has left the range the timer stops, but the scale is still drawn once
    // more, now with bVisible FALSE.
    const BOOL bVisible = IsCurrentTimeVisible();
    if (!bVisible)
        StopTimeLineTimer(FALSE);
    m_dtTimeLine = CQVTPPlannerManagerCtrl::Now();
    // Draws straight to the window, outside a paint message, so that only the time scale is
    // renewed each minute.
    CClientDC dc(m_pPlanner);
    dc.SetBkMode(TRANSPARENT);
    OnDrawTimeScale(&dc, m_rectTimeBar, bVisible);
    return TRUE;
}
