// COleDateTime and COleDateTimeSpan: the DATE layout (also before 1899), field
// validation, half-second equality, arithmetic, formatting and conversions.
#include <afx.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace
{
// One second as a fraction of a day, the unit of a DATE and of a span; 0.5 * kSecond is therefore
// half a second.
constexpr double kSecond = 1.0 / 86400.0;

// With the time left out the result is midnight, so MakeDate(2024, 3, 5) has no fraction: 45356.0.
COleDateTime MakeDate(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return COleDateTime(y, mo, d, h, mi, s);
}

// The length is passed along, so a NUL inside the string would stay visible in a comparison
// instead of cutting the text short.
std::wstring Text(const CString& s)
{
    return std::wstring(s.GetString(), s.GetLength());
}
} // namespace

// ---- Building dates and reading their fields -----------------------------------------

struct DateCase
{
    int year, month, day, hour, minute, second;
    double dt;      // the DATE the fields give
    int dayOfWeek;  // 1 = Sunday
    int dayOfYear;
};

// Each row is checked both ways: the fields must give the number, and the number must give the
// fields.
TEST(OleDateTime, FieldsMapToDateAndBack)
{
    // The whole part of a DATE counts days from 30 Dec 1899 and the size of the fraction is the
    // time of day, whatever the sign. So -2.75 is day -2, 28 Dec, plus 0.75 of a day, 18:00. For
    // the same reason noon on the first day, -657434.5, is a smaller number than its midnight,
    // -657434.0.
    const DateCase cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7, 364},
        {1899, 12, 29, 6, 0, 0, -1.25, 6, 363},   // negative: the fraction counts forward
        {1899, 12, 28, 18, 0, 0, -2.75, 5, 362},
        {1899, 12, 30, 12, 0, 0, 0.5, 7, 364},
        {1900, 1, 1, 0, 0, 0, 2.0, 2, 1},
        {1800, 3, 1, 0, 0, 0, -36463.0, 7, 60},
        {1601, 1, 1, 0, 0, 0, -109205.0, 2, 1},
        {100, 1, 1, 0, 0, 0, -657434.0, 6, 1},    // first representable day
        {100, 1, 1, 12, 0, 0, -657434.5, 6, 1},
        {2000, 2, 29, 12, 0, 0, 36585.5, 3, 60},
        {2024, 12, 31, 0, 0, 0, 45657.0, 3, 366},
        {9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0, 6, 365},
    };
    for (const DateCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " "
                                        << c.hour << ":" << c.minute << ":" << c.second);
        COleDateTime built;
        // SetDateTime returns the new status as a number: 0 goes with valid, 1 with invalid.
        EXPECT_EQ(0, built.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(COleDateTime::valid, built.GetStatus());
        // 1e-9 of a day is about 86 microseconds, room for floating-point error but far below one
        // second.
        EXPECT_NEAR(c.dt, built.m_dt, 1e-9);

        // The second object starts from the table's number, not from the one built above, so an
        // error made in both directions cannot cancel itself out.
        const COleDateTime read(c.dt);
        EXPECT_EQ(c.year, read.GetYear());
        EXPECT_EQ(c.month, read.GetMonth());
        EXPECT_EQ(c.day, read.GetDay());
        EXPECT_EQ(c.hour, read.GetHour());
        EXPECT_EQ(c.minute, read.GetMinute());
        EXPECT_EQ(c.second, read.GetSecond());
        EXPECT_EQ(c.dayOfWeek, read.GetDayOfWeek());
        EXPECT_EQ(c.dayOfYear, read.GetDayOfYear());
    }
}

