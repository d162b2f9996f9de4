// Series expansion, exceptions recorded through the storage, the day index and its queries,
// series ids, and the resource storage.
#include "planner_test_util.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPAppointmentStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace planner_test;

namespace
{
CString Hm(const COleDateTime& date)
{
    return date.Format(_T("%Y-%m-%d %H:%M"));
}

// A daily series 09:00-10:00 from the given day, stored; the storage gives it id 1.
CQVTPAppointment* AddDailySeries(CQVTPAppointmentStorage& storage, const COleDateTime& start, double dStartHours = 9,
                                 double dFinishHours = 10)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(start);
    rule.SetStartTime(COleDateTimeSpan(dStartHours / 24));
    rule.SetFinishTime(COleDateTimeSpan(dFinishHours / 24));
    CQVTPAppointment* pSeries = NewSeries(rule);
    EXPECT_TRUE(storage.AddAppointment(pSeries));
    return pSeries;
}

// A query's result as a value.
struct Appointments
{
    std::vector<CQVTPAppointment*> items;
    INT_PTR GetSize() const { return static_cast<INT_PTR>(items.size()); }
    CQVTPAppointment*& operator[](INT_PTR n) { return items[static_cast<size_t>(n)]; }
    void RemoveAll() { items.clear(); }
};

Appointments Query(CQVTPAppointmentBaseStorage& storage, const COleDateTime& from, const COleDateTime& to)
{
    CQVTPAppointmentArray ar;
    storage.QueryAppointments(ar, from, to);
    Appointments result;
    result.items.assign(ar.GetData(), ar.GetData() + ar.GetSize());
    return result;
}

void DeleteOccurrences(Appointments& ar)
{
    for (CQVTPAppointment* pApp : ar.items)
    {
        if (pApp->IsOccurrence())
            delete pApp;
    }
    ar.RemoveAll();
}

COleDateTime EndOfDay(const COleDateTime& day)
{
    return day + COleDateTimeSpan(0, 23, 59, 59);
}
} // namespace

// ---- recurrence ---------------------------------------------------------------------------------
TEST(PlannerRecurrence, DailySeriesQueriedForOneDayGivesOneOccurrence)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pSeries = AddDailySeries(storage, Day(2024, 6, 3));
    EXPECT_EQ(1u, pSeries->GetRecurrenceId());
    EXPECT_EQ(_T("2024-06-03 09:00"), Hm(pSeries->GetStart()));

    Appointments ar = Query(storage, Day(2024, 6, 12), EndOfDay(Day(2024, 6, 12)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_TRUE(ar[0]->IsOccurrence());
    EXPECT_EQ(_T("2024-06-12 09:00"), Hm(ar[0]->GetStart()));
    EXPECT_EQ(_T("2024-06-12 10:00"), Hm(ar[0]->GetFinish()));
    EXPECT_EQ(_T("2024-06-12 00:00"), Hm(ar[0]->GetOccurrenceDate()));
    EXPECT_EQ(_T("Series"), ar[0]->GetDescription());
    DeleteOccurrences(ar);
}

TEST(PlannerRecurrence, DeletedOccurrenceStaysAway)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pSeries = AddDailySeries(storage, Day(2024, 6, 3));
    Appointments ar = Query(storage, Day(2024, 6, 5), EndOfDay(Day(2024, 6, 5)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_TRUE(storage.RemoveAppointment(ar[0]));  // consumes the occurrence
    ar.RemoveAll();

    ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 6)));
    ASSERT_EQ(2, ar.GetSize());
    EXPECT_EQ(_T("2024-06-04 09:00"), Hm(ar[0]->GetStart()));
    EXPECT_EQ(_T("2024-06-06 09:00"), Hm(ar[1]->GetStart()));
    DeleteOccurrences(ar);
    EXPECT_EQ(nullptr, pSeries->GetRecurrence()->CreateOccurrence(Day(2024, 6, 5)));
    XQVTPRecurrenceException* pException = pSeries->GetRecurrence()->GetException(Day(2024, 6, 5));
    ASSERT_NE(nullptr, pException);
    EXPECT_TRUE(pException->m_bDeleted);
    EXPECT_EQ(0, pException->m_Changes.GetCount());
}

