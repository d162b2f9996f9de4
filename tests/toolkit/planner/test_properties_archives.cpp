// Property values and lists, the appointment's own behaviour, and the archives: golden bytes of
// rules and of a recurrence, round trips, and hostile or truncated archives.
#include "planner_test_util.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPAppointmentStorage.h"
#include "QVTPPlannerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace planner_test;

namespace
{
// Keeps the order of the indexes, which counts: 3,1 and 1,3 are different values in the table
// below.
std::unique_ptr<CQVTPAppointmentPropertyImages> Images(std::initializer_list<int> indexes)
{
    CList<int, int> list;
    for (int n : indexes)
        list.AddTail(n);
    return std::make_unique<CQVTPAppointmentPropertyImages>(list);
}

// 1 March 2024 as an automation date (days since 30 December 1899).
constexpr double k1March2024 = 45352.0;
} // namespace

// ---- properties ---------------------------------------------------------------------------------
TEST(PlannerProperties, EqualityTable)
{
    const COleDateTime t = Day(2024, 6, 3, 9);
    // A flag is reduced to true or false when it is made, so 5 and 1 give equal properties; the
    // value in the variant is VARIANT_TRUE, not 5.
    std::unique_ptr<CQVTPAppointmentProperty> flagFive(CQVTPAppointmentProperty::NewFlag(5));
    std::unique_ptr<CQVTPAppointmentProperty> flagOne(CQVTPAppointmentProperty::NewFlag(1));
    std::unique_ptr<CQVTPAppointmentProperty> flagZero(CQVTPAppointmentProperty::NewFlag(0));
    EXPECT_EQ(VARIANT_TRUE, flagFive->GetValue().boolVal);  // -1
    EXPECT_TRUE(flagFive->GetBool());
    // Dates read back: valid within the date range only.
    EXPECT_EQ(COleDateTime::valid, CQVTPAppointmentProperty(t).GetDate().GetStatus());
    EXPECT_EQ(t, CQVTPAppointmentProperty(t).GetDate());
    EXPECT_EQ(COleDateTime::invalid, CQVTPAppointmentProperty(1e10).GetDate().GetStatus());
    // NaN fails every comparison, so it has to be turned away even though it is neither below nor
    // above the date range.
    EXPECT_EQ(COleDateTime::invalid, CQVTPAppointmentProperty(std::nan("")).GetDate().GetStatus());

    struct Case
    {
        const char* name;
        // References, so the property objects have to live as long as the table. Through the base
        // class a case can set an image list against a plain value.
        const CQVTPAppointmentBaseProperty& a;
        const CQVTPAppointmentBaseProperty& b;
        bool bEqual;
    };
    // One millisecond is about 1.2e-8 days. A double near 45446 resolves steps of about 7e-12, so
    // the two dates really differ and have to compare as different.
    CQVTPAppointmentProperty date(t), dateAgain(t), dateOneMs(COleDateTime(t.m_dt + 0.001 / 86400));
    CQVTPAppointmentProperty text(_T("Review")), textAgain(CString(_T("Review"))), textOther(_T("review"));
    // one and real hold the same number but as different variant types, and the type counts in the
    // comparison.
    CQVTPAppointmentProperty one(1), oneAgain(1), real(1.0), empty, emptyAgain;
    auto images31 = Images({3, 1}), images31Again = Images({3, 1}), images13 = Images({1, 3}), images3 = Images({3});
    CQVTPAppointmentBaseProperty base;
    const Case cases[] = {
        {"same date", date, dateAgain, true},
        {"dates 1 ms apart", date, dateOneMs, false},
        {"flag from 5 and from 1", *flagFive, *flagOne, true},
        {"flags true and false", *flagFive, *flagZero, false},
        {"same text", text, textAgain, true},
        {"texts differing in case", text, textOther, false},
        {"same int", one, oneAgain, true},
        {"int and real of one value", one, real, false},
        {"two empty values", empty, emptyAgain, true},
        {"images 3,1 and 3,1", *images31, *images31Again, true},
        {"images 3,1 and 1,3", *images31, *images13, false},
        {"images 3,1 and 3", *images31, *images3, false},
        {"images and an int", *images31, one, false},
        {"base and itself", base, base, true},
        {"base and an int", base, one, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.bEqual, c.a.IsEqual(c.b) != FALSE) << c.name;
        // IsDifferent is checked beside IsEqual, as the two have to be exact opposites in each
        // case.
        EXPECT_EQ(!c.bEqual, c.a.IsDifferent(c.b) != FALSE) << c.name;
    }
}

TEST(PlannerProperties, ListsRefuseRepeatedIdsAndCompareInAnyOrder)
{
    CQVTPAppointmentPropertyList a, b;
    // A successful Add makes the list the owner, so the new object needs no delete here.
    EXPECT_TRUE(a.Add(2, new CQVTPAppointmentProperty(_T("first"))));
    // Held by a unique_ptr because the Add below is refused: the object stays with the caller, who
    // has to free it.
    std::unique_ptr<CQVTPAppointmentProperty> second(new CQVTPAppointmentProperty(_T("second")));
    EXPECT_FALSE(a.Add(2, second.get()));  // the caller keeps it
    EXPECT_EQ(_T("first"), static_cast<CQVTPAppointmentProperty*>(a.LookupProperty(2))->GetString());
    a.Add(3, new CQVTPAppointmentProperty(7));
    a.Add(6, Images({4, 5}).release());

    // The same three entries in the reverse order 6, 3, 2, so equality has to go by id and not by
    // place.
    b.Add(6, Images({4, 5}).release());
    b.Add(3, new CQVTPAppointmentProperty(7));
    b.Add(2, new CQVTPAppointmentProperty(_T("first")));
    EXPECT_TRUE(a.IsEqual(b));
    // One id more on one side is enough to make the lists differ, though the three shared ids
    // still agree.
    b.Add(4, new CQVTPAppointmentProperty(1));
    EXPECT_TRUE(a.IsDifferent(b));

    CQVTPAppointmentPropertyList copy;
    copy.CopyFrom(b);
    EXPECT_TRUE(copy.IsEqual(b));
    // The copy has to hold an object of its own: with a shared pointer both lists would delete it.
    // The class must survive the copy as well, so an image list may not come out as a plain
    // property.
    EXPECT_NE(copy.LookupProperty(6), b.LookupProperty(6));
    EXPECT_TRUE(copy.LookupProperty(6)->IsKindOf(RUNTIME_CLASS(CQVTPAppointmentPropertyImages)));
}

