// Painting of the day view: time grid, duration strips and bars, all-day area, caption row,
// the appointments of each area, up/down icons, the time scale with its current-time marker,
// and the painter of one appointment piece.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerTimeTexts.h"
#include "QVTPVisualManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

using QVTPPlannerDates::WholeDays;
using QVTPPlannerTimeTexts::HasTimeOfDay;
using QVTPPlannerTimeTexts::TimeColumnWidth;

namespace
{
COleDateTime Today()
{
    // Cuts the manager control's Now() down to its date, so the all-day area and the captions
    // compare their day values with a value that carries no time of day.
    return QVTPPlannerDates::MidnightOf(CQVTPPlannerManagerCtrl::Now());
}
} // namespace

// ---- paint order ------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::OnDrawClient(CDC* pDC, const CRect& rect)
{
    // The order of calls is the stacking order: the grid fills the whole of m_rectView, so
    // duration bars and appointments must follow it. Captions come late, and UpdateToolTips runs
    // once everything has been drawn.
    OnDrawGrid(pDC, m_rectView);
    OnDrawDurationBars(pDC);
    if (m_nHeaderAllDayHeight != 0)
    {
        // Lies directly above m_rectView: its bottom equals m_rectView.top, so the two do not
        // intersect. DrawAppointments relies on that to tell the all-day area from the time slots.
        const CRect rectAllDay(m_rectView.left, m_rectView.top - m_nHeaderAllDayHeight, m_rectView.right,
                               m_rectView.top);
        OnDrawAllDayArea(pDC, rectAllDay);
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectAllDay);
        // Keeps the appointments from painting outside the area. GDI copies the region into the
        // device context, so rgn may go out of scope. Passing NULL afterwards removes the clip,
        // which the drawing that follows must not inherit.
        pDC->SelectClipRgn(&rgn);
        DrawAppointments(pDC, rectAllDay, ZeroDate());
        pDC->SelectClipRgn(NULL);
    }
    {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(m_rectView);
        pDC->SelectClipRgn(&rgn);
        // Same call as for the all-day area. The rectangle alone decides that only timed
        // appointments are drawn now, and the zero date turns off filtering by day.
        DrawAppointments(pDC, m_rectView, ZeroDate());
        pDC->SelectClipRgn(NULL);
    }
    if (!m_rectTimeBar.IsRectEmpty())
        OnDrawTimeScale(pDC, m_rectTimeBar, IsCurrentTimeVisible());
    DrawUpDownIcons(pDC);
    if (m_nHeaderHeight != 0)
        OnDrawCaptions(pDC, CRect(m_rectView.left, rect.top, rect.right, rect.top + m_nHeaderHeight));
    UpdateToolTips();
}

// ---- time grid --------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::OnDrawGrid(CDC* pDC, const CRect& rectView)
{
    // DrawGridColumns divides by the row height without testing it, so zero must be stopped here.
    if (m_pPlanner == NULL || m_nRowHeight <= 0)
        return;
    const int nDelta = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / nDelta;
    // Working hours become row numbers, counted from midnight. With 30-minute rows, 9:00 gives 9 *
    // 2 + 0 = 18 and 17:30 gives 17 * 2 + 1 = 35, so rows 18 to 34 are working time; the end row
    // is excluded.
    const int ws = m_pPlanner->GetWorkingStartHour() * nRowsPerHour + m_pPlanner->GetWorkingStartMinute() / nDelta;
    const int we = m_pPlanner->GetWorkingEndHour() * nRowsPerHour + m_pPlanner->GetWorkingEndMinute() / nDelta;
    const int nResource = (int)m_pPlanner->GetCurrentResourceId();
    std::vector<XGridColumn> columns;
    // The day count and the array of day rectangles are separate, so the smaller of the two bounds
    // the index.
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    for (int k = 0; k < nDays; k++)
        columns.push_back({m_arDayRects[k], k, nResource, ws, we, TRUE});
    DrawGridColumns(pDC, rectView, columns);
}

