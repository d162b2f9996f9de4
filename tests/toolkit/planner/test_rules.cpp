// Recurrence rules: the worked cases of the daily, weekly, monthly and yearly rules, start
// normalisation, bad settings that must still end, and a seeded sweep of rule settings checked
// against an independent walk through the calendar.
#include "planner_test_util.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPRecurrenceRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace planner_test;

namespace
{
std::vector<COleDateTime> Dates(std::initializer_list<COleDateTime> list)
{
    return std::vector<COleDateTime>(list);
}

// ASSERT_EQ leaves only this helper when the sizes differ, which keeps the loop from indexing past
// the shorter list; the calling test itself goes on.
void ExpectDates(const std::vector<COleDateTime>& expected, const std::vector<COleDateTime>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    // Dates are compared as text down to the minute, so a failure prints readable dates and a
    // difference in seconds alone does not count.
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(expected[i].Format(_T("%Y-%m-%d %H:%M")), actual[i].Format(_T("%Y-%m-%d %H:%M"))) << "occurrence " << i;
}

// A series from the start, 09:00-10:00, ended by a count or a limit date or not at all.
void SetSeries(CQVTPRecurrenceBaseRule& rule, const COleDateTime& start, int nLimitType, int nCount,
               const COleDateTime& limitDate)
{
    rule.SetStartDate(start);
    // A span is a fraction of a day: 9.0 / 24 is 0.375, which is 09:00. The expected texts of the
    // calendar tests rely on this hour.
    rule.SetStartTime(COleDateTimeSpan(9.0 / 24));
    rule.SetFinishTime(COleDateTimeSpan(10.0 / 24));
    // Of nCount and limitDate, only the one that belongs to the limit type is passed on. With type
    // 0 neither is set and the series has no end.
    rule.SetLimitType(nLimitType);
    if (nLimitType == CQVTPRecurrenceBaseRule::LimitCount)
        rule.SetLimitCount(nCount);
    else if (nLimitType == CQVTPRecurrenceBaseRule::LimitDate)
        rule.SetLimitDate(limitDate);
}

// The starts of the occurrences a series appointment of the rule gives for the range, sorted, as
// "YYYY-MM-DD HH:MM " texts.
std::string QueriedStarts(const CQVTPRecurrenceBaseRule& rule, const COleDateTime& from, const COleDateTime& to)
{
    // The series appointment is owned here and must outlive the query, which runs on its
    // recurrence.
    std::unique_ptr<CQVTPAppointment> pSeries(NewSeries(rule));
    pSeries->SetRecurrenceId(1);
    CArray<CQVTPAppointment*, CQVTPAppointment*> occurrences;
    pSeries->GetRecurrence()->QueryOccurrences(occurrences, from, to);
    std::vector<COleDateTime> starts;
    for (INT_PTR i = 0; i < occurrences.GetSize(); i++)
        starts.push_back(occurrences[i]->GetStart());
    // The starts have been copied out by now; the occurrence pointers must not be used after this
    // call.
    DeleteOccurrences(occurrences);
    // Sorting makes the comparison independent of the order in which the query returns the
    // occurrences.
    std::sort(starts.begin(), starts.end());
    std::string strStarts;
    // Each text ends with a space, also the last one, so the expected strings must be built the
    // same way. No occurrences give an empty string.
    for (const COleDateTime& date : starts)
        strStarts += CStringA(date.Format(_T("%Y-%m-%d %H:%M "))).GetString();
    return strStarts;
}
} // namespace

// ---- daily and weekly ---------------------------------------------------------------------------
TEST(PlannerRules, DailyEveryWeekdaySkipsTheWeekendAndCountsWorkingDays)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetEveryWeekday(1);
    rule.SetStartDate(Day(2024, 6, 3));  // a Monday
    EXPECT_EQ(Day(2024, 6, 10), rule.GetNextOccurrence(Day(2024, 6, 7)));  // Friday -> Monday

    rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    rule.SetLimitCount(5);
    // The cap of 20 lies well above the limit of 5, so a list of five shows that the rule's own
    // count ended the series and not the cap.
    ExpectDates(Dates({Day(2024, 6, 3), Day(2024, 6, 4), Day(2024, 6, 5), Day(2024, 6, 6), Day(2024, 6, 7)}),
                Occurrences(rule, 20));
}

TEST(PlannerRules, DailyEveryThreeDaysWithFourOccurrences)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetIntervalDays(3);
    rule.SetStartDate(Day(2024, 3, 1));
    rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    rule.SetLimitCount(4);
    // Steps of three days from the 1st give 1, 4, 7 and 10 March, the start being the first of the
    // four counted occurrences.
    ExpectDates(Dates({Day(2024, 3, 1), Day(2024, 3, 4), Day(2024, 3, 7), Day(2024, 3, 10)}), Occurrences(rule, 20));
    // Once the count is used up, asking for the next occurrence gives the empty date, which is how
    // a caller learns that the series is over.
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(rule.GetNextOccurrence(Day(2024, 3, 10))));
}

TEST(PlannerRules, WeeklyMondayWednesdayFridayEveryTwoWeeks)
{
    CQVTPRecurrenceRuleWeekly rule;
    rule.SetIntervalWeeks(2);
    rule.SetDays(CQVTPRecurrenceRuleWeekly::Monday | CQVTPRecurrenceRuleWeekly::Wednesday | CQVTPRecurrenceRuleWeekly::Friday);
    rule.SetStartDate(Day(2024, 6, 3));
    // The interval skips whole weeks: the three days of the week of 3 June, nothing in the week of
    // 10 June, then the three days of the week of 17 June. Without a limit, the cap of 6 ends the
    // list.
    ExpectDates(Dates({Day(2024, 6, 3), Day(2024, 6, 5), Day(2024, 6, 7), Day(2024, 6, 17), Day(2024, 6, 19),
                       Day(2024, 6, 21)}),
                Occurrences(rule, 6));
}