TEST(PlannerProperties, AppointmentStoresAndLoadsItsEightProperties)
{
    CQVTPAppointment source;
    source.SetInterval(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10, 30));
    source.SetDescription(_T("Review"));
    source.SetBackgroundColor(RGB(1, 2, 3));
    source.SetTextColor(RGB(4, 5, 6));
    source.GetImages().AddTail(3);
    source.GetImages().AddTail(1);
    CQVTPAppointmentPropertyList props;
    source.StoreProperties(props);
    EXPECT_EQ(8, props.GetCount());

    CQVTPAppointment target;
    target.LoadProperties(props);
    EXPECT_EQ(Day(2024, 6, 3, 9), target.GetStart());
    EXPECT_EQ(Day(2024, 6, 3, 10, 30), target.GetFinish());
    EXPECT_EQ(_T("Review"), target.GetDescription());
    EXPECT_EQ(RGB(1, 2, 3), target.GetBackgroundColor());
    // The source never set this colour, so the "no colour" value has to travel through the list
    // like a set one.
    EXPECT_EQ(static_cast<COLORREF>(CQVTPAppointment::NoColor), target.GetDurationColor());
    EXPECT_EQ(RGB(4, 5, 6), target.GetTextColor());
    ASSERT_EQ(2, target.GetImages().GetCount());
    EXPECT_EQ(3, target.GetImages().GetHead());
    EXPECT_FALSE(target.IsException());  // only occurrences become exceptions
}

// ---- the appointment ----------------------------------------------------------------------------
TEST(PlannerAppointment, AllDayCutsToDaysAndCountsTheLastDay)
{
    CQVTPAppointment app;
    // The times 10:30 and 9:00 are cut off and leave 1 June and 3 June. The last day counts in
    // full, so the duration is 3 - 1 + 1 = 3 days and not the two days between the dates.
    app.SetInterval(Day(2024, 6, 1, 10, 30), Day(2024, 6, 3, 9));
    app.SetAllDay(TRUE);
    EXPECT_EQ(Day(2024, 6, 1), app.GetStart());
    EXPECT_EQ(Day(2024, 6, 3), app.GetFinish());
    EXPECT_DOUBLE_EQ(3.0, app.GetDuration().GetTotalDays());
}

TEST(PlannerAppointment, ToolTipTexts)
{
    CQVTPAppointment instant;
    // Start and finish are the same moment and there is no description, so the tip is the start
    // text alone, without a dash or a second line.
    instant.SetInterval(Day(2024, 6, 3, 10), Day(2024, 6, 3, 10));
    EXPECT_EQ(instant.GetStartText(), instant.GetToolTipText());
    EXPECT_FALSE(instant.GetStartText().IsEmpty());

    CQVTPAppointment review;
    review.SetInterval(Day(2024, 6, 3, 10), Day(2024, 6, 3, 11, 30));
    review.SetDescription(_T("Review"));
    EXPECT_EQ(review.GetStartText() + _T("-") + review.GetFinishText() + _T("\r\nReview"), review.GetToolTipText());
    EXPECT_EQ(-1, review.GetStartText().Find(_T("10:00:00")));  // no seconds

    CQVTPAppointment longText;
    // An all-day appointment shows no times in its tip, so the description stands alone and is cut
    // from 300 to 256 characters.
    longText.SetAllDay(TRUE);
    longText.SetDescription(CString(_T('x'), 300));
    EXPECT_EQ(CString(_T('x'), 256), longText.GetToolTipText());
}

TEST(PlannerAppointment, OrderByResourceThenLongThenStart)
{
    CQVTPAppointment resourceZero, resourceOne, timedEarly, allDay, shorter, longer;
    // Starts at noon, four hours after resourceOne, and still comes first: the resource id
    // outranks the start.
    resourceZero.SetInterval(Day(2024, 6, 3, 12), Day(2024, 6, 3, 13));
    resourceOne.SetInterval(Day(2024, 6, 3, 8), Day(2024, 6, 3, 9));
    resourceOne.SetResourceId(1);
    EXPECT_EQ(-1, CQVTPAppointment::CompareAppointments(&resourceZero, &resourceOne));

    timedEarly.SetInterval(Day(2024, 6, 3, 0, 30), Day(2024, 6, 3, 1));
    allDay.SetInterval(Day(2024, 6, 3), Day(2024, 6, 3));
    allDay.SetAllDay(TRUE);
    shorter.SetInterval(Day(2024, 6, 3, 12), Day(2024, 6, 3, 12, 30));
    // Same start as shorter but two hours long instead of half an hour; with equal starts the
    // longer one goes first.
    longer.SetInterval(Day(2024, 6, 3, 12), Day(2024, 6, 3, 14));
    EXPECT_EQ(-1, CQVTPAppointment::CompareAppointments(&allDay, &timedEarly));
    EXPECT_EQ(1, CQVTPAppointment::CompareAppointments(&timedEarly, &allDay));
    EXPECT_EQ(-1, CQVTPAppointment::CompareAppointments(&longer, &shorter));
    EXPECT_EQ(0, CQVTPAppointment::CompareAppointments(&longer, &longer));

    // Mixed on purpose, with the one that belongs last in front. resourceOne has to end up last
    // although it starts at 8:00.
    CQVTPAppointment* array[] = {&resourceOne, &shorter, &timedEarly, &longer, &allDay, &resourceZero};
    CQVTPAppointment::SortAppointments(array, 6);
    CQVTPAppointment* expected[] = {&allDay, &timedEarly, &longer, &resourceZero, &shorter, &resourceOne};
    // resourceZero (12:00-13:00) and longer/shorter share the start: longer first, then by length.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(expected[i], array[i]) << i;
}

