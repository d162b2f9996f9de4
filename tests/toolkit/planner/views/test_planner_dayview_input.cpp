// The day view driven by the user: keys moving the time selection, an appointment's edge
// dragged with the mouse, appointments dragged over the view from a data object (copies that
// switch between timed and all-day), and scrolling while they are dragged.
#include "planner_fixture.h"

#include <afxole.h>

using namespace planner_views;

namespace
{
class DayInput : public PlannerTest
{
protected:
    void TearDown() override
    {
        Shift(false);
        PlannerTest::TearDown();
    }
    CQVTPPlannerViewDay& View() { return *static_cast<CQVTPPlannerViewDay*>(m_pCtrl->GetCurrentView()); }

    static void Shift(bool bDown)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    CString Selection()
    {
        return Text(View().GetSelectionStart()) + _T(" - ") + Text(View().GetSelectionEnd());
    }
    // A point inside the slot of the date, 20 pixels into its day column.
    CPoint SlotPoint(const COleDateTime& date)
    {
        const CRect rect = View().GetRectFromDate(date);
        EXPECT_FALSE(rect.IsRectEmpty()) << "slot not shown: " << CStringA(Text(date)).GetString();
        return CPoint(rect.left + 20, rect.top + 2);
    }
    // Mouse messages at a client point; the cursor is put there too, as the view reads it.
    void Mouse(UINT message, CPoint point, WPARAM flags)
    {
        CPoint screen = point;
        m_pCtrl->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        m_pCtrl->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
};

} // namespace

// ---- keys -----------------------------------------------------------------------------------

TEST_F(DayInput, KeysMoveTheSelection)
{
    // 30-minute slots, working hours 9:00 to 17:00, Wednesday 11 March shown alone or as the
    // last of Monday to Wednesday.
    Make([](CQVTPPlannerManagerCtrl& p) {
        p.SetTimeScaleIndex(1, FALSE);
        p.SetWorkingHours(9.0, 17.0, FALSE);
    });
    struct
    {
        const char* name;
        int nFirstDay; // 9: three days 9-11; 11: one day
        int nDay, nFrom, nTo; // selection before: day, first slot start and last slot start (minutes)
        UINT vk;
        bool shift;
        const wchar_t* selection; // after
        int nFirstAfter;          // first shown day after
    } cases[] = {
        {"end: the last slot before the working end", 11, 11, 600, 600, VK_END, false,
         L"2026-03-11 16:30:00 - 2026-03-11 16:59:59", 11},
        {"shift+end keeps the start", 11, 11, 600, 600, VK_END, true, L"2026-03-11 10:00:00 - 2026-03-11 16:59:59", 11},
        {"home: the first working slot", 11, 11, 600, 660, VK_HOME, false,
         L"2026-03-11 09:00:00 - 2026-03-11 09:29:59", 11},
        {"up a slot", 11, 11, 600, 600, VK_UP, false, L"2026-03-11 09:30:00 - 2026-03-11 09:59:59", 11},
        {"down a slot", 11, 11, 600, 600, VK_DOWN, false, L"2026-03-11 10:30:00 - 2026-03-11 10:59:59", 11},
        {"shift+down grows the end", 11, 11, 600, 600, VK_DOWN, true, L"2026-03-11 10:00:00 - 2026-03-11 10:59:59", 11},
        {"up at midnight stays", 11, 11, 0, 0, VK_UP, false, L"2026-03-11 00:00:00 - 2026-03-11 00:29:59", 11},
        {"down at the last slot of one day stays", 11, 11, 1410, 1410, VK_DOWN, false,
         L"2026-03-11 23:30:00 - 2026-03-11 23:59:59", 11},
        {"down at the last slot of three days moves the range", 9, 11, 1410, 1410, VK_DOWN, false,
         L"2026-03-12 23:30:00 - 2026-03-12 23:59:59", 10},
        {"down from a day's last slot inside the range stays on the day", 9, 10, 1410, 1410, VK_DOWN, false,
         L"2026-03-10 23:30:00 - 2026-03-10 23:59:59", 9},
        {"left: the day before, shown alone", 11, 11, 600, 600, VK_LEFT, false,
         L"2026-03-10 10:00:00 - 2026-03-10 10:29:59", 10},
        {"right: the next day", 11, 11, 600, 600, VK_RIGHT, false, L"2026-03-12 10:00:00 - 2026-03-12 10:29:59", 12},
        {"shift+right inside the range extends the end", 9, 10, 600, 600, VK_RIGHT, true,
         L"2026-03-10 10:00:00 - 2026-03-11 10:29:59", 9},
        {"shift+right on the last day moves all with the range", 9, 11, 600, 600, VK_RIGHT, true,
         L"2026-03-12 10:00:00 - 2026-03-12 10:29:59", 10},
        {"left on the first day of three moves the range back", 9, 9, 600, 630, VK_LEFT, false,
         L"2026-03-08 10:00:00 - 2026-03-08 10:59:59", 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pCtrl->SetDateInterval(At(2026, 3, c.nFirstDay), At(2026, 3, 11));
        View().SetDate(At(2026, 3, c.nDay));
        const COleDateTime day = At(2026, 3, c.nDay);
        View().SetSelection(day + COleDateTimeSpan(0, 0, c.nFrom, 0), day + COleDateTimeSpan(0, 0, c.nTo + 29, 59),
                            FALSE);
        Shift(c.shift);
        m_pCtrl->SendMessage(WM_KEYDOWN, c.vk, 1);
        Shift(false);
        EXPECT_EQ(Selection(), CString(c.selection));
        EXPECT_EQ(Text(View().GetDateStart()), Text(At(2026, 3, c.nFirstAfter)));
        EXPECT_EQ(View().GetDayCount(), c.nFirstDay == 9 ? 3 : 1) << "the range keeps its days";
        EXPECT_TRUE(CQVTPPlannerView::IsSameDay(View().GetDate(), View().GetSelectionEnd()))
            << "the current date follows the end";
    }
}

TEST_F(DayInput, PageKeysScrollAPageOrGoToTheDayEnds)
{
    // A short window: a page of rows is less than half the day.
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(1, FALSE); }, CSize(600, 300));
    CQVTPPlannerViewDay& view = View();
    const int nPage = view.m_nScrollPage;
    ASSERT_LT(nPage, 18);
    ASSERT_GT(view.m_nScrollTotal, nPage) << "48 half hours do not fit";
    const COleDateTime day = At(2026, 3, 11);

