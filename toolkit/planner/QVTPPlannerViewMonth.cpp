// The month view: weeks as rows of day cells with stacked one-line appointments, a header
// naming the weekdays, an optional column of week bars, Saturday and Sunday sharing a column.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <vector>

// Turns a range of whole weeks into a grid of day cells, stacks appointments in them, and serves
// painting, hit tests and keys from the same rectangles. SetRangeFrom derives m_dtFirst and
// m_dtLast from m_nDayCount. AdjustScrollSizes then cuts the header and week bar strips off
// m_rectView, AdjustCaptions divides the rest into m_arDayRects and m_arWeekBarRects, and
// AdjustAppointments fills those cells; they have to run in that order, as each reads what the one
// before stored. A cell's index is its number of days after m_dtFirst. While Saturday and Sunday
// share a column, a week may not begin on Sunday, which the GetWeekStart override ensures.
IMPLEMENT_DYNCREATE(CQVTPPlannerViewMonth, CQVTPPlannerViewCells)

namespace
{
// Converts between two numberings: GetFirstDayOfWeek counts from Sunday = 0, while GetWeekStart
// takes Sunday = 1, as COleDateTime::GetDayOfWeek does.
int FirstDayNumber()
{
    return CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
}

BOOL IsLong(const CQVTPAppointment* pApp)
{
    return pApp->IsAllDay() || pApp->IsLongAppointment();
}
} // namespace

CQVTPPlannerViewMonth::CQVTPPlannerViewMonth(CQVTPPlannerManagerCtrl* pPlanner)
    : CQVTPPlannerViewCells(pPlanner), m_nHeaderHeight(0), m_nWeekBarWidth(0), m_nDayCount(35),
      m_bWeekendInOneColumn(TRUE)
{
    // Same formula as SetRangeFrom with 35 days: the last day is 34 days after the first, and
    // kDayLessOneSecond carries the value to the end of that day.
    m_dtLast = COleDateTime(m_dtFirst.m_dt + 34 + kDayLessOneSecond);
}

CQVTPPlannerViewMonth::~CQVTPPlannerViewMonth()
{
    m_arWeekBarRects.RemoveAll();
}

// ---- the range ---------------------------------------------------------------------------------------

COleDateTime CQVTPPlannerViewMonth::GetWeekStart(const COleDateTime& date, int nFirstDay) const
{
    if (m_bWeekendInOneColumn && nFirstDay == 1)
        nFirstDay = 2;
    return CQVTPPlannerView::GetWeekStart(date, nFirstDay);
}

int CQVTPPlannerViewMonth::GetFirstColumnDay() const
{
    const int nDay = CQVTPPlannerManagerCtrl::GetFirstDayOfWeek();
    return m_bWeekendInOneColumn && nDay == 0 ? 1 : nDay;
}

// Goes back from the first of the month to the start of its week. For May 2024, whose first is a
// Wednesday, Monday weeks give 29 April. Sunday weeks give 28 April with seven columns, but also
// 29 April with a shared weekend. An invalid date is handed back unchanged.
COleDateTime CQVTPPlannerViewMonth::GetRangeStart(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    return DayOf(GetWeekStart(first, FirstDayNumber()));
}

// Expects the first day of a week, and m_nDayCount already set. m_dtLast is a moment late in the
// last day, not its midnight, so comparisons by day elsewhere pass it through DayOf first.
void CQVTPPlannerViewMonth::SetRangeFrom(const COleDateTime& first)
{
    m_dtFirst = DayOf(first);
    m_dtLast = COleDateTime(m_dtFirst.m_dt + (m_nDayCount - 1) + kDayLessOneSecond);
    m_dtLast.SetStatus(COleDateTime::valid);
}

void CQVTPPlannerViewMonth::OnActivate(CQVTPPlannerManagerCtrl* pPlanner, const CQVTPPlannerView* pOldView)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    if (pOldView != NULL)
        m_dtCurrent = pOldView->GetDate();
    // Every activation returns to five weeks, whatever count SetDateInterval left behind.
    m_nDayCount = 35;
    SetRangeFrom(GetRangeStart(DayOf(m_dtCurrent)));
    // Five weeks do not reach the end of every month. With Monday weeks, September 2024 begins on
    // a Sunday, so the range runs from 26 August to 29 September; a current date of 30 September
    // falls outside and is replaced by the first day shown.
    if (m_dtCurrent.GetStatus() == COleDateTime::valid &&
        (DayOf(m_dtCurrent).m_dt > DayOf(m_dtLast).m_dt || m_dtCurrent.m_dt < m_dtFirst.m_dt))
        m_dtCurrent = m_dtFirst;
    const COleDateTime start = pOldView != NULL ? pOldView->GetSelectionStart() : m_dtCurrent;
    const COleDateTime end = pOldView != NULL ? pOldView->GetSelectionEnd() : m_dtCurrent;
    SetSelection(start, end, FALSE);
    // The base gets NULL instead of the old view, whose date and selection have been taken over
    // above.
    CQVTPPlannerView::OnActivate(pPlanner, NULL);
}