TEST(PlannerRecurrence, OccurrenceMovedFromMondayToWednesday)
{
    CQVTPAppointmentStorage storage;
    CQVTPRecurrenceRuleWeekly rule;  // Mondays
    rule.SetStartDate(Day(2024, 6, 3));
    rule.SetStartTime(COleDateTimeSpan(9.0 / 24));
    rule.SetFinishTime(COleDateTimeSpan(10.0 / 24));
    storage.AddAppointment(NewSeries(rule));

    Appointments ar = Query(storage, Day(2024, 6, 10), EndOfDay(Day(2024, 6, 10)));
    ASSERT_EQ(1, ar.GetSize());
    CQVTPAppointment* pMoved = ar[0];
    pMoved->SetInterval(Day(2024, 6, 12, 14), Day(2024, 6, 12, 15));
    EXPECT_TRUE(storage.AddAppointment(pMoved));  // recorded in the series, the occurrence consumed

    ar = Query(storage, Day(2024, 6, 12), EndOfDay(Day(2024, 6, 12)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("2024-06-12 14:00"), Hm(ar[0]->GetStart()));
    EXPECT_EQ(_T("2024-06-10 00:00"), Hm(ar[0]->GetOccurrenceDate()));
    EXPECT_TRUE(ar[0]->IsException());
    DeleteOccurrences(ar);

    ar = Query(storage, Day(2024, 6, 10), EndOfDay(Day(2024, 6, 10)));
    EXPECT_EQ(0, ar.GetSize());
    DeleteOccurrences(ar);
}

namespace
{
// The one occurrence the query finds is given a new interval and stored as the user's change;
// answers the occurrence date of what was moved.
CString MoveTheOccurrence(CQVTPAppointmentStorage& storage, const COleDateTime& from, const COleDateTime& to,
                          const COleDateTime& start, const COleDateTime& finish)
{
    Appointments ar = Query(storage, from, to);
    if (ar.GetSize() != 1)
    {
        ADD_FAILURE() << ar.GetSize() << " occurrences found";
        DeleteOccurrences(ar);
        return CString();
    }
    const CString strOccurrence = Hm(ar[0]->GetOccurrenceDate());
    const COleDateTime old = ar[0]->GetStart();
    ar[0]->SetInterval(start, finish);
    storage.UpdateAppointment(ar[0], old, FALSE);
    DeleteOccurrences(ar);
    return strOccurrence;
}
} // namespace

// A moved occurrence moved back to the series' own times goes back to its own day; one moved to
// span several days is found from a day in its middle.
TEST(PlannerRecurrence, MovedOccurrenceMovesBackAndIsFoundInsideItsSpan)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pSeries = AddDailySeries(storage, Day(2024, 6, 3));
    const COleDateTime monday = Day(2024, 6, 10);
    MoveTheOccurrence(storage, monday, EndOfDay(monday), Day(2024, 6, 12, 14), Day(2024, 6, 12, 15));
    // Back to 09:00-10:00 on Monday, the times the series gives that day.
    EXPECT_EQ(_T("2024-06-10 00:00"), MoveTheOccurrence(storage, Day(2024, 6, 12, 14), Day(2024, 6, 12, 15),
                                                        Day(2024, 6, 10, 9), Day(2024, 6, 10, 10)));

    Appointments ar = Query(storage, monday, EndOfDay(monday));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("2024-06-10 09:00"), Hm(ar[0]->GetStart()));
    EXPECT_EQ(_T("2024-06-10 10:00"), Hm(ar[0]->GetFinish()));
    DeleteOccurrences(ar);
    ar = Query(storage, Day(2024, 6, 12, 12), Day(2024, 6, 12, 16));  // the series' own Wednesday is at 09:00
    EXPECT_EQ(0, ar.GetSize());
    DeleteOccurrences(ar);
    const XQVTPRecurrenceException* pException = pSeries->GetRecurrence()->GetException(monday);
    ASSERT_NE(nullptr, pException);
    EXPECT_EQ(_T("2024-06-10 09:00"), Hm(pException->m_dtStart));

    // Tuesday's occurrence stretched from Tuesday 08:00 to Friday 18:00: a query of Thursday
    // 12:00-13:00 starts and ends inside it.
    MoveTheOccurrence(storage, Day(2024, 6, 11), EndOfDay(Day(2024, 6, 11)), Day(2024, 6, 11, 8), Day(2024, 6, 14, 18));
    ar = Query(storage, Day(2024, 6, 13, 12), Day(2024, 6, 13, 13));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("2024-06-11 08:00"), Hm(ar[0]->GetStart()));
    EXPECT_EQ(_T("2024-06-14 18:00"), Hm(ar[0]->GetFinish()));
    DeleteOccurrences(ar);
}

TEST(PlannerRecurrence, DescriptionOnlyChangeRecordsOnlyTheDescription)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pSeries = AddDailySeries(storage, Day(2024, 6, 3));
    Appointments ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    ASSERT_EQ(1, ar.GetSize());
    ar[0]->SetDescription(_T("Moved talk"));
    EXPECT_TRUE(storage.UpdateAppointment(ar[0], ar[0]->GetStart(), FALSE));
    DeleteOccurrences(ar);  // UpdateAppointment keeps the occurrence: it is the caller's

    XQVTPRecurrenceException* pException = pSeries->GetRecurrence()->GetException(Day(2024, 6, 4));
    ASSERT_NE(nullptr, pException);
    EXPECT_FALSE(pException->m_bDeleted);
    EXPECT_EQ(1, pException->m_Changes.GetCount());
    EXPECT_TRUE(pException->m_Changes.Has(QVTP_APPT_PROP_DESCRIPTION));
    EXPECT_EQ(_T("2024-06-04 09:00"), Hm(pException->m_dtStart));
    EXPECT_EQ(_T("2024-06-04 10:00"), Hm(pException->m_dtFinish));

    // Changed back to the series' text: the exception stays, holding the series' value.
    ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("Moved talk"), ar[0]->GetDescription());
    ar[0]->SetDescription(_T("Series"));
    storage.UpdateAppointment(ar[0], ar[0]->GetStart(), FALSE);
    DeleteOccurrences(ar);
    pException = pSeries->GetRecurrence()->GetException(Day(2024, 6, 4));
    ASSERT_NE(nullptr, pException);
    const auto* pText = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, pException->m_Changes.LookupProperty(QVTP_APPT_PROP_DESCRIPTION));
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ(_T("Series"), pText->GetString());
}