// The limit counts occurrences and not weeks, so a series may stop in the middle of a week: four
// end on Monday 10 June, five on Wednesday 12 June.
TEST(PlannerRules, WeeklyCountLimitsOfFourAndFive)
{
    struct Case
    {
        int nCount;
        std::vector<COleDateTime> expected;
    } cases[] = {
        {4, Dates({Day(2024, 6, 3), Day(2024, 6, 5), Day(2024, 6, 7), Day(2024, 6, 10)})},
        {5, Dates({Day(2024, 6, 3), Day(2024, 6, 5), Day(2024, 6, 7), Day(2024, 6, 10), Day(2024, 6, 12)})},
    };
    for (const Case& c : cases)
    {
        CQVTPRecurrenceRuleWeekly rule;
        rule.SetDays(CQVTPRecurrenceRuleWeekly::Monday | CQVTPRecurrenceRuleWeekly::Wednesday | CQVTPRecurrenceRuleWeekly::Friday);
        rule.SetStartDate(Day(2024, 6, 3));
        rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
        rule.SetLimitCount(c.nCount);
        SCOPED_TRACE(c.nCount);
        ExpectDates(c.expected, Occurrences(rule, 20));
    }
}

TEST(PlannerRules, NormalizeStartMovesToTheFirstAllowedDay)
{
    CQVTPRecurrenceRuleDaily weekdays;
    weekdays.SetEveryWeekday(1);
    weekdays.SetStartDate(Day(2024, 6, 8));  // Saturday
    // The start has to be set before this call, which moves it in place: Saturday the 8th becomes
    // Monday the 10th.
    weekdays.NormalizeStart();
    EXPECT_EQ(Day(2024, 6, 10), weekdays.GetStartDate());

    // A start on a selected day stays; a start on another day goes to the next selected one.
    CQVTPRecurrenceRuleWeekly mondayWednesday;
    mondayWednesday.SetDays(CQVTPRecurrenceRuleWeekly::Monday | CQVTPRecurrenceRuleWeekly::Wednesday);
    mondayWednesday.SetStartDate(Day(2024, 6, 5));  // Wednesday
    mondayWednesday.NormalizeStart();
    EXPECT_EQ(Day(2024, 6, 5), mondayWednesday.GetStartDate());
    // Thursday lies after the last selected day of its week, so the start moves on to Monday of
    // the following week, the 10th.
    mondayWednesday.SetStartDate(Day(2024, 6, 6));  // Thursday
    mondayWednesday.NormalizeStart();
    EXPECT_EQ(Day(2024, 6, 10), mondayWednesday.GetStartDate());

    // The 15th of March has already passed on 20 March, so the start goes forward to 15 April and
    // not back.
    CQVTPRecurrenceRuleMonthly fifteenth;
    fifteenth.SetDayNumber(15);
    fifteenth.SetStartDate(Day(2024, 3, 20));
    fifteenth.NormalizeStart();
    EXPECT_EQ(Day(2024, 4, 15), fifteenth.GetStartDate());

    // 10 March 2024 lies before the start of 1 December 2024, so the first fitting date is that of
    // the next year.
    CQVTPRecurrenceRuleYearly tenthOfMarch;
    tenthOfMarch.SetMonth0(3);
    tenthOfMarch.SetDay0(10);
    tenthOfMarch.SetStartDate(Day(2024, 12, 1));
    tenthOfMarch.NormalizeStart();
    EXPECT_EQ(Day(2025, 3, 10), tenthOfMarch.GetStartDate());
}

TEST(PlannerRules, FirstOccurrenceFromBeforeAtAndAfterTheSeries)
{
    CQVTPRecurrenceRuleDaily rule;
    rule.SetStartDate(Day(2024, 3, 1));
    rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    rule.SetLimitCount(3);
    // A search from before the start gives the empty date and not the first occurrence, so a
    // caller must begin the search at the start date or later.
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(rule.GetFirstOccurrenceFrom(Day(2024, 2, 28))));
    EXPECT_EQ(Day(2024, 3, 1), rule.GetFirstOccurrenceFrom(Day(2024, 3, 1)));
    // Occurrences stand at midnight here, so from noon on 1 March the one of that day is already
    // past and the next is 2 March.
    EXPECT_EQ(Day(2024, 3, 2), rule.GetFirstOccurrenceFrom(Day(2024, 3, 1, 12)));
    // Three daily occurrences end on 3 March, so nothing is left to find from 10 March.
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(rule.GetFirstOccurrenceFrom(Day(2024, 3, 10))));
}

