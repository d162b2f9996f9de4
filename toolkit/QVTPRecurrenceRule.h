// Recurrence rules: the dates on which a series appointment occurs (daily, weekly, monthly,
// yearly), and the registrator of rule classes.
//
// Dates are floating local COleDateTime values. The empty date (0, valid) means "no further
// occurrence". Weekdays: the date type's day of week runs 1 = Sunday .. 7 = Saturday; the ISO
// weekday 1 = Monday .. 7 = Sunday.
#ifndef VORNA_TOOLKIT_QVTPRECURRENCERULE_H
#define VORNA_TOOLKIT_QVTPRECURRENCERULE_H

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include "QVTPPlannerArchive.h"

class CQVTPAppointmentPropertyList;

// Property ids of the rules.
enum
{
    QVTP_RULE_PROP_START_DATE = 100,
    QVTP_RULE_PROP_START_TIME = 101,
    QVTP_RULE_PROP_FINISH_TIME = 102,
    QVTP_RULE_PROP_LIMIT_TYPE = 103,
    QVTP_RULE_PROP_LIMIT_COUNT = 104,
    QVTP_RULE_PROP_LIMIT_DATE = 105,
    QVTP_RULE_PROP_FIRST_OWN = 106,
};

class CQVTPRecurrenceBaseRule : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPRecurrenceBaseRule)
public:
    enum LimitType { LimitNone = 0, LimitCount = 1, LimitDate = 2 };
    enum RuleId { RuleNone = 0, RuleDaily = 1, RuleWeekly = 2, RuleMonthly = 3, RuleYearly = 4 };

    CQVTPRecurrenceBaseRule() = default;

    void Serialize(CArchive& ar) override;
    // Empties the list, then adds ids 100-105; subclasses add their own after.
    virtual void StoreProperties(CQVTPAppointmentPropertyList& props) const;
    // Nothing for an empty list; otherwise reads each present id.
    virtual void LoadProperties(const CQVTPAppointmentPropertyList& props);
    // Moves the start date to the first day the rule allows (base: nothing).
    virtual void NormalizeStart() {}
    // The first occurrence at or after the date, or the empty date.
    virtual COleDateTime GetFirstOccurrenceFrom(const COleDateTime& date) const;
    // The start date, or the empty date when the limits end the series before it.
    COleDateTime GetFirstOccurrence() const;
    // The occurrence after the given occurrence date, or the empty date. Always strictly later.
    virtual COleDateTime GetNextOccurrence(const COleDateTime& date) const;
    virtual COleDateTime GetEmptyDate() const { return COleDateTime(); }
    // Same rule id and equal properties.
    virtual BOOL IsEqual(const CQVTPRecurrenceBaseRule& other) const;
    virtual BOOL IsDifferent(const CQVTPRecurrenceBaseRule& other) const { return !IsEqual(other); }

    // A new rule of the same class with the same properties and id; the caller owns it.
    CQVTPRecurrenceBaseRule* CreateCopy() const;

    // Midnight of the date's day; invalid when that day cannot be formed.
    void SetStartDate(const COleDateTime& date);
    const COleDateTime& GetStartDate() const { return m_dtStart; }
    void SetStartTime(const COleDateTimeSpan& span) { m_spanStartTime = span; }
    const COleDateTimeSpan& GetStartTime() const { return m_spanStartTime; }
    void SetFinishTime(const COleDateTimeSpan& span) { m_spanFinishTime = span; }
    const COleDateTimeSpan& GetFinishTime() const { return m_spanFinishTime; }
    void SetLimitType(int nType) { m_nLimitType = nType; }
    int GetLimitType() const { return m_nLimitType; }
    void SetLimitDate(const COleDateTime& date) { m_dtLimit = date; }
    const COleDateTime& GetLimitDate() const { return m_dtLimit; }
    void SetLimitCount(int nCount) { m_nLimitCount = nCount; }
    int GetLimitCount() const { return m_nLimitCount; }
    DWORD GetRuleId() const { return m_dwRuleId; }
    void SetRuleId(DWORD dwId) { m_dwRuleId = dwId; }

    static BOOL IsEmptyDate(const COleDateTime& date);

protected:
    // The common frame of every next-occurrence step: the start check, the candidate of the
    // rule, its count test, the date limit, and the candidate being strictly later.
    COleDateTime NextOccurrenceFrame(const COleDateTime& date) const;
    virtual COleDateTime GetCandidate(const COleDateTime& date) const;
    // TRUE when the candidate lies past the count limit.
    virtual BOOL IsPastCount(const COleDateTime& candidate) const;
    // The class's fixed id, given to a loaded rule of id 0.
    virtual DWORD GetClassRuleId() const { return RuleNone; }
    // Loads the base items of the archive and answers whether the rule id came with them.
    void SerializeBase(CArchive& ar);

    COleDateTime m_dtStart;
    COleDateTimeSpan m_spanStartTime;
    COleDateTimeSpan m_spanFinishTime;
    int m_nLimitType = LimitNone;
    COleDateTime m_dtLimit;
    int m_nLimitCount = 10;
    DWORD m_dwRuleId = RuleNone;
};

