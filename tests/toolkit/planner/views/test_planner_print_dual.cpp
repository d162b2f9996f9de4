// The two-part printout: the day on the left, its week on the right, one footer; the header
// switch reaching both halves; and the same page when printed again, as a preview does.
#include "print_fixture.h"

using namespace planner_views;

namespace
{
class PlannerPrintDual : public PlannerPrintTest
{
protected:
    // A day view of three days from Monday 9 March 2026, begun on the page.
    CQVTPPlannerPrintDual* Begin(CPage& page)
    {
        m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));
        m_pCtrl->OnPreparePrinting(&page.m_info);
        m_pCtrl->OnBeginPrinting(&page.m_dc, &page.m_info);
        return dynamic_cast<CQVTPPlannerPrintDual*>(m_pCtrl->GetPrintout());
    }
    static bool SamePixels(const CPage& a, const CPage& b, CSize size)
    {
        for (int y = 0; y < size.cy; y += 1)
            for (int x = 0; x < size.cx; x += 1)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }
};
} // namespace

TEST_F(PlannerPrintDual, DayLeftWeekRightOneFooter)
{
    Make();
    Add(At(2026, 3, 9, 9), At(2026, 3, 9, 11), FALSE, _T("Kick-off"));
    CPage page;
    CQVTPPlannerPrintDual* pPrint = Begin(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDual*)NULL);
    m_pCtrl->OnPrint(&page.m_dc, &page.m_info);
    CQVTPPlannerPrintDay* pDay = pPrint->GetDayPrint();
    CQVTPPlannerPrintWeek* pWeek = pPrint->GetWeekPrint();
    // The current date in detail, the whole week beside it.
    EXPECT_EQ(Text(pDay->m_dtFirst), CString(L"2026-03-09 00:00:00"));
    EXPECT_EQ(pDay->GetDayCount(), 1);
    EXPECT_EQ(pWeek->m_dtFirst.Format(_T("%Y-%m-%d")), CString(L"2026-03-09"));
    EXPECT_EQ(CQVTPPlannerPrint::CountDays(pWeek->m_dtFirst, pWeek->m_dtLast), 7);
    // One footer, the dual's, across the page; no header of its own.
    EXPECT_TRUE(pPrint->m_rectHeader.IsRectEmpty());
    EXPECT_FALSE(pPrint->m_rectFooter.IsRectEmpty());
    EXPECT_EQ(pPrint->m_rectFooter.Width(), 2480);
    EXPECT_TRUE(pDay->m_rectFooter.IsRectEmpty());
    EXPECT_TRUE(pWeek->m_rectFooter.IsRectEmpty());
    // Halves: the left ends 3 units (9 pixels) before the middle, the right starts 6 units
    // after that; each has its own header at the top of its half.
    const CRect page_ = pPrint->m_rectPage;
    const int nLeftEnd = page_.left + page_.Width() / 2 - 9;
    EXPECT_EQ(pDay->m_rectHeader.left, page_.left);
    EXPECT_EQ(pDay->m_rectHeader.right, nLeftEnd);
    EXPECT_EQ(pWeek->m_rectHeader.left, nLeftEnd + 18);
    EXPECT_EQ(pWeek->m_rectHeader.right, page_.right);
    EXPECT_EQ(pDay->m_rectHeader.top, page_.top);
    EXPECT_EQ(pWeek->m_rectHeader.top, page_.top);
    // Nothing of either half lies below the dual's page area, where the footer is.
    EXPECT_LE(pDay->m_rectPage.bottom, page_.bottom);
    EXPECT_LE(pWeek->m_rectPage.bottom, page_.bottom);
    page.Save(L"dual");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDual, HeaderOffInBothHalves)
{
    Make();
    CPage page;
    CQVTPPlannerPrintDual* pPrint = Begin(page);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDual*)NULL);
    pPrint->SetDrawPageHeader(FALSE);
    m_pCtrl->OnPrint(&page.m_dc, &page.m_info);
    EXPECT_TRUE(pPrint->GetDayPrint()->m_rectHeader.IsRectEmpty());
    EXPECT_TRUE(pPrint->GetWeekPrint()->m_rectHeader.IsRectEmpty());
    // Both halves start one unit below the page area's top.
    EXPECT_EQ(pPrint->GetWeekPrint()->m_rectPage.top, pPrint->m_rectPage.top + 3);
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintDual, PrintedAgainGivesTheSamePage)
{
    Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 9, 9), At(2026, 3, 9, 11), FALSE, _T("Kick-off"));
    CPage first, second;
    CQVTPPlannerPrintDual* pPrint = Begin(first);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintDual*)NULL);
    m_pCtrl->OnPrint(&first.m_dc, &first.m_info);
    // The appointment's parts now hold the week's placement, which was placed last; the
    // second page places both halves again.
    m_pCtrl->OnPrint(&second.m_dc, &second.m_info);
    EXPECT_TRUE(SamePixels(first, second, CSize(2480, 3508)));
    // The day half's part of the appointment lies in the left half.
    pPrint->GetDayPrint()->AdjustAppointments();
    EXPECT_LT(pApp->GetPrintRect(At(2026, 3, 9)).right, pPrint->GetWeekPrint()->m_rectPage.left);
    m_pCtrl->OnEndPrinting(&first.m_dc, &first.m_info);
    EXPECT_TRUE(pApp->GetPrintPieces().IsEmpty());
}
