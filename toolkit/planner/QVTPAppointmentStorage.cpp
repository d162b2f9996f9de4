// The single-list storage (day index, multi-day list, series map) and the resource storage.
#include "QVTPAppointmentStorage.h"

#include "QVTPAppointment.h"
#include "QVTPAppointmentProperty.h"
#include "QVTPPlannerDates.h"
#include "QVTPPlannerSupport.h"
#include "QVTPRecurrence.h"

#include <algorithm>
#include <memory>

using namespace QVTPPlannerDates;

// Keeps appointments in memory and answers date-range queries, in one list or split by resource
// id. A plain appointment is filed under the year and day of its start, and also in a sorted
// multi-day list if it ends on another day; a series is kept by id and expanded when queried. A
// range query gathers keys from these three sources, sorts them and remembers them as its last
// answer. The resource storage forwards work to the storage that an id selects. An appointment has
// to be removed under the start it was filed by, so updates carry the old date.
IMPLEMENT_DYNAMIC(CQVTPAppointmentBaseStorage, CObject)
IMPLEMENT_DYNCREATE(CQVTPAppointmentStorage, CQVTPAppointmentBaseStorage)
IMPLEMENT_DYNAMIC(CQVTPAppointmentBaseMultiStorage, CQVTPAppointmentBaseStorage)
IMPLEMENT_DYNCREATE(CQVTPAppointmentMultiStorage, CQVTPAppointmentBaseMultiStorage)

namespace
{
// Hour * 60 + minute of the date's time of day, rounded to the second as the date's own fields
// are (-61, hour and minute -1, for a date that is not valid), without splitting the whole date.
int MinuteOfDay(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return -61;
    // Rounds to whole seconds before the split, so 09:59:59.7 counts as 10:00 and gives 600, not
    // 599. A day fraction of 0.4375 is 37800 seconds, which gives minute 630, or 10:30.
    const double dSeconds = floor(ContinuousDays(date.m_dt) * 86400.0 + 0.5);
    // Taking off the floor of the days keeps the remainder between 0 and 86399 even when the total
    // is negative.
    const double dOfDay = dSeconds - floor(dSeconds / 86400.0) * 86400.0;
    return (int)(dOfDay / 60.0);
}
} // namespace

// ---- one day's list ------------------------------------------------------------------------------
void CQVTPAppointmentStorage::XDayList::Add(const XOrderKey& key, int nStart, int nFinish,
                                            unsigned long long& nArrivals)
{
    // Appointments with equal start and finish minutes share a group, and the group's order number
    // is drawn when its first member arrives. With the counter at 0, A (9-10) gets group 1 and
    // arrival 2, B (9-11) group 3 and arrival 4, and C (9-10) group 1 again and arrival 5, so C
    // can be placed with A ahead of B.
    auto itGroup = m_mapGroups.find(std::make_pair(nStart, nFinish));
    if (itGroup == m_mapGroups.end())
        itGroup = m_mapGroups.emplace(std::make_pair(nStart, nFinish), XGroup{++nArrivals, 0}).first;
    itGroup->second.nCount++;
    // Appended out of order on purpose: m_nInOrder stays as it is, and that marks the tail for
    // GetEntries to sort.
    m_arEntries.push_back(XEntry{key, nStart, nFinish, itGroup->second.nOrder, ++nArrivals});
}

// Searches by pointer and uses the minutes stored in the entry, so the group is found even if the
// appointment's own times have changed since it was added.
BOOL CQVTPAppointmentStorage::XDayList::Remove(CQVTPAppointment* pApp)
{
    auto it = std::find_if(m_arEntries.begin(), m_arEntries.end(),
                           [&](const XEntry& entry) { return entry.key.pApp == pApp; });
    if (it == m_arEntries.end())
        return FALSE;
    auto itGroup = m_mapGroups.find(std::make_pair(it->nStart, it->nFinish));
    // The group goes with its last member, so a later appointment with the same times draws a new
    // order number instead of taking the old place.
    if (itGroup != m_mapGroups.end() && --itGroup->second.nCount == 0)
        m_mapGroups.erase(itGroup);
    // Losing an entry from the sorted front shortens that front by one; an entry from the tail
    // leaves it alone. This has to come before the erase, which invalidates the iterator.
    if (static_cast<size_t>(it - m_arEntries.begin()) < m_nInOrder)
        m_nInOrder--;
    m_arEntries.erase(it);
    return TRUE;
}

