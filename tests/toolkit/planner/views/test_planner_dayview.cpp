// The view base and the day view: date utilities, the selection with its slot snapping and
// clamping, geometry, placement into columns and all-day rows, hit testing, the pieces and
// rectangles the appointment painter leaves, the time-scale labels per locale, painting of
// the duration strip, and the in-place edit timer.
#include "planner_fixture.h"

#include "QVTPAppointmentDrawStruct.h"
#include "QVTPGlobalData.h"
#include "QVTPToolTipCtrl.h"
#include "QVTPTooltipManager.h"
#include "QVTPVisualManagerVS2012.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace planner_views;

namespace
{
class DayView : public PlannerTest
{
protected:
    // The font-based row height before the layout raises it: text height + 4, at least the
    // clock icon and the appointment image (16) plus 2.
    int FontRowHeight(CFont* pFont = &qvtpGlobalData.FontRegular)
    {
        CClientDC dc(&m_owner);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        const int nClock = m_pCtrl->GetClockIconSize().cy + 2;
        return std::max(std::max((int)tm.tmHeight + 4, nClock), 16 + 2);
    }
    CQVTPPlannerViewDay& View() { return *static_cast<CQVTPPlannerViewDay*>(m_pCtrl->GetCurrentView()); }

    const CQVTPAppointmentDrawStructEx* Piece(const CQVTPAppointment* pApp, const COleDateTime& day)
    {
        return pApp->GetDrawPieces().LookupEx(day);
    }
    // Paints the control as WM_PRINTCLIENT does, into a memory bitmap.
    void PaintInto(CDC& dc, CBitmap& bitmap)
    {
        CRect rect;
        m_pCtrl->GetClientRect(rect);
        CWindowDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
        dc.SelectObject(&bitmap);
        m_pCtrl->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    }
};

// A theme that supplies the planner's draw flags and records what the views ask of it.
class CDrawFlagsTheme : public CQVTPVisualManager
{
    DECLARE_DYNCREATE(CDrawFlagsTheme)
public:
    static constexpr COLORREF kSelection = RGB(12, 34, 56);
    static DWORD s_dwFlags;
    static int s_nAsked;
    static std::vector<DWORD> s_colourFlags;
    static std::vector<CString> s_headers;
    static void Reset(DWORD dwFlags)
    {
        s_dwFlags = dwFlags;
        s_nAsked = 0;
        s_colourFlags.clear();
        s_headers.clear();
    }

    DWORD GetPlannerDrawFlags() override
    {
        s_nAsked++;
        return s_dwFlags;
    }
    COLORREF GetPlannerAppointmentColors(CQVTPPlannerView* pView, BOOL bSelected, BOOL bSimple, DWORD dwDrawFlags,
                                         COLORREF& clrBack1, COLORREF& clrFrame1, COLORREF& clrBorder1,
                                         COLORREF& clrBorder2, COLORREF& clrText) override
    {
        s_colourFlags.push_back(dwDrawFlags);
        return CQVTPVisualManager::GetPlannerAppointmentColors(pView, bSelected, bSimple, dwDrawFlags, clrBack1,
                                                               clrFrame1, clrBorder1, clrBorder2, clrText);
    }
    void OnDrawPlannerHeader(CDC*, CQVTPPlannerView*, CRect, const CString& strText, COLORREF, int, BOOL) override
    {
        s_headers.push_back(strText);
    }
    COLORREF GetPlannerSelectionColor(CQVTPPlannerView*) override { return kSelection; }
};
IMPLEMENT_DYNCREATE(CDrawFlagsTheme, CQVTPVisualManager)
DWORD CDrawFlagsTheme::s_dwFlags = 0;
int CDrawFlagsTheme::s_nAsked = 0;
std::vector<DWORD> CDrawFlagsTheme::s_colourFlags;
std::vector<CString> CDrawFlagsTheme::s_headers;

class DayViewTheme : public DayView
{
protected:
    void TearDown() override
    {
        DayView::TearDown();
        CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    }
};
} // namespace

TEST(PlannerViewUtilities, TimeDeltaMinutesByIndex)
{
    const int expected[] = {60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1, 60};
    for (int i = 0; i <= 11; i++)
        EXPECT_EQ(CQVTPPlannerView::GetTimeDeltaMinutes(i), expected[i]) << i;
    EXPECT_EQ(CQVTPPlannerView::GetTimeDeltaMinutes(-1), 60);
}

TEST(PlannerViewUtilities, AppointmentOnDate)
{
    CQVTPAppointment timed, zero, allDay;
    timed.SetInterval(At(2026, 3, 1, 10), At(2026, 3, 3));
    zero.SetInterval(At(2026, 3, 1), At(2026, 3, 1));
    allDay.SetInterval(At(2026, 3, 1), At(2026, 3, 3));
    allDay.SetAllDay(TRUE);
    struct
    {
        const CQVTPAppointment* pApp;
        int nDay;
        bool on;
    } cases[] = {
        {&timed, 1, true}, {&timed, 2, true}, {&timed, 3, false}, {&timed, 28, false},
        {&zero, 1, true},  {&zero, 2, false}, {&allDay, 1, true}, {&allDay, 2, true},
        {&allDay, 3, true}, {&allDay, 4, false},
    };
    for (const auto& c : cases)
    {
        const COleDateTime day = c.nDay == 28 ? At(2026, 2, 28, 12) : At(2026, 3, c.nDay, 12);
        EXPECT_EQ(!!CQVTPPlannerView::IsAppointmentOnDate(c.pApp, day), c.on)
            << (c.pApp == &timed ? "timed" : c.pApp == &zero ? "zero" : "all-day") << " day " << c.nDay;
    }
}

TEST(PlannerViewUtilities, WeekStartKeepsTheTimeOfDay)
{
    // Wednesday 11 March 2026: Sunday 8th, Monday 9th.
    EXPECT_EQ(Text(CQVTPPlannerView::GetWeekStart(At(2026, 3, 11, 15), 1)), CString(L"2026-03-08 15:00:00"));
    EXPECT_EQ(Text(CQVTPPlannerView::GetWeekStart(At(2026, 3, 11, 15), 2)), CString(L"2026-03-09 15:00:00"));
    EXPECT_EQ(Text(CQVTPPlannerView::GetWeekStart(At(2026, 3, 9), 2)), CString(L"2026-03-09 00:00:00"));
}

TEST(AppointmentPieces, ConsecutiveDaysOfEqualHeightJoin)
{
    CQVTPAppointment app;
    app.SetInterval(At(2026, 3, 2, 10), At(2026, 3, 4, 14));
    app.SetDrawRect(CRect(0, 10, 100, 30), At(2026, 3, 2));
    app.SetDrawRect(CRect(100, 10, 200, 30), At(2026, 3, 3));
    app.SetDrawRect(CRect(200, 10, 300, 30), At(2026, 3, 4));
    ASSERT_EQ(app.GetDrawPieces().GetCount(), 1);
    EXPECT_EQ(app.GetDrawPieces().GetEx(0)->m_rect, CRect(0, 10, 300, 30));
    EXPECT_EQ(app.GetDrawPieces().GetEx(0)->m_nBorder, 3);

    CQVTPAppointment two;
    two.SetInterval(At(2026, 3, 2, 10), At(2026, 3, 3, 14));
    two.SetDrawRect(CRect(0, 10, 100, 30), At(2026, 3, 2));
    two.SetDrawRect(CRect(100, 40, 200, 60), At(2026, 3, 3));
    ASSERT_EQ(two.GetDrawPieces().GetCount(), 2);
    EXPECT_EQ(two.GetDrawPieces().GetEx(0)->m_nBorder, 1);
    EXPECT_EQ(two.GetDrawPieces().GetEx(1)->m_nBorder, 2);
}