// Appointments alike in resource, start and length go by their descriptions: texts with the
// same first letter in either case by wcscmp, others by _wcsicmp (the signs worked out by
// hand from the characters' codes).
TEST(PlannerAppointment, TiesGoByDescription)
{
    struct Case
    {
        const TCHAR *a, *b;
        int nSign;
    } cases[] = {
        {_T("Alpha"), _T("Beta"), -1},
        {_T("beta"), _T("Alpha"), 1},                  // _wcsicmp: 'b' after 'a'
        {_T("alpha"), _T("Alpha"), 1},                 // wcscmp: 'a' 0x61 after 'A' 0x41
        {_T("Month"), _T("Month"), 0},
        {_T("Mo"), _T("Mon"), -1},
        {_T("Calibration B"), _T("Calibration A"), 1},  // alike in the first eight
        {_T("Calibrat"), _T("Calibration"), -1},
        {_T("CalibratioN"), _T("Calibration"), -1},     // 'N' 0x4E before 'n' 0x6E
        {_T(""), _T("Alpha"), -1},
        {_T(""), _T(""), 0},
        {_T("\u00DCber"), _T("\u00FCber"), -1},          // 0xDC before 0xFC either way
        {_T("Zeta"), _T("alpha"), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.a) + " / " + CStringA(c.b));
        CQVTPAppointment a, b;
        a.SetInterval(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10));
        b.SetInterval(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10));
        a.SetDescription(c.a);
        b.SetDescription(c.b);
        EXPECT_EQ(c.nSign, CQVTPAppointment::CompareAppointments(&a, &b));
        // Swapping the two must flip the sign. A sort relies on this, since it may compare a pair
        // either way round.
        EXPECT_EQ(-c.nSign, CQVTPAppointment::CompareAppointments(&b, &a));
        if (c.nSign != 0)
        {
            // The pair is put in the wrong order first, {b, a} when a belongs in front and {a, b}
            // otherwise, so a sort that does nothing fails. For equal texts either order would do,
            // so they are not sorted.
            CQVTPAppointment* array[] = {&b, &a};
            if (c.nSign > 0)
                std::swap(array[0], array[1]);
            CQVTPAppointment::SortAppointments(array, 2);
            EXPECT_EQ(c.nSign < 0 ? &a : &b, array[0]);
        }
    }
}

// The day of a date as its own calendar fields name it: the time rounded to the second, a
// DATE below zero counting its time forward from its whole part, no day without fields.
TEST(PlannerDates, DayOfFollowsTheDateFields)
{
    const double kSecond = 1.0 / 86400;
    struct Case
    {
        // At 86399.4 seconds the time rounds to 23:59:59 and the day stays 3 June; at 86399.6 it
        // rounds up to midnight and the day becomes 4 June. On the last day of the range, 31
        // December 9999, the same rounding leaves no day at all.
        double dt;
        COleDateTime::DateTimeStatus status;
        int y, m, d;  // y 0: no day
    } cases[] = {
        {45446.5, COleDateTime::valid, 2024, 6, 3},
        {45446 + 86399.4 * kSecond, COleDateTime::valid, 2024, 6, 3},
        {45446 + 86399.6 * kSecond, COleDateTime::valid, 2024, 6, 4},
        {-1.25, COleDateTime::valid, 1899, 12, 29},
        {-1e-7, COleDateTime::valid, 1899, 12, 30},
        {-1.99999999, COleDateTime::valid, 1899, 12, 30},
        {-657434.0, COleDateTime::valid, 100, 1, 1},
        {2958465 + 86399.6 * kSecond, COleDateTime::valid, 0, 0, 0},
        {45446.5, COleDateTime::invalid, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Below zero the whole part names the day and the fraction still runs forward: -1.25 is 29
        // December 1899 at 6:00. -1.99999999 is the same day within a millisecond of its end, so
        // it rounds on to the 30th, and -1e-7 is a moment after midnight on the 30th.
        COleDateTime date(c.dt);
        // Set after construction, because the constructor works out a status of its own. The last
        // case depends on it: a good value marked invalid has no day.
        date.SetStatus(c.status);
        const COleDateTime day = CQVTPPlannerView::DayOf(date);
        if (c.y == 0)
        {
            EXPECT_EQ(COleDateTime::invalid, day.GetStatus()) << c.dt;
            // Year 1 lies below year 100, where the range of COleDateTime begins. Two dates
            // without a day count as the same day.
            EXPECT_TRUE(CQVTPPlannerView::IsSameDay(date, COleDateTime(1, 1, 1, 0, 0, 0))) << c.dt;
            continue;
        }
        const COleDateTime midnight(c.y, c.m, c.d, 0, 0, 0);
        EXPECT_EQ(COleDateTime::valid, day.GetStatus()) << c.dt;
        // Compared as raw doubles, which is exact because a midnight is a whole number.
        EXPECT_EQ(midnight.m_dt, day.m_dt) << c.dt;
        EXPECT_TRUE(CQVTPPlannerView::IsSameDay(date, midnight)) << c.dt;
        EXPECT_FALSE(CQVTPPlannerView::IsSameDay(date, COleDateTime(midnight.m_dt + 1))) << c.dt;
    }
}

// ---- golden bytes -------------------------------------------------------------------------------
TEST(PlannerArchives, DailyRuleOfSchemaTwo)
{
    // Ties the constant to the calendar first; the bytes expected below are built on it.
    ASSERT_EQ(k1March2024, Day(2024, 3, 1).m_dt);
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 3, 1));
    // 0.375 of a day is 9:00 and 0.5 is 12:00. Both are exact in binary, so the stored bytes can
    // be compared one by one.
    rule.SetStartTime(COleDateTimeSpan(0.375));
    rule.SetFinishTime(COleDateTimeSpan(0.5));
    rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    rule.SetLimitCount(4);
    rule.SetIntervalDays(3);
    rule.SetRuleId(CQVTPRecurrenceBaseRule::RuleDaily);

    ByteWriter expected;
    // After the class record come the start date, start time and finish time, the limit type 1,
    // the unused end date, the count 4 and the rule id 1. The daily rule then adds two integers of
    // its own, the second being the interval of 3 days. The times of day are stored like dates, as
    // a status and a value.
    expected.NewClass(2, "CQVTPRecurrenceRuleDaily")
        .Date(k1March2024)
        .Date(0.375)
        .Date(0.5)
        .I32(1)
        .Date(0)
        .I32(4)
        .U32(1)
        .I32(0)
        .I32(3);
    EXPECT_EQ(expected.Get(), Store([&](CArchive& ar) { ar.WriteObject(&rule); }));
}