// A series as the planner expands it (the recurrence of a series appointment, queried for a
// range) against a calendar outside the code. The expected dates were computed with Python's
// dateutil 2.9 (rrule with WEEKLY/DAILY, byweekday, interval, count and until, weeks starting on
// Monday) and checked by hand against a 2026 calendar: 1 March 2026 is a Sunday, 4 March a
// Wednesday.
TEST(PlannerRules, SeriesDatesAgreeWithAnOutsideCalendar)
{
    enum { Mon = CQVTPRecurrenceRuleWeekly::Monday, Tue = CQVTPRecurrenceRuleWeekly::Tuesday,
           Wed = CQVTPRecurrenceRuleWeekly::Wednesday, Fri = CQVTPRecurrenceRuleWeekly::Friday,
           Sun = CQVTPRecurrenceRuleWeekly::Sunday };
    const int kNoLimit = 0;
    // Weeks run from Monday, which matters for the two-week rows. Sunday 1 March ends the week of
    // 23 February, so the next active week is that of 9 March, giving 9 and 15, then 23 and 29. A
    // Monday rule started on Tuesday 3 March has missed its Monday, the 2nd, and goes on to the
    // 16th.
    struct Case
    {
        const char* rule;
        int nMask;      // weekly day mask; 0 for a daily rule
        int nInterval;  // weeks or days
        int nStartDay;  // of March 2026
        int nLimitType;
        int nLimit;     // count, or day of March 2026 for the end date
        std::vector<int> days;  // of March 2026
    } cases[] = {
        {"weekly Mon+Wed from Wednesday", Mon | Wed, 1, 4, kNoLimit, 0, {4, 9, 11, 16, 18, 23, 25, 30}},
        {"weekly Sun+Mon every 2 weeks from Sunday", Sun | Mon, 2, 1, kNoLimit, 0, {1, 9, 15, 23, 29}},
        {"weekly Mon+Wed from Wednesday, 3 times", Mon | Wed, 1, 4, CQVTPRecurrenceBaseRule::LimitCount, 3, {4, 9, 11}},
        {"weekly Sun+Mon every 2 weeks, 3 times", Sun | Mon, 2, 1, CQVTPRecurrenceBaseRule::LimitCount, 3, {1, 9, 15}},
        {"weekly Mon+Wed+Fri from Friday, 4 times", Mon | Wed | Fri, 1, 6, CQVTPRecurrenceBaseRule::LimitCount, 4,
         {6, 9, 11, 13}},
        {"weekly Mon+Wed from Tuesday", Mon | Wed, 1, 3, kNoLimit, 0, {4, 9, 11, 16, 18, 23, 25, 30}},
        {"weekly Mon every 2 weeks from Tuesday", Mon, 2, 3, kNoLimit, 0, {16, 30}},
        {"weekly Tue from Tuesday until the 17th", Tue, 1, 3, CQVTPRecurrenceBaseRule::LimitDate, 17, {3, 10, 17}},
        {"daily from the 25th until the 20th", 0, 1, 25, CQVTPRecurrenceBaseRule::LimitDate, 20, {}},
        {"daily from the 25th until the 25th", 0, 1, 25, CQVTPRecurrenceBaseRule::LimitDate, 25, {25}},
        {"daily from the 25th until the 27th", 0, 1, 25, CQVTPRecurrenceBaseRule::LimitDate, 27, {25, 26, 27}},
        // By hand: a series ended after no occurrence has none.
        {"daily from the 25th, 0 times", 0, 1, 25, CQVTPRecurrenceBaseRule::LimitCount, 0, {}},
    };
    // The end carries the last second of the day, as a bare 31 March would mean midnight and leave
    // out an occurrence at 09:00 on that day.
    const COleDateTime from = Day(2026, 3, 1), to = Day(2026, 3, 31, 23, 59, 59);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        std::unique_ptr<CQVTPRecurrenceBaseRule> pRule;
        if (c.nMask != 0)
        {
            // The interval and day setters belong to the derived class, so the rule is set up
            // through its own type before pRule takes ownership.
            auto* pWeekly = new CQVTPRecurrenceRuleWeekly;
            pWeekly->SetDays(c.nMask);
            pWeekly->SetIntervalWeeks(c.nInterval);
            pRule.reset(pWeekly);
        }
        else
        {
            auto* pDaily = new CQVTPRecurrenceRuleDaily;
            pDaily->SetIntervalDays(c.nInterval);
            pRule.reset(pDaily);
        }
        // The limit date is built only for LimitDate rows. In the other rows nLimit is a count or
        // 0, which need not be a day of March.
        SetSeries(*pRule, Day(2026, 3, c.nStartDay), c.nLimitType, c.nLimit,
                  c.nLimitType == CQVTPRecurrenceBaseRule::LimitDate ? Day(2026, 3, c.nLimit) : COleDateTime());
        std::string strExpected;
        // The hour 9 matches the start time given by SetSeries, and the days are listed in
        // ascending order to match the sorted starts.
        for (int nDay : c.days)
            strExpected += CStringA(Day(2026, 3, nDay, 9).Format(_T("%Y-%m-%d %H:%M "))).GetString();
        EXPECT_EQ(strExpected, QueriedStarts(*pRule, from, to));
    }
}

