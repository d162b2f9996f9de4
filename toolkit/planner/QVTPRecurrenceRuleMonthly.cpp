// The monthly and yearly rules and the day a pattern picks in a month.
#include "QVTPRecurrenceRule.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPCalendar.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"

#include <afxarch.h>

#include <algorithm>

using namespace QVTPPlannerDates;

// Works out the dates of a monthly or yearly series and keeps the settings behind them. Each rule
// gets a day number, fixed or from QVTPGetPatternDayInMonth, and DayOfMonth turns it into a date.
// GetCandidate steps from one occurrence to the next, IsPastCount tells when the count is used up,
// and NormalizeStart moves the start onto a day of the pattern, so that the start counts as the
// first occurrence.
IMPLEMENT_SERIAL(CQVTPRecurrenceRuleMonthly, CQVTPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CQVTPRecurrenceRuleYearly, CQVTPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace
{
// Midnight of the day, limited to the month's length; invalid when it cannot be formed.
COleDateTime DayOfMonth(int nYear, int nMonth, int nDay)
{
    COleDateTime date;
    const int nLength = CQVTPCalendar::GetDaysInMonth(nMonth, nYear);
    // SetDate returns the status, where zero means valid. Day 31 or 32 in April becomes 30.
    if (nLength == 0 || date.SetDate(nYear, nMonth, std::min(nLength, nDay)) != 0)
        date.SetStatus(COleDateTime::invalid);
    return date;
}

// The time of day counts too: 10:00 differs from midnight of the same day.
bool Differs(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() != b.GetStatus() || a.m_dt != b.m_dt;
}

// The six int fields of the monthly and yearly rules as properties 106-111.
void StoreSix(CQVTPAppointmentPropertyList& props, const int (&values)[6])
{
    for (int i = 0; i < 6; i++)
        props.Add(QVTP_RULE_PROP_FIRST_OWN + i, new CQVTPAppointmentProperty(values[i]));
}

void LoadSix(const CQVTPAppointmentPropertyList& props, int* (&fields)[6])
{
    if (props.GetCount() == 0)
        return;
    for (int i = 0; i < 6; i++)
    {
        // A missing property leaves its field as it was.
        if (props.Has(QVTP_RULE_PROP_FIRST_OWN + i))
            *fields[i] = props.GetInt(QVTP_RULE_PROP_FIRST_OWN + i);
    }
}
} // namespace

// Ordinals 0 to 3 mean first to fourth and 4 means last; 0 is returned when the month or its
// weekday is unknown. All results are reckoned from D, the first or last day of the month, and its
// weekday d, from Monday as 1 to Sunday as 7.
int QVTPGetPatternDayInMonth(int nOrdinal, int nDayKind, int nMonth, int nYear)
{
    const int nLength = CQVTPCalendar::GetDaysInMonth(nMonth, nYear);
    if (nLength == 0)
        return 0;
    const int D = nOrdinal == 4 ? nLength : 1;
    const int d = IsoWeekday(COleDateTime(nYear, nMonth, D, 0, 0, 0));
    if (d < 1)
        return 0;

    switch (nDayKind)
    {
    case 0: // day
        // 32 is beyond any month, so DayOfMonth cuts it to the real last day.
        return nOrdinal == 4 ? 32 : nOrdinal + 1;
    case 1: // weekday
    {
        if (nOrdinal == 4)
            return d > 5 ? D - d + 5 : D;
        // F is the first weekday and e its place in the week; a count that runs past Friday skips
        // two days. In a month starting on Thursday the third weekday has 2 + 4 = 6, giving 1 + 2
        // + 2 = 5, a Monday.
        const int F = d < 6 ? D : D - d + 8;
        const int e = d < 6 ? d : 1;
        return nOrdinal + e < 6 ? F + nOrdinal : F + nOrdinal + 2;
    }
    case 2: // weekend day
    {
        const int S = d > 5 ? D : D - d + 6;
        if (nOrdinal == 4)
            return d < 6 ? D - d : D;
        // Steps from S to the second, third and fourth weekend day. If the month starts on Sunday,
        // the next one is Saturday the 7th, six days on.
        static const int kAfterSunday[3] = {6, 7, 13};
        static const int kAfterSaturday[3] = {1, 7, 8};
        if (nOrdinal >= 1 && nOrdinal <= 3)
            return S + (d == 7 ? kAfterSunday[nOrdinal - 1] : kAfterSaturday[nOrdinal - 1]);
        return S;
    }
    default: // a named weekday; kinds outside 0-9 count as k = 0
    {
        const int k = nDayKind >= 3 && nDayKind <= 9 ? nDayKind - 2 : 0;
        // Last Friday when the 30th is a Wednesday: 30 - 7 + 5 - 3 = 25.
        if (nOrdinal == 4)
            return d >= k ? D + k - d : D - 7 + k - d;
        // Second Tuesday when the 1st is a Friday: 1 + 7 + 2 - 5 + 7 = 12.
        return D + 7 * nOrdinal + k - d + (k < d ? 7 : 0);
    }
    }
}

// ---- monthly ------------------------------------------------------------------------------------
int CQVTPRecurrenceRuleMonthly::GetDayInMonth(int nMonth, int nYear) const
{
    if (m_nPattern == 1)
        return QVTPGetPatternDayInMonth(m_nOrdinal, m_nDayKind, nMonth, nYear);
    return m_nDayNumber;
}

COleDateTime CQVTPRecurrenceRuleMonthly::GetCandidate(const COleDateTime& date) const
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    if (!IsValid(date))
        return invalid;
    // Months counted on one axis: no loop over the interval.
    const long long nMonths = static_cast<long long>(date.GetYear()) * 12 + (date.GetMonth() - 1) + GetInterval();
    // November 2024 plus 3 months is 24288 + 10 + 3 = 24301, so year 2025, remainder 1, February.
    const long long nYear = nMonths / 12;
    if (nYear > 9999)
        return invalid;
    const int nMonth = static_cast<int>(nMonths % 12) + 1;
    return DayOfMonth(static_cast<int>(nYear), nMonth, GetDayInMonth(nMonth, static_cast<int>(nYear)));
}

