// The rule base (first occurrence, the common frame of a next-occurrence step, properties,
// archive), the registrator, and the daily and weekly rules.
#include "QVTPRecurrenceRule.h"

#include "QVTPAppointmentProperty.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"

#include <afxarch.h>

#include <memory>

using namespace QVTPPlannerDates;

// Schema 2 added the rule id. VERSIONABLE_SCHEMA keeps schema 1 archives readable, and
// SerializeBase tells the two apart.
IMPLEMENT_SERIAL(CQVTPRecurrenceBaseRule, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNCREATE(CQVTPRecurrenceRuleRegistrator, CObject)
IMPLEMENT_SERIAL(CQVTPRecurrenceRuleDaily, CQVTPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CQVTPRecurrenceRuleWeekly, CQVTPRecurrenceBaseRule, VERSIONABLE_SCHEMA | 2)

namespace
{
// ISO weekday of a single day bit (1 Monday .. 64 Sunday); 0 for anything else.
int IsoWeekdayOfBit(int nBit)
{
    // Only an exact single bit matches: 4 gives 3 for Wednesday, while 5, which is two days, gives
    // 0.
    for (int i = 0; i < 7; i++)
    {
        if (nBit == (1 << i))
            return i + 1;
    }
    return 0;
}
} // namespace

// ---- base rule ----------------------------------------------------------------------------------
BOOL CQVTPRecurrenceBaseRule::IsEmptyDate(const COleDateTime& date)
{
    // The valid zero date marks the end of a series or the lack of an occurrence. It is not the
    // same as an invalid date, for which this returns FALSE.
    return IsValid(date) && date.m_dt == 0.0;
}

// Only the day is kept, since the time of day lives in m_spanStartTime. An invalid date, or one
// that SetDate refuses, makes the start invalid.
void CQVTPRecurrenceBaseRule::SetStartDate(const COleDateTime& date)
{
    COleDateTime day;
    if (!IsValid(date) || day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay()) != 0)
        day.SetStatus(COleDateTime::invalid);
    m_dtStart = day;
}

// The start date itself is returned as the first occurrence, so it must already lie on a day of
// the pattern. The NormalizeStart methods of the daily and weekly rules move it there.
COleDateTime CQVTPRecurrenceBaseRule::GetFirstOccurrence() const
{
    if (m_nLimitType == LimitDate && m_dtLimit < m_dtStart)
        return GetEmptyDate();
    if (m_nLimitType == LimitCount && m_nLimitCount < 1)
        return GetEmptyDate();
    return m_dtStart;
}

COleDateTime CQVTPRecurrenceBaseRule::GetFirstOccurrenceFrom(const COleDateTime& date) const
{
    // A date before the start gives the empty date and not the start, so callers must ask only
    // from the start onwards.
    if (IsValid(m_dtStart) && IsValid(date) && date < m_dtStart)
        return GetEmptyDate();
    COleDateTime d = GetFirstOccurrence();
    // Each step is strictly later, so the walk ends at the date, the series' end or the
    // end of the date range.
    while (IsValid(d) && !IsEmptyDate(d) && IsValid(date) && d < date)
        d = GetNextOccurrence(d);
    return d;
}

// A rule that does not override this has at most one occurrence, its start date.
COleDateTime CQVTPRecurrenceBaseRule::GetNextOccurrence(const COleDateTime&) const
{
    return GetEmptyDate();
}

COleDateTime CQVTPRecurrenceBaseRule::GetCandidate(const COleDateTime&) const
{
    return GetEmptyDate();
}

BOOL CQVTPRecurrenceBaseRule::IsPastCount(const COleDateTime&) const
{
    return FALSE;
}

// The checks that rules share around one step. A derived rule supplies the step through
// GetCandidate and its count limit through IsPastCount; the empty date returned here ends the
// series.
COleDateTime CQVTPRecurrenceBaseRule::NextOccurrenceFrame(const COleDateTime& date) const
{
    if (IsValid(date) && IsValid(m_dtStart) && m_dtStart > date)
        return GetEmptyDate();
    const COleDateTime candidate = GetCandidate(date);
    if (m_nLimitType == LimitCount && IsPastCount(candidate))
        return GetEmptyDate();
    // The limit date belongs to the series: a candidate on that very day is still accepted.
    if (m_nLimitType == LimitDate && m_dtLimit < candidate)
        return GetEmptyDate();
    // A step that does not move forward (a bad interval, the end of the date range) ends the
    // series instead of repeating a date.
    if (!IsValid(candidate) || !IsValid(date) || !(candidate > date))
        return GetEmptyDate();
    return candidate;
}

