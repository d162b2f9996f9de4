// The month printout: weekday names, week labels, day cells with date captions, and rows of
// appointments that keep their place along a week row.
#include "QVTPPlannerPrint.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPPlannerDates.h"

#include <afxprint.h>

#include <set>

using namespace QVTPPlannerDates;

namespace
{
// 34 days 23:59:59: five weeks.
constexpr double kFiveWeeks = 34.99998842592593;

// Measures in whatever font is selected into pDC at that moment, so the caller must select the
// drawing font first. If the call fails, the width stays 0.
int TextWidth(CDC* pDC, const CString& strText)
{
    CSize size(0, 0);
    ::GetTextExtentPoint32(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
    return size.cx;
}
} // namespace

CQVTPPlannerPrintMonth::CQVTPPlannerPrintMonth()
    : m_nCaptionRowHeight(0), m_nWeekColumnWidth(0), m_nLayoutOption(1), m_bWeekendInOneColumn(TRUE)
{
}

// With a shared weekend column a Sunday start (1) becomes Monday (2). Saturday and Sunday are then
// neighbours within one week row, which the split cell in AdjustRects depends on.
COleDateTime CQVTPPlannerPrintMonth::GetWeekStart(const COleDateTime& date, int w) const
{
    if (w == 1 && m_bWeekendInOneColumn)
        w = 2;
    return CQVTPPlannerView::GetWeekStart(date, w);
}

void CQVTPPlannerPrintMonth::CalculateDates(const COleDateTime& date)
{
    // A range of 14 days or more that is already set stays as it is, whatever date is passed in.
    if (!CQVTPPlannerView::IsZeroDate(m_dtFirst) && !CQVTPPlannerView::IsZeroDate(m_dtLast) &&
        CountDays(m_dtFirst, m_dtLast) >= 14)
        return;
    COleDateTime first;
    if (date.GetStatus() == COleDateTime::valid)
        first.SetDate(date.GetYear(), date.GetMonth(), 1);
    else
        first.SetStatus(COleDateTime::invalid);
    // Starts at the week holding the first of the month and runs five weeks. For 15 May 2024 with
    // a Monday start, 1 May is a Wednesday, so the range is 29 April to 2 June, 23:59:59.
    m_dtFirst = GetWeekStart(first, CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    COleDateTime last = AddDays(m_dtFirst, kFiveWeeks);
    last.SetStatus(COleDateTime::valid);
    m_dtLast = last;
}

void CQVTPPlannerPrintMonth::GetCaptionFormats(CStringArray& formats)
{
    formats.RemoveAll();
    formats.Add(_T("dddd"));
    formats.Add(_T("ddd"));
}

// Names the months the page is about, not those that only fill up its outer weeks. An end of the
// range moves a week inwards if that brings it into another month: 29 April to 2 June 2024 becomes
// 6 May to 26 May, and the text is "May 2024". Two names appear only if the months still differ.
CString CQVTPPlannerPrintMonth::GetPageHeaderText() const
{
    COleDateTime first = m_dtFirst, last = m_dtLast;
    if (AddDays(first, 7.0).GetMonth() != first.GetMonth())
        first = AddDays(first, 7.0);
    if (AddDays(last, -7.0).GetMonth() != last.GetMonth())
        last = AddDays(last, -7.0);
    CString strText = FormatDate(first, _T("MMMM yyyy"));
    if (first.GetMonth() != last.GetMonth())
        strText += _T(" -\r") + FormatDate(last, _T("MMMM yyyy"));
    return strText;
}

// ---- layout ---------------------------------------------------------------------------------

void CQVTPPlannerPrintMonth::AdjustLayout(CDC* /*pDC*/, const CRect& /*rectArea*/)
{
    m_nCaptionRowHeight = m_nRowHeight;
    m_nWeekColumnWidth = (m_dwDrawFlags & 0x200) ? m_nRowHeight : 0;
    // From here on m_rectPage is the day grid alone, and OnPrint steps back out by the same two
    // sizes to draw the labels. Each call moves the edges again, so it needs a freshly set page
    // rectangle.
    m_rectPage.left += m_nWeekColumnWidth;
    m_rectPage.top += m_nCaptionRowHeight;
}

// Appends one cell per day in date order, seven to a week even when the weekend shares a column.
// The other methods index m_arDayRects by day number and by 7 * week, so the array must be empty
// beforehand and this order must hold.
void CQVTPPlannerPrintMonth::AdjustRects()
{
    const CRect& P = m_rectPage;
    const int nWeeks = CountDays(m_dtFirst, m_dtLast) / 7;
    const int nColumns = m_bWeekendInOneColumn ? 6 : 7;
    if (nWeeks <= 0)
        return;
    // One unit is taken off each cell for the line beside it. A width of 700 in 7 columns with a
    // unit of 2 gives cells of 98 that start every 100.
    const int cw = CQVTPPlannerView::RoundHalfUp((double)P.Width() / nColumns) - m_nUnitX;
    const int ch = CQVTPPlannerView::RoundHalfUp((double)P.Height() / nWeeks) - m_nUnitY;
    int f = CQVTPPlannerManagerCtrl::GetFirstDayOfWeek();
    // The same move from Sunday to Monday as in GetWeekStart; the two must agree or the cells
    // would stand for other days than the dates.
    if (m_bWeekendInOneColumn && f == 0)
        f = 1;
    for (int i = 0; i < nWeeks; i++)
    {
        const int nTop = P.top + i * (ch + m_nUnitY);
        // The last row ends at the page edge, taking up what rounding left over; the last column
        // does the same below.
        const int nBottom = i == nWeeks - 1 ? P.bottom : nTop + ch;
        int x = P.left;
        int nColumn = 0;
        int nSaturdayBottom = nTop;
        for (int j = 0; j < 7; j++)
        {
            // f counts from 0 for Sunday, so f + j is 6 on Saturday and 7 on the Sunday after it.
            // With a Monday start (f = 1) these are j = 5 and j = 6.
            const BOOL bSaturday = f + j == 6;
            const BOOL bSunday = f + j == 7;
            CRect cell(x, nTop, x + cw, nBottom);
            if (m_bWeekendInOneColumn && bSaturday)
            {
                // Saturday takes the upper half and Sunday starts one unit below it: with nTop 0,
                // ch 100 and a unit of 2, Saturday is 0 to 50 and Sunday begins at 52.
                cell.bottom = nTop + ch / 2;
                nSaturdayBottom = cell.bottom;
            }
            else if (m_bWeekendInOneColumn && bSunday && j > 0)
                cell.top = nSaturdayBottom + m_nUnitY;
            if (nColumn == nColumns - 1)
                cell.right = P.right;
            m_arDayRects.Add(cell);
            // After Saturday x stays put, so that Sunday lands in the same column.
            const BOOL bSharesColumn = m_bWeekendInOneColumn && bSaturday && j < 6;
            if (!bSharesColumn)
            {
                x += cw + m_nUnitX;
                nColumn++;
            }
        }
    }
}

// Gives each appointment a rectangle for each day it touches, working day by day and taking the
// lowest free row. Rows depend on what was placed the day before, so the days must be walked in
// order.
void CQVTPPlannerPrintMonth::AdjustAppointments()
{
    // Without one cell per day the index d would not fit the array, so nothing is placed until the
    // layout has been made.
    const INT_PTR nDays = CountDays(m_dtFirst, m_dtLast);
    if (m_arAppointments.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    // Rectangles from an earlier placing must go first, since the parts already recorded steer the
    // choice of row below.
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        if (m_arAppointments[i] != NULL)
            m_arAppointments[i]->ResetPrintRects();
    const int nPitch = m_nRowHeight + 2 * m_nUnitY;
    COleDateTime day = m_dtFirst;
    for (INT_PTR d = 0; d < nDays; d++, day = AddDays(day, 1.0))
    {
        const CRect& cell = m_arDayRects[d];
        CRect area = cell;
        // The first pitch of the cell is kept free for the date caption.
        area.top += nPitch;
        area.DeflateRect(m_nUnitX, 0);
        // An equal top means the day before is in the same week row. Unequal bottoms with equal
        // tops occur where a full weekday cell is followed by Saturday's half cell.
        const BOOL bSameTop = d == 0 || cell.top == m_arDayRects[d - 1].top;
        const BOOL bSameBottom = d == 0 || cell.bottom == m_arDayRects[d - 1].bottom;
        std::set<int> used;
        for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        {
            CQVTPAppointment* pApp = m_arAppointments[i];
            if (pApp == NULL || !CQVTPPlannerView::IsAppointmentOnDate(pApp, day))
                continue;
            int k = 0;
            while (used.count(k) != 0)
                k++;
            CRect row(area.left, area.top + k * nPitch, area.right, area.top + k * nPitch + m_nRowHeight);
            const BOOL bLong = IsLong(pApp);
            const BOOL bHasParts = !pApp->GetPrintPieces().IsEmpty();
            if (d > 0 && bSameTop && bLong && bHasParts)
            {
                // A long appointment stays in its row along the week.
                const CRect before = pApp->GetPrintRect(AddDays(day, -1.0));
                // Example with area.top 100 and a pitch of 22: a long appointment in row 1
                // yesterday has its top at 122. Today row 0 is free and would give 100, but the
                // row is put back to 122.
                if (!before.IsRectEmpty() && before.top != row.top)
                {
                    row.top = before.top;
                    row.bottom = before.bottom;
                }
            }
            // Two cases may need a separate part: stepping from a full cell into Saturday's half
            // cell, and an appointment that is not long but runs past midnight.
            const BOOL bForced = (bSameTop && !bSameBottom) ||
                                 (!bLong && !CQVTPPlannerView::IsSameDay(pApp->GetStart(), pApp->GetFinish()));
            if (bForced && bHasParts)
            {
                CRect cut;
                cut.IntersectRect(row, cell);
                // A long appointment carries on into Saturday unbroken only if its row fits the
                // half cell and ends above the bottom of the area.
                if (cut.Height() < row.Height() || row.bottom >= area.bottom || !bLong)
                {
                    // Recorded once a unit lower first: the day opens a part of its own.
                    CRect lower = row;
                    lower.OffsetRect(0, m_nUnitY);
                    pApp->SetPrintRect(lower, day);
                }
            }
            pApp->SetPrintRect(row, day);
            // The row is worked out from the final top and not from k, because a long appointment
            // may have been moved. In the example above row 1 is marked, and row 0 stays open for
            // the next one.
            used.insert((row.top - area.top) / nPitch);
        }
        CheckVisibleAppointments(day, area, TRUE);
    }
}

// ---- painting -------------------------------------------------------------------------------

void CQVTPPlannerPrintMonth::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The base class goes first: the page rectangle and cells used below must be in place before
    // anything is drawn.
    CQVTPPlannerPrint::OnPrint(pDC, pInfo);
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return;
    const CRect& P = m_rectPage;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_nWeekColumnWidth != 0)
        OnDrawWeekCaptions(pDC, CRect(P.left - m_nWeekColumnWidth, P.top, P.left, P.bottom));
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    OnDrawClient(pDC);
    if (m_nCaptionRowHeight != 0)
        OnDrawCaptions(pDC, CRect(P.left, P.top - m_nCaptionRowHeight, P.right, P.top));
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CQVTPPlannerView::ZeroDate());
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    // The frame takes in the caption row but leaves the week labels outside.
    CRect frame(P.left, P.top - m_nCaptionRowHeight, P.right, P.bottom);
    frame.InflateRect(m_nUnitX, m_nUnitY);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    // The hollow brush keeps Rectangle from painting over the finished page.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(frame);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Shortens the date until it fits the cell. In a month-first English locale, 1 January 2025 gives
// "January 1 2025", then "Jan 1 25", which is used even if too wide. With flag 0x800 it gives "Jan
// 1 25", then "Jan 1", then "1". The year appears on New Year's Day only, and days that want no
// month get just their number.
CString CQVTPPlannerPrintMonth::GetCellText(CDC* pDC, const COleDateTime& date, BOOL bWantMonth, int nWidth) const
{
    const BOOL bDayFirst = CQVTPPlannerView::IsDayFirst();
    const BOOL bNewYear = date.GetMonth() == 1 && date.GetDay() == 1;
    LPCTSTR lpszShort = bDayFirst ? _T("d MMM") : _T("MMM d");
    auto fits = [&](const CString& strText) { return TextWidth(pDC, strText) <= nWidth - 4; };
    if (!(m_dwDrawFlags & 0x800))
    {
        if (!bWantMonth)
            return FormatDate(date, _T("d"));
        CString strFormat = bDayFirst ? _T("d MMMM") : _T("MMMM d");
        if (bNewYear)
            strFormat += _T(" yyyy");
        CString strText = FormatDate(date, strFormat);
        if (!fits(strText))
        {
            strFormat = lpszShort;
            if (bNewYear)
                strFormat += _T(" yy");
            strText = FormatDate(date, strFormat);
        }
        return strText;
    }
    if (!bWantMonth)
        return FormatDate(date, _T("d"));
    CString strFormat = lpszShort;
    if (bNewYear)
        strFormat += _T(" yy");
    CString strText = FormatDate(date, strFormat);
    if (fits(strText))
        return strText;
    if (bNewYear)
    {
        strText = FormatDate(date, lpszShort);
        if (fits(strText))
            return strText;
    }
    return FormatDate(date, _T("d"));
}

void CQVTPPlannerPrintMonth::OnDrawClient(CDC* pDC)
{
    // The search and the column lines below read the first seven cells without further checks.
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_arDayRects.GetSize() < 7)
        return;
    const CRect& P = m_rectPage;
    const int nMonth = m_dtCurrent.GetMonth();
    int s = 0;
    // Looks for the two neighbouring days with the same right edge, which are the shared weekend;
    // s is then Saturday's place in the week, 5 with a Monday start.
    for (int j = 1; j <= 6; j++)
        if (m_arDayRects[j].right == m_arDayRects[j - 1].right)
        {
            s = j - 1;
            break;
        }
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    for (int j = 1; j <= 6; j++)
    {
        pDC->MoveTo(m_arDayRects[j].left - m_nUnitX, P.top);
        pDC->LineTo(m_arDayRects[j].left - m_nUnitX, P.bottom);
    }
    const INT_PTR nWeeks = m_arDayRects.GetSize() / 7;
    for (INT_PTR w = 0; w < nWeeks; w++)
    {
        // The week's last cell reaches the full row height, so its bottom serves for the line
        // across the page; Saturday's would lie halfway up.
        const CRect& last = m_arDayRects[7 * w + 6];
        pDC->MoveTo(P.left, last.bottom);
        pDC->LineTo(P.right, last.bottom);
        if (m_bWeekendInOneColumn)
        {
            const CRect& saturday = m_arDayRects[7 * w + s];
            pDC->MoveTo(saturday.left, saturday.bottom);
            pDC->LineTo(saturday.right, saturday.bottom);
        }
    }
    pDC->SelectObject(pOldPen);