// A day inside the range leaves the range alone. One outside moves it so that the day's week
// becomes the top row, with the number of weeks unchanged. If the day still lies outside after
// that, the first shown day stands in for it.
void CQVTPPlannerViewMonth::EnsureDateVisible(const COleDateTime& date)
{
    COleDateTime day = DayOf(date);
    if ((m_dtLast.GetStatus() == COleDateTime::valid && day.m_dt > DayOf(m_dtLast).m_dt) ||
        day.m_dt < m_dtFirst.m_dt)
        SetRangeFrom(GetWeekStart(day, FirstDayNumber()));
    if (day.m_dt > DayOf(m_dtLast).m_dt || day.m_dt < m_dtFirst.m_dt)
        day = m_dtFirst;
    CQVTPPlannerView::EnsureDateVisible(day);
}

void CQVTPPlannerViewMonth::SetDateInterval(const COleDateTime& first, const COleDateTime& last)
{
    const double dDays = last.m_dt - first.m_dt;
    // The cast truncates toward zero, so half a second is added in the direction of the sign
    // first; a difference that floating point left slightly below a whole number still counts in
    // full.
    const int nDays = (int)(dDays + (dDays < 0 ? -kHalfSecond : kHalfSecond));
    // Rounds up to whole weeks and keeps between two and six of them. A difference of 30 gives 36
    // / 7 * 7 = 35 days, 3 gives 7 and is raised to 14, 50 gives 56 and is cut to 42. Zero or
    // negative differences end at 14.
    m_nDayCount = std::min(42, std::max(14, nDays > 0 ? (nDays + 6) / 7 * 7 : 0));
    COleDateTime start = first;
    // Here GetWeekStart works with Monday although the user's week begins on Sunday. Without the
    // extra day, an interval from Sunday 5 May 2024 would go back to Monday 29 April; with it the
    // range starts on 6 May.
    if (m_bWeekendInOneColumn && CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() == 0)
        start = COleDateTime(start.m_dt + 1);
    SetRangeFrom(GetWeekStart(start, FirstDayNumber()));
    if (m_dtCurrent.GetStatus() == COleDateTime::valid &&
        (DayOf(m_dtCurrent).m_dt > DayOf(m_dtLast).m_dt || m_dtCurrent.m_dt < m_dtFirst.m_dt))
        m_dtCurrent = m_dtFirst;
    EnsureDateVisible(m_dtCurrent);
}

void CQVTPPlannerViewMonth::SetWeekendInOneColumn(BOOL b)
{
    // Compares truth values, since a BOOL may hold any nonzero number for true.
    if (!m_bWeekendInOneColumn == !b)
        return;
    m_bWeekendInOneColumn = b;
    // Monday weeks start on the same day in both modes, so the range stays and a new layout is
    // enough. Otherwise the week start is worked out again under the new mode, which is why
    // m_bWeekendInOneColumn is set before this.
    if (CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() == 1)
    {
        AdjustLayout(TRUE);
        return;
    }
    SetRangeFrom(GetWeekStart(m_dtFirst, FirstDayNumber()));
    EnsureDateVisible(m_dtCurrent);
}

// ---- layout ----------------------------------------------------------------------------------------------

void CQVTPPlannerViewMonth::GetCaptionFormats(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    arFormats.Add(_T("dddd"));
    arFormats.Add(_T("ddd"));
}

// Leaves m_rectView covering the day cells alone; the strips above and to the left of it belong to
// the header and the week bars. Both offsets are added to the rectangle, so it has to be set
// afresh before each call. Flag 0x200 turns the week bars on, and a width of 0 means there are
// none.
void CQVTPPlannerViewMonth::AdjustScrollSizes(CDC* /*pDC*/, const CRect& /*rectClient*/)
{
    m_nHeaderHeight = m_nRowHeight;
    m_nWeekBarWidth = (GetDrawFlags() & 0x200) ? m_nRowHeight + 3 : 0;
    m_rectView.left += m_nWeekBarWidth;
    UpdateScrollBars();
    m_rectView.top += m_nHeaderHeight;
}

