// The month calendar: month lengths, layout figures, day cells of neighbouring months, week
// numbers, minimum and maximum, clicks, drags with and without whole weeks, Ctrl toggling,
// arrow repeat, the wheel, the selection moving along, the week cursor and the locale guard.
#include <afx.h>
#include <afxwin.h>
#include <afxdisp.h>

#include "QVTPCalendar.h"
#include "QVTPDateTimeCtrl.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualManager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace
{
COleDateTime Day(int y, int m, int d)
{
    return COleDateTime(y, m, d, 0, 0, 0);
}

// Today at midnight, the form in which the calendar's day cells are looked up.
COleDateTime TruncateNow()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return Day(now.GetYear(), now.GetMonth(), now.GetDay());
}

// A parent that counts the selection-changed notices it receives.
class CNoticeParent : public CWnd
{
public:
    int nNotices = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTM_CALENDAR_ON_SELCHANGED)
        {
            nNotices++;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Sets or clears the pressed bit (0x80) of Ctrl in this thread's keyboard table, the one
// GetKeyState reads. It must be released again, because the table outlives the test.
void SetCtrl(bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Fixture with a hidden parent that counts notices and one calendar. SetUp only measures the
// fonts; a test calls Create with the size and month it needs, then drives the calendar through
// window messages sent straight to it and reads its fields.
class Calendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP, CRect(0, 0, 600, 500), NULL,
                                      0));
        // Digit metrics of the regular and small fonts, the figures the layout derives from.
        CClientDC dc(&m_parent);
        CFont* pOld = dc.SelectObject(&qvtpGlobalData.FontRegular);
        // Digits are measured at run time because their size depends on the machine's fonts, so
        // expected figures are formulas and not fixed pixels.
        for (int i = 0; i <= 9; i++)
        {
            CString s;
            s.Format(_T("%d"), i);
            const CSize size = dc.GetTextExtent(s);
            D = std::max(D, (int)size.cx);
            H = std::max(H, (int)size.cy);
        }
        dc.SelectObject(&qvtpGlobalData.FontSmall);
        S = dc.GetTextExtent(_T("99")).cx;
        dc.SelectObject(pOld);
    }
    void TearDown() override
    {
        // Runs after each test, even one that stopped early, so Ctrl cannot stay down for the
        // next.
        SetCtrl(false);
        // A test may have destroyed the calendar itself or never created it. Otherwise it goes
        // before its parent.
        if (m_cal.GetSafeHwnd() != NULL)
            m_cal.DestroyWindow();
        m_parent.DestroyWindow();
    }

    // Seven day cells, the week number column and a margin. With D = 6 and S = 10 that is 7 x 17 +
    // 16 + 14 = 149.
    int MonthWidth() const { return 7 * (2 * D + 5) + (S + D) + (2 * D + 2); }
    // Eight rows: two above the days and six weeks. With H = 13 that is 8 x 15 + 5 = 125.
    int MonthHeight() const { return 8 * (H + 2) + 5; }

    void Create(int cx, int cy, int year, int month)
    {
        // The first month is set before the window exists, and the layout is then computed at once
        // so that tests can read its figures without waiting for a paint. An assertion failing
        // here leaves only this helper.
        m_cal.m_nFirstYear = year;
        m_cal.m_nFirstMonth = month;
        ASSERT_TRUE(m_cal.Create(WS_CHILD, CRect(0, 0, cx, cy), &m_parent, 5));
        m_cal.RecalcLayout(FALSE);
    }

    CPoint CentreOf(const COleDateTime& day)
    {
        CRect rect;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(m_cal.GetDayRect(day, rect));
        return rect.CenterPoint();
    }
    void Click(CPoint pt, UINT flags = 0)
    {
        // Sent, not posted: the calendar has handled press and release when Click returns, so
        // results can be checked on the next line. The release carries the flags without
        // MK_LBUTTON.
        m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(pt.x, pt.y));
        m_cal.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(pt.x, pt.y));
    }
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(from.x, from.y));
        // One move straight to the end point; the calendar has to fill in the days between on its
        // own.
        m_cal.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | flags, MAKELPARAM(to.x, to.y));
        m_cal.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(to.x, to.y));
    }
    std::vector<COleDateTime> Selected()
    {
        CList<COleDateTime, const COleDateTime&> lst;
        m_cal.GetSelectedDays(lst);
        std::vector<COleDateTime> v;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            v.push_back(lst.GetNext(pos));
        return v;
    }

    CNoticeParent m_parent;
    CQVTPCalendar m_cal;
    // D and H are the largest width and height of a single digit in the regular font, S the width
    // of "99" in the small font.
    int D = 0, H = 0, S = 0;
};
} // namespace