// An appointment that ends at midnight has no piece of its own on the day of its finish: the
// piece of the day before holds the end, and the finish's day finds that piece.
TEST(AppointmentPieces, AFinishAtMidnightEndsThePieceOfTheDayBefore)
{
    CQVTPAppointment late;
    late.SetInterval(At(2026, 3, 2, 22), At(2026, 3, 3));
    late.SetDrawRect(CRect(0, 200, 100, 240), At(2026, 3, 2));
    ASSERT_EQ(late.GetDrawPieces().GetCount(), 1);
    EXPECT_EQ(late.GetDrawPieces().GetEx(0)->m_nBorder, 3) << "beginning and end in one piece";
    late.SetDrawRect(CRect(100, 0, 200, 10), At(2026, 3, 3));  // the finish's day: its rectangle is not used
    ASSERT_EQ(late.GetDrawPieces().GetCount(), 1);
    EXPECT_EQ(late.GetDrawPieces().GetEx(0)->m_rect, CRect(0, 200, 100, 240));
    EXPECT_EQ(late.GetDrawPieces().LookupEx(At(2026, 3, 3)), late.GetDrawPieces().LookupEx(At(2026, 3, 2)));

    // Two days and a night, from Monday 20:00 to Wednesday 00:00, in pieces of different heights:
    // Tuesday's piece carries the end, and Wednesday has none of its own.
    CQVTPAppointment longer;
    longer.SetInterval(At(2026, 3, 2, 20), At(2026, 3, 4));
    longer.SetDrawRect(CRect(0, 10, 100, 30), At(2026, 3, 2));
    longer.SetDrawRect(CRect(100, 40, 200, 60), At(2026, 3, 3));
    ASSERT_EQ(longer.GetDrawPieces().GetCount(), 2);
    EXPECT_EQ(longer.GetDrawPieces().GetEx(0)->m_nBorder, 1);
    EXPECT_EQ(longer.GetDrawPieces().GetEx(1)->m_nBorder, 2);
    EXPECT_EQ(longer.GetDrawPieces().LookupEx(At(2026, 3, 4)), longer.GetDrawPieces().GetEx(1));
}

TEST(AppointmentPieces, HitEdgesByBorderBits)
{
    // A timed piece holding only the beginning: a top edge, no bottom edge.
    CQVTPAppointment timed;
    timed.SetInterval(At(2026, 3, 2, 22), At(2026, 3, 3, 1));
    timed.SetDrawRect(CRect(10, 100, 110, 200), At(2026, 3, 2));
    timed.SetVisible(TRUE, At(2026, 3, 2));
    CQVTPAppointmentDrawStructEx* pDS = timed.GetDrawPieces().LookupEx(At(2026, 3, 2));
    ASSERT_NE(pDS, (CQVTPAppointmentDrawStructEx*)NULL);
    pDS->m_rectText = CRect(20, 101, 109, 199);
    pDS->m_rectEdit = CRect(18, 101, 109, 199);
    struct
    {
        CPoint pt;
        int hit;
    } cases[] = {
        {CPoint(50, 102), CQVTPAppointment::HitTop},    {CPoint(50, 197), CQVTPAppointment::HitInside},
        {CPoint(15, 150), CQVTPAppointment::HitMove},   {CPoint(50, 150), CQVTPAppointment::HitInside},
        {CPoint(50, 250), CQVTPAppointment::HitNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timed.HitTest(c.pt), c.hit) << c.pt.x << "," << c.pt.y;
}

TEST_F(DayView, SelectionSnapsToSlots)
{
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(3, FALSE); });
    struct
    {
        COleDateTime s, e;
        const wchar_t* start;
        const wchar_t* end;
    } cases[] = {
        {At(2026, 3, 11, 10, 7), At(2026, 3, 11, 10, 52, 59), L"2026-03-11 10:00:00", L"2026-03-11 10:59:59"},
        // Dragged upward: the later end covers its slot, the earlier starts at its slot.
        {At(2026, 3, 11, 11, 44, 59), At(2026, 3, 11, 10, 15), L"2026-03-11 11:44:59", L"2026-03-11 10:15:00"},
        // Equal ends are snapped as well: 10:07 is the slot 10:00 to 10:14:59, not 10:07 to 10:21:59.
        {At(2026, 3, 11, 10, 7), At(2026, 3, 11, 10, 7), L"2026-03-11 10:00:00", L"2026-03-11 10:14:59"},
        {At(2026, 3, 11, 10, 50), At(2026, 3, 11, 10, 50), L"2026-03-11 10:45:00", L"2026-03-11 10:59:59"},
        // Clamped to the day shown.
        {At(2026, 3, 9, 10), At(2026, 3, 11, 10), L"2026-03-11 00:00:00", L"2026-03-11 10:14:59"},
        {At(2026, 3, 12, 10), At(2026, 3, 13, 10), L"2026-03-11 23:59:59", L"2026-03-11 23:59:59"},
    };
    for (const auto& c : cases)
    {
        View().SetSelection(c.s, c.e, FALSE);
        EXPECT_EQ(Text(View().GetSelectionStart()), CString(c.start));
        EXPECT_EQ(Text(View().GetSelectionEnd()), CString(c.end));
    }
}

TEST_F(DayView, WholeDayFlagsFollowTheSelection)
{
    Make();
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));
    View().SetSelection(At(2026, 3, 10), At(2026, 3, 11, 23, 59, 59), FALSE);
    ASSERT_EQ(View().m_arWholeDay.GetSize(), 3);
    EXPECT_EQ(View().m_arWholeDay[0], 0);
    EXPECT_EQ(View().m_arWholeDay[1], 1);
    EXPECT_EQ(View().m_arWholeDay[2], 1);
}

TEST_F(DayView, TimeScaleWidthByDelta)
{
    Make();
    const int h0 = FontRowHeight();
    EXPECT_EQ(View().m_rectTimeBar.Width(), (int)(h0 * 2.5) + 5);
    m_pCtrl->SetTimeScaleIndex(1);
    EXPECT_EQ(View().m_rectTimeBar.Width(), (int)(h0 * 3.0) + 5);
}

// WM_SETFONT gives the font to the view shown and lays it out again: the rows take the new
// text height; WM_GETFONT answers the view's font.
TEST_F(DayView, SetFontMessageResizesTheRows)
{
    Make();
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(240, _T("Tahoma")));
    const int nExpected = FontRowHeight(&font);
    ASSERT_GT(nExpected, FontRowHeight()) << "a font taller than the default";
    EXPECT_EQ(m_pCtrl->SendMessage(WM_SETFONT, (WPARAM)font.GetSafeHandle(), TRUE), 0);
    EXPECT_EQ(View().GetRowHeight(), nExpected);
    LOGFONT given = {}, answered = {};
    font.GetLogFont(&given);
    const HFONT hAnswer = (HFONT)m_pCtrl->SendMessage(WM_GETFONT);
    ASSERT_TRUE(hAnswer != NULL);
    ASSERT_NE(::GetObject(hAnswer, sizeof(answered), &answered), 0);
    EXPECT_EQ(answered.lfHeight, given.lfHeight);
    EXPECT_STREQ(answered.lfFaceName, given.lfFaceName);
}