// Puts the entries in order when they are asked for and not on each add. The first m_nInOrder
// entries are already sorted, so after 3 adds to a list of 100 just those 3 are sorted and then
// merged in. The reference shows the live list, so it should not be held across an add or a
// remove.
const std::vector<CQVTPAppointmentStorage::XDayList::XEntry>& CQVTPAppointmentStorage::XDayList::GetEntries() const
{
    if (m_nInOrder < m_arEntries.size())
    {
        const auto itNewcomers = m_arEntries.begin() + static_cast<std::ptrdiff_t>(m_nInOrder);
        std::sort(itNewcomers, m_arEntries.end());
        std::inplace_merge(m_arEntries.begin(), itNewcomers, m_arEntries.end());
        m_nInOrder = m_arEntries.size();
    }
    return m_arEntries;
}

// Refreshes the cached sort keys from the appointments unless that was already done at this change
// count. The appointments are read through the stored pointers, so one must leave the list before
// it is freed.
void CQVTPAppointmentStorage::XDayList::RereadKeys(unsigned long long nChanges)
{
    if (m_nKeysReadAt == nChanges)
        return;
    for (XEntry& entry : m_arEntries)
        entry.key = CQVTPAppointment::OrderKeyOf(entry.key.pApp);
    m_nKeysReadAt = nChanges;
}

// ---- single storage -----------------------------------------------------------------------------
CQVTPAppointmentStorage::~CQVTPAppointmentStorage()
{
    // Calls this class's own version by name, since a destructor does not dispatch to a derived
    // class. Stored objects are freed only if m_bAutoDelete is set.
    CQVTPAppointmentStorage::RemoveAllAppointments();
}

// Looks up without creating, so asking about an empty day adds nothing to the maps. The pointer is
// good until Unlink drops the list along with its last appointment.
CQVTPAppointmentStorage::XDayList* CQVTPAppointmentStorage::FindDayList(const COleDateTime& date)
{
    auto itYear = m_mapYears.find(date.GetYear());
    if (itYear == m_mapYears.end())
        return NULL;
    auto itDay = itYear->second.find(date.GetDayOfYear());
    return itDay != itYear->second.end() ? &itDay->second : NULL;
}

// Gives the appointments that start on this day. One that runs in from an earlier day is not among
// them; QueryAppointments finds those through the multi-day list.
void CQVTPAppointmentStorage::GetDayList(const COleDateTime& day, CQVTPAppointmentArray& arResult) const
{
    arResult.RemoveAll();
    auto itYear = m_mapYears.find(day.GetYear());
    if (itYear == m_mapYears.end())
        return;
    auto itDay = itYear->second.find(day.GetDayOfYear());
    if (itDay == itYear->second.end())
        return;
    itDay->second.ForEach([&](CQVTPAppointment* pApp) { arResult.Add(pApp); });
}

