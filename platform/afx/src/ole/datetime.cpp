// COleDateTime and COleDateTimeSpan.
//
// The calendar arithmetic is done here rather than through the platform's variant
// time functions so that the type's contract (half-second rounding, the layout of
// dates before 1899, the year range 100..9999, refusal of days a month lacks) is the
// same on every system the station runs on.
#include "afxdisp.h"
#include "afxarch.h"
#include "afxexcept.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace
{
constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
// Continuous day numbers of 1 January 100 00:00 and of 1 January 10000 00:00.
constexpr double kFirstDay = -657434.0;
// Exclusive bound: 31 December 9999 is day 2958465, so any time on it is still below this value.
constexpr double kEndDay = 2958466.0;
// 30 December 1899 counted from 1 January 1970.
constexpr long long kEpochFrom1970 = -25569;

// A DATE below zero names its day by the whole part and counts its time forward from
// that midnight: -1.25 is 29 December 1899 06:00, which lies at -0.75 on a continuous
// axis. Arithmetic and ordering work on that axis.
double ContinuousFromDate(DATE dt)
{
    // Dates on or after 30 December 1899 read the same on both axes, so they pass through
    // unchanged.
    if (dt >= 0)
        return dt;
    // ceil drops the fraction towards zero and so yields the named day. For -1.25 it gives -1, and
    // -1 - (-0.25) is -0.75. Values between -1 and 0 name day 0 as well: -0.5 and 0.5 both mean 30
    // December 1899 12:00.
    const double day = std::ceil(dt);
    return day - (dt - day);
}

// The inverse of ContinuousFromDate. Results of arithmetic must come back through here before they
// are stored in m_dt, since a negative continuous value read as a DATE would name a different
// time.
DATE DateFromContinuous(double value)
{
    if (value >= 0)
        return value;
    // floor finds the midnight at or before the moment, and the time since then is subtracted from
    // it to push the fraction away from zero. For -0.75 the day is -1, the time 0.25 and the DATE
    // -1.25.
    const double day = std::floor(value);
    return day + (day - value);
}

bool IsInDateRange(DATE dt)
{
    // NaN and infinities are refused first, so the callers can cast the scaled value to an
    // integer.
    if (!std::isfinite(dt))
        return false;
    // The bounds are compared on the continuous axis because a raw DATE is not ordered within a
    // day below zero: -657434.75 is 18:00 on the first day permitted, although it is less than
    // kFirstDay.
    const double value = ContinuousFromDate(dt);
    return value >= kFirstDay && value < kEndDay;
}

// Division rounding down, where the built-in operator rounds towards zero. One second before
// midnight of day 0 is second -1: -1 / 86400 is 0, but the day wanted is -1, which leaves 86399 as
// the second of the day.
long long FloorDiv(long long a, long long b)
{
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1 January 1970 of a proleptic Gregorian date (years >= 1).
long long DaysFromCivil(long long y, int m, int d)
{
    // The year is taken to begin in March, so that a leap day falls at its end and does not shift
    // the months after it. January and February therefore count with the year before.
    y -= m <= 2;
    // Plain division is enough here because years from 1 up give a y of at least 0; 400 Gregorian
    // years always hold 146097 days.
    const long long era = y / 400;
    const long long yoe = y - era * 400;
    // The term (153 * k + 2) / 5 gives the days before month k counted from March: 0, 31, 61, 92
    // and so on, following the 31 and 30 day pattern without a table.
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin from 1 March of year 0 to 1 January 1970. For that date y is 1969,
    // era 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, on the same March-based year. Day -25569 becomes 693899 after the
// shift, then era 4, yoe 299, doy 304 and mp 9, which is 30 December 1899.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = FloorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // The divisions take out the leap days that have accumulated by this day, so that dividing by
    // 365 gives the year within the era. The last term keeps the final day of the 400 years in
    // year 399 instead of 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, which undoes the shift made in
    // DaysFromCivil.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be known to lie in 1..12, since it indexes the table directly.
int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

struct DateFields
{
    int year, month, day, hour, minute, second;
    int dayOfWeek; // 1 = Sunday
    int dayOfYear; // 1 = 1 January
};

// The fields of a DATE rounded to the nearest second.
bool SplitDate(DATE dt, DateFields& f)
{
    if (!IsInDateRange(dt))
        return false;
    // Rounding happens once, on the whole moment, before it is split. A time of 23:59:59.6 thus
    // carries into the next day instead of showing a second of 60.
    const long long seconds =
        static_cast<long long>(std::floor(ContinuousFromDate(dt) * kSecondsPerDay + 0.5));
    // For the DATE -1.25 the moment is second -64800, which gives day -1 and second 21600 of that
    // day: 29 December 1899 06:00.
    const long long days = FloorDiv(seconds, 86400);
    const long long secondOfDay = seconds - days * 86400;
    const long long from1970 = days + kEpochFrom1970;
    CivilFromDays(from1970, f.year, f.month, f.day);
    // The range check passed on the unrounded value, but rounding may have reached 1 January
    // 10000. The date fields of f have been written by then, so a caller must not use f after a
    // false result.
    if (f.year > 9999) // 31 December 9999 23:59:59.5 and later
        return false;
    f.hour = static_cast<int>(secondOfDay / 3600);
    f.minute = static_cast<int>(secondOfDay / 60 % 60);
    f.second = static_cast<int>(secondOfDay % 60);
    // 30 December 1899 was a Saturday.
    f.dayOfWeek = static_cast<int>(days + 6 - FloorDiv(days + 6, 7) * 7) + 1;
    // The day of the year is the distance from 1 January of the same year, so leap years need no
    // separate case.
    f.dayOfYear = static_cast<int>(from1970 - DaysFromCivil(f.year, 1, 1)) + 1;
    return true;
}

CString FormatBstr(HRESULT hr, BSTR bstr)
{
    // A failed result throws here, before the text is read. On success the BSTR is copied with its
    // stored length and then freed, so the caller must not free it again.
    AfxCheckError(hr);
    CString text(bstr, static_cast<int>(::SysStringLen(bstr)));
    ::SysFreeString(bstr);
    return text;
}

const wchar_t kInvalidDateTime[] = L"Invalid DateTime";
const wchar_t kInvalidDateTimeSpan[] = L"Invalid DateTimeSpan";
} // namespace

// ---- COleDateTime ---------------------------------------------------------------

COleDateTime PASCAL COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return COleDateTime(now);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    // The value is kept even when it is out of range; m_status alone tells whether it may be used.
    // Arithmetic and archive loading rely on this operator for their range check.
    m_dt = dtSrc;
    m_status = IsInDateRange(dtSrc) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const VARIANT& varSrc)
{
    // A VT_DATE needs no conversion. Other types go through VariantChangeType, and a failure
    // leaves the date invalid, not null. The converted variant holds only a number, so it needs no
    // clearing.
    if (varSrc.vt == VT_DATE)
        return *this = varSrc.date;
    VARIANT converted;
    ::VariantInit(&converted);
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&varSrc), 0, VT_DATE)))
    {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    return *this = converted.date;
}