// Monthly and yearly series queried for a year that begins after their start, so the expansion
// first seeks the occurrence at or after the range. Expected dates from Python's dateutil 2.9
// (rrule MONTHLY/YEARLY with bymonthday, byweekday with an ordinal, or a weekday set with
// bysetpos, interval, count and until), for 1 March 2025 to 28 February 2026.
TEST(PlannerRules, MonthlyAndYearlySeriesAgreeWithAnOutsideCalendar)
{
    // Day kinds: 0 is any day, 1 Monday to Friday, 2 Saturday or Sunday, and 3 to 9 are Monday to
    // Sunday, so Tuesday is 4.
    enum { Day0 = 0, Weekday = 1, WeekendDay = 2, Tuesday = 4, Thursday = 6, Sunday = 9 };
    // Ordinals count from zero, and 4 stands for the last match in the month, whether that is the
    // fourth or the fifth.
    enum { First = 0, Second = 1, Third = 2, Fourth = 3, Last = 4 };
    struct Case
    {
        const char* rule;
        bool bYearly;
        int nPattern;
        // Several columns change their meaning with bYearly and nPattern. Columns that a row's
        // pattern does not use hold 0.
        int nNumberOrMonth;  // pattern 0: monthly day number, or yearly month (day in nDay)
        int nDay;            // yearly pattern 0 day
        int nOrdinal, nKind;
        int nIntervalOrMonth;  // monthly interval, or yearly pattern 1 month
        COleDateTime start;
        // The count includes occurrences before the queried range. The 15th every 2 months, 5
        // times from January 2025, gives January, March, May, July and September; January lies
        // before the range, so four dates are expected.
        int nLimitType, nLimit;  // count, or the limit date in limitDate
        // The yearly row with this limit expects 2025 alone, because the query already ends on 28
        // February 2026, before the occurrence of 10 March 2026.
        COleDateTime limitDate;
        const char* expected;
    } cases[] = {
        {"monthly on the 15th every 2 months, 5 times", false, 0, 15, 0, 0, 0, 2, Day(2025, 1, 15),
         CQVTPRecurrenceBaseRule::LimitCount, 5, COleDateTime(),
         "2025-03-15 2025-05-15 2025-07-15 2025-09-15"},
        {"monthly third Tuesday", false, 1, 0, 0, Third, Tuesday, 1, Day(2024, 7, 16), 0, 0, COleDateTime(),
         "2025-03-18 2025-04-15 2025-05-20 2025-06-17 2025-07-15 2025-08-19 2025-09-16 2025-10-21 2025-11-18 "
         "2025-12-16 2026-01-20 2026-02-17"},
        {"monthly last weekday every 3 months", false, 1, 0, 0, Last, Weekday, 3, Day(2024, 6, 28), 0, 0,
         COleDateTime(), "2025-03-31 2025-06-30 2025-09-30 2025-12-31"},
        {"monthly second weekend day", false, 1, 0, 0, Second, WeekendDay, 1, Day(2024, 6, 2), 0, 0, COleDateTime(),
         "2025-03-02 2025-04-06 2025-05-04 2025-06-07 2025-07-06 2025-08-03 2025-09-07 2025-10-05 2025-11-02 "
         "2025-12-07 2026-01-04 2026-02-07"},
        {"monthly first weekday", false, 1, 0, 0, First, Weekday, 1, Day(2024, 9, 2), 0, 0, COleDateTime(),
         "2025-03-03 2025-04-01 2025-05-01 2025-06-02 2025-07-01 2025-08-01 2025-09-01 2025-10-01 2025-11-03 "
         "2025-12-01 2026-01-01 2026-02-02"},
        {"monthly last day", false, 1, 0, 0, Last, Day0, 1, Day(2025, 1, 31), 0, 0, COleDateTime(),
         "2025-03-31 2025-04-30 2025-05-31 2025-06-30 2025-07-31 2025-08-31 2025-09-30 2025-10-31 2025-11-30 "
         "2025-12-31 2026-01-31 2026-02-28"},
        {"monthly last Sunday every 4 months", false, 1, 0, 0, Last, Sunday, 4, Day(2024, 11, 24), 0, 0,
         COleDateTime(), "2025-03-30 2025-07-27 2025-11-30"},
        {"yearly fourth Thursday of November", true, 1, 0, 0, Fourth, Thursday, 11, Day(2020, 11, 26), 0, 0,
         COleDateTime(), "2025-11-27"},
        {"yearly last day of February", true, 1, 0, 0, Last, Day0, 2, Day(2020, 2, 29), 0, 0, COleDateTime(),
         "2026-02-28"},
        {"yearly 10 March until 10 March 2026", true, 0, 3, 10, 0, 0, 0, Day(2024, 3, 10),
         CQVTPRecurrenceBaseRule::LimitDate, 0, Day(2026, 3, 10), "2025-03-10"},
    };
    const COleDateTime from = Day(2025, 3, 1), to = Day(2026, 2, 28, 23, 59, 59);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        std::unique_ptr<CQVTPRecurrenceBaseRule> pRule;
        if (c.bYearly)
        {
            auto* pYearly = new CQVTPRecurrenceRuleYearly;
            pYearly->SetPattern(c.nPattern);
            // The yearly rule keeps a separate month for each pattern. The one not in use gets 1,
            // because the table's 0 in that place is no valid month or day.
            pYearly->SetMonth0(c.nPattern == 0 ? c.nNumberOrMonth : 1);
            pYearly->SetDay0(c.nPattern == 0 ? c.nDay : 1);
            pYearly->SetMonth1(c.nPattern == 1 ? c.nIntervalOrMonth : 1);
            pYearly->SetOrdinal(c.nOrdinal);
            pYearly->SetDayKind(c.nKind);
            pRule.reset(pYearly);
        }
        else
        {
            auto* pMonthly = new CQVTPRecurrenceRuleMonthly;
            pMonthly->SetPattern(c.nPattern);
            if (c.nPattern == 0)
            {
                pMonthly->SetDayNumber(c.nNumberOrMonth);
                // Pattern 0 reads Interval0 and pattern 1 reads Interval1, so the interval has to
                // go to the setter that matches the pattern.
                pMonthly->SetInterval0(c.nIntervalOrMonth);
            }
            else
            {
                pMonthly->SetInterval1(c.nIntervalOrMonth);
            }
            pMonthly->SetOrdinal(c.nOrdinal);
            pMonthly->SetDayKind(c.nKind);
            pRule.reset(pMonthly);
        }
        SetSeries(*pRule, c.start, c.nLimitType, c.nLimit, c.limitDate);
        std::string strExpected;
        // The text is cut into dates of exactly ten characters. The loop adds 10 and the body adds
        // 1 for the space, so each round moves on by 11.
        for (const char* p = c.expected; *p != 0; p += 10)
        {
            strExpected += std::string(p, 10) + " 09:00 ";
            // The loop has to stop here after the last date: stepping over a space that is not
            // there would move p beyond the terminating zero.
            if (p[10] == 0)
                break;
            p++;  // the space between dates
        }
        EXPECT_EQ(strExpected, QueriedStarts(*pRule, from, to));
    }
}

TEST(PlannerRules, EqualityNeedsTheSameIdAndProperties)
{
    CQVTPRecurrenceRuleDaily a, b;
    a.SetStartDate(Day(2024, 3, 1));
    b.SetStartDate(Day(2024, 3, 1));
    // Now the two rules have the same properties and differ in their id alone, which is enough to
    // make them unequal.
    b.SetRuleId(CQVTPRecurrenceBaseRule::RuleDaily);
    EXPECT_FALSE(a.IsEqual(b));
    a.SetRuleId(CQVTPRecurrenceBaseRule::RuleDaily);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetIntervalDays(2);
    EXPECT_TRUE(a.IsDifferent(b));

    // The copy comes back as a base pointer owned by the caller. It must keep the derived class,
    // and since equality includes the id, it must carry the rule id along with the interval of 2.
    std::unique_ptr<CQVTPRecurrenceBaseRule> pCopy(b.CreateCopy());
    ASSERT_TRUE(pCopy->IsKindOf(RUNTIME_CLASS(CQVTPRecurrenceRuleDaily)));
    EXPECT_TRUE(pCopy->IsEqual(b));
}