    // At the top already: Page Up selects the day's first slot.
    view.OnVScroll(SB_TOP, 0, NULL);
    view.SetSelection(day + COleDateTimeSpan(0, 10, 0, 0), day + COleDateTimeSpan(0, 10, 29, 59), FALSE);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_PRIOR, 1);
    EXPECT_EQ(Selection(), CString(L"2026-03-11 00:00:00 - 2026-03-11 00:29:59"));
    EXPECT_EQ(view.m_nScrollOffset, 0);

    // From row 18 (9:00): a page of rows up, and the selection a page of slots earlier.
    ASSERT_TRUE(view.OnVScroll(SB_THUMBPOSITION, 18, NULL));
    view.SetSelection(day + COleDateTimeSpan(0, 12, 0, 0), day + COleDateTimeSpan(0, 12, 29, 59), FALSE);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_PRIOR, 1);
    EXPECT_EQ(view.m_nScrollOffset, std::max(0, 18 - nPage));
    const COleDateTime expected = day + COleDateTimeSpan(0, 12, 0, 0) - COleDateTimeSpan(0, 0, 30 * nPage, 0);
    EXPECT_EQ(Text(view.GetSelectionStart()), Text(expected));

    // At the bottom: Page Down selects the day's last slot.
    view.OnVScroll(SB_BOTTOM, 0, NULL);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_EQ(Selection(), CString(L"2026-03-11 23:30:00 - 2026-03-11 23:59:59"));

    // End scrolls the working end into view: its slot is the last row shown.
    view.OnVScroll(SB_TOP, 0, NULL);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(Selection(), CString(L"2026-03-11 17:30:00 - 2026-03-11 17:59:59")) << "working end 18:00";
    EXPECT_EQ(view.m_nScrollOffset, 35 - nPage + 1);

    // Keys the view does not use leave the selection.
    m_pCtrl->SendMessage(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(Selection(), CString(L"2026-03-11 17:30:00 - 2026-03-11 17:59:59"));
    EXPECT_FALSE(view.OnKeyDown(VK_TAB, 1, 0));
}