// The scale is fixed and does not follow the number of weeks shown. Offset 125 of 250 leaves room
// to scroll both to earlier and to later weeks.
void CQVTPPlannerViewMonth::UpdateScrollBars()
{
    // Activation zeroes the scroll fields: every activation starts in the middle.
    if (m_nScrollPage != 5 && m_nScrollTotal != 250)
    {
        m_nScrollPage = 5;
        m_nScrollTotal = 250;
        m_nScrollOffset = 125;
    }
    CQVTPPlannerView::UpdateScrollBars();
}

void CQVTPPlannerViewMonth::AdjustCaptions()
{
    const int nDays = (int)QVTPPlannerDates::WholeDays(m_dtFirst, m_dtLast) + 1;
    const int nWeeks = nDays / 7;
    // Emptied before anything else, so that without week bars the array stays empty, and
    // GetWeekFromPoint and OnDrawWeekBars find nothing to work on.
    m_arWeekBarRects.RemoveAll();
    if (nWeeks <= 0)
        return;
    const int nColumns = m_bWeekendInOneColumn ? 6 : 7;
    // One pixel of each column and row is kept for the separator line, and the last column and row
    // run to the edge of the view to absorb the rounding. A width of 700 in 6 columns gives 117 -
    // 1 = 116: the columns start at 0, 117 and so on to 585, and the last is 115 wide.
    const int nColumnWidth = RoundHalfUp((double)m_rectView.Width() / nColumns) - 1;
    const int nRowHeight = RoundHalfUp((double)m_rectView.Height() / nWeeks) - 1;
    const int nFirstWeekday = GetFirstColumnDay();
    if (m_arDayRects.GetSize() != nDays)
        m_arDayRects.SetSize(nDays);

    for (int w = 0; w < nWeeks; w++)
    {
        const int top = m_rectView.top + w * (nRowHeight + 1);
        const int bottom = w == nWeeks - 1 ? m_rectView.bottom : top + nRowHeight;
        int c = 0;
        for (int d = 0; d < 7 && 7 * w + d < nDays; d++)
        {
            const int nWeekday = (nFirstWeekday + d) % 7;
            const int left = m_rectView.left + c * (nColumnWidth + 1);
            const int right = c == nColumns - 1 ? m_rectView.right : left + nColumnWidth;
            CRect rect(left, top, right, bottom);
            // Saturday takes the upper half and does not advance the column, so Sunday lands in
            // the same one. With a row height of 99, Saturday spans 0 to 49 and Sunday starts at
            // 50, one pixel being left for the line between them.
            if (m_bWeekendInOneColumn && nWeekday == 6)
                rect.bottom = top + nRowHeight / 2;
            else
            {
                if (m_bWeekendInOneColumn && nWeekday == 0 && d > 0)
                    rect.top = m_arDayRects[7 * w + d - 1].bottom + 1;
                c++;
            }
            m_arDayRects[7 * w + d] = rect;
        }
    }

    if (m_nWeekBarWidth < 1)
        return;
    m_arWeekBarRects.SetSize(nWeeks);
    for (int w = 0; w < nWeeks; w++)
    {
        int nCell = 7 * w;
        // Different tops in the first two cells mean the week starts with Saturday above Sunday.
        // The bar should span the whole row, so it is measured from the third cell, which has full
        // height.
        if (m_bWeekendInOneColumn && m_arDayRects[nCell].top != m_arDayRects[nCell + 1].top)
            nCell += 2;
        const CRect& cell = m_arDayRects[nCell];
        CRect rect(m_rectView.left - m_nRowHeight, cell.top + m_nRowHeight, m_rectView.left, cell.bottom);
        rect.InflateRect(0, 1);
        m_arWeekBarRects[w] = rect;
    }
}