TEST(PlannerRecurrence, ZeroLengthAndMultiDaySeriesAtTheRangeStart)
{
    const COleDateTime F = Day(2024, 6, 10);
    {
        CQVTPAppointmentStorage storage;
        AddDailySeries(storage, Day(2024, 6, 1), 0, 0);
        Appointments ar = Query(storage, F, EndOfDay(F));
        ASSERT_EQ(1, ar.GetSize());
        EXPECT_EQ(_T("2024-06-10 00:00"), Hm(ar[0]->GetStart()));
        DeleteOccurrences(ar);
    }
    {
        // Two days long, midnight to midnight: the one ending at F is not in the range.
        CQVTPAppointmentStorage storage;
        AddDailySeries(storage, Day(2024, 6, 1), 0, 48);
        Appointments ar = Query(storage, F, EndOfDay(F));
        ASSERT_EQ(2, ar.GetSize());
        EXPECT_EQ(_T("2024-06-09 00:00"), Hm(ar[0]->GetStart()));
        EXPECT_EQ(_T("2024-06-10 00:00"), Hm(ar[1]->GetStart()));
        DeleteOccurrences(ar);
    }
    {
        // Three days long, weekly on Saturdays: the one from two days before F reaches it.
        CQVTPAppointmentStorage storage;
        CQVTPRecurrenceRuleWeekly rule;
        rule.SetDays(CQVTPRecurrenceRuleWeekly::Saturday);
        rule.SetStartDate(Day(2024, 6, 1));
        rule.SetStartTime(COleDateTimeSpan(8.0 / 24));
        rule.SetFinishTime(COleDateTimeSpan(3 + 8.0 / 24));
        storage.AddAppointment(NewSeries(rule));
        Appointments ar = Query(storage, F, EndOfDay(F));
        ASSERT_EQ(1, ar.GetSize());
        EXPECT_EQ(_T("2024-06-08 08:00"), Hm(ar[0]->GetStart()));
        DeleteOccurrences(ar);
    }
}

TEST(PlannerRecurrence, SetRuleWithItsOwnRuleKeepsAWorkingCopy)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 6, 3));
    rule.SetIntervalDays(2);
    CQVTPRecurrence recurrence;
    recurrence.SetRule(&rule);
    recurrence.SetRule(recurrence.GetRule());
    ASSERT_NE(nullptr, recurrence.GetRule());
    EXPECT_TRUE(recurrence.GetRule()->IsKindOf(RUNTIME_CLASS(CQVTPRecurrenceRuleDaily)));
    EXPECT_EQ(2, static_cast<CQVTPRecurrenceRuleDaily*>(recurrence.GetRule())->GetIntervalDays());
    EXPECT_EQ(Day(2024, 6, 3), recurrence.GetRule()->GetStartDate());
}

// ---- storage ------------------------------------------------------------------------------------
TEST(PlannerStorage, DayListOrderByTimesAndArrival)
{
    CQVTPAppointmentStorage storage;
    const COleDateTime day = Day(2024, 6, 3);
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("a")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("b")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9, 0, 30), Day(2024, 6, 3, 10), _T("c")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 8, 30), Day(2024, 6, 3, 9), _T("d")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 11), _T("e")));
    CQVTPAppointmentArray ar;
    storage.GetDayList(day, ar);
    CString order;
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        order += ar[i]->GetDescription();
    EXPECT_EQ(_T("dabce"), order);

    // Added and removed after the list was read, the others keep their order.
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 8), Day(2024, 6, 3, 8, 15), _T("f")));
    storage.GetDayList(day, ar);
    ASSERT_TRUE(storage.RemoveAppointment(ar[3]));  // b
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("g")));
    storage.GetDayList(day, ar);
    order.Empty();
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
        order += ar[i]->GetDescription();
    EXPECT_EQ(_T("fdacge"), order);
}

TEST(PlannerStorage, MultiDayAppointmentsSeenFromLaterDays)
{
    CQVTPAppointmentStorage storage;
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 23), Day(2024, 6, 4, 1), _T("night")));
    EXPECT_EQ(1u, storage.GetMultiDayList().size());

    Appointments ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("night"), ar[0]->GetDescription());
    ar = Query(storage, Day(2024, 6, 5), EndOfDay(Day(2024, 6, 5)));
    EXPECT_EQ(0, ar.GetSize());

    // An all-day appointment whose last day is from's day counts; a timed one ending at its
    // midnight does not.
    storage.AddAppointment(NewAppointment(Day(2024, 6, 7, 22), Day(2024, 6, 8), _T("late")));
    CQVTPAppointment* pAllDay = NewAppointment(Day(2024, 6, 6), Day(2024, 6, 8), _T("all day"));
    pAllDay->SetAllDay(TRUE);
    storage.AddAppointment(pAllDay);
    ar = Query(storage, Day(2024, 6, 8), EndOfDay(Day(2024, 6, 8)));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("all day"), ar[0]->GetDescription());
}

