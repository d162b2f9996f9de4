// The month printout: the five weeks that replace a short range, the weekend column, the
// cell captions with month names, banners split at week rows, parts over midnight, and the
// week labels.
#include "print_fixture.h"

using namespace planner_views;

namespace
{
// Keeps the weekday names it draws.
class CNamesMonth : public CQVTPPlannerPrintMonth
{
    DECLARE_DYNCREATE(CNamesMonth)
public:
    std::vector<CString> names;
    BOOL bInNames = FALSE;
    void OnDrawCaptions(CDC* pDC, const CRect& rect) override
    {
        bInNames = TRUE;
        CQVTPPlannerPrintMonth::OnDrawCaptions(pDC, rect);
        bInNames = FALSE;
    }
    void OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCentered, BOOL bBottomLine,
                           CBrush* pBrush) override
    {
        if (bInNames)
            names.push_back(strText);
        CQVTPPlannerPrintMonth::OnDrawCaptionText(pDC, rect, strText, bCentered, bBottomLine, pBrush);
    }
};
IMPLEMENT_DYNCREATE(CNamesMonth, CQVTPPlannerPrintMonth)

CString Day(const COleDateTime& date, LPCTSTR lpszFormat)
{
    SYSTEMTIME st = {};
    date.GetAsSystemTime(st);
    wchar_t sz[64] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, lpszFormat, sz, 64);
    return sz;
}

class PlannerPrintMonth : public PlannerPrintTest
{
protected:
    void SetUp() override
    {
        PlannerPrintTest::SetUp();
        m_nOldFirstDay = CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek;
        CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = 2;  // Monday
    }
    void TearDown() override
    {
        CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = m_nOldFirstDay;
        PlannerPrintTest::TearDown();
    }
    // A month printout of the control's current view, the weekend as told, first page.
    template <class T = CQVTPPlannerPrintMonth>
    T* PrintMonth(CPage& page, BOOL bWeekendInOneColumn, CRuntimeClass* pClass = RUNTIME_CLASS(CQVTPPlannerPrintMonth))
    {
        // The control takes the locale's first day when it is made: Monday from here on.
        CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = 2;
        m_pCtrl->OnPreparePrinting(&page.m_info, pClass);
        m_pCtrl->OnBeginPrinting(&page.m_dc, &page.m_info, pClass);
        T* pPrint = dynamic_cast<T*>(m_pCtrl->GetPrintout());
        EXPECT_NE(pPrint, (T*)NULL);
        if (pPrint == NULL)
            return NULL;
        pPrint->SetWeekendInOneColumn(bWeekendInOneColumn);
        m_pCtrl->OnPrint(&page.m_dc, &page.m_info);
        return pPrint;
    }
    int m_nOldFirstDay = 1;
};
} // namespace

TEST_F(PlannerPrintMonth, AShortRangeBecomesFiveWeeks)
{
    Make();
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));  // a day view of three days
    CPage page;
    CQVTPPlannerPrintMonth* pPrint = PrintMonth(page, FALSE);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintMonth*)NULL);
    // 1 March 2026 is a Sunday; its week starts on Monday 23 February.
    EXPECT_EQ(Text(pPrint->m_dtFirst), CString(L"2026-02-23 00:00:00"));
    EXPECT_EQ(Text(pPrint->m_dtLast), CString(L"2026-03-29 23:59:59"));
    EXPECT_EQ(pPrint->GetDayRectCount(), 35);
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);

    // Sunday first and the weekend in two columns (the day view's option): the five weeks
    // start on Sunday 1 March, as the columns do.
    CQVTPPlannerManagerCtrl::s_nFirstDayOfWeek = 1;
    CPage sunday;
    m_pCtrl->OnPreparePrinting(&sunday.m_info, RUNTIME_CLASS(CQVTPPlannerPrintMonth));
    m_pCtrl->OnBeginPrinting(&sunday.m_dc, &sunday.m_info, RUNTIME_CLASS(CQVTPPlannerPrintMonth));
    ASSERT_NE(m_pCtrl->GetPrintout(), (CQVTPPlannerPrint*)NULL);
    EXPECT_FALSE(m_pCtrl->GetPrintout()->IsWeekendInOneColumn());
    EXPECT_EQ(Text(m_pCtrl->GetPrintout()->m_dtFirst), CString(L"2026-03-01 00:00:00"));
    m_pCtrl->OnEndPrinting(&sunday.m_dc, &sunday.m_info);

    // The month view's own range (two weeks or more) stays as it is.
    m_pCtrl->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    m_pCtrl->SetDate(At(2026, 3, 11));
    const COleDateTime start = m_pCtrl->GetCurrentView()->GetDateStart();
    const COleDateTime end = m_pCtrl->GetCurrentView()->GetDateEnd();
    ASSERT_GE(CQVTPPlannerPrint::CountDays(start, end), 14);
    CPage page2;
    pPrint = PrintMonth(page2, FALSE);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintMonth*)NULL);
    EXPECT_EQ(Text(pPrint->m_dtFirst), Text(start));
    EXPECT_EQ(Text(pPrint->m_dtLast), Text(end));
    m_pCtrl->OnEndPrinting(&page2.m_dc, &page2.m_info);
}

