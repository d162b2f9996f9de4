// The recurrence of a series appointment: its rule, its changed and deleted occurrences, and
// the expansion of the series into occurrence appointments for a date range.
#ifndef VORNA_TOOLKIT_QVTPRECURRENCE_H
#define VORNA_TOOLKIT_QVTPRECURRENCE_H

#include "QVTPAppointmentProperty.h"

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include <map>
#include <memory>
#include <vector>

class CQVTPAppointment;
class CQVTPRecurrenceBaseRule;

// A changed or deleted occurrence.
struct XQVTPRecurrenceException
{
    BOOL m_bDeleted = FALSE;
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    // The properties in which the occurrence differs from its series; empty when deleted.
    CQVTPAppointmentPropertyList m_Changes;
};

class CQVTPRecurrence : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPRecurrence)
public:
    CQVTPRecurrence() = default;
    ~CQVTPRecurrence() override;
    CQVTPRecurrence(const CQVTPRecurrence&) = delete;
    CQVTPRecurrence& operator=(const CQVTPRecurrence&) = delete;

    void Serialize(CArchive& ar) override;
    // Fills the array (emptied first) with new occurrences between the dates; the caller
    // owns them. Changed occurrences come first; the result is not sorted.
    virtual void QueryOccurrences(CArray<CQVTPAppointment*, CQVTPAppointment*>& arResult, const COleDateTime& dtFrom,
                                  const COleDateTime& dtTo);
    // The occurrence of the date with its stored changes; NULL when deleted or no series.
    virtual CQVTPAppointment* CreateOccurrence(const COleDateTime& date);

    void SetAppointment(CQVTPAppointment* pAppointment) { m_pAppointment = pAppointment; }
    CQVTPAppointment* GetAppointment() const { return m_pAppointment; }
    // Keeps a copy of the rule (the caller keeps its own) and drops the exceptions. NULL
    // changes nothing.
    void SetRule(const CQVTPRecurrenceBaseRule* pRule);
    CQVTPRecurrenceBaseRule* GetRule() const { return m_pRule; }

    // Records an occurrence changed to the given properties (those that differ from the
    // series) or deleted.
    void SetException(const COleDateTime& date, const CQVTPAppointmentPropertyList& props, BOOL bDeleted);
    BOOL IsException(const COleDateTime& date) const { return GetException(date) != NULL; }
    XQVTPRecurrenceException* GetException(const COleDateTime& date) const;
    INT_PTR GetExceptionCount() const { return static_cast<INT_PTR>(m_mapExceptions.size()); }
    void RemoveExceptions();

private:
    struct Entry
    {
        COleDateTime date;
        XQVTPRecurrenceException* pException;
    };
    // Keyed by the occurrence date on continuous time, so that a lookup within half a second
    // finds its entry.
    typedef std::map<double, Entry> ExceptionMap;
    ExceptionMap::const_iterator FindException(const COleDateTime& date) const;
    void StoreException(const COleDateTime& date, XQVTPRecurrenceException* pException);

    CQVTPAppointment* m_pAppointment = NULL;
    CQVTPRecurrenceBaseRule* m_pRule = NULL;
    ExceptionMap m_mapExceptions;
    // The rule and the change lists read by the last load, of which copies are kept: they
    // stay alive so that a later reference to them in the same archive finds a live object.
    std::vector<std::unique_ptr<CObject>> m_arLoaded;
};

#endif  // VORNA_TOOLKIT_QVTPRECURRENCE_H