TEST(PlannerArchives, SchemaOneRuleIsReadWithoutAnId)
{
    ByteWriter bytes;
    // Schema 1 has no rule id between the count and the weekly fields. A reader that expected one
    // here would take the interval for it and run out of bytes.
    bytes.NewClass(1, "CQVTPRecurrenceRuleWeekly")
        .Date(k1March2024 + 3)  // Monday 4 March 2024
        .Date(0.375)
        .Date(0.5)
        .I32(0)
        .Date(0)
        .I32(10)
        .I32(2)      // every two weeks
        .I32(0x15);  // Monday, Wednesday, Friday
    std::unique_ptr<CObject> pRead;
    Load(bytes.Get(), [&](CArchive& ar) { pRead.reset(ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrenceBaseRule))); });
    auto* pRule = dynamic_cast<CQVTPRecurrenceRuleWeekly*>(pRead.get());
    ASSERT_NE(nullptr, pRule);
    // The archive held no id, so loading has to supply the one that fits the class.
    EXPECT_EQ(static_cast<DWORD>(CQVTPRecurrenceBaseRule::RuleWeekly), pRule->GetRuleId());
    EXPECT_EQ(Day(2024, 3, 4), pRule->GetStartDate());
    EXPECT_EQ(2, pRule->GetIntervalWeeks());
    // 0x15 is 1 + 4 + 16, bits 0, 2 and 4, with bit 0 for Monday.
    EXPECT_EQ(0x15, pRule->GetDays());
    EXPECT_EQ(3, pRule->GetDayCount());
    // 8 March is the Friday of the first week. With an interval of two weeks the week of 11 March
    // is skipped, so the next day is Monday 18 March.
    EXPECT_EQ(Day(2024, 3, 18), pRule->GetNextOccurrence(Day(2024, 3, 8)));
}

namespace
{
// A daily series (id 5) with a deleted occurrence on 2 March and a renamed one on 3 March.
std::unique_ptr<CQVTPAppointment> SeriesWithExceptions()
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 3, 1));
    rule.SetStartTime(COleDateTimeSpan(0.375));
    rule.SetFinishTime(COleDateTimeSpan(0.5));
    rule.SetRuleId(CQVTPRecurrenceBaseRule::RuleDaily);
    std::unique_ptr<CQVTPAppointment> pSeries(NewSeries(rule));
    pSeries->SetRecurrenceId(5);
    CQVTPRecurrence* pRecurrence = pSeries->GetRecurrence();
    // A deleted day has nothing to describe, so it goes in with an empty list.
    CQVTPAppointmentPropertyList none;
    pRecurrence->SetException(Day(2024, 3, 2), none, TRUE);
    // The change is made on a real occurrence, as a user would make it, and then read off as
    // properties. Only these reach the series; the occurrence itself is deleted on return.
    std::unique_ptr<CQVTPAppointment> pRenamed(pRecurrence->CreateOccurrence(Day(2024, 3, 3)));
    pRenamed->SetDescription(_T("Moved"));
    CQVTPAppointmentPropertyList props;
    pRenamed->StoreProperties(props);
    pRecurrence->SetException(Day(2024, 3, 3), props, FALSE);
    return pSeries;
}
} // namespace