TEST_F(PlannerPrintMonth, WeekendSharesTheSixthColumn)
{
    Make();
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 9));
    CPage page;
    auto* pPrint = PrintMonth<CNamesMonth>(page, TRUE, RUNTIME_CLASS(CNamesMonth));
    ASSERT_NE(pPrint, (CNamesMonth*)NULL);
    ASSERT_EQ(pPrint->GetDayRectCount(), 35);
    const CRect P = pPrint->m_rectPage;
    const int cw = (int)floor(P.Width() / 6.0 + 0.5) - 3;
    const int ch = (int)floor(P.Height() / 5.0 + 0.5) - 3;
    // Monday 23 February .. Friday in five columns, Saturday above Sunday in the sixth.
    for (int j = 0; j < 5; j++)
        EXPECT_EQ(pPrint->GetDayRect(j), CRect(P.left + j * (cw + 3), P.top, P.left + j * (cw + 3) + cw, P.top + ch))
            << j;
    const int x = P.left + 5 * (cw + 3);
    EXPECT_EQ(pPrint->GetDayRect(5), CRect(x, P.top, P.right, P.top + ch / 2));
    EXPECT_EQ(pPrint->GetDayRect(6), CRect(x, P.top + ch / 2 + 3, P.right, P.top + ch));
    // The last week row ends at the page's bottom.
    EXPECT_EQ(pPrint->GetDayRect(34).bottom, P.bottom);
    // Names: the chosen format for Monday to Friday, the short names joined for the weekend.
    const CString strFormat = pPrint->GetCaptionFormat();
    EXPECT_TRUE(strFormat == L"dddd" || strFormat == L"ddd");
    ASSERT_EQ(pPrint->names.size(), 6u);
    for (int j = 0; j < 5; j++)
        EXPECT_EQ(pPrint->names[j], Day(At(2026, 3, 9 + j), strFormat)) << j;
    EXPECT_EQ(pPrint->names[5], Day(At(2026, 3, 14), L"ddd") + L"/" + Day(At(2026, 3, 15), L"ddd"));
    page.Save(L"month_weekend_column");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintMonth, CellCaptionsNameMonthsWhereTheyBegin)
{
    Make();
    CPage page(CSize(400, 100));
    CQVTPPlannerPrintMonth print;
    print.OnBeginPrinting(&page.m_dc, &page.m_info, m_pCtrl);
    page.m_dc.SelectObject(&print.m_fontRegular);
    const BOOL bDayFirst = CQVTPPlannerView::IsDayFirst();
    // The formats as the locale writes them (day before month in de_DE, after it in en_US).
    struct
    {
        DWORD dwFlags;
        int nDay, nMonth;
        BOOL bWant;
        int nWidth;
        const wchar_t* en;
        const wchar_t* de;
    } cases[] = {
        {0, 1, 1, TRUE, 10000, L"MMMM d yyyy", L"d MMMM yyyy"},
        {0, 1, 3, TRUE, 10000, L"MMMM d", L"d MMMM"},
        {0, 5, 3, FALSE, 10000, L"d", L"d"},
        {0, 1, 1, TRUE, 1, L"MMM d yy", L"d MMM yy"},  // too narrow: short names
        {0, 5, 3, FALSE, 1, L"d", L"d"},               // a day number stays
        {0x800, 1, 3, TRUE, 10000, L"MMM d", L"d MMM"},
        {0x800, 1, 1, TRUE, 10000, L"MMM d yy", L"d MMM yy"},
        {0x800, 1, 3, TRUE, 1, L"d", L"d"},
    };
    for (const auto& c : cases)
    {
        print.m_dwDrawFlags = c.dwFlags;
        const COleDateTime date = At(2027, c.nMonth, c.nDay);
        const CString strText = print.GetCellText(&page.m_dc, date, c.bWant, c.nWidth);
        EXPECT_EQ(strText, Day(date, bDayFirst ? c.de : c.en)) << c.dwFlags << " " << c.nDay << "." << c.nMonth;
    }
    // In English, by the hand.
    if (!bDayFirst)
    {
        print.m_dwDrawFlags = 0;
        EXPECT_EQ(print.GetCellText(&page.m_dc, At(2027, 1, 1), TRUE, 10000), CString(L"January 1 2027"));
        EXPECT_EQ(print.GetCellText(&page.m_dc, At(2027, 1, 1), TRUE, 1), CString(L"Jan 1 27"));
    }
}