// The current-time line's minute timer runs while now (Wednesday 10:30) lies in the days and
// hours shown, and stops when a layout or a time change finds it outside.
static COleDateTime s_dtDayViewClock;
static COleDateTime MovableClock()
{
    return s_dtDayViewClock;
}

TEST_F(DayView, CurrentTimeTimerRunsOnlyWhileNowIsShown)
{
    Make();
    EXPECT_TRUE(View().IsCurrentTimeVisible());
    EXPECT_NE(View().m_nTimeLineTimer, 0u) << "today at 10:30 is shown";
    m_pCtrl->SetDate(At(2026, 3, 12));
    EXPECT_FALSE(View().IsCurrentTimeVisible());
    EXPECT_EQ(View().m_nTimeLineTimer, 0u) << "Thursday alone";
    m_pCtrl->SetDate(At(2026, 3, 11));
    ASSERT_NE(View().m_nTimeLineTimer, 0u);
    m_pCtrl->SetViewHours(11.0, 23.0);
    EXPECT_EQ(View().m_nTimeLineTimer, 0u) << "10:30 is before the first hour shown";
    m_pCtrl->SetViewHours(0.0, 23.0);
    ASSERT_NE(View().m_nTimeLineTimer, 0u);

    // The clock passes midnight: the next time change stops the timer.
    s_dtDayViewClock = At(2026, 3, 12, 0, 0, 1);
    CQVTPPlannerManagerCtrl::SetClock(&MovableClock);
    m_pCtrl->SendMessage(WM_TIMECHANGE);
    EXPECT_EQ(View().m_nTimeLineTimer, 0u);
    EXPECT_EQ(Text(View().m_dtTimeLine), CString(L"2026-03-12 00:00:01"));
}

TEST_F(DayView, GeometryFillsTheWindowWithWholeRows)
{
    Make(nullptr, CSize(600, 2000));
    const CQVTPPlannerViewDay& view = View();
    // Tall enough for every row: the slots end at the bottom, the all-day area takes the rest.
    EXPECT_EQ(view.m_rectView.bottom, 2000);
    EXPECT_EQ(view.m_rectView.Height(), 24 * view.GetRowHeight());
    EXPECT_EQ(view.m_nHeaderHeight + view.m_nHeaderAllDayHeight + view.m_rectView.Height(), 2000);
    EXPECT_GE(view.m_nHeaderAllDayHeight, view.GetRowHeight() + 2);
}

TEST_F(DayView, OverlappingAppointmentsShareColumns)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* a = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10));
    CQVTPAppointment* b = Add(At(2026, 3, 11, 9, 30), At(2026, 3, 11, 11));
    CQVTPAppointment* c = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 12));
    // Adding re-queries: the array holds the stored objects themselves.
    const CRect day = View().GetDayRects()[0];
    const int w = day.Width() / 2;
    const COleDateTime d = At(2026, 3, 11);
    EXPECT_EQ(a->GetDrawRect(d).left, day.left);
    EXPECT_EQ(a->GetDrawRect(d).right, day.left + w - 3);
    EXPECT_EQ(c->GetDrawRect(d).left, day.left);
    EXPECT_EQ(c->GetDrawRect(d).right, day.left + w - 3);
    EXPECT_EQ(b->GetDrawRect(d).left, day.left + w);
    EXPECT_EQ(b->GetDrawRect(d).right, day.right - 6);
    // Touching appointments share a column: A ends where C starts.
    EXPECT_EQ(a->GetDrawRect(d).bottom, c->GetDrawRect(d).top);
    // One row per hour: A is one row high.
    EXPECT_EQ(a->GetDrawRect(d).Height(), View().GetRowHeight());
}

TEST_F(DayView, TimedPiecesAcrossMidnightAndOfZeroLength)
{
    Make(nullptr, CSize(600, 1200));
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 10));
    CQVTPAppointment* night = Add(At(2026, 3, 9, 22), At(2026, 3, 10, 1));
    CQVTPAppointment* zero = Add(At(2026, 3, 9, 8), At(2026, 3, 9, 8));
    const int h = View().GetRowHeight();
    const CRect day1 = View().GetDayRects()[0], day2 = View().GetDayRects()[1];
    const int top1 = day1.top - View().GetFirstVisibleRow() * h;
    const int top2 = day2.top - View().GetFirstVisibleRow() * h;
    ASSERT_EQ(night->GetDrawPieces().GetCount(), 2);
    const CQVTPAppointmentDrawStructEx* p1 = Piece(night, At(2026, 3, 9));
    const CQVTPAppointmentDrawStructEx* p2 = Piece(night, At(2026, 3, 10));
    ASSERT_TRUE(p1 != NULL && p2 != NULL);
    EXPECT_EQ(p1->m_rect.top, 22 * h + top1 - 1);
    EXPECT_EQ(p1->m_rect.bottom, 24 * h + top1 - 1);
    EXPECT_EQ(p1->m_nBorder, 1);
    EXPECT_EQ(p2->m_rect.top, top2 - 1);
    EXPECT_EQ(p2->m_rect.bottom, h + top2 - 1);
    EXPECT_EQ(p2->m_nBorder, 2);
    EXPECT_EQ(zero->GetDrawRect(At(2026, 3, 9)).Height(), h);
}

TEST_F(DayView, LongAppointmentsTakeTheLowestFreeRow)
{
    Make(nullptr, CSize(700, 1200));
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));
    CQVTPAppointment* a = Add(At(2026, 3, 9), At(2026, 3, 10), TRUE, _T("A"));
    CQVTPAppointment* b = Add(At(2026, 3, 10), At(2026, 3, 10), TRUE, _T("B"));
    CQVTPAppointment* c = Add(At(2026, 3, 11), At(2026, 3, 11), TRUE, _T("C"));
    const int h = View().GetRowHeight();
    const int rowA = a->GetDrawRect(At(2026, 3, 9)).top;
    EXPECT_EQ(a->GetDrawRect(At(2026, 3, 9)), a->GetDrawRect(At(2026, 3, 10))) << "one joined bar";
    EXPECT_EQ(b->GetDrawRect(At(2026, 3, 10)).top, rowA + h + 2);
    EXPECT_EQ(c->GetDrawRect(At(2026, 3, 11)).top, rowA);
    EXPECT_EQ(rowA, View().m_nHeaderHeight + 1);
}

TEST_F(DayView, AllDayAreaScrollsBeyondHalfTheView)
{
    Make(nullptr, CSize(600, 300));
    for (int i = 0; i < 10; i++)
        Add(At(2026, 3, 11), At(2026, 3, 11), TRUE);
    EXPECT_EQ(View().m_nHeaderScrollTotal, 9);
    EXPECT_LE(View().m_nHeaderAllDayHeight, (300 - View().m_nHeaderHeight) / 2 + View().GetRowHeight());
}

