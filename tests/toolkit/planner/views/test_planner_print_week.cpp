// The week printout: the box of each day for the first days of the week, rows that fit
// entirely, an appointment over three days, and the two-line header.
#include "print_fixture.h"

using namespace planner_views;

namespace
{
class PlannerPrintWeek : public PlannerPrintTest
{
protected:
    void SetUp() override
    {
        PlannerPrintTest::SetUp();
        m_nOldFirstDay = CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek;
    }
    void TearDown() override
    {
        CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = m_nOldFirstDay;
        PlannerPrintTest::TearDown();
    }
    // The week view on the given date, printed on an A4 page.
    CQVTPPlannerPrintWeek* PrintWeek(CPage& page, int nFirstDay, const COleDateTime& date = At(2026, 3, 11))
    {
        CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = nFirstDay + 1;
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_WEEK, FALSE);
        m_pCtrl->SetDate(date);
        auto* pPrint = dynamic_cast<CQVTPPlannerPrintWeek*>(PrintFirstPage(page));
        EXPECT_NE(pPrint, (CQVTPPlannerPrintWeek*)NULL);
        return pPrint;
    }
    int m_nOldFirstDay = 1;
};
} // namespace

TEST_F(PlannerPrintWeek, BoxesFollowTheFirstDayOfTheWeek)
{
    Make();
    struct
    {
        int nFirstDay;        // 0 Sunday .. 6 Saturday
        const wchar_t* start; // of the week holding Wednesday 11 March 2026
        int nWeekendBox;      // the box Saturday and Sunday share
    } cases[] = {
        {1, L"2026-03-09", 5},  // Monday
        {0, L"2026-03-09", 5},  // Sunday: Monday all the same
        {3, L"2026-03-11", 3},  // Wednesday: the top box of the right column
    };
    for (const auto& c : cases)
    {
        CPage page;
        CQVTPPlannerPrintWeek* pPrint = PrintWeek(page, c.nFirstDay);
        ASSERT_NE(pPrint, (CQVTPPlannerPrintWeek*)NULL);
        EXPECT_EQ(pPrint->m_dtFirst.Format(_T("%Y-%m-%d")), CString(c.start)) << c.nFirstDay;
        EXPECT_EQ(CQVTPPlannerPrint::CountDays(pPrint->m_dtFirst, pPrint->m_dtLast), 7);
        ASSERT_EQ(pPrint->GetDayRectCount(), 7);
        const CRect P = pPrint->m_rectPage;
        const int w = P.Width() / 2, h = P.Height() / 3;
        // The six boxes, by the hand: left column then right column, 3 pixels (one unit)
        // between rows and columns, the third of each column down to the bottom.
        CRect boxes[6];
        for (int b = 0; b < 6; b++)
        {
            const int row = b % 3;
            boxes[b] = CRect(b < 3 ? P.left : P.left + w + 3, P.top + row * (h + 3), b < 3 ? P.left + w : P.right,
                             row == 2 ? P.bottom : P.top + row * (h + 3) + h);
        }
        int d = 0;
        for (int b = 0; b < 6; b++)
        {
            if (b != c.nWeekendBox)
            {
                EXPECT_EQ(pPrint->GetDayRect(d++), boxes[b]) << c.nFirstDay << " box " << b;
                continue;
            }
            const int mid = boxes[b].top + boxes[b].Height() / 2;
            // Saturday above Sunday.
            EXPECT_EQ(pPrint->GetDayRect(d), CRect(boxes[b].left, boxes[b].top, boxes[b].right, mid));
            d++;
            EXPECT_EQ(pPrint->GetDayRect(d++), CRect(boxes[b].left, mid + 3, boxes[b].right, boxes[b].bottom));
        }
        // The day of the weekend box's upper half is a Saturday.
        const int nSaturday = c.nWeekendBox;
        const COleDateTime saturday = pPrint->m_dtFirst + COleDateTimeSpan(nSaturday, 0, 0, 0);
        EXPECT_EQ(saturday.GetDayOfWeek(), 7) << c.nFirstDay;
        CString strName;
        strName.Format(L"week_first_%d", c.nFirstDay);
        page.Save(strName);
        m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
    }
}