TEST(PlannerArchives, RecurrenceWithOneDeletedAndOneChangedException)
{
    std::unique_ptr<CQVTPAppointment> pSeries = SeriesWithExceptions();
    ByteWriter expected;
    // The recurrence holds its rule as a nested object with a class record of its own, here with
    // the default limit count 10 and interval 1. Then comes the number of exceptions, 2. Each of
    // them is a day, a start, a finish and a deleted flag, followed by a property list object only
    // when it is not deleted. "Moved" takes ten bytes: five characters of two bytes, without a
    // terminator.
    expected.NewClass(1, "CQVTPRecurrence")
        .NewClass(2, "CQVTPRecurrenceRuleDaily")
        .Date(k1March2024)
        .Date(0.375)
        .Date(0.5)
        .I32(0)
        .Date(0)
        .I32(10)
        .U32(1)
        .I32(0)
        .I32(1)
        .I32(2)
        // deleted on 2 March: never given times, no property list
        .Date(k1March2024 + 1)
        .Date(0)
        .Date(0)
        .I32(1)
        // changed on 3 March: its times and the one property that differs
        .Date(k1March2024 + 2)
        .Date(k1March2024 + 2.375)
        .Date(k1March2024 + 2.5)
        .I32(0)
        .NewClass(1, "CQVTPAppointmentPropertyList")
        .I32(1)
        .U32(2)
        .NewClass(1, "CQVTPAppointmentProperty")
        .U16(VT_BSTR)
        .U32(10)
        .Raw(L"Moved", 10);
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(pSeries->GetRecurrence()); });
    EXPECT_EQ(expected.Get(), stored);

    // Read back into a new series: both exceptions return.
    std::unique_ptr<CObject> pRead;
    Load(stored, [&](CArchive& ar) { pRead.reset(ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrence))); });
    // Released from the unique_ptr because SetRecurrence below makes the appointment its owner;
    // otherwise it would be deleted twice.
    auto* pRecurrence = static_cast<CQVTPRecurrence*>(pRead.release());
    CQVTPAppointment loaded;
    loaded.SetRecurrence(pRecurrence);
    loaded.SetRecurrenceId(5);
    EXPECT_EQ(2, pRecurrence->GetExceptionCount());
    // For a deleted day there is no occurrence, and the caller gets a null pointer instead of an
    // object.
    EXPECT_EQ(nullptr, pRecurrence->CreateOccurrence(Day(2024, 3, 2)));
    std::unique_ptr<CQVTPAppointment> pMoved(pRecurrence->CreateOccurrence(Day(2024, 3, 3)));
    ASSERT_NE(nullptr, pMoved);
    EXPECT_EQ(_T("Moved"), pMoved->GetDescription());
    EXPECT_TRUE(pMoved->IsException());
    // Compared with the rule of the original series, so the nested rule is checked as a whole.
    EXPECT_TRUE(pRecurrence->GetRule()->IsEqual(*pSeries->GetRecurrence()->GetRule()));
}

// Each kind of value in the variant's archive form, written by hand: the 16-bit type, then a
// 32-bit integer, a 16-bit boolean, a 64-bit double, or a 32-bit byte length and UTF-16 text.
TEST(PlannerArchives, PropertyValuesInTheVariantForm)
{
    std::unique_ptr<CQVTPAppointmentProperty> flag(CQVTPAppointmentProperty::NewFlag(TRUE));
    CQVTPAppointmentProperty number(-7), span(0.25), date(COleDateTime(45000.5)), text(_T("Ab"));
    struct Case
    {
        const char* name;
        const CQVTPAppointmentProperty& property;
        // A copy and not a reference, because Get returns the bytes of a temporary ByteWriter that
        // is gone at the end of the expression.
        Bytes bytes;
    } cases[] = {
        {"int", number, ByteWriter().U16(VT_I4).I32(-7).Get()},
        {"flag", *flag, ByteWriter().U16(VT_BOOL).U16(0xFFFF).Get()},
        {"real", span, ByteWriter().U16(VT_R8).F64(0.25).Get()},
        {"date", date, ByteWriter().U16(VT_DATE).F64(45000.5).Get()},
        {"text", text, ByteWriter().U16(VT_BSTR).U32(4).U16('A').U16('b').Get()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Serialize is one non-const method for both directions, so the const reference of the
        // table has to be cast even for storing.
        CQVTPAppointmentProperty& property = const_cast<CQVTPAppointmentProperty&>(c.property);
        EXPECT_EQ(c.bytes, Store([&](CArchive& ar) { property.Serialize(ar); }));
        // Starts out empty, so both the type and the value have to come from the archive.
        CQVTPAppointmentProperty loaded;
        Load(c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_TRUE(loaded.IsEqual(c.property));
    }
    // A span read back is invalid beyond about ten thousand years either way.
    EXPECT_EQ(COleDateTimeSpan::valid, CQVTPAppointmentProperty(3615897.0).GetSpan().GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, CQVTPAppointmentProperty(3615898.0).GetSpan().GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, CQVTPAppointmentProperty(-3615898.0).GetSpan().GetStatus());
}

TEST(PlannerArchives, AppointmentRoundTrips)
{
    CQVTPAppointment plain;
    plain.SetInterval(Day(2024, 6, 3, 9), Day(2024, 6, 4, 10));
    plain.SetDescription(_T("Two days"));
    plain.SetDurationColor(RGB(9, 8, 7));
    plain.SetResourceId(42);
    plain.GetImages().AddTail(7);
    plain.GetImages().AddTail(2);
    std::unique_ptr<CQVTPAppointment> pSeries = SeriesWithExceptions();

    // Both kinds run through the same checks: one appointment without a recurrence, and one whose
    // archive nests a recurrence, a rule and exceptions.
    for (CQVTPAppointment* pSource : {&plain, pSeries.get()})
    {
        const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(pSource); });
        std::unique_ptr<CQVTPAppointment> pLoaded;
        Load(bytes, [&](CArchive& ar) { pLoaded.reset(CQVTPAppointment::ReadAppointment(ar)); });
        ASSERT_NE(nullptr, pLoaded);
        // The property lists compare the descriptive fields in one step. The resource id and the
        // recurrence are checked separately below.
        CQVTPAppointmentPropertyList a, b;
        pSource->StoreProperties(a);
        pLoaded->StoreProperties(b);
        EXPECT_TRUE(a.IsEqual(b));
        EXPECT_EQ(pSource->GetResourceId(), pLoaded->GetResourceId());
        EXPECT_EQ(pSource->IsRecurring(), pLoaded->IsRecurring());
        if (pSource->GetRecurrence() != NULL)
        {
            ASSERT_NE(nullptr, pLoaded->GetRecurrence());
            EXPECT_EQ(2, pLoaded->GetRecurrence()->GetExceptionCount());
        }
    }
}

