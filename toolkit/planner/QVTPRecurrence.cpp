// The recurrence of a series: its rule, its exceptions, the expansion into occurrences and the
// archive.
#include "QVTPRecurrence.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPRecurrenceRule.h"

#include <afxarch.h>

#include <memory>

using namespace QVTPPlannerDates;

// VERSIONABLE_SCHEMA lets MFC pass an archive with another schema number on to Serialize instead
// of refusing it.
IMPLEMENT_SERIAL(CQVTPRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace
{
// The kinds the appointment's own property ids must have in a stored exception.
bool HasAppointmentKinds(const CQVTPAppointmentPropertyList& props)
{
    for (POSITION pos = props.GetStartPosition(); pos != NULL;)
    {
        DWORD nId = 0;
        CQVTPAppointmentBaseProperty* pProperty = NULL;
        props.GetNextProperty(pos, nId, pProperty);
        // Ids above QVTP_APPT_PROP_ALL_DAY are not the appointment's own and pass unchecked, as
        // does an entry without a property.
        if (nId > QVTP_APPT_PROP_ALL_DAY || pProperty == NULL)
            continue;
        // The images have a class of their own, so they must be dealt with before the scalar cast,
        // which would reject them.
        if (nId == QVTP_APPT_PROP_IMAGES)
        {
            if (!pProperty->IsKindOf(RUNTIME_CLASS(CQVTPAppointmentPropertyImages)))
                return false;
            continue;
        }
        const auto* pScalar = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, pProperty);
        if (pScalar == NULL)
            return false;
        const VARTYPE vt = pScalar->GetType();
        switch (nId)
        {
        case QVTP_APPT_PROP_START:
        // VT_R8 is accepted beside VT_DATE, the same pair that SetException takes for a start or
        // finish.
        case QVTP_APPT_PROP_FINISH:
            if (vt != VT_DATE && vt != VT_R8)
                return false;
            break;
        case QVTP_APPT_PROP_DESCRIPTION:
            if (vt != VT_BSTR)
                return false;
            break;
        case QVTP_APPT_PROP_ALL_DAY:
            if (vt != VT_BOOL && vt != VT_I4)
                return false;
            break;
        default:
            if (vt != VT_I4)
                return false;
            break;
        }
    }
    return true;
}
} // namespace

// The rule and the exceptions belong to this object. The appointment is only referred to and is
// not deleted here.
CQVTPRecurrence::~CQVTPRecurrence()
{
    delete m_pRule;
    m_pRule = NULL;
    RemoveExceptions();
}

// The recurrence keeps a copy, so the caller still owns pRule. A new rule discards all exceptions,
// since they stand for dates of the old one. NULL is ignored and leaves both the rule and the
// exceptions alone.
void CQVTPRecurrence::SetRule(const CQVTPRecurrenceBaseRule* pRule)
{
    if (pRule == NULL)
        return;
    // Copied before the old rule goes: the caller may pass this recurrence's own rule.
    CQVTPRecurrenceBaseRule* pCopy = pRule->CreateCopy();
    delete m_pRule;
    m_pRule = pCopy;
    RemoveExceptions();
}

// ---- exceptions ---------------------------------------------------------------------------------
CQVTPRecurrence::ExceptionMap::const_iterator CQVTPRecurrence::FindException(const COleDateTime& date) const
{
    if (!IsValid(date))
        return m_mapExceptions.end();
    // The same moment reached by different date arithmetic can differ in its last bits, so the
    // lookup accepts keys from half a second before up to half a second after. A key of 45000.5 is
    // found for 45000.500001, which is less than a tenth of a second away.
    const double dKey = ContinuousDays(date.m_dt);
    auto it = m_mapExceptions.lower_bound(dKey - kHalfSecond);
    if (it != m_mapExceptions.end() && it->first < dKey + kHalfSecond)
        return it;
    return m_mapExceptions.end();
}

// The pointer stays owned by the map and is valid until the entry is replaced or removed.
XQVTPRecurrenceException* CQVTPRecurrence::GetException(const COleDateTime& date) const
{
    auto it = FindException(date);
    return it != m_mapExceptions.end() ? it->second.pException : NULL;
}

// Takes ownership of pException. The date must be valid, which both callers check first.
void CQVTPRecurrence::StoreException(const COleDateTime& date, XQVTPRecurrenceException* pException)
{
    auto it = FindException(date);
    if (it != m_mapExceptions.end())
    {
        // Storing the object that is already there must not delete it.
        if (it->second.pException != pException)
            delete it->second.pException;
        // The old key may differ from the new one by a fraction of a second. Without the erase,
        // the assignment below could leave two entries for one occurrence.
        m_mapExceptions.erase(it);
    }
    m_mapExceptions[ContinuousDays(date.m_dt)] = Entry{date, pException};
}

