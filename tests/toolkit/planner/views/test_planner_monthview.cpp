// The month view: its range of weeks, the grid with the shared weekend column, the captions,
// appointments stacked in the cells and split across week rows, down icons, hit codes, keys
// and scrolling by weeks. Both locale runs: en_US weeks begin on Sunday, de_DE on Monday.
#include "planner_fixture.h"

#include <algorithm>
#include <string>

using namespace planner_views;

namespace
{
class MonthView : public PlannerTest
{
protected:
    void TearDown() override
    {
        Shift(false);
        PlannerTest::TearDown();
    }
    static void Shift(bool bDown)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // A month view whose cell area is exactly 600 pixels wide (the scroll bar taken off).
    CQVTPPlannerViewMonth& MakeMonth(DWORD dwDrawFlags = 0, int nHeight = 500)
    {
        const int cxBar = ::GetSystemMetrics(SM_CXHSCROLL);
        Make([dwDrawFlags](CQVTPPlannerManagerCtrl& p) { p.SetDrawFlags(dwDrawFlags, FALSE); },
             CSize(600 + cxBar, nHeight));
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
        return View();
    }
    CQVTPPlannerViewMonth& View() { return *static_cast<CQVTPPlannerViewMonth*>(m_pCtrl->GetCurrentView()); }
    static bool SundayFirst() { return CQVTPPlannerManagerCtrl::GetFirstDayOfWeek() == 0; }
    int DayIndex(const COleDateTime& day) { return (int)(day.m_dt - View().GetDateStart().m_dt + 0.5); }
    CRect Cell(const COleDateTime& day) { return View().GetDayRects()[DayIndex(day)]; }
};
} // namespace

// ---- range ------------------------------------------------------------------------------------------

// Wednesday 11 March 2026: the five weeks from the week of 1 March. With the weekend in one
// column a Sunday-first locale starts its weeks on Monday too.
TEST_F(MonthView, ActivationShowsFiveWeeksFromTheWeekOfTheFirst)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    m_pCtrl->SetType(QVTP_PLANNER_TYPE_DAY, FALSE);
    m_pCtrl->SetDate(At(2026, 3, 11), FALSE);
    m_pCtrl->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    EXPECT_EQ(view.m_nDayCount, 35);
    EXPECT_EQ(Text(view.GetDateStart()), CString(L"2026-02-23 00:00:00"));
    EXPECT_EQ(Text(view.GetDateEnd()), CString(L"2026-03-29 23:59:59"));
    EXPECT_EQ(view.GetDayRects().GetSize(), 35);
    EXPECT_EQ(Text(view.GetDate()), CString(L"2026-03-11 00:00:00"));
    EXPECT_EQ(Text(view.GetSelectionStart()) + L" - " + Text(view.GetSelectionEnd()),
              CString(L"2026-03-11 00:00:00 - 2026-03-11 23:59:59"));
    EXPECT_EQ(view.m_nScrollOffset, 125);
    EXPECT_EQ(view.m_nScrollPage, 5);
    EXPECT_EQ(view.m_nScrollTotal, 250);

    // Without the shared column a Sunday-first locale begins its weeks on Sunday.
    view.SetWeekendInOneColumn(FALSE);
    EXPECT_EQ(Text(view.GetDateStart()), CString(SundayFirst() ? L"2026-02-22 00:00:00" : L"2026-02-23 00:00:00"));
    EXPECT_EQ(view.GetDayRects().GetSize(), 35);
}