// Comparing property lists brings in the fields a derived rule adds in its own StoreProperties.
// The rule id is not among the properties and is compared separately.
BOOL CQVTPRecurrenceBaseRule::IsEqual(const CQVTPRecurrenceBaseRule& other) const
{
    if (m_dwRuleId != other.m_dwRuleId)
        return FALSE;
    CQVTPAppointmentPropertyList mine, theirs;
    StoreProperties(mine);
    other.StoreProperties(theirs);
    return mine.IsEqual(theirs);
}

// The caller owns the copy, which has the same runtime class as this rule. NULL means that no such
// object could be created.
CQVTPRecurrenceBaseRule* CQVTPRecurrenceBaseRule::CreateCopy() const
{
    std::unique_ptr<CObject> pObject(GetRuntimeClass()->CreateObject());
    auto* pCopy = dynamic_cast<CQVTPRecurrenceBaseRule*>(pObject.get());
    if (pCopy == NULL)
        return NULL;
    CQVTPAppointmentPropertyList props;
    StoreProperties(props);
    pCopy->LoadProperties(props);
    // The property list does not carry the rule id, so it has to be copied by hand.
    pCopy->m_dwRuleId = m_dwRuleId;
    pObject.release();
    return pCopy;
}

void CQVTPRecurrenceBaseRule::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    // This empties the list, so a derived StoreProperties has to call the base first and add its
    // own entries afterwards.
    props.RemoveAll();
    props.Add(QVTP_RULE_PROP_START_DATE, new CQVTPAppointmentProperty(m_dtStart));
    // The times of day are stored as fractions of a day: 9:00 is 0.375.
    props.Add(QVTP_RULE_PROP_START_TIME, new CQVTPAppointmentProperty(m_spanStartTime.GetTotalDays()));
    props.Add(QVTP_RULE_PROP_FINISH_TIME, new CQVTPAppointmentProperty(m_spanFinishTime.GetTotalDays()));
    props.Add(QVTP_RULE_PROP_LIMIT_TYPE, new CQVTPAppointmentProperty(m_nLimitType));
    props.Add(QVTP_RULE_PROP_LIMIT_COUNT, new CQVTPAppointmentProperty(m_nLimitCount));
    props.Add(QVTP_RULE_PROP_LIMIT_DATE, new CQVTPAppointmentProperty(m_dtLimit));
}

// A property missing from the list leaves its field as it was, so a partial list changes only what
// it contains.
void CQVTPRecurrenceBaseRule::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    if (props.GetCount() == 0)
        return;
    if (props.Has(QVTP_RULE_PROP_START_DATE))
        m_dtStart = props.GetDate(QVTP_RULE_PROP_START_DATE);
    if (props.Has(QVTP_RULE_PROP_START_TIME))
        m_spanStartTime = props.GetSpan(QVTP_RULE_PROP_START_TIME);
    if (props.Has(QVTP_RULE_PROP_FINISH_TIME))
        m_spanFinishTime = props.GetSpan(QVTP_RULE_PROP_FINISH_TIME);
    if (props.Has(QVTP_RULE_PROP_LIMIT_TYPE))
        m_nLimitType = props.GetInt(QVTP_RULE_PROP_LIMIT_TYPE);
    if (props.Has(QVTP_RULE_PROP_LIMIT_COUNT))
        m_nLimitCount = props.GetInt(QVTP_RULE_PROP_LIMIT_COUNT);
    if (props.Has(QVTP_RULE_PROP_LIMIT_DATE))
        m_dtLimit = props.GetDate(QVTP_RULE_PROP_LIMIT_DATE);
}

void CQVTPRecurrenceBaseRule::SerializeBase(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // This order is the archive format, and the reading line below has to match it.
        ar << m_dtStart << m_spanStartTime << m_spanFinishTime << m_nLimitType << m_dtLimit << m_nLimitCount
           << m_dwRuleId;
        return;
    }
    // Schema 1 archives carry no rule id; an archive that reports no schema counts as newer.
    const UINT nSchema = ar.GetObjectSchema();
    ar >> m_dtStart >> m_spanStartTime >> m_spanFinishTime >> m_nLimitType >> m_dtLimit >> m_nLimitCount;
    // For schema 1 the id stays untouched, and the Serialize methods of the daily and weekly rules
    // replace RuleNone with their class's own id.
    if (nSchema > 1)
        ar >> m_dwRuleId;
}