void CQVTPRecurrence::RemoveExceptions()
{
    for (auto& entry : m_mapExceptions)
        delete entry.second.pException;
    m_mapExceptions.clear();
}

// Stores only what differs from the series, so that later changes to the series still reach the
// untouched properties of this occurrence. With bDeleted set, props is not read at all.
void CQVTPRecurrence::SetException(const COleDateTime& date, const CQVTPAppointmentPropertyList& props, BOOL bDeleted)
{
    if (m_pAppointment == NULL || !IsValid(date))
        return;
    CQVTPAppointmentPropertyList base;
    // A scratch copy of the series' properties; the adjustments below do not touch the
    // appointment.
    m_pAppointment->StoreProperties(base);
    CQVTPAppointmentPropertyList difference;
    XQVTPRecurrenceException* pException = GetException(date);

    COleDateTime start, finish;
    if (!bDeleted)
    {
        const auto* pStart = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, props.LookupProperty(QVTP_APPT_PROP_START));
        const auto* pFinish = DYNAMIC_DOWNCAST(CQVTPAppointmentProperty, props.LookupProperty(QVTP_APPT_PROP_FINISH));
        // A default COleDateTime is a valid zero date. Marking both as invalid lets a missing time
        // be told from a real one.
        start.SetStatus(COleDateTime::invalid);
        finish.SetStatus(COleDateTime::invalid);
        if (pStart != NULL && (pStart->GetType() == VT_DATE || pStart->GetType() == VT_R8))
            start = pStart->GetDate();
        if (pFinish != NULL && (pFinish->GetType() == VT_DATE || pFinish->GetType() == VT_R8))
            finish = pFinish->GetDate();

        // Without a rule, or with one of the times missing, there is nothing to compare with, so
        // the times count as changed.
        BOOL bTimesChanged = TRUE;
        if (m_pRule != NULL && IsValid(start) && IsValid(finish))
        {
            // For 4 March and a rule from 9:00 to 10:00, times of 9:00 and 10:00 on that day are
            // no change. If either one differs, both are stored.
            const COleDateTime expectedStart = date + m_pRule->GetStartTime();
            const COleDateTime expectedFinish = date + m_pRule->GetFinishTime();
            bTimesChanged = !(start == expectedStart && finish == expectedFinish);
        }
        if (pException != NULL)
        {
            // Once an exception holds times of its own they must be written again even when they
            // are back at the rule's times; otherwise the earlier move would stay in force.
            if (pException->m_Changes.Has(QVTP_APPT_PROP_START) || pException->m_Changes.Has(QVTP_APPT_PROP_FINISH))
                bTimesChanged = TRUE;
            // Compare against the series as this exception already changed it.
            for (POSITION pos = pException->m_Changes.GetStartPosition(); pos != NULL;)
            {
                DWORD nId = 0;
                CQVTPAppointmentBaseProperty* pChange = NULL;
                pException->m_Changes.GetNextProperty(pos, nId, pChange);
                if (nId == QVTP_APPT_PROP_START || nId == QVTP_APPT_PROP_FINISH || pChange == NULL)
                    continue;
                if (CQVTPAppointmentBaseProperty* pBase = base.LookupProperty(nId))
                    pBase->CopyFrom(*pChange);
            }
        }
        for (POSITION pos = base.GetStartPosition(); pos != NULL;)
        {
            DWORD nId = 0;
            CQVTPAppointmentBaseProperty* p = NULL;
            base.GetNextProperty(pos, nId, p);
            const bool bTime = nId == QVTP_APPT_PROP_START || nId == QVTP_APPT_PROP_FINISH;
            if (bTime && !bTimesChanged)
                continue;
            CQVTPAppointmentBaseProperty* q = props.LookupProperty(nId);
            if (q == NULL)
                continue;
            // The base holds the series' own start and finish, not those of this date, so for
            // times IsDifferent proves nothing. bTimesChanged has already decided about them.
            if ((p != NULL && p->IsDifferent(*q)) || bTime)
            {
                // Creating the copy from the runtime class keeps the property's real type. The
                // smart pointer owns it until the list has accepted it.
                std::unique_ptr<CObject> pNew(q->GetRuntimeClass()->CreateObject());
                auto* pCopy = dynamic_cast<CQVTPAppointmentBaseProperty*>(pNew.get());
                if (pCopy == NULL)
                    continue;
                pCopy->CopyFrom(*q);
                if (difference.Add(nId, pCopy))
                    pNew.release();
            }
        }
        // No difference means no new exception, and an existing one stays exactly as it is.
        if (difference.GetCount() == 0)
            return;
    }

    std::unique_ptr<XQVTPRecurrenceException> pNewException;
    if (pException == NULL)
    {
        // Held here until StoreException takes it at the end, so that an exception thrown in
        // between does not leak it. An existing entry is changed in place and needs no storing.
        pNewException.reset(new XQVTPRecurrenceException);
        pException = pNewException.get();
    }
    if (bDeleted)
    {
        pException->m_bDeleted = TRUE;
        pException->m_Changes.RemoveAll();
    }
    else
    {
        // QueryOccurrences tests these two against its range, because a moved occurrence can lie
        // far from the date it stands for.
        pException->m_dtStart = start;
        pException->m_dtFinish = finish;
        for (POSITION pos = difference.GetStartPosition(); pos != NULL;)
        {
            DWORD nId = 0;
            CQVTPAppointmentBaseProperty* pChange = NULL;
            difference.GetNextProperty(pos, nId, pChange);
            // pSlot is a reference into the list, so assigning to it changes the stored entry.
            // Changes from earlier calls that are not in the difference stay in place.
            CQVTPAppointmentBaseProperty*& pSlot = pException->m_Changes.GetSlot(nId);
            if (pSlot != NULL && pSlot->GetRuntimeClass() == pChange->GetRuntimeClass())
            {
                pSlot->CopyFrom(*pChange);
                continue;
            }
            std::unique_ptr<CObject> pNew(pChange->GetRuntimeClass()->CreateObject());
            auto* pCopy = dynamic_cast<CQVTPAppointmentBaseProperty*>(pNew.get());
            if (pCopy == NULL)
                continue;
            pCopy->CopyFrom(*pChange);
            // The old property is deleted only after its successor has been filled completely.
            delete pSlot;
            pSlot = pCopy;
            pNew.release();
        }
    }
    if (pNewException != NULL)
        StoreException(date, pNewException.release());
}