// On TRUE the storage has taken the appointment over, and for an occurrence of a known series the
// object has already been deleted. On FALSE it still belongs to the caller.
BOOL CQVTPAppointmentStorage::AddAppointment(CQVTPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    // AddRecurring refuses just one case, an occurrence whose series or pattern is missing, so
    // nothing but such an occurrence falls through to the plain path.
    if (pApp->IsRecurring() && AddRecurring(pApp))
        return TRUE;
    // An occurrence whose series is not here is kept as a plain appointment: query callers free
    // the occurrences they receive, and would free a stored object still flagged as one.
    if (pApp->IsOccurrence())
        pApp->RemoveRecurrence();

    const COleDateTime& start = pApp->GetStart();
    const COleDateTime& finish = pApp->GetFinish();
    const XOrderKey key = CQVTPAppointment::OrderKeyOf(pApp);
    // After the last appointment of the same times (seconds aside), else after the others of
    // its start minute.
    m_mapYears[start.GetYear()][start.GetDayOfYear()].Add(key, MinuteOfDay(start), MinuteOfDay(finish), m_nArrivals);
    // Paired with DetachIndex in Unlink and RemoveAllAppointments; a new way out of the lists has
    // to keep the pair balanced.
    pApp->AttachIndex();

    // The day lists know the start day alone. An appointment from 3 May 22:00 to 4 May 02:00 is
    // filed under 3 May, and a query for 4 May finds it through this second list.
    if (!IsSameDay(start, finish))
    {
        // The list is sorted: inserting after its equals gives the order a stable sort of the
        // whole list would, without sorting it again on every add.
        auto itPlace = std::upper_bound(m_arMultiDay.begin(), m_arMultiDay.end(), pApp,
                                        [](const CQVTPAppointment* a, const XMultiDay& b) {
                                            return CQVTPAppointment::CompareAppointments(a, b.key.pApp) < 0;
                                        });
        // The times, the resource and the all-day flag are copied here, and queries later refresh
        // just the key. A change to the others has to go through UpdateAppointment to reach this
        // entry.
        m_arMultiDay.insert(itPlace, XMultiDay{key, key.nResourceId, key.nStartDay, key.start, finish, pApp->IsAllDay()});
    }
    return TRUE;
}

// Stores a series under its id, or folds an occurrence into its series as an exception. The
// occurrence object is deleted once its properties are recorded, so the caller must not touch it
// after TRUE.
BOOL CQVTPAppointmentStorage::AddRecurring(CQVTPAppointment* pApp)
{
    if (pApp->IsOccurrence())
    {
        CQVTPAppointment* pSeries = FindRecurringById(pApp->GetRecurrenceId());
        if (pSeries == NULL || pSeries->GetRecurrence() == NULL)
            return FALSE;
        RecordClone(pApp, FALSE);
        delete pApp;
        return TRUE;
    }
    // Id 0 means not yet numbered. With the last id at 4, such a series becomes 5; if one then
    // arrives with id 9, the counter moves up to 9 and the next new series gets 10, so ids read
    // from elsewhere do not collide with new ones.
    DWORD dwId = static_cast<DWORD>(pApp->GetRecurrenceId());
    if (dwId == 0)
    {
        dwId = ++m_dwLastRecurrenceId;
        pApp->SetRecurrenceId(dwId);
    }
    else if (dwId > m_dwLastRecurrenceId)
    {
        m_dwLastRecurrenceId = dwId;
    }
    auto it = m_mapSeries.find(dwId);
    // A different series under the same id is replaced and, with auto-delete on, freed. Adding the
    // same object again must not free it, hence the pointer test.
    if (it != m_mapSeries.end() && it->second != pApp && m_bAutoDelete)
        delete it->second;
    m_mapSeries[dwId] = pApp;
    return TRUE;
}

// Saves the occurrence's present properties in its series as the exception for its occurrence
// date, marked as deleted or changed. Without a series or a pattern it does nothing, and the clone
// stays with the caller either way.
void CQVTPAppointmentStorage::RecordClone(CQVTPAppointment* pClone, BOOL bDeleted)
{
    CQVTPAppointment* pSeries = FindRecurringById(pClone->GetRecurrenceId());
    if (pSeries == NULL || pSeries->GetRecurrence() == NULL)
        return;
    CQVTPAppointmentPropertyList props;
    pClone->StoreProperties(props);
    pSeries->GetRecurrence()->SetException(pClone->GetOccurrenceDate(), props, bDeleted);
}