TEST(CalendarDates, MonthLengthsAndLeapYears)
{
    struct Case
    {
        // Mind the order, month before year. 2000 is a leap year as a multiple of 400; 1900 and
        // 2100 are multiples of 100 only and are not.
        int month, year, days;
    } cases[] = {{2, 2000, 29}, {2, 2024, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2023, 28},
                 {1, 2023, 31}, {4, 2023, 30}, {12, 1999, 31}, {9, 2024, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(CQVTPCalendar::GetDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(CalendarDates, EmptyDateAndBuiltDays)
{
    EXPECT_TRUE(CQVTPCalendar::IsEmptyDate(COleDateTime(0.0)));
    // A date counts in days, so one second is about 1.16e-5. 4e-6 is some 0.35 seconds and 1e-5
    // some 0.86, one on each side of the half-second limit.
    EXPECT_TRUE(CQVTPCalendar::IsEmptyDate(COleDateTime(4e-6)));  // within half a second
    EXPECT_FALSE(CQVTPCalendar::IsEmptyDate(COleDateTime(1e-5))); // a second later
    EXPECT_EQ(CQVTPCalendar::MakeDay(2023, 2, 29).GetStatus(), COleDateTime::invalid) << "no 29 February 2023";
    // Days since 30 December 1899, the zero of the date type.
    EXPECT_EQ((DATE)CQVTPCalendar::MakeDay(2024, 2, 29), 45351.0);
    // Start of the week keeps the time of day: Wednesday 13 March 2024 12:00, week from Monday.
    CQVTPCalendar cal;
    cal.m_nFirstDayOfWeek = 1;
    const COleDateTime start = cal.GetStartOfWeek(COleDateTime(2024, 3, 13, 12, 0, 0));
    EXPECT_EQ(start, COleDateTime(2024, 3, 11, 12, 0, 0));
}

TEST_F(Calendar, LayoutFigures)
{
    // Two months across, one down: the pair is centred, the rest of the width split evenly.
    const int cx = 2 * MonthWidth() + 40, cy = MonthHeight() + 10;
    // The 40 spare pixels leave 20 on either side of the pair, the 20 in the rectangles below. The
    // 10 spare in height are too few for a second row.
    Create(cx, cy, 2024, 3);
    EXPECT_EQ(m_cal.m_nCellWidth, 2 * D + 5);
    EXPECT_EQ(m_cal.m_nRowHeight, H + 2);
    EXPECT_EQ(m_cal.m_nWeekColumnWidth, S + D) << "reserved even without week numbers";
    EXPECT_EQ(m_cal.m_nMonthWidth, MonthWidth());
    EXPECT_EQ(m_cal.m_nMonthHeight, MonthHeight());
    EXPECT_EQ(m_cal.m_nColumns, 2);
    EXPECT_EQ(m_cal.m_nMonthsShown, 2);
    CRect rect;
    ASSERT_TRUE(m_cal.GetMonthRect(1, rect));
    EXPECT_EQ(rect, CRect(20 + MonthWidth(), 0, 20 + 2 * MonthWidth(), MonthHeight()));
    // Only blocks 0 and 1 exist, so index 2 is refused.
    EXPECT_FALSE(m_cal.GetMonthRect(2, rect));
    EXPECT_EQ(m_cal.m_dateFirstShown, Day(2024, 3, 1));
    // The range ends at the last second of the day, so a time on 30 April still counts as shown.
    EXPECT_EQ(m_cal.m_dateLastShown, COleDateTime(2024, 4, 30, 23, 59, 59));
    // Next arrow in the top-right corner of the last block of the first row.
    EXPECT_EQ(m_cal.m_rectNextArrow,
              CRect(20 + 2 * MonthWidth() - m_cal.m_nCellWidth, 0, 20 + 2 * MonthWidth(), m_cal.m_nRowHeight + 2));

    // Narrower than one month: one column, left-aligned.
    m_cal.SetWindowPos(NULL, 0, 0, MonthWidth() - 30, cy, SWP_NOZORDER | SWP_NOMOVE);
    // The resize alone is enough to lay the calendar out again; the test does not ask for it.
    EXPECT_EQ(m_cal.m_nColumns, 1);
    ASSERT_TRUE(m_cal.GetMonthRect(0, rect));
    EXPECT_EQ(rect.left, 0);
}

TEST_F(Calendar, DayCellsLeadingDaysAndNeighbours)
{
    // 2 x 2 blocks from September 2024 (1 September 2024 is a Sunday).
    Create(2 * MonthWidth(), 2 * MonthHeight(), 2024, 9);
    ASSERT_EQ(m_cal.m_nMonthsShown, 4);
    struct Case
    {
        // September 2024 begins on a Sunday: with weeks from Sunday it fills the first cell, with
        // weeks from Monday six cells come before it, 26 to 31 August.
        int firstDay, leading;
    } cases[] = {{0, 0}, {1, 6}};
    for (const Case& c : cases)
    {
        m_cal.SetFirstDayOfWeek(c.firstDay);
        CRect rects[42];
        int leading = -1, prevDays = 0;
        m_cal.GetDayRects(0, rects, leading, prevDays);
        EXPECT_EQ(leading, c.leading) << "first day of week " << c.firstDay;
        EXPECT_EQ(prevDays, 31) << "August";
    }
    // With Monday first: August days fill the leading cells of block 0 only; November
    // (block 2) has no leading cells shown, December (block 3) shows January's days.
    auto count = [this](int index, bool before) {
        CRect rects[42];
        int leading = 0, prevDays = 0;
        m_cal.GetDayRects(index, rects, leading, prevDays);
        const int length = CQVTPCalendar::GetDaysInMonthOf(m_cal.GetFirstDayOfMonth(index));
        int n = 0;
        for (int i = 0; i < 42; i++)
        {
            // Turns a cell index into a day of the block's month. With six leading cells, cell 0
            // gives -5 and cell 6 gives 1; results below 1 belong to the month before, those past
            // the length to the month after. Cells that are not shown have an empty rectangle and
            // are left out.
            const int d = i - leading + 1;
            if (!rects[i].IsRectEmpty() && (before ? d <= 0 : d > length))
                n++;
        }
        return n;
    };
    EXPECT_EQ(count(0, true), 6);
    // October has a block of its own, so the six cells left after 30 September stay empty and its
    // days are not shown twice.
    EXPECT_EQ(count(0, false), 0);
    EXPECT_EQ(count(2, true), 0) << "1 November 2024 is a Friday: four cells, none shown";
    EXPECT_EQ(count(3, false), 42 - 6 - 31) << "December 2024 starts on a Sunday (six leading cells)";
    EXPECT_EQ(count(3, true), 0);

    // A hit on a trailing cell of the last block answers January with adjacency +1.
    CRect rects[42];
    int leading = 0, prevDays = 0;
    m_cal.GetDayRects(3, rects, leading, prevDays);
    int adjacent = 0;
    // Cell 41 is day 41 - 6 + 1 = 36 counted from 1 December, which is 5 January once December's
    // 31 days are taken off.
    const COleDateTime hit = m_cal.HitTestDay(rects[41].CenterPoint(), adjacent);
    EXPECT_EQ(adjacent, 1);
    EXPECT_EQ(hit, Day(2025, 1, 42 - 6 - 31));
}

TEST_F(Calendar, WeekNumbers)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    m_cal.EnableWeekNumbers(TRUE);
    // Week 1 holds 1 January. Sunday weeks: 1 March 2024 lies in the week from 25 February,
    // eight weeks after 31 December 2023: week 9. Monday weeks: week 1 starts 1 January 2024,
    // 1 March is in the week from 26 February: week 9 too. January 2021 starts on a Friday.
    // 1 December 2023 lies in the week from 26 November, 47 weeks after 1 January 2023.
    struct Case
    {
        // The 2021 rows set this count apart from ISO 8601, where 1 January 2021 still belongs to
        // week 53 of 2020. Here the week holding 1 January is week 1.
        int year, month, firstDay, week;
    } cases[] = {{2024, 3, 0, 9}, {2024, 3, 1, 9}, {2021, 1, 0, 1}, {2021, 1, 1, 1}, {2023, 12, 0, 48}};
    for (const Case& c : cases)
    {
        m_cal.m_nFirstYear = c.year;
        m_cal.m_nFirstMonth = c.month;
        // The two fields above are written directly, so it is this call that brings the week
        // numbers up to date for the new month.
        m_cal.SetFirstDayOfWeek(c.firstDay);
        // One entry for each month shown, here one; with week numbers switched off the array is
        // empty.
        ASSERT_EQ(m_cal.m_arFirstWeekNumbers.GetSize(), 1);
        EXPECT_EQ(m_cal.m_arFirstWeekNumbers[0], c.week) << c.year << "-" << c.month << " from " << c.firstDay;
    }
    m_cal.EnableWeekNumbers(FALSE);
    EXPECT_EQ(m_cal.m_arFirstWeekNumbers.GetSize(), 0);
}

TEST_F(Calendar, MinimumAndMaximum)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    // A bare day as maximum excludes that day; with a time of day it stays selectable.
    m_cal.SetMaxDate(Day(2024, 3, 20));
    m_cal.SelectDate(Day(2024, 3, 20));
    // Nothing was selected before, so a refused day leaves the empty date behind.
    EXPECT_TRUE(CQVTPCalendar::IsEmptyDate(m_cal.GetDate()));
    m_cal.SelectDate(Day(2024, 3, 19));
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 3, 19));
    m_cal.SetMaxDate(COleDateTime(2024, 3, 20, 12, 30, 0));
    m_cal.SelectDate(Day(2024, 3, 20));
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 3, 20));
    // Cells past the maximum's day stay empty; navigation stops at its month.
    CRect rect;
    // The call succeeds for a day beyond the maximum because its month is shown; only the
    // rectangle is empty. Callers must test both.
    ASSERT_TRUE(m_cal.GetDayRect(Day(2024, 3, 21), rect));
    EXPECT_TRUE(rect.IsRectEmpty());
    ASSERT_TRUE(m_cal.GetDayRect(Day(2024, 3, 20), rect));
    EXPECT_FALSE(rect.IsRectEmpty());
    m_cal.NextMonth();
    EXPECT_EQ(m_cal.m_nFirstMonth, 3);
    m_cal.SetMinDate(Day(2024, 2, 10));
    // The first step reaches February, the month of the minimum. The second would show only days
    // before 10 February, so the calendar stays where it is.
    m_cal.PrevMonth();
    m_cal.PrevMonth();
    EXPECT_EQ(m_cal.m_nFirstMonth, 2);
    m_cal.SelectDate(Day(2024, 2, 9));
    // The selection was 20 March and moved back with the month, so the refused 9th leaves 20
    // February and not an empty date.
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 2, 20)) << "moved along into February; the 9th is refused";
    // The empty date restores the defaults.
    m_cal.SetMinDate(COleDateTime(0.0));
    m_cal.SetMaxDate(COleDateTime(0.0));
    EXPECT_EQ(m_cal.m_dateMin, Day(100, 1, 1));
    EXPECT_EQ(m_cal.m_dateMax, COleDateTime(9998, 12, 31, 23, 59, 59));
}