    // The bold font has to be selected before GetCellText, which measures in the current font.
    // NULL records that there is nothing to put back.
    CFont* pOldFont = (m_dwDrawFlags & 0x400) ? pDC->SelectObject(&m_fontBold) : NULL;
    COleDateTime day = m_dtFirst;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++, day = AddDays(day, 1.0))
    {
        const CRect& cell = m_arDayRects[d];
        // A cell too low for a caption row gets no date.
        if (cell.Height() + 2 * m_nUnitY < m_nRowHeight)
            continue;
        const BOOL bWantMonth = d == 0 || day.GetDay() == 1;
        const CString strText = GetCellText(pDC, day, bWantMonth, cell.Width());
        CBrush* pBrush = day.GetMonth() != nMonth ? &m_brushDarkCaption : &m_brushCaption;
        OnDrawCaptionText(pDC, CRect(cell.left, cell.top, cell.right, cell.top + m_nRowHeight + m_nUnitY), strText,
                          FALSE, TRUE, pBrush);
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CQVTPPlannerPrintMonth::OnDrawCaptions(CDC* pDC, const CRect& R)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_arDayRects.GetSize() == 0 || m_arDayRects[0].IsRectEmpty())
        return;
    const int cw = m_arDayRects[0].Width();
    OnFillCaptionBackground(pDC, R, cw);
    // Only weekday names are drawn, so any week will do as long as it starts on the same day as
    // the columns.
    COleDateTime day = GetWeekStart(m_dtCurrent, CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    const int nColumns = m_bWeekendInOneColumn ? 6 : 7;
    CRect cell(R.left, R.top, R.left + cw, R.bottom);
    for (int c = 0; c < nColumns; c++)
    {
        CString strName;
        // GetDayOfWeek counts from 1 for Sunday, so 7 is Saturday. The joint caption, such as
        // "Sat/Sun", uses up two days, and six columns cover the whole week.
        if (m_bWeekendInOneColumn && day.GetDayOfWeek() == 7)
        {
            strName = FormatDate(day, _T("ddd")) + _T("/") + FormatDate(AddDays(day, 1.0), _T("ddd"));
            day = AddDays(day, 2.0);
        }
        else
        {
            strName = FormatDate(day, m_strCaptionFormat);
            day = AddDays(day, 1.0);
        }
        OnDrawCaptionText(pDC, cell, strName, TRUE, TRUE, &m_brushCaption);
        cell.OffsetRect(cw + m_nUnitX, 0);
    }
}

