// The day printout: layout of the time grid, the band and the time scale, placement of the
// appointments (overlap columns in the grid, stacked rows in the band), and the painting.
#include "QVTPPlannerPrint.h"

#include "QVTPAppointment.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerView.h"
#include "QVTPPlannerDates.h"

#include <afxprint.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace QVTPPlannerDates;

namespace
{
// 23:59:59 in days.
constexpr double kDayEnd = 0.999988425925926;

// Seconds are dropped, so 23:59:59 gives 1439. The end of a day has to be passed as a literal 1440
// where a part runs on to midnight.
int MinutesOfDay(const COleDateTime& date)
{
    return date.GetHour() * 60 + date.GetMinute();
}

void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}
} // namespace

CQVTPPlannerPrintDay::CQVTPPlannerPrintDay()
    : m_rectTimeScale(0, 0, 0, 0), m_nCaptionHeight(0), m_nBandHeight(0), m_nTimeScaleType(0)
{
}

// Minutes covered by one grid row. Callers divide by it and use 60 / step as the whole number of
// rows per hour, so the layout counts on a nonzero step that divides 60.
int CQVTPPlannerPrintDay::GetStep() const
{
    return CQVTPPlannerView::GetTimeDeltaMinutes(m_nTimeScaleType);
}

// Sets a range of exactly one day, from midnight to 23:59:59 of the same date. The end stays
// inside the day, so MidnightOf(m_dtLast) still gives the last printed day and not the one after
// it.
void CQVTPPlannerPrintDay::CalculateDates(const COleDateTime& date)
{
    m_dtFirst = MidnightOf(date);
    COleDateTime last(m_dtFirst.m_dt);
    last = AddDays(last, kDayEnd);
    last.SetStatus(COleDateTime::valid);
    m_dtLast = last;
}

// Fills the list from the longest caption to the shortest, so the order carries meaning. Any
// previous content is removed first.
void CQVTPPlannerPrintDay::GetCaptionFormats(CStringArray& formats)
{
    formats.RemoveAll();
    // This flag selects two-line captions with the day number above the weekday name, and the last
    // form has the number alone. It takes precedence over the day-first or month-first order.
    if (m_dwDrawFlags & 0x800)
    {
        formats.Add(_T("d\ndddd"));
        formats.Add(_T("d\nddd"));
        formats.Add(_T("d"));
    }
    else if (CQVTPPlannerView::IsDayFirst())
    {
        formats.Add(_T("dddd d MMMM"));
        formats.Add(_T("dddd d MMM"));
        formats.Add(_T("ddd d MMM"));
        formats.Add(_T("d") + CQVTPPlannerView::GetDateSeparator() + _T("M"));
    }
    else
    {
        formats.Add(_T("dddd MMMM d"));
        formats.Add(_T("dddd MMM d"));
        formats.Add(_T("ddd MMM d"));
        formats.Add(_T("M") + CQVTPPlannerView::GetDateSeparator() + _T("d"));
    }
}

// ---- layout ---------------------------------------------------------------------------------

