// Automation dates, spans and variants of the class library.
//
// COleDateTime keeps an OLE Automation DATE (days since 30 December 1899, the fraction
// is the time of day) plus a status. DATE is not continuous below zero: -1.25 is
// 29 December 1899 06:00, the fraction counting forward from midnight of the day named
// by the whole part. Arithmetic and ordering therefore run on a continuous day count
// and convert back. Two valid dates less than half a second apart are equal; two null
// dates are equal; an invalid date equals nothing.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXDISP_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXDISP_H

#include "afxbase.h"
#include "afxstr.h"

#include <ctime>

// winbase.h maps GetCurrentTime() to GetTickCount(); here it is the date's own member.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CArchive;
class COleDateTimeSpan;

typedef const VARIANT* LPCVARIANT;

// Raises CMemoryException for E_OUTOFMEMORY and COleException for any other failure.
void AFXAPI AfxCheckError(SCODE sc);

// Half a second in days: the tolerance of date and span comparisons, and the rounding
// applied when a date is split into its fields.
constexpr double AFX_OLE_DATETIME_HALFSECOND = 1.0 / (2.0 * 24.0 * 60.0 * 60.0);
// Field getters of a date or span that is not valid answer this.
constexpr int AFX_OLE_DATETIME_ERROR = -1;

class COleDateTime
{
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    static COleDateTime PASCAL GetCurrentTime();

    COleDateTime() : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc) { *this = dtSrc; }
    COleDateTime(const VARIANT& varSrc) { *this = varSrc; }
    COleDateTime(time_t timeSrc) { *this = timeSrc; }
    COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
    COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }

    // Out-of-range values (before 1 January 100, after 31 December 9999, NaN) are invalid.
    COleDateTime& operator=(DATE dtSrc);
    // Converted with the platform's VariantChangeType; a failed conversion is invalid.
    COleDateTime& operator=(const VARIANT& varSrc);
    // Local time of the given moment.
    COleDateTime& operator=(time_t timeSrc);
    // Milliseconds are ignored; a field out of range gives an invalid date.
    COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
    COleDateTime& operator=(const FILETIME& filetimeSrc);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Fills the fields (wDayOfWeek 0 = Sunday, milliseconds 0); false unless valid.
    bool GetAsSystemTime(SYSTEMTIME& sysTime) const;
    // The local-time moment; false unless valid and representable.
    bool GetAsTime(time_t& timeDest) const;

    // Fields of the date rounded to the nearest second; -1 unless valid.
    int GetYear() const;
    int GetMonth() const;      // 1..12
    int GetDay() const;        // 1..31
    int GetHour() const;       // 0..23
    int GetMinute() const;     // 0..59
    int GetSecond() const;     // 0..59
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January

    // Return 0 and a valid date, or 1 and an invalid one when a field is out of range
    // (year 100..9999, a day that the month has, 0..23, 0..59, 0..59).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay);
    // The time of day on 30 December 1899 (value 0..1).
    int SetTime(int nHour, int nMin, int nSec);

    // Text of the date through the platform's date-to-text conversion (VarBstrFromDate:
    // VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY...). A null date gives "", an invalid one
    // "Invalid DateTime".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // strftime-like format (%Y, %m, %d, %H, %M, %S, %a, %b, %#d...).
    CString Format(LPCTSTR lpszFormat) const;
    // Text to date through the platform's VarDateFromStr. False and an invalid date when
    // the text is no date.
    bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    operator DATE() const { return m_dt; }

    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    // Ordering of two valid dates; false when either is not valid.
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return *this < date || *this == date; }
    bool operator>=(const COleDateTime& date) const { return date < *this || *this == date; }

    // A null operand gives a null result, an invalid one an invalid result; a result
    // outside the date range is invalid.
    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    DATE m_dt;
    DateTimeStatus m_status;
};

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    // Largest span in days either way: the distance between the first and the last
    // representable date.
    static constexpr double maxDays = 3615897.0;

    COleDateTimeSpan() : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc) { *this = dblSpanSrc; }
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
    {
        SetDateTimeSpan(lDays, nHours, nMins, nSecs);
    }

    // Beyond +-maxDays days (or NaN) the span is invalid.
    COleDateTimeSpan& operator=(double dblSpanSrc);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }

    // Components of the span rounded to the nearest second; each carries the span's sign.
    // -1 unless valid.
    long GetDays() const;
    long GetHours() const;   // -23..23
    long GetMinutes() const; // -59..59
    long GetSeconds() const; // -59..59

    void SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    // %D days, %H hours, %M minutes, %S seconds (two digits each), %% a percent sign.
    // A null span gives "", an invalid one "Invalid DateTimeSpan".
    CString Format(LPCTSTR lpszFormat) const;

    operator double() const { return m_span; }

    bool operator==(const COleDateTimeSpan& dateSpan) const;
    bool operator!=(const COleDateTimeSpan& dateSpan) const { return !(*this == dateSpan); }
    bool operator<(const COleDateTimeSpan& dateSpan) const;
    bool operator>(const COleDateTimeSpan& dateSpan) const { return dateSpan < *this; }
    bool operator<=(const COleDateTimeSpan& dateSpan) const
    {
        return *this < dateSpan || *this == dateSpan;
    }
    bool operator>=(const COleDateTimeSpan& dateSpan) const
    {
        return dateSpan < *this || *this == dateSpan;
    }

    COleDateTimeSpan operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan operator-() const;

    double m_span;
    DateTimeSpanStatus m_status;
};