TEST_F(Calendar, SingleSelectionClicks)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    Click(CentreOf(Day(2024, 3, 14)));
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 3, 14));
    // Press and release together send one notice.
    EXPECT_EQ(m_parent.nNotices, 1);
    Click(CentreOf(Day(2024, 3, 14)));
    EXPECT_EQ(m_parent.nNotices, 1) << "the selected day again changes nothing";

    // A greyed day of April (the last cells) scrolls forward and selects it.
    CRect rects[42];
    int leading = 0, prevDays = 0;
    m_cal.GetDayRects(0, rects, leading, prevDays);
    // Cell 41 is 41 - 5 + 1 = 37 counted from 1 March, that is 6 April. The click moves the view
    // and selects in one go.
    Click(rects[41].CenterPoint());
    EXPECT_EQ(m_cal.m_nFirstMonth, 4);
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 4, 42 - 5 - 31)) << "1 March 2024 is a Friday: five leading cells";
    EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(Calendar, DragSelectsRangeOrWholeWeeks)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    struct Case
    {
        BOOL wholeWeeks;
        COleDateTime first, last;
        // 3 March 2024 is a Sunday and 12 March a Tuesday. The plain drag gives ten days; with
        // whole weeks the end moves on to Saturday the 16th, which makes fourteen.
        size_t count;
    } cases[] = {{FALSE, Day(2024, 3, 3), Day(2024, 3, 12), 10u}, {TRUE, Day(2024, 3, 3), Day(2024, 3, 16), 14u}};
    for (const Case& c : cases)
    {
        m_cal.EnableMultipleSelection(TRUE, -1, c.wholeWeeks);
        // Cleared after the mode change, so that only the notices of the drag are counted.
        m_parent.nNotices = 0;
        Drag(CentreOf(Day(2024, 3, 3)), CentreOf(Day(2024, 3, 12)));
        const std::vector<COleDateTime> sel = Selected();
        ASSERT_EQ(sel.size(), c.count);
        EXPECT_EQ(sel.front(), c.first);
        EXPECT_EQ(sel.back(), c.last);
        EXPECT_EQ(m_parent.nNotices, 1) << "one notice when the drag ends";
    }
}