TEST(PlannerRules, RegistratorRefusesClassesThatAreNoRules)
{
    CQVTPRecurrenceRuleRegistrator& registrator = CQVTPRecurrenceRuleRegistrator::GetInstance();
    // Counts are compared with the value before the calls, because the shared instance may already
    // hold entries.
    const INT_PTR nBefore = registrator.GetCount();
    // A refused class is reported by the return value 0 and must leave the list unchanged; NULL is
    // handled in the same way.
    EXPECT_EQ(0, registrator.RegisterRule(RUNTIME_CLASS(CQVTPAppointmentProperty)));
    EXPECT_EQ(0, registrator.RegisterRule(NULL));
    EXPECT_EQ(nBefore, registrator.GetCount());
    EXPECT_NE(0, registrator.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleDaily)));
    // Registering the same class again is accepted and adds a second entry, hence the count grows
    // by 2.
    EXPECT_NE(0, registrator.RegisterRule(RUNTIME_CLASS(CQVTPRecurrenceRuleDaily)));
    EXPECT_EQ(nBefore + 2, registrator.GetCount());
}

// ---- monthly and yearly -------------------------------------------------------------------------
TEST(PlannerRules, PatternDaysOfJuneJulyMayAndSeptember2024)
{
    struct Case
    {
        const char* name;
        // Traced for June 2024, which begins on a Saturday: the weekend days are 1, 2, 8, 9 and so
        // on, so the second is 2 and the fourth is 9. The 30th is a Sunday and the 29th a
        // Saturday, so the last weekday is the 28th.
        int nOrdinal, nKind, nMonth, nDay;
    } cases[] = {
        {"last weekday of June (30 June a Sunday)", 4, 1, 6, 28},
        {"second weekend day of June (1 June a Saturday)", 1, 2, 6, 2},
        {"third Tuesday of July (1 July a Monday)", 2, 4, 7, 16},
        {"last Friday of May (31 May a Friday)", 4, 7, 5, 31},
        {"first weekday of September (1 September a Sunday)", 0, 1, 9, 2},
        {"last day of February", 4, 0, 2, 32},  // limited to 29 by the callers
        {"fourth weekend day of June", 3, 2, 6, 9},
        {"last weekend day of July (31 July a Wednesday)", 4, 2, 7, 28},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nDay, QVTPGetPatternDayInMonth(c.nOrdinal, c.nKind, c.nMonth, 2024)) << c.name;
}

TEST(PlannerRules, MonthlyDay31FallsOnTheLastDayOfShortMonths)
{
    CQVTPRecurrenceRuleMonthly rule;
    rule.SetDayNumber(31);
    rule.SetStartDate(Day(2024, 1, 31));
    // The day is cut to the month's length for each month anew. If the shortened 29 February were
    // carried on, March would fall on the 29th and not on the 31st.
    ExpectDates(Dates({Day(2024, 1, 31), Day(2024, 2, 29), Day(2024, 3, 31), Day(2024, 4, 30)}), Occurrences(rule, 4));
}

TEST(PlannerRules, MonthlyOrdinalPatternEndsAfterItsCount)
{
    // Third Tuesday, three times: the count limit holds for the ordinal pattern too.
    CQVTPRecurrenceRuleMonthly rule;
    // Pattern 1 selects by ordinal and kind: ordinal 2 is the third match and kind 4 is Tuesday,
    // which gives 16 July, 20 August and 17 September.
    rule.SetPattern(1);
    rule.SetOrdinal(2);
    rule.SetDayKind(4);
    rule.SetStartDate(Day(2024, 7, 16));
    rule.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    rule.SetLimitCount(3);
    ExpectDates(Dates({Day(2024, 7, 16), Day(2024, 8, 20), Day(2024, 9, 17)}), Occurrences(rule, 20));
}

TEST(PlannerRules, YearlyTwentyNinthOfFebruaryAndCount)
{
    CQVTPRecurrenceRuleYearly leap;
    leap.SetMonth0(2);
    leap.SetDay0(29);
    leap.SetStartDate(Day(2024, 2, 29));
    // Years without a leap day use 28 February, and the rule must return to the 29th in 2028, so
    // the set day 29 has to survive the shortened years.
    ExpectDates(Dates({Day(2024, 2, 29), Day(2025, 2, 28), Day(2026, 2, 28), Day(2027, 2, 28), Day(2028, 2, 29)}),
                Occurrences(leap, 5));

    // No month or day is set, so this also pins the defaults of a new yearly rule, 1 January.
    CQVTPRecurrenceRuleYearly three;
    three.SetStartDate(Day(2024, 1, 1));
    three.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    three.SetLimitCount(3);
    ExpectDates(Dates({Day(2024, 1, 1), Day(2025, 1, 1), Day(2026, 1, 1)}), Occurrences(three, 20));

    // The ordinal pattern ends by count as well: last Friday of November, twice.
    CQVTPRecurrenceRuleYearly ordinal;
    ordinal.SetPattern(1);
    ordinal.SetOrdinal(4);
    ordinal.SetDayKind(7);
    // The ordinal pattern takes its month from Month1; Month0 belongs to pattern 0.
    ordinal.SetMonth1(11);
    ordinal.SetStartDate(Day(2024, 11, 29));
    ordinal.SetLimitType(CQVTPRecurrenceBaseRule::LimitCount);
    ordinal.SetLimitCount(2);
    ExpectDates(Dates({Day(2024, 11, 29), Day(2025, 11, 28)}), Occurrences(ordinal, 20));
}