// ---- occurrences --------------------------------------------------------------------------------
CQVTPAppointment* CQVTPRecurrence::CreateOccurrence(const COleDateTime& date)
{
    if (m_pAppointment == NULL)
        return NULL;
    XQVTPRecurrenceException* pException = GetException(date);
    // NULL also means that the occurrence was deleted, so callers have to test the result.
    if (pException != NULL && pException->m_bDeleted)
        return NULL;
    CQVTPAppointment* pOccurrence = CQVTPAppointment::CreateOccurrence(m_pAppointment, date);
    // The occurrence starts out as the series has it, and the stored changes are laid over it.
    if (pOccurrence != NULL && pException != NULL)
        pOccurrence->LoadProperties(pException->m_Changes);
    return pOccurrence;
}

// The pointers already in arResult are dropped, not deleted. The new list is not sorted: changed
// occurrences come first, then those of the rule in date order.
void CQVTPRecurrence::QueryOccurrences(CArray<CQVTPAppointment*, CQVTPAppointment*>& arResult, const COleDateTime& dtFrom,
                                       const COleDateTime& dtTo)
{
    arResult.RemoveAll();
    if (m_pAppointment == NULL)
        return;

    // Changed occurrences first, wherever they were moved to.
    for (const auto& entry : m_mapExceptions)
    {
        const XQVTPRecurrenceException* pException = entry.second.pException;
        if (pException->m_bDeleted)
            continue;
        const COleDateTime& start = pException->m_dtStart;
        const COleDateTime& finish = pException->m_dtFinish;
        // Taken if it starts in the range, ends in it, or spans it completely. Both ends of the
        // range belong to it.
        const bool bTaken = (dtFrom <= start && start <= dtTo) || (dtFrom <= finish && finish <= dtTo) ||
                            (IsValid(start) && IsValid(dtFrom) && start < dtFrom && dtTo < finish);
        if (!bTaken)
            continue;
        // CreateOccurrence needs the date the exception stands for, not the moved start, since
        // that date is what finds the changes again.
        if (CQVTPAppointment* pOccurrence = CreateOccurrence(entry.second.date))
            arResult.Add(pOccurrence);
    }

    if (m_pRule == NULL)
        return;
    COleDateTime d = m_pRule->GetFirstOccurrence();
    if (CQVTPRecurrenceBaseRule::IsEmptyDate(d))
        return;
    if (!IsSameDay(m_pAppointment->GetStart(), m_pAppointment->GetFinish()) && d < dtFrom)
    {
        // Occurrences that start before the range but reach into it.
        const double dDays = trunc(m_pAppointment->GetDuration().GetTotalDays() + 0.5);
        const COleDateTime back = AddDays(dtFrom, -dDays);
        if (back > d)
            d = m_pRule->GetFirstOccurrenceFrom(back);
    }
    else if (d <= dtTo && d <= dtFrom)
    {
        // Reached only when the first occurrence is not later than the range's start; this skips
        // the occurrences before the range.
        d = m_pRule->GetFirstOccurrenceFrom(dtFrom);
    }

    while (!CQVTPRecurrenceBaseRule::IsEmptyDate(d) && d <= dtTo)
    {
        // Dates with an exception were settled in the first loop. Without this test a changed
        // occurrence would appear twice, and one moved out of the range would come back at its old
        // place.
        if (FindException(d) == m_mapExceptions.end())
        {
            if (CQVTPAppointment* pOccurrence = CreateOccurrence(d))
            {
                // An occurrence that ends where the range starts is not in it, unless it has
                // no length at all.
                if (IsSameMoment(pOccurrence->GetFinish(), dtFrom) &&
                    !IsSameMoment(pOccurrence->GetStart(), pOccurrence->GetFinish()))
                    delete pOccurrence;
                else
                    arResult.Add(pOccurrence);
            }
        }
        d = m_pRule->GetNextOccurrence(d);
    }
}