TEST_F(Calendar, CtrlDragTogglesSelectedDays)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    m_cal.EnableMultipleSelection(TRUE, -1, FALSE);
    Drag(CentreOf(Day(2024, 3, 5)), CentreOf(Day(2024, 3, 7)));
    ASSERT_EQ(Selected().size(), 3u);
    SetCtrl(true);
    // Ctrl is given both ways, in the keyboard table and as a message flag. The drag flips each
    // day it covers: 6 and 7 were selected and drop out, 8 and 9 come in, and 5 outside the drag
    // stays.
    Drag(CentreOf(Day(2024, 3, 6)), CentreOf(Day(2024, 3, 9)), MK_CONTROL);
    SetCtrl(false);
    const std::vector<COleDateTime> expected = {Day(2024, 3, 5), Day(2024, 3, 8), Day(2024, 3, 9)};
    EXPECT_EQ(Selected(), expected);
}

TEST_F(Calendar, WeekColumnDragSelectsWholeWeek)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    m_cal.EnableMultipleSelection(TRUE, -1, FALSE);
    m_cal.EnableWeekNumbers(TRUE);
    CRect rectMonth;
    ASSERT_TRUE(m_cal.GetMonthRect(0, rectMonth));
    // Row 2 of March 2024 (Sunday weeks) is 10 to 16 March.
    const CPoint pt(rectMonth.left + 2, rectMonth.top + 2 * m_cal.m_nRowHeight + 4 + 2 * m_cal.m_nRowHeight + 2);
    // The point lies two pixels into the week column, below the two heading rows and week rows 0
    // and 1. Rows count from 0: row 0 starts on 25 February and row 1 on 3 March. A press and
    // release on one spot is enough to take the week.
    Click(pt);
    const std::vector<COleDateTime> sel = Selected();
    ASSERT_EQ(sel.size(), 7u);
    EXPECT_EQ(sel.front(), Day(2024, 3, 10));
    EXPECT_EQ(sel.back(), Day(2024, 3, 16));
}