// Gives each appointment a rectangle for every day it is placed on, then marks which of them show.
// Long ones claim rows first, then the short ones of that day. Days are handled in ascending order
// because a bar looks up its rectangle of the day before.
void CQVTPPlannerViewMonth::AdjustAppointments()
{
    const int nDays = GetDayCount();
    CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    // Cells that do not match the day count belong to another range, so nothing is placed until
    // AdjustCaptions has laid them out again.
    if ((arApps.GetSize() == 0 && m_arDragAppointments.GetSize() == 0) || m_arDayRects.GetSize() != nDays)
    {
        ClearUpDownRects();
        return;
    }
    const BOOL bDrag = IsDragListActive();
    // Kept from one layout to the next, as the buckets are.
    static thread_local std::vector<CQVTPAppointment*> longApps, shortApps, shortOwn;
    longApps.clear();
    shortApps.clear();
    shortOwn.clear();
    auto collect = [&](CQVTPAppointment* pApp) {
        if (pApp == NULL)
            return;
        pApp->ResetDrawRects();
        (IsLong(pApp) ? longApps : shortApps).push_back(pApp);
    };
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        collect(arApps[i]);
    // Sets the queried short appointments aside and leaves shortApps empty for the dragged ones,
    // which therefore come first when the two lists are joined. Long ones from both sources share
    // one list and are sorted together.
    shortOwn.swap(shortApps);
    if (bDrag)
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            collect(m_arDragAppointments[i]);
    // Short ones: the dragged copies first, then the queried ones.
    shortApps.insert(shortApps.end(), shortOwn.begin(), shortOwn.end());
    if (!longApps.empty())
        CQVTPAppointment::SortAppointments(longApps.data(), (INT_PTR)longApps.size());

    // Each short appointment goes only to the days it may lie on (a day of margin each side;
    // the placing below still asks IsAppointmentOnDate), so a day looks at its own.
    // The own buckets are free until the marks below fill them again.
    XDayBuckets& shortByDay = m_bucketsOwn;
    shortByDay.Fill(*this, shortApps.data(), shortApps.size(), nDays);

    const int nRowStep = m_nRowHeight + 2;
    for (int i = 0; i < nDays; i++)
    {
        const COleDateTime date(DayOf(m_dtFirst).m_dt + i);
        const CRect& rectDay = m_arDayRects[i];
        CRect cell = rectDay;
        // Skips the day caption, which OnDrawGrid paints with the same height of m_nRowHeight + 1.
        cell.top += m_nRowHeight + 1;
        cell.DeflateRect(1, 0);
        const BOOL bSameTop = i == 0 || rectDay.top == m_arDayRects[i - 1].top;
        const BOOL bSameBottom = i == 0 || rectDay.bottom == m_arDayRects[i - 1].bottom;
        // Same top as the day before but another bottom: that is the Saturday half following a
        // Friday cell. Day 0 has no neighbour, so both comparisons count as true and it is not
        // treated as one.
        const BOOL bUpperWeekend = bSameTop && !bSameBottom;
        std::vector<bool> usedRows;
        size_t nFirstFree = 0;  // rows are only ever taken: every row before this one is
        std::vector<CQVTPAppointment*> placed;

        auto place = [&](CQVTPAppointment* pApp) {
            if (!IsAppointmentOnDate(pApp, date))
                return;
            while (nFirstFree < usedRows.size() && usedRows[nFirstFree])
                nFirstFree++;
            const int nRow = (int)nFirstFree;
            CRect r(cell.left, cell.top + nRow * nRowStep, cell.right, cell.top + nRow * nRowStep + m_nRowHeight);
            const BOOL bLong = IsLong(pApp);
            const BOOL bPieces = !IsSameDay(pApp->GetStart(), pApp->GetFinish());
            // A one-day appointment whose row lies below the cell would only be hidden there:
            // it keeps no place (the mark of more appointments counts it), so a full day costs
            // the rows it shows, not every appointment it holds.
            if (!bLong && !bPieces && r.bottom >= cell.bottom)
                return;
            // A bar running on along the week row keeps the row it began in.
            if (i > 0 && bSameTop && bLong && bPieces)
            {
                // An equal top means both days lie side by side in one week row, so yesterday's
                // top is a valid row here too. This can take a row beyond the first free one: with
                // a step of 20, a bar 60 below the cell top marks row 3 as used while row 0 stays
                // free for the next appointment.
                const CRect rectBefore = pApp->GetDrawRect(COleDateTime(date.m_dt - 1));
                if (!rectBefore.IsRectEmpty() && rectBefore.top != r.top)
                {
                    r.top = rectBefore.top;
                    r.bottom = rectBefore.bottom;
                }
            }
            CRect rectInter;
            rectInter.IntersectRect(r, rectDay);
            // Works out to two cases. A short appointment crossing midnight gets a new piece on
            // each of its days. A long one gets it just in the Saturday half, and there only if
            // its row is cut off by the cell or touches the bottom. For these the rectangle is set
            // one pixel lower first and then at its real place.
            const BOOL bNewPiece = bPieces && (bUpperWeekend || !bLong) &&
                                   (rectInter.Height() < r.Height() || rectInter.bottom >= cell.bottom || !bLong);
            if (bNewPiece)
            {
                CRect rectApart = r;
                rectApart.OffsetRect(0, 1);
                pApp->SetDrawRect(rectApart, date);
            }
            pApp->SetDrawRect(r, date);
            const int nUsed = (r.top - cell.top) / nRowStep;
            if (nUsed >= 0)
            {
                // Rows can be taken out of order, so the list grows up to the row in question and
                // those skipped are entered as free.
                if ((size_t)nUsed >= usedRows.size())
                    usedRows.resize((size_t)nUsed + 1, false);
                usedRows[(size_t)nUsed] = true;
            }
            placed.push_back(pApp);
        };
        // Long appointments go before the short ones, so that a bar continuing from yesterday
        // finds its row before one-day appointments fill the cell.
        for (CQVTPAppointment* pApp : longApps)
            place(pApp);
        for (auto pp = shortByDay.Begin(i); pp != shortByDay.End(i); ++pp)
            place(*pp);
        // Shown only when whole inside the cell: what the day's appointments look like there.
        for (CQVTPAppointment* pApp : placed)
        {
            const CRect rect = pApp->GetDrawRect(date);
            CRect rectInter;
            rectInter.IntersectRect(rect, cell);
            pApp->SetVisible(rectInter.Height() == rect.Height() && rect.bottom < cell.bottom, date);
        }
    }
    // Has to follow the day loop: the marks refill m_bucketsOwn, which shortByDay refers to.
    AdjustUpDownIcons(TRUE);
    m_nToolTipsOutOfDate = 1;
}