TEST_F(PlannerPrintWeek, RowsThatDoNotFitTheBoxAreLeftOut)
{
    Make();
    // Forty on Wednesday: more than a box (a third of the page) holds.
    std::vector<CQVTPAppointment*> apps;
    for (int i = 0; i < 40; i++)
        apps.push_back(Add(At(2026, 3, 11, 8) + COleDateTimeSpan(0, 0, i * 10, 0),
                           At(2026, 3, 11, 8) + COleDateTimeSpan(0, 0, i * 10 + 5, 0)));
    CPage page;
    CQVTPPlannerPrintWeek* pPrint = PrintWeek(page, 1);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintWeek*)NULL);
    const COleDateTime day = At(2026, 3, 11);
    const CRect box = pPrint->GetDayRect(2);  // Monday, Tuesday, Wednesday
    const int pitch = pPrint->m_nRowHeight + 6;
    int nShown = 0;
    for (CQVTPAppointment* pApp : apps)
    {
        const CRect rect = pApp->GetPrintRect(day);
        const BOOL bWhole = rect.bottom < box.bottom && rect.top >= box.top + pitch;
        EXPECT_EQ(pApp->IsPrintVisible(day), bWhole) << rect.top;
        nShown += pApp->IsPrintVisible(day) ? 1 : 0;
    }
    // Rows of the box: below the caption row, each a row height plus two units.
    const int nFit = (box.Height() - pitch - 1 - pPrint->m_nRowHeight) / pitch + 1;
    EXPECT_EQ(nShown, nFit);
    EXPECT_LT(nShown, 40);
    page.Save(L"week_full_box");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintWeek, ThreeDayAppointmentInThreeBoxes)
{
    Make();
    Add(At(2026, 3, 10, 7), At(2026, 3, 10, 7, 30), FALSE, _T("Before"));
    CQVTPAppointment* pLong = Add(At(2026, 3, 10, 8), At(2026, 3, 12, 17), FALSE, _T("Trial"));
    CPage page;
    CQVTPPlannerPrintWeek* pPrint = PrintWeek(page, 1);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintWeek*)NULL);
    const int pitch = pPrint->m_nRowHeight + 6;
    struct
    {
        int nDay, nBox;
    } cases[] = {{10, 1}, {11, 2}, {12, 3}};
    for (const auto& c : cases)
    {
        // Its row: the appointments of the day before it in the printout's list.
        int nRow = 0;
        for (INT_PTR i = 0; i < pPrint->GetAppointmentCount() && pPrint->GetAppointment(i) != pLong; i++)
            nRow += CQVTPPlannerView::IsAppointmentOnDate(pPrint->GetAppointment(i), At(2026, 3, c.nDay)) ? 1 : 0;
        const CRect box = pPrint->GetDayRect(c.nBox);
        const CRect expected(box.left + 3, box.top + pitch + nRow * pitch, box.right - 3,
                             box.top + pitch + nRow * pitch + pPrint->m_nRowHeight);
        EXPECT_EQ(pLong->GetPrintRect(At(2026, 3, c.nDay)), expected) << c.nDay;
        EXPECT_TRUE(pLong->IsPrintVisible(At(2026, 3, c.nDay))) << c.nDay;
    }
    page.Save(L"week_three_days");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintWeek, HeaderNamesFirstAndLastDayOnTwoLines)
{
    Make();
    CPage page;
    CQVTPPlannerPrintWeek* pPrint = PrintWeek(page, 0, At(2026, 3, 4));
    ASSERT_NE(pPrint, (CQVTPPlannerPrintWeek*)NULL);
    const CString expected = CQVTPPlannerView::IsDayFirst() ? CString(L"2 März 2026 -\r8 März 2026")
                                                             : CString(L"March 2 2026 -\rMarch 8 2026");
    EXPECT_EQ(pPrint->GetPageHeaderText(), expected);
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}