void CQVTPPlannerPrintDay::AdjustLayout(CDC* /*pDC*/, const CRect& rectArea)
{
    // Splits the height between caption row, band and grid. The row height on entry is the
    // minimum: it is only replaced by a larger value. Both m_rectPage and m_nRowHeight are changed
    // here, so AdjustRects and AdjustAppointments need this to have run first.
    const int h0 = m_nRowHeight;
    const int nDays = GetDayCount();
    const int nRows = std::max(1, GetRowCount());
    int nBandRows = 1;
    // A single day gets no caption row, so m_nCaptionHeight becomes 0 and OnPrint skips the
    // captions.
    const int nCaptionRows = nDays > 1 ? 1 : 0;

    m_rectTimeScale = rectArea;
    m_rectTimeScale.right = m_rectTimeScale.left + 5 * m_nUnitX + 3 * h0;
    // The day columns start where the time scale ends. The top edge of the page moves down later,
    // once for the caption and once for the band.
    m_rectPage.left = m_rectTimeScale.right;

    // Band rows: the most long appointments any printed day holds.
    std::vector<int> counts((size_t)std::max(nDays, 1), 0);
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        const CQVTPAppointment* pApp = m_arAppointments[i];
        if (!IsLong(pApp))
            continue;
        // With one printed day every long appointment in the array takes a band row, and no dates
        // are compared.
        if (nDays == 1)
        {
            counts[0]++;
            continue;
        }
        // An appointment that began before the printed range is counted from the first printed
        // day, otherwise its leading days would shift the count.
        COleDateTime first = MidnightOf(pApp->GetStart());
        if (first.GetStatus() == COleDateTime::valid && m_dtFirst.GetStatus() == COleDateTime::valid &&
            first.m_dt < m_dtFirst.m_dt)
            first = m_dtFirst;
        const COleDateTime& finish = pApp->GetFinish();
        // The end is exclusive: the midnight after the last covered day. A finish at 10:00 on the
        // 6th gives the 7th, while a finish at exactly 00:00 on the 6th gives the 6th, so that day
        // needs no row. An all-day finish date counts as covered.
        COleDateTime end;
        if (pApp->IsAllDay())
            end = AddDays(finish, 1.0);
        else if (finish.GetHour() == 0 && finish.GetMinute() == 0 && finish.GetSecond() == 0)
            end = finish;
        else
            end = AddDays(MidnightOf(finish), 1.0);
        // Example: printing starts on the 3rd and the appointment runs from the 4th 09:00 to the
        // 6th 10:00. Then nFirst is 1, nCovered is 3, and days 1, 2 and 3 each get one more row.
        // Days past the printed range are skipped by the index test.
        const int nFirst = (int)WholeDays(m_dtFirst, first);
        const int nCovered = (int)WholeDays(first, end);
        for (int k = 0; k < nCovered; k++)
            if (nFirst + k >= 0 && nFirst + k < nDays)
                counts[(size_t)(nFirst + k)]++;
    }
    // The vector has at least one element even with no days, so max_element can be dereferenced.
    // Without long appointments the band keeps one empty row.
    const int nMost = *std::max_element(counts.begin(), counts.end());
    if (nMost > 0)
        nBandRows = nMost;

    // First estimate, with all rows equal. Example for one day, 24 rows, one band row, height
    // 1000, minimum 20 and m_nUnitY 1: 1000 / 25 gives 40, and the band becomes 42 high.
    const int h1 = rectArea.Height() / (nBandRows + nCaptionRows + nRows);
    if (h1 > h0)
        m_nRowHeight = h1;
    m_nCaptionHeight = nCaptionRows * m_nRowHeight;
    m_rectPage.top += m_nCaptionHeight;
    m_nBandHeight = nBandRows * (m_nRowHeight + 2 * m_nUnitY);
    // Second estimate, now that the band with its margins is known: (1000 - 42) / 24 gives 39.
    // Caption and band keep the height from the first estimate.
    const int h2 = (m_rectPage.bottom - m_nBandHeight - m_rectPage.top) / nRows;
    if (h2 > h0)
        m_nRowHeight = h2;

    // The band takes what no whole row fills.
    const int nRest = m_rectPage.bottom - m_rectPage.top - m_nBandHeight;
    // The band alone is already taller than the page, so it is cut to the page and the grid is
    // left with no height.
    if (nRest < 0)
        m_nBandHeight = m_rectPage.bottom - m_rectPage.top;
    else if (m_nRowHeight > 0)
    {
        // Continuing the example, 958 / 39 gives 24 rows, so all fit and the band grows to 1000 -
        // 936 = 64. If fewer rows fit, the band takes just the remainder and the grid shows k
        // whole rows. Either way the grid height is a multiple of the row height.
        const int k = nRest / m_nRowHeight;
        if (k < nRows)
            m_nBandHeight += nRest - k * m_nRowHeight;
        else
            m_nBandHeight = m_rectPage.bottom - m_nRowHeight * nRows - m_rectPage.top;
    }
    m_rectPage.top += m_nBandHeight;
}

// Cuts the final page rectangle into one column per day. It appends to m_arDayRects, so the array
// must be empty on entry; AdjustAppointments places nothing when the count differs from the number
// of days.
void CQVTPPlannerPrintDay::AdjustRects()
{
    const int nDays = GetDayCount();
    if (nDays <= 0)
        return;
    const int w = CQVTPPlannerView::RoundHalfUp((double)m_rectPage.Width() / nDays);
    for (int i = 0; i < nDays; i++)
    {
        CRect rect(m_rectPage.left + i * w, m_rectPage.top, m_rectPage.left + (i + 1) * w, m_rectPage.bottom);
        // The last column absorbs the rounding. A width of 1000 over 7 days gives 143 each, the
        // last one starts at 858 and is only 142 wide.
        if (i == nDays - 1)
            rect.right = m_rectPage.right;
        m_arDayRects.Add(rect);
    }
}