BOOL CQVTPRecurrenceRuleMonthly::IsPastCount(const COleDateTime& candidate) const
{
    // Both patterns end after the count: the candidate's place in the series is the months
    // since the start over the interval, plus one.
    const long long n = GetInterval();
    // Start in January, interval 2, candidate in May: 6 / 2 = 3, the third occurrence. The
    // interval must not be zero.
    const long long nMonths = 12LL * (candidate.GetYear() - m_dtStart.GetYear()) - m_dtStart.GetMonth() + candidate.GetMonth() + n;
    const unsigned long long k = static_cast<unsigned long long>(nMonths) / static_cast<unsigned long long>(n);
    return static_cast<unsigned long long>(static_cast<unsigned>(m_nLimitCount)) < k;
}

void CQVTPRecurrenceRuleMonthly::NormalizeStart()
{
    if (!IsValid(m_dtStart))
        return;
    int nMonth = m_dtStart.GetMonth();
    int nYear = m_dtStart.GetYear();
    int d = GetDayInMonth(nMonth, nYear);
    // The day is compared before it is cut to the month. Day 31 with a start on 30 April stays in
    // April and gives the 30th; day 10 with a start on 15 January moves to 10 February.
    if (d < m_dtStart.GetDay())
    {
        if (++nMonth == 13)
        {
            nMonth = 1;
            nYear++;
        }
        d = GetDayInMonth(nMonth, nYear);
    }
    const COleDateTime candidate = DayOfMonth(nYear, nMonth, d);
    if (Differs(candidate, m_dtStart))
        SetStartDate(candidate);
}

void CQVTPRecurrenceRuleMonthly::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    CQVTPRecurrenceBaseRule::StoreProperties(props);
    StoreSix(props, {m_nPattern, m_nDayNumber, m_nInterval0, m_nOrdinal, m_nDayKind, m_nInterval1});
}