TEST_F(DayView, HitTestAreasDatesAndIcons)
{
    Make(nullptr, CSize(600, 400));
    const CQVTPPlannerViewDay& view = View();
    const int yTime = view.m_rectView.top + 2;
    EXPECT_EQ(view.HitTestArea(CPoint(view.m_rectView.left + 20, 2)), HitHeader);
    EXPECT_EQ(view.HitTestArea(CPoint(view.m_rectView.left + 20, view.m_nHeaderHeight + 2)), HitAllDayArea);
    EXPECT_EQ(view.HitTestArea(CPoint(view.m_rectView.left + 20, yTime)), HitClientArea);
    EXPECT_EQ(view.HitTestArea(CPoint(5, yTime)), HitTimeBar);
    EXPECT_EQ(view.HitTestArea(CPoint(5, 2)), HitNowhere);

    // The view's top edge is the day itself; below it the slot of the row under the point.
    EXPECT_EQ(Text(view.GetDateFromPoint(CPoint(view.m_rectView.left + 20, view.m_rectView.top))),
              CString(L"2026-03-11 00:00:00"));
    const int nRow = view.GetFirstVisibleRow();
    EXPECT_EQ(Text(view.GetDateFromPoint(CPoint(view.m_rectView.left + 20, yTime + view.GetRowHeight()))),
              Text(At(2026, 3, 11) + COleDateTimeSpan(0, nRow + 1, 0, 0)));
    // In the time scale: the current date at the row's time.
    EXPECT_EQ(Text(view.GetDateFromPoint(CPoint(5, yTime))), Text(At(2026, 3, 11) + COleDateTimeSpan(0, nRow, 0, 0)));
}

// Three days over 700 pixels right of the time scale: columns of round(700 / 3) = 233 pixels,
// so the last pixel (699) counts as a fourth column, which is the last day shown; the point
// keeps the time of its row.
TEST_F(DayView, PointsBeyondTheLastWholeColumnFallInTheLastDay)
{
    Make(nullptr, CSize(600, 400));
    m_pCtrl->SetDateInterval(At(2026, 3, 9), At(2026, 3, 11));
    const int nOther = 600 - (View().m_rectView.right - View().m_rectTimeBar.right);
    m_pCtrl->SetWindowPos(NULL, 0, 0, 700 + nOther, 400, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    const int x0 = View().m_rectTimeBar.right;
    ASSERT_EQ(View().m_rectView.right - x0, 700);
    ASSERT_EQ(View().GetDayCount(), 3);
    const int yRow = View().m_rectView.top + 2;
    const COleDateTimeSpan rowTime(0, View().GetFirstVisibleRow(), 0, 0);
    const struct
    {
        int dx;
        COleDateTime day;
    } cases[] = {
        {232, At(2026, 3, 9)},  // the last pixel of the first column
        {233, At(2026, 3, 10)}, // the first of the second
        {698, At(2026, 3, 11)}, // inside the third
        {699, At(2026, 3, 11)}, // the fourth column's first pixel: still the last day
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(View().GetDateFromPoint(CPoint(x0 + c.dx, yRow))), Text(c.day + rowTime)) << c.dx;
        EXPECT_EQ(Text(View().GetDateFromPoint(CPoint(x0 + c.dx, 2))), Text(c.day)) << c.dx << " on the caption";
    }
}

TEST_F(DayView, IconsWinOverAppointmentsUnderThem)
{
    // Icons inside each day cell: the down icon of a hidden late appointment lies on a long
    // visible one.
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetDrawFlags(0x2000); }, CSize(600, 400));
    CQVTPAppointment* pLong = Add(At(2026, 3, 11, 6), At(2026, 3, 11, 23));
    Add(At(2026, 3, 11, 23), At(2026, 3, 11, 23, 30));
    ASSERT_EQ(View().GetDownRects().GetSize(), 1) << "the window shows about 20 of the 24 rows";
    const CRect rectDown = View().GetDownRects()[0];
    const CPoint pt(rectDown.left + 1, rectDown.top + 1);
    ASSERT_TRUE(pLong->GetDrawRect(COleDateTime(0.0)).PtInRect(pt));
    EXPECT_EQ(View().HitTest(pt), HitDownIcon);
    m_pCtrl->SetDrawFlags(0x3000);
    EXPECT_GE(View().HitTest(pt), HitAppointment) << "no icons: the appointment";
}

// Hidden appointments give one up and one down icon per area at the time scale's right edge, or,
// with the icons inside the cells (0x2000), icons at each day's right edge, raised by half the
// spare row height when centred (0x4000).
TEST_F(DayView, UpDownIconsSitAtTheTimeScaleOrInTheCells)
{
    Make(nullptr, CSize(600, 400));
    const CSize icon = m_pCtrl->GetUpDownIconSize();
    ASSERT_GT(icon.cx, 0);
    auto iconAt = [&](int x, int y) { return CRect(x, y, x + icon.cx, y + icon.cy); };
    Add(At(2026, 3, 11, 1), At(2026, 3, 11, 2));
    Add(At(2026, 3, 11, 23), At(2026, 3, 11, 23, 30));
    const CQVTPPlannerViewDay& view = View();
    ASSERT_LT(view.GetFirstVisibleRow() + view.m_nScrollPage, 24) << "the window must hide the last rows";

    View().OnVScroll(SB_TOP, 0, NULL);
    const CRect& bar = view.m_rectTimeBar;
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0], iconAt(bar.right - icon.cx, bar.bottom - icon.cy - 1));
    EXPECT_EQ(view.GetUpRects().GetSize(), 0);

    View().OnVScroll(SB_BOTTOM, 0, NULL);
    ASSERT_GT(view.GetFirstVisibleRow(), 2);
    ASSERT_EQ(view.GetUpRects().GetSize(), 1);
    EXPECT_EQ(view.GetUpRects()[0],
              iconAt(bar.right - icon.cx, bar.top + view.m_nHeaderHeight + view.m_nHeaderAllDayHeight + 1));
    EXPECT_EQ(view.GetDownRects().GetSize(), 0);

    // Inside the cells, centred in a row: the up icon at the cell's top right.
    m_pCtrl->SetDrawFlags(0x2000 | 0x4000);
    m_pCtrl->AdjustLayout(FALSE);
    ASSERT_EQ(view.GetUpRects().GetSize(), 1);
    const CRect cell = view.GetDayRects()[0];
    const int d = (view.GetRowHeight() - icon.cy) / 2;
    EXPECT_EQ(view.GetUpRects()[0], iconAt(cell.right - icon.cx, cell.top + d));
    View().OnVScroll(SB_TOP, 0, NULL);
    ASSERT_EQ(view.GetDownRects().GetSize(), 1);
    EXPECT_EQ(view.GetDownRects()[0], iconAt(cell.right - icon.cx, cell.bottom - icon.cy - d - 1));
    m_pCtrl->SetDrawFlags(0);
    m_pCtrl->AdjustLayout(FALSE);

    // The all-day area scrolled to its top: the long appointments below it give a down icon
    // at the time scale, just above the time area.
    for (int i = 0; i < 10; i++)
        Add(At(2026, 3, 11), At(2026, 3, 11), TRUE);
    ASSERT_GT(view.m_nHeaderScrollTotal, 0);
    EXPECT_EQ(view.m_arAllDayUpRects.GetSize(), 0);
    ASSERT_EQ(view.m_arAllDayDownRects.GetSize(), 1);
    EXPECT_EQ(view.m_arAllDayDownRects[0],
              iconAt(bar.right - icon.cx, bar.top + view.m_nHeaderHeight + view.m_nHeaderAllDayHeight - icon.cy - 1));
}