TEST(PlannerStorage, MultiDayListStaysInOrder)
{
    CQVTPAppointmentStorage storage;
    storage.AddAppointment(NewAppointment(Day(2024, 6, 5, 8), Day(2024, 6, 6, 8), _T("c")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 1, 8), Day(2024, 6, 2, 8), _T("b")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 1, 8), Day(2024, 6, 4, 8), _T("a")));  // same start, longer
    storage.AddAppointment(NewAppointment(Day(2024, 6, 9, 8), Day(2024, 6, 10, 8), _T("d")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 8), Day(2024, 6, 3, 9), _T("one day")));
    CString order;
    for (CQVTPAppointment* pApp : storage.GetMultiDayList())
        order += pApp->GetDescription();
    EXPECT_EQ(_T("abcd"), order);
}

TEST(PlannerStorage, HalfDayQueryVisitsOnlyTheFirstDay)
{
    CQVTPAppointmentStorage storage;
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 21), Day(2024, 6, 3, 22), _T("evening")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 4, 7), Day(2024, 6, 4, 7, 30), _T("early")));
    Appointments ar = Query(storage, Day(2024, 6, 3, 20), Day(2024, 6, 4, 8));
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(_T("evening"), ar[0]->GetDescription());
}

// Every appointment that reaches into a range comes once, wherever in a day the range starts
// or ends. Days are taken by their start alone; from earlier days come those that finish at or
// after the range's start, an all-day one when its last day is the range's first, a timed one
// ending at that day's midnight not. Answers counted by hand from the week below.
TEST(PlannerStorage, RangesFromAnyTimeOfDayAnswerEachAppointmentOnce)
{
    CQVTPAppointmentStorage storage;
    storage.AddAppointment(NewAppointment(Day(2024, 6, 2, 8), Day(2024, 6, 6, 18), _T("trip")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 22), Day(2024, 6, 4, 2), _T("night")));
    CQVTPAppointment* pFair = NewAppointment(Day(2024, 6, 4), Day(2024, 6, 5), _T("fair"));  // Tue and Wed
    pFair->SetAllDay(TRUE);
    storage.AddAppointment(pFair);
    storage.AddAppointment(NewAppointment(Day(2024, 6, 4, 10), Day(2024, 6, 5, 6), _T("shift")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 4, 12), Day(2024, 6, 4, 13), _T("lunch")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 4, 22), Day(2024, 6, 5), _T("late")));
    storage.AddAppointment(NewAppointment(Day(2024, 6, 5, 7), Day(2024, 6, 5, 8), _T("early")));

    const struct
    {
        const char* what;
        COleDateTime from, to;
        LPCTSTR pszExpected;  // descriptions in alphabetical order
    } cases[] = {
        {"Tuesday from midnight", Day(2024, 6, 4), Day(2024, 6, 4, 23, 59, 59),
         _T("fair late lunch night shift trip")},
        {"Tuesday from 01:00, the night still running", Day(2024, 6, 4, 1), Day(2024, 6, 4, 23, 59, 59),
         _T("fair late lunch night shift trip")},
        {"Tuesday midnight to noon", Day(2024, 6, 4), Day(2024, 6, 4, 12), _T("fair late lunch night shift trip")},
        {"Tuesday noon to Wednesday noon", Day(2024, 6, 4, 12), Day(2024, 6, 5, 12),
         _T("early fair late lunch shift trip")},
        {"Monday 23:00 to Wednesday midnight", Day(2024, 6, 3, 23), Day(2024, 6, 5),
         _T("fair late lunch night shift trip")},
        {"Wednesday from midnight", Day(2024, 6, 5), Day(2024, 6, 5, 23, 59, 59), _T("early fair shift trip")},
        {"Wednesday from 03:00", Day(2024, 6, 5, 3), Day(2024, 6, 5, 23, 59, 59), _T("early fair shift trip")},
        {"Wednesday from 07:00, the shift over", Day(2024, 6, 5, 7), Day(2024, 6, 5, 23, 59, 59),
         _T("early fair trip")},
        {"Thursday", Day(2024, 6, 6), Day(2024, 6, 6, 23, 59, 59), _T("trip")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Appointments ar = Query(storage, c.from, c.to);
        std::vector<CString> texts;
        for (CQVTPAppointment* pApp : ar.items)
            texts.push_back(pApp->GetDescription());
        std::sort(texts.begin(), texts.end());
        CString str;
        for (const CString& text : texts)
            str += text + _T(" ");
        EXPECT_STREQ(c.pszExpected, (LPCTSTR)str.TrimRight());
    }
}