TEST(OleDateTime, BadFieldsGiveInvalidDate)
{
    // The rows sit just past a limit where they can: 1900 is no leap year, year 99 lies below the
    // first year 100, and hour 24 or second 60 is refused, not carried into the next day or
    // minute.
    const int cases[][6] = {
        {2023, 2, 29, 0, 0, 0},  {1900, 2, 29, 0, 0, 0}, {2023, 13, 1, 0, 0, 0},
        {2023, 0, 10, 0, 0, 0},  {2023, 4, 31, 0, 0, 0}, {2023, 1, 0, 0, 0, 0},
        {99, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0}, {2023, 1, 1, 24, 0, 0},
        {2023, 1, 1, 0, 60, 0},  {2023, 1, 1, 0, 0, 60}, {2023, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c[0] << "-" << c[1] << "-" << c[2] << " " << c[3]
                                        << ":" << c[4] << ":" << c[5]);
        // Starting from a valid date shows that a failed call replaces the old state; the earlier
        // value must not survive it.
        COleDateTime date(2020, 1, 1, 0, 0, 0);
        EXPECT_EQ(1, date.SetDateTime(c[0], c[1], c[2], c[3], c[4], c[5]));
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
        // Every field getter answers -1 for an invalid date, a value that no real date field can
        // have.
        for (int field : {date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(),
                          date.GetMinute(), date.GetSecond(), date.GetDayOfWeek(),
                          date.GetDayOfYear()})
            EXPECT_EQ(-1, field);
    }
}

TEST(OleDateTime, SetDateAndSetTime)
{
    COleDateTime date;
    EXPECT_EQ(0, date.SetDate(2024, 3, 5));
    // The number is exact, as a date without a time is a whole number.
    EXPECT_EQ(45356.0, date.m_dt);
    // SetTime does not keep the date set before it: the day becomes 0, 30 Dec 1899, and only 18/24
    // = 0.75 remains.
    EXPECT_EQ(0, date.SetTime(18, 0, 0));
    EXPECT_EQ(0.75, date.m_dt);
    // Minute 61 turns the valid object invalid, just as in SetDateTime.
    EXPECT_EQ(1, date.SetTime(7, 61, 0));
    EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
}

TEST(OleDateTime, DateValuesOutsideTheRangeAreInvalid)
{
    // -657435.0 and -657435.5 both belong to 31 Dec of year 99, and 2958466.0 is 1 Jan 10000. NAN
    // needs care in a range check, since each ordered comparison with it is false.
    const double cases[] = {-657435.0, -657435.5, 2958466.0, NAN, INFINITY};
    for (double dt : cases)
    {
        SCOPED_TRACE(dt);
        EXPECT_EQ(COleDateTime::invalid, COleDateTime(dt).GetStatus());
    }
    // The last and the first moment of the range are still dates.
    EXPECT_EQ(COleDateTime::valid, COleDateTime(2958465.9999).GetStatus());
    // This is 1 Jan 100 at about 23:59:51, not midnight. A lower limit of -657434.0 would wrongly
    // refuse it; the day runs down to, but not including, -657435.0.
    EXPECT_EQ(COleDateTime::valid, COleDateTime(-657434.9999).GetStatus());
}

TEST(OleDateTime, FieldsRoundToTheNearestSecond)
{
    // 23:59:59.6 reads as midnight of the next day, before and after the epoch.
    const COleDateTime late(45356.0 + 86399.6 * kSecond);
    // Rounding has to come before the split into date and time, because the carry out of the
    // seconds reaches the day: 5 March becomes 6 March.
    EXPECT_EQ(6, late.GetDay());
    EXPECT_EQ(0, late.GetHour());
    // The time is subtracted because below zero the fraction grows away from zero. The value is
    // close to -2, yet rounding up leads to day 0, not to day -2.
    const COleDateTime lateBefore1899(-1.0 - 86399.7 * kSecond); // 29 Dec 1899 23:59:59.7
    EXPECT_EQ(1899, lateBefore1899.GetYear());
    EXPECT_EQ(30, lateBefore1899.GetDay());
    EXPECT_EQ(0, lateBefore1899.GetHour());
    // 12:00:00.4 stays at 12:00:00.
    EXPECT_EQ(0, COleDateTime(45356.5 + 0.4 * kSecond).GetSecond());
}

// ---- Comparison -------------------------------------------------------------------------