TEST_F(MonthView, DateIntervalSetsTheNumberOfWeeks)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    struct
    {
        COleDateTime start, end;
        int nDayCount;
    } cases[] = {
        {At(2026, 3, 1), At(2026, 3, 31, 23, 59, 59), 35}, // 30 whole days
        {At(2026, 3, 4), At(2026, 3, 7), 14},
        {At(2026, 3, 4), At(2026, 5, 3), 42},              // 60 days
        {At(2026, 3, 4), At(2026, 3, 18), 14},             // exactly two weeks
        {At(2026, 3, 4), At(2026, 3, 2), 14},              // reversed
    };
    for (const auto& c : cases)
    {
        view.SetDateInterval(c.start, c.end);
        EXPECT_EQ(view.m_nDayCount, c.nDayCount) << CStringA(Text(c.start) + L" - " + Text(c.end)).GetString();
        EXPECT_EQ(view.GetDayRects().GetSize(), c.nDayCount);
        EXPECT_NEAR(view.GetDateEnd().m_dt - view.GetDateStart().m_dt,
                    c.nDayCount - 1 + (23 * 3600 + 59 * 60 + 59) / 86400.0, 1e-9);
    }
    // Sunday 1 March: a Sunday-first locale with the weekend column begins on Monday the 2nd.
    view.SetDateInterval(At(2026, 3, 1), At(2026, 3, 20));
    EXPECT_EQ(Text(view.GetDateStart()), CString(SundayFirst() ? L"2026-03-02 00:00:00" : L"2026-02-23 00:00:00"));
    // The next activation returns to five weeks.
    m_pCtrl->SetType(QVTP_PLANNER_TYPE_DAY, FALSE);
    m_pCtrl->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
    EXPECT_EQ(view.m_nDayCount, 35);
}

// ---- grid -------------------------------------------------------------------------------------------

// 600 pixels over six columns: 99 wide with a pixel between; Saturday over Sunday in the last
// column, which reaches the view's right edge.
TEST_F(MonthView, WeekendSharesTheLastColumn)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const CRect rectView = view.GetRect();
    ASSERT_EQ(rectView.Width(), 600);
    const CRect monday = Cell(At(2026, 3, 2)), friday = Cell(At(2026, 3, 6));
    const CRect saturday = Cell(At(2026, 3, 7)), sunday = Cell(At(2026, 3, 8));
    EXPECT_EQ(monday.left - rectView.left, 0);
    EXPECT_EQ(monday.Width(), 99);
    EXPECT_EQ(friday.left - rectView.left, 400);
    EXPECT_EQ(saturday.left - rectView.left, 500);
    EXPECT_EQ(saturday.right, rectView.right);
    EXPECT_EQ(sunday.left, saturday.left);
    EXPECT_EQ(sunday.right, saturday.right);
    EXPECT_EQ(saturday.top, friday.top);
    EXPECT_EQ(saturday.bottom, friday.top + friday.Height() / 2);
    EXPECT_EQ(sunday.top, saturday.bottom + 1);
    EXPECT_EQ(sunday.bottom, friday.bottom);
    // Rows a pixel apart; the last row reaches the bottom.
    EXPECT_EQ(Cell(At(2026, 3, 9)).top, friday.bottom + 1);
    EXPECT_EQ(Cell(At(2026, 3, 29)).bottom, rectView.bottom);

    // Seven columns: RoundHalfUp(600 / 7) - 1 = 85.
    view.SetWeekendInOneColumn(FALSE);
    const COleDateTime first = view.GetDateStart();
    EXPECT_EQ(first.GetDayOfWeek(), SundayFirst() ? 1 : 2);
    for (int d = 0; d < 7; d++)
    {
        const CRect cell = view.GetDayRects()[d];
        EXPECT_EQ(cell.left - rectView.left, 86 * d) << d;
        EXPECT_EQ(cell.right - cell.left, d == 6 ? 600 - 6 * 86 : 85) << d;
    }
}