void CQVTPRecurrenceBaseRule::Serialize(CArchive& ar)
{
    SerializeBase(ar);
}

// ---- registrator --------------------------------------------------------------------------------
CQVTPRecurrenceRuleRegistrator& CQVTPRecurrenceRuleRegistrator::GetInstance()
{
    // Created on the first call, so it also exists for rules that register during static
    // initialisation.
    static CQVTPRecurrenceRuleRegistrator s_registrator;
    return s_registrator;
}

// Returns the class's position counted from 1, so the first one gets 1 and 0 means refused.
// Duplicates are not looked for: a class registered twice gets two positions.
INT_PTR CQVTPRecurrenceRuleRegistrator::RegisterRule(CRuntimeClass* pClass)
{
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CQVTPRecurrenceBaseRule)))
        return 0;
    return m_arClasses.Add(pClass) + 1;
}

// ---- daily --------------------------------------------------------------------------------------
void CQVTPRecurrenceRuleDaily::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring())
    {
        ar << m_nEveryWeekday << m_nIntervalDays;
        return;
    }
    // Read into a local, because the interval has to pass through its setter as it does in
    // LoadProperties.
    int nInterval = 1;
    ar >> m_nEveryWeekday >> nInterval;
    SetIntervalDays(nInterval);
    if (m_dwRuleId == RuleNone)
        m_dwRuleId = GetClassRuleId();
}

void CQVTPRecurrenceRuleDaily::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    CQVTPRecurrenceBaseRule::StoreProperties(props);
    // The ids from QVTP_RULE_PROP_FIRST_OWN on are reused by each rule class with its own meaning.
    // The weekly rule stores its interval under the id that holds the weekday switch here.
    props.Add(QVTP_RULE_PROP_FIRST_OWN, new CQVTPAppointmentProperty(m_nEveryWeekday));
    props.Add(QVTP_RULE_PROP_FIRST_OWN + 1, new CQVTPAppointmentProperty(m_nIntervalDays));
}

void CQVTPRecurrenceRuleDaily::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    CQVTPRecurrenceBaseRule::LoadProperties(props);
    if (props.Has(QVTP_RULE_PROP_FIRST_OWN))
        m_nEveryWeekday = props.GetInt(QVTP_RULE_PROP_FIRST_OWN);
    if (props.Has(QVTP_RULE_PROP_FIRST_OWN + 1))
        SetIntervalDays(props.GetInt(QVTP_RULE_PROP_FIRST_OWN + 1));
}

// In weekday mode a start on Saturday moves two days and one on Sunday a single day, both to
// Monday. GetDayOfWeek counts from 1 for Sunday to 7 for Saturday.
void CQVTPRecurrenceRuleDaily::NormalizeStart()
{
    if (m_nEveryWeekday != 1 || !IsValid(m_dtStart))
        return;
    const int nDayOfWeek = m_dtStart.GetDayOfWeek();
    if (nDayOfWeek == 7)
        SetStartDate(AddDays(m_dtStart, 2));
    else if (nDayOfWeek == 1)
        SetStartDate(AddDays(m_dtStart, 1));
}

COleDateTime CQVTPRecurrenceRuleDaily::GetCandidate(const COleDateTime& date) const
{
    // Weekday mode ignores the interval and steps from one working day to the next.
    if (m_nEveryWeekday != 1)
        return AddDays(date, m_nIntervalDays);
    COleDateTime candidate = AddDays(date, 1);
    if (IsValid(date))
    {
        // After a Friday the next day is a Saturday, so two more days lead to Monday.
        const int nDayOfWeek = candidate.GetDayOfWeek();
        if (nDayOfWeek == 1)
            candidate = AddDays(candidate, 1);
        else if (nDayOfWeek == 7)
            candidate = AddDays(candidate, 2);
    }
    return candidate;
}