// Gives each appointment a rectangle for each day it touches, then resolves overlaps. Short
// appointments are finished day by day; long ones are only collected in that loop and stacked
// afterwards, since their row must suit all their days. Visibility is set last, because it reads
// the final rectangles.
void CQVTPPlannerPrintDay::AdjustAppointments()
{
    const int nDays = GetDayCount();
    if (m_arAppointments.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        if (m_arAppointments[i] != NULL)
            m_arAppointments[i]->ResetPrintRects();

    const int nStep = GetStep();
    const int nRowHeight = m_nRowHeight;
    std::vector<CQVTPAppointment*> band;
    COleDateTime day = m_dtFirst;
    for (int d = 0; d < nDays; d++, day = AddDays(day, 1.0))
    {
        const CRect& column = GetDayRect(d);
        // The y of midnight, which lies above the column when printing starts later. With a first
        // row of 16 and rows 20 high it is 320 above the column top.
        const int y0 = column.top - GetFirstRow() * nRowHeight;
        const int nRight = column.right - 6 * m_nUnitX;
        std::vector<CQVTPAppointment*> list;
        for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        {
            CQVTPAppointment* pApp = m_arAppointments[i];
            if (pApp == NULL || !CQVTPPlannerView::IsAppointmentOnDate(pApp, day))
                continue;
            if (IsLong(pApp))
            {
                // A long appointment is met again on each day it covers but may enter the band
                // list only once.
                if (std::find(band.begin(), band.end(), pApp) == band.end())
                    band.push_back(pApp);
                continue;
            }
            const COleDateTime& start = pApp->GetStart();
            const COleDateTime& finish = pApp->GetFinish();
            // The start is rounded down to a whole row and the finish up. With 30-minute rows 20
            // high, 09:15 to 10:10 covers rows 18 to 20: the top is y0 + 360 and the bottom y0 +
            // 420, less m_nUnitY in both cases.
            int nTop = y0 + MinutesOfDay(start) / nStep * nRowHeight - m_nUnitY;
            int nBottom;
            auto bottomAt = [&](int nMinutes) {
                return y0 + (int)ceil((double)nMinutes / nStep) * nRowHeight - m_nUnitY;
            };
            // An appointment of no length still gets one full row, otherwise its rectangle would
            // be empty and would never intersect another.
            if (IsSameMoment(start, finish))
                nBottom = nTop + nRowHeight;
            else if (CQVTPPlannerView::IsSameDay(start, finish))
                nBottom = bottomAt(MinutesOfDay(finish));
            else if (CQVTPPlannerView::IsSameDay(start, day))
                nBottom = bottomAt(1440);
            else
            {
                // This is the part after midnight: it starts at the top of the day and ends at the
                // finish time, so the branch counts on day being the finish day.
                nTop = y0 - m_nUnitY;
                nBottom = bottomAt(MinutesOfDay(finish));
            }
            pApp->SetPrintRect(CRect(column.left, nTop, nRight, nBottom), day);
            list.push_back(pApp);
        }
        if (list.size() < 2)
            continue;

        // Overlap columns: each pass keeps a chain of parts that do not meet and hands the
        // others on to the next group.
        std::vector<std::vector<CQVTPAppointment*>> groups;
        groups.push_back(list);
        // Indexed on purpose, since groups grows inside the loop. It ends because each pass keeps
        // at least the front element, so the list handed on is always shorter.
        for (size_t g = 0; g < groups.size(); g++)
        {
            std::vector<CQVTPAppointment*> kept, next;
            CQVTPAppointment* pRef = groups[g].front();
            kept.push_back(pRef);
            for (size_t i = 1; i < groups[g].size(); i++)
            {
                CQVTPAppointment* pApp = groups[g][i];
                CRect inter;
                // Only the last kept part is compared, so the result relies on the array being in
                // start order. Example with hourly rows: A 9-11, B 10-12, C 11-13. B meets A and
                // moves on, C only touches A and is kept, giving the groups {A, C} and {B}.
                if (inter.IntersectRect(pApp->GetPrintRect(day), pRef->GetPrintRect(day)))
                    next.push_back(pApp);
                else
                {
                    kept.push_back(pApp);
                    pRef = pApp;
                }
            }
            groups[g] = kept;
            if (!next.empty())
                groups.push_back(next);
        }
        const int nGroups = (int)groups.size();
        if (nGroups < 2)
            continue;
        const int w = (column.right - column.left) / nGroups;
        // All left edges are moved before any right edge is cut, because the next pass compares
        // parts with their final left edges. Until then each part still reaches to nRight.
        for (int j = 0; j < nGroups; j++)
            for (CQVTPAppointment* pApp : groups[(size_t)j])
            {
                CRect rect = pApp->GetPrintRect(day);
                rect.left = column.left + j * w;
                pApp->SetPrintRect(rect, day);
            }
        for (int j = 0; j < nGroups; j++)
            for (CQVTPAppointment* pApp : groups[(size_t)j])
                for (int k = j + 1; k < nGroups; k++)
                {
                    // A part is widened over free columns and stops a small gap before the first
                    // column holding something it meets. After the cut it lies left of that
                    // column, so later values of k find nothing more. With three columns of 100, a
                    // part that only meets one in the third ends near 200.
                    const int xk = column.left + k * w - 3 * m_nUnitX;
                    CRect rect = pApp->GetPrintRect(day);
                    for (CQVTPAppointment* pOther : groups[(size_t)k])
                    {
                        CRect inter;
                        if (inter.IntersectRect(rect, pOther->GetPrintRect(day)))
                        {
                            rect.right = xk;
                            pApp->SetPrintRect(rect, day);
                            break;
                        }
                    }
                }
    }

    if (!band.empty())
    {
        const CRect& first = GetDayRect(0);
        const int nBandTop = m_rectPage.top - m_nBandHeight;
        // Each band appointment starts in the top row of the band; the stacking below moves those
        // that collide.
        const CRect row(first.left, nBandTop + m_nUnitY, first.right, nBandTop + m_nUnitY + nRowHeight);
        for (CQVTPAppointment* pApp : band)
        {
            COleDateTime d = m_dtFirst;
            for (int i = 0; i < nDays; i++, d = AddDays(d, 1.0))
                if (CQVTPPlannerView::IsAppointmentOnDate(pApp, d))
                {
                    const CRect& column = GetDayRect(i);
                    pApp->SetPrintRect(CRect(column.left, row.top, column.right, row.bottom), d);
                }
        }
        // Stacking: a band appointment that meets an earlier one moves below it, and the
        // comparison starts over (the first one never moves).
        auto rectOf = [](const CQVTPAppointment* pApp) {
            // Compares the first print piece where there are pieces, otherwise the rectangle kept
            // for the zero date. The store lambda must pick the same place, or a move would not be
            // seen by the next comparison and the loop would not end.
            const CQVTPAppointmentDSMap& pieces = pApp->GetPrintPieces();
            return pieces.IsEmpty() ? pApp->GetPrintRect(CQVTPPlannerView::ZeroDate()) : pieces.GetAt(0).m_pDS->m_rect;
        };
        auto store = [](CQVTPAppointment* pApp, const CRect& rect) {
            const CQVTPAppointmentDSMap& pieces = pApp->GetPrintPieces();
            if (pieces.IsEmpty())
                pApp->SetPrintRect(rect, CQVTPPlannerView::ZeroDate());
            else
                pieces.GetAt(0).m_pDS->m_rect = rect;
        };
        for (size_t i = 1; i < band.size(); i++)
        {
            size_t j = 0;
            while (j < i)
            {
                CRect rect = rectOf(band[i]);
                const CRect other = rectOf(band[j]);
                CRect inter;
                if (inter.IntersectRect(rect, other))
                {
                    // One step is the row height plus two margins, the same amount AdjustLayout
                    // reserves per band row. With rows of 20 and a margin of 1, tops run 1, 23,
                    // 45. Appointments that share no day do not meet and stay in the same row.
                    rect.top = other.top + nRowHeight + 2 * m_nUnitY;
                    rect.bottom = other.bottom + nRowHeight + 2 * m_nUnitY;
                    store(band[i], rect);
                    // The new position may hit an earlier appointment that was already passed, so
                    // all are checked again. Moves only go downwards and the earlier ones stay
                    // put, so this comes to an end.
                    j = 0;
                    continue;
                }
                j++;
            }
        }
    }

    COleDateTime date = m_dtFirst;
    for (int d = 0; d < nDays; d++, date = AddDays(date, 1.0))
        CheckVisibleAppointments(date, m_rectPage, FALSE);
}

// Long appointments are tested against the band and the others against rectClip. A zero date skips
// the day filter and handles all appointments. Only the visible flag is written; the rectangles
// stay as they are.
void CQVTPPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bWholeOnly)
{
    if (m_arAppointments.GetSize() == 0)
        return;
    const CRect rectBand(m_rectPage.left, m_rectPage.top - m_nBandHeight, m_rectPage.right, m_rectPage.top);
    const BOOL bAnyDay = CQVTPPlannerView::IsZeroDate(date);
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        CQVTPAppointment* pApp = m_arAppointments[i];
        if (pApp == NULL || (!bAnyDay && !CQVTPPlannerView::IsAppointmentOnDate(pApp, date)))
            continue;
        const CRect& clip = IsLong(pApp) ? rectBand : rectClip;
        const CRect rect = pApp->GetPrintRect(date);
        CRect inter;
        inter.IntersectRect(rect, clip);
        // In the strict mode the whole height must lie inside and the bottom must stay above the
        // clip edge, so a part ending exactly on the edge fails. Otherwise more than one unit of
        // height inside is enough.
        const BOOL bVisible = bWholeOnly ? inter.Height() == rect.Height() && inter.bottom < clip.bottom
                                         : inter.Height() > 1;
        pApp->SetPrintVisible(bVisible, date);
    }
}