// Paints the grid for any list of columns; each one brings its own rectangle, day offset, resource
// and working rows. The cells of all columns are painted first, then the strips and separators on
// top. The caller must make sure that m_nRowHeight is positive.
void CQVTPPlannerViewDay::DrawGridColumns(CDC* pDC, const CRect& rectView, const std::vector<XGridColumn>& columns)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    const int nDelta = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / nDelta;

    // One pen for each pair of working or free row and full-hour or in-between line. The first
    // argument tells working, the second full hour.
    CPen penHourWork(PS_SOLID, 0, GetHourLineColor(TRUE, TRUE));
    CPen penHalfWork(PS_SOLID, 0, GetHourLineColor(TRUE, FALSE));
    CPen penHourFree(PS_SOLID, 0, GetHourLineColor(FALSE, TRUE));
    CPen penHalfFree(PS_SOLID, 0, GetHourLineColor(FALSE, FALSE));

    // The whole view first gets the non-working background. Below, a free row is filled again only
    // when GetTimeSlotColors gives it a colour of its own that differs from the manager's, so most
    // of the work falls on working and selected rows.
    FillBackground(pDC, rectView, FALSE);
    const COLORREF clrWorkingHours = pManager->GetPlannerWorkingHoursColor();
    CBrush brSelection(pManager->GetPlannerSelectionColor(this));
    CPen penSeparator(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
    CPen* pOldPen = pDC->SelectObject(&penSeparator);

    const int nFirst = GetFirstVisibleRow();
    // One past the last row to paint, capped at the end of the day. With first row 16, a height of
    // 400 and rows of 20, it is 16 + 20 = 36; with 30-minute rows it cannot exceed 48.
    const int nEnd = std::min(nFirst + rectView.Height() / m_nRowHeight, nRowsPerHour * 24);

    // A selection of whole days shows in the all-day area, not in the slots.
    auto isMidnight = [](const COleDateTime& d) { return d.GetHour() == 0 && d.GetMinute() == 0 && d.GetSecond() == 0; };
    auto isDayEnd = [](const COleDateTime& d) { return d.GetHour() == 23 && d.GetMinute() == 59 && d.GetSecond() == 59; };
    // Both orders are tested because the start of a selection may be later than its end.
    const BOOL bWholeDaySelection = (isMidnight(m_dtSelStart) && isDayEnd(m_dtSelEnd)) ||
                                    (isMidnight(m_dtSelEnd) && isDayEnd(m_dtSelStart));

    pManager->PreparePlannerColors(this, FALSE);
    // Bit 0x0100 removes the strip at the left of a day. Otherwise it takes 7 pixels, 6 for
    // duration bars and 1 for a line, and the cells start to the right of it. OnDrawDurationBars
    // tests the same bit.
    const int nStrip = (GetDrawFlags() & 0x0100) ? 0 : 7;
    for (const XGridColumn& column : columns)
    {
        const int ws = column.nWorkStart, we = column.nWorkEnd, nResource = column.nResource;
        const COleDateTime day(DayOf(m_dtFirst).m_dt + column.nDay);
        const int nDayOfWeek = day.GetDayOfWeek();
        // COleDateTime counts days of the week from 1 for Sunday to 7 for Saturday. An invalid
        // date is not taken for a weekend.
        const BOOL bWeekend = day.GetStatus() == COleDateTime::valid && (nDayOfWeek == 1 || nDayOfWeek == 7);
        // 0xFF000000 marks a colour as not set; the fills below test for it before they use the
        // value.
        QVTP_PLANNER_TIMESLOT_COLORS colors = {this, 0xFF000000, 0xFF000000};
        // Asks once for the whole visible span of the day. A non-zero answer holds for all rows,
        // while zero makes the loop ask row by row. Spans end one second before the next row: rows
        // 16 to 35 of 30 minutes run from 8:00:00 to 17:59:59.
        const int nDayCode = GetTimeSlotColors(nResource, day + COleDateTimeSpan(0, 0, nFirst * nDelta, 0),
                                               day + COleDateTimeSpan(0, 0, nEnd * nDelta - 1, 59), colors);
        const CRect& rectDay = column.rect;
        // The cell is one pixel lower than the row, and that last pixel takes the grid line. With
        // rows of 20 from y = 0, the fill covers 0 to 18, the line is at 19 and the next cell
        // starts at 20.
        CRect rectCell(rectDay.left + nStrip, rectDay.top, rectDay.right, rectDay.top + m_nRowHeight - 1);
        for (int r = nFirst; r < nEnd; r++)
        {
            int nCode = nDayCode;
            if (nDayCode == 0)
                nCode = GetTimeSlotColors(nResource, day + COleDateTimeSpan(0, 0, r * nDelta, 0),
                                          day + COleDateTimeSpan(0, 0, r * nDelta + nDelta - 1, 59), colors);
            // Code 2 makes the row working and 1 makes it free. Code 3 applies the working hours
            // even at a weekend; any other value applies them on weekdays only.
            BOOL bWorking;
            if (nCode == 2)
                bWorking = TRUE;
            else if (nCode == 3)
                bWorking = ws <= r && r < we;
            else if (nCode == 1)
                bWorking = FALSE;
            else
                bWorking = !bWeekend && ws <= r && r < we;

            // Selection wins over the working and free colours, but the line below the cell still
            // follows bWorking.
            if (column.bSelection && IsDateInSelection(day + COleDateTimeSpan(0, 0, r * nDelta, 0)) &&
                !bWholeDaySelection)
                pDC->FillRect(rectCell, &brSelection);
            else if (bWorking)
            {
                if (colors.clrWorking != 0xFF000000)
                    pDC->FillSolidRect(rectCell, colors.clrWorking);
                else
                    FillBackground(pDC, rectCell, TRUE);
            }
            else if (colors.clrNonWorking != 0xFF000000 && colors.clrNonWorking != clrWorkingHours)
                pDC->FillSolidRect(rectCell, colors.clrNonWorking);

            // The line under row r marks the start of row r + 1, so that row decides the pen. With
            // two rows per hour, row 17 starts at 8:30 and its lower line is the 9:00 line, as 18
            // % 2 is 0.
            const BOOL bHour = (r + 1) % nRowsPerHour == 0;
            pDC->SelectObject(bHour ? (bWorking ? &penHourWork : &penHourFree) : (bWorking ? &penHalfWork : &penHalfFree));
            pDC->MoveTo(rectCell.left, rectCell.bottom);
            pDC->LineTo(rectCell.right, rectCell.bottom);
            rectCell.OffsetRect(0, m_nRowHeight);
        }
    }

    // A second pass, because without a strip the cells reach rectDay.left and would paint over the
    // separator. The row loop also leaves a grid pen selected, so the separator pen must be put
    // back.
    pDC->SelectObject(&penSeparator);
    for (size_t k = 0; k < columns.size(); k++)
    {
        const CRect& rectDay = columns[k].rect;
        if (nStrip == 7)
        {
            pDC->FillRect(CRect(rectDay.left, rectDay.top, rectDay.left + 6, rectDay.bottom), &qvtpGlobalData.BrushWindow);
            pDC->MoveTo(rectDay.left + 6, rectDay.top);
            pDC->LineTo(rectDay.left + 6, rectDay.bottom);
        }
        // The first column gets no separator at its left edge. OnDrawDurationBars uses that free
        // pixel for a wider bar on day 0.
        if (k > 0)
        {
            pDC->MoveTo(rectDay.left, rectDay.top);
            pDC->LineTo(rectDay.left, rectDay.bottom);
        }
    }
    // The local pens are deleted at the end of the method, and GDI cannot delete a pen that is
    // still selected.
    pDC->SelectObject(pOldPen);
}

// The appointment plays no part here, since a day has a single column. For a day outside the shown
// range the result is FALSE with rect untouched, and OnDrawDurationBars passes over that day.
BOOL CQVTPPlannerViewDay::GetBarColumn(const CQVTPAppointment* /*pApp*/, int nDay, CRect& rect) const
{
    if (nDay < 0 || nDay >= m_arDayRects.GetSize())
        return FALSE;
    rect = m_arDayRects[nDay];
    return TRUE;
}

// Fills the strips left free by DrawGridColumns with the colours of all-day and long appointments.
// It must run after the grid, which clears those strips.
void CQVTPPlannerViewDay::OnDrawDurationBars(CDC* pDC)
{
    if ((GetDrawFlags() & 0x0100) || m_pPlanner == NULL || m_nRowHeight <= 0)
        return;
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    const int nDelta = GetTimeDeltaMinutes();
    const int nRows = GetRowCount();
    auto drawBar = [&](CQVTPAppointment* pApp, BOOL bOwn) {
        // Short timed appointments are left out because DrawAppointment draws their bar as part of
        // the piece. bOwn tells the view's own appointments from dragged ones, which are not
        // subject to IsLeftOutByDrag.
        if (pApp == NULL || !(pApp->IsAllDay() || pApp->IsLongAppointment()) ||
            pApp->GetDurationColor() == 0xFF000000 || (bOwn && IsLeftOutByDrag(pApp)))
            return;
        COleDateTime first = DayOf(pApp->GetStart());
        // Remembers that the real start lies before the first shown day. The bar then begins at
        // the top of that day instead of at the appointment's start time; bCutEnd does the same
        // for the finish.
        const BOOL bCutStart = first.m_dt < DayOf(m_dtFirst).m_dt;
        if (bCutStart)
            first = DayOf(m_dtFirst);
        COleDateTime last = DayOf(pApp->GetFinish());
        const BOOL bCutEnd = last.m_dt > DayOf(m_dtLast).m_dt;
        if (bCutEnd)
            last = DayOf(m_dtLast);
        // Days become offsets from the first shown day, the same numbering as m_arDayRects.
        const int nFrom = (int)WholeDays(DayOf(m_dtFirst), first);
        const int nTo = std::min((int)WholeDays(DayOf(m_dtFirst), last), nDays - 1);
        CBrush brush(pApp->GetDurationColor());
        for (int j = std::max(nFrom, 0); j <= nTo; j++)
        {
            CRect rectDay;
            if (!GetBarColumn(pApp, j, rectDay))
                continue;
            // Five pixels wide, which leaves the separator pixel at rectDay.left visible, and as
            // high as all rows of the day, not just the visible ones. Day 0 has no separator, so
            // its bar takes that pixel too.
            CRect r(rectDay.left + 1, rectDay.top - 1, rectDay.left + 6, rectDay.top - 1 + m_nRowHeight * nRows);
            if (j == 0)
                r.left--;
            if (!pApp->IsAllDay())
            {
                // The rectangle covers the day from midnight, so scrolling moves it up by the rows
                // hidden above the view.
                r.OffsetRect(0, -GetFirstVisibleRow() * m_nRowHeight);
                const COleDateTime& finish = pApp->GetFinish();
                const COleDateTime& start = pApp->GetStart();
                // The finish is measured from r.top while that still stands at midnight, so this
                // must come before the start moves r.top. With rows of 20 pixels for 30 minutes, a
                // finish at 10:15 gives 20 * 615 / 30 = 410 pixels.
                if (j == nTo && !bCutEnd)
                    r.bottom = r.top + RoundHalfUp((double)m_nRowHeight * (finish.GetHour() * 60 + finish.GetMinute()) / nDelta);
                if (j == nFrom && !bCutStart)
                    r.top += RoundHalfUp((double)m_nRowHeight * (start.GetHour() * 60 + start.GetMinute()) / nDelta);
                // Cuts away what was scrolled out of the day's visible rectangle.
                r.IntersectRect(r, rectDay);
            }
            pDC->FillRect(r, &brush);
        }
    };
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        drawBar(arApps[i], TRUE);
    // Dragged appointments are held in their own array, so they need a second pass.
    if (IsDragListActive())
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            drawBar(m_arDragAppointments[i], FALSE);
}

