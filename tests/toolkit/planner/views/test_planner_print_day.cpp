// The day printout: the grid of whole rows, the band, the overlap columns, the parts of
// appointments that are empty or cross midnight, when times are shown, duration bars over
// several days, the time-scale labels and the header.
#include "print_fixture.h"

using namespace planner_views;

namespace
{
class PlannerPrintDay : public PlannerPrintTest
{
protected:
    // A day view on Wednesday 11 March 2026 printed on an A4 page (units of 3).
    CQVTPPlannerPrintDay* PrintDay(CPage& page, const COleDateTime& day = At(2026, 3, 11))
    {
        m_pCtrl->SetDateInterval(day, day);
        auto* pPrint = static_cast<CQVTPPlannerPrintDay*>(PrintFirstPage(page));
        EXPECT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
        if (pPrint != NULL)
        {
            EXPECT_EQ(pPrint->GetRuntimeClass(), RUNTIME_CLASS(CQVTPPlannerPrintDay));
        }
        return pPrint;
    }
    // The printed part of an appointment on its day (the control's print list holds its own
    // occurrences only for series; these are the storage's appointments).
    static CRect Part(const CQVTPAppointment* pApp, const COleDateTime& day)
    {
        return pApp->GetPrintRect(day);
    }
};
} // namespace

TEST_F(PlannerPrintDay, GridIsTwentyFourWholeRowsBelowAOneRowBand)
{
    Make();
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    EXPECT_EQ(pPrint->GetRowCount(), 24);
    EXPECT_EQ(pPrint->GetDayCount(), 1);
    EXPECT_EQ(Text(pPrint->m_dtFirst), CString(L"2026-03-11 00:00:00"));
    EXPECT_EQ(Text(pPrint->m_dtLast), CString(L"2026-03-11 23:59:59"));
    const int rh = pPrint->m_nRowHeight;
    // Whole rows fill the grid; the band of one row takes what is left over.
    EXPECT_EQ(pPrint->m_rectPage.Height(), 24 * rh);
    EXPECT_GE(pPrint->m_nBandHeight, rh + 6);
    EXPECT_LT(pPrint->m_nBandHeight, 2 * rh + 6);
    EXPECT_EQ(pPrint->m_nCaptionHeight, 0);
    // The time scale: 5 units and three rows of the bold font wide, at the page's left.
    ASSERT_EQ(pPrint->GetDayRectCount(), 1);
    EXPECT_EQ(pPrint->GetDayRect(0), pPrint->m_rectPage);
    EXPECT_EQ(pPrint->m_rectTimeScale.right, pPrint->m_rectPage.left);
    EXPECT_EQ(pPrint->m_rectTimeScale.left, 3);
    // A row line ends each hour (one unit above the next row's top), from the strip on.
    const CRect& column = pPrint->GetDayRect(0);
    EXPECT_EQ(page.Pixel(column.left + 100, column.top + rh - 3), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(column.left + 100, column.top + 5 * rh - 3), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(column.left + 100, column.top + rh / 2), RGB(255, 255, 255));
    page.Save(L"day_empty");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDay, OverlappingAppointmentsShareColumns)
{
    Make();
    CQVTPAppointment* pA = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("A"));
    CQVTPAppointment* pB = Add(At(2026, 3, 11, 9, 30), At(2026, 3, 11, 11), FALSE, _T("B"));
    CQVTPAppointment* pC = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 10, 30), FALSE, _T("C"));
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const COleDateTime day = At(2026, 3, 11);
    const CRect column = pPrint->GetDayRect(0);
    const int rh = pPrint->m_nRowHeight;
    const int w = column.Width() / 2;
    const int top = column.top;
    // Rows: 9:00 .. 10:00, 9:00 .. 11:00 (9:30 falls in the 9:00 row), 10:00 .. 11:00 (10:30
    // rounds up); all one unit above the row lines.
    // The first and third end 3 units (9 pixels) before the second column.
    EXPECT_EQ(Part(pA, day), CRect(column.left, top + 9 * rh - 3, column.left + w - 9, top + 10 * rh - 3));
    EXPECT_EQ(Part(pB, day), CRect(column.left + w, top + 9 * rh - 3, column.right - 18, top + 11 * rh - 3));
    EXPECT_EQ(Part(pC, day), CRect(column.left, top + 10 * rh - 3, column.left + w - 9, top + 11 * rh - 3));
    page.Save(L"day_overlaps");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
    // The storage's appointments keep no printed parts once printing ended.
    EXPECT_TRUE(pA->GetPrintPieces().IsEmpty());
    EXPECT_TRUE(Part(pA, day).IsRectEmpty());
}