// Up and Down that take the selection past the first or the last row in view scroll the time
// area by one row so that the selected slot stays in view; inside the rows nothing scrolls.
TEST_F(DayInput, ArrowsPastTheRowsInViewScrollOneRow)
{
    // 30-minute slots from midnight in a short window: row r is the slot at r * 30 minutes.
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(1, FALSE); }, CSize(600, 300));
    CQVTPPlannerViewDay& view = View();
    const int nPage = view.m_nScrollPage;
    ASSERT_EQ(nPage, view.m_rectView.Height() / view.GetRowHeight()) << "whole rows in view";
    ASSERT_GT(view.m_nScrollTotal, nPage + 6);
    const COleDateTime day = At(2026, 3, 11);
    const struct
    {
        const char* name;
        int nOffset; // first row in view before
        int nRow;    // the selected slot's row before
        UINT vk;
        int nOffsetAfter;
    } cases[] = {
        {"down from the last row in view", 0, nPage - 1, VK_DOWN, 1},
        {"down inside the rows in view", 0, nPage - 2, VK_DOWN, 0},
        {"up from the first row in view", 5, 5, VK_UP, 4},
        {"up inside the rows in view", 5, 6, VK_UP, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        view.OnVScroll(SB_THUMBPOSITION, c.nOffset, NULL);
        ASSERT_EQ(view.m_nScrollOffset, c.nOffset);
        const COleDateTime slot = day + COleDateTimeSpan(0, 0, 30 * c.nRow, 0);
        view.SetSelection(slot, slot + COleDateTimeSpan(0, 0, 29, 59), FALSE);
        m_pCtrl->SendMessage(WM_KEYDOWN, c.vk, 1);
        const int nRowAfter = c.vk == VK_DOWN ? c.nRow + 1 : c.nRow - 1;
        EXPECT_EQ(Text(view.GetSelectionStart()), Text(day + COleDateTimeSpan(0, 0, 30 * nRowAfter, 0)));
        EXPECT_EQ(view.m_nScrollOffset, c.nOffsetAfter);
        EXPECT_GE(nRowAfter, view.m_nScrollOffset);
        EXPECT_LT(nRowAfter, view.m_nScrollOffset + nPage) << "the selected slot is in view";
    }
}

TEST_F(DayInput, ScrollCodesOutOfRangeOrWithoutEffectAreRefused)
{
    Make(nullptr, CSize(600, 300));
    CQVTPPlannerViewDay& view = View();
    view.OnVScroll(SB_TOP, 0, NULL);
    EXPECT_FALSE(view.OnVScroll(SB_LINEUP, 0, NULL)) << "already at the top";
    EXPECT_FALSE(view.OnVScroll(SB_ENDSCROLL, 0, NULL));
    EXPECT_TRUE(view.OnVScroll(SB_LINEDOWN, 0, NULL));
    EXPECT_EQ(view.m_nScrollOffset, 1);
    EXPECT_TRUE(view.OnVScroll(SB_BOTTOM, 0, NULL));
    EXPECT_EQ(view.m_nScrollOffset, view.m_nScrollTotal - view.m_nScrollPage + 1);
}

// ---- an edge dragged with the mouse ---------------------------------------------------------------