// A range's answer in the order the views lay it out: by start, all-day and long ones first on
// their start day, the longer first at equal starts, then by description; what started before
// the range first. Orders written by hand.
namespace
{
struct Planned
{
    COleDateTime start, finish;
    LPCTSTR pszText;
    BOOL bAllDay;
    UINT nResourceId;
};

// "text@day hh:mm" of each answer, in order.
CString Labels(const Appointments& ar)
{
    CString str;
    for (CQVTPAppointment* pApp : ar.items)
        str += pApp->GetDescription() + pApp->GetStart().Format(_T("@%d %H:%M "));
    return str.TrimRight();
}

void AddPlanned(CQVTPAppointmentStorage& storage, const std::vector<Planned>& planned)
{
    for (const Planned& p : planned)
    {
        CQVTPAppointment* pApp = NewAppointment(p.start, p.finish, p.pszText);
        pApp->SetAllDay(p.bAllDay);
        pApp->SetResourceId(p.nResourceId);
        ASSERT_TRUE(storage.AddAppointment(pApp));
    }
}
} // namespace

TEST(PlannerStorage, RangeAnswerComesInLayoutOrder)
{
    const std::vector<Planned> week = {
        {Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("b"), FALSE, 0},
        {Day(2024, 6, 3, 9), Day(2024, 6, 3, 11), _T("a"), FALSE, 0},
        {Day(2024, 6, 4, 12), Day(2024, 6, 4, 13), _T("x"), FALSE, 0},
        {Day(2024, 6, 4, 10), Day(2024, 6, 4, 11), _T("beta"), FALSE, 0},
        {Day(2024, 6, 4, 10), Day(2024, 6, 4, 11), _T("Alpha"), FALSE, 0},
        {Day(2024, 6, 4, 23), Day(2024, 6, 5, 1), _T("night"), FALSE, 0},
        {Day(2024, 6, 5, 20), Day(2024, 6, 5, 21), _T("late"), FALSE, 0},
        {Day(2024, 6, 3, 8), Day(2024, 6, 3, 8, 30), _T("c"), FALSE, 0},
        {Day(2024, 6, 3), Day(2024, 6, 3), _T("holiday"), TRUE, 0},
        {Day(2024, 6, 2), Day(2024, 6, 3), _T("weekend"), TRUE, 0},
        {Day(2024, 6, 1, 10), Day(2024, 6, 3, 12), _T("before"), FALSE, 0},
        {Day(2024, 6, 2, 9), Day(2024, 6, 2, 10), _T("earlier"), FALSE, 0},
        {Day(2024, 6, 6, 9), Day(2024, 6, 6, 10), _T("later"), FALSE, 0},
    };
    CQVTPAppointmentStorage storage;
    AddPlanned(storage, week);
    AddDailySeries(storage, Day(2024, 6, 1), 7, 7.5)->SetDescription(_T("roll"));

    const COleDateTime from = Day(2024, 6, 3), to = EndOfDay(Day(2024, 6, 5));
    Appointments ar = Query(storage, from, to);
    EXPECT_EQ(_T("before@01 10:00 weekend@02 00:00 holiday@03 00:00 roll@03 07:00 c@03 08:00 a@03 09:00 ")
              _T("b@03 09:00 roll@04 07:00 Alpha@04 10:00 beta@04 10:00 x@04 12:00 night@04 23:00 ")
              _T("roll@05 07:00 late@05 20:00"),
              Labels(ar));
    // The Tuesday's occurrence moved to Wednesday 06:00 comes from the series' changes first,
    // and still takes its place by its start.
    CQVTPAppointment* pTuesday = ar[7];
    ASSERT_TRUE(pTuesday->IsOccurrence());
    const COleDateTime old = pTuesday->GetStart();
    pTuesday->SetInterval(Day(2024, 6, 5, 6), Day(2024, 6, 5, 6, 30));
    EXPECT_TRUE(storage.UpdateAppointment(pTuesday, old, FALSE));
    DeleteOccurrences(ar);
    ar = Query(storage, from, to);
    EXPECT_EQ(_T("before@01 10:00 weekend@02 00:00 holiday@03 00:00 roll@03 07:00 c@03 08:00 a@03 09:00 ")
              _T("b@03 09:00 Alpha@04 10:00 beta@04 10:00 x@04 12:00 night@04 23:00 roll@05 06:00 ")
              _T("roll@05 07:00 late@05 20:00"),
              Labels(ar));
    DeleteOccurrences(ar);

    // A range from Tuesday noon: Tuesday's list comes whole (days are taken by their start
    // alone), the moved occurrence and the series' next one fall in among Wednesday's.
    ar = Query(storage, Day(2024, 6, 4, 12), to);
    EXPECT_EQ(_T("Alpha@04 10:00 beta@04 10:00 x@04 12:00 night@04 23:00 roll@05 06:00 roll@05 07:00 ")
              _T("late@05 20:00"),
              Labels(ar));
    DeleteOccurrences(ar);
}

TEST(PlannerStorage, RangeAnswerOfSeveralResourcesComesByResourceFirst)
{
    CQVTPAppointmentStorage storage;
    AddPlanned(storage, {
                            {Day(2024, 6, 4, 8), Day(2024, 6, 4, 9), _T("press"), FALSE, 2},
                            {Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("mill"), FALSE, 1},
                            {Day(2024, 6, 3, 8), Day(2024, 6, 3, 9), _T("crane"), FALSE, 2},
                            {Day(2024, 6, 5, 7), Day(2024, 6, 5, 8), _T("oven"), FALSE, 1},
                        });
    const Appointments ar = Query(storage, Day(2024, 6, 3), EndOfDay(Day(2024, 6, 5)));
    EXPECT_EQ(_T("mill@03 09:00 oven@05 07:00 crane@03 08:00 press@04 08:00"), Labels(ar));
}