TEST_F(Calendar, ArrowRepeatAndWheel)
{
    Create(MonthWidth(), MonthHeight(), 2024, 1);
    const CPoint arrow = m_cal.m_rectNextArrow.CenterPoint();
    CPoint screen = arrow;
    // The real pointer has to be on the arrow, because the repeat steps only while it is there, as
    // the move off the arrow below shows.
    m_cal.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    m_cal.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(arrow.x, arrow.y));
    EXPECT_EQ(m_cal.m_nFirstMonth, 2) << "first step at once";
    // Timer messages are sent by hand and no queue is pumped, so the number of steps does not
    // depend on the clock. February plus ten steps is December.
    for (int i = 0; i < 10; i++)
        m_cal.SendMessage(WM_TIMER, CQVTPCalendar::IdRepeatTimer);
    EXPECT_EQ(m_cal.m_nFirstMonth, 12);
    EXPECT_TRUE(m_cal.m_bRepeatFirstPhase) << "ten slow ticks";
    m_cal.SendMessage(WM_TIMER, CQVTPCalendar::IdRepeatTimer);
    EXPECT_FALSE(m_cal.m_bRepeatFirstPhase) << "the eleventh tick switches to the fast period";
    EXPECT_EQ(m_cal.m_nFirstYear, 2025);
    EXPECT_EQ(m_cal.m_nFirstMonth, 1);
    // Off the arrow with the button held: no steps.
    ::SetCursorPos(screen.x - 3 * m_cal.m_nCellWidth, screen.y + 4 * m_cal.m_nRowHeight);
    m_cal.SendMessage(WM_TIMER, CQVTPCalendar::IdRepeatTimer);
    EXPECT_EQ(m_cal.m_nFirstMonth, 1);
    m_cal.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(arrow.x, arrow.y));

    // One wheel notch towards the user shows the next month, away the previous.
    m_cal.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    EXPECT_EQ(m_cal.m_nFirstMonth, 2);
    // 240 is two notches and goes back two months in one message, from February 2025 to December
    // 2024.
    m_cal.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)240), 0);
    EXPECT_EQ(m_cal.m_nFirstMonth, 12);
    EXPECT_EQ(m_cal.m_nFirstYear, 2024);
}