// The program's list of rule classes.
class CQVTPRecurrenceRuleRegistrator : public CObject
{
    DECLARE_DYNCREATE(CQVTPRecurrenceRuleRegistrator)
public:
    static CQVTPRecurrenceRuleRegistrator& GetInstance();
    // 0 for a null class or one that is no rule; otherwise appended (repeats allowed).
    INT_PTR RegisterRule(CRuntimeClass* pClass);
    INT_PTR GetCount() const { return m_arClasses.GetSize(); }
    CRuntimeClass* GetAt(INT_PTR nIndex) const { return m_arClasses[nIndex]; }

private:
    CArray<CRuntimeClass*, CRuntimeClass*> m_arClasses;
};

class CQVTPRecurrenceRuleDaily : public CQVTPRecurrenceBaseRule
{
    DECLARE_SERIAL(CQVTPRecurrenceRuleDaily)
public:
    CQVTPRecurrenceRuleDaily() = default;

    void Serialize(CArchive& ar) override;
    void StoreProperties(CQVTPAppointmentPropertyList& props) const override;
    void LoadProperties(const CQVTPAppointmentPropertyList& props) override;
    void NormalizeStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override { return NextOccurrenceFrame(date); }

    // 1: every weekday (Monday to Friday); any other value: every n days.
    void SetEveryWeekday(int nFlag) { m_nEveryWeekday = nFlag; }
    int GetEveryWeekday() const { return m_nEveryWeekday; }
    // Days between occurrences, at least 1.
    void SetIntervalDays(int nDays) { m_nIntervalDays = nDays < 1 ? 1 : nDays; }
    int GetIntervalDays() const { return m_nIntervalDays; }

protected:
    COleDateTime GetCandidate(const COleDateTime& date) const override;
    BOOL IsPastCount(const COleDateTime& candidate) const override;
    DWORD GetClassRuleId() const override { return RuleDaily; }

    int m_nEveryWeekday = 0;
    int m_nIntervalDays = 1;
};

class CQVTPRecurrenceRuleWeekly : public CQVTPRecurrenceBaseRule
{
    DECLARE_SERIAL(CQVTPRecurrenceRuleWeekly)
public:
    // Day bits of the mask.
    enum { Monday = 1, Tuesday = 2, Wednesday = 4, Thursday = 8, Friday = 16, Saturday = 32, Sunday = 64, AllDays = 0x7F };

    CQVTPRecurrenceRuleWeekly() = default;

    void Serialize(CArchive& ar) override;
    void StoreProperties(CQVTPAppointmentPropertyList& props) const override;
    void LoadProperties(const CQVTPAppointmentPropertyList& props) override;
    void NormalizeStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override { return NextOccurrenceFrame(date); }

    // Weeks between the runs of selected days, at least 1.
    void SetIntervalWeeks(int nWeeks) { m_nIntervalWeeks = nWeeks < 1 ? 1 : nWeeks; }
    int GetIntervalWeeks() const { return m_nIntervalWeeks; }
    // Takes the day bits of the mask (bits above Sunday are dropped); a mask without a day
    // is refused and changes nothing.
    void SetDays(int nMask);
    int GetDays() const { return m_nDays; }
    int GetFirstDay() const { return m_nFirstDay; }
    int GetLastDay() const { return m_nLastDay; }
    int GetDayCount() const { return m_nDayCount; }
    // The next selected bit above the given one; Monday when none.
    int GetNextDay(int nBit) const;
    // How many selected days of a week come before the ISO weekday (1 Monday .. 7 Sunday).
    int GetSelectedDaysBefore(int nIsoWeekday) const;

    static int DayOfWeekToMask(int nDayOfWeek);
    static int MaskToDayOfWeek(int nBit);

protected:
    COleDateTime GetCandidate(const COleDateTime& date) const override;
    BOOL IsPastCount(const COleDateTime& candidate) const override;
    DWORD GetClassRuleId() const override { return RuleWeekly; }

    int m_nIntervalWeeks = 1;
    int m_nDays = Monday;
    int m_nFirstDay = Monday;
    int m_nLastDay = Monday;
    int m_nDayCount = 1;
};