TEST_F(DayInput, DraggedBottomEdgeResizesAndIsStoredOrRefused)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11), FALSE, _T("Resize me"));
    const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
    const CPoint edge(P.left + 30, P.bottom - 2);
    ASSERT_EQ(View().HitTest(edge), HitAppointmentBottom);

    // Pressed on the bottom edge and dragged to the 12:00 row: the finish follows live.
    Mouse(WM_LBUTTONDOWN, edge, MK_LBUTTON);
    ASSERT_TRUE(m_pCtrl->IsTracking());
    Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 12)), MK_LBUTTON);
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 13:00:00")) << "the row under the mouse is included";
    EXPECT_EQ(pApp->GetDrawRect(COleDateTime(0.0)).Height(), 3 * View().GetRowHeight()) << "laid out again";
    m_owner.notices.clear();
    Mouse(WM_LBUTTONUP, SlotPoint(At(2026, 3, 11, 12)), 0);
    EXPECT_FALSE(m_pCtrl->IsTracking());
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_UPDATE_APPOINTMENT), 1);
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 13:00:00"));
    EXPECT_EQ(Selection(), CString(L"2026-03-11 10:00:00 - 2026-03-11 12:59:59"));

    // Refused by the owner: back to the interval of the press.
    m_owner.answers[QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    const CRect P2 = pApp->GetDrawRect(COleDateTime(0.0));
    Mouse(WM_LBUTTONDOWN, CPoint(P2.left + 30, P2.bottom - 2), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 15)), MK_LBUTTON);
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 16:00:00"));
    Mouse(WM_LBUTTONUP, SlotPoint(At(2026, 3, 11, 15)), 0);
    EXPECT_EQ(Text(pApp->GetStart()), CString(L"2026-03-11 10:00:00"));
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 13:00:00"));
}

TEST_F(DayInput, AKeyDuringAResizeEndsItWhereItIs)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11), FALSE, _T("Resize me"));
    const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
    Mouse(WM_LBUTTONDOWN, CPoint(P.left + 30, P.bottom - 2), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, SlotPoint(At(2026, 3, 11, 13)), MK_LBUTTON);
    m_pCtrl->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_FALSE(m_pCtrl->IsTracking()) << "the press is over";
    EXPECT_NE(::GetCapture(), m_pCtrl->GetSafeHwnd());
    EXPECT_EQ(Text(pApp->GetFinish()), CString(L"2026-03-11 14:00:00")) << "kept as reached";
    EXPECT_EQ(Selection(), CString(L"2026-03-11 10:00:00 - 2026-03-11 13:59:59")) << "not moved by the key";
}

// ---- appointments dragged over the view ---------------------------------------------------------------

TEST_F(DayInput, DraggedCopiesSwitchBetweenTimedAndAllDay)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment timed;
    timed.SetInterval(At(2026, 3, 5, 14), At(2026, 3, 5, 15));
    timed.SetDescription(_T("Timed"));
    CPlannerData data({&timed});
    CQVTPPlannerViewDay& view = View();
    const int x = view.GetDayRects()[0].left + 20;

    // Points are taken at each step: the all-day area may grow with the copies.
    const COleDateTime allDayArea(0.0), captionRow(1.0);
    struct
    {
        const char* name;
        COleDateTime where;
        DWORD keys;
        DWORD effect;
        bool allDay;
        const wchar_t* start;
        const wchar_t* finish;
        int feedback;
    } steps[] = {
        // A foreign drag lands the earliest start on the slot (its minutes past the hour kept).
        {"over 10:00", At(2026, 3, 11, 10), 0, DROPEFFECT_MOVE, false, L"2026-03-11 10:00:00",
         L"2026-03-11 11:00:00", 1},
        {"with Ctrl: a copy", At(2026, 3, 11, 10), MK_CONTROL, DROPEFFECT_COPY, false,
         L"2026-03-11 10:00:00", L"2026-03-11 11:00:00", 1},
        // Into the all-day area: an all-day appointment of the day, and a new layout.
        {"over the all-day area", allDayArea, 0, DROPEFFECT_MOVE, true,
         L"2026-03-11 00:00:00", L"2026-03-11 00:00:00", 2},
        // The caption row above it still counts as the all-day area: nothing changes.
        {"over the caption row", captionRow, 0, DROPEFFECT_MOVE, true, L"2026-03-11 00:00:00",
         L"2026-03-11 00:00:00", 0},
        // Back among the slots: timed again, and the layout again.
        {"over 12:00", At(2026, 3, 11, 12), 0, DROPEFFECT_MOVE, false, L"2026-03-11 12:00:00",
         L"2026-03-11 13:00:00", 2},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.name);
        const CPoint point = s.where == allDayArea   ? CPoint(x, view.m_nHeaderHeight + 2)
                             : s.where == captionRow ? CPoint(x, 2)
                                                     : SlotPoint(s.where);
        EXPECT_EQ(m_pCtrl->OnDragOver(data.Get(), s.keys, point), s.effect);
        EXPECT_EQ(view.m_nDragFeedbackChanged, s.feedback);
        ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
        const CQVTPAppointment* pCopy = view.GetDragAppointments()[0];
        EXPECT_EQ(!!pCopy->IsAllDay(), s.allDay);
        EXPECT_EQ(Text(pCopy->GetStart()), CString(s.start));
        EXPECT_EQ(Text(pCopy->GetFinish()), CString(s.finish));
        EXPECT_TRUE(pCopy->IsSelected());
        EXPECT_EQ(pCopy->GetDescription(), CString(L"Timed"));
    }
    EXPECT_EQ(view.m_nCurrentArea, HitClientArea);
    EXPECT_EQ(m_pCtrl->GetQueryAppointmentsCount(), 0) << "copies are not stored";

    // Leaving the control takes the copies away.
    m_pCtrl->OnDragLeave();
    EXPECT_EQ(view.GetDragAppointments().GetSize(), 0);
    EXPECT_EQ(m_pCtrl->GetDropEffect(), (DWORD)DROPEFFECT_NONE);
}