// ---- bad settings -------------------------------------------------------------------------------
TEST(PlannerRules, IntervalsStayAtLeastOneThroughSettersPropertiesAndCopies)
{
    CQVTPRecurrenceRuleDaily daily;
    // An interval of 0 would bring the search back to the same date and a negative one would lead
    // backwards, so the setters raise both to 1.
    daily.SetIntervalDays(0);
    EXPECT_EQ(1, daily.GetIntervalDays());
    daily.SetIntervalDays(-4);
    EXPECT_EQ(1, daily.GetIntervalDays());

    CQVTPRecurrenceRuleMonthly monthly;
    monthly.SetInterval0(-2);
    monthly.SetInterval1(0);
    EXPECT_EQ(1, monthly.GetInterval0());
    EXPECT_EQ(1, monthly.GetInterval1());

    CQVTPAppointmentPropertyList props;
    // Loading from a property list is a second way into the rule besides the setters, so stored
    // values need the same limits: this 0 must come out as 1.
    props.Add(QVTP_RULE_PROP_FIRST_OWN, new CQVTPAppointmentProperty(0));       // weekly interval
    props.Add(QVTP_RULE_PROP_FIRST_OWN + 1, new CQVTPAppointmentProperty(0x94)); // 0x80 | Wednesday | Friday
    CQVTPRecurrenceRuleWeekly weekly;
    weekly.LoadProperties(props);
    EXPECT_EQ(1, weekly.GetIntervalWeeks());
    // 0x94 is 0x80 + 0x10 + 0x04. The top bit stands for no weekday and is dropped, which leaves
    // Friday and Wednesday, 0x14.
    EXPECT_EQ(0x14, weekly.GetDays());
    // First and last day are returned as mask bits and not as day numbers: 4 is Wednesday and 16
    // is Friday.
    EXPECT_EQ(4, weekly.GetFirstDay());
    EXPECT_EQ(16, weekly.GetLastDay());
    EXPECT_EQ(2, weekly.GetDayCount());
}

TEST(PlannerRules, WeeklyMasksWithoutAWeekdayAreRefused)
{
    struct Case
    {
        int nMask;
        // Only the low seven bits count. 128 and -128 have none of them set and fall back to
        // Monday, 1, while -1 has all of them set, 0x7F. 0x2A is 2 + 8 + 32, so its first bit is
        // 2, its last 32 and its count 3.
        int nDays, nFirst, nLast, nCount;
    } cases[] = {
        {0, 1, 1, 1, 1},
        {128, 1, 1, 1, 1},
        {-128, 1, 1, 1, 1},
        {0x80 | 0x40, 64, 64, 64, 1},
        {-1, 0x7F, 1, 64, 7},
        {0x2A, 0x2A, 2, 32, 3},
    };
    for (const Case& c : cases)
    {
        CQVTPRecurrenceRuleWeekly rule;
        rule.SetDays(c.nMask);
        EXPECT_EQ(c.nDays, rule.GetDays()) << c.nMask;
        EXPECT_EQ(c.nFirst, rule.GetFirstDay()) << c.nMask;
        EXPECT_EQ(c.nLast, rule.GetLastDay()) << c.nMask;
        EXPECT_EQ(c.nCount, rule.GetDayCount()) << c.nMask;
    }
}

TEST(PlannerRules, NextOccurrenceIsAlwaysLaterAtTheEndOfTheDateRange)
{
    CQVTPRecurrenceRuleDaily daily;
    daily.SetStartDate(Day(9999, 12, 30));
    EXPECT_EQ(Day(9999, 12, 31), daily.GetNextOccurrence(Day(9999, 12, 30)));
    // 31 December 9999 is the last date COleDateTime can hold, so there is no following day, and
    // the rule must answer with the empty date.
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(daily.GetNextOccurrence(Day(9999, 12, 31))));

    CQVTPRecurrenceRuleMonthly monthly;
    // The largest int as a number of months: added to a month number it no longer fits an int, and
    // a wrapped sum could give an earlier date. The rule must answer with the empty date.
    monthly.SetInterval0(0x7FFFFFFF);
    monthly.SetStartDate(Day(2024, 1, 15));
    monthly.SetDayNumber(15);
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(monthly.GetNextOccurrence(Day(2024, 1, 15))));

    CQVTPRecurrenceRuleYearly yearly;
    yearly.SetStartDate(Day(9999, 1, 1));
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(yearly.GetNextOccurrence(Day(9999, 1, 1))));
    // A month that does not exist gives no date at all.
    yearly.SetMonth0(13);
    EXPECT_TRUE(CQVTPRecurrenceBaseRule::IsEmptyDate(yearly.GetNextOccurrence(Day(9999, 1, 1))));
}