void CQVTPRecurrenceRuleMonthly::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    CQVTPRecurrenceBaseRule::LoadProperties(props);
    int* fields[6] = {&m_nPattern, &m_nDayNumber, &m_nInterval0, &m_nOrdinal, &m_nDayKind, &m_nInterval1};
    LoadSix(props, fields);
    // The load wrote straight into the fields, so the values still have to go through their
    // setters.
    SetInterval0(m_nInterval0);
    SetInterval1(m_nInterval1);
}

void CQVTPRecurrenceRuleMonthly::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring())
    {
        // The archive holds bare values, so reading must follow this same order.
        ar << m_nPattern << m_nDayNumber << m_nInterval0 << m_nOrdinal << m_nDayKind << m_nInterval1;
        return;
    }
    ar >> m_nPattern >> m_nDayNumber >> m_nInterval0 >> m_nOrdinal >> m_nDayKind >> m_nInterval1;
    SetInterval0(m_nInterval0);
    SetInterval1(m_nInterval1);
    if (m_dwRuleId == RuleNone)
        m_dwRuleId = GetClassRuleId();
}

// ---- yearly -------------------------------------------------------------------------------------
int CQVTPRecurrenceRuleYearly::GetDayInMonth(int nYear) const
{
    if (m_nPattern == 1)
        return QVTPGetPatternDayInMonth(m_nOrdinal, m_nDayKind, m_nMonth1, nYear);
    return m_nDay0;
}

COleDateTime CQVTPRecurrenceRuleYearly::GetDateInYear(int nYear) const
{
    // 29 February becomes the 28th in a common year; m_nDay0 itself stays 29 for the next leap
    // year.
    return DayOfMonth(nYear, GetMonth(), GetDayInMonth(nYear));
}

COleDateTime CQVTPRecurrenceRuleYearly::GetCandidate(const COleDateTime& date) const
{
    if (!IsValid(date))
    {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return GetDateInYear(date.GetYear() + 1);
}

// The start year is the first occurrence: from 2020, a candidate in 2022 is the third and past a
// limit of 2.
BOOL CQVTPRecurrenceRuleYearly::IsPastCount(const COleDateTime& candidate) const
{
    // Both patterns end after the count.
    return m_nLimitCount < candidate.GetYear() - m_dtStart.GetYear() + 1;
}

void CQVTPRecurrenceRuleYearly::NormalizeStart()
{
    if (!IsValid(m_dtStart))
        return;
    const int nYear = m_dtStart.GetYear();
    COleDateTime candidate = GetDateInYear(nYear);
    // A rule for 1 March with a start on 10 May begins next year.
    if (IsValid(candidate) && m_dtStart > candidate)
        candidate = GetDateInYear(nYear + 1);
    if (Differs(candidate, m_dtStart))
        SetStartDate(candidate);
}

void CQVTPRecurrenceRuleYearly::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    CQVTPRecurrenceBaseRule::StoreProperties(props);
    StoreSix(props, {m_nPattern, m_nMonth0, m_nDay0, m_nOrdinal, m_nDayKind, m_nMonth1});
}

void CQVTPRecurrenceRuleYearly::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    CQVTPRecurrenceBaseRule::LoadProperties(props);
    // The position in this array selects the property number, so it must match StoreProperties.
    int* fields[6] = {&m_nPattern, &m_nMonth0, &m_nDay0, &m_nOrdinal, &m_nDayKind, &m_nMonth1};
    LoadSix(props, fields);
}

void CQVTPRecurrenceRuleYearly::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring())
    {
        ar << m_nPattern << m_nMonth0 << m_nDay0 << m_nOrdinal << m_nDayKind << m_nMonth1;
        return;
    }
    ar >> m_nPattern >> m_nMonth0 >> m_nDay0 >> m_nOrdinal >> m_nDayKind >> m_nMonth1;
    if (m_dwRuleId == RuleNone)
        m_dwRuleId = GetClassRuleId();
}