TEST_F(PlannerPrintDay, EmptyAndOverMidnightParts)
{
    Make();
    CQVTPAppointment* pZero = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 9), FALSE, _T(""));
    CQVTPAppointment* pNight = Add(At(2026, 3, 11, 23), At(2026, 3, 12, 1), FALSE, _T(""));
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const COleDateTime day = At(2026, 3, 11);
    const CRect column = pPrint->GetDayRect(0);
    const int rh = pPrint->m_nRowHeight;
    // Zero length: one row.
    const CRect zero = Part(pZero, day);
    EXPECT_EQ(zero.top, column.top + 9 * rh - 3);
    EXPECT_EQ(zero.Height(), rh);
    // Its strip (6 units = 18 pixels) holds a triangle: filled under the top edge at the
    // right, empty at the lower left.
    EXPECT_EQ(page.Pixel(zero.left + 15, zero.top + 3), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(zero.left + 3, zero.top + 14), RGB(255, 255, 255));
    // 23:00 to 01:00 of the next day runs to the end of the grid.
    const CRect night = Part(pNight, day);
    EXPECT_EQ(night.top, column.top + 23 * rh - 3);
    EXPECT_EQ(night.bottom, column.bottom - 3);
    page.Save(L"day_zero_midnight");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDay, TimesOnlyWhereTheRowsDoNotTellThem)
{
    Make();
    CQVTPAppointment* pQuarter = Add(At(2026, 3, 11, 9, 15), At(2026, 3, 11, 9, 45), FALSE, _T(""));
    CQVTPAppointment* pHour = Add(At(2026, 3, 11, 13), At(2026, 3, 11, 14), FALSE, _T(""));
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const COleDateTime day = At(2026, 3, 11);
    const int rh = pPrint->m_nRowHeight;
    // Both fill their whole row.
    EXPECT_EQ(Part(pQuarter, day).Height(), rh);
    EXPECT_EQ(Part(pHour, day).Height(), rh);
    // Inside the frame, right of the strip: text for 9:15 .. 9:45, nothing for 13:00 .. 14:00.
    auto inside = [](CRect rect) { return CRect(rect.left + 22, rect.top + 2, rect.right - 2, rect.bottom - 2); };
    EXPECT_GT(page.Ink(inside(Part(pQuarter, day))), 0);
    EXPECT_EQ(page.Ink(inside(Part(pHour, day))), 0);
    // The 9:15 .. 9:45 bar covers the middle half of the strip only: white above it.
    const CRect q = Part(pQuarter, day);
    EXPECT_EQ(page.Pixel(q.left + 9, q.top + 2), RGB(255, 255, 255));
    EXPECT_EQ(page.Pixel(q.left + 9, q.top + rh / 2), RGB(0, 0, 0));
    page.Save(L"day_times");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDay, DurationBarOfALongAppointmentDayByDay)
{
    Make();
    CQVTPAppointment* pLong = Add(At(2026, 3, 10, 10), At(2026, 3, 12, 14), FALSE, _T("Trial"));
    pLong->SetDurationColor(RGB(255, 0, 0));
    struct
    {
        int nDay;
        double dFrom, dTo;  // hours the bar covers
    } cases[] = {{10, 10, 24}, {11, 0, 24}, {12, 0, 14}};
    for (const auto& c : cases)
    {
        CPage page;
        CQVTPPlannerPrintDay* pPrint = PrintDay(page, At(2026, 3, c.nDay));
        ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
        const CRect column = pPrint->GetDayRect(0);
        const int rh = pPrint->m_nRowHeight;
        const int x = column.left + 6;  // inside the bar (column left .. left + 18 less a unit each side)
        const int y0 = column.top - 3;
        for (int h = 0; h < 24; h++)
        {
            const int y = y0 + h * rh + rh / 2;
            const BOOL bRed = h >= c.dFrom && h < c.dTo;
            EXPECT_EQ(page.Pixel(x, y) == RGB(255, 0, 0), bRed) << c.nDay << " " << h;
        }
        CString strName;
        strName.Format(L"day_bar_%d", c.nDay);
        page.Save(strName);
        m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
    }
}