TEST_F(DayView, PiecesOfTheAppointmentPainter)
{
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(1, FALSE); }, CSize(600, 2400));
    CQVTPAppointment* whole = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 9, 30), FALSE, _T("Whole slot"));
    CQVTPAppointment* part = Add(At(2026, 3, 11, 14, 10), At(2026, 3, 11, 14, 40), FALSE, _T("Part"));
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);

    const int h = View().GetRowHeight();
    const COleDateTime zero(0.0);
    // 09:00-09:30 in 30-minute slots: one row, the bar fills it, no time text; the text starts
    // right of the bar (the editor 8 pixels in, then one more for its inner edge).
    const CRect P1 = whole->GetDrawRect(zero);
    EXPECT_EQ(P1.Height(), h);
    EXPECT_EQ(whole->GetEditRect(zero).left, P1.left + 9);
    // 09:10-09:40: two slots.
    const CRect P2 = part->GetDrawRect(zero);
    EXPECT_EQ(P2.Height(), 2 * h);
    EXPECT_FALSE(whole->IsTruncated(zero));
}

// In 30-minute slots the bar at a piece's left edge shows the minutes inside its first and last
// slot: 14:10-14:40 covers 14:00-15:00 and its bar runs from a third of a slot below the top to
// two thirds of a slot above the bottom; a whole slot is filled; a zero-length appointment shows
// a triangle with its right angle at the top right.
TEST_F(DayView, DurationBarMarksTheMinutesInsideItsSlots)
{
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(1, FALSE); }, CSize(600, 2400));
    const COLORREF clrBar = RGB(10, 20, 200);
    CQVTPAppointment* part = Add(At(2026, 3, 11, 14, 10), At(2026, 3, 11, 14, 40), FALSE, _T("Part"));
    CQVTPAppointment* whole = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 9, 30), FALSE, _T("Whole"));
    CQVTPAppointment* zero = Add(At(2026, 3, 11, 11), At(2026, 3, 11, 11), FALSE, _T("Zero"));
    for (CQVTPAppointment* pApp : {part, whole, zero})
        pApp->SetDurationColor(clrBar);
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    const int h = View().GetRowHeight();
    const COleDateTime all(0.0);
    const CRect pp = part->GetDrawRect(all), pw = whole->GetDrawRect(all), pz = zero->GetDrawRect(all);
    ASSERT_EQ(pp.Height(), 2 * h);
    const int barTop = pp.top + h / 3, barBottom = pp.bottom - 2 * h / 3;  // trunc(h/3), trunc(2h/3)
    const struct
    {
        const char* where;
        CPoint point;
        bool bBar;
    } cases[] = {
        {"part: above the bar", CPoint(pp.left + 3, barTop - 1), false},
        {"part: top of the bar", CPoint(pp.left + 3, barTop + 1), true},
        {"part: bottom of the bar", CPoint(pp.left + 3, barBottom - 2), true},
        {"part: below the bar", CPoint(pp.left + 3, barBottom + 1), false},
        {"whole: first row", CPoint(pw.left + 3, pw.top + 1), true},
        {"whole: last row", CPoint(pw.left + 3, pw.bottom - 2), true},
        {"zero: inside the triangle", CPoint(pz.left + 5, pz.top + 2), true},
        {"zero: below its long side", CPoint(pz.left + 1, pz.top + 5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dc.GetPixel(c.point) == clrBar, c.bBar) << c.where;
}

// A piece that shows its times and has no room for its description beside them, but is higher
// than two lines, starts the description on the second line at its left (past the bar) and
// wraps it into the lines that fit.
TEST_F(DayView, ALongDescriptionGoesBelowTheTimesAndWraps)
{
    Make([](CQVTPPlannerManagerCtrl& p) { p.SetTimeScaleIndex(1, FALSE); }, CSize(600, 2400));
    const COLORREF clrFill = RGB(250, 250, 250);
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 14, 10), At(2026, 3, 11, 14, 40), FALSE,
                                 _T("Review of the rolling schedule with the mill crew, the planners and the "
                                    "maintenance team before the next campaign"));
    pApp->SetBackgroundColor(clrFill);
    m_pCtrl->AdjustLayout(FALSE);
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);

    CClientDC screen(m_pCtrl);
    CFont* pOld = screen.SelectObject(View().GetFont());
    const int nTimes = screen.GetTextExtent(pApp->GetStartText() + _T("-") + pApp->GetFinishText()).cx;
    const int nSpace = screen.GetTextExtent(_T(" ")).cx;
    const int th = screen.GetTextExtent(pApp->GetDescription()).cy;
    screen.SelectObject(pOld);

    const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
    ASSERT_GT(P.Height(), 3 * th) << "room for the times and two more lines";
    auto ink = [&](const CRect& area) {
        int n = 0;
        for (int y = area.top; y < area.bottom; y++)
            for (int x = area.left; x < area.right; x++)
                n += dc.GetPixel(x, y) != clrFill ? 1 : 0;
        return n;
    };
    // The bar ends 7 pixels in; the times are drawn 4 pixels past it, the description would
    // follow them on the first line, and goes 4 pixels past the bar on the lines below.
    const int xText = P.left + 7 + 4;
    const int yFirst = P.top + 1;
    EXPECT_GT(ink(CRect(xText, yFirst, xText + nTimes, yFirst + th)), 0) << "the times";
    EXPECT_EQ(ink(CRect(xText + nTimes + nSpace + 4, yFirst + 1, P.right - 8, yFirst + th - 1)), 0)
        << "nothing beside the times";
    EXPECT_GT(ink(CRect(xText, yFirst + th + 1, xText + 30, yFirst + 2 * th)), 0) << "the second line";
    EXPECT_GT(ink(CRect(xText, yFirst + 2 * th + 1, xText + 30, yFirst + 3 * th)), 0) << "wrapped onto the third";
    EXPECT_TRUE(pApp->IsTruncated(COleDateTime(0.0))) << "the box is narrower than the whole text";
}

TEST_F(DayView, DurationStripIsSevenPixelsOfWindowColour)
{
    Make(nullptr, CSize(600, 600));
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    const CRect day = View().GetDayRects()[0];
    const int y = View().m_rectView.top + View().GetRowHeight() / 2;
    for (int x = day.left; x < day.left + 6; x++)
        EXPECT_EQ(dc.GetPixel(x, y), qvtpGlobalData.ColorWindow) << x;
    EXPECT_EQ(dc.GetPixel(day.left + 6, y), qvtpGlobalData.ColorWindowFrame) << "the strip's line";

}

namespace
{
// A document view hosting a planner that answers the time-slot colour question as told.
class CSlotColourView : public CQVTPPlannerManagerView
{
public:
    int nCode = 0;
    COLORREF clrWorking = 0xFF000000, clrNonWorking = 0xFF000000;
    int GetTimeSlotColors(int /*nResourceId*/, const COleDateTime& /*start*/, const COleDateTime& /*end*/,
                          QVTP_PLANNER_TIMESLOT_COLORS& colors) override
    {
        colors.clrWorking = clrWorking;
        colors.clrNonWorking = clrNonWorking;
        return nCode;
    }
    void PostNcDestroy() override {}
};
} // namespace