// ---- painting -------------------------------------------------------------------------------

void CQVTPPlannerPrintDay::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CQVTPPlannerPrint::OnPrint(pDC, pInfo);
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    // The order matters, since later steps paint over earlier ones. OnDrawClient fills the strips
    // that the duration bars are drawn on, and the band background would cover the long
    // appointments if it came after them.
    OnDrawClient(pDC);
    OnDrawDurationBars(pDC);
    if (m_nBandHeight != 0)
        OnDrawAllDayBand(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nBandHeight, m_rectPage.right, m_rectPage.top));
    OnDrawAppointments(pDC, m_rectPage, CQVTPPlannerView::ZeroDate());
    if (!m_rectTimeScale.IsRectEmpty())
        OnDrawTimeScale(pDC, m_rectTimeScale);
    if (m_nCaptionHeight != 0)
        OnDrawCaptions(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nBandHeight - m_nCaptionHeight,
                                  m_rectPage.right, m_rectPage.top - m_nBandHeight));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);

    // The page top lies below caption and band after the layout, so both are added back to frame
    // the whole printout.
    CRect frame(m_rectTimeScale.left, m_rectPage.top - m_nBandHeight - m_nCaptionHeight, m_rectPage.right,
                m_rectPage.bottom);
    frame.InflateRect(m_nUnitX, m_nUnitY);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    // Without the hollow brush, Rectangle would fill the frame and wipe out everything painted so
    // far.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(frame);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerPrintDay::OnDrawClient(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_nRowHeight <= 0)
        return;
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    const int nFirstRow = GetFirstRow();
    // Lines stop at the end of the page or of the day, whichever comes first. With 48 rows a day,
    // first row 36 and room for 20 rows, 12 lines are drawn.
    const int nLines = std::min(nFirstRow + m_rectPage.Height() / m_nRowHeight, 60 / GetStep() * 24) - nFirstRow;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++)
    {
        const CRect& column = m_arDayRects[d];
        int y = column.top + m_nRowHeight - m_nUnitY;
        for (int n = 0; n < nLines; n++, y += m_nRowHeight)
        {
            pDC->MoveTo(column.left + 7 * m_nUnitX, y);
            pDC->LineTo(column.right, y);
        }
    }
    // The strips come in a second pass. The first column gets no left line.
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++)
    {
        const CRect& column = m_arDayRects[d];
        const CRect strip(column.left, column.top, column.left + 6 * m_nUnitX, column.bottom);
        pDC->FillRect(strip, &qvtpGlobalData.BrushWindow);
        if (d > 0)
        {
            pDC->MoveTo(strip.left, strip.top);
            pDC->LineTo(strip.left, strip.bottom);
        }
        pDC->MoveTo(strip.right, strip.top);
        pDC->LineTo(strip.right, strip.bottom);
    }
    pDC->SelectObject(pOldPen);
}