TEST_F(MonthView, WeekBarsSitLeftOfEachRow)
{
    CQVTPPlannerViewMonth& view = MakeMonth(0x200);
    const int nCaption = view.GetRowHeight();
    EXPECT_EQ(view.m_nWeekBarWidth, nCaption + 3);
    EXPECT_EQ(view.GetRect().left, nCaption + 3);
    ASSERT_EQ(view.m_arWeekBarRects.GetSize(), 5);
    const CRect bar = view.m_arWeekBarRects[1];
    const CRect monday = Cell(At(2026, 3, 2));
    EXPECT_EQ(bar, CRect(3, monday.top + nCaption - 1, nCaption + 3, monday.bottom + 1));
    const CPoint onBar = bar.CenterPoint();
    EXPECT_EQ(view.GetWeekFromPoint(onBar), 1);
    EXPECT_EQ(view.HitTestArea(onBar), HitWeekCaption);
    EXPECT_EQ(view.HitTestArea(CPoint(1, bar.top + 2)), HitWeekBar);
    EXPECT_EQ(view.GetWeekFromPoint(CPoint(view.GetRect().left + 2, onBar.y)), -1);
}

TEST_F(MonthView, HitCodes)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const CRect cell = Cell(At(2026, 3, 11));
    const int nCaption = view.GetRowHeight();
    struct
    {
        CPoint point;
        int nCode;
        DWORD dwDrop; // without keys
    } cases[] = {
        {CPoint(cell.left + 5, 2), HitHeader, DROPEFFECT_NONE},
        {CPoint(cell.left + 5, cell.top + 2), HitDayCaption, DROPEFFECT_MOVE},
        {CPoint(cell.left + 5, cell.top + nCaption + 3), HitClientArea, DROPEFFECT_MOVE},
        {CPoint(cell.right, cell.bottom), HitClientArea, DROPEFFECT_MOVE}, // the separator counts as the cell
        {CPoint(view.GetRect().right + 3, cell.top + 2), HitNowhere, DROPEFFECT_NONE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(view.HitTestArea(c.point), c.nCode) << c.point.x << "," << c.point.y;
        EXPECT_EQ(view.HitTestDrag(0, c.point), c.dwDrop) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(view.HitTestDrag(MK_CONTROL, cases[1].point), (DWORD)DROPEFFECT_COPY);
}

// ---- captions ---------------------------------------------------------------------------------------

TEST_F(MonthView, CellCaptionsNameTheMonthAtItsStart)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const bool de = CQVTPPlannerView::IsDayFirst() != FALSE;
    struct
    {
        COleDateTime date;
        BOOL bFirstCell;
        const wchar_t* en;
        const wchar_t* de;
    } cases[] = {
        {At(2026, 2, 23), TRUE, L"February 23", L"23 Februar"}, // the top-left cell
        {At(2026, 3, 1), FALSE, L"March 1", L"1 M\u00e4rz"},
        {At(2026, 3, 2), FALSE, L"2", L"2"},
        {At(2027, 1, 1), FALSE, L"January 1 2027", L"1 Januar 2027"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(view.GetCellCaption(NULL, c.date, c.bFirstCell, 500), CString(de ? c.de : c.en));

    // Narrow: the short month and year in one step, without a second check.
    // Shows the text in a failure message (UTF-8).
    auto shown = [](const CString& str) {
        char buffer[200] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, str, -1, buffer, (int)sizeof(buffer) - 1, NULL, NULL);
        return std::string(buffer);
    };
    CClientDC dc(m_pCtrl);
    CFont* pOld = view.SelectFont(&dc, FALSE);
    EXPECT_EQ(shown(view.GetCellCaption(&dc, At(2027, 1, 1), FALSE, 10)), shown(de ? L"1 Jan. 27" : L"Jan 1 27"));
    EXPECT_EQ(shown(view.GetCellCaption(&dc, At(2026, 3, 17), FALSE, 6)), shown(de ? L"17 M\u00e4rz" : L"Mar 17"));
    dc.SelectObject(pOld);

    // Day first on the left (0x800): short month first; when narrow the year goes, then the month.
    m_pCtrl->SetDrawFlags(0x800, FALSE);
    // Just wide enough for the short month without the year.
    const int nWide = dc.GetTextExtent(CString(de ? L"1 Jan." : L"Jan 1")).cx + 4;
    EXPECT_EQ(shown(view.GetCellCaption(&dc, At(2027, 1, 1), FALSE, 500)), shown(de ? L"1 Jan. 27" : L"Jan 1 27"));
    EXPECT_EQ(shown(view.GetCellCaption(&dc, At(2027, 1, 1), FALSE, nWide)), shown(de ? L"1 Jan." : L"Jan 1"));
    EXPECT_EQ(view.GetCellCaption(&dc, At(2027, 1, 1), FALSE, 8), CString(L"1"));
    EXPECT_EQ(view.GetCellCaption(&dc, At(2026, 3, 1), FALSE, 8), CString(L"1"));
}

// ---- appointments -----------------------------------------------------------------------------------

// Wednesday 4 to Tuesday 10 March all day: one bar Wednesday to Friday in the first free row,
// Saturday and Sunday pieces of their own, and Monday to Tuesday on the next row. A Thursday
// meeting takes the row under the bar.
TEST_F(MonthView, BarsSplitAcrossWeekRows)
{
    CQVTPPlannerViewMonth& view = MakeMonth(0, 700);
    CQVTPAppointment* pLong = Add(At(2026, 3, 4), At(2026, 3, 10), TRUE, _T("Trip"));
    CQVTPAppointment* pShort = Add(At(2026, 3, 5, 9), At(2026, 3, 5, 10), FALSE, _T("Call"));
    m_pCtrl->AdjustLayout(FALSE);
    const int nCaption = view.GetRowHeight();
    const CRect wednesday = Cell(At(2026, 3, 4)), monday = Cell(At(2026, 3, 9));

    const CRect first = pLong->GetDrawRect(At(2026, 3, 4));
    EXPECT_EQ(first.top, wednesday.top + nCaption + 1);
    EXPECT_EQ(first.Height(), nCaption);
    EXPECT_EQ(pLong->GetDrawRect(At(2026, 3, 5)), first);
    EXPECT_EQ(pShort->GetDrawRect(At(2026, 3, 5)).top, first.top + nCaption + 2);
    EXPECT_EQ(pLong->GetDrawRect(At(2026, 3, 9)).top, monday.top + nCaption + 1);

    // The pieces: Wednesday to Saturday (Saturday's half holds the row), Sunday's lower half,
    // Monday to Tuesday.
    auto pieces = [pLong]() {
        CString str;
        const CQVTPAppointmentDSExMap& map = pLong->GetDrawPieces();
        for (INT_PTR i = 0; i < map.GetCount(); i++)
            str += map.GetAt(i).m_dtStart.Format(_T("%d")) + _T("-") + map.GetAt(i).m_dtFinish.Format(_T("%d ")) ;
        return str;
    };
    EXPECT_EQ(pieces(), CString(L"04-07 08-08 09-10 "));
    const CQVTPAppointmentDSExMap& map = pLong->GetDrawPieces();
    ASSERT_GE(map.GetCount(), 1);
    EXPECT_EQ(map.GetAt(0).m_pDS->m_rect.left, wednesday.left + 1);
    EXPECT_EQ(map.GetAt(0).m_pDS->m_rect.right, Cell(At(2026, 3, 7)).right - 1);
    EXPECT_TRUE(pLong->IsVisible(At(2026, 3, 4)));

    // Seven columns: the week rows split the bar where the locale's week ends.
    view.SetWeekendInOneColumn(FALSE);
    EXPECT_EQ(pieces(), CString(SundayFirst() ? L"04-07 08-10 " : L"04-08 09-10 "));
}

// A cell whose rows run past its bottom shows a down icon at its lower right corner.
TEST_F(MonthView, FullCellsGetADownIcon)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const CSize icon = m_pCtrl->GetUpDownIconSize();
    ASSERT_NE(icon, CSize(0, 0));
    Add(At(2026, 3, 12, 9), At(2026, 3, 12, 10));
    m_pCtrl->AdjustLayout(FALSE);
    EXPECT_EQ(view.GetDownRects().GetSize(), 0) << "one meeting fits";

    const CRect thursday = Cell(At(2026, 3, 12));
    const int nRows = (thursday.Height() - view.GetRowHeight() - 1) / (view.GetRowHeight() + 2);
    std::vector<CQVTPAppointment*> apps;
    for (int i = 0; i < nRows + 2; i++)
        apps.push_back(Add(At(2026, 3, 12, 10 + i % 10), At(2026, 3, 12, 10 + i % 10, 30)));
    m_pCtrl->AdjustLayout(FALSE);
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0],
              CRect(thursday.right - icon.cx, thursday.bottom - icon.cy, thursday.right, thursday.bottom));
    EXPECT_EQ(view.HitTestArea(view.GetDownRects()[0].CenterPoint()), HitDownIcon);
    EXPECT_TRUE(std::any_of(apps.begin(), apps.end(),
                            [](CQVTPAppointment* pApp) { return !pApp->IsVisible(At(2026, 3, 12)); }));
}

