// The week printout: six day boxes in two columns, the weekend sharing one, rows of
// appointments under each day's caption.
#include "QVTPPlannerPrint.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPPlannerDates.h"

#include <afxprint.h>

using namespace QVTPPlannerDates;

namespace
{
// 6 days 23:59:59.
constexpr double kWeekEnd = 6.999988425925926;
constexpr int kWeekDays = 7;

// 0 = Sunday .. 6 = Saturday, a Sunday start moved to Monday.
int FirstWeekday()
{
    const int f = CQVTPPlannerManagerCtrl::GetFirstDayOfWeek();
    return f == 0 ? 1 : f;
}
} // namespace

void CQVTPPlannerPrintWeek::CalculateDates(const COleDateTime& date)
{
    // GetWeekStart takes 1 for Sunday while FirstWeekday counts from 0, hence the added one. With
    // a Monday start, 15 May 2024 gives 13 May to 19 May, 23:59:59.
    m_dtFirst = CQVTPPlannerView::GetWeekStart(date, FirstWeekday() + 1);
    COleDateTime last = AddDays(m_dtFirst, kWeekEnd);
    last.SetStatus(COleDateTime::valid);
    m_dtLast = last;
}

// The formats run from the longest to the shortest. Flag 0x800 puts the day number on a line of
// its own above the weekday; otherwise the locale decides whether day or month comes first.
void CQVTPPlannerPrintWeek::GetCaptionFormats(CStringArray& formats)
{
    formats.RemoveAll();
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
        formats.Add(_T("ddd d"));
    }
    else
    {
        formats.Add(_T("dddd MMMM d"));
        formats.Add(_T("dddd MMM d"));
        formats.Add(_T("ddd MMM d"));
        formats.Add(_T("ddd d"));
    }
}

CString CQVTPPlannerPrintWeek::GetPageHeaderText() const
{
    LPCTSTR lpszFormat = CQVTPPlannerView::IsDayFirst() ? _T("d MMMM yyyy") : _T("MMMM d yyyy");
    return FormatDate(m_dtFirst, lpszFormat) + _T(" -\r") + FormatDate(m_dtLast, lpszFormat);
}

// Fills three boxes down the left column and three down the right, splitting the weekend's box in
// two. The result is seven rectangles in date order, which the placing and drawing below index by
// day.
void CQVTPPlannerPrintWeek::AdjustRects()
{
    const CRect& P = m_rectPage;
    const int w = P.Width() / 2;
    const int h = P.Height() / 3;
    // The weekend box follows from the first day: Monday (1) gives box 5, Wednesday (3) gives box
    // 3, Saturday (6) gives box 0. A Sunday start would give 6, which matches no box, so
    // FirstWeekday must not return 0.
    const int nWeekendBox = 6 - FirstWeekday();
    for (int nBox = 0; nBox < 6; nBox++)
    {
        const int nRow = nBox % 3;
        CRect box(nBox < 3 ? P.left : P.left + w + m_nUnitX, P.top + nRow * (h + m_nUnitY),
                  nBox < 3 ? P.left + w : P.right, 0);
        // The third row ends at the page edge and absorbs the gaps and the rounding. A height of
        // 300 with a unit of 2 gives rows 0 to 100, 102 to 202 and 204 to 300.
        box.bottom = nRow == 2 ? P.bottom : box.top + h;
        if (nBox != nWeekendBox)
        {
            m_arDayRects.Add(box);
            continue;
        }
        // In that third row the middle is 252, so Saturday is 204 to 252 and Sunday 254 to 300.
        const int nMiddle = box.top + box.Height() / 2;
        m_arDayRects.Add(CRect(box.left, box.top, box.right, nMiddle));
        m_arDayRects.Add(CRect(box.left, nMiddle + m_nUnitY, box.right, box.bottom));
    }
}

// Stacks each day's appointments in list order from the first row down. Unlike the month, an
// appointment over several days may stand in a different row each day.
void CQVTPPlannerPrintWeek::AdjustAppointments()
{
    // One rectangle per day is required; before the layout has been made the call does nothing.
    if (m_arAppointments.GetSize() == 0 || m_arDayRects.GetSize() != CountDays(m_dtFirst, m_dtLast))
        return;
    // Clears what an earlier placing recorded, so that calling this again does not add to old
    // rectangles.
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        if (m_arAppointments[i] != NULL)
            m_arAppointments[i]->ResetPrintRects();
    const int nPitch = m_nRowHeight + 2 * m_nUnitY;
    COleDateTime day = m_dtFirst;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++, day = AddDays(day, 1.0))
    {
        CRect area = m_arDayRects[d];
        area.top += nPitch;
        area.DeflateRect(m_nUnitX, 0);
        int j = 0;
        for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        {
            CQVTPAppointment* pApp = m_arAppointments[i];
            if (pApp == NULL || !CQVTPPlannerView::IsAppointmentOnDate(pApp, day))
                continue;
            const int nTop = area.top + j * nPitch;
            pApp->SetPrintRect(CRect(area.left, nTop, area.right, nTop + m_nRowHeight), day);
            // Counts only appointments of this day, so the rows have no holes. With a pitch of 22
            // the third one starts 44 below the top of the area.
            j++;
        }
        CheckVisibleAppointments(day, area, TRUE);
    }
}

void CQVTPPlannerPrintWeek::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Must come before the drawing, which relies on the page rectangle and day boxes being set.
    CQVTPPlannerPrint::OnPrint(pDC, pInfo);
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    OnDrawClient(pDC);
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), CQVTPPlannerView::ZeroDate());
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    CRect frame = m_rectPage;
    frame.InflateRect(m_nUnitX, m_nUnitY);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    // A hollow brush, so that the outline does not cover the days already drawn.
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(frame);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CQVTPPlannerPrintWeek::OnDrawClient(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_arDayRects.GetSize() != CountDays(m_dtFirst, m_dtLast))
        return;
    CFont* pOldFont = (m_dwDrawFlags & 0x400) ? pDC->SelectObject(&m_fontBold) : NULL;
    COleDateTime day = m_dtFirst;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++, day = AddDays(day, 1.0))
    {
        const CRect& rect = m_arDayRects[d];
        OnDrawCaption(pDC, CRect(rect.left, rect.top, rect.right, rect.top + m_nRowHeight), day, FALSE, TRUE,
                      &m_brushCaption);
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    // The first day is in the left column whatever the week's start, so its right edge marks the
    // line between the columns.
    pDC->MoveTo(m_arDayRects[0].right, m_rectPage.top);
    pDC->LineTo(m_arDayRects[0].right, m_rectPage.bottom);
    for (INT_PTR d = 1; d < m_arDayRects.GetSize(); d++)
    {
        const CRect& rect = m_arDayRects[d];
        // Boxes at the top of either column have the frame above them and need no line.
        if (rect.top == m_rectPage.top)
            continue;
        // The line lies in the one-unit gap above the box, and this also parts Saturday from
        // Sunday.
        pDC->MoveTo(rect.left, rect.top - m_nUnitY);
        pDC->LineTo(rect.right, rect.top - m_nUnitY);
    }
    pDC->SelectObject(pOldPen);
}