TEST(OleDateTime, EqualityWithinHalfASecond)
{
    // The cases lie on both sides of half a second but not on it, where floating-point error would
    // decide. Equality with a tolerance does not carry over: two dates 0.4 seconds either side of
    // a third each equal it, but not each other.
    const COleDateTime base = MakeDate(2024, 3, 10, 12, 0, 0);
    const COleDateTime before1899(-1.25);
    struct Case
    {
        COleDateTime a, b;
        bool equal;
    };
    // A date gets the null state only through SetStatus here, while NAN makes the constructor set
    // invalid by itself. The table shows that they differ: null equals null, but invalid equals
    // nothing, not even another invalid date.
    COleDateTime null1, null2, invalid1(NAN), invalid2(NAN);
    null1.SetStatus(COleDateTime::null);
    null2.SetStatus(COleDateTime::null);
    const Case cases[] = {
        {base, base + COleDateTimeSpan(0.49 * kSecond), true},
        {base, base - COleDateTimeSpan(0.49 * kSecond), true},
        {base, base + COleDateTimeSpan(0.51 * kSecond), false},
        {base, base + COleDateTimeSpan(1.0 * kSecond), false},
        {before1899, before1899 + COleDateTimeSpan(0.4 * kSecond), true},
        {before1899, before1899 + COleDateTimeSpan(0.6 * kSecond), false},
        {COleDateTime(-0.25), COleDateTime(0.25), true}, // two spellings of 30 Dec 06:00
        {COleDateTime(0.0), COleDateTime(0.4 * kSecond), true}, // the empty date
        {null1, null2, true},
        {invalid1, invalid2, false},
        {base, null1, false},
        {COleDateTime(0.0), null1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a.m_dt << " (" << c.a.m_status << ") vs "
                                        << c.b.m_dt << " (" << c.b.m_status << ")");
        EXPECT_EQ(c.equal, c.a == c.b);
        // Inequality must be the exact opposite of equality, also for null and invalid dates, and
        // swapping the operands must change nothing.
        EXPECT_EQ(!c.equal, c.a != c.b);
        EXPECT_EQ(c.equal, c.b == c.a);
    }
}

TEST(OleDateTime, OrderingFollowsTimeAlsoBefore1899)
{
    // -1.75 is 29 Dec 1899 18:00, later than -1.25 (06:00) though the number is smaller.
    const COleDateTime morning(-1.25), evening(-1.75), nextDay(0.25);
    // Comparing the raw numbers would turn this around, since -1.25 is greater than -1.75. The
    // values must first be put on a scale that rises with time: -1 + 0.25 = -0.75 and -1 + 0.75 =
    // -0.25.
    EXPECT_TRUE(morning < evening);
    EXPECT_TRUE(evening < nextDay);
    EXPECT_TRUE(evening > morning);
    EXPECT_TRUE(morning <= evening && evening >= morning);
    // Within half a second neither is less, both are <= and >=.
    const COleDateTime close = morning + COleDateTimeSpan(0.3 * kSecond);
    // The order uses the same tolerance as equality, so dates that count as equal are never also
    // less or greater.
    EXPECT_FALSE(morning < close);
    EXPECT_FALSE(close < morning);
    EXPECT_TRUE(morning <= close && morning >= close);
    // Dates that are not valid are not ordered.
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Both directions are false, so a sort or search cannot rely on these operators while the data
    // holds null or invalid dates.
    EXPECT_FALSE(null < morning);
    EXPECT_FALSE(morning < null);
    EXPECT_FALSE(COleDateTime(NAN) <= morning);
}

// ---- Arithmetic -------------------------------------------------------------------------

TEST(OleDateTime, ArithmeticRunsOnContinuousTime)
{
    struct Case
    {
        double start, span, result;
    };
    // Adding the raw numbers fails below zero: -1.25 + 0.5 = -0.75 would be 30 Dec 18:00. On the
    // continuous scale -1.25 is -1 + 0.25 = -0.75; adding 0.5 gives -0.25, which is day -1 with
    // 0.75 of a day, written back as -1.75.
    const Case cases[] = {
        {-1.25, 2.0, 1.25},   // 29 Dec 06:00 + 2 days = 31 Dec 06:00
        {-1.25, 0.5, -1.75},  // + 12 hours = 29 Dec 18:00
        {-2.75, 1.0, -1.75},
        {0.25, -0.5, -1.75},  // 30 Dec 06:00 - 12 hours
        {1.25, -2.0, -1.25},
        {45356.5, 1.0, 45357.5},
        {0.0, -1.0 / 24.0, -1.0 - 23.0 / 24.0}, // 29 Dec 23:00
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.span);
        const COleDateTime start(c.start);
        const COleDateTimeSpan span(c.span);
        COleDateTime sum = start + span;
        EXPECT_EQ(COleDateTime::valid, sum.GetStatus());
        EXPECT_NEAR(c.result, sum.m_dt, 1e-9);
        // The compound operators change their left operand, so they run on a copy and start stays
        // usable for the checks below.
        COleDateTime stepped = start;
        stepped += span;
        EXPECT_NEAR(c.result, stepped.m_dt, 1e-9);
        // Subtracting the span must lead back to the start, also when the sum has crossed day 0.
        EXPECT_NEAR(c.start, (sum - span).m_dt, 1e-9);
        stepped -= span;
        EXPECT_NEAR(c.start, stepped.m_dt, 1e-9);
        // The difference of two dates is a span on the continuous scale: 1.25 minus -1.25 is 2.0
        // days here, not 2.5.
        EXPECT_NEAR(c.span, (sum - start).m_span, 1e-9);
    }
}