// ---- sweep --------------------------------------------------------------------------------------
namespace
{
// Days between two midnights, counted by walking the calendar one day at a time (the
// sweep's dates lie within a few decades).
int CalendarDays(const COleDateTime& from, const COleDateTime& to)
{
    // Both dates are turned into day numbers and subtracted, so the result is negative when to
    // lies before from, and the time of day plays no part.
    SYSTEMTIME a = {}, b = {};
    from.GetAsSystemTime(a);
    to.GetAsSystemTime(b);
    auto daysFromCivil = [](int y, int m, int d) {
        // Howard Hinnant's days-from-civil, an independent count of days.
        y -= m <= 2;
        // The calendar repeats after 400 years, or 146097 days. Taking 399 off a negative year
        // makes the division round down instead of towards zero.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        // The year is counted from March, so that the leap day comes last and does not shift the
        // other months. 1 March gives 0, 1 April gives 155 / 5 = 31 and 1 January gives 1532 / 5 =
        // 306.
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // The day numbers have an arbitrary zero point, which cancels out because only differences
        // are taken.
        return era * 146097 + doe;
    };
    return daysFromCivil(b.wYear, b.wMonth, b.wDay) - daysFromCivil(a.wYear, a.wMonth, a.wDay);
}

int WeekdayIso(const COleDateTime& date)  // 1 Monday .. 7 Sunday, from a known Monday
{
    const int n = CalendarDays(Day(2024, 1, 1), date);
    // The remainder of a negative number is negative in C++, hence the added 7. For 31 December
    // 2023, n is -1, which becomes 6 and then 7, a Sunday.
    return ((n % 7) + 7) % 7 + 1;
}

int MonthLength(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when 400 divides them: 2000 is one, 2100 is not. The month
    // must be 1 to 12, as it indexes the table.
    const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && bLeap ? 29 : kDays[m - 1];
}

bool MatchesKind(int nKind, int y, int m, int d)
{
    const int w = WeekdayIso(Day(y, m, d));
    if (nKind == 0)
        return true;
    if (nKind == 1)
        return w <= 5;
    if (nKind == 2)
        return w >= 6;
    // Kinds 3 to 9 map to ISO weekdays 1 to 7; kind 7, for example, is weekday 5, Friday.
    return w == nKind - 2;
}

// The day of the ordinal pattern found by walking the month's days.
int WalkedPatternDay(int nOrdinal, int nKind, int y, int m)
{
    std::vector<int> matches;
    for (int d = 1; d <= MonthLength(y, m); d++)
    {
        if (MatchesKind(nKind, y, m, d))
            matches.push_back(d);
    }
    // Each kind matches at least four days in any month, as even 28 days hold each weekday four
    // times, so indexes 0 to 3 exist. Ordinal 4 takes the last match, which may be the fourth or
    // the fifth.
    return nOrdinal == 4 ? matches.back() : matches[static_cast<size_t>(nOrdinal)];
}

struct Settings
{
    int nType;  // 0 daily, 1 weekly, 2 monthly, 3 yearly
    // nIntervalOrFlag is the every-weekday flag of a daily rule and the month of a yearly one; the
    // weekly and monthly rules do not read it. nNumber is the day of the month.
    int nIntervalOrFlag, nInterval, nMask, nPattern, nNumber, nOrdinal, nKind;
    // Limit type 0 is no limit, 1 a count and 2 a date that lies nLimitDays after the drawn start.
    int nLimitType, nLimitCount, nLimitDays;
};

std::unique_ptr<CQVTPRecurrenceBaseRule> MakeRule(const Settings& s, const COleDateTime& start)
{
    std::unique_ptr<CQVTPRecurrenceBaseRule> pRule;
    switch (s.nType)
    {
    case 0:
    {
        auto* p = new CQVTPRecurrenceRuleDaily;
        p->SetEveryWeekday(s.nIntervalOrFlag);
        p->SetIntervalDays(s.nInterval);
        pRule.reset(p);
        break;
    }
    case 1:
    {
        auto* p = new CQVTPRecurrenceRuleWeekly;
        p->SetIntervalWeeks(s.nInterval);
        p->SetDays(s.nMask);
        pRule.reset(p);
        break;
    }
    case 2:
    {
        auto* p = new CQVTPRecurrenceRuleMonthly;
        p->SetPattern(s.nPattern);
        p->SetDayNumber(s.nNumber);
        p->SetInterval0(s.nInterval);
        // Both patterns get the same interval, so Fits can check it without regard to the pattern.
        // The yearly rule treats its two months alike.
        p->SetInterval1(s.nInterval);
        p->SetOrdinal(s.nOrdinal);
        p->SetDayKind(s.nKind);
        pRule.reset(p);
        break;
    }
    default:
    {
        auto* p = new CQVTPRecurrenceRuleYearly;
        p->SetPattern(s.nPattern);
        p->SetMonth0(s.nIntervalOrFlag);
        p->SetMonth1(s.nIntervalOrFlag);
        p->SetDay0(s.nNumber);
        p->SetOrdinal(s.nOrdinal);
        p->SetDayKind(s.nKind);
        pRule.reset(p);
        break;
    }
    }
    pRule->SetStartDate(start);
    pRule->SetLimitType(s.nLimitType);
    // Count and date are both set whatever the limit type is, so a rule that heeded the wrong one
    // would show up in the sweep.
    pRule->SetLimitCount(s.nLimitCount);
    pRule->SetLimitDate(start + COleDateTimeSpan(static_cast<double>(s.nLimitDays)));
    // This has to come last, as it moves the start to the first day that fits the settings made
    // above. The limit date was counted from the start before the move.
    pRule->NormalizeStart();
    return pRule;
}

// Whether the date fits the settings, decided by the calendar walk above.
::testing::AssertionResult Fits(const Settings& s, const COleDateTime& start, const COleDateTime& d)
{
    const int y = d.GetYear(), m = d.GetMonth(), day = d.GetDay();
    if (d.GetHour() != 0 || d.GetMinute() != 0)
        return ::testing::AssertionFailure() << "not at midnight";
    // The same lower bound as in the rules' setters, so that bad intervals are judged as 1.
    const int interval = std::max(1, s.nInterval);
    switch (s.nType)
    {
    case 0:
        if (s.nIntervalOrFlag == 1)
            return WeekdayIso(d) <= 5 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "weekend day";
        // The distance is measured from the normalised start that the caller passes, so the start
        // itself gives 0 and fits.
        return CalendarDays(start, d) % interval == 0 ? ::testing::AssertionSuccess()
                                                      : ::testing::AssertionFailure() << "off the day interval";
    case 1:
    {
        // Mirrors the rule's own reading of a mask: seven low bits, and Monday if none of them is
        // set.
        const int mask = (s.nMask & 0x7F) != 0 ? (s.nMask & 0x7F) : 1;
        if ((mask & (1 << (WeekdayIso(d) - 1))) == 0)
            return ::testing::AssertionFailure() << "day not in mask " << mask;
        // Counts weeks between the Mondays of the two weeks, so the weekdays themselves do not
        // matter. From Wednesday 4 March to Monday 9 March 2026 it is (5 + 2 - 0) / 7 = 1,
        // although fewer than seven days lie between them.
        const int weeks = (CalendarDays(start, d) + (WeekdayIso(start) - 1) - (WeekdayIso(d) - 1)) / 7;
        return weeks % interval == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "off the week interval";
    }
    case 2:
    {
        // Months are counted without regard to the day: November 2024 to March 2025 gives 12 + 3 -
        // 11 = 4.
        const int months = (y - start.GetYear()) * 12 + m - start.GetMonth();
        if (months % interval != 0)
            return ::testing::AssertionFailure() << "off the month interval";
        // The expected day is worked out anew for each month, so number 31 means the 30th in April
        // and the 31st again in May.
        const int expected = s.nPattern == 1 ? WalkedPatternDay(s.nOrdinal, s.nKind, y, m) : std::min(s.nNumber, MonthLength(y, m));
        return day == expected ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "day " << day << " not " << expected;
    }
    default:
    {
        // A yearly rule has no interval, so the month and the day decide alone.
        if (m != s.nIntervalOrFlag)
            return ::testing::AssertionFailure() << "month " << m;
        const int expected = s.nPattern == 1 ? WalkedPatternDay(s.nOrdinal, s.nKind, y, m) : std::min(s.nNumber, MonthLength(y, m));
        return day == expected ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "day " << day << " not " << expected;
    }
    }
}
} // namespace