// ---- archive ------------------------------------------------------------------------------------
void CQVTPRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteObject(m_pRule);
        ar << static_cast<int>(m_mapExceptions.size());
        for (const auto& entry : m_mapExceptions)
        {
            const XQVTPRecurrenceException* pException = entry.second.pException;
            // The reading part below depends on this order. A deleted occurrence is written
            // without a list of changes.
            ar << entry.second.date << pException->m_dtStart << pException->m_dtFinish
               << static_cast<int>(pException->m_bDeleted);
            if (!pException->m_bDeleted)
                ar.WriteObject(&pException->m_Changes);
        }
        return;
    }

    RemoveExceptions();
    m_arLoaded.clear();
    {
        std::unique_ptr<CObject> pRule(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPRecurrenceBaseRule)));
        // SetRule empties the exceptions, so the rule has to be read and set before they are. It
        // makes its own copy, and the object read goes to m_arLoaded, since an archive can refer
        // back to objects it has already read.
        SetRule(static_cast<CQVTPRecurrenceBaseRule*>(pRule.get()));
        if (pRule != NULL)
            m_arLoaded.push_back(std::move(pRule));
    }
    int nCount = 0;
    ar >> nCount;
    // Each exception takes at least three dates and its flag.
    const ULONGLONG nMinSize = 3 * (sizeof(int) + sizeof(double)) + sizeof(int);
    // Each entry needs at least 40 bytes, so a count of 100 asks for 4000. A negative count turns
    // into a huge one through the cast.
    ar.CheckAvailable(static_cast<DWORD>(nCount), nMinSize);
    for (int i = 0; i < nCount; i++)
    {
        COleDateTime date;
        int nDeleted = 0;
        // Owned here until it is stored, so it is freed when reading throws or when the date turns
        // out to be invalid.
        std::unique_ptr<XQVTPRecurrenceException> pException(new XQVTPRecurrenceException);
        ar >> date >> pException->m_dtStart >> pException->m_dtFinish >> nDeleted;
        // Written as 0 or 1: another value is damage, not a deleted occurrence.
        if (nDeleted != 0 && nDeleted != 1)
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        pException->m_bDeleted = nDeleted != 0;
        if (!pException->m_bDeleted)
        {
            std::unique_ptr<CObject> pChanges(QVTPReadOwnedObject(ar, RUNTIME_CLASS(CQVTPAppointmentPropertyList)));
            if (pChanges != NULL)
            {
                const auto& changes = static_cast<const CQVTPAppointmentPropertyList&>(*pChanges);
                // Checked before the changes are copied, so that no property of a wrong kind
                // reaches an occurrence through LoadProperties.
                if (!HasAppointmentKinds(changes))
                    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
                pException->m_Changes.CopyFrom(changes);
                m_arLoaded.push_back(std::move(pChanges));
            }
        }
        // An exception needs a date to stand for.
        if (IsValid(date))
            StoreException(date, pException.release());
    }
}