BOOL CQVTPRecurrenceRuleDaily::IsPastCount(const COleDateTime& candidate) const
{
    if (m_nEveryWeekday == 1)
    {
        // Days since the start, less the two weekend days of each week begun since its Monday.
        const double n = WholeDays(m_dtStart, candidate) + 1 - 2 * trunc(WholeDays(MondayOf(m_dtStart), candidate) / 7);
        // Here n is the candidate's own number in the series. From a Wednesday start, the next
        // Monday is 5 + 1 - 2 = 4, after Wednesday, Thursday and Friday. With a limit of 5,
        // Tuesday is the last, and Wednesday with 6 is past it.
        return n > m_nLimitCount;
    }
    // In days so that interval x count cannot overflow; a limit past the date range never ends.
    const COleDateTime end = AddDays(m_dtStart, static_cast<double>(m_nIntervalDays) * m_nLimitCount);
    // Starting on the 1st with interval 3 and count 4, the occurrences fall on the 1st, 4th, 7th
    // and 10th. The end is the 13th, which is the first candidate to be refused.
    return end <= candidate;
}

// ---- weekly -------------------------------------------------------------------------------------
void CQVTPRecurrenceRuleWeekly::SetDays(int nMask)
{
    // Bits outside the week are dropped. An empty mask is ignored, because IsPastCount divides by
    // the number of selected days.
    nMask &= AllDays;
    if (nMask == 0 || nMask == m_nDays)
        return;
    m_nDays = nMask;
    m_nFirstDay = 0;
    m_nLastDay = 0;
    m_nDayCount = 0;
    // The bits run from Monday to Sunday, so the first hit is the first day and the latest hit the
    // last. Monday, Wednesday and Friday, mask 21, give 1, 16 and a count of 3.
    for (int nBit = Monday; nBit <= Sunday; nBit <<= 1)
    {
        if ((nMask & nBit) == 0)
            continue;
        if (m_nFirstDay == 0)
            m_nFirstDay = nBit;
        m_nLastDay = nBit;
        m_nDayCount++;
    }
}

// Looks only at later days of the same week and returns Monday when none is selected. GetCandidate
// handles the last selected day before it comes here.
int CQVTPRecurrenceRuleWeekly::GetNextDay(int nBit) const
{
    for (int nNext = nBit << 1; nNext > 0 && nNext <= Sunday; nNext <<= 1)
    {
        if ((m_nDays & nNext) != 0)
            return nNext;
    }
    return Monday;
}

// Takes the numbering of GetDayOfWeek, with 1 for Sunday. Monday also stands in for a number
// outside 1 to 7.
int CQVTPRecurrenceRuleWeekly::DayOfWeekToMask(int nDayOfWeek)
{
    switch (nDayOfWeek)
    {
    case 1: return Sunday;
    case 3: return Tuesday;
    case 4: return Wednesday;
    case 5: return Thursday;
    case 6: return Friday;
    case 7: return Saturday;
    default: return Monday;
    }
}

// Only a single day bit has a weekday; a combined mask gives 0.
int CQVTPRecurrenceRuleWeekly::MaskToDayOfWeek(int nBit)
{
    switch (nBit)
    {
    case Monday: return 2;
    case Tuesday: return 3;
    case Wednesday: return 4;
    case Thursday: return 5;
    case Friday: return 6;
    case Saturday: return 7;
    case Sunday: return 1;
    default: return 0;
    }
}

void CQVTPRecurrenceRuleWeekly::Serialize(CArchive& ar)
{
    SerializeBase(ar);
    if (ar.IsStoring())
    {
        ar << m_nIntervalWeeks << m_nDays;
        return;
    }
    int nInterval = 1, nMask = Monday;
    ar >> nInterval >> nMask;
    SetIntervalWeeks(nInterval);
    // SetDays also works out the first day, the last day and the count that the steps rely on, so
    // the mask must not be assigned directly.
    SetDays(nMask);
    if (m_dwRuleId == RuleNone)
        m_dwRuleId = GetClassRuleId();
}

void CQVTPRecurrenceRuleWeekly::StoreProperties(CQVTPAppointmentPropertyList& props) const
{
    CQVTPRecurrenceBaseRule::StoreProperties(props);
    props.Add(QVTP_RULE_PROP_FIRST_OWN, new CQVTPAppointmentProperty(m_nIntervalWeeks));
    props.Add(QVTP_RULE_PROP_FIRST_OWN + 1, new CQVTPAppointmentProperty(m_nDays));
}