TEST_F(DayInput, DraggedAllDayAppointmentIsTimedAtTheSlot)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment allDay;
    allDay.SetInterval(At(2026, 3, 5), At(2026, 3, 6));
    allDay.SetAllDay(TRUE);
    CPlannerData data({&allDay});
    EXPECT_EQ(m_pCtrl->OnDragOver(data.Get(), 0, SlotPoint(At(2026, 3, 11, 15))), (DWORD)DROPEFFECT_MOVE);
    ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
    const CQVTPAppointment* pCopy = View().GetDragAppointments()[0];
    EXPECT_FALSE(pCopy->IsAllDay());
    EXPECT_EQ(Text(pCopy->GetStart()), CString(L"2026-03-11 15:00:00"));
    EXPECT_EQ(Text(pCopy->GetFinish()), CString(L"2026-03-11 15:00:00"));
}

TEST_F(DayInput, DataWithoutAppointmentsShowsNoCopies)
{
    Make(nullptr, CSize(600, 1200));
    const CPoint point = SlotPoint(At(2026, 3, 11, 10));
    {
        CPlannerData text;
        EXPECT_EQ(m_pCtrl->OnDragOver(text.Get(), 0, point), (DWORD)DROPEFFECT_NONE) << "no planner format";
        EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);
    }
    {
        // A million announced, one there: nothing is kept, the position's effect stands.
        CQVTPAppointment one;
        one.SetInterval(At(2026, 3, 5, 9), At(2026, 3, 5, 10));
        CPlannerData cut({&one}, 1000000);
        EXPECT_EQ(m_pCtrl->OnDragOver(cut.Get(), 0, SlotPoint(At(2026, 3, 11, 11))), (DWORD)DROPEFFECT_MOVE);
        EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);
    }
    {
        // A block that reads: the copy shows again.
        CQVTPAppointment one;
        one.SetInterval(At(2026, 3, 5, 9), At(2026, 3, 5, 10));
        CPlannerData good({&one});
        EXPECT_EQ(m_pCtrl->OnDragOver(good.Get(), 0, point), (DWORD)DROPEFFECT_MOVE);
        ASSERT_EQ(View().GetDragAppointments().GetSize(), 1);
        EXPECT_EQ(Text(View().GetDragAppointments()[0]->GetStart()), CString(L"2026-03-11 10:00:00"));
    }
    // A read-only control accepts nothing.
    m_pCtrl->OnDragLeave();
    m_pCtrl->SetReadOnly(TRUE);
    CQVTPAppointment one;
    one.SetInterval(At(2026, 3, 5, 9), At(2026, 3, 5, 10));
    CPlannerData good({&one});
    EXPECT_EQ(m_pCtrl->OnDragOver(good.Get(), 0, point), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(View().GetDragAppointments().GetSize(), 0);
}