TEST(OleDateTime, ArithmeticStatusAndRange)
{
    COleDateTime null, invalid(NAN);
    null.SetStatus(COleDateTime::null);
    const COleDateTimeSpan day(1.0);
    COleDateTimeSpan nullSpan;
    nullSpan.SetStatus(COleDateTimeSpan::null);

    // A null or invalid operand on either side passes its state on to the result, so a chain of
    // calculations needs only one status check at its end.
    EXPECT_EQ(COleDateTime::null, (null + day).GetStatus());
    EXPECT_EQ(COleDateTime::null, (COleDateTime(1.0) + nullSpan).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (invalid + day).GetStatus());
    EXPECT_EQ(COleDateTime::invalid, (COleDateTime(1.0) + COleDateTimeSpan(NAN)).GetStatus());
    // Date minus date gives a span, so the state passes into the span's own status type.
    EXPECT_EQ(COleDateTimeSpan::null, (null - COleDateTime(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid, (invalid - COleDateTime(1.0)).GetStatus());

    // Leaving the representable years gives an invalid date.
    EXPECT_EQ(COleDateTime::invalid, (MakeDate(9999, 12, 31) + day).GetStatus());
    // One second before the first midnight is 31 Dec of year 99, 23:59:59, outside the range.
    EXPECT_EQ(COleDateTime::invalid,
              (MakeDate(100, 1, 1) - COleDateTimeSpan(kSecond)).GetStatus());
    // The last day itself is still reachable, so the check must not stop one day early.
    EXPECT_EQ(COleDateTime::valid, (MakeDate(9999, 12, 30) + day).GetStatus());
}

// ---- Spans ------------------------------------------------------------------------------

TEST(OleDateTimeSpan, ValidUpToTheLimitEitherWay)
{
    // Both limits belong to the valid range. 1e300 is a finite number, so testing only for
    // infinity or NAN would let it through.
    const struct
    {
        double days;
        COleDateTimeSpan::DateTimeSpanStatus status;
    } cases[] = {
        {3615897.0, COleDateTimeSpan::valid},   {-3615897.0, COleDateTimeSpan::valid},
        {3615897.001, COleDateTimeSpan::invalid}, {-3615897.001, COleDateTimeSpan::invalid},
        {1e300, COleDateTimeSpan::invalid},     {NAN, COleDateTimeSpan::invalid},
        {0.0, COleDateTimeSpan::valid},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(c.status, COleDateTimeSpan(c.days).GetStatus());
    }
    EXPECT_EQ(COleDateTimeSpan::valid,
              COleDateTimeSpan(3615896, 23, 0, 0).GetStatus());
    // The constructor that takes components checks their total, not the day count alone: 3615897
    // days are allowed, one second more is not.
    EXPECT_EQ(COleDateTimeSpan::invalid,
              COleDateTimeSpan(3615897, 0, 0, 1).GetStatus());
    // Results of span arithmetic are checked again, even though both operands are valid.
    EXPECT_EQ(COleDateTimeSpan::invalid,
              (COleDateTimeSpan(3615897.0) + COleDateTimeSpan(1.0)).GetStatus());
    EXPECT_EQ(COleDateTimeSpan::invalid,
              (-COleDateTimeSpan(3615897.0) - COleDateTimeSpan(1.0)).GetStatus());
}

TEST(OleDateTimeSpan, ComponentsAndTotals)
{
    const struct
    {
        double span;
        // In a negative span each component carries the sign, so minus one day and two hours reads
        // as -1 and -2, not as -2 and 22.
        long days, hours, minutes, seconds;
    } cases[] = {
        {1.0 + 2.0 / 24 + 3.0 / 1440 + 4 * kSecond, 1, 2, 3, 4},
        {-(1.0 + 2.0 / 24 + 3.0 / 1440 + 4 * kSecond), -1, -2, -3, -4},
        {1.0 - 0.01 * kSecond, 1, 0, 0, 0}, // 23:59:59.99 rounds up to a whole day
        {0.4 * kSecond, 0, 0, 0, 0},
        {0.6 * kSecond, 0, 0, 0, 1},
        {3615897.0, 3615897, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.span);
        const COleDateTimeSpan span(c.span);
        // The span is rounded to whole seconds before it is split. 86399.99 seconds become 86400
        // and give 1, 0, 0, 0; rounding the seconds last would give 60 of them.
        EXPECT_EQ(c.days, span.GetDays());
        EXPECT_EQ(c.hours, span.GetHours());
        EXPECT_EQ(c.minutes, span.GetMinutes());
        EXPECT_EQ(c.seconds, span.GetSeconds());
    }
    // The totals express the whole span in one unit and keep the fraction: 36.5 hours, where
    // GetHours would give the component 12.
    const COleDateTimeSpan span(1, 12, 30, 0);
    EXPECT_DOUBLE_EQ(1.5208333333333333, span.GetTotalDays());
    EXPECT_DOUBLE_EQ(36.5, span.GetTotalHours());
    EXPECT_DOUBLE_EQ(2190.0, span.GetTotalMinutes());
    EXPECT_DOUBLE_EQ(131400.0, span.GetTotalSeconds());
    // An invalid span answers -1, which is also the correct day count of the negative span in the
    // table. Only GetStatus tells the two apart.
    EXPECT_EQ(-1, COleDateTimeSpan(NAN).GetDays());
}

TEST(OleDateTimeSpan, ComparisonAndFormat)
{
    const COleDateTimeSpan hour(1.0 / 24);
    // Spans use the same half-second tolerance as dates.
    EXPECT_TRUE(hour == COleDateTimeSpan(1.0 / 24 + 0.4 * kSecond));
    EXPECT_FALSE(hour == COleDateTimeSpan(1.0 / 24 + 0.6 * kSecond));
    EXPECT_TRUE(-hour < hour);
    // A span built without arguments counts as zero and can be ordered.
    EXPECT_TRUE(hour > COleDateTimeSpan());
    EXPECT_FALSE(COleDateTimeSpan(NAN) == COleDateTimeSpan(NAN));

    // %D is the day component, the time codes are padded to two digits, and %% gives a single
    // percent sign.
    EXPECT_EQ(L"2 days 03:04:05 100%",
              Text(COleDateTimeSpan(2, 3, 4, 5).Format(L"%D days %H:%M:%S 100%%")));
    EXPECT_EQ(L"Invalid DateTimeSpan", Text(COleDateTimeSpan(NAN).Format(L"%D")));
    COleDateTimeSpan null;
    // Null formats as empty text, whereas invalid gives a message that the user can see.
    null.SetStatus(COleDateTimeSpan::null);
    EXPECT_EQ(L"", Text(null.Format(L"%D")));
}

// ---- Text -------------------------------------------------------------------------------

TEST(OleDateTime, FormatWithStrftimeCodes)
{
    // The English names hold while the C runtime's locale is "C". In the rows, 5 March 2024 is day
    // 31 + 29 + 5 = 65, padded to 065, and on the 12-hour clock hour 23 becomes 11 and hour 0
    // becomes 12.
    const struct
    {
        COleDateTime date;
        const wchar_t* format;
        const wchar_t* text;
    } cases[] = {
        {MakeDate(2024, 3, 5, 7, 8, 9), L"%Y-%m-%d %H:%M:%S", L"2024-03-05 07:08:09"},
        {MakeDate(2024, 3, 5, 7, 8, 9), L"%a %b %j %A", L"Tue Mar 065 Tuesday"},
        {MakeDate(1850, 6, 15, 18, 30, 0), L"%Y-%m-%d %H:%M %A", L"1850-06-15 18:30 Saturday"},
        {COleDateTime(-1.25), L"%d.%m.%Y %H:%M", L"29.12.1899 06:00"},
        // The pictures of the calendar, the date/time control and the planner.
        {MakeDate(2005, 1, 1, 23, 59, 0), L"%H:%M%p|%I|%S", L"23:59PM|11|00"},
        {MakeDate(2005, 1, 1, 0, 5, 0), L"%H|%I%p", L"00|12AM"},
        {MakeDate(1998, 9, 20), L"%B|%b|%m|%a", L"September|Sep|09|Sun"},
        {MakeDate(2024, 3, 5), L"", L""},
        {COleDateTime(NAN), L"%Y", L"Invalid DateTime"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.date.m_dt << " " << c.format);
        EXPECT_EQ(c.text, Text(c.date.Format(c.format)));
    }
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // The state is looked at before the format, so both overloads return empty text for a null
    // date.
    EXPECT_EQ(L"", Text(null.Format(L"%Y")));
    EXPECT_EQ(L"", Text(null.Format()));
}

// Month and weekday names come from the C runtime's locale, which the toolkit's locale
// guard switches to the user's language.
TEST(OleDateTime, FormatFollowsTheRuntimeLocale)
{
    const struct
    {
        const wchar_t* locale;
        const wchar_t* text;
    } cases[] = {
        {L"Chinese_China", L"\u4E09\u6708|\u5468\u4E94|\u4E0B\u5348"},  // 三月|周五|下午
        {L"German_Germany", L"M\u00E4rz|Fr.|PM"},
        {L"C", L"March|Fri|PM"},
    };
    // A Friday in March, one hour after noon, so that month, weekday and half of the day each have
    // a name to translate.
    const COleDateTime date = MakeDate(2024, 3, 1, 13, 0, 0);
    for (const auto& c : cases)
    {
        // _wsetlocale returns null when it cannot set the locale. Stopping here keeps that apart
        // from a wrong translation.
        ASSERT_NE(nullptr, _wsetlocale(LC_ALL, c.locale)) << c.locale;
        EXPECT_EQ(c.text, Text(date.Format(L"%B|%a|%p"))) << c.locale;
    }
    // The locale belongs to the whole process, and other tests expect English names.
    _wsetlocale(LC_ALL, L"C");
}

TEST(OleDateTime, FormatWithVariantFlags)
{
    // The language is passed in so that the expected month/day/year order does not follow the
    // language of the machine's user.
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    const COleDateTime date = MakeDate(2024, 3, 5, 7, 8, 9);
    // With flags 0 the value itself decides what is shown: a zero fraction drops the time and day
    // 0 drops the date, so 0.75 prints as a time only.
    const struct
    {
        COleDateTime date;
        DWORD flags;
        const wchar_t* text;
    } cases[] = {
        {date, VAR_DATEVALUEONLY, L"3/5/2024"},
        {date, VAR_TIMEVALUEONLY, L"7:08:09 AM"},
        {MakeDate(2024, 3, 5), 0, L"3/5/2024"},        // midnight: no time
        {COleDateTime(0.75), 0, L"6:00:00 PM"},         // the epoch day: no date
        {COleDateTime(NAN), 0, L"Invalid DateTime"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.date.m_dt << " flags " << c.flags);
        EXPECT_EQ(c.text, Text(c.date.Format(c.flags, english)));
    }
}

TEST(OleDateTime, ParseDateTime)
{
    const LCID english = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    COleDateTime date;
    EXPECT_TRUE(date.ParseDateTime(L"2024-03-05 07:08:09", 0, english));
    EXPECT_EQ(MakeDate(2024, 3, 5, 7, 8, 9), date);
    // In US English the month comes first, so this is 5 March and not 3 May.
    EXPECT_TRUE(date.ParseDateTime(L"3/5/2024", 0, english));
    EXPECT_EQ(MakeDate(2024, 3, 5), date);

    for (const wchar_t* text : {L"not a date", L"2023-02-30", L""})
    {
        SCOPED_TRACE(text);
        // The date is made valid again for each text, so the invalid status must come from this
        // parse and not from the one before.
        date = MakeDate(2024, 1, 1);
        EXPECT_FALSE(date.ParseDateTime(text, 0, english));
        EXPECT_EQ(COleDateTime::invalid, date.GetStatus());
    }
    // A null pointer is refused with FALSE, like text that is no date.
    EXPECT_FALSE(date.ParseDateTime(NULL));
}

// ---- Conversions ------------------------------------------------------------------------

TEST(OleDateTime, SystemTimeRoundTrip)
{
    // In SYSTEMTIME the weekday is the third field, ahead of the day, and counts from 0 = Sunday;
    // GetDayOfWeek counts from 1. So {2024, 3, 2, 5, ...} is Tuesday, 5 March.
    const SYSTEMTIME cases[] = {
        {2024, 3, 2, 5, 7, 8, 9, 0},
        {1899, 12, 5, 29, 6, 0, 0, 0},
        {1850, 6, 6, 15, 18, 30, 0, 0},
        {100, 1, 5, 1, 0, 0, 0, 0},
        {9999, 12, 5, 31, 23, 59, 59, 0},
    };
    for (const SYSTEMTIME& st : cases)
    {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay);
        const COleDateTime date(st);
        ASSERT_EQ(COleDateTime::valid, date.GetStatus());
        SYSTEMTIME back = {};
        ASSERT_TRUE(date.GetAsSystemTime(back));
        // SYSTEMTIME is eight WORDs without padding, so the bytes can be compared. This also
        // covers the weekday, which must be right in the result.
        EXPECT_EQ(0, std::memcmp(&st, &back, sizeof st));
    }

    // Milliseconds are dropped; a day the month lacks does not convert.
    SYSTEMTIME withMs = {2024, 3, 2, 5, 7, 8, 9, 999};
    // Had the 999 milliseconds been rounded, the second would be 10, not 9. The numbers are
    // compared directly because == would accept a difference below half a second.
    EXPECT_EQ(MakeDate(2024, 3, 5, 7, 8, 9).m_dt, COleDateTime(withMs).m_dt);
    SYSTEMTIME february30 = {2024, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(february30).GetStatus());
    SYSTEMTIME unused;
    EXPECT_FALSE(COleDateTime(NAN).GetAsSystemTime(unused));
}

TEST(OleDateTime, FileTimeTimeTAndVariant)
{
    // SystemTimeToFileTime takes the fields as UTC, and the date is expected to show the same
    // fields, with no shift to local time.
    SYSTEMTIME st = {1601, 1, 1, 1, 0, 0, 0, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    EXPECT_EQ(MakeDate(1601, 1, 1), COleDateTime(ft));

    // time_t is local time; a round trip keeps the moment.
    const time_t moment = 1700000000;
    const COleDateTime local(moment);
    ASSERT_EQ(COleDateTime::valid, local.GetStatus());
    time_t back = 0;
    ASSERT_TRUE(local.GetAsTime(back));
    // The local time zone enters once in each direction and must cancel out, so the check needs no
    // fixed expected date.
    EXPECT_EQ(moment, back);
    // -1 is the C library's error value for time_t. The cast makes sure that the time_t
    // constructor is chosen.
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(static_cast<time_t>(-1)).GetStatus());

    VARIANT v;
    VariantInit(&v);
    // A number in a variant is converted as a DATE: 5 days after 30 Dec 1899 is 4 Jan 1900.
    v.vt = VT_I4;
    v.lVal = 5;
    EXPECT_EQ(MakeDate(1900, 1, 4), COleDateTime(v));
    v.vt = VT_BSTR;
    // The variant owns this string, and VariantClear must free it before another value goes into
    // the union; the integer before it needed no such step.
    v.bstrVal = SysAllocString(L"no date");
    EXPECT_EQ(COleDateTime::invalid, COleDateTime(v).GetStatus());
    VariantClear(&v);
    v.vt = VT_DATE;
    v.date = -1.25;
    // A VT_DATE value is taken over unchanged, so the comparison can be exact even for a negative
    // date.
    EXPECT_EQ(-1.25, COleDateTime(v).m_dt);
}

TEST(OleDateTime, CurrentTimeIsTheLocalClock)
{
    SYSTEMTIME before;
    // The clock is read before the call under test, so the difference cannot be negative unless
    // the clock is set back in between.
    GetLocalTime(&before);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const COleDateTime earlier(before);
    ASSERT_EQ(COleDateTime::valid, now.GetStatus());
    // Two seconds leave room for the clock to pass into the next second between the two readings,
    // yet would expose UTC in place of local time wherever the two differ.
    EXPECT_LE((now - earlier).GetTotalSeconds(), 2.0);
    EXPECT_GE((now - earlier).GetTotalSeconds(), 0.0);
}