// Marks long appointments in the narrow strip of each day column they cover, provided they have a
// duration colour. Short appointments draw their own bar in OnDrawAppointment.
void CQVTPPlannerPrintDay::OnDrawDurationBars(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    const int nDays = (int)m_arDayRects.GetSize();
    const int nStep = GetStep();
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        CQVTPAppointment* pApp = m_arAppointments[i];
        if (!IsLong(pApp) || pApp->GetDurationColor() == (COLORREF)CQVTPAppointment::NoColor)
            continue;
        CBrush brush(pApp->GetDurationColor());
        COleDateTime first = MidnightOf(pApp->GetStart());
        COleDateTime last = MidnightOf(pApp->GetFinish());
        // Remembered before the dates are cut to the printed range, because a cut end must fill
        // its day completely and not use the time of day.
        const BOOL bStartClipped = first.m_dt < MidnightOf(m_dtFirst).m_dt;
        const BOOL bFinishClipped = last.m_dt > MidnightOf(m_dtLast).m_dt;
        if (bStartClipped)
            first = MidnightOf(m_dtFirst);
        if (bFinishClipped)
            last = MidnightOf(m_dtLast);
        const int nFrom = (int)WholeDays(MidnightOf(m_dtFirst), first);
        // Exclusive end. With the 3rd to the 7th printed and an appointment from the 4th to the
        // 6th, nFrom is 1 and nTo is 4, so columns 1 to 3 get a bar.
        const int nTo = std::min(nFrom + (int)WholeDays(first, last) + 1, nDays);
        for (int c = std::max(nFrom, 0); c < nTo; c++)
        {
            const CRect& column = m_arDayRects[c];
            // After the deflate the bar spans units 1 to 6 of the strip, which leaves the
            // separator line at the column's left visible. The first column has no such line, so
            // its bar starts at 0.
            CRect bar(column.left - (c == 0 ? m_nUnitX : 0), 0, column.left + 7 * m_nUnitX, 0);
            bar.DeflateRect(m_nUnitX, 0);
            if (pApp->IsAllDay())
            {
                bar.top = column.top - m_nUnitY;
                bar.bottom = bar.top + GetRowCount() * m_nRowHeight;
                pDC->FillRect(bar, &brush);
                continue;
            }
            const int y0 = column.top - m_nUnitY - GetFirstRow() * m_nRowHeight;
            bar.top = y0;
            bar.bottom = y0 + 24 * (60 / nStep) * m_nRowHeight;
            // The exact time is used here, not whole rows: 09:15 with 30-minute rows 20 high
            // starts 370 below midnight.
            if (c == nFrom && !bStartClipped)
                bar.top += CQVTPPlannerView::RoundHalfUp((double)MinutesOfDay(pApp->GetStart()) / nStep * m_nRowHeight);
            // The last test makes sure that c is the real finish day. A finish at 00:00 puts the
            // bottom at midnight, so nothing is painted in that column.
            if (c == nTo - 1 && !bFinishClipped && c == nFrom + (int)WholeDays(first, last))
                bar.bottom = y0 + CQVTPPlannerView::RoundHalfUp((double)MinutesOfDay(pApp->GetFinish()) / nStep * m_nRowHeight);
            bar.top = std::max(bar.top, column.top);
            bar.bottom = std::min(bar.bottom, column.bottom);
            if (bar.bottom > bar.top)
                pDC->FillRect(bar, &brush);
        }
    }
}