// Appointments reaching over several days are looked up per resource: one of resource 1 that
// starts after the range does not hide one of resource 2 that runs through it.
TEST(PlannerStorage, ALaterLongAppointmentOfOneResourceHidesNoneOfAnother)
{
    CQVTPAppointmentStorage storage;
    AddPlanned(storage, {
                            {Day(2024, 6, 6, 8), Day(2024, 6, 7, 18), _T("furnace"), FALSE, 1},
                            {Day(2024, 6, 3, 8), Day(2024, 6, 5, 18), _T("outage"), FALSE, 2},
                            {Day(2024, 6, 2, 6), Day(2024, 6, 4, 6), _T("relining"), FALSE, 3},
                        });
    const Appointments ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    EXPECT_EQ(_T("outage@03 08:00 relining@02 06:00"), Labels(ar));
}

// An appointment changed as the views change it (times set in place, then the storage told
// where it was) is answered by its new times, flags and resource: whether it reaches into a
// later day, comes first on its start day, or after another resource's. Appointments added and
// removed after a query take and leave their places. Answers written by hand, one step after
// the other on the same storage.
TEST(PlannerStorage, ChangedAppointmentsAreAnsweredByTheirNewTimes)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pMill = NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("mill"));
    CQVTPAppointment* pOven = NewAppointment(Day(2024, 6, 3, 11), Day(2024, 6, 3, 12), _T("oven"));
    ASSERT_TRUE(storage.AddAppointment(pMill));
    ASSERT_TRUE(storage.AddAppointment(pOven));
    ASSERT_TRUE(storage.AddAppointment(NewAppointment(Day(2024, 6, 4, 8), Day(2024, 6, 4, 9), _T("press"))));
    const auto change = [&](CQVTPAppointment* pApp, const std::function<void()>& edit) {
        const COleDateTime old = pApp->GetStart();
        edit();
        EXPECT_TRUE(storage.UpdateAppointment(pApp, old, FALSE));
    };
    const auto moveMill = [&](const COleDateTime& start, const COleDateTime& finish) {
        change(pMill, [&] { pMill->SetInterval(start, finish); });
    };

    const struct
    {
        const char* what;
        std::function<void()> step;
        LPCTSTR pszWeek;     // Monday to Wednesday
        LPCTSTR pszTuesday;  // Tuesday alone
    } steps[] = {
        {"as added", [] {}, _T("mill@03 09:00 oven@03 11:00 press@04 08:00"), _T("press@04 08:00")},
        {"moved later the same day", [&] { moveMill(Day(2024, 6, 3, 13), Day(2024, 6, 3, 14)); },
         _T("oven@03 11:00 mill@03 13:00 press@04 08:00"), _T("press@04 08:00")},
        {"stretched into Tuesday night", [&] { moveMill(Day(2024, 6, 3, 13), Day(2024, 6, 4, 2)); },
         _T("oven@03 11:00 mill@03 13:00 press@04 08:00"), _T("mill@03 13:00 press@04 08:00")},
        {"stretched past a day: first on Monday", [&] { moveMill(Day(2024, 6, 3, 13), Day(2024, 6, 4, 14)); },
         _T("mill@03 13:00 oven@03 11:00 press@04 08:00"), _T("mill@03 13:00 press@04 08:00")},
        {"shrunk back into Monday", [&] { moveMill(Day(2024, 6, 3, 13), Day(2024, 6, 3, 15)); },
         _T("oven@03 11:00 mill@03 13:00 press@04 08:00"), _T("press@04 08:00")},
        {"all-day Monday", [&] { change(pMill, [&] { pMill->SetAllDay(TRUE); }); },
         _T("mill@03 00:00 oven@03 11:00 press@04 08:00"), _T("press@04 08:00")},
        {"all-day Monday and Tuesday", [&] { moveMill(Day(2024, 6, 3), Day(2024, 6, 4)); },
         _T("mill@03 00:00 oven@03 11:00 press@04 08:00"), _T("mill@03 00:00 press@04 08:00")},
        {"timed again, moved to Wednesday",
         [&] {
             change(pMill, [&] {
                 pMill->SetAllDay(FALSE);
                 pMill->SetInterval(Day(2024, 6, 5, 7), Day(2024, 6, 5, 7, 30));
             });
         },
         _T("oven@03 11:00 press@04 08:00 mill@05 07:00"), _T("press@04 08:00")},
        {"moved to resource 2, back to Monday",
         [&] {
             change(pMill, [&] {
                 pMill->SetResourceId(2);
                 pMill->SetInterval(Day(2024, 6, 3, 7), Day(2024, 6, 3, 8));
             });
         },
         _T("oven@03 11:00 press@04 08:00 mill@03 07:00"), _T("press@04 08:00")},
        {"one more added before the others",
         [&] { ASSERT_TRUE(storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 6), Day(2024, 6, 3, 7), _T("early")))); },
         _T("early@03 06:00 oven@03 11:00 press@04 08:00 mill@03 07:00"), _T("press@04 08:00")},
        {"oven removed", [&] { EXPECT_TRUE(storage.RemoveAppointment(pOven)); },
         _T("early@03 06:00 press@04 08:00 mill@03 07:00"), _T("press@04 08:00")},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_STREQ(s.pszWeek, (LPCTSTR)Labels(Query(storage, Day(2024, 6, 3), EndOfDay(Day(2024, 6, 5)))));
        EXPECT_STREQ(s.pszTuesday, (LPCTSTR)Labels(Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)))));
    }
}

