// Small helpers of the planner data tests: dates, byte images of archives, series set-up.
#ifndef VORNA_TESTS_TOOLKIT_PLANNER_PLANNER_TEST_UTIL_H
#define VORNA_TESTS_TOOLKIT_PLANNER_PLANNER_TEST_UTIL_H

#include <afx.h>
#include <afxdisp.h>
#include <afxfile.h>
#include <afxarch.h>

#include "QVTPAppointment.h"
#include "QVTPRecurrence.h"
#include "QVTPRecurrenceRule.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace planner_test
{
inline COleDateTime Day(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return COleDateTime(y, m, d, h, min, s);
}

typedef std::vector<BYTE> Bytes;

// Little-endian byte image, written by hand from the archive's documented layout.
class ByteWriter
{
public:
    ByteWriter& U16(WORD w) { return Raw(&w, sizeof(w)); }
    ByteWriter& I32(int n) { return Raw(&n, sizeof(n)); }
    ByteWriter& U32(DWORD n) { return Raw(&n, sizeof(n)); }
    ByteWriter& F64(double d) { return Raw(&d, sizeof(d)); }
    // Status (valid 0) and value.
    ByteWriter& Date(double d, int nStatus = 0) { return I32(nStatus).F64(d); }
    // A new class record: tag, schema, name.
    ByteWriter& NewClass(WORD wSchema, const char* pszName)
    {
        U16(0xFFFF).U16(wSchema).U16(static_cast<WORD>(strlen(pszName)));
        return Raw(pszName, strlen(pszName));
    }
    ByteWriter& Raw(const void* p, size_t n)
    {
        const BYTE* b = static_cast<const BYTE*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

inline Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();
    BYTE* p = file.Detach();
    Bytes bytes(p, p + nLength);
    free(p);
    return bytes;
}

inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

constexpr int kNoException = -1;
constexpr int kOtherException = -2;

// The archive exception's cause, kNoException when nothing was raised.
inline int ArchiveCause(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (CArchiveException* e)
    {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    catch (CException* e)
    {
        e->Delete();
        return kOtherException;
    }
    return kNoException;
}

// The dates of a rule from its start on, at most nMax of them.
inline std::vector<COleDateTime> Occurrences(const CQVTPRecurrenceBaseRule& rule, size_t nMax)
{
    std::vector<COleDateTime> dates;
    COleDateTime d = rule.GetStartDate();
    while (dates.size() < nMax && d.GetStatus() == COleDateTime::valid && !CQVTPRecurrenceBaseRule::IsEmptyDate(d))
    {
        dates.push_back(d);
        d = rule.GetNextOccurrence(d);
    }
    return dates;
}

// A series appointment with its recurrence (a copy of the rule), times on the rule's days.
inline CQVTPAppointment* NewSeries(const CQVTPRecurrenceBaseRule& rule, const CString& strDescription = _T("Series"))
{
    auto* pSeries = new CQVTPAppointment;
    pSeries->SetDescription(strDescription);
    auto* pRecurrence = new CQVTPRecurrence;
    pRecurrence->SetRule(&rule);
    pSeries->SetRecurrence(pRecurrence);
    return pSeries;
}

inline CQVTPAppointment* NewAppointment(const COleDateTime& start, const COleDateTime& finish,
                                        const CString& strDescription = CString())
{
    auto* pApp = new CQVTPAppointment;
    pApp->SetInterval(start, finish);
    pApp->SetDescription(strDescription);
    return pApp;
}

// Deletes the occurrences a query handed over, keeping stored appointments.
inline void DeleteOccurrences(CArray<CQVTPAppointment*, CQVTPAppointment*>& ar)
{
    for (INT_PTR i = 0; i < ar.GetSize(); i++)
    {
        if (ar[i]->IsOccurrence())
            delete ar[i];
    }
    ar.RemoveAll();
}
} // namespace planner_test

#endif  // VORNA_TESTS_TOOLKIT_PLANNER_PLANNER_TEST_UTIL_H