// The day a pattern picks in a month. Ordinal: 0 first .. 3 fourth, 4 last. Day kind: 0 day,
// 1 weekday, 2 weekend day, 3 Monday .. 9 Sunday.
int QVTPGetPatternDayInMonth(int nOrdinal, int nDayKind, int nMonth, int nYear);

class CQVTPRecurrenceRuleMonthly : public CQVTPRecurrenceBaseRule
{
    DECLARE_SERIAL(CQVTPRecurrenceRuleMonthly)
public:
    CQVTPRecurrenceRuleMonthly() = default;

    void Serialize(CArchive& ar) override;
    void StoreProperties(CQVTPAppointmentPropertyList& props) const override;
    void LoadProperties(const CQVTPAppointmentPropertyList& props) override;
    void NormalizeStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override { return NextOccurrenceFrame(date); }

    // 0: a day number every n months; 1: an ordinal day kind every n months.
    void SetPattern(int nPattern) { m_nPattern = nPattern; }
    int GetPattern() const { return m_nPattern; }
    void SetDayNumber(int nDay) { m_nDayNumber = nDay; }
    int GetDayNumber() const { return m_nDayNumber; }
    // Months between occurrences, at least 1.
    void SetInterval0(int nMonths) { m_nInterval0 = nMonths < 1 ? 1 : nMonths; }
    int GetInterval0() const { return m_nInterval0; }
    void SetOrdinal(int nOrdinal) { m_nOrdinal = nOrdinal; }
    int GetOrdinal() const { return m_nOrdinal; }
    void SetDayKind(int nKind) { m_nDayKind = nKind; }
    int GetDayKind() const { return m_nDayKind; }
    void SetInterval1(int nMonths) { m_nInterval1 = nMonths < 1 ? 1 : nMonths; }
    int GetInterval1() const { return m_nInterval1; }

    // The day of the month the pattern falls on (not limited to the month's length).
    int GetDayInMonth(int nMonth, int nYear) const;

protected:
    COleDateTime GetCandidate(const COleDateTime& date) const override;
    BOOL IsPastCount(const COleDateTime& candidate) const override;
    DWORD GetClassRuleId() const override { return RuleMonthly; }
    int GetInterval() const { return m_nPattern == 1 ? m_nInterval1 : m_nInterval0; }

    int m_nPattern = 0;
    int m_nDayNumber = 1;
    int m_nInterval0 = 1;
    int m_nOrdinal = 0;
    int m_nDayKind = 0;
    int m_nInterval1 = 1;
};

class CQVTPRecurrenceRuleYearly : public CQVTPRecurrenceBaseRule
{
    DECLARE_SERIAL(CQVTPRecurrenceRuleYearly)
public:
    CQVTPRecurrenceRuleYearly() = default;

    void Serialize(CArchive& ar) override;
    void StoreProperties(CQVTPAppointmentPropertyList& props) const override;
    void LoadProperties(const CQVTPAppointmentPropertyList& props) override;
    void NormalizeStart() override;
    COleDateTime GetNextOccurrence(const COleDateTime& date) const override { return NextOccurrenceFrame(date); }

    // 0: a fixed month and day every year; 1: an ordinal day kind of a month every year.
    void SetPattern(int nPattern) { m_nPattern = nPattern; }
    int GetPattern() const { return m_nPattern; }
    void SetMonth0(int nMonth) { m_nMonth0 = nMonth; }
    int GetMonth0() const { return m_nMonth0; }
    void SetDay0(int nDay) { m_nDay0 = nDay; }
    int GetDay0() const { return m_nDay0; }
    void SetOrdinal(int nOrdinal) { m_nOrdinal = nOrdinal; }
    int GetOrdinal() const { return m_nOrdinal; }
    void SetDayKind(int nKind) { m_nDayKind = nKind; }
    int GetDayKind() const { return m_nDayKind; }
    void SetMonth1(int nMonth) { m_nMonth1 = nMonth; }
    int GetMonth1() const { return m_nMonth1; }

    // The day of the pattern's month on which it falls in the year (not limited).
    int GetDayInMonth(int nYear) const;

protected:
    COleDateTime GetCandidate(const COleDateTime& date) const override;
    BOOL IsPastCount(const COleDateTime& candidate) const override;
    DWORD GetClassRuleId() const override { return RuleYearly; }
    int GetMonth() const { return m_nPattern == 1 ? m_nMonth1 : m_nMonth0; }
    // Midnight of the pattern's day in the year, limited to the month's length.
    COleDateTime GetDateInYear(int nYear) const;

    int m_nPattern = 0;
    int m_nMonth0 = 1;
    int m_nDay0 = 1;
    int m_nOrdinal = 0;
    int m_nDayKind = 0;
    int m_nMonth1 = 1;
};

#endif  // VORNA_TOOLKIT_QVTPRECURRENCERULE_H