// Refiles an appointment whose times have already been changed. dtOld is the start it was filed
// under; a zero date means that the start day has not moved. For a move from 3 May to 5 May the
// interval is set back to 3 May for the removal, then restored so that the add files it under 5
// May.
BOOL CQVTPAppointmentStorage::UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bForce)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurring())
        return UpdateRecurring(pApp, dtOld);

    // With auto-delete left on, RemoveAppointment would free the object that is about to be added
    // again. Both ways out below restore the flag.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Copies, not references, because SetInterval is about to overwrite the appointment's own
    // times.
    const COleDateTime start = pApp->GetStart();
    const COleDateTime finish = pApp->GetFinish();
    if (!IsZeroDate(dtOld))
        pApp->SetInterval(dtOld, dtOld);
    // Not found under the old date: the new times are put back and the call fails, unless bForce
    // asks for the appointment to be added anyway.
    if (!RemoveAppointment(pApp) && !bForce)
    {
        pApp->SetInterval(start, finish);
        m_bAutoDelete = bAutoDelete;
        return FALSE;
    }
    pApp->SetInterval(start, finish);
    AddAppointment(pApp);
    m_bAutoDelete = bAutoDelete;
    return TRUE;
}

// A changed occurrence is written to its series as an exception but, unlike in AddRecurring, stays
// alive. A changed series needs no refiling, as it is kept by id and expanded afresh by each
// query.
BOOL CQVTPAppointmentStorage::UpdateRecurring(CQVTPAppointment* pApp, const COleDateTime&)
{
    if (pApp->IsOccurrence())
        RecordClone(pApp, FALSE);
    return TRUE;
}

// Takes an appointment out of the day lists and the multi-day list without freeing it. The lookup
// goes by the present start, which must be on the day it was filed under; otherwise it returns
// FALSE with nothing changed.
BOOL CQVTPAppointmentStorage::Unlink(CQVTPAppointment* pApp)
{
    const COleDateTime& start = pApp->GetStart();
    auto itYear = m_mapYears.find(start.GetYear());
    if (itYear == m_mapYears.end())
        return FALSE;
    auto itDay = itYear->second.find(start.GetDayOfYear());
    if (itDay == itYear->second.end())
        return FALSE;
    XDayList& list = itDay->second;
    if (!list.Remove(pApp))
        return FALSE;
    pApp->DetachIndex();
    // Empty days and years are dropped, so the maps hold no list without appointments.
    if (list.IsEmpty())
    {
        itYear->second.erase(itDay);
        if (itYear->second.empty())
            m_mapYears.erase(itYear);
    }
    // Searched by pointer and not by dates, because during an update both times are temporarily
    // the old start and no longer show that the appointment spans days.
    auto itMulti = std::find_if(m_arMultiDay.begin(), m_arMultiDay.end(),
                                [&](const XMultiDay& entry) { return entry.key.pApp == pApp; });
    if (itMulti != m_arMultiDay.end())
        m_arMultiDay.erase(itMulti);
    return TRUE;
}

// TRUE with auto-delete on means that the object is gone. On FALSE it was not found and is
// untouched.
BOOL CQVTPAppointmentStorage::RemoveAppointment(CQVTPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurring())
        return RemoveRecurring(pApp);
    if (!Unlink(pApp))
        return FALSE;
    if (m_bAutoDelete)
        delete pApp;
    return TRUE;
}

// Removing one occurrence records a deleted exception, so the series stops producing it, and frees
// the object whatever m_bAutoDelete says, since occurrences are made for the caller and not stored
// here. An unknown series id still returns TRUE.
BOOL CQVTPAppointmentStorage::RemoveRecurring(CQVTPAppointment* pApp)
{
    if (pApp->IsOccurrence())
    {
        RecordClone(pApp, TRUE);
        delete pApp;
        return TRUE;
    }
    auto it = m_mapSeries.find(static_cast<DWORD>(pApp->GetRecurrenceId()));
    if (it != m_mapSeries.end())
    {
        CQVTPAppointment* pSeries = it->second;
        m_mapSeries.erase(it);
        if (m_bAutoDelete)
            delete pSeries;
    }
    return TRUE;
}