TEST_F(DayInput, ScrollingWhileDraggingMovesTheCopies)
{
    Make(nullptr, CSize(600, 300));
    CQVTPPlannerViewDay& view = View();
    // The drop target scrolls whenever the view asks for it, wherever the point.
    for (CPoint point : {CPoint(0, 0), CPoint(300, 250), CPoint(-5, 900)})
        EXPECT_EQ(m_pCtrl->OnDragScroll(0, point), (DWORD)DROPEFFECT_SCROLL);
    // Scroll commands: high byte vertical (0 up, 1 down, 0xFF none), low byte horizontal.
    EXPECT_TRUE(m_pCtrl->OnScroll(0x01FF, 0, FALSE));
    EXPECT_TRUE(m_pCtrl->OnScroll(0x00FF, 0, FALSE));
    EXPECT_FALSE(m_pCtrl->OnScroll(0xFFFF, 0, FALSE)) << "no vertical part";
    EXPECT_FALSE(m_pCtrl->OnScroll(0xFF01, 0, FALSE)) << "horizontal only";

    ASSERT_TRUE(view.OnVScroll(SB_THUMBPOSITION, 8, NULL));
    CQVTPAppointment timed;
    timed.SetInterval(At(2026, 3, 5, 14, 20), At(2026, 3, 5, 15, 20));
    CPlannerData data({&timed});
    const CPoint point = SlotPoint(At(2026, 3, 11, 10));
    CPoint screen = point;
    m_pCtrl->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ASSERT_EQ(m_pCtrl->OnDragOver(data.Get(), 0, point), (DWORD)DROPEFFECT_MOVE);
    ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
    EXPECT_EQ(Text(view.GetDragAppointments()[0]->GetStart()), CString(L"2026-03-11 10:20:00"));

    // One row down under the resting cursor: the copy now starts an hour later.
    EXPECT_TRUE(m_pCtrl->OnScroll(0x01FF, 0, TRUE));
    EXPECT_EQ(view.m_nScrollOffset, 9);
    ASSERT_EQ(view.GetDragAppointments().GetSize(), 1);
    EXPECT_EQ(Text(view.GetDragAppointments()[0]->GetStart()), CString(L"2026-03-11 11:20:00"));
    EXPECT_EQ(Text(view.GetDragAppointments()[0]->GetFinish()), CString(L"2026-03-11 12:20:00"));
    EXPECT_EQ(Text(view.m_dtDragCurrent), CString(L"2026-03-11 11:00:00"));
    // And back up by a wheel notch.
    m_pCtrl->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(view.m_nScrollOffset, 8);
    EXPECT_EQ(Text(view.GetDragAppointments()[0]->GetStart()), CString(L"2026-03-11 10:20:00"));
    m_pCtrl->OnDragLeave();
}

// ---- scrolling an appointment into view, editing above the slots ---------------------------------

TEST_F(DayInput, AppointmentsAreScrolledIntoView)
{
    Make(nullptr, CSize(600, 300));
    CQVTPPlannerViewDay& view = View();
    CQVTPAppointment* pLate = Add(At(2026, 3, 11, 20), At(2026, 3, 11, 21), FALSE, _T("Late"));
    CQVTPAppointment* pEarly = Add(At(2026, 3, 11, 2), At(2026, 3, 11, 3), FALSE, _T("Early"));
    view.OnVScroll(SB_TOP, 0, NULL);
    const int nPage = view.m_nScrollPage;
    ASSERT_LT(nPage, 21) << "the evening is out of view";

    // Below the view: scrolled until its end is the last row shown.
    EXPECT_TRUE(m_pCtrl->EnsureVisible(pLate, FALSE));
    EXPECT_EQ(view.m_nScrollOffset, 21 - nPage);
    EXPECT_TRUE(pLate->IsVisible(COleDateTime(0.0)));
    // Already in view: nothing moves.
    EXPECT_TRUE(m_pCtrl->EnsureVisible(pLate, FALSE));
    EXPECT_EQ(view.m_nScrollOffset, 21 - nPage);
    // Above the view: scrolled until it is the first row.
    EXPECT_TRUE(m_pCtrl->EnsureVisible(pEarly, FALSE));
    EXPECT_EQ(view.m_nScrollOffset, 2);

    // All-day appointments without a scroll bar of their own always count as visible.
    CQVTPAppointment* pAllDay = Add(At(2026, 3, 11), At(2026, 3, 11), TRUE, _T("All day"));
    m_pCtrl->SetAllDayScrollBar(FALSE);
    EXPECT_TRUE(m_pCtrl->EnsureVisible(pAllDay, FALSE));
    EXPECT_EQ(view.m_nScrollOffset, 2);
}