TEST_F(Calendar, SelectionMovesAlong)
{
    Create(MonthWidth(), MonthHeight(), 2024, 1);
    m_cal.SetDate(Day(2024, 1, 31));
    m_parent.nNotices = 0;
    m_cal.NextMonth();
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 2, 29));
    EXPECT_EQ(m_parent.nNotices, 1);
    m_cal.NextMonth();
    // The day stays at 29 after February: the 31st it started from is not remembered.
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 3, 29));
    m_cal.PrevMonth();
    m_cal.PrevMonth();
    EXPECT_EQ(m_cal.GetDate(), Day(2024, 1, 29));

    // Week-shaped selections keep their week row: Monday weeks, 8-14 January 2024 is row 1,
    // and row 1 of February is 5-11 February; a Monday-to-Friday block likewise.
    struct Case
    {
        // The 14th closes a Monday-to-Sunday week; the 12th is a Friday, and its block must end on
        // a Friday again, 9 February.
        int lastDay;
        COleDateTime first, last;
    } cases[] = {{14, Day(2024, 2, 5), Day(2024, 2, 11)}, {12, Day(2024, 2, 5), Day(2024, 2, 9)}};
    for (const Case& c : cases)
    {
        // The round before moved the view to February, so the month is set back by hand before
        // days are selected again.
        m_cal.m_nFirstYear = 2024;
        m_cal.m_nFirstMonth = 1;
        m_cal.SetFirstDayOfWeek(1);
        m_cal.EnableMultipleSelection(TRUE, -1, TRUE);
        CList<COleDateTime, const COleDateTime&> days;
        for (int d = 8; d <= c.lastDay; d++)
            days.AddTail(Day(2024, 1, d));
        m_cal.SetSelectedDays(days, FALSE, FALSE);
        m_cal.NextMonth();
        const std::vector<COleDateTime> sel = Selected();
        ASSERT_FALSE(sel.empty());
        EXPECT_EQ(sel.front(), c.first);
        EXPECT_EQ(sel.back(), c.last);
    }
}

TEST_F(Calendar, MarkedDaysWithinShownRange)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    CArray<COleDateTime, const COleDateTime&> days;
    // Marks may carry a time of day; the query names only year, month and day and must still find
    // them.
    days.Add(COleDateTime(2024, 3, 5, 14, 0, 0));
    days.Add(Day(2024, 4, 1));
    // Late on the last shown day: it stays in range because that range runs to the end of 31
    // March.
    days.Add(COleDateTime(2024, 3, 31, 23, 0, 0));
    m_cal.SetMarkedDays(days, FALSE);
    EXPECT_TRUE(m_cal.IsDateMarked(2024, 3, 5));
    EXPECT_TRUE(m_cal.IsDateMarked(2024, 3, 31));
    EXPECT_FALSE(m_cal.IsDateMarked(2024, 4, 1)) << "after the last shown day";
}