void CQVTPRecurrenceRuleWeekly::LoadProperties(const CQVTPAppointmentPropertyList& props)
{
    CQVTPRecurrenceBaseRule::LoadProperties(props);
    if (props.Has(QVTP_RULE_PROP_FIRST_OWN))
        SetIntervalWeeks(props.GetInt(QVTP_RULE_PROP_FIRST_OWN));
    if (props.Has(QVTP_RULE_PROP_FIRST_OWN + 1))
        SetDays(props.GetInt(QVTP_RULE_PROP_FIRST_OWN + 1));
}

// With Monday, Wednesday and Friday selected, weekday 5 gives 2. The given day itself is not
// counted.
int CQVTPRecurrenceRuleWeekly::GetSelectedDaysBefore(int nIsoWeekday) const
{
    int nDays = 0;
    for (int nIso = 1; nIso < nIsoWeekday && nIso <= 7; nIso++)
        nDays += (m_nDays & (1 << (nIso - 1))) != 0 ? 1 : 0;
    return nDays;
}

void CQVTPRecurrenceRuleWeekly::NormalizeStart()
{
    if (!IsValid(m_dtStart))
        return;
    // The start day is the first occurrence when it is selected; otherwise the next selected
    // day of its week, or the first selected day of the week the interval leads to (the weeks
    // of an interval count from the start's week).
    const int nCurrent = IsoWeekday(m_dtStart);
    // With Monday and Wednesday selected, a start on Tuesday moves to Wednesday of the same week.
    for (int nIso = nCurrent; nIso <= 7; nIso++)
    {
        if ((m_nDays & (1 << (nIso - 1))) == 0)
            continue;
        if (nIso != nCurrent)
            SetStartDate(AddDays(m_dtStart, nIso - nCurrent));
        return;
    }
    // No selected day is left in this week. With the same days and an interval of 2, a Friday
    // start moves to the Monday 14 days after its own week's Monday.
    SetStartDate(AddDays(MondayOf(m_dtStart), 7.0 * m_nIntervalWeeks + IsoWeekdayOfBit(m_nFirstDay) - 1));
}

COleDateTime CQVTPRecurrenceRuleWeekly::GetCandidate(const COleDateTime& date) const
{
    const int w = IsoWeekday(date);
    // After the last selected day the step leaves the week. With Monday and Wednesday every 2
    // weeks, Wednesday leads to the Monday 12 days later.
    if (w == IsoWeekdayOfBit(m_nLastDay))
    {
        // The first selected day, interval weeks later.
        COleDateTime candidate = AddDays(MondayOf(date), 7.0 * m_nIntervalWeeks + IsoWeekdayOfBit(m_nFirstDay) - 1);
        return candidate;
    }
    const int nBit = GetNextDay(DayOfWeekToMask(date.GetDayOfWeek()));
    // The distance to a later day of the same week, so Monday to Wednesday gives 2. The double
    // modulo keeps the result between 0 and 6.
    return AddDays(date, ((IsoWeekdayOfBit(nBit) - w) % 7 + 7) % 7);
}

BOOL CQVTPRecurrenceRuleWeekly::IsPastCount(const COleDateTime& candidate) const
{
    // The selected days of the start's week before the start day count as if the series had
    // begun on that week's Monday.
    const unsigned long long nCount =
        static_cast<unsigned>(m_nLimitCount) + static_cast<unsigned>(GetSelectedDaysBefore(IsoWeekday(m_dtStart)));
    const unsigned long long nDayCount = static_cast<unsigned>(m_nDayCount);
    // Days from the Monday of the start week to the end of the series: whole runs of the
    // selected days, then the days of the unfinished run.
    double t = static_cast<double>(nCount / nDayCount) * m_nIntervalWeeks * 7;
    // These selected days remain after the full runs. The loop finds the last of them and adds its
    // weekday number, which is the distance from Monday to the end of that day.
    unsigned long long r = nCount % nDayCount;
    for (int nBit = Monday; r > 0 && nBit <= Sunday; nBit <<= 1)
    {
        if ((m_nDays & nBit) != 0 && --r == 0)
            t += IsoWeekdayOfBit(nBit);
    }
    // Monday and Wednesday every 2 weeks, started on a Wednesday with a limit of 3, count as 4,
    // which is two runs or 28 days. The occurrences lie 2, 14 and 16 days after the start week's
    // Monday, and the Monday at 28 is refused. With a limit of 4 the bound is 29, so that Monday
    // is still taken.
    return (candidate - MondayOf(m_dtStart)) >= COleDateTimeSpan(t);
}