TEST_F(DayInput, AllDayAppointmentsAreEditedInPlace)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11), At(2026, 3, 11), TRUE, _T("Holiday"));
    {
        CRect rect;
        m_pCtrl->GetClientRect(rect);
        CWindowDC screen(NULL);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
        dc.SelectObject(&bitmap);
        m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    }
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    const CRect rectText = pApp->GetTextRect(COleDateTime(0.0));
    ASSERT_FALSE(rectText.IsRectEmpty());
    ASSERT_LT(rectText.bottom, View().m_rectView.top) << "above the time slots";
    // A press on the selected appointment, then its release.
    EXPECT_TRUE(View().OnLButtonDown(0, rectText.CenterPoint()));
    EXPECT_TRUE(View().OnLButtonUp(0, rectText.CenterPoint()));
    EXPECT_TRUE(View().OnTimer(CQVTPPlannerView::IdEditTimer));
    ASSERT_NE(pApp->GetEditor(), (CQVTPAppointmentEdit*)NULL);
    pApp->GetEditor()->SetWindowText(_T("Public holiday"));
    EXPECT_TRUE(pApp->EndEdit(FALSE));
    EXPECT_EQ(pApp->GetDescription(), CString(L"Public holiday"));
}

// ---- scrolling an appointment into view -------------------------------------------------------------

// 30-minute slots in 500 pixels: not all 48 rows fit. An evening or night appointment out of
// sight scrolls the time area until it is whole in view; one in view changes nothing.
TEST_F(DayInput, EnsureAppointmentVisibleScrollsTheTimeArea)
{
    Make([](CQVTPPlannerManagerCtrl& p) {
        p.SetTimeScaleIndex(1, FALSE);
        p.SetWorkingHours(9.0, 17.0, FALSE);
    });
    CQVTPPlannerViewDay& view = View();
    ASSERT_LT(view.m_nScrollPage, 48) << "the rows must not all fit";
    EXPECT_FALSE(view.EnsureAppointmentVisible(NULL, FALSE));

    const struct
    {
        int nHour;
    } cases[] = {{21}, {1}, {22}, {10}};
    for (const auto& c : cases)
    {
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, c.nHour), At(2026, 3, 11, c.nHour, 30));
        m_pCtrl->AdjustLayout(FALSE);
        const int nBefore = view.m_nScrollOffset;
        const BOOL bWasVisible = pApp->IsVisible(At(2026, 3, 11));
        EXPECT_TRUE(view.EnsureAppointmentVisible(pApp, FALSE)) << c.nHour;
        EXPECT_TRUE(pApp->IsVisible(At(2026, 3, 11))) << c.nHour;
        const CRect rect = pApp->GetDrawRect(At(2026, 3, 11));
        EXPECT_GE(rect.top, view.GetRect().top - 1) << c.nHour;
        EXPECT_LE(rect.bottom, view.GetRect().bottom) << c.nHour;
        if (!bWasVisible)
        {
            EXPECT_NE(view.m_nScrollOffset, nBefore) << c.nHour;
        }
        // In view now: nothing moves.
        const int nAfter = view.m_nScrollOffset;
        EXPECT_TRUE(view.EnsureAppointmentVisible(pApp, FALSE)) << c.nHour;
        EXPECT_EQ(view.m_nScrollOffset, nAfter) << c.nHour;
    }

    // A long appointment counts as visible when the all-day area has no scroll bar of its own.
    m_pCtrl->SetAllDayScrollBar(FALSE);
    CQVTPAppointment* pLong = Add(At(2026, 3, 10), At(2026, 3, 12), TRUE);
    EXPECT_TRUE(view.EnsureAppointmentVisible(pLong, FALSE));
}