BOOL CQVTPAppointmentStorage::RemoveAllRecurring()
{
    if (m_bAutoDelete)
    {
        for (auto& entry : m_mapSeries)
            delete entry.second;
    }
    // The id counter is not reset, so series added later do not reuse the ids of those removed.
    m_mapSeries.clear();
    return TRUE;
}

// Frees or detaches through the day lists alone. The multi-day list points to the same objects, so
// it is just cleared; deleting through it too would free them twice.
BOOL CQVTPAppointmentStorage::RemoveAllAppointments()
{
    RemoveAllRecurring();
    for (auto& year : m_mapYears)
        for (auto& day : year.second)
            day.second.ForEach([this](CQVTPAppointment* pApp) {
                if (m_bAutoDelete)
                    delete pApp;
                else
                    pApp->DetachIndex();
            });
    m_mapYears.clear();
    m_arMultiDay.clear();
    m_nMultiDayKeysReadAt = CQVTPAppointment::GetIndexedOrderChanges();
    return TRUE;
}

CQVTPAppointment* CQVTPAppointmentStorage::FindRecurringById(DWORD_PTR dwId) const
{
    auto it = m_mapSeries.find(static_cast<DWORD>(dwId));
    return it != m_mapSeries.end() ? it->second : NULL;
}

// Tells whether arApps is still the answer of the last QueryAppointments: same length, same
// pointers in the same places, and no change to the indexed order since. The pointers are compared
// without being followed.
BOOL CQVTPAppointmentStorage::IsOrderedAnswer(const CQVTPAppointmentArray& arApps) const
{
    if (!m_bAnswerInOrder || m_nAnswerAt != CQVTPAppointment::GetIndexedOrderChanges() ||
        static_cast<size_t>(arApps.GetSize()) != m_arQueryKeys.size())
        return FALSE;
    for (size_t i = 0; i < m_arQueryKeys.size(); i++)
    {
        if (arApps[static_cast<INT_PTR>(i)] != m_arQueryKeys[i].pApp)
            return FALSE;
    }
    return TRUE;
}

