// Date helpers of the planner data: whole days, midnights, weekdays and day comparisons on the
// class library's COleDateTime (half-second equality, continuous time).
#ifndef VORNA_TOOLKIT_PLANNER_QVTPPLANNERDATES_H
#define VORNA_TOOLKIT_PLANNER_QVTPPLANNERDATES_H

#include <afxdisp.h>

#include <cmath>

namespace QVTPPlannerDates
{
// Half a second in days: two valid dates this close are the same moment.
constexpr double kHalfSecond = 0.5 / 86400.0;

inline COleDateTime AddDays(const COleDateTime& date, double dDays)
{
    return date + COleDateTimeSpan(dDays);
}

// The days from one date to another, truncated after adding half a second away from zero.
inline double WholeDays(const COleDateTime& from, const COleDateTime& to)
{
    const double d = (to - from).GetTotalDays();
    return d >= 0 ? floor(d + kHalfSecond) : ceil(d - kHalfSecond);
}

// The date's day counted from 30 December 1899, its time rounded to the second as the date's
// own fields are; kNoDay when the date has no fields (not valid, before the year 100, after
// 9999). Layouts and sorts ask this of thousands of dates: it works out no calendar fields.
constexpr long long kNoDay = -(1LL << 62);
inline long long DayNumber(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid || !std::isfinite(date.m_dt))
        return kNoDay;
    double dContinuous = date.m_dt;
    if (dContinuous < 0)
    {
        // A DATE below zero counts its time forward from the midnight of its whole part.
        const double dDay = ceil(dContinuous);
        dContinuous = dDay + (dDay - dContinuous);
    }
    if (!(dContinuous >= -657434.0 && dContinuous < 2958466.0))
        return kNoDay;
    const long long nSeconds = static_cast<long long>(floor(dContinuous * 86400.0 + 0.5));
    long long nDay = nSeconds / 86400;
    if (nSeconds % 86400 != 0 && nSeconds < 0)
        nDay--;
    return nDay <= 2958465 ? nDay : kNoDay;  // 2958465: 31 December 9999
}

// Midnight of the date's day; invalid for a date that is not valid.
inline COleDateTime MidnightOf(const COleDateTime& date)
{
    const long long nDay = DayNumber(date);
    if (nDay != kNoDay)
        return COleDateTime(static_cast<DATE>(nDay));
    COleDateTime day;
    if (date.GetStatus() != COleDateTime::valid)
    {
        day.SetStatus(COleDateTime::invalid);
        return day;
    }
    day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    return day;
}

// 1 = Monday .. 7 = Sunday; -1 for a date that is not valid.
inline int IsoWeekday(const COleDateTime& date)
{
    const int nDayOfWeek = date.GetDayOfWeek();
    if (nDayOfWeek < 1)
        return -1;
    return nDayOfWeek == 1 ? 7 : nDayOfWeek - 1;
}

// The Monday of the date's week, time of day kept.
inline COleDateTime MondayOf(const COleDateTime& date)
{
    return AddDays(date, -((date.GetDayOfWeek() - 2 + 7) % 7));
}

// Same year and day of the year (two dates that are not valid count as the same day).
inline BOOL IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    return DayNumber(a) == DayNumber(b);
}

// Same status and, for valid dates, within half a second.
inline BOOL IsSameMoment(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return FALSE;
    return a.GetStatus() != COleDateTime::valid || a == b;
}

// The date's position on continuous time (the platform's DATE counts the fraction of a day
// forward from midnight even for negative days), for ordering keys.
inline double ContinuousDays(DATE dt)
{
    if (dt >= 0)
        return dt;
    const double dDay = ceil(dt);
    return dDay + (dDay - dt);
}
} // namespace QVTPPlannerDates

#endif  // VORNA_TOOLKIT_PLANNER_QVTPPLANNERDATES_H