// ---- hostile archives ---------------------------------------------------------------------------
// A flag of a saved appointment holding a value other than 0 or 1 is damage: the appointment is
// refused whole, as for the other values out of range.
TEST(PlannerArchives, FlagsOtherThanZeroOrOneAreRefused)
{
    // An occurrence changed by the user: all four flags are written. Distinctive colours and a
    // distinctive series id find them in the saved bytes.
    std::unique_ptr<CQVTPAppointment> pSeries = SeriesWithExceptions();
    // Picked so that its four bytes are not likely to turn up elsewhere in the archive, as with
    // the two colours below. A value such as 5 would be found in the wrong place.
    pSeries->SetRecurrenceId(0x5A5A5A);
    std::unique_ptr<CQVTPAppointment> pOccurrence(pSeries->GetRecurrence()->CreateOccurrence(Day(2024, 3, 3)));
    ASSERT_NE(nullptr, pOccurrence);
    pOccurrence->SetBackgroundColor(0xABCDEF);
    pOccurrence->SetTextColor(0x123456);
    pOccurrence->SetRecurrenceId(0x5A5A5A);
    const Bytes saved = Store([&](CArchive& ar) { ar.WriteObject(pOccurrence.get()); });
    // Finds where a 32-bit value first stands in the saved bytes. The flags themselves, 0 or 1,
    // could not be searched for, so their places are counted from these neighbours.
    auto offsetOf = [&](DWORD dwValue) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&dwValue);
        auto it = std::search(saved.begin(), saved.end(), p, p + 4);
        EXPECT_NE(saved.end(), it) << dwValue;
        return static_cast<size_t>(it - saved.begin());
    };
    const size_t nAllDay = offsetOf(0xABCDEF) - 4;   // the flag before the background colour
    const size_t nRecurring = offsetOf(0x123456) + 4;  // the flag after the text colour
    // Past the id, 4 bytes, and the occurrence date, 12 bytes: a 4-byte status and an 8-byte
    // value. The exception flag is the next integer.
    const size_t nOccurrence = offsetOf(0x5A5A5A) + 4 + 12;  // after the id and the occurrence date
    const size_t nException = nOccurrence + 4;

    struct Case
    {
        const char* name;
        size_t nOffset;
        int nValue;
    } cases[] = {
        {"all day 2", nAllDay, 2},          {"all day -1", nAllDay, -1},
        {"recurring 2", nRecurring, 2},     {"occurrence 2", nOccurrence, 2},
        {"occurrence 255", nOccurrence, 255}, {"exception -1", nException, -1},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so that exactly one flag is wrong at a time.
        Bytes damaged = saved;
        ASSERT_LE(c.nOffset + 4, damaged.size()) << c.name;
        // Copied bytewise, since the offset need not be a multiple of four.
        std::memcpy(&damaged[c.nOffset], &c.nValue, 4);
        // Assigned only when ReadAppointment returns, so a refusal by exception leaves it null.
        // The delete at the end of the loop frees an appointment that was wrongly accepted.
        CQVTPAppointment* pLoaded = NULL;
        EXPECT_EQ(CArchiveException::genericException,
                  ArchiveCause([&] { Load(damaged, [&](CArchive& ar) { pLoaded = CQVTPAppointment::ReadAppointment(ar); }); }))
            << c.name;
        EXPECT_EQ(nullptr, pLoaded) << c.name;
        delete pLoaded;
    }

    // The deleted flag of a series' exception (2 March 2024, the day after the rule's start).
    const Bytes series = Store([&](CArchive& ar) { ar.WriteObject(pSeries.get()); });
    const double dDeletedDay = k1March2024 + 1;
    const BYTE* pDay = reinterpret_cast<const BYTE*>(&dDeletedDay);
    const auto itDay = std::search(series.begin(), series.end(), pDay, pDay + sizeof(double));
    ASSERT_NE(series.end(), itDay);
    // The search stops at the value of the exception's day. From there it is 8 bytes to the end of
    // that value and 2 * 12 over the start and finish, 32 in all, to the deleted flag. The
    // ASSERT_EQ below makes sure that the place is right before it is overwritten.
    const size_t nDeleted = static_cast<size_t>(itDay - series.begin()) + sizeof(double) + 2 * 12;
    for (int nValue : {2, -1})
    {
        Bytes damaged = series;
        ASSERT_LE(nDeleted + 4, damaged.size());
        ASSERT_EQ(1, damaged[nDeleted]);  // deleted, as saved
        std::memcpy(&damaged[nDeleted], &nValue, 4);
        CQVTPAppointment* pLoaded = NULL;
        EXPECT_EQ(CArchiveException::genericException,
                  ArchiveCause([&] { Load(damaged, [&](CArchive& ar) { pLoaded = CQVTPAppointment::ReadAppointment(ar); }); }))
            << "deleted " << nValue;
        EXPECT_EQ(nullptr, pLoaded);
        delete pLoaded;
    }

    // The same bytes with the flags as saved load.
    std::unique_ptr<CQVTPAppointment> pLoaded;
    // The counter-check: it shows that the flags alone caused the refusals above, and not some
    // other part of these bytes.
    Load(saved, [&](CArchive& ar) { pLoaded.reset(CQVTPAppointment::ReadAppointment(ar)); });
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_FALSE(pLoaded->IsAllDay());
    EXPECT_TRUE(pLoaded->IsOccurrence());
    EXPECT_EQ(pOccurrence->IsException(), pLoaded->IsException());
}