// Replaces arResult with the occurrences of the series, the appointments that start on the days of
// the range, and those that reach in from earlier days, sorted together by key. Occurrences belong
// to the caller, while stored appointments stay with the storage.
void CQVTPAppointmentStorage::QueryAppointments(CQVTPAppointmentArray& arResult, const COleDateTime& dtFrom,
                                                const COleDateTime& dtTo)
{
    arResult.RemoveAll();
    // The answer is ordered by the keys: those read are made what the appointments hold now.
    const unsigned long long nChanges = CQVTPAppointment::GetIndexedOrderChanges();
    if (m_nMultiDayKeysReadAt != nChanges)
    {
        for (XMultiDay& entry : m_arMultiDay)
            entry.key = CQVTPAppointment::OrderKeyOf(entry.key.pApp);
        m_nMultiDayKeysReadAt = nChanges;
    }
    // Works directly in the member, which stays behind as the record that IsOrderedAnswer checks
    // against and keeps its memory for the next query.
    std::vector<XOrderKey>& keys = m_arQueryKeys;
    keys.clear();
    for (auto& entry : m_mapSeries)
    {
        CQVTPRecurrence* pRecurrence = entry.second->GetRecurrence();
        if (pRecurrence == NULL)
            continue;
        CQVTPAppointmentArray arOccurrences;
        pRecurrence->QueryOccurrences(arOccurrences, dtFrom, dtTo);
        for (INT_PTR i = 0; i < arOccurrences.GetSize(); i++)
            keys.push_back(CQVTPAppointment::OrderKeyOf(arOccurrences[i]));
    }

    // The day lists of the range, by start day alone.
    const double dDays = WholeDays(dtFrom, dtTo) + 1;
    for (double i = 0; i < dDays; i++)
    {
        const COleDateTime day = AddDays(dtFrom, i);
        // Stepping past the last date that can be represented ends the walk.
        if (!IsValid(day))
            break;
        if (XDayList* pList = FindDayList(day))
        {
            pList->RereadKeys(nChanges);
            for (const XDayList::XEntry& entry : pList->GetEntries())
                keys.push_back(entry.key);
        }
    }

    // Appointments that started on an earlier day and reach into the range (those of from's
    // own day came with its list, whatever their time).
    const COleDateTime fromMidnight = MidnightOf(dtFrom);
    const long long nFromDay = DayNumber(dtFrom);
    for (auto it = m_arMultiDay.begin(); it != m_arMultiDay.end(); ++it)
    {
        const XMultiDay& entry = *it;
        const COleDateTime& start = entry.start;
        const COleDateTime& finish = entry.finish;
        // The day test matters when from is not midnight: with from at 4 May 12:00, an appointment
        // that began on 4 May at 09:00 starts before it but has already come from that day's list.
        if (!IsValid(start) || !IsValid(dtFrom) || !(start < dtFrom) ||
            (nFromDay != kNoDay && entry.nStartDay >= nFromDay))
        {
            // The list runs by resource, then by start: the rest of this resource starts later,
            // but the next resource starts again from its earliest.
            const UINT nResourceId = entry.nResourceId;
            // With three entries of resource 1 and the second one too late, the search from index
            // 1 gives index 3, the first entry of resource 2. The step back to 2 is undone by the
            // loop's own increment.
            it = std::partition_point(it, m_arMultiDay.end(),
                                      [nResourceId](const XMultiDay& e) { return e.nResourceId == nResourceId; });
            if (it == m_arMultiDay.end())
                break;
            --it;
            continue;
        }
        // An all-day appointment lasts to the end of its last day, which its finish starts.
        const bool bLastDayIsFromDay = entry.bAllDay && IsSameDay(finish, dtFrom);
        // Kept if it finishes inside the range or beyond it. The last test is for all-day entries:
        // one whose finish is 4 May 00:00 still covers 4 May when from is 4 May 08:00, though its
        // finish lies before from.
        const bool bCandidate = (dtFrom <= finish && finish <= dtTo) || (IsValid(dtTo) && IsValid(finish) && finish > dtTo) ||
                                bLastDayIsFromDay;
        if (!bCandidate)
            continue;
        // An appointment that ends exactly at midnight does not take up the day that begins then:
        // 3 May 22:00 to 4 May 00:00 is left out of a query for 4 May.
        if (IsSameMoment(finish, fromMidnight) && !entry.bAllDay)
            continue;
        keys.push_back(entry.key);
    }

    m_bAnswerInOrder = CQVTPAppointment::SortOrderKeys(keys.data(), keys.size());
    // The count read at the start is stored, so a change made while the query ran also makes
    // IsOrderedAnswer say no.
    m_nAnswerAt = nChanges;
    arResult.SetSize(static_cast<INT_PTR>(keys.size()));
    for (size_t i = 0; i < keys.size(); i++)
        arResult[static_cast<INT_PTR>(i)] = const_cast<CQVTPAppointment*>(keys[i].pApp);
}

std::vector<CQVTPAppointment*> CQVTPAppointmentStorage::GetMultiDayList() const
{
    std::vector<CQVTPAppointment*> arResult;
    for (const XMultiDay& entry : m_arMultiDay)
        arResult.push_back(const_cast<CQVTPAppointment*>(entry.key.pApp));
    return arResult;
}

// Appends without clearing arResult and gives the stored series themselves, not their occurrences.
// The objects still belong to the storage.
void CQVTPAppointmentStorage::QueryAllAppointments(CQVTPAppointmentArray& arResult)
{
    for (auto& year : m_mapYears)
        for (auto& day : year.second)
            day.second.ForEach([&](CQVTPAppointment* pApp) { arResult.Add(pApp); });
    for (auto& entry : m_mapSeries)
        arResult.Add(entry.second);
}