// Wednesday to Saturday, every hour in view: the answer of the hosting view decides which rows
// are working time. Code 0: weekdays in their working hours only; 3: the working hours of every
// day; 2: every row; 1: no row. Colours the answer gives are painted as they are.
TEST_F(DayView, TimeSlotsFollowTheHostsAnswer)
{
    CSlotColourView host;
    ASSERT_TRUE(host.Create(NULL, _T("host"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 1300), &m_owner, 11));
    Make(nullptr, CSize(700, 1300), NULL, &host);
    m_pCtrl->SetDateInterval(At(2026, 3, 11), At(2026, 3, 14));
    ASSERT_EQ(View().GetDayCount(), 4);
    ASSERT_EQ(View().GetFirstVisibleRow(), 0);
    ASSERT_GE(m_pCtrl->GetWorkingStartHour(), 1);
    ASSERT_LE(m_pCtrl->GetWorkingEndHour(), 20);

    // The middle of the 03:00 and the 11:00 slot on Thursday (day 1) and Saturday (day 3), clear of
    // the 7-pixel strip.
    const int nRowsPerHour = 60 / View().GetTimeDeltaMinutes();
    auto at = [&](int nDay, int nHour) {
        const CRect day = View().GetDayRects()[nDay];
        return CPoint(day.left + 12, View().m_rectView.top + nHour * nRowsPerHour * View().GetRowHeight() +
                                         View().GetRowHeight() / 2);
    };
    // The fills may be dithered: a slot's look is the pair of colours of two neighbouring pixels,
    // in order, so that it does not depend on where the pattern starts; a solid fill is its colour twice.
    typedef std::pair<COLORREF, COLORREF> Fill;
    auto solid = [](COLORREF clr) { return Fill(clr, clr); };
    struct Look
    {
        Fill thu3, thu11, sat3, sat11;
    };
    auto paint = [&](int nCode, COLORREF clrWorking, COLORREF clrNonWorking) {
        host.nCode = nCode;
        host.clrWorking = clrWorking;
        host.clrNonWorking = clrNonWorking;
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        auto fill = [&](CPoint pt) {
            const COLORREF a = dc.GetPixel(pt), b = dc.GetPixel(pt.x + 1, pt.y);
            return Fill(std::min(a, b), std::max(a, b));
        };
        return Look{fill(at(1, 3)), fill(at(1, 11)), fill(at(3, 3)), fill(at(3, 11))};
    };

    const Look plain = paint(0, 0xFF000000, 0xFF000000);
    const Fill working = plain.thu11, free = plain.thu3;
    ASSERT_NE(working, free) << "the look must tell working from free time";
    EXPECT_EQ(plain.sat11, free) << "Saturday has no working hours by default";
    EXPECT_EQ(plain.sat3, free);

    const Look everyDay = paint(3, 0xFF000000, 0xFF000000);
    EXPECT_EQ(everyDay.sat11, working);
    EXPECT_EQ(everyDay.sat3, free);
    EXPECT_EQ(everyDay.thu11, working);

    const COLORREF clrGiven = RGB(1, 200, 3);
    const Look allWorking = paint(2, clrGiven, 0xFF000000);
    EXPECT_EQ(allWorking.thu3, solid(clrGiven));
    EXPECT_EQ(allWorking.sat3, solid(clrGiven));

    const COLORREF clrFree = RGB(200, 1, 3);
    const Look noneWorking = paint(1, 0xFF000000, clrFree);
    EXPECT_EQ(noneWorking.thu11, solid(clrFree));
    EXPECT_EQ(noneWorking.sat11, solid(clrFree));

    // A selection of Thursday's whole day marks no slot; one slot of it does.
    const COLORREF clrSelection = CQVTPVisualManager::GetInstance()->GetPlannerSelectionColor(&View());
    View().SetSelection(At(2026, 3, 12), At(2026, 3, 12, 23, 59, 59), FALSE);
    EXPECT_EQ(paint(0, 0xFF000000, 0xFF000000).thu11, working);
    View().SetSelection(At(2026, 3, 12, 11), At(2026, 3, 12, 11, 59, 59), FALSE);
    EXPECT_EQ(paint(0, 0xFF000000, 0xFF000000).thu11, solid(clrSelection));
    DestroyWithHost(host);
}

// A long appointment from Wednesday 10:00 to Friday 14:00 with a duration colour: its bar in
// the strip starts at 10:00, fills Thursday and ends at 14:00; an all-day one fills its day.
TEST_F(DayView, DurationBarsOfLongAppointmentsFollowTheirTimes)
{
    Make(nullptr, CSize(700, 1300));
    m_pCtrl->SetDateInterval(At(2026, 3, 11), At(2026, 3, 14));
    const COLORREF clrBar = RGB(10, 20, 200);
    Add(At(2026, 3, 11, 10), At(2026, 3, 13, 14))->SetDurationColor(clrBar);
    Add(At(2026, 3, 14), At(2026, 3, 14), TRUE)->SetDurationColor(clrBar);
    m_pCtrl->AdjustLayout(FALSE);
    ASSERT_EQ(View().GetFirstVisibleRow(), 0);
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);

    const int h = View().GetRowHeight(), nDelta = View().GetTimeDeltaMinutes();
    const int y0 = View().m_rectView.top - 1;  // midnight, where the bar of a day begins
    const int yStart = y0 + (int)std::floor(h * 600.0 / nDelta + 0.5);
    const int yEnd = y0 + (int)std::floor(h * 840.0 / nDelta + 0.5);
    const int yLast = View().m_rectView.bottom - 2;
    auto bar = [&](int nDay, int y) { return dc.GetPixel(View().GetDayRects()[nDay].left + 3, y) == clrBar; };
    const struct
    {
        const char* where;
        int nDay, y;
        bool bBar;
    } cases[] = {
        {"Wednesday before 10:00", 0, yStart - 3, false}, {"Wednesday after 10:00", 0, yStart + 2, true},
        {"Wednesday's last row", 0, yLast, true},         {"Thursday's first row", 1, y0 + 3, true},
        {"Thursday's last row", 1, yLast, true},          {"Friday before 14:00", 2, yEnd - 2, true},
        {"Friday after 14:00", 2, yEnd + 3, false},       {"Saturday all day, first row", 3, y0 + 3, true},
        {"Saturday all day, last row", 3, yLast, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar(c.nDay, c.y), c.bBar) << c.where;
}