TEST(PlannerRules, SeededSweepOfRuleSettings)
{
    // A fixed seed repeats the same cases on each run of a build. Each pick uses up the sequence,
    // so adding, removing or moving one changes the cases that follow.
    std::mt19937 random(20240603u);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // The first three must be raised to 1. The last is a legal interval, but it carries most
    // series past the end of the date range after their first date.
    const int kBadIntervals[] = {0, -1, -7, 0x7FFFFFFF};

    for (int nCase = 0; nCase < 3000; nCase++)
    {
        Settings s = {};
        s.nType = pick(0, 3);
        s.nIntervalOrFlag = s.nType == 0 ? pick(0, 1) : pick(1, 12);
        const bool bBadInterval = pick(0, 9) == 0;
        s.nInterval = bBadInterval ? kBadIntervals[pick(0, 3)] : pick(1, 5);
        // One case in five draws from a range that includes negative masks and masks without a
        // weekday bit; the others use valid masks.
        s.nMask = pick(0, 4) == 0 ? pick(-256, 255) : pick(1, 127);
        s.nPattern = pick(0, 1);
        s.nNumber = pick(1, 31);
        s.nOrdinal = pick(0, 4);
        s.nKind = pick(0, 9);
        s.nLimitType = pick(0, 2);
        s.nLimitCount = pick(1, 12);
        s.nLimitDays = pick(0, 900);
        // Days stop at 28, so that each drawn start exists in whichever month is drawn.
        const COleDateTime start = Day(pick(1990, 2030), pick(1, 12), pick(1, 28));
        SCOPED_TRACE(testing::Message() << "case " << nCase << " type " << s.nType << " interval " << s.nInterval
                                        << " mask " << s.nMask << " pattern " << s.nPattern << " ordinal " << s.nOrdinal
                                        << " kind " << s.nKind << " limit " << s.nLimitType);

        std::unique_ptr<CQVTPRecurrenceBaseRule> pRule = MakeRule(s, start);
        // The start after normalising; the checks below measure their intervals from it and not
        // from the drawn start.
        const COleDateTime first = pRule->GetStartDate();
        // The cap of 200 is what ends a series without a limit, and it lies well above the largest
        // drawn count of 12.
        const std::vector<COleDateTime> dates = Occurrences(*pRule, 200);
        if (s.nType == 1 && first.GetStatus() != COleDateTime::valid)
        {
            // A weekly start after its week's last selected day moves interval weeks on: with
            // an interval of 2^31-1 weeks that lies past the date range, and nothing occurs.
            ASSERT_EQ(0x7FFFFFFF, s.nInterval);
            ASSERT_TRUE(dates.empty());
            continue;
        }
        ASSERT_FALSE(dates.empty());
        for (size_t i = 0; i < dates.size(); i++)
        {
            ASSERT_TRUE(Fits(s, first, dates[i])) << dates[i].Format(_T("%Y-%m-%d"));
            if (i > 0)
            {
                // Dates must rise strictly by whole days, which rules out both repeats and steps
                // backwards.
                ASSERT_GT(CalendarDays(dates[i - 1], dates[i]), 0);
                if (s.nLimitType == 2)
                {
                    // The first date is left out of this check. The limit counts from the drawn
                    // start, and normalising can move the start past it: Saturday 8 June with 0
                    // days becomes Monday 10 June for a weekday rule.
                    ASSERT_LE(dates[i], pRule->GetLimitDate());
                }
            }
        }
        // The exact count can be expected only if the series does not run out of dates first, as
        // it may with the largest interval.
        if (s.nLimitType == 1 && s.nInterval != 0x7FFFFFFF)
        {
            ASSERT_EQ(static_cast<size_t>(s.nLimitCount), dates.size());
        }
        // A search from anywhere ends on a date of the series or the empty date.
        const COleDateTime from = first + COleDateTimeSpan(static_cast<double>(pick(0, 2000)));
        // The search begins up to 2000 days after the start, while a limit date lies at most 900
        // days after the drawn one, so an empty result is a normal outcome here.
        const COleDateTime found = pRule->GetFirstOccurrenceFrom(from);
        if (!CQVTPRecurrenceBaseRule::IsEmptyDate(found))
        {
            ASSERT_GE(found, from);
            ASSERT_TRUE(Fits(s, first, found));
        }
    }
}