COleDateTime& COleDateTime::operator=(time_t timeSrc)
{
    // time_t counts seconds since 1970 UTC; FILETIME 100 ns units since 1601 UTC.
    // Moments before 1970 or after the year 9999 are no dates here.
    if (timeSrc < 0 || static_cast<long long>(timeSrc) > 253402300799LL)
    {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    // 11644473600 is the number of seconds from 1601 to 1970, so time 0 becomes 116444736000000000
    // ticks.
    const long long ticks = (static_cast<long long>(timeSrc) + 11644473600LL) * 10000000LL;
    SYSTEMTIME utc, local;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32);
    if (!::FileTimeToSystemTime(&ft, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(NULL, &utc, &local))
    {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    // The assignment from SYSTEMTIME checks the fields again, so a zone offset that carries the
    // local time into the year 10000 gives an invalid date.
    return *this = local;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& systimeSrc)
{
    // Milliseconds are dropped, not rounded, and wDayOfWeek is ignored. SetDateTime sets the
    // status, which is why its result is not needed here.
    SetDateTime(systimeSrc.wYear, systimeSrc.wMonth, systimeSrc.wDay, systimeSrc.wHour,
                systimeSrc.wMinute, systimeSrc.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& filetimeSrc)
{
    SYSTEMTIME st;
    // The fields are taken as FileTimeToSystemTime delivers them, with no conversion to local
    // time, unlike the assignment from time_t.
    if (!::FileTimeToSystemTime(&filetimeSrc, &st))
    {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    return *this = st;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& sysTime) const
{
    DateFields f;
    // On failure sysTime is left as it was.
    if (m_status != valid || !SplitDate(m_dt, f))
        return false;
    sysTime.wYear = static_cast<WORD>(f.year);
    sysTime.wMonth = static_cast<WORD>(f.month);
    sysTime.wDay = static_cast<WORD>(f.day);
    sysTime.wDayOfWeek = static_cast<WORD>(f.dayOfWeek - 1);
    sysTime.wHour = static_cast<WORD>(f.hour);
    sysTime.wMinute = static_cast<WORD>(f.minute);
    sysTime.wSecond = static_cast<WORD>(f.second);
    sysTime.wMilliseconds = 0;
    return true;
}

bool COleDateTime::GetAsTime(time_t& timeDest) const
{
    SYSTEMTIME local, utc;
    FILETIME ft;
    // The stored date is read as local time and converted to UTC, the reverse of the assignment
    // from time_t.
    if (!GetAsSystemTime(local) || !::TzSpecificLocalTimeToSystemTime(NULL, &local, &utc) ||
        !::SystemTimeToFileTime(&utc, &ft))
        return false;
    const long long ticks =
        static_cast<long long>((static_cast<unsigned long long>(ft.dwHighDateTime) << 32) |
                               ft.dwLowDateTime);
    const long long seconds = ticks / 10000000LL - 11644473600LL;
    // Times before 1970 are refused, as on the way in. The cast there and back detects a time_t
    // too narrow for the value. timeDest is written only on success.
    if (seconds < 0 || static_cast<long long>(static_cast<time_t>(seconds)) != seconds)
        return false;
    timeDest = static_cast<time_t>(seconds);
    return true;
}

// Each getter splits the date afresh, so nothing is cached that could go stale when m_dt changes.
// A date that is not valid, or that rounds up into the year 10000, gives AFX_OLE_DATETIME_ERROR.
#define AFX_DATE_FIELD(getter, field)                                              \
    int COleDateTime::getter() const                                               \
    {                                                                              \
        DateFields f;                                                              \
        return m_status == valid && SplitDate(m_dt, f) ? f.field : AFX_OLE_DATETIME_ERROR; \
    }
AFX_DATE_FIELD(GetYear, year)
AFX_DATE_FIELD(GetMonth, month)
AFX_DATE_FIELD(GetDay, day)
AFX_DATE_FIELD(GetHour, hour)
AFX_DATE_FIELD(GetMinute, minute)
AFX_DATE_FIELD(GetSecond, second)
AFX_DATE_FIELD(GetDayOfWeek, dayOfWeek)
AFX_DATE_FIELD(GetDayOfYear, dayOfYear)
#undef AFX_DATE_FIELD

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    // The order matters: the month is checked before DaysInMonth uses it as an index. Returns 1
    // and leaves an invalid date when a field is out of range, and 0 otherwise.
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 ||
        nDay > DaysInMonth(nYear, nMonth) || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
    {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    // For 29 December 1899 06:00 this is -25570 + 25569, or day -1; adding the time 0.25 gives
    // -0.75, stored as the DATE -1.25.
    const long long days = DaysFromCivil(nYear, nMonth, nDay) - kEpochFrom1970;
    const double time = (nHour * 3600 + nMin * 60 + nSec) / kSecondsPerDay;
    m_dt = DateFromContinuous(static_cast<double>(days) + time);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay)
{
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetTime(int nHour, int nMin, int nSec)
{
    // Day 0 is used, so the DATE holds the time alone: 06:00 is stored as 0.25.
    return SetDateTime(1899, 12, 30, nHour, nMin, nSec);
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString(kInvalidDateTime);
    BSTR text = NULL;
    const HRESULT hr = ::VarBstrFromDate(m_dt, lcid, dwFlags, &text);
    return FormatBstr(hr, text);
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    DateFields f;
    // The status is tested before the format, so an invalid date gives its message even for a null
    // or empty format.
    if (m_status != valid || !SplitDate(m_dt, f))
        return CString(kInvalidDateTime);
    if (lpszFormat == NULL || *lpszFormat == 0)
        return CString();

    // The fields of struct tm count years from 1900 and months, weekdays and days of the year from
    // 0, while DateFields counts the latter three from 1.
    struct tm t = {};
    t.tm_year = f.year - 1900;
    t.tm_mon = f.month - 1;
    t.tm_mday = f.day;
    t.tm_hour = f.hour;
    t.tm_min = f.minute;
    t.tm_sec = f.second;
    t.tm_wday = f.dayOfWeek - 1;
    t.tm_yday = f.dayOfYear - 1;
    // A negative value says that it is not known whether daylight saving time applies.
    t.tm_isdst = -1;
    // wcsftime answers 0 both for "does not fit" and for an empty result: grow a few
    // times, then take the empty result.
    for (size_t size = 256; size <= 65536; size *= 4)
    {
        std::vector<wchar_t> buffer(size);
        const size_t length = std::wcsftime(buffer.data(), size, lpszFormat, &t);
        if (length > 0)
            return CString(buffer.data(), static_cast<int>(length));
    }
    return CString();
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    DATE parsed = 0;
    const HRESULT hr =
        lpszDate ? ::VarDateFromStr(const_cast<LPOLESTR>(lpszDate), lcid, dwFlags, &parsed)
                 : E_INVALIDARG;
    // Lack of memory is thrown, since it says nothing about the text; other failures, a null text
    // among them, give an invalid date and false.
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
    {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    *this = parsed;
    return m_status == valid;
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    // The difference is taken on the continuous axis and tolerates rounding noise from arithmetic.
    // An invalid date equals nothing, not even itself, while two null dates are equal.
    if (m_status == valid && date.m_status == valid)
        return std::fabs(ContinuousFromDate(m_dt) - ContinuousFromDate(date.m_dt)) <
               AFX_OLE_DATETIME_HALFSECOND;
    return m_status == null && date.m_status == null;
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    // Dates within the tolerance count as equal and so are not less. For two valid dates exactly
    // one of a < b, b < a and a == b holds.
    return m_status == valid && date.m_status == valid && !(*this == date) &&
           ContinuousFromDate(m_dt) < ContinuousFromDate(date.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    // Null takes precedence over invalid when the operands differ.
    if (m_status == null || dateSpan.m_status == COleDateTimeSpan::null)
        result.m_status = null;
    else if (m_status != valid || dateSpan.m_status != COleDateTimeSpan::valid)
        result.m_status = invalid;
    else
        result = DateFromContinuous(ContinuousFromDate(m_dt) + dateSpan.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const
{
    // Negating a span keeps its status, so null and invalid pass through operator+ unchanged.
    return *this + -dateSpan;
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this + dateSpan;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this - dateSpan;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result;
    if (m_status == null || date.m_status == null)
        result.m_status = COleDateTimeSpan::null;
    else if (m_status != valid || date.m_status != valid)
        result.m_status = COleDateTimeSpan::invalid;
    else
        result = ContinuousFromDate(m_dt) - ContinuousFromDate(date.m_dt);
    return result;
}

// ---- COleDateTimeSpan -----------------------------------------------------------

COleDateTimeSpan& COleDateTimeSpan::operator=(double dblSpanSrc)
{
    m_span = dblSpanSrc;
    // NaN, infinities and anything beyond maxDays in either direction are stored but marked
    // invalid.
    m_status = std::isfinite(dblSpanSrc) && std::fabs(dblSpanSrc) <= maxDays ? valid : invalid;
    return *this;
}

// The parts are simply added, so they need not lie in their usual ranges: 1 day and -6 hours give
// 0.75 days.
void COleDateTimeSpan::SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
{
    *this = lDays + nHours / 24.0 + nMins / (24.0 * 60.0) + nSecs / kSecondsPerDay;
}

namespace
{
// Whole seconds of a span, rounded half away from zero.
long long RoundedSeconds(double span)
{
    // The span must be valid, because the cast needs a finite value of limited size; the getters
    // check the status first. Rounding the magnitude and restoring the sign treats both directions
    // alike: -1.5 seconds becomes -2.
    const double seconds = std::floor(std::fabs(span) * kSecondsPerDay + 0.5);
    return static_cast<long long>(span < 0 ? -seconds : seconds);
}
} // namespace

long COleDateTimeSpan::GetDays() const
{
    // The getters divide the same rounded total, so a carry reaches all of them. Division
    // truncates towards zero and the remainder keeps the sign: -1.25 days is -108000 seconds,
    // giving -1 day and -6 hours.
    return m_status == valid ? static_cast<long>(RoundedSeconds(m_span) / 86400)
                             : AFX_OLE_DATETIME_ERROR;
}

long COleDateTimeSpan::GetHours() const
{
    return m_status == valid ? static_cast<long>(RoundedSeconds(m_span) / 3600 % 24)
                             : AFX_OLE_DATETIME_ERROR;
}

long COleDateTimeSpan::GetMinutes() const
{
    return m_status == valid ? static_cast<long>(RoundedSeconds(m_span) / 60 % 60)
                             : AFX_OLE_DATETIME_ERROR;
}

long COleDateTimeSpan::GetSeconds() const
{
    return m_status == valid ? static_cast<long>(RoundedSeconds(m_span) % 60)
                             : AFX_OLE_DATETIME_ERROR;
}

CString COleDateTimeSpan::Format(LPCTSTR lpszFormat) const
{
    CString text;
    // A null format gives an empty text even for an invalid span, so this test comes before the
    // message.
    if (m_status == null || lpszFormat == NULL)
        return text;
    if (m_status != valid)
        return CString(kInvalidDateTimeSpan);
    for (LPCTSTR p = lpszFormat; *p; ++p)
    {
        // A percent sign at the very end is copied as it is. Reading a code after it would step
        // onto the terminator, and the loop would then run past it.
        if (*p != L'%' || p[1] == 0)
        {
            text += *p;
            continue;
        }
        switch (*++p)
        {
        // Days are the whole count, the other codes what remains below the next larger unit. A
        // negative span shows a sign on every part that is not zero.
        case L'D': text.AppendFormat(L"%ld", GetDays()); break;
        case L'H': text.AppendFormat(L"%02ld", GetHours()); break;
        case L'M': text.AppendFormat(L"%02ld", GetMinutes()); break;
        case L'S': text.AppendFormat(L"%02ld", GetSeconds()); break;
        case L'%': text += L'%'; break;
        // An unknown code is copied together with its percent sign.
        default: text += L'%'; text += *p; break;
        }
    }
    return text;
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& dateSpan) const
{
    // The same rules as for dates, but spans are already continuous, so their values are compared
    // directly.
    if (m_status == valid && dateSpan.m_status == valid)
        return std::fabs(m_span - dateSpan.m_span) < AFX_OLE_DATETIME_HALFSECOND;
    return m_status == null && dateSpan.m_status == null;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& dateSpan) const
{
    return m_status == valid && dateSpan.m_status == valid && !(*this == dateSpan) &&
           m_span < dateSpan.m_span;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTimeSpan result;
    if (m_status == null || dateSpan.m_status == null)
        result.m_status = null;
    else if (m_status != valid || dateSpan.m_status != valid)
        result.m_status = invalid;
    else
        result = m_span + dateSpan.m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& dateSpan) const
{
    return *this + -dateSpan;
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this + dateSpan;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& dateSpan)
{
    return *this = *this - dateSpan;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(*this);
    // The status comes along with the copy. Since the limit is the same in both directions, a
    // valid span stays valid.
    result.m_span = -m_span;
    return result;
}

// ---- Archive forms ----------------------------------------------------------------
// Status first, then the value, as the class library stores them. A stored status that
// is none of the three, or a "valid" value outside the date range, loads as invalid.

namespace {

// Dates and spans share their archive form: a 32-bit status, then the double.
template <class T, class Value>
void StoreStatusAndValue(CArchive& ar, const T& src, Value value)
{
    // LoadStatusAndValue reads in this order and these widths; a change to either must be made in
    // both.
    ar << static_cast<LONG>(src.m_status);
    ar << value;
}

template <class T>
void LoadStatusAndValue(CArchive& ar, T& dest)
{
    LONG status = 0;
    double value = 0;
    ar >> status;
    ar >> value;
    // The assignment comes first because it sets the status from the value's range. The stored
    // status can then only lower it to null or invalid; a stored "valid" does not override a
    // failed range check.
    dest = value;
    if (status == T::null)
        dest.m_status = T::null;
    else if (status != T::valid)
        dest.m_status = T::invalid;
}

} // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    StoreStatusAndValue(ar, dateSrc, dateSrc.m_dt);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateDest)
{
    LoadStatusAndValue(ar, dateDest);
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc)
{
    StoreStatusAndValue(ar, spanSrc, spanSrc.m_span);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& spanDest)
{
    LoadStatusAndValue(ar, spanDest);
    return ar;
}