// A finish a quarter second before the start, as rounding may leave one, is taken as the start:
// the loaded appointment never ends before it starts.
TEST(PlannerArchives, AFinishJustBeforeTheStartIsTakenAsTheStart)
{
    CQVTPAppointment app;
    app.SetInterval(Day(2024, 6, 3, 9), Day(2024, 6, 3, 10));
    Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(&app); });
    // A quarter second is 0.25 / 86400 of a day, about 2.9e-6. The finish is found in the archive
    // by its eight bytes and replaced there, so the early value comes in by loading and not
    // through SetInterval.
    const double finish = Day(2024, 6, 3, 10).m_dt, early = Day(2024, 6, 3, 9).m_dt - 0.25 / 86400.0;
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const BYTE*>(&finish),
                                reinterpret_cast<const BYTE*>(&finish) + sizeof(double));
    ASSERT_NE(at, bytes.end());
    memcpy(&*at, &early, sizeof(double));
    std::unique_ptr<CQVTPAppointment> pLoaded;
    Load(bytes, [&](CArchive& ar) { pLoaded.reset(CQVTPAppointment::ReadAppointment(ar)); });
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(pLoaded->GetStart().m_dt, Day(2024, 6, 3, 9).m_dt);
    // Compared as raw doubles: the finish has to be the start itself, not merely close to it.
    EXPECT_EQ(pLoaded->GetFinish().m_dt, pLoaded->GetStart().m_dt);
}

TEST(PlannerArchives, TruncatedAppointmentIsDroppedWhole)
{
    // A series with exceptions and an image, so that the cuts fall into each nested part: the
    // rule, the exceptions, the property list and the image list.
    std::unique_ptr<CQVTPAppointment> pSeries = SeriesWithExceptions();
    pSeries->GetImages().AddTail(4);
    const Bytes bytes = Store([&](CArchive& ar) { ar.WriteObject(pSeries.get()); });
    // Runs from the empty archive to one byte short of the whole, which would load. Each cut has
    // to end in the same cause, and whatever was half read must not be handed over.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        CQVTPAppointment* pLoaded = NULL;
        EXPECT_EQ(CArchiveException::endOfFile,
                  ArchiveCause([&] { Load(cut, [&](CArchive& ar) { pLoaded = CQVTPAppointment::ReadAppointment(ar); }); }))
            << "cut at " << n;
        EXPECT_EQ(nullptr, pLoaded);
    }
}

TEST(PlannerArchives, HugeCountsFailBeforeAllocating)
{
    // Exceptions of a recurrence.
    ByteWriter exceptions;
    // The 0 is a null object, a recurrence without a rule, and no exception follows the count.
    // Room reserved by that count would fail with a memory exception, which ArchiveCause reports
    // as kOtherException and not as the end of the file.
    exceptions.NewClass(1, "CQVTPRecurrence").U16(0).I32(0x7FFFFFFF);
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                  // The delete only matters if the read succeeds against expectation; it keeps
                  // that case from leaking.
                  Load(exceptions.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrence)); });
              }));
    // Entries of a property list; a negative count too.
    for (int nCount : {0x7FFFFFFF, -1})
    {
        ByteWriter list;
        list.NewClass(1, "CQVTPAppointmentPropertyList").I32(nCount);
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                      Load(list.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPAppointmentPropertyList)); });
                  }));
    }
    // Indexes of an image list.
    ByteWriter images;
    // At four bytes an index, 0x40000000 of them come to 2^32 bytes, which wraps to 0 in a 32-bit
    // size. Only one index really follows.
    images.NewClass(1, "CQVTPAppointmentPropertyImages").I32(0x40000000).I32(1);
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                  Load(images.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPAppointmentPropertyImages)); });
              }));
    // Images of an appointment (the compact count's 32-bit form).
    const Bytes appointment = Store([](CArchive& ar) {
        // WriteClass puts down the class record alone, so the fields can follow by hand with a
        // count that no real appointment would write.
        ar.WriteClass(RUNTIME_CLASS(CQVTPAppointment));
        ar << COleDateTime() << COleDateTime() << CString() << 0 << 0 << 0 << 0 << 0 << 0;
        // A count that does not fit into 16 bits is written as 0xFFFF and then the 32-bit number.
        // The archive ends here, before the first image.
        ar << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFF0);
    });
    EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] {
                  Load(appointment, [](CArchive& ar) { delete CQVTPAppointment::ReadAppointment(ar); });
              }));
}

TEST(PlannerArchives, WrongClassesAreRefused)
{
    // A property where the recurrence belongs.
    CQVTPAppointmentProperty stray(1);
    const Bytes bytes = Store([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CQVTPAppointment));
        // The 1 at the end is the recurring flag. It makes the reader go on to a series id, a date
        // and another flag, and then to the object that has to be a recurrence.
        ar << COleDateTime() << COleDateTime() << CString(_T("x")) << 0 << 0 << 0 << 0 << 1;
        ar << static_cast<DWORD>(3) << COleDateTime() << 0;
        ar.WriteObject(&stray);
        ar << 0;
        ar.WriteCount(0);
    });
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] {
                  Load(bytes, [](CArchive& ar) { delete CQVTPAppointment::ReadAppointment(ar); });
              }));

    // An image list stored as an exception's description.
    ByteWriter changed;
    // An image list is a valid entry of a property list as such, so reading the list alone would
    // not object. It is refused because the entry stands under the id of the description, which
    // has to be a text.
    changed.NewClass(1, "CQVTPRecurrence")
        .U16(0)  // no rule
        .I32(1)
        .Date(k1March2024)
        .Date(k1March2024 + 0.375)
        .Date(k1March2024 + 0.5)
        .I32(0)
        .NewClass(1, "CQVTPAppointmentPropertyList")
        .I32(1)
        .U32(QVTP_APPT_PROP_DESCRIPTION)
        .NewClass(1, "CQVTPAppointmentPropertyImages")
        .I32(0);
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] {
                  Load(changed.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrence)); });
              }));

    // A rule where a property list belongs.
    CQVTPRecurrenceRuleDaily rule;
    // A complete and undamaged object; only the class asked for in the read below does not match.
    const Bytes ruleBytes = Store([&](CArchive& ar) { ar.WriteObject(&rule); });
    EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] {
                  Load(ruleBytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPAppointmentPropertyList)); });
              }));
}