// The caption picture is the first of the view's list whose text leaves 6 pixels in the day
// column (with split captions, 0x800, the text counts 10/6 as wide); the last one when none
// fits. The texts are made by the locale's own date formatting and measured in the caption font.
TEST_F(DayView, CaptionPictureIsTheFirstThatFitsWithSixPixelsToSpare)
{
    for (DWORD dwFlags : {0x0u, 0x800u})
    {
        SCOPED_TRACE(dwFlags);
        Make([&](CQVTPPlannerManagerCtrl& p) { p.SetDrawFlags(dwFlags); }, CSize(600, 400));
        m_pCtrl->SetDateInterval(At(2026, 3, 11), At(2026, 3, 11));
        CStringArray pictures;
        View().GetCaptionFormats(pictures);
        ASSERT_GE(pictures.GetSize(), 2);
        SYSTEMTIME st = {};
        At(2026, 3, 11).GetAsSystemTime(st);
        wchar_t szText[100] = {};
        ASSERT_GT(::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, CStringW(pictures[0]), szText, 100), 0);
        CClientDC dc(m_pCtrl);
        CFont* pOld = dc.SelectObject(View().GetFont(TRUE));
        SIZE extent = {};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), szText, (int)wcslen(szText), &extent);
        dc.SelectObject(pOld);
        const int nNeeded = (dwFlags & 0x800 ? extent.cx * 10 / 6 : extent.cx) + 6;

        const int nOther = 600 - View().GetDayRects()[0].Width();  // time scale and scroll bar
        auto widen = [&](int nColumn) {
            m_pCtrl->SetWindowPos(NULL, 0, 0, nOther + nColumn, 400, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
            EXPECT_EQ(View().GetDayRects()[0].Width(), nColumn);
            return View().GetCaptionFormat();
        };
        EXPECT_EQ(widen(nNeeded), pictures[0]);
        EXPECT_NE(widen(nNeeded - 1), pictures[0]);
        EXPECT_EQ(widen(4), pictures[pictures.GetSize() - 1]);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

TEST_F(DayView, TimeScaleLabelsFollowTheLocale)
{
    // Labels are read back by recording the texts drawn: not possible through GDI, so the
    // label formats are checked on what the locale says and the day view reads.
    Make();
    CString strExpected;
    if (CQVTPPlannerView::Is24HourClock())
        strExpected.Format(_T("%2d%s00"), 12, (LPCTSTR)CQVTPPlannerView::GetTimeSeparator());
    else
    {
        CString strPM = CQVTPPlannerView::GetTimeMarker(FALSE);
        strPM.MakeLower();
        strExpected.Format(_T("12 %s"), (LPCTSTR)strPM);
    }
    const char* lang = getenv("LANG");
    if (lang != NULL && strncmp(lang, "de_DE", 5) == 0)
    {
        // Wine takes the user locale from the C library's: without a generated de_DE
        // locale it stays English.
        if (PRIMARYLANGID(LANGIDFROMLCID(::GetUserDefaultLCID())) != LANG_GERMAN)
            GTEST_SKIP() << "no de_DE locale on this system";
        EXPECT_TRUE(CQVTPPlannerView::Is24HourClock());
        EXPECT_EQ(strExpected, CString(L"12:00"));
        EXPECT_EQ(CQVTPPlannerManagerCtrl::GetFirstDayOfWeek(), 1) << "Monday";
    }
    else if (lang != NULL && strncmp(lang, "en_US", 5) == 0)
    {
        EXPECT_FALSE(CQVTPPlannerView::Is24HourClock());
        EXPECT_EQ(strExpected, CString(L"12 pm"));
        EXPECT_EQ(CQVTPPlannerManagerCtrl::GetFirstDayOfWeek(), 0) << "Sunday";
    }
}

TEST_F(DayView, EditTimerOpensTheEditorOnTheSelectedAppointment)
{
    Make(nullptr, CSize(600, 1200));
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 12), FALSE, _T("Review"));
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    const CRect rectText = pApp->GetTextRect(COleDateTime(0.0));
    ASSERT_FALSE(rectText.IsRectEmpty());
    // A press on the selected appointment, then its release.
    EXPECT_TRUE(View().OnLButtonDown(0, rectText.CenterPoint()));
    EXPECT_TRUE(View().OnLButtonUp(0, rectText.CenterPoint()));
    ASSERT_NE(View().m_nEditTimer, (UINT_PTR)0);
    EXPECT_TRUE(View().OnTimer(CQVTPPlannerView::IdEditTimer));
    EXPECT_EQ(View().m_nEditTimer, (UINT_PTR)0);
    ASSERT_NE(pApp->GetEditor(), (CQVTPAppointmentEdit*)NULL);
    // Two hours are higher than a row: the editor wraps.
    EXPECT_NE(pApp->GetEditor()->GetStyle() & ES_MULTILINE, 0u);
    pApp->GetEditor()->SetWindowText(_T("Review, room 2"));
    m_owner.notices.clear();
    EXPECT_TRUE(pApp->EndEdit(FALSE));
    EXPECT_EQ(pApp->GetDescription(), CString(L"Review, room 2"));
    EXPECT_EQ(m_owner.Count(QVTP_PLANNER_UPDATE_APPOINTMENT), 1) << "stored through the control";

    // Refused by the owner: the description stays.
    m_owner.answers[QVTP_PLANNER_BEFORE_UPDATE_APPOINTMENT] = -1;
    ASSERT_TRUE(pApp->BeginEdit(m_pCtrl));
    pApp->GetEditor()->SetWindowText(_T("Cancelled"));
    EXPECT_TRUE(pApp->EndEdit(FALSE));
    EXPECT_EQ(pApp->GetDescription(), CString(L"Review, room 2"));
}

TEST_F(DayView, ToolTipsForTruncatedPiecesOrForAll)
{
    Make(nullptr, CSize(600, 1200));
    ASSERT_NE(m_pCtrl->GetToolTip(), (CToolTipCtrl*)NULL);
    Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Short"));
    Add(At(2026, 3, 11, 13), At(2026, 3, 11, 14), FALSE, _T("Also short"));
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    EXPECT_EQ(m_pCtrl->GetToolCount(), 0) << "both texts fit";

    m_pCtrl->SetToolTips(TRUE, TRUE);
    m_pCtrl->UpdateToolTips();
    EXPECT_EQ(m_pCtrl->GetToolCount(), 2);
    m_pCtrl->SetToolTips(FALSE, TRUE);
    m_pCtrl->UpdateToolTips();
    EXPECT_EQ(m_pCtrl->GetToolCount(), 0);
}

TEST_F(DayView, SelectedTimedPieceHasGrabBandsInItsDurationColour)
{
    Make(nullptr, CSize(600, 1200));
    const COLORREF clrDuration = RGB(10, 20, 200);
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 10), At(2026, 3, 11, 11), FALSE, _T("Banded"));
    pApp->SetDurationColor(clrDuration);
    const CRect P = pApp->GetDrawRect(COleDateTime(0.0));
    {
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        EXPECT_NE(dc.GetPixel(P.left + 20, P.top - 2), clrDuration) << "not selected: no band";
    }
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    // Four pixels above the start and below the end, one pixel in from each side.
    EXPECT_EQ(dc.GetPixel(P.left + 20, P.top - 2), clrDuration);
    EXPECT_EQ(dc.GetPixel(P.left + 20, P.bottom + 2), clrDuration);
    EXPECT_EQ(dc.GetPixel(P.right - 2, P.top - 4), clrDuration);
}