void CQVTPPlannerPrintDay::OnDrawAllDayBand(CDC* pDC, const CRect& rectBand)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    pDC->FillRect(rectBand, &m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    for (INT_PTR d = 1; d < m_arDayRects.GetSize(); d++)
    {
        pDC->MoveTo(m_arDayRects[d].left, rectBand.top);
        pDC->LineTo(m_arDayRects[d].left, rectBand.bottom - m_nUnitY);
    }
    pDC->MoveTo(rectBand.left, rectBand.bottom - m_nUnitY);
    pDC->LineTo(rectBand.right, rectBand.bottom - m_nUnitY);
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerPrintDay::OnDrawCaptions(CDC* pDC, const CRect& rectCaptions)
{
    // The background comes first because the captions are drawn on top of it. The rectangles and
    // the dates then advance together, one day per column.
    OnFillCaptionBackground(pDC, rectCaptions, 0);
    COleDateTime day = m_dtFirst;
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++, day = AddDays(day, 1.0))
        OnDrawCaption(pDC, CRect(m_arDayRects[i].left, rectCaptions.top, m_arDayRects[i].right, rectCaptions.bottom),
                      day, TRUE, TRUE, &m_brushCaption);
}

// Draws one box per hour, aligned with the grid rows, then the corner beside caption and band. R
// must start at the same top as the caption area for the hours to line up with the grid.
void CQVTPPlannerPrintDay::OnDrawTimeScale(CDC* pDC, const CRect& R)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    const BOOL b24 = CQVTPPlannerView::Is24HourClock();
    const CString strAM = b24 ? CString() : CQVTPPlannerView::GetTimeMarker(TRUE);
    const CString strPM = b24 ? CString() : CQVTPPlannerView::GetTimeMarker(FALSE);
    pDC->FillRect(R, &m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    LOGFONT lf = {};
    m_fontRegular.GetLogFont(&lf);
    lf.lfHeight *= 2;
    CFont fontHour;
    fontHour.CreateFontIndirect(&lf);

    const int k = 60 / GetStep();
    int y = R.top + m_nCaptionHeight + m_nBandHeight - m_nUnitY;
    for (int H = (int)m_dFirstHour; H <= (int)m_dLastHour; H++)
    {
        int h = H;
        // On a 12-hour clock 0 and 12 both become 12, and 13 becomes 1.
        if (!b24)
            h = (H == 0 || H == 12) ? 12 : (H > 12 ? H - 12 : H);
        const CRect box(R.left + 5 * m_nUnitX, y, R.right - 5 * m_nUnitY, y + k * m_nRowHeight);
        // With two rows per hour no tick is drawn; with four there are three short ones, and the
        // full line closes the hour.
        if (k > 2)
            for (int r = 1; r < k; r++)
            {
                pDC->MoveTo(box.right - 18 * m_nUnitX, y + r * m_nRowHeight);
                pDC->LineTo(box.right, y + r * m_nRowHeight);
            }
        y += k * m_nRowHeight;
        pDC->MoveTo(box.left, y);
        pDC->LineTo(box.right, y);
        if (k == 1)
        {
            CString strLabel;
            if (!b24 && h == 12)
                strLabel.Format(_T("12 %s"), (LPCTSTR)(H < 12 ? strAM : strPM));
            else
                strLabel.Format(_T("%2d:00"), h);
            pDC->DrawText(strLabel, CRect(box), DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        }
        else
        {
            CString strMinutes = _T("00");
            // The AM or PM marker replaces the minutes at the first printed hour and at each 12,
            // where the half of the day would otherwise be unclear.
            if (!b24 && (H == (int)m_dFirstHour || h == 12))
                strMinutes = H < 12 ? strAM : strPM;
            pDC->DrawText(strMinutes, CRect(box.right - 18 * m_nUnitX, box.top, box.right, box.top + m_nRowHeight),
                          DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
            CString strHour;
            strHour.Format(_T("%d"), h);
            CFont* pOld = pDC->SelectObject(&fontHour);
            pDC->DrawText(strHour, CRect(box.left, box.top, box.right - 18 * m_nUnitX, box.bottom),
                          DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
            pDC->SelectObject(pOld);
        }
    }
    // Painted after the hours, so the area beside caption and band ends up plain, with its own
    // bottom line.
    const CRect corner(R.left, R.top, R.right, R.top + m_nCaptionHeight + m_nBandHeight);
    pDC->FillRect(corner, &m_brushCaption);
    pDC->MoveTo(R.left, corner.bottom - m_nUnitY);
    pDC->LineTo(R.right - 5 * m_nUnitX, corner.bottom - m_nUnitY);
    pDC->MoveTo(R.right - m_nUnitX, R.top);
    pDC->LineTo(R.right - m_nUnitX, R.bottom);
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerPrintDay::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty() || pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    CBrush* pOldBrush = pDC->SelectObject(&m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    pDC->Rectangle(m_rectHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
    CRect rect = m_rectHeader;
    rect.DeflateRect(4 * m_nUnitX, m_nUnitY);
    const CString strDate =
        FormatDate(m_dtCurrent, CQVTPPlannerView::IsDayFirst() ? _T("d MMMM yyyy") : _T("MMMM d yyyy"));
    pDC->DrawText(strDate, rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // The line height must be read while the header font is still selected; it moves the weekday
    // below the date.
    rect.top += tm.tmHeight;
    LOGFONT lf = {};
    m_fontHeader.GetLogFont(&lf);
    lf.lfWeight = FW_NORMAL;
    // Integer arithmetic that works for either sign of lfHeight: -30 becomes -20.
    lf.lfHeight = lf.lfHeight * 2 / 3;
    CFont fontDay;
    fontDay.CreateFontIndirect(&lf);
    pDC->SelectObject(&fontDay);
    pDC->DrawText(FormatDate(m_dtCurrent, _T("dddd")), rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    // Puts the old font back before fontDay goes out of scope, as GDI does not delete an object
    // that is still selected.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Paints one part of an appointment: duration strip, background, times, description and outline,
// in that order. rectPart keeps the original rectangle while r is clipped and narrowed along the
// way, so positions that must not shift are taken from rectPart.
void CQVTPPlannerPrintDay::OnDrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL || m_arDayRects.GetSize() == 0)
        return;
    const CRect rectPart = pDS->m_rect;
    CRect r = rectPart;
    const BOOL bLong = IsLong(pApp);
    const CRect& grid = m_arDayRects[0];
    if (!bLong)
    {
        // All columns share the same top and bottom, so the first one serves for clipping in any
        // column.
        r.top = std::max(r.top, grid.top);
        r.bottom = std::min(r.bottom, grid.bottom);
    }
    const CString strStart = pApp->GetStartText();
    const CString strFinish = pApp->GetFinishText();
    const BOOL bSame = IsSameMoment(pApp->GetStart(), pApp->GetFinish()) && !bLong;
    BOOL bShowTimes = FALSE;
    const COLORREF clrOutline = m_clrOutline;

    if (!bLong)
    {
        const CRect strip(r.left, r.top, r.left + 6 * m_nUnitX, r.bottom);
        FillSolid(pDC, strip, RGB(255, 255, 255));
        COleDateTime start = pApp->GetStart(), finish = pApp->GetFinish();
        const BOOL bSameDay = CQVTPPlannerView::IsSameDay(start, finish);
        if (!bSameDay)
        {
            if (pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderStart)
                finish = MidnightOf(finish);
            else if (pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderFinish)
                start = MidnightOf(finish);
        }
        // A double, so the divisions below keep the fraction of a row.
        const double nStep = GetStep();
        const double s = MinutesOfDay(start) / nStep;
        const double e = bSameDay ? MinutesOfDay(finish) / nStep : 1440 / nStep;
        const double E = ceil(e);
        const COLORREF clrDuration = pApp->GetDurationColor() != (COLORREF)CQVTPAppointment::NoColor
                                         ? pApp->GetDurationColor()
                                         : clrOutline;
        CBrush brush(clrDuration);
        if (bSame)
        {
            CPen pen(PS_SOLID, 0, clrDuration);
            CPen* pOldPen = pDC->SelectObject(&pen);
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            const int nOldFill = pDC->SetPolyFillMode(WINDING);
            POINT triangle[3] = {{strip.left, r.top}, {strip.right, r.top}, {strip.right, r.top + strip.Width()}};
            pDC->Polygon(triangle, 3);
            pDC->SetPolyFillMode(nOldFill);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
        else if (E - floor(s) > 0)
        {
            // Height of one row in the strip, used to trim the rounded rows back to the true
            // times. For 09:15 to 10:10 in 30-minute rows, s is 18.5, e is 20.33 and E is 21. A
            // strip of 60 gives 20 per row, so the bar loses 10 at the top and 13 at the bottom.
            const double p = (double)strip.Height() / (E - floor(s));
            CRect bar(strip.left, rectPart.top + (int)((s - floor(s)) * p), strip.right,
                      rectPart.bottom - (int)((E - e) * p));
            bar.top = std::max(bar.top, grid.top);
            bar.bottom = std::min(bar.bottom, grid.bottom);
            if (bar.bottom > bar.top)
                pDC->FillRect(bar, &brush);
        }
        // Times only where the rows do not show them: measured on the true start and finish.
        const double sTrue = MinutesOfDay(pApp->GetStart()) / nStep;
        const double eTrue = bSameDay ? MinutesOfDay(pApp->GetFinish()) / nStep : 1440 / nStep;
        // With 30-minute rows, 09:00 to 10:30 falls on row edges and shows no times, while a start
        // at 09:15 does.
        bShowTimes = sTrue != floor(sTrue) || eTrue != ceil(eTrue);
        CPen pen(PS_SOLID, 0, clrOutline);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(strip.right, strip.top);
        pDC->LineTo(strip.right, strip.bottom);
        pDC->SelectObject(pOldPen);
        r.left = strip.right + m_nUnitX;
    }
    else
        r.DeflateRect(4 * m_nUnitX, 0);

    const COLORREF clrBack = pApp->GetBackgroundColor();
    FillSolid(pDC, r, clrBack != (COLORREF)CQVTPAppointment::NoColor ? clrBack : RGB(255, 255, 255));
    const COLORREF clrText = pApp->GetTextColor() != (COLORREF)CQVTPAppointment::NoColor ? pApp->GetTextColor() : m_clrText;
    const COLORREF clrOldText = pDC->SetTextColor(clrText);

    if (bShowTimes)
    {
        CString strTime = strStart;
        if (!strFinish.IsEmpty() && !bSame)
            strTime += _T("-") + strFinish;
        if (!strTime.IsEmpty())
        {
            CRect rectTime(r.left + 4 * m_nUnitX, r.top + m_nUnitY, r.right - m_nUnitX, r.bottom);
            pDC->DrawText(strTime, rectTime, DT_LEFT | DT_TOP | DT_NOPREFIX);
            // Moves the description right by the width of the time text plus one blank.
            r.left += pDC->GetTextExtent(strTime).cx + pDC->GetTextExtent(_T(" ")).cx;
        }
    }
    const CString strDescription = pApp->GetDescription();
    if (!strDescription.IsEmpty())
    {
        const CSize size = pDC->GetTextExtent(strDescription);
        int nLeft = r.left, nTop = r.top;
        if (bLong)
        {
            // Centred only if it fits; a longer text starts at the left so that its beginning
            // stays readable.
            if (size.cx < r.Width())
                nLeft = r.left + (r.Width() - size.cx) / 2;
        }
        else if (bShowTimes && r.Width() < size.cx + 4 * m_nUnitX && r.Height() > 2 * size.cy)
        {
            // Too little room beside the times but enough height: the description goes on the next
            // line. r.left was already moved past the times, so the left edge is rebuilt from
            // rectPart as the 6 units of the strip plus 1.
            nLeft = rectPart.left + 7 * m_nUnitX;
            nTop = r.top + size.cy;
        }
        CRect rectText(nLeft + 4 * m_nUnitX, nTop + m_nUnitY, r.right - m_nUnitX, r.bottom);
        pDC->DrawText(strDescription, rectText, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }

    // Takes back the shifts for strip and times, so that the outline encloses the whole part.
    if (!bLong)
        r.left = rectPart.left;
    CPen pen(PS_SOLID, 0, clrOutline);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    if (!bLong || pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderBoth)
        pDC->Rectangle(r);
    else
    {
        pDC->MoveTo(r.left, r.top);
        pDC->LineTo(r.right, r.top);
        pDC->MoveTo(r.left, r.bottom - m_nUnitY);
        pDC->LineTo(r.right, r.bottom - m_nUnitY);
        // A side line is drawn only where the appointment really starts or finishes; an open side
        // shows that it continues in another part.
        if (pDS->m_nBorder & CQVTPAppointmentDrawStruct::BorderStart)
        {
            pDC->MoveTo(r.left, r.top);
            pDC->LineTo(r.left, r.bottom);
        }
        if (pDS->m_nBorder & CQVTPAppointmentDrawStruct::BorderFinish)
        {
            pDC->MoveTo(r.right - m_nUnitX, r.top);
            pDC->LineTo(r.right - m_nUnitX, r.bottom);
        }
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrOldText);
}