TEST(PlannerArchives, BadRuleSettingsLoadClamped)
{
    struct Case
    {
        const char* name;
        const char* pszClass;
        // For the weekly rule a is the interval and b the day mask. The seven weekdays take bits 0
        // to 6, so 0x80 names no day, and neither does -128, whose low seven bits are 0 too.
        int a, b;
    } cases[] = {
        {"weekly interval 0, mask 0x80", "CQVTPRecurrenceRuleWeekly", 0, 0x80},
        {"weekly interval -3, mask -128", "CQVTPRecurrenceRuleWeekly", -3, -128},
        {"daily interval 0", "CQVTPRecurrenceRuleDaily", 0, 0},
    };
    for (const Case& c : cases)
    {
        ByteWriter bytes;
        bytes.NewClass(2, c.pszClass).Date(k1March2024).Date(0).Date(0).I32(0).Date(0).I32(10).U32(0);
        // The daily rule stores its interval as the second of its two integers, the weekly rule as
        // the first.
        if (strcmp(c.pszClass, "CQVTPRecurrenceRuleDaily") == 0)
            bytes.I32(c.b).I32(c.a);
        else
            bytes.I32(c.a).I32(c.b);
        std::unique_ptr<CObject> pRead;
        Load(bytes.Get(), [&](CArchive& ar) { pRead.reset(ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrenceBaseRule))); });
        auto* pRule = static_cast<CQVTPRecurrenceBaseRule*>(pRead.get());
        ASSERT_NE(nullptr, pRule) << c.name;
        if (auto* pWeekly = DYNAMIC_DOWNCAST(CQVTPRecurrenceRuleWeekly, pRule))
        {
            // An interval below 1 becomes 1, and a mask without any weekday becomes Monday alone,
            // bit 0.
            EXPECT_EQ(1, pWeekly->GetIntervalWeeks()) << c.name;
            EXPECT_EQ(1, pWeekly->GetDays()) << c.name;
            EXPECT_EQ(1, pWeekly->GetDayCount()) << c.name;
        }
        else
        {
            EXPECT_EQ(1, static_cast<CQVTPRecurrenceRuleDaily*>(pRule)->GetIntervalDays()) << c.name;
        }
        // The series still moves forward and ends at the range asked for.
        EXPECT_EQ(Day(2024, 3, 1), pRule->GetStartDate()) << c.name;
        // An interval of 0 taken as it stands would give the same date again, and a loop over the
        // series would never end. From Friday 1 March the weekly cases go to Monday 4 March and
        // the daily one to 2 March, both within a week.
        const COleDateTime next = pRule->GetNextOccurrence(pRule->GetStartDate());
        EXPECT_GT(next, pRule->GetStartDate()) << c.name;
        EXPECT_LE(next, Day(2024, 3, 8)) << c.name;
    }
}

TEST(PlannerArchives, ObjectsReadBeforeAreNotTakenAgain)
{
    // The same appointment written twice: the second is a reference to the first.
    CQVTPAppointment app;
    app.SetDescription(_T("Once"));
    // The archive remembers the object, so the second WriteObject stores just its number.
    const Bytes twice = Store([&](CArchive& ar) {
        ar.WriteObject(&app);
        ar.WriteObject(&app);
    });
    std::unique_ptr<CQVTPAppointment> pFirst;
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] {
                  Load(twice, [&](CArchive& ar) {
                      // The first read hands over the object before the second one fails, so
                      // pFirst is still set after the exception. If the second read returned the
                      // same pointer, its delete would leave pFirst with a freed object.
                      pFirst.reset(CQVTPAppointment::ReadAppointment(ar));
                      delete CQVTPAppointment::ReadAppointment(ar);
                  });
              }));
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(_T("Once"), pFirst->GetDescription());

    // Two exceptions sharing one change list (tag 4: the list object read for the first).
    ByteWriter shared;
    // The archive numbers classes and objects together from 1: the recurrence class and object are
    // 1 and 2, the list class 3 and the list object 4. The null rule gets no number. The second
    // exception names 4 where its own list belongs.
    shared.NewClass(1, "CQVTPRecurrence").U16(0).I32(2);
    shared.Date(k1March2024).Date(k1March2024 + 0.375).Date(k1March2024 + 0.5).I32(0);
    shared.NewClass(1, "CQVTPAppointmentPropertyList").I32(1).U32(QVTP_APPT_PROP_DESCRIPTION);
    shared.NewClass(1, "CQVTPAppointmentProperty").U16(VT_BSTR).U32(2).Raw(L"x", 2);
    shared.Date(k1March2024 + 1).Date(k1March2024 + 1.375).Date(k1March2024 + 1.5).I32(0).U16(4);
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] {
                  Load(shared.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPRecurrence)); });
              }));

    // One property under two ids (tag 4: the property object), and a repeated id.
    ByteWriter sameProperty;
    // Here the list takes numbers 1 and 2, the property class 3 and the property 4. Taken under id
    // 3 and again under id 4, the one object would be deleted twice by the list.
    sameProperty.NewClass(1, "CQVTPAppointmentPropertyList").I32(2).U32(3);
    sameProperty.NewClass(1, "CQVTPAppointmentProperty").U16(VT_I4).I32(7);
    sameProperty.U32(4).U16(4);
    EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] {
                  Load(sameProperty.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPAppointmentPropertyList)); });
              }));
    ByteWriter repeatedId;
    repeatedId.NewClass(1, "CQVTPAppointmentPropertyList").I32(2).U32(3);
    repeatedId.NewClass(1, "CQVTPAppointmentProperty").U16(VT_I4).I32(7);
    repeatedId.U32(3).U16(0x8003).U16(VT_I4).I32(8);  // a second property of the known class
    // A different cause from the one above: the second property is a new object, and it is the id
    // 3 that comes twice.
    EXPECT_EQ(CArchiveException::genericException, ArchiveCause([&] {
                  Load(repeatedId.Get(), [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CQVTPAppointmentPropertyList)); });
              }));
}
