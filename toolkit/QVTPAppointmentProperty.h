// Appointment properties: typed values under numeric ids. Appointments, recurrence rules and
// recurrence exceptions copy, compare and store their settings through these lists.
#ifndef VORNA_TOOLKIT_QVTPAPPOINTMENTPROPERTY_H
#define VORNA_TOOLKIT_QVTPAPPOINTMENTPROPERTY_H

#include <afx.h>
#include <afxcoll.h>
#include <afxdisp.h>

#include "QVTPPlannerArchive.h"

// One value of a property list. The base holds nothing and equals only itself.
class CQVTPAppointmentBaseProperty : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPAppointmentBaseProperty)
public:
    CQVTPAppointmentBaseProperty() = default;

    void Serialize(CArchive& ar) override;
    virtual BOOL IsValid() const { return FALSE; }
    // Takes the other property's value when it is of a kind this one understands.
    virtual CQVTPAppointmentBaseProperty* CopyFrom(const CQVTPAppointmentBaseProperty& other);
    virtual BOOL IsEqual(const CQVTPAppointmentBaseProperty& other) const { return this == &other; }
    virtual BOOL IsDifferent(const CQVTPAppointmentBaseProperty& other) const { return !IsEqual(other); }
};

// A scalar value held as an automation variant: dates, reals, integers, flags and texts.
class CQVTPAppointmentProperty : public CQVTPAppointmentBaseProperty
{
    DECLARE_SERIAL(CQVTPAppointmentProperty)
public:
    CQVTPAppointmentProperty() = default;
    explicit CQVTPAppointmentProperty(int nValue);
    explicit CQVTPAppointmentProperty(double dValue);            // VT_R8, used for time spans
    explicit CQVTPAppointmentProperty(const COleDateTime& date);  // VT_DATE, the value only
    explicit CQVTPAppointmentProperty(LPCTSTR lpszText);          // VT_BSTR
    explicit CQVTPAppointmentProperty(const CString& strText);    // VT_BSTR
    // A flag (VT_BOOL): -1 for any non-zero value, 0 otherwise. BOOL is an int, so flags
    // are made here rather than by a constructor.
    static CQVTPAppointmentProperty* NewFlag(BOOL bFlag);

    void Serialize(CArchive& ar) override;
    BOOL IsValid() const override { return m_value.vt != VT_EMPTY; }
    CQVTPAppointmentBaseProperty* CopyFrom(const CQVTPAppointmentBaseProperty& other) override;
    // Same type and exactly the same value (no half-second tolerance for dates).
    BOOL IsEqual(const CQVTPAppointmentBaseProperty& other) const override;

    VARTYPE GetType() const { return m_value.vt; }
    const COleVariant& GetValue() const { return m_value; }
    // Conversions through the platform's variant type change; a failing one raises
    // COleException.
    int GetInt() const;
    BOOL GetBool() const;
    CString GetString() const;
    COleDateTime GetDate() const;      // valid within the date range, else invalid
    COleDateTimeSpan GetSpan() const;  // invalid beyond the span range

private:
    COleVariant m_value;
};

// A list of image indexes.
class CQVTPAppointmentPropertyImages : public CQVTPAppointmentBaseProperty
{
    DECLARE_SERIAL(CQVTPAppointmentPropertyImages)
public:
    CQVTPAppointmentPropertyImages() : m_lstImages(10) {}
    explicit CQVTPAppointmentPropertyImages(const CList<int, int>& lstImages);

    void Serialize(CArchive& ar) override;
    BOOL IsValid() const override { return TRUE; }
    CQVTPAppointmentBaseProperty* CopyFrom(const CQVTPAppointmentBaseProperty& other) override;
    // Same indexes in the same order.
    BOOL IsEqual(const CQVTPAppointmentBaseProperty& other) const override;
    // Empties the given list and fills it with the indexes in order.
    void GetImages(CList<int, int>& lstImages) const;

private:
    CList<int, int> m_lstImages;
};

// Map from property id to property; owns its properties.
class CQVTPAppointmentPropertyList : public CObject, public CQVTPArchiveStamp
{
    DECLARE_SERIAL(CQVTPAppointmentPropertyList)
public:
    CQVTPAppointmentPropertyList() : m_map(10) {}
    ~CQVTPAppointmentPropertyList() override { RemoveAll(); }
    CQVTPAppointmentPropertyList(const CQVTPAppointmentPropertyList&) = delete;
    CQVTPAppointmentPropertyList& operator=(const CQVTPAppointmentPropertyList&) = delete;

    void Serialize(CArchive& ar) override;

    // FALSE when the id is taken: the caller keeps the property. Otherwise the list owns it.
    BOOL Add(DWORD nId, CQVTPAppointmentBaseProperty* pProperty);
    BOOL Has(DWORD nId) const;
    CQVTPAppointmentBaseProperty* LookupProperty(DWORD nId) const;
    INT_PTR GetCount() const { return m_map.GetCount(); }
    // The entry of the id, made with a null property when absent. A property put there is
    // owned by the list; one replaced there must be deleted by the caller.
    CQVTPAppointmentBaseProperty*& GetSlot(DWORD nId) { return m_map[nId]; }

    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextProperty(POSITION& pos, DWORD& nId, CQVTPAppointmentBaseProperty*& pProperty) const
    {
        m_map.GetNextAssoc(pos, nId, pProperty);
    }

    void RemoveAll();
    // Becomes a deep copy of the other list (new objects of the same classes).
    void CopyFrom(const CQVTPAppointmentPropertyList& other);
    // Same ids with equal values, in any order.
    BOOL IsEqual(const CQVTPAppointmentPropertyList& other) const;
    BOOL IsDifferent(const CQVTPAppointmentPropertyList& other) const { return !IsEqual(other); }

    // Typed reads of a present id (the caller checks Has first).
    COleDateTime GetDate(DWORD nId) const;
    COleDateTimeSpan GetSpan(DWORD nId) const;
    int GetInt(DWORD nId) const;

private:
    CMap<DWORD, DWORD, CQVTPAppointmentBaseProperty*, CQVTPAppointmentBaseProperty*> m_map;
};

#endif  // VORNA_TOOLKIT_QVTPAPPOINTMENTPROPERTY_H