TEST_F(Calendar, WeekCursorAndItsFallback)
{
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    m_cal.EnableMultipleSelection(TRUE, -1, FALSE);
    m_cal.EnableWeekNumbers(TRUE);
    CRect rectMonth;
    ASSERT_TRUE(m_cal.GetMonthRect(0, rectMonth));
    // Two pixels into the week column and two into week row 1, as the rows start two row heights
    // and four pixels below the top.
    CPoint pt(rectMonth.left + 2, rectMonth.top + 3 * m_cal.m_nRowHeight + 6);
    // WM_SETCURSOR carries no position, so the real pointer is placed over the week column before
    // the message is sent.
    m_cal.ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    const HCURSOR hWeek = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(CQVTPCalendar::IdWeekCursor));
    ASSERT_NE(hWeek, (HCURSOR)NULL) << "the generated cursor is linked in";
    ::SetCursor(NULL);
    m_cal.SendMessage(WM_SETCURSOR, (WPARAM)m_cal.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor was cleared just before, so the week cursor can only have come from handling the
    // message.
    EXPECT_EQ(::GetCursor(), hWeek);

    // Without the image (resources from a module that lacks it) the pointer stays visible.
    CQVTPCalendar other;
    other.m_nFirstYear = 2024;
    other.m_nFirstMonth = 3;
    ASSERT_TRUE(other.Create(WS_CHILD, CRect(0, 0, MonthWidth(), MonthHeight()), &m_parent, 6));
    other.EnableMultipleSelection(TRUE, -1, FALSE);
    other.EnableWeekNumbers(TRUE);
    // The resource handle is global to the module. It is put back before the check, so a failure
    // cannot leave later tests loading resources from the wrong place.
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(::GetModuleHandle(_T("kernel32.dll")));
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    other.SendMessage(WM_SETCURSOR, (WPARAM)other.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    AfxSetResourceHandle(hOld);
    // Setting a NULL cursor hides the pointer. A failed load must therefore not be passed on as
    // the new cursor.
    EXPECT_NE(::GetCursor(), (HCURSOR)NULL);
    other.DestroyWindow();
}

TEST(CalendarLocale, GuardMovesOnlyTheTimeCategory)
{
    // Starts from a known state, since an earlier test may have changed the locale.
    _wsetlocale(LC_ALL, L"C");
    {
        CQVTPLocaleGuard guard(FALSE);
        EXPECT_STRNE(_wsetlocale(LC_TIME, NULL), L"C") << "names follow the user's Windows locale";
        EXPECT_STREQ(_wsetlocale(LC_NUMERIC, NULL), L"C") << "numbers keep their locale meanwhile";
        char text[32];
        // Shows the effect and not just the locale's name: a decimal comma would appear here if
        // the numeric category had moved as well.
        snprintf(text, sizeof(text), "%.3f", 1.5);
        EXPECT_STREQ(text, "1.500");
        // Expects English month names, so it holds only where the user's Windows locale is
        // English.
        EXPECT_EQ(COleDateTime(2024, 3, 1, 0, 0, 0).Format(_T("%B")), CString(_T("March")));
    }
    EXPECT_STREQ(_wsetlocale(LC_TIME, NULL), L"C");
    {
        // With TRUE the guard leaves the time category as it found it.
        CQVTPLocaleGuard keep(TRUE);
        EXPECT_STREQ(_wsetlocale(LC_TIME, NULL), L"C");
    }
}

TEST(CalendarDropDown, ClickAndEscapeClose)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CQVTPDateTimeCtrl field;
    ASSERT_TRUE(field.Create(_T(""), WS_CHILD | BS_OWNERDRAW, CRect(10, 10, 150, 30), &host, 7));
    field.m_date = Day(2024, 1, 1);

    // Escape closes without a date.
    CQVTPCalendar* pCal = new CQVTPCalendar;
    pCal->m_nFirstYear = 2024;
    pCal->m_nFirstMonth = 3;
    // The field is given its drop-down before the window is created, as its owner link is checked
    // straight afterwards.
    field.m_pDropDown = pCal;
    ASSERT_TRUE(pCal->Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), &field, 0));
    EXPECT_EQ(pCal->m_pOwnerDateTime, &field);
    // Kept because pCal no longer points to an object once Escape has closed it.
    const HWND hCal = pCal->m_hWnd;
    MSG msg = {hCal, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(pCal->PreTranslateMessage(&msg));
    EXPECT_FALSE(::IsWindow(hCal)) << "closed (and the object deleted with it)";
    EXPECT_EQ(field.m_date, Day(2024, 1, 1));

    // A click on a day closes with that day.
    pCal = new CQVTPCalendar;
    pCal->m_nFirstYear = 2024;
    pCal->m_nFirstMonth = 3;
    field.m_pDropDown = pCal;
    ASSERT_TRUE(pCal->Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 0, 0), &field, 0));
    CRect rectDay;
    // Asked for while the calendar is still open, as the click ends its life. The window was
    // created from an empty rectangle, so this also needs the calendar to have laid itself out.
    ASSERT_TRUE(pCal->GetDayRect(Day(2024, 3, 14), rectDay));
    const CPoint pt = rectDay.CenterPoint();
    pCal->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pCal->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // From here only the field is looked at; the release above closed the calendar and pCal is no
    // longer valid.
    EXPECT_EQ(field.m_date, Day(2024, 3, 14));
    EXPECT_EQ(field.m_pDropDown, (CQVTPCalendar*)NULL);
    host.DestroyWindow();
}