TEST_F(PlannerPrintMonth, BannersSplitAtWeekRowsAndNightsInTwoCells)
{
    Make();
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 9));
    CQVTPAppointment* pBanner = Add(At(2026, 3, 12), At(2026, 3, 17), TRUE, _T("Fair"));
    CQVTPAppointment* pNight = Add(At(2026, 3, 4, 22), At(2026, 3, 5, 2), FALSE, _T("Shift"));
    CPage page;
    CQVTPPlannerPrintMonth* pPrint = PrintMonth(page, FALSE);
    ASSERT_NE(pPrint, (CQVTPPlannerPrintMonth*)NULL);
    // Monday 23 February first: Thursday 12 March is cell 17, Sunday 15 cell 20, Monday 16
    // cell 21, Tuesday 17 cell 22.
    const CQVTPAppointmentDSMap& parts = pBanner->GetPrintPieces();
    ASSERT_EQ(parts.GetCount(), 2);
    const CRect first = parts.GetAt(0).m_pDS->m_rect, second = parts.GetAt(1).m_pDS->m_rect;
    EXPECT_EQ(first.left, pPrint->GetDayRect(17).left + 3);
    EXPECT_EQ(first.right, pPrint->GetDayRect(20).right - 3);
    EXPECT_EQ(second.left, pPrint->GetDayRect(21).left + 3);
    EXPECT_EQ(second.right, pPrint->GetDayRect(22).right - 3);
    EXPECT_EQ(parts.GetAt(0).m_pDS->m_nBorder, 1);  // open towards the next week row
    EXPECT_EQ(parts.GetAt(1).m_pDS->m_nBorder, 2);
    // 22:00 .. 02:00: a part in Wednesday's cell (9) and one in Thursday's (10).
    const CQVTPAppointmentDSMap& night = pNight->GetPrintPieces();
    ASSERT_EQ(night.GetCount(), 2);
    EXPECT_TRUE(pPrint->GetDayRect(9).PtInRect(night.GetAt(0).m_pDS->m_rect.CenterPoint()));
    EXPECT_TRUE(pPrint->GetDayRect(10).PtInRect(night.GetAt(1).m_pDS->m_rect.CenterPoint()));
    page.Save(L"month_banner_night");
    m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
}

TEST_F(PlannerPrintMonth, WeekLabelsOnlyWhenAsked)
{
    struct
    {
        DWORD dwFlags;
        BOOL bLabels;
    } cases[] = {{0, FALSE}, {0x200, TRUE}};
    for (const auto& c : cases)
    {
        Make([&](CQVTPPlannerManagerCtrl& ctrl) { ctrl.SetDrawFlags(c.dwFlags, FALSE); });
        m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 9));
        CPage page;
        CQVTPPlannerPrintMonth* pPrint = PrintMonth(page, FALSE);
        ASSERT_NE(pPrint, (CQVTPPlannerPrintMonth*)NULL);
        EXPECT_EQ(pPrint->m_nWeekColumnWidth, c.bLabels ? pPrint->m_nRowHeight : 0);
        // Without labels the grid starts one unit inside the drawing rectangle.
        EXPECT_EQ(pPrint->m_rectPage.left, 3 + pPrint->m_nWeekColumnWidth);
        // Ink left of the grid only with labels.
        const CRect column(0, pPrint->m_rectPage.top + pPrint->m_nRowHeight * 2, pPrint->m_rectPage.left - 4,
                           pPrint->m_rectPage.bottom);
        EXPECT_EQ(page.Ink(column) > 0, c.bLabels);
        page.Save(c.bLabels ? L"month_week_labels" : L"month_plain");
        m_pCtrl->OnEndPrinting(&page.m_dc, &page.m_info);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}