void CQVTPPlannerPrintMonth::OnDrawWeekCaptions(CDC* pDC, const CRect& R)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || R.IsRectEmpty() || m_arDayRects.GetSize() < 7)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    const int nSample = TextWidth(pDC, _T("AAA 00 - AAA 00"));
    pDC->SelectObject(pOldFont);
    CString strMonth = _T("MMM"), strSeparator = _T(" ");
    // The label runs up the side of the row, so its length is held against the cell height below
    // the caption. A sample of 80 needs 120; with 109 available the month becomes a number.
    if (1.5 * nSample > m_arDayRects[0].Height() - m_nRowHeight - m_nUnitY)
    {
        strMonth = _T("M");
        strSeparator = CQVTPPlannerView::GetDateSeparator();
    }
    const BOOL bDayFirst = CQVTPPlannerView::IsDayFirst();
    const CString strDayMonth = bDayFirst ? _T("d") + strSeparator + strMonth : strMonth + strSeparator + _T("d");
    // Within one month the month is written once, "6 - 12 May" or "May 6 - 12"; across two months
    // both dates carry it, as in "29 Apr - 5 May".
    const CString strFirst = bDayFirst ? CString(_T("d")) : strDayMonth;
    const CString strSecond = bDayFirst ? strDayMonth : CString(_T("d"));
    const CString& strThird = strDayMonth;

    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    pOldFont = pDC->SelectObject(&m_fontVertical);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    const INT_PTR nWeeks = m_arDayRects.GetSize() / 7;
    for (INT_PTR w = 0; w < nWeeks; w++)
    {
        INT_PTR nRef = 7 * w;
        // When the week starts on Saturday the first two cells are halves, so the third, Monday,
        // supplies the full row height.
        if (m_bWeekendInOneColumn && m_arDayRects[nRef].top != m_arDayRects[nRef + 1].top)
            nRef += 2;
        const CRect& ref = m_arDayRects[nRef];
        const COleDateTime S = AddDays(m_dtFirst, 7.0 * w);
        const COleDateTime E = AddDays(S, 6.0);
        CRect box(R.left - m_nUnitY, ref.top + m_nRowHeight + m_nUnitY, R.right, ref.bottom);
        if (box.top >= box.bottom)
            continue;
        pDC->FillRect(box, &m_brushCaption);
        pDC->MoveTo(box.right, box.top);
        pDC->LineTo(box.left, box.top);
        pDC->LineTo(box.left, box.bottom);
        pDC->LineTo(box.right, box.bottom);
        box.DeflateRect(m_nUnitX, m_nUnitY);
        CString strText;
        if (S.GetMonth() == E.GetMonth())
            strText = FormatDate(S, strFirst) + _T(" - ") + FormatDate(E, strSecond);
        else
            strText = FormatDate(S, strThird) + _T(" - ") + FormatDate(E, strThird);
        CSize size(0, 0);
        ::GetTextExtentPoint32(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
        // The extent is measured as if the text were level: l is its length up the page and t its
        // thickness across the column.
        const int l = size.cx, t = size.cy;
        CRect rectText = box;
        rectText.left = box.left + (box.Width() - t + m_nUnitX) / 2;
        // Centres the text along the row if it fits: with a box height of 200, l of 120 and a unit
        // of 2, the start point rises by 41. Longer text starts at the bottom of the box.
        if (l < box.Height())
            rectText.bottom = box.bottom - (box.Height() - l + m_nUnitY) / 2;
        // The turned text runs upwards from its start point, its top towards the left.
        pDC->TextOut(rectText.left, rectText.bottom, strText);
    }
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
}