// ---- resource storage ---------------------------------------------------------------------------
CQVTPAppointmentMultiStorage::~CQVTPAppointmentMultiStorage()
{
    for (auto& entry : m_mapResources)
    {
        // One flag covers both the storage and its info object; without it both are left to
        // whoever registered them.
        if (entry.second.bAutoDelete)
        {
            delete entry.second.pStorage;
            delete entry.second.pInfo;
        }
    }
    m_mapResources.clear();
}

// The appointment's own resource id wins and the current one fills in for 0. With current 3, an
// appointment with id 0 goes to 3 and one with id 5 to 5. The result is NULL if that id is not
// registered.
CQVTPAppointmentBaseStorage* CQVTPAppointmentMultiStorage::TargetOf(CQVTPAppointment* pApp, UINT* pnResolved) const
{
    const UINT nId = pApp->GetResourceId() != 0 ? pApp->GetResourceId() : m_nCurrentResourceId;
    if (pnResolved != NULL)
        *pnResolved = nId;
    return GetResourceStorage(nId);
}

BOOL CQVTPAppointmentMultiStorage::AddAppointment(CQVTPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    UINT nId = 0;
    CQVTPAppointmentBaseStorage* pStorage = TargetOf(pApp, &nId);
    if (pStorage == NULL)
        return FALSE;
    // Writes the resolved id back before the add, because the storage copies it into its multi-day
    // entries, and because later updates and removals must find the same storage after the current
    // resource changes.
    pApp->SetResourceId(nId);
    return pStorage->AddAppointment(pApp);
}

// The storage is chosen by the id the appointment holds now, so an appointment moved to another
// resource must first be removed under its old id.
BOOL CQVTPAppointmentMultiStorage::UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bForce)
{
    CQVTPAppointmentBaseStorage* pStorage = pApp != NULL ? TargetOf(pApp) : NULL;
    return pStorage != NULL && pStorage->UpdateAppointment(pApp, dtOld, bForce);
}

BOOL CQVTPAppointmentMultiStorage::RemoveAppointment(CQVTPAppointment* pApp)
{
    CQVTPAppointmentBaseStorage* pStorage = pApp != NULL ? TargetOf(pApp) : NULL;
    return pStorage != NULL && pStorage->RemoveAppointment(pApp);
}

// Empties the current resource, or each one when the current id is 0. The resources themselves
// stay registered.
BOOL CQVTPAppointmentMultiStorage::RemoveAllAppointments()
{
    if (m_nCurrentResourceId != 0)
    {
        CQVTPAppointmentBaseStorage* pStorage = GetResourceStorage(m_nCurrentResourceId);
        return pStorage != NULL && pStorage->RemoveAllAppointments();
    }
    for (auto& entry : m_mapResources)
    {
        if (entry.second.pStorage != NULL)
            entry.second.pStorage->RemoveAllAppointments();
    }
    return TRUE;
}

void CQVTPAppointmentMultiStorage::QueryAppointments(CQVTPAppointmentArray& arResult, const COleDateTime& dtFrom,
                                                     const COleDateTime& dtTo)
{
    if (m_nCurrentResourceId != 0)
    {
        if (CQVTPAppointmentBaseStorage* pStorage = GetResourceStorage(m_nCurrentResourceId))
            pStorage->QueryAppointments(arResult, dtFrom, dtTo);
        return;
    }
    for (auto& entry : m_mapResources)
    {
        if (entry.second.pStorage == NULL)
            continue;
        // The single storage clears the array it is given, so each resource needs an array of its
        // own to keep the earlier parts. The parts are sorted within themselves but not across
        // resources.
        CQVTPAppointmentArray arPart;
        entry.second.pStorage->QueryAppointments(arPart, dtFrom, dtTo);
        arResult.Append(arPart);
    }
}