// A description changed in place after a query: a later query of its day, even after a query
// of other days, orders the tie by the new text, and says whether its answer is in order.
TEST(PlannerStorage, TiesFollowADescriptionChangedInPlace)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pFirst = NewAppointment(Day(2024, 6, 4, 9), Day(2024, 6, 4, 10), _T("Alpha"));
    CQVTPAppointment* pSecond = NewAppointment(Day(2024, 6, 4, 9), Day(2024, 6, 4, 10), _T("Axel"));
    ASSERT_TRUE(storage.AddAppointment(pFirst));
    ASSERT_TRUE(storage.AddAppointment(pSecond));
    ASSERT_TRUE(storage.AddAppointment(NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("Monday"))));
    EXPECT_STREQ(_T("Alpha@04 09:00 Axel@04 09:00"),
                 (LPCTSTR)Labels(Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)))));

    pFirst->SetDescription(_T("Azur"));
    EXPECT_STREQ(_T("Monday@03 09:00"), (LPCTSTR)Labels(Query(storage, Day(2024, 6, 3), EndOfDay(Day(2024, 6, 3)))));
    CQVTPAppointmentArray ar;
    storage.QueryAppointments(ar, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    ASSERT_EQ(2, ar.GetSize());
    EXPECT_EQ(pSecond, ar[0]);
    EXPECT_EQ(pFirst, ar[1]);
    EXPECT_TRUE(storage.IsOrderedAnswer(ar));

    // Not the answer as given, or changed since: the caller sorts it itself.
    CQVTPAppointmentArray arSwapped;
    arSwapped.Add(pFirst);
    arSwapped.Add(pSecond);
    EXPECT_FALSE(storage.IsOrderedAnswer(arSwapped));
    pSecond->SetDescription(_T("Bravo"));
    EXPECT_FALSE(storage.IsOrderedAnswer(ar));
}

TEST(PlannerStorage, SeriesIdsAndEmptiness)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 6, 3));
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pFirst = NewSeries(rule);
    storage.AddAppointment(pFirst);
    EXPECT_EQ(1u, pFirst->GetRecurrenceId());
    CQVTPAppointment* pSeven = NewSeries(rule);
    pSeven->SetRecurrenceId(7);
    storage.AddAppointment(pSeven);
    CQVTPAppointment* pNext = NewSeries(rule);
    storage.AddAppointment(pNext);
    EXPECT_EQ(8u, pNext->GetRecurrenceId());
    EXPECT_TRUE(storage.IsEmpty());  // series are not counted
    EXPECT_EQ(pSeven, storage.FindRecurringById(7));

    storage.RemoveAllRecurring();
    CQVTPAppointment* pAfter = NewSeries(rule);
    storage.AddAppointment(pAfter);
    EXPECT_EQ(9u, pAfter->GetRecurrenceId());
}

TEST(PlannerStorage, UpdateMovesWithoutDeleting)
{
    CQVTPAppointmentStorage storage;
    CQVTPAppointment* pApp = NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10), _T("moved"));
    storage.AddAppointment(pApp);
    const COleDateTime old = pApp->GetStart();
    pApp->SetInterval(Day(2024, 6, 5, 9), Day(2024, 6, 5, 10));
    EXPECT_TRUE(storage.UpdateAppointment(pApp, old, FALSE));
    EXPECT_TRUE(storage.IsAutoDelete());

    CQVTPAppointmentArray ar;
    storage.GetDayList(Day(2024, 6, 3), ar);
    EXPECT_EQ(0, ar.GetSize());
    storage.GetDayList(Day(2024, 6, 5), ar);
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(pApp, ar[0]);
    EXPECT_EQ(_T("moved"), ar[0]->GetDescription());

    // Not found under the given date and not forced: refused, left as it was.
    EXPECT_FALSE(storage.UpdateAppointment(pApp, Day(2024, 7, 1), FALSE));
    EXPECT_EQ(_T("2024-06-05 09:00"), Hm(pApp->GetStart()));
}

TEST(PlannerStorage, OrphanOccurrenceLeavesTheIndexBeforeItIsDeleted)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 6, 3));
    std::unique_ptr<CQVTPAppointment> pSeries(NewSeries(rule));
    pSeries->SetRecurrenceId(99);
    CQVTPAppointment* pOrphan = CQVTPAppointment::CreateOccurrence(pSeries.get(), Day(2024, 6, 4));
    ASSERT_NE(nullptr, pOrphan);

    CQVTPAppointmentStorage storage;  // the series is not stored here
    EXPECT_TRUE(storage.AddAppointment(pOrphan));
    EXPECT_FALSE(storage.IsEmpty());
    EXPECT_TRUE(storage.RemoveAppointment(pOrphan));
    EXPECT_TRUE(storage.IsEmpty());
    Appointments ar = Query(storage, Day(2024, 6, 4), EndOfDay(Day(2024, 6, 4)));
    EXPECT_EQ(0, ar.GetSize());
}