// ---- hit testing ----------------------------------------------------------------------------------------

int CQVTPPlannerViewMonth::HitTestArea(const CPoint& point) const
{
    const int nCode = CQVTPPlannerView::HitTestArea(point);
    if (nCode == HitClientArea)
    {
        for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++)
        {
            CRect rect = m_arDayRects[i];
            // PtInRect leaves out the right and bottom edges, and those pixels hold the separator
            // lines. Enlarging by one gives each line to the cell before it, so a click between
            // two cells still finds a day.
            rect.right++;
            rect.bottom++;
            if (!rect.PtInRect(point))
                continue;
            // A cell lower than one text row, such as half a weekend cell in a small window, is
            // caption throughout.
            const int nCaption = std::min(m_arDayRects[i].Height(), m_nRowHeight);
            return point.y < rect.top + nCaption ? HitDayCaption : HitClientArea;
        }
        return HitClientArea;
    }
    if (nCode != HitNowhere)
        return nCode;
    // m_rectView excludes the header and the week bars, so points on them come back from the base
    // as HitNowhere and are sorted out here.
    if (m_rectView.left <= point.x && point.x <= m_rectView.right)
        return point.y >= 0 && point.y < m_nHeaderHeight ? HitHeader : HitNowhere;
    if (point.x >= 0 && point.x < m_nWeekBarWidth)
        return GetWeekFromPoint(point) >= 0 ? HitWeekCaption : HitWeekBar;
    return HitNowhere;
}

// Returns the row of the week, counted from the top, or -1 when the point is outside the strip,
// between bars, or no bars are shown.
int CQVTPPlannerViewMonth::GetWeekFromPoint(const CPoint& point) const
{
    if (point.x < 0 || point.x >= m_nWeekBarWidth)
        return -1;
    for (INT_PTR i = 0; i < m_arWeekBarRects.GetSize(); i++)
        if (m_arWeekBarRects[i].PtInRect(point))
            return (int)i;
    return -1;
}