TEST_F(PlannerPrintDay, OverlappingAllDayAppointmentsTakeTwoBandRows)
{
    Make();
    CQVTPAppointment* pFirst = Add(At(2026, 3, 11), At(2026, 3, 11), TRUE, _T("Holiday"));
    CQVTPAppointment* pSecond = Add(At(2026, 3, 10), At(2026, 3, 12), TRUE, _T("Fair"));
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const int rh = pPrint->m_nRowHeight;
    EXPECT_GE(pPrint->m_nBandHeight, 2 * (rh + 6));
    EXPECT_EQ(pPrint->m_rectPage.Height(), 24 * rh);
    const int nBandTop = pPrint->m_rectPage.top - pPrint->m_nBandHeight;
    const COleDateTime day = At(2026, 3, 11);
    // The first of the printout's list keeps the first row; the other moves below it.
    ASSERT_EQ(pPrint->GetAppointmentCount(), 2);
    const CQVTPAppointment* pTop = pPrint->GetAppointment(0);
    const CQVTPAppointment* pBelow = pTop == pFirst ? pSecond : pFirst;
    EXPECT_EQ(Part(pTop, day).top, nBandTop + 3);
    EXPECT_EQ(Part(pBelow, day).top, nBandTop + 3 + rh + 6);
    EXPECT_EQ(Part(pBelow, day).Height(), rh);
    page.Save(L"day_band");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDay, HeaderShowsTheDateAndBelowItTheWeekday)
{
    Make();
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const CRect header = pPrint->m_rectHeader;
    ASSERT_FALSE(header.IsRectEmpty());
    // Render the two lines as told, with the system's text drawing, and compare.
    CPage expected;
    LOGFONT lf = {};
    pPrint->m_fontHeader.GetLogFont(&lf);
    CFont bold;
    bold.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = lf.lfHeight * 2 / 3;
    CFont normal;
    normal.CreateFontIndirect(&lf);
    CBrush grey(RGB(228, 228, 228));
    expected.m_dc.FillRect(header, &grey);
    expected.m_dc.SetBkMode(TRANSPARENT);
    CFont* pOld = expected.m_dc.SelectObject(&bold);
    CRect rect = header;
    rect.DeflateRect(12, 3);
    const BOOL bDayFirst = CQVTPPlannerView::IsDayFirst();
    const CString strDate = CQVTPPlannerPrint::FormatDate(At(2026, 3, 11), bDayFirst ? L"d MMMM yyyy" : L"MMMM d yyyy");
    EXPECT_EQ(strDate, CString(bDayFirst ? L"11 März 2026" : L"March 11 2026"));
    expected.m_dc.DrawText(strDate, rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    TEXTMETRIC tm = {};
    expected.m_dc.GetTextMetrics(&tm);
    rect.top += tm.tmHeight;
    expected.m_dc.SelectObject(&normal);
    expected.m_dc.DrawText(bDayFirst ? L"Mittwoch" : L"Wednesday", rect, DT_LEFT | DT_TOP | DT_NOPREFIX);
    expected.m_dc.SelectObject(pOld);
    int nDiffer = 0;
    for (int y = header.top + 1; y < header.bottom - 1; y++)
        for (int x = header.left + 1; x < header.right - 1; x++)
            nDiffer += page.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(nDiffer, 0);
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDay, TwelveHourLabelsOfTheTimeScale)
{
    if (CQVTPPlannerView::Is24HourClock())
        GTEST_SKIP() << "the 12-hour labels need a 12-hour locale (the en_US run)";
    Make();
    CPage page;
    CQVTPPlannerPrintDay* pPrint = PrintDay(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDay*)NULL);
    const CRect R = pPrint->m_rectTimeScale;
    const int rh = pPrint->m_nRowHeight;
    const int y0 = R.top + pPrint->m_nBandHeight - 3;
    struct
    {
        int H;
        const wchar_t* label;
    } cases[] = {{0, L"12 AM"}, {1, L" 1:00"}, {11, L"11:00"}, {12, L"12 PM"}, {13, L" 1:00"}, {23, L"11:00"}};
    for (const auto& c : cases)
    {
        const CRect box(R.left + 15, y0 + c.H * rh, R.right - 15, y0 + (c.H + 1) * rh);
        CPage expected(CSize(page.m_info.m_rectDraw.Width(), page.m_info.m_rectDraw.Height()));
        CBrush grey(RGB(228, 228, 228));
        expected.m_dc.FillRect(box, &grey);
        expected.m_dc.SetBkMode(TRANSPARENT);
        CFont* pOld = expected.m_dc.SelectObject(&pPrint->m_fontRegular);
        expected.m_dc.DrawText(c.label, CRect(box), DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        expected.m_dc.SelectObject(pOld);
        int nDiffer = 0;
        // The label's box less its lines at top and bottom.
        for (int y = box.top + 2; y < box.bottom - 2; y++)
            for (int x = box.left; x < box.right; x++)
                nDiffer += page.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(nDiffer, 0) << c.H;
    }
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}