// Each scroll step lays out the weeks it comes to afresh, from a full range to an emptier one
// and back: the crowded Thursday keeps its icon while shown (in the row it has moved to) and
// leaves none behind, the meeting weeks later stands in the first row of its own cell.
TEST_F(MonthView, ScrollingLaysOutEachRangeAfresh)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const CSize icon = m_pCtrl->GetUpDownIconSize();
    ASSERT_NE(icon, CSize(0, 0));
    const int nCaption = view.GetRowHeight();
    const CRect thursday = Cell(At(2026, 3, 12));
    const int nRows = (thursday.Height() - nCaption - 1) / (nCaption + 2);
    for (int i = 0; i < nRows + 2; i++)
        Add(At(2026, 3, 12, 8 + i), At(2026, 3, 12, 8 + i, 30));
    CQVTPAppointment* pLater = Add(At(2026, 4, 9, 9), At(2026, 4, 9, 10), FALSE, _T("Later"));
    const auto downIcon = [&icon](const CRect& cell) {
        return CRect(cell.right - icon.cx, cell.bottom - icon.cy, cell.right, cell.bottom);
    };
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0], downIcon(thursday));

    // Two weeks on (9 March to 12 April): the Thursday two rows up, 9 April in the fifth row.
    ASSERT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    ASSERT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    const CRect thursdayNow = Cell(At(2026, 3, 12));
    EXPECT_EQ(thursdayNow.top, thursday.top - 2 * (thursday.Height() + 1));
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0], downIcon(thursdayNow));
    const CRect april9 = Cell(At(2026, 4, 9));
    EXPECT_EQ(pLater->GetDrawRect(At(2026, 4, 9)),
              CRect(april9.left + 1, april9.top + nCaption + 1, april9.right - 1, april9.top + 2 * nCaption + 1));
    EXPECT_TRUE(pLater->IsVisible(At(2026, 4, 9)));

    // A week further the Thursday has gone: no icon anywhere, the meeting one row up.
    ASSERT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    EXPECT_EQ(view.GetDownRects().GetSize(), 0);
    EXPECT_EQ(pLater->GetDrawRect(At(2026, 4, 9)).top, april9.top - (thursday.Height() + 1) + nCaption + 1);

    // And back to the start: the icon where it began.
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(view.OnVScroll(SB_LINEUP, 0, NULL));
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0], downIcon(thursday));
}