// Everything except the header and the outside accepts a drop, week bars included. Ctrl copies,
// otherwise the appointment moves.
DWORD CQVTPPlannerViewMonth::HitTestDrag(DWORD dwKeyState, const CPoint& point) const
{
    const int nArea = HitTestArea(point);
    if (nArea == HitNowhere || nArea == HitHeader)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---- keys ---------------------------------------------------------------------------------------------------

BOOL CQVTPPlannerViewMonth::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // While an appointment is being tracked, any key cancels that through WM_CANCELMODE and is
    // then swallowed, so it does not move the selection as well.
    if (m_pTrackedAppointment != NULL)
    {
        if (m_pPlanner != NULL && m_pPlanner->GetSafeHwnd() != NULL)
            m_pPlanner->SendMessage(WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar)
    {
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, NULL);
        SetSelection(m_dtCurrent, m_dtCurrent, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END:
    {
        // Works on the week of the current day. If that is Wednesday 8 May 2024 in a Monday week,
        // Home goes to the 6th and End to the 12th. Shift+Home selects from the 6th to the 8th;
        // Shift+End selects from the end of the present selection to the 12th.
        COleDateTime q = DayOf(GetWeekStart(m_dtCurrent, FirstDayNumber()));
        if (nChar == VK_END)
            q = COleDateTime(q.m_dt + 6);
        if (!bShift)
        {
            m_dtCurrent = q;
            SetSelection(q, q, TRUE);
        }
        else if (nChar == VK_HOME)
        {
            // Saved before m_dtCurrent is overwritten, as it becomes the far end of the selection.
            const COleDateTime old = m_dtCurrent;
            m_dtCurrent = q;
            SetSelection(q, old, TRUE);
        }
        else
        {
            m_dtCurrent = DayOf(m_dtSelEnd);
            SetSelection(m_dtSelEnd, q, TRUE);
        }
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    {
        const int nStep = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -7 : 7;
        const COleDateTime q(DayOf(m_dtSelEnd).m_dt + nStep);
        BOOL bScrolled = FALSE;
        if (q.m_dt < m_dtFirst.m_dt)
            bScrolled = OnVScroll(SB_LINEUP, 0, NULL);
        else if (q.m_dt >= DayOf(m_dtFirst).m_dt + GetDayCount())
            bScrolled = OnVScroll(SB_LINEDOWN, 0, NULL);
        // Shift extends the selection as long as the target day is on screen. When the step
        // scrolled the view, the selection shrinks to the new day even with Shift held. While
        // extending, m_dtCurrent follows only toward earlier days.
        if (!bScrolled && bShift)
        {
            SetSelection(m_dtSelStart, q, TRUE);
            if (q.m_dt <= m_dtCurrent.m_dt)
                m_dtCurrent = q;
        }
        else
        {
            m_dtCurrent = q;
            SetSelection(q, q, TRUE);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// ---- painting ------------------------------------------------------------------------------------------------

void CQVTPPlannerViewMonth::OnDrawClient(CDC* pDC, const CRect& rect)
{
    if (m_nWeekBarWidth != 0)
        OnDrawWeekBars(pDC, CRect(rect.left, rect.top, rect.left + m_nWeekBarWidth, rect.bottom));
    OnDrawGrid(pDC, m_rectView);
    if (m_nHeaderHeight != 0)
        OnDrawHeader(pDC, CRect(m_rectView.left, rect.top, rect.right, rect.top + m_nHeaderHeight));
    // Appointments and the marks come after the grid, which fills the cell backgrounds and would
    // paint over them.
    DrawAppointments(pDC, CRect(0, 0, 0, 0), ZeroDate());
    DrawUpDownIcons(pDC);
    UpdateToolTips();
}

// The month is named in the first cell and on the first of a month, the year on 1 January alone.
// Without flag 0x800 the long form is tried first: "1 January 2024", then "1 Jan 24". With the
// flag, captions start short and shrink further: "1 Jan 24", "1 Jan", "1". An invalid date yields
// an empty caption.
CString CQVTPPlannerViewMonth::GetCellCaption(CDC* pDC, const COleDateTime& date, BOOL bFirstCell,
                                              int nCaptionWidth) const
{
    CString strText;
    if (date.GetStatus() != COleDateTime::valid)
        return strText;
    const BOOL bDayFirst = IsDayFirst();
    const BOOL bMonthStart = bFirstCell || date.GetDay() == 1;
    const BOOL bYear = date.GetMonth() == 1 && date.GetDay() == 1;
    // Leaves 4 pixels of the caption free. Without a device context nothing can be measured, and
    // the first choice counts as fitting.
    auto fits = [&](const CString& str) { return pDC == NULL || pDC->GetTextExtent(str).cx <= nCaptionWidth - 4; };
    const CString strShort = bDayFirst ? _T("d MMM") : _T("MMM d");

    if (!(GetDrawFlags() & 0x800))
    {
        CString strPicture = _T("d");
        if (bMonthStart)
            strPicture = CString(bDayFirst ? _T("d MMMM") : _T("MMMM d")) + (bYear ? _T(" yyyy") : _T(""));
        FormatDate(date, strText, strPicture);
        if (!fits(strText))
            FormatDate(date, strText, strShort + (bYear ? _T(" yy") : _T("")));
        return strText;
    }
    CString strPicture = _T("d");
    if (bMonthStart)
        strPicture = strShort + (bYear ? _T(" yy") : _T(""));
    FormatDate(date, strText, strPicture);
    if (fits(strText))
        return strText;
    if (bMonthStart && bYear)
    {
        FormatDate(date, strText, strShort);
        if (fits(strText))
            return strText;
    }
    FormatDate(date, strText, _T("d"));
    return strText;
}

void CQVTPPlannerViewMonth::OnDrawGrid(CDC* pDC, const CRect& rect)
{
    const int nDays = (int)m_arDayRects.GetSize();
    // The code below reads the cells of the first week, up to index 6, without further checks.
    if (nDays < 7)
        return;
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    const COleDateTime today = DayOf(CQVTPPlannerManagerCtrl::Now());

    CPen pen(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&pen);
    int nWeekendColumn = 0;
    // Two neighbours with the same right edge are the shared weekend column, and the first of them
    // is Saturday. With Monday weeks this gives 5. Without a shared column the result goes unused.
    for (int i = 1; i <= 6; i++)
        if (m_arDayRects[i - 1].right == m_arDayRects[i].right)
        {
            nWeekendColumn = i - 1;
            break;
        }
    // The line left of the first column is drawn only when week bars stand beside it.
    for (int c = m_nWeekBarWidth != 0 ? 0 : 1; c <= 6; c++)
    {
        pDC->MoveTo(m_arDayRects[c].left - 1, rect.top);
        pDC->LineTo(m_arDayRects[c].left - 1, rect.bottom);
    }
    for (int w = 0; 7 * w + 6 < nDays; w++)
    {
        // The seventh cell reaches the bottom of its row in both modes: a shared weekend rules out
        // Sunday weeks, so this cell is not the Saturday half.
        pDC->MoveTo(rect.left, m_arDayRects[7 * w + 6].bottom);
        pDC->LineTo(rect.right, m_arDayRects[7 * w + 6].bottom);
        if (m_bWeekendInOneColumn)
        {
            const CRect& rectSaturday = m_arDayRects[7 * w + nWeekendColumn];
            pDC->MoveTo(rectSaturday.left, rectSaturday.bottom);
            pDC->LineTo(rectSaturday.right, rectSaturday.bottom);
        }
    }
    // The pen must leave the device context before it is destroyed at the end of the method.
    pDC->SelectObject(pOldPen);

    CFont* pOldFont = (GetDrawFlags() & 0x400) ? SelectFont(pDC, TRUE) : NULL;
    const DWORD dwFlags = GetDrawFlags();
    for (int k = 0; k < nDays; k++)
    {
        const COleDateTime date(DayOf(m_dtFirst).m_dt + k);
        const CRect& rectCell = m_arDayRects[k];
        const BOOL bToday = IsSameDate(date, today);
        const BOOL bSelected = IsDateInSelection(date);
        // Odd and even months get different values, May 1 and June 0, so that the background can
        // tell neighbouring months apart.
        const int nParity = date.GetStatus() == COleDateTime::valid ? date.GetMonth() % 2 : -1;
        pManager->PreparePlannerColors(this, (bToday ? 1 : 0) | (bSelected ? 2 : 0));
        FillBackground(pDC, rectCell, nParity);
        CRect rectCaption(rectCell.left, rectCell.top, rectCell.right, rectCell.top + m_nRowHeight + 1);
        const CString strText = GetCellCaption(pDC, date, k == 0, rectCaption.Width());
        if (bToday)
            rectCaption.bottom--;
        pManager->SetPlannerViewType(0);
        const COLORREF clrText = FillCaption(pDC, rectCaption, bToday, bSelected, FALSE);
        DrawDayCaption(pDC, rectCaption, strText, clrText, (dwFlags & 0x800) ? 0 : 2, bToday && bSelected);
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CQVTPPlannerViewMonth::DrawCaption(CDC* pDC, const CRect& rect, int nColumnWidth)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    pManager->OnFillPlannerHeaderArea(pDC, this, rect);
    // Also keeps the loop finite: with a width of -1 the step of nColumnWidth + 1 would be zero.
    if (nColumnWidth <= 0)
        return;
    CRect r(rect.left, rect.top, rect.left + nColumnWidth, rect.bottom);
    r.DeflateRect(1, 1);
    // The borders sit on the gaps between columns: with a width of 116 the first spans 115 to 117,
    // around the separator at 116. The margin of 4 pixels prevents one at the right end of the
    // header.
    while (r.right < rect.right - 4)
    {
        pManager->OnDrawPlannerHeaderBorder(pDC, this, CRect(r.right, r.top + 2, r.right + 2, r.bottom - 2));
        r.OffsetRect(nColumnWidth + 1, 0);
    }
}

void CQVTPPlannerViewMonth::OnDrawHeader(CDC* pDC, const CRect& rect)
{
    if (m_arDayRects.GetSize() == 0)
        return;
    const int nColumnWidth = m_arDayRects[0].Width();
    DrawCaption(pDC, rect, nColumnWidth);
    const int nColumns = m_bWeekendInOneColumn ? 6 : 7;
    // Any week would give the same names; what matters is that it begins on the same weekday as
    // the rows below.
    COleDateTime date = DayOf(GetWeekStart(m_dtCurrent, FirstDayNumber()));
    CRect rectColumn(rect.left, rect.top, rect.left + nColumnWidth, rect.bottom);
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    for (int c = 0; c < nColumns; c++)
    {
        CString strText;
        // COleDateTime counts Saturday as 7. The shared column reads like "Sat/Sun" in short names
        // whatever the caption format, and the date then moves on by two days.
        if (m_bWeekendInOneColumn && date.GetDayOfWeek() == 7)
        {
            CString strSunday;
            FormatDate(date, strText, _T("ddd"));
            FormatDate(COleDateTime(date.m_dt + 1), strSunday, _T("ddd"));
            strText += _T("/") + strSunday;
            date = COleDateTime(date.m_dt + 2);
        }
        else
        {
            FormatDate(date, strText, m_strCaptionFormat);
            date = COleDateTime(date.m_dt + 1);
        }
        pManager->SetPlannerViewType(1);
        const COLORREF clrText = FillCaption(pDC, rectColumn, FALSE, FALSE, FALSE);
        DrawDayCaption(pDC, rectColumn, strText, clrText, 1, FALSE);
        rectColumn.OffsetRect(nColumnWidth + 1, 0);
    }
}

void CQVTPPlannerViewMonth::OnDrawWeekBars(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty() || m_arWeekBarRects.GetSize() == 0)
        return;
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    pManager->SetPlannerViewType(0);
    pManager->OnFillPlannerWeekBar(pDC, this, rect);
    const COLORREF clrSeparator = pManager->GetPlannerSeparatorColor(this);

    CString strMonth = _T("MMM"), strSeparator = _T(" ");
    {
        CFont* pOld = SelectFont(pDC, FALSE);
        const int cx = pDC->GetTextExtent(CString(_T("AAA 00 - AAA 00"))).cx;
        if (pOld != NULL)
            pDC->SelectObject(pOld);
        // A sample range is measured once, against the first bar, and decides for all of them. If
        // one and a half times its width exceeds the bar's height, months become numbers: "29/4 -
        // 5/5" in place of "29 Apr - 5 May".
        if (1.5 * cx > m_arWeekBarRects[0].Height())
        {
            strMonth = _T("M");
            strSeparator = GetDateSeparator();
        }
    }
    // Entry 0 is for the first day and entry 1 for the last when both fall in one month, so the
    // month appears once: "6 - 12 May" or "May 6 - 12". Entry 2 serves both days when the week
    // crosses into another month.
    CString arFormats[3];
    if (IsDayFirst())
    {
        arFormats[0] = _T("d");
        arFormats[1] = arFormats[2] = _T("d") + strSeparator + strMonth;
    }
    else
    {
        arFormats[0] = strMonth + strSeparator + _T("d");
        arFormats[1] = _T("d");
        arFormats[2] = strMonth + strSeparator + _T("d");
    }

    const COLORREF clrOldText = pDC->GetTextColor();
    CFont* pOldFont = pDC->SelectObject(GetVerticalFont());
    for (INT_PTR i = 0; i < m_arWeekBarRects.GetSize(); i++)
    {
        const COleDateTime first(DayOf(m_dtFirst).m_dt + 7 * i);
        const COleDateTime last(first.m_dt + 6);
        CRect r = m_arWeekBarRects[i];
        if (r.top >= r.bottom)
            continue;
        pDC->SetTextColor(pManager->OnFillPlannerCaption(pDC, this, r, FALSE, FALSE, TRUE, FALSE));
        pDC->Draw3dRect(r, clrSeparator, clrSeparator);
        r.DeflateRect(1, 1);
        const BOOL bSameMonth = first.GetMonth() == last.GetMonth();
        CString strFirst, strLast;
        FormatDate(first, strFirst, bSameMonth ? arFormats[0] : arFormats[2]);
        FormatDate(last, strLast, bSameMonth ? arFormats[1] : arFormats[2]);
        const CString strText = strFirst + _T(" - ") + strLast;
        const CSize size = pDC->GetTextExtent(strText);
        // The text runs vertically, so its width is set against the bar's height. In a bar 100
        // high, text of 60 starts (100 - 60 + 1) / 2 = 20 pixels above the bottom; text that does
        // not fit starts at the bottom itself.
        const int nBottom = size.cx < r.Height() ? r.bottom - (r.bottom - size.cx - r.top + 1) / 2 : r.bottom;
        // The vertical font reads upward from the reference point at the bottom.
        pDC->TextOut(r.left + (r.right - size.cy - r.left + 1) / 2, nBottom, strText);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
}
