// Appointment storages: the planner keeps its appointments in one of these. Ordinary
// appointments are indexed by the day they start on, series are kept apart, and range queries
// answer the appointments of the range plus new occurrences of every series.
#ifndef VORNA_TOOLKIT_QVTPAPPOINTMENTSTORAGE_H
#define VORNA_TOOLKIT_QVTPAPPOINTMENTSTORAGE_H

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include "QVTPAppointment.h"

#include <map>
#include <vector>

typedef CArray<CQVTPAppointment*, CQVTPAppointment*> CQVTPAppointmentArray;

class CQVTPAppointmentBaseStorage : public CObject
{
    DECLARE_DYNAMIC(CQVTPAppointmentBaseStorage)
public:
    ~CQVTPAppointmentBaseStorage() override = default;

    virtual BOOL AddAppointment(CQVTPAppointment* pApp) = 0;
    // Re-indexes an appointment whose dates changed; dtOld is the date it is indexed under
    // (the empty date: its current start).
    virtual BOOL UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bForce) = 0;
    virtual BOOL RemoveAppointment(CQVTPAppointment* pApp) = 0;
    virtual BOOL RemoveAllAppointments() = 0;
    // Appends the appointments of the range and new occurrences (owned by the caller).
    virtual void QueryAppointments(CQVTPAppointmentArray& arResult, const COleDateTime& dtFrom,
                                   const COleDateTime& dtTo) = 0;
    virtual void QueryAllAppointments(CQVTPAppointmentArray& arResult) = 0;
    virtual BOOL IsEmpty() const = 0;
    virtual CQVTPAppointment* FindRecurringById(DWORD_PTR dwId) const = 0;
};

class CQVTPAppointmentStorage : public CQVTPAppointmentBaseStorage
{
    DECLARE_DYNCREATE(CQVTPAppointmentStorage)
public:
    CQVTPAppointmentStorage() = default;
    ~CQVTPAppointmentStorage() override;
    CQVTPAppointmentStorage(const CQVTPAppointmentStorage&) = delete;
    CQVTPAppointmentStorage& operator=(const CQVTPAppointmentStorage&) = delete;

    BOOL AddAppointment(CQVTPAppointment* pApp) override;
    BOOL UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bForce) override;
    BOOL RemoveAppointment(CQVTPAppointment* pApp) override;
    BOOL RemoveAllAppointments() override;
    void QueryAppointments(CQVTPAppointmentArray& arResult, const COleDateTime& dtFrom, const COleDateTime& dtTo) override;
    void QueryAllAppointments(CQVTPAppointmentArray& arResult) override;
    BOOL IsEmpty() const override { return m_mapYears.empty(); }
    CQVTPAppointment* FindRecurringById(DWORD_PTR dwId) const override;

    // A series is kept in the series map; an occurrence becomes a changed occurrence of its
    // series (and is deleted). FALSE for an occurrence whose series is not stored.
    virtual BOOL AddRecurring(CQVTPAppointment* pApp);
    virtual BOOL UpdateRecurring(CQVTPAppointment* pApp, const COleDateTime& dtOld);
    virtual BOOL RemoveRecurring(CQVTPAppointment* pApp);
    virtual BOOL RemoveAllRecurring();

    void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    DWORD GetLastRecurrenceId() const { return m_dwLastRecurrenceId; }
    // The appointments of one day in their order, and the multi-day list (for inspection).
    void GetDayList(const COleDateTime& day, CQVTPAppointmentArray& arResult) const;
    std::vector<CQVTPAppointment*> GetMultiDayList() const;
    // TRUE when the array holds this storage's last answer as given, and no indexed
    // appointment changed its order since: it is in the order SortAppointments gives, and the
    // caller need not sort it again.
    BOOL IsOrderedAnswer(const CQVTPAppointmentArray& arApps) const;