// ---- keys and scrolling -------------------------------------------------------------------------------

TEST_F(MonthView, ScrollingMovesByWeeks)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const double first = view.GetDateStart().m_dt;
    EXPECT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, 7.0);
    EXPECT_EQ(Text(view.GetDate()), CString(L"2026-03-18 00:00:00"));
    EXPECT_EQ(Text(view.GetSelectionStart()), CString(L"2026-03-18 00:00:00"));
    EXPECT_TRUE(view.OnVScroll(SB_PAGEUP, 0, NULL));
    EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, -28.0);
    EXPECT_EQ(view.m_nScrollOffset, 121);
    EXPECT_FALSE(view.OnVScroll(SB_THUMBTRACK, 121, NULL)) << "unchanged";
    EXPECT_FALSE(view.OnVScroll(8, 0, NULL));
    // Past the end of the bar's range the dates go on.
    EXPECT_TRUE(view.OnVScroll(SB_THUMBPOSITION, 250, NULL));
    const double atEnd = view.GetDateStart().m_dt;
    EXPECT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    EXPECT_EQ(view.m_nScrollOffset, 251);
    EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - atEnd, 7.0);
}

TEST_F(MonthView, KeysMoveTheSelectedDay)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    struct
    {
        const char* name;
        COleDateTime day;
        UINT vk;
        bool shift;
        const wchar_t* selection;
        const wchar_t* current;
        double dFirstMoved;
    } cases[] = {
        {"right", At(2026, 3, 11), VK_RIGHT, false, L"2026-03-12 00:00:00 - 2026-03-12 23:59:59", L"2026-03-12", 0},
        {"up a week", At(2026, 3, 11), VK_UP, false, L"2026-03-04 00:00:00 - 2026-03-04 23:59:59", L"2026-03-04", 0},
        {"shift+left extends back", At(2026, 3, 11), VK_LEFT, true, L"2026-03-11 23:59:59 - 2026-03-10 00:00:00",
         L"2026-03-10", 0},
        {"shift+right extends", At(2026, 3, 11), VK_RIGHT, true, L"2026-03-11 00:00:00 - 2026-03-12 23:59:59",
         L"2026-03-11", 0},
        {"home: the week's first day", At(2026, 3, 11), VK_HOME, false, L"2026-03-09 00:00:00 - 2026-03-09 23:59:59",
         L"2026-03-09", 0},
        {"end: its last", At(2026, 3, 11), VK_END, false, L"2026-03-15 00:00:00 - 2026-03-15 23:59:59",
         L"2026-03-15", 0},
        {"down on the last row scrolls and collapses", At(2026, 3, 26), VK_DOWN, true,
         L"2026-04-02 00:00:00 - 2026-04-02 23:59:59", L"2026-04-02", 7},
        {"up on the first row", At(2026, 2, 24), VK_UP, false, L"2026-02-17 00:00:00 - 2026-02-17 23:59:59",
         L"2026-02-17", -7},
    };
    for (const auto& c : cases)
    {
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_DAY, FALSE);
        m_pCtrl->SetDate(At(2026, 3, 11), FALSE);
        m_pCtrl->SetType(QVTP_PLANNER_TYPE_MONTH, FALSE);
        ASSERT_EQ(Text(view.GetDateStart()), CString(L"2026-02-23 00:00:00"));
        view.SetDate(c.day);
        view.SetSelection(c.day, c.day, FALSE);
        const double first = view.GetDateStart().m_dt;
        Shift(c.shift);
        EXPECT_TRUE(view.OnKeyDown(c.vk, 1, 0)) << c.name;
        Shift(false);
        EXPECT_EQ(Text(view.GetSelectionStart()) + L" - " + Text(view.GetSelectionEnd()), CString(c.selection))
            << c.name;
        EXPECT_EQ(view.GetDate().Format(_T("%Y-%m-%d")), CString(c.current)) << c.name;
        EXPECT_DOUBLE_EQ(view.GetDateStart().m_dt - first, c.dFirstMoved) << c.name;
    }
    EXPECT_FALSE(view.OnKeyDown('A', 1, 0));
}

TEST_F(MonthView, ResizingOnlyAtTheSides)
{
    CQVTPPlannerViewMonth& view = MakeMonth();
    const struct
    {
        int nHit;
        BOOL bResize;
    } cases[] = {{HitAppointmentLeft, TRUE}, {HitAppointmentRight, TRUE}, {HitAppointmentTop, FALSE},
                 {HitAppointmentBottom, FALSE}, {HitAppointmentMove, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(view.CanResize(c.nHit), c.bResize) << c.nHit;
    m_pCtrl->SetReadOnly(TRUE);
    EXPECT_FALSE(view.CanResize(HitAppointmentLeft));
}