namespace
{
const COLORREF kFill = RGB(250, 250, 240), kSelected = RGB(10, 200, 30), kToday = RGB(200, 20, 20),
               kCaption = RGB(40, 40, 120);

// A theme whose calendar colours cannot be confused with anything else.
class CCalendarTheme : public CQVTPVisualManager
{
public:
    // Fills the six entries by position: the caption is 0, the selected day 2, today 4 and the
    // background 5. A changed order in the calendar's drawing would show up as wrong pixels in the
    // test.
    void GetCalendarColors(CWnd*, COLORREF* pColors) override
    {
        pColors[0] = kCaption;
        pColors[1] = RGB(255, 255, 255);
        pColors[2] = kSelected;
        pColors[3] = RGB(255, 255, 255);
        pColors[4] = kToday;
        pColors[5] = kFill;
    }
    // Puts the object in place as the current manager directly. The test that created it stays its
    // owner and has to delete it.
    static void Install(CQVTPVisualManager* p) { qvtpVisualManager = p; }
};
} // namespace

TEST_F(Calendar, PaintsSelectionTodayAndCaption)
{
    CCalendarTheme* pTheme = new CCalendarTheme;
    CCalendarTheme::Install(pTheme);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    Create(MonthWidth(), MonthHeight(), now.GetYear(), now.GetMonth());
    // Keeps the selected cell apart from today's: the 10th, or the 11th when today is the 10th.
    // Both days exist in any month.
    const int nOther = now.GetDay() == 10 ? 11 : 10;
    m_cal.SetDate(Day(now.GetYear(), now.GetMonth(), nOther));

    CClientDC dc(&m_cal);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, MonthWidth(), MonthHeight());
    CBitmap* pOld = mem.SelectObject(&bmp);
    // Paints into the memory bitmap, because the window is hidden and its own pixels could not be
    // read.
    m_cal.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);

    CRect selected, today;
    ASSERT_TRUE(m_cal.GetDayRect(Day(now.GetYear(), now.GetMonth(), nOther), selected));
    ASSERT_TRUE(m_cal.GetDayRect(TruncateNow(), today));
    // One pixel inside the corner, away from the cell's border and the digits in its middle.
    EXPECT_EQ(mem.GetPixel(selected.left + 1, selected.top + 1), kSelected) << "selected cell filled";
    EXPECT_EQ(mem.GetPixel(today.left, today.top + today.Height() / 2), kToday) << "today's frame";
    EXPECT_EQ(mem.GetPixel(today.left + 1, today.top + 1), kFill) << "inside today's frame: the fill";
    // The previous arrow takes one cell width at the left, and three pixels further the month name
    // has not begun.
    EXPECT_EQ(mem.GetPixel(m_cal.m_nCellWidth + 3, 3), kCaption) << "caption band, between arrow and name";
    EXPECT_EQ(mem.GetPixel(1, MonthHeight() - 2), kFill);
    mem.SelectObject(pOld);
    // The calendar goes before the theme it draws with; TearDown finds no window left and skips
    // it.
    m_cal.DestroyWindow();
    delete pTheme; // clears the instance
}

// The base look marks the selected day with the system's highlight: its button face is close
// to white and the selection on the window background would not be seen.
TEST_F(Calendar, BaseLookSelectionUsesTheHighlightColours)
{
    // Sets the manager explicitly, so the result does not depend on the theme an earlier test
    // installed.
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    Create(MonthWidth(), MonthHeight(), 2024, 3);
    m_cal.SetDate(Day(2024, 3, 13));

    CClientDC dc(&m_cal);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, MonthWidth(), MonthHeight());
    CBitmap* pOld = mem.SelectObject(&bmp);
    m_cal.SendMessage(WM_PRINTCLIENT, (WPARAM)mem.GetSafeHdc(), PRF_CLIENT);

    CRect selected, other;
    ASSERT_TRUE(m_cal.GetDayRect(Day(2024, 3, 13), selected));
    ASSERT_TRUE(m_cal.GetDayRect(Day(2024, 3, 14), other));
    EXPECT_EQ(qvtpGlobalData.ColorHilite, mem.GetPixel(selected.left + 1, selected.top + 1));
    // An unselected neighbour must keep the window colour, which shows that only the chosen cell
    // was filled.
    EXPECT_EQ(qvtpGlobalData.ColorWindow, mem.GetPixel(other.left + 1, other.top + 1));
    // The day's digits in the highlight's text colour.
    int nText = 0;
    // Adds one for each pixel that has exactly the text colour. Smoothed edge pixels do not match,
    // so the test asks only for more than five and not for a fixed count.
    for (int y = selected.top; y < selected.bottom; y++)
        for (int x = selected.left; x < selected.right; x++)
            nText += mem.GetPixel(x, y) == qvtpGlobalData.ColorTextHilite;
    EXPECT_GT(nText, 5);
    mem.SelectObject(pOld);
}