private:
    typedef CQVTPAppointment::XOrderKey XOrderKey;

    // The appointments starting on one day, by start minute; those of the same start and
    // finish minutes kept together in their order of arrival, each such group after the
    // groups of its start minute that were there before it. Each entry keeps the order key its
    // appointment had when indexed, side by side with the others: a query reads one run of
    // memory and orders its answer without opening the appointments, which in a planner of
    // thousands no longer sit in the processor's cache. An add appends (the log of the day's
    // groups, not a walk along the list); the next reading sorts the newcomers in.
    class XDayList
    {
    public:
        struct XEntry
        {
            XOrderKey key;
            int nStart, nFinish;  // minutes of the day
            unsigned long long nGroup, nArrival;
            bool operator<(const XEntry& other) const
            {
                if (nStart != other.nStart)
                    return nStart < other.nStart;
                return nGroup != other.nGroup ? nGroup < other.nGroup : nArrival < other.nArrival;
            }
        };
        void Add(const XOrderKey& key, int nStart, int nFinish, unsigned long long& nArrivals);
        BOOL Remove(CQVTPAppointment* pApp);
        BOOL IsEmpty() const { return m_arEntries.empty(); }
        const std::vector<XEntry>& GetEntries() const;
        // Reads the entries' order keys from their appointments again when indexed
        // appointments changed since they were last read (the count of such changes).
        void RereadKeys(unsigned long long nChanges);
        template <class Fn>
        void ForEach(Fn fn) const
        {
            for (const XEntry& entry : GetEntries())
                fn(const_cast<CQVTPAppointment*>(entry.key.pApp));
        }

    private:
        struct XGroup
        {
            unsigned long long nOrder;
            size_t nCount;
        };
        mutable std::vector<XEntry> m_arEntries;
        mutable size_t m_nInOrder = 0;  // the entries before this one are in order
        std::map<std::pair<int, int>, XGroup> m_mapGroups;  // (start, finish minute) -> group
        unsigned long long m_nKeysReadAt = CQVTPAppointment::GetIndexedOrderChanges();
    };
    typedef std::map<int, XDayList> YearMap;  // day of the year -> appointments

    // An appointment reaching past its start day, with what a query decides by as it was
    // indexed (the list's order), and its order key, read again after changes.
    struct XMultiDay
    {
        XOrderKey key;
        UINT nResourceId;
        long long nStartDay;
        COleDateTime start;
        COleDateTime finish;
        BOOL bAllDay;
    };

    XDayList* FindDayList(const COleDateTime& date);
    // Takes the appointment out of the day index and the multi-day list; FALSE when it is
    // not under its start day.
    BOOL Unlink(CQVTPAppointment* pApp);
    void RecordClone(CQVTPAppointment* pClone, BOOL bDeleted);

    BOOL m_bAutoDelete = TRUE;
    std::map<int, YearMap> m_mapYears;
    unsigned long long m_nArrivals = 0;
    std::vector<XMultiDay> m_arMultiDay;  // in the order of CompareAppointments
    DWORD m_dwLastRecurrenceId = 0;
    std::map<DWORD, CQVTPAppointment*> m_mapSeries;
    // A query's keys, kept for the next query: fresh lists of thousands come as fresh pages.
    std::vector<XOrderKey> m_arQueryKeys;
    // The count of changes to indexed appointments the multi-day keys are as of, and the
    // last answer; whether that answer ended in order.
    unsigned long long m_nMultiDayKeysReadAt = CQVTPAppointment::GetIndexedOrderChanges();
    unsigned long long m_nAnswerAt = 0;
    bool m_bAnswerInOrder = false;
};

class CQVTPAppointmentBaseMultiStorage : public CQVTPAppointmentBaseStorage
{
    DECLARE_DYNAMIC(CQVTPAppointmentBaseMultiStorage)
public:
    virtual BOOL AddResource(UINT nId, CQVTPAppointmentBaseStorage* pStorage, CObject* pInfo, BOOL bAutoDelete) = 0;
    virtual BOOL RemoveResource(UINT nId) = 0;
    virtual CQVTPAppointmentBaseStorage* GetResourceStorage(UINT nId) const = 0;
    virtual INT_PTR GetResourceCount() const = 0;
    virtual void GetResourceIds(CArray<UINT, UINT>& arIds) const = 0;
    virtual CObject* GetResourceInfo(UINT nId) const = 0;
    virtual BOOL SetCurrentResourceId(UINT nId) = 0;
    virtual UINT GetCurrentResourceId() const = 0;
};

class CQVTPAppointmentMultiStorage : public CQVTPAppointmentBaseMultiStorage
{
    DECLARE_DYNCREATE(CQVTPAppointmentMultiStorage)
public:
    CQVTPAppointmentMultiStorage() = default;
    ~CQVTPAppointmentMultiStorage() override;
    CQVTPAppointmentMultiStorage(const CQVTPAppointmentMultiStorage&) = delete;
    CQVTPAppointmentMultiStorage& operator=(const CQVTPAppointmentMultiStorage&) = delete;

    BOOL AddAppointment(CQVTPAppointment* pApp) override;
    BOOL UpdateAppointment(CQVTPAppointment* pApp, const COleDateTime& dtOld, BOOL bForce) override;
    BOOL RemoveAppointment(CQVTPAppointment* pApp) override;
    BOOL RemoveAllAppointments() override;
    void QueryAppointments(CQVTPAppointmentArray& arResult, const COleDateTime& dtFrom, const COleDateTime& dtTo) override;
    void QueryAllAppointments(CQVTPAppointmentArray& arResult) override;
    BOOL IsEmpty() const override;
    CQVTPAppointment* FindRecurringById(DWORD_PTR dwId) const override;

    BOOL AddResource(UINT nId, CQVTPAppointmentBaseStorage* pStorage, CObject* pInfo, BOOL bAutoDelete) override;
    BOOL RemoveResource(UINT nId) override;
    CQVTPAppointmentBaseStorage* GetResourceStorage(UINT nId) const override;
    INT_PTR GetResourceCount() const override { return static_cast<INT_PTR>(m_mapResources.size()); }
    void GetResourceIds(CArray<UINT, UINT>& arIds) const override;
    CObject* GetResourceInfo(UINT nId) const override;
    BOOL SetCurrentResourceId(UINT nId) override;
    UINT GetCurrentResourceId() const override { return m_nCurrentResourceId; }

    static void SortResourceIds(UINT* pIds, INT_PTR nCount);

private:
    struct XResource
    {
        CQVTPAppointmentBaseStorage* pStorage;
        CObject* pInfo;
        BOOL bAutoDelete;
    };
    // The storage of the appointment's resource, or of the current one for resource 0.
    CQVTPAppointmentBaseStorage* TargetOf(CQVTPAppointment* pApp, UINT* pnResolved = NULL) const;

    std::map<UINT, XResource> m_mapResources;
    UINT m_nCurrentResourceId = 0;
};

#endif  // VORNA_TOOLKIT_QVTPAPPOINTMENTSTORAGE_H