// A VARIANT that owns its value: cleared on destruction, deep-copied on copy. Failures
// of the platform's variant functions raise COleException, failed string allocations
// CMemoryException.
class COleVariant : public tagVARIANT
{
public:
    COleVariant() { ::VariantInit(this); }
    ~COleVariant() { ::VariantClear(this); }

    COleVariant(const VARIANT& varSrc);
    COleVariant(LPCVARIANT pSrc);
    COleVariant(const COleVariant& varSrc);
    // VT_BSTR copies of the text (a null pointer gives a null BSTR, the empty text).
    COleVariant(LPCTSTR lpszSrc);
    COleVariant(const CString& strSrc);
    COleVariant(bool bSrc);                                 // VT_BOOL
    COleVariant(BYTE nSrc);                                 // VT_UI1
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);         // VT_I2 or VT_BOOL
    COleVariant(int nSrc, VARTYPE vtSrc = VT_I4);           // VT_I4, VT_INT, VT_BOOL or VT_ERROR
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);          // VT_I4, VT_BOOL or VT_ERROR
    COleVariant(float fltSrc);                              // VT_R4
    COleVariant(double dblSrc, VARTYPE vtSrc = VT_R8);      // VT_R8 or VT_DATE
    COleVariant(const COleDateTime& dateSrc);               // VT_DATE: the value, not the status

    const COleVariant& operator=(const VARIANT& varSrc);
    const COleVariant& operator=(LPCVARIANT pSrc);
    const COleVariant& operator=(const COleVariant& varSrc);
    const COleVariant& operator=(LPCTSTR lpszSrc);
    const COleVariant& operator=(const CString& strSrc);
    const COleVariant& operator=(bool bSrc);
    const COleVariant& operator=(BYTE nSrc);
    const COleVariant& operator=(short nSrc);
    const COleVariant& operator=(int nSrc);
    const COleVariant& operator=(long lSrc);
    const COleVariant& operator=(float fltSrc);
    const COleVariant& operator=(double dblSrc);
    const COleVariant& operator=(const COleDateTime& dateSrc);

    // Same type and same value (texts by length and content, numbers exactly).
    bool operator==(const VARIANT& varSrc) const;
    bool operator==(LPCVARIANT pSrc) const { return pSrc != NULL && *this == *pSrc; }
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    void Clear();
    // Converts this value, or pSrc's into this one, with VariantChangeType.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = NULL);
    // Takes over varSrc's value; varSrc is left VT_EMPTY.
    void Attach(VARIANT& varSrc);
    // Hands the value over to the caller, who clears it; this is left VT_EMPTY.
    VARIANT Detach();
    // Replaces the value by a copy of the text as VT_BSTR.
    void SetString(LPCTSTR lpszSrc);

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};

// Archive forms. A date or span is its status as a 32-bit integer followed by the
// value as a 64-bit double. A variant is its 16-bit type followed by the value in the
// size its type has (a text: 32-bit byte length, then the UTF-16 bytes).
CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateDest);
CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTimeSpan& spanSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTimeSpan& spanDest);
CArchive& AFXAPI operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleVariant& varDest);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXDISP_H