void CQVTPAppointmentMultiStorage::QueryAllAppointments(CQVTPAppointmentArray& arResult)
{
    if (m_nCurrentResourceId != 0)
    {
        if (CQVTPAppointmentBaseStorage* pStorage = GetResourceStorage(m_nCurrentResourceId))
            pStorage->QueryAllAppointments(arResult);
        return;
    }
    for (auto& entry : m_mapResources)
    {
        if (entry.second.pStorage == NULL)
            continue;
        CQVTPAppointmentArray arPart;
        entry.second.pStorage->QueryAllAppointments(arPart);
        arResult.Append(arPart);
    }
}

BOOL CQVTPAppointmentMultiStorage::IsEmpty() const
{
    // With no current resource this asks whether resources are registered, not whether they hold
    // appointments.
    if (m_nCurrentResourceId == 0)
        return m_mapResources.empty();
    CQVTPAppointmentBaseStorage* pStorage = GetResourceStorage(m_nCurrentResourceId);
    return pStorage != NULL && pStorage->IsEmpty();
}

// Looks in the current resource alone, since each single storage numbers its series separately and
// one id may occur in several. With current id 0 the result is NULL.
CQVTPAppointment* CQVTPAppointmentMultiStorage::FindRecurringById(DWORD_PTR dwId) const
{
    CQVTPAppointmentBaseStorage* pStorage = GetResourceStorage(m_nCurrentResourceId);
    return pStorage != NULL ? pStorage->FindRecurringById(dwId) : NULL;
}

// Id 0 is refused because it stands for no particular resource. On FALSE the storage and the info
// object still belong to the caller, whatever bAutoDelete says.
BOOL CQVTPAppointmentMultiStorage::AddResource(UINT nId, CQVTPAppointmentBaseStorage* pStorage, CObject* pInfo,
                                               BOOL bAutoDelete)
{
    if (nId == 0 || pStorage == NULL || m_mapResources.count(nId) != 0)
        return FALSE;
    m_mapResources[nId] = XResource{pStorage, pInfo, bAutoDelete};
    // The first resource registered becomes the current one.
    if (m_mapResources.size() == 1)
        m_nCurrentResourceId = nId;
    return TRUE;
}

BOOL CQVTPAppointmentMultiStorage::RemoveResource(UINT nId)
{
    auto it = m_mapResources.find(nId);
    if (it == m_mapResources.end())
        return FALSE;
    // Copied because the erase destroys the entry; the objects are then freed when the map no
    // longer points to them.
    const XResource resource = it->second;
    m_mapResources.erase(it);
    if (resource.bAutoDelete)
    {
        delete resource.pStorage;
        delete resource.pInfo;
    }
    // Falls back to 0, so queries then cover the remaining resources.
    if (m_nCurrentResourceId == nId)
        m_nCurrentResourceId = 0;
    return TRUE;
}

CQVTPAppointmentBaseStorage* CQVTPAppointmentMultiStorage::GetResourceStorage(UINT nId) const
{
    auto it = m_mapResources.find(nId);
    return it != m_mapResources.end() ? it->second.pStorage : NULL;
}

CObject* CQVTPAppointmentMultiStorage::GetResourceInfo(UINT nId) const
{
    auto it = m_mapResources.find(nId);
    return it != m_mapResources.end() ? it->second.pInfo : NULL;
}

void CQVTPAppointmentMultiStorage::GetResourceIds(CArray<UINT, UINT>& arIds) const
{
    arIds.RemoveAll();
    for (const auto& entry : m_mapResources)
        arIds.Add(entry.first);
    SortResourceIds(arIds.GetData(), arIds.GetSize());
}

void CQVTPAppointmentMultiStorage::SortResourceIds(UINT* pIds, INT_PTR nCount)
{
    // The array's data pointer may be NULL when there are no ids.
    if (pIds != NULL && nCount > 1)
        std::sort(pIds, pIds + nCount);
}

// 0 is accepted at any time; an unknown id is refused and the current one stays.
BOOL CQVTPAppointmentMultiStorage::SetCurrentResourceId(UINT nId)
{
    if (nId != 0 && m_mapResources.count(nId) == 0)
        return FALSE;
    m_nCurrentResourceId = nId;
    return TRUE;
}