void CQVTPPlannerViewDay::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    pManager->OnFillPlannerTimeScale(pDC, this, rect);
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    if (nDays > 1)
    {
        CPen pen(PS_SOLID, 0, pManager->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int k = 1; k < nDays; k++)
        {
            pDC->MoveTo(m_arDayRects[k].left, rect.top);
            pDC->LineTo(m_arDayRects[k].left, rect.bottom - 1);
        }
        pDC->SelectObject(pOldPen);
    }
    const COleDateTime today = Today();
    for (int k = 0; k < nDays; k++)
    {
        // A COleDateTime counts whole days in its integer part, so adding k moves on k days.
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        const CRect rectCell(m_arDayRects[k].left, rect.top, m_arDayRects[k].right, rect.bottom - 1);
        // A day without an entry in m_arWholeDay counts as not selected as a whole, so the array
        // may be shorter than the range of days.
        const BOOL bWholeDay = k < m_arWholeDay.GetSize() && m_arWholeDay[k] != 0;
        pManager->OnDrawPlannerTimeScaleLine(pDC, this, rectCell, IsSameDate(day, today), bWholeDay);
    }
}

void CQVTPPlannerViewDay::OnDrawCaptions(CDC* pDC, const CRect& rect)
{
    const DWORD dwFlags = GetDrawFlags();
    // pOldFont stays NULL when bit 0x0400 is clear, and the font is then left alone at the end
    // too.
    CFont* pOldFont = (dwFlags & 0x0400) ? SelectFont(pDC, TRUE) : NULL;
    const int nDays = std::min(GetDayCount(), (int)m_arDayRects.GetSize());
    DrawCaption(pDC, rect, nDays > 0 ? m_arDayRects[0].Width() : 0);
    const COleDateTime today = Today();
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    for (int k = 0; k < nDays; k++)
    {
        const COleDateTime day(DayOf(m_dtFirst).m_dt + k);
        const CRect rectCell(m_arDayRects[k].left, rect.top, m_arDayRects[k].right, rect.bottom);
        pManager->SetPlannerViewType(1);
        const COLORREF clrText = FillCaption(pDC, rectCell, IsSameDate(day, today), FALSE, FALSE);
        if (dwFlags & 0x0800)
        {
            CString strText;
            FormatDate(day, strText, m_strCaptionFormat);
            const int nBreak = strText.Find(_T('\n'));
            if (nBreak >= 0)
            {
                DrawDayCaption(pDC, rectCell, strText.Left(nBreak), clrText, 0, FALSE);
                DrawDayCaption(pDC, rectCell, strText.Mid(nBreak + 1), clrText, 1, FALSE);
            }
            else
                DrawDayCaption(pDC, rectCell, strText, clrText, 0, FALSE);
        }
        else
            DrawCaptionText(pDC, rectCell, day, clrText, 1, FALSE);
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// ---- appointments of a cell ----------------------------------------------------------------------------

BYTE CQVTPPlannerViewDay::DrawAppointments(CDC* pDC, const CRect& rectCell, const COleDateTime& date)
{
    // Draws either the long or the timed appointments, depending on where rectCell lies; a zero
    // date means all days. The result tells about timed appointments of that date that are not
    // visible: bit 2 when one reaches below the top of the cell, bit 1 otherwise. With a zero date
    // the result is 0.
    if (m_pPlanner == NULL)
        return 0;
    const CQVTPPlannerAppointmentArray& arApps = GetAppointments();
    if (arApps.GetSize() == 0 && m_arDragAppointments.GetSize() == 0)
        return 0;
    CRect rectInter;
    // TRUE for a rectangle in the time grid. visit() then drops the all-day and long appointments,
    // and in any other rectangle it drops the timed ones.
    const BOOL bInTime = rectInter.IntersectRect(rectCell, m_rectView);
    const DWORD dwEffect = GetCurrentDropEffect();
    // A drag whose drop effect is zero counts as no drag, so the selected originals are then drawn
    // like other selected appointments.
    const BOOL bDragging = IsDragDrop() && dwEffect != 0;
    BYTE nBits = 0;
    std::vector<CQVTPAppointment*> selected;

    auto visit = [&](CQVTPAppointment* pApp, BOOL bOwn) {
        if (pApp == NULL || (!IsZeroDate(date) && !IsAppointmentOnDate(pApp, date)))
            return;
        const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
        if (bLong == bInTime)
            return;
        // Selected appointments wait for the loop at the end. The exception is an original being
        // dragged, which is handled further down because it may have to be hidden.
        if (pApp->IsSelected() && !(bOwn && bDragging))
        {
            selected.push_back(pApp);
            return;
        }
        if (!IsZeroDate(date) && !pApp->IsVisible(date))
        {
            // Only timed appointments are reported as hidden. An all-zero cell has no position to
            // compare with, so it yields bit 1.
            if (!bLong)
            {
                if (rectCell == CRect(0, 0, 0, 0))
                    nBits |= 1;
                else
                    nBits |= pApp->GetDrawRect(date).bottom > rectCell.top ? 2 : 1;
            }
            return;
        }
        if (bOwn && bDragging && pApp->IsSelected())
        {
            // The original stays on screen when the drag makes a copy or has not changed the
            // position; otherwise it is not drawn, since the dragged one stands for it. It is
            // painted as unselected, and the flag must be set again at once because it is the
            // appointment's real selection state.
            if ((dwEffect & DROPEFFECT_COPY) || IsDragPositionUnchanged())
            {
                pApp->SetSelected(FALSE);
                pApp->Draw(pDC, this, date);
                pApp->SetSelected(TRUE);
            }
            return;
        }
        pApp->Draw(pDC, this, date);
    };
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        visit(arApps[i], TRUE);
    // Dragged appointments come after the view's own, so an unselected one is painted over them.
    if (IsDragDrop())
        for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
            visit(m_arDragAppointments[i], FALSE);

    // Selected appointments last, so that they lie on top.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
    {
        // The list is walked backwards, so the first appointment collected is painted last and
        // covers the other selected ones.
        CQVTPAppointment* pApp = *it;
        if (!IsZeroDate(date))
        {
            const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
            if (bLong && !pApp->IsVisible(date))
                continue;
            if (!bLong)
            {
                CRect rect = pApp->GetDrawRect(date);
                // A selected timed piece may paint a band and a frame line up to 5 pixels above
                // and below its rectangle, so it can touch the cell even when the rectangle itself
                // does not.
                rect.InflateRect(0, 5);
                if (!rectInter.IntersectRect(rect, rectCell))
                    continue;
            }
        }
        pApp->Draw(pDC, this, date);
    }
    return nBits;
}

void CQVTPPlannerViewDay::DrawUpDownIcons(CDC* pDC)
{
    if ((GetDrawFlags() & 0x1000) || pDC == NULL || pDC->GetSafeHdc() == NULL || m_pPlanner == NULL)
        return;
    const CSize size = m_pPlanner->GetUpDownIconSize();
    // Without room for a whole icon in the all-day area nothing is drawn, and the base class call
    // at the end is skipped as well.
    if (m_nHeaderAllDayHeight < size.cy)
        return;
    for (int nIcon = 0; nIcon < 2; nIcon++)
    {
        // The handle is destroyed once its rectangles are painted, so GetUpDownIcon must return an
        // icon that the caller may destroy. Index 0 goes with the up rectangles, 1 with the down
        // ones.
        HICON hIcon = m_pPlanner->GetUpDownIcon(nIcon);
        if (hIcon == NULL)
            continue;
        const CArray<CRect, const CRect&>& arRects = nIcon == 0 ? m_arAllDayUpRects : m_arAllDayDownRects;
        for (INT_PTR i = 0; i < arRects.GetSize(); i++)
            ::DrawIconEx(pDC->GetSafeHdc(), arRects[i].left, arRects[i].top, hIcon, size.cx, size.cy, 0, NULL,
                         DI_NORMAL);
        ::DestroyIcon(hIcon);
    }
    CQVTPPlannerView::DrawUpDownIcons(pDC);
}

// ---- time scale ------------------------------------------------------------------------------------------

void CQVTPPlannerViewDay::OnDrawTimeLine(CDC* pDC, const CRect& rect)
{
    CQVTPVisualManager::GetInstance()->OnDrawPlannerTimeLine(pDC, this, rect);
}

// Fills the bar, then draws the current-time marker, then the hours from top to bottom. Hours
// scrolled partly under the header paint into it, so the header part is filled again at the end.
void CQVTPPlannerViewDay::OnDrawTimeScale(CDC* pDC, const CRect& rectScale, BOOL bShowCurrentTime)
{
    if (pDC == NULL || m_nRowHeight <= 0)
        return;
    const int nAreaTop = m_nHeaderHeight + m_nHeaderAllDayHeight;
    const BOOL b24 = Is24HourClock();
    CString strAM, strPM;
    if (!b24)
    {
        strAM = GetTimeMarker(TRUE);
        strPM = GetTimeMarker(FALSE);
        strAM.MakeLower();
        strPM.MakeLower();
    }
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    COLORREF clrLine = qvtpGlobalData.ColorBtnShadow;
    const COLORREF clrText = pManager->OnFillPlannerTimeBar(pDC, this, rectScale, clrLine);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);

    // Top of the first view hour, one pixel up so that the hour lines meet the grid lines, which
    // lie on the last pixel of a row. With rectScale.top 0, an area top of 50, 16 rows of 20
    // scrolled away and two rows per hour, y is -271 and 8 o'clock lands on -271 + 320 = 49.
    int y = rectScale.top + nAreaTop - m_nScrollOffset * m_nRowHeight - 1;
    CPen pen(PS_SOLID, 0, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nDelta = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / nDelta;
    const UINT nFormat =
        nRowsPerHour == 1 ? DT_SINGLELINE | DT_RIGHT | DT_VCENTER : DT_SINGLELINE | DT_RIGHT | DT_TOP;

    CFont* pFont = GetFont();
    CFont* pOldFont = pDC->SelectObject(pFont);
    LOGFONT lf = {};
    pFont->GetLogFont(&lf);
    // Doubling keeps the sign, so a font given by character height (negative) or by cell height
    // (positive) stays of its kind. The large font is for the hour digits beside the small
    // minutes.
    lf.lfHeight *= 2;
    CFont fontLarge;
    fontLarge.CreateFontIndirect(&lf);

    const int nFirstHour = GetFirstViewHour();
    if (bShowCurrentTime)
    {
        const COleDateTime& t = m_dtTimeLine;
        // Hours since the first view hour, with minutes as a fraction, times the height of an
        // hour. At 10:15, with first hour 0 and two rows of 20 pixels, this is 10.25 * 40 = 410
        // pixels below y.
        const int ty = RoundHalfUp((t.GetMinute() / 60.0 + t.GetHour() - nFirstHour) * nRowsPerHour * m_nRowHeight) + y;
        // The marker ends at the current time and extends upwards by half a row, or by a quarter
        // when a row is a whole hour. It is drawn before the labels, so they stay readable on top
        // of it.
        const CRect rectMarker(rectScale.left + 5, ty - m_nRowHeight / (nRowsPerHour <= 1 ? 4 : 2), rectScale.right, ty);
        if (rectMarker.bottom >= rectScale.top && rectMarker.top <= rectScale.bottom)
            OnDrawTimeLine(pDC, rectMarker);
    }

    // Width of the minutes column at the right, wide enough for three digits in the normal font
    // and at least 18 pixels.
    const int mw = std::max(18, (int)pDC->GetTextExtent(_T("000")).cx);
    const CString strSeparator = GetTimeSeparator();
    int nCounted = 0;
    for (int nHour = nFirstHour; nHour <= GetLastViewHour(); nHour++)
    {
        const CRect r(rectScale.left + 5, y, rectScale.right - 5, y + m_nRowHeight * nRowsPerHour);
        // An hour that has scrolled out completely still has to move y on, or the hours after it
        // would be drawn too high.
        if (r.bottom < nAreaTop)
        {
            y = r.bottom;
            continue;
        }
        // Short ticks for the rows inside an hour, drawn only with three or more rows per hour and
        // only as wide as the minutes column.
        if (nRowsPerHour > 2)
        {
            for (int j = 1; j < nRowsPerHour; j++)
            {
                const int yj = y + j * m_nRowHeight;
                if (yj < nAreaTop)
                    continue;
                pDC->MoveTo(r.right - mw, yj);
                pDC->LineTo(r.right, yj);
            }
        }
        pDC->MoveTo(r.left, r.bottom);
        pDC->LineTo(r.right, r.bottom);

        if (y >= nAreaTop || r.bottom > nAreaTop)
        {
            // The one pixel allows for y starting a pixel above the area. With an area top of 50,
            // an hour at y = 49 is the first one fully in view, and in 12-hour style it shows the
            // am or pm marker in place of "00".
            const BOOL bCounted = y >= nAreaTop - 1;
            const BOOL bFirstCounted = bCounted && nCounted == 0;
            if (bCounted)
                nCounted++;
            // The view range may run past midnight, so hour 25 is shown as 1. bAM is taken before
            // the change to 12-hour numbers: 0 and 12 both become 12 and 15 becomes 3, after which
            // the half of the day could not be told.
            int nShown = nHour >= 24 ? nHour - 24 : nHour;
            const BOOL bAM = nShown < 12;
            if (!b24)
            {
                if (nShown == 0 || nShown == 12)
                    nShown = 12;
                else if (nShown > 12)
                    nShown -= 12;
            }
            CString strText;
            // With one row per hour there is no height for large digits, so hour and minutes share
            // a single text in the normal font.
            if (nRowsPerHour == 1)
            {
                if (!b24 && nShown == 12)
                    strText.Format(_T("12 %s"), (LPCTSTR)(bAM ? strAM : strPM));
                else
                    strText.Format(_T("%2d%s00"), nShown, (LPCTSTR)strSeparator);
                CRect rectText = r;
                pDC->DrawText(strText, rectText, nFormat);
            }
            else
            {
                CString strMinutes = _T("00");
                if (!b24 && (nShown == 12 || bFirstCounted))
                    strMinutes = bAM ? strAM : strPM;
                CRect rectMinutes(r.right - mw, y, r.right, y + m_nRowHeight);
                pDC->DrawText(strMinutes, rectMinutes, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
                pDC->SelectObject(&fontLarge);
                strText.Format(_T("%d"), nShown);
                CRect rectHour(r.left, y, r.right - mw, r.bottom);
                pDC->DrawText(strText, rectHour, DT_SINGLELINE | DT_RIGHT | DT_TOP);
                // Back to the normal font, which the minutes of the next hour need; mw was
                // measured with it as well.
                pDC->SelectObject(pFont);
            }
        }
        y = r.bottom;
    }
    pDC->SelectObject(pOldFont);

    COLORREF clrDummy = clrLine;
    // Hours scrolled partly out at the top have drawn into the header part. The clip restricts
    // this second fill to that part, so the labels below it survive. The two edge lines follow,
    // since the fill would cover them.
    CRgn rgn;
    rgn.CreateRectRgn(rectScale.left, rectScale.top, rectScale.right, rectScale.top + nAreaTop);
    pDC->SelectClipRgn(&rgn);
    pManager->OnFillPlannerTimeBar(pDC, this, rectScale, clrDummy);
    pDC->SelectClipRgn(NULL);
    pDC->MoveTo(rectScale.left, rectScale.top + nAreaTop - 1);
    pDC->LineTo(rectScale.right - 5, rectScale.top + nAreaTop - 1);
    pDC->MoveTo(rectScale.right - 1, rectScale.top);
    pDC->LineTo(rectScale.right - 1, rectScale.bottom);
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}

// ---- one piece of an appointment ---------------------------------------------------------------------------

void CQVTPPlannerViewDay::DrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDSBase)
{
    // Works with two rectangles: P stays the full piece, while R shrinks as bar, times and icons
    // take their space and is rebuilt for the frames. Besides painting, the method returns the
    // editor rectangle, the text rectangle and the truncation flag in the draw structure, so a
    // structure of another type is refused.
    auto* pDS = dynamic_cast<CQVTPAppointmentDrawStructEx*>(pDSBase);
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL)
        return;
    const DWORD F = GetDrawFlags();
    const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
    const BOOL bTimed = !bLong;
    const BOOL bInScale = HasTimeScale() && bTimed;
    const BOOL bZero = bTimed && IsSameDate(pApp->GetStart(), pApp->GetFinish());
    // Bit 1 is set on the piece that holds the real start, bit 2 on the one that holds the real
    // finish; 3 is an appointment in one piece. For timed pieces these are the top and bottom
    // edges, for long ones the left and right.
    const int nBorder = pDS->m_nBorder;
    const BOOL bWhole = nBorder == 3;
    const BOOL bSelected = pApp->IsSelected();
    const BOOL bRounded = (F & 0x0002) != 0;
    // Bit 0x0010 puts the bar inside the shape, which also implies the framed look. Bit 0x0020
    // turns the bar off altogether and overrides 0x0010.
    const BOOL bFramed = (F & 0x0004) || ((F & 0x0010) && !(F & 0x0020));
    const BOOL bBarAllowed = (F & 0x0020) == 0;
    const BOOL bInnerBar = (F & 0x0010) && !(F & 0x0020);
    const CRect P = pDS->m_rect;
    CRect R = P;

    COLORREF clrFill = pApp->GetBackgroundColor(), clrFill2 = clrFill, clrText = pApp->GetTextColor();
    COLORREF clrBorder = qvtpGlobalData.ColorWindowFrame, clrBorder2 = clrBorder;
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    // The visual manager may change the colours or leave them unset. The defaults come afterwards,
    // and clrFill must be settled first because clrFill2 falls back to it.
    pManager->GetPlannerAppointmentColors(this, bSelected, bTimed, F, clrFill, clrFill2, clrBorder, clrBorder2, clrText);
    COLORREF clrTimeText = pManager->GetPlannerAppointmentDurationColor(this, pApp);
    if (clrTimeText == 0xFF000000)
        clrTimeText = clrText;
    if (clrFill == 0xFF000000)
        clrFill = qvtpGlobalData.ColorWindow;
    if (clrFill2 == 0xFF000000)
        clrFill2 = clrFill;

    // 1. Duration bar geometry.
    BOOL bBar = FALSE, bPartial = TRUE, bFullBar = FALSE, bNotch = FALSE;
    CRect B;
    if (bTimed && bBarAllowed)
    {
        bBar = TRUE;
        COleDateTime st = pApp->GetStart(), fi = pApp->GetFinish();
        // Over midnight, each piece measures only its own day. With 30-minute slots, 22:00 to
        // 02:00 gives slots 44 to 48 for the piece with the start and 0 to 4 for the one with the
        // finish.
        if (!IsSameDay(st, fi))
        {
            if (nBorder == 1)
                fi = DayOf(fi);
            else if (nBorder == 2)
                st = DayOf(fi);
        }
        const int nDelta = GetTimeDeltaMinutes();
        const double s = (st.GetHour() * 60 + st.GetMinute()) / (double)nDelta;
        // A finish on another day means that the piece runs to the end of the day, which is 48
        // slots of 30 minutes.
        const double e = IsSameDay(st, fi) ? (fi.GetHour() * 60 + fi.GetMinute()) / (double)nDelta : 1440.0 / nDelta;
        B = CRect(P.left, P.top, P.left + 6, P.bottom);
        if (!bZero)
        {
            // The piece covers whole slots, so its height divided by their number gives the pixels
            // per slot, and the bar loses the unused parts. For 9:10 to 10:20 in 30-minute slots,
            // s is 18.33 and e is 20.67, so 3 slots; at a height of 60 the bar runs from 6 to 54.
            const double nSlots = ceil(e) - floor(s);
            const double k = nSlots > 0 ? (B.bottom - B.top) / nSlots : 0;
            B.top += (int)((s - floor(s)) * k);
            B.bottom -= (int)((ceil(e) - e) * k);
        }
        const COleDateTime& st0 = pApp->GetStart();
        const double s0 = (st0.GetHour() * 60 + st0.GetMinute()) / (double)nDelta;
        const double e0 = IsSameDay(pApp->GetStart(), pApp->GetFinish())
                              ? (pApp->GetFinish().GetHour() * 60 + pApp->GetFinish().GetMinute()) / (double)nDelta
                              : 1440.0 / nDelta;
        // Judged on the whole appointment rather than on this piece. When start and finish both
        // fall on slot limits, as 9:00 to 9:30 does with 30-minute slots, the position in the grid
        // shows the times and step 11 prints no text. A start at 9:10 makes it TRUE.
        bPartial = s0 != floor(s0) || e0 != floor(e0);
        bFullBar = !bZero && (B.Height() <= 0 || (B.top == P.top && B.bottom == P.bottom));
        // With an inner bar that does not fill the piece, step 2 leaves the bar column out of the
        // shape and adds back only the bar itself.
        bNotch = bInnerBar && !bFullBar;
    }

    // 2. Shape and clip.
    CRect rectClipBox;
    // Remembers the caller's clip as its bounding box. The clip is replaced several times below
    // and is rebuilt from this box, which matches the rectangular clips set in OnDrawClient.
    pDC->GetClipBox(rectClipBox);
    CRgn rgnShape;
    BOOL bRegion = FALSE;
    // CombineRgn needs an existing target, so rgnShape must have been created before this or
    // addTriangle is called.
    auto addRect = [&rgnShape](const CRect& r) {
        CRgn rgn;
        rgn.CreateRectRgnIndirect(r);
        rgnShape.CombineRgn(&rgnShape, &rgn, RGN_OR);
    };
    auto addTriangle = [&rgnShape](POINT a, POINT b, POINT c) {
        POINT pts[3] = {a, b, c};
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 3, WINDING);
        rgnShape.CombineRgn(&rgnShape, &rgn, RGN_OR);
    };
    auto minBar = [&]() {
        B.bottom = B.top + 3;
        if (B.bottom > R.bottom)
        {
            B.bottom = R.bottom;
            B.top = R.bottom - 3;
        }
    };
    if (bRounded && bLong)
    {
        int l = 4, r = 4;
        if (!bWhole)
        {
            // The shape keeps 4 pixels of space at a real end of the appointment but reaches the
            // edge where it goes on in another piece.
            l = (nBorder & 1) ? 4 : 0;
            r = (nBorder & 2) ? 4 : 0;
        }
        // Only the region grows for the selection; R is set back once the region has been built.
        if (bSelected)
            R.InflateRect(0, 1);
        R.left += l;
        R.right -= r;
        rgnShape.CreateRoundRectRgn(R.left, R.top, R.right + 1, R.bottom + 1, 5, 5);
        if (!bWhole)
        {
            // A filled strip squares off the round corners on a side where the appointment
            // continues.
            if (!(nBorder & 1))
                addRect(CRect(R.left, R.top, R.left + 3, R.bottom));
            if (!(nBorder & 2))
                addRect(CRect(R.right - 3, R.top, R.right, R.bottom));
        }
        if (bSelected)
            R.DeflateRect(0, 1);
        bRegion = TRUE;
    }
    else if (bRounded)
    {
        // Step 14 paints bands above and below a selected unframed piece while this region is
        // still the clip. Without the extra 5 pixels they would be cut away.
        const BOOL bGrow = bSelected && !bFramed;
        if (bGrow)
            R.InflateRect(0, 5);
        // With a notch, the first 6 pixels stay outside the region, so the grid remains visible
        // beside the bar.
        rgnShape.CreateRoundRectRgn(bNotch ? R.left + 6 : R.left, R.top, R.right + 1, R.bottom + 1, 5, 5);
        if (!bWhole)
        {
            if (!(nBorder & 1))
                addRect(CRect(R.left, R.top, R.right, R.top + 3));
            if (!(nBorder & 2))
                addRect(CRect(R.left, R.bottom - 4, R.right, R.bottom + 1));
        }
        if (bNotch)
        {
            if (bZero)
                addTriangle({B.left, B.top}, {B.right + 3, B.top}, {B.right + 3, B.top + B.right + 3 - B.left});
            else
            {
                minBar();
                addRect(CRect(B.left, B.top, B.right + 4, B.bottom));
            }
        }
        if (bGrow)
            R.DeflateRect(0, 5);
        bRegion = TRUE;
    }
    else if (bLong)
        R.DeflateRect(4, 0);
    else if (bInnerBar)
    {
        rgnShape.CreateRectRgn(bNotch ? R.left + 6 : R.left, R.top, R.right, R.bottom);
        if (bNotch)
        {
            if (bZero)
                addTriangle({B.left, B.top}, {B.right, B.top}, {B.right, B.top + B.right - B.left});
            else
            {
                minBar();
                addRect(CRect(B.left, B.top, B.right + 1, B.bottom));
            }
        }
        bRegion = TRUE;
    }
    if (bRegion)
        pDC->SelectClipRgn(&rgnShape, RGN_AND);

    // 3. Shadow.
    if (bInScale && (!bSelected || bFramed))
    {
        CRect S = R;
        int nDepth = 5, nBright = 70;
        if (bRegion && (bRounded || bInnerBar))
        {
            CRgn rgnShadow;
            // CopyRgn needs a region that already exists, hence the empty one.
            rgnShadow.CreateRectRgn(0, 0, 0, 0);
            rgnShadow.CopyRgn(&rgnShape);
            rgnShadow.OffsetRgn(5, 5);
            // The clip is still the shape itself and would hide a shadow that falls outside it. It
            // is exchanged for the shape moved by 5 pixels, limited to the saved box because
            // dropping the clip also dropped the caller's limits.
            pDC->SelectClipRgn(NULL);
            CRgn rgnBox;
            rgnBox.CreateRectRgnIndirect(rectClipBox);
            rgnShadow.CombineRgn(&rgnShadow, &rgnBox, RGN_AND);
            pDC->SelectClipRgn(&rgnShadow);
            S.OffsetRect(-3, -3);
            nDepth = 8;
            nBright = 50;
        }
        CQVTPDrawManager dm(*pDC);
        dm.DrawDropShadow(CRect(S.left, S.top, S.right, S.bottom + 1), nDepth, 100, nBright, NULL, NULL, (COLORREF)-1, TRUE);
        if (bRegion)
        {
            CRgn rgnBox;
            rgnBox.CreateRectRgnIndirect(rectClipBox);
            // Puts the clip back to the shape within the saved box, so that the fill and the
            // contents stay inside the outline.
            pDC->SelectClipRgn(&rgnBox);
            pDC->SelectClipRgn(&rgnShape, RGN_AND);
        }
    }

    // 4. Fill.
    if (bLong && bSelected && !bFramed)
        pDC->FillSolidRect(R, clrFill);
    else if (F & 0x0001)
    {
        CQVTPDrawManager dm(*pDC);
        CRect rectFill = R;
        rectFill.DeflateRect(1, 1);
        dm.FillLinearGradient(rectFill, clrFill, clrFill2, TRUE, 0, 0);
    }
    else
        pDC->FillSolidRect(R, clrFill);
    if (bRounded && bLong)
        R.DeflateRect(1, 0);

    // 5. Duration bar.
    if (bBar)
    {
        const COLORREF clrDuration = pApp->GetDurationColor();
        if (bInnerBar)
        {
            if (clrDuration != 0xFF000000)
                pDC->FillSolidRect(CRect(B.left, B.top, B.right + 1, B.bottom), clrDuration);
            // Text and icons start right of the bar column, even when the appointment has no
            // duration colour and no bar was filled.
            R.left = B.right + 1;
        }
        else
        {
            // The outer bar stands in a strip of window colour, which has to cover the fill of
            // step 4 first. An unset duration colour leaves the bar itself in window colour within
            // its border.
            pDC->FillRect(CRect(R.left, R.top, B.right, R.bottom), &qvtpGlobalData.BrushWindow);
            CBrush brBar(clrDuration != 0xFF000000 ? clrDuration : qvtpGlobalData.ColorWindow);
            CPen pen(PS_SOLID, 0, clrBorder);
            CPen* pOldPen = pDC->SelectObject(&pen);
            if (bZero)
            {
                // An appointment without length has no bar height to show, so a triangle marks its
                // time. Only its slanted side is drawn here; the line at B.right that both cases
                // share closes the right side.
                POINT pts[3] = {{R.left, R.top}, {B.right, R.top}, {B.right, R.top + B.right - R.left}};
                CRgn rgnTri;
                rgnTri.CreatePolygonRgn(pts, 3, WINDING);
                pDC->FillRgn(&rgnTri, &brBar);
                pDC->MoveTo(R.left, R.top);
                pDC->LineTo(B.right, R.top + B.right - R.left);
            }
            else
            {
                pDC->FillRect(B, &brBar);
                pDC->Draw3dRect(CRect(B.left, B.top, B.right + 1, B.bottom), clrBorder, clrBorder);
            }
            pDC->MoveTo(B.right, R.top);
            pDC->LineTo(B.right, R.bottom);
            pDC->SelectObject(pOldPen);
            R.left = B.right + 1;
        }
    }

    // 6. Text colour.
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    BOOL bTruncated = FALSE;
    const int spw = pDC->GetTextExtent(_T(" ")).cx;

    // 7. Times of a long appointment that is not all-day.
    const CSize sizeClock = GetClockIconSize();
    if (bLong && !pApp->IsAllDay())
    {
        // Text needs bit 0x0008 with clock icons turned off. A clock size of 0 by 0 also leads to
        // text, because there would be no icon to draw.
        const BOOL bTexts = (!IsTimeAsClockIcons() && (F & 0x0008)) || sizeClock == CSize(0, 0);
        if (bTexts)
        {
            pDC->SetTextColor(clrTimeText);
            const int sw = TimeColumnWidth(pDC);
            // Start and finish take a column each, and a third is kept for the description. With a
            // column of 50 and a space of 4, less than 162 pixels means no times, and the piece is
            // reported as truncated.
            if (R.Width() < 3 * (sw + spw))
                bTruncated = TRUE;
            else
            {
                // A time appears only on the piece that holds that end of the appointment. R
                // shrinks from both sides, and what remains is for icons and description.
                if ((nBorder & 1) && HasTimeOfDay(pApp->GetStart()))
                {
                    CRect rectT(R.left + 2, R.top, R.left + 2 + sw, R.bottom - 1);
                    pDC->DrawText(pApp->GetStartText(), rectT, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                    R.left = rectT.right + spw;
                }
                if ((nBorder & 2) && HasTimeOfDay(pApp->GetFinish()))
                {
                    CRect rectT(R.right - 3 - sw, R.top, R.right - 3, R.bottom - 1);
                    pDC->DrawText(pApp->GetFinishText(), rectT, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                    R.right = rectT.left - spw;
                }
            }
            pDC->SetTextColor(clrText);
        }
        else
        {
            const int y = R.top + (R.bottom - sizeClock.cy - R.top) / 2;
            if ((nBorder & 1) && HasTimeOfDay(pApp->GetStart()))
            {
                DrawClockIcon(pDC, CPoint(R.left + 1, y), pApp->GetStart());
                R.left += sizeClock.cx + 3;
            }
            if ((nBorder & 2) && HasTimeOfDay(pApp->GetFinish()))
            {
                DrawClockIcon(pDC, CPoint(R.right - sizeClock.cx - 1, y), pApp->GetFinish());
                R.right -= sizeClock.cx + 3;
            }
        }
    }

    // 8. Icons.
    CQVTPPlannerManagerCtrl::InitImages();
    const CSize sizeImage = CQVTPPlannerManagerCtrl::GetImageSize();
    std::vector<int> icons;
    BOOL bIconsCut = FALSE;
    // x only measures at this stage. Drawing waits until step 10, because centring needs the total
    // width of the icons and of the description.
    int x = bLong ? R.left + 1 : R.left + 4;
    if (sizeImage.cx != 0 || sizeImage.cy != 0)
    {
        // The recurrence icon asks for half an icon more space than the others. It is image 1 for
        // an exception and image 0 for any other occurrence.
        if (pApp->IsRecurring() && !(F & 0x0080) && R.right - x > 1.5 * sizeImage.cx)
        {
            icons.push_back(pApp->IsException() ? 1 : 0);
            x += sizeImage.cx;
        }
        if (!(F & 0x0040))
        {
            for (POSITION pos = pApp->GetImages().GetHeadPosition(); pos != NULL;)
            {
                const int nImage = pApp->GetImages().GetNext(pos);
                // Stops at the first icon that does not fit. With 40 pixels left and icons of 16,
                // two fit and the third finds only 8. bIconsCut then also suppresses description
                // and times.
                if (R.right - x > sizeImage.cx)
                {
                    icons.push_back(nImage);
                    x += sizeImage.cx;
                }
                else
                {
                    bIconsCut = TRUE;
                    break;
                }
            }
        }
    }

    // 9. Description size.
    const CString strDescription = pApp->GetDescription();
    CSize sizeText(0, 0);
    const BOOL bDescription = !bIconsCut && !strDescription.IsEmpty();
    // Measured as a single line; steps 10 and 12 compare this width with the space left.
    if (bDescription)
        sizeText = pDC->GetTextExtent(strDescription);

    // 10. Listed icons.
    if (!icons.empty())
    {
        const int y = bLong ? R.top + (R.bottom - sizeImage.cy - R.top) / 2 : R.top + 1;
        int x0 = bLong ? R.left + 1 : R.left + 4;
        // In a long piece, icons and description are centred as one block. With R from 100 to 300,
        // one icon of 16 and a text of 80, x is 117 and the icon starts at 101 + (300 - 80 - 117)
        // / 2 = 152. If both do not fit, they start at the left.
        if (bLong && x + sizeText.cx < R.right)
            x0 += (R.right - sizeText.cx - x) / 2;
        for (int nImage : icons)
        {
            CQVTPPlannerManagerCtrl::DrawImage(pDC, CPoint(x0, y), nImage);
            x0 += sizeImage.cx;
        }
        R.left = x0;
    }

    // 11. Times of a timed piece.
    if (bTimed && !bIconsCut)
    {
        if (IsTimeAsClockIcons() && sizeClock != CSize(0, 0))
        {
            // The start clock needs room for three icons, and the finish clock asks for four in
            // what is then left, so a narrow piece may show only the start.
            if (R.Width() >= 3 * sizeClock.cx)
            {
                DrawClockIcon(pDC, CPoint(R.left + 1, R.top + 1), pApp->GetStart());
                R.left += sizeClock.cx + 3;
                if (R.Width() >= 4 * sizeClock.cx && IsShowFinishTime())
                {
                    DrawClockIcon(pDC, CPoint(R.left + 1, R.top + 1), pApp->GetFinish());
                    R.left += sizeClock.cx + 3;
                }
            }
        }
        else if (bPartial)
        {
            CString strTime = pApp->GetStartText();
            // No finish is added when its text is empty or the appointment has no length.
            if (!pApp->GetFinishText().IsEmpty() && !bZero)
                strTime += _T("-") + pApp->GetFinishText();
            if (!strTime.IsEmpty())
            {
                pDC->SetTextColor(clrTimeText);
                CRect rectT(R.left + 4, R.top + 1, R.right - 1, R.bottom);
                pDC->DrawText(strTime, rectT, DT_NOPREFIX);
                // The description continues on the same line after the times, unless step 12 moves
                // it to the next one.
                R.left += spw + pDC->GetTextExtent(strTime).cx;
                pDC->SetTextColor(clrText);
            }
        }
    }

    // 12. Description.
    if (bDescription)
    {
        CRect T = R;
        // Centred when a long piece has no icons and enough width; on the line below the times,
        // from the left edge again, when it is too wide and more than two lines high; otherwise
        // directly after what was drawn before.
        int xText;
        if (bLong && icons.empty() && sizeText.cx < R.Width())
            xText = R.left + (R.Width() - sizeText.cx) / 2;
        else if (bPartial && sizeText.cx + 4 > R.Width() && R.Height() > 2 * sizeText.cy)
        {
            xText = P.left + (bBarAllowed ? 7 : 0);
            T.top += sizeText.cy;
        }
        else
            xText = R.left;
        T.left = xText + 4;
        T.right -= 1;
        UINT nFormat;
        if (bLong)
        {
            T.bottom -= 1;
            nFormat = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        }
        else
        {
            T.top += 1;
            nFormat = DT_NOPREFIX;
            const int H = T.Height();
            // Wraps only when the text is too wide and at least two lines fit. The bottom is cut
            // to whole lines so that no half line shows: a height of 50 with lines of 14 gives 3
            // lines, 42 pixels.
            if (T.Width() < sizeText.cx && sizeText.cy > 0 && H > sizeText.cy && H / sizeText.cy >= 2)
            {
                T.bottom = T.top + std::min((int)(sizeText.cy * (H / sizeText.cy)), H);
                nFormat = DT_NOPREFIX | DT_WORDBREAK;
            }
        }
        pDC->DrawText(strDescription, T, nFormat);
        // The width of the single line is compared, so a wrapped description counts as truncated
        // too.
        if (T.Width() < sizeText.cx)
            bTruncated = TRUE;
    }

    // 13. Editor and text rectangles.
    R = CRect(P.left, R.top, R.right, R.bottom);
    if (bLong)
    {
        R.right = P.right;
        R.DeflateRect(4, 0);
    }
    CRect E = R;
    if (bLong && bRounded)
    {
        E.DeflateRect(1, 0);
        // At a side where the appointment continues there is no margin, so the editor may reach
        // almost to the edge of the piece.
        if (!(nBorder & 1))
            E.left = P.left + 1;
        if (!(nBorder & 2))
            E.right = P.right - 1;
    }
    else if (bLong)
    {
        if (!(nBorder & 1))
            E.left = R.left - 1;
        if (!(nBorder & 2))
            E.right += 1;
        E.InflateRect(0, 1);
    }
    else
    {
        E.left = P.left + 1;
        // Leaves the bar column out of the editor, except when an inner bar fills its whole
        // height.
        if (bBarAllowed && !(bInnerBar && bFullBar))
            E.left = P.left + (bFramed ? 7 : 8);
        if (bRounded || bFramed)
        {
            E.top += 1;
            E.right -= 1;
            E.bottom -= 1;
        }
        // A piece may be scrolled partly out, but the editor has to stay within the view.
        E.IntersectRect(E, m_rectView);
    }
    // At the top edge of the view the rectangle keeps its top and gives up only the other three
    // sides.
    if (E.top == m_rectView.top)
    {
        E.left += 1;
        E.right -= 1;
        E.bottom -= 1;
    }
    else
        E.DeflateRect(1, 1);
    pDS->m_rectEdit = E;
    pDS->m_rectText = E;
    if (bLong)
        pDS->m_rectText.DeflateRect(0, 1);

    // 14. Frames.
    if (bTimed)
    {
        pDC->Draw3dRect(R, bSelected && bFramed ? clrBorder2 : clrBorder, bSelected && bFramed ? clrBorder2 : clrBorder);
        if (bSelected)
        {
            if (!bFramed)
            {
                const COLORREF clrBand =
                    pApp->GetDurationColor() != 0xFF000000 ? pApp->GetDurationColor() : qvtpGlobalData.ColorWindow;
                // Bands appear only at the real start and finish, not where the piece continues. R
                // grows by 5, 4 for the band and 1 for the line, so that the frame drawn next
                // encloses both bands.
                if (nBorder & 1)
                {
                    pDC->FillSolidRect(CRect(R.left + 1, R.top - 4, R.right - 1, R.top), clrBand);
                    R.top -= 5;
                }
                if (nBorder & 2)
                {
                    pDC->FillSolidRect(CRect(R.left + 1, P.bottom, R.right - 1, P.bottom + 4), clrBand);
                    R.bottom += 5;
                }
            }
            // Rounded shapes get their selection outline from FrameRgn below, which follows the
            // region.
            if (!bRounded)
            {
                CRect rectFrame = R;
                if (bFramed)
                    rectFrame.DeflateRect(1, 1);
                pDC->Draw3dRect(rectFrame, clrBorder2, clrBorder2);
            }
        }
    }
    else if (!bRounded)
    {
        CPen pen(PS_SOLID, 0, clrBorder2);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bWhole)
            pDC->Draw3dRect(R, clrBorder2, clrBorder2);
        else
        {
            // Top and bottom lines run through, and a side is closed only at a real end, so pieces
            // of one appointment look connected.
            pDC->MoveTo(R.left, R.top);
            pDC->LineTo(R.right, R.top);
            pDC->MoveTo(R.left, R.bottom - 1);
            pDC->LineTo(R.right, R.bottom - 1);
            if (nBorder & 1)
            {
                pDC->MoveTo(R.left, R.top);
                pDC->LineTo(R.left, R.bottom);
            }
            if (nBorder & 2)
            {
                pDC->MoveTo(R.right - 1, R.top);
                pDC->LineTo(R.right - 1, R.bottom);
            }
        }
        if (bSelected)
        {
            // The second pair of lines makes the selected frame thicker. On an open side it runs
            // one pixel further to join the neighbouring piece.
            const int nL = (nBorder & 1) ? R.left : R.left - 1;
            const int nR = (nBorder & 2) ? R.right : R.right + 1;
            pDC->MoveTo(nL, R.top - 1);
            pDC->LineTo(nR, R.top - 1);
            pDC->MoveTo(nL, R.bottom);
            pDC->LineTo(nR, R.bottom);
        }
        pDC->SelectObject(pOldPen);
    }
    if (bRounded || bInnerBar)
    {
        CRgn rgnBox;
        rgnBox.CreateRectRgnIndirect(rectClipBox);
        // Ends the clipping to the shape and leaves the caller's box in force. The outline then
        // follows rgnShape, including its notch, squared corners and selection bands.
        pDC->SelectClipRgn(&rgnBox);
        if (bRegion)
        {
            CBrush brFrame(clrBorder2);
            const int nWidth = bSelected && (bFramed || bLong) ? 2 : 1;
            pDC->FrameRgn(&rgnShape, &brFrame, nWidth, nWidth);
        }
    }
    else if (bRegion)
    {
        CRgn rgnBox;
        rgnBox.CreateRectRgnIndirect(rectClipBox);
        pDC->SelectClipRgn(&rgnBox);
    }

    // 15.
    pDS->m_bTruncated = bIconsCut || bTruncated;
    pDC->SetBkMode(nOldBk);
    pDC->SetTextColor(clrOldText);
}