// An occurrence saved from its series and read back where the series is not stored (a dropped
// or loaded archive) is kept as a plain appointment: callers of a query free the occurrences
// they receive, which must never be an object the storage holds.
TEST(PlannerStorage, OrphanOccurrenceIsStoredAsAPlainAppointment)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 6, 3));
    rule.SetStartTime(COleDateTimeSpan(9.0 / 24));
    rule.SetFinishTime(COleDateTimeSpan(10.0 / 24));
    std::unique_ptr<CQVTPAppointment> pSeries(NewSeries(rule, _T("Roll change")));
    pSeries->SetRecurrenceId(99);
    std::unique_ptr<CQVTPAppointment> pOccurrence(CQVTPAppointment::CreateOccurrence(pSeries.get(), Day(2024, 6, 4)));
    ASSERT_NE(nullptr, pOccurrence);
    const Bytes saved = Store([&](CArchive& ar) { ar.WriteObject(pOccurrence.get()); });
    CQVTPAppointment* pRead = NULL;
    Load(saved, [&](CArchive& ar) { pRead = CQVTPAppointment::ReadAppointment(ar); });
    ASSERT_NE(nullptr, pRead);
    ASSERT_TRUE(pRead->IsOccurrence());

    CQVTPAppointmentStorage storage;  // the series is not stored here
    ASSERT_TRUE(storage.AddAppointment(pRead));
    EXPECT_FALSE(pRead->IsOccurrence());
    EXPECT_FALSE(pRead->IsRecurring());
    EXPECT_EQ(0u, pRead->GetRecurrenceId());
    ASSERT_FALSE(pRead->IsOccurrence()) << "a query caller would free the stored appointment";

    const COleDateTime day = Day(2024, 6, 4);
    for (int nQuery = 0; nQuery < 2; nQuery++)
    {
        Appointments ar = Query(storage, day, EndOfDay(day));
        ASSERT_EQ(1, ar.GetSize()) << "query " << nQuery;
        EXPECT_EQ(pRead, ar[0]);
        EXPECT_EQ(_T("2024-06-04 09:00"), Hm(ar[0]->GetStart()));
        EXPECT_EQ(_T("2024-06-04 10:00"), Hm(ar[0]->GetFinish()));
        EXPECT_EQ(_T("Roll change"), ar[0]->GetDescription());
        DeleteOccurrences(ar);  // as every query caller does
    }
    EXPECT_TRUE(storage.RemoveAppointment(pRead));
    EXPECT_TRUE(storage.IsEmpty());
}

TEST(PlannerStorage, ResourcesSelectionAndIds)
{
    CQVTPAppointmentMultiStorage storage;
    CQVTPAppointmentStorage refused;
    EXPECT_FALSE(storage.AddResource(0, &refused, NULL, FALSE));
    EXPECT_FALSE(storage.AddResource(5, NULL, NULL, FALSE));
    CQVTPAppointmentStorage* pRoomA = new CQVTPAppointmentStorage;
    EXPECT_TRUE(storage.AddResource(4000000000u, pRoomA, NULL, TRUE));
    EXPECT_EQ(4000000000u, storage.GetCurrentResourceId());
    EXPECT_TRUE(storage.AddResource(3, new CQVTPAppointmentStorage, NULL, TRUE));
    EXPECT_TRUE(storage.AddResource(10, new CQVTPAppointmentStorage, NULL, TRUE));
    EXPECT_FALSE(storage.AddResource(10, pRoomA, NULL, FALSE));

    CArray<UINT, UINT> ids;
    storage.GetResourceIds(ids);
    ASSERT_EQ(3, ids.GetSize());
    EXPECT_EQ(3u, ids[0]);
    EXPECT_EQ(10u, ids[1]);
    EXPECT_EQ(4000000000u, ids[2]);

    // An appointment without resource goes to the current one.
    CQVTPAppointment* pApp = NewAppointment(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10));
    EXPECT_TRUE(storage.AddAppointment(pApp));
    EXPECT_EQ(4000000000u, pApp->GetResourceId());
    EXPECT_FALSE(pRoomA->IsEmpty());

    EXPECT_FALSE(storage.SetCurrentResourceId(77));
    EXPECT_EQ(4000000000u, storage.GetCurrentResourceId());
    EXPECT_TRUE(storage.SetCurrentResourceId(0));
    EXPECT_EQ(0u, storage.GetCurrentResourceId());
    EXPECT_TRUE(storage.SetCurrentResourceId(3));
    EXPECT_TRUE(storage.RemoveResource(3));
    EXPECT_EQ(0u, storage.GetCurrentResourceId());
    EXPECT_EQ(2, storage.GetResourceCount());

    // All resources: the query joins every resource's appointments.
    Appointments ar = Query(storage, Day(2024, 6, 3), EndOfDay(Day(2024, 6, 3)));
    EXPECT_EQ(1, ar.GetSize());
}