TEST_F(DayViewTheme, ViewsTakeTheDrawFlagsFromTheThemeWhenTold)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawFlagsTheme));
    Make(nullptr, CSize(600, 1200));
    Add(At(2026, 3, 11, 13), At(2026, 3, 11, 14), FALSE, _T("Flagged"));
    // The first working slot (9:00) is selected: the row's left end shows whether the
    // duration strip is there.
    const CRect day = View().GetDayRects()[0];
    const int y = View().GetRectFromDate(At(2026, 3, 11, 9)).top + View().GetRowHeight() / 2;
    struct
    {
        const char* name;
        BOOL bTheme;
        DWORD dwOwn, dwTheme;
        DWORD dwInEffect;
        bool twoLineCaption, strip;
    } cases[] = {
        {"own flags: the theme is not asked", FALSE, 0x0000, 0x0900, 0x0000, false, true},
        {"own two-line captions", FALSE, 0x0800, 0x0100, 0x0800, true, true},
        {"theme: plain", TRUE, 0x0900, 0x0000, 0x0000, false, true},
        {"theme: two-line captions, no strip", TRUE, 0x0000, 0x0900, 0x0900, true, false},
        {"theme: no strip", TRUE, 0x0800, 0x0100, 0x0100, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pCtrl->SetDrawFlags(c.dwOwn, c.bTheme);
        CDrawFlagsTheme::Reset(c.dwTheme);
        m_pCtrl->AdjustLayout(FALSE);
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        EXPECT_EQ(m_pCtrl->GetDrawFlags(), c.dwInEffect);
        EXPECT_EQ(CDrawFlagsTheme::s_nAsked > 0, !!c.bTheme);
        ASSERT_FALSE(CDrawFlagsTheme::s_colourFlags.empty()) << "the appointment was painted";
        for (DWORD dw : CDrawFlagsTheme::s_colourFlags)
            EXPECT_EQ(dw, c.dwInEffect) << "the painter is given the flags in effect";
        ASSERT_FALSE(CDrawFlagsTheme::s_headers.empty());
        if (c.twoLineCaption)
        {
            // The day number, then the day's name under it.
            ASSERT_GE(CDrawFlagsTheme::s_headers.size(), 2u);
            EXPECT_EQ(CDrawFlagsTheme::s_headers[0], CString(L"11"));
            EXPECT_FALSE(CDrawFlagsTheme::s_headers[1].IsEmpty());
            EXPECT_EQ(CDrawFlagsTheme::s_headers[1].Find(L'\n'), -1);
        }
        else
        {
            EXPECT_NE(CDrawFlagsTheme::s_headers[0], CString(L"11"));
            EXPECT_NE(CDrawFlagsTheme::s_headers[0].Find(L"11"), -1) << "one line with the day number";
        }
        EXPECT_EQ(dc.GetPixel(day.left + 3, y), c.strip ? qvtpGlobalData.ColorWindow : CDrawFlagsTheme::kSelection);
        EXPECT_EQ(dc.GetPixel(day.left + 12, y), CDrawFlagsTheme::kSelection);
    }
}

TEST_F(DayViewTheme, TheVS2012ThemeGivesItsOwnDrawFlags)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    Make();
    m_pCtrl->SetDrawFlags(0, TRUE);
    if (qvtpGlobalData.BitsPerPixel <= 8 || qvtpGlobalData.InHighContrast())
        GTEST_SKIP() << "low colour: no theme flags";
    EXPECT_EQ(m_pCtrl->GetDrawFlags(), (DWORD)0x6E0C);
    m_pCtrl->SetDrawFlags(0x0100, FALSE);
    EXPECT_EQ(m_pCtrl->GetDrawFlags(), (DWORD)0x0100);
}

// The all-day cell of today is framed in the VS2012 light theme's strong accent (75 % of the
// accent 0xCC7A00: 0x995B00) along its left and right edges; another day's is not.
TEST_F(DayViewTheme, TodaysAllDayCellIsFramed)
{
    const COLORREF kTodayFrame = 0x995B00;
    CQVTPVisualManagerVS2012::Style = 0;
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManagerVS2012));
    if (qvtpGlobalData.BitsPerPixel <= 8 || qvtpGlobalData.InHighContrast())
        GTEST_SKIP() << "low colour: the theme paints the system colours";
    const struct
    {
        const char* what;
        COleDateTime shown;
        bool framed;
    } cases[] = {
        {"today, Wednesday 11 March", At(2026, 3, 11, 10), true},
        {"Thursday 12 March", At(2026, 3, 12, 10), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Make();
        m_pCtrl->SetDate(c.shown, FALSE);
        m_pCtrl->AdjustLayout(FALSE);
        CQVTPPlannerViewDay& view = View();
        ASSERT_EQ(view.m_arDayRects.GetSize(), 1);
        const CRect day = view.m_arDayRects[0];
        const int y = view.m_rectView.top - view.m_nHeaderAllDayHeight / 2;
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
        EXPECT_EQ(dc.GetPixel(day.left, y) == kTodayFrame, c.framed);
        EXPECT_EQ(dc.GetPixel(day.right - 1, y) == kTodayFrame, c.framed);
        EXPECT_NE(dc.GetPixel(day.CenterPoint().x, y), kTodayFrame);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = nullptr;
    }
}

// The plain look shows no today state in the all-day area: today's unselected cell keeps the
// area's button-shadow fill instead of the window fill of a selected cell.
TEST_F(DayView, TodaysAllDayCellInThePlainLookIsNotFilled)
{
    CQVTPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQVTPVisualManager));
    Make();
    m_pCtrl->SetDate(At(2026, 3, 11, 10), FALSE);
    m_pCtrl->AdjustLayout(FALSE);
    CQVTPPlannerViewDay& view = View();
    ASSERT_EQ(view.m_arDayRects.GetSize(), 1);
    const int y = view.m_rectView.top - view.m_nHeaderAllDayHeight / 2;
    CDC dc;
    CBitmap bitmap;
    PaintInto(dc, bitmap);
    EXPECT_EQ(dc.GetPixel(view.m_arDayRects[0].CenterPoint().x, y), ::GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(DayView, ToolTipsAreMadeAgainWhenTheManagerChangesThem)
{
    CQVTPTooltipManager manager;
    Make(nullptr, CSize(600, 1200));
    m_pCtrl->SetToolTips(TRUE, TRUE);
    Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Short"));
    Add(At(2026, 3, 11, 13), At(2026, 3, 11, 14), FALSE, _T("Also short"));
    {
        CDC dc;
        CBitmap bitmap;
        PaintInto(dc, bitmap);
    }
    m_pCtrl->UpdateToolTips();
    CToolTipCtrl* pOld = m_pCtrl->GetToolTip();
    ASSERT_NE(pOld, (CToolTipCtrl*)NULL);
    const HWND hOld = pOld->GetSafeHwnd();
    ASSERT_EQ(pOld->GetToolCount(), 2);
    ASSERT_FALSE(pOld->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));

    // Another type's settings: the planner's tooltip stays as it is.
    CQVTPTooltipSettings params;
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_BUTTON, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    EXPECT_EQ(m_pCtrl->GetToolTip(), pOld);
    EXPECT_EQ(pOld->GetToolCount(), 2);

    // The planner's: a new tooltip window of the class asked for, with the tools of what is shown.
    manager.SetTypeParams(QVTP_TOOLTIP_TYPE_PLANNER, RUNTIME_CLASS(CQVTPToolTipCtrl), &params);
    CToolTipCtrl* pNew = m_pCtrl->GetToolTip();
    ASSERT_NE(pNew, (CToolTipCtrl*)NULL);
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(CQVTPToolTipCtrl)));
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_EQ(pNew->GetToolCount(), 2);
    EXPECT_EQ(m_pCtrl->GetToolCount(), 2);

    // With tooltips off the new window gets no tools.
    m_pCtrl->SetToolTips(FALSE, TRUE);
    m_pCtrl->SendMessage(QVTM_UPDATETOOLTIPS, QVTP_TOOLTIP_TYPE_PLANNER, 0);
    ASSERT_NE(m_pCtrl->GetToolTip(), (CToolTipCtrl*)NULL);
    EXPECT_EQ(m_pCtrl->GetToolTip()->GetToolCount(), 0);
    EXPECT_EQ(m_pCtrl->GetToolCount(), 0);
    // The tooltip's settings live in the manager: the control goes first.
    m_pCtrl->DestroyWindow();
}
